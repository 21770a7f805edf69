#pragma once

#include <QString>

// The platform's folders the program writes to. By default they come from the desktop
// (the documents, downloads and application-support folders of the user); tests point them
// at a temporary directory so nothing touches the real home. Safe from any thread.
class PlatformFolders {
  public:
    struct Folders {
        QString documents;
        QString downloads;  // empty: the platform has no downloads folder
        QString applicationSupport;
    };

    static QString documents();
    static QString downloads();
    static QString applicationSupport();

    // Replaces the desktop's folders until clearOverride().
    static void setOverride(const Folders& folders);
    static void clearOverride();
};

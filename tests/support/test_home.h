#pragma once

// A temporary home for a test executable: HOME and the XDG folders Qt reads point into a folder
// that is removed at the end, so no test can read or write the real home (Qt derives the
// documents and downloads folders from it). Made first thing in a test main, before the
// application object.
#include <QDir>
#include <QTemporaryDir>

class TemporaryHome {
  public:
    TemporaryHome() : _home(QDir::tempPath() + QStringLiteral("/zento-test-home-XXXXXX")) {
        qputenv("HOME", _home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (_home.path() + QStringLiteral("/.config")).toUtf8());
        qputenv("XDG_DATA_HOME", (_home.path() + QStringLiteral("/.local/share")).toUtf8());
        qputenv("XDG_RUNTIME_DIR", _home.path().toUtf8());
    }

  private:
    QTemporaryDir _home;
};

#pragma once

#include <QObject>

#include <memory>

// The program's one backup operation at a time. A backup screen takes the turn before it starts
// an export, or a restore from the choice of its file to its end, and gives it back when that
// ends; while one page holds it no other page (a second backup page opened from the menu over
// the first, say) can start either, and every page is told when it changes hands, so its
// buttons follow. An export and a restore therefore never meet, whichever pages start them.
//
// Used on the application's thread only.
class BackupTurn : public QObject {
    Q_OBJECT
  public:
    static BackupTurn& instance();

    // A turn held: given back when the last copy goes.
    using Held = std::shared_ptr<void>;

    // The turn, or nothing while another holds it.
    Held take();
    bool isTaken() const { return _taken; }

  Q_SIGNALS:
    // The turn was taken or given back.
    void changed();

  private:
    BackupTurn() = default;
    void giveBack();

    bool _taken = false;
};

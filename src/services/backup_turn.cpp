/*
 * take() answers an empty handle while the turn is held; otherwise it marks it taken, signals, and
 * the handle's deleter gives it back.
 */
#include "services/backup_turn.h"

BackupTurn& BackupTurn::instance() {
    static BackupTurn* turn = new BackupTurn;  // never destroyed: pages may outlive statics
    return *turn;
}

BackupTurn::Held BackupTurn::take() {
    if (_taken)
        return {};
    _taken = true;
    Q_EMIT changed();
    return Held(this, [](void* owner) { static_cast<BackupTurn*>(owner)->giveBack(); });
}

void BackupTurn::giveBack() {
    _taken = false;
    Q_EMIT changed();
}

/*
 * Keeps one process-wide preparing flag and emits preparingChanged only when setPreparing actually
 * flips it.
 */
#include "database/store_status.h"

StoreStatus& StoreStatus::instance() {
    static StoreStatus status;
    return status;
}

void StoreStatus::setPreparing(bool preparing) {
    if (_preparing.exchange(preparing) != preparing)
        Q_EMIT preparingChanged(preparing);
}

/*
 * Adds or removes the one end row just after the records, inside insert or remove notifications,
 * so views update their row count.
 */
#include "widgets/record_list_model.h"

void PagedRowsModel::setEndRow(bool shown) {
    if (shown == _endRow)
        return;
    const int row = recordCount();
    if (shown) {
        beginInsertRows({}, row, row);
        _endRow = true;
        endInsertRows();
    } else {
        beginRemoveRows({}, row, row);
        _endRow = false;
        endRemoveRows();
    }
}

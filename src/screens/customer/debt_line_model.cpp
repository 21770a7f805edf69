/*
 * Holds a DebtHistory's lines and a list of the positions in it that are shown. setLines and
 * applyFilter each rebuild that list inside a model reset, so views drop their old rows.
 */
#include "screens/customer/debt_line_model.h"

#include <numeric>

void DebtLineModel::setLines(QList<CustomerDebt> lines) {
    beginResetModel();
    _history.setLines(std::move(lines));
    _shown.resize(_history.lines().size());
    // Fills in positions 0..n-1, so three lines give 0, 1, 2 and every line is shown.
    std::iota(_shown.begin(), _shown.end(), 0);
    endResetModel();
}

void DebtLineModel::applyFilter(const DebtHistoryFilter& filter) {
    beginResetModel();
    _shown = _history.filtered(filter);
    endResetModel();
}

int DebtLineModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shownCount();
}

QVariant DebtLineModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= shownCount() || role != Qt::DisplayRole)
        return {};
    return line(index.row()).note.value_or(QString());
}

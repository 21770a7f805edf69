#pragma once

#include "services/debt_history.h"

#include <QAbstractListModel>

// The history's rows: the lines of a DebtHistory that the current filters let through, by
// position. Filtering hands over a new list of positions; no line is copied.
class DebtLineModel : public QAbstractListModel {
    Q_OBJECT
  public:
    using QAbstractListModel::QAbstractListModel;

    // A new set of lines, every one shown.
    void setLines(QList<CustomerDebt> lines);
    // Shows the lines that pass filter.
    void applyFilter(const DebtHistoryFilter& filter);

    const DebtHistory& history() const { return _history; }
    const CustomerDebt& line(int row) const { return _history.lines().at(_shown.at(row)); }
    int shownCount() const { return static_cast<int>(_shown.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    // The note as the display text (tests read the rows through it).
    QVariant data(const QModelIndex& index, int role) const override;

  private:
    DebtHistory _history;
    QList<int> _shown;
};

#pragma once

#include "models/customer_debt.h"
#include "services/debt_history.h"

#include <QWidget>

class DateChip;
class DebtLineModel;
class EmptyState;
class QComboBox;
class QLineEdit;
class QListView;
class QStackedWidget;

// The debt screen's history view: the filter bar (the note text, at every keystroke; the type;
// a second row with the from and to days, shown while any filter is set) over the customer's
// ledger lines, painted by DebtLineDelegate, or an empty state. It is handed the lines of a
// load (setLines) and filters them in memory (DebtHistory); a line clicked is lineChosen.
class DebtHistoryView : public QWidget {
    Q_OBJECT
  public:
    explicit DebtHistoryView(QWidget* parent = nullptr);

    // A new set of lines, every one shown until the next filter change.
    void setLines(QList<CustomerDebt> lines);
    const QList<CustomerDebt>& lines() const;
    // The lines shown (those the filter lets through), in their order.
    const DebtLineModel& shown() const { return *_lines; }
    const DebtHistoryFilter& filter() const { return _filter; }
    // Shows the lines that pass filter, its texts and type in the bar.
    void setFilter(const DebtHistoryFilter& filter);
    // Applies the filter again (when the view is shown).
    void applyFilter();

  Q_SIGNALS:
    void lineChosen(const CustomerDebt& line);

  private:
    QWidget* buildFilterBar();
    void showFilter();

    DebtHistoryFilter _filter;

    QLineEdit* _search;
    QComboBox* _typeFilter;
    QWidget* _dateRow;
    DateChip* _fromChip;
    DateChip* _toChip;
    QStackedWidget* _pages;
    QListView* _list;
    DebtLineModel* _lines;
    EmptyState* _empty;
};

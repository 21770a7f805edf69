#pragma once

#include "models/product.h"
#include "models/stock_adjustment.h"
#include "services/stock_history_filter.h"
#include "widgets/record_list_model.h"

#include <QHash>
#include <QWidget>

class AdjustmentHistoryDelegate;
class DateChip;
class EmptyState;
class QComboBox;
class QListView;
class QStackedWidget;
class SearchableDropdown;

// The stock screen's history view: the filter bar (a product picker, the direction, a from and
// a to day, clear all) over the painted rows of the adjustments, or an empty state. It shows
// what it is handed (setRows with the filter they passed) and says what the person changed:
// filterChanged with the whole new filter, undoRequested for a row's delete icon.
class StockHistoryView : public QWidget {
    Q_OBJECT
  public:
    explicit StockHistoryView(QWidget* parent = nullptr);

    // The picker lists every product; its items are set again only when the products changed.
    void setProducts(const QList<Product>& products);
    // The rows shown, the product names by id they are painted with, and the filter they
    // passed (shown in the bar; the empty state says "no result" while one is set).
    void setRows(QList<StockAdjustment> rows, QHash<qint64, QString> names,
                 const StockHistoryFilter& filter);
    const QList<StockAdjustment>& rows() const { return _rows->rows(); }
    // The spinner in place of the rows while a load runs.
    void setLoading(bool loading);
    // While busy the delete icons are grey and ignore clicks.
    void setBusy(bool busy);

  Q_SIGNALS:
    void filterChanged(const StockHistoryFilter& filter);
    void undoRequested(qint64 adjustmentId);

  private:
    QWidget* buildFilterBar();
    void change(const std::function<void(StockHistoryFilter&)>& edit);
    void showFilter();

    StockHistoryFilter _filter;
    QHash<qint64, QString> _names;
    // The product picker's items are set again only when the products they list changed.
    size_t _itemsKey = 0;

    SearchableDropdown* _productFilter;
    QComboBox* _directionFilter;
    DateChip* _fromChip;
    DateChip* _toChip;
    QStackedWidget* _pages;
    QWidget* _loadingPage;
    QListView* _list;
    RecordListModel<StockAdjustment>* _rows;
    AdjustmentHistoryDelegate* _delegate;
    EmptyState* _empty;
};

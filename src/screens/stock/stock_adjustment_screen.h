#pragma once

#include "models/product.h"
#include "repositories/stock_adjustment_repository.h"
#include "services/stock_history.h"
#include "utils/load_generation.h"

#include <QWidget>

#include <functional>
#include <optional>

class ConfirmDialog;
class LoadFailureState;
class LoadingIndicator;
class QLabel;
class QPushButton;
class QStackedWidget;
class ScreenFrame;
class StockAdjustmentForm;
class StockHistoryView;
struct UndoSubject;

// Where the shop keeper raises or lowers one product's stock by hand, with an optional note,
// and where earlier adjustments are listed, filtered and undone. Opened from a product card with
// that product chosen; its back arrow closes it with true, so the list reloads.
//
// A thin assembly under one toggle: the adjustment view (StockAdjustmentForm) and the history
// view (StockHistoryView, whose filters StockHistory applies in memory), and the undo question
// (UndoAdjustmentQuestion); the undo itself the data store does in one transaction against the
// stock stored at that moment. Every load takes a new generation number; a result under an
// older one is dropped. A load or search that fails shows the failure state in place of either
// view until a load succeeds.
class StockAdjustmentScreen : public QWidget {
    Q_OBJECT
  public:
    explicit StockAdjustmentScreen(std::optional<Product> product, QWidget* parent = nullptr);
    ~StockAdjustmentScreen() override;

  Q_SIGNALS:
    // A load ended and the screen shows its result (or its failure).
    void loaded();
    // The undo confirmation is open (tests and the screenshot tool take it from here).
    void deleteConfirmShown(ConfirmDialog* dialog);
    // A submit or a delete ended.
    void processed();

  private:
    // Every product, and in the history view every adjustment with the filters applied again;
    // done (if any) runs when it has ended, whatever the outcome.
    void _loadData(std::function<void()> done = {});
    // Asks the undo question of an adjustment (after reading it and its product again).
    void _deleteAdjustment(qint64 id);

    QWidget* buildToggle();
    void showHistory(bool history);
    void search(const QString& text);
    void showRead(const StockScreenRead& read);
    void _applyFilters();
    void setFilter(const StockHistoryFilter& filter);
    void _submitAdjustment();
    void setProcessing(bool processing);
    void undo(const StockAdjustment& adjustment);
    void showState();
    void failLoad(const Failure& failure);
    void updateForWidth();
    void _showSnackBar(const QString& text, bool isError);

    StockAdjustmentRepository _adjustmentRepository;
    StockHistory _history;
    StockHistoryFilter _filter;
    LoadGeneration _loads;
    bool _isLoading = true;
    bool _failed = false;  // the last load or search failed
    bool _isProcessing = false;
    bool _showHistory = false;

    ScreenFrame* _frame;
    QLabel* _headerChip;
    QPushButton* _adjustToggle;
    QPushButton* _historyToggle;
    QStackedWidget* _content;
    QWidget* _loadingPage;
    LoadFailureState* _failurePage;
    StockAdjustmentForm* _form;
    StockHistoryView* _historyView;
};

#pragma once

#include <QWidget>

class QPushButton;
class ScreenFrame;

// The page of the menu entry "အရောင်းများ" until the sale list takes its place: the sale
// list's header and one button, "အရောင်းအသစ်", that opens the sale entry screen.
class SaleEntryLauncher : public QWidget {
    Q_OBJECT
  public:
    explicit SaleEntryLauncher(QWidget* parent = nullptr);

    ScreenFrame* frame() const { return _frame; }
    QPushButton* newSaleButton() const { return _newSale; }

  private:
    ScreenFrame* _frame;
    QPushButton* _newSale;
};

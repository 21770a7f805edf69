#pragma once

#include "responsive.h"

#include <QWidget>

#include <memory>
#include <optional>

class DesktopPrinterService;
class FormField;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class ScreenFrame;

// Where the shop keeper enters the shop's name, phone and address that head every receipt. The
// three fields show the stored values; saving stores them trimmed through the screen's own
// DesktopPrinterService. A preview shows the receipt's head as the fields read whenever the
// screen is drawn anew (after loading, after saving, when the window changes size), not at
// every keystroke.
class PrinterSettingsScreen : public QWidget {
    Q_OBJECT
  public:
    explicit PrinterSettingsScreen(QWidget* parent = nullptr);
    ~PrinterSettingsScreen() override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void _loadShopInfo();
    void _saveShopInfo();
    void setLoading(bool loading);
    void updatePreview();
    void layoutCards(Responsive::Band band);
    QWidget* buildInfoCard();
    QWidget* buildPreviewCard();
    QWidget* buildNotesCard();

    std::unique_ptr<DesktopPrinterService> _printerService;
    bool _isLoading = false;

    ScreenFrame* _frame;
    QStackedWidget* _pages;
    QWidget* _column;
    QWidget* _infoCard;
    QWidget* _previewCard;
    QWidget* _notesCard;
    FormField* _nameField;     // "shopName"
    FormField* _phoneField;    // "shopPhone"
    FormField* _addressField;  // "shopAddress"
    QPushButton* _saveButton;  // "saveShopInfo"
    QLabel* _previewName;
    QLabel* _previewPhone;
    QLabel* _previewAddress;
};

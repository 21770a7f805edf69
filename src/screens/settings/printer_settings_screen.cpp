/*
 * Loads the shop's name, phone and address into three fields, saves them, and previews them as a
 * receipt head. The constructor and the frame's refresh button call _loadShopInfo; it and
 * _saveShopInfo each switch the stack to a loading indicator through setLoading, run a
 * DesktopPrinterService call through whenDone, and in either answer switch back and redraw the
 * preview. The _isLoading flag that setLoading keeps makes a save do nothing while a call runs.
 * The three cards are built once; layoutCards only moves them when the width band changes.
 */
#include "screens/settings/printer_settings_screen.h"

#include "screens/settings/settings_layout.h"
#include "services/desktop_printer_service.h"
#include "utils/future_watch.h"
#include "widgets/band_watch.h"
#include "widgets/elements.h"
#include "widgets/form_field.h"
#include "widgets/icons.h"
#include "widgets/loading_indicator.h"
#include "widgets/page_stack.h"
#include "widgets/screen_frame.h"
#include "widgets/theme.h"
#include "widgets/tint_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using Elements::TextSize;
using Elements::Tone;
using Elements::Weight;

namespace {

// The gap between cards, both down the column and between the two sides of the wide row.
constexpr int kPrinterGap = 20;

// An icon and a card's title on one line.
QHBoxLayout* titleRow(QWidget* card, const QString& icon, const QColor& colour,
                      const QString& title) {
    // The row has no parent; the caller's addLayout takes it over.
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(Icons::label(icon, 22, colour, card));
    // Stretch 1 gives the title all the spare width, so the icon keeps its size at the left.
    row->addWidget(Elements::label(title, {TextSize::Subtitle, Tone::Normal, Weight::Bold}, card),
                   1);
    return row;
}

void showMessage(QWidget* from, const QString& text, bool isError) {
    // Only the kind varies with isError; every message of this screen uses the same 3000 and final
    // argument.
    PageStack::showMessage(from, text, isError ? MessageKind::Error : MessageKind::Success, 3000,
                           true);
}

}  // namespace

PrinterSettingsScreen::PrinterSettingsScreen(QWidget* parent)
    : QWidget(parent), _printerService(std::make_unique<DesktopPrinterService>()) {
    setObjectName(QStringLiteral("printerSettingsScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    _frame = new ScreenFrame(
        SettingsLayout::refreshHeader(QStringLiteral("print"), QStringLiteral("ဆိုင်အချက်အလက်")), this);
    _frame->setWideInfo(QStringLiteral("ဆိုင်အချက်အလက်များ"));
    outer->addWidget(_frame);
    // A refresh reloads the stored values, overwriting anything typed and not saved.
    connect(_frame, &ScreenFrame::refreshRequested, this, &PrinterSettingsScreen::_loadShopInfo);

    // Page 0 is the scrolling cards and page 1 the loading indicator; setLoading relies on these
    // two indices.
    _pages = new QStackedWidget;
    // scrollingColumn fills _column, which the build functions below use as the cards' parent, so
    // this must come first.
    QScrollArea* scroll =
        SettingsLayout::scrollingColumn(QStringLiteral("printerSettingsColumn"), &_column);
    _pages->addWidget(scroll);
    _pages->addWidget(LoadingIndicator::centred());
    _frame->setContent(_pages);

    // All three cards must exist before the band watch is connected and checked, since layoutCards
    // places them.
    _infoCard = buildInfoCard();
    _previewCard = buildPreviewCard();
    _notesCard = buildNotesCard();
    auto* bands = new BandWatch(this);
    connect(bands, &BandWatch::bandChanged, this, &PrinterSettingsScreen::layoutCards);
    bands->check();
    // The first load starts here, so the screen opens on the loading page until the service
    // answers.
    _loadShopInfo();
}

PrinterSettingsScreen::~PrinterSettingsScreen() = default;

QWidget* PrinterSettingsScreen::buildInfoCard() {
    QWidget* card = Elements::card(_column);
    card->setObjectName(QStringLiteral("shopInfoCard"));
    QVBoxLayout* column = SettingsLayout::cardColumn(card);
    column->addLayout(
        titleRow(card, QStringLiteral("storefront"), Theme::kBlue, QStringLiteral("ဆိုင်အချက်အလက်")));
    column->addWidget(TintBox::rule(Theme::kFieldBorder, card));

    _nameField = new FormField(QStringLiteral("ဆိုင်နာမည် *"), QStringLiteral("ဆိုင်နာမည် ထည့်ပါ"),
                               QStringLiteral("store"), card);
    _nameField->setObjectName(QStringLiteral("shopName"));
    _phoneField = new FormField(QStringLiteral("ဆိုင်ဖုန်းနံပါတ်"), QStringLiteral("ဖုန်းနံပါတ် ထည့်ပါ"),
                                QStringLiteral("phone"), card);
    _phoneField->setObjectName(QStringLiteral("shopPhone"));
    _phoneField->edit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);  // any text goes
    _addressField = new FormField(QStringLiteral("ဆိုင်လိပ်စာ"), QStringLiteral("လိပ်စာ ထည့်ပါ"),
                                  QStringLiteral("location_on"), 3, card);
    _addressField->setObjectName(QStringLiteral("shopAddress"));
    // Enter walks the focus down name, phone, address; Enter in the address only drops the focus
    // and does not save.
    connect(_nameField, &FormField::enterPressed, this,
            [this] { _phoneField->input()->setFocus(Qt::TabFocusReason); });
    connect(_phoneField, &FormField::enterPressed, this,
            [this] { _addressField->input()->setFocus(Qt::TabFocusReason); });
    connect(_addressField, &FormField::enterPressed, this,
            [this] { _addressField->input()->clearFocus(); });
    column->addWidget(_nameField);
    column->addWidget(_phoneField);
    column->addWidget(_addressField);

    _saveButton = Elements::filledButton(QStringLiteral("သိမ်းမည်"), Tone::Info, card);
    _saveButton->setObjectName(QStringLiteral("saveShopInfo"));
    _saveButton->setIcon(Icons::icon(QStringLiteral("save"), 20, Qt::white));
    _saveButton->setFixedHeight(55);
    // Saving is only by this button; _saveShopInfo checks the name and the loading state itself.
    connect(_saveButton, &QPushButton::clicked, this, &PrinterSettingsScreen::_saveShopInfo);
    column->addWidget(_saveButton);
    return card;
}

QWidget* PrinterSettingsScreen::buildPreviewCard() {
    QWidget* card = Elements::card(_column);
    card->setObjectName(QStringLiteral("previewCard"));
    QVBoxLayout* column = SettingsLayout::cardColumn(card);
    column->addLayout(
        titleRow(card, QStringLiteral("visibility"), Theme::kBlue, QStringLiteral("ကြိုတင်ကြည့်ရှုခြင်း")));

    QWidget* box = Elements::surface(Elements::Surface::Page, card);
    box->setObjectName(QStringLiteral("previewBox"));
    auto* lines = new QVBoxLayout(box);
    lines->setContentsMargins(16, 16, 16, 16);
    lines->setSpacing(6);
    // The preview labels start empty; updatePreview fills them once the first load answers.
    _previewName =
        Elements::wrappedLabel(QString(), {TextSize::Title, Tone::Normal, Weight::Bold}, box);
    _previewName->setObjectName(QStringLiteral("previewName"));
    _previewPhone = Elements::wrappedLabel(QString(), {TextSize::Detail, Tone::Soft}, box);
    _previewPhone->setObjectName(QStringLiteral("previewPhone"));
    _previewAddress = Elements::wrappedLabel(QString(), {TextSize::Detail, Tone::Soft}, box);
    _previewAddress->setObjectName(QStringLiteral("previewAddress"));
    for (QLabel* label : {_previewName, _previewPhone, _previewAddress}) {
        label->setAlignment(Qt::AlignHCenter);
        lines->addWidget(label);
    }
    lines->addWidget(TintBox::rule(Theme::kFieldBorder, box));
    auto* printer = new QHBoxLayout;
    printer->addStretch(1);
    printer->addWidget(Icons::label(QStringLiteral("print"), 16, Theme::kGrey, box));
    printer->addWidget(Elements::label(QStringLiteral("ပရင်တာပုံနှိပ်ခြင်းအတွက် အချက်အလက်များ"),
                                       {TextSize::Small, Tone::Muted}, box));
    printer->addStretch(1);
    lines->addLayout(printer);
    column->addWidget(box);

    auto* note = new TintBox({.colour = Theme::kBlue}, card);
    auto* noteRow = new QHBoxLayout(note);
    noteRow->setContentsMargins(10, 8, 10, 8);
    QLabel* noteText =
        Elements::wrappedLabel(QStringLiteral("ဤအချက်အလက်များကို PDF နှင့် HTML ပုံနှိပ်ရာတွင် ထည့်သွင်းပါမည်"),
                               {TextSize::Caption, Tone::Info}, note);
    noteRow->addWidget(noteText);
    column->addWidget(note);
    return card;
}

QWidget* PrinterSettingsScreen::buildNotesCard() {
    auto* card = new TintBox({.colour = Theme::kOrange, .edge = 0.3, .radius = 12}, _column);
    card->setObjectName(QStringLiteral("notesCard"));
    QVBoxLayout* column = SettingsLayout::cardColumn(card);
    column->addLayout(
        titleRow(card, QStringLiteral("info"), Theme::kOrange, QStringLiteral("မှတ်ချက်")));
    // The quoted word in the last line is the same text as the save button's label.
    const QString lines[] = {
        QStringLiteral("• ဆိုင်နာမည်ကို ဖြည့်သွင်းရန် လိုအပ်ပါသည်။"),
        QStringLiteral("• ဤအချက်အလက်များကို ပရင်တာပုံနှိပ်ရာတွင် အသုံးပြုမည်။"),
        QStringLiteral("• ဆိုင်ဖုန်းနံပါတ်နှင့် လိပ်စာများကို ထည့်သွင်းနိုင်သည်။"),
        QStringLiteral("• အချက်အလက်များကို သိမ်းဆည်းရန် ") + QStringLiteral("\"") +
            QStringLiteral("သိမ်းမည်") + QStringLiteral("\"") + QStringLiteral(" ခလုတ်ကို နှိပ်ပါ။"),
    };
    for (const QString& line : lines) {
        QLabel* label = Elements::wrappedLabel(line, {TextSize::Detail, Tone::Soft}, card);
        column->addWidget(label);
    }
    return card;
}

void PrinterSettingsScreen::layoutCards(Responsive::Band band) {
    // Wide: the info card alone in the left column of two shares, preview over notes in the right
    // one; otherwise info, preview, notes one under the other.
    SettingsLayout::placeCards(
        _column, band == Responsive::Band::Wide, kPrinterGap,
        {.above = {}, .left = {_infoCard}, .right = {_previewCard, _notesCard}, .below = {}});
}

void PrinterSettingsScreen::resizeEvent(QResizeEvent* event) {
    // Nothing updates the preview per keystroke, so a resize is one of the points where it catches
    // up with what was typed.
    QWidget::resizeEvent(event);
    updatePreview();
}

void PrinterSettingsScreen::updatePreview() {
    const QString name = _nameField->text();
    const QString phone = _phoneField->text();
    const QString address = _addressField->text();
    // An empty name shows the placeholder text; an empty phone or address hides its line so its
    // symbol never stands alone. These are the untrimmed field texts, so spaces that a save would
    // trim still show here.
    _previewName->setText(name.isEmpty() ? QStringLiteral("ဆိုင်နာမည်") : name);
    _previewPhone->setText(QStringLiteral("📞 ") + phone);
    _previewPhone->setVisible(!phone.isEmpty());
    _previewAddress->setText(QStringLiteral("📍 ") + address);
    _previewAddress->setVisible(!address.isEmpty());
}

void PrinterSettingsScreen::setLoading(bool loading) {
    _isLoading = loading;
    // The flag also blocks _saveShopInfo until the call answers.
    _pages->setCurrentIndex(loading ? 1 : 0);
}

void PrinterSettingsScreen::_loadShopInfo() {
    setLoading(true);
    whenDone(
        this, _printerService->getShopInfo(),
        [this](const ShopInfo& info) {
            // The stored values replace whatever is in the fields.
            _nameField->setText(info.value(ShopInfoKey::kName));
            _phoneField->setText(info.value(ShopInfoKey::kPhone));
            _addressField->setText(info.value(ShopInfoKey::kAddress));
            setLoading(false);
            updatePreview();
        },
        [this](const QString&) {  // never happens: the read answers empty texts instead
            setLoading(false);
            updatePreview();
        });
}

void PrinterSettingsScreen::_saveShopInfo() {
    // No save while a load or another save runs, so a save never stores fields a load has not
    // filled yet and two saves never overlap.
    if (_isLoading)
        return;
    // The stored values are trimmed but the fields keep their typed text; a name of only spaces
    // counts as empty.
    const QString name = _nameField->text().trimmed();
    const QString phone = _phoneField->text().trimmed();
    const QString address = _addressField->text().trimmed();
    // Without a name only an error shows: no call, no loading page.
    if (name.isEmpty()) {
        showMessage(this, QStringLiteral("ဆိုင်နာမည် ထည့်သွင်းပါ"), true);
        return;
    }
    setLoading(true);
    whenDone(
        this, _printerService->saveShopInfo(name, phone, address),
        [this] {
            showMessage(this, QStringLiteral("ဆိုင်အချက်အလက် သိမ်းဆည်းပြီးပါပြီ"), false);
            setLoading(false);
            updatePreview();
        },
        [this](const QString& error) {
            // The service's error text follows the message; the fields keep what was typed, so the
            // keeper can save again.
            showMessage(this, QStringLiteral("သိမ်းဆည်းရာတွင်အမှားရှိပါသည်: ") + error, true);
            setLoading(false);
            updatePreview();
        });
}

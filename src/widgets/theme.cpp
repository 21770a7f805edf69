/*
 * Sets the whole application's look: loadAssets registers the bundled fonts, and apply then sets
 * the Fusion style, a dark palette, the two-family font and one stylesheet. The stylesheet is a
 * template: @tones and @pickers are swapped for rules generated per tone and per date-picker
 * colour set, then each @name is swapped for the css text of its named colour. Widgets pick a look
 * through a dynamic property or an object name that the rules match. toneColour gives
 * hand-painting code the same colour that a tone name gets in the sheet.
 */
#include "widgets/theme.h"

#include <QApplication>
#include <QDirIterator>
#include <QFontDatabase>
#include <QLocale>
#include <QPalette>
#include <QStyleFactory>

#include <algorithm>
#include <utility>

// Q_INIT_RESOURCE cannot be used inside a namespace, so it is wrapped in this free function
// outside namespace Theme.
static void initAssetResources() {
    Q_INIT_RESOURCE(assets);
}

namespace Theme {

// The flag is set before the work, so every later call returns at once; apply calls this too, so
// calling it earlier as well does no harm.
void loadAssets() {
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    // The resources live in a static library, which the linker drops unless asked for.
    initAssetResources();
    // Only the .ttf files directly in the fonts folder are registered (the iterator does not
    // descend into subfolders); a file that fails to load is passed over without notice.
    // Registering them makes the families named in theme.h available to apply's font.
    QDirIterator fonts(QStringLiteral(":/assets/fonts"), {QStringLiteral("*.ttf")});
    while (fonts.hasNext())
        QFontDatabase::addApplicationFont(fonts.next());
}

// Opaque colours give the short hex form, e.g. kPanel gives "#2a2d3e"; any other alpha is written
// as an integer from 0 to 255, e.g. kCardBorder gives "rgba(255, 255, 255, 13)".
QString css(const QColor& color) {
    if (color.alpha() == 255)
        return color.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

namespace {

// Takes the opacity as a fraction from 0 to 1 (0.10 for a tenth), unlike withAlpha below, which
// takes 0 to 255.
QColor withOpacity(QColor color, float opacity) {
    color.setAlphaF(opacity);
    return color;
}

// The named colours the stylesheet below refers to as @name.
const QList<std::pair<QString, QColor>>& sheetColours() {
    // Built once, on the first call. Besides the constants of theme.h it holds derived shades:
    // accentHover is the accent 15 % lighter, errorEdge is the error red at alpha 110, and the
    // Shade and Chosen entries are green, orange, blue or red at 10 to 20 % opacity. Each name
    // must be unique, and a name used in the sheet with no entry here is left there as written.
    static const QList<std::pair<QString, QColor>> colours = {
        {QStringLiteral("page"), kPage},
        {QStringLiteral("panel"), kPanel},
        {QStringLiteral("accent"), kAccent},
        {QStringLiteral("accentHover"), kAccent.lighter(115)},
        {QStringLiteral("accentTint"), kAccentTint},
        {QStringLiteral("cardBorder"), kCardBorder},
        {QStringLiteral("cardLine"), kCardLine},
        {QStringLiteral("fieldBorder"), kFieldBorder},
        {QStringLiteral("searchBorder"), kSearchBorder},
        {QStringLiteral("blue"), kBlue},
        {QStringLiteral("error"), kError},
        {QStringLiteral("errorTint"), kErrorTint},
        {QStringLiteral("errorEdge"), QColor(kError.red(), kError.green(), kError.blue(), 110)},
        {QStringLiteral("success"), kSuccess},
        {QStringLiteral("grey"), kGrey},
        {QStringLiteral("greyTint"), kGreyTint},
        {QStringLiteral("chipShade"), kChipShade},
        {QStringLiteral("greenShade"), withOpacity(kGreen, 0.10f)},
        {QStringLiteral("orangeShade"), withOpacity(kOrange, 0.10f)},
        {QStringLiteral("blueShade"), withOpacity(kBlue, 0.12f)},
        {QStringLiteral("lightBlue"), kLightBlue},
        {QStringLiteral("blueTint"), kBlueTint},
        {QStringLiteral("green"), kGreen},
        {QStringLiteral("orange"), kOrange},
        {QStringLiteral("greenChosen"), withOpacity(kGreen, 0.2f)},
        {QStringLiteral("errorChosen"), withOpacity(kError, 0.2f)},
    };
    return colours;
}

// The tones of texts and buttons (Elements::Tone), by the names the properties carry.
const QList<std::pair<QString, QColor>>& tones() {
    // The names match the "tone" property that widgets carry; toneColour returns the first entry
    // whose name matches.
    static const QList<std::pair<QString, QColor>> list = {
        {QStringLiteral("muted"), kGrey},        {QStringLiteral("soft"), kLabelGrey},
        {QStringLiteral("danger"), kError},      {QStringLiteral("positive"), kGreen},
        {QStringLiteral("attention"), kOrange},  {QStringLiteral("info"), kBlue},
        {QStringLiteral("accent"), kAccent},     {QStringLiteral("revenue"), kLightGreen},
        {QStringLiteral("spending"), kLightRed},
    };
    return list;
}

// Takes alpha as an integer from 0 to 255, keeping the colour's red, green and blue.
QColor withAlpha(QColor color, int alpha) {
    color.setAlpha(alpha);
    return color;
}

// The rules every tone gives: a label's colour, and the fills of the button looks.
QString toneRules() {
    // For each of the nine tones this writes seven rules: a label's text colour, the filled look
    // and its disabled form, the raised look, the submit button, the text look and the chip. The
    // result replaces @tones, which stands after the looks' base rules, so the base rules give
    // shape and size and these give colour.
    QString rules;
    for (const auto& [tone, colour] : tones()) {
        // For the tone "danger" this is [tone="danger"], so the first rule reads
        // QLabel[tone="danger"] { color: #f44336; }.
        const QString sel = QStringLiteral("[tone=\"%1\"]").arg(tone);
        rules += QStringLiteral("QLabel%1 { color: %2; }\n").arg(sel, css(colour));
        // A disabled filled button keeps its tone at alpha 140 of 255, so it reads as the same
        // colour, dimmed.
        rules += QStringLiteral(
                     "QPushButton[look=\"filled\"]%1 { background: %2; }\n"
                     "QPushButton[look=\"filled\"]%1:disabled { background: %3; }\n")
                     .arg(sel, css(colour), css(withAlpha(colour, 140)));
        rules += QStringLiteral("QPushButton[look=\"raised\"]%1 { background: %2; }\n")
                     .arg(sel, css(colour));
        // The #submitButton rule in the sheet sets only text, border and corners; its background
        // comes from the tone it carries here, and the sheet's :disabled rule greys it.
        rules += QStringLiteral("QPushButton#submitButton%1 { background: %2; }\n")
                     .arg(sel, css(colour));
        rules +=
            QStringLiteral("QPushButton[look=\"text\"]%1 { color: %2; }\n").arg(sel, css(colour));
        // A chip is filled with its tone at alpha 38, with a border at alpha 110 and text in the
        // full tone.
        rules +=
            QStringLiteral(
                "QPushButton[look=\"chip\"]%1 { background: %2; color: %3;"
                " border: 1px solid %4; }\n")
                .arg(sel, css(withAlpha(colour, 38)), css(colour), css(withAlpha(colour, 110)));
    }
    return rules;
}

// The date pickers' three colour sets, each chosen by the dialog's "pickerTheme": the month bar
// and the chosen day in the primary colour with the text on it, the buttons' text in the
// primary colour, all on the panel.
QString pickerRules() {
    // One colour set: the name that pickerTheme must carry, the primary colour, and the colour of
    // text drawn on it.
    struct Set {
        const char* name;
        QColor primary;
        QColor onPrimary;
    };
    // "blue" and "range" share the primary blue but differ in the text on it (black against
    // white); "accent" uses the accent colour with black.
    const Set sets[] = {
        {"blue", kBlue, kBlack}, {"accent", kAccent, kBlack}, {"range", kBlue, kWhite}};
    QString rules;
    for (const Set& set : sets) {
        // Every rule of a set starts with this selector, e.g. QDialog[pickerTheme="blue"], so a
        // dialog carrying another theme name, or none, gets none of them.
        const QString dialog =
            QStringLiteral("QDialog[pickerTheme=\"%1\"]").arg(QLatin1String(set.name));
        // Only a calendar named pickerCalendar inside such a dialog is styled, not every
        // QCalendarWidget.
        const QString calendar = dialog + QStringLiteral(" QCalendarWidget#pickerCalendar");
        rules += QStringLiteral("%1 { background: %2; }\n").arg(dialog, css(kPanel));
        // qt_calendar_navigationbar is the object name Qt gives the month bar inside
        // QCalendarWidget; the bar takes the set's primary colour.
        rules += QStringLiteral("%1 QWidget#qt_calendar_navigationbar { background: %2; }\n")
                     .arg(calendar, css(set.primary));
        // The month bar's buttons are drawn in the on-primary colour on a clear background, so
        // they show on the primary bar.
        rules += QStringLiteral(
                     "%1 QToolButton { color: %2; background: transparent; font-size: 14px; }\n")
                     .arg(calendar, css(set.onPrimary));
        // The day grid sits on the panel with white days; the chosen day is filled with the
        // primary colour and written in the on-primary colour.
        rules += QStringLiteral(
                     "%1 QAbstractItemView { background: %2; color: white;"
                     " selection-background-color: %3; selection-color: %4; }\n")
                     .arg(calendar, css(kPanel), css(set.primary), css(set.onPrimary));
        // Days that cannot be chosen are drawn in the field-border grey.
        rules += QStringLiteral("%1 QAbstractItemView:disabled { color: %2; }\n")
                     .arg(calendar, css(kFieldBorder));
        // The dialog's cancel and confirm buttons have no border or fill; only their text takes
        // the primary colour.
        rules += QStringLiteral(
                     "%1 QPushButton#pickerCancel, %1 QPushButton#pickerConfirm {"
                     " color: %2; border: none; padding: 8px 16px; font-size: 14px; }\n")
                     .arg(dialog, css(set.primary));
    }
    return rules;
}

// Widgets opt into a look through a dynamic property (the general looks of widgets/elements.h)
// or their object name (the parts only one screen has). A widget's own setStyleSheet is kept
// for values that no rule can know in advance (a colour handed in by the caller).
const char* const kSheet = R"(
QWidget { color: white; }
QToolTip { color: white; background: @panel; border: 1px solid @cardBorder; }
QMenu { background: @panel; }
QScrollBar:vertical { background: transparent; width: 8px; }
QScrollBar::handle:vertical { background: @fieldBorder; border-radius: 4px; min-height: 24px; }
QScrollBar::add-line, QScrollBar::sub-line { height: 0; width: 0; }

/* Surfaces and cards */
QWidget[card="true"] { background: @panel; border: 1px solid @cardBorder; border-radius: 12px; }
QWidget[header="true"] { background: @panel; }
QWidget[surface="page"] { background: @page; }
QWidget[surface="panel"] { background: @panel; }
QWidget[surface="dialog"] { background: @panel; border-radius: 12px; }
QWidget[surface="inset"] { background: @greyTint; border-radius: 8px; }
QWidget[surface="clear"] { background: transparent; }

/* Fields */
QLineEdit, QTextEdit, QPlainTextEdit {
  background: @panel; border: 1px solid @fieldBorder; border-radius: 10px; padding: 8px; color: white;
  selection-background-color: @blue;
}
QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus { border: 2px solid @blue; }
QLineEdit[error="true"] { border: 2px solid @error; }
QLineEdit[look="inset"] {
  background: @page; border: 1px solid @fieldBorder; border-radius: 6px; color: white;
  font-size: 13px; padding: 0 6px;
}
QLineEdit[look="inset"]:focus { border: 2px solid @blue; }
/* A drop-down's arrow sits inside its rounded border, on the field's own colour. */
QComboBox::drop-down { border: none; background: transparent; width: 24px; }
QComboBox::down-arrow { image: url(:/assets/icons/drop_down.svg); width: 10px; height: 6px; }

/* Texts: size, weight (tones follow below) */
QLabel[textSize="micro"] { font-size: 10px; }
QLabel[textSize="caption"] { font-size: 11px; }
QLabel[textSize="small"] { font-size: 12px; }
QLabel[textSize="detail"] { font-size: 13px; }
QLabel[textSize="body"] { font-size: 14px; }
QLabel[textSize="amount"] { font-size: 15px; }
QLabel[textSize="subtitle"] { font-size: 16px; }
QLabel[textSize="title"] { font-size: 18px; }
QLabel[textSize="heading"] { font-size: 20px; }
QLabel[textSize="figure"] { font-size: 22px; }
QLabel[weight="medium"] { font-weight: 500; }
QLabel[weight="semibold"] { font-weight: 600; }
QLabel[weight="bold"] { font-weight: bold; }

/* Buttons (their tones follow below) */
QToolButton[look="step"] { background: @page; border-radius: 8px; }
QPushButton[look="filled"] {
  color: white; border: none; border-radius: 8px; font-size: 14px; font-weight: 600;
  padding: 0 10px;
}
QPushButton[look="raised"] {
  color: white; border: none; border-radius: 6px; padding: 8px 16px; font-size: 14px;
}
QPushButton[look="text"] { background: transparent; border: none; font-size: 14px; padding: 8px 16px; }
QPushButton[look="chip"] { border-radius: 15px; font-size: 13px; padding: 0 12px; }
@tones

/* The date pickers (date_picker.cpp), by their dialog's pickerTheme. */
@pickers
QPushButton[look="raised"]:disabled { background: @fieldBorder; color: @grey; }

/* The frame of every screen, the menu and the message bar */
#screenFrame { background: @page; }
#sideMenu, #sideMenuColumn { background: @panel; }
#menuRule { background: @cardLine; }
#drawerPanel { background: @panel; }
#messageBar[kind="success"] { background: @success; border-radius: 0px; }
#messageBar[kind="error"] { background: @error; border-radius: 0px; }
#messageBar[kind="success"][floating="true"], #messageBar[kind="error"][floating="true"] { border-radius: 4px; }
#messageText { color: white; font-size: 14px; }

/* Lists */
#searchBox {
  background: @panel; border: 1px solid @searchBorder; border-radius: 10px; padding: 4px 8px;
  color: white; font-size: 14px;
}
#showAllButton {
  font-size: 12px; border-radius: 8px; padding: 6px 12px; color: @grey; border: 1px solid @grey;
  background: transparent;
}
#showAllButton[active="true"] { color: @accent; border: 1px solid @accent; background: @accentTint; }
#resetSearchButton { padding: 8px; }
/* The search box of a report's filter bar is 28 or 32 pixels high: its padding is at the sides
   only, so letters with marks above and below (Burmese, "y", "g") are drawn whole. */
#reportSearch { padding: 0 6px; font-size: 13px; }
QPushButton[floatingButton="true"] { background: @accent; border-radius: 28px; border: none; }
QPushButton[floatingButton="true"]:hover { background: @accentHover; }
QPushButton[floatingButton="true"][withText="true"] {
  color: white; border-radius: 8px; padding: 12px 20px; font-size: 14px; font-weight: 500;
}

/* Forms */
#infoBox { background: @panel; border: 1px solid @cardBorder; border-radius: 10px; }
#fieldEdit {
  background: @panel; border: 1px solid @fieldBorder; border-radius: 10px; padding: 4px 10px;
  color: white; font-size: 15px;
}
#fieldEdit:focus { border: 2px solid @blue; }
#fieldEdit[error="true"] { border: 2px solid @error; }
#formScroll { background: transparent; }
#formColumn { background: @page; }
#submitButton { color: white; font-size: 18px; font-weight: bold; border: none; border-radius: 10px; }
QPushButton#submitButton:disabled { background: @fieldBorder; }
#formColumn #cancelButton {
  background: transparent; color: @grey; font-size: 16px; border: 1px solid @fieldBorder;
  border-radius: 10px;
}
#dropdownField { background: @panel; border: 1px solid @fieldBorder; border-radius: 8px; }
#dropdownField:focus { border: 2px solid @blue; }
#dropdownField[error="true"] { border: 2px solid @error; }
#dropdownPopup { background: @panel; border: 1px solid @cardBorder; }
#dropdownRows { background: transparent; }
#dropdownNoData { padding: 12px; }

/* Dialogs */
#confirmButton { font-size: 14px; padding: 8px 16px; border-radius: 8px; border: none; }
#confirmButton[confirmLook="redOnRedTint"] { color: @error; background: @errorTint; }
#confirmButton[confirmLook="redFilled"] { color: white; background: @error; }
#confirmButton[confirmLook="greenFilled"] { color: white; background: @success; }
#confirmButton[confirmLook="plain"] { color: @accent; background: transparent; }

#rangeSummary { padding: 8px; }

/* The dashboard */
#dashboardScreen { background: @page; }
#clockChip { background: @chipShade; border: 1px solid @searchBorder; border-radius: 6px; }
#revenueChip { background: @greenShade; border-radius: 8px; }
#activityItem { border-bottom: 1px solid @cardLine; }
#activityIcon { background: @orangeShade; border-radius: 8px; border: none; }
#expensePie, #expensePie * { background: transparent; }

/* The sale entry */
#saleTypeSegments { background: @panel; border: 1px solid @fieldBorder; border-radius: 8px; }
#saleTypeSegments QPushButton {
  background: transparent; color: @grey; border: none; border-radius: 7px; font-size: 13px;
  padding: 6px 10px;
}
#saleTypeSegments QPushButton:checked { background: @blue; color: white; }
#productSearch {
  background: @panel; border: 1px solid @fieldBorder; border-radius: 8px; color: white;
  font-size: 14px; padding: 0 4px;
}
#productSearch:focus { border: 2px solid @blue; }
#matchStrip, #matchRow { background: transparent; }
#cartArea, #cartLines { background: transparent; }
#matchStrip QScrollBar:horizontal { height: 4px; background: transparent; }
#matchStrip QScrollBar::handle:horizontal { background: @fieldBorder; border-radius: 2px; min-width: 24px; }
#matchStrip QScrollBar::add-line, #matchStrip QScrollBar::sub-line { width: 0; }
#productChip { background: @panel; border: 1px solid @searchBorder; border-radius: 14px; }
#productChip[outOfStock="true"] { background: @errorTint; border: 1px solid @errorEdge; }
#chipBadge {
  background: @fieldBorder; color: white; border-radius: 8px; font-size: 10px; padding: 1px 6px;
}
#totalsBox { border-radius: 10px; }
#cartRow { border-radius: 8px; }
#debtBadge { background: @error; border-radius: 12px; }
#quantityField {
  background: @page; border: 1px solid @fieldBorder; border-radius: 8px; color: white;
  font-size: 16px;
}
#quantityField:focus { border: 2px solid @blue; }
#quantityPanel #cancelButton { padding: 8px 12px; }
#quantityPanel #addButton {
  color: white; background: @blue; border: none; border-radius: 8px; font-size: 14px;
  padding: 8px 16px;
}

/* The sale list's detail dialog */
#detailDivider { background: @grey; }
#detailLines, #detailLineList { background: transparent; }
#detailLine { border-bottom: 1px solid @cardLine; }

/* The customer debt screen */
#debtAvatar { background: @accent; border-radius: 24px; }
#debtBalanceBox { border-radius: 10px; }
#debtBalanceBox[tone="danger"] { background: @errorTint; }
#debtBalanceBox[tone="positive"] { background: @greenShade; }
#viewToggle { background: @panel; border-radius: 10px; }
#viewToggle QPushButton {
  color: @grey; background: transparent; border: none; border-radius: 8px; padding: 10px;
  font-size: 14px;
}
#viewToggle QPushButton[active="true"] { color: white; background: @blue; }
#debtSearch, #debtTypeFilter {
  background: @panel; border: 1px solid @searchBorder; border-radius: 10px; padding: 4px 8px;
  color: white; font-size: 13px;
}
#debtHistoryList { background: transparent; }
#confirmPayBox { background: @greenShade; border-radius: 10px; }
#confirmDebtBox { background: @blueShade; border-radius: 10px; }
#debtDetailDialog { background: @panel; border-radius: 16px; }
#detailChip { border-radius: 8px; padding: 6px 12px; }
#detailAmountBox { border-radius: 12px; }
#detailChip[tone="positive"], #detailAmountBox[tone="positive"] { background: @greenShade; }
#detailChip[tone="info"], #detailAmountBox[tone="info"] { background: @blueShade; }
#detailChip[tone="attention"], #detailAmountBox[tone="attention"] { background: @orangeShade; }
#detailNote { background: @greyTint; border-radius: 10px; padding: 12px; }
/* The product list and form */
#allSegment, #pagedSegment {
  font-size: 12px; padding: 0 10px; color: @grey; border: 1px solid @fieldBorder;
  background: transparent;
}
#allSegment[active="true"], #pagedSegment[active="true"] {
  color: white; background: @blue; border-color: @blue;
}
#allSegment { border-top-left-radius: 8px; border-bottom-left-radius: 8px; }
#pagedSegment { border-top-right-radius: 8px; border-bottom-right-radius: 8px; }
#inlineAddButton { color: @lightBlue; border: none; font-size: 12px; padding: 2px 4px; }

/* The stock adjustment screen */
#headerProductChip {
  color: @lightBlue; background: @blueTint; border-radius: 10px; padding: 3px 10px;
  font-size: 12px;
}
#stockViewToggle { background: @panel; border-radius: 10px; }
#stockViewToggle QPushButton {
  color: @grey; background: @panel; border: none; border-radius: 8px; padding: 10px;
  font-size: 13px;
}
#stockViewToggle QPushButton[active="true"] { color: white; background: @blue; font-weight: 600; }
#stockProductSearch {
  background: @page; border: 1px solid @searchBorder; border-radius: 8px; padding: 2px 8px;
  color: white; font-size: 13px;
}
#chosenProduct { background: @blueTint; border: 1px solid @blue; border-radius: 10px; }
#increaseChip, #decreaseChip {
  background: transparent; color: @grey; border: 1px solid @grey; border-radius: 8px;
  font-size: 14px;
}
#increaseChip[chosen="true"] {
  background: @greenChosen; color: @green; border: 2px solid @green; font-weight: bold;
}
#decreaseChip[chosen="true"] {
  background: @errorChosen; color: @error; border: 2px solid @error; font-weight: bold;
}
#adjustmentQuantity {
  background: @page; border: 1px solid @fieldBorder; border-radius: 8px; color: white;
  font-size: 16px;
}
#adjustmentNote {
  background: @page; border: 1px solid @fieldBorder; border-radius: 8px; color: white;
  font-size: 13px; padding: 4px;
}
#submitAdjustment {
  color: white; border: none; border-radius: 8px; font-size: 14px; font-weight: 600;
}
#submitAdjustment[tone="positive"] { background: @green; }
#submitAdjustment[tone="attention"] { background: @orange; }
#submitAdjustment:disabled { background: @fieldBorder; }
#historyStatusFilter {
  background: @panel; color: white; border: 1px solid @fieldBorder; border-radius: 8px;
  padding: 0 8px; font-size: 12px;
}
#undoDetails { background: @blueTint; border-radius: 8px; }
)";

// The tone and picker blocks are spliced in first; their rules already carry css colour text, so
// only the @names of the hand-written rules remain for the colour loop below.
QString styleSheet() {
    QString sheet = QString::fromUtf8(kSheet);
    sheet.replace(QStringLiteral("@tones"), toneRules());
    sheet.replace(QStringLiteral("@pickers"), pickerRules());
    // Longest names first, so "@accentTint" is not read as "@accent" + "Tint".
    QList<std::pair<QString, QColor>> colours = sheetColours();
    // std::sort is not stable, but with unique names the order among names of equal length does
    // not matter; for instance "accentHover" (11 letters) and "accentTint" (10) are replaced
    // before "accent" (6).
    std::sort(colours.begin(), colours.end(),
              [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    for (const auto& [name, colour] : colours)
        sheet.replace(QLatin1Char('@') + name, css(colour));
    return sheet;
}

}  // namespace

// A linear search of the nine tones; an unknown name, or an empty one, gives white.
QColor toneColour(const QString& name) {
    for (const auto& [tone, colour] : tones()) {
        if (tone == name)
            return colour;
    }
    return kWhite;
}

// The fonts are registered first, so the families set on the application font below already exist
// when it is applied.
void apply(QApplication& app) {
    loadAssets();
    // Fusion is built into Qt, so the factory finds it by name; QApplication takes ownership of
    // the style it is given.
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // From here on, every QLocale built without arguments formats numbers and dates in US English,
    // whatever the system locale is.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    // The palette colours what the stylesheet does not reach (default backgrounds, the text of
    // item views, tooltips, placeholders), with the same named colours the sheet uses.
    QPalette palette;
    palette.setColor(QPalette::Window, kPage);
    palette.setColor(QPalette::WindowText, kWhite);
    palette.setColor(QPalette::Base, kPanel);
    palette.setColor(QPalette::AlternateBase, kPage);
    palette.setColor(QPalette::Text, kWhite);
    palette.setColor(QPalette::Button, kPanel);
    palette.setColor(QPalette::ButtonText, kWhite);
    palette.setColor(QPalette::ToolTipBase, kPanel);
    palette.setColor(QPalette::ToolTipText, kWhite);
    palette.setColor(QPalette::Highlight, kAccent);
    palette.setColor(QPalette::HighlightedText, kWhite);
    palette.setColor(QPalette::PlaceholderText, kGrey);
    palette.setColor(QPalette::Link, kAccent);
    // In the Disabled group, text, button text and window text all turn grey, whatever their
    // active colour is.
    palette.setColor(QPalette::Disabled, QPalette::Text, kGrey);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, kGrey);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, kGrey);
    app.setPalette(palette);

    QFont font;
    // The families are tried in this order for each character: Latin letters come from the first,
    // and Burmese from the Myanmar family when the first lacks a glyph.
    font.setFamilies({kFontFamily, kMyanmarFontFamily});
    // Fourteen pixels matches the sheet's "body" text size; labels with no textSize rule keep it.
    font.setPixelSize(14);
    app.setFont(font);
    // The sheet is set after the palette and font; where its rules match a widget, they take
    // precedence over both.
    app.setStyleSheet(styleSheet());
}

}  // namespace Theme

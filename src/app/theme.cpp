/*
 * Sets the program's look once per application. loadAssets registers the bundled fonts from the
 * compiled resources. apply then sets the Fusion style, an English locale, the dark palette, the
 * font and a stylesheet filled from the colour constants. css turns a colour into stylesheet text:
 * hex when opaque, rgba otherwise. apply calls loadAssets first, so the font families it names are
 * registered before use.
 */
#include "app/theme.h"

#include <QApplication>
#include <QDirIterator>
#include <QFontDatabase>
#include <QLocale>
#include <QPalette>
#include <QStyleFactory>

// Q_INIT_RESOURCE cannot be used inside a namespace, so Theme reaches it through this free
// function.
static void initAssetResources() {
    Q_INIT_RESOURCE(assets);
}

namespace Theme {

void loadAssets() {
    // Calls after the first return at once, so fonts are never registered twice.
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    // The resources live in a static library, which the linker drops unless asked for.
    initAssetResources();
    // Only .ttf files directly in the fonts folder are added, because the iterator does not
    // descend into subfolders.
    QDirIterator fonts(QStringLiteral(":/assets/fonts"), {QStringLiteral("*.ttf")});
    while (fonts.hasNext())
        QFontDatabase::addApplicationFont(fonts.next());
}

QString css(const QColor& color) {
    // Opaque colours give "#RRGGBB". kCardBorder, with alpha 13, gives "rgba(255, 255, 255, 13)".
    if (color.alpha() == 255)
        return color.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

namespace {

QString styleSheet() {
    // Widgets opt into a look through their object name or a dynamic property.
    return QStringLiteral(R"(
QWidget { color: white; }
QToolTip { color: white; background: %1; border: 1px solid %2; }
QWidget[card="true"] { background: %1; border: 1px solid %2; border-radius: 12px; }
QWidget[header="true"] { background: %1; }
QLineEdit, QTextEdit, QPlainTextEdit {
  background: %1; border: 1px solid %3; border-radius: 10px; padding: 8px; color: white;
  selection-background-color: %4;
}
QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus { border: 2px solid %4; }
QLineEdit[error="true"] { border: 2px solid %5; }
QScrollBar:vertical { background: transparent; width: 8px; }
QScrollBar::handle:vertical { background: %3; border-radius: 4px; min-height: 24px; }
QScrollBar::add-line, QScrollBar::sub-line { height: 0; width: 0; }
QMenu { background: %1; }
)")
        .arg(css(kPanel), css(kCardBorder), css(kFieldBorder), css(kBlue), css(kError));
}

}  // namespace

void apply(QApplication& app) {
    loadAssets();
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Every later use of the default locale formats and parses numbers the English (United States)
    // way.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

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
    // Roles set without a group apply to every state. These three lines then turn only the
    // disabled text grey.
    palette.setColor(QPalette::Disabled, QPalette::Text, kGrey);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, kGrey);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, kGrey);
    app.setPalette(palette);

    QFont font;
    // Characters absent from the first family are drawn from the second.
    font.setFamilies({kFontFamily, kMyanmarFontFamily});
    font.setPixelSize(14);
    app.setFont(font);
    // Set last. Where a rule matches, it overrides the palette and font for that widget.
    app.setStyleSheet(styleSheet());
}

}  // namespace Theme

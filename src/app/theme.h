#pragma once

#include <QColor>
#include <QString>

class QApplication;

// Every colour of the screens, named once. No colour literal stands anywhere else.
namespace Theme {

inline const QColor kPage{0x21, 0x23, 0x32};         // page background
inline const QColor kPanel{0x2A, 0x2D, 0x3E};        // panels, header bar, cards, dialogs, fields
inline const QColor kAccent{0x26, 0x97, 0xFF};       // add buttons, active toggles, links
inline const QColor kCardBorder{255, 255, 255, 13};  // white at 5 %
inline const QColor kSuccess{0x4C, 0xAF, 0x50};      // success message bar
inline const QColor kError{0xF4, 0x43, 0x36};        // error message bar
inline const QColor kBlue{0x21, 0x96, 0xF3};         // focused field border, blue picker
inline const QColor kLightBlue{0x64, 0xB5, 0xF6};    // chosen row text of the selector
inline const QColor kFieldBorder{0x61, 0x61, 0x61};  // field border, disabled button
inline const QColor kGrey{0x9E, 0x9E, 0x9E};         // hints, secondary texts
inline const QColor kWhite{0xFF, 0xFF, 0xFF};
inline const QColor kMenuText{255, 255, 255, 138};  // white at 54 %: menu labels and icons

// Font families in fallback order: Latin from Poppins, Burmese from the bundled Myanmar font.
inline const QString kFontFamily = QStringLiteral("Poppins");
inline const QString kMyanmarFontFamily = QStringLiteral("Noto Sans Myanmar UI");
inline const QString kIconFontFamily = QStringLiteral("Material Icons");

// Registers the compiled-in fonts and icons (once per process).
void loadAssets();

// Fusion style, the dark palette, the application font and the stylesheet.
void apply(QApplication& app);

// "#RRGGBB" or "rgba(r, g, b, a)" for stylesheets built from the constants above.
QString css(const QColor& color);

}  // namespace Theme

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
// Dashboard counters, charts and chips.
inline const QColor kPurple{0x9C, 0x27, 0xB0};       // total sales counter
inline const QColor kLightGreen{0x81, 0xC7, 0x84};   // revenue text, third expense section
inline const QColor kLightRed{0xE5, 0x73, 0x73};     // expense total
inline const QColor kLightPurple{0xBA, 0x68, 0xC8};  // fourth expense section
inline const QColor kChartTrack{0x42, 0x42, 0x42};   // background bars, grid lines, empty ring
inline const QColor kLabelGrey{0xBD, 0xBD, 0xBD};    // card labels, month labels, legend
inline const QColor kChipShade{0, 0, 0, 77};         // black at 30 %: the clock chip
inline const QColor kWhite{0xFF, 0xFF, 0xFF};
inline const QColor kMenuText{255, 255, 255, 138};  // white at 54 %: menu labels and icons
inline const QColor kBlack{0x00, 0x00, 0x00};
inline const QColor kScrim{0, 0, 0, 138};                // black at 54 % behind an open drawer
inline const QColor kSearchBorder{255, 255, 255, 26};    // white at 10 %: search box border
inline const QColor kCardLine{255, 255, 255, 13};        // white at 5 %: row separators
inline const QColor kShadow{0, 0, 0, 60};                // card and button elevation
inline const QColor kAccentTint{0x26, 0x97, 0xFF, 51};   // accent at 20 %: active toggle
inline const QColor kBlueTint{0x21, 0x96, 0xF3, 51};     // blue at 20 %: chosen selector row
inline const QColor kErrorTint{0xF4, 0x43, 0x36, 26};    // red at 10 %: delete buttons
inline const QColor kGreen{0x4C, 0xAF, 0x50};            // confirm buttons of payments
inline const QColor kOrange{0xFF, 0x98, 0x00};           // unit form's submit button
inline const QColor kPink{0xE9, 0x1E, 0x63};             // TikTok row of the About screen
inline const QColor kLightOrange{0xFF, 0xB7, 0x4D};      // unit tint
inline const QColor kCategoryBox{0xE3, 0xF2, 0xFD, 26};  // category card's initial box (10 %)
inline const QColor kUnitBox{0xFF, 0xF3, 0xE0, 26};      // unit card's initial box (10 %)
inline const QColor kLogoPlaceholder{0x75, 0x75, 0x75};  // stands in for a missing logo
inline const QColor kOrangeTint{0xFF, 0x98, 0x00, 51};  // orange at 20 %: chips (wholesale, unpaid)
inline const QColor kGreenTint{0x4C, 0xAF, 0x50, 51};   // green at 20 %: chip of a settled sale
inline const QColor kGreyTint{0x9E, 0x9E, 0x9E, 26};    // grey at 10 %: boxes inside dialogs
inline const QColor kLightGrey{0xE0, 0xE0, 0xE0};       // secondary texts on cards
// The profit report's figures.
inline const QColor kTeal{0x00, 0x96, 0x88};       // a margin of 0 or more
inline const QColor kDarkGreen{0x38, 0x8E, 0x3C};  // profit after expenses, 0 or more
inline const QColor kDarkRed{0xD3, 0x2F, 0x2F};    // profit after expenses below 0

// Font families in fallback order: Latin from Poppins, Burmese from the bundled Myanmar font.
inline const QString kFontFamily = QStringLiteral("Poppins");
inline const QString kMyanmarFontFamily = QStringLiteral("Noto Sans Myanmar UI");
inline const QString kIconFontFamily = QStringLiteral("Material Icons");

// Registers the compiled-in fonts and icons (once per process).
void loadAssets();

// Fusion style, the dark palette, the application font and the stylesheet.
void apply(QApplication& app);

// The colour of a tone of texts and buttons by its name ("muted", "danger" ...; see
// widgets/elements.h); white for a name it does not know.
QColor toneColour(const QString& name);

// "#RRGGBB" or "rgba(r, g, b, a)" for stylesheets built from the constants above.
QString css(const QColor& color);

}  // namespace Theme

#pragma once

#include <QString>

class QColor;
class QKeyEvent;
class QLabel;
class QListView;
class QPushButton;
class QToolButton;
class QWidget;

// The small pieces every screen is built from. A screen says what a thing is (a muted caption,
// a filled button, a chip, a card); the theme's application stylesheet (widgets/theme.cpp) says how
// it looks, through the dynamic properties these factories set:
//
//   QLabel        textSize  micro 10 · caption 11 · small 12 · detail 13 · body 14 · amount 15
//                           · subtitle 16 · title 18 · heading 20 · figure 22 (pixels)
//                 tone      muted · soft · danger · positive · attention · info · accent
//                           · revenue · spending (no tone: white)
//                 weight    medium 500 · semibold 600 · bold 700
//   QPushButton   look      filled · raised · text · chip, coloured by tone
//   QToolButton   look      step (a square on the page colour)
//   QLineEdit     look      inset (an amount or note field on a panel)
//   any QWidget   surface   page · panel · dialog · inset · clear;  card="true"
//
// A value that changes after the widget is shown (a tone that follows an amount) is set with
// setTone, or a property and restyle(), so the widget is styled again at once.
namespace Elements {

enum class TextSize {
    Micro,
    Caption,
    Small,
    Detail,
    Body,
    Amount,
    Subtitle,
    Title,
    Heading,
    Figure
};
enum class Tone {
    Normal,
    Muted,
    Soft,
    Danger,
    Positive,
    Attention,
    Info,
    Accent,
    Revenue,
    Spending
};
enum class Weight { Regular, Medium, SemiBold, Bold };
enum class Surface { Page, Panel, Dialog, Inset, Clear };

struct TextStyle {
    TextSize size = TextSize::Body;
    Tone tone = Tone::Normal;
    Weight weight = Weight::Regular;
};

// The property values the stylesheet knows ("caption", "muted", "semibold" ...).
QString name(TextSize size);
QString name(Tone tone);
QString name(Weight weight);
QString name(Surface surface);
// The colour a tone paints (white for Normal), for icons drawn in a tone.
QColor colour(Tone tone);

// A label showing text as plain text (never rich text), in style, bounded (boundedText) as any
// text from data: a later setText of a text from data bounds it too.
QLabel* label(const QString& text, TextStyle style, QWidget* parent = nullptr);
// A plain label of several lines, which end only between words and Burmese syllables
// (WrappedLabel): every text that wraps is one.
QLabel* wrappedLabel(const QString& text, TextStyle style, QWidget* parent = nullptr);
// Gives an existing label the style.
void setTextStyle(QLabel* label, TextStyle style);
// Changes a widget's tone (a label's colour, a button's fill) after it is shown.
void setTone(QWidget* widget, Tone tone);

// A borderless tool button showing a Material icon of size pixels in color; it takes no focus.
// Its "iconName" and "iconColor" properties let the icon be drawn again (busy states).
QToolButton* iconButton(const QString& icon, int size, const QColor& color,
                        QWidget* parent = nullptr);
// The same with a tooltip.
QToolButton* iconButton(const QString& icon, int size, const QColor& color, const QString& tooltip,
                        QWidget* parent);
// A 40 × 40 square with a white 22-pixel icon on the page colour (quantity steppers).
QToolButton* stepButton(const QString& icon, QWidget* parent = nullptr);

// A button filled with the tone's colour, white text (save buttons of a form's foot).
QPushButton* filledButton(const QString& text, Tone fill, QWidget* parent = nullptr);
// Gives a button made elsewhere (a busy button) the filled look.
void makeFilled(QPushButton* button, Tone fill);
// A raised button of a dialog: the tone's colour, white text and an optional white icon.
QPushButton* raisedButton(const QString& text, Tone fill, const QString& icon = QString(),
                          QWidget* parent = nullptr);
// A flat text button in the tone's colour (Cancel, Close).
QPushButton* textButton(const QString& text, Tone tone, QWidget* parent = nullptr);
// A rounded chip: the tone's colour on a faint tint of it, with an optional icon.
QPushButton* chipButton(const QString& text, Tone tone, const QString& icon = QString(),
                        QWidget* parent = nullptr);

// A widget painted as surface (its own background; children draw on it).
QWidget* surface(Surface surface, QWidget* parent = nullptr);
void setSurface(QWidget* widget, Surface surface);
// A card: the panel colour, a faint border and rounded corners.
QWidget* card(QWidget* parent = nullptr);
void makeCard(QWidget* widget);

// A list view of painted rows (cards, report lines): no frame, no selection, rows of one
// height, scrolled by the pixel, no sideways bar, the pointer tracked for hover and buttons,
// and the page showing through.
void setUpRowList(QListView* view);
// Rows chosen by a click taken by the keyboard too: the view is reached by Tab (a click leaves
// the keyboard where it was), the arrows choose its current row, and Enter on that row is a
// click on it (the view emits clicked()).
void chooseRowsByKeys(QListView* view);
// Return or the keypad's Enter with no other modifier: the key that presses a control as a
// click would.
bool isPlainEnter(const QKeyEvent* event);

// Applies the stylesheet again to a widget whose properties changed.
void restyle(QWidget* widget);
// Sets a true-or-false property that the theme selects on ("active", "chosen", "unset") and
// restyles the widget when it changed.
void setFlag(QWidget* widget, const char* property, bool on);
// A widget that paints its own background, the rule under its object name in the theme says
// how (the tinted boxes only one screen has).
QWidget* namedBox(const QString& name, QWidget* parent = nullptr);

}  // namespace Elements

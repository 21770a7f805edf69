/*
 * Turns what a widget is into dynamic properties that the application stylesheet selects on, and
 * adds a few keyboard behaviours. The name() overloads map each enum value to its property string.
 * The factories create labels, buttons, surfaces and cards, set those properties and call
 * restyle(), which re-polishes a widget that is already polished so its property selectors are
 * matched again. The setters compare against the current value first and skip the restyle when
 * nothing changed. A private event filter makes Enter on a list view's current row emit that
 * view's clicked().
 */
#include "widgets/elements.h"

#include "utils/bounded_text.h"
#include "widgets/icons.h"
#include "widgets/theme.h"
#include "widgets/wrapped_label.h"

#include <QColor>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVariant>

namespace Elements {

// Body is the default: its case falls through to the final return, which also catches any value
// outside the listed cases.
QString name(TextSize size) {
    switch (size) {
        case TextSize::Micro:
            return QStringLiteral("micro");
        case TextSize::Caption:
            return QStringLiteral("caption");
        case TextSize::Small:
            return QStringLiteral("small");
        case TextSize::Detail:
            return QStringLiteral("detail");
        case TextSize::Body:
            break;
        case TextSize::Amount:
            return QStringLiteral("amount");
        case TextSize::Subtitle:
            return QStringLiteral("subtitle");
        case TextSize::Title:
            return QStringLiteral("title");
        case TextSize::Heading:
            return QStringLiteral("heading");
        case TextSize::Figure:
            return QStringLiteral("figure");
    }
    return QStringLiteral("body");
}

// Normal yields an empty string, as Regular does below, so a widget set to Normal stores an empty
// tone rather than a name.
QString name(Tone tone) {
    switch (tone) {
        case Tone::Normal:
            break;
        case Tone::Muted:
            return QStringLiteral("muted");
        case Tone::Soft:
            return QStringLiteral("soft");
        case Tone::Danger:
            return QStringLiteral("danger");
        case Tone::Positive:
            return QStringLiteral("positive");
        case Tone::Attention:
            return QStringLiteral("attention");
        case Tone::Info:
            return QStringLiteral("info");
        case Tone::Accent:
            return QStringLiteral("accent");
        case Tone::Revenue:
            return QStringLiteral("revenue");
        case Tone::Spending:
            return QStringLiteral("spending");
    }
    return QString();
}

QString name(Weight weight) {
    switch (weight) {
        case Weight::Regular:
            break;
        case Weight::Medium:
            return QStringLiteral("medium");
        case Weight::SemiBold:
            return QStringLiteral("semibold");
        case Weight::Bold:
            return QStringLiteral("bold");
    }
    return QString();
}

// Unlike Normal and Regular, Clear still yields a name, "clear", through the fall-through.
QString name(Surface surface) {
    switch (surface) {
        case Surface::Page:
            return QStringLiteral("page");
        case Surface::Panel:
            return QStringLiteral("panel");
        case Surface::Dialog:
            return QStringLiteral("dialog");
        case Surface::Inset:
            return QStringLiteral("inset");
        case Surface::Clear:
            break;
    }
    return QStringLiteral("clear");
}

QColor colour(Tone tone) {
    // Normal is special-cased to white; every other tone is looked up by its property name, so the
    // colour and the stylesheet share one key.
    return tone == Tone::Normal ? Theme::kWhite : Theme::toneColour(name(tone));
}

void restyle(QWidget* widget) {
    // Only a widget already polished needs the stylesheet again; a new one reads it when shown.
    if (!widget->testAttribute(Qt::WA_WState_Polished))
        return;
    // Unpolishing and then polishing makes the style drop and recompute the rules for the widget's
    // current properties; update() then repaints it.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

void setFlag(QWidget* widget, const char* property, bool on) {
    // An unset property reads as false, so setting false on a fresh widget returns here without
    // restyling.
    if (widget->property(property).toBool() == on)
        return;
    widget->setProperty(property, on);
    restyle(widget);
}

QWidget* namedBox(const QString& name, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    box->setAttribute(Qt::WA_StyledBackground);
    return box;
}

void setTextStyle(QLabel* label, TextStyle style) {
    // All three properties are written even for the defaults, so a label restyled from bold back
    // to Regular loses the old weight.
    label->setProperty("textSize", name(style.size));
    label->setProperty("tone", name(style.tone));
    label->setProperty("weight", name(style.weight));
    restyle(label);
}

QLabel* label(const QString& text, TextStyle style, QWidget* parent) {
    auto* result = new QLabel(boundedText(text), parent);
    // Plain text keeps any markup in the data from being rendered.
    result->setTextFormat(Qt::PlainText);
    setTextStyle(result, style);
    return result;
}

QLabel* wrappedLabel(const QString& text, TextStyle style, QWidget* parent) {
    auto* result = new WrappedLabel(text, parent);
    setTextStyle(result, style);
    return result;
}

void setTone(QWidget* widget, Tone tone) {
    // Compares the stored string, so a tone that follows a changing amount can be set on every
    // update without restyling each time.
    if (widget->property("tone").toString() == name(tone))
        return;
    widget->setProperty("tone", name(tone));
    restyle(widget);
}

QToolButton* iconButton(const QString& icon, int size, const QColor& color, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setIcon(Icons::icon(icon, size, color));
    button->setIconSize(QSize(size, size));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    // Reached by Tab and pressed with Space; a click leaves the keyboard where it was.
    button->setFocusPolicy(Qt::TabFocus);
    button->setProperty("iconName", icon);
    button->setProperty("iconColor", color);
    return button;
}

QToolButton* iconButton(const QString& icon, int size, const QColor& color, const QString& tooltip,
                        QWidget* parent) {
    QToolButton* button = iconButton(icon, size, color, parent);
    button->setToolTip(tooltip);
    return button;
}

QToolButton* stepButton(const QString& icon, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setProperty("look", QStringLiteral("step"));
    button->setIcon(Icons::icon(icon, 22, Qt::white));
    button->setIconSize(QSize(22, 22));
    button->setFixedSize(40, 40);
    button->setCursor(Qt::PointingHandCursor);
    // A stepper is reached neither by Tab nor by a click.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

namespace {

// Shared by the four push-button looks. Turning autoDefault off keeps a focused button in a dialog
// from becoming the one that Enter presses.
QPushButton* pushButton(const QString& text, const char* look, Tone tone, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setProperty("look", QLatin1String(look));
    button->setProperty("tone", name(tone));
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(false);
    return button;
}

void setIcon(QPushButton* button, const QString& icon, int size, const QColor& color) {
    // An empty name leaves the button with no icon and no icon properties.
    if (icon.isEmpty())
        return;
    button->setIcon(Icons::icon(icon, size, color));
    button->setIconSize(QSize(size, size));
    button->setProperty("iconName", icon);
    button->setProperty("iconColor", color);
}

}  // namespace

QPushButton* filledButton(const QString& text, Tone fill, QWidget* parent) {
    return pushButton(text, "filled", fill, parent);
}

void makeFilled(QPushButton* button, Tone fill) {
    button->setProperty("look", QStringLiteral("filled"));
    setTone(button, fill);
}

QPushButton* raisedButton(const QString& text, Tone fill, const QString& icon, QWidget* parent) {
    QPushButton* button = pushButton(text, "raised", fill, parent);
    // The icon is white at 18 pixels so it stands on the tone's fill.
    setIcon(button, icon, 18, Qt::white);
    return button;
}

QPushButton* textButton(const QString& text, Tone tone, QWidget* parent) {
    return pushButton(text, "text", tone, parent);
}

QPushButton* chipButton(const QString& text, Tone tone, const QString& icon, QWidget* parent) {
    QPushButton* chip = pushButton(text, "chip", tone, parent);
    chip->setFocusPolicy(Qt::TabFocus);
    chip->setFixedHeight(32);
    chip->setProperty("chipText", text);
    // The chip's icon is tinted with its tone's colour, the same colour as its text.
    setIcon(chip, icon, 16, colour(tone));
    return chip;
}

void setSurface(QWidget* widget, Surface surface) {
    widget->setProperty("surface", name(surface));
    // A plain QWidget paints its stylesheet background by itself; a subclass only when asked.
    widget->setAttribute(Qt::WA_StyledBackground);
    restyle(widget);
}

QWidget* surface(Surface kind, QWidget* parent) {
    auto* widget = new QWidget(parent);
    setSurface(widget, kind);
    return widget;
}

void setUpRowList(QListView* view) {
    view->setFrameShape(QFrame::NoFrame);
    // Uniform sizes let the view measure one row and use that height for all rows.
    view->setUniformItemSizes(true);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setMouseTracking(true);
    setSurface(view, Surface::Clear);
    // Both the view's surface and its viewport fill are cleared, so the page behind shows through.
    view->viewport()->setAutoFillBackground(false);
}

namespace {

// Enter on a view's current row, sent on as that row's click.
class EnterClicksRow : public QObject {
  public:
    // Parented to the view, so the filter is deleted together with it.
    explicit EnterClicksRow(QListView* view) : QObject(view), _view(view) {}

    // Only a plain Enter on a valid current row is consumed; every other event reaches the view
    // unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != _view || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!isPlainEnter(key))
            return false;
        const QModelIndex current = _view->currentIndex();
        if (!current.isValid())
            return false;
        Q_EMIT _view->clicked(current);
        return true;
    }

  private:
    QListView* _view;
};

}  // namespace

bool isPlainEnter(const QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // KeypadModifier is masked out because the keypad's Enter carries it. Shift+Return still
    // counts as not plain, so it returns false.
    return enter &&
           (event->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) == Qt::NoModifier;
}

void chooseRowsByKeys(QListView* view) {
    view->setFocusPolicy(Qt::TabFocus);
    view->installEventFilter(new EnterClicksRow(view));
}

void makeCard(QWidget* widget) {
    // A boolean property; restyle() applies it at once if the widget is already shown.
    widget->setProperty("card", true);
    widget->setAttribute(Qt::WA_StyledBackground);
    restyle(widget);
}

QWidget* card(QWidget* parent) {
    auto* widget = new QWidget(parent);
    makeCard(widget);
    return widget;
}

}  // namespace Elements

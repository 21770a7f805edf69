/*
 * Builds one form field: a label, either a one-line QLineEdit or a multi-line editor, and a hidden
 * error line, with a counter added on request. The constructor's lines argument picks the editor,
 * and input, text and setError then work on whichever one exists. setText keeps an overlong stored
 * text whole beside its bounded copy, and text hands it back unchanged until the user edits.
 * validate runs the validator only when called, and setError shows the message and marks the
 * editor through its "error" property.
 */
#include "widgets/form_field.h"

#include "utils/bounded_text.h"
#include "utils/one_line_text.h"
#include "widgets/elements.h"
#include "widgets/fitted_hint.h"
#include "widgets/icons.h"
#include "widgets/one_line_limit.h"
#include "widgets/theme.h"
#include "widgets/wrapped_label.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// A text editor of a few wrapped lines whose Enter is the form's; Shift+Enter breaks the line.
class MultiLineEdit : public QPlainTextEdit {
  public:
    MultiLineEdit(int lines, const QString& prefixIcon, FormField* field)
        : QPlainTextEdit(field), _field(field) {
        setTabChangesFocus(true);
        setLineWrapMode(QPlainTextEdit::WidgetWidth);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        QFont font = this->font();
        font.setPixelSize(15);
        setFont(font);
        const int lineHeight = fontMetrics().lineSpacing();
        // As tall as its lines, and never less than a one-line field.
        setFixedHeight(qMax(52, lines * lineHeight + 26));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        if (!prefixIcon.isEmpty()) {
            _icon = Icons::label(prefixIcon, 22, Theme::kGrey, this);
            // The text starts 30 pixels in, leaving the left strip for the icon that resizeEvent
            // places.
            setViewportMargins(30, 0, 0, 0);
        }
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            // Accepted in both branches, so the base editor never inserts a line break of its own
            // on Enter.
            event->accept();
            if (event->modifiers() & Qt::ShiftModifier) {
                insertPlainText(QStringLiteral("\n"));  // a line of an address
                return;
            }
            Q_EMIT _field->enterPressed();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
    void resizeEvent(QResizeEvent* event) override {
        QPlainTextEdit::resizeEvent(event);
        if (_icon)
            _icon->move(12, 14);
    }

  private:
    FormField* _field;
    QLabel* _icon = nullptr;
};

}  // namespace

FormField::FormField(const QString& label, const QString& hint, const QString& prefixIcon,
                     QWidget* parent)
    : FormField(label, hint, prefixIcon, 1, parent) {}

FormField::FormField(const QString& label, const QString& hint, const QString& prefixIcon,
                     int lines, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("formField"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    _label = new QLabel(label, this);
    _label->setTextFormat(Qt::PlainText);
    _label->setObjectName(QStringLiteral("fieldLabel"));
    Elements::setTextStyle(_label, {Elements::TextSize::Detail, Elements::Tone::Muted});
    layout->addWidget(_label);
    // Any lines value below 2, including 0 or a negative one, gives a one-line field.
    if (lines > 1) {
        _multi = new MultiLineEdit(lines, prefixIcon, this);
        _multi->setObjectName(QStringLiteral("fieldEdit"));
        _multi->setPlaceholderText(hint);
        connect(_multi, &QPlainTextEdit::textChanged, this, &FormField::textChanged);
        layout->addWidget(_multi);
    } else {
        _edit = new QLineEdit(this);
        _edit->setObjectName(QStringLiteral("fieldEdit"));
        // Only the one-line editor gets a fitted hint; the multi-line editor takes the hint as its
        // plain placeholder.
        FittedHint::set(_edit, hint);
        _edit->setMinimumHeight(52);
        if (!prefixIcon.isEmpty()) {
            _edit->addAction(Icons::icon(prefixIcon, 22, Theme::kGrey), QLineEdit::LeadingPosition);
        }
        // When limitOneLine calls back, the field shows oneLineLimitMessage() as its error.
        limitOneLine(_edit, [this] { setError(oneLineLimitMessage()); });
        connect(_edit, &QLineEdit::returnPressed, this, &FormField::enterPressed);
        connect(_edit, &QLineEdit::textChanged, this, &FormField::textChanged);
        layout->addWidget(_edit);
    }
    _error = new WrappedLabel(QString(), this);
    _error->setTextFormat(Qt::PlainText);
    _error->setObjectName(QStringLiteral("fieldError"));
    Elements::setTextStyle(_error, {Elements::TextSize::Small, Elements::Tone::Danger});
    _error->setWordWrap(true);
    _error->hide();
    layout->addWidget(_error);
}

QWidget* FormField::input() const {
    // Exactly one of _multi and _edit is set, by the constructor.
    return _multi ? static_cast<QWidget*>(_multi) : _edit;
}

QString FormField::text() const {
    const QString typed = _multi ? _multi->toPlainText() : _edit->text();
    // The whole stored text comes back only while the editor holds exactly the bounded copy; any
    // edit makes typed differ, and the typed text is answered instead.
    if (!_storedShown.isEmpty() && typed == _storedShown)
        return _storedWhole;
    return _multi ? typed : oneLineText(typed);
}

void FormField::setText(const QString& text) {
    const qsizetype limit = _multi ? kShownLinesLimit : kShownLineLimit;
    const bool cut = text.size() > limit;
    const QString shown = cut ? boundedText(text, limit) : text;
    if (_multi) {
        _multi->setPlainText(shown);
    } else {
        _edit->setText(shown);
    }
    // What the editor reports it holds, to tell it apart from a change.
    _storedWhole = cut ? text : QString();
    // A text that is not cut clears both members, so a stored text from an earlier setText is
    // never answered again.
    _storedShown = cut ? (_multi ? _multi->toPlainText() : _edit->text()) : QString();
}

void FormField::showCounter(int shownLimit) {
    _shownLimit = shownLimit;
    if (!_counter) {
        _counter = new QLabel(this);
        _counter->setObjectName(QStringLiteral("fieldCounter"));
        _counter->setAlignment(Qt::AlignRight);
        Elements::setTextStyle(_counter, {Elements::TextSize::Small, Elements::Tone::Muted});
        // The layout is the QVBoxLayout made in the constructor. The counter and its connection
        // are made only once, so calling again just changes the limit.
        static_cast<QVBoxLayout*>(layout())->addSpacing(2);
        layout()->addWidget(_counter);
        connect(this, &FormField::textChanged, this, &FormField::updateCounter);
    }
    updateCounter();
}

void FormField::updateCounter() {
    // The length in UTF-16 code units, as typed: every Myanmar letter or mark counts one.
    _counter->setText(QString::number(text().length()) + QLatin1Char('/') +
                      QString::number(_shownLimit));
}

bool FormField::validate() {
    // Without a validator the message is empty, so the field is valid and any shown error is
    // cleared.
    const QString message = _validator ? _validator(text()) : QString();
    setError(message);
    return message.isEmpty();
}

QString FormField::errorText() const {
    // isVisibleTo(this) answers by the label's own shown state, so the message is read even while
    // the form is hidden.
    return _error->isVisibleTo(this) ? _error->text() : QString();
}

void FormField::setError(const QString& message) {
    _error->setText(message);
    _error->setVisible(!message.isEmpty());
    QWidget* editor = input();
    editor->setProperty("error", !message.isEmpty());
    // The restyle lets a style rule on the "error" property redraw the editor's border.
    Elements::restyle(editor);
}

FormField::Validator FormField::requiredText(const QString& emptyMessage, int minLength,
                                             const QString& shortMessage) {
    // The blank check comes first. The length check counts the untrimmed text, so "  ab " with
    // minLength 3 is 5 long and passes.
    return [=](const QString& text) {
        if (text.trimmed().isEmpty())
            return emptyMessage;
        if (text.length() < minLength)
            return shortMessage;
        return QString();
    };
}

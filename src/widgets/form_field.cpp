#include "widgets/form_field.h"

#include "app/theme.h"
#include "widgets/elements.h"
#include "widgets/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

FormField::FormField(const QString& label, const QString& hint, const QString& prefixIcon,
                     QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("formField"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    _label = new QLabel(label, this);
    _label->setObjectName(QStringLiteral("fieldLabel"));
    Elements::setTextStyle(_label, {Elements::TextSize::Detail, Elements::Tone::Muted});
    layout->addWidget(_label);
    _edit = new QLineEdit(this);
    _edit->setObjectName(QStringLiteral("fieldEdit"));
    _edit->setPlaceholderText(hint);
    _edit->setMinimumHeight(52);
    if (!prefixIcon.isEmpty()) {
        _edit->addAction(Icons::icon(prefixIcon, 22, Theme::kGrey), QLineEdit::LeadingPosition);
    }
    layout->addWidget(_edit);
    _error = new QLabel(this);
    _error->setObjectName(QStringLiteral("fieldError"));
    Elements::setTextStyle(_error, {Elements::TextSize::Small, Elements::Tone::Danger});
    _error->setWordWrap(true);
    _error->hide();
    layout->addWidget(_error);
}

QString FormField::text() const {
    return _edit->text();
}

void FormField::setText(const QString& text) {
    _edit->setText(text);
}

void FormField::showCounter(int shownLimit) {
    _shownLimit = shownLimit;
    if (!_counter) {
        _counter = new QLabel(this);
        _counter->setObjectName(QStringLiteral("fieldCounter"));
        _counter->setAlignment(Qt::AlignRight);
        Elements::setTextStyle(_counter, {Elements::TextSize::Small, Elements::Tone::Muted});
        static_cast<QVBoxLayout*>(layout())->addSpacing(2);
        layout()->addWidget(_counter);
        connect(_edit, &QLineEdit::textChanged, this, &FormField::updateCounter);
    }
    updateCounter();
}

void FormField::updateCounter() {
    // The length in UTF-16 code units, as typed: every Myanmar letter or mark counts one.
    _counter->setText(QString::number(_edit->text().length()) + QLatin1Char('/') +
                      QString::number(_shownLimit));
}

bool FormField::validate() {
    const QString message = _validator ? _validator(_edit->text()) : QString();
    setError(message);
    return message.isEmpty();
}

QString FormField::errorText() const {
    return _error->isVisibleTo(this) ? _error->text() : QString();
}

void FormField::setError(const QString& message) {
    _error->setText(message);
    _error->setVisible(!message.isEmpty());
    _edit->setProperty("error", !message.isEmpty());
    Elements::restyle(_edit);
}

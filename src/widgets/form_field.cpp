#include "widgets/form_field.h"

#include "app/theme.h"
#include "widgets/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

FormField::FormField(const QString& label, const QString& hint, const QString& prefixIcon,
                     QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("formField"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    _label = new QLabel(label, this);
    _label->setTextFormat(Qt::PlainText);
    _label->setObjectName(QStringLiteral("fieldLabel"));
    _label->setStyleSheet(
        QStringLiteral("color: %1; font-size: 13px;").arg(Theme::css(Theme::kGrey)));
    layout->addWidget(_label);
    _edit = new QLineEdit(this);
    _edit->setObjectName(QStringLiteral("fieldEdit"));
    _edit->setPlaceholderText(hint);
    _edit->setMinimumHeight(52);
    _edit->setStyleSheet(
        QStringLiteral("#fieldEdit { background: %1; border: 1px solid %2; border-radius: 10px;"
                       " padding: 4px 10px; color: white; font-size: 15px; }"
                       "#fieldEdit:focus { border: 2px solid %3; }"
                       "#fieldEdit[error=\"true\"] { border: 2px solid %4; }")
            .arg(Theme::css(Theme::kPanel), Theme::css(Theme::kFieldBorder),
                 Theme::css(Theme::kBlue), Theme::css(Theme::kError)));
    if (!prefixIcon.isEmpty()) {
        _edit->addAction(Icons::icon(prefixIcon, 22, Theme::kGrey), QLineEdit::LeadingPosition);
    }
    layout->addWidget(_edit);
    _error = new QLabel(this);
    _error->setTextFormat(Qt::PlainText);
    _error->setObjectName(QStringLiteral("fieldError"));
    _error->setStyleSheet(
        QStringLiteral("color: %1; font-size: 12px;").arg(Theme::css(Theme::kError)));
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
        _counter->setStyleSheet(
            QStringLiteral("color: %1; font-size: 12px;").arg(Theme::css(Theme::kGrey)));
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
    _edit->style()->unpolish(_edit);
    _edit->style()->polish(_edit);
}

/*
 * Builds the search row and wires its timer. Each text change restarts the single-shot debounce,
 * and its timeout emits searched with the field's current text, so a burst of typing yields one
 * signal after the last keystroke. The clear action goes through clear(), which stops the timer
 * and silences the line edit so no search follows, then emits cleared. The clear icon follows the
 * query the owner reports through setApplied, not the typed text.
 */
#include "screens/report/components/report_search_field.h"

#include "widgets/elements.h"
#include "widgets/fitted_hint.h"
#include "widgets/icons.h"
#include "widgets/theme.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>

ReportSearchField::ReportSearchField(bool labelled, const QString& hint, int width, int height,
                                     QWidget* parent)
    : QWidget(parent), _edit(new QLineEdit(this)), _debounce(new QTimer(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    if (labelled) {
        layout->addWidget(Elements::label(QStringLiteral("🔍 ရှာဖွေ:"),
                                          {Elements::TextSize::Small, Elements::Tone::Soft}, this));
    }
    _edit->setObjectName(QStringLiteral("reportSearch"));
    FittedHint::set(_edit, hint);
    _edit->setFixedHeight(height);
    if (width > 0)
        _edit->setFixedWidth(width);
    _edit->addAction(Icons::icon(QStringLiteral("search"), 16, Theme::kGrey),
                     QLineEdit::LeadingPosition);
    _clear = _edit->addAction(Icons::icon(QStringLiteral("clear"), 16, Theme::kGrey),
                              QLineEdit::TrailingPosition);
    _clear->setObjectName(QStringLiteral("clearReportSearch"));
    // Hidden until setApplied reports a non-empty query.
    _clear->setVisible(false);
    // A fixed-width field takes no stretch; a free one stretches over the row.
    layout->addWidget(_edit, width > 0 ? 0 : 1);

    _debounce->setObjectName(QStringLiteral("searchDelay"));
    _debounce->setSingleShot(true);
    _debounce->setInterval(kDebounceMs);
    // Restarting a running single-shot timer pushes its timeout back, so only the pause after the
    // last change fires.
    connect(_edit, &QLineEdit::textChanged, this, [this] { _debounce->start(); });
    connect(_debounce, &QTimer::timeout, this, [this] { Q_EMIT searched(_edit->text()); });
    connect(_clear, &QAction::triggered, this, [this] {
        clear();
        Q_EMIT cleared();
    });
}

void ReportSearchField::setApplied(const QString& query) {
    _clear->setVisible(!query.isEmpty());
}

void ReportSearchField::clear() {
    _debounce->stop();
    // Blocking textChanged while clearing keeps the debounce from restarting; the stop above drops
    // a search already pending.
    const QSignalBlocker quiet(_edit);
    _edit->clear();
    _clear->setVisible(false);
}

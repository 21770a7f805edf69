/*
 * Shows that the shop's records could not be read, as a centred column: a red icon, the fixed
 * heading kHeading, the database file's path, the reason and a retry button. The constructor
 * builds the column once. showFailure or showReason then fills in the path and the reason each
 * time a load fails. A click on retry is passed on as retryRequested, and the screen decides what
 * to reload.
 */
#include "widgets/load_failure_state.h"

#include "database/base_database_helper.h"
#include "utils/bounded_text.h"
#include "utils/failure.h"
#include "widgets/elements.h"
#include "widgets/icons.h"
#include "widgets/theme.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

const QString LoadFailureState::kHeading = QStringLiteral("ဆိုင်၏ မှတ်တမ်းများကို ဖတ်၍မရပါ");
const QString LoadFailureState::kPathPrefix = QStringLiteral("ဖိုင်: ");
const QString LoadFailureState::kReasonPrefix = QStringLiteral("အကြောင်းရင်း: ");
const QString LoadFailureState::kRetry = QStringLiteral("ထပ်မံကြိုးစားရန်");

namespace {

constexpr int kIconSize = 64;
// The column's widest: the path and the reason wrap within it, beside a list's or report's
// full width.
constexpr int kColumnWidth = 560;

}  // namespace

LoadFailureState::LoadFailureState(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("loadFailure"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(24, 24, 24, 24);
    auto* column = new QWidget(this);
    // The path and the reason wrap at this width instead of spreading across the whole page.
    column->setMaximumWidth(kColumnWidth);
    outer->addWidget(column);

    auto* parts = new QVBoxLayout(column);
    parts->setContentsMargins(0, 0, 0, 0);
    parts->setSpacing(0);
    parts->addStretch();
    auto* icon = Icons::label(QStringLiteral("error_outline"), kIconSize, Theme::kError, column);
    parts->addWidget(icon, 0, Qt::AlignHCenter);
    parts->addSpacing(12);

    auto* heading = Elements::wrappedLabel(
        kHeading, {Elements::TextSize::Subtitle, Elements::Tone::Normal, Elements::Weight::Medium},
        column);
    heading->setObjectName(QStringLiteral("loadFailureHeading"));
    heading->setAlignment(Qt::AlignCenter);
    parts->addWidget(heading);
    parts->addSpacing(10);

    // The path and the reason stay empty until showReason fills them.
    _path = Elements::wrappedLabel(QString(), {Elements::TextSize::Detail, Elements::Tone::Soft},
                                   column);
    _path->setObjectName(QStringLiteral("loadFailurePath"));
    _path->setAlignment(Qt::AlignCenter);
    parts->addWidget(_path);
    parts->addSpacing(6);

    _reason = Elements::wrappedLabel(QString(),
                                     {Elements::TextSize::Detail, Elements::Tone::Danger}, column);
    _reason->setObjectName(QStringLiteral("loadFailureReason"));
    _reason->setAlignment(Qt::AlignCenter);
    parts->addWidget(_reason);
    parts->addSpacing(18);

    _retry =
        Elements::raisedButton(kRetry, Elements::Tone::Accent, QStringLiteral("refresh"), column);
    _retry->setObjectName(QStringLiteral("loadFailureRetry"));
    _retry->setCursor(Qt::PointingHandCursor);
    connect(_retry, &QPushButton::clicked, this, &LoadFailureState::retryRequested);
    parts->addWidget(_retry, 0, Qt::AlignHCenter);
    parts->addStretch();
}

void LoadFailureState::showFailure(const Failure& failure) {
    // A refusal, when the failure has one, is shown in place of its general text.
    showReason(failure.refusal().value_or(failure.text()));
}

void LoadFailureState::showReason(const QString& reason) {
    // The path is read anew at each call, so it shows the database file in use at that moment. The
    // path and the reason are each bounded (kPathChars, kReasonChars), so an overlong value never
    // has to be laid out whole in a wrapped label.
    _path->setText(kPathPrefix + boundedTextEnd(BaseDatabaseHelper::databasePath(), kPathChars));
    _reason->setText(kReasonPrefix + boundedText(reason, kReasonChars));
}

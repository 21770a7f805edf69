#include "widgets/load_failure_state.h"

#include "database/base_database_helper.h"
#include "utils/failure.h"
#include "utils/syllable_wrap.h"
#include "widgets/elements.h"
#include "widgets/icons.h"
#include "widgets/theme.h"

#include <QLabel>
#include <QPushButton>
#include <QTextBoundaryFinder>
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
// Characters looked at past a cut, so a break found there is the whole text's break.
constexpr int kContext = 16;

// The letter boundary at or before (backwards) or at or after position.
int letterBoundary(QStringView text, int position, bool backwards) {
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, text.data(),
                                static_cast<int>(text.size()));
    letters.setPosition(position);
    if (letters.isAtBoundary())
        return position;
    const qsizetype found = backwards ? letters.toPreviousBoundary() : letters.toNextBoundary();
    return found < 0 ? position : static_cast<int>(found);
}

}  // namespace

QString LoadFailureState::bounded(const QString& text, int limit, bool keepEnd) {
    if (text.size() <= limit)
        return text;
    const QString ellipsis = QStringLiteral("…");
    const int room = limit - 1;
    if (!keepEnd) {
        // The last place a line may end within room.
        const QStringView window = QStringView(text).left(room + kContext);
        int cut = 0;
        for (const int position : SyllableWrap::breakPositions(window)) {
            if (position > room)
                break;
            cut = position;
        }
        if (cut == 0)
            cut = letterBoundary(window, room, true);
        return QStringView(text).left(cut).trimmed().toString() + ellipsis;
    }
    // The first place a line may begin within the last room characters.
    const qsizetype offset = text.size() - room - kContext;
    const QStringView window = QStringView(text).mid(offset);
    int cut = -1;
    for (const int position : SyllableWrap::breakPositions(window)) {
        if (position >= kContext) {
            cut = position;
            break;
        }
    }
    if (cut < 0)
        cut = letterBoundary(window, kContext, false);
    return ellipsis + window.mid(cut).trimmed().toString();
}

LoadFailureState::LoadFailureState(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("loadFailure"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(24, 24, 24, 24);
    auto* column = new QWidget(this);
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
    showReason(failure.refusal().value_or(failure.text()));
}

void LoadFailureState::showReason(const QString& reason) {
    _path->setText(kPathPrefix + bounded(BaseDatabaseHelper::databasePath(), kPathChars, true));
    _reason->setText(kReasonPrefix + bounded(reason, kReasonChars));
}

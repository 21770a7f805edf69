// The rules the five reports share: picking days, the day rule, the colour of a shown amount,
// the initial of a name and the text search.
#include "services/reports/report_days.h"
#include "services/reports/report_format.h"

#include <gtest/gtest.h>

namespace {

// Dereferences the parsed result without a check, so every text given here must be one the parser
// accepts.
LocalDateTime at(const char* text) {
    return *LocalDateTime::parse(QString::fromLatin1(text));
}

// The picked side is kept and the other is cleared only when they would cross: to 5th then from
// 10th leaves from 10th alone, from 10th then to 5th leaves to 5th alone, and an equal pick keeps
// both ends.
TEST(DayRange, APickClearsTheOtherSideOnlyWhenItWouldCross) {
    const QDate fifth(2024, 3, 5), tenth(2024, 3, 10);
    DayRange days{.to = fifth};
    days.pickFrom(tenth);
    EXPECT_EQ(days, (DayRange{.from = tenth}));
    days = {.from = tenth};
    days.pickTo(fifth);
    EXPECT_EQ(days, (DayRange{.to = fifth}));
    days = {.from = tenth};
    days.pickTo(tenth);
    EXPECT_EQ(days, (DayRange{tenth, tenth}));
}

TEST(ReportDays, TheDayRuleComparesTimesAfterTheFromMidnightAndBeforeTheNext) {
    const DayRange oneDay{QDate(2024, 3, 10), QDate(2024, 3, 10)};
    const DayRange fromOnly{.from = QDate(2024, 3, 10)};
    const DayRange toOnly{.to = QDate(2024, 3, 10)};
    struct Case {
        const char* time;
        bool inOneDay, inFromOnly, inToOnly;
    };
    // Midnight opening the 10th is outside both ranges that have a from-day, while one microsecond
    // later is inside. The to-only range holds everything up to 23:59:59.999999 on the 10th but
    // not midnight opening the 11th.
    const Case cases[] = {
        {"2024-03-09T23:59:59.999", false, false, true},
        {"2024-03-10T00:00:00.000", false, false, true},
        {"2024-03-10T00:00:00.000001", true, true, true},
        {"2024-03-10T00:00:00.001", true, true, true},
        {"2024-03-10T23:59:59.999", true, true, true},
        {"2024-03-10T23:59:59.999999", true, true, true},
        {"2024-03-11T00:00:00.000", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(ReportDays::holdsRecord(oneDay, at(c.time)), c.inOneDay);
        EXPECT_EQ(ReportDays::holdsRecord(fromOnly, at(c.time)), c.inFromOnly);
        EXPECT_EQ(ReportDays::holdsRecord(toOnly, at(c.time)), c.inToOnly);
        // A range with neither end holds every time.
        EXPECT_TRUE(ReportDays::holdsRecord(DayRange{}, at(c.time)));
    }
}

// The colour follows the number shown: a red "0" would say a loss that the figure denies.
TEST(ReportFormat, AnAmountShownAsZeroTakesTheColourOfZero) {
    struct Case {
        double value;
        bool amount, percent;
    };
    // The amount's cut lies between -0.4 and -0.5, and the percent's between -0.04 and -0.05.
    // Negative zero counts as zero for both.
    const Case cases[] = {
        {0.0, true, true},   {-0.0, true, true},   {-0.4, true, false}, {-0.5, false, false},
        {-0.04, true, true}, {-0.05, true, false}, {3.0, true, true},   {-2000, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ReportFormat::showsNonNegative(c.value), c.amount);
        EXPECT_EQ(ReportFormat::showsNonNegativePercent(c.value), c.percent);
    }
}

TEST(ReportFormat, TheInitialIsTheFirstCharacterAsAReaderSeesIt) {
    struct Case {
        QString name;
        QString initial;
    };
    // Each expected initial is a whole character as a reader sees it, joined marks, selectors and
    // modifiers included. It is upper-cased where the letter has a case ("rent" gives "R",
    // "éclair" gives "É"), and an empty name gives an empty initial.
    const Case cases[] = {
        {QStringLiteral("rent"), QStringLiteral("R")},
        {QString(), QString()},
        {QStringLiteral("📅 calendar"), QStringLiteral("📅")},
        {QStringLiteral("🏷️ tags"), QStringLiteral("🏷️")},  // with its variation selector
        {QStringLiteral("မြို့နယ်"), QStringLiteral("မြို့")},               // medial and vowel signs
        {QStringLiteral("👩‍🍳 cook"), QStringLiteral("👩‍🍳")},  // two joined emoji
        {QStringLiteral("👍🏽 ok"), QStringLiteral("👍🏽")},          // with a skin tone
        {QStringLiteral("éclair"), QStringLiteral("É")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(ReportFormat::initialOf(c.name), c.initial);
    }
}

TEST(ReportFormat, TheSearchIgnoresCaseAndKeepsTheQueryAsTyped) {
    // An empty query matches any text. The query's leading blank is kept, so " tea" misses "tea
    // leaves" but " TEA" finds "green tea".
    EXPECT_TRUE(ReportFormat::containsQuery(QStringLiteral("SL-1709"), QStringLiteral("sl")));
    EXPECT_TRUE(ReportFormat::containsQuery(QStringLiteral("anything"), QString()));
    EXPECT_FALSE(ReportFormat::containsQuery(QStringLiteral("tea leaves"), QStringLiteral(" tea")));
    EXPECT_TRUE(ReportFormat::containsQuery(QStringLiteral("green tea"), QStringLiteral(" TEA")));
}

}  // namespace

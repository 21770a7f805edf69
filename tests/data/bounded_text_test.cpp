// A text from data cut to what a line can show: untouched within the limit, otherwise ended with
// "…" where a line may end (between Burmese syllables, after a word), never inside a syllable, a
// number or a pair of surrogates.
#include "utils/bounded_text.h"

#include "utils/syllable_wrap.h"

#include <gtest/gtest.h>

namespace {

const QString kEllipsis = QStringLiteral("…");

}  // namespace

// Each text bounded to a small limit, so the cut can be read.
TEST(BoundedTextTest, CutsOnlyWhereALineMayEnd) {
    struct Case {
        const char* text;
        qsizetype limit;
        const char* shown;
    };
    const Case cases[] = {
        // Within the limit: the text itself.
        {"ပစ္စည်း", 7, "ပစ္စည်း"},
        {"", 3, ""},
        // "ကုန်|ပစ္စည်း|ကုန်": the stacked pair and the killed consonants stay whole.
        {"ကုန်ပစ္စည်းကုန်", 14, "ကုန်ပစ္စည်း…"},
        {"ကုန်ပစ္စည်းကုန်", 11, "ကုန်…"},
        // Latin words end after their word, without the blank.
        {"hello wide world", 13, "hello wide…"},
        {"hello wide world", 11, "hello…"},
        // A number is never split; the word after it goes first.
        {"1500000ကျပ်ပါ", 11, "1500000…"},
        // No place to end a line: cut between two whole characters.
        {"abcdefghijklmnop", 6, "abcde…"},
        {"😀😀😀😀", 4, "😀…"},
        {"𝐀𝐁𝐂𝐃", 4, "𝐀…"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString shown = boundedText(text, c.limit);
        EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.text << " / " << c.limit;
        EXPECT_LE(shown.size(), c.limit);
    }
}

// The cut of a text of megabytes reads only its beginning: at most the line limit, ending at a
// syllable's end with "…"; its end-first twin keeps the end from a syllable's beginning.
TEST(BoundedTextTest, AStoredTextOfMegabytesKeepsWhatALineShows) {
    const QString syllables = QStringLiteral("ကုန်ပစ္စည်း");
    const QString text = QStringLiteral("Tea ") + syllables.repeated(700'000) + QStringLiteral("X");
    const QString shown = boundedText(text);
    ASSERT_TRUE(shown.endsWith(kEllipsis));
    EXPECT_LE(shown.size(), kShownLineLimit);
    EXPECT_GT(shown.size(), kShownLineLimit - syllables.size() - 1);
    const QString kept = shown.chopped(1);
    EXPECT_TRUE(text.startsWith(kept));
    EXPECT_TRUE(SyllableWrap::breakPositions(QStringView(text).left(kept.size() + 8))
                    .contains(static_cast<int>(kept.size())));

    const QString end = boundedTextEnd(text);
    ASSERT_TRUE(end.startsWith(kEllipsis));
    EXPECT_LE(end.size(), kShownLineLimit);
    const QString tail = end.mid(1);
    EXPECT_TRUE(text.endsWith(tail));
    EXPECT_TRUE(tail.startsWith(QStringLiteral("ကုန်")) || tail.startsWith(QStringLiteral("ပစ္")))
        << tail.left(8).toStdString();
    // The place is one where a line may end.
    const qsizetype at = text.size() - tail.size();
    const QStringView around = QStringView(text).mid(at - 8, 16);
    EXPECT_TRUE(SyllableWrap::breakPositions(around).contains(8));

    // Texts within the limit are not copied or changed.
    const QString line = syllables.repeated(10);
    EXPECT_EQ(boundedText(line), line);
    EXPECT_EQ(boundedTextEnd(line), line);
}

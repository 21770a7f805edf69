// Where a line of the screens may end: between Burmese syllables, words and numbers, never
// inside a syllable (a final consonant, a stacked pair, a kinzi, a mark) or a number.
#include "utils/syllable_wrap.h"

#include <QFont>
#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace {

QString piecesOf(const QString& text) {
    return SyllableWrap::pieces(text).join(QLatin1Char('|'));
}

}  // namespace

// Each text cut into the pieces between which a line may end ("|").
TEST(SyllableWrapTest, BreaksOnlyBetweenSyllables) {
    struct Case {
        const char* text;
        const char* pieces;
    };
    const Case cases[] = {
        // A final consonant with its asat closes the syllable before it.
        {"အတည်ပြုချက်", "အ|တည်|ပြု|ချက်"},
        {"ငွေပေးချေမှုကို", "ငွေ|ပေး|ချေ|မှု|ကို"},
        // Medials (ya, ra, wa, ha) and vowels stay with their consonant.
        {"မှတ်ချက်", "မှတ်|ချက်"},
        {"ကျွန်တော်မြန်မာ", "ကျွန်|တော်|မြန်|မာ"},
        // A dot below between the consonant and its asat; tones.
        {"သင့်လျော်ပါ့", "သင့်|လျော်|ပါ့"},
        // A stacked pair (virama): neither consonant begins a syllable.
        {"ပစ္စည်းဗုဒ္ဓ", "ပစ္စည်း|ဗုဒ္ဓ"},
        // Kinzi (nga, asat, virama) rides on the consonant after it.
        {"အင်္ဂလိပ်", "အင်္ဂ|လိပ်"},
        {"သင်္ချိုင်း", "သင်္ချိုင်း"},
        // Independent vowels and letters begin syllables; ၎င်း stays whole.
        {"ဥပမာ", "ဥ|ပ|မာ"},
        {"ပြဿနာ၎င်း", "ပြ|ဿ|နာ|၎င်း"},
        // Numbers are never split, with their separators; they part from the words.
        {"၁၂၃,၄၅၆ကျပ်", "၁၂၃,၄၅၆|ကျပ်"},
        {"လက်ကျန်၅၀၀ကျပ်", "လက်|ကျန်|၅၀၀|ကျပ်"},
        {"1500000ကျပ်", "1500000|ကျပ်"},
        // A number with its point or its thousands separators is one piece, beside Burmese
        // words and spaces too.
        {"1.5 ကီလို", "1.5 |ကီ|လို"},
        {"အလေး1.5ကီလို", "အ|လေး|1.5|ကီ|လို"},
        {"9,999 ကျပ်", "9,999 |ကျပ်"},
        {"ကျန် 12,345.50 ကျပ်", "ကျန် |12,345.50 |ကျပ်"},
        {"၁.၅ ပိဿာ", "၁.၅ |ပိ|ဿာ"},
        // A space is always a place to break: between numbers, before a stacked syllable.
        {"5000 5000", "5000 |5000"},
        {"ကျပ် 5000 5000", "ကျပ် |5000 |5000"},
        {"ကာ ဂ္ဂ", "ကာ |ဂ္ဂ"},
        {"ကာ ဂ္ဂဇ", "ကာ |ဂ္ဂ|ဇ"},
        // Full stops and closing punctuation stay with the syllable before; opening with after.
        {"ပါသည်။", "ပါ|သည်။"},
        {"ရှိ(ကျပ်)", "ရှိ|(ကျပ်)"},
        // Spaces and Latin words follow Qt's own rule.
        {"PDF နှင့် HTML", "PDF |နှင့် |HTML"},
        {"SL-1797346800012 ကို", "SL-1797346800012 |ကို"},
        {"hello world", "hello |world"},
        {"", ""},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(piecesOf(text), QString::fromUtf8(c.pieces)) << c.text;
    }
}

// Lines fill up to the width and end only where a piece ends; a line break in the text always
// ends a line; a piece wider than the width stands alone.
TEST(SyllableWrapTest, WrapsWithinTheWidthAtPieceEnds) {
    QFont font(QStringLiteral("Poppins"));
    font.setPixelSize(16);
    const QFontMetricsF metrics(font);
    const QString text = QStringLiteral("ငွေပေးချေမှုကိုအတည်ပြုချက်ရယူပြီးပါပြီ မှတ်ချက်အင်္ဂလိပ်ပစ္စည်း၁၂၃၄၅၆၇၈ကျပ်");
    const QStringList pieces = SyllableWrap::pieces(text);
    for (const int width : {40, 70, 120, 400}) {
        const QStringList lines = SyllableWrap::wrap(text, metrics, width);
        int piece = 0;
        for (int i = 0; i < lines.size(); ++i) {
            // Each line is whole pieces, blanks at its end dropped ...
            QString taken;
            int count = 0;
            while (piece < pieces.size() && taken.trimmed().size() < lines[i].size()) {
                taken += pieces[piece++];
                ++count;
            }
            EXPECT_EQ(taken.trimmed(), lines[i]) << width;
            // ... within the width unless it is a single piece, and the next piece would not
            // have fitted on it (pieces are measured one by one: a pixel either way).
            if (count > 1) {
                EXPECT_LE(metrics.horizontalAdvance(lines[i]), width + 1) << lines[i].toStdString();
            }
            if (piece < pieces.size()) {
                EXPECT_GT(metrics.horizontalAdvance((taken + pieces[piece]).trimmed()), width - 1)
                    << lines[i].toStdString();
            }
        }
        EXPECT_EQ(piece, pieces.size()) << width;
    }
    EXPECT_EQ(SyllableWrap::wrap(QStringLiteral("ပထမ\nဒုတိယ"), metrics, 400),
              (QStringList{QStringLiteral("ပထမ"), QStringLiteral("ဒုတိယ")}));
    EXPECT_EQ(SyllableWrap::wrap(QStringLiteral("၁၂၃၄၅၆၇၈၉၀၁၂၃"), metrics, 10),
              QStringList{QStringLiteral("၁၂၃၄၅၆၇၈၉၀၁၂၃")});
}

namespace {

// The break position a cut keeping kept of text's beginning stands at (its blanks at the cut
// dropped), or -1 when kept does not end at one.
int cutPositionOf(const QString& text, const QString& kept) {
    for (const int position : SyllableWrap::breakPositions(text)) {
        if (QStringView(text).left(position).trimmed() == QStringView(kept).trimmed() &&
            text.startsWith(kept))
            return position;
    }
    return -1;
}

}  // namespace

// A text cut to a width keeps as much of its beginning as fits beside "…", cut only where a
// line may end (never inside a syllable or a number); the other end gives way for a code; one
// unbreakable word is cut between whole characters.
TEST(SyllableWrapTest, ElidesOnlyWhereALineMayEnd) {
    QFont font(QStringLiteral("Poppins"));
    font.setPixelSize(14);
    const QFontMetricsF metrics(font);
    const QString ellipsis = QStringLiteral("…");
    const QStringList texts = {
        QStringLiteral("ရွှေဘိုကားဆိုင်ပိုင်ရှင်နှင့်မိသားစု ကုန်စုံဆိုင်"),
        QStringLiteral("အမှတ် ၁၂၃ ဗိုလ်ချုပ်လမ်း ရပ်ကွက်သစ် မြို့နယ်"),
        QStringLiteral("ပစ္စည်းအရေအတွက် 12,345.50 ကျပ်"),
        QStringLiteral("Daw Hla Hla နှင့် သမီး"),
    };
    for (const QString& text : texts) {
        const qreal whole = metrics.horizontalAdvance(text);
        for (const qreal width : {whole + 1, whole - 1, whole * 0.7, whole * 0.4, whole * 0.15}) {
            SCOPED_TRACE(text.toStdString() + " in " + std::to_string(width));
            const QString shown = SyllableWrap::elided(text, metrics, width);
            if (width >= whole) {
                EXPECT_EQ(shown, text);
                continue;
            }
            ASSERT_TRUE(shown.endsWith(ellipsis)) << shown.toStdString();
            EXPECT_LE(metrics.horizontalAdvance(shown), width);
            const QString kept = shown.chopped(1);
            const QString first = SyllableWrap::pieces(text).first().trimmed();
            if (metrics.horizontalAdvance(first + ellipsis) > width) {
                // Not even the first piece fits: it alone is cut, between whole characters.
                EXPECT_TRUE(first.startsWith(kept)) << shown.toStdString();
                continue;
            }
            const int at = cutPositionOf(text, kept);
            ASSERT_GT(at, 0) << "cut inside a syllable: " << shown.toStdString();
            // No later place would have fitted.
            for (const int later : SyllableWrap::breakPositions(text)) {
                if (later > at && QStringView(text).left(later).trimmed().size() > kept.size()) {
                    EXPECT_GT(metrics.horizontalAdvance(
                                  QStringView(text).left(later).trimmed().toString() + ellipsis),
                              width);
                    break;
                }
            }
            // The code's end is kept, from a place where a line may begin.
            const QString end = SyllableWrap::elided(text, metrics, width, Qt::ElideLeft);
            ASSERT_TRUE(end.startsWith(ellipsis)) << end.toStdString();
            EXPECT_LE(metrics.horizontalAdvance(end), width);
            const QString tail = end.mid(1);
            EXPECT_TRUE(text.endsWith(tail));
            const int from = static_cast<int>(text.size() - tail.size());
            EXPECT_TRUE(SyllableWrap::breakPositions(text).contains(from) ||
                        text.at(from - 1).isSpace())
                << "cut inside a syllable: " << end.toStdString();
        }
    }
    // One word or number with no place to break: between whole characters, still with "…".
    const QString code = QStringLiteral("SL-17973468000123456");
    const QString cut = SyllableWrap::elided(code, metrics, metrics.horizontalAdvance(code) / 2);
    ASSERT_TRUE(cut.endsWith(ellipsis));
    EXPECT_TRUE(code.startsWith(cut.chopped(1)));
    EXPECT_GT(cut.size(), 4);
    const QString codeEnd =
        SyllableWrap::elided(code, metrics, metrics.horizontalAdvance(code) / 2, Qt::ElideLeft);
    ASSERT_TRUE(codeEnd.startsWith(ellipsis));
    EXPECT_TRUE(code.endsWith(codeEnd.mid(1)));
    // A word too long for any line, after a short one: what fits of it still shows.
    const QString labelled = QStringLiteral("📞 ") + QString(60, QLatin1Char('N'));
    const QString cutWord =
        SyllableWrap::elided(labelled, metrics, metrics.horizontalAdvance(labelled) / 2);
    ASSERT_TRUE(cutWord.endsWith(ellipsis));
    EXPECT_TRUE(labelled.startsWith(cutWord.chopped(1)));
    EXPECT_GT(cutWord.size(), 20) << cutWord.toStdString();
    // Too narrow for a letter: "…" alone; for "…" too: nothing.
    EXPECT_EQ(SyllableWrap::elided(texts[0], metrics, metrics.horizontalAdvance(ellipsis)),
              ellipsis);
    EXPECT_EQ(SyllableWrap::elided(texts[0], metrics, 1), QString());
}

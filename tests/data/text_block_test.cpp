#include "utils/text_block.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// What a person would see of a text and what code relies on: its units, whether it is null, and
// its terminating zero where utf16() hands it out.
void expectSameText(const QString& made, const QString& expected) {
    EXPECT_EQ(made, expected);
    EXPECT_EQ(made.size(), expected.size());
    EXPECT_EQ(made.isNull(), expected.isNull());
    EXPECT_EQ(made.utf16()[made.size()], u'\0');
}

}  // namespace

// Every kind of stored bytes, one after another in the same blocks: each text exactly as
// QString::fromUtf8 makes it, broken bytes included.
TEST(TextBlockTest, EveryTextIsTheOneFromUtf8Makes) {
    const QByteArray longest(TextBlock::kLongest, 'x');
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"empty", QByteArray("")},
        {"ASCII", QByteArray("Rice 5kg")},
        {"Burmese", QByteArray("ပစ္စည်း ဆန်")},
        {"a byte order mark first", QByteArray("\xEF\xBB\xBFSoap")},
        {"an emoji (two units)", QByteArray("Tea \xF0\x9F\x8D\xB5")},
        {"a zero byte inside", QByteArray("a\0b", 3)},
        {"a lone continuation byte", QByteArray("a\x80z")},
        {"a sequence cut short at the end", QByteArray("ab\xE1\x80")},
        {"an overlong slash", QByteArray("\xC0\xAF")},
        {"an encoded surrogate", QByteArray("\xED\xA0\x80x")},
        {"a byte never in UTF-8", QByteArray("\xFF\xFE")},
        {"the longest shared", longest},
        {"one past it", longest + 'y'},
        {"Burmese again, after the long ones", QByteArray("ကျပ်")},
    };
    TextBlock block;
    std::vector<QString> made;
    for (const auto& [what, bytes] : cases)
        made.push_back(block.make(bytes.constData(), bytes.size()));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].first);
        const QByteArray& bytes = cases[i].second;
        expectSameText(made[i], QString::fromUtf8(bytes.constData(), bytes.size()));
    }
}

// Texts over several blocks, kept after the block that made them is gone, freed in any order and
// on another thread, and changed: each keeps its own units and never touches another's.
TEST(TextBlockTest, TextsOutliveTheirBlockAndAChangeTouchesNoOther) {
    constexpr int kTexts = 600;  // several blocks' worth
    auto expected = [](int i) {
        return QStringLiteral("%1 %2")
            .arg(i % 3 ? QStringLiteral("Ma Su") : QStringLiteral("ဒေါ်မြ"))
            .arg(i);
    };
    std::vector<QString> texts;
    {
        TextBlock block;
        for (int i = 0; i < kTexts; ++i) {
            const QByteArray bytes = expected(i).toUtf8();
            texts.push_back(block.make(bytes.constData(), bytes.size()));
        }
    }
    // Every third text freed here, every third on a thread of its own.
    std::vector<QString> elsewhere;
    for (int i = 0; i < kTexts; i += 3) {
        texts[static_cast<std::size_t>(i)] = QString();
        elsewhere.push_back(std::move(texts[static_cast<std::size_t>(i + 1)]));
    }
    std::thread([gone = std::move(elsewhere)]() mutable { gone.clear(); }).join();

    // The survivors changed at both ends and in place.
    for (int i = 2; i < kTexts; i += 3) {
        QString& text = texts[static_cast<std::size_t>(i)];
        if (i % 2)
            text.append(QStringLiteral(" (changed)"));
        else
            text.prepend(QStringLiteral("* "));
        text[0] = text[0].toUpper();
    }
    for (int i = 2; i < kTexts; i += 3) {
        SCOPED_TRACE(i);
        QString want =
            i % 2 ? expected(i) + QStringLiteral(" (changed)") : QStringLiteral("* ") + expected(i);
        want[0] = want[0].toUpper();
        expectSameText(texts[static_cast<std::size_t>(i)], want);
    }
}

// A text that grows while a neighbour in its block lives copies itself out first; one left alone
// in its block grows in place, at either end, over what its dead neighbours held.
TEST(TextBlockTest, AGrowingTextNeverReachesALiveNeighbour) {
    QString first;
    QString third;
    QString alone;
    {
        TextBlock block;
        first = block.make("abc", 3);
        QString second = block.make("def", 3);
        third = block.make("ghi", 3);
        TextBlock other;
        other.make("before", 6);
        alone = other.make("mid", 3);
        other.make("after", 5);
    }
    first.append(QStringLiteral("0123456789"));
    expectSameText(first, QStringLiteral("abc0123456789"));
    expectSameText(third, QStringLiteral("ghi"));

    alone.prepend(QStringLiteral("<<"));
    alone.append(QString(40, QLatin1Char('>')));
    expectSameText(alone, QStringLiteral("<<mid") + QString(40, QLatin1Char('>')));
}

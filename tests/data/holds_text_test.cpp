// holds_text, the searches' test of a stored text: the same answer as Qt's case-aside contains,
// whether the text and the query are ASCII (compared as bytes) or not (through Qt's folding), and
// a query bound anew to the same prepared statement is never answered with the one before.
#include "database/sqlite/sqlite_connection.h"

#include <QHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class HoldsTextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db.executeScript(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, v)"));
    }
    // The ids of the rows whose v holds query, in id order: one statement over every row.
    QList<qint64> holding(const SqlValue& query) {
        QList<qint64> ids;
        for (const Row& row : db.query(
                 QStringLiteral("SELECT id FROM t WHERE holds_text(v, ?) ORDER BY id"), {query}))
            ids.append(sqlToInt(row.at(0)));
        return ids;
    }

    QTemporaryDir dir;
    SqliteConnection db{dir.filePath(QStringLiteral("holds.db"))};
};

TEST_F(HoldsTextTest, AnswersAsQtsCaseAsideContainsForAsciiAndOtherTexts) {
    const QList<SqlValue> texts = {
        sqlText(QStringLiteral("SL-1712345")),
        sqlText(QStringLiteral("sl-99")),
        sqlText(QStringLiteral("\u212A sign")),  // the Kelvin sign folds to 'k'
        sqlText(QStringLiteral("ဆန် Rice 5KG")),
        sqlNull(),
        sqlText(QString()),
        sqlInt(1234),
        sqlText(QStringLiteral("ab")),
    };
    for (qsizetype i = 0; i < texts.size(); ++i)
        db.execute(QStringLiteral("INSERT INTO t (id, v) VALUES (?, ?)"), {i + 1, texts[i]});
    db.execute(QStringLiteral("INSERT INTO t (id, v) VALUES (9, CAST('Sl-12' AS BLOB))"));
    // A lead byte with nothing after it, then ASCII: Qt reads it as one replacement character.
    db.execute(QStringLiteral("INSERT INTO t (id, v) VALUES (10, X'C3313241')"));
    const QHash<qint64, QString> blobs = {{9, QStringLiteral("Sl-12")},
                                          {10, QString::fromUtf8("\xC3"
                                                                 "12A")}};

    struct Case {
        const char* what;
        QString query;
        QList<qint64> ids;
    };
    const Case cases[] = {
        {"ASCII, case aside", QStringLiteral("sL-"), {1, 2, 9}},
        {"inside and at the end", QStringLiteral("12"), {1, 7, 9, 10}},
        {"after a byte that is not UTF-8, case aside", QStringLiteral("2a"), {10}},
        {"a capital query", QStringLiteral("RICE 5kg"), {4}},
        {"an ASCII query held by a folded sign", QStringLiteral("k"), {3, 4}},
        {"a Burmese query", QStringLiteral("ဆန်"), {4}},
        {"longer than the text", QStringLiteral("abc"), {}},
        {"the whole text", QStringLiteral("AB"), {8}},
        {"an empty query: every row", QString(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QList<qint64> expected;
        for (qint64 id = 1; id <= 10; ++id) {
            const QString text =
                blobs.contains(id) ? blobs.value(id)
                                   : (isNull(texts[id - 1]) ? QString() : sqlToText(texts[id - 1]));
            if (c.query.isEmpty() || text.contains(c.query, Qt::CaseInsensitive))
                expected.append(id);
        }
        EXPECT_EQ(expected, c.ids);  // the table agrees with Qt
        // The same prepared statement, each query bound anew.
        EXPECT_EQ(holding(sqlText(c.query)), c.ids);
    }
    EXPECT_EQ(holding(sqlNull()), (QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

}  // namespace

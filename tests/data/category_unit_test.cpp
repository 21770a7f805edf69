/*
 * Runs one typed test suite over categories and units, whose repositories share paging, search,
 * create and update, and a delete that is refused while a product uses the row. Each family
 * supplies its record and repository types, its table name and its Burmese refusal message. Its
 * userOf builds a product that refers to the row through the family's own column and to a second
 * row through the other column. NamedTableTest holds one repository per test and adds helpers that
 * insert names in order and read back names or ids for comparing.
 */
#include "data_store_fixture.h"

#include "repositories/category_repository.h"
#include "repositories/unit_repository.h"

#include <QStringList>

// Categories and units follow the same rules; each test runs for both.
struct CategoryFamily {
    using Record = Category;
    using Repository = CategoryRepository;
    static QString table() { return QStringLiteral("categories"); }
    static QString refusal() { return QStringLiteral("ဤအမျိုးအစားတွင် ပစ္စည်းများရှိနေသောကြောင့် ဖျက်၍မရပါ"); }
    // A product of category id whose unit id is otherId.
    static Product userOf(qint64 id, qint64 otherId) {
        return makeProduct(QStringLiteral("p"), 0, id, otherId);
    }
};

struct UnitFamily {
    using Record = Unit;
    using Repository = UnitRepository;
    static QString table() { return QStringLiteral("units"); }
    static QString refusal() { return QStringLiteral("ဤယူနစ်တွင် ပစ္စည်းများရှိနေသောကြောင့် ဖျက်၍မရပါ"); }
    // A product of unit id whose category id is otherId.
    static Product userOf(qint64 id, qint64 otherId) {
        return makeProduct(QStringLiteral("p"), 0, otherId, id);
    }
};

template <typename Family>
class NamedTableTest : public DataStoreTest {
  protected:
    using Record = typename Family::Record;
    typename Family::Repository repo;

    // Returns the new row's id. The paging and search expectations rely on ids following the order
    // of adding.
    qint64 add(const QString& name) { return await(repo.create(Record{.name = name})); }

    // Adds the names in order, so the last one has the highest id.
    void addAll(const QStringList& names) {
        for (const QString& name : names)
            add(name);
    }

    static QStringList names(const QList<Record>& records) {
        QStringList result;
        for (const Record& record : records)
            result.append(record.name);
        return result;
    }
    static QList<qint64> ids(const QList<Record>& records) {
        QList<qint64> result;
        // A record without an id shows as -1, so it fails the comparison instead of dropping out
        // of the list.
        for (const Record& record : records)
            result.append(record.id.value_or(-1));
        return result;
    }
};

using Families = ::testing::Types<CategoryFamily, UnitFamily>;
TYPED_TEST_SUITE(NamedTableTest, Families);

TYPED_TEST(NamedTableTest, PagesAreNewestFirstAndMinusOneMeansEveryRow) {
    for (int i = 1; i <= 25; ++i)
        this->add(QStringLiteral("row %1").arg(i));

    struct Case {
        int limit;
        int offset;
        QList<qint64> expected;
    };
    // Ids 25 down to 1, the expected result when the limit is -1.
    QList<qint64> all;
    for (qint64 id = 25; id >= 1; --id)
        all.append(id);
    // With 25 rows, offset 20 leaves the last five, and offset 30 is past the end and gives an
    // empty page. Limit -1 with offset 22 skips 22 rows, leaving ids 3, 2 and 1.
    const Case cases[] = {
        {10, 0, {25, 24, 23, 22, 21, 20, 19, 18, 17, 16}},
        {10, 10, {15, 14, 13, 12, 11, 10, 9, 8, 7, 6}},
        {10, 20, {5, 4, 3, 2, 1}},
        {10, 30, {}},
        {-1, 0, all},
        {-1, 22, {3, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "limit " << c.limit << " offset " << c.offset);
        EXPECT_EQ(this->ids(await(this->repo.getAll(c.limit, c.offset))), c.expected);
    }
    EXPECT_EQ(this->ids(await(this->repo.getAll(3))),
              (QList<qint64>{25, 24, 23}));  // offset defaults to 0
    // The count ignores paging and counts every row.
    EXPECT_EQ(await(this->repo.getCount()), 25);
}

TYPED_TEST(NamedTableTest, SearchBindsTheTextUnchangedInsideLikeWildcards) {
    this->addAll({QStringLiteral("abc"), QStringLiteral("a_c"), QStringLiteral("ABC box"),
                  QStringLiteral("xyz"), QStringLiteral("50% off"), QStringLiteral("ကော်ဖီ"),
                  QStringLiteral("élan")});

    struct Case {
        QString text;
        QStringList expected;  // newest first
    };
    // The text goes into the LIKE pattern as given, so "%" and "_" inside it act as wildcards: "%"
    // matches every row and "a_c" also matches "abc" and "ABC box". SQLite's LIKE folds case only
    // for A to Z, so "ÉLAN" finds nothing.
    const Case cases[] = {
        {QString(), {"élan", "ကော်ဖီ", "50% off", "xyz", "ABC box", "a_c", "abc"}},
        {QStringLiteral("a_c"), {"ABC box", "a_c", "abc"}},  // "_" matches any one letter
        {QStringLiteral("B"), {"ABC box", "abc"}},           // A to Z ignore case
        {QStringLiteral("%"), {"élan", "ကော်ဖီ", "50% off", "xyz", "ABC box", "a_c", "abc"}},
        {QStringLiteral("0% o"), {"50% off"}},
        {QStringLiteral("ကော်"), {"ကော်ဖီ"}},
        {QStringLiteral("ÉLAN"), {}},          // only A to Z fold case
        {QStringLiteral(" abc"), {}},          // not trimmed
        {QStringLiteral("x' OR '1'='1"), {}},  // bound, never spliced
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(this->names(await(this->repo.search(c.text, -1))), c.expected);
        // Each case also checks getSearchCount, so the count and the rows returned by search agree
        // for the same text.
        EXPECT_EQ(await(this->repo.getSearchCount(c.text)), c.expected.size());
    }
    // Limit 2 keeps the two newest matches of the empty search.
    EXPECT_EQ(this->names(await(this->repo.search(QString(), 2))), (QStringList{"élan", "ကော်ဖီ"}));
    EXPECT_EQ(await(this->repo.getSearchCount(QString())), await(this->repo.getCount()));
    EXPECT_EQ(await(this->repo.getCount()), 7);  // the quoted text above changed nothing
}

TYPED_TEST(NamedTableTest, CreateAndUpdateWriteEveryColumnAsTheRecordHoldsIt) {
    using Record = typename TestFixture::Record;
    // The six-digit fraction of a second must survive storing and reading for the equality below
    // to hold.
    const auto created = *LocalDateTime::parse(QStringLiteral("2024-01-02T03:04:05.006007"));
    const qint64 id = await(this->repo.create(
        Record{.name = QStringLiteral("ပေါင်"), .createdAt = created, .updatedAt = created}));
    EXPECT_EQ(id, 1);

    const QList<Record> stored = await(this->repo.getAll(-1));
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(
        stored.first(),
        (Record{
            .id = 1, .name = QStringLiteral("ပေါင်"), .createdAt = created, .updatedAt = created}));

    const auto later = *LocalDateTime::parse(QStringLiteral("2025-06-07T08:09:10.500"));
    const Record edited{
        .id = id, .name = QStringLiteral("kg"), .createdAt = later, .updatedAt = later};
    // Update returns the number of rows changed: 1 here, and 0 further down for an id that does
    // not exist.
    EXPECT_EQ(await(this->repo.update(edited)), 1);
    EXPECT_EQ(await(this->repo.getAll(-1)), QList<Record>{edited});  // created_at rewritten too

    EXPECT_EQ(await(this->repo.update(Record{.id = 42, .name = QStringLiteral("none")})), 0);
    EXPECT_EQ(await(this->repo.getCount()), 1);
}

TYPED_TEST(NamedTableTest, DeleteIsRefusedWhileAProductUsesTheRow) {
    const qint64 used = this->add(QStringLiteral("used"));
    const qint64 unused = this->add(QStringLiteral("unused"));
    // The product's other reference holds `unused`'s id, so a count on the wrong column would
    // refuse the wrong row.
    this->insertProduct(TypeParam::userOf(used, unused));

    EXPECT_TRUE(await(this->repo.hasProducts(used)));
    EXPECT_FALSE(await(this->repo.hasProducts(unused)));

    // Comparing whole snapshots shows that the refused delete wrote nothing anywhere.
    const auto before = databaseSnapshot();
    EXPECT_EQ(refusalOf(this->repo.remove(used)), TypeParam::refusal());
    EXPECT_EQ(databaseSnapshot(), before);

    // The thrown exception's text is the refusal message with "Exception: " in front of it.
    try {
        await(this->repo.remove(used));
    } catch (const AppException& refusal) {
        EXPECT_EQ(QString::fromUtf8(refusal.what()),
                  QStringLiteral("Exception: ") + TypeParam::refusal());
    }

    EXPECT_EQ(await(this->repo.remove(unused)), 1);
    // A second delete of the same id finds no row and returns 0 without throwing.
    EXPECT_EQ(await(this->repo.remove(unused)), 0);  // already gone
    EXPECT_EQ(this->names(await(this->repo.getAll(-1))), QStringList{"used"});
}

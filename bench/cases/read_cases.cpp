// The read operations of the lists, the dashboard and the sale queries.
#include "bench_bodies.h"
#include "bench_pairs.h"

#include "repositories/category_repository.h"
#include "repositories/unit_repository.h"

using BenchBodies::ours;
using BenchBodies::raw;
using BenchPairs::Kind;

namespace {

// A list's first page and the first page of a search, as its screen asks for them.
constexpr int kPage = 10;
constexpr double kFirstPageLimitMs = 2.0;

std::string like(const std::string& text) {
    return "%" + text + "%";
}

void addListCases() {
    BenchPairs::add({"categories.getAll(10)", Kind::Read, kFirstPageLimitMs},
                    ours([] { return CategoryRepository().getAll(kPage, 0); }),
                    raw({{"SELECT * FROM categories ORDER BY id DESC LIMIT ? OFFSET ?",
                          {qint64{kPage}, qint64{0}}}}));
    BenchPairs::add({"categories.search", Kind::Read},
                    ours([] { return CategoryRepository().search(QStringLiteral("Care"), kPage); }),
                    raw({{"SELECT * FROM categories WHERE name LIKE ? ORDER BY id DESC LIMIT ? "
                          "OFFSET 0",
                          {like("Care"), qint64{kPage}}}}));
    BenchPairs::add({"units.getAll(10)", Kind::Read, kFirstPageLimitMs},
                    ours([] { return UnitRepository().getAll(kPage, 0); }),
                    raw({{"SELECT * FROM units ORDER BY id DESC LIMIT ? OFFSET ?",
                          {qint64{kPage}, qint64{0}}}}));
    BenchPairs::add({"units.search", Kind::Read},
                    ours([] { return UnitRepository().search(QStringLiteral("b"), kPage); }),
                    raw({{"SELECT * FROM units WHERE name LIKE ? ORDER BY id DESC LIMIT ? OFFSET 0",
                          {like("b"), qint64{kPage}}}}));
}

}  // namespace

void registerReadCases() {
    addListCases();
}

// Measures what a shop keeper waits for with a large table: the time from pressing the
// show-all toggle on a list of 100 000 categories to the first painted frame that shows them
// (show-all's first rows under the whole count), and the time from a scroll to the end of those
// rows to the rows that follow painted. Prints the figures.
#include "support/ui_support.h"

#include "screens/category/category_screen.h"
#include "widgets/paged_list_screen.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>

#include <cstdio>

namespace {

// Notes the first paint of a widget after arm().
class PaintWatch : public QObject {
  public:
    explicit PaintWatch(QWidget* target) { target->installEventFilter(this); }
    void arm(std::function<bool()> ready) {
        _ready = std::move(ready);
        _painted = false;
    }
    bool painted() const { return _painted; }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && _ready && !_painted && _ready())
            _painted = true;
        return false;
    }

  private:
    std::function<bool()> _ready;
    bool _painted = false;
};

}  // namespace

class ShowAllTiming : public UiTest {};

TEST_F(ShowAllTiming, HundredThousandCategories) {
    constexpr int kRows = 100000;
    QElapsedTimer clock;
    clock.start();
    insertNamedRows(QStringLiteral("categories"), kRows, QStringLiteral("Category"));
    const qint64 insertMs = clock.elapsed();
    clock.restart();
    const qsizetype fetched = await(CategoryRepository().getAll(-1)).size();
    const qint64 fetchMs = clock.elapsed();
    EXPECT_EQ(fetched, kRows);

    showRoot(new CategoryScreen(), 1280, 800);
    auto* list = qobject_cast<PagedListScreenBase*>(root->top());
    ASSERT_TRUE(waitUntilLoaded(list, 30000));
    PaintWatch watch(named<QListView>(list, QStringLiteral("recordList"))->viewport());

    constexpr int kFirst = PagedListScreenBase::kShowAllChunk;
    watch.arm([list] { return rowsOf(list)->recordCount() == kFirst; });
    clock.restart();
    named<QPushButton>(list, QStringLiteral("showAllButton"))->click();
    ASSERT_TRUE(waitFor([&] { return watch.painted(); }, 60000));
    const qint64 firstFrameMs = clock.elapsed();

    watch.arm([list] { return rowsOf(list)->recordCount() == 2 * kFirst; });
    clock.restart();
    named<QListView>(list, QStringLiteral("recordList"))->scrollToBottom();
    ASSERT_TRUE(waitFor([&] { return watch.painted(); }, 10000));
    const qint64 scrollMs = clock.elapsed();

    std::printf(
        "show-all over %d categories: insert %lld ms, reading them all %lld ms, first "
        "painted frame %lld ms, the rows that follow a scroll to their end painted in %lld ms\n",
        kRows, static_cast<long long>(insertMs), static_cast<long long>(fetchMs),
        static_cast<long long>(firstFrameMs), static_cast<long long>(scrollMs));
    EXPECT_EQ(named<QLabel>(list, QStringLiteral("countLabel"))->text(),
              QStringLiteral("စုစုပေါင်း: %1 ခု").arg(kRows));
    EXPECT_EQ(rowsOf(list)->recordCount(), 2 * kFirst);
}

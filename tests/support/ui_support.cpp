/*
 * Drives and reads the program's widgets for UI tests, finding them by object name. Clicks are
 * aimed at the rects that the card, sale card and report delegates compute. A pause is ended by
 * stopping its timer and invoking its timeout. The message bar is hurried through its queue by
 * restarting its timer at zero. The watch objects connect to a list's or a bar's signals and
 * remember the newest search or message until they are destroyed. paintedTexts renders a widget
 * onto a device whose engine draws nothing and records each text item, so a test can read what was
 * painted.
 */
#include "support/ui_support.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextDocument>

#include "screens/main/components/side_menu.h"
#include "screens/report/components/report_table.h"
#include "screens/sale/sale_card_delegate.h"
#include "utils/local_date_time.h"
#include "widgets/card_delegate.h"
#include "widgets/paged_list_screen.h"
#include "widgets/screen_frame.h"
#include "widgets/searchable_dropdown.h"

#include <QAction>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QListView>
#include <QTimer>
#include <QVBoxLayout>

MyApp* UiTest::showRoot(QWidget* home, int width, int height) {
    // Without a home widget MyApp is built by its default constructor; reassigning root destroys
    // the previous window.
    root = home ? std::make_unique<MyApp>(home, nullptr) : std::make_unique<MyApp>();
    root->resize(width, height);
    root->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(root.get()));
    return root.get();
}

qint64 UiTest::countRows(const QString& table) {
    // The table name is joined into the SQL text, so it must be one of the schema's tables.
    return await(BaseDatabaseHelper::instance().run([table](SqliteConnection& db) {
        return sqlToInt(db.queryValue(QStringLiteral("SELECT COUNT(*) FROM ") + table));
    }));
}

void insertNamedRows(const QString& table, int count, const QString& prefix) {
    // All rows go in one transaction with one timestamp. Names run from "prefix 1" to "prefix
    // count", and a count of zero or less inserts nothing.
    await(BaseDatabaseHelper::instance().transaction([=](SqliteConnection& db) {
        const QString now = LocalDateTime::now().toIsoString();
        const QString sql = QStringLiteral("INSERT INTO ") + table +
                            QStringLiteral(" (name, created_at, updated_at) VALUES (?, ?, ?)");
        for (int i = 1; i <= count; ++i) {
            db.execute(sql, {sqlText(prefix + QLatin1Char(' ') + QString::number(i)), sqlText(now),
                             sqlText(now)});
        }
    }));
}

void clickCardButton(PagedListScreenBase* list, int row, int button) {
    auto* view = named<QListView>(list, QStringLiteral("recordList"));
    // Scrolling and then handling events lays the row out, so it has a visual rect before it is
    // measured.
    view->scrollTo(rowsOf(list)->index(row));
    QCoreApplication::processEvents();
    const QRect rowRect = view->visualRect(rowsOf(list)->index(row));
    QAbstractItemDelegate* painter = view->itemDelegate();
    // A sale list's delegate takes its own button enum; any other delegate is cast to CardDelegate
    // and takes the plain index.
    const QRect at = qobject_cast<SaleCardDelegate*>(painter)
                         ? static_cast<SaleCardDelegate*>(painter)->buttonRect(
                               rowRect, static_cast<SaleCardDelegate::ButtonId>(button))
                         : static_cast<CardDelegate*>(painter)->buttonRect(rowRect, button);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at.center());
}

PagedRowsModel* rowsOf(const QWidget* list) {
    return qobject_cast<PagedRowsModel*>(
        named<QListView>(list, QStringLiteral("recordList"))->model());
}

QWidget* endRowOf(const QWidget* list) {
    PagedRowsModel* rows = rowsOf(list);
    // Null when the list's model is not a PagedRowsModel or has no end row.
    if (!rows || !rows->hasEndRow())
        return nullptr;
    // The end row sits after the last record, at index recordCount, as an index widget.
    return named<QListView>(list, QStringLiteral("recordList"))
        ->indexWidget(rows->index(rows->recordCount()));
}

bool endRowInView(const QWidget* list) {
    QWidget* row = endRowOf(list);
    if (!row || !row->isVisible())
        return false;
    const QWidget* viewport = named<QListView>(list, QStringLiteral("recordList"))->viewport();
    // True only when some part of the row's rectangle, mapped into viewport coordinates, overlaps
    // the viewport.
    return viewport->rect().intersects(QRect(row->mapTo(viewport, QPoint()), row->size()));
}

int shownPage(const QWidget* list) {
    auto* label = named<QLabel>(list, QStringLiteral("pageLabel"));
    if (label->isHidden())
        return 0;
    // "စာမျက်နှာ <page> / <pages>"
    const QStringList words = label->text().split(QLatin1Char(' '));
    // The label must split into exactly four words, with the page as the second; anything else
    // answers 0, as a hidden label does.
    return words.size() == 4 ? words.at(1).toInt() : 0;
}

void searchNow(QWidget* list, const QString& text) {
    typeText(named<QLineEdit>(list, QStringLiteral("searchBox")), text);
    // If typing started the search pause, ending it at once runs the search now instead of after
    // the delay.
    if (named<QTimer>(list, QStringLiteral("searchDelay"))->isActive())
        endPause(list, QStringLiteral("searchDelay"));
}

void endPause(const QObject* owner, const QString& name) {
    auto* pause = named<QTimer>(owner, name);
    pause->stop();
    // Stopping first keeps the timer from firing again later; invoking timeout runs whatever is
    // connected to it, as if the pause had run out.
    QMetaObject::invokeMethod(pause, "timeout");
}

SearchWatch::SearchWatch(PagedListScreenBase* list) {
    QAction* clear = named<QAction>(list, QStringLiteral("clearSearch"));
    _connection = QObject::connect(list, &PagedListScreenBase::loadStarted, list,
                                   [this, clear](const QString& text) {
                                       // An empty search clears the remembered text only while the
                                       // clear action is hidden; while it shows, the last text is
                                       // kept.
                                       if (!text.isEmpty()) {
                                           _text = text;
                                       } else if (!clear->isVisible()) {
                                           _text.clear();
                                       }
                                   });
}

SearchWatch::~SearchWatch() {
    QObject::disconnect(_connection);
}

void openDropdown(SearchableDropdown* picker) {
    QTest::mouseClick(named<QWidget>(picker, QStringLiteral("dropdownField")), Qt::LeftButton);
}

bool dropdownOpen(const SearchableDropdown* picker) {
    return named<QWidget>(picker, QStringLiteral("dropdownPopup"))->isVisible();
}

void clickDropdownRow(SearchableDropdown* picker, int row) {
    if (!dropdownOpen(picker))
        openDropdown(picker);
    auto* rows = named<QListView>(picker, QStringLiteral("dropdownRows"));
    const QModelIndex index = rows->model()->index(row, 0);
    // An ASSERT here only leaves this helper, and the calling test goes on.
    ASSERT_TRUE(index.isValid()) << "no listed row " << row;
    rows->scrollTo(index);
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualRect(index).center());
}

QStringList dropdownRows(const SearchableDropdown* picker) {
    const auto* rows = named<QListView>(picker, QStringLiteral("dropdownRows"));
    QStringList texts;
    const QAbstractItemModel* model = rows->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, 0)
                     .data(Qt::DisplayRole)
                     .toString()
                     .section(QLatin1Char('\n'), 0, 0);
    return texts;
}

void chooseValue(SearchableDropdown* picker, const QVariant& value) {
    openDropdown(picker);
    // Rows and items are compared by the same index, so the listed rows must be in the order of
    // items().
    const int row = static_cast<int>(dropdownRows(picker).size());
    for (int i = 0; i < row; ++i) {
        if (picker->items().at(i).value == value) {
            clickDropdownRow(picker, i);
            return;
        }
    }
    ADD_FAILURE() << "no row of that value";
}

MessageKind shownKind(const MessageBarHost* bar) {
    // Any kind other than "error" reads as success.
    return bar->property("kind").toString() == QLatin1String("error") ? MessageKind::Error
                                                                      : MessageKind::Success;
}

QString barText(const MessageBarHost* bar) {
    return bar->isVisible() ? named<QLabel>(bar, QStringLiteral("messageText"))->text() : QString();
}

bool shownFloating(const MessageBarHost* bar) {
    // A bar at x 0 counts as not floating.
    return bar->x() > 0;
}

int shownForMs(const MessageBarHost* bar) {
    return named<QTimer>(bar, QStringLiteral("messageTime"))->interval();
}

void endShownMessage(MessageBarHost* bar) {
    bool next = false;
    const auto watch =
        QObject::connect(bar, &MessageBarHost::messageShown, bar, [&next] { next = true; });
    // A zero interval ends the shown message on the next pass of the loop; the wait holds until
    // the next queued message shows or the bar hides.
    named<QTimer>(bar, QStringLiteral("messageTime"))->start(0);
    EXPECT_TRUE(waitFor([&] { return next || !bar->isVisible(); }));
    QObject::disconnect(watch);
}

bool waitThroughMessages(MessageBarHost* bar, const std::function<bool()>& seen, int timeoutMs) {
    QTimer* slot = named<QTimer>(bar, QStringLiteral("messageTime"));
    return waitFor(
        [&] {
            if (seen())
                return true;
            // Each pass cuts the shown message short, so queued messages come in turn until seen
            // holds or the deadline passes.
            if (bar->isVisible() && slot->isActive())
                slot->start(0);
            return false;
        },
        timeoutMs);
}

MessageWatch::MessageWatch(MessageBarHost* bar) : _bar(bar) {
    // A message already showing when the watch is made counts as the newest until another one
    // comes.
    if (bar->isVisible()) {
        _text = barText(bar);
        _kind = shownKind(bar);
    }
    _connection =
        QObject::connect(bar, &MessageBarHost::messageShown, bar, [this](const QString& text) {
            _text = text;
            _kind = shownKind(_bar);
        });
}

MessageWatch::~MessageWatch() {
    QObject::disconnect(_connection);
}

QString MessageWatch::newest() {
    // Messages are ended one by one until the bar hides, and each messageShown on the way
    // overwrites _text, so the last queued one wins.
    while (_bar->isVisible())
        endShownMessage(_bar);
    return _text;
}

MessageKind MessageWatch::newestKind() {
    // Called to drain the queue, so the kind belongs to the same message newest answers.
    newest();
    return _kind;
}

void clickCalendarDay(const QWidget* picker, QDate day) {
    auto* calendar = named<QCalendarWidget>(picker, QStringLiteral("pickerCalendar"));
    if (day < calendar->minimumDate() || day > calendar->maximumDate())
        return;  // a greyed day takes no click
    // The day's month is turned to first, then the day is selected and clicked is emitted, as a
    // person's click would do.
    calendar->setCurrentPage(day.year(), day.month());
    calendar->setSelectedDate(day);
    Q_EMIT calendar->clicked(day);
}

QWidget* menuEntry(const QWidget* menu, const QString& label) {
    for (DrawerListTile* tile : menu->findChildren<DrawerListTile*>()) {
        // Tiles are matched by accessible name, not by shown text.
        if (tile->accessibleName() == label)
            return tile;
    }
    return nullptr;
}

TestPage::TestPage(const QString& title, QWidget* parent) : QWidget(parent) {
    HeaderOptions options;
    options.title = title;
    // A title with nothing trailing; the frame fills the page without margins and holds an empty
    // content widget.
    options.trailing = HeaderOptions::Trailing::None;
    auto* frame = new ScreenFrame(options, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    frame->setContent(new QWidget);
}

void clickReportRowButton(QListView* rows, int row) {
    auto* delegate = qobject_cast<ReportRowDelegate*>(rows->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    const QModelIndex index = rows->model()->index(row, 0);
    rows->scrollTo(index);
    const QList<ReportCell> cells = delegate->cellsOf(row);
    for (int column = 0; column < cells.size(); ++column) {
        if (cells[column].kind != ReportCell::Kind::Button)
            continue;
        // Only the first button cell of the row is clicked, at the centre of its cell rect.
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                          delegate->cellRect(rows->visualRect(index), column).center());
        return;
    }
    ADD_FAILURE() << "row " << row << " has no button";
}

QStringList labelsShowingAsMarkup(const QString& needle) {
    QStringList found;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        QList<QLabel*> labels = window->findChildren<QLabel*>();
        // findChildren misses the window itself, so a top-level label is added to the labels
        // checked.
        if (auto* self = qobject_cast<QLabel*>(window))
            labels << self;
        for (const QLabel* label : labels) {
            if (!label->text().contains(needle))
                continue;
            const Qt::TextFormat format = label->textFormat();
            // AutoText counts as rich only when Qt's guess says the text might be markup; such a
            // label renders the tags instead of showing them.
            const bool rich = format == Qt::RichText || format == Qt::MarkdownText ||
                              (format == Qt::AutoText && Qt::mightBeRichText(label->text()));
            if (rich)
                found << label->objectName() + QStringLiteral(": ") + label->text();
        }
    }
    return found;
}

namespace {

// A paint engine that draws nothing and keeps each text item it is given.
class TextRecorder : public QPaintEngine {
  public:
    // Claiming every feature lets QPainter hand each call to this engine rather than break it into
    // simpler ones.
    TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    QList<PaintedText> texts;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        // The position is mapped through the painter's transform, so it is in the device's
        // coordinates, not the item's.
        texts.append({item.text(), painter()->transform().map(at)});
    }
    Type type() const override { return QPaintEngine::User; }
};

class RecordingDevice : public QPaintDevice {
  public:
    explicit RecordingDevice(QSize size) : _size(size) {}
    TextRecorder recorder;
    // paintEngine is const, but the recorder must collect texts, hence the const_cast.
    QPaintEngine* paintEngine() const override { return const_cast<TextRecorder*>(&recorder); }

  protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
                return _size.width();
            case PdmHeight:
                return _size.height();
            case PdmWidthMM:
                // Millimetres from pixels at 96 dpi: 254/960 is 25.4/96, so 960 pixels give 254
                // mm.
                return _size.width() * 254 / 960;
            case PdmHeightMM:
                return _size.height() * 254 / 960;
            case PdmNumColors:
                return INT_MAX;
            case PdmDepth:
                return 32;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 96;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }

  private:
    QSize _size;
};

}  // namespace

QList<PaintedText> paintedTexts(QWidget* widget) {
    // A list lays its rows out a moment after they change: as on the screen, before painting.
    if (auto* view = qobject_cast<QAbstractItemView*>(widget->parentWidget()))
        view->doItemsLayout();
    RecordingDevice device(widget->size());
    // render paints the widget and its children through the recording engine; nothing reaches a
    // screen.
    widget->render(&device);
    return device.recorder.texts;
}

QString paintedText(QWidget* widget) {
    QString joined;
    // The texts are joined in paint order with no separator.
    for (const PaintedText& text : paintedTexts(widget))
        joined += text.text;
    return joined;
}

#include "support/ui_support.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextDocument>

#include "screens/report/components/report_table.h"
#include "screens/sale/sale_card_delegate.h"
#include "utils/local_date_time.h"
#include "widgets/card_delegate.h"
#include "widgets/paged_list_screen.h"

#include <QListView>

MyApp* UiTest::showRoot(QWidget* home, int width, int height) {
    root = home ? std::make_unique<MyApp>(home, nullptr) : std::make_unique<MyApp>();
    root->resize(width, height);
    root->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(root.get()));
    return root.get();
}

qint64 UiTest::countRows(const QString& table) {
    return await(BaseDatabaseHelper::instance().run([table](SqliteConnection& db) {
        return sqlToInt(db.queryValue(QStringLiteral("SELECT COUNT(*) FROM ") + table));
    }));
}

void insertNamedRows(const QString& table, int count, const QString& prefix) {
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
    QListView* view = list->listView();
    view->scrollTo(list->rowsModel()->index(row));
    QCoreApplication::processEvents();
    const QRect rowRect = view->visualRect(list->rowsModel()->index(row));
    QAbstractItemDelegate* painter = view->itemDelegate();
    const QRect at = qobject_cast<SaleCardDelegate*>(painter)
                         ? static_cast<SaleCardDelegate*>(painter)->buttonRect(
                               rowRect, static_cast<SaleCardDelegate::ButtonId>(button))
                         : static_cast<CardDelegate*>(painter)->buttonRect(rowRect, button);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at.center());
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
        if (auto* self = qobject_cast<QLabel*>(window))
            labels << self;
        for (const QLabel* label : labels) {
            if (!label->text().contains(needle))
                continue;
            const Qt::TextFormat format = label->textFormat();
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
    TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    QList<PaintedText> texts;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        texts.append({item.text(), painter()->transform().map(at)});
    }
    Type type() const override { return QPaintEngine::User; }
};

class RecordingDevice : public QPaintDevice {
  public:
    explicit RecordingDevice(QSize size) : _size(size) {}
    TextRecorder recorder;
    QPaintEngine* paintEngine() const override { return const_cast<TextRecorder*>(&recorder); }

  protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
                return _size.width();
            case PdmHeight:
                return _size.height();
            case PdmWidthMM:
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
    widget->render(&device);
    return device.recorder.texts;
}

QString paintedText(QWidget* widget) {
    QString joined;
    for (const PaintedText& text : paintedTexts(widget))
        joined += text.text;
    return joined;
}

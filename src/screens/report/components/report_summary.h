#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

// A report's summary: rows of equal boxes, each a small grey label over a coloured value (cut
// with an ellipsis when too long), and a grey note at the right end of the last row. Painted,
// and given its figures whole after every load.
class ReportSummary : public QWidget {
    Q_OBJECT
  public:
    struct Item {
        QString label{};
        QString value{};
        QColor color{};
        QString icon{};  // Material Icons name before the label, or none
    };

    // perRow: boxes in one row (the profit report shows two rows of three).
    explicit ReportSummary(int perRow = 0, QWidget* parent = nullptr);

    void setItems(QList<Item> items, const QString& note = {});
    // While the figures are being counted they are painted dimmed.
    void setCounting(bool counting);
    bool isCounting() const { return _counting; }
    const QList<Item>& items() const { return _items; }
    const QString& note() const { return _note; }
    // The value shown under a label, for tests.
    QString valueOf(const QString& label) const;
    QColor colorOf(const QString& label) const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return false; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int rows() const;

    int _perRow;
    QList<Item> _items;
    QString _note;
    bool _counting = false;
};

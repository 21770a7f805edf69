#pragma once

#include "services/reports/profit_report.h"

#include <QStyledItemDelegate>

#include <functional>

// The profit report's card of one sale: the code, the type badge and the date on the first
// line; takings, cost, profit and margin under it, worked out from the sale's lines as it is
// painted.
class ProfitCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    static constexpr int kCardHeight = 88;

    struct CardTexts {
        QString code{};
        QString type{};
        QString date{};
        QStringList values{};  // takings, cost, profit, margin
        QList<QColor> colors{};
        QColor border{};
    };

    explicit ProfitCardDelegate(std::function<const ProfitReportData&()> data,
                                QObject* parent = nullptr);

    CardTexts textsOf(int row) const;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

  private:
    std::function<const ProfitReportData&()> _data;
};

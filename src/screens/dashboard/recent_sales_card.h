#pragma once

#include "models/sale.h"

#include <QList>
#include <QWidget>

class QLabel;
class QVBoxLayout;

// The card of the newest sales: its title and the count of all sales, then one row per sale
// (code, amount and date), or "အရောင်းမရှိသေးပါ" when there is none.
class RecentSalesCard : public QWidget {
    Q_OBJECT
  public:
    static QString emptyText() { return QStringLiteral("အရောင်းမရှိသေးပါ"); }

    explicit RecentSalesCard(QWidget* parent = nullptr);

    void setSales(const QList<Sale>& recentSales, qint64 totalSales);

  private:
    QWidget* _buildActivityItem(const Sale& sale);

    QLabel* _count;  // "recentSalesCount"
    QLabel* _empty;  // "recentSalesEmpty"
    QVBoxLayout* _list;
    QList<QWidget*> _rows;  // "activityItem", newest first
};

#pragma once

#include "models/sale.h"
#include "models/sale_item.h"
#include "utils/day_range.h"

#include <QFuture>
#include <QList>

// Selected sales with the lines of each, sale by sale in the sales' order and each sale's lines
// in id order.
struct SalesWithLines {
    QList<Sale> sales;
    QList<SaleItem> items;
};

// The reads the sale and profit reports share. Each is a fixed number of statements, however
// many sales are selected.
namespace ReportReads {

// The sales of the days, newest first, as the data store bounds them (the whole from-day from
// 00:00:00.000, the whole to-day up to 23:59:59.999); every sale when no day is set.
QFuture<QList<Sale>> salesOfDays(const DayRange& days);

// The sales that keep, once selected, with the lines of those sales read in one statement.
// keep runs on the sales as they arrive (a search, say); it may be empty.
QFuture<SalesWithLines> withLines(QFuture<QList<Sale>> selected,
                                  std::function<QList<Sale>(QList<Sale>)> keep = {});

}  // namespace ReportReads

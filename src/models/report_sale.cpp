/*
 * Keys a choice by its kind with the days or the id, then '|' and the code query; a customer
 * choice of id 7 with query "SL" gives "customer 7|SL".
 */
#include "models/report_sale.h"

QString ReportSaleChoice::key() const {
    const auto day = [](const std::optional<QDate>& date) {
        return date ? date->toString(Qt::ISODate) : QString();
    };
    const QString head = by == By::Days
                             ? QStringLiteral("days ") + day(from) + QLatin1Char(' ') + day(to)
                         : by == By::Customer ? QStringLiteral("customer ") + QString::number(id)
                                              : QStringLiteral("product ") + QString::number(id);
    return head + QLatin1Char('|') + codeQuery;
}

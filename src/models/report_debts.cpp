/*
 * Joins customer id (-1 when none), kind number and ISO from and to days (empty when unset) with
 * spaces.
 */
#include "models/report_debts.h"

QString ReportDebtChoice::key() const {
    const auto day = [](const std::optional<QDate>& date) {
        return date ? date->toString(Qt::ISODate) : QString();
    };
    return QString::number(customerId.value_or(-1)) + QLatin1Char(' ') +
           QString::number(static_cast<int>(kind)) + QLatin1Char(' ') + day(from) +
           QLatin1Char(' ') + day(to);
}

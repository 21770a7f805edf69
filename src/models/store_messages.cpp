/*
 * Builds the store's refusal texts that carry a value: a balance, a stock count, or a table and
 * column name placed in quotes within the fixed sentences.
 */
#include "models/store_messages.h"

#include "utils/money_text.h"

namespace StoreMessages {

QString paymentAboveBalance(double balance) {
    // The balance goes through wholeNumberText, not QString::number, so the amount is shown as a
    // whole number.
    return QStringLiteral("အကြွေးလက်ကျန် (") + wholeNumberText(balance) +
           QStringLiteral(") ထက် ပိုမ၍ ဆပ်နိုင်ပါ");
}

QString stockTooLow(qint64 stock) {
    return QStringLiteral("ပစ္စည်းအရေအတွက် မလုံလောက်ပါ (လက်ကျန်: ") + QString::number(stock) +
           QStringLiteral(")");
}

QString tableMissing(const QString& table) {
    return QStringLiteral("ဆိုင်၏ဒေတာဖိုင်တွင် ဇယား \"") + table + QStringLiteral("\" မရှိသဖြင့် ဖွင့်၍မရပါ။");
}

QString columnMissing(const QString& table, const QString& column) {
    return QStringLiteral("ဆိုင်၏ဒေတာဖိုင်တွင် ဇယား \"") + table + QStringLiteral("\" ၏ ကော်လံ \"") + column +
           QStringLiteral("\" မရှိသဖြင့် ဖွင့်၍မရပါ။");
}

}  // namespace StoreMessages

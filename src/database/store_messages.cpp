/*
 * Builds the store's refusal texts by placing a number between two fixed texts; a balance goes
 * through wholeNumberText, a stock through QString::number.
 */
#include "database/store_messages.h"

#include "utils/money_text.h"

namespace StoreMessages {

QString paymentAboveBalance(double balance) {
    return QStringLiteral("အကြွေးလက်ကျန် (") + wholeNumberText(balance) +
           QStringLiteral(") ထက် ပိုမ၍ ဆပ်နိုင်ပါ");
}

QString stockTooLow(qint64 stock) {
    return QStringLiteral("ပစ္စည်းအရေအတွက် မလုံလောက်ပါ (လက်ကျန်: ") + QString::number(stock) +
           QStringLiteral(")");
}

}  // namespace StoreMessages

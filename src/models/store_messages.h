#pragma once

#include <QString>
#include <QtGlobal>

// The data store's own texts: the refusals it throws (as AppException messages), the failures of
// its file (StoreFailure messages) and the notes it writes on ledger lines. They sit with the
// records, below the data store, so that screens that test the same condition before asking the
// store show the same words from here.
namespace StoreMessages {

// Refusal of deleting a category or a unit that products still use.
inline const QString kCategoryInUse = QStringLiteral("ဤအမျိုးအစားတွင် ပစ္စည်းများရှိနေသောကြောင့် ဖျက်၍မရပါ");
inline const QString kUnitInUse = QStringLiteral("ဤယူနစ်တွင် ပစ္စည်းများရှိနေသောကြောင့် ဖျက်၍မရပါ");

// Refusal of deleting a customer who has sales.
inline const QString kCustomerHasSales =
    QStringLiteral("ဤဖောက်သည်တွင် အရောင်းမှတ်တမ်းများရှိနေသောကြောင့် မဖျက်နိုင်ပါ");

// Note of the ledger line that records the unpaid part of a sale; the sale code follows.
inline const QString kSaleDebtNotePrefix = QStringLiteral("အရောင်းမှ အကြွေး: ");

// Note of a payment stored without one.
inline const QString kPaymentNote = QStringLiteral("အကြွေးဆပ်ခြင်း");

// Refusal of a payment above the customer's balance, the balance written as a whole number.
QString paymentAboveBalance(double balance);

// Refusal of a stock decrease larger than the stock.
QString stockTooLow(qint64 stock);

// Undoing a stock adjustment: the row is gone, its product is gone, or taking an increase off
// would leave the stock below 0.
inline const QString kAdjustmentNotFound = QStringLiteral("မှတ်တမ်းမတွေ့ပါ");
inline const QString kProductNotFound = QStringLiteral("ပစ္စည်းမတွေ့ပါ");
inline const QString kStockWouldBeNegative = QStringLiteral("ပစ္စည်းအရေအတွက် အနုတ်မဖြစ်နိုင်ပါ");

// A write whose result the store cannot keep: a stock past 64 bits (or a stored stock that is no
// whole number), an amount or a balance that would not be a finite number.
inline const QString kStockDoesNotFit = QStringLiteral("ပစ္စည်းအရေအတွက် ကြီးလွန်းသဖြင့် သိမ်းဆည်း၍မရပါ");
inline const QString kAmountDoesNotFit = QStringLiteral("ငွေပမာဏ ကြီးလွန်းသဖြင့် သိမ်းဆည်း၍မရပါ");

// A new row where the table's ids have reached the largest number the store holds: no id is left
// for it (SQLite says "database or disk is full").
inline const QString kNoIdLeft = QStringLiteral("မှတ်တမ်းအသစ်များအတွက် ID နံပါတ် မကျန်တော့ပါ");

// Why the shop's database file cannot be used (StoreFailure messages), the reason a screen gives
// for not showing the shop. First: another program (or a second copy) holds the file's lock
// longer than the store waits.
inline const QString kFileBusy =
    QStringLiteral("ဆိုင်၏ဒေတာဖိုင်ကို အခြားပရိုဂရမ်တစ်ခုက အသုံးပြုနေပါသည်။ ခဏစောင့်ပြီး ထပ်မံကြိုးစားပါ။");
// No room left on the disk for what is being saved.
inline const QString kDiskFull =
    QStringLiteral("ဒစ်ခ်တွင် နေရာမလုံလောက်သဖြင့် ဆိုင်၏ဒေတာကို သိမ်းဆည်း၍မရပါ။ နေရာလွတ်ပြုလုပ်ပြီး ထပ်မံကြိုးစားပါ။");
// The file, or its folder, cannot be opened or made.
inline const QString kFileCannotOpen =
    QStringLiteral("ဆိုင်၏ဒေတာဖိုင်ကို ဖွင့်၍မရပါ။ ဖိုင်နှင့် ၎င်း၏ဖိုဒါ ရှိမရှိ၊ အသုံးပြုခွင့်ရှိမရှိ စစ်ဆေးပါ။");
// The file may be read but nothing can be written to it.
inline const QString kFileReadOnly =
    QStringLiteral("ဆိုင်၏ဒေတာဖိုင်ကို ဖတ်ရန်သာ ခွင့်ပြုထားသဖြင့် ပြင်ဆင်ချက်များကို သိမ်းဆည်း၍မရပါ။");
// The file holds no database, or a damaged one.
inline const QString kFileNotADatabase = QStringLiteral("ဆိုင်၏ဒေတာဖိုင် ပျက်စီးနေသည် သို့မဟုတ် ဒေတာဖိုင်မဟုတ်ပါ။");
// Refusals of opening a file: made by a newer version of the program, another program's file.
inline const QString kFileFromNewerVersion = QStringLiteral(
    "ဤဒေတာဖိုင်ကို Zento POS ဗားရှင်းအသစ်ဖြင့် ပြုလုပ်ထားသဖြင့် ဤဗားရှင်းဖြင့် မဖွင့်နိုင်ပါ။ "
    "Zento POS ဗားရှင်းအသစ်ကို အသုံးပြုပါ။");
inline const QString kForeignFile =
    QStringLiteral("ဤဖိုင်သည် Zento POS ၏ ဒေတာဖိုင်မဟုတ်ပါ။ အခြားပရိုဂရမ်တစ်ခု၏ ဇယားများ ပါဝင်နေသဖြင့် မဖွင့်ပါ။");
// Refusal of a file that lacks a table, or a column of a table, that this version reads.
QString tableMissing(const QString& table);
QString columnMissing(const QString& table, const QString& column);

// A sale that does not exist (deleting it).
inline const QString kSaleNotFound = QStringLiteral("Sale not found");

}  // namespace StoreMessages

// Hostile rows into every record's fromMap: values of any kind (none, integers at the limits,
// reals including NaN and infinities, texts of any bytes) under the record's own column names,
// some of them missing or repeated. A row fromMap refuses must be refused with RecordFormatError
// and nothing else; a row it accepts must come back from toMap as the same record.
#include "models/category.h"
#include "models/customer.h"
#include "models/customer_debt.h"
#include "models/expense.h"
#include "models/product.h"
#include "models/record_fields.h"
#include "models/sale.h"
#include "models/sale_item.h"
#include "models/stock_adjustment.h"
#include "models/unit.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

SqlValue hostileValue(FuzzedDataProvider& data) {
    switch (data.ConsumeIntegralInRange(0, 5)) {
        case 0:
            return SqlValue{};
        case 1:
            return SqlValue{data.ConsumeIntegral<qint64>()};
        case 2:
            return SqlValue{data.ConsumeFloatingPoint<double>()};
        case 3:
            return SqlValue{data.PickValueInArray(
                {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                 -std::numeric_limits<double>::infinity(), 0.0, -0.0, 1e308})};
        case 4: {
            // A date-like text, so the date reader's paths past the first digit are reached.
            const std::string tail = data.ConsumeRandomLengthString(32);
            return SqlValue{QStringLiteral("2024-") + QString::fromUtf8(tail.data(), tail.size())};
        }
        default: {
            const std::string text = data.ConsumeRandomLengthString(64);
            return SqlValue{QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))};
        }
    }
}

bool holdsNaN(const Row& row) {
    for (int i = 0; i < row.size(); ++i) {
        if (const double* real = std::get_if<double>(&row.at(i)); real && std::isnan(*real))
            return true;
    }
    return false;
}

template <typename Record>
void fuzzRecord(FuzzedDataProvider& data) {
    const Row columns = Record{}.toMap();
    Row row;
    while (data.remaining_bytes() > 0 && row.size() < 2 * columns.size()) {
        const bool ownColumn = data.ConsumeBool();
        const QString key = ownColumn ? columns.key(data.ConsumeIntegralInRange<int>(
                                            0, static_cast<int>(columns.size()) - 1))
                                      : QString::fromStdString(data.ConsumeRandomLengthString(8));
        row.insert(key, hostileValue(data));
    }
    Record record;
    try {
        record = Record::fromMap(row);
    } catch (const RecordFormatError&) {
        return;  // refused, as it should be; any other exception escapes and is a finding
    }
    const Row written = record.toMap();
    if (holdsNaN(written))
        return;  // NaN equals nothing, itself included
    if (!(Record::fromMap(written) == record))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzedDataProvider data(bytes, size);
    switch (data.ConsumeIntegralInRange(0, 8)) {
        case 0:
            fuzzRecord<Category>(data);
            break;
        case 1:
            fuzzRecord<Unit>(data);
            break;
        case 2:
            fuzzRecord<Product>(data);
            break;
        case 3:
            fuzzRecord<Customer>(data);
            break;
        case 4:
            fuzzRecord<CustomerDebt>(data);
            break;
        case 5:
            fuzzRecord<Expense>(data);
            break;
        case 6:
            fuzzRecord<Sale>(data);
            break;
        case 7:
            fuzzRecord<SaleItem>(data);
            break;
        default:
            fuzzRecord<StockAdjustment>(data);
            break;
    }
    return 0;
}

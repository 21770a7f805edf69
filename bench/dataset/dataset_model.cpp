/*
 * Generates a whole shop in memory (categories, units, products, customers, expenses, sales with
 * their lines, ledger lines and stock adjustments) from a size, a seed and a last day, and formats
 * local microsecond times as text. Builder fills one Shop in a fixed order: the catalogue and the
 * customers first, because their sorted creation times decide what each later event may use; then
 * playTrade replays every event in time order, keeping customer balances, per-customer unpaid
 * sales and per-product running stock changes; then settleStock derives opening stock from those
 * changes. Every value comes from one DatasetRandom drawn in sequence, so moving or adding a draw
 * changes every row after it for the same seed.
 */
#include "dataset_model.h"

#include "dataset_random.h"
#include "dataset_words.h"

#include "models/store_messages.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace DatasetModel {

namespace {

// All times are microseconds counted in local wall-clock terms, so kDay is 86,400,000,000.
constexpr qint64 kSecond = 1000000;
constexpr qint64 kMinute = 60 * kSecond;
constexpr qint64 kHour = 60 * kMinute;
constexpr qint64 kDay = 24 * kHour;

// The shop is open from 07:00 to 21:00; everything happens then.
constexpr qint64 kOpening = 7 * kHour;
// A moment is drawn below kOpenFor after kOpening, so it falls in [07:00, 21:00).
constexpr qint64 kOpenFor = 14 * kHour;

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian calendar).
qint64 daysFromCivil(qint64 y, int m, int d) {
    // Counts the year from March, so a leap day falls at the end of a counted year. Example for
    // 1970-01-01: y becomes 1969, era 4, yoe 369, doy 306, doe 135080, and 4 * 146097 + 135080 -
    // 719468 gives 0.
    y -= m <= 2;
    // Floors the division for negative years, so earlier dates land in the right 400-year era.
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const qint64 yoe = y - era * 400;
    const qint64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil: adding 719468 moves day zero to 0000-03-01, and the era arithmetic
// floors for negative inputs the same way.
void civilFromDays(qint64 z, qint64& y, int& m, int& d) {
    z += 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2);
}

// Writes exactly width digits right to left, zero-padded (7 with width 2 gives "07"), drops higher
// digits and writes no terminator; it returns the position just past them.
char* putDigits(char* out, qint64 value, int width) {
    for (int i = width - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return out + width;
}

// Both round to a multiple of step: 1234 with step 50 gives 1200 down and 1250 up.
double roundDownTo(double value, double step) {
    return std::floor(value / step) * step;
}
double roundUpTo(double value, double step) {
    return std::ceil(value / step) * step;
}

// Puts one space between parts and none before the first.
std::string join(std::initializer_list<const char*> parts) {
    std::string text;
    for (const char* part : parts) {
        if (!text.empty())
            text += ' ';
        text += part;
    }
    return text;
}

// Members of a set of indices with constant-time insert, remove and draw.
class IndexSet {
  public:
    // _slot maps each index below universe to its position in _members, or -1 when absent; indices
    // must be below the universe size given here.
    explicit IndexSet(std::size_t universe) : _slot(universe, -1) {}
    bool empty() const { return _members.empty(); }
    // Inserting a member already present does nothing.
    void insert(int index) {
        if (_slot[index] >= 0)
            return;
        _slot[index] = static_cast<int>(_members.size());
        _members.push_back(index);
    }
    // Moves the last member into the freed position, so removal costs constant time but does not
    // keep order; removing an absent index does nothing, and removing the last member works too
    // because it is written over itself before pop_back.
    void remove(int index) {
        const int slot = _slot[index];
        if (slot < 0)
            return;
        const int last = _members.back();
        _members[slot] = last;
        _slot[last] = slot;
        _members.pop_back();
        _slot[index] = -1;
    }
    // Uniform over the current members; the set must not be empty.
    int draw(DatasetRandom& random) const {
        return _members[random.below(static_cast<qint64>(_members.size()))];
    }

  private:
    std::vector<int> _slot;
    std::vector<int> _members;
};

// Holds all generation state for one run; build moves the shop out, so each Builder builds once.
class Builder {
  public:
    // firstDay is three years before lastDay plus one day, so the period spans 1095 or 1096 days
    // depending on whether a leap day falls inside it.
    Builder(const DatasetSize& size, quint64 seed, QDate lastDay)
        : _size(size), _random(seed), _unpaid(size.customers), _indebted(size.customers) {
        const QDate firstDay = lastDay.addYears(-3).addDays(1);
        _firstDay = daysFromCivil(firstDay.year(), firstDay.month(), firstDay.day());
        _days = static_cast<int>(firstDay.daysTo(lastDay)) + 1;
        // One UTC offset per day, taken at noon, lets saleCode turn local times into UTC
        // milliseconds without a time-zone lookup per sale.
        _utcOffsetMs.resize(_days);
        for (int day = 0; day < _days; ++day) {
            const QDateTime noon(firstDay.addDays(day), QTime(12, 0));
            _utcOffsetMs[day] = static_cast<qint64>(noon.offsetFromUtc()) * 1000;
        }
    }

    // The order matters: playTrade needs the sorted product and customer creation times, and
    // settleStock needs the stock changes that playTrade records.
    Shop build() {
        buildCategoriesAndUnits();
        buildProducts();
        buildCustomers();
        buildExpenses();
        playTrade();
        settleStock();
        return std::move(_shop);
    }

  private:
    // Local midnight of a day of the period; no UTC offset is applied here.
    qint64 dayStart(int day) const { return (_firstDay + day) * kDay; }

    // A moment within opening hours of a day in [fromDay, toDay].
    qint64 moment(int fromDay, int toDay) {
        // Clamping keeps requests past the period inside it: moment(0, 29) over a 20-day period
        // picks one of days 0 to 19.
        fromDay = std::clamp(fromDay, 0, _days - 1);
        toDay = std::clamp(toDay, fromDay, _days - 1);
        const int day = static_cast<int>(_random.between(fromDay, toDay));
        return dayStart(day) + kOpening + _random.below(kOpenFor);
    }

    // Sorted so that rows written in order carry rising times.
    std::vector<qint64> sortedMoments(int count, int fromDay, int toDay) {
        std::vector<qint64> times(count);
        for (qint64& time : times)
            time = moment(fromDay, toDay);
        std::sort(times.begin(), times.end());
        return times;
    }

    // A first batch of rows made before the shop opens on its first day, then the rest: most
    // of them in the first month, the others over the whole period.
    std::vector<qint64> creationTimes(int count, int firstBatch, double firstMonthShare) {
        // The first batch sits at 06:00 on the first day, ten seconds apart (50 products end at
        // 06:08:10), before any opening-hours moment, so the earliest sale or payment already
        // finds rows to use. The rest are sorted, keeping the whole list ascending for existingAt.
        std::vector<qint64> times;
        times.reserve(count);
        firstBatch = std::min(firstBatch, count);
        for (int i = 0; i < firstBatch; ++i)
            times.push_back(dayStart(0) + 6 * kHour + i * 10 * kSecond);
        std::vector<qint64> rest;
        for (int i = firstBatch; i < count; ++i)
            rest.push_back(_random.chance(firstMonthShare) ? moment(0, 29) : moment(0, _days - 1));
        std::sort(rest.begin(), rest.end());
        times.insert(times.end(), rest.begin(), rest.end());
        return times;
    }

    // Every third category gets a numbered generic name; the others take the word list in order,
    // then list entries followed by a goods word once the list runs out. Categories are stamped
    // from 05:00 and units from 05:30, one second apart.
    void buildCategoriesAndUnits() {
        for (int i = 0; i < _size.categories; ++i) {
            std::string name;
            const auto kinds = static_cast<int>(std::size(DatasetWords::kCategories));
            if (i % 3 == 2)
                name = std::string(DatasetWords::kCategoryWord) + ' ' + std::to_string(i + 1);
            else if (i < kinds)
                name = DatasetWords::kCategories[i];
            else
                name = std::string(DatasetWords::kCategories[i % kinds]) + ' ' +
                       _random.pick(DatasetWords::kGoodsWords);
            _shop.categories.push_back({name, dayStart(0) + 5 * kHour + i * kSecond});
        }
        for (int i = 0; i < _size.units; ++i) {
            const auto kinds = static_cast<int>(std::size(DatasetWords::kUnits));
            // Past the word list come the piece word, the unit word, then the unit word with a
            // number.
            std::string name = i < kinds        ? std::string(DatasetWords::kUnits[i])
                               : i == kinds     ? std::string(DatasetWords::kPieceWord)
                               : i == kinds + 1 ? std::string(DatasetWords::kUnitWord)
                                                : std::string(DatasetWords::kUnitWord) + ' ' +
                                                      std::to_string(i + 1);
            _shop.units.push_back({name, dayStart(0) + 5 * kHour + 30 * kMinute + i * kSecond});
        }
    }

    std::string productName() {
        const char* goods = _random.pick(DatasetWords::kGoods);
        const char* size = _random.pick(DatasetWords::kSizes);
        // below(10) splits the name forms 4:3:2:1.
        switch (_random.below(10)) {
            case 0:
            case 1:
            case 2:
            case 3:
                return join({_random.pick(DatasetWords::kBrands), goods, size});
            case 4:
            case 5:
            case 6:
                return join({goods, size});
            case 7:
            case 8:
                return join({goods, size, _random.pick(DatasetWords::kGoodsWords)});
            default:
                return join({_random.pick(DatasetWords::kGoodsWords), goods});
        }
    }

    // Twelve random digits plus a check digit from weights alternating 1 and 3: a weighted sum of
    // 47 gives (10 - 7) % 10 = 3, and a sum of 50 gives 0.
    std::string barcode() {
        std::string digits;
        int sum = 0;
        for (int i = 0; i < 12; ++i) {
            const int digit = static_cast<int>(_random.below(10));
            digits += static_cast<char>('0' + digit);
            sum += digit * (i % 2 == 0 ? 1 : 3);
        }
        digits += static_cast<char>('0' + (10 - sum % 10) % 10);
        return digits;
    }

    void buildProducts() {
        const std::vector<qint64> created = creationTimes(_size.products, 50, 0.7);
        _productCreated = created;
        // The running stock change and its lowest value per product start at zero; sales and
        // adjustments move them.
        _productCum.assign(_size.products, 0);
        _productMinCum.assign(_size.products, 0);
        for (int i = 0; i < _size.products; ++i) {
            ProductRow product;
            product.categoryId = 1 + _random.below(_size.categories);
            product.unitId = 1 + _random.below(_size.units);
            product.name = productName();
            product.barcode = barcode();
            product.alertQty = _random.chance(0.3) ? 0 : _random.between(3, 20);
            // Purchase prices are multiples of 50 from 200 up to 100,000.
            product.purchasePrice = 50.0 * static_cast<double>(4 + _random.skewedBelow(1997));
            // Retail is 1.1 to 1.4 times purchase, rounded up to 50; wholesale adds 30% to 70% of
            // that margin, rounded down to 50, so it lies between purchase and retail. Example:
            // purchase 1000, factor 1.25 gives retail 1250; half the 250 margin is 125, rounded to
            // 100, so wholesale is 1100.
            product.retailPrice =
                roundUpTo(product.purchasePrice * (1.1 + 0.3 * _random.unit()), 50.0);
            product.wholeSalePrice =
                product.purchasePrice + roundDownTo((product.retailPrice - product.purchasePrice) *
                                                        (0.3 + 0.4 * _random.unit()),
                                                    50.0);
            product.created = product.updated = created[i];
            _shop.products.push_back(std::move(product));
        }
    }

    void buildCustomers() {
        // Twenty customers precede opening; half of the rest arrive in the first month.
        const std::vector<qint64> created = creationTimes(_size.customers, 20, 0.5);
        _customerCreated = created;
        _slowPayer.assign(_size.customers, false);
        for (int i = 0; i < _size.customers; ++i) {
            CustomerRow customer;
            const char* given1 = _random.pick(DatasetWords::kGivenNames);
            const char* given2 = _random.pick(DatasetWords::kGivenNames);
            // Name forms split 6:3:1.
            const qint64 kind = _random.below(10);
            if (kind < 6)
                customer.name = join({_random.pick(DatasetWords::kHonorifics), given1, given2});
            else if (kind < 9)
                customer.name = join({DatasetWords::kHonorificU, given1, given2});
            else
                customer.name = join({DatasetWords::kCustomerWord, given1});
            customer.phone = "09" + std::to_string(_random.between(200000000, 999999999));
            customer.address = "No. " + std::to_string(_random.between(1, 400)) + ", " +
                               _random.pick(DatasetWords::kStreets) + ", " +
                               _random.pick(DatasetWords::kTowns);
            customer.created = customer.updated = created[i];
            // The first customer and about three in ten of the others buy on credit; a few of
            // those never pay anything back, so they collect many unpaid sales.
            const bool credit = i == 0 || _random.chance(0.3);
            if (credit) {
                _creditCustomers.push_back(i);
                _creditCreated.push_back(created[i]);
                // Slow payers are never put in _indebted, so no payment is ever drawn for them.
                // Customer 0, created at 06:00 on day 0, guarantees at least one credit customer
                // exists at every sale or opening debt.
                _slowPayer[i] = i == 0 || _random.chance(0.03);
            }
            _shop.customers.push_back(std::move(customer));
        }
    }

    void buildExpenses() {
        const std::vector<qint64> created = sortedMoments(_size.expenses, 0, _days - 1);
        for (qint64 time : created) {
            ExpenseRow expense;
            expense.name = _random.pick(DatasetWords::kExpenseKinds);
            // Expense prices are multiples of 500 from 1000 up; seven in ten have a description.
            expense.price = 500.0 * static_cast<double>(2 + _random.skewedBelow(999));
            if (!_random.chance(0.3)) {
                expense.description = _random.chance(0.2)
                                          ? DatasetWords::kNoteWord
                                          : _random.pick(DatasetWords::kExpenseNotes);
            }
            expense.created = time;
            _shop.expenses.push_back(std::move(expense));
        }
    }

    // How many of the rows created at these (sorted) times exist at a moment.
    static qint64 existingAt(const std::vector<qint64>& created, qint64 time) {
        // Counts rows created at or before time; since rows are numbered in creation order,
        // indices below the result exist then. Example: created {10, 20, 30} and time 20 give 2.
        return std::upper_bound(created.begin(), created.end(), time) - created.begin();
    }

    // Keeps the lowest running total, which settleStock needs to keep stock non-negative
    // throughout the history.
    void moveStock(int product, qint64 change, qint64 time) {
        _productCum[product] += change;
        _productMinCum[product] = std::min(_productMinCum[product], _productCum[product]);
        _shop.products[product].updated = time;
    }

    std::string saleCode(qint64 created) {
        // Subtracting the day's offset turns the local time into UTC milliseconds.
        const qint64 day = created / kDay - _firstDay;
        qint64 ms = created / 1000 - _utcOffsetMs[day];
        // Sales are played in time order, so codes rise; two sales in the same millisecond get
        // codes one apart.
        ms = std::max(ms, _lastSaleMs + 1);  // two sales never share a code
        _lastSaleMs = ms;
        return "SL-" + std::to_string(ms);
    }

    void playSale(int index, qint64 created, int lines, bool credit) {
        SaleRow sale;
        sale.created = sale.updated = created;
        // The sale date is 30 to 600 seconds before the row's creation; products are counted as of
        // the sale date.
        sale.saleDate = created - _random.between(30, 600) * kSecond;
        sale.code = saleCode(created);
        int customer;
        if (credit) {
            // Credit sales draw from credit customers already created, others from all customers
            // created by then.
            customer = _creditCustomers[_random.skewedBelow(existingAt(_creditCreated, created))];
        } else {
            customer = static_cast<int>(_random.skewedBelow(existingAt(_customerCreated, created)));
        }
        sale.customerId = customer + 1;
        sale.wholesale = _random.chance(0.2);
        sale.hasNote = _random.chance(0.03);

        const qint64 available = existingAt(_productCreated, sale.saleDate);
        const qint64 saleId = index + 1;
        qint64 itemTime = sale.saleDate;
        _chosen.clear();
        for (int line = 0; line < lines; ++line) {
            qint64 product = _random.skewedBelow(available);
            // Steps to the next product, wrapping, until one not yet in this sale is found; this
            // ends only while fewer than available products have been chosen.
            while (std::find(_chosen.begin(), _chosen.end(), product) != _chosen.end())
                product = (product + 1) % available;
            _chosen.push_back(product);
            const ProductRow& row = _shop.products[product];
            SaleItemRow item;
            item.saleId = saleId;
            item.productId = product + 1;
            // Wholesale lines take 3 to 24; others take 1 six times in ten, else 2 to 6.
            item.quantity = sale.wholesale        ? _random.between(3, 24)
                            : _random.chance(0.6) ? 1
                                                  : _random.between(2, 6);
            item.price = sale.wholesale ? row.wholeSalePrice : row.retailPrice;
            item.purchasePrice = row.purchasePrice;
            item.total = item.price * static_cast<double>(item.quantity);
            // Lines follow the sale date 5 to 40 seconds apart but stay at least a second before
            // the sale row. Example: sale date 10:00:00, created 10:00:50, steps of 30 give
            // 10:00:30, then min(10:01:00, 10:00:49) = 10:00:49.
            itemTime = std::min(itemTime + _random.between(5, 40) * kSecond, created - kSecond);
            item.created = itemTime;
            sale.totalAmount += item.total;
            moveStock(static_cast<int>(product), -item.quantity, created);
            _shop.saleItems.push_back(item);
        }

        // Discount on 15% of sales: 1% to 5% of the total, rounded down to 50; other cost on 5%:
        // 500 to 3000.
        if (_random.chance(0.15))
            sale.discount = roundDownTo(
                sale.totalAmount * static_cast<double>(_random.between(1, 5)) / 100.0, 50.0);
        if (_random.chance(0.05))
            sale.otherCost = 500.0 * static_cast<double>(_random.between(1, 6));
        const double net = sale.totalAmount - sale.discount + sale.otherCost;

        // A credit sale pays 0% to 70% of net up front, rounded down to 100; the rest becomes a
        // ledger line tied to the sale, raises the customer's balance and joins that customer's
        // unpaid list, which stays oldest first because sales are played in time order.
        if (credit) {
            sale.paidAmount = roundDownTo(net * 0.7 * _random.unit(), 100.0);
            sale.balance = net - sale.paidAmount;
            DebtRow debt;
            debt.customerId = sale.customerId;
            debt.amount = sale.balance;
            debt.note = StoreMessages::kSaleDebtNotePrefix.toStdString() + sale.code;
            debt.hasNote = true;
            debt.saleId = saleId;
            debt.created = created;
            _shop.debts.push_back(std::move(debt));
            addDebt(customer, sale.balance, created);
            _unpaid[customer].push_back(index);
            ++_shop.creditSales;
        } else {
            // Half of cash buyers hand over net rounded up to 500 and get change: net 12,300 gives
            // paid 12,500 and returnAmount 200.
            sale.paidAmount = _random.chance(0.5) ? roundUpTo(net, 500.0) : net;
            sale.returnAmount = sale.paidAmount - net;
        }
        _shop.sales.push_back(std::move(sale));
    }

    // Only customers who pay back enter _indebted; the set ignores one already there.
    void addDebt(int customer, double amount, qint64 time) {
        CustomerRow& row = _shop.customers[customer];
        row.balance += amount;
        row.updated = time;
        if (!_slowPayer[customer])
            _indebted.insert(customer);
    }

    void playOpeningDebt(qint64 time) {
        const int customer =
            _creditCustomers[_random.skewedBelow(existingAt(_creditCreated, time))];
        DebtRow debt;
        debt.customerId = customer + 1;
        // Opening debts run from 5,000 to 200,000 in steps of 500 and have no sale.
        debt.amount = 500.0 * static_cast<double>(_random.between(10, 400));
        if (_random.chance(0.5)) {
            debt.note = _random.chance(0.5) ? DatasetWords::kOpeningDebtWord : "Old notebook";
            debt.hasNote = true;
        }
        debt.created = time;
        _shop.debts.push_back(std::move(debt));
        addDebt(customer, _shop.debts.back().amount, time);
        ++_shop.openingDebts;
    }

    // A payment as the program records one: spread over the customer's unpaid sales, oldest
    // first; what is left settles opening debt, which no row but the payment line records.
    void playPayment(qint64 time) {
        // Requires someone in _indebted; playTrade only calls this when the set is not empty.
        const int customer = _indebted.draw(_random);
        CustomerRow& row = _shop.customers[customer];
        // Pays 20% to 100% of the balance rounded down to 100, or the whole balance when that
        // falls outside [100, balance]: a balance of 1,250 with factor 0.5 pays 600, and a balance
        // of 80 pays 80.
        double amount = roundDownTo(row.balance * (0.2 + 0.8 * _random.unit()), 100.0);
        if (amount < 100.0 || amount > row.balance)
            amount = row.balance;

        double remaining = amount;
        std::vector<int>& unpaid = _unpaid[customer];
        std::size_t settled = 0;
        // Fills the oldest unpaid sales first; a sale's paid amount never passes its net.
        for (std::size_t i = 0; i < unpaid.size() && remaining > 0; ++i) {
            SaleRow& sale = _shop.sales[unpaid[i]];
            if (sale.balance <= 0)
                continue;
            const double pay = std::min(remaining, sale.balance);
            const double net = sale.totalAmount - sale.discount + sale.otherCost;
            sale.paidAmount = std::min(sale.paidAmount + pay, net);
            sale.balance = net - sale.paidAmount;
            sale.updated = time;
            remaining -= pay;
        }
        // Removes only the leading settled sales; since sales are filled oldest first, the settled
        // ones form that prefix.
        while (settled < unpaid.size() && _shop.sales[unpaid[settled]].balance <= 0)
            ++settled;
        unpaid.erase(unpaid.begin(), unpaid.begin() + static_cast<std::ptrdiff_t>(settled));

        // The whole amount lowers the balance, so whatever did not reach a sale settles opening
        // debt.
        row.balance -= amount;
        row.updated = time;
        // A customer leaves the set at zero balance and returns with the next debt.
        if (row.balance <= 0)
            _indebted.remove(customer);

        DebtRow debt;
        debt.customerId = customer + 1;
        debt.payment = true;
        debt.amount = amount;
        debt.note = _random.chance(0.7) ? StoreMessages::kPaymentNote.toStdString()
                                        : std::string(_random.chance(0.5) ? "KBZPay" : "Cash");
        debt.hasNote = true;
        debt.created = time;
        _shop.debts.push_back(std::move(debt));
        ++_shop.payments;
    }

    void playAdjustment(qint64 time) {
        // Picks uniformly among products that exist at this moment.
        const qint64 product = _random.below(existingAt(_productCreated, time));
        AdjustmentRow adjustment;
        adjustment.productId = product + 1;
        // Six in ten raise stock by 10 to 100, the others lower it by 1 to 20; a decrease may push
        // the running total below zero, which settleStock later covers with opening stock.
        adjustment.increase = _random.chance(0.6);
        adjustment.quantity =
            adjustment.increase ? _random.between(10, 100) : _random.between(1, 20);
        if (!_random.chance(0.4)) {
            adjustment.hasNote = true;
            if (adjustment.increase)
                adjustment.note = _random.chance(0.5) ? DatasetWords::kStockInWord : "New delivery";
            else
                adjustment.note = _random.pick(DatasetWords::kAdjustmentNotes);
        }
        adjustment.created = time;
        moveStock(static_cast<int>(product),
                  adjustment.increase ? adjustment.quantity : -adjustment.quantity, time);
        _shop.adjustments.push_back(std::move(adjustment));
    }

    // Every event of the shop's three years in time order: sales, opening debts, payments and
    // stock adjustments, so each sees the balances and stock of its moment.
    void playTrade() {
        // About half the ledger lines are credit sales, a tenth opening debts and the rest
        // payments. Example: 1000 lines and 3000 sales give 500, 100 and 400; with only 200 sales
        // the split becomes 200, 100 and 700.
        const int sales = _size.sales;
        const int credit = std::min(_size.debtLines / 2, sales);
        const int openings = std::min(_size.debtLines / 10, _size.debtLines - credit);
        const int payments = _size.debtLines - credit - openings;

        const std::vector<qint64> saleTimes = sortedMoments(sales, 0, _days - 1);
        const std::vector<qint64> openingTimes = sortedMoments(openings, 0, _days - 1);
        const std::vector<qint64> paymentTimes = sortedMoments(payments, 0, _days - 1);
        const std::vector<qint64> adjustmentTimes =
            sortedMoments(_size.stockAdjustments, 0, _days - 1);

        // At equal times the kind order puts a sale before an opening debt, a payment and an
        // adjustment; the index makes the order total, so sorting gives the same result every run.
        enum Kind { Sale, Opening, Payment, Adjustment };
        struct Event {
            qint64 time;
            int kind;
            int index;
            bool operator<(const Event& other) const {
                if (time != other.time)
                    return time < other.time;
                if (kind != other.kind)
                    return kind < other.kind;
                return index < other.index;
            }
        };
        std::vector<Event> events;
        events.reserve(saleTimes.size() + openingTimes.size() + paymentTimes.size() +
                       adjustmentTimes.size());
        for (int i = 0; i < sales; ++i)
            events.push_back({saleTimes[i], Sale, i});
        for (int i = 0; i < openings; ++i)
            events.push_back({openingTimes[i], Opening, i});
        for (int i = 0; i < payments; ++i)
            events.push_back({paymentTimes[i], Payment, i});
        for (int i = 0; i < _size.stockAdjustments; ++i)
            events.push_back({adjustmentTimes[i], Adjustment, i});
        std::sort(events.begin(), events.end());

        _shop.sales.reserve(sales);
        _shop.saleItems.reserve(_size.saleItems);
        _shop.debts.reserve(_size.debtLines);
        // Clamping keeps the line count possible at one to five per sale.
        int linesLeft = std::clamp(_size.saleItems, sales, 5 * sales);
        int creditLeft = credit;
        int salesLeft = sales;
        int postponedPayments = 0;
        for (const Event& event : events) {
            switch (event.kind) {
                case Sale: {
                    // 1 to 5 lines, kept within what the remaining sales can still take.
                    const int low = std::max(1, linesLeft - 5 * (salesLeft - 1));
                    const int high = std::min(5, linesLeft - (salesLeft - 1));
                    const int lines = static_cast<int>(_random.between(low, high));
                    // Chance creditLeft / salesLeft, so exactly credit of the sales end up on
                    // credit.
                    const bool onCredit = _random.below(salesLeft) < creditLeft;
                    playSale(event.index, event.time, lines, onCredit);
                    linesLeft -= lines;
                    creditLeft -= onCredit ? 1 : 0;
                    --salesLeft;
                    break;
                }
                case Opening:
                    playOpeningDebt(event.time);
                    break;
                case Payment:
                    // Payments wait until someone owes; any still waiting after the last event are
                    // not written, so fewer payments than planned can appear.
                    ++postponedPayments;
                    break;
                default:
                    playAdjustment(event.time);
                    break;
            }
            // A payment when nobody owes anything waits for the first debt after it.
            while (postponedPayments > 0 && !_indebted.empty()) {
                // One second after the event, so a payment follows the debt it waited for.
                playPayment(event.time + kSecond);
                --postponedPayments;
            }
        }
    }

    // Each product starts with enough stock that no sale or decrease of its history ever took
    // it below zero, plus a little; what it holds today follows from its history.
    void settleStock() {
        // Opening stock is the deepest drop of the history plus 0 to 40, so stock never went below
        // zero. Example: changes -5, +20, -30 reach a low of -15; opening 15 + r leaves qty r.
        for (std::size_t i = 0; i < _shop.products.size(); ++i) {
            const qint64 opening = -_productMinCum[i] + _random.between(0, 40);
            _shop.products[i].qty = opening + _productCum[i];
        }
    }

    DatasetSize _size;
    DatasetRandom _random;
    Shop _shop;
    qint64 _firstDay = 0;
    int _days = 0;
    std::vector<qint64> _utcOffsetMs;
    // UTC milliseconds of the last sale code, keeping codes strictly rising.
    qint64 _lastSaleMs = 0;

    std::vector<qint64> _productCreated;
    // Per product, the running sum of stock changes and the lowest value it reached.
    std::vector<qint64> _productCum;
    std::vector<qint64> _productMinCum;
    std::vector<qint64> _customerCreated;
    std::vector<int> _creditCustomers;
    // Creation times of the credit customers, ascending like _creditCustomers.
    std::vector<qint64> _creditCreated;
    std::vector<bool> _slowPayer;
    std::vector<std::vector<int>> _unpaid;  // per customer: sales that may still owe, oldest first
    IndexSet _indebted;                     // customers who owe and do pay back
    // Products already chosen for the sale being played.
    std::vector<qint64> _chosen;
};

}  // namespace

// A fresh Builder per call, so equal arguments replay the same draws.
Shop build(const DatasetSize& size, quint64 seed, QDate lastDay) {
    return Builder(size, seed, lastDay).build();
}

// Writes "YYYY-MM-DDTHH:MM:SS.mmm", plus three more digits when microseconds remain, with no
// terminator, and returns 23 or 26; out needs room for 26. Days are floored, so times before 1970
// still get a non-negative time of day. Example: kDay + 1,500 gives "1970-01-02T00:00:00.001500".
int formatTime(qint64 localMicros, char* out) {
    const qint64 days = localMicros >= 0 ? localMicros / kDay : -((-localMicros + kDay - 1) / kDay);
    const qint64 ofDay = localMicros - days * kDay;
    qint64 year;
    int month, day;
    civilFromDays(days, year, month, day);
    char* p = out;
    p = putDigits(p, year, 4);
    *p++ = '-';
    p = putDigits(p, month, 2);
    *p++ = '-';
    p = putDigits(p, day, 2);
    *p++ = 'T';
    p = putDigits(p, ofDay / kHour, 2);
    *p++ = ':';
    p = putDigits(p, (ofDay / kMinute) % 60, 2);
    *p++ = ':';
    p = putDigits(p, (ofDay / kSecond) % 60, 2);
    *p++ = '.';
    const qint64 micros = ofDay % kSecond;
    p = putDigits(p, micros / 1000, 3);
    if (micros % 1000 != 0)
        p = putDigits(p, micros % 1000, 3);
    return static_cast<int>(p - out);
}

}  // namespace DatasetModel

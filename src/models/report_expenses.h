#pragma once

#include "utils/local_date_time.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <limits>
#include <optional>
#include <vector>

// One expense as the expense report shows it.
struct ReportExpense {
    qint64 id = 0;
    QString name{};
    double price = 0.0;
    QString description{};  // empty when none is stored
    LocalDateTime createdAt{};

    bool operator==(const ReportExpense& other) const = default;
};

// Every expense of one read as the expense report holds them, in the store's order: a small
// entry per expense, and each distinct name and description kept once beside them, so a long
// history costs one entry per expense and a search tests each distinct text once.
class ReportExpenses {
  public:
    struct Entry {
        qint64 id = 0;
        double price = 0.0;
        LocalDateTime createdAt{};
        qint32 name = 0;          // its index in texts()
        qint32 description = -1;  // its index in texts(); -1: none (NULL or empty)
    };

    // Keeps a text; answers its index in texts(). The caller keeps each distinct text once.
    qint32 addText(const QString& text) {
        _texts.append(text);
        return static_cast<qint32>(_texts.size() - 1);
    }
    void add(const Entry& entry) { _entries.push_back(entry); }

    qsizetype size() const { return static_cast<qsizetype>(_entries.size()); }
    const Entry& entry(qsizetype index) const { return _entries[static_cast<std::size_t>(index)]; }
    const QStringList& texts() const { return _texts; }
    // The text of an index in texts(); -1 is the empty text.
    const QString& text(qint32 index) const { return index < 0 ? _empty : _texts[index]; }
    // The expense of an entry, as a row shows it.
    ReportExpense expense(qsizetype index) const {
        const Entry& at = entry(index);
        return {at.id, text(at.name), at.price, text(at.description), at.createdAt};
    }

  private:
    std::vector<Entry> _entries;
    QStringList _texts;
    QString _empty;
};

// What the expense and profit reports total over the expenses of some days (by the day rule:
// strictly after the from-day's midnight, strictly before the midnight ending the to-day),
// counted by the data store: their number, the sum of their prices, the smallest price (from
// positive infinity down) and the largest (from 0 up).
struct ReportExpenseTotals {
    qint64 count = 0;
    double total = 0.0;
    double smallest = std::numeric_limits<double>::infinity();
    double largest = 0.0;

    bool operator==(const ReportExpenseTotals& other) const = default;
};

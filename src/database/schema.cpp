/*
 * Keeps the shop's twelve table definitions in one list built on first use, each as a name and the
 * text that goes between a CREATE TABLE's parentheses, and derives everything else from that list.
 * tableNames copies the names in list order. columnNames splits each body into its column names
 * once and caches them by table. createTableSql wraps a body in CREATE TABLE text. Both lookups by
 * name throw std::invalid_argument for a table not in the list, and no call order is needed.
 */
#include "database/schema.h"

#include <QHash>

#include <stdexcept>

namespace Schema {

namespace {

// One table: its name and its body. The body holds the column and constraint lines exactly as they
// go inside CREATE TABLE's parentheses, begins with a newline and has no closing one.
struct TableDefinition {
    QString name;
    QString body;
};

// A function-local static, so the list is built on the first call and returned by reference for
// the rest of the run. Its order is creation order: every table comes after each table its FOREIGN
// KEY clauses name (products after categories and units, sale_items after sales and products).
// Creating in this order therefore never references a table not yet made.
const QList<TableDefinition>& definitions() {
    static const QList<TableDefinition> tables = {
        {QStringLiteral("categories"), QStringLiteral(R"(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT NOT NULL,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL)")},
        {QStringLiteral("customers"), QStringLiteral(R"(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT NOT NULL,
  phone TEXT NOT NULL,
  address TEXT NOT NULL,
  balance REAL DEFAULT 0,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL)")},
        {QStringLiteral("suppliers"), QStringLiteral(R"(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT NOT NULL,
  phone TEXT NOT NULL,
  address TEXT NOT NULL,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL)")},
        {QStringLiteral("units"), QStringLiteral(R"(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT NOT NULL,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL)")},
        {QStringLiteral("expenses"), QStringLiteral(R"(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT NOT NULL,
  price REAL NOT NULL DEFAULT 0,
  description TEXT,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL)")},
        {QStringLiteral("products"), QStringLiteral(R"(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  category_id INTEGER NOT NULL,
  unit_id INTEGER NOT NULL,
  name TEXT NOT NULL,
  barcode TEXT NOT NULL,
  product_qty INTEGER NOT NULL DEFAULT 0,
  alert_qty INTEGER NOT NULL DEFAULT 0,
  retail_price REAL NOT NULL DEFAULT 0,
  whole_sale_price REAL NOT NULL DEFAULT 0,
  purchase_price REAL NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL,
  FOREIGN KEY (category_id) REFERENCES categories(id) ON DELETE CASCADE,
  FOREIGN KEY (unit_id) REFERENCES units(id) ON DELETE CASCADE)")},
        {QStringLiteral("purchases"), QStringLiteral(R"(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  supplier_id INTEGER NOT NULL,
  purchase_code TEXT NOT NULL,
  purchase_date TEXT NOT NULL,
  total_amount REAL NOT NULL DEFAULT 0,
  discount REAL NOT NULL DEFAULT 0,
  other_cost REAL NOT NULL DEFAULT 0,
  paid_amount REAL NOT NULL DEFAULT 0,
  return_amount REAL NOT NULL DEFAULT 0,
  balance REAL NOT NULL DEFAULT 0,
  note TEXT,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL,
  FOREIGN KEY (supplier_id) REFERENCES suppliers(id) ON DELETE CASCADE)")},
        {QStringLiteral("purchase_items"), QStringLiteral(R"(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  purchase_id INTEGER NOT NULL,
  product_id INTEGER NOT NULL,
  quantity INTEGER NOT NULL DEFAULT 0,
  purchase_price REAL NOT NULL DEFAULT 0,
  retail_price REAL NOT NULL DEFAULT 0,
  whole_sale_price REAL NOT NULL DEFAULT 0,
  total REAL NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL,
  FOREIGN KEY (purchase_id) REFERENCES purchases(id) ON DELETE CASCADE,
  FOREIGN KEY (product_id) REFERENCES products(id) ON DELETE CASCADE)")},
        {QStringLiteral("sales"), QStringLiteral(R"(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  customer_id INTEGER NOT NULL,
  sale_code TEXT NOT NULL,
  sale_date TEXT NOT NULL,
  sale_type TEXT NOT NULL,
  total_amount REAL NOT NULL DEFAULT 0,
  discount REAL NOT NULL DEFAULT 0,
  other_cost REAL NOT NULL DEFAULT 0,
  paid_amount REAL NOT NULL DEFAULT 0,
  return_amount REAL NOT NULL DEFAULT 0,
  balance REAL NOT NULL DEFAULT 0,
  note TEXT,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL,
  FOREIGN KEY (customer_id) REFERENCES customers(id) ON DELETE CASCADE)")},
        {QStringLiteral("sale_items"), QStringLiteral(R"(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  sale_id INTEGER NOT NULL,
  product_id INTEGER NOT NULL,
  quantity INTEGER NOT NULL DEFAULT 0,
  price REAL NOT NULL DEFAULT 0,
  purchase_price REAL NOT NULL DEFAULT 0,
  total REAL NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL,
  FOREIGN KEY (sale_id) REFERENCES sales(id) ON DELETE CASCADE,
  FOREIGN KEY (product_id) REFERENCES products(id) ON DELETE CASCADE)")},
        {QStringLiteral("customer_debts"), QStringLiteral(R"(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  customer_id INTEGER NOT NULL,
  type TEXT NOT NULL CHECK (type IN ('opening', 'payment')),
  amount REAL NOT NULL DEFAULT 0,
  note TEXT,
  sale_id INTEGER,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL,
  FOREIGN KEY (customer_id) REFERENCES customers(id) ON DELETE CASCADE,
  FOREIGN KEY (sale_id) REFERENCES sales(id) ON DELETE SET NULL)")},
        {QStringLiteral("stock_adjustments"), QStringLiteral(R"(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  product_id INTEGER NOT NULL,
  status TEXT NOT NULL CHECK (status IN ('increase', 'decrease')),
  quantity INTEGER NOT NULL DEFAULT 0,
  note TEXT,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL,
  FOREIGN KEY (product_id) REFERENCES products(id) ON DELETE CASCADE)")},
    };
    return tables;
}

}  // namespace

const QStringList& tableNames() {
    // Built once from the definitions, so the names keep their creation order.
    static const QStringList names = [] {
        QStringList list;
        for (const auto& table : definitions())
            list.append(table.name);
        return list;
    }();
    return names;
}

const QStringList& columnNames(const QString& table) {
    // Each line of a body is one column ("name TYPE ...") or a table constraint, which begins with
    // a keyword in capitals.
    static const QHash<QString, QStringList> columns = [] {
        QHash<QString, QStringList> byTable;
        for (const auto& definition : definitions()) {
            QStringList names;
            for (const QString& line : definition.body.split(QLatin1Char('\n'))) {
                // This takes the first space-separated word of the trimmed line. "product_qty
                // INTEGER NOT NULL DEFAULT 0," gives "product_qty". "FOREIGN KEY (unit_id) ..."
                // gives "FOREIGN", which equals its upper case and is dropped. The empty line
                // before the first column gives "" and is dropped too. A column name must
                // therefore hold a lower-case letter to be listed.
                const QString name = line.trimmed().section(QLatin1Char(' '), 0, 0);
                if (!name.isEmpty() && name != name.toUpper())
                    names.append(name);
            }
            byTable.insert(definition.name, names);
        }
        return byTable;
    }();
    // The reference returned points into the static hash, so it stays valid after the call; a name
    // with no entry throws rather than giving an empty list.
    const auto found = columns.constFind(table);
    if (found == columns.constEnd())
        throw std::invalid_argument("Unknown table: " + table.toStdString());
    return *found;
}

QString createTableSql(const QString& table, bool ifNotExists) {
    for (const auto& definition : definitions()) {
        if (definition.name == table) {
            // For example, createTableSql("units", true) gives "CREATE TABLE IF NOT EXISTS units
            // (", then the body's lines, then a closing newline and parenthesis. The table name is
            // the definition's own text, unquoted.
            return QStringLiteral("CREATE TABLE %1%2 (%3\n)")
                .arg(ifNotExists ? QStringLiteral("IF NOT EXISTS ") : QString(), definition.name,
                     definition.body);
        }
    }
    // A name that matches no definition (the match is exact and case-sensitive) throws here, as
    // columnNames does.
    throw std::invalid_argument("Unknown table: " + table.toStdString());
}

}  // namespace Schema

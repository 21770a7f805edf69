#pragma once

#include <QString>
#include <QStringList>

// The shop's schema, version 7: twelve tables, created in this order.
namespace Schema {

constexpr int kVersion = 7;

// Table names in creation order.
const QStringList& tableNames();

// "CREATE TABLE [IF NOT EXISTS] <table> (...)" for one of the twelve tables.
QString createTableSql(const QString& table, bool ifNotExists = false);

// The columns of one of the twelve tables, in order: every column this version reads or writes.
const QStringList& columnNames(const QString& table);

}  // namespace Schema

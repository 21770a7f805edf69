#pragma once

#include "services/receipt_content.h"

#include <QString>

// Escapes the characters that mean something in HTML (& < > " ') so that a text from the
// data store shows as itself and never becomes markup, in element text and attribute values.
QString htmlEscape(const QString& text);

// The self-contained HTML page of one receipt: a centred card with the shop's header, the
// receipt's date, code and sale type, the customer, the lines, the totals, the footer and a
// print button that print media hide. Every text taken from data is escaped.
QString generateHtmlReceipt(const ReceiptContent& content);

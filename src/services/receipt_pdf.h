#pragma once

#include "services/receipt_content.h"

#include <QByteArray>

// Lays one receipt out on A4 portrait pages with 2 cm margins and answers the PDF document's
// bytes. A sale that fits is exactly one page. When the lines do not fit, the lines table goes
// on over further pages with its head row repeated, and the totals and the footer follow the
// last line, so nothing sold is ever left off the receipt.
//
// Texts use Poppins with the bundled Myanmar font as fallback, so Burmese names shape and embed
// correctly (both families must be registered, as the program does at start). Safe to call on
// any thread. Throws std::runtime_error when the document cannot be drawn.
QByteArray renderPdfReceipt(const ReceiptContent& content);

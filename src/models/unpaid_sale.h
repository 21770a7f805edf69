#pragma once

#include "models/row.h"

// A sale of one customer that still has a balance, as the ledger reports it: a row with "id",
// "sale_code" and "balance" (total_amount - discount + other_cost - paid_amount, above 0).
using UnpaidSale = Row;

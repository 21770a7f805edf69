#pragma once

// Money is held as floating point (the stored files hold REAL), so a sum such as
// 0.1 + 0.2 - 0.3 leaves 5.5e-17 instead of 0. Whether an amount still owes anything is decided
// here, once: a debt counts only when it is above this tolerance, far below the smallest amount
// a shop ever writes.
inline constexpr double kDebtTolerance = 1e-6;

// True when debt is a real debt, not 0 nor the residue of floating-point arithmetic.
inline bool isPositiveDebt(double debt) {
    return debt > kDebtTolerance;
}

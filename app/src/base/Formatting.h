// How every window writes numbers: whole numbers in plain digits without grouping, fractions from
// the engine as whole percentages (halves away from zero), one decimal with a point whatever the
// locale, and a noun in the singular for exactly one.
#pragma once

#include <QString>

namespace quillmore::Formatting {

// The nearest whole number, halves away from zero (2.5 → 3, -2.5 → -3). A value that carries a
// binary rounding error just short of a half (0.285 × 100) counts as that half; a value past
// the 64-bit range saturates, and NaN gives 0.
qint64 rounded(double value);
// A fraction from 0 to 1 as a whole percentage: 0.125 → 13, 0.835 → 84.
qint64 percent(double fraction);
// Plain decimal digits, no grouping: 1234 → "1234".
QString integer(qint64 value);
// One digit after a decimal point, as "%.1f" writes it in the C locale: 3.14159 → "3.1".
QString oneDecimal(double value);
// `one` when `count` is exactly 1, else `other`.
QString plural(qint64 count, const QString& one, const QString& other);
// The count and its noun: "1 mistake", "0 mistakes".
QString counted(qint64 count, const QString& one, const QString& other);

}  // namespace quillmore::Formatting

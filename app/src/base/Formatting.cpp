// Number and plural formatting shared by the windows.
#include "base/Formatting.h"

#include <cmath>
#include <limits>

namespace quillmore::Formatting {

qint64 rounded(double value) {
    if (std::isnan(value)) return 0;
    // Nine decimals are far finer than anything shown and far coarser than a double's error.
    const double snapped = std::abs(value) < 1e9 ? std::round(value * 1e9) / 1e9 : value;
    const double whole = std::round(snapped);
    if (whole >= 9.2e18) return std::numeric_limits<qint64>::max();
    if (whole <= -9.2e18) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(whole);
}

qint64 percent(double fraction) { return rounded(fraction * 100); }

QString integer(qint64 value) { return QString::number(value); }

QString oneDecimal(double value) { return QString::number(value, 'f', 1); }

QString plural(qint64 count, const QString& one, const QString& other) { return count == 1 ? one : other; }

QString counted(qint64 count, const QString& one, const QString& other) {
    return integer(count) + ' ' + plural(count, one, other);
}

}  // namespace quillmore::Formatting

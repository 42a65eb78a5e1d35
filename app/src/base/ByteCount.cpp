// A value that rounds up to 1,000 of its unit is shown in the next unit ("1 MB", not "1000 KB").
#include "base/ByteCount.h"

#include <QLocale>

#include <cmath>

namespace quillmore::ByteCount {
namespace {

// Rows go up by a factor of 1,000, because file divides once for each row it enters.
const struct {
    const char* name;
    int digits;
} kUnits[] = {{"KB", 0}, {"MB", 1}, {"GB", 2}, {"TB", 2}, {"PB", 2}, {"EB", 2}};

}  // namespace

QString file(qint64 bytes) {
    if (bytes > -1000 && bytes < 1000) return QString("%1 %2").arg(bytes).arg(std::abs(bytes) == 1 ? "byte" : "bytes");
    double value = double(bytes);
    const QLocale locale;
    for (std::size_t unit = 0; unit < std::size(kUnits); ++unit) {
        value /= 1000.0;
        const double scale = std::pow(10.0, kUnits[unit].digits);
        const double rounded = std::round(value * scale) / scale;
        // 999,600 bytes round to 1000 KB, so the loop goes on and gives 1 MB; the last unit has no
        // successor and keeps its value.
        if (std::abs(rounded) >= 1000.0 && unit + 1 < std::size(kUnits)) continue;
        QString number = locale.toString(rounded, 'f', kUnits[unit].digits);
        // KB numbers have no fraction, and trimming them would turn 120 into 12. With one digit,
        // 2.0 loses its zero and then the decimal point.
        if (kUnits[unit].digits > 0) {
            while (number.endsWith('0')) number.chop(1);
            if (number.endsWith(locale.decimalPoint())) number.chop(locale.decimalPoint().size());
        }
        return number + ' ' + kUnits[unit].name;
    }
    return {};
}

}  // namespace quillmore::ByteCount

// How the windows write numbers: rounding halves away from zero (as the decimal reads, not as
// its binary value falls), percentages, plain digits and one decimal whatever the locale, and
// the singular for exactly one.
#include "base/Formatting.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <clocale>
#include <cmath>
#include <limits>

using namespace quillmore;

TEST(Formatting, RoundsHalvesAwayFromZero) {
    const struct {
        double value;
        qint64 rounded;
    } rows[] = {{2.5, 3},   {-2.5, -3},        {2.4999, 2}, {-25.0, -25}, {-12.5, -13}, {0.0, 0},
                {28.499999999999996, 29},  // 0.285 × 100 in binary
                {1e300, std::numeric_limits<qint64>::max()},
                {-1e300, std::numeric_limits<qint64>::min()},
                {std::nan(""), 0}};
    for (const auto& row : rows) EXPECT_EQ(Formatting::rounded(row.value), row.rounded) << row.value;
}

TEST(Formatting, FractionsAsWholePercentages) {
    const struct {
        double fraction;
        qint64 percent;
    } rows[] = {{0.125, 13}, {0.426, 43}, {0.835, 84}, {1.0, 100}, {0.0, 0}, {0.285, 29}, {0.575, 58}, {0.004, 0}};
    for (const auto& row : rows) EXPECT_EQ(Formatting::percent(row.fraction), row.percent) << row.fraction;
}

TEST(Formatting, DigitsAndTheDecimalPointAreTheSameInEveryLocale) {
    const QLocale saved;
    // A comma-decimal locale with grouping, both in Qt and in the C library where it is installed.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const char* before = std::setlocale(LC_NUMERIC, nullptr);
    const std::string restore = before ? before : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(Formatting::integer(1234567), "1234567");
    EXPECT_EQ(Formatting::integer(-3), "-3");
    EXPECT_EQ(Formatting::oneDecimal(3.14159), "3.1");
    EXPECT_EQ(Formatting::oneDecimal(3.1) + " per 1,000 words", "3.1 per 1,000 words");
    EXPECT_EQ(Formatting::oneDecimal(0.0), "0.0");
    EXPECT_EQ(Formatting::oneDecimal(12.96), "13.0");
    std::setlocale(LC_NUMERIC, restore.c_str());
    QLocale::setDefault(saved);
}

TEST(Formatting, TheSingularIsForExactlyOne) {
    const struct {
        qint64 count;
        const char* text;
    } rows[] = {{1, "1 mistake"}, {0, "0 mistakes"}, {2, "2 mistakes"}, {-1, "-1 mistakes"}};
    for (const auto& row : rows) EXPECT_EQ(Formatting::counted(row.count, "mistake", "mistakes"), row.text);
    EXPECT_EQ(Formatting::plural(1, "day streak", "days streak"), "day streak");
    EXPECT_EQ(Formatting::plural(0, "day streak", "days streak"), "days streak");
}

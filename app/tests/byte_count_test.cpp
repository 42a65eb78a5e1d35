// File sizes as the desktop's file managers write them: decimal units, fraction digits by unit,
// trailing zeros dropped, a value that rounds to 1,000 moving up a unit.
#include "base/ByteCount.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace quillmore;

TEST(ByteCount, ReadsAsFileManagersWriteSizes) {
    QLocale::setDefault(QLocale::c());
    const struct {
        qint64 bytes;
        const char* text;
    } cases[] = {
        {0, "0 bytes"},
        {1, "1 byte"},
        {999, "999 bytes"},
        {1000, "1 KB"},
        {1499, "1 KB"},
        {1500, "2 KB"},
        {999'499, "999 KB"},
        {999'500, "1 MB"},  // 999.5 KB rounds to 1,000 KB
        {1'234'567, "1.2 MB"},
        {15'728'032, "15.7 MB"},
        {20'000'000, "20 MB"},
        {999'960'000, "1 GB"},
        {4'700'000'000, "4.7 GB"},
        {4'683'000'000, "4.68 GB"},
        {12'000'000'000'000, "12 TB"},
    };
    for (const auto& c : cases) EXPECT_EQ(ByteCount::file(c.bytes), c.text) << c.bytes;
}

TEST(ByteCount, FollowsTheUsersDecimalSeparator) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(ByteCount::file(4'700'000'000), "4,7 GB");
    QLocale::setDefault(QLocale::c());
}

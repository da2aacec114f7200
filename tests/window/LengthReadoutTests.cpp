/*
 * Checks the pure text side of the length read-out, with no window: a slider position, a
 * resolution and a decimal separator go in as arguments and a finished string comes out. The
 * rounding beneath it is then tested directly through FormatUpToTwoDecimals.
 */
#include "GeneratedLocale.h"
#include "LengthReadout.h"

#include <gtest/gtest.h>

TEST(LengthReadout, MatchesTheSliderTableAt96PixelsPerInch)
{
    // The figure is position / 96 / 2: 337 / 192 = 1.755 gives 1.76, and 600 / 192 = 3.125 is a
    // tie that goes up. Trailing zeros are dropped, hence 2.5 and a bare 3.
    const std::pair<int, const char*> table[]{
        {336, "1.75 Inches"},
        {337, "1.76 Inches"},
        {360, "1.88 Inches"},
        {480, "2.5 Inches"},
        {576, "3 Inches"},
        {600, "3.13 Inches"},
        {624, "3.25 Inches"},
        {959, "4.99 Inches"},
        {960, "5 Inches"},
    };
    for (auto [position, expected] : table)
        EXPECT_EQ(OvalLengthReadout(position, 96, u'.'), QString::fromLatin1(expected)) << position;
}

TEST(LengthReadout, FollowsTheScreenAndTheDecimalSeparator)
{
    EXPECT_EQ(OvalLengthReadout(624, 120, u'.'), QStringLiteral("2.6 Inches"));
    EXPECT_EQ(OvalLengthReadout(624, 96, u','), QStringLiteral("3,25 Inches"));
}

// Whatever the process's own locale writes numbers with: Pashto's
// separator is two bytes in UTF-8, and German's a comma.
TEST(LengthReadout, IsTheSameUnderAnyLocaleOfTheProcess)
{
    const QChar momayyez(0x066B);
    for (const char* locale : {"ps_AF", "de_DE"}) {
        const ScopedNumericLocale numbers(QString::fromLatin1(locale));
        // Stops here if the locale could not be set, since the checks below would then prove
        // nothing about it.
        ASSERT_TRUE(numbers.IsSet());
        EXPECT_EQ(OvalLengthReadout(624, 96, momayyez), QStringLiteral("3") + momayyez + QStringLiteral("25 Inches"))
            << locale;
        EXPECT_EQ(OvalLengthReadout(337, 96, momayyez), QStringLiteral("1") + momayyez + QStringLiteral("76 Inches"))
            << locale;
        EXPECT_EQ(OvalLengthReadout(576, 96, u','), QStringLiteral("3 Inches")) << locale;
    }
}

TEST(LengthReadout, RoundsTheDecimalDigitsHalvesAwayFromZero)
{
    // Small negatives must round to a plain zero without a minus sign, and a carry may add a
    // digit, as 9.995 to 10.
    const std::pair<double, const char*> table[]{
        {1.005, "1.01"}, // binary 1.00499999..., decimal digits say round up
        {2.675, "2.68"},
        {0.125, "0.13"},
        {0.004, "0"},
        {0.005, "0.01"},
        {9.995, "10"},
        {99.999, "100"},
        {-3.125, "-3.13"},
        {-0.001, "0"},
        {0, "0"},
        {1234567.5, "1234567.5"},
    };
    for (auto [value, expected] : table)
        EXPECT_EQ(FormatUpToTwoDecimals(value, u'.'), QString::fromLatin1(expected)) << value;
}

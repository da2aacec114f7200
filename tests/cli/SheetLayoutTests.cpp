// Key chains laid out in rows on sheets of paper and laser beds.
#include "SheetLayout.h"

#include <QRectF>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The stored key chain: an oval 624 by 281 pattern pixels.
constexpr double ovalWidth = 624 / 192.0, ovalHeight = 281 / 192.0;

struct SheetCase {
    const char* Label;
    TSheetSize Sheet;
    double Gap;
};

class SheetLayoutCases : public ::testing::TestWithParam<SheetCase> {};

// How many ovals of one size a sheet takes, worked out from the room
// inside the margins and above the marks: whole columns and rows, a gap
// between neighbours and none after the last.
int FitAcross(double room, double size, double gap) { return int(std::floor((room + gap) / (size + gap))); }

TEST_P(SheetLayoutCases, RowsTakeWhatTheSheetAllowsAndKeepTheGapEverywhere)
{
    const SheetCase& sheetCase = GetParam();
    const TSheetSize& sheet = sheetCase.Sheet;
    using namespace SheetPage;
    const double roomAcross = sheet.Width - 2 * Margin;
    const double marksTop = sheet.Height - Margin - MarksHeight;
    const double roomDown = marksTop - MarksGap - Margin;
    const int perSheet = FitAcross(roomAcross, ovalWidth, sheetCase.Gap)
        * FitAcross(roomDown, NumberBand + ovalHeight, sheetCase.Gap);
    ASSERT_GT(perSheet, 0);

    for (int count : {1, perSheet, perSheet + 1, 20, 200}) {
        TSheetLayout layout(sheet, sheetCase.Gap);
        EXPECT_NEAR(layout.MarksTop(), marksTop, 1e-9);
        std::vector<std::vector<QRectF>> ovals;
        for (int i = 0; i < count; ++i) {
            const TSheetPlace place = layout.Place(ovalWidth, ovalHeight);
            ASSERT_GE(place.Sheet, 0);
            ovals.resize(size_t(std::max(int(ovals.size()), place.Sheet + 1)));
            ovals[size_t(place.Sheet)].push_back(QRectF(place.Left, place.Top, ovalWidth, ovalHeight));
        }
        const int sheets = (count + perSheet - 1) / perSheet;
        EXPECT_EQ(layout.Sheets(), sheets) << count;
        EXPECT_EQ(int(ovals.size()), sheets) << count;
        EXPECT_EQ(SheetsFor(sheet, sheetCase.Gap, count, ovalWidth, ovalHeight), sheets) << count;
        for (const std::vector<QRectF>& onSheet : ovals) {
            for (size_t a = 0; a < onSheet.size(); ++a) {
                const QRectF& oval = onSheet[a];
                // Its number's band above it too.
                EXPECT_GE(oval.top() - NumberBand, Margin - 1e-9);
                EXPECT_GE(oval.left(), Margin - 1e-9);
                EXPECT_LE(oval.right(), sheet.Width - Margin + 1e-9);
                EXPECT_LE(oval.bottom(), marksTop - MarksGap + 1e-9);
                for (size_t b = a + 1; b < onSheet.size(); ++b) {
                    const QRectF& other = onSheet[b];
                    const double across = std::max(other.left() - oval.right(), oval.left() - other.right());
                    const double down = std::max(other.top() - oval.bottom(), oval.top() - other.bottom());
                    EXPECT_GE(std::max(across, down), sheetCase.Gap - 1e-9) << a << " and " << b;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sheets, SheetLayoutCases,
    ::testing::Values(SheetCase{"Letter", PaperSheet(TPaperSize::Letter), 0.25},
        SheetCase{"A4", PaperSheet(TPaperSize::A4), 0.25},
        SheetCase{"LaserBed", {300 / 25.4, 200 / 25.4, QStringLiteral("300x200mm")}, 0.25},
        SheetCase{"WideGap", PaperSheet(TPaperSize::Letter), 0.8},
        SheetCase{"OneAcross", {5, 12, QStringLiteral("5x12in")}, 0.25}),
    [](const auto& info) { return std::string(info.param.Label); });

// Fitted ovals differ in length: a row takes what fits, the next row
// starts below the tallest, and nothing overlaps.
TEST(SheetLayout, OvalsOfDifferentLengthsShareRowsWithoutTouching)
{
    const TSheetSize letter = PaperSheet(TPaperSize::Letter);
    TSheetLayout layout(letter, 0.25);
    const std::vector<double> widths = {3.25, 2.0, 4.9, 1.75, 3.0, 5.0, 2.5};
    std::vector<QRectF> placed;
    for (double width : widths) {
        const TSheetPlace place = layout.Place(width, ovalHeight);
        EXPECT_EQ(place.Sheet, 0);
        const QRectF oval(place.Left, place.Top, width, ovalHeight);
        for (const QRectF& before : placed)
            EXPECT_FALSE(before.adjusted(-0.2499, -0.2499, 0.2499, 0.2499).intersects(oval));
        EXPECT_LE(oval.right(), letter.Width - SheetPage::Margin + 1e-9);
        placed.push_back(oval);
    }
    // 3.25 and 2.0 share the first row; 4.9 does not fit after them.
    EXPECT_DOUBLE_EQ(placed[1].top(), placed[0].top());
    EXPECT_GT(placed[2].top(), placed[0].bottom());
    EXPECT_DOUBLE_EQ(placed[2].left(), SheetPage::Margin);
}

TEST(SheetLayout, AnOvalLargerThanTheSheetIsRefusedWithBothSizes)
{
    TSheetLayout bed({100 / 25.4, 80 / 25.4, QStringLiteral("100x80mm")}, 0.25);
    try {
        bed.Place(5.0, ovalHeight);
        FAIL() << "a 5-inch oval on a 100 mm bed";
    } catch (const ESheetError& error) {
        const std::string said = error.what();
        EXPECT_NE(said.find("5.00 x 1.46 in"), std::string::npos) << said;
        EXPECT_NE(said.find("100x80mm (3.94 x 3.15 in)"), std::string::npos) << said;
    }
    EXPECT_EQ(bed.Sheets(), 0) << "nothing placed";
    // A sheet with no room at all inside its margins and marks.
    EXPECT_THROW(TSheetLayout({2, 1, QStringLiteral("2x1in")}, 0.25), ESheetError);
}

TEST(SheetLayout, TheOtherSideMirrorsEveryPlaceLeftToRight)
{
    const TSheetSize a4 = PaperSheet(TPaperSize::A4);
    TSheetLayout layout(a4, 0.25);
    for (double width : {3.25, 2.0, 1.5}) {
        const TSheetPlace place = layout.Place(width, ovalHeight);
        const double mirrored = layout.MirroredLeft(place, width);
        // The same distance from the other edge.
        EXPECT_NEAR(a4.Width - (mirrored + width), place.Left, 1e-9);
    }
}

TEST(SheetLayout, SummarySaysHowManyOnHowManyPages)
{
    EXPECT_EQ(SheetSummary(20, 3), QStringLiteral("20 key chains on 3 pages"));
    EXPECT_EQ(SheetSummary(1, 1), QStringLiteral("1 key chain on 1 page"));
}

} // namespace

/*
 * Checks how pens, pen modes and brushes are turned into their Qt counterparts. Modes and line
 * ends are painted into a small image whose pixels are read back, while outlines and brushes are
 * inspected as Qt objects without painting. Each painter lives in an inner scope, so it has
 * finished before the pixels are read.
 */
#include "PenMapping.h"

#include <QImage>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

QImage Filled(QRgb colour)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// ---------------------------------------------------------------------------
// A pen's mode combines its colour P with what is there, D, bit by bit, as
// GDI's binary raster operations do; a fill in that mode takes the same.

struct ModeCase {
    const char* Name;
    TPenMode Mode;
    // Works on the whole 32-bit value, so an inverting mode also flips the unused top byte; the
    // test masks both sides to the lower 24 bits.
    std::function<QRgb(QRgb pen, QRgb there)> Expected;
};

void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.Name; }

const ModeCase kModeCases[] = {
    {"copy", pmCopy, [](QRgb p, QRgb) { return p; }},
    {"mask", pmMask, [](QRgb p, QRgb d) { return p & d; }},
    {"merge", pmMerge, [](QRgb p, QRgb d) { return p | d; }},
    {"not_xor", pmNotXor, [](QRgb p, QRgb d) { return ~(p ^ d); }},
    {"xor", pmXor, [](QRgb p, QRgb d) { return p ^ d; }},
    {"not", pmNot, [](QRgb, QRgb d) { return ~d; }},
    {"black", pmBlack, [](QRgb, QRgb) { return QRgb(0); }},
    {"white", pmWhite, [](QRgb, QRgb) { return QRgb(0xFFFFFF); }},
};

class PenModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(PenModes, CombineThePenWithWhatIsThereBitByBit)
{
    const ModeCase& c = GetParam();
    // In every channel these two colours cover all four pairings of a pen bit with a bit already
    // there, so no two different bitwise rules agree. Masking gives 0x05500C, merging 0xAFFA3F and
    // xor 0xAAAA33.
    const TColor pen = RGBColor(0xA5, 0x5A, 0x3C);
    const QRgb there = 0x0FF00F;
    QImage image = Filled(there);
    {
        QPainter painter(&image);
        // The mode enters twice, here and through ModeColor below, and only the two together give
        // the expected result.
        painter.setCompositionMode(CompositionModeOf(c.Mode));
        painter.setPen(Qt::NoPen);
        painter.setBrush(ModeColor(pen, c.Mode));
        painter.drawRect(QRect(0, 0, 8, 8));
    }
    EXPECT_EQ(image.pixel(4, 4) & 0xFFFFFF, c.Expected(0xA55A3C, there) & 0xFFFFFF)
        << std::hex << "got 0x" << (image.pixel(4, 4) & 0xFFFFFF);
}

INSTANTIATE_TEST_SUITE_P(Modes, PenModes, ::testing::ValuesIn(kModeCases),
    [](const auto& info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------------------
// Where the pen reaches.

TEST(PenOutline, EndsFlatAtTheEndPointsAndIsAsWideAsThePen)
{
    QPainterPath line(QPointF(10, 20));
    line.lineTo(50, 20);
    for (int width : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(width);
        TPen pen;
        pen.SetWidth(width);
        const qreal drawn = std::max(width, 1);
        // Width 0 counts as 1. For width 3 the outline runs from y 18.5 to 21.5 and exactly from x
        // 10 to 50; round or square ends would make it longer.
        EXPECT_EQ(PenOutline(pen, line).boundingRect(), QRectF(10, 20 - drawn / 2, 40, drawn));
    }
}

TEST(PenOutline, DashedStylesLeaveGapsAndInsideFrameDrawsSolid)
{
    struct Case {
        TPenStyle Style;
        bool Gap;
    };
    QPainterPath line(QPointF(0, 20));
    line.lineTo(40, 20);
    // A dash is four pen widths long and its gap two.
    for (const Case c : {Case{psSolid, false}, Case{psInsideFrame, false}, Case{psDash, true}}) {
        SCOPED_TRACE(int(c.Style));
        TPen pen;
        pen.SetStyle(c.Style);
        const QPainterPath outline = PenOutline(pen, line);
        EXPECT_TRUE(outline.contains(QPointF(2, 20)));
        // With the default width of 1 the first dash covers x 0 to 4 and the gap 4 to 6, so 2 lies
        // inside the dash and 5 in the middle of the gap.
        EXPECT_EQ(outline.contains(QPointF(5, 20)), !c.Gap);
    }
}

TEST(PenLineEnds, ShapeEdgesEndFlatAndStrokedPathsRound)
{
    for (const auto& [ends, inkBeforeTheStart] : {std::pair{TLineEnds::FlatMitred, false}, {TLineEnds::Round, true}}) {
        SCOPED_TRACE(inkBeforeTheStart ? "round" : "flat");
        TPen pen;
        pen.SetWidth(5);
        QImage image = Filled(qRgb(255, 255, 255));
        {
            QPainter painter(&image);
            painter.setPen(ToQPen(pen, ends));
            painter.drawLine(QPointF(4, 4), QPointF(7, 4));
        }
        // The line starts at x 4. A round end of a 5 pixel pen reaches back 2.5 pixels to 1.5 and
        // inks pixel 2, while a flat end stops at 4.
        EXPECT_EQ(image.pixel(2, 4) != qRgb(255, 255, 255), inkBeforeTheStart);
        // Inside the line there must be ink either way, so the flat case cannot pass on a blank
        // image.
        EXPECT_NE(image.pixel(5, 4), qRgb(255, 255, 255));
    }
}

TEST(PenLineEnds, AClearPenDrawsNothing)
{
    TPen pen;
    pen.SetStyle(psClear);
    EXPECT_EQ(ToQPen(pen, TLineEnds::Round).style(), Qt::NoPen);
}

// ---------------------------------------------------------------------------
// Brushes.

TEST(Brushes, ABitmapWinsOverTheStyleAndClearFillsNothing)
{
    TBrush brush;
    brush.SetStyle(bsClear);
    EXPECT_EQ(ToQBrush(brush, pmCopy).style(), Qt::NoBrush);

    QImage tile(2, 2, QImage::Format_RGB32);
    tile.fill(Qt::red);
    brush.SetBitmap(tile);
    // The brush was cleared above, so only the bitmap can produce a texture. pmBlack would turn a
    // hatch black, which makes the red pixel below a real test.
    EXPECT_EQ(ToQBrush(brush, pmBlack).style(), Qt::TexturePattern);
    EXPECT_EQ(ToQBrush(brush, pmBlack).textureImage().pixel(0, 0), qRgb(255, 0, 0)) << "the mode leaves a bitmap alone";
}

TEST(Brushes, BlackAndWhiteModesRecolourAHatchAndKeepIt)
{
    TBrush brush;
    brush.SetColor(clRed);
    brush.SetStyle(bsCross);
    // Copy comes last on the same brush: getting red again shows that the black and white modes
    // did not change the brush itself.
    for (const auto& [mode, colour] : {std::pair{pmBlack, QColor(Qt::black)}, {pmWhite, QColor(Qt::white)},
             {pmCopy, QColor(Qt::red)}}) {
        const QBrush realized = ToQBrush(brush, mode);
        EXPECT_EQ(realized.style(), Qt::CrossPattern);
        EXPECT_EQ(realized.color(), colour);
    }
}

} // namespace

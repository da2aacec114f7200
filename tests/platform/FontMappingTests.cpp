/*
 * Checks how a TFont becomes a QFont, how points and pixel heights convert into each other, how
 * MulDiv rounds, and when fonts, pens and brushes report a change. The mapping tests build a
 * TFont, pass it to ToQFont and mostly ask QFontInfo what Qt really matched, so they need the
 * Allerta, Liberation and DejaVu faces to be available to Qt. The size tests share one piece of
 * global state, the screen override, which their fixture sets and clears around each test. The
 * change tests count the OnChange calls an action causes.
 */
#include "Bitmap.h"
#include "FontMapping.h"
#include "GraphicsObjects.h"
#include "ImageAssertions.h"
#include "Screen.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <functional>
#include <ostream>
#include <string>

namespace {

// Sizes in points depend on the screen; pin the 96 pixels per inch that
// every screen here reports, and restore the real lookup afterwards.
class At96Ppi : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetPixelsPerInchOverride(96); }
    // GoogleTest runs this even after a failed assertion, so a test may set another override, as
    // SizeFollowsTheScreensPixelsPerInch does with 120, without leaking it into the next one.
    void TearDown() override { Screen::SetPixelsPerInchOverride(0); }
};

TFont MakeFont(const std::string& name, TFontStyles style = 0, int height = -60)
{
    TFont font;
    font.SetName(name);
    font.SetStyle(style);
    font.SetHeight(height);
    return font;
}

// ---------------------------------------------------------------------------
// Face substitution.

struct StencilCase {
    // Becomes the last part of the test's name, so it must be unique within the suite and hold
    // only letters, digits and underscores.
    const char* Label;
    const char* Name;
    TFontStyles Style;
};

class StencilFaceTest : public ::testing::TestWithParam<StencilCase> {};

// The pattern's letters must come from a stencil face whatever the caption's
// bold switch says: "Allerta Medium" has closed counters that fall out when
// sawn.
TEST_P(StencilFaceTest, ResolvesToAllertaStencil)
{
    const StencilCase& c = GetParam();
    const QFontInfo info(ToQFont(MakeFont(c.Name, c.Style)));
    EXPECT_EQ(info.family().toStdString(), "Allerta");
    // The medium and the stencil face share the family name, so only the style name tells them
    // apart.
    EXPECT_EQ(info.styleName().toStdString(), "Stencil");
}

INSTANTIATE_TEST_SUITE_P(Styles, StencilFaceTest,
    ::testing::Values(StencilCase{"Plain", "Stencilia-Bold", 0},
        StencilCase{"Bold", "Stencilia-Bold", fsBold},
        StencilCase{"BoldItalic", "Stencilia-Bold", fsBold | fsItalic},
        StencilCase{"BoldUnderlined", "Stencilia-Bold", fsBold | fsUnderline},
        // Face names are matched without regard to case.
        StencilCase{"LowerCase", "stencilia-bold", fsBold}),
    [](const auto& info) { return std::string(info.param.Label); });

// The stencil face actually draws different glyphs from the medium one: a
// check that the style name is not only reported but used.
TEST(FontMapping, StencilGlyphsDifferFromAllertaMedium)
{
    auto draw = [](const QFont& font) {
        QImage image(200, 120, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(10, 100), QStringLiteral("O"));
        painter.end();
        return image;
    };
    QFont medium(QStringLiteral("Allerta"));
    medium.setStyleName(QStringLiteral("Medium"));
    medium.setPixelSize(100);
    // If Qt fell back to another style, the images could differ for that reason alone, so the test
    // stops here instead of passing by accident.
    ASSERT_EQ(QFontInfo(medium).styleName().toStdString(), "Medium");

    // A height of -100 gives the same 100 pixel size as the medium font, which leaves the face,
    // not the size, as the difference.
    const QImage stencil = draw(ToQFont(MakeFont("Stencilia-Bold", fsBold, -100)));
    const QImage plain = draw(medium);
    EXPECT_NE(stencil, plain);
}

struct StyleNameCase {
    const char* Family;
    const char* StyleName;
    TFontStyles Style;
    const char* Drawn; // the style Qt resolves to
};

class StyleNameTest : public ::testing::TestWithParam<StyleNameCase> {};

// A style chosen by name is the face drawn, whatever the bits say; the
// stencil keeps its own face even when asked for another.
TEST_P(StyleNameTest, PicksTheNamedFace)
{
    const StyleNameCase& c = GetParam();
    TFont font = MakeFont(c.Family, c.Style);
    font.SetStyleName(c.StyleName);
    const QFontInfo info(ToQFont(font));
    EXPECT_EQ(info.styleName().toStdString(), c.Drawn);
}

INSTANTIATE_TEST_SUITE_P(Faces, StyleNameTest,
    ::testing::Values(StyleNameCase{"DejaVu Sans", "Bold", 0, "Bold"},
        StyleNameCase{"Liberation Serif", "Italic", fsBold, "Italic"},
        StyleNameCase{"Liberation Sans", "Bold Italic", 0, "Bold Italic"},
        StyleNameCase{"DejaVu Sans", "", fsBold, "Bold"},
        StyleNameCase{"Stencilia-Bold", "Medium", fsBold, "Stencil"}),
    [](const auto& info) {
        std::string label = std::string(info.param.Family) + "_" + info.param.StyleName + "_" + std::to_string(info.index);
        // Test names allow no spaces or hyphens, so the last row becomes StenciliaBold_Medium_4;
        // the index keeps labels unique. The cast is needed because isalnum is undefined for
        // negative char values.
        std::erase_if(label, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)) && c != '_'; });
        return label;
    });

TEST(FontMapping, ArialResolvesToLiberationSans)
{
    for (TFontStyles style : {TFontStyles(0), TFontStyles(fsBold), TFontStyles(fsItalic)}) {
        SCOPED_TRACE(int(style));
        const QFontInfo info(ToQFont(MakeFont("Arial", style)));
        EXPECT_EQ(info.family().toStdString(), "Liberation Sans");
        EXPECT_EQ(info.bold(), (style & fsBold) != 0);
        EXPECT_EQ(info.italic(), (style & fsItalic) != 0);
    }
}

// A name no desktop has still gives a font of the asked size that draws.
TEST(FontMapping, UnknownFaceStillGivesAUsableFont)
{
    const TFont font = MakeFont("No Such Face Anywhere 7f3c", 0, -40);
    const QFont qfont = ToQFont(font);
    const QFontInfo info(qfont);
    EXPECT_FALSE(info.family().isEmpty());
    EXPECT_EQ(info.pixelSize(), 40);
    const QFontMetrics metrics(qfont);
    EXPECT_GT(metrics.horizontalAdvance(QStringLiteral("NAME")), 40);

    TBitmap bitmap(300, 100);
    TCanvas& canvas = bitmap.Canvas();
    canvas.SetFont(font);
    canvas.Font().SetColor(clBlack);
    TRect rect{0, 0, 300, 100};
    canvas.DrawTextEx("NAME", rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The substitute face is not fixed, so the bound is loose: 100 of the bitmap's 30000 pixels is
    // enough to tell a drawn word from a blank picture.
    EXPECT_GT(InkPixels(bitmap.Image()), 100);
}

// Negative heights are the character height (Qt's pixel size); positive
// heights are the whole cell, ascent plus descent.
TEST(FontMapping, HeightSignChoosesCharacterOrCellHeight)
{
    const QFont character = ToQFont(MakeFont("Arial", 0, -50));
    EXPECT_EQ(character.pixelSize(), 50);

    for (int cell : {13, 50, 167}) {
        SCOPED_TRACE(cell);
        const QFontMetrics metrics(ToQFont(MakeFont("Arial", 0, cell)));
        EXPECT_NEAR(metrics.ascent() + metrics.descent(), cell, 1);
        // The cell is taller than the character size, so a positive 50 must give less than the 50
        // pixels that -50 gives.
        EXPECT_LT(ToQFont(MakeFont("Arial", 0, cell)).pixelSize(), cell);
    }
}

TEST(FontMapping, ExtremeHeightsStayUsable)
{
    // Zero has no usable size of its own, and the magnitude of INT_MIN does not fit an int, so
    // simply negating it would overflow.
    for (int height : {0, 1, -1, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(height);
        const QFont font = ToQFont(MakeFont("Arial", 0, height));
        // pixelSize() returns -1 for a font sized in points, so this also shows that the size was
        // set in pixels.
        EXPECT_GE(font.pixelSize(), 1);
    }
}

TEST(FontMapping, CharacterExtraBecomesAbsoluteLetterSpacing)
{
    const TFont font = MakeFont("Arial", 0, -40);
    const QFont spaced = ToQFont(font, 20);
    // Qt can also read the spacing as a percentage, where 20 would squeeze the letters together
    // instead of adding 20 pixels between them.
    EXPECT_EQ(spaced.letterSpacingType(), QFont::AbsoluteSpacing);
    EXPECT_DOUBLE_EQ(spaced.letterSpacing(), 20.0);
    EXPECT_DOUBLE_EQ(ToQFont(font).letterSpacing(), 0.0);
}

// ---------------------------------------------------------------------------
// Points and pixels at 96 pixels per inch.

struct SizeCase {
    int Points;
    // The character height in pixels with a minus sign, which is points * 96 / 72 rounded: 10
    // points give 13.33, so -13, and 125 points give 166.67, so -167.
    int Height;
};

// GoogleTest finds this overload through the argument's namespace and uses it to show the
// parameter; without it the raw bytes would be printed.
void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.Points << " pt / height " << c.Height; }

// WithParamInterface adds only the parameter. TestWithParam would bring a second ::testing::Test
// base beside the one At96Ppi already has.
class SizeToHeightTest : public At96Ppi, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SizeToHeightTest, SizeSetsTheNegativeHeight)
{
    TFont font;
    font.SetSize(GetParam().Points);
    EXPECT_EQ(font.Height(), GetParam().Height);
}

INSTANTIATE_TEST_SUITE_P(Points, SizeToHeightTest,
    ::testing::Values(SizeCase{125, -167}, SizeCase{8, -11}, SizeCase{12, -16}, SizeCase{10, -13},
        SizeCase{9, -12}, SizeCase{7, -9}, SizeCase{72, -96}, SizeCase{1, -1}),
    [](const auto& info) { return std::to_string(info.param.Points) + "pt"; });

class HeightToSizeTest : public At96Ppi, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(HeightToSizeTest, HeightReadsBackAsPoints)
{
    TFont font;
    font.SetHeight(GetParam().Height);
    EXPECT_EQ(font.Size(), GetParam().Points);
}

// Heights -14 and -15 both read as 11 points, from 10.5 and 11.25, so this direction needs rows of
// its own. The labels use the height because the points repeat, and negate it because a minus sign
// is not allowed in a test name.
INSTANTIATE_TEST_SUITE_P(Heights, HeightToSizeTest,
    ::testing::Values(SizeCase{125, -167}, SizeCase{8, -11}, SizeCase{12, -16}, SizeCase{10, -13},
        SizeCase{11, -14}, SizeCase{11, -15}, SizeCase{96, -128}),
    [](const auto& info) { return std::to_string(-info.param.Height) + "px"; });

TEST_F(At96Ppi, NewFontIsEightPoint)
{
    const TFont font;
    EXPECT_EQ(font.Height(), -11);
    EXPECT_EQ(font.Size(), 8);
}

// The conversion follows the screen, it is not a constant 96.
TEST_F(At96Ppi, SizeFollowsTheScreensPixelsPerInch)
{
    // Replaces the fixture's 96. 12 points are then 12 * 120 / 72 = 20 pixels, where 96 would give
    // 16.
    Screen::SetPixelsPerInchOverride(120);
    TFont font;
    font.SetSize(12);
    EXPECT_EQ(font.Height(), -20);
    EXPECT_EQ(font.Size(), 12);
}

// ---------------------------------------------------------------------------
// MulDiv rounds halves away from zero, whatever the signs.

struct MulDivCase {
    int A, B, C, Expected;
};

void PrintTo(const MulDivCase& c, std::ostream* out) { *out << c.A << " * " << c.B << " / " << c.C; }

class MulDivTest : public ::testing::TestWithParam<MulDivCase> {};

TEST_P(MulDivTest, RoundsHalvesAwayFromZero)
{
    const MulDivCase& c = GetParam();
    EXPECT_EQ(MulDiv(c.A, c.B, c.C), c.Expected) << c.A << " * " << c.B << " / " << c.C;
}

// 5 / -2 is -2.5 and must become -3, while 1 / 3 must drop to 0. The large rows matter because
// 100000 * 100000 is 10000000000, beyond a 32-bit int, and because INT_MIN has no positive
// counterpart in int.
INSTANTIATE_TEST_SUITE_P(Cases, MulDivTest,
    ::testing::Values(MulDivCase{1, 1, 2, 1}, MulDivCase{-1, 1, 2, -1}, MulDivCase{1, -1, 2, -1},
        MulDivCase{1, 1, -2, -1}, MulDivCase{-1, -1, 2, 1}, MulDivCase{-1, 1, -2, 1},
        MulDivCase{3, 1, 2, 2}, MulDivCase{-3, 1, 2, -2}, MulDivCase{5, 1, -2, -3},
        MulDivCase{1, 1, 3, 0}, MulDivCase{2, 1, 3, 1}, MulDivCase{-2, 1, 3, -1}, MulDivCase{-1, 1, 3, 0},
        MulDivCase{125, 96, 72, 167}, MulDivCase{-167, 72, 96, -125}, MulDivCase{8, 96, 72, 11},
        MulDivCase{-11, 72, 96, -8}, MulDivCase{6, 96, 72, 8}, MulDivCase{-6, 96, 72, -8},
        // The product is formed in 64 bits.
        MulDivCase{INT_MAX, 2, 2, INT_MAX}, MulDivCase{100000, 100000, 100000, 100000},
        MulDivCase{INT_MIN, 1, 1, INT_MIN}, MulDivCase{-100000, 100000, 200000, -50000},
        // Division by zero gives -1 instead of a crash.
        MulDivCase{5, 7, 0, -1}));

// ---------------------------------------------------------------------------
// Change notification: only a real change is reported.

template <class T>
int ChangesFrom(T& object, const std::function<void(T&)>& action)
{
    // Replaces whatever handler the object had and counts the calls made while the action runs.
    // Callers name T themselves because it cannot be deduced from a lambda passed as
    // std::function.
    int changes = 0;
    object.OnChange = [&changes](TObject*) { ++changes; };
    action(object);
    // The handler holds a reference to the local counter, so it must be gone before this function
    // returns, or a later change would write to a dead variable.
    object.OnChange = nullptr;
    return changes;
}

struct FontSetterCase {
    const char* Name;
    // Sets the value a new TFont already has, so the table also fixes the defaults, for example
    // height -11 and colour clWindowText.
    std::function<void(TFont&)> SameValue;
    std::function<void(TFont&)> NewValue;
};

// The fixed resolution matters for the Size row: 8 points equal the default height of -11 at 96
// pixels per inch but would be -13 at 120.
class FontSetterTest : public At96Ppi, public ::testing::WithParamInterface<FontSetterCase> {};

TEST_P(FontSetterTest, ReportsAChangeOnlyWhenTheValueDiffers)
{
    // One font goes through all three steps, so their order counts: the first needs the untouched
    // defaults, and the last needs the value the second one left behind.
    TFont font;
    EXPECT_EQ(ChangesFrom<TFont>(font, GetParam().SameValue), 0);
    EXPECT_EQ(ChangesFrom<TFont>(font, GetParam().NewValue), 1);
    // The same new value again is no change.
    EXPECT_EQ(ChangesFrom<TFont>(font, GetParam().NewValue), 0);
}

INSTANTIATE_TEST_SUITE_P(Setters, FontSetterTest,
    ::testing::Values(
        FontSetterCase{"Name", [](TFont& f) { f.SetName("MS Sans Serif"); },
            [](TFont& f) { f.SetName("Stencilia-Bold"); }},
        FontSetterCase{"Height", [](TFont& f) { f.SetHeight(-11); }, [](TFont& f) { f.SetHeight(-167); }},
        // 8 pt is the -11 a new font already has.
        FontSetterCase{"Size", [](TFont& f) { f.SetSize(8); }, [](TFont& f) { f.SetSize(125); }},
        FontSetterCase{"Style", [](TFont& f) { f.SetStyle(0); }, [](TFont& f) { f.SetStyle(fsBold); }},
        FontSetterCase{"StyleName", [](TFont& f) { f.SetStyleName(""); },
            [](TFont& f) { f.SetStyleName("Bold"); }},
        FontSetterCase{"Color", [](TFont& f) { f.SetColor(clWindowText); }, [](TFont& f) { f.SetColor(clRed); }},
        FontSetterCase{"Charset", [](TFont& f) { f.SetCharset(DEFAULT_CHARSET); },
            [](TFont& f) { f.SetCharset(ANSI_CHARSET); }},
        FontSetterCase{"Pitch", [](TFont& f) { f.SetPitch(fpDefault); }, [](TFont& f) { f.SetPitch(fpFixed); }},
        FontSetterCase{"Escapement", [](TFont& f) { f.SetEscapement(0); },
            [](TFont& f) { f.SetEscapement(900); }}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(FontChange, AssignCopiesEverythingAndReportsOnce)
{
    TFont source = MakeFont("Stencilia-Bold", fsBold, -167);
    source.SetColor(clRed);
    source.SetEscapement(450);
    source.SetStyleName("Oblique");
    TFont target;
    // Six properties of the source differ from a new font, yet Assign must report them as a single
    // change rather than one for each.
    EXPECT_EQ(ChangesFrom<TFont>(target, [&](TFont& f) { f.Assign(source); }), 1);
    EXPECT_EQ(target.Name(), "Stencilia-Bold");
    EXPECT_EQ(target.Height(), -167);
    EXPECT_EQ(target.Style(), fsBold);
    EXPECT_EQ(target.Color(), clRed);
    EXPECT_EQ(target.Escapement(), 450);
    EXPECT_EQ(target.StyleName(), "Oblique");
    EXPECT_TRUE(target.SameFace(source));
    target.SetStyleName("Bold");
    EXPECT_FALSE(target.SameFace(source)) << "another style draws other glyphs";
}

TEST(PenChange, ReportsAChangeOnlyWhenTheValueDiffers)
{
    TPen pen;
    EXPECT_EQ(ChangesFrom<TPen>(pen, [](TPen& p) {
        p.SetColor(clBlack);
        p.SetWidth(1);
        p.SetStyle(psSolid);
        p.SetMode(pmCopy);
    }), 0);
    EXPECT_EQ(ChangesFrom<TPen>(pen, [](TPen& p) { p.SetWidth(3); }), 1);
    EXPECT_EQ(ChangesFrom<TPen>(pen, [](TPen& p) { p.SetColor(clRed); }), 1);
    EXPECT_EQ(ChangesFrom<TPen>(pen, [](TPen& p) { p.SetStyle(psClear); }), 1);
    EXPECT_EQ(ChangesFrom<TPen>(pen, [](TPen& p) { p.SetMode(pmXor); }), 1);
    // Relies on the four steps above having left their values in this same pen.
    EXPECT_EQ(ChangesFrom<TPen>(pen, [](TPen& p) {
        p.SetWidth(3);
        p.SetColor(clRed);
        p.SetStyle(psClear);
        p.SetMode(pmXor);
    }), 0);
    EXPECT_EQ(pen.Width(), 3);
    EXPECT_EQ(pen.Color(), clRed);
    EXPECT_EQ(pen.Style(), psClear);
    EXPECT_EQ(pen.Mode(), pmXor);
}

// Setting a colour on a clear brush makes it solid (and is a change even
// when the colour is the same); clearing a brush makes its colour white.
TEST(BrushChange, ColourAndClearInteract)
{
    // Each step starts from the state the previous one left, so the steps cannot be reordered
    // freely.
    TBrush brush;
    EXPECT_EQ(brush.Style(), bsSolid);
    EXPECT_EQ(brush.Color(), clWhite);
    EXPECT_EQ(ChangesFrom<TBrush>(brush, [](TBrush& b) { b.SetColor(clWhite); }), 0);
    EXPECT_EQ(ChangesFrom<TBrush>(brush, [](TBrush& b) { b.SetStyle(bsSolid); }), 0);

    EXPECT_EQ(ChangesFrom<TBrush>(brush, [](TBrush& b) { b.SetColor(clRed); }), 1);
    // Style and colour both change here, from solid red to clear white, but only one report is
    // made.
    EXPECT_EQ(ChangesFrom<TBrush>(brush, [](TBrush& b) { b.SetStyle(bsClear); }), 1);
    EXPECT_EQ(brush.Color(), clWhite);
    EXPECT_EQ(brush.Style(), bsClear);

    // The colour is white already; the report comes from the style going from clear back to solid.
    EXPECT_EQ(ChangesFrom<TBrush>(brush, [](TBrush& b) { b.SetColor(clWhite); }), 1);
    EXPECT_EQ(brush.Style(), bsSolid);
    EXPECT_EQ(brush.Color(), clWhite);

    // A hatch keeps its style when its colour changes.
    brush.SetStyle(bsCross);
    EXPECT_EQ(ChangesFrom<TBrush>(brush, [](TBrush& b) { b.SetColor(clBlue); }), 1);
    EXPECT_EQ(brush.Style(), bsCross);
    EXPECT_EQ(brush.Color(), clBlue);
}

TEST(BrushChange, StyleDropsAPatternBitmap)
{
    TBrush brush;
    QImage pattern(8, 8, QImage::Format_RGB32);
    pattern.fill(Qt::red);
    EXPECT_EQ(ChangesFrom<TBrush>(brush, [&](TBrush& b) { b.SetBitmap(pattern); }), 1);
    EXPECT_FALSE(brush.Bitmap().isNull());
    // Same style as before, but the bitmap goes: that is a change.
    EXPECT_EQ(ChangesFrom<TBrush>(brush, [](TBrush& b) { b.SetStyle(bsSolid); }), 1);
    EXPECT_TRUE(brush.Bitmap().isNull());
}

} // namespace

/*
 * Paints the stored pattern into an off-screen bitmap and judges the resulting pixels: outline,
 * letter shapes, position, spacing and clipping. The fixture loads a fresh shape for each test,
 * which may then change caption settings before painting through PaintOnCanvas. Letter tests paint
 * twice, without and with the caption, keep the pixels that differ and measure their bounding box.
 * The expected numbers assume the stored size of 624 by 281, so column 623 and row 280 are the
 * last ones.
 */
#include "ImageAssertions.h"

#include "Bitmap.h"
#include "FontMapping.h"
#include "KcShapeControl.h"
#include "PatternLayout.h"

#include <QFontInfo>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Inclusive pixel bounds. The defaults mean "no ink": Right stays -1, which Empty() tests, and
// centre and width are then meaningless. Ink() fills the fields by position, so their order
// matters.
struct InkBox {
    int Left = INT_MAX, Top = INT_MAX, Right = -1, Bottom = -1;
    bool Empty() const { return Right < 0; }
    // Dividing by 2.0 keeps half pixels: ink from 10 to 13 is centred at 11.5 and is 4 wide.
    double CentreX() const { return (Left + Right) / 2.0; }
    int Width() const { return Right - Left + 1; }
};

class Pattern : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.setProperty("TColor", clBtnFace);
        LoadPatternView(shape);
    }

    QImage Render()
    {
        // The bitmap takes the shape's current size, so image and control coordinates agree.
        // copy() detaches the pixels from the bitmap, which is gone after the return.
        TBitmap bitmap(shape.Width(), shape.Height());
        shape.PaintOnCanvas(bitmap.Canvas());
        return bitmap.Image().copy();
    }

    // The letters alone: what the caption adds to the bare oval.
    QImage Letters()
    {
        // Held by value, since the caption is emptied for the first paint and must get its text
        // back before the second.
        const std::string text = shape.Caption().Caption();
        shape.Caption().SetCaption("");
        const QImage oval = Render();
        shape.Caption().SetCaption(text);
        QImage withText = Render();
        // Caption pixels that match the oval leave no trace here, such as a black stroke crossing
        // the black outline or the white inside a letter.
        QImage letters(withText.size(), QImage::Format_RGB32);
        letters.fill(Qt::white);
        for (int y = 0; y < withText.height(); ++y)
            for (int x = 0; x < withText.width(); ++x)
                if (withText.pixel(x, y) != oval.pixel(x, y))
                    letters.setPixel(x, y, withText.pixel(x, y));
        return letters;
    }

    static InkBox Ink(const QImage& image)
    {
        InkBox box;
        // QRect::right() and bottom() name the last pixel inside, which suits the inclusive box.
        // Without ink the defaults stay and Empty() holds.
        if (const QRect ink = InkWithin(image, image.rect()); !ink.isEmpty())
            box = {ink.left(), ink.top(), ink.right(), ink.bottom()};
        return box;
    }

    // Declared before the shape, so it is destroyed after it. In the reverse order the window
    // would try to delete a child that is a plain member.
    QWidget window;
    TKcShapeControl shape{&window};
};

TEST_F(Pattern, StoredPatternIsAWhiteOvalWithATwoPixelBlackOutline)
{
    const QImage image = Render();
    SaveForInspection(image, "stored-pattern");

    for (auto [x, y] : {std::pair{0, 0}, {623, 0}, {0, 280}, {623, 280}})
        EXPECT_TRUE(PixelIs(image, x, y, Qt::white, "stored-pattern-corner"));
    // Extreme points: two black pixels, then the white interior.
    struct Probe {
        int x, y, dx, dy;
    };
    // dx and dy step inwards: {623, 140, -1, 0} wants black at columns 623 and 622 and white at
    // 621.
    for (const Probe p : {Probe{0, 140, 1, 0}, Probe{623, 140, -1, 0}, Probe{312, 0, 0, 1}, Probe{312, 280, 0, -1}}) {
        SCOPED_TRACE(testing::Message() << "from " << p.x << "," << p.y);
        EXPECT_TRUE(PixelIs(image, p.x, p.y, Qt::black, "stored-pattern-extreme"));
        EXPECT_TRUE(PixelIs(image, p.x + p.dx, p.y + p.dy, Qt::black, "stored-pattern-extreme"));
        EXPECT_TRUE(PixelIs(image, p.x + 2 * p.dx, p.y + 2 * p.dy, Qt::white, "stored-pattern-extreme"));
    }
    // Aliased: nothing but black and white, so a saw line is a line.
    EXPECT_TRUE(OnlyBlackAndWhite(image, "stored-pattern"));
}

TEST_F(Pattern, NameIsDrawnInTheStencilFace)
{
    // QFontInfo reports the font that was matched, not the one requested, so a missing face fails
    // here instead of passing on its name.
    const QFontInfo info(ToQFont(shape.Caption().Font()));
    EXPECT_EQ(info.family(), QStringLiteral("Allerta"));
    EXPECT_EQ(info.styleName(), QStringLiteral("Stencil"));
}

TEST_F(Pattern, LettersAreHollowOneLineOutlinesCentredInTheOval)
{
    const QImage letters = Letters();
    const InkBox ink = Ink(letters);
    ASSERT_FALSE(ink.Empty());
    EXPECT_NEAR(ink.CentreX(), 312, 1.5);
    // The line box (ascent and descent) is centred, so capitals sit above
    // the oval's middle, well inside it.
    EXPECT_GT(ink.Top, 40);
    EXPECT_LT(ink.Bottom, 240);

    // Across the middle of the letters every run of ink is a thin line: the
    // strokes are outlined, their insides keep the oval's white.
    const int y = (ink.Top + ink.Bottom) / 2;
    int runs = 0;
    // The header has no step: a white pixel advances x by one, a black run moves it to the run's
    // end.
    for (int x = ink.Left; x <= ink.Right;) {
        if (!IsBlack(letters.pixel(x, y))) {
            ++x;
            continue;
        }
        // One past the run when the scan stops: black at 100 and 101 gives end 102 and a length of
        // 2.
        int end = x;
        while (end <= ink.Right && IsBlack(letters.pixel(end, y)))
            ++end;
        EXPECT_LE(end - x, 3) << "a filled run at x " << x << "; see "
                              << SaveForInspection(letters, "letters").toStdString();
        ++runs;
        x = end;
    }
    EXPECT_GE(runs, 8) << "N, A, M and E each cross the row at least twice";
}

// Position shifts the left edge of the text rectangle and leaves the right one, so centred text
// moves by half. At 60 the rectangle 2 to 622 becomes 62 to 622, and its centre goes from 312 to
// 342.
TEST_F(Pattern, PositionMovesTheNameByHalfItsValue)
{
    for (int position : {1, 60, 100}) {
        SCOPED_TRACE(position);
        shape.Caption().FontFX().SetPosX(0);
        const InkBox at0 = Ink(Letters());
        shape.Caption().FontFX().SetPosX(std::uint16_t(position));
        const InkBox moved = Ink(Letters());
        EXPECT_NEAR(moved.CentreX() - at0.CentreX(), position / 2.0, 1.0);
        EXPECT_EQ(moved.Width(), at0.Width());
    }
}

TEST_F(Pattern, SpacingWidensEveryAdvanceAndKeepsTheNameCentred)
{
    shape.Caption().FontFX().SetTracing(0);
    const InkBox tight = Ink(Letters());
    shape.Caption().FontFX().SetTracing(20);
    const InkBox wide = Ink(Letters());
    // Four letters, three gaps.
    EXPECT_NEAR(wide.Width() - tight.Width(), 3 * 20, 1);
    // Spacing after the last letter must not count towards the centring; 20 extra pixels there
    // would put the ink 10 left of the middle, far beyond the tolerance.
    EXPECT_NEAR(wide.CentreX(), 312, 1.5);
    EXPECT_NEAR(tight.CentreX(), 312, 1.5);
}

TEST_F(Pattern, PlainTextIsCutAtItsRectangle)
{
    shape.Caption().FontFX().SetStyle(tdNone);
    shape.Caption().SetCaption("WWWWWWWWWWWW");
    // The text rectangle now starts at 2 + 150 = 152 and ends before 622, hence the limits 152 and
    // 621 below. Twelve wide letters overflow it.
    shape.Caption().FontFX().SetPosX(150);
    const QImage letters = Letters();
    const InkBox ink = Ink(letters);
    ASSERT_FALSE(ink.Empty());
    EXPECT_GE(ink.Left, 152) << SaveForInspection(letters, "cut-letters").toStdString();
    EXPECT_LE(ink.Right, 621);
    EXPECT_GT(ink.Right, 600) << "the name runs to the edge";
}

TEST_F(Pattern, OutlinedNameMovedRightKeepsItsFirstLetterWhole)
{
    const InkBox centred = Ink(Letters());
    shape.Caption().FontFX().SetPosX(200);
    const QImage letters = Letters();
    const InkBox moved = Ink(letters);
    // Wider than its text rectangle (202 to 622), the name still starts a
    // whole hundred pixels right of where it started; only the control's
    // own edge cuts it.
    EXPECT_EQ(moved.Left - centred.Left, 100) << SaveForInspection(letters, "moved-letters").toStdString();
    // Ink left of 202 shows that outlined text is not clipped to its rectangle, unlike the plain
    // text in the test above.
    EXPECT_LT(moved.Left, 202);
    EXPECT_EQ(moved.Right, 623);
}

TEST_F(Pattern, EmptyNameDrawsOnlyTheOval)
{
    shape.Caption().SetCaption("");
    const QImage image = Render();
    TKcShapeControl bare(&window);
    LoadHoleMarker(bare);
    // The hole marker has an empty caption, so at the pattern's size it serves as the reference
    // for an oval without text.
    bare.SetBounds(0, 0, 624, 281);
    TBitmap reference(624, 281);
    bare.PaintOnCanvas(reference.Canvas());
    EXPECT_TRUE(image == reference.Image());
}

TEST_F(Pattern, CharacterSpacingIsZeroAfterPainting)
{
    TBitmap bitmap(624, 281);
    // A value the painting has to overwrite: the canvas ends at 0, not back at the caller's 7.
    bitmap.Canvas().SetTextCharacterExtra(7);
    shape.PaintOnCanvas(bitmap.Canvas());
    EXPECT_EQ(bitmap.Canvas().GetTextCharacterExtra(), 0);
}

TEST_F(Pattern, AccentedNamesGetSpacingPerCharacter)
{
    for (const char* name : {"Zoë", "José"}) {
        SCOPED_TRACE(name);
        shape.Caption().SetCaption(name);
        shape.Caption().FontFX().SetTracing(0);
        const InkBox tight = Ink(Letters());
        shape.Caption().FontFX().SetTracing(20);
        const InkBox wide = Ink(Letters());
        // Counts characters, not bytes: "Zoë" is four bytes but three characters, so two gaps add
        // 40 pixels, where spacing by bytes would add 60.
        const int characters = int(QString::fromUtf8(name).size());
        EXPECT_NEAR(wide.Width() - tight.Width(), (characters - 1) * 20, 1);
    }
}

TEST_F(Pattern, HostileSettingsDrawWithoutCrashing)
{
    struct Case {
        const char* name;
        std::function<void(TKcShapeControl&)> apply;
    };
    // In the control character case the literal is split before "B", because a hex escape would
    // otherwise take the B as another digit.
    const std::vector<Case> cases{
        {"10,000 characters", [](TKcShapeControl& s) { s.Caption().SetCaption(std::string(10000, 'W')); }},
        {"control characters", [](TKcShapeControl& s) { s.Caption().SetCaption(std::string("A\x01\t\n\r\x1b" "B")); }},
        {"invalid UTF-8", [](TKcShapeControl& s) { s.Caption().SetCaption("\xff\xfe\xc3(\xe2\x82"); }},
        {"unknown font", [](TKcShapeControl& s) { s.Caption().Font().SetName("No Such Face 4711"); }},
        {"outline 255 wide", [](TKcShapeControl& s) { s.Caption().FontFX().SetShadowDepth(255); }},
        {"huge letters", [](TKcShapeControl& s) { s.Caption().Font().SetHeight(-100000); }},
        {"zero size", [](TKcShapeControl& s) { s.SetBounds(8, 24, 0, 0); }},
        {"rotated", [](TKcShapeControl& s) { s.Caption().FontFX().SetAngle(33); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TKcShapeControl hostile(&window);
        LoadPatternView(hostile);
        c.apply(hostile);
        // Fixed size, so that the zero-size case still has a canvas to paint on. Afterwards
        // neither letter spacing nor an open path may be left behind on it.
        TBitmap bitmap(624, 281);
        hostile.PaintOnCanvas(bitmap.Canvas());
        EXPECT_EQ(bitmap.Canvas().GetTextCharacterExtra(), 0);
        EXPECT_FALSE(bitmap.Canvas().InPath());
    }
}

} // namespace

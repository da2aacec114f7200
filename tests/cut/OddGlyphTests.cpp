#include "CutPattern.h"
#include "PatternCutting.h"

#include "KcShapeControl.h"
#include "PatternLayout.h"
#include "PatternSettings.h"

#include "Object.h"
#include "OutlineFontData.h"

#include <QFontDatabase>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Glyphs that enclose nothing: a line drawn there and back, a contour of
// one point, three points in a row; and a square beside them to show that
// the rest of the name is still cut.
class OddGlyphTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        font = QFontDatabase::addApplicationFontFromData(OutlineFont("Tansy Odd",
            {{u'-', 800, {{{100, 300}, {700, 300}}}}, {u'.', 800, {{{400, 300}}}},
                {u'/', 800, {{{100, 0}, {400, 300}, {700, 600}}}},
                {u'#', 800, {{{100, 0}, {100, 600}, {700, 600}, {700, 0}}}}}));
        ASSERT_GE(font, 0) << "the in-memory face was refused";
    }
    static void TearDownTestSuite() { QFontDatabase::removeApplicationFont(font); }

    void SetUp() override { window.setProperty("TColor", clBtnFace); }

    TKcShapeControl& Pattern(const std::string& text)
    {
        LoadPatternView(shape);
        TPatternSettings settings = StoredPatternSettings();
        settings.Text = text;
        settings.FontFamily = "Tansy Odd";
        ApplyPatternSettings(shape, settings);
        return shape;
    }

    static inline int font = -1;
    QWidget window;
    TKcShapeControl shape{&window};
};

TEST_F(OddGlyphTest, AGlyphWithoutAreaCutsNothing)
{
    for (const char* text : {"-", ".", "/", "-./"}) {
        SCOPED_TRACE(text);
        for (bool bridges : {false, true}) {
            TCuttingSettings settings;
            settings.BridgeIslands = bridges;
            const TPatternCut cut = CutShape(Pattern(text), std::nullopt, settings);
            EXPECT_TRUE(cut.Problems.empty());
            // The rim alone.
            EXPECT_EQ(MachineCutLines(cut).size(), 1u);
        }
        EXPECT_EQ(TCutPattern::OfShape(shape).Pieces().size(), 1u);
    }
    const TPatternCut withSquare = CutShape(Pattern("-#."), std::nullopt, TCuttingSettings{});
    EXPECT_EQ(MachineCutLines(withSquare).size(), 2u);
}

} // namespace

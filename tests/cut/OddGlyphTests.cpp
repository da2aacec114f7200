#include "CutPattern.h"
#include "PatternCutting.h"

#include "KcShapeControl.h"
#include "PatternLayout.h"
#include "PatternSettings.h"

#include "Object.h"
#include "InMemoryFace.h"

#include <QFontDatabase>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Glyphs that enclose nothing: a line drawn there and back, a contour of
// one point, three points in a row; and a square beside them to show that
// the rest of the name is still cut.
struct OddFace {
    static constexpr const char* Family = "Tansy Odd";
    static std::vector<TOutlineGlyph> Glyphs()
    {
        return {{u'-', 800, {{{100, 300}, {700, 300}}}}, {u'.', 800, {{{400, 300}}}},
            {u'/', 800, {{{100, 0}, {400, 300}, {700, 600}}}}, {u'#', 800, {{{100, 0}, {100, 600}, {700, 600}, {700, 0}}}}};
    }
};

using OddGlyphTest = InMemoryFaceTest<OddFace>;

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

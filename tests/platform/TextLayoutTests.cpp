/*
 * Checks text layout in three steps: decoding a format word, placing lines and runs of text, and
 * measuring. The layout table uses invented metrics, so its positions follow from arithmetic and
 * not from installed fonts. Each row is decoded, laid out, and turned into short strings by
 * Describe for comparison. The last test uses real fonts and compares MeasureText with a canvas.
 */
#include "Bitmap.h"
#include "Canvas.h"
#include "TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Found by argument-dependent lookup, so beside the type's own namespace.
static void PrintTo(const TTextFormat& f, std::ostream* out)
{
    *out << "{align " << int(f.Alignment) << ", valign " << int(f.VerticalAlignment) << ", single " << f.SingleLine
         << ", wordbreak " << f.WordBreak << ", tabs " << f.ExpandTabs << ", noclip " << f.NoClip << ", calcrect "
         << f.CalcRect << "}";
}

namespace {

// A font whose every character advances CharWidth plus the character extra,
// 8 above the baseline and 2 below, with tab stops every 40 pixels: every
// position below can be worked out by hand.
TTextMetrics FakeMetrics(qreal charWidth, int characterExtra)
{
    // The measuring function is kept in the returned metrics, so it captures its numbers by value.
    // It charges the extra for the last character too; taking that off again is left to the
    // layout.
    return {8, 2, 5, characterExtra,
        [=](const QString& text) { return text.size() * (charWidth + characterExtra); }};
}

// "left,top wWIDTH: x'run' x'run'" for every line, the baseline checked on
// the way: failures then show the whole layout.
std::vector<std::string> Describe(const TTextLayout& layout, int ascent)
{
    std::vector<std::string> lines;
    for (const TTextLine& line : layout.Lines) {
        std::string text = std::to_string(line.Box.left()) + "," + std::to_string(line.Box.top()) + " w"
            + std::to_string(line.Box.width()) + ":";
        for (const TTextSegment& segment : line.Segments) {
            // Checked here because the strings below hold just the top of the line. A mismatch
            // marks the running test as failed without stopping it.
            EXPECT_EQ(segment.Baseline.y(), line.Box.top() + ascent) << segment.Text.toStdString();
            // A line without runs ends after the colon, as in "50,0 w0:".
            text += " " + QString::number(segment.Baseline.x()).toStdString() + "'" + segment.Text.toStdString() + "'";
        }
        lines.push_back(text);
    }
    return lines;
}

struct LayoutCase {
    const char* Name;
    std::string Text;
    // The DT_ bits as a caller passes them; the test decodes them first.
    unsigned Format;
    TRect Rect;
    std::vector<std::string> Lines;
    // The measured block. It starts at the box's left top corner whatever the alignment, and grows
    // to the widest line and the sum of the line heights.
    TRect Calculated;
    int CharacterExtra = 0;
    qreal CharWidth = 10;
};

// Keeps failure messages to the row's name; GoogleTest would otherwise dump the bytes of the
// struct.
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.Name; }

constexpr TRect kBox{0, 0, 100, 30};

const LayoutCase kLayoutCases[] = {
    {"left_top", "NAME", DT_SINGLELINE | DT_LEFT | DT_TOP, kBox, {"0,0 w40: 0'NAME'"}, {0, 0, 40, 10}},
    {"centred", "NAME", DT_SINGLELINE | DT_CENTER | DT_VCENTER, kBox, {"30,10 w40: 30'NAME'"}, {0, 0, 40, 10}},
    // Half of -11 rounds down to -6, half of 21 to 10.
    {"centred_wider_than_the_box_rounds_down", "ABCDEFGHIJK", DT_SINGLELINE | DT_CENTER | DT_VCENTER,
        {0, 0, 99, 31}, {"-6,10 w110: -6'ABCDEFGHIJK'"}, {0, 0, 110, 10}},
    {"right_bottom", "NAME", DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, {10, 5, 110, 45}, {"70,35 w40: 70'NAME'"},
        {10, 5, 50, 15}},
    {"vertical_alignment_moves_single_lines_only", "NAME", DT_VCENTER | DT_BOTTOM, kBox, {"0,0 w40: 0'NAME'"},
        {0, 0, 40, 10}},
    {"hard_breaks", "NA\nME", DT_CENTER, kBox, {"40,0 w20: 40'NA'", "40,10 w20: 40'ME'"}, {0, 0, 20, 20}},
    {"every_kind_of_hard_break", "A\r\nB\rC\nD", 0, kBox, {"0,0 w10: 0'A'", "0,10 w10: 0'B'", "0,20 w10: 0'C'",
        "0,30 w10: 0'D'"}, {0, 0, 10, 40}},
    {"single_line_drops_the_breaks", "NA\nME", DT_SINGLELINE, kBox, {"0,0 w40: 0'NAME'"}, {0, 0, 40, 10}},
    // A line exactly as wide as the box still fits.
    {"word_break_wraps_at_spaces", "aa bb cc dd", DT_WORDBREAK, {0, 0, 50, 30},
        {"0,0 w50: 0'aa bb'", "0,10 w50: 0'cc dd'"}, {0, 0, 50, 20}},
    {"word_break_aligns_each_line", "aa bb c", DT_WORDBREAK | DT_CENTER, {0, 0, 50, 30},
        {"0,0 w50: 0'aa bb'", "20,10 w10: 20'c'"}, {0, 0, 50, 20}},
    {"word_longer_than_the_line_stays_whole", "a verylongword b", DT_WORDBREAK, {0, 0, 50, 30},
        {"0,0 w10: 0'a'", "0,10 w120: 0'verylongword'", "0,20 w10: 0'b'"}, {0, 0, 120, 30}},
    {"single_line_does_not_wrap", "aa bb cc dd", DT_SINGLELINE | DT_WORDBREAK, {0, 0, 50, 30},
        {"0,0 w110: 0'aa bb cc dd'"}, {0, 0, 110, 10}},
    {"without_word_break_lines_run_on", "aa bb cc dd", 0, {0, 0, 50, 30}, {"0,0 w110: 0'aa bb cc dd'"},
        {0, 0, 110, 10}},
    // Stops every 40 pixels; a tab that ends exactly on one goes on to the next.
    {"tabs_expand_to_the_next_stop", "a\tbc\td", DT_EXPANDTABS, kBox, {"0,0 w90: 0'a' 40'bc' 80'd'"},
        {0, 0, 90, 10}},
    {"tab_on_a_stop", "abcd\te", DT_EXPANDTABS, kBox, {"0,0 w90: 0'abcd' 80'e'"}, {0, 0, 90, 10}},
    {"leading_and_trailing_tabs", "\tx\t", DT_EXPANDTABS, kBox, {"0,0 w80: 40'x'"}, {0, 0, 80, 10}},
    {"tabs_dropped_unless_expanded", "a\tb", DT_SINGLELINE, kBox, {"0,0 w20: 0'ab'"}, {0, 0, 20, 10}},
    {"control_characters_dropped", std::string("N\x01" "A\x1B\x00", 5), DT_SINGLELINE, kBox, {"0,0 w20: 0'NA'"},
        {0, 0, 20, 10}},
    {"ampersands_drawn_as_they_are", "A&&B&C", DT_SINGLELINE, kBox, {"0,0 w60: 0'A&&B&C'"}, {0, 0, 60, 10}},
    {"empty_text_is_one_empty_line", "", DT_CENTER, kBox, {"50,0 w0:"}, {0, 0, 0, 10}},
    // The extra after the last character is no ink: 4 x 15 - 5.
    {"extra_after_every_character_but_the_last", "NAME", DT_SINGLELINE | DT_CENTER, kBox, {"22,0 w55: 22'NAME'"},
        {0, 0, 55, 10}, 5},
    {"extra_after_characters_not_bytes", "Zo\xC3\xAB", DT_SINGLELINE, kBox, {"0,0 w40: 0'Zo\xC3\xAB'"},
        {0, 0, 40, 10}, 5},
    {"accents_composed_before_counting", "Zoe\xCC\x88", DT_SINGLELINE, kBox, {"0,0 w40: 0'Zo\xC3\xAB'"},
        {0, 0, 40, 10}, 5},
    // 10.25 rounds to 10 where the line is placed, and up to 11 when measured.
    {"calculated_width_rounds_up", "N", DT_SINGLELINE | DT_RIGHT, {10, 5, 60, 25}, {"50,5 w10: 50'N'"},
        {10, 5, 21, 15}, 0, 10.25},
};

class TextLayoutTable : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TextLayoutTable, PlacesEveryLineAndMeasuresTheBlock)
{
    const LayoutCase& c = GetParam();
    const TTextMetrics metrics = FakeMetrics(c.CharWidth, c.CharacterExtra);
    const TTextLayout layout = LayOutText(c.Text, c.Rect, TTextFormat::Decode(c.Format), metrics);
    EXPECT_EQ(Describe(layout, metrics.Ascent), c.Lines);
    EXPECT_EQ(layout.Calculated, c.Calculated);
    // Holds for empty lines and wrapped ones alike: 8 + 2 = 10.
    for (const TTextLine& line : layout.Lines)
        EXPECT_EQ(line.Box.height(), metrics.LineHeight());
}

// Row names become part of the test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TextLayoutTable, ::testing::ValuesIn(kLayoutCases),
    [](const auto& info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------------------
// The format word, decoded once.

struct DecodeCase {
    const char* Name;
    unsigned Format;
    TTextFormat Expected;
};

void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.Name; }

using enum TTextAlignment;
// Both enumerations have a Center. The horizontal one is brought in unqualified above, so the
// vertical values need names of their own.
constexpr auto VTop = TTextVerticalAlignment::Top;
constexpr auto VCenter = TTextVerticalAlignment::Center;
constexpr auto VBottom = TTextVerticalAlignment::Bottom;

// Values follow the order used in PrintTo: the two alignments, then single line, word break, tabs,
// no clip, calculate. 0x875 is 0x800 for no prefix, 0x40 tabs, 0x20 single line, 0x10 word break,
// 4 and 1 for the two centres. No prefix has no field, so it leaves no trace. Where both bits of a
// direction are set, the centre wins.
const DecodeCase kDecodeCases[] = {
    {"nothing", 0, {}},
    {"the_caption_on_one_line", 0x875, {Center, VCenter, true, true, true, false, false}},
    {"right_bottom", DT_RIGHT | DT_BOTTOM, {Right, VBottom}},
    {"centre_wins", DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM, {Center, VCenter}},
    {"no_clip_and_calc_rect", DT_NOCLIP | DT_CALCRECT | DT_NOPREFIX, {Left, VTop, false, false, false, true, true}},
};

class TextFormatDecoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(TextFormatDecoding, NamesEveryBitTheLayoutReads)
{
    EXPECT_EQ(TTextFormat::Decode(GetParam().Format), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Words, TextFormatDecoding, ::testing::ValuesIn(kDecodeCases),
    [](const auto& info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------------------
// Measuring without a canvas gives what a canvas measures: the same face,
// size and character extra.

TEST(MeasureText, AgreesWithACanvasMeasuringTheSameText)
{
    struct Case {
        const char* Name;
        const char* Face;
        int Height;
        std::string Text;
        unsigned Format;
        int Width;
        int CharacterExtra;
    };
    // A width of 0 is enough where the text cannot wrap; the label needs its 120 to have a line to
    // break at. The last row has a tab and extra spacing, so both must be counted the same way on
    // either side.
    const Case cases[] = {
        {"marquee", "Arial", -13, "Tansywick key chains", DT_SINGLELINE | DT_NOPREFIX, 0, 0},
        {"label_wrapped", "MS Sans Serif", -11, "A name cut from wood, letter by letter, with a scroll saw",
            DT_WORDBREAK | DT_NOPREFIX, 120, 0},
        {"caption_with_tracing", "Stencilia-Bold", -167, "N\tAME", DT_CENTER | DT_SINGLELINE | DT_EXPANDTABS, 620, 7},
    };
    // One pixel will do, as the canvas is asked to measure and not to draw.
    TBitmap bitmap(1, 1);
    TCanvas& canvas = bitmap.Canvas();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TFont font;
        font.SetName(c.Face);
        font.SetHeight(c.Height);
        canvas.SetFont(font);
        // Set for each row, because the canvas is shared and would otherwise keep the previous
        // row's spacing.
        canvas.SetTextCharacterExtra(c.CharacterExtra);
        TRect measured{3, 4, 3 + c.Width, 4};
        // With DT_CALCRECT the rectangle is an in and out value: its width limits wrapping, and
        // the measured block replaces it.
        canvas.DrawTextEx(c.Text, measured, c.Format | DT_CALCRECT);
        // Rules out two empty rectangles agreeing with each other.
        ASSERT_GT(measured.Width(), 0);
        EXPECT_EQ(MeasureText(c.Text, font, {3, 4, 3 + c.Width, 4}, TTextFormat::Decode(c.Format), c.CharacterExtra),
            measured);
    }
}

} // namespace

/*
 * Checks how a pattern command line becomes settings, and how the helpers beside it treat lengths,
 * output names and files of names. Many tests are tables: a struct holds one row, a fixture takes
 * it as its parameter and a single body runs it, so a new case is often just a new row. Option
 * rows pass through CommandLine and then, unless the locale's unit matters, through Parse.
 * Refusals are caught as EUsageError or ENamesFileError where their wording counts. Expected
 * lengths are in pattern pixels, 192 to the inch, and the font rows need the DejaVu and Liberation
 * families installed.
 */
#include "CuttingLength.h"
#include "GeneratedLocale.h"
#include "LengthOption.h"
#include "NamesFile.h"
#include "OutputNames.h"
#include "PatternOptions.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The program's name goes first, where a real argument list has it, so the rows hold only what a
// user would type after it. The bytes are read as UTF-8, which lets a row write an accented name
// directly.
QStringList CommandLine(const std::vector<const char*>& arguments)
{
    QStringList list{QStringLiteral("tansywick-pattern")};
    for (const char* argument : arguments)
        list << QString::fromUtf8(argument);
    return list;
}

// Plain lengths in inches, whatever this machine's locale measures in.
TPatternOptions Parse(const QStringList& arguments) { return ParsePatternOptions(arguments, TLengthUnit::Inches); }

// Only -o is given, since a command line without an output file is refused. The other tables
// repeat these numbers as their defaults: size 125, length 624 (3.25 inches at 192 to the inch),
// position 0 and spacing 1. A changed default therefore has to be changed there too.
TEST(PatternOptions, DefaultsAreTheWindowsStartingSettings)
{
    const TPatternOptions options = Parse(CommandLine({"-o", "key.bmp"}));
    EXPECT_EQ(options.Settings.Text, "NAME");
    EXPECT_EQ(options.Settings.TextSize, 125);
    EXPECT_EQ(options.Settings.OvalLength, 624);
    EXPECT_EQ(options.Settings.TextPosition, 0);
    EXPECT_EQ(options.Settings.LetterSpacing, 1);
    EXPECT_FALSE(options.Back);
    EXPECT_EQ(options.Format, TPatternFormat::Bmp);
    EXPECT_FALSE(options.Paper.has_value());
    // The stencil face, bridged islands, a sixteenth of an inch, 0.6 mm and 0.5 mm.
    EXPECT_EQ(options.Settings.FontFamily, "");
    // In pattern pixels a sixteenth of an inch is 192 / 16 = 12, 0.6 mm is about 4.54 and 0.5 mm
    // about 3.78.
    EXPECT_TRUE(options.Settings.Cutting.BridgeIslands);
    EXPECT_DOUBLE_EQ(options.Settings.Cutting.BridgeWidth, 12.0);
    EXPECT_DOUBLE_EQ(options.Settings.Cutting.MinimumWall, 0.6 / 25.4 * 192);
    EXPECT_DOUBLE_EQ(options.Settings.Cutting.Blade, 0.5 / 25.4 * 192);
    EXPECT_FALSE(options.Fit);
    EXPECT_FALSE(options.Check);
}

// Names at the length limit and one beyond it.
#define HUNDRED_A "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
// HUNDRED_A is a macro because only literals can be joined by writing them side by side; that is
// how the name one character too long gets its extra letter.
constexpr const char* Hundred = HUNDRED_A;
constexpr const char* HundredAndOne = HUNDRED_A "a";
#undef HUNDRED_A
// Ten characters of four UTF-8 bytes each. Repeated ten times they make 100 characters, but 400
// bytes and 200 UTF-16 units in a QString, so a limit that counted bytes or QString::size() would
// refuse HundredKeys.
#define TEN_KEYS "\xF0\x9F\x94\x91\xF0\x9F\x94\x91\xF0\x9F\x94\x91\xF0\x9F\x94\x91\xF0\x9F\x94\x91" \
                 "\xF0\x9F\x94\x91\xF0\x9F\x94\x91\xF0\x9F\x94\x91\xF0\x9F\x94\x91\xF0\x9F\x94\x91"
constexpr const char* HundredKeys = TEN_KEYS TEN_KEYS TEN_KEYS TEN_KEYS TEN_KEYS TEN_KEYS TEN_KEYS TEN_KEYS TEN_KEYS TEN_KEYS;
#undef TEN_KEYS

// Vectors, not initializer lists: a list's array would not outlive the table.
struct GoodLine {
    std::vector<const char*> Arguments;
    // The expected name in UTF-8 bytes.
    std::string Text;
    int TextSize;
    int OvalLength;
    int TextPosition;
    int LetterSpacing;
    TPatternFormat Format;
    bool Back;
};

// Holds no state of its own; it only carries the row to the test body.
class AcceptedCommandLine : public ::testing::TestWithParam<GoodLine> {};

// Every column is compared for every row, so a row that gives one option also shows that the
// others kept their defaults.
TEST_P(AcceptedCommandLine, SetsWhatItSays)
{
    const GoodLine& line = GetParam();
    const TPatternOptions options = Parse(CommandLine(line.Arguments));
    EXPECT_EQ(options.Settings.Text, line.Text);
    EXPECT_EQ(options.Settings.TextSize, line.TextSize);
    EXPECT_EQ(options.Settings.OvalLength, line.OvalLength);
    EXPECT_EQ(options.Settings.TextPosition, line.TextPosition);
    EXPECT_EQ(options.Settings.LetterSpacing, line.LetterSpacing);
    EXPECT_EQ(options.Format, line.Format);
    EXPECT_EQ(options.Back, line.Back);
}

// The first rows sit on the limits: size 55 and 300, length 336 and 960, position 0 and 200,
// spacing 20, with the default spacing of 1 as its lower end. Options are given both as two
// arguments and joined with an equals sign. For the lengths in inches, 1.75 * 192 = 336 and 5 *
// 192 = 960 are exact, while 3.1 * 192 = 595.2 rounds down to 595. Format names and extensions are
// matched whatever their case.
INSTANTIATE_TEST_SUITE_P(Table, AcceptedCommandLine,
    ::testing::Values(
        GoodLine{{"--text", "Zoë", "--size", "55", "--length", "336", "--position", "0", "--spacing", "20", "-o",
                     "a.png"},
            "Zoë", 55, 336, 0, 20, TPatternFormat::Png, false},
        GoodLine{{"--text=Anna", "--size=300", "--length=960", "--position=200", "-o", "a.SVG", "--back"}, "Anna",
            300, 960, 200, 1, TPatternFormat::Svg, true},
        // Inches go to the nearest pattern pixel, 192 to the inch.
        GoodLine{{"--inches", "1.75", "-o", "a.pdf"}, "NAME", 125, 336, 0, 1, TPatternFormat::Pdf, false},
        GoodLine{{"--inches", "5", "-o", "a.bmp"}, "NAME", 125, 960, 0, 1, TPatternFormat::Bmp, false},
        GoodLine{{"--inches", "3.1", "-o", "a.bmp"}, "NAME", 125, 595, 0, 1, TPatternFormat::Bmp, false},
        // 441.6 and 337.92 pixels: the nearest, not the one below.
        GoodLine{{"--inches", "2.3", "-o", "a.bmp"}, "NAME", 125, 442, 0, 1, TPatternFormat::Bmp, false},
        GoodLine{{"--inches", "1.76", "-o", "a.bmp"}, "NAME", 125, 338, 0, 1, TPatternFormat::Bmp, false},
        // The format option wins over the name's extension, and a name needs none then.
        GoodLine{{"--format", "PNG", "-o", "pattern.bmp"}, "NAME", 125, 624, 0, 1, TPatternFormat::Png, false},
        GoodLine{{"--format", "svg", "--output", "pattern"}, "NAME", 125, 624, 0, 1, TPatternFormat::Svg, false},
        // An empty name is an empty oval, as in the window; a name may start with a dash.
        GoodLine{{"--text", "", "-o", "a.bmp"}, "", 125, 624, 0, 1, TPatternFormat::Bmp, false},
        GoodLine{{"--text=-x-", "-o", "a.bmp"}, "-x-", 125, 624, 0, 1, TPatternFormat::Bmp, false},
        // Standard output, with the format given.
        GoodLine{{"--format", "svg", "-o", "-"}, "NAME", 125, 624, 0, 1, TPatternFormat::Svg, false},
        GoodLine{{"--format", "pdf", "--back", "-o", "-"}, "NAME", 125, 624, 0, 1, TPatternFormat::Pdf, true},
        // A hundred characters is the most; one beyond the basic plane counts once.
        GoodLine{{"--text", Hundred, "-o", "a.bmp"}, Hundred, 125, 624, 0, 1, TPatternFormat::Bmp, false},
        GoodLine{{"--text", HundredKeys, "-o", "a.bmp"}, HundredKeys, 125, 624, 0, 1, TPatternFormat::Bmp, false}));

// A command line that must be refused. Says holds just enough of the message to tell which rule
// refused it, so a row can leave out the end of a message that depends on the machine, such as a
// list of fonts.
struct BadLine {
    std::vector<const char*> Arguments;
    const char* Says; // part of the message
};

class RefusedCommandLine : public ::testing::TestWithParam<BadLine> {};

// Written with try and catch, not EXPECT_THROW, because the message has to be looked at too. An
// exception of another type is not caught here, and GoogleTest reports it as a failure of that
// row.
TEST_P(RefusedCommandLine, IsAUsageErrorThatSaysWhy)
{
    try {
        Parse(CommandLine(GetParam().Arguments));
        // Reached only when the parser returned, so a row that is wrongly accepted fails here and
        // not silently.
        ADD_FAILURE() << "accepted";
    } catch (const EUsageError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().Says), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedCommandLine,
    ::testing::Values(BadLine{{"--size", "54", "-o", "a.bmp"}, "--size must be from 55 to 300, not 54"},
        BadLine{{"--size", "301", "-o", "a.bmp"}, "--size must be from 55 to 300"},
        BadLine{{"--length", "335", "-o", "a.bmp"}, "--length must be from 336 to 960"},
        BadLine{{"--length", "961", "-o", "a.bmp"}, "--length must be from 336 to 960"},
        BadLine{{"--position", "-1", "-o", "a.bmp"}, "--position must be from 0 to 200"},
        BadLine{{"--position", "201", "-o", "a.bmp"}, "--position must be from 0 to 200"},
        BadLine{{"--spacing", "0", "-o", "a.bmp"}, "--spacing must be from 1 to 20"},
        BadLine{{"--spacing", "21", "-o", "a.bmp"}, "--spacing must be from 1 to 20"},
        BadLine{{"--size", "12.5", "-o", "a.bmp"}, "--size takes a whole number"},
        BadLine{{"--size", "big", "-o", "a.bmp"}, "--size takes a whole number"},
        BadLine{{"--inches", "1.7", "-o", "a.bmp"}, "--inches must be from 1.75 to 5"},
        BadLine{{"--inches", "5.01", "-o", "a.bmp"}, "--inches must be from 1.75 to 5"},
        // The limits are exact, though both round to a pixel in range.
        BadLine{{"--inches", "1.748", "-o", "a.bmp"}, "--inches must be from 1.75 to 5, not 1.748"},
        BadLine{{"--inches", "5.001", "-o", "a.bmp"}, "--inches must be from 1.75 to 5, not 5.001"},
        BadLine{{"--text", HundredAndOne, "-o", "a.bmp"}, "--text is longer than 100 characters"},
        BadLine{{"-o", "-"}, "-o - writes to standard output: give --format"},
        BadLine{{"--format", "bmp", "--back", "-o", "-"}, "--back writes a second file"},
        BadLine{{"--inches", "nan", "-o", "a.bmp"}, "--inches takes a number"},
        BadLine{{"--inches", "3", "--length", "600", "-o", "a.bmp"}, "cannot be used together"},
        BadLine{{"--text", "A", "--names", "n.txt", "-o", "{name}.bmp"}, "cannot be used together"},
        BadLine{{"--colour", "red", "-o", "a.bmp"}, "Unknown option 'colour'"},
        BadLine{{"--size", "-o", "a.bmp"}, "--size takes a whole number"},
        BadLine{{"-o"}, "Missing value after '-o'"},
        BadLine{{"--text", "A"}, "no output file"},
        BadLine{{"-o", "a.bmp", "stray"}, "unexpected argument \"stray\""},
        BadLine{{"-o", "a.bmp", "--size", "60", "--size", "70"}, "--size is given more than once"},
        BadLine{{"-o", "a.bmp", "-o", "b.bmp"}, "-o is given more than once"},
        BadLine{{"-o", "a.jpg"}, "cannot tell the format of \"a.jpg\""},
        BadLine{{"--format", "jpeg", "-o", "a.bmp"}, "--format must be bmp, png, svg, dxf or pdf"},
        BadLine{{"--paper", "legal", "-o", "a.pdf"}, "--paper must be letter or a4"},
        // Every name would replace the one before.
        BadLine{{"--names", "n.txt", "-o", "all.bmp"}, "-o must hold {name} or {n}"},
        BadLine{{"--font", "", "-o", "a.bmp"}, "--font needs the name of a font family"},
        BadLine{{"--font", "Zoë Serif", "-o", "a.bmp"}, "unknown font \"Zoë Serif\"; the closest installed are"},
        BadLine{{"--font=  ", "-o", "a.bmp"}, "--font needs the name of a font family"},
        BadLine{{"--font", "DejaVu Sans Thin", "-o", "a.bmp"}, "font \"DejaVu Sans\" has no style \"Thin\"; its styles are"},
        BadLine{{"--font", "DejaVu Sans:style=Italic", "-o", "a.bmp"},
            "font \"DejaVu Sans\" has no style \"Italic\"; its styles are"},
        BadLine{{"--font", "DejaVu Sans:weight=200", "-o", "a.bmp"},
            "--font takes FAMILY or FAMILY:style=STYLE, not \"DejaVu Sans:weight=200\""},
        BadLine{{"--font", "Zoe Sanz:style=Bold", "-o", "a.bmp"}, "unknown font \"Zoe Sanz\"; the closest installed are"},
        BadLine{{"--font", "Zoe Sanz Bold", "-o", "a.bmp"}, "unknown font \"Zoe Sanz Bold\"; the closest"},
        BadLine{{"--font", ":style=Bold", "-o", "a.bmp"}, "--font needs the name of a font family"},
        BadLine{{"--bridges", "on", "-o", "a.bmp"}, "--bridges must be auto or off, not \"on\""},
        BadLine{{"--bridges", "", "-o", "a.bmp"}, "--bridges must be auto or off"},
        BadLine{{"--bridge-width", "0", "-o", "a.bmp"}, "--bridge-width must be more than 0, not 0"},
        BadLine{{"--bridge-width", "-1mm", "-o", "a.bmp"}, "--bridge-width must be more than 0, not -1mm"},
        BadLine{{"--bridge-width", "4in", "-o", "a.bmp"}, "--bridge-width 4in is longer than the oval (3.25 in)"},
        BadLine{{"--min-wall", "3.25", "-o", "a.bmp"}, "--min-wall 3.25 is as long as the oval (3.25 in)"},
        BadLine{{"--min-wall", "thin", "-o", "a.bmp"}, "--min-wall takes a length"},
        // The oval is checked at its own length, wherever that was given.
        BadLine{{"--blade", "2in", "--inches", "1.75", "-o", "a.bmp"},
            "--blade 2in is longer than the oval (1.75 in)"},
        BadLine{{"--blade", "337px", "--length", "336", "-o", "a.bmp"}, "--blade 337px is longer than the oval"},
        BadLine{{"--length", "595", "--blade", "3.1in", "-o", "a.bmp"},
            "--blade 3.1in is longer than the oval (3.099 in)"},
        BadLine{{"--blade", "1mm", "--blade", "2mm", "-o", "a.bmp"}, "--blade is given more than once"},
        BadLine{{"--hole-clearance", "4in", "-o", "a.bmp"}, "--hole-clearance 4in is longer than the oval (3.25 in)"},
        BadLine{{"--rim-clearance", "wide", "-o", "a.bmp"}, "--rim-clearance takes a length"},
        BadLine{{"--rim-clearance", "0", "-o", "a.bmp"}, "--rim-clearance must be more than 0, not 0"},
        BadLine{{"-o", "a.bmp", "--blade"}, "Missing value after '--blade'"},
        BadLine{{"--drill", "0", "-o", "a.pdf"}, "--drill must be more than 0, not 0"},
        BadLine{{"--drill", "4in", "-o", "a.pdf"}, "--drill 4in is longer than the oval (3.25 in)"},
        BadLine{{"--drill-marks", "yes", "-o", "a.pdf"}, "--drill-marks must be on or off, not \"yes\""},
        BadLine{{"--drill-marks", "on", "-o", "a.bmp"}, "--drill-marks on has no bitmap"},
        BadLine{{"--drill-marks", "on", "-o", "a.png"}, "--drill-marks on has no bitmap"},
        BadLine{{"--fit", "--size", "125", "-o", "a.bmp"}, "--fit and --size cannot be used together"},
        BadLine{{"--fit=yes", "-o", "a.bmp"}, "Unexpected value after '--fit'"}));

// What is typed after --font, and the family and style it must be split into. An empty Style
// stands for the family's regular face.
struct FaceLine {
    const char* Typed;
    const char* Family;
    const char* Style;
};

// GoogleTest finds this by the argument's type and uses it to print the parameter; without it a
// failing row would be shown as the raw bytes of three pointers.
void PrintTo(const FaceLine& line, std::ostream* out) { *out << '"' << line.Typed << '"'; }

class AcceptedFace : public ::testing::TestWithParam<FaceLine> {};

// Family and style are compared separately, because one typed string may hold both and a wrong
// split could still look right when joined.
TEST_P(AcceptedFace, IsTheInstalledFamilyAndStyle)
{
    const TPatternOptions options = Parse(CommandLine({"--font", GetParam().Typed, "-o", "key.bmp"}));
    EXPECT_EQ(options.Settings.FontFamily, GetParam().Family);
    EXPECT_EQ(options.Settings.FontStyle, GetParam().Style);
}

// Case and outer spaces do not matter, and the result has the installed spelling: "liberation sans
// bold italic" becomes Liberation Sans with Bold Italic. A style may follow the family after a
// space or after a colon as style=, with spaces round the colon and any case in the word style.
INSTANTIATE_TEST_SUITE_P(Faces, AcceptedFace,
    ::testing::Values(FaceLine{"DejaVu Sans", "DejaVu Sans", ""},
        FaceLine{"DejaVu Sans Bold", "DejaVu Sans", "Bold"},
        FaceLine{"liberation sans bold italic", "Liberation Sans", "Bold Italic"},
        FaceLine{"DejaVu Sans:style=Bold", "DejaVu Sans", "Bold"},
        FaceLine{" DejaVu Sans : Style=bold ", "DejaVu Sans", "Bold"},
        // The longest family wins: this is Mono's bold, not Sans's "Mono Bold".
        FaceLine{"DejaVu Sans Mono Bold", "DejaVu Sans Mono", "Bold"},
        // The regular face goes by no style, whatever it is called.
        FaceLine{"DejaVu Sans Book", "DejaVu Sans", ""},
        FaceLine{"Liberation Serif:style=Regular", "Liberation Serif", ""},
        FaceLine{"Liberation Serif Bold Italic", "Liberation Serif", "Bold Italic"}));

// A style the family lacks names every one it has, so the next try is right.
TEST(RefusedFace, NamesEveryStyleOfTheFamily)
{
    // The family name is the part that matches, so "Light" is left over as the style and the
    // refusal is about the style, not about an unknown font.
    try {
        Parse(CommandLine({"--font", "Liberation Serif Light", "-o", "key.bmp"}));
        FAIL() << "a style Liberation Serif lacks was taken";
    } catch (const EUsageError& error) {
        const std::string message = error.what();
        // The quotes belong to what is searched for. Without them Bold and Italic would be found
        // inside "Bold Italic" and a list that lacked either would still pass.
        for (const char* style : {"\"Regular\"", "\"Bold\"", "\"Italic\"", "\"Bold Italic\""})
            EXPECT_NE(message.find(style), std::string::npos) << message;
    }
}

// Expected cutting settings of one command line. A row spells out every field, so an option that
// disturbed a neighbouring setting would show.
struct CuttingLine {
    std::vector<const char*> Arguments;
    std::string FontFamily;
    bool BridgeIslands;
    double BridgeWidth; // pattern pixels
    // In pattern pixels too, as is Blade.
    double MinimumWall;
    double Blade;
    bool Fit;
    bool Check;
};

// The defaults again, named so that a row shows at a glance which lengths it leaves alone: 12,
// about 4.54 and about 3.78 pixels.
constexpr double Sixteenth = 12.0;
constexpr double Wall = 0.6 / 25.4 * 192;
constexpr double Kerf = 0.5 / 25.4 * 192;

class AcceptedCuttingLine : public ::testing::TestWithParam<CuttingLine> {};

TEST_P(AcceptedCuttingLine, ReachesTheSettings)
{
    const CuttingLine& line = GetParam();
    // A copy, as the parameter is const. The output file every row needs is added after the row's
    // own options, which keeps the rows short.
    std::vector<const char*> arguments = line.Arguments;
    arguments.insert(arguments.end(), {"-o", "key.bmp"});
    const TPatternOptions options = Parse(CommandLine(arguments));
    EXPECT_EQ(options.Settings.FontFamily, line.FontFamily);
    EXPECT_EQ(options.Settings.Cutting.BridgeIslands, line.BridgeIslands);
    // The parser may do its arithmetic in another order than the row's expression, so the last
    // bits of a length in millimetres can differ; a billionth of a pixel allows for that.
    EXPECT_NEAR(options.Settings.Cutting.BridgeWidth, line.BridgeWidth, 1e-9);
    EXPECT_NEAR(options.Settings.Cutting.MinimumWall, line.MinimumWall, 1e-9);
    EXPECT_NEAR(options.Settings.Cutting.Blade, line.Blade, 1e-9);
    EXPECT_EQ(options.Fit, line.Fit);
    EXPECT_EQ(options.Check, line.Check);
    // None of them moves the letters or the oval.
    EXPECT_EQ(options.Settings.TextSize, 125);
    EXPECT_EQ(options.Settings.Text, "NAME");
}

// Plain numbers are inches, so 0.1 is 19.2 pixels, and 0.03in is 5.76. A bridge of 4 inches is 768
// pixels, more than the default oval's 624 but less than the 960 that --inches 5 gives, so lengths
// can only be compared with the oval once the whole line has been read. A wall of 959 pixels is
// one short of its oval of 960. The font " dejavu serif " comes out trimmed and in its installed
// spelling.
INSTANTIATE_TEST_SUITE_P(Table, AcceptedCuttingLine,
    ::testing::Values(
        // A family is passed on as typed, spaces and accents included.
        CuttingLine{{"--font", "DejaVu Sans"}, "DejaVu Sans", true, Sixteenth, Wall, Kerf, false, false},
        CuttingLine{{"--font= dejavu serif "}, "DejaVu Serif", true, Sixteenth, Wall, Kerf, false, false},
        CuttingLine{{"--bridges", "off"}, "", false, Sixteenth, Wall, Kerf, false, false},
        CuttingLine{{"--bridges=AUTO", "--bridge-width", "2mm"}, "", true, 2 / 25.4 * 192, Wall, Kerf, false, false},
        CuttingLine{{"--bridge-width", "0.1", "--min-wall", "1mm", "--blade", "3px"}, "", true, 19.2, 1 / 25.4 * 192,
            3, false, false},
        CuttingLine{{"--blade=0.03in", "--min-wall=.5 mm"}, "", true, Sixteenth, 0.5 / 25.4 * 192, 5.76, false,
            false},
        // Longer than the default oval, but --inches comes later and makes room.
        CuttingLine{{"--bridge-width", "4in", "--inches", "5"}, "", true, 768, Wall, Kerf, false, false},
        CuttingLine{{"--min-wall", "959px", "--length", "960"}, "", true, Sixteenth, 959, Kerf, false, false},
        CuttingLine{{"--fit"}, "", true, Sixteenth, Wall, Kerf, true, false},
        CuttingLine{{"--check", "--fit", "--bridges", "off"}, "", false, Sixteenth, Wall, Kerf, true, true}));

// The wood kept round the key-ring hole and inside the rim: round inches
// unless told, each its own setting.
TEST(PatternOptions, ClearancesReachTheSettingsAndDefaultToAnEighthAndASixteenth)
{
    // At 192 pixels to the inch the hole keeps 24 and the rim 12.
    const TPatternOptions defaults = Parse(CommandLine({"-o", "key.bmp"}));
    EXPECT_DOUBLE_EQ(defaults.Settings.Cutting.HoleClearance, 192 / 8.0);
    EXPECT_DOUBLE_EQ(defaults.Settings.Cutting.RimClearance, 192 / 16.0);
    const TPatternOptions chosen =
        Parse(CommandLine({"--hole-clearance", "0.25", "--rim-clearance=2mm", "-o", "key.bmp"}));
    // A quarter of an inch is exactly 48 pixels, so this can be compared more strictly than the 2
    // mm below, which is about 15.12 and has no exact double.
    EXPECT_DOUBLE_EQ(chosen.Settings.Cutting.HoleClearance, 48);
    EXPECT_NEAR(chosen.Settings.Cutting.RimClearance, 2 / 25.4 * 192, 1e-9);
    // The three lengths all describe wood left standing, so this makes sure that choosing the
    // clearances does not move the minimum wall.
    EXPECT_DOUBLE_EQ(chosen.Settings.Cutting.MinimumWall, defaults.Settings.Cutting.MinimumWall);
}

// A sixteenth of an inch unless told, and marks wherever they can go.
TEST(PatternOptions, DrillSizeAndMarksReachTheRun)
{
    // The output is a PDF here because marks are on by default only in the sense of being allowed;
    // asking for them with a bitmap is refused in the table above.
    const TPatternOptions defaults = Parse(CommandLine({"-o", "key.pdf"}));
    EXPECT_DOUBLE_EQ(defaults.Settings.Cutting.Drill, 192 / 16.0);
    EXPECT_TRUE(defaults.DrillMarks);
    const TPatternOptions chosen = Parse(CommandLine({"--drill", "2mm", "--drill-marks", "off", "-o", "key.dxf"}));
    EXPECT_NEAR(chosen.Settings.Cutting.Drill, 2 / 25.4 * 192, 1e-9);
    EXPECT_FALSE(chosen.DrillMarks);
    // Drill and blade are both tool sizes with nearly the same kind of value, so the blade is
    // checked to have stayed at its default.
    EXPECT_DOUBLE_EQ(chosen.Settings.Cutting.Blade, defaults.Settings.Cutting.Blade);
    // Off is no request of a bitmap: a script may say it for every format.
    EXPECT_FALSE(Parse(CommandLine({"--drill-marks", "OFF", "-o", "key.bmp"})).DrillMarks);
}

// A size of 1 is below the minimum of 55 and no output file is named, yet help is granted: the
// request for it has to be honoured before the other options are checked. A user who got an option
// wrong can then still ask for help on the same line.
TEST(PatternOptions, HelpAndVersionNeedNothingElse)
{
    EXPECT_TRUE(Parse(CommandLine({"--help"})).Help);
    EXPECT_TRUE(Parse(CommandLine({"-h", "--size", "1"})).Help);
    EXPECT_TRUE(Parse(CommandLine({"--version"})).Version);
}

TEST(PatternOptions, HelpDocumentsEveryOptionAndItsRange)
{
    const QString help = PatternHelpText();
    // Each entry is looked for as a plain substring. The one with a line break in it also fixes
    // where the help text wraps, so rewrapping that sentence breaks this test even if no word
    // changes. The ranges are written out here as text, apart from the numbers in the tables
    // above, and need changing with them.
    for (const char* shown : {"--text", "--length", "--inches", "--size", "--position", "--spacing", "--back",
             "--format", "-o, --output", "--paper", "--names", "{name}", "{n}", "--help", "--version",
             "336 to 960", "1.75 to 5", "55 to 300", "0 to 200", "1 to 20", "Exit status", "--font FAMILY",
             "--fit", "--check", "--bridges auto|off", "--bridge-width LENGTH", "--min-wall LENGTH",
             "--blade LENGTH", "mm, in or px", "(default 0.0625in)", "(default 0.6mm)", "(default 0.5mm)",
             "--hole-clearance LENGTH", "(default 0.125in)", "--rim-clearance LENGTH", "clearance",
             "An island", "A bridge", "A wall", "kerf", "3 when\n--check found", "--drill LENGTH",
             "--drill-marks on|off", "(default 0.0625in)"})
        EXPECT_TRUE(help.contains(QString::fromUtf8(shown))) << shown;
}

TEST(PatternOptions, HelpFitsEightyColumns)
{
    // Length is counted in UTF-16 units, which equals columns as long as the text keeps to plain
    // single-width characters. A line of exactly 80 still passes. The expression further down
    // looks for a percent sign followed by a digit, which is what QString::arg leaves behind when
    // it is given too few values.
    const QStringList lines = PatternHelpText().split(u'\n');
    for (const QString& line : lines)
        EXPECT_LE(line.size(), 80) << line.toStdString();
    // Every placeholder was filled in.
    EXPECT_FALSE(PatternHelpText().contains(QRegularExpression(QStringLiteral("%\\d"))));
}

TEST(PatternOptions, PaperCanBeChosenOrLeftToTheLocale)
{
    // Paper is optional, and an empty optional is equal to no paper size, so a choice that got
    // lost fails here as well. The default test covers the other half: with no --paper the value
    // stays empty. The choice is read whatever its case.
    EXPECT_EQ(Parse(CommandLine({"--paper", "Letter", "-o", "a.pdf"})).Paper, TPaperSize::Letter);
    EXPECT_EQ(Parse(CommandLine({"--paper", "a4", "-o", "a.pdf"})).Paper, TPaperSize::A4);
}

// A name as it comes from the user, and the part of a file name it must turn into, both in UTF-8.
struct NameCase {
    const char* Name;
    const char* Safe;
};

class SafeName : public ::testing::TestWithParam<NameCase> {};

// Besides the exact result, the absence of a slash is checked for each row, so a row whose
// expected text was itself wrong could not let one through.
TEST_P(SafeName, NeverLeavesItsFolder)
{
    const QString safe = SafeFileNamePart(QString::fromUtf8(GetParam().Name));
    EXPECT_EQ(safe.toStdString(), GetParam().Safe);
    EXPECT_FALSE(safe.contains(u'/'));
}

// Each unwanted character becomes one underscore, so the two control characters after "bell" give
// two. Dots stay inside a longer name, since ".._.._etc_passwd" is only an odd file name, but "."
// and ".." on their own mean folders and are replaced whole. An empty name becomes "_" so that
// there is still something to call the file. The literal before "bom" is split because b is a
// hexadecimal digit and would be read as part of the escape.
INSTANTIATE_TEST_SUITE_P(Table, SafeName,
    ::testing::Values(NameCase{"Anna", "Anna"}, NameCase{"Zoë Ünal", "Zoë Ünal"},
        NameCase{"../../etc/passwd", ".._.._etc_passwd"}, NameCase{"a\\b", "a_b"}, NameCase{"..", "__"},
        NameCase{".", "_"}, NameCase{"", "_"}, NameCase{"tab\there", "tab_here"},
        NameCase{"bell\x07\x1b[31m", "bell__[31m"}, NameCase{"line\xE2\x80\xA8sep", "line_sep"},
        NameCase{"\xF0\x9F\x94\x91key", "\xF0\x9F\x94\x91key"},
        // Invisible format characters would hide what a file really is.
        NameCase{"Eve\xE2\x80\xAEgpj.exe", "Eve_gpj.exe"}, NameCase{"\xE2\x81\xA6x\xE2\x81\xA7\xE2\x81\xA8\xE2\x81\xA9", "_x___"},
        NameCase{"zero\xE2\x80\x8Bwidth", "zero_width"}, NameCase{"no\xEF\xBB\xBF" "bom", "no_bom"},
        NameCase{"tag\xF3\xA0\x80\x81", "tag_"}));

TEST(OutputTemplate, FillsInNameAndNumberAndKeepsItsOwnFolders)
{
    // The slash in the template stays and makes a folder, while the slash in the name "a/b"
    // becomes an underscore. Only the inserted part is made harmless, never the path the user
    // chose.
    EXPECT_EQ(ExpandOutputTemplate(QStringLiteral("keys/{n}-{name}.bmp"), QStringLiteral("a/b"), 7),
        QStringLiteral("keys/7-a_b.bmp"));
    // A placeholder is filled in wherever it occurs, here once as the folder and once as the file.
    EXPECT_EQ(ExpandOutputTemplate(QStringLiteral("{name}/{name}.svg"), QStringLiteral("Ida"), 1),
        QStringLiteral("Ida/Ida.svg"));
    // Braces that are not a placeholder stay, and a name's own braces are not read again.
    EXPECT_EQ(ExpandOutputTemplate(QStringLiteral("{x}{name}.png"), QStringLiteral("{n}"), 3),
        QStringLiteral("{x}{n}.png"));
    // Placeholders are matched in lower case only, so {N} is ordinary text and a run over many
    // names would refuse it as a template.
    EXPECT_TRUE(IsOutputTemplate(QStringLiteral("a{n}.bmp")));
    EXPECT_FALSE(IsOutputTemplate(QStringLiteral("a{N}.bmp")));
}

TEST(OutputTemplate, BackSideGoesBesideTheFront)
{
    // The suffix goes before the last dot of the file's own name. Dots in folders do not count:
    // "dir.d/anna" has no extension and simply gets _back at its end. A name that is nothing but
    // ".svg" is taken as having no extension either, so the suffix follows it.
    EXPECT_EQ(BackSideOutputName(QStringLiteral("keys/anna.bmp")), QStringLiteral("keys/anna_back.bmp"));
    EXPECT_EQ(BackSideOutputName(QStringLiteral("anna.svg")), QStringLiteral("anna_back.svg"));
    EXPECT_EQ(BackSideOutputName(QStringLiteral("v1.2/anna.png")), QStringLiteral("v1.2/anna_back.png"));
    EXPECT_EQ(BackSideOutputName(QStringLiteral("dir.d/anna")), QStringLiteral("dir.d/anna_back"));
    EXPECT_EQ(BackSideOutputName(QStringLiteral(".svg")), QStringLiteral(".svg_back"));
}

// A length as typed and its value in pattern pixels.
struct LengthCase {
    const char* Text;
    double Pixels;
};

class AcceptedLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(AcceptedLength, GivesPatternPixels)
{
    // The option's name is needed only for the wording of a refusal. Inches are passed as the unit
    // for numbers that name none, so "3" means 576 pixels.
    EXPECT_NEAR(ParseLength(QString::fromUtf8(GetParam().Text), QStringLiteral("blade"), TLengthUnit::Inches), GetParam().Pixels, 1e-9)
        << GetParam().Text;
}

// For example, 1.5875mm is 1.5875 / 25.4 = 0.0625 inch, and times 192 that is 12 pixels. In
// "1-1/2" the dash joins the whole number to its fraction and subtracts nothing, giving 1.5 inches
// or 288 pixels. A fraction standing alone may be more than one, as 3/2 and 24/2 are. A number may
// begin or end with its point, and a leading plus is allowed.
INSTANTIATE_TEST_SUITE_P(Table, AcceptedLength,
    ::testing::Values(
        // A sixteenth of an inch, every way it can be written.
        LengthCase{"0.0625", 12}, LengthCase{"1.5875mm", 12}, LengthCase{"12px", 12}, LengthCase{"0.0625in", 12},
        LengthCase{"1.5875 mm", 12}, LengthCase{" 12 px ", 12}, LengthCase{"0.0625IN", 12}, LengthCase{"12PX", 12},
        LengthCase{".0625", 12}, LengthCase{"+12px", 12}, LengthCase{"2.", 384}, LengthCase{"0.5mm", 0.5 / 25.4 * 192},
        LengthCase{"25.4mm", 192}, LengthCase{"3", 576}, LengthCase{"0.5px", 0.5},
        // Fractions and mixed numbers, as woodworkers' plans give them.
        LengthCase{"1/16in", 0.0625 * 192}, LengthCase{"3/64 in", 0.046875 * 192}, LengthCase{"1 1/2in", 1.5 * 192},
        LengthCase{"1/16", 12}, LengthCase{"1-1/2\"", 1.5 * 192}, LengthCase{"1 1/2 \"", 1.5 * 192},
        LengthCase{"1  3/4", 1.75 * 192}, LengthCase{"+1/16", 12}, LengthCase{"3/2in", 1.5 * 192},
        LengthCase{"1/2mm", 0.5 / 25.4 * 192}, LengthCase{"24/2px", 12}, LengthCase{"0 1/16", 12},
        LengthCase{"1/16IN", 12}, LengthCase{"1/16\xE2\x80\xB3", 12}));

// Text that must be refused as a length. Says is either the general explanation of what a length
// is, or the more exact words for a number that is zero or negative.
struct RefusedLengthCase {
    const char* Text;
    const char* Says; // part of the message
};

class RefusedLength : public ::testing::TestWithParam<RefusedLengthCase> {};

// A different option name than in the accepted table, so that the message is seen to use the name
// it was given.
TEST_P(RefusedLength, IsAUsageErrorNamingTheOption)
{
    try {
        const double pixels = ParseLength(QString::fromUtf8(GetParam().Text), QStringLiteral("min-wall"), TLengthUnit::Inches);
        ADD_FAILURE() << GetParam().Text << " gave " << pixels;
    } catch (const EUsageError& error) {
        const std::string message = error.what();
        // rfind with a start of 0 can only match at the very beginning, so this asks that the
        // message opens with the option. The blank at the end keeps a longer option name from
        // passing.
        EXPECT_EQ(message.rfind("--min-wall ", 0), 0u) << message;
        EXPECT_NE(message.find(GetParam().Says), std::string::npos) << message;
    }
}

// What a length is, as the refusal of text that is none says.
constexpr const char* Accepted = "takes a length in inches, or with mm, in or px (192 px to the inch)";

// There are two kinds of refusal. Text that is no length at all gets the general explanation,
// which includes exponents such as 1e-2, decimal commas, unknown units and a division by zero. A
// well-formed number that is zero or less, such as 0/16 or -1mm, is told that it must be more than
// 0. After a whole number the fraction has to be less than one: 3/2in is accepted on its own, but
// "1 3/2in" and "1 1/1" are not.
INSTANTIATE_TEST_SUITE_P(Table, RefusedLength,
    ::testing::Values(RefusedLengthCase{"", Accepted}, RefusedLengthCase{"   ", Accepted},
        RefusedLengthCase{"abc", "not \"abc\""}, RefusedLengthCase{"3 furlongs", Accepted},
        RefusedLengthCase{"1.5 cm", "not \"1.5 cm\""}, RefusedLengthCase{"nan", Accepted},
        RefusedLengthCase{"inf", Accepted}, RefusedLengthCase{"-inf", Accepted}, RefusedLengthCase{"1e400", Accepted},
        RefusedLengthCase{"1e-2", Accepted}, RefusedLengthCase{"12px junk", Accepted},
        RefusedLengthCase{"12pxx", Accepted}, RefusedLengthCase{"12 p x", Accepted},
        RefusedLengthCase{"mm", Accepted}, RefusedLengthCase{".", Accepted}, RefusedLengthCase{"1.5.2mm", Accepted},
        RefusedLengthCase{"0x10", Accepted}, RefusedLengthCase{"1,5mm", Accepted},
        RefusedLengthCase{"12mm12", Accepted}, RefusedLengthCase{"--5", Accepted},
        // Shown as typed, never read as the message's own placeholders.
        RefusedLengthCase{"%3%2%1", "not \"%3%2%1\""},
        // Digits of other scripts are no length here.
        RefusedLengthCase{"\xD9\xA1\xD9\xA2px", Accepted},
        // A run of digits no double can hold.
        RefusedLengthCase{"1" "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                          "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                          "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                          "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000",
            Accepted},
        RefusedLengthCase{"-1mm", "--min-wall must be more than 0, not -1mm"},
        RefusedLengthCase{"0", "must be more than 0, not 0"}, RefusedLengthCase{"0.000mm", "must be more than 0"},
        RefusedLengthCase{"-0", "must be more than 0"}, RefusedLengthCase{"-12px", "must be more than 0"},
        // Fractions that say no length.
        RefusedLengthCase{"1/0in", "not \"1/0in\""}, RefusedLengthCase{"0/0", Accepted},
        RefusedLengthCase{"1//16", "not \"1//16\""}, RefusedLengthCase{"/16", Accepted},
        RefusedLengthCase{"1/", Accepted}, RefusedLengthCase{"1/2/3", Accepted}, RefusedLengthCase{"1.5/2", Accepted},
        RefusedLengthCase{"1 3/2in", Accepted}, RefusedLengthCase{"1 1/1", Accepted},
        RefusedLengthCase{"1 - 1/2", Accepted}, RefusedLengthCase{"1--1/2", Accepted},
        RefusedLengthCase{"1 1/2 3/4", Accepted}, RefusedLengthCase{"1 1.5", Accepted},
        RefusedLengthCase{"1/16 in mm", Accepted}, RefusedLengthCase{"1,5/2", Accepted},
        RefusedLengthCase{"1/" "1000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                          "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                          "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                          "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000",
            Accepted},
        RefusedLengthCase{"0/16", "must be more than 0"}, RefusedLengthCase{"-1/16", "must be more than 0, not -1/16"},
        RefusedLengthCase{"-1 1/2in", "must be more than 0"}));

// The user's locale may write 1,5 mm; the command line still takes a dot, as
// a script written anywhere expects.
TEST(Length, ReadsADotWhateverTheLocale)
{
    // A default-constructed QLocale follows the default, so the system's is put back.
    struct GermanForAWhile {
        // The default locale belongs to the whole process. Changing it in a constructor and
        // putting it back in the destructor keeps later tests from running under German rules,
        // even if the parser throws halfway through this one.
        GermanForAWhile() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
        ~GermanForAWhile() { QLocale::setDefault(QLocale::system()); }
    } german;
    EXPECT_NEAR(ParseLength(QStringLiteral("1.5875mm"), QStringLiteral("blade"), TLengthUnit::Inches), 12, 1e-9);
    // The comma is refused even while the default locale would take it as a decimal point; reading
    // it in one locale only would make the same script mean different things on different
    // machines.
    EXPECT_THROW(ParseLength(QStringLiteral("1,5875mm"), QStringLiteral("blade"), TLengthUnit::Inches), EUsageError);
}

// A German desktop's C library writes 1,5; the command line's dot, fraction
// and mixed number still read as they do anywhere.
TEST(Length, DecimalsAndFractionsReadTheSameUnderACommaLocale)
{
    // The test above changes Qt's default locale, which the C library's number functions do not
    // follow, so this one changes the C library's own setting.
    const ScopedNumericLocale numbers(QStringLiteral("de_DE"));
    // An assertion, so the test stops here if the locale was not set. Going on would compare
    // lengths under the ordinary dot and prove nothing about the comma.
    ASSERT_TRUE(numbers.IsSet());
    // With 192 pixels to the inch, one and a half inches are 288 and three sixty-fourths are 9.
    const struct {
        const char* Text;
        double Pixels;
    } lengths[] = {{"1.5875mm", 12}, {"0.0625", 12}, {"1/16in", 12}, {"1 1/2in", 288}, {"3/64 in", 9}};
    for (const auto& length : lengths)
        EXPECT_NEAR(ParseLength(QString::fromUtf8(length.Text), QStringLiteral("blade"), TLengthUnit::Inches),
            length.Pixels, 1e-9)
            << length.Text;
    EXPECT_THROW(ParseLength(QStringLiteral("1,5875mm"), QStringLiteral("blade"), TLengthUnit::Inches), EUsageError);
}

// What the window shows in inches reads back to the very length shown.
TEST(Length, InchesShownAsFractionsReadBackExactly)
{
    // Rows without a text are values no sixty-fourth matches: 1/128 lies halfway to the first, 0.6
    // mm is about 1.51 sixty-fourths, and 0.1 inch is 6.4. Zero, negative and huge values give no
    // fraction either, so a caller has to be ready to show those in another way.
    const struct {
        double Inches;
        const char* Shown; // none: no sixty-fourth says it
    } table[] = {{0.0625, "1/16"}, {0.046875, "3/64"}, {1.5, "1 1/2"}, {2.0, "2"}, {0.5, "1/2"},
        {3.25, "3 1/4"}, {1.0 / 64, "1/64"}, {63.0 / 64, "63/64"}, {0.6 / 25.4, nullptr}, {1.0 / 128, nullptr},
        {0.1, nullptr}, {0.0, nullptr}, {-0.5, nullptr}, {1e300, nullptr}};
    for (const auto& row : table) {
        const std::optional<QString> shown = InchesAsFraction(row.Inches);
        // Asserted because the lines below use both the optional and the text, and may only do so
        // when the two agree on whether there is one.
        ASSERT_EQ(shown.has_value(), row.Shown != nullptr) << row.Inches;
        if (!shown)
            continue;
        EXPECT_EQ(*shown, QString::fromUtf8(row.Shown));
        const std::optional<TTypedLength> read = ReadTypedLength(*shown);
        ASSERT_TRUE(read.has_value()) << row.Shown;
        // Compared exactly, with no tolerance. Sixty-fourths are sums of powers of two and a
        // double holds them without rounding, so reading the shown text back must give the same
        // bits.
        EXPECT_EQ(read->Number, row.Inches) << row.Shown;
    }
    // Every sixty-fourth up to four inches, and one a hair off it.
    for (int count = 1; count <= 256; ++count) {
        // Exact for each count; 256 sixty-fourths make the four inches.
        const double inches = count / 64.0;
        const std::optional<QString> shown = InchesAsFraction(inches);
        ASSERT_TRUE(shown.has_value()) << count;
        // If the text cannot be read back, a default TTypedLength takes its place, so the
        // comparison fails with a message instead of an empty optional being dereferenced.
        EXPECT_EQ(ReadTypedLength(*shown).value_or(TTypedLength{}).Number, inches) << shown->toStdString();
        // A millionth of an inch away is already too far. Rounding to the nearest fraction here
        // would show a length the setting does not have.
        EXPECT_FALSE(InchesAsFraction(inches + 1e-6).has_value()) << count;
    }
}

// A plain fraction is in the unit a plain number is in: inches, or --units.
TEST(PatternOptions, FractionsFollowTheUnitsOfPlainNumbers)
{
    // Each length is written in a different way, and all are inches. At 192 to the inch, 1/16 is
    // 12, 3/64 is 9, 1/32 is 6 and 1/8 is 24. "1-1/64in" is 65/64 of an inch, or 195 pixels, and
    // the oval's 3 1/4 inches are 624.
    const TPatternOptions inches = Parse(CommandLine({"--bridge-width", "1/16", "--min-wall", "3/64 in", "--blade",
        "1/32\"", "--hole-clearance", "1/8", "--rim-clearance", "1-1/64in", "--inches", "3 1/4", "-o", "key.bmp"}));
    EXPECT_DOUBLE_EQ(inches.Settings.Cutting.BridgeWidth, 12);
    EXPECT_DOUBLE_EQ(inches.Settings.Cutting.MinimumWall, 9);
    EXPECT_DOUBLE_EQ(inches.Settings.Cutting.Blade, 6);
    EXPECT_DOUBLE_EQ(inches.Settings.Cutting.HoleClearance, 24);
    EXPECT_DOUBLE_EQ(inches.Settings.Cutting.RimClearance, 195);
    EXPECT_EQ(inches.Settings.OvalLength, 624);

    // With --units mm the plain 1/2 is half a millimetre, about 3.78 pixels, but 1/16in keeps the
    // unit written after it and stays at 12. The oval's 82.5 mm come to about 623.6 pixels and are
    // rounded to 624.
    const TPatternOptions millimetres = Parse(
        CommandLine({"--units", "mm", "--blade", "1/2", "--min-wall", "1/16in", "--length", "82 1/2mm", "-o", "key.bmp"}));
    EXPECT_DOUBLE_EQ(millimetres.Settings.Cutting.Blade, 0.5 / 25.4 * 192);
    EXPECT_DOUBLE_EQ(millimetres.Settings.Cutting.MinimumWall, 12);
    EXPECT_EQ(millimetres.Settings.OvalLength, 624);

    // The oval's --length is a whole number of pixels when it names no unit,
    // and --inches is in inches whatever it is told.
    EXPECT_THROW(Parse(CommandLine({"--length", "624 1/2", "-o", "key.bmp"})), EUsageError);
    EXPECT_THROW(Parse(CommandLine({"--inches", "82 1/2mm", "-o", "key.bmp"})), EUsageError);
    EXPECT_THROW(Parse(CommandLine({"--inches", "3/0", "-o", "key.bmp"})), EUsageError);
}

// Gives each test a temporary folder of its own, which is deleted with the fixture.
class NamesFileTest : public ::testing::Test {
protected:
    // Writes the bytes untouched and returns the path. Writing under the same name again replaces
    // the earlier content, which lets one test try several files in turn. The name matters to the
    // reader, as the tables further down show: a .csv without a name header is read by columns, a
    // .txt by lines.
    QString Write(const QByteArray& bytes, const QString& name = QStringLiteral("names.txt"))
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns a path.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file is closed when the function returns, which also writes out what is still
        // buffered, so the caller can read it at once.
        file.write(bytes);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(NamesFileTest, OneNameALineBlankLinesSkipped)
{
    // One input for several rules: a byte order mark at the start, both kinds of line ending,
    // blanks round a name, a line that holds only a tab, and a last line with no ending. The
    // literal is split before Anna because A is a hexadecimal digit and would be taken into the
    // escape.
    const std::vector<QString> names = ReadNamesFile(Write("\xEF\xBB\xBF" "Anna\r\n\r\n  Zo\xC3\xAB  \n\t\nBen"));
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], QStringLiteral("Anna"));
    EXPECT_EQ(names[1], QStringLiteral("Zoë"));
    EXPECT_EQ(names[2], QStringLiteral("Ben"));
}

TEST_F(NamesFileTest, ANameTooLongIsRefusedWithItsLine)
{
    const QByteArray longName(101, 'x');
    try {
        ReadNamesFile(Write("Anna\n\nBen\n" + longName + "\nCleo\n"));
        ADD_FAILURE() << "accepted";
    } catch (const ENamesFileError& error) {
        EXPECT_NE(std::string(error.what()).find("line 4 of the names file"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("longer than 100 characters"), std::string::npos) << error.what();
    }
    // Exactly 100 characters are still accepted, and both names come through.
    EXPECT_EQ(ReadNamesFile(Write("Anna\n" + QByteArray(100, 'x') + "\n")).size(), 2u);
}

TEST(PatternOptions, TextMustBeUtf8AsTheSystemPassedIt)
{
    // Works on raw bytes, as main receives them. Once an argument has become a QString its bad
    // bytes have already been replaced, and it could no longer be told apart from good text. The
    // list is taken by value so that the program's name can be put in front.
    const auto check = [](std::vector<const char*> arguments) {
        arguments.insert(arguments.begin(), "tansywick-pattern");
        CheckTextIsUtf8(int(arguments.size()), arguments.data());
    };
    // The byte in the output name is not UTF-8 either, yet nothing is thrown: only the value of
    // --text is examined, as file names may hold arbitrary bytes on Unix systems.
    EXPECT_NO_THROW(check({"--text", "Zo\xC3\xAB", "-o", "\xFF.bmp"}));
    EXPECT_NO_THROW(check({"--size", "60", "-o", "a.bmp"}));
    // Three ways to be wrong: a byte that begins a sequence with nothing after it, the same joined
    // to the option with an equals sign, and an encoded surrogate, which UTF-8 forbids. The last
    // also shows that the option is recognised with a single dash.
    for (const std::vector<const char*>& bad :
        {std::vector<const char*>{"--text", "Zo\xEB", "-o", "a.bmp"}, {"-o", "a.bmp", "--text=\xC3"},
            {"-text", "\xED\xA0\x80"}}) {
        try {
            check(bad);
            ADD_FAILURE() << bad[1];
        } catch (const EUsageError& error) {
            // Compared whole, so the message cannot repeat the unreadable bytes to the terminal.
            EXPECT_STREQ(error.what(), "--text is not UTF-8 text");
        }
    }
}

TEST_F(NamesFileTest, UnusableFilesAreRefusedBeforeAnythingIsWritten)
{
    // Neither UTF-8 nor Windows-1252, which leaves 0x81 undefined and holds no NUL.
    EXPECT_THROW(ReadNamesFile(Write("Anna\n\x81" "Ben\n")), ENamesFileError);
    // The length is passed along because a QByteArray made from a plain string would end at the
    // NUL and leave out the very byte this is about.
    EXPECT_THROW(ReadNamesFile(Write(QByteArray("Anna\n\xE9\0Ben\n", 10))), ENamesFileError);
    // UTF-16 that breaks off in the middle of a pair.
    EXPECT_THROW(ReadNamesFile(Write(QByteArray("\xFF\xFE" "A\0\x3D\xD8", 6))), ENamesFileError);
    // Nothing but blank lines leaves no names, and that is an error, not an empty list.
    EXPECT_THROW(ReadNamesFile(Write("\n \n")), ENamesFileError);
    EXPECT_THROW(ReadNamesFile(dir.filePath(QStringLiteral("missing.txt"))), ENamesFileError);
    // A folder exists but cannot be read as a file, so it has to be refused like the missing one
    // above.
    EXPECT_THROW(ReadNamesFile(dir.path()), ENamesFileError);
    EXPECT_THROW(ReadNamesFile(Write(QByteArray(16 * 1024 * 1024 + 1, 'a'))), ENamesFileError);
}

} // namespace

namespace {

// Locale is the unit passed to the parser as the desktop's, and Units the one that must come out
// for telling lengths. The two differ only where a row gives --units.
struct UnitLine {
    std::vector<const char*> Arguments;
    TLengthUnit Locale;
    TLengthUnit Units;
    int OvalLength;
    double Blade; // pattern pixels
};

class PatternUnits : public ::testing::TestWithParam<UnitLine> {};

// The oval's length as pixels or as a length; the cutting lengths' plain
// numbers in --units, else in inches whatever the locale, which chooses
// only what lengths are told in.
TEST_P(PatternUnits, LengthsAreReadInTheirOwnOrTheChosenUnits)
{
    // The parser is called directly and not through Parse, because here the locale's unit changes
    // from row to row.
    const UnitLine& line = GetParam();
    const TPatternOptions options = ParsePatternOptions(CommandLine(line.Arguments), line.Locale);
    EXPECT_EQ(options.Units, line.Units);
    EXPECT_EQ(options.Settings.OvalLength, line.OvalLength);
    EXPECT_NEAR(options.Settings.Cutting.Blade, line.Blade, 1e-9);
}

// The default blade of half a millimetre, about 3.78 pixels. It is a fixed length, so neither the
// locale nor --units may change it.
constexpr double storedBlade = 0.5 / 25.4 * 192;

// For the oval, 82.55mm is exactly 624 pixels and 82.5 mm is about 623.6, which rounds to the
// same; a plain 500 stays 500 pixels even with --units mm. For the blade, a plain 0.5 is half an
// inch, 96 pixels, even on a metric desktop, and becomes half a millimetre only through --units.
// That holds with --units after --blade too, so plain numbers cannot be converted until the whole
// line is known.
INSTANTIATE_TEST_SUITE_P(Lines, PatternUnits,
    ::testing::Values(UnitLine{{"-o", "a.dxf"}, TLengthUnit::Millimetres, TLengthUnit::Millimetres, 624, storedBlade},
        UnitLine{{"-o", "a.dxf"}, TLengthUnit::Inches, TLengthUnit::Inches, 624, storedBlade},
        UnitLine{{"--length", "82.55mm", "-o", "a.dxf"}, TLengthUnit::Inches, TLengthUnit::Inches, 624, storedBlade},
        UnitLine{{"--length", "82.5 mm", "-o", "a.dxf"}, TLengthUnit::Inches, TLengthUnit::Inches, 624, storedBlade},
        UnitLine{{"--length", "2.5IN", "-o", "a.dxf"}, TLengthUnit::Millimetres, TLengthUnit::Millimetres, 480, storedBlade},
        UnitLine{{"--length", "500px", "-o", "a.dxf"}, TLengthUnit::Millimetres, TLengthUnit::Millimetres, 500, storedBlade},
        UnitLine{{"--units", "mm", "--length", "500", "-o", "a.dxf"}, TLengthUnit::Inches, TLengthUnit::Millimetres, 500,
            storedBlade},
        UnitLine{{"--blade", "0.5", "-o", "a.dxf"}, TLengthUnit::Millimetres, TLengthUnit::Millimetres, 624, 0.5 * 192},
        UnitLine{{"--blade", "0.02", "-o", "a.dxf"}, TLengthUnit::Millimetres, TLengthUnit::Millimetres, 624, 0.02 * 192},
        UnitLine{{"--blade", "0.02", "-o", "a.dxf"}, TLengthUnit::Inches, TLengthUnit::Inches, 624, 0.02 * 192},
        UnitLine{{"--units", "in", "--blade", "0.02", "-o", "a.dxf"}, TLengthUnit::Millimetres, TLengthUnit::Inches, 624,
            0.02 * 192},
        UnitLine{{"--blade", "0.5", "--units", "MM", "-o", "a.dxf"}, TLengthUnit::Inches, TLengthUnit::Millimetres, 624,
            storedBlade},
        UnitLine{{"--units", "mm", "--blade", "0.02in", "-o", "a.dxf"}, TLengthUnit::Inches, TLengthUnit::Millimetres,
            624, 0.02 * 192}));

TEST(PatternOptions, TheOvalTooLongIsToldInTheChosenUnits)
{
    // Returns the message, or "taken" if nothing was thrown, so that a wrong acceptance shows up
    // as an ordinary difference between two strings.
    const auto refusal = [](std::vector<const char*> arguments, TLengthUnit locale) {
        try {
            ParsePatternOptions(CommandLine(arguments), locale);
        } catch (const EUsageError& error) {
            return std::string(error.what());
        }
        return std::string("taken");
    };
    // An oval of 400 pixels is 400 / 192 = 2.083 inches, or 52.92 mm, and the blade of 2.5 inches
    // is 480 pixels. The blade is repeated as typed; only the oval's length follows the chosen
    // unit, with --units going before the locale.
    EXPECT_EQ(refusal({"--length", "400", "--blade", "2.5in", "-o", "a.dxf"}, TLengthUnit::Millimetres),
        "--blade 2.5in is longer than the oval (52.92 mm)");
    EXPECT_EQ(refusal({"--length", "400", "--units", "in", "--blade", "2.5in", "-o", "a.dxf"}, TLengthUnit::Millimetres),
        "--blade 2.5in is longer than the oval (2.083 in)");
}

// A spreadsheet on a Western desktop saves text as Windows-1252: read as
// such, and said so, rather than refused.
TEST_F(NamesFileTest, TextThatIsNotUtf8IsReadAsWindows1252WithANote)
{
    // The bytes 0x80, 0x93 and 0x94 are a euro sign and curly quotes in Windows-1252 but control
    // characters in Latin-1, so the third name shows which of the two was used.
    QStringList notes;
    const std::vector<QString> names
        = ReadNamesFile(Write("Zo\xEB\r\nFran\xE7ois\r\n\x80uro \x93Jo\x94\r\n"), [&](const QString& note) { notes << note; });
    EXPECT_EQ(names, (std::vector<QString>{QStringLiteral("Zo\u00EB"), QStringLiteral("Fran\u00E7ois"),
                         QStringLiteral("\u20ACuro \u201CJo\u201D")}));
    // Three lines need the fallback but there is one note for the file. Asserted, since front()
    // must not be called on an empty list.
    ASSERT_EQ(notes.size(), 1);
    EXPECT_TRUE(notes.front().contains(QStringLiteral("not UTF-8: read as Windows-1252"))) << notes.front().toStdString();
    EXPECT_TRUE(notes.front().contains(QStringLiteral("names.txt")));

    // UTF-8 needs no note, and UTF-16 with its mark reads too.
    notes.clear();
    // The same name as above, this time in UTF-8. The list was emptied first, so a note found
    // afterwards could only come from this call.
    EXPECT_EQ(ReadNamesFile(Write("Zo\xC3\xAB\n"), [&](const QString& note) { notes << note; }),
        std::vector<QString>{QStringLiteral("Zo\u00EB")});
    EXPECT_TRUE(notes.isEmpty());
    // Every second byte is a NUL here, so the length of ten has to be given: two bytes of mark and
    // four characters of two bytes. No function for notes is passed, which shows that it may be
    // left out.
    EXPECT_EQ(ReadNamesFile(Write(QByteArray("\xFF\xFEZ\0o\0\xEB\0\n\0", 10))), std::vector<QString>{QStringLiteral("Zo\u00EB")});
}

// A table file and the names it must give. File matters as well as Bytes, because its extension
// helps to decide how the content is read.
struct TableCase {
    const char* Label;
    const char* File;
    QByteArray Bytes;
    std::vector<const char*> Names; // UTF-8
    // With nullptr the test demands that there is no note at all, not merely that none is looked
    // for.
    const char* Note; // part of the note, or none
};

// Joins the fixture that writes files with a parameter. TestWithParam would bring in the Test base
// class a second time, so only the parameter interface is added.
class NamesTable : public NamesFileTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(NamesTable, GivesTheNameColumn)
{
    const TableCase& table = GetParam();
    // Notes are collected and then joined with a bar, so a row is satisfied by any one of them and
    // a failure prints them all.
    QStringList notes;
    const std::vector<QString> names
        = ReadNamesFile(Write(table.Bytes, QString::fromUtf8(table.File)), [&](const QString& note) { notes << note; });
    std::vector<QString> expected;
    for (const char* name : table.Names)
        expected.push_back(QString::fromUtf8(name));
    EXPECT_EQ(names, expected);
    if (table.Note)
        EXPECT_TRUE(notes.join(u'|').contains(QString::fromUtf8(table.Note))) << notes.join(u'|').toStdString();
    else
        EXPECT_TRUE(notes.isEmpty()) << notes.join(u'|').toStdString();
}

// GoogleTest puts this after the suite's name, so labels have to be unique and made of letters,
// digits or underscores.
std::string TableCaseName(const ::testing::TestParamInfo<TableCase>& info) { return info.param.Label; }

// A header called name, in any case, picks its column; otherwise a .csv gives its first column.
// Such a header makes even a .txt file a table, while "Smith, Jo" without one stays a single name.
// Inside quotes a comma belongs to the name, a doubled quote gives one, and a line break becomes a
// space. Rows that are too short or have nothing in the name column are skipped. A stray quote is
// forgiven: O"Neil keeps it and "Jo"hn is read as John.
INSTANTIATE_TEST_SUITE_P(Files, NamesTable,
    ::testing::Values(
        TableCase{"NameColumn", "class.csv", "Row,Name,Age\r\n1,Anna,9\r\n2,Ben,10\r\n", {"Anna", "Ben"},
            "read the column \"Name\""},
        TableCase{"QuotedCommasAndQuotes", "class.csv",
            "id,NAME\n1,\"Smith, Jo\"\n2,\"Al \"\"Bo\"\" Cy\"\n3,\"Line\nBreak\"\n4,\n", {"Smith, Jo", "Al \"Bo\" Cy", "Line Break"},
            "\"NAME\""},
        TableCase{"FirstColumnWithoutANameHeader", "class.csv", "Anna,9\nBen,10\n\nCleo\n", {"Anna", "Ben", "Cleo"},
            "first column"},
        TableCase{"HeaderInAPlainTextFile", "export.txt", "\xEF\xBB\xBF" "first,name\nx,Anna\ny,Ben\n", {"Anna", "Ben"},
            "\"name\""},
        TableCase{"SemicolonsWhereCommaIsDecimal", "class.csv", "Name;Note\nAnna;1,5\nZo\xEB;2\n", {"Anna", "Zo\xC3\xAB"},
            "Windows-1252"},
        // Commas in a plain list with no header are part of the names.
        TableCase{"CommasInAPlainList", "names.txt", "Smith, Jo\nAnna\n", {"Smith, Jo", "Anna"}, nullptr},
        TableCase{"LenientStrayQuotes", "class.csv", "name\nO\"Neil\n\"Jo\"hn\n  \"Al\"\n", {"O\"Neil", "John", "Al"},
            "\"name\""},
        TableCase{"ShortRowsSkipped", "class.csv", "id,name\n1\n2,Ben\n", {"Ben"}, "\"name\""}),
    TableCaseName);

TEST_F(NamesFileTest, TablesThatGiveNoNamesAreRefusedWithTheirLine)
{
    // Always uses a .csv name, and returns a text no message contains if nothing was thrown, so
    // the searches below then fail.
    const auto refusal = [&](const QByteArray& bytes) {
        try {
            ReadNamesFile(Write(bytes, QStringLiteral("class.csv")));
        } catch (const ENamesFileError& error) {
            return std::string(error.what());
        }
        return std::string("nothing refused");
    };
    EXPECT_NE(refusal("name\nAnna\n\"Ben,\n\nCleo\n").find("line 3 of the names file"), std::string::npos);
    EXPECT_NE(refusal("name\nAnna\n\"Ben,\n\nCleo\n").find("never closed"), std::string::npos);
    // The row has an age but an empty name, so the table is well formed and still gives nobody to
    // cut a pattern for.
    EXPECT_NE(refusal("name,age\n,9\n").find("holds no name"), std::string::npos);
    EXPECT_NE(refusal("name\n\"" + QByteArray(101, 'x') + "\"\n").find("line 2 of the names file"), std::string::npos);
    // A hostile table costs its longest record, not a string for every comma.
    EXPECT_NE(refusal("name\n" + QByteArray(4 * 1024 * 1024, ',')).find("holds no name"), std::string::npos);
    // A row of 3001 empty fields has nothing in its second column and is skipped like a short one;
    // the row after it is still read.
    EXPECT_EQ(ReadNamesFile(Write("a,name\n" + QByteArray(3000, ',') + "\nx,Anna\n", QStringLiteral("class.csv"))),
        std::vector<QString>{QStringLiteral("Anna")});
}

} // namespace

#include "BitmapFontData.h"
#include "FontFamilies.h"
#include "FontMapping.h"
#include "GraphicsObjects.h"

#include <QFontDatabase>
#include <QStringList>
#include <QRawFont>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

static void PrintTo(const TFallbackFace& face, std::ostream* out)
{
    *out << "{\"" << face.Characters << "\" in \"" << face.Family << "\"}";
}

namespace {

// A one-glyph bitmap face registered for this process only, so that a test
// can have families of the names it needs; it leaves with the object.
class ApplicationFont {
public:
    explicit ApplicationFont(const std::string& family, const std::string& foundry = "misc")
        : FId(QFontDatabase::addApplicationFontFromData(OneGlyphBitmapFont(family, foundry)))
    {
    }
    ~ApplicationFont()
    {
        if (FId >= 0)
            QFontDatabase::removeApplicationFont(FId);
    }
    ApplicationFont(const ApplicationFont&) = delete;
    ApplicationFont& operator=(const ApplicationFont&) = delete;

    bool Registered() const { return FId >= 0; }

private:
    int FId;
};

#define ASSERT_REGISTERED(font) \
    ASSERT_TRUE((font).Registered()) << "the platform font database refused a generated bitmap font"

// The face the pattern's letters are drawn in, as the program asks for it.
QFont StencilFace()
{
    TFont font;
    font.SetName("Stencilia-Bold");
    font.SetStyle(fsBold);
    font.SetHeight(-167);
    return ToQFont(font);
}

QFont Face(const std::string& family)
{
    TFont font;
    font.SetName(family);
    font.SetHeight(-40);
    return ToQFont(font);
}

// ---------------------------------------------------------------------------
// Finding an installed family by name.

struct FamilyCase {
    const char* Label;
    const char* Typed;
    const char* Installed;
};

void PrintTo(const FamilyCase& c, std::ostream* out) { *out << '"' << c.Typed << '"'; }

class InstalledFamilyFound : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(InstalledFamilyFound, InItsInstalledSpelling)
{
    EXPECT_EQ(InstalledFamily(GetParam().Typed), std::optional<std::string>(GetParam().Installed));
}

INSTANTIATE_TEST_SUITE_P(Names, InstalledFamilyFound,
    ::testing::Values(FamilyCase{"Exact", "DejaVu Sans", "DejaVu Sans"},
        FamilyCase{"LowerCase", "dejavu sans", "DejaVu Sans"},
        FamilyCase{"UpperCase", "LIBERATION SERIF", "Liberation Serif"},
        FamilyCase{"SurroundingSpace", "  allerta\t", "Allerta"},
        // A longer family that starts the same is a family of its own.
        FamilyCase{"LongerNameSameStart", "dejavu sans mono", "DejaVu Sans Mono"},
        // Qt's own generic family, which it lists with the installed ones.
        FamilyCase{"QtGenericName", "sans serif", "Sans Serif"}),
    [](const auto& info) { return std::string(info.param.Label); });

struct MissingCase {
    const char* Label;
    const char* Typed;
};

void PrintTo(const MissingCase& c, std::ostream* out) { *out << '"' << c.Typed << '"'; }

class InstalledFamilyMissing : public ::testing::TestWithParam<MissingCase> {};

TEST_P(InstalledFamilyMissing, IsNone)
{
    EXPECT_EQ(InstalledFamily(GetParam().Typed), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Names, InstalledFamilyMissing,
    ::testing::Values(MissingCase{"Misspelt", "DejaVu Sanz"}, MissingCase{"OnlyTheStart", "DejaVu"},
        MissingCase{"FamilyAndStyle", "DejaVu Sans Bold"}, MissingCase{"SpaceInside", "DejaVu  Sans"},
        // Drawn with Allerta's stencil, but no family of that name is installed.
        MissingCase{"SubstitutedFace", "Stencilia-Bold"},
        // fontconfig resolves these names to a family; they are not one.
        MissingCase{"GenericName", "sans-serif"}, MissingCase{"MetricAlias", "Arial"},
        MissingCase{"Empty", ""}, MissingCase{"OnlySpace", "  \t "}),
    [](const auto& info) { return std::string(info.param.Label); });

// The list of families is kept between calls; a face added or removed while
// the program runs must still be seen.
TEST(InstalledFamily, FollowsFacesAddedAndRemovedWhileRunning)
{
    EXPECT_EQ(InstalledFamily("Tansy Probe Face"), std::nullopt);
    {
        ApplicationFont added("Tansy Probe Face");
        ASSERT_REGISTERED(added);
        EXPECT_EQ(InstalledFamily("tansy probe face"), std::optional<std::string>("Tansy Probe Face"));
        const std::vector<std::string> closest = ClosestFamilies("Tansy Probe Fac", 1);
        EXPECT_EQ(closest, std::vector<std::string>{"Tansy Probe Face"});
    }
    EXPECT_EQ(InstalledFamily("Tansy Probe Face"), std::nullopt);
}

// A family with faces from two foundries is listed once per foundry as
// "Family [Foundry]"; its bare name is what a person types.
TEST(InstalledFamily, FamilyOfSeveralFoundriesFoundByItsBareName)
{
    ApplicationFont alpha("Quillmere", "alpha");
    ApplicationFont beta("Quillmere", "beta");
    ASSERT_REGISTERED(alpha);
    ASSERT_REGISTERED(beta);
    ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("Quillmere [beta]")))
        << QFontDatabase::families().join(", ").toStdString();

    EXPECT_EQ(InstalledFamily("quillmere"), std::optional<std::string>("Quillmere"));
    EXPECT_EQ(InstalledFamily("QUILLMERE [BETA]"), std::optional<std::string>("Quillmere [beta]"));

    const std::vector<std::string> closest = ClosestFamilies("Quillmer", 3);
    ASSERT_FALSE(closest.empty());
    EXPECT_EQ(closest.front(), "Quillmere");
    for (const std::string& family : closest)
        EXPECT_EQ(family.find('['), std::string::npos) << family;
}

// ---------------------------------------------------------------------------
// Suggestions for a family that is not installed.

struct ClosestCase {
    const char* Label;
    const char* Typed;
    std::vector<std::string> Leading; // the suggestions must start with these
};

void PrintTo(const ClosestCase& c, std::ostream* out) { *out << '"' << c.Typed << '"'; }

class ClosestFamiliesOfATypo : public ::testing::TestWithParam<ClosestCase> {};

TEST_P(ClosestFamiliesOfATypo, StartWithTheIntendedFamily)
{
    const ClosestCase& c = GetParam();
    const std::vector<std::string> closest = ClosestFamilies(c.Typed);
    ASSERT_EQ(closest.size(), 3u);
    EXPECT_TRUE(std::equal(c.Leading.begin(), c.Leading.end(), closest.begin()))
        << ::testing::PrintToString(closest);
    for (const std::string& family : closest) {
        EXPECT_EQ(InstalledFamily(family), std::optional<std::string>(family));
        EXPECT_EQ(std::count(closest.begin(), closest.end(), family), 1) << family;
    }
}

INSTANTIATE_TEST_SUITE_P(Typos, ClosestFamiliesOfATypo,
    ::testing::Values(ClosestCase{"OneLetterWrong", "DejaVu Sanz", {"DejaVu Sans"}},
        ClosestCase{"AnyCase", "DEJAVU SANZ", {"DejaVu Sans"}},
        // Both families start with what was typed; the nearer one first.
        ClosestCase{"CutShort", "Liberation San", {"Liberation Sans", "Liberation Sans Narrow"}},
        ClosestCase{"LetterLeftOut", "Liberaton Serif", {"Liberation Serif"}},
        ClosestCase{"LettersSwapped", "DejaVu Snas", {"DejaVu Sans"}},
        // The family and a style, typed as one name.
        ClosestCase{"FamilyWithStyle", "Allerta Stencil", {"Allerta"}},
        ClosestCase{"SurroundingSpace", "  alerta ", {"Allerta"}}),
    [](const auto& info) { return std::string(info.param.Label); });

// A family that holds what was typed beats one a single letter away: the
// typed name is more often a shortening than a slip.
TEST(ClosestFamilies, ContainingFamilyBeatsFewerEdits)
{
    ApplicationFont longer("Kelpmoor Tall Condensed");
    ApplicationFont near("Kelpmaor");
    ASSERT_REGISTERED(longer);
    ASSERT_REGISTERED(near);
    EXPECT_EQ(ClosestFamilies("kelpmoor", 2), (std::vector<std::string>{"Kelpmoor Tall Condensed", "Kelpmaor"}));
}

TEST(ClosestFamilies, TiesGoAlphabetically)
{
    // Registered out of order: the answer must not follow the database's.
    ApplicationFont second("Brindlewick B");
    ApplicationFont first("Brindlewick A");
    ApplicationFont third("brindlewick C");
    ASSERT_REGISTERED(second);
    ASSERT_REGISTERED(first);
    ASSERT_REGISTERED(third);
    EXPECT_EQ(ClosestFamilies("Brindlewick", 3),
        (std::vector<std::string>{"Brindlewick A", "Brindlewick B", "brindlewick C"}));
}

// Swapped neighbours are one slip, not two: "Quillwort" is one edit from
// "Quillwrot", where counting two would put "Quillwaat" (two letters wrong,
// and first alphabetically) ahead of it.
TEST(ClosestFamilies, SwappedNeighboursCountAsOneEdit)
{
    ApplicationFont swapped("Quillwort");
    ApplicationFont twoWrong("Quillwaat");
    ASSERT_REGISTERED(swapped);
    ASSERT_REGISTERED(twoWrong);
    EXPECT_EQ(ClosestFamilies("Quillwrot", 2), (std::vector<std::string>{"Quillwort", "Quillwaat"}));
}

TEST(ClosestFamilies, CountBoundsTheList)
{
    EXPECT_EQ(ClosestFamilies("DejaVu Sanz", 1), std::vector<std::string>{"DejaVu Sans"});
    EXPECT_TRUE(ClosestFamilies("DejaVu Sanz", 0).empty());
    EXPECT_TRUE(ClosestFamilies("DejaVu Sanz", -2).empty());
    EXPECT_TRUE(ClosestFamilies("   ").empty());

    // More than there are: every family, once.
    const std::vector<std::string> all = ClosestFamilies("DejaVu Sanz", 100000);
    EXPECT_LT(all.size(), 100000u);
    for (const char* family : {"Allerta", "DejaVu Sans", "DejaVu Serif", "Liberation Mono"})
        EXPECT_EQ(std::count(all.begin(), all.end(), family), 1) << family;
    // Qt's generic names stand for other families; they are no suggestion.
    for (const char* generic : {"Serif", "Sans Serif", "Monospace"})
        EXPECT_EQ(std::count(all.begin(), all.end(), generic), 0) << generic;
    std::vector<std::string> sorted = all;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
}

// ---------------------------------------------------------------------------
// Characters the chosen face lacks, and the faces that draw them instead.

// Every character of Face really is in its family: the report names the
// face that draws, not merely some other face.
void ExpectDrawnByItsFamily(const TFallbackFace& face)
{
    const QRawFont raw = QRawFont::fromFont(Face(face.Family));
    ASSERT_EQ(raw.familyName().toStdString(), face.Family);
    for (const char32_t character : QString::fromStdString(face.Characters).toUcs4())
        EXPECT_TRUE(raw.supportsCharacter(character)) << std::hex << unsigned(character) << " in " << face.Family;
}

class StencilFallback : public ::testing::TestWithParam<const char*> {};

TEST_P(StencilFallback, NoneForTextTheStencilHas)
{
    EXPECT_EQ(FallbackFaces(StencilFace(), QString::fromUtf8(GetParam())), std::vector<TFallbackFace>{});
}

INSTANTIATE_TEST_SUITE_P(Names, StencilFallback, ::testing::Values("Bob", "Anna-Lena 2024", "Zoë Łucja", ""));

TEST(FallbackFaces, CyrillicNameIsDrawnWhollyInOneOtherFace)
{
    const std::vector<TFallbackFace> faces = FallbackFaces(StencilFace(), QStringLiteral("Наташа"));
    ASSERT_EQ(faces.size(), 1u) << ::testing::PrintToString(faces);
    // Each letter once, in the order the name first has it.
    EXPECT_EQ(faces[0].Characters, "Натш");
    EXPECT_NE(faces[0].Family, "");
    EXPECT_NE(faces[0].Family, "Allerta");
    EXPECT_EQ(InstalledFamily(faces[0].Family), std::optional<std::string>(faces[0].Family));
    ExpectDrawnByItsFamily(faces[0]);
}

// Only what the stencil lacks is reported, however often it occurs; the
// face's own family is whatever the font resolves to, not Allerta always.
TEST(FallbackFaces, MixedTextReportsOnlyTheMissingCharactersOnce)
{
    const std::vector<TFallbackFace> faces =
        FallbackFaces(StencilFace(), QStringLiteral("Søren & Наташа, Søren"));
    ASSERT_EQ(faces.size(), 1u) << ::testing::PrintToString(faces);
    EXPECT_EQ(faces[0].Characters, "øНатш");
    ExpectDrawnByItsFamily(faces[0]);

    const std::string family = faces[0].Family;
    EXPECT_EQ(FallbackFaces(Face(family), QStringLiteral("Søren & Наташа")), std::vector<TFallbackFace>{});
}

// "ᴥ" is in DejaVu Serif alone among the fonts this program installs, so
// the name needs two faces besides the stencil, in the order it needs them.
TEST(FallbackFaces, EachStandInFaceGetsItsOwnCharacters)
{
    const std::vector<TFallbackFace> faces = FallbackFaces(StencilFace(), QStringLiteral("Bob Наᴥа"));
    ASSERT_EQ(faces.size(), 2u) << ::testing::PrintToString(faces);
    EXPECT_EQ(faces[0].Characters, "На");
    EXPECT_EQ(faces[1].Characters, "ᴥ");
    EXPECT_NE(faces[0].Family, faces[1].Family);
    for (const TFallbackFace& face : faces) {
        EXPECT_NE(face.Family, "Allerta");
        ExpectDrawnByItsFamily(face);
    }
}

// Private-use characters are in no installed face: Qt draws the stencil's
// missing-glyph box, and they are reported under no family.
TEST(FallbackFaces, CharactersNoFaceHasComeUnderNoFamily)
{
    const QString text = QString::fromUtf8("B\uE000oН\U0010FFFD\uE000b");
    const std::vector<TFallbackFace> faces = FallbackFaces(StencilFace(), text);
    ASSERT_EQ(faces.size(), 2u) << ::testing::PrintToString(faces);
    EXPECT_EQ(faces[0], (TFallbackFace{"\uE000\U0010FFFD", ""}));
    EXPECT_EQ(faces[1].Characters, "Н");
    EXPECT_NE(faces[1].Family, "");
}

// A character outside the Basic Multilingual Plane is two UTF-16 units;
// it is reported whole, never as two halves.
TEST(FallbackFaces, CharacterBeyondSixteenBitsIsReportedWhole)
{
    const std::vector<TFallbackFace> faces =
        FallbackFaces(StencilFace(), QString::fromUtf8("Bob \U0001F600\U0001F600"));
    ASSERT_EQ(faces.size(), 1u) << ::testing::PrintToString(faces);
    EXPECT_EQ(faces[0].Characters, "\U0001F600");
    EXPECT_NE(faces[0].Family, "");
    ExpectDrawnByItsFamily(faces[0]);
}

// The stencil has neither an ideographic space nor a zero-width space, but
// nothing of them is cut: they are left out.
TEST(FallbackFaces, SpacesAndInvisibleCharactersAreLeftOut)
{
    const QString text = QString::fromUtf8("Н\u3000а\u200Bт\u00ADа\tш\u2060а\u00A0");
    const std::vector<TFallbackFace> faces = FallbackFaces(StencilFace(), text);
    ASSERT_EQ(faces.size(), 1u) << ::testing::PrintToString(faces);
    EXPECT_EQ(faces[0].Characters, "Натш");
}

// ---------------------------------------------------------------------------
// The message for the command line.

struct ReportCase {
    const char* Label;
    std::vector<TFallbackFace> Faces;
    const char* ChosenFace;
    std::string Expected;
};

void PrintTo(const ReportCase& c, std::ostream* out) { *out << c.Label; }

class FallbackReportText : public ::testing::TestWithParam<ReportCase> {};

TEST_P(FallbackReportText, NamesCharactersAndFaces)
{
    const ReportCase& c = GetParam();
    EXPECT_EQ(FallbackReport(c.Faces, c.ChosenFace), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Reports, FallbackReportText,
    ::testing::Values(ReportCase{"Nothing", {}, "Allerta Stencil", ""},
        ReportCase{"SeveralCharacters", {{"Натш", "DejaVu Sans"}}, "Allerta Stencil",
            "characters \"Натш\" are not in Allerta Stencil: drawn in DejaVu Sans"},
        ReportCase{"OneCharacter", {{"\U0001F600", "DejaVu Sans"}}, "Allerta Stencil",
            "character \"\U0001F600\" is not in Allerta Stencil: drawn in DejaVu Sans"},
        ReportCase{"OneLinePerFace", {{"На", "DejaVu Sans"}, {"ᴥ", "DejaVu Serif"}}, "Allerta Stencil",
            "characters \"На\" are not in Allerta Stencil: drawn in DejaVu Sans\n"
            "character \"ᴥ\" is not in Allerta Stencil: drawn in DejaVu Serif"},
        ReportCase{"InNoFace", {{"\uE000\U0010FFFD", ""}}, "Allerta Stencil",
            "characters \"\\u{E000}\\u{10FFFD}\" are in no installed font"},
        // Quotes inside stay readable; nothing breaks the one line.
        ReportCase{"QuoteAndBackslash", {{"\"\\", "DejaVu Sans"}}, "Allerta Stencil",
            "characters \"\\\"\\\\\" are not in Allerta Stencil: drawn in DejaVu Sans"},
        ReportCase{"ControlCharacters", {{"\a", "Odd\nFamily"}}, "Typed\rName",
            "character \"\\u{0007}\" is not in Typed\\u{000D}Name: drawn in Odd\\u{000A}Family"}),
    [](const auto& info) { return std::string(info.param.Label); });

TEST(FallbackReport, WithoutAFaceNameSaysTheChosenFont)
{
    EXPECT_EQ(FallbackReport({{"ø", "DejaVu Sans"}}),
        "character \"ø\" is not in the chosen font: drawn in DejaVu Sans");
}

} // namespace

// The tests see the faces of the packages the build installs and no
// others: on a desktop with more fonts, another face drew the Cyrillic of
// a name and the tests counted other islands.
TEST(TestFonts, AreTheFacesOfTheInstalledPackagesAlone)
{
    const QStringList families = QFontDatabase::families();
    const QStringList installed{QStringLiteral("Allerta"), QStringLiteral("DejaVu"), QStringLiteral("Liberation"),
        QStringLiteral("Lobster Two"), QStringLiteral("WenQuanYi"), QStringLiteral("Z003")};
    // Qt's own names for the generic families stand for one of these.
    const QStringList generic{QStringLiteral("Monospace"), QStringLiteral("Sans Serif"), QStringLiteral("Serif")};
    for (const QString& family : families)
        EXPECT_TRUE(generic.contains(family) || std::any_of(installed.begin(), installed.end(),
            [&family](const QString& package) { return family.startsWith(package); }))
            << family.toStdString() << " is not from a package the build installs";
    for (const QString& package : installed)
        EXPECT_TRUE(std::any_of(families.begin(), families.end(),
            [&package](const QString& family) { return family.startsWith(package); }))
            << package.toStdString();
}

namespace {

// ---------------------------------------------------------------------------
// A family's styles, and the letters a face lacks.

struct StyleCase {
    const char* Family;
    const char* Typed;
    std::optional<std::string> Installed;
};

void PrintTo(const StyleCase& c, std::ostream* out) { *out << '"' << c.Family << "\" \"" << c.Typed << '"'; }

class InstalledStyleOf : public ::testing::TestWithParam<StyleCase> {};

TEST_P(InstalledStyleOf, IsItsInstalledSpellingOrNone)
{
    EXPECT_EQ(InstalledStyle(GetParam().Family, GetParam().Typed), GetParam().Installed);
}

INSTANTIATE_TEST_SUITE_P(Styles, InstalledStyleOf,
    ::testing::Values(StyleCase{"DejaVu Sans", "Bold", "Bold"},
        StyleCase{"liberation sans", " bold italic ", "Bold Italic"},
        // The regular face is no style of its own, whichever name it goes by.
        StyleCase{"DejaVu Sans", "Book", ""},
        StyleCase{"DejaVu Sans", "Regular", ""},
        StyleCase{"Liberation Serif", "regular", ""},
        StyleCase{"DejaVu Sans", "", ""},
        StyleCase{"DejaVu Sans", "Italic", std::nullopt},
        StyleCase{"DejaVu Sans", "Boldd", std::nullopt},
        StyleCase{"No Such Family 7f3c", "Bold", std::nullopt}));

TEST(FamilyStyles, ListsEveryStyleOfTheFamilyOnly)
{
    const std::vector<std::string> styles = FamilyStyles("liberation serif");
    for (const char* style : {"Regular", "Bold", "Italic", "Bold Italic"})
        EXPECT_EQ(std::count(styles.begin(), styles.end(), style), 1) << style;
    EXPECT_EQ(styles.size(), 4u);
    EXPECT_EQ(FamilyStyles("DejaVu Serif"), (std::vector<std::string>{"Book", "Bold"}));
    EXPECT_TRUE(FamilyStyles("No Such Family 7f3c").empty());
}

struct LackedCase {
    const char* Family;
    const char* Text;
    const char* Missing;
};

void PrintTo(const LackedCase& c, std::ostream* out) { *out << c.Family << ": " << c.Text; }

class MissingCharactersOf : public ::testing::TestWithParam<LackedCase> {};

TEST_P(MissingCharactersOf, AreNamedOnceInTheTextsOrder)
{
    const LackedCase& c = GetParam();
    EXPECT_EQ(MissingCharacters(Face(c.Family), QString::fromUtf8(c.Text)).toStdString(), c.Missing);
}

INSTANTIATE_TEST_SUITE_P(Names, MissingCharactersOf,
    ::testing::Values(LackedCase{"DejaVu Sans", "Søren Weiß", ""},
        LackedCase{"DejaVu Sans", "王 Anna 山王", "王山"},
        LackedCase{"WenQuanYi Micro Hei", "王山", ""},
        // The script face has Latin letters only.
        LackedCase{"Lobster Two", "Наташа Ann", "Натш"},
        LackedCase{"DejaVu Sans", " \u200d\u00ad", ""}));

} // namespace

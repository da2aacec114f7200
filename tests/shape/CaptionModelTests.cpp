/*
 * Checks the caption settings object: its change reports, copying, the tie between font and
 * rotation angle, and how it draws. The tests attach a ChangeLog to an object, change the object
 * or one of its parts, and count the reports and their senders. Changes to a caption's font or
 * effects must arrive as coming from the caption itself. The drawing tests give the canvas a
 * recorder and inspect the DrawTextEx calls, and one measures the pixels of a finished bitmap.
 */
#include "KcCaption.h"
#include "KcShadow.h"

#include "FontMapping.h"

#include "Bitmap.h"
#include "BitmapFontData.h"
#include "CanvasRecorder.h"
#include "ImageAssertions.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using Op = TCanvasOperation;

// Stands in for the owner of a settings object: counts reports and keeps
// who sent them.
struct ChangeLog {
    std::vector<TObject*> senders;

    void Watch(TKcObject& object)
    {
        // The callback keeps a pointer to this log, so the log must stay where it is for as long
        // as the object reports. It also replaces whatever callback was set before, and changes
        // made before this point are not counted.
        object.ChangeCallback = [this](TObject* sender) { senders.push_back(sender); };
    }
    int Count() const { return int(senders.size()); }
    // True for an empty log as well, so it says something only together with a check of Count.
    bool AllFrom(const TObject* expected) const
    {
        for (TObject* sender : senders)
            if (sender != expected)
                return false;
        return true;
    }
};

} // namespace

// ---- TKcObject update flag --------------------------------------------

TEST(KcObjectUpdate, BeginUpdateHoldsReportsBack)
{
    TKcShadow object;
    ChangeLog log;
    log.Watch(object);

    object.BeginUpdate();
    object.SetDepth(10);
    object.SetColor(clRed);
    EXPECT_TRUE(object.Updating());
    EXPECT_EQ(log.Count(), 0);

    // Two changes were held back, and they come out as a single report.
    object.EndUpdate(true);
    EXPECT_FALSE(object.Updating());
    EXPECT_EQ(log.Count(), 1);
    EXPECT_TRUE(log.AllFrom(&object));
    EXPECT_EQ(object.Depth(), 10);
}

TEST(KcObjectUpdate, UpdatingIsAFlagSoTheFirstEndUpdateEndsIt)
{
    TKcShadow object;
    ChangeLog log;
    log.Watch(object);

    object.BeginUpdate();
    object.BeginUpdate();
    // Ends the update although BeginUpdate was called twice. Code that wraps other code using an
    // update must not count on its own still being in force afterwards.
    object.EndUpdate(false);
    EXPECT_FALSE(object.Updating());
    EXPECT_EQ(log.Count(), 0);

    // Had the second BeginUpdate nested, this change would still be held.
    object.SetDepth(10);
    // Also shows that the depth change is reported at once and on its own, without a late report
    // for the update that ended silently.
    EXPECT_EQ(log.Count(), 1);
}

TEST(KcObjectUpdate, EndUpdateWithoutNotifyReportsNothingAndWithNotifyReportsOnce)
{
    TKcShadow object;
    ChangeLog log;
    log.Watch(object);

    object.BeginUpdate();
    object.SetDepth(10);
    object.EndUpdate(false);
    EXPECT_EQ(log.Count(), 0);

    // A report even though nothing changed in between.
    object.BeginUpdate();
    // The flag alone decides, so callers that must stay silent when nothing changed have to pass
    // false.
    object.EndUpdate(true);
    EXPECT_EQ(log.Count(), 1);
}

// ---- Setters -------------------------------------------------------------

struct SetterCase {
    // Also used as the test's name, so it must be unique and hold no spaces.
    const char* name;
    std::function<void(TKcCaption&, long long)> set;
    // Values of all field types are widened to long long, so one test body can compare them.
    std::function<long long(const TKcCaption&)> get;
    long long current; // the default
    long long other;   // differs from the default, often only in the upper bits
};

static void PrintTo(const SetterCase& c, std::ostream* os) { *os << c.name; }

class CaptionSetters : public ::testing::TestWithParam<SetterCase> {};

// The owner of the caption hears one report per real change, and none for
// a value equal to the stored one; wide fields compare all their bits.
TEST_P(CaptionSetters, ReportOnlyWhenTheValueDiffers)
{
    const SetterCase& c = GetParam();
    TKcCaption caption;
    ChangeLog log;
    log.Watch(caption);
    // Stops here if the default is not what the row says, since setting it again would then be a
    // real change and the counts below would mislead.
    ASSERT_EQ(c.get(caption), c.current) << "default";

    c.set(caption, c.current);
    EXPECT_EQ(log.Count(), 0) << "same value";

    c.set(caption, c.other);
    EXPECT_EQ(c.get(caption), c.other);
    EXPECT_EQ(log.Count(), 1) << "new value";

    c.set(caption, c.other);
    EXPECT_EQ(log.Count(), 1) << "same value again";

    // Going back to the default is a change like any other and is reported.
    c.set(caption, c.current);
    EXPECT_EQ(c.get(caption), c.current);
    EXPECT_EQ(log.Count(), 2) << "back to the default";
    EXPECT_TRUE(log.AllFrom(&caption));
}

// A setter and its getter, reached from a caption through Access.
#define SETTER(Access, Name, Type)                                                                  \
    [](TKcCaption& caption, long long v) { Access.Set##Name(Type(v)); },                            \
        [](const TKcCaption& caption) { return (long long)Access.Name(); }

// SETTER expands to two lambdas with a comma between them, which fill the set and get members of a
// row. The other values are picked to catch comparisons that are cut short: 0x10000 has sixteen
// zero low bits, so as a 16-bit number it would equal the stored 0. In the same way 0x100, 0x200
// and 256 have a zero low byte, and the masked colours differ from the defaults in their upper
// bits alone.
INSTANTIATE_TEST_SUITE_P(Fields, CaptionSetters,
    ::testing::Values(SetterCase{"Alignment", SETTER(caption, Alignment, TKcAlignment), agCenter, agTopLeft},
        SetterCase{"MultiLine", SETTER(caption, MultiLine, bool), 0, 1},
        SetterCase{"LineBreak", SETTER(caption, LineBreak, std::size_t), 0, 4},
        SetterCase{"DisabledStyle", SETTER(caption.FontFX(), DisabledStyle, TKcDisabledStyle), dsAuto, ds3d},
        SetterCase{"LightDepth", SETTER(caption.FontFX(), LightDepth, std::uint8_t), 1, 7},
        SetterCase{"ShadowDepth", SETTER(caption.FontFX(), ShadowDepth, std::uint8_t), 1, 5},
        SetterCase{"LightColor", SETTER(caption.FontFX(), LightColor, TColor), clBtnHighlight, clBtnHighlight & 0xFF},
        SetterCase{"ShadowColor", SETTER(caption.FontFX(), ShadowColor, TColor), clBtnShadow, clBtnShadow & 0xFFFF},
        SetterCase{"Style", SETTER(caption.FontFX(), Style, TKcThreeDStyle), tdNone, tdOutline},
        SetterCase{"Orientation", SETTER(caption.FontFX(), Orientation, TKcThreeDOrientation), toTopLeft, toBottomLeft},
        SetterCase{"Tracing", SETTER(caption.FontFX(), Tracing, std::int32_t), 0, 0x10000},
        SetterCase{"TracingNegative", SETTER(caption.FontFX(), Tracing, std::int32_t), 0, -256},
        SetterCase{"PosX", SETTER(caption.FontFX(), PosX, std::uint16_t), 0, 0x100},
        SetterCase{"PosY", SETTER(caption.FontFX(), PosY, std::uint16_t), 0, 0x200},
        SetterCase{"Angle", SETTER(caption.FontFX(), Angle, std::uint16_t), 0, 256}),
    [](const auto& info) { return std::string(info.param.name); });

#undef SETTER

TEST(CaptionText, CompareIsCaseSensitiveAndCoversTheWholeText)
{
    TKcCaption caption;
    ChangeLog log;
    log.Watch(caption);

    caption.SetCaption("NAME");
    EXPECT_EQ(log.Count(), 1);
    caption.SetCaption("NAME");
    EXPECT_EQ(log.Count(), 1) << "same text";
    caption.SetCaption("Name");
    EXPECT_EQ(log.Count(), 2) << "differs only in letter case";
    EXPECT_EQ(caption.Caption(), "Name");
    // A trailing space counts as a difference, so text is neither trimmed nor compared up to the
    // shorter length.
    caption.SetCaption("Name ");
    EXPECT_EQ(log.Count(), 3) << "differs only at the end";
    caption.SetCaption("");
    EXPECT_EQ(log.Count(), 4);
    EXPECT_TRUE(log.AllFrom(&caption));
}

TEST(CaptionAngle, ThreeSixtyIsStoredAsZeroAndAlwaysReported)
{
    TKcFxCaption effects;
    ChangeLog log;
    log.Watch(effects);

    // The stored value stays 0, so a comparison with the result would find no change. The report
    // comes from comparing 360, as given, with what is stored.
    effects.SetAngle(360);
    EXPECT_EQ(effects.Angle(), 0);
    EXPECT_EQ(log.Count(), 1) << "360 while 0 was stored";

    effects.SetAngle(0);
    EXPECT_EQ(log.Count(), 1) << "0 while 0 is stored";

    effects.SetAngle(90);
    effects.SetAngle(360);
    EXPECT_EQ(effects.Angle(), 0);
    // One for 90 and one for 360, on top of the first.
    EXPECT_EQ(log.Count(), 3);

    effects.SetAngle(359);
    EXPECT_EQ(effects.Angle(), 359);
}

// ---- Assign ------------------------------------------------------------

// Every effect field away from its default.
static void SetAllEffects(TKcFxCaption& fx)
{
    // The values differ from one another where two fields share a type, such as the depths 3 and
    // 4, so fields copied into each other's place would show.
    fx.SetDisabledStyle(dsNone);
    fx.SetLightDepth(3);
    fx.SetShadowDepth(4);
    fx.SetLightColor(clRed);
    fx.SetShadowColor(clBlue);
    fx.SetStyle(tdOutline);
    fx.SetOrientation(toBottomRight);
    fx.SetTracing(-7);
    fx.SetAngle(45);
    fx.SetPosX(200);
    fx.SetPosY(30);
}

// Takes the plain effects type, so it serves for both kinds of effects object. Orientation is left
// out because Assign does not copy it; the callers check it where it matters.
static void ExpectSevenEffectFieldsCopied(const TKc3DCaption& fx)
{
    EXPECT_EQ(fx.DisabledStyle(), dsNone);
    EXPECT_EQ(fx.LightDepth(), 3);
    EXPECT_EQ(fx.ShadowDepth(), 4);
    EXPECT_EQ(fx.LightColor(), clRed);
    EXPECT_EQ(fx.ShadowColor(), clBlue);
    EXPECT_EQ(fx.Style(), tdOutline);
    EXPECT_EQ(fx.Tracing(), -7);
}

TEST(CaptionAssign, ThreeDCaptionCopiesSevenFieldsButNotOrientationWithOneReport)
{
    TKcFxCaption source;
    SetAllEffects(source);
    TKc3DCaption target;
    ChangeLog log;
    log.Watch(target);

    target.Assign(source);

    ExpectSevenEffectFieldsCopied(target);
    // The source had toBottomRight, so this is the target's own default left in place.
    EXPECT_EQ(target.Orientation(), toTopLeft);
    // Seven fields changed, yet the owner hears of the assignment once.
    EXPECT_EQ(log.Count(), 1);
    EXPECT_TRUE(log.AllFrom(&target));

    target.Assign(target);
    EXPECT_EQ(log.Count(), 1) << "assigning itself is ignored";
}

TEST(CaptionAssign, FxCaptionAlsoCopiesOffsetsAndAngleButNotOrientation)
{
    TKcFxCaption source;
    SetAllEffects(source);
    TKcFxCaption target;
    ChangeLog log;
    log.Watch(target);

    target.Assign(source);

    ExpectSevenEffectFieldsCopied(target);
    EXPECT_EQ(target.PosX(), 200);
    EXPECT_EQ(target.PosY(), 30);
    EXPECT_EQ(target.Angle(), 45);
    EXPECT_EQ(target.Orientation(), toTopLeft);
    EXPECT_EQ(log.Count(), 1);
    EXPECT_TRUE(log.AllFrom(&target));
}

TEST(CaptionAssign, FxCaptionFromPlainEffectsKeepsItsOffsetsAndAngle)
{
    TKcFxCaption full;
    SetAllEffects(full);
    TKc3DCaption source;
    // Gives the plain object the seven values by the same route. It has no offsets or angle to
    // pass on.
    source.Assign(full);
    TKcFxCaption target;
    // Not zero, so that resetting these fields would be noticed as well as copying them.
    target.SetPosX(11);
    target.SetPosY(12);
    target.SetAngle(13);
    ChangeLog log;
    log.Watch(target);

    target.Assign(source);

    ExpectSevenEffectFieldsCopied(target);
    EXPECT_EQ(target.PosX(), 11);
    EXPECT_EQ(target.PosY(), 12);
    EXPECT_EQ(target.Angle(), 13);
    EXPECT_EQ(log.Count(), 1);
}

TEST(CaptionAssign, CaptionCopiesEverythingButFallbackWithExactlyOneReport)
{
    TKcCaption source;
    source.SetCaption("Back Side Pattern");
    // The text goes first, because setting a new text puts the line break back to 0.
    source.SetLineBreak(4);
    source.SetAlignment(agBottomRight);
    source.SetMultiLine(true);
    source.Font().SetName("DejaVu Serif");
    source.Font().SetHeight(-32);
    source.Font().SetStyle(fsBold);
    source.Font().SetColor(clRed);
    source.FontFX().SetStyle(tdOutline);
    source.FontFX().SetTracing(5);
    source.FontFX().SetPosX(200);
    source.SetFallbackToCaption(true);

    TKcCaption target;
    ChangeLog log;
    log.Watch(target);

    target.Assign(source);

    // One report covers the text, the font and the effects together. The parts send none of their
    // own during the copy.
    EXPECT_EQ(log.Count(), 1);
    EXPECT_TRUE(log.AllFrom(&target));
    // The update state must be left again, or later changes would go unreported.
    EXPECT_FALSE(target.Updating());
    EXPECT_EQ(target.Caption(), "Back Side Pattern");
    EXPECT_EQ(target.LineBreak(), 4u);
    EXPECT_EQ(target.Alignment(), agBottomRight);
    EXPECT_TRUE(target.MultiLine());
    EXPECT_EQ(target.Font().Name(), "DejaVu Serif");
    EXPECT_EQ(target.Font().Height(), -32);
    EXPECT_EQ(target.Font().Style(), fsBold);
    EXPECT_EQ(target.Font().Color(), clRed);
    EXPECT_EQ(target.FontFX().Style(), tdOutline);
    EXPECT_EQ(target.FontFX().Tracing(), 5);
    EXPECT_EQ(target.FontFX().PosX(), 200);
    EXPECT_FALSE(target.FallbackToCaption()) << "FallbackToCaption must not be copied";

    // Nor is a set flag cleared by a source without it.
    TKcCaption plain;
    // Set on the target while the new source has it off, so copying in this direction would clear
    // it.
    target.SetFallbackToCaption(true);
    target.Assign(plain);
    EXPECT_TRUE(target.FallbackToCaption());
    EXPECT_EQ(target.Caption(), "");
    EXPECT_EQ(log.Count(), 2);
}

TEST(CaptionAssign, UnrelatedSourceThrowsAndCopiesNothing)
{
    // Also a settings object with change reports, but of a kind that shares no caption fields.
    TKcShadow unrelated;
    unrelated.SetColor(clRed);

    {
        TKcCaption caption;
        caption.SetCaption("NAME");
        ChangeLog log;
        log.Watch(caption);
        // The type is refused before anything is touched: text kept, no report, and no update left
        // open.
        EXPECT_THROW(caption.Assign(unrelated), EConvertError);
        EXPECT_EQ(caption.Caption(), "NAME");
        EXPECT_EQ(log.Count(), 0);
        EXPECT_FALSE(caption.Updating());
    }
    {
        TKcFxCaption fx;
        fx.SetPosX(9);
        ChangeLog log;
        log.Watch(fx);
        EXPECT_THROW(fx.Assign(unrelated), EConvertError);
        TKcCaption caption;
        // A caption contains effects, but it is not an effects object and is refused too. Callers
        // have to pass its FontFX.
        EXPECT_THROW(fx.Assign(caption), EConvertError);
        EXPECT_EQ(fx.PosX(), 9);
        EXPECT_EQ(fx.Style(), tdNone);
        EXPECT_EQ(log.Count(), 0);
    }
    {
        TKc3DCaption effects;
        ChangeLog log;
        log.Watch(effects);
        EXPECT_THROW(effects.Assign(unrelated), EConvertError);
        EXPECT_EQ(effects.ShadowColor(), clBtnShadow);
        EXPECT_EQ(log.Count(), 0);
    }
}

// ---- Font changes ------------------------------------------------------

struct FontChangeCase {
    const char* name;
    std::function<void(TKcCaption&)> change;
    std::string expectedName;
};

static void PrintTo(const FontChangeCase& c, std::ostream* os) { *os << c.name; }

class FontChangeAtAngleZero : public ::testing::TestWithParam<FontChangeCase> {};

TEST_P(FontChangeAtAngleZero, ReportsOnceAndLeavesNameAndAngleAlone)
{
    const FontChangeCase& c = GetParam();
    TKcCaption caption;
    // Done before the log is attached, so that choosing the starting font does not count as a
    // report.
    caption.Font().SetName("DejaVu Sans");
    ChangeLog log;
    log.Watch(caption);

    c.change(caption);

    EXPECT_EQ(log.Count(), 1);
    EXPECT_TRUE(log.AllFrom(&caption));
    EXPECT_EQ(caption.Font().Name(), c.expectedName);
    EXPECT_EQ(caption.FontFX().Angle(), 0);
}

INSTANTIATE_TEST_SUITE_P(Changes, FontChangeAtAngleZero,
    ::testing::Values(FontChangeCase{"Size", [](TKcCaption& c) { c.Font().SetSize(20); }, "DejaVu Sans"},
        FontChangeCase{"Height", [](TKcCaption& c) { c.Font().SetHeight(-167); }, "DejaVu Sans"},
        FontChangeCase{"Style", [](TKcCaption& c) { c.Font().SetStyle(fsBold | fsItalic); }, "DejaVu Sans"},
        FontChangeCase{"Colour", [](TKcCaption& c) { c.Font().SetColor(clRed); }, "DejaVu Sans"},
        FontChangeCase{"Name", [](TKcCaption& c) { c.Font().SetName("Stencilia-Bold"); }, "Stencilia-Bold"},
        FontChangeCase{"WholeFont",
            [](TKcCaption& c) {
                TFont font;
                font.SetName("Liberation Serif");
                font.SetHeight(-40);
                // Name and height arrive together in one font, and so in one report.
                c.SetFont(font);
            },
            "Liberation Serif"}),
    [](const auto& info) { return std::string(info.param.name); });

// Registers a one-glyph bitmap face with the application; returns its
// family name, or nothing when the platform rejects it.
static QString RegisterBitmapFont()
{
    // A static initialised by a lambda, so the face is registered once for the whole run. A
    // refusal is remembered too and gives an empty name on later calls.
    static QString family = [] {
        const int id = QFontDatabase::addApplicationFontFromData(OneGlyphBitmapFont("TansyBitmap"));
        // Qt returns -1 when it cannot load the font data.
        if (id < 0)
            return QString();
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString() : families.front();
    }();
    return family;
}

// Sets up a caption in a bitmap face, or says why it cannot.
static std::string BitmapFontOrReason(TFont& font)
{
    // An empty result means the font is ready for use. Anything else is the reason the calling
    // test gives for skipping itself.
    const QString family = RegisterBitmapFont();
    if (family.isEmpty())
        return "the platform font database did not accept a generated BDF font, and this machine has no "
               "non-scalable font";
    if (QFontDatabase::isSmoothlyScalable(family))
        return "the generated bitmap font is reported as scalable";
    font.SetName(family.toStdString());
    // QFontInfo describes the font really picked, which may be a substitute. A scalable substitute
    // would make the tests below check the wrong thing.
    if (QFontInfo(ToQFont(font)).family() != family)
        return "the generated bitmap font is not chosen for its own name";
    return {};
}

TEST(CaptionPartChanged, NonScalableFontChangeAtAngleDropsTheAngle)
{
    TKcCaption caption;
    caption.FontFX().SetAngle(30);
    ChangeLog log;
    log.Watch(caption);

    TFont bitmapFont;
    const std::string reason = BitmapFontOrReason(bitmapFont);
    if (!reason.empty())
        GTEST_SKIP() << reason;
    // The code under test judges fonts by its own function, so this makes sure it agrees with Qt
    // that the face does not scale.
    ASSERT_FALSE(IsTrueTypeFont(bitmapFont));

    // A non-scalable font and an angle cannot stand together, and the part changed last wins. Here
    // that is the font, so the angle gives way.
    caption.Font().SetName(bitmapFont.Name());

    EXPECT_EQ(caption.FontFX().Angle(), 0);
    EXPECT_EQ(caption.Font().Name(), bitmapFont.Name()) << "the font just chosen must stay";
    // One for the font and one for the angle that was taken back.
    EXPECT_EQ(log.Count(), 2);
    EXPECT_TRUE(log.AllFrom(&caption));
}

TEST(CaptionPartChanged, EffectsChangeAtAngleWithNonScalableFontSwitchesToArial)
{
    TKcCaption caption;
    TFont bitmapFont;
    const std::string reason = BitmapFontOrReason(bitmapFont);
    if (!reason.empty())
        GTEST_SKIP() << reason;
    caption.Font().SetName(bitmapFont.Name());
    ChangeLog log;
    log.Watch(caption);

    // The same conflict from the other side: the angle is the newer choice, so the font is
    // replaced.
    caption.FontFX().SetAngle(30);

    EXPECT_EQ(caption.Font().Name(), "Arial");
    EXPECT_EQ(caption.FontFX().Angle(), 30) << "the angle just chosen must stay";
    // One change was asked for, but the owner hears of the angle and of the replaced font.
    EXPECT_EQ(log.Count(), 2);
    EXPECT_TRUE(log.AllFrom(&caption));
}

TEST(CaptionPartChanged, NonScalableFontAtAngleZeroIsNeverReplaced)
{
    TKcCaption caption;
    TFont bitmapFont;
    const std::string reason = BitmapFontOrReason(bitmapFont);
    if (!reason.empty())
        GTEST_SKIP() << reason;
    caption.Font().SetName(bitmapFont.Name());
    ChangeLog log;
    log.Watch(caption);

    // One change on each side, font and effects, neither of which may start the replacement while
    // the text is level.
    caption.Font().SetSize(20);
    caption.FontFX().SetTracing(1);

    EXPECT_EQ(caption.Font().Name(), bitmapFont.Name());
    EXPECT_EQ(caption.FontFX().Angle(), 0);
    EXPECT_EQ(log.Count(), 2);
}

TEST(CaptionPartChanged, ScalableFontKeepsTheAngle)
{
    TKcCaption caption;
    caption.Font().SetName("DejaVu Sans");
    // Without a scalable face the angle would be taken back or the font replaced, so the test
    // could not show what it is meant to.
    ASSERT_TRUE(IsTrueTypeFont(caption.Font()));
    ChangeLog log;
    log.Watch(caption);

    caption.FontFX().SetAngle(30);
    caption.Font().SetSize(30);

    EXPECT_EQ(caption.FontFX().Angle(), 30);
    EXPECT_EQ(caption.Font().Name(), "DejaVu Sans");
    // Exactly the two changes made, with no correction behind them.
    EXPECT_EQ(log.Count(), 2);
}

TEST(CaptionOwner, EveryKindOfChangeArrivesWithTheCaptionAsSender)
{
    TKcCaption caption;
    ChangeLog log;
    log.Watch(caption);

    caption.SetCaption("NAME");
    caption.SetAlignment(agTopLeft);
    caption.SetMultiLine(true);
    caption.Font().SetHeight(-167);
    TFont font;
    font.SetName("DejaVu Serif");
    caption.SetFont(font);
    caption.FontFX().SetTracing(1);
    caption.FontFX().SetStyle(tdOutline);
    // A separate object that the log does not watch, so setting its offset adds nothing to the
    // count. Only handing it to the caption does.
    TKcFxCaption effects;
    effects.SetPosX(200);
    caption.SetFontFX(effects);
    TKcCaption other;
    caption.Assign(other);

    // One for each of the three plain setters, one each for the height, the whole font, the
    // tracing, the style and the effects object, and one for the assignment.
    EXPECT_EQ(log.Count(), 9);
    EXPECT_TRUE(log.AllFrom(&caption)) << "the font or the effects object leaked out as sender";
}

TEST(CaptionOwner, HeldBackDuringTheCaptionsUpdateIncludingPartChanges)
{
    TKcCaption caption;
    ChangeLog log;
    log.Watch(caption);

    caption.BeginUpdate();
    caption.Font().SetSize(20);
    caption.FontFX().SetPosX(3);
    caption.SetCaption("x");
    // The first two changes were made on the font and the effects, so the caption's update has to
    // hold back its parts as well.
    EXPECT_EQ(log.Count(), 0);
    caption.EndUpdate(true);
    EXPECT_EQ(log.Count(), 1);
}

// ---- Alignment and the DrawText format word ---------------------------

TEST(CaptionFormat, AlignmentTable)
{
    // The low two bits give the horizontal place, 0 left, 1 centre, 2 right; 4 adds the vertical
    // centre and 8 the bottom. So bottom right is 8 + 2 = 0xA.
    const std::pair<TKcAlignment, unsigned> table[] = {
        {agTopLeft, 0x0},
        {agTopCenter, 0x1},
        {agTopRight, 0x2},
        {agCenterLeft, 0x4},
        {agCenter, 0x5},
        {agCenterRight, 0x6},
        {agBottomLeft, 0x8},
        {agBottomCenter, 0x9},
        {agBottomRight, 0xA},
    };
    for (const auto& [alignment, format] : table)
        EXPECT_EQ(AlignmentFormat(alignment), format) << "alignment " << int(alignment);
}

struct DrawFormatCase {
    const char* name;
    TKcAlignment alignment;
    bool multiLine;
    TKcCaptionDrawFlags flags;
    unsigned format;
    // When false, the rectangle of the call depends on the font's measurements, so the test leaves
    // it unchecked.
    bool layoutKept; // drawn into the given rectangle, not a placed block
};

static void PrintTo(const DrawFormatCase& c, std::ostream* os) { *os << c.name; }

class CaptionDrawFormat : public ::testing::TestWithParam<DrawFormatCase> {};

TEST_P(CaptionDrawFormat, DrawTextExReceivesTheFormatWord)
{
    const DrawFormatCase& c = GetParam();
    TKcCaption caption;
    caption.SetCaption("NAME");
    caption.SetAlignment(c.alignment);
    caption.SetMultiLine(c.multiLine);
    TBitmap bitmap(624, 281);
    CanvasRecorder recorder;
    // Attached before drawing; the recorder then lists the canvas calls in order.
    bitmap.Canvas().SetRecorder(&recorder);

    caption.Draw(bitmap.Canvas(), caption.Caption(), {2, 0, 622, 281}, c.flags, clWhite, 0);

    const std::vector<CanvasCall> calls = recorder.Named(Op::DrawTextEx);
    // Stops the test before the first call is looked at, as an empty list would have none.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Format, c.format) << std::hex << "got 0x" << calls[0].Format;
    EXPECT_EQ(calls[0].Text, "NAME");
    if (c.layoutKept) {
        EXPECT_EQ(calls[0].Args, (std::vector<int>{2, 0, 622, 281}));
    }
    EXPECT_EQ(recorder.Count(Op::SelectClipRgn), 0) << "no cdClip, no clip region";
}

// The single centred line is 0x875: 0x800 no prefix, 0x40 tabs, 0x20 single line, 0x10 word break,
// 5 for the centre. cdShowPrefix takes 0x800 away and gives 0x075. Several lines take 0x20 away
// and give 0x855; DrawText then ignores vertical centring, so the block is measured and placed
// beforehand and the given rectangle is not kept.
INSTANTIATE_TEST_SUITE_P(Captions, CaptionDrawFormat,
    ::testing::Values(DrawFormatCase{"CenterSingleLine", agCenter, false, {cdEnabled}, 0x875, true},
        DrawFormatCase{"CenterSingleLineDisabled", agCenter, false, {cdDisabled}, 0x875, true},
        DrawFormatCase{"ShowPrefix", agCenter, false, {cdEnabled, cdShowPrefix}, 0x075, true},
        DrawFormatCase{"BottomRightSingleLine", agBottomRight, false, {cdEnabled}, 0x87A, true},
        DrawFormatCase{"TopLeftMultiLine", agTopLeft, true, {cdEnabled}, 0x850, true},
        DrawFormatCase{"TopRightMultiLine", agTopRight, true, {cdEnabled}, 0x852, true},
        DrawFormatCase{"CenterMultiLine", agCenter, true, {cdEnabled}, 0x855, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CaptionDraw, EmptyCaptionDrawsNothingButStillSetsBrushAndFont)
{
    TKcCaption caption;
    caption.Font().SetName("DejaVu Serif");
    caption.Font().SetHeight(-32);
    caption.Font().SetColor(clRed);
    caption.FontFX().SetTracing(5);
    TBitmap bitmap(624, 281);
    TCanvas& canvas = bitmap.Canvas();
    // Differs from the caption's tracing of 5, so applying the tracing by mistake would show.
    canvas.SetTextCharacterExtra(3);
    CanvasRecorder recorder;
    canvas.SetRecorder(&recorder);

    caption.Draw(canvas, caption.Caption(), {2, 0, 622, 281}, {cdEnabled, cdClip}, clYellow, 0);

    EXPECT_EQ(recorder.Count(Op::DrawTextEx), 0);
    EXPECT_EQ(recorder.Count(Op::ExtTextOut), 0);
    EXPECT_EQ(recorder.Count(Op::SelectClipRgn), 0);
    EXPECT_EQ(recorder.Count(Op::SetTextCharacterExtra), 0);
    EXPECT_EQ(canvas.GetTextCharacterExtra(), 3) << "character spacing left alone";
    // Brush: cleared, then given the colour, which makes it solid again.
    EXPECT_EQ(canvas.Brush().Color(), clYellow);
    EXPECT_EQ(canvas.Brush().Style(), bsSolid);
    EXPECT_EQ(canvas.Font().Name(), "DejaVu Serif");
    EXPECT_EQ(canvas.Font().Height(), -32);
    EXPECT_EQ(canvas.Font().Color(), clRed);
    // The rectangle's middle is still white and not yellow: setting the brush does not fill the
    // background.
    EXPECT_TRUE(bitmap.Image().pixelColor(312, 140) == QColor(Qt::white));
}

TEST(CaptionDraw, EmptyTextFallsBackToTheCaptionOnlyWhenAsked)
{
    TKcCaption caption;
    caption.SetCaption("NAME");
    TBitmap bitmap(624, 281);
    CanvasRecorder recorder;
    bitmap.Canvas().SetRecorder(&recorder);

    // The text to draw is a parameter of its own, so the caption's stored text does not appear
    // unless the fallback is on.
    caption.Draw(bitmap.Canvas(), "", {2, 0, 622, 281}, {cdEnabled}, clWhite, 0);
    EXPECT_EQ(recorder.Count(Op::DrawTextEx), 0) << "FallbackToCaption is off";

    caption.SetFallbackToCaption(true);
    caption.Draw(bitmap.Canvas(), "", {2, 0, 622, 281}, {cdEnabled}, clWhite, 0);
    const std::vector<CanvasCall> calls = recorder.Named(Op::DrawTextEx);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Text, "NAME");

    caption.Draw(bitmap.Canvas(), "OTHER", {2, 0, 622, 281}, {cdEnabled}, clWhite, 0);
    // The recorder goes on counting over several draws; this is the second call after the
    // fallback's one.
    ASSERT_EQ(recorder.Count(Op::DrawTextEx), 2);
    EXPECT_EQ(recorder.Named(Op::DrawTextEx)[1].Text, "OTHER") << "a given text wins over the caption";
}

// ---- A caption set on two lines ----------------------------------------

TEST(CaptionLineBreak, BelongsToTheTextItWasSetFor)
{
    TKcCaption caption;
    caption.SetCaption("Anna Maria");
    ChangeLog log;
    log.Watch(caption);
    // The position of the space in "Anna Maria", counted from 0.
    caption.SetLineBreak(4);
    caption.SetCaption("Anna Maria");
    EXPECT_EQ(caption.LineBreak(), 4u) << "the same text keeps its break";
    EXPECT_EQ(log.Count(), 1);

    caption.SetCaption("Anna Marie");
    // Kept at 4, the break would apply to a text it was never chosen for, even though a space
    // happens to be there again.
    EXPECT_EQ(caption.LineBreak(), 0u) << "new text is on one line";
    EXPECT_EQ(log.Count(), 2) << "one report for the text and its break";
}

struct LineBreakCase {
    const char* name;
    const char* caption;
    // The position of the space that is turned into a line break. 0 stands for no break, so a
    // space at the very start cannot be one.
    std::size_t lineBreak;
    const char* drawn; // the text handed over, when not the caption's own
    bool twoLines;
};

static void PrintTo(const LineBreakCase& c, std::ostream* os) { *os << c.name; }

class CaptionLineBreakDraw : public ::testing::TestWithParam<LineBreakCase> {};

// Two lines are one DrawTextEx of both, each line centred across the
// rectangle and the pair in its middle, where one line's middle would be;
// never wrapped further, however wide a line. A break that falls on no
// space, or on the caption's text where another is drawn, draws the one
// line a caption without a break draws.
TEST_P(CaptionLineBreakDraw, BreaksOnlyAtTheSpaceItNames)
{
    const LineBreakCase& c = GetParam();
    TKcCaption caption;
    caption.Font().SetName("DejaVu Sans");
    caption.Font().SetHeight(-60);
    caption.SetCaption(c.caption);
    caption.SetLineBreak(c.lineBreak);
    const std::string text = c.drawn ? c.drawn : c.caption;
    const TRect rect{2, 0, 622, 281};
    TBitmap bitmap(624, 281);
    CanvasRecorder recorder;
    bitmap.Canvas().SetRecorder(&recorder);
    caption.Draw(bitmap.Canvas(), text, rect, {cdEnabled}, clWhite, 0);

    // Both lines must come in one call, so a count of two would mean they were drawn apart.
    const std::vector<CanvasCall> calls = recorder.Named(Op::DrawTextEx);
    ASSERT_EQ(calls.size(), 1u);
    if (!c.twoLines) {
        EXPECT_EQ(calls[0].Text, text);
        EXPECT_EQ(calls[0].Format, 0x875u) << std::hex << calls[0].Format;
        EXPECT_EQ(calls[0].Args, (std::vector<int>{2, 0, 622, 281}));
        return;
    }
    std::string broken = text;
    // One character is exchanged for another, so the text keeps its length and no space is left at
    // the end of the first line.
    broken[c.lineBreak] = '\n';
    EXPECT_EQ(calls[0].Text, broken);
    // 0x875 without 0x20 and 0x10: not a single line, and no word break either, so the line feed
    // is the one place where the text breaks.
    EXPECT_EQ(calls[0].Format, 0x845u) << std::hex << "got 0x" << calls[0].Format;
    const QFontMetrics metrics(ToQFont(caption.Font()));
    const int lineHeight = metrics.ascent() + metrics.descent();
    // Dividing by 2.0 and rounding down works for a pair taller than the rectangle too, where
    // whole-number division would round towards zero. With a line height of 70, 281 - 140 = 141
    // gives 70.5 and so a top of 70.
    const int top = rect.Top + int(std::floor((rect.Height() - 2 * lineHeight) / 2.0));
    // Just the top moves; the sides stay, so that each line is centred across the full width.
    EXPECT_EQ(calls[0].Args, (std::vector<int>{2, top, 622, 281}));
}

// In "NothingAfter" position 4 is a space, but the second line would be empty, so there is no
// break. In "AnotherTextDrawn" position 4 is a space in both texts, which shows that the text
// itself is compared and not merely the character there.
INSTANTIATE_TEST_SUITE_P(Breaks, CaptionLineBreakDraw,
    ::testing::Values(LineBreakCase{"AtASpace", "Anna Maria Josephine", 10, nullptr, true},
        LineBreakCase{"NoBreak", "Anna Maria Josephine", 0, nullptr, false},
        LineBreakCase{"NotASpace", "Anna Maria Josephine", 3, nullptr, false},
        LineBreakCase{"BeyondTheText", "Anna", 9, nullptr, false},
        LineBreakCase{"NothingAfter", "Anna ", 4, nullptr, false},
        LineBreakCase{"AnotherTextDrawn", "Anna Maria", 4, "Anna Marie", false},
        // Wider than the rectangle, and still two lines only.
        LineBreakCase{"WideLines", "Maximilian-Alexander Maximilian-Alexander", 20, nullptr, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CaptionLineBreak, TwoRowsOfInkEachCentredAndThePairWhereOneLineWouldBe)
{
    // Capitals only: each row's ink is its capitals' height.
    const auto rowsOfInk = [](std::size_t lineBreak) {
        TKcCaption caption;
        caption.Font().SetName("DejaVu Sans");
        caption.Font().SetHeight(-60);
        caption.Font().SetColor(clBlack);
        // "HIH" and "HHHHH" differ in width, so two lines sharing a left edge would not share a
        // middle.
        caption.SetCaption("HIH HHHHH");
        caption.SetLineBreak(lineBreak);
        TBitmap bitmap(624, 281);
        caption.Draw(bitmap.Canvas(), caption.Caption(), {2, 0, 622, 281}, {cdEnabled}, clWhite, 0);
        std::vector<QRect> rows;
        const QImage& image = bitmap.Image();
        for (int y = 0; y < image.height(); ++y) {
            // Looks at a strip one pixel high. Blank strips end a row, and the next strip with ink
            // starts a new one.
            if (InkPixels(image, QRect(0, y, image.width(), 1)) == 0)
                continue;
            if (rows.empty() || rows.back().bottom() != y - 1)
                rows.push_back(QRect(0, y, image.width(), 1));
            else
                rows.back().setBottom(y);
        }
        // The strips span the whole image, so each row is now narrowed to its ink before left and
        // right edges are compared.
        for (QRect& row : rows)
            row = InkWithin(image, row);
        // A failure here saves the picture and names the file. The rows are returned all the same,
        // and the size checks below stop the test.
        if (rows.size() != (lineBreak ? 2u : 1u))
            ADD_FAILURE() << SaveForInspection(image, QStringLiteral("line-break-%1").arg(lineBreak)).toStdString();
        return rows;
    };
    const std::vector<QRect> one = rowsOfInk(0);
    const std::vector<QRect> two = rowsOfInk(3);
    ASSERT_EQ(one.size(), 1u);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].height(), two[1].height()) << "one size for both";
    EXPECT_EQ(two[0].height(), one[0].height()) << "the size one line has";
    const QFontMetrics metrics(ToQFont([] {
        TFont font;
        font.SetName("DejaVu Sans");
        font.SetHeight(-60);
        return font;
    }()));
    // The tops of two rows of equal capitals lie as far apart as their baselines.
    EXPECT_EQ(two[1].top() - two[0].top(), metrics.ascent() + metrics.descent()) << "a line apart";
    // The middle of the pair is taken from the top of the first row to the bottom of the second. A
    // pixel of play allows for the rounding of each placement.
    EXPECT_NEAR((two[0].top() + two[1].bottom()) / 2.0, (one[0].top() + one[0].bottom()) / 2.0, 1.0);
    // Both rows centred across the rectangle, whatever their widths.
    for (const QRect& row : two)
        EXPECT_NEAR((row.left() + row.right()) / 2.0, (one[0].left() + one[0].right()) / 2.0, 1.0)
            << "row at " << row.top();
}

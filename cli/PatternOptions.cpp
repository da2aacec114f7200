/*
 * Turns the command line into a TPatternOptions, and writes the help text from the same stored
 * limits and defaults that the parsing uses. ParsePatternOptions starts from the defaults or a
 * design file, lays the given options over them, and then checks that output, format and sheet
 * options agree. The small parsers above it each read one kind of value. Whatever is refused is
 * thrown as EUsageError with a message that names the option. CheckTextIsUtf8 stands apart from
 * this, because it works on the raw arguments.
 */
#include "PatternOptions.h"

#include "FontOption.h"

#include "CuttingLength.h"
#include "DesignFile.h"
#include "LengthOption.h"
#include "OutputNames.h"
#include "SheetOptions.h"
#include "StoredLayout.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QStringDecoder>

#include <clocale>
#include <cmath>
#include <langinfo.h>

namespace {

// Returns a value from min to max, both included. Text that toInt cannot read, such as "12.5", an
// empty value or a number too large for an int, gets the first message, and a readable number
// outside the limits gets the second. The typed text is the last arg() in its message, so a "%1"
// inside it is not taken for a placeholder.
int WholeNumberIn(const QString& option, const QString& text, int min, int max)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw EUsageError(QStringLiteral("--%1 takes a whole number from %2 to %3, not \"%4\"")
                              .arg(option).arg(min).arg(max).arg(text).toStdString());
    if (value < min || value > max)
        throw EUsageError(QStringLiteral("--%1 must be from %2 to %3, not %4")
                              .arg(option).arg(min).arg(max).arg(value).toStdString());
    return value;
}

// Inches become the oval's pixels, 192 to the inch, to the nearest pixel.
// The limits are the slider's, exactly: 4.999 is in, 5.001 is not.
int OvalPixelsFromInches(const QString& text, const TStoredSlider& range)
{
    // A decimal or a fraction, as every length; in inches whatever --units says.
    const std::optional<TTypedLength> typed = ReadTypedLength(text);
    // A unit is allowed but has to be inches: "3.25" and "3.25in" pass, while "82.5mm" is refused
    // with the same message as text that is no length at all.
    const bool ok = typed && typed->Unit.value_or(TLengthUnit::Inches) == TLengthUnit::Inches;
    const double inches = ok ? typed->Number : 0.0;
    const double min = range.Min / double(PatternPixelsPerInch), max = range.Max / double(PatternPixelsPerInch);
    const QString limits = QStringLiteral("from %1 to %2").arg(min).arg(max);
    if (!ok)
        throw EUsageError(
            QStringLiteral("--inches takes a number of inches %1, not \"%2\"").arg(limits, text).toStdString());
    // The comparison is made in inches, before rounding, which is what keeps the limits exact.
    // Both limits are whole numbers of pixels, so a length that passes cannot round to a pixel
    // outside them. For example, 3.25 inches is 3.25 * 192 = 624 pixels.
    if (inches < min || inches > max)
        throw EUsageError(QStringLiteral("--inches must be %1, not %2").arg(limits, text.trimmed()).toStdString());
    return int(std::lround(inches * double(PatternPixelsPerInch)));
}

// The typed text is lowered and compared with FormatName for each entry of PatternFormats, so
// those names have to be in lower case. The design format does not get this far:
// ParsePatternOptions recognises it first and returns. The message lists the formats by hand and
// has to be kept in step with the list.
TPatternFormat ParseFormat(const QString& text)
{
    const QString lower = text.trimmed().toLower();
    for (TPatternFormat format : PatternFormats)
        if (FormatName(format) == lower)
            return format;
    throw EUsageError(QStringLiteral("--format must be bmp, png, svg, dxf or pdf, not \"%1\"").arg(text).toStdString());
}

TLengthUnit ParseUnits(const QString& text)
{
    const QString lower = text.trimmed().toLower();
    if (lower == QLatin1String("in"))
        return TLengthUnit::Inches;
    if (lower == QLatin1String("mm"))
        return TLengthUnit::Millimetres;
    throw EUsageError(QStringLiteral("--units must be in or mm, not \"%1\"").arg(text).toStdString());
}

// A whole number of pattern pixels, as the slider takes; or a length with
// its unit, to the nearest pixel, within the slider's limits told in it.
int OvalPixels(const QString& text, const TStoredSlider& range)
{
    const std::optional<TTypedLength> typed = ReadTypedLength(text);
    if (!typed)
        throw EUsageError(QStringLiteral("--length takes a whole number of pattern pixels from %1 to %2, or a "
                                         "length with mm or in such as 82.5mm; not \"%3\"")
                              .arg(range.Min).arg(range.Max).arg(text).toStdString());
    // Without a unit the text is read a second time as a whole number, so "624" passes while
    // "624.5" and "1/2" are refused here even though ReadTypedLength could read them.
    if (!typed->Unit)
        return WholeNumberIn(QStringLiteral("length"), text, range.Min, range.Max);
    const TLengthUnit unit = *typed->Unit;
    const double pixels = typed->Number * PatternPixelsPer(unit);
    const int whole = int(std::lround(pixels));
    // Unlike --inches, the limits are tested on the rounded pixel, so a length a fraction of a
    // pixel outside them still passes if it rounds to the limit. For example, 82.5mm is about
    // 623.6 pixels and becomes 624. The message tells the limits in the unit that was typed.
    if (whole < range.Min || whole > range.Max)
        throw EUsageError(QStringLiteral("--length must be from %1 to %2, not %3")
                              .arg(QString::fromStdString(LengthText(range.Min, unit)),
                                  QString::fromStdString(LengthText(range.Max, unit)), text.trimmed())
                              .toStdString());
    return whole;
}

// ParsePatternOptions calls this only for text that ReadSheetSize could not read as a size, which
// is why the message describes sizes as well as the two named papers.
TPaperSize ParsePaper(const QString& text)
{
    const QString lower = text.trimmed().toLower();
    if (lower == QLatin1String("letter"))
        return TPaperSize::Letter;
    if (lower == QLatin1String("a4"))
        return TPaperSize::A4;
    throw EUsageError(
        QStringLiteral("--paper must be letter or a4, or with --sheet a size such as 300x200mm or 12x8in; not \"%1\"")
            .arg(text)
            .toStdString());
}

// One of an option's two words: true for On, false for Off.
bool ParseTwoWays(const char* option, const QString& text, QLatin1String on, QLatin1String off)
{
    // Only the typed text is lowered, so on and off have to be passed in lower case. Unlike the
    // other parsers here, this one is given the option with its dashes, because the message adds
    // none.
    const QString lower = text.trimmed().toLower();
    if (lower == on)
        return true;
    if (lower == off)
        return false;
    throw EUsageError(QStringLiteral("%1 must be %2 or %3, not \"%4\"")
                          .arg(QLatin1String(option), on, off, text)
                          .toStdString());
}

bool ParseBridges(const QString& text)
{
    return ParseTwoWays("--bridges", text, QLatin1String("auto"), QLatin1String("off"));
}

// As a person types a length here: four figures and the unit, "0.0625in".
QString LengthWithUnit(double pixels, TLengthUnit unit)
{
    // Four significant figures with trailing zeros dropped: 12 pixels is 12 / 192 = 0.0625 inches
    // and reads "0.0625in".
    return QString::number(pixels / PatternPixelsPer(unit), 'g', 4) + UnitSymbol(unit);
}

// Plain text with no placeholders, because PatternHelpText appends it after its own have been
// filled in. Descriptions start after twenty characters, as in the rest of the help.
QString SheetsHelpText()
{
    return QStringLiteral(
        "Many key chains on a sheet:\n"
        "  --sheet           lay as many key chains as fit on each page of --paper,\n"
        "                    fronts only, at true size, each numbered by its place\n"
        "                    in --names, with the calibration bar on every page;\n"
        "                    pdf, svg (each key chain's cuts a group inside \"cut\")\n"
        "                    or dxf (one drawing a sheet, all cuts on layer CUT);\n"
        "                    svg and dxf take a file a sheet, numbered _1, _2...\n"
        "                    when there is more than one. With --back the backs\n"
        "                    follow each page on one of their own, turned over\n"
        "                    left to right, for printing on both sides.\n"
        "  --gap LENGTH      the least room between two ovals (default 0.25in)\n"
        "\n");
}

// Islands, bridges and walls in the words of the wood, for --help.
QString CuttingTermsHelpText()
{
    return QStringLiteral(
        "Islands, bridges and walls:\n"
        "  An island is a piece of wood that a letter's cut closes in all round:\n"
        "  the middle of an O, A, B, D, P, R, a, e, o or 8. Sawn free, it falls\n"
        "  out. A bridge is a strip of wood left across the letter's stroke that\n"
        "  holds the middle in place; bridges are added where the stroke is\n"
        "  thinnest, each at least the bridge width wide, two or more for a long\n"
        "  middle. A wall is the wood between two cuts, or between a cut and the\n"
        "  rim or the key-ring hole: thinner than the minimum wall, it breaks.\n"
        "  The key-ring hole keeps more wood round it than a wall, its clearance,\n"
        "  because the ring pulls on it; the rim keeps a clearance of its own.\n"
        "  The blade takes away a kerf as wide as itself, so a cut narrower than\n"
        "  the blade cannot be followed.\n"
        "  The saw cannot start a cut that lies wholly inside the wood from the\n"
        "  edge: a small hole is drilled inside it, where it is widest, to thread\n"
        "  the blade through. A cut with no room for the drill is a problem too.\n"
        "  --fit centres each name in the wood between the hole and the far end\n"
        "  at the largest letter size that keeps the clearances; where letters\n"
        "  come closer to each other than a wall, it spaces them a few pixels\n"
        "  further apart; when a problem is left even so, it lengthens the oval\n"
        "  as little as will do. A name with\n"
        "  a space that fits no oval on one line is set on two, split where the\n"
        "  lines come out most alike in width, and fitted again; a name that\n"
        "  still does not fit is said not to. --check looks for problems,\n"
        "  reports every one it finds and exits with status 3 if there is any.\n"
        "\n");
}

} // namespace


// Looks at the raw argument bytes, because bytes that are not UTF-8 can no longer be told once an
// argument has been turned into a QString. It knows the spellings the parser takes for the option:
// one dash or two, with the value after "=" or as the next argument. The program's own name in
// argv[0] is skipped. Nothing is returned; bad text throws.
void CheckTextIsUtf8(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView argument(argv[i]);
        QByteArrayView value;
        // Stepping i past the value keeps a name such as "--" from being read as the end of the
        // options. A "--text" that comes last has no value and falls through to continue, which
        // leaves the missing value for the parser to report.
        if ((argument == "--text" || argument == "-text") && i + 1 < argc)
            value = QByteArrayView(argv[++i]);
        else if (argument.startsWith("--text=") || argument.startsWith("-text="))
            value = argument.sliced(argument.indexOf('=') + 1);
        else if (argument == "--")
            return;
        else
            continue;
        // Stateless makes a sequence cut off at the end of the value an error, where a decoder
        // with state would wait for the rest of it. The decoding itself happens when the result is
        // converted to a QString, so the otherwise unused variable has to be made before
        // hasError() is asked.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        [[maybe_unused]] const QString decoded = decoder(value);
        if (decoder.hasError())
            throw EUsageError("--text is not UTF-8 text");
    }
}

// The limits come from the stored sliders and the defaults from the stored settings, so the
// numbers in the help follow those that ParsePatternOptions applies.
QString PatternHelpText()
{
    const TStoredSlider& size = StoredSlider(PatternSlider::Size);
    const TStoredSlider& length = StoredSlider(PatternSlider::Length);
    const TStoredSlider& position = StoredSlider(PatternSlider::Position);
    const TStoredSlider& spacing = StoredSlider(PatternSlider::Spacing);
    const TPatternSettings defaults = StoredPatternSettings();
    // Each arg() below fills the lowest-numbered placeholder still left, so the order of the calls
    // has to follow the numbers from %1 to %23. One call fills every place with its number: %16,
    // the longest name, and %17, the pixels to the inch, each stand in more than one place. A new
    // value is best given the next number and a call at the end, as %23 was, since one put in the
    // middle shifts all that follow.
    const QString options = QStringLiteral(
        "Usage: tansywick-pattern [OPTION]... -o FILE\n"
        "  or:  tansywick-pattern [OPTION]... --names FILE -o TEMPLATE\n"
        "\n"
        "Draws the scroll-saw pattern of an oval name key chain, exactly as the\n"
        "Tansywick window draws it, without opening a window.\n"
        "\n"
        "The pattern:\n"
        "  --design FILE     start from the settings and units of the design FILE\n"
        "                    (.tansywick, saved by the window or with -o below);\n"
        "                    the options given beside it change only what they set\n"
        "  --text TEXT       the name (default \"%1\"), at most %16 characters\n"
        "  --font FAMILY     the letters' font family, one installed here, and its\n"
        "                    style if not the regular: \"DejaVu Sans Bold\" or\n"
        "                    \"DejaVu Sans:style=Bold\" (default: the stencil face)\n"
        "  --length LENGTH   the oval's length: a whole number of pattern pixels,\n"
        "                    %2 to %3 (default %4; %17 pixels are one inch of wood),\n"
        "                    or a length with mm or in, such as 82.5mm or 3 1/4in\n"
        "  --inches INCHES   the oval's length in inches, %5 to %6, instead of --length\n"
        "  --size POINTS     the letters' size, %7 to %8 (default %9)\n"
        "  --fit             instead of --size: for each name, centred, the largest\n"
        "                    size that keeps the clearances and leaves nothing\n"
        "                    to cut wrong, spaced or on a longer oval if need be\n"
        "  --position PIXELS\n"
        "                    the text's position, %10 to %11 (default %12)\n"
        "  --spacing PIXELS  the letter spacing, %13 to %14 (default %15)\n"
        "\n"
        "Units:\n"
        "  --units in|mm     what every length is told in, and what a plain number\n"
        "                    means in the lengths below: inches, or millimetres\n"
        "                    (default: plain numbers in inches; lengths told in\n"
        "                    millimetres where the locale measures in metric,\n"
        "                    inches elsewhere)\n"
        "\n"
        "Sawing:\n"
        "  A LENGTH is a number in inches (in --units when given), or with\n"
        "  mm, in or px, %17 px to the inch: 1.5875mm, 0.0625in, 1/16in\n"
        "  and 12px are the same length. A fraction or a mixed number (1/16,\n"
        "  3/64in, 1 1/2in, 1-1/2\") is read in the unit a number would be.\n"
        "\n"
        "  --bridges auto|off\n"
        "                    auto (the default) leaves bridges that hold the\n"
        "                    islands; off leaves none, and the islands fall out\n"
        "  --bridge-width LENGTH\n"
        "                    the narrowest a bridge may be (default %18)\n"
        "  --min-wall LENGTH\n"
        "                    the thinnest wood that holds (default %19)\n"
        "  --blade LENGTH    the blade's kerf, the narrowest cut it can follow\n"
        "                    (default %20)\n"
        "  --hole-clearance LENGTH\n"
        "                    the wood kept between the key-ring hole and any\n"
        "                    letter, which the ring pulls on (default %21)\n"
        "  --rim-clearance LENGTH\n"
        "                    the wood kept between the rim and any letter\n"
        "                    (default %22)\n"
        "  --drill LENGTH    the drill that makes the hole the blade is threaded\n"
        "                    through (default %23)\n"
        "  --drill-marks on|off\n"
        "                    on (the default) marks where each cut inside the\n"
        "                    wood is drilled, with a cross and a circle of the\n"
        "                    drill's size, on PDF pages, in the SVG group \"drill\"\n"
        "                    and as circles on the DXF layer DRILL; never in a\n"
        "                    bitmap\n"
        "  --check           report every cutting problem found; exit status 3\n"
        "                    if there is any\n"
        "\n"
        "The output:\n"
        "  -o, --output FILE\n"
        "                    write the pattern to FILE; an existing file is replaced\n"
        "                    in one step, never left half written; \"-\" writes to\n"
        "                    standard output (give --format), and a device or a\n"
        "                    pipe is written into\n"
        "  --format FORMAT   bmp, png, svg, dxf, pdf or tansywick (default: FILE's\n"
        "                    extension): tansywick writes the settings as a design\n"
        "                    to open in the window or with --design, and no pattern;\n"
        "                    bmp is the window's export, byte for byte; png the\n"
        "                    same pixels, compressed; svg, for a laser or a cutting\n"
        "                    plotter, true size in --units, with the cuts alone in\n"
        "                    the group \"cut\" (thin lines, no fill), the back side\n"
        "                    in \"back\" and the calibration bar in \"marks\"; dxf,\n"
        "                    for a laser or a CNC router, only the cuts (rim,\n"
        "                    letters as bridged, key-ring hole) as closed polylines\n"
        "                    on layer CUT, true size in --units; pdf a page at true\n"
        "                    size with the front, the back, the key-ring hole and a\n"
        "                    1-inch calibration bar\n"
        "  --back            also write the back-side pattern beside FILE, with\n"
        "                    \"_back\" before the extension (a PDF page and an SVG\n"
        "                    hold it anyway; a DXF, only cuts, never)\n"
        "  --paper PAPER     letter or a4, for PDF (default: the locale's paper);\n"
        "                    with --sheet also a size, such as 300x200mm or 12x8in\n"
        "\n"
        "Many names at once:\n"
        "  --names FILE      one name a line, each at most %16 characters; blank\n"
        "                    lines are skipped. UTF-8, or else read as\n"
        "                    Windows-1252 (and said so). A CSV file (.csv, or\n"
        "                    a header with a \"name\" column) gives that column,\n"
        "                    or its first.\n"
        "                    -o is then a template: {name} stands for the name and\n"
        "                    {n} for its number from 1, e.g. -o 'keys/{n}-{name}.bmp'.\n"
        "                    Slashes and control characters in a name become \"_\".\n"
        "                    A PDF name without {name} or {n} gets one page a name.\n"
        "                    A name that fails is reported and the others are written.\n"
        "\n"
        "  -h, --help        show this help and exit\n"
        "  --version         show the version and exit\n"
        "\n")
        .arg(QString::fromStdString(defaults.Text))
        .arg(length.Min).arg(length.Max).arg(defaults.OvalLength)
        .arg(length.Min / double(PatternPixelsPerInch)).arg(length.Max / double(PatternPixelsPerInch))
        .arg(size.Min).arg(size.Max).arg(defaults.TextSize)
        .arg(position.Min).arg(position.Max).arg(defaults.TextPosition)
        .arg(spacing.Min).arg(spacing.Max).arg(defaults.LetterSpacing)
        .arg(MaxNameLength)
        .arg(PatternPixelsPerInch)
        .arg(LengthWithUnit(defaults.Cutting.BridgeWidth, TLengthUnit::Inches),
            LengthWithUnit(defaults.Cutting.MinimumWall, TLengthUnit::Millimetres),
            LengthWithUnit(defaults.Cutting.Blade, TLengthUnit::Millimetres),
            LengthWithUnit(defaults.Cutting.HoleClearance, TLengthUnit::Inches),
            LengthWithUnit(defaults.Cutting.RimClearance, TLengthUnit::Inches))
        .arg(LengthWithUnit(defaults.Cutting.Drill, TLengthUnit::Inches));
    // These parts are joined on after the placeholders are filled, so nothing in them is taken for
    // one.
    return options + SheetsHelpText() + CuttingTermsHelpText()
        + QStringLiteral(
            "Exit status: 0 when every pattern was written, 1 when any failed,\n"
            "2 when the command line was refused (nothing is written then), 3 when\n"
            "--check found a cutting problem.\n"
            "\n"
            "Print SVG and PDF patterns at 100 % (no \"fit to page\") and check the\n"
            "PDF's calibration bar with a ruler before cutting.\n");
}

// The order of the steps matters. Help and version return first, then a design file replaces the
// settings as a whole, then single options overwrite its fields. The oval's length comes before
// the cutting lengths, which are measured against it, and the format before the rules that depend
// on it. A design output and a sheet return early, past the rules that do not concern them.
// LocaleUnit is used only when neither --units nor a design names a unit.
TPatternOptions ParsePatternOptions(const QStringList& arguments, TLengthUnit localeUnit)
{
    QCommandLineParser parser;
    // With this mode "-text" means "--text" and not the four letters t, e, x and t;
    // CheckTextIsUtf8 accepts the one-dash spelling for the same reason.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption text(QStringLiteral("text"), {}, QStringLiteral("TEXT"));
    const QCommandLineOption length(QStringLiteral("length"), {}, QStringLiteral("LENGTH"));
    const QCommandLineOption inches(QStringLiteral("inches"), {}, QStringLiteral("INCHES"));
    const QCommandLineOption size(QStringLiteral("size"), {}, QStringLiteral("POINTS"));
    const QCommandLineOption position(QStringLiteral("position"), {}, QStringLiteral("PIXELS"));
    const QCommandLineOption spacing(QStringLiteral("spacing"), {}, QStringLiteral("PIXELS"));
    const QCommandLineOption font(QStringLiteral("font"), {}, QStringLiteral("FAMILY"));
    const QCommandLineOption fit(QStringLiteral("fit"));
    const QCommandLineOption bridges(QStringLiteral("bridges"), {}, QStringLiteral("auto|off"));
    const QCommandLineOption bridgeWidth(QStringLiteral("bridge-width"), {}, QStringLiteral("LENGTH"));
    const QCommandLineOption minimumWall(QStringLiteral("min-wall"), {}, QStringLiteral("LENGTH"));
    const QCommandLineOption blade(QStringLiteral("blade"), {}, QStringLiteral("LENGTH"));
    const QCommandLineOption holeClearance(QStringLiteral("hole-clearance"), {}, QStringLiteral("LENGTH"));
    const QCommandLineOption rimClearance(QStringLiteral("rim-clearance"), {}, QStringLiteral("LENGTH"));
    const QCommandLineOption check(QStringLiteral("check"));
    const QCommandLineOption back(QStringLiteral("back"));
    const QCommandLineOption format(QStringLiteral("format"), {}, QStringLiteral("FORMAT"));
    const QCommandLineOption output(QStringList{QStringLiteral("o"), QStringLiteral("output")}, {},
        QStringLiteral("FILE"));
    const QCommandLineOption paper(QStringLiteral("paper"), {}, QStringLiteral("PAPER"));
    const QCommandLineOption units(QStringLiteral("units"), {}, QStringLiteral("in|mm"));
    const QCommandLineOption names(QStringLiteral("names"), {}, QStringLiteral("FILE"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    const QCommandLineOption design(QStringLiteral("design"), {}, QStringLiteral("FILE"));
    parser.addOption(design);
    parser.addOptions({text, length, inches, size, position, spacing, font, fit, bridges, bridgeWidth, minimumWall,
        blade, holeClearance, rimClearance, check, back, format, output, paper, units, names, help, version});
    const QCommandLineOption sheet(QStringLiteral("sheet"));
    const QCommandLineOption gap(QStringLiteral("gap"), {}, QStringLiteral("LENGTH"));
    parser.addOptions({sheet, gap});
    const QCommandLineOption drill(QStringLiteral("drill"), {}, QStringLiteral("LENGTH"));
    const QCommandLineOption drillMarks(QStringLiteral("drill-marks"), {}, QStringLiteral("on|off"));
    parser.addOptions({drill, drillMarks});

    // parse() reports a failure back, where process() would print its own message and end the
    // program; this way the caller gets an EUsageError like every other refusal.
    if (!parser.parse(arguments))
        throw EUsageError(parser.errorText().toStdString());
    // optionNames() holds a name once for each time it was typed, and value() would quietly use
    // the last of them. A repeated option is therefore refused, so that neither value is dropped
    // unsaid.
    for (const QString& name : parser.optionNames())
        if (parser.optionNames().count(name) > 1)
            throw EUsageError(QStringLiteral("%1%2 is given more than once")
                                  .arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name)
                                  .toStdString());

    TPatternOptions options;
    options.Help = parser.isSet(help);
    options.Version = parser.isSet(version);
    // Returning here lets --help and --version work without -o and beside options that contradict
    // each other. The remaining fields keep their defaults.
    if (options.Help || options.Version)
        return options;

    if (parser.isSet(text) && parser.isSet(names))
        throw EUsageError("--text and --names cannot be used together");
    if (parser.isSet(length) && parser.isSet(inches))
        throw EUsageError("--length and --inches cannot be used together");
    if (parser.isSet(fit) && parser.isSet(size))
        throw EUsageError("--fit and --size cannot be used together: --fit chooses the size");
    options.Units = parser.isSet(units) ? ParseUnits(parser.value(units)) : localeUnit;
    // A design is where the options start from: each one given beside it
    // changes what it sets, and only that.
    if (parser.isSet(design)) {
        const QString fileName = parser.value(design);
        if (fileName.isEmpty())
            throw EUsageError("--design needs the name of a design file");
        // The design replaces all the settings at once, so this has to stay ahead of every option
        // that sets a single field. Its units count only when --units is not given. A design that
        // cannot be read is rethrown as EUsageError, so it is refused in the same way as a wrong
        // option.
        try {
            const TDesign opened = ReadDesignFile(fileName);
            options.Settings = opened.Settings;
            if (!parser.isSet(units))
                options.Units = opened.Units;
        } catch (const EDesignError& error) {
            throw EUsageError(error.what());
        }
    }
    // A script means the same on every desktop: the locale chooses only what
    // lengths are told in, never what a plain number typed here means.
    const TLengthUnit plainUnit = parser.isSet(units) ? options.Units : TLengthUnit::Inches;
    // A reference, so what is written below lands in options, over the design's values or the
    // defaults. As an example of the unit rule above, "--gap 0.25" beside a design in millimetres
    // still means inches, 0.25 * 192 = 48 pixels; only an explicit "--units mm" makes it
    // millimetres.
    TPatternSettings& settings = options.Settings;
    if (parser.isSet(text)) {
        const QString name = parser.value(text);
        // The name is measured with CharacterCount against MaxNameLength, and only this upper
        // limit is tested here.
        if (CharacterCount(name) > MaxNameLength)
            throw EUsageError(QStringLiteral("--text is longer than %1 characters").arg(MaxNameLength).toStdString());
        settings.Text = name.toStdString();
    }
    if (parser.isSet(length)) {
        const TStoredSlider& range = StoredSlider(PatternSlider::Length);
        settings.OvalLength = OvalPixels(parser.value(length), range);
    }
    if (parser.isSet(inches))
        settings.OvalLength = OvalPixelsFromInches(parser.value(inches), StoredSlider(PatternSlider::Length));
    // Reads one slider option within the limits stored for its role. An option that is not given
    // leaves the field as the design or the default has it. The first of the option's names goes
    // into the message, without dashes, as WholeNumberIn expects.
    const auto slider = [&](const QCommandLineOption& option, PatternSlider role, int& field) {
        if (!parser.isSet(option))
            return;
        const TStoredSlider& range = StoredSlider(role);
        field = WholeNumberIn(option.names().front(), parser.value(option), range.Min, range.Max);
    };
    slider(size, PatternSlider::Size, settings.TextSize);
    slider(position, PatternSlider::Position, settings.TextPosition);
    slider(spacing, PatternSlider::Spacing, settings.LetterSpacing);
    options.Fit = parser.isSet(fit);

    // Family and style are set together. A family typed alone gives an empty style, which also
    // clears a style the design had; otherwise the new family would be paired with the old one's
    // style.
    if (parser.isSet(font)) {
        const TFontOption face = ParseFontOption(parser.value(font));
        settings.FontFamily = face.Family;
        settings.FontStyle = face.Style;
    }
    TCuttingSettings& cutting = settings.Cutting;
    if (parser.isSet(bridges))
        cutting.BridgeIslands = ParseBridges(parser.value(bridges));
    // The oval's length is settled by now, wherever --length or --inches stood.
    const auto cuttingLength = [&](const QCommandLineOption& option, double& field) {
        // An option that is not given keeps its field and is not measured here. One that is given
        // is read in plainUnit unless it carries a unit, then compared with the settled oval
        // length, and the field is written only after every check has passed.
        if (!parser.isSet(option))
            return;
        const QString name = option.names().front();
        const QString typed = parser.value(option);
        const double pixels = ParseLength(typed, name, plainUnit);
        const TCuttingLengthFault fault = CuttingLengthFault(pixels, settings.OvalLength);
        if (fault == TCuttingLengthFault::ShorterThanShortest)
            throw EUsageError(QStringLiteral("--%1 must be at least %2, not %3")
                                  .arg(name, ShortestCuttingLengthText(), typed.trimmed())
                                  .toStdString());
        // Two faults are left by now, longer than the oval and as long as it. Every value other
        // than LongerThanOval is worded "as long as", so a fault added to TCuttingLengthFault
        // needs a message of its own ahead of this one.
        if (fault != TCuttingLengthFault::None)
            throw EUsageError(QStringLiteral("--%1 %2 is %3 the oval (%4)")
                                  .arg(name, typed.trimmed(),
                                      fault == TCuttingLengthFault::LongerThanOval ? QStringLiteral("longer than")
                                                                                   : QStringLiteral("as long as"),
                                      QString::fromStdString(LengthText(settings.OvalLength, options.Units)))
                                  .toStdString());
        field = pixels;
    };
    cuttingLength(bridgeWidth, cutting.BridgeWidth);
    cuttingLength(minimumWall, cutting.MinimumWall);
    cuttingLength(blade, cutting.Blade);
    cuttingLength(holeClearance, cutting.HoleClearance);
    cuttingLength(rimClearance, cutting.RimClearance);
    options.Check = parser.isSet(check);

    // The hole that threads the blade, and where it is marked.
    cuttingLength(drill, cutting.Drill);
    // Without the option, DrillMarks keeps its default; a bitmap is refused further down only when
    // the marks were asked for by name.
    if (parser.isSet(drillMarks))
        options.DrillMarks =
            ParseTwoWays("--drill-marks", parser.value(drillMarks), QLatin1String("on"), QLatin1String("off"));

    // After the values: "--size -o key.bmp" is a size that is missing, not a stray name.
    if (!parser.positionalArguments().isEmpty())
        throw EUsageError(QStringLiteral("unexpected argument \"%1\" (options start with --)")
                              .arg(parser.positionalArguments().front()).toStdString());
    options.Back = parser.isSet(back);
    if (parser.isSet(paper)) {
        // A size is tried first, and only what is not one goes on to the named papers. A filled
        // SheetSize thus means that --paper was given as a size, which the check on --sheet below
        // relies on.
        if (const std::optional<TSheetSize> sheetSize = ReadSheetSize(parser.value(paper)))
            options.SheetSize = sheetSize;
        else
            options.Paper = ParsePaper(parser.value(paper));
    }
    if (parser.isSet(names)) {
        options.NamesFile = parser.value(names);
        // An empty NamesFile stands for "no --names" in the last check of this method, so an empty
        // value has to be refused here.
        if (options.NamesFile.isEmpty())
            throw EUsageError("--names needs the name of a file");
    }

    if (!parser.isSet(output) || parser.value(output).isEmpty())
        throw EUsageError("no output file: give -o FILE");
    options.Output = parser.value(output);
    // A design in place of a pattern: the settings alone, nothing drawn.
    options.WriteDesign = parser.isSet(format)
        ? parser.value(format).trimmed().compare(QLatin1String(DesignFileExtension), Qt::CaseInsensitive) == 0
        : IsDesignFileName(options.Output);
    // When --format is given it alone decides whether a design is written, and the file's
    // extension counts only without it. The options in the list act on drawn patterns and would do
    // nothing for a design, so they are refused. The return comes before the format is chosen, so
    // Format keeps its default and says nothing about the output.
    if (options.WriteDesign) {
        for (const QCommandLineOption* drawing : {&names, &back, &paper, &fit, &check})
            if (parser.isSet(*drawing))
                throw EUsageError(QStringLiteral("--%1 draws patterns, and a design file holds only the settings")
                                      .arg(drawing->names().front()).toStdString());
        return options;
    }
    const bool toStandardOutput = options.Output == QLatin1String("-");
    // An explicit --format wins over the extension. Standard output is asked about before the file
    // name, because "-" has no extension and would otherwise get the advice to end it in one.
    if (parser.isSet(format)) {
        options.Format = ParseFormat(parser.value(format));
    } else if (toStandardOutput) {
        throw EUsageError("-o - writes to standard output: give --format");
    } else if (const auto byName = FormatOfFileName(options.Output)) {
        options.Format = *byName;
    } else {
        throw EUsageError(QStringLiteral("cannot tell the format of \"%1\": end it in .bmp, .png, .svg, .dxf or .pdf, "
                                         "or give --format")
                              .arg(options.Output).toStdString());
    }

    // Both conditions are needed: the marks are on by default, so testing DrillMarks alone would
    // refuse every plain BMP or PNG.
    if (parser.isSet(drillMarks) && options.DrillMarks
        && (options.Format == TPatternFormat::Bmp || options.Format == TPatternFormat::Png))
        throw EUsageError("--drill-marks on has no bitmap: a BMP or PNG is the window's export, without marks; "
                          "they go on PDF pages and in SVG and DXF files");
    if (options.Back && options.Format == TPatternFormat::Dxf)
        throw EUsageError("--back has no DXF: a DXF holds only the cuts, and the back is not cut");
    // A PDF is the one format let through with --back here, since it holds both sides in a single
    // stream.
    if (toStandardOutput && options.Back && options.Format != TPatternFormat::Pdf)
        throw EUsageError("--back writes a second file, which standard output cannot take (a PDF holds both)");
    // Sheets: many key chains to a page, one file for them all.
    options.Sheet = parser.isSet(sheet);
    // The gap is read by ParseLength directly and not through cuttingLength, so it has to be more
    // than 0 but is not compared with the oval's length.
    if (parser.isSet(gap))
        options.Gap = ParseLength(parser.value(gap), QStringLiteral("gap"), plainUnit);
    // Both conditions belong to sheets only. When both are broken, the message about --gap is the
    // one given.
    if (!options.Sheet && (parser.isSet(gap) || options.SheetSize))
        throw EUsageError(parser.isSet(gap) ? "--gap is the room between key chains on a sheet: add --sheet"
                                            : "--paper as a size is for --sheet; a single pattern's PDF is letter or a4");
    // A sheet's key chains share one output, so a template is refused here, and the return skips
    // the rule below that would demand one for --names. Backs need pages of their own, which
    // leaves PDF as the only format for --sheet with --back.
    if (options.Sheet) {
        if (options.Format != TPatternFormat::Pdf && options.Format != TPatternFormat::Svg
            && options.Format != TPatternFormat::Dxf)
            throw EUsageError("--sheet writes pdf, svg or dxf");
        if (IsOutputTemplate(options.Output))
            throw EUsageError("--sheet writes every key chain into one file: -o takes no {name} or {n}");
        if (options.Back && options.Format != TPatternFormat::Pdf)
            throw EUsageError("--sheet --back writes the backs on pages of their own: give a pdf");
        return options;
    }

    // Without a placeholder every name would expand to the same file name, and each pattern would
    // replace the one before it: three names with "-o key.svg" would leave one file. A PDF is
    // exempt because it takes one page a name. Either placeholder is enough to pass.
    if (!options.NamesFile.isEmpty() && !IsOutputTemplate(options.Output) && options.Format != TPatternFormat::Pdf)
        throw EUsageError("with --names, -o must hold {name} or {n} so that every name gets its own file "
                          "(or write one PDF)");
    return options;
}

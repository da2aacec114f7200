/*
 * Turns one key chain's settings into JSON and back, taking nothing from a file unchecked. On the
 * way out, DesignJson builds the bytes and WriteDesignFile hands them on to replace the file. On
 * the way in, ReadDesignFile reads a bounded regular file, ReadDesign pulls each field through
 * TFields, and the fonts are then looked up among those installed. The order of reading matters:
 * the text comes before its line break and the oval's length before the cutting lengths, which are
 * checked against it. A refusal is an EDesignError, to which ReadDesignFile adds the file's name.
 */
#include "DesignFile.h"

#include "CuttingLength.h"
#include "FileReplace.h"
#include "FontFamilies.h"
#include "PatternFormats.h"
#include "StoredLayout.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the file says it is, so that other JSON is not taken for a design.
const QString DesignFormat = QStringLiteral("tansywick design");
// Longer than any font family's or style's name.
constexpr qsizetype MaxFaceNameLength = 200;

// DesignJson writes these words and UnitsOf compares with them, so changing one would make designs
// already saved unreadable.
QString UnitName(TLengthUnit unit)
{
    return unit == TLengthUnit::Millimetres ? QStringLiteral("mm") : QStringLiteral("in");
}

// A value as the file has it, for messages.
QString Shown(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Null: return QStringLiteral("null");
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // 17 figures tell any two doubles apart: 2.9999999999999996, refused as a whole number, is not
    // shown as 3. The price is that 0.1 shows as 0.10000000000000001.
    case QJsonValue::Double: return QString::number(value.toDouble(), 'g', 17);
    case QJsonValue::String: return QStringLiteral("a text");
    case QJsonValue::Array: return QStringLiteral("a list");
    case QJsonValue::Object: return QStringLiteral("an object");
    case QJsonValue::Undefined: break;
    }
    return QStringLiteral("nothing");
}

// Reads the fields of one JSON object, each message naming the field by
// its path in the file ("cutting.blade").
class TFields {
public:
    TFields(QJsonObject object, QString prefix)
        : FObject(std::move(object))
        , FPrefix(std::move(prefix))
    {
    }

    // Never returns, so functions such as UnitsOf can end in a call to it without returning a
    // value.
    [[noreturn]] void Refuse(const QString& key, const QString& what) const
    {
        // The three texts go in by one call of arg, so that a "%1" quoted from the file inside
        // What is left as it stands and not taken for a place to fill.
        throw EDesignError(QStringLiteral("\"%1%2\" %3").arg(FPrefix, key, what).toStdString());
    }

    // Only an absent key counts as missing. A null is returned like any other value and then fails
    // the caller's test of its type.
    QJsonValue Value(const QString& key) const
    {
        const QJsonValue value = FObject.value(key);
        if (value.isUndefined())
            Refuse(key, QStringLiteral("is missing"));
        return value;
    }

    double Number(const QString& key) const
    {
        const QJsonValue value = Value(key);
        if (!value.isDouble() || !std::isfinite(value.toDouble()))
            Refuse(key, QStringLiteral("must be a number, not %1").arg(Shown(value)));
        return value.toDouble();
    }

    int Whole(const QString& key, int min, int max) const
    {
        const double number = Number(key);
        // Tested while still a double, because converting one outside int's range is undefined.
        // 3.0 passes as 3; 3.5 differs from its floor, 3, and is refused.
        if (number != std::floor(number) || number < min || number > max)
            Refuse(key, QStringLiteral("must be a whole number from %1 to %2, not %3").arg(min).arg(max).arg(Shown(number)));
        return int(number);
    }

    bool Bool(const QString& key) const
    {
        const QJsonValue value = Value(key);
        if (!value.isBool())
            Refuse(key, QStringLiteral("must be true or false, not %1").arg(Shown(value)));
        return value.toBool();
    }

    // Text a person could have typed: no control characters, no half of a
    // character, at most MaxCharacters.
    QString Text(const QString& key, qsizetype maxCharacters) const
    {
        const QJsonValue value = Value(key);
        if (!value.isString())
            Refuse(key, QStringLiteral("must be a text, not %1").arg(Shown(value)));
        const QString text = value.toString();
        if (!QStringView(text).isValidUtf16())
            Refuse(key, QStringLiteral("holds half of a character"));
        // Tabs and line breaks are control characters too, so a name stays on one line. The code
        // is padded to four hexadecimal figures: a tab is told as U+0009.
        for (QChar c : text)
            if (c.category() == QChar::Other_Control)
                Refuse(key, QStringLiteral("holds the control character U+%1").arg(c.unicode(), 4, 16, QChar(u'0')));
        if (CharacterCount(text) > maxCharacters)
            Refuse(key, QStringLiteral("is longer than %1 characters").arg(maxCharacters));
        return text;
    }

    TFields Object(const QString& key) const
    {
        const QJsonValue value = Value(key);
        if (!value.isObject())
            Refuse(key, QStringLiteral("must be an object, not %1").arg(Shown(value)));
        // The prefix grows with each level: "cutting" read from the root gives the prefix
        // "cutting.", to which Refuse adds the inner key.
        return TFields(value.toObject(), FPrefix + key + u'.');
    }

private:
    QJsonObject FObject;
    QString FPrefix;
};

// A value outside the slider's range is refused, not moved to the nearest end, so that a design
// never opens as a different pattern without a word.
int Slider(const TFields& fields, const QString& key, PatternSlider role)
{
    const TStoredSlider& range = StoredSlider(role);
    return fields.Whole(key, range.Min, range.Max);
}

// A bridge, wall or kerf that a saw could make on the design's oval.
double CuttingLengthOf(const TFields& fields, const QString& key, int ovalLength)
{
    // Read with Number, not Whole: these lengths may be fractions of a pattern pixel.
    const double pixels = fields.Number(key);
    switch (CuttingLengthFault(pixels, ovalLength)) {
    case TCuttingLengthFault::None: return pixels;
    case TCuttingLengthFault::NotMoreThanZero:
    case TCuttingLengthFault::ShorterThanShortest:
        // Refuse throws, so control does not run on into the next case.
        fields.Refuse(key, QStringLiteral("must be at least %1, not %2 pattern pixels")
                               .arg(ShortestCuttingLengthText(), Shown(pixels)));
    // Both leave the switch for the refusal below it: a length equal to the oval's is refused just
    // as a longer one is.
    case TCuttingLengthFault::AsLongAsOval:
    case TCuttingLengthFault::LongerThanOval: break;
    }
    fields.Refuse(key, QStringLiteral("must be shorter than the oval (%1 pattern pixels), not %2")
                           .arg(ovalLength).arg(Shown(pixels)));
}

// Each length is held against the oval alone, not against the other lengths. OvalLength must
// already have passed its own range check.
TCuttingSettings CuttingOf(const TFields& fields, int ovalLength)
{
    TCuttingSettings cutting;
    cutting.BridgeIslands = fields.Bool(QStringLiteral("bridgeIslands"));
    cutting.BridgeWidth = CuttingLengthOf(fields, QStringLiteral("bridgeWidth"), ovalLength);
    cutting.MinimumWall = CuttingLengthOf(fields, QStringLiteral("minimumWall"), ovalLength);
    cutting.Blade = CuttingLengthOf(fields, QStringLiteral("blade"), ovalLength);
    cutting.HoleClearance = CuttingLengthOf(fields, QStringLiteral("holeClearance"), ovalLength);
    cutting.RimClearance = CuttingLengthOf(fields, QStringLiteral("rimClearance"), ovalLength);
    cutting.Drill = CuttingLengthOf(fields, QStringLiteral("drill"), ovalLength);
    return cutting;
}

// The space a two-line name breaks at, or 0: a space with text after it.
std::size_t LineBreakOf(const TFields& fields, const std::string& text)
{
    // Counted in bytes of UTF-8, not in characters: in "Zoë Lee" the space stands at 4, since the
    // ë takes two bytes.
    const int at = fields.Whole(QStringLiteral("lineBreak"), 0, int(text.size()));
    // In "Ann Lee", 7 bytes long, 3 passes: a space stands there and 4 is less than 7. In "Ann " 3
    // is refused, as nothing follows. The length is tested first, so that the index is never past
    // the end when the byte is read. As 0 means no break, a space at the very start cannot be one.
    if (at != 0 && (std::size_t(at) + 1 >= text.size() || text[std::size_t(at)] != ' '))
        fields.Refuse(QStringLiteral("lineBreak"),
            QStringLiteral("must be 0 or where a space with text after it stands in \"text\", not %1").arg(at));
    return std::size_t(at);
}

TLengthUnit UnitsOf(const TFields& fields)
{
    // A longer word such as "inch" is already refused here for its length. The comparisons below
    // are exact, so "MM" is refused as well.
    const QString units = fields.Text(QStringLiteral("units"), 2);
    if (units == UnitName(TLengthUnit::Inches))
        return TLengthUnit::Inches;
    if (units == UnitName(TLengthUnit::Millimetres))
        return TLengthUnit::Millimetres;
    fields.Refuse(QStringLiteral("units"), QStringLiteral("must be \"in\" or \"mm\", not \"%1\"").arg(units));
}

// Opened without waiting, and only a regular file: a pipe with no writer
// would hold the program for ever, and a device never ends.
QByteArray ReadSmallRegularFile(const QString& fileName)
{
    // O_CLOEXEC keeps the descriptor from programs started meanwhile, and O_NOCTTY keeps a
    // terminal opened by this name from becoming the program's controlling one.
    const int descriptor = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        throw EDesignError(std::strerror(errno));
    // Asks about the open descriptor rather than the name, so that what is checked is what is
    // read, even if the name comes to stand for another file in between.
    struct stat opened {};
    if (::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(descriptor);
        throw EDesignError("it is not a regular file");
    }
    if (opened.st_size > MaxDesignFileSize) {
        ::close(descriptor);
        throw EDesignError("it is larger than a design can be (1 MiB)");
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    QFile file;
    // From here the QFile owns the descriptor and closes it, also when a throw below leaves the
    // function. Until then each way out must close it by hand.
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        throw EDesignError(file.errorString().toStdString());
    }
    // Bounded, so that a file growing as it is read cannot eat memory.
    const QByteArray bytes = file.read(MaxDesignFileSize + 1);
    // A failed read can return few bytes or none, which would otherwise be reported as damaged
    // JSON.
    if (file.error() != QFileDevice::NoError)
        throw EDesignError(file.errorString().toStdString());
    // The read asks for one byte beyond the limit, so getting 1048577 bytes shows that the file
    // has grown past it since its size was checked.
    if (bytes.size() > MaxDesignFileSize)
        throw EDesignError("it is larger than a design can be (1 MiB)");
    return bytes;
}

} // namespace

// Writes the values as they are; the ranges are enforced on reading. The keys must stay those that
// ReadDesign and CuttingOf ask for, since a missing one is refused.
QByteArray DesignJson(const TPatternSettings& settings, TLengthUnit units)
{
    const TCuttingSettings& cutting = settings.Cutting;
    const QJsonObject cuttingObject{
        {QStringLiteral("bridgeIslands"), cutting.BridgeIslands},
        {QStringLiteral("bridgeWidth"), cutting.BridgeWidth},
        {QStringLiteral("minimumWall"), cutting.MinimumWall},
        {QStringLiteral("blade"), cutting.Blade},
        {QStringLiteral("holeClearance"), cutting.HoleClearance},
        {QStringLiteral("rimClearance"), cutting.RimClearance},
        {QStringLiteral("drill"), cutting.Drill},
    };
    // The line break is cast to qint64 because QJsonValue has no constructor for an unsigned size.
    const QJsonObject root{
        {QStringLiteral("format"), DesignFormat},
        {QStringLiteral("version"), DesignFormatVersion},
        {QStringLiteral("pixelsPerInch"), PatternPixelsPerInch},
        {QStringLiteral("text"), QString::fromStdString(settings.Text)},
        {QStringLiteral("lineBreak"), qint64(settings.LineBreak)},
        {QStringLiteral("textSize"), settings.TextSize},
        {QStringLiteral("ovalLength"), settings.OvalLength},
        {QStringLiteral("textPosition"), settings.TextPosition},
        {QStringLiteral("letterSpacing"), settings.LetterSpacing},
        {QStringLiteral("fontFamily"), QString::fromStdString(settings.FontFamily)},
        {QStringLiteral("fontStyle"), QString::fromStdString(settings.FontStyle)},
        {QStringLiteral("units"), UnitName(units)},
        {QStringLiteral("cutting"), cuttingObject},
    };
    // Qt writes the keys in order and every number in the fewest figures
    // that read back as the same double, with a full stop in any locale.
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

TDesign ReadDesign(const QByteArray& json)
{
    // Checked here as well, since the bytes need not have come through ReadSmallRegularFile.
    if (json.size() > MaxDesignFileSize)
        throw EDesignError("it is larger than a design can be (1 MiB)");
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        throw EDesignError(QStringLiteral("it is damaged: %1 at byte %2")
                               .arg(error.errorString()).arg(error.offset).toStdString());
    // A missing "format" gives an undefined value, which equals no text, so it is refused here
    // too.
    if (!document.isObject() || document.object().value(QStringLiteral("format")) != DesignFormat)
        throw EDesignError("it is not a Tansywick design");
    const TFields root(document.object(), {});
    // Looked at before the other fields, so that a newer design is called newer and not blamed for
    // a field this version does not know. Version 2 stops at the test below; 0 or 0.5 gets past it
    // and is refused by Whole.
    const double version = root.Number(QStringLiteral("version"));
    if (version > DesignFormatVersion)
        throw EDesignError(QStringLiteral("it was made by a newer Tansywick (format version %1; this one reads "
                                          "versions up to %2)")
                               .arg(Shown(version)).arg(DesignFormatVersion).toStdString());
    root.Whole(QStringLiteral("version"), 1, DesignFormatVersion);
    // The least and the greatest are the same, so only this scale is taken: at another, every
    // length in pattern pixels would mean a different size in wood.
    root.Whole(QStringLiteral("pixelsPerInch"), PatternPixelsPerInch, PatternPixelsPerInch);

    TDesign design;
    TPatternSettings& settings = design.Settings;
    settings.Text = root.Text(QStringLiteral("text"), MaxNameLength).toStdString();
    settings.LineBreak = LineBreakOf(root, settings.Text);
    settings.TextSize = Slider(root, QStringLiteral("textSize"), PatternSlider::Size);
    settings.OvalLength = Slider(root, QStringLiteral("ovalLength"), PatternSlider::Length);
    settings.TextPosition = Slider(root, QStringLiteral("textPosition"), PatternSlider::Position);
    settings.LetterSpacing = Slider(root, QStringLiteral("letterSpacing"), PatternSlider::Spacing);
    // An empty family or style is accepted here, and ReadDesignFile then looks up nothing for it.
    settings.FontFamily = root.Text(QStringLiteral("fontFamily"), MaxFaceNameLength).toStdString();
    settings.FontStyle = root.Text(QStringLiteral("fontStyle"), MaxFaceNameLength).toStdString();
    // Must follow OvalLength, the limit for the lengths inside.
    settings.Cutting = CuttingOf(root.Object(QStringLiteral("cutting")), settings.OvalLength);
    design.Units = UnitsOf(root);
    return design;
}

TDesign ReadDesignFile(const QString& fileName)
{
    try {
        TDesign design = ReadDesign(ReadSmallRegularFile(fileName));
        TPatternSettings& settings = design.Settings;
        // Done here and not in ReadDesign, whose answer thus depends on the bytes alone and not on
        // the fonts of the machine.
        if (!settings.FontFamily.empty()) {
            const std::optional<std::string> installed = InstalledFamily(settings.FontFamily);
            if (!installed)
                throw EDesignError("its font \"" + settings.FontFamily + "\" is not installed here");
            // The name as InstalledFamily gives it replaces the file's own before the style is
            // looked up under it.
            settings.FontFamily = *installed;
            if (!settings.FontStyle.empty()) {
                const std::optional<std::string> style = InstalledStyle(settings.FontFamily, settings.FontStyle);
                if (!style)
                    throw EDesignError("its font \"" + settings.FontFamily + "\" has no style \"" + settings.FontStyle
                        + "\" here");
                settings.FontStyle = *style;
            }
        }
        return design;
    } catch (const EDesignError& error) {
        // Catches the font refusals thrown above as well as those from reading, so that each
        // message names the file once.
        throw EDesignError(QStringLiteral("Cannot open the design %1: %2")
                               .arg(fileName, QString::fromStdString(error.what())).toStdString());
    }
}

QString WriteDesignFile(const QString& fileName, const TPatternSettings& settings, TLengthUnit units)
{
    return ReplaceFileContents(fileName, DesignJson(settings, units));
}

bool IsDesignFileName(const QString& fileName)
{
    // Only what follows the last dot counts, in any case: "anna.b.TANSYWICK" is a design's name,
    // "anna.tansywick.bak" is not. The file itself is not opened.
    return QFileInfo(fileName).suffix().compare(QLatin1String(DesignFileExtension), Qt::CaseInsensitive) == 0;
}

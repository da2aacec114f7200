/*
 * Checks that pattern settings survive being written as design JSON and read back, and that
 * unusable input is refused with a message saying what is wrong. The first tests work on bytes in
 * memory, through DesignJson and ReadDesign; the fixture's tests take the same route through real
 * files, and the option tests follow a design into ParsePatternOptions. UnusualDesign is the
 * shared sample: the helpers parse its JSON, change one part and serialise it again, so a refusal
 * can be traced to that change. Refusals are matched by fragments of their text, so rewording a
 * message means changing the expectations here too.
 */
#include "DesignFile.h"

#include "FileContents.h"
#include "GeneratedLocale.h"
#include "PatternOptions.h"
#include "UnusualDesign.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace {

// Whether a message says Part, shown in full when it does not.
::testing::AssertionResult Says(const char* message, const std::string& part)
{
    if (std::string(message).find(part) != std::string::npos)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << message << "\" does not say \"" << part << "\"";
}

// Compares field by field with EXPECT rather than ASSERT, so one run reports all the fields that
// differ, by name. A setting added outside Cutting goes unchecked until it gets a line here.
void ExpectSameSettings(const TPatternSettings& read, const TPatternSettings& written)
{
    EXPECT_EQ(read.Text, written.Text);
    EXPECT_EQ(read.LineBreak, written.LineBreak);
    EXPECT_EQ(read.TextSize, written.TextSize);
    EXPECT_EQ(read.OvalLength, written.OvalLength);
    EXPECT_EQ(read.TextPosition, written.TextPosition);
    EXPECT_EQ(read.LetterSpacing, written.LetterSpacing);
    EXPECT_EQ(read.FontFamily, written.FontFamily);
    EXPECT_EQ(read.FontStyle, written.FontStyle);
    // Bit for bit: == on the doubles.
    EXPECT_EQ(read.Cutting, written.Cutting);
}

TEST(DesignFile, EverySettingReadsBackBitForBit)
{
    for (const TLengthUnit units : {TLengthUnit::Inches, TLengthUnit::Millimetres}) {
        const TPatternSettings written = UnusualDesign();
        const QByteArray json = DesignJson(written, units);
        const TDesign read = ReadDesign(json);
        ExpectSameSettings(read.Settings, written);
        EXPECT_EQ(read.Units, units);
        // Writing again what was read must give the same bytes. This also catches a loss in a
        // field that ExpectSameSettings does not list.
        EXPECT_EQ(DesignJson(read.Settings, read.Units), json);
    }
}

TEST(DesignFile, SameBytesUnderACommaDecimalLocale)
{
    const TPatternSettings settings = UnusualDesign();
    const QByteArray here = DesignJson(settings, TLengthUnit::Millimetres);
    // A default-constructed QLocale copies the current default, so this has to come before
    // setDefault below.
    const QLocale saved;
    ScopedNumericLocale german(QStringLiteral("de_DE"));
    // Stops here if the locale cannot be set, while Qt's default is still untouched and needs no
    // restoring.
    ASSERT_TRUE(german.IsSet());
    // Qt's default locale is separate from the C library's numeric one, so both are made German: a
    // conversion through either would then write 4.5 as 4,5.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QByteArray there = DesignJson(settings, TLengthUnit::Millimetres);
    // Read while the German locale is still in force, so parsing is tested against it as well as
    // writing.
    const TDesign read = ReadDesign(there);
    QLocale::setDefault(saved);
    EXPECT_EQ(there, here);
    EXPECT_FALSE(there.contains("4,5")) << there.constData();
    ExpectSameSettings(read.Settings, settings);
}

TEST(DesignFile, StatesItsFormatVersionAndScale)
{
    const QJsonObject root = QJsonDocument::fromJson(DesignJson(StoredPatternSettings(), TLengthUnit::Inches)).object();
    EXPECT_EQ(root.value(QStringLiteral("format")).toString(), QStringLiteral("tansywick design"));
    EXPECT_EQ(root.value(QStringLiteral("version")).toInt(), DesignFormatVersion);
    // A literal on purpose: lengths are stored in pattern pixels, and the same number at another
    // scale would be another length.
    EXPECT_EQ(root.value(QStringLiteral("pixelsPerInch")).toInt(), 192);
    EXPECT_EQ(root.value(QStringLiteral("units")).toString(), QStringLiteral("in"));
}

// A sound design's JSON changed by Edit.
QByteArray Edited(const std::function<void(QJsonObject& root)>& edit)
{
    // Only the fields matter to the callers: toJson writes the keys in QJsonObject's sorted order,
    // so the bytes need not match what DesignJson wrote.
    QJsonObject root = QJsonDocument::fromJson(DesignJson(UnusualDesign(), TLengthUnit::Inches)).object();
    edit(root);
    return QJsonDocument(root).toJson();
}

QByteArray WithField(const char* key, const QJsonValue& value)
{
    // insert replaces the value of an existing key and adds a key that is not there, so this
    // serves for wrong values and for unknown fields alike.
    return Edited([&](QJsonObject& root) { root.insert(QString::fromLatin1(key), value); });
}

QByteArray EditedCutting(const std::function<void(QJsonObject& cutting)>& edit)
{
    return Edited([&](QJsonObject& root) {
        // toObject returns a copy. The edit changes only that copy, which must be inserted again
        // to reach the root.
        QJsonObject cutting = root.value(QStringLiteral("cutting")).toObject();
        edit(cutting);
        root.insert(QStringLiteral("cutting"), cutting);
    });
}

QByteArray WithCutting(const char* key, const QJsonValue& value)
{
    return EditedCutting([&](QJsonObject& cutting) { cutting.insert(QString::fromLatin1(key), value); });
}

QByteArray Without(const char* key)
{
    return Edited([&](QJsonObject& root) { root.remove(QString::fromLatin1(key)); });
}

// A number the writer never writes, put in place of Key's value as raw text.
QByteArray WithRawNumber(const char* key, const char* raw)
{
    // QJsonValue cannot carry such a number into the text, since infinity and NaN are serialised
    // as null. A placeholder goes through the serialiser and is then swapped in the bytes:
    // "textSize": 123456 becomes "textSize": 1e999. All occurrences are replaced, so the sample
    // must not contain these digits elsewhere.
    QByteArray json = WithField(key, 123456);
    json.replace("123456", raw);
    return json;
}

// The brackets balance, a depth of 2 giving [[]], so the text is well-formed JSON and only its
// depth can be the reason for a refusal.
QByteArray DeeplyNested(int depth) { return QByteArray(depth, '[') + QByteArray(depth, ']'); }

// One row of the table below: Name labels the row in a failure, and Says is the fragment its error
// message must contain, long enough to show which check refused the design.
struct DamagedDesign {
    const char* Name;
    QByteArray Json;
    const char* Says;
};

TEST(DesignFile, DamagedDesignsAreRefusedNamingWhatIsWrong)
{
    // Cutting this at half its length, or just before the last closing brace, gives the two rows
    // of broken JSON that began as a good design.
    const QByteArray sound = DesignJson(UnusualDesign(), TLengthUnit::Inches);
    // Rows made with the helpers spoil one thing in a sound design, so the check for that thing
    // has to answer. Several depend on numbers kept elsewhere: "from 1 to 1" and the newer version
    // 2 hold while the format version is 1, and 701 is the sample's own oval length. The text
    // limit is tested one past its edge, 101 characters against 100. In "too large" the padding is
    // spaces, which JSON allows after the last brace, so size is the only thing wrong.
    const DamagedDesign damaged[] = {
        {"empty", QByteArray(), "damaged"},
        {"truncated", sound.left(sound.size() / 2), "damaged"},
        {"last brace lost", sound.left(sound.lastIndexOf('}')), "damaged"},
        {"a list", "[1, 2, 3]", "not a Tansywick design"},
        {"other JSON", R"({"name": "NAME", "size": 80})", "not a Tansywick design"},
        {"newer version", WithField("version", 2), "newer Tansywick (format version 2"},
        {"version zero", WithField("version", 0), "\"version\" must be a whole number from 1 to 1"},
        {"version as text", WithField("version", QStringLiteral("1")), "\"version\" must be a number, not a text"},
        {"another scale", WithField("pixelsPerInch", 96), "\"pixelsPerInch\""},
        {"size as text", WithField("textSize", QStringLiteral("80")), "\"textSize\" must be a number"},
        {"size not whole", WithField("textSize", 80.5), "\"textSize\" must be a whole number"},
        {"size too large", WithField("textSize", 100000), "\"textSize\" must be a whole number from"},
        {"size null", WithField("textSize", QJsonValue::Null), "\"textSize\" must be a number, not null"},
        {"size infinite", WithRawNumber("textSize", "1e999"), "damaged"},
        {"size not a number", WithRawNumber("textSize", "NaN"), "damaged"},
        {"oval too short", WithField("ovalLength", 1), "\"ovalLength\" must be a whole number from"},
        {"oval beyond int", WithField("ovalLength", 1e300), "\"ovalLength\""},
        {"position a list", WithField("textPosition", QJsonArray{1}), "\"textPosition\" must be a number, not a list"},
        {"spacing missing", Without("letterSpacing"), "\"letterSpacing\" is missing"},
        {"text missing", Without("text"), "\"text\" is missing"},
        {"text a number", WithField("text", 5), "\"text\" must be a text, not 5"},
        {"text too long", WithField("text", QString(101, u'W')), "\"text\" is longer than 100 characters"},
        {"text with a bell", WithField("text", QStringLiteral("NA\u0007ME")), "U+0007"},
        {"text on two lines", WithField("text", QStringLiteral("NA\nME")), "U+000a"},
        {"text with a NUL", WithField("text", QString(QChar(0)) + QStringLiteral("NAME")), "U+0000"},
        {"text with half a character", WithField("text", QString(QChar(0xD800))), "half of a character"},
        {"break inside a word", WithField("lineBreak", 2), "\"lineBreak\" must be 0 or where a space"},
        {"break past the text", WithField("lineBreak", 5000), "\"lineBreak\""},
        {"font a number", WithField("fontFamily", 3), "\"fontFamily\" must be a text"},
        {"style too long", WithField("fontStyle", QString(500, u'x')), "\"fontStyle\" is longer"},
        {"units in cm", WithField("units", QStringLiteral("cm")), "\"units\" must be \"in\" or \"mm\""},
        {"cutting missing", Without("cutting"), "\"cutting\" is missing"},
        {"cutting a text", WithField("cutting", QStringLiteral("x")), "\"cutting\" must be an object"},
        {"bridging as text", WithCutting("bridgeIslands", QStringLiteral("yes")),
            "\"cutting.bridgeIslands\" must be true or false"},
        {"blade negative", WithCutting("blade", -1), "\"cutting.blade\" must be at least 0.01 mm"},
        {"blade zero", WithCutting("blade", 0), "\"cutting.blade\" must be at least"},
        {"wall longer than the oval", WithCutting("minimumWall", 5000),
            "\"cutting.minimumWall\" must be shorter than the oval (701 pattern pixels)"},
        {"drill missing", EditedCutting([](QJsonObject& cutting) { cutting.remove(QStringLiteral("drill")); }),
            "\"cutting.drill\" is missing"},
        {"too large", sound + QByteArray(MaxDesignFileSize, ' '), "larger than a design can be"},
        {"nested past any parser's depth", DeeplyNested(100000), "damaged"},
    };
    for (const DamagedDesign& row : damaged) {
        SCOPED_TRACE(row.Name);
        try {
            // Reaching the next line means the damaged design was accepted, which fails the row.
            // Only EDesignError is caught: another exception leaves the loop, fails the test and
            // keeps the later rows from running.
            ReadDesign(row.Json);
            ADD_FAILURE() << "read";
        } catch (const EDesignError& error) {
            EXPECT_TRUE(Says(error.what(), row.Says));
        }
    }
}

TEST(DesignFile, FieldsItDoesNotKnowAreLeftAlone)
{
    // The sample has no such key, so the helper adds one. It must neither be refused nor disturb
    // the settings around it.
    const TDesign read = ReadDesign(WithField("comment", QStringLiteral("for Zoë's birthday")));
    ExpectSameSettings(read.Settings, UnusualDesign());
}

// googletest builds a new fixture object for each test, so each has a temporary folder of its own,
// removed with its contents when the test ends.
class DesignFiles : public ::testing::Test {
protected:
    // Only forms the full name; the file need not exist, which the tests for missing files rely
    // on.
    QString Path(const char* name) const { return FFolder.filePath(QString::fromUtf8(name)); }
    QTemporaryDir FFolder;
};

TEST_F(DesignFiles, WrittenWholeAndReadBack)
{
    const QString path = Path("key.tansywick");
    WriteDesignFile(path, UnusualDesign(), TLengthUnit::Millimetres);
    // Compares the raw bytes first, so the file is known to hold exactly DesignJson's output
    // before the reader is asked about it.
    EXPECT_EQ(ReadFile(path), DesignJson(UnusualDesign(), TLengthUnit::Millimetres));
    const TDesign read = ReadDesignFile(path);
    ExpectSameSettings(read.Settings, UnusualDesign());
    EXPECT_EQ(read.Units, TLengthUnit::Millimetres);
}

TEST_F(DesignFiles, FilesThatAreNoDesignAreRefusedByName)
{
    const QString fifo = Path("pipe.tansywick");
    // Opening a pipe for reading normally waits for a writer, and none ever comes here. The reader
    // has to look at the kind of file before it opens it, or this test would hang instead of
    // failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString big = Path("big.tansywick");
    // A sound design followed by spaces: it would parse, so only the size limit can refuse it.
    WriteFile(big, DesignJson(UnusualDesign(), TLengthUnit::Inches) + QByteArray(MaxDesignFileSize, ' '));
    const QString damaged = Path("damaged.tansywick");
    WriteFile(damaged, "{\"format\": \"tansywick design\", ");
    const struct {
        QString Path;
        const char* Says;
    } refused[] = {
        {Path("missing.tansywick"), "No such file or directory"},
        {FFolder.path(), "not a regular file"},
        {fifo, "not a regular file"},
        {big, "larger than a design can be"},
        {damaged, "damaged"},
    };
    for (const auto& row : refused) {
        SCOPED_TRACE(row.Path.toStdString());
        try {
            ReadDesignFile(row.Path);
            ADD_FAILURE() << "read";
        } catch (const EDesignError& error) {
            // The opening with the path and the reason after it are checked apart, so a failure
            // shows which half of the message is wrong.
            EXPECT_TRUE(Says(error.what(), "Cannot open the design " + row.Path.toStdString() + ": "));
            EXPECT_TRUE(Says(error.what(), row.Says));
        }
    }
}

TEST_F(DesignFiles, AFontOrStyleNotInstalledHereIsRefused)
{
    struct Case {
        const char* family;
        const char* style;
        const char* says;
    };
    // The second case needs DejaVu Serif installed on the machine running the tests; without it
    // the family would be refused and the style never looked at.
    for (const Case& c : {Case{"No Such Family Anywhere", "", "its font \"No Such Family Anywhere\" is not installed here"},
             Case{"DejaVu Serif", "Hairline", "its font \"DejaVu Serif\" has no style \"Hairline\" here"}}) {
        TPatternSettings settings = UnusualDesign();
        settings.FontFamily = c.family;
        settings.FontStyle = c.style;
        const QString path = Path("elsewhere.tansywick");
        // Outside the try block: writing has to accept a font that is not installed here, and only
        // reading refuses it.
        WriteDesignFile(path, settings, TLengthUnit::Inches);
        try {
            ReadDesignFile(path);
            ADD_FAILURE() << "read " << c.family << " " << c.style;
        } catch (const EDesignError& error) {
            EXPECT_TRUE(Says(error.what(), c.says)) << error.what();
        }
    }
    // The style as the family spells it.
    TPatternSettings settings = UnusualDesign();
    // Styles are matched without regard to case, and the installed spelling replaces the one in
    // the file: "bold" comes back as "Bold". The sample's family must be installed with that
    // style.
    settings.FontStyle = "bold";
    const QString path = Path("spelled.tansywick");
    WriteDesignFile(path, settings, TLengthUnit::Inches);
    EXPECT_EQ(ReadDesignFile(path).Settings.FontStyle, "Bold");
}

TEST_F(DesignFiles, OptionsBesideADesignChangeOnlyWhatTheySet)
{
    const QString path = Path("start.tansywick");
    WriteDesignFile(path, UnusualDesign(), TLengthUnit::Millimetres);
    const QString program = QStringLiteral("tansywick-pattern");
    // Without --units the design's millimetres win over the inches passed as the default.
    const TPatternOptions plain =
        ParsePatternOptions({program, QStringLiteral("--design"), path, QStringLiteral("-o"), QStringLiteral("key.bmp")},
            TLengthUnit::Inches);
    ExpectSameSettings(plain.Settings, UnusualDesign());
    EXPECT_EQ(plain.Units, TLengthUnit::Millimetres);
    EXPECT_FALSE(plain.WriteDesign);

    // --size stands before --design and still has to win, so the design must not overwrite options
    // that were read earlier.
    const TPatternOptions changed = ParsePatternOptions({program, QStringLiteral("--size"), QStringLiteral("70"),
        QStringLiteral("--design"), path, QStringLiteral("--bridges"), QStringLiteral("auto"),
        QStringLiteral("--min-wall"), QStringLiteral("0.8mm"), QStringLiteral("--units"), QStringLiteral("in"),
        QStringLiteral("-o"), QStringLiteral("key.tansywick")});
    TPatternSettings expected = UnusualDesign();
    expected.TextSize = 70;
    expected.Cutting.BridgeIslands = true;
    // Cutting is compared with == on doubles, so the parsed wall is copied into the expectation.
    // The next line checks its value with a tolerance: 0.8 mm / 25.4 * 192 is about 6.047 pattern
    // pixels.
    expected.Cutting.MinimumWall = changed.Settings.Cutting.MinimumWall;
    EXPECT_NEAR(changed.Settings.Cutting.MinimumWall, 0.8 / 25.4 * 192, 1e-9);
    ExpectSameSettings(changed.Settings, expected);
    EXPECT_EQ(changed.Units, TLengthUnit::Inches);
    EXPECT_TRUE(changed.WriteDesign);
}

TEST_F(DesignFiles, ADesignThatCannotBeOpenedIsAUsageError)
{
    WriteFile(Path("newer.tansywick"), WithField("version", 3));
    for (const char* name : {"newer.tansywick", "missing.tansywick"}) {
        try {
            // A failure to read the design reaches the caller as EUsageError but keeps the opening
            // words and path that ReadDesignFile gives it.
            ParsePatternOptions({QStringLiteral("tansywick-pattern"), QStringLiteral("--design"),
                Path(name), QStringLiteral("-o"), QStringLiteral("key.bmp")});
            ADD_FAILURE() << name;
        } catch (const EUsageError& error) {
            EXPECT_TRUE(Says(error.what(), "Cannot open the design " + Path(name).toStdString()));
        }
    }
}

TEST(DesignOptions, ADesignIsWrittenByNameOrFormatAndHoldsNoDrawing)
{
    // Puts the program's name first, where ParsePatternOptions expects it, so the cases below list
    // only the arguments.
    const auto parse = [](QStringList arguments) {
        arguments.prepend(QStringLiteral("tansywick-pattern"));
        return ParsePatternOptions(arguments, TLengthUnit::Inches);
    };
    EXPECT_TRUE(parse({"-o", "zoe.tansywick"}).WriteDesign);
    EXPECT_TRUE(parse({"-o", "ZOE.TANSYWICK"}).WriteDesign);
    // An explicit format decides before the file name does: "-" has no extension to go by,
    // zoe.json is still written as a design, and zoe.tansywick with bmp is not.
    EXPECT_TRUE(parse({"--format", "tansywick", "-o", "-"}).WriteDesign);
    EXPECT_TRUE(parse({"--format", "tansywick", "-o", "zoe.json"}).WriteDesign);
    EXPECT_FALSE(parse({"--format", "bmp", "-o", "zoe.tansywick"}).WriteDesign);
    EXPECT_FALSE(parse({"-o", "zoe.bmp"}).WriteDesign);
    // Each asks for something that only a drawing can have. The design is chosen by name in some
    // and by --format in another, and both ways must be refused. No class.txt is created, as the
    // complaint has to be about the option and not the list.
    const QStringList refused[] = {
        {"--fit", "-o", "zoe.tansywick"},
        {"--check", "-o", "zoe.tansywick"},
        {"--back", "-o", "zoe.tansywick"},
        {"--paper", "a4", "--format", "tansywick", "-o", "zoe"},
        {"--names", "class.txt", "-o", "{n}.tansywick"},
    };
    for (const QStringList& arguments : refused) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        try {
            parse(arguments);
            ADD_FAILURE() << "taken";
        } catch (const EUsageError& error) {
            EXPECT_TRUE(Says(error.what(), "draws patterns, and a design file holds only the settings"));
        }
    }
}

TEST(DesignFile, KnowsItsFileNames)
{
    EXPECT_TRUE(IsDesignFileName(QStringLiteral("/home/zoe/Zoë.tansywick")));
    EXPECT_TRUE(IsDesignFileName(QStringLiteral("KEY.TANSYWICK")));
    EXPECT_FALSE(IsDesignFileName(QStringLiteral("names.txt")));
    // The bare word has no dot before it, so it is a name and not an extension.
    EXPECT_FALSE(IsDesignFileName(QStringLiteral("tansywick")));
}

} // namespace

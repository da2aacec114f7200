// The command-line program, run as a person runs it.
#include "DialogAnswers.h"
#include "window/FormFixture.h"
#include "ImageAssertions.h"
#include "PatternPdf.h"
#include "PatternSheet.h"
#include "PatternUnits.h"
#include "PatternPage.h"
#include "GeneratedLocale.h"
#include "ProgramRun.h"
#include "PdfRendering.h"
#include "ScrollBar.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QPainterPath>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

class PatternProgram : public ::testing::Test {
protected:
    QString In(const QString& name) const { return folder.filePath(name); }
    ProgramRun Run(const QStringList& arguments) { return RunProgram(arguments, folder.path()); }

    QTemporaryDir folder;
};

TEST_F(PatternProgram, RefusalsExitWithTwoAndWriteNothing)
{
    WriteFile(In("names.txt"), "Anna\nBen\n");
    WriteFile(In("undefined1252.txt"), "Zo\x81\n");
    WriteFile(In("twins.txt"), "Anna\nBen\nAnna\n");
    const QStringList before = FilesIn(folder.path());
    const std::vector<QStringList> refused = {
        {"--size", "20", "-o", "key.bmp"},
        {"--length", "1000", "--back", "-o", "key.bmp"},
        {"--inches", "0.5", "-o", "key.pdf"},
        {"--bold", "-o", "key.bmp"},
        {"-o", "key.gif"},
        {"--names", "names.txt", "-o", "all.png"},
        {"--names", "undefined1252.txt", "-o", "{name}.bmp"},
        {"--names", "missing.txt", "-o", "{name}.bmp"},
        {"--names", "twins.txt", "-o", "{name}.bmp"},
    };
    for (const QStringList& arguments : refused) {
        const ProgramRun run = Run(arguments);
        EXPECT_EQ(run.ExitCode, 2) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.Errors.startsWith(QStringLiteral("tansywick-pattern: "))) << run.Errors.toStdString();
        EXPECT_TRUE(run.Errors.contains(QStringLiteral("--help"))) << run.Errors.toStdString();
        EXPECT_EQ(FilesIn(folder.path()), before) << arguments.join(u' ').toStdString();
    }
    // A spreadsheet's Windows-1252 is read, and said to be.
    WriteFile(In("latin1.txt"), "Zo\xEB\n");
    const ProgramRun western = Run({"--names", "latin1.txt", "-o", "{name}.bmp"});
    EXPECT_EQ(western.ExitCode, 0) << western.Errors.toStdString();
    EXPECT_TRUE(western.Errors.contains(QStringLiteral("tansywick-pattern: the names file latin1.txt is not UTF-8: read as Windows-1252")))
        << western.Errors.toStdString();
    EXPECT_TRUE(QFile::exists(In(QStringLiteral("Zo\u00EB.bmp"))));
    // Twins are told apart by their numbers.
    EXPECT_EQ(Run({"--names", "twins.txt", "-o", "{n}-{name}.bmp"}).ExitCode, 0);
    EXPECT_TRUE(QFile::exists(In("3-Anna.bmp")));
}

// Limits the saw cannot keep are refused before any drawing, with the
// reason, whether or not the oval's length came first.
TEST_F(PatternProgram, CuttingLimitsOutOfRangeAreRefusedWithTwoAndNoFile)
{
    struct Refusal {
        QStringList Arguments;
        QString Says;
    };
    const std::vector<Refusal> refusals = {
        {{"--bridge-width", "0", "-o", "key.pdf"}, "tansywick-pattern: --bridge-width must be more than 0, not 0"},
        {{"--bridge-width", "-1mm", "-o", "key.pdf"}, "--bridge-width must be more than 0, not -1mm"},
        // The oval is told in the C locale's millimetres.
        {{"--bridge-width", "4in", "-o", "key.pdf"}, "--bridge-width 4in is longer than the oval (82.55 mm)"},
        {{"--blade", "2in", "--inches", "1.75", "--back", "-o", "key.bmp"},
            "--blade 2in is longer than the oval (44.45 mm)"},
        {{"--min-wall", "1.5 cm", "-o", "key.pdf"}, "--min-wall takes a length"},
        {{"--bridge-width", "1/0in", "-o", "key.pdf"}, "--bridge-width takes a length"},
        {{"--blade", "1//16", "-o", "key.pdf"}, "not \"1//16\""},
        {{"--bridges", "sometimes", "-o", "key.pdf"}, "--bridges must be auto or off"},
        // Finer than any saw: checking a pattern at such a length never ends
        // (a hang here meets RunProgram's minute, which no refusal needs).
        {{"--min-wall", "0.00001mm", "-o", "key.pdf"}, "--min-wall must be at least 0.01 mm, not 0.00001mm"},
        {{"--blade", "0.000001mm", "-o", "key.pdf"}, "--blade must be at least 0.01 mm, not 0.000001mm"},
        {{"--bridge-width", "0.0001", "-o", "key.pdf"}, "--bridge-width must be at least 0.01 mm, not 0.0001"},
        {{"--min-wall", "0.07px", "-o", "key.pdf"}, "--min-wall must be at least 0.01 mm"},
        {{"--fit", "--size", "80", "--check", "-o", "key.pdf"}, "--fit and --size cannot be used together"},
    };
    for (const Refusal& refusal : refusals) {
        const ProgramRun run = Run(refusal.Arguments);
        const std::string line = refusal.Arguments.join(u' ').toStdString();
        EXPECT_EQ(run.ExitCode, 2) << line;
        EXPECT_TRUE(run.Errors.contains(refusal.Says)) << line << ": " << run.Errors.toStdString();
        EXPECT_TRUE(run.Output.isEmpty()) << line;
        EXPECT_FALSE(QFile::exists(In("key.pdf"))) << line;
        EXPECT_EQ(FilesIn(folder.path()), QStringList()) << line;
    }
    // The same limits within the oval are drawn.
    const ProgramRun drawn = Run({"--bridge-width", "4in", "--inches", "5", "--blade", "0.4mm", "-o", "key.bmp"});
    // The shortest itself is taken, however it is written.
    for (const char* shortest : {"0.01mm", "0.0003937008in"}) {
        const ProgramRun fine = Run({"--blade", shortest, "--format", "svg", "-o", "-"});
        EXPECT_EQ(fine.ExitCode, 0) << shortest << ": " << fine.Errors.toStdString();
    }
    EXPECT_EQ(drawn.ExitCode, 0) << drawn.Errors.toStdString();
    EXPECT_TRUE(QFile::exists(In("key.bmp")));
}

TEST_F(PatternProgram, HelpAndVersionGoToStandardOutput)
{
    const ProgramRun help = Run({"--help"});
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_TRUE(help.Output.startsWith(QStringLiteral("Usage: tansywick-pattern"))) << help.Output.toStdString();
    EXPECT_TRUE(help.Errors.isEmpty()) << help.Errors.toStdString();
    // Qt's notes, such as a missing runtime folder, are not shown.
    QProcessEnvironment noRuntimeFolder;
    noRuntimeFolder.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString());
    const ProgramRun version = RunProgram({"--version"}, folder.path(), noRuntimeFolder);
    EXPECT_TRUE(version.Errors.isEmpty()) << version.Errors.toStdString();
    EXPECT_EQ(version.ExitCode, 0);
    const QRegularExpression versionLine(QStringLiteral("^tansywick-pattern \\d+(\\.\\d+)+\n$"));
    EXPECT_TRUE(versionLine.match(version.Output).hasMatch())
        << version.Output.toStdString();
}

TEST_F(PatternProgram, ReplacesAnExistingFileAndLeavesNothingElse)
{
    WriteFile(In("key.bmp"), "an older pattern");
    const ProgramRun run = Run({"--text", "Ida", "-o", "key.bmp"});
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_TRUE(run.Errors.isEmpty()) << run.Errors.toStdString();
    EXPECT_EQ(ReadFile(In("key.bmp")).size(), 701430);
    EXPECT_EQ(FilesIn(folder.path()), QStringList{QStringLiteral("key.bmp")});
}

TEST_F(PatternProgram, AFileThatCannotBeWrittenIsReportedWithExitOne)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("key.bmp")));
    const ProgramRun run = Run({"-o", "key.bmp"});
    EXPECT_EQ(run.ExitCode, 1);
    // After what the saw would find: the failure, last.
    EXPECT_EQ(run.Errors.trimmed().split(u'\n').last(),
        QStringLiteral("tansywick-pattern: Cannot create file key.bmp: Is a directory"));
}

// The window, exporting with the same settings as a command line.
struct SameSettings {
    const char* Text; // null: the window's text box is left alone
    int TextSize;
    int OvalLength;
    int TextPosition;
    int LetterSpacing;
};

class SameAsTheWindow : public FormFixture<>, public ::testing::WithParamInterface<SameSettings> {
protected:
    QString In(const QString& name) const { return folder.filePath(name); }
    QTemporaryDir folder;
};

TEST_P(SameAsTheWindow, BitmapsAreByteForByteTheWindowsExportAndPngHasTheSamePixels)
{
    const SameSettings& settings = GetParam();
    TForm1& window = Open();
    if (settings.Text)
        window.Edit1->setText(QString::fromUtf8(settings.Text));
    window.ScrollBar1->SetPosition(settings.TextSize);
    window.ScrollBar2->SetPosition(settings.OvalLength);
    window.ScrollBar3->SetPosition(settings.TextPosition);
    window.ScrollBar4->SetPosition(settings.LetterSpacing);
    {
        SaveDialogAnswer answer(In("window.bmp"));
        QTest::mouseClick(window.Button2, Qt::LeftButton);
    }
    ASSERT_TRUE(Errors.empty()) << Errors.front();

    QStringList common;
    if (settings.Text)
        common << QStringLiteral("--text") << QString::fromUtf8(settings.Text);
    common << QStringLiteral("--size") << QString::number(settings.TextSize) << QStringLiteral("--length")
           << QString::number(settings.OvalLength) << QStringLiteral("--position")
           << QString::number(settings.TextPosition) << QStringLiteral("--spacing")
           << QString::number(settings.LetterSpacing) << QStringLiteral("--back");
    const ProgramRun bmp = RunProgram(common + QStringList{"-o", "program.bmp"}, folder.path());
    ASSERT_EQ(bmp.ExitCode, 0) << bmp.Errors.toStdString();
    const ProgramRun png = RunProgram(common + QStringList{"-o", "program.png"}, folder.path());
    ASSERT_EQ(png.ExitCode, 0) << png.Errors.toStdString();

    for (const char* side : {"", "_back"}) {
        const QByteArray windowFile = ReadFile(In(QStringLiteral("window%1.bmp").arg(side)));
        ASSERT_FALSE(windowFile.isEmpty());
        EXPECT_TRUE(windowFile == ReadFile(In(QStringLiteral("program%1.bmp").arg(side)))) << side;
        const QImage windowPixels = QImage::fromData(windowFile).convertToFormat(QImage::Format_RGB32);
        const QImage pngPixels = QImage(In(QStringLiteral("program%1.png").arg(side))).convertToFormat(
            QImage::Format_RGB32);
        EXPECT_EQ(pngPixels, windowPixels) << side;
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, SameAsTheWindow,
    ::testing::Values(SameSettings{nullptr, 125, 624, 0, 1}, SameSettings{"Zoë-Ünal", 300, 960, 200, 20},
        SameSettings{"Al", 55, 336, 17, 5}));

// The ink's left and right ends within a band of rows, in dots.
std::pair<int, int> InkExtent(const QImage& page, int top, int bottom)
{
    int left = page.width(), right = -1;
    for (int y = std::max(top, 0); y < std::min(bottom, page.height()); ++y) {
        const uchar* row = page.constScanLine(y);
        for (int x = 0; x < page.width(); ++x)
            if (row[x] < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    }
    return {left, right};
}

struct TrueSize {
    QStringList Arguments;
    int OvalDots; // across, at 600 dots per inch
};

class TrueSizePdf : public PatternProgram, public ::testing::WithParamInterface<TrueSize> {};

TEST_P(TrueSizePdf, OvalAndCalibrationBarMeasureTheirInchesAt600Dpi)
{
    const ProgramRun run = Run(GetParam().Arguments + QStringList{"-o", "key.pdf"});
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    const QImage page = Rendered(In("key.pdf"), 600, {3300, 3300}).convertToFormat(QImage::Format_Grayscale8);
    ASSERT_FALSE(page.isNull());

    // The front's band: from its top to a little below the tallest oval.
    const int frontTop = int(PatternPage::FrontTop * 600);
    const auto [left, right] = InkExtent(page, frontTop, frontTop + 900);
    EXPECT_EQ(left, int(PatternPage::FrontLeft * 600));
    EXPECT_NEAR(right - left + 1, GetParam().OvalDots, 1);
    // The back, as long again.
    const int backTop = int(PatternPage::BackTop * 600);
    const auto [backLeft, backRight] = InkExtent(page, backTop, backTop + 900);
    EXPECT_NEAR(backRight - backLeft + 1, GetParam().OvalDots, 1);

    // The bar is the unbroken run of ink at its left; its words follow after a gap.
    const int barMiddle = int((PatternPage::BarTop + PatternPage::BarThickness / 2) * 600);
    const uchar* row = page.constScanLine(barMiddle);
    const auto ink = [](uchar grey) { return grey < 128; };
    const int barLeft = int(std::find_if(row, row + page.width(), ink) - row);
    const int barEnd = int(std::find_if_not(row + barLeft, row + page.width(), ink) - row);
    EXPECT_EQ(barLeft, int(PatternPage::FrontLeft * 600));
    EXPECT_NEAR(barEnd - barLeft, 600, 1);
}

INSTANTIATE_TEST_SUITE_P(Lengths, TrueSizePdf,
    ::testing::Values(TrueSize{{}, 1950}, TrueSize{{"--inches", "5", "--size", "300"}, 3000},
        TrueSize{{"--length", "336", "--text", "Al", "--paper", "letter"}, 1050}));

TEST_F(PatternProgram, PdfPageIsTheChosenPaperAndSaysHowToPrint)
{
    ASSERT_EQ(Run({"-o", "a4.pdf"}).ExitCode, 0);
    ASSERT_EQ(Run({"--paper", "letter", "-o", "letter.pdf"}).ExitCode, 0);
    const auto pageSize = [](const QString& pdf) {
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        info.waitForFinished(60000);
        return QRegularExpression(QStringLiteral("Page size:\\s+([^\\n]*)"))
            .match(QString::fromUtf8(info.readAllStandardOutput()))
            .captured(1);
    };
    EXPECT_TRUE(pageSize(In("a4.pdf")).contains(QStringLiteral("(A4)"))) << pageSize(In("a4.pdf")).toStdString();
    EXPECT_TRUE(pageSize(In("letter.pdf")).contains(QStringLiteral("(letter)")))
        << pageSize(In("letter.pdf")).toStdString();

    // Without --paper the locale decides: Letter in the United States.
    const ProgramRun inAmerica =
        RunProgram({"-o", "american.pdf"}, folder.path(), LocaleEnvironment(QStringLiteral("en_US")));
    ASSERT_EQ(inAmerica.ExitCode, 0);
    EXPECT_TRUE(pageSize(In("american.pdf")).contains(QStringLiteral("(letter)")))
        << pageSize(In("american.pdf")).toStdString();
    // And lengths in inches there.
    EXPECT_EQ(inAmerica.Errors.trimmed(),
        QStringLiteral("NAME: wall thinner than 0.024 in between a letter and the key-ring hole at 0.42 in from the "
                       "left, 0.73 in from the top"));

    QProcess text;
    text.start(QStringLiteral("pdftotext"), {In("a4.pdf"), QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(words.contains(QStringLiteral("Print at 100 % (no 'fit to page'); this bar must measure 1 inch")))
        << words.toStdString();
    EXPECT_TRUE(words.contains(QStringLiteral("1 inch = 2.54 cm")));
}

// Path data as the SVG writes it: absolute M, L and C with numbers.
QPainterPath ParsedPath(const QString& data)
{
    QPainterPath path;
    const QStringList tokens =
        data.split(QRegularExpression(QStringLiteral("(?=[MLC])|\\s+")), Qt::SkipEmptyParts);
    QChar command;
    std::vector<qreal> numbers;
    const auto flush = [&] {
        if (command == u'M' && numbers.size() >= 2)
            path.moveTo(numbers[0], numbers[1]);
        else if (command == u'L' && numbers.size() >= 2)
            path.lineTo(numbers[0], numbers[1]);
        else if (command == u'C' && numbers.size() >= 6)
            path.cubicTo(numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5]);
        numbers.clear();
    };
    for (QString token : tokens) {
        if (token.front().isLetter()) {
            flush();
            command = token.front();
            token.remove(0, 1);
            if (token.isEmpty())
                continue;
        }
        numbers.push_back(token.toDouble());
    }
    flush();
    return path;
}

// The widest path of an SVG, or of its group with the id Group, and how many
// units it has to the inch.
struct WidestPath {
    QRectF Box;
    double UnitsPerInch = 0;
    int Paths = 0;
};

WidestPath ReadWidestPath(const QByteArray& data, const char* file, const char* group = nullptr)
{
    WidestPath widest;
    QXmlStreamReader svg(data);
    if (!svg.readNextStartElement() || svg.name() != QStringLiteral("svg")) {
        ADD_FAILURE() << file << " is no SVG";
        return widest;
    }
    const QString width = svg.attributes().value(QStringLiteral("width")).toString();
    const QString height = svg.attributes().value(QStringLiteral("height")).toString();
    EXPECT_TRUE(width.endsWith(QStringLiteral("in")) && height.endsWith(QStringLiteral("in"))) << file;
    const QStringList viewBox = svg.attributes().value(QStringLiteral("viewBox")).toString().split(u' ');
    EXPECT_EQ(viewBox.size(), 4) << file;
    widest.UnitsPerInch = viewBox.value(2).toDouble() / width.chopped(2).toDouble();
    int depthInGroup = group ? 0 : 1; // elements open inside the group
    while (!svg.atEnd()) {
        const QXmlStreamReader::TokenType token = svg.readNext();
        if (group && token == QXmlStreamReader::EndElement && depthInGroup > 0)
            --depthInGroup;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (group && depthInGroup > 0)
            ++depthInGroup;
        else if (group && svg.attributes().value(QStringLiteral("id")) == QLatin1String(group))
            depthInGroup = 1;
        if (svg.name() != QStringLiteral("path") || depthInGroup == 0)
            continue;
        ++widest.Paths;
        const QRectF box = ParsedPath(svg.attributes().value(QStringLiteral("d")).toString()).boundingRect();
        if (box.width() > widest.Box.width())
            widest.Box = box;
    }
    EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    return widest;
}

TEST_F(PatternProgram, SvgIsTrueSizeInInches)
{
    const ProgramRun run = Run({"--text", "Anna", "--units", "in", "--back", "-o", "key.svg"});
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();

    // The front for cutters: the oval where the page has it, as long as its length.
    const WidestPath front = ReadWidestPath(ReadFile(In("key.svg")), "key.svg", "cut");
    EXPECT_DOUBLE_EQ(front.UnitsPerInch, 1.0);
    EXPECT_GE(front.Paths, 2) << "the oval and the letters are paths";
    EXPECT_NEAR(front.Box.width(), 3.25, 0.001);
    EXPECT_NEAR(front.Box.left(), PatternPage::FrontLeft, 0.001);

    // The back alone, as painted, the size of the pattern.
    const QByteArray back = ReadFile(In("key_back.svg"));
    const WidestPath painted = ReadWidestPath(back, "key_back.svg");
    QXmlStreamReader root(back);
    ASSERT_TRUE(root.readNextStartElement());
    EXPECT_EQ(root.attributes().value(QStringLiteral("width")), QStringLiteral("3.25in"));
    EXPECT_NEAR(root.attributes().value(QStringLiteral("height")).chopped(2).toDouble(), 281.0 / 192, 1e-6);
    EXPECT_GE(painted.Paths, 2);
    EXPECT_DOUBLE_EQ(painted.Box.width() / painted.UnitsPerInch, 3.25);
    EXPECT_DOUBLE_EQ(painted.Box.left(), 0);
}

TEST_F(PatternProgram, ABatchWritesEveryNameItCanAndSaysWhichFailed)
{
    WriteFile(In("names.txt"), "Anna\nB/en\n\n..\nCleo\nDan\n");
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("keys/4-Cleo.bmp")));
    const ProgramRun run = Run({"--names", "names.txt", "--back", "-o", "keys/{n}-{name}.bmp"});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(FilesIn(In("keys")),
        (QStringList{"1-Anna.bmp", "1-Anna_back.bmp", "2-B_en.bmp", "2-B_en_back.bmp", "3-__.bmp", "3-___back.bmp",
            "4-Cleo.bmp", "5-Dan.bmp", "5-Dan_back.bmp"}));
    for (const char* written : {"keys/1-Anna.bmp", "keys/2-B_en.bmp", "keys/3-__.bmp", "keys/5-Dan_back.bmp"})
        EXPECT_EQ(ReadFile(In(QString::fromUtf8(written))).size(), 701430) << written;
    // Not a terminal: a line a name, the failure among them.
    const QStringList lines = run.Errors.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 6) << run.Errors.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("1/5 Anna: keys/1-Anna.bmp"));
    EXPECT_EQ(lines[3], QStringLiteral("4/5 Cleo: FAILED: Cannot create file keys/4-Cleo.bmp: Is a directory"));
    EXPECT_EQ(lines[4], QStringLiteral("5/5 Dan: keys/5-Dan.bmp"));
    EXPECT_EQ(lines[5], QStringLiteral("All 5 names cut clean."));
}

// A batch ends by saying how many names cut clean and which do not; with
// --check that is status 3, though every file was written.
TEST_F(PatternProgram, ABatchEndsWithTheNamesThatDoNotCutClean)
{
    // A drill fine enough for these strokes: what is weighed here is the fit.
    WriteFile(In("names.txt"), "Al\nChristopher\nBo\n");
    const ProgramRun run = Run({"--drill", "0.5mm", "--names", "names.txt", "--check", "-o", "{n}-{name}.png"});
    EXPECT_EQ(run.ExitCode, 3) << run.Errors.toStdString();
    EXPECT_EQ(FilesIn(folder.path()).filter(QStringLiteral(".png")).size(), 3);
    const QStringList lines = run.Errors.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    const auto problems = std::count_if(lines.begin(), lines.end(),
        [](const QString& line) { return line.startsWith(QStringLiteral("Christopher: ")); });
    ASSERT_GT(problems, 1);
    EXPECT_EQ(lines.back().toStdString(),
        QStringLiteral("2 of 3 names cut clean; 1 does not: Christopher (%1 problems).").arg(problems).toStdString());

    // Fitted, every name cuts clean.
    const ProgramRun fitted =
        Run({"--drill", "0.5mm", "--names", "names.txt", "--fit", "--check", "-o", "fitted-{n}.png"});
    EXPECT_EQ(fitted.ExitCode, 0) << fitted.Errors.toStdString();
    EXPECT_TRUE(fitted.Errors.endsWith(QStringLiteral("All 3 names cut clean.\n"))) << fitted.Errors.toStdString();
}

TEST_F(PatternProgram, ABatchIntoOnePdfHasAPageAName)
{
    WriteFile(In("names.txt"), "Anna\nBen\nCleo\n");
    const ProgramRun run = Run({"--names", "names.txt", "--inches", "2.5", "-o", "class.pdf"});
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_EQ(PageCount(In("class.pdf")), 3);
    EXPECT_TRUE(run.Errors.contains(QStringLiteral("3/3 Cleo: page 3"))) << run.Errors.toStdString();

    // The second page is Ben's pattern as it would be on its own.
    const ProgramRun single = Run({"--text", "Ben", "--inches", "2.5", "-o", "ben.pdf"});
    ASSERT_EQ(single.ExitCode, 0);
    const QImage secondPage = Rendered(In("class.pdf"), 100, {850, 1100}, 2);
    const QImage firstPage = Rendered(In("class.pdf"), 100, {850, 1100}, 1);
    const QImage benPage = Rendered(In("ben.pdf"), 100, {850, 1100});
    ASSERT_FALSE(benPage.isNull());
    EXPECT_TRUE(SamePixels(benPage, secondPage, "batch-second-page"));
    EXPECT_NE(firstPage, benPage);
}

// ---- What the saw would find ------------------------------------------------

QStringList Lines(const QString& text) { return text.split(u'\n', Qt::SkipEmptyParts); }

TEST_F(PatternProgram, ProblemsAreToldOneALineAndCheckMakesThemExitThree)
{
    // In the C locale's millimetres.
    const QString storedProblem = QStringLiteral(
        "NAME: wall thinner than 0.6 mm between a letter and the key-ring hole at 10.7 mm from the left, 18.5 mm "
        "from the top");
    const ProgramRun told = Run({"-o", "told.bmp"});
    EXPECT_EQ(told.ExitCode, 0) << "written, and only told";
    EXPECT_EQ(Lines(told.Errors), QStringList{storedProblem});
    const ProgramRun checked = Run({"--check", "-o", "checked.bmp"});
    EXPECT_EQ(checked.ExitCode, 3);
    EXPECT_EQ(Lines(checked.Errors), QStringList{storedProblem});
    EXPECT_EQ(ReadFile(In("checked.bmp")), ReadFile(In("told.bmp"))) << "the pattern is written all the same";

    // A looser wall limit leaves the wood the key ring pulls on short of
    // its clearance; a looser clearance too finds nothing.
    const ProgramRun thinWall = Run({"--check", "--min-wall", "0.2mm", "-o", "thin-wall.bmp"});
    EXPECT_EQ(thinWall.ExitCode, 3);
    ASSERT_EQ(Lines(thinWall.Errors).size(), 1) << thinWall.Errors.toStdString();
    EXPECT_TRUE(thinWall.Errors.startsWith(QStringLiteral(
        "NAME: less than 3.2 mm of wood between a letter and the key-ring hole (hole clearance) at ")))
        << thinWall.Errors.toStdString();
    const ProgramRun loose = Run({"--check", "--min-wall", "0.2mm", "--hole-clearance", "0.2mm", "-o", "loose.bmp"});
    EXPECT_EQ(loose.ExitCode, 0) << loose.Errors.toStdString();
    EXPECT_TRUE(loose.Errors.isEmpty());
}

TEST_F(PatternProgram, FittingKeepsEveryLetterOffTheRimAndTheHole)
{
    const ProgramRun asTyped = Run({"--text", "Christopher", "-o", "as-typed.bmp"});
    EXPECT_TRUE(asTyped.Errors.contains(QStringLiteral("Christopher: letter runs over the rim at ")))
        << asTyped.Errors.toStdString();

    const ProgramRun fitted = Run({"--text", "Christopher", "--fit", "--check", "-o", "fitted.bmp"});
    const QStringList lines = Lines(fitted.Errors);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("Christopher: letters fitted at size "))) << lines.first().toStdString();
    for (const QString& line : lines) {
        EXPECT_FALSE(line.contains(QStringLiteral("rim"))) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("key-ring hole"))) << line.toStdString();
    }
    // What is left is true: the stencil face's own bridges grow thin at small sizes.
    EXPECT_EQ(fitted.ExitCode, lines.size() > 1 ? 3 : 0);
}

// At the size that keeps a long name off the rim, the stencil face's own
// bridges are thinner than the wall; widened to it, they no longer make
// the oval grow: the name fits the oval it was typed on, and nothing is
// left to tell.
TEST_F(PatternProgram, FittingWidensTheStencilFacesOwnBridgesRatherThanLengtheningTheOval)
{
    // A drill fine enough for these strokes: what is weighed here is the fit.
    const ProgramRun fitted =
        Run({"--drill", "0.5mm", "--text", "Christopher", "--fit", "--check", "-o", "fitted.bmp"});
    EXPECT_EQ(fitted.ExitCode, 0) << fitted.Errors.toStdString();
    EXPECT_EQ(Lines(fitted.Errors), QStringList{QStringLiteral("Christopher: letters fitted at size 62")});

    const ProgramRun asDrawn = Run({"--drill", "0.5mm", "--text", "Christopher", "--size", "62", "--bridges", "off",
        "--check", "-o", "as-drawn.bmp"});
    EXPECT_TRUE(asDrawn.Errors.contains(QStringLiteral("Christopher: wall thinner than 0.6 mm between two cuts at ")))
        << asDrawn.Errors.toStdString();
}

// The largest size there is, where it fits: a small letter on the longest
// oval goes right up to the slider's end, and one letter more does not.
TEST_F(PatternProgram, FittingReachesTheLargestSizeWhereItFits)
{
    const ProgramRun small = Run({"--text", "o", "--inches", "5", "--fit", "-o", "o.bmp"});
    EXPECT_EQ(Lines(small.Errors).value(0), QStringLiteral("o: letters fitted at size 300")) << small.Errors.toStdString();
    const ProgramRun longer = Run({"--text", "oooooo", "--inches", "5", "--fit", "-o", "six.bmp"});
    const QString said = Lines(longer.Errors).value(0);
    EXPECT_TRUE(said.startsWith(QStringLiteral("oooooo: letters fitted at size "))) << said.toStdString();
    EXPECT_LT(said.section(u' ', -1).toInt(), 300) << said.toStdString();
}

// Too long for the shortest oval at any size that cuts: the oval grows as
// little as will do, and that is said.
TEST_F(PatternProgram, FittingLengthensTheOvalWhenNoSizeCutsClean)
{
    // A drill fine enough for these strokes: what is weighed here is the fit.
    const ProgramRun run = Run({"--drill", "0.5mm", "--text", "Christopher", "--font", "DejaVu Sans", "--length",
        "336", "--fit", "--check", "--units", "in", "-o", "long.png"});
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    const QString said = Lines(run.Errors).value(0);
    EXPECT_TRUE(said.startsWith(QStringLiteral("Christopher: letters fitted at size "))) << said.toStdString();
    const QString lengthened = QStringLiteral(" on an oval lengthened to ");
    ASSERT_TRUE(said.contains(lengthened)) << said.toStdString();
    const double inches = said.section(lengthened, 1).section(u' ', 0, 0).toDouble();
    EXPECT_GT(inches, 336 / 192.0);
    EXPECT_LT(inches, 5);
    // As long as the oval: the length told to three figures.
    EXPECT_NEAR(QImage(In(QStringLiteral("long.png"))).width(), inches * 192, 1) << "the picture is of the longer oval";
}

// A class list, in the stencil face, a sans and a serif: each name either
// cuts clean once fitted or is told plainly that it does not fit, and the
// batch's last line names exactly those.
class ClassListFitted : public PatternProgram, public ::testing::WithParamInterface<const char*> {};

TEST_P(ClassListFitted, EveryNameCutsCleanOrIsToldItDoesNotFit)
{
    // A drill fine enough for these strokes: what is weighed here is the fit.
    const QStringList names{"Olivia", "Liam", "Emma", "Noah", "Ava", "Elijah", "Sophia", "James", "Isabella",
        "William", "Mia", "Benjamin", "Charlotte", "Lucas", "Amelia", "Henry", "Harper", "Alexander", "Evelyn",
        "Sebastian"};
    WriteFile(In("class.txt"), names.join(u'\n').toUtf8());
    QStringList arguments{"--drill", "0.5mm", "--names", "class.txt", "--fit", "--check", "-o", "{n}.png"};
    if (*GetParam())
        arguments << QStringLiteral("--font") << QString::fromUtf8(GetParam());
    const ProgramRun run = Run(arguments);
    const QStringList lines = Lines(run.Errors);
    QStringList notFitting;
    for (const QString& name : names) {
        const QString prefix = name + QStringLiteral(": ");
        QStringList told;
        for (const QString& line : lines)
            if (line.startsWith(prefix))
                told << line.mid(prefix.size());
        ASSERT_FALSE(told.isEmpty()) << name.toStdString();
        if (told.front().startsWith(QStringLiteral("does not fit: "))) {
            notFitting << name;
            continue;
        }
        EXPECT_TRUE(told.front().startsWith(QStringLiteral("letters fitted at size "))) << told.front().toStdString();
        EXPECT_EQ(told.size(), 1) << "a fitted name has no problem left: " << told.join(u'|').toStdString();
    }
    // Letters too close at every size are spaced apart: every name fits.
    EXPECT_TRUE(notFitting.isEmpty()) << notFitting.join(u',').toStdString();
    EXPECT_EQ(run.ExitCode, notFitting.isEmpty() ? 0 : 3) << run.Errors.toStdString();
    if (notFitting.isEmpty())
        EXPECT_EQ(lines.back(), QStringLiteral("All 20 names cut clean."));
    else
        EXPECT_TRUE(lines.back().startsWith(QStringLiteral("%1 of 20 names cut clean; ").arg(20 - notFitting.size())))
            << lines.back().toStdString();
    for (const QString& name : notFitting)
        EXPECT_TRUE(lines.back().contains(name + QStringLiteral(" ("))) << name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Faces, ClassListFitted, ::testing::Values("", "DejaVu Sans", "DejaVu Serif"),
    [](const auto& info) { return *info.param ? QString::fromUtf8(info.param).remove(u' ').toStdString() : std::string("Stencil"); });

TEST_F(PatternProgram, ABatchTellsEveryNamesProblemsOnItsOwnLines)
{
    WriteFile(In("names.txt"), "Al\nChristopher\nBob\n");
    const ProgramRun run = Run({"--names", "names.txt", "--check", "--font", "DejaVu Sans", "-o", "{name}.bmp"});
    EXPECT_EQ(run.ExitCode, 3);
    const QStringList lines = Lines(run.Errors);
    EXPECT_TRUE(lines.contains(QStringLiteral("3/3 Bob: Bob.bmp"))) << run.Errors.toStdString();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
        [](const QString& line) { return line.startsWith(QStringLiteral("Christopher: letter runs over the rim")); }));
    // Bob's islands are bridged: nothing falls out.
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains(QStringLiteral("island"))) << line.toStdString();
    // Each name's lines come before its progress line.
    const qsizetype christopherDone = lines.indexOf(QStringLiteral("2/3 Christopher: Christopher.bmp"));
    ASSERT_GE(christopherDone, 0);
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].startsWith(QStringLiteral("Christopher: "))) {
            EXPECT_LT(i, christopherDone);
        }
}

// The bridges of a solid face, measured on the page a 600-dpi printer
// makes of the PDF: between the centres of the two lines that cross each
// stroke lies at least the bridge width of wood.
TEST_F(PatternProgram, BridgesOnThePrintedPageAreAtLeastTheBridgeWide)
{
    const ProgramRun run = Run({"--text", "Bob", "--font", "DejaVu Sans", "-o", "bob.pdf"});
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    const QImage page = Rendered(In("bob.pdf"), 600, {2600, 2000}).convertToFormat(QImage::Format_Grayscale8);
    ASSERT_FALSE(page.isNull());

    TPatternSettings settings = StoredPatternSettings();
    settings.Text = "Bob";
    settings.FontFamily = "DejaVu Sans";
    TPatternSheet sheet;
    sheet.Apply(settings);
    const std::vector<TBridge>& bridges = sheet.Cut().Bridges();
    ASSERT_GE(bridges.size(), 4u);
    const double dots = 600.0 / PatternPixelsPerInch;
    const QPointF origin(PatternPage::FrontLeft * 600, PatternPage::FrontTop * 600);
    const double width = settings.Cutting.BridgeWidth * dots;
    for (const TBridge& bridge : bridges) {
        const QPointF centre = origin + bridge.Across.center() * dots;
        const QLineF along = bridge.Across.unitVector();
        const QPointF across(-along.dy(), along.dx());
        // From the bridge's middle out to each line that bounds it: where
        // its ink starts and ends.
        const auto lineCentre = [&](double side) {
            double start = -1, end = -1;
            for (double t = 0; t < width; t += 0.25) {
                const QPoint p = (centre + across * (side * t)).toPoint();
                const bool ink = qGray(page.pixel(p)) < 128;
                if (ink && start < 0)
                    start = t;
                if (!ink && start >= 0) {
                    end = t;
                    break;
                }
            }
            return start < 0 || end < 0 ? 0.0 : (start + end) / 2;
        };
        EXPECT_GE(lineCentre(1) + lineCentre(-1), width - 1.5)
            << "bridge at " << centre.x() << ", " << centre.y() << " dots";
    }
}

TEST_F(PatternProgram, AnyInstalledFontIsTakenAndAnUnknownOneRefusedWithTheClosestNamed)
{
    const ProgramRun unknown = Run({"--font", "DejaVu Sanz", "-o", "key.bmp"});
    EXPECT_EQ(unknown.ExitCode, 2);
    EXPECT_TRUE(unknown.Errors.contains(QStringLiteral("unknown font \"DejaVu Sanz\"; the closest installed are \"DejaVu Sans\"")))
        << unknown.Errors.toStdString();
    EXPECT_TRUE(FilesIn(folder.path()).isEmpty());

    // Any spelling of an installed family draws in it.
    const ProgramRun sans = Run({"--font", "dejavu sans", "--text", "Bob", "-o", "sans.bmp"});
    ASSERT_EQ(sans.ExitCode, 0) << sans.Errors.toStdString();
    const ProgramRun stencil = Run({"--text", "Bob", "-o", "stencil.bmp"});
    ASSERT_EQ(stencil.ExitCode, 0) << stencil.Errors.toStdString();
    EXPECT_NE(ReadFile(In("sans.bmp")), ReadFile(In("stencil.bmp")));
}

TEST_F(PatternProgram, LettersTheFaceLacksAreDrawnAndToldWhichFaceDrewThem)
{
    const ProgramRun run = Run({"--text", "Наташа", "--inches", "5", "-o", "natasha.bmp"});
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_TRUE(run.Errors.contains(QStringLiteral("Наташа: characters \"Натш\" are not in the stencil face: drawn in ")))
        << run.Errors.toStdString();
    EXPECT_FALSE(run.Errors.contains(QStringLiteral("island"))) << "bridged";
    EXPECT_EQ(ReadFile(In("natasha.bmp")).size(), 0x36 + 960 * 281 * 4);
}

} // namespace

// Many key chains on each page or laser bed, from the command line, read
// back as a person's printer and a laser's software read them.
#include "DxfReading.h"
#include "FileContents.h"
#include "GeneratedLocale.h"
#include "PatternPage.h"
#include "PdfRendering.h"
#include "ProgramRun.h"
#include "SheetLayout.h"

#include <QDir>
#include <QImageReader>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

// The tests run the program, mostly with --sheet, and measure what it wrote instead of trusting
// its messages alone. PDF pages are rendered at 600 dots an inch, InkPieces splits them into
// pieces of touching ink, and Ovals picks out the rims by size. SVG is walked element by element
// and DXF is read through ReadDxf, so distances are in dots, inches or millimetres depending on
// the format. SheetsForTwenty works out the expected number of sheets from the page's measures,
// apart from the program's own run.
constexpr int dpi = 600;
// The stored key chain, 624 by 281 pattern pixels, in inches.
constexpr double ovalWidth = 624 / 192.0, ovalHeight = 281 / 192.0;

// Some tests take only the first 7 or 12 of these, while the paper and SVG tests rely on there
// being exactly 20.
const QStringList twentyNames = {"Ada", "Ben", "Cleo", "Dev", "Eli", "Fay", "Gus", "Hana", "Ivo", "Jude", "Kai",
    "Lena", "Milo", "Nia", "Otto", "Pia", "Quin", "Rae", "Sol", "Tess"};

// Boxes round each run of touching ink, in dots.
std::vector<QRect> InkPieces(const QImage& page)
{
    // One byte a dot, so that indexing a scan line by x gives that dot's grey.
    const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    const int width = grey.width(), height = grey.height();
    std::vector<char> seen(size_t(width) * size_t(height), 0);
    // Darker than the middle of 0 to 255 counts as ink, so the pale dots of a smoothed edge do not
    // join neighbouring pieces.
    const auto ink = [&](int x, int y) { return grey.constScanLine(y)[x] < 128; };
    std::vector<QRect> pieces;
    // A stack of its own instead of recursion: a rim runs to thousands of dots, and a call for
    // each could exhaust the program's stack.
    std::vector<QPoint> stack;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (seen[size_t(y) * size_t(width) + size_t(x)] || !ink(x, y))
                continue;
            QRect box(x, y, 1, 1);
            stack.push_back({x, y});
            // Dots are marked when pushed, not when popped, so each enters the stack once however
            // many neighbours reach it.
            seen[size_t(y) * size_t(width) + size_t(x)] = 1;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                box = box.united(QRect(p, QSize(1, 1)));
                // All eight neighbours count, so a thin slanting line whose dots meet only at
                // corners stays one piece. The dot itself is passed over because it is already
                // marked.
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = p.x() + dx, ny = p.y() + dy;
                        if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                            continue;
                        char& mark = seen[size_t(ny) * size_t(width) + size_t(nx)];
                        if (!mark && ink(nx, ny)) {
                            mark = 1;
                            stack.push_back({nx, ny});
                        }
                    }
            }
            // Pieces come out in the order the scan first meets them: by their top row, then from
            // left to right.
            pieces.push_back(box);
        }
    return pieces;
}

// The ovals' rims: the only pieces an inch long and half an inch high.
std::vector<QRect> Ovals(const std::vector<QRect>& pieces)
{
    std::vector<QRect> ovals;
    // At 600 dots an inch the limits are 600 by 300. The stored oval is about 1950 by 878 and the
    // 336-pixel one 1050 wide, while the numbers above the ovals stay under 72 high.
    for (const QRect& piece : pieces)
        if (piece.width() >= dpi && piece.height() >= dpi / 2)
            ovals.push_back(piece);
    return ovals;
}

// The room between two boxes: across or down, whichever is more.
double Apart(const QRectF& a, const QRectF& b)
{
    // Two boxes are apart as soon as one direction separates them: 5 across and 3 down gives 5.
    // The result is negative only when they overlap both ways. A QRect passed in becomes a QRectF
    // whose right edge is left + width, not the last dot.
    return std::max(std::max(b.left() - a.right(), a.left() - b.right()),
        std::max(b.top() - a.bottom(), a.top() - b.bottom()));
}

// The sheets 20 ovals of the stored size take with a quarter inch between
// them, worked out from the room inside the margins and above the marks.
int SheetsForTwenty(double width, double height)
{
    using namespace SheetPage;
    // The runs compared with this count give no --gap, so this must equal the program's default.
    const double gap = 0.25;
    // A row of n ovals has n - 1 gaps, so one gap is added to the room before dividing. For
    // 3.25-inch ovals, a room of 6.75 gives (6.75 + 0.25) / 3.5 = 2, an exact fit.
    const int across = int(std::floor((width - 2 * Margin + gap) / (ovalWidth + gap)));
    // A row is as high as its oval and the band for its number, and the marks at the foot take
    // their height and gap from the room.
    const int down =
        int(std::floor((height - 2 * Margin - MarksHeight - MarksGap + gap) / (NumberBand + ovalHeight + gap)));
    // Rounds up: with 8 to a sheet, (20 + 7) / 8 = 3. The sheet must hold at least one oval, or
    // this divides by zero.
    return (20 + across * down - 1) / (across * down);
}

QString PageText(const QString& pdf, int page)
{
    QProcess text;
    // The same page is given as first and last, and "-" sends the text to standard output.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                                QString::number(page), pdf, QStringLiteral("-")});
    text.waitForFinished(60000);
    // simplified() turns line breaks and runs of spaces into single spaces, so a sentence is found
    // even where the page wraps it. If the tool gives nothing, the text is empty and the callers'
    // searches fail.
    return QString::fromUtf8(text.readAllStandardOutput()).simplified();
}

class SheetProgram : public ::testing::Test {
protected:
    // A whole Letter page at 600 dpi is more than Qt reads by default.
    static void SetUpTestSuite() { QImageReader::setAllocationLimit(512); }

    QString In(const QString& name) const { return folder.filePath(name); }
    // The changes to the environment let a test run the program under another locale; by default
    // there are none.
    ProgramRun Run(const QStringList& arguments, const QProcessEnvironment& changes = {})
    {
        return RunProgram(arguments, folder.path(), changes);
    }
    void WriteNames(const QStringList& names) { WriteFile(In("names.txt"), names.join(u'\n').toUtf8() + '\n'); }
    // Sorted by name, so that tests can compare the whole list with what they expect.
    QStringList Files() const { return QDir(folder.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir folder;
};

// The size is given beside the option's text, so the expected page does not depend on how the
// program reads that text.
struct PaperCase {
    const char* Label;
    const char* Paper;
    double Width; // inches
    double Height;
};

// Adding the parameter interface to SheetProgram keeps its folder and helpers, and its raised
// image limit, for the tests with parameters.
class SheetPapers : public SheetProgram, public ::testing::WithParamInterface<PaperCase> {};

TEST_P(SheetPapers, TwentyNamesTakeThePagesThePaperAllowsAtTrueSizeAndApart)
{
    const PaperCase& paper = GetParam();
    WriteNames(twentyNames);
    const ProgramRun run = Run({"--sheet", "--names", "names.txt", "--paper", paper.Paper, "-o", "sheet.pdf"});
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    const int sheets = SheetsForTwenty(paper.Width, paper.Height);
    EXPECT_TRUE(run.Errors.contains(QStringLiteral("20 key chains on %1 pages").arg(sheets))) << run.Errors.toStdString();
    ASSERT_EQ(PageCount(In("sheet.pdf")), sheets);
    // At 72 dots an inch one dot is one point, so the image's size is the page's size in points:
    // 612 by 792 for Letter.
    const QImage whole = Rendered(In("sheet.pdf"), 72, {3000, 3000});
    EXPECT_EQ(whole.size(), QSize(int(std::lround(paper.Width * 72)), int(std::lround(paper.Height * 72))));

    int ovals = 0;
    // Letter becomes 5100 by 6600 dots; the laser bed's 300 mm become 7087 after rounding.
    const QSize pageDots(int(std::lround(paper.Width * dpi)), int(std::lround(paper.Height * dpi)));
    for (int page = 1; page <= sheets; ++page) {
        const std::vector<QRect> pieces = InkPieces(Rendered(In("sheet.pdf"), dpi, pageDots, page));
        const std::vector<QRect> onPage = Ovals(pieces);
        ASSERT_FALSE(onPage.empty()) << page;
        ovals += int(onPage.size());
        for (size_t a = 0; a < onPage.size(); ++a) {
            const QRect& oval = onPage[a];
            // 624 / 192 * 600 = 1950 dots, so a page scaled by even a tenth of a percent would
            // fail.
            EXPECT_NEAR(oval.width(), ovalWidth * dpi, 1) << "page " << page;
            EXPECT_NEAR(oval.height(), ovalHeight * dpi, 2) << "page " << page;
            EXPECT_GE(oval.left(), 0.25 * dpi) << "clear of the paper's edge";
            EXPECT_LE(oval.right(), pageDots.width() - 0.25 * dpi);
            for (size_t b = a + 1; b < onPage.size(); ++b)
                EXPECT_GE(Apart(oval, onPage[b]), 0.25 * dpi - 1) << "page " << page << ": " << a << " and " << b;
            // Its number, small, just above it and outside it.
            const bool numbered = std::any_of(pieces.begin(), pieces.end(), [&](const QRect& piece) {
                // In dots: less than 72 high, its bottom at most 90 above the oval's top, and its
                // left edge within 30 of the oval's. A single digit is enough, since separate
                // digits are separate pieces.
                return piece.height() < 0.12 * dpi && piece.bottom() < oval.top()
                    && piece.bottom() > oval.top() - 0.15 * dpi && std::abs(piece.left() - oval.left()) < 0.05 * dpi;
            });
            EXPECT_TRUE(numbered) << "page " << page << ", oval " << a;
        }
        const QString words = PageText(In("sheet.pdf"), page);
        EXPECT_TRUE(words.contains(QString::fromLatin1(PatternPage::PrintingWords))) << page;
        EXPECT_TRUE(words.contains(QStringLiteral("Drill the marked holes, cut the letters, then the rim.")))
            << words.toStdString();
    }
    // The total over all pages shows that no key chain was lost or drawn twice where one sheet
    // ends and the next begins.
    EXPECT_EQ(ovals, 20);
}

// The labels become part of the test names, so they must differ and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Papers, SheetPapers,
    ::testing::Values(PaperCase{"Letter", "letter", 8.5, 11}, PaperCase{"A4", "a4", 210 / 25.4, 297 / 25.4},
        PaperCase{"LaserBed", "300x200mm", 300 / 25.4, 200 / 25.4}),
    [](const auto& info) { return std::string(info.param.Label); });

// Fitting lengthens one oval and not the other: each is drawn as long as
// it was fitted, in the same rows.
TEST_F(SheetProgram, FittedOvalsOfDifferentLengthsKeepTheirTrueSize)
{
    WriteNames({"Al", "Christopher"});
    // 336 pattern pixels are 1.75 inches, enough for Al but not for Christopher. --units in makes
    // the message give inches, which the test then turns into dots.
    const ProgramRun run = Run({"--sheet", "--names", "names.txt", "--font", "DejaVu Sans", "--length", "336", "--fit",
        "--units", "in", "--paper", "letter", "-o", "fitted.pdf"});
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    const QRegularExpressionMatch lengthened =
        QRegularExpression(QStringLiteral("Christopher: .* on an oval lengthened to ([0-9.]+) in")).match(run.Errors);
    ASSERT_TRUE(lengthened.hasMatch()) << run.Errors.toStdString();
    const double christopher = lengthened.captured(1).toDouble();
    ASSERT_GT(christopher, 336 / 192.0);

    // A Letter page at 600 dots an inch.
    std::vector<QRect> ovals = Ovals(InkPieces(Rendered(In("fitted.pdf"), dpi, {5100, 6600})));
    ASSERT_EQ(ovals.size(), 2u);
    // The scan puts the piece with the higher first dot in front, so a single dot's difference in
    // height could swap the two. Sorting by the left edge makes the first one Al's.
    std::sort(ovals.begin(), ovals.end(), [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
    EXPECT_NEAR(ovals[0].width(), 336 / 192.0 * dpi, 1) << "Al's oval as it was";
    // The length is told to four figures.
    EXPECT_NEAR(ovals[1].width(), christopher * dpi, 0.001 * dpi + 1);
    EXPECT_EQ(ovals[0].top(), ovals[1].top()) << "one row";
    EXPECT_GE(ovals[1].left() - ovals[0].right(), 0.25 * dpi - 1);
}

// A sheet printed on both sides: each back lands behind its front.
TEST_F(SheetProgram, BacksFollowEachPageTurnedOverLeftToRight)
{
    // Twelve key chains need a second A4 sheet but not a third, which the fixed count of sheets
    // below relies on.
    WriteNames(twentyNames.mid(0, 12));
    const ProgramRun run = Run({"--sheet", "--back", "--names", "names.txt", "--paper", "a4", "-o", "both.pdf"});
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    const int sheets = 2;
    ASSERT_EQ(PageCount(In("both.pdf")), 2 * sheets);
    const QSize pageDots(int(std::lround(210 / 25.4 * dpi)), int(std::lround(297 / 25.4 * dpi)));
    int backs = 0;
    for (int sheet = 0; sheet < sheets; ++sheet) {
        // Pages come in pairs, front then back: sheet 0 is pages 1 and 2, sheet 1 is pages 3 and
        // 4.
        const std::vector<QRect> fronts = Ovals(InkPieces(Rendered(In("both.pdf"), dpi, pageDots, 2 * sheet + 1)));
        const std::vector<QRect> behind = Ovals(InkPieces(Rendered(In("both.pdf"), dpi, pageDots, 2 * sheet + 2)));
        ASSERT_EQ(fronts.size(), behind.size()) << sheet;
        backs += int(behind.size());
        for (const QRect& front : fronts) {
            // Turned over: as far from the right edge as the front is from the left.
            const bool matched = std::any_of(behind.begin(), behind.end(), [&](const QRect& back) {
                // QRect's right() is the last dot inside, so this counts the empty dots to the
                // right of the back. On a page 4961 wide, a back ending at 4810 leaves 150 and
                // matches a front whose left is 150.
                return std::abs((pageDots.width() - 1 - back.right()) - front.left()) <= 2
                    && std::abs(back.top() - front.top()) <= 2 && std::abs(back.width() - front.width()) <= 2;
            });
            EXPECT_TRUE(matched) << "sheet " << sheet << ", front at " << front.left() << ", " << front.top();
        }
        // Not merely the same page again: nothing stands where the first front does.
        EXPECT_FALSE(std::any_of(behind.begin(), behind.end(), [&](const QRect& back) {
            return std::abs(back.left() - fronts.front().left()) <= 2 && std::abs(back.top() - fronts.front().top()) <= 2;
        }));
    }
    EXPECT_EQ(backs, 12);
}

// Paths' numbers as the sheet's SVG writes them: M and L with pairs.
QRectF PathBox(const QString& data)
{
    // Only a point counts as the decimal sign. A number written "3,25" would be read as 3 and 25,
    // and the box would come out wrong, which is how a locale's comma is noticed.
    static const QRegularExpression number(QStringLiteral("-?\\d+(?:\\.\\d+)?"));
    std::vector<double> values;
    for (auto it = number.globalMatch(data); it.hasNext();)
        values.push_back(it.next().captured().toDouble());
    QRectF box;
    // Each pair is a point, given a tiny size because united() ignores a rectangle with neither
    // width nor height. The empty box at the start is ignored the same way, so it does not pull
    // the result towards 0, 0.
    for (size_t i = 0; i + 1 < values.size(); i += 2)
        box = box.united(QRectF(values[i], values[i + 1], 1e-9, 1e-9));
    return box;
}

// One file a sheet, one group a key chain inside "cut", on a desktop
// that writes its numbers with a comma.
TEST_F(SheetProgram, SvgHasAGroupForEveryKeyChainInsideTheCutGroup)
{
    WriteNames(twentyNames);
    // With --units in the path numbers are inches and can be compared with the oval's size
    // directly.
    const ProgramRun run = Run({"--sheet", "--names", "names.txt", "--paper", "letter", "--units", "in", "-o", "bed.svg"},
        LocaleEnvironment(QStringLiteral("de_DE")));
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    const int sheets = SheetsForTwenty(8.5, 11);
    QStringList files;
    for (int sheet = 1; sheet <= sheets; ++sheet)
        files << QStringLiteral("bed_%1.svg").arg(sheet);
    // The whole folder is compared, so an extra bed.svg or a sheet too many fails as well as a
    // missing one.
    EXPECT_EQ(Files(), files + QStringList{"names.txt"});
    std::map<int, std::pair<int, QRectF>> keyChains; // by number: the sheet, the cuts' box
    for (int sheet = 0; sheet < files.size(); ++sheet) {
        QXmlStreamReader svg(ReadFile(In(files[sheet])));
        // The depth is 0 outside the cut group, 1 directly in it and 2 in a key chain's group.
        // Opening "cut" and "key-chain-1" gives 1 and 2; their two ends bring it back to 1 and 0.
        int depthInCut = 0, current = 0;
        while (!svg.atEnd()) {
            const QXmlStreamReader::TokenType token = svg.readNext();
            // Only the end of a group lowers the depth. Ends of paths must not, or the second path
            // of a key chain would seem to lie outside its group.
            if (token == QXmlStreamReader::EndElement && depthInCut > 0 && svg.name() == QStringLiteral("g"))
                --depthInCut;
            if (token != QXmlStreamReader::StartElement)
                continue;
            const QString id = svg.attributes().value(QStringLiteral("id")).toString();
            if (svg.name() == QStringLiteral("g") && id == QStringLiteral("cut")) {
                depthInCut = 1;
            } else if (svg.name() == QStringLiteral("g") && depthInCut == 1) {
                ASSERT_TRUE(id.startsWith(QStringLiteral("key-chain-"))) << id.toStdString();
                // The part after the last hyphen is the number: "key-chain-12" gives 12.
                current = id.section(u'-', -1).toInt();
                // The map spans all the files, so a number used again on a later sheet is caught
                // too.
                EXPECT_EQ(keyChains.count(current), 0u) << current;
                keyChains[current] = {sheet, QRectF()};
                ++depthInCut;
            } else if (svg.name() == QStringLiteral("path") && depthInCut > 0) {
                ASSERT_EQ(depthInCut, 2) << sheet << ": every cut is in a key chain's group";
                keyChains[current].second |= PathBox(svg.attributes().value(QStringLiteral("d")).toString());
            }
        }
        // The loop also stops at broken XML, because atEnd() is true after an error; without this
        // check a file cut short could pass for a complete one.
        ASSERT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    }
    ASSERT_EQ(keyChains.size(), 20u);
    // Twenty different whole numbers with 1 the lowest and 20 the highest can only be 1 to 20
    // without a hole.
    EXPECT_EQ(keyChains.begin()->first, 1);
    EXPECT_EQ(keyChains.rbegin()->first, 20);
    for (const auto& [number, placed] : keyChains) {
        const QRectF& box = placed.second;
        EXPECT_NEAR(box.width(), ovalWidth, 0.002) << number;
        EXPECT_NEAR(box.height(), ovalHeight, 0.01) << number;
        EXPECT_GE(box.left(), 0.25);
        EXPECT_LE(box.right(), 8.25);
        for (const auto& [other, otherPlaced] : keyChains) {
            // Each pair is compared once, and only on the same sheet: key chains on different
            // sheets may well have the same coordinates.
            if (other > number && otherPlaced.first == placed.first) {
                EXPECT_GE(Apart(box, otherPlaced.second), 0.25 - 0.002) << number << " and " << other;
            }
        }
    }
}

TEST_F(SheetProgram, DxfHasEveryKeyChainsCutsOnTheCutLayer)
{
    WriteNames(twentyNames.mid(0, 7));
    // The gap is set to 10 mm, other than the default quarter inch, so the spacing check below
    // shows that --gap is obeyed.
    const ProgramRun run = Run({"--sheet", "--names", "names.txt", "--paper", "300x200mm", "--units", "mm",
                                   "--gap", "10mm", "-o", "bed.dxf"},
        LocaleEnvironment(QStringLiteral("de_DE")));
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_TRUE(run.Errors.contains(QStringLiteral("7 key chains on 1 page"))) << run.Errors.toStdString();
    const DxfReading bed = ReadDxf(In("bed.dxf"));
    EXPECT_EQ(bed.AuditErrors, 0);
    // 4 is the DXF code for millimetres, which --units mm asked for.
    EXPECT_EQ(bed.Units, 4);
    std::vector<QRectF> rims;
    size_t cuts = 0;
    for (const DxfEntity& entity : bed.Entities) {
        if (entity.Layer == QStringLiteral("DRILL"))
            continue;
        EXPECT_EQ(entity.Layer, QStringLiteral("CUT"));
        EXPECT_TRUE(entity.Closed);
        ++cuts;
        // A rim is known by its width, 3.25 * 25.4 = 82.55 mm; the cuts inside it are narrower.
        if (std::abs(entity.Extent.width() - ovalWidth * 25.4) < 0.05)
            rims.push_back(entity.Extent);
    }
    ASSERT_EQ(rims.size(), 7u);
    // A drill mark for every cut inside the wood: all but the rims.
    EXPECT_EQ(bed.OnLayer(QStringLiteral("DRILL")).Entities.size(), cuts - rims.size());
    // The drawing is the bed: every rim on it, the gap between any two.
    const QRectF bedArea(0, 0, 300, 200);
    for (size_t a = 0; a < rims.size(); ++a) {
        EXPECT_TRUE(bedArea.contains(rims[a]));
        for (size_t b = a + 1; b < rims.size(); ++b)
            EXPECT_GE(Apart(rims[a], rims[b]), 10 - 0.01) << a << " and " << b;
    }
    // Every cut inside a rim: nothing the laser follows is loose on the bed.
    // A drill circle's extent is its centre.
    for (const DxfEntity& entity : bed.Entities)
        EXPECT_TRUE(std::any_of(rims.begin(), rims.end(), [&](const QRectF& rim) {
            // The rim is widened by a thousandth of a millimetre, so that rounding cannot put it
            // outside itself.
            const QRectF within = rim.adjusted(-1e-3, -1e-3, 1e-3, 1e-3);
            // A drill mark is tested as a point because QRectF never reports a rectangle without
            // width as contained.
            return entity.Layer == QStringLiteral("DRILL") ? within.contains(entity.Extent.topLeft())
                                                           : within.contains(entity.Extent);
        }));
}

TEST_F(SheetProgram, RefusalsExitWithTwoAndWriteNothing)
{
    WriteNames({"Al", "Christopher"});
    struct Refusal {
        QStringList Arguments;
        QString Says;
    };
    // Each row pairs a command line with words its message must contain. The 5-inch oval is 127 mm
    // long, too much for a bed of 100 mm. On the 2.51-inch sheet Al's 1.75-inch oval would fit and
    // only Christopher's does not, yet nothing may be written for either.
    const std::vector<Refusal> refusals = {
        {{"--sheet", "--text", "Al", "--inches", "5", "--paper", "100x60mm", "-o", "s.pdf"},
            "a key chain of 5.00 x 1.46 in does not fit on a sheet of 100x60mm (3.94 x 2.36 in)"},
        {{"--sheet", "--names", "names.txt", "--inches", "5", "--paper", "100x80mm", "-o", "s.dxf"},
            "does not fit on a sheet of 100x80mm"},
        // Fitting lengthens Christopher's oval past what the sheet holds.
        {{"--sheet", "--names", "names.txt", "--font", "DejaVu Sans", "--length", "336", "--fit", "--paper",
             "2.51x4in", "-o", "s.pdf"},
            "does not fit on a sheet of 2.51x4in"},
        {{"--sheet", "--text", "Al", "-o", "s.png"}, "--sheet writes pdf, svg or dxf"},
        {{"--sheet", "--names", "names.txt", "-o", "{n}.pdf"}, "-o takes no {name} or {n}"},
        {{"--sheet", "--back", "--names", "names.txt", "-o", "s.svg"}, "give a pdf"},
        {{"--gap", "0.5in", "-o", "k.pdf"}, "--gap is the room between key chains on a sheet"},
        {{"--paper", "300x200mm", "-o", "k.pdf"}, "--paper as a size is for --sheet"},
        {{"--sheet", "--paper", "0x200mm", "-o", "s.pdf"}, "not a size a sheet can have"},
        {{"--sheet", "--paper", "300x200", "-o", "s.pdf"}, "--paper must be letter or a4, or with --sheet a size"},
        {{"--sheet", "--gap", "-1", "-o", "s.pdf"}, "--gap must be more than 0"},
    };
    for (const Refusal& refusal : refusals) {
        const ProgramRun run = Run(refusal.Arguments);
        const std::string line = refusal.Arguments.join(u' ').toStdString();
        EXPECT_EQ(run.ExitCode, 2) << line;
        EXPECT_TRUE(run.Errors.contains(refusal.Says)) << line << ": " << run.Errors.toStdString();
        // The rows share one folder, so this is checked after each run, while the failing command
        // line is still known.
        EXPECT_EQ(Files(), QStringList{"names.txt"}) << line;
    }
}

// The order of work stands under the bar on a single key chain's page too.
TEST_F(SheetProgram, EveryTrueSizePageSaysTheOrderOfWork)
{
    ASSERT_EQ(Run({"--text", "Ada", "-o", "one.pdf"}).ExitCode, 0);
    const QString words = PageText(In("one.pdf"), 1);
    const qsizetype printing = words.indexOf(QString::fromLatin1(PatternPage::PrintingWords));
    const qsizetype order = words.indexOf(QStringLiteral("Drill the marked holes, cut the letters, then the rim."));
    // indexOf gives -1 for words that are missing. Once this one is known to be 0 or more, the
    // comparison below also proves that the second sentence is there.
    ASSERT_GE(printing, 0) << words.toStdString();
    EXPECT_GT(order, printing) << "a line under how to print";
}

} // namespace

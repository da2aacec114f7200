// A name with a space that fits no oval on one line, fitted on two: told,
// and seen on every file the program writes.
#include "DxfReading.h"
#include "FileContents.h"
#include "ImageAssertions.h"
#include "InkOnPaper.h"
#include "PdfRendering.h"
#include "ProgramRun.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <utility>
#include <vector>

namespace {

QStringList Lines(const QString& text) { return text.split(u'\n', Qt::SkipEmptyParts); }

// Dark enough to be a line a saw follows: thin lines drawn smooth are grey.
QImage Inked(const QImage& image, int below)
{
    QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); ++y) {
        uchar* row = grey.scanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            row[x] = row[x] < below ? 0 : 255;
    }
    return grey;
}

// The front of any oval on a 600-dpi page, and none of the back below it.
const QRect frontOnPage(0, 0, 3300, 1500);

class TwoLineFit : public ::testing::Test {
protected:
    QString In(const QString& name) const { return folder.filePath(name); }
    // A drill fine enough for the small strokes of long names: what these
    // weigh is where the lines break.
    ProgramRun Run(const QStringList& arguments)
    {
        return RunProgram(arguments + QStringList{QStringLiteral("--drill"), QStringLiteral("0.5mm")}, folder.path());
    }

    // The rows of letters on the front of a PDF page, printed at 600 dpi.
    std::vector<QRect> PrintedRows(const QString& pdf, const QString& label)
    {
        const QImage page = Inked(Rendered(In(pdf), 600, frontOnPage.size()), 128);
        return Rows(page, label);
    }

    // Each row of letters with the box of its ink.
    static std::vector<QRect> Rows(const QImage& page, const QString& label)
    {
        const PrintedFront front = ReadPrintedFront(page);
        std::vector<QRect> rows;
        for (const auto& [top, bottom] : LetterRows(front)) {
            QRect ink;
            for (const QPoint& dot : front.LetterInk)
                if (dot.y() >= top && dot.y() <= bottom)
                    ink |= QRect(dot, QSize(1, 1));
            rows.push_back(ink);
        }
        if (rows.empty())
            ADD_FAILURE() << "no letters; see " << SaveForInspection(page, label).toStdString();
        return rows;
    }

    QTemporaryDir folder;
};

struct LinesCase {
    const char* Label;
    const char* Text;
    const char* Font; // none: the stencil face
    size_t Rows;
    const char* Said; // how the remark starts, after the name
    int ExitCode; // with --check
};

void PrintTo(const LinesCase& c, std::ostream* out) { *out << c.Label; }

class FitOnLines : public TwoLineFit, public ::testing::WithParamInterface<LinesCase> {};

TEST_P(FitOnLines, TwoLinesOnlyWhereOneFitsNoOvalAndEachCentred)
{
    const LinesCase& c = GetParam();
    QStringList arguments{"--text", QString::fromUtf8(c.Text), "--fit", "--check", "-o", "key.pdf"};
    if (c.Font)
        arguments << "--font" << QString::fromUtf8(c.Font);
    const ProgramRun run = Run(arguments);
    EXPECT_EQ(run.ExitCode, c.ExitCode) << run.Errors.toStdString();
    const QString said = Lines(run.Errors).value(0);
    EXPECT_TRUE(said.startsWith(QString::fromUtf8(c.Text) + QStringLiteral(": ") + QString::fromUtf8(c.Said)))
        << said.toStdString();
    if (c.ExitCode == 0) {
        EXPECT_EQ(Lines(run.Errors).size(), 1) << "nothing else to tell: " << run.Errors.toStdString();
    }

    const std::vector<QRect> rows = PrintedRows(QStringLiteral("key.pdf"), QString::fromUtf8(c.Label));
    ASSERT_EQ(rows.size(), c.Rows);
    if (c.Rows == 2) {
        // Centred on one another, but for the room their first and last
        // letters leave beside their ink; and split where they are most
        // alike in width.
        EXPECT_NEAR(rows[0].center().x(), rows[1].center().x(), 12);
        const double wider = std::max(rows[0].width(), rows[1].width());
        const double narrower = std::min(rows[0].width(), rows[1].width());
        EXPECT_GT(narrower / wider, 0.6) << rows[0].width() << " and " << rows[1].width() << " dots";
        // A line apart, and not touching.
        EXPECT_GT(rows[1].top(), rows[0].bottom());
    }
}

INSTANTIATE_TEST_SUITE_P(Names, FitOnLines,
    ::testing::Values(
        LinesCase{"TwoWordsTooLongForOneLine", "Maximilian Alexander", "DejaVu Sans", 2,
            "set on two lines, letters fitted at size ", 0},
        // "Anna" over "Maria Josephine" would leave a row twice the other's width.
        LinesCase{"SplitWhereTheRowsMatch", "Anna Maria Josephine", "DejaVu Sans", 2,
            "set on two lines, letters fitted at size ", 0},
        // Some cut stays narrower than the blade at any size two lines leave
        // room for; one line leaves more.
        LinesCase{"NotOnTwoLinesEither", "Alexander Hamilton", "Liberation Sans", 2,
            "does not fit: on two lines at size ", 3},
        LinesCase{"OneWordTooLong", "Wolfeschlegelsteinhausen", "DejaVu Sans", 1, "does not fit: at size ", 3},
        LinesCase{"TwoWordsThatFitOnOneLine", "Bob Ray", "DejaVu Sans", 1, "letters fitted at size ", 0}),
    [](const auto& info) { return std::string(info.param.Label); });

// One fitted two-line name through every format: what is drawn and what
// is cut both have the two rows of letters.
enum class Reading { Picture, Pdf, Svg, Dxf };

struct FormatCase {
    const char* Extension;
    Reading How;
};

void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.Extension; }

class EveryFormat : public TwoLineFit, public ::testing::WithParamInterface<FormatCase> {
protected:
    static std::vector<std::pair<double, double>> Spans(const std::vector<QRect>& rows)
    {
        std::vector<std::pair<double, double>> spans;
        for (const QRect& row : rows)
            spans.emplace_back(row.top(), row.bottom());
        return spans;
    }

    // The letters' rows as a cutter's software reads the file: every cut
    // but the rim (the widest) and the hole (the leftmost of the others).
    static std::vector<std::pair<double, double>> DxfRows(const DxfReading& dxf)
    {
        std::vector<QRectF> cuts;
        for (const DxfEntity& entity : dxf.Entities)
            cuts.push_back(entity.Extent);
        std::sort(cuts.begin(), cuts.end(), [](const QRectF& a, const QRectF& b) { return a.width() > b.width(); });
        if (cuts.size() < 3)
            return {};
        cuts.erase(cuts.begin());
        cuts.erase(std::min_element(
            cuts.begin(), cuts.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); }));
        std::sort(cuts.begin(), cuts.end(), [](const QRectF& a, const QRectF& b) { return a.top() < b.top(); });
        std::vector<std::pair<double, double>> spans;
        for (const QRectF& cut : cuts) {
            if (!spans.empty() && cut.top() <= spans.back().second)
                spans.back().second = std::max(spans.back().second, cut.bottom());
            else
                spans.emplace_back(cut.top(), cut.bottom());
        }
        return spans;
    }
};

TEST_P(EveryFormat, HasBothRowsOfLetters)
{
    const FormatCase& c = GetParam();
    const QString file = QStringLiteral("key.") + QString::fromUtf8(c.Extension);
    QStringList arguments{"--text", "Maximilian Alexander", "--font", "DejaVu Sans", "--fit", "--check", "-o", file};
    if (c.How == Reading::Picture)
        arguments << "--back";
    const ProgramRun run = Run(arguments);
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();

    std::vector<std::pair<double, double>> rows;
    switch (c.How) {
    case Reading::Picture: {
        const QImage front(In(file));
        rows = Spans(Rows(Inked(front, 128), file));
        EXPECT_EQ(QImage(In(QStringLiteral("key_back.") + QString::fromUtf8(c.Extension))).size(), front.size())
            << "the back is the front's size";
        break;
    }
    case Reading::Pdf: rows = Spans(PrintedRows(file, file)); break;
    case Reading::Svg: {
        QProcess render;
        render.start(QStringLiteral("rsvg-convert"),
            {QStringLiteral("-d"), QStringLiteral("600"), QStringLiteral("-p"), QStringLiteral("600"),
                QStringLiteral("-b"), QStringLiteral("white"), In(file), QStringLiteral("-o"), In("key.png")});
        ASSERT_TRUE(render.waitForFinished(60000));
        ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
        rows = Spans(Rows(Inked(QImage(In("key.png")).copy(frontOnPage), 250), file));
        break;
    }
    case Reading::Dxf: rows = DxfRows(ReadDxf(In(file)).OnLayer(QStringLiteral("CUT"))); break;
    }
    ASSERT_EQ(rows.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Formats, EveryFormat,
    ::testing::Values(FormatCase{"bmp", Reading::Picture}, FormatCase{"png", Reading::Picture},
        FormatCase{"pdf", Reading::Pdf}, FormatCase{"svg", Reading::Svg}, FormatCase{"dxf", Reading::Dxf}),
    [](const auto& info) { return std::string(info.param.Extension); });

// A batch fits each name on its own: the long one on two lines, the short
// one on one.
TEST_F(TwoLineFit, ABatchSetsOnTwoLinesOnlyTheNamesThatNeedIt)
{
    WriteFile(In("names.txt"), "Maximilian Alexander\nBob Ray\n");
    const ProgramRun run
        = Run({"--names", "names.txt", "--font", "DejaVu Sans", "--fit", "--check", "-o", "{n}.png"});
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    const QStringList lines = Lines(run.Errors);
    EXPECT_EQ(lines.filter(QStringLiteral("Maximilian Alexander: set on two lines, letters fitted at size ")).size(), 1)
        << run.Errors.toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral("Bob Ray: letters fitted at size ")).size(), 1) << run.Errors.toStdString();
    EXPECT_EQ(lines.value(lines.size() - 1), QStringLiteral("All 2 names cut clean."));
    EXPECT_EQ(Rows(Inked(QImage(In("1.png")), 128), QStringLiteral("1.png")).size(), 2u);
    EXPECT_EQ(Rows(Inked(QImage(In("2.png")), 128), QStringLiteral("2.png")).size(), 1u);
}

} // namespace

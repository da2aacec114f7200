/*
 * Draws each name in a single reused pattern sheet, asks the layout for its place, and hands both
 * to a target that knows the output format. The PDF target paints straight into the document,
 * while the cutter target builds each SVG or DXF in memory, to be written after the last sheet is
 * done. A target gets StartSheet, then the sheet's key chains, then EndSheet, and no call at all
 * for an empty list of names. Cancelling leaves the loop by an exception, which WriteSheets turns
 * into a result with nothing written.
 */
#include "SheetBatch.h"

#include "CutterFiles.h"
#include "DrillMarks.h"
#include "DxfDrawing.h"
#include "KcBaseShape.h"
#include "OutputNames.h"
#include "PatternFiles.h"
#include "PatternLayout.h"
#include "PatternPage.h"
#include "PatternPdf.h"
#include "PatternSheet.h"
#include "PatternUnits.h"
#include "SvgDocument.h"

#include <QFileInfo>
#include <QPageSize>

#include <cmath>
#include <memory>
#include <optional>

namespace {

constexpr double pixelsPerInch = PatternPixelsPerInch;
// The number's baseline, a little above its oval.
constexpr double numberRise = 0.04;

// Thrown through the file being written, so that it is abandoned.
struct SheetsCancelled {};

// A key chain on its sheet; its size in pattern pixels.
struct TPlaced {
    int Number = 0;
    TSheetPlace Place;
    int Width = 0;
    int Height = 0;

    double WidthInches() const { return Width / pixelsPerInch; }
};

// Where the key chains of every sheet go, one at a time.
class TSheetTarget {
public:
    virtual ~TSheetTarget() = default;
    virtual void StartSheet(const TSheetLayout& layout) = 0;
    virtual void Add(TPatternSheet& sheet, const TPlaced& placed, const QString& name) = 0;
    // The layout may already have moved on to the next sheet here, since a key chain is placed
    // before the old sheet is closed. Read from it only what holds for every sheet, such as its
    // size and MarksTop.
    virtual void EndSheet(const TSheetLayout& layout) = 0;
};

class PdfSheets : public TSheetTarget {
public:
    PdfSheets(TPatternPdf& pdf, bool backs, bool drillMarks)
        : FPdf(pdf)
        , FBacks(backs)
        , FDrillMarks(drillMarks)
    {
        LoadBackSide(FBack);
    }

    // NewPage hands out the same painter each time, so FPage stays valid but stands on whichever
    // page was started last.
    void StartSheet(const TSheetLayout& layout) override { FPage = &StartPage(layout); }

    void Add(TPatternSheet& sheet, const TPlaced& placed, const QString&) override
    {
        PaintKeyChainFront(*FPage, dots, sheet, placed.Place.Left, placed.Place.Top, FDrillMarks);
        PaintNumber(*FPage, placed.Number, placed.Place.Left, placed.Place.Top);
        // The backs are drawn from place and size alone, so the front may be redrawn for the next
        // name meanwhile.
        if (FBacks)
            FOnSheet.push_back(placed);
    }

    // The backs on a page of their own, where each lands when the sheet is
    // turned over left to right.
    void EndSheet(const TSheetLayout& layout) override
    {
        if (!FBacks)
            return;
        QPainter& page = StartPage(layout);
        for (const TPlaced& placed : FOnSheet) {
            FBack.SetWidth(placed.Width);
            FBack.SetHeight(placed.Height);
            // On a sheet 8.5 inches wide, an oval 3 inches wide at 0.375 goes to 8.5 - 0.375 - 3 =
            // 5.125.
            const double left = layout.MirroredLeft(placed.Place, placed.WidthInches());
            PaintKeyChainBack(page, dots, FBack, left, placed.Place.Top);
            PaintNumber(page, placed.Number, left, placed.Place.Top);
        }
        FOnSheet.clear();
    }

private:
    static constexpr double dots = TPatternPdf::DotsPerInch;

    QPainter& StartPage(const TSheetLayout& layout)
    {
        QPainter& page = FPdf.NewPage();
        PaintCalibrationMarks(page, dots, SheetPage::Margin, layout.MarksTop());
        return page;
    }

    static void PaintNumber(QPainter& page, int number, double left, double top)
    {
        // Seven points are about 0.097 inch, so with the 0.04 below them the digits stay inside
        // the 0.15 band the layout keeps above each oval.
        PaintWords(page, dots, left, top - numberRise, SheetPage::NumberPoints, QString::number(number));
    }

    TPatternPdf& FPdf;
    bool FBacks;
    bool FDrillMarks;
    TKcBaseShape FBack;
    QPainter* FPage = nullptr;
    std::vector<TPlaced> FOnSheet;
};

// A cutter's file a sheet: an SVG with every key chain's cuts in a group
// of its own inside "cut", or a DXF with them all on the layer "CUT".
class CutterSheets : public TSheetTarget {
public:
    CutterSheets(TPatternFormat format, TLengthUnit unit, bool drillMarks)
        : FSvg(format == TPatternFormat::Svg)
        , FUnit(unit)
        , FDrillMarks(drillMarks)
    {
    }

    void StartSheet(const TSheetLayout& layout) override
    {
        if (FSvg) {
            FData = SvgHeader(layout.Sheet().Width, layout.Sheet().Height, FUnit, QStringLiteral("Key chain patterns"))
                + SvgCutLayerStart(FUnit);
            // Numbers and drill marks are gathered apart because their layers can only follow once
            // the cut layer is closed.
            FNumbers.clear();
            FDrill.clear();
        } else {
            FDxf.emplace(FUnit == TLengthUnit::Millimetres ? TDxfDrawing::TUnits::Millimetres
                                                           : TDxfDrawing::TUnits::Inches,
                "CUT");
        }
    }

    void Add(TPatternSheet& sheet, const TPlaced& placed, const QString& name) override
    {
        const double per = PatternPixelsPer(FUnit);
        // In pattern pixels, as the cut lines are, so that dividing by per takes both to the
        // file's unit: 0.375 inch is 72 pixels, and 72 / 192 is 0.375 again in a file in inches.
        const QPointF corner(placed.Place.Left * pixelsPerInch, placed.Place.Top * pixelsPerInch);
        if (FSvg) {
            // The number keeps the id unique even when a name comes twice; the name goes only into
            // the label, escaped.
            FData += "<g id=\"key-chain-" + QByteArray::number(placed.Number) + "\" inkscape:label=\""
                + SvgEscaped(QString::number(placed.Number) + u' ' + name) + "\">\n";
            for (const QPolygonF& cutLine : MachineCutLines(sheet.Cut()))
                FData += "<path d=\"" + SvgPathData(cutLine, 1.0 / per, corner / per, FUnit) + "\"/>\n";
            FData += "</g>\n";
            if (FDrillMarks)
                FDrill += DrillSvgMarks(sheet.Cut(), QTransform(1 / per, 0, 0, 1 / per, corner.x() / per, corner.y() / per), FUnit);
            FNumbers += SvgText(placed.Place.Left, placed.Place.Top - numberRise, SheetPage::NumberPoints,
                QString::number(placed.Number), FUnit);
            return;
        }
        // DXF's y runs up from the sheet's bottom.
        const double bottom = FSheetHeight * pixelsPerInch;
        for (const QPolygonF& cutLine : MachineCutLines(sheet.Cut())) {
            QPolygonF points;
            points.reserve(cutLine.size());
            // On a sheet 11 inches high, a point at the very top of an oval placed at 0.525 gets y
            // = (2112 - 100.8 - 0) / 192 = 10.475 inches.
            for (const QPointF& point : cutLine)
                points << QPointF((corner.x() + point.x()) / per, (bottom - corner.y() - point.y()) / per);
            FDxf->AddClosedPolyline(points);
        }
        // The same turn as for the cut lines, as a matrix: y is negated, then moved up by the
        // corner's height above the bottom.
        if (FDrillMarks)
            AddDrillCircles(*FDxf, sheet.Cut(),
                QTransform(1 / per, 0, 0, -1 / per, corner.x() / per, (bottom - corner.y()) / per));
    }

    void EndSheet(const TSheetLayout& layout) override
    {
        if (!FSvg) {
            FSheets.push_back(FDxf->Data());
            FDxf.reset();
            return;
        }
        FData += "</g>\n";
        if (FDrillMarks)
            FData += DrillSvgLayer(FDrill, FUnit);
        FData += "<g id=\"numbers\" inkscape:label=\"numbers\" inkscape:groupmode=\"layer\">\n" + FNumbers
            + "</g>\n";
        FData += SvgMarksLayer(SheetPage::Margin, layout.MarksTop(), FUnit);
        FData += "</svg>\n";
        FSheets.push_back(std::move(FData));
        FData.clear();
    }

    // Needed before the first Add of a DXF, whose y is measured from this height; an SVG does not
    // read it.
    void SetSheetHeight(double inches) { FSheetHeight = inches; }
    const std::vector<QByteArray>& Sheets() const { return FSheets; }

private:
    bool FSvg;
    TLengthUnit FUnit;
    bool FDrillMarks;
    double FSheetHeight = 0.0;
    QByteArray FData;
    QByteArray FNumbers;
    QByteArray FDrill;
    std::optional<TDxfDrawing> FDxf;
    std::vector<QByteArray> FSheets;
};

void LayOut(const TSheetJob& job, const std::vector<QString>& names, TBatchListener& listener, TSheetTarget& target,
    TSheetResult& result)
{
    TPatternSheet sheet;
    TSheetLayout layout(job.Sheet, job.Gap);
    int current = -1;
    for (size_t i = 0; i < names.size(); ++i) {
        if (listener.Cancelled())
            throw SheetsCancelled();
        const int number = int(i + 1);
        const QString& name = names[i];
        // Must come before the size is read: fitting the name can lengthen the oval, and the place
        // depends on the final width.
        result.Batch.Drawn(name,
            ApplyName(sheet, job.Batch.Settings, job.Batch.Fit, name, job.Batch.Units,
                [&listener, number, &name](const std::string& remark) { listener.Remark(number, name, remark); }));
        TPlaced placed{number, {}, sheet.Front().Width(), sheet.Front().Height()};
        placed.Place = layout.Place(placed.WidthInches(), placed.Height / pixelsPerInch);
        // As current starts at -1, the first key chain always opens a sheet. For places on sheets
        // 0, 0, 1 the calls are start, add, add, end, start, add, and the last sheet is ended
        // after the loop.
        if (placed.Place.Sheet != current) {
            if (current >= 0)
                target.EndSheet(layout);
            target.StartSheet(layout);
            current = placed.Place.Sheet;
        }
        target.Add(sheet, placed, name);
        listener.Written(number, name, QStringLiteral("sheet %1").arg(current + 1));
    }
    if (current >= 0)
        target.EndSheet(layout);
    result.Sheets = layout.Sheets();
    result.Batch.Written = int(names.size());
}

QPageSize PageSizeOf(const TSheetSize& sheet)
{
    // ExactMatch keeps Qt from swapping a bed's size for a standard one that is nearly the same.
    return QPageSize(QSizeF(sheet.Width, sheet.Height), QPageSize::Inch, sheet.Name, QPageSize::ExactMatch);
}

} // namespace

QSizeF KeyChainInches(const TPatternSettings& settings)
{
    TKcBaseShape front;
    LoadPatternView(front);
    return QSizeF(settings.OvalLength / pixelsPerInch, front.Height() / pixelsPerInch);
}

void CheckSheetHolds(const TSheetJob& job)
{
    const QSizeF size = KeyChainInches(job.Batch.Settings);
    // Tried on an empty sheet only for its exception; the place is dropped.
    TSheetLayout(job.Sheet, job.Gap).Place(size.width(), size.height());
}

TSheetResult WriteSheets(const TSheetJob& job, const std::vector<QString>& names, TBatchListener& listener)
{
    TSheetResult result;
    try {
        if (job.Batch.Format == TPatternFormat::Pdf) {
            result.Files << WriteOutput(job.Batch.Output, [&](QIODevice& file) {
                TPatternPdf pdf(file, PageSizeOf(job.Sheet), QStringLiteral("Key chain patterns"));
                PdfSheets target(pdf, job.Batch.Back, job.Batch.DrillMarks);
                LayOut(job, names, listener, target, result);
                return pdf.Finish();
            });
            return result;
        }
        CutterSheets target(job.Batch.Format, job.Batch.Units, job.Batch.DrillMarks);
        target.SetSheetHeight(job.Sheet.Height);
        // Every sheet is finished in memory before a file is opened, so a cancel or an oval too
        // long for the sheet leaves no file behind, and the count that the file names depend on is
        // known.
        LayOut(job, names, listener, target, result);
        const std::vector<QByteArray>& sheets = target.Sheets();
        const int count = int(sheets.size());
        if (count > 1 && job.Batch.Output == StandardOutputName)
            throw EBatchError(QStringLiteral("the key chains take %1 sheets, and standard output takes one file: "
                                             "give -o a file name")
                                  .arg(count)
                                  .toStdString());
        for (int i = 0; i < count; ++i)
            result.Files << WriteOutput(SheetFileName(job.Batch.Output, i, count), sheets[size_t(i)]);
    } catch (const SheetsCancelled&) {
        result.Batch.Cancelled = true;
        result.Batch.Written = 0;
    }
    return result;
}

QString SheetFileName(const QString& output, int index, int count)
{
    if (count == 1)
        return output;
    const QString number = QStringLiteral("_%1").arg(index + 1);
    const QFileInfo info(output);
    const QString suffix = info.suffix();
    // With several sheets, index 1 turns plan.svg into plan_2.svg, and plan without an extension
    // into plan_2. A name that is nothing but a dot and a suffix, such as .svg, is kept whole and
    // gives .svg_2.
    if (suffix.isEmpty() || info.fileName() == QLatin1Char('.') + suffix)
        return output + number;
    return output.left(output.size() - suffix.size() - 1) + number + u'.' + suffix;
}

/*
 * Fills sheets with key chains by keeping one running position: the next left edge, the top of the
 * current row and the tallest slot in it. Place only moves forward, to a new row or a new sheet,
 * and never goes back to a gap left earlier. The other functions give paper sizes, count sheets by
 * running the same layout, and word the summary.
 */
#include "SheetLayout.h"

#include <algorithm>

namespace {

// Lengths as a person reads them in a refusal: "4.5 x 1.2 in".
QString Inches(double width, double height)
{
    return QStringLiteral("%1 x %2 in").arg(QString::number(width, 'f', 2), QString::number(height, 'f', 2));
}

} // namespace

TSheetSize PaperSheet(TPaperSize paper)
{
    if (paper == TPaperSize::Letter)
        return {8.5, 11.0, QStringLiteral("Letter")};
    return {210 / 25.4, 297 / 25.4, QStringLiteral("A4")};
}

TSheetLayout::TSheetLayout(const TSheetSize& sheet, double gap)
    : FSize(sheet)
    , FGap(gap)
{
    using namespace SheetPage;
    FRowTop = Margin;
    FNextLeft = Margin;
    if (Right() <= Margin || Bottom() <= Margin + NumberBand)
        throw ESheetError(QStringLiteral("a sheet of %1 leaves no room for a key chain inside its margins and the "
                                         "calibration bar")
                              .arg(Inches(sheet.Width, sheet.Height))
                              .toStdString());
}

// On a sheet 11 inches high this is 11 - 0.375 - 0.8 = 9.825, and rows must end 0.2 above it, at
// 9.625.
double TSheetLayout::MarksTop() const { return FSize.Height - SheetPage::Margin - SheetPage::MarksHeight; }

TSheetPlace TSheetLayout::Place(double width, double height)
{
    using namespace SheetPage;
    const double slotHeight = NumberBand + height;
    // Measured against an empty sheet before any field changes: a refusal leaves the layout as it
    // was, and what passes is sure to fit after a move to a new sheet.
    if (Margin + width > Right() || Margin + slotHeight > Bottom())
        throw ESheetError(QStringLiteral("a key chain of %1 does not fit on a sheet of %2 (%3): room for %4 "
                                         "inside the margins and the calibration bar")
                              .arg(Inches(width, height), FSize.Name, Inches(FSize.Width, FSize.Height),
                                  Inches(Right() - Margin, Bottom() - Margin - NumberBand))
                              .toStdString());
    // On 8.5 inches with a gap of 0.25, ovals 3 inches wide start at 0.375 and 3.625; a third
    // would end at 9.875, past 8.125, and begins a row.
    if (FPlaced && FNextLeft + width > Right()) {
        // The next row, below the tallest in this one.
        FRowTop += FRowHeight + FGap;
        FRowHeight = 0.0;
        FNextLeft = Margin;
    }
    // Also reached without a new row, when a taller key chain no longer fits below the current
    // row's top.
    if (FPlaced && FRowTop + slotHeight > Bottom()) {
        ++FSheet;
        FRowTop = Margin;
        FRowHeight = 0.0;
        FNextLeft = Margin;
    }
    FPlaced = true;
    const TSheetPlace place{FSheet, FNextLeft, FRowTop + NumberBand};
    FNextLeft += width + FGap;
    FRowHeight = std::max(FRowHeight, slotHeight);
    return place;
}

int SheetsFor(const TSheetSize& sheet, double gap, int count, double width, double height)
{
    TSheetLayout layout(sheet, gap);
    for (int i = 0; i < count; ++i)
        layout.Place(width, height);
    return layout.Sheets();
}

QString SheetSummary(int keyChains, int sheets)
{
    return QStringLiteral("%1 %2 on %3 %4")
        .arg(keyChains)
        .arg(keyChains == 1 ? QStringLiteral("key chain") : QStringLiteral("key chains"))
        .arg(sheets)
        .arg(sheets == 1 ? QStringLiteral("page") : QStringLiteral("pages"));
}

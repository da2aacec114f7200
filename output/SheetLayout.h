#pragma once

#include "Object.h"
#include "PatternFormats.h"

#include <QString>

#include <vector>

// A sheet's size in inches: a paper, or a laser's bed.
struct TSheetSize {
    double Width = 0.0;
    double Height = 0.0;
    // What the sheet is called where a person reads it: "Letter", "300x200mm".
    QString Name;
};

TSheetSize PaperSheet(TPaperSize paper);

// Where things stand on every sheet, in inches.
namespace SheetPage {
// Inside what most printers can reach, and clear of a laser bed's rails.
inline constexpr double Margin = 0.375;
inline constexpr double DefaultGap = 0.25;
// A key chain's number stands in a band above its oval, small.
inline constexpr double NumberPoints = 7;
inline constexpr double NumberBand = 0.15;
// The calibration bar along the bottom with its words on its baseline, two
// lines below (how to print, the order of work) and their descenders.
inline constexpr double MarksHeight = 0.1 + 2 * 0.3 + 0.1;
inline constexpr double MarksGap = 0.2;
} // namespace SheetPage

class ESheetError : public Exception {
public:
    using Exception::Exception;
};

// One key chain's place: its sheet, from 0, and its oval's top-left corner.
struct TSheetPlace {
    int Sheet = 0;
    double Left = 0.0;
    double Top = 0.0;
};

// Lays key chains out in rows, each on the first sheet and row where it
// fits after the one before: a key chain's place depends only on those
// before it, so a long batch is drawn as it is placed.
class TSheetLayout {
public:
    // Throws ESheetError when the sheet leaves no room for any key chain.
    TSheetLayout(const TSheetSize& sheet, double gap);

    // Throws ESheetError, naming both sizes, for an oval the sheet cannot hold.
    TSheetPlace Place(double width, double height);
    // Sheets taken so far.
    int Sheets() const { return FPlaced ? FSheet + 1 : 0; }

    const TSheetSize& Sheet() const { return FSize; }
    // The top of the calibration bar.
    double MarksTop() const;
    // Where a place lands on the sheet's other side, turned over left to right.
    double MirroredLeft(const TSheetPlace& place, double width) const { return FSize.Width - place.Left - width; }

private:
    double Right() const { return FSize.Width - SheetPage::Margin; }
    double Bottom() const { return MarksTop() - SheetPage::MarksGap; }

    TSheetSize FSize;
    double FGap;
    bool FPlaced = false;
    int FSheet = 0;
    double FRowTop = 0.0;
    double FRowHeight = 0.0; // with the number band
    double FNextLeft = 0.0;
};

// How many sheets Count key chains of one size take.
int SheetsFor(const TSheetSize& sheet, double gap, int count, double width, double height);

// "20 key chains on 3 pages".
QString SheetSummary(int keyChains, int sheets);

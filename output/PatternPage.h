#pragma once

#include "PatternUnits.h"

class QPainter;
class QString;
class TKcBaseShape;
class TPatternSheet;

// Where things stand on a true-size page, in inches from its top-left
// corner. The front and back keep the printed page's arrangement, but at
// true size.
namespace PatternPage {
inline constexpr double FrontLeft = 0.5;
inline constexpr double FrontTop = 0.5;
inline constexpr double BackTop = FrontTop + PrintedPage::BackDrop;
// Below the tallest back, with room for its words.
inline constexpr double BarTop = BackTop + 2.0;
inline constexpr double BarLength = 1.0;
inline constexpr double BarThickness = 0.1;
// The bar's words in ten-point Liberation Sans: what it measures, after its
// end on its baseline, and how to print, a line lower.
inline constexpr double WordsPoints = 10;
inline constexpr const char* WordsFamily = "Liberation Sans";
inline constexpr const char* BarWords = "1 inch = 2.54 cm";
inline constexpr double BarWordsGap = 0.15;
inline constexpr const char* PrintingWords = "Print at 100 % (no 'fit to page'); this bar must measure 1 inch";
inline constexpr double PrintingWordsDrop = 0.3;
// A line lower still: what to cut first, so the letters keep wood round them.
inline constexpr const char* WorkOrderWords = "Drill the marked holes, cut the letters, then the rim.";
} // namespace PatternPage

// One true-size page of Sheet: the front with its key-ring hole (and with
// DrillMarks, where its inside cuts are drilled), the back, and a
// calibration bar of one inch. Painter's units are square, DotsPerInch
// of them to the inch of paper, with the paper's corner at its origin; the
// PDF and the printer paint the same page through it.
void PaintPatternPage(QPainter& painter, double dotsPerInch, TPatternSheet& sheet, bool drillMarks = true);

// The parts of a true-size page, on the same painter; Left and Top in inches.
// A key chain's front with its key-ring hole, and with DrillMarks where
// its inside cuts are drilled: every page draws a front through it.
void PaintKeyChainFront(
    QPainter& painter, double dotsPerInch, TPatternSheet& sheet, double left, double top, bool drillMarks = true);
void PaintKeyChainBack(QPainter& painter, double dotsPerInch, TKcBaseShape& back, double left, double top);
// The calibration bar with its words after it, and below it how to print
// and the order of work.
void PaintCalibrationMarks(QPainter& painter, double dotsPerInch, double left, double barTop);
// Words in the bar's face at Points, their baseline starting at Left, Baseline.
void PaintWords(QPainter& painter, double dotsPerInch, double left, double baseline, double points, const QString& words);

#pragma once

#include "PatternBatch.h"
#include "SheetLayout.h"

#include <QString>
#include <QSizeF>
#include <QStringList>

#include <vector>

// Many key chains on each sheet, at true size: a PDF of pages (the backs,
// when asked, each on the page after its fronts, turned over left to
// right), or for a laser an SVG or a DXF a sheet.
struct TSheetJob {
    // Format is pdf, svg or dxf; Paper is not read.
    TBatchJob Batch;
    TSheetSize Sheet = PaperSheet(TPaperSize::A4);
    double Gap = SheetPage::DefaultGap; // inches, between any two ovals
};

struct TSheetResult {
    TBatchResult Batch;
    int Sheets = 0;
    // What took each file written, in order.
    QStringList Files;
};

// Throws ESheetError, before anything is drawn, when the job's oval does
// not fit on its sheet: fitting only ever lengthens an oval.
void CheckSheetHolds(const TSheetJob& job);

// The inches a pattern's key chain takes on a sheet, without fitting.
QSizeF KeyChainInches(const TPatternSettings& settings);

// Every name on sheets as the job says, numbered from 1 in the list's
// order. A PDF is written whole or not at all. An SVG or a DXF is one file
// for a single sheet and one a sheet, numbered, for more. Throws
// ESheetError for a fitted oval too long for the sheet, and EBatchError
// when the sheets need more files than the output can take.
TSheetResult WriteSheets(const TSheetJob& job, const std::vector<QString>& names, TBatchListener& listener);

// Sheet Index's file (from 0) of Count: Output itself for a single sheet,
// else "_2" before the extension for the second.
QString SheetFileName(const QString& output, int index, int count);

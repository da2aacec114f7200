#pragma once

#include "PatternFormats.h"
#include "PatternSettings.h"
#include "PatternScale.h"
#include "SheetLayout.h"
#include "UsageError.h"

#include <QString>
#include <QStringList>

#include <optional>


// What one run of the command-line program is asked to do.
struct TPatternOptions {
    bool Help = false;
    bool Version = false;
    TPatternSettings Settings = StoredPatternSettings();
    bool Fit = false; // each name's letter size fitted to its oval
    bool Check = false; // cutting problems reported, and exit status 3
    bool Back = false;
    TPatternFormat Format = TPatternFormat::Bmp;
    QString Output; // a file name, or with NamesFile a template
    std::optional<TPaperSize> Paper; // unset: the locale's
    // What every length is told in; plain lengths are read in it only when
    // --units was given, in inches otherwise.
    TLengthUnit Units = TLengthUnit::Inches;
    QString NamesFile;
    // Where each cut inside the wood is drilled, on PDF pages and in SVG
    // and DXF files.
    bool DrillMarks = true;

    // Many key chains on each page or laser bed.
    bool Sheet = false;
    std::optional<TSheetSize> SheetSize; // --paper given as a size
    double Gap = SheetPage::DefaultGap * PatternPixelsPerInch; // pattern pixels between ovals
    // -o NAME.tansywick or --format tansywick: the settings as a design
    // file, in place of a pattern.
    bool WriteDesign = false;
};

// Arguments as the program received them, its own name first; without
// --units lengths are told in LocaleUnit. Throws EUsageError for an unknown
// option, a value out of its range or a combination that cannot work.
TPatternOptions ParsePatternOptions(const QStringList& arguments, TLengthUnit localeUnit = LocaleLengthUnit());

QString PatternHelpText();

// The raw arguments as the system passed them: --text must be UTF-8, as a
// names file must, rather than turning into replacement characters.
void CheckTextIsUtf8(int argc, const char* const* argv);


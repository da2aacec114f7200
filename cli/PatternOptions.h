#pragma once

#include "Object.h"
#include "PatternSettings.h"

#include <QString>
#include <QStringList>

#include <optional>

enum class TPatternFormat { Bmp, Png, Svg, Pdf };
enum class TPaperSize { Letter, A4 };

// A command line that cannot be carried out; nothing has been written.
class EUsageError : public Exception {
public:
    using Exception::Exception;
};

// What one run of the command-line program is asked to do.
struct TPatternOptions {
    bool Help = false;
    bool Version = false;
    TPatternSettings Settings = StoredPatternSettings();
    bool Back = false;
    TPatternFormat Format = TPatternFormat::Bmp;
    QString Output; // a file name, or with NamesFile a template
    std::optional<TPaperSize> Paper; // unset: the locale's
    QString NamesFile;
};

// Arguments as the program received them, its own name first. Throws
// EUsageError for an unknown option, a value out of its range or a
// combination that cannot work.
TPatternOptions ParsePatternOptions(const QStringList& arguments);

QString PatternHelpText();

// The format an output name asks for by its extension, if any.
std::optional<TPatternFormat> FormatOfFileName(const QString& fileName);
QString FormatName(TPatternFormat format);

// Letter where the locale's paper is Letter, A4 elsewhere.
TPaperSize LocalePaperSize();

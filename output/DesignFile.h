#pragma once

#include "LengthUnits.h"
#include "Object.h"
#include "PatternSettings.h"

#include <QByteArray>
#include <QString>

// A design file (.tansywick): one key chain's settings, kept so that a
// pattern can be made again another day. JSON, with every length in
// pattern pixels, so that what is read back is the very number written.

inline constexpr int DesignFormatVersion = 1;
// Far more than any design needs, and little enough to read at once.
inline constexpr qint64 MaxDesignFileSize = 1024 * 1024;
inline constexpr char DesignFileExtension[] = "tansywick";

// A design that cannot be used, and why, in a person's words.
class EDesignError : public Exception {
public:
    using Exception::Exception;
};

struct TDesign {
    TPatternSettings Settings;
    TLengthUnit Units = TLengthUnit::Inches; // what lengths are told in
};

// The file's bytes: the same settings give the same bytes on every
// machine and in every locale.
QByteArray DesignJson(const TPatternSettings& settings, TLengthUnit units);

// The design Json holds. Throws EDesignError naming what is wrong for
// anything that is not a whole, sound design of this format version or an
// older one: a value out of its slider's or setting's range, a field
// missing or of the wrong type, a name longer than a name may be.
TDesign ReadDesign(const QByteArray& json);

// The design in the file FileName, which must be a regular file of at most
// MaxDesignFileSize bytes, checked before it is read, and name only fonts
// installed here. Throws EDesignError, its message naming the file.
TDesign ReadDesignFile(const QString& fileName);

// Writes the design as FileName, whole or not at all (see FileReplace.h);
// returns where it went.
QString WriteDesignFile(const QString& fileName, const TPatternSettings& settings, TLengthUnit units);

// Whether FileName is named as a design file is.
bool IsDesignFileName(const QString& fileName);

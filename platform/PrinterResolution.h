#pragma once

#include <QStringList>

#include <optional>
#include <string>
#include <string_view>

class QPrinter;

// A resolution as CUPS and printer descriptions write it: "600dpi", or
// "600x300dpi" with the horizontal first, or the same in dots per
// centimetre ("236dpcm"). Gives the horizontal dots per inch, or nothing
// for any other text.
std::optional<int> ParseResolution(std::string_view text);

// The "Resolution" text among job options kept as name, value, name,
// value..., which is how Qt's print dialog records what the printer's
// properties page changed.
std::optional<std::string> ResolutionOption(const QStringList& nameValuePairs);

// The horizontal dots per inch the chosen printer will print at, by its own
// setting rather than Qt's (QPrinter reports its own fixed resolution,
// whatever the queue does): for Qt's print-to-PDF, 600, as a system PDF
// printer has; for a CUPS queue, the resolution chosen in the print
// dialog's properties, else the queue's saved option, else its default.
// Nothing when the queue does not say, or says it in a way not understood:
// the first setting found is the one printed with, so a later one is no
// stand-in for it.
std::optional<int> PrinterHorizontalResolution(QPrinter& printer);

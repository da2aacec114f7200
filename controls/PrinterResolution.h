#pragma once

#include <QStringList>

#include <optional>
#include <string>
#include <string_view>

class QPrinter;

// Dots per inch across (X) and down (Y) the page.
struct TDotsPerInch {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TDotsPerInch&, const TDotsPerInch&) = default;
};

// A resolution as CUPS and printer descriptions write it: "600dpi" (the
// same both ways), or "600x300dpi" with the horizontal first, or the same
// in dots per centimetre ("236dpcm"). Nothing for any other text.
std::optional<TDotsPerInch> ParseDotsPerInch(std::string_view text);
// The horizontal part of the above.
std::optional<int> ParseResolution(std::string_view text);

// The "Resolution" text among job options kept as name, value, name,
// value..., which is how Qt's print dialog records what the printer's
// properties page changed.
std::optional<std::string> ResolutionOption(const QStringList& nameValuePairs);

// The dots per inch the chosen printer will print at, by its own
// setting rather than Qt's (QPrinter reports its own fixed resolution,
// whatever the queue does): for Qt's print-to-PDF, 600, as a system PDF
// printer has; for a CUPS queue, the resolution chosen in the print
// dialog's properties, else the queue's saved option, else its default.
// Nothing when the queue does not say, or says it in a way not understood:
// the first setting found is the one printed with, so a later one is no
// stand-in for it.
std::optional<TDotsPerInch> PrinterDotsPerInch(QPrinter& printer);
std::optional<int> PrinterHorizontalResolution(QPrinter& printer);
std::optional<int> PrinterVerticalResolution(QPrinter& printer);

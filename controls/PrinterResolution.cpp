/*
 * Works out the dots per inch a printer will print at by asking its sources in order: a fixed
 * figure for PDF output, the print dialog's job options, the queue's saved option, and last the
 * queue's default from CUPS. The options are text and go through one small parser, while the
 * default arrives as numbers; both leave here in dots per inch. A source that holds an option
 * settles the matter even when its text can't be parsed, and the result is then empty.
 */
#include "PrinterResolution.h"

#include "PrintQueue.h"

#include <QPrintEngine>
#include <QPrinter>

#include <cctype>
#include <charconv>
#include <cmath>
#include <memory>

namespace {

// Qt's CUPS print engine keeps the dialog's job options under this engine
// property. The key is not public, but it has not changed since Qt 5; when
// it is absent the queue's own default is asked, so a change would only
// lose the dialog's choice, never misreport.
constexpr auto kCupsJobOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

constexpr char kResolution[] = "Resolution";

// Takes the prefix off only on a full match, so a failed try leaves the text whole for the next
// one. Only the text is lowered, so the prefix must be given in lower case.
bool SkipPrefix(std::string_view& text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    text.remove_prefix(prefix.size());
    return true;
}

bool SkipNumber(std::string_view& text, int& value)
{
    // from_chars takes no leading space or plus sign and reports overflow as an error. It does
    // read a minus sign and zero, which the value test turns away; value may be overwritten by
    // then.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data() || value <= 0)
        return false;
    text.remove_prefix(std::size_t(end - text.data()));
    return true;
}

// Rounds to the nearest whole dot: 236 per centimetre is 599.44 per inch and gives 599.
int PerCentimetreToPerInch(int dots) { return int(std::lround(dots * 2.54)); }

struct DestInfoFree {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};

std::optional<TDotsPerInch> QueueResolution(const QString& printerName)
{
    const TCupsDest dest = NamedCupsDest(printerName);
    if (!dest)
        return std::nullopt;
    if (const char* saved = cupsGetOption(kResolution, dest->num_options, dest->options))
        return ParseDotsPerInch(saved);

    // The attribute found below belongs to this info, which must live until its numbers are read.
    const std::unique_ptr<cups_dinfo_t, DestInfoFree> info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
    if (!info)
        return std::nullopt;
    ipp_attribute_t* fallback = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest.get(), info.get(), "printer-resolution");
    if (!fallback || ippGetValueTag(fallback) != IPP_TAG_RESOLUTION)
        return std::nullopt;
    ipp_res_t units = IPP_RES_PER_INCH;
    int vertical = 0;
    const int horizontal = ippGetResolution(fallback, 0, &vertical, &units);
    if (horizontal <= 0 || vertical <= 0)
        return std::nullopt;
    if (units == IPP_RES_PER_CM)
        return TDotsPerInch{PerCentimetreToPerInch(horizontal), PerCentimetreToPerInch(vertical)};
    return TDotsPerInch{horizontal, vertical};
}

} // namespace

std::optional<TDotsPerInch> ParseDotsPerInch(std::string_view text)
{
    int horizontal = 0;
    if (!SkipNumber(text, horizontal))
        return std::nullopt;
    int vertical = horizontal;
    // Without an "x" the vertical stays equal to the horizontal; with one, a number must follow,
    // so "600xdpi" gives nothing.
    if (SkipPrefix(text, "x") && !SkipNumber(text, vertical))
        return std::nullopt;
    if (SkipPrefix(text, "dpi") && text.empty())
        return TDotsPerInch{horizontal, vertical};
    // "dpcm" fails the "dpi" test at its third letter and so arrives here uncut: "236x118dpcm"
    // gives 599 by 300.
    if (SkipPrefix(text, "dpcm") && text.empty())
        return TDotsPerInch{PerCentimetreToPerInch(horizontal), PerCentimetreToPerInch(vertical)};
    return std::nullopt;
}

std::optional<int> ParseResolution(std::string_view text)
{
    const auto dpi = ParseDotsPerInch(text);
    return dpi ? std::optional(dpi->X) : std::nullopt;
}

std::optional<std::string> ResolutionOption(const QStringList& nameValuePairs)
{
    // Steps by pairs, so a value that happens to read "Resolution" is not taken for a name. The
    // first match wins, and a last name without a value is passed over.
    for (qsizetype i = 0; i + 1 < nameValuePairs.size(); i += 2)
        if (nameValuePairs[i] == QLatin1String(kResolution))
            return nameValuePairs[i + 1].toStdString();
    return std::nullopt;
}

std::optional<TDotsPerInch> PrinterDotsPerInch(QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return TDotsPerInch{600, 600};
    if (QPrintEngine* engine = printer.printEngine())
        if (const auto chosen = ResolutionOption(engine->property(kCupsJobOptions).toStringList()))
            return ParseDotsPerInch(*chosen);
    return QueueResolution(printer.printerName());
}

std::optional<int> PrinterHorizontalResolution(QPrinter& printer)
{
    const auto dpi = PrinterDotsPerInch(printer);
    return dpi ? std::optional(dpi->X) : std::nullopt;
}

std::optional<int> PrinterVerticalResolution(QPrinter& printer)
{
    const auto dpi = PrinterDotsPerInch(printer);
    return dpi ? std::optional(dpi->Y) : std::nullopt;
}

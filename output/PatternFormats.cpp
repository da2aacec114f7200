/*
 * Answers small questions about formats, name lengths and the user's locale. The format lookup
 * goes through FormatName, so the extensions are spelled in one place. The locale functions switch
 * one category to the environment's setting, read it and put the old one back; setlocale acts on
 * the whole process, so no other thread may be using the locale meanwhile.
 */
#include "PatternFormats.h"

#include <QFileInfo>

#include <clocale>
#include <cstdint>
#include <langinfo.h>
#include <string>

qsizetype CharacterCount(const QString& text)
{
    qsizetype count = 0;
    // A pair moves i by two and count by one; a half without its partner counts as one. "A" and an
    // emoji stored as a pair are three units but two characters.
    for (qsizetype i = 0; i < text.size(); ++i, ++count)
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    return count;
}

QString FormatName(TPatternFormat format)
{
    switch (format) {
    case TPatternFormat::Bmp: return QStringLiteral("bmp");
    case TPatternFormat::Png: return QStringLiteral("png");
    case TPatternFormat::Svg: return QStringLiteral("svg");
    case TPatternFormat::Pdf: return QStringLiteral("pdf");
    case TPatternFormat::Dxf: return QStringLiteral("dxf");
    }
    return {};
}

std::optional<TPatternFormat> FormatOfFileName(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    for (TPatternFormat format : PatternFormats)
        if (FormatName(format) == suffix)
            return format;
    return std::nullopt;
}

TPaperSize LocalePaperSize()
{
    // glibc keeps the paper of the LC_PAPER locale; Letter is 279 mm high.
    const char* previous = std::setlocale(LC_PAPER, nullptr);
    // Copied because a later setlocale call may overwrite the string returned.
    const std::string saved = previous ? previous : "C";
    std::setlocale(LC_PAPER, "");
    // For this item glibc returns the number itself in place of a pointer, so it is cast and never
    // read through.
    const auto height = reinterpret_cast<std::intptr_t>(nl_langinfo(_NL_PAPER_HEIGHT));
    std::setlocale(LC_PAPER, saved.c_str());
    return height == 279 ? TPaperSize::Letter : TPaperSize::A4;
}

TLengthUnit LocaleLengthUnit()
{
    const char* previous = std::setlocale(LC_MEASUREMENT, nullptr);
    const std::string saved = previous ? previous : "C";
    std::setlocale(LC_MEASUREMENT, "");
    // glibc: 1 metric, 2 US customary.
    const char system = *nl_langinfo(_NL_MEASUREMENT_MEASUREMENT);
    std::setlocale(LC_MEASUREMENT, saved.c_str());
    return system == 2 ? TLengthUnit::Inches : TLengthUnit::Millimetres;
}


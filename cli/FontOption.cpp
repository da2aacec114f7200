/*
 * Turns the text typed after --font into an installed family and style, or throws EUsageError with
 * a message that lists what could have been meant. The text is tried as a spelled-out face if it
 * has a colon, then as a whole family name, then as a family followed by its style. The family is
 * looked up before the style, because styles are looked up within a family.
 */
#include "FontOption.h"

#include "FontFamilies.h"
#include "UsageError.h"

#include <QStringList>

#include <optional>

namespace {

[[noreturn]] void ThrowUnknownFamily(const QString& family)
{
    std::string message = "unknown font \"" + family.toStdString() + "\"";
    const std::vector<std::string> closest = ClosestFamilies(family.toStdString());
    for (size_t i = 0; i < closest.size(); ++i)
        message += (i == 0 ? "; the closest installed are \"" : ", \"") + closest[i] + "\"";
    throw EUsageError(message);
}

[[noreturn]] void ThrowUnknownStyle(const std::string& family, const QString& style)
{
    std::string message = "font \"" + family + "\" has no style \"" + style.toStdString() + "\"";
    const std::vector<std::string> styles = FamilyStyles(family);
    for (size_t i = 0; i < styles.size(); ++i)
        message += (i == 0 ? "; its styles are \"" : ", \"") + styles[i] + "\"";
    throw EUsageError(message);
}

TFontOption FamilyWithStyle(const std::string& family, const QString& style)
{
    const std::optional<std::string> installed = InstalledStyle(family, style.toStdString());
    if (!installed)
        ThrowUnknownStyle(family, style);
    return {family, *installed};
}

// "Family:style=Style", fontconfig's own way of naming a face.
TFontOption SpelledOut(const QString& typed, qsizetype colon)
{
    const QString familyName = typed.left(colon).trimmed();
    const QString property = typed.mid(colon + 1).trimmed();
    const QLatin1String key("style=");
    // The form is checked before the name, so ":weight=5" is told about the syntax and
    // ":style=Bold" about the missing family.
    if (!property.startsWith(key, Qt::CaseInsensitive))
        throw EUsageError("--font takes FAMILY or FAMILY:style=STYLE, not \"" + typed.toStdString() + "\"");
    if (familyName.isEmpty())
        throw EUsageError("--font needs the name of a font family");
    const std::optional<std::string> family = InstalledFamily(familyName.toStdString());
    if (!family)
        ThrowUnknownFamily(familyName);
    return FamilyWithStyle(*family, property.mid(key.size()));
}

} // namespace

TFontOption ParseFontOption(const QString& typed)
{
    const QString trimmed = typed.trimmed();
    if (trimmed.isEmpty())
        throw EUsageError("--font needs the name of a font family");
    if (const qsizetype colon = trimmed.indexOf(u':'); colon >= 0)
        return SpelledOut(trimmed, colon);
    // The whole text goes first, so a family whose own name ends in a word like "Bold" is not
    // split.
    if (const std::optional<std::string> family = InstalledFamily(trimmed.toStdString()))
        return {*family, {}};
    // "DejaVu Sans Bold": the longest run of leading words that is a family,
    // the words after it its style.
    const QStringList words = trimmed.split(u' ', Qt::SkipEmptyParts);
    // Three words are tried as two and one, then one and two; all three together have failed
    // already. The first family found settles it: if it lacks the style, FamilyWithStyle throws
    // and no shorter family is tried.
    for (qsizetype count = words.size() - 1; count > 0; --count)
        if (const std::optional<std::string> family = InstalledFamily(words.first(count).join(u' ').toStdString()))
            return FamilyWithStyle(*family, words.sliced(count).join(u' '));
    ThrowUnknownFamily(trimmed);
}

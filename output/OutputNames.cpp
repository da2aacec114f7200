/*
 * Builds output paths from a template and a name, and a back side's path from its front's.
 * Expansion cleans the name first, then walks the template once from left to right, so only
 * placeholders written in the template itself are filled in.
 */
#include "OutputNames.h"

#include "BackSideName.h"

#include <QFileInfo>
#include <QList>

bool IsOutputTemplate(const QString& output)
{
    return output.contains(QLatin1String("{name}")) || output.contains(QLatin1String("{n}"));
}

QString SafeFileNamePart(const QString& name)
{
    QString safe;
    safe.reserve(name.size());
    // Whole code points, not UTF-16 halves, so that a character stored as a pair is judged by its
    // own category.
    for (const char32_t c : name.toUcs4()) {
        // Invisible format characters too: a right-to-left override or a
        // zero-width space in a file name hides what the name really is.
        const QChar::Category category = QChar::category(c);
        const bool unsafe = category == QChar::Other_Control || category == QChar::Other_Format
            || category == QChar::Separator_Line || category == QChar::Separator_Paragraph;
        if (unsafe || c == U'/' || c == U'\\')
            safe += u'_';
        else
            safe += QString::fromUcs4(&c, 1);
    }
    // "." and ".." would mean folders, so they become "_" and "__"; an empty name becomes "_".
    if (safe.isEmpty() || safe.count(u'.') == safe.size())
        safe = QString(safe.size() ? safe.size() : 1, u'_');
    return safe;
}

QString ExpandOutputTemplate(const QString& output, const QString& name, int number)
{
    QString expanded;
    const QString safe = SafeFileNamePart(name);
    for (qsizetype i = 0; i < output.size();) {
        // The index moves over the template only, so a name that is itself "{n}" is put in as
        // written.
        if (output.mid(i, 6) == QLatin1String("{name}")) {
            expanded += safe;
            i += 6;
        } else if (output.mid(i, 3) == QLatin1String("{n}")) {
            expanded += QString::number(number);
            i += 3;
        } else {
            expanded += output[i++];
        }
    }
    // A name "-" is a file of that name, never standard output.
    if (expanded == QLatin1String("-") && IsOutputTemplate(output))
        expanded = QStringLiteral("./-");
    return expanded;
}

QString BackSideOutputName(const QString& front)
{
    const QFileInfo info(front);
    const QString suffix = info.suffix();
    if (suffix.compare(QLatin1String("bmp"), Qt::CaseInsensitive) == 0)
        return BackSideFileName(front);
    // For ".png" the whole name is the suffix, so the ending goes last: ".png_back".
    if (suffix.isEmpty() || info.fileName() == QLatin1Char('.') + suffix)
        return front + QStringLiteral("_back");
    // Only the last extension is split off: "out/a.b.svg" gives "out/a.b_back.svg".
    return front.left(front.size() - suffix.size() - 1) + QStringLiteral("_back.") + suffix;
}

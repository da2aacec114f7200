/*
 * Builds output file names: fills a template with a name and its number, and derives the name of
 * the back-side file from that of the front.
 */
#include "OutputNames.h"

#include "BackSideName.h"

#include <QFileInfo>

bool IsOutputTemplate(const QString& output)
{
    return output.contains(QLatin1String("{name}")) || output.contains(QLatin1String("{n}"));
}

QString SafeFileNamePart(const QString& name)
{
    QString safe;
    safe.reserve(name.size());
    for (QChar c : name) {
        const bool control = c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line
            || c.category() == QChar::Separator_Paragraph;
        safe += (control || c == u'/' || c == u'\\') ? QChar(u'_') : c;
    }
    // An empty name or one of dots alone would name no file, or a directory: "" becomes "_" and
    // ".." becomes "__".
    if (safe.isEmpty() || safe.count(u'.') == safe.size())
        safe = QString(safe.size() ? safe.size() : 1, u'_');
    return safe;
}

QString ExpandOutputTemplate(const QString& output, const QString& name, int number)
{
    QString expanded;
    const QString safe = SafeFileNamePart(name);
    // One pass over the template, so a name that itself holds "{n}" is put in as it is and not
    // expanded again.
    for (qsizetype i = 0; i < output.size();) {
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
    return expanded;
}

QString BackSideOutputName(const QString& front)
{
    const QFileInfo info(front);
    const QString suffix = info.suffix();
    if (suffix.compare(QLatin1String("bmp"), Qt::CaseInsensitive) == 0)
        return BackSideFileName(front);
    // With no extension, or a name such as ".svg" that is nothing else, "_back" goes at the end;
    // "key.png" becomes "key_back.png".
    if (suffix.isEmpty() || info.fileName() == QLatin1Char('.') + suffix)
        return front + QStringLiteral("_back");
    return front.left(front.size() - suffix.size() - 1) + QStringLiteral("_back.") + suffix;
}

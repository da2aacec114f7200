/*
 * Filters text one whole code point at a time, so a character outside the basic plane is neither
 * split nor counted twice.
 */
#include "PrintableText.h"

#include <QList>

QByteArray Printable(const QString& text, qsizetype length)
{
    QString shown;
    qsizetype characters = 0;
    for (const char32_t c : text.toUcs4()) {
        // A negative length sets no limit. With length 3, "abcd" gives "abc…" but "abc" stays
        // whole, as the mark needs a fourth character.
        if (length >= 0 && characters++ == length) {
            shown += u'…';
            break;
        }
        const QChar::Category category = QChar::category(c);
        if (category == QChar::Other_Control || category == QChar::Other_Format)
            shown += u'?';
        else
            shown += QString::fromUcs4(&c, 1);
    }
    return shown.toUtf8();
}

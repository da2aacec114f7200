/*
 * Drops up to four trailing characters, a surrogate pair counting as one, and appends the back's
 * ending: "oval.bmp" gives "oval_back.bmp".
 */
#include "BackSideName.h"

QString BackSideFileName(const QString& frontFileName)
{
    qsizetype keep = frontFileName.size();
    for (int dropped = 0; dropped < 4 && keep > 0; ++dropped) {
        --keep;
        if (keep > 0 && frontFileName[keep].isLowSurrogate() && frontFileName[keep - 1].isHighSurrogate())
            --keep;
    }
    return frontFileName.left(keep) + QStringLiteral("_back.bmp");
}

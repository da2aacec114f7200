/*
 * Steps back from the end of the file name one code point at a time, and cuts nothing if the name
 * runs out first.
 */
#include "BackSideName.h"

namespace {

constexpr int droppedCharacters = 4;

} // namespace

QString BackSideFileName(const QString& frontFileName)
{
    const qsizetype nameStart = frontFileName.lastIndexOf(u'/') + 1;
    qsizetype keep = frontFileName.size();
    for (int dropped = 0; dropped < droppedCharacters; ++dropped) {
        if (keep == nameStart)
            return frontFileName + QStringLiteral("_back.bmp");
        --keep;
        // The unit just dropped was the second half of a surrogate pair, so its first half goes
        // too.
        if (keep > nameStart && frontFileName[keep].isLowSurrogate() && frontFileName[keep - 1].isHighSurrogate())
            --keep;
    }
    return frontFileName.left(keep) + QStringLiteral("_back.bmp");
}

#pragma once

// A one-glyph BDF bitmap face, an outlined box for "A", which is also what
// every character it lacks is drawn as. Bitmap faces are the only
// non-scalable ones a test can count on: a desktop ships none these days.
#include <QByteArray>

#include <string>

inline QByteArray OneGlyphBitmapFont(const std::string& family, const std::string& foundry = "misc")
{
    QByteArray bdf = "STARTFONT 2.1\n"
                     "FONT -misc-probe-medium-r-normal--16-160-75-75-c-80-iso10646-1\n"
                     "SIZE 16 75 75\n"
                     "FONTBOUNDINGBOX 8 16 0 -2\n"
                     "STARTPROPERTIES 6\n";
    bdf += "FAMILY_NAME \"" + QByteArray::fromStdString(family) + "\"\n";
    bdf += "FOUNDRY \"" + QByteArray::fromStdString(foundry) + "\"\n";
    bdf += "FONT_ASCENT 14\n"
           "FONT_DESCENT 2\n"
           "DEFAULT_CHAR 65\n"
           "ENDPROPERTIES\n"
           "CHARS 1\n"
           "STARTCHAR A\n"
           "ENCODING 65\n"
           "SWIDTH 500 0\n"
           "DWIDTH 8 0\n"
           "BBX 8 16 0 -2\n"
           "BITMAP\n";
    for (int row = 0; row < 16; ++row)
        bdf += row == 0 || row == 15 ? "FF\n" : "81\n";
    bdf += "ENDCHAR\nENDFONT\n";
    return bdf;
}

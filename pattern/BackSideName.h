#pragma once

#include <QString>

// The back-side pattern's file name beside the front's: the front's file
// name without its last four characters, then "_back.bmp". The four are
// dropped whatever they are ("plan.dib" gives "plan_back.bmp", "plan.jpeg"
// gives "plan._back.bmp"); a character is a whole code point, never half of
// one. Only the file name loses characters, never its folder: a name shorter
// than four keeps all of it ("a.b" gives "a.b_back.bmp").
QString BackSideFileName(const QString& frontFileName);

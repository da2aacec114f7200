/*
 * Reports pixel density and colour depth from the primary screen, with fixed answers when there is
 * no application object or no screen. The override is shared by the whole process and affects the
 * density alone.
 */
#include "Screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace Screen {

namespace {
int ppiOverride = 0;
}

int PixelsPerInch()
{
    if (ppiOverride > 0)
        return ppiOverride;
    if (qGuiApp) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            return int(std::lround(screen->logicalDotsPerInchY()));
    }
    return 96;
}

void SetPixelsPerInchOverride(int ppi) { ppiOverride = ppi > 0 ? ppi : 0; }

int BitsPerPixel()
{
    if (qGuiApp) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            // The depth is rounded up to 1, 4, 8, 16 or 32: 15 gives 16 and 24 gives 32. A depth
            // of 0 matches no test and ends at the 32 below.
            const int depth = screen->depth();
            if (depth > 16)
                return 32;
            if (depth > 8)
                return 16;
            if (depth > 4)
                return 8;
            if (depth > 1)
                return 4;
            if (depth == 1)
                return 1;
        }
    }
    return 32;
}

} // namespace Screen

/*
 * Integer arithmetic that centres the window and scales the layout: edges follow the text height,
 * not pixels per inch directly.
 */
#include "WindowPlacement.h"

#include "GraphicsObjects.h"

#include <algorithm>

QPoint CentredWindowOrigin(QSize virtualDesktop, QSize outerSize)
{
    return {std::max(0, (virtualDesktop.width() - outerSize.width()) / 2),
        std::max(0, (virtualDesktop.height() - outerSize.height()) / 2)};
}

int WindowTextHeight(int pixelsPerInch, int storedTextHeight, int storedPixelsPerInch)
{
    return MulDiv(storedTextHeight, pixelsPerInch, storedPixelsPerInch);
}

int ScaledEdge(int edge, int newTextHeight, int storedTextHeight)
{
    // Text height 13 growing to 16 moves edge 100 to 123.
    return MulDiv(edge, newTextHeight, storedTextHeight);
}

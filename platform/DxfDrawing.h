#pragma once

#include <QByteArray>
#include <QPolygonF>

#include <string>
#include <vector>

// A drawing for the software of lasers, routers and cutting plotters: closed
// polylines on one layer, in a DXF of release 12, the form every such
// program reads. Coordinates are in the drawing's units with y upwards.
class TDxfDrawing {
public:
    // The values of $INSUNITS.
    enum class TUnits { Inches = 1, Millimetres = 4 };

    TDxfDrawing(TUnits units, std::string layer);

    // Points in order; the last joins the first.
    void AddClosedPolyline(const QPolygonF& points);

    QByteArray Data() const;

private:
    TUnits FUnits;
    std::string FLayer;
    std::vector<QPolygonF> FPolylines;
};

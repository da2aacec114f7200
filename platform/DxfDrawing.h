#pragma once

#include <QByteArray>
#include <QPolygonF>

#include <string>
#include <vector>

// A drawing for the software of lasers, routers and cutting plotters: closed
// polylines on one layer, and circles on layers of their own that a
// cutter's software can take or leave, in a DXF of release 12, the form every such
// program reads. Coordinates are in the drawing's units with y upwards.
class TDxfDrawing {
public:
    // The values of $INSUNITS.
    enum class TUnits { Inches = 1, Millimetres = 4 };

    TDxfDrawing(TUnits units, std::string layer);

    // Points in order; the last joins the first.
    void AddClosedPolyline(const QPolygonF& points);
    // On Layer, which the drawing lists after its own.
    void AddCircle(QPointF centre, double radius, const std::string& layer);

    QByteArray Data() const;

private:
    TUnits FUnits;
    std::string FLayer;
    std::vector<QPolygonF> FPolylines;
    struct Circle {
        QPointF Centre;
        double Radius;
        std::string Layer;
    };
    std::vector<Circle> FCircles;
    // Every layer but FLayer, in the order first drawn on.
    std::vector<std::string> FLayers;
};

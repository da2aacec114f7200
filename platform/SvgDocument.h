#pragma once

#include <QByteArray>
#include <QPaintDevice>
#include <QSize>
#include <QString>

#include <memory>

class SvgPaintEngine;

// Text as SVG's XML may hold it: escaped, and without the characters XML
// cannot carry at all.
QByteArray SvgEscaped(const QString& text);

// A paint device that writes what is painted on it as an SVG document of
// paths, at true scale: UnitsPerInch drawing units make one inch of the
// root's width and height. Only the device's own area shows; a path that
// reaches outside it is cut at its edge, as on a bitmap of that size.
class TSvgDocument : public QPaintDevice {
public:
    TSvgDocument(QSize size, double unitsPerInch, const QString& title = {});
    ~TSvgDocument() override;
    TSvgDocument(const TSvgDocument&) = delete;
    TSvgDocument& operator=(const TSvgDocument&) = delete;

    QPaintEngine* paintEngine() const override;

    // The whole document; complete once the painter on it has ended.
    QByteArray Data() const;
    // What was painted, without the document around it, to go into another.
    QByteArray Body() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize FSize;
    double FUnitsPerInch;
    QString FTitle;
    std::unique_ptr<SvgPaintEngine> FEngine;
};

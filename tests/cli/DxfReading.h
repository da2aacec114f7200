/*
 * Runs the script named by DXF_READER once over a list of paths and turns the JSON array it prints
 * into one DxfReading per path, in the same order. ReadDxf is the form for a single path, and
 * OnLayer and RimExtent then narrow a reading down to what a test asks about. When the script
 * fails, the test is marked failed but goes on with readings that hold only their defaults.
 */
#pragma once

// DXF files as a cutter's software reads them: ezdxf, in Debian's own
// Python, which python3-ezdxf is installed for; one process for all the
// files a test reads.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPolygonF>
#include <QProcess>
#include <QRectF>
#include <QStringList>
#include <gtest/gtest.h>

#include <vector>

struct DxfEntity {
    QString Type;
    QString Layer;
    bool Closed = false;
    int Points = 0;
    QRectF Extent; // y upwards, as the file has it
    QPolygonF Vertices; // a circle's centre alone
    double Radius = 0; // circles only
};

struct DxfReading {
    QString Version;
    int Units = -1; // $INSUNITS
    int Measurement = -1; // $MEASUREMENT: 0 imperial, 1 metric
    int AuditErrors = -1;
    std::vector<DxfEntity> Entities; // in the file's order

    // The entities on Layer alone, in the file's order.
    DxfReading OnLayer(const QString& layer) const
    {
        DxfReading only = *this;
        std::erase_if(only.Entities, [&layer](const DxfEntity& entity) { return entity.Layer != layer; });
        return only;
    }

    // The widest entity: the rim.
    QRectF RimExtent() const
    {
        // A null rectangle has no width, so a reading without entities gives a null extent. Of two
        // equally wide entities the first in the file wins.
        QRectF widest;
        for (const DxfEntity& entity : Entities)
            if (entity.Extent.width() > widest.width())
                widest = entity.Extent;
        return widest;
    }
};

inline std::vector<DxfReading> ReadDxfFiles(const QStringList& paths)
{
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral(DXF_READER)} + paths);
    // Sized before the run is judged, so even a failed one returns an element for each path and
    // front() in ReadDxf has something to take.
    std::vector<DxfReading> readings(size_t(paths.size()));
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0) {
        ADD_FAILURE() << "ezdxf could not read " << paths.join(u' ').toStdString() << ": "
                      << reader.readAllStandardError().toStdString();
        return readings;
    }
    const QJsonArray files = QJsonDocument::fromJson(reader.readAllStandardOutput()).array();
    EXPECT_EQ(files.size(), paths.size());
    for (qsizetype i = 0; i < files.size() && i < paths.size(); ++i) {
        const QJsonObject found = files[i].toObject();
        DxfReading& reading = readings[size_t(i)];
        reading.Version = found[QStringLiteral("version")].toString();
        reading.Units = found[QStringLiteral("insunits")].toInt(-1);
        reading.Measurement = found[QStringLiteral("measurement")].toInt(-1);
        reading.AuditErrors = found[QStringLiteral("errors")].toInt(-1);
        for (const QJsonValue& value : found[QStringLiteral("entities")].toArray()) {
            const QJsonObject entity = value.toObject();
            const auto number = [&entity](const char* name) { return entity[QString::fromLatin1(name)].toDouble(); };
            QPolygonF vertices;
            const QJsonArray coordinates = entity[QStringLiteral("vertices")].toArray();
            // Coordinates come flat, x then y; five numbers would give two points, the odd last
            // one dropped.
            for (qsizetype c = 0; c + 1 < coordinates.size(); c += 2)
                vertices << QPointF(coordinates[c].toDouble(), coordinates[c + 1].toDouble());
            // The file's y grows upwards and QRectF's downwards, so bottom goes in as the
            // rectangle's top and the height stays positive. The values must follow the order of
            // DxfEntity's fields.
            reading.Entities.push_back({entity[QStringLiteral("type")].toString(),
                entity[QStringLiteral("layer")].toString(), entity[QStringLiteral("closed")].toBool(),
                entity[QStringLiteral("points")].toInt(),
                QRectF(QPointF(number("left"), number("bottom")), QPointF(number("right"), number("top"))), vertices,
                number("radius")});
        }
    }
    return readings;
}

inline DxfReading ReadDxf(const QString& path) { return ReadDxfFiles({path}).front(); }

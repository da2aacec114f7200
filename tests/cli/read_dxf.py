#!/usr/bin/env python3
"""Reads DXF files as a cutter's software would, with ezdxf, and prints what
it found in each as a JSON list, in the order the files were named: the
units, problems ezdxf's audit found, and every entity of the model space in
the file's order with its layer, whether it is closed, its extent and its
vertices. One process reads them all: starting Python and ezdxf costs more
than reading a file."""
import json
import sys

import ezdxf


def points_of(entity):
    if entity.dxftype() == "LWPOLYLINE":
        return [(x, y) for x, y in entity.get_points("xy")], bool(entity.closed)
    if entity.dxftype() == "POLYLINE":
        return [(p.x, p.y) for p in entity.points()], bool(entity.is_closed)
    if entity.dxftype() == "CIRCLE":
        centre = entity.dxf.center
        return [(centre.x, centre.y)], True
    return [], False


def reading(path):
    document = ezdxf.readfile(path)
    audit = document.audit()
    entities = []
    for entity in document.modelspace():
        points, closed = points_of(entity)
        found = {"type": entity.dxftype(), "layer": entity.dxf.layer, "closed": closed, "points": len(points),
                 "vertices": [coordinate for point in points for coordinate in point]}
        if entity.dxftype() == "CIRCLE":
            found["radius"] = entity.dxf.radius
        if points:
            xs, ys = [p[0] for p in points], [p[1] for p in points]
            found.update(left=min(xs), right=max(xs), bottom=min(ys), top=max(ys))
        entities.append(found)
    return {"version": document.dxfversion, "insunits": document.header.get("$INSUNITS"),
            "measurement": document.header.get("$MEASUREMENT"), "errors": len(audit.errors),
            "entities": entities}


if __name__ == "__main__":
    json.dump([reading(path) for path in sys.argv[1:]], sys.stdout)

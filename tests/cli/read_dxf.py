#!/usr/bin/env python3
"""Reads a DXF as a cutter's software would, with ezdxf, and prints what it
found as JSON: the units, problems ezdxf's audit found, and every entity of
the model space with its layer, whether it is closed and its extent."""
import json
import sys

import ezdxf


def points_of(entity):
    if entity.dxftype() == "LWPOLYLINE":
        return [(x, y) for x, y in entity.get_points("xy")], bool(entity.closed)
    if entity.dxftype() == "POLYLINE":
        return [(p.x, p.y) for p in entity.points()], bool(entity.is_closed)
    return [], False


def main(path):
    document = ezdxf.readfile(path)
    audit = document.audit()
    entities = []
    for entity in document.modelspace():
        points, closed = points_of(entity)
        found = {"type": entity.dxftype(), "layer": entity.dxf.layer, "closed": closed, "points": len(points)}
        if points:
            xs, ys = [p[0] for p in points], [p[1] for p in points]
            found.update(left=min(xs), right=max(xs), bottom=min(ys), top=max(ys))
        entities.append(found)
    json.dump({"version": document.dxfversion, "insunits": document.header.get("$INSUNITS"),
               "errors": len(audit.errors), "entities": entities}, sys.stdout)


if __name__ == "__main__":
    main(sys.argv[1])

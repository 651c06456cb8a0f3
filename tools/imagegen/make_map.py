#!/usr/bin/env python3
"""World map background of the orbit window: map.png, 605 x 301 pixels.

Equirectangular projection, longitude -180..180 from left to right and
latitude 90..-90 from top to bottom.  A point (lon, lat) in degrees lies at
the continuous pixel coordinate x = (lon + 180) / 360 * 605,
y = (90 - lat) / 180 * 301 (pixel i covers [i, i + 1)), which is the mapping
the program uses to place satellites on the picture.

Land comes from the Natural Earth 1:50m land polygons (public domain) in the
TopoJSON file of the npm package world-atlas.  Its rings cross the +/-180
meridian, so each ring is first unwrapped to a continuous longitude, a ring
that goes once round the globe (Antarctica) is closed over its pole, and the
ring is filled at -360, 0 and +360 degrees so every part lands on the map.

Usage: make_map.py LAND_50M_JSON OUTPUT_PNG
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import raster  # noqa: E402

WIDTH = 605
HEIGHT = 301
LAND = (224, 224, 208)
SEA = (160, 160, 160)


def decode_arcs(topology):
    """Absolute (lon, lat) points of every arc of a quantised TopoJSON topology."""
    scale_x, scale_y = topology["transform"]["scale"]
    trans_x, trans_y = topology["transform"]["translate"]
    arcs = []
    for arc in topology["arcs"]:
        x = y = 0
        points = []
        for dx, dy in arc:
            x += dx
            y += dy
            points.append((x * scale_x + trans_x, y * scale_y + trans_y))
        arcs.append(points)
    return arcs


def ring_points(arc_indices, arcs):
    """Join the arcs of one ring; index ~i means arc i reversed."""
    points = []
    for index in arc_indices:
        arc = arcs[index] if index >= 0 else list(reversed(arcs[~index]))
        points.extend(arc if not points else arc[1:])
    return points


def land_rings(topology):
    arcs = decode_arcs(topology)
    rings = []
    for geometry in topology["objects"]["land"]["geometries"]:
        polygons = geometry["arcs"] if geometry["type"] == "MultiPolygon" else [geometry["arcs"]]
        for polygon in polygons:
            for ring in polygon:
                rings.append(ring_points(ring, arcs))
    return rings


def unwrap(ring):
    """Continuous longitudes (no step above 180 degrees); a ring that ends one
    turn away from its start goes round a pole and is closed over that pole."""
    out = []
    offset = 0.0
    prev = None
    for lon, lat in ring:
        if prev is not None:
            step = lon + offset - prev
            if step > 180.0:
                offset -= 360.0
            elif step < -180.0:
                offset += 360.0
        out.append((lon + offset, lat))
        prev = lon + offset
    if abs(out[-1][0] - out[0][0]) > 180.0:
        mean_lat = sum(lat for _, lat in out) / len(out)
        pole = 90.0 if mean_lat > 0.0 else -90.0
        out.append((out[-1][0], pole))
        out.append((out[0][0], pole))
    return out


def to_pixels(ring, shift):
    return [((lon + shift + 180.0) / 360.0 * WIDTH, (90.0 - lat) / 180.0 * HEIGHT)
            for lon, lat in ring]


def render(topology):
    canvas = raster.Canvas(WIDTH, HEIGHT, SEA)
    pixel_rings = []
    for ring in land_rings(topology):
        ring = unwrap(ring)
        lo = min(lon for lon, _ in ring)
        hi = max(lon for lon, _ in ring)
        for shift in (-360.0, 0.0, 360.0):
            if hi + shift > -180.0 and lo + shift < 180.0:
                pixel_rings.append(to_pixels(ring, shift))
    # Holes (inland seas) and islands within them are nested rings: even-odd.
    canvas.fill(pixel_rings, LAND, rule="evenodd")
    return canvas


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    with open(argv[1], encoding="utf-8") as f:
        topology = json.load(f)
    render(topology).save(argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

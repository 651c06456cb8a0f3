#!/usr/bin/env python3
"""Globe body model planets2.csv: a closed latitude-longitude polyhedron.

Units: 100 is one Earth radius.  Earth-fixed axes: y toward the north pole,
z toward latitude 0 longitude 0, x toward latitude 0 longitude 90 deg east
(right-handed).  The point at latitude phi, longitude lam is
(100 cos phi sin lam, 100 sin phi, 100 cos phi cos lam).

Grid: one vertex at each pole plus rings at latitudes -75..75 deg every 15 deg,
24 meridians every 15 deg: 266 vertices, 240 quadrilaterals and 48 pole
triangles (288 faces), within the model's limit of 700 of each.

Vertex order inside a face: seen from outside with north up and east to the
right, the corners go south-west, south-east, north-east, north-west
(counter-clockwise), so N = (P1 - P2) x (P1 - P3) = (P2 - P1) x (P3 - P1)
points away from the centre.  The globe view shows a face when N has a
non-negative component toward the viewer, so every face is checked here.

File layout (comma-separated, one record a line):
  vertex header   count,0,0
  vertex records  x,y,z            (vertex number k = record k, from 0)
  face header     count,0,0,0,0
  face records    n,v1,v2,v3,v4    (n = 3: v4 repeats v1 and is not used)

Usage: make_globe.py OUTPUT_CSV
"""

import math
import sys

STEP_DEG = 15
RING_LATS = list(range(75, -76, -STEP_DEG))   # north to south
LONS = list(range(0, 360, STEP_DEG))
LIMIT = 700
RADIUS = 100.0


def point(lat_deg, lon_deg):
    phi, lam = math.radians(lat_deg), math.radians(lon_deg)
    return (RADIUS * math.cos(phi) * math.sin(lam), RADIUS * math.sin(phi),
            RADIUS * math.cos(phi) * math.cos(lam))


def build():
    vertices = [(0.0, RADIUS, 0.0)]                      # 0: north pole
    for lat in RING_LATS:
        vertices.extend(point(lat, lon) for lon in LONS)
    vertices.append((0.0, -RADIUS, 0.0))                 # last: south pole
    north, south = 0, len(vertices) - 1
    per_ring = len(LONS)

    def ring_vertex(ring, j):
        return 1 + ring * per_ring + j % per_ring

    faces = []
    for j in range(per_ring):                            # triangles at the north pole
        faces.append((ring_vertex(0, j), ring_vertex(0, j + 1), north))
    for ring in range(len(RING_LATS) - 1):               # ring is north of ring + 1
        for j in range(per_ring):
            faces.append((ring_vertex(ring + 1, j), ring_vertex(ring + 1, j + 1),
                          ring_vertex(ring, j + 1), ring_vertex(ring, j)))
    last = len(RING_LATS) - 1
    for j in range(per_ring):                            # triangles at the south pole
        faces.append((south, ring_vertex(last, j + 1), ring_vertex(last, j)))
    return vertices, faces


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def check(vertices, faces):
    assert len(vertices) <= LIMIT and len(faces) <= LIMIT, "model over its size limit"
    edges = {}
    for face in faces:
        p1, p2, p3 = (vertices[v] for v in face[:3])
        normal = cross(sub(p1, p2), sub(p1, p3))
        centroid = [sum(vertices[v][i] for v in face) / len(face) for i in range(3)]
        assert dot(normal, centroid) > 0.0, f"face {face} does not face outward"
        for k in range(len(face)):
            edge = (face[k], face[(k + 1) % len(face)])
            assert edge not in edges, f"edge {edge} used twice in one direction"
            edges[edge] = True
    # Closed surface: every directed edge has its reverse in a neighbouring face.
    for a, b in edges:
        assert (b, a) in edges, f"edge {(a, b)} on the border: surface not closed"
    # Euler characteristic of a sphere.
    assert len(vertices) - len(edges) // 2 + len(faces) == 2


def number(v):
    text = f"{v:.6f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def write(path, vertices, faces):
    lines = [f"{len(vertices)},0,0"]
    lines += [",".join(number(c) for c in v) for v in vertices]
    lines.append(f"{len(faces)},0,0,0,0")
    for face in faces:
        corners = list(face) + ([face[0]] if len(face) == 3 else [])
        lines.append(",".join([str(len(face))] + [str(v) for v in corners]))
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    vertices, faces = build()
    check(vertices, faces)
    write(argv[1], vertices, faces)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

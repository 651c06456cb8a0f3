#!/usr/bin/python3
"""Reference ground positions for the Earth-rotation test, from an independent SGP4
propagation (Debian package python3-sgp4).

Takes every STRIDE-th record of a three-line catalogue, propagates it with SGP4 to one UT
instant, turns the TEME position into the Earth-fixed frame by the Greenwich mean sidereal
time (IAU 1982) and writes the geocentric latitude and longitude of each satellite. The
records used are written beside it, so the test reads the same element sets.

Usage: make_rotation_fixture.py CATALOGUE OUTDIR [STRIDE]
Writes OUTDIR/catalogue.txt and OUTDIR/reference.csv ("line,latitude,longitude" in degrees,
line = position of the record in catalogue.txt, 1-based).
"""
import math
import sys

from sgp4.api import Satrec, jday
from sgp4.propagation import gstime

# The instant of the reference positions: 2021-08-06 12:30:00 UT.
INSTANT = (2021, 8, 6, 12, 30, 0.0)


def main():
    source, outdir = sys.argv[1], sys.argv[2]
    stride = int(sys.argv[3]) if len(sys.argv) > 3 else 200
    with open(source, encoding="utf-8", newline="") as f:
        lines = [l.rstrip("\r\n") for l in f if l.strip()]
    records = [lines[k:k + 3] for k in range(0, len(lines) - 2, 3)]
    jd, fr = jday(*INSTANT)
    theta = gstime(jd + fr)
    kept = []
    rows = []
    for record in records[::stride]:
        sat = Satrec.twoline2rv(record[1], record[2])
        error, r, _ = sat.sgp4(jd, fr)
        if error != 0:
            continue
        x = r[0] * math.cos(theta) + r[1] * math.sin(theta)
        y = -r[0] * math.sin(theta) + r[1] * math.cos(theta)
        z = r[2]
        lat = math.degrees(math.atan2(z, math.hypot(x, y)))
        lon = math.degrees(math.atan2(y, x))
        kept.append(record)
        rows.append((len(kept), lat, lon))
    with open(f"{outdir}/catalogue.txt", "w", encoding="utf-8", newline="") as f:
        for record in kept:
            f.write("\r\n".join(record) + "\r\n")
    with open(f"{outdir}/reference.csv", "w", encoding="utf-8", newline="\n") as f:
        f.write("line,latitude,longitude\n")
        for line, lat, lon in rows:
            f.write(f"{line},{lat:.6f},{lon:.6f}\n")


if __name__ == "__main__":
    main()

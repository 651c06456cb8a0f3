#!/usr/bin/python3
"""Reference passes over landmarks, computed independently of the program.

Usage: tools/make_pass_fixture.py data/workdir/TLE_comp.txt tests/data/sky

Writes elements.txt (the chosen records of the catalogue, exactly as published) and
passes.csv: for each satellite and landmark, the passes above 0 deg elevation within a
window, found with python3-sgp4 (WGS-72, as the element sets are made) and this observer
model, written here from the published formulas:
  - TEME -> Earth-fixed by the Greenwich mean sidereal time (IAU 1982 expression) of the
    UT instant, polar motion left out;
  - the landmark on the WGS-84 ellipsoid (a = 6378.137 km, f = 1/298.257223563) at a height;
  - azimuth from north through east and geometric elevation (no refraction) in the local
    east-north-up axes of the ellipsoid's normal.
The scan steps 2 s, rises and sets are bisected to 1 ms and each local highest point of a
pass is refined by a golden-section search; the highest is the culmination.

Rows: satellite,longitude_deg,latitude_deg,height_m,start_unix,days,kind,aos_unix,
aos_azimuth_deg,culmination_unix,culmination_elevation_deg,culmination_azimuth_deg,los_unix,
los_azimuth_deg. kind is pass (AOS or LOS empty where the pass is in progress at the start or
not over at the end), always (above for the whole window) or none (no pass: one row).
"""

import math
import os
import sys

from sgp4.api import WGS72, Satrec

from make_sgp4_fixture import gmst_deg  # Greenwich mean sidereal time, IAU 1982

SATELLITES = ["ISS (ZARYA)", "SWISSCUBE", "NOAA 20 (JPSS-1)", "MERIDIAN 7", "HIMAWARI-8"]
LANDMARKS = [  # longitude, latitude, height (m)
    (137.0, 35.0, 0.0),     # mid-latitude
    (-78.5, 0.0, 2800.0),   # equator, on a mountain
    (15.6, 78.2, 100.0),    # near the north pole
]
START_UNIX = 1759536000.0  # 2025-10-04T00:00:00Z
DAYS = 2.0
STEP = 2.0

A = 6378.137
F = 1 / 298.257223563
E2 = F * (2 - F)


class Observer:
    def __init__(self, lon, lat, height_m):
        la, lo, h = math.radians(lat), math.radians(lon), height_m / 1000.0
        n = A / math.sqrt(1 - E2 * math.sin(la) ** 2)
        self.pos = ((n + h) * math.cos(la) * math.cos(lo), (n + h) * math.cos(la) * math.sin(lo),
                    (n * (1 - E2) + h) * math.sin(la))
        self.east = (-math.sin(lo), math.cos(lo), 0.0)
        self.north = (-math.sin(la) * math.cos(lo), -math.sin(la) * math.sin(lo), math.cos(la))
        self.up = (math.cos(la) * math.cos(lo), math.cos(la) * math.sin(lo), math.sin(la))

    def look(self, ecef):
        d = [ecef[i] - self.pos[i] for i in range(3)]
        rng = math.sqrt(sum(c * c for c in d))
        dot = lambda u: sum(d[i] * u[i] for i in range(3))
        el = math.degrees(math.asin(max(-1.0, min(1.0, dot(self.up) / rng))))
        az = math.degrees(math.atan2(dot(self.east), dot(self.north))) % 360.0
        return az, el


def ecef_at(sat, t):
    days = math.floor(t / 86400.0)
    whole = 2440587.5 + days
    frac = (t - days * 86400.0) / 86400.0
    err, r, _ = sat.sgp4(whole, frac)
    if err != 0:
        return None
    th = math.radians(gmst_deg(whole + frac))
    return (math.cos(th) * r[0] + math.sin(th) * r[1], -math.sin(th) * r[0] + math.cos(th) * r[1], r[2])


def passes(sat, obs, start, end):
    el = lambda t: obs.look(ecef_at(sat, t))[1]
    look = lambda t: obs.look(ecef_at(sat, t))

    def crossing(a, b):
        fa = el(a) >= 0
        while b - a > 1e-3:
            m = (a + b) / 2
            if (el(m) >= 0) == fa:
                a = m
            else:
                b = m
        return (a + b) / 2

    def peak(a, b):
        g = (math.sqrt(5) - 1) / 2
        x1, x2 = b - g * (b - a), a + g * (b - a)
        f1, f2 = el(x1), el(x2)
        while b - a > 1e-3:
            if f1 < f2:
                a, x1, f1 = x1, x2, f2
                x2 = a + g * (b - a)
                f2 = el(x2)
            else:
                b, x2, f2 = x2, x1, f1
                x1 = b - g * (b - a)
                f1 = el(x1)
        return (a + b) / 2

    def finish(aos, samples, los):
        best_t, best_e = samples[0]
        for i in range(len(samples)):
            e = samples[i][1]
            if (i == 0 or e >= samples[i - 1][1]) and (i + 1 == len(samples) or e >= samples[i + 1][1]):
                t = peak(samples[max(i - 1, 0)][0], samples[min(i + 1, len(samples) - 1)][0])
                for tt in (t, samples[i][0]):
                    if el(tt) > best_e:
                        best_t, best_e = tt, el(tt)
        az, e = look(best_t)
        return (aos, None if aos is None else look(aos)[0], best_t, e, az, los, None if los is None else look(los)[0])

    out = []
    t = start
    above = el(t) >= 0
    aos, samples = None, [(t, el(t))] if above else []
    started_above = above
    while t < end:
        n = min(t + STEP, end)
        e = el(n)
        if (e >= 0) != above:
            c = crossing(t, n)
            if e >= 0:
                aos, samples = c, [(c, el(c)), (n, e)]
            else:
                samples.append((c, el(c)))
                out.append(finish(aos, samples, c))
                samples = []
            above = e >= 0
        elif above:
            samples.append((n, e))
        t = n
    if above:
        if started_above and not out:
            return "always", [finish(None, samples, None)]
        out.append(finish(aos, samples, None))
    return ("pass" if out else "none"), out


def read_records(path):
    lines = open(path, encoding="utf-8").read().splitlines()
    records = {}
    for i in range(0, len(lines) - 2, 3):
        records[lines[i].rstrip()] = (lines[i], lines[i + 1], lines[i + 2])
    return records


def num(v, digits):
    return "" if v is None else f"{v:.{digits}f}"


def main():
    catalogue, outdir = sys.argv[1], sys.argv[2]
    records = read_records(catalogue)
    os.makedirs(outdir, exist_ok=True)
    with open(os.path.join(outdir, "elements.txt"), "w", encoding="utf-8", newline="\n") as f:
        for name in SATELLITES:
            f.write("\n".join(records[name]) + "\n")
    rows = ["satellite,longitude_deg,latitude_deg,height_m,start_unix,days,kind,aos_unix,aos_azimuth_deg,"
            "culmination_unix,culmination_elevation_deg,culmination_azimuth_deg,los_unix,los_azimuth_deg"]
    for name in SATELLITES:
        _, l1, l2 = records[name]
        sat = Satrec.twoline2rv(l1, l2, WGS72)
        for lon, lat, h in LANDMARKS:
            kind, found = passes(sat, Observer(lon, lat, h), START_UNIX, START_UNIX + DAYS * 86400)
            head = f"{name},{lon},{lat},{h},{START_UNIX:.0f},{DAYS},{kind}"
            if not found:
                rows.append(head + ",,,,,,,")
            for aos, aos_az, ct, ce, ca, los, los_az in found:
                rows.append(f"{head},{num(aos, 3)},{num(aos_az, 4)},{ct:.3f},{ce:.4f},{ca:.4f},{num(los, 3)},{num(los_az, 4)}")
    with open(os.path.join(outdir, "passes.csv"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Reference states for the SGP4 tests, from an independent SGP4 propagation (Debian package
python3-sgp4: Satrec.twoline2rv with the WGS-72 constants, improved operation mode).

1. A handful of real element sets (taken by name from a three-line catalogue: a space
   station, a sun-synchronous, a Molniya-type, a navigation and two geosynchronous
   satellites) at instants given as split Julian dates (whole part + fraction of the day),
   a few days from their epochs: TEME position and velocity, and from the TEME position the
   geocentric latitude and longitude on a sphere, turned by the Greenwich mean sidereal time
   of the IAU 1982 expression written below (the same arithmetic as the program's).
2. The errors the verification set SGP4-VER.TLE gives: each satellite propagated over the
   times its line 2 asks for (start, start + step, ... up to stop), with the first error and
   its time (an error at the epoch is written as time 0 "init").

Usage: make_sgp4_fixture.py CATALOGUE VERIFICATION_TLE OUTDIR
Writes OUTDIR/real_elements.txt (the records used), OUTDIR/real_states.csv and
OUTDIR/verification_errors.txt.
"""
import math
import sys

from sgp4.api import WGS72, Satrec

NAMES = ["ISS (ZARYA)", "SENTINEL-2A", "MERIDIAN 7", "NAVSTAR 43 (USA 132)", "GOES 16", "TDRS 3"]

# Instants as (Julian date whole part, fraction of the day), UTC.
INSTANTS = [
    (2460952.5, 0.0),
    (2460953.5, 0.3791666666666667),
    (2460956.5, 0.8125),
    (2460949.5, 0.61),
]


def gmst_deg(jd_ut):
    """Greenwich mean sidereal time, IAU 1982, deg in [0, 360)."""
    t = (jd_ut - 2451545.0) / 36525.0
    seconds = 67310.54841 + (876600.0 * 3600.0 + 8640184.812866) * t + 0.093104 * t * t - 6.2e-6 * t * t * t
    deg = math.fmod(seconds / 240.0, 360.0)
    if deg < 0:
        deg += 360.0
    return deg


def latitude_longitude(r, theta_deg):
    theta = theta_deg * (math.pi / 180.0)
    x = math.cos(theta) * r[0] + math.sin(theta) * r[1]
    y = -math.sin(theta) * r[0] + math.cos(theta) * r[1]
    z = r[2]
    lat = math.degrees(math.atan2(z, math.hypot(x, y)))
    lon = math.degrees(math.atan2(y, x))
    if lon <= -180.0:
        lon += 360.0
    return lat, lon


def real_states(catalogue, outdir):
    with open(catalogue, encoding="utf-8", newline="") as f:
        lines = [l.rstrip("\r\n") for l in f if l.strip()]
    records = {lines[k].strip(): lines[k:k + 3] for k in range(0, len(lines) - 2, 3)}
    with open(f"{outdir}/real_elements.txt", "w", encoding="utf-8", newline="\n") as f:
        for name in NAMES:
            f.write("\n".join(records[name]) + "\n")
    with open(f"{outdir}/real_states.csv", "w", encoding="utf-8", newline="\n") as f:
        f.write("name,jd_whole,jd_fraction,x_km,y_km,z_km,vx_km_s,vy_km_s,vz_km_s,gmst_deg,latitude_deg,longitude_deg\n")
        for name in NAMES:
            record = records[name]
            sat = Satrec.twoline2rv(record[1], record[2], WGS72)
            for jd, fr in INSTANTS:
                error, r, v = sat.sgp4(jd, fr)
                if error != 0:
                    raise SystemExit(f"{name}: error {error} at {jd} {fr}")
                theta = gmst_deg(jd + fr)
                lat, lon = latitude_longitude(r, theta)
                values = [jd, fr, *r, *v, theta, lat, lon]
                f.write(name + "," + ",".join(repr(x) for x in values) + "\n")


def verification_errors(tle_path, outdir):
    with open(tle_path, encoding="ascii") as f:
        lines = [l.rstrip("\r\n") for l in f if not l.startswith("#") and l.strip()]
    rows = []
    for k in range(0, len(lines), 2):
        line1, line2 = lines[k], lines[k + 1]
        start, stop, step = (float(x) for x in line2[69:].split())
        sat = Satrec.twoline2rv(line1[:69], line2[:69], WGS72)
        if sat.error != 0:
            rows.append(f"{sat.satnum} init {sat.error}")
            continue
        times = [start]
        while times[-1] < stop:
            times.append(min(times[-1] + step, stop))
        for t in times:
            error, _, _ = sat.sgp4_tsince(t)
            if error != 0:
                rows.append(f"{sat.satnum} {t!r} {error}")
                break
    with open(f"{outdir}/verification_errors.txt", "w", encoding="ascii", newline="\n") as f:
        f.write("# satellite, minutes since epoch (or init), error code\n")
        f.write("\n".join(rows) + "\n")


def main():
    catalogue, tle_path, outdir = sys.argv[1], sys.argv[2], sys.argv[3]
    real_states(catalogue, outdir)
    verification_errors(tle_path, outdir)


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Reference positions of a whole catalogue for the positions file of batch mode, from an
independent SGP4 propagation (Debian package python3-sgp4: Satrec.twoline2rv, WGS-72,
improved operation mode).

Every record of the catalogue at one instant (split Julian date 2440587.5 + whole days, and the
fraction of the day): its list position, the SGP4 error code (0: none), the TEME position (km)
and velocity (km/s), and from the position the geocentric latitude and longitude on a sphere
turned by the IAU 1982 Greenwich mean sidereal time (tools/make_sgp4_fixture.py).

The catalogue is made here first: every 20th record of the bundled catalogue, and element
sets of the standard verification set that SGP4 refuses or that decay (cut to their 69
columns), so that the refused satellites are compared too.

Usage: make_positions_fixture.py BUNDLED_CATALOGUE SGP4-VER.TLE UNIX_SECONDS OUTDIR
Writes OUTDIR/catalogue.txt and OUTDIR/positions.csv.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sgp4_fixture import gmst_deg, latitude_longitude  # noqa: E402
from sgp4.api import WGS72, Satrec  # noqa: E402


# Verification-set satellites by catalogue number: refused at the epoch or decayed later.
VERIFICATION = ["28872", "33333", "33334", "22312", "29141", "20413"]


def make_catalogue(bundled, verification, path):
    with open(bundled, encoding="utf-8", newline="") as f:
        lines = [l.rstrip("\r\n") for l in f if l.strip()]
    records = [lines[k:k + 3] for k in range(0, len(lines) - 2, 3)][::20]
    with open(verification, encoding="ascii") as f:
        data = [l.rstrip("\r\n") for l in f if l.startswith(("1 ", "2 "))]
    for k in range(0, len(data) - 1, 2):
        number = data[k][2:7].strip()
        if number in VERIFICATION:
            records.append([f"VERIFICATION {number}", data[k][:69], data[k + 1][:69]])
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        for record in records:
            f.write("\n".join(record) + "\n")
    return [l for r in records for l in r]


def main():
    bundled, verification, unix_text, outdir = sys.argv[1:5]
    unix = int(unix_text)
    jd, fr = 2440587.5 + unix // 86400, (unix % 86400) / 86400.0
    lines = make_catalogue(bundled, verification, f"{outdir}/catalogue.txt")
    out = f"{outdir}/positions.csv"
    theta = gmst_deg(jd + fr)
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write(f"# instant {unix} unix seconds = {jd} + {fr!r}; gmst_deg {theta!r}\n")
        f.write("index,error,x_km,y_km,z_km,vx_km_s,vy_km_s,vz_km_s,latitude_deg,longitude_deg\n")
        for index, k in enumerate(range(0, len(lines) - 2, 3), start=1):
            sat = Satrec.twoline2rv(lines[k + 1], lines[k + 2], WGS72)
            error, r, v = sat.sgp4(jd, fr)
            if error != 0:
                f.write(f"{index},{error},,,,,,,,\n")
                continue
            lat, lon = latitude_longitude(r, theta)
            f.write(f"{index},0," + ",".join(f"{x:.9f}" for x in (*r, *v)) + f",{lat:.9f},{lon:.9f}\n")


main()

#!/usr/bin/python3
"""Reference positions of the sun, computed independently of the program.

Usage: tools/make_sun_fixture.py tests/data/sky/sun.csv

Needs python3-ephem (Debian), whose sun is the VSOP87 theory with nutation and aberration,
good to about an arcsecond. For each instant the geocentric apparent place of the sun is
turned into its sub-solar point: latitude the declination, longitude the right ascension
less the Greenwich apparent sidereal time. The instants spread over 1990-2045 (every 37 days
and a few hours, so that every time of day and season is met) and add the days of the
bundled catalogues.

Rows: unix_s,subsolar_latitude_deg,subsolar_longitude_deg (longitude in (-180, 180]).
"""

import calendar
import math
import sys

import ephem


def unix_to_ephem(unix):
    return ephem.Date(ephem.Date("1970/1/1 00:00:00") + unix / 86400.0)


def subsolar(unix):
    date = unix_to_ephem(unix)
    sun = ephem.Sun()
    sun.compute(date, epoch=date)  # apparent place, equator and equinox of date
    greenwich = ephem.Observer()
    greenwich.lon, greenwich.lat, greenwich.elevation = "0", "0", 0
    greenwich.date = date
    greenwich.pressure = 0
    lon = math.degrees(float(sun.g_ra) - float(greenwich.sidereal_time()))
    lon = (lon + 180.0) % 360.0 - 180.0
    if lon == -180.0:
        lon = 180.0
    return math.degrees(float(sun.g_dec)), lon


def instants():
    first = calendar.timegm((1990, 1, 1, 0, 0, 0))
    last = calendar.timegm((2045, 12, 31, 0, 0, 0))
    t = first
    while t <= last:
        yield t
        t += 37 * 86400 + 5 * 3600 + 17 * 60
    for day in ((2021, 8, 6), (2025, 10, 4), (2026, 12, 14)):
        base = calendar.timegm(day + (0, 0, 0))
        for hour in range(0, 24, 3):
            yield base + hour * 3600


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], "w", newline="\n") as out:
        out.write("unix_s,subsolar_latitude_deg,subsolar_longitude_deg\n")
        for t in instants():
            lat, lon = subsolar(t)
            out.write(f"{t},{lat:.6f},{lon:.6f}\n")


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""An independent check of the close-approach screening: a brute force on the SGP4 of the
Debian package python3-sgp4 (Satrec with the WGS-72 constants, improved operation mode;
needed by this script only, never to build or run the program), compared with the program's
own CSV for the same element sets.

The element sets: those of a three-line catalogue in one crowded shell (every satellite whose
perigee-apogee band reaches the altitude SHELL_KM, taken evenly in catalogue order up to
SHELL_COUNT), plus those named in PAIRS_CSV (a close-approach CSV of the program, e.g. from
the whole catalogue over the same window: the fastest crossings and the slowest co-orbital
pairs in it, up to PAIR_COUNT pairs), written as a catalogue of their own. The program
screens that catalogue (--conjunctions, every pair); the brute force samples every pair's
SGP4 distance each second of the window, in blocks of time so that memory stays bounded,
takes each sampled local minimum below a reach that no minimum under the miss distance can
hide behind (at 16 km/s relative, a minimum stands at most 8 km along the track from the
nearest second), finds the root of the range rate there by halving (in the two seconds
around it, widened up to a minute for a pair flying together), and keeps the best
millisecond around it. Minima of one pair closer than 1 m in rise (the highest sampled
distance between them, less the higher of the two) are merged, the deeper kept, as the
program does.

Every event must be found on both sides: same pair, time of closest approach within
TCA_MS milliseconds, miss distance within MISS_M metres. The figures and each mismatch are
printed; the status is 0 when all agree.

Usage: conjunctions-crosscheck.py N4VEX CATALOGUE PAIRS_CSV START_ISO [DAYS [MISS_KM]]
e.g. conjunctions-crosscheck.py build/n4vex data/workdir/TLE_comp.txt all.csv 2025-10-04T00:00:00Z
"""
import csv
import datetime
import math
import os
import subprocess
import sys
import tempfile

import numpy as np
from sgp4.api import WGS72, Satrec, SatrecArray

SHELL_KM = 550.0
SHELL_COUNT = 80
PAIR_COUNT = 40
BLOCK_SEC = 900
TCA_MS = 5
MISS_M = 1.0
PROMINENCE_KM = 0.001
EARTH_KM = 6378.135  # WGS-72
MU = 398600.8  # WGS-72, km^3/s^2
MAX_RELATIVE_KM_S = 16.0


def read_catalogue(path):
    lines = [line.rstrip("\r\n") for line in open(path, encoding="utf-8", errors="replace")]
    records = []
    i = 0
    while i + 2 < len(lines):
        if lines[i + 1].startswith("1 ") and lines[i + 2].startswith("2 "):
            records.append((lines[i], lines[i + 1], lines[i + 2]))
            i += 3
        else:
            i += 1
    return records


def band_km(line2):
    """The perigee and apogee altitudes of the mean orbit (km)."""
    n = float(line2[52:63]) * 2 * math.pi / 86400
    ecc = float("0." + line2[26:33].strip())
    a = (MU / (n * n)) ** (1 / 3)
    return a * (1 - ecc) - EARTH_KM, a * (1 + ecc) - EARTH_KM


def choose(records, pairs_csv):
    by_number = {}
    for k, r in enumerate(records):
        by_number.setdefault(r[1][2:7].strip(), k)
    chosen = set()
    rows = list(csv.DictReader(open(pairs_csv, encoding="utf-8")))
    rows.sort(key=lambda row: float(row["relative_speed_km_s"]))
    picked = rows[: PAIR_COUNT // 2] + rows[-PAIR_COUNT // 2 :]
    for row in picked:
        for key in ("catalog_number_1", "catalog_number_2"):
            if row[key] in by_number:
                chosen.add(by_number[row[key]])
    shell = [k for k, r in enumerate(records) if band_km(r[2])[0] - 30 <= SHELL_KM <= band_km(r[2])[1] + 30]
    step = max(1, len(shell) // SHELL_COUNT)
    chosen.update(shell[::step][:SHELL_COUNT])
    return [records[k] for k in sorted(chosen)]


def run_program(exe, subset_path, start_iso, days, miss_km, workdir):
    out = os.path.join(workdir, "program.csv")
    subprocess.run(
        [exe, "--batch", "--workdir", os.path.join(workdir, "wd"), "--catalog", subset_path, "--at", start_iso,
         "--conjunctions", "--screen-days", repr(days), "--miss-distance", repr(miss_km), "--save-conjunctions", out],
        check=True, stderr=subprocess.DEVNULL)
    events = []
    for row in csv.DictReader(open(out, encoding="utf-8")):
        tca = datetime.datetime.strptime(row["tca_utc"], "%Y-%m-%dT%H:%M:%S.%fZ").replace(tzinfo=datetime.timezone.utc)
        events.append((int(row["index_1"]) - 1, int(row["index_2"]) - 1, round(tca.timestamp() * 1000), float(row["miss_km"])))
    return events


class Pair:
    """The SGP4 distance and range rate of two satellites at seconds from the window's start."""

    def __init__(self, a, b, jd_whole, fraction0):
        self.a, self.b, self.jd, self.f0 = a, b, jd_whole, fraction0

    def state(self, t):
        fr = self.f0 + t / 86400.0
        ea, ra, va = self.a.sgp4(self.jd, fr)
        eb, rb, vb = self.b.sgp4(self.jd, fr)
        if ea or eb:
            return None
        d = np.subtract(ra, rb)
        w = np.subtract(va, vb)
        return float(np.linalg.norm(d)), float(np.dot(d, w))

    def distances(self, t0, t1):
        t = np.arange(math.ceil(t0), math.floor(t1) + 1, dtype=float)
        fr = self.f0 + t / 86400.0
        jd = np.full_like(fr, self.jd)
        ea, ra, _ = self.a.sgp4_array(jd, fr)
        eb, rb, _ = self.b.sgp4_array(jd, fr)
        d = np.linalg.norm(ra - rb, axis=1)
        d[(ea != 0) | (eb != 0)] = np.inf
        return d

    def minimum(self, t, span):
        """The minimum next to the sampled minimum at t: (ms from the start, km), or None."""
        lo, hi = max(0.0, t - 1), min(span, t + 1)
        slo, shi = self.state(lo), self.state(hi)
        # A pair flying together has a range rate so flat that its root may stand seconds from
        # the least sampled distance: the bracket widens a second at a time, up to a minute.
        for _ in range(60):
            if slo is None or shi is None or (slo[1] < 0 <= shi[1]):
                break
            if slo[1] >= 0 and lo > 0:
                lo = max(0.0, lo - 1)
                slo = self.state(lo)
            elif shi[1] < 0 and hi < span:
                hi = min(span, hi + 1)
                shi = self.state(hi)
            else:
                break
        if slo is None or shi is None or not (slo[1] < 0 <= shi[1]):
            return None
        for _ in range(60):
            mid = 0.5 * (lo + hi)
            s = self.state(mid)
            if s is None:
                return None
            if s[1] < 0:
                lo = mid
            else:
                hi = mid
        ms = math.floor(0.5 * (lo + hi) * 1000)
        best = None
        for k in (ms, ms + 1):
            if 0 < k < span * 1000:
                s = self.state(k / 1000)
                if s is not None and (best is None or s[0] < best[1]):
                    best = (k, s[0])
        return best


def brute_force(records, jd_whole, fraction0, span, miss_km):
    sats = [Satrec.twoline2rv(r[1], r[2], WGS72) for r in records]
    array = SatrecArray(sats)
    n = len(sats)
    # The nearest second to a minimum below the miss distance lies within this distance.
    reach = math.hypot(miss_km, MAX_RELATIVE_KM_S / 2)
    samples = {}  # (i, j) -> seconds of sampled local minima within reach
    for c in range(0, int(math.ceil(span)), BLOCK_SEC):
        t = np.arange(c - 1, min(c + BLOCK_SEC, span) + 1, dtype=float)  # one second either side
        t = t[(t >= 0) & (t <= span)]
        jd = np.full_like(t, jd_whole)
        err, r, _ = array.sgp4(jd, fraction0 + t / 86400.0)
        r[err != 0] = np.nan
        for i in range(n - 1):
            d = np.linalg.norm(r[i + 1 :] - r[i], axis=2)
            d[np.isnan(d)] = np.inf
            close = np.nonzero(d.min(axis=1) < reach)[0]
            for k in close:
                row = d[k]
                inner = (row[1:-1] <= row[:-2]) & (row[1:-1] < row[2:]) & (row[1:-1] < reach)
                for m in np.nonzero(inner)[0]:
                    s = t[m + 1]
                    if c <= s < c + BLOCK_SEC:
                        samples.setdefault((i, i + 1 + int(k)), []).append(s)
    events = []
    for (i, j), times in samples.items():
        pair = Pair(sats[i], sats[j], jd_whole, fraction0)
        minima = []
        for s in times:
            m = pair.minimum(s, span)
            if m is not None and m[1] < miss_km and not any(abs(m[0] - k[0]) <= 1 for k in minima):
                minima.append(m)
        minima.sort()
        k = 0
        while k + 1 < len(minima):
            (t1, d1), (t2, d2) = minima[k], minima[k + 1]
            peak = float(pair.distances(t1 / 1000, t2 / 1000).max(initial=max(d1, d2)))
            if peak - max(d1, d2) >= PROMINENCE_KM:
                k += 1
                continue
            del minima[k if d2 < d1 else k + 1]
            k = max(0, k - 1)
        events.extend((i, j, ms, km) for ms, km in minima)
    return events


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    exe, catalogue, pairs_csv, start_iso = sys.argv[1:5]
    days = float(sys.argv[5]) if len(sys.argv) > 5 else 1.0
    miss_km = float(sys.argv[6]) if len(sys.argv) > 6 else 5.0
    start = datetime.datetime.strptime(start_iso, "%Y-%m-%dT%H:%M:%SZ").replace(tzinfo=datetime.timezone.utc)
    unix = int(start.timestamp())
    jd_whole = 2440587.5 + unix // 86400
    fraction0 = (unix % 86400) / 86400.0
    span = days * 86400
    start_ms = unix * 1000

    records = choose(read_catalogue(catalogue), pairs_csv)
    with tempfile.TemporaryDirectory() as workdir:
        subset = os.path.join(workdir, "subset.txt")
        with open(subset, "w", encoding="utf-8") as f:
            for r in records:
                f.write("\n".join(r) + "\n")
        program = [(i, j, ms - start_ms, km) for i, j, ms, km in run_program(exe, subset, start_iso, days, miss_km, workdir)]
    reference = brute_force(records, jd_whole, fraction0, span, miss_km)

    def name(i):
        return records[i][0].strip()

    unmatched_program = list(program)
    missing, tca_worst, miss_worst = [], 0, 0.0
    for i, j, ms, km in reference:
        match = [e for e in unmatched_program if e[0] == i and e[1] == j and abs(e[2] - ms) <= TCA_MS]
        if not match:
            missing.append((i, j, ms, km))
            continue
        e = min(match, key=lambda e: abs(e[2] - ms))
        unmatched_program.remove(e)
        tca_worst = max(tca_worst, abs(e[2] - ms))
        miss_worst = max(miss_worst, abs(e[3] - km) * 1000)
        if abs(e[3] - km) * 1000 > MISS_M:
            missing.append((i, j, ms, km))
    print(f"element sets {len(records)}, pairs {len(records) * (len(records) - 1) // 2}, "
          f"{days:g} day(s) from {start_iso}, miss distance {miss_km:g} km")
    print(f"brute force: {len(reference)} minima; program: {len(program)} events")
    print(f"matched {len(reference) - len(missing)}: worst TCA difference {tca_worst} ms, worst miss difference {miss_worst:.3f} m")
    for i, j, ms, km in missing:
        print(f"  only in the brute force (or off): {name(i)} / {name(j)} at +{ms / 1000:.3f} s, {km:.6f} km")
    for i, j, ms, km in unmatched_program:
        print(f"  only in the program: {name(i)} / {name(j)} at +{ms / 1000:.3f} s, {km:.6f} km")
    sys.exit(0 if not missing and not unmatched_program else 1)


if __name__ == "__main__":
    main()

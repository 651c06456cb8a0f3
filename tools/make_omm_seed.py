#!/usr/bin/env python3
"""Writes OMM CSV seeds for the fuzz target of the OMM conversion from the first records of a
three-line catalogue: make_omm_seed.py CATALOGUE COUNT OUT."""
import datetime
import sys


def exp_field(text):
    # " 12345-3" -> 0.12345e-3
    text = text.strip()
    if not text:
        return 0.0
    sign = -1.0 if text[0] == "-" else 1.0
    text = text.lstrip("+-")
    mantissa, exponent = text[:-2], text[-2:]
    return sign * float("0." + mantissa) * 10 ** int(exponent)


def main():
    catalogue, count, out = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    lines = [l.rstrip("\r\n") for l in open(catalogue, encoding="ascii", errors="replace") if l.strip()]
    rows = ["OBJECT_NAME,OBJECT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,ARG_OF_PERICENTER,"
            "MEAN_ANOMALY,EPHEMERIS_TYPE,CLASSIFICATION_TYPE,NORAD_CAT_ID,ELEMENT_SET_NO,REV_AT_EPOCH,BSTAR,"
            "MEAN_MOTION_DOT,MEAN_MOTION_DDOT"]
    for k in range(0, min(count * 3, len(lines) - 2), 3):
        name, l1, l2 = lines[k].strip(), lines[k + 1], lines[k + 2]
        yy, day = int(l1[18:20]), float(l1[20:32])
        year = 1900 + yy if yy >= 57 else 2000 + yy
        epoch = datetime.datetime(year, 1, 1) + datetime.timedelta(days=day - 1)
        intl = l1[9:17].strip()
        object_id = f"{1900 + int(intl[:2]) if int(intl[:2]) >= 57 else 2000 + int(intl[:2])}-{intl[2:]}" if intl else ""
        rows.append(",".join([
            name, object_id, epoch.strftime("%Y-%m-%dT%H:%M:%S.%f"), l2[52:63].strip(), "0." + l2[26:33],
            l2[8:16].strip(), l2[17:25].strip(), l2[34:42].strip(), l2[43:51].strip(), l1[62], l1[7],
            l1[2:7].strip(), l1[64:68].strip(), l2[63:68].strip(), repr(exp_field(l1[53:61])),
            l1[33:43].strip(), repr(exp_field(l1[44:52]))]))
    with open(out, "w", newline="") as f:
        f.write("\r\n".join(rows) + "\r\n")


main()

"""Small dependency-free raster toolkit for the bundled images.

Shapes are filled by an antialiased scanline rasteriser: every pixel row is
sampled on several sub-rows, and on each sub-row the covered spans are added
with their exact horizontal extent, so edges get fractional coverage.
A canvas holds straight (not premultiplied) RGBA in floats 0..255 / 0..1 and
is written as an 8-bit PNG with zlib + struct only.  Everything is
deterministic: the same script gives the same bytes on every run.
"""

import math
import struct
import zlib

SUBROWS = 5  # vertical samples per pixel row


def _subrow_range(y_min, y_max, ss):
    """Sub-row indices r whose sample line (r + 0.5) / ss lies in [y_min, y_max)."""
    r0 = math.ceil(y_min * ss - 0.5)
    r1 = math.ceil(y_max * ss - 0.5)
    return r0, r1


def coverage(width, height, rings, rule="nonzero", ss=SUBROWS):
    """Coverage mask (list of rows of floats 0..1) of a set of closed rings.

    rings: list of point lists [(x, y), ...] in pixel coordinates, where pixel
    i spans [i, i + 1).  rule: "nonzero" (union of same-orientation rings) or
    "evenodd" (holes by nesting).  Returns (mask, row_min, row_max) where only
    rows row_min..row_max-1 may be non-zero.
    """
    nsub = height * ss
    crossings = {}
    for ring in rings:
        n = len(ring)
        if n < 2:
            continue
        for k in range(n):
            x0, y0 = ring[k]
            x1, y1 = ring[(k + 1) % n]
            if y0 == y1:
                continue
            direction = 1 if y1 > y0 else -1
            lo, hi = (y0, y1) if y0 < y1 else (y1, y0)
            r0, r1 = _subrow_range(lo, hi, ss)
            r0 = max(r0, 0)
            r1 = min(r1, nsub)
            if r0 >= r1:
                continue
            slope = (x1 - x0) / (y1 - y0)
            for r in range(r0, r1):
                ys = (r + 0.5) / ss
                crossings.setdefault(r, []).append((x0 + (ys - y0) * slope, direction))
    mask = [None] * height
    wgt = 1.0 / ss
    row_min, row_max = height, 0
    for r in sorted(crossings):
        xs = crossings[r]
        xs.sort()
        py = r // ss
        row = mask[py]
        if row is None:
            row = mask[py] = [0.0] * width
            row_min = min(row_min, py)
            row_max = max(row_max, py + 1)
        winding = 0
        start = 0.0
        for x, d in xs:
            inside_before = (winding != 0) if rule == "nonzero" else (winding % 2 != 0)
            winding += d
            inside_after = (winding != 0) if rule == "nonzero" else (winding % 2 != 0)
            if not inside_before and inside_after:
                start = x
            elif inside_before and not inside_after:
                _add_span(row, width, start, x, wgt)
    for row in mask:
        if row is not None:
            for i, v in enumerate(row):
                if v > 1.0:
                    row[i] = 1.0
    return mask, row_min, row_max


def _add_span(row, width, xa, xb, wgt):
    """Add weight wgt times the covered part of [xa, xb) to each pixel of a row."""
    if xa < 0.0:
        xa = 0.0
    if xb > width:
        xb = float(width)
    if xb <= xa:
        return
    ia = int(xa)
    ib = int(xb)
    if ia == ib:
        row[ia] += (xb - xa) * wgt
        return
    row[ia] += (ia + 1 - xa) * wgt
    for i in range(ia + 1, ib):
        row[i] += wgt
    if ib < width:
        row[ib] += (xb - ib) * wgt


def signed_area(ring):
    s = 0.0
    n = len(ring)
    for k in range(n):
        x0, y0 = ring[k]
        x1, y1 = ring[(k + 1) % n]
        s += x0 * y1 - x1 * y0
    return s / 2.0


def oriented(ring):
    """The ring with positive signed area, so that unions under "nonzero" work."""
    return ring if signed_area(ring) >= 0.0 else list(reversed(ring))


def ellipse_ring(cx, cy, rx, ry, angle_deg=0.0, steps=None):
    if steps is None:
        steps = max(24, int(2.0 * math.pi * max(rx, ry) / 1.0))
    a = math.radians(angle_deg)
    ca, sa = math.cos(a), math.sin(a)
    pts = []
    for k in range(steps):
        t = 2.0 * math.pi * k / steps
        ex, ey = rx * math.cos(t), ry * math.sin(t)
        pts.append((cx + ex * ca - ey * sa, cy + ex * sa + ey * ca))
    return pts


def circle_ring(cx, cy, r, steps=None):
    return ellipse_ring(cx, cy, r, r, 0.0, steps)


def segment_rings(points, width, closed=False, round_joins=True):
    """Rings (all positively oriented) whose union is a stroked polyline."""
    half = width / 2.0
    rings = []
    n = len(points)
    count = n if closed else n - 1
    for k in range(count):
        x0, y0 = points[k]
        x1, y1 = points[(k + 1) % n]
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy)
        if length == 0.0:
            continue
        nx, ny = -dy / length * half, dx / length * half
        rings.append(oriented([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny),
                               (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]))
    if round_joins and half > 0.3:
        for x, y in points:
            rings.append(oriented(circle_ring(x, y, half, 12)))
    return rings


def rotate_points(points, cx, cy, angle_deg):
    a = math.radians(angle_deg)
    ca, sa = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * ca - (y - cy) * sa, cy + (x - cx) * sa + (y - cy) * ca)
            for x, y in points]


class Canvas:
    """Straight-alpha RGBA canvas; colours are (r, g, b) tuples 0..255."""

    def __init__(self, width, height, background=(0, 0, 0), alpha=1.0):
        self.width = width
        self.height = height
        self.rgb = [[list(map(float, background)) for _ in range(width)] for _ in range(height)]
        self.alpha = [[float(alpha)] * width for _ in range(height)]

    def blend(self, x, y, colour, a):
        """Composite colour with opacity a (0..1) over pixel (x, y)."""
        if a <= 0.0:
            return
        if a > 1.0:
            a = 1.0
        da = self.alpha[y][x]
        out_a = a + da * (1.0 - a)
        px = self.rgb[y][x]
        if out_a <= 0.0:
            return
        keep = da * (1.0 - a) / out_a
        put = a / out_a
        px[0] = colour[0] * put + px[0] * keep
        px[1] = colour[1] * put + px[1] * keep
        px[2] = colour[2] * put + px[2] * keep
        self.alpha[y][x] = out_a

    def paint_mask(self, mask_info, colour, opacity=1.0):
        mask, row_min, row_max = mask_info
        for y in range(row_min, row_max):
            row = mask[y]
            if row is None:
                continue
            for x, c in enumerate(row):
                if c > 0.0:
                    self.blend(x, y, colour, c * opacity)

    def fill(self, rings, colour, opacity=1.0, rule="nonzero"):
        if rule == "nonzero":
            rings = [oriented(r) for r in rings]
        self.paint_mask(coverage(self.width, self.height, rings, rule), colour, opacity)

    def fill_shader(self, rings, shader, rule="nonzero"):
        """Fill rings with a per-pixel colour: shader(x, y) -> ((r, g, b), opacity)."""
        if rule == "nonzero":
            rings = [oriented(r) for r in rings]
        mask, row_min, row_max = coverage(self.width, self.height, rings, rule)
        for y in range(row_min, row_max):
            row = mask[y]
            if row is None:
                continue
            for x, c in enumerate(row):
                if c > 0.0:
                    colour, opacity = shader(x + 0.5, y + 0.5)
                    self.blend(x, y, colour, c * opacity)

    def stroke(self, points, colour, width=1.0, closed=False, opacity=1.0):
        self.fill(segment_rings(points, width, closed), colour, opacity)

    def shade_all(self, shader):
        """Blend shader(x, y) -> ((r, g, b), opacity) over every pixel."""
        for y in range(self.height):
            for x in range(self.width):
                colour, opacity = shader(x + 0.5, y + 0.5)
                self.blend(x, y, colour, opacity)

    def png_bytes(self, with_alpha=False):
        raw = bytearray()
        for y in range(self.height):
            raw.append(0)  # filter type None
            for x in range(self.width):
                px = self.rgb[y][x]
                for v in px:
                    raw.append(_byte(v))
                if with_alpha:
                    raw.append(_byte(self.alpha[y][x] * 255.0))
        colour_type = 6 if with_alpha else 2
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, colour_type, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header)
                + _chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + _chunk(b"IEND", b""))

    def save(self, path, with_alpha=False):
        with open(path, "wb") as f:
            f.write(self.png_bytes(with_alpha))


def _byte(v):
    i = int(math.floor(v + 0.5))
    return 0 if i < 0 else 255 if i > 255 else i


def _chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data
            + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

#!/usr/bin/env python3
"""Satellite picture (satellite.png, 229 x 197) and program icon (icon.png, 128 x 128).

satellite.png is the picture of the orbit window's information panel and of
the splash window: a satellite with two solar wings above the blue limb of the
Earth, on a dark sky with a few stars.  The program writes white labels over
its left part (left 24 px, tops 72..144 px, 17 px high, 177 px wide), so that
band holds only the dark sky: no stars, no bright shapes.  The splash marker
moves along y = 176..185 over the Earth.

icon.png is a small blue globe crossed by an inclined orbit ellipse, with a
satellite dot on the front half of the orbit; transparent background.

The desktop icons are the same drawing at the sizes of THEME_SIZES, written as
THEME_DIR/<n>x<n>/apps/<APP_ID>.png (the layout of the hicolor icon theme).

Usage: make_pictures.py OUTPUT_DIR [THEME_DIR APP_ID]
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from raster import Canvas, circle_ring, ellipse_ring, rotate_points  # noqa: E402


def lerp(a, b, t):
    return a + (b - a) * t


def mix(c0, c1, t):
    t = 0.0 if t < 0.0 else 1.0 if t > 1.0 else t
    return (lerp(c0[0], c1[0], t), lerp(c0[1], c1[1], t), lerp(c0[2], c1[2], t))


def smoothstep(e0, e1, x):
    t = (x - e0) / (e1 - e0)
    t = 0.0 if t < 0.0 else 1.0 if t > 1.0 else t
    return t * t * (3.0 - 2.0 * t)


class Lcg:
    """Fixed pseudo-random sequence (same numbers on every run and platform)."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) % 2147483648
        return self.state / 2147483648.0


# --------------------------------------------------------------------------
# satellite.png

SAT_W = 229
SAT_H = 197
SKY_TOP = (3, 5, 16)
SKY_BOTTOM = (9, 16, 40)
TEXT_BAND = (18, 66, 210, 166)   # left, top, right, bottom kept calm for the labels

# The Earth: a large disc whose top edge forms the limb arc along the bottom.
EARTH_CX = 160.0
EARTH_CY = 800.0
EARTH_R = 635.0
OCEAN_LIMB = (70, 140, 225)
OCEAN_DEEP = (14, 46, 118)
ATMOSPHERE = (120, 185, 255)


def sky_shader(x, y):
    return mix(SKY_TOP, SKY_BOTTOM, y / SAT_H), 1.0


def add_stars(canvas):
    rnd = Lcg(20251003)
    placed = 0
    while placed < 34:
        x = 2.0 + rnd.next() * (SAT_W - 4.0)
        y = 2.0 + rnd.next() * 150.0
        bright = 0.35 + 0.65 * rnd.next() ** 2
        size = 0.55 + 0.6 * rnd.next()
        left, top, right, bottom = TEXT_BAND
        if left <= x <= right and top <= y <= bottom:
            continue
        if 86.0 <= x <= 222.0 and 8.0 <= y <= 72.0:
            continue  # the satellite stands here
        tint = mix((255, 255, 255), (200, 215, 255), rnd.next())
        canvas.fill([circle_ring(x, y, size, 10)], tint, bright)
        placed += 1


def earth_distance(x, y):
    return math.hypot(x - EARTH_CX, y - EARTH_CY)


def draw_earth(canvas):
    # Soft atmospheric glow above the limb (fades out within about 7 px).
    def glow(x, y):
        d = earth_distance(x, y) - EARTH_R
        if d <= 0.0:
            return ATMOSPHERE, 0.0
        return ATMOSPHERE, 0.55 * (1.0 - smoothstep(0.0, 7.0, d)) ** 2
    canvas.fill_shader([circle_ring(EARTH_CX, EARTH_CY, EARTH_R + 8.0, 2400)], glow)

    # Ocean: bright near the limb, deep blue further down.
    def ocean(x, y):
        depth = EARTH_R - earth_distance(x, y)
        return mix(OCEAN_LIMB, OCEAN_DEEP, smoothstep(0.0, 26.0, depth)), 1.0
    canvas.fill_shader([circle_ring(EARTH_CX, EARTH_CY, EARTH_R, 2400)], ocean)

    # A few cloud bands, squeezed toward the limb as seen at a grazing angle.
    rnd = Lcg(7)
    for _ in range(11):
        cx = rnd.next() * SAT_W
        limb_y = EARTH_CY - math.sqrt(EARTH_R ** 2 - (cx - EARTH_CX) ** 2)
        cy = limb_y + 6.0 + rnd.next() * 24.0
        rx = 14.0 + rnd.next() * 26.0
        ry = 1.0 + (cy - limb_y) * 0.07
        ring = ellipse_ring(cx, cy, rx, ry, (rnd.next() - 0.5) * 6.0, 48)

        def cloud(x, y, cx=cx, cy=cy, rx=rx, ry=ry):
            inside = EARTH_R - earth_distance(x, y)
            core = 1.0 - min(1.0, math.hypot((x - cx) / rx, (y - cy) / ry))
            return (235, 242, 255), 0.32 * smoothstep(0.5, 2.5, inside) * smoothstep(0.0, 0.6, core)
        canvas.fill_shader([ring], cloud)

    # Thin bright line of the atmosphere right on the limb.
    limb = [(x, EARTH_CY - math.sqrt(EARTH_R ** 2 - (x - EARTH_CX) ** 2))
            for x in [i * 2.0 - 4.0 for i in range(120)]]
    canvas.stroke(limb, (170, 215, 255), 1.1, opacity=0.75)


def draw_satellite(canvas, cx, cy, angle):
    """Box-shaped bus with a dish toward the Earth and two solar wings."""
    def place(points):
        return rotate_points([(cx + x, cy + y) for x, y in points], cx, cy, angle)

    def rect(x0, y0, x1, y1):
        return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]

    # Booms from the bus to the wings.
    canvas.fill([place(rect(-26.0, -1.0, 26.0, 1.0))], (150, 150, 160))

    # Solar wings: dark blue cells, light frame, grid lines.
    for side in (-1.0, 1.0):
        inner = 24.0 * side
        outer = 58.0 * side
        x0, x1 = min(inner, outer), max(inner, outer)
        canvas.fill([place(rect(x0 - 0.8, -8.8, x1 + 0.8, 8.8))], (150, 165, 200))
        panel = place(rect(x0, -8.0, x1, 8.0))

        def cells(x, y):
            return (28, 46, 112), 1.0
        canvas.fill_shader([panel], cells)
        for k in range(1, 6):
            gx = x0 + (x1 - x0) * k / 6.0
            canvas.stroke(place([(gx, -8.0), (gx, 8.0)]), (86, 112, 180), 0.6)
        canvas.stroke(place([(x0, 0.0), (x1, 0.0)]), (86, 112, 180), 0.6)
        # Sun glint on the wing's upper part.
        canvas.fill([place(rect(x0, -8.0, x1, -3.0))], (120, 150, 230), 0.25)

    # Bus: gold thermal blanket, a shaded side and a highlight.
    canvas.fill([place(rect(-11.0, -10.0, 11.0, 10.0))], (206, 160, 62))
    canvas.fill([place([(11.0, -10.0), (16.0, -13.0), (16.0, 7.0), (11.0, 10.0)])], (140, 104, 38))
    canvas.fill([place([(-11.0, -10.0), (-6.0, -13.0), (16.0, -13.0), (11.0, -10.0)])], (238, 204, 120))
    canvas.stroke(place([(-11.0, -3.0), (11.0, -3.0)]), (170, 126, 44), 0.6)
    canvas.stroke(place([(-11.0, 4.0), (11.0, 4.0)]), (170, 126, 44), 0.6)

    # Dish antenna under the bus, facing the Earth.
    canvas.fill([place(rect(-1.2, 10.0, 1.2, 15.0))], (170, 170, 178))
    dish = place(ellipse_ring(0.0, 17.5, 9.0, 3.2, 0.0, 48))
    canvas.fill([dish], (226, 228, 234))
    canvas.fill([place(ellipse_ring(0.0, 18.3, 7.0, 1.8, 0.0, 40))], (176, 180, 192))
    canvas.fill([place(circle_ring(0.0, 20.5, 1.1, 12))], (120, 120, 130))


def satellite_picture():
    canvas = Canvas(SAT_W, SAT_H)
    canvas.shade_all(sky_shader)
    add_stars(canvas)
    draw_earth(canvas)
    draw_satellite(canvas, 152.0, 38.0, -14.0)
    return canvas


# --------------------------------------------------------------------------
# icon.png

ICON = 128
GLOBE_C = 64.0
GLOBE_R = 36.0
ORBIT_RX = 58.0
ORBIT_RY = 19.0
ORBIT_TILT = -24.0
ORBIT_COLOUR = (255, 196, 56)

# Sizes of the desktop icons in the hicolor theme (pixels); the drawing is the same
# 128-pixel design scaled, so every size shows the same picture.
THEME_SIZES = (48, 128, 256)


def orbit_point(t, k=1.0):
    a = math.radians(ORBIT_TILT)
    ex, ey = ORBIT_RX * math.cos(t), ORBIT_RY * math.sin(t)
    return (k * (GLOBE_C + ex * math.cos(a) - ey * math.sin(a)),
            k * (GLOBE_C + ex * math.sin(a) + ey * math.cos(a)))


def globe_shader_for(k):
    """Sphere lit from the upper left: light blue highlight to deep blue rim."""
    def shader(x, y):
        dx, dy = (x - k * GLOBE_C) / (k * GLOBE_R), (y - k * GLOBE_C) / (k * GLOBE_R)
        rr = dx * dx + dy * dy
        nz = math.sqrt(max(0.0, 1.0 - rr))
        light = max(0.0, -0.45 * dx - 0.55 * dy + 0.70 * nz)
        return mix((10, 38, 110), (92, 170, 255), light), 1.0
    return shader


def icon_picture(size=ICON):
    k = size / ICON          # scale of the 128-pixel design
    c = k * GLOBE_C
    canvas = Canvas(size, size, (0, 0, 0), alpha=0.0)
    steps = 240
    ring = [orbit_point(2.0 * math.pi * i / steps, k) for i in range(steps)]
    # Whole orbit first (its far half stays visible outside the globe) ...
    canvas.stroke(ring, ORBIT_COLOUR, k * 4.0, closed=True)
    # ... then the globe with a dark outline, its equator and two meridians ...
    canvas.fill([circle_ring(c, c, k * (GLOBE_R + 1.5), 240)], (8, 26, 70))
    canvas.fill_shader([circle_ring(c, c, k * GLOBE_R, 240)], globe_shader_for(k))
    grid = (180, 220, 255)
    canvas.stroke(ellipse_ring(c, c, k * (GLOBE_R - 0.5), k * 9.0, 0.0, 160), grid, k * 1.6,
                  closed=True, opacity=0.55)
    canvas.stroke(ellipse_ring(c, c, k * 15.0, k * (GLOBE_R - 0.5), 0.0, 160), grid, k * 1.6,
                  closed=True, opacity=0.55)
    canvas.stroke(ellipse_ring(c, c, k * 31.0, k * (GLOBE_R - 0.5), 0.0, 160), grid, k * 1.6,
                  closed=True, opacity=0.35)
    # ... and the near half of the orbit (local angle 0..pi) in front of it.
    front = [orbit_point(math.pi * i / 120, k) for i in range(121)]
    canvas.stroke(front, ORBIT_COLOUR, k * 4.0)
    # Satellite dot on the near half, with a white ring.
    sx, sy = orbit_point(math.radians(35.0), k)
    canvas.fill([circle_ring(sx, sy, k * 9.0, 64)], (255, 255, 255))
    canvas.fill([circle_ring(sx, sy, k * 6.5, 64)], (236, 40, 30))
    return canvas


def main(argv):
    if len(argv) not in (2, 4):
        sys.stderr.write(__doc__)
        return 2
    out = argv[1]
    satellite_picture().save(os.path.join(out, "satellite.png"))
    icon_picture().save(os.path.join(out, "icon.png"), with_alpha=True)
    if len(argv) == 4:
        theme, app_id = argv[2], argv[3]
        for size in THEME_SIZES:
            folder = os.path.join(theme, "%dx%d" % (size, size), "apps")
            os.makedirs(folder, exist_ok=True)
            icon_picture(size).save(os.path.join(folder, app_id + ".png"), with_alpha=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

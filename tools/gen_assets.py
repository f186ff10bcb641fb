#!/usr/bin/env python3
"""Generates Popshot's authored art and sound into content/.

Textures (RGBA 8-bit PNG): face decals for the enemy balls, broken-glass
overlay frames, level result icons, UI pieces, particles and the symbols
shown on balls in colour-blind mode.
Sounds (mono IMA ADPCM WAV, 22050 Hz, the music 11025 Hz): ball pops, win and lose jingles, the
glass crash, the UI click, the cues of a wave setting off, a shot that met
nothing and an enemy drawing near, and the background music loop.

Run from anywhere:  python3 tools/gen_assets.py
Only the Python standard library is used and every random choice comes from
a fixed seed, so re-running produces byte-identical files.
"""
import math
import os
import random
import struct
import zlib
from collections import namedtuple

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")
WEB_ICONS = os.path.join(ROOT, "app", "web", "icons")

DARK = (0.10, 0.07, 0.12)
WHITE = (1.0, 1.0, 1.0)


# ---------------------------------------------------------------- PNG output

def png_chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(path, width, height, rgba):
    """Writes 8-bit RGBA pixels (a bytes-like of width*height*4) as a PNG."""
    stride = width * 4
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        raw += rgba[y * stride:(y + 1) * stride]
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    data = (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header)
            + png_chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + png_chunk(b"IEND", b""))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


# ------------------------------------------------------------------- shapes
#
# A shape is a signed distance function (negative inside, in pixels) plus a
# bounding box (x0, y0, x1, y1). Combined shapes keep a distance that never
# overestimates, which is all the coverage sampling below relies on.

Shape = namedtuple("Shape", "dist box")


def circle(cx, cy, r):
    return Shape(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def ellipse(cx, cy, rx, ry):
    k = min(rx, ry)
    return Shape(lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1.0) * k,
                 (cx - rx, cy - ry, cx + rx, cy + ry))


def rounded_rect(x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def dist(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    return Shape(dist, (x0, y0, x1, y1))


def segment(ax, ay, bx, by, width):
    """A straight stroke with round caps."""
    r = width / 2
    ex, ey = bx - ax, by - ay
    length2 = ex * ex + ey * ey or 1e-12

    def dist(x, y):
        wx, wy = x - ax, y - ay
        t = min(max((wx * ex + wy * ey) / length2, 0.0), 1.0)
        return math.hypot(wx - ex * t, wy - ey * t) - r
    return Shape(dist, (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r))


def arc(cx, cy, radius, a0, a1, width):
    """A round-capped stroke along a circle from angle a0 to a1 (radians,
    y pointing down, so negative angles are above the centre)."""
    r = width / 2
    span = a1 - a0
    ends = [(cx + radius * math.cos(a), cy + radius * math.sin(a)) for a in (a0, a1)]

    def dist(x, y):
        rel = (math.atan2(y - cy, x - cx) - a0) % (2 * math.pi)
        if rel <= span:
            return abs(math.hypot(x - cx, y - cy) - radius) - r
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - r
    e = radius + r
    return Shape(dist, (cx - e, cy - e, cx + e, cy + e))


def polygon(points):
    pts = list(points)

    def dist(x, y):
        best, sign = float("inf"), 1.0
        xj, yj = pts[-1]
        for xi, yi in pts:
            ex, ey = xj - xi, yj - yi
            wx, wy = x - xi, y - yi
            t = min(max((wx * ex + wy * ey) / (ex * ex + ey * ey or 1e-12), 0.0), 1.0)
            dx, dy = wx - ex * t, wy - ey * t
            best = min(best, dx * dx + dy * dy)
            above, below, left = y >= yi, y < yj, ex * wy > ey * wx
            if (above and below and left) or (not above and not below and not left):
                sign = -sign
            xj, yj = xi, yi
        return sign * math.sqrt(best)
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    return Shape(dist, (min(xs), min(ys), max(xs), max(ys)))


def star_points(cx, cy, outer, inner, tips=5, turn=-math.pi / 2):
    pts = []
    for i in range(tips * 2):
        r = outer if i % 2 == 0 else inner
        a = turn + i * math.pi / tips
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def union(*shapes):
    fs = [s.dist for s in shapes]
    return Shape(lambda x, y: min(f(x, y) for f in fs),
                 (min(s.box[0] for s in shapes), min(s.box[1] for s in shapes),
                  max(s.box[2] for s in shapes), max(s.box[3] for s in shapes)))


def intersect(a, b):
    fa, fb = a.dist, b.dist
    return Shape(lambda x, y: max(fa(x, y), fb(x, y)),
                 (max(a.box[0], b.box[0]), max(a.box[1], b.box[1]),
                  min(a.box[2], b.box[2]), min(a.box[3], b.box[3])))


def subtract(a, b):
    fa, fb = a.dist, b.dist
    return Shape(lambda x, y: max(fa(x, y), -fb(x, y)), a.box)


def grow(s, amount):
    """Pushes the edge outwards (negative amounts shrink); corners round off."""
    f = s.dist
    x0, y0, x1, y1 = s.box
    m = max(amount, 0.0)
    return Shape(lambda x, y: f(x, y) - amount, (x0 - m, y0 - m, x1 + m, y1 + m))


def outline(s, width):
    """A stroke of the given width centred on the edge of a shape."""
    f = s.dist
    h = width / 2
    x0, y0, x1, y1 = s.box
    return Shape(lambda x, y: abs(f(x, y)) - h, (x0 - h, y0 - h, x1 + h, y1 + h))


def move(s, dx, dy):
    f = s.dist
    x0, y0, x1, y1 = s.box
    return Shape(lambda x, y: f(x - dx, y - dy), (x0 + dx, y0 + dy, x1 + dx, y1 + dy))


def rotate(s, angle, cx, cy):
    f = s.dist
    c, n = math.cos(angle), math.sin(angle)

    def dist(x, y):
        px, py = x - cx, y - cy
        return f(cx + px * c + py * n, cy - px * n + py * c)
    x0, y0, x1, y1 = s.box
    corners = [(cx + (px - cx) * c - (py - cy) * n, cy + (px - cx) * n + (py - cy) * c)
               for px in (x0, x1) for py in (y0, y1)]
    return Shape(dist, (min(p[0] for p in corners), min(p[1] for p in corners),
                        max(p[0] for p in corners), max(p[1] for p in corners)))


def mirror_x(points, width):
    return [(width - x, y) for x, y in points]


# --------------------------------------------------------- coverage & canvas

SUPERSAMPLE = 5
SUB_OFFSETS = [(i + 0.5) / SUPERSAMPLE for i in range(SUPERSAMPLE)]


def coverage(f, x, y):
    """Fraction of pixel (x, y) inside the shape. Pixels clearly in or out are
    decided from the distance at the centre; edge pixels are supersampled."""
    d = f(x + 0.5, y + 0.5)
    if d >= 1.0:
        return 0.0
    if d <= -1.0:
        return 1.0
    hits = sum(1 for oy in SUB_OFFSETS for ox in SUB_OFFSETS if f(x + ox, y + oy) < 0.0)
    return hits / (SUPERSAMPLE * SUPERSAMPLE)


class Mask:
    """Per-pixel coverage; shapes added to it merge by maximum, so strokes
    built from many pieces stay even where the pieces overlap."""

    def __init__(self, width, height):
        self.w, self.h = width, height
        self.a = [0.0] * (width * height)
        self.box = None

    def _range(self, box):
        x0, y0, x1, y1 = box
        r = (max(int(math.floor(x0)) - 1, 0), max(int(math.floor(y0)) - 1, 0),
             min(int(math.ceil(x1)) + 1, self.w), min(int(math.ceil(y1)) + 1, self.h))
        if self.box is None:
            self.box = r
        else:
            b = self.box
            self.box = (min(b[0], r[0]), min(b[1], r[1]), max(b[2], r[2]), max(b[3], r[3]))
        return r

    def add(self, shape, amount=1.0):
        x0, y0, x1, y1 = self._range(shape.box)
        f, a, w = shape.dist, self.a, self.w
        for y in range(y0, y1):
            for x in range(x0, x1):
                c = coverage(f, x, y) * amount
                if c > a[y * w + x]:
                    a[y * w + x] = c

    def add_field(self, field, box):
        """Adds a soft value field(x, y) in 0..1 sampled at pixel centres."""
        x0, y0, x1, y1 = self._range(box)
        a, w = self.a, self.w
        for y in range(y0, y1):
            for x in range(x0, x1):
                c = min(max(field(x + 0.5, y + 0.5), 0.0), 1.0)
                if c > a[y * w + x]:
                    a[y * w + x] = c


class Canvas:
    """Straight-alpha RGBA image in floats. Fully transparent pixels keep the
    bleed colour so filtered edges do not pick up a dark fringe."""

    def __init__(self, width, height, bleed=WHITE):
        self.w, self.h = width, height
        n = width * height
        self.r, self.g, self.b = [bleed[0]] * n, [bleed[1]] * n, [bleed[2]] * n
        self.a = [0.0] * n

    def fill(self, mask, colour, opacity=1.0):
        """Composites a colour (an (r, g, b) tuple or a function of x, y)
        through the mask over the image."""
        if mask.box is None:
            return
        x0, y0, x1, y1 = mask.box
        varying = callable(colour)
        for y in range(y0, y1):
            for x in range(x0, x1):
                i = y * self.w + x
                sa = mask.a[i] * opacity
                if sa <= 0.0:
                    continue
                cr, cg, cb = colour(x + 0.5, y + 0.5) if varying else colour
                keep = self.a[i] * (1.0 - sa)
                out = sa + keep
                self.r[i] = (cr * sa + self.r[i] * keep) / out
                self.g[i] = (cg * sa + self.g[i] * keep) / out
                self.b[i] = (cb * sa + self.b[i] * keep) / out
                self.a[i] = out

    def draw(self, shape, colour, opacity=1.0):
        mask = Mask(self.w, self.h)
        mask.add(shape)
        self.fill(mask, colour, opacity)

    def draw_outlined(self, shape, colour, edge_colour, edge_width):
        self.draw(grow(shape, edge_width), edge_colour)
        self.draw(shape, colour)

    def draw_field(self, field, box, colour, opacity=1.0):
        mask = Mask(self.w, self.h)
        mask.add_field(field, box)
        self.fill(mask, colour, opacity)

    def save(self, *parts):
        self.save_as(os.path.join(CONTENT, "textures", *parts))

    def save_as(self, path):
        out = bytearray(self.w * self.h * 4)
        for i in range(self.w * self.h):
            out[4 * i] = round(self.r[i] * 255)
            out[4 * i + 1] = round(self.g[i] * 255)
            out[4 * i + 2] = round(self.b[i] * 255)
            out[4 * i + 3] = round(self.a[i] * 255)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        write_png(path, self.w, self.h, out)


def soft_disc(cx, cy, radius, peak=1.0):
    """A round glow field: peak at the centre, falling smoothly to 0 at radius."""
    def field(x, y):
        t = max(1.0 - (math.hypot(x - cx, y - cy) / radius) ** 2, 0.0)
        return peak * t * t
    return field


def vertical_gradient(top, bottom, y0, y1):
    def colour(x, y):
        t = min(max((y - y0) / (y1 - y0), 0.0), 1.0)
        return tuple(a + (b - a) * t for a, b in zip(top, bottom))
    return colour


# -------------------------------------------------------------------- faces

def eye(c, cx, cy, rx, ry):
    c.draw(ellipse(cx, cy, rx, ry), DARK)
    c.draw(circle(cx - rx * 0.35, cy - ry * 0.4, rx * 0.38), WHITE)


def face_happy():
    c = Canvas(128, 128, DARK)
    for cx in (44, 84):
        eye(c, cx, 50, 9, 13)
    for cx in (24, 104):
        c.draw(ellipse(cx, 76, 10, 6), (1.0, 0.45, 0.55), 0.6)
    mouth = intersect(circle(64, 70, 28), rounded_rect(0, 70.5, 128, 128, 0))
    c.draw(grow(mouth, 1.5), DARK)
    c.draw(intersect(grow(mouth, -4), circle(64, 102, 16)), (0.93, 0.33, 0.40))
    c.save("faces", "happy.png")


def tear_drop(cx, top, r):
    bottom = top + r * 2.6
    return union(circle(cx, bottom - r, r),
                 polygon([(cx, top), (cx - r * 0.93, bottom - r * 1.35), (cx + r * 0.93, bottom - r * 1.35)]))


def face_sad():
    c = Canvas(128, 128, DARK)
    for cx in (44, 84):
        eye(c, cx, 56, 8, 11)
    c.draw(segment(30, 38, 52, 29, 6), DARK)
    c.draw(segment(98, 38, 76, 29, 6), DARK)
    c.draw(arc(64, 114, 26, math.radians(-150), math.radians(-30), 7), DARK)
    c.draw_outlined(tear_drop(33, 68, 6), (0.45, 0.75, 1.0), DARK, 2.5)
    c.save("faces", "sad.png")


def curved_horn(base_outer, base_inner, tip, bend):
    """A horn outline: two quadratic curves from the base corners to the tip,
    both pulled sideways by `bend` so the horn curls."""
    def curve(p, q, steps=10):
        mx, my = (p[0] + q[0]) / 2 + bend[0], (p[1] + q[1]) / 2 + bend[1]
        out = []
        for i in range(steps + 1):
            t = i / steps
            u = 1 - t
            out.append((u * u * p[0] + 2 * u * t * mx + t * t * q[0],
                        u * u * p[1] + 2 * u * t * my + t * t * q[1]))
        return out
    return polygon(curve(base_outer, tip) + curve(tip, base_inner)[1:])


def face_devil():
    c = Canvas(128, 128, DARK)
    red, edge = (0.86, 0.12, 0.10), DARK
    left_horn = [(8, 32), (34, 20), (14, 4)]
    for pts, bend in ((left_horn, (-6, 1)), (mirror_x(left_horn, 128), (6, 1))):
        outer, inner, tip = pts
        c.draw_outlined(curved_horn(outer, inner, tip, bend), red, edge, 3)
    left_lid = [(20, 0), (64, 0), (64, 58), (20, 40)]
    for cx, lid in ((44, left_lid), (84, mirror_x(left_lid, 128))):
        c.draw(subtract(ellipse(cx, 57, 10, 12), polygon(lid)), DARK)
        c.draw(circle(cx + (-2 if cx < 64 else 2), 59, 2.6), (1.0, 0.85, 0.25))
    c.draw(segment(29, 37, 55, 47, 8), DARK)
    c.draw(segment(99, 37, 73, 47, 8), DARK)
    mouth = intersect(circle(64, 56, 42), rounded_rect(0, 76.5, 128, 128, 0))
    c.draw(grow(mouth, 1.5), DARK)
    for x in (44, 76):
        c.draw(grow(polygon([(x, 77), (x + 8, 77), (x + 4, 88)]), 0.8), WHITE)
    c.save("faces", "devil.png")


# -------------------------------------------------------------------- glass

GLASS_W, GLASS_H = 270, 480
GLASS_IMPACT = (138.0, 226.0)
GLASS_FRAMES = 4
# Typical length of a radial crack in each frame, the frame in which each of
# the radial cracks (going round the impact) first shows, the web rings as
# (radius, frame) and the side branches as (frame, count, min and max length).
RADIAL_REACH = (34.0, 105.0, 225.0, 700.0)
RADIAL_APPEARS = (0, 3, 2, 1, 0, 3, 2, 0, 1, 3, 0, 2, 3, 1, 0, 2, 3, 1, 0, 2)
GLASS_RINGS = ((22, 1), (50, 2), (92, 2), (145, 3), (205, 3), (275, 3))
GLASS_BRANCHES = ((2, 10, 18, 50), (3, 22, 30, 110))

Radial = namedtuple("Radial", "heading path reach")
Crack = namedtuple("Crack", "points frame width")
Facet = namedtuple("Facet", "points frame opacity")


def truncate(points, length):
    """The leading part of a polyline, cut at the given length."""
    out = [points[0]]
    left = length
    for a, b in zip(points, points[1:]):
        step = math.hypot(b[0] - a[0], b[1] - a[1])
        if step >= left:
            t = left / step if step else 0.0
            out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
            return out
        out.append(b)
        left -= step
    return out


def wander(rng, start, heading, length, wobble, step=(8.0, 15.0), hold=0.65):
    """A jagged crack path that wobbles around a general heading."""
    x, y = start
    drift = 0.0
    points = [start]
    travelled = 0.0
    while travelled < length:
        s = rng.uniform(*step)
        drift = drift * hold + rng.uniform(-wobble, wobble)
        x += math.cos(heading + drift) * s
        y += math.sin(heading + drift) * s
        travelled += s
        points.append((x, y))
    return points


def ring_cracks(rng, radials):
    """Cracks joining neighbouring radial cracks around the impact, like a
    web, and faint facets of lit glass between some of them."""
    cracks, facets = [], []
    inner = {}
    for radius, frame in GLASS_RINGS:
        live = sorted((i for i, r in enumerate(radials) if r.reach[frame] >= radius * 1.15),
                      key=lambda i: radials[i].heading)
        for a, b in zip(live, live[1:] + live[:1]):
            gap = (radials[b].heading - radials[a].heading) % (2 * math.pi)
            if gap > 1.3 or rng.random() < 0.2:
                continue
            pa = truncate(radials[a].path, radius * rng.uniform(0.85, 1.15))[-1]
            pb = truncate(radials[b].path, radius * rng.uniform(0.85, 1.15))[-1]
            pieces = rng.randint(2, 4)
            points = [pa]
            for k in range(1, pieces):
                t = k / pieces
                sag = rng.uniform(0.88, 0.97)
                mx = pa[0] + (pb[0] - pa[0]) * t
                my = pa[1] + (pb[1] - pa[1]) * t
                points.append((GLASS_IMPACT[0] + (mx - GLASS_IMPACT[0]) * sag + rng.uniform(-2, 2),
                               GLASS_IMPACT[1] + (my - GLASS_IMPACT[1]) * sag + rng.uniform(-2, 2)))
            points.append(pb)
            cracks.append(Crack(points, frame, 1.3))
            if rng.random() < 0.35:
                qa, qb = inner.get(a, GLASS_IMPACT), inner.get(b, GLASS_IMPACT)
                facets.append(Facet([qa] + points + [qb], frame, rng.uniform(0.04, 0.11)))
            inner[a], inner[b] = pa, pb
    return cracks, facets


def branch_cracks(rng, radials):
    """Short side cracks splitting off the radial ones in the later frames."""
    cracks = []
    for frame, amount, shortest, longest in GLASS_BRANCHES:
        for _ in range(amount):
            radial = rng.choice([r for r in radials if r.reach[frame] > 40])
            here = truncate(radial.path, rng.uniform(25, min(radial.reach[frame], 320)))
            (x0, y0), (x1, y1) = here[-2], here[-1]
            heading = math.atan2(y1 - y0, x1 - x0) + rng.choice((-1, 1)) * rng.uniform(0.4, 0.9)
            branch = wander(rng, here[-1], heading, rng.uniform(shortest, longest), 0.3, (6.0, 11.0))
            cracks.append(Crack(branch, frame, 1.0))
    return cracks


def build_glass(seed=11):
    """Lays out every crack once. Radial cracks reach further frame by frame;
    ring and branch cracks stay once they have appeared, so each frame grows
    out of the one before."""
    rng = random.Random(seed)
    count = len(RADIAL_APPEARS)
    radials = []
    for i, appears in enumerate(RADIAL_APPEARS):
        heading = (i + rng.uniform(-0.3, 0.3)) * 2 * math.pi / count
        path = wander(rng, GLASS_IMPACT, heading, 720, 0.22)
        reach = [RADIAL_REACH[f] * rng.uniform(0.75, 1.25) if f >= appears else 0.0
                 for f in range(GLASS_FRAMES)]
        radials.append(Radial(heading, path, reach))
    cracks, facets = ring_cracks(rng, radials)
    return radials, cracks + branch_cracks(rng, radials), facets


def radial_width(distance):
    return 1.1 + 2.2 * math.exp(-distance / 70.0)


def add_crack(masks, points, width_at):
    glow, body, shine = masks
    travelled = 0.0
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        w = width_at(travelled)
        travelled += math.hypot(bx - ax, by - ay)
        glow.add(segment(ax, ay, bx, by, w + 4.0))
        body.add(segment(ax, ay, bx, by, w))
        shine.add(segment(ax, ay, bx, by, max(w * 0.4, 0.6)))


def glass_frame(frame, radials, cracks, facets):
    c = Canvas(GLASS_W, GLASS_H, (0.85, 0.93, 1.0))
    for facet in facets:
        if facet.frame <= frame:
            c.draw(polygon(facet.points), WHITE, facet.opacity)

    masks = tuple(Mask(GLASS_W, GLASS_H) for _ in range(3))
    for radial in radials:
        if radial.reach[frame] > 0.0:
            add_crack(masks, truncate(radial.path, radial.reach[frame]), radial_width)
    for crack in cracks:
        if crack.frame <= frame:
            add_crack(masks, crack.points, lambda _, w=crack.width: w)
    for mask, colour, opacity in zip(masks, ((0.60, 0.80, 1.0), (0.80, 0.90, 1.0), WHITE), (0.25, 0.70, 0.90)):
        c.fill(mask, colour, opacity)

    ix, iy = GLASS_IMPACT
    spot = 10.0 + 3.0 * frame
    c.draw_field(soft_disc(ix, iy, spot, 0.8), (ix - spot, iy - spot, ix + spot, iy + spot), WHITE)
    c.save("glass", "glass_%d.png" % frame)


def glass_frames():
    radials, cracks, facets = build_glass()
    for frame in range(GLASS_FRAMES):
        glass_frame(frame, radials, cracks, facets)


# -------------------------------------------------------------------- icons

GOLD_TOP, GOLD_BOTTOM, GOLD_EDGE = (1.0, 0.86, 0.25), (1.0, 0.60, 0.08), (0.55, 0.27, 0.04)


def icon_star():
    c = Canvas(256, 256, GOLD_EDGE)
    star = grow(polygon(star_points(128, 136, 104, 44)), 8)
    c.draw_outlined(star, vertical_gradient(GOLD_TOP, GOLD_BOTTOM, 30, 230), GOLD_EDGE, 8)
    c.draw(rotate(ellipse(108, 112, 24, 9), math.radians(-35), 108, 112), WHITE, 0.55)
    c.save("icons", "completed_0.png")


def icon_trophy():
    c = Canvas(256, 256, GOLD_EDGE)
    cup = union(rounded_rect(60, 34, 196, 78, 6),
                intersect(circle(128, 78, 68), rounded_rect(0, 78, 256, 256, 0)))
    handles = union(arc(64, 92, 30, math.radians(90), math.radians(270), 14),
                    arc(192, 92, 30, math.radians(-90), math.radians(90), 14))
    stem = polygon([(116, 140), (140, 140), (148, 188), (108, 188)])
    base = rounded_rect(80, 184, 176, 212, 8)
    plinth = rounded_rect(62, 208, 194, 234, 8)
    gold = vertical_gradient(GOLD_TOP, GOLD_BOTTOM, 34, 234)
    c.draw(grow(union(cup, handles, stem, base, plinth), 7), GOLD_EDGE)
    c.draw(handles, gold)
    c.draw(union(cup, stem, base), gold)
    c.draw(plinth, (0.45, 0.25, 0.12))
    c.draw(rounded_rect(100, 216, 156, 226, 4), GOLD_TOP)
    c.draw(grow(polygon(star_points(128, 92, 30, 13)), 2), (1.0, 0.96, 0.75))
    c.draw(intersect(cup, rounded_rect(74, 44, 88, 120, 7)), WHITE, 0.45)
    c.save("icons", "completed_1.png")


def icon_thumbs_up():
    c = Canvas(256, 256, DARK)
    skin, sleeve = (1.0, 0.80, 0.32), (0.20, 0.50, 0.92)
    thumb = segment(114, 132, 138, 40, 44)
    fist = rounded_rect(96, 118, 206, 226, 24)
    cuff = rounded_rect(40, 112, 98, 234, 10)
    c.draw(grow(union(thumb, fist, cuff), 7), DARK)
    c.draw(cuff, sleeve)
    c.draw(rounded_rect(40, 112, 56, 234, 6), (0.14, 0.38, 0.75))
    c.draw(union(thumb, fist), skin)
    for y in (146, 174, 200):
        c.draw(segment(150, y, 204, y, 6), DARK)
    c.draw(segment(112, 118, 150, 118, 6), DARK)
    c.draw(intersect(grow(thumb, -8), rounded_rect(104, 36, 124, 110, 10)), WHITE, 0.45)
    c.save("icons", "completed_2.png")


def tangent_point(centre, r, p, side):
    """Point where a line from p touches the circle; side picks which of the two."""
    dx, dy = centre[0] - p[0], centre[1] - p[1]
    d = math.hypot(dx, dy)
    a = math.atan2(dy, dx) + side * math.asin(r / d)
    t = math.sqrt(d * d - r * r)
    return (p[0] + math.cos(a) * t, p[1] + math.sin(a) * t)


def heart(cx, top, half_width, bottom):
    r = half_width * 0.52
    left, right = (cx - half_width + r, top + r), (cx + half_width - r, top + r)
    tip = (cx, bottom)
    body = polygon([tangent_point(left, r, tip, -1), left, (cx, top + r * 0.6), right,
                    tangent_point(right, r, tip, 1), tip])
    return union(circle(*left, r), circle(*right, r), body)


def icon_broken_heart():
    c = Canvas(256, 256, (0.35, 0.03, 0.08))
    shape = heart(128, 44, 94, 218)
    crack = [(128, 60), (112, 100), (142, 130), (114, 162), (138, 192), (128, 236)]
    left_side = polygon([(-10, -10), (128, -10)] + crack + [(128, 270), (-10, 270)])
    red, edge = vertical_gradient((0.98, 0.28, 0.32), (0.80, 0.08, 0.16), 30, 230), (0.35, 0.03, 0.08)
    halves = (rotate(move(intersect(shape, left_side), -8, 0), math.radians(-7), 120, 230),
              rotate(move(subtract(shape, left_side), 8, 0), math.radians(7), 136, 230))
    for half in halves:
        c.draw_outlined(half, red, edge, 7)
    shine = rotate(ellipse(82, 92, 20, 10), math.radians(-40), 82, 92)
    c.draw(intersect(grow(halves[0], -8), shine), WHITE, 0.55)
    c.save("icons", "failed_0.png")


def icon_sad_circle():
    c = Canvas(256, 256, DARK)
    c.draw_outlined(circle(128, 128, 104), vertical_gradient((0.58, 0.56, 0.95), (0.38, 0.36, 0.78), 24, 232),
                    DARK, 8)
    for cx in (88, 168):
        c.draw(segment(cx - 18, 86, cx + 18, 122, 13), DARK)
        c.draw(segment(cx + 18, 86, cx - 18, 122, 13), DARK)
    c.draw(arc(128, 214, 50, math.radians(-145), math.radians(-35), 13), DARK)
    c.draw(intersect(circle(128, 128, 96), rotate(ellipse(76, 62, 30, 12), math.radians(-35), 76, 62)),
           WHITE, 0.45)
    c.save("icons", "failed_1.png")


# ----------------------------------------------------------------------- UI

def ui_round_button():
    c = Canvas(256, 256)
    disc = circle(128, 128, 126)
    c.draw(disc, vertical_gradient((1.0, 1.0, 1.0), (0.84, 0.85, 0.88), 40, 254))
    c.draw(outline(circle(128, 128, 120), 3), (0.72, 0.74, 0.78), 0.5)
    c.draw(intersect(circle(128, 128, 112), ellipse(128, 64, 84, 44)), WHITE, 0.6)
    c.save("ui", "round_button.png")


def ui_panel():
    c = Canvas(96, 96)
    c.draw(rounded_rect(1, 1, 95, 95, 22), WHITE)
    c.draw(outline(rounded_rect(4, 4, 92, 92, 19), 2), (0.84, 0.86, 0.90))
    c.save("ui", "panel.png")


def ui_bars():
    back = Canvas(64, 32, (0.12, 0.12, 0.16))
    back.draw(rounded_rect(1, 1, 63, 31, 15), (0.12, 0.12, 0.16), 0.75)
    back.draw(outline(rounded_rect(2, 2, 62, 30, 14), 2), WHITE, 0.45)
    back.save("ui", "bar_back.png")

    fill = Canvas(64, 32)
    fill.draw(rounded_rect(3, 3, 61, 29, 13), vertical_gradient(WHITE, (0.78, 0.78, 0.80), 6, 29))
    fill.draw(rounded_rect(9, 7, 55, 12, 2.5), WHITE, 0.7)
    fill.save("ui", "bar_fill.png")


def ui_touch_hint():
    c = Canvas(256, 256, DARK)
    tap = (112, 70)
    for r, w, o in ((28, 8, 0.9), (48, 7, 0.6), (68, 6, 0.35)):
        c.draw(outline(circle(*tap, r), w), WHITE, o)
    finger = segment(112, 70, 112, 150, 34)
    knuckles = union(*(segment(x, 148, x, 176, 28) for x in (142, 168, 192)))
    palm = rounded_rect(94, 140, 206, 232, 30)
    thumb = segment(100, 200, 76, 160, 30)
    wrist = rounded_rect(116, 220, 186, 256, 0)
    hand = union(finger, knuckles, palm, thumb, wrist)
    c.draw(grow(hand, 6), DARK)
    c.draw(hand, vertical_gradient(WHITE, (0.86, 0.88, 0.92), 60, 256))
    c.draw(rounded_rect(104, 58, 120, 78, 7), (0.80, 0.84, 0.90))
    for x in (155, 180):
        c.draw(segment(x, 150, x, 170, 4), DARK)
    c.save("ui", "touch_hint.png")


def ui_pause():
    c = Canvas(128, 128)
    c.draw(union(rounded_rect(32, 22, 56, 106, 7), rounded_rect(72, 22, 96, 106, 7)), WHITE)
    c.save("ui", "pause.png")


# ---------------------------------------------------------------- particles

def particle_spark():
    c = Canvas(32, 32)
    c.draw_field(soft_disc(16, 16, 15.5), (0, 0, 32, 32), WHITE)
    c.save("particles", "spark.png")


def particle_star():
    c = Canvas(32, 32)
    c.draw_field(soft_disc(16, 16, 15.5, 0.35), (0, 0, 32, 32), WHITE)
    c.draw(grow(polygon(star_points(16, 16.8, 14, 5.5)), 0.6), WHITE)
    c.save("particles", "star.png")


def shadow_blob():
    """A blob shadow that reads at a glance on road and grass: fully dark
    over the inner half, where the object stands, then a wide soft rim."""
    def field(x, y):
        r = math.hypot(x - 32, y - 32) / 31.5
        t = min(max((1.0 - r) / 0.55, 0.0), 1.0)
        return t * t * (3 - 2 * t)
    # Black, so the filtered rim never lightens the ground; only alpha varies.
    c = Canvas(64, 64, bleed=(0.0, 0.0, 0.0))
    c.draw_field(field, (0, 0, 64, 64), (0.0, 0.0, 0.0))
    c.save("fx", "shadow.png")


HAZARD_YELLOW = (1.0, 0.82, 0.1)


def barrel_mark():
    """Laid over a barrel's front: two yellow-and-black striped bands and a
    warning triangle between them, so a barrel never passes for a red ball.
    The barrel is 1.25 times taller than wide; the triangle is drawn flatter
    by as much."""
    c = Canvas(128, 128, bleed=DARK)
    for top in (14, 98):
        band = rounded_rect(-4, top, 132, top + 16, 0)
        c.draw(band, HAZARD_YELLOW)
        for k in range(-2, 10):
            x = k * 16
            c.draw(intersect(band, polygon([(x, top + 16), (x + 8, top + 16), (x + 16, top), (x + 8, top)])),
                   DARK)
    tip, base = (64, 36), 84
    c.draw_outlined(polygon([tip, (24, base), (104, base)]), HAZARD_YELLOW, DARK, 4)
    c.draw(rounded_rect(59, 48, 69, 70, 4), DARK)
    c.draw(circle(64, 77, 5), DARK)
    c.save("fx", "barrel_mark.png")


# ------------------------------------------------------------------ symbols

SYMBOL_EDGE = (0.08, 0.08, 0.12)


def symbol(name, shape):
    c = Canvas(64, 64)
    c.draw(grow(shape, 3), SYMBOL_EDGE, 0.65)
    c.draw(shape, WHITE)
    c.save("symbols", name + ".png")


def symbols():
    symbol("blue", outline(circle(32, 32, 20), 9))
    symbol("green", grow(polygon([(32, 12), (53, 49), (11, 49)]), 3))
    symbol("red", rounded_rect(13, 13, 51, 51, 4))
    symbol("yellow", grow(polygon(star_points(32, 33.5, 25, 10.5)), 1.5))


# ------------------------------------------------------------------- sounds

RATE = 22050
# The music holds nothing above 2.4 kHz (its highest note's third
# harmonic), which half the rate carries whole, at half the size.
MUSIC_RATE = 11025
PEAK = 10 ** (-3 / 20)

IMA_STEPS = [
    7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66, 73, 80, 88, 97,
    107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408, 449, 494, 544, 598, 658, 724, 796,
    876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066, 2272, 2499, 2749, 3024, 3327, 3660, 4026, 4428, 4871,
    5358, 5894, 6484, 7132, 7845, 8630, 9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385,
    24623, 27086, 29794, 32767]
IMA_INDEX_MOVES = [-1, -1, -1, -1, 2, 4, 6, 8]


def ima_adpcm_block(samples, first, per_block, index):
    """One block of IMA ADPCM from samples[first:]: its bytes, the step index
    it ends at and its squared error. After the header (the first sample
    and the step index in the clear) a 4-bit code a sample, low nibble
    first, each the code that lands nearest, found bit by bit."""
    predicted = samples[first]
    out = bytearray(struct.pack("<hBB", predicted, index, 0))
    codes, error = [], 0
    for i in range(first + 1, first + per_block):
        target = samples[i] if i < len(samples) else 0
        step = IMA_STEPS[index]
        diff = target - predicted
        code = 8 if diff < 0 else 0
        diff = abs(diff)
        moved = step >> 3
        for bit, part in ((4, step), (2, step >> 1), (1, step >> 2)):
            if diff >= part:
                code |= bit
                diff -= part
                moved += part
        predicted = max(-32768, min(32767, predicted - moved if code & 8 else predicted + moved))
        index = max(0, min(88, index + IMA_INDEX_MOVES[code & 7]))
        codes.append(code)
        error += (target - predicted) ** 2
    out += bytes(low | (high << 4) for low, high in zip(codes[0::2], codes[1::2]))
    return bytes(out), index, error


def ima_adpcm_blocks(samples, block_align):
    """Mono 16-bit samples as IMA ADPCM blocks of block_align bytes, the last
    padded with silence. Each block goes on from the step the one before
    ended at; the first starts from the step that codes it best, so a sound
    that starts loud is not smeared while the step grows."""
    per_block = (block_align - 4) * 2 + 1
    block, index, _ = min((ima_adpcm_block(samples, 0, per_block, start) for start in range(89)),
                          key=lambda coded: coded[2])
    out = bytearray(block)
    for first in range(per_block, len(samples), per_block):
        block, index, _ = ima_adpcm_block(samples, first, per_block, index)
        out += block
    return bytes(out), per_block


def riff_chunk(kind, body):
    return kind + struct.pack("<I", len(body)) + body + (b"\0" if len(body) % 2 else b"")


def write_wav(name, samples, fade_in=0.002, fade_out=0.010, loop=False, rate=RATE):
    """Fades the ends (not those of a loop, whose end runs on into its
    start), normalises the peak to -3 dBFS and writes mono IMA ADPCM: a
    quarter of 16-bit PCM's size for a coding noise the game's short,
    loud sounds and soft music cover."""
    n = len(samples)
    fi, fo = max(int(fade_in * rate), 1), max(int(fade_out * rate), 1)
    shaped = []
    for i, s in enumerate(samples):
        gain = 1.0 if loop else min(1.0, i / fi, (n - 1 - i) / fo)
        shaped.append(s * gain)
    scale = PEAK / (max(abs(s) for s in shaped) or 1.0)
    pcm = [int(round(s * scale * 32767)) for s in shaped]
    block_align = 256 * max(1, rate // 11025)
    data, per_block = ima_adpcm_blocks(pcm, block_align)
    fmt = struct.pack("<HHIIHHHH", 0x11, 1, rate, rate * block_align // per_block, block_align, 4, 2, per_block)
    body = b"WAVE" + riff_chunk(b"fmt ", fmt) + riff_chunk(b"fact", struct.pack("<I", n)) + riff_chunk(b"data", data)
    path = os.path.join(CONTENT, "sounds", name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", len(body)) + body)


def silence(seconds, rate=RATE):
    return [0.0] * int(seconds * rate)


def add_note(buf, start, length, freq, harmonics=(1.0,), decay=0.3, attack=0.006, vibrato=0.0, droop=0.0,
             wrap=False, rate=RATE):
    """Mixes a note into buf: harmonic amplitudes over the fundamental, an
    exponential decay, optional vibrato depth and a downward pitch droop.
    With wrap, what runs past the end of buf goes on at its start (a loop)."""
    first = int(start * rate)
    phase = 0.0
    for i in range(int(length * rate)):
        if first + i >= len(buf) and not wrap:
            break
        t = i / rate
        f = freq * (1.0 + vibrato * math.sin(2 * math.pi * 5.5 * t) - droop * t / length)
        phase += 2 * math.pi * f / rate
        env = min(1.0, t / attack) * math.exp(-t / decay) * min(1.0, (length - t) / 0.03)
        buf[(first + i) % len(buf)] += env * sum(a * math.sin(phase * (k + 1)) for k, a in enumerate(harmonics))


def sound_pop(index, freq, seconds, seed):
    rng = random.Random(seed)
    out = []
    phase = 0.0
    for i in range(int(seconds * RATE)):
        t = i / RATE
        f = freq * (1.0 + 1.4 * (1.0 - math.exp(-t / 0.012)))
        phase += 2 * math.pi * f / RATE
        body = math.exp(-t / (seconds * 0.28))
        tone = math.sin(phase) * body + 0.25 * math.sin(2 * phase) * math.exp(-t / 0.01)
        out.append(tone + rng.uniform(-1.0, 1.0) * 0.5 * math.exp(-t / 0.003))
    write_wav("pop_%d.wav" % index, out, fade_in=0.001, fade_out=0.006)


def sound_win():
    buf = silence(1.2)
    bright = (1.0, 0.35, 0.15, 0.05)
    for k, freq in enumerate((523.25, 659.26, 783.99, 1046.50)):
        add_note(buf, k * 0.12, 0.40, freq, bright, decay=0.18)
    for freq in (1046.50, 1318.51, 1567.98):
        add_note(buf, 0.50, 0.70, freq, bright, decay=0.28, vibrato=0.004)
    write_wav("win.wav", buf)


def sound_lose():
    buf = silence(1.2)
    soft = (1.0, 0.0, 0.11, 0.0, 0.04)
    for k, freq in enumerate((392.00, 369.99, 349.23)):
        add_note(buf, k * 0.25, 0.27, freq, soft, decay=0.35, attack=0.012)
    add_note(buf, 0.75, 0.45, 329.63, soft, decay=0.5, attack=0.012, vibrato=0.012, droop=0.06)
    write_wav("lose.wav", buf)


def sound_glass():
    rng = random.Random(5)
    buf = silence(0.5)
    fast = slow = 0.0
    for i in range(len(buf)):
        t = i / RATE
        n = rng.uniform(-1.0, 1.0)
        fast += (n - fast) * 0.85
        slow += (n - slow) * 0.35
        burst = math.exp(-t / 0.07) + (0.5 * math.exp(-(t - 0.06) / 0.05) if t > 0.06 else 0.0)
        thud = 0.6 * math.sin(2 * math.pi * 90 * t) * math.exp(-t / 0.03)
        buf[i] = (fast - slow) * burst + thud
    for _ in range(14):
        add_note(buf, rng.uniform(0.0, 0.32), 0.16, rng.uniform(2200, 7500), (rng.uniform(0.15, 0.5),),
                 decay=rng.uniform(0.02, 0.09), attack=0.001)
    write_wav("glass.wav", buf, fade_in=0.001, fade_out=0.03)


def sound_click():
    rng = random.Random(3)
    out = []
    for i in range(int(0.04 * RATE)):
        t = i / RATE
        out.append(math.sin(2 * math.pi * 2200 * t) * math.exp(-t / 0.004)
                   + 0.6 * math.sin(2 * math.pi * 700 * t) * math.exp(-t / 0.008)
                   + 0.4 * rng.uniform(-1.0, 1.0) * math.exp(-t / 0.0015))
    write_wav("click.wav", out, fade_in=0.0005, fade_out=0.008)


def noise_burst(seconds, seed, smooth, decay):
    """Low-passed noise (smooth 0..1, higher is brighter) under an exponential decay."""
    rng = random.Random(seed)
    out, level = [], 0.0
    for i in range(int(seconds * RATE)):
        level += (rng.uniform(-1.0, 1.0) - level) * smooth
        out.append(level * math.exp(-i / RATE / decay))
    return out


def sound_shot():
    # A soft "thup": a falling tone under a puff of air, short enough for rapid fire.
    out = noise_burst(0.11, 11, 0.5, 0.02)
    phase = 0.0
    for i in range(len(out)):
        t = i / RATE
        phase += 2 * math.pi * (420.0 - 1800.0 * t) / RATE
        out[i] = 0.6 * out[i] + math.sin(phase) * math.exp(-t / 0.035)
    write_wav("shot.wav", out, fade_in=0.001, fade_out=0.01)


def sound_hit():
    # A dull knock of a ball sticking on a figure.
    out = noise_burst(0.08, 12, 0.25, 0.008)
    for i in range(len(out)):
        t = i / RATE
        out[i] = 0.5 * out[i] + math.sin(2 * math.pi * 180 * t) * math.exp(-t / 0.02) \
            + 0.3 * math.sin(2 * math.pi * 460 * t) * math.exp(-t / 0.01)
    write_wav("hit.wav", out, fade_in=0.0005, fade_out=0.01)


def sound_explosion():
    # A boom: dark rumbling noise with a low sweep and a bright crack at the start.
    rumble = noise_burst(0.7, 13, 0.06, 0.22)
    crack = noise_burst(0.7, 14, 0.8, 0.015)
    out = []
    phase = 0.0
    for i in range(len(rumble)):
        t = i / RATE
        phase += 2 * math.pi * (75.0 - 40.0 * t) / RATE
        out.append(3.0 * rumble[i] + 0.5 * crack[i] + 0.8 * math.sin(phase) * math.exp(-t / 0.18))
    write_wav("explosion.wav", out, fade_in=0.001, fade_out=0.08)


def sound_enemy_break():
    # A figure falling apart: a handful of small knocks tumbling after each other.
    rng = random.Random(15)
    buf = silence(0.45)
    for k in range(7):
        start = 0.015 + k * 0.05 + rng.uniform(0.0, 0.02)
        add_note(buf, start, 0.08, rng.uniform(240, 520), (1.0, 0.3), decay=0.02, attack=0.001)
    buf = [b + 0.25 * n for b, n in zip(buf, noise_burst(0.45, 16, 0.3, 0.12))]
    write_wav("enemy_break.wav", buf, fade_in=0.001, fade_out=0.04)


def sound_wave():
    # A wave sets off: two quick rising horn notes and a low drum under them.
    buf = silence(0.55)
    horn = (1.0, 0.5, 0.3, 0.15)
    add_note(buf, 0.0, 0.16, 392.00, horn, decay=0.2, attack=0.01)
    add_note(buf, 0.14, 0.38, 587.33, horn, decay=0.25, attack=0.01, vibrato=0.006)
    for i in range(len(buf)):
        t = i / RATE
        buf[i] += 0.9 * math.sin(2 * math.pi * (110 - 60 * t) * t) * math.exp(-t / 0.08)
    write_wav("wave.wav", buf, fade_in=0.001, fade_out=0.04)


def sound_miss():
    # A shot that met nothing: a soft, dull puff of air, lower than the shot.
    out = noise_burst(0.16, 17, 0.12, 0.05)
    for i in range(len(out)):
        t = i / RATE
        out[i] = out[i] * min(1.0, t / 0.015) + 0.25 * math.sin(2 * math.pi * 150 * t) * math.exp(-t / 0.04)
    write_wav("miss.wav", out, fade_in=0.002, fade_out=0.03)


def sound_warning():
    # An enemy close by: two quick falling tones, hard to miss over the pops.
    buf = silence(0.36)
    tone = (1.0, 0.0, 0.3, 0.0, 0.1)
    add_note(buf, 0.0, 0.15, 880.0, tone, decay=0.3, attack=0.004)
    add_note(buf, 0.17, 0.18, 659.26, tone, decay=0.3, attack=0.004)
    write_wav("warning.wav", buf, fade_in=0.001, fade_out=0.02)


MUSIC_BEAT = 0.5  # seconds: 120 beats a minute
MUSIC_CHORDS = [  # one bar of four beats each: root of the bass, chord tones
    (130.81, (261.63, 329.63, 392.00)),   # C
    (110.00, (220.00, 261.63, 329.63)),   # A minor
    (174.61, (349.23, 440.00, 523.25)),   # F
    (196.00, (392.00, 493.88, 587.33)),   # G
]
MUSIC_TUNE = [  # (beat, length in beats, frequency): a light tune in C major
    (0, 1, 659.26), (1, 0.5, 783.99), (1.5, 0.5, 659.26), (2, 1, 523.25), (3, 1, 587.33),
    (4, 1, 523.25), (5, 0.5, 659.26), (5.5, 0.5, 523.25), (6, 2, 440.00),
    (8, 1, 523.25), (9, 0.5, 587.33), (9.5, 0.5, 659.26), (10, 1, 698.46), (11, 1, 659.26),
    (12, 1, 587.33), (13, 1, 493.88), (14, 1.5, 587.33), (15.5, 0.5, 493.88),
]


def music_loop():
    """Four bars of a bouncy tune over bass and soft chords. Every note's
    tail that runs past the last bar is mixed into the first, so the end
    runs on into the start without a click or a gap."""
    buf = silence(len(MUSIC_CHORDS) * 4 * MUSIC_BEAT, MUSIC_RATE)
    for bar, (bass, chord) in enumerate(MUSIC_CHORDS):
        start = bar * 4 * MUSIC_BEAT
        for beat in range(4):
            add_note(buf, start + beat * MUSIC_BEAT, 0.45, bass, (1.0, 0.4, 0.1), decay=0.18, attack=0.008,
                     wrap=True, rate=MUSIC_RATE)
        for freq in chord:
            for half in (1, 3):
                add_note(buf, start + half * MUSIC_BEAT, 0.4, freq, (0.22, 0.08), decay=0.2, attack=0.01,
                         wrap=True, rate=MUSIC_RATE)
    for beat, beats, freq in MUSIC_TUNE:
        add_note(buf, beat * MUSIC_BEAT, beats * MUSIC_BEAT + 0.1, freq, (0.5, 0.18, 0.06), decay=0.35,
                 attack=0.012, vibrato=0.004, wrap=True, rate=MUSIC_RATE)
    write_wav("music.wav", buf, loop=True, rate=MUSIC_RATE)


# --------------------------------------------------------------------- main

# ---------------------------------------------------------------- web icons

ICON_SKY_TOP = (0.45, 0.76, 0.95)
ICON_SKY_BOTTOM = (0.78, 0.91, 0.98)
ICON_BALLS = [  # centre x, centre y, radius (of a 512 px icon), colour
    (170, 330, 96, (0.26, 0.52, 0.93)),
    (350, 340, 86, (0.98, 0.80, 0.18)),
    (258, 200, 118, (0.90, 0.22, 0.24)),
]


def web_icon(size):
    """The home-screen icon: three balls of the game on the sky, drawn on a
    full square so a launcher's mask may round it."""
    k = size / 512
    c = Canvas(size, size, ICON_SKY_TOP)
    c.draw(rounded_rect(0, 0, size, size, 0), vertical_gradient(ICON_SKY_TOP, ICON_SKY_BOTTOM, 0, size))
    for x, y, r, colour in ICON_BALLS:
        edge = tuple(v * 0.6 for v in colour)
        c.draw_outlined(circle(x * k, y * k, r * k), colour, edge, 6 * k)
        c.draw(ellipse((x - r * 0.35) * k, (y - r * 0.4) * k, r * 0.28 * k, r * 0.16 * k), WHITE, 0.6)
    eye(c, 228 * k, 196 * k, 14 * k, 20 * k)
    eye(c, 288 * k, 196 * k, 14 * k, 20 * k)
    c.draw(arc(258 * k, 222 * k, 44 * k, math.radians(25), math.radians(155), 9 * k), DARK)
    c.save_as(os.path.join(WEB_ICONS, "icon-%d.png" % size))


def main():
    face_happy()
    face_sad()
    face_devil()
    glass_frames()
    icon_star()
    icon_trophy()
    icon_thumbs_up()
    icon_broken_heart()
    icon_sad_circle()
    ui_round_button()
    ui_panel()
    ui_bars()
    ui_touch_hint()
    ui_pause()
    particle_spark()
    particle_star()
    shadow_blob()
    barrel_mark()
    symbols()
    web_icon(192)
    web_icon(512)
    for index, (freq, seconds) in enumerate(((520.0, 0.095), (700.0, 0.085), (930.0, 0.075))):
        sound_pop(index, freq, seconds, seed=100 + index)
    sound_win()
    sound_lose()
    sound_glass()
    sound_click()
    sound_shot()
    sound_hit()
    sound_explosion()
    sound_enemy_break()
    sound_wave()
    sound_miss()
    sound_warning()
    music_loop()
    print("assets written to", CONTENT)


if __name__ == "__main__":
    main()

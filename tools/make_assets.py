#!/usr/bin/env python3
"""Makes the program's own assets in resources/: the icon (logo.ico, logo.png,
logo.svg: one drawing of circles and lines, one pair of them crossing in red),
the web page's home-screen icons (icon-192.png, icon-512.png: the same
drawing on a full square of the board's grey, inside the middle 80 % that
every icon mask keeps) and the completion jingle winner.wav. Standard library only; the output is the
same on every run, and is committed beside this script.

    python3 tools/make_assets.py [resources folder]
"""

import math
import os
import struct
import sys
import zlib

SIZE = 128
GREY = (211, 211, 211)
CIRCLE = (173, 216, 230)
BLACK = (0, 0, 0)
BLUE = (0, 0, 255)
RED = (255, 0, 0)

# The drawing, in icon pixels: the board tile, four circles on its corners
# joined round in blue, and the two diagonals crossing in red.
TILE_MARGIN, TILE_RADIUS = 4, 18
NODES = [(30, 32), (98, 30), (96, 98), (32, 94)]
BLUE_LINES = [(0, 1), (1, 2), (2, 3), (3, 0)]
RED_LINES = [(0, 2), (1, 3)]
LINE_WIDTH = 6
NODE_RADIUS, OUTLINE = 13, 3


def in_tile(x, y):
    lo, hi, r = TILE_MARGIN, SIZE - TILE_MARGIN, TILE_RADIUS
    if not (lo <= x <= hi and lo <= y <= hi):
        return False
    cx = min(max(x, lo + r), hi - r)
    cy = min(max(y, lo + r), hi - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def near_segment(x, y, a, b, half_width):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    px, py = ax + t * dx, ay + t * dy
    return (x - px) ** 2 + (y - py) ** 2 <= half_width * half_width


def colour_at(x, y):
    """Colour of one sample point, None outside the tile (transparent)."""
    if not in_tile(x, y):
        return None
    colour = GREY
    for lines, c in ((BLUE_LINES, BLUE), (RED_LINES, RED)):
        for i, j in lines:
            if near_segment(x, y, NODES[i], NODES[j], LINE_WIDTH / 2):
                colour = c
    for nx, ny in NODES:
        d2 = (x - nx) ** 2 + (y - ny) ** 2
        if d2 <= NODE_RADIUS ** 2:
            colour = CIRCLE if d2 <= (NODE_RADIUS - OUTLINE) ** 2 else BLACK
    return colour


def render(size=SIZE, maskable=False):
    """RGBA rows, 4 x 4 samples a pixel for smooth edges. A maskable icon has
    the drawing scaled into its middle 80 % on an opaque grey square."""
    n = 4
    scale, offset = (0.8 * size / SIZE, 0.1 * size) if maskable else (1, 0)
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            acc = [0, 0, 0]
            hits = 0
            for sy in range(n):
                for sx in range(n):
                    c = colour_at((px + (sx + 0.5) / n - offset) / scale,
                                  (py + (sy + 0.5) / n - offset) / scale)
                    if c is None and maskable:
                        c = GREY
                    if c is not None:
                        hits += 1
                        for k in range(3):
                            acc[k] += c[k]
            if hits:
                row += bytes(round(acc[k] / hits) for k in range(3))
                row.append(round(255 * hits / (n * n)))
            else:
                row += b"\0\0\0\0"
        rows.append(bytes(row))
    return rows


def png(rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\0" + r for r in rows)
    header = struct.pack(">IIBBBBB", len(rows), len(rows), 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def ico(rows):
    """One 128 x 128 image at 32 bits per pixel as a BMP entry: colour rows
    bottom-up in BGRA, then the 1-bit mask (set where fully transparent)."""
    colour = bytearray()
    mask = bytearray()
    for r in reversed(rows):
        bits = 0
        line = bytearray()
        for x in range(SIZE):
            red, green, blue, alpha = r[4 * x:4 * x + 4]
            colour += bytes((blue, green, red, alpha))
            bits = (bits << 1) | (1 if alpha == 0 else 0)
            if x % 8 == 7:
                line.append(bits)
                bits = 0
        line += b"\0" * (-len(line) % 4)
        mask += line
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 32, 0, len(colour) + len(mask),
                       0, 0, 0, 0)
    image = info + colour + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 6 + 16)
    return directory + entry + image


def svg():
    def rgb(c):
        return "rgb(%d,%d,%d)" % c

    side = SIZE - 2 * TILE_MARGIN
    parts = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
        % (SIZE, SIZE, SIZE, SIZE),
        '  <rect x="%d" y="%d" width="%d" height="%d" rx="%d" fill="%s"/>'
        % (TILE_MARGIN, TILE_MARGIN, side, side, TILE_RADIUS, rgb(GREY)),
    ]
    for lines, c in ((BLUE_LINES, BLUE), (RED_LINES, RED)):
        for i, j in lines:
            (x1, y1), (x2, y2) = NODES[i], NODES[j]
            parts.append('  <line x1="%d" y1="%d" x2="%d" y2="%d" stroke="%s" stroke-width="%d"'
                         ' stroke-linecap="round"/>' % (x1, y1, x2, y2, rgb(c), LINE_WIDTH))
    for x, y in NODES:
        parts.append('  <circle cx="%d" cy="%d" r="%g" fill="%s" stroke="%s" stroke-width="%d"/>'
                     % (x, y, NODE_RADIUS - OUTLINE / 2, rgb(CIRCLE), rgb(BLACK), OUTLINE))
    parts.append("</svg>")
    return ("\n".join(parts) + "\n").encode()


RATE, SECONDS, CHANNELS = 44100, 2.0, 2


def wav():
    """A rising major arpeggio (C, E, G, high C) of soft bell-like notes, the
    last one left to ring out; exactly 2.0 s of 16-bit stereo PCM."""
    notes = [(0.00, 523.25), (0.18, 659.26), (0.36, 783.99), (0.54, 1046.50)]
    frames = int(RATE * SECONDS)
    left = [0.0] * frames
    right = [0.0] * frames
    for n, (start, freq) in enumerate(notes):
        pan = 0.35 + 0.1 * n  # the notes walk gently from left to right
        decay = 6.0 if n < len(notes) - 1 else 2.2
        first = int(start * RATE)
        for i in range(first, frames):
            t = (i - first) / RATE
            envelope = min(1.0, t / 0.012) * math.exp(-decay * t)
            if t > 0.05 and envelope < 1e-4:
                break
            tone = (math.sin(2 * math.pi * freq * t) + 0.3 * math.sin(4 * math.pi * freq * t) +
                    0.1 * math.sin(6 * math.pi * freq * t))
            s = envelope * tone
            left[i] += s * (1 - pan)
            right[i] += s * pan
    # Fade the very end so the sound stops without a click.
    fade = int(0.05 * RATE)
    for i in range(fade):
        g = i / fade
        left[frames - 1 - i] *= g
        right[frames - 1 - i] *= g
    peak = max(max(abs(v) for v in left), max(abs(v) for v in right))
    scale = 0.6 * 32767 / peak
    samples = bytearray()
    for a, b in zip(left, right):
        samples += struct.pack("<hh", round(a * scale), round(b * scale))
    block = CHANNELS * 2
    fmt = struct.pack("<HHIIHH", 1, CHANNELS, RATE, RATE * block, block, 16)
    # A JUNK chunk pads the headers to 64 bytes, so the samples start on a
    # 64-byte boundary of the file; readers skip chunks they do not know.
    junk = b"JUNK" + struct.pack("<I", 12) + bytes(12)
    body = (b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + junk + b"data" +
            struct.pack("<I", len(samples)) + bytes(samples))
    return b"RIFF" + struct.pack("<I", len(body)) + body


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources")
    rows = render()
    outputs = {"logo.png": png(rows), "logo.ico": ico(rows), "logo.svg": svg(),
               "winner.wav": wav()}
    for size in (192, 512):
        outputs["icon-%d.png" % size] = png(render(size, maskable=True))
    for name, data in outputs.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
        print("%s: %d bytes" % (name, len(data)))


if __name__ == "__main__":
    main()

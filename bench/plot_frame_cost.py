#!/usr/bin/env python3
"""Draws frame cost against the number of live objects as a PNG.

Input: the output of `worst_frame_bench --sweep` (lines "sweep share=.. objects=N mean_ms=..
p99_ms=.."), from a file or stdin. Output: the PNG named by --out. Uses matplotlib when it is
installed (Debian: python3-matplotlib); otherwise draws the same chart with the small rasteriser
below and writes the PNG with zlib, so the chart never depends on an optional package.
"""
import argparse
import re
import struct
import sys
import zlib

BUDGET_MS = 1000.0 / 60.0


def parse(lines):
    points = []
    pattern = re.compile(r"objects=(\d+)\s+mean_ms=([\d.]+)\s+p99_ms=([\d.]+)")
    for line in lines:
        match = pattern.search(line)
        if match:
            points.append((int(match.group(1)), float(match.group(2)), float(match.group(3))))
    points.sort()
    return points


def plot_matplotlib(points, out, title):
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    xs = [p[0] for p in points]
    fig, ax = plt.subplots(figsize=(7, 4.2), dpi=110)
    ax.plot(xs, [p[1] for p in points], "o-", label="mean")
    ax.plot(xs, [p[2] for p in points], "s--", label="p99")
    top = max(p[2] for p in points)
    if top > BUDGET_MS * 0.5:
        ax.axhline(BUDGET_MS, color="red", linewidth=0.8, label="16.7 ms budget")
    ax.set_xlabel("live objects (barrels + bullets + tokens + damage numbers)")
    ax.set_ylabel("frame cost (ms)")
    ax.set_title(title)
    ax.set_ylim(bottom=0)
    ax.grid(True, alpha=0.3)
    ax.legend()
    fig.tight_layout()
    fig.savefig(out)


# A tiny fallback: lines and dots on a white canvas, axes with tick marks, no text.
def plot_raw(points, out):
    width, height, margin = 700, 420, 50
    pixels = bytearray([255] * (width * height * 3))

    def put(x, y, colour):
        if 0 <= x < width and 0 <= y < height:
            i = (y * width + x) * 3
            pixels[i : i + 3] = bytes(colour)

    def line(x0, y0, x1, y1, colour):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for s in range(steps + 1):
            put(round(x0 + (x1 - x0) * s / steps), round(y0 + (y1 - y0) * s / steps), colour)

    xmax = max(p[0] for p in points) or 1
    ymax = max(p[2] for p in points) * 1.1 or 1.0

    def to_px(x, y):
        return (
            margin + round((width - 2 * margin) * x / xmax),
            height - margin - round((height - 2 * margin) * y / ymax),
        )

    black = (0, 0, 0)
    line(margin, height - margin, width - margin, height - margin, black)
    line(margin, margin, margin, height - margin, black)
    for k in range(1, 6):
        x, _ = to_px(xmax * k / 5, 0)
        line(x, height - margin, x, height - margin + 5, black)
        _, y = to_px(0, ymax * k / 5)
        line(margin - 5, y, margin, y, black)
    for series, colour in ((1, (31, 119, 180)), (2, (255, 127, 14))):
        prev = None
        for p in points:
            x, y = to_px(p[0], p[series])
            for dx in range(-2, 3):
                for dy in range(-2, 3):
                    put(x + dx, y + dy, colour)
            if prev:
                line(prev[0], prev[1], x, y, colour)
            prev = (x, y)

    raw = b"".join(b"\x00" + bytes(pixels[r * width * 3 : (r + 1) * width * 3]) for r in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(out, "wb") as f:
        f.write(png)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("input", nargs="?", help="sweep output (default: stdin)")
    parser.add_argument("--out", required=True, help="PNG to write")
    parser.add_argument("--title", default="Frame cost against live objects (null back end)")
    args = parser.parse_args()
    lines = open(args.input).read().splitlines() if args.input else sys.stdin.read().splitlines()
    points = parse(lines)
    if not points:
        print("plot_frame_cost: no sweep points in the input", file=sys.stderr)
        return 1
    try:
        plot_matplotlib(points, args.out, args.title)
    except ImportError:
        plot_raw(points, args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Paints the media seed: three 1920x1080 backgrounds and the word mark.

Usage: make-media-seed.py OUTPUT_FOLDER

Writes OUTPUT_FOLDER/files/*, OUTPUT_FOLDER/thumbnails/<id>.png (400 pixels
wide) and OUTPUT_FOLDER/manifest.json. The art is drawn with cairo from fixed
random seeds, so every run paints the same pictures; vips encodes the JPEGs
and scales the thumbnails.
"""
import json
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile

import cairo

W, H = 1920, 1080
THUMB_WIDTH = 400


def hex_rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255 for i in (0, 2, 4))


def radial_glow(ctx, x, y, r, rgb, alpha):
    g = cairo.RadialGradient(x, y, 0, x, y, r)
    g.add_color_stop_rgba(0, *rgb, alpha)
    g.add_color_stop_rgba(0.45, *rgb, alpha * 0.35)
    g.add_color_stop_rgba(1, *rgb, 0)
    ctx.set_source(g)
    ctx.arc(x, y, r, 0, 2 * math.pi)
    ctx.fill()


def vignette(ctx, strength):
    g = cairo.RadialGradient(W / 2, H / 2, H * 0.35, W / 2, H / 2, W * 0.75)
    g.add_color_stop_rgba(0, 0, 0, 0, 0)
    g.add_color_stop_rgba(1, 0, 0, 0, strength)
    ctx.set_source(g)
    ctx.paint()


def grain(ctx, rng, alpha):
    """Fine noise over the whole picture, so that soft gradients do not band."""
    size = 128
    tile = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    stride = tile.get_stride()
    data = bytearray(stride * size)
    for y in range(size):
        for x in range(size):
            v = rng.randrange(256)
            data[y * stride + 4 * x:y * stride + 4 * x + 4] = bytes((v, v, v, 255))
    tile = cairo.ImageSurface.create_for_data(data, cairo.FORMAT_ARGB32, size, size, stride)
    pattern = cairo.SurfacePattern(tile)
    pattern.set_extend(cairo.EXTEND_REPEAT)
    ctx.save()
    ctx.set_operator(cairo.OPERATOR_SOFT_LIGHT)
    ctx.set_source(pattern)
    ctx.paint_with_alpha(alpha)
    ctx.restore()


def particles(ctx, rng, count, colors, area, radius, alpha):
    x0, y0, x1, y1 = area
    for _ in range(count):
        x = rng.uniform(x0, x1)
        y = rng.uniform(y0, y1)
        r = radius[0] + (radius[1] - radius[0]) * rng.random() ** 3
        a = rng.uniform(*alpha) * (0.5 if r > radius[1] * 0.5 else 1.0)
        radial_glow(ctx, x, y, r, hex_rgb(rng.choice(colors)), a)


def emerald_arcs(ctx):
    rng = random.Random(7)
    g = cairo.LinearGradient(0, H, W, 0)
    g.add_color_stop_rgb(0, *hex_rgb("#021a14"))
    g.add_color_stop_rgb(0.55, *hex_rgb("#06382b"))
    g.add_color_stop_rgb(1, *hex_rgb("#0d5a45"))
    ctx.set_source(g)
    ctx.paint()
    radial_glow(ctx, W * 0.72, H * 0.3, W * 0.55, hex_rgb("#35d39e"), 0.28)
    radial_glow(ctx, W * 0.15, H * 0.95, W * 0.4, hex_rgb("#0a7a5c"), 0.35)
    cx, cy = -W * 0.12, H * 1.3
    for i in range(16):
        r = 700 + i * 95 + rng.uniform(-20, 20)
        start = -math.pi / 2 - 0.15
        end = -0.05 + rng.uniform(-0.1, 0.1)
        color = hex_rgb("#e8d48a") if i % 5 == 2 else hex_rgb("#9ff5d0")
        base = rng.uniform(0.05, 0.16)
        for width, fade in ((44, 0.12), (18, 0.3), (3, 1.0)):
            ctx.set_source_rgba(*color, base * fade)
            ctx.set_line_width(width * (0.6 + 0.05 * i))
            ctx.arc(cx, cy, r, start, end)
            ctx.stroke()
    particles(ctx, rng, 140, ["#b8ffe0", "#f3e3a0"], (0, 0, W, H), (1.5, 14), (0.08, 0.45))
    vignette(ctx, 0.55)
    grain(ctx, rng, 0.06)


def azure_dome(ctx):
    rng = random.Random(11)
    g = cairo.LinearGradient(0, 0, 0, H)
    g.add_color_stop_rgb(0, *hex_rgb("#020817"))
    g.add_color_stop_rgb(0.6, *hex_rgb("#0a2257"))
    g.add_color_stop_rgb(1, *hex_rgb("#1450a8"))
    ctx.set_source(g)
    ctx.paint()
    cx, cy = W / 2, H * 1.08
    radial_glow(ctx, cx, cy, W * 0.62, hex_rgb("#6fb8ff"), 0.55)
    radial_glow(ctx, cx, cy, W * 0.3, hex_rgb("#d8ecff"), 0.35)
    for i in range(12):
        r = 260 + i * 78
        ctx.save()
        ctx.translate(cx, cy)
        ctx.scale(1.0, 0.82)
        ctx.arc(0, 0, r, math.pi, 2 * math.pi)
        ctx.restore()
        ctx.set_source_rgba(*hex_rgb("#bfe0ff"), 0.16 - i * 0.01)
        ctx.set_line_width(2.0)
        ctx.stroke()
    for i in range(1, 18):
        angle = math.pi + i * math.pi / 18
        ctx.move_to(cx + math.cos(angle) * 180, cy + math.sin(angle) * 150)
        ctx.line_to(cx + math.cos(angle) * 1400, cy + math.sin(angle) * 1150)
        ctx.set_source_rgba(*hex_rgb("#cfe6ff"), 0.05)
        ctx.set_line_width(1.5)
        ctx.stroke()
    particles(ctx, rng, 220, ["#ffffff", "#cfe6ff"], (0, 0, W, H * 0.6), (0.8, 3.5), (0.2, 0.8))
    vignette(ctx, 0.5)
    grain(ctx, rng, 0.06)


def soft_blue_particles(ctx):
    rng = random.Random(23)
    ctx.set_source_rgb(*hex_rgb("#0B1B3A"))
    ctx.paint()
    radial_glow(ctx, W * 0.5, H * 0.55, W * 0.7, hex_rgb("#1e4a8f"), 0.6)
    radial_glow(ctx, W * 0.85, H * 0.15, W * 0.35, hex_rgb("#3f7fd6"), 0.25)
    particles(ctx, rng, 70, ["#5aa0ff", "#8ec5ff"], (0, 0, W, H), (30, 150), (0.05, 0.16))
    particles(ctx, rng, 260, ["#8ec5ff", "#cfe6ff", "#ffffff"], (0, 0, W, H), (1.5, 22), (0.12, 0.55))
    vignette(ctx, 0.6)
    grain(ctx, rng, 0.06)


def word_mark(ctx, width, height):
    """A rising-light emblem and "Cantoradiant" in white on transparency."""
    ex, ey, er = height * 0.5, height * 0.62, height * 0.22
    gold = hex_rgb("#F5D67B")
    ctx.save()
    ctx.rectangle(0, 0, width, ey)
    ctx.clip()
    radial_glow(ctx, ex, ey, er * 2.2, gold, 0.35)
    ctx.restore()
    ctx.set_source_rgb(*gold)
    ctx.arc(ex, ey, er, math.pi, 2 * math.pi)
    ctx.close_path()
    ctx.fill()
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_width(height * 0.035)
    for i in range(7):
        a = math.pi + (i + 0.5) * math.pi / 7
        ctx.move_to(ex + math.cos(a) * er * 1.35, ey + math.sin(a) * er * 1.35)
        ctx.line_to(ex + math.cos(a) * er * 1.8, ey + math.sin(a) * er * 1.8)
        ctx.stroke()
    ctx.rectangle(ex - er * 1.9, ey + height * 0.04, er * 3.8, height * 0.03)
    ctx.fill()
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(height * 0.36)
    ctx.set_source_rgb(1, 1, 1)
    x = height * 1.0
    baseline = height * 0.66
    spacing = height * 0.012
    for ch in "Cantoradiant":
        ctx.move_to(x, baseline)
        ctx.show_text(ch)
        x += ctx.text_extents(ch).x_advance + spacing
    return x


def paint_png(path, width, height, draw, opaque=True):
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24 if opaque else cairo.FORMAT_ARGB32, width, height)
    ctx = cairo.Context(surface)
    draw(ctx)
    surface.write_to_png(path)


def vips(*args):
    subprocess.run(["vips", *args], check=True)


BACKGROUNDS = [
    ("bg-emerald-arcs", "Emerald Arcs.jpg", emerald_arcs),
    ("bg-azure-dome", "Azure Dome.jpg", azure_dome),
    ("bg-soft-blue-particles", "Soft Blue Particles.jpg", soft_blue_particles),
]
LOGO_ID = "logo-cantoradiant"


def build(out):
    files = os.path.join(out, "files")
    thumbs = os.path.join(out, "thumbnails")
    for d in (files, thumbs):
        shutil.rmtree(d, ignore_errors=True)
        os.makedirs(d)
    manifest = []
    with tempfile.TemporaryDirectory() as work:
        def add(media_id, file_name, storage_path, width, height, role):
            path = os.path.join(files, storage_path)
            manifest.append({
                "id": media_id,
                "fileName": file_name,
                "storagePath": storage_path,
                "mediaType": "image",
                "width": width,
                "height": height,
                "durationS": None,
                "sizeBytes": os.path.getsize(path),
                "role": role,
            })

        for media_id, file_name, draw in BACKGROUNDS:
            png = os.path.join(work, media_id + ".png")
            paint_png(png, W, H, draw)
            vips("copy", png, os.path.join(files, media_id + ".jpg") + "[Q=88,strip,optimize_coding]")
            vips("thumbnail", png, os.path.join(thumbs, media_id + ".png") + "[strip]", str(THUMB_WIDTH))
            add(media_id, file_name, media_id + ".jpg", W, H, None)

        # Measure the word mark once, then paint it on a canvas that fits it.
        lw, lh = 1400, 320
        probe = cairo.Context(cairo.ImageSurface(cairo.FORMAT_ARGB32, lw, lh))
        lw = int(math.ceil(word_mark(probe, lw, lh) + lh * 0.2))
        logo = os.path.join(files, LOGO_ID + ".png")
        paint_png(logo, lw, lh, lambda ctx: word_mark(ctx, lw, lh), opaque=False)
        vips("thumbnail", logo, os.path.join(thumbs, LOGO_ID + ".png") + "[strip]", str(THUMB_WIDTH))
        add(LOGO_ID, "Cantoradiant Logo.png", LOGO_ID + ".png", lw, lh, "logo")

    with open(os.path.join(out, "manifest.json"), "w", encoding="utf-8") as f:
        json.dump(manifest, f, indent=2, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: make-media-seed.py OUTPUT_FOLDER")
    build(sys.argv[1])

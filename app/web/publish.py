#!/usr/bin/env python3
"""Lays out the browser build's site from the linked game and the page's sources.

Every file but index.html and sw.js gets a name holding a hash of its bytes, so a host may let
browsers keep it for good, and a new build never mixes with an old one. The page's style and
script are inlined into index.html (nothing blocks the first paint, and the downloads start
without waiting for another file); the home-screen icons are drawn from the game's own icon;
sw.js lists every file of this build for the offline copy.

Beside each text and wasm file goes FILE.br, its brotli form at the highest setting, for hosts
that serve a stored compressed form (a fifth smaller than gzip for the wasm).

usage: publish.py LINK_DIR PAGE_DIR ICON_SVG SITE_DIR
"""
import base64
import hashlib
import json
import pathlib
import shutil
import subprocess
import sys

import brotli  # Debian's python3-brotli

BACKGROUND = "#1b2233"
COMPRESSED = {".wasm", ".js", ".data", ".html", ".svg", ".webmanifest"}


def hashed(site, name, data):
    stem, dot, ext = name.partition(".")
    out = f"{stem}.{hashlib.sha256(data).hexdigest()[:12]}{dot}{ext}"
    (site / out).write_bytes(data)
    return out


def png(svg_text, size):
    return subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-f", "png"],
                          input=svg_text.encode(), stdout=subprocess.PIPE, check=True).stdout


def maskable(svg_text):
    # The launcher crops a maskable icon to any shape inside the middle 80 %: the icon sits
    # in the middle 70 % of a full square of the page's colour.
    inner = base64.b64encode(svg_text.encode()).decode()
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512">'
            f'<rect width="512" height="512" fill="{BACKGROUND}"/>'
            f'<image x="77" y="77" width="358" height="358" href="data:image/svg+xml;base64,{inner}"/></svg>')


def icons(site, svg_text):
    return [
        {"src": hashed(site, "icon-192.png", png(svg_text, 192)), "sizes": "192x192", "type": "image/png"},
        {"src": hashed(site, "icon-512.png", png(svg_text, 512)), "sizes": "512x512", "type": "image/png"},
        {"src": hashed(site, "icon-maskable.png", png(maskable(svg_text), 512)), "sizes": "512x512",
         "type": "image/png", "purpose": "maskable"},
    ]


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    link, page, icon, site = (pathlib.Path(p) for p in sys.argv[1:])
    shutil.rmtree(site, ignore_errors=True)
    site.mkdir(parents=True)
    files = {}
    for name in ("loose-ends.js", "loose-ends.wasm", "loose-ends.data"):
        files[name] = hashed(site, name, (link / name).read_bytes())
    svg_text = icon.read_text()
    files["icon.svg"] = hashed(site, "loose-ends.svg", svg_text.encode())
    manifest = json.loads((page / "manifest.json").read_text())
    manifest["icons"] = icons(site, svg_text)
    files["manifest"] = hashed(site, "manifest.webmanifest", json.dumps(manifest, indent=1).encode())
    build = {
        "files": files,
        "sizes": {k: (site / files[k]).stat().st_size for k in ("loose-ends.wasm", "loose-ends.data")},
    }
    build["version"] = hashlib.sha256(json.dumps(build, sort_keys=True).encode()).hexdigest()[:12]
    html = (page / "index.html").read_text()
    for key, value in {"@STYLE@": (page / "page.css").read_text().strip(),
                       "@PAGE_SCRIPT@": (page / "page.js").read_text().strip(), "@ICON@": files["icon.svg"],
                       "@BUILD@": json.dumps(build, separators=(",", ":"))}.items():
        html = html.replace(key, value)
    (site / "index.html").write_text(html)
    cached = ["./"] + sorted(p.name for p in site.iterdir() if p.name != "index.html")
    worker = (page / "sw.js").read_text()
    worker = worker.replace("@VERSION@", build["version"]).replace("@FILES@", json.dumps(cached))
    (site / "sw.js").write_text(worker)
    for path in list(site.iterdir()):
        if path.suffix in COMPRESSED:
            path.with_name(path.name + ".br").write_bytes(brotli.compress(path.read_bytes(), quality=11))


if __name__ == "__main__":
    main()

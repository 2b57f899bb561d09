#!/usr/bin/env python3
"""Serves the browser build's folder on 127.0.0.1 as a good static host does: the right types
(application/wasm, so the browser compiles while it downloads), gzip for clients that ask for
it (or brotli, where the build stored FILE.br beside FILE), files whose names hold a hash of their bytes kept by browsers for a year, and everything
else (index.html, sw.js) checked on each visit with an ETag and Last-Modified, answered with
304 Not Modified when unchanged. For playing and testing on this machine; any static host
serves build/web/ as well.

usage: serve_web.py DIR PORT   (port 0: any free port; the address printed names it)
"""
import email.utils
import functools
import gzip
import hashlib
import http.server
import os
import re
import sys

COMPRESSED = {".wasm", ".js", ".data", ".html", ".css", ".json", ".svg", ".webmanifest"}
HASHED = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")
FOREVER = "public, max-age=31536000, immutable"


class Handler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"  # keep-alive: one connection for the whole load
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
                      ".webmanifest": "application/manifest+json"}
    cache = {}  # path -> (mtime, etag, raw bytes, gzip bytes or None)

    def _file(self, path):
        stamp = os.stat(path).st_mtime_ns
        hit = self.cache.get(path)
        if not hit or hit[0] != stamp:
            with open(path, "rb") as f:
                data = f.read()
            packed = gzip.compress(data, 6) if os.path.splitext(path)[1] in COMPRESSED else None
            hit = (stamp, '"' + hashlib.sha256(data).hexdigest()[:20] + '"', data, packed)
            self.cache[path] = hit
        return hit

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?")[0].endswith("/") and os.path.isfile(os.path.join(path, "index.html")):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            return super().send_head()
        stamp, etag, data, packed = self._file(path)
        accepted = self.headers.get("Accept-Encoding", "")
        coding = None
        if "br" in accepted and os.path.isfile(path + ".br"):
            coding, packed = "br", self._file(path + ".br")[2]
        elif packed is not None and "gzip" in accepted:
            coding = "gzip"
        # The compressed and the plain bodies are different representations of one file.
        etag = etag[:-1] + '-' + coding + '"' if coding else etag
        if self.headers.get("If-None-Match") in (etag, "*"):
            self.send_response(304)
            self._validators(path, etag, stamp)
            self.end_headers()
            return None
        body = packed if coding else data
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        if coding:
            self.send_header("Content-Encoding", coding)
        self.send_header("Content-Length", str(len(body)))
        self._validators(path, etag, stamp)
        self.end_headers()
        return _Body(body)

    def _validators(self, path, etag, stamp):
        self.send_header("Cache-Control", FOREVER if HASHED.search(path) else "no-cache")
        self.send_header("ETag", etag)
        self.send_header("Last-Modified", email.utils.formatdate(stamp / 1e9, usegmt=True))
        self.send_header("Vary", "Accept-Encoding")

    def log_message(self, *args):
        pass


class _Body:
    def __init__(self, data):
        self.data = data

    def read(self, *args):
        data, self.data = self.data, b""
        return data

    def close(self):
        pass


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    folder, port = sys.argv[1], int(sys.argv[2])
    handler = functools.partial(Handler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    port = server.server_address[1]
    print(f"Loose Ends: serving {folder} at http://127.0.0.1:{port}/ (Ctrl-C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()

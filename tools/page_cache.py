#!/usr/bin/env python3
"""Writes the web page's service worker from its template: the name of the
cache (the build's version and a digest of the page's files, so that any
change of a file makes a new cache) and the list of the files it keeps (every
file of the page's folder).

usage: page_cache.py TEMPLATE OUTPUT VERSION
OUTPUT's folder is the page's folder; the worker itself is listed, not digested.
"""
import hashlib
import json
import os
import sys


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    template, out, version = sys.argv[1:]
    folder = os.path.dirname(os.path.abspath(out))
    own = os.path.basename(out)
    names = sorted(n for n in os.listdir(folder)
                   if os.path.isfile(os.path.join(folder, n)) and not n.startswith(".") and n != own)
    digest = hashlib.sha256()
    for name in names:
        digest.update(name.encode() + b"\0")
        with open(os.path.join(folder, name), "rb") as f:
            digest.update(hashlib.sha256(f.read()).digest())
    text = open(template, encoding="utf-8").read()
    text = text.replace("@VENNIX_CACHE@", f"vennix-{version}-{digest.hexdigest()[:12]}")
    text = text.replace("@VENNIX_FILES@", json.dumps(names + [own]))
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Checks that every #include in src/ follows the direction of the layers:

    platform seam (src/platform/*.h) <- core <- view <- store, feedback <- shell
                                                             <- platform hosts

A file may include its own layer and the layers before it; store and feedback
do not include each other; the seam includes only the seam. The few includes
the game needs against the direction are listed, each with its reason, in
tools/layer_exceptions.txt. Only the hosts (src/platform/<host>/) may include
the platforms' own headers. Prints every offending include and fails if any.
"""
import argparse
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

RANK = {"seam": 0, "core": 1, "view": 2, "store": 3, "feedback": 3, "shell": 4, "host": 5}

# Headers of Windows, GTK and GLib, cairo, Pango, espeak-ng, ALSA and Emscripten.
PLATFORM_HEADER = re.compile(
    r"^(windows|winuser|winbase|wingdi|winnls|winerror|objbase|ole2|mmsystem|shlobj|shellapi"
    r"|shlwapi|commctrl|knownfolders|sapi|sphelper)\.h$"
    r"|^(gtk|gdk|glib|gio|gobject|cairo|pango|espeak-ng|espeak|alsa|emscripten)\b",
    re.IGNORECASE,
)
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(path):
    """The layer of a path relative to src/, or None for a folder of no layer."""
    parts = pathlib.PurePosixPath(path).parts
    if parts[0] == "platform":
        return "seam" if len(parts) == 2 else "host"
    return parts[0] if parts[0] in RANK else None


def read_exceptions(exceptions):
    allowed = set()
    for number, line in enumerate(exceptions.read_text().splitlines(), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        match = re.fullmatch(r"(\S+)\s*->\s*(\S+)\s*:\s*\S.*", line)
        if not match:
            sys.exit(f"{exceptions.name}:{number}: expected 'file -> header: why'")
        allowed.add((match[1], match[2]))
    return allowed


def faults_in(src, exceptions):
    """Every include of the tree src against the layers, as printable lines."""
    allowed = read_exceptions(exceptions)
    used = set()
    faults = []
    for file in sorted(src.rglob("*")):
        if file.suffix not in (".h", ".cpp") or not file.is_file():
            continue
        source = file.relative_to(src).as_posix()
        source_layer = layer_of(source)
        for number, text in enumerate(file.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(text)
            if not match:
                continue
            where = f"src/{source}:{number}: {match[2]}"
            if PLATFORM_HEADER.search(match[2]) and source_layer != "host":
                faults.append(f"{where}: platform header outside src/platform/<host>/")
                continue
            if match[1] != '"':
                continue
            target_layer = layer_of(match[2])
            if target_layer is None:
                faults.append(f"{where}: not in any layer")
                continue
            if source_layer is None or source_layer == target_layer:
                continue
            if RANK[target_layer] < RANK[source_layer]:
                continue
            edge = (f"src/{source}", match[2])
            if edge in allowed:
                used.add(edge)
                continue
            faults.append(f"{where}: {source_layer} may not include {target_layer}")
    for source, header in sorted(allowed - used):
        faults.append(f"{exceptions.name}: {source} -> {header} is listed but no longer included")
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--src", type=pathlib.Path, default=ROOT / "src")
    parser.add_argument(
        "--exceptions", type=pathlib.Path, default=ROOT / "tools" / "layer_exceptions.txt"
    )
    arguments = parser.parse_args()
    faults = faults_in(arguments.src, arguments.exceptions)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the layers (see {arguments.exceptions})")
        return 1
    print("includes follow the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())

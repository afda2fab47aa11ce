#!/usr/bin/env python3
"""Writes the numbers the web page's JavaScript shares with the program, read
from the C++ files that define them, as global constants of the same names:
each `constexpr TYPE NAME = VALUE;` written at the start of a line (the top
level of a namespace or file), and each `NAME = VALUE` of an enum written so. A value is a number or an expression of
numbers and names written before it. Names of the page's messages in the web
host (WebBoxAnswer) are also given in the page's spelling (WEB_BOX_ANSWER).

usage: page_numbers.py OUTPUT HEADER...
Fails when a file gives no number, so a moved definition is noticed.
"""
import re
import sys

CONSTEXPR = re.compile(r"^constexpr\s+[\w:]+\s+(\w+)\s*=\s*([^;{}]+);", re.M)
ENUM = re.compile(r"^enum\b(?:\s+class)?\s*\w*\s*(?::\s*[\w:]+)?\s*\{([^}]*)\}", re.S | re.M)
MEMBER = re.compile(r"^\s*(\w+)\s*=\s*([^,]+?)\s*(?:,|$)", re.M)
VALUE = re.compile(r"^[\w\s+\-*|&<>()~]+$")
# Suffixes of C++ integer literals, which JavaScript does not read.
SUFFIX = re.compile(r"\b(0[xX][0-9a-fA-F]+|\d+)[uUlL]+\b")


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def page_spelling(name):
    return re.sub(r"(?<=[a-z0-9])(?=[A-Z])", "_", name).upper()


def numbers(path):
    text = strip_comments(open(path, encoding="utf-8").read())
    found = []
    for match in CONSTEXPR.finditer(text):
        found.append((match.start(), match.group(1), match.group(2).strip()))
    for enum in ENUM.finditer(text):
        for member in MEMBER.finditer(enum.group(1)):
            found.append((enum.start(1) + member.start(), member.group(1), member.group(2).strip()))
    found.sort()
    result = []
    for _, name, value in found:
        if not VALUE.match(value) or "static_cast" in value:
            continue
        result.append((name, SUFFIX.sub(r"\1", value)))
    if not result:
        sys.exit(f"page_numbers: no numbers in {path}")
    return result


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    out, sources = sys.argv[1], sys.argv[2:]
    lines = [
        "// Written by tools/page_numbers.py from the program's own definitions;",
        "// do not edit: change the C++ file named above each block.",
        "'use strict';",
    ]
    seen = {}
    for path in sources:
        lines.append("")
        lines.append("// " + re.sub(r"^.*?/src/", "src/", path.replace("\\", "/")))
        for name, value in numbers(path):
            spellings = [name]
            if re.match(r"^Web[A-Z]", name):
                spellings.append(page_spelling(name))
            for spelling in spellings:
                if spelling in seen:
                    if seen[spelling] != value:
                        sys.exit(f"page_numbers: {spelling} is {seen[spelling]} and {value}")
                    continue
                seen[spelling] = value
                lines.append(f"const {spelling} = {value};")
    text = "\n".join(lines) + "\n"
    try:
        if open(out, encoding="utf-8").read() == text:
            return 0
    except OSError:
        pass
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())

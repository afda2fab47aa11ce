#!/usr/bin/env python3
"""Tests of tools/page_numbers.py: what it reads from C++ definitions, what it
refuses, and that every shared number the page's scripts name is one the
program's files define."""
import os
import re
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
SCRIPT = os.path.join(HERE, "page_numbers.py")


def number_sources():
    """The files the build writes the page's numbers from (its list in CMake)."""
    cmake = open(os.path.join(ROOT, "src/platform/web/CMakeLists.txt")).read()
    listed = re.search(r"set\(number_sources([^)]*)\)", cmake).group(1).split()
    return [p.replace("${PROJECT_SOURCE_DIR}", ROOT)
             .replace("${CMAKE_CURRENT_SOURCE_DIR}", os.path.join(ROOT, "src/platform/web")) for p in listed]


def generate(*sources):
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "numbers.js")
        run = subprocess.run([sys.executable, SCRIPT, out, *sources], capture_output=True, text=True)
        text = open(out).read() if run.returncode == 0 else None
        return run, text


def fixture(folder, name, text):
    path = os.path.join(folder, name)
    with open(path, "w") as f:
        f.write(text)
    return path


class Generation(unittest.TestCase):
    def test_reads_constants_enums_and_expressions(self):
        with tempfile.TemporaryDirectory() as folder:
            header = fixture(folder, "a.h", """
#ifndef WM_X
constexpr uint32_t WM_X = 0x10u;  // a comment = 3;
#endif
constexpr uint32_t WM_Y = WM_X + 1;
/* constexpr int Hidden = 4; */
constexpr const char* Name = "text";
constexpr uint16_t Pack(uint16_t v) { return v; }
namespace webhost {
constexpr uint32_t WebThing = 0x8009;
}
enum Op : int32_t {
  OpOne = 1,
  OpTwo = 2
};
void f() {
  constexpr int Local = 9;
}
""")
            run, text = generate(header)
            self.assertEqual(run.returncode, 0, run.stderr)
            consts = dict(re.findall(r"^const (\w+) = (.+);$", text, re.M))
            self.assertEqual(consts, {"WM_X": "0x10", "WM_Y": "WM_X + 1", "WebThing": "0x8009",
                                      "WEB_THING": "0x8009", "OpOne": "1", "OpTwo": "2"})
            node = subprocess.run(["node", "-e", text + "\nprocess.stdout.write(String(WM_Y + OpTwo))"],
                                  capture_output=True, text=True)
            self.assertEqual(node.stdout, "19", node.stderr)

    def test_refuses_a_file_without_numbers_and_a_name_of_two_values(self):
        with tempfile.TemporaryDirectory() as folder:
            empty = fixture(folder, "empty.h", "// nothing here\n")
            self.assertNotEqual(generate(empty)[0].returncode, 0)
            one = fixture(folder, "one.h", "constexpr int A = 1;\n")
            two = fixture(folder, "two.h", "constexpr int A = 2;\n")
            run, _ = generate(one, two)
            self.assertNotEqual(run.returncode, 0)
            self.assertIn("A is 1 and 2", run.stderr)


class ThePage(unittest.TestCase):
    def test_every_shared_number_the_page_names_is_defined(self):
        run, text = generate(*number_sources())
        self.assertEqual(run.returncode, 0, run.stderr)
        defined = set(re.findall(r"^const (\w+)", text, re.M))
        shared = re.compile(r"\b(?:WM_|IDM_|IDOK|IDCANCEL|MK_|MFS_|WEB_|Web[A-Z]|Op[A-Z]|Error[A-Z]|F(?:VIRTKEY|SHIFT|CONTROL|ALT)\b)\w*")
        page = os.path.join(ROOT, "src/platform/web/page")
        for name in sorted(os.listdir(page)):
            if not name.endswith(".js"):
                continue
            source = re.sub(r"//[^\n]*|'[^'\n]*'", "", open(os.path.join(page, name)).read())
            own = set(re.findall(r"\b(?:const|let|var|function)\s+(\w+)", source))
            # The numbers are global constants of the page: a script that
            # declares one again does not load at all.
            top = set(re.findall(r"^(?:const|let|var|function)\s+(\w+)", source, re.M))
            top |= {n for line in re.findall(r"^const\s+([^;]*);", source, re.M)
                    for n in re.findall(r"(?:^|,)\s*(\w+)\s*=", line)}
            self.assertEqual(sorted(top & defined), [], f"{name} declares numbers vennix-numbers.js has")
            for used in sorted(set(shared.findall(source)) - own):
                self.assertIn(used, defined, f"{name} names {used}, which no C++ file defines")


if __name__ == "__main__":
    unittest.main()

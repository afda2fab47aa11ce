#!/usr/bin/env python3
"""The include check on small trees: each case is one file with one include."""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import check_layers  # noqa: E402

# (file under src/, include line, the fault it must report, or None when allowed)
CASES = [
    ("view/board.cpp", '#include "core/state.h"', None),
    ("shell/events.cpp", '#include "store/settings.h"', None),
    ("platform/gtk/window.cpp", '#include "shell/events.h"', None),
    ("platform/win32/menu.cpp", "#include <windows.h>", None),
    ("platform/raster.h", '#include "platform/colour.h"', None),
    ("core/state.cpp", '#include "view/board.h"', "core may not include view"),
    ("view/board.cpp", '#include "shell/events.h"', "view may not include shell"),
    ("store/settings.cpp", '#include "feedback/voice.h"', "store may not include feedback"),
    ("feedback/voice.cpp", '#include "store/errors.h"', "feedback may not include store"),
    ("platform/raster.h", '#include "view/colour.h"', "seam may not include view"),
    ("platform/timer.h", '#include "core/rounding.h"', "seam may not include core"),
    ("core/solve.cpp", '#include "platform/gtk/host.h"', "core may not include host"),
    ("store/errors.cpp", "#include <windows.h>", "platform header outside"),
    ("platform/window.h", "#include <windows.h>", "platform header outside"),
    ("view/surface.cpp", "#include <cairo.h>", "platform header outside"),
    ("shell/window.cpp", "#include <gtk/gtk.h>", "platform header outside"),
    ("feedback/voice.cpp", "#include <espeak-ng/speak_lib.h>", "platform header outside"),
    ("core/solve.cpp", "#  include <Windows.h>", "platform header outside"),
    ("core/state.cpp", '#include "nowhere/thing.h"', "not in any layer"),
]

LISTED = "src/core/generation.cpp -> view/board.h: the pause draws the board\n"


class CheckLayersTest(unittest.TestCase):
    def faults(self, files, exceptions=""):
        with tempfile.TemporaryDirectory() as folder:
            src = pathlib.Path(folder) / "src"
            for name, text in files.items():
                (src / name).parent.mkdir(parents=True, exist_ok=True)
                (src / name).write_text(text + "\n")
            listed = pathlib.Path(folder) / "exceptions.txt"
            listed.write_text(exceptions)
            return check_layers.faults_in(src, listed)

    def test_each_include_is_judged_by_the_layers(self):
        for name, line, expected in CASES:
            with self.subTest(file=name, include=line):
                faults = self.faults({name: line})
                if expected is None:
                    self.assertEqual(faults, [])
                else:
                    self.assertEqual(len(faults), 1, faults)
                    self.assertIn(f"src/{name}:1:", faults[0])
                    self.assertIn(expected, faults[0])

    def test_a_listed_exception_allows_that_file_only(self):
        include = '#include "view/board.h"'
        self.assertEqual(self.faults({"core/generation.cpp": include}, LISTED), [])
        faults = self.faults({"core/solve.cpp": include, "core/generation.cpp": include}, LISTED)
        self.assertEqual(len(faults), 1, faults)
        self.assertIn("src/core/solve.cpp:1:", faults[0])

    def test_an_exception_no_longer_needed_is_reported(self):
        faults = self.faults({"core/generation.cpp": '#include "core/state.h"'}, LISTED)
        self.assertEqual(len(faults), 1, faults)
        self.assertIn("no longer included", faults[0])

    def test_an_exception_without_a_reason_is_refused(self):
        with self.assertRaises(SystemExit):
            self.faults({}, "src/core/generation.cpp -> view/board.h\n")


if __name__ == "__main__":
    unittest.main()

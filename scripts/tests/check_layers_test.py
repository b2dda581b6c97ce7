#!/usr/bin/env python3
"""Cases of scripts/check-layers on small trees: each case adds or changes files
of a clean tree and names what the check must report (nothing: it passes)."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "check-layers")

README = """# Tree

## Layout

| layer | folder | what lives there |
|---|---|---|
| foundation (QtCore at most) | `base/` | base |
| domain (no widgets) | `model/`, `store/` | model, store |
| | `model/calc/` | computations |
| application | `app/` | the program |
| build and tests | `scripts/` | commands |
"""

# base (FOUNDATION) <- store (DOMAIN) <- model (DOMAIN); model/calc links
# nothing; app holds a program beside no module.
CLEAN = {
    "README.md": README,
    "scripts/.keep": "",
    "base/CMakeLists.txt": "vp_add_module(vp_base LAYER FOUNDATION SOURCES Base.cpp DEPS Qt6::Core)\n",
    "base/Base.h": "#pragma once\n",
    "base/Base.cpp": '#include "base/Base.h"\n#include "base/internal/Detail.h"\n',
    "base/internal/Detail.h": "#pragma once\n",
    "store/CMakeLists.txt": "vp_add_module(vp_store LAYER DOMAIN\n  SOURCES Store.cpp\n  DEPS vp_base)\n",
    "store/Store.h": '#pragma once\n#include "base/Base.h"\n',
    "store/Store.cpp": '#include "store/Store.h"\n',
    "model/CMakeLists.txt": "# the model\nvp_add_module(vp_model LAYER DOMAIN SOURCES Model.cpp DEPS vp_store)\n",
    "model/Model.cpp": '#include "store/Store.h"\n',
    "model/tests/ModelTest.cpp": '#include "base/Base.h"\n#include "model/calc/Calc.h"\n',
    "model/calc/CMakeLists.txt": "vp_add_module(vp_calc LAYER DOMAIN SOURCES Calc.cpp)\n",
    "model/calc/Calc.h": "#pragma once\n",
    "model/calc/Calc.cpp": '#include "model/calc/Calc.h"\n',
    "app/CMakeLists.txt": "add_executable(prog main.cpp)\ntarget_link_libraries(prog PRIVATE vp_model)\n",
    "app/main.cpp": '#include "model/calc/Calc.h"\n',
}

CASES = [
    # (name, changed files, text the report must hold, or None for a pass)
    ("clean tree", {}, None),
    ("a transitive link is a link", {"model/Model.cpp": '#include "base/Base.h"\n'}, None),
    ("a module's own tests may include an unlinked module", {}, None),
    ("include without a link", {"store/Store.cpp": '#include "model/calc/Calc.h"\n'},
     "vp_store includes vp_calc without linking it"),
    ("a header without a link", {"store/Store.h": '#pragma once\n#include "model/calc/Calc.h"\n'},
     "vp_store includes vp_calc without linking it"),
    ("a link added by target_link_libraries",
     {"store/Store.cpp": '#include "model/calc/Calc.h"\n',
      "store/CMakeLists.txt": CLEAN["store/CMakeLists.txt"] + "target_link_libraries(vp_store PRIVATE vp_calc)\n"},
     None),
    ("a program's source beside a module links on its own",
     {"model/main.cpp": '#include "base/Base.h"\n#include "model/calc/Calc.h"\n'}, None),
    ("another module's internals", {"store/Store.cpp": '#include "base/internal/Detail.h"\n'},
     "reaches into the internals of base"),
    ("a test reaching into internals", {"model/tests/ModelTest.cpp": '#include "base/internal/Detail.h"\n'},
     "reaches into the internals of base"),
    ("a higher layer", {"base/Base.cpp": '#include "store/Store.h"\n'}, "includes the higher layer store"),
    ("a module missing from the table", {"README.md": README.replace("| | `model/calc/` | computations |\n", "")},
     "vp_calc (DOMAIN) is missing from the README's layout table"),
    ("a wrong layer in the table",
     {"README.md": README.replace("| | `model/calc/` | computations |\n",
                                  "| user-interface base | `model/calc/` | computations |\n")},
     "the layout table gives UIBASE, vp_add_module gives DOMAIN"),
    ("a folder that does not exist", {"README.md": README.replace("`store/`", "`store/`, `gone/`")},
     "names a folder that does not exist"),
    ("a layer given to a folder without a module",
     {"README.md": README.replace("| build and tests | `scripts/`", "| modes | `scripts/`")},
     "to a folder that holds no module"),
]


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        r = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
        return r.returncode, r.stdout + r.stderr


class CheckLayersTest(unittest.TestCase):
    def test_cases(self):
        for name, changes, expected in CASES:
            with self.subTest(name):
                rc, out = run({**CLEAN, **changes})
                if expected is None:
                    self.assertEqual((rc, out), (0, ""))
                else:
                    self.assertEqual(rc, 1, out)
                    self.assertIn(expected, out)


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
"""Fails on a QLabel made or derived from outside the program's own label (kavri::Label).

A label may hold a record's text, many screens long. QLabel measured the whole text at each
height its layouts asked about, and painted the whole of each line of a label that does not wrap:
a page of such labels spent most of a second of its UI thread on them. kavri::Label
(kavri_app/component/util/label.h) measures once per width and lays out a line's worth of each line,
so every label of the program is one. Refused: `new QLabel`, `std::make_unique<QLabel>`, a QLabel
on the stack or as a member by value, and a class deriving from QLabel, outside label.h/label.cpp.
A `QLabel*` pointing at a Label is fine.
Checked: every tracked .cpp and .h of kavri_app, plugins and runner.
Usage: check_labels.py <repo root> | --self-test
"""
import re
import sys

from check_coroutines import blanked
from source_check import cpp_sources, run_cases

FOLDERS = ("kavri_app", "plugins", "runner")
OWN = ("kavri_app/component/util/label.h", "kavri_app/component/util/label.cpp")

MADE = re.compile(r"\bnew\s+QLabel\b|\bmake_unique\s*<\s*QLabel\s*>|\bpublic\s+QLabel\b"
                  r"|(?<![\w:<,*&])QLabel\s+\w+\s*[({;=]")


def faults(text):
    code = blanked(text)
    return [code.count("\n", 0, m.start()) + 1 for m in MADE.finditer(code)]


def self_test():
    cases = {
        "auto* l = new QLabel(text, parent);\n": 1,
        "auto l = std::make_unique<QLabel>(u\"x\"_s);\n": 1,
        "class Chip final : public QLabel {\n};\n": 1,
        "void f() {\n    QLabel scratch(text);\n}\n": 1,
        "QLabel _title;\n": 1,
        # A pointer, a cast, a Label, a comment or a string.
        "QLabel* l = textLabel(t, 12, c);\nauto* own = qobject_cast<QLabel*>(w);\n": 0,
        "auto* l = new Label(text, parent);\nclass Chip final : public Label {};\n": 0,
        "// new QLabel(text)\nconst char* s = \"new QLabel\";\n": 0,
        "void set(QLabel* label, const QLabel& other);\nfor (QLabel* l : labels) {}\n": 0,
    }
    return run_cases(cases, faults)


def main(argv):
    if len(argv) > 1 and argv[1] == "--self-test":
        return self_test()
    root = argv[1] if len(argv) > 1 else "."
    found = 0
    for name, text in cpp_sources(root, FOLDERS):
        if name in OWN:
            continue
        for line in faults(text):
            print(f"{name}:{line}: a QLabel of its own: make it a kavri::Label (component/util/label.h), which "
                  f"measures a long text once per width and a line's worth of a line")
            found += 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

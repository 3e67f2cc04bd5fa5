#!/usr/bin/env python3
"""Fails on a QLabel made or derived from outside the program's own label (kavri::Label), and on
a text made selectable through Qt's own text interaction where it is no editor.

A label may hold a record's text, many screens long. QLabel measured the whole text at each
height its layouts asked about, and painted the whole of each line of a label that does not wrap:
a page of such labels spent most of a second of its UI thread on them. kavri::Label
(kavri_app/component/util/label.h) measures once per width and lays out a line's worth of each line,
so every label of the program is one. Refused: `new QLabel`, `std::make_unique<QLabel>`, a QLabel
on the stack or as a member by value, and a class deriving from QLabel, outside label.h/label.cpp.
A `QLabel*` pointing at a Label is fine.
A label whose text may be selected is a kavri::SelectableLabel (component/util/selectable_label.h):
QLabel's own selection lays the whole text out again in a document at each paint, every colour
emoji decoded, and froze a page for a tenth of a second on a value of joined emoji. So
setTextInteractionFlags with a selecting or editing flag is refused but on an editor or a browser
(a type named ...Edit or ...Browser, declared in the file or its header, or the class itself).
Checked: every tracked .cpp and .h of kavri_app, plugins and runner.
Usage: check_labels.py <repo root> | --self-test
"""
import re
import sys

from check_coroutines import blanked
from source_check import cpp_sources, run_cases

FOLDERS = ("kavri_app", "plugins", "runner")
OWN = ("kavri_app/component/util/label.h", "kavri_app/component/util/label.cpp",
       "kavri_app/component/util/selectable_label.h", "kavri_app/component/util/selectable_label.cpp")

MADE = re.compile(r"\bnew\s+QLabel\b|\bmake_unique\s*<\s*QLabel\s*>|\bpublic\s+QLabel\b"
                  r"|(?<![\w:<,*&])QLabel\s+\w+\s*[({;=]")


SELECTING = re.compile(r"(?:\b(\w+)\s*(?:->|\.)\s*|(?<![\w>.]))setTextInteractionFlags\s*\(([^;]*)\)\s*;")
SELECTS = re.compile(r"\bText(?:SelectableByMouse|SelectableByKeyboard|Editable|BrowserInteraction|EditorInteraction)\b")
EDITOR_TYPE = r"\w*(?:Edit|Browser)\b"


def is_editor(code, receiver):
    """Whether `receiver` (empty: the class itself) is declared an editor's or a browser's type."""
    if not receiver or receiver == "this":
        return re.search(r"\bpublic\s+(?:\w+::)*" + EDITOR_TYPE, code) is not None
    name = re.escape(receiver)
    return (re.search(r"\b" + EDITOR_TYPE + r"\s*[*&]?\s*" + name + r"\b", code) is not None
            or re.search(r"\b" + name + r"\s*=\s*new\s+(?:\w+::)*" + EDITOR_TYPE, code) is not None)


def faults(text, header=""):
    code = blanked(text)
    around = code + "\n" + blanked(header)
    found = [code.count("\n", 0, m.start()) + 1 for m in MADE.finditer(code)]
    for m in SELECTING.finditer(code):
        if SELECTS.search(m.group(2)) and not is_editor(around, m.group(1) or ""):
            found.append(code.count("\n", 0, m.start()) + 1)
    return sorted(found)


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
        # A label's text made selectable by Qt's own text control, however it is spelt.
        "QLabel* v = textLabel(t, 13, c);\nv->setTextInteractionFlags(Qt::TextSelectableByMouse);\n": 1,
        "label.setTextInteractionFlags(Qt::TextSelectableByMouse |\n    Qt::TextSelectableByKeyboard);\n": 1,
        "_title->setTextInteractionFlags(Qt::TextBrowserInteraction);\n": 1,
        "void Row::build() {\n    setTextInteractionFlags(Qt::TextSelectableByKeyboard);\n}\n": 1,
        # An editor's or a browser's own, no selection at all, links alone, or a comment.
        "auto* view = new QTextBrowser;\nview->setTextInteractionFlags(Qt::TextSelectableByMouse);\n": 0,
        "QPlainTextEdit* _edit;\n_edit->setTextInteractionFlags(Qt::TextEditorInteraction);\n": 0,
        "class Viewer : public QTextEdit {\n    Viewer() { setTextInteractionFlags(Qt::TextSelectableByMouse); }\n};\n": 0,
        "_content->setTextInteractionFlags(Qt::NoTextInteraction);\n": 0,
        "label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);\n": 0,
        "// v->setTextInteractionFlags(Qt::TextSelectableByMouse);\n": 0,
    }
    return run_cases(cases, faults)


def main(argv):
    if len(argv) > 1 and argv[1] == "--self-test":
        return self_test()
    root = argv[1] if len(argv) > 1 else "."
    found = 0
    sources = dict(cpp_sources(root, FOLDERS))
    for name, text in sources.items():
        if name in OWN:
            continue
        header = sources.get(name[:-4] + ".h", "") if name.endswith(".cpp") else ""
        for line in faults(text, header):
            print(f"{name}:{line}: a label of Qt's own making: a QLabel is a kavri::Label "
                  f"(component/util/label.h), which measures a long text once per width, and a text to "
                  f"select is a kavri::SelectableLabel (selectable_label.h), which selects over the "
                  f"program's own layout")
            found += 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

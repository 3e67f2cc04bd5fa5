#!/usr/bin/env python3
"""Fails when a file writes its own copy of a small helper that has one home.

Each of these was once copied into dozens of files under a name of their own (the unity batches
push every file-local copy to a new name, so copies multiply unseen):
- optional text to text: ValueUtil::shownText (none and the server's "null" read as empty),
  ValueUtil::orEmpty (none read as empty), ValueUtil::shownOrZero (a count: none, "" and "null"
  read as "0") and ValueUtil::orNullWord (none read as "null") in utils/value_util.h;
- emptying a layout: clearLayout and retireWidget in component/util/layout_util.h.
Refused: a function taking one `const std::optional<QString>&` whose whole body returns one of
those readings, a function named clear...Layout, and a loop that takes a layout's items out
one by one (`while (QLayoutItem* i = l->takeAt(0))`, or a loop on `l->count()` that calls
`takeAt`), anywhere but in the helpers' home. A loop that empties a layout in a way of its own
(it keeps some of the items) is listed with its reason in tools/helpers/own_layout_clears.txt as
"<file> <layout>: <reason>", the layout written as the loop names it; a listed loop that went away
is reported, so its line can be deleted.
Checked: every tracked .cpp and .h of the product code (kavri_app, runner, plugins).
Usage: check_helpers.py <repo root> | --self-test
"""
import re
import sys

from source_check import cpp_sources, run_cases

PRODUCT_FOLDERS = ("kavri_app", "runner", "plugins")
HOMES = ("kavri_app/utils/value_util.", "kavri_app/component/util/layout_util.")

OPTIONAL_TEXT = re.compile(
    r"^[ \t]*(?:static\s+|inline\s+)?QString\s+(\w+)\s*\(\s*const\s+std::optional<QString>\s*&\s*(\w+)\s*\)"
    r"\s*(?:const\s*)?\{\s*return\s+([^;]*);\s*\}", re.M)


def optional_text_readings(arg):
    a = re.escape(arg)
    return (
        rf"ValueUtil::isEmptyString\({a}\)\s*\?\s*QString\(\)\s*:\s*\*{a}",
        rf"{a}\.value_or\(QString\(\)\)",
        rf"{a}\.value_or\(\{{\}}\)",
        rf"ValueUtil::shownText\({a}\)",
        rf"ValueUtil::orEmpty\({a}\)",
        rf"{a}\s*&&\s*\*{a}\s*!=\s*QLatin1String\(\"null\"\)\s*\?\s*\*{a}\s*:\s*QString\(\)",
        rf"ValueUtil::isEmptyString\({a}\)\s*\?\s*QStringLiteral\(\"0\"\)\s*:\s*\*{a}",
        rf"ValueUtil::shownOrZero\({a}\)",
        rf"{a}\.value_or\((?:QStringLiteral\(\"null\"\)|u\"null\"_s)\)",
        rf"ValueUtil::orNullWord\({a}\)",
    )


# One layout and nothing else: a clear that keeps some widgets is a helper of its own.
CLEAR_LAYOUT = re.compile(r"^[ \t]*(?:static\s+|inline\s+)?void\s+(clear\w*Layout)\s*\(\s*Q\w*Layout\s*\*\s*\w*\s*\)", re.M)


OWN_CLEARS_FILE = "tools/helpers/own_layout_clears.txt"

LOOP_HEAD = re.compile(r"\b(?:while|for)\s*\(")
TAKE_AT = re.compile(r"([\w.>()-]+?)\s*->\s*takeAt\s*\(")


def closing(text, at, open_char, close_char):
    """The offset just past the bracket that closes the one at `at`."""
    depth = 0
    for i in range(at, len(text)):
        if text[i] == open_char:
            depth += 1
        elif text[i] == close_char:
            depth -= 1
            if depth == 0:
                return i + 1
    return len(text)


def layout_loops(text):
    """(line, layout) of every loop that takes a layout's items out one by one."""
    found = []
    for m in LOOP_HEAD.finditer(text):
        head_end = closing(text, m.end() - 1, "(", ")")
        head = text[m.end():head_end - 1]
        rest = text[head_end:].lstrip()
        body_at = len(text) - len(rest)
        body_end = closing(text, body_at, "{", "}") if rest.startswith("{") else text.find(";", body_at) + 1
        take = TAKE_AT.search(head) or ("count()" in head and TAKE_AT.search(text, head_end, body_end))
        if take:
            found.append((text.count("\n", 0, m.start()) + 1, take.group(1)))
    return found


def faults(text):
    """(line, what, layout) of every file-local copy of a shared helper; layout names an inline
    layout-emptying loop's layout, for its entry in OWN_CLEARS_FILE."""
    found = []
    for m in OPTIONAL_TEXT.finditer(text):
        name, arg, body = m.group(1), m.group(2), m.group(3).strip()
        if any(re.fullmatch(r, body) for r in optional_text_readings(arg)):
            line = text.count("\n", 0, m.start()) + 1
            found.append((line, f"{name}() copies a reading of ValueUtil (shownText, orEmpty, shownOrZero, orNullWord)", None))
    for m in CLEAR_LAYOUT.finditer(text):
        line = text.count("\n", 0, m.start()) + 1
        found.append((line, f"{m.group(1)}() copies clearLayout (component/util/layout_util.h)", None))
    for line, layout in layout_loops(text):
        found.append((line, f"the loop emptying {layout} copies clearLayout (component/util/layout_util.h)", layout))
    return found


def self_test():
    cases = {
        "QString odText(const std::optional<QString>& v) {\n    return ValueUtil::isEmptyString(v) ? QString() : *v;\n}\n": 1,
        "QString t(const std::optional<QString>& s) { return s.value_or(QString()); }\n": 1,
        "static QString t(const std::optional<QString>& s) {\n    return ValueUtil::shownText(s);\n}\n": 1,
        "QString t(const std::optional<QString>& s) {\n    return s && *s != QLatin1String(\"null\") ? *s : QString();\n}\n": 1,
        "QString n(const std::optional<QString>& v) {\n    return ValueUtil::isEmptyString(v) ? QStringLiteral(\"0\") : *v;\n}\n": 1,
        "QString raw(const std::optional<QString>& s) {\n    return s.value_or(u\"null\"_s);\n}\n": 1,
        # Another reading of "null", or more than a reading: not a copy.
        "QString t(const std::optional<QString>& s) {\n    return s.value_or(QStringLiteral(\"0\"));\n}\n": 0,
        "QString t(const std::optional<QString>& s) {\n    return ValueUtil::shownText(s).trimmed();\n}\n": 0,
        "QString t(const std::optional<QString>& s, int n) {\n    return s.value_or(QString());\n}\n": 0,
        # The function's name and its loop.
        "void clearPlanLayout(QLayout* layout) {\n    while (auto* i = layout->takeAt(0)) delete i;\n}\n": 2,
        "void clearTopicLayout(QVBoxLayout* layout);\n": 1,
        "    clearLayout(_list);\n": 0,
        "void clearSelection(QLayout* layout) {}\n": 0,
        "void clearSpecLayout(QVBoxLayout* layout, const QList<QWidget*>& kept) {}\n": 0,
        # Inline loops that empty a layout, in the forms they were written in.
        "    while (QLayoutItem* item = _rows->takeAt(0)) {\n        delete item->widget();\n"
        "        delete item;\n    }\n": 1,
        "    while (QLayoutItem* it = _box->layout()->takeAt(0)) {\n        if (QWidget* w = it->widget())\n"
        "            w->deleteLater();\n        delete it;\n    }\n": 1,
        "    while (auto* item = row->takeAt(0))\n        delete item;\n": 1,
        "    while (row->count() > 0)\n        delete row->takeAt(0);\n": 1,
        "    while (_list->count() > 1) {\n        QLayoutItem* item = _list->takeAt(0);\n"
        "        delete item;\n    }\n": 1,
        "    for (int i = l->count() - 1; i >= 0; --i)\n        delete l->takeAt(i);\n": 1,
        # One item taken out, lists reordered, and a count loop that only reads: no clear.
        "    delete row->takeAt(row->count() - 1);\n": 0,
        "    const Item moved = _rows.takeAt(from);\n": 0,
        "    for (int i = 0; i < l->count(); ++i)\n        l->itemAt(i)->widget()->show();\n": 0,
        "    while (stack->count() > 0) {\n        QWidget* w = stack->widget(0);\n"
        "        stack->removeWidget(w);\n    }\n": 0,
    }
    return run_cases(cases, faults)


def main(argv):
    if len(argv) > 1 and argv[1] == "--self-test":
        return self_test()
    root = argv[1] if len(argv) > 1 else "."
    with open(f"{root}/{OWN_CLEARS_FILE}", encoding="utf-8") as f:
        own = {l.split(":", 1)[0].strip() for l in f if l.strip() and not l.startswith("#")}
    found = 0
    seen = set()
    for name, text in cpp_sources(root, PRODUCT_FOLDERS, skip=HOMES):
        for line, what, layout in faults(text):
            if layout and f"{name} {layout}" in own:
                seen.add(f"{name} {layout}")
                continue
            print(f"{name}:{line}: {what}: call the shared helper instead, or list a clear of its own "
                  f"with its reason in {OWN_CLEARS_FILE}")
            found += 1
    for entry in sorted(own - seen):
        print(f"note: gone, delete its line from {OWN_CLEARS_FILE}: {entry}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

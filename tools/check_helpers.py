#!/usr/bin/env python3
"""Fails when a file writes its own copy of a small helper that has one home.

Each of these was once copied into dozens of files under a name of their own (the unity batches
push every file-local copy to a new name, so copies multiply unseen):
- optional text to text: ValueUtil::shownText (none and the server's "null" read as empty) and
  ValueUtil::orEmpty (none read as empty) in utils/value_util.h;
- emptying a layout: clearLayout and retireWidget in component/util/layout_util.h.
Refused: a function taking one `const std::optional<QString>&` whose whole body returns one of
those two readings, and a function named clear...Layout, anywhere but in the helpers' home.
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
    )


# One layout and nothing else: a clear that keeps some widgets is a helper of its own.
CLEAR_LAYOUT = re.compile(r"^[ \t]*(?:static\s+|inline\s+)?void\s+(clear\w*Layout)\s*\(\s*Q\w*Layout\s*\*\s*\w*\s*\)", re.M)


def faults(text):
    """(line, what) of every file-local copy of a shared helper."""
    found = []
    for m in OPTIONAL_TEXT.finditer(text):
        name, arg, body = m.group(1), m.group(2), m.group(3).strip()
        if any(re.fullmatch(r, body) for r in optional_text_readings(arg)):
            line = text.count("\n", 0, m.start()) + 1
            found.append((line, f"{name}() copies ValueUtil::shownText or ValueUtil::orEmpty"))
    for m in CLEAR_LAYOUT.finditer(text):
        line = text.count("\n", 0, m.start()) + 1
        found.append((line, f"{m.group(1)}() copies clearLayout (component/util/layout_util.h)"))
    return found


def self_test():
    cases = {
        "QString odText(const std::optional<QString>& v) {\n    return ValueUtil::isEmptyString(v) ? QString() : *v;\n}\n": 1,
        "QString t(const std::optional<QString>& s) { return s.value_or(QString()); }\n": 1,
        "static QString t(const std::optional<QString>& s) {\n    return ValueUtil::shownText(s);\n}\n": 1,
        "QString t(const std::optional<QString>& s) {\n    return s && *s != QLatin1String(\"null\") ? *s : QString();\n}\n": 1,
        # Another reading of "null", or more than a reading: not a copy.
        "QString t(const std::optional<QString>& s) {\n    return s.value_or(QStringLiteral(\"0\"));\n}\n": 0,
        "QString t(const std::optional<QString>& s) {\n    return ValueUtil::shownText(s).trimmed();\n}\n": 0,
        "QString t(const std::optional<QString>& s, int n) {\n    return s.value_or(QString());\n}\n": 0,
        "void clearPlanLayout(QLayout* layout) {\n    while (auto* i = layout->takeAt(0)) delete i;\n}\n": 1,
        "void clearTopicLayout(QVBoxLayout* layout);\n": 1,
        "    clearLayout(_list);\n": 0,
        "void clearSelection(QLayout* layout) {}\n": 0,
        "void clearSpecLayout(QVBoxLayout* layout, const QList<QWidget*>& kept) {}\n": 0,
    }
    return run_cases(cases, faults)


def main(argv):
    if len(argv) > 1 and argv[1] == "--self-test":
        return self_test()
    root = argv[1] if len(argv) > 1 else "."
    found = 0
    for name, text in cpp_sources(root, PRODUCT_FOLDERS, skip=HOMES):
        for line, what in faults(text):
            print(f"{name}:{line}: {what}: call the shared helper instead")
            found += 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""Fails when a colour is made from a packed ARGB value in a way that drops its alpha.

`QColor(QRgb)` reads only red, green and blue: `QColor{QRgb(0x4D000000)}` is solid black, not
30 % black, and so is `QColor(0x80FF0000)` (the literal converts to QRgb) and
`QColor(qRgba(r, g, b, a))`. A translucent colour is `QColor::fromRgba(0xAARRGGBB)`. Checked:
every QColor made from an eight-digit literal whose alpha is not FF, with or without a QRgb cast,
and every QColor made from qRgba(...), in the product code (kavri_app, runner, plugins,
local_service); comments are skipped.
Usage: check_colour_alpha.py <repo root> | --self-test
"""
import re
import sys

from source_check import cpp_sources, run_cases

PRODUCT_FOLDERS = ("kavri_app", "runner", "plugins", "local_service")

# QColor, an optional variable name (a declaration), then ( or { and the packed value.
MADE = r"\bQColor\s*(?:[A-Za-z_]\w*\s*)?[({]\s*"
LITERAL = re.compile(MADE + r"(?:QRgb\s*[({]\s*|static_cast\s*<\s*QRgb\s*>\s*\(\s*)?0[xX]([0-9A-Fa-f]{2})[0-9A-Fa-f]{6}\b")
PACKED_CALL = re.compile(MADE + r"(?:QRgb\s*[({]\s*)?qRgba\s*\(")
# The same value returned or handed where a QColor is expected is not caught: only the spellings
# above say "a colour of this value" in so many words.


def without_comments(text):
    """The text with // and /* */ comments blanked, line breaks kept."""
    text = re.sub(r"/\*.*?\*/", lambda m: re.sub(r"[^\n]", " ", m.group(0)), text, flags=re.S)
    return re.sub(r"//[^\n]*", lambda m: " " * len(m.group(0)), text)


def faults(text):
    """(line, code) of every colour made from a packed value whose alpha it drops."""
    code = without_comments(text)
    out = []
    for m in LITERAL.finditer(code):
        if m.group(1).upper() != "FF":
            out.append((code.count("\n", 0, m.start()) + 1, m.group(0)))
    for m in PACKED_CALL.finditer(code):
        out.append((code.count("\n", 0, m.start()) + 1, m.group(0)))
    return out


def self_test():
    cases = {
        "inline const QColor veil{QRgb(0x4D000000)};": 1,
        "const QColor kBand(QRgb(0x99ffecec));": 1,
        "return QColor(0x80FF0000);": 1,
        "QColor{static_cast<QRgb>(0x22000000)}": 1,
        "QColor(qRgba(0, 0, 0, 77))": 1,
        "QColor c{QRgb{0x7FF4F4F6}};": 1,
        "inline const QColor veil{QRgb(0xFF000000)};": 0,
        "return QColor(0xff9e9e9e);": 0,
        "inline const QColor veil = QColor::fromRgba(0x4D000000);": 0,
        "QColor::fromRgba(qRgba(0, 0, 0, 77))": 0,
        "QColor(0x4D, 0, 0)": 0,
        "// QColor{QRgb(0x4D000000)} drops the alpha": 0,
        "/* QColor(0x80FF0000) */": 0,
    }
    return run_cases(cases, faults)


def main(argv):
    if len(argv) > 1 and argv[1] == "--self-test":
        return self_test()
    root = argv[1] if len(argv) > 1 else "."
    found = 0
    for name, text in cpp_sources(root, PRODUCT_FOLDERS):
        if "QColor" not in text:
            continue
        for line, code in faults(text):
            print(f"{name}:{line}: a colour made from a packed value drops its alpha: {code.strip()}...) "
                  "(use QColor::fromRgba)")
            found += 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""Fails when a text elided with its emoji as stand-ins is drawn in a box by QPainter itself.

`emoji::elidedText` cuts a member's text without having the font engine lay out its colour emoji;
`QPainter::drawText(box, flags, text)` then lays out what is left with every emoji in it, decoding
each one at every paint (a row of chips or a card's title of joined emoji held the UI thread for
tens of milliseconds at each repaint). Such a text is drawn by `emoji::drawText(p, box, flags,
text)`, which draws the emoji as pictures and gives a text without emoji to Qt at once. Checked:
every `drawText(` call on a painter (`p.`, `painter->`, ...) whose arguments hold
`emoji::elidedText(`, in the product code; comments are skipped.
Usage: check_emoji_draws.py <repo root> | --self-test
"""
import re
import sys

from source_check import cpp_sources, run_cases

PRODUCT_FOLDERS = ("kavri_app", "runner", "plugins")

# A painter's own drawText: an object or pointer before it, not the module's emoji::drawText.
CALL = re.compile(r"(?<![:\w])([A-Za-z_][\w\]\[]*)\s*(?:\.|->)\s*drawText\s*\(")


def without_comments(text):
    """The text with // and /* */ comments blanked, line breaks kept."""
    text = re.sub(r"/\*.*?\*/", lambda m: re.sub(r"[^\n]", " ", m.group(0)), text, flags=re.S)
    return re.sub(r"//[^\n]*", lambda m: " " * len(m.group(0)), text)


def arguments(code, start):
    """The text between the parenthesis opened before `start` and the one that closes it."""
    depth, i = 1, start
    while i < len(code) and depth:
        depth += {"(": 1, ")": -1}.get(code[i], 0)
        i += 1
    return code[start:i - 1]


def faults(text):
    """(line, code) of every painter's drawText of a text elided by emoji::elidedText."""
    code = without_comments(text)
    out = []
    for m in CALL.finditer(code):
        args = arguments(code, m.end())
        if "emoji::elidedText(" in args:
            out.append((code.count("\n", 0, m.start()) + 1, " ".join((m.group(0) + args).split())[:100]))
    return out


def self_test():
    cases = {
        "p.drawText(r, Qt::AlignCenter, emoji::elidedText(fm, font, name, Qt::ElideRight, w));": 1,
        "painter->drawText(\n  box, flags,\n  emoji::elidedText(p.fontMetrics(), p.font(), t, Qt::ElideRight, w));": 1,
        "p.drawText(QRectF(x, 0, w, h), Qt::AlignLeft, emoji::elidedText(f(a), b, c(d), m, e(g)));": 1,
        "emoji::drawText(p, r, Qt::AlignCenter, emoji::elidedText(fm, font, name, Qt::ElideRight, w));": 0,
        "p.drawText(r, Qt::AlignCenter, fm.elidedText(name, Qt::ElideRight, w));": 0,
        "p.drawText(r, Qt::AlignCenter, label); const QString s = emoji::elidedText(fm, f, t, m, w);": 0,
        "// p.drawText(r, flags, emoji::elidedText(fm, f, t, m, w));": 0,
    }
    return run_cases(cases, faults)


def main(argv):
    if len(argv) > 1 and argv[1] == "--self-test":
        return self_test()
    root = argv[1] if len(argv) > 1 else "."
    found = 0
    for name, text in cpp_sources(root, PRODUCT_FOLDERS):
        if "emoji::elidedText" not in text:
            continue
        for line, code in faults(text):
            print(f"{name}:{line}: a text elided with its emoji as stand-ins is drawn by the painter: {code}... "
                  "(draw it with emoji::drawText)")
            found += 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

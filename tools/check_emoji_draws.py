#!/usr/bin/env python3
"""Fails when a text elided with its emoji as stand-ins is drawn or measured by Qt itself.

`emoji::elidedText` cuts a member's text without having the font engine lay out its colour emoji;
`QPainter::drawText(box, flags, text)` then lays out what is left with every emoji in it, decoding
each one at every paint (a row of chips or a card's title of joined emoji held the UI thread for
tens of milliseconds at each repaint), and `QFontMetrics::horizontalAdvance(text)` decodes each
one at every call. Such a text is drawn by `emoji::drawText(p, box, flags, text)` and measured by
`emoji::horizontalAdvance(text, font)`, which give a text without emoji to Qt at once. Checked, in
the product code with comments skipped: every `drawText(` call on a painter (`p.`, `painter->`,
...) and every `horizontalAdvance(` call on font metrics (`fm.`, `p.fontMetrics().`, ...) whose
arguments hold `emoji::elidedText(`, or name a variable of the same file that was given one
(`const QString shown = emoji::elidedText(...)`).
Usage: check_emoji_draws.py <repo root> | --self-test
"""
import re
import sys

from source_check import cpp_sources, run_cases

PRODUCT_FOLDERS = ("kavri_app", "runner", "plugins")

# A painter's own drawText: an object or pointer before it, not the module's emoji::drawText.
CALL = re.compile(r"(?<![:\w])([A-Za-z_][\w\]\[]*)\s*(?:\.|->)\s*drawText\s*\(")
# Font metrics' own measure: a member call, not the module's emoji::horizontalAdvance.
MEASURE = re.compile(r"(?:\.|->)\s*horizontalAdvance\s*\(")
# A variable given an elided text: `QString shown = emoji::elidedText(` (also const, auto, a member).
ELIDED_VARIABLE = re.compile(r"\b(?:QString|auto)\s*&?\s*(\w+)\s*=\s*emoji::elidedText\s*\(")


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


def top_level_arguments(args):
    """The arguments of a call, split at the commas outside any bracket, each stripped."""
    out, depth, start = [], 0, 0
    for i, c in enumerate(args):
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c == "," and depth == 0:
            out.append(args[start:i].strip())
            start = i + 1
    out.append(args[start:].strip())
    return out


def faults(text):
    """(line, code) of every painter's drawText and every metrics' horizontalAdvance of a text
    elided by emoji::elidedText."""
    code = without_comments(text)
    elided = set(ELIDED_VARIABLE.findall(code))
    out = []
    for m in sorted(list(CALL.finditer(code)) + list(MEASURE.finditer(code)), key=lambda m: m.start()):
        args = arguments(code, m.end())
        if "emoji::elidedText(" in args or elided.intersection(top_level_arguments(args)):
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
        "const QString shown = emoji::elidedText(fm, f, t, m, w);\np.drawText(QRectF(0, 0, w, h), flags, shown);": 1,
        "QString shown = emoji::elidedText(fm, f, t, m, w); const int x = p.fontMetrics().horizontalAdvance(shown);": 1,
        "auto s = emoji::elidedText(fm, f, t, m, w); const qreal x = fm.horizontalAdvance(s);": 1,
        "const QString shown = emoji::elidedText(fm, f, t, m, w);\nemoji::drawText(p, r, flags, shown);": 0,
        "const QString shown = emoji::elidedText(fm, f, t, m, w); const qreal x = emoji::horizontalAdvance(shown, f);": 0,
        "const QString shown = emoji::elidedText(fm, f, t, m, w); p.drawText(r, flags, shownTime);": 0,
        "p.drawText(r, flags, time); const int w = fm.horizontalAdvance(time);": 0,
        "const int w = fm.horizontalAdvance(emoji::elidedText(fm, f, t, m, w));": 1,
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
            print(f"{name}:{line}: a text elided with its emoji as stand-ins is drawn or measured by Qt: {code}... "
                  "(draw it with emoji::drawText, measure it with emoji::horizontalAdvance)")
            found += 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

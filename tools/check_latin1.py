#!/usr/bin/env python3
"""Fails when a Latin-1 string view or conversion holds text outside ASCII.

`QLatin1String("中文")` compiles and reads every UTF-8 byte as a character of its own, so the
text never equals the same words in a QString: a comparison with it is always false and a label
made from it shows mojibake. Such text belongs in QStringLiteral or u"..."_s. Checked: literals
handed to QLatin1String, QLatin1StringView, QLatin1Char, QString::fromLatin1 and the _L1 suffix
in the product code (everything tracked outside tests/ and bench/).
Usage: check_latin1.py <repo root> | --self-test
"""
import re
import subprocess
import sys

LATIN1_CALLS = ("QLatin1String", "QLatin1StringView", "QLatin1Char", "QString::fromLatin1", "fromLatin1")
PRODUCT_FOLDERS = ("kavri_app", "local_service", "runner", "plugins", "tools")


def literals(text):
    """Yields (offset, prefix, body, offset after) of the string and character literals, comments skipped."""
    i, n = 0, len(text)
    while i < n:
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
            continue
        if text.startswith("/*", i):
            j = text.find("*/", i)
            i = n if j < 0 else j + 2
            continue
        m = re.compile(r'(u8|u|U|L)?R"([^(\s]*)\(').match(text, i)
        if m and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            end = text.find(")" + m.group(2) + '"', m.end())
            end = n if end < 0 else end
            yield i, m.group(1) or "", text[m.end():end], end + len(m.group(2)) + 2
            i = end + len(m.group(2)) + 2
            continue
        m = re.compile(r"(u8|u|U|L)?([\"'])").match(text, i)
        if m and (m.group(1) is None or i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            quote = m.group(2)
            j = m.end()
            while j < n and text[j] != quote and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            yield i, m.group(1) or "", text[m.end():j], j + 1
            i = j + 1
            continue
        i += 1


def faults(text):
    """(line, text) of every Latin-1 view or conversion of non-ASCII text in one source."""
    out = []
    for start, prefix, body, after in literals(text):
        if prefix or all(ord(ch) < 128 for ch in body):
            continue
        before = text[max(0, start - 60):start]
        called = re.search(r"(" + "|".join(re.escape(c) for c in LATIN1_CALLS) + r")\s*[({]\s*$", before)
        suffixed = text.startswith("_L1", after)
        if called or suffixed:
            out.append((text.count("\n", 0, start) + 1, body))
    return out


def self_test():
    cases = {
        'QLatin1String("中文")': 1,
        'QLatin1String{"中文"}': 1,
        'QLatin1Char(\'é\')': 1,
        'QString::fromLatin1("名")': 1,
        '"中文"_L1': 1,
        'QLatin1String("abc")': 0,
        'QStringLiteral("中文")': 0,
        'u"中文"_s': 0,
        '// QLatin1String("中文") in a comment': 0,
        'QLatin1String(u8"x") == QStringLiteral("中文")': 0,
    }
    failed = [c for c, want in cases.items() if len(faults(c)) != want]
    for c in failed:
        print("self-test failed:", c)
    return 1 if failed else 0


def main(argv):
    if len(argv) > 1 and argv[1] == "--self-test":
        return self_test()
    root = argv[1] if len(argv) > 1 else "."
    files = subprocess.check_output(["git", "ls-files", *PRODUCT_FOLDERS], cwd=root, text=True).split()
    found = 0
    for name in files:
        if not name.endswith((".cpp", ".h")):
            continue
        with open(f"{root}/{name}", encoding="utf-8") as f:
            for line, body in faults(f.read()):
                print(f"{name}:{line}: non-ASCII text in a Latin-1 string: \"{body}\" (use QStringLiteral)")
                found += 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

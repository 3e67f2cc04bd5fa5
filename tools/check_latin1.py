#!/usr/bin/env python3
"""Fails when a Latin-1 string view or conversion holds text outside ASCII.

`QLatin1String("中文")` compiles and reads every UTF-8 byte as a character of its own, so the
text never equals the same words in a QString: a comparison with it is always false and a label
made from it shows mojibake. Such text belongs in QStringLiteral or u"..."_s. Checked: literals
handed to QLatin1String, QLatin1StringView, QLatin1Char, QString::fromLatin1 and the _L1 suffix
in the product code (everything tracked outside tests/ and bench/). In the local service, whose
handlers keep their texts in tables of `const char*`, a Latin-1 view or conversion takes a literal
only: a table's UTF-8 text read as Latin-1 reaches the client as "å□□" (QString::fromUtf8 reads
ASCII and Chinese alike).
Usage: check_latin1.py <repo root> | --self-test
"""
import re
import sys

from source_check import cpp_sources, run_cases

LATIN1_CALLS = ("QLatin1String", "QLatin1StringView", "QLatin1Char", "QString::fromLatin1", "fromLatin1")
PRODUCT_FOLDERS = ("kavri_app", "local_service", "runner", "plugins", "tools")


# What can open a comment or a literal; the scan jumps from one to the next.
TOKEN = re.compile(r"//|/\*|(u8|u|U|L)?R\"([^(\s]*)\(|(u8|u|U|L)?([\"'])")


def literals(text):
    """Yields (offset, prefix, body, offset after) of the string and character literals, comments skipped."""
    i, n = 0, len(text)
    while i < n:
        m = TOKEN.search(text, i)
        if not m:
            return
        i = m.start()
        token = m.group(0)
        if token == "//":
            j = text.find("\n", i)
            i = n if j < 0 else j
            continue
        if token == "/*":
            j = text.find("*/", i)
            i = n if j < 0 else j + 2
            continue
        prefix = m.group(1) if m.group(2) is not None else m.group(3)
        if prefix is not None and i > 0 and (text[i - 1].isalnum() or text[i - 1] == "_"):
            i += 1  # an identifier that ends in u, U, L or R: the quote after it opens a plain literal
            continue
        if m.group(2) is not None:
            end = text.find(")" + m.group(2) + '"', m.end())
            end = n if end < 0 else end
            yield i, prefix or "", text[m.end():end], end + len(m.group(2)) + 2
            i = end + len(m.group(2)) + 2
            continue
        quote = m.group(4)
        j = m.end()
        while j < n and text[j] != quote and text[j] != "\n":
            j += 2 if text[j] == "\\" else 1
        yield i, prefix or "", text[m.end():j], j + 1
        i = j + 1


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


# A Latin-1 view or conversion whose argument is not a literal, in the local service's sources.
NON_LITERAL = re.compile(r"\b(?:QLatin1String|QLatin1StringView|QString::fromLatin1)\s*\(\s*(?![\s\"'])(?!u8|u\"|R\")")


def non_literal_faults(text):
    """(line, text) of every Latin-1 view or conversion of a value that is not a literal."""
    out = []
    for m in NON_LITERAL.finditer(text):
        line_start = text.rfind("\n", 0, m.start()) + 1
        if text[line_start:m.start()].lstrip().startswith("//"):
            continue
        out.append((text.count("\n", 0, m.start()) + 1, text[m.start():text.find("\n", m.start())].strip()))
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
    variables = {
        "QLatin1String(kind.groupTitle)": 1,
        "QString::fromLatin1(key)": 1,
        'QLatin1String("notemine")': 0,
        "QString::fromUtf8(key)": 0,
        "// QLatin1String(key) in a comment": 0,
    }
    return run_cases(cases, faults) | run_cases(variables, non_literal_faults)


def main(argv):
    if len(argv) > 1 and argv[1] == "--self-test":
        return self_test()
    root = argv[1] if len(argv) > 1 else "."
    found = 0
    for name, text in cpp_sources(root, PRODUCT_FOLDERS):
        # The scan walks every character; most files hold no non-ASCII text or no Latin-1 call.
        if text.isascii() or not any(call in text for call in ("Latin1", "_L1")):
            continue
        for line, body in faults(text):
            print(f"{name}:{line}: non-ASCII text in a Latin-1 string: \"{body}\" (use QStringLiteral)")
            found += 1
    for name, text in cpp_sources(root, ("local_service",)):
        for line, code in non_literal_faults(text):
            print(f"{name}:{line}: a Latin-1 view of a value, which may hold UTF-8: {code} (use QString::fromUtf8)")
            found += 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

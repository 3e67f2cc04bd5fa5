#!/usr/bin/env python3
"""Fails where a page writes a server amount next to a currency sign without the money helper.

Amounts arrive as decimal text and are read through the money helper (kavri_app/utils/money.h),
which refuses what is no amount ("abc", "1e30", "-28.00") so a page shows no amount instead of
"¥abc" or "--28.00". Pasting the record's text after "¥" skips that reading. Checked: every
expression of the product's page and component sources that joins, with "+" or ".arg(", a text
literal holding "¥", "￥" or "元" (or a lone "+" or "-" sign) and a record field (a member whose
name starts with a capital: the records keep the server's keys). A field next to the literal, or
any field in the chain whose name says amount (Price, Amount, Fee, Total, ...), must pass through
`money::` or `Money` in its operand.
Usage: check_money.py <repo root> | --self-test
"""
import os
import re
import subprocess
import sys

CHECKED_DIRS = ("kavri_app/pages/", "kavri_app/component/")
AMOUNT_WORDS = re.compile(r"(Price|Amount|Pay|Fee|Money|Total|Balance|Cost|Income|Refund)", re.I)
FIELD = re.compile(r"(?:\.|->)\s*([A-Z]\w*)\b(?!\s*\()")
HELPER = re.compile(r"\bmoney::|\bMoney\b|\bUnitPrice\b")
STRING = re.compile(r'(?:u8|u|U|L)?"(?:[^"\\\n]|\\.)*"(?:_s\b)?')
SIGNS = {"+", "-", "+ ", "- "}


def strip_comments(text):
    """Comments become blanks (strings are kept), so offsets and line numbers stay."""
    out, i, n = [], 0, len(text)
    while i < n:
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif text[i] == '"':
            m = STRING.match(text, i)
            j = m.end() if m else i + 1
            out.append(text[i:j])
            i = j
        elif text[i] == "'":
            m = re.compile(r"'(?:[^'\\\n]|\\.)*'").match(text, i)
            j = m.end() if m else i + 1
            out.append(text[i:j])
            i = j
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def literal_value(token):
    m = re.search(r'"((?:[^"\\]|\\.)*)"', token)
    return m.group(1) if m else ""


def is_money_literal(value):
    return any(sign in value for sign in ("¥", "￥", "元")) or value in SIGNS


def operands(text, start, end):
    """The top-level '+' operands of text[start:end], each as (begin, end)."""
    pieces, depth, begin, i = [], 0, start, start
    while i < end:
        ch = text[i]
        if ch == '"':
            m = STRING.match(text, i)
            i = m.end() if m else i + 1
            continue
        if ch in "([{":
            depth += 1
        elif ch in ")]}":
            depth -= 1
        elif ch == "+" and depth == 0 and text[i + 1:i + 2] != "+" and text[i - 1:i] != "+":
            pieces.append((begin, i))
            begin = i + 1
        i += 1
    pieces.append((begin, end))
    return pieces


def expression_bounds(text, pos):
    """The extent of the expression holding pos: up to an unmatched bracket, ',', ';', '?', ':'
    or '=' at its own level on each side."""
    stops = set(",;?:={}")
    depth, i = 0, pos
    while i > 0:
        ch = text[i - 1]
        if ch in ")]":
            depth += 1
        elif ch in "([":
            if depth == 0:
                break
            depth -= 1
        elif depth == 0 and ch in stops and not (ch == ":" and text[i - 2:i - 1] == ":") and \
                not (ch == ":" and text[i:i + 1] == ":"):
            break
        elif depth == 0 and text[i - 7:i] == "return ":
            break
        i -= 1
    begin = i
    depth, i = 0, pos
    n = len(text)
    while i < n:
        ch = text[i]
        if ch == '"':
            m = STRING.match(text, i)
            i = m.end() if m else i + 1
            continue
        if ch in "([":
            depth += 1
        elif ch in ")]":
            if depth == 0:
                break
            depth -= 1
        elif depth == 0 and ch in stops and not (ch == ":" and (text[i + 1:i + 2] == ":" or text[i - 1:i] == ":")):
            break
        i += 1
    return begin, i


WRAPPER = re.compile(r"(?:QStringLiteral|QLatin1String|QLatin1StringView|QStringView|QString|QChar)\s*\(\s*$")


def enclosing_open(text, pos):
    """The index of the unmatched '(' before pos, or -1."""
    depth, i = 0, pos
    while i > 0:
        i -= 1
        ch = text[i]
        if ch in ")]":
            depth += 1
        elif ch in "([":
            if depth == 0:
                return i if ch == "(" else -1
            depth -= 1
        elif ch in ";{}":
            return -1
    return -1


def closing_of(text, open_at):
    depth, i = 0, open_at
    while i < len(text):
        ch = text[i]
        if ch == '"':
            m = STRING.match(text, i)
            i = m.end() if m else i + 1
            continue
        if ch in "([":
            depth += 1
        elif ch in ")]":
            depth -= 1
            if depth == 0:
                return i
        i += 1
    return len(text)


def atom(text, start, end):
    """The position to measure a literal's expression from: the literal itself, its
    QStringLiteral(...) wrapper, or, for a literal that is an arm of a bracketed "?:", the
    bracket group (with its callee, as in QString(a ? "+" : "-"))."""
    while True:
        w = WRAPPER.search(text, 0, start)
        if w and w.end() == start and re.match(r"\s*\)", text[end:]):
            start = w.start()
            end = end + re.match(r"\s*\)", text[end:]).end()
            continue
        b, e = expression_bounds(text, start)
        arms = text[b - 1:b] in ("?", ":") or text[e:e + 1] in ("?", ":")
        if not arms:
            return (start,)
        opened = enclosing_open(text, start)
        if opened < 0:
            return (start,)
        callee = re.search(r"[\w:]*\s*$", text[:opened])
        start = callee.start() if callee else opened
        end = closing_of(text, opened) + 1


def unhelped_fields(operand, any_field):
    if HELPER.search(operand):
        return []
    names = [m.group(1) for m in FIELD.finditer(operand)]
    return [f for f in names if any_field or AMOUNT_WORDS.search(f)]


def faults(text):
    """(line, field) of each server amount written next to a currency literal without the helper."""
    text = strip_comments(text)
    found, seen = [], set()
    for m in STRING.finditer(text):
        value = literal_value(m.group(0))
        if not is_money_literal(value):
            continue
        begin, end = expression_bounds(text, *atom(text, m.start(), m.end()))
        parts = operands(text, begin, end)
        if len(parts) > 1:
            mine = next(k for k, (b, e) in enumerate(parts) if b <= m.start() < e)
            for k, (b, e) in enumerate(parts):
                if k == mine:
                    continue
                near = abs(k - mine) == 1 and value not in SIGNS
                for field in unhelped_fields(text[b:e], near):
                    line = text.count("\n", 0, b) + 1
                    if (line, field) not in seen:
                        seen.add((line, field))
                        found.append((line, field))
        # "¥%1".arg(field)
        after = text[m.end():m.end() + 200]
        arg = re.match(r"\s*\)?\s*\.arg\(", after)
        if arg and "%" in value:
            start = m.end() + arg.end()
            _, stop = expression_bounds(text, start)
            for field in unhelped_fields(text[start:stop], True):
                line = text.count("\n", 0, start) + 1
                if (line, field) not in seen:
                    seen.add((line, field))
                    found.append((line, field))
    return found


def tracked_sources(root):
    files = subprocess.run(["git", "-C", root, "ls-files", "kavri_app"], capture_output=True, text=True,
                           check=True).stdout.split()
    return [f for f in files if f.endswith(".cpp") and f.startswith(CHECKED_DIRS)]


def check(root):
    failures = []
    for rel in tracked_sources(root):
        with open(os.path.join(root, rel), encoding="utf-8") as f:
            text = f.read()
        for line, field in faults(text):
            failures.append(f"{rel}:{line}: the server amount {field} is written next to a currency sign without "
                            f"the money helper: read it with money::shownText / shownWith (kavri_app/utils/money.h)")
    for f in failures:
        print(f)
    return 1 if failures else 0


def self_test():
    sample = r'''
QString a(const Goods& g) { return u"￥"_s + ValueUtil::orEmpty(g.ShipPrice); }          // 2
QString b(const Vip& o) {
    return QStringLiteral("确认协议并支付") + o.selected.Price.value_or(QString()) +     // 4
           QStringLiteral("元");
}
QString c(const Row& r) { return QString(r.InType == u"in"_s ? u"+"_s : u"-"_s) + text(r.Amount); } // 7
QString d(const Plan& p) { return QStringLiteral("¥%1").arg(p.AmountMin.value_or(QString())); } // 8
QString e(const Plan& p) { return u"¥"_s + money::shownText(p.Amount); }
QString f(const Plan& p) { return money::shownWith(u"¥", p.Amount); }
QString g(const Plan& p) { return u"¥"_s + _plaza.price() + u" "_s + p.Name; }
QString h(const Plan& p) { return u"¥"_s + Money::fromFen(p.fen).text(); }
QString i(const Row& r) { return u"共"_s + r.Count + u"件"_s; }
// QString j(const Row& r) { return u"¥"_s + r.Price; }
QString k(const Row& r) { return QStringLiteral("<b>¥</b>") + QStringLiteral("<i>") + r.TotalPay + u"</i>"_s; } // 15
QString l(const Row& r) { return cond ? u"¥"_s + shownPrice(r) : QString(); }
QString m(const Row& r) { return u"¥"_s + (r ? raw(r->Amount) : u"0"_s); }            // 17
QString n(const Row& r) { return u"-"_s + r.Name; }
'''
    got = faults(sample)
    expected = [(2, "ShipPrice"), (4, "Price"), (7, "Amount"), (8, "AmountMin"), (15, "TotalPay"), (17, "Amount")]
    if got != expected:
        print("self-test: expected", expected, "got", got)
        return 1
    return 0


if __name__ == "__main__":
    if len(sys.argv) == 2 and sys.argv[1] == "--self-test":
        sys.exit(self_test())
    if len(sys.argv) != 2:
        print(__doc__)
        sys.exit(2)
    sys.exit(check(sys.argv[1]))

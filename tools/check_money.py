#!/usr/bin/env python3
"""Fails where a page writes a server amount next to a currency sign without the money helper,
and where "¥" or "￥" is joined with anything but the money rules' output.

Amounts arrive as decimal text and are read through the money helper (kavri_app/utils/money.h),
which refuses what is no amount ("abc", "1e30", "-28.00") so a page shows no amount instead of
"¥abc" or "--28.00". Pasting the record's text after "¥" skips that reading. Checked: every
expression of the product's page and component sources that joins, with "+" or ".arg(", a text
literal holding "¥", "￥" or "元" (or a lone "+" or "-" sign) and a record field (a member whose
name starts with a capital: the records keep the server's keys). A field next to the literal, or
any field in the chain whose name says amount (Price, Amount, Fee, Total, ...), must pass through
`money::` or `Money` in its operand.

"¥" and "￥" are stricter, in every product source of kavri_app: each operand joined with such a
literal ("+", ".arg(", or the run after it in a list of painted runs) must be another literal or
the money rules' own output (an operand that calls `money::`, or a `Money` / `UnitPrice`). A
local text, a label's text or a helper of a page's own is refused, because nothing says that it
was read as an amount; write the money call in the join, or let the money rules put the sign
(`money::shownWith(u"¥", amount)`). A literal in an arm of a conditional is checked with what it
is joined to in its arm and, as the whole choice, with what the conditional is joined to.
A zero figure written after the sign in a literal ("¥0.00", or "￥</span><span>0</span>.00" in
markup that draws it in parts) is refused too: the money rules write the figure, and none for an
amount that cannot be read; a literal that writes "0" shows it for every amount it stands for.
Usage: check_money.py <repo root> | --self-test
"""
import functools
import os
import re
import subprocess
import sys

CHECKED_DIRS = ("kavri_app/pages/", "kavri_app/component/")
# The rules themselves, which write the sign.
SIGN_OWNERS = ("kavri_app/utils/money.cpp", "kavri_app/utils/money.h")
AMOUNT_WORDS = re.compile(r"(Price|Amount|Pay|Fee|Money|Total|Balance|Cost|Income|Refund)", re.I)
FIELD = re.compile(r"(?:\.|->)\s*([A-Z]\w*)\b(?!\s*\()")
HELPER = re.compile(r"\bmoney::|\bMoney\b|\bUnitPrice\b")
STRING = re.compile(r'(?:u8|u|U|L)?"(?:[^"\\\n]|\\.)*"(?:_s\b)?')
SIGNS = {"+", "-", "+ ", "- "}


COMMENT_OR_QUOTE = re.compile(r"""//|/\*|["']""")


@functools.lru_cache(maxsize=4)
def strip_comments(text):
    """Comments become blanks (strings are kept), so offsets and line numbers stay. Each rule
    reads the same file, so its last few are kept."""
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
            m = COMMENT_OR_QUOTE.search(text, i + 1)
            j = m.start() if m else n
            out.append(text[i:j])
            i = j
    return "".join(out)


def literal_value(token):
    m = re.search(r'"((?:[^"\\]|\\.)*)"', token)
    return m.group(1) if m else ""


def is_currency_literal(value):
    return "¥" in value or "￥" in value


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


def atoms(text, start, end):
    """Every position to measure a literal's expression from: for a literal inside an arm of a
    conditional, the arm itself (what the literal is joined with there) and the bracket group the
    conditional stands in (what the whole choice is joined with), else the one atom()."""
    outer = atom(text, start, end)
    inner = arm_atom(text, start, end)
    return [inner, outer] if inner != outer else [outer]


def arm_atom(text, start, end):
    """The literal itself or its QStringLiteral(...) wrapper, without leaving a conditional's arm."""
    while True:
        w = WRAPPER.search(text, 0, start)
        if w and w.end() == start and re.match(r"\s*\)", text[end:]):
            start = w.start()
            end = end + re.match(r"\s*\)", text[end:]).end()
            continue
        return (start,)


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
        for at in atoms(text, m.start(), m.end()):
            begin, end = expression_bounds(text, *at)
            parts = operands(text, begin, end)
            if len(parts) < 2:
                continue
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



LITERAL_OPERAND = re.compile(
    r'^\s*(?:(?:QStringLiteral|QLatin1String|QLatin1StringView|QStringView|QString|QLatin1Char|QChar)\s*\(\s*)*'
    r"(?:(?:u8|u|U|L)?\"(?:[^\"\\\n]|\\.)*\"(?:_s\b)?|'(?:[^'\\\n]|\\.)*')(?:\s*\))*\s*$")
# What the money rules give: a call into them, or an amount they made.
# (the yuan and fen parts and the short text are names of Money and of money::SplitParts only).
MONEY_OUTPUT = re.compile(r"\bmoney::\w|\bMoney\b|\bUnitPrice\b|\b(?:yuanPart|fenPart|shortText|figureText)\b"
                          # helpers that take fen or a Money, so no server text can pass through them
                          r"|\b(?:shortAmountText|planFigureText)\(")
# The parts of a rich-text price that are no amount: a colour's name and a font size.
STYLE_OPERAND = re.compile(r"^\s*(?:[\w:.]+(?:\(\))?\.name\(\)|QString::number\(\s*\w*(?:[Ss]ize|Px|px)\w*\s*\))\s*$")


def sign_operand_fault(operand):
    """The operand's text when it is neither a literal nor the money rules' output."""
    if not operand.strip() or LITERAL_OPERAND.match(operand) or MONEY_OUTPUT.search(operand) or \
            STYLE_OPERAND.match(operand):
        return None
    return " ".join(operand.split())[:60]


def joins_amount(value):
    """True for a literal that goes on with the amount after the sign: only markup, blanks and
    the joiners of a range or of split parts ("." "-" "~"); a label ("起", " 库存 ") ends it."""
    rest = re.sub(r"<[^>]*>", "", value)
    rest = re.sub(r"^[^<]*>", "", rest)
    rest = re.sub(r"<[^>]*$", "", rest)
    rest = re.sub(r"\\.", "", rest)
    return re.fullmatch(r"[\s.\-~¥￥]*", rest) is not None


def joins_parts(value):
    """True for a literal between two parts of one amount: a "." "-" or "~", with markup."""
    rest = re.sub(r"<[^>]*>|^[^<]*>|<[^>]*$", "", value)
    return joins_amount(value) and re.search(r"[.\-~]", rest) is not None


def amount_operands(text, parts, mine):
    """The operands the amount after the sign at parts[mine] is made of: up to its first part
    markup and blanks may stand between; after it only the joiner of another part ("." "-")."""
    started = False
    for b, e in parts[mine + 1:]:
        operand = text[b:e]
        if LITERAL_OPERAND.match(operand):
            value = literal_value(operand)
            if not (joins_parts(value) if started else joins_amount(value)):
                return
            continue
        if STYLE_OPERAND.match(operand) and not started:
            continue
        started = True
        yield b, e


FONT_OR_COLOUR = re.compile(r"\b(?:px|pixelFont|QFont|font\w*)\s*\(|\bcolou?r\b|::\w*(?:[Rr]ed|[Ii]nk|[Tt]ext)\w*\b")


def same_list_next(text, start, end):
    """For a literal that opens a braced list ({u"¥"_s, amount, u"/永久"_s}), the element after it
    when that is no font or colour of a painted run, as (begin, end); None otherwise."""
    before = text[:start].rstrip()
    wrapped = WRAPPER.search(text, 0, start)
    if wrapped and wrapped.end() == start:
        before = text[:wrapped.start()].rstrip()
        end = end + (re.match(r"\s*\)", text[end:]).end() if re.match(r"\s*\)", text[end:]) else 0)
    if not before.endswith("{"):
        return None
    m = re.match(r"\s*,\s*", text[end:])
    if not m:
        return None
    b = end + m.end()
    _, e = expression_bounds(text, b)
    if FONT_OR_COLOUR.search(text[b:e]):
        return None
    return b, e


def closing_brace(text, open_at):
    depth, i = 0, open_at
    while i < len(text):
        ch = text[i]
        if ch == '"':
            m = STRING.match(text, i)
            i = m.end() if m else i + 1
            continue
        if ch == "{":
            depth += 1
        elif ch == "}":
            depth -= 1
            if depth == 0:
                return i
        i += 1
    return len(text)


def arg_operands(text, start):
    """The top-level arguments of the call whose "(" is at start - 1, each as (begin, end)."""
    close = closing_of(text, start - 1)
    args, depth, begin, i = [], 0, start, start
    while i < close:
        ch = text[i]
        if ch == '"':
            m = STRING.match(text, i)
            i = m.end() if m else i + 1
            continue
        if ch in "([{":
            depth += 1
        elif ch in ")]}":
            depth -= 1
        elif ch == "," and depth == 0:
            args.append((begin, i))
            begin = i + 1
        i += 1
    args.append((begin, close))
    return args


def next_run(text, start, end):
    """For a literal that opens a braced run ({u"￥"_s, font, colour}), the first element of the
    run after it, as (begin, end); None otherwise."""
    before = text[:start].rstrip()
    wrapped = WRAPPER.search(text, 0, start)
    if wrapped and wrapped.end() == start:
        before = text[:wrapped.start()].rstrip()
    if not before.endswith("{"):
        return None
    opened = len(before) - 1
    close = closing_brace(text, opened)
    rest = text[close + 1:close + 400]
    m = re.match(r"\s*,\s*\{", rest)
    if not m:
        return None
    b = close + 1 + m.end()
    _, e = expression_bounds(text, b)
    return b, e


# The sign spelt as a number ("QChar(0xFFE5)", "\\u00a5"), where the check could not follow it.
HIDDEN_SIGN = re.compile(r"QChar\s*\(\s*(?:0x0*[aA]5|0x[fF][fF][eE]5|165|65509)\s*\)|\\u00[aA]5|\\u[fF][fF][eE]5|'[¥￥]'")


def sign_faults(text):
    """(line, operand) of each "¥"/"￥" literal joined with something the money rules did not give."""
    text = strip_comments(text)
    found, seen = [], set()
    for m in HIDDEN_SIGN.finditer(text):
        line = text.count("\n", 0, m.start()) + 1
        found.append((line, f"{m.group(0)} (write the sign as a text literal, so its joins can be checked)"))

    def add(b, operand):
        line = text.count("\n", 0, b) + 1
        if (line, operand) not in seen:
            seen.add((line, operand))
            found.append((line, operand))

    for m in STRING.finditer(text):
        value = literal_value(m.group(0))
        if not is_currency_literal(value):
            continue
        # A sign in an arm of a conditional is joined with what stands beside it in that arm, and
        # the whole choice with what stands beside the conditional.
        for at in atoms(text, m.start(), m.end()):
            begin, end = expression_bounds(text, *at)
            parts = operands(text, begin, end)
            if len(parts) < 2:
                continue
            mine = next(k for k, (b, e) in enumerate(parts) if b <= m.start() < e)
            # The text after the last sign of the literal is markup or a joiner, or the amount
            # does not follow it here.
            tail = value[max(value.rfind("¥"), value.rfind("￥")) + 1:]
            if joins_amount(tail):
                for b, e in amount_operands(text, parts, mine):
                    bad = sign_operand_fault(text[b:e])
                    if bad:
                        add(b, bad)
        after = text[m.end():m.end() + 200]
        arg = re.match(r"\s*\)?\s*\.arg\(", after)
        placeholder = re.search(r"[¥￥](?:[^%]|%%)*?%(\d+)", value)
        if arg and placeholder:
            args = arg_operands(text, m.end() + arg.end())
            n = int(placeholder.group(1)) - 1
            if n < len(args):
                bad = sign_operand_fault(text[args[n][0]:args[n][1]])
                if bad:
                    add(args[n][0], bad)
        listed = same_list_next(text, m.start(), m.end())
        if listed:
            bad = sign_operand_fault(text[listed[0]:listed[1]])
            if bad:
                add(listed[0], bad)
        run = next_run(text, m.start(), m.end())
        if run:
            bad = sign_operand_fault(text[run[0]:run[1]])
            if bad:
                add(run[0], bad)
    return found

# A zero figure after the sign, read through any markup between them ("<span ...>").
WRITTEN_ZERO = re.compile(r"[¥￥](?:\s|<[^>]*>)*0(?:(?:<[^>]*>)*\.(?:<[^>]*>)*0+)?(?![\d\-.])")
# The literals that may write one: (file, literal) and why.
WRITTEN_ZERO_KEPT = {
    # The custom amount's button before anything is typed: the member's own figure to come.
    ("kavri_app/pages/home/chowk/crowdfunding/checkout/crowd_checkout_view.cpp", "¥0.00"),
}


def written_zero_faults(text, rel=""):
    """(line, literal) of each literal that writes a zero figure after a currency sign."""
    text = strip_comments(text)
    found = []
    for m in STRING.finditer(text):
        value = literal_value(m.group(0))
        if WRITTEN_ZERO.search(value) and (rel, value) not in WRITTEN_ZERO_KEPT:
            found.append((text.count("\n", 0, m.start()) + 1, value))
    return found


def tracked_sources(root):
    files = subprocess.run(["git", "-C", root, "ls-files", "kavri_app"], capture_output=True, text=True,
                           check=True).stdout.split()
    return [f for f in files if f.endswith(".cpp") and f.startswith(CHECKED_DIRS)]


def product_sources(root):
    files = subprocess.run(["git", "-C", root, "ls-files", "kavri_app"], capture_output=True, text=True,
                           check=True).stdout.split()
    return [f for f in files if f.endswith((".cpp", ".h")) and f not in SIGN_OWNERS]


def check(root):
    failures = []
    for rel in tracked_sources(root):
        with open(os.path.join(root, rel), encoding="utf-8") as f:
            text = f.read()
        for line, field in faults(text):
            failures.append(f"{rel}:{line}: the server amount {field} is written next to a currency sign without "
                            f"the money helper: read it with money::shownText / shownWith (kavri_app/utils/money.h)")
    for rel in product_sources(root):
        with open(os.path.join(root, rel), encoding="utf-8") as f:
            text = f.read()
        for line, operand in sign_faults(text):
            failures.append(f"{rel}:{line}: \"¥\" is joined with {operand!r}, which the money rules did not give: "
                            f"write the amount with money::shownWith / shownAsSentWith or a Money "
                            f"(kavri_app/utils/money.h)")
        for line, literal in written_zero_faults(text, rel):
            failures.append(f"{rel}:{line}: {literal!r} writes a zero figure after the sign itself: let the money "
                            f"rules write the figure (kavri_app/utils/money.h), which write none for an amount that "
                            f"cannot be read")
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
QLabel* o(const Row& r) { return label(r.ok ? QStringLiteral("¥") + r.Price : QString()); }            // 19
'''
    got = faults(sample)
    expected = [(2, "ShipPrice"), (4, "Price"), (7, "Amount"), (8, "AmountMin"), (15, "TotalPay"), (17, "Amount"),
                (19, "Price")]
    if got != expected:
        print("self-test: expected", expected, "got", got)
        return 1
    signs = r'''
QString a(const Goods& g) { return u"￥"_s + left + u"."_s + right; }                          // 2
QString b(const Goods& g) { return QStringLiteral("快递运输：¥") + goodsText(g, &Goods::Ship); } // 3
QString c(const Goods& g) { return money::shownAsSentWith(u"¥", g.ShipPrice); }
QString d(const Goods& g) { return u"¥"_s + money::shownText(g.Price) + u" 库存 "_s + stock; }
QString e(Money m) { return QStringLiteral("¥ ") + m.shortText() + u"."_s + m.fenPart(); }
QString f() { return QStringLiteral("最高 ￥10000"); }
QString g(const QString& t) { return t.isEmpty() ? QString() : QString(QStringLiteral("¥") + t); } // 8
void h(Canvas& c, const Parts& p) { c.runs(0, 0, {{u"￥"_s, px(12), red}, {p.left, px(18), red}}); } // 9
void i(Canvas& c, const Parts& p) { c.runs(0, 0, {{u"￥"_s, px(12), red}, {p->yuanPart, px(18), red}}); }
QString j(const Row& r) { return QStringLiteral("<span style='font-size:") + QString::number(bigSize) +
                                 QStringLiteral("px'>¥</span><span style='font-size:") + QString::number(fenSize) +
                                 QStringLiteral("px'>") + whole.toHtmlEscaped() + QStringLiteral("</span>"); } // 13
QString k() { return QString(QChar(0xFFE5)) + price; }                                          // 14
QStringList l(const Info& i) { return {QStringLiteral("¥"), ValueUtil::formatStringPrice(i.price), u"/永久"_s}; } // 15
QString m(const Plan& p) { return QStringLiteral("%1¥%2").arg(p.colour.name(), p.amount); }      // 16
QString n(const Row& r) { return u"¥"_s + money::typedWith(u"", r.min) + u"-"_s + r.max; }       // 17
QString o(const Row& r) { return u"价格 ¥"_s + money::shownText(r.Price) + u" "_s + r.stock; }
QLabel* p(const QString& amount) { return label(amount.isEmpty() ? QString() : QStringLiteral("¥") + amount, 28); } // 19
QLabel* q(const Row& r) { return label(r.ok ? QStringLiteral("¥") + money::shownText(r.Price) : QString(), 28); }
QString s(bool on, const QString& t) { return QString(on ? QStringLiteral("¥") : QStringLiteral("$")) + t; } // 21
'''
    zeros = {
        'QStringLiteral("¥0.00")': 1,
        'u"￥0"_s': 1,
        'QStringLiteral("<span>￥</span><span style=\'font-size:24px\'>0</span><span>.00</span>")': 1,
        'QStringLiteral("¥ 0")': 1,
        'u"￥0-49"_s': 0,
        'QStringLiteral("¥05")': 0,
        'QStringLiteral("¥10.00")': 0,
        'QStringLiteral("0.00")': 0,
        '// "¥0.00" in a comment': 0,
    }
    for sample_text, want in zeros.items():
        if len(written_zero_faults(sample_text)) != want:
            print("self-test: a written zero:", sample_text, written_zero_faults(sample_text))
            return 1
    got = sorted({line for line, _ in sign_faults(signs)})
    expected = [2, 3, 8, 9, 13, 14, 15, 16, 17, 19, 21]
    if got != expected:
        print("self-test: the sign's joins: expected lines", expected, "got", got, sign_faults(signs))
        return 1
    return 0


if __name__ == "__main__":
    if len(sys.argv) == 2 and sys.argv[1] == "--self-test":
        sys.exit(self_test())
    if len(sys.argv) != 2:
        print(__doc__)
        sys.exit(2)
    sys.exit(check(sys.argv[1]))

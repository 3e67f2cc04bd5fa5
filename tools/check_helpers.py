#!/usr/bin/env python3
"""Fails when a file writes its own copy of a small helper that has one home.

Each of these was once copied into dozens of files under a name of their own (the unity batches
push every file-local copy to a new name, so copies multiply unseen):
- optional text to text, to a fallback or to "is it empty", in utils/value_util.h:
  ValueUtil::shownText (none and the server's "null" read as empty), ValueUtil::orEmpty (none read
  as empty), ValueUtil::shownOrZero (a count: none, "" and "null" read as "0"),
  ValueUtil::orNullWord (none read as "null"), ValueUtil::shownOr (none, "" and "null" read as the
  fallback) and ValueUtil::isEmptyString (true for none, "" and "null");
- emptying a layout: clearLayout and retireWidget in component/util/layout_util.h.
Refused, anywhere but in the helpers' home:
- a function or lambda taking one optional text (and maybe a `const QString&` fallback) whose
  body gives one of those readings. The body is not matched by its spelling: it is run for none,
  "", "null" and a few other texts (`return`, `if (...) return`, locals, `!`, `*`, `&&`, `||`,
  `==`, `?:`, `isEmpty()`, `value_or()`, the readings and the file's own copies), and a copy is a
  body that gives what a reading gives for every one of them, or what shownOr gives with one fixed
  fallback (that fallback belongs at the call site). A body the check cannot follow is left alone;
- a function named clear...Layout, and a loop that takes a layout's items out one by one
  (`while (QLayoutItem* i = l->takeAt(0))`, or a loop on `l->count()` that calls `takeAt`). A
  loop that empties a layout in a way of its own (it keeps some of the items) is listed with its
  reason in tools/helpers/own_layout_clears.txt as "<file> <layout>: <reason>", the layout written
  as the loop names it; a listed loop that went away is reported, so its line can be deleted.
Checked: every tracked .cpp and .h of the product code (kavri_app, runner, plugins).
Usage: check_helpers.py <repo root> | --self-test
"""
import re
import sys

from source_check import cpp_sources, run_cases

PRODUCT_FOLDERS = ("kavri_app", "runner", "plugins")
HOMES = ("kavri_app/utils/value_util.", "kavri_app/component/util/layout_util.")

# A function or lambda taking one optional text (`std::optional<QString>`, or `Text` as the records
# name it) and, for a fallback, a second `const QString&`: its return type, name (or the lambda's
# name), the text's name, the fallback's name and the lambda's return type; the body follows.
OPTIONAL_TEXT = re.compile(
    r"^[ \t]*(?:(?:static|inline)\s+)*(?:(QString|bool)\s+(\w+)|(?:const\s+)?auto\s+(\w+)\s*=\s*\[[^\]]*\])"
    r"\s*\(\s*(?:const\s+)?(?:std::optional<QString>|(?:\w+::)*Text)\s*&?\s*(\w+)"
    r"(?:\s*,\s*const\s+QString\s*&\s*(\w+)"
    r"\s*(?:=\s*(?:\{\s*\}|[\w:]+\s*\(\s*(?:u?\"[^\"]*\")?\s*\)|u?\"[^\"]*\"(?:_s)?))?)?"
    r"\s*\)\s*(?:const\s*)?(?:->\s*(QString|bool)\s*)?\{", re.M)


class Unjudged(Exception):
    """A body outside the small language below: it is judged no copy."""


class Opt:
    """An optional text: `v` is None for none."""

    def __init__(self, v):
        self.v = v


FALLBACK = "\x01fallback"
# What each reading gives for an optional text (None for none); `f` is the fallback.
READINGS = {
    "ValueUtil::isEmptyString": lambda s, f: s is None or s in ("", "null"),
    "ValueUtil::shownText": lambda s, f: "" if s is None or s == "null" else s,
    "ValueUtil::orEmpty": lambda s, f: "" if s is None else s,
    "ValueUtil::shownOrZero": lambda s, f: "0" if s is None or s in ("", "null") else s,
    "ValueUtil::orNullWord": lambda s, f: "null" if s is None else s,
    "ValueUtil::shownOr": lambda s, f: f if s is None or s in ("", "null") else s,
}
# Told apart on these: none, the server's "null", and texts that other readings treat apart.
PROBES = (None, "", "null", "0", " ", "x")

TOKEN = re.compile(r'\s*(?:(?P<str>(?:QStringLiteral|QLatin1String|QLatin1StringView|QStringView)\s*\(\s*u?"[^"\\]*"\s*\)'
                   r'|u?"[^"\\]*"(?:_s)?)|(?P<name>[A-Za-z_]\w*(?:::\w+)*)|(?P<op>->|&&|\|\||==|!=|[!*?:(){},.;=]))')


def tokens(body):
    body = re.sub(r"//[^\n]*|/\*.*?\*/", " ", body, flags=re.S)
    out, i = [], 0
    while i < len(body):
        m = TOKEN.match(body, i)
        if not m:
            if body[i:].strip():
                raise Unjudged(body[i:])
            break
        kind = m.lastgroup
        out.append((kind, re.search(r'"([^"]*)"', m.group(kind)).group(1) if kind == "str" else m.group(kind)))
        i = m.end()
    return out


class Body:
    """A body of `const QString v = ...;`, `if (...) return ...;` and `return ...;` over the optional
    text, read once into functions of the values bound (each evaluated as C++ would, `&&`, `||`
    and `?:` only as far as they must). Calls reach the readings above and the file's own
    functions already found to be one."""

    def __init__(self, toks, known):
        self.toks, self.known, self.at = toks, known, 0
        self.steps = []
        while self.at < len(toks):
            self.steps.append(self.statement())

    def run(self, env):
        env = dict(env)
        for kind, name, cond, value in self.steps:
            if kind == "let":
                env[name] = value(env)
            elif kind == "return" or truth(cond(env)):
                return value(env)
        raise Unjudged("no return")

    def statement(self):
        if self.eat("return"):
            value = self.expr()
            self.need(";")
            return "return", None, None, value
        if self.eat("if"):
            self.need("(")
            cond = self.expr()
            self.need(")")
            braced = self.eat("{")
            self.need("return")
            value = self.expr()
            self.need(";")
            if braced:
                self.need("}")
            return "if", None, cond, value
        self.eat("const")
        if not (self.eat("QString") or self.eat("auto") or self.eat("bool")):
            raise Unjudged("statement")
        name = self.take("name")
        self.need("=")
        value = self.expr()
        self.need(";")
        return "let", name, None, value

    def peek(self):
        return self.toks[self.at] if self.at < len(self.toks) else (None, None)

    def eat(self, text):
        if self.peek()[1] == text and self.peek()[0] != "str":
            self.at += 1
            return True
        return False

    def need(self, text):
        if not self.eat(text):
            raise Unjudged(text)

    def take(self, kind):
        k, v = self.peek()
        if k != kind:
            raise Unjudged(kind)
        self.at += 1
        return v

    def expr(self):
        cond = self.either()
        if not self.eat("?"):
            return cond
        yes = self.expr()
        self.need(":")
        no = self.expr()
        return lambda env: yes(env) if truth(cond(env)) else no(env)

    def either(self):
        value = self.both()
        while self.eat("||"):
            value = (lambda a, b: lambda env: truth(a(env)) or truth(b(env)))(value, self.both())
        return value

    def both(self):
        value = self.same()
        while self.eat("&&"):
            value = (lambda a, b: lambda env: truth(a(env)) and truth(b(env)))(value, self.same())
        return value

    def same(self):
        value = self.unary()
        while self.peek()[1] in ("==", "!="):
            equal = self.take("op") == "=="
            value = (lambda a, b: lambda env: (compared(a(env)) == compared(b(env))) == equal)(value, self.unary())
        return value

    def unary(self):
        if self.eat("!"):
            inner = self.unary()
            return lambda env: not truth(inner(env))
        if self.eat("*"):
            inner = self.unary()
            return lambda env: present(inner(env))
        return self.postfix(self.primary())

    def postfix(self, value):
        while self.peek()[1] in ("->", "."):
            arrow = self.take("op") == "->"
            method = self.take("name")
            args = self.args()
            if (method, len(args)) not in (("isEmpty", 0), ("trimmed", 0), ("has_value", 0), ("value_or", 1)):
                raise Unjudged(method)
            value = (lambda target, method, arrow, args: lambda env: call(
                present(target(env)) if arrow else target(env), method, [a(env) for a in args]))(
                    value, method, arrow, args)
        return value

    def args(self):
        self.need("(")
        out = []
        while not self.eat(")"):
            out.append(self.expr())
            self.eat(",")
        return out

    def primary(self):
        kind, text = self.peek()
        if kind == "str":
            self.at += 1
            return lambda env: text
        if self.eat("("):
            value = self.expr()
            self.need(")")
            return value
        if self.eat("{"):
            self.need("}")
            return lambda env: ""
        name = self.take("name")
        if name == "QString":
            if self.eat("{"):
                self.need("}")
            else:
                self.need("(")
                self.need(")")
            return lambda env: ""
        if name in ("true", "false"):
            return lambda env: name == "true"
        if self.peek()[1] == "(":
            args = self.args()
            read = READINGS.get(name) or self.known.get(name.split("::")[-1])
            if not read or not 1 <= len(args) <= 2:
                raise Unjudged(name)
            return lambda env: read(optional_value(args[0](env)), text_of(args[1](env)) if len(args) > 1 else None)
        return lambda env: bound(env, name)


def bound(env, name):
    if name not in env:
        raise Unjudged(name)
    return env[name]


def present(value):
    """`*s`: the text of an optional text; reading none is no copy of anything."""
    if not isinstance(value, Opt) or value.v is None:
        raise Unjudged("*")
    return value.v


def optional_value(value):
    if isinstance(value, Opt):
        return value.v
    return text_of(value)


def call(target, method, args):
    if method == "isEmpty":
        return text_of(target) == ""
    if method == "trimmed":
        return text_of(target).strip()
    if not isinstance(target, Opt):
        raise Unjudged(method)
    if method == "has_value":
        return target.v is not None
    return target.v if target.v is not None else text_of(args[0])


def truth(value):
    if isinstance(value, Opt):
        return value.v is not None
    if isinstance(value, bool):
        return value
    raise Unjudged("truth of a text")


def compared(value):
    """What == compares: an optional text against a text is unequal while it holds none."""
    if isinstance(value, Opt):
        return (value.v is not None, value.v)
    return (True, text_of(value))


def text_of(value):
    if not isinstance(value, str):
        raise Unjudged("not a text")
    return value


def reading(body, arg, fallback, returns, known):
    """(name, reading) of the reading of ValueUtil the body gives for every probe, or None. A
    function without a fallback of its own that gives one text for none, "" and "null" copies
    shownOr with that text."""
    try:
        run = Body(tokens(body), known)
        got = [run.run({arg: Opt(probe), **({fallback: FALLBACK} if fallback else {})}) for probe in PROBES]
    except Unjudged:
        return None
    for name, read in READINGS.items():
        if returns and returns != ("bool" if name == "ValueUtil::isEmptyString" else "QString"):
            continue
        if name == "ValueUtil::shownOr":
            # Without a fallback of its own, the text the function gives for none is its fallback.
            fixed = FALLBACK if fallback else got[0]
            if not isinstance(fixed, str):
                continue
            what = name if fallback else f'ValueUtil::shownOr(s, "{fixed}")'
        elif fallback:
            continue
        else:
            fixed, what = None, name
        if all(type(g) is type(w) and g == w for g, w in zip(got, (read(p, fixed) for p in PROBES))):
            return what, (read if fallback or fixed is None else lambda s, f: read(s, fixed))
    return None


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
    # A copy may call another copy of the file, written above or below it.
    functions = [(m, closing(text, m.end() - 1, "{", "}")) for m in OPTIONAL_TEXT.finditer(text)]
    known, copies, more = {}, {}, True
    while more:
        more = False
        for m, body_end in functions:
            returns, name, arg, fallback = m.group(1) or m.group(6), m.group(2) or m.group(3), m.group(4), m.group(5)
            found_reading = m.start() not in copies and reading(text[m.end():body_end - 1], arg, fallback, returns, known)
            if found_reading:
                what, known[name] = found_reading
                copies[m.start()] = (name, what)
                more = True
    for at, (name, what) in sorted(copies.items()):
        found.append((text.count("\n", 0, at) + 1, f"{name}() copies {what} (utils/value_util.h)", None))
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
        # Judged by what the body gives for none, "", "null" and other texts, however it is spelt:
        # is-empty, the fallback, a fixed fallback, the records' `Text`, a local, an `if`, a lambda,
        # a comment, and a copy calling the file's other copy below it.
        "bool isEmptyText(const std::optional<QString>& t) {\n    return !t || t->isEmpty() || *t == u\"null\";\n}\n": 1,
        "bool textIsEmpty(const std::optional<QString>& value) {\n    return ValueUtil::isEmptyString(value);\n}\n": 1,
        "QString shown(const std::optional<QString>& v, const QString& fallback = {}) {\n"
        "    return v && !v->isEmpty() && *v != QLatin1String(\"null\") ? *v : fallback;\n}\n": 1,
        "QString orDefault(const std::optional<QString>& s, const QString& fallback) {\n"
        "    return ValueUtil::isEmptyString(s) ? fallback : *s;\n}\n": 1,
        "QString orDash(const Text& t) {\n    return ValueUtil::isEmptyString(t) ? QStringLiteral(\"-\") : *t;\n}\n": 1,
        "QString designValue(const Text& t) {\n    const QString v = t.value_or(QString());\n"
        "    return v == QLatin1String(\"null\") ? QString() : v;\n}\n": 1,
        "QString countOf(const Text& t) {\n    if (!t || t->isEmpty() || *t == u\"null\"_s)\n"
        "        return QStringLiteral(\"0\");\n    return *t;\n}\n": 1,
        "    const auto text = [](const Text& t) { return t && *t != QLatin1String(\"null\") ? *t : QString(); };\n": 1,
        "QString field(const Text& t) {\n    // the record keeps \"null\" as sent\n    return t.value_or(QString());\n}\n": 1,
        "QString text(const std::optional<QString>& s) {\n    return isEmpty(s) ? QString() : *s;\n}\n\n"
        "bool isEmpty(const std::optional<QString>& s) {\n    return !s || s->isEmpty() || *s == u\"null\"_s;\n}\n": 2,
        # A "null" of its own ("null" kept, a blank text missing), a test of its own, a fallback
        # read differently, and bodies that reach what the check cannot see: no copy.
        "QString countOrZero(const std::optional<QString>& v) {\n"
        "    return v && !v->isEmpty() ? *v : QStringLiteral(\"0\");\n}\n": 0,
        "bool isMissing(const std::optional<QString>& text) {\n    if (!text)\n        return true;\n"
        "    const QString t = text->trimmed();\n    return t.isEmpty() || t == QLatin1String(\"null\");\n}\n": 0,
        "bool showsCount(const std::optional<QString>& count) {\n    const QString c = count.value_or(QString());\n"
        "    return !c.isEmpty() && c != QLatin1String(\"null\") && c != QLatin1String(\"0\");\n}\n": 0,
        "bool flag(const std::optional<QString>& s) {\n    return s.value_or(QString()) == u\"1\"_s;\n}\n": 0,
        "QString shown(const std::optional<QString>& v, const QString& fallback) {\n    return v ? *v : fallback;\n}\n": 0,
        "QString part(const std::optional<QString>& v) {\n    return money::isMissing(v) ? QString() : *v;\n}\n": 0,
        "    const auto raffleText = [text](const std::optional<QString>& v) {\n"
        "        return text ? v.value_or(QString()) : QString();\n    };\n": 0,
        "QString raw(const std::optional<QString>& s) {\n    return *s;\n}\n": 0,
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
            own_clear = f", or list a clear of its own with its reason in {OWN_CLEARS_FILE}" if layout else ""
            print(f"{name}:{line}: {what}: call the shared helper instead{own_clear}")
            found += 1
    for entry in sorted(own - seen):
        print(f"note: gone, delete its line from {OWN_CLEARS_FILE}: {entry}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""Fails on coroutine forms g++ 12 miscompiles: a `co_await` inside the condition of an if,
while, switch or for or in a branch of `?:`, and a lambda that is itself a coroutine.

g++ 12 miscompiles such a coroutine when its body declares no local variable: once the awaited
task really suspends, resuming the coroutine jumps through a garbage handle and the program dies
(SIGSEGV). `if (co_await command(...)) toast();` in an otherwise bare order action took the
program down on a click. A local declared anywhere in the body hides the fault, so the next edit
that removes one brings it back unseen; a named local awaited first never has it:
`const bool done = co_await command(...); if (done) ...`. A plain expression statement is safe
and is left alone. Refused: `co_await` anywhere between the parentheses of an `if`, `while` (a
do-while's too), `switch` or `for`, over as many lines as the condition takes; and `co_await` in
a branch of a conditional expression (`x = a ? co_await f() : co_await g();`), where g++ 12 freed
the awaited result before it was read and corrupted the heap (a chat's older page). Awaiting the
condition (`co_await ready() ? 1 : 0`) is left alone.
Checked: every tracked .cpp and .h of kavri_app, plugins, runner, tests, bench and local_service.

A coroutine lambda may have a by-value parameter destroyed twice, and the goods detail's
favourite notice died of it on a tap. Refused: a lambda whose own body (not a lambda nested in
it) holds co_await, co_return or co_yield, with or without a trailing return type; a lambda that
returns a named coroutine's task is fine. Checked: kavri_app, plugins and runner.
"""
import functools
import re
import sys

from source_check import cpp_sources, run_cases

FOLDERS = ("kavri_app", "plugins", "runner", "tests", "bench", "local_service")
LAMBDA_FOLDERS = ("kavri_app", "plugins", "runner")

# What can open a comment or a literal; the scan blanks each from its start to its end.
TOKEN = re.compile(r"//|/\*|(?:u8|u|U|L)?R\"([^(\s]*)\(|[\"']")
HEAD = re.compile(r"\b(if|while|switch|for)\s*(?:constexpr\s*)?\(")
AWAIT = re.compile(r"\bco_await\b")
COROUTINE_WORD = re.compile(r"\bco_(?:await|return|yield)\b")
# Before a lambda's `[` stands an operator or punctuation, or a keyword that takes an expression;
# a name, `)` or `]` there makes it a subscript, and `delete`, `new` or `auto` an array or a binding.
SUBSCRIPT = re.compile(r"[\w)\]]\s*$")
TAKES_EXPRESSION = re.compile(r"\b(?:return|co_return|co_yield|co_await|case|else|do|throw)\s*$")
NOT_LAMBDA = re.compile(r"\b(?:delete|new|auto)\s*&{0,2}\s*$")
# What may stand between a lambda's parameters and its body.
SPECIFIERS = re.compile(r"(?:\s|mutable\b|constexpr\b|consteval\b|static\b|noexcept\b(?:\s*\([^()]*\))?"
                        r"|->\s*[\w:<>,\s&*]+?(?=\{))*")


@functools.lru_cache(maxsize=1)  # both rules read each file's blanked text
def blanked(text):
    """The text with comments, string and character literals turned to spaces, line breaks kept."""
    out = []
    i, n = 0, len(text)
    while i < n:
        m = TOKEN.search(text, i)
        if not m:
            out.append(text[i:])
            break
        start = m.start()
        token = m.group(0)
        if token == "'" and re.search(r"\b\d[\w']*$", text[max(0, start - 40):start]):
            out.append(text[i:start + 1])  # a digit separator (60'000) starts no character literal
            i = start + 1
            continue
        if token == "//":
            end = text.find("\n", start)
            end = n if end < 0 else end
        elif token == "/*":
            end = text.find("*/", start + 2)
            end = n if end < 0 else end + 2
        elif m.group(1) is not None:
            end = text.find(")" + m.group(1) + '"', m.end())
            end = n if end < 0 else end + len(m.group(1)) + 2
        else:
            end = start + 1
            while end < n and text[end] != token and text[end] != "\n":
                end += 2 if text[end] == "\\" else 1
            end = min(n, end + 1)
        out.append(text[i:start])
        out.append("".join(ch if ch == "\n" else " " for ch in text[start:end]))
        i = end
    return "".join(out)


def closing(code, open_at, opener="(", closer=")"):
    """The offset of the bracket that closes the one at `open_at` (the end when none does)."""
    depth = 0
    for at in range(open_at, len(code)):
        if code[at] == opener:
            depth += 1
        elif code[at] == closer:
            depth -= 1
            if depth == 0:
                return at
    return len(code)


def lambdas(code):
    """(introducer, body's opening brace, body's closing brace) of every lambda in blanked code."""
    found = []
    n = len(code)
    for bracket in re.finditer(r"\[", code):
        start = bracket.start()
        if code.startswith("[[", start) or (start > 0 and code[start - 1] == "["):
            continue  # an attribute
        before = code[max(0, start - 40):start]
        if (SUBSCRIPT.search(before) and not TAKES_EXPRESSION.search(before)) or NOT_LAMBDA.search(before):
            continue
        at = closing(code, start, "[", "]") + 1
        while at < n and code[at].isspace():
            at += 1
        if at < n and code[at] == "<":  # a template lambda's parameters
            at = closing(code, at, "<", ">") + 1
            while at < n and code[at].isspace():
                at += 1
        if at < n and code[at] == "(":
            at = closing(code, at) + 1
        body = SPECIFIERS.match(code, at).end()
        if body < n and code[body] == "{":
            found.append((start, body, closing(code, body, "{", "}")))
    return found


def lambda_faults(text):
    """(line, word) of every lambda whose own body holds co_await, co_return or co_yield."""
    code = blanked(text)
    all_lambdas = lambdas(code)
    found = []
    for start, body, end in all_lambdas:
        nested = [(b, e) for s, b, e in all_lambdas if body < s and e <= end]
        for word in COROUTINE_WORD.finditer(code, body, end):
            if not any(b <= word.start() <= e for b, e in nested):
                found.append((code.count("\n", 0, start) + 1, word.group(0)))
                break
    return found


def branches_end(code, question):
    """Where the branches of the conditional whose `?` stands at `question` end: the statement's
    end, or the bracket or comma that closes the expression holding it."""
    depth = 0
    for at in range(question + 1, len(code)):
        c = code[at]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            if depth == 0:
                return at
            depth -= 1
        elif c == ";" or (c == "," and depth == 0):
            return at
    return len(code)


def faults(text):
    """(line, statement) of every co_await inside the condition of an if, while, switch or for,
    or in a branch of a conditional expression."""
    code = blanked(text)
    found = []
    for head in HEAD.finditer(code):
        open_at = head.end() - 1
        for awaited in AWAIT.finditer(code, open_at, closing(code, open_at)):
            found.append((code.count("\n", 0, awaited.start()) + 1, head.group(1)))
    for question in re.finditer(r"\?", code):
        for awaited in AWAIT.finditer(code, question.start(), branches_end(code, question.start())):
            found.append((code.count("\n", 0, awaited.start()) + 1, "?:"))
    return found


def self_test():
    cases = {
        "if (co_await command(call)) toast();\n": 1,
        "if (!co_await command(call) || !self)\n    co_return;\n": 1,
        "} else if (co_await ready()) {\n": 1,
        "while (co_await more()) {}\n": 1,
        "do {\n    step();\n} while (co_await more());\n": 1,
        "switch (co_await answer()) {\ncase 1: break;\n}\n": 1,
        "for (; co_await more();) {}\n": 1,
        "for (const auto& row : co_await rows()) {}\n": 1,
        "if (const auto row = co_await dao.find(id)) {}\n": 1,
        "if constexpr (true) {}\nif (ok &&\n    co_await check(\n        id)) {}\n": 1,
        "if (co_await a() && co_await b()) {}\n": 2,
        "if (ready(co_await fetch())) {}\n": 1,
        # Awaited first into a named local: the form the rule asks for.
        "const bool done = co_await command(call);\nif (done)\n    toast();\n": 0,
        "if (busy())\n    co_return;\nco_await step();\n": 0,
        "if (x) co_await y;\nwhile (true) { co_await next(); }\n": 0,
        "said += co_await plain(ok) ? 1 : 0;\n": 0,
        "co_return post ? co_await like(id) : co_await likeComment(id);\n": 2,
        "const auto done = seller ? co_await remove(id)\n                          : std::nullopt;\n": 1,
        "call(a ? b : c, co_await next());\nco_await f(x ? QString() : name);\n": 0,
        "if (waitFor(x)) {}\nforeach_item(co_await y);\nnotify(co_await z);\n": 0,
        # Comments and literals are not code; a digit separator opens no character literal.
        "// if (co_await x) in a comment\n/* while (co_await y) */\n": 0,
        'log("if (co_await x)");\nlog(R"(while (co_await y))");\n': 0,
        "if (c == '(') {}\nco_await next();\n": 0,
        "constexpr qint64 kLimit = 60'000;\nif (n > kLimit) {}\nco_await next();\n": 0,
        "if (text == \"a)\") { co_await next(); }\n": 0,
    }
    lambda_cases = {
        "spawn([](QPointer<C> c) -> QCoro::Task<void> {\n    co_await c->pull();\n}(self));\n": 1,
        "return []() -> QCoro::Task<bool> { co_return false; }();\n": 1,
        "auto t = [x]() mutable -> QCoro::Task<void> { co_await x; };\n": 1,
        "auto g = [] { co_yield 1; };\nauto h = [&](int a) noexcept -> Gen { co_yield a; };\n": 2,
        "auto f = []<typename T>(T t) -> QCoro::Task<T> { co_return t; };\n": 1,
        "co_await [this]() -> QCoro::Task<void> { co_await step(); }();\n": 1,
        "auto f = [x = items[0]](const QString& s)\n    -> QCoro::Task<std::optional<int>> {\n    co_return 1;\n};\n": 1,
        # Only the lambda that holds the word is one; a plain lambda around it is not.
        "connect(b, &B::clicked, this, [this] {\n    spawn([]() -> QCoro::Task<void> { co_await x(); }());\n});\n": 1,
        # A lambda that returns a named coroutine's task, or a plain lambda in a named coroutine.
        "like->setHandler([self](bool) -> QCoro::Task<bool> { return likeFromCard(self); });\n": 0,
        "connect(b, &B::clicked, this, [this] { spawn(save()); });\n": 0,
        "QCoro::Task<void> f() {\n    auto pick = [](int a) { return a + 1; };\n    co_await g(pick(1));\n}\n": 0,
        "QCoro::Task<void> f() {\n    const auto [a, b] = co_await pair();\n    values[key] = co_await fetch();\n"
        "    co_await items[0];\n    delete[] p;\n    co_return;\n}\n": 0,
        "[[nodiscard]] QCoro::Task<int> f() { co_return 1; }\nT& operator[](int i) { co_return at(i); }\n": 0,
        "int a[] {1, 2};\nQCoro::Task<void> g() { co_await next(); }\n": 0,
        # Comments and literals are not code.
        "// [] { co_await x; }\nlog(\"[]() { co_return; }\");\n": 0,
    }
    return run_cases(cases, faults) | run_cases(lambda_cases, lambda_faults)


def main(argv):
    if len(argv) > 1 and argv[1] == "--self-test":
        return self_test()
    root = argv[1] if len(argv) > 1 else "."
    found = 0
    for name, text in cpp_sources(root, FOLDERS):
        for line, statement in faults(text):
            if statement == "?:":
                print(f"{name}:{line}: co_await in a branch of `?:`: await each branch into a named local "
                      f"in an if/else (g++ 12 freed the awaited result before it was read)")
            else:
                print(f"{name}:{line}: co_await inside the condition of `{statement}`: await it into a named "
                      f"local first (g++ 12 resumes such a coroutine through a garbage handle)")
            found += 1
        if not name.startswith(tuple(f + "/" for f in LAMBDA_FOLDERS)):
            continue
        for line, word in lambda_faults(text):
            print(f"{name}:{line}: a lambda whose body holds {word}: write it as a named coroutine (g++ 12 "
                  f"may destroy a by-value parameter of a coroutine lambda twice)")
            found += 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

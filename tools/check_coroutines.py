#!/usr/bin/env python3
"""Fails when a `co_await` stands inside the condition of an if, while, switch or for.

g++ 12 miscompiles such a coroutine when its body declares no local variable: once the awaited
task really suspends, resuming the coroutine jumps through a garbage handle and the program dies
(SIGSEGV). `if (co_await command(...)) toast();` in an otherwise bare order action took the
program down on a click. A local declared anywhere in the body hides the fault, so the next edit
that removes one brings it back unseen; a named local awaited first never has it:
`const bool done = co_await command(...); if (done) ...`. A `?:` or a plain expression statement
is safe and is left alone. Refused: `co_await` anywhere between the parentheses of an `if`,
`while` (a do-while's too), `switch` or `for`, over as many lines as the condition takes.
Checked: every tracked .cpp and .h of kavri_app, plugins, runner, tests, bench and local_service.
Usage: check_coroutines.py <repo root> | --self-test
"""
import re
import sys

from source_check import cpp_sources, run_cases

FOLDERS = ("kavri_app", "plugins", "runner", "tests", "bench", "local_service")

# What can open a comment or a literal; the scan blanks each from its start to its end.
TOKEN = re.compile(r"//|/\*|(?:u8|u|U|L)?R\"([^(\s]*)\(|[\"']")
HEAD = re.compile(r"\b(if|while|switch|for)\s*(?:constexpr\s*)?\(")
AWAIT = re.compile(r"\bco_await\b")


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


def closing(code, open_at):
    """The offset of the parenthesis that closes the one at `open_at` (the end when none does)."""
    depth = 0
    for at in range(open_at, len(code)):
        if code[at] == "(":
            depth += 1
        elif code[at] == ")":
            depth -= 1
            if depth == 0:
                return at
    return len(code)


def faults(text):
    """(line, statement) of every co_await inside the condition of an if, while, switch or for."""
    code = blanked(text)
    found = []
    for head in HEAD.finditer(code):
        open_at = head.end() - 1
        for awaited in AWAIT.finditer(code, open_at, closing(code, open_at)):
            found.append((code.count("\n", 0, awaited.start()) + 1, head.group(1)))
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
        "if (waitFor(x)) {}\nforeach_item(co_await y);\nnotify(co_await z);\n": 0,
        # Comments and literals are not code; a digit separator opens no character literal.
        "// if (co_await x) in a comment\n/* while (co_await y) */\n": 0,
        'log("if (co_await x)");\nlog(R"(while (co_await y))");\n': 0,
        "if (c == '(') {}\nco_await next();\n": 0,
        "constexpr qint64 kLimit = 60'000;\nif (n > kLimit) {}\nco_await next();\n": 0,
        "if (text == \"a)\") { co_await next(); }\n": 0,
    }
    return run_cases(cases, faults)


def main(argv):
    if len(argv) > 1 and argv[1] == "--self-test":
        return self_test()
    root = argv[1] if len(argv) > 1 else "."
    found = 0
    for name, text in cpp_sources(root, FOLDERS):
        for line, statement in faults(text):
            print(f"{name}:{line}: co_await inside the condition of `{statement}`: await it into a named "
                  f"local first (g++ 12 resumes such a coroutine through a garbage handle)")
            found += 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

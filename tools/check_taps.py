#!/usr/bin/env python3
"""Fails when a mouse or key handler, a widget's tap(), or a lambda calls a stored callback directly.

What a tap runs may delete the widget that holds the callback: a notice that closes itself from
its own tap freed the closure while it ran, and the closure's next read of a capture read freed
memory. A copy outlives the widget: `callCopy(_onTap)` (framework/core/call_copy.h) runs one, and
TapArea::tap() runs one for every area built on it. Refused: inside the body of a
mouseReleaseEvent, mousePressEvent, mouseDoubleClickEvent, keyPressEvent, keyReleaseEvent, a
function whose name starts with tap (tap, tapAt, tapEntry ...) or a lambda (a painted card's
region, a button's clicked slot, a picture that has arrived), a call `_name(...)`, `self->_name(...)`
or `this->_name(...)` of a member that the file, or the header of the same name beside it,
declares as a std::function or as a name some header gives a std::function (`using Done =
std::function<...>`), one or several to a declaration.
Checked: every tracked .cpp and .h of kavri_app, plugins and runner.
Usage: check_taps.py <repo root> | --self-test
"""
import re
import sys

from check_coroutines import blanked, closing, lambdas
from source_check import cpp_sources, run_cases

FOLDERS = ("kavri_app", "plugins", "runner")

ALIAS = re.compile(r"\busing\s+(\w+)\s*=\s*std::function\s*<")
DECLARATOR = re.compile(r"(_\w+)\s*(?:=[^,;]*|\{[^;]*?\})?\s*(?:,|;)")
HANDLER = re.compile(r"\b(mouseReleaseEvent|mousePressEvent|mouseDoubleClickEvent|keyPressEvent|keyReleaseEvent"
                     r"|tap\w*)\s*\(")
AFTER_PARAMETERS = re.compile(r"(?:\s|const\b|override\b|final\b|noexcept\b)*\{")


def member_declaration(aliases):
    """The start of a member declaration: a std::function type, or a name that stands for one."""
    names = "|".join(map(re.escape, sorted(aliases)))
    return re.compile(r"(?:\bstd::function<[^;{}]*>" + (r"|(?<![\w:])(?:" + names + r")\b" if names else "")
                      + r")\s+(?=_\w)")


def members(code, declaration):
    found = set()
    for start in declaration.finditer(code):
        at = start.end()
        while (declarator := DECLARATOR.match(code, at)) is not None:
            found.add(declarator.group(1))
            if code[declarator.end() - 1] == ";":
                break
            at = declarator.end()
            while at < len(code) and code[at].isspace():
                at += 1
    return found


def aliases_in(texts):
    return {name for text in texts for name in ALIAS.findall(blanked(text))}


def faults(text, header="", aliases=frozenset()):
    """(line, where, member) of each direct call of a stored callback in a tap's handler or a lambda."""
    code = blanked(text)
    declaration = member_declaration(aliases | aliases_in([text, header]))
    stored = members(code, declaration) | members(blanked(header), declaration)
    if not stored:
        return []
    call = re.compile(r"(?:(?<![\w.>:])|(?<=\bself->)|(?<=\bthis->))(" + "|".join(map(re.escape, sorted(stored)))
                      + r")\s*\(")
    bodies = []
    for handler in HANDLER.finditer(code):
        body = AFTER_PARAMETERS.match(code, closing(code, handler.end() - 1) + 1)
        if body:  # not a declaration or a call
            bodies.append((body.end() - 1, handler.group(1)))
    bodies += [(body, "a lambda") for _, body, _ in lambdas(code)]
    found = {}
    for start, where in bodies:
        for called in call.finditer(code, start, closing(code, start, "{", "}")):
            found.setdefault(called.start(), (code.count("\n", 0, called.start()) + 1, where, called.group(1)))
    return sorted(found.values())


def self_test():
    member = "std::function<void()> _onTap;\n"
    cases = {
        member + "void mouseReleaseEvent(QMouseEvent* e) override {\n    if (_onTap)\n        _onTap();\n}\n": 1,
        member + "void tap() {\n    if (_onTap && isEnabled())\n        _onTap();\n}\n": 1,
        "std::function<void(int)> _onPick = {};\nvoid keyPressEvent(QKeyEvent* e) override {\n"
        "    if (e->key() == Qt::Key_Return) { _onPick(1); return; }\n}\n": 1,
        "std::function<void(int)> _close;\nvoid Sheet::tapEntry(int i) {\n    if (_close) _close(i);\n}\n": 1,
        "std::function<void(const QString&)> _onSelect;\nvoid Row::mousePressEvent(QMouseEvent*) {\n"
        "    run([this] { _onSelect(_key); });\n}\n": 1,
        # Through a copy, outside the handlers, or a callback the file does not store.
        member + "void mouseReleaseEvent(QMouseEvent* e) override {\n    callCopy(_onTap);\n}\n": 0,
        member + "void tap() { if (const auto onTap = _onTap) onTap(); }\n": 0,
        member + "Row(std::function<void()> onTap) : _onTap(std::move(onTap)) {}\nvoid paint() { _onTap(); }\n": 0,
        member + "void mouseReleaseEvent(QMouseEvent* e) override;\nvoid tap();\n": 0,
        "void mouseReleaseEvent(QMouseEvent* e) override {\n    _list->tap();\n    _count(3);\n}\n": 0,
        # A lambda: a painted region, a button's slot, a confirmation's answer, a nested one once.
        "std::function<void()> _onChoose, _onCancel = {};\nvoid lay(Canvas& c) {\n"
        "    c.region(u\"a\"_s, box, [this] { if (_onChoose) _onChoose(); });\n"
        "    c.region(u\"b\"_s, box, [this] {\n        confirm([self = QPointer(this)] { self->_onCancel(); });\n"
        "    });\n}\n": 2,
        "using PanelClose = std::function<void()>;\nPanelClose _close;\nvoid build() {\n"
        "    connect(b, &QPushButton::clicked, this, [this] { this->_close(); });\n}\n": 1,
        member + "void build() {\n    connect(b, &QPushButton::clicked, this, [this] { callCopy(_onTap); });\n"
        "    auto* row = new Row([this] { tapRow(_onTap); });\n}\n": 0,
        "QString _title;\nvoid build() {\n    connect(b, &B::clicked, this, [this] { _title(1); });\n}\n": 0,
        member + "void mouseReleaseEvent(QMouseEvent* e) override {\n    // _onTap();\n    log(\"_onTap()\");\n}\n": 0,
    }
    failed = run_cases(cases, faults)
    # The member may be declared in the header beside the file, its type's name in another header.
    if len(faults("void Chip::tap() {\n    _onTap();\n}\n", member)) != 1:
        print("self-test failed: a member declared in the header")
        failed = 1
    if len(faults("void Sheet::build() {\n    connect(b, &B::clicked, this, [this] { _done(); });\n}\n",
                  "Done _done;\n", frozenset({"Done"}))) != 1:
        print("self-test failed: a member whose type another header names")
        failed = 1
    return failed


def main(argv):
    if len(argv) > 1 and argv[1] == "--self-test":
        return self_test()
    root = argv[1] if len(argv) > 1 else "."
    sources = dict(cpp_sources(root, FOLDERS))
    aliases = frozenset(aliases_in(text for name, text in sources.items() if name.endswith(".h")))
    found = 0
    for name, text in sources.items():
        header = sources.get(name[:-4] + ".h", "") if name.endswith(".cpp") else ""
        for line, where, member in faults(text, header, aliases):
            print(f"{name}:{line}: {where} calls {member} directly: run a copy, callCopy({member}) (what it "
                  f"runs may delete the widget that holds it)")
            found += 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

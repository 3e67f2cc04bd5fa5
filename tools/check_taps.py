#!/usr/bin/env python3
"""Fails when a mouse or key handler, or a widget's tap(), calls a stored callback directly.

What a tap runs may delete the widget that holds the callback: a notice that closes itself from
its own tap freed the closure while it ran, and the closure's next read of a capture read freed
memory. A copy outlives the widget: `callCopy(_onTap)` (framework/core/call_copy.h) runs one, and
TapArea::tap() runs one for every area built on it. Refused: inside the body of a
mouseReleaseEvent, mousePressEvent, mouseDoubleClickEvent, keyPressEvent, keyReleaseEvent or a
function whose name starts with tap (tap, tapAt, tapEntry ...), a call `_name(...)` of a std::function member that the file, or the header of
the same name beside it, declares.
Checked: every tracked .cpp and .h of kavri_app, plugins and runner.
Usage: check_taps.py <repo root> | --self-test
"""
import re
import sys

from check_coroutines import blanked, closing
from source_check import cpp_sources, run_cases

FOLDERS = ("kavri_app", "plugins", "runner")

MEMBER = re.compile(r"std::function<[^;{}]*>\s+(_\w+)\s*(?:=[^;]*|\{[^;]*\})?;")
HANDLER = re.compile(r"\b(mouseReleaseEvent|mousePressEvent|mouseDoubleClickEvent|keyPressEvent|keyReleaseEvent"
                     r"|tap\w*)\s*\(")
AFTER_PARAMETERS = re.compile(r"(?:\s|const\b|override\b|final\b|noexcept\b)*\{")


def members(code):
    return set(MEMBER.findall(code))


def faults(text, header=""):
    """(line, handler, member) of each direct call of a stored callback in a tap's handler."""
    code = blanked(text)
    stored = members(code) | members(blanked(header))
    if not stored:
        return []
    call = re.compile(r"(?<![\w.>:])(" + "|".join(map(re.escape, sorted(stored))) + r")\s*\(")
    found = []
    for handler in HANDLER.finditer(code):
        body = AFTER_PARAMETERS.match(code, closing(code, handler.end() - 1) + 1)
        if not body:
            continue  # a declaration or a call, not a definition
        start = body.end() - 1
        for called in call.finditer(code, start, closing(code, start, "{", "}")):
            found.append((code.count("\n", 0, called.start()) + 1, handler.group(1), called.group(1)))
    return found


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
        member + "void mouseReleaseEvent(QMouseEvent* e) override {\n    // _onTap();\n    log(\"_onTap()\");\n}\n": 0,
    }
    failed = run_cases(cases, faults)
    # The member may be declared in the header beside the file.
    if len(faults("void Chip::tap() {\n    _onTap();\n}\n", member)) != 1:
        print("self-test failed: a member declared in the header")
        failed = 1
    return failed


def main(argv):
    if len(argv) > 1 and argv[1] == "--self-test":
        return self_test()
    root = argv[1] if len(argv) > 1 else "."
    sources = dict(cpp_sources(root, FOLDERS))
    found = 0
    for name, text in sources.items():
        header = sources.get(name[:-4] + ".h", "") if name.endswith(".cpp") else ""
        for line, handler, member in faults(text, header):
            print(f"{name}:{line}: {handler} calls {member} directly: run a copy, callCopy({member}) (what it "
                  f"runs may delete the widget that holds it)")
            found += 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

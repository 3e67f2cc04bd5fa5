#!/usr/bin/env python3
"""Fails on a text editor made or derived from Qt's own (QPlainTextEdit, QTextEdit, QTextBrowser)
outside the few files that need one.

A field holds what a member wrote: a draft, a reply, a record's description brought back to be
edited. Qt's editors lay such a text out with the font engine, which decodes every colour emoji
each time it measures one: a field given a description of joined emoji held the UI thread for
most of a second at each layout. kavri::EmojiPlainEdit (component/widgets/emoji_plain_edit.h)
holds each emoji as a picture of its advance and gives the text back as written (text()), so
every plain field of the program is one. Refused: `new QPlainTextEdit`, `new QTextEdit`,
`new QTextBrowser`, `std::make_unique` of one, one on the stack or as a member by value, and a
class deriving from one, outside the allowed files below. A `QPlainTextEdit*` pointing at an
EmojiPlainEdit, a cast and a signal's name are fine.
Checked: every tracked .cpp and .h of kavri_app, plugins and runner.
Usage: check_editors.py <repo root> | --self-test
"""
import re
import sys

from check_coroutines import blanked
from source_check import cpp_sources, run_cases

FOLDERS = ("kavri_app", "plugins", "runner")

# Where Qt's own editor is needed, and why.
ALLOWED = {
    # The field itself.
    "kavri_app/component/widgets/emoji_plain_edit.h": "the emoji field derives from QPlainTextEdit",
    "kavri_app/component/widgets/emoji_plain_edit.cpp": "the emoji field derives from QPlainTextEdit",
    # The composer keeps @-mentions, topics and custom emoji as elements of a rich document, and
    # lays a text's own emoji out through the emoji module itself.
    "kavri_app/component/rich_input/rich_input.h": "the composer's rich field, emoji laid out as pictures",
    "kavri_app/component/rich_input/rich_input.cpp": "the composer's rich field, emoji laid out as pictures",
    # The service's standard documents (agreements, rules) are formatted text, shown read-only:
    # only Qt's browser shows their headings, lists and links.
    "kavri_app/component/dialogs/document_dialog.cpp": "a standard document's formatted text",
    "kavri_app/component/dialogs/general_document_view.cpp": "a standard document's formatted text",
    "kavri_app/pages/agreement/agreement_pages.cpp": "an agreement's page, shown as formatted text",
    "kavri_app/pages/home/factory/pay_success/factory_timeliness_dialog.cpp": "the factory's notes, formatted",
    "kavri_app/pages/home/oc/detail/oc_design_type_select_page.cpp": "a design notice and agreement, formatted",
    "kavri_app/pages/home/publish/goods/type_select/product_release_standards_dialog.cpp":
        "the release standards document, formatted",
}

EDITOR = r"(?:QPlainTextEdit|QTextEdit|QTextBrowser)"
MADE = re.compile(rf"\bnew\s+{EDITOR}\b|\bmake_unique\s*<\s*{EDITOR}\s*>|\bpublic\s+{EDITOR}\b"
                  rf"|(?<![\w:<,*&]){EDITOR}\s+\w+\s*[({{;=]")


def faults(text):
    code = blanked(text)
    return [code.count("\n", 0, m.start()) + 1 for m in MADE.finditer(code)]


def self_test():
    cases = {
        "auto* f = new QPlainTextEdit(parent);\n": 1,
        "auto* f = new QPlainTextEdit;\n_brief = new QTextEdit(box);\n": 2,
        "auto* b = new QTextBrowser;\n": 1,
        "auto f = std::make_unique<QPlainTextEdit>();\n": 1,
        "class Notes final : public QTextEdit {\n};\n": 1,
        "void f() {\n    QPlainTextEdit scratch;\n}\n": 1,
        "QTextEdit _body{this};\n": 1,
        # A pointer, a cast, a signal, the emoji field, a comment or a string.
        "QPlainTextEdit* field() const { return _field; }\nEmojiPlainEdit* _field = nullptr;\n": 0,
        "if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {}\n": 0,
        "connect(f, &QPlainTextEdit::textChanged, this, [] {});\n": 0,
        "auto* f = new EmojiPlainEdit(text, parent);\nclass E : public EmojiPlainEdit {};\n": 0,
        "// new QPlainTextEdit(text)\nconst char* s = \"new QTextEdit\";\n": 0,
        "void set(QPlainTextEdit* edit, const QTextEdit& other);\n": 0,
    }
    return run_cases(cases, faults)


def main(argv):
    if len(argv) > 1 and argv[1] == "--self-test":
        return self_test()
    root = argv[1] if len(argv) > 1 else "."
    found = 0
    for name, text in cpp_sources(root, FOLDERS):
        if name in ALLOWED:
            continue
        for line in faults(text):
            print(f"{name}:{line}: a text editor of Qt's own: make it a kavri::EmojiPlainEdit "
                  f"(component/widgets/emoji_plain_edit.h), which lays emoji out as pictures of their "
                  f"advance and keeps the text as written")
            found += 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

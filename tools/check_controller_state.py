#!/usr/bin/env python3
"""Fails when a controller shows a data member others could write.

A controller keeps its state to itself: views and tests read it through const accessors and
change it through operations, so a page never writes what its controller decides and the
controller knows of every change it must announce. Checked: classes of the product code whose
base is a controller ("Controller" or "Logic" in the base's name), for data members in their
public part that are neither const nor static.
Usage: check_controller_state.py <repo root> | --self-test
"""
import os
import re
import subprocess
import sys

CLASS_HEAD = re.compile(r"\bclass\s+(\w+)\s*(?:final\s*)?:\s*(?:public\s+)?([\w:]+(?:<[^{;]*?>)?)[^{;]*\{")
ACCESS = re.compile(r"^\s*(public|protected|private)(\s+slots)?\s*:")
SKIPPED_STARTS = ("using", "friend", "static", "Q_", "enum", "struct", "class", "typedef", "const ",
                  "constexpr", "return", "virtual", "}", "template", "#", "explicit", "inline")


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def class_body(text, brace):
    depth, j = 1, brace + 1
    while depth and j < len(text):
        if text[j] == "{":
            depth += 1
        elif text[j] == "}":
            depth -= 1
        j += 1
    return text[brace + 1:j - 1]


def top_level_split(text, separators):
    """Pieces of text cut at separators outside brackets, with the separator that ended each."""
    pieces, depth, start = [], 0, 0
    for i, ch in enumerate(text):
        if ch in "<([{":
            depth += 1
        elif ch in ">)]}":
            depth = max(0, depth - 1)
        elif depth == 0 and ch in separators:
            pieces.append((text[start:i], ch))
            start = i + 1
    pieces.append((text[start:], ""))
    return pieces


def declarator(piece):
    """The part of one declarator before its initialiser."""
    depth = 0
    for i, ch in enumerate(piece):
        if ch in "<([":
            depth += 1
        elif ch in ">)]":
            depth = max(0, depth - 1)
        elif depth == 0 and ch in "={":
            return piece[:i]
    return piece


def paren_outside_template(text):
    """True when a parenthesis opens outside template arguments: a function, not a member."""
    depth = 0
    for ch in text:
        if ch == "<":
            depth += 1
        elif ch == ">":
            depth = max(0, depth - 1)
        elif ch == "(" and depth == 0:
            return True
    return False


def declared_names(decl):
    """Names a data member declaration declares, or none for a function or operator."""
    pieces = [declarator(p) for p, _ in top_level_split(decl, ",")]
    first = pieces[0]
    if "operator" in first or paren_outside_template(first):
        return []
    names = []
    for piece in pieces:
        piece = re.sub(r"\[[^\]]*\]", "", piece).strip()
        m = re.search(r"(\w+)\s*$", piece)
        if m and not re.fullmatch(r"\d+", m.group(1)):
            names.append(m.group(1))
    return names


def public_members(text):
    """(class, member, line) of every public, non-const, non-static data member of a controller."""
    text = strip_comments(text)
    out = []
    for head in CLASS_HEAD.finditer(text):
        name, base = head.group(1), head.group(2)
        if not re.search(r"Controller|Logic", base):
            continue
        brace = head.end() - 1
        body = class_body(text, brace)
        first_line = text.count("\n", 0, brace) + 1
        access, depth = "private", 0
        statement, statement_line = "", 0
        for offset, line in enumerate(body.split("\n")):
            m = ACCESS.match(line)
            if m and depth == 0:
                access = m.group(1)
                continue
            if line.strip().startswith("Q_SIGNALS"):
                access = "signals"
                continue
            opened = line.count("{") - line.count("}")
            if depth == 0 and access == "public":
                stripped = line.strip()
                if not statement:
                    statement_line = first_line + offset
                statement += " " + stripped
                if stripped.endswith(";") or stripped.endswith("{") or stripped.endswith("}") or not stripped:
                    decl = statement.strip()
                    statement = ""
                    if decl.endswith(";") and not decl.startswith(SKIPPED_STARTS):
                        for member in declared_names(decl.rstrip(";")):
                            out.append((name, member, statement_line))
            else:
                statement = ""
            depth = max(0, depth + opened)
    return out


def tracked_headers(root):
    files = subprocess.run(["git", "-C", root, "ls-files", "kavri_app"], capture_output=True, text=True,
                           check=True).stdout.split()
    return [f for f in files if f.endswith(".h")]


def check(root):
    failures = []
    for rel in tracked_headers(root):
        with open(os.path.join(root, rel), encoding="utf-8") as f:
            text = f.read()
        for cls, member, line in public_members(text):
            failures.append(f"{rel}:{line}: {cls}::{member} is a public data member of a controller: make it "
                            f"private with a const accessor and change it through an operation")
    for f in failures:
        print(f)
    return 1 if failures else 0


def self_test():
    sample = """
class A final : public Controller {
    Q_OBJECT
public:
    explicit A(QString id) : id(std::move(id)) {}
    const QString id;
    static constexpr int kMax = 3;
    QString text; // written by the page
    int a = 0, b = 1;
    std::optional<QList<int>> list;
    QMap<QString, int> counts{};
    std::function<void(int)> onDone;
    bool operator==(const A&) const = default;
    void refresh() override;
    QString label() const;
    void setText(const QString& t);
    bool busy() const { return _busy; }
    struct Row {
        int notOurs;
    };
Q_SIGNALS:
    void changed();
private:
    bool _busy = false;
};
class Plain : public QObject {
public:
    int free;
};
"""
    got = [(c, m) for c, m, _ in public_members(sample)]
    expected = [("A", "text"), ("A", "a"), ("A", "b"), ("A", "list"), ("A", "counts"), ("A", "onDone")]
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

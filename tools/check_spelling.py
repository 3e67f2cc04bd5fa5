#!/usr/bin/env python3
"""Fails when a known misspelling appears in our C++ names, comments or file names.

Words are taken from identifiers (split at camel case, digits and underscores) and from
comments; string literals are skipped, because what the server and the stored files spell
must stay letter for letter. Record schema files contribute their class names and C++
field names. Usage: check_spelling.py <repo root> | --self-test
"""
import re
import subprocess
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
SOURCE_SUFFIXES = {".cpp", ".h", ".records"}

WORD = re.compile(r"[A-Z]+(?![a-z])|[A-Z]?[a-z]+")
IDENT = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
LEXEME_START = re.compile(r'//|/\*|R"|["\']')


def load_list(name):
    """Lines of a list file beside this script, without comments and blank lines."""
    lines = []
    for raw in (HERE / "spelling" / name).read_text(encoding="utf-8").splitlines():
        line = raw.split("#", 1)[0].strip()
        if line:
            lines.append(line)
    return lines


def load_misspellings():
    """Whole-word entries ("wrong right") and patterns matched inside a name ("~pattern right")."""
    words, fragments = {}, {}
    for line in load_list("misspellings.txt"):
        wrong, right = line.split(None, 1)
        if wrong.startswith("~"):
            fragments[re.compile(wrong[1:])] = right
        else:
            words[wrong.lower()] = right
    return words, fragments


def strip_cpp(text):
    """Yields (line, kind, text) for identifiers and comments of C++ source; literals are left out."""
    i, n = 0, len(text)
    code_start = 0
    out = []

    def flush_code(end):
        chunk = text[code_start:end]
        for m in IDENT.finditer(chunk):
            out.append((line_at(code_start + m.start()), "name", m.group(0)))

    line_starts = [0]
    for m in re.finditer("\n", text):
        line_starts.append(m.end())

    def line_at(pos):
        lo, hi = 0, len(line_starts) - 1
        while lo < hi:
            mid = (lo + hi + 1) // 2
            if line_starts[mid] <= pos:
                lo = mid
            else:
                hi = mid - 1
        return lo + 1

    while i < n:
        c = text[i]
        if text.startswith("//", i):
            flush_code(i)
            end = text.find("\n", i)
            end = n if end < 0 else end
            out.append((line_at(i), "comment", text[i + 2 : end]))
            i = code_start = end
        elif text.startswith("/*", i):
            flush_code(i)
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append((line_at(i), "comment", text[i + 2 : end]))
            i = code_start = end
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            flush_code(i)
            open_paren = text.find("(", i + 2)
            delim = text[i + 2 : open_paren]
            end = text.find(")" + delim + '"', open_paren)
            end = n if end < 0 else end + len(delim) + 2
            i = code_start = end
        elif c in "\"'":
            # A digit separator (1'000) is no character literal.
            if c == "'" and i > 0 and text[i - 1].isalnum():
                i += 1
                continue
            flush_code(i)
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            i = code_start = j + 1
        else:
            # Nothing between here and the next comment, literal or raw-string start is looked
            # at by the branches above: go there at once.
            m = LEXEME_START.search(text, i + 1)
            i = m.start() if m else n
    flush_code(n)
    return out


def records_names(text):
    """C++ names a record schema gives: class, enum and enumerator names, field and getter names
    (an enum's server words are wire spellings)."""
    out = []
    for no, raw in enumerate(text.splitlines(), 1):
        line = raw.strip()
        if not line:
            continue
        if line.startswith("#"):
            out.append((no, "comment", line[1:]))
            continue
        parts = line.split()
        if parts[0] in ("record", "extern", "enum"):
            out.append((no, "name", parts[1]))
            for p in parts[2:]:
                if p.startswith("file="):
                    out.append((no, "name", p[5:]))
        elif parts[0] in ("getter", "member", "include", "end"):
            continue
        else:
            field = next((p[6:] for p in parts[1:] if p.startswith("field=")), parts[0])
            out.append((no, "name", field))
            out.extend((no, "name", p[5:]) for p in parts[1:] if p.startswith("kind="))
    return out


def words_of(text):
    for part in re.split(r"[^A-Za-z]+", text):
        for w in WORD.findall(part):
            yield w.lower()


class Checker:
    def __init__(self):
        self.words, self.fragments = load_misspellings()
        self.allowed = {a.lower() for a in load_list("allowed_names.txt")}
        self.problems = []
        self.verdicts = {}

    def judge(self, where, kind, text):
        if kind == "comment":
            # Quoted text in a comment is what the system spells (a key, a message).
            text = re.sub(r'"[^"]*"', " ", text)
            tokens = IDENT.findall(text)
        else:
            tokens = [text]
        for token in tokens:
            found = self.verdicts.get(token)
            if found is None:
                found = self.verdicts[token] = self.faults_of(token)
            for fault in found:
                self.problems.append(f"{where}: '{token}': {fault}")

    def faults_of(self, token):
        """What is misspelt in one name: a name's verdict is the same wherever it stands, and the
        same names stand a million times in the tree."""
        faults = []
        if token.lower() in self.allowed:
            return faults
        for w in words_of(token):
            if w in self.words:
                faults.append(f"'{w}' should be '{self.words[w]}'")
        lower = token.lower()
        for pattern, right in self.fragments.items():
            m = pattern.search(lower)
            if m:
                faults.append(f"'{m.group(0)}' should be '{right}'")
        return faults

    def file(self, rel, text):
        self.judge(rel, "name", Path(rel).stem)
        if Path(rel).suffix not in SOURCE_SUFFIXES:
            return
        items = records_names(text) if rel.endswith(".records") else strip_cpp(text)
        for no, kind, t in items:
            self.judge(f"{rel}:{no}", kind, t)


def check(root):
    checker = Checker()
    files = subprocess.run(
        ["git", "-C", str(root), "ls-files", "-z"], check=True, capture_output=True, text=True
    ).stdout.split("\0")
    for rel in files:
        path = Path(root) / rel
        if not rel or not path.is_file():
            continue
        text = path.read_text(encoding="utf-8", errors="replace") if path.suffix in SOURCE_SUFFIXES else ""
        checker.file(rel, text)
    return checker.problems


def self_test():
    """The checker finds faults where they hide and leaves wire spellings alone."""
    sample = (
        "// Reads the tipic list.\n"
        "class LoacalStorage {};\n"
        "auto key = QStringLiteral(\"reegistration_id\"); // stored as \"TipicSignInValue\"\n"
        "const AppBarTheme& baseLightAppbarThem();\n"
        "int n = 1'000; char c = 'x'; auto raw = R\"(LoacalStorage)\";\n"
        "QString IsCompaner; void ocTagsStoryWall(); void skinCreateordet();\n"
    )
    checker = Checker()
    checker.file("kavri_app/x/mesage_box.cpp", sample)
    checker.file("kavri_app/models/schema/x.records", "record ActivitieModel file=x\n  Reson text\n  Childs text field=children\n"
                 "  PState text enum=TipicState kind=colseKind\nend\n"
                 "enum TipicState file=x other=Other\n  Appling APPLING\n  Other reson\nend\n")
    found = sorted(p.split(": ", 1)[1] for p in checker.problems)
    expected = sorted(
        [
            "'mesage_box': 'mesage' should be 'message'",
            "'tipic': 'tipic' should be 'topic'",
            "'LoacalStorage': 'loacal' should be 'local'",
            "'baseLightAppbarThem': 'appbarthem' should be 'appBarTheme'",
            "'skinCreateordet': 'createordet' should be 'createOrder'",
            "'ActivitieModel': 'activitie' should be 'activity'",
            "'Reson': 'reson' should be 'reason'",
            "'TipicState': 'tipic' should be 'topic'",
            "'colseKind': 'colse' should be 'close'",
            "'Appling': 'appling' should be 'applying'",
        ]
    )
    if found != expected:
        print("self-test failed:\n  found    " + "\n           ".join(found) + "\n  expected " + "\n           ".join(expected))
        return 1
    print("spelling self-test passed")
    return 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    root = Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    problems = check(root)
    for p in problems:
        print(p)
    if problems:
        print(
            f"{len(problems)} misspelling(s). Correct the name, or, where it is a name the server or a "
            "stored file spells that way, add it to tools/spelling/allowed_names.txt."
        )
        return 1
    print("spelling: no known misspelling in names, comments or file names")
    return 0


if __name__ == "__main__":
    sys.exit(main())

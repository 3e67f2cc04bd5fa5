#!/usr/bin/env python3
"""Record generator: reads every *.records file of a schema folder and writes the record
classes, their JSON readers and writers, their type names and the conversion-table rows.

The schema format is described in docs/records.md. The build runs this script; nobody edits
its output. Files are rewritten only when their text changes, so an unrelated schema edit
recompiles only the records it touched.

    record_gen.py --schema DIR [--schema DIR ...] --include-out DIR --source-out DIR
                  [--table-function NAME | --no-table] [--list] [--stamp FILE]
    record_gen.py --self-test
"""
import argparse
import os
import re
import shlex
import sys

CPP_KEYWORDS = set("""alignas alignof and and_eq asm auto bitand bitor bool break case catch char
char8_t char16_t char32_t class compl concept const consteval constexpr constinit const_cast
continue co_await co_return co_yield decltype default delete do double dynamic_cast else enum
explicit export extern false float for friend goto if inline int long mutable namespace new
noexcept not not_eq nullptr operator or or_eq private protected public register
reinterpret_cast requires return short signed sizeof static static_assert static_cast struct
switch template this thread_local throw true try typedef typeid typename union unsigned using
virtual void volatile wchar_t while xor xor_eq fromJson toJson""".split())

REPO_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
IDENT = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")

# mode -> (field type template, needs nested type, reader kind)
#   field type: "{T}" is replaced by the nested type.
MODES = {
    "text": "Text",
    "text-or": "Text",
    "text-skip-empty": "Text",
    "keep": "Text",
    "strict": "Text",
    "required": "Text",
    "nonempty": "Text",
    "zero": "Text",
    "texts": "std::optional<QStringList>",
    "texts!": "std::optional<QStringList>",
    "list!": "std::optional<QList<{T}>>",
    "list?": "std::optional<QList<{T}>>",
    "object!": "std::optional<{T}>",
    "object?": "std::optional<{T}>",
    "int": "std::optional<qint64>",
    "real": "std::optional<double>",
    "flag": "std::optional<bool>",
    "date": "std::optional<QDateTime>",
    "int-strict": "std::optional<qint64>",
    "real-strict": "std::optional<double>",
    "flag-strict": "std::optional<bool>",
    "map": "std::optional<QVariantMap>",
    "dynamic": "QVariant",
    "hook": None,  # type= option, default Text
}
NESTED_MODES = {"list!", "list?", "object!", "object?"}
KEY_OPTIONS = {"nowrite", "ifset", "w", "as", "default", "or", "field", "read", "tojson", "type", "enum", "kind",
               "amount", "count", "cut"}
# What a text field holds, and so how far the reader cuts it (kavri_app/utils/bounded_text.h):
# prose is cut with "…", any other kind is unreadable beyond its most.
CUT_KINDS = {"name": "Name", "spec": "Spec", "title": "Title", "line": "Line", "remark": "Remark", "body": "Body",
             "word": "Word", "data": "Data", "message": "Message"}
TEXT_LIST_MODES = {"texts", "texts!"}


class SchemaError(Exception):
    pass


class Key:
    def __init__(self, where, key, mode, nested, opts, index):
        self.where = where
        self.key = key
        self.mode = mode
        self.nested = nested
        self.opts = opts
        self.index = index  # reading position, 0-based
        self.field = opts.get("field", key)
        self.write = "nowrite" not in opts
        self.if_set = "ifset" in opts
        self.write_name = opts.get("as", key)
        self.kind_getter = None  # set for a key with enum=
        try:
            self.write_order = float(opts["w"]) if "w" in opts else float(index + 1)
        except ValueError:
            raise SchemaError(f"{where}: w= takes a number, not {opts['w']!r}")

    def text_type(self):
        if self.mode == "hook":
            return self.opts.get("type", "Text")
        return MODES[self.mode].replace("{T}", self.nested or "")

    def field_type(self):
        # An amount keeps the server's text but is a type of its own: it has no conversion to
        # text, so a page can show it only through the money rules. A count is read once into
        # a number, so no page shows what came in its place.
        if "amount" in self.opts:
            return "kavri::Amount"
        if "count" in self.opts:
            return "kavri::Count"
        return self.text_type()

    def holds_text(self):
        """True for a key whose field keeps server text: it needs a cut= kind."""
        return self.text_type() == "Text" or self.mode in TEXT_LIST_MODES

    def cut_kind(self):
        # Amounts and counts are read as short words; the amount or count refuses a longer one.
        if "amount" in self.opts or "count" in self.opts:
            return "bounded::Kind::Word"
        return "bounded::Kind::" + CUT_KINDS[self.opts["cut"]]


class WordEnum:
    """A state field's words as an enum: each enumerator with the server words that mean it,
    the one that any other word means (other=) and the one that no value means (missing=,
    by default the same as other=)."""

    def __init__(self, where, name, stem, other, missing):
        self.where = where
        self.name = name
        self.stem = stem
        self.other = other
        self.missing = missing or other
        self.enumerators = []  # in declaration order
        self.words = []  # (word, enumerator) in match order
        self.schema_file = os.path.relpath(where.split(":")[0], REPO_ROOT)

    def function(self):
        return self.name[0].lower() + self.name[1:]

    def add(self, where, enumerator, words):
        if not IDENT.match(enumerator) or enumerator in CPP_KEYWORDS:
            raise SchemaError(f"{where}: {enumerator!r} is no C++ name for an enumerator")
        if enumerator in self.enumerators:
            raise SchemaError(f"{where}: enumerator {enumerator} appears twice in {self.name}")
        self.enumerators.append(enumerator)
        for w in words:
            for seen, e in self.words:
                if seen == w:
                    raise SchemaError(f"{where}: the word {w!r} already means {self.name}::{e}")
            self.words.append((w, enumerator))

    def finish(self):
        for e in (self.other, self.missing):
            if e not in self.enumerators:
                self.add(self.where, e, [])
        if not self.words:
            raise SchemaError(f"{self.where}: enum {self.name} lists no words")


class Record:
    def __init__(self, where, name, stem, flags):
        self.where = where
        self.name = name
        self.stem = stem
        self.table = "table" in flags
        self.eq = "eq" in flags
        self.keys = []
        self.getters = []
        self.members = []
        self.includes = []
        self.schema_file = os.path.relpath(where.split(":")[0], REPO_ROOT)


def cpp_string(s):
    out = []
    for ch in s:
        if ch in '"\\':
            out.append("\\" + ch)
        elif ch == "\n":
            out.append("\\n")
        else:
            out.append(ch)
    return '"' + "".join(out) + '"'


def qstr(s):
    return f"QStringLiteral({cpp_string(s)})"


def parse_file(path, records, externs, extern_table, enums):
    current = None
    current_enum = None
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    for n, raw in enumerate(lines, 1):
        where = f"{path}:{n}"
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        word, _, rest = line.partition(" ")
        rest = rest.strip()
        if current_enum is not None:
            if word == "end":
                current_enum.finish()
                current_enum = None
                continue
            parts = shlex.split(line)
            current_enum.add(where, parts[0], parts[1:])
            continue
        if current is None:
            if word == "enum":
                parts = shlex.split(rest)
                if not parts or not IDENT.match(parts[0]) or parts[0] in CPP_KEYWORDS:
                    raise SchemaError(f"{where}: 'enum' needs a C++ name")
                name = parts[0]
                opts = dict(p.split("=", 1) for p in parts[1:] if "=" in p)
                unknown = (set(opts) - {"file", "other", "missing"}) | {p for p in parts[1:] if "=" not in p}
                if unknown:
                    raise SchemaError(f"{where}: unknown enum option(s) {sorted(unknown)}")
                if "file" not in opts or not re.match(r"^[a-z0-9_]+$", opts["file"]):
                    raise SchemaError(f"{where}: enum {name} needs file=<lower_snake_stem>")
                if "other" not in opts:
                    raise SchemaError(f"{where}: enum {name} needs other=<enumerator> for a word it does not list")
                if name in records or name in externs or name in enums:
                    raise SchemaError(f"{where}: {name} is already defined")
                current_enum = WordEnum(where, name, opts["file"], opts["other"], opts.get("missing"))
                enums[name] = current_enum
            elif word == "record":
                parts = shlex.split(rest)
                if not parts or not IDENT.match(parts[0]):
                    raise SchemaError(f"{where}: 'record' needs a class name")
                name = parts[0]
                opts = dict(p.split("=", 1) for p in parts[1:] if "=" in p)
                flags = {p for p in parts[1:] if "=" not in p}
                unknown = (set(opts) - {"file"}) | (flags - {"table", "eq"})
                if unknown:
                    raise SchemaError(f"{where}: unknown record option(s) {sorted(unknown)}")
                if "file" not in opts or not re.match(r"^[a-z0-9_]+$", opts["file"]):
                    raise SchemaError(f"{where}: record {name} needs file=<lower_snake_stem>")
                if name in records or name in externs or name in enums:
                    other = (records.get(name) or enums.get(name) or None)
                    other = other.where if other else externs[name][1]
                    raise SchemaError(f"{where}: {name} is already defined at {other}")
                current = Record(where, name, opts["file"], flags)
                records[name] = current
            elif word == "extern":
                parts = shlex.split(rest)
                opts = dict(p.split("=", 1) for p in parts[1:] if "=" in p)
                if not parts or "header" not in opts:
                    raise SchemaError(f"{where}: extern <Class> header=<path>")
                if parts[0] in records or parts[0] in externs or parts[0] in enums:
                    raise SchemaError(f"{where}: {parts[0]} is already defined")
                flags = {p for p in parts[1:] if "=" not in p}
                if flags - {"table"} or set(opts) - {"header"}:
                    raise SchemaError(f"{where}: extern takes header=<path> and, optionally, table")
                externs[parts[0]] = (opts["header"], where)
                if "table" in flags:
                    extern_table.append((parts[0], opts["header"]))
            else:
                raise SchemaError(f"{where}: expected 'record', 'enum', 'extern' or a comment, found {word!r}")
            continue
        if word == "end":
            current = None
            continue
        if word == "getter":
            if not rest:
                raise SchemaError(f"{where}: getter needs a C++ declaration")
            current.getters.append(rest.rstrip(";"))
            continue
        if word == "member":
            if not rest:
                raise SchemaError(f"{where}: member needs a C++ declaration")
            current.members.append(rest.rstrip(";"))
            continue
        if word == "include":
            current.includes.append(rest)
            continue
        parts = shlex.split(line)
        key, mode = parts[0], parts[1] if len(parts) > 1 else None
        if mode not in MODES:
            raise SchemaError(f"{where}: key {key!r}: unknown reading mode {mode!r}")
        i = 2
        nested = None
        if mode in NESTED_MODES:
            if len(parts) < 3 or "=" in parts[2]:
                raise SchemaError(f"{where}: key {key!r}: mode {mode} needs the nested record's class")
            nested = parts[2]
            i = 3
        opts = {}
        for p in parts[i:]:
            k, eq, v = p.partition("=")
            if k not in KEY_OPTIONS:
                raise SchemaError(f"{where}: key {key!r}: unknown option {p!r}")
            opts[k] = v if eq else True
        k = Key(where, key, mode, nested, opts, len(current.keys))
        if not IDENT.match(k.field) or k.field in CPP_KEYWORDS:
            raise SchemaError(f"{where}: key {key!r} is no C++ name; give field=<name>")
        if any(o.key == key for o in current.keys):
            raise SchemaError(f"{where}: key {key!r} appears twice in {current.name}")
        if any(o.field == k.field for o in current.keys):
            raise SchemaError(f"{where}: field {k.field!r} appears twice in {current.name}")
        if mode == "text-or" and "or" not in opts:
            raise SchemaError(f"{where}: key {key!r}: text-or needs or=\"<text>\"")
        if mode == "hook" and "read" not in opts:
            raise SchemaError(f"{where}: key {key!r}: hook needs read=<function>")
        if mode != "hook" and "type" in opts:
            raise SchemaError(f"{where}: key {key!r}: type= belongs to hook keys only")
        if "amount" in opts and (k.text_type() != "Text" or mode == "hook"):
            raise SchemaError(f"{where}: key {key!r}: amount belongs to a text key")
        if "amount" in opts and ("enum" in opts or "default" in opts):
            raise SchemaError(f"{where}: key {key!r}: an amount takes no enum= and no default=")
        if "count" in opts and (k.text_type() != "Text" or mode == "hook"):
            raise SchemaError(f"{where}: key {key!r}: count belongs to a text key")
        if "count" in opts and ("enum" in opts or "default" in opts or "amount" in opts):
            raise SchemaError(f"{where}: key {key!r}: a count takes no enum=, default= or amount")
        if "cut" in opts:
            if "amount" in opts or "count" in opts:
                raise SchemaError(f"{where}: key {key!r}: an amount or a count is bounded by its own type; no cut=")
            if not k.holds_text():
                raise SchemaError(f"{where}: key {key!r}: cut= belongs to a text key")
            if opts["cut"] not in CUT_KINDS:
                raise SchemaError(f"{where}: key {key!r}: cut= takes one of {sorted(CUT_KINDS)}, not {opts['cut']!r}")
        elif k.holds_text() and "amount" not in opts and "count" not in opts:
            raise SchemaError(f"{where}: key {key!r}: a text key needs cut=<kind> ({', '.join(sorted(CUT_KINDS))}), "
                              f"amount or count: no server text is kept unbounded")
        if "kind" in opts and "enum" not in opts:
            raise SchemaError(f"{where}: key {key!r}: kind= names the getter of enum=")
        if "enum" in opts:
            if k.field_type() != "Text":
                raise SchemaError(f"{where}: key {key!r}: enum= needs a text field")
            k.kind_getter = opts.get("kind") or k.field[0].lower() + k.field[1:] + "Kind"
            if not IDENT.match(k.kind_getter) or k.kind_getter in CPP_KEYWORDS:
                raise SchemaError(f"{where}: key {key!r}: kind= takes a C++ name")
        current.keys.append(k)
    if current is not None:
        raise SchemaError(f"{current.where}: record {current.name} has no 'end'")
    if current_enum is not None:
        raise SchemaError(f"{current_enum.where}: enum {current_enum.name} has no 'end'")


def default_init(k):
    if "default" not in k.opts:
        return ""
    d = k.opts["default"]
    t = k.field_type()
    if t == "Text":
        return f" = {qstr(d)}"
    if "qint64" in t:
        return f" = qint64({int(d)})"
    if "double" in t:
        return f" = {float(d)!r}"
    if "bool" in t:
        if d not in ("true", "false"):
            raise SchemaError(f"{k.where}: default of a flag is true or false")
        return f" = {d}"
    if k.mode == "hook":
        return f"{{{d}}}"
    raise SchemaError(f"{k.where}: key {k.key!r}: mode {k.mode} takes no default")


def reader_line(rec, k, slot):
    r = f"r.{k.field}"
    v = f"v[{slot}]"
    at = f"{cpp_string(rec.name)}, {cpp_string(k.key)}"
    m = k.mode
    kind = k.cut_kind() if k.holds_text() else None
    if m == "text":
        return f"{r} = records::valueText({v}, {kind});"
    if m == "text-or":
        return f"{r} = records::valueTextOr({v}, {qstr(k.opts['or'])}, {kind});"
    if m == "text-skip-empty":
        return f"records::valueTextSkipEmpty({r}, {v}, {kind});"
    if m == "keep":
        return f"records::keepText({r}, {v}, {kind});"
    if m == "strict":
        return f"{r} = records::strictText({v}, {at}, {kind});"
    if m == "required":
        return f"{r} = records::requiredText({v}, {at}, {kind});"
    if m == "nonempty":
        return f"{r} = records::nonEmptyText({v}, {kind});"
    if m == "zero":
        return f"{r} = records::zeroText({v}, {kind});"
    if m == "texts":
        return f"{r} = records::textList({v}, {at}, {kind});"
    if m == "texts!":
        return f"{r} = records::requiredTextList({v}, {at}, {kind});"
    if m == "list!":
        return f"{r} = records::requiredList<{k.nested}>({v}, {at});"
    if m == "list?":
        return f"records::guardedList<{k.nested}>({r}, {v}, {at});"
    if m == "object!":
        return f"{r} = records::requiredObject<{k.nested}>({v}, {at});"
    if m == "object?":
        return f"records::guardedObject<{k.nested}>({r}, {v}, {at});"
    if m in ("int", "real", "flag", "date", "map"):
        t = {"int": "qint64", "real": "double", "flag": "bool", "date": "QDateTime", "map": "QVariantMap"}[m]
        return f"records::keepConverted<{t}>({r}, {v});"
    if m in ("int-strict", "real-strict", "flag-strict"):
        fn = {"int-strict": "strictInt", "real-strict": "strictReal", "flag-strict": "strictFlag"}[m]
        return f"records::{fn}({r}, {v}, {at});"
    if m == "dynamic":
        return f"records::dynamicValue({r}, {v});"
    if m == "hook":
        line = f"{rec.name}::{k.opts['read']}(r, {v});"
        # What a hook makes of a text is bounded as every other text field is.
        return f"{line} records::bound({r}, {kind});" if kind else line
    raise AssertionError(m)


def slot_function(rec, fn):
    by_len = {}
    for i, k in enumerate(rec.keys):
        by_len.setdefault(len(k.key.encode("utf-8")), []).append((k.key, i))
    out = [f"int {fn}(std::string_view k) noexcept {{", "    switch (k.size()) {"]
    for n in sorted(by_len):
        out.append(f"    case {n}:")
        for key, i in by_len[n]:
            out.append(f"        if (k == {cpp_string(key)}) return {i};")
        out.append("        return -1;")
    out += ["    default:", "        return -1;", "    }", "}"]
    return out


def nested_types(rec):
    return [k.nested for k in rec.keys if k.nested]


def order_within_stem(recs, records):
    """Nested records first, so a class is complete where its holder names it."""
    names = {r.name for r in recs}
    done, out, visiting = set(), [], set()

    def visit(r):
        if r.name in done:
            return
        if r.name in visiting:
            raise SchemaError(f"{r.where}: {r.name} nests itself (through {sorted(visiting)})")
        visiting.add(r.name)
        for t in nested_types(r):
            if t in names:
                visit(records[t])
        visiting.discard(r.name)
        done.add(r.name)
        out.append(r)

    for r in recs:
        visit(r)
    return out


def header_for(name, records, externs):
    if name in records:
        return f"kavri_app/models/{records[name].stem}.h"
    return externs[name][0]


def enum_lines(e):
    """The enum's declaration: one enumerator a line, with the words that mean it."""
    out = [f"enum class {e.name} {{"]
    width = max(len(n) for n in e.enumerators) + 1
    for n in e.enumerators:
        means = [cpp_string(w) for w, m in e.words if m == n]
        if n == e.other:
            means.append("any other word")
        if n == e.missing:
            means.append("no value")
        out.append(f"    {(n + ',').ljust(width)} // {', '.join(means)}" if means else f"    {n},")
    out.append("};")
    out.append(f"{e.name} {e.function()}(const std::optional<QString>& word) noexcept;")
    return out


def enum_function(e):
    out = [f"{e.name} {e.function()}(const std::optional<QString>& word) noexcept {{",
           "    if (!word)",
           f"        return {e.name}::{e.missing};",
           "    const QString& w = *word;"]
    for n in e.enumerators:
        tests = [("w.isEmpty()" if not w else f"w == u{cpp_string(w)}") for w, m in e.words if m == n]
        if tests:
            out.append(f"    if ({' || '.join(tests)})")
            out.append(f"        return {e.name}::{n};")
    out.append(f"    return {e.name}::{e.other};")
    out.append("}")
    return out


def generate(records, externs, extern_table, table_function, enums=None):
    enums = enums or {}
    files = {}
    stems = {}
    for r in records.values():
        stems.setdefault(r.stem, []).append(r)
    enum_stems = {}
    for e in enums.values():
        enum_stems.setdefault(e.stem, []).append(e)
        stems.setdefault(e.stem, [])
    for stem, recs in stems.items():
        owners = recs + enum_stems.get(stem, [])
        hand = os.path.join(REPO_ROOT, "kavri_app", "models", stem + ".h")
        if os.path.exists(hand):
            raise SchemaError(f"{owners[0].where}: file={stem} would shadow the hand-written kavri_app/models/{stem}.h")
        srcs = {r.schema_file for r in owners}
        if len(srcs) > 1:
            raise SchemaError(f"file={stem} is used by several schema files: {sorted(srcs)}")
    # Check nested names and cycles between stems.
    for r in records.values():
        for k in r.keys:
            if k.nested and k.nested not in records and k.nested not in externs:
                raise SchemaError(f"{k.where}: {k.nested} is neither a record of the schema nor an extern")
            if k.kind_getter:
                if k.opts["enum"] not in enums:
                    raise SchemaError(f"{k.where}: key {k.key!r}: {k.opts['enum']} is no enum of the schema")
                if any(o.field == k.kind_getter or (o is not k and o.kind_getter == k.kind_getter) for o in r.keys):
                    raise SchemaError(f"{k.where}: key {k.key!r}: {k.kind_getter} is already a name in {r.name}")
    stem_deps = {s: set() for s in stems}
    for s, recs in stems.items():
        for r in recs:
            for t in nested_types(r):
                if t in records and records[t].stem != s:
                    stem_deps[s].add(records[t].stem)
    state = {}

    def walk(s, path):
        if state.get(s) == 2:
            return
        if state.get(s) == 1:
            raise SchemaError(f"record files include each other in a circle: {' -> '.join(path + [s])}")
        state[s] = 1
        for d in sorted(stem_deps[s]):
            walk(d, path + [s])
        state[s] = 2

    for s in sorted(stems):
        walk(s, [])

    for stem, recs in sorted(stems.items()):
        recs = order_within_stem(recs, records)
        stem_enums = enum_stems.get(stem, [])
        schema = (recs or stem_enums)[0].schema_file
        h = [f"// Generated by tools/record_gen.py from {schema}; edit the schema, not this file.", "#pragma once"]
        if recs:
            h += ['#include "kavri_app/generated/json/base/record_support.h"', ""]
        else:
            h += ["#include <QString>", "#include <optional>", ""]
        incs = set()
        for r in recs:
            for t in nested_types(r):
                if t in externs or records[t].stem != stem:
                    incs.add(header_for(t, records, externs))
            for k in r.keys:
                if k.kind_getter and enums[k.opts["enum"]].stem != stem:
                    incs.add(f"kavri_app/models/{enums[k.opts['enum']].stem}.h")
            incs.update(i.strip('"<>') for i in r.includes)
        for i in sorted(incs):
            h.append(f'#include "{i}"')
        h += ["", "namespace kavri {", ""]
        for e in stem_enums:
            h += enum_lines(e)
            h.append("")
        for r in recs:
            h.append(f"struct {r.name} {{")
            for k in r.keys:
                h.append(f"    {k.field_type()} {k.field}{default_init(k)}; // {cpp_string(k.key)}")
            for m in r.members:
                h.append(f"    {m};")
            kinds = [k for k in r.keys if k.kind_getter]
            if kinds:
                h.append("")
                h.append("    // The state words of a field as its enum (the text stays what was sent).")
                for k in kinds:
                    e = enums[k.opts["enum"]]
                    h.append(f"    kavri::{e.name} {k.kind_getter}() const {{ return kavri::{e.function()}({k.field}); }}")
            hooks = [k for k in r.keys if k.mode == "hook"] + [k for k in r.keys if "tojson" in k.opts]
            if r.getters or hooks:
                h.append("")
                h.append(f"    // Hand-written in kavri_app/models/{stem}.cpp.")
                for g in r.getters:
                    h.append(f"    {g};")
                for k in r.keys:
                    if k.mode == "hook":
                        h.append(f"    static void {k.opts['read']}({r.name}& record, const JsonValue& value);")
                    if "tojson" in k.opts:
                        h.append(f"    static QVariant {k.opts['tojson']}(const {r.name}& record);")
            h.append("")
            h.append(f"    // Throws records::ConversionError when the JSON does not fit.")
            h.append(f"    static {r.name} fromJson(const JsonElement& json);")
            h.append("    QVariantMap toJson() const;")
            if r.eq:
                h.append(f"    bool operator==(const {r.name}& other) const;")
            h.append("};")
            h.append("")
            h.append(f"{r.name} {r.name}FromJson(const JsonElement& json);")
            h.append(f"QVariantMap {r.name}ToJson(const {r.name}& record);")
            if r.eq:
                h.append(f"size_t qHash(const {r.name}& record, size_t seed = 0) noexcept;")
            h.append("")
            h.append(f"template <> struct JsonTraits<{r.name}> {{")
            h.append("    static constexpr bool isRecord = true;")
            h.append(f"    static QString name() {{ return {qstr(r.name)}; }}")
            h.append(f"    static {r.name} fromJson(const JsonElement& json) {{ return {r.name}FromJson(json); }}")
            h.append("};")
            h.append("")
        h.append("} // namespace kavri")
        files[("inc", f"kavri_app/models/{stem}.h")] = "\n".join(h) + "\n"

        # File-local names sit in a namespace named after the stem: the build compiles these
        # sources in batches, where two unnamed namespaces would be one.
        local = f"records_{stem}"
        c = [f"// Generated by tools/record_gen.py from {schema}; edit the schema, not this file.",
             f'#include "kavri_app/models/{stem}.h"', "", "namespace kavri {", ""]
        for e in stem_enums:
            c += enum_function(e)
            c.append("")
        if recs:
            c += [f"namespace {{ namespace {local} {{", ""]
            for r in recs:
                c += slot_function(r, f"slotOf{r.name}")
                c.append("")
            c += [f"}} }} // namespace {local}", ""]
        for r in recs:
            n = len(r.keys)
            c.append(f"{r.name} {r.name}FromJson(const JsonElement& json) {{")
            if n:
                c.append(f"    JsonValue v[{n}];")
                c.append(f"    records::collect(json, {cpp_string(r.name)}, v, {local}::slotOf{r.name});")
            else:
                c.append(f"    records::collect(json, {cpp_string(r.name)}, nullptr, {local}::slotOf{r.name});")
            c.append(f"    {r.name} r;")
            for i, k in enumerate(r.keys):
                if "amount" in k.opts:
                    # Read as the text it is, then held as an amount; a text too long to be one is
                    # not decoded at all.
                    line = reader_line(r, k, i).replace(f"r.{k.field}", "sent")
                    c.append(f"    if (records::tooLong(v[{i}], kavri::Amount::kLongestText)) r.{k.field} = kavri::Amount::unreadable();")
                    c.append(f"    else {{ Text sent = r.{k.field}.sent(); {line} r.{k.field} = kavri::Amount(std::move(sent)); }}")
                elif "count" in k.opts:
                    # Read once into a number; what is no count leaves none.
                    line = reader_line(r, k, i).replace(f"r.{k.field}", "sent")
                    c.append(f"    if (records::tooLong(v[{i}], kavri::Count::kLongestText)) r.{k.field} = kavri::Count::unreadable();")
                    c.append(f"    else {{ Text sent; if (r.{k.field}.isKnown()) sent = r.{k.field}.text(); {line} r.{k.field} = kavri::Count(std::move(sent)); }}")
                else:
                    c.append("    " + reader_line(r, k, i))
            c.append("    return r;")
            c.append("}")
            c.append("")
            c.append(f"QVariantMap {r.name}ToJson(const {r.name}& r) {{")
            c.append("    QVariantMap m;")
            written = sorted((k for k in r.keys if k.write), key=lambda k: (k.write_order, k.index))
            for k in written:
                value = f"{r.name}::{k.opts['tojson']}(r)" if "tojson" in k.opts else f"records::toVariant(r.{k.field})"
                if k.if_set:
                    c.append(f"    if (records::isSet(r.{k.field}))")
                    c.append(f"        m.insert({qstr(k.write_name)}, {value});")
                else:
                    c.append(f"    m.insert({qstr(k.write_name)}, {value});")
            c.append("    return m;")
            c.append("}")
            c.append("")
            c.append(f"{r.name} {r.name}::fromJson(const JsonElement& json) {{ return {r.name}FromJson(json); }}")
            c.append(f"QVariantMap {r.name}::toJson() const {{ return {r.name}ToJson(*this); }}")
            if r.eq:
                fields = [k.field for k in r.keys]
                cmp = " && ".join(f"{f} == other.{f}" for f in fields) or "true"
                c.append(f"bool {r.name}::operator==(const {r.name}& other) const {{")
                c.append(f"    return this == &other || ({cmp});")
                c.append("}")
                c.append(f"size_t qHash(const {r.name}& r, size_t seed) noexcept {{")
                c.append("    size_t h = 0;")
                for f in fields:
                    c.append(f"    h ^= records::hashOf(r.{f});")
                c.append("    return h ^ seed;")
                c.append("}")
            c.append("")
        c.append("} // namespace kavri")
        files[("src", f"kavri_app/generated/json/{stem}.g.cpp")] = "\n".join(c) + "\n"

    if table_function:
        t = ["// Generated by tools/record_gen.py: the records that the conversion tables name.",
             '#include "kavri_app/generated/json/base/json_convert.h"', ""]
        table = [r for r in records.values() if r.table]
        headers = {f"kavri_app/models/{r.stem}.h" for r in table} | {h for _, h in extern_table}
        for h in sorted(headers):
            t.append(f'#include "{h}"')
        t += ["", "namespace kavri {", "", f"void {table_function}(RecordTable& table) {{"]
        for r in table:
            t.append(f"    table.add<{r.name}>();")
        for name, _ in extern_table:
            t.append(f"    table.add<{name}>();")
        t += ["}", "", "} // namespace kavri"]
        files[("src", "kavri_app/generated/json/record_table.g.cpp")] = "\n".join(t) + "\n"
    return files


def read_schemas(dirs):
    records, externs, extern_table, enums = {}, {}, [], {}
    for d in dirs:
        if not os.path.isdir(d):
            continue
        for name in sorted(os.listdir(d)):
            if name.endswith(".records"):
                parse_file(os.path.join(d, name), records, externs, extern_table, enums)
    return records, externs, extern_table, enums


# Schemas the generator must refuse, each with a part of the reason it gives.
REFUSED = {
    "enum Word file=probe_words\n  One one\nend\n": "needs other=",
    "enum Word file=probe_words other=Other\n  One one\n  Two one\nend\n": "already means Word::One",
    "enum Word file=probe_words other=Other\n  One one\n  One two\nend\n": "appears twice",
    "enum Word file=probe_words other=Other missing=None\n  One one\n": "has no 'end'",
    "enum Word file=probe_words other=Other\n  Other\nend\n": "lists no words",
    "enum Word file=probe_words other=Other\n  class one\nend\n": "no C++ name",
    "enum Word file=probe_words other=Other strict\n  One one\nend\n": "unknown enum option",
    "record Word file=probe_words\n  v text cut=word\nend\nenum Word file=probe_words other=Other\n  One one\nend\n":
        "already defined",
    "record Probe file=probe_words\n  v int enum=Word\nend\n": "needs a text field",
    "record Probe file=probe_words\n  v text cut=word enum=Word\nend\n": "no enum of the schema",
    "record Probe file=probe_words\n  v text cut=word kind=vWord\nend\n": "kind= names the getter of enum=",
    "record Probe file=probe_words\n  v int amount\nend\n": "amount belongs to a text key",
    "record Probe file=probe_words\n  v text\nend\n": "needs cut=<kind>",
    "record Probe file=probe_words\n  v texts\nend\n": "needs cut=<kind>",
    "record Probe file=probe_words\n  v hook read=readV\nend\n": "needs cut=<kind>",
    "record Probe file=probe_words\n  v text cut=huge\nend\n": "cut= takes one of",
    "record Probe file=probe_words\n  v int cut=name\nend\n": "cut= belongs to a text key",
    "record Probe file=probe_words\n  v text amount cut=word\nend\n": "no cut=",
    "record Probe file=probe_words\n  v text count cut=word\nend\n": "no cut=",
    "record Probe file=probe_words\n  v int count\nend\n": "count belongs to a text key",
    "record Probe file=probe_words\n  v text count default=0\nend\n": "a count takes no",
    "record Probe file=probe_words\n  v text amount enum=Word\nend\n": "takes no enum=",
    "enum Word file=probe_words other=Other\n  One one\nend\nrecord Probe file=probe_words\n"
    "  v text cut=word enum=Word\n  vKind text cut=word\nend\n": "vKind is already a name in Probe",
}

# A schema the generator takes, and lines its header and source must hold.
TAKEN = (
    "enum Word file=probe_words other=Other missing=Missing\n  One one 1\n  Empty \"\"\n  Other\nend\n"
    "record Probe file=probe_words\n  State text cut=word enum=Word\n  w strict cut=word enum=Word kind=wordOfW\n"
    "  Price keep amount\n  Name text cut=name\n  Sold text count\nend\n",
    [
        "enum class Word {",
        '    One,     // "one", "1"',
        "    Missing, // no value",
        "Word word(const std::optional<QString>& word) noexcept;",
        "    kavri::Word stateKind() const { return kavri::word(State); }",
        "    kavri::Word wordOfW() const { return kavri::word(w); }",
        '    if (w == u"one" || w == u"1")',
        "    if (w.isEmpty())",
        "        return Word::Missing;",
        "    return Word::Other;",
        '    kavri::Amount Price; // "Price"',
        "    if (records::tooLong(v[2], kavri::Amount::kLongestText)) r.Price = kavri::Amount::unreadable();",
        "    else { Text sent = r.Price.sent(); records::keepText(sent, v[2], bounded::Kind::Word); "
        "r.Price = kavri::Amount(std::move(sent)); }",
        "    r.Name = records::valueText(v[3], bounded::Kind::Name);",
        '    kavri::Count Sold; // "Sold"',
        "    if (records::tooLong(v[4], kavri::Count::kLongestText)) r.Sold = kavri::Count::unreadable();",
    ],
)


def self_test():
    import tempfile

    def run(text):
        with tempfile.TemporaryDirectory() as d:
            with open(os.path.join(d, "probe.records"), "w", encoding="utf-8") as f:
                f.write(text)
            records, externs, extern_table, enums = read_schemas([d])
            return generate(records, externs, extern_table, None, enums)

    failed = 0
    for text, reason in REFUSED.items():
        try:
            run(text)
            print(f"self-test failed: taken, not refused ({reason}):\n{text}")
            failed += 1
        except SchemaError as e:
            if reason not in str(e):
                print(f"self-test failed: refused for {e}, not for {reason!r}:\n{text}")
                failed += 1
    text, wanted = TAKEN
    out = "\n".join(run(text).values())
    for line in wanted:
        if line not in out.split("\n"):
            print(f"self-test failed: no line {line!r} in\n{out}")
            failed += 1
    if not failed:
        print("record generator self-test passed")
    return 1 if failed else 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    ap = argparse.ArgumentParser()
    ap.add_argument("--schema", action="append", required=True)
    ap.add_argument("--include-out", required=True)
    ap.add_argument("--source-out", required=True)
    ap.add_argument("--table-function", default="registerRecordRows")
    ap.add_argument("--no-table", action="store_true")
    ap.add_argument("--list", action="store_true", help="print the files it would write, ';'-separated")
    ap.add_argument("--stamp")
    a = ap.parse_args()
    try:
        records, externs, extern_table, enums = read_schemas(a.schema)
        files = generate(records, externs, extern_table, None if a.no_table else a.table_function, enums)
    except SchemaError as e:
        print(f"record schema error: {e}", file=sys.stderr)
        return 1
    roots = {"inc": a.include_out, "src": a.source_out}
    paths = sorted(os.path.join(roots[kind], rel) for kind, rel in files)
    if a.list:
        print(";".join(paths), end="")
        return 0
    for (kind, rel), text in files.items():
        path = os.path.join(roots[kind], rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                old = f.read()
        if old != text:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    # A record that left the schema leaves no stale header behind to be included by mistake.
    for root in roots.values():
        for dirpath, _, names in os.walk(root):
            for name in names:
                path = os.path.join(dirpath, name)
                if path not in paths and (name.endswith(".h") or name.endswith(".cpp")):
                    os.remove(path)
    if a.stamp:
        with open(a.stamp, "w") as f:
            f.write("\n".join(paths) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())

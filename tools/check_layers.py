#!/usr/bin/env python3
"""Fails when an include runs against the layers, or a page reaches into another feature.

The layers (docs/architecture.md) depend only downward: json, core, uikit (theme, framework/ui,
component), pages (route, pages), desktop, main. A file includes only what lives in its own layer
or below, so a shared widget in component/ never includes a page's header: a widget more than one
feature shows lives in component/, not in the first feature's folder.

Among the pages, a feature is a folder under pages/ (or under pages/home/). A page includes
another feature only through that feature's launcher or rules header (a name ending in
`_launcher.h`, `_launchers.h` or `_rules.h`). The cross-feature includes that were there when the
rule came are kept as known exceptions in tools/layers/cross_feature_includes.txt, printed on each
run; a new one fails. An exception that went away is reported, so its line can be deleted.

An include of a shared widget's old place in a feature folder is refused with its new place.
Checked: every tracked .cpp and .h under kavri_app.
Usage: check_layers.py <repo root> | --self-test
"""
import re
import sys

from source_check import cpp_sources

LAYERS = (
    ("json", ("json",)),
    ("core", ("base", "config", "manager", "models", "generated", "platform", "request", "service", "utils",
              "framework/core", "umeng")),
    ("uikit", ("theme", "framework/ui", "component")),
    ("pages", ("route", "pages")),
    ("desktop", ("desktop",)),
    ("main", ("main",)),
)

# Shared widgets that once lived in a feature folder, and where they live now.
MOVED = {
    "kavri_app/pages/home/publish/common/publish_widgets.h": "kavri_app/component/widgets/form_widgets.h",
    "kavri_app/pages/home/mine/common/mine_widgets.h": "kavri_app/component/widgets/block_widgets.h",
    "kavri_app/pages/agreement/general_document_view.h": "kavri_app/component/dialogs/general_document_view.h",
    "kavri_app/pages/home/dynamic/post_widgets.h": "kavri_app/component/widgets/count_button.h",
}

EXCEPTIONS_FILE = "tools/layers/cross_feature_includes.txt"

INCLUDE = re.compile(r'^\s*#\s*include\s*"(kavri_app/[^"]+)"', re.M)
ENTRY_HEADER = re.compile(r"_(launcher|launchers|rules)\.h$")


def layer_of(path):
    """(rank, name) of the layer a kavri_app path belongs to, or None."""
    rest = path[len("kavri_app/"):] if path.startswith("kavri_app/") else None
    if rest is None:
        return None
    for rank, (name, folders) in enumerate(LAYERS):
        if any(rest == f or rest.startswith(f + "/") for f in folders):
            return rank, name
    return None


def feature_of(path):
    """The page feature a path lies in ("home/mine", "settings"), or None outside the pages."""
    parts = path.split("/")
    if len(parts) < 4 or parts[1] != "pages":
        return None
    if parts[2] == "home" and len(parts) > 4:
        return "home/" + parts[3]
    return parts[2]


def includes(text):
    """(line, included path) of every include written from the repo root."""
    return [(text.count("\n", 0, m.start()) + 1, m.group(1)) for m in INCLUDE.finditer(text)]


def faults(path, text):
    """(line, what) of every include that runs upward or names a moved widget's old place."""
    found = []
    own = layer_of(path)
    for line, target in includes(text):
        if target in MOVED:
            found.append((line, f"{target} moved to {MOVED[target]}"))
            continue
        theirs = layer_of(target)
        if own and theirs and theirs[0] > own[0]:
            found.append((line, f"the {own[1]} layer includes {target} of the {theirs[1]} layer above it"))
    return found


def cross_feature(path, text):
    """(line, included path) of every include of another feature's inner header."""
    own = feature_of(path)
    if own is None:
        return []
    return [(line, target) for line, target in includes(text)
            if feature_of(target) not in (None, own) and not ENTRY_HEADER.search(target)]


def self_test():
    cases = [
        ("kavri_app/component/widgets/a.cpp", '#include "kavri_app/pages/home/mine/x.h"\n', 1, 0),
        ("kavri_app/component/widgets/a.cpp", '#include "kavri_app/theme/post_style.h"\n'
                                              '#include "kavri_app/framework/core/controller.h"\n', 0, 0),
        ("kavri_app/theme/a.h", '#include "kavri_app/component/widgets/tap_area.h"\n', 0, 0),
        ("kavri_app/utils/a.cpp", '#include "kavri_app/framework/ui/follow.h"\n', 1, 0),
        ("kavri_app/framework/core/a.cpp", '#include "kavri_app/framework/ui/follow.h"\n', 1, 0),
        ("kavri_app/json/a.cpp", '#include "kavri_app/models/m.h"\n', 1, 0),
        ("kavri_app/pages/home/mine/a.cpp", '#include "kavri_app/desktop/shell/s.h"\n', 1, 0),
        ("kavri_app/desktop/a.cpp", '#include "kavri_app/pages/home/mine/x.h"\n', 0, 0),
        ("kavri_app/route/app_routes.cpp", '#include "kavri_app/pages/home/mine/x.h"\n', 0, 0),
        ("kavri_app/pages/home/chowk/a.cpp", '#include "kavri_app/pages/home/mine/common/mine_widgets.h"\n', 1, 1),
        ("kavri_app/pages/home/chowk/a.cpp", '#include "kavri_app/pages/home/chowk/b/c.h"\n', 0, 0),
        ("kavri_app/pages/home/chowk/a.cpp", '#include "kavri_app/pages/home/mine/orders/common/order_rules.h"\n'
                                             '#include "kavri_app/pages/home/oc/oc_launchers.h"\n', 0, 0),
        ("kavri_app/pages/home/chowk/a.cpp", '#include "kavri_app/pages/home/mine/orders/detail/d.h"\n', 0, 1),
        ("kavri_app/pages/settings/a.cpp", '#include "kavri_app/pages/home/home_page.h"\n', 0, 1),
        ("kavri_app/pages/home/chowk/a.cpp", '// #include "kavri_app/pages/home/mine/x.h" in a comment line\n', 0, 0),
        ("tests/pages/t.cpp", '#include "kavri_app/pages/home/mine/x.h"\n', 0, 0),
    ]
    failed = []
    for path, text, want, want_cross in cases:
        got, got_cross = len(faults(path, text)), len(cross_feature(path, text))
        if (got, got_cross) != (want, want_cross):
            failed.append((path, text, got, got_cross))
    for f in failed:
        print("self-test failed:", f)
    return 1 if failed else 0


def main(argv):
    if len(argv) > 1 and argv[1] == "--self-test":
        return self_test()
    root = argv[1] if len(argv) > 1 else "."
    with open(f"{root}/{EXCEPTIONS_FILE}", encoding="utf-8") as f:
        known = {l.strip() for l in f if l.strip() and not l.startswith("#")}
    found = 0
    seen = set()
    for name, text in cpp_sources(root, ("kavri_app",)):
        for line, what in faults(name, text):
            print(f"{name}:{line}: {what}")
            found += 1
        for line, target in cross_feature(name, text):
            entry = f"{name} -> {target}"
            if entry in known:
                seen.add(entry)
                continue
            print(f"{name}:{line}: includes {target}, inside another feature: include its launcher or "
                  f"rules header, or move what both use to kavri_app/component/")
            found += 1
    print(f"known cross-feature includes ({len(seen)}, listed in {EXCEPTIONS_FILE}):")
    for entry in sorted(seen):
        print("  " + entry)
    for entry in sorted(known - seen):
        print(f"note: gone, delete its line from {EXCEPTIONS_FILE}: {entry}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

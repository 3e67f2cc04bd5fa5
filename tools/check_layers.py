#!/usr/bin/env python3
"""Fails when an include runs against the layers, or a page reaches into another feature.

The layers (docs/architecture.md) depend only downward: json, core, uikit (theme, framework/ui,
component), pages (route, pages), desktop, main. A file includes only what lives in its own layer
or below, so a shared widget in component/ never includes a page's header: a widget more than one
feature shows lives in component/, not in the first feature's folder.

Among the pages, a feature is a folder under pages/ (or under pages/home/). A page includes
another feature only through that feature's launcher or rules header (a name ending in
`_launcher.h`, `_launchers.h` or `_rules.h`). Such a header stays light: besides other launcher
and rules headers it includes only the core layer, so a page that includes it takes in no page,
widget or sheet of the other feature. The cross-feature includes that were there when the rule
came are kept as known exceptions in tools/layers/cross_feature_includes.txt, printed on each run;
a new one fails, and so does a listed one that went away, until its line is deleted.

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
    "kavri_app/pages/home/comments/comment_actions.h": "kavri_app/component/util/comment_actions.h",
    "kavri_app/pages/home/activities/activity_widgets.h": "kavri_app/component/widgets/activity_widgets.h",
    "kavri_app/pages/home/dynamic/share_sheet.h": "kavri_app/component/dialogs/share_sheet.h",
    "kavri_app/pages/home/dynamic/post_card_server.h": "kavri_app/component/widgets/post_card_server.h",
    "kavri_app/pages/splash/cover_image.h": "kavri_app/component/widgets/cover_image.h",
    "kavri_app/pages/home/activities/list_start.h": "kavri_app/component/list/list_start.h",
    "kavri_app/pages/home/activities/folding_page.h": "kavri_app/component/widgets/folding_page.h",
    "kavri_app/pages/home/search/search_widgets.h": "kavri_app/component/widgets/search_widgets.h",
    "kavri_app/pages/home/search/search_history.h": "kavri_app/component/util/search_history.h",
    "kavri_app/pages/home/publish/common/choice_rows.h": "kavri_app/component/widgets/choice_rows.h",
    "kavri_app/pages/home/publish/common/tier_view.h": "kavri_app/component/widgets/tier_view.h",
    "kavri_app/pages/home/chowk/plan/plan_widgets.h": "kavri_app/component/widgets/plan_widgets.h",
    "kavri_app/pages/home/oc/oc_widgets.h": "kavri_app/component/widgets/oc_widgets.h",
    "kavri_app/pages/home/member_recharge/common/vip_tabs.h": "kavri_app/component/widgets/vip_tabs.h",
    "kavri_app/pages/home/member_recharge/common/vip_pay_sheet.h": "kavri_app/component/dialogs/vip_pay_sheet.h",
    "kavri_app/pages/home/dynamic/detail/detail_blocks.h": "kavri_app/component/widgets/detail_blocks.h",
    "kavri_app/pages/home/dynamic/detail/detail_page_calls.h": "kavri_app/component/util/detail_page_calls.h",
    "kavri_app/pages/home/dynamic/detail/detail_actions.h": "kavri_app/component/util/detail_actions.h",
    "kavri_app/pages/home/chowk/buying_widgets.h": "kavri_app/component/widgets/buying_widgets.h",
    "kavri_app/pages/onboarding/dots_indicator.h": "kavri_app/component/widgets/dots_indicator.h",
    "kavri_app/pages/onboarding/page_view.h": "kavri_app/component/widgets/page_view.h",
    "kavri_app/pages/home/index/home_sections.h": "kavri_app/route/home_sections.h",
    "kavri_app/pages/home/member_recharge/common/vip_checkout_logic.h": "kavri_app/component/logic/vip_checkout_logic.h",
    "kavri_app/pages/home/activities/activity_logic.h": "kavri_app/component/logic/activity_logic.h",
    "kavri_app/pages/home/oc/story/oc_story_logic.h": "kavri_app/component/logic/oc_story_logic.h",
    "kavri_app/pages/home/mine/portfolio/comic/comic_collection_logic.h": "kavri_app/component/logic/comic_collection_logic.h",
    "kavri_app/pages/home/painter/detail/painter_detail_goods_controller.h": "kavri_app/component/logic/painter_detail_goods_controller.h",
    "kavri_app/pages/settings/setting_binding_controller.h": "kavri_app/component/logic/setting_binding_controller.h",
    "kavri_app/pages/home/publish/oc_design/oc_design_type_select_page.h": "kavri_app/pages/home/oc/detail/oc_design_type_select_page.h",
    "kavri_app/pages/home/mine/portfolio/select_send_portfolio.h": "kavri_app/pages/home/mine/portfolio/select_send_portfolio_launcher.h",
}

EXCEPTIONS_FILE = "tools/layers/cross_feature_includes.txt"

INCLUDE = re.compile(r'^\s*#\s*include\s*"(kavri_app/[^"]+)"', re.M)
ENTRY_HEADER = re.compile(r"_(launcher|launchers|rules)\.h$")
CORE_RANK = [name for name, _ in LAYERS].index("core")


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


def is_entry_header(path):
    """A feature's launcher or rules header, which other features may include."""
    return feature_of(path) is not None and ENTRY_HEADER.search(path) is not None


def faults(path, text):
    """(line, what) of every include that runs upward, names a moved widget's old place, or
    makes a launcher or rules header carry more than the core layer."""
    found = []
    own = layer_of(path)
    entry = is_entry_header(path)
    for line, target in includes(text):
        if target in MOVED:
            found.append((line, f"{target} moved to {MOVED[target]}"))
            continue
        theirs = layer_of(target)
        if own and theirs and theirs[0] > own[0]:
            found.append((line, f"the {own[1]} layer includes {target} of the {theirs[1]} layer above it"))
        elif entry and theirs and theirs[0] > CORE_RANK and not is_entry_header(target):
            found.append((line, f"a launcher or rules header includes {target}: it names what it opens "
                                f"with core types only (declare a class it passes by pointer)"))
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
        # A launcher or rules header carries the core layer and other entry headers only.
        ("kavri_app/pages/home/oc/oc_launchers.h", '#include "kavri_app/pages/home/oc/select/oc_pickers.h"\n', 1, 0),
        ("kavri_app/pages/home/chowk/plan/plan_rules.h", '#include "kavri_app/component/widgets/tap_area.h"\n'
                                                         '#include "kavri_app/framework/ui/panel_scope.h"\n', 2, 0),
        ("kavri_app/pages/agreement/agreement_rules.h", '#include "kavri_app/pages/home/mine/m.h"\n', 1, 1),
        ("kavri_app/pages/home/chowk/plan/plan_rules.h", '#include "kavri_app/models/plan_detail_model.h"\n'
                                                         '#include "kavri_app/framework/core/route.h"\n'
                                                         '#include "kavri_app/pages/home/chowk/chowk_rules.h"\n'
                                                         '#include "kavri_app/pages/home/oc/oc_launchers.h"\n', 0, 0),
        ("kavri_app/pages/home/chowk/plan/plan_rules.cpp", '#include "kavri_app/component/widgets/tap_area.h"\n', 0, 0),
        ("kavri_app/pages/home/chowk/plan/plan_widgets.h", '#include "kavri_app/component/widgets/tap_area.h"\n', 0, 0),
        ("kavri_app/component/util/x_rules.h", '#include "kavri_app/component/widgets/tap_area.h"\n', 0, 0),
    ]
    failed = []
    for path, text, want, want_cross in cases:
        got, got_cross = len(faults(path, text)), len(cross_feature(path, text))
        if (got, got_cross) != (want, want_cross):
            failed.append((path, text, got, got_cross))
    # The list of exceptions says what is there: a listed include passes, an unlisted one fails,
    # and so does a line whose include went away.
    page = "kavri_app/pages/home/chowk/a.cpp"
    listed = f"{page} -> kavri_app/pages/home/mine/x.h"
    gone = f"{page} -> kavri_app/pages/home/mine/y.h"
    sources = [(page, '#include "kavri_app/pages/home/mine/x.h"\n')]
    for known, want in (({listed}, 0), (set(), 1), ({listed, gone}, 1)):
        lines, got = check(sources, known)
        if got != want or (gone in known) != any(gone in l and "delete its line" in l for l in lines):
            failed.append(("exceptions", sorted(known), got))
    for f in failed:
        print("self-test failed:", f)
    return 1 if failed else 0


def check(sources, known):
    """The report lines and the number of faults for (name, text) sources and the listed
    exceptions."""
    lines = []
    found = 0
    seen = set()
    for name, text in sources:
        for line, what in faults(name, text):
            lines.append(f"{name}:{line}: {what}")
            found += 1
        for line, target in cross_feature(name, text):
            entry = f"{name} -> {target}"
            if entry in known:
                seen.add(entry)
                continue
            lines.append(f"{name}:{line}: includes {target}, inside another feature: include its launcher or "
                         f"rules header, or move what both use to kavri_app/component/")
            found += 1
    lines.append(f"known cross-feature includes ({len(seen)}, listed in {EXCEPTIONS_FILE}):")
    lines.extend("  " + entry for entry in sorted(seen))
    for entry in sorted(known - seen):
        lines.append(f"{EXCEPTIONS_FILE}: {entry}: no such include any more, delete its line")
        found += 1
    return lines, found


def main(argv):
    if len(argv) > 1 and argv[1] == "--self-test":
        return self_test()
    root = argv[1] if len(argv) > 1 else "."
    with open(f"{root}/{EXCEPTIONS_FILE}", encoding="utf-8") as f:
        known = {l.strip() for l in f if l.strip() and not l.startswith("#")}
    lines, found = check(cpp_sources(root, ("kavri_app",)), known)
    print("\n".join(lines))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

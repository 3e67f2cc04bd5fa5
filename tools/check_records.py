#!/usr/bin/env python3
"""Fails where a record field would keep what an answer brings unbounded or untyped.

The record reader is the one door for server values: every text field is cut to what its kind
can show (cut=name, title, body, ...), every amount is an `amount` and every count a `count`.
Checked, over every schema file of kavri_app/models/schema:
- a key whose field keeps server text (the text modes, text lists, text hooks) says how it is
  bounded: exactly one of cut=<kind>, amount or count;
- a key that names a price or a balance ("Price", "ShipPrice", "IncomeAmountCan", ...) held as
  text is an amount;
- a key that a page shows as a count (sold, reviews, backers, cards, replies, stock: COUNTS
  below) is a count, so no page shows what came in its place;
- a key whose name says its kind of text (a name, a title, a line of an address or a tag, a
  remark, a body: KIND_BY_NAME below) is cut to that kind: a name read as a body would keep
  10,000 characters where a name keeps 64;
- a key the hostile walk's service rewrites as one kind of text (local_service/poison.cpp, the
  keys under "// names", "// titles", ...) keeps no more of it than that kind: the walk takes more
  of that kind in a row on a page for a fault, and the two must agree.
Usage: check_records.py <repo root> | --self-test
"""
import glob
import os
import re
import sys

from source_check import run_cases

TEXT_MODES = {"text", "text-or", "text-skip-empty", "keep", "strict", "required", "nonempty", "zero", "texts",
              "texts!"}
CUT_KINDS = {"name", "spec", "title", "line", "remark", "body", "word", "data", "message"}
MONEY_KEY = re.compile(r"(Price(Left|Right)?$|^Price|Balance$|AmountCan$|AmountFrozen$|^TotalPay$|^PayPrice$)")
NOT_MONEY = re.compile(r"(Type|Tip|Title|Text|Percent|Pre)$")
# The counts pages show beside their words: record -> keys.
COUNTS = {
    "ChowkDetailEntity": {"SellNum", "ReviewNum", "TotalReview", "WaitTotal", "overNum"},
    "SellLastEntity": {"total"},
    "GoodsEntity": {"SellNum", "ReviewNum", "overNum"},
    "Goods": {"overNum"},
    "ChowkCheckoutInfoEntity": {"overNum"},
    "InfoTippingModifyModel": {"Total", "MangaTotal", "DynamicTotal", "PhotoTotal"},
    "PageManageTippingModel": {"Total"},
    "PageSentTaTippingModel": {"RenewTotal"},
    "CenterTippingModel": {"monthlyTotal", "totalTipping", "totalMineSubscribe"},
    "PlanDetailModel": {"ApplyNum"},
    "PainterDetailModel": {"FollowNum", "FansNum", "UpNum", "mbr_MonthlyTotal"},
    "PlanListModel": {"FansNum", "PlanNum"},
    "PlanPlazaModel": {"ApplyNum"},
    "MinePlanModel": {"ApplyNum"},
    "DetailCrowdsModel": {"ReviewNum", "TotalMember", "FollowNum"},
    "CrowdsOrderModel": {"TotalMember", "FollowNum"},
    "PageManageCrowdModel": {"TotalMember", "TotalWaitShip"},
    "PageSupportCrowdsModel": {"ReviewNum", "TotalMember", "FollowNum"},
    "OcAskModel": {"ReplyNum"},
    "FactoryProductsDetailsEntity": {"ReviewNum"},
    "DressHomeModel": {"cardTotal"},
    "MineSkinModel": {"cardTotal"},
    "Character": {"TotalProducts", "TotalReviewNum", "TotalUpNum"},
    "OcDesignDetailModel": {"TotalProducts", "TotalReviewNum", "TotalUpNum"},
    "RewardBoardTopsModel": {"OCProductTotal", "OCProductUpTotal", "OCProductReviewTotal"},
    "WorkShopListModel": {"Total"},
    "DynamicListModel": {"wishNum", "ViewNum", "UpNum", "contactNum", "zfNum", "TippingTotal"},
    "PainterListModel": {"FollowNum", "FansNum", "UpNum", "GoogsReviewNum", "PhotoNum"},
    "GroupModel": {"Total"},
    "CommentsListModel": {"contactNum", "up_num"},
    "CommentsListReplyModel": {"up_num"},
    "TopicListModel": {"ContactNum", "viewNum"},
    "OrderEntity": {"Amount"},
    "ActivityDetailModel": {"Works_Num"},
    "ActivityListModel": {"Works_Num", "MemberCount"},
    "TopicInfo": {"FocusNum", "WorksNum"},
    "RefundInfoEntity": {"RefundCount"},
    "MarketGoods": {"BuyNum", "overNum"},
    "MessageNewEntity": {"newAskCountNum", "newAskReplyCountNum"},
    "DesignSellByMemberModel": {"total"},
    "TotalCrowdsOrdersModel": {"TotalOrder", "TotalShiped", "TotalWaitShip"},
    "PlanBarsModel": {"TotalInvite"},
    "OwnerOcModel": {"total", "ocCardTotal"},
}


# The kinds of text a key's name says, with the cuts that keep it: a key whose name ends so is cut
# to one of them.
KIND_BY_NAME = (
    ("a name", re.compile(r"(Name|name)(_cn|\d)?$"), {"name", "spec"}),
    ("a title", re.compile(r"(Title|title)$"), {"title"}),
    ("a remark", re.compile(r"(Remark|remark|Reason|reason|Reson)\d?$"), {"remark"}),
    ("a body", re.compile(r"(Content|Contents|content|contents|Brief|brief|Description|description|Desc|Describe)(_cn)?$"),
     {"body"}),
    ("a line", re.compile(r"(Address|Addr|AddressLine\d|Province|City|Area|Station|Tag|Tags)$"), {"line"}),
)
# The records that are chat messages, whose text is kept whole in the chat store (a bubble shows it
# cut): a body there may be a message.
MESSAGE_RECORDS = {"Cites", "MessageChatEntity"}
# The most each kind keeps (kavri_app/utils/bounded_text.h).
MOST = {"name": 64, "spec": 64, "title": 200, "line": 1024, "remark": 500, "body": 10000, "word": 4096,
        "data": 1 << 20, "message": 32 << 20}
POISON_GROUPS = {"names": "name", "titles": "title", "lines": "line", "remarks": "remark", "bodies": "body"}


def poison_kinds(source):
    """The prose keys of the hostile walk's service by the kind it rewrites them as: the keys of
    `textKeys()` in local_service/poison.cpp, each under a comment naming its kind."""
    m = re.search(r"textKeys\(\)\s*\{(.*?)\n\}", source, re.S)
    out, kind = {}, None
    for line in (m.group(1) if m else "").split("\n"):
        c = re.search(r"//\s*(\w+)\s*$", line)
        if c:
            kind = POISON_GROUPS.get(c.group(1))
            line = line[: c.start()]
        for key in re.findall(r'"(\w+)"', line):
            if kind:
                out[key] = kind
    return out


def faults(text, where="schema", poisoned=None):
    out = []
    record = None
    for n, raw in enumerate(text.split("\n"), 1):
        words = raw.split()
        if not words or words[0].startswith("#"):
            continue
        if words[0] in ("record", "enum", "extern"):
            record = words[1] if words[0] == "record" and len(words) > 1 else None
            continue
        if words[0] == "end":
            record = None
            continue
        if record is None or words[0] in ("getter", "member", "include") or len(words) < 2:
            continue
        key, mode, opts = words[0], words[1], words[2:]
        hook_text = mode == "hook" and not any(o.startswith("type=") and o != "type=Text" for o in opts)
        if mode not in TEXT_MODES and not hook_text:
            continue
        cuts = [o for o in opts if o.startswith("cut=")]
        typed = [o for o in opts if o in ("amount", "count")]
        at = f"{where}:{n}: {record}.{key}"
        if len(cuts) + len(typed) != 1:
            out.append(f"{at}: a text field needs exactly one of cut=<kind>, amount or count")
        elif cuts and cuts[0][4:] not in CUT_KINDS:
            out.append(f"{at}: {cuts[0]} is no kind of text ({', '.join(sorted(CUT_KINDS))})")
        if MONEY_KEY.search(key) and not NOT_MONEY.search(key) and "amount" not in opts and mode in TEXT_MODES:
            out.append(f"{at}: money held as text is an amount")
        if key in COUNTS.get(record, ()) and "count" not in opts:
            out.append(f"{at}: a count a page shows is a count")
        if len(cuts) != 1:
            continue
        cut = cuts[0][4:]
        for said, pattern, kinds in KIND_BY_NAME:
            allowed = kinds | ({"message"} if said == "a body" and record in MESSAGE_RECORDS else set())
            if pattern.search(key) and cut in CUT_KINDS and cut not in allowed:
                out.append(f"{at}: its name says {said}, cut={'/'.join(sorted(kinds))}, not cut={cut}")
                break
        kind = (poisoned or {}).get(key)
        if kind and cut in MOST and MOST[cut] > MOST[kind] and not (cut == "message" and record in MESSAGE_RECORDS):
            out.append(f"{at}: the hostile walk's service rewrites it as a {kind} (local_service/poison.cpp), "
                       f"which keeps {MOST[kind]} characters; cut={cut} keeps {MOST[cut]}")
    return out


def self_test():
    cases = {
        "record A file=a\n  Title text cut=title\n  Price text amount\n  Sold text count\nend\n": 0,
        "record A file=a\n  Title text\nend\n": 1,
        "record A file=a\n  Title texts\nend\n": 1,
        "record A file=a\n  Title hook read=f\nend\n": 1,
        "record A file=a\n  Title hook read=f type=qint64\nend\n": 0,
        "record A file=a\n  Title text cut=huge\nend\n": 1,
        "record A file=a\n  Title text cut=name cut=title\nend\n": 1,
        "record A file=a\n  Price text cut=word amount\nend\n": 1,
        "record A file=a\n  ShipPrice text cut=word\nend\n": 1,
        "record A file=a\n  ShipFeeType text cut=word\nend\n": 0,
        "record A file=a\n  PriceLeft keep cut=word\nend\n": 1,
        "record OcAskModel file=a\n  ReplyNum text cut=word\nend\n": 1,
        "record OcAskModel file=a\n  ReplyNum text count\nend\n": 0,
        "record A file=a\n  n int\n  l list! B\nend\n": 0,
        "enum E file=e other=O\n  Title text\nend\n": 0,
        # A key's name says its kind.
        "record A file=a\n  mbr_FirstName text cut=name\n  SpecName text cut=spec\nend\n": 0,
        "record A file=a\n  mbr_FirstName text cut=body\nend\n": 1,
        "record A file=a\n  Name_cn text cut=title\nend\n": 1,
        "record A file=a\n  GoodsTitle keep cut=body\nend\n": 1,
        "record A file=a\n  BriefDescription_cn text cut=body\n  Reason text cut=remark\nend\n": 0,
        "record A file=a\n  Remark2 text cut=body\nend\n": 1,
        "record A file=a\n  content text cut=message\nend\n": 1,
        "record MessageChatEntity file=a\n  content text cut=message\nend\n": 0,
        "record A file=a\n  ReCity text cut=word\nend\n": 1,
        "record A file=a\n  NameColor text cut=line\n  Titles text cut=line\nend\n": 0,
    }
    poisoned = {"vname": "name", "info": "body", "Review": "body"}
    poison_cases = {
        "record A file=a\n  vname text cut=name\n  info text cut=line\nend\n": 0,
        "record A file=a\n  vname text cut=line\nend\n": 2,
        "record A file=a\n  info text cut=data\nend\n": 1,
        "record A file=a\n  Review text cut=data\nend\n": 1,
        "record A file=a\n  Review text cut=word\nend\n": 0,
    }
    source = ("const QHash<QString, TextKind>& textKeys() {\n    static const QHash<QString, TextKind> keys = "
              'keysOfKinds({// names\n                "vname", "Name", nullptr,\n                // bodies\n'
              '                "info"});\n    return keys;\n}\n')
    parsed = poison_kinds(source)
    ok = parsed == {"vname": "name", "Name": "name", "info": "body"}
    if not ok:
        print(f"poison_kinds read {parsed}")
    return max(run_cases(cases, faults), run_cases(poison_cases, lambda t: faults(t, poisoned=poisoned)),
               0 if ok else 1)


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    root = argv[1]
    found = []
    with open(os.path.join(root, "local_service/poison.cpp"), encoding="utf-8") as f:
        poisoned = poison_kinds(f.read())
    if not poisoned:
        found.append("local_service/poison.cpp: no prose keys read from textKeys()")
    for path in sorted(glob.glob(os.path.join(root, "kavri_app/models/schema/*.records"))):
        with open(path, encoding="utf-8") as f:
            found += faults(f.read(), os.path.relpath(path, root), poisoned)
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

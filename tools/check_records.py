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
  below) is a count, so no page shows what came in its place.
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


def faults(text, where="schema"):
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
    }
    return run_cases(cases, faults)


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    root = argv[1]
    found = []
    for path in sorted(glob.glob(os.path.join(root, "kavri_app/models/schema/*.records"))):
        with open(path, encoding="utf-8") as f:
            found += faults(f.read(), os.path.relpath(path, root))
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

// Creator sponsorship ("发电"): the schemes other creators offer (PAGETATIPPING, ALLTATIPPING),
// the demo member's own schemes (PAGEMANAGETIPPING and the hide, remove, sort and rename steps,
// shared with the plan editor's saves), sponsorship orders (ORDERTATIPPING) priced in fen, whose
// payment adds a subscription, a received sponsorship and a trade record and marks the scheme as
// held, the two sponsorship lists, the centre's summary and the sponsor posts of a creator.
//
// State, each member's own (the demo member's under the plain keys): "tipping.subscribe" (the
// member's sponsorships) and "tipping.received" (what the member received; rows, newest first),
// "tipping.renewed" (scheme ids the member holds), "tipping.ownOrder" (the own schemes' ids in
// their order); the schemes themselves are the plan editor's "publish.tippings" (every member's,
// by id), so a saved plan shows here. A paid sponsorship pays its creator what it received, less
// the platform's 5 %.
#include "money_books.h"
#include "own_state.h"
#include "posts_state.h"
#include "settings_state.h"
#include "wallet_state.h"

#include <QDateTime>

namespace local {
namespace {

using payments::fenOf;
using payments::textOf;
using seeded::text;
namespace ws = wallet_state;

// This key is used as it stands for every member, while the four below are base names that pass
// through own::keyOf before they touch the state. Writing one of those four directly would mix one
// member's rows with another's.
const QString kOwnPlans = QStringLiteral("publish.tippings");
const QString kOwnOrder = QStringLiteral("tipping.ownOrder");
const QString kSubscribe = QStringLiteral("tipping.subscribe");
const QString kReceived = QStringLiteral("tipping.received");
const QString kRenewed = QStringLiteral("tipping.renewed");

QVariantMap tippingSeed(LocalService& service) {
    return service.seed(QStringLiteral("tipping"));
}

// ---- the member's own schemes ----

// The plan editor's map of every member's schemes, made from its seed when first asked.
QVariantMap schemeMap(LocalService& service) {
    // The test is for the key, not for an empty map, so a map emptied by removals stays empty
    // instead of being filled from the seed again.
    QVariantMap& state = service.state();
    if (!state.contains(kOwnPlans))
        state.insert(kOwnPlans, service.seed(QStringLiteral("commerce"))
                                    .value(QStringLiteral("variants"))
                                    .toMap()
                                    .value(QStringLiteral("INFOTIPPINGMODIFY"))
                                    .toMap()
                                    .value(QStringLiteral("answers"))
                                    .toMap());
    // This hands back a copy. A caller that changes it has to insert it under kOwnPlans again, as
    // storeOwnScheme and removeTipping do, or the change is lost.
    return state.value(kOwnPlans).toMap();
}

// The seeded schemes of a member: the demo member's "own", a creator's those of "ta" it made.
QVariantList seededOwnSchemes(LocalService& service, const QString& uid) {
    // The seed keeps the demo member's schemes in a list of their own. For another member they are
    // picked out of the shared "ta" list by MemberId, so a member the seed gives no scheme gets an
    // empty list.
    if (own::isDemo(uid))
        return tippingSeed(service).value(QStringLiteral("own")).toList();
    QVariantList out;
    for (const QVariant& v : tippingSeed(service).value(QStringLiteral("ta")).toList())
        if (text(v.toMap(), QStringLiteral("MemberId")) == uid)
            out.append(v);
    return out;
}

// Whether the member's offer is its own schemes as it keeps them: the demo member's always, another
// member's once it has managed them (until then what it offers is the seeded set).
bool offersOwn(LocalService& service, const QString& uid) {
    // The order key doubles as the mark of a member that keeps its own schemes. The first
    // ownSchemes call for a member writes it, so reading the manage list or the centre's summary
    // is enough to switch that member away from the seeded set.
    return own::isDemo(uid) || service.state().contains(own::keyOf(kOwnOrder, uid));
}

// The member's own schemes in their order. The seeded ones join the plan editor's map when this
// is first asked, so both handlers see one set.
QVariantList ownSchemes(LocalService& service, const QString& uid) {
    QVariantMap& state = service.state();
    const QString orderKey = own::keyOf(kOwnOrder, uid);
    // The join runs once per member, guarded by the order key. This is what keeps a removed seeded
    // scheme from coming back: after a removal the key still exists, even if its list is empty.
    if (!state.contains(orderKey)) {
        QVariantMap plans = schemeMap(service);
        QStringList order;
        // A seeded scheme replaces the editor's seeded form of it, which carries fewer fields; one
        // the editor saved since stays as saved.
        const QVariantMap editorSeed = service.seed(QStringLiteral("commerce"))
                                           .value(QStringLiteral("variants"))
                                           .toMap()
                                           .value(QStringLiteral("INFOTIPPINGMODIFY"))
                                           .toMap()
                                           .value(QStringLiteral("answers"))
                                           .toMap();
        // Equality with the editor's seeded form means nothing has changed that entry, so the
        // fuller seeded scheme may take its place. An entry that differs was saved and is left
        // alone. The id joins the order in both cases, because the order decides what is listed.
        for (const QVariant& v : seededOwnSchemes(service, uid)) {
            const QString id = text(v.toMap(), QStringLiteral("id"));
            if (!plans.contains(id) || plans.value(id) == editorSeed.value(id))
                plans.insert(id, v);
            order.append(id);
        }
        state.insert(kOwnPlans, plans);
        state.insert(orderKey, order);
    }
    const QVariantMap plans = schemeMap(service);
    // The order is read again here because the block above may just have created it.
    QStringList order = state.value(orderKey).toStringList();
    // Plans the editor saved since take their place at the end.
    for (auto it = plans.cbegin(); it != plans.cend(); ++it)
        if (text(it->toMap(), QStringLiteral("MemberId")) == (uid.isEmpty() ? own::kDemoMember : uid) &&
            !order.contains(it.key()))
            order.append(it.key());
    // Writing the completed order back matters to sortTipping and removeTipping, which read this
    // key directly after an ownScheme call and would otherwise miss a newly saved plan. New ids
    // arrive in the map's text order, so "100" comes before "99".
    state.insert(orderKey, order);
    QVariantList out;
    // An id whose scheme has left the map is passed over here, so the order may hold ids that no
    // longer have a scheme.
    for (const QString& id : order)
        if (plans.contains(id))
            out.append(plans.value(id));
    return out;
}

// Replaces the whole entry under the scheme's id. Pass a complete scheme, such as one changed
// after ownScheme returned it, since fields left out here would be dropped from the stored one.
void storeOwnScheme(LocalService& service, const QVariantMap& scheme) {
    QVariantMap plans = schemeMap(service);
    plans.insert(text(scheme, QStringLiteral("id")), scheme);
    service.state().insert(kOwnPlans, plans);
}

// Searching the member's own list rather than the shared map is the ownership check of the hide,
// remove, sort and rename steps: another member's id gives nullopt, and the handler answers that
// the scheme does not exist. The result is a copy, and the lookup also makes sure the map and the
// order exist in the state.
std::optional<QVariantMap> ownScheme(LocalService& service, const QString& uid, const QString& id) {
    for (const QVariant& v : ownSchemes(service, uid))
        if (text(v.toMap(), QStringLiteral("id")) == id)
            return v.toMap();
    return std::nullopt;
}

// ---- the schemes a creator offers ----

QString creatorName(LocalService& service, const QString& id) {
    // A creator the seed does not name still gets a readable name made from its id, for example
    // "创作者123" for id 123, so a subscription row has something to show.
    for (const QVariant& v : tippingSeed(service).value(QStringLiteral("creators")).toList())
        if (text(v.toMap(), QStringLiteral("id")) == id)
            return text(v.toMap(), QStringLiteral("name"));
    return QStringLiteral("创作者") + id;
}

// The scheme ids the member holds: the demo member holds the seeded monthly support.
QStringList renewedOf(LocalService& service, const QString& uid) {
    // The default applies while the key is absent; once a list is stored, it alone counts. Reading
    // does not store the default, so the first payment has to carry it over, which sponsorshipPaid
    // does by starting from this function.
    return service.state()
        .value(own::keyOf(kRenewed, uid),
               own::isDemo(uid) ? QStringList{QStringLiteral("51")} : QStringList{})
        .toStringList();
}

// What a creator offers: the visible schemes of a creator keeping its own, or the seeded set
// (under the creator's id for a creator the seed does not name), each marked when the member
// `viewer` holds it.
QVariantList offeredSchemes(LocalService& service, const QString& viewer, const QString& taId) {
    // Holding is looked up for the viewer and not for the creator, so the same scheme can come
    // back with a different IsRenew for two members.
    const QStringList renewed = renewedOf(service, viewer);
    QVariantList source;
    // With an empty taId there is no creator to ask, so the seeded set is returned and its rows
    // keep the MemberId they were seeded with.
    if (!taId.isEmpty() && offersOwn(service, taId)) {
        for (const QVariant& v : ownSchemes(service, taId))
            if (text(v.toMap(), QStringLiteral("IsHide")) != QLatin1String("1"))
                source.append(v);
    } else {
        source = tippingSeed(service).value(QStringLiteral("ta")).toList();
    }
    QVariantList out;
    for (const QVariant& v : source) {
        // The marks go on a copy of the row. Neither the seed nor the stored schemes take on the
        // viewer's IsRenew.
        QVariantMap s = v.toMap();
        if (!taId.isEmpty())
            s.insert(QStringLiteral("MemberId"), taId);
        const QString id = text(s, QStringLiteral("id"));
        s.insert(QStringLiteral("IsRenew"), renewed.contains(id) ? QStringLiteral("1") : QStringLiteral("0"));
        out.append(s);
    }
    return out;
}

// The scheme a sponsorship order names, with its creator.
std::optional<QVariantMap> schemeById(LocalService& service, const QString& id) {
    // The sources are tried in a fixed order: the seeded creators' schemes, the demo member's own,
    // then the map of every member's schemes. An id found in an earlier source hides the same id
    // in a later one.
    for (const QVariant& v : tippingSeed(service).value(QStringLiteral("ta")).toList())
        if (text(v.toMap(), QStringLiteral("id")) == id)
            return v.toMap();
    // This lookup also puts the demo member's seeded schemes into the map if nothing has asked for
    // them yet, so they can be ordered before their manage list was ever opened.
    if (const auto own = ownScheme(service, own::kDemoMember, id))
        return own;
    const QVariantMap plans = schemeMap(service);
    if (plans.contains(id))
        return plans.value(id).toMap();
    return std::nullopt;
}

// Declared ahead of its body because taTipping falls back on it, while the body belongs with
// tierScheme among the order code.
std::optional<QVariantMap> lockingTier(CommandContext& c, const QString& id);

const HandlerRegistration taTipping("PAGETATIPPING", [](CommandContext& c) {
    const QString taId = text(c.params, QStringLiteral("taId"));
    const QString tipId = text(c.params, QStringLiteral("tipId"));
    QVariantList all = offeredSchemes(c.service, own::viewer(c), taId);
    // With a tipId the reply is still a page, holding one scheme or none, so the caller reads the
    // same shape in both cases.
    if (!tipId.isEmpty()) {
        QVariantList one;
        for (const QVariant& v : all)
            if (text(v.toMap(), QStringLiteral("id")) == tipId)
                one.append(v);
        // A tier that locks a post or chapter may have no scheme behind it. It is then built from
        // the locked work, so the id a reader meets there can still be shown and ordered.
        if (one.isEmpty())
            if (const auto tier = lockingTier(c, tipId))
                one.append(*tier);
        all = one;
    }
    return CommandReply::ok(seeded::page(all, c.params));
});

// Unlike PAGETATIPPING this replies with the complete list, without paging, and leaves out the
// free amount scheme (Cate "default").
const HandlerRegistration allTaTipping("ALLTATIPPING", [](CommandContext& c) {
    QVariantList out;
    for (const QVariant& v :
         offeredSchemes(c.service, own::viewer(c), text(c.params, QStringLiteral("taId"))))
        if (text(v.toMap(), QStringLiteral("Cate")) != QLatin1String("default"))
            out.append(v);
    return CommandReply::ok(out);
});

// ---- managing the own schemes ----

const HandlerRegistration manageTipping("PAGEMANAGETIPPING", [](CommandContext& c) {
    // Hidden schemes are part of this list, while offeredSchemes drops them; otherwise a member
    // could not find a hidden scheme to show it again.
    return CommandReply::ok(seeded::page(ownSchemes(c.service, own::viewer(c)), c.params));
});

const HandlerRegistration hideTipping("HIDETIPPING", [](CommandContext& c) {
    const QString value = text(c.params, QStringLiteral("isHide"));
    auto scheme = ownScheme(c.service, own::viewer(c), text(c.params, QStringLiteral("tid")));
    if (!scheme)
        return CommandReply::fail(-1, QStringLiteral("方案不存在"));
    // The value is stored as text and offeredSchemes compares it with "1", so these two spellings
    // are the ones let through.
    if (value != QLatin1String("0") && value != QLatin1String("1"))
        return CommandReply::fail(-1, QStringLiteral("参数有误"));
    scheme->insert(QStringLiteral("IsHide"), value);
    storeOwnScheme(c.service, *scheme);
    return CommandReply::ok(true);
});

const HandlerRegistration removeTipping("REMOVETIPPING", [](CommandContext& c) {
    const QString id = text(c.params, QStringLiteral("tid"));
    // Besides checking the owner, this call guarantees that the map and the order are in the
    // state, which is why both can be read directly below.
    const auto scheme = ownScheme(c.service, own::viewer(c), id);
    if (!scheme)
        return CommandReply::fail(-1, QStringLiteral("方案不存在"));
    if (text(*scheme, QStringLiteral("Cate")) == QLatin1String("default"))
        return CommandReply::fail(-1, QStringLiteral("自选金额方案不能删除"));
    // Total is text, and toLongLong gives 0 when it is missing or not a number, so such a scheme
    // counts as having no sponsors.
    const qint64 sponsors = text(*scheme, QStringLiteral("Total")).toLongLong();
    if (sponsors > 0)
        return CommandReply::fail(-1, QStringLiteral("该方案已有发电用户，不能删除"));
    // The id has to leave both the map and the order. The order key itself stays behind, because
    // without it ownSchemes would join the seeded schemes again.
    QVariantMap plans = c.service.state().value(kOwnPlans).toMap();
    plans.remove(id);
    c.service.state().insert(kOwnPlans, plans);
    const QString orderKey = own::keyOf(c, kOwnOrder);
    QStringList order = c.service.state().value(orderKey).toStringList();
    order.removeAll(id);
    c.service.state().insert(orderKey, order);
    return CommandReply::ok(true);
});

const HandlerRegistration sortTipping("SORTTIPPING", [](CommandContext& c) {
    const QString id = text(c.params, QStringLiteral("tid"));
    const QString type = text(c.params, QStringLiteral("type"));
    if (!ownScheme(c.service, own::viewer(c), id))
        return CommandReply::fail(-1, QStringLiteral("方案不存在"));
    if (type != QLatin1String("top") && type != QLatin1String("bottom"))
        return CommandReply::fail(-1, QStringLiteral("参数有误"));
    const QString orderKey = own::keyOf(c, kOwnOrder);
    QStringList order = c.service.state().value(orderKey).toStringList();
    // Taking the id out first keeps it in the order once. For example, with 51, 52, 53 and
    // "bottom" for 51 the result is 52, 53, 51. The place is counted among hidden schemes too, as
    // they share this order.
    order.removeAll(id);
    if (type == QLatin1String("top"))
        order.prepend(id);
    else
        order.append(id);
    c.service.state().insert(orderKey, order);
    return CommandReply::ok(true);
});

const HandlerRegistration renameDefault("MODIFYDEFAULTTIPPING", [](CommandContext& c) {
    const QString title = text(c.params, QStringLiteral("title"));
    auto scheme = ownScheme(c.service, own::viewer(c), text(c.params, QStringLiteral("tid")));
    // A scheme of another kind is answered like a missing one, so this command renames the free
    // amount scheme and no other.
    if (!scheme || text(*scheme, QStringLiteral("Cate")) != QLatin1String("default"))
        return CommandReply::fail(-1, QStringLiteral("方案不存在"));
    // Trimming serves the emptiness test only: a title of blanks is refused, but an accepted title
    // is stored with its outer spaces. The length below counts UTF-16 units, so a character
    // outside the basic plane takes two of the 500.
    if (title.trimmed().isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请输入方案名称"));
    if (title.size() > 500)
        return CommandReply::fail(-1, QStringLiteral("方案名称过长"));
    scheme->insert(QStringLiteral("Title"), title);
    storeOwnScheme(c.service, *scheme);
    return CommandReply::ok(true);
});

// ---- sponsorship orders ----

// The tier a seeded post or comic chapter is locked behind, as a scheme, for a tier id no scheme
// has: its price and kind ("1" and "monthly" by the month) are the locked work's.
QVariantMap tierScheme(const QVariantMap& tier, const QString& owner) {
    const QString cate = text(tier, QStringLiteral("Cate"));
    // Locked works write the kind either as "1" or as "monthly"; every other value is taken as a
    // single sponsorship. The result uses the words schemes use, so orderTipping can tell
    // "monthly" from "alone" without knowing where the scheme came from.
    const bool monthly = cate == QLatin1String("1") || cate == QLatin1String("monthly");
    QVariantMap scheme;
    scheme.insert(QStringLiteral("id"), text(tier, QStringLiteral("TipId")));
    scheme.insert(QStringLiteral("MemberId"), owner);
    scheme.insert(QStringLiteral("Cate"), monthly ? QStringLiteral("monthly") : QStringLiteral("alone"));
    scheme.insert(QStringLiteral("Title"), monthly ? QStringLiteral("月度支持") : QStringLiteral("单次赞助"));
    scheme.insert(QStringLiteral("Price"),
                  payments::textOf(fenOf(text(tier, QStringLiteral("Price"))).value_or(0)));
    scheme.insert(QStringLiteral("IsHide"), QStringLiteral("0"));
    scheme.insert(QStringLiteral("IsRenew"), QStringLiteral("0"));
    scheme.insert(QStringLiteral("MangaTotal"), text(tier, QStringLiteral("MangaTotal")));
    scheme.insert(QStringLiteral("DynamicTotal"), text(tier, QStringLiteral("DynamicTotal")));
    scheme.insert(QStringLiteral("options"), QVariantList());
    return scheme;
}

std::optional<QVariantMap> lockingTier(CommandContext& c, const QString& id) {
    // A tier with an empty TipId would match an empty id, so a request without an id has to stop
    // here.
    if (id.isEmpty())
        return std::nullopt;
    // The name of the owner field is passed in because posts carry it as "mbr_id" and comic
    // chapters as "MemberId". The first matching tier wins, even if several works are locked
    // behind the same id.
    const auto findIn = [&id](const QVariantList& works, const char* ownerKey) -> std::optional<QVariantMap> {
        for (const QVariant& v : works)
            for (const QVariant& t : v.toMap().value(QStringLiteral("Tippings")).toList())
                if (text(t.toMap(), QStringLiteral("TipId")) == id)
                    return tierScheme(t.toMap(), text(v.toMap(), QString::fromUtf8(ownerKey)));
        return std::nullopt;
    };
    for (const char* key : posts::kContent)
        if (auto found = findIn(posts::list(c, key), "mbr_id"))
            return found;
    return findIn(c.service.seed(QStringLiteral("comics")).value(QStringLiteral("chapters")).toList(),
                  "MemberId");
}

const HandlerRegistration orderTipping("ORDERTATIPPING", [](CommandContext& c) {
    // A real scheme comes before a tier of the same id, so the price of a locked work counts only
    // when no scheme has that id.
    auto scheme = schemeById(c.service, text(c.params, QStringLiteral("tid")));
    if (!scheme)
        scheme = lockingTier(c, text(c.params, QStringLiteral("tid")));
    if (!scheme)
        return CommandReply::fail(-1, QStringLiteral("当前方案已失效或者被删除"));
    const QString payment = text(c.params, QStringLiteral("payment"));
    if (!QStringList{QStringLiteral("wxpay"), QStringLiteral("alipay"), QStringLiteral("kvpay")}.contains(
            payment))
        return CommandReply::fail(-1, QStringLiteral("支付方式有误"));
    const QString cate = text(*scheme, QStringLiteral("Cate"));
    // The free amount is the sponsor's; every other kind costs the scheme's price.
    const QString priceText = cate == QLatin1String("default") ? text(c.params, QStringLiteral("price"))
                                                               : text(*scheme, QStringLiteral("Price"));
    const auto price = fenOf(priceText);
    if (!price)
        return CommandReply::fail(-1, QStringLiteral("价格不符合规格"));
    // Amounts are in fen, so 500 to 1000000 is 5 to 10000 yuan: 499 is refused and 500 accepted.
    // Zero is let through on purpose by the middle test, and a negative amount fails the lower
    // bound. Schemes with a fixed price skip this check.
    if (cate == QLatin1String("default") && *price != 0 && (*price < 500 || *price > 1000000))
        return CommandReply::fail(-1, QStringLiteral("发电金额需在5到10000元之间"));
    const QString monthText = text(c.params, QStringLiteral("month"));
    // One month is the default for kinds that need no term. A monthly scheme must name its term,
    // and a term that is sent has to lie between 1 and 36 whatever the kind.
    qint64 months = 1;
    if (!monthText.isEmpty()) {
        bool ok = false;
        months = monthText.toLongLong(&ok);
        if (!ok || months < 1 || months > 36)
            return CommandReply::fail(-1, QStringLiteral("发电期限有误"));
    } else if (cate == QLatin1String("monthly")) {
        return CommandReply::fail(-1, QStringLiteral("请设置期限"));
    }
    // A single sponsorship is charged once, even if a valid month came along. Without this reset,
    // month 3 would triple its price. The free amount does keep its months: 500 fen for 3 months
    // makes an order of 1500 fen.
    if (cate == QLatin1String("alone"))
        months = 1;
    // The order carries the scheme as it stands now, and sponsorshipPaid works from that copy, so
    // a later rename or removal does not alter what was bought. Scheme and months are inserted
    // after the request's parameters are copied, so they replace any values sent under those
    // names.
    QVariantMap details = c.params;
    details.insert(QStringLiteral("scheme"), *scheme);
    details.insert(QStringLiteral("months"), months);
    return CommandReply::ok(payments::create(c, QStringLiteral("ORDERTATIPPING"), *price * months, details));
});

QString dayText(const QDateTime& at) {
    return at.toString(QStringLiteral("yyyy-MM-dd"));
}

// Storing the rows on the first request fixes their dates. They are computed from the current
// time, so rows rebuilt on each call would move forward day by day. A stored empty list counts as
// stored and is not seeded again.
QVariantList stateRows(LocalService& service, const QString& key, const QVariantList& seeded) {
    if (!service.state().contains(key))
        service.state().insert(key, seeded);
    return service.state().value(key).toList();
}

// Thirty-six subscriptions: twelve of each kind, so each tab has two pages; every member's to the
// seeded creators but itself, another member's numbered apart from the demo member's.
QVariantList seededSubscriptions(LocalService& service, const QString& uid) {
    const QVariantList schemes = tippingSeed(service).value(QStringLiteral("ta")).toList();
    QVariantList creators;
    for (const QVariant& v : tippingSeed(service).value(QStringLiteral("creators")).toList())
        if (text(v.toMap(), QStringLiteral("id")) != uid)
            creators.append(v);
    // n runs on through the three kinds while i starts over, so the demo member's ids are 600 to
    // 611 monthly, 612 to 623 single and 624 to 635 expired. Another member's run from 640 to 675.
    const int base = own::isDemo(uid) ? 600 : 640;
    const int shift = own::isDemo(uid) ? 0 : 1;
    const QDateTime now = QDateTime::currentDateTime();
    QVariantList out;
    int n = 0;
    for (const char* cate : {"monthly", "alone", "expired"}) {
        for (int i = 0; i < 12; ++i, ++n) {
            // The creators are taken in rotation, and the shift starts another member at the
            // second one. The seed must name at least one creator besides uid, since the modulo
            // divides by their number.
            const QVariantMap creator = creators.value((i + shift) % creators.size()).toMap();
            QVariantMap scheme;
            // There is no break, so the last scheme of the wanted kind is used. Expired rows
            // borrow a monthly scheme, because no scheme has the kind "expired".
            for (const QVariant& v : schemes)
                if (text(v.toMap(), QStringLiteral("Cate")) ==
                    (QString::fromUtf8(cate) == QLatin1String("alone") ? QLatin1String("alone")
                                                                       : QLatin1String("monthly")))
                    scheme = v.toMap();
            // Starts go back nine days per row, from 20 days ago to 119. An expired row ends 3 to
            // 14 days ago, which is after its start for every i; for i = 0 it ran from 20 days ago
            // to 3 days ago.
            const QDateTime start = now.addDays(-(20 + 9 * i));
            const QDateTime end = QString::fromUtf8(cate) == QLatin1String("expired")
                                      ? now.addDays(-(3 + i))
                                      : start.addMonths(1 + i % 3);
            QVariantMap row;
            row.insert(QStringLiteral("id"), QString::number(base + n));
            row.insert(QStringLiteral("toMemberId"), text(creator, QStringLiteral("id")));
            row.insert(QStringLiteral("FirstName"), text(creator, QStringLiteral("name")));
            // The demo member's first monthly row is tied to scheme 51, the id renewedOf gives it
            // by default, so this list and the IsRenew marks agree.
            row.insert(QStringLiteral("TipId"),
                       i == 0 && shift == 0 && QString::fromUtf8(cate) == QLatin1String("monthly")
                           ? QStringLiteral("51")
                           : text(scheme, QStringLiteral("id")));
            row.insert(QStringLiteral("Name"),
                       i == 0 && shift == 0 && QString::fromUtf8(cate) == QLatin1String("monthly")
                           ? QStringLiteral("月度支持")
                           : text(scheme, QStringLiteral("Title")));
            row.insert(QStringLiteral("Price"), text(scheme, QStringLiteral("Price")));
            row.insert(QStringLiteral("Cate"), QString::fromUtf8(cate));
            row.insert(QStringLiteral("IsSignContract"),
                       QString::fromUtf8(cate) == QLatin1String("monthly") && i % 2 == 0
                           ? QStringLiteral("1")
                           : QStringLiteral("0"));
            row.insert(QStringLiteral("AccTime"), QString::number(start.toSecsSinceEpoch()));
            row.insert(QStringLiteral("AccTimeTitle"), dayText(start));
            row.insert(QStringLiteral("EndTime"), QString::number(end.toSecsSinceEpoch()));
            row.insert(QStringLiteral("EndTimeTitle"), dayText(end));
            row.insert(QStringLiteral("RenewTotal"), QString::number(i % 4));
            row.insert(QStringLiteral("options"), scheme.value(QStringLiteral("options")));
            out.append(row);
        }
    }
    return out;
}

// Builds one row of the received list for both the seed and a real payment. The sponsor's MemberId
// is derived from the row id, for example 700 % 12 = 4 gives 10006; sponsorshipPaid replaces it
// and Face with the payer's own afterwards.
QVariantMap receivedRow(int id, const QString& sponsor, const QVariantMap& scheme, qint64 fen,
                        const QDateTime& at, const QString& bookNumber) {
    QVariantMap row;
    row.insert(QStringLiteral("id"), QString::number(id));
    row.insert(QStringLiteral("BookNumber"), bookNumber);
    row.insert(QStringLiteral("MemberId"), QString::number(10002 + id % 12));
    row.insert(QStringLiteral("FirstName"), sponsor);
    row.insert(QStringLiteral("Face"), QStringLiteral("demo/avatar.png"));
    row.insert(QStringLiteral("MemberType"), QStringLiteral("1"));
    row.insert(QStringLiteral("VIPState"), id % 3 == 0 ? QStringLiteral("1") : QStringLiteral("0"));
    row.insert(QStringLiteral("VIPSkinColor"), QStringLiteral("FF7A45"));
    row.insert(QStringLiteral("SkinAvatarImage"), QString());
    row.insert(QStringLiteral("TipId"), text(scheme, QStringLiteral("id")));
    row.insert(QStringLiteral("Name"), text(scheme, QStringLiteral("Title")).isEmpty()
                                           ? QStringLiteral("自选金额")
                                           : text(scheme, QStringLiteral("Title")));
    row.insert(QStringLiteral("Price"), text(scheme, QStringLiteral("Price")));
    // Everything but "alone" is filed as monthly, the free amount included, so each received row
    // falls under one of two kinds when byCate filters.
    row.insert(QStringLiteral("Cate"), text(scheme, QStringLiteral("Cate")) == QLatin1String("alone")
                                           ? QStringLiteral("alone")
                                           : QStringLiteral("monthly"));
    row.insert(QStringLiteral("DelayDay"), QStringLiteral("0"));
    row.insert(QStringLiteral("TotalPay"), textOf(fen));
    row.insert(QStringLiteral("TotalAmount"), textOf(fen));
    row.insert(QStringLiteral("AccTime"), QString::number(at.toSecsSinceEpoch()));
    row.insert(QStringLiteral("AccTimeTitle"), at.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    // The service keeps 5 % of what a creator receives.
    row.insert(QStringLiteral("IncomeAmount"), textOf(fen - fen * 5 / 100));
    return row;
}

// Twenty-four sponsorships received by each member with schemes of its own, both kinds, newest
// first; none for a member without.
QVariantList seededReceived(LocalService& service, const QString& uid) {
    const QVariantList own = seededOwnSchemes(service, uid);
    // The first scheme is skipped below and the modulo divides by the number of the others, so at
    // least two are needed.
    if (own.size() < 2)
        return {};
    const int base = own::isDemo(uid) ? 700 : 740;
    const QVariantList names = tippingSeed(service).value(QStringLiteral("sponsorNames")).toList();
    const QDateTime now = QDateTime::currentDateTime();
    QVariantList out;
    for (int i = 0; i < 24; ++i) {
        // With four schemes the index runs 1, 2, 3, 1 and so on, leaving out index 0. The amount
        // is one, two or three times the price, so 1000 fen becomes 1000, 2000 and 3000 in turn.
        const QVariantMap scheme = own.value(1 + i % (own.size() - 1)).toMap();
        const qint64 fen = fenOf(text(scheme, QStringLiteral("Price"))).value_or(500) * (1 + i % 3);
        // Rows lie seven hours apart, from 7 hours ago to 168 hours ago, so the list is built
        // newest first, and the book numbers fall with the dates from TP20241300 to TP20241277.
        out.append(receivedRow(base + i, names.value(i % names.size()).toString(), scheme, fen,
                               now.addSecs(-(3600 * 7 * (i + 1))), QStringLiteral("TP2024%1").arg(1300 - i)));
    }
    return out;
}

// The seeded rows are built on every call, even when stateRows then returns the stored ones, so
// building them must not change any state.
QVariantList subscriptionsOf(LocalService& service, const QString& uid) {
    return stateRows(service, own::keyOf(kSubscribe, uid), seededSubscriptions(service, uid));
}

QVariantList receivedOf(LocalService& service, const QString& uid) {
    return stateRows(service, own::keyOf(kReceived, uid), seededReceived(service, uid));
}

QVariantList byCate(const QVariantList& rows, const QString& cate) {
    if (cate.isEmpty() || cate == QLatin1String("all"))
        return rows;
    QVariantList out;
    for (const QVariant& v : rows)
        if (text(v.toMap(), QStringLiteral("Cate")) == cate)
            out.append(v);
    return out;
}

const HandlerRegistration mineSubscribe("PAGEMINESUBSCRIBE", [](CommandContext& c) {
    const QVariantList all = subscriptionsOf(c.service, own::viewer(c));
    // Filtering comes before paging, so a page is filled with rows of the chosen kind.
    return CommandReply::ok(seeded::page(byCate(all, text(c.params, QStringLiteral("cate"))), c.params));
});

const HandlerRegistration received("PAGEGETMETIPPING", [](CommandContext& c) {
    const QVariantList all = receivedOf(c.service, own::viewer(c));
    return CommandReply::ok(seeded::page(byCate(all, text(c.params, QStringLiteral("cate"))), c.params));
});

// A paid sponsorship: the member holds the scheme, the creator has received it.
const bool sponsorshipPaid =
    payments::registerPaidEffect("ORDERTATIPPING", [](LocalService& s, const QVariantMap& order) {
        // These details are the ones orderTipping put into the order, with the scheme as it was
        // then.
        const QVariantMap details = order.value(QStringLiteral("details")).toMap();
        const QVariantMap scheme = details.value(QStringLiteral("scheme")).toMap();
        // The lower bound keeps the end date at least a month ahead if the order carries no
        // readable months.
        const qint64 months = std::max<qint64>(1, details.value(QStringLiteral("months")).toLongLong());
        const qint64 fen = order.value(QStringLiteral("totalFen")).toLongLong();
        const QString bookNumber = order.value(QStringLiteral("BookNumber")).toString();
        const QString creator = text(scheme, QStringLiteral("MemberId"));
        QString payer = order.value(QStringLiteral("uid")).toString();
        if (payer.isEmpty())
            payer = order.value(QStringLiteral("payerUid")).toString();
        if (payer.isEmpty())
            payer = own::kDemoMember;
        const QDateTime now = QDateTime::currentDateTime();
        // The free amount is not "alone", so it is recorded as a monthly subscription and runs for
        // the months ordered.
        const bool once = text(scheme, QStringLiteral("Cate")) == QLatin1String("alone");

        QVariantMap row;
        row.insert(QStringLiteral("id"), QString::number(ws::nextNumber(s, "subscribe", 900)));
        row.insert(QStringLiteral("toMemberId"), creator);
        row.insert(QStringLiteral("FirstName"), creatorName(s, creator));
        row.insert(QStringLiteral("TipId"), text(scheme, QStringLiteral("id")));
        row.insert(QStringLiteral("Name"), text(scheme, QStringLiteral("Title")).isEmpty()
                                               ? QStringLiteral("自选金额")
                                               : text(scheme, QStringLiteral("Title")));
        row.insert(QStringLiteral("Price"), text(scheme, QStringLiteral("Price")));
        row.insert(QStringLiteral("Cate"), once ? QStringLiteral("alone") : QStringLiteral("monthly"));
        row.insert(QStringLiteral("IsSignContract"), QStringLiteral("0"));
        row.insert(QStringLiteral("AccTime"), QString::number(now.toSecsSinceEpoch()));
        row.insert(QStringLiteral("AccTimeTitle"), dayText(now));
        // addMonths keeps to real dates: one month from January 31 ends on the last day of
        // February.
        const QDateTime end = now.addMonths(int(months));
        row.insert(QStringLiteral("EndTime"), QString::number(end.toSecsSinceEpoch()));
        row.insert(QStringLiteral("EndTimeTitle"), dayText(end));
        row.insert(QStringLiteral("RenewTotal"), QStringLiteral("0"));
        row.insert(QStringLiteral("options"), scheme.value(QStringLiteral("options")));
        // The list is fetched through subscriptionsOf, which seeds it on the first request.
        // Inserting the new row straight into the state would make the key exist and leave the
        // member without its seeded rows. receivedOf below is needed for the same reason.
        QVariantList subscriptions = subscriptionsOf(s, payer);
        subscriptions.prepend(row);
        s.state().insert(own::keyOf(kSubscribe, payer), subscriptions);

        // This list belongs to the creator, so it is read and stored under the creator's key,
        // while the subscription above and the held schemes below go under the payer's.
        QVariantList got = receivedOf(s, creator);
        QVariantMap gotRow = receivedRow(int(ws::nextNumber(s, "received", 800)), own::nameOf(s, payer),
                                         scheme, fen, now, bookNumber);
        gotRow.insert(QStringLiteral("MemberId"), payer);
        gotRow.insert(QStringLiteral("Face"), own::faceOf(s, payer));
        got.prepend(gotRow);
        s.state().insert(own::keyOf(kReceived, creator), got);

        QStringList renewed = renewedOf(s, payer);
        // Sponsoring a held scheme again must not list its id twice. Writing the list back also
        // keeps the demo member's default id 51, which is lost once a stored list lacks it.
        if (!renewed.contains(text(scheme, QStringLiteral("id"))))
            renewed.append(text(scheme, QStringLiteral("id")));
        s.state().insert(own::keyOf(kRenewed, payer), renewed);

        QVariantMap trade;
        trade.insert(QStringLiteral("IsPlan"), QStringLiteral("0"));
        trade.insert(QStringLiteral("BookNumber"), bookNumber);
        // The payment number follows from the book number, so KV123 gives 4200123. A book number
        // without "KV" is appended whole.
        trade.insert(QStringLiteral("PayNum"),
                     QString(QStringLiteral("4200") + QString(bookNumber).remove(QStringLiteral("KV"))));
        trade.insert(QStringLiteral("PaymentMethodTitle"),
                     ws::channelTitle(order.value(QStringLiteral("channel")).toString()));
        trade.insert(QStringLiteral("Pid"), QString());
        trade.insert(QStringLiteral("MemberId"), payer);
        trade.insert(QStringLiteral("Type"), QStringLiteral("tipping"));
        trade.insert(QStringLiteral("TypeTitle"), QStringLiteral("发电"));
        trade.insert(QStringLiteral("Name"), text(row, QStringLiteral("Name")));
        trade.insert(QStringLiteral("Amount"), textOf(fen));
        trade.insert(QStringLiteral("InTimeTitle"), ws::nowText());
        trade.insert(QStringLiteral("LockStateTitle"), QStringLiteral("已完成"));
        trade.insert(QStringLiteral("InType"), QStringLiteral("out"));
        trade.insert(QStringLiteral("PicPath"), QString());
        ws::prependRow(s, order.value(QStringLiteral("uid")).toString(), QStringLiteral("trades"),
                       QStringLiteral("InTimeTitle"), trade);

        // A creator with an account here is paid what it received, less the platform's 5 %; the
        // sponsorship of a creator without one stays with its trade.
        if (!settings::memberByUid(s, creator).isEmpty() && books::knows(s, bookNumber)) {
            const wallet_state::PaymentKind income{"tipping", "发电收入", "tipping", "发电", "发电收入"};
            // The amount credited is the IncomeAmount of the received row, so the creator is paid
            // exactly what its list shows and the rounding happens in one place.
            ws::creditIncome(s, creator, bookNumber,
                             fenOf(text(gotRow, QStringLiteral("IncomeAmount"))).value_or(0),
                             text(row, QStringLiteral("Name")), income,
                             QStringLiteral("发电收入：") + text(row, QStringLiteral("Name")));
            // heldBy is asked after the credit, so the order of these two calls matters: asked
            // earlier, it would still count the creator's share. For 999 fen, 950 go to the
            // creator and 49 are left as the fee.
            books::keepFee(s, bookNumber, books::heldBy(s, bookNumber));
        }
    });

// ---- the centre and the sponsor posts ----

const HandlerRegistration center("CENTERTIPPING", [](CommandContext& c) {
    // The seeded answer is the base, and the inserts below replace what this handler can work out
    // from the member's state. Other fields come through as seeded.
    QVariantMap data = c.service.seed(QStringLiteral("commerce"))
                           .value(QStringLiteral("answers"))
                           .toMap()
                           .value(QStringLiteral("CENTERTIPPING"))
                           .toMap();
    const QString me = own::viewer(c);
    const QVariantList got = receivedOf(c.service, me);
    QVariantList incomes;
    // The received list is newest first, so its first five rows are the latest incomes; mid simply
    // gives fewer when the list is shorter.
    for (const QVariant& v : got.mid(0, 5)) {
        const QVariantMap r = v.toMap();
        QVariantMap income;
        income.insert(QStringLiteral("id"), text(r, QStringLiteral("id")));
        income.insert(QStringLiteral("Title"),
                      QString(text(r, QStringLiteral("FirstName")) + QStringLiteral(" 为你发电")));
        income.insert(QStringLiteral("AccTimeTitle"), text(r, QStringLiteral("AccTimeTitle")));
        income.insert(QStringLiteral("Price"), text(r, QStringLiteral("IncomeAmount")));
        incomes.append(income);
    }
    // The total covers the complete list and not just the five rows above. It adds fen as
    // integers, after the fee, and becomes text once at the end.
    qint64 all = 0;
    for (const QVariant& v : got)
        all += fenOf(text(v.toMap(), QStringLiteral("IncomeAmount"))).value_or(0);
    data.insert(QStringLiteral("allIncome"), textOf(all));
    data.insert(QStringLiteral("tippingIncomes"), incomes);
    // Both counts take in everything listed: hidden schemes here, and expired subscriptions in the
    // next one.
    data.insert(QStringLiteral("totalTipping"), QString::number(ownSchemes(c.service, me).size()));
    data.insert(QStringLiteral("totalMineSubscribe"), QString::number(subscriptionsOf(c.service, me).size()));
    // The member's own verification and label, as the settings pages keep them.
    const QVariantMap fields = settings::memberFieldsOf(c.service, me);
    // Fields the member does not have keep the seeded value.
    for (const char* key : {"IsRealVerification", "MemberSign"})
        if (fields.contains(QString::fromUtf8(key)))
            data.insert(QString::fromUtf8(key), fields.value(QString::fromUtf8(key)));
    return CommandReply::ok(data);
});

// A creator's sponsor posts: the seeded posts, each unlocked by one of the creator's schemes in
// turn (the free amount among them) or open to everyone.
const HandlerRegistration sponsorPosts("TATIPPINGDYNAMIC", [](CommandContext& c) {
    const QVariantList schemes =
        offeredSchemes(c.service, own::viewer(c), text(c.params, QStringLiteral("taUid")));
    QStringList ids;
    for (const QVariant& v : schemes)
        ids.append(text(v.toMap(), QStringLiteral("id")));
    const QString cate = text(c.params, QStringLiteral("cateType"));
    const QString tid = text(c.params, QStringLiteral("tid"));
    const QVariantList all = posts::list(c, posts::kPosts);
    QVariantList out;
    for (int i = 0; i < all.size(); ++i) {
        // One slot more than there are schemes stands for "open". With three schemes, posts 0, 1
        // and 2 belong to them in order, post 3 is open and post 4 starts again with the first.
        // Without schemes the divisor is 1 and every post is open. Hiding or sorting a scheme
        // therefore changes which posts it unlocks.
        const int slot = int(i % (ids.size() + 1));
        const QString tier = slot < ids.size() ? ids.at(slot) : QString();
        if (cate == QLatin1String("open") && !tier.isEmpty())
            continue;
        // "other" keeps the posts of the scheme named by tid; with an empty tid that is the open
        // ones. A cateType other than these two leaves the list unfiltered.
        if (cate == QLatin1String("other") && tier != tid)
            continue;
        out.append(all.at(i));
    }
    return CommandReply::ok(posts::page(out, c.params));
});

} // namespace
} // namespace local

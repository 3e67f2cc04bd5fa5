// Commission plan orders as state: one order per plan that has its painter, lived by both
// members. The painter hands in a node's manuscripts, the owner confirms it (paying the next node
// through the ledger when it is unpaid), "IsCurrent" moves on and "成稿" finishes the order. Either
// side asks for a new deadline, a fee change or an early end, the other answers, the asker may
// withdraw, and a request nobody answers is agreed by the service once its "CountdownTime" is
// past ("expired"). Both sides review each other once the order is finished.
//
// Orders are made from the board of plans.cpp the first time they are asked for, with varied
// stages and requests for the seeded ones, and forgotten with the board on a reset.
#include "notices_state.h"
#include "payments.h"
#include "plans_state.h"
#include "seeded.h"
#include "wallet_state.h"

#include <QDate>
#include <QDateTime>
#include <QHash>

namespace local {
namespace {

using seeded::text;

// Kept in the service's state while the orders themselves are not: when the state no longer has
// this flag, orderBook starts an empty book.
constexpr const char* kPlanOrdersFlag = "plans.orders";
// The two kinds tie the payments created below to their paid effects, planNodePaid and
// planAmountPaid. An order created under another name would be paid without changing the plan.
constexpr const char* kPlanNodeKind = "planNode";
constexpr const char* kPlanAmountKind = "planAmount";
constexpr qint64 kPlanAnswerWindow = 3 * 86400; // a request waits three days for its answer

// The orders of one service with the counters for their requests, reviews and log entries. The
// counters live in the book, so numbering starts again together with the orders.
struct PlanOrderBook {
    QHash<QString, QVariantMap> orders; // by plan id
    int nextApply = 70001;
    int nextReview = 88001;
    int nextLog = 60001;
};

// The books are kept in a static outside the state, one per service, so the flag is what links
// them to it. Pointers from orderOf lead into this book and must not be kept from one request to
// the next.
PlanOrderBook& orderBook(LocalService& service) {
    static QHash<LocalService*, PlanOrderBook> books;
    QVariantMap& state = service.state();
    if (!state.value(QString::fromUtf8(kPlanOrdersFlag)).toBool()) {
        books[&service] = PlanOrderBook();
        state.insert(QString::fromUtf8(kPlanOrdersFlag), true);
    }
    return books[&service];
}

QString nowTitle() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// Text that is no amount counts as 0. Where bad input has to be told from zero, as for the refund
// in applyEndOrder, payments::fenOf is called directly.
qint64 fenOfText(const QString& amount) {
    return payments::fenOf(amount).value_or(0);
}

// What the painter earns of a fee the owner paid: the fee less the platform's 5 % service fee,
// as the application's "实际收入" promised it (half a fen up).
qint64 painterShareFen(qint64 fen) {
    // The rounding applies to the fee, not to the share. Of 999 fen the fee is (4995 + 50) / 100 =
    // 50 and the painter gets 949; of 10 fen the fee of half a fen becomes 1 and 9 remain.
    return fen - (fen * 5 + 50) / 100;
}

// The cover of the commission's plan, which its trade rows show.
QString planCoverOf(LocalService& s, const QString& pid) {
    // Searches the board by plan id. A plan that is not on the board has no cover, and the result
    // is empty.
    for (const QVariant& v : plans::boardPlans(s))
        if (text(v.toMap(), QStringLiteral("id")) == pid)
            return text(v.toMap(), QStringLiteral("Banner"));
    return {};
}

// Gives an index rather than a copy of the plan, so setOrderState can change the board's own entry
// through setBoardField. The result is -1 when no plan has the id, and callers must test for that
// before indexing.
qsizetype boardPlanIndex(LocalService& s, const QString& id) {
    const QVariantList& plans = plans::boardPlans(s);
    for (qsizetype i = 0; i < plans.size(); ++i)
        if (text(plans[i].toMap(), QStringLiteral("id")) == id)
            return i;
    return -1;
}

QString planTitleOf(LocalService& s, const QVariantMap& order) {
    // Falls back to a generic word when the plan is not on the board, so notices and wallet rows
    // still have a title.
    const qsizetype p = boardPlanIndex(s, text(order, QStringLiteral("pid")));
    return p < 0 ? QStringLiteral("企划") : text(plans::boardPlans(s)[p].toMap(), QStringLiteral("Title"));
}

void setBoardField(QVariantList& list, qsizetype i, const char* key, const QString& value) {
    // toMap() yields a copy, so the changed map has to be assigned back to the list entry.
    QVariantMap m = list[i].toMap();
    m.insert(QString::fromUtf8(key), value);
    list[i] = m;
}

// The order's end reaches the plan and its enlistment, so the lists show it.
void setOrderState(LocalService& s, QVariantMap& order, const QString& state) {
    // The state is kept in three places: the order, the plan's "State" and the enlistment's
    // "ApplyState". They must change together, since orderOf builds an order only from an
    // enlistment whose "ApplyState" equals the plan's "State".
    order.insert(QStringLiteral("State"), state);
    const QString pid = text(order, QStringLiteral("pid"));
    const qsizetype p = boardPlanIndex(s, pid);
    if (p >= 0)
        setBoardField(plans::boardPlans(s), p, "State", state);
    QVariantList& enlists = plans::boardEnlists(s);
    // The painter's own enlistment is found by the "eid" the order took from it, so the other
    // enlistments of the plan keep their state.
    for (qsizetype i = 0; i < enlists.size(); ++i)
        if (text(enlists[i].toMap(), QStringLiteral("id")) == text(order, QStringLiteral("eid")))
            setBoardField(enlists, i, "ApplyState", state);
}

// Each node's share of the fee; the last takes what rounding left.
void splitAmounts(QVariantList& nodes, qint64 total) {
    // "Pre" is a running percentage, so a node's part is its "Pre" less the one before, and the
    // nodes must come in rising order.
    qint64 before = 0;
    qint64 shared = 0;
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        QVariantMap n = nodes[i].toMap();
        const qint64 pre = text(n, QStringLiteral("Pre")).toLongLong();
        // Shares are rounded to the nearest fen. With 9999 fen and "Pre" 30, 60 and 100, the first
        // two nodes get 3000 each and the last gets 9999 - 6000 = 3999, so the shares add up to
        // the total exactly.
        const qint64 share = i + 1 == nodes.size() ? total - shared : (total * (pre - before) + 50) / 100;
        shared += share;
        before = pre;
        n.insert(QStringLiteral("Amount"), payments::textOf(share));
        nodes[i] = n;
    }
}

void addLog(PlanOrderBook& book, QVariantMap& order, const QString& nodeId, const QString& member,
            const QString& remark, const QVariantList& images) {
    // Appends an entry to the order's own log. The node id decides where progressOf shows it, and
    // "0" puts it under the start of the plan rather than under a node.
    QVariantList logs = order.value(QStringLiteral("logs")).toList();
    QVariantMap log;
    log.insert(QStringLiteral("id"), QString::number(book.nextLog++));
    log.insert(QStringLiteral("Pid"), text(order, QStringLiteral("pid")));
    log.insert(QStringLiteral("Nid"), nodeId);
    log.insert(QStringLiteral("MemberId"), member);
    log.insert(QStringLiteral("Remark"), remark);
    log.insert(QStringLiteral("FirstImage"), images.isEmpty() ? QString() : images.first().toString());
    log.insert(QStringLiteral("AccTime"), QString::number(QDateTime::currentSecsSinceEpoch()));
    log.insert(QStringLiteral("AccTimeTitle"), nowTitle());
    log.insert(QStringLiteral("Images"), images);
    logs.append(log);
    order.insert(QStringLiteral("logs"), logs);
}

QVariantMap makeApply(PlanOrderBook& book, const QVariantMap& order, const QString& from,
                      const QString& state, qint64 countdown) {
    // Builds the part that all three kinds of request share and leaves storing it to the caller. A
    // sender who is not the owner is taken for the painter, so `from` has to be one of the two
    // members.
    const QString owner = text(order, QStringLiteral("owner"));
    const QString painter = text(order, QStringLiteral("painter"));
    QVariantMap a;
    a.insert(QStringLiteral("id"), QString::number(book.nextApply++));
    a.insert(QStringLiteral("Pid"), text(order, QStringLiteral("pid")));
    a.insert(QStringLiteral("Eid"), text(order, QStringLiteral("eid")));
    a.insert(QStringLiteral("IsPlan"), from == owner ? QStringLiteral("1") : QStringLiteral("0"));
    a.insert(QStringLiteral("MemberId"), from);
    a.insert(QStringLiteral("ToMemberId"), from == owner ? painter : owner);
    a.insert(QStringLiteral("State"), state);
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    a.insert(QStringLiteral("AccTime"), now);
    a.insert(QStringLiteral("ModifyTime"), now);
    // The deadline is an absolute time in epoch seconds, stored as text, not a number of seconds
    // left. sweepExpired compares it with the current time.
    a.insert(QStringLiteral("CountdownTime"), QString::number(countdown));
    a.insert(QStringLiteral("Images"), QVariantList());
    a.insert(QStringLiteral("IsBack"), QStringLiteral("0"));
    // Every request carries all of these keys, empty at first. The caller then fills in those that
    // belong to its kind.
    for (const char* key : {"Reson", "Remark", "RefundAmount", "CurrentBeginTime", "CurrentDays",
                            "AdjustedEndTime", "CurrentAmount", "CurrentPayedAmount", "AdjustedAmount",
                            "AmountVersion", "CurrentEndTimeTitle", "AdjustedEndTimeTitle"})
        a.insert(QString::fromUtf8(key), QString());
    return a;
}

void appendApply(QVariantMap& order, const char* list, const QVariantMap& apply) {
    // The list inside the order is a copy too, so it is put back after appending.
    QVariantList l = order.value(QString::fromUtf8(list)).toList();
    l.append(apply);
    order.insert(QString::fromUtf8(list), l);
}

QString daysApplyOf(const QVariantMap& order, const QDate& to) {
    Q_UNUSED(order);
    return to.toString(QStringLiteral("yyyy-MM-dd"));
}

// ---- seeding ------------------------------------------------------------------------------

enum class SeedRequest { None, DaysOther, DaysOwn, AmountOther, AmountOwn, EndOther, EndOwn, Settled };

// The starting position of an order that is made from the board. orderOf turns it into node marks,
// a paid sum and requests. A plan already paid on the board ignores it.
struct OrderSeed {
    int pid;
    int stage; // 0: first node, nothing handed in; 1: first node handed in; 2: second node; 3: "成稿"
    bool full; // the whole fee was paid at the start
    SeedRequest request;
};

// The demo member's orders with a story each; the rest take their stage from their id.
const OrderSeed kOrderSeeds[] = {
    {53, 0, true, SeedRequest::None},         {54, 1, false, SeedRequest::None},
    {55, 2, false, SeedRequest::DaysOther},   {56, 3, false, SeedRequest::None},
    {57, 2, false, SeedRequest::AmountOther}, {58, 1, true, SeedRequest::EndOther},
    {59, 2, true, SeedRequest::DaysOwn},      {60, 2, false, SeedRequest::Settled},
    {61, 1, false, SeedRequest::EndOwn},      {62, 2, false, SeedRequest::AmountOwn},
    {201, 0, false, SeedRequest::None},       {202, 0, false, SeedRequest::None},
    {203, 1, false, SeedRequest::None},       {204, 2, false, SeedRequest::AmountOther},
    {205, 2, true, SeedRequest::DaysOther},   {206, 1, false, SeedRequest::EndOther},
    {207, 3, false, SeedRequest::None},       {208, 2, false, SeedRequest::AmountOwn},
    {209, 1, true, SeedRequest::EndOwn},      {210, 2, true, SeedRequest::DaysOwn},
};

OrderSeed seedOf(int pid) {
    // The table wins. Any other plan derives its position from its id, so it is the same after
    // every reset: 71 gives stage 3 with only part of the fee paid, 72 gives stage 0 with the
    // whole fee paid.
    for (const OrderSeed& s : kOrderSeeds)
        if (s.pid == pid)
            return s;
    return {pid, pid % 4, pid % 3 == 0, SeedRequest::None};
}

// A seeded request's id follows from its order (the order's id and its place among the order's
// seeded requests), not from which order was first asked for: a page can be opened on it by id.
QString seededApplyId(const QVariantMap& order) {
    // Order 58's only seeded request gets 58 * 100 + 0 + 1 = 5801, and the four of order 60 get
    // 6001 to 6004. The count is taken before the new request is appended. findApply divides by
    // 100 to get back to the order, so an order can have at most 99 of them.
    int seeded = 0;
    for (const char* list : {"DaysApply", "AmountsApply", "EndsApply"})
        seeded += int(order.value(QString::fromUtf8(list)).toList().size());
    return QString::number(text(order, QStringLiteral("pid")).toInt() * 100 + seeded + 1);
}

// "Own" and "Other" in the request's name are seen from `viewer`. Each lambda builds one kind of
// request from the order's total, paid sum and end date, so these must already be set.
void seedRequest(PlanOrderBook& book, QVariantMap& order, const QString& viewer, SeedRequest request) {
    if (request == SeedRequest::None)
        return;
    const QString owner = text(order, QStringLiteral("owner"));
    const QString painter = text(order, QStringLiteral("painter"));
    const QString other = viewer == owner ? painter : owner;
    // Two days and five hours ahead, so a seeded request is still waiting when the page opens and
    // sweepExpired does not agree it straight away.
    const qint64 later = QDateTime::currentSecsSinceEpoch() + 2 * 86400 + 5 * 3600;
    const qint64 total = order.value(QStringLiteral("total")).toLongLong();
    const QDate end = QDate::fromString(text(order, QStringLiteral("end")), QStringLiteral("yyyy-MM-dd"));
    const auto days = [&](const QString& from, const QString& state) {
        QVariantMap a = makeApply(book, order, from, state, later);
        // Replaces the number makeApply took from the book's counter with the one derived from the
        // order.
        a.insert(QStringLiteral("id"), seededApplyId(order));
        // The date asked for is five days after the present end, once as the title to show and
        // once as the value applyDays will write into the order.
        a.insert(QStringLiteral("CurrentEndTimeTitle"), end.toString(QStringLiteral("yyyy-MM-dd")));
        a.insert(QStringLiteral("AdjustedEndTimeTitle"), daysApplyOf(order, end.addDays(5)));
        a.insert(QStringLiteral("AdjustedEndTime"), end.addDays(5).toString(QStringLiteral("yyyy-MM-dd")));
        appendApply(order, "DaysApply", a);
    };
    const auto amount = [&](const QString& from, const QString& state) {
        QVariantMap a = makeApply(book, order, from, state, later);
        a.insert(QStringLiteral("id"), seededApplyId(order));
        // For a total of 50000 fen the painter's request asks for "600.00" and the owner's for
        // "450.00". The paid sum is stored beside it as it stands now.
        a.insert(QStringLiteral("CurrentAmount"), payments::textOf(total));
        // The painter asks for more, the owner for less.
        a.insert(QStringLiteral("AdjustedAmount"),
                 payments::textOf(from == painter ? total + 10000 : total - 5000));
        a.insert(QStringLiteral("CurrentPayedAmount"),
                 payments::textOf(order.value(QStringLiteral("paid")).toLongLong()));
        appendApply(order, "AmountsApply", a);
    };
    const auto ending = [&](const QString& from, const QString& state) {
        QVariantMap a = makeApply(book, order, from, state, later);
        a.insert(QStringLiteral("id"), seededApplyId(order));
        a.insert(QStringLiteral("Reson"),
                 from == owner ? QStringLiteral("买家原因") : QStringLiteral("画师原因"));
        a.insert(QStringLiteral("Remark"),
                 QStringLiteral("需求有较大变化，双方沟通后希望提前结束本次企划。"));
        // Half of what was paid, with an odd fen dropped: 5001 fen paid give a refund of 2500.
        a.insert(QStringLiteral("RefundAmount"),
                 payments::textOf(order.value(QStringLiteral("paid")).toLongLong() / 2));
        a.insert(QStringLiteral("Images"), QVariantList{QStringLiteral("demo/cover.jpg")});
        appendApply(order, "EndsApply", a);
    };
    switch (request) {
    case SeedRequest::DaysOther:
        days(other, QStringLiteral("apply"));
        break;
    case SeedRequest::DaysOwn:
        days(viewer, QStringLiteral("apply"));
        break;
    case SeedRequest::AmountOther:
        amount(other, QStringLiteral("apply"));
        break;
    case SeedRequest::AmountOwn:
        amount(viewer, QStringLiteral("apply"));
        break;
    case SeedRequest::EndOther:
        ending(other, QStringLiteral("apply"));
        break;
    case SeedRequest::EndOwn:
        ending(viewer, QStringLiteral("apply"));
        break;
    case SeedRequest::Settled:
        // Four requests that are already closed, one in each final state. None is in state
        // "apply", so sweepExpired passes over them and hasPending does not block a new request.
        // Only the records are made: the agreed date does not change the order's end.
        days(other, QStringLiteral("agree"));
        days(viewer, QStringLiteral("reject"));
        amount(other, QStringLiteral("cancel"));
        ending(other, QStringLiteral("expired"));
        break;
    case SeedRequest::None:
        break;
    }
}

void seedReview(PlanOrderBook& book, QVariantMap& order, bool byOwner, const char* star,
                const char* content) {
    // Also stores the real reviews that reviewPlan has checked. It makes no checks of its own and
    // appends whatever it is given.
    const QString owner = text(order, QStringLiteral("owner"));
    const QString painter = text(order, QStringLiteral("painter"));
    const QString from = byOwner ? owner : painter;
    QVariantMap r;
    r.insert(QStringLiteral("id"), QString::number(book.nextReview++));
    r.insert(QStringLiteral("Pid"), text(order, QStringLiteral("pid")));
    r.insert(QStringLiteral("IsPlan"), byOwner ? QStringLiteral("1") : QStringLiteral("0"));
    r.insert(QStringLiteral("MemberId"), from);
    r.insert(QStringLiteral("toMemberId"), byOwner ? painter : owner);
    r.insert(QStringLiteral("Star"), QString::fromUtf8(star));
    r.insert(QStringLiteral("Content"), QString::fromUtf8(content));
    r.insert(QStringLiteral("AccTime"), QString::number(QDateTime::currentSecsSinceEpoch()));
    r.insert(QStringLiteral("AccTimeTitle"), nowTitle());
    r.insert(QStringLiteral("Del"), QStringLiteral("0"));
    r.insert(QStringLiteral("Face"), plans::personFace(from));
    r.insert(QStringLiteral("FirstName"), plans::personName(from));
    r.insert(QStringLiteral("MemberType"), QStringLiteral("1"));
    r.insert(QStringLiteral("VIPState"), QStringLiteral("0"));
    r.insert(QStringLiteral("VIPSkinColor"), QString());
    QVariantList reviews = order.value(QStringLiteral("reviews")).toList();
    reviews.append(r);
    order.insert(QStringLiteral("reviews"), reviews);
    // This mark is what reviewPlan tests before it takes another review. Each side has its own, so
    // one member's review does not shut out the other's.
    order.insert(byOwner ? QStringLiteral("IsReview") : QStringLiteral("IsEnlistReview"),
                 QStringLiteral("1"));
}

// The order of a plan with its painter, made from the board on first use.
QVariantMap* orderOf(LocalService& s, const QString& pid) {
    // An order in the book is returned as it is, whatever its state, so a plan that has ended
    // stays reachable. Otherwise it is built below. The pointer leads into the hash and may become
    // invalid when another order is added.
    PlanOrderBook& book = orderBook(s);
    auto found = book.orders.find(pid);
    if (found != book.orders.end())
        return &found.value();
    const qsizetype p = boardPlanIndex(s, pid);
    if (p < 0)
        return nullptr;
    const QVariantMap plan = plans::boardPlans(s)[p].toMap();
    // Only a running or finished plan can get a new order. In other states it has no painter at
    // work, and the caller gets a null pointer.
    const QString state = text(plan, QStringLiteral("State"));
    if (state != QLatin1String("PENDING") && state != QLatin1String("FINISH"))
        return nullptr;
    QVariantMap enlist;
    // The painter's enlistment is the one whose state matches the plan's. The loop does not stop
    // at a match, so the last one counts if there are several.
    for (const QVariant& v : plans::boardEnlists(s)) {
        const QVariantMap e = v.toMap();
        if (text(e, QStringLiteral("Pid")) == pid && text(e, QStringLiteral("ApplyState")) == state)
            enlist = e;
    }
    if (enlist.isEmpty())
        return nullptr;
    QVariantMap order;
    order.insert(QStringLiteral("pid"), pid);
    order.insert(QStringLiteral("eid"), text(enlist, QStringLiteral("id")));
    order.insert(QStringLiteral("owner"), text(plan, QStringLiteral("MemberId")));
    order.insert(QStringLiteral("painter"), text(enlist, QStringLiteral("MemberId")));
    order.insert(QStringLiteral("State"), state);
    const qint64 total = fenOfText(text(enlist, QStringLiteral("Amount")));
    order.insert(QStringLiteral("total"), total);
    order.insert(QStringLiteral("begin"), text(enlist, QStringLiteral("BeginTimeTitle")));
    order.insert(QStringLiteral("days"), text(enlist, QStringLiteral("Days")));
    order.insert(QStringLiteral("end"), text(enlist, QStringLiteral("EndTimeTitle")));
    order.insert(QStringLiteral("IsReview"), QStringLiteral("0"));
    order.insert(QStringLiteral("IsEnlistReview"), QStringLiteral("0"));
    QVariantList nodes = plan.value(QStringLiteral("Nodes")).toList();
    // The amounts must be set before the loop over the nodes further down, which adds up the paid
    // ones.
    splitAmounts(nodes, total);
    const int pidNumber = pid.toInt();
    const OrderSeed seed = seedOf(pidNumber);
    // A plan paid through the checkout in this run starts at its first node, as it was paid.
    bool paidHere = false;
    // A single node marked paid on the board is enough. The seeded stage, payment and request are
    // then all left out.
    for (const QVariant& v : nodes)
        paidHere = paidHere || text(v.toMap(), QStringLiteral("IsPayed")) == QLatin1String("1");
    const bool finished = state == QLatin1String("FINISH");
    // Stages 0 and 1 both point at the first node and differ only in whether it was handed in.
    // Stage 2 points at index 1 and stage 3 at index 2, but never beyond the last node. A finished
    // order stays at its last node.
    const int current =
        finished
            ? int(nodes.size()) - 1
            : (paidHere ? 0 : std::min<int>(seed.stage == 0 ? 0 : seed.stage - 1, int(nodes.size()) - 1));
    const bool handedIn = finished || (!paidHere && seed.stage > 0);
    qint64 paid = 0;
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        QVariantMap n = nodes[i].toMap();
        const bool before = i < current;
        const bool isCurrent = i == current;
        // A plan paid through the checkout keeps the board's marks. Otherwise all nodes count as
        // paid when the order is finished or fully paid, and else only those up to the current
        // one, since a node is paid before work on it starts.
        const bool payed = paidHere ? text(n, QStringLiteral("IsPayed")) == QLatin1String("1")
                                    : (finished || seed.full || i <= current);
        n.insert(QStringLiteral("IsPayed"), payed ? QStringLiteral("1") : QStringLiteral("0"));
        const bool uploaded = before || (isCurrent && handedIn);
        n.insert(QStringLiteral("IsUpload"), uploaded ? QStringLiteral("1") : QStringLiteral("0"));
        // Nodes before the current one are both handed in and confirmed. The current one may be
        // handed in but is confirmed only in a finished order, so a running order has something
        // left to confirm.
        n.insert(QStringLiteral("IsConfirm"),
                 before || (finished && isCurrent) ? QStringLiteral("1") : QStringLiteral("0"));
        n.insert(QStringLiteral("IsCurrent"), isCurrent ? QStringLiteral("1") : QStringLiteral("0"));
        n.insert(QStringLiteral("Images"),
                 uploaded ? QVariantList{QStringLiteral("demo/cover.jpg"), QStringLiteral("demo/tall.jpg")}
                          : QVariantList());
        n.insert(QStringLiteral("UploadTimeTitle"),
                 uploaded ? QStringLiteral("2026-12-%1 18:00").arg(10 + i) : QString());
        // Adding the node amounts keeps the paid sum in step with the marks. When every node is
        // paid the result equals the total, because the last node's amount absorbs the rounding.
        if (payed)
            paid += fenOfText(text(n, QStringLiteral("Amount")));
        nodes[i] = n;
    }
    order.insert(QStringLiteral("Nodes"), nodes);
    order.insert(QStringLiteral("paid"), paid);
    for (const char* list : {"EndsApply", "DaysApply", "AmountsApply", "logs", "reviews"})
        order.insert(QString::fromUtf8(list), QVariantList());
    const QString owner = text(order, QStringLiteral("owner"));
    const QString painter = text(order, QStringLiteral("painter"));
    addLog(book, order, QStringLiteral("0"), owner, QStringLiteral("买家已支付稿酬，企划开始"), {});
    // The log entries follow from the marks just set, hand-in before confirmation for each node,
    // so the history agrees with the nodes' state.
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        const QVariantMap n = nodes[i].toMap();
        if (text(n, QStringLiteral("IsUpload")) == QLatin1String("1"))
            addLog(book, order, text(n, QStringLiteral("id")), painter,
                   QString(QStringLiteral("画师上传了") + text(n, QStringLiteral("Name"))),
                   n.value(QStringLiteral("Images")).toList());
        if (text(n, QStringLiteral("IsConfirm")) == QLatin1String("1"))
            addLog(book, order, text(n, QStringLiteral("id")), owner,
                   QString(QStringLiteral("买家确认了") + text(n, QStringLiteral("Name"))), {});
    }
    if (!paidHere && !finished) {
        // The story is told from the demo member's side of the order.
        const QString viewer = owner == QLatin1String("10001") ? owner : painter;
        // Called only now because the requests read the order's total, end date and paid sum, and
        // number themselves by the request lists created above.
        seedRequest(book, order, viewer, seed.request);
    }
    if (finished) {
        // Spreads the reviews by plan id: a remainder of 0 has none, 1 has the owner's only, and 2
        // has both. Plan 71 leaves 2, which planReviews relies on for its sample.
        if (pidNumber % 3 >= 1)
            seedReview(book, order, true, "4.5", "沟通顺畅，出图很快，细节也很到位！");
        if (pidNumber % 3 == 2)
            seedReview(book, order, false, "5", "需求清晰，反馈及时，合作愉快。");
    }
    // The order enters the book only when complete, so a plan that fails one of the checks above
    // leaves no half-made entry.
    return &book.orders.insert(pid, order).value();
}

// Requests nobody answered are agreed by the service once their time is up.
void applyDays(QVariantMap& order, const QVariantMap& apply);
void applyAmount(LocalService& s, QVariantMap& order, const QVariantMap& apply, qint64 paidNow);
void applyEnd(LocalService& s, QVariantMap& order, const QVariantMap& apply);

// There is no timer. Requests run out when someone next looks at the order, so every path that
// reads or answers one has to come through here first.
void sweepExpired(LocalService& s, QVariantMap& order) {
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (const char* list : {"DaysApply", "AmountsApply", "EndsApply"}) {
        const QString key = QString::fromUtf8(list);
        for (qsizetype i = 0; i < order.value(key).toList().size(); ++i) {
            // The list is read from the order again on each step because the function called for
            // the previous request may have changed the order. Nothing is removed, so positions
            // found earlier stay valid.
            QVariantList l = order.value(key).toList();
            QVariantMap a = l[i].toMap();
            if (text(a, QStringLiteral("State")) != QLatin1String("apply") ||
                text(a, QStringLiteral("CountdownTime")).toLongLong() > now)
                continue;
            // The new state is stored before the request takes effect, so it cannot be carried out
            // a second time by a later sweep. "expired" differs from "agree" only as a label: the
            // change is made all the same.
            a.insert(QStringLiteral("State"), QStringLiteral("expired"));
            l[i] = a;
            order.insert(key, l);
            if (key == QLatin1String("DaysApply"))
                applyDays(order, a);
            else if (key == QLatin1String("AmountsApply"))
                applyAmount(s, order, a, 0);
            else
                applyEnd(s, order, a);
        }
    }
}

QVariantMap* orderForViewer(CommandContext& c, const QString& pid, QString* failure) {
    // The common entry for commands that name a plan. It finds or makes the order, admits only its
    // two members and settles overdue requests, so the caller sees an order that is up to date.
    // `failure` is written only when the result is null.
    QVariantMap* order = orderOf(c.service, pid);
    if (!order) {
        *failure = QStringLiteral("订单不存在");
        return nullptr;
    }
    const QString viewer = plans::viewerOf(c);
    if (viewer != text(*order, QStringLiteral("owner")) &&
        viewer != text(*order, QStringLiteral("painter"))) {
        *failure = QStringLiteral("无权查看该订单");
        return nullptr;
    }
    sweepExpired(c.service, *order);
    return order;
}

int currentIndexOf(const QVariantList& nodes) {
    // The result is -1 when no node is marked, which also covers an order without nodes.
    for (qsizetype i = 0; i < nodes.size(); ++i)
        if (text(nodes[i].toMap(), QStringLiteral("IsCurrent")) == QLatin1String("1"))
            return int(i);
    return -1;
}

QVariantList progressOf(const QVariantMap& order) {
    const QVariantList logs = order.value(QStringLiteral("logs")).toList();
    // Picks the log entries of one node by "Nid", in the order they were written.
    const auto logsOf = [&logs](const QString& nodeId) {
        QVariantList out;
        for (const QVariant& v : logs)
            if (text(v.toMap(), QStringLiteral("Nid")) == nodeId)
                out << v;
        return out;
    };
    QVariantList entries;
    // The start of the plan is shown as a step of its own with id "0", the id addLog is given for
    // events that belong to no node.
    QVariantMap start;
    start.insert(QStringLiteral("id"), QStringLiteral("0"));
    start.insert(QStringLiteral("Name"), QStringLiteral("企划开始"));
    start.insert(QStringLiteral("Pre"), QStringLiteral("0"));
    start.insert(QStringLiteral("Logs"), logsOf(QStringLiteral("0")));
    entries << start;
    for (const QVariant& v : order.value(QStringLiteral("Nodes")).toList()) {
        const QVariantMap n = v.toMap();
        QVariantMap e;
        for (const char* key : {"id", "Name", "Pre", "IsPayed", "IsUpload", "IsConfirm"})
            e.insert(QString::fromUtf8(key), text(n, QString::fromUtf8(key)));
        e.insert(QStringLiteral("Logs"), logsOf(text(n, QStringLiteral("id"))));
        entries << e;
    }
    // The steps hold only the fields listed above. A node's amount and pictures are found in the
    // order's "Nodes" instead.
    return entries;
}

QVariantMap orderAnswer(LocalService& s, const QVariantMap& order, const QString& viewer) {
    const QString pid = text(order, QStringLiteral("pid"));
    // Title, description and the like are read from the board on every call and not copied into
    // the order. If the plan is not there they come from an empty map, so the keys are still in
    // the answer.
    const qsizetype p = boardPlanIndex(s, pid);
    const QVariantMap plan = p >= 0 ? plans::boardPlans(s)[p].toMap() : QVariantMap();
    const QString owner = text(order, QStringLiteral("owner"));
    const QString painter = text(order, QStringLiteral("painter"));
    // The person shown is the one across from the viewer: the owner sees the painter and the
    // painter sees the owner.
    const QString other = viewer == owner ? painter : owner;
    QVariantMap m;
    m.insert(QStringLiteral("id"), pid);
    m.insert(QStringLiteral("MemberId"), other);
    m.insert(QStringLiteral("Face"), plans::personFace(other));
    m.insert(QStringLiteral("FirstName"), plans::personName(other));
    m.insert(QStringLiteral("MemberType"), QStringLiteral("1"));
    m.insert(QStringLiteral("VIPState"), QStringLiteral("0"));
    m.insert(QStringLiteral("VIPSkinColor"), QString());
    m.insert(QStringLiteral("SkinAvatarImage"), QString());
    m.insert(QStringLiteral("PlanMemberId"), owner);
    for (const char* key : {"Cate", "GroupId", "Title", "Description", "Usage", "IsOpen", "ColseState"})
        m.insert(QString::fromUtf8(key), text(plan, QString::fromUtf8(key)));
    m.insert(QStringLiteral("State"), text(order, QStringLiteral("State")));
    m.insert(QStringLiteral("IsReview"), text(order, QStringLiteral("IsReview")));
    m.insert(QStringLiteral("IsEnlistReview"), text(order, QStringLiteral("IsEnlistReview")));
    m.insert(QStringLiteral("EnlistMemberId"), painter);
    m.insert(QStringLiteral("EnlistAmount"),
             payments::textOf(order.value(QStringLiteral("total")).toLongLong()));
    m.insert(QStringLiteral("EnlistPayAmount"),
             payments::textOf(order.value(QStringLiteral("paid")).toLongLong()));
    m.insert(QStringLiteral("EnlistBeginTimeTitle"), text(order, QStringLiteral("begin")));
    m.insert(QStringLiteral("EnlistDays"), text(order, QStringLiteral("days")));
    m.insert(QStringLiteral("EnlistEndTimeTitle"), text(order, QStringLiteral("end")));
    m.insert(QStringLiteral("Nodes"), order.value(QStringLiteral("Nodes")));
    m.insert(QStringLiteral("NodeLogs"), progressOf(order));
    // The three lists go out whole, closed requests included. Each entry's "State" tells which are
    // still waiting.
    for (const char* list : {"EndsApply", "DaysApply", "AmountsApply"})
        m.insert(QString::fromUtf8(list), order.value(QString::fromUtf8(list)));
    return m;
}

CommandReply planOrderDetail(CommandContext& c) {
    QString failure;
    QString pid = text(c.params, QStringLiteral("id"));
    if (pid.isEmpty())
        pid = QStringLiteral("53"); // a sample for a caller that names none
    // The sample goes through the same membership check as a named plan, so a viewer who is
    // neither its owner nor its painter is refused.
    QVariantMap* order = orderForViewer(c, pid, &failure);
    if (!order)
        return CommandReply::fail(-1, failure);
    return CommandReply::ok(orderAnswer(c.service, *order, plans::viewerOf(c)));
}

// ---- nodes --------------------------------------------------------------------------------

// Confirms the current node and moves "IsCurrent" on; "成稿" (the last node) finishes the order.
void confirmCurrent(LocalService& s, QVariantMap& order) {
    // Makes no checks of its own. confirmNode reaches it after testing role, node and hand-in, and
    // planNodePaid after the payment for the next node has come in.
    QVariantList nodes = order.value(QStringLiteral("Nodes")).toList();
    const int at = currentIndexOf(nodes);
    if (at < 0)
        return;
    QVariantMap n = nodes[at].toMap();
    n.insert(QStringLiteral("IsConfirm"), QStringLiteral("1"));
    // The order ends at the last node in the list, or earlier at a node with this name.
    const bool last = at + 1 >= nodes.size() || text(n, QStringLiteral("Name")) == QStringLiteral("成稿");
    // On the last step "IsCurrent" is left on the node, so a finished order still has a current
    // one. This is why checkCurrentNode tests the order's state before it looks at the node.
    if (!last) {
        n.insert(QStringLiteral("IsCurrent"), QStringLiteral("0"));
        QVariantMap next = nodes[at + 1].toMap();
        next.insert(QStringLiteral("IsCurrent"), QStringLiteral("1"));
        nodes[at + 1] = next;
    }
    nodes[at] = n;
    order.insert(QStringLiteral("Nodes"), nodes);
    addLog(orderBook(s), order, text(n, QStringLiteral("id")), text(order, QStringLiteral("owner")),
           QString(QStringLiteral("买家确认了") + text(n, QStringLiteral("Name"))), {});
    // A confirmed milestone pays the painter what the application promised of its fee (the
    // platform's 5 % service fee kept apart); it was held since the owner paid it.
    const qint64 earned = painterShareFen(fenOfText(text(n, QStringLiteral("Amount"))));
    // The sentence about money is added only for a paid node, the same condition under which the
    // painter is credited just below.
    notices::postPlanOrder(s, text(order, QStringLiteral("painter")), text(order, QStringLiteral("pid")),
                           QStringLiteral("稿件已确认"),
                           QString(QStringLiteral("「") + planTitleOf(s, order) + QStringLiteral("」的") +
                                   text(n, QStringLiteral("Name")) + QStringLiteral("已确认") +
                                   (text(n, QStringLiteral("IsPayed")) == QLatin1String("1")
                                        ? QString(QStringLiteral("，稿酬¥") + payments::textOf(earned) +
                                                  QStringLiteral("已到账。"))
                                        : QStringLiteral("。"))));
    if (text(n, QStringLiteral("IsPayed")) == QLatin1String("1")) {
        const wallet_state::PaymentKind fee{"mbPlan", "企划收入", "plan", "企划", "企划收入"};
        const QString pid = text(order, QStringLiteral("pid"));
        const QString title = planTitleOf(s, order);
        // The same key that confirmNode and the fee changes put into their payment details, so
        // what the owner paid for this plan and what is paid out of it meet under one entry.
        const QString escrow = QStringLiteral("PL") + pid;
        // For a node of 30000 fen the fee is 1500 and the painter earns 28500. The fee is booked
        // as the difference of the two, so both parts always add up to the node's amount.
        const qint64 milestone = fenOfText(text(n, QStringLiteral("Amount")));
        wallet_state::creditIncome(s, text(order, QStringLiteral("painter")), escrow, earned, title, fee,
                                   QStringLiteral("企划阶段稿酬：") + title + QStringLiteral(" · ") +
                                       text(n, QStringLiteral("Name")),
                                   pid, planCoverOf(s, pid));
        // Seeded nodes are marked paid without a payment having gone through settle. The fee is
        // therefore kept only when the books have an entry under this key.
        if (books::knows(s, escrow))
            books::keepFee(s, escrow, milestone - earned);
    }
    // Comes last, when the log, the notice and the pay are done, and carries the end over to the
    // plan and the enlistment.
    if (last)
        setOrderState(s, order, QStringLiteral("FINISH"));
}

// The node the request names must be the order's current one, in a running order.
QString checkCurrentNode(const QVariantMap& order, const QString& nodeId) {
    // Returns the message to refuse with, or an empty string when the node may be worked on. An
    // empty result also guarantees the callers that currentIndexOf finds a node.
    if (text(order, QStringLiteral("State")) != QLatin1String("PENDING"))
        return QStringLiteral("企划不在进行中");
    const QVariantList nodes = order.value(QStringLiteral("Nodes")).toList();
    const int at = currentIndexOf(nodes);
    if (at < 0 || text(nodes[at].toMap(), QStringLiteral("id")) != nodeId)
        return QStringLiteral("节点不是当前节点");
    return {};
}

CommandReply uploadNodeImages(CommandContext& c) {
    QString failure;
    QVariantMap* order = orderForViewer(c, text(c.params, QStringLiteral("pid")), &failure);
    if (!order)
        return CommandReply::fail(-1, failure);
    // orderForViewer admits both members, so the role has to be checked here.
    if (plans::viewerOf(c) != text(*order, QStringLiteral("painter")))
        return CommandReply::fail(-1, QStringLiteral("只有画师可以上传稿件"));
    const QString nodeId = text(c.params, QStringLiteral("id"));
    failure = checkCurrentNode(*order, nodeId);
    if (!failure.isEmpty())
        return CommandReply::fail(-1, failure);
    QVariantList images;
    // A single unusable entry refuses the whole hand-in. Nothing has been written to the order at
    // this point, so a refusal leaves the earlier pictures in place.
    for (const QVariant& v : c.params.value(QStringLiteral("images")).toList()) {
        const QString path = v.toString();
        // A placeholder or an empty entry is no manuscript.
        if (path.isEmpty() || path.startsWith(QLatin1String("assets/")))
            return CommandReply::fail(-1, QStringLiteral("稿件未上传完成"));
        images << path;
    }
    if (images.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请先上传稿件"));
    QVariantList nodes = order->value(QStringLiteral("Nodes")).toList();
    // Cannot be -1, because checkCurrentNode has just matched the current node's id.
    const int at = currentIndexOf(nodes);
    QVariantMap n = nodes[at].toMap();
    // Handing in again before the owner confirms is allowed. The new pictures replace the old ones
    // on the node, while the log keeps an entry for each time.
    n.insert(QStringLiteral("Images"), images);
    n.insert(QStringLiteral("IsUpload"), QStringLiteral("1"));
    n.insert(QStringLiteral("UploadTimeTitle"), nowTitle());
    nodes[at] = n;
    order->insert(QStringLiteral("Nodes"), nodes);
    addLog(orderBook(c.service), *order, nodeId, text(*order, QStringLiteral("painter")),
           QString(QStringLiteral("画师上传了") + text(n, QStringLiteral("Name"))), images);
    // The confirmation is the owner's to give, so the owner is told that the manuscript is
    // waiting.
    notices::postPlanOrder(
        c.service, text(*order, QStringLiteral("owner")), text(*order, QStringLiteral("pid")),
        QStringLiteral("画师已交稿"),
        QString(QStringLiteral("画师「") + plans::personName(text(*order, QStringLiteral("painter"))) +
                QStringLiteral("」提交了「") + planTitleOf(c.service, *order) + QStringLiteral("」的") +
                text(n, QStringLiteral("Name")) + QStringLiteral("，请及时确认。")));
    return CommandReply::ok(true);
}

// The owner's confirmation; `paying` when the next node is paid with it.
CommandReply confirmNode(CommandContext& c, bool paying) {
    QString failure;
    const QString pid = text(c.params, QStringLiteral("pid"));
    QVariantMap* order = orderForViewer(c, pid, &failure);
    if (!order)
        return CommandReply::fail(-1, failure);
    // Only the owner may confirm, since confirming pays the painter from the owner's money.
    if (plans::viewerOf(c) != text(*order, QStringLiteral("owner")))
        return CommandReply::fail(-1, QStringLiteral("只有买家可以确认节点"));
    const QString nodeId = text(c.params, QStringLiteral("id"));
    failure = checkCurrentNode(*order, nodeId);
    if (!failure.isEmpty())
        return CommandReply::fail(-1, failure);
    const QVariantList nodes = order->value(QStringLiteral("Nodes")).toList();
    const int at = currentIndexOf(nodes);
    // Confirming before anything was handed in would pay for work the owner has not seen.
    if (text(nodes[at].toMap(), QStringLiteral("IsUpload")) != QLatin1String("1"))
        return CommandReply::fail(-1, QStringLiteral("画师尚未上传稿件"));
    // False at the last node, where nothing is left to pay for, so the final confirmation comes
    // through the command without payment.
    const bool nextUnpaid =
        at + 1 < nodes.size() && text(nodes[at + 1].toMap(), QStringLiteral("IsPayed")) != QLatin1String("1");
    if (!paying) {
        // The work moves on to the next node as soon as this one is confirmed, so that node has to
        // be paid for first.
        if (nextUnpaid)
            return CommandReply::fail(-1, QStringLiteral("请先支付下一节点稿酬"));
        confirmCurrent(c.service, *order);
        return CommandReply::ok(true);
    }
    if (!nextUnpaid)
        return CommandReply::fail(-1, QStringLiteral("下一节点无需支付"));
    // The index is valid because `nextUnpaid` is only true when a node follows.
    const QVariantMap next = nodes[at + 1].toMap();
    // Nothing is confirmed yet. The details are kept with the payment order and return in
    // planNodePaid: "nid" is the node to confirm and "next" the one to mark paid. "escrow" is read
    // by settle to book the money under the plan.
    QVariantMap details;
    details.insert(QStringLiteral("pid"), pid);
    details.insert(QStringLiteral("nid"), nodeId);
    details.insert(QStringLiteral("next"), text(next, QStringLiteral("id")));
    details.insert(QStringLiteral("escrow"), QString(QStringLiteral("PL") + pid));
    return CommandReply::ok(payments::create(c, QString::fromUtf8(kPlanNodeKind),
                                             fenOfText(text(next, QStringLiteral("Amount"))), details));
}

// A paid node payment: the next node is paid, the current one confirmed.
const bool planNodePaid =
    payments::registerPaidEffect(kPlanNodeKind, [](LocalService& s, const QVariantMap& paid) {
        const QVariantMap details = paid.value(QStringLiteral("details")).toMap();
        // No viewer is involved here, because the payment may be settled by a provider's notice.
        // The order is fetched directly and not through orderForViewer.
        QVariantMap* order = orderOf(s, text(details, QStringLiteral("pid")));
        if (!order)
            return;
        QVariantList nodes = order->value(QStringLiteral("Nodes")).toList();
        // Goes over a copy of the nodes, which has to be back in the order before confirmCurrent
        // runs, since that function reads them from the order again.
        for (QVariant& v : nodes) {
            QVariantMap n = v.toMap();
            if (text(n, QStringLiteral("id")) == text(details, QStringLiteral("next")))
                n.insert(QStringLiteral("IsPayed"), QStringLiteral("1"));
            v = n;
        }
        order->insert(QStringLiteral("Nodes"), nodes);
        // Adds the amount that was actually settled, so the paid sum follows the ledger.
        order->insert(QStringLiteral("paid"), order->value(QStringLiteral("paid")).toLongLong() +
                                                  paid.value(QStringLiteral("totalFen")).toLongLong());
        const int at = currentIndexOf(nodes);
        // Confirms only if the node named when the payment was created is still the current one.
        // Otherwise the payment marks the next node paid and moves nothing on.
        if (at >= 0 && text(nodes[at].toMap(), QStringLiteral("id")) == text(details, QStringLiteral("nid")))
            confirmCurrent(s, *order);
    });

// ---- requests -----------------------------------------------------------------------------

// The order and the place of a request in one of its lists.
struct ApplyAt {
    // Null when no request was found, which checkAnswer turns into a message. The pointer and the
    // index hold as long as no order is added to the book. Sweeping does not disturb them, since
    // it changes requests in place.
    QVariantMap* order = nullptr;
    QString list;
    qsizetype index = -1;
};

ApplyAt findApply(LocalService& s, const QString& applyId, const char* onlyList = nullptr) {
    // A seeded request names its order: that order is made first, if nothing asked for it yet.
    if (const int id = applyId.toInt(); id > 0 && applyId.size() > 2)
        orderOf(s, QString::number(id / 100));
    PlanOrderBook& book = orderBook(s);
    for (auto it = book.orders.begin(); it != book.orders.end(); ++it)
        for (const char* list : {"DaysApply", "AmountsApply", "EndsApply"}) {
            // Commands pass their own list, so a request for a new date cannot be answered through
            // a command meant for fees or endings.
            if (onlyList && QString::fromUtf8(onlyList) != QString::fromUtf8(list))
                continue;
            const QVariantList l = it.value().value(QString::fromUtf8(list)).toList();
            for (qsizetype i = 0; i < l.size(); ++i)
                if (text(l[i].toMap(), QStringLiteral("id")) == applyId)
                    return {&it.value(), QString::fromUtf8(list), i};
        }
    return {};
}

QVariantMap applyMap(const ApplyAt& at) {
    // Needs a found request, as the pointer is not tested. The result is a copy and does not
    // follow later changes of the state.
    return at.order->value(at.list).toList()[at.index].toMap();
}

void setApplyState(const ApplyAt& at, const QString& state) {
    QVariantList l = at.order->value(at.list).toList();
    QVariantMap a = l[at.index].toMap();
    a.insert(QStringLiteral("State"), state);
    // Only the request's record changes here. What an agreement does to the order is left to
    // applyDays, applyAmount and applyEnd.
    a.insert(QStringLiteral("ModifyTime"),
             QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    l[at.index] = a;
    at.order->insert(at.list, l);
}

bool hasPending(const QVariantMap& order, const char* list) {
    // Only the state "apply" counts as waiting, so closed requests may pile up in the list without
    // blocking a new one.
    for (const QVariant& v : order.value(QString::fromUtf8(list)).toList())
        if (text(v.toMap(), QStringLiteral("State")) == QLatin1String("apply"))
            return true;
    return false;
}

void applyDays(QVariantMap& order, const QVariantMap& apply) {
    // Moves the end date alone. The number of days agreed at the start stays as it was.
    order.insert(QStringLiteral("end"), text(apply, QStringLiteral("AdjustedEndTime")));
}

void applyAmount(LocalService& s, QVariantMap& order, const QVariantMap& apply, qint64 paidNow) {
    // `paidNow` is what the owner paid together with this change. It is 0 when the fee was lowered
    // or agreed without a payment, and the paid sum then stays the same.
    const qint64 total = fenOfText(text(apply, QStringLiteral("AdjustedAmount")));
    order.insert(QStringLiteral("total"), total);
    order.insert(QStringLiteral("paid"), order.value(QStringLiteral("paid")).toLongLong() + paidNow);
    QVariantList nodes = order.value(QStringLiteral("Nodes")).toList();
    // The new fee is spread over all nodes by their percentages again, so the amounts still add up
    // to the total.
    splitAmounts(nodes, total);
    order.insert(QStringLiteral("Nodes"), nodes);
    addLog(orderBook(s), order, QStringLiteral("0"), text(apply, QStringLiteral("MemberId")),
           QString(QStringLiteral("稿酬调整为¥") + payments::textOf(total)), {});
}

// An agreed end: the refund goes back into the owner's wallet, the painter is paid what the
// commission still holds beyond it, and the order is ended.
void applyEnd(LocalService& s, QVariantMap& order, const QVariantMap& apply) {
    const qint64 refund = fenOfText(text(apply, QStringLiteral("RefundAmount")));
    // Limited at zero, so a refund larger than the recorded sum cannot make it negative.
    order.insert(QStringLiteral("paid"),
                 std::max<qint64>(0, order.value(QStringLiteral("paid")).toLongLong() - refund));
    const QString pid = text(order, QStringLiteral("pid"));
    const QString escrow = QStringLiteral("PL") + pid;
    const qsizetype p = boardPlanIndex(s, pid);
    const QString title =
        p < 0 ? QStringLiteral("企划") : text(plans::boardPlans(s)[p].toMap(), QStringLiteral("Title"));
    if (books::knows(s, escrow)) {
        // The refund is credited first, so that heldBy below returns only what is left for the
        // painter. Read earlier, the rest would include the owner's money.
        wallet_state::creditRefund(s, text(order, QStringLiteral("owner")), escrow, refund, title, "plan",
                                   "企划", QStringLiteral("企划退款"));
        const wallet_state::PaymentKind fee{"mbPlan", "企划收入", "plan", "企划", "企划收入"};
        const qint64 rest = books::heldBy(s, escrow);
        const qint64 earned = painterShareFen(rest);
        wallet_state::creditIncome(s, text(order, QStringLiteral("painter")), escrow, earned, title, fee,
                                   QStringLiteral("企划终止结算：") + title, pid, planCoverOf(s, pid));
        // With 20000 fen left after the refund the painter earns 19000 and the fee is 1000. Taking
        // the fee as the difference leaves no fen unassigned.
        books::keepFee(s, escrow, rest - earned);
    }
    addLog(orderBook(s), order, QStringLiteral("0"), text(apply, QStringLiteral("ToMemberId")),
           QStringLiteral("企划已终止"), {});
    // From here on checkCurrentNode and requestOrder refuse the order, because its state is no
    // longer "PENDING".
    setOrderState(s, order, QStringLiteral("REFUNDCANCEL"));
}

// The order of a new request: running, and no other request of its kind waiting.
QVariantMap* requestOrder(CommandContext& c, const char* list, QString* failure) {
    // Overdue requests are settled in here before the tests below. An old one therefore does not
    // block a new one, and if it ended the plan, the state test sees that.
    QVariantMap* order = orderForViewer(c, text(c.params, QStringLiteral("id")), failure);
    if (!order)
        return nullptr;
    if (text(*order, QStringLiteral("State")) != QLatin1String("PENDING")) {
        *failure = QStringLiteral("企划不在进行中");
        return nullptr;
    }
    // Counted per list: a waiting date request does not stop a fee request, but it does stop a
    // second date request.
    if (hasPending(*order, list)) {
        *failure = QStringLiteral("已有申请等待对方处理");
        return nullptr;
    }
    return order;
}

qint64 answerDeadline() {
    // The moment itself in epoch seconds, as makeApply expects, not the length of the window.
    return QDateTime::currentSecsSinceEpoch() + kPlanAnswerWindow;
}

CommandReply applyDaysOrder(CommandContext& c) {
    QString failure;
    QVariantMap* order = requestOrder(c, "DaysApply", &failure);
    if (!order)
        return CommandReply::fail(-1, failure);
    // Text such as "2026-3-5" is read and stored below as "2026-03-05", the form in which
    // applyDays later writes it into the order.
    const QDate day =
        QDate::fromString(text(c.params, QStringLiteral("EndTime")), QStringLiteral("yyyy-M-d"));
    if (!day.isValid())
        return CommandReply::fail(-1, QStringLiteral("请选择截稿日期"));
    QVariantMap a = makeApply(orderBook(c.service), *order, plans::viewerOf(c), QStringLiteral("apply"),
                              answerDeadline());
    // Keeps the end date as it was when the request was made, so the request still shows the old
    // date after the order has taken the new one.
    a.insert(QStringLiteral("CurrentEndTimeTitle"), text(*order, QStringLiteral("end")));
    a.insert(QStringLiteral("AdjustedEndTimeTitle"), day.toString(QStringLiteral("yyyy-MM-dd")));
    a.insert(QStringLiteral("AdjustedEndTime"), day.toString(QStringLiteral("yyyy-MM-dd")));
    appendApply(*order, "DaysApply", a);
    return CommandReply::ok(true);
}

// Checks that the viewer may answer (the other side) or withdraw (the asker) a pending request.
QString checkAnswer(CommandContext& c, const ApplyAt& at, bool withdraw) {
    // Has to come first, because applyMap follows the pointer. An empty result means the viewer
    // may go on.
    if (!at.order)
        return QStringLiteral("申请不存在");
    const QVariantMap a = applyMap(at);
    // Answers a request that was agreed, refused, withdrawn or expired in the meantime, so each is
    // carried out at most once.
    if (text(a, QStringLiteral("State")) != QLatin1String("apply"))
        return QStringLiteral("申请已处理");
    const QString viewer = plans::viewerOf(c);
    // Withdrawing is for the member who asked and answering for the member who was asked. Both are
    // stored in the request itself, so it does not matter which of them is the owner.
    if (viewer != text(a, withdraw ? QStringLiteral("MemberId") : QStringLiteral("ToMemberId")))
        return withdraw ? QStringLiteral("只能撤回自己的申请") : QStringLiteral("不能处理自己的申请");
    return {};
}

// A refused request leaves the order's pending list, so the asker would not know what became of
// it: the order's progress records the refusal under the node the order is at, and the asker is
// told by a notice that opens the order. A refusal carries no reason of its own.
void tellRefused(LocalService& s, QVariantMap& order, const QVariantMap& apply, const QString& list) {
    // The member who refused is the one the request was addressed to, and "MemberId" below is the
    // asker who receives the notice.
    const QString answerer = text(apply, QStringLiteral("ToMemberId"));
    const QString side =
        answerer == text(order, QStringLiteral("owner")) ? QStringLiteral("买家") : QStringLiteral("画师");
    const QString title = planTitleOf(s, order);
    const QString who = QStringLiteral("「") + plans::personName(answerer) + QStringLiteral("」拒绝了你");
    QString request, noticeTitle, noticeText;
    // Selects the wording by the list the request was found in. The last branch covers fee
    // requests, the only remaining list.
    if (list == QLatin1String("EndsApply")) {
        request = QStringLiteral("终止企划申请");
        noticeTitle = QStringLiteral("终止申请被拒绝");
        noticeText = who + QStringLiteral("终止企划「") + title + QStringLiteral("」的申请，企划继续进行。");
    } else if (list == QLatin1String("DaysApply")) {
        request = QStringLiteral("修改截稿日期申请");
        noticeTitle = QStringLiteral("截稿日期修改被拒绝");
        noticeText = who + QStringLiteral("修改企划「") + title + QStringLiteral("」截稿日期的申请。");
    } else {
        request = QStringLiteral("稿酬调整申请");
        noticeTitle = QStringLiteral("稿酬调整被拒绝");
        noticeText = who + QStringLiteral("调整企划「") + title + QStringLiteral("」稿酬的申请。");
    }
    const QVariantList nodes = order.value(QStringLiteral("Nodes")).toList();
    const int at = currentIndexOf(nodes);
    // Logged under "0", the start of the plan, when no node is current, so the entry still appears
    // in the progress.
    addLog(orderBook(s), order, at < 0 ? QStringLiteral("0") : text(nodes[at].toMap(), QStringLiteral("id")),
           answerer, side + QStringLiteral("拒绝了") + request, {});
    notices::postPlanOrder(s, text(apply, QStringLiteral("MemberId")), text(order, QStringLiteral("pid")),
                           noticeTitle, noticeText);
}

CommandReply answerRequest(CommandContext& c, const char* list, const QString& state) {
    // Shared by all commands that answer or withdraw, except agreeing to a fee. That has its own
    // handler, agreeAmountOrder, because the owner may have to pay first.
    ApplyAt at = findApply(c.service, text(c.params, QStringLiteral("id")), list);
    if (at.order)
        sweepExpired(c.service, *at.order);
    // Runs after the sweep, so a request whose time is up has become "expired" and is reported as
    // already handled instead of being answered late.
    const QString failure = checkAnswer(c, at, state == QLatin1String("cancel"));
    if (!failure.isEmpty())
        return CommandReply::fail(-1, failure);
    const QVariantMap a = applyMap(at);
    // The state is stored first and the change made afterwards from the copy `a`. Rejecting only
    // tells the asker, and withdrawing does nothing beyond the new state.
    setApplyState(at, state);
    if (state == QLatin1String("reject"))
        tellRefused(c.service, *at.order, a, at.list);
    if (state == QLatin1String("agree")) {
        if (QString::fromUtf8(list) == QLatin1String("DaysApply"))
            applyDays(*at.order, a);
        else if (QString::fromUtf8(list) == QLatin1String("EndsApply"))
            applyEnd(c.service, *at.order, a);
    }
    return CommandReply::ok(true);
}

// A new fee: a whole number from 50 to 9999, not the current one.
QString checkFee(const QVariantMap& order, const QString& amount, qint64* fen) {
    bool ok = false;
    // toInt refuses "60.5" as well as empty text, and then `ok` is false. A valid fee is passed on
    // in fen, so 50 becomes 5000.
    const int yuan = amount.toInt(&ok);
    if (!ok || yuan < 50 || yuan > 9999)
        return QStringLiteral("稿酬需为50至9999的整数");
    *fen = qint64(yuan) * 100;
    if (*fen == order.value(QStringLiteral("total")).toLongLong())
        return QStringLiteral("调整薪酬不能和当前薪酬一致");
    return {};
}

QVariantMap amountApply(CommandContext& c, const QVariantMap& order, qint64 newFen) {
    QVariantMap a =
        makeApply(orderBook(c.service), order, plans::viewerOf(c), QStringLiteral("apply"), answerDeadline());
    // Records the fee and the paid sum at the time of asking. Callers that change the order at
    // once must therefore build the request first.
    a.insert(QStringLiteral("CurrentAmount"),
             payments::textOf(order.value(QStringLiteral("total")).toLongLong()));
    a.insert(QStringLiteral("CurrentPayedAmount"),
             payments::textOf(order.value(QStringLiteral("paid")).toLongLong()));
    a.insert(QStringLiteral("AdjustedAmount"), payments::textOf(newFen));
    return a;
}

// What the owner pays on a raise: the change scaled to the share already paid.
qint64 raiseDue(const QVariantMap& order, qint64 newFen) {
    const qint64 total = order.value(QStringLiteral("total")).toLongLong();
    const qint64 paid = order.value(QStringLiteral("paid")).toLongLong();
    // An order without a fee has no paid share to scale by, and the division below needs a total
    // above zero.
    if (total <= 0)
        return 0;
    // Both sides of the division are doubled so that adding the total rounds half a fen up. With a
    // fee of 50000, 15000 of it paid and a new fee of 60000, the result is (10000 * 15000 * 2 +
    // 50000) / 100000 = 3000: 30 % was paid, so 30 % of the raise is due.
    return (std::abs(newFen - total) * paid * 2 + total) / (total * 2);
}

CommandReply applyAmountOrder(CommandContext& c) {
    QString failure;
    QVariantMap* order = requestOrder(c, "AmountsApply", &failure);
    if (!order)
        return CommandReply::fail(-1, failure);
    qint64 fen = 0;
    failure = checkFee(*order, text(c.params, QStringLiteral("Amount")), &fen);
    if (!failure.isEmpty())
        return CommandReply::fail(-1, failure);
    // Only the request is stored. The fee stays as it is until the other side agrees or the time
    // to answer runs out.
    appendApply(*order, "AmountsApply", amountApply(c, *order, fen));
    return CommandReply::ok(true);
}

// The painter lowers the fee at once.
CommandReply memberAmountOrder(CommandContext& c) {
    QString failure;
    QVariantMap* order = requestOrder(c, "AmountsApply", &failure);
    if (!order)
        return CommandReply::fail(-1, failure);
    // The painter can give up money without asking. A raise costs the owner, so it is turned away
    // further down.
    if (plans::viewerOf(c) != text(*order, QStringLiteral("painter")))
        return CommandReply::fail(-1, QStringLiteral("只有画师可以直接下调稿酬"));
    qint64 fen = 0;
    failure = checkFee(*order, text(c.params, QStringLiteral("Amount")), &fen);
    if (!failure.isEmpty())
        return CommandReply::fail(-1, failure);
    // An unchanged fee was already refused by checkFee, so what passes here is a real reduction.
    if (fen > order->value(QStringLiteral("total")).toLongLong())
        return CommandReply::fail(-1, QStringLiteral("上调稿酬需要买家同意"));
    // Built before applyAmount so that it shows the old fee, and marked as agreed before it is
    // stored, so it is never seen as waiting for an answer.
    QVariantMap a = amountApply(c, *order, fen);
    a.insert(QStringLiteral("State"), QStringLiteral("agree"));
    appendApply(*order, "AmountsApply", a);
    applyAmount(c.service, *order, a, 0);
    return CommandReply::ok(true);
}

// The owner raises the fee and pays the difference at once.
CommandReply planAmountOrder(CommandContext& c) {
    QString failure;
    QVariantMap* order = requestOrder(c, "AmountsApply", &failure);
    if (!order)
        return CommandReply::fail(-1, failure);
    if (plans::viewerOf(c) != text(*order, QStringLiteral("owner")))
        return CommandReply::fail(-1, QStringLiteral("只有买家可以直接上调稿酬"));
    qint64 fen = 0;
    failure = checkFee(*order, text(c.params, QStringLiteral("Amount")), &fen);
    if (!failure.isEmpty())
        return CommandReply::fail(-1, failure);
    // The request is not added to the order yet. It travels whole in the payment's details, and
    // planAmountPaid stores it once the money is there, so a payment left undone leaves no trace
    // in the order.
    QVariantMap details;
    details.insert(QStringLiteral("pid"), text(*order, QStringLiteral("pid")));
    details.insert(QStringLiteral("escrow"),
                   QString(QStringLiteral("PL") + text(*order, QStringLiteral("pid"))));
    details.insert(QStringLiteral("apply"), amountApply(c, *order, fen));
    return CommandReply::ok(
        payments::create(c, QString::fromUtf8(kPlanAmountKind), raiseDue(*order, fen), details));
}

// AGREEAMOUNTORDER: the painter agrees outright; the owner gets an order to pay the difference.
CommandReply agreeAmountOrder(CommandContext& c) {
    ApplyAt at = findApply(c.service, text(c.params, QStringLiteral("id")), "AmountsApply");
    // Swept before the check, so an overdue request is settled as expired and not agreed a second
    // time.
    if (at.order)
        sweepExpired(c.service, *at.order);
    const QString failure = checkAnswer(c, at, false);
    if (!failure.isEmpty())
        return CommandReply::fail(-1, failure);
    const QVariantMap a = applyMap(at);
    const qint64 newFen = fenOfText(text(a, QStringLiteral("AdjustedAmount")));
    // Payment is needed only when the owner agrees to a fee above the order's present one. A
    // painter who agrees, or an owner who accepts a lower fee, changes it at once with nothing to
    // pay.
    const bool ownerPays = plans::viewerOf(c) == text(*at.order, QStringLiteral("owner")) &&
                           newFen > at.order->value(QStringLiteral("total")).toLongLong();
    if (!ownerPays) {
        setApplyState(at, QStringLiteral("agree"));
        applyAmount(c.service, *at.order, a, 0);
        return CommandReply::ok(true);
    }
    // The request stays in state "apply" until the payment is settled. Only its id goes along,
    // which is how planAmountPaid tells this case from the owner's own raise.
    QVariantMap details;
    details.insert(QStringLiteral("pid"), text(*at.order, QStringLiteral("pid")));
    details.insert(QStringLiteral("escrow"),
                   QString(QStringLiteral("PL") + text(*at.order, QStringLiteral("pid"))));
    details.insert(QStringLiteral("applyId"), text(a, QStringLiteral("id")));
    return CommandReply::ok(
        payments::create(c, QString::fromUtf8(kPlanAmountKind), raiseDue(*at.order, newFen), details));
}

// A paid raise: the owner's own (a new, agreed request) or the painter's request it answers.
const bool planAmountPaid =
    payments::registerPaidEffect(kPlanAmountKind, [](LocalService& s, const QVariantMap& paid) {
        const QVariantMap details = paid.value(QStringLiteral("details")).toMap();
        QVariantMap* order = orderOf(s, text(details, QStringLiteral("pid")));
        if (!order)
            return;
        const qint64 due = paid.value(QStringLiteral("totalFen")).toLongLong();
        // With "applyId" the payment answers a request that is already in the order. Without it
        // the details contain the owner's own request, which still has to be stored.
        if (details.contains(QStringLiteral("applyId"))) {
            ApplyAt at = findApply(s, text(details, QStringLiteral("applyId")), "AmountsApply");
            // Only a request that is still waiting is agreed, so the same raise cannot be applied
            // twice.
            if (!at.order || text(applyMap(at), QStringLiteral("State")) != QLatin1String("apply"))
                return;
            // `at` is used from here on and not `order`, because findApply may have added an order
            // to the book and made the earlier pointer invalid.
            const QVariantMap a = applyMap(at);
            setApplyState(at, QStringLiteral("agree"));
            applyAmount(s, *at.order, a, due);
            return;
        }
        QVariantMap a = details.value(QStringLiteral("apply")).toMap();
        a.insert(QStringLiteral("State"), QStringLiteral("agree"));
        appendApply(*order, "AmountsApply", a);
        // `due` raises the paid sum along with the fee, so the paid share of the order stays about
        // the same.
        applyAmount(s, *order, a, due);
    });

CommandReply applyEndOrder(CommandContext& c) {
    QString failure;
    QVariantMap* order = requestOrder(c, "EndsApply", &failure);
    if (!order)
        return CommandReply::fail(-1, failure);
    const QString reason = text(c.params, QStringLiteral("reson"));
    const QString remark = text(c.params, QStringLiteral("remark"));
    // Reason and explanation are both required, because the other side decides on the strength of
    // them.
    if (reason.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请选择终止理由"));
    if (remark.trimmed().isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请输入详细说明"));
    const QString refundText = text(c.params, QStringLiteral("refundAmount"));
    // An empty field asks for no refund. Text that is no amount becomes -1 and is caught by the
    // test below, so it is not mistaken for zero.
    const qint64 refund = refundText.isEmpty() ? 0 : payments::fenOf(refundText).value_or(-1);
    if (refund < 0 || refund > order->value(QStringLiteral("paid")).toLongLong())
        return CommandReply::fail(-1, QStringLiteral("退款金额不能超过已支付金额"));
    // What accepted milestones paid the painter is no longer there to give back.
    const QString escrow = QStringLiteral("PL") + text(*order, QStringLiteral("pid"));
    // With 500.00 paid and 350.00 still held, a refund of 400.00 passes the first test and is
    // refused here. The second limit applies only if the books have an entry for the plan.
    if (books::knows(c.service, escrow) && refund > books::heldBy(c.service, escrow))
        return CommandReply::fail(-1, QString(QStringLiteral("退款金额不能超过未结算的¥") +
                                              payments::textOf(books::heldBy(c.service, escrow))));
    QVariantList images;
    // As with manuscripts, one picture that was not uploaded refuses the whole request. Having no
    // pictures is allowed.
    for (const QVariant& v : c.params.value(QStringLiteral("images")).toList()) {
        if (v.toString().isEmpty() || v.toString().startsWith(QLatin1String("assets/")))
            return CommandReply::fail(-1, QStringLiteral("凭证图片未上传完成"));
        images << v;
    }
    if (images.size() > 9)
        return CommandReply::fail(-1, QStringLiteral("凭证最多9张"));
    QVariantMap a = makeApply(orderBook(c.service), *order, plans::viewerOf(c), QStringLiteral("apply"),
                              answerDeadline());
    a.insert(QStringLiteral("Reson"), reason);
    a.insert(QStringLiteral("Remark"), remark);
    // Rewritten with two decimals, so "59.9" is stored as "59.90". applyEnd reads this text back
    // when the request takes effect.
    a.insert(QStringLiteral("RefundAmount"), payments::textOf(refund));
    a.insert(QStringLiteral("Images"), images);
    appendApply(*order, "EndsApply", a);
    // The other side must hear of it in time, because an unanswered request to end the plan is
    // carried out when its deadline passes.
    notices::postPlanOrder(c.service, text(a, QStringLiteral("ToMemberId")),
                           text(*order, QStringLiteral("pid")), QStringLiteral("终止申请"),
                           QString(QStringLiteral("「") + plans::personName(plans::viewerOf(c)) +
                                   QStringLiteral("」申请终止企划「") + planTitleOf(c.service, *order) +
                                   QStringLiteral("」，请及时处理。")));
    return CommandReply::ok(true);
}

CommandReply infoEndOrder(CommandContext& c) {
    QString applyId = text(c.params, QStringLiteral("id"));
    if (applyId.isEmpty()) {
        // A sample for a caller that names none: the seeded request on order 58.
        if (const QVariantMap* sample = orderOf(c.service, QStringLiteral("58"))) {
            // The oldest entry is taken, which is the seeded one. If there is none, the id stays
            // empty and the answer is that the request does not exist.
            const QVariantList ends = sample->value(QStringLiteral("EndsApply")).toList();
            if (!ends.isEmpty())
                applyId = text(ends.first().toMap(), QStringLiteral("id"));
        }
    }
    ApplyAt at = findApply(c.service, applyId, "EndsApply");
    if (!at.order)
        return CommandReply::fail(-1, QStringLiteral("申请不存在"));
    // The order is reached through a request id and not through orderForViewer, so the membership
    // check and the sweep have to be made here.
    const QString viewer = plans::viewerOf(c);
    if (viewer != text(*at.order, QStringLiteral("owner")) &&
        viewer != text(*at.order, QStringLiteral("painter")))
        return CommandReply::fail(-1, QStringLiteral("无权查看该申请"));
    sweepExpired(c.service, *at.order);
    // Takes the common order answer and drops the node, progress and request lists, which this
    // page replaces with "ConfirmNode" and "InfoApply".
    QVariantMap m = orderAnswer(c.service, *at.order, viewer);
    for (const char* key : {"Nodes", "NodeLogs", "EndsApply", "DaysApply", "AmountsApply"})
        m.remove(QString::fromUtf8(key));
    QVariantList confirmed;
    for (const QVariant& v : at.order->value(QStringLiteral("Nodes")).toList()) {
        const QVariantMap n = v.toMap();
        if (text(n, QStringLiteral("IsConfirm")) != QLatin1String("1"))
            continue;
        QVariantMap node;
        for (const char* key : {"id", "Name", "Pre", "IsPayed", "IsUpload", "IsConfirm"})
            node.insert(QString::fromUtf8(key), text(n, QString::fromUtf8(key)));
        node.insert(QStringLiteral("MemberId"), text(*at.order, QStringLiteral("painter")));
        node.insert(QStringLiteral("Pid"), text(*at.order, QStringLiteral("pid")));
        confirmed.prepend(node); // the last confirmed first
    }
    m.insert(QStringLiteral("ConfirmNode"), confirmed);
    // A list with this one request, read after the sweep so that its state is up to date.
    m.insert(QStringLiteral("InfoApply"), QVariantList{applyMap(at)});
    return CommandReply::ok(m);
}

// ---- reviews ------------------------------------------------------------------------------

CommandReply reviewPlan(CommandContext& c) {
    QString failure;
    QVariantMap* order = orderForViewer(c, text(c.params, QStringLiteral("id")), &failure);
    if (!order)
        return CommandReply::fail(-1, failure);
    if (text(*order, QStringLiteral("State")) != QLatin1String("FINISH"))
        return CommandReply::fail(-1, QStringLiteral("企划完成后才能评价"));
    // Someone who is not the owner must be the painter here, since orderForViewer admits nobody
    // else.
    const bool byOwner = plans::viewerOf(c) == text(*order, QStringLiteral("owner"));
    // Each member may review once, and the two marks are independent of each other.
    if (text(*order, byOwner ? QStringLiteral("IsReview") : QStringLiteral("IsEnlistReview")) ==
        QLatin1String("1"))
        return CommandReply::fail(-1, QStringLiteral("已经评价过了"));
    const QString star = text(c.params, QStringLiteral("star"));
    bool ok = false;
    // Accepts fractions such as "4.5". Zero is refused because it means that no rating was set,
    // and 5 is the highest.
    const double score = star.toDouble(&ok);
    if (!ok || score <= 0 || score > 5)
        return CommandReply::fail(-1, QStringLiteral("请设置评分"));
    const QString content = text(c.params, QStringLiteral("content"));
    if (content.trimmed().isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请输入评价"));
    // The byte arrays are temporaries that live until the call has returned. seedReview copies
    // them into strings, so nothing points to them afterwards.
    seedReview(orderBook(c.service), *order, byOwner, star.toLatin1().constData(),
               content.toUtf8().constData());
    return CommandReply::ok(true);
}

CommandReply planReviews(CommandContext& c) {
    QString failure;
    QString pid = text(c.params, QStringLiteral("id"));
    if (pid.isEmpty())
        pid = QStringLiteral("71"); // a finished sample with both reviews
    // Reviews are shown only to the two members of the order, for the sample as well. The list is
    // empty as long as nobody has written one.
    QVariantMap* order = orderForViewer(c, pid, &failure);
    if (!order)
        return CommandReply::fail(-1, failure);
    return CommandReply::ok(order->value(QStringLiteral("reviews")).toList());
}

// Runs once while the program's globals are initialized. The registration objects are temporaries,
// so registering has to be complete when their constructor returns. The constant exists only to
// have the lambda called.
const bool planOrderHandlers = [] {
    (void)HandlerRegistration("PLANORDERDETAIL", &planOrderDetail);
    (void)HandlerRegistration("UPLOADNODEIMAGES", &uploadNodeImages);
    (void)HandlerRegistration("CONFIRMNODEIMAGES", [](CommandContext& c) { return confirmNode(c, false); });
    (void)HandlerRegistration("CONFIRMNODEWITHPAY", [](CommandContext& c) { return confirmNode(c, true); });
    (void)HandlerRegistration("APPLYDAYSORDER", &applyDaysOrder);
    (void)HandlerRegistration("AGREEDAYSORDER", [](CommandContext& c) {
        // The list name limits each command to requests of its own kind, and the last argument is
        // both the answer given and the state stored.
        return answerRequest(c, "DaysApply", QStringLiteral("agree"));
    });
    (void)HandlerRegistration("REJECTDAYSORDER", [](CommandContext& c) {
        return answerRequest(c, "DaysApply", QStringLiteral("reject"));
    });
    (void)HandlerRegistration("CANCELDAYSORDER", [](CommandContext& c) {
        return answerRequest(c, "DaysApply", QStringLiteral("cancel"));
    });
    (void)HandlerRegistration("APPLYAMOUNTORDER", &applyAmountOrder);
    (void)HandlerRegistration("MEMBERAMOUNTORDER", &memberAmountOrder);
    (void)HandlerRegistration("PLANAMOUNTORDER", &planAmountOrder);
    (void)HandlerRegistration("AGREEAMOUNTORDER", &agreeAmountOrder);
    (void)HandlerRegistration("REJECTAMOUNTORDER", [](CommandContext& c) {
        return answerRequest(c, "AmountsApply", QStringLiteral("reject"));
    });
    (void)HandlerRegistration("CANCELAMOUNTORDER", [](CommandContext& c) {
        return answerRequest(c, "AmountsApply", QStringLiteral("cancel"));
    });
    (void)HandlerRegistration("APPLYENDORDER", &applyEndOrder);
    (void)HandlerRegistration("INFOENDORDER", &infoEndOrder);
    (void)HandlerRegistration("AGREEENDORDER", [](CommandContext& c) {
        return answerRequest(c, "EndsApply", QStringLiteral("agree"));
    });
    (void)HandlerRegistration("REJECTENDORDER", [](CommandContext& c) {
        return answerRequest(c, "EndsApply", QStringLiteral("reject"));
    });
    (void)HandlerRegistration("CANCELENDORDER", [](CommandContext& c) {
        return answerRequest(c, "EndsApply", QStringLiteral("cancel"));
    });
    (void)HandlerRegistration("REVIEWPLAN", &reviewPlan);
    (void)HandlerRegistration("PLANREVIEWS", &planReviews);
    return true;
}();

} // namespace
} // namespace local

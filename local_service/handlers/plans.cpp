// Commission plans as state: the plans of the square and of their publishers, the members'
// applications and invitations on them, and what recruiting, applying, refusing, cancelling,
// choosing and paying change. Two members have a session of their own: the demo account
// (10001) and a second creator (20019, "plan-session-0002"), so one can apply and the other
// choose and pay; a member signed in by password (20017, 20031) acts as themself. The board is
// built from tables on first use and rebuilt after a reset.
#include "members_state.h"
#include "notices_state.h"
#include "payments.h"
#include "plans_state.h"
#include "seeded.h"
#include "settings_state.h"

#include <QDate>

namespace local {
namespace {

using seeded::text;

// Flag in the service's state map telling that the board has been built; the board itself lives in
// board().
constexpr const char* kPlanBoard = "plans.board";
// Order kind shared by payPlan, which creates the order, and planPaid, which acts on it once paid.
// Both must use the same value.
constexpr const char* kPlanOrder = "plan";
// Acts for the demo session and for requests without a session.
const QString kPlansDemoMember = QStringLiteral("10001");
const QString kSecondMember = QStringLiteral("20019");

// Counts are text, not numbers, because the replies carry them as strings.
struct PlanPerson {
    const char* id;
    const char* name;
    const char* face;
    const char* fans;
    const char* plans;
};

// The second row is also what planPerson returns for an unknown id, so the order of the rows
// matters.
const PlanPerson kPlanPeople[] = {
    {"10001", "墨舟演示", "demo/avatar.png", "328", "5"},
    {"20017", "星野工作室", "demo/avatar.png", "1203", "37"},
    {"20019", "夏至", "avatar/1003.png", "846", "12"},
    {"20021", "青柠画室", "demo/avatar.png", "2310", "54"},
    {"20023", "北川", "avatar/1003.png", "95", "3"},
};

// PLANCATES sends this list and planSquare compares a plan's Cate with it by exact text. makePlan
// indexes it modulo 6, so a change in length must be matched there.
const char* const kPlanCates[] = {"插画", "头像", "立绘", "漫画", "设计", "其他"};

// makePlan indexes these modulo 12.
const char* const kPlanTitles[] = {
    "原创角色立绘约稿", "头像一枚可商用",   "同人插画横图",   "四格漫画连载封面",
    "店铺标志设计",     "表情包一套十二个", "游戏角色三视图", "婚礼纪念插画",
    "小说封面绘制",     "虚拟形象立绘",     "宠物拟人头像",   "周边贴纸设计",
};

// Both ends are whole yuan, unlike the payment functions, which count in hundredths.
struct PlanBudget {
    int min;
    int max;
};
// Indexed modulo 6 like the categories, so in the built board each category goes with one budget:
// the first with 50 to 100, the last with 600 to 1000.
const PlanBudget kPlanBudgets[] = {{50, 100}, {80, 160}, {120, 200}, {200, 500}, {300, 800}, {600, 1000}};

// Returns a reference into the static table, valid for the whole run. An id outside the table, the
// empty one included, gets the second row, so a caller that must show nobody has to test the id
// itself, as planFor does.
const PlanPerson& planPerson(const QString& id) {
    for (const PlanPerson& p : kPlanPeople)
        if (id == QString::fromUtf8(p.id))
            return p;
    return kPlanPeople[1];
}

// The member of the request: the second creator by its session, else the demo account (the seed
// checks ask without a session, as the rest of this service's single-account answers do).
QString planViewer(CommandContext& c) {
    if (c.sessionId == LocalService::demoSession() || c.sessionId.isEmpty())
        return kPlansDemoMember;
    // The remaining session known here by its text; others are resolved by sessionUid below.
    if (c.sessionId == QLatin1String("plan-session-0002"))
        return kSecondMember;
    // Any other signed-in member (the seller and the buyer of the demo account's trades) is
    // themself: they can take the demo account's commissions and be paid for them.
    return settings::sessionUid(c);
}

// Pre is cumulative: 30, 60 and 100 mean shares of 30, 30 and 40 percent of the fee. offerOf takes
// the differences.
QVariantList planNodes() {
    QVariantList nodes;
    const char* const names[] = {"草稿", "线稿", "成稿"};
    const char* const pres[] = {"30", "60", "100"};
    for (int i = 0; i < 3; ++i)
        nodes.append(QVariantMap{{QStringLiteral("id"), QString::number(i + 1)},
                                 {QStringLiteral("Name"), QString::fromUtf8(names[i])},
                                 {QStringLiteral("Pre"), QString::fromUtf8(pres[i])},
                                 {QStringLiteral("IsPayed"), QStringLiteral("0")}});
    return nodes;
}

// Builds one plan from its arguments alone, so a rebuilt board has the same plans. The shape picks
// category, title, budget, usage and characters by remainders, and the id also moves the deadline.
QVariantMap makePlan(int id, const QString& publisher, int shape, const QString& group,
                     const QString& state) {
    const PlanPerson& p = planPerson(publisher);
    const PlanBudget& b = kPlanBudgets[shape % 6];
    QVariantMap m;
    m.insert(QStringLiteral("id"), QString::number(id));
    m.insert(QStringLiteral("MemberId"), publisher);
    m.insert(QStringLiteral("FirstName"), QString::fromUtf8(p.name));
    m.insert(QStringLiteral("Face"), QString::fromUtf8(p.face));
    m.insert(QStringLiteral("SkinAvatarImage"), QString());
    m.insert(QStringLiteral("MemberType"), QStringLiteral("1"));
    m.insert(QStringLiteral("VIPState"), QStringLiteral("0"));
    m.insert(QStringLiteral("VIPSkinColor"), QString());
    m.insert(QStringLiteral("Cate"), QString::fromUtf8(kPlanCates[shape % 6]));
    m.insert(QStringLiteral("GroupId"), group);
    const QString title = QString::fromUtf8(kPlanTitles[shape % 12]);
    // Later rounds through the twelve titles get a number: shape 6 has the plain title, shape 18
    // the same one with " 2" and shape 30 with " 3".
    m.insert(QStringLiteral("Title"),
             shape >= 12 ? QString(title + QStringLiteral(" ") + QString::number(shape / 12 + 1)) : title);
    m.insert(QStringLiteral("Description"),
             QStringLiteral("需要一张%1，风格清新，细节见参考图，可商用，按节点验收。")
                 .arg(QString::fromUtf8(kPlanCates[shape % 6])));
    m.insert(QStringLiteral("AmountMin"), QString::number(b.min));
    m.insert(QStringLiteral("AmountMax"), QString::number(b.max));
    // The offset runs from 0 to 56 days, which keeps deadlines between 2027-01-01 and 2027-02-26.
    // Plan 101 with shape 0 gets 11 days, so 2027-01-12.
    m.insert(QStringLiteral("PreEndTime"),
             QDate(2027, 1, 1).addDays(shape % 28 + id % 30).toString(QStringLiteral("yyyy-MM-dd")));
    // Odd shapes are Personal and even ones Business; in the next line every third shape has
    // IsOpen "0".
    m.insert(QStringLiteral("Usage"), shape % 2 ? QStringLiteral("Personal") : QStringLiteral("Business"));
    m.insert(QStringLiteral("IsOpen"), shape % 3 ? QStringLiteral("1") : QStringLiteral("0"));
    m.insert(QStringLiteral("State"), state);
    // ColseState is "0" while open, "1" when recruiting is stopped and "2" when the plan is
    // closed. A cancelled plan gets the same pair of values here as from DOCANCELPLAN.
    m.insert(QStringLiteral("ColseState"),
             state == QLatin1String("CANCEL") ? QStringLiteral("2") : QStringLiteral("0"));
    m.insert(QStringLiteral("Banner"), QStringLiteral("demo/cover.jpg"));
    m.insert(QStringLiteral("wid"), QString());
    m.insert(QStringLiteral("Nodes"), planNodes());
    // Every fourth shape brings a character, so both filled and empty lists occur.
    m.insert(QStringLiteral("OClist"),
             shape % 4 == 0
                 ? QVariantList{QVariantMap{{QStringLiteral("id"), QStringLiteral("601")},
                                            {QStringLiteral("OCName"), QStringLiteral("星河旅人")},
                                            {QStringLiteral("OCFace"), QStringLiteral("demo/avatar.png")}}}
                 : QVariantList());
    // One entry of each kind: ProId "0" marks an uploaded picture, another id a work from a
    // portfolio.
    m.insert(QStringLiteral("PhotoImages"),
             QVariantList{QVariantMap{{QStringLiteral("ProId"), QStringLiteral("0")},
                                      {QStringLiteral("Path"), QStringLiteral("demo/cover.jpg")},
                                      {QStringLiteral("Total"), QStringLiteral("1")}},
                          QVariantMap{{QStringLiteral("ProId"), QStringLiteral("4411")},
                                      {QStringLiteral("Path"), QStringLiteral("demo/tall.jpg")},
                                      {QStringLiteral("Total"), QStringLiteral("1")}}});
    return m;
}

// An application (Normal) or an invitation (Targeted) of `member` on `plan`.
QVariantMap makeEnlist(int id, const QVariantMap& plan, const QString& member, const QString& agree,
                       const QString& applyState, int amount) {
    // An amount of 0 means no terms have been offered yet, so fee, dates and days stay blank, as
    // for an invitation without an answer.
    QVariantMap e;
    e.insert(QStringLiteral("id"), QString::number(id));
    e.insert(QStringLiteral("Pid"), text(plan, QStringLiteral("id")));
    e.insert(QStringLiteral("GroupId"), text(plan, QStringLiteral("GroupId")));
    e.insert(QStringLiteral("MemberId"), member);
    e.insert(QStringLiteral("AgreeState"), agree);
    e.insert(QStringLiteral("ApplyState"), applyState);
    // The amount is whole yuan, while textOf takes hundredths. Widening before the multiplication
    // keeps the product out of int range limits.
    e.insert(QStringLiteral("Amount"), amount > 0 ? payments::textOf(qint64(amount) * 100) : QString());
    e.insert(QStringLiteral("BeginTimeTitle"), amount > 0 ? QStringLiteral("2026-12-20") : QString());
    // Days and end date use the same expression and must stay in step. Id 9101 gives 7 + 1 = 8
    // days and an end on 2026-12-28.
    e.insert(QStringLiteral("Days"), amount > 0 ? QString::number(7 + id % 14) : QString());
    e.insert(QStringLiteral("EndTimeTitle"),
             amount > 0 ? QDate(2026, 12, 20).addDays(7 + id % 14).toString(QStringLiteral("yyyy-MM-dd"))
                        : QString());
    e.insert(QStringLiteral("Images"), QVariantList());
    return e;
}

// An entry of enlists belongs to the plan whose id equals its Pid; there is no other link between
// the two lists.
struct PlanBoard {
    QVariantList plans;
    QVariantList enlists;
    // buildBoard replaces this start value with the first id left free by the entries it made.
    int nextEnlist = 9300;
};

// Fills the board in a fixed order. The order matters, because minePlans and mineEnlists walk the
// lists backwards and show later entries first.
PlanBoard buildBoard() {
    PlanBoard b;
    int eid = 9101;
    // Each call uses up one id, so a call added in the middle shifts the ids of all entries made
    // after it.
    const auto enlist = [&](const QVariantMap& plan, const QString& member, const char* agree,
                            const char* applyState, int amount) {
        b.enlists.append(
            makeEnlist(eid++, plan, member, QString::fromUtf8(agree), QString::fromUtf8(applyState), amount));
    };
    // The demo member's own plans, enough of each state for two pages of "我发布的".
    int id = 41;
    // Twelve plans per state: 41 to 52 recruiting, 53 to 64 pending, 65 to 76 finished. Past
    // recruiting, the entry of 20017 carries the plan's own state, which is how planFor finds the
    // chosen creator.
    const char* const ownStates[] = {"APPLING", "PENDING", "FINISH"};
    for (int s = 0; s < 3; ++s)
        for (int i = 0; i < 12; ++i) {
            // Three targeted plans among the first ten recruiting ones (newest first).
            const bool targeted = s == 0 && (i == 3 || i == 6 || i == 9);
            QVariantMap plan = makePlan(id++, kPlansDemoMember, i + s,
                                        targeted ? QStringLiteral("Targeted") : QStringLiteral("Normal"),
                                        QString::fromUtf8(ownStates[s]));
            // Plan 44 is an invitation still open for the second member, without a fee. Plans 47
            // and 50 were accepted by 20017 for 420 yuan and wait for payment.
            if (targeted)
                enlist(plan, i == 3 ? kSecondMember : QStringLiteral("20017"), i == 3 ? "0" : "1", "APPLING",
                       i == 3 ? 0 : 420);
            else if (s == 0 && i == 0) {
                // Plan 41 gets entries 9101 to 9103, so its owner has three applicants to choose
                // from.
                enlist(plan, QStringLiteral("20017"), "1", "APPLING", 500);
                enlist(plan, QStringLiteral("20021"), "1", "APPLING", 650);
                enlist(plan, QStringLiteral("20023"), "1", "APPLING", 380);
            } else if (s == 0 && i == 2)
                enlist(plan, QStringLiteral("20021"), "1", "APPLING", 260);
            else if (s > 0)
                enlist(plan, QStringLiteral("20017"), "1", ownStates[s], 300 + i * 10);
            b.plans.append(plan);
        }
    // Ids 77 to 80, one ended state each. REJECT goes with a Targeted plan because declining an
    // invitation, in REJECTINVITE, is what sets that state.
    for (const char* state : {"CANCEL", "REFUNDCANCEL", "REJECT", "EXPIRED"}) {
        const int planId = id++;
        QVariantMap plan =
            makePlan(planId, kPlansDemoMember, planId,
                     QString::fromUtf8(state) == QLatin1String("REJECT") ? QStringLiteral("Targeted")
                                                                         : QStringLiteral("Normal"),
                     QString::fromUtf8(state));
        b.plans.append(plan);
    }
    // The square: public plans of other members in every category, two pages of each.
    const char* const publishers[] = {"20017", "20019", "20021", "20023"};
    // Publishers repeat every 4 and categories every 6 plans, so each of the six categories gets
    // twelve of the 72.
    for (int i = 0; i < 72; ++i) {
        QVariantMap plan = makePlan(101 + i, QString::fromUtf8(publishers[i % 4]), i,
                                    QStringLiteral("Normal"), QStringLiteral("APPLING"));
        // Plans 106, 115 and so on up to 169. They remain in the square, which leaves out just
        // ColseState "2".
        if (i % 9 == 5)
            plan.insert(QStringLiteral("ColseState"), QStringLiteral("1")); // recruiting stopped
        // For multiples of 6 the remainder by 18 is 0, 6 or 12, giving waiting, turned down and
        // withdrawn in turn.
        if (i % 6 == 0) // the demo member applied; one in three withdrew again
            enlist(plan, kPlansDemoMember, "1",
                   i % 18 == 12 ? "CANCEL" : (i % 18 == 6 ? "REJECT" : "APPLING"), 100 + i * 5);
        // A remainder of 1 is the second member's own plan, and applyPlan refuses applications to
        // one's own plan.
        if (i % 4 != 1 && i % 5 == 2)
            enlist(plan, kSecondMember, "1", "APPLING", 150 + i);
        if (i % 7 == 3)
            enlist(plan, QStringLiteral("20023"), "1", "APPLING", 200);
        b.plans.append(plan);
    }
    // Plans of others that became orders with the demo member chosen, or another creator chosen.
    for (int i = 0; i < 24; ++i) {
        // Plans 201 to 212 are pending and 213 to 224 finished.
        const char* state = i < 12 ? "PENDING" : "FINISH";
        QVariantMap plan = makePlan(201 + i, QString::fromUtf8(publishers[i % 4]), i + 3,
                                    QStringLiteral("Normal"), QString::fromUtf8(state));
        // The entry normally repeats the plan's state, which marks the demo member as chosen. Plan
        // 212 is the exception: it is pending while the member's entry says REJECT.
        enlist(plan, kPlansDemoMember, "1", i == 11 ? "REJECT" : state, 300 + i * 20);
        b.plans.append(plan);
    }
    // Targeted plans addressed to the demo member: open invitations, answered and ended ones.
    for (int i = 0; i < 18; ++i) {
        // Plans 301 to 314 recruit, 315 was declined, 316 cancelled, and 317 and 318 became
        // orders.
        const char* state = i < 14 ? "APPLING" : (i == 14 ? "REJECT" : (i == 15 ? "CANCEL" : "PENDING"));
        QVariantMap plan = makePlan(301 + i, QString::fromUtf8(publishers[i % 4]), i + 5,
                                    QStringLiteral("Targeted"), QString::fromUtf8(state));
        // Plans 313 and 314 are accepted but not yet paid; 317 and 318 are accepted and paid.
        // These four have a fee of 480, the others none.
        const bool accepted = i == 12 || i == 13 || i >= 16;
        enlist(plan, kPlansDemoMember, i == 14 ? "2" : (accepted ? "1" : "0"),
               i >= 16 ? "PENDING" : "APPLING", accepted ? 480 : 0);
        b.plans.append(plan);
    }
    // eid is already one past the last id used, so applications made at run time continue the
    // sequence.
    b.nextEnlist = eid;
    return b;
}

// Returns the live board of this service, building it when the flag is missing. Callers fetch it
// anew on each request; a reference must not be kept, since another service's insertion into the
// hash may move it and a rebuild replaces its content.
PlanBoard& board(LocalService& service) {
    // Kept beside the service's state map: a reset clears that map, and the board with it.
    static QHash<LocalService*, PlanBoard> boards;
    QVariantMap& state = service.state();
    if (!state.value(QString::fromUtf8(kPlanBoard)).toBool()) {
        // Assigning a new board drops the old one whole, with the applications and published plans
        // added to it since. The flag is set after the build.
        boards[&service] = buildBoard();
        state.insert(QString::fromUtf8(kPlanBoard), true);
    }
    return boards[&service];
}

// Gives a position, not a copy, so that callers can write back through setField. The result is -1
// for an unknown id and has to be tested before use.
qsizetype planIndex(const PlanBoard& b, const QString& id) {
    for (qsizetype i = 0; i < b.plans.size(); ++i)
        if (text(b.plans[i].toMap(), QStringLiteral("id")) == id)
            return i;
    return -1;
}

// Same search over the applications and invitations, by the entry's own id and not the plan's.
qsizetype enlistIndex(const PlanBoard& b, const QString& id) {
    for (qsizetype i = 0; i < b.enlists.size(); ++i)
        if (text(b.enlists[i].toMap(), QStringLiteral("id")) == id)
            return i;
    return -1;
}

// Finds the member's entry on a plan whatever its state. Withdrawn entries are found as well,
// which lets applyPlan revive one instead of adding a second.
qsizetype enlistOf(const PlanBoard& b, const QString& plan, const QString& member) {
    for (qsizetype i = 0; i < b.enlists.size(); ++i) {
        const QVariantMap e = b.enlists[i].toMap();
        if (text(e, QStringLiteral("Pid")) == plan && text(e, QStringLiteral("MemberId")) == member)
            return i;
    }
    return -1;
}

// The list holds maps inside QVariants, and toMap gives a copy. The changed copy has to be stored
// back, or the board would not see the change. The index must be a valid one.
void setField(QVariantList& list, qsizetype i, const char* key, const QString& value) {
    QVariantMap m = list[i].toMap();
    m.insert(QString::fromUtf8(key), value);
    list[i] = m;
}

// Counts entries whose member has agreed and not withdrawn. Unanswered (AgreeState "0") and
// declined ("2") invitations are left out, while applicants who were turned down still count. Plan
// 41 starts with 3.
int applicantCount(const PlanBoard& b, const QString& plan) {
    int n = 0;
    for (const QVariant& v : b.enlists) {
        const QVariantMap e = v.toMap();
        if (text(e, QStringLiteral("Pid")) == plan &&
            text(e, QStringLiteral("ApplyState")) != QLatin1String("CANCEL") &&
            text(e, QStringLiteral("AgreeState")) == QLatin1String("1"))
            ++n;
    }
    return n;
}

// Returns a copy of the plan with the fields that depend on the other list or on who asks; the
// board is not changed. An empty viewer means nobody's own application is looked up, and a null
// context leaves IsFollow out.
QVariantMap planFor(LocalService& service, const QVariantMap& plan, const QString& viewer,
                    CommandContext* c) {
    const PlanBoard& b = board(service);
    QVariantMap m = plan;
    const QString id = text(plan, QStringLiteral("id"));
    m.insert(QStringLiteral("ApplyNum"), QString::number(applicantCount(b, id)));
    const qsizetype mine = viewer.isEmpty() ? -1 : enlistOf(b, id, viewer);
    // Without an entry this stays an empty map, which the lines below read instead of branching
    // each time.
    const QVariantMap e = mine >= 0 ? b.enlists[mine].toMap() : QVariantMap();
    m.insert(QStringLiteral("HasApplyEnlist"), mine >= 0 ? QStringLiteral("1") : QStringLiteral("0"));
    m.insert(QStringLiteral("Eid"), text(e, QStringLiteral("id")));
    // No entry and an unanswered invitation both give "0"; HasApplyEnlist tells them apart.
    m.insert(QStringLiteral("AgreeState"),
             mine >= 0 ? text(e, QStringLiteral("AgreeState")) : QStringLiteral("0"));
    m.insert(QStringLiteral("ApplyState"), text(e, QStringLiteral("ApplyState")));
    m.insert(QStringLiteral("ApplyGroupId"), text(e, QStringLiteral("GroupId")));
    if (c)
        m.insert(QStringLiteral("IsFollow"), members::follow(*c, text(plan, QStringLiteral("MemberId"))));
    // Who was chosen, once the plan is an order.
    QString chosen;
    // The chosen entry is the one whose ApplyState equals the plan's State. While the plan
    // recruits, all waiting applicants would match, hence the test against APPLING. On plan 53 the
    // PENDING entry of 20017 matches.
    for (const QVariant& v : b.enlists) {
        const QVariantMap x = v.toMap();
        if (text(x, QStringLiteral("Pid")) == id &&
            text(x, QStringLiteral("ApplyState")) == text(plan, QStringLiteral("State")) &&
            text(plan, QStringLiteral("State")) != QLatin1String("APPLING"))
            chosen = text(x, QStringLiteral("MemberId"));
    }
    // For an empty id planPerson still returns a row, so name and face below depend on chosen, not
    // on p.
    const PlanPerson& p = planPerson(chosen);
    m.insert(QStringLiteral("EnlistMemberId"), chosen);
    m.insert(QStringLiteral("EnlistMemberFirstName"),
             chosen.isEmpty() ? QString() : QString::fromUtf8(p.name));
    m.insert(QStringLiteral("EnlistMemberFace"), chosen.isEmpty() ? QString() : QString::fromUtf8(p.face));
    return m;
}

// "50-100" holds a plan whose budget reaches into it.
bool inPriceRange(const QVariantMap& plan, const QString& range) {
    // Tests whether two ranges overlap, not whether one contains the other. For "50-100" a budget
    // of 80 to 160 passes, since 160 >= 50 and 80 <= 100, while 120 to 200 fails, since 120 > 100.
    if (range.isEmpty())
        return true;
    const QStringList ends = range.split(QLatin1Char('-'));
    // Text that is not two parts around one dash does not filter at all.
    if (ends.size() != 2)
        return true;
    // An empty lower end reads as 0, so "-100" means up to 100.
    const double low = ends[0].toDouble();
    // An empty upper end has no limit: "600-" keeps every budget that reaches 600 or more.
    const double high = ends[1].isEmpty() ? 1e12 : ends[1].toDouble();
    return text(plan, QStringLiteral("AmountMax")).toDouble() >= low &&
           text(plan, QStringLiteral("AmountMin")).toDouble() <= high;
}

// Filters, decorates, sorts and then cuts out the page. Sorting has to come before paging, or each
// page would be ordered by itself.
CommandReply planSquare(CommandContext& c) {
    const PlanBoard& b = board(c.service);
    const QString cate = text(c.params, QStringLiteral("cate"));
    const QString prices = text(c.params, QStringLiteral("prices"));
    const QString keyword = text(c.params, QStringLiteral("keyword")).trimmed();
    const QString sort = text(c.params, QStringLiteral("sort"));
    QVariantList shown;
    for (const QVariant& v : b.plans) {
        const QVariantMap p = v.toMap();
        // Targeted plans concern one creator and stay out of the square. A stopped plan,
        // ColseState "1", stays in.
        if (text(p, QStringLiteral("GroupId")) != QLatin1String("Normal") ||
            text(p, QStringLiteral("State")) != QLatin1String("APPLING") ||
            text(p, QStringLiteral("ColseState")) == QLatin1String("2"))
            continue;
        if (!cate.isEmpty() && text(p, QStringLiteral("Cate")) != cate)
            continue;
        if (!inPriceRange(p, prices))
            continue;
        // One hit in either text is enough. Descriptions of the built plans name the category, so
        // a category's name works as a keyword as well.
        if (!keyword.isEmpty() && !text(p, QStringLiteral("Title")).contains(keyword) &&
            !text(p, QStringLiteral("Description")).contains(keyword))
            continue;
        // The list is the same for everyone: no viewer is passed, so HasApplyEnlist is "0" on
        // every plan.
        shown.append(planFor(c.service, p, QString(), nullptr));
    }
    // Fields are text, and as text "1000" would sort before "200"; they are compared as numbers.
    const auto number = [](const QVariant& v, const char* key) {
        return text(v.toMap(), QString::fromUtf8(key)).toDouble();
    };
    // Cheapest first goes by the lower end of the budget, dearest first by the upper end. Plans
    // that tie keep the board's order because the sort is stable.
    if (sort == QLatin1String("priceA"))
        std::stable_sort(shown.begin(), shown.end(), [&](const QVariant& a, const QVariant& z) {
            return number(a, "AmountMin") < number(z, "AmountMin");
        });
    else if (sort == QLatin1String("priceD"))
        std::stable_sort(shown.begin(), shown.end(), [&](const QVariant& a, const QVariant& z) {
            return number(a, "AmountMax") > number(z, "AmountMax");
        });
    else
        std::stable_sort(shown.begin(), shown.end(), [&](const QVariant& a, const QVariant& z) {
            // Without a known sort key the highest id comes first, and as publishing gives the
            // highest id plus one, a new plan heads the list.
            return number(a, "id") > number(z, "id");
        });
    return CommandReply::ok(seeded::page(shown, c.params));
}

// The red dots of the viewer's plan area, from what waits for them.
CommandReply planBars(CommandContext& c) {
    const PlanBoard& b = board(c.service);
    const QString viewer = planViewer(c);
    int invites = 0;
    bool newEnlist = false;
    // One pass serves both roles of the viewer: as the member an entry belongs to, and as the
    // publisher of the plan it points to.
    for (const QVariant& v : b.enlists) {
        const QVariantMap e = v.toMap();
        const qsizetype p = planIndex(b, text(e, QStringLiteral("Pid")));
        if (p < 0)
            continue;
        const QVariantMap plan = b.plans[p].toMap();
        // An invitation counts while it is unanswered and its plan still recruits. The demo
        // account starts with 12, plans 301 to 312; plan 316 is unanswered too, but cancelled.
        if (text(e, QStringLiteral("MemberId")) == viewer &&
            text(e, QStringLiteral("GroupId")) == QLatin1String("Targeted") &&
            text(e, QStringLiteral("AgreeState")) == QLatin1String("0") &&
            text(plan, QStringLiteral("State")) == QLatin1String("APPLING"))
            ++invites;
        // An accepted invitation that awaits payment sets the flag too, as its fields equal those
        // of an application.
        if (text(plan, QStringLiteral("MemberId")) == viewer &&
            text(plan, QStringLiteral("State")) == QLatin1String("APPLING") &&
            text(e, QStringLiteral("AgreeState")) == QLatin1String("1") &&
            text(e, QStringLiteral("ApplyState")) == QLatin1String("APPLING"))
            newEnlist = true;
    }
    // Despite the two names in the reply, total and plan flag carry the same value.
    const QString flag = newEnlist ? QStringLiteral("1") : QStringLiteral("0");
    QVariantMap bars;
    bars.insert(QStringLiteral("TotalInvite"), QString::number(invites));
    bars.insert(QStringLiteral("IsMeTotalNew"), flag);
    bars.insert(QStringLiteral("IsMePlanNew"), flag);
    bars.insert(QStringLiteral("IsMeEnlistNew"), QStringLiteral("0"));
    // This one is fixed by account and not worked out from the board.
    bars.insert(QStringLiteral("IsMePlanPendingNew"),
                viewer == kPlansDemoMember ? QStringLiteral("1") : QStringLiteral("0"));
    bars.insert(QStringLiteral("IsMeEnlistPendingNew"), QStringLiteral("0"));
    return CommandReply::ok(bars);
}

CommandReply planDetail(CommandContext& c) {
    const PlanBoard& b = board(c.service);
    const qsizetype i = planIndex(b, text(c.params, QStringLiteral("id")));
    if (i < 0)
        return CommandReply::fail(-1, QStringLiteral("企划不存在"));
    // Passing the context adds IsFollow, which the lists leave out.
    return CommandReply::ok(planFor(c.service, b.plans[i].toMap(), planViewer(c), &c));
}

CommandReply minePlans(CommandContext& c) {
    const PlanBoard& b = board(c.service);
    const QString viewer = planViewer(c);
    const QString state = text(c.params, QStringLiteral("state"));
    QVariantList shown;
    // Plans are appended as they are published, so walking back from the end shows the newest
    // first.
    for (qsizetype i = b.plans.size() - 1; i >= 0; --i) {
        const QVariantMap p = b.plans[i].toMap();
        if (text(p, QStringLiteral("MemberId")) != viewer)
            continue;
        // An empty state lists the plans of every state.
        if (!state.isEmpty() && text(p, QStringLiteral("State")) != state)
            continue;
        QVariantMap m = planFor(c.service, p, viewer, nullptr);
        // A targeted plan names the creator it was addressed to.
        for (const QVariant& v : b.enlists) {
            const QVariantMap e = v.toMap();
            // Plans that are not Targeted pass through this loop unchanged.
            if (text(e, QStringLiteral("Pid")) != text(p, QStringLiteral("id")) ||
                text(p, QStringLiteral("GroupId")) != QLatin1String("Targeted"))
                continue;
            const PlanPerson& to = planPerson(text(e, QStringLiteral("MemberId")));
            m.insert(QStringLiteral("ToMemberId"), QString::fromUtf8(to.id));
            m.insert(QStringLiteral("ToFirstName"), QString::fromUtf8(to.name));
            m.insert(QStringLiteral("ToFace"), QString::fromUtf8(to.face));
        }
        // Tells whether there are applicants at all; nothing records which of them the publisher
        // has seen.
        m.insert(QStringLiteral("HasNewEnlist"), applicantCount(b, text(p, QStringLiteral("id"))) > 0
                                                     ? QStringLiteral("1")
                                                     : QStringLiteral("0"));
        m.insert(QStringLiteral("HasNewNotice"), QStringLiteral("0"));
        shown.append(m);
    }
    return CommandReply::ok(seeded::page(shown, c.params));
}

// The viewer's applications (MINEENLIST) or invitations (MINEINVITE), newest plan first.
CommandReply mineEnlists(CommandContext& c, bool invitations) {
    // Joins each of the viewer's entries with its plan. The flag chooses between the two lists,
    // which differ in the tests below and share the rest.
    const PlanBoard& b = board(c.service);
    const QString viewer = planViewer(c);
    const QString state = text(c.params, QStringLiteral("state"));
    QVariantList shown;
    for (qsizetype i = b.enlists.size() - 1; i >= 0; --i) {
        const QVariantMap e = b.enlists[i].toMap();
        if (text(e, QStringLiteral("MemberId")) != viewer)
            continue;
        const qsizetype p = planIndex(b, text(e, QStringLiteral("Pid")));
        // The reply needs the plan's fields, so an entry without a plan is left out.
        if (p < 0)
            continue;
        const QVariantMap plan = b.plans[p].toMap();
        const QString planState = text(plan, QStringLiteral("State"));
        // An accepted invitation whose plan became an order is the member's commission like an
        // application that was chosen.
        const bool targeted = text(e, QStringLiteral("GroupId")) == QLatin1String("Targeted");
        // Plan 317 is such a case: accepted, plan PENDING and entry PENDING. It is listed among
        // the applications and among the invitations.
        const bool commissioned = targeted && text(e, QStringLiteral("AgreeState")) == QLatin1String("1") &&
                                  planState != QLatin1String("APPLING") &&
                                  text(e, QStringLiteral("ApplyState")) == planState;
        // The invitation list takes every Targeted entry. The application list takes the Normal
        // ones and, through the exception, Targeted ones that became commissions.
        if (targeted != invitations && !(commissioned && !invitations))
            continue;
        // The filter looks at the plan's state, not the entry's, so a turned-down applicant finds
        // the plan under PENDING.
        if (!state.isEmpty() && state != QLatin1String("All") && planState != state)
            continue;
        // Under APPLING the invitation list shows those still waiting for an answer. Accepted but
        // unpaid ones, like plans 313 and 314, appear with "All" or an empty state.
        if (invitations && state == QLatin1String("APPLING") &&
            text(e, QStringLiteral("AgreeState")) != QLatin1String("0"))
            continue;
        const PlanPerson& owner = planPerson(text(plan, QStringLiteral("MemberId")));
        QVariantMap m = e;
        // The sample pictures are not sent with this list; m is a copy, so the board keeps them.
        m.remove(QStringLiteral("Images"));
        m.insert(QStringLiteral("PTitle"), text(plan, QStringLiteral("Title")));
        m.insert(QStringLiteral("PreEndTime"), text(plan, QStringLiteral("PreEndTime")));
        m.insert(QStringLiteral("AmountMin"), text(plan, QStringLiteral("AmountMin")));
        m.insert(QStringLiteral("AmountMax"), text(plan, QStringLiteral("AmountMax")));
        m.insert(QStringLiteral("PState"), planState);
        m.insert(QStringLiteral("PColseState"), text(plan, QStringLiteral("ColseState")));
        // The prefix keeps the publisher's fields apart from the entry's own, as both have a
        // MemberId.
        m.insert(QStringLiteral("PMemberId"), QString::fromUtf8(owner.id));
        m.insert(QStringLiteral("PFirstName"), QString::fromUtf8(owner.name));
        m.insert(QStringLiteral("PFace"), QString::fromUtf8(owner.face));
        m.insert(QStringLiteral("PMemberType"), QStringLiteral("1"));
        m.insert(QStringLiteral("PVIPState"), QStringLiteral("0"));
        m.insert(QStringLiteral("PVIPSkinColor"), QString());
        m.insert(QStringLiteral("PSkinAvatarImage"), QString());
        m.insert(QStringLiteral("HasNewNotice"), QStringLiteral("0"));
        shown.append(m);
    }
    return CommandReply::ok(seeded::page(shown, c.params));
}

// The applicants of one plan, as its publisher sees them.
CommandReply planApplicants(CommandContext& c) {
    const PlanBoard& b = board(c.service);
    const QString plan = text(c.params, QStringLiteral("id"));
    QVariantList shown;
    for (const QVariant& v : b.enlists) {
        const QVariantMap e = v.toMap();
        // Withdrawn entries are hidden; turned-down ones and unanswered invitations remain in the
        // list.
        if (text(e, QStringLiteral("Pid")) != plan ||
            text(e, QStringLiteral("ApplyState")) == QLatin1String("CANCEL"))
            continue;
        const PlanPerson& who = planPerson(text(e, QStringLiteral("MemberId")));
        QVariantMap m = e;
        // The samples go out under EnlistPhotoImages instead, read from e further down, because m
        // no longer has them.
        m.remove(QStringLiteral("Images"));
        m.insert(QStringLiteral("FirstName"), QString::fromUtf8(who.name));
        m.insert(QStringLiteral("Face"), QString::fromUtf8(who.face));
        m.insert(QStringLiteral("MemberType"), QStringLiteral("1"));
        m.insert(QStringLiteral("VIPState"), QString::fromUtf8(who.id) == QLatin1String("20021")
                                                 ? QStringLiteral("1")
                                                 : QStringLiteral("0"));
        m.insert(QStringLiteral("VIPSkinColor"), QStringLiteral("FF5555"));
        m.insert(QStringLiteral("SkinAvatarImage"), QString());
        m.insert(QStringLiteral("FansNum"), QString::fromUtf8(who.fans));
        m.insert(QStringLiteral("PlanNum"), QString::fromUtf8(who.plans));
        m.insert(QStringLiteral("EnlistPhotoImages"), e.value(QStringLiteral("Images")));
        shown.append(m);
    }
    return CommandReply::ok(seeded::page(shown, c.params));
}

// Serves three cases: a first application, a new one after withdrawing, and the answer to an
// invitation. All checks come before the first write, so a refused request leaves the board alone.
CommandReply applyPlan(CommandContext& c) {
    PlanBoard& b = board(c.service);
    const QString viewer = planViewer(c);
    if (viewer.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请登录"));
    // In this command pid names the plan, while id is the invitation being answered and is empty
    // for an ordinary application.
    const qsizetype p = planIndex(b, text(c.params, QStringLiteral("pid")));
    if (p < 0)
        return CommandReply::fail(-1, QStringLiteral("企划不存在"));
    const QVariantMap plan = b.plans[p].toMap();
    if (text(plan, QStringLiteral("MemberId")) == viewer)
        return CommandReply::fail(-1, QStringLiteral("不能应征自己的企划"));
    if (text(plan, QStringLiteral("State")) != QLatin1String("APPLING") ||
        text(plan, QStringLiteral("ColseState")) == QLatin1String("2"))
        return CommandReply::fail(-1, QStringLiteral("企划已结束招募"));
    // toInt fails on text such as "60.5", so the fee is a whole number of yuan; 50 and 9999
    // themselves are accepted.
    bool ok = false;
    const int amount = text(c.params, QStringLiteral("Amount")).toInt(&ok);
    if (!ok || amount < 50 || amount > 9999)
        return CommandReply::fail(-1, QStringLiteral("请填写50至9999的稿酬"));
    // The same flag is reused, as toInt sets it anew on each call.
    const int days = text(c.params, QStringLiteral("Days")).toInt(&ok);
    if (!ok || days < 1)
        return CommandReply::fail(-1, QStringLiteral("请填写完成稿件所需时间"));
    const QDate begin =
        QDate::fromString(text(c.params, QStringLiteral("BeginTime")), QStringLiteral("yyyy-M-d"));
    if (!begin.isValid())
        return CommandReply::fail(-1, QStringLiteral("请选择预计开始时间"));
    const QString invitation = text(c.params, QStringLiteral("id"));
    // Looked up by plan and viewer, so e is the viewer's own entry or -1.
    qsizetype e = enlistOf(b, text(plan, QStringLiteral("id")), viewer);
    if (!invitation.isEmpty()) {
        // The id sent must be that of the viewer's own entry on this plan; the id of somebody
        // else's invitation does not match.
        if (e < 0 || text(b.enlists[e].toMap(), QStringLiteral("id")) != invitation)
            return CommandReply::fail(-1, QStringLiteral("邀请不存在"));
    } else if (text(plan, QStringLiteral("GroupId")) == QLatin1String("Targeted")) {
        // Even the invited creator gets this answer when the request does not name the invitation.
        return CommandReply::fail(-1, QStringLiteral("该企划仅邀请的画师可以应征"));
    } else if (e >= 0 &&
               text(b.enlists[e].toMap(), QStringLiteral("ApplyState")) != QLatin1String("CANCEL")) {
        // A withdrawn entry passes this test and is filled again below under its old id.
        return CommandReply::fail(-1, QStringLiteral("已经应征过该企划"));
    }
    // Reached with -1 just for a first application to a Normal plan; the other two cases already
    // have an entry.
    if (e < 0) {
        b.enlists.append(
            makeEnlist(b.nextEnlist++, plan, viewer, QStringLiteral("1"), QStringLiteral("APPLING"), amount));
        // The entry was appended, so it is the last one.
        e = b.enlists.size() - 1;
    }
    // From here the three cases are alike. These writes accept an open invitation, bring a
    // withdrawn entry back to APPLING, and replace the dates that makeEnlist filled in.
    QVariantMap m = b.enlists[e].toMap();
    m.insert(QStringLiteral("AgreeState"), QStringLiteral("1"));
    m.insert(QStringLiteral("ApplyState"), QStringLiteral("APPLING"));
    m.insert(QStringLiteral("Amount"), payments::textOf(qint64(amount) * 100));
    m.insert(QStringLiteral("Days"), QString::number(days));
    m.insert(QStringLiteral("BeginTimeTitle"), begin.toString(QStringLiteral("yyyy-MM-dd")));
    // Starting on 2026-12-20 with 7 days gives 2026-12-27.
    m.insert(QStringLiteral("EndTimeTitle"), begin.addDays(days).toString(QStringLiteral("yyyy-MM-dd")));
    // A sample chosen from the portfolio comes as its work's id: it is shown by that work's picture.
    QVariantList samples = c.params.value(QStringLiteral("Images")).toList();
    const QVariantMap works =
        c.service.seed(QStringLiteral("painters")).value(QStringLiteral("own_works")).toMap();
    // The loop variable is a reference, so assigning the changed map to v updates the list.
    for (QVariant& v : samples) {
        QVariantMap sample = v.toMap();
        const QString work = text(sample, QStringLiteral("Proid"));
        // Samples that already have a path, and those without a work id, stay as sent.
        if (!text(sample, QStringLiteral("Path")).isEmpty() || work.isEmpty())
            continue;
        for (const QVariant& group : works)
            for (const QVariant& w : group.toList())
                if (text(w.toMap(), QStringLiteral("ProId")) == work) {
                    const QVariantList pictures = w.toMap().value(QStringLiteral("images")).toList();
                    if (!pictures.isEmpty())
                        sample.insert(QStringLiteral("Path"),
                                      text(pictures.first().toMap(), QStringLiteral("imageUrl")));
                }
        // The request spells the key Proid and the stored samples use ProId. It is set even when
        // the work was not found, in which case there is no Path.
        sample.insert(QStringLiteral("ProId"), work);
        v = sample;
    }
    m.insert(QStringLiteral("Images"), samples);
    // m is a copy, so the terms take effect on the board with this assignment.
    b.enlists[e] = m;
    // The plan's owner learns of the application on its own side of the plan.
    QString applicant =
        settings::memberByUid(c.service, viewer).value(QStringLiteral("FirstName")).toString();
    // Members without a name in the settings records get the one from the person table.
    if (applicant.isEmpty())
        applicant = plans::personName(viewer);
    // Posted after the entry is stored, with the plan's id as its target.
    notices::post(c.service, text(plan, QStringLiteral("MemberId")), QStringLiteral("mbPlan"),
                  text(plan, QStringLiteral("id")), QStringLiteral("收到新的应征"),
                  QString(QStringLiteral("画师「") + applicant + QStringLiteral("」应征了你的企划「") +
                          text(plan, QStringLiteral("Title")) + QStringLiteral("」，稿酬 ") +
                          QString::number(amount) + QStringLiteral(" 元。")));
    return CommandReply::ok(true);
}

// A step on a plan of the viewer's own (the sweep's unknown ids change nothing).
CommandReply ownPlanStep(CommandContext& c, const std::function<void(PlanBoard&, qsizetype)>& step) {
    // Common guard for the publisher's commands: step runs once, with a valid position of a plan
    // that belongs to the viewer. The result of the command does not depend on what step does.
    PlanBoard& b = board(c.service);
    const QString id = text(c.params, QStringLiteral("id"));
    if (id.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("缺少参数 id"));
    const qsizetype p = planIndex(b, id);
    if (p < 0)
        return CommandReply::ok(true);
    if (text(b.plans[p].toMap(), QStringLiteral("MemberId")) != planViewer(c))
        return CommandReply::fail(-1, QStringLiteral("无权操作该企划"));
    step(b, p);
    return CommandReply::ok(true);
}

// A step on one of the viewer's own applications or invitations, by its id or its plan's.
CommandReply ownEnlistStep(CommandContext& c, bool byPlan,
                           const std::function<void(PlanBoard&, qsizetype)>& step) {
    // byPlan tells what the id names. When true it is a plan, and the viewer's entry on it is
    // meant; when false it is the entry itself.
    PlanBoard& b = board(c.service);
    const QString id = text(c.params, QStringLiteral("id"));
    if (id.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("缺少参数 id"));
    const qsizetype e = byPlan ? enlistOf(b, id, planViewer(c)) : enlistIndex(b, id);
    // A known plan without an entry of the viewer is an error. Any other id that finds nothing
    // counts as done, with nothing changed.
    if (e < 0)
        return byPlan && planIndex(b, id) >= 0 ? CommandReply::fail(-1, QStringLiteral("未应征该企划"))
                                               : CommandReply::ok(true);
    step(b, e);
    return CommandReply::ok(true);
}

// An empty close leaves ColseState as it is, so that a change of state does not undo a stop. An
// unknown plan is ignored.
void setPlanState(PlanBoard& b, const QString& plan, const QString& state, const QString& close) {
    const qsizetype p = planIndex(b, plan);
    if (p < 0)
        return;
    setField(b.plans, p, "State", state);
    if (!close.isEmpty())
        setField(b.plans, p, "ColseState", close);
}

// The offer of one applicant, with each node's share of the fee.
std::optional<QVariantMap> offerOf(const PlanBoard& b, const QString& enlistId) {
    // Gives no value when the entry or its plan is missing. choosePlan shows the result and
    // payPlan charges from it, so both work with the same figures.
    const qsizetype e = enlistIndex(b, enlistId);
    if (e < 0)
        return std::nullopt;
    const QVariantMap x = b.enlists[e].toMap();
    const qsizetype p = planIndex(b, text(x, QStringLiteral("Pid")));
    if (p < 0)
        return std::nullopt;
    const QVariantMap plan = b.plans[p].toMap();
    const PlanPerson& who = planPerson(text(x, QStringLiteral("MemberId")));
    // Counted in hundredths of a yuan. An amount that does not parse counts as 0, and then all
    // node shares are 0 too.
    const qint64 total = payments::fenOf(text(x, QStringLiteral("Amount"))).value_or(0);
    QVariantMap m;
    for (const char* key : {"id", "MemberId", "GroupId", "Amount", "BeginTimeTitle", "Days", "EndTimeTitle"})
        m.insert(QString::fromUtf8(key), text(x, QString::fromUtf8(key)));
    m.insert(QStringLiteral("Face"), QString::fromUtf8(who.face));
    m.insert(QStringLiteral("FirstName"), QString::fromUtf8(who.name));
    m.insert(QStringLiteral("MemberType"), QStringLiteral("1"));
    m.insert(QStringLiteral("VIPState"), QStringLiteral("0"));
    m.insert(QStringLiteral("VIPSkinColor"), QString());
    QVariantList nodes;
    // before is the previous node's cumulative percentage and shared the sum given out so far.
    qint64 before = 0;
    qint64 shared = 0;
    const QVariantList planNodeList = plan.value(QStringLiteral("Nodes")).toList();
    for (qsizetype i = 0; i < planNodeList.size(); ++i) {
        QVariantMap n = planNodeList[i].toMap();
        // For a fee of 500 yuan and nodes at 30, 60 and 100: 50000 * 30 / 100 = 15000 twice, then
        // 50000 - 30000 = 20000, so 150, 150 and 200 yuan. Adding 50 before the division rounds to
        // the nearest hundredth.
        const qint64 pre = text(n, QStringLiteral("Pre")).toLongLong();
        // The last node takes what rounding left, so the nodes add up to the fee.
        const qint64 share =
            i + 1 == planNodeList.size() ? total - shared : (total * (pre - before) + 50) / 100;
        shared += share;
        before = pre;
        // Set on a copy of the node; the plan on the board keeps its nodes without amounts.
        n.insert(QStringLiteral("Amount"), payments::textOf(share));
        nodes.append(n);
    }
    m.insert(QStringLiteral("Nodes"), nodes);
    return m;
}

CommandReply choosePlan(CommandContext& c) {
    // Shows the offer and changes nothing; the choice takes effect when the order from payPlan is
    // paid.
    const PlanBoard& b = board(c.service);
    const std::optional<QVariantMap> offer = offerOf(b, text(c.params, QStringLiteral("id")));
    if (!offer)
        return CommandReply::fail(-1, QStringLiteral("应征不存在"));
    return CommandReply::ok(*offer);
}

// Creates the order for the chosen entry. The plan and its entries stay as they are until planPaid
// runs, so an unpaid order binds nobody.
CommandReply payPlan(CommandContext& c) {
    PlanBoard& b = board(c.service);
    const QString eid = text(c.params, QStringLiteral("id"));
    const std::optional<QVariantMap> offer = offerOf(b, eid);
    if (!offer)
        return CommandReply::fail(-1, QStringLiteral("应征不存在"));
    // Neither position needs a test here, because offerOf returned a value and so found both the
    // entry and its plan.
    const qsizetype e = enlistIndex(b, eid);
    const QVariantMap x = b.enlists[e].toMap();
    const qsizetype p = planIndex(b, text(x, QStringLiteral("Pid")));
    const QVariantMap plan = b.plans[p].toMap();
    const QString viewer = planViewer(c);
    if (!viewer.isEmpty() && text(plan, QStringLiteral("MemberId")) != viewer)
        return CommandReply::fail(-1, QStringLiteral("无权操作该企划"));
    // Once planPaid has moved the plan to PENDING, no further order can be made for it here.
    if (text(plan, QStringLiteral("State")) != QLatin1String("APPLING"))
        return CommandReply::fail(-1, QStringLiteral("企划已选定画师"));
    // An invitation carries no fee until applyPlan accepts it, so there would be nothing to
    // charge.
    if (text(x, QStringLiteral("AgreeState")) != QLatin1String("1"))
        return CommandReply::fail(-1, QStringLiteral("画师尚未接受邀请"));
    const QString nid = text(c.params, QStringLiteral("nid"));
    qint64 total = payments::fenOf(text(*offer, QStringLiteral("Amount"))).value_or(0);
    if (nid != QLatin1String("0")) {
        // -1 marks that no node matched; 0 could not serve, being a possible share. With a fee of
        // 500 yuan, node "2" gives 15000.
        total = -1;
        for (const QVariant& v : offer->value(QStringLiteral("Nodes")).toList())
            if (text(v.toMap(), QStringLiteral("id")) == nid)
                total = payments::fenOf(text(v.toMap(), QStringLiteral("Amount"))).value_or(0);
        if (total < 0)
            return CommandReply::fail(-1, QStringLiteral("节点不存在"));
    }
    // These details are what planPaid gets to work from, so their keys must stay the same on both
    // sides.
    QVariantMap details;
    details.insert(QStringLiteral("eid"), eid);
    details.insert(QStringLiteral("pid"), text(plan, QStringLiteral("id")));
    details.insert(QStringLiteral("nid"), nid);
    // The fee is held for the commission until its milestones pay the painter.
    details.insert(QStringLiteral("escrow"),
                   QString(QStringLiteral("PL") + text(plan, QStringLiteral("id"))));
    return CommandReply::ok(payments::create(c, QString::fromUtf8(kPlanOrder), total, details));
}

// A paid plan order makes the plan an order in progress with its chosen creator.
const bool planPaid = payments::registerPaidEffect(kPlanOrder, [](LocalService& service,
                                                                  const QVariantMap& order) {
    // Runs when the payment goes through, in a later call than payPlan. It finds plan and entry
    // again by their ids, because positions from the earlier call might no longer hold.
    PlanBoard& b = board(service);
    const QVariantMap details = order.value(QStringLiteral("details")).toMap();
    const QString pid = text(details, QStringLiteral("pid"));
    const QString eid = text(details, QStringLiteral("eid"));
    // With the empty last argument ColseState keeps its value.
    setPlanState(b, pid, QStringLiteral("PENDING"), QString());
    // The chosen entry takes the plan's new state, which planFor relies on, and the rest are
    // turned down. If 9102 is paid on plan 41, it becomes PENDING while 9101 and 9103 become
    // REJECT. Withdrawn entries stay CANCEL.
    for (qsizetype i = 0; i < b.enlists.size(); ++i) {
        const QVariantMap e = b.enlists[i].toMap();
        if (text(e, QStringLiteral("Pid")) != pid ||
            text(e, QStringLiteral("ApplyState")) == QLatin1String("CANCEL"))
            continue;
        setField(b.enlists, i, "ApplyState",
                 text(e, QStringLiteral("id")) == eid ? QStringLiteral("PENDING") : QStringLiteral("REJECT"));
    }
    const qsizetype p = planIndex(b, pid);
    if (p < 0)
        return;
    // This copy must be taken after setPlanState. It is stored back whole at the end, and an
    // earlier copy would put the plan back to APPLING.
    QVariantMap plan = b.plans[p].toMap();
    // The notice goes to the chosen creator and is skipped when the entry is not found.
    if (const qsizetype e = enlistIndex(b, eid); e >= 0)
        notices::postPlanOrder(
            service, text(b.enlists[e].toMap(), QStringLiteral("MemberId")), pid,
            QStringLiteral("企划已选定"),
            QString(QStringLiteral("「") + plans::personName(text(plan, QStringLiteral("MemberId"))) +
                    QStringLiteral("」选定你为企划「") + text(plan, QStringLiteral("Title")) +
                    QStringLiteral("」的画师，稿酬已支付，企划开始。")));
    QVariantList nodes = plan.value(QStringLiteral("Nodes")).toList();
    const QString nid = text(details, QStringLiteral("nid"));
    for (QVariant& v : nodes) {
        QVariantMap n = v.toMap();
        // Node id "0" stands for the whole fee and marks every node paid; otherwise just the named
        // one is marked.
        if (nid == QLatin1String("0") || text(n, QStringLiteral("id")) == nid)
            n.insert(QStringLiteral("IsPayed"), QStringLiteral("1"));
        // Nodes are copied out of the list, so each goes back into it before the list returns to
        // the plan.
        v = n;
    }
    plan.insert(QStringLiteral("Nodes"), nodes);
    b.plans[p] = plan;
});

// The lambda runs once during static initialisation, and the constructors of the temporaries do
// the registering. The constant exists to give it a place to run.
const bool planHandlers = [] {
    (void)HandlerRegistration("PLANSQUARE", &planSquare);
    (void)HandlerRegistration("PLANBARS", &planBars);
    (void)HandlerRegistration("PLANDETAIL", &planDetail);
    (void)HandlerRegistration("MINEPLANS", &minePlans);
    (void)HandlerRegistration("MINEENLIST", [](CommandContext& c) { return mineEnlists(c, false); });
    (void)HandlerRegistration("MINEINVITE", [](CommandContext& c) { return mineEnlists(c, true); });
    (void)HandlerRegistration("MINEPLANENLIST", &planApplicants);
    (void)HandlerRegistration("APPLYPLAN", &applyPlan);
    (void)HandlerRegistration("CHOOSEPLAN", &choosePlan);
    (void)HandlerRegistration("DOPAYPLAN", &payPlan);
    (void)HandlerRegistration("PLANCATES", [](CommandContext&) {
        // Built from the table makePlan uses, so a category picked from this reply matches the
        // plans' Cate exactly.
        QStringList cates;
        for (const char* cate : kPlanCates)
            cates << QString::fromUtf8(cate);
        return CommandReply::ok(QVariantMap{{QStringLiteral("Cates"), cates}});
    });
    (void)HandlerRegistration("DOSTOPPLAN", [](CommandContext& c) {
        // State stays APPLING, so DOSTARTPLAN can take the stop back.
        return ownPlanStep(
            c, [](PlanBoard& b, qsizetype p) { setField(b.plans, p, "ColseState", QStringLiteral("1")); });
    });
    (void)HandlerRegistration("DOSTARTPLAN", [](CommandContext& c) {
        // Touches ColseState alone: a plan whose State has left APPLING does not return to the
        // square or accept applications through this.
        return ownPlanStep(
            c, [](PlanBoard& b, qsizetype p) { setField(b.plans, p, "ColseState", QStringLiteral("0")); });
    });
    (void)HandlerRegistration("DOCANCELPLAN", [](CommandContext& c) {
        return ownPlanStep(c, [](PlanBoard& b, qsizetype p) {
            // The id is read from the found plan, since setPlanState and the entries' Pid work by
            // id and not by position.
            const QString id = text(b.plans[p].toMap(), QStringLiteral("id"));
            setPlanState(b, id, QStringLiteral("CANCEL"), QStringLiteral("2"));
            // Applications still waiting are turned down along with the plan; withdrawn ones keep
            // CANCEL.
            for (qsizetype i = 0; i < b.enlists.size(); ++i)
                if (text(b.enlists[i].toMap(), QStringLiteral("Pid")) == id &&
                    text(b.enlists[i].toMap(), QStringLiteral("ApplyState")) == QLatin1String("APPLING"))
                    setField(b.enlists, i, "ApplyState", QStringLiteral("REJECT"));
        });
    });
    (void)HandlerRegistration("DOCANCELENLIST", [](CommandContext& c) {
        // Here the id is the plan's, and the entry is the viewer's own on that plan.
        return ownEnlistStep(c, true, [](PlanBoard& b, qsizetype e) {
            // The entry is marked and not removed, so positions stay valid and applyPlan can bring
            // it back.
            setField(b.enlists, e, "ApplyState", QStringLiteral("CANCEL"));
        });
    });
    (void)HandlerRegistration("REJECTINVITE", [](CommandContext& c) {
        // The id is the invitation's own. Declining also ends the plan, which was meant for this
        // one creator.
        return ownEnlistStep(c, false, [](PlanBoard& b, qsizetype e) {
            setField(b.enlists, e, "AgreeState", QStringLiteral("2"));
            // ColseState is left alone, while DOCANCELINVITE below sets it to "2" together with
            // CANCEL.
            setPlanState(b, text(b.enlists[e].toMap(), QStringLiteral("Pid")), QStringLiteral("REJECT"),
                         QString());
        });
    });
    // The publisher withdraws the invitation of a targeted plan, which closes the plan.
    (void)HandlerRegistration("DOCANCELINVITE", [](CommandContext& c) {
        return ownEnlistStep(c, false, [](PlanBoard& b, qsizetype e) {
            // The entry and its plan both end as CANCEL, so the invitation drops out of the count
            // in planBars.
            setField(b.enlists, e, "ApplyState", QStringLiteral("CANCEL"));
            setPlanState(b, text(b.enlists[e].toMap(), QStringLiteral("Pid")), QStringLiteral("CANCEL"),
                         QStringLiteral("2"));
        });
    });
    return true;
}();

} // namespace

// What the publishing and order handlers share of the board (plans_state.h).
namespace plans {

// Hands out the live list, built first if need be. Writing through it changes the board, and
// appending may move its elements, so no reference to an element should outlive an append.
QVariantList& boardPlans(LocalService& service) {
    return board(service).plans;
}

// Entries added through this list need a Pid that names a plan, since the lists skip those without
// one.
QVariantList& boardEnlists(LocalService& service) {
    return board(service).enlists;
}

// Gives other handlers the same rule for who is asking, so a plan is published and edited under
// one identity.
QString viewerOf(CommandContext& c) {
    return planViewer(c);
}

// An id missing from the table gets the fallback row's name, never an empty text.
QString personName(const QString& id) {
    return QString::fromUtf8(planPerson(id).name);
}

QString personFace(const QString& id) {
    return QString::fromUtf8(planPerson(id).face);
}

// The plan must already carry its id and GroupId, as the new entry copies both.
void invite(LocalService& service, const QVariantMap& plan, const QString& member) {
    PlanBoard& b = board(service);
    const QString pid = text(plan, QStringLiteral("id"));
    for (qsizetype i = 0; i < b.enlists.size(); ++i)
        if (text(b.enlists[i].toMap(), QStringLiteral("Pid")) == pid) {
            // A plan that has an entry gets it re-addressed under the same id, so saving the plan
            // again does not add a second one.
            setField(b.enlists, i, "MemberId", member);
            return;
        }
    // AgreeState "0" makes it an open invitation, and the amount 0 leaves the terms blank until
    // applyPlan fills them in.
    b.enlists.append(
        makeEnlist(b.nextEnlist++, plan, member, QStringLiteral("0"), QStringLiteral("APPLING"), 0));
    notices::post(service, member, QStringLiteral("mbPlan"), pid, QStringLiteral("企划邀请"),
                  QString(QStringLiteral("画师「") + personName(text(plan, QStringLiteral("MemberId"))) +
                          QStringLiteral("」邀请你参加企划「") + text(plan, QStringLiteral("Title")) +
                          QStringLiteral("」。")));
}

} // namespace plans
} // namespace local

// OC gifts as state: the member's holdings of each gift, the daily members' ticket, gifts given
// to characters (the member's intimacy with each, the characters' popularity on the boards),
// gift orders paid through the ledger, the member's gift records and each character's gift
// records, the characters' reward walls and closest members, and the rank boards by period and
// date.
//
// The seed ("oc_rewards") holds the catalogue, the member's starting holdings and intimacy, the
// characters on the boards with their base scores, the givers, the member's records and the
// walls. Everything a command changes lives under "rewards.*" in the state; a test sets
// "rewards.vip" to "0" or "1" to answer as for a member without or with a membership.
#include "oc_tags.h"
#include "payments.h"
#include "seeded.h"

#include <QDateTime>
#include <algorithm>

namespace local::oc_rewards {
namespace {

using seeded::text;

// Answers the gift commands by mixing fixed seed data with the changes kept in the service state.
// Holdings, intimacy and the member's records are copied from the seed when first read, while
// board scores and characters' histories are worked out anew on each request and joined with what
// was given here. DOREWARD is where the parts meet: it takes a unit from the holdings, then adds
// to intimacy, recent points, three boards and two record lists. Gifts come in through a daily
// claim or through an order whose paid effect adds them later.
const QString kHoldings = QStringLiteral("rewards.holdings");     // gift id -> {"in", "out"}
const QString kIntimacy = QStringLiteral("rewards.intimacy");     // OC id -> the member's points
const QString kRecent = QStringLiteral("rewards.recent");         // OC id -> points given since start
const QString kPopularity = QStringLiteral("rewards.popularity"); // board key -> {OC id -> points}
const QString kClaimedOn = QStringLiteral("rewards.claimedOn");   // the day the ticket was claimed
const QString kLogs = QStringLiteral("rewards.logs");             // the member's records, newest first
const QString kOcLogs = QStringLiteral("rewards.ocLogs");         // OC id -> records given since start
// One counter serves the member's records and the characters' records, so the two lists do not
// share an id.
const QString kNextLog = QStringLiteral("rewards.nextLog");
const QString kVip = QStringLiteral("rewards.vip");

QVariantMap rewardSeed(CommandContext& c) {
    return c.service.seed(QStringLiteral("oc_rewards"));
}

// The same text gives the same number in every run (Qt's own hash is seeded per process).
quint32 stableHash(const QString& s) {
    // Unsigned arithmetic wraps at 32 bits, so overflow is well defined here. Daily and monthly
    // scores, seeded histories and friend lists all derive from this value, and changing either
    // constant would reshuffle them.
    quint32 h = 2166136261u;
    for (const QChar ch : s) {
        h ^= ch.unicode();
        h *= 16777619u;
    }
    return h;
}

// A missing key or text that is no whole number reads as 0. Both number text and stored integers
// are accepted, which matters because changeHolding() writes integers into the holdings.
qint64 number(const QVariantMap& m, const QString& key) {
    return m.value(key).toLongLong();
}

QString today() {
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

QString nowText(const char* format) {
    return QDateTime::currentDateTime().toString(QString::fromUtf8(format));
}

// ---- the member

bool memberIsVip(CommandContext& c) {
    // The state key wins over everything, even for a session that is not the demo one. Without it
    // only the demo session can have a membership, read from that account's seeded profile.
    if (c.service.state().contains(kVip))
        return c.service.state().value(kVip).toString() == QLatin1String("1");
    const QVariantMap demo =
        c.service.seed(QStringLiteral("account")).value(QStringLiteral("login_answer")).toMap();
    if (c.sessionId != text(demo, QStringLiteral("SessionId")))
        return false;
    const QVariantMap profile = c.service.seed(QStringLiteral("account"))
                                    .value(QStringLiteral("member_profiles"))
                                    .toMap()
                                    .value(text(demo, QStringLiteral("Uid")))
                                    .toMap();
    return text(profile, QStringLiteral("VIPState")) == QLatin1String("1");
}

// Returns the seeded login answer whatever session is asking; the records made here are signed
// with it.
QVariantMap demoMember(CommandContext& c) {
    return c.service.seed(QStringLiteral("account")).value(QStringLiteral("login_answer")).toMap();
}

// ---- the gifts

QVariantList gifts(CommandContext& c) {
    return rewardSeed(c).value(QStringLiteral("gifts")).toList();
}

std::optional<QVariantMap> giftOf(CommandContext& c, const QString& id) {
    for (const QVariant& v : gifts(c))
        if (text(v.toMap(), QStringLiteral("id")) == id)
            return v.toMap();
    return std::nullopt;
}

QVariantMap holdings(CommandContext& c) {
    if (!c.service.state().contains(kHoldings))
        c.service.state().insert(kHoldings, rewardSeed(c).value(QStringLiteral("holdings")));
    return c.service.state().value(kHoldings).toMap();
}

// Adds to what came in or went out of one gift.
void changeHolding(CommandContext& c, const QString& gid, qint64 in, qint64 out) {
    // "in" and "out" are running totals, and the stock is their difference. With 5 in and 2 out,
    // giving one makes it 3 out and leaves 2. A gift without an entry starts from 0 for both.
    QVariantMap all = holdings(c);
    QVariantMap h = all.value(gid).toMap();
    h.insert(QStringLiteral("in"), number(h, QStringLiteral("in")) + in);
    h.insert(QStringLiteral("out"), number(h, QStringLiteral("out")) + out);
    all.insert(gid, h);
    c.service.state().insert(kHoldings, all);
}

qint64 held(CommandContext& c, const QString& gid) {
    const QVariantMap h = holdings(c).value(gid).toMap();
    return number(h, QStringLiteral("in")) - number(h, QStringLiteral("out"));
}

// A gift as the panel lists it, with the member's counts.
QVariantMap ticketGoods(CommandContext& c, const QVariantMap& gift) {
    QVariantMap out;
    for (const char* key : {"id", "Title", "Banner", "Price", "IsVIP"})
        out.insert(QString::fromUtf8(key), gift.value(QString::fromUtf8(key)));
    // A gift the member never had has no entry, so all three counts come out as "0".
    const QVariantMap h = holdings(c).value(text(gift, QStringLiteral("id"))).toMap();
    const qint64 in = number(h, QStringLiteral("in")), gone = number(h, QStringLiteral("out"));
    out.insert(QStringLiteral("InTotal"), QString::number(in));
    out.insert(QStringLiteral("OutTotal"), QString::number(gone));
    out.insert(QStringLiteral("Total"), QString::number(in - gone));
    return out;
}

// ---- intimacy and popularity

qint64 intimacy(CommandContext& c, const QString& ocid) {
    if (!c.service.state().contains(kIntimacy))
        c.service.state().insert(kIntimacy, rewardSeed(c).value(QStringLiteral("intimacy")));
    return c.service.state().value(kIntimacy).toMap().value(ocid).toLongLong();
}

// 1 up to 9 points, 2 up to 99, 3 below 999, then 4: the bar of the panel starts again there.
qint64 levelOf(qint64 points) {
    // The limits are uneven: 9 and 99 still belong to the lower level, but 999 is already level 4,
    // so 998 gives 3 and 999 gives 4.
    if (points <= 9)
        return 1;
    if (points <= 99)
        return 2;
    if (points < 999)
        return 3;
    return 4;
}

// The key names one board of one period, such as "daily:20261215", "monthly:202612" or "total:".
// It is used both to file given points and as part of the hashed text in ranking(), so its form
// must be the same everywhere.
QString boardKey(const QString& topType, const QString& date) {
    return topType + QLatin1Char(':') + date;
}

qint64 popularity(CommandContext& c, const QString& key, const QString& ocid) {
    return c.service.state().value(kPopularity).toMap().value(key).toMap().value(ocid).toLongLong();
}

void addPopularity(CommandContext& c, const QString& key, const QString& ocid, qint64 points) {
    // The nested maps are copies, so the board goes back into the whole map and that into the
    // state. A first gift creates both entries.
    QVariantMap all = c.service.state().value(kPopularity).toMap();
    QVariantMap board = all.value(key).toMap();
    board.insert(ocid, board.value(ocid).toLongLong() + points);
    all.insert(key, board);
    c.service.state().insert(kPopularity, all);
}

// ---- the characters

QVariantList ownOcs(CommandContext& c) {
    // Once "ocOwned" exists in the state it replaces the seeded list entirely, even when it is
    // empty.
    if (c.service.state().contains(QStringLiteral("ocOwned")))
        return c.service.state().value(QStringLiteral("ocOwned")).toList();
    return c.service.seed(QStringLiteral("oc"))
        .value(QStringLiteral("owned"))
        .toMap()
        .value(QStringLiteral("character"))
        .toList();
}

bool ownsOc(CommandContext& c, const QString& ocid) {
    for (const QVariant& v : ownOcs(c))
        if (text(v.toMap(), QStringLiteral("id")) == ocid)
            return true;
    return false;
}

// Name, face and owner of a character from the boards or the OC records.
QVariantMap ocInfo(CommandContext& c, const QString& ocid) {
    // Board characters are searched first, then the member's own, then the seeded others, and the
    // first match wins. An unknown id still gets a name and a face but no "MemberId", so rows can
    // be built for it.
    for (const QVariant& v : rewardSeed(c).value(QStringLiteral("boardOcs")).toList())
        if (text(v.toMap(), QStringLiteral("id")) == ocid)
            return v.toMap();
    QVariantList records = ownOcs(c);
    records.append(c.service.seed(QStringLiteral("oc"))
                       .value(QStringLiteral("detail"))
                       .toMap()
                       .value(QStringLiteral("others"))
                       .toList());
    for (const QVariant& v : records)
        if (text(v.toMap(), QStringLiteral("id")) == ocid)
            return v.toMap();
    return {{QStringLiteral("id"), ocid},
            {QStringLiteral("OCName"), QStringLiteral("OC")},
            {QStringLiteral("OCFace"), QStringLiteral("demo/avatar.png")}};
}

// ---- the boards

struct BoardPeriod {
    QString topType; // "daily", "monthly" or "total"
    QString date;    // "yyyyMMdd", "yyyyMM" or ""
    // False only for a daily or monthly date that cannot be parsed; the all-time board is valid
    // whatever date is sent.
    bool valid = true;
};

// What a board request asks for. Another period counts as the all-time board; a day or month
// that is missing is today's; one that is no date is refused.
BoardPeriod periodOf(const QVariantMap& params) {
    BoardPeriod p;
    p.topType = text(params, QStringLiteral("topType"));
    const QString date = text(params, QStringLiteral("date"));
    if (p.topType == QLatin1String("daily")) {
        p.date = date.isEmpty() ? QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) : date;
        // Parsing checks the calendar too, so "20260230" is refused and not just text of the wrong
        // shape.
        p.valid = QDate::fromString(p.date, QStringLiteral("yyyyMMdd")).isValid();
    } else if (p.topType == QLatin1String("monthly")) {
        p.date = date.isEmpty() ? QDate::currentDate().toString(QStringLiteral("yyyyMM")) : date;
        // "01" makes the month a full date that can be parsed: "202612" becomes "20261201", while
        // "202613" is refused.
        p.valid = QDate::fromString(p.date + QStringLiteral("01"), QStringLiteral("yyyyMMdd")).isValid();
    } else {
        // The date stays empty here even if one was sent, which gives the all-time board its
        // single key "total:".
        p.topType = QStringLiteral("total");
    }
    return p;
}

// Leaving the date out makes periodOf() fill in today's day or month.
BoardPeriod currentPeriod(const QString& topType) {
    return periodOf({{QStringLiteral("topType"), topType}});
}

struct BoardPlace {
    QVariantMap oc;
    qint64 score = 0;
};

// Every character of the boards with its score for the period, best first; the board itself
// is the first `boardSize` of them. The boards start on the seed's first day.
QList<BoardPlace> ranking(CommandContext& c, const BoardPeriod& p) {
    QList<BoardPlace> out;
    if (!p.valid)
        return out;
    const QDate start = QDate::fromString(text(rewardSeed(c), QStringLiteral("boardStart")), Qt::ISODate);
    if (p.topType == QLatin1String("daily") && QDate::fromString(p.date, QStringLiteral("yyyyMMdd")) < start)
        return out;
    // Months are compared by their first day, so the starting month has a board even if the start
    // falls later in it: for a start on 2026-03-15, "202603" is kept and "202602" is not.
    if (p.topType == QLatin1String("monthly") &&
        QDate::fromString(p.date + QStringLiteral("01"), QStringLiteral("yyyyMMdd")) <
            QDate(start.year(), start.month(), 1))
        return out;
    const QString key = boardKey(p.topType, p.date);
    for (const QVariant& v : rewardSeed(c).value(QStringLiteral("boardOcs")).toList()) {
        const QVariantMap oc = v.toMap();
        const QString id = text(oc, QStringLiteral("id"));
        const qint64 base = number(oc, QStringLiteral("base"));
        // The board key is part of the hashed text, so a character's seeded score can differ from
        // one date to the next but is the same on each request for one date.
        const quint32 h = stableHash(key + id);
        qint64 score = 0;
        // Seeded part for a base of 1000: a day gives 40 plus 0 to 59, a month 1000 plus 0 to 399,
        // and the all-time board 9000 with no hash in it.
        if (p.topType == QLatin1String("daily"))
            score = base / 25 + h % 60;
        else if (p.topType == QLatin1String("monthly"))
            score = base + h % 400;
        else
            score = base * 9;
        out.append({oc, score + popularity(c, key, id)});
    }
    // A stable sort keeps characters with equal scores in seed order, so ranks do not jump between
    // requests.
    std::stable_sort(out.begin(), out.end(),
                     [](const BoardPlace& a, const BoardPlace& b) { return a.score > b.score; });
    return out;
}

// How many characters a board holds: the all-time board twelve, the others by their date, so
// the pages meet boards of twelve, five, three and one.
qsizetype boardSize(const BoardPeriod& p) {
    if (p.topType == QLatin1String("daily")) {
        static constexpr qsizetype byDay[] = {12, 12, 1, 3, 5};
        // The day modulo 5 picks the size: the 15th gives 0 and twelve places, the 17th gives 2
        // and one place, the 19th gives 4 and five places.
        return byDay[QDate::fromString(p.date, QStringLiteral("yyyyMMdd")).day() % 5];
    }
    if (p.topType == QLatin1String("monthly")) {
        static constexpr qsizetype byMonth[] = {12, 1, 3, 5};
        // The month modulo 4 picks the size: December gives 0 and twelve places, January 1 and one
        // place, March 3 and five places.
        return byMonth[QDate::fromString(p.date + QStringLiteral("01"), QStringLiteral("yyyyMMdd")).month() %
                       4];
    }
    return 12;
}

QList<BoardPlace> board(CommandContext& c, const BoardPeriod& p) {
    return ranking(c, p).mid(0, boardSize(p));
}

// The place of one character on a board: its rank ("" when not on it) and score ("" without one).
std::pair<QString, QString> placeOf(CommandContext& c, const BoardPeriod& p, const QString& ocid) {
    // The search runs over the full ranking, not the cut board, so a character below the last
    // place still gets its score with an empty rank. On a board of three, the fifth character has
    // rank "" and a score.
    const QList<BoardPlace> all = ranking(c, p);
    const qsizetype shown = boardSize(p);
    for (qsizetype i = 0; i < all.size(); ++i)
        if (text(all[i].oc, QStringLiteral("id")) == ocid)
            return {i < shown ? QString::number(i + 1) : QString(), QString::number(all[i].score)};
    // Reached by a character that is not among the seeded ones, or when the ranking is empty: its
    // score is then only the points given here, and zero points are sent as "".
    const qint64 points = popularity(c, boardKey(p.topType, p.date), ocid);
    return {QString(), points > 0 ? QString::number(points) : QString()};
}

QVariantMap boardTop(const QVariantMap& oc, qint64 score, qsizetype place) {
    QVariantMap out;
    out.insert(QStringLiteral("no"), QString::number(place));
    out.insert(QStringLiteral("Score"), QString::number(score));
    for (const char* key : {"id", "MemberId", "OCName", "OCFace", "OCProductImage", "OCProductTotal",
                            "OCProductUpTotal", "OCProductReviewTotal"})
        out.insert(QString::fromUtf8(key), oc.value(QString::fromUtf8(key)));
    return out;
}

// `total` is the length of the list the row belongs to, repeated in each row; the rank and score
// may both be empty text.
QVariantMap placeRow(CommandContext& c, const BoardPeriod& p, const QVariantMap& oc, qsizetype total) {
    const QString id = text(oc, QStringLiteral("id"));
    const auto [rank, score] = placeOf(c, p, id);
    QVariantMap out;
    out.insert(QStringLiteral("OCTotal"), QString::number(total));
    out.insert(QStringLiteral("currentOCid"), id);
    out.insert(QStringLiteral("currentOCName"), oc.value(QStringLiteral("OCName")));
    out.insert(QStringLiteral("currentOCFace"), oc.value(QStringLiteral("OCFace")));
    out.insert(QStringLiteral("currentScore"), score);
    out.insert(QStringLiteral("currentRank"), rank);
    return out;
}

const HandlerRegistration boardTops("REWARDBOARDTOPS", [](CommandContext& c) {
    const BoardPeriod p = periodOf(c.params);
    if (!p.valid)
        return CommandReply::fail(-1, QStringLiteral("日期格式错误"));
    QVariantList list;
    const QList<BoardPlace> places = board(c, p);
    for (qsizetype i = 0; i < places.size(); ++i)
        list.append(boardTop(places[i].oc, places[i].score, i + 1));
    return CommandReply::ok(list);
});

const HandlerRegistration ownPlaces("MINEOCBOARDTOPS", [](CommandContext& c) {
    const BoardPeriod p = periodOf(c.params);
    if (!p.valid)
        return CommandReply::fail(-1, QStringLiteral("日期格式错误"));
    const QVariantList own = ownOcs(c);
    QVariantList list;
    for (const QVariant& v : own)
        list.append(placeRow(c, p, v.toMap(), own.size()));
    return CommandReply::ok(list);
});

const HandlerRegistration followedPlaces("MINEFOLLOWOCBOARDTOPS", [](CommandContext& c) {
    const BoardPeriod p = periodOf(c.params);
    if (!p.valid)
        return CommandReply::fail(-1, QStringLiteral("日期格式错误"));
    // Only ids are known here, so ocInfo() supplies each name and face, falling back to general
    // ones.
    const QStringList ids = oc::followedOcIds(c);
    QVariantList list;
    for (const QString& id : ids)
        list.append(placeRow(c, p, ocInfo(c, id), ids.size()));
    return CommandReply::ok(list);
});

// ---- the records

QVariantList memberLogs(CommandContext& c) {
    if (!c.service.state().contains(kLogs))
        c.service.state().insert(kLogs, rewardSeed(c).value(QStringLiteral("logs")));
    return c.service.state().value(kLogs).toList();
}

// Each call uses up a number: the first returns "5001" and stores 2 for the next. DOREWARD uses
// two, one for each record list.
QString nextLogId(CommandContext& c) {
    const qint64 next = c.service.state().value(kNextLog, 1).toLongLong();
    c.service.state().insert(kNextLog, next + 1);
    return QString::number(5000 + next);
}

// `group` decides which filter of PAGEREWARDLOGS shows the record: "reward" is a gift given, while
// "vipin" and "buy" are gifts received. Claims and purchases pass no character, so the character
// fields stay empty.
void addMemberLog(CommandContext& c, const QVariantMap& gift, const QString& group, qint64 quantity,
                  const QVariantMap& oc = {}) {
    QVariantMap r;
    r.insert(QStringLiteral("id"), nextLogId(c));
    r.insert(QStringLiteral("MemberId"), text(demoMember(c), QStringLiteral("Uid")));
    r.insert(QStringLiteral("ToMemberId"), text(oc, QStringLiteral("MemberId")));
    r.insert(QStringLiteral("OCid"), text(oc, QStringLiteral("id")));
    r.insert(QStringLiteral("OCFirstName"), text(oc, QStringLiteral("OCName")));
    r.insert(QStringLiteral("OCFace"), text(oc, QStringLiteral("OCFace")));
    r.insert(QStringLiteral("GroupId"), group);
    r.insert(QStringLiteral("ProId"), gift.value(QStringLiteral("id")));
    r.insert(QStringLiteral("Title"), gift.value(QStringLiteral("Title")));
    r.insert(QStringLiteral("Image"), gift.value(QStringLiteral("Banner")));
    r.insert(QStringLiteral("Quantity"), QString::number(quantity));
    // monthOf() cuts the year and month out of this text by position, so the format must stay as
    // it is.
    r.insert(QStringLiteral("AccTime"), nowText("yyyy-MM-dd HH:mm:ss"));
    r.insert(QStringLiteral("AccTimeTitle"), nowText("yyyy-MM-dd HH:mm"));
    QVariantList all = memberLogs(c);
    all.prepend(r);
    c.service.state().insert(kLogs, all);
}

// The month of a record's time ("2026-12-15 21:40:00") as "yyyyMM".
QString monthOf(const QVariantMap& record) {
    const QString t = text(record, QStringLiteral("AccTime"));
    return QString(t.left(4) + t.mid(5, 2));
}

QVariantList inMonth(const QVariantList& records, const QString& month) {
    // An empty month means no filter. The comparison is by plain text, so "2026-12" would match
    // nothing.
    if (month.isEmpty())
        return records;
    QVariantList out;
    for (const QVariant& v : records)
        if (monthOf(v.toMap()) == month)
            out.append(v);
    return out;
}

const HandlerRegistration memberRecords("PAGEREWARDLOGS", [](CommandContext& c) {
    const QString filter = text(c.params, QStringLiteral("filter"));
    QVariantList list;
    for (const QVariant& v : inMonth(memberLogs(c), text(c.params, QStringLiteral("filterMonth")))) {
        const QString group = text(v.toMap(), QStringLiteral("GroupId"));
        // "out" keeps just the gifts given and "get" everything else; another or empty filter
        // keeps all records.
        if (filter == QLatin1String("out") && group != QLatin1String("reward"))
            continue;
        if (filter == QLatin1String("get") && group == QLatin1String("reward"))
            continue;
        list.append(v);
    }
    return CommandReply::ok(seeded::page(list, c.params));
});

const HandlerRegistration deleteRecords("DELETEREWARDLOGS", [](CommandContext& c) {
    // Empty parts are dropped, so "5001,,5002" gives two ids, while a lone comma gives none and is
    // refused.
    const QStringList ids = text(c.params, QStringLiteral("ids")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (ids.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请选择要删除的记录"));
    QVariantList all = memberLogs(c);
    const qsizetype before = all.size();
    all.removeIf([&ids](const QVariant& v) { return ids.contains(text(v.toMap(), QStringLiteral("id"))); });
    // Fails only when nothing matched; if some ids exist and others do not, the known ones are
    // deleted and the reply is a success.
    if (all.size() == before)
        return CommandReply::fail(-1, QStringLiteral("记录不存在"));
    c.service.state().insert(kLogs, all);
    return CommandReply::ok(true);
});

// A character's gift records: those given here, then a seeded history made from its id, so
// every character has some and the first of the walls' characters two pages.
QVariantList ocLogs(CommandContext& c, const QString& ocid) {
    // Only records of gifts given here are stored; the history below is rebuilt on each call and
    // appended after them.
    QVariantList out = c.service.state().value(kOcLogs).toMap().value(ocid).toList();
    const QVariantMap seed = rewardSeed(c);
    const QVariantList givers = seed.value(QStringLiteral("givers")).toList();
    const QVariantList catalogue = seed.value(QStringLiteral("gifts")).toList();
    const quint32 h = stableHash(ocid);
    // Other characters have 3 to 10 seeded records by their hash, for example 3 + 13 % 8 = 8 for a
    // hash of 13.
    const int count = ocid == QLatin1String("700") ? 15 : int(3 + h % 8);
    // A fixed anchor rather than the clock keeps the history's times the same from run to run.
    const QDateTime anchor(QDate(2026, 12, 15), QTime(20, 0));
    for (int i = 0; i < count; ++i) {
        // Consecutive records take consecutive givers and wrap at the end of the list. Both list
        // sizes are used as divisors, so the seed must hold at least one giver and one gift.
        const QVariantMap giver = givers.value(int((h + quint32(i)) % quint32(givers.size()))).toMap();
        const QVariantMap gift =
            catalogue.value(int((h / 7 + quint32(i) * 3) % quint32(catalogue.size()))).toMap();
        const qint64 quantity = 1 + (h + quint32(i)) % 3;
        const qint64 points = quantity * number(gift, QStringLiteral("Value"));
        // Each record lies 19 hours before the previous one: the first at 20:00 on 15 December
        // 2026, the second at 01:00 that day, the third at 06:00 on the 14th. With at most 15
        // records, the whole history falls in December 2026.
        const QDateTime at = anchor.addSecs(-qint64(i) * 19 * 3600);
        QVariantMap r;
        // Joins the character's id and a number from 1, such as "700-1", which cannot equal the
        // plain numbers of nextLogId().
        r.insert(QStringLiteral("id"), QString(ocid + QLatin1Char('-') + QString::number(i + 1)));
        r.insert(QStringLiteral("MemberId"), giver.value(QStringLiteral("MemberId")));
        r.insert(QStringLiteral("FirstName"), giver.value(QStringLiteral("FirstName")));
        r.insert(QStringLiteral("Face"), giver.value(QStringLiteral("Face")));
        r.insert(QStringLiteral("ToMemberId"), text(ocInfo(c, ocid), QStringLiteral("MemberId")));
        r.insert(QStringLiteral("ProId"), gift.value(QStringLiteral("id")));
        r.insert(QStringLiteral("Title"), gift.value(QStringLiteral("Title")));
        r.insert(QStringLiteral("Image"), gift.value(QStringLiteral("Banner")));
        r.insert(QStringLiteral("Quantity"), QString::number(quantity));
        r.insert(QStringLiteral("IntimateValue"), QString::number(points));
        r.insert(QStringLiteral("PopulaValue"), QString::number(points));
        r.insert(QStringLiteral("AccTime"), at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        r.insert(QStringLiteral("AccTimeTitle"), at.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        out.append(r);
    }
    return out;
}

const HandlerRegistration ocRecords("OCREWARDLOGS", [](CommandContext& c) {
    const QVariantList list = inMonth(ocLogs(c, text(c.params, QStringLiteral("ocid"))),
                                      text(c.params, QStringLiteral("filterMonth")));
    return CommandReply::ok(seeded::page(list, c.params));
});

// ---- walls and closest members

const HandlerRegistration wall("OCREWARDWALL", [](CommandContext& c) {
    const QString ocid = text(c.params, QStringLiteral("ocid"));
    QString topType = text(c.params, QStringLiteral("topType"));
    if (topType.isEmpty())
        topType = QStringLiteral("daily");
    // An unknown "topType" is treated as the all-time board here, while the reply repeats the text
    // that was asked for; the wall below is therefore read by p.topType.
    const BoardPeriod p = currentPeriod(topType);
    const auto [rank, score] = placeOf(c, p, ocid);
    QVariantMap data;
    data.insert(QStringLiteral("topType"), topType);
    data.insert(QStringLiteral("currentRank"), rank);
    data.insert(QStringLiteral("currentScore"), score);
    const QVariantMap walls = rewardSeed(c).value(QStringLiteral("walls")).toMap();
    // The "walls" key is present only for characters with a seeded wall; if that wall lacks the
    // period, the list is empty.
    if (walls.contains(ocid))
        data.insert(QStringLiteral("walls"), walls.value(ocid).toMap().value(p.topType).toList());
    return CommandReply::ok(data);
});

const HandlerRegistration friends("OCFRIENDS", [](CommandContext& c) {
    const QString ocid = text(c.params, QStringLiteral("ocid"));
    QString topType = text(c.params, QStringLiteral("topType"));
    if (topType.isEmpty())
        topType = QStringLiteral("week"); // the tab opens on the week
    const QVariantList givers = rewardSeed(c).value(QStringLiteral("givers")).toList();
    const quint32 h = stableHash(ocid);
    // The all-time list uses every giver, and an unknown period is refused. For a hash of 10, a
    // week shows 1 + 10 % 3 = 2 members and a month 4 + 10 % 4 = 6.
    qsizetype count = givers.size();
    if (topType == QLatin1String("week"))
        count = ocid == QLatin1String("700") ? 4 : qsizetype(1 + h % 3);
    else if (topType == QLatin1String("monthly"))
        count = ocid == QLatin1String("700") ? 9 : qsizetype(4 + h % 4);
    else if (topType != QLatin1String("total"))
        return CommandReply::fail(-1, QStringLiteral("参数错误"));
    QList<QVariantMap> members;
    for (qsizetype i = 0; i < count; ++i) {
        const QVariantMap g = givers.value((qsizetype(h) + i) % givers.size()).toMap();
        // Points fall with the position: 2400, 1200, 800, 600 and so on, plus 0 to 49 from the
        // hash, the same amount for the entire list.
        const qint64 points = qint64(2400 / (i + 1)) + (h >> 8) % 50;
        QVariantMap m;
        m.insert(QStringLiteral("MemberId"), g.value(QStringLiteral("MemberId")));
        m.insert(QStringLiteral("FirstName"), g.value(QStringLiteral("FirstName")));
        m.insert(QStringLiteral("Face"), g.value(QStringLiteral("Face")));
        m.insert(QStringLiteral("TotalQuantity"), QString::number(points / 10 + 1));
        // textOf() takes fen, so points are multiplied by 100 to show as whole units of money.
        m.insert(QStringLiteral("TotalValue"), payments::textOf(points * 100));
        m.insert(QStringLiteral("IntimateValue"), QString::number(points));
        m.insert(QStringLiteral("IntimateLevel"), QString::number(levelOf(points)));
        members.append(m);
    }
    // The member joins with what they gave: all of it on the all-time list, what they gave
    // here lately on the others.
    const qint64 own = topType == QLatin1String("total")
                           ? intimacy(c, ocid)
                           : c.service.state().value(kRecent).toMap().value(ocid).toLongLong();
    // A member with no points is left off the list rather than shown with 0.
    if (own > 0) {
        const QVariantMap me = demoMember(c);
        QVariantMap m;
        m.insert(QStringLiteral("MemberId"), me.value(QStringLiteral("Uid")));
        m.insert(QStringLiteral("FirstName"), me.value(QStringLiteral("FirstName")));
        m.insert(QStringLiteral("Face"), me.value(QStringLiteral("Face")));
        m.insert(QStringLiteral("TotalQuantity"), QString::number(own / 10 + 1));
        m.insert(QStringLiteral("TotalValue"), payments::textOf(own * 100));
        m.insert(QStringLiteral("IntimateValue"), QString::number(own));
        // The level follows the member's total intimacy, not the points shown: with 20 given
        // lately and 500 in all, the row says 20 at level 3.
        m.insert(QStringLiteral("IntimateLevel"), QString::number(levelOf(intimacy(c, ocid))));
        members.append(m);
    }
    // The values are text, so they are compared as numbers; as text, "800" would come before
    // "2400". The member was appended last and so stands below a giver with equal points.
    std::stable_sort(members.begin(), members.end(), [](const QVariantMap& a, const QVariantMap& b) {
        return number(a, QStringLiteral("IntimateValue")) > number(b, QStringLiteral("IntimateValue"));
    });
    QVariantList list;
    for (const QVariantMap& m : members)
        list.append(m);
    return CommandReply::ok(list);
});

// ---- the panel, giving and claiming

const HandlerRegistration panel("REWARDPANEL", [](CommandContext& c) {
    const QString ocid = text(c.params, QStringLiteral("ocid"));
    const bool vip = memberIsVip(c);
    const qint64 points = intimacy(c, ocid);
    QVariantMap info;
    info.insert(QStringLiteral("VIPState"), vip ? QStringLiteral("1") : QStringLiteral("0"));
    info.insert(QStringLiteral("VIPGrade"), vip ? QStringLiteral("3") : QStringLiteral("0"));
    info.insert(QStringLiteral("MemberType"), vip ? QStringLiteral("1") : QStringLiteral("0"));
    info.insert(QStringLiteral("IntimateValue"), QString::number(points));
    info.insert(QStringLiteral("PopulaValue"), QString::number(points));
    info.insert(QStringLiteral("IntimateLevel"), QString::number(levelOf(points)));
    QVariantList recommended, mine;
    for (const QVariant& v : gifts(c)) {
        const QVariantMap goods = ticketGoods(c, v.toMap());
        recommended.append(goods);
        // A gift stays in this list once it has an entry in the holdings, even when its stock is
        // back to 0.
        if (holdings(c).contains(text(goods, QStringLiteral("id"))))
            mine.append(goods);
    }
    QVariantMap data;
    data.insert(QStringLiteral("MineInfo"), info);
    // The claim is stored as a date, so it lapses by itself on the next day without any reset.
    data.insert(QStringLiteral("IsGetToday"), c.service.state().value(kClaimedOn).toString() == today()
                                                  ? QStringLiteral("1")
                                                  : QStringLiteral("0"));
    data.insert(QStringLiteral("MineGoods"), mine);
    data.insert(QStringLiteral("RecomGoods"), recommended);
    return CommandReply::ok(data);
});

const HandlerRegistration give("DOREWARD", [](CommandContext& c) {
    const QString gid = text(c.params, QStringLiteral("gid"));
    const QString ocid = text(c.params, QStringLiteral("ocid"));
    if (gid.isEmpty() || ocid.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("参数错误"));
    const auto gift = giftOf(c, gid);
    if (!gift)
        return CommandReply::fail(-1, QStringLiteral("礼物不存在"));
    if (ownsOc(c, ocid))
        return CommandReply::fail(-1, QStringLiteral("无法对自己名下的 OC 送礼 / 投票哦"));
    // This is the last refusal; all checks come before the first change, so a refused gift costs
    // no unit and leaves no points or records.
    if (held(c, gid) < 1)
        return CommandReply::fail(-1, QStringLiteral("库存不足"));
    changeHolding(c, gid, 0, 1);
    const qint64 points = number(*gift, QStringLiteral("Value"));
    QVariantMap all = c.service.state().value(kIntimacy).toMap();
    all.insert(ocid, intimacy(c, ocid) + points);
    c.service.state().insert(kIntimacy, all);
    QVariantMap recent = c.service.state().value(kRecent).toMap();
    recent.insert(ocid, recent.value(ocid).toLongLong() + points);
    c.service.state().insert(kRecent, recent);
    // One gift counts on today's board, this month's and the all-time one, each under its own key.
    for (const char* period : {"daily", "monthly", "total"}) {
        const BoardPeriod p = currentPeriod(QString::fromUtf8(period));
        addPopularity(c, boardKey(p.topType, p.date), ocid, points);
    }
    const QVariantMap oc = ocInfo(c, ocid);
    // The gift is recorded twice: here for the giver's own records and below for the character's,
    // in different shapes and with different ids.
    addMemberLog(c, *gift, QStringLiteral("reward"), 1, oc);
    const QVariantMap me = demoMember(c);
    QVariantMap given;
    given.insert(QStringLiteral("id"), nextLogId(c));
    given.insert(QStringLiteral("MemberId"), me.value(QStringLiteral("Uid")));
    given.insert(QStringLiteral("FirstName"), me.value(QStringLiteral("FirstName")));
    given.insert(QStringLiteral("Face"), me.value(QStringLiteral("Face")));
    given.insert(QStringLiteral("ToMemberId"), oc.value(QStringLiteral("MemberId")));
    given.insert(QStringLiteral("ProId"), gid);
    given.insert(QStringLiteral("Title"), gift->value(QStringLiteral("Title")));
    given.insert(QStringLiteral("Image"), gift->value(QStringLiteral("Banner")));
    given.insert(QStringLiteral("Quantity"), QStringLiteral("1"));
    given.insert(QStringLiteral("IntimateValue"), QString::number(points));
    given.insert(QStringLiteral("PopulaValue"), QString::number(points));
    given.insert(QStringLiteral("AccTime"), nowText("yyyy-MM-dd HH:mm:ss"));
    given.insert(QStringLiteral("AccTimeTitle"), QStringLiteral("刚刚"));
    QVariantMap byOc = c.service.state().value(kOcLogs).toMap();
    QVariantList list = byOc.value(ocid).toList();
    // Newest first, matching ocLogs(), which puts these ahead of the seeded history.
    list.prepend(given);
    byOc.insert(ocid, list);
    c.service.state().insert(kOcLogs, byOc);
    QVariantMap data;
    data.insert(QStringLiteral("fromMemberId"), me.value(QStringLiteral("Uid")));
    data.insert(QStringLiteral("fromMemberName"), me.value(QStringLiteral("FirstName")));
    data.insert(QStringLiteral("toMemberId"), oc.value(QStringLiteral("MemberId")));
    data.insert(QStringLiteral("toMemberName"), QString());
    data.insert(QStringLiteral("toOCid"), ocid);
    data.insert(QStringLiteral("toOCTitle"), oc.value(QStringLiteral("OCName")));
    data.insert(QStringLiteral("rewardTitle"), gift->value(QStringLiteral("Title")));
    data.insert(QStringLiteral("rewardImage"), gift->value(QStringLiteral("Banner")));
    data.insert(QStringLiteral("rewardComboCount"), QStringLiteral("1"));
    data.insert(QStringLiteral("rewardTotalValue"), QString::number(points));
    return CommandReply::ok(data);
});

// "vip" claims today's members' ticket; the other channels order gifts, paid through the ledger.
const HandlerRegistration order("REWARDCREATEORDER", [](CommandContext& c) {
    const QString gid = text(c.params, QStringLiteral("gid"));
    const QString payment = text(c.params, QStringLiteral("payment"));
    // The result is tested later, separately for each channel, and the ticket and an order answer
    // a missing gift with different messages.
    const auto gift = giftOf(c, gid);
    if (payment == QLatin1String("vip")) {
        if (!gift || text(*gift, QStringLiteral("IsVIP")) != QLatin1String("1"))
            return CommandReply::fail(-1, QStringLiteral("领取失败，请稍后再试"));
        if (!memberIsVip(c))
            return CommandReply::fail(-1, QStringLiteral("开通会员后可每日领取专属月票"));
        // The claim day is kept once, not for each gift, so a member gets one ticket a day even if
        // several gifts are marked "IsVIP".
        if (c.service.state().value(kClaimedOn).toString() == today())
            return CommandReply::fail(-1, QStringLiteral("今日会员专属月票已领取"));
        changeHolding(c, gid, 1, 0);
        c.service.state().insert(kClaimedOn, today());
        addMemberLog(c, *gift, QStringLiteral("vipin"), 1);
        QVariantMap data;
        data.insert(QStringLiteral("Bid"), QStringLiteral("0"));
        data.insert(QStringLiteral("BookNumber"), QString());
        data.insert(QStringLiteral("TotalPay"), QStringLiteral("0.00"));
        return CommandReply::ok(data);
    }
    if (payment != QLatin1String("wxpay") && payment != QLatin1String("alipay") &&
        payment != QLatin1String("kvpay"))
        return CommandReply::fail(-1, QStringLiteral("支付方式有误"));
    if (!gift)
        return CommandReply::fail(-1, QStringLiteral("礼物不存在"));
    bool isNumber = false;
    // The flag catches text that is no number, which would otherwise read as 0. The upper limit of
    // 99999 also bounds the amount worked out below.
    const qint64 quantity = text(c.params, QStringLiteral("quantity")).toLongLong(&isNumber);
    if (!isNumber || quantity < 1 || quantity > 99999)
        return CommandReply::fail(-1, QStringLiteral("购买数量有误"));
    // The unit price is in whole fen before it is multiplied, so no rounding creeps in: 150 fen
    // times 3 is 450.
    const qint64 price = payments::fenOf(text(*gift, QStringLiteral("Price"))).value_or(0);
    QVariantMap details;
    // The paid effect reads both values back by these names, and nothing else tells it what was
    // bought.
    details.insert(QStringLiteral("gid"), gid);
    details.insert(QStringLiteral("quantity"), quantity);
    return CommandReply::ok(payments::create(c, QStringLiteral("reward"), price * quantity, details));
});

// A paid gift order puts its units into the member's backpack.
const bool giftsPaid =
    payments::registerPaidEffect("reward", [](LocalService& service, const QVariantMap& order) {
        const QVariantMap details = order.value(QStringLiteral("details")).toMap();
        const QString gid = details.value(QStringLiteral("gid")).toString();
        const qint64 quantity = details.value(QStringLiteral("quantity")).toLongLong();
        // The helpers below take a command context, but the effect is given none, so one is built
        // around the service with the rest left empty. That is enough because they read only
        // c.service; memberIsVip(), which also reads the session, could not be relied on here.
        CommandContext c{service, QStringLiteral("REWARDCREATEORDER"), {}, {}, {}};
        const auto gift = giftOf(c, gid);
        // A gift that is not in the catalogue adds neither units nor a record.
        if (!gift)
            return;
        changeHolding(c, gid, quantity, 0);
        addMemberLog(c, *gift, QStringLiteral("buy"), quantity);
    });

} // namespace
} // namespace local::oc_rewards

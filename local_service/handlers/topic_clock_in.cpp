// A topic's clock-in and what its managers set up around it, as state: the member's week of
// clock-ins around the service's day (tests set "topicClockIn.today"), the sticker rewards of a
// super topic and the OC designs an OC topic gives away by intimacy, the clock-in switch, the
// topic's activities saved or removed by its manager, and the goods sellers ask to link to a super
// topic with the owner's decisions. Everything starts from "topic_clock_in" in the seed.
#include "activities_state.h"
#include "market_state.h"
#include "topics_state.h"

#include <QDateTime>
#include <QTimeZone>
#include <algorithm>

namespace local {

namespace {

using posts::text;

const QString kClockToday = QStringLiteral("topicClockIn.today");         // "yyyy-MM-dd", tests set it
const QString kClockSigned = QStringLiteral("topicClockIn.signed");       // tid -> dates clocked in
const QString kClockValue = QStringLiteral("topicClockIn.value");         // tid -> clock-in day count
const QString kClockIntimacy = QStringLiteral("topicClockIn.intimacy");   // tid -> intimacy points
const QString kClockStickers = QStringLiteral("topicClockIn.stickers");   // tid -> sticker rewards
const QString kClockReceived = QStringLiteral("topicClockIn.received");   // tid -> sticker ids claimed
const QString kClockReview = QStringLiteral("topicClockIn.review");       // stickers sent for review
const QString kClockOcRewards = QStringLiteral("topicClockIn.ocRewards"); // tid -> design ids
const QString kClockGoods = QStringLiteral("topicClockIn.goods");         // every goods application
const QString kClockDesigns = QStringLiteral("ocDesigns");                // the OC designs' own state
const QString kClockDesignsClaimed = QStringLiteral("ocDesignsReceived");

// Returned by value, so callers change a copy; a change lasts only once it is put into the
// service's state.
QVariantMap clockSeed(CommandContext& c) {
    return c.service.seed(QStringLiteral("topic_clock_in"));
}

QString clockParam(CommandContext& c, const char* key) {
    return text(c.params, key);
}

// What a member did in a topic (its clock-in days and counts, the rewards it claimed) is its own;
// what the topic offers is the topic's.
QString clockKey(CommandContext& c, const QString& key) {
    // These four maps are kept per member. Stickers, OC rewards and goods applications fall to the
    // other side and stay under one key shared by everyone.
    const bool members =
        key == kClockSigned || key == kClockValue || key == kClockIntimacy || key == kClockReceived;
    return members ? own::keyOf(c, key) : key;
}

// A map kept in the state, copied from the seed's entry on first use (another member's from its
// own seeded entry).
QVariantMap clockMap(CommandContext& c, const QString& key, const char* seedKey) {
    // k equals key for the shared maps, and also wherever own::keyOf gives the key back unchanged;
    // both cases take the seed's own entry. A different k means a member's separate map, filled
    // from that member's seed.
    const QString k = clockKey(c, key);
    // The first use stores the map even when the caller only reads. From then on the stored copy
    // answers and the seed entry is no longer consulted.
    if (!c.service.state().contains(k))
        c.service.state().insert(k, k == key ? clockSeed(c).value(QString::fromUtf8(seedKey)).toMap()
                                             : own::memberSeed(c.service, QStringLiteral("topic_clock_in"),
                                                               own::viewer(c), QString::fromUtf8(seedKey))
                                                   .toMap());
    return c.service.state().value(k).toMap();
}

// Replaces the whole map, all topics included. Callers therefore take the map from clockMap,
// change one tid and hand it back; storing a map with a single tid would drop the other topics.
void storeClockMap(CommandContext& c, const QString& key, const QVariantMap& m) {
    c.service.state().insert(clockKey(c, key), m);
}

// A missing or malformed "topicClockIn.today" parses to an invalid date, and the machine's date is
// used instead.
QDate clockToday(CommandContext& c) {
    const QDate set = QDate::fromString(c.service.state().value(kClockToday).toString(), Qt::ISODate);
    return set.isValid() ? set : QDate::currentDate();
}

// Now on the service's day: the time of day of the machine on the day tests chose.
qint64 clockNowSecs(CommandContext& c) {
    // Date and time are combined in the machine's local time zone, the same zone endOfDay uses in
    // clockWeek, so the two timestamps can be compared.
    return QDateTime(clockToday(c), QTime::currentTime()).toSecsSinceEpoch();
}

// The empty id is settled first, without a header lookup; an id counts as known when its seeded
// header has some content.
bool knownTopic(CommandContext& c, const QString& id) {
    return !id.isEmpty() && !topics::seededHeader(c, id).isEmpty();
}

// An empty optional means "carry on". Each handler here calls this before anything else, so the
// code after it may rely on tid being non-empty and having a seeded header.
std::optional<CommandReply> refusedClockTopic(CommandContext& c, const QString& id) {
    if (id.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("缺少参数 tid"));
    if (!knownTopic(c, id))
        return CommandReply::fail(-1, QStringLiteral("话题不存在"));
    return std::nullopt;
}

// Being on the topic's team is what counts as owning it here; saving and deleting activities and
// deciding goods applications depend on it.
bool ownsTopic(CommandContext& c, const QString& id) {
    return topics::onTeam(c, id);
}

// The days clocked in: as stored, else this week's days before today except every third one, so
// the week shows days done, a day missed and days to come.
QStringList signedDates(CommandContext& c, const QString& tid) {
    // Reads the state directly instead of through clockMap, because a topic without an entry gets
    // a computed week, not a seeded one. That week is not stored, so it moves with the service's
    // day until the first clock-in.
    const QVariantMap kept = c.service.state().value(clockKey(c, kClockSigned)).toMap();
    // Tests for the entry, not for content: a stored empty list means no days, and the computed
    // week does not come back.
    if (kept.contains(tid))
        return kept.value(tid).toStringList();
    QStringList out;
    const QDate today = clockToday(c);
    // Qt numbers the days from 1 for Monday to 7 for Sunday. On a Thursday this is addDays(-3), on
    // a Monday addDays(0).
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    // With today a Sunday the loop keeps Monday (1), Wednesday (3), Thursday (4) and Saturday (6),
    // and skips Tuesday (2) and Friday (5), whose remainder by 3 is 2. With today a Monday it adds
    // nothing.
    for (QDate d = monday; d < today; d = d.addDays(1))
        if ((d.dayOfWeek() % 3) != 2)
            out << d.toString(Qt::ISODate);
    return out;
}

void storeSignedDates(CommandContext& c, const QString& tid, const QStringList& dates) {
    // The other topics' dates are read back and kept; only this tid's list is replaced.
    QVariantMap kept = c.service.state().value(clockKey(c, kClockSigned)).toMap();
    kept.insert(tid, dates);
    c.service.state().insert(clockKey(c, kClockSigned), kept);
}

// Counts are kept as decimal text. A topic without an entry, or with text that is not a number,
// counts as 0.
qint64 clockCount(CommandContext& c, const QString& key, const char* seedKey, const QString& tid) {
    return clockMap(c, key, seedKey).value(tid).toString().toLongLong();
}

// Writes the number back as text, the form clockCount parses. The seed key matters here too, since
// clockMap may have to fill the map before the change.
void setClockCount(CommandContext& c, const QString& key, const char* seedKey, const QString& tid, qint64 v) {
    QVariantMap m = clockMap(c, key, seedKey);
    m.insert(tid, QString::number(v));
    storeClockMap(c, key, m);
}

// Intimacy levels by points: the bands the client's bar fills through.
qint64 intimacyLevel(qint64 points) {
    // The bounds are inclusive: 9 points is level 1, 10 and 99 are level 2, 100 and 998 are level
    // 3, and 999 is the first value of level 4.
    if (points <= 9)
        return 1;
    if (points <= 99)
        return 2;
    if (points <= 998)
        return 3;
    return 4;
}

// Starts on Monday to match monday.addDays(i) in clockWeek; changing the order would put wrong
// names on the dates.
const char* const kClockWeekdays[] = {"周一", "周二", "周三", "周四", "周五", "周六", "周日"};

// Builds the whole reply of the week view: seven day rows from Monday, the streak, and the
// member's points with the level worked out from them. Numbers and flags go out as text.
QVariantMap clockWeek(CommandContext& c, const QString& tid) {
    const QDate today = clockToday(c);
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    // Taken once before the loop, so all seven rows carry the same current time.
    const qint64 now = clockNowSecs(c);
    const QStringList done = signedDates(c, tid);
    QVariantList days;
    for (int i = 0; i < 7; ++i) {
        const QDate d = monday.addDays(i);
        // "date" uses the ISO form that signedDates holds, and isSignIn is looked up by that same
        // form. dayEndTimestamp is the last second of the row's day, so a current timestamp above
        // it means the day is over.
        days.append(QVariantMap{
            {QStringLiteral("weekday"), QString::fromUtf8(kClockWeekdays[i])},
            {QStringLiteral("dateFormat"), d.toString(QStringLiteral("MM.dd"))},
            {QStringLiteral("date"), d.toString(Qt::ISODate)},
            {QStringLiteral("currentTimestamp"), QString::number(now)},
            {QStringLiteral("dayEndTimestamp"), QString::number(d.endOfDay().toSecsSinceEpoch())},
            {QStringLiteral("isSignIn"),
             done.contains(d.toString(Qt::ISODate)) ? QStringLiteral("1") : QStringLiteral("0")}});
    }
    qint64 streak = 0;
    // A day still open does not break the streak: if today is not clocked in, counting starts from
    // yesterday. With Monday and Wednesday done and today Thursday, it counts Wednesday, stops at
    // Tuesday and gives 1. The walk follows the stored dates and may go back past this Monday.
    for (QDate d = done.contains(today.toString(Qt::ISODate)) ? today : today.addDays(-1);
         done.contains(d.toString(Qt::ISODate)); d = d.addDays(-1))
        ++streak;
    // The points come from their own counter and are not derived from the dates shown above.
    const qint64 points = clockCount(c, kClockIntimacy, "intimateValue", tid);
    return {{QStringLiteral("MineInfo"),
             QVariantMap{{QStringLiteral("IntimateValue"), QString::number(points)},
                         {QStringLiteral("IntimateLevel"), QString::number(intimacyLevel(points))},
                         {QStringLiteral("TipicSignInValue"),
                          QString::number(clockCount(c, kClockValue, "signInValue", tid))}}},
            {QStringLiteral("WeekDates"), days},
            {QStringLiteral("CurrentStreak"), QString::number(streak)}};
}

const HandlerRegistration clockInWeek("SIGNINTIPIC", [](CommandContext& c) {
    const QString tid = clockParam(c, "tid");
    if (const auto refused = refusedClockTopic(c, tid))
        return *refused;
    return CommandReply::ok(clockWeek(c, tid));
});

// Clocking in touches three separate records: the list of dates, the day count and the intimacy
// points. They are raised together here, since none is computed from another.
const HandlerRegistration clockInToday("DOTIPICSIGNIN", [](CommandContext& c) {
    const QString tid = clockParam(c, "tid");
    if (const auto refused = refusedClockTopic(c, tid))
        return *refused;
    QStringList done = signedDates(c, tid);
    const QString today = clockToday(c).toString(Qt::ISODate);
    // The guard against a second clock-in on one day; it has to come before the writes, or both
    // counters would rise again.
    if (done.contains(today))
        return CommandReply::fail(-1, QStringLiteral("今日已打卡"));
    done << today;
    // On a topic's first clock-in this also fixes the computed days in the state. On a Thursday,
    // Monday, Wednesday and Thursday are stored, and signedDates returns that list from then on.
    storeSignedDates(c, tid, done);
    setClockCount(c, kClockValue, "signInValue", tid, clockCount(c, kClockValue, "signInValue", tid) + 1);
    // One point per clock-in, which may also move the level: 9 points become 10 and level 1
    // becomes level 2.
    setClockCount(c, kClockIntimacy, "intimateValue", tid,
                  clockCount(c, kClockIntimacy, "intimateValue", tid) + 1);
    return CommandReply::ok(true);
});

const HandlerRegistration clockInSwitch("SETTIPICSIGNIN", [](CommandContext& c) {
    const QString tid = clockParam(c, "tid");
    if (const auto refused = refusedClockTopic(c, tid))
        return *refused;
    const QString on = clockParam(c, "isSignIn");
    // Just the exact texts "1" and "0" pass; a missing value or "true" is refused, so the stored
    // flag keeps to those two forms.
    if (on != QLatin1String("1") && on != QLatin1String("0"))
        return CommandReply::fail(-1, QStringLiteral("参数错误 isSignIn"));
    QVariantMap edits = c.service.state().value(QString::fromUtf8(topics::kEdits)).toMap();
    // The switch is one field among the topic's edits. The existing edits of this topic, and those
    // of other topics, are read first and merged, so they are not lost when the map is stored
    // again.
    QVariantMap mine = edits.value(tid).toMap();
    mine.insert(QStringLiteral("IsSignIn"), on);
    edits.insert(tid, mine);
    c.service.state().insert(QString::fromUtf8(topics::kEdits), edits);
    return CommandReply::ok(true);
});

// ---- sticker rewards

bool isSuperTopic(CommandContext& c, const QString& tid) {
    // Which topics are super topics is read from the seed on each call; no handler here changes
    // it. It decides both the starting stickers and whether goods can be linked.
    return clockSeed(c).value(QStringLiteral("superTopics")).toStringList().contains(tid);
}

// A stored list wins even when it is empty, so seeded rewards do not reappear after the last one
// is deleted. Without a stored list, super topics share the seed's stickers and other topics have
// none.
QVariantList stickersOf(CommandContext& c, const QString& tid) {
    const QVariantMap kept = c.service.state().value(kClockStickers).toMap();
    if (kept.contains(tid))
        return kept.value(tid).toList();
    return isSuperTopic(c, tid) ? clockSeed(c).value(QStringLiteral("stickers")).toList() : QVariantList{};
}

// Once stored, the topic has a list of its own; other super topics go on using the seed's.
void storeStickers(CommandContext& c, const QString& tid, const QVariantList& list) {
    QVariantMap kept = c.service.state().value(kClockStickers).toMap();
    kept.insert(tid, list);
    c.service.state().insert(kClockStickers, kept);
}

QStringList stickersClaimed(CommandContext& c, const QString& tid) {
    return clockMap(c, kClockReceived, "stickerReceived").value(tid).toStringList();
}

// The reward list belongs to the topic, while IsReceived and TipicSignInValue depend on the
// viewing member and are added to each row when it is read.
const HandlerRegistration stickerRewards("TIPICSTICKERS", [](CommandContext& c) {
    const QString tid = clockParam(c, "tid");
    if (const auto refused = refusedClockTopic(c, tid))
        return *refused;
    const QStringList claimed = stickersClaimed(c, tid);
    const QString value = QString::number(clockCount(c, kClockValue, "signInValue", tid));
    QVariantList rows;
    for (const QVariant& v : stickersOf(c, tid)) {
        // s is a copy, so the viewer's fields do not end up in the stored rewards.
        QVariantMap s = v.toMap();
        s.insert(QStringLiteral("TagId"), tid);
        s.insert(QStringLiteral("IsReceived"),
                 claimed.contains(text(s, "id")) ? QStringLiteral("1") : QStringLiteral("0"));
        s.insert(QStringLiteral("TipicSignInValue"), value);
        rows.append(s);
    }
    return CommandReply::ok(posts::page(rows, c.params));
});

const HandlerRegistration stickerReceive("RECEIVETIPICSTICKER", [](CommandContext& c) {
    const QString tid = clockParam(c, "tid");
    if (const auto refused = refusedClockTopic(c, tid))
        return *refused;
    const QString id = clockParam(c, "id");
    QVariantMap sticker;
    // The loop does not stop at a match, so if two rewards had the same id the later one would be
    // used.
    for (const QVariant& v : stickersOf(c, tid))
        if (text(v.toMap(), "id") == id)
            sticker = v.toMap();
    if (sticker.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("奖励不存在"));
    QStringList claimed = stickersClaimed(c, tid);
    // Comes before the day check, so a reward already claimed is reported as claimed whatever the
    // count is now.
    if (claimed.contains(id))
        return CommandReply::fail(-1, QStringLiteral("已领取过该奖励"));
    // Reaching the number is enough: with SignInDay 7, a count of 6 is refused and 7 is accepted.
    // Claiming does not lower the count, so the same days can serve for several rewards.
    if (clockCount(c, kClockValue, "signInValue", tid) < text(sticker, "SignInDay").toLongLong())
        return CommandReply::fail(-1, QStringLiteral("未达成条件，无法领取"));
    claimed << id;
    // The whole map is fetched again because the claims of the member's other topics have to be
    // stored along with this one.
    QVariantMap all = clockMap(c, kClockReceived, "stickerReceived");
    all.insert(tid, claimed);
    storeClockMap(c, kClockReceived, all);
    return CommandReply::ok(true);
});

// A new or changed sticker goes to review: the list shows it only once it is passed, which this
// service never does by itself.
const HandlerRegistration stickerSave("SAVETIPICSTICKERS", [](CommandContext& c) {
    const QString tid = clockParam(c, "tid");
    if (const auto refused = refusedClockTopic(c, tid))
        return *refused;
    if (clockParam(c, "title").isEmpty())
        return CommandReply::fail(-1, QStringLiteral("名称不能为空"));
    if (clockParam(c, "banner").isEmpty())
        return CommandReply::fail(-1, QStringLiteral("图片不能为空"));
    // Text that is not a number parses to 0, so it is refused together with zero and negative
    // values.
    const qint64 days = clockParam(c, "signInDay").toLongLong();
    if (days < 1)
        return CommandReply::fail(-1, QStringLiteral("签到天数有误"));
    QVariantList review = c.service.state().value(kClockReview).toList();
    // The request's parameters are kept as they came, tid included, in one list for all topics.
    // stickersOf does not read that list, so the topic's rewards stay unchanged.
    review.append(c.params);
    c.service.state().insert(kClockReview, review);
    return CommandReply::ok(true);
});

const HandlerRegistration stickerDelete("DELETETIPICSTICKERS", [](CommandContext& c) {
    const QString tid = clockParam(c, "tid");
    if (const auto refused = refusedClockTopic(c, tid))
        return *refused;
    QVariantList list = stickersOf(c, tid);
    const QString id = clockParam(c, "id");
    // removeIf returns how many entries it removed. Zero means the id is not among this topic's
    // rewards, and then nothing is stored. Claims members already made are kept in their own map
    // and are not touched.
    if (!list.removeIf([&id](const QVariant& v) { return text(v.toMap(), "id") == id; }))
        return CommandReply::fail(-1, QStringLiteral("奖励不存在"));
    storeStickers(c, tid, list);
    return CommandReply::ok(true);
});

// ---- OC design rewards

QVariantList clockDesigns(CommandContext& c) {
    // Checks isValid, not emptiness: a stored empty list means there are no designs, and the seed
    // serves just until the key exists. The seed's list is not copied into the state here.
    const QVariant kept = c.service.state().value(kClockDesigns);
    return kept.isValid() ? kept.toList()
                          : c.service.seed(QStringLiteral("oc")).value(QStringLiteral("designs")).toList();
}

QStringList ocRewardIds(CommandContext& c, const QString& tid) {
    return clockMap(c, kClockOcRewards, "ocRewards").value(tid).toStringList();
}

// Goes through clockMap, so the seeded rewards of the other topics are kept when one topic
// changes.
void storeOcRewardIds(CommandContext& c, const QString& tid, const QStringList& ids) {
    QVariantMap all = clockMap(c, kClockOcRewards, "ocRewards");
    all.insert(tid, ids);
    storeClockMap(c, kClockOcRewards, all);
}

// Copies a fixed set of fields, with empty text for a missing one, so a row has every key listed
// and no other field of the stored design gets out. The two flags are worked out for each request.
QVariantMap clockDesignRow(CommandContext& c, const QVariantMap& d, const QStringList& rewards) {
    static const char* const keys[] = {"id",        "GroupId",    "Cate1",   "Title",      "Description",
                                       "Banner",    "IsMAd",      "PreSale", "IsMultiBuy", "Price",
                                       "PriceLeft", "PriceRight", "Remark",  "StockNum",   "SellNum",
                                       "State",     "wid"};
    QVariantMap row;
    for (const char* key : keys)
        row.insert(QString::fromUtf8(key), d.value(QString::fromUtf8(key), QString()));
    const QString id = text(d, "id");
    row.insert(QStringLiteral("IsReceived"),
               c.service.state().value(kClockDesignsClaimed).toStringList().contains(id)
                   ? QStringLiteral("1")
                   : QStringLiteral("0"));
    // rewards is passed in by the caller, so the topic's list is read once and not for each row.
    row.insert(QStringLiteral("IsAdded"), rewards.contains(id) ? QStringLiteral("1") : QStringLiteral("0"));
    return row;
}

// The designs of the topic's OC on sale, which its manager may give away.
QVariantList topicOcDesigns(CommandContext& c, const QString& tid) {
    const QString ocId = text(topics::seededHeader(c, tid), "OCid");
    QVariantList out;
    // Without this return, a topic with no OC would be compared by empty text and would match
    // designs whose ocid is empty.
    if (ocId.isEmpty())
        return out;
    for (const QVariant& v : clockDesigns(c))
        if (text(v.toMap(), "ocid") == ocId && text(v.toMap(), "State") == QLatin1String("2"))
            out.append(v);
    return out;
}

const HandlerRegistration ocRewardList("TIPICOCDESIGN", [](CommandContext& c) {
    const QString tid = clockParam(c, "tid");
    if (const auto refused = refusedClockTopic(c, tid))
        return *refused;
    const QStringList rewards = ocRewardIds(c, tid);
    QVariantList rows;
    const QVariantList designs = clockDesigns(c);
    // The outer loop runs over the reward ids, so rows come in the order the rewards were added.
    // Ids without a design are left out. The search covers all designs, so a reward stays listed
    // after it leaves State "2".
    for (const QString& id : rewards)
        for (const QVariant& v : designs)
            if (text(v.toMap(), "id") == id)
                rows.append(clockDesignRow(c, v.toMap(), rewards));
    return CommandReply::ok(posts::page(rows, c.params));
});

// Shows what could be given away, including designs already added; IsAdded tells the two apart.
const HandlerRegistration ocRewardChoices("TIPICOCMEDESIGN", [](CommandContext& c) {
    const QString tid = clockParam(c, "tid");
    if (const auto refused = refusedClockTopic(c, tid))
        return *refused;
    const QStringList rewards = ocRewardIds(c, tid);
    QVariantList rows;
    for (const QVariant& v : topicOcDesigns(c, tid))
        rows.append(clockDesignRow(c, v.toMap(), rewards));
    return CommandReply::ok(posts::page(rows, c.params));
});

const HandlerRegistration ocRewardAdd("ADDTIPICOCDESIGN", [](CommandContext& c) {
    const QString tid = clockParam(c, "tid");
    if (const auto refused = refusedClockTopic(c, tid))
        return *refused;
    const QString gid = clockParam(c, "gid");
    bool offered = false;
    // The id has to be among the designs this topic may offer now, which rules out another OC's
    // designs and those not on sale.
    for (const QVariant& v : topicOcDesigns(c, tid))
        offered = offered || text(v.toMap(), "id") == gid;
    if (!offered)
        return CommandReply::fail(-1, QStringLiteral("装扮不存在"));
    QStringList rewards = ocRewardIds(c, tid);
    // Keeps the ids unique; ocRewardList would otherwise show one row per repeat.
    if (rewards.contains(gid))
        return CommandReply::fail(-1, QStringLiteral("请勿重复添加"));
    rewards << gid;
    storeOcRewardIds(c, tid, rewards);
    return CommandReply::ok(true);
});

const HandlerRegistration ocRewardDelete("DELETETIPICOCDESIGN", [](CommandContext& c) {
    const QString tid = clockParam(c, "tid");
    if (const auto refused = refusedClockTopic(c, tid))
        return *refused;
    QStringList rewards = ocRewardIds(c, tid);
    // removeAll returns the number removed, so 0 means the design was not a reward. The design
    // need not be on sale to be taken off the list.
    if (!rewards.removeAll(clockParam(c, "id")))
        return CommandReply::fail(-1, QStringLiteral("奖励不存在"));
    storeOcRewardIds(c, tid, rewards);
    return CommandReply::ok(true);
});

// ---- the topic's activities

QVariantList clockTextList(const QVariant& v) {
    // A missing value gives an empty list and a single string gives a list of one. Empty strings
    // are dropped, so no blank picture path is stored.
    QVariantList out;
    for (const QString& s : v.toStringList())
        if (!s.isEmpty())
            out.append(s);
    return out;
}

// Indexed by the activity's State, 0 to 3; the range check in SAVETIPICGAMES has to match the
// number of titles.
const char* const kClockStateTitles[] = {"未开始", "进行中", "投票中", "已结束"};

// Creates an activity when aid is empty and changes an existing one otherwise. All checks come
// before the single save at the end, so a refused request leaves nothing half written.
const HandlerRegistration activitySave("SAVETIPICGAMES", [](CommandContext& c) {
    const QString tid = clockParam(c, "tid");
    if (const auto refused = refusedClockTopic(c, tid))
        return *refused;
    if (!ownsTopic(c, tid))
        return CommandReply::fail(-1, QStringLiteral("没有权限管理该话题的活动"));
    const QString title = clockParam(c, "title");
    // The format has no leading zeros, as in "2024-5-3"; the valid date is later stored in ISO
    // form as "2024-05-03".
    const QDate start = QDate::fromString(clockParam(c, "startDay"), QStringLiteral("yyyy-M-d"));
    const QDate end = QDate::fromString(clockParam(c, "endDay"), QStringLiteral("yyyy-M-d"));
    if (title.isEmpty() || clockParam(c, "banner").isEmpty() || !start.isValid())
        return CommandReply::fail(-1, QStringLiteral("请完成输入"));
    // An end on the same day as the start is allowed; just an earlier or unreadable one is
    // refused.
    if (!end.isValid() || end < start)
        return CommandReply::fail(-1, QStringLiteral("结束时间有误"));
    // The state is taken from the request and not worked out from the dates. Text that is not a
    // number becomes 0, "未开始".
    const qint64 state = clockParam(c, "state").toLongLong();
    if (state < 0 || state > 3)
        return CommandReply::fail(-1, QStringLiteral("活动状态有误"));
    QVariantMap a;
    const QString aid = clockParam(c, "aid");
    if (!aid.isEmpty()) {
        // Searches the activities listed for this tid, so an aid that is not among them is
        // answered as not existing.
        for (const QVariant& v : activities::listed(c, {{QStringLiteral("tid"), tid}}))
            if (text(v.toMap(), "id") == aid)
                a = v.toMap();
        if (a.isEmpty())
            return CommandReply::fail(-1, QStringLiteral("活动不存在"));
    } else {
        // Starting values for fields the request does not set. No id is given here, so a new
        // record reaches saveTopicActivity without one, while a changed record brings its own.
        a = QVariantMap{{QStringLiteral("cate"), QStringLiteral("tipic")},
                        {QStringLiteral("Salary"), QStringLiteral("0")},
                        {QStringLiteral("remark"), QString()},
                        {QStringLiteral("ViewNum"), QStringLiteral("0")},
                        {QStringLiteral("st1"), QStringLiteral("投稿期")},
                        {QStringLiteral("st2"), QStringLiteral("评选期")},
                        {QStringLiteral("MemberCount"), QStringLiteral("0")},
                        {QStringLiteral("TagId"), tid},
                        {QStringLiteral("Tags"), text(topics::seededHeader(c, tid), "tName")},
                        {QStringLiteral("isUrlDetail"), QStringLiteral("0")},
                        {QStringLiteral("urlDetail"), QString()},
                        {QStringLiteral("urlDetailTitle"), QString()},
                        {QStringLiteral("remarkName"), QString()},
                        {QStringLiteral("IsVote"), QStringLiteral("0")},
                        {QStringLiteral("Stickers"), QVariantList{}},
                        {QStringLiteral("MineCheckInReplaceTotal"), QStringLiteral("0")},
                        {QStringLiteral("periods"), QVariantList{}}};
    }
    // From here new and changed activities are treated alike. On a changed one, fields not written
    // below, such as ViewNum or MemberCount, keep their values.
    a.insert(QStringLiteral("Title"), title);
    a.insert(QStringLiteral("Description"), clockParam(c, "description"));
    a.insert(QStringLiteral("subBanner"), clockParam(c, "banner"));
    a.insert(QStringLiteral("StarTime"), start.toString(Qt::ISODate));
    a.insert(QStringLiteral("EndTime"), end.toString(Qt::ISODate));
    // For 3 to 10 May this gives "05-03 ~ 05-10", without the year. The outer QString makes the
    // joined pieces a plain string before they go into the variant, also where + builds lazily.
    a.insert(QStringLiteral("GamesTime"),
             QString(start.toString(QStringLiteral("MM-dd")) + QStringLiteral(" ~ ") +
                     end.toString(QStringLiteral("MM-dd"))));
    a.insert(QStringLiteral("tt1"), start.toString(QStringLiteral("MM-dd")));
    a.insert(QStringLiteral("tt2"), end.toString(QStringLiteral("MM-dd")));
    a.insert(QStringLiteral("State"), QString::number(state));
    a.insert(QStringLiteral("StateTitle"), QString::fromUtf8(kClockStateTitles[state]));
    // Any value other than "unlimited", an empty one included, becomes "game".
    a.insert(QStringLiteral("GroupId"), clockParam(c, "groupId") == QLatin1String("unlimited")
                                            ? QStringLiteral("unlimited")
                                            : QStringLiteral("game"));
    a.insert(QStringLiteral("PicPath"), clockTextList(c.params.value(QStringLiteral("detailImages"))));
    a.insert(QStringLiteral("EndPath"), clockTextList(c.params.value(QStringLiteral("resultImages"))));
    a.insert(QStringLiteral("IsCheckIn"),
             clockParam(c, "isCheckIn") == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0"));
    // The stored field and the request parameter differ in the first letter's case: "CheckInDay"
    // is read from "checkInDay". Each name in this list has to follow that pattern.
    for (const char* key : {"CheckInDay", "CheckInFreq", "CheckInTotal", "CheckInReplaceTotal"}) {
        QString param = QString::fromUtf8(key);
        param[0] = param.at(0).toLower();
        // The Latin-1 buffer is a temporary that lives until the end of this statement, long
        // enough for text to read the key; a pointer kept beyond it would dangle.
        a.insert(QString::fromUtf8(key), text(c.params, param.toLatin1().constData()));
    }
    activities::saveTopicActivity(c, a);
    return CommandReply::ok(true);
});

const HandlerRegistration activityDelete("DELETETIPICGAMES", [](CommandContext& c) {
    const QString tid = clockParam(c, "tid");
    if (const auto refused = refusedClockTopic(c, tid))
        return *refused;
    if (!ownsTopic(c, tid))
        return CommandReply::fail(-1, QStringLiteral("没有权限管理该话题的活动"));
    const QString id = clockParam(c, "id");
    bool found = false;
    // removeActivity is given the id alone, so the check that the activity is listed under this
    // topic has to happen before it.
    for (const QVariant& v : activities::listed(c, {{QStringLiteral("tid"), tid}}))
        found = found || text(v.toMap(), "id") == id;
    if (!found)
        return CommandReply::fail(-1, QStringLiteral("活动不存在"));
    activities::removeActivity(c, id);
    return CommandReply::ok(true);
});

// ---- goods linked to a super topic

QVariantList goodsApplications(CommandContext& c) {
    // One list holds the applications of all topics, told apart by "tid". Until the first write it
    // comes from the seed, and a stored empty list does not fall back to it.
    const QVariant kept = c.service.state().value(kClockGoods);
    return kept.isValid() ? kept.toList() : clockSeed(c).value(QStringLiteral("goodsApplications")).toList();
}

// A goods record by id: the market's, else the member's own goods on sale.
QVariantMap linkedGoods(CommandContext& c, const QString& id) {
    // The market is searched first, so its record wins if both sources hold the same id. An empty
    // map means the goods were not found.
    for (const QVariant& v : c.service.seed(QStringLiteral("market")).value(QStringLiteral("goods")).toList())
        if (text(v.toMap(), "id") == id)
            return v.toMap();
    for (const QVariant& v : c.service.seed(QStringLiteral("commerce"))
                                 .value(QStringLiteral("answers"))
                                 .toMap()
                                 .value(QStringLiteral("GETSELLGOODS"))
                                 .toList())
        if (text(v.toMap(), "id") == id)
            return v.toMap();
    return {};
}

const HandlerRegistration goodsApplicationsOf("TIPICAPPLYGOODS", [](CommandContext& c) {
    const QString tid = clockParam(c, "tid");
    if (const auto refused = refusedClockTopic(c, tid))
        return *refused;
    QVariantList rows;
    for (const QVariant& v : goodsApplications(c)) {
        const QVariantMap a = v.toMap();
        // State "1" is an application still waiting; decided ones stay in the stored list but are
        // not shown.
        if (text(a, "tid") != tid || text(a, "State") != QLatin1String("1"))
            continue;
        // g is a copy, so the fields added below belong to this row and do not change the goods
        // record.
        QVariantMap g = linkedGoods(c, text(a, "gid"));
        if (g.isEmpty())
            continue;
        market::countSold(c.service, g);
        // Tgid identifies the application, not the goods. It is the number TIPICAUTHGOODS expects
        // in "ids".
        g.insert(QStringLiteral("Tgid"), text(a, "Tgid"));
        g.insert(QStringLiteral("AccTimeTitle"), text(a, "AccTimeTitle"));
        rows.append(g);
    }
    return CommandReply::ok(posts::page(rows, c.params));
});

const HandlerRegistration goodsApply("ADDTIPICGOODS", [](CommandContext& c) {
    const QString tid = clockParam(c, "tid");
    if (const auto refused = refusedClockTopic(c, tid))
        return *refused;
    if (!isSuperTopic(c, tid))
        return CommandReply::fail(-1, QStringLiteral("该话题不能关联商品"));
    // Empty pieces are dropped, so "3,,5," gives 3 and 5, and a text of commas alone counts as
    // nothing chosen.
    const QStringList gids = clockParam(c, "gids").split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (gids.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请选择要关联的商品"));
    QVariantList all = goodsApplications(c);
    const QStringList linked = topics::goodsOf(c, tid);
    qint64 next = 0;
    // Numbers are unique across all topics, so the highest is sought in the whole list: after 1, 2
    // and 5 the next application gets 6.
    for (const QVariant& v : all)
        next = std::max(next, text(v.toMap(), "Tgid").toLongLong());
    const QString at =
        QDateTime(clockToday(c), QTime::currentTime()).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    // Works on the local list and stores it after the loop. One unknown id therefore refuses the
    // whole request, and applications appended before it are dropped too. Goods already linked or
    // waiting are skipped without an error.
    for (const QString& gid : gids) {
        if (linkedGoods(c, gid).isEmpty())
            return CommandReply::fail(-1, QStringLiteral("商品不存在"));
        if (linked.contains(gid))
            continue;
        // all already contains what this loop has appended, so "7,7" makes one application.
        // Decided applications do not count as waiting, so goods turned down before can be asked
        // for again.
        const bool waiting = std::any_of(all.cbegin(), all.cend(), [&](const QVariant& v) {
            return text(v.toMap(), "tid") == tid && text(v.toMap(), "gid") == gid &&
                   text(v.toMap(), "State") == QLatin1String("1");
        });
        if (waiting)
            continue;
        all.append(QVariantMap{{QStringLiteral("Tgid"), QString::number(++next)},
                               {QStringLiteral("tid"), tid},
                               {QStringLiteral("gid"), gid},
                               {QStringLiteral("State"), QStringLiteral("1")},
                               {QStringLiteral("AccTimeTitle"), at}});
    }
    c.service.state().insert(kClockGoods, all);
    return CommandReply::ok(true);
});

// Only applications still waiting are decided; one decided before is never decided again.
const HandlerRegistration goodsDecide("TIPICAUTHGOODS", [](CommandContext& c) {
    const QString tid = clockParam(c, "tid");
    if (const auto refused = refusedClockTopic(c, tid))
        return *refused;
    if (!ownsTopic(c, tid))
        return CommandReply::fail(-1, QStringLiteral("没有权限审核该话题的商品"));
    const QString decision = clockParam(c, "tState");
    // "2" accepts and links the goods; "3" turns the application down and links nothing.
    if (decision != QLatin1String("2") && decision != QLatin1String("3"))
        return CommandReply::fail(-1, QStringLiteral("参数错误 tState"));
    const QStringList ids = clockParam(c, "ids").split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (ids.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请选择要审核的商品"));
    QVariantList all = goodsApplications(c);
    QStringList goods = topics::goodsOf(c, tid);
    int decided = 0;
    // Taken by reference so the decision lands in the list. Ids of other topics and of decided
    // applications are passed over: with "4,9", where 4 is waiting and 9 is decided, 4 is changed
    // and the request succeeds.
    for (QVariant& v : all) {
        QVariantMap a = v.toMap();
        if (text(a, "tid") != tid || text(a, "State") != QLatin1String("1") || !ids.contains(text(a, "Tgid")))
            continue;
        a.insert(QStringLiteral("State"), decision);
        // The contains check keeps the topic's goods free of repeats when the goods are linked
        // already.
        if (decision == QLatin1String("2") && !goods.contains(text(a, "gid")))
            goods.append(text(a, "gid"));
        // a is a copy of the map inside the variant; without this assignment the new State would
        // be lost.
        v = a;
        ++decided;
    }
    // Returns before either store, so a request that decided nothing leaves the state as it was.
    if (decided == 0)
        return CommandReply::fail(-1, QStringLiteral("申请已处理"));
    // The applications and the topic's goods are stored one after the other because an accepted
    // application and its link belong together. After a "3" the goods are written back unchanged.
    c.service.state().insert(kClockGoods, all);
    topics::setGoods(c, tid, goods);
    return CommandReply::ok(true);
});

} // namespace

// Defined outside the unnamed namespace so that other sources can link to it, yet in this source
// to reach goodsApplications. Each comparison adds 0 or 1, and the total goes out as text like the
// other counts.
QString topics::goodsWaiting(CommandContext& c, const QString& id) {
    qsizetype n = 0;
    for (const QVariant& v : goodsApplications(c))
        n += text(v.toMap(), "tid") == id && text(v.toMap(), "State") == QLatin1String("1");
    return QString::number(n);
}

} // namespace local

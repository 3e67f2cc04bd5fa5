// The activity pages: the activity lists by every filter, an activity's detail (its clock-in
// periods timed by this service's clock, its stickers and its topic), its entries for the
// detail's two lists and the entry page's more-entries grid, one entry with the demo member's
// like, favourite, vote and follow, one vote per entry and claiming a sticker. Entries live with
// the topic works in the posts' state, so likes, favourites, comments and deletes are the posts'
// commands; entries the demo member submits (the publishing pages' state) join their activity.
#include "activities_state.h"
#include "members_state.h"
#include "publishing.h"
#include "topics_state.h"

#include <QDateTime>
#include <algorithm>

namespace local {
namespace {

using posts::num;
using posts::text;

// Votes and sticker claims are read and written through own::keyOf, while the saved and removed
// activities use their keys as they stand, so those edits are the same for whoever is asking.
const QString kActivityVotes = QStringLiteral("activities.votes");       // entry id -> true
const QString kActivityStickers = QStringLiteral("activities.stickers"); // sticker ids claimed
// Under an id stands the whole replacement activity; under "new" stands a list of added
// activities. The id of an added activity is never a key of this map, as saveTopicActivity edits
// it inside the list.
const QString kActivitySaved = QStringLiteral("activities.saved");       // id -> edited; "new" -> added
const QString kActivityRemoved = QStringLiteral("activities.removed");   // ids

// The seed holds "activities" and "entries" lists. It is only read here: edits and removals are
// laid over it from the state each time the catalogue is built.
QVariantMap activityPagesSeed(CommandContext& c) {
    return c.service.seed(QStringLiteral("activity_pages"));
}

// Every activity: those of the activity pages, then the search's contests (official ones).
QVariantList activityCatalogue(CommandContext& c) {
    // Activities from this seed are told from the search's contests by the presence of a "periods"
    // key, which activityEntryCount and activityDetailOf both test.
    QVariantList all = activityPagesSeed(c).value(QStringLiteral("activities")).toList();
    for (const QVariant& v :
         c.service.seed(QStringLiteral("search")).value(QStringLiteral("activities")).toList()) {
        QVariantMap a = v.toMap();
        // Without a "cate" the contests would drop out of a list filtered by category, as
        // activityInCate compares this key.
        a.insert(QStringLiteral("cate"), QStringLiteral("official"));
        all.append(a);
    }
    // What topic managers changed: edits in place, new ones first, removed ones gone.
    const QVariantMap saved = c.service.state().value(kActivitySaved).toMap();
    const QStringList removed = c.service.state().value(kActivityRemoved).toStringList();
    QVariantList out;
    // saveTopicActivity prepends to this list, so the latest added activity leads the whole
    // catalogue.
    for (const QVariant& v : saved.value(QStringLiteral("new")).toList())
        out.append(v);
    for (const QVariant& v : all) {
        const QString id = text(v.toMap(), "id");
        // An edit takes the place of the whole seeded map and is not merged with it, so a key the
        // edit lacks is gone. The activity keeps its position in the list.
        out.append(saved.contains(id) ? saved.value(id) : v);
    }
    // Removal comes last so that it covers added and edited activities too: an id in the removed
    // list stays out even when an edit for it is saved later.
    out.removeIf([&removed](const QVariant& v) { return removed.contains(text(v.toMap(), "id")); });
    return out;
}

// An unknown or removed id gives an empty map. The vote and sticker handlers don't test for that
// themselves: they rely on its missing "IsVote" and "Stickers" to refuse the request.
QVariantMap activityById(CommandContext& c, const QString& id) {
    for (const QVariant& v : activityCatalogue(c))
        if (text(v.toMap(), "id") == id)
            return v.toMap();
    return {};
}

// An entry of the signed-in member's own: one it made (the demo member's seeded ones are marked).
bool ownActivityEntry(CommandContext& c, const QVariantMap& e) {
    const QString me = own::viewer(c);
    // The "isMyself" mark counts only while the viewer is the demo member; otherwise every other
    // member would appear to own the demo member's seeded entries.
    return text(e, "mbr_id") == me || (own::isDemo(me) && text(e, "isMyself") == QLatin1String("1"));
}

// The entries of an activity: the seeded ones, posts entered into it and the demo member's own
// submissions, each once; hidden entries only for their author.
QVariantList activityEntriesOf(CommandContext& c, const QString& aid) {
    QVariantList out;
    QStringList seen;
    // Appends the matching items of one source to out. The seen list is shared by the three calls
    // below, so when two sources hold the same ProId the copy from the earlier source wins.
    const auto take = [&](const QVariantList& items) {
        for (const QVariant& v : items) {
            const QVariantMap e = v.toMap();
            const QString id = text(e, "ProId");
            // An empty activity id must match nothing; without that test it would gather items
            // whose own Aid is empty, which are not entries at all.
            if (text(e, "Aid") != aid || aid.isEmpty() || seen.contains(id))
                continue;
            // ViewType "5" marks a hidden entry. It is skipped before its id is noted as seen, so
            // it doesn't block a visible copy from a later source.
            if (text(e, "ViewType") == QLatin1String("5") && !ownActivityEntry(c, e))
                continue;
            seen << id;
            out.append(e);
        }
    };
    // The order of these calls sets both which copy wins and the order of the result: submissions
    // lead, then the topic works, then the other posts. Sorting by anything but "hot" leaves this
    // order as it is.
    take(c.service.state().value(QString::fromUtf8(publishing::kActivityEntries)).toList());
    take(posts::list(c, posts::kTopicContent));
    take(posts::list(c, posts::kPosts));
    return out;
}

// Looks through the submissions first, as activityEntriesOf does, so both pick the same copy of an
// entry.
QVariantMap activityEntryById(CommandContext& c, const QString& id) {
    for (const QVariant& v :
         c.service.state().value(QString::fromUtf8(publishing::kActivityEntries)).toList())
        if (text(v.toMap(), "ProId") == id)
            return v.toMap();
    const QVariantMap found = posts::find(c, id);
    // A post with an Aid that is empty or "0" belongs to no activity, so it is answered as not
    // found and the entry page and the vote can't be used on an ordinary post.
    return text(found, "Aid").isEmpty() || text(found, "Aid") == QLatin1String("0") ? QVariantMap() : found;
}

// "doing" covers states 1 and 2, "over" is state 3, and any other filter is compared with the
// digit itself. An activity in state "2" therefore passes for "doing" and for "2" but not for
// "over".
bool activityInState(const QVariantMap& a, const QString& state) {
    const QString s = text(a, "State");
    if (state.isEmpty() || state == QLatin1String("all"))
        return true;
    if (state == QLatin1String("doing"))
        return s == QLatin1String("1") || s == QLatin1String("2");
    if (state == QLatin1String("over"))
        return s == QLatin1String("3");
    return s == state;
}

// An activity without a "cate" passes only when the filter is empty or "all".
bool activityInCate(const QVariantMap& a, const QString& cate) {
    return cate.isEmpty() || cate == QLatin1String("all") || text(a, "cate") == cate;
}

// The keyword is matched as a plain substring of the title or description, with upper and lower
// case kept apart.
bool activityHasKeyword(const QVariantMap& a, const QString& keyword) {
    return keyword.isEmpty() || text(a, "Title").contains(keyword) ||
           text(a, "Description").contains(keyword);
}

QString activityEntryCount(CommandContext& c, const QVariantMap& a) {
    // The search's contests keep their seeded counts; the activity pages' count their entries.
    if (!a.contains(QStringLiteral("periods")))
        return text(a, "Works_Num");
    // The count depends on who asks, because activityEntriesOf leaves out hidden entries for
    // everyone but their author.
    return QString::number(activityEntriesOf(c, text(a, "id")).size());
}

// One day's start by this service's clock, in seconds.
qint64 activityDayStart(qint64 now) {
    // The conversion is to local time, so a day begins at this machine's local midnight and not at
    // midnight UTC.
    const QDateTime t = QDateTime::fromSecsSinceEpoch(now);
    return t.date().startOfDay().toSecsSinceEpoch();
}

// The clock-in periods of the plan, placed around now: every period carries now beside its
// start and end, as the client judges them by the server's clock only.
QVariantList activityPeriodsOf(const QVariantMap& a) {
    // The clock is read once, so the "currentTimestamp" sent with each period is the same moment
    // the periods were placed around.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const qint64 today = activityDayStart(now);
    QVariantList out;
    const QVariantList plan = a.value(QStringLiteral("periods")).toList();
    for (qsizetype i = 0; i < plan.size(); ++i) {
        const QVariantMap p = plan.at(i).toMap();
        // The end is the last second inside the period. With offsetDays 2 and days 3, start is
        // today + 172800 and end is start + 259199, so a following period with offsetDays 5 (today
        // + 432000) begins exactly one second later.
        const qint64 start = today + num(p, "offsetDays") * 86400;
        const qint64 end = start + num(p, "days") * 86400 - 1;
        // The period's number is its place in the plan counted from 1. Entries carry the same
        // number in their "checkInNo", so reordering the plan would move existing entries to other
        // periods.
        out.append(QVariantMap{{QStringLiteral("checkInNo"), QString::number(i + 1)},
                               {QStringLiteral("currentTimestamp"), QString::number(now)},
                               {QStringLiteral("startTimestamp"), QString::number(start)},
                               {QStringLiteral("endTimestamp"), QString::number(end)},
                               {QStringLiteral("isFinish"), p.value(QStringLiteral("isFinish"))},
                               {QStringLiteral("title"), p.value(QStringLiteral("title"))}});
    }
    return out;
}

// Gives the raw digit: 2 is the voting stage and 3 means over. Pass it an activity from the
// catalogue, not a map made by activityDetailOf, where "State" has become the title.
QString activityStageOf(const QVariantMap& a) {
    return text(a, "State");
}

QVariantMap activityDetailOf(CommandContext& c, const QVariantMap& a) {
    const QString id = text(a, "id");
    // Changes go into the copy d while a keeps the stored values. Later steps read the state
    // digit, the plan and the page address from a, so they don't depend on what has already been
    // replaced in d.
    QVariantMap d = a;
    // The plan goes out as the dated "Periods" below, and "cate" serves only the list filter, so
    // neither raw key is sent with the detail.
    d.remove(QStringLiteral("periods"));
    d.remove(QStringLiteral("cate"));
    // This must be asked of a, since d has just lost the key.
    const bool pageActivity = a.contains(QStringLiteral("periods"));
    // The detail names its state; the lists carry its digit.
    d.insert(QStringLiteral("State"), text(a, "StateTitle"));
    // State0 is "1" only in state 1; the voting stage and an ended activity both give "0".
    d.insert(QStringLiteral("State0"),
             activityStageOf(a) == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0"));
    d.insert(QStringLiteral("Works_Num"), activityEntryCount(c, a));
    // The search's contests get the detail fields set here: their one banner serves as the picture
    // list, and as the end picture only once the contest is over. They offer no clock-in and no
    // stickers.
    if (!pageActivity) {
        d.insert(QStringLiteral("GroupId"), QStringLiteral("game"));
        d.insert(QStringLiteral("PicPath"), QVariantList{a.value(QStringLiteral("subBanner"))});
        d.insert(QStringLiteral("EndPath"), activityStageOf(a) == QLatin1String("3")
                                                ? QVariantList{a.value(QStringLiteral("subBanner"))}
                                                : QVariantList{});
        d.insert(QStringLiteral("isUrlDetail"), QStringLiteral("0"));
        d.insert(QStringLiteral("IsCheckIn"), QStringLiteral("0"));
        d.insert(QStringLiteral("Stickers"), QVariantList{});
    }
    // An activity without a plan gets an empty list here, so the key is present for contests as
    // well.
    d.insert(QStringLiteral("Periods"), activityPeriodsOf(a));
    // Each sticker is given the activity's id as "ChannelId", the value RECEIVESTICKER expects
    // back as "channelId" to find the activity again.
    QVariantList stickers = d.value(QStringLiteral("Stickers")).toList();
    for (QVariant& s : stickers) {
        QVariantMap m = s.toMap();
        m.insert(QStringLiteral("ChannelId"), id);
        // toMap returned a copy, so the changed map has to be stored back into the list element.
        s = m;
    }
    d.insert(QStringLiteral("Stickers"), stickers);
    // A web page of this service is addressed on this service.
    if (const QString url = text(a, "urlDetail"); url.startsWith(QLatin1Char('/')))
        d.insert(QStringLiteral("urlDetail"),
                 QString(QStringLiteral("http://127.0.0.1:%1").arg(c.service.httpPort()) + url));
    // One entry of the viewer's own is enough, and a hidden one counts too, because
    // activityEntriesOf keeps those for their author.
    bool mine = false;
    for (const QVariant& e : activityEntriesOf(c, id))
        mine = mine || ownActivityEntry(c, e.toMap());
    d.insert(QStringLiteral("IsMineAdd"), mine ? QStringLiteral("1") : QStringLiteral("0"));
    const QString topicId = text(a, "TagId");
    // The header is looked up only when the activity names a topic. With no topic, or an empty
    // header, "TopicInfo" is left as the activity had it.
    if (const QVariantMap topic = topicId.isEmpty() ? QVariantMap() : topics::seededHeader(c, topicId);
        !topic.isEmpty()) {
        const QVariantList covers = topic.value(QStringLiteral("vpic")).toList();
        // Counts the topic works filed under this topic, adding 1 for each match; items marked
        // topicPost "1" are left out.
        qsizetype works = 0;
        for (const QVariant& w : posts::list(c, posts::kTopicContent))
            works +=
                topics::filedUnder(w.toMap(), topicId) && text(w.toMap(), "topicPost") != QLatin1String("1");
        // Only the part after the last underscore is shown: "a_b" gives "b", and a name without an
        // underscore stays whole.
        const QString name = text(topic, "tName");
        d.insert(
            QStringLiteral("TopicInfo"),
            QVariantList{QVariantMap{{QStringLiteral("tName"), name.section(QLatin1Char('_'), -1)},
                                     {QStringLiteral("FocusNum"), text(topic, "FocusNum")},
                                     {QStringLiteral("WorksNum"), QString::number(works)},
                                     {QStringLiteral("Banner"),
                                      covers.isEmpty() ? QString() : text(covers.first().toMap(), "vpic")}}});
    }
    return d;
}

// The newest first: the order entries were seeded or submitted in.
QVariantList sortedActivityEntries(QVariantList items, const QString& sort) {
    // The sort is stable, so entries with equal likes keep their incoming order. Any other sort
    // value leaves the list untouched.
    if (sort == QLatin1String("hot"))
        std::stable_sort(items.begin(), items.end(), [](const QVariant& a, const QVariant& b) {
            return num(a.toMap(), "UpNum") > num(b.toMap(), "UpNum");
        });
    return items;
}

// Takes the complete, already sorted list, since the page is cut here from the request's
// parameters. No items at all gives the empty reply instead of a page with nothing in it.
CommandReply activityPageOrEmpty(const QVariantList& items, const QVariantMap& params) {
    if (items.isEmpty())
        return CommandReply::empty();
    return CommandReply::ok(posts::page(items, params));
}

const HandlerRegistration activityList("PAGEGAMES", [](CommandContext& c) {
    QVariantList items;
    for (const QVariant& v : activities::listed(c, c.params)) {
        QVariantMap a = v.toMap();
        // The count must be taken before "periods" is removed: without that key activityEntryCount
        // would treat the activity as a contest and return its seeded number.
        a.insert(QStringLiteral("Works_Num"), activityEntryCount(c, a));
        a.remove(QStringLiteral("periods"));
        items.append(a);
    }
    return activityPageOrEmpty(items, c.params);
});

// An activity asked for without an id answers the first, as the seeded answer did.
const HandlerRegistration activityDetail("GETGAMESDETAIL", [](CommandContext& c) {
    QString id = text(c.params, "id");
    if (id.isEmpty())
        id = text(activityPagesSeed(c).value(QStringLiteral("activities")).toList().value(0).toMap(), "id");
    // The default id also goes through the catalogue, so the first activity shows its saved edits,
    // and once removed it is answered as not existing.
    const QVariantMap a = activityById(c, id);
    if (a.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("活动不存在"));
    return CommandReply::ok(activityDetailOf(c, a));
});

// The entries of the activity detail's lists: every entry, or the member's own ("isMine" "1"),
// of one clock-in period when "checkInNo" names one.
const HandlerRegistration activityEntryFeed("GAMESDYNAMIC", [](CommandContext& c) {
    // An absent or null "checkInNo" becomes an empty string and so means entries of every period.
    const QVariant period = c.params.value(QStringLiteral("checkInNo"));
    const QString periodNo = period.isNull() ? QString() : period.toString();
    const bool mine = text(c.params, "isMine") == QLatin1String("1");
    QVariantList out;
    for (const QVariant& v : activityEntriesOf(c, text(c.params, "id"))) {
        const QVariantMap e = v.toMap();
        if (mine && !ownActivityEntry(c, e))
            continue;
        // Periods are compared as text, so "1" and "01" would be different periods.
        if (!periodNo.isEmpty() && text(e, "checkInNo") != periodNo)
            continue;
        out.append(e);
    }
    return activityPageOrEmpty(sortedActivityEntries(out, text(c.params, "sort")), c.params);
});

QVariantMap activityGridItem(const QVariantMap& e) {
    // The cover is the entry's own coverUrl, else its first picture, else its "Pic".
    const QVariantList pictures = e.value(QStringLiteral("vpic")).toList();
    QString cover = text(e, "coverUrl");
    if (cover.isEmpty() && !pictures.isEmpty())
        cover = text(pictures.first().toMap(), "vpic");
    if (cover.isEmpty())
        cover = text(e, "Pic");
    const QString title = text(e, "Name_cn").isEmpty() ? text(e, "Title") : text(e, "Name_cn");
    // Some values go out under two names: the comment count as ReviewNum and ContactNum, the
    // modification time as AccTime and EditTime. "picNum" is at least 1, even for an entry whose
    // picture list is empty.
    return {{QStringLiteral("id"), text(e, "ProId")},
            {QStringLiteral("MemberId"), text(e, "mbr_id")},
            {QStringLiteral("Tag"), QString()},
            {QStringLiteral("Title"), title},
            {QStringLiteral("ViewNum"), text(e, "ViewNum")},
            {QStringLiteral("ReviewNum"), text(e, "contactNum")},
            {QStringLiteral("UpNum"), text(e, "UpNum")},
            {QStringLiteral("AccTime"), text(e, "ModifyTime")},
            {QStringLiteral("ContactNum"), text(e, "contactNum")},
            {QStringLiteral("picNum"), QString::number(std::max<qsizetype>(1, pictures.size()))},
            {QStringLiteral("IsSpecial"), QStringLiteral("0")},
            {QStringLiteral("Aid"), text(e, "Aid")},
            {QStringLiteral("Pic"), cover},
            {QStringLiteral("mbr"), QVariantMap{{QStringLiteral("pic"), text(e, "mbr_pic")},
                                                {QStringLiteral("firstname"), text(e, "mbr_FirstName")},
                                                {QStringLiteral("uid"), text(e, "mbr_id")}}},
            {QStringLiteral("EditTime"), text(e, "ModifyTime")}};
}

// The more-entries grid of the entry page: the activity's entries ("id") as grid tiles.
const HandlerRegistration activityEntryGrid("GETGAMEPRODUCTSLIST", [](CommandContext& c) {
    // The activity may be named by "id" or "Aid", and "id" wins. With neither, activityEntriesOf
    // matches nothing and the reply is the empty one.
    QString aid = text(c.params, "id");
    if (aid.isEmpty())
        aid = text(c.params, "Aid");
    QVariantList out;
    for (const QVariant& v : sortedActivityEntries(activityEntriesOf(c, aid), text(c.params, "sort")))
        out.append(activityGridItem(v.toMap()));
    return activityPageOrEmpty(out, c.params);
});

// Turns the posts' "on" into the "1" this page uses; a missing or different value counts as "0".
QString activityOnText(const QVariantMap& e, const char* key) {
    return text(e, key) == QLatin1String("on") ? QStringLiteral("1") : QStringLiteral("0");
}

// One entry as its page reads it, with what the demo member did to it.
QVariantMap activityEntryDetail(CommandContext& c, const QVariantMap& e) {
    // The entry still opens when its activity has been removed: a is then empty, and so are the
    // game title, picture and state taken from it.
    const QVariantMap a = activityById(c, text(e, "Aid"));
    QVariantList pictures, thumbs;
    for (const QVariant& v : e.value(QStringLiteral("vpic")).toList()) {
        const QVariantMap p = v.toMap();
        // Both lists grow together, so a picture and its thumbnail share an index; "uri" is
        // preferred to "vpic" for the picture.
        pictures << (text(p, "uri").isEmpty() ? text(p, "vpic") : text(p, "uri"));
        thumbs << text(p, "ztpic");
    }
    // An entry without a picture list falls back to its single "Pic", added to both lists to keep
    // them the same length.
    if (pictures.isEmpty() && !text(e, "Pic").isEmpty()) {
        pictures << text(e, "Pic");
        thumbs << text(e, "Pic");
    }
    QVariantList tags;
    for (const QVariant& v : e.value(QStringLiteral("talks")).toList()) {
        const QVariantMap t = v.toMap();
        // An OCid of "0" stands for none and is sent as an empty string.
        const QString ocId = text(t, "OCid") == QLatin1String("0") ? QString() : text(t, "OCid");
        tags.append(QVariantMap{{QStringLiteral("TagsName"), text(t, "talkName")},
                                {QStringLiteral("TagsId"), text(t, "id")},
                                {QStringLiteral("Myself"), QStringLiteral("0")},
                                {QStringLiteral("me"), QStringLiteral("0")},
                                {QStringLiteral("OCid"), ocId},
                                {QStringLiteral("IsChild"), text(t, "IsChild")},
                                {QStringLiteral("Image"), text(t, "Image")}});
    }
    const QString id = text(e, "ProId");
    // Read under the viewer's key, so each member sees only their own vote; an id not in the map
    // reads as false.
    const bool voted = c.service.state().value(own::keyOf(c, kActivityVotes)).toMap().value(id).toBool();
    const QString author = text(e, "mbr_id");
    const QString title = text(e, "Name_cn").isEmpty() ? text(e, "Title") : text(e, "Name_cn");
    // When empty, this is sent as a null value and not as an empty string.
    const QString viewType = text(e, "ViewType");
    // The activity's state is sent twice: its title as GameState and its digit as GamesAidState.
    // Whether the viewer follows the author is asked anew on each request, not read from the
    // entry.
    return {
        {QStringLiteral("ProId"), id},
        {QStringLiteral("MemberId"), author},
        {QStringLiteral("Title"), title},
        {QStringLiteral("Description"),
         text(e, "BriefDescription_cn").isEmpty() ? text(e, "Description") : text(e, "BriefDescription_cn")},
        {QStringLiteral("State"), QStringLiteral("1")},
        {QStringLiteral("Tag"), QString()},
        {QStringLiteral("UpNum"), text(e, "UpNum")},
        {QStringLiteral("WishNum"), text(e, "wishNum")},
        {QStringLiteral("ViewNum"), text(e, "ViewNum")},
        {QStringLiteral("Ranking"), QString()},
        {QStringLiteral("ContactNum"), text(e, "contactNum")},
        {QStringLiteral("AccTime"), text(e, "ModifyTime")},
        {QStringLiteral("Aid"), text(e, "Aid")},
        {QStringLiteral("IsSpecial"), QStringLiteral("0")},
        {QStringLiteral("PicNum"), QString::number(pictures.size())},
        {QStringLiteral("GameState"), text(a, "StateTitle")},
        {QStringLiteral("GamesTitle"), text(a, "Title")},
        {QStringLiteral("GamesPic"), text(a, "subBanner")},
        {QStringLiteral("remark"), QString()},
        {QStringLiteral("mbr"),
         QVariantMap{{QStringLiteral("pic"), text(e, "mbr_pic")},
                     {QStringLiteral("firstname"), text(e, "mbr_FirstName")},
                     {QStringLiteral("uid"), author},
                     {QStringLiteral("isFollow"), members::follow(c, author)},
                     {QStringLiteral("VIPState"), text(e, "mbr_VIPState")},
                     {QStringLiteral("SkinAvatarImage"), text(e, "mbr_SkinAvatarImage")},
                     {QStringLiteral("VIPSkinColor"), text(e, "mbr_VIPSkinColor")},
                     {QStringLiteral("MemberType"), text(e, "mbr_MemberType")}}},
        {QStringLiteral("EditTime"),
         text(e, "ModifyTime").isEmpty() ? text(e, "EditTime") : text(e, "ModifyTime")},
        {QStringLiteral("PicPath"), pictures},
        {QStringLiteral("ThumbPath"), thumbs},
        {QStringLiteral("shareTitle"), text(e, "shareTitle")},
        {QStringLiteral("shareDesc"), text(e, "shareDesc")},
        {QStringLiteral("shareImage"), text(e, "shareImage")},
        {QStringLiteral("isWish"), activityOnText(e, "wish_on")},
        {QStringLiteral("isUp"), activityOnText(e, "up_on")},
        {QStringLiteral("tags"), tags},
        {QStringLiteral("tagsTitle"), QString()},
        {QStringLiteral("tagsNum"), QString::number(tags.size())},
        {QStringLiteral("GamesAidState"), activityStageOf(a)},
        {QStringLiteral("VoteNum"), text(e, "VoteNum").isEmpty() ? QStringLiteral("0") : text(e, "VoteNum")},
        {QStringLiteral("isMeVote"), voted ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("GamesIsVote"), text(a, "IsVote")},
        {QStringLiteral("ViewType"), viewType.isEmpty() ? QVariant() : QVariant(viewType)},
        {QStringLiteral("openDown"), text(e, "openDown")}};
}

// An entry asked for without an id answers the first seeded entry, as the seeded answer did.
const HandlerRegistration activityEntry("GAMEPRODUCTSDETAIL2", [](CommandContext& c) {
    QString id = text(c.params, "ProId");
    if (id.isEmpty())
        id = text(activityPagesSeed(c).value(QStringLiteral("entries")).toList().value(0).toMap(), "ProId");
    // The seed supplies only the default id. The entry itself comes from the state, so its current
    // counts are shown, and a deleted one is answered as missing.
    const QVariantMap e = activityEntryById(c, id);
    if (e.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("作品不存在或已删除"));
    return CommandReply::ok(activityEntryDetail(c, e));
});

// One vote per entry and member, while the activity is voting.
const HandlerRegistration activityVote("GAMEPRODUCTSVOTE", [](CommandContext& c) {
    // This command spells the parameter "proid", unlike the detail's "ProId"; map keys are
    // case-sensitive, so the two can't be swapped.
    const QString id = text(c.params, "proid");
    const QVariantMap e = activityEntryById(c, id);
    if (e.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("作品不存在或已删除"));
    const QVariantMap a = activityById(c, text(e, "Aid"));
    // An entry whose activity is gone also stops here, as the empty map has no "IsVote".
    if (text(a, "IsVote") != QLatin1String("1"))
        return CommandReply::fail(-1, QStringLiteral("该活动没有投票"));
    // State 3 is tested first to give it its own message. Of the rest only state 2 goes on, so
    // state 1 or an unknown value is answered as not started.
    if (activityStageOf(a) == QLatin1String("3"))
        return CommandReply::fail(-1, QStringLiteral("投票已结束"));
    if (activityStageOf(a) != QLatin1String("2"))
        return CommandReply::fail(-1, QStringLiteral("投票尚未开始"));
    QVariantMap votes = c.service.state().value(own::keyOf(c, kActivityVotes)).toMap();
    if (votes.value(id).toBool())
        return CommandReply::fail(-1, QStringLiteral("已经投过票了"));
    // The votes map is a copy, so it has to be put back into the state. That happens before the
    // count is raised, and a repeated request is then refused by the test above.
    votes.insert(id, true);
    c.service.state().insert(own::keyOf(c, kActivityVotes), votes);
    posts::change(c, id, [](QVariantMap& p) {
        // The count is stored as text, so it is read as a number, raised and written back: "4"
        // becomes "5".
        p.insert(QStringLiteral("VoteNum"), QString::number(num(p, "VoteNum") + 1));
    });
    return CommandReply::ok(QVariantMap{}, QStringLiteral("投票成功"));
});

// A sticker of the activity, once per member.
const HandlerRegistration activitySticker("RECEIVESTICKER", [](CommandContext& c) {
    const QString id = text(c.params, "id");
    const QVariantMap a = activityById(c, text(c.params, "channelId"));
    bool offered = false;
    // The sticker must be one of this activity's own, so an unknown activity fails the same way as
    // an unknown sticker. The empty id is ruled out first, or it would match a sticker that has no
    // id.
    for (const QVariant& s : a.value(QStringLiteral("Stickers")).toList())
        offered = offered || (!id.isEmpty() && text(s.toMap(), "id") == id);
    if (!offered)
        return CommandReply::fail(-1, QStringLiteral("贴纸不存在"));
    // Claims are remembered by sticker id alone, without the activity, so a sticker id shared by
    // two activities can be claimed only once.
    QStringList claimed = c.service.state().value(own::keyOf(c, kActivityStickers)).toStringList();
    if (claimed.contains(id))
        return CommandReply::fail(-1, QStringLiteral("已经领取过该贴纸"));
    claimed << id;
    c.service.state().insert(own::keyOf(c, kActivityStickers), claimed);
    return CommandReply::ok(QVariantMap{}, QStringLiteral("领取成功"));
});

} // namespace

// An activity must pass all the filters, and an empty filter passes everything. The result still
// carries "periods" and "cate", which a caller that sends it to the client has to deal with, as
// PAGEGAMES does for "periods".
QVariantList activities::listed(CommandContext& c, const QVariantMap& filters) {
    const auto filter = [&filters](const char* key) { return text(filters, key); };
    const QString state = filter("state"), keyword = filter("keyword"), tid = filter("tid"),
                  cate = filter("cate");
    QVariantList out;
    for (const QVariant& v : activityCatalogue(c)) {
        const QVariantMap a = v.toMap();
        if (activityInState(a, state) && activityInCate(a, cate) && activityHasKeyword(a, keyword) &&
            (tid.isEmpty() || text(a, "TagId") == tid))
            out.append(a);
    }
    const QString sort = filter("sort");
    // "hot" compares view counts as numbers. Any other value than "hot" or "new" keeps the
    // catalogue's order, with added activities first.
    if (sort == QLatin1String("hot"))
        std::stable_sort(out.begin(), out.end(), [](const QVariant& a, const QVariant& b) {
            return num(a.toMap(), "ViewNum") > num(b.toMap(), "ViewNum");
        });
    else if (sort == QLatin1String("new"))
        std::stable_sort(out.begin(), out.end(), [](const QVariant& a, const QVariant& b) {
            // Start times are compared as text, latest first, which is right only while they are
            // written year first and with leading zeros.
            return text(a.toMap(), "StarTime") > text(b.toMap(), "StarTime");
        });
    // Both sorts above are descending, so ascending is made by turning the finished list round.
    // This also turns round the catalogue's order when no sort is named, and the order of ties.
    if (filter("sortBy") == QLatin1String("asc"))
        std::reverse(out.begin(), out.end());
    return out;
}

// An activity without an id is added under a new one; one with an id replaces what is stored for
// that id. It is taken by value because the new id is written into it.
void activities::saveTopicActivity(CommandContext& c, QVariantMap activity) {
    QVariantMap saved = c.service.state().value(kActivitySaved).toMap();
    QString id = text(activity, "id");
    if (id.isEmpty()) {
        // The new id is one above the highest in use, counting removed ids too, which the
        // catalogue no longer shows. With a highest id of 12 and a removed 15 the next is 16;
        // reusing 15 would make the new activity vanish at once, as its id is on the removed list.
        qint64 next = 0;
        for (const QVariant& v : activityCatalogue(c))
            next = std::max(next, text(v.toMap(), "id").toLongLong());
        for (const QString& removed : c.service.state().value(kActivityRemoved).toStringList())
            next = std::max(next, removed.toLongLong());
        activity.insert(QStringLiteral("id"), QString::number(next + 1));
        QVariantList added = saved.value(QStringLiteral("new")).toList();
        added.prepend(activity);
        saved.insert(QStringLiteral("new"), added);
    } else {
        // An activity added earlier has to be changed inside the "new" list: activityCatalogue
        // looks up edits by id only for seeded activities, so an edit stored under its id would
        // never show.
        QVariantList added = saved.value(QStringLiteral("new")).toList();
        bool isNew = false;
        for (QVariant& v : added)
            if (text(v.toMap(), "id") == id) {
                v = activity;
                isNew = true;
            }
        if (isNew)
            saved.insert(QStringLiteral("new"), added);
        else
            saved.insert(id, activity);
    }
    c.service.state().insert(kActivitySaved, saved);
}

// Only the id is noted, once however often this is called. Seeds and saved edits stay as they are,
// and activityCatalogue filters the activity out.
void activities::removeActivity(CommandContext& c, const QString& id) {
    QStringList removed = c.service.state().value(kActivityRemoved).toStringList();
    if (!removed.contains(id))
        removed << id;
    c.service.state().insert(kActivityRemoved, removed);
}

} // namespace local

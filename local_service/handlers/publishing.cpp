// The demo member's publishing, kept in the service state until a reset: works saved with
// "SAVEPRODUCTS" join the author's works (the feed too when public and not scheduled, the
// scheduled posts when scheduled), activity entries join their activity, comic series and
// chapters grow with "SAVEGROUPS" and "PUBMANGACHAPTER", and plans saved with "SAVETIPPING" are
// what "INFOTIPPINGMODIFY" answers.
#include "publishing.h"
#include "painters_state.h"
#include "posts_state.h"

#include <QDateTime>
#include <QSet>

namespace local {
namespace {

using posts::text;

// State kept under these keys is filled at first use and lives on from there. Whether a key is
// present decides if the seeds are still to be copied in, so code that writes one of them must go
// through its reader first, or the seeded records are lost.
const QString kComics = QStringLiteral("publish.comics");
const QString kChapters = QStringLiteral("publish.chapterNumbers"); // series id -> taken numbers
const QString kPlans = QStringLiteral("publish.tippings");          // plan id -> plan
const QString kEntries = QString::fromUtf8(publishing::kActivityEntries);
const QString kPublishingDemoMember = QStringLiteral("10001");

QString publishParam(const CommandContext& c, const char* key) {
    return text(c.params, key);
}

// Copies the seeded series into the state at the first call and answers from the state afterwards.
// The test is for the key and not for an empty list, so an emptied list stays empty. The caller
// gets a copy and must insert it under kComics again to change anything.
QVariantList publishedComics(CommandContext& c) {
    QVariantMap& state = c.service.state();
    if (!state.contains(kComics))
        state.insert(kComics, c.service.seed(QStringLiteral("publishing")).value(QStringLiteral("comics")));
    return state.value(kComics).toList();
}

// An empty map means that no series has this id, and callers use isEmpty() on the result as their
// check that the series exists.
QVariantMap comicOf(CommandContext& c, const QString& id) {
    for (const QVariant& v : publishedComics(c))
        if (text(v.toMap(), "GId") == id)
            return v.toMap();
    return {};
}

// Runs the edit on the series with this id and writes the whole list back. An unknown id changes
// nothing and gives no sign of it, so callers look the series up with comicOf first to be able to
// refuse.
void changeComic(CommandContext& c, const QString& id, const std::function<void(QVariantMap&)>& edit) {
    QVariantList all = publishedComics(c);
    for (QVariant& v : all) {
        QVariantMap m = v.toMap();
        if (text(m, "GId") != id)
            continue;
        edit(m);
        // toMap() gave a copy, so the edit reaches the list only through this assignment.
        v = m;
    }
    c.service.state().insert(kComics, all);
}

// The chapter numbers a series has used; at first 1 to its chapter count.
QStringList takenNumbers(CommandContext& c, const QString& id) {
    QVariantMap all = c.service.state().value(kChapters).toMap();
    // The numbers are worked out once for each series and then kept, after which EPTotal is no
    // longer read here. An EPTotal of "3" gives "1", "2" and "3"; a text that is no number counts
    // as 0 and gives an empty list.
    if (!all.contains(id)) {
        QStringList taken;
        const int total = text(comicOf(c, id), "EPTotal").toInt();
        for (int n = 1; n <= total; ++n)
            taken.append(QString::number(n));
        all.insert(id, taken);
        c.service.state().insert(kChapters, all);
    }
    return all.value(id).toStringList();
}

// The counter holds the next id to hand out, and first counts only while the counter is absent.
// With first 39501 the first call answers "39501" and stores 39502. Each call uses up an id, so
// call it after the request has passed its checks.
QString nextId(CommandContext& c, const QString& counter, int first) {
    const int next = c.service.state().value(counter, first).toInt();
    c.service.state().insert(counter, next + 1);
    return QString::number(next);
}

// Accepts only a real QVariantList. A missing value, a single string or a QStringList becomes an
// empty list, so callers can refuse or skip all of these with one isEmpty() check.
QVariantList listOf(const QVariant& v) {
    return v.typeId() == QMetaType::QVariantList ? v.toList() : QVariantList();
}

// ---- comics ------------------------------------------------------------------------------

// The demo member's series from the state; anyone else's from the seeded answer.
const HandlerRegistration mangaGroups("MANGAGROUPS", [](CommandContext& c) {
    const QString member = publishParam(c, "memberId");
    if (member != kPublishingDemoMember) {
        // An optional that holds a list, even an empty one, is paged and settles the answer. Only
        // when it holds nothing does the seeded answer for this command go out, whole and without
        // paging.
        if (const std::optional<QVariantList> creator = painters::comics(c, member))
            return CommandReply::ok(posts::page(*creator, c.params));
        const QVariant seeded = c.service.seed(QStringLiteral("content"))
                                    .value(QStringLiteral("answers"))
                                    .toMap()
                                    .value(c.command);
        return CommandReply::ok(seeded);
    }
    return CommandReply::ok(posts::page(publishedComics(c), c.params));
});

const HandlerRegistration chapterNumbers("GETMANGACHAPTERNUMBERS", [](CommandContext& c) {
    const QString id = publishParam(c, "GroupId");
    // A series that is not in the demo member's list gets the seeded answer. Returning here also
    // keeps takenNumbers from storing an entry for an unknown series.
    if (comicOf(c, id).isEmpty()) {
        const QVariant seeded = c.service.seed(QStringLiteral("content"))
                                    .value(QStringLiteral("answers"))
                                    .toMap()
                                    .value(c.command);
        return CommandReply::ok(seeded);
    }
    // Every number used so far and the next ten.
    const QStringList taken = takenNumbers(c, id);
    // The highest number is looked for because chapters may be published out of order. With "1",
    // "2" and "5" taken the answer runs from 1 to 15, and 3, 4 and 6 to 15 are marked free; with
    // none taken it runs from 1 to 10.
    int highest = 0;
    for (const QString& n : taken)
        highest = std::max(highest, n.toInt());
    QVariantList out;
    for (int n = 1; n <= highest + 10; ++n) {
        const QString number = QString::number(n);
        out.append(QVariantMap{
            {QStringLiteral("chapterNo"), number},
            {QStringLiteral("isExist"), taken.contains(number) ? QStringLiteral("1") : QStringLiteral("0")}});
    }
    return CommandReply::ok(out);
});

const HandlerRegistration publishChapter("PUBMANGACHAPTER", [](CommandContext& c) {
    const QString id = publishParam(c, "GroupId");
    const QString number = publishParam(c, "ChapterNo");
    // Every refusal comes before the new number and the raised count are written, so a failed
    // request leaves both as they were.
    if (comicOf(c, id).isEmpty())
        return CommandReply::fail(-1, QStringLiteral("漫画作品集不存在"));
    if (number.isEmpty() || publishParam(c, "Image").isEmpty())
        return CommandReply::fail(-1, QStringLiteral("章节信息不完整"));
    if (listOf(c.params.value(QStringLiteral("Images"))).isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请上传内容"));
    // This has to come before the check for taken numbers: the number of an edited chapter is
    // already in the list and would be refused as a duplicate. The chapter count stays as it is
    // too.
    if (!publishParam(c, "cid").isEmpty())
        return CommandReply::ok(QVariantMap{}); // an edited chapter keeps its number
    QStringList taken = takenNumbers(c, id);
    if (taken.contains(number))
        return CommandReply::fail(-1, QStringLiteral("该章节已存在"));
    taken.append(number);
    QVariantMap all = c.service.state().value(kChapters).toMap();
    all.insert(id, taken);
    c.service.state().insert(kChapters, all);
    // The count is raised only after takenNumbers has run. With an EPTotal of "3" and a new
    // chapter "7", the list becomes 1, 2, 3, 7 and the count 4. Raised first, the count could make
    // takenNumbers start from 1 to 4 and mark a chapter 4 that was never published.
    changeComic(c, id, [](QVariantMap& m) {
        m.insert(QStringLiteral("EPTotal"), QString::number(text(m, "EPTotal").toInt() + 1));
    });
    return CommandReply::ok(QVariantMap{});
});

// ---- works -------------------------------------------------------------------------------

QVariantMap knownOc(CommandContext& c, const QString& id) {
    // Looks for the full character record in the seeded works, and the first match wins. An id
    // found in none of them is kept as a map with just the id, so the work does not lose its link
    // to the character.
    for (const QVariant& w :
         c.service.seed(QStringLiteral("publishing")).value(QStringLiteral("works")).toList())
        for (const QVariant& oc : w.toMap().value(QStringLiteral("DynamicOCs")).toList())
            if (text(oc.toMap(), "id") == id)
                return oc.toMap();
    return {{QStringLiteral("id"), id}};
}

// The fields a save sets, in the form the detail and the lists read.
void applyWork(CommandContext& c, QVariantMap& w) {
    // Serves new works and edits alike, and writes every field below from the request. A parameter
    // left out of an edit therefore overwrites the old value with an empty or default one; it does
    // not keep it.
    const QVariantList thumbs = listOf(c.params.value(QStringLiteral("thumbImage")));
    const QVariantList originals = listOf(c.params.value(QStringLiteral("PicPath")));
    QVariantList vpic;
    // Thumbnails and originals belong together by position, and the thumbnails set the length.
    // With three thumbnails and two originals the third picture gets an invalid uri, since
    // value(i) does not fail past the end; surplus originals are dropped.
    for (int i = 0; i < thumbs.size(); ++i)
        vpic.append(QVariantMap{{QStringLiteral("vpic"), thumbs.at(i)},
                                {QStringLiteral("ztpic"), thumbs.at(i)},
                                {QStringLiteral("uri"), originals.value(i)}});
    QVariantList talks;
    for (const QVariant& t : listOf(c.params.value(QStringLiteral("Tags"))))
        talks.append(QVariantMap{{QStringLiteral("id"), QString()}, {QStringLiteral("talkName"), t}});
    QVariantList ocs;
    // Empty parts are skipped, so an empty "ocids" gives no characters and "12,,15" gives two.
    for (const QString& id : publishParam(c, "ocids").split(QLatin1Char(','), Qt::SkipEmptyParts))
        ocs.append(knownOc(c, id));
    QVariantList tiers;
    // The parameter joins two values with a colon: "1:54" becomes Cate "1" and TipId "54". Only
    // the first colon divides, and without one TipId is empty.
    if (const QString tier = publishParam(c, "tippings"); !tier.isEmpty())
        tiers.append(QVariantMap{{QStringLiteral("Cate"), tier.section(QLatin1Char(':'), 0, 0)},
                                 {QStringLiteral("TipId"), tier.section(QLatin1Char(':'), 1)}});
    const QString title = publishParam(c, "Title");
    w.insert(QStringLiteral("Name_cn"), title);
    w.insert(QStringLiteral("Title"), title);
    w.insert(QStringLiteral("shareTitle"), title);
    w.insert(QStringLiteral("BriefDescription_cn"), publishParam(c, "Description"));
    w.insert(QStringLiteral("vpic"), vpic);
    // value(0) is used because the list can be empty here: "SAVEPRODUCTS" insists on a thumbnail,
    // but "ADDGAMESPRODUCTS" does not and sets its own cover afterwards.
    w.insert(QStringLiteral("coverUrl"), thumbs.value(0));
    w.insert(QStringLiteral("PicPath"), thumbs.value(0));
    w.insert(QStringLiteral("shareImage"), thumbs.value(0));
    w.insert(QStringLiteral("PicNum"), QString::number(thumbs.size()));
    w.insert(QStringLiteral("talks"), talks);
    w.insert(QStringLiteral("DynamicOCs"), posts::section(ocs));
    w.insert(QStringLiteral("Tippings"), posts::section(tiers));
    w.insert(QStringLiteral("ViewType"), publishParam(c, "viewType"));
    w.insert(QStringLiteral("openDown"), publishParam(c, "openDown"));
    const QString gid = publishParam(c, "gid");
    w.insert(QStringLiteral("AttrId"), gid.isEmpty() ? QStringLiteral("0") : gid);
    // The member's own group of works it was filed under; "0" for none.
    const QString group = publishParam(c, "mGroupId");
    w.insert(QStringLiteral("member_group_id"), group.isEmpty() ? QStringLiteral("0") : group);
    const QString pubtime = publishParam(c, "pubtime");
    // Both keys are written as explicit nulls when there is no schedule, so they stay present in
    // the work and an edit without a time clears the earlier one. Otherwise the time is text in
    // seconds since the epoch, and the title shows it in local time.
    if (pubtime.isEmpty()) {
        w.insert(QStringLiteral("PubTime"), QVariant::fromValue(nullptr));
        w.insert(QStringLiteral("PubTimeTitle"), QVariant::fromValue(nullptr));
    } else {
        w.insert(QStringLiteral("PubTime"), pubtime);
        w.insert(QStringLiteral("PubTimeTitle"), QDateTime::fromSecsSinceEpoch(pubtime.toLongLong())
                                                     .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    w.insert(QStringLiteral("ModifyTime"),
             QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

// Builds a complete work from the request but stores it nowhere; the caller decides which lists it
// joins. It takes an id on each call, so callers check the request first.
QVariantMap newWork(CommandContext& c) {
    // Signed by the member who publishes it (the demo member for a request without a session).
    const QString signedIn = settings::sessionUid(c);
    const QString author = signedIn.isEmpty() ? kPublishingDemoMember : signedIn;
    const QVariantMap member = settings::memberByUid(c.service, author);
    const QString id = nextId(c, QStringLiteral("publish.nextWork"), 39501);
    // A work is a post of the kind "photo": every key of the seeded ones, then what a work says.
    QVariantMap w = posts::newPost(c, author, id, QStringLiteral("photo"));
    for (const char* zero :
         {"wishNum", "ViewNum", "UpNum", "contactNum", "zfNum", "IsTop", "ParentId", "Stock"})
        w.insert(QString::fromUtf8(zero), QStringLiteral("0"));
    // These fields are set over what posts::newPost made, so this order decides which value stays.
    w.insert(QStringLiteral("Aid"), QString()); // until the entry names its activity
    w.insert(QStringLiteral("ProId"), id);
    w.insert(QStringLiteral("id"), id);
    w.insert(QStringLiteral("GroupId"), QStringLiteral("photo"));
    w.insert(QStringLiteral("MemberId"), author);
    w.insert(QStringLiteral("mbr_id"), author);
    w.insert(QStringLiteral("mbr_pic"), member.value(QStringLiteral("Face")));
    w.insert(QStringLiteral("mbr_FirstName"), member.value(QStringLiteral("FirstName")));
    w.insert(QStringLiteral("isMyself"),
             author == kPublishingDemoMember ? QStringLiteral("1") : QStringLiteral("0"));
    w.insert(QStringLiteral("State"), QStringLiteral("0")); // under review
    w.insert(QStringLiteral("isVideo"), QStringLiteral("0"));
    w.insert(QStringLiteral("aites"), QVariantList());
    // Written as the seeded works write it, so the newest lists put it first.
    w.insert(QStringLiteral("vdate"),
             QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    w.insert(QStringLiteral("EditTime"),
             QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    // Comes after the defaults so that the request's values win, and before ModifyTime is emptied
    // because applyWork stamps that field with the current time.
    applyWork(c, w);
    // A new work was never edited: it shows when it was published, not "编辑于".
    w.insert(QStringLiteral("ModifyTime"), QString());
    return posts::shapedWork(w);
}

// Puts the item first and stores the list again. Each list holds its own copy of a work, so a
// later change to one copy does not show in the others.
void prepend(CommandContext& c, const char* key, const QVariantMap& item) {
    QVariantList items = posts::list(c, key);
    items.prepend(item);
    posts::store(c, key, items);
}

const HandlerRegistration saveWork("SAVEPRODUCTS", [](CommandContext& c) {
    // Checked for new works and edits alike, before either changes anything.
    if (listOf(c.params.value(QStringLiteral("thumbImage"))).isEmpty())
        return CommandReply::fail(-1, QStringLiteral("作品图片总要一个的~"));
    const QString id = publishParam(c, "ProId");
    if (!id.isEmpty()) {
        bool found = false;
        // The search goes on after a match, because the same work can stand in more than one list
        // and each copy needs the edit. Only when no list had it does the request fail.
        for (const char* key : posts::kContent) {
            QVariantList items = posts::list(c, key);
            for (QVariant& v : items) {
                QVariantMap w = v.toMap();
                if (text(w, "ProId") != id)
                    continue;
                applyWork(c, w);
                v = w;
                found = true;
            }
            posts::store(c, key, items);
        }
        return found ? CommandReply::ok(QVariantMap{})
                     : CommandReply::fail(-1, QStringLiteral("作品不存在或已删除"));
    }
    const QVariantMap w = newWork(c);
    prepend(c, posts::kArtworks, w);
    // The time is tested first, so a work with both a "pubtime" and viewType "1" joins the
    // scheduled posts and not the feed. With neither, it stays in the author's works alone.
    if (!publishParam(c, "pubtime").isEmpty())
        prepend(c, posts::kTiming, w);
    else if (publishParam(c, "viewType") == QLatin1String("1"))
        prepend(c, posts::kPosts, w);
    return CommandReply::ok(QVariantMap{});
});

// An entry of an activity: kept under the activity, whose lists show it before the seeded ones.
const HandlerRegistration entry("ADDGAMESPRODUCTS", [](CommandContext& c) {
    const QString aid = publishParam(c, "Aid");
    if (aid.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("活动不存在"));
    if (publishParam(c, "Title").isEmpty() || publishParam(c, "Pic").isEmpty())
        return CommandReply::fail(-1, QStringLiteral("投稿信息不完整"));
    // An entry is made like any work and draws its id from the same counter, so the two kinds
    // never get the same new id. Its own fields must follow this call: "Pic" replaces the cover
    // taken from the thumbnails, and "Aid" the empty one.
    QVariantMap w = newWork(c);
    w.insert(QStringLiteral("Aid"), aid);
    w.insert(QStringLiteral("Pic"), publishParam(c, "Pic"));
    w.insert(QStringLiteral("coverUrl"), publishParam(c, "Pic"));
    w.insert(QStringLiteral("Description"), publishParam(c, "Description"));
    w.insert(QStringLiteral("isOriginal"), publishParam(c, "isOriginal"));
    w.insert(QStringLiteral("checkInNo"), publishParam(c, "checkInNo"));
    w.insert(QStringLiteral("isReplace"), publishParam(c, "isReplace"));
    w.insert(QStringLiteral("AccTime"),
             QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    QVariantList entries = c.service.state().value(kEntries).toList();
    entries.prepend(w);
    c.service.state().insert(kEntries, entries);
    return CommandReply::ok(QVariantMap{});
});

// ---- sponsorship plans -------------------------------------------------------------------

QVariantMap plans(CommandContext& c) {
    QVariantMap& state = c.service.state();
    // The seeded answers of this command are already a map from plan id to plan, so they are taken
    // over whole as the store that savePlan adds to. As with the series, this happens only while
    // the key is absent.
    if (!state.contains(kPlans)) {
        const QVariantMap seeded = c.service.seed(QStringLiteral("commerce"))
                                       .value(QStringLiteral("variants"))
                                       .toMap()
                                       .value(QStringLiteral("INFOTIPPINGMODIFY"))
                                       .toMap()
                                       .value(QStringLiteral("answers"))
                                       .toMap();
        state.insert(kPlans, seeded);
    }
    return state.value(kPlans).toMap();
}

const HandlerRegistration planInfo("INFOTIPPINGMODIFY", [](CommandContext& c) {
    QString tid = publishParam(c, "tid");
    // A request without an id is answered with plan "51". An id that no plan has gets an empty
    // reply, not a failure.
    if (tid.isEmpty())
        tid = QStringLiteral("51");
    const QVariantMap all = plans(c);
    if (!all.contains(tid))
        return CommandReply::empty();
    return CommandReply::ok(all.value(tid));
});

const HandlerRegistration savePlan("SAVETIPPING", [](CommandContext& c) {
    const QString title = publishParam(c, "title");
    const QString price = publishParam(c, "price");
    if (title.trimmed().isEmpty() || price.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("缺少参数 title,price"));
    bool ok = false;
    const double yuan = price.toDouble(&ok);
    // The ok flag tells unreadable text from a number. Both limits are allowed: "5" and "10000"
    // pass, "4.99" is refused. The number serves this check alone; the plan keeps the price as the
    // text that was sent.
    if (!ok || yuan < 5 || yuan > 10000)
        return CommandReply::fail(-1, QStringLiteral("价格需在5到10000元之间"));
    QVariantMap all = plans(c);
    QString tid = publishParam(c, "tid");
    // The text "null" counts as no id, so it starts a new plan too. The id is drawn only after the
    // title and price have passed, so a refused save uses none up.
    if (tid.isEmpty() || tid == QLatin1String("null"))
        tid = nextId(c, QStringLiteral("publish.nextPlan"), 54);
    // An unknown id gives an empty map, so new plans and edits take the same path. In an edit,
    // keys that are not set below keep their old values.
    QVariantMap plan = all.value(tid).toMap();
    plan.insert(QStringLiteral("id"), tid);
    plan.insert(QStringLiteral("MemberId"), kPublishingDemoMember);
    plan.insert(QStringLiteral("Cate"), publishParam(c, "cate"));
    plan.insert(QStringLiteral("Title"), title);
    plan.insert(QStringLiteral("Price"), price);
    // Keeps the mark of an existing plan and gives a new one "0"; the request has no say in it.
    plan.insert(QStringLiteral("IsHide"), plan.value(QStringLiteral("IsHide"), QStringLiteral("0")));
    plan.insert(QStringLiteral("ModifyTime"),
                QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd")));
    // The options are built anew from the request, so one that is left out disappears from the
    // plan. Sort follows the order sent: for an option without an id and then one with id "12",
    // the first gets a fresh id and Sort "1", the second keeps "12" and gets Sort "2".
    QVariantList options;
    int sort = 1;
    for (const QVariant& v : listOf(c.params.value(QStringLiteral("optionTitles")))) {
        const QVariantMap o = v.toMap();
        QString id = text(o, "id");
        if (id.isEmpty())
            id = nextId(c, QStringLiteral("publish.nextOption"), 900);
        options.append(QVariantMap{{QStringLiteral("id"), id},
                                   {QStringLiteral("TipId"), tid},
                                   {QStringLiteral("OptionTitle"), o.value(QStringLiteral("OptionTitle"))},
                                   {QStringLiteral("Sort"), QString::number(sort++)},
                                   {QStringLiteral("Del"), QStringLiteral("0")}});
    }
    plan.insert(QStringLiteral("options"), options);
    all.insert(tid, plan);
    c.service.state().insert(kPlans, all);
    return CommandReply::ok(QVariantMap{});
});

} // namespace

// Creates or edits a series with the same checks and the same fill step, and answers the id in
// both cases, so the caller learns the one a new series was given.
CommandReply publishing::saveAnthology(CommandContext& c) {
    const QString name = publishParam(c, "Name");
    if (name.trimmed().isEmpty() || publishParam(c, "Image").isEmpty())
        return CommandReply::fail(-1, QStringLiteral("作品集信息不完整"));
    const QStringList cates = publishParam(c, "Cate").split(QLatin1Char(','), Qt::SkipEmptyParts);
    QString gid = publishParam(c, "gid");
    // Sets just the fields the request carries, so an edit leaves the chapter count and creation
    // time alone. A missing "IsHide" is written as "0", which also shows a series that was hidden
    // before. The captured references hold because changeComic runs the edit before it returns.
    const auto fill = [&](QVariantMap& m) {
        m.insert(QStringLiteral("Name"), name);
        m.insert(QStringLiteral("Brief"), publishParam(c, "Brief"));
        m.insert(QStringLiteral("Image"), publishParam(c, "Image"));
        m.insert(QStringLiteral("IsHide"),
                 publishParam(c, "IsHide").isEmpty() ? QStringLiteral("0") : publishParam(c, "IsHide"));
        m.insert(QStringLiteral("Cate"), cates);
    };
    if (!gid.isEmpty() && gid != QLatin1String("null")) {
        if (comicOf(c, gid).isEmpty())
            return CommandReply::fail(-1, QStringLiteral("漫画作品集不存在"));
        changeComic(c, gid, fill);
    } else {
        gid = nextId(c, QStringLiteral("publish.nextComic"), 8901);
        // With an EPTotal of "0" takenNumbers starts with an empty list for this series, so the
        // first numbers offered are 1 to 10.
        QVariantMap m{{QStringLiteral("GId"), gid},
                      {QStringLiteral("GroupId"), QStringLiteral("manga")},
                      {QStringLiteral("MemberId"), kPublishingDemoMember},
                      {QStringLiteral("EPTotal"), QStringLiteral("0")},
                      {QStringLiteral("Sort"), QStringLiteral("0")},
                      {QStringLiteral("Del"), QStringLiteral("0")},
                      {QStringLiteral("AccTime"),
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}};
        fill(m);
        // Reading through publishedComics brings the seeded series into the state first. Inserting
        // a list with only the new one would set the key and keep the seeds from ever being
        // copied.
        QVariantList all = publishedComics(c);
        all.prepend(m);
        c.service.state().insert(kComics, all);
    }
    return CommandReply::ok(QVariantMap{{QStringLiteral("gid"), gid}});
}

} // namespace local

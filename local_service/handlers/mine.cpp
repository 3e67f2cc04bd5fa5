// The demo member's personal area: the penalty board, the newcomer quiz, the follow and fans
// lists, the history of posts looked at, the manuscripts of plan orders and what each favourite
// folder holds. The folders themselves live with the folder handlers; what a folder holds is
// kept here by id, so a like, a deletion or a removal shows in the next answer.
#include "favorites.h"
#include "market_state.h"
#include "mine_state.h"
#include "seeded.h"

#include <QDate>

namespace local {
namespace {

using seeded::text;

const QString kMinePassedNewer = QStringLiteral("mine.passedNewer");
// Folder id -> list of item ids, each member's own under its own key.
const QString kMineFolderItems = QStringLiteral("mine.folderItems");
// The day the history counts from ("yyyy-MM-dd"); today unless a test set it.
const QString kMineToday = QStringLiteral("mine.today");

QVariantMap mineSeed(CommandContext& c) {
    return c.service.seed(QStringLiteral("mine"));
}

// A page of `items` with the client's "page" and "page_count", `size` when it sent none.
QVariant minePage(const QVariantList& items, QVariantMap params, int size) {
    if (!params.contains(QStringLiteral("page_count")))
        params.insert(QStringLiteral("page_count"), size);
    return seeded::page(items, params);
}

const HandlerRegistration mineBlackRooms("BLACKROOMS", [](CommandContext& c) {
    return CommandReply::ok(
        minePage(mineSeed(c).value(QStringLiteral("black_rooms")).toList(), c.params, 10));
});

const HandlerRegistration mineQuestions("NEWERQUESTIONS", [](CommandContext& c) {
    return CommandReply::ok(mineSeed(c).value(QStringLiteral("questions")));
});

const HandlerRegistration minePassNewer("PASSNEWER", [](CommandContext& c) {
    c.service.state().insert(own::keyOf(c, kMinePassedNewer), QStringLiteral("1"));
    return CommandReply::ok(true);
});

// ---- follows and fans ---------------------------------------------------------------------

// The creator card of a member: the searchable member's record, else one made from a post of theirs.
QVariantMap mineMemberCard(CommandContext& c, const QString& id) {
    for (const QVariant& v : mine::seededMembers(c))
        if (posts::text(v.toMap(), "mbr_id") == id)
            return v.toMap();
    for (const char* key : posts::kContent)
        for (const QVariant& v : posts::list(c, key)) {
            const QVariantMap p = v.toMap();
            if (posts::text(p, "mbr_id") == id)
                return {{QStringLiteral("mbr_id"), id},
                        {QStringLiteral("mbr_Pic"), p.value(QStringLiteral("mbr_pic"))},
                        {QStringLiteral("mbr_FirstName"), p.value(QStringLiteral("mbr_FirstName"))},
                        {QStringLiteral("FansNum"), QStringLiteral("0")},
                        {QStringLiteral("UpNum"), QStringLiteral("0")},
                        {QStringLiteral("list"), QVariantList()}};
        }
    return {};
}

const HandlerRegistration mineFollows("MINEFOLLOWMEMBERS", [](CommandContext& c) {
    QVariantList rows;
    for (const QString& id : mine::followedIds(c)) {
        QVariantMap m = mineMemberCard(c, id);
        if (m.isEmpty())
            continue;
        m.insert(QStringLiteral("isFollow"), QStringLiteral("1"));
        m.insert(QStringLiteral("isMineFens"), mine::isFan(c, m) ? QStringLiteral("1") : QStringLiteral("0"));
        rows << m;
    }
    return CommandReply::ok(minePage(rows, c.params, 10));
});

const HandlerRegistration mineFans("MINEFENSMEMBERS", [](CommandContext& c) {
    QVariantList rows;
    for (const QVariant& v : mine::seededMembers(c)) {
        QVariantMap m = v.toMap();
        if (!mine::isFan(c, m))
            continue;
        const QString followed = members::follow(c, posts::text(m, "mbr_id"));
        m.insert(QStringLiteral("isFollow"), followed);
        m.insert(QStringLiteral("isMineFens"), followed); // following back makes it mutual
        rows << m;
    }
    return CommandReply::ok(minePage(rows, c.params, 10));
});

// ---- history ------------------------------------------------------------------------------

const HandlerRegistration mineHistory("HISTORYDYNAMIC", [](CommandContext& c) {
    QDate today = QDate::fromString(c.service.state().value(kMineToday).toString(), Qt::ISODate);
    if (!today.isValid())
        today = QDate::currentDate();
    const QString cate = text(c.params, QStringLiteral("cateType"));
    const QVariantList posted = posts::list(c, posts::kPosts);
    QVariantList rows;
    // Four posts today, three yesterday, then four a day further back: two pages of twenty.
    for (int i = 0; i < 40 && !posted.isEmpty(); ++i) {
        if ((cate == QLatin1String("like") && i % 2) || (cate == QLatin1String("review") && i % 3))
            continue;
        const int daysBack = i < 4 ? 0 : i < 7 ? 1 : 2 + (i - 7) / 4;
        const QDate day = today.addDays(-daysBack);
        const QVariantMap post = posted.at(i % posted.size()).toMap();
        // One entry's post was removed since it was looked at: it comes without its post.
        const bool gone = i == 9;
        rows << QVariantMap{{QStringLiteral("id"), QString::number(9100 + i)},
                            {QStringLiteral("MemberId"), own::viewer(c)},
                            {QStringLiteral("ProId"), post.value(QStringLiteral("ProId"))},
                            {QStringLiteral("DauDay"), day.toString(Qt::ISODate)},
                            {QStringLiteral("AccTime"),
                             QString(day.toString(Qt::ISODate) + QStringLiteral(" ") +
                                     QStringLiteral("%1:00:00").arg(20 - i % 12, 2, 10, QLatin1Char('0')))},
                            {QStringLiteral("Dynamics"), gone ? QVariantList() : QVariantList{post}}};
    }
    return CommandReply::ok(minePage(rows, c.params, 20));
});

// ---- manuscripts --------------------------------------------------------------------------

const bool mineManuscripts = seeded::registerAll({"MINEPLANPRINTED", "MINEPLANBUYED"}, [](CommandContext& c) {
    const QVariantList orders =
        mineSeed(c).value(QStringLiteral("manuscripts")).toMap().value(c.command).toList();
    return CommandReply::ok(minePage(orders, c.params, 20));
});

// ---- what the favourite folders hold --------------------------------------------------------

QString folderItemIdKey(const QString& cate) {
    return cate == QLatin1String("goods-wish") ? QStringLiteral("id") : QStringLiteral("ProId");
}

QVariantList folderSource(CommandContext& c, const QString& cate) {
    if (cate == QLatin1String("dynamic-wish"))
        return posts::list(c, posts::kPosts);
    if (cate == QLatin1String("goods-wish"))
        return market::catalogue(c);
    return posts::list(c, posts::kArtworks);
}

// The ids a folder holds: as many as its "Total" says at first, from a place of the source that
// differs by folder, so folders of one kind hold different things.
QStringList folderIds(CommandContext& c, const QString& cate, const QString& gid) {
    QVariantMap all = c.service.state().value(own::keyOf(c, kMineFolderItems)).toMap();
    if (all.contains(gid))
        return all.value(gid).toStringList();
    qint64 total = 0;
    int place = 0;
    const QVariantList folders = favorites::groups(c).value(cate).toList();
    for (int i = 0; i < folders.size(); ++i)
        if (text(folders.at(i).toMap(), QStringLiteral("GId")) == gid) {
            total = text(folders.at(i).toMap(), QStringLiteral("Total")).toLongLong();
            place = i;
        }
    const QVariantList source = folderSource(c, cate);
    // The posts' folders start among the member's own posts, so a folder holds some to delete.
    const qint64 start = cate == QLatin1String("dynamic-wish") ? source.size() - 14 : 0;
    QStringList ids;
    for (qint64 n = 0; n < total && !source.isEmpty(); ++n)
        ids << text(source.at(int((start + place * 7 + n) % source.size())).toMap(), folderItemIdKey(cate));
    all.insert(gid, ids);
    c.service.state().insert(own::keyOf(c, kMineFolderItems), all);
    return ids;
}

void storeFolderIds(CommandContext& c, const QString& gid, const QStringList& ids) {
    QVariantMap all = c.service.state().value(own::keyOf(c, kMineFolderItems)).toMap();
    all.insert(gid, ids);
    c.service.state().insert(own::keyOf(c, kMineFolderItems), all);
}

QVariantMap folderFlowItem(const QVariantMap& work) {
    QVariantList images;
    for (const QVariant& v : work.value(QStringLiteral("vpic")).toList())
        // The picture's size is measured by the client; the service sends none it knows.
        images << QVariantMap{{QStringLiteral("imageUrl"), v.toMap().value(QStringLiteral("vpic"))},
                              {QStringLiteral("width"), QStringLiteral("0")},
                              {QStringLiteral("height"), QStringLiteral("0")}};
    QVariantMap m;
    for (const char* key : {"ProId", "Title", "MemberId", "GroupId", "ViewNum", "UpNum", "Aid", "gameState"})
        m.insert(QString::fromUtf8(key), work.value(QString::fromUtf8(key)));
    m.insert(QStringLiteral("ReviewNum"), work.value(QStringLiteral("contactNum")));
    m.insert(QStringLiteral("AccTime"), work.value(QStringLiteral("vdate")));
    m.insert(QStringLiteral("picNum"), work.value(QStringLiteral("PicNum")));
    m.insert(QStringLiteral("State"), QStringLiteral("2")); // published
    m.insert(QStringLiteral("IsSpecial"), QStringLiteral("0"));
    m.insert(QStringLiteral("images"), images);
    return m;
}

// One page of a folder; an answer without a folder id is the kind's default folder.
CommandReply folderPage(CommandContext& c, const QString& cate, const QString& defaultFolder) {
    QString gid = text(c.params, QStringLiteral("groupId"));
    if (gid.isEmpty() && favorites::categoryOfGroup(c, defaultFolder) == cate)
        gid = defaultFolder;
    // A member whose folders are its own has its own first folder for the default one.
    if (gid.isEmpty())
        gid = text(favorites::groups(c).value(cate).toList().value(0).toMap(), QStringLiteral("GId"));
    const QVariantList source = folderSource(c, cate);
    QVariantList rows;
    for (const QString& id : folderIds(c, cate, gid)) {
        for (const QVariant& v : source) {
            QVariantMap item = v.toMap();
            if (text(item, folderItemIdKey(cate)) != id)
                continue;
            if (cate == QLatin1String("portfolio-wish"))
                item = folderFlowItem(item);
            if (cate == QLatin1String("goods-wish"))
                item.insert(QStringLiteral("wid"),
                            QString(QStringLiteral("fav") + gid + QStringLiteral("-") + id));
            rows << item;
            break;
        }
    }
    return CommandReply::ok(minePage(rows, c.params, 20));
}

const HandlerRegistration folderPosts("FAVORITEPAGEDYNAMIC", [](CommandContext& c) {
    return folderPage(c, QStringLiteral("dynamic-wish"), QStringLiteral("701"));
});
const HandlerRegistration folderWorks("FAVORITEPAGEFLOWPORTFOLIOS", [](CommandContext& c) {
    return folderPage(c, QStringLiteral("portfolio-wish"), QStringLiteral("711"));
});
const HandlerRegistration folderGoods("FAVORITEPAGEGOODS", [](CommandContext& c) {
    return folderPage(c, QStringLiteral("goods-wish"), QStringLiteral("721"));
});

// "wid" is "fav" + folder id + "-" + goods id: the goods leaves that folder, whose count drops.
const HandlerRegistration mineRemoveGoods("DELETEFAVGOOD", [](CommandContext& c) {
    const QString wid = text(c.params, QStringLiteral("wid"));
    const qsizetype dash = wid.indexOf(QLatin1Char('-'));
    // A favourite that is already gone answers as removed: asking twice changes nothing.
    if (!wid.startsWith(QLatin1String("fav")) || dash < 0)
        return CommandReply::ok(true);
    const QString gid = wid.mid(3, dash - 3);
    const QString id = wid.mid(dash + 1);
    QStringList ids = folderIds(c, QStringLiteral("goods-wish"), gid);
    if (!ids.removeOne(id))
        return CommandReply::ok(true);
    storeFolderIds(c, gid, ids);
    QVariantMap all = favorites::groups(c);
    QVariantList folders = all.value(QStringLiteral("goods-wish")).toList();
    for (QVariant& v : folders) {
        QVariantMap g = v.toMap();
        if (text(g, QStringLiteral("GId")) == gid)
            g.insert(QStringLiteral("Total"), QString::number(ids.size()));
        v = g;
    }
    all.insert(QStringLiteral("goods-wish"), folders);
    favorites::storeGroups(c, all);
    return CommandReply::ok(true);
});

// The factory products among the favourites, each with the "wid" that removes it.
const HandlerRegistration mineFactoryFavourites("WKSFAVBYMACHINE", [](CommandContext& c) {
    const QVariantList products =
        c.service.seed(QStringLiteral("factory")).value(QStringLiteral("products")).toList();
    QVariantList rows;
    for (const QVariant& v : mine::factoryFavourites(c)) {
        const QVariantMap fav = v.toMap();
        for (const QVariant& p : products) {
            QVariantMap product = p.toMap();
            if (text(product, QStringLiteral("id")) != text(fav, QStringLiteral("id")))
                continue;
            product.insert(QStringLiteral("wid"), fav.value(QStringLiteral("wid")));
            rows << product;
            break;
        }
    }
    return CommandReply::ok(minePage(rows, c.params, 10));
});

} // namespace
} // namespace local

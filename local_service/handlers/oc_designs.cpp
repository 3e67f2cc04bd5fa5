// OC outfit designs as state: the member's own OCs' designs in every review state, another
// member's on sale. SAVEOCDESIGN adds a design under review (spending one of its category's
// counts) or sends an edited one back to review; purchases and claims add the member to the
// design's buyers, and a claim marks it received.
#include "oc_tags.h"
#include "own_state.h"
#include "payments.h"
#include "seeded.h"

namespace local {
namespace {

using seeded::text;

// Serves the outfit design commands from one list in the service state, which is copied from the
// seed on first use. Reads get copies through designs() or designOf(), so SAVEOCDESIGN and
// addBuyer() change a copy and then write the whole list back under this key. A claim calls
// addBuyer() straight away, while a purchase only creates a ledger order, and the effect
// registered at the end calls it later. Claimed ids live apart from the designs, so listRow() has
// to look them up for the member asking.
const QString kDesigns = QStringLiteral("ocDesigns");
// Design ids the member claimed, each member's own under its own key.
const QString kReceived = QStringLiteral("ocDesignsReceived");
// Names the order kind both when an order is created and when its paid effect is registered; the
// two must agree, or paying would not reach addBuyer().
const char* const kDesignOrder = "ocDesign";
const QString kMemberFace = QStringLiteral("demo/avatar.png");

// The seed is copied only while the key is absent, so it never replaces a list that was saved. The
// result is a copy; a caller that changes it must insert it back.
QVariantList designs(LocalService& service) {
    if (!service.state().contains(kDesigns))
        service.state().insert(kDesigns, service.seed(QStringLiteral("oc")).value(QStringLiteral("designs")));
    return service.state().value(kDesigns).toList();
}

qsizetype designIndex(const QVariantList& list, const QString& id) {
    for (qsizetype i = 0; i < list.size(); ++i)
        if (text(list.at(i).toMap(), QStringLiteral("id")) == id)
            return i;
    return -1;
}

// The design of that id; an unknown id answers the first seeded design under that id, as the
// sweep of every command asks with made-up ids.
QVariantMap designOf(CommandContext& c, const QString& id) {
    const QVariantList list = designs(c.service);
    const qsizetype at = designIndex(list, id);
    if (at >= 0)
        return list.at(at).toMap();
    // The answer for an unknown id comes from the seed, not the state, and is not stored, so the
    // list stays as it was. With an empty id it keeps its own seeded id.
    QVariantMap stand =
        c.service.seed(QStringLiteral("oc")).value(QStringLiteral("designs")).toList().value(0).toMap();
    if (!id.isEmpty())
        stand.insert(QStringLiteral("id"), id);
    return stand;
}

bool received(CommandContext& c, const QString& id) {
    return c.service.state().value(own::keyOf(c, kReceived)).toStringList().contains(id);
}

// The keys a list row carries.
QVariantMap listRow(CommandContext& c, const QVariantMap& d) {
    static const char* const keys[] = {"id",        "GroupId",    "Cate1",   "Title",      "Description",
                                       "Banner",    "IsMAd",      "PreSale", "IsMultiBuy", "Price",
                                       "PriceLeft", "PriceRight", "Remark",  "StockNum",   "SellNum",
                                       "State",     "wid"};
    QVariantMap row;
    // Keys the design lacks are left out of the row rather than sent as null, so a reader has to
    // allow for their absence.
    for (const char* key : keys)
        if (d.contains(QString::fromUtf8(key)))
            row.insert(QString::fromUtf8(key), d.value(QString::fromUtf8(key)));
    row.insert(QStringLiteral("IsReceived"),
               received(c, text(d, QStringLiteral("id"))) ? QStringLiteral("1") : QStringLiteral("0"));
    row.insert(QStringLiteral("IsAdded"), QStringLiteral("0"));
    return row;
}

// The owner sees every design of the OC; anyone else only those on sale.
const HandlerRegistration manageOcDesign("MANAGEOCDESIGN", [](CommandContext& c) {
    const QString ocId = text(c.params, QStringLiteral("ocid"));
    // With no "ocid" the loop below already keeps just the member's own characters, so the caller
    // counts as owner and sees designs in every state, including those under review ("State" "1").
    const bool owner = ocId.isEmpty() || oc::ownsCharacter(c, ocId);
    QVariantList rows;
    for (const QVariant& v : designs(c.service)) {
        const QVariantMap d = v.toMap();
        // Without an OC: the designs of all the member's own OCs.
        if (ocId.isEmpty() ? !oc::ownsCharacter(c, text(d, QStringLiteral("ocid")))
                           : text(d, QStringLiteral("ocid")) != ocId)
            continue;
        if (!owner && text(d, QStringLiteral("State")) != QLatin1String("2"))
            continue;
        rows.append(listRow(c, d));
    }
    return CommandReply::ok(seeded::page(rows, c.params));
});

const HandlerRegistration designDetail("OCDESIGNDETAIL", [](CommandContext& c) {
    // designOf() answers even an unknown "gid", so this command has no failure reply.
    const QVariantMap d = designOf(c, text(c.params, QStringLiteral("gid")));
    QVariantMap out = listRow(c, d);
    out.insert(QStringLiteral("UpNum"), text(d, QStringLiteral("UpNum")));
    out.insert(QStringLiteral("Images"), d.value(QStringLiteral("DetailImages")));
    out.insert(QStringLiteral("Thumbnails"), d.value(QStringLiteral("DetailThumbnails")));
    out.insert(QStringLiteral("EmojiImages"), d.value(QStringLiteral("EmojiImages")));
    out.insert(QStringLiteral("SkinImage"), text(d, QStringLiteral("SkinImage")));
    const QString ocId = text(d, QStringLiteral("ocid"));
    const bool mine = oc::ownsCharacter(c, ocId);
    // A design of the reader's own character is signed by the reader.
    const QString me = own::viewer(c);
    out.insert(QStringLiteral("Uid"), mine ? me : text(d, QStringLiteral("Uid")));
    out.insert(QStringLiteral("FirstName"),
               mine ? own::nameOf(c.service, me) : text(d, QStringLiteral("FirstName")));
    out.insert(QStringLiteral("Face"), mine ? own::faceOf(c.service, me) : text(d, QStringLiteral("Face")));
    const QVariantMap character = oc::characterOf(c, ocId);
    out.insert(QStringLiteral("OCid"), ocId);
    out.insert(QStringLiteral("OCName"), text(character, QStringLiteral("OCName")));
    out.insert(QStringLiteral("OCFace"), text(character, QStringLiteral("OCFace")));
    out.insert(QStringLiteral("TotalProducts"), text(character, QStringLiteral("TotalProducts")));
    out.insert(QStringLiteral("TotalUpNum"), text(character, QStringLiteral("TotalUpNum")));
    out.insert(QStringLiteral("TotalReviewNum"), text(character, QStringLiteral("TotalReviewNum")));
    out.insert(QStringLiteral("ocProducts"), character.value(QStringLiteral("list"), QVariantList{}));
    return CommandReply::ok(out);
});

const HandlerRegistration designEditInfo("OCDESIGNEDITINFO", [](CommandContext& c) {
    const QVariantMap d = designOf(c, text(c.params, QStringLiteral("gid")));
    QVariantMap out = listRow(c, d);
    out.remove(QStringLiteral("IsReceived"));
    out.remove(QStringLiteral("IsAdded"));
    out.insert(QStringLiteral("OCid"), text(d, QStringLiteral("ocid")));
    for (const char* key : {"DetailImages", "DetailThumbnails", "EmojiImages"})
        out.insert(QString::fromUtf8(key), d.value(QString::fromUtf8(key), QVariantList{}));
    out.insert(QStringLiteral("SkinImage"), text(d, QStringLiteral("SkinImage")));
    out.insert(QStringLiteral("FilePath"), text(d, QStringLiteral("FilePath")));
    return CommandReply::ok(out);
});

// A new design or an edit goes to review ("State" "1"); a new one spends a count of its category.
const HandlerRegistration saveOcDesign("SAVEOCDESIGN", [](CommandContext& c) {
    const QVariantMap& p = c.params;
    const QString ocId = text(p, QStringLiteral("ocid"));
    if (ocId.isEmpty() || text(p, QStringLiteral("Title")).isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请填写完整的设计信息"));
    QVariantList list = designs(c.service);
    const QString proId = text(p, QStringLiteral("ProId"));
    // A "ProId" that matches no design gives -1 just as a missing one does, so such a request is
    // saved as a new design under a new id.
    const qsizetype at = proId.isEmpty() ? -1 : designIndex(list, proId);
    const QString cate = text(p, QStringLiteral("Cate1"));
    // The count is spent inside this condition, and only for a new design with a category. It is
    // the last test that can refuse the save, so a request rejected for missing fields uses up no
    // count.
    if (at < 0 && !cate.isEmpty() && !oc::spendDesignCate(c, ocId, cate))
        return CommandReply::fail(-1, QStringLiteral("该分类的设计次数已用完"));
    // An edit starts from the stored design, which keeps its id, buyers and "SellNum"; a new one
    // starts empty and gets its starting values below.
    QVariantMap d = at >= 0 ? list.at(at).toMap() : QVariantMap{};
    if (at < 0) {
        // The new id is one above the highest in the list and at least 7001: ids 7001 and 7005
        // give 7006. An id that is not a number counts as 0 and has no effect.
        qint64 next = 7001;
        for (const QVariant& v : list)
            next = std::max(next, text(v.toMap(), QStringLiteral("id")).toLongLong() + 1);
        d.insert(QStringLiteral("id"), QString::number(next));
        d.insert(QStringLiteral("GroupId"), QStringLiteral("ocdesign"));
        d.insert(QStringLiteral("SellNum"), QStringLiteral("0"));
        d.insert(QStringLiteral("StockNum"), QStringLiteral("999"));
        d.insert(QStringLiteral("IsMultiBuy"), QStringLiteral("0"));
        d.insert(QStringLiteral("PriceLeft"), QStringLiteral("1"));
        d.insert(QStringLiteral("PriceRight"), QStringLiteral("5"));
        d.insert(QStringLiteral("UpNum"), QStringLiteral("0"));
        d.insert(QStringLiteral("wid"), QStringLiteral("0"));
        d.insert(QStringLiteral("buyers"), QVariantList{});
    }
    d.insert(QStringLiteral("ocid"), ocId);
    // An edit replaces all of these fields from the request, so the form has to send the unchanged
    // ones as well.
    for (const char* key :
         {"Cate1", "Title", "Description", "Banner", "PreSale", "IsMAd", "FilePath", "SkinImage"})
        d.insert(QString::fromUtf8(key), text(p, QString::fromUtf8(key)));
    const QVariant price = p.value(QStringLiteral("Price"));
    const bool claimed = text(p, QStringLiteral("PreSale")) == QLatin1String("1");
    // A "PreSale" of "1" takes the price as a whole number and stores it in both "PriceLeft" and
    // "Price"; text that is no whole number becomes 0.
    if (claimed) {
        d.insert(QStringLiteral("PriceLeft"), QString::number(price.toLongLong()));
        d.insert(QStringLiteral("Price"), QString::number(price.toLongLong()));
    } else {
        // Money is parsed to fen and written back, which gives stored prices one text form; an
        // amount that cannot be parsed is stored as zero.
        d.insert(QStringLiteral("Price"), payments::textOf(payments::fenOf(price.toString()).value_or(0)));
    }
    for (const char* key : {"DetailImages", "DetailThumbnails", "EmojiImages"})
        d.insert(QString::fromUtf8(key), p.value(QString::fromUtf8(key)).toList());
    // An edit resets the state whatever it was, so a design on sale drops out of other members'
    // lists until its state is "2" again. The old remark is cleared with it.
    d.insert(QStringLiteral("State"), QStringLiteral("1"));
    d.insert(QStringLiteral("Remark"), QString());
    // An edited design keeps its place in the list; a new one goes to the front.
    if (at >= 0)
        list[at] = d;
    else
        list.prepend(d);
    c.service.state().insert(kDesigns, list);
    return CommandReply::ok(true);
});

// The buyer joins the design's buyers with its own face.
void addBuyer(LocalService& service, const QString& id, const QString& buyer) {
    QVariantList list = designs(service);
    const qsizetype at = designIndex(list, id);
    // An id that is not in the list has no buyers to join, so nothing changes; a claim for such an
    // id still gets its normal reply.
    if (at < 0)
        return;
    QVariantMap d = list.at(at).toMap();
    QVariantList buyers = d.value(QStringLiteral("buyers")).toList();
    buyers.prepend(own::isDemo(buyer) ? kMemberFace : own::faceOf(service, buyer));
    d.insert(QStringLiteral("buyers"), buyers);
    d.insert(QStringLiteral("SellNum"), QString::number(text(d, QStringLiteral("SellNum")).toLongLong() + 1));
    list[at] = d;
    service.state().insert(kDesigns, list);
}

const HandlerRegistration designBuyers("DESIGNSELLBYMEMBER", [](CommandContext& c) {
    const QVariantMap d = designOf(c, text(c.params, QStringLiteral("gid")));
    const QVariantList buyers = d.value(QStringLiteral("buyers")).toList();
    QVariantMap out;
    // The total counts every entry while only the first eight are sent: with 20 buyers the reply
    // says "20" and carries 8 faces.
    out.insert(QStringLiteral("total"), QString::number(buyers.size()));
    out.insert(QStringLiteral("members"), buyers.mid(0, 8));
    return CommandReply::ok(out);
});

// "intimate" claims a free design at once; any other payment code makes an order at the design's
// price, which adds the buyer once it is paid.
const HandlerRegistration designOrder("OCDESIGNCREATEORDER", [](CommandContext& c) {
    const QString gid = text(c.params, QStringLiteral("gid"));
    const QVariantMap d = designOf(c, gid);
    // Everything but "0" counts as free, including a design with no "PreSale" value.
    const bool free = text(d, QStringLiteral("PreSale")) != QLatin1String("0");
    if (text(c.params, QStringLiteral("payment")) == QLatin1String("intimate")) {
        if (!free)
            return CommandReply::fail(-1, QStringLiteral("该装扮需要购买"));
        // A repeated claim skips this block and gets the same success reply, so the member is
        // listed as a buyer once and "SellNum" rises once.
        if (!received(c, gid)) {
            QStringList claimed = c.service.state().value(own::keyOf(c, kReceived)).toStringList();
            claimed.append(gid);
            c.service.state().insert(own::keyOf(c, kReceived), claimed);
            addBuyer(c.service, gid, own::viewer(c));
        }
        QVariantMap out;
        out.insert(QStringLiteral("Bid"), QStringLiteral("0"));
        out.insert(QStringLiteral("BookNumber"), QString(QStringLiteral("OCD") + gid));
        out.insert(QStringLiteral("TotalPay"), QStringLiteral("0.00"));
        return CommandReply::ok(out);
    }
    if (free)
        return CommandReply::fail(-1, QStringLiteral("该装扮可根据亲密度免费领取"));
    const qint64 fen = payments::fenOf(text(d, QStringLiteral("Price"))).value_or(0);
    // The paid effect gets only the service and the order, so the design id has to travel in the
    // details.
    QVariantMap details;
    details.insert(QStringLiteral("gid"), gid);
    return CommandReply::ok(payments::create(c, QString::fromUtf8(kDesignOrder), fen, details));
});

// Initializing this constant registers the effect at program start. The effect has no command
// context to ask who the member is, so the buyer is taken from the order's "uid".
const bool designPaidEffect =
    payments::registerPaidEffect(kDesignOrder, [](LocalService& service, const QVariantMap& order) {
        addBuyer(service, text(order.value(QStringLiteral("details")).toMap(), QStringLiteral("gid")),
                 text(order, QStringLiteral("uid")));
    });

} // namespace
} // namespace local

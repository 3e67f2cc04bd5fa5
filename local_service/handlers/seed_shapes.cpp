// The seeds as the service reads them: shaped once at its start, so a reset copies them as they are.
#include "crowds_state.h"
#include "goods_publishing.h"
#include "posts_state.h"

namespace local {
namespace {

// Every record that names an author ("mbr_id") and the demo member's follow of it ("mbr_IsFollow"),
// wherever a seed file holds it, in answers of its own too. Each value is changed where it lies:
// a copy of every map and list on the way cost a third of the service's start.
void setFollowMarks(QVariant& v, const QStringList& follows) {
    if (v.typeId() == QMetaType::QVariantList) {
        for (QVariant& item : seeded::held<QVariantList>(v))
            setFollowMarks(item, follows);
        return;
    }
    if (v.typeId() != QMetaType::QVariantMap)
        return;
    QVariantMap& m = seeded::held<QVariantMap>(v);
    for (auto it = m.begin(); it != m.end(); ++it)
        setFollowMarks(it.value(), follows);
    const auto mark = m.find(QStringLiteral("mbr_IsFollow"));
    if (mark == m.end())
        return;
    const QString author = seeded::text(m, QStringLiteral("mbr_id"));
    if (!author.isEmpty())
        mark.value() = follows.contains(author) && author != own::kDemoMember ? QStringLiteral("1")
                                                                              : QStringLiteral("0");
}

// The seeded posts of every list, completed with the one shape of posts that new posts are made in
// (posts::postShape): what a list's posts say of their own (a topic's, an activity's) stays theirs.
const SeedShaping postShapes(10, [](QVariantMap& seeds) {
    for (const char* list : {"feed/items", "posts/posts", "posts/timing", "search/posts", "composer/own",
                             "topic_pages/posts", "activity_pages/entries", "painters/posts"})
        seeded::shapeSeededList(seeds, QString::fromUtf8(list).split(QLatin1Char('/')), &posts::shapedPost);
    // The works the publishing pages make and edit, and the artworks they are listed beside.
    for (const char* list : {"artwork/artworks", "publishing/works"})
        seeded::shapeSeededList(seeds, QString::fromUtf8(list).split(QLatin1Char('/')), &posts::shapedWork);
});

// The seeded campaigns and their tiers, completed with the shapes new ones are made in.
const SeedShaping campaignShapes(10, [](QVariantMap& seeds) {
    seeded::shapeSeededList(seeds, {QStringLiteral("crowds"), QStringLiteral("campaigns")},
                            &crowds_state::shapedCampaign);
});

// The seeded goods rows of the sellers' shelves and of the market, completed with the shape the rows
// of saved goods are made in.
const SeedShaping goodsShapes(10, [](QVariantMap& seeds) {
    for (const char* list : {"commerce/answers/MBSHOPPRODUCTSLIST/list", "shelves/goods", "market/goods",
                             "commerce/answers/ALLGOODS/list", "search/goods", "market/linkedGoods"})
        seeded::shapeSeededList(seeds, QString::fromUtf8(list).split(QLatin1Char('/')),
                                &goods_publishing::shapedGoodsRow);
});

// Whom the demo member follows is one list (mine.json "follows"); the marks its posts, works,
// entries and creators' posts carry are set from it, so that all records of an author agree and
// following sets them all.
const SeedShaping followMarks(100, [](QVariantMap& seeds) {
    const QStringList follows =
        seeds.value(QStringLiteral("mine")).toMap().value(QStringLiteral("follows")).toStringList();
    for (auto it = seeds.begin(); it != seeds.end(); ++it)
        setFollowMarks(it.value(), follows);
});

} // namespace
} // namespace local

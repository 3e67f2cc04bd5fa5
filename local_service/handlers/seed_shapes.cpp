// The seeds as the service reads them: shaped once at its start, so a reset copies them as they are.
#include "posts_state.h"

namespace local {
namespace {

// Every record that names an author ("mbr_id") and the demo member's follow of it ("mbr_IsFollow"),
// wherever a seed file holds it, in answers of its own too.
void setFollowMarks(QVariant& v, const QStringList& follows) {
    if (v.typeId() == QMetaType::QVariantList) {
        QVariantList list = v.toList();
        for (QVariant& item : list)
            setFollowMarks(item, follows);
        v = list;
        return;
    }
    if (v.typeId() != QMetaType::QVariantMap)
        return;
    QVariantMap m = v.toMap();
    for (auto it = m.begin(); it != m.end(); ++it)
        setFollowMarks(it.value(), follows);
    const QString author = seeded::text(m, QStringLiteral("mbr_id"));
    if (!author.isEmpty() && m.contains(QStringLiteral("mbr_IsFollow")))
        m.insert(QStringLiteral("mbr_IsFollow"), follows.contains(author) && author != own::kDemoMember
                                                     ? QStringLiteral("1")
                                                     : QStringLiteral("0"));
    v = m;
}

// The seeded posts of every list, completed with the one shape of posts that new posts are made in
// (posts::postShape): what a list's posts say of their own (a topic's, an activity's) stays theirs.
const SeedShaping postShapes(10, [](QVariantMap& seeds) {
    static const std::pair<const char*, const char*> lists[] = {
        {"feed", "items"},   {"posts", "posts"},       {"posts", "timing"},           {"search", "posts"},
        {"composer", "own"}, {"topic_pages", "posts"}, {"activity_pages", "entries"}, {"painters", "posts"}};
    for (const auto& [file, list] : lists) {
        QVariantMap seed = seeds.value(QString::fromUtf8(file)).toMap();
        QVariantList items = seed.value(QString::fromUtf8(list)).toList();
        for (QVariant& v : items)
            v = posts::shapedPost(v.toMap());
        seed.insert(QString::fromUtf8(list), items);
        seeds.insert(QString::fromUtf8(file), seed);
    }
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

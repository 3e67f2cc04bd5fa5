/*
 * Holds the process-wide gallery list, collects the strings of the seed files and brings a page to
 * the state a sink expects. KAVRI_GALLERY fills the list during static initialisation. seededTexts
 * walks each parsed file with collectTexts, while showSettled waits until no picture is
 * outstanding.
 */
#include "gallery.h"

#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/cover_blur.h"
#include "kavri_app/json/json.h"
#include "support/local_service_fixture.h"
#include "support/pictures_settled.h"

#include <QDir>
#include <QFile>

namespace kavri::gallery {

QList<Gallery>& galleries() {
    // Made on the first call, so addGallery works from another file's static initialiser in
    // whatever order those run.
    static QList<Gallery> all;
    return all;
}

bool addGallery(Gallery gallery) {
    galleries().append(std::move(gallery));
    return true;
}

namespace {

void collectTexts(const QVariant& v, QStringList& out) {
    // Map keys and values that are not strings are dropped: {"a": ["x", 3]} gives only "x".
    if (v.metaType().id() == QMetaType::QVariantMap) {
        for (const QVariant& child : v.toMap())
            collectTexts(child, out);
    } else if (v.metaType().id() == QMetaType::QVariantList) {
        for (const QVariant& child : v.toList())
            collectTexts(child, out);
    } else if (v.metaType().id() == QMetaType::QString) {
        out << v.toString();
    }
}

} // namespace

QStringList seededTexts() {
    QStringList out;
    const QDir seeds(QStringLiteral(KAVRI_SOURCE_DIR "/local_service/seed"));
    for (const QString& name : seeds.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        QFile file(seeds.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        if (const std::optional<QVariant> seed = kavri::json::parse(file.readAll()))
            collectTexts(*seed, out);
    }
    out.removeDuplicates();
    return out;
}

bool showSettled(QWidget& page, const QColor& background) {
    QPalette pal = page.palette();
    pal.setColor(QPalette::Window, background);
    page.setPalette(pal);
    page.setAutoFillBackground(true);
    page.adjustSize();
    page.show();
    return kavri::testing::waitUntil(
        [&] {
            // The cover count takes no page, so covers pending for another page can hold this one
            // up too.
            return kavri::testing::pendingCardPictures(&page) == 0 &&
                   cards::BlurredCovers::shared().pending() == 0;
        },
        15000);
}

} // namespace kavri::gallery

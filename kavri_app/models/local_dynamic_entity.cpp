/*
 * Converts an unsent post to and from its stored map, with the picture bytes kept apart in a
 * DraftMediaFolder. On saving, toJson puts the pictures into the folder and stores the names it
 * gets back; on reading, fromJson fetches the bytes by those names. A value of the wrong kind
 * fails the whole read, while a picture file that is gone costs just that picture. mediaNames
 * works on the stored map and yields the names that still have to be kept, so it must run on the
 * form that was saved.
 */
#include "kavri_app/models/local_dynamic_entity.h"

#include "kavri_app/json/json.h"
#include "kavri_app/models/record_hooks.h"
#include "kavri_app/models/stored_value.h"

#include <QDebug>

namespace kavri {

namespace {

// The picture keys are shared by the writers, the readers and mediaNames. A picture stored under a
// key that mediaNames does not look at would be dropped from the folder by the clean-up after a
// save.
const QString kOriginalDraw = QStringLiteral("originalDraw");
const QString kShowDraw = QStringLiteral("showDraw");
const QString kCropDraw = QStringLiteral("cropDraw");
const QString kLayer = QStringLiteral("layer");
const QString kVideoBanner = QStringLiteral("videoBanner");
const QString kOcList = QStringLiteral("ocList");
const QString kImageDetails = QStringLiteral("imageDetails");

void logMissing(const QString& key, const QString& name) {
    qDebug().noquote() << QStringLiteral("读取动态草稿图片失败: ") + key + QStringLiteral(" ") + name;
}

// A picture named by the stored form; nothing (logged) when its file is gone.
std::optional<QByteArray> picture(const QVariantMap& json, const QString& key,
                                  const DraftMediaFolder& media) {
    const auto name = stored::optText(json, key);
    if (!name)
        return std::nullopt;
    // A name without a file is no error: the field stays unset, just as if no picture had been
    // stored, and the log line is the one trace of the difference.
    auto bytes = media.get(*name);
    if (!bytes)
        logMissing(key, *name);
    return bytes;
}

// Writing happens here, while the map is being built, so a later failure in toJson can leave files
// in the folder that no stored draft names.
QVariant pictureValue(const std::optional<QByteArray>& bytes, const DraftMediaFolder& media) {
    return bytes ? QVariant(media.put(*bytes)) : json::null();
}

void addName(QSet<QString>& names, const QVariantMap& m, const QString& key) {
    const QVariant v = m.value(key);
    // Texts that are not in the folder's own form of name are left out, as are values of another
    // kind, so a damaged entry adds nothing to the set.
    if (v.metaType().id() == QMetaType::QString && DraftMediaFolder::isOwnName(v.toString()))
        names.insert(v.toString());
}

} // namespace

ImageDetail ImageDetail::clone() const {
    ImageDetail copy;
    copy.originalDraw = originalDraw;
    copy.showDraw = showDraw;
    copy.cropDraw = cropDraw;
    copy.layer.reserve(layer.size());
    // The list holds shared pointers, so copying it directly would let both details edit the same
    // layers. Entries must not be null, as clone is called on them unchecked.
    for (const auto& l : layer)
        copy.layer.append(l->clone());
    return copy;
}

std::optional<ImageDetail> ImageDetail::fromJson(const QVariantMap& json, const DraftMediaFolder& media) {
    const auto original = stored::optText(json, kOriginalDraw);
    // A missing name is damage and throws, unlike a missing file further down, which gives
    // nothing. stored::fail must not return, since *original is used next.
    if (!original)
        stored::fail(kOriginalDraw, "text", json.value(kOriginalDraw, json::null()));
    ImageDetail d;
    auto bytes = media.get(*original);
    if (!bytes) {
        logMissing(kOriginalDraw, *original);
        return std::nullopt;
    }
    d.originalDraw = std::move(*bytes);
    d.showDraw = picture(json, kShowDraw, media);
    d.cropDraw = picture(json, kCropDraw, media);
    // The layers stay empty; toJson writes an empty list under their key whatever the editor held.
    return d;
}

QVariantMap ImageDetail::toJson(const DraftMediaFolder& media) const {
    return {{kOriginalDraw, media.put(originalDraw)},
            {kShowDraw, pictureValue(showDraw, media)},
            {kCropDraw, pictureValue(cropDraw, media)},
            {kLayer, QVariantList()}};
}

LocalDynamicEntity LocalDynamicEntity::fromJson(const QVariantMap& json, const DraftMediaFolder& media) {
    LocalDynamicEntity e;
    e.dynamicIssueImagesUri = stored::optTextList(json, QStringLiteral("dynamicIssueImagesUri"));
    e.dynamicOriginalUri = stored::optTextList(json, QStringLiteral("dynamicOriginalUri"));
    e.dynamicImages = stored::optTextList(json, QStringLiteral("dynamicImages"));
    e.pendingImages = stored::optTextList(json, QStringLiteral("pendingImages"));
    e.viewType = stored::optText(json, QStringLiteral("viewType"));
    e.isVideo = stored::optInteger(json, QStringLiteral("isVideo"));
    e.content = stored::optText(json, QStringLiteral("content"));
    e.video = stored::optText(json, QStringLiteral("video"));
    e.oldPath = stored::optText(json, QStringLiteral("oldPath"));
    e.duration = stored::optText(json, QStringLiteral("duration"));
    // The check keeps "not stored" apart from false: without it, the fallback of flag would turn
    // an unset value into false and the next save would write it.
    if (!stored::isAbsent(json, QStringLiteral("isWidth")))
        e.isWidth = stored::flag(json, QStringLiteral("isWidth"), false);
    e.pubTime = stored::optText(json, QStringLiteral("pubTime"));
    e.videoBanner = picture(json, kVideoBanner, media);
    e.pubTimeTitle = stored::optText(json, QStringLiteral("pubTimeTitle"));
    e.openDown = stored::optText(json, QStringLiteral("openDown"));
    if (!stored::isAbsent(json, QStringLiteral("isAssociatedOC")))
        e.isAssociatedOC = stored::flag(json, QStringLiteral("isAssociatedOC"), false);
    if (const auto list = stored::optList(json, kOcList)) {
        QList<Character> ocs;
        for (const QVariant& item : *list) {
            // Characters are all or nothing: one item that is not an object fails the draft
            // instead of being skipped.
            if (item.metaType().id() != QMetaType::QVariantMap)
                stored::fail(kOcList, "a list of objects", item);
            ocs.append(records::fromMap<Character>(item.toMap()));
        }
        e.ocList = std::move(ocs);
    }
    if (const auto list = stored::optList(json, kImageDetails)) {
        QList<ImageDetail> images;
        for (const QVariant& item : *list) {
            if (item.metaType().id() != QMetaType::QVariantMap)
                stored::fail(kImageDetails, "a list of objects", item);
            // An image whose original file is gone is skipped, so three stored images may come
            // back as two and later ones move up. An image missing just its shown or cropped
            // picture stays in the list.
            if (auto image = ImageDetail::fromJson(item.toMap(), media))
                images.append(std::move(*image));
        }
        e.imageDetails = std::move(images);
    }
    return e;
}

QVariantMap LocalDynamicEntity::toJson(const DraftMediaFolder& media) const {
    // Unset lists are written as null and empty ones as an empty list, so reading can tell them
    // apart.
    QVariant ocs = json::null();
    if (ocList) {
        QVariantList l;
        for (const Character& c : *ocList)
            l.append(c.toJson());
        ocs = l;
    }
    QVariant images = json::null();
    if (imageDetails) {
        QVariantList l;
        for (const ImageDetail& d : *imageDetails)
            l.append(d.toJson(media));
        images = l;
    }
    QVariantMap out{
        {QStringLiteral("dynamicIssueImagesUri"), stored::value(dynamicIssueImagesUri)},
        {QStringLiteral("dynamicOriginalUri"), stored::value(dynamicOriginalUri)},
        {QStringLiteral("dynamicImages"), stored::value(dynamicImages)},
        {QStringLiteral("viewType"), stored::value(viewType)},
        {QStringLiteral("isVideo"), stored::value(isVideo)},
        {QStringLiteral("video"), stored::value(video)},
        {QStringLiteral("oldPath"), stored::value(oldPath)},
        {QStringLiteral("duration"), stored::value(duration)},
        {QStringLiteral("isWidth"), isWidth ? QVariant(*isWidth) : json::null()},
        {QStringLiteral("pubTime"), stored::value(pubTime)},
        {kVideoBanner, pictureValue(videoBanner, media)},
        {QStringLiteral("pubTimeTitle"), stored::value(pubTimeTitle)},
        {QStringLiteral("openDown"), stored::value(openDown)},
        {QStringLiteral("content"), stored::value(content)},
        {QStringLiteral("isAssociatedOC"), isAssociatedOC ? QVariant(*isAssociatedOC) : json::null()},
        {kOcList, ocs},
        {kImageDetails, images},
    };
    // Written only when there is something to upload again, so older readers see the form they know.
    if (pendingImages && !pendingImages->isEmpty())
        out.insert(QStringLiteral("pendingImages"), stored::value(pendingImages));
    return out;
}

// Takes the raw map instead of the entity, so no picture is loaded and a draft that fromJson would
// refuse can still be searched. A missing image list gives no names, and a picture named twice
// appears once in the set.
QSet<QString> LocalDynamicEntity::mediaNames(const QVariantMap& stored) {
    QSet<QString> names;
    addName(names, stored, kVideoBanner);
    for (const QVariant& item : stored.value(kImageDetails).toList()) {
        const QVariantMap m = item.toMap();
        addName(names, m, kOriginalDraw);
        addName(names, m, kShowDraw);
        addName(names, m, kCropDraw);
    }
    return names;
}

} // namespace kavri

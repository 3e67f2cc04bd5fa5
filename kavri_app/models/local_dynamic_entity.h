#pragma once
// The unsent post of the new-post page, kept in the preferences under "storage_dynamic_key".
//
// Pictures (the video cover and the edited images) are not put into the preferences: they
// live as files in a DraftMediaFolder and the stored form names them. After a successful
// save the owner calls folder.keepOnly(LocalDynamicEntity::mediaNames(saved)) so the folder
// holds only what the stored draft names (keepOnly({}) once the draft is gone).
#include "kavri_app/models/draft_media_folder.h"
#include "kavri_app/models/my_layer.h"
#include "kavri_app/models/owner_oc_model.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <optional>

namespace kavri {

// One image as the multi-image editor works on it.
struct ImageDetail {
    QByteArray originalDraw;               // the picked picture, always there
    std::optional<QByteArray> showDraw;    // the picture as shown
    std::optional<QByteArray> cropDraw;    // the last crop
    QList<std::shared_ptr<MyLayer>> layer; // editor layers; never stored

    // Shares the three pictures (they are never changed in place) and copies every layer,
    // so an editor working on the copy leaves the original's layers alone.
    ImageDetail clone() const;

    // The stored form names the pictures' files. Throws stored::TypeError on a value of
    // the wrong kind; nothing when the original picture's file is gone.
    static std::optional<ImageDetail> fromJson(const QVariantMap& json, const DraftMediaFolder& media);
    // Throws std::runtime_error when a picture cannot be written.
    QVariantMap toJson(const DraftMediaFolder& media) const;
};

struct LocalDynamicEntity {
    std::optional<QStringList> dynamicIssueImagesUri; // the images to publish
    std::optional<QStringList> dynamicOriginalUri;    // their originals
    std::optional<QStringList> dynamicImages;
    std::optional<QString> viewType;
    std::optional<qint64> isVideo;
    std::optional<QString> content; // the post's text
    std::optional<QString> video;   // path of the video file
    std::optional<QString> oldPath;
    std::optional<QString> duration;
    std::optional<bool> isWidth;
    std::optional<QString> pubTime;        // the chosen publication time
    std::optional<QByteArray> videoBanner; // the video's cover picture
    std::optional<QString> pubTimeTitle;
    std::optional<QString> openDown; // the download switch
    std::optional<bool> isAssociatedOC;
    std::optional<QList<Character>> ocList;
    std::optional<QList<ImageDetail>> imageDetails;
    // The picked files of the pictures still uploading (or failed) when the draft was kept, in
    // their order: a restored draft uploads them again into the places they held.
    std::optional<QStringList> pendingImages;

    // Throws on a damaged stored form (a value of the wrong kind). A picture whose file is
    // gone is left out with a log line; the typed text never goes with it.
    static LocalDynamicEntity fromJson(const QVariantMap& json, const DraftMediaFolder& media);
    // Writes the pictures into media; throws std::runtime_error when that fails.
    QVariantMap toJson(const DraftMediaFolder& media) const;

    // The picture files a stored form names.
    static QSet<QString> mediaNames(const QVariantMap& stored);
};

} // namespace kavri

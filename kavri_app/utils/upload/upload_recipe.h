#pragma once
// How the pictures of one form are prepared and sent: the blocking preparation (read, sniff,
// re-encode, a thumbnail for the tile) that runs in the background worker, and the requests
// that store the result. The forms differ only here (two copies or one, the size a page
// picture is cut to, which answer field is shown), so the slot model is the same for all.
#include "kavri_app/utils/image/image_compress.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QString>
#include <functional>
#include <optional>

namespace kavri {

// Where a finished picture lives on the image host.
struct UploadedPaths {
    QString shownUrl;     // the full address the tile and the editor show
    QString thumbPath;    // stored path of the copy shown in lists ("thumbImage")
    QString originalPath; // stored path of the full-size copy ("PicPath"); the same file for one-copy forms
};

// Plain data made in the worker from a picked file.
struct PreparedPicture {
    QByteArray picked;    // the file's bytes as picked
    QString pickedSuffix; // from the bytes' own format, never from the file's name
    QByteArray upload;    // what goes up first (re-encoded, or the picked bytes for animations)
    QString uploadSuffix;
    QImage thumbnail;
    qint64 size = 0; // bytes of the picked file
    QString failure; // not empty: nothing can be sent (unreadable, not a picture)
};

// Bytes sent so far of all of a picture's requests, and their size.
using SlotProgress = std::function<void(qint64 sent, qint64 total)>;

struct UploadRecipe {
    // Blocking; runs in the background worker with plain data only.
    std::function<PreparedPicture(const QString& path)> prepare;
    // Stores a prepared picture; `stem` is the file name without its suffix. Nothing on failure
    // (the request layer has shown it).
    std::function<QCoro::Task<std::optional<UploadedPaths>>(PreparedPicture picture, QString stem,
                                                            SlotProgress progress)>
        send;
};

struct PictureRecipeOptions {
    // Also store the picked bytes unchanged as the full-size copy; else the one upload is both.
    bool keepOriginal = true;
    CompressFit fit = CompressFit::optimal;
    int maxWidth = 1080;
    std::optional<int> boxHeight; // with cover
    // Show the upload's "Temp" address instead of its "uri".
    bool shownFromTemp = false;
    // False: the picked bytes go up as they are (a delivered manuscript keeps every pixel).
    bool reencode = true;
};

// The shorter side of the tiles' thumbnails, in pixels: an 80-point tile at twice the density
// and a little to spare.
inline constexpr int kSlotThumbnailSide = 200;

// Reads the file and prepares it (blocking). Animated GIF and AVIF go up unchanged.
PreparedPicture preparePicture(const QString& path, const PictureRecipeOptions& options);

// Picked photos as the publishing forms upload them, kind "photo".
UploadRecipe pictureRecipe(PictureRecipeOptions options = {});

} // namespace kavri

#pragma once
// One picture read, re-encoded, named and stored on its own (a cover, an avatar, a review's
// picture, a replaced comic page), the path every form that sends a single picture takes; forms
// with tiles of pictures use UploadSlots. The file is read and re-encoded in the worker, and
// named by the time of the upload and the bytes' own format.
#include "kavri_app/models/upload_image_entity.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <optional>

namespace kavri {

// How the bytes are re-encoded before they go up.
enum class PictureEncode {
    asPicked, // unchanged
    maxWidth, // at most 1080 wide, animations unchanged
    box,      // within a square of SinglePictureOptions::boxSide
};

struct SinglePictureOptions {
    QString kind = QStringLiteral("photo");
    PictureEncode encode = PictureEncode::maxWidth;
    int boxSide = 1080;
    // The format the caller already knows; empty: read from the bytes.
    QString suffix;
    // The format when the bytes do not tell it; empty: such bytes are refused, nothing is sent.
    QString fallbackSuffix = QStringLiteral("png");
    // The file name is "<stem><tail>.<suffix>"; the stem is the time in milliseconds unless given.
    std::optional<QString> stem;
    QString stemTail;
    // Bytes sent so far and their size, heard once the size is known.
    std::function<void(qint64, qint64)> progress;
};

struct SingleUpload {
    // Nothing was sent: the bytes were empty, of no format a picture has, or a picture that does
    // not decode (the user has been told why).
    bool unreadable = false;
    // The service's answer; none when the request failed (the request layer has said why).
    std::optional<UploadImageEntity> answer;

    // The stored path the answer gives in `field`, empty when missing or "null".
    QString stored(std::optional<QString> UploadImageEntity::*field = &UploadImageEntity::uri) const;
};

// The picked file's bytes; empty when it cannot be read.
QCoro::Task<QByteArray> readPickedFile(QString path);
// The last step of every picture upload: `bytes` stored under `name` as `kind`.
QCoro::Task<std::optional<UploadImageEntity>> storePicture(QByteArray bytes, QString name, QString kind,
                                                           std::function<void(qint64, qint64)> progress = {});
// `bytes` stored as they are, as "photo", under `name`: the stored path, or nothing.
QCoro::Task<std::optional<QString>> storePhoto(QByteArray bytes, QString name);
QCoro::Task<SingleUpload> uploadSinglePicture(QByteArray bytes, SinglePictureOptions options);
// The same for a picked file, read in the worker first.
QCoro::Task<SingleUpload> uploadPickedPicture(QString path, SinglePictureOptions options);
// Re-encodes at most 1080 wide (animations unchanged) and uploads under "<ms>.<suffix>".
QCoro::Task<std::optional<UploadImageEntity>> uploadPicture(QByteArray bytes, QString kind);
// A form's one cover picture, sent beside its upload slots under the note "封面上传中": its
// stored address, or nothing when it failed (the request layer has said why).
QCoro::Task<std::optional<QString>> uploadCover(QByteArray bytes);

} // namespace kavri

#pragma once
// One picture picked, read and stored on its own (a cover, a replaced comic page): the file is
// read in the worker, re-encoded there, and named by the time and its own format.
#include "kavri_app/models/upload_image_entity.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

namespace kavri {

// The picked file's bytes; empty when it cannot be read.
QCoro::Task<QByteArray> readPickedFile(QString path);
// Re-encodes at most 1080 wide (animations unchanged) and uploads under "<ms>.<suffix>".
QCoro::Task<std::optional<UploadImageEntity>> uploadPicture(QByteArray bytes, QString kind);
// A form's one cover picture, sent beside its upload slots under the note "封面上传中": its
// stored address, or nothing when it failed (the request layer has said why).
QCoro::Task<std::optional<QString>> uploadCover(QByteArray bytes);

} // namespace kavri

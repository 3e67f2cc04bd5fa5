#pragma once
// The media tools' blocking calls run on a pool thread; the awaiting coroutine resumes on the
// UI thread with plain data. The tools are looked up on the calling (UI) thread.
#include "kavri_app/platform/media_tools.h"

#include <QCoro/QCoroTask>

namespace kavri {

QCoro::Task<MediaResult<MediaInfo>> probeMedia(QString path);
QCoro::Task<MediaResult<QByteArray>> videoThumbnail(QString path, qint64 atMs, int maxHeight, int quality);
QCoro::Task<MediaResult<CutInfo>> cutMedia(QString input, QString output, qint64 startMs, qint64 endMs);

} // namespace kavri

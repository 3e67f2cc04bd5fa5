/*
 * Wraps three blocking MediaTools calls as coroutines, each in the same order: find the tools,
 * start the threads, queue the job, await it. The jobs hold the tools by plain pointer, so the
 * tools must outlive them, while paths and numbers are copied in. The tools' MediaResult is passed
 * back unchanged, so callers must check it before using the value.
 */
#include "kavri_app/utils/media/media_jobs.h"

#include "kavri_app/utils/image/background_worker.h"
#include "kavri_app/utils/media/library_load_threads.h"

namespace kavri {

QCoro::Task<MediaResult<MediaInfo>> probeMedia(QString path) {
    MediaTools* tools = &mediaTools();
    makeThreadsBeforeLibraryLoad(); // the first job loads the tools
    auto job = inWorker([tools, path] { return tools->probe(path); });
    co_return co_await job;
}

QCoro::Task<MediaResult<QByteArray>> videoThumbnail(QString path, qint64 atMs, int maxHeight, int quality) {
    MediaTools* tools = &mediaTools();
    makeThreadsBeforeLibraryLoad(); // the first job loads the tools
    auto job = inWorker([tools, path, atMs, maxHeight, quality] {
        return tools->thumbnailJpeg(path, atMs, maxHeight, quality);
    });
    co_return co_await job;
}

QCoro::Task<MediaResult<CutInfo>> cutMedia(QString input, QString output, qint64 startMs, qint64 endMs) {
    MediaTools* tools = &mediaTools();
    makeThreadsBeforeLibraryLoad(); // the first job loads the tools
    auto job = inWorker(
        [tools, input, output, startMs, endMs] { return tools->cut(input, output, startMs, endMs); });
    co_return co_await job;
}

} // namespace kavri

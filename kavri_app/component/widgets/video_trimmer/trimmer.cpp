/*
 * Opens a local video in a player, toggles playback within a selected range and exports that range
 * as a new clip. loadVideo has to come first: it stores the path that saveTrimmedVideo reads and
 * creates the player that videoPlaybackControl and releasePlayer act on. An export is cut into a
 * scratch file, then copied by a worker under a free name into the output folder. Both coroutines
 * may outlive the object, so after a suspension they test a QPointer before touching members.
 */
#include "kavri_app/component/widgets/video_trimmer/trimmer.h"

#include "kavri_app/platform/clock.h"
#include "kavri_app/platform/platform_folders.h"
#include "kavri_app/platform/private_folder.h"
#include "kavri_app/utils/image/background_worker.h"
#include "kavri_app/utils/media/media_jobs.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QUuid>

namespace kavri {

Trimmer::Trimmer(QObject* parent) : QObject(parent) {}

Trimmer::~Trimmer() = default;

QCoro::Task<bool> Trimmer::loadVideo(QString path) {
    QPointer<Trimmer> self(this);
    _file = path;
    if (!QFileInfo(path).isFile())
        co_return false;
    _player = videoPlayers().create(QUrl::fromLocalFile(path), this);
    VideoPlayer* player = _player.get();
    const bool opened = co_await player->initialize();
    if (!self)
        co_return false;
    if (!opened) {
        qWarning().noquote() << QStringLiteral("视频无法打开: ") + player->value().error;
        co_return false;
    }
    // Listeners hear of it after the current step, as with every event of the trimmer.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Tested when the queued call runs, not when it is posted, so a dispose() in between
            // still silences the signal. With this as context, Qt drops the call if the object has
            // been destroyed.
            if (!_disposed)
                Q_EMIT initialized();
        },
        Qt::QueuedConnection);
    co_return true;
}

bool Trimmer::videoPlaybackControl(double startMs, double endMs) {
    if (!_player)
        return false;
    if (_player->value().playing) {
        _player->pause();
        return false;
    }
    // The end is cut to whole milliseconds first: with a range of 2000.7 to 5000.9, position 5000
    // counts as reached and playback restarts at 2000. A position before the start is left where
    // it is.
    if (_player->value().positionMs >= qint64(endMs))
        _player->seekTo(qint64(startMs));
    _player->play();
    return true;
}

QString Trimmer::outputFileName(const QString& sourcePath, const QDateTime& at) {
    const QString fileName = QFileInfo(sourcePath).fileName();
    // "my.holiday.mp4" gives the base "my" and the extension ".mp4"; a name without a dot gets no
    // extension.
    const QString base = fileName.section(QLatin1Char('.'), 0, 0);
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot >= 0 ? fileName.mid(dot) : QString();
    // A fixed locale keeps the month name independent of the system language.
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QString date = us.toString(at, QStringLiteral("MMM d, yyyy")) + QStringLiteral(" - ") +
                         us.toString(at, QStringLiteral("HH:mm:ss"));
    qDebug().noquote() << QStringLiteral("DateTime: ") + date;
    QString compact = date;
    compact.remove(QLatin1Char(' '));
    qDebug().noquote() << QStringLiteral("Formatted: ") + compact;
    // No colon: file systems such as Windows' refuse it in a name.
    compact.replace(QLatin1Char(':'), QLatin1Char('-'));
    QString name = base + QStringLiteral("_trimmed-") + compact;
    // Runs before the extension is appended, so only blanks from the base are replaced: "my
    // clip.mp4" starts with "my_clip_trimmed-".
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    return name + extension;
}

QString Trimmer::createFolderInAppDocDir() {
    // The trailing slash matters, because unusedPath joins folder and file name without adding
    // one.
    const QString folder = platformFolders().applicationDocuments() + QStringLiteral("/Trimmer/");
    if (QDir(folder).exists()) {
        qDebug() << "Exists";
    } else {
        qDebug() << "Creating";
        QDir().mkpath(folder);
    }
    return folder;
}

namespace {

// The first free name: "name.ext", then "name (1).ext", ...
QString unusedPath(const QString& folder, const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? fileName.left(dot) : fileName;
    const QString ext = dot > 0 ? fileName.mid(dot) : QString();
    QString path = folder + fileName;
    for (int i = 1; QFileInfo::exists(path); ++i)
        path = folder + stem + QStringLiteral(" (%1)").arg(i) + ext;
    return path;
}

struct CopyResult {
    bool ok = false;
    QString path;
};

// Copies under the first free name; a name taken meanwhile is never overwritten.
CopyResult copyToUnusedName(const QString& from, const QString& folder, const QString& fileName) {
    // Another writer can take the name between the probe and the copy. QFile::copy refuses an
    // existing target, so the loop probes again for the next free name, at most 100 times.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString to = unusedPath(folder, fileName);
        if (QFile::copy(from, to))
            return {true, to};
        // With no file at the target, the copy failed for a reason other than a taken name, and
        // another attempt would not help.
        if (!QFileInfo::exists(to))
            return {};
    }
    return {};
}

} // namespace

// The error is cleared on entry and set on each failing exit while the object lives, so it stays
// empty after a success.
QCoro::Task<std::optional<QString>> Trimmer::saveTrimmedVideo(double startMs, double endMs) {
    QPointer<Trimmer> self(this);
    _error.clear();
    if (_file.isEmpty()) {
        _error = QStringLiteral("没有视频文件");
        co_return std::nullopt;
    }
    // A local copy, since the coroutine must not depend on the member once it has suspended.
    const QString source = _file;
    const QString fileName = outputFileName(source, clock().now());
    const QString folder = createFolderInAppDocDir();
    qDebug() << "Retrieved Trimmer folder";
    const qint64 start = qint64(startMs);
    const qint64 end = qint64(endMs);
    qDebug().noquote() << QStringLiteral("Start: %1 ms & End: %2 ms %3").arg(start).arg(end).arg(folder);

    // The cut is written in our own private temporary folder, then copied out.
    const QString scratch = platformFolders().applicationTemporary() + QStringLiteral("/trimmer");
    QString why;
    if (!ensurePrivateFolder(scratch, &why)) {
        _error = QStringLiteral("无法准备临时文件夹: ") + why;
        co_return std::nullopt;
    }
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // The random name keeps simultaneous exports apart, and the extension of the final name is
    // carried over.
    const QString scratchFile = scratch + QLatin1Char('/') +
                                QUuid::createUuid().toString(QUuid::WithoutBraces) +
                                (dot > 0 ? fileName.mid(dot) : QString());
    auto cutJob = cutMedia(source, scratchFile, start, end);
    const MediaResult<CutInfo> cut = co_await std::move(cutJob);
    if (!cut) {
        // Removes whatever a failed cut left behind, even when the trimmer itself is gone.
        QFile::remove(scratchFile);
        if (self)
            _error = QStringLiteral("视频剪辑失败: ") + cut.error;
        co_return std::nullopt;
    }
    // The lambda captures values only, so the worker never touches the trimmer. The scratch file
    // is deleted whether or not the copy succeeded.
    auto copyJob = inWorker([scratchFile, folder, fileName] {
        CopyResult copied = copyToUnusedName(scratchFile, folder, fileName);
        QFile::remove(scratchFile);
        return copied;
    });
    const CopyResult copied = co_await copyJob;
    if (!copied.ok) {
        if (self)
            _error = QStringLiteral("无法保存剪辑后的视频");
        co_return std::nullopt;
    }
    const QString path = copied.path;
    co_return path;
}

void Trimmer::releasePlayer() {
    if (!_player)
        return;
    _player->pause();
    _player->setVolume(0);
    // From here videoPlayerController() returns null, and a second release or a playback toggle
    // does nothing.
    _player.reset();
}

void Trimmer::dispose() {
    // Only sets the flag; the player stays until releasePlayer() or destruction.
    _disposed = true;
}

} // namespace kavri

#include "moc_trimmer.cpp"

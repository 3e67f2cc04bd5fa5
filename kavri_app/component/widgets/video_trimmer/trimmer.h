#pragma once
// The controller behind the video edit page: the chosen file, its player, playback of the
// selected stretch, and the cut clip, copied under a generated name into the documents
// folder's "Trimmer".
#include "kavri_app/platform/video_player.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <memory>
#include <optional>

namespace kavri {

class Trimmer final : public QObject {
    Q_OBJECT
public:
    explicit Trimmer(QObject* parent = nullptr);
    ~Trimmer() override;

    // Keeps the file; when it exists makes and opens a player and then tells initialized()
    // (on a later turn). False when the file is missing or the player cannot open it.
    QCoro::Task<bool> loadVideo(QString path);

    VideoPlayer* videoPlayerController() const { return _player.get(); }
    QString currentVideoFile() const { return _file; }

    // Pauses a playing player (false), else plays on, from the start again once the end has
    // been reached (true). Needs a player.
    bool videoPlaybackControl(double startMs, double endMs);

    // Cuts [start, end] (whole milliseconds) and answers the path of the copy in the Trimmer
    // folder, or nothing with lastError() saying why.
    QCoro::Task<std::optional<QString>> saveTrimmedVideo(double startMs, double endMs);
    QString lastError() const { return _error; }

    // The copy's file name (with extension) for a source file at a moment: the name up to its
    // first dot, "_trimmed-", the en_US date "MMM d, y - HH:mm:ss" without blanks and with
    // "-" for the colons, the last extension; blanks become "_".
    static QString outputFileName(const QString& sourcePath, const QDateTime& at);
    // The documents folder's "Trimmer/", made when missing.
    static QString createFolderInAppDocDir();

    // Pauses, silences and releases the player (the strip on screen does this when it goes).
    void releasePlayer();
    // Ends the events: nothing is told after it.
    void dispose();
    bool isDisposed() const { return _disposed; }

Q_SIGNALS:
    void initialized();

private:
    std::unique_ptr<VideoPlayer> _player;
    QString _file;
    QString _error;
    bool _disposed = false;
};

} // namespace kavri

#pragma once
// Records one voice clip: PCM from the capture source, encoded as it arrives into an .m4a
// file (AAC-LC) on a thread of its own, so the UI thread never encodes.
#include "kavri_app/platform/media_tools.h"
#include "kavri_app/platform/pcm_source.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <memory>

namespace kavri {

class SerialWorker;

class VoiceRecorder final : public QObject {
    Q_OBJECT
public:
    explicit VoiceRecorder(QObject* parent = nullptr);
    ~VoiceRecorder() override;

    // Opens the file and starts capturing; false with error() when either fails (nothing is
    // left behind then).
    QCoro::Task<bool> start(QString path, AudioEncoding encoding = {});
    // Stops capturing and completes the file; false when the file could not be completed.
    QCoro::Task<bool> stop();
    bool isRecording() const { return _recording; }
    QString error() const { return _error; }
    PcmSource* source() const { return _source.get(); }

private:
    std::unique_ptr<SerialWorker> _worker;
    std::unique_ptr<PcmSource> _source;
    std::shared_ptr<AudioFileEncoder> _encoder;
    QString _path;
    QString _error;
    bool _recording = false;
};

} // namespace kavri

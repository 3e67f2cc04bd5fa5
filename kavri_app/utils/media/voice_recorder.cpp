/*
 * Records sound into an AAC file: the source's data signal delivers PCM, and each chunk is posted
 * to one worker that opens, writes and finishes the encoder. This relies on the worker running its
 * jobs in the order given. stop does its work only after start has returned true.
 */
#include "kavri_app/utils/media/voice_recorder.h"

#include "kavri_app/utils/storage/serial_worker.h"

#include <QFile>
#include <QPointer>

namespace kavri {

VoiceRecorder::VoiceRecorder(QObject* parent) : QObject(parent), _worker(std::make_unique<SerialWorker>()) {}

VoiceRecorder::~VoiceRecorder() {
    if (_source)
        _source->stop();
    // The encoder's last jobs finish on its thread before the thread ends; an unfinished file
    // is removed by the encoder itself.
    _worker.reset();
}

QCoro::Task<bool> VoiceRecorder::start(QString path, AudioEncoding encoding) {
    QPointer<VoiceRecorder> self(this);
    _error.clear();
    _path = path;
    MediaTools* tools = &mediaTools();
    auto open = _worker->run([tools, path, encoding] { return tools->aacFileEncoder(path, encoding); });
    MediaResult<std::shared_ptr<AudioFileEncoder>> made = co_await open;
    // The recorder may be destroyed during any co_await, so members are touched again only after
    // this check.
    if (!self)
        co_return false;
    if (!made) {
        _error = made.error;
        co_return false;
    }
    _encoder = *made.value;
    _source = pcmSources().create(this);
    // The connection and each queued write share ownership of the encoder, so it stays alive after
    // stop has moved _encoder away.
    std::shared_ptr<AudioFileEncoder> encoder = _encoder;
    SerialWorker* worker = _worker.get();
    connect(_source.get(), &PcmSource::data, this, [worker, encoder](const QByteArray& pcm) {
        worker->post([encoder, pcm] { encoder->write(pcm); });
    });
    PcmSource* source = _source.get();
    const bool started = co_await source->start(encoding.sampleRate, encoding.channels);
    if (!self)
        co_return false;
    if (!started) {
        _error = source->error();
        _source.reset();
        // Dropping the unfinished encoder removes its file.
        auto drop = _worker->run([encoder = std::move(_encoder)]() mutable {
            encoder.reset();
            return true;
        });
        co_await drop;
        co_return false;
    }
    _recording = true;
    co_return true;
}

QCoro::Task<bool> VoiceRecorder::stop() {
    QPointer<VoiceRecorder> self(this);
    if (!_recording)
        co_return false;
    // Cleared before the await, so a second stop meanwhile returns false and does not reach the
    // source that is already gone.
    _recording = false;
    // The source stops before finish is queued, so that no chunk is posted behind it.
    _source->stop();
    _source.reset();
    std::shared_ptr<AudioFileEncoder> encoder = std::move(_encoder);
    auto finish = _worker->run([encoder] { return encoder->finish() ? QString() : encoder->error(); });
    const QString failure = co_await finish;
    if (!self)
        co_return false;
    _error = failure;
    co_return failure.isEmpty();
}

} // namespace kavri

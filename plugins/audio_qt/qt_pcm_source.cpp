// Sound capture on Qt Multimedia, in the media library: the default input through
// QAudioSource, handed on as interleaved 16-bit PCM.
#include "kavri_app/platform/pcm_source.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>

namespace kavri {

namespace {

// Captures microphone sound and emits it in chunks through data() while a recording runs. start()
// opens the input and hooks its readyRead signal; from then on arriving sound drives the flow,
// until stop() or destruction ends it. When start() answers false, error() holds the reason.
class QtPcmSource final : public PcmSource {
public:
    using PcmSource::PcmSource;
    ~QtPcmSource() override { stop(); }

    QCoro::Task<bool> start(int sampleRate, int channels) override {
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        if (device.isNull()) {
            _error = QStringLiteral("没有可用的麦克风");
            co_return false;
        }
        QAudioFormat format;
        format.setSampleRate(sampleRate);
        format.setChannelCount(channels);
        // Two bytes a sample: 16000 Hz with 2 channels gives 16000 * 2 * 2 = 64000 bytes a second.
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format)) {
            _error = QStringLiteral("麦克风不支持 %1 Hz %2 声道录音").arg(sampleRate).arg(channels);
            co_return false;
        }
        _input = std::make_unique<QAudioSource>(device, format);
        // Started without an argument, the source returns a device that it owns itself, so _device
        // is only borrowed and is never deleted here.
        _device = _input->start();
        if (!_device || _input->error() != QAudio::NoError) {
            _error = QStringLiteral("麦克风无法启动");
            _input.reset();
            co_return false;
        }
        connect(_device, &QIODevice::readyRead, this, [this] {
            if (_device) {
                const QByteArray pcm = _device->readAll();
                if (!pcm.isEmpty())
                    Q_EMIT data(pcm);
            }
        });
        co_return true;
    }

    void stop() override {
        // Makes a repeated stop(), or the destructor's after one, do nothing.
        if (!_input)
            return;
        // Unhooked first, so that no data() is emitted while the source shuts down; sound not yet
        // read is dropped.
        if (_device)
            disconnect(_device, nullptr, this, nullptr);
        _input->stop();
        _device = nullptr;
        _input.reset();
    }

    QString error() const override { return _error; }

private:
    std::unique_ptr<QAudioSource> _input;
    QIODevice* _device = nullptr;
    QString _error;
};

class QtPcmSources final : public PcmSources {
public:
    std::unique_ptr<PcmSource> create(QObject* parent) override {
        return std::make_unique<QtPcmSource>(parent);
    }
};

} // namespace

} // namespace kavri

// C linkage keeps the name unmangled, so it can be looked up in the loaded library.
extern "C" Q_DECL_EXPORT kavri::PcmSources* kavriCreatePcmSources() {
    return new kavri::QtPcmSources();
}

#pragma once
// Sound capture behind an interface: interleaved signed 16-bit PCM from the default input.
// The real source (Qt Multimedia) lives in the loaded-on-first-use media library; tests
// register fakes. Without one, starting fails.
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QObject>
#include <memory>

namespace kavri {

class PcmSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Starts capturing; false (with error()) when no input can give that format.
    virtual QCoro::Task<bool> start(int sampleRate, int channels) = 0;
    // Stops at once; no data() follows.
    virtual void stop() = 0;
    virtual QString error() const = 0;

Q_SIGNALS:
    void data(const QByteArray& pcm);
};

class PcmSources {
public:
    virtual ~PcmSources() = default;
    virtual std::unique_ptr<PcmSource> create(QObject* parent = nullptr) = 0;
};

// The registered service, or one whose sources fail to start.
PcmSources& pcmSources();

std::unique_ptr<PcmSource> unavailablePcmSource(const QString& reason, QObject* parent = nullptr);

} // namespace kavri

/*
 * Looks up the registered sound capture service and otherwise hands out sources that refuse to
 * start, so callers need no null check and learn of missing capture through start() and error().
 */
#include "kavri_app/platform/pcm_source.h"

#include "kavri_app/framework/core/dependency_container.h"

namespace kavri {

namespace {

class UnavailableSource final : public PcmSource {
public:
    UnavailableSource(QString reason, QObject* parent) : PcmSource(parent), _reason(std::move(reason)) {}
    // The requested format is ignored: no rate or channel count can succeed, and error() already
    // holds the reason given at construction.
    QCoro::Task<bool> start(int, int) override { co_return false; }
    void stop() override {}
    QString error() const override { return _reason; }

private:
    QString _reason;
};

class UnavailableSources final : public PcmSources {
public:
    std::unique_ptr<PcmSource> create(QObject* parent) override {
        return unavailablePcmSource(QStringLiteral("录音组件不可用"), parent);
    }
};

} // namespace

std::unique_ptr<PcmSource> unavailablePcmSource(const QString& reason, QObject* parent) {
    return std::make_unique<UnavailableSource>(reason, parent);
}

PcmSources& pcmSources() {
    if (auto* s = di().find<PcmSources>())
        return *s;
    static UnavailableSources unavailable;
    return unavailable;
}

} // namespace kavri

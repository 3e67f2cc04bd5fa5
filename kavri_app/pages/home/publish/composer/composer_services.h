#pragma once
// What the composers ask of pages outside them, behind a small interface, so a test can stand in
// for it: the trimmer page a picked video goes through before it is kept.
#include <QCoro/QCoroTask>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace kavri {

class VideoTrimming {
public:
    virtual ~VideoTrimming() = default;
    // Opens the trimmer on the file; {"outputPath", "duration"} once a clip was cut, nothing
    // when the user left without one.
    virtual QCoro::Task<std::optional<QVariantMap>> trim(QString file) = 0;
};

// The registered one, else the trimmer page over the active window.
VideoTrimming& videoTrimming();

} // namespace kavri

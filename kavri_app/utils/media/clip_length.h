#pragma once
// How long a voice clip lasts, read from the clip itself. A player knows a clip's length only once
// it has opened it, and a machine without a sound output makes players that never do: the tiles
// and the composer would read 0″. The media tools read the file's own header instead, on a pool
// thread. A local file is read where it lies; a clip on the image host is fetched once into a
// temporary file (refused past kMaxClipBytes) and read there. Answers are kept per address.
#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

namespace kavri {

inline constexpr qint64 kMaxClipBytes = 16LL * 1024 * 1024;

// The clip's length in ms; none when it cannot be read (no media tools, no such file, not on the
// image host, a failed transfer, no audio). `address`: a local path, a "file:" address, or an
// address or stored path on the image host.
QCoro::Task<std::optional<qint64>> clipLengthMs(QString address);

// Forgets the kept answers (tests, and a signed-out session has no use for them).
void forgetClipLengths();

} // namespace kavri

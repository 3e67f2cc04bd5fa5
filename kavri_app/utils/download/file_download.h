#pragma once
// Saving a file the service delivered (an order's delivery files) into the user's Downloads
// folder, under "Kavri". Only addresses on the image host are fetched; the bytes stream to the
// disk as they arrive, so a large file never sits in memory; a name from the address is made
// safe and never replaces a file already there (" (1)", " (2)" ...); a transfer that fails
// leaves nothing behind.
#include <QCoro/QCoroTask>
#include <QString>
#include <functional>

namespace kavri {

struct DownloadOutcome {
    bool ok = false;
    QString path;  // the file written
    QString error; // why nothing was saved, for the user
};

// Bytes received so far and the whole size (-1 while unknown).
using DownloadProgress = std::function<void(qint64 received, qint64 total)>;

// Downloads/"Kavri" (the documents folder's when the platform has no Downloads folder).
QString downloadsFolder();

// The safe file name an address is saved under: its last path segment, percent-decoded, reduced
// to [A-Za-z0-9._-] with its own extension in lower case ("image" when nothing is left).
QString downloadFileName(const QString& address);

// Streams `address` (a stored path or an image-host address) into downloadsFolder(); `progress`
// hears every chunk. Never throws.
QCoro::Task<DownloadOutcome> downloadToFolder(QString address, DownloadProgress progress = {});

} // namespace kavri

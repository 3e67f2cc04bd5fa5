#pragma once
// Folders that only this user may use: the cache and the temporary files of the program.
#include <QByteArray>
#include <QString>
#include <optional>

namespace kavri {

// Makes the folder (and its parents) when missing, with mode 0700 for the folder itself, and
// checks that it is a real folder of this user: not a symbolic link, owned by the user, not
// open to the group or others (a looser mode is tightened). False, with the reason in *why,
// when the folder cannot be made or is not ours; nothing is then to be written into it.
bool ensurePrivateFolder(const QString& path, QString* why = nullptr);

// Makes the file at path, empty, when missing, and restricts it to the user (0600) when it is
// there; never through a symbolic link. A database created next by its library then keeps that
// mode, and its log files take it from the file. False when it cannot be made or restricted.
bool ensurePrivateFile(const QString& path);

// True for a folder that is itself no symbolic link and belongs to this user. Clearing and
// trimming walk only such folders.
bool isOwnRealFolder(const QString& path);

// True for a plain file (not a link, not a folder) at path, without following a link.
bool isPlainFileNoFollow(const QString& path);

// The whole content of the plain file at path, opened without following a link; nothing when
// it is gone, a link or no plain file (a pipe put in its place is never waited on).
std::optional<QByteArray> readPlainFileNoFollow(const QString& path);

} // namespace kavri

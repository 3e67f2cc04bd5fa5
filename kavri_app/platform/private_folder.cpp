/*
 * Creates and checks folders and files meant for this user alone, and reads files without
 * following a link. The Unix form uses lstat for paths, which judges a link as itself, and fstat
 * on open descriptors, so that the file checked is the file used. The other form asks Qt by path.
 */
#include "kavri_app/platform/private_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kavri {

#ifdef Q_OS_UNIX

namespace {
bool lstatOf(const QString& path, struct stat* st) {
    return ::lstat(QFile::encodeName(path).constData(), st) == 0;
}
} // namespace

bool isOwnRealFolder(const QString& path) {
    struct stat st {};
    return !path.isEmpty() && lstatOf(path, &st) && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
}

bool isPlainFileNoFollow(const QString& path) {
    struct stat st {};
    return lstatOf(path, &st) && S_ISREG(st.st_mode);
}

std::optional<QByteArray> readPlainFileNoFollow(const QString& path) {
    // Checked on the open file itself, so nothing can be swapped in between the check and the read.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    // O_NOFOLLOW makes a link in the last place of the path fail here. O_NONBLOCK lets the open of
    // a pipe return at once, to be turned down by S_ISREG below.
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    QFile file;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    // AutoCloseHandle gave the descriptor to file, which closes it on return.
    return file.readAll();
}

bool ensurePrivateFolder(const QString& path, QString* why) {
    const auto fail = [why](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (path.isEmpty())
        return fail(QStringLiteral("no folder"));
    // cleanPath drops a trailing slash: lstat on "cache/" would follow a link named cache, while
    // "cache" shows the link itself.
    const QString clean = QDir::cleanPath(path);
    struct stat st {};
    if (!lstatOf(clean, &st)) {
        const QString parent = QFileInfo(clean).absolutePath();
        if (!QDir().mkpath(parent))
            return fail(QStringLiteral("cannot make ") + parent);
        // mkdir may fail because another process made the folder a moment earlier; if something is
        // there now, the checks below decide on it.
        if (::mkdir(QFile::encodeName(clean).constData(), 0700) != 0 && !lstatOf(clean, &st))
            return fail(QStringLiteral("cannot make ") + clean);
        // A successful mkdir leaves st unfilled, so it is read here before the checks.
        if (!lstatOf(clean, &st))
            return fail(QStringLiteral("cannot read ") + clean);
    }
    if (S_ISLNK(st.st_mode))
        return fail(clean + QStringLiteral(" is a symbolic link"));
    if (!S_ISDIR(st.st_mode))
        return fail(clean + QStringLiteral(" is not a folder"));
    if (st.st_uid != ::getuid())
        return fail(clean + QStringLiteral(" belongs to another user"));
    // Comes after the link and owner checks because chmod follows links. A folder found at 0755 is
    // brought to 0700.
    if ((st.st_mode & 0777) != 0700 && ::chmod(QFile::encodeName(clean).constData(), 0700) != 0)
        return fail(QStringLiteral("cannot restrict ") + clean);
    return true;
}

bool ensurePrivateFile(const QString& path) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    struct stat st {};
    // The mode given to open counts just for a new file, so an older one at 0644 is tightened
    // here, through the descriptor. Its content stays.
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                    ((st.st_mode & 0777) == 0600 || ::fchmod(fd, 0600) == 0);
    ::close(fd);
    return ok;
}

#else

bool ensurePrivateFile(const QString& path) {
    QFile file(path);
    // ReadWrite creates a missing file and keeps the content of an existing one.
    if (!file.open(QIODevice::ReadWrite))
        return false;
    return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool isOwnRealFolder(const QString& path) {
    const QFileInfo info(path);
    return !path.isEmpty() && info.isDir() && !info.isSymLink();
}

bool isPlainFileNoFollow(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink();
}

std::optional<QByteArray> readPlainFileNoFollow(const QString& path) {
    QFile file(path);
    if (!isPlainFileNoFollow(path) || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool ensurePrivateFolder(const QString& path, QString* why) {
    if (path.isEmpty() || !QDir().mkpath(path)) {
        if (why)
            *why = QStringLiteral("cannot make ") + path;
        return false;
    }
    if (!isOwnRealFolder(path)) {
        if (why)
            *why = path + QStringLiteral(" is not a folder of ours");
        return false;
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}

#endif

} // namespace kavri

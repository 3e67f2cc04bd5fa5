/*
 * Lets the user choose pictures through the platform's dialog and stores pictures as new files in
 * the user's download or documents folder. Both save paths read the extension from the bytes,
 * build a name and hand it to writeNew, which alone touches the target folder. A name from outside
 * passes through safeBaseName first. No state is kept between calls, and failures come back as
 * empty paths instead of exceptions.
 */
#include "kavri_app/utils/image/desktop_media.h"

#include "kavri_app/platform/clock.h"
#include "kavri_app/platform/image_file_dialog.h"
#include "kavri_app/platform/platform_folders.h"
#include "kavri_app/utils/image/image_format.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace kavri {

QCoro::Task<QStringList> DesktopMedia::pickImages(bool multiple) {
    QStringList out;
    if (ImageFileDialog* dialog = imageFileDialog()) {
        for (const QString& p : dialog->openImages(multiple)) {
            if (!p.isEmpty())
                out.append(p);
        }
    }
    // Nothing is awaited here, so the dialog has already closed when the caller receives the task.
    // Without a dialog the list is empty, just as after a cancel.
    co_return out;
}

QString DesktopMedia::targetDirectory() {
    const QString downloads = platformFolders().downloads();
    return downloads.isEmpty() ? platformFolders().applicationDocuments() : downloads;
}

namespace {

// CON, PRN, AUX, NUL, COM0 to COM9 and LPT0 to LPT9, in any case.
bool isWindowsDeviceName(const QString& stem) {
    static const QStringList plain{QStringLiteral("con"), QStringLiteral("prn"), QStringLiteral("aux"),
                                   QStringLiteral("nul")};
    const QString lower = stem.toLower();
    if (plain.contains(lower))
        return true;
    // The length test comes first, so at(3) stays in range and longer names such as "com10" or
    // "common" pass.
    return lower.size() == 4 &&
           (lower.startsWith(QLatin1String("com")) || lower.startsWith(QLatin1String("lpt"))) &&
           lower.at(3).isDigit();
}

} // namespace

// "trip.final.jpg?w=2" with extension "png" loses the query, then ".jpg", and becomes
// "trip.final.png".
QString DesktopMedia::safeBaseName(const QString& raw, const QString& extension) {
    QString name = raw.section(u'/', -1).section(u'\\', -1);
    name = name.section(u'?', 0, 0).section(u'#', 0, 0);
    // The extension comes from what the bytes are, never from the name.
    if (const qsizetype dot = name.lastIndexOf(u'.'); dot > 0)
        name.truncate(dot);
    QString safe;
    safe.reserve(name.size());
    for (QChar c : name) {
        const bool ok = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                        c == u'.' || c == u'_' || c == u'-';
        safe += ok ? c : QChar(u'_');
    }
    // Cut before the dots are trimmed, since the cut itself can leave a dot at the end.
    safe.truncate(100);
    while (safe.startsWith(u'.'))
        safe.remove(0, 1);
    // Windows drops a trailing dot (spaces are underscores by now), so "a." would be "a".
    while (safe.endsWith(u'.'))
        safe.chop(1);
    // A name with no usable character, such as "图片", has become "__" by now and would tell the
    // user nothing.
    if (safe.isEmpty() || safe.count(u'_') == safe.size())
        safe = QStringLiteral("image");
    // A device name opens the device on Windows, whatever follows its first dot.
    if (isWindowsDeviceName(safe.section(u'.', 0, 0)))
        safe.prepend(u'_');
    QString ext;
    for (QChar c : extension.toLower()) {
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            ext += c;
    }
    ext.truncate(10);
    return ext.isEmpty() ? safe : safe + u'.' + ext;
}

QString DesktopMedia::writeNew(const QString& folder, const QString& fileName, const QByteArray& bytes) {
    if (!QDir().mkpath(folder))
        return {};
    const QFileInfo info(fileName);
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    // A taken name moves on to the next number: "a.b.png", then "a.b (1).png". After 9999 numbered
    // tries the save fails.
    for (int n = 0; n < 10000; ++n) {
        const QString candidate =
            folder + u'/' +
            (n == 0 ? base + suffix : QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix));
        QFile out(candidate);
        // NewOnly: the check for an existing file and the creation are one step.
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // Only an existing file justifies another number; a missing permission, for instance,
            // would fail the same way for each candidate.
            if (QFileInfo::exists(candidate))
                continue;
            return {};
        }
        // Writes are buffered, so a full disk may show only at the flush.
        bool ok = out.write(bytes) == bytes.size() && out.flush();
#ifdef Q_OS_UNIX
        ok = ok && ::fsync(out.handle()) == 0;
#endif
        if (!ok) {
            // This call created the file, so removing the partial copy cannot lose an older
            // picture.
            out.close();
            out.remove();
            return {};
        }
        out.close();
        return candidate;
    }
    return {};
}

QCoro::Task<SaveResult> DesktopMedia::saveFile(QString path, QString name) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        co_return SaveResult{false, {}};
    const QByteArray bytes = in.readAll();
    QString extension = image_format::sniffedMediaExtension(bytes);
    if (extension.isEmpty())
        extension = QFileInfo(path).suffix().toLower();
    const QString written =
        writeNew(targetDirectory(), safeBaseName(name.isEmpty() ? path : name, extension), bytes);
    co_return SaveResult{!written.isEmpty(), written};
}

QCoro::Task<SaveResult> DesktopMedia::saveBytes(QByteArray bytes) {
    QString extension = image_format::sniffedExtension(bytes);
    if (extension.isEmpty())
        extension = QStringLiteral("png");
    // Two saves within one millisecond share this name, and writeNew numbers the second.
    const QString name = QStringLiteral("kavri_%1.%2").arg(clock().nowMs()).arg(extension);
    const QString written = writeNew(targetDirectory(), name, bytes);
    co_return SaveResult{!written.isEmpty(), written};
}

} // namespace kavri

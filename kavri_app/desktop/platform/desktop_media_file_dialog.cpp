#include "kavri_app/desktop/platform/desktop_media_file_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMimeDatabase>
#include <QSet>
#include <QStandardPaths>

namespace kavri {

namespace {

QString mediaStartFolder(QStandardPaths::StandardLocation where) {
    const QString folder = QStandardPaths::writableLocation(where);
    return folder.isEmpty() || !QDir(folder).exists() ? QDir::homePath() : folder;
}

QString openOneMedia(const QString& caption, const QString& filter, QStandardPaths::StandardLocation where) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, mediaStartFolder(where),
                                        filter);
}

} // namespace

QString DesktopMediaFileDialog::patternsOf(const QString& family) {
    QStringList patterns;
    QSet<QString> seen;
    const QString prefix = family + QLatin1Char('/');
    for (const QMimeType& type : QMimeDatabase().allMimeTypes()) {
        if (!type.name().startsWith(prefix))
            continue;
        for (const QString& glob : type.globPatterns())
            if (!seen.contains(glob)) {
                seen.insert(glob);
                patterns.append(glob);
            }
    }
    return patterns.join(QLatin1Char(' '));
}

QString DesktopMediaFileDialog::openVideo() {
    return openOneMedia(QStringLiteral("选择视频"),
                        QStringLiteral("视频 (%1)").arg(patternsOf(QStringLiteral("video"))),
                        QStandardPaths::MoviesLocation);
}

QString DesktopMediaFileDialog::openAudio(const QStringList& extensions) {
    QString patterns;
    if (extensions.isEmpty()) {
        patterns = patternsOf(QStringLiteral("audio"));
    } else {
        QStringList globs;
        for (const QString& e : extensions)
            globs.append(QStringLiteral("*.") + e);
        patterns = globs.join(QLatin1Char(' '));
    }
    return openOneMedia(QStringLiteral("选择音频"), QStringLiteral("音频 (%1)").arg(patterns),
                        QStandardPaths::MusicLocation);
}

QString DesktopMediaFileDialog::openFile(const QString& caption, const QStringList& extensions) {
    QStringList globs;
    for (const QString& e : extensions)
        globs.append(QStringLiteral("*.") + e);
    return openOneMedia(caption, QStringLiteral("%1 (%2)").arg(caption, globs.join(QLatin1Char(' '))),
                        QStandardPaths::DownloadLocation);
}

} // namespace kavri

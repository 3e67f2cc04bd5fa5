#pragma once
// Getting pictures from the user's disk and putting pictures back on it.
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

namespace kavri {

struct SaveResult {
    bool isSuccess = false;
    QString filePath;
};

class DesktopMedia {
public:
    // The chosen image files in the dialog's order; empty when cancelled.
    static QCoro::Task<QStringList> pickImages(bool multiple = false);

    // Copies the file into the target folder under its own (made safe) name, or under name when
    // given; never replaces a file.
    static QCoro::Task<SaveResult> saveFile(QString path, QString name = {});
    // Writes "kavri_<ms>.<sniffed extension>" into the target folder and flushes it to disk.
    static QCoro::Task<SaveResult> saveBytes(QByteArray bytes);

    // The Downloads folder, or the documents folder when the platform has none.
    static QString targetDirectory();

    // Reduces a name from outside (an address segment, a file name) to [A-Za-z0-9._-] without
    // a leading dot, with the given extension in place of its own; "image" when nothing is left.
    static QString safeBaseName(const QString& raw, const QString& extension);

    // Writes bytes as folder/fileName, or as "name (1).ext", "name (2).ext"… when that exists.
    // The path written, or empty on failure.
    static QString writeNew(const QString& folder, const QString& fileName, const QByteArray& bytes);
};

} // namespace kavri

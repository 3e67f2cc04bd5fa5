#pragma once
// Where the unsent post keeps its pictures: one file per distinct picture in the program's
// data folder, so the preferences hold only short file names instead of encoded bytes.
//
// Files are named by a hash of their bytes, so saving the same draft again writes nothing
// new and two images with the same bytes share one file.
#include <QByteArray>
#include <QSet>
#include <QString>
#include <optional>

namespace kavri {

class DraftMediaFolder {
public:
    explicit DraftMediaFolder(QString dir);
    // "draft_media" in the per-user application-data folder.
    static DraftMediaFolder standard();

    const QString& dir() const { return _dir; }

    // Stores the bytes and gives the file name to keep. Throws std::runtime_error when
    // the file cannot be written.
    QString put(const QByteArray& bytes) const;
    // The bytes kept under a name given by put; nothing when the name is not one of ours
    // or the file is gone.
    std::optional<QByteArray> get(const QString& name) const;
    // Removes every file of the folder whose name is not in keep.
    void keepOnly(const QSet<QString>& keep) const;

    static bool isOwnName(const QString& name);

private:
    QString _dir;
};

} // namespace kavri

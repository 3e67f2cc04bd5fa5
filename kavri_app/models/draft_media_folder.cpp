#include "kavri_app/models/draft_media_folder.h"

#include "kavri_app/platform/private_folder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <stdexcept>

namespace kavri {

namespace {
const QString kSuffix = QStringLiteral(".img");
constexpr QFileDevice::Permissions kDraftFileMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
} // namespace

DraftMediaFolder::DraftMediaFolder(QString dir) : _dir(std::move(dir)) {}

DraftMediaFolder DraftMediaFolder::standard() {
    return DraftMediaFolder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                            QStringLiteral("/draft_media"));
}

bool DraftMediaFolder::isOwnName(const QString& name) {
    // The name comes back from the preferences file: only our own hash names may turn
    // into a path, never anything that could leave the folder.
    static const QRegularExpression own(QStringLiteral("^[0-9a-f]{64}\\.img$"));
    return own.match(name).hasMatch();
}

QString DraftMediaFolder::put(const QByteArray& bytes) const {
    const QString name =
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()) + kSuffix;
    const QString path = _dir + QLatin1Char('/') + name;
    QFile existing(path);
    if (existing.exists() && existing.size() == bytes.size()) {
        // A copy kept by an earlier version may still be open to the group and others.
        existing.setPermissions(kDraftFileMode);
        return name;
    }
    // Inside the program's data folder, both the user's alone.
    QString why;
    if (!ensurePrivateFolder(QFileInfo(_dir).absolutePath(), &why) || !ensurePrivateFolder(_dir, &why))
        throw std::runtime_error(
            QString(QStringLiteral("cannot create ") + _dir + QStringLiteral(": ") + why).toStdString());
    QSaveFile file(path);
    // The user's alone, as every other private file of the program: the folder's 0700 guards
    // the files only while nobody moves or copies them out of it.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(kDraftFileMode) ||
        file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(
            QString(QStringLiteral("cannot write ") + path + QStringLiteral(": ") + file.errorString())
                .toStdString());
    return name;
}

std::optional<QByteArray> DraftMediaFolder::get(const QString& name) const {
    if (!isOwnName(name))
        return std::nullopt;
    QFile file(_dir + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

void DraftMediaFolder::keepOnly(const QSet<QString>& keep) const {
    QDir dir(_dir);
    if (!dir.exists())
        return;
    for (const QString& name : dir.entryList(QDir::Files)) {
        if (isOwnName(name) && !keep.contains(name))
            dir.remove(name);
    }
}

} // namespace kavri

#pragma once
// The per-comic reading state kept in the preferences under "storage_comic_key": which
// chapters were read, where reading stopped and the comic's name.
#include <QMap>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace kavri {

// One chapter's state.
struct LocalChapter {
    bool isRead = false;
    // The page position; unset for a chapter recorded as read before any page was kept.
    std::optional<double> page;

    // Throws stored::TypeError on a value of the wrong kind. A missing page reads as 0.0.
    static LocalChapter fromJson(const QVariantMap& json);
    QVariantMap toJson() const;
    QString toString() const;

    bool operator==(const LocalChapter&) const = default;
};

struct LocalComicEntity {
    std::optional<QString> locationID; // the chapter where reading stopped
    std::optional<QString> name;
    std::optional<QString> id;
    std::optional<QMap<QString, LocalChapter>> chapters; // by chapter id

    // Throws stored::TypeError on a value of the wrong kind.
    static LocalComicEntity fromJson(const QVariantMap& json);
    QVariantMap toJson() const;
    QString toString() const;

    bool operator==(const LocalComicEntity&) const = default;
};

// The stored object into comics by id. One damaged entry is skipped (and logged when it
// was meant to be a comic) so it never costs the others.
QMap<QString, LocalComicEntity> convertMapToEntityMap(const QVariantMap& stored);
// Comics by id into the object to store.
QVariantMap convertEntityMapToMap(const QMap<QString, LocalComicEntity>& comics);

} // namespace kavri

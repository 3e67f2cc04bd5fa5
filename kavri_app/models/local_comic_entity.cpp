/*
 * Turns per-comic reading state to and from the nested maps that are stored. convertMapToEntityMap
 * hands an entry to LocalComicEntity::fromJson, which hands its chapters to
 * LocalChapter::fromJson; convertEntityMapToMap goes the other way through the toJson methods. The
 * readers throw on a value of the wrong kind, and convertMapToEntityMap catches that, so a failure
 * costs one comic.
 */
#include "kavri_app/models/local_comic_entity.h"

#include "kavri_app/json/json.h"
#include "kavri_app/models/stored_value.h"
#include "kavri_app/utils/value_util.h"

#include <QDebug>
#include <QStringList>

namespace kavri {

namespace {} // namespace

LocalChapter LocalChapter::fromJson(const QVariantMap& json) {
    LocalChapter c;
    c.isRead = stored::flag(json, QStringLiteral("isRead"), false);
    // The fallback leaves page set after reading, so a chapter saved with page unset does not
    // compare equal to the one read back.
    c.page = stored::optReal(json, QStringLiteral("page")).value_or(0.0);
    return c;
}

QVariantMap LocalChapter::toJson() const {
    return {{QStringLiteral("isRead"), isRead}, {QStringLiteral("page"), stored::value(page)}};
}

QString LocalChapter::toString() const {
    return QStringLiteral("LocalChapter{ isRead: ") +
           (isRead ? QStringLiteral("true") : QStringLiteral("false")) + QStringLiteral(", page: ") +
           (page ? QString::fromLatin1(json::realText(*page)) : QStringLiteral("null")) + QStringLiteral("}");
}

LocalComicEntity LocalComicEntity::fromJson(const QVariantMap& json) {
    LocalComicEntity e;
    e.locationID = stored::optText(json, QStringLiteral("locationID"));
    e.name = stored::optText(json, QStringLiteral("name"));
    e.id = stored::optText(json, QStringLiteral("id"));
    if (const auto chapters = stored::optObject(json, QStringLiteral("chapters"))) {
        QMap<QString, LocalChapter> read;
        for (auto it = chapters->cbegin(); it != chapters->cend(); ++it) {
            // One chapter that is not an object fails the whole comic; the path in the error, such
            // as "chapters.12", tells which one.
            if (it->metaType().id() != QMetaType::QVariantMap)
                stored::fail(QStringLiteral("chapters.") + it.key(), "an object", *it);
            read.insert(it.key(), LocalChapter::fromJson(it->toMap()));
        }
        e.chapters = std::move(read);
    }
    return e;
}

QVariantMap LocalComicEntity::toJson() const {
    // Unset chapters are written as null and an empty map as an empty object, which keeps the two
    // apart in the stored form.
    QVariant chaptersValue = json::null();
    if (chapters) {
        QVariantMap m;
        for (auto it = chapters->cbegin(); it != chapters->cend(); ++it)
            m.insert(it.key(), it->toJson());
        chaptersValue = m;
    }
    return {{QStringLiteral("locationID"), stored::value(locationID)},
            {QStringLiteral("name"), stored::value(name)},
            {QStringLiteral("id"), stored::value(id)},
            {QStringLiteral("chapters"), chaptersValue}};
}

QString LocalComicEntity::toString() const {
    QString chaptersText = QStringLiteral("null");
    if (chapters) {
        QStringList parts;
        // QMap runs in the order of its text keys, so chapter "10" is printed before "9".
        for (auto it = chapters->cbegin(); it != chapters->cend(); ++it)
            parts.append(it.key() + QStringLiteral(": ") + it->toString());
        chaptersText = QStringLiteral("{") + parts.join(QStringLiteral(", ")) + QStringLiteral("}");
    }
    return QStringLiteral("LocalComicEntity{locationID: ") + ValueUtil::orNullWord(locationID) +
           QStringLiteral(", id: ") + ValueUtil::orNullWord(id) + QStringLiteral(", name: ") +
           ValueUtil::orNullWord(name) + QStringLiteral(", chapters: ") + chaptersText + QStringLiteral("}");
}

// The result is keyed by the stored key, not by the id inside the entry, so an entry without an id
// is still found.
QMap<QString, LocalComicEntity> convertMapToEntityMap(const QVariantMap& stored) {
    QMap<QString, LocalComicEntity> out;
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        const int kind = it->metaType().id();
        if (kind != QMetaType::QVariantMap && kind != QMetaType::QString)
            continue; // never a comic entry: nothing worth a log line
        // The try block sits inside the loop: an entry that throws is logged with its key and the
        // loop goes on to the next one.
        try {
            QVariantMap entry;
            if (kind == QMetaType::QVariantMap) {
                entry = it->toMap();
            } else {
                // An entry may also be kept as the JSON text of its object.
                QString error;
                const auto decoded = json::parse(it->toString().toUtf8(), &error);
                if (!decoded)
                    throw stored::TypeError(QString(QStringLiteral("not JSON: ") + error).toStdString());
                // Valid JSON is not enough: the text "[1,2]" parses, but it is a list and is
                // rejected here.
                if (decoded->metaType().id() != QMetaType::QVariantMap)
                    throw stored::TypeError(
                        QString(QStringLiteral("not an object but ") + stored::kindName(*decoded))
                            .toStdString());
                entry = decoded->toMap();
            }
            // Reached after the entry has been read in full, so a comic that failed halfway leaves
            // nothing in the result.
            out.insert(it.key(), LocalComicEntity::fromJson(entry));
        } catch (const std::exception& e) {
            qDebug().noquote() << QStringLiteral("Error parsing JSON for key ") + it.key() +
                                      QStringLiteral(": ") + QString::fromUtf8(e.what());
        }
    }
    return out;
}

// Comics are written as objects, so an entry that was read from JSON text takes the object form at
// the next save.
QVariantMap convertEntityMapToMap(const QMap<QString, LocalComicEntity>& comics) {
    QVariantMap out;
    for (auto it = comics.cbegin(); it != comics.cend(); ++it)
        out.insert(it.key(), it->toJson());
    return out;
}

} // namespace kavri

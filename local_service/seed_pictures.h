#pragma once
// The pictures the seeds name: every relative picture address in the seed files is served by
// the image host as a picture drawn here, sized for its kind (avatar, banner, advert, cover,
// thumbnail), so the demo shows no empty frames.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>

namespace local {

struct SeedPicture {
    QString caption; // the "Title" beside the address in its record, when there is one
};

// Address below the image host -> what to draw, for every picture address in `seeds`.
QHash<QString, SeedPicture> seededPictures(const QVariant& seeds);
// Adds the picture addresses an answer names that `pictures` lacks (a member the seeds do not
// describe, a kit's icon built by its handler), so that whatever an answer names is served.
void addNamedPictures(const QVariant& answer, QHash<QString, SeedPicture>& pictures);

struct DrawnPicture {
    QByteArray bytes;
    QByteArray contentType;
};

// The picture for `path`: its size from its kind, its colours from its name, its format from
// its extension (PNG where Qt writes no such format).
DrawnPicture drawPicture(const QString& path, const SeedPicture& picture);

// What `draw` makes for `path`, kept on disk once per build where KAVRI_PICTURE_CACHE names a
// folder: `drawnFrom` is whatever else the picture is drawn from, `version` is raised when the
// drawing changes.
DrawnPicture cachedPicture(const QString& path, const QString& drawnFrom, quint64 version,
                           const std::function<DrawnPicture()>& draw);

} // namespace local

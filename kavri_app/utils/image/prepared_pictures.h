#pragma once
// Pictures made ahead on the background pool, by key, for the UI thread to find at their first
// paint instead of making them there.
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QSet>
#include <QString>
#include <functional>

namespace kavri {

// A key is made once at a time: asking again while it is being made, or once it is kept, makes
// nothing. A picture that comes out null is not kept, so its first paint makes it itself. Each
// registry lives for the process (a function-local static), as the jobs it starts refer to it.
class PreparedPictures {
public:
    void prepare(const QString& key, std::function<QImage()> make);
    // The key's picture once it is made, kept for the next asker too (null until then).
    QImage find(const QString& key) const;
    // The key's picture, made here when it is not kept yet (being made ahead is no help to an
    // asker that needs it now), and kept for the next asker.
    QImage findOrMake(const QString& key, const std::function<QImage()>& make);
    // The key's picture once it is made, kept no longer: its asker keeps it from then on.
    QImage take(const QString& key);

private:
    mutable QMutex _lock;
    QHash<QString, QImage> _images;
    QSet<QString> _pending;
};

} // namespace kavri

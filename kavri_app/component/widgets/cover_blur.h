#pragma once
// Blurred covers of paid posts, made off the UI thread and shared by every card that shows the
// same picture at the same size: a frame that first shows a locked post only looks one up.
#include <QCoro/QCoroTask>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <list>

namespace kavri::cards {

// What a blur effect of twice `radius` over the picture paints, plus the 5 % white tint. Works
// on images alone, so any thread may call it.
QImage blurred(const QImage& image, int radius);
// The picture at the cover's width, blurred.
QImage blurCover(const QImage& picture, int width, int radius);

class BlurredCovers {
public:
    static BlurredCovers& shared();

    // The blurred cover when it is made. Otherwise starts making it (once per address, decoded
    // size, width and radius) and repaints `owner` when it is ready; until then the cover stays
    // hidden.
    QImage find(const QString& url, const QImage& picture, int width, int radius, QWidget* owner);

    int pending() const { return int(_waiting.size()); }
    int made() const { return _made; }
    qint64 bytes() const { return _bytes; }
    qint64 budget() const { return _budget; }
    // The least recently used covers go first when the budget is passed.
    void setBudget(qint64 bytes);
    void clear();

    static constexpr qint64 defaultBudget = 24LL * 1024 * 1024;

private:
    struct Key {
        QString url;
        QSize picture;
        int width;
        int radius;
        bool operator==(const Key&) const = default;
    };
    friend size_t qHash(const Key& k, size_t seed) {
        return qHashMulti(seed, k.url, k.picture.width(), k.picture.height(), k.width, k.radius);
    }
    struct Entry {
        Key key;
        QImage image;
    };
    static QCoro::Task<void> make(Key key, QImage picture);
    void store(const Key& key, const QImage& image);
    void trim();

    std::list<Entry> _order; // most recently used first
    QHash<Key, std::list<Entry>::iterator> _index;
    QHash<Key, QList<QPointer<QWidget>>> _waiting;
    qint64 _bytes = 0;
    qint64 _budget = defaultBudget;
    int _made = 0;
};

} // namespace kavri::cards

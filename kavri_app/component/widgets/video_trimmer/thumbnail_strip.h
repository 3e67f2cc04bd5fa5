#pragma once
// The thumbnail row of the trim strips: evenly spaced frames made one at a time, and the
// view that shows the list as it grows.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QObject>
#include <QWidget>
#include <functional>

namespace kavri {

// The times of n thumbnails of a video: one n-th of it, two n-ths, ..., its very end.
QList<qint64> thumbnailTimes(qint64 videoLengthMs, int n);

// Asks the media tools for the frames one after the other (never in parallel), each a JPEG
// of quality 75 no higher than the tile, and tells the growing list after each. Stops when
// it is deleted; a failure ends the list where it is.
class ThumbnailGenerator final : public QObject {
    Q_OBJECT
public:
    explicit ThumbnailGenerator(QObject* parent = nullptr) : QObject(parent) {}
    // onComplete runs once, when the n-th image has been added, before that list is told.
    void start(QString videoPath, qint64 videoLengthMs, double tileSize, int n,
               std::function<void()> onComplete = {});
    const QList<QByteArray>& thumbnails() const { return _list; }
    bool running() const { return _running; }

Q_SIGNALS:
    void listChanged(const QList<QByteArray>& list);
    void finished();

private:
    QList<QByteArray> _list;
    bool _running = false;
};

// A row of square tiles: tile i shows the first thumbnail at 20 % opacity and, once it has
// arrived, its own image on top, each fitted to the tile's height. A dark box until the first
// list arrives. The scrollable strip moves it by an offset; it takes no pointer input.
class ThumbnailRow final : public QWidget {
    Q_OBJECT
public:
    ThumbnailRow(double tileSize, int count, QWidget* parent = nullptr);
    void setThumbnails(const QList<QByteArray>& list);
    int shownCount() const { return int(_images.size()); }
    void setOffset(double offset);
    double offset() const { return _offset; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double _tile;
    int _count;
    double _offset = 0;
    bool _any = false;
    QList<QImage> _images;
};

} // namespace kavri

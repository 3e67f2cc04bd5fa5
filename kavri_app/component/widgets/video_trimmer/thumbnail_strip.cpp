/*
 * Makes a video's thumbnails one by one and paints them as a row that fills up.
 * ThumbnailGenerator::start computes the times and launches a coroutine, which hands each JPEG
 * back through a callback. The callback appends it and emits the whole list, and a ThumbnailRow
 * connected to that signal decodes the new entries.
 */
#include "kavri_app/component/widgets/video_trimmer/thumbnail_strip.h"

#include "kavri_app/component/widgets/video_trimmer/duration_style.h"
#include "kavri_app/theme/media_theme.h"
#include "kavri_app/utils/media/media_jobs.h"

#include <QCoro/QCoroTask>
#include <QDebug>
#include <QPainter>
#include <QPointer>

namespace kavri {

QList<qint64> thumbnailTimes(qint64 videoLengthMs, int n) {
    QList<qint64> times;
    // Counting from 1 leaves out time 0 and ends on the full length: 10000 ms with n = 4 gives
    // 2500, 5000, 7500, 10000.
    for (int i = 1; i <= n; ++i)
        times.append(qint64(double(videoLengthMs) / n * i));
    return times;
}

namespace {

// The arguments are taken by value so that they live in the coroutine across each wait.
QCoro::Task<void> generateThumbnails(QPointer<ThumbnailGenerator> self, QString path, QList<qint64> times,
                                     int maxHeight, std::function<void()> onComplete,
                                     std::function<void(QByteArray)> add, std::function<void(bool)> end) {
    qDebug().noquote() << QStringLiteral("Generating thumbnails for video: ") + path;
    qDebug().noquote() << QStringLiteral("Total thumbnails to generate: %1").arg(times.size());
    const qsizetype n = times.size();
    for (qsizetype i = 0; i < n; ++i) {
        const qint64 t = times[i];
        auto job = videoThumbnail(path, t, maxHeight, 75);
        const MediaResult<QByteArray> jpeg = co_await std::move(job);
        // add and end hold a plain pointer to the generator, so neither may be called once it has
        // been deleted during the wait.
        if (!self)
            co_return;
        if (!jpeg) {
            qWarning().noquote() << QStringLiteral("ERROR: Couldn't generate thumbnails: ") + jpeg.error;
            // A failure still leads to finished(), but onComplete is not called.
            end(false);
            co_return;
        }
        qDebug().noquote() << QStringLiteral("Timestamp: %1 | Size: %2 kB")
                                  .arg(formatThumbnailTime(t))
                                  .arg(double(jpeg.value->size()) / 1000, 0, 'f', 2);
        // Runs before the last image is appended: thumbnails() holds n - 1 entries at that moment.
        if (i + 1 == n && onComplete)
            onComplete();
        add(*jpeg.value);
    }
    qDebug() << "Thumbnails generated successfully!";
    end(true);
}

} // namespace

void ThumbnailGenerator::start(QString videoPath, qint64 videoLengthMs, double tileSize, int n,
                               std::function<void()> onComplete) {
    _list.clear();
    _running = true;
    QPointer<ThumbnailGenerator> self(this);
    auto add = [this](QByteArray bytes) {
        _list.append(std::move(bytes));
        Q_EMIT listChanged(_list);
    };
    auto end = [this](bool) {
        _running = false;
        Q_EMIT finished();
    };
    generateThumbnails(self, std::move(videoPath), thumbnailTimes(videoLengthMs, n), int(tileSize),
                       std::move(onComplete), add, end);
}

ThumbnailRow::ThumbnailRow(double tileSize, int count, QWidget* parent)
    : QWidget(parent), _tile(tileSize), _count(count) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ThumbnailRow::setThumbnails(const QList<QByteArray>& list) {
    _any = true;
    // Decodes just the entries beyond those already held, which relies on the list growing at its
    // end.
    for (qsizetype i = _images.size(); i < list.size(); ++i)
        _images.append(QImage::fromData(list[i]));
    update();
}

void ThumbnailRow::setOffset(double offset) {
    _offset = offset;
    update();
}

void ThumbnailRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!_any) {
        p.fillRect(rect(), media_theme::stripPlaceholder());
        return;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    auto drawFitted = [&](const QImage& image, const QRectF& tile, double opacity) {
        // An image that could not be decoded is skipped, which also keeps its zero height out of
        // the division below.
        if (image.isNull())
            return;
        // A 160 x 90 frame in a 45 pixel tile becomes 80 wide, is centred, and loses 17.5 pixels
        // on either side to the clip.
        const double w = image.width() * tile.height() / image.height();
        const QRectF target(tile.center().x() - w / 2, tile.top(), w, tile.height());
        p.save();
        p.setClipRect(tile);
        p.setOpacity(opacity);
        p.drawImage(target, image);
        p.restore();
    };
    const QImage first = _images.value(0);
    for (int i = 0; i < _count; ++i) {
        const QRectF tile(i * _tile - _offset, 0, _tile, _tile);
        if (tile.right() < 0 || tile.left() > width())
            continue;
        drawFitted(first, tile, 0.2);
        if (i < _images.size())
            drawFitted(_images[i], tile, 1.0);
    }
}

} // namespace kavri

#include "moc_thumbnail_strip.cpp"

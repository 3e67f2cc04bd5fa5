#include "seed_pictures.h"

#include "png_bytes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSaveFile>
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <optional>

namespace local {

namespace {

bool isPictureAddress(const QString& text) {
    // Most texts of an answer end in no picture's extension: they skip the expression, and only
    // their last five letters are looked at (a body holds thousands).
    qsizetype dot = text.size() - 1;
    while (dot >= 0 && text.size() - dot <= 5 && text.at(dot) != QLatin1Char('.'))
        --dot;
    if (dot < 1 || text.size() - dot > 5)
        return false;
    static const QRegularExpression rx(
        QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_./-]*\\.(png|jpe?g|gif|webp)$"),
        QRegularExpression::CaseInsensitiveOption);
    return !text.contains(QLatin1String("..")) && rx.match(text).hasMatch();
}

// Reads each value where it lies: converting a map or list out of its QVariant, or a text to
// test it, costs a reference count each, and the seeds hold a few hundred thousand values.
void collect(const QVariant& value, QHash<QString, SeedPicture>& out) {
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        const auto& map = *static_cast<const QVariantMap*>(value.constData());
        std::optional<QString> title; // read at the map's first picture
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            if (it->typeId() == QMetaType::QString) {
                const auto& text = *static_cast<const QString*>(it->constData());
                if (!isPictureAddress(text))
                    continue;
                if (!title)
                    title = map.value(QStringLiteral("Title")).toString();
                SeedPicture& p = out[text];
                if (p.caption.isEmpty())
                    p.caption = *title;
            } else {
                collect(*it, out);
            }
        }
        return;
    }
    case QMetaType::QVariantList:
        for (const QVariant& v : *static_cast<const QVariantList*>(value.constData()))
            collect(v, out);
        return;
    case QMetaType::QString: {
        const auto& text = *static_cast<const QString*>(value.constData());
        if (isPictureAddress(text))
            out.insert(text, out.value(text));
        return;
    }
    default:
        return;
    }
}

QSize sizeFor(const QString& path, size_t hash) {
    const QString name = path.toLower();
    if (name.contains(QLatin1String("avatar")) || name.contains(QLatin1String("face")) ||
        name.contains(QLatin1String("sticker")) || name.contains(QLatin1String("border")))
        return {240, 240};
    if (name.contains(QLatin1String("/ad-")))
        return {840, 1760}; // the start-up advert fills the phone-shaped splash
    if (name.contains(QLatin1String("/pop-")))
        return {600, 800}; // the home page's opening pop-up shows a 300 x 400 picture
    if (name.contains(QLatin1String("slide")) || name.contains(QLatin1String("banner")))
        return {1500, 600};
    if (name.contains(QLatin1String("_s.")))
        return {320, 320};
    if (name.contains(QLatin1String("cover")))
        return {900, 1200};
    if (name.contains(QLatin1String("/tall_")))
        return {800, 2400}; // a comic page of a long strip
    if (name.contains(QLatin1String("/thumb.")))
        return {480, 360}; // a comic chapter's cover
    static constexpr QSize kShapes[] = {{1000, 1000}, {900, 1200}, {1200, 900}, {800, 1400}};
    return kShapes[hash % std::size(kShapes)];
}

// The same name draws the same picture in every run of the service: Qt's string hash is
// seeded per process, so it would give other colours, discs and shapes each time.
size_t nameHash(const QString& path, quint64 salt) {
    quint64 h = 14695981039346656037ULL ^ salt; // FNV-1a over the UTF-16 units
    for (const QChar c : path) {
        h ^= c.unicode();
        h *= 1099511628211ULL;
    }
    // Murmur's finaliser, so that the low bits the shapes and colours take are mixed too.
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return size_t(h);
}

QColor hued(size_t hash, int shift, int saturation, int value) {
    return QColor::fromHsv(int((hash >> shift) % 360), saturation, value);
}

} // namespace

QHash<QString, SeedPicture> seededPictures(const QVariant& seeds) {
    QHash<QString, SeedPicture> out;
    collect(seeds, out);
    return out;
}

void addNamedPictures(const QVariant& answer, QHash<QString, SeedPicture>& pictures) {
    QHash<QString, SeedPicture> named;
    collect(answer, named);
    for (auto it = named.cbegin(); it != named.cend(); ++it)
        if (!pictures.contains(it.key()))
            pictures.insert(it.key(), it.value());
}

// A dress-up bubble skin: a light rounded frame with a coloured rim and a star in one corner,
// on transparent ground, as the chat draws it in nine slices.
static QImage bubbleSkin(size_t hash) {
    QImage img(240, 240, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor rim = hued(hash, 0, 120, 230);
    p.setPen(QPen(rim, 10));
    p.setBrush(hued(hash, 0, 25, 255));
    p.drawRoundedRect(QRectF(8, 8, 224, 224), 48, 48);
    p.setPen(Qt::NoPen);
    p.setBrush(rim);
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const double a = std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double r = i % 2 ? 9 : 22;
        star << QPointF(48 + r * std::cos(a), 48 - r * std::sin(a));
    }
    p.drawPolygon(star);
    return img;
}

// `img` filled with a gradient from `from` at its top left to `to` at its bottom right. Along
// such a gradient each row is the one above it shifted left by height/width pixels, so one long
// row is painted and each row copied out of it at its offset: a sixth of the time of painting
// every pixel, and no pixel more than one step of a channel away.
static void diagonalGradient(QImage& img, const QColor& from, const QColor& to) {
    const int w = img.width();
    const int h = img.height();
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    const qint64 lastShift = (qint64(h - 1) * h * 2 + w) / (2 * w);
    QImage strip(int(w + lastShift), 1, QImage::Format_RGB32);
    QPainter(&strip).fillRect(strip.rect(), g);
    const auto* row = reinterpret_cast<const quint32*>(strip.constScanLine(0));
    for (int y = 0; y < h; ++y)
        std::memcpy(img.scanLine(y), row + (qint64(y) * h * 2 + w) / (2 * w), size_t(w) * 4);
}

static DrawnPicture drawnPicture(const QString& path, const SeedPicture& picture) {
    const size_t hash = nameHash(path, 7);
    if (path.contains(QLatin1String("bubble"))) {
        return {pngBytes(bubbleSkin(hash)), "image/png"};
    }
    // An avatar pendant: a ring with a few ornaments round a clear middle, where the avatar shows.
    if (path.contains(QLatin1String("/pendant/"))) {
        QImage ring(240, 240, QImage::Format_ARGB32);
        ring.fill(Qt::transparent);
        QPainter p(&ring);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(hued(hash, 0, 120, 240), 16));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(44, 44, 152, 152));
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 5; ++i) {
            p.setBrush(hued(nameHash(path, quint64(i + 3)), 5, 140, 255));
            const double a = (i * 72 + int(hash % 72)) * M_PI / 180;
            p.drawEllipse(QPointF(120 + 82 * std::cos(a), 120 + 82 * std::sin(a)), 18, 18);
        }
        p.end();
        return {pngBytes(ring), "image/png"};
    }
    const QSize size = sizeFor(path, hash);
    QImage img(size, QImage::Format_RGB32);
    diagonalGradient(img, hued(hash, 0, 90, 250), hued(hash, 9, 150, 220));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A few soft discs, placed by the name, so neighbouring pictures tell apart at a glance.
    const int side = qMin(size.width(), size.height());
    for (int i = 0; i < 4; ++i) {
        const size_t h = nameHash(path, quint64(i + 11));
        QColor c = hued(h, 3, 60, 255);
        c.setAlpha(90);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        const int r = side / 8 + int(h % uint(side / 4 + 1));
        p.drawEllipse(QPoint(int(h % uint(size.width())), int((h >> 12) % uint(size.height()))), r, r);
    }
    if (!picture.caption.isEmpty()) {
        QFont f(QStringLiteral("Noto Sans CJK SC"));
        f.setBold(true);
        f.setPixelSize(qMax(24, side / 7));
        // A headline keeps a margin on both sides: a long one is set smaller, never cut off.
        const int room = size.width() * 9 / 10;
        while (f.pixelSize() > 10 && QFontMetrics(f).horizontalAdvance(picture.caption) > room)
            f.setPixelSize(f.pixelSize() - 2);
        p.setFont(f);
        QPainterPath text;
        const QFontMetrics m(f);
        const int w = m.horizontalAdvance(picture.caption);
        text.addText((size.width() - w) / 2.0, size.height() * 0.5 + m.ascent() / 2.0, f, picture.caption);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 50));
        p.drawPath(text.translated(0, f.pixelSize() / 16.0)); // a soft shadow under white letters
        p.setBrush(Qt::white);
        p.drawPath(text);
    }
    p.end();

    QByteArray format = path.section(QLatin1Char('.'), -1).toLower().toLatin1();
    if (format == "jpeg")
        format = "jpg";
    if (!QImageWriter::supportedImageFormats().contains(format))
        format = "png";
    if (format == "png")
        return {pngBytes(img), "image/png"};
    DrawnPicture out;
    QBuffer buf(&out.bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format.constData(), 85);
    out.contentType = format == "webp" ? "image/webp" : "image/jpeg";
    return out;
}

// Drawing every seeded picture takes the better part of a minute, and each test process starts a
// service of its own: with KAVRI_PICTURE_CACHE naming a folder (the build's, for tests and
// benchmarks) a picture is drawn once per build and read back after. The file name is a hash of
// everything the picture is drawn from, so a stale file is not read; it is written whole or
// not at all, so processes running side by side may share the folder.
DrawnPicture cachedPicture(const QString& path, const QString& drawnFrom, quint64 version,
                           const std::function<DrawnPicture()>& draw) {
    static const QString folder = qEnvironmentVariable("KAVRI_PICTURE_CACHE");
    if (folder.isEmpty())
        return draw();
    const size_t key = nameHash(path + QLatin1Char('\n') + drawnFrom, version);
    const QString type = path.section(QLatin1Char('.'), -1).toLower();
    const QString file = folder + QLatin1Char('/') + QString::number(quint64(key), 16) + QLatin1Char('-') +
                         QString::number(path.size()) + QLatin1Char('.') + type;
    QFile cached(file);
    if (cached.open(QIODevice::ReadOnly)) {
        const QByteArray head = cached.readLine();
        const QByteArray bytes = cached.readAll();
        if (head.endsWith('\n') && !bytes.isEmpty())
            return {bytes, head.chopped(1)};
    }
    DrawnPicture out = draw();
    QDir().mkpath(folder);
    QSaveFile save(file);
    if (save.open(QIODevice::WriteOnly)) {
        save.write(out.contentType + '\n');
        save.write(out.bytes);
        save.commit();
    }
    return out;
}

DrawnPicture drawPicture(const QString& path, const SeedPicture& picture) {
    constexpr quint64 kDrawingVersion = 3; // raise when the drawing changes
    return cachedPicture(path, picture.caption, kDrawingVersion, [&] { return drawnPicture(path, picture); });
}

} // namespace local

// The cards' painting shortcuts against the plain paint: text drawn from the shaping an earlier
// paint kept, and pictures clipped only where a repainted strip shows their corners, give the
// pixels QPainter gives without them, and glyphs copied from kept pictures the same pixels but
// for rounding on antialiased edges, at fractional positions and at a device pixel ratio of 2; a
// changed text, font, width, colour or pixel ratio is never drawn from what was kept.
#include "kavri_app/component/widgets/card_paint.h"

#include <QImage>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainter>
#include <gtest/gtest.h>

using namespace kavri;
using namespace kavri::cards;
using namespace Qt::StringLiterals;

namespace {

class CardPainting : public ::testing::Test {
protected:
    void TearDown() override { setPaintShortcuts(everyShortcut); }
};

QImage canvas(QSize size, qreal dpr) {
    QImage image((QSizeF(size) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(QColor(250, 248, 240));
    return image;
}

// Paints as a widget's paint event does: the painted region is the engine's system clip, in
// device pixels, and the painter has no clip of its own.
template <typename Paint> void paintIn(QImage& image, const QRect& region, Paint paint) {
    const qreal dpr = image.devicePixelRatio();
    image.paintEngine()->setSystemClip(
        QRegion(QRectF(QPointF(region.topLeft()) * dpr, QSizeF(region.size()) * dpr).toAlignedRect()));
    {
        QPainter p(&image);
        paint(p);
    }
    image.paintEngine()->setSystemClip(QRegion());
}

Step textStep(const QString& text, const QRectF& box) {
    return Step{Step::text, box, text};
}

struct TextCase {
    QString text;
    int flags;
};

TEST_F(CardPainting, KeptTextDrawsWhatDrawTextDraws) {
    const QList<TextCase> cases{
        {u"小明的画室"_s, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine},
        {u"今天画了一张新图，大家觉得怎么样？#原创 OC"_s,
         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine},
        {u"Hello 世界 123 😀 emoji"_s, Qt::AlignCenter},
        {u"3小时前"_s, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine},
        {u"发电解锁 ¥12/月"_s, Qt::AlignCenter},
        {u"trailing space "_s, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine},
        {u"a line far too long for its box, which drawText clips to the box"_s,
         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine},
        {u"两行\n合成一行"_s, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine},
        // Texts and flags the kept layout leaves to drawText.
        {u"两行\n各自一行"_s, Qt::AlignCenter},
        {u"a\tb"_s, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine},
        {u"مرحبا بالعالم"_s, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine},
        {u"自动换行的一段比较长的文字，换到第二行"_s, Qt::AlignLeft | Qt::TextWordWrap},
        {QString(), Qt::AlignCenter},
    };
    const QList<QFont> fonts{roleFont(TextRole::body), roleFont(TextRole::name), roleFont(TextRole::badge),
                             roleFont(TextRole::priceLarge)};
    int compared = 0;
    for (const qreal dpr : {1.0, 2.0})
        for (const TextCase& c : cases)
            for (const QFont& font : fonts)
                for (const QPointF at : {QPointF(10, 6), QPointF(10.5, 6.25), QPointF(11.3, 5.7)})
                    for (const bool antialiased : {false, true}) {
                        const QRectF box(at, QSizeF(c.text.size() > 30 ? 180 : 260, 22));
                        const auto draw = [&](QPainter& p, const Step* kept) {
                            p.setRenderHint(QPainter::Antialiasing, antialiased);
                            p.setFont(font);
                            p.setPen(QColor(0x33, 0x33, 0x33));
                            if (kept)
                                drawStepText(p, *kept, box, c.flags);
                            else
                                p.drawText(box, c.flags, c.text);
                        };
                        QImage plain = canvas({300, 36}, dpr);
                        paintIn(plain, plain.rect(), [&](QPainter& p) { draw(p, nullptr); });
                        const Step step = textStep(c.text, box);
                        for (int paint = 0; paint < 2; ++paint) { // shapes, then draws what it kept
                            QImage kept = canvas({300, 36}, dpr);
                            paintIn(kept, kept.rect(), [&](QPainter& p) { draw(p, &step); });
                            EXPECT_TRUE(kept == plain)
                                << qPrintable(c.text) << " flags " << c.flags << " font " << font.pixelSize()
                                << " at " << at.x() << "," << at.y() << " dpr " << dpr << " aa "
                                << antialiased << " paint " << paint;
                            ++compared;
                        }
                    }
    EXPECT_GT(compared, 0);
}

// What a step kept never outlives the text, font, box or colour it was drawn with.
TEST_F(CardPainting, KeptTextFollowsEveryChange) {
    Step step = textStep(u"第一版文字"_s, QRectF(8, 4, 200, 22));
    QFont font = roleFont(TextRole::body);
    QColor ink(0x33, 0x33, 0x33);
    const auto compare = [&](const char* what) {
        QImage kept = canvas({240, 32}, 1), plain = canvas({240, 32}, 1);
        paintIn(kept, kept.rect(), [&](QPainter& p) {
            p.setFont(font);
            p.setPen(ink);
            drawStepText(p, step, step.box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);
        });
        paintIn(plain, plain.rect(), [&](QPainter& p) {
            p.setFont(font);
            p.setPen(ink);
            p.drawText(step.box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, step.value);
        });
        EXPECT_TRUE(kept == plain) << what;
    };
    compare("first paint");
    ASSERT_TRUE(step.memo.text) << "the first paint keeps its shaping";
    step.value = u"第二版，改过的文字"_s;
    compare("changed text");
    font = roleFont(TextRole::title);
    compare("changed font");
    step.box = QRectF(8, 4, 120, 22);
    compare("narrower box");
    step.box.moveTo(20.5, 6);
    compare("moved box");
    ink = QColor(0xE6, 0x59, 0x5A);
    compare("changed colour");
    const Step copy = step;
    EXPECT_FALSE(copy.memo.text) << "a copied step shapes for itself";
    Step assigned = textStep(u"别的"_s, step.box);
    assigned.memo = step.memo;
    EXPECT_FALSE(assigned.memo.text);
}

// Kept label sizes are the font metrics' own, for every font and text asked, asked again or not.
TEST_F(CardPainting, KeptLabelSizesAreTheFontMetricsOwn) {
    QFont bold = roleFont(TextRole::small);
    bold.setBold(true);
    const QList<QFont> fonts{bold, roleFont(TextRole::badge), roleFont(TextRole::counter)};
    for (int round = 0; round < 2; ++round)
        for (const QFont& font : fonts)
            for (const QString& text : {u"3P"_s, u"12P"_s, u"VIP"_s, u"发电解锁"_s, u"置顶"_s, QString()}) {
                const QFontMetrics fm(font);
                EXPECT_EQ(labelMetrics(font, text), QSize(fm.horizontalAdvance(text), fm.height()))
                    << qPrintable(text) << " " << font.pixelSize() << " round " << round;
            }
}

QImage photo(QSize size, bool translucent) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, translucent ? QColor(200, 40, 90, 120) : QColor(200, 40, 90));
    g.setColorAt(1, QColor(30, 160, 220));
    p.fillRect(image.rect(), g);
    p.setPen(QPen(Qt::black, 3));
    for (int x = 0; x < size.width(); x += 17) // fine detail that smooth scaling must keep
        p.drawLine(x, 0, size.width() - x, size.height());
    return image;
}

struct PictureCase {
    const char* name;
    QRectF box;
    qreal radius;
    QSize image; // empty: the picture has not arrived
    bool translucent = false;
};

// Every strip a scrolled list repaints, and small squares, show what the plain paint shows there.
TEST_F(CardPainting, APictureInAStripShowsWhatThePlainPaintShows) {
    const QList<PictureCase> cases{
        {"tall cover, wide picture", QRectF(16, 20, 388, 291), 8, {1080, 810}},
        {"portrait picture cropped", QRectF(16, 20, 200, 300), 8, {1080, 1920}},
        {"tile", QRectF(16, 20, 126, 126), 8, {600, 400}},
        {"fractional box", QRectF(15.5, 20.25, 120.5, 160.75), 6, {300, 300}},
        {"small picture scaled up", QRectF(16, 20, 200, 150), 8, {80, 60}},
        {"translucent picture", QRectF(16, 20, 240, 180), 12, {480, 360}, true},
        {"circle avatar", QRectF(16, 20, 40, 40), 20, {132, 132}},
        {"circle between pixels", QRectF(15.5, 20.5, 40, 40), 20, {132, 132}},
        {"tile between pixels", QRectF(16.25, 20.75, 126.5, 126.25), 8, {600, 400}},
        {"bottom between pixels", QRectF(16, 20.5, 200, 150.3), 8, {600, 400}},
        {"square corners", QRectF(16, 20, 300, 200), 0, {640, 480}},
        {"placeholder", QRectF(16, 20, 388, 291), 8, {}},
    };
    const QSize size(420, 340);
    for (const qreal dpr : {1.0, 2.0})
        for (const PictureCase& c : cases) {
            const QImage image = c.image.isEmpty() ? QImage() : photo(c.image, c.translucent);
            const auto paint = [&](const QRect& region, bool shortcuts) {
                setPaintShortcuts(shortcuts ? everyShortcut : 0);
                QImage out = canvas(size, dpr);
                paintIn(out, region, [&](QPainter& p) {
                    paintPicture(p, c.box, image.isNull() ? nullptr : &image, c.radius, QRectF(region));
                });
                return out;
            };
            QList<QRect> regions{QRect(QPoint(0, 0), size)};
            for (const int band : {37, 60})
                for (int y = 0; y < size.height(); y += band)
                    regions << QRect(0, y, size.width(), band);
            for (int y = 0; y < size.height(); y += 45)
                regions << QRect(100, y, 50, 50);
            for (const QRect& region : regions)
                EXPECT_TRUE(paint(region, true) == paint(region, false))
                    << c.name << " dpr " << dpr << " region " << region.y() << "+" << region.height();
        }
}

// The largest difference of a channel between two pictures, and how many pixels differ.
struct Difference {
    int largest = 0;
    int pixels = 0;
};
Difference compare(const QImage& kept, const QImage& plain) {
    Difference d;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) {
            const QRgb a = kept.pixel(x, y), b = plain.pixel(x, y);
            if (a == b)
                continue;
            ++d.pixels;
            d.largest = std::max({d.largest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
        }
    return d;
}

// A glyph copied from its kept picture shows what stroking it shows. Where its antialiased edges
// (and its translucent fills) blend over the card, the picture blends them over transparent and
// then over the card, which can round a channel the other way: a pixel may differ by at most 2 of
// 255, and the glyph is never lost, moved or drawn in another colour.
TEST_F(CardPainting, AKeptGlyphShowsWhatStrokingItShows) {
    const QList<Glyph> glyphs{Glyph::eye,   Glyph::eyeClosed, Glyph::comment, Glyph::more, Glyph::play,
                              Glyph::arrow, Glyph::pin,       Glyph::onlyMe,  Glyph::wave};
    const QList<QSizeF> sizes{{16, 16}, {18, 12}, {10, 12}, {24, 24}, {50, 16}, {44, 44}, {68, 50}};
    int differing = 0;
    for (const qreal dpr : {1.0, 2.0})
        for (const Glyph g : glyphs)
            for (const QSizeF& size : sizes)
                for (const QColor& ink :
                     {QColor(0x99, 0x99, 0x99), QColor(0xE6, 0x59, 0x5A), QColor(255, 255, 255, 160)})
                    for (const QPointF at : {QPointF(12, 10), QPointF(12.5, 10.25), QPointF(13.3, 9.6)}) {
                        const QRectF box(at, size);
                        const auto paint = [&](bool shortcuts) {
                            setPaintShortcuts(shortcuts ? everyShortcut : 0);
                            QImage out = canvas({80, 70}, dpr);
                            paintIn(out, out.rect(), [&](QPainter& p) { paintGlyph(p, box, g, ink); });
                            return out;
                        };
                        const QImage plain = paint(false);
                        for (int again = 0; again < 2; ++again) { // makes the picture, then copies it
                            const Difference d = compare(paint(true), plain);
                            EXPECT_LE(d.largest, 2) << int(g) << " " << size.width() << "x" << size.height()
                                                    << " at " << at.x() << "," << at.y() << " dpr " << dpr;
                            differing += d.pixels == 0 ? 0 : 1;
                        }
                    }
    RecordProperty("glyph paints with a pixel rounded the other way", differing);
}

// What a glyph's picture shows follows its colour, size, place within a pixel and pixel ratio.
TEST_F(CardPainting, AKeptGlyphFollowsItsColourSizeAndPixelRatio) {
    struct Paint {
        const char* what;
        QRectF box;
        QColor ink;
        qreal dpr;
    };
    const QList<Paint> paints{
        {"first", QRectF(10, 10, 24, 24), QColor(0x99, 0x99, 0x99), 1},
        {"other colour", QRectF(10, 10, 24, 24), QColor(0xE6, 0x59, 0x5A), 1},
        {"other size", QRectF(10, 10, 16, 16), QColor(0xE6, 0x59, 0x5A), 1},
        {"half a pixel over", QRectF(10.5, 10, 16, 16), QColor(0xE6, 0x59, 0x5A), 1},
        {"pixel ratio 2", QRectF(10.5, 10, 16, 16), QColor(0xE6, 0x59, 0x5A), 2},
        {"back to the first", QRectF(10, 10, 24, 24), QColor(0x99, 0x99, 0x99), 1},
    };
    for (const Glyph g : {Glyph::comment, Glyph::more, Glyph::play})
        for (const Paint& paint : paints) {
            const auto draw = [&](bool shortcuts) {
                setPaintShortcuts(shortcuts ? everyShortcut : 0);
                QImage out = canvas({48, 48}, paint.dpr);
                paintIn(out, out.rect(), [&](QPainter& p) { paintGlyph(p, paint.box, g, paint.ink); });
                return out;
            };
            EXPECT_LE(compare(draw(true), draw(false)).largest, 2) << paint.what;
        }
}

} // namespace

#include "kavri_app/component/widgets/card_paint.h"

#include "kavri_app/component/widgets/line_breaking.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <cmath>

using namespace Qt::StringLiterals;

namespace kavri::cards {

namespace {

int shortcuts = everyShortcut;

// Bumped when the fonts change: a kept layout may name glyphs of a face that went.
int fontGeneration = 0;

void watchFonts() {
    static bool hooked = false;
    if (!hooked && qGuiApp) {
        hooked = true;
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [] { ++fontGeneration; });
    }
}

} // namespace

void setPaintShortcuts(int which) {
    shortcuts = which;
}

bool paintShortcut(PaintShortcut shortcut) {
    return shortcuts & shortcut;
}

// One line laid out the way QPainter::drawText(rect, flags, text) lays it out, so that drawing
// it gives the same pixels without shaping the text again.
struct ShapedText {
    QString source;
    QFont font;
    qreal width = 0;
    int flags = 0;
    int generation = 0;
    bool plain = false; // a text or flags only drawText itself handles
    QTextLayout layout;
    qreal naturalWidth = 0;
    qreal height = 0;
};

StepMemo::StepMemo() = default;
StepMemo::StepMemo(const StepMemo&) noexcept {}
StepMemo& StepMemo::operator=(const StepMemo&) noexcept {
    text.reset();
    return *this;
}
StepMemo::StepMemo(StepMemo&&) noexcept = default;
StepMemo& StepMemo::operator=(StepMemo&&) noexcept = default;
StepMemo::~StepMemo() = default;

namespace {

// drawText lays such a text out as one unwrapped line with no tab stops and no mnemonics; with
// TextSingleLine it reads a line break as a space.
bool shapesAsOneLine(const QString& t, int flags) {
    constexpr int known = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignTop | Qt::AlignBottom |
                          Qt::AlignVCenter | Qt::TextSingleLine;
    if (flags & ~known)
        return false;
    const bool single = flags & Qt::TextSingleLine;
    for (const QChar c : t)
        if ((c.unicode() < 0x20 && !(single && c == u'\n')) || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator || c == u'\x7f')
            return false;
    return true;
}

void shape(ShapedText& t, const QString& text, const QFont& font, qreal width, int flags) {
    t.source = text;
    t.font = font;
    t.width = width;
    t.flags = flags;
    t.generation = fontGeneration;
    t.plain = !shapesAsOneLine(text, flags);
    t.layout.clearLayout();
    if (t.plain)
        return;
    QString line = text;
    line.replace(u'\n', u' ');
    t.layout.setText(line);
    t.layout.setFont(font);
    t.layout.setCacheEnabled(true); // keeps the glyphs after endLayout
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    t.layout.setTextOption(option);
    t.layout.beginLayout();
    QTextLine l = t.layout.createLine();
    qreal height = 0;
    if (l.isValid()) {
        l.setLineWidth(std::max<qreal>(0, width));
        height = std::ceil(QFontMetricsF(font).leading());
        l.setPosition(QPointF(0, height));
        // The unrounded line height: QTextLine::height() rounds up, drawText centres on this.
        height += l.ascent() + l.descent();
        t.naturalWidth = l.naturalTextWidth();
    }
    t.layout.endLayout();
    t.height = height;
}

} // namespace

void drawStepText(QPainter& p, const Step& s, const QRectF& r, int flags) {
    if (!paintShortcut(keptText) || p.layoutDirection() == Qt::RightToLeft) {
        p.drawText(r, flags, s.value);
        return;
    }
    watchFonts();
    ShapedText* t = s.memo.text.get();
    if (!t) {
        s.memo.text = std::make_unique<ShapedText>();
        t = s.memo.text.get();
        shape(*t, s.value, p.font(), r.width(), flags);
    } else if (t->source != s.value || t->width != r.width() || t->flags != flags ||
               t->generation != fontGeneration || t->font != p.font()) {
        shape(*t, s.value, p.font(), r.width(), flags);
    }
    if (t->plain || t->layout.lineCount() == 0) {
        p.drawText(r, flags, s.value);
        return;
    }
    qreal yoff = 0;
    if (flags & Qt::AlignBottom)
        yoff = r.height() - t->height;
    else if (flags & Qt::AlignVCenter)
        yoff = (r.height() - t->height) / 2;
    const auto alignedX = [&](qreal width) {
        return flags & Qt::AlignRight     ? r.width() - width
               : flags & Qt::AlignHCenter ? (r.width() - width) / 2
                                          : 0.0;
    };
    // As drawText does: whether to clip follows the text's natural width, where it goes follows
    // the line's advance.
    const bool clip =
        !r.contains(QRectF(r.x() + alignedX(t->naturalWidth), r.y() + yoff, t->naturalWidth, t->height));
    if (clip) {
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
    }
    const QTextLine line = t->layout.lineAt(0);
    line.draw(&p, QPointF(r.x() + alignedX(line.horizontalAdvance()), r.y() + yoff));
    if (clip)
        p.restore();
}

QSize labelMetrics(const QFont& font, const QString& text) {
    if (!paintShortcut(keptText)) {
        const QFontMetrics fm(font);
        return {fm.horizontalAdvance(text), fm.height()};
    }
    watchFonts();
    static PaintMemo<std::pair<quint64, QString>, QSize> memo(256); // counts and badges
    static int generation = fontGeneration;
    if (generation != fontGeneration) {
        memo.clear();
        generation = fontGeneration;
    }
    return memo.get({fontSerial(font), text}, [&] {
        const QFontMetrics fm(font);
        return QSize(fm.horizontalAdvance(text), fm.height());
    });
}

QColor inkColor(Ink ink) {
    switch (ink) {
    case Ink::name:
        return nameText();
    case Ink::body:
        return bodyText();
    case Ink::time:
        return timeText();
    case Ink::counter:
        return counterText();
    case Ink::link:
        return linkBlue;
    case Ink::vip:
        return vipRed;
    case Ink::red:
        return accentRed;
    case Ink::white:
        return Qt::white;
    case Ink::price:
        return priceRed;
    case Ink::panel:
        return panelFill();
    case Ink::chip:
        return controls::chipFill();
    case Ink::green:
        return unlockGreen;
    case Ink::voice:
        return voiceLockRed;
    case Ink::videoLock:
        return videoLockBlue;
    case Ink::muted:
        return controls::textMuted();
    case Ink::topicChip:
        return topicChipFill();
    case Ink::topicHighlight:
        return topicHighlight;
    }
    return Qt::black;
}

QColor hexColor(const std::optional<QString>& s, const QString& fallback) {
    const QString t = isEmpty(s) ? fallback : *s;
    QColor c(u"#FF"_s + t);
    return c.isValid() ? c : QColor(u"#FF"_s + fallback);
}

namespace {

void strokeGlyph(QPainter& p, const QRectF& b, Glyph g, const QColor& c) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (g) {
    case Glyph::eye:
    case Glyph::eyeClosed: {
        QPainterPath eye;
        eye.moveTo(b.left(), b.center().y());
        eye.quadTo(b.center().x(), b.top() - 2, b.right(), b.center().y());
        eye.quadTo(b.center().x(), b.bottom() + 2, b.left(), b.center().y());
        p.drawPath(eye);
        p.drawEllipse(b.center(), b.width() / 6, b.width() / 6);
        if (g == Glyph::eyeClosed)
            p.drawLine(b.topLeft(), b.bottomRight());
        break;
    }
    case Glyph::comment:
        p.drawRoundedRect(b.adjusted(1, 1, -1, -4), 4, 4);
        p.drawLine(QPointF(b.left() + 4, b.bottom() - 4), QPointF(b.left() + 3, b.bottom()));
        break;
    case Glyph::more:
        p.setBrush(c);
        for (int i = -1; i <= 1; ++i)
            p.drawEllipse(QPointF(b.center().x() + i * 6, b.center().y()), 1.5, 1.5);
        break;
    case Glyph::play: {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 90));
        if (b.width() > 30)
            p.drawEllipse(b);
        p.setBrush(c);
        QPainterPath tri;
        const double s = b.width() * (b.width() > 30 ? 0.3 : 0.45);
        tri.moveTo(b.center().x() - s * 0.6, b.center().y() - s);
        tri.lineTo(b.center().x() + s, b.center().y());
        tri.lineTo(b.center().x() - s * 0.6, b.center().y() + s);
        tri.closeSubpath();
        p.drawPath(tri);
        break;
    }
    case Glyph::arrow:
        p.drawLine(QPointF(b.left() + 3, b.top() + 2), QPointF(b.right() - 3, b.center().y()));
        p.drawLine(QPointF(b.right() - 3, b.center().y()), QPointF(b.left() + 3, b.bottom() - 2));
        break;
    case Glyph::pin:
        p.setBrush(c);
        p.drawEllipse(b.adjusted(3, 1, -3, -b.height() / 3));
        p.drawLine(QPointF(b.center().x(), b.center().y()), QPointF(b.center().x(), b.bottom()));
        break;
    case Glyph::onlyMe:
        p.drawRoundedRect(b.adjusted(1, b.height() / 2 - 1, -1, 0), 2, 2);
        p.drawArc(b.adjusted(3, 0, -3, -b.height() / 3), 0, 180 * 16);
        break;
    case Glyph::lockImage:
    case Glyph::lockText: {
        const QRectF page = b.adjusted(18, 0, -18, 0);
        p.drawRoundedRect(page, 6, 6);
        if (g == Glyph::lockImage) {
            p.drawEllipse(QPointF(page.left() + 16, page.top() + 16), 5, 5);
            p.drawPolyline(QList<QPointF>{{page.left() + 6, page.bottom() - 10},
                                          {page.center().x() - 4, page.center().y()},
                                          {page.right() - 6, page.bottom() - 10}});
        } else {
            for (int i = 0; i < 4; ++i)
                p.drawLine(QPointF(page.left() + 10, page.top() + 14 + i * 12),
                           QPointF(page.right() - 10 - (i == 3 ? 16 : 0), page.top() + 14 + i * 12));
        }
        break;
    }
    case Glyph::wave: {
        static const double heights[] = {0.3, 0.6, 0.9, 0.5, 0.8, 0.4, 0.7, 0.3, 0.5};
        const double step = b.width() / 9;
        for (int i = 0; i < 9; ++i) {
            const double h = b.height() * heights[i];
            const double x = b.left() + step * i + step / 2;
            p.drawLine(QPointF(x, b.center().y() - h / 2), QPointF(x, b.center().y() + h / 2));
        }
        break;
    }
    }
    p.restore();
}

// A glyph as a picture of its pixels, for a glyph painted again at the same size, colour and
// place within a device pixel: the list's strips repaint the same few glyphs of every card, and
// stroking a small glyph costs several times copying its picture.
struct GlyphKey {
    Glyph glyph;
    qreal width;
    qreal height;
    QRgb colour;
    qreal scale;
    qreal dx; // where the glyph's box starts within its device pixel
    qreal dy;
    bool operator==(const GlyphKey&) const = default;
};
size_t qHash(const GlyphKey& k, size_t seed) {
    return qHashMulti(seed, int(k.glyph), k.width, k.height, k.colour, k.scale, k.dx, k.dy);
}
struct GlyphPicture {
    QImage pixels; // only the pixels the glyph covers
    QPoint offset; // from the device pixel the box starts in to the picture's first pixel
};
constexpr qreal kLargestKeptGlyph = 64;
constexpr qsizetype kGlyphMemoSize = 256;

// The painter keeps each device pixel a whole device pixel (no rotation, a whole scale) and
// blends as a copied picture would. The lock marks are panels drawn once per locked cover.
bool keepsGlyphPictures(const QPainter& p, const QRectF& b, Glyph g) {
    if (g == Glyph::lockImage || g == Glyph::lockText)
        return false;
    const QTransform& t = p.deviceTransform();
    const qreal s = t.m11();
    return t.type() <= QTransform::TxScale && s == t.m22() && s >= 1 && s <= 4 && s == std::floor(s) &&
           p.opacity() == 1 && p.compositionMode() == QPainter::CompositionMode_SourceOver && b.width() > 0 &&
           b.height() > 0 && b.width() <= kLargestKeptGlyph && b.height() <= kLargestKeptGlyph;
}

GlyphPicture glyphPicture(const QRectF& b, Glyph g, const QColor& c, qreal s, QPointF within) {
    // Some glyphs reach well past a box that is not square (the play mark's triangle follows the
    // width): the picture is made roomy, then cut to what the glyph covers.
    const qreal margin = std::max(b.width(), b.height()) + 4;
    const int side = int(std::ceil((std::max(b.width(), b.height()) + 2 * margin) * s)) + 2;
    QImage roomy(side, side, QImage::Format_ARGB32_Premultiplied);
    roomy.fill(Qt::transparent);
    const QPoint start(int(std::ceil(margin * s)), int(std::ceil(margin * s)));
    {
        QPainter q(&roomy);
        q.translate(QPointF(start) + within);
        q.scale(s, s);
        strokeGlyph(q, QRectF(QPointF(0, 0), b.size()), g, c);
    }
    int top = side, bottom = -1, left = side, right = -1;
    for (int y = 0; y < side; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(roomy.constScanLine(y));
        for (int x = 0; x < side; ++x)
            if (qAlpha(line[x]) != 0) {
                top = std::min(top, y);
                bottom = y;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    }
    if (bottom < 0)
        return {};
    GlyphPicture picture{roomy.copy(QRect(QPoint(left, top), QPoint(right, bottom))),
                         QPoint(left, top) - start};
    picture.pixels.setDevicePixelRatio(s);
    return picture;
}

} // namespace

void paintGlyph(QPainter& p, const QRectF& b, Glyph g, const QColor& c) {
    if (!paintShortcut(glyphPictures) || !keepsGlyphPictures(p, b, g)) {
        strokeGlyph(p, b, g, c);
        return;
    }
    static PaintMemo<GlyphKey, GlyphPicture> pictures(kGlyphMemoSize); // a few glyphs in a few colours
    const QTransform& t = p.deviceTransform();
    const qreal s = t.m11();
    const QPointF start = t.map(b.topLeft());
    const QPointF whole(std::floor(start.x()), std::floor(start.y()));
    const QPointF within = start - whole;
    const GlyphPicture& picture =
        pictures.get({g, b.width(), b.height(), c.rgba(), s, within.x(), within.y()},
                     [&] { return glyphPicture(b, g, c, s, within); });
    if (picture.pixels.isNull())
        return;
    // Back from a whole device pixel to the painter's coordinates: the picture lands on whole
    // device pixels and is copied, not resampled.
    p.drawImage(t.inverted().map(whole + QPointF(picture.offset)), picture.pixels);
}

bool stepReaches(const Step& s, const QRectF& exposed) {
    constexpr qreal margin = 24;
    // A badge's box is only its corner: the badge grows from there to fit its text.
    const qreal below = s.kind == Step::badge ? margin + 32 : margin;
    if (s.box.top() - margin >= exposed.bottom() || s.box.bottom() + below <= exposed.top())
        return false;
    if (s.kind == Step::text || s.kind == Step::badge)
        return true;
    return s.box.left() - margin < exposed.right() && s.box.right() + margin > exposed.left();
}

void paintSteps(QPainter& p, const std::vector<Step>& steps, const CardPictures& pictures,
                const QRectF& exposed) {
    const bool everything = !exposed.isValid();
    for (const Step& s : steps) {
        if (!everything && !stepReaches(s, exposed)) {
            // Its blur is asked for all the same, so it is ready by the time the cover shows.
            if (s.kind == Step::picture && s.blur)
                if (const QImage* image = pictures.picture(s.value))
                    BlurredCovers::shared().find(s.value, *image, int(s.box.width()), 5, pictures.owner());
            continue;
        }
        switch (s.kind) {
        case Step::text:
            p.setFont(s.font ? *s.font : roleFont(s.role));
            p.setPen(s.fg.isValid() ? s.fg : inkColor(s.ink));
            drawStepText(p, s, s.box, s.align | Qt::TextSingleLine);
            break;
        case Step::picture: {
            const QImage* image = pictures.picture(s.value);
            QImage veiled;
            if (s.blur && image) {
                // A paid cover shows blurred or not at all: until its blur is made it looks as
                // before the picture came.
                veiled =
                    BlurredCovers::shared().find(s.value, *image, int(s.box.width()), 5, pictures.owner());
                image = veiled.isNull() ? nullptr : &veiled;
            }
            if (s.circle)
                paintPicture(p, s.box, image, s.box.width() / 2, exposed);
            else if (!image && s.radius == 0 && s.box.height() == 38)
                break; // a decoration that has not arrived shows nothing
            else
                paintPicture(p, s.box, image, s.radius, exposed);
            break;
        }
        case Step::fill:
            p.save();
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(s.bg.isValid() ? s.bg : inkColor(s.ink));
            p.drawRoundedRect(s.box, s.radius, s.radius);
            p.restore();
            break;
        case Step::count:
            paintCountLabel(p, s.box, s.value);
            break;
        case Step::plus:
            p.save();
            {
                QPainterPath clip;
                clip.addRoundedRect(s.box, pictureRadius, pictureRadius);
                p.setClipPath(clip);
                p.fillRect(s.box, overlayFill);
                QFont f = roleFont(TextRole::title);
                f.setPixelSize(24);
                p.setFont(f);
                p.setPen(Qt::white);
                drawStepText(p, s, s.box, Qt::AlignCenter);
            }
            p.restore();
            break;
        case Step::mark:
            paintGlyph(p, s.box, s.glyph, inkColor(s.ink));
            break;
        case Step::badge:
            paintBadge(p, s.box.topLeft(), s.value, badgePink);
            break;
        case Step::button:
            paintButton(p, s.box, s.value, inkColor(s.ink));
            break;
        case Step::colourLabel:
            p.save();
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(s.border, 1));
            p.setBrush(s.bg);
            p.drawRoundedRect(s.box.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
            p.setFont(s.font ? *s.font : roleFont(TextRole::badge));
            p.setPen(s.fg);
            drawStepText(p, s, s.box, Qt::AlignCenter);
            p.restore();
            break;
        case Step::outline:
            // A button or pill with its own corner radius: border, optional fill, centred text.
            p.save();
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(s.border.isValid() ? QPen(s.border, 1) : QPen(Qt::NoPen));
            p.setBrush(s.bg.isValid() ? QBrush(s.bg) : QBrush(Qt::NoBrush));
            p.drawRoundedRect(s.box.adjusted(0.5, 0.5, -0.5, -0.5), s.radius, s.radius);
            p.setFont(s.font ? *s.font : roleFont(s.role));
            p.setPen(s.fg.isValid() ? s.fg : inkColor(s.ink));
            drawStepText(p, s, s.box, Qt::AlignCenter);
            p.restore();
            break;
        }
    }
}

namespace {

// Lines already broken, for the rebinds that bring the same text back at the same width: a list
// measures a record on a spare row and then binds the shown row to it, and a like or a pin
// rebinds every shown post unchanged but for a count.
struct WrapKey {
    QString body;
    quint64 font;
    double width;
    int maxLines;
    bool operator==(const WrapKey&) const = default;
};
size_t qHash(const WrapKey& k, size_t seed) {
    return qHashMulti(seed, k.body, k.font, k.width, k.maxLines);
}
struct Wrapped {
    QStringList lines;
    bool cut = false;
};
constexpr qsizetype kWrapMemoSize = 512;

QStringList breakLines(const QString& body, const QFont& font, double width, int maxLines, bool* cut);

} // namespace

QStringList wrapLines(const QString& body, const QFont& font, double width, int maxLines, bool* cut) {
    static PaintMemo<WrapKey, Wrapped> memo(kWrapMemoSize); // short texts of a few screens
    const Wrapped& w = memo.get({body, fontSerial(font), width, maxLines}, [&] {
        Wrapped made;
        made.lines = breakLines(body, font, width, maxLines, &made.cut);
        return made;
    });
    *cut = w.cut;
    return w.lines;
}

namespace {

QStringList breakLines(const QString& body, const QFont& font, double width, int maxLines, bool* cut) {
    QString t = body;
    t.replace(u'\n', QChar::LineSeparator);
    const QList<LineSpan> spans = textLines(t, font, width);
    QStringList lines;
    *cut = false;
    for (qsizetype i = 0; i < spans.size(); ++i) {
        const LineSpan& line = spans[i];
        if (maxLines > 0 && lines.size() == maxLines - 1) {
            if (i + 1 < spans.size()) {
                *cut = true;
                QString flat = t.mid(line.start);
                flat.replace(QChar::LineSeparator, u' ');
                lines << QFontMetrics(font).elidedText(flat, Qt::ElideRight, int(width));
            } else {
                lines << t.mid(line.start, line.length);
            }
            break;
        }
        lines << t.mid(line.start, line.length);
    }
    for (QString& l : lines)
        l.remove(QChar::LineSeparator);
    return lines;
}

} // namespace

} // namespace kavri::cards

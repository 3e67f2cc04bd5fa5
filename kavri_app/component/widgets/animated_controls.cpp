/*
 * Paints small controls by hand and sizes their text through fontOf. The moving ones store a start
 * time instead of a running position, and each scheduler tick works out the opacity or offset from
 * the clock again. TicketAnimation passes a queue of gifts through one reused GiftCard, with
 * startNext called again at the end of a round. CustomMarqueeText creates or deletes a MarqueeText
 * child as its width changes. Where text is folded or measured, sizing and painting share the same
 * helpers, so a change to one side has to suit the other.
 */
#include "kavri_app/component/widgets/animated_controls.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"

#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/theme/control_colors.h"

#include <QCache>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace kavri {

namespace {

// The label is made without a parent; GiftCard's layout gives it one in addWidget, and the card
// owns it from then on.
QLabel* whiteText(const QString& t, int size) {
    auto* l = new Label(t);
    QFont f = l->font();
    f.setPixelSize(size);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(pal);
    return l;
}

// Sets the pixel size last, so s.size replaces whatever size the base or the style's font brought
// along. Measuring and painting both go through here; a width taken with another font would not
// match the drawn text.
QFont fontOf(const TextStyle& s, const QFont& base) {
    QFont f = s.font(base);
    f.setPixelSize(s.size);
    return f;
}

// A glyph drawn with the painter: the magnifier or the cross of the search box.
class PaintedGlyph final : public QWidget {
public:
    enum Kind { search, close };
    // The colour is a function called at each paint, so a theme colour is up to date after a
    // repaint without building the glyph anew.
    PaintedGlyph(Kind kind, std::function<QColor()> color, int size) : _kind(kind), _color(std::move(color)) {
        setFixedSize(size, size);
        setAttribute(Qt::WA_TranslucentBackground);
    }
    // Left empty for the magnifier, which then does nothing on a release.
    std::function<void()> onTap;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(_color(), 1.6);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        // Shapes are fractions of the side. At 16 pixels the lens spans 1.92 to 11.52, and the
        // handle starts at 10.24, right where the ring's lower right point lies.
        const double s = width();
        if (_kind == search) {
            p.drawEllipse(QRectF(s * 0.12, s * 0.12, s * 0.6, s * 0.6));
            p.drawLine(QPointF(s * 0.64, s * 0.64), QPointF(s * 0.9, s * 0.9));
        } else {
            p.drawEllipse(QRectF(1, 1, s - 2, s - 2));
            p.drawLine(QPointF(s * 0.35, s * 0.35), QPointF(s * 0.65, s * 0.65));
            p.drawLine(QPointF(s * 0.65, s * 0.35), QPointF(s * 0.35, s * 0.65));
        }
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // A release outside the glyph is dropped, so a press can be taken back by sliding off.
        if (onTap && rect().contains(e->position().toPoint())) {
            e->accept();
            onTap();
        }
    }

private:
    Kind _kind;
    std::function<QColor()> _color;
};

} // namespace

// The pill of one gift notice: "送出", the gift's picture and "×count".
class GiftCard final : public QWidget {
public:
    GiftCard() {
        setAttribute(Qt::WA_TranslucentBackground);
        _row = new QHBoxLayout(this);
        _row->setContentsMargins(20, 3, 22, 3);
        _row->setSpacing(4);
        _row->addWidget(whiteText(QStringLiteral("送出"), 14));
        _count = whiteText(QString(), 14);
        _row->addWidget(_count);
        _effect = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(_effect);
    }
    // Runs again on the same card for each gift. Deleting the old picture also takes it out of the
    // layout, and index 1 then puts the new one between the first label and the count. adjustSize
    // is needed because the lane places this card by hand, with no layout to resize it for a wider
    // count.
    void showGift(const GiftData& gift) {
        delete _image;
        _image = ImageHelper::loadWHImage(gift.imageUrl, 36, 36);
        _image->setFixedSize(36, 36);
        _row->insertWidget(1, _image);
        _count->setText(QStringLiteral("×") + QString::number(gift.count));
        adjustSize();
    }
    // The effect fades the card together with its labels and picture; a lower painter opacity in
    // paintEvent would fade the pill alone.
    void setOpacity(double o) { _effect->setOpacity(o); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The inset of 4 makes room for the glow: the loop grows the pill by 4, 3, 2 and 1 pixels,
        // and the ring at 4 lands on the widget's own edge.
        const QRectF r = QRectF(rect()).adjusted(4, 4, -4, -4);
        for (int i = 4; i >= 1; --i) {
            QColor glow = controls::giftPink;
            // The alpha rises inwards, from 0.08 for the outermost ring (i = 4) to 0.32 for the
            // one next to the pill (i = 1).
            glow.setAlphaF(0.08 * (5 - i));
            p.setPen(QPen(glow, 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r.adjusted(-i, -i, i, i), 26 + i, 26 + i);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(controls::giftCard);
        // Caps the radius at half the height, which makes the ends round. A picture of 36 pixels
        // and margins of 3 give a card 42 high, a pill 34 high and a radius of 17 instead of 26.
        p.drawRoundedRect(r, std::min(26.0, r.height() / 2), std::min(26.0, r.height() / 2));
    }

private:
    QHBoxLayout* _row;
    QLabel* _count;
    QWidget* _image = nullptr;
    QGraphicsOpacityEffect* _effect;
};

TicketAnimation::TicketAnimation(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

TicketAnimation::~TicketAnimation() {
    cancelTimers();
}

void TicketAnimation::cancelTimers() {
    for (Scheduler::Id id : std::as_const(_timers))
        scheduler().cancel(id);
    _timers.clear();
}

QSize TicketAnimation::sizeHint() const {
    // The 8 covers the 4 pixels left on each side by move(4, 4) in startNext. Until the first gift
    // there is no card to measure, so a fixed size stands in.
    return _card ? _card->sizeHint() + QSize(8, 8) : QSize(180, 50);
}

// While a gift plays, a new one just waits, and the end of the round takes it up. Equal gifts are
// not merged; each gets its own round.
void TicketAnimation::addGift(const GiftData& gift) {
    _queue.append(gift);
    if (!_playing)
        startNext();
}

std::optional<GiftData> TicketAnimation::current() const {
    if (_queue.isEmpty() || !_playing)
        return std::nullopt;
    // The gift on show stays at the front of the queue until its round ends, so queued() counts it
    // too.
    return _queue.first();
}

double TicketAnimation::opacity() const {
    if (!_playing)
        return 0;
    // _exitStart is -1 until the hold is over, so entry and hold both read as full opacity.
    if (_exitStart < 0)
        return 1;
    // t goes from 0 to 1 over kExitMs. At 750 ms it is 0.75, and the opacity is 1 - 0.25 / 0.5 =
    // 0.5. The clamp holds a late tick at 0.
    const double t = double(clock().nowMs() - _exitStart) / kExitMs;
    return t < 0.5 ? 1.0 : std::clamp(1.0 - (t - 0.5) / 0.5, 0.0, 1.0);
}

void TicketAnimation::startNext() {
    // Callers make sure _playing is false first: with it still set, this branch would hide the
    // card in the middle of a round.
    if (_queue.isEmpty() || _playing) {
        if (_card)
            _card->hide();
        return;
    }
    _playing = true;
    _exitStart = -1;
    if (!_card) {
        _card = new GiftCard;
        _card->setParent(this);
    }
    _card->showGift(_queue.first());
    _card->move(4, 4);
    // The card ended its last round faded out, so its opacity has to be put back before it shows
    // again.
    _card->setOpacity(1);
    _card->setVisible(true);
    updateGeometry();
    // Entry, hold, then exit; the timers die with the lane.
    cancelTimers();
    // For a gift added to an idle lane at 0 ms, _exitStart is set at 1500, the fade begins at 2000
    // and the round ends at 2500.
    _timers << scheduler().singleShot(kEnterMs + kHoldMs, this, [this] {
        _exitStart = clock().nowMs();
        // Each tick asks opacity() for the value of the moment instead of counting steps, so a
        // late or skipped frame does not slow the fade.
        _timers << scheduler().periodic(kAnimationFrameMs, this, [this] {
            if (_card)
                _card->setOpacity(opacity());
        });
        _timers << scheduler().singleShot(kExitMs, this, [this] {
            // The frame timer has to stop here or it would run on into the next gift. startNext
            // comes last because it needs _playing false and the next gift at the front.
            cancelTimers();
            _queue.removeFirst();
            _playing = false;
            _exitStart = -1;
            startNext();
        });
    });
}

// Nothing to draw: the GiftCard child paints itself.
void TicketAnimation::paintEvent(QPaintEvent*) {}

MarqueeText::MarqueeText(QString text, TextStyle style, qint64 seconds, QWidget* parent)
    : QWidget(parent), _text(std::move(text)), _style(std::move(style)), _start(clock().nowMs()) {
    Q_UNUSED(seconds); // every round takes ten seconds
    // Ignored lets a layout make the line narrower than its text. If the text's width counted as a
    // demand, a long text would widen the row instead of scrolling.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

MarqueeText::~MarqueeText() {
    if (_frames)
        scheduler().cancel(_frames);
}

namespace {

// A marquee's line measured and laid out in its font. A text that shows again (the chat's
// warning, on every chat opened) is shaped once, not by each marquee that shows it.
struct MarqueeLine {
    double width = 0;
    QStaticText laidOut;
};

// The reference points into the cache, and a later insert may evict its entry, so callers copy the
// width or the laid-out text at once and do not keep the reference.
const MarqueeLine& marqueeLine(const QString& text, const QFont& font) {
    static QCache<QString, MarqueeLine> lines(16);
    // The separator keeps the font key and the text apart; joined directly, two different pairs
    // could give the same key.
    const QString key = font.key() + QChar(0x1f) + text;
    if (MarqueeLine* line = lines.object(key))
        return *line;
    auto* line = new MarqueeLine;
    line->width = QFontMetricsF(font).horizontalAdvance(text);
    line->laidOut.setTextFormat(Qt::PlainText);
    line->laidOut.setText(text);
    // Laying out with the font here makes size() right before the first draw. The painter has to
    // use the same font, or Qt lays the text out again.
    line->laidOut.prepare(QTransform(), font);
    lines.insert(key, line);
    return *line;
}

} // namespace

double MarqueeText::copyWidth() const {
    // A negative width means not measured yet; changeEvent puts -1 back to have it measured again.
    if (_copyWidth < 0)
        _copyWidth = marqueeLine(_text, fontOf(_style, font())).width;
    return _copyWidth;
}

void MarqueeText::changeEvent(QEvent* event) {
    // The style's font is built on the widget's own, so a new widget font makes both the width and
    // the layout stale. Both are redone at their next use.
    if (event->type() == QEvent::FontChange) {
        _copyWidth = -1;
        _laidOutReady = false;
    }
    QWidget::changeEvent(event);
}

bool MarqueeText::moves() const {
    // Compares both copies together with the width: a 300-pixel copy in a 200-pixel widget gives
    // 600 > 200, so it moves.
    return 2 * copyWidth() > width();
}

double MarqueeText::offset() const {
    if (!moves())
        return 0;
    constexpr qint64 kRoundMs = 10000;
    // At the wrap the second copy stands where the first one began, so the jump back to 0 does not
    // show. A copy 300 wide is at 75 after 2500 ms.
    const qint64 t = (clock().nowMs() - _start) % kRoundMs;
    // (available width + maximum scroll extent) / 2 is one copy's width.
    return copyWidth() * double(t) / kRoundMs;
}

QSize MarqueeText::sizeHint() const {
    const QFontMetricsF m(fontOf(_style, font()));
    return QSize(int(std::ceil(copyWidth())), int(std::ceil(m.height())));
}

void MarqueeText::showEvent(QShowEvent*) {
    // The clock ran on while the widget was hidden, so the drawn offset is brought up to date
    // before the first paint.
    _shownOffset = int(std::floor(offset()));
    if (!_frames)
        _frames = scheduler().periodic(kAnimationFrameMs, this, [this] { follow(); });
}

// Moves what is drawn by the whole pixels the text moved since: only the strip that comes in at
// the right is painted, and a frame in which the text moved less than a pixel paints nothing.
void MarqueeText::follow() {
    if (!moves())
        return;
    const int now = int(std::floor(offset()));
    const int dx = _shownOffset - now;
    if (dx == 0)
        return;
    // Set before the paint is asked for, since paintEvent draws at this offset. Going from 74 to
    // 75 gives dx = -1 and scrolls one pixel left; wrapping from 299 to 0 gives dx = 299 and
    // repaints everything.
    _shownOffset = now;
    // Back at the start of a round (the copy's width is no whole number of pixels), or a jump
    // past the width: drawn anew.
    if (dx > 0 || -dx >= width())
        update();
    else
        scroll(dx, 0);
}

void MarqueeText::hideEvent(QHideEvent*) {
    if (_frames)
        scheduler().cancel(_frames);
    // Zero tells showEvent to start a new timer.
    _frames = 0;
}

void MarqueeText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFont f = fontOf(_style, font());
    p.setFont(f);
    p.setPen(_style.color.isValid() ? _style.color : controls::textPrimary());
    if (!_laidOutReady) {
        // Keeps its own copy, so the text stays usable after the cache drops the entry.
        _laidOut = marqueeLine(_text, f).laidOut;
        _laidOutReady = true;
    }
    // Centred on the laid-out line, whose height takes in the fallback fonts of its characters.
    const QPointF at(-_shownOffset, (height() - _laidOut.size().height()) / 2);
    // Drawn at _shownOffset and not at offset(): after a scroll just the new strip is repainted,
    // and a fresher offset would put it out of line with the pixels already moved.
    p.drawStaticText(at, _laidOut);
    if (moves())
        p.drawStaticText(at + QPointF(copyWidth(), 0), _laidOut);
}

CustomMarqueeText::CustomMarqueeText(QString text, TextStyle style, QWidget* parent)
    : QWidget(parent), _text(std::move(text)), _style(std::move(style)) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QSize CustomMarqueeText::sizeHint() const {
    const QFontMetricsF m(fontOf(_style, font()));
    return QSize(int(std::ceil(m.horizontalAdvance(_text))), int(std::ceil(m.height())));
}

bool CustomMarqueeText::isScrolling() const {
    // Strictly wider, so a text exactly as wide as the widget is drawn plain. The ten spaces added
    // for the marquee are not counted.
    return QFontMetricsF(fontOf(_style, font())).horizontalAdvance(_text) > width();
}

void CustomMarqueeText::resizeEvent(QResizeEvent*) {
    // Acts on crossing the limit: while the text stays too long, the existing marquee is kept and
    // scrolls on from its place instead of starting over.
    const bool fits = !isScrolling();
    if (fits && _marquee) {
        delete _marquee;
        _marquee = nullptr;
    } else if (!fits && !_marquee) {
        _marquee = new MarqueeText(_text + QStringLiteral("          "), _style, 10, this);
        // A child added to a parent that is already visible stays hidden until it is shown.
        _marquee->show();
    }
    if (_marquee)
        _marquee->setGeometry(rect());
    update();
}

void CustomMarqueeText::paintEvent(QPaintEvent*) {
    // The marquee covers the whole widget; drawing here as well would leave a still copy behind
    // the moving one.
    if (_marquee)
        return;
    QPainter p(this);
    p.setFont(fontOf(_style, font()));
    p.setPen(_style.color.isValid() ? _style.color : controls::textPrimary());
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, _text);
}

CustomTextMaxLines::CustomTextMaxLines(QString text, TextStyle style, int maxLines, QString label,
                                       std::function<void()> onTap, Qt::Alignment alignment,
                                       std::optional<TextStyle> labelStyle, QWidget* parent)
    : QWidget(parent), _text(std::move(text)), _style(std::move(style)), _maxLines(std::max(1, maxLines)),
      _label(std::move(label)), _onTap(std::move(onTap)), _alignment(alignment),
      _labelStyle(labelStyle.value_or(
          TextStyle{14, TextStyle::Weight::inherit, TextStyle::Overflow::inherit, controls::accentRed})) {
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
}

void CustomTextMaxLines::setText(const QString& text) {
    // Another text may fold into a different number of lines, so the layout is asked for a new
    // height besides the repaint.
    _text = text;
    updateGeometry();
    update();
}

namespace {

// How high a folded line stands as laid out: a Chinese text's fallback font stands taller than the
// style's own.
qreal foldedLineHeight(const QString& line, const QFont& f) {
    return std::max(QFontMetricsF(f).height(), emoji::textSize(line, f, Qt::TextSingleLine, 0).height());
}

} // namespace

// Folds the text exactly as paintEvent does and adds up the line heights. cut tells whether text
// was left over; labelRect passes null because it needs the height alone.
int CustomTextMaxLines::textHeight(int width, bool* cut) const {
    const QFont f = fontOf(_style, font());
    qreal h = 0;
    for (const QString& line : emoji::elidedLines(_text, f, width, _maxLines, cut))
        h += foldedLineHeight(line, f);
    return int(std::ceil(h));
}

bool CustomTextMaxLines::exceeds(int width) const {
    bool cut = false;
    textHeight(width, &cut);
    return cut;
}

int CustomTextMaxLines::heightForWidth(int width) const {
    bool cut = false;
    const int h = textHeight(width, &cut);
    // Room for the label is added when text was cut: text 60 high with a label 20 high gives 82,
    // the 2 being the gap in labelRect.
    return cut ? h + int(std::ceil(QFontMetricsF(fontOf(_labelStyle, font())).height())) + 2 : h;
}

QSize CustomTextMaxLines::sizeHint() const {
    const int w = std::max(width(), 200);
    return QSize(w, heightForWidth(w));
}

// Gives the label's place whether or not text was cut, so callers check that first. For a box 42
// wide in a width of 300, x is 0 on the left, 129 centred and 258 on the right.
QRect CustomTextMaxLines::labelRect() const {
    const int th = textHeight(width(), nullptr);
    const QFontMetrics m(fontOf(_labelStyle, font()));
    const int lw = m.horizontalAdvance(_label) + 2;
    int x = 0;
    if (_alignment & Qt::AlignHCenter)
        x = (width() - lw) / 2;
    else if (_alignment & Qt::AlignRight)
        x = width() - lw;
    return QRect(x, th + 2, lw, m.height());
}

void CustomTextMaxLines::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFont f = fontOf(_style, font());
    p.setFont(f);
    p.setPen(_style.color.isValid() ? _style.color : controls::textPrimary());
    // The last line shown ends with an ellipsis when more text follows.
    bool cut = false;
    qreal y = 0;
    for (const QString& line : emoji::elidedLines(_text, f, width(), _maxLines, &cut)) {
        const qreal step = foldedLineHeight(line, f);
        emoji::drawText(p, QRectF(0, y, width(), step), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                        line);
        y += step;
    }
    if (cut) {
        p.setFont(fontOf(_labelStyle, font()));
        p.setPen(_labelStyle.color);
        p.drawText(labelRect(), Qt::AlignLeft | Qt::AlignVCenter, _label);
    }
}

void CustomTextMaxLines::mouseReleaseEvent(QMouseEvent* event) {
    // exceeds has to be asked too, because labelRect gives a rectangle even when no label is
    // drawn. Other releases are ignored and go on to the parent.
    if (exceeds(width()) && labelRect().contains(event->position().toPoint())) {
        event->accept();
        callCopy(_onTap);
        return;
    }
    event->ignore();
}

RoundedLinearProgressIndicator::RoundedLinearProgressIndicator(Options options, QWidget* parent)
    : QWidget(parent), _o(std::move(options)) {
    setFixedHeight(int(std::ceil(_o.height)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void RoundedLinearProgressIndicator::setValue(double value) {
    _o.value = value;
    update();
}

QRectF RoundedLinearProgressIndicator::barRect() const {
    // With no clamp, a value of 1.2 in a 200-pixel widget gives a bar 240 wide, of which the
    // widget shows 200.
    return QRectF(0, 0, _o.value * width(), _o.height);
}

QSize RoundedLinearProgressIndicator::sizeHint() const {
    return QSize(100, int(std::ceil(_o.height)));
}

void RoundedLinearProgressIndicator::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const double r = radius();
    p.setBrush(_o.trackColor);
    p.drawRoundedRect(QRectF(0, 0, width(), _o.height), r, r);
    if (_o.value <= 0)
        return;
    const QRectF bar = barRect();
    if (!_o.gradient.isEmpty()) {
        // The gradient's ends come from the filled bar and not from the track, so the full range
        // of colours fits into the filled part at each value.
        auto point = [&bar](Qt::Edge e) {
            switch (e) {
            case Qt::LeftEdge:
                return QPointF(bar.left(), bar.center().y());
            case Qt::RightEdge:
                return QPointF(bar.right(), bar.center().y());
            case Qt::TopEdge:
                return QPointF(bar.center().x(), bar.top());
            case Qt::BottomEdge:
                return QPointF(bar.center().x(), bar.bottom());
            }
            return bar.center();
        };
        QLinearGradient g(point(_o.gradientBegin), point(_o.gradientEnd));
        // Spreads the colours evenly: three sit at 0, 0.5 and 1. A single one is put at 0, since
        // the division would be 0 by 0.
        for (int i = 0; i < _o.gradient.size(); ++i)
            g.setColorAt(_o.gradient.size() == 1 ? 0 : double(i) / (_o.gradient.size() - 1), _o.gradient[i]);
        p.setBrush(g);
    } else {
        p.setBrush(_o.barColor);
    }
    p.drawRoundedRect(bar, r, r);
}

SearchWidget::SearchWidget(std::function<void(const QString&)> onSubmit, SearchWidgetOptions options,
                           QWidget* parent)
    : QWidget(parent), _onSubmit(std::move(onSubmit)), _o(std::move(options)) {
    const QMargins pad = _o.padding.value_or(QMargins(12, 0, 12, 0));
    // The padding lies outside the rounded box, so it is added to the height. paintEvent takes it
    // off again and must use the same fallback.
    setFixedHeight(int(_o.height) + pad.top() + pad.bottom());
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(pad.left() + 15, pad.top(), pad.right(), pad.bottom());
    row->setSpacing(0);
    const std::optional<QColor> iconColor = _o.iconColor;
    auto* icon = new PaintedGlyph(
        PaintedGlyph::search, [iconColor] { return iconColor.value_or(controls::textSecondary()); }, 16);
    row->addWidget(icon);
    row->addSpacing(int(_o.prefixPadding));
    _field = new QLineEdit;
    _field->setFrame(false);
    _field->setTextMargins(0, 0, 0, 0);
    _field->setPlaceholderText(_o.hintText.isEmpty() ? QStringLiteral("请输入搜索关键词") : _o.hintText);
    const TextStyle style = _o.style.value_or(
        TextStyle{12, TextStyle::Weight::inherit, TextStyle::Overflow::inherit, controls::textPrimary()});
    const TextStyle hint = _o.hintStyle.value_or(
        TextStyle{12, TextStyle::Weight::inherit, TextStyle::Overflow::inherit, controls::textSecondary()});
    _field->setFont(fontOf(style, _field->font()));
    QPalette pal = _field->palette();
    pal.setColor(QPalette::Text, style.color.isValid() ? style.color : controls::textPrimary());
    pal.setColor(QPalette::PlaceholderText, hint.color.isValid() ? hint.color : controls::textSecondary());
    // A transparent base lets the rounded box drawn by paintEvent show through the field.
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Highlight, controls::accent);
    _field->setPalette(pal);
    row->addWidget(_field, 1);
    auto* clear = new PaintedGlyph(
        PaintedGlyph::close, [] { return controls::textSecondary(); }, 16);
    clear->onTap = [this] { this->clear(); };
    auto* clearBox = new QWidget;
    auto* clearPad = new QHBoxLayout(clearBox);
    clearPad->setContentsMargins(12, 3, 12, 3);
    clearPad->addWidget(clear);
    _clear = clearBox;
    row->addWidget(clearBox);

    // The first keyword goes in before textChanged is connected, so onChanged is not called for it
    // and _hasText has to be set by hand.
    if (!_o.keyword.isEmpty()) {
        _field->setText(_o.keyword);
        _hasText = true;
    }
    _clear->setVisible(_hasText);
    connect(_field, &QLineEdit::textChanged, this, [this](const QString& t) {
        _hasText = !t.isEmpty();
        _clear->setVisible(_hasText);
        if (_o.onChanged)
            _o.onChanged(t);
    });
    connect(_field, &QLineEdit::returnPressed, this, [this] { callCopy(_onSubmit, _field->text()); });
    // The box hands its focus to the field; one that opens focused takes it now, and a page that
    // shows it later names the box as its first field.
    setFocusProxy(_field);
    if (_o.autofocus)
        _field->setFocus();
}

// The caller sees an empty submit, then onClear, then, if the field held text, onChanged with an
// empty string. That last change also hides the button, through the connection made in the
// constructor.
void SearchWidget::clear() {
    if (_onSubmit)
        _onSubmit(QString());
    if (_o.onClear)
        _o.onClear();
    _field->clear();
}

void SearchWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), _o.color.value_or(controls::pageBackground()));
    const QMargins pad = _o.padding.value_or(QMargins(12, 0, 12, 0));
    const QRectF box = QRectF(rect()).marginsRemoved(QMarginsF(pad));
    p.setPen(Qt::NoPen);
    p.setBrush(_o.bgColor.value_or(controls::searchBoxFill()));
    p.drawRoundedRect(box, _o.radius, _o.radius);
}

} // namespace kavri

#include "moc_animated_controls.cpp"

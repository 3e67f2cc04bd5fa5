/*
 * Lays out, paints and wires the parts of the search pages. The chips keep measured text widths
 * apart from positions: setTexts() drops the widths, layoutAt() measures again on demand, and
 * sizing, painting and hit testing all use its rectangles, so a chip is tapped exactly where it is
 * drawn. The banner strip and the header are put together from child widgets by free functions,
 * which hand taps to openBanner() or to the caller's callbacks.
 */
#include "kavri_app/component/widgets/search_widgets.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"

#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/animated_controls.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/glyph_icon.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/theme/search_style.h"
#include "kavri_app/utils/other_utils.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>

namespace kavri::search {

namespace ss = search_style;

// ---- chips

KeywordChips::KeywordChips(std::function<void(int)> onTap, QWidget* parent)
    : KeywordChips(std::move(onTap),
                   ChipLook{ss::chipSpacing, ss::chipHeight, ss::chipPadding, ss::chipTextSize}, parent) {}

// The shorter constructor delegates here with the sizes of the search theme. The policy flag
// agrees with hasHeightForWidth(): the narrower the widget, the more rows it needs.
KeywordChips::KeywordChips(std::function<void(int)> onTap, ChipLook look, QWidget* parent)
    : QWidget(parent), _onTap(std::move(onTap)), _look(look) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setCursor(Qt::PointingHandCursor);
}

void KeywordChips::setTexts(const QStringList& shown) {
    _texts = shown;
    // Marks the widths as stale. layoutAt() compares only the counts, so a new list of the same
    // length would otherwise keep the old widths.
    _advances.clear();
    // Other texts may wrap onto a different number of rows, so the parent layout has to ask for
    // the height again.
    updateGeometry();
    update();
}

// Fills rows from left to right. With spacing 10, height 30 and padding 12, advances of 50, 80 and
// 60 give chips 76, 106 and 86 wide; at width 200 the first two stand at x 0 and 86, and the third
// would end at 288, so it starts a row at y 40.
QList<QRect> KeywordChips::layoutAt(int width) const {
    if (_advances.size() != _texts.size()) {
        const QFont font = pixelFont(_look.textSize);
        _advances.clear();
        for (const QString& t : _texts)
            _advances.append(qRound(emoji::horizontalAdvance(t, font)));
        // Grows once per refill, not per layout: three texts laid out at several widths add 3.
        _measured += int(_texts.size());
    }
    QList<QRect> rects;
    int x = 0;
    int y = 0;
    for (const int advance : std::as_const(_advances)) {
        // The 2 extra pixels absorb the rounding of the advance. A text longer than the row is cut
        // to the row's width here and elided when painted.
        const int w = std::min(width, advance + 2 * _look.padding + 2);
        if (x > 0 && x + w > width) {
            x = 0;
            y += _look.height + _look.spacing;
        }
        rects.append(QRect(x, y, w, _look.height));
        x += w + _look.spacing;
    }
    return rects;
}

int KeywordChips::heightForWidth(int width) const {
    const QList<QRect> rects = layoutAt(width);
    // The last chip is on the lowest row, and QRect::bottom() is y + height - 1, hence the added
    // 1.
    return rects.isEmpty() ? 0 : rects.last().bottom() + 1;
}

QSize KeywordChips::sizeHint() const {
    // At width 0 each chip would take a row of its own and the hint would become far too tall, so
    // a fixed width stands in.
    const int w = width() > 0 ? width() : 343;
    return {w, heightForWidth(w)};
}

// An index outside the list or an empty callback does nothing.
void KeywordChips::tapChip(int index) {
    if (_onTap && index >= 0 && index < _texts.size())
        callCopy(_onTap, index);
}

void KeywordChips::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(pixelFont(_look.textSize));
    const QList<QRect> rects = layoutAt(width());
    for (qsizetype i = 0; i < rects.size(); ++i) {
        const QRectF r = rects.at(i);
        p.setPen(Qt::NoPen);
        p.setBrush(ss::chipFill());
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        p.setPen(ss::ink());
        // For a chip that was not cut this allows its advance plus 3 px, so only chips limited by
        // the row's width get an ellipsis.
        const QString shown = emoji::elidedText(p.fontMetrics(), p.font(), _texts.at(i), Qt::ElideRight,
                                                int(r.width()) - 2 * _look.padding + 1);
        emoji::drawText(p, r, Qt::AlignCenter, shown);
    }
}

void KeywordChips::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QList<QRect> rects = layoutAt(width());
    for (qsizetype i = 0; i < rects.size(); ++i)
        if (rects.at(i).contains(event->position().toPoint())) {
            // The callback may set new texts; rects is a local copy and the loop ends right after,
            // so neither is used against the new list.
            tapChip(int(i));
            return;
        }
}

// ---- bin

BinIcon::BinIcon(const QColor& color, int size, QWidget* parent) : QWidget(parent), _color(color) {
    setFixedSize(size, size);
}

void BinIcon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // All coordinates are fractions of the side, which works because the widget is fixed to a
    // square.
    const double s = width();
    // The stroke scales with the icon, 2 px at 24, but stays at 1.2 px or more so that small bins
    // remain visible.
    QPen pen(_color, std::max(1.2, s / 12));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(s * 0.18, s * 0.26), QPointF(s * 0.82, s * 0.26));
    p.drawLine(QPointF(s * 0.4, s * 0.14), QPointF(s * 0.6, s * 0.14));
    QPainterPath body;
    body.moveTo(s * 0.27, s * 0.26);
    body.lineTo(s * 0.32, s * 0.86);
    body.lineTo(s * 0.68, s * 0.86);
    body.lineTo(s * 0.73, s * 0.26);
    p.drawPath(body);
    p.drawLine(QPointF(s * 0.44, s * 0.42), QPointF(s * 0.45, s * 0.72));
    p.drawLine(QPointF(s * 0.56, s * 0.42), QPointF(s * 0.55, s * 0.72));
}

// ---- banners

void openBanner(const AdwordsInfo& banner) {
    OtherUtils::jumpAdvertisement(ValueUtil::orEmpty(banner.Url),
                                  ValueUtil::orEmpty(banner.Title) + QStringLiteral("(搜索页)"));
}

QWidget* bannerStrip(const QList<AdwordsInfo>& banners, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("searchBanners"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFixedHeight(ss::bannerHeight);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The strip fills the viewport while the tiles fit, and becomes wider and scrollable once they
    // do not.
    scroll->setWidgetResizable(true);
    auto* strip = new QWidget;
    strip->setAutoFillBackground(false);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(ss::chipSpacing);
    // Rounded down to whole pixels: a height of 70 gives 1120 / 9, so 124.
    const int w = ss::bannerHeight * 16 / 9;
    for (const AdwordsInfo& banner : banners) {
        // The lambda holds its own copy of the banner, so the tile does not depend on the caller's
        // list.
        auto* tile = new TapArea([banner] { openBanner(banner); }, strip);
        tile->setObjectName(QStringLiteral("searchBanner"));
        tile->setCursor(Qt::PointingHandCursor);
        tile->setFixedSize(w, ss::bannerHeight);
        auto* box = new QHBoxLayout(tile);
        box->setContentsMargins(0, 0, 0, 0);
        const QString image = ValueUtil::orEmpty(banner.Image);
        QWidget* picture = ImageHelper::loadCirImage(image.isEmpty() ? image : cards::pictureAddress(image),
                                                     ss::bannerRadius);
        picture->setFixedSize(w, ss::bannerHeight);
        // The picture covers the whole tile; without this it would be the target of the clicks
        // instead of the tile.
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        box->addWidget(picture);
        row->addWidget(tile);
    }
    row->addStretch(1);
    scroll->setWidget(strip);
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

// ---- header

SearchHeader searchHeader(const QString& keyword, bool autofocus, std::function<void()> onBack,
                          std::function<void(const QString&)> onSubmit, QWidget* parent) {
    // The three pointers do not own anything: back and box are children of row and go with it.
    SearchHeader h;
    h.row = new QWidget(parent);
    h.row->setObjectName(QStringLiteral("searchHeader"));
    auto* row = new QHBoxLayout(h.row);
    row->setContentsMargins(ss::sideMargin - 4, 0, 0, 0);
    row->setSpacing(0);
    auto* back = new TapArea(std::move(onBack), h.row);
    back->setObjectName(QStringLiteral("backButton"));
    back->setCursor(Qt::PointingHandCursor);
    back->setFixedSize(28, ss::keywordBoxHeight);
    auto* bl = new QHBoxLayout(back);
    bl->setContentsMargins(2, 0, 2, 0);
    auto* chevron = new GlyphIcon(LineIcon::back, 22, back);
    chevron->setColor(ss::ink());
    bl->addWidget(chevron);
    row->addWidget(back);
    SearchWidgetOptions o;
    o.keyword = keyword;
    o.height = ss::keywordBoxHeight;
    o.autofocus = autofocus;
    h.box = new SearchWidget(std::move(onSubmit), o, h.row);
    h.box->setObjectName(QStringLiteral("keywordBox"));
    row->addWidget(h.box, 1);
    h.back = back;
    return h;
}

void FocusDropArea::mousePressEvent(QMouseEvent* event) {
    // QWidget::focusWidget() finds the descendant that last took the focus; the cast limits the
    // effect to line edits, so other focused controls keep it.
    if (QWidget* focused = focusWidget(); focused && qobject_cast<QLineEdit*>(focused))
        focused->clearFocus();
    QWidget::mousePressEvent(event);
}

} // namespace kavri::search

#include "moc_search_widgets.cpp"

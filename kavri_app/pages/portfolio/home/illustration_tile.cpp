/*
 * Shows one artwork at a time and can be bound again: bind() stores the work, drops what was kept
 * for the previous one and asks for the new cover. Painting and hit tests then read that stored
 * copy. bind() and paintEvent() get the cover address from the same helper, so the picture looked
 * up is the one requested. The unlock label is no widget; one computed rectangle serves its
 * drawing, press and release.
 */
#include "kavri_app/pages/portfolio/home/illustration_tile.h"

#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/theme/portfolio_style.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/ui/text_label.h"
#include "kavri_app/utils/value_util.h"

#include <QMouseEvent>
#include <QPainter>

namespace kavri {

namespace {
constexpr int kTileFooter = 58;
constexpr double kCoverRatio = 4.0 / 3.0; // height to width

// The work's own cover wins; without one, the first entry of vpic stands in. An empty result means
// no picture: bind() then requests nothing and paintEvent() passes a null image.
QString tileCover(const HomeIllustrationModel& w) {
    const QString cover = cards::text(w.coverUrl);
    if (!cover.isEmpty())
        return cards::pictureAddress(cover);
    if (w.vpic && !w.vpic->isEmpty())
        return cards::pictureAddress(cards::text(w.vpic->first().vpic));
    return {};
}
} // namespace

IllustrationTile::IllustrationTile(LikeHandler onLike, QWidget* parent)
    : BoundRow(parent), _onLike(std::move(onLike)), _pictures(new cards::CardPictures(this)),
      _like(new cards::LikeControl(this)) {
    setObjectName(QStringLiteral("illustrationTile"));
    // The id is read when the control is used, not here, so a tile bound again passes the id of
    // its present work.
    _like->setHandler([this](bool) -> QCoro::Task<bool> { return _onLike(ValueUtil::orEmpty(_work.id)); });
}

void IllustrationTile::bind(const HomeIllustrationModel& work, int) {
    _work = work;
    _pictures->reset();
    _veiled.clear();
    const QString cover = tileCover(work);
    if (!cover.isEmpty())
        _pictures->request(cover, 480);
    _like->setState(ValueUtil::orEmpty(work.up_on) == u"on", ValueUtil::stringToInt(work.UpNum));
    // A rebind brings no resize of its own, so the control is placed again by hand for its present
    // size hint. The handler does not read its argument, so null will do.
    resizeEvent(nullptr);
    update();
}

int IllustrationTile::pendingPictures() const {
    return _pictures->pending();
}

int IllustrationTile::heightForWidth(int width) const {
    return int(width * kCoverRatio) + kTileFooter;
}

QRectF IllustrationTile::coverRect() const {
    return QRectF(0, 0, width(), width() * kCoverRatio);
}

std::optional<QRectF> IllustrationTile::unlockRect() const {
    if (!cards::isLocked(_work.Tippings))
        return std::nullopt;
    const DynamicTipping tier = *_work.tipping();
    const QFontMetricsF fm(pixelFont(portfolio_style::unlockFontSize - 2));
    const QString label = cards::tippingText(tier.Cate.value_or(QString()), tier.Price.value_or(QString()));
    const QSizeF size(fm.horizontalAdvance(label) + 20, fm.height() + 12);
    // A label 80 wide in a font 16 high becomes 100 by 28. On a tile 180 wide the cover's centre
    // is (90, 120), which puts the corner at (40, 106).
    return QRectF(coverRect().center() - QPointF(size.width() / 2, size.height() / 2), size);
}

void IllustrationTile::resizeEvent(QResizeEvent*) {
    const QSize s = _like->sizeHint();
    _like->setGeometry(width() - s.width() - 6, height() - s.height() - 6, s.width(), s.height());
}

void IllustrationTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(cards::cardBackground());
    p.drawRoundedRect(QRectF(rect()), cards::pictureRadius, cards::pictureRadius);
    const QString cover = tileCover(_work);
    const QImage* image = cover.isEmpty() ? nullptr : _pictures->picture(cover);
    if (image && cards::isLocked(_work.Tippings)) {
        // The blur is computed once per address and kept until the next bind(), so repaints reuse
        // it. The pointer taken below stays valid because nothing more is inserted during this
        // call.
        auto it = _veiled.find(cover);
        if (it == _veiled.end())
            it = _veiled.insert(cover, cards::blurred(*image, 5));
        image = &it.value();
    }
    cards::paintPicture(p, coverRect(), image, cards::pictureRadius);
    if (const std::optional<QRectF> label = unlockRect()) {
        const DynamicTipping tier = *_work.tipping();
        p.setBrush(portfolio_style::unlockFill);
        p.drawRoundedRect(*label, portfolio_style::unlockRadius, portfolio_style::unlockRadius);
        p.setPen(portfolio_style::unlockText);
        // This has to be the font unlockRect() measured with, or the text would no longer match
        // its box.
        p.setFont(pixelFont(portfolio_style::unlockFontSize - 2));
        p.drawText(*label, Qt::AlignCenter,
                   cards::tippingText(tier.Cate.value_or(QString()), tier.Price.value_or(QString())));
    }
    const qreal top = coverRect().bottom() + 6;
    p.setPen(cards::nameText());
    p.setFont(cards::roleFont(cards::TextRole::title));
    const QFontMetricsF title(p.font());
    p.drawText(QRectF(8, top, width() - 16, title.height()), Qt::AlignLeft | Qt::AlignVCenter,
               title.elidedText(cards::valueOr(_work.Name_cn, cards::text(_work.Title)), Qt::ElideRight,
                                width() - 16));
    p.setPen(cards::timeText());
    p.setFont(cards::roleFont(cards::TextRole::small));
    const QFontMetricsF small(p.font());
    // With a tile of 180 and a control 50 wide this is 114: the name runs from 8 to 122 and the
    // control starts at 124.
    const qreal nameWidth = width() - 16 - _like->width();
    p.drawText(QRectF(8, height() - 6 - small.height(), nameWidth, small.height()),
               Qt::AlignLeft | Qt::AlignVCenter,
               small.elidedText(cards::text(_work.mbr_FirstName), Qt::ElideRight, nameWidth));
}

// Accepting a press on the label keeps it from the parent widgets; an ignored one is passed on to
// them by Qt.
void IllustrationTile::mousePressEvent(QMouseEvent* e) {
    const std::optional<QRectF> label = unlockRect();
    if (label && label->contains(e->position()))
        e->accept();
    else
        e->ignore();
}

void IllustrationTile::mouseReleaseEvent(QMouseEvent* e) {
    const std::optional<QRectF> label = unlockRect();
    if (e->button() == Qt::LeftButton && label && label->contains(e->position())) {
        e->accept();
        const DynamicTipping tier = *_work.tipping();
        navigation().toNamed(cards::unlockRoute(tier.TipId.value_or(QString()),
                                                ValueUtil::orEmpty(_work.MemberId), currentTimeTag()));
        return;
    }
    e->ignore(); // the list opens the work
}

} // namespace kavri

/*
 * Paints four kinds of mall card from one widget class, whose stored kind decides the picture's
 * shape, the title line and what follows the price. The subclasses only fix that kind, and
 * create() picks among them from a place and a kind word. setProduct binds an item: it sets the
 * size, rebuilds the pendant view and asks for a repaint. paintEvent then requests the picture by
 * its address and draws what is held for it. A left tap leads to the item's detail route unless
 * that is switched off.
 */
#include "kavri_app/pages/home/dress_up_mall/card/dress_cards.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"

#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/pages/home/dress_up_mall/card/own_cards.h"
#include "kavri_app/theme/dress_style.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace kavri {

namespace {

using dress_kinds::MallCard;

constexpr double mallPriceLine = 22;

// The picture fitted inside the box, centred.
void paintMallFitted(QPainter& p, const QRectF& box, const QImage* image) {
    if (!image || image->isNull())
        return;
    // The ratio is kept and the spare room split evenly: a 200 by 100 picture in a 98 by 98 box
    // becomes 98 by 49 and starts 24.5 below the top.
    const QSizeF s = QSizeF(image->size()).scaled(box.size(), Qt::KeepAspectRatio);
    const QRectF at(box.center().x() - s.width() / 2, box.center().y() - s.height() / 2, s.width(),
                    s.height());
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(at, *image);
    p.restore();
}

void paintVipBadge(QPainter& p, const QPointF& at) {
    const QString text = QStringLiteral("VIP专属");
    const QFont f = pixelFont(9, true);
    const QFontMetricsF m(f);
    // The point gives the left edge and the vertical middle, so the 14-high box starts 7 above it.
    // The 8 added to the measured text leaves 4 free on each side.
    const QRectF box(at.x(), at.y() - 7, m.horizontalAdvance(text) + 8, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(dress_style::badgeGold);
    p.drawRoundedRect(box, 3, 3);
    p.setFont(f);
    p.setPen(dress_style::badgeInk);
    p.drawText(box, Qt::AlignCenter, text);
}

} // namespace

DressMallCard::DressMallCard(MallCard kind, QWidget* parent)
    : QWidget(parent), _kind(kind), _pictures(new cards::CardPictures(this)) {
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

DressMallCard::~DressMallCard() = default;

double DressMallCard::aspectOf(MallCard kind) {
    switch (kind) {
    case MallCard::Theme:
        return 0.561;
    case MallCard::Collection:
        return 0.598;
    case MallCard::General:
    case MallCard::Pendant:
        break;
    }
    // General and pendant cards leave the switch to share this value: a width of 110 gives a
    // height of 136 once heightForWidth cuts the fraction.
    return 0.803;
}

DressMallCard* DressMallCard::create(dress_kinds::CardPlace place, const QString& kind, QWidget* parent) {
    switch (dress_kinds::mallCardFor(place, kind)) {
    case MallCard::Theme:
        return new DressThemeCard(parent);
    case MallCard::General:
        return new DressGeneralCard(parent);
    case MallCard::Pendant:
        return new DressPendantCard(parent);
    case MallCard::Collection:
        return new DressCollectionCard(parent);
    }
    return new DressThemeCard(parent);
}

QString DressMallCard::priceText(const DressProductModel& product) {
    // paintEvent draws the sign and the amount separately in two font sizes without calling this,
    // so a change of format has to be made in both places.
    return money::shortWithSign(u"¥", product.shownPrice());
}

bool DressMallCard::showsVipBadge(const DressProductModel& product) {
    return product.IsVIP.value_or(QString()) == QLatin1String("1");
}

QString DressMallCard::soldText(const DressProductModel& product) {
    // A missing count leaves the label alone, with no number after it.
    return QString(QStringLiteral("已售份数") + product.SellNum.value_or(QString()));
}

QString DressMallCard::routeOf(const DressProductModel& product) {
    return dress_kinds::detailRoute(product.id.value_or(QString()),
                                    product.Cate1.value_or(QStringLiteral("null")));
}

void DressMallCard::setProduct(const DressProductModel& product, double width) {
    _product = product;
    _width = width;
    _pictures->reset();
    setFixedSize(int(width), heightForWidth(int(width)));
    placePendant();
    update();
}

QSize DressMallCard::sizeHint() const {
    return {int(_width), heightForWidth(int(_width))};
}

int DressMallCard::heightForWidth(int width) const {
    return int(width / aspectOf(_kind));
}

// Painting and pendant placement both use this box, which keeps the avatar in the middle of its
// white square. It starts at the top edge and takes the full width; a theme card 110 wide gets a
// picture about 169 high.
QRectF DressMallCard::pictureBox() const {
    const double w = width();
    switch (_kind) {
    case MallCard::Theme:
        return {0, 0, w, w / 0.65};
    case MallCard::Collection:
        return {0, 0, w, w / 0.75};
    case MallCard::General:
    case MallCard::Pendant:
        break;
    }
    return {0, 0, w, w};
}

// The pendant is a picture view of its own, so an animated pendant plays.
void DressMallCard::placePendant() {
    if (_kind != MallCard::Pendant)
        return;
    // A recycled card is bound many times, so the former view goes first or pendants would pile
    // up. On the first binding the pointer is null and the delete does nothing.
    delete _pendant;
    BorderAvatarOptions o;
    o.borderWidth = 84;
    o.cir = 30;
    o.url2 =
        _product.PicPath.value_or(QString()).isEmpty() ? QString() : cards::pictureAddress(*_product.PicPath);
    const QString avatar = dressMemberAvatar();
    _pendant =
        ImageHelper::borderAvatar(avatar.isEmpty() ? QString() : cards::pictureAddress(avatar), 60, 60, o);
    // The card takes ownership here. Changing the parent hides a widget, hence the show() at the
    // end, and mouse transparency lets a tap on the avatar reach the card.
    _pendant->setParent(this);
    _pendant->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QRectF box = pictureBox();
    _pendant->move(int(box.center().x() - _pendant->width() / 2.0),
                   int(box.center().y() - _pendant->height() / 2.0));
    _pendant->show();
}

void DressMallCard::resizeEvent(QResizeEvent*) {
    // No layout manages the pendant, so it is centred again by hand. The pointer is null for the
    // other kinds and before the first setProduct.
    if (_pendant) {
        const QRectF box = pictureBox();
        _pendant->move(int(box.center().x() - _pendant->width() / 2.0),
                       int(box.center().y() - _pendant->height() / 2.0));
    }
}

void DressMallCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF pic = pictureBox();
    const QString address =
        _product.PicPath.value_or(QString()).isEmpty() ? QString() : cards::pictureAddress(*_product.PicPath);
    switch (_kind) {
    case MallCard::Theme:
    case MallCard::Collection:
        if (!address.isEmpty())
            _pictures->requestCovering(address, pic.size());
        cards::paintPicture(p, pic, address.isEmpty() ? nullptr : _pictures->picture(address),
                            dress_style::cardRadius);
        break;
    case MallCard::General: {
        p.setPen(Qt::NoPen);
        p.setBrush(dress_style::cardWhite);
        p.drawRoundedRect(pic, dress_style::cardRadius, dress_style::cardRadius);
        const QRectF inner = pic.adjusted(6, 6, -6, -6);
        if (!address.isEmpty()) {
            // The request is in device pixels: a card 110 wide has an inner box of 98, which asks
            // for 196 at a pixel ratio of 2.
            _pictures->request(address, int(inner.width() * devicePixelRatioF()));
            paintMallFitted(p, inner, _pictures->picture(address));
        }
        break;
    }
    case MallCard::Pendant:
        p.setPen(Qt::NoPen);
        p.setBrush(dress_style::cardWhite);
        p.drawRoundedRect(pic, dress_style::cardRadius, dress_style::cardRadius);
        break;
    }
    double y = pic.bottom() + 6;
    if (_kind == MallCard::Collection) {
        p.setFont(pixelFont(13, true));
        p.setPen(dress_style::ink);
        const QString title = _product.Title.value_or(QString()) == QLatin1String("null")
                                  ? QString()
                                  : _product.Title.value_or(QString());
        emoji::drawText(p, QRectF(0, y, width(), 18), Qt::AlignLeft | Qt::AlignVCenter,
                        emoji::elidedText(QFontMetricsF(p.font()), p.font(), title, Qt::ElideRight, width()));
        y += 20;
    }
    // The price line: a smaller "¥", the shown price, then the badge or the sold count.
    const QRectF line(0, y, width(), mallPriceLine);
    const QFont yuan = pixelFont(11, true);
    const QFont price = pixelFont(15, true);
    // A price that is no amount shows none, its "¥" with it.
    const std::optional<Money> amount = _product.shownPrice();
    p.setPen(dress_style::red);
    p.setFont(yuan);
    const double yuanW = amount ? QFontMetricsF(yuan).horizontalAdvance(QStringLiteral("¥")) : 0.0;
    if (amount)
        p.drawText(QRectF(line.left(), line.top() + 2, yuanW, line.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("¥"));
    p.setFont(price);
    const QString shown = amount ? amount->shortText() : QString();
    const double priceW = QFontMetricsF(price).horizontalAdvance(shown);
    p.drawText(QRectF(line.left() + yuanW + 1, line.top(), priceW + 2, line.height()),
               Qt::AlignLeft | Qt::AlignVCenter, shown);
    // With a sign 8 wide and an amount 30 wide, the badge or sold count starts at 44; without an
    // amount it starts at 6. The badge goes first, so a members' collection shows no sold count.
    const double after = line.left() + yuanW + priceW + 6;
    if (showsVipBadge(_product)) {
        paintVipBadge(p, QPointF(after, line.center().y()));
    } else if (_kind == MallCard::Collection) {
        p.setFont(pixelFont(10));
        p.setPen(dress_style::secondaryInk);
        p.drawText(QRectF(after, line.top(), width() - after, line.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, soldText(_product));
    }
}

void DressMallCard::mouseReleaseEvent(QMouseEvent* event) {
    // The release must fall inside the card, so dragging off it cancels the tap. The base handler
    // runs in either case and ignores the event, which passes it on to the parent widget.
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()) && _opensOnTap)
        navigation().toNamed(routeOf(_product));
    QWidget::mouseReleaseEvent(event);
}

} // namespace kavri

#include "moc_dress_cards.cpp"

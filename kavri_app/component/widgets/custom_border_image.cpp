#include "kavri_app/component/widgets/custom_border_image.h"

#include "kavri_app/component/util/label.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/utils/image/image_loader.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <cmath>

using namespace Qt::StringLiterals;

namespace kavri {

namespace {

void draw(QPainter& p, const QRectF& to, const QImage& image, const QRectF& from, bool smooth) {
    if (to.width() <= 0 || to.height() <= 0 || (from.width() <= 0 && from.height() <= 0))
        return;
    p.setRenderHint(QPainter::Antialiasing, smooth);
    p.drawImage(to, image, from);
}

// Logical v at whole device pixels, halves away from zero.
double aligned(double v, double r) {
    return std::round(v * r) / r;
}

} // namespace

void paintBorderImage(QPainter& p, QSizeF size, const QImage& image, double inset, double cornerSize,
                      double r, bool mirrored) {
    if (image.isNull() || r <= 0)
        return;
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (mirrored) {
        p.translate(size.width(), 0);
        p.scale(-1, 1);
    }
    const double R = std::ceil(size.width() * r) / r;
    const double B = std::ceil(size.height() * r) / r;
    p.setClipRect(QRectF(0, 0, R, B));
    const double c = std::ceil(cornerSize * r) / r;
    const double e = 0.5 / r;
    const double W = image.width(), H = image.height(), D = inset;
    // Corners.
    draw(p, QRectF(QPointF(0, 0), QPointF(c, c)), image, QRectF(0, 0, D, D), false);
    draw(p, QRectF(QPointF(R - c, 0), QPointF(R, c)), image, QRectF(W - D, 0, D, D), false);
    draw(p, QRectF(QPointF(0, B - c), QPointF(c, B)), image, QRectF(0, H - D, D, D), false);
    draw(p, QRectF(QPointF(R - c, B - c), QPointF(R, B)), image, QRectF(W - D, H - D, D, D), false);
    // Edges, widened by half a device pixel so no seam shows between the slices.
    draw(p, QRectF(QPointF(c - e, 0), QPointF(R - c + e, c + e)), image,
         QRectF(QPointF(D, 0), QPointF(W - D, D)), false);
    draw(p, QRectF(QPointF(c - e, B - c - e), QPointF(R - c + e, B)), image,
         QRectF(QPointF(D, H - D), QPointF(W - D, H)), false);
    draw(p, QRectF(QPointF(0, c - e), QPointF(c + e, B - c + e)), image,
         QRectF(QPointF(0, D), QPointF(D, H - D)), false);
    draw(p, QRectF(QPointF(R - c - e, c - e), QPointF(R, B - c + e)), image,
         QRectF(QPointF(W - D, D), QPointF(W, H - D)), false);
    // Centre.
    const QRectF centre(QPointF(c, c), QPointF(R - c, B - c));
    if (centre.width() > 0 && centre.height() > 0)
        draw(p, centre, image, QRectF(QPointF(D, D), QPointF(W - D, H - D)), true);
    p.restore();
}

void paintMemberMedal(QPainter& p, QSizeF size, const QImage& image, double r) {
    if (image.isNull() || r <= 0)
        return;
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const double W = image.width();
    const double w = size.width();
    p.drawImage(QRectF(0, 0, aligned(18, r), aligned(20, r)), image, QRectF(0, 0, 54, 60));
    const double right = aligned(w - 11, r);
    p.drawImage(QRectF(right, 0, aligned(11, r), aligned(20, r)), image, QRectF(W - 33, 0, 33, 60));
    const double middle = aligned(w - 11, r) - aligned(18, r);
    if (middle > 0)
        p.drawImage(QRectF(aligned(18, r), 0, middle, aligned(20, r)), image, QRectF(54, 0, W - 87, 60));
    p.restore();
}

namespace {

// A gold ribbon: a round badge at the left, a band, a pointed end at the right.
QImage drawnMedalStrip() {
    QImage strip(240, 60, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gold(0, 0, 0, 60);
    gold.setColorAt(0, QColor(QRgb(0xFFFFE7A8)));
    gold.setColorAt(1, QColor(QRgb(0xFFF2C063)));
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.drawRoundedRect(QRectF(30, 6, 240 - 30 - 12, 48), 24, 24);
    QPolygonF tip{{228, 6}, {240, 30}, {228, 54}};
    p.drawPolygon(tip);
    p.setBrush(QColor(QRgb(0xFFE2A23B)));
    p.drawEllipse(QRectF(0, 0, 60, 60));
    p.setBrush(QColor(QRgb(0xFFFFF3D1)));
    p.drawEllipse(QRectF(15, 15, 30, 30));
    p.end();
    return strip;
}

} // namespace

QImage memberMedalStrip() {
    // Every medal shows the same ribbon: drawing it for each (antialiased, in a picture 240 by 60)
    // cost the turn that brings the member's record.
    static const QImage strip = drawnMedalStrip();
    return strip;
}

// ---- frame

CustomBorderImage::CustomBorderImage(QString imageUrl, double inset, QWidget* child, double cornerSize,
                                     bool mirrored, QWidget* parent)
    : QWidget(parent), _inset(inset), _cornerSize(cornerSize), _mirrored(mirrored), _child(child) {
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(20, 20, 20, 20);
    if (child) {
        child->setMinimumSize(std::max(20, child->minimumWidth()), std::max(20, child->minimumHeight()));
        box->addWidget(child, 0, Qt::AlignCenter);
    } else {
        box->addSpacing(20);
    }
    setImageUrl(imageUrl, inset);
}

void CustomBorderImage::setImageUrl(const QString& url, double inset) {
    if (url == _url && inset == _inset)
        return;
    _url = url;
    _inset = inset;
    // The old frame stays painted until the new one arrives.
    if (!url.isEmpty())
        spawn(load(QPointer<CustomBorderImage>(this), url));
}

QCoro::Task<void> CustomBorderImage::load(QPointer<CustomBorderImage> self, QString url) {
    QImage image;
    try {
        image = (co_await ImageLoader::load(ImageSource(cards::pictureAddress(url)))).image;
    } catch (const std::exception&) {
        co_return; // a skin that never loads shows no frame
    }
    if (self && self->_url == url)
        self->setImage(image);
}

void CustomBorderImage::setImage(QImage image) {
    _image = std::move(image);
    update();
}

QSize CustomBorderImage::sizeHint() const {
    const QSize inner = _child ? _child->sizeHint().expandedTo(QSize(20, 20)) : QSize(20, 20);
    return inner + QSize(40, 40);
}

void CustomBorderImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintBorderImage(p, size(), _image, _inset, _cornerSize, devicePixelRatioF(), _mirrored);
}

// ---- medal

MemberNedal::MemberNedal(const QString& label, QImage image, QWidget* parent)
    : QWidget(parent), _image(std::move(image)), _label(new Label(label, this)) {
    // The label sits on the ribbon, which is painted 20 high: the medal is that high and no
    // more, its label in the ribbon's middle beside the round badge, so a taller row neither
    // moves the label under the ribbon nor cuts it.
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(kBadgeWidth, 0, 8, 0);
    QFont f;
    f.setPixelSize(10);
    f.setBold(true);
    _label->setFont(f);
    QPalette pal = _label->palette();
    pal.setColor(QPalette::WindowText, QColor(QRgb(0xFF7A4A08)));
    _label->setPalette(pal);
    box->addWidget(_label, 0, Qt::AlignVCenter);
    setFixedHeight(kRibbonHeight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void MemberNedal::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintMemberMedal(p, size(), _image, devicePixelRatioF());
}

} // namespace kavri

#include "moc_custom_border_image.cpp"

/*
 * Paints the previews at the top of the dress detail pages and lays out the information card
 * beneath an OC design. The pendant and prop cards draw one fitted picture in a shared preview
 * box, the pendant over the user's avatar. DressCarousel holds the paging used by both theme and
 * OC design cards, which differ only in options: the timer, clicks and callers all go through
 * turnTo, and pageBox gives painting and hit testing the same geometry. Pictures are requested
 * during painting, by address and size, and then looked up by the same address.
 */
#include "kavri_app/component/widgets/dress/dress_detail_cards.h"

#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/theme/oc_design_style.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>

namespace kavri {

namespace ds = oc_design_style;

namespace {

// The 216 px box of a pendant or prop preview, centred with 28 px above and 20 below.
QRectF dressPreviewBox(const QWidget* w) {
    // In a widget 300 wide the box starts at x = 42. The heights 28 + 216 + 20 add up to the 264
    // that both cards set as their minimum, so a change here must be made there too.
    return {(w->width() - 216) / 2.0, 28, 216, 216};
}

// Shows the whole picture centred in the box, without cropping. A missing picture draws nothing,
// so callers can pass a lookup result straight in. A 200 by 100 picture in a 140 by 140 box
// becomes 140 by 70, set 35 below the top.
void paintFitted(QPainter& p, const QRectF& box, const QImage* image) {
    if (!image || image->isNull())
        return;
    const QSizeF fitted = QSizeF(image->size()).scaled(box.size(), Qt::KeepAspectRatio);
    const QRectF at(box.center().x() - fitted.width() / 2, box.center().y() - fitted.height() / 2,
                    fitted.width(), fitted.height());
    p.drawImage(at, *image);
}

} // namespace

// The avatar address is read from the profile once, here; without a profile or head image it stays
// empty, and painting uses the built-in head asset instead.
DressDetailsPendantImageCard::DressDetailsPendantImageCard(QString pendant, QWidget* parent)
    : QWidget(parent), _image(std::move(pendant)),
      _avatar(ZorvConfig::profile() ? ZorvConfig::profile()->headImage.value_or(QString()) : QString()),
      _pictures(new cards::CardPictures(this)) {
    setObjectName(QStringLiteral("dressPendantImageCard"));
    setMinimumHeight(264);
}

void DressDetailsPendantImageCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = dressPreviewBox(this);
    p.fillRect(box, ds::previewBox);
    const QRectF frame(box.center().x() - 70, box.center().y() - 70, 140, 140);
    const QRectF face(box.center().x() - 50, box.center().y() - 50, 100, 100);
    const QString avatar =
        _avatar.isEmpty() ? QString::fromLatin1(ImageHelper::kHeadAsset) : cards::pictureAddress(_avatar);
    _pictures->requestCovering(avatar, face.size());
    const QString pendant = cards::pictureAddress(_image);
    _pictures->requestCovering(pendant, frame.size());
    // The face goes first and the pendant over it: the pendant's 140 box has the same centre as
    // the 100 face, so it reaches 20 beyond the face on each side.
    cards::paintCircleAvatar(p, face, _pictures->picture(avatar), nullptr);
    paintFitted(p, frame, _pictures->picture(pendant));
}

DressDetailsPropImageCard::DressDetailsPropImageCard(QString image, QWidget* parent)
    : QWidget(parent), _image(std::move(image)), _pictures(new cards::CardPictures(this)) {
    setObjectName(QStringLiteral("dressPropImageCard"));
    setMinimumHeight(264);
}

void DressDetailsPropImageCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = dressPreviewBox(this);
    p.fillRect(box, ds::previewBox);
    const QString address = cards::pictureAddress(_image);
    _pictures->request(address, 432);
    paintFitted(p, box, _pictures->picture(address));
}

DressCarousel::DressCarousel(QStringList images, DressCarouselOptions options, QWidget* parent)
    : QWidget(parent), _images(std::move(images)), _options(options),
      _pictures(new cards::CardPictures(this)) {
    setMinimumHeight(_images.isEmpty() ? 0 : _options.height + 20);
    // Only the pages beside the current one answer a press (they turn the carousel): the
    // pointing hand shows over them alone.
    setMouseTracking(true);
    // With a single page there is nothing to turn to, so no timer is made and `_timer` stays
    // unset, which the destructor checks for.
    if (_options.autoTurnMs > 0 && _images.size() > 1)
        _timer = scheduler().periodic(_options.autoTurnMs, this, [this] { next(); });
}

DressCarousel::~DressCarousel() {
    // The periodic callback holds a bare `this`, so it must stop with the carousel.
    if (_timer)
        scheduler().cancel(_timer);
}

void DressCarousel::turnTo(int index) {
    if (_images.isEmpty())
        return;
    // The remainder of a negative number is negative in C++, hence the added size: for five pages,
    // -1 becomes -1 + 5 = 4, the last page, and 5 becomes 0. Without wrapping the index stops at
    // either end.
    if (_options.wraps)
        index = ((index % int(_images.size())) + int(_images.size())) % int(_images.size());
    else
        index = std::clamp(index, 0, int(_images.size()) - 1);
    // Clamping or wrapping can lead back to the page already shown; returning here keeps
    // pageChanged for real changes.
    if (index == _current)
        return;
    // The new page is stored before the signal goes out, so a slot that turns the carousel again
    // starts from it.
    _current = index;
    update();
    Q_EMIT pageChanged(index);
}

void DressCarousel::next() {
    turnTo(_current + 1);
}

// The box of the page `offset` places from the current one, in widget coordinates; neighbours
// shrink to 85 % about their own centre. With a width of 400, a share of 0.8 and a height of 264,
// the current page spans x 40 to 360, and the next is 272 wide and starts at 384, so 16 px of it
// show.
QRectF DressCarousel::pageBox(int offset) const {
    const double pageWidth = width() * _options.pageShare;
    const double scale = offset == 0 ? 1.0 : 0.85;
    const double w = pageWidth * scale;
    const double h = _options.height * scale;
    const double centre = width() / 2.0 + offset * pageWidth;
    return {centre - w / 2, (_options.height - h) / 2, w, h};
}

void DressCarousel::paintEvent(QPaintEvent*) {
    if (_images.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int n = int(_images.size());
    // The current page comes last, so it lies on top wherever pages meet.
    for (int offset : {-1, 1, 0}) {
        int index = _current + offset;
        // Neighbours wrap only from three pages on. With two, the other page would appear on both
        // sides at once; so it is drawn on its real side only, though turnTo still wraps.
        if (_options.wraps && n > 2)
            index = (index + n) % n;
        if (index < 0 || index >= n)
            continue;
        // The 6 px taken off either side leave a gap between pages; turnAt tests the full box, gap
        // included.
        const QRectF box = pageBox(offset).adjusted(6, 0, -6, 0);
        const QString address = cards::pictureAddress(_images.at(index));
        _pictures->requestCovering(address, box.size());
        if (_options.cover) {
            cards::paintPicture(p, box, _pictures->picture(address), 12);
        } else {
            QPainterPath clip;
            clip.addRoundedRect(box, 12, 12);
            // paintFitted draws square corners, so the clip rounds them. Saving and restoring
            // keeps this clip from cutting the next page and the dots.
            p.save();
            p.setClipPath(clip);
            paintFitted(p, box, _pictures->picture(address));
            p.restore();
        }
    }
    if (_options.dots && n > 1) {
        const double right = width() - 30;
        const double y = _options.height - 8 - 6;
        for (int i = 0; i < n; ++i) {
            // Each dot sits in a slot of 16 with 5 px on both sides, and the slots end 30 from the
            // right edge. For three dots in a width of 400, x is 327, 343 and 359.
            const double x = right - (n - i) * 16 + 5;
            p.setPen(Qt::NoPen);
            p.setBrush(i == _current ? ds::dotOn : ds::dotOff);
            p.drawEllipse(QRectF(x, y, 6, 6));
        }
    }
}

// Tells which way a press at this point turns the carousel: -1, 1, or 0 for no turn. The hover
// cursor and the release handler both ask it, so the hand shows exactly where a click works.
int DressCarousel::turnAt(QPointF at) const {
    int step = 0;
    if (pageBox(-1).contains(at) && at.x() < pageBox(0).left())
        step = -1;
    else if (pageBox(1).contains(at) && at.x() > pageBox(0).right())
        step = 1;
    // Only over a page that is drawn there (as paintEvent picks them).
    const int n = int(_images.size());
    // The same rule as in paintEvent; the two must change together, or presses would answer where
    // no page is drawn. The `n > 2` test also keeps an empty carousel from dividing by zero.
    int index = _current + step;
    if (_options.wraps && n > 2)
        index = (index + n) % n;
    return step != 0 && index >= 0 && index < n ? step : 0;
}

void DressCarousel::mouseMoveEvent(QMouseEvent* e) {
    if (turnAt(e->position()) != 0)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    QWidget::mouseMoveEvent(e);
}

void DressCarousel::leaveEvent(QEvent* e) {
    // No move event arrives once the pointer is outside, so the hand is taken back here.
    unsetCursor();
    QWidget::leaveEvent(e);
}

void DressCarousel::mouseReleaseEvent(QMouseEvent* e) {
    if (const int step = turnAt(e->position()))
        turnTo(_current + step);
}

DressDetailsThemeImageCard::DressDetailsThemeImageCard(QStringList images, QWidget* parent)
    : DressCarousel(std::move(images), DressCarouselOptions{}, parent) {
    setObjectName(QStringLiteral("dressThemeImageCard"));
}

namespace {

DressCarouselOptions ocDesignCarousel() {
    DressCarouselOptions o;
    o.height = 264;
    o.pageShare = 0.8;
    // Wrapping also keeps the timed turning going: after the last page, next() returns to the
    // first instead of stopping there.
    o.wraps = true;
    o.autoTurnMs = OCDressDetailImageCard::kTurnMs;
    o.dots = true;
    o.cover = true;
    return o;
}

// The kind's chip: white text on the kind's colour.
class OcDressKindChip final : public Label {
public:
    OcDressKindChip(const QString& kind, const QColor& colour) : Label(kind), _colour(colour) {
        setObjectName(QStringLiteral("dressKindChip"));
        setFont(pixelFont(10));
        setContentsMargins(6, 2, 6, 2);
        QPalette pal = palette();
        pal.setColor(QPalette::WindowText, ds::kindText);
        setPalette(pal);
        // Maximum stops the chip from growing past its text and margins when the row has room to
        // spare.
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(_colour);
        p.drawRoundedRect(QRectF(rect()), 3, 3);
        // Two painters must not be active on one widget, so this one ends before the base class
        // paints the text over the coloured ground.
        p.end();
        Label::paintEvent(e);
    }

private:
    QColor _colour;
};

// The creator's avatar, name and arrow; a tap opens the creator's page.
class OcDressCreatorRow final : public QWidget {
public:
    OcDressCreatorRow(const OCDressInformation& info, std::function<void()> open) : _open(std::move(open)) {
        setObjectName(QStringLiteral("dressCreatorRow"));
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        AvatarOptions o;
        o.width = 20;
        o.height = 20;
        row->addWidget(ImageHelper::avatar(cards::pictureAddress(info.creatorFace), o));
        QLabel* name = textLabel(ValueUtil::truncateString(info.creatorName, 15), 13, oc_style::ink());
        name->setObjectName(QStringLiteral("dressCreatorName"));
        row->addWidget(name);
        row->addWidget(textLabel(QStringLiteral("›"), 13, oc_style::hint()));
        row->addStretch(1);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        // A press that is dragged off the row before release opens nothing.
        if (rect().contains(e->position().toPoint()) && _open)
            callCopy(_open);
    }

private:
    std::function<void()> _open;
};

} // namespace

OCDressDetailImageCard::OCDressDetailImageCard(QStringList images, QWidget* parent)
    : DressCarousel(std::move(images), ocDesignCarousel(), parent) {
    setObjectName(QStringLiteral("ocDressDetailImageCard"));
}

// Gives either exactly three parts (small lead, large value, small ending) or none, and the
// constructor relies on that. Something for sale shows its price; otherwise level 3 gives "亲密度",
// "LV.3" and "/永久".
QStringList OCDressDetailsInformationCard::priceLine(const OCDressInformation& info) {
    // A price that is no amount shows no line, never "¥abc" or "¥inf".
    if (info.forSale)
        return money::shown(info.price) ? QStringList{QStringLiteral("¥"), money::shownShortText(info.price),
                                                      QStringLiteral("/永久")}
                                        : QStringList();
    // A level that could not be read shows no line, never "LV." before nothing.
    if (info.level.isEmpty())
        return {};
    return {QStringLiteral("亲密度"), QStringLiteral("LV.") + info.level, QStringLiteral("/永久")};
}

// Fourteen characters still fit whole; a title of fifteen is cut to thirteen and gets three dots.
// The size counts UTF-16 units, so an emoji may count as two.
QString OCDressDetailsInformationCard::shortTitle(const QString& title) {
    return title.size() > 14 ? title.left(13) + QStringLiteral("...") : title;
}

OCDressDetailsInformationCard::OCDressDetailsInformationCard(OCDressInformation info, QWidget* parent)
    : QWidget(parent), _info(std::move(info)) {
    setObjectName(QStringLiteral("ocDressInformationCard"));
    fillBackground(this, oc_style::card());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 14);
    column->setSpacing(8);
    // Read from `_info`, since the `info` parameter has been moved from by now.
    const QStringList parts = priceLine(_info);
    QLabel* price = textLabel(QString(), 14, ds::priceRed, true);
    price->setObjectName(QStringLiteral("dressPriceLine"));
    // Rich text is needed for two font sizes in one label. The lead and the value are therefore
    // escaped, so that a "<" in them shows as a character and does not start a tag.
    price->setTextFormat(Qt::RichText);
    // A price that is no amount has no line at all.
    if (parts.size() == 3)
        price->setText(QStringLiteral("<span style=\"font-size:14px\">") + parts.at(0).toHtmlEscaped() +
                       QStringLiteral("</span><span style=\"font-size:30px;font-weight:700\">") +
                       parts.at(1).toHtmlEscaped() +
                       QStringLiteral("</span><span style=\"font-size:14px\">") + parts.at(2) +
                       QStringLiteral("</span>"));
    else
        price->hide();
    column->addWidget(price);
    QLabel* title = textLabel(shortTitle(_info.title), 16, oc_style::ink(), true);
    title->setObjectName(QStringLiteral("dressTitle"));
    column->addWidget(title);
    QLabel* description = plainTextLabel(_info.description, 13, oc_style::secondary());
    description->setObjectName(QStringLiteral("dressDescription"));
    description->setWordWrap(true);
    column->addWidget(description);
    // The colour as hexadecimal digits, with or without the "#" the server sometimes leaves.
    QString hex = _info.kindColour;
    // "#FF8800" and "FF8800" both end up as "#FF8800" below.
    if (hex.startsWith(QLatin1Char('#')))
        hex.remove(0, 1);
    QColor colour(QStringLiteral("#") + hex);
    // Text that names no colour falls back to the default, so the chip's white text keeps a ground
    // to stand on.
    if (hex.isEmpty() || !colour.isValid())
        colour = ds::defaultKind;
    auto* chipRow = new QHBoxLayout;
    chipRow->addWidget(new OcDressKindChip(_info.kind, colour));
    chipRow->addStretch(1);
    column->addLayout(chipRow);
    // Capturing `this` holds because the layout makes the row a child of this card, so the row and
    // its callback go when the card goes.
    column->addWidget(new OcDressCreatorRow(_info, [this] { openCreator(); }));
}

void OCDressDetailsInformationCard::openCreator() const {
    // The time tag is made at the tap, not when the card is built, so each opening carries its
    // own.
    navigation().toNamed(
        routeText(QStringLiteral("/painter/detail"),
                  {{QStringLiteral("id"), _info.creatorId}, {QStringLiteral("timeTag"), currentTimeTag()}}));
}

} // namespace kavri

#include "moc_dress_detail_cards.cpp"

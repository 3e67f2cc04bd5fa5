/*
 * Builds the cards of the member's own items from child widgets. The base class compares the ids,
 * makes the bordered box and lays it in a column; each derived constructor then fills the box and
 * finishes with addLines, or with markWorn alone where the text lies inside the box. Worn and
 * selected are settled at construction and have no setters, so a changed choice needs new cards.
 */
#include "kavri_app/pages/home/dress_up_mall/card/own_cards.h"

#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/config/app_settings.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/theme/dress_style.h"
#include "kavri_app/utils/value_util.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace kavri {

namespace {

constexpr int ownCardSide = 110;
constexpr int ownCardBorder = 2;

// The card's box: white and rounded, its border red while the item is selected.
class OwnCardBox final : public QWidget {
public:
    OwnCardBox(QSize size, bool selected, QWidget* parent) : QWidget(parent), _selected(selected) {
        setFixedSize(size);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The pen is 2 wide and centred on its path, so an inset of 1 keeps the whole border
        // inside the widget.
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        // An unselected box has a white border of the same width, so selecting an item changes the
        // colour and not the space left for the picture.
        p.setPen(QPen(_selected ? dress_style::red : dress_style::cardWhite, ownCardBorder));
        p.setBrush(dress_style::cardWhite);
        p.drawRoundedRect(r, dress_style::cardRadius, dress_style::cardRadius);
    }

private:
    bool _selected;
};

QWidget* ownPicture(const QString& url, int w, int h, ImageFit fit, QWidget* parent) {
    WHImageOptions o;
    o.fit = fit;
    // An empty address stays empty instead of being completed to one without a file. The new view
    // belongs to the given parent, and the caller moves it into place.
    QWidget* pic = ImageHelper::loadWHImage(url.isEmpty() ? QString() : cards::pictureAddress(url), w, h, o);
    pic->setParent(parent);
    pic->setAttribute(Qt::WA_TransparentForMouseEvents);
    return pic;
}

// The member's avatar in a frame of 84 (or alone), centred in the box.
void placeOwnAvatar(QWidget* box, const QString& frame) {
    BorderAvatarOptions o;
    o.borderWidth = 84;
    o.cir = 30;
    o.url2 = frame;
    const QString avatar = dressMemberAvatar();
    QWidget* a =
        ImageHelper::borderAvatar(avatar.isEmpty() ? QString() : cards::pictureAddress(avatar), 60, 60, o);
    a->setParent(box);
    // The position comes from the size the finished view reports: one 84 wide in a box of 110
    // starts at 13.
    a->move((box->width() - a->width()) / 2, (box->height() - a->height()) / 2);
    a->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString remainNote(const QString& remain) {
    // An empty time gives an empty note, which addLines leaves out; the theme card tests for it
    // first and writes its own words instead.
    return remain.isEmpty() ? QString() : QString(QStringLiteral("还剩") + remain);
}

} // namespace

QString dressMemberAvatar() {
    // The profile pointer can be null, so it is tested before the image address is read.
    return ZorvConfig::profile() ? ZorvConfig::profile()->headImage.value_or(QString()) : QString();
}

OwnCardBase::OwnCardBase(QString ownId, const QString& wornId, const QString& selectedId, QSize boxSize,
                         QWidget* parent)
    : QWidget(parent), _ownId(std::move(ownId)), _worn(_ownId == wornId), _selected(_ownId == selectedId) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    _box = new OwnCardBox(boxSize, _selected, this);
    column->addWidget(_box);
    setFixedWidth(boxSize.width());
}

OwnCardBase::~OwnCardBase() = default;

void OwnCardBase::addLines(const QString& title, const QString& note) {
    // The cast holds because the constructor installs a QVBoxLayout and nothing here replaces it.
    auto* column = static_cast<QVBoxLayout*>(layout());
    QLabel* name = textLabel(ValueUtil::truncateString(title, 8), 13, dress_style::ink, this);
    name->setObjectName(QStringLiteral("ownTitle"));
    name->setAlignment(Qt::AlignCenter);
    column->addWidget(name);
    if (!note.isEmpty()) {
        QLabel* n = textLabel(note, 11, dress_style::secondaryInk, this);
        n->setObjectName(QStringLiteral("ownNote"));
        n->setAlignment(Qt::AlignCenter);
        column->addWidget(n);
    }
    column->addStretch(1);
    markWorn();
    // The height is fixed from the layout once the lines are in it, so this function must come
    // last and run once per card; a card without a note ends up shorter.
    setFixedHeight(sizeHint().height());
}

void OwnCardBase::markWorn() {
    // The worn mark lies over the box's top right corner, above the picture.
    if (!_worn)
        return;
    // The mark is a child of the box, not of the card, so its position counts from the box's
    // corner: 110 - 6 - 16 = 88 across and 6 down. A picture added to the box afterwards would
    // cover it, which is why the cards place theirs first.
    auto* mark = new GeneralCheckIcon(true, _box);
    mark->setObjectName(QStringLiteral("wornMark"));
    mark->move(_box->width() - 6 - mark->width(), 6);
    mark->raise();
}

OwnThemeCard::OwnThemeCard(const QString& wornId, const QString& selectedId, const OwnItem& item,
                           QWidget* parent)
    : OwnCardBase(item.proId, wornId, selectedId, {ownCardSide, 220}, parent) {
    // The theme card carries its two lines inside its box, under the picture.
    QWidget* pic = ownPicture(item.picture, ownCardSide - 2 * ownCardBorder, 169, ImageFit::cover, box());
    pic->move(ownCardBorder, ownCardBorder);
    QLabel* name = textLabel(ValueUtil::truncateString(item.title, 8), 13, dress_style::ink, box());
    name->setObjectName(QStringLiteral("ownTitle"));
    name->setGeometry(6, 174, ownCardSide - 12, 18);
    QLabel* note =
        textLabel(item.remainTime.isEmpty() ? QStringLiteral("永久使用") : remainNote(item.remainTime), 11,
                  dress_style::secondaryInk, box());
    note->setObjectName(QStringLiteral("ownNote"));
    note->setGeometry(6, 194, ownCardSide - 12, 16);
    // This card does not use addLines, so it has to set the worn mark and the fixed height itself.
    markWorn();
    setFixedHeight(220);
}

OwnThemeSideCard::OwnThemeSideCard(const QString& wornId, const QString& selectedId, const OwnItem& item,
                                   QWidget* parent)
    : OwnCardBase(item.proId, wornId, selectedId, {ownCardSide, ownCardSide}, parent) {
    const int inner = ownCardSide - 2 * ownCardBorder;
    ownPicture(item.picture, inner, inner, ImageFit::contain, box())->move(ownCardBorder, ownCardBorder);
    // An empty number and "0" both mean that no number is drawn.
    if (!item.frameNumber.isEmpty() && item.frameNumber != QLatin1String("0")) {
        auto* number = new Label(item.frameNumber, box());
        number->setObjectName(QStringLiteral("frameNumber"));
        QFont f(QStringLiteral("FrameNumberFont"));
        f.setPointSize(9);
        number->setFont(f);
        number->setAlignment(Qt::AlignCenter);
        // The label covers the whole box so that its centred text falls on the middle of the
        // picture; being created later, it lies above it.
        number->setGeometry(0, 0, ownCardSide, ownCardSide);
        number->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    addLines(item.title, remainNote(item.remainTime));
}

OwnBubbleCard::OwnBubbleCard(const QString& wornId, const QString& selectedId, const OwnItem& item,
                             QWidget* parent)
    : OwnCardBase(item.proId, wornId, selectedId, {ownCardSide, ownCardSide}, parent) {
    const int inner = ownCardSide - 2 * ownCardBorder;
    ownPicture(item.picture, inner, inner, ImageFit::contain, box())->move(ownCardBorder, ownCardBorder);
    addLines(item.title, remainNote(item.remainTime));
}

OwnPendantCard::OwnPendantCard(const QString& wornId, const QString& selectedId, const OwnItem& item,
                               QWidget* parent)
    : OwnCardBase(item.proId, wornId, selectedId, {ownCardSide, ownCardSide}, parent) {
    // A relative frame address is completed with the image host's base address.
    const QString host = AppSettings::imageHost();
    // An address that already begins with the host is used unchanged, so the base is not put in
    // front twice. An empty one stays empty and gives an avatar without a frame.
    const QString frame = item.picture.isEmpty() || item.picture.startsWith(host)
                              ? item.picture
                              : cards::pictureAddress(item.picture);
    placeOwnAvatar(box(), frame);
    addLines(item.title, remainNote(item.remainTime));
}

OwnBubbleDefaultCard::OwnBubbleDefaultCard(const QString& wornId, const QString& selectedId, QWidget* parent)
    : OwnCardBase(QStringLiteral("0"), wornId, selectedId, {ownCardSide, ownCardSide}, parent) {
    addLines(QStringLiteral("默认"), QString());
}

OwnPendantDefaultCard::OwnPendantDefaultCard(const QString& wornId, const QString& selectedId,
                                             QWidget* parent)
    : OwnCardBase(QStringLiteral("0"), wornId, selectedId, {ownCardSide, ownCardSide}, parent) {
    // The empty frame address leaves the avatar alone in the box.
    placeOwnAvatar(box(), QString());
    addLines(QStringLiteral("默认"), QString());
}

} // namespace kavri

#include "moc_own_cards.cpp"

/*
 * Builds the image area at the top of an item's page: a single centred picture, or for a
 * collection a fixed-height card with a carousel, a page counter and a title panel over a painted
 * gradient. The collection card places its parts by hand, so its constructor sets the vertical
 * positions and resizeEvent supplies the widths. The carousel's page signal drives the counter,
 * and the bag button only calls the callback it was given.
 */
#include "kavri_app/pages/home/dress_up_mall/dress_details/image_card/dress_image_cards.h"

#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/dress/dress_detail_cards.h"
#include "kavri_app/pages/home/dress_up_mall/dress_details/information_card/dress_information_cards.h"
#include "kavri_app/theme/dress_style.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri {

// Takes the raw image path and makes the address itself; an empty path is passed on as empty.
DressDetailsGeneralImageCard::DressDetailsGeneralImageCard(const QString& image, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("dressGeneralImageCard"));
    QVBoxLayout* v = blocks::columnOf(this, 0, QMargins(0, 28, 0, 20));
    WHImageOptions o;
    o.fit = ImageFit::contain;
    QWidget* pic =
        ImageHelper::loadWHImage(image.isEmpty() ? QString() : cards::pictureAddress(image), 304, 172, o);
    v->addWidget(pic, 0, Qt::AlignHCenter);
}

DressDetailsCollectImageCard::DressDetailsCollectImageCard(QStringList images, const QString& title,
                                                           const QString& price, const QString& isVip,
                                                           bool inCart, std::function<void()> onBag,
                                                           QWidget* parent)
    : QWidget(parent), _images(std::move(images)) {
    setObjectName(QStringLiteral("dressCollectImageCard"));
    // The upper 524 hold the gradient and the carousel, the lower 96 the panel, 620 in all.
    // paintEvent and resizeEvent use the same figures and have to change with them.
    setFixedHeight(524 + 96);
    // Without images neither the carousel nor the counter is made, which is why resizeEvent tests
    // both.
    if (!_images.isEmpty()) {
        QStringList addresses;
        for (const QString& i : _images)
            addresses.append(cards::pictureAddress(i));
        _carousel = new DressDetailsThemeImageCard(addresses, this);
        // The width of 10 is a placeholder until the first resizeEvent. The carousel ends at 88 +
        // 410 = 498, above the panel.
        _carousel->setGeometry(0, 88, 10, 410);
        connect(_carousel, &DressCarousel::pageChanged, this, [this](int index) {
            // The signal's index starts at 0 and the counter at 1, so index 2 of 5 images reads
            // "3/5".
            _page = index + 1;
            _counter->setText(counterText());
        });
        // Made after the carousel, so it is stacked on top of it.
        _counter = textLabel(counterText(), 10, dress_style::onRed, this);
        _counter->setObjectName(QStringLiteral("collectCounter"));
        _counter->setAlignment(Qt::AlignCenter);
        _counter->setFixedSize(40, 18);
        _counter->setStyleSheet(QStringLiteral("background:rgba(0,0,0,0.4);border-radius:9px;"));
    }
    auto* panel = new QWidget(this);
    // The name is used twice: the style sheet selects the panel by it, which keeps the white
    // background off its children, and resizeEvent finds the panel by it.
    panel->setObjectName(QStringLiteral("collectPanel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("#collectPanel{background:#FFFFFF;border-top-left-radius:16px;"
                                        "border-top-right-radius:16px;}"));
    QVBoxLayout* pv = blocks::columnOf(panel, 8, QMargins(16, 16, 16, 12));
    QLabel* name = textLabel(ValueUtil::truncateString(title, 14), 20, dress_style::ink, true, panel);
    name->setObjectName(QStringLiteral("collectTitle"));
    pv->addWidget(name);
    auto* row = new QHBoxLayout;
    // A price with nothing to show leaves the label empty, without a lone sign or "/永久".
    row->addWidget(
        textLabel(dress_info::priceShown(price).isEmpty()
                      ? QString()
                      : QString(money::shortWithSign(u"¥", money::shown(price)) + QStringLiteral("/永久")),
                  20, dress_style::red, true, panel));
    if (isVip == QLatin1String("1")) {
        QLabel* chip = textLabel(QStringLiteral("VIP专属"), 11, dress_style::badgeInk, panel);
        chip->setStyleSheet(QString(QStringLiteral("background:") + dress_style::badgeGold.name() +
                                    QStringLiteral(";border-radius:3px;padding:1px 4px;")));
        row->addWidget(chip);
    }
    row->addStretch(1);
    // inCart is read once here, so the text and colour stay as they are until a new card is built.
    auto* bag = new QPushButton(inCart ? QStringLiteral("取消加入") : QStringLiteral("+ 加入购物袋"), panel);
    bag->setObjectName(QStringLiteral("infoBagButton"));
    bag->setFixedHeight(28);
    bag->setCursor(Qt::PointingHandCursor);
    bag->setStyleSheet(
        QString(QStringLiteral("QPushButton{border:none;border-radius:14px;padding:0 12px;font-size:12px;"
                               "color:#B0302F;background:") +
                (inCart ? QStringLiteral("#EEEEEE") : QStringLiteral("#FFB35C")) + QStringLiteral(";}")));
    connect(bag, &QPushButton::clicked, this, [onBag] {
        if (onBag)
            onBag();
    });
    row->addWidget(bag);
    pv->addLayout(row);
    panel->setGeometry(0, 524, 10, 96);
    panel->setObjectName(QStringLiteral("collectPanel"));
}

QString DressDetailsCollectImageCard::counterText() const {
    return QStringLiteral("%1/%2").arg(_page).arg(_images.size());
}

void DressDetailsCollectImageCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, 524);
    g.setColorAt(0, QColor(QRgb(0xFF3A2E5C)));
    g.setColorAt(1, QColor(QRgb(0xFFB98BD9)));
    // The fill runs 16 past the panel's top edge at 524, so the gradient and not the page shows
    // behind the panel's rounded corners of radius 16.
    p.fillRect(QRect(0, 0, width(), 540), g);
}

// Gives the hand-placed children their real width; no layout does it for them.
void DressDetailsCollectImageCard::resizeEvent(QResizeEvent*) {
    // The children follow the width.
    if (_carousel)
        _carousel->setGeometry(0, 88, width(), 410);
    if (_counter)
        _counter->move(width() - 16 - _counter->width(), 464);
    if (auto* panel = findChild<QWidget*>(QStringLiteral("collectPanel")))
        panel->setGeometry(0, 524, width(), 96);
}

} // namespace kavri

#include "moc_dress_image_cards.cpp"

/*
 * Builds the item page's three information cards from plain values and paints their grounds. The
 * small builders at the top are shared, and the card constructors stack their widgets in one
 * column. Data flows one way: a constructor reads its values once and stores none of them, so a
 * changed price, quantity or cart state needs a new card. Taps leave through the callbacks handed
 * in, apart from the creator row, which navigates by itself, and the description, which unfolds in
 * place. A callback may be empty; the push buttons here test for that before calling it.
 */
#include "kavri_app/pages/home/dress_up_mall/dress_details/information_card/dress_information_cards.h"

#include "kavri_app/component/dialogs/numeric_keypad.h"
#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/banners.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/elided_lines.h"
#include "kavri_app/component/widgets/long_text.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/theme/dress_style.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace ist = dress_style;

// Makes a label that shows its text literally. Titles, names and descriptions arrive as data, and
// a QLabel left on its automatic format would render a text that looks like HTML as markup. The
// object name is optional and gives the label a handle for lookup.
QLabel* infoText(const QString& text, int size, const QColor& colour, bool bold, QWidget* parent,
                 const char* name = nullptr) {
    QLabel* l = textLabel(text, size, colour, bold, parent);
    l->setTextFormat(Qt::PlainText);
    if (name)
        l->setObjectName(QLatin1String(name));
    return l;
}

// Paints in two passes, and the order matters: the white rounded box covers the whole widget, then
// a head 80 pixels tall is laid over its top. The gradient runs in widget coordinates from white
// at y 0 to cream at y 80, so the tint does not stretch with the card's height.
void paintInfoCard(QWidget* w) {
    QPainter p(w);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(w->rect()), 8, 8);
    p.fillPath(box, ist::cardWhite);
    QLinearGradient g(0, 0, 0, 80);
    g.setColorAt(0, ist::cardWhite);
    g.setColorAt(1, QColor(QRgb(0xFFFFF7EC)));
    QPainterPath head;
    head.addRoundedRect(QRectF(0, 0, w->width(), 80), 8, 8);
    p.fillPath(head, g);
}

// "¥", the price and "/永久"; the VIP chip after it.
QWidget* priceLine(const QString& price, const QString& isVip, QWidget* parent) {
    auto* w = new QWidget(parent);
    QHBoxLayout* h = blocks::rowOf(w, 2);
    // The currency sign appears only with a figure: a price that yields no text would otherwise
    // leave a lone "¥". The figure's label is added either way, so "infoPrice" can be found even
    // when it is empty. Bottom alignment keeps the 14 pixel sign and suffix down beside the 30
    // pixel figure.
    if (!dress_info::priceShown(price).isEmpty())
        h->addWidget(infoText(QStringLiteral("¥"), 14, ist::red, true, w), 0, Qt::AlignBottom);
    h->addWidget(infoText(dress_info::priceShown(price), 30, ist::red, true, w, "infoPrice"), 0,
                 Qt::AlignBottom);
    h->addWidget(infoText(QStringLiteral("/永久"), 14, ist::red, true, w), 0, Qt::AlignBottom);
    // The flag is compared as text, so just the exact string "1" brings the chip; an empty value,
    // "0" or "null" leaves it out.
    if (isVip == QLatin1String("1")) {
        QLabel* chip = infoText(QStringLiteral("VIP专属"), 11, ist::badgeInk, false, w, "infoVipChip");
        chip->setStyleSheet(QString(QStringLiteral("background:") + ist::badgeGold.name() +
                                    QStringLiteral(";border-radius:3px;padding:1px 4px;")));
        h->addSpacing(6);
        h->addWidget(chip, 0, Qt::AlignBottom);
    }
    return w;
}

// The caller chooses the wording and inCart chooses just the ground: grey when the item is in the
// bag, orange when it is not. The radius of 14 is half the fixed height of 28, which gives round
// ends; change the two together.
QPushButton* bagButton(bool inCart, const QString& text, std::function<void()> onTap, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QStringLiteral("infoBagButton"));
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedHeight(28);
    b->setStyleSheet(
        QString(QStringLiteral("QPushButton{border:none;border-radius:14px;padding:0 12px;font-size:12px;"
                               "color:#B0302F;background:") +
                (inCart ? QStringLiteral("#EEEEEE") : QStringLiteral("#FFB35C")) + QStringLiteral(";}")));
    // The callback is moved into the connection, and the button itself is the context object, so
    // both go when the button is destroyed. The test inside is needed because calling an empty
    // std::function throws.
    QObject::connect(b, &QPushButton::clicked, b, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
    return b;
}

// The full and the short banner differ in object name and in wording. The style sheet selects by
// those two names, which keeps the border and ground on the box and off the labels inside it; a
// renamed banner would lose its look unless the sheet is changed too.
QWidget* vipBanner(bool full, std::function<void()> onTap, QWidget* parent) {
    auto* banner = blocks::tapBox(std::move(onTap), parent);
    banner->setObjectName(full ? QStringLiteral("infoVipBanner") : QStringLiteral("infoVipBannerShort"));
    banner->setFixedHeight(28);
    banner->setStyleSheet(
        QStringLiteral("#infoVipBanner,#infoVipBannerShort{background:#FFF6E5;border:1px solid "
                       "#E9C07F;border-radius:4px;}"));
    QHBoxLayout* h = blocks::rowOf(banner, 6, QMargins(8, 0, 8, 0));
    h->addWidget(infoText(QStringLiteral("VIP"), 10, ist::badgeInk, true, banner));
    h->addWidget(
        infoText(full ? QStringLiteral("此装扮可购买，还能享更多权益") : QStringLiteral("还能享更多权益"), 11,
                 ist::goldInk, false, banner));
    h->addStretch(1);
    h->addWidget(infoText(QStringLiteral("立即开通"), 10, QColor(QRgb(0xFFB0302F)), true, banner));
    h->addWidget(blocks::forwardChevron(banner, 8));
    // The labels and the chevron let the mouse through, so a tap on any of them reaches the box
    // beneath. This has to run after the last child is added, since findChildren sees only what
    // exists at that moment.
    for (QWidget* c : banner->findChildren<QWidget*>())
        c->setAttribute(Qt::WA_TransparentForMouseEvents);
    return banner;
}

// The id is captured by value because the tap comes long after this call has returned. The route
// is put together inside the tap handler, so its time tag is the moment of the tap and not the
// moment the card was built.
QWidget* creatorRow(const QString& face, const QString& name, const QString& creatorId, QWidget* parent) {
    auto* row =
        blocks::tapBox([creatorId] { navigation().toNamed(dress_info::creatorRoute(creatorId)); }, parent);
    row->setObjectName(QStringLiteral("infoCreator"));
    QHBoxLayout* h = blocks::rowOf(row, 6);
    AvatarOptions ao;
    ao.width = 20;
    ao.height = 20;
    ao.cir = 10;
    // An empty face and the literal text "null" both count as no picture and pass an empty address
    // to the avatar; only a real value is turned into a picture address. The corner radius of 10
    // is half of the 20 pixel side, which makes the picture round.
    h->addWidget(ImageHelper::avatar(
        face.isEmpty() || face == QLatin1String("null") ? QString() : cards::pictureAddress(face), ao));
    h->addWidget(infoText(ValueUtil::truncateString(name, 15), 13, ist::ink, false, row));
    h->addStretch(1);
    h->addWidget(blocks::forwardChevron(row, 10));
    for (QWidget* c : row->findChildren<QWidget*>())
        c->setAttribute(Qt::WA_TransparentForMouseEvents);
    return row;
}

// "说明" and the text: two lines and "展开" until expanded. Folded, only what the two lines hold
// is laid out, and whether there is more is told from the same lines; the whole text is laid out
// only once it is asked for.
QWidget* descriptionRow(const QString& text, QWidget* parent) {
    constexpr int kFoldedLines = 2;
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("infoDescription"));
    QHBoxLayout* h = blocks::rowOf(w, 10);
    h->addWidget(infoText(QStringLiteral("说明"), 14, ist::secondaryInk, false, w), 0, Qt::AlignTop);
    auto* column = new QWidget(w);
    QVBoxLayout* v = blocks::columnOf(column, 2);
    auto* body = new ElidedLines(text, kFoldedLines, ElidedLines::Flow::AsWritten, ist::ink, column);
    body->setObjectName(QStringLiteral("infoDescriptionText"));
    body->setFont(pixelFont(12));
    v->addWidget(body);
    // Asked once, while the row is being built. Whether "展开" exists is settled here and is not
    // looked at again when the card is resized.
    if (body->goesOn(260)) {
        auto* more = new QPushButton(QStringLiteral("展开"), column);
        more->setObjectName(QStringLiteral("infoExpand"));
        more->setFlat(true);
        more->setCursor(Qt::PointingHandCursor);
        more->setStyleSheet(QString(QStringLiteral("QPushButton{border:none;font-size:12px;color:") +
                                    ist::red.name() + QStringLiteral(";text-align:left;}")));
        // The handler holds plain pointers, which is sound because the column is the connection's
        // context and the parent of the widgets it touches: once the column goes, the handler goes
        // with it. The text is captured as a copy, since the full version is laid out only at this
        // later time.
        QObject::connect(more, &QPushButton::clicked, column, [column, v, body, more, text] {
            auto* whole = new LongText(text, column);
            whole->setObjectName(QStringLiteral("infoDescriptionText"));
            whole->setFont(pixelFont(12));
            QPalette palette = whole->palette();
            palette.setColor(QPalette::WindowText, ist::ink);
            whole->setPalette(palette);
            // The full text takes the folded one's place in the layout, so it stays above where
            // the button was. The old widget is deleted later, from the event loop, which is why
            // it can still be hidden on the line after. Hiding the button makes this a one-time
            // step; a second run would reach for a body that no longer exists.
            v->replaceWidget(body, whole);
            body->deleteLater();
            body->hide();
            more->hide();
        });
        v->addWidget(more, 0, Qt::AlignLeft);
    }
    h->addWidget(column, 1);
    return w;
}

// The title is cut to 14 by truncateString before it reaches the label, so a long one does not
// push the card's width out.
QLabel* titleLine(const QString& title, QWidget* parent) {
    return infoText(ValueUtil::truncateString(title, 14), 16, ist::ink, true, parent, "infoTitle");
}

} // namespace

namespace dress_info {

// The cards hand over the price as a QString, which converts to an Amount at the call. An empty
// result is a valid answer and is what priceLine tests before it adds the currency sign.
QString priceShown(const Amount& price) {
    // The shortest decimal ("12.5", "12"); none, or a text that is no amount, shows no figure.
    return money::shownShortText(price);
}

// The current time is part of the route, so opening the same creator at two different moments
// gives two different route texts.
QString creatorRoute(const QString& creatorId) {
    return routeText(
        QStringLiteral("/painter/detail"),
        {{QStringLiteral("id"), creatorId}, {QStringLiteral("timeTag"), UtilsHelper::currentTimeMillis()}});
}

} // namespace dress_info

DressDetailsInformationBaseCard::DressDetailsInformationBaseCard(const DressInfoValues& values,
                                                                 DressInfoActions actions, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("dressInfoBaseCard"));
    QVBoxLayout* v = blocks::columnOf(this, 0, QMargins(16, 12, 16, 12));
    auto* head = new QHBoxLayout;
    head->addWidget(priceLine(values.price, values.isVip, this));
    head->addStretch(1);
    // The label names what the tap will do, not the present state: an item already in the bag
    // offers "取消加入". Both cases call the same onBag action, so the receiver has to know which way
    // to switch.
    head->addWidget(bagButton(values.inCart,
                              values.inCart ? QStringLiteral("取消加入") : QStringLiteral("+ 加入购物袋"),
                              actions.onBag, this));
    v->addLayout(head);
    // The membership banner is for an item reserved to members seen by someone who is not one.
    // With isVip "1" and member "0" or empty it shows; with member "1", or with any other isVip, a
    // plain gap of 10 takes its place.
    if (values.isVip == QLatin1String("1") && values.member != QLatin1String("1")) {
        v->addSpacing(8);
        v->addWidget(vipBanner(true, actions.onVip, this));
    } else {
        v->addSpacing(10);
    }
    v->addSpacing(16);
    v->addWidget(titleLine(values.title, this));
    v->addSpacing(16);
    // An empty id, "null" and "0" all mean that the item has no creator to open. The row is then
    // left out, while the spacing around it stays.
    if (!values.creatorId.isEmpty() && values.creatorId != QLatin1String("null") &&
        values.creatorId != QLatin1String("0"))
        v->addWidget(creatorRow(values.creatorFace, values.creatorName, values.creatorId, this));
    v->addSpacing(12);
}

void DressDetailsInformationBaseCard::paintEvent(QPaintEvent*) {
    paintInfoCard(this);
}

// Decides whether a keypad entry may be passed on. "7" and " 7 " pass, and so does "0"; "100",
// "-1", "1.5" and an empty text do not. A number too large for an int fails the conversion and is
// refused as well.
bool DressDetailsInformationPropCard::acceptsKeypadText(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok && n >= 0 && n <= 99;
}

// Two flags shape the card. multi puts the stepper in the head instead of the bag button and adds
// the quantity button below; vip adds the banner. With both set, the second line holds the short
// banner and the quantity button; with neither, that line is replaced by a gap of 10.
DressDetailsInformationPropCard::DressDetailsInformationPropCard(const DressInfoValues& values,
                                                                 DressInfoActions actions, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("dressInfoPropCard"));
    QVBoxLayout* v = blocks::columnOf(this, 0, QMargins(16, 12, 16, 12));
    const bool multi = values.multiBuy == QLatin1String("1");
    const bool vip = values.isVip == QLatin1String("1");
    auto* head = new QHBoxLayout;
    head->addWidget(priceLine(values.price, values.isVip, this));
    head->addStretch(1);
    if (multi) {
        auto* minus = new QPushButton(QStringLiteral("−"), this);
        minus->setObjectName(QStringLiteral("infoMinus"));
        minus->setFixedSize(23, 23);
        // The button works from 2 upwards, so the step down stops at 1. At 1 it is disabled and
        // its sign turns grey; the colour test on the style sheet has to keep the same limit.
        minus->setEnabled(values.quantity >= 2);
        minus->setStyleSheet(
            QString(QStringLiteral("QPushButton{border:1px solid #DDDDDD;border-radius:3px;color:") +
                    (values.quantity < 2 ? QStringLiteral("#BBBBBB") : QStringLiteral("#1F2329")) +
                    QStringLiteral(";background:#FFFFFF;}")));
        // The stepper only reports taps. Neither the count's text nor this button's enabled state
        // is changed here, so a new quantity becomes visible when a card is built with it.
        connect(minus, &QPushButton::clicked, this, [f = actions.onMinus] {
            if (f)
                f();
        });
        auto* count = new QPushButton(QString::number(values.quantity), this);
        count->setObjectName(QStringLiteral("infoQuantity"));
        count->setFixedSize(30, 23);
        count->setStyleSheet(
            QStringLiteral("QPushButton{border:1px solid #DDDDDD;background:#FFFFFF;color:#1F2329;}"));
        connect(count, &QPushButton::clicked, this, [this, f = actions.onKeypad] {
            KeypadOptions o;
            o.title = QStringLiteral("数量");
            o.max = 99;
            o.allowDecimal = false;
            o.type = KeypadType::normal;
            o.hintText = QString();
            // The entry is tested before it leaves the card, and a refused one is dropped without
            // a message. What goes out is the text as entered, not the parsed number, so
            // surrounding spaces can still be in it and the receiver converts it again.
            o.onConfirm = [f](const QString& text) {
                if (f && acceptsKeypadText(text))
                    f(text);
            };
            showNumericKeypad(this, std::move(o));
        });
        auto* plus = new QPushButton(QStringLiteral("+"), this);
        plus->setObjectName(QStringLiteral("infoPlus"));
        plus->setFixedSize(23, 23);
        plus->setStyleSheet(
            QStringLiteral("QPushButton{border:1px solid #DDDDDD;border-radius:3px;color:#1F2329;"
                           "background:#FFFFFF;}"));
        connect(plus, &QPushButton::clicked, this, [f = actions.onPlus] {
            if (f)
                f();
        });
        head->addWidget(minus);
        head->addWidget(count);
        head->addWidget(plus);
    } else {
        head->addWidget(bagButton(values.inCart,
                                  values.inCart ? QStringLiteral("取消加入") : QStringLiteral("+ 加入购物袋"),
                                  actions.onBag, this));
    }
    v->addLayout(head);
    // Copied out because values is a reference that need not outlive the constructor, while the
    // button's handler runs at some later tap.
    const int quantity = values.quantity;
    const auto quantityButton = [&] {
        // Passing false keeps the orange ground even for an item in the bag, because the button
        // still does something there: it changes the amount. The handler sends the quantity the
        // card was built with, for example "3". The object name set afterwards replaces the one
        // bagButton gave.
        QPushButton* b = bagButton(
            false, values.inCart ? QStringLiteral("修改数量") : QStringLiteral("+ 加入购物袋"),
            [f = actions.onQuantityButton, quantity] {
                if (f)
                    f(QString::number(quantity));
            },
            this);
        b->setObjectName(QStringLiteral("infoQuantityButton"));
        return b;
    };
    if (vip || multi) {
        v->addSpacing(8);
        auto* second = new QHBoxLayout;
        // The banner uses the full wording when it has the line to itself and the short one when
        // the quantity button shares it. Without a banner, the stretch pushes the quantity button
        // to the right edge.
        if (vip)
            second->addWidget(vipBanner(!multi, actions.onVip, this), 1);
        else
            second->addStretch(1);
        if (multi)
            second->addWidget(quantityButton());
        v->addLayout(second);
    } else {
        v->addSpacing(10);
    }
    v->addSpacing(16);
    v->addWidget(titleLine(values.title, this));
    v->addSpacing(16);
    v->addWidget(descriptionRow(values.description, this));
    v->addSpacing(12);
}

void DressDetailsInformationPropCard::paintEvent(QPaintEvent*) {
    paintInfoCard(this);
}

// A missing name or number leaves its place empty while the fixed words stay, so an entry without
// either still yields "获得收藏编号NO.". The name is cut to 10 to keep the number in view.
QString DressDetailsInformationCollectCard::tickerLine(const LastKits& kit) {
    return QString(ValueUtil::truncateString(kit.FirstName.value_or(QString()), 10) +
                   QStringLiteral("获得收藏编号") + QStringLiteral("NO.") +
                   kit.KitNumber.value_or(QString()));
}

DressDetailsInformationCollectCard::DressDetailsInformationCollectCard(const DressSkinDetailModel& detail,
                                                                       QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("dressInfoCollectCard"));
    QVBoxLayout* v = blocks::columnOf(this, 0, QMargins(16, 10, 16, 12));
    auto* stock = new QHBoxLayout;
    stock->setSpacing(10);
    stock->addWidget(infoText(QStringLiteral("库存"), 14, ist::secondaryInk, false, this));
    // No count and the literal "null" both read as zero: each gives "0套", while "25" gives "25套".
    // The value stays text throughout, so it is shown just as it arrived.
    const QString stockNum = detail.StockNum.value_or(QStringLiteral("0"));
    stock->addWidget(infoText(
        QString((stockNum == QLatin1String("null") ? QStringLiteral("0") : stockNum) + QStringLiteral("套")),
        12, ist::ink, false, this, "infoStock"));
    stock->addStretch(1);
    v->addLayout(stock);
    v->addSpacing(10);
    const QString description = detail.Description.value_or(QString());
    v->addWidget(descriptionRow(description == QLatin1String("null") ? QString() : description, this));
    v->addSpacing(10);
    // A missing id is given the text "null", so that one comparison covers both the absent value
    // and the literal one.
    const QString creatorId = detail.SourceUid.value_or(QStringLiteral("null"));
    if (creatorId != QLatin1String("null")) {
        v->addWidget(creatorRow(detail.SourceFace.value_or(QString()),
                                detail.SourceFirstName.value_or(QString()), creatorId, this));
        v->addSpacing(10);
    }
    const QList<LastKits> kits = detail.lastKits.value_or(QList<LastKits>());
    // Without collectors the whole line is left out and _ticker stays null, so a caller of
    // ticker() has to expect a null pointer.
    if (!kits.isEmpty()) {
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        row->addWidget(infoText(QStringLiteral("播报"), 14, ist::secondaryInk, false, this));
        QList<QWidget*> lines;
        for (const LastKits& kit : kits) {
            QLabel* line = infoText(tickerLine(kit), 12, ist::ink, false, nullptr);
            lines.append(line);
        }
        _ticker = new Carousel(Qt::Vertical, lines, this);
        _ticker->setObjectName(QStringLiteral("infoTicker"));
        // The fixed height is that of a single line, so the vertical carousel shows one collector
        // at a time.
        _ticker->setFixedHeight(19);
        row->addWidget(_ticker, 1);
        v->addLayout(row);
    }
    v->addSpacing(12);
}

// Unlike the other two cards, this one has a flat white ground with square corners and no tinted
// head.
void DressDetailsInformationCollectCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ist::cardWhite);
}

} // namespace kavri

#include "moc_dress_information_cards.cpp"

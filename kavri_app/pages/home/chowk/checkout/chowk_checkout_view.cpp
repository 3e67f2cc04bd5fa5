/*
 * Registers the checkout page and draws it from ChowkCheckoutLogic, which holds the goods, the
 * SKU, the quantity, the address and the total. A general update runs rebuild, which makes a fresh
 * body of cards and gives it to the scroll area, while an address update swaps the address card
 * alone. Taps on chips, stepper, keypad and address sheet call the logic's setters instead of
 * changing widgets here. Payment goes from openPayment through the sheet's choice to pay, whose
 * coroutine waits for doCreateOrder and prompts when the wallet falls short. The sheets' callbacks
 * hold QPointers, because a sheet may answer after the page or its logic is gone.
 */
#include "kavri_app/pages/home/chowk/checkout/chowk_checkout_view.h"

#include "kavri_app/component/dialogs/address_dialogs.h"
#include "kavri_app/component/dialogs/numeric_keypad.h"
#include "kavri_app/component/dialogs/payment_dialogs.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/buying_widgets.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/placeholder_views.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/models/count.h"
#include "kavri_app/pages/home/chowk/checkout/chowk_checkout_logic.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/buying_style.h"
#include "kavri_app/utils/money.h"
#include "kavri_app/utils/value_util.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace bst = buying_style;
using buying::Card;
using buying::Chip;
using buying::ChipLook;
using buying::TapRow;

// The registration is a side effect of initialising this namespace-scope constant, so it happens
// during static initialisation. The page's controller is then made by fromRoute, which takes the
// goods from the route.
const PageRegistered kChowkCheckoutPage = registerPage<ChowkCheckoutView, ChowkCheckoutLogic>(
    PageName::ChowkCheckoutView, BindingName::ChowkCheckoutBinding, &ChowkCheckoutLogic::fromRoute,
    ControllerScope::PerDetail);

// A colour from six hexadecimal digits, made opaque; the fallback for anything else.
QColor hexColour(const std::optional<QString>& value, const QColor& fallback) {
    // "#1A2B3C" and "1A2B3C" both end up as the digits 1A2B3C, since one leading '#' is dropped
    // before parsing.
    QString digits = ValueUtil::shownText(value);
    if (digits.startsWith(QLatin1Char('#')))
        digits.remove(0, 1);
    bool ok = false;
    const uint rgb = digits.toUInt(&ok, 16);
    // Both tests are needed: "12345" parses as hexadecimal but has five digits, and "GG0000" has
    // six characters but does not parse. Each of them gives the fallback.
    return ok && digits.size() == 6 ? QColor(QRgb(0xFF000000u | rgb)) : fallback;
}

// Builds a small tag whose colours are written into its own style sheet. QColor::name() gives
// #rrggbb, so an alpha value in ink, fill or border is not carried over. Without a border colour
// the sheet has no border rule at all.
QLabel* badge(const QString& text, const QColor& ink, const QColor& fill, std::optional<QColor> border,
              QWidget* parent) {
    auto* l = new Label(text, parent);
    l->setFont(pixelFont(10));
    l->setContentsMargins(4, 1, 4, 1);
    QString sheet = QString(QStringLiteral("QLabel{border-radius:3px;color:") + ink.name() +
                            QStringLiteral(";background:") + fill.name());
    if (border)
        sheet += QString(QStringLiteral(";border:1px solid ") + border->name());
    l->setStyleSheet(QString(sheet + QStringLiteral(";}")));
    // Fixed both ways, so a layout keeps the tag at the size of its text instead of stretching the
    // coloured fill across the row.
    l->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return l;
}

QLabel* oneLine(const QString& text, int size, const QColor& colour, bool bold, QWidget* parent) {
    QLabel* l = textLabel(text, size, colour, bold, parent);
    // The text comes from server records; as plain text, a title holding "<b>" shows those
    // characters instead of being read as markup.
    l->setTextFormat(Qt::PlainText);
    // The label's own width hint is ignored, so a long title cannot force the card wider than the
    // page, which has no horizontal scroll bar. The label therefore depends on its layout to give
    // it width, which is why callers put it in a stretched cell or column.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return l;
}

// A row: the title at the left, the value widget at the right.
QWidget* amountRow(const QString& title, QWidget* value, const QString& name, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(name);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(textLabel(title, 14, bst::ink(), row));
    h->addStretch(1);
    // Values such as the freight and total labels are created without a parent. From here the row
    // owns them, and they are deleted with the card.
    value->setParent(row);
    h->addWidget(value);
    return row;
}

} // namespace

// Builds the parts that last as long as the page: title bar, scroll area and pay bar. The cards
// are left to rebuild, which replaces them as a whole.
ChowkCheckoutView::ChowkCheckoutView(ChowkCheckoutLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("chowkCheckoutView"));
    fillBackground(this, bst::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TitleBar(QStringLiteral("订单确认"), this));
    _scroll = new QScrollArea(this);
    // The body follows the viewport's width, which in turn gives the width-ignoring labels inside
    // the cards their room.
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(_scroll, 1);

    auto* bar = new QWidget(this);
    bar->setFixedHeight(bst::barHeight);
    fillBackground(bar, bst::card());
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(16, 6, 16, 6);
    barRow->addStretch(1);
    _pay = new QPushButton(QStringLiteral("确认支付"), bar);
    _pay->setObjectName(QStringLiteral("payButton"));
    _pay->setFixedSize(120, 37);
    _pay->setFont(pixelFont(15, true));
    _pay->setCursor(Qt::PointingHandCursor);
    barRow->addWidget(_pay);
    column->addWidget(bar);
    // Connected once, as the button outlives every rebuild. openPayment decides on each click
    // whether a payment may start.
    connect(_pay, &QPushButton::clicked, this, &ChowkCheckoutView::openPayment);

    // rebuild writes to _pay and _scroll, so the logic is followed after both exist.
    if (_logic) {
        follow(_logic, this, [this] { rebuild(); });
        follow(
            _logic, this, [this] { showAddress(); }, ChowkCheckoutLogic::kAddress);
    }
}

// Makes the whole body anew from the logic's present state, so no card has to be patched in place.
// Without goods data it shows the loading view; otherwise the SKU card and the address card appear
// only for goods that need them.
void ChowkCheckoutView::rebuild() {
    ChowkCheckoutLogic* c = _logic;
    const bool enabled = c && c->payEnabled();
    // This is a property and a colour, not QWidget::setEnabled: the button still sends clicks
    // while a payment runs, and openPayment turns them away.
    _pay->setProperty("payEnabled", enabled);
    // The radius of 18 is about half the button's height of 37, which gives it round ends.
    _pay->setStyleSheet(QString(QStringLiteral("QPushButton{border:none;border-radius:18px;color:") +
                                bst::white.name() + QStringLiteral(";background:") +
                                (enabled ? bst::payEnabled : bst::payDisabled).name() +
                                QStringLiteral(";}")));
    // Read before the body is replaced, since the new body brings its own scroll range. Without
    // this, changing the quantity could move the page under the buyer's finger.
    const int keptScroll = _scroll->verticalScrollBar()->value();
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("checkoutBody"));
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(12, 12, 12, 12);
    v->setSpacing(10);
    // The logic pointer is a QPointer and reads as null once the controller is destroyed, so that
    // case shows the loading view too.
    if (!c || !c->info()) {
        auto* loading = new LoadingView(body);
        v->addWidget(loading, 0, Qt::AlignHCenter | Qt::AlignTop);
        v->addStretch(1);
    } else {
        v->addWidget(goodsCard());
        if (c->hasSkus())
            v->addWidget(skuCard());
        v->addWidget(amountCard());
        if (c->ships()) {
            // Remembered so that showAddress can replace this card alone. If a later body has no
            // address card, the QPointer clears itself when the old body is deleted.
            _addressCard = addressCard();
            v->addWidget(_addressCard);
        }
        v->addStretch(1);
    }
    _scroll->setWidget(body); // deletes the previous body
    // The scroll bar clamps the value to its range: a kept 300 becomes 120 if the new body scrolls
    // no further than 120.
    _scroll->verticalScrollBar()->setValue(keptScroll);
}

// Needs info to be present, which rebuild checks before calling. Goods without SKUs get the large
// picture, tags, stock and seller; goods with SKUs get a smaller picture and the text, stock and
// price of the chosen SKU.
QWidget* ChowkCheckoutView::goodsCard() {
    const ChowkCheckoutInfoEntity& info = *_logic->info();
    auto* card = new Card;
    card->setObjectName(QStringLiteral("goodsCard"));
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    card->column()->addLayout(row);
    const QString picture = cards::pictureAddress(ValueUtil::shownText(info.PicPath));
    auto* text = new QVBoxLayout;
    text->setSpacing(6);
    if (!_logic->hasSkus()) {
        QWidget* image = ImageHelper::loadWHImage(picture, 160, 120);
        image->setFixedSize(160, 120);
        row->addWidget(image, 0, Qt::AlignTop);
        // A stock the answer left out is none left; one that came as no count shows none, and the
        // server's "-1" reads as plenty, as on the goods rows.
        const Count left = info.overNum.absentAs(0);
        if (left.value() == 0) {
            // The tag is a child of the picture and in no layout, so it lies over the picture's
            // top left corner.
            QLabel* tag = badge(QStringLiteral("已售罄"), bst::white, bst::soldOutTag, std::nullopt, image);
            tag->move(0, 0);
        }
        text->addWidget(oneLine(ValueUtil::shownText(info.Title), 15, bst::ink(), true, card));
        auto* badges = new QHBoxLayout;
        badges->setSpacing(4);
        // Consignment is tested first and wins: goods with IsConsignment "1" and PreSale "1" show
        // "寄售", not "定制".
        if (ValueUtil::shownText(info.IsConsignment) == QLatin1String("1"))
            badges->addWidget(
                badge(QStringLiteral("寄售"), bst::white, bst::customTagFill, std::nullopt, card));
        else
            badges->addWidget(badge(ValueUtil::shownText(info.PreSale) == QLatin1String("1")
                                        ? QStringLiteral("定制")
                                        : QStringLiteral("成品"),
                                    bst::white, bst::customTagFill, std::nullopt, card));
        // Virtual goods may bring their own text, fill and border colours; other goods take just
        // the fill from the record and keep white text without a border.
        if (_logic->isVirtual()) {
            std::optional<QColor> border;
            // An empty border colour means no border. One that is filled in but unreadable still
            // draws a border, in the fallback colour.
            if (info.TagsBorderColor && !ValueUtil::shownText(info.TagsBorderColor).isEmpty())
                border = hexColour(info.TagsBorderColor, bst::virtualTagText);
            badges->addWidget(badge(ValueUtil::shownOr(info.Tags, QStringLiteral("其他创作")),
                                    hexColour(info.TagsColor, bst::virtualTagText),
                                    hexColour(info.TagsBgColor, bst::virtualTagFill), border, card));
        } else {
            badges->addWidget(badge(ValueUtil::shownOr(info.Tags, QStringLiteral("其他")), bst::white,
                                    hexColour(info.TagsBgColor, bst::physicalTagFill), std::nullopt, card));
        }
        badges->addStretch(1);
        text->addLayout(badges);
        // FeeType "0" selects the UPrice pair, and every other value the Price pair. The SKU
        // branch below makes the same choice between uPrice and price, so the two must change
        // together.
        const bool unitFee = ValueUtil::shownText(info.FeeType) == QLatin1String("0");
        text->addWidget(buying::priceLabel(money::shownParts(unitFee ? info.UPriceLeft : info.PriceLeft,
                                                             unitFee ? info.UPriceRight : info.PriceRight,
                                                             QStringLiteral("0"), QStringLiteral("00")),
                                           18, 15, card,
                                           left.isWithoutLimit() ? QStringLiteral(" 库存充足")
                                                                 : counts::shownWith(u" 剩余", left, u"份")));
        auto* seller = new QHBoxLayout;
        seller->setSpacing(6);
        AvatarOptions avatar;
        avatar.width = avatar.height = 20;
        avatar.cir = 10;
        seller->addWidget(
            ImageHelper::avatar(cards::pictureAddress(ValueUtil::shownText(info.mbr_Face)), avatar));
        // The name label asks for no width of its own; the stretch of 1 gives it what the avatar
        // leaves.
        seller->addWidget(
            oneLine(ValueUtil::shownText(info.mbr_FirstName), 12, bst::secondary(), false, card), 1);
        text->addLayout(seller);
    } else {
        QWidget* image = ImageHelper::loadWHCirImage(picture, 100, 75, 6);
        image->setFixedSize(100, 75);
        row->addWidget(image, 0, Qt::AlignTop);
        text->addWidget(oneLine(ValueUtil::shownText(info.Title), 15, bst::ink(), true, card));
        const std::optional<ChowkGoodsSku>& sku = _logic->sku();
        // This text stays when no SKU is chosen, and the price label below then gets no figure
        // either.
        QString spec = QStringLiteral("暂无可选规格");
        if (sku) {
            // "-1" is the server's word for a stock without limit; any other stock is a count,
            // and one that came as no count shows none.
            const QString stock = ValueUtil::shownText(sku->stockNum) == QLatin1String("-1")
                                      ? QStringLiteral("库存充足")
                                      : counts::shownWith(u"剩余", Count(sku->stockNum), u"份");
            // The spec text is cut before the stock is appended, so the length limit never removes
            // the stock.
            spec = buying::truncated(ValueUtil::shownText(sku->specText), bst::specTextLength);
            if (!stock.isEmpty())
                spec += QStringLiteral(" ") + stock;
        }
        QLabel* specLabel = oneLine(spec, 12, bst::secondary(), false, card);
        specLabel->setObjectName(QStringLiteral("specLine"));
        text->addWidget(specLabel);
        const bool unitFee = ValueUtil::shownText(info.FeeType) == QLatin1String("0");
        // A SKU's price is its decimal text ("10.0"), shown with two decimals as every price here.
        const std::optional<Money> skuPrice =
            sku ? money::shown(Amount(unitFee ? sku->uPrice : sku->price)) : std::nullopt;
        text->addWidget(buying::priceLabel(skuPrice ? std::optional<money::SplitParts>(money::SplitParts{
                                                          skuPrice->yuanPart(), skuPrice->fenPart()})
                                                    : std::nullopt,
                                           18, 14, card));
    }
    // Takes up the spare height, so the lines stay together at the top beside the picture.
    text->addStretch(1);
    row->addLayout(text, 1);
    return card;
}

// Builds the quantity control for either card. The lock applies to the SKU card's row alone:
// virtual goods with SKUs show a quantity that cannot be changed.
QWidget* ChowkCheckoutView::stepper(bool skuRow) {
    ChowkCheckoutLogic* c = _logic;
    const bool locked = skuRow && c->isVirtual(); // virtual goods with SKUs are bought one at a time
    const qint64 n = c->quantityValue();
    const std::optional<qint64> bound = c->quantityBound();
    buying::StepperLook look;
    // The active looks follow the limits. At 1 of 5 only plus is active, at 3 of 5 both, at 5 of 5
    // only minus; with no bound plus stays active, and a bound of 1 leaves both inactive.
    look.minusActive = !locked && n >= 2;
    look.plusActive = !locked && (!bound || n < *bound);
    look.valueActive = !locked;
    look.quantityColor = locked ? bst::quantityDark : bst::price;
    auto* s = new buying::QuantityStepper(c->quantity(), look);
    // The handlers hold a QPointer, so a click after the controller's end does nothing. With the
    // page as context object, the connections end when the page does.
    const QPointer<ChowkCheckoutLogic> logic(c);
    connect(s->minus(), &QPushButton::clicked, this, [logic, locked] {
        if (logic && !locked)
            logic->subtractQuantity();
    });
    connect(s->plus(), &QPushButton::clicked, this, [logic, locked] {
        if (logic && !locked)
            logic->addQuantity();
    });
    connect(s->value(), &QPushButton::clicked, this, [this, locked] {
        if (!locked)
            openKeypad();
    });
    return s;
}

// Wraps the SKU chips by hand. Each line is its own QHBoxLayout in one grid cell, so chips of
// different widths do not line up in shared columns. It reads Skus without a check, so it may be
// called only when hasSkus holds.
QWidget* ChowkCheckoutView::skuCard() {
    auto* card = new Card;
    card->setObjectName(QStringLiteral("skuCard"));
    card->column()->addWidget(textLabel(QStringLiteral("规格名称"), 14, bst::ink(), true, card));
    auto* chips = new QWidget(card);
    auto* flow = new QGridLayout(chips);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->setHorizontalSpacing(bst::chipSpacing);
    flow->setVerticalSpacing(bst::chipSpacing);
    // Chips wrap at the card's width, which the column fixes for the page.
    const int available = std::max(200, width() - 48);
    // x is where the next chip would start on the current line, spacing included, and col counts
    // the chips already on it.
    int x = 0;
    int line = 0;
    int col = 0;
    auto* lineRow = new QHBoxLayout;
    lineRow->setSpacing(bst::chipSpacing);
    flow->addLayout(lineRow, line, 0, Qt::AlignLeft);
    const QPointer<ChowkCheckoutLogic> logic(_logic);
    for (const ChowkGoodsSku& sku : *_logic->info()->Skus) {
        // Exactly "0" counts as sold out; any other text, "-1" included, leaves the chip
        // selectable.
        const bool soldOut = ValueUtil::shownText(sku.stockNum) == QLatin1String("0");
        // The empty test matters for a SKU without an id: it reads as empty and would otherwise
        // match, and look chosen, while no SKU is chosen.
        const bool chosen =
            !soldOut && ValueUtil::orEmpty(sku.id) == _logic->skuId() && !_logic->skuId().isEmpty();
        auto* chip = new Chip(ValueUtil::shownText(sku.specText),
                              soldOut  ? ChipLook::disabled
                              : chosen ? ChipLook::chosen
                                       : ChipLook::idle,
                              chips);
        const int w = chip->sizeHint().width();
        // With 352 available, a spacing of, say, 8 and chips 150 wide, the second chip ends at 308
        // and the third would end at 466, so it starts a new line. Requiring col > 0 lets a chip
        // wider than the line stay on it instead of leaving an empty line above.
        if (col > 0 && x + w > available) {
            lineRow->addStretch(1);
            lineRow = new QHBoxLayout;
            lineRow->setSpacing(bst::chipSpacing);
            flow->addLayout(lineRow, ++line, 0, Qt::AlignLeft);
            x = 0;
            col = 0;
        }
        lineRow->addWidget(chip);
        x += w + bst::chipSpacing;
        ++col;
        // Sold-out chips get no handler. The others capture a copy of the SKU, because the loop's
        // reference points into the logic's data, which a new load may replace.
        if (!soldOut)
            connect(chip, &QAbstractButton::clicked, this, [logic, sku] {
                if (logic)
                    logic->setSku(sku);
            });
    }
    // The loop closes a line only when it opens the next one, so the last line gets its stretch
    // here.
    lineRow->addStretch(1);
    card->column()->addWidget(chips);
    card->column()->addWidget(
        amountRow(QStringLiteral("购买数量"), stepper(true), QStringLiteral("skuQuantityRow"), card));
    return card;
}

QWidget* ChowkCheckoutView::amountCard() {
    const ChowkCheckoutInfoEntity& info = *_logic->info();
    auto* card = new Card;
    card->setObjectName(QStringLiteral("amountCard"));
    // Virtual goods with PreSale "1" get no quantity row. Goods with SKUs get none here either,
    // because skuCard already holds their stepper.
    const bool customVirtual =
        _logic->isVirtual() && ValueUtil::shownText(info.PreSale) == QLatin1String("1");
    if (!_logic->hasSkus() && !customVirtual)
        card->column()->addWidget(
            amountRow(QStringLiteral("购买份数"), stepper(false), QStringLiteral("quantityRow"), card));
    // The same test decides in rebuild whether the address card is shown, so freight and address
    // appear together.
    if (_logic->ships()) {
        // The freight as the goods record writes it; none, or one that is no amount, shows no figure.
        auto* freight = new Label;
        // Rich text lets one label draw the currency sign smaller than the figure.
        freight->setTextFormat(Qt::RichText);
        freight->setText(QString(
            QStringLiteral("<span style=\"color:") + bst::price.name() +
            QStringLiteral(";\"><span style=\"font-size:13px;\">￥</span><span style=\"font-size:16px;\">") +
            money::shownAsSent(info.ShipPrice) + QStringLiteral("</span></span>")));
        freight->setVisible(!money::shownAsSent(info.ShipPrice).isEmpty());
        card->column()->addWidget(
            amountRow(QStringLiteral("运费"), freight, QStringLiteral("freightRow"), card));
    }
    // A total that cannot be read shows no figure, not "￥0.00".
    const std::optional<money::SplitParts> parts =
        _logic->totalInteger().isEmpty()
            ? std::nullopt
            : std::optional<money::SplitParts>(money::SplitParts{
                  _logic->totalInteger(), QString(_logic->totalDecimal() + QStringLiteral(" "))});
    QLabel* total = buying::priceLabel(parts, 22, 14, nullptr);
    total->setObjectName(QStringLiteral("totalText"));
    card->column()->addWidget(amountRow(QStringLiteral("总计"), total, QStringLiteral("totalRow"), card));
    return card;
}

// Builds the card from the logic's present address, for a full rebuild as well as for showAddress.
QWidget* ChowkCheckoutView::addressCard() {
    auto* card = new Card;
    card->setObjectName(QStringLiteral("addressCardBox"));
    auto* row = new TapRow(card);
    row->setObjectName(QStringLiteral("addressCard"));
    // The card's inset above and below is taken off, so that the card as a whole, not the row,
    // reaches addressCardHeight. With a height of 80 and an inset of 12 the row would be 56.
    row->setMinimumHeight(bst::addressCardHeight - 2 * bst::cardInset);
    // Relies on TapRow having installed a QHBoxLayout. static_cast does not check this, so a
    // change of layout there must be matched here.
    auto* h = static_cast<QHBoxLayout*>(row->layout());
    // Both are needed: an id whose address is not at hand still shows the prompt to choose one.
    if (_logic->addressId().isEmpty() || !_logic->address()) {
        h->addWidget(textLabel(QStringLiteral("请选择收货地址"), 14, bst::ink(), row), 1);
    } else {
        const AddressModel& a = *_logic->address();
        auto* lines = new QVBoxLayout;
        lines->setSpacing(4);
        auto* first = new QHBoxLayout;
        // The name takes the spare width and is cut when long, while the phone number keeps its
        // full width.
        first->addWidget(oneLine(ValueUtil::shownText(a.FirstName), 14, bst::ink(), true, row), 1);
        first->addWidget(textLabel(ValueUtil::shownText(a.Phone), 14, bst::ink(), true, row));
        lines->addLayout(first);
        QLabel* place = oneLine(QString(ValueUtil::shownText(a.Province) + ValueUtil::shownText(a.City) +
                                        ValueUtil::shownText(a.Area) + ValueUtil::shownText(a.AddressLine1)),
                                12, bst::secondary(), false, row);
        place->setObjectName(QStringLiteral("addressLine"));
        lines->addWidget(place);
        h->addLayout(lines, 1);
    }
    h->addWidget(textLabel(QStringLiteral("›"), 20, bst::secondary(), row));
    card->column()->addWidget(row);
    // Connected on every build, since each new card brings a new row.
    connect(row, &QAbstractButton::clicked, this, &ChowkCheckoutView::openAddresses);
    return card;
}

// With no address card on the page, while loading or for goods that do not ship, there is nothing
// to swap; the next rebuild reads the address from the logic anyway.
void ChowkCheckoutView::showAddress() {
    if (!_logic || !_addressCard)
        return;
    QWidget* fresh = addressCard();
    // _addressCard has to follow the card on the page, or the next address update would aim at the
    // one just taken out.
    if (replaceRetiring(_addressCard, fresh))
        _addressCard = fresh;
}

void ChowkCheckoutView::openKeypad() {
    KeypadOptions o;
    o.title = QStringLiteral("购买数量");
    o.allowDecimal = false;
    // A bound of 0 still gives a maximum of 1, so the smallest quantity can be typed. Without a
    // bound the keypad keeps its default maximum.
    if (const std::optional<qint64> bound = _logic->quantityBound())
        o.max = double(std::max<qint64>(1, *bound));
    const QPointer<ChowkCheckoutLogic> logic(_logic);
    o.onConfirm = [logic](const QString& typed) {
        if (!logic)
            return;
        // Empty input is caught here because it is no number: the buyer is told, and the quantity
        // goes back to 1.
        if (typed.isEmpty()) {
            feedback().toast(QStringLiteral("数量不能为空"), ToastKind::Info);
            logic->setTotal(QStringLiteral("1"));
            return;
        }
        logic->setTotal(typed); // 0 becomes 1, more than the stock the stock
    };
    showNumericKeypad(this, std::move(o));
}

void ChowkCheckoutView::openAddresses() {
    AddressDialogOptions o;
    o.selectedId = _logic->addressId();
    o.addresses = _logic->addresses();
    const QPointer<ChowkCheckoutLogic> logic(_logic);
    // The sheet hands back an id. The logic finds the address for it and announces kAddress, so
    // showAddress runs and the other cards stay as they are.
    o.onSelect = [logic](const QString& id) {
        if (logic)
            logic->setAddress(id);
    };
    showAddressDialog(this, std::move(o));
}

// Does nothing when the controller is gone, a payment is still running or the goods have not
// arrived.
void ChowkCheckoutView::openPayment() {
    if (!_logic || !_logic->payEnabled() || !_logic->info())
        return;
    PaymentDialogOptions o;
    // Total and balance are taken as they are now; a later change does not reach a sheet that is
    // already open. Either may be unknown.
    o.amount = _logic->getTotal();
    o.balance = _logic->walletBalance();
    // doCreateOrder takes "alipay" or "kvpay", so the WeChat choice is left out.
    o.showWechatPay = false;
    o.showRecharge = true;
    const QPointer<ChowkCheckoutView> self(this);
    o.onSelect = [self](const QString& channel) {
        if (self)
            self->pay(channel);
    };
    showPaymentDialog(this, std::move(o));
}

namespace {

// A free coroutine with parameters by value: its frame keeps the two QPointers and the channel
// across the wait, whatever happens to the page that started it.
QCoro::Task<void> payFromPage(QPointer<ChowkCheckoutView> view, QPointer<ChowkCheckoutLogic> logic,
                              QString channel) {
    if (!logic)
        co_return;
    // Page and controller may both be gone when this resumes, so what follows uses just the
    // outcome and the view, which is tested first.
    const PaymentOutcome outcome = co_await logic->doCreateOrder(channel);
    // The total may have grown past the balance since the sheet was shown.
    if (outcome.end == PaymentEnd::WalletShort && view)
        showWalletShortagePrompt(view, {});
}

} // namespace

// Returns at once; the payment goes on in the spawned coroutine.
void ChowkCheckoutView::pay(const QString& channel) {
    spawn(payFromPage(this, _logic, channel));
}

} // namespace kavri

#include "moc_chowk_checkout_view.cpp"

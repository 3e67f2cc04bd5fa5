/*
 * Draws the membership plans and leads the user from choosing one to paying for it. A tap on the
 * card goes out through callbacks; in the sheet these write to `_state` and call `setOptions`,
 * which throws the card's body away and builds a new one, so the screen follows from the options
 * alone. Paying from the sheet needs the tick, closes the sheet and then passes on a `VipChoice`.
 * The checkout coroutine at the end works with such a choice or without one. Widgets can vanish
 * between these steps, so values are copied before closing and pointers tested after waiting.
 */
#include "kavri_app/component/dialogs/vip_pay_sheet.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/dialogs/general_document_view.h"
#include "kavri_app/component/dialogs/payment_dialogs.h"
#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/theme/vip_style.h"
#include "kavri_app/utils/money.h"
#include "kavri_app/utils/other_utils.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace vs = vip_style;

// A rounded box with a fill and an optional border, for the plan tiles and panels.
class VipFrame final : public QWidget {
public:
    // An invalid colour, such as a default `QColor()`, leaves that part out: the badge and the pay
    // panel pass one as border and get a fill alone.
    VipFrame(QColor fill, QColor border, int radius, QWidget* parent)
        : QWidget(parent), _fill(fill), _border(border), _radius(radius) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(_border.isValid() ? QPen(_border, 1.2) : QPen(Qt::NoPen));
        p.setBrush(_fill.isValid() ? QBrush(_fill) : QBrush(Qt::NoBrush));
        // The pen is centred on the path, so half of its 1.2 width falls outside. The inset of 0.6
        // keeps that half within the widget: at a width of 112 the path runs from 0.6 to 111.4 and
        // the stroke ends at 0 and 112 instead of being cut off.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6), _radius, _radius);
    }

private:
    QColor _fill;
    QColor _border;
    int _radius;
};

// The tick box of the agreement row.
class VipTickBox final : public QWidget {
public:
    // The state is fixed here; a toggle becomes visible because the card's rebuild makes a new
    // box.
    VipTickBox(bool ticked, QWidget* parent) : QWidget(parent), _ticked(ticked) {
        // The points of the check mark in `paintEvent` are laid out for 16 by 16, so this size and
        // those points have to change together.
        setFixedSize(16, 16);
        // Clicks fall through to the row around the box, which does the toggling.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        if (_ticked) {
            p.setPen(Qt::NoPen);
            p.setBrush(vs::tick);
            p.drawRoundedRect(box, 3, 3);
            p.setPen(QPen(vs::onAccent, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF({QPointF(4, 8), QPointF(7, 11), QPointF(12, 5)}));
        } else {
            p.setPen(QPen(vs::muted(), 1.2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(box, 3, 3);
        }
    }

private:
    bool _ticked;
};

// Forces plain text, because a QLabel otherwise guesses the format and would render a plan title
// or a user name that contains tags as markup.
QLabel* vipLine(const QString& text, int size, const QColor& colour, bool bold, QWidget* parent) {
    QLabel* l = textLabel(text, size, colour, bold, parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// A link in the accent that runs `onTap`.
QPushButton* vipLink(const QString& text, std::function<void()> onTap, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QString(QStringLiteral("QPushButton{border:none;padding:0;font-size:12px;color:") +
                             vs::accent.name() + QStringLiteral(";}")));
    // `onTap` is called without a test, and calling an empty `std::function` throws, so a caller
    // has to pass a real one.
    QObject::connect(b, &QPushButton::clicked, b, [onTap = std::move(onTap)] { onTap(); });
    return b;
}

// Opens from the top-level window that holds `from`, not from the card itself; `from` must not be
// null.
void openVipDocument(QWidget* from, const QString& title, const QString& id) {
    GeneralDocumentView::open(from->window(), title, id);
}

} // namespace

// ---- the plan card ----

MemberRechargeCard::MemberRechargeCard(VipPayOptions options, MemberRechargeCardActions actions,
                                       QWidget* parent)
    : QWidget(parent), _options(std::move(options)), _actions(std::move(actions)) {
    setObjectName(QStringLiteral("memberRechargeCard"));
    // The column has to exist before the first `rebuild()`, which adds the body through
    // `layout()`.
    blocks::columnOf(this);
    rebuild();
}

// Replaces the whole content, so pointers to tiles, labels or buttons found in the card earlier
// must not be used after this call.
void MemberRechargeCard::setOptions(VipPayOptions options) {
    _options = std::move(options);
    rebuild();
}

// The sum is that of `selected`, not of an entry looked up in the plan list. With a price shown as
// "25" the button reads "确认协议并支付25元".
QString MemberRechargeCard::payText(const VipPayOptions& options) {
    // The plan's price as it is written; one that is no amount leaves the button without a sum.
    const QString price = money::shownAsSent(options.selected.Price);
    return price.isEmpty() ? QStringLiteral("确认协议并支付")
                           : QString(QStringLiteral("确认协议并支付") + price + QStringLiteral("元"));
}

// Empty for a channel other than "kvpay", and `payPanel` then adds no label for it. The amount is
// held in fen; `shortAmountText` turns it into the text shown.
QString MemberRechargeCard::balanceText(const VipPayOptions& options) {
    // A balance that could not be read shows no figure rather than 0.
    if (options.payment != QLatin1String("kvpay") || !options.balance)
        return {};
    return QStringLiteral("余额：") + shortAmountText(options.balance->fen()) + QStringLiteral(" ");
}

// An index outside the list, such as -1 or the number of plans, is ignored. The callback receives
// a reference into the card's own options, so an owner has to copy the plan before it calls
// `setOptions`.
void MemberRechargeCard::choosePlan(int index) {
    if (index >= 0 && index < _options.plans.size() && _actions.onPlan)
        _actions.onPlan(_options.plans.at(index));
}

// Reports the opposite of the tick now shown and leaves the card as it is; the box changes once
// the owner sends options with the new value.
void MemberRechargeCard::toggleRead() {
    if (_actions.onRead)
        _actions.onRead(!_options.read);
}

// Passes the tap on whatever the tick says; in the sheet it is `VipPayBottomSheet::pay` that
// insists on it.
void MemberRechargeCard::pay() {
    if (_actions.onPay)
        _actions.onPay();
}

void MemberRechargeCard::openChannels() {
    PaymentDialogOptions o;
    // What could not be read stays unknown, so the sheet refuses to pay and says why.
    o.amount = money::shown(_options.selected.Price);
    o.balance = _options.balance;
    o.useThemeColours = false;
    o.showWechatPay = true;
    o.showRecharge = true;
    // The answer may come after the card is gone, so the callback holds a guarded pointer and then
    // does nothing. Otherwise the code goes to the owner and returns as `payment` through
    // `setOptions`, which redraws the channel row.
    o.onSelect = [self = QPointer<MemberRechargeCard>(this)](const QString& code) {
        if (self && self->_actions.onPayment)
            self->_actions.onPayment(code);
    };
    showPaymentDialog(this, std::move(o));
}

void MemberRechargeCard::rebuild() {
    // The old body may hold the very tile or button whose click led here. Deleting it on the spot
    // would destroy a widget in the middle of its own signal, so it is retired instead.
    if (_body)
        blocks::retire(_body);
    // The helpers below parent their widgets to `_body`, so the new one has to be in place before
    // the first of them is called.
    _body = new QWidget(this);
    layout()->addWidget(_body);
    QVBoxLayout* v = blocks::columnOf(_body, 12, QMargins(vs::inset, 14, vs::inset, 14));
    v->addWidget(vipBadge(), 0, Qt::AlignLeft);
    // The plans side by side.
    if (!_options.plans.isEmpty())
        v->addWidget(planStrip());
    if (_options.banner)
        v->addWidget(bannerTap());
    // A plan without a description still gets this line, with empty text, so the label exists in
    // each build.
    QLabel* content = vipLine(_options.selected.Content.value_or(QString()), 12, vs::muted(), false, _body);
    content->setObjectName(QStringLiteral("vipGoodsContent"));
    content->setWordWrap(true);
    v->addWidget(content);
    // The channel panel and the pay button.
    v->addWidget(payPanel());
    v->addWidget(agreementRow());
    // A child created while its parent is already on screen starts hidden, so a rebuild has to
    // show the new body itself.
    _body->show();
}

QWidget* MemberRechargeCard::vipBadge() {
    auto* badge = new VipFrame(vs::accent, QColor(), 10, _body);
    badge->setObjectName(QStringLiteral("vipCardBadge"));
    QHBoxLayout* bh = blocks::rowOf(badge, 4, QMargins(8, 2, 10, 2));
    bh->addWidget(new AssetIcon(QStringLiteral("assets/images/icon_vip_recharge.png"), QSize(14, 14),
                                std::nullopt, badge));
    bh->addWidget(vipLine(QStringLiteral("墨舟VIP"), 12, vs::onAccent, true, badge));
    return badge;
}

QWidget* MemberRechargeCard::planStrip() {
    auto* strip = new QScrollArea(_body);
    strip->setFrameShape(QFrame::NoFrame);
    strip->setWidgetResizable(true);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    strip->viewport()->setAutoFillBackground(false);
    // Ten more than the 128 of a tile, which leaves some slack when the horizontal bar takes part
    // of the height.
    strip->setFixedHeight(138);
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("vipPlanRow"));
    // A scroll area turns background filling on for the widget it is given; this rule clears it
    // again. It names the row, so that it does not reach the tiles inside.
    row->setStyleSheet(QStringLiteral("#vipPlanRow{background:transparent;}"));
    QHBoxLayout* rh = blocks::rowOf(row, 10);
    const QString chosen = _options.selected.id.value_or(QString());
    for (int i = 0; i < _options.plans.size(); ++i) {
        rh->addWidget(planTile(i, chosen, row));
    }
    // Keeps a few tiles together at the left instead of spreading them over the width.
    rh->addStretch(1);
    strip->setWidget(row);
    return strip;
}

QWidget* MemberRechargeCard::bannerTap() {
    // Needs `banner` to be set, which `rebuild` checks before calling. The ad is copied and
    // captured by value, so the tap does not depend on options that may have been replaced since.
    const AdwordsInfo ad = *_options.banner;
    auto* tap = blocks::tapBox(
        [ad] {
            OtherUtils::jumpAdvertisement(ad.Url.value_or(QString()),
                                          ad.Title.value_or(QString()) + QStringLiteral("(会员充值)"));
        },
        _body);
    tap->setObjectName(QStringLiteral("vipPayBanner"));
    tap->setFixedHeight(72);
    QVBoxLayout* al = blocks::columnOf(tap);
    QWidget* picture = ImageHelper::loadCirImage(blocks::picture(ad.Image.value_or(QString())), 8);
    // Without this the picture could take the click meant for the box around it.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    al->addWidget(picture);
    return tap;
}

// Two separate targets: the channel row opens the choice of channel, the button below it pays.
// Icon and label are looked up from `payment`, so the row cannot show a channel other than the one
// in the options.
QWidget* MemberRechargeCard::payPanel() {
    auto* panel = new VipFrame(vs::page(), QColor(), vs::tileRadius, _body);
    QVBoxLayout* pl = blocks::columnOf(panel, 10, QMargins(12, 10, 12, 12));
    auto* channelRow = blocks::tapBox([this] { openChannels(); }, panel);
    channelRow->setObjectName(QStringLiteral("vipChannelRow"));
    QHBoxLayout* ch = blocks::rowOf(channelRow, 6);
    ch->addWidget(vipLine(QStringLiteral("使用"), 14, vs::ink(), false, channelRow));
    const VipChannel channel = vipChannelOf(_options.payment);
    ch->addWidget(new AssetIcon(channel.icon, QSize(20, 20), std::nullopt, channelRow));
    QLabel* label = vipLine(channel.label, 14, vs::ink(), false, channelRow);
    label->setObjectName(QStringLiteral("vipChannelLabel"));
    ch->addWidget(label);
    ch->addStretch(1);
    const QString balance = balanceText(_options);
    if (!balance.isEmpty()) {
        QLabel* b = vipLine(balance, 13, vs::secondary(), false, channelRow);
        b->setObjectName(QStringLiteral("vipChannelBalance"));
        ch->addWidget(b);
    }
    ch->addWidget(blocks::forwardChevron(channelRow));
    // Has to come after the last child is added: one put in later would keep its mouse events and
    // leave a dead spot in the row.
    for (QWidget* w : channelRow->findChildren<QWidget*>())
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    pl->addWidget(channelRow);
    auto* payButton = new QPushButton(payText(_options), panel);
    payButton->setObjectName(QStringLiteral("vipPayButton"));
    payButton->setCursor(Qt::PointingHandCursor);
    payButton->setMinimumHeight(vs::buttonHeight);
    payButton->setStyleSheet(
        QString(QStringLiteral("QPushButton{background:") + vs::accent.name() + QStringLiteral(";color:") +
                vs::onAccent.name() +
                QStringLiteral(";border:none;border-radius:22px;font-size:15px;font-weight:bold;}"
                               "QPushButton:disabled{background:") +
                vs::muted().name() + QStringLiteral(";}")));
    connect(payButton, &QPushButton::clicked, this, [this] { pay(); });
    pl->addWidget(payButton);
    return panel;
}

QWidget* MemberRechargeCard::agreementRow() {
    auto* agreement = new QWidget(_body);
    QHBoxLayout* ah = blocks::rowOf(agreement, 4);
    // The tick area and the two links are siblings, so opening an agreement does not toggle the
    // tick, while a tap on the words before the links does.
    auto* tickArea = blocks::tapBox([this] { toggleRead(); }, agreement);
    tickArea->setObjectName(QStringLiteral("vipReadRow"));
    // The box is painted from its constructor argument; this property only lets the state be read
    // from outside, like "selected" on the plan tiles.
    tickArea->setProperty("ticked", _options.read);
    QHBoxLayout* th = blocks::rowOf(tickArea, 6);
    th->addWidget(new VipTickBox(_options.read, tickArea));
    QLabel* before = vipLine(QStringLiteral("开通前请阅读"), 12, vs::muted(), false, tickArea);
    before->setAttribute(Qt::WA_TransparentForMouseEvents);
    th->addWidget(before);
    ah->addWidget(tickArea);
    QPushButton* service = vipLink(
        QStringLiteral("《会员服务协议》"),
        [this] { openVipDocument(this, QStringLiteral("《会员服务协议》"), QStringLiteral("4")); },
        agreement);
    service->setObjectName(QStringLiteral("vipServiceAgreement"));
    ah->addWidget(service);
    QPushButton* renewal = vipLink(
        QStringLiteral("《连续订阅服务协议》"),
        [this] { openVipDocument(this, QStringLiteral("《连续订阅服务协议》"), QStringLiteral("3")); },
        agreement);
    renewal->setObjectName(QStringLiteral("vipRenewalAgreement"));
    ah->addWidget(renewal);
    ah->addStretch(1);
    return agreement;
}

QWidget* MemberRechargeCard::planTile(int i, const QString& chosen, QWidget* row) {
    const VipGoods& plan = _options.plans.at(i);
    // A missing id reads as empty on both sides, so a plan without one counts as chosen when the
    // selection has none either.
    const bool selected = plan.id.value_or(QString()) == chosen;
    // Capturing the index is enough, because a new plan list arrives through `setOptions` and
    // brings new tiles with it.
    auto* tile = blocks::tapBox([this, i] { choosePlan(i); }, row);
    tile->setObjectName(QStringLiteral("vipGoodsItem"));
    tile->setProperty("selected", selected);
    tile->setFixedSize(112, 128);
    QVBoxLayout* tl = blocks::columnOf(tile);
    auto* frame = new VipFrame(selected ? vs::accentPale : vs::card(), selected ? vs::accent : vs::line(),
                               vs::tileRadius, tile);
    // The attribute also covers the frame's children, so title, price and band let clicks through
    // to the tile without being marked one by one.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    tl->addWidget(frame);
    // There is no bottom margin, so that the first-month band can sit on the tile's lower edge; a
    // tile without the band gets 8 of space there instead.
    QVBoxLayout* fl = blocks::columnOf(frame, 4, QMargins(6, 12, 6, 0));
    QLabel* title = vipLine(plan.Title.value_or(QString()), 14, vs::ink(), selected, frame);
    title->setAlignment(Qt::AlignCenter);
    fl->addWidget(title);
    auto* price = new Label(frame);
    // Rich text, because the sign and the figure have different sizes within one label.
    price->setTextFormat(Qt::RichText);
    price->setAlignment(Qt::AlignCenter);
    const QColor priceInk = selected ? vs::accent : vs::ink();
    const QString planPrice = money::shownAsSent(plan.Price);
    // A price that is no amount leaves the label empty rather than showing a lone "¥".
    price->setText(planPrice.isEmpty()
                       ? QString()
                       : QString(QStringLiteral("<span style='font-size:13px;color:") + priceInk.name() +
                                 QStringLiteral("'>¥</span><span style='font-size:24px;font-weight:bold;"
                                                "color:") +
                                 priceInk.name() + QStringLiteral("'>") + planPrice +
                                 QStringLiteral("</span>")));
    price->setObjectName(QStringLiteral("vipGoodsPrice"));
    fl->addWidget(price);
    const QString ad = plan.AdTitle.value_or(QString());
    if (!ad.isEmpty()) {
        QLabel* adLine = vipLine(ad, 11, selected ? vs::accent : vs::muted(), false, frame);
        adLine->setAlignment(Qt::AlignCenter);
        fl->addWidget(adLine);
    }
    // Pushes the band to the bottom whether or not the plan has an advertising line above it.
    fl->addStretch(1);
    if (plan.GroupId.value_or(QString()) == QLatin1String("first")) {
        auto* band = new VipFrame(selected ? vs::firstMonthBand : vs::line(), QColor(), 6, frame);
        band->setObjectName(QStringLiteral("vipFirstMonth"));
        QHBoxLayout* bandRow = blocks::rowOf(band, 0, QMargins(0, 3, 0, 3));
        QLabel* bandText =
            vipLine(QStringLiteral("首月超低优惠价"), 11, selected ? vs::accent : vs::ink(), false, band);
        bandText->setAlignment(Qt::AlignCenter);
        bandRow->addWidget(bandText);
        fl->addWidget(band);
    } else {
        fl->addSpacing(8);
    }
    return tile;
}

// ---- the pay sheet ----

QString VipPayBottomSheet::userLine() {
    // Without a profile, name and uid both count as empty and only the "(ID:)" part is left. The
    // header asks for this text once, while it is built, so a later change of the profile does not
    // show in an open sheet.
    const std::optional<LocalMemberEntity>& profile = ZorvConfig::profile();
    const QString name = profile ? profile->name.value_or(QString()) : QString();
    const QString uid = profile ? profile->uid.value_or(QString()) : QString();
    return ValueUtil::truncateString(name, 10) + QStringLiteral("(ID:") + uid + QStringLiteral(")");
}

VipPayBottomSheet::VipPayBottomSheet(VipPayOptions options, std::function<void(VipChoice)> onPay,
                                     PanelClose close, QWidget* parent)
    : QWidget(parent), _state(std::move(options)), _onPay(std::move(onPay)), _close(std::move(close)) {
    setObjectName(QStringLiteral("vipPayBottomSheet"));
    QVBoxLayout* l = blocks::columnOf(this);
    auto* surface = new DialogSurface(vs::card(), 16, 0, this);
    l->addWidget(surface);
    QVBoxLayout* v = blocks::columnOf(surface);
    auto* header = new QWidget(surface);
    QHBoxLayout* hh = blocks::rowOf(header, 10, QMargins(vs::inset, 12, 10, 12));
    const QString head =
        ZorvConfig::profile() ? ZorvConfig::profile()->headImage.value_or(QString()) : QString();
    hh->addWidget(ImageHelper::avatar(blocks::picture(head), {.cir = 18, .height = 36, .width = 36}));
    QLabel* user = vipLine(userLine(), 14, vs::ink(), true, header);
    user->setObjectName(QStringLiteral("vipPayUser"));
    // The stretch gives the name the free width and keeps the close button at the right edge.
    hh->addWidget(user, 1);
    auto* closeButton = new QPushButton(QStringLiteral("✕"), header);
    closeButton->setObjectName(QStringLiteral("vipPayClose"));
    closeButton->setFlat(true);
    closeButton->setCursor(Qt::PointingHandCursor);
    closeButton->setFixedSize(32, 32);
    closeButton->setStyleSheet(QString(QStringLiteral("QPushButton{border:none;font-size:16px;color:") +
                                       vs::muted().name() + QStringLiteral(";}")));
    // Leaves through `dismiss`, which does not touch `_onPay`, so nothing chosen here reaches the
    // owner.
    connect(closeButton, &QPushButton::clicked, this, [this] { dismiss(); });
    hh->addWidget(closeButton);
    v->addWidget(header);
    auto* divider = new QWidget(surface);
    divider->setFixedHeight(1);
    fillBackground(divider, vs::line());
    v->addWidget(divider);
    // The card sits below this sheet in the widget tree, so callbacks that capture `this` do not
    // outlive it. The setters use `_card` without a test and may therefore run only after it has
    // been created below.
    MemberRechargeCardActions actions;
    actions.onPlan = [this](const VipGoods& plan) { setVipGoods(plan); };
    actions.onRead = [this](bool read) { setRead(read); };
    actions.onPayment = [this](const QString& code) { setPay(code); };
    actions.onPay = [this] { pay(); };
    _card = new MemberRechargeCard(_state, std::move(actions), surface);
    v->addWidget(_card);
    v->addSpacing(8);
}

void VipPayBottomSheet::setVipGoods(const VipGoods& plan) {
    // The copy comes first: `plan` may refer into the card's own options, which `setOptions` then
    // replaces.
    _state.selected = plan;
    _card->setOptions(_state);
}

void VipPayBottomSheet::setRead(bool read) {
    _state.read = read;
    _card->setOptions(_state);
}

void VipPayBottomSheet::setPay(const QString& payment) {
    // The code decides two things in the rebuilt card: which channel is named and, for "kvpay",
    // whether the balance stands beside it.
    _state.payment = payment;
    _card->setOptions(_state);
}

void VipPayBottomSheet::pay() {
    // A further tap while the sheet is closing must neither pay again nor bring up the toast.
    if (_closed)
        return;
    // A refusal leaves the sheet open and `_state` untouched, so the user can tick the box and tap
    // again.
    if (!_state.read) {
        feedback().toast(QStringLiteral("请先同意会员协议"), ToastKind::Error);
        return;
    }
    // Choice and callback are taken out before `dismiss()`, because closing may destroy the sheet;
    // after that call only locals are used.
    VipChoice choice{_state.selected, _state.read, _state.payment};
    const std::function<void(VipChoice)> onPay = _onPay;
    dismiss();
    if (onPay)
        onPay(std::move(choice));
}

void VipPayBottomSheet::dismiss() {
    // The flag is set before calling out, so a close callback that leads back here returns at once
    // and `_close` runs at most once.
    if (std::exchange(_closed, true))
        return;
    if (_close)
        _close();
}

void showVipPayBottomSheet(QWidget* context, VipPayOptions options, std::function<void(VipChoice)> onPay) {
    showSheetFor(
        context,
        [options = std::move(options), onPay = std::move(onPay)](PanelClose close) -> QWidget* {
            // The lambda is not mutable, so its captures are const here and are copied into the
            // sheet rather than moved.
            return new VipPayBottomSheet(options, onPay, std::move(close));
        },
        true);
}

// The arguments are taken by value because the coroutine can outlast the call that started it; a
// reference could dangle after the first `co_await`. An empty `choice` means the purchase does not
// come from the pay sheet's selection.
QCoro::Task<void> runVipCheckout(QPointer<QWidget> view, QPointer<VipCheckoutLogic> logic,
                                 std::optional<VipChoice> choice) {
    if (!logic)
        co_return;
    VipCheckoutStep step = VipCheckoutStep::NoPlan;
    if (choice)
        step = co_await logic->updateAndCheckout(*choice);
    else
        step = co_await logic->checkout();
    // Page and logic may both have been deleted during the wait, so they are tested again before
    // the dialog needs them. A step other than `NeedsWeChat` ends here without a message from this
    // function.
    if (step != VipCheckoutStep::NeedsWeChat || !view || !logic)
        co_return;
    // The answer comes later still, so the callback holds its own guarded pointer and tests it
    // once more.
    showConfirmDialog(view, QStringLiteral("连续包月只能使用微信支付"), [logic] {
        if (logic)
            logic->setPayment(QStringLiteral("wxpay"));
    });
}

} // namespace kavri

#include "moc_vip_pay_sheet.cpp"

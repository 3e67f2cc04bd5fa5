/*
 * Lets a member pay for a donation scheme by choosing an amount or a term, then a payment channel,
 * and running the payment. The controller requests the scheme and the wallet balance side by side,
 * keeps the chosen price, month and channel as text, and derives the total and the payment order
 * from them. A choice goes through a controller setter whose update() makes the view rebuild its
 * body and bottom bar, while a balance answer uses its own id to redraw the bar alone. The
 * scheme's category steers both sides: "default" has a free amount, "monthly" a list of terms, and
 * "alone" counts as one month.
 */
#include "kavri_app/pages/home/creator_donation/checkout/creator_donation_checkout.h"

#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/dialogs/numeric_keypad.h"
#include "kavri_app/component/dialogs/payment_dialogs.h"
#include "kavri_app/component/logic/vip_checkout_logic.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/component/widgets/small_controls.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/models/kavri_balance_entity.h"
#include "kavri_app/models/order_create_entity.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_wallet.h"
#include "kavri_app/theme/vip_style.h"
#include "kavri_app/utils/money.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace vs = vip_style;

// A lambda run once at load, because two registrations belong together here. The binding stores
// the controller under tagFor(route) and the page looks it up under the same tag; if the two tags
// differed, the page would not find its controller.
const PageRegistered kDonationCheckoutPage = [] {
    PageRegistry::instance().addBinding(
        BindingName::CreatorDonationCheckoutBinding, [](const RouteInfo& route) {
            // The factory keeps its own copy of the route, since it runs when the controller is
            // first asked for and the reference passed to the binding may be gone by then.
            di().lazyPut<CreatorDonationCheckoutLogic>(
                [route] { return std::make_unique<CreatorDonationCheckoutLogic>(route); },
                CreatorDonationCheckoutLogic::tagFor(route));
        });
    return registerPage(PageName::CreatorDonationCheckoutView, [](const RouteInfo& route) -> QWidget* {
        return new CreatorDonationCheckoutView(
            di().find<CreatorDonationCheckoutLogic>(CreatorDonationCheckoutLogic::tagFor(route)));
    });
}();

QString donationSuccessRoute() {
    return routeText(QStringLiteral("/factory/details/pay_successPage"),
                     {{QStringLiteral("title"), QStringLiteral("支付成功！")},
                      {QStringLiteral("hint"), QStringLiteral("可前往发电中心“我的发电”中查看详情信息")},
                      {QStringLiteral("fullBackground"), QStringLiteral("1")}});
}

// A box that is filled and outlined green when chosen, grey otherwise.
class DonationChoice final : public QWidget {
public:
    // The state is fixed for the life of the box. A new choice becomes visible because the
    // setter's update() rebuilds the page with new boxes.
    DonationChoice(bool chosen, QWidget* parent) : QWidget(parent), _chosen(chosen) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(_chosen ? vs::chosenGreen : vs::line(), 1.2));
        p.setBrush(_chosen ? vs::chosenGreenPale : vs::card());
        // The inset is half the pen width of 1.2, so the outline lies wholly inside the widget. At
        // a width of 100 the path runs from 0.6 to 99.4 and the stroke covers 0 to 100; without
        // the inset its outer half would be cut off.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6), 8, 8);
    }

private:
    bool _chosen;
};

QLabel* donationLine(const QString& text, int size, const QColor& colour, bool bold, QWidget* parent,
                     const char* name = nullptr) {
    QLabel* l = textLabel(text, size, colour, bold, parent);
    // Scheme titles and option texts come through here. Plain text keeps tags in them from being
    // rendered as markup.
    l->setTextFormat(Qt::PlainText);
    if (name)
        l->setObjectName(QLatin1String(name));
    return l;
}

QPushButton* donationLink(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QString(QStringLiteral("QPushButton{border:none;font-size:13px;color:") +
                             vs::chosenGreen.name() + QStringLiteral(";}")));
    return b;
}

// Adapts checkout() to the void task the view spawns. The result can be dropped because checkout()
// has already shown its own messages. The pointer is taken by value, so it lives in the coroutine
// and not in the view that started it.
QCoro::Task<void> payDonation(QPointer<CreatorDonationCheckoutLogic> logic) {
    if (logic)
        co_await logic->checkout();
}

} // namespace

// ---- the controller ----

CreatorDonationCheckoutLogic::CreatorDonationCheckoutLogic(const RouteInfo& route)
    : _tipId(routeParameter(route, QStringLiteral("tipId"))),
      _taId(routeParameter(route, QStringLiteral("taId"))) {}

// Must give the same text for the same route, since the binding and the page each compute it. With
// tipId 7, taId 3, no timeTag and route id 12 the tag is "CreatorDonationCheckoutLogic73route12".
// The route id keeps two openings of the same scheme apart, so each has its own price and term.
QString CreatorDonationCheckoutLogic::tagFor(const RouteInfo& route) {
    QString timeTag = routeParameter(route, QStringLiteral("timeTag"));
    if (timeTag.isEmpty())
        timeTag = QStringLiteral("route") + QString::number(route.id);
    return QStringLiteral("CreatorDonationCheckoutLogic") + routeParameter(route, QStringLiteral("tipId")) +
           routeParameter(route, QStringLiteral("taId")) + timeTag;
}

void CreatorDonationCheckoutLogic::onInit() {
    Controller::onInit();
    // Neither request waits for the other: the scheme can be shown while the balance is still
    // unknown, and the other way round.
    spawn(getBalance());
    spawn(loadData());
}

QCoro::Task<void> CreatorDonationCheckoutLogic::loadData() {
    const QPointer<CreatorDonationCheckoutLogic> self(this);
    const std::optional<PagingData<InfoTippingModifyModel>> answer =
        co_await walletApi().pageTaTippingById(_tipId, _taId);
    if (!self)
        co_return;
    // A failed request, an answer without a list and an empty list are treated alike: the member
    // is told the scheme is gone and the page closes, because nothing on it works without a
    // scheme.
    if (!answer || !answer->list || answer->list->isEmpty()) {
        feedback().toast(QStringLiteral("当前方案已失效或者被删除"), ToastKind::Info);
        navigation().back();
        co_return;
    }
    _scheme = answer->list->first();
    // From here on _price is plain text that setPrice() may overwrite. For a "default" scheme it
    // is just the starting amount.
    _price = money::shownAsSent(_scheme->Price);
    // An "alone" scheme shows no choice of term, yet the total is price times month. Setting "1"
    // here makes a price of 30 give a total of 30.
    if (cate() == QLatin1String("alone"))
        _month = QStringLiteral("1");
    update();
}

QCoro::Task<void> CreatorDonationCheckoutLogic::getBalance() {
    const QPointer<CreatorDonationCheckoutLogic> self(this);
    const std::optional<KavriBalanceEntity> answer = co_await walletApi().getBalance();
    // No answer leaves the balance and the unreadable flag as they were, so a failed request does
    // not by itself block the wallet. An answer that came but cannot be read does, through the
    // flag set below.
    if (!self || !answer)
        co_return;
    // A wallet answer without a readable balance is no balance of 0.
    _balance = money::shownText(answer->IncomeAmountCan);
    _balanceUnreadable = _balance.isEmpty();
    // Sent under its own id so that a late balance redraws the bottom bar and leaves the body as
    // it is.
    update({kBalance});
}

// Empty until the scheme has loaded, so comparisons with a category name fail before that.
QString CreatorDonationCheckoutLogic::cate() const {
    return _scheme ? _scheme->Cate.value_or(QString()) : QString();
}

// False while there is no scheme, which checkout() tests separately, and false for "default"
// whatever its price says. A "monthly" scheme whose price cannot be read gives true.
bool CreatorDonationCheckoutLogic::priceUnreadable() const {
    // The free amount is the member's to choose; any other scheme's price is the scheme's.
    return _scheme && cate() != QLatin1String("default") && !money::shown(_scheme->Price);
}

std::optional<Money> CreatorDonationCheckoutLogic::totalOf(const QString& month, const QString& price) {
    const std::optional<Money> amount = money::shown(price);
    if (!amount)
        return std::nullopt;
    bool ok = false;
    const qint64 months = month.toLongLong(&ok);
    return ok ? amount->times(months) : Money();
}

std::optional<Money> CreatorDonationCheckoutLogic::totalPrice() const {
    return totalOf(_month, _price);
}

// The code is stored unchecked. One that payChannelOf() does not recognise ends up as the wallet
// in checkout().
void CreatorDonationCheckoutLogic::setPay(const QString& code) {
    _payment = code;
    update();
}

// Switches between the preset grid and the typed amount and leaves the price alone. An amount
// typed before switching back still counts, and its preset is marked if the text is the same.
void CreatorDonationCheckoutLogic::setCustomize() {
    _customize = !_customize;
    update();
}

void CreatorDonationCheckoutLogic::setPrice(const QString& price) {
    _price = price;
    update();
}

void CreatorDonationCheckoutLogic::setMonth(const QString& month) {
    _month = month;
    update();
}

// The term becomes the chosen one even when it is already listed; just the insertion is skipped
// for a duplicate.
void CreatorDonationCheckoutLogic::addNumberIfNotExists(const QString& month) {
    _month = month;
    if (!_terms.contains(month)) {
        _terms.append(month);
        // Compared as numbers, because as text "12" would come before "3". Adding "5" to "3", "6"
        // and "12" puts it second.
        std::stable_sort(_terms.begin(), _terms.end(),
                         [](const QString& a, const QString& b) { return a.toLongLong() < b.toLongLong(); });
    }
    update();
}

// Describes the payment without starting it. The closures capture values and not the controller,
// so the flow can still call them after the page has closed.
PaymentOrder CreatorDonationCheckoutLogic::donationOrder(PayChannel channel) const {
    PaymentOrder order;
    order.label = QStringLiteral("发电订单");
    order.channel = channel;
    const QString tid = _tipId;
    const QString price = _price;
    const QString month = _month;
    const QString payment = payChannelCode(channel);
    // The order is created from the price, term and channel as they stood when the member pressed
    // pay, whatever is changed afterwards.
    order.create = [tid, price, month, payment] {
        return walletApi().orderTaTipping(tid, price, month, payment);
    };
    // A scheme without a title is named as a freely chosen amount; one with a title is named by
    // its order number, which is known just after creation. The flag is worked out now so that the
    // closure does not need the scheme.
    const bool untitled = !_scheme || ValueUtil::isEmptyString(_scheme->Title);
    order.name = [untitled](const OrderCreateEntity& created) {
        return untitled ? QStringLiteral("自选金额")
                        : QString(QStringLiteral("发电订单：") + created.BookNumber.value_or(QString()));
    };
    // A total that is no money ("0", "0.0", "0.00") is refused, whatever its spelling.
    order.badTotalText = QStringLiteral("价格不符合规格");
    order.successText = QStringLiteral("支付成功");
    order.walletToast = false;
    order.successEvent = EventbusEntity::of(EventKind::tippingPaySuccess, QStringLiteral("1"));
    // The argument is ignored, since every paid donation leads to the same success page.
    order.orderRoute = [](const QString&) { return donationSuccessRoute(); };
    return order;
}

// Runs its checks in a fixed order and stops at the first that fails: scheme, readable price, set
// price, term, wallet balance. Each refusal but the first shows its own message, and the returned
// value tells the caller which kind it was.
QCoro::Task<DonationCheckoutEnd> CreatorDonationCheckoutLogic::checkout() {
    // Nothing to pay for before the scheme has arrived.
    if (!_scheme)
        co_return DonationCheckoutEnd::NotPaid;
    // Has to come before the test for an empty price. A scheme price that cannot be read leaves
    // nothing to show, and asking the member to set a price would be no help where the scheme
    // fixes it.
    if (priceUnreadable()) {
        feedback().toast(QStringLiteral("方案价格无法读取，暂不能支付，请稍后重试"), ToastKind::Info);
        co_return DonationCheckoutEnd::Unreadable;
    }
    if (_price.isEmpty()) {
        feedback().toast(QStringLiteral("请设置价格"), ToastKind::Info);
        co_return DonationCheckoutEnd::NoPrice;
    }
    // An "alone" scheme does not reach this question, as loadData() has already given it one
    // month.
    if (cate() == QLatin1String("monthly") && _month.isEmpty()) {
        feedback().toast(QStringLiteral("请设置期限"), ToastKind::Info);
        co_return DonationCheckoutEnd::NoTerm;
    }
    // Every code that is neither WeChat nor Alipay pays from the wallet.
    const PayChannel channel = payChannelOf(_payment).value_or(PayChannel::Wallet);
    // Blocks the wallet alone. With the same unreadable balance, a payment through WeChat or
    // Alipay goes on.
    if (channel == PayChannel::Wallet && _balanceUnreadable) {
        feedback().toast(QStringLiteral("钱包余额无法读取，暂不能用钱包支付，请稍后重试或换一种支付方式"),
                         ToastKind::Info);
        co_return DonationCheckoutEnd::Unreadable;
    }
    PaymentOwner owner;
    owner.context = this;
    owner.guard = _guard;
    // Paid: the checkout goes, and the success page opens over what lies below.
    owner.leave = [](const QString& route) {
        // The order matters: called the other way round, back() would close the success page that
        // had just been opened.
        navigation().back();
        navigation().toNamed(route);
    };
    const QPointer<CreatorDonationCheckoutLogic> self(this);
    // A QCoro task starts running when it is called, so the payment is under way before update()
    // redraws the page. Awaiting it in this same line would put the redraw off until the payment
    // had ended.
    QCoro::Task<PaymentOutcome> running = PaymentFlow::pay(owner, donationOrder(channel));
    update(); // the pay button is held
    const PaymentOutcome outcome = co_await std::move(running);
    // The controller may be gone by now, because a successful payment closes the checkout through
    // owner.leave. The outcome is a local, so the result can still be returned.
    if (self) {
        // Replaced just when the flow brought an order, so an attempt that ends without one does
        // not wipe the order kept earlier.
        if (outcome.order)
            self->_order = outcome.order;
        self->update();
    }
    co_return outcome.paid() ? DonationCheckoutEnd::Paid : DonationCheckoutEnd::NotPaid;
}

// ---- the page ----

QString CreatorDonationCheckoutView::getName(const QString& month) {
    // Just these three terms read as years. "6" becomes "6个月", and so does "18" become "18个月".
    if (month == QLatin1String("12"))
        return QStringLiteral("1年");
    if (month == QLatin1String("24"))
        return QStringLiteral("2年");
    if (month == QLatin1String("36"))
        return QStringLiteral("3年");
    return month + QStringLiteral("个月");
}

// The price of a whole term, not of one month: a price of 10 with month "3" is shown as 30. A
// month that is no number counts as 1 here, unlike in totalOf(), so a row still shows a price.
QString CreatorDonationCheckoutView::getPrice(const QString& month, const QString& schemePrice) {
    bool ok = false;
    const qint64 n = month.toLongLong(&ok);
    return money::figureWithSign(
        u"￥", CreatorDonationCheckoutLogic::totalOf(QString::number(ok ? n : 1), schemePrice));
}

CreatorDonationCheckoutView::CreatorDonationCheckoutView(CreatorDonationCheckoutLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("creatorDonationCheckoutView"));
    fillBackground(this, vs::page());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(QString(), this));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* holder = new QWidget;
    blocks::columnOf(holder);
    scroll->setWidget(holder);
    l->addWidget(scroll, 1);
    // The bar sits outside the scroll area, so the channel and the pay button stay in view however
    // long the list of terms grows.
    _bottom = new QWidget(this);
    blocks::columnOf(_bottom);
    fillBackground(_bottom, vs::card());
    l->addWidget(_bottom);
    // rebuild() finds the holder through the parent of the current body, so an empty first body
    // must exist before the first rebuild.
    _body = new QWidget(holder);
    holder->layout()->addWidget(_body);
    if (_logic) {
        follow(_logic.data(), this, [this] { rebuild(); });
        follow(
            _logic.data(), this, [this] { showBottomBar(); }, CreatorDonationCheckoutLogic::kBalance);
    }
    rebuild();
}

// Redraws the bar alone for a balance answer, so the body and its scroll position are not
// disturbed.
void CreatorDonationCheckoutView::showBottomBar() {
    if (!_logic)
        return;
    // Direct children are enough, since the widgets nested in them go with their parent.
    for (QWidget* old : _bottom->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        blocks::retire(old);
    buildBottomBar(_logic);
}

// Builds everything again from the controller's present state. Without a controller it leaves an
// empty body and an empty bar.
void CreatorDonationCheckoutView::rebuild() {
    CreatorDonationCheckoutLogic* c = _logic;
    // Read before the old body is retired, because afterwards there is no other way from here to
    // the holder.
    QWidget* holder = _body->parentWidget();
    // A rebuild is often set off by a tap on a widget inside this body, whose click is still being
    // handled. A plain delete here would take that widget away in the middle of its own signal.
    blocks::retire(_body);
    _body = new QWidget(holder);
    holder->layout()->addWidget(_body);
    for (QWidget* old : _bottom->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        blocks::retire(old);
    if (!c) {
        _body->show();
        return;
    }
    QVBoxLayout* v = blocks::columnOf(_body, 12, QMargins(vs::inset, 12, vs::inset, 16));
    const QString cate = c->cate();
    // Until the scheme arrives the body stays blank and just the bar below is drawn. After that
    // "default" gets the amount card and the term row, "monthly" the scheme with its terms, and
    // any other category the scheme alone.
    if (c->scheme()) {
        const InfoTippingModifyModel& s = *c->scheme();
        if (cate == QLatin1String("default")) {
            v->addWidget(amountCard(c));
            v->addWidget(termRow(c));
        } else {
            v->addWidget(schemeHead(c, s, cate));
            if (cate == QLatin1String("monthly"))
                v->addWidget(termsCard(c, s));
        }
    }
    v->addStretch(1);
    _body->show();

    // The channel row and the pay bar.
    buildBottomBar(c);
}

QWidget* CreatorDonationCheckoutView::amountCard(CreatorDonationCheckoutLogic* c) {
    auto* amount = new blocks::Card(vs::card(), _body, vs::cardRadius);
    QVBoxLayout* al = blocks::columnOf(amount, 10, QMargins(14, 14, 14, 14));
    if (!c->isCustomize())
        al->addLayout(presetGrid(c, amount));
    else
        al->addLayout(customAmountRow(c, amount));
    QPushButton* toggle =
        donationLink(c->isCustomize() ? QStringLiteral("返回金额选择") : QStringLiteral("自选金额"),
                     "donationCustomToggle", amount);
    // Captures the guarded pointer and not the raw c, since the click comes long after this call
    // and the controller may have gone by then.
    connect(toggle, &QPushButton::clicked, this, [owner = _logic] {
        if (owner)
            owner->setCustomize();
    });
    al->addWidget(toggle, 0, Qt::AlignLeft);
    return amount;
}

QGridLayout* CreatorDonationCheckoutView::presetGrid(CreatorDonationCheckoutLogic* c, QWidget* amount) {
    auto* grid = new QGridLayout;
    grid->setSpacing(10);
    for (int i = 0; i < c->presets().size(); ++i) {
        const QString preset = c->presets().at(i);
        // Compared as text, so a price of "20.00" does not mark a preset spelled "20".
        const bool chosen = preset == c->price();
        auto* tap = blocks::tapBox(
            [owner = _logic, preset] {
                if (owner)
                    owner->setPrice(preset);
            },
            amount);
        tap->setObjectName(QStringLiteral("donationPreset"));
        tap->setProperty("chosen", chosen);
        tap->setFixedHeight(48);
        QVBoxLayout* tl = blocks::columnOf(tap);
        auto* box = new DonationChoice(chosen, tap);
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        QVBoxLayout* bl = blocks::columnOf(box);
        QLabel* text = donationLine(money::typedWith(u"￥", preset), 16, vs::ink(), true, box);
        text->setAlignment(Qt::AlignCenter);
        bl->addWidget(text);
        tl->addWidget(box);
        // Fills three columns row by row: the fifth preset, i = 4, lands in row 1, column 1.
        grid->addWidget(tap, i / 3, i % 3);
    }
    return grid;
}

QHBoxLayout* CreatorDonationCheckoutView::customAmountRow(CreatorDonationCheckoutLogic* c, QWidget* amount) {
    auto* row = new QHBoxLayout;
    auto* tap = blocks::tapBox([this] { openKeypad(); }, amount);
    tap->setObjectName(QStringLiteral("donationCustomAmount"));
    QHBoxLayout* th = blocks::rowOf(tap);
    // "0.00" is the text for an amount not yet set. It is shown muted, as a hint, and openKeypad()
    // tests for the same text, so the two have to agree.
    const bool unset = c->price() == QLatin1String("0.00");
    QLabel* text = donationLine(money::typedWith(u"￥", c->price()), 24, unset ? vs::muted() : vs::ink(),
                                true, tap, "donationCustomPrice");
    text->setProperty("hint", unset);
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    th->addWidget(text);
    row->addWidget(tap, 1);
    // States the same limit as o.max in openKeypad(); a change to one needs the other.
    row->addWidget(donationLine(QStringLiteral("最高 ￥10000"), 13, vs::muted(), false, amount));
    return row;
}

// Opens the sheet with false, because a "default" scheme shows no list of terms to add to. The
// term is written in months throughout: "12" reads "12个月" here, not "1年".
QWidget* CreatorDonationCheckoutView::termRow(CreatorDonationCheckoutLogic* c) {
    auto* term = blocks::tapBox([this] { openTerms(false); }, _body);
    term->setObjectName(QStringLiteral("donationTermRow"));
    term->setFixedHeight(52);
    QVBoxLayout* tl = blocks::columnOf(term);
    auto* box = new blocks::Card(vs::card(), term, vs::cardRadius);
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    QHBoxLayout* bh = blocks::rowOf(box, 6, QMargins(14, 0, 12, 0));
    bh->addWidget(donationLine(QStringLiteral("发电期限"), 15, vs::ink(), true, box), 1);
    bh->addWidget(donationLine(
        c->month().isEmpty() ? QStringLiteral("点击选择") : QString(c->month() + QStringLiteral("个月")), 14,
        c->month().isEmpty() ? vs::muted() : vs::ink(), false, box, "donationTerm"));
    bh->addWidget(blocks::forwardChevron(box));
    tl->addWidget(box);
    return term;
}

QWidget* CreatorDonationCheckoutView::schemeHead(CreatorDonationCheckoutLogic* c,
                                                 const InfoTippingModifyModel& s, const QString& cate) {
    auto* head = new blocks::Card(vs::card(), _body, vs::cardRadius);
    head->setObjectName(QStringLiteral("donationScheme"));
    QVBoxLayout* hl = blocks::columnOf(head, 6, QMargins(14, 14, 14, 14));
    auto* price = new Label(head);
    price->setObjectName(QStringLiteral("donationSchemePrice"));
    price->setTextFormat(Qt::RichText);
    // Rich text because the price and its unit have different sizes within one label. The "/月" is
    // added for a monthly scheme whose price can be read, so it does not stand behind a missing
    // figure.
    price->setText(QString(QStringLiteral("<span style='font-size:28px;font-weight:bold;color:") +
                           vs::ink().name() + QStringLiteral("'>") + money::shownAsSentWith(u"¥", s.Price) +
                           QStringLiteral("</span>") +
                           (cate == QLatin1String("monthly") && money::shown(s.Price)
                                ? QString(QStringLiteral("<span style='font-size:14px;color:") +
                                          vs::secondary().name() + QStringLiteral("'>/月</span>"))
                                : QString())));
    hl->addWidget(price);
    hl->addWidget(
        donationLine(s.Title.value_or(QString()), 15, vs::ink(), true, head, "donationSchemeTitle"));
    if (s.options)
        for (const InfoTippingOption& o : *s.options)
            hl->addWidget(donationLine(o.OptionTitle.value_or(QString()), 13, vs::secondary(), false, head,
                                       "donationRight"));
    return head;
}

QWidget* CreatorDonationCheckoutView::termsCard(CreatorDonationCheckoutLogic* c,
                                                const InfoTippingModifyModel& s) {
    auto* terms = new blocks::Card(vs::card(), _body, vs::cardRadius);
    QVBoxLayout* tl = blocks::columnOf(terms, 8, QMargins(14, 14, 14, 10));
    tl->addWidget(donationLine(QStringLiteral("选择发电期限"), 15, vs::ink(), true, terms));
    for (const QString& m : c->terms()) {
        const bool chosen = m == c->month();
        // The term is captured by value: the tap comes after this loop has ended, and the
        // controller's list may have been extended and sorted again by then.
        auto* tap = blocks::tapBox(
            [owner = _logic, m] {
                if (owner)
                    owner->setMonth(m);
            },
            terms);
        tap->setObjectName(QStringLiteral("donationTermItem"));
        tap->setProperty("chosen", chosen);
        tap->setFixedHeight(46);
        QVBoxLayout* rl = blocks::columnOf(tap);
        auto* box = new DonationChoice(chosen, tap);
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        QHBoxLayout* bh = blocks::rowOf(box, 0, QMargins(14, 0, 14, 0));
        bh->addWidget(donationLine(getName(m), 14, vs::ink(), chosen, box, "donationTermName"), 1);
        bh->addWidget(donationLine(getPrice(m, money::shownAsSent(s.Price)), 14, vs::ink(), chosen, box,
                                   "donationTermPrice"));
        rl->addWidget(box);
        tl->addWidget(tap);
    }
    QPushButton* more = donationLink(QStringLiteral("自选时间 ›"), "donationCustomTerm", terms);
    // True makes the typed term join the list above as well as become the chosen one.
    connect(more, &QPushButton::clicked, this, [this] { openTerms(true); });
    tl->addWidget(more, 0, Qt::AlignHCenter);
    return terms;
}

// Adds a bar without removing the previous one, so the caller must empty _bottom first, as
// rebuild() and showBottomBar() do. Otherwise two bars would stand on top of each other.
void CreatorDonationCheckoutView::buildBottomBar(CreatorDonationCheckoutLogic* c) {
    auto* bottom = new QWidget(_bottom);
    QVBoxLayout* bl = blocks::columnOf(bottom, 0, QMargins(vs::inset, 8, vs::inset, 12));
    auto* channel = blocks::tapBox([this] { openChannels(); }, bottom);
    channel->setObjectName(QStringLiteral("donationChannel"));
    channel->setFixedHeight(44);
    QHBoxLayout* ch = blocks::rowOf(channel, 6);
    const VipChannel shown = vipChannelOf(c->payment());
    ch->addWidget(donationLine(QStringLiteral("使用"), 14, vs::ink(), false, channel));
    ch->addWidget(new AssetIcon(shown.icon, QSize(20, 20), std::nullopt, channel));
    ch->addWidget(donationLine(shown.label, 14, vs::ink(), false, channel, "donationChannelLabel"));
    ch->addStretch(1);
    // The balance belongs to the wallet, so it is hidden for other channels. While it is loading
    // or cannot be read the text is empty and nothing is shown, which avoids suggesting a balance
    // of 0.
    if (c->payment() == QLatin1String("kvpay") && !c->balance().isEmpty())
        ch->addWidget(donationLine(QStringLiteral("余额：") + c->balance() + QStringLiteral(" "), 13,
                                   vs::secondary(), false, channel, "donationBalance"));
    ch->addWidget(blocks::forwardChevron(channel));
    // Lets a tap on the icon or a text reach the row itself. It has to come after the last widget
    // is added, since one added later would keep its presses to itself.
    for (QWidget* w : channel->findChildren<QWidget*>())
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    bl->addWidget(channel);
    auto* bar = new QHBoxLayout;
    bar->addWidget(donationLine(QStringLiteral("共计"), 14, vs::secondary(), false, bottom));
    bar->addWidget(donationLine(money::figureWithSign(u"￥ ", c->totalPrice()), 20, vs::income, true, bottom,
                                "donationTotal"),
                   1);
    auto* pay = new QPushButton(QStringLiteral("支付"), bottom);
    pay->setObjectName(QStringLiteral("donationPay"));
    pay->setCursor(Qt::PointingHandCursor);
    pay->setFixedSize(120, vs::buttonHeight);
    pay->setStyleSheet(QString(QStringLiteral("QPushButton{background:") + vs::accent.name() +
                               QStringLiteral(";color:") + vs::onAccent.name() +
                               QStringLiteral(";border:none;border-radius:22px;font-size:16px;}")));
    // The local button named pay hides the method of that name, hence the explicit this.
    connect(pay, &QPushButton::clicked, this, [this] { this->pay(); });
    bar->addWidget(pay);
    bl->addLayout(bar);
    _bottom->layout()->addWidget(bottom);
    // Needed when the bar is replaced on an open page, where new children of a visible parent stay
    // hidden until shown.
    bottom->show();
}

void CreatorDonationCheckoutView::openKeypad() {
    if (!_logic)
        return;
    KeypadOptions o;
    // An unset amount opens the keypad empty, so the member does not have to delete "0.00" first;
    // a set one is offered for editing.
    o.initialValue = _logic->price() == QLatin1String("0.00") ? QString() : _logic->price();
    // setPrice() stores the confirmed text without checking a range, so the limits for a typed
    // amount are the ones given here: 5 to 10000, decimals allowed.
    o.max = 10000;
    o.min = 5;
    o.allowDecimal = true;
    o.type = KeypadType::normal;
    o.title = QStringLiteral("充电金额");
    o.hintText = QString();
    o.showAfterFee = false;
    o.onConfirm = [owner = _logic](const QString& text) {
        if (owner)
            owner->setPrice(text);
    };
    showNumericKeypad(this, std::move(o));
}

// With addToList the chosen term is put into the list of a monthly scheme and selected; without it
// the term is just selected. A term of "5" picked from the monthly card therefore appears there as
// a row of its own.
void CreatorDonationCheckoutView::openTerms(bool addToList) {
    const QPointer<CreatorDonationCheckoutLogic> owner = _logic;
    showSheetFor(
        this,
        [owner, addToList](PanelClose close) -> QWidget* {
            return new CreatorDonationTermBottomSheet(
                [owner, addToList](const QString& month) {
                    // The sheet holds its own guarded pointer and may outlive the controller, in
                    // which case the choice is dropped.
                    if (!owner)
                        return;
                    if (addToList)
                        owner->addNumberIfNotExists(month);
                    else
                        owner->setMonth(month);
                },
                std::move(close));
        },
        true);
}

void CreatorDonationCheckoutView::openChannels() {
    if (!_logic)
        return;
    PaymentDialogOptions o;
    // Carries no value when the price cannot be read, so the dialog has to cope with a missing
    // amount.
    o.amount = _logic->totalPrice();
    // The controller keeps the balance as display text, which is turned back into money here. The
    // text is empty while the balance is loading or unreadable.
    o.balance = Money::parse(_logic->balance());
    o.useThemeColours = true;
    o.showWechatPay = true;
    o.showRecharge = false;
    o.onSelect = [owner = _logic](const QString& code) {
        if (owner)
            owner->setPay(code);
    };
    showPaymentDialog(this, std::move(o));
}

// The button is not disabled when the bar is built, so a second tap during a running payment is
// dropped here, as long as the controller reports itself busy.
void CreatorDonationCheckoutView::pay() {
    if (_logic && !_logic->busy())
        spawn(payDonation(_logic));
}

} // namespace kavri

#include "moc_creator_donation_checkout.cpp"

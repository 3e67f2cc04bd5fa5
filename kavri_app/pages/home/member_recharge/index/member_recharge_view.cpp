/*
 * Builds the membership page once as a title bar over a scroll area, then replaces the scrolled
 * body as a whole when the logic notifies. rebuild() reads the logic, chooses the sections and
 * calls a builder method for each; the builders parent their widgets to _body, so _body must be
 * set before they run. Taps go back to the logic, to navigation or into a checkout coroutine. Work
 * that can outlast the page holds QPointers, because it keeps neither the view nor the logic
 * alive.
 */
#include "kavri_app/pages/home/member_recharge/index/member_recharge_view.h"

#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/dialogs/general_document_view.h"
#include "kavri_app/component/dialogs/vip_pay_sheet.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/member_recharge/index/member_recharge_logic.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/vip_style.h"
#include "kavri_app/utils/other_utils.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace vs = vip_style;

// The constant exists for its initialiser: the registration runs during static initialisation, so
// no other function here has to call it.
const PageRegistered kMemberRechargeView = registerPage<MemberRechargeView, MemberRechargeLogic>(
    PageName::MemberRechargeView, BindingName::MemberRechargeBinding);

// Both pointers refer to string literals, which live as long as the program. The icon path is
// plain ASCII and is read as Latin-1, while the label is Chinese text and has to be read as UTF-8.
struct PrivilegeTile {
    const char* icon;
    const char* label;
};

// The order here is the order on screen, six to a row, so a thirteenth entry would open a third
// row.
constexpr PrivilegeTile kPrivilegeTiles[] = {
    {"assets/images/icon_vip_privilege_id.png", "炫亮昵称"},
    {"assets/images/icon_vip_privilege_dress.png", "主题装扮"},
    {"assets/images/icon_vip_privilege_home.png", "个性主页"},
    {"assets/images/icon_vip_privilege_oc.png", "OC展示"},
    {"assets/images/icon_vip_privilege_watermark.png", "精选水印"},
    {"assets/images/icon_vip_privilege_pendant.png", "专属挂件"},
    {"assets/images/icon_vip_privilege_modify.png", "动态修改"},
    {"assets/images/icon_vip_privilege_icon.png", "个性图标"},
    {"assets/images/icon_vip_privilege_vip.png", "会员购"},
    {"assets/images/icon_vip_privilege_identity.png", "专属身份"},
    {"assets/images/icon_vip_privilege_top.png", "更多置顶"},
    {"assets/images/icon_vip_privilege_portfolio.png", "作品集"},
};

// The membership card: a gold or grey gradient with rounded corners and a darker bottom band.
class VipStateCard final : public QWidget {
public:
    // The state is fixed for the life of the card. A change of membership shows because rebuild()
    // creates a new card, not because this one is repainted.
    VipStateCard(bool active, QWidget* parent) : QWidget(parent), _active(active) {}
    // Has to cover the bottom row that membershipCard() lays over it: a button at its minimum
    // height of 32 plus a bottom margin of 6 takes 38 of these 40 pixels.
    static constexpr int kBand = 40;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The gradient runs from the top left to the bottom right corner of the current size, so
        // it stretches with the card.
        QLinearGradient shade(0, 0, width(), height());
        shade.setColorAt(0, _active ? vs::goldTop : vs::greyTop);
        shade.setColorAt(1, _active ? vs::goldBottom : vs::greyBottom);
        QPainterPath card;
        card.addRoundedRect(QRectF(rect()), vs::cardRadius, vs::cardRadius);
        p.fillPath(card, shade);
        // The band below is a plain rectangle; the clip cuts its lower corners to the card's
        // rounding.
        p.setClipPath(card);
        // A copy, so that changing the opacity leaves the shared theme colour alone.
        QColor band = _active ? vs::goldBand : vs::greyBand;
        band.setAlphaF(0.85);
        p.fillRect(QRect(0, height() - kBand, width(), kBand), band);
    }

private:
    bool _active;
};

QLabel* memberLine(const QString& text, int size, const QColor& colour, bool bold, QWidget* parent,
                   const char* name = nullptr) {
    QLabel* l = textLabel(text, size, colour, bold, parent);
    // Some of these texts come from loaded data. QLabel's automatic format would render anything
    // that looks like HTML as rich text, so the format is pinned to plain.
    l->setTextFormat(Qt::PlainText);
    if (name)
        l->setObjectName(QLatin1String(name));
    return l;
}

// The radius of 16 is half the minimum height of 32, which gives fully round ends; a taller button
// would keep the same radius and show straight sides. QColor::name() writes #rrggbb, so any
// transparency in the two colours is lost.
QPushButton* memberButton(const QString& text, const QColor& fill, const QColor& ink, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(32);
    b->setStyleSheet(QString(QStringLiteral("QPushButton{background:") + fill.name() +
                             QStringLiteral(";color:") + ink.name() +
                             QStringLiteral(";border:none;border-radius:16px;padding:0 16px;font-size:13px;"
                                            "font-weight:bold;}")));
    return b;
}

// The parameters are taken by value because a coroutine keeps its own copies of them across
// suspension, whereas references could dangle once the caller's lambda has returned.
QCoro::Task<void> payFromMemberSheet(QPointer<QWidget> view, QPointer<MemberRechargeLogic> logic,
                                     VipChoice choice) {
    const std::optional<VipChoice> chosen = std::move(choice);
    // The checkout takes the base class, so the pointer is wrapped again as one to
    // VipCheckoutLogic. It stays weak and becomes null if the logic is destroyed during the
    // payment.
    const QPointer<VipCheckoutLogic> payer(logic.data());
    co_await runVipCheckout(view, payer, chosen);
}

// The counterpart for the plan card in the page. It passes no choice, because that card has
// already written plan, payment and consent to the logic through the callbacks set in
// buildPlanCard().
QCoro::Task<void> payFromMemberCard(QPointer<QWidget> view, QPointer<MemberRechargeLogic> logic) {
    const std::optional<VipChoice> none;
    const QPointer<VipCheckoutLogic> payer(logic.data());
    co_await runVipCheckout(view, payer, none);
}

} // namespace

// The button text depends on the state alone, so it is filled even before data arrives: an empty
// state falls to the last case, "立即开通". With data and state "2" the result is "立即续费" on the button
// and "VIP已过期" as the state line.
MemberRechargeView::CardTexts MemberRechargeView::cardTexts(const MemberRechargeLogic& logic) {
    CardTexts t;
    const QString state = logic.vipState();
    t.button = state == QLatin1String("1")   ? QStringLiteral("续费更多")
               : state == QLatin1String("2") ? QStringLiteral("立即续费")
                                             : QStringLiteral("立即开通");
    // Without member information the other three texts stay empty, so a page that is still loading
    // claims no state. The check also guards the dereference below.
    if (!logic.data() || !logic.data()->memberInfo)
        return t;
    const MemberInfo& info = *logic.data()->memberInfo;
    t.state = state == QLatin1String("1")   ? QStringLiteral("VIP生效中")
              : state == QLatin1String("2") ? QStringLiteral("VIP已过期")
                                            : QStringLiteral("VIP未开启");
    t.validity = info.vipDes01();
    t.band = info.vipDes02();
    return t;
}

MemberRechargeView::MemberRechargeView(MemberRechargeLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("memberRechargeView"));
    QVBoxLayout* l = blocks::columnOf(this);
    TitleBar* bar = blocks::titleBarWithAction(
        QStringLiteral("会员中心"), QStringLiteral("···"), QStringLiteral("vipMore"), [this] { openMore(); },
        this);
    l->addWidget(bar);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("memberRechargeScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // Created without a parent because setWidget() hands it to the scroll area, which then owns
    // it.
    auto* holder = new QWidget;
    holder->setAutoFillBackground(false);
    _column = blocks::columnOf(holder);
    scroll->setWidget(holder);
    // The stretch factor gives the scroll area all the height that the title bar leaves.
    l->addWidget(scroll, 1);
    if (_logic)
        follow(_logic.data(), this, [this] { rebuild(); });
    // The first build does not wait for a notification, and it also runs when there is no logic,
    // which leaves an empty body.
    rebuild();
}

void MemberRechargeView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The page colour goes down first, since the picture covers only the top 240 pixels and may be
    // missing altogether.
    p.fillRect(rect(), vs::page());
    if (!_logic)
        return;
    // The picture is rendered for the screen's pixel ratio but drawn into a rectangle in logical
    // pixels, so it stays sharp on dense screens without growing.
    const QImage top =
        AssetIcon::render(_logic->background(), QSize(width(), 240), devicePixelRatioF(), std::nullopt);
    if (!top.isNull())
        p.drawImage(QRect(0, 0, width(), 240), top);
}

void MemberRechargeView::rebuild() {
    // The background picture depends on the logic too, and this widget paints it itself, so
    // replacing the body alone would leave the old one on screen.
    update();
    if (_body)
        blocks::retire(_body);
    // The plan card belonged to the body just retired. Clearing the pointer keeps planCard() from
    // returning it, and it stays null when no plan card is built below.
    _planCard = nullptr;
    _body = new QWidget;
    // Adding the body to the column gives it its parent, the scrolled holder, and with that its
    // owner.
    _column->addWidget(_body);
    QVBoxLayout* v = blocks::columnOf(_body, 14, QMargins(vs::inset, 12, vs::inset, 24));
    MemberRechargeLogic* c = _logic;
    if (!c)
        return;
    const bool active = c->isActive();
    v->addWidget(membershipCard(c, active));
    // The plan card, for those who are not active members.
    if (c->selected() && !active)
        v->addWidget(buildPlanCard(c));
    v->addWidget(privilegesCard());
    // bannerTap() dereferences both the data and the advertisement without a check, so this
    // condition is its precondition.
    if (c->data() && c->data()->depositAd)
        v->addWidget(bannerTap(c));
    v->addWidget(otherWaysCard());
    v->addLayout(agreementLinks());
    // Takes up the spare height in a tall window, so the sections stay at the top at their natural
    // size.
    v->addStretch(1);
    // A widget placed under a parent that is already visible starts hidden, so the body is shown
    // explicitly, once its sections are in place.
    _body->show();
}

// Lays its rows over what VipStateCard paints. The stretch between the validity row and the last
// row pushes the latter down onto the darker band, whatever the card's height.
QWidget* MemberRechargeView::membershipCard(MemberRechargeLogic* c, bool active) {
    const CardTexts texts = cardTexts(*c);
    auto* card = new VipStateCard(active, _body);
    card->setObjectName(QStringLiteral("vipCard"));
    card->setProperty("active", active);
    card->setMinimumHeight(168);
    // The bottom margin is zero because the band row brings its own 6 pixels; a margin here would
    // lift the row off the painted band.
    QVBoxLayout* cl = blocks::columnOf(card, 6, QMargins(18, 16, 18, 0));
    const QColor ink = active ? vs::goldInk : vs::onCard;
    auto* head = new QHBoxLayout;
    head->addWidget(new AssetIcon(QStringLiteral("assets/images/icon_vip_recharge.png"), QSize(22, 22),
                                  std::nullopt, card));
    head->addWidget(memberLine(QStringLiteral("墨舟会员VIP"), 16, ink, true, card, "vipCardBadge"));
    head->addStretch(1);
    head->addWidget(
        memberLine(texts.state, 13, active ? vs::activeRed : vs::onCard, true, card, "vipCardState"));
    cl->addLayout(head);
    auto* validityRow = new QHBoxLayout;
    // No spacing, because the renewal text begins with a blank of its own.
    validityRow->setSpacing(0);
    validityRow->addWidget(memberLine(texts.validity, 13, ink, false, card, "vipCardValidity"));
    // The renewal link appears only for a member with a contract, whether or not the membership is
    // active.
    if (!c->contractId().isEmpty()) {
        auto* link = blocks::tapBox(
            [] { navigation().toNamed(QStringLiteral("/member_recharge/renewal_record?index=0&isSign=1")); },
            card);
        link->setObjectName(QStringLiteral("vipCardRenewing"));
        QHBoxLayout* lh = blocks::rowOf(link);
        QLabel* text =
            memberLine(QStringLiteral(" 自动续费中>"), 13, active ? vs::activeRed : vs::linkGold, true, link);
        // The label lies over the tap box; without this it would be the target of the click
        // instead of the box.
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        lh->addWidget(text);
        validityRow->addWidget(link);
    }
    validityRow->addStretch(1);
    cl->addLayout(validityRow);
    cl->addStretch(1);
    auto* band = new QHBoxLayout;
    band->setContentsMargins(0, 0, 0, 6);
    band->addWidget(memberLine(texts.band, 13, vs::onCard, false, card, "vipCardBand"), 1);
    QPushButton* button = memberButton(texts.button, active ? vs::goldTop : vs::onCard,
                                       active ? vs::goldInk : vs::greyBand, card);
    button->setObjectName(QStringLiteral("vipCardButton"));
    // Always connected: openPaySheet() itself does nothing while no plan is selected.
    connect(button, &QPushButton::clicked, this, [this] { openPaySheet(); });
    band->addWidget(button);
    cl->addLayout(band);
    return card;
}

// Called only when a plan is selected and the member is not active. Each change in the card goes
// straight to the logic, which therefore holds the current choice when the pay button starts
// payFromMemberCard().
QWidget* MemberRechargeView::buildPlanCard(MemberRechargeLogic* c) {
    auto* frame = new blocks::Card(vs::card(), _body, vs::cardRadius);
    QVBoxLayout* fl = blocks::columnOf(frame);
    MemberRechargeCardActions actions;
    // The callbacks share a weak pointer and skip their work once the logic is gone.
    const QPointer<MemberRechargeLogic> owner = _logic;
    actions.onPlan = [owner](const VipGoods& plan) {
        if (owner)
            owner->setVipGoods(plan);
    };
    actions.onRead = [owner](bool read) {
        if (owner)
            owner->setRead(read);
    };
    actions.onPayment = [owner](const QString& code) {
        if (owner)
            owner->setPayment(code);
    };
    // The coroutine is started and not awaited. It receives the view as a QPointer, so closing the
    // page during the checkout leaves it a null pointer and not a dangling one.
    actions.onPay = [this, owner] { spawn(payFromMemberCard(QPointer<QWidget>(this), owner)); };
    // The options are read once, here; a later rebuild() makes a new card with the current ones.
    _planCard = new MemberRechargeCard(c->payOptions(false), std::move(actions), frame);
    fl->addWidget(_planCard);
    return frame;
}

QWidget* MemberRechargeView::privilegesCard() {
    auto* privileges = new blocks::Card(vs::card(), _body, vs::cardRadius);
    QVBoxLayout* pl = blocks::columnOf(privileges, 12, QMargins(12, 14, 12, 14));
    pl->addWidget(memberLine(QStringLiteral("墨舟VIP特权"), 16, vs::ink(), true, privileges));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(12);
    int i = 0;
    for (const PrivilegeTile& t : kPrivilegeTiles) {
        // Every tile opens the same route and passes no index, so the detail page is not told
        // which privilege was tapped.
        auto* tile = blocks::tapBox(
            [] { navigation().toNamed(QStringLiteral("/member_recharge/member_privilege_detail")); },
            privileges);
        tile->setObjectName(QStringLiteral("vipPrivilege"));
        QVBoxLayout* tl = blocks::columnOf(tile, 4);
        auto* icon = new AssetIcon(QLatin1String(t.icon), QSize(32, 32), std::nullopt, tile);
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        tl->addWidget(icon, 0, Qt::AlignHCenter);
        QLabel* label = memberLine(QString::fromUtf8(t.label), 11, vs::secondary(), false, tile);
        label->setAlignment(Qt::AlignCenter);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        tl->addWidget(label);
        // Row and column follow from the running number: the eighth tile has i = 7 and lands in
        // row 1, column 1, both counted from zero.
        grid->addWidget(tile, i / 6, i % 6);
        ++i;
    }
    pl->addLayout(grid);
    return privileges;
}

QWidget* MemberRechargeView::bannerTap(MemberRechargeLogic* c) {
    // Copied, because the tap may come after the logic has replaced its data; a reference into the
    // old data would dangle.
    const AdwordsInfo ad = *c->data()->depositAd;
    auto* tap = blocks::tapBox(
        [ad] {
            // A missing address or title becomes an empty text, and the suffix marks the title as
            // coming from this page.
            OtherUtils::jumpAdvertisement(ad.Url.value_or(QString()),
                                          ad.Title.value_or(QString()) + QStringLiteral("(会员中心)"));
        },
        _body);
    tap->setObjectName(QStringLiteral("vipBanner"));
    // An advertisement that opens nothing should not look clickable, so the box gives up its own
    // cursor.
    if (!OtherUtils::opensAdvertisement(ad.Url.value_or(QString())))
        tap->unsetCursor();
    tap->setFixedHeight(96);
    QVBoxLayout* al = blocks::columnOf(tap);
    QWidget* picture = ImageHelper::loadCirImage(blocks::picture(ad.Image.value_or(QString())), 10);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    al->addWidget(picture);
    return tap;
}

QWidget* MemberRechargeView::otherWaysCard() {
    auto* other = new blocks::Card(vs::card(), _body, vs::cardRadius);
    QVBoxLayout* ol = blocks::columnOf(other, 10, QMargins(12, 14, 12, 14));
    ol->addWidget(memberLine(QStringLiteral("其他开通方式"), 16, vs::ink(), true, other));
    auto* coupon =
        blocks::tapBox([] { navigation().toNamed(QStringLiteral("/dress_main/prop?index=0")); }, other);
    coupon->setObjectName(QStringLiteral("vipCoupons"));
    QHBoxLayout* ch = blocks::rowOf(coupon, 10);
    ch->addWidget(new AssetIcon(QStringLiteral("assets/images/icon_member_coupon.png"), QSize(36, 36),
                                std::nullopt, coupon));
    auto* words = new QVBoxLayout;
    words->addWidget(memberLine(QStringLiteral("我的物品"), 14, vs::ink(), true, coupon));
    words->addWidget(memberLine(QStringLiteral("多张卡卷汇总"), 12, vs::muted(), false, coupon));
    ch->addLayout(words, 1);
    ch->addWidget(blocks::forwardChevron(coupon));
    // Makes the whole row one tap target. The search is recursive and sees only the children that
    // exist now, so it has to stay after the last widget added to the row; a later one would take
    // clicks for itself.
    for (QWidget* w : coupon->findChildren<QWidget*>())
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    ol->addWidget(coupon);
    return other;
}

// The returned layout has no parent yet and the caller must add it to the body's layout, which
// then owns it. The buttons are parented to _body directly.
QHBoxLayout* MemberRechargeView::agreementLinks() {
    auto* links = new QHBoxLayout;
    links->addStretch(1);
    // The text is the label of the link, the title heads the opened document and the id selects
    // it.
    const struct {
        const char* text;
        const char* title;
        const char* id;
        const char* name;
    } documents[] = {{"会员服务协议", "《会员服务协议》", "4", "vipServiceLink"},
                     {"自动续费服务协议", "《自动续费服务协议》", "3", "vipRenewalLink"}};
    for (const auto& d : documents) {
        auto* link = new QPushButton(QString::fromUtf8(d.text), _body);
        link->setObjectName(QLatin1String(d.name));
        link->setFlat(true);
        link->setCursor(Qt::PointingHandCursor);
        link->setStyleSheet(QString(QStringLiteral("QPushButton{border:none;font-size:12px;color:") +
                                    vs::muted().name() + QStringLiteral(";}")));
        // Title and id are turned into strings of their own, because the click comes long after
        // this local array is gone.
        const QString title = QString::fromUtf8(d.title);
        const QString id = QLatin1String(d.id);
        connect(link, &QPushButton::clicked, this,
                [this, title, id] { GeneralDocumentView::open(window(), title, id); });
        links->addWidget(link);
    }
    links->addStretch(1);
    return links;
}

void MemberRechargeView::openPaySheet() {
    // Without a selected plan there is nothing to offer, for example before the data has loaded.
    if (!_logic || !_logic->selected())
        return;
    // The sheet calls back later, when the page may already be closed, so the callback holds weak
    // pointers and captures no this.
    const QPointer<MemberRechargeLogic> owner = _logic;
    const QPointer<QWidget> self(this);
    showVipPayBottomSheet(this, _logic->payOptions(true), [self, owner](VipChoice choice) {
        spawn(payFromMemberSheet(self, owner, std::move(choice)));
    });
}

void MemberRechargeView::openMore() {
    const QPointer<MemberRechargeLogic> owner = _logic;
    showSheetFor(
        this,
        [owner](PanelClose close) -> QWidget* {
            // Built without a parent and returned, so whoever runs this builder decides where the
            // sheet goes.
            auto* sheet = new DialogSurface(vs::card(), 16, 0);
            sheet->setObjectName(QStringLiteral("vipMoreSheet"));
            QVBoxLayout* v = blocks::columnOf(sheet, 0, QMargins(0, 8, 0, 8));
            const struct {
                const char* text;
                int index; // -1: only closes
            } rows[] = {{"管理续费", 0}, {"查看开通记录", 1}, {"取消", -1}};
            for (const auto& r : rows) {
                const int index = r.index;
                auto* row = new QPushButton(QString::fromUtf8(r.text), sheet);
                row->setObjectName(QStringLiteral("vipMoreRow"));
                row->setFlat(true);
                row->setCursor(Qt::PointingHandCursor);
                row->setMinimumHeight(48);
                row->setStyleSheet(QString(QStringLiteral("QPushButton{border:none;font-size:15px;color:") +
                                           (index < 0 ? vs::muted() : vs::ink()).name() +
                                           QStringLiteral(";}")));
                // The route is worked out into a local before close(), so the navigation
                // afterwards depends on neither the sheet nor the captures. Row 0 yields
                // renewalRoute(0); the cancel row has -1, gets an empty route and only closes, as
                // does any row once the logic is gone.
                QObject::connect(row, &QPushButton::clicked, sheet, [close, owner, index] {
                    const QString route = owner && index >= 0 ? owner->renewalRoute(index) : QString();
                    close();
                    if (!route.isEmpty())
                        navigation().toNamed(route);
                });
                v->addWidget(row);
            }
            return sheet;
        },
        false);
}

} // namespace kavri

#include "moc_member_recharge_view.cpp"

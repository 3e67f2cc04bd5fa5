/*
 * Builds the membership mall's page and its item card, and starts the purchase from it. The
 * constructor makes the fixed parts once: the header, the tab row and one grid per kind. rebuild()
 * then refills the season card, the newest items, the tab buttons and the purchase bar from the
 * logic's current state, and runs again when the logic reports a change. Taps go to the logic or
 * to navigation, and the logic's answer comes back through rebuild(). The purchase runs from
 * openVipSheet() through the sheet's callback into payFromVipMall().
 */
#include "kavri_app/pages/home/dress_up_mall/vip_mall/vip_mall_view.h"

#include "kavri_app/component/dialogs/vip_pay_sheet.h"
#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/long_text.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/dress_up_mall/card/dress_cards.h"
#include "kavri_app/pages/home/dress_up_mall/card/own_cards.h"
#include "kavri_app/pages/home/dress_up_mall/vip_mall/vip_mall_logic.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/dress_style.h"
#include "kavri_app/utils/bounded_text.h"
#include "kavri_app/utils/money.h"
#include "kavri_app/utils/value_util.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace vst = dress_style;

const PageRegistered kVipMallView =
    registerPage<VIPMallView, VIPMallLogic>(PageName::VIPMallView, BindingName::VIPMallBinding);

// The arguments are taken by value so that the coroutine owns them across its suspension, after
// the callback that started it has returned. Both pointers are guarded, as the page can close
// during a payment.
QCoro::Task<void> payFromVipMall(QPointer<QWidget> view, QPointer<VIPMallLogic> logic, VipChoice choice) {
    const std::optional<VipChoice> chosen = std::move(choice);
    const QPointer<VipCheckoutLogic> payer(logic.data());
    co_await runVipCheckout(view, payer, chosen);
}

QLabel* vipMallText(const QString& text, int size, const QColor& colour, bool bold, QWidget* parent,
                    const char* name = nullptr) {
    QLabel* l = textLabel(text, size, colour, bold, parent);
    // Titles and the advertising line come from loaded data; as plain text, any markup in them is
    // shown literally instead of being interpreted.
    l->setTextFormat(Qt::PlainText);
    if (name)
        l->setObjectName(QLatin1String(name));
    return l;
}

// One preview of the season card: the slot's picture, or a plain block, under its label.
QWidget* seasonPreview(const std::optional<DressProductModel>& item, const QString& label, QSize size,
                       QWidget* parent) {
    // The box has no layout: picture and label are placed by hand so that they can overlap.
    auto* box = new QWidget(parent);
    box->setFixedSize(size);
    const QString pic = item ? item->PicPath.value_or(QString()) : QString();
    if (!pic.isEmpty() && pic != QLatin1String("null")) {
        QWidget* img =
            ImageHelper::loadWHCirImage(cards::pictureAddress(pic), size.width(), size.height(), 8);
        img->setParent(box);
    } else {
        auto* block = new QWidget(box);
        block->setGeometry(0, 0, size.width(), size.height());
        block->setStyleSheet(QString(QStringLiteral("background:") + vst::emptyBlock.name() +
                                     QStringLiteral(";border-radius:8px;")));
    }
    // Created after the picture, so it is stacked above it.
    QLabel* tag = vipMallText(label, 9, vst::onRed, false, box, "seasonLabel");
    tag->setStyleSheet(QStringLiteral("background:rgba(0,0,0,0.6);border-radius:3px;padding:0 3px;"));
    // The label's height is only right after adjustSize(), and the next line needs it: in a box 94
    // high, a label 13 high goes to y = 94 - 13 - 4 = 77.
    tag->adjustSize();
    tag->move(4, size.height() - tag->height() - 4);
    return box;
}

QWidget* buildVipMallGridFor(const QString& kind);

} // namespace

VipMallItemCard::VipMallItemCard(QWidget* parent) : BoundRow<DressProductModel>(parent) {
    setCursor(Qt::PointingHandCursor);
}

// Builds the content anew for each product, so nothing of an earlier item remains when a card is
// bound again. The product is kept because a tap derives its route from it.
void VipMallItemCard::bind(const DressProductModel& product, int) {
    _product = product;
    delete _content;
    _content = new QWidget(this);
    // The pictures and labels let the mouse through, so that the release reaches the card's own
    // handler.
    _content->setAttribute(Qt::WA_TransparentForMouseEvents);
    QVBoxLayout* v = blocks::columnOf(_content, 4);
    const QString pic = product.PicPath.value_or(QString());
    const QString address =
        pic.isEmpty() || pic == QLatin1String("null") ? QString() : cards::pictureAddress(pic);
    // A pendant is shown around the member's avatar: the face is the inner picture and the
    // product's picture goes into the options as the second address. Other kinds show their
    // picture directly.
    if (product.Cate1.value_or(QString()) == QStringLiteral("挂件")) {
        auto* square = new QWidget(_content);
        square->setFixedSize(110, 110);
        square->setStyleSheet(QStringLiteral("background:#FFFFFF;border-radius:8px;"));
        BorderAvatarOptions o;
        o.borderWidth = 78;
        o.cir = 32;
        o.url2 = address;
        const QString face = dressMemberAvatar();
        QWidget* a =
            ImageHelper::borderAvatar(face.isEmpty() ? QString() : cards::pictureAddress(face), 64, 64, o);
        a->setParent(square);
        // Centred by the size the avatar widget reports, which need not be the 64 asked for: a
        // widget 78 wide would start at (110 - 78) / 2 = 16.
        a->move((110 - a->width()) / 2, (110 - a->height()) / 2);
        v->addWidget(square);
    } else {
        v->addWidget(ImageHelper::loadWHCirImage(address, 110, 110, 8));
    }
    auto* price = new QHBoxLayout;
    price->setSpacing(4);
    // When no price text comes back the label stays empty, so that no lone "¥" is shown.
    price->addWidget(vipMallText(money::shownShortText(product.Price).isEmpty()
                                     ? QString()
                                     : QString(QStringLiteral("¥") + money::shownShortText(product.Price)),
                                 14, vst::red, true, _content));
    QLabel* badge = vipMallText(QStringLiteral("VIP专属"), 9, vst::badgeInk, false, _content);
    badge->setStyleSheet(QString(QStringLiteral("background:") + vst::badgeGold.name() +
                                 QStringLiteral(";border-radius:3px;padding:0 3px;")));
    price->addWidget(badge);
    price->addStretch(1);
    v->addLayout(price);
    // The card has no layout, so the content needs an explicit geometry. It also needs show(),
    // since a child added to a parent already on screen stays hidden until then.
    _content->setGeometry(0, 0, 110, 146);
    _content->show();
}

void VipMallItemCard::mouseReleaseEvent(QMouseEvent* event) {
    // A press that is dragged off the card and released outside opens nothing.
    if (_opensOnTap && event->button() == Qt::LeftButton && rect().contains(event->pos()))
        navigation().toNamed(DressMallCard::routeOf(_product));
    QWidget::mouseReleaseEvent(event);
}

namespace {

QWidget* buildVipMallGridFor(const QString& kind) {
    RowSpec<DressProductModel> rows{[](int) -> BoundRow<DressProductModel>* {
        auto* card = new VipMallItemCard;
        return card;
    }};
    GridGeneralOptions<DressProductModel> o;
    // The same tag under which VIPMallLogic::onInit() registers this kind's controller; the two
    // must agree for the grid to show that controller's pages.
    o.tag = VIPMallRecommendLogic::tagOf(kind);
    QWidget* grid = buildRefreshGridGeneral<DressProductModel, VIPMallRecommendLogic>(
        GridLayout::fixedColumns(3, kind == QStringLiteral("挂件") ? 20 : 6, 6, 343.0 / 485.0),
        std::move(rows), std::move(o));
    grid->setObjectName(QStringLiteral("vipMallGrid"));
    return grid;
}

} // namespace

VIPMallView::VIPMallView(VIPMallLogic* logic, QWidget* parent) : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("vipMallView"));
    QVBoxLayout* l = blocks::columnOf(this);
    auto* header = new QWidget(this);
    header->setFixedHeight(48);
    QHBoxLayout* h = blocks::rowOf(header, 10, QMargins(8, 0, 16, 0));
    auto* back = new QPushButton(QStringLiteral("‹"), header);
    back->setObjectName(QStringLiteral("backButton"));
    back->setFixedSize(32, 32);
    back->setFlat(true);
    back->setStyleSheet(QStringLiteral("QPushButton{border:none;font-size:26px;color:#FFFFFF;}"));
    connect(back, &QPushButton::clicked, this, [this] { closePanelPage(this); });
    h->addWidget(back);
    auto* search =
        blocks::tapBox([] { navigation().toNamed(QStringLiteral("/dress/vip_mall/search")); }, header);
    search->setObjectName(QStringLiteral("vipMallSearch"));
    search->setFixedHeight(30);
    // Without this attribute a custom QWidget subclass may not paint its style sheet background.
    // The selector by object name keeps the white, rounded look off the children.
    search->setAttribute(Qt::WA_StyledBackground);
    search->setStyleSheet(QStringLiteral("#vipMallSearch{background:#FFFFFF;border-radius:15px;}"));
    QHBoxLayout* sh = blocks::rowOf(search, 6, QMargins(12, 0, 12, 0));
    auto* glass = new AssetIcon(QStringLiteral("assets/images/icon_dress_home_search.png"), QSize(16, 16),
                                std::nullopt, search);
    // The icon and the hint pass clicks through to the search box beneath them.
    glass->setAttribute(Qt::WA_TransparentForMouseEvents);
    sh->addWidget(glass);
    QLabel* hint = vipMallText(QStringLiteral("搜索装扮"), 13, vst::secondaryInk, false, search);
    hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    sh->addWidget(hint, 1);
    h->addWidget(search, 1);
    AvatarOptions ao;
    ao.width = 26;
    ao.height = 26;
    ao.cir = 13;
    const QString face = dressMemberAvatar();
    h->addWidget(ImageHelper::avatar(face.isEmpty() ? QString() : cards::pictureAddress(face), ao));
    l->addWidget(header);
    _top = new QWidget(this);
    l->addWidget(_top);
    _tabs = new QWidget(this);
    // Only the empty row is made here; rebuild() fetches this layout from _tabs and fills it with
    // buttons.
    blocks::rowOf(_tabs, 10, QMargins(16, 6, 16, 6));
    l->addWidget(_tabs);
    _grids = new QStackedWidget(this);
    // The pages are added in the order of tabKinds(), so a tab's number is also its page in the
    // stack: tab 1 shows "主题". The grids are not part of rebuild(), so switching tabs does not
    // create them again.
    for (const QString& kind : VIPMallLogic::tabKinds()) {
        auto* holder = new QWidget(_grids);
        QVBoxLayout* hv = blocks::columnOf(holder, 0, QMargins(16, 0, 16, 0));
        hv->addWidget(buildVipMallGridFor(kind));
        _grids->addWidget(holder);
    }
    l->addWidget(_grids, 1);
    if (_logic)
        follow(_logic.data(), this, [this] { rebuild(); });
    // Fills the page at once from whatever the logic holds, without waiting for its next change.
    rebuild();
}

void VIPMallView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), vst::pageGrey);
    // Rendered for the current width and the screen's pixel ratio, so the picture fits after a
    // resize and stays sharp. If it can't be rendered, the grey fill remains.
    const QImage top = AssetIcon::render(QStringLiteral("assets/images/bg_dress_vip_mall.png"),
                                         QSize(width(), 260), devicePixelRatioF(), std::nullopt);
    if (!top.isNull())
        p.drawImage(QRect(0, 0, width(), 260), top);
}

void VIPMallView::rebuild() {
    if (!_logic)
        return;
    // The top: title picture, the line of the page, the season card and the newest items.
    delete _top->layout();
    // Deleting a layout leaves its widgets alive, so they are retired separately; deeper ones go
    // with their parents. The old layout has to go first, since a widget holds only one and
    // columnOf() installs the next.
    for (QWidget* w : _top->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        blocks::retire(w);
    QVBoxLayout* v = blocks::columnOf(_top, 8, QMargins(16, 0, 16, 4));
    v->addWidget(new AssetIcon(QStringLiteral("assets/images/icon_dress_vip_mall.png"), QSize(200, 40),
                               std::nullopt, _top));
    // Empty until the first answer arrives, and again after an empty one. The advertising line is
    // then blank and the newest items are left out, while the season card still shows the slots
    // kept so far.
    const std::optional<DressVipMallModel>& data = _logic->mallData();
    const QString ad = data ? data->adContent.value_or(QString()) : QString();
    v->addWidget(vipMallText(ad == QLatin1String("null") ? QString() : ad, 12, vst::vipGold, false, _top,
                             "vipMallAd"));
    auto* season = blocks::tapBox([this] { closePanelPage(this); }, _top);
    season->setObjectName(QStringLiteral("vipMallSeason"));
    season->setAttribute(Qt::WA_StyledBackground);
    season->setStyleSheet(QStringLiteral("#vipMallSeason{background:#FFFFFF;border-radius:10px;}"));
    QHBoxLayout* sh = blocks::rowOf(season, 10, QMargins(12, 10, 12, 10));
    auto* texts = new QWidget(season);
    QVBoxLayout* tv = blocks::columnOf(texts, 4);
    tv->addWidget(vipMallText(QStringLiteral("本季收藏品主题"), 12, vst::goldInk, true, texts));
    const VipMallSlots& seasonSlots = _logic->seasonSlots();
    tv->addWidget(vipMallText(seasonSlots.seasonTitle, 15, vst::ink, true, texts, "seasonTitle"));
    // A description may run to many screens: laid out once per width, as far as it shows.
    auto* desc = new LongText(bounded::cut(seasonSlots.seasonDescription, bounded::kBody), texts);
    desc->setObjectName(QStringLiteral("seasonDescription"));
    QFont descFont = desc->font();
    descFont.setPixelSize(11);
    desc->setFont(descFont);
    QPalette ink = desc->palette();
    ink.setColor(QPalette::WindowText, vst::secondaryInk);
    desc->setPalette(ink);
    tv->addWidget(desc);
    auto* buy = new QPushButton(QStringLiteral("立即购买"), texts);
    buy->setObjectName(QStringLiteral("seasonBuy"));
    buy->setFixedSize(80, 26);
    buy->setStyleSheet(
        QString(QStringLiteral("QPushButton{border:none;border-radius:13px;color:#FFFFFF;background:") +
                vst::red.name() + QStringLiteral(";font-size:12px;}")));
    connect(buy, &QPushButton::clicked, this, [this] { closePanelPage(this); });
    tv->addWidget(buy);
    sh->addWidget(texts, 1);
    sh->addWidget(seasonPreview(seasonSlots.theme, QStringLiteral("主题"), QSize(50, 94), season));
    sh->addWidget(seasonPreview(seasonSlots.collection, QStringLiteral("收藏集"), QSize(50, 94), season));
    auto* pair = new QWidget(season);
    QVBoxLayout* pv = blocks::columnOf(pair, 4);
    // Bubble and frame share one place and the bubble goes first. The frame is shown only when
    // there is a frame and no bubble; with neither, the place is an empty block labelled "气泡".
    const bool bubble = seasonSlots.bubble.has_value() || !seasonSlots.frame.has_value();
    pv->addWidget(seasonPreview(bubble ? seasonSlots.bubble : seasonSlots.frame,
                                bubble ? QStringLiteral("气泡") : QStringLiteral("边框"), QSize(45, 45),
                                pair));
    pv->addWidget(seasonPreview(seasonSlots.pendant, QStringLiteral("挂件"), QSize(45, 45), pair));
    sh->addWidget(pair);
    v->addWidget(season);
    const QList<DressProductModel> newest =
        data ? data->newSkins.value_or(QList<DressProductModel>()) : QList<DressProductModel>();
    if (!newest.isEmpty()) {
        v->addWidget(vipMallText(QStringLiteral("最新装扮"), 15, vst::ink, true, _top));
        auto* strip = new QScrollArea(_top);
        strip->setObjectName(QStringLiteral("vipMallNewest"));
        strip->setFrameShape(QFrame::NoFrame);
        // As high as a card, so the strip has nothing to scroll vertically.
        strip->setFixedHeight(146);
        strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        strip->viewport()->setAutoFillBackground(false);
        auto* inner = new QWidget;
        inner->setAutoFillBackground(false);
        QHBoxLayout* ih = blocks::rowOf(inner, 8);
        for (int i = 0; i < newest.size(); ++i) {
            auto* card = new VipMallItemCard(inner);
            // These cards stand outside a grid, so no list layout gives them their size.
            card->setFixedSize(110, 146);
            card->bind(newest[i], i);
            ih->addWidget(card);
        }
        // Set once the cards are in: the scroll area sizes the widget from its size hint at this
        // moment and does not stretch it later. It also takes ownership, which is why inner was
        // made without a parent.
        strip->setWidget(inner);
        v->addWidget(strip);
    }
    v->addWidget(vipMallText(QStringLiteral("装扮享折扣"), 15, vst::ink, true, _top));
    // The discount tabs.
    QLayout* row = _tabs->layout();
    // The buttons are made again on each rebuild, so their colours follow the logic's tab and no
    // earlier selection has to be undone.
    clearLayout(row);
    for (int i = 0; i < VIPMallLogic::tabKinds().size(); ++i) {
        const bool on = i == _logic->tab();
        auto* b = new QPushButton(VIPMallLogic::tabKinds().at(i), _tabs);
        b->setObjectName(QStringLiteral("vipMallTab_%1").arg(i));
        b->setFixedSize(64, 28);
        b->setStyleSheet(
            QString(QStringLiteral("QPushButton{border:none;border-radius:14px;font-size:13px;background:") +
                    (on ? vst::red.name() : vst::cardWhite.name()) + QStringLiteral(";color:") +
                    (on ? vst::onRed.name() : vst::ink.name()) + QStringLiteral(";}")));
        // The click changes only the logic. setTab() limits the number and calls update(), and the
        // following rebuild() recolours the buttons and switches the stack.
        connect(b, &QPushButton::clicked, this, [logic = _logic, i] {
            if (logic)
                logic->setTab(i);
        });
        static_cast<QHBoxLayout*>(row)->addWidget(b);
    }
    // The stretch takes the remaining width and keeps the buttons together on the left. QLayout
    // has no addStretch(), hence the cast, which relies on the row being a QHBoxLayout.
    static_cast<QHBoxLayout*>(row)->addStretch(1);
    _grids->setCurrentIndex(_logic->tab());
    // The purchase bar, for those who are not members (also while the page data is missing).
    if (_bar) {
        blocks::retire(_bar);
        // Cleared because a member gets no new bar below; a pointer left set would be retired a
        // second time by the next rebuild.
        _bar = nullptr;
    }
    if (!_logic->isMember()) {
        auto* bar = new QWidget(this);
        bar->setObjectName(QStringLiteral("vipMallBar"));
        bar->setFixedHeight(64);
        QHBoxLayout* bh = blocks::rowOf(bar, 0, QMargins(16, 10, 16, 10));
        auto* open = new QPushButton(QStringLiteral("开通VIP享装扮特权"), bar);
        open->setObjectName(QStringLiteral("vipMallOpen"));
        open->setFixedHeight(44);
        open->setCursor(Qt::PointingHandCursor);
        open->setStyleSheet(QString(
            QStringLiteral("QPushButton{border:none;border-radius:22px;font-size:15px;font-weight:bold;"
                           "color:#6B3F0C;background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 ") +
            vst::vipGradientLeft.name() + QStringLiteral(",stop:1 ") + vst::vipGradientRight.name() +
            QStringLiteral(");}")));
        connect(open, &QPushButton::clicked, this, [this] { openVipSheet(); });
        bh->addWidget(open);
        // Appended after the grids, which carry the column's stretch, so the bar sits at the
        // bottom at its fixed height. The cast relies on the page's layout being a QVBoxLayout.
        static_cast<QVBoxLayout*>(layout())->addWidget(bar);
        _bar = bar;
    }
}

void VIPMallView::openVipSheet() {
    VIPMallLogic* logic = _logic;
    // The sheet opens only when the logic has a selected choice; until then a tap on the bar does
    // nothing.
    if (!logic || !logic->selected())
        return;
    const QPointer<QWidget> view(this);
    const QPointer<VIPMallLogic> owner = _logic;
    // The callback holds guarded pointers rather than this, since the choice may arrive after the
    // page has closed.
    showVipPayBottomSheet(this, logic->payOptions(true), [view, owner](VipChoice choice) {
        spawn(payFromVipMall(view, owner, std::move(choice)));
    });
}

} // namespace kavri

#include "moc_vip_mall_view.cpp"

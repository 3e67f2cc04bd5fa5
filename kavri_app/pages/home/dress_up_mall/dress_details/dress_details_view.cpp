/*
 * Builds the page of one decoration from the state of its details logic and of the shared bag
 * logic, and turns taps back into calls on them. A plain update of the details logic rebuilds the
 * whole body, an update under kRecommends refills only the related items, and an update of the bag
 * rebuilds only the bar at the foot. The route's type picks one of four body builders, which share
 * the app bar, the scroll area, the information values and the place of the related items. Bag
 * changes run as spawned coroutines behind a busy() check, and both logics are held weakly and
 * tested before use.
 */
#include "kavri_app/pages/home/dress_up_mall/dress_details/dress_details_view.h"

#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/dialogs/vip_pay_sheet.h"
#include "kavri_app/component/list/item_layout.h"
#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/dress/dress_detail_cards.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/dress_up_mall/card/dress_cards.h"
#include "kavri_app/pages/home/dress_up_mall/card/dress_kinds.h"
#include "kavri_app/pages/home/dress_up_mall/dress_checkout/dress_checkout_logic.h"
#include "kavri_app/pages/home/dress_up_mall/dress_checkout/dress_checkout_view.h"
#include "kavri_app/pages/home/dress_up_mall/dress_details/dress_details_logic.h"
#include "kavri_app/pages/home/dress_up_mall/dress_details/image_card/dress_image_cards.h"
#include "kavri_app/pages/home/dress_up_mall/dress_details/information_card/dress_information_cards.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/dress_style.h"
#include "kavri_app/utils/value_util.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace dts = dress_style;

// Runs the purchase for the plan picked in the sheet. The parameters are taken by value so that
// the coroutine frame owns them while the payment is awaited; references could dangle once the
// sheet's callback has returned.
QCoro::Task<void> payFromDressDetails(QPointer<QWidget> view, QPointer<DressDetailsLogic> logic,
                                      VipChoice choice) {
    // Both locals live in the coroutine frame until the co_await below ends. The payer pointer
    // turns null by itself if the item's logic is destroyed while the payment is still running.
    const std::optional<VipChoice> chosen = std::move(choice);
    const QPointer<VipCheckoutLogic> payer(logic.data());
    co_await runVipCheckout(view, payer, chosen);
}

// The scroll area every body uses. The content is resized to the viewport's width and the
// horizontal bar is off, so a body's column has to fit the page's width. The unfilled viewport
// adds no colour of its own.
QScrollArea* detailScroll(QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("dressDetailScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

} // namespace

// The bag is looked up once here and shared with the other item pages. The page grey is set
// through the palette, which only shows because the background is filled automatically.
DressDetailsView::DressDetailsView(DressDetailsLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic), _bag(DressCheckoutLogic::to()) {
    setObjectName(QStringLiteral("dressDetailsView"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, dts::pageGrey);
    setPalette(pal);
    blocks::columnOf(this);
    if (_logic) {
        // The two subscriptions differ by update id: one without an id rebuilds the body, one
        // under kRecommends goes to showRecommend. kPlans is not followed, so the arrival of the
        // membership plans redraws nothing here; openVipSheet reads them when it is tapped.
        follow(_logic.data(), this, [this] { rebuild(); });
        follow(
            _logic.data(), this, [this] { showRecommend(); }, DressDetailsLogic::kRecommends);
        connect(_logic.data(), &DressDetailsLogic::loadFailed, this,
                [this](const QString& m) { showFailure(m); });
    }
    // The bag's updates redraw the bar alone. Whether this item is in the bag is shown in the
    // body, which reads it from the details logic and is redrawn with that logic's updates.
    if (_bag)
        follow(_bag.data(), this, [this] { rebuildBar(); });
    // The first build is done by hand, so the page has a body and a bar before any update arrives.
    rebuild();
    rebuildBar();
}

// The width is compared with that of the last build, not of the last resize, so small steps add
// up: for a body built at 400, a width of 405 keeps it and 409 rebuilds it.
void DressDetailsView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The related items' cards follow the width; a few pixels do not rebuild them.
    if (std::abs(width() - _builtWidth) > 8)
        rebuild();
}

// Replaces the body with one for the current record. The width is noted before anything can return
// early, so resizeEvent measures from this call even when no item is shown.
void DressDetailsView::rebuild() {
    _builtWidth = width();
    if (_body)
        blocks::retire(_body);
    // Cleared at once, because the return below would otherwise leave a retired widget in _body,
    // and the next rebuild would retire it a second time.
    _body = nullptr;
    if (!_logic)
        return;
    // Without its record (loading, or failed and closing with the service's message) the item
    // shows no price, title or creator made up for it ("¥0/永久", a creator "null").
    if (!_logic->detail()) {
        _body = new QWidget;
        auto* column = new QVBoxLayout(_body);
        column->setContentsMargins(0, 0, 0, 0);
        // The bar is kept while there is no record, so the member can still go back.
        column->addWidget(appBar(_body, false));
        column->addStretch(1);
        static_cast<QVBoxLayout*>(layout())->insertWidget(0, _body, 1);
        return;
    }
    // Each view needs its own case: without one, _body would still be null at the insertWidget
    // below.
    switch (dress_kinds::detailViewOf(_logic->type())) {
    case dress_kinds::DetailView::Prop:
        _body = buildProp();
        break;
    case dress_kinds::DetailView::Background:
        _body = buildBackground();
        break;
    case dress_kinds::DetailView::Collection:
        _body = buildCollect();
        break;
    case dress_kinds::DetailView::General:
        _body = buildGeneral();
        break;
    }
    // The body goes in at index 0 with the stretch, while rebuildBar appends at the end. The bar
    // therefore stays at the foot whichever of the two was rebuilt last.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, _body, 1);
}

// With transparent set, the white fill is skipped and the page's grey shows behind the buttons.
// The row holds the back button, the gap and 我的 in that order; buildCollect relies on these
// positions.
QWidget* DressDetailsView::appBar(QWidget* parent, bool transparent) {
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("dressDetailBar"));
    bar->setFixedHeight(48);
    if (!transparent) {
        bar->setAutoFillBackground(true);
        QPalette p = bar->palette();
        p.setColor(QPalette::Window, dts::cardWhite);
        bar->setPalette(p);
    }
    QHBoxLayout* h = blocks::rowOf(bar, 0, QMargins(8, 0, 16, 0));
    auto* back = new QPushButton(QStringLiteral("‹"), bar);
    back->setObjectName(QStringLiteral("backButton"));
    back->setFixedSize(32, 32);
    back->setFlat(true);
    back->setCursor(Qt::PointingHandCursor);
    back->setStyleSheet(QStringLiteral("QPushButton{border:none;font-size:26px;color:#1F2329;}"));
    connect(back, &QPushButton::clicked, this, [this] { closePanelPage(this); });
    h->addWidget(back);
    h->addStretch(1);
    auto* mine = blocks::tapBox([] { navigation().toNamed(QStringLiteral("/dress_mine")); }, bar);
    mine->setObjectName(QStringLiteral("dressDetailMine"));
    mine->setFixedSize(30, 44);
    QHBoxLayout* mh = blocks::rowOf(mine);
    QLabel* t = textLabel(QStringLiteral("我的"), 15, dts::ink, mine);
    // The label lets the mouse through, so a tap on the text reaches the box that carries the
    // action.
    t->setAttribute(Qt::WA_TransparentForMouseEvents);
    mh->addWidget(t);
    h->addWidget(mine);
    return bar;
}

// The values every information card reads, with the defaults of an item not loaded yet.
static DressInfoValues dressInfoValues(const DressDetailsLogic& logic) {
    DressInfoValues v;
    const std::optional<DressSkinDetailModel>& d = logic.detail();
    // Without a profile, or with a profile that has no vipState, the member counts as "0".
    v.member = ZorvConfig::profile() ? ZorvConfig::profile()->vipState.value_or(QStringLiteral("0"))
                                     : QStringLiteral("0");
    // These three come from the logic itself and not from the record, so they are filled in before
    // the early return for a missing record.
    v.inCart = logic.inCart();
    v.quantity = logic.quantity();
    v.itemId = logic.id();
    if (!d) {
        v.price = QStringLiteral("0");
        v.isVip = QStringLiteral("0");
        v.multiBuy = QStringLiteral("0");
        v.creatorId = QStringLiteral("null");
        return v;
    }
    v.title = ValueUtil::shownText(d->Title);
    v.creatorName = ValueUtil::shownText(d->SourceFirstName);
    // A flag with no text to show becomes "0", so the cards receive a definite value and never an
    // empty one. IsMultiBuy is treated the same way below.
    v.isVip = ValueUtil::shownText(d->IsVIP).isEmpty() ? QStringLiteral("0") : ValueUtil::shownText(d->IsVIP);
    v.price = money::shownAsSent(d->Price);
    v.creatorFace = ValueUtil::shownText(d->SourceFace);
    // A missing creator is passed on as the text "null", not as an empty string; code that reads
    // creatorId has to compare with that word.
    v.creatorId = d->SourceUid.value_or(QStringLiteral("null"));
    v.description = ValueUtil::shownText(d->Description);
    v.multiBuy = ValueUtil::shownText(d->IsMultiBuy).isEmpty() ? QStringLiteral("0")
                                                               : ValueUtil::shownText(d->IsMultiBuy);
    return v;
}

// The callbacks handed to the information cards. They hold the logic and the view through
// QPointer, so a callback that outlives either does nothing. Only the callbacks that spawn a
// coroutine test busy(); plus, minus and the keypad call plain methods on the logic.
static DressInfoActions dressInfoActions(DressDetailsView* view, QPointer<DressDetailsLogic> logic) {
    DressInfoActions a;
    a.onBag = [logic] {
        if (logic && !logic->busy())
            spawn(logic->toggleCart());
    };
    a.onVip = [view = QPointer<DressDetailsView>(view)] {
        if (view)
            view->openVipSheet();
    };
    a.onPlus = [logic] {
        if (logic)
            logic->addQuantity();
    };
    a.onMinus = [logic] {
        if (logic)
            logic->removeQuantity();
    };
    a.onKeypad = [logic](const QString& text) {
        if (logic)
            logic->updateQuantity(text);
    };
    // One button serves both cases: for an item already in the bag the quantity replaces the bag's
    // through modifyCart, otherwise the item is added with that quantity. The test is made at the
    // tap, so it follows the bag's state at that moment and not the state when the card was built.
    a.onQuantityButton = [logic](const QString& quantity) {
        if (!logic || logic->busy())
            return;
        if (logic->inCart())
            spawn(logic->modifyCart(quantity));
        else
            spawn(logic->addCart(quantity));
    };
    return a;
}

// The view for types without a layout of their own. It is the one builder that picks its image
// card by type, and it shows no image card at all when the record has no images.
QWidget* DressDetailsView::buildGeneral() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("dressDetailsViewGeneral"));
    QVBoxLayout* l = blocks::columnOf(page);
    l->addWidget(appBar(page, false));
    QScrollArea* scroll = detailScroll(page);
    auto* column = new QWidget;
    column->setAutoFillBackground(false);
    QVBoxLayout* v = blocks::columnOf(column, 0, QMargins(16, 0, 16, 20));
    const std::optional<DressSkinDetailModel>& d = _logic->detail();
    const QStringList images = d ? d->Images.value_or(QStringList()) : QStringList();
    if (d && !images.isEmpty()) {
        const QString type = _logic->type();
        // The pendant and theme cards are given finished addresses, while the general card is
        // given the raw image path, because it calls pictureAddress itself. The theme card takes
        // every image; the other two take the first.
        if (type == QStringLiteral("挂件"))
            v->addWidget(new DressDetailsPendantImageCard(cards::pictureAddress(images.first()), column), 0,
                         Qt::AlignHCenter);
        else if (type == QStringLiteral("主题")) {
            QStringList addresses;
            for (const QString& i : images)
                addresses.append(cards::pictureAddress(i));
            auto* themes = new DressDetailsThemeImageCard(addresses, column);
            // The minimum keeps the carousel from being squeezed by the column; the collection's
            // image card gives the same widget 410 as its fixed height.
            themes->setMinimumHeight(410);
            v->addWidget(themes);
        } else
            v->addWidget(new DressDetailsGeneralImageCard(images.first(), column));
    }
    v->addWidget(new DressDetailsInformationBaseCard(dressInfoValues(*_logic), dressInfoActions(this, _logic),
                                                     column));
    v->addWidget(recommendPlace(column));
    v->addStretch(1);
    scroll->setWidget(column);
    l->addWidget(scroll, 1);
    return page;
}

// Uses PicPath, not the Images list, for one tall preview under a bar without fill.
QWidget* DressDetailsView::buildBackground() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("dressDetailsViewBg"));
    QVBoxLayout* l = blocks::columnOf(page);
    l->addWidget(appBar(page, true));
    QScrollArea* scroll = detailScroll(page);
    auto* column = new QWidget;
    column->setAutoFillBackground(false);
    QVBoxLayout* v = blocks::columnOf(column, 0, QMargins(16, 10, 16, 20));
    const std::optional<DressSkinDetailModel>& d = _logic->detail();
    const QString pic = d ? ValueUtil::shownText(d->PicPath) : QString();
    // An empty path stays empty and is not turned into an address, so the loader is never asked
    // for an address made from nothing. buildProp does the same.
    QWidget* preview =
        ImageHelper::loadWHCirImage(pic.isEmpty() ? QString() : cards::pictureAddress(pic), 200, 434, 12);
    preview->setObjectName(QStringLiteral("dressBgPreview"));
    v->addWidget(preview, 0, Qt::AlignHCenter);
    v->addSpacing(20);
    // The background view's banner has no action of its own.
    DressInfoActions actions = dressInfoActions(this, _logic);
    // An empty function replaces the one set by dressInfoActions, so the card can still call onVip
    // and nothing opens.
    actions.onVip = [] {};
    v->addWidget(new DressDetailsInformationBaseCard(dressInfoValues(*_logic), std::move(actions), column));
    v->addWidget(recommendPlace(column));
    v->addStretch(1);
    scroll->setWidget(column);
    l->addWidget(scroll, 1);
    return page;
}

// The view for props, with the card that offers the quantity actions.
QWidget* DressDetailsView::buildProp() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("dressDetailsViewProp"));
    QVBoxLayout* l = blocks::columnOf(page);
    l->addWidget(appBar(page, false));
    QScrollArea* scroll = detailScroll(page);
    auto* column = new QWidget;
    column->setAutoFillBackground(false);
    QVBoxLayout* v = blocks::columnOf(column, 0, QMargins(16, 0, 16, 20));
    const std::optional<DressSkinDetailModel>& d = _logic->detail();
    const QString pic = d ? ValueUtil::shownText(d->PicPath) : QString();
    v->addWidget(
        new DressDetailsPropImageCard(pic.isEmpty() ? QString() : cards::pictureAddress(pic), column), 0,
        Qt::AlignHCenter);
    DressInfoValues values = dressInfoValues(*_logic);
    // The prop card is given "0" whatever the member's real state is, so its content does not
    // depend on the membership. The change is made on a local copy and reaches no other view.
    values.member = QStringLiteral("0");
    v->addWidget(new DressDetailsInformationPropCard(values, dressInfoActions(this, _logic), column));
    v->addWidget(recommendPlace(column));
    v->addStretch(1);
    scroll->setWidget(column);
    l->addWidget(scroll, 1);
    return page;
}

// The collection's view. The column has no side margins, because the image card paints across the
// full width; parts that need a margin bring their own.
QWidget* DressDetailsView::buildCollect() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("dressDetailsViewCollect"));
    QVBoxLayout* l = blocks::columnOf(page);
    QWidget* bar = appBar(page, false);
    const std::optional<DressSkinDetailModel>& d = _logic->detail();
    QLabel* title = textLabel(d ? ValueUtil::shownText(d->Title) : QString(), 16, dts::ink, true, bar);
    title->setObjectName(QStringLiteral("collectBarTitle"));
    title->setAlignment(Qt::AlignCenter);
    // The cast holds because appBar lays the bar out with rowOf. Index 0 is the back button, 1 the
    // gap and 2 the 我的 box; takeAt hands over ownership of the gap, so it has to be deleted here.
    auto* barRow = static_cast<QHBoxLayout*>(bar->layout());
    delete barRow->takeAt(1); // the title takes the middle in place of the gap
    barRow->insertWidget(1, title, 1);
    l->addWidget(bar);
    QScrollArea* scroll = detailScroll(page);
    auto* column = new QWidget;
    column->setAutoFillBackground(false);
    QVBoxLayout* v = blocks::columnOf(column, 0, QMargins(0, 0, 0, 20));
    const DressInfoValues values = dressInfoValues(*_logic);
    const QPointer<DressDetailsLogic> logic = _logic;
    // IsVIP is passed as it shows in the record, without the "0" default, which makes no
    // difference because the card only asks whether it equals "1".
    v->addWidget(new DressDetailsCollectImageCard(
        d ? d->Images.value_or(QStringList()) : QStringList(), values.title, values.price,
        d ? ValueUtil::shownText(d->IsVIP) : QString(), values.inCart,
        [logic] {
            if (logic && !logic->busy())
                spawn(logic->toggleCart());
        },
        column));
    v->addWidget(new DressDetailsInformationCollectCard(d.value_or(DressSkinDetailModel()), column));
    const QString pic = d ? ValueUtil::shownText(d->PicPath) : QString();
    // Without a picture, the whole white panel and the gap above it are left out.
    if (!pic.isEmpty()) {
        auto* panel = new QWidget(column);
        panel->setAutoFillBackground(true);
        QPalette pp = panel->palette();
        pp.setColor(QPalette::Window, dts::cardWhite);
        panel->setPalette(pp);
        QVBoxLayout* pv = blocks::columnOf(panel, 0, QMargins(16, 20, 16, 20));
        WHImageOptions o;
        o.fit = ImageFit::fitWidth;
        pv->addWidget(ImageHelper::loadWHCirImage(cards::pictureAddress(pic), 343, 343 / 0.75, 12));
        v->addSpacing(10);
        v->addWidget(panel);
    }
    auto* recommendPanel = new QWidget(column);
    QVBoxLayout* rv = blocks::columnOf(recommendPanel, 0, QMargins(16, 0, 16, 0));
    rv->addWidget(recommendPlace(recommendPanel));
    v->addWidget(recommendPanel);
    v->addStretch(1);
    scroll->setWidget(column);
    l->addWidget(scroll, 1);
    return page;
}

// Makes an empty holder and fills it at once from the list the logic already has. Related items
// that arrived before the item are therefore shown when the body is built, and later ones come in
// through the kRecommends update.
QWidget* DressDetailsView::recommendPlace(QWidget* parent) {
    auto* place = new QWidget(parent);
    place->setObjectName(QStringLiteral("dressDetailsRecommendPlace"));
    blocks::columnOf(place);
    // Has to be set before showRecommend, which fills whatever place this points to.
    _recommendPlace = place;
    showRecommend();
    return place;
}

// Does nothing while no body with a place exists. The list stays in the logic, so nothing is lost
// by returning here.
void DressDetailsView::showRecommend() {
    if (!_recommendPlace || !_logic)
        return;
    // Only direct children are retired, since the cards belong to the box inside the place and go
    // with it. Without this step a second arrival would add a second block below the first.
    for (QWidget* shown : _recommendPlace->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        blocks::retire(shown);
    if (QWidget* r = buildRecommend(_recommendPlace))
        _recommendPlace->layout()->addWidget(r);
}

// Returns null for an empty list, so neither the heading nor its top margin appears.
QWidget* DressDetailsView::buildRecommend(QWidget* parent) {
    const QList<DressProductModel>& items = _logic->recommends();
    if (items.isEmpty())
        return nullptr;
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("dressDetailsRecommend"));
    QVBoxLayout* v = blocks::columnOf(box, 0, QMargins(0, 30, 0, 0));
    v->addWidget(textLabel(QStringLiteral("相关推荐"), 16, dts::ink, true, box));
    v->addSpacing(10);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(dts::gridColumnGap);
    grid->setVerticalSpacing(dts::gridRowGap);
    const int columns = _logic->crossAxisCount();
    // The card width is worked out from at least 320, so a page that has not been laid out yet
    // does not give tiny cards. The resize that follows rebuilds them at the real width.
    const double pageWidth = std::max(320, width());
    const double cardWidth = dress_kinds::cardWidthOf(
        _logic->type() == QStringLiteral("收藏集") ? QStringLiteral("收藏集") : QString(), pageWidth);
    // Fills the grid row by row: with 3 columns, item 4 lands in row 1, column 1. The column count
    // is a divisor here and must stay above zero.
    for (int i = 0; i < items.size(); ++i) {
        DressMallCard* card =
            DressMallCard::create(dress_kinds::CardPlace::DetailRecommend, _logic->type(), box);
        card->setProduct(items[i], cardWidth);
        grid->addWidget(card, i / columns, i % columns);
    }
    v->addLayout(grid);
    return box;
}

// Builds the bar anew from the bag's current state. Without a bag the bar still appears, with a
// default Money and no badge.
void DressDetailsView::rebuildBar() {
    if (_bar)
        blocks::retire(_bar);
    _bar = blocks::tapBox([this] { openBag(); }, this);
    _bar->setObjectName(QStringLiteral("dressBagBar"));
    _bar->setFixedHeight(dts::bagBarHeight);
    _bar->setAutoFillBackground(true);
    QPalette p = _bar->palette();
    p.setColor(QPalette::Window, dts::cardWhite);
    _bar->setPalette(p);
    QHBoxLayout* h = blocks::rowOf(_bar, 12, QMargins(20, 0, 16, 12));
    auto* icon = new QWidget(_bar);
    icon->setFixedSize(40, 42);
    auto* bagIcon = new AssetIcon(QStringLiteral("assets/images/icon_dress_shopping_bag.png"), QSize(33, 38),
                                  std::nullopt, icon);
    bagIcon->move(0, 4);
    const DressCheckoutState* s = _bag ? &_bag->state() : nullptr;
    // The badge shows the total number in the bag and is left out at zero.
    if (s && s->totalNum > 0) {
        QLabel* badge = textLabel(QString::number(s->totalNum), 10, dts::onRed, true, icon);
        badge->setObjectName(QStringLiteral("bagBadge"));
        badge->setAlignment(Qt::AlignCenter);
        badge->setFixedSize(18, 16);
        badge->setStyleSheet(
            QString(QStringLiteral("background:") + dts::red.name() + QStringLiteral(";border-radius:8px;")));
        badge->move(22, 0);
    }
    h->addWidget(icon);
    h->addWidget(
        textLabel(money::shortWithSign(u"¥", s ? s->totalPrice : Money()), 18, dts::red, true, _bar));
    h->addStretch(1);
    QLabel* go = textLabel(QStringLiteral("去结算"), 15, dts::onRed, true, _bar);
    go->setObjectName(QStringLiteral("bagCheckout"));
    go->setAlignment(Qt::AlignCenter);
    go->setFixedSize(110, 40);
    go->setStyleSheet(
        QString(QStringLiteral("background:") + dts::red.name() + QStringLiteral(";border-radius:20px;")));
    h->addWidget(go);
    // The box itself takes the tap, so all its descendants let the mouse through, the 去结算 label
    // included. This has to come after the last child is added, as later ones would not be
    // covered.
    for (QWidget* c : _bar->findChildren<QWidget*>())
        c->setAttribute(Qt::WA_TransparentForMouseEvents);
    static_cast<QVBoxLayout*>(layout())->addWidget(_bar);
}

void DressDetailsView::openBag() {
    if (!_bag)
        return;
    // An empty bag gives a toast and no sheet.
    if (_bag->state().carts.isEmpty()) {
        feedback().toast(QStringLiteral("请添加商品"));
        return;
    }
    // Manage is switched off before the sheet is shown, whatever it was set to earlier.
    _bag->updateManage(false);
    showDressCheckoutSheet(this, _bag);
}

// The sheet's callback captures weak pointers and not this, because the choice may come after the
// page or its logic is gone.
void DressDetailsView::openVipSheet() {
    DressDetailsLogic* logic = _logic;
    if (!logic || !logic->selected())
        return;
    const QPointer<QWidget> view(this);
    const QPointer<DressDetailsLogic> owner = _logic;
    showVipPayBottomSheet(this, logic->payOptions(true), [view, owner](VipChoice choice) {
        spawn(payFromDressDetails(view, owner, std::move(choice)));
    });
}

// Shows the message and then leaves, by the button or by the timer. _leaving is never reset, so a
// second failure cannot stack another dialog or start another timer.
void DressDetailsView::showFailure(const QString& message) {
    if (_leaving)
        return;
    _leaving = true;
    const QPointer<DressDetailsView> self(this);
    // Shared by every copy of leave, so whichever of the button and the timer comes first does the
    // work and the other returns at once.
    auto closed = std::make_shared<bool>(false);
    auto leave = [self, closed](const PanelClose& close) {
        if (*closed)
            return;
        *closed = true;
        if (close)
            close();
        // Tested only after the dialog has been closed; the page may already be gone, and then
        // there is nothing left to close.
        if (self)
            closePanelPage(self);
    };
    // Filled when the dialog's content is built and read when the timer fires, so the timer gets
    // the real close function. If it is still empty by then, leave skips the dialog and closes the
    // page.
    auto closer = std::make_shared<PanelClose>();
    showDialogFor(
        this,
        [message, leave, closer](PanelClose close) -> QWidget* {
            *closer = close;
            auto* box = new QWidget;
            box->setObjectName(QStringLiteral("dressDetailFailure"));
            QVBoxLayout* v = blocks::columnOf(box, 16, QMargins(24, 24, 24, 20));
            QLabel* text = textLabel(message, 14, dts::ink, true, box);
            text->setObjectName(QStringLiteral("failureMessage"));
            text->setAlignment(Qt::AlignCenter);
            text->setWordWrap(true);
            v->addWidget(text);
            auto* ok = new QPushButton(QStringLiteral("确定"), box);
            ok->setObjectName(QStringLiteral("failureConfirm"));
            ok->setFixedSize(80, 32);
            ok->setStyleSheet(QString(
                QStringLiteral("QPushButton{border:none;border-radius:16px;color:#FFFFFF;background:") +
                dts::red.name() + QStringLiteral(";}")));
            QObject::connect(ok, &QPushButton::clicked, box, [leave, close] { leave(close); });
            v->addWidget(ok, 0, Qt::AlignHCenter);
            return box;
        },
        false);
    // The page leaves by itself if the dialog is still open after four seconds.
    scheduler().singleShot(kFailureCloseMs, this, [leave, closer] { leave(*closer); });
}

} // namespace kavri

#include "moc_dress_details_view.cpp"

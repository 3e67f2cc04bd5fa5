/*
 * Shows the mall's home: a fixed header above a scrolling column whose body is rebuilt as a whole
 * from the logic's current model. The constructor makes the header once and follows the logic; a
 * general update calls rebuild, while the "adIndex" update just moves the carousel's dots. rebuild
 * also runs when the width changes noticeably, because the slides and cards are made for a given
 * width. Tap handlers hold guarded pointers to the logic, as they can outlive it. Purchases and
 * redemptions start here but are carried out by the logic.
 */
#include "kavri_app/pages/home/dress_up_mall/dress_home/dress_home_view.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/vip_pay_sheet.h"
#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/image/image_box.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/paint_after_layout.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/banners.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/dress_up_mall/card/dress_cards.h"
#include "kavri_app/pages/home/dress_up_mall/card/own_cards.h"
#include "kavri_app/pages/home/dress_up_mall/dress_home/dress_home_logic.h"
#include "kavri_app/theme/dress_style.h"
#include "kavri_app/utils/other_utils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>

namespace kavri {

namespace {

namespace dst = dress_style;

// The parameters are taken by value on purpose: a coroutine keeps them in its own frame, so they
// remain valid after the sheet's callback that started it has returned. The guarded pointers tell
// whether the page and the logic still exist at each later point.
QCoro::Task<void> payFromDressHome(QPointer<QWidget> view, QPointer<DressHomeLogic> logic, VipChoice choice) {
    const std::optional<VipChoice> chosen = std::move(choice);
    const QPointer<VipCheckoutLogic> payer(logic.data());
    co_await runVipCheckout(view, payer, chosen);
}

// A free coroutine with its own guarded pointer, so confirming the dialog after the logic has gone
// does nothing.
QCoro::Task<void> redeemDressVoucher(QPointer<DressHomeLogic> logic) {
    if (logic)
        co_await logic->usedCards();
}

// A white rounded box.
class DressHomeCard final : public QWidget {
public:
    explicit DressHomeCard(QWidget* parent, bool gold = false) : QWidget(parent), _gold(gold) {}
    // A picture at the card's top right corner. Where the card is too narrow for its texts to keep
    // clear of it sideways, they start below it.
    void setCorner(QWidget* corner, int textTop) {
        _corner = corner;
        _textTop = textTop;
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        if (!_corner)
            return;
        // The picture sits outside the layout and is placed by hand, 8 pixels from the right edge.
        // A picture 48 wide on a card 343 wide lands at 343 - 48 - 8 = 287; the lower bound of 0
        // keeps it from sliding off the left of a very narrow card.
        _corner->move(std::max(0, width() - _corner->width() - 8), 0);
        if (QLayout* l = layout()) {
            QMargins m = l->contentsMargins();
            // Below 450 the texts start under the picture: with one 36 tall the top margin becomes
            // 38. From 450 on the margin given to setCorner applies. Just the top is replaced, so
            // the side and bottom margins set by the builder survive.
            m.setTop(width() < kClearOfCornerFrom ? _corner->height() + 2 : _textTop);
            l->setContentsMargins(m);
        }
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()), 10, 10);
        if (_gold) {
            QLinearGradient g(0, 0, width(), height());
            g.setColorAt(0, dst::goldTop);
            g.setColorAt(1, dst::goldBottom);
            p.fillPath(box, g);
        } else {
            p.fillPath(box, dst::cardWhite);
        }
    }

private:
    // From this width the third column's texts end left of the corner picture.
    static constexpr int kClearOfCornerFrom = 450;
    bool _gold;
    QWidget* _corner = nullptr;
    int _textTop = 0;
};

// The carousel's dots: white for the shown advertisement; a tap slides there.
class DressAdDots final : public QWidget {
public:
    DressAdDots(int count, std::function<void(int)> onDot, QWidget* parent)
        : QWidget(parent), _count(count), _onDot(std::move(onDot)) {
        // Each dot owns a slot 12 pixels wide, and painting and hit testing use the same step. The
        // circle is 6 wide with 3 free on either side, so a tap beside the circle still counts.
        setFixedSize(count * 12, 12);
        setCursor(Qt::PointingHandCursor);
    }
    void setCurrent(int index) {
        _current = index;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < _count; ++i) {
            p.setBrush(i == _current ? dst::dotOn : dst::dotOff);
            p.drawEllipse(QRectF(i * 12 + 3, 3, 6, 6));
        }
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // Dividing by the slot width gives the dot: x 30 falls in slot 2. The range test is needed
        // because a release can happen outside the widget after a press inside it.
        const int i = int(e->position().x()) / 12;
        if (i >= 0 && i < _count && _onDot)
            callCopy(_onDot, i);
    }

private:
    int _count;
    int _current = 0;
    std::function<void(int)> _onDot;
};

// Plain text is forced because row names and similar texts come from the answer, and a label on
// its automatic format could take them for markup.
QLabel* dressHomeText(const QString& text, int size, const QColor& colour, bool bold, QWidget* parent,
                      const char* name = nullptr) {
    QLabel* l = textLabel(text, size, colour, bold, parent);
    l->setTextFormat(Qt::PlainText);
    if (name)
        l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

DressHomeView::DressHomeView(DressHomeLogic* logic, QWidget* parent) : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("dressHomeView"));
    QVBoxLayout* l = blocks::columnOf(this);
    // The header: back, the search entry and the member's avatar.
    auto* header = new QWidget(this);
    header->setFixedHeight(48);
    QHBoxLayout* h = blocks::rowOf(header, 10, QMargins(8, 0, 16, 0));
    auto* back = new QPushButton(header);
    back->setObjectName(QStringLiteral("backButton"));
    back->setFixedSize(32, 32);
    back->setFlat(true);
    back->setCursor(Qt::PointingHandCursor);
    back->setText(QStringLiteral("‹"));
    back->setStyleSheet(QStringLiteral("QPushButton{border:none;font-size:26px;color:#1F2329;}"));
    connect(back, &QPushButton::clicked, this, [this] { closePanelPage(this); });
    h->addWidget(back);
    auto* search = blocks::tapBox([] { navigation().toNamed(QStringLiteral("/dress_search")); }, header);
    search->setObjectName(QStringLiteral("dressHomeSearch"));
    search->setFixedHeight(32);
    search->setAutoFillBackground(true);
    search->setAttribute(Qt::WA_StyledBackground);
    search->setStyleSheet(QStringLiteral("#dressHomeSearch{background:#FFFFFF;border-radius:16px;}"));
    QHBoxLayout* sh = blocks::rowOf(search, 6, QMargins(12, 0, 12, 0));
    auto* glass = new AssetIcon(QStringLiteral("assets/images/icon_dress_home_search.png"), QSize(16, 16),
                                std::nullopt, search);
    glass->setAttribute(Qt::WA_TransparentForMouseEvents);
    sh->addWidget(glass);
    QLabel* hint = dressHomeText(QStringLiteral("搜索装扮"), 13, dst::secondaryInk, false, search);
    hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    sh->addWidget(hint, 1);
    h->addWidget(search, 1);
    auto* avatarTap = blocks::tapBox([] { navigation().toNamed(QStringLiteral("/dress_mine")); }, header);
    avatarTap->setObjectName(QStringLiteral("dressHomeAvatar"));
    avatarTap->setFixedSize(26, 26);
    AvatarOptions ao;
    ao.width = 26;
    ao.height = 26;
    ao.cir = 13;
    // Read once, when the page is made; the header is not part of what rebuild replaces.
    const QString face = dressMemberAvatar();
    // The pendant cards of a member without an avatar show the default head: made ahead, while
    // the home's answer is on its way.
    if (face.isEmpty())
        ImageBox::prepareAsset(QLatin1String(ImageHelper::kHeadAsset));
    QWidget* avatar = ImageHelper::avatar(face.isEmpty() ? QString() : cards::pictureAddress(face), ao);
    // The tap box has no layout, so the avatar stays at its top left corner and fills it, both
    // being 26 by 26. It lets the mouse through so that the box receives the tap.
    avatar->setParent(avatarTap);
    avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(avatarTap);
    l->addWidget(header);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("dressHomeScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* holder = new QWidget;
    holder->setAutoFillBackground(false);
    // This column stays for the life of the page; rebuild swaps the single body inside it, leaving
    // the scroll area itself in place.
    _column = blocks::columnOf(holder);
    scroll->setWidget(holder);
    l->addWidget(scroll, 1);
    // follow builds the body at once: built again here, the first was thrown away unseen.
    if (_logic) {
        follow(_logic.data(), this, [this] {
            // A body built from an answer on a shown page shows, and is laid out, on the next
            // turn: the paint the window has waiting then comes a turn later, not in that one.
            if (isVisible())
                holdPaintOverLayout(this);
            rebuild();
        });
        follow(
            _logic.data(), this,
            [this] {
                // The cast holds because buildCarousel is the one place that sets _dots to a
                // widget, and it stores a DressAdDots. The null test covers a body that has no
                // carousel.
                if (_dots && _logic)
                    static_cast<DressAdDots*>(_dots)->setCurrent(_logic->adIndex());
            },
            QStringLiteral("adIndex"));
    } else {
        rebuild();
    }
}

void DressHomeView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), dst::pageGrey);
    // Keeps the picture's proportion of 375 to 299 at any width; a page 400 wide gives 318.
    // Multiplying before dividing matters in whole numbers, as 299 / 375 alone would be 0.
    const int h = width() * 299 / 375;
    const QImage top = AssetIcon::render(QStringLiteral("assets/images/bg_dress_home.png"), QSize(width(), h),
                                         devicePixelRatioF(), std::nullopt);
    // If the picture cannot be rendered, the grey ground painted before it stays.
    if (!top.isNull())
        p.drawImage(QRect(0, 0, width(), h), top);
}

void DressHomeView::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The strips' cards follow the width; a few pixels do not rebuild them.
    if (std::abs(width() - _builtWidth) > 8)
        rebuild();
}

void DressHomeView::rebuild() {
    if (_body)
        blocks::retire(_body);
    // The dots belong to the body that has just been retired. Cleared here, the pointer cannot
    // lead the "adIndex" follower to them when the new body turns out to have no carousel.
    _dots = nullptr;
    _builtWidth = width();
    _body = new QWidget;
    _column->addWidget(_body);
    QVBoxLayout* v = blocks::columnOf(_body, 12, QMargins(16, 4, 16, 24));
    // The shortcut strip.
    auto* strip = new QWidget(_body);
    strip->setObjectName(QStringLiteral("dressShortcuts"));
    QHBoxLayout* sh = blocks::rowOf(strip, 0);
    const QList<DressNavIcon>& icons = DressHomeLogic::navIcons();
    for (int i = 0; i < icons.size(); ++i) {
        const QPointer<DressHomeLogic> logic = _logic;
        // The loop index is captured by value and serves as the shortcut's position, so the strip
        // has to be built in the order of navIcons().
        auto* entry = blocks::tapBox(
            [logic, i] {
                if (logic)
                    logic->tapShortcut(i);
            },
            strip);
        entry->setObjectName(QStringLiteral("shortcut_%1").arg(i));
        QVBoxLayout* ev = blocks::columnOf(entry, 4);
        auto* icon = new AssetIcon(icons[i].icon, QSize(42, 42), std::nullopt, entry);
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        ev->addWidget(icon, 0, Qt::AlignHCenter);
        QLabel* label = dressHomeText(icons[i].label, 12, dst::ink, false, entry);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        ev->addWidget(label, 0, Qt::AlignHCenter);
        sh->addWidget(entry, 1);
    }
    // The strip scrolls sideways where the column is narrower than its entries, rather than
    // widening the page beyond the column.
    auto* stripScroll = new QScrollArea(_body);
    stripScroll->setObjectName(QStringLiteral("dressShortcutsScroll"));
    stripScroll->setFrameShape(QFrame::NoFrame);
    stripScroll->setWidgetResizable(true);
    stripScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stripScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stripScroll->setAutoFillBackground(false);
    stripScroll->viewport()->setAutoFillBackground(false);
    strip->setAutoFillBackground(false);
    stripScroll->setWidget(strip);
    // Taken after the entries are in, so the height covers the icon, the gap and the label. With
    // the vertical bar switched off, a height set too early would cut the labels with no way to
    // scroll to them.
    stripScroll->setFixedHeight(strip->sizeHint().height());
    v->addWidget(stripScroll);
    v->addWidget(
        dressHomeText(QStringLiteral("限量收藏品官方套装"), 16, dst::ink, true, _body, "dressAdHeading"));
    // A null result means there is nothing to show, and the column then gets no empty widget and
    // no extra gap. The heading above it stays in either case.
    if (QWidget* c = buildCarousel(_body))
        v->addWidget(c);
    v->addWidget(dressHomeText(QStringLiteral("VIP每月尊享个性装扮特权"), 16, dst::ink, true, _body));
    v->addWidget(buildVipCard(_body));
    v->addWidget(buildPropsRow(_body));
    if (QWidget* r = buildRecoms(_body))
        v->addWidget(r);
    v->addSpacing(30);
    v->addStretch(1);
}

QWidget* DressHomeView::buildCarousel(QWidget* parent) {
    if (!_logic || !_logic->homeModel() || !_logic->homeModel()->skinAd ||
        _logic->homeModel()->skinAd->isEmpty())
        return nullptr;
    // A copy, as is the ad inside each handler below: the logic replaces its model on every
    // accepted load, and a reference into the old one would then dangle.
    const QList<AdwordsInfo> ads = *_logic->homeModel()->skinAd;
    // The 32 are the body's left and right margins of 16, so a page 375 wide gives slides of 343.
    // The floor of 200 gives usable slides when the page has no real width yet.
    const int w = std::max(200, width() - 32);
    QList<QWidget*> slides;
    for (const AdwordsInfo& ad : ads) {
        auto* slide = blocks::tapBox(
            [ad] {
                OtherUtils::jumpAdvertisement(ad.Url.value_or(QString()),
                                              ad.Title.value_or(QString()) +
                                                  QStringLiteral("(扮装商城轮播)"));
            },
            nullptr);
        // An advertisement whose address opens nothing keeps its place in the carousel but loses
        // the hand cursor, so it does not look like a link.
        if (!OtherUtils::opensAdvertisement(ad.Url.value_or(QString())))
            slide->unsetCursor();
        QWidget* pic = ImageHelper::loadWHCirImage(
            ad.Image.value_or(QString()).isEmpty() ? QString() : cards::pictureAddress(*ad.Image), w, 129,
            10);
        pic->setParent(slide);
        pic->setAttribute(Qt::WA_TransparentForMouseEvents);
        slides.append(slide);
    }
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("dressCarouselBox"));
    box->setFixedHeight(129);
    auto* carousel = new Carousel(Qt::Horizontal, slides, box);
    carousel->setObjectName(QStringLiteral("dressCarousel"));
    carousel->setTransitionMs(800);
    carousel->setGeometry(0, 0, w, 129);
    _carousel = carousel;
    const QPointer<DressHomeLogic> logic = _logic;
    auto* dots = new DressAdDots(
        int(ads.size()),
        [carousel = QPointer<Carousel>(carousel)](int i) {
            if (carousel)
                carousel->slideTo(i);
        },
        box);
    dots->setObjectName(QStringLiteral("dressAdDots"));
    // The stored index outlives the body, and a new answer can hold fewer advertisements: index 4
    // with three of them becomes 2. The early return above guarantees at least one, so the upper
    // bound never falls below 0.
    dots->setCurrent(std::clamp(_logic->adIndex(), 0, int(ads.size()) - 1));
    // Bottom right corner, 10 from the side and 8 from the bottom. With three dots on a width of
    // 343 that is x 343 - 36 - 10 = 297 and y 129 - 12 - 8 = 109.
    dots->move(w - dots->width() - 10, 129 - dots->height() - 8);
    _dots = dots;
    // The dots are not touched here. The logic stores the index and notifies under "adIndex", and
    // the follower set up in the constructor moves them.
    connect(carousel, &Carousel::currentChanged, this, [logic](int index) {
        if (logic)
            logic->setAdIndex(index);
    });
    return box;
}

QWidget* DressHomeView::buildVipCard(QWidget* parent) {
    auto* card = new DressHomeCard(parent, true);
    card->setObjectName(QStringLiteral("dressVipCard"));
    QVBoxLayout* v = blocks::columnOf(card, 12, QMargins(14, 16, 14, 16));
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    const std::pair<const char*, const char*> privileges[] = {
        {"每月", "专属昵称特权"}, {"更多", "角色档案展示"}, {"专享", "特购新装扮"}};
    int n = 0;
    for (const auto& [word, line] : privileges) {
        // The rule goes in front of each cell but the first, so three cells get two rules. The
        // rules have a fixed width while the cells share the rest evenly.
        if (n++) {
            auto* rule = new QWidget(card);
            rule->setFixedSize(1, 30);
            rule->setStyleSheet(QStringLiteral("background:rgba(122,74,18,0.25);"));
            row->addWidget(rule, 0, Qt::AlignVCenter);
        }
        auto* cell = new QWidget(card);
        QVBoxLayout* cv = blocks::columnOf(cell, 2);
        cv->addWidget(dressHomeText(QString::fromUtf8(word), 15, dst::goldInk, true, cell), 0,
                      Qt::AlignHCenter);
        cv->addWidget(dressHomeText(QString::fromUtf8(line), 11, dst::goldInk, false, cell), 0,
                      Qt::AlignHCenter);
        row->addWidget(cell, 1);
    }
    v->addLayout(row);
    // The wording is fixed when the card is built; a changed voucher or membership reaches it
    // through the rebuild that follows a load.
    auto* button = new QPushButton(_logic ? _logic->vipButtonText() : QStringLiteral("立即开通"), card);
    button->setObjectName(QStringLiteral("dressVipButton"));
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedHeight(34);
    button->setStyleSheet(
        QString(QStringLiteral("QPushButton{background:") + dst::goldInk.name() +
                QStringLiteral(";color:#FFFFFF;border:none;border-radius:17px;font-size:14px;"
                               "font-weight:bold;padding:0 32px;}")));
    connect(button, &QPushButton::clicked, this, [this] { tapVipButton(); });
    v->addWidget(button, 0, Qt::AlignHCenter);
    auto* crown = new AssetIcon(QStringLiteral("assets/images/icon_dress_vip_privilege.png"), QSize(48, 36),
                                std::nullopt, card);
    crown->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The crown is a child of the card but is left out of its layout, so it can overlap the
    // corner. The 16 repeats the top margin given to the column above, which a wide card keeps.
    card->setCorner(crown, 16);
    return card;
}

// Tests the cases in the same order as vipButtonText, so the action matches the wording: voucher,
// then membership, then purchase. The state is read at the tap and not when the button was made.
void DressHomeView::tapVipButton() {
    DressHomeLogic* logic = _logic;
    if (!logic)
        return;
    if (logic->hasVoucher()) {
        const QPointer<DressHomeLogic> owner = _logic;
        // The redemption waits for the confirmation. The handler is a plain function, so it starts
        // the coroutine with spawn and returns at once.
        showConfirmDialog(this, QStringLiteral("是否使用一张“VIP兑换券”，\n自己将获得一个月墨舟VIP身份"),
                          [owner] { spawn(redeemDressVoucher(owner)); });
        return;
    }
    if (logic->isMember()) {
        navigation().toNamed(QStringLiteral("/dress/vip_mall"));
        return;
    }
    // With no plan selected there is nothing to pay for, and the tap does nothing.
    if (!logic->selected())
        return;
    const QPointer<QWidget> view(this);
    const QPointer<DressHomeLogic> owner = _logic;
    // The sheet hands back the choice, which is moved into the checkout coroutine. Both pointers
    // are guarded because the page can close while the sheet or the payment is still running.
    showVipPayBottomSheet(this, logic->payOptions(false), [view, owner](VipChoice choice) {
        spawn(payFromDressHome(view, owner, std::move(choice)));
    });
}

QWidget* DressHomeView::buildPropsRow(QWidget* parent) {
    auto* row =
        blocks::tapBox([] { navigation().toNamed(QStringLiteral("/dress_main/prop?index=0")); }, parent);
    row->setObjectName(QStringLiteral("dressPropsRow"));
    row->setFixedHeight(52);
    row->setAutoFillBackground(true);
    row->setAttribute(Qt::WA_StyledBackground);
    row->setStyleSheet(QStringLiteral("#dressPropsRow{background:#FFFFFF;border-radius:10px;}"));
    QHBoxLayout* h = blocks::rowOf(row, 8, QMargins(14, 0, 12, 0));
    auto* icon = new AssetIcon(QStringLiteral("assets/images/icon_recharge_coupon.png"), QSize(22, 22),
                               std::nullopt, row);
    h->addWidget(icon);
    auto* labelBox = new QWidget(row);
    QHBoxLayout* lh = blocks::rowOf(labelBox, 2);
    lh->addWidget(dressHomeText(QStringLiteral("我的物品"), 15, dst::ink, true, labelBox));
    if (_logic && _logic->cardNew()) {
        auto* dot = new QWidget(labelBox);
        dot->setObjectName(QStringLiteral("dressPropsNew"));
        dot->setFixedSize(7, 7);
        dot->setStyleSheet(
            QString(QStringLiteral("background:") + dst::red.name() + QStringLiteral(";border-radius:3px;")));
        lh->addWidget(dot, 0, Qt::AlignTop);
    }
    h->addWidget(labelBox);
    h->addStretch(1);
    h->addWidget(
        dressHomeText(!_logic ? QStringLiteral("共0张")
                      : _logic->cardTotal().isEmpty()
                          ? QString()
                          : QString(QStringLiteral("共") + _logic->cardTotal() + QStringLiteral("张")),
                      13, dst::red, false, row, "dressPropsCount"));
    h->addWidget(blocks::forwardChevron(row));
    // Runs last so that it also covers the nested label and the red dot; a child added after it
    // could keep taps from reaching the row.
    for (QWidget* w : row->findChildren<QWidget*>())
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    return row;
}

QWidget* DressHomeView::buildRecoms(QWidget* parent) {
    if (!_logic || !_logic->homeModel() || !_logic->homeModel()->recoms ||
        _logic->homeModel()->recoms->isEmpty())
        return nullptr;
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("dressRecoms"));
    QVBoxLayout* v = blocks::columnOf(box, 30);
    const double pageWidth = std::max(240, width());
    for (const Recoms& recom : *_logic->homeModel()->recoms) {
        // The literal "null" is treated like a missing kind, so the test further down needs to
        // look for an empty text alone.
        const QString kind = recom.RecomCate.value_or(QString()) == QLatin1String("null")
                                 ? QString()
                                 : recom.RecomCate.value_or(QString());
        auto* row = new QWidget(box);
        row->setObjectName(QStringLiteral("dressRecomRow"));
        row->setProperty("kind", kind);
        QVBoxLayout* rv = blocks::columnOf(row, 10);
        auto* head = new QHBoxLayout;
        head->addWidget(dressHomeText(recom.RecomName.value_or(QString()), 16, dst::ink, true, row));
        head->addStretch(1);
        const QPointer<DressHomeLogic> logic = _logic;
        // The kind is captured by value, since the row's handler can run after the model it came
        // from has been replaced.
        auto* more = blocks::tapBox(
            [logic, kind] {
                if (logic)
                    logic->openMore(kind);
            },
            row);
        more->setObjectName(QStringLiteral("dressRecomMore"));
        QHBoxLayout* mh = blocks::rowOf(more, 2);
        QLabel* moreText = dressHomeText(QStringLiteral("更多"), 12, dst::secondaryInk, false, more);
        moreText->setAttribute(Qt::WA_TransparentForMouseEvents);
        mh->addWidget(moreText);
        QWidget* chevron = blocks::forwardChevron(more, 10);
        chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
        mh->addWidget(chevron);
        head->addWidget(more);
        rv->addLayout(head);
        const QList<DressProductModel> products = recom.products.value_or(QList<DressProductModel>());
        // Without a kind or without products the row keeps its heading and "更多" but gets no strip,
        // as the kind is needed to choose both the card and its width.
        if (!kind.isEmpty() && !products.isEmpty()) {
            const double cardWidth = dress_kinds::cardWidthOf(kind, pageWidth);
            auto* strip = new QScrollArea(row);
            strip->setObjectName(QStringLiteral("dressRecomStrip"));
            strip->setFrameShape(QFrame::NoFrame);
            strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            strip->viewport()->setAutoFillBackground(false);
            auto* inner = new QWidget;
            inner->setAutoFillBackground(false);
            QHBoxLayout* ih = blocks::rowOf(inner, 6);
            int stripHeight = 0;
            for (const DressProductModel& p : products) {
                DressMallCard* card = DressMallCard::create(dress_kinds::CardPlace::Home, kind, inner);
                card->setProduct(p, cardWidth);
                // The strip ends up with the height of the last card, which relies on cards of one
                // kind and width being equally tall.
                stripHeight = card->height();
                ih->addWidget(card);
            }
            ih->addStretch(1);
            // Set after the cards are in: this area does not resize its widget, so the inner one
            // takes the size its layout asks for now. That size may exceed the visible width,
            // which is what lets the strip scroll sideways.
            strip->setWidget(inner);
            strip->setFixedHeight(stripHeight);
            rv->addWidget(strip);
        }
        v->addWidget(row);
    }
    return box;
}

} // namespace kavri

#include "moc_dress_home_view.cpp"

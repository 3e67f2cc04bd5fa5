/*
 * Shows the member's collections on one scrolling page: a carousel of the featured ones above a
 * two-column grid of all of them. The controller fetches one answer holding both lists and
 * announces changes under the names "topKits" and "kits"; the view follows each name separately
 * and rebuilds just the matching section. Turning the carousel goes back through the controller,
 * which stores the position and announces "topKits", so the carousel is built anew at that
 * position. The controller counts positions from 1, the carousel from 0, and the view converts
 * between them.
 */
#include "kavri_app/pages/home/dress_up_mall/dress_mine/dress_mine_collection/dress_mine_collection.h"

#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/placeholder_views.h"
#include "kavri_app/config/app_settings.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/dress_up_mall/dress_classify/dress_classify_logic.h"
#include "kavri_app/pages/home/dress_up_mall/dress_main_logic.h"
#include "kavri_app/pages/home/dress_up_mall/dress_mine/general_widget/wardrobe_widgets.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_dress.h"
#include "kavri_app/theme/wardrobe_style.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace ws = wardrobe_style;
using wardrobe::wardrobeText;

// The constant exists for its initialiser, which registers the page and its controller under these
// names during static initialisation, so routes can find them.
const PageRegistered kDressMineCollectionPage =
    registerPage<DressMineCollectionView, DressMineCollectionLogic>(PageName::DressMineCollectionView,
                                                                    BindingName::DressMineCollectionBinding);

// Has to be kept in step with the order of the category tabs, since it is passed to initTabIndex
// as a plain position.
constexpr int kKitCollectionIndex = 4; // "收藏集" among the category tabs

// The mall's collection category: the mall below, else the mall anew.
void openKitCategory(bool closeFirst) {
    // Captures nothing and looks both controllers up at the moment of the call, so it works for a
    // mall that was opened a line earlier and after the page that was tapped has been closed. A
    // controller that isn't there is skipped.
    const auto switchTabs = [] {
        if (auto* main = DressMainLogic::to())
            main->updateIndex(1);
        if (auto* classify = DressClassifyLogic::to())
            classify->initTabIndex(kKitCollectionIndex);
    };
    // The mall's controller stands for the mall being open. Without it there is no page to go back
    // to, so the route is opened first and the tabs switched afterwards; closeFirst plays no part
    // here.
    if (!DressMainLogic::to()) {
        qDebug().noquote() << QStringLiteral("装扮商城未打开，重新打开: 收藏集");
        navigation().toNamed(QStringLiteral("/dress_main"));
        switchTabs();
        return;
    }
    // Both branches end on the mall with the collection tab chosen; closeFirst decides only
    // whether the pages above it go before or after the tabs are switched.
    if (closeFirst) {
        navigation().until(QStringLiteral("/dress_main"));
        switchTabs();
    } else {
        switchTabs();
        navigation().until(QStringLiteral("/dress_main"));
    }
}

// Used by both sections, so an empty featured list and an empty full list look and act alike.
QWidget* kitEmptyView(QWidget* parent) {
    EmptyViewOptions o;
    o.title = QStringLiteral("没有更多啦，查看更多收藏集>");
    o.titleColor = ws::collectionInk;
    o.top = 30;
    o.onTap = [] { openKitCategory(true); };
    auto* v = new EmptyView(o, parent);
    v->setObjectName(QStringLiteral("kitEmpty"));
    v->setCursor(Qt::PointingHandCursor);
    return v;
}

void openKit(const Kit& kit) {
    navigation().toNamed(kitDetailRoute(ValueUtil::shownText(kit.id), ValueUtil::shownText(kit.Title)));
}

// A grid tile: the banner filling it, a dark band over its lower edge with the icon, the number
// and the title.
class KitTile final : public QWidget {
public:
    // The tile keeps its own Kit, so a tap still opens the right collection after the controller
    // has replaced its lists. The picture loader is a child of the tile and goes with it.
    KitTile(Kit kit, QWidget* parent)
        : QWidget(parent), _kit(std::move(kit)), _pictures(new cards::CardPictures(this)) {
        setObjectName(QStringLiteral("kitTile"));
        setCursor(Qt::PointingHandCursor);
        // The height follows the width the grid column gives, so the 3:4 shape holds when the
        // window is resized.
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    bool hasHeightForWidth() const override { return true; }
    // Multiplying before dividing keeps the rounding small: a width of 150 gives 200, as in
    // sizeHint, and 175 gives 233.
    int heightForWidth(int w) const override { return w * 4 / 3; }
    QSize sizeHint() const override { return {150, 200}; }
    const Kit& kit() const { return _kit; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = rect();
        const QString banner = blocks::picture(ValueUtil::shownText(_kit.Banner));
        const QString icon = blocks::picture(kitThumbnail(_kit));
        // Pictures are requested while painting because the tile's size is settled by then; the
        // banner is asked for at the size it has to cover.
        _pictures->requestCovering(banner, box.size());
        _pictures->requestCovering(icon, QSizeF(24, 24));
        cards::paintPicture(p, box, _pictures->picture(banner), 8);
        QPainterPath clip;
        clip.addRoundedRect(box, 8, 8);
        // The band is a plain rectangle, so without this clip its lower corners would stick out
        // past the rounded banner.
        p.setClipPath(clip);
        // In a tile of 150 by 200 the band runs from 144 to 200, with the icon and number from 152
        // to 176 and the title from 178 to 196.
        const QRectF band(0, box.height() - 56, box.width(), 56);
        p.fillRect(band, ws::collectionBand);
        cards::paintPicture(p, QRectF(8, band.top() + 8, 24, 24), _pictures->picture(icon), 4);
        p.setPen(ws::collectionInk);
        p.setFont(pixelFont(13, true));
        p.drawText(QRectF(38, band.top() + 8, box.width() - 44, 24), Qt::AlignVCenter, kitNumberText(_kit));
        p.setFont(pixelFont(12));
        p.drawText(QRectF(8, band.top() + 34, box.width() - 16, 18), Qt::AlignVCenter,
                   ValueUtil::truncateString(ValueUtil::shownText(_kit.Title), 14));
    }
    void mouseReleaseEvent(QMouseEvent*) override { openKit(_kit); }

private:
    Kit _kit;
    cards::CardPictures* _pictures;
};

} // namespace

// Falls back to the banner when the thumbnail is empty or is nothing but the image host, which
// names no picture. Trailing slashes are cut from both sides for the comparison only, so a host
// "H/" and a thumbnail "H" count as equal; a usable thumbnail is returned uncut.
QString kitThumbnail(const Kit& kit) {
    const QString thumb = ValueUtil::shownText(kit.Thumbnail);
    QString host = AppSettings::imageHost();
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    QString bare = thumb;
    while (bare.endsWith(QLatin1Char('/')))
        bare.chop(1);
    if (thumb.isEmpty() || bare == host)
        return ValueUtil::shownText(kit.Banner);
    return thumb;
}

QString kitDetailRoute(const QString& id, const QString& title) {
    // The tag is the id directly followed by the title: id "12" and title "Sky" give the tag
    // "12Sky" and the id "12".
    return routeText(QStringLiteral("/dress_mine/collection/details"),
                     {{QStringLiteral("tag"), id + title}, {QStringLiteral("id"), id}});
}

QString kitNumberText(const Kit& kit) {
    return QStringLiteral("NO.") + ValueUtil::shownText(kit.KitNumber);
}

// ---- controller ----

void DressMineCollectionLogic::onInit() {
    // Loading runs on its own and onInit doesn't wait for it; until an answer is stored, topKits()
    // and allKits() return empty lists.
    spawn(loadData());
}

QCoro::Task<void> DressMineCollectionLogic::loadData() {
    // The controller may be gone by the time the request returns, so members are touched after the
    // wait only once this pointer has been checked.
    const QPointer<DressMineCollectionLogic> self(this);
    // Numbers the request so that only the latest one counts. If request 1 answers after request 2
    // has started, _load is already 2 and the late answer is dropped. setAll draws from the same
    // counter, so the two also supersede each other.
    const quint64 load = ++_load;
    std::optional<DressMineKitModel> answer = co_await dressApi().mineKits();
    if (!self || load != self->_load)
        co_return;
    // An answer without a value is stored too and makes both lists read as empty. Both names are
    // announced because both lists come from this one answer.
    self->_kits = std::move(answer);
    self->update({QStringLiteral("topKits"), QStringLiteral("kits")});
}

// The position counts from 1, as the counter shows it. Announcing "topKits" rebuilds the carousel
// section, counter included.
void DressMineCollectionLogic::setTopIndex(int position) {
    _topIndex = position;
    update({QStringLiteral("topKits")});
}

// Makes the same request as loadData but announces only "kits", so the grid is rebuilt while the
// carousel stays as it is on screen.
QCoro::Task<void> DressMineCollectionLogic::setAll() {
    const QPointer<DressMineCollectionLogic> self(this);
    const quint64 load = ++_load;
    std::optional<DressMineKitModel> answer = co_await dressApi().mineKits();
    if (!self || load != self->_load)
        co_return;
    self->_kits = std::move(answer);
    self->update({QStringLiteral("kits")});
}

// Goes back to the first featured collection and empties the list before reloading, so the old
// carousel gives way at once and the old position isn't carried over to a list that may be
// shorter.
QCoro::Task<void> DressMineCollectionLogic::setTop() {
    _topIndex = 1;
    if (_kits && _kits->topKits)
        _kits->topKits->clear();
    update({QStringLiteral("topKits")});
    co_await loadData();
}

// Either the whole answer or the list inside it may be absent, and both cases read as empty. The
// list is returned by value, so a caller's copy isn't affected by a later load.
QList<Kit> DressMineCollectionLogic::topKits() const {
    return _kits && _kits->topKits ? *_kits->topKits : QList<Kit>();
}

QList<Kit> DressMineCollectionLogic::allKits() const {
    return _kits && _kits->kits ? *_kits->kits : QList<Kit>();
}

QString DressMineCollectionLogic::counterText() const {
    // The second of five featured collections reads "2/5", with two spaces on either side.
    return QStringLiteral("  ") + QString::number(_topIndex) + QStringLiteral("/") +
           QString::number(topKits().size()) + QStringLiteral("  ");
}

// ---- carousel ----

KitCarousel::KitCarousel(QList<Kit> kits, QWidget* parent)
    : QWidget(parent), _kits(std::move(kits)), _pictures(new cards::CardPictures(this)) {
    setObjectName(QStringLiteral("kitCarousel"));
    setFixedHeight(350);
    setCursor(Qt::PointingHandCursor);
}

void KitCarousel::turnTo(int index) {
    // With no collections the upper bound would be -1, below the lower one, which std::clamp
    // doesn't allow; the inner max keeps it at 0. With five collections, index 7 becomes 4.
    const int clamped = std::clamp(index, 0, std::max<int>(0, int(_kits.size()) - 1));
    // Turning past either end changes nothing and sends no signal, so the section isn't rebuilt
    // for it.
    if (clamped == _current)
        return;
    _current = clamped;
    update();
    Q_EMIT turned(_current);
}

// Gives the place of the page at an offset from the current one. In a carousel 400 wide and 350
// high the current page spans 60 to 340; the next is 196 by 245, centred at 480, and starts at
// 382, so 18 pixels of it show at the edge.
QRectF KitCarousel::pageBox(int offset) const {
    const double pageWidth = width() * 0.7;
    const double scale = offset == 0 ? 1.0 : 0.7;
    const QSizeF size(pageWidth * scale, height() * scale);
    const double centre = width() / 2.0 + offset * pageWidth;
    return {centre - size.width() / 2, (height() - size.height()) / 2, size.width(), size.height()};
}

void KitCarousel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (int offset : {-1, 1, 0}) {
        const int i = _current + offset;
        if (i < 0 || i >= _kits.size())
            continue;
        const Kit& kit = _kits.at(i);
        const QRectF page = pageBox(offset);
        p.save();
        p.translate(page.topLeft());
        // Contents are laid out once in full-size coordinates and shrunk by the painter: s is 1
        // for the current page and 0.7 for its neighbours, text and pictures included. The restore
        // at the end of the loop undoes it for the next page.
        const double s = page.width() / (width() * 0.7);
        p.scale(s, s);
        const QRectF panel(0, 0, width() * 0.7, height());
        p.setPen(Qt::NoPen);
        p.setBrush(ws::grey);
        p.drawRoundedRect(panel, 10, 10);
        const QRectF banner((panel.width() - 197) / 2, 12, 197, 264);
        const QString bannerUrl = blocks::picture(ValueUtil::shownText(kit.Banner));
        const QString iconUrl = blocks::picture(kitThumbnail(kit));
        _pictures->requestCovering(bannerUrl, banner.size());
        _pictures->requestCovering(iconUrl, QSizeF(24, 24));
        cards::paintPicture(p, banner, _pictures->picture(bannerUrl), 10);
        const QRectF icon(banner.left(), banner.bottom() + 10, 24, 24);
        cards::paintPicture(p, icon, _pictures->picture(iconUrl), 4);
        p.setPen(ws::collectionInk);
        p.setFont(pixelFont(18, true));
        p.drawText(QRectF(icon.right() + 6, icon.top() - 2, banner.width() - 30, 28), Qt::AlignVCenter,
                   kitNumberText(kit));
        p.setFont(pixelFont(12));
        p.drawText(QRectF(banner.left(), icon.bottom() + 4, banner.width(), 18), Qt::AlignVCenter,
                   ValueUtil::truncateString(ValueUtil::shownText(kit.Title), 14));
        // The veil comes after the pictures and text so that it dims the whole neighbouring page.
        if (offset != 0) {
            QColor veil = ws::collectionNight;
            veil.setAlpha(90);
            p.setBrush(veil);
            p.drawRoundedRect(panel, 10, 10);
        }
        p.restore();
    }
}

void KitCarousel::mousePressEvent(QMouseEvent* event) {
    _pressAt = event->position();
}

void KitCarousel::mouseReleaseEvent(QMouseEvent* event) {
    // More than 30 pixels sideways counts as a swipe and turns one page however long it is,
    // leftwards to the next. Anything shorter is a tap: on the current page it opens the
    // collection, beside it it turns towards that side.
    const double dx = event->position().x() - _pressAt.x();
    if (std::abs(dx) > 30) {
        turnTo(_current + (dx < 0 ? 1 : -1));
        return;
    }
    if (pageBox(0).contains(event->position()))
        Q_EMIT opened(_current);
    else if (event->position().x() < pageBox(0).left())
        turnTo(_current - 1);
    else
        turnTo(_current + 1);
}

void KitCarousel::wheelEvent(QWheelEvent* event) {
    // Only sideways scrolling turns pages. A vertical wheel gives 0 here and is ignored, so the
    // event passes on to the scroll area and the page can still scroll with the pointer over the
    // carousel.
    const int delta = event->angleDelta().x() != 0 ? event->angleDelta().x() : 0;
    if (delta == 0) {
        event->ignore();
        return;
    }
    turnTo(_current + (delta < 0 ? 1 : -1));
}

// ---- the page ----

DressMineCollectionView::DressMineCollectionView(DressMineCollectionLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("dressMineCollectionView"));
    fillBackground(this, ws::collectionNight);
    QVBoxLayout* l = blocks::columnOf(this);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("kitAppBar"));
    bar->setFixedHeight(48);
    QHBoxLayout* bh = blocks::rowOf(bar, 0, QMargins(8, 0, 12, 0));
    QPushButton* back = wardrobe::wardrobeBackButton(bar);
    connect(back, &QPushButton::clicked, this, [this] { closePanelPage(this); });
    bh->addWidget(back);
    QLabel* title = wardrobeText(QStringLiteral("我的收藏集"), 17, ws::collectionInk, true, bar);
    title->setAlignment(Qt::AlignCenter);
    bh->addWidget(title, 1);
    auto* settings = new QPushButton(QStringLiteral("设置"), bar);
    settings->setObjectName(QStringLiteral("kitSettings"));
    settings->setFlat(true);
    settings->setCursor(Qt::PointingHandCursor);
    settings->setFixedSize(44, 36);
    settings->setStyleSheet(
        QString(QStringLiteral("QPushButton{border:none;background:transparent;font-size:15px;color:") +
                ws::collectionInk.name() + QStringLiteral(";}")));
    connect(settings, &QPushButton::clicked, this, [this] { openSettings(); });
    bh->addWidget(settings);
    l->addWidget(bar);

    QWidget* body = nullptr;
    QVBoxLayout* column = nullptr;
    l->addWidget(wardrobe::scrollingBody(this, &body, &column), 1);
    column->setContentsMargins(16, 0, 16, 0);
    // Each section has its own widget and layout, so one can be cleared and refilled without
    // touching the other. Both layouts are set before follow() is called, since the rebuild
    // callbacks write into them.
    auto* top = new QWidget(body);
    _top = blocks::columnOf(top, 8);
    column->addWidget(top);
    auto* all = new QWidget(body);
    _all = blocks::columnOf(all);
    column->addWidget(all);
    auto* link = blocks::tapBox([] { openKitCategory(false); }, body);
    link->setObjectName(QStringLiteral("kitMoreLink"));
    link->setCursor(Qt::PointingHandCursor);
    QVBoxLayout* lv = blocks::columnOf(link, 0, QMargins(0, 70, 0, 30));
    QLabel* more = wardrobeText(QStringLiteral("没有更多啦，查看更多收藏集>"), 13, ws::grey, false, link);
    more->setAlignment(Qt::AlignCenter);
    // Lets the click through to the box underneath, which handles the tap.
    more->setAttribute(Qt::WA_TransparentForMouseEvents);
    lv->addWidget(more);
    column->addWidget(link);
    column->addStretch(1);
    if (_logic) {
        follow(
            _logic.data(), top, [this] { rebuildTop(); }, QStringLiteral("topKits"));
        follow(
            _logic.data(), all, [this] { rebuildAll(); }, QStringLiteral("kits"));
    }
}

void DressMineCollectionView::openSettings() {
    cards::showActionSheet(
        this, {{QStringLiteral("设置顶部收藏品展示"),
                QString(),
                {},
                [] { navigation().toNamed(QStringLiteral("/dress_mine/collection_top_display")); }},
               {QStringLiteral("全部收藏品排序"), QString(), {}, [] {
                    navigation().toNamed(QStringLiteral("/dress_mine/collection_sort"));
                }}});
}

void DressMineCollectionView::rebuildTop() {
    // Takes the old carousel and counter away, so both pointers are reset with it; they stay null
    // when there is nothing featured.
    wardrobe::clearLayout(_top);
    _carousel = nullptr;
    _counter = nullptr;
    QWidget* box = _top->parentWidget();
    const QList<Kit> kits = _logic ? _logic->topKits() : QList<Kit>();
    if (kits.isEmpty()) {
        _top->addWidget(kitEmptyView(box));
        return;
    }
    _carousel = new KitCarousel(kits, box);
    // Restores the stored position, so 3 becomes page 2. This has to precede the connection below:
    // otherwise the turned signal would reach setTopIndex, announce "topKits" and ask for another
    // rebuild in the middle of this one.
    _carousel->turnTo(_logic->topIndex() - 1);
    const QPointer<DressMineCollectionLogic> logic = _logic;
    connect(_carousel, &KitCarousel::turned, this, [logic](int index) {
        if (logic)
            logic->setTopIndex(index + 1);
    });
    // Holds the list this carousel was built from, so an index refers to what is on screen even if
    // the controller has loaded another list since. The range check also covers an index that
    // matches no collection.
    connect(_carousel, &KitCarousel::opened, this, [kits](int index) {
        if (index >= 0 && index < kits.size())
            openKit(kits.at(index));
    });
    _top->addWidget(_carousel);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(wardrobeText(QStringLiteral("‹"), 16, ws::collectionInk, false, box));
    _counter = wardrobeText(_logic->counterText(), 14, ws::collectionInk, false, box, "kitCounter");
    row->addWidget(_counter);
    row->addWidget(wardrobeText(QStringLiteral("›"), 16, ws::collectionInk, false, box));
    row->addStretch(1);
    _top->addLayout(row);
}

void DressMineCollectionView::rebuildAll() {
    wardrobe::clearLayout(_all);
    QWidget* box = _all->parentWidget();
    const QList<Kit> kits = _logic ? _logic->allKits() : QList<Kit>();
    // The count appears only when there is something to count: twelve collections give
    // "我的全部收藏（12）", none gives the bare heading above the empty view.
    QLabel* heading = wardrobeText(
        kits.isEmpty()
            ? QStringLiteral("我的全部收藏")
            : QString(QStringLiteral("我的全部收藏（") + QString::number(kits.size()) + QStringLiteral("）")),
        16, ws::collectionInk, true, box, "kitHeading");
    heading->setContentsMargins(0, 20, 0, 0);
    _all->addWidget(heading);
    if (kits.isEmpty()) {
        _all->addWidget(kitEmptyView(box));
        return;
    }
    _all->addSpacing(17);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(7);
    grid->setVerticalSpacing(12);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    int i = 0;
    for (const Kit& kit : kits) {
        // Fills the two columns row by row: the sixth collection, i = 5, lands in row 2, column 1,
        // both counted from 0.
        grid->addWidget(new KitTile(kit, box), i / 2, i % 2);
        ++i;
    }
    _all->addLayout(grid);
}

} // namespace kavri

#include "moc_dress_mine_collection.cpp"

/*
 * Loads one collection by the route's id and draws it as a title bar, a header, a preview with a
 * strip of its decorations, and a wear button fixed below the scrolled part. The controller holds
 * the state (detail, chosen decoration, busy flag) and calls update() after changing it. The view
 * follows those updates and builds everything under the title bar again, so it keeps no copy of
 * the data. A tap runs the other way, into the controller, and comes back as another rebuild. Both
 * requests are coroutines that can outlast the page, so they check that the controller still
 * exists before they touch it again.
 */
#include "kavri_app/pages/home/dress_up_mall/dress_mine/dress_mine_collection/dress_mine_collection_details/dress_mine_collection_details.h"

#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/dress_up_mall/dress_mine/general_widget/wardrobe_widgets.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_dress.h"
#include "kavri_app/theme/wardrobe_style.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/value_util.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace ws = wardrobe_style;
using wardrobe::wardrobeText;

// The binding stores the controller under this tag and the page builder finds it by the same tag,
// so both must get it from here.
QString kitDetailTag(const RouteInfo& route) {
    return routeParameter(route, QStringLiteral("tag"));
}

// Runs during static initialisation. The binding and the page are registered separately, and the
// builder relies on the binding having put the controller under the route's tag before it looks
// there.
const PageRegistered kDressMineCollectionDetailsPage = [] {
    PageRegistry::instance().addBinding(
        BindingName::DressMineCollectionDetailsBinding, [](const RouteInfo& route) {
            // The factory runs later, when the controller is first looked up, so it captures the
            // route by value; a reference to the binding's parameter could be dead by then.
            di().lazyPut<DressMineCollectionDetailsLogic>(
                [route] { return std::make_unique<DressMineCollectionDetailsLogic>(route); },
                kitDetailTag(route));
        });
    return registerPage(PageName::DressMineCollectionDetailsView, [](const RouteInfo& route) -> QWidget* {
        return new DressMineCollectionDetailsView(
            di().find<DressMineCollectionDetailsLogic>(kitDetailTag(route)));
    });
}();

// The product the wear sends: the collection's, "0" when it has none.
QString kitWearPid(const DressCollectionDetailModel& detail) {
    const QString pid = ValueUtil::shownText(detail.ProId);
    return pid.isEmpty() ? QStringLiteral("0") : pid;
}

} // namespace

QString kitSubKindName(const QString& kind) {
    // Built once, on the first call. A kind outside the table is shown as it came: "气泡" becomes
    // "聊天气泡", while a kind with no entry falls through to the default, which is the kind itself.
    static const QHash<QString, QString> names{{QStringLiteral("气泡"), QStringLiteral("聊天气泡")},
                                               {QStringLiteral("主题"), QStringLiteral("个性主题")},
                                               {QStringLiteral("挂件"), QStringLiteral("头像挂件")},
                                               {QStringLiteral("背景"), QStringLiteral("聊天背景")},
                                               {QStringLiteral("主页"), QStringLiteral("主页背景")},
                                               {QStringLiteral("边框"), QStringLiteral("卡片边框")}};
    return names.value(kind, kind);
}

// ---- controller ----

DressMineCollectionDetailsLogic::DressMineCollectionDetailsLogic(const RouteInfo& route)
    : _kid(routeParameter(route, QStringLiteral("id"))) {}

void DressMineCollectionDetailsLogic::onInit() {
    // The load is started and not waited for, so the page can be drawn while there is still no
    // detail.
    spawn(loadData());
}

QCoro::Task<void> DressMineCollectionDetailsLogic::loadData() {
    // Taken before the first suspension. The page can be closed while the request is out, and
    // after co_await `this` may be gone; the weak pointer tells.
    const QPointer<DressMineCollectionDetailsLogic> self(this);
    std::optional<DressCollectionDetailModel> answer = co_await dressApi().kitDetail(_kid);
    if (!self)
        co_return;
    // An empty answer is stored too, and rebuild() then shows blank texts with the wear button
    // disabled. The chosen index is left as it was, and rebuild() fits it to the new list.
    self->_detail = std::move(answer);
    self->update();
}

// Takes any number without a check, because the list may be missing or change later; the range is
// enforced where the index is used, in rebuild().
void DressMineCollectionDetailsLogic::setIndex(int index) {
    _index = index;
    update();
}

QCoro::Task<bool> DressMineCollectionDetailsLogic::usedSkin() {
    // Without a detail there is no collection to wear: sending "0" would take the worn one off.
    if (_busy || !_detail)
        co_return false;
    // From here on the order matters: pid and cate are locals of the coroutine and stay valid
    // across the wait, but members may be read afterwards only once `self` has been checked.
    const QPointer<DressMineCollectionDetailsLogic> self(this);
    // Made outside the coroutine: g++ 12 destroys a conditional's temporary twice inside one.
    const QString pid = kitWearPid(*_detail);
    const std::optional<QString> cate = QStringLiteral("收藏集");
    // Set before the request goes out, so a second tap during the wait ends at the check above;
    // the update greys the button.
    _busy = true;
    update();
    const std::optional<bool> done = co_await dressApi().usedSkin(pid, cate);
    if (!self)
        co_return false;
    // Released before the answer is judged, so a failed wear leaves the button usable for another
    // try.
    self->_busy = false;
    self->update();
    // No answer and an answer of false both count as not worn: no toast, no event.
    if (!done || !*done)
        co_return false;
    feedback().toast(QStringLiteral("保存成功"), ToastKind::Success);
    // Tells the listeners on the bus that the worn decoration changed; sent only after a confirmed
    // wear.
    EventBusUtils::instance().emit(
        EventbusEntity::of(EventKind::dressTheme, QStringLiteral("CollectDetails")));
    co_return true;
}

// ---- the page ----

DressMineCollectionDetailsView::DressMineCollectionDetailsView(DressMineCollectionDetailsLogic* logic,
                                                               QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("dressMineCollectionDetailsView"));
    fillBackground(this, ws::collectionNight);
    QVBoxLayout* l = blocks::columnOf(this);
    QWidget* body = nullptr;
    QVBoxLayout* scrolled = nullptr;
    // Fills in `body` and `scrolled`, so it must come before the bar is created with `body` as its
    // parent.
    l->addWidget(wardrobe::scrollingBody(this, &body, &scrolled), 1);
    // The bar is made once: the page rebuilds below it on every answer, and a back press that met
    // a rebuild went to a button already gone.
    _bar = new QWidget(body);
    _bar->setFixedHeight(48);
    QHBoxLayout* barRow = blocks::rowOf(_bar, 0, QMargins(8, 0, 44, 0));
    QPushButton* back = wardrobe::wardrobeBackButton(_bar);
    connect(back, &QPushButton::clicked, this, [] { navigation().back(); });
    barRow->addWidget(back);
    _title = wardrobeText(QString(), 17, ws::collectionInk, true, _bar, "kitTitle");
    _title->setAlignment(Qt::AlignCenter);
    barRow->addWidget(_title, 1);
    scrolled->addWidget(_bar);
    // A layout of its own under the bar: rebuild() empties this one and so leaves the bar and its
    // back button alone.
    _column = new QVBoxLayout;
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(scrolled->spacing());
    scrolled->addLayout(_column, 1);
    auto* bottom = new QWidget(this);
    fillBackground(bottom, ws::card());
    QHBoxLayout* bh = blocks::rowOf(bottom, 0, QMargins(0, 10, 0, 20));
    _wear = wardrobe::pillButton(QStringLiteral("立即装扮"), ws::red, ws::onRed, QSize(314, 40), bottom);
    _wear->setObjectName(QStringLiteral("kitWear"));
    // The view does not own the controller, so the weak pointer is tested at the time of the
    // click.
    connect(_wear, &QPushButton::clicked, this, [this] {
        if (_logic)
            spawn(_logic->usedSkin());
    });
    bh->addStretch(1);
    bh->addWidget(_wear);
    bh->addStretch(1);
    // Added outside the scrolled part, so the wear button stays in sight however long the content
    // is.
    l->addWidget(bottom);
    if (_logic)
        follow(_logic.data(), this, [this] { rebuild(); });
    // The first drawing does not wait for an update; it shows whatever the controller holds now,
    // often nothing yet.
    rebuild();
}

void DressMineCollectionDetailsView::rebuild() {
    // Cleared before the controller is tested, so a page whose controller is gone keeps an empty
    // column, not stale content.
    wardrobe::clearLayout(_column);
    if (!_logic)
        return;
    QWidget* body = _bar->parentWidget();
    // A reference into the controller, good for this one pass; the tap handlers below must not
    // capture it.
    const std::optional<DressCollectionDetailModel>& d = _logic->detail();
    // The same two conditions usedSkin() checks, so the button is enabled just when a tap would
    // send something.
    _wear->setEnabled(d.has_value() && !_logic->busy());

    _title->setText(d ? ValueUtil::shownText(d->Title) : QString());

    auto* header = new QWidget(body);
    QHBoxLayout* hh = blocks::rowOf(header, 10, QMargins(16, 8, 16, 16));
    auto* banner = new wardrobe::WardrobePicture(QSize(50, 50), 6, header);
    banner->setUrl(d ? ValueUtil::shownText(d->Banner) : QString());
    banner->setVisible(d && !ValueUtil::shownText(d->Banner).isEmpty());
    if (!banner->isVisible()) {
        auto* space = new QWidget(header);
        space->setFixedSize(50, 50);
        hh->addWidget(space);
    }
    hh->addWidget(banner);
    auto* numbers = new QVBoxLayout;
    numbers->addWidget(wardrobeText(QStringLiteral("NO."), 14, ws::collectionInk, true, header));
    numbers->addWidget(wardrobeText(d ? ValueUtil::shownText(d->KitNumber) : QString(), 18, ws::collectionInk,
                                    true, header, "kitNumber"));
    hh->addLayout(numbers, 1);
    _column->addWidget(header);

    auto* panel = new blocks::Card(ws::card(), body, 10);
    panel->setObjectName(QStringLiteral("kitPanel"));
    QVBoxLayout* pv = blocks::columnOf(panel, 0, QMargins(0, 16, 0, 16));
    // A missing detail and a detail without a list both become an empty list, which leaves out the
    // preview and the strip.
    const QList<SubProducts> subs = d && d->subProducts ? *d->subProducts : QList<SubProducts>();
    if (!subs.isEmpty()) {
        // Needs a list that is not empty, since std::clamp must not get an upper bound below the
        // lower one. With three decorations, an index of 5 left from a longer list gives 2, and 0
        // to 2 pass unchanged.
        const int index = std::clamp(_logic->index(), 0, int(subs.size()) - 1);
        auto* preview = new wardrobe::WardrobePicture(QSize(375, 286), 0, panel);
        preview->setObjectName(QStringLiteral("kitPreview"));
        // Height over width, the same proportion as the size given above.
        preview->setAspect(286.0 / 375.0);
        preview->setUrl(ValueUtil::shownText(subs.at(index).Banner));
        pv->addWidget(preview);
        pv->addSpacing(20);
        auto* strip = new QWidget(panel);
        strip->setObjectName(QStringLiteral("kitStrip"));
        strip->setFixedHeight(70);
        QHBoxLayout* sh = blocks::rowOf(strip, 10, QMargins(16, 0, 16, 0));
        // Copied into each cell's tap together with the cell's number, so a tap depends neither on
        // this loop's variables nor on the controller still being there.
        const QPointer<DressMineCollectionDetailsLogic> logic = _logic;
        for (int i = 0; i < subs.size(); ++i) {
            auto* cell = blocks::tapBox(
                [logic, i] {
                    if (logic)
                        logic->setIndex(i);
                },
                strip);
            cell->setObjectName(QStringLiteral("kitSub"));
            cell->setCursor(Qt::PointingHandCursor);
            QVBoxLayout* cv = blocks::columnOf(cell, 2);
            auto* picture = new wardrobe::WardrobePicture(QSize(50, 50), 6, cell);
            picture->setUrl(ValueUtil::shownText(subs.at(i).Banner));
            cv->addWidget(picture, 0, Qt::AlignHCenter);
            QLabel* name = wardrobeText(kitSubKindName(ValueUtil::shownText(subs.at(i).Cate1)), 11,
                                        i == index ? ws::red : ws::grey, false, cell, "kitSubName");
            name->setAlignment(Qt::AlignCenter);
            // Lets the click pass through the label to the cell, which handles the tap.
            name->setAttribute(Qt::WA_TransparentForMouseEvents);
            cv->addWidget(name);
            sh->addWidget(cell);
        }
        // Takes up the spare width, so a few cells stay together at the left.
        sh->addStretch(1);
        pv->addWidget(strip);
    }
    QLabel* name = wardrobeText(ValueUtil::truncateString(d ? ValueUtil::shownText(d->Title) : QString(), 14),
                                18, ws::ink(), true, panel, "kitName");
    name->setContentsMargins(16, 16, 16, 0);
    pv->addWidget(name);
    pv->addStretch(1);
    // The panel gets the stretch, so it fills the height left under the header.
    _column->addWidget(panel, 1);
}

} // namespace kavri

#include "moc_dress_mine_collection_details.cpp"

/*
 * Lets a member pick an owned dress-up item, an owned frame or the default and wear it, and
 * previews a numbered frame. Both wearing pages pair a view with a controller that loads the owned
 * items on init and keeps a selected id beside a worn id, both starting at "0", the id of the
 * default. Taps change the selection in the controller, whose update() makes the view rebuild its
 * scrolling column from that state. The save bar runs save(), which sends the selection and moves
 * the worn id once the service has confirmed it. The preview page is built once from values
 * carried by its route.
 */
#include "kavri_app/pages/home/dress_up_mall/dress_mine/dress_mine_own/dress_mine_own.h"

#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/dress_up_mall/card/own_cards.h"
#include "kavri_app/pages/home/dress_up_mall/dress_classify/dress_classify_logic.h"
#include "kavri_app/pages/home/dress_up_mall/dress_main_logic.h"
#include "kavri_app/pages/home/dress_up_mall/dress_mine/general_widget/wardrobe_widgets.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_dress.h"
#include "kavri_app/theme/theme_controller.h"
#include "kavri_app/theme/wardrobe_style.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/value_util.h"

#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace ws = wardrobe_style;
using wardrobe::wardrobeText;

// The constant is there for its initialiser: registerPage runs during static initialisation and
// ties the route name to view and controller. A factory is passed because this controller reads
// its kind from the route; the frames page below needs none, as its controller is
// default-constructed.
const PageRegistered kDressMineOwnPage = registerPage<DressMineOwnView, DressMineOwnLogic>(
    PageName::DressMineOwnView, BindingName::DressMineOwnBinding,
    [](const RouteInfo& route) { return std::make_unique<DressMineOwnLogic>(route); });
const PageRegistered kDressMineOwnSidePage = registerPage<DressMineOwnSideBars, DressMineOwnSideLogic>(
    PageName::DressMineOwnSideBars, BindingName::DressMineOwnSideBinding);
// Needs a factory like the first page: pid, name, url and number all arrive with the route.
const PageRegistered kSideNumberChangePage = registerPage<SideNumberChangeView, SideNumberChangeLogic>(
    PageName::SideNumberChangeView, BindingName::SideNumberChangeBinding,
    [](const RouteInfo& route) { return std::make_unique<SideNumberChangeLogic>(route); });

// Turns a service item into the plain texts a card draws. The braces fill OwnItem by position, so
// the order must follow its fields. The last field stays empty here; the frames page puts SBNumber
// there.
OwnItem ownItemOf(const OwnModelItem& item) {
    // An empty RemainTime becomes an empty QString directly and does not pass through shownText.
    const QString remain =
        ValueUtil::isEmptyString(item.RemainTime) ? QString() : ValueUtil::shownText(item.RemainTime);
    return {ValueUtil::shownText(item.ProId), ValueUtil::shownText(item.Title),
            ValueUtil::shownText(item.Banner), remain, QString()};
}

// A tappable wrapper around a card that has no tap of its own.
QWidget* tappable(QWidget* card, std::function<void()> onTap, QWidget* parent) {
    auto* box = blocks::tapBox(std::move(onTap), parent);
    box->setObjectName(QStringLiteral("ownChoice"));
    box->setCursor(Qt::PointingHandCursor);
    QVBoxLayout* v = blocks::columnOf(box);
    // The cards are built without a parent; from here on the box owns the card and deletes it
    // together with itself.
    card->setParent(box);
    // With this attribute Qt passes mouse events on to the box beneath. Without it the card would
    // be the widget under the cursor and could keep the tap from the box.
    card->setAttribute(Qt::WA_TransparentForMouseEvents);
    v->addWidget(card, 0, Qt::AlignHCenter);
    return box;
}

QLabel* ownHeading(const QString& text, QWidget* parent) {
    QLabel* l = wardrobeText(text, 15, ws::ink(), true, parent, "ownHeading");
    l->setContentsMargins(0, 16, 0, 10);
    return l;
}

QWidget* moreDressLink(const QString& kind, QWidget* parent) {
    // The kind is captured by value, since the link lives on after the rebuild() call whose local
    // string was passed in.
    auto* link = blocks::tapBox([kind] { openMallOnKind(kind); }, parent);
    link->setObjectName(QStringLiteral("ownMoreLink"));
    link->setCursor(Qt::PointingHandCursor);
    QVBoxLayout* v = blocks::columnOf(link, 0, QMargins(0, 50, 0, 24));
    QLabel* l = wardrobeText(QStringLiteral("没有更多啦，查看更多装扮>"), 13, ws::secondary(), false, link);
    l->setAlignment(Qt::AlignCenter);
    // Lets a tap on the text reach the box, which holds the handler.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    v->addWidget(l);
    return link;
}

// A 79 by 39 swatch in an 83 by 44 frame, its label under it (with the check mark when worn).
class ThemeSwatchCard final : public QWidget {
public:
    // The colour comes as a function and is asked for at paint time, so a repaint picks up
    // whatever it returns then. `framed` marks the selected swatch and `worn` the one in use; a
    // card can be both, either or neither.
    ThemeSwatchCard(QString label, std::function<QColor()> swatch, bool framed, bool worn, QWidget* parent)
        : QWidget(parent), _label(std::move(label)), _swatch(std::move(swatch)), _framed(framed) {
        setObjectName(QStringLiteral("themeSwatch"));
        setFixedSize(83, 70);
        if (worn) {
            _check = new GeneralCheckIcon(true, this);
            _check->move(0, 50);
        }
    }
    bool framed() const { return _framed; }
    bool worn() const { return _check != nullptr; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel offset keeps the 1-pixel pen on whole pixels: the line runs from 0.5 to
        // 82.5 across, and half a pen on either side makes that 0 to 83. Downwards it covers 0 to
        // 44 in the same way.
        const QRectF frame(0.5, 0.5, 82, 43);
        p.setPen(_framed ? QPen(ws::red, 1) : QPen(ws::line(), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(frame, 6, 6);
        p.setPen(QPen(ws::line(), 1));
        p.setBrush(_swatch());
        // Centred in the 83 by 44 frame: (83 - 79) / 2 = 2 from the left and (44 - 39) / 2 = 2.5
        // from the top.
        p.drawRoundedRect(QRectF(2, 2.5, 79, 39), 5, 5);
        p.setPen(ws::ink());
        p.setFont(pixelFont(12));
        // A worn card moves its label right to clear the check mark: it starts at 18 and keeps 65,
        // which again ends at 83, the width of the widget. Other cards use the full 83.
        p.drawText(QRectF(_check ? 18 : 0, 48, _check ? 65 : 83, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   _label);
    }

private:
    QString _label;
    std::function<QColor()> _swatch;
    bool _framed;
    // Stays null unless the card is worn; worn() and the label's offset both go by this pointer.
    GeneralCheckIcon* _check = nullptr;
};

// Returns a layout without a parent, so the caller has to add it to another layout. The equal
// stretch on all three columns keeps a short row in step: a single card still gets a third of the
// width and not the whole row.
QGridLayout* ownGrid() {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(12);
    for (int c = 0; c < 3; ++c)
        grid->setColumnStretch(c, 1);
    return grid;
}

// Tells the rest of the application that something else is worn now. "主题" and "主页" share the theme
// event and "挂件" has its own; the other kinds, such as "气泡", emit nothing.
void emitWearEvent(const QString& kind) {
    if (kind == QStringLiteral("主题") || kind == QStringLiteral("主页"))
        EventBusUtils::instance().emit(EventbusEntity::of(EventKind::dressTheme, QStringLiteral("own")));
    else if (kind == QStringLiteral("挂件"))
        EventBusUtils::instance().emit(EventbusEntity::of(EventKind::dressHead, QStringLiteral("own")));
}

} // namespace

// Whether the mall is open is judged by DressMainLogic::to() returning a controller. If it does
// not, the mall is pushed anew; if it does, the mall is switched in place and the pages above it
// are closed.
void openMallOnKind(const QString& kind) {
    if (!DressMainLogic::to()) {
        qDebug().noquote() << QStringLiteral("装扮商城未打开，重新打开: ") + kind;
        navigation().toNamed(QStringLiteral("/dress_main"));
        // Asked again after the push: without a controller there is no tab to switch, and the call
        // ends here.
        if (!DressMainLogic::to())
            return;
        DressMainLogic::to()->updateIndex(1);
        // The classify controller may be absent; then the mall stays on index 1 with its tab
        // unchanged.
        if (auto* classify = DressClassifyLogic::to())
            classify->toTabIndex(kind);
        return;
    }
    // Both tabs are set while the mall is still covered, so it already stands on the right kind
    // when until() uncovers it.
    DressMainLogic::to()->updateIndex(1);
    if (auto* classify = DressClassifyLogic::to())
        classify->toTabIndex(kind);
    navigation().until(QStringLiteral("/dress_main"));
}

// ---- the own items of a kind ----

DressMineOwnLogic::DressMineOwnLogic(const RouteInfo& route)
    : _cate(routeParameter(route, QStringLiteral("cate"))), _selectedMode(ZorvConfig::themeMode()),
      _modeInForce(ZorvConfig::themeMode()) {}

// The load runs on its own, so the view can be built before the answer is in; with no items yet it
// shows the default section and the link to the mall.
void DressMineOwnLogic::onInit() {
    spawn(loadData());
}

// Joins the items of all groups into one list, then looks for the one being worn. The list is
// appended to without being cleared, so this runs once per controller. A request that brings no
// value leaves the list empty, and the view is updated all the same.
QCoro::Task<void> DressMineOwnLogic::loadData() {
    // The page may close while the request is pending. The QPointer then turns null, and the
    // coroutine ends before it touches a member of a destroyed object.
    const QPointer<DressMineOwnLogic> self(this);
    std::optional<QList<DressMineOwnModel>> answer = co_await dressApi().mineCateSkins(_cate);
    if (!self)
        co_return;
    if (answer)
        for (const DressMineOwnModel& group : *answer)
            if (group.items)
                self->_items.append(*group.items);
    // The first item whose IsSet reads "1" becomes both worn and selected, so the save bar starts
    // hidden. If none is set, both ids keep "0" and the default counts as worn.
    for (const OwnModelItem& item : self->_items)
        if (ValueUtil::shownText(item.IsSet) == QLatin1String("1")) {
            self->_selectedId = self->_wornId = ValueUtil::shownText(item.ProId);
            break;
        }
    self->update();
}

// The theme page has a title of its own; other kinds get a prefix, so "挂件" gives "我的挂件".
QString DressMineOwnLogic::getAppbarTitle() const {
    return _cate == QStringLiteral("主题") ? QStringLiteral("主题设置")
                                           : QString(QStringLiteral("我的") + _cate);
}

// Changes the local choice and redraws; nothing is sent before save(). The id "0" picks the
// default.
void DressMineOwnLogic::setCurrent(const QString& id) {
    _selectedId = id;
    update();
}

// Both default theme cards stand for the id "0", so the mode is what tells them apart. Both fields
// are set before the single update(), so the view never draws one without the other.
void DressMineOwnLogic::setDefaultTheme(ThemeMode mode) {
    _selectedId = QStringLiteral("0");
    _selectedMode = mode;
    update();
}

// Comparing the ids alone would miss a change of colouring. With items owned, "0" worn in light
// and the dark card tapped, the ids are equal but the modes differ, and the bar shows.
bool DressMineOwnLogic::showsSaveBar() const {
    return !_items.isEmpty() && (_selectedId != _wornId || _selectedMode != _modeInForce);
}

// Returns true when the service confirmed the change. A call made while another is running returns
// false at once and sends nothing.
QCoro::Task<bool> DressMineOwnLogic::save() {
    if (_saving)
        co_return false;
    const QPointer<DressMineOwnLogic> self(this);
    // Id and mode are copied before the wait because the member can tap another card meanwhile. If
    // "7" was sent and "9" tapped during the request, "7" becomes the worn id, and the bar stays
    // up for "9".
    const QString selected = _selectedId;
    const ThemeMode mode = _selectedMode;
    _saving = true;
    // Redraws before the request goes out, so that the save bar shows as busy while it runs.
    update();
    const std::optional<bool> done = co_await dressApi().usedSkin(selected, _cate);
    if (!self)
        co_return false;
    // Released on failure too; otherwise no later save could start.
    self->_saving = false;
    // An optional without a value means the request failed and is treated like false. It is tested
    // first, since an empty optional must not be dereferenced.
    if (done && *done) {
        self->_wornId = selected;
        feedback().toast(QStringLiteral("更换成功!"), ToastKind::Success);
        self->_modeInForce = mode;
        // A colouring belongs to the default theme, so the application's mode is switched for kind
        // "主题" with id "0" and left alone for an owned theme.
        if (self->_cate == QStringLiteral("主题") && selected == QLatin1String("0"))
            ThemeController::ensureRegistered()->setThemeMode(mode);
        // Comes after the worn id and the theme mode are set, so a listener that reads them back
        // finds the new state.
        emitWearEvent(self->_cate);
    }
    self->update();
    co_return done&&* done;
}

// ---- frames ----

void DressMineOwnSideLogic::onInit() {
    spawn(loadData());
}

// Follows the same steps as DressMineOwnLogic::loadData(), over groups of frames; the request
// takes no kind.
QCoro::Task<void> DressMineOwnSideLogic::loadData() {
    const QPointer<DressMineOwnSideLogic> self(this);
    std::optional<QList<DressFrameModel>> answer = co_await dressApi().mineSidebars();
    if (!self)
        co_return;
    if (answer)
        for (const DressFrameModel& group : *answer)
            if (group.items)
                self->_items.append(*group.items);
    for (const FrameModelItem& item : self->_items)
        if (ValueUtil::shownText(item.IsSet) == QLatin1String("1")) {
            self->_selectedId = self->_wornId = ValueUtil::shownText(item.ProId);
            break;
        }
    self->update();
}

void DressMineOwnSideLogic::setCurrent(const QString& id) {
    _selectedId = id;
    update();
}

// Same guard and same copy of the choice as in DressMineOwnLogic::save(). The kind sent is fixed
// to "边框", and there is no colouring to apply and no event to emit, as emitWearEvent() has none
// for frames either.
QCoro::Task<bool> DressMineOwnSideLogic::save() {
    if (_saving)
        co_return false;
    const QPointer<DressMineOwnSideLogic> self(this);
    const QString selected = _selectedId;
    _saving = true;
    update();
    const std::optional<bool> done = co_await dressApi().usedSkin(selected, QStringLiteral("边框"));
    if (!self)
        co_return false;
    self->_saving = false;
    if (done && *done) {
        self->_wornId = selected;
        feedback().toast(QStringLiteral("更换成功!"), ToastKind::Success);
    }
    self->update();
    co_return done&&* done;
}

// ---- the number preview ----

SideNumberChangeLogic::SideNumberChangeLogic(const RouteInfo& route)
    : _pid(routeParameter(route, QStringLiteral("pid"))),
      _name(routeParameter(route, QStringLiteral("name"))),
      _url(routeParameter(route, QStringLiteral("url"))),
      _number(routeParameter(route, QStringLiteral("number"))) {}

void SideNumberChangeLogic::onInit() {
    spawn(loadData());
}

// Collects the ids of the frames that belong to the kit `_pid`, in the order of the answer. The
// list is cleared before the wait, so a repeated call replaces the ids and ids() is empty while
// the request runs.
QCoro::Task<void> SideNumberChangeLogic::loadData() {
    const QPointer<SideNumberChangeLogic> self(this);
    _ids.clear();
    std::optional<QList<FrameModelItem>> answer = co_await dressApi().mineKitSidebars(_pid);
    if (!self)
        co_return;
    if (answer)
        for (const FrameModelItem& item : *answer)
            self->_ids.append(ValueUtil::shownText(item.id));
    self->update();
}

// ---- the own items page ----

DressMineOwnView::DressMineOwnView(DressMineOwnLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("dressMineOwnView"));
    fillBackground(this, ws::card());
    QVBoxLayout* l = blocks::columnOf(this);
    // The controller may be null; the page then has an empty title and, through rebuild(), an
    // empty column.
    l->addWidget(new TitleBar(_logic ? _logic->getAppbarTitle() : QString(), this));
    QWidget* body = nullptr;
    // Hands back the column inside the scroll area through its last parameter; rebuild() fills
    // that column and finds the body as its parent widget.
    l->addWidget(wardrobe::scrollingBody(this, &body, &_column), 1);
    _column->setContentsMargins(ws::sideInset, 0, ws::sideInset, 0);
    _save = new wardrobe::SaveBar(
        QStringLiteral("保存"),
        [this] {
            // `_logic` is a QPointer, so a tap that comes after the controller is gone does
            // nothing.
            if (_logic)
                spawn(_logic->save());
        },
        this);
    l->addWidget(_save);
    if (_logic)
        follow(_logic.data(), this, [this] { rebuild(); });
    // Has to stay last: rebuild() works on `_column` and `_save`, and both must exist by then.
    rebuild();
}

// Clears the column and builds it again from the controller's state, so no card has to be updated
// in place: a changed selection, a finished load and a finished save all take this one path. With
// no controller the column stays empty.
void DressMineOwnView::rebuild() {
    wardrobe::clearLayout(_column);
    if (!_logic)
        return;
    QWidget* body = _column->parentWidget();
    // The tap handlers capture this weak pointer by value, so a card tapped after the controller's
    // end is harmless.
    const QPointer<DressMineOwnLogic> logic = _logic;
    const QString kind = _logic->cate();
    const QString worn = _logic->wornId();
    const QString selected = _logic->selectedId();
    // Three kinds share the theme card; "挂件" has a pendant card, and whatever is left gets the
    // bubble card.
    const bool tall =
        kind == QStringLiteral("主题") || kind == QStringLiteral("背景") || kind == QStringLiteral("主页");
    if (!_logic->items().isEmpty()) {
        _column->addWidget(ownHeading(QStringLiteral("我的个性") + kind + QStringLiteral("(") +
                                          QString::number(_logic->items().size()) + QStringLiteral(")"),
                                      body));
        QGridLayout* grid = ownGrid();
        // Running index for the cell: the fifth item has i = 4 and lands in row 4 / 3 = 1, column
        // 4 % 3 = 1.
        int i = 0;
        for (const OwnModelItem& item : _logic->items()) {
            const OwnItem own = ownItemOf(item);
            QWidget* card = nullptr;
            if (tall)
                card = new OwnThemeCard(worn, selected, own);
            else if (kind == QStringLiteral("挂件"))
                card = new OwnPendantCard(worn, selected, own);
            else
                card = new OwnBubbleCard(worn, selected, own);
            // Copied for the handler, because `own` ends with this turn of the loop.
            const QString id = own.proId;
            grid->addWidget(tappable(
                                card,
                                [logic, id] {
                                    if (logic)
                                        logic->setCurrent(id);
                                },
                                body),
                            i / 3, i % 3, Qt::AlignTop);
            ++i;
        }
        _column->addLayout(grid);
    }
    const bool theme = kind == QStringLiteral("主题");
    _column->addWidget(
        ownHeading(theme ? QStringLiteral("单色主题") : QString(QStringLiteral("默认") + kind), body));
    auto* defaults = new QHBoxLayout;
    defaults->setSpacing(12);
    // The theme kind offers its default in two colourings, so it shows two cards; the other kinds
    // have a single default card.
    if (theme) {
        const std::pair<const char*, ThemeMode> swatches[] = {{"原版色", ThemeMode::light},
                                                              {"深夜色", ThemeMode::dark}};
        for (const auto& [label, mode] : swatches) {
            // A lambda cannot capture a structured binding before C++20, so the mode is copied
            // into a named variable first.
            const ThemeMode m = mode;
            // Frame and check mark depend on the id "0" as well as on the mode. While an owned
            // theme is selected, neither swatch is framed, whatever mode is remembered.
            auto* card = new ThemeSwatchCard(
                QString::fromUtf8(label),
                [m] { return m == ThemeMode::light ? ws::swatchLight : ws::swatchDark; },
                selected == QLatin1String("0") && _logic->selectedMode() == m,
                worn == QLatin1String("0") && _logic->modeInForce() == m, nullptr);
            defaults->addWidget(tappable(
                card,
                [logic, m] {
                    if (logic)
                        logic->setDefaultTheme(m);
                },
                body));
        }
    } else {
        // "挂件" and "气泡" have default cards of their own; the remaining kinds, such as "背景" and
        // "主页", show a plain white swatch.
        QWidget* card = nullptr;
        if (kind == QStringLiteral("挂件"))
            card = new OwnPendantDefaultCard(worn, selected);
        else if (kind == QStringLiteral("气泡"))
            card = new OwnBubbleDefaultCard(worn, selected);
        else
            card = new ThemeSwatchCard(
                QStringLiteral("纯白"), [] { return ws::swatchWhite; }, selected == QLatin1String("0"),
                worn == QLatin1String("0"), nullptr);
        defaults->addWidget(tappable(
            card,
            [logic] {
                if (logic)
                    logic->setCurrent(QStringLiteral("0"));
            },
            body));
    }
    // Takes up the spare width, so the default cards keep to the left.
    defaults->addStretch(1);
    _column->addLayout(defaults);
    _column->addWidget(moreDressLink(kind, body));
    _column->addStretch(1);
    // The save bar sits below the scroll area and not in the column, so clearing does not remove
    // it and its state has to be set here.
    _save->setVisible(_logic->showsSaveBar());
    _save->setBusy(_logic->saving());
}

// ---- the frames page ----

DressMineOwnSideBars::DressMineOwnSideBars(DressMineOwnSideLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("dressMineOwnSideBars"));
    fillBackground(this, ws::card());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(QStringLiteral("我的边框"), this));
    QWidget* body = nullptr;
    l->addWidget(wardrobe::scrollingBody(this, &body, &_column), 1);
    _column->setContentsMargins(ws::sideInset, 0, ws::sideInset, 0);
    _save = new wardrobe::SaveBar(
        QStringLiteral("保存"),
        [this] {
            if (_logic)
                spawn(_logic->save());
        },
        this);
    l->addWidget(_save);
    if (_logic)
        follow(_logic.data(), this, [this] { rebuild(); });
    // Needs `_column` and `_save` in place, just as on the own items page.
    rebuild();
}

// Same scheme as DressMineOwnView::rebuild(), with one card type for the frames and one default
// card.
void DressMineOwnSideBars::rebuild() {
    wardrobe::clearLayout(_column);
    if (!_logic)
        return;
    QWidget* body = _column->parentWidget();
    const QPointer<DressMineOwnSideLogic> logic = _logic;
    const QString worn = _logic->wornId();
    const QString selected = _logic->selectedId();
    if (!_logic->items().isEmpty()) {
        _column->addWidget(ownHeading(QStringLiteral("我的个性边框(") +
                                          QString::number(_logic->items().size()) + QStringLiteral(")"),
                                      body));
        QGridLayout* grid = ownGrid();
        int i = 0;
        for (const FrameModelItem& item : _logic->items()) {
            const QString remain =
                ValueUtil::isEmptyString(item.RemainTime) ? QString() : ValueUtil::shownText(item.RemainTime);
            // Built here and not through ownItemOf(), which takes an OwnModelItem; a frame also
            // carries SBNumber, which goes into the last field.
            const OwnItem own{ValueUtil::shownText(item.ProId), ValueUtil::shownText(item.Title),
                              ValueUtil::shownText(item.Banner), remain, ValueUtil::shownText(item.SBNumber)};
            const QString id = own.proId;
            grid->addWidget(tappable(
                                new OwnThemeSideCard(worn, selected, own),
                                [logic, id] {
                                    if (logic)
                                        logic->setCurrent(id);
                                },
                                body),
                            i / 3, i % 3, Qt::AlignTop);
            ++i;
        }
        _column->addLayout(grid);
    }
    _column->addWidget(ownHeading(QStringLiteral("默认边框"), body));
    auto* defaults = new QHBoxLayout;
    // The default frame borrows the bubble's default card and selects the id "0".
    defaults->addWidget(tappable(
        new OwnBubbleDefaultCard(worn, selected),
        [logic] {
            if (logic)
                logic->setCurrent(QStringLiteral("0"));
        },
        body));
    defaults->addStretch(1);
    _column->addLayout(defaults);
    _column->addWidget(moreDressLink(QStringLiteral("边框"), body));
    _column->addStretch(1);
    _save->setVisible(_logic->showsSaveBar());
    _save->setBusy(_logic->saving());
}

// ---- the number preview page ----

SideNumberChangeView::SideNumberChangeView(SideNumberChangeLogic* logic, QWidget* parent) : QWidget(parent) {
    // What the page shows of the controller comes from the route and stays the same, so the view
    // follows no updates and keeps no pointer to it. A null controller gives empty texts.
    setObjectName(QStringLiteral("sideNumberChangeView"));
    fillBackground(this, ws::page());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(QStringLiteral("更换本系列编号"), this));
    auto* card = new blocks::Card(ws::card(), this, ws::cardRadius);
    card->setObjectName(QStringLiteral("sideNumberCard"));
    QVBoxLayout* v = blocks::columnOf(card, 10, QMargins(14, 14, 14, 14));
    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    // There may be no profile; the avatar then gets an empty address and the name stays blank.
    const std::optional<LocalMemberEntity>& profile = ZorvConfig::profile();
    head->addWidget(ImageHelper::borderAvatar(
        blocks::picture(profile ? ValueUtil::shownText(profile->headImage) : QString()), 38, 38));
    auto* names = new QVBoxLayout;
    QLabel* name = wardrobeText(profile ? ValueUtil::shownText(profile->name) : QString(), 15, ws::ink(),
                                true, card, "sideName");
    names->addWidget(name);
    // Fixed sample text; no time is worked out here.
    names->addWidget(wardrobeText(QStringLiteral("12分钟前"), 12, ws::secondary(), false, card));
    head->addLayout(names, 1);
    // The number label is a child of the picture and lies over its full 96 by 38 area by hand,
    // with no layout. Centred text then falls in the middle of the frame; a change of the
    // picture's size has to be made in setGeometry too.
    auto* frame = new wardrobe::WardrobePicture(QSize(96, 38), 0, card);
    frame->setUrl(logic ? logic->url() : QString());
    auto* number =
        wardrobeText(logic ? logic->number() : QString(), 12, ws::ink(), true, frame, "sideNumber");
    // Replaces the font wardrobeText() gave the label. If no font of this family is installed or
    // loaded, Qt falls back to another one.
    QFont f(QStringLiteral("FrameNumberFont"));
    f.setPixelSize(12);
    number->setFont(f);
    number->setGeometry(0, 0, 96, 38);
    number->setAlignment(Qt::AlignCenter);
    head->addWidget(frame);
    head->addWidget(wardrobeText(QStringLiteral("···"), 16, ws::secondary(), true, card));
    v->addLayout(head);
    v->addWidget(wardrobeText(QStringLiteral("我正在使用“") + (logic ? logic->name() : QString()) +
                                  QStringLiteral("”，让你的动态和作品更好看哦~"),
                              13, ws::ink(), false, card, "sideLine"));
    // The wrapper is there for its margins: it keeps the card 12 pixels away from the edges of the
    // page.
    auto* wrap = new QWidget(this);
    QVBoxLayout* wv = blocks::columnOf(wrap, 0, QMargins(12, 12, 12, 12));
    wv->addWidget(card);
    l->addWidget(wrap);
    l->addStretch(1);
}

} // namespace kavri

#include "moc_dress_mine_own.cpp"

/*
 * Runs two settings pages for the member's kits: one orders them and switches their visibility,
 * the other picks and orders the featured ones. On both, a logic object loads its lists from the
 * dress API, edits them in memory and calls update(), upon which the view rebuilds its widgets
 * from those lists. Gestures go the other way: event filters and taps turn a pointer position into
 * a list position and pass it to the logic, so layout order and list order have to agree. Edits
 * stay local until the save bar starts a save; a successful one refreshes the collection
 * controller, if there is one, and emits saved, which takes the user back.
 */
#include "kavri_app/pages/home/dress_up_mall/dress_mine/dress_mine_collection/collection_settings/collection_settings.h"

#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/dress_up_mall/card/own_cards.h"
#include "kavri_app/pages/home/dress_up_mall/dress_mine/dress_mine_collection/dress_mine_collection.h"
#include "kavri_app/pages/home/dress_up_mall/dress_mine/general_widget/wardrobe_widgets.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_dress.h"
#include "kavri_app/theme/wardrobe_style.h"
#include "kavri_app/utils/value_util.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace ws = wardrobe_style;
using wardrobe::wardrobeText;

// Initialising these file-scope constants is what registers the two pages, each with its view, its
// logic and its binding name.
const PageRegistered kCollectionSortPage =
    registerPage<DressCollectionSortSettingView, DressCollectionSortSettingLogic>(
        PageName::DressCollectionSortSettingView, BindingName::DressCollectionSortSettingBinding);
const PageRegistered kCollectionTopPage =
    registerPage<DressCollectionTopDisplaySettingView, DressCollectionTopDisplaySettingLogic>(
        PageName::DressCollectionTopDisplaySettingView, BindingName::DressCollectionTopDisplaySettingBinding);

// The featured strip's remove mark: a translucent black circle with a white border and cross.
class KitRemoveMark final : public QWidget {
public:
    KitRemoveMark(std::function<void()> onTap, QWidget* parent) : QWidget(parent), _onTap(std::move(onTap)) {
        setObjectName(QStringLiteral("kitRemove"));
        setFixedSize(18, 18);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset keeps the 1 px outline on pixel centres and inside the 18 x 18
        // widget: it runs from 0.5 to 17.5. The cross spans 6 to 12 on both axes, so its middle is
        // the circle's centre at 9.
        p.setPen(QPen(ws::onRed, 1));
        p.setBrush(ws::removeMark);
        p.drawEllipse(QRectF(0.5, 0.5, 17, 17));
        p.setPen(QPen(ws::onRed, 1.4));
        p.drawLine(QPointF(6, 6), QPointF(12, 12));
        p.drawLine(QPointF(12, 6), QPointF(6, 12));
    }
    // The tap removes a kit and so leads to a rebuild that clears the strip holding this mark and
    // its _onTap; callCopy is used for that reason instead of calling the member directly.
    void mouseReleaseEvent(QMouseEvent*) override { callCopy(_onTap); }

private:
    std::function<void()> _onTap;
};

} // namespace

// ---- sorting all collections ----

void DressCollectionSortSettingLogic::onInit() {
    spawn(loadData());
}

// Fills the list from the server. A failed request, or an answer without kits, leaves the list as
// it was, and the view is told either way.
QCoro::Task<void> DressCollectionSortSettingLogic::loadData() {
    // The page can be closed while the request runs, which destroys this object. The guarded
    // pointer lives in the coroutine's frame, so it can still be tested after the await, before
    // any member is touched.
    const QPointer<DressCollectionSortSettingLogic> self(this);
    std::optional<DressMineKitModel> answer = co_await dressApi().mineKits();
    if (!self)
        co_return;
    if (answer && answer->kits)
        self->_list = *answer->kits;
    self->update();
}

// Moves one entry and notifies only if moveEntry reports a change. `to` is a slot counted with the
// moved row still in place, as the view's drop code works it out.
void DressCollectionSortSettingLogic::doChange(int from, int to) {
    if (wardrobe::moveEntry(_list, from, to))
        update();
}

// Sends an entry to the front of the list; the entries that stood before it each slip back by one.
void DressCollectionSortSettingLogic::topUp(int position) {
    if (wardrobe::moveEntry(_list, position, 0))
        update();
}

void DressCollectionSortSettingLogic::setShow(int position, const QString& value) {
    if (position < 0 || position >= _list.size())
        return;
    _list[position].IsShow = value;
    update();
}

// Text "0" becomes "1" and any other text becomes "0". The change is local, and reaches the server
// through saveList().
void DressCollectionSortSettingLogic::toggleShow(int position) {
    if (position < 0 || position >= _list.size())
        return;
    setShow(position, ValueUtil::shownText(_list.at(position).IsShow) == QLatin1String("0")
                          ? QStringLiteral("1")
                          : QStringLiteral("0"));
}

// Builds the body of the save request. The entries carry no position number, so their order in the
// list is what conveys the sorting. A kit with no IsShow is sent with an empty text, not left out.
QVariantList DressCollectionSortSettingLogic::saveList() const {
    QVariantList kits;
    for (const Kit& kit : _list) {
        QVariantMap entry;
        entry.insert(QStringLiteral("id"), ValueUtil::shownText(kit.id));
        entry.insert(QStringLiteral("isShow"), kit.IsShow.value_or(QString()));
        kits.append(entry);
    }
    return kits;
}

// Sends order and visibility in one request. The result is true only if the server accepted them;
// a call made while another save is running returns false at once and sends nothing.
QCoro::Task<bool> DressCollectionSortSettingLogic::save() {
    if (_saving)
        co_return false;
    const QPointer<DressCollectionSortSettingLogic> self(this);
    // Set before the await, so that a second tap meets the guard above, and announced so that the
    // save bar shows itself busy.
    _saving = true;
    update();
    const std::optional<bool> done = co_await dressApi().saveKits(saveList());
    if (!self)
        co_return false;
    // Cleared before the result is looked at, so a failed save frees the bar too. The edited list
    // is kept, and the user can try again from the same state.
    self->_saving = false;
    self->update();
    if (!done || !*done)
        co_return false;
    // The collection page may not be open, in which case there is nothing to refresh. The refresh
    // is started without being awaited, so closing this page does not wait for it.
    if (auto* collections = di().find<DressMineCollectionLogic>())
        spawn(collections->setAll());
    feedback().toast(QStringLiteral("保存成功"), ToastKind::Success);
    Q_EMIT self->saved();
    co_return true;
}

// ---- featuring ----

void DressCollectionTopDisplaySettingLogic::onInit() {
    spawn(loadData());
}

// One answer fills both lists: the whole collection and the featured strip. Each is replaced only
// if its part is present, so a partial answer leaves the other list untouched.
QCoro::Task<void> DressCollectionTopDisplaySettingLogic::loadData() {
    const QPointer<DressCollectionTopDisplaySettingLogic> self(this);
    std::optional<DressMineKitModel> answer = co_await dressApi().mineKits();
    if (!self)
        co_return;
    if (answer && answer->kits)
        self->_all = *answer->kits;
    if (answer && answer->topKits)
        self->_top = *answer->topKits;
    self->update();
}

// Appends a kit to the end of the strip and marks its entry in the collection. When the strip is
// full, a toast is shown and neither list changes. Duplicates are not looked for here: tapKit()
// decides from IsTop whether to add or remove. A position outside the collection skips the mark
// but still adds the kit.
void DressCollectionTopDisplaySettingLogic::addTopKit(const Kit& kit, int position) {
    if (_top.size() >= kMostFeaturedKits) {
        feedback().toast(QStringLiteral("最多可设置15个"));
        return;
    }
    _top.append(kit);
    if (position >= 0 && position < _all.size())
        _all[position].IsTop = QStringLiteral("1");
    update();
}

// Takes a kit off the strip and clears its mark in the collection. The grid passes the position it
// knows; the strip's remove mark passes none, because a strip position says nothing about the
// place in _all.
void DressCollectionTopDisplaySettingLogic::removeTopKit(const Kit& chosen, std::optional<int> index) {
    const Kit kit = chosen; // `chosen` may be an entry of the strip itself
    _top.removeAll(kit);
    // Without a position the kit is searched for, and -1 stands for not found: the strip still
    // loses the kit, but no mark is changed.
    int at = index.value_or(-1);
    if (!index)
        at = int(_all.indexOf(kit));
    if (at >= 0 && at < _all.size())
        _all[at].IsTop = QStringLiteral("0");
    update();
}

// A tap in the grid toggles: a kit whose IsTop reads "0" is added, any other is removed. The
// position refers to _all, and one out of range is ignored.
void DressCollectionTopDisplaySettingLogic::tapKit(int position) {
    if (position < 0 || position >= _all.size())
        return;
    // A copy, because both calls below write to the entry of _all it came from.
    const Kit kit = _all.at(position);
    if (ValueUtil::shownText(kit.IsTop) == QLatin1String("0"))
        addTopKit(kit, position);
    else
        removeTopKit(kit, position);
}

// Reorders the strip alone. The grid keeps the collection's order, so its positions stay valid.
void DressCollectionTopDisplaySettingLogic::doChange(int from, int to) {
    if (wardrobe::moveEntry(_top, from, to))
        update();
}

// The ids in strip order, which is how the featured order reaches the server: a strip of kits 7, 3
// and 12 gives "7,3,12", and an empty strip gives an empty text.
QString DressCollectionTopDisplaySettingLogic::idsText() const {
    QStringList ids;
    for (const Kit& kit : _top)
        ids.append(ValueUtil::shownText(kit.id));
    return ids.join(QLatin1Char(','));
}

// With three kits chosen this gives "保存 3/15". The 15 is literal text, here and in the toast of
// addTopKit(), so a change of kMostFeaturedKits does not carry over to either.
QString DressCollectionTopDisplaySettingLogic::saveLabel() const {
    return QStringLiteral("保存 ") + QString::number(_top.size()) + QStringLiteral("/15");
}

// Follows the same steps as save() on the sort page: guard, busy flag, await, check that the
// object still exists, release the flag, then act on the result. The ids are read before the
// await, so the request holds the strip as it was at the tap.
QCoro::Task<bool> DressCollectionTopDisplaySettingLogic::saveTopKits() {
    if (_saving)
        co_return false;
    const QPointer<DressCollectionTopDisplaySettingLogic> self(this);
    _saving = true;
    update();
    const std::optional<bool> done = co_await dressApi().saveTopKits(idsText());
    if (!self)
        co_return false;
    self->_saving = false;
    self->update();
    if (!done || !*done)
        co_return false;
    feedback().toast(QStringLiteral("保存成功"), ToastKind::Success);
    if (auto* collections = di().find<DressMineCollectionLogic>())
        spawn(collections->setTop());
    Q_EMIT self->saved();
    co_return true;
}

// ---- the sort page ----

DressCollectionSortSettingView::DressCollectionSortSettingView(DressCollectionSortSettingLogic* logic,
                                                               QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("dressCollectionSortSettingView"));
    fillBackground(this, ws::page());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(QStringLiteral("全部收藏品排序"), this));
    QWidget* body = nullptr;
    QVBoxLayout* column = nullptr;
    l->addWidget(wardrobe::scrollingBody(this, &body, &column), 1);
    QLabel* hint = wardrobeText(QStringLiteral("长按拖动列表调整排序"), 13, ws::secondary(), false, body);
    hint->setContentsMargins(16, 12, 16, 8);
    column->addWidget(hint);
    _rows = new QWidget(body);
    _rows->setObjectName(QStringLiteral("kitSortRows"));
    fillBackground(_rows, ws::card());
    _rowsLayout = blocks::columnOf(_rows, 1);
    column->addWidget(_rows);
    column->addStretch(1);
    // The rows' mouse events are handled here, on their common parent, so that one set of
    // coordinates serves the press, the drag and the drop.
    _rows->installEventFilter(this);
    _save = new wardrobe::SaveBar(
        QStringLiteral("保存"),
        [this] {
            if (_logic)
                spawn(_logic->save());
        },
        this);
    l->addWidget(_save);
    if (_logic) {
        follow(_logic.data(), this, [this] { rebuild(); });
        // The save itself does not navigate; the page closes on this signal, which is emitted
        // after a successful save only.
        connect(_logic.data(), &DressCollectionSortSettingLogic::saved, this, [] { navigation().back(); });
    }
    rebuild();
}

// Rebuilds all rows from the logic's list. Each row takes the layout index of its kit's list
// position, and the drag code relies on this.
void DressCollectionSortSettingView::rebuild() {
    // The rows about to be cleared may include the one being dragged, so the drag is forgotten
    // first; otherwise a later move event would use a row that is gone.
    _dragged = nullptr;
    _dragFrom = -1;
    wardrobe::clearLayout(_rowsLayout);
    if (!_logic)
        return;
    _save->setBusy(_logic->saving());
    const QPointer<DressCollectionSortSettingLogic> logic = _logic;
    int position = 0;
    for (const Kit& kit : _logic->list()) {
        auto* row = new QWidget(_rows);
        row->setObjectName(QStringLiteral("kitSortRow"));
        row->setFixedHeight(91);
        fillBackground(row, ws::card());
        QHBoxLayout* h = blocks::rowOf(row, 12, QMargins(16, 8, 16, 8));
        const bool shown = ValueUtil::shownText(kit.IsShow) == QLatin1String("1");
        h->addWidget(
            new AssetIcon(shown ? QStringLiteral("assets/images/icon_dress_collect_sort_visual.png")
                                : QStringLiteral("assets/images/icon_dress_collect_sort_invisible.png"),
                          QSize(24, 24), std::nullopt, row));
        auto* banner = new wardrobe::WardrobePicture(QSize(50, 75), 0, row);
        banner->setUrl(ValueUtil::shownText(kit.Banner));
        h->addWidget(banner);
        auto* names = new QVBoxLayout;
        names->addWidget(wardrobeText(ValueUtil::truncateString(ValueUtil::shownText(kit.Title), 14), 15,
                                      ws::ink(), true, row, "kitSortTitle"));
        names->addWidget(wardrobeText(QStringLiteral("NO.") + ValueUtil::shownText(kit.KitNumber), 12,
                                      ws::secondary(), false, row));
        h->addLayout(names, 1);
        // Lets presses on the icon, picture and texts fall through to the row and from there to
        // _rows. The loop has to run before the button below is made, since it would make that one
        // deaf to clicks as well.
        for (QWidget* w : row->findChildren<QWidget*>())
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The first row has nowhere higher to go, so it gets no button.
        if (position > 0) {
            auto* up = new QPushButton(row);
            up->setObjectName(QStringLiteral("kitTopUp"));
            up->setFixedSize(28, 28);
            up->setFlat(true);
            up->setCursor(Qt::PointingHandCursor);
            up->setIcon(QIcon(QPixmap::fromImage(
                AssetIcon::render(QStringLiteral("assets/images/icon_dress_collect_top_up.png"),
                                  QSize(10, 14), devicePixelRatioF(), {}))));
            up->setIconSize(QSize(10, 14));
            up->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
            // The position is fixed when the row is built. It stays right because a change of the
            // list leads to a rebuild, which makes new buttons with new positions.
            connect(up, &QPushButton::clicked, this, [logic, position] {
                if (logic)
                    logic->topUp(position);
            });
            h->addWidget(up);
        }
        _rowsLayout->addWidget(row);
        ++position;
    }
}

// A press that moves drags the row to its drop place; one that does not switches its visibility.
bool DressCollectionSortSettingView::eventFilter(QObject* watched, QEvent* event) {
    if (watched != _rows || !_logic)
        return QWidget::eventFilter(watched, event);
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse)
        return QWidget::eventFilter(watched, event);
    // In the coordinates of _rows, the same system as the rows' geometry().
    const QPoint at = mouse->position().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        for (int i = 0; i < _rowsLayout->count(); ++i) {
            QWidget* w = _rowsLayout->itemAt(i)->widget();
            if (w && w->geometry().contains(at)) {
                _dragFrom = i;
                _dragged = w;
                _pressY = at.y();
                // The distance between pointer and row top is kept during the drag, so the row
                // does not jump. Pressed at y 100 on a row starting at 92, the offset is 8; with
                // the pointer at 200 the row's top goes to 192.
                _dragOffset = at.y() - w->y();
                _moved = false;
                return true;
            }
        }
        return false;
    case QEvent::MouseMove:
        if (_dragged) {
            // Up to 6 px of travel still counts as a tap: from y 100, 106 does not start a drag
            // and 107 does. Once set, _moved stays set, so bringing the row back to its start does
            // not switch visibility.
            if (std::abs(at.y() - _pressY) > 6)
                _moved = true;
            if (_moved) {
                // Raised to pass over its neighbours, and clamped so that it stays within the
                // list. Only the widget moves; its index in the layout stays the same until the
                // drop.
                _dragged->raise();
                _dragged->move(_dragged->x(),
                               std::clamp(at.y() - _dragOffset, 0, _rows->height() - _dragged->height()));
            }
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
        if (_dragged) {
            const int from = _dragFrom;
            QWidget* dragged = _dragged;
            // The drag state is cleared before the logic is called, because its update() leads to
            // a rebuild that clears the rows.
            _dragged = nullptr;
            _dragFrom = -1;
            if (!_moved) {
                _logic->toggleShow(from);
                return true;
            }
            // Counts the other rows whose centre lies above the pointer, which is the index the
            // row would have once taken out and put back.
            int above = 0;
            for (int i = 0; i < _rowsLayout->count(); ++i) {
                QWidget* w = _rowsLayout->itemAt(i)->widget();
                if (w && w != dragged && at.y() > w->geometry().center().y())
                    ++above;
            }
            // Turns that index into a slot counted with the row still in place, so a move down
            // needs one more. Row 1 dropped below the centres of rows 0 and 2 gives above = 2 and
            // to = 3, the gap after row 2; row 3 dropped below row 0 alone gives to = 1.
            const int to = above <= from ? above : above + 1;
            if (to == from || to == from + 1)
                _rowsLayout->invalidate();
            else
                _logic->doChange(from, to);
            return true;
        }
        return false;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

// ---- the featuring page ----

DressCollectionTopDisplaySettingView::DressCollectionTopDisplaySettingView(
    DressCollectionTopDisplaySettingLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("dressCollectionTopDisplaySettingView"));
    fillBackground(this, ws::page());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(QStringLiteral("顶部展示设置"), this));
    QWidget* body = nullptr;
    l->addWidget(wardrobe::scrollingBody(this, &body, &_column), 1);
    _column->setContentsMargins(0, 0, 0, 16);
    // The bar starts without a text, because its label carries the count of chosen kits; rebuild()
    // sets it from the logic.
    _save = new wardrobe::SaveBar(
        QString(),
        [this] {
            if (_logic)
                spawn(_logic->saveTopKits());
        },
        this);
    l->addWidget(_save);
    if (_logic) {
        follow(_logic.data(), this, [this] { rebuild(); });
        connect(_logic.data(), &DressCollectionTopDisplaySettingLogic::saved, this,
                [] { navigation().back(); });
    }
    rebuild();
}

// Builds the strip and the grid anew on each notification, so strip, check marks and count on the
// save bar come from the same state.
void DressCollectionTopDisplaySettingView::rebuild() {
    // All three refer to widgets that clearLayout() is about to remove. With _strip cleared, the
    // event filter no longer takes the old strip for the current one.
    _dragged = nullptr;
    _dragFrom = -1;
    _strip = nullptr;
    wardrobe::clearLayout(_column);
    if (!_logic)
        return;
    _save->setLabel(_logic->saveLabel());
    _save->setBusy(_logic->saving());
    QWidget* body = _column->parentWidget();
    const QPointer<DressCollectionTopDisplaySettingLogic> logic = _logic;

    auto* work = new QWidget(body);
    fillBackground(work, ws::card());
    QVBoxLayout* wv = blocks::columnOf(work, 10, QMargins(16, 12, 16, 12));
    auto* head = new QHBoxLayout;
    head->addWidget(wardrobeText(QStringLiteral("已选择"), 15, ws::ink(), true, work));
    head->addStretch(1);
    head->addWidget(wardrobeText(QStringLiteral("长按拖动图片可调整顺序"), 12, ws::secondary(), false, work));
    wv->addLayout(head);
    auto* stripScroll = new QScrollArea(work);
    stripScroll->setFixedHeight(125);
    stripScroll->setFrameShape(QFrame::NoFrame);
    stripScroll->setWidgetResizable(true);
    stripScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent, since setWidget() below hands it to the scroll area. That area
    // belongs to `work`, so the strip goes when the column is cleared.
    _strip = new QWidget;
    _strip->setObjectName(QStringLiteral("kitTopStrip"));
    _strip->setFixedHeight(119);
    QHBoxLayout* sh = blocks::rowOf(_strip, 10);
    for (const Kit& kit : _logic->topKits()) {
        auto* cell = new QWidget(_strip);
        cell->setObjectName(QStringLiteral("kitTopCell"));
        cell->setFixedSize(65, 119);
        auto* banner = new wardrobe::WardrobePicture(QSize(65, 97), 10, cell);
        banner->setUrl(ValueUtil::shownText(kit.Banner));
        banner->move(0, 0);
        QLabel* number = wardrobeText(QStringLiteral("NO.") + ValueUtil::shownText(kit.KitNumber), 11,
                                      ws::secondary(), false, cell);
        number->setGeometry(0, 100, 65, 18);
        number->setAlignment(Qt::AlignCenter);
        number->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The lambda keeps its own copy of the kit, so it does not depend on the list entry it was
        // built from.
        auto* remove = new KitRemoveMark(
            [logic, kit] {
                if (logic)
                    logic->removeTopKit(kit);
            },
            cell);
        // Comes to x 45 in the 65 px cell, which leaves 2 px to the right of the 18 px mark and 2
        // px above it.
        remove->move(65 - 18 - 2, 2);
        sh->addWidget(cell);
    }
    // Takes up the spare width, so a few cells stay together on the left. It is also an entry of
    // the layout without a widget, hence the null tests in the event filter.
    sh->addStretch(1);
    stripScroll->setWidget(_strip);
    _strip->installEventFilter(this);
    wv->addWidget(stripScroll);
    _column->addWidget(work);

    QLabel* allHeading = wardrobeText(QStringLiteral("全部收藏"), 15, ws::ink(), true, body);
    allHeading->setContentsMargins(16, 16, 16, 8);
    _column->addWidget(allHeading);
    auto* gridBox = new QWidget(body);
    auto* grid = new QGridLayout(gridBox);
    grid->setContentsMargins(16, 0, 16, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(20);
    int position = 0;
    for (const Kit& kit : _logic->kits()) {
        auto* cell = blocks::tapBox(
            [logic, position] {
                if (logic)
                    logic->tapKit(position);
            },
            gridBox);
        cell->setObjectName(QStringLiteral("kitTopChoice"));
        cell->setCursor(Qt::PointingHandCursor);
        QVBoxLayout* cv = blocks::columnOf(cell, 4);
        auto* banner = new wardrobe::WardrobePicture(QSize(89, 133), 10, cell);
        banner->setAspect(1.5);
        banner->setUrl(ValueUtil::shownText(kit.Banner));
        cv->addWidget(banner);
        // Not placed here, because the picture's final width is not known yet; the event filter
        // moves it whenever the picture is resized.
        auto* check = new GeneralCheckIcon(ValueUtil::shownText(kit.IsTop) == QLatin1String("1"), banner);
        check->setAttribute(Qt::WA_TransparentForMouseEvents);
        check->setObjectName(QStringLiteral("kitTopCheck"));
        banner->installEventFilter(this);
        cv->addWidget(wardrobeText(ValueUtil::truncateString(ValueUtil::shownText(kit.Title), 14), 13,
                                   ws::ink(), false, cell));
        cv->addWidget(wardrobeText(QStringLiteral("NO.") + ValueUtil::shownText(kit.KitNumber), 11,
                                   ws::secondary(), false, cell));
        // Picture, texts and check mark all let the mouse through, so the whole cell acts as one
        // button.
        for (QWidget* w : cell->findChildren<QWidget*>())
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Fills rows of three from the left: position 4 goes to row 1, column 1.
        grid->addWidget(cell, position / 3, position % 3, Qt::AlignTop);
        ++position;
    }
    // Equal stretch keeps the three columns the same width, even when fewer than three kits are
    // there to fill them.
    for (int c = 0; c < 3; ++c)
        grid->setColumnStretch(c, 1);
    _column->addWidget(gridBox);
    _column->addStretch(1);
}

// The strip's cells follow a held pointer sideways and drop where it is let go; a grid picture
// keeps its check mark in its top right corner.
bool DressCollectionTopDisplaySettingView::eventFilter(QObject* watched, QEvent* event) {
    // A grid picture has been resized. At a width of 89 its check mark goes to x 67. Returning
    // false lets the picture handle the resize as well.
    if (event->type() == QEvent::Resize && watched != _strip) {
        auto* picture = qobject_cast<QWidget*>(watched);
        if (auto* check = picture ? picture->findChild<GeneralCheckIcon*>() : nullptr)
            check->move(picture->width() - 16 - 6, 6);
        return false;
    }
    if (watched != _strip || !_logic)
        return QWidget::eventFilter(watched, event);
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse)
        return QWidget::eventFilter(watched, event);
    auto* row = static_cast<QHBoxLayout*>(_strip->layout());
    const QPoint at = mouse->position().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        for (int i = 0; i < row->count(); ++i) {
            QWidget* w = row->itemAt(i)->widget();
            if (w && w->geometry().contains(at)) {
                // The cells come before the stretch in the layout, so the layout index is the
                // kit's position in the strip.
                _dragFrom = i;
                _dragged = w;
                _pressX = at.x();
                _dragOffset = at.x() - w->x();
                return true;
            }
        }
        return false;
    case QEvent::MouseMove:
        if (_dragged) {
            _dragged->raise();
            _dragged->move(
                std::clamp(at.x() - _dragOffset, 0, std::max(0, _strip->width() - _dragged->width())),
                _dragged->y());
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
        if (_dragged) {
            const int from = _dragFrom;
            QWidget* dragged = _dragged;
            _dragged = nullptr;
            _dragFrom = -1;
            // The same reckoning as on the sort page, along x: of four cells, cell 0 dropped past
            // the centres of 1 and 2 has before = 2 and to = 3, the gap after cell 2.
            int before = 0;
            for (int i = 0; i < row->count(); ++i) {
                QWidget* w = row->itemAt(i)->widget();
                if (w && w != dragged && at.x() > w->geometry().center().x())
                    ++before;
            }
            const int to = before <= from ? before : before + 1;
            // The cell follows the pointer from the first pixel, so the threshold is applied at
            // the drop: less than 6 px from the press, or an unchanged place, only sends the cell
            // back through the layout.
            if (std::abs(at.x() - _pressX) < 6 || to == from || to == from + 1)
                row->invalidate();
            else
                _logic->doChange(from, to);
            return true;
        }
        return false;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

} // namespace kavri

#include "moc_collection_settings.cpp"

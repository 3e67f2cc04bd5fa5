/*
 * Drives two pages of emoji packs: one lists, removes and reorders packs, the other offers packs
 * to pick from. Each logic object fetches its list in a coroutine and calls update(), upon which
 * its view rebuilds the rows from that list. A drag is tracked in the view's event filter and
 * reaches the logic as two indexes; the new order stays local until sortEmoji sends it. The second
 * page changes nothing itself: it closes with an id, and the first page's logic adds that pack. A
 * successful add, removal or sort ends in a fresh load.
 */
#include "kavri_app/pages/home/dress_up_mall/dress_mine/emoji/dress_mine_emoji.h"

#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/dress_up_mall/dress_mine/general_widget/wardrobe_widgets.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_chat.h"
#include "kavri_app/theme/wardrobe_style.h"
#include "kavri_app/utils/value_util.h"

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

// Initialising these two constants runs the registration, so no function here has to be called for
// the pages to be known by name.
const PageRegistered kDressMineEmojiPage = registerPage<DressMineEmojiView, DressMineEmojiLogic>(
    PageName::DressMineEmojiView, BindingName::DressMineEmojiBinding);
const PageRegistered kMineEmojiAddPage = registerPage<MineEmojiAddView, MineEmojiAddLogic>(
    PageName::MineEmojiAddView, BindingName::MineEmojiAddBinding);

// Three lines of a drag handle.
class EmojiDragHandle final : public QWidget {
public:
    explicit EmojiDragHandle(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("emojiDragHandle"));
        setFixedSize(24, 24);
        setCursor(Qt::SizeVerCursor);
        // The press has to pass through the handle to the row and on to the rows box, whose event
        // filter runs the drag.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(ws::secondary(), 2);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        // The lines lie at y 7, 12 and 17, which centres them in the 24-pixel square.
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(5, 7 + i * 5), QPointF(19, 7 + i * 5));
    }
};

// One pack: its banner, its title and, at the right, what the mode offers.
QWidget* emojiRow(const MineEmojiModel& entry, QWidget* parent, QWidget* trailing) {
    auto* row = new blocks::Card(ws::card(), parent, 0);
    row->setObjectName(QStringLiteral("emojiRow"));
    row->setFixedHeight(64);
    QHBoxLayout* h = blocks::rowOf(row, 12, QMargins(16, 12, 16, 12));
    auto* banner = new wardrobe::WardrobePicture(QSize(40, 40), 6, row);
    banner->setUrl(ValueUtil::orEmpty(entry.Banner));
    h->addWidget(banner);
    QLabel* title = wardrobeText(ValueUtil::orEmpty(entry.Title), 15, ws::ink(), false, row, "emojiTitle");
    // The title stretches over most of the row, so it must let presses through or a drag could
    // hardly be started.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(title, 1);
    if (trailing) {
        trailing->setParent(row);
        h->addWidget(trailing);
    }
    return row;
}

// A free coroutine that holds the logic by QPointer and not the view, because the wait lasts as
// long as the add page is open and the logic may be gone by then. Closing that page without a
// choice gives an invalid QVariant, whose string is empty, and nothing is added.
QCoro::Task<void> addFromRecords(QPointer<DressMineEmojiLogic> logic) {
    const QVariant answer = co_await toNamedForResult(QStringLiteral("/dress_mine/emoji/add"));
    const QString id = answer.toString();
    if (logic && !id.isEmpty())
        co_await logic->addEmoji(id);
}

} // namespace

// ---- controllers ----

void DressMineEmojiLogic::onInit() {
    spawn(loadData());
}

// Empties the list and updates first, so the page shows no stale rows during the request. A failed
// request leaves the list empty. After the co_await the object may have been destroyed, so self is
// tested before any member is touched.
QCoro::Task<void> DressMineEmojiLogic::loadData() {
    const QPointer<DressMineEmojiLogic> self(this);
    _list.clear();
    update();
    std::optional<QList<MineEmojiModel>> answer = co_await chatApi().mineEmojiList();
    if (!self)
        co_return;
    if (answer)
        self->_list = std::move(*answer);
    self->update();
}

// The id is taken by value because the coroutine outlives the call that started it; a reference
// could dangle once it suspends. No answer and an answer of false end alike: no toast, no reload,
// the list as it was.
QCoro::Task<void> DressMineEmojiLogic::addEmoji(QString id) {
    const QPointer<DressMineEmojiLogic> self(this);
    const std::optional<bool> done = co_await chatApi().mineAddEmoji(id);
    if (!self || !done || !*done)
        co_return;
    feedback().toast(QStringLiteral("添加成功"), ToastKind::Success);
    co_await self->loadData();
}

// Follows the same path as addEmoji. The row stays visible until the server has agreed, since it
// goes with the reload and not with the tap.
QCoro::Task<void> DressMineEmojiLogic::removeEmoji(QString id) {
    const QPointer<DressMineEmojiLogic> self(this);
    const std::optional<bool> done = co_await chatApi().mineRemoveEmoji(id);
    if (!self || !done || !*done)
        co_return;
    feedback().toast(QStringLiteral("删除成功"), ToastKind::Success);
    co_await self->loadData();
}

// The view calls this just to enter the sort mode; the mode is left through sortEmoji once the
// order is saved.
void DressMineEmojiLogic::setIsSort() {
    _isSort = !_isSort;
    update();
}

// Both positions are counted in the list before the entry moves, so to may equal the list's size
// for a drop at the end. Nothing is sent here, and the rows are rebuilt just when moveEntry
// reports a change.
void DressMineEmojiLogic::doChange(int from, int to) {
    if (wardrobe::moveEntry(_list, from, to))
        update();
}

// Packs a, b and c dragged into the order c, a, b give "c,a,b"; an empty list gives an empty
// string.
QString DressMineEmojiLogic::orderText() const {
    QStringList ids;
    for (const MineEmojiModel& e : _list)
        ids.append(ValueUtil::orEmpty(e.id));
    return ids.join(QLatin1Char(','));
}

// The _saving flag turns away a second call while one is waiting, and the view disables the button
// from the same flag. On failure the flag is cleared but the sort mode and the dragged order stay,
// so the member can try again.
QCoro::Task<void> DressMineEmojiLogic::sortEmoji() {
    if (_saving)
        co_return;
    const QPointer<DressMineEmojiLogic> self(this);
    _saving = true;
    update();
    const std::optional<bool> done = co_await chatApi().sortEmoji(orderText());
    if (!self)
        co_return;
    self->_saving = false;
    if (!done || !*done) {
        self->update();
        co_return;
    }
    // Left before the reload, so that the updates in loadData already draw the rows with their
    // ordinary buttons.
    self->_isSort = false;
    feedback().toast(QStringLiteral("操作成功"), ToastKind::Success);
    co_await self->loadData();
}

void MineEmojiAddLogic::onInit() {
    spawn(loadData());
}

// Loads like the packs page: cleared at once, filled if an answer comes, left empty if not.
QCoro::Task<void> MineEmojiAddLogic::loadData() {
    const QPointer<MineEmojiAddLogic> self(this);
    _list.clear();
    update();
    std::optional<QList<MineEmojiModel>> answer = co_await chatApi().mineBuyEmojiList();
    if (!self)
        co_return;
    if (answer)
        self->_list = std::move(*answer);
    self->update();
}

// ---- the packs page ----

DressMineEmojiView::DressMineEmojiView(DressMineEmojiLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("dressMineEmojiView"));
    fillBackground(this, ws::page());
    QVBoxLayout* l = blocks::columnOf(this);
    auto* sort = new QPushButton;
    sort->setObjectName(QStringLiteral("emojiSortButton"));
    sort->setCursor(Qt::PointingHandCursor);
    sort->setFixedSize(56, 26);
    _sortButton = sort;
    // One button with two jobs: outside the sort mode it enters it, inside it saves the order. The
    // QPointer test covers a logic destroyed before its view.
    connect(sort, &QPushButton::clicked, this, [this] {
        if (!_logic)
            return;
        if (_logic->isSort())
            spawn(_logic->sortEmoji());
        else
            _logic->setIsSort();
    });
    l->addWidget(wardrobe::titleBarWith(QStringLiteral("我的表情包"), sort, this));

    QWidget* body = nullptr;
    QVBoxLayout* column = nullptr;
    l->addWidget(wardrobe::scrollingBody(this, &body, &column), 1);
    column->setContentsMargins(0, 0, 0, 24);
    _heading = wardrobeText(QString(), 14, ws::secondary(), false, body, "emojiHeading");
    _heading->setContentsMargins(16, 14, 16, 10);
    column->addWidget(_heading);
    _rows = new QWidget(body);
    _rows->setObjectName(QStringLiteral("emojiRows"));
    _rowsLayout = blocks::columnOf(_rows, 1);
    column->addWidget(_rows);
    auto* records = blocks::tapBox([this] { openAddRecords(); }, body);
    records->setObjectName(QStringLiteral("emojiAddRecords"));
    records->setFixedHeight(52);
    fillBackground(records, ws::card());
    QHBoxLayout* rh = blocks::rowOf(records, 0, QMargins(16, 0, 12, 0));
    QLabel* recordsLabel = wardrobeText(QStringLiteral("整套表情添加记录"), 15, ws::ink(), false, records);
    // The label and the chevron let presses through so that the tap box below them gets the tap
    // wherever it lands.
    recordsLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    rh->addWidget(recordsLabel, 1);
    QWidget* chevron = blocks::forwardChevron(records);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    rh->addWidget(chevron);
    column->addSpacing(10);
    column->addWidget(records);
    column->addStretch(1);
    // The filter sits on the box and not on the rows, because rebuild replaces the rows while the
    // box lives as long as the page.
    _rows->installEventFilter(this);

    if (_logic)
        follow(_logic.data(), this, [this] { rebuild(); });
    rebuild();
}

void DressMineEmojiView::openAddRecords() {
    spawn(addFromRecords(_logic));
}

// Redraws everything from the logic's state, which makes it the one place where the sort mode, the
// saving flag and the list turn into widgets.
void DressMineEmojiView::rebuild() {
    if (!_logic)
        return;
    const bool sorting = _logic->isSort();
    // The constructor stored a QPushButton and a QLabel behind these QWidget pointers; the static
    // casts here depend on that.
    auto* sort = static_cast<QPushButton*>(_sortButton);
    sort->setText(sorting ? QStringLiteral("完成") : QStringLiteral("排序"));
    sort->setEnabled(!_logic->saving());
    sort->setStyleSheet(sorting
                            ? QString(QStringLiteral("QPushButton{background:") + ws::red.name() +
                                      QStringLiteral(";color:") + ws::onRed.name() +
                                      QStringLiteral(";border:none;border-radius:13px;font-size:13px;}"))
                            : QString(QStringLiteral("QPushButton{background:transparent;color:") +
                                      ws::ink().name() + QStringLiteral(";border:none;font-size:14px;}")));
    static_cast<QLabel*>(_heading)->setText(QStringLiteral("聊天面板中的整套表情(") +
                                            QString::number(_logic->list().size()) + QStringLiteral(")"));
    // The rows are about to be replaced, so a drag under way is dropped first; otherwise _dragged
    // would point to a row that is no longer there.
    _dragFrom = -1;
    _dragged = nullptr;
    wardrobe::clearLayout(_rowsLayout);
    const QPointer<DressMineEmojiLogic> logic = _logic;
    for (const MineEmojiModel& entry : _logic->list()) {
        QWidget* trailing = nullptr;
        if (sorting) {
            // In the sort mode the handle takes the place of the remove button on every row,
            // system packs included.
            trailing = new EmojiDragHandle(nullptr);
        } else if (ValueUtil::orEmpty(entry.IsSystem) == QLatin1String("0")) {
            QPushButton* remove =
                wardrobe::pillButton(QStringLiteral("移除"), ws::chip(), ws::ink(), QSize(56, 26));
            remove->setObjectName(QStringLiteral("emojiRemove"));
            // The id is copied for the lambda, since entry refers into a list that the next load
            // replaces.
            const QString id = ValueUtil::orEmpty(entry.id);
            connect(remove, &QPushButton::clicked, this, [logic, id] {
                if (logic)
                    spawn(logic->removeEmoji(id));
            });
            trailing = remove;
        }
        QWidget* row = emojiRow(entry, _rows, trailing);
        if (sorting)
            row->setCursor(Qt::SizeVerCursor);
        _rowsLayout->addWidget(row);
    }
}

// The drop position counted in the list before the held row left it.
int DressMineEmojiView::dropPositionAt(int y) const {
    int above = 0;
    for (int i = 0; i < _rowsLayout->count(); ++i) {
        QWidget* w = _rowsLayout->itemAt(i)->widget();
        // The held row is left out because its geometry follows the pointer, though its place in
        // the layout has not changed.
        if (w && w != _dragged && y > w->geometry().center().y())
            ++above;
    }
    return above <= _dragFrom ? above : above + 1;
}

// In the sort mode a row follows the pointer while it is held and drops where it is let go; the
// list does not scroll by itself meanwhile.
bool DressMineEmojiView::eventFilter(QObject* watched, QEvent* event) {
    if (watched != _rows || !_logic || !_logic->isSort())
        return QWidget::eventFilter(watched, event);
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse)
        return QWidget::eventFilter(watched, event);
    const QPoint at = mouse->position().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        for (int i = 0; i < _rowsLayout->count(); ++i) {
            QWidget* w = _rowsLayout->itemAt(i)->widget();
            if (w && w->geometry().contains(at)) {
                _dragFrom = i;
                _dragged = w;
                // Keeps the grabbed point under the pointer: a press at y 100 on a row that starts
                // at 65 gives 35, and the row's top is later set to the pointer's y less 35.
                _dragOffset = at.y() - w->y();
                // Lifts the row over its neighbours while it is dragged; the stacking order
                // changes, the layout order does not.
                w->raise();
                return true;
            }
        }
        return false;
    case QEvent::MouseMove:
        if (_dragged) {
            _dragged->move(_dragged->x(),
                           std::clamp(at.y() - _dragOffset, 0, _rows->height() - _dragged->height()));
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
        if (_dragged) {
            const int from = _dragFrom;
            // Worked out before the drag state is cleared, as dropPositionAt reads both fields.
            // They are cleared before doChange, which leads to a rebuild of the rows.
            const int to = dropPositionAt(at.y());
            _dragged = nullptr;
            _dragFrom = -1;
            // Both values mean the row's own place, just before or just after itself. The list is
            // unchanged, so no rebuild would come; invalidating the layout makes it set the moved
            // row back into its slot.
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

// ---- the add page ----

MineEmojiAddView::MineEmojiAddView(MineEmojiAddLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("mineEmojiAddView"));
    fillBackground(this, ws::page());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(QStringLiteral("整套表情添加记录"), this));
    QWidget* body = nullptr;
    l->addWidget(wardrobe::scrollingBody(this, &body, &_column), 1);
    _column->setSpacing(1);
    _column->setContentsMargins(0, 10, 0, 20);
    if (_logic)
        follow(_logic.data(), this, [this] { rebuild(); });
    rebuild();
}

// The id becomes the result that addFromRecords is waiting for on the page below.
void MineEmojiAddView::choose(const QString& id) {
    navigation().back(id);
}

// Clears before testing the logic, so a page whose logic has gone ends up empty and not with dead
// rows.
void MineEmojiAddView::rebuild() {
    wardrobe::clearLayout(_column);
    if (!_logic)
        return;
    QWidget* body = _column->parentWidget();
    for (const MineEmojiModel& entry : _logic->list()) {
        // The flag changes just the text and colours; both kinds of button are connected below and
        // answer the entry's id.
        const bool shown = ValueUtil::orEmpty(entry.IsDisplay) == QLatin1String("1");
        QPushButton* button =
            shown ? wardrobe::pillButton(QStringLiteral("已添加"), QColor(Qt::transparent), ws::dimGrey,
                                         QSize(56, 26))
                  : wardrobe::pillButton(QStringLiteral("添加"), ws::chip(), ws::ink(), QSize(56, 26));
        button->setObjectName(QStringLiteral("emojiAdd"));
        const QString id = ValueUtil::orEmpty(entry.id);
        connect(button, &QPushButton::clicked, this, [this, id] { choose(id); });
        _column->addWidget(emojiRow(entry, body, button));
    }
    // Added after the rows, the stretch takes the spare height and keeps a short list at the top.
    _column->addStretch(1);
}

} // namespace kavri

#include "moc_dress_mine_emoji.cpp"

/*
 * Shows the member's owned and unearned titles, lets one owned title be chosen and saved, and
 * claims unearned ones. The controller keeps both lists, the chosen owned title, the highlighted
 * unearned one and a busy flag that saving and claiming share. Taps change that state, update()
 * announces it, and the view rebuilds all its rows from it. A claim moves the title from one list
 * to the other locally, without loading again. A successful save passes the title to the my
 * dress-up controller, if there is one, and then signals the view to close the page.
 */
#include "kavri_app/pages/home/dress_up_mall/dress_mine/dress_mine_job_title/dress_mine_job_title.h"

#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/component/widgets/placeholder_views.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/dress_up_mall/card/own_cards.h"
#include "kavri_app/pages/home/dress_up_mall/dress_mine/dress_mine_view.h"
#include "kavri_app/pages/home/dress_up_mall/dress_mine/general_widget/wardrobe_widgets.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_dress.h"
#include "kavri_app/theme/wardrobe_style.h"
#include "kavri_app/utils/value_util.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace ws = wardrobe_style;
using wardrobe::wardrobeText;

// Static initialisation ties the view, its controller and the binding together under the page's
// name, before any navigation asks for them.
const PageRegistered kDressMineJobTitlePage = registerPage<DressMineJobTitleView, DressMineJobTitleLogic>(
    PageName::DressMineJobTitleView, BindingName::DressMineJobTitleBinding);

// The description column of a chosen or highlighted title.
QWidget* titleBrief(const DressJobTitleModel& t, QWidget* parent) {
    auto* box = new QWidget(parent);
    // With the width fixed, the wrapped texts grow downwards and do not squeeze the title beside
    // them.
    box->setFixedWidth(171);
    QVBoxLayout* v = blocks::columnOf(box, 6);
    QLabel* brief = wardrobeText(ValueUtil::shownText(t.Brief), 13, ws::ink(), false, box, "titleBrief");
    brief->setWordWrap(true);
    v->addWidget(brief);
    // A title without a remark gets no second label, so no empty line or spacing is left.
    if (!ValueUtil::shownText(t.Remark).isEmpty()) {
        QLabel* remark =
            wardrobeText(ValueUtil::shownText(t.Remark), 12, ws::grey, false, box, "titleRemark");
        remark->setWordWrap(true);
        v->addWidget(remark);
    }
    // Covers the labels inside as well, so a tap on the description reaches the row and toggles
    // it.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    return box;
}

QWidget* titleHeading(const QString& text, QWidget* parent) {
    QLabel* l = wardrobeText(text, 14, ws::secondary(), false, parent, "titleHeading");
    l->setContentsMargins(16, 16, 16, 8);
    return l;
}

} // namespace

// ---- controller ----

void DressMineJobTitleLogic::onInit() {
    spawn(loadData());
}

// The two lists are asked for one after the other, with an update after each, so the owned titles
// appear without waiting for the rest. A failed first request does not stop the second; its list
// just stays absent. The controller may be deleted during either wait, so each is followed by its
// own check.
QCoro::Task<void> DressMineJobTitleLogic::loadData() {
    const QPointer<DressMineJobTitleLogic> self(this);
    std::optional<QList<DressJobTitleModel>> owned = co_await dressApi().jobTitleSetting();
    if (!self)
        co_return;
    self->_owned = std::move(owned);
    self->update();
    std::optional<QList<DressJobTitleModel>> unearned = co_await dressApi().jobTitleRemaining();
    if (!self)
        co_return;
    self->_unearned = std::move(unearned);
    self->update();
}

// Choosing an owned title drops the highlight on an unearned one, and setUnId() does the reverse.
// At most one of _id and _unId is therefore filled; both may be empty.
void DressMineJobTitleLogic::setId(const QString& id, const QString& title) {
    _id = id;
    _title = title;
    _unId.clear();
    update();
}

// The chosen owned title goes too, even when the id passed in is empty, so save() finds nothing to
// send until an owned row is tapped again.
void DressMineJobTitleLogic::setUnId(const QString& id) {
    _unId = id;
    _id.clear();
    _title.clear();
    update();
}

// With nothing chosen, a tap on title "7" sets _id to "7" and keeps its name; a second tap empties
// both. Id "0" is chosen with an empty name whatever its row shows, and that empty name is what
// save() hands on.
void DressMineJobTitleLogic::tapOwned(const DressJobTitleModel& title) {
    const QString id = ValueUtil::shownText(title.id);
    if (id == _id)
        setId(QString(), QString());
    else if (id == QLatin1String("0"))
        setId(id, QString());
    else
        setId(id, ValueUtil::shownText(title.Title));
}

// Tapping the open title passes an empty id, which closes it; another title's id moves the
// highlight there.
void DressMineJobTitleLogic::tapUnearned(const DressJobTitleModel& title) {
    const QString id = ValueUtil::shownText(title.id);
    setUnId(id == _unId ? QString() : id);
}

QCoro::Task<bool> DressMineJobTitleLogic::obtained(int position) {
    // The position comes from a row drawn earlier, so it is checked against the list as it is now:
    // with three titles, 0 to 2 pass and 3 is refused. While a save or another claim is out,
    // nothing is sent.
    if (_busy || !_unearned || position < 0 || position >= _unearned->size())
        co_return false;
    // A copy, because the list can be replaced or shortened during the wait and a reference into
    // it would dangle.
    const DressJobTitleModel title = _unearned->at(position);
    // Decided from the loaded data alone: unless the flag reads "1", the member gets the message
    // and no request goes out.
    if (ValueUtil::shownText(title.IsCanReceive) != QLatin1String("1")) {
        feedback().toast(QStringLiteral("未达成条件,\n无法领取!"), ToastKind::Error);
        co_return false;
    }
    const QPointer<DressMineJobTitleLogic> self(this);
    _busy = true;
    update();
    const std::optional<bool> done = co_await dressApi().receiveJobTitle(ValueUtil::shownText(title.id));
    if (!self)
        co_return false;
    // Cleared on success and failure alike, or the page would refuse further claims and saves.
    self->_busy = false;
    if (done && *done) {
        feedback().toast(QStringLiteral("领取成功!"), ToastKind::Success);
        // The claimed title leaves the unearned list, so its highlight must not remain.
        self->_unId.clear();
        // The list may have changed while the claim was out: find the title by its id.
        if (self->_unearned)
            for (int i = 0; i < self->_unearned->size(); ++i)
                if (self->_unearned->at(i).id == title.id) {
                    // Removing shifts the later entries down, so the loop must not go on with the
                    // old index; it ends at the first match.
                    self->_unearned->removeAt(i);
                    break;
                }
        // The owned list is absent when its request gave no answer; an empty one is made so that
        // the claimed title still has a place to go.
        if (!self->_owned)
            self->_owned = QList<DressJobTitleModel>();
        self->_owned->append(title);
    }
    // One update after both lists are changed, so no rebuild shows the title twice or not at all.
    // It also runs after a failure, to enable the claim buttons again.
    self->update();
    co_return done&&* done;
}

QCoro::Task<bool> DressMineJobTitleLogic::save() {
    if (_busy)
        co_return false;
    // Empty means no row is chosen. The "默认" choice has the id "0", which is not empty, so it can
    // be saved.
    if (_id.isEmpty()) {
        feedback().toast(QStringLiteral("请先选择称号"));
        co_return false;
    }
    const QPointer<DressMineJobTitleLogic> self(this);
    // Taps are not blocked while the save is out and may change _title, so the name belonging to
    // the id being sent is kept here.
    const QString title = _title;
    _busy = true;
    update();
    const std::optional<bool> done = co_await dressApi().saveJobTitle(_id);
    if (!self)
        co_return false;
    // Released before the result is judged, so after a failure the member can press save again
    // with the same choice.
    self->_busy = false;
    self->update();
    if (!done || !*done)
        co_return false;
    // The my dress-up page is below when it opened this one; from elsewhere there is none to tell.
    if (auto* mine = di().find<DressMineLogic>())
        mine->setJobTitle(title);
    feedback().toast(QStringLiteral("更换成功!"), ToastKind::Success);
    // Last, because the view closes the page in answer to it; nothing of the controller is used
    // afterwards.
    Q_EMIT self->saved();
    co_return true;
}

// ---- the page ----

DressMineJobTitleView::DressMineJobTitleView(DressMineJobTitleLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("dressMineJobTitleView"));
    fillBackground(this, ws::page());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(QStringLiteral("我的称号"), this));
    QWidget* body = nullptr;
    // Sets _column to the layout inside the scrolled body; the rebuild at the end of this
    // constructor needs it, and _save as well.
    l->addWidget(wardrobe::scrollingBody(this, &body, &_column), 1);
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
        // Closing belongs to the view: the controller only reports the save and does not know how
        // the page was opened.
        connect(_logic.data(), &DressMineJobTitleLogic::saved, this, [this] { closePanelPage(this); });
    }
    rebuild();
}

// Every update discards the rows and makes them anew from the controller, so a row holds no state
// of its own and lasts only until the next update.
void DressMineJobTitleView::rebuild() {
    wardrobe::clearLayout(_column);
    if (!_logic)
        return;
    QWidget* body = _column->parentWidget();
    const QPointer<DressMineJobTitleLogic> logic = _logic;
    // A list not loaded and a list with no titles look the same here: the empty notice appears and
    // the save bar is hidden.
    const bool hasOwned = _logic->owned() && !_logic->owned()->isEmpty();
    _save->setVisible(hasOwned);
    _save->setBusy(_logic->busy());
    if (!hasOwned) {
        EmptyViewOptions o;
        o.title = QStringLiteral("暂无称号");
        auto* empty = new EmptyView(o, body);
        empty->setFixedHeight(300);
        _column->addWidget(empty);
    } else {
        // Works on a copy, so the extra "默认" row at the end never enters the controller's list.
        // The heading counts the original: with three owned titles it says 3 above four rows.
        QList<DressJobTitleModel> rows = *_logic->owned();
        rows.append(DressJobTitleModel::none());
        _column->addWidget(titleHeading(QStringLiteral("我的声誉称号(") +
                                            QString::number(_logic->owned()->size()) + QStringLiteral(")"),
                                        body));
        for (const DressJobTitleModel& t : rows) {
            // Compares shown texts, because tapOwned() stores the id in that form.
            const bool chosen = ValueUtil::shownText(t.id) == _logic->id();
            // The title is captured by value, since `rows` is gone once this method returns and
            // the tap comes later.
            auto* row = blocks::tapBox(
                [logic, t] {
                    if (logic)
                        logic->tapOwned(t);
                },
                body);
            row->setObjectName(QStringLiteral("ownedTitle"));
            row->setCursor(Qt::PointingHandCursor);
            row->setMinimumHeight(52);
            fillBackground(row, ws::card());
            QHBoxLayout* h = blocks::rowOf(row, 10, QMargins(16, 10, 16, 10));
            auto* check = new GeneralCheckIcon(chosen, row);
            check->setAttribute(Qt::WA_TransparentForMouseEvents);
            h->addWidget(check, 0, Qt::AlignTop);
            QLabel* name = wardrobeText(ValueUtil::shownText(t.Title), 15, chosen ? ws::ink() : ws::grey,
                                        chosen, row, "titleName");
            name->setAttribute(Qt::WA_TransparentForMouseEvents);
            h->addWidget(name, 1, Qt::AlignTop);
            // The description takes room only in the chosen row; the other rows show just the
            // name.
            if (chosen)
                h->addWidget(titleBrief(t, row));
            _column->addWidget(row);
        }
    }
    if (_logic->unearned() && !_logic->unearned()->isEmpty()) {
        _column->addWidget(titleHeading(QStringLiteral("未获得称号(") +
                                            QString::number(_logic->unearned()->size()) + QStringLiteral(")"),
                                        body));
        // Counts along with the loop, so each claim button carries its title's index in the
        // unearned list. A claim shortens the list, and the rebuild that follows numbers the
        // buttons afresh.
        int position = 0;
        for (const DressJobTitleModel& t : *_logic->unearned()) {
            const bool lit = ValueUtil::shownText(t.id) == _logic->highlighted();
            auto* row = blocks::tapBox(
                [logic, t] {
                    if (logic)
                        logic->tapUnearned(t);
                },
                body);
            row->setObjectName(QStringLiteral("unearnedTitle"));
            row->setCursor(Qt::PointingHandCursor);
            row->setMinimumHeight(52);
            fillBackground(row, ws::card());
            QHBoxLayout* h = blocks::rowOf(row, 10, QMargins(16, 10, 16, 10));
            QLabel* name = wardrobeText(ValueUtil::shownText(t.Title), 15, lit ? ws::red : ws::grey, lit, row,
                                        "titleName");
            name->setAttribute(Qt::WA_TransparentForMouseEvents);
            h->addWidget(name, 0, Qt::AlignTop);
            // Two flags with separate jobs: IsReceive decides whether the row has a claim button
            // at all, IsCanReceive only its colour. A grey button can still be pressed, and
            // obtained() then answers with the message that the condition is not met.
            if (ValueUtil::shownText(t.IsReceive) == QLatin1String("1")) {
                const bool can = ValueUtil::shownText(t.IsCanReceive) == QLatin1String("1");
                const QColor ink = can ? ws::red : ws::dimGrey;
                QPushButton* claim = wardrobe::pillButton(QStringLiteral("领取"), QColor(Qt::transparent),
                                                          ink, QSize(52, 24), row, ink);
                claim->setObjectName(QStringLiteral("titleClaim"));
                // Off while a claim or a save is out, matching the busy check in obtained().
                claim->setEnabled(!_logic->busy());
                connect(claim, &QPushButton::clicked, this, [logic, position] {
                    if (logic)
                        spawn(logic->obtained(position));
                });
                h->addWidget(claim, 0, Qt::AlignTop);
            }
            // Keeps the claim button next to the name and pushes an open description to the right
            // edge.
            h->addStretch(1);
            if (lit)
                h->addWidget(titleBrief(t, row));
            _column->addWidget(row);
            ++position;
        }
    }
    // Collects the spare height at the bottom, so a short list stays at the top with its rows
    // unstretched.
    _column->addStretch(1);
}

} // namespace kavri

#include "moc_dress_mine_job_title.cpp"

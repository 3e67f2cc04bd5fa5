/*
 * Lays out the campaign page: a bar with the back button, a virtual list below it, and the
 * campaign picture stretched behind both. The list's adapter derives its rows from the logic's
 * current state and builds their content anew at each bind, so no row keeps state of its own.
 * Updates of the logic lead to rebuild(), which changes the picture only when its address differs
 * and then reloads the list. Taps go back to the logic or the view through guarded pointers, and
 * the reloads they cause bring the new state round to the rows.
 */
#include "kavri_app/pages/home/invitation_activity/invitation_activity_view.h"
#include "kavri_app/models/count.h"

#include "kavri_app/component/dialogs/identity_dialogs.h"
#include "kavri_app/component/list/refresh_view.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/commerce/tipping_cards.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/invitation_activity/invitation_activity_logic.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/comment_style.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/value_util.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kavri {

namespace {

constexpr int kInvitePad = 16;
// With the record's minimum of ten cells this gives two full rows.
constexpr int kRecordColumns = 5;

// The colour is taken by value, so the caller's copy keeps its alpha. Alpha runs from 0 to 255:
// 0x99 is 153, or 60 per cent.
QColor withAlpha(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

// A rounded translucent card behind its children.
class InviteCard final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // Alpha 235 of 255 lets a little of the campaign picture show through the card.
        p.setBrush(withAlpha(controls::containerBackground(), 235));
        p.drawRoundedRect(QRectF(rect()), 10, 10);
    }
};

QLabel* coloured(const QString& text, int px, const QColor& colour, bool bold = false) {
    QLabel* l = textLabel(text, px, colour, bold);
    // Presses pass through the label to the widget beneath; without this a label inside a TapArea
    // could take the tap itself.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

// One cell of the record: an invited member, or an empty dashed circle with "待邀请".
class RecordCell final : public QWidget {
public:
    // A null member makes an empty cell. The pointer is read only during construction and the name
    // is copied, so the cell does not depend on the logic's list afterwards.
    RecordCell(const InviteAaarrrListModel* member, QColor colour) : _colour(colour) {
        setFixedHeight(76);
        if (member) {
            _name = InvitationActivityLogic::shortName(ValueUtil::orEmpty(member->FirstName));
            auto* l = new QVBoxLayout(this);
            l->setContentsMargins(0, 4, 0, 0);
            l->setSpacing(4);
            l->addWidget(ImageHelper::avatar(imageUrl(ValueUtil::orEmpty(member->Face)),
                                             {.cir = 22, .height = 44, .width = 44}),
                         0, Qt::AlignHCenter);
            QLabel* name = coloured(_name, 12, colour);
            name->setAlignment(Qt::AlignCenter);
            l->addWidget(name);
        } else {
            _empty = true;
        }
    }
    // Gives the painted caption too, which no label holds and a search for labels would miss.
    QString text() const { return _empty ? u"待邀请"_s : _name; }

protected:
    // A member's cell is drawn by its child widgets, so nothing is painted here for it. An empty
    // cell has no children and is painted by hand, at the same place and size as the avatar.
    void paintEvent(QPaintEvent*) override {
        if (!_empty)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // In a cell 60 wide the circle starts at x = 8 and spans 44, from y = 4 to 48; the caption
        // begins below it at 52.
        const QRectF circle(width() / 2.0 - 22, 4, 44, 44);
        p.setPen(QPen(withAlpha(_colour, 0x99), 1, Qt::DashLine));
        p.drawEllipse(circle);
        p.setPen(QPen(withAlpha(_colour, 0x99), 1.6, Qt::SolidLine, Qt::RoundCap));
        const QPointF c = circle.center();
        p.drawLine(c + QPointF(-8, 0), c + QPointF(8, 0));
        p.drawLine(c + QPointF(0, -8), c + QPointF(0, 8));
        QFont f;
        f.setPixelSize(12);
        p.setFont(f);
        p.setPen(_colour);
        p.drawText(QRectF(0, 52, width(), 18), Qt::AlignCenter, u"待邀请"_s);
    }

private:
    QColor _colour;
    QString _name;
    bool _empty = false;
};

// The campaign is one screen: nothing more to load at its end.
QCoro::Task<void> invitationHasNoMore() {
    // This statement makes the function a coroutine; without it there would be no task to return.
    co_return;
}

// The pointer is a by-value parameter, so it lives in the coroutine's frame. If the logic is gone
// when the user pulls, the refresh simply ends.
QCoro::Task<void> refreshInvitation(QPointer<InvitationActivityLogic> logic) {
    if (logic)
        co_await logic->onRefresh();
}

} // namespace

// The list's rows: the heading, the tabs, then by tab the counter, code, inviter and heading rows
// with the tasks, or the record. Each row is made afresh when bound: there are few of them.
class InvitationSections final : public ListAdapter {
public:
    enum Kind { heading, tabs, counter, code, inviter, rewards, task, record };
    InvitationSections(InvitationActivityView* view, InvitationActivityLogic* logic)
        : _view(view), _logic(logic) {}

    // Maps a list index to a kind of row and, for tasks, the position in the task list; it is
    // computed afresh at each call. With tab 0 and three like tasks there are 2 + 4 + 3 = 9 rows,
    // and index 7 is {task, 1}. The record tab has three rows, the record being a single row with
    // all its cells. Without a logic two rows remain, and they stay empty.
    QList<std::pair<Kind, int>> rows() const {
        QList<std::pair<Kind, int>> out{{heading, 0}, {tabs, 0}};
        if (!_logic)
            return out;
        if (_logic->tab() == 2) {
            out.append({record, 0});
            return out;
        }
        out.append({{counter, 0}, {code, 0}, {inviter, 0}, {rewards, 0}});
        const int n = int((_logic->tab() == 0 ? _logic->likeTasks() : _logic->inviteTasks()).size());
        for (int i = 0; i < n; ++i)
            out.append({task, i});
        return out;
    }
    int count() const override { return int(rows().size()); }
    // value() answers an index out of range with a default pair, which reads as {heading, 0} since
    // heading is the first kind.
    int kindOf(int index) const override { return rows().value(index).first; }
    // The kind is ignored: each row starts as the same empty holder with side margins, and
    // bindRow() fills it. The holder must keep a QVBoxLayout, because bindRow() casts to that
    // type.
    QWidget* createRow(int) override {
        auto* holder = new QWidget;
        // Inside the list's viewport a label takes the viewport's base role and draws in the
        // text role; on the window role it draws in the window text its label set.
        holder->setBackgroundRole(QPalette::Window);
        auto* l = new QVBoxLayout(holder);
        l->setContentsMargins(kInvitePad, 0, kInvitePad, 0);
        return holder;
    }
    void bindRow(QWidget* row, int index) override {
        auto* l = static_cast<QVBoxLayout*>(row->layout());
        // A holder may be bound more than once, so the former content has to go first or the new
        // one would be stacked below it.
        clearLayout(l);
        const auto [kind, at] = rows().value(index);
        if (QWidget* content = build(kind, at))
            l->addWidget(content);
    }

private:
    QWidget* build(Kind kind, int at) {
        InvitationActivityLogic* logic = _logic.data();
        if (!logic)
            return nullptr;
        const QColor colour = logic->colour();
        const std::optional<PanelAaarrrModel>& panel = logic->panel();
        // Reads one panel field, chosen by a pointer to member, and gives empty text while there
        // is no panel. It refers to the panel by reference, so it serves this call only and must
        // not be captured by a tap handler.
        auto text = [&panel](const std::optional<QString> PanelAaarrrModel::*field) {
            return panel ? ValueUtil::orEmpty((*panel).*field) : QString();
        };
        // Tap handlers can outlive the logic, so they capture this guarded pointer and not the
        // plain one.
        const QPointer<InvitationActivityLogic> guarded(logic);
        switch (kind) {
        case heading: {
            auto* box = new QWidget;
            auto* l = new QVBoxLayout(box);
            l->setContentsMargins(0, 20, 0, 12);
            l->setSpacing(6);
            l->addWidget(coloured(text(&PanelAaarrrModel::AAARRRTitle), 22, colour, true));
            l->addWidget(coloured(u"完成任务领取奖励"_s, 14, colour));
            l->addWidget(coloured(u"活动时间："_s + text(&PanelAaarrrModel::AAARRRTime), 13, colour));
            return box;
        }
        case tabs: {
            auto* box = new QWidget;
            auto* l = new QHBoxLayout(box);
            l->setContentsMargins(0, 4, 0, 8);
            l->setSpacing(20);
            static const char* const names[] = {"点赞任务", "邀请任务", "邀请记录"};
            // The tab's number, not its place in the row, picks the name and goes to setTab().
            // With no like tasks but some invitation tasks the numbers are 1 and 2, and the first
            // tab shown is "邀请任务".
            for (int tab : logic->shownTabs()) {
                auto* tap = new TapArea([guarded, tab] {
                    if (guarded)
                        guarded->setTab(tab);
                });
                tap->setObjectName(u"inviteTab"_s);
                auto* tl = new QHBoxLayout(tap);
                tl->setContentsMargins(0, 0, 0, 0);
                tl->addWidget(coloured(QString::fromUtf8(names[tab]), 15,
                                       tab == logic->tab() ? colour : withAlpha(colour, 0x99), true));
                l->addWidget(tap);
            }
            l->addStretch(1);
            return box;
        }
        case counter: {
            auto* card = new InviteCard;
            auto* l = new QVBoxLayout(card);
            l->setContentsMargins(16, 12, 16, 12);
            // rows() leaves the counter out on tab 2, so here a tab other than 0 means the
            // invitation tasks.
            const bool likes = logic->tab() == 0;
            const QString value = text(likes ? &PanelAaarrrModel::LikeTotal : &PanelAaarrrModel::InviteTotal);
            l->addWidget(coloured(likes ? u"当前点赞数量"_s : u"当前邀请人数"_s, 13, comment_style::muted()));
            // None yet is 0; a count that could not be read shows no figure, never what came.
            l->addWidget(coloured(value.isEmpty() || value == u"null"_s ? u"0"_s : Count(value).text(), 26,
                                  comment_style::ink(), true));
            return card;
        }
        case code: {
            auto* box = new QWidget;
            auto* l = new QHBoxLayout(box);
            l->setContentsMargins(0, 10, 0, 0);
            l->addWidget(coloured(u"我的邀请码："_s + text(&PanelAaarrrModel::InviteCode), 14, colour));
            l->addStretch(1);
            const QPointer<InvitationActivityView> view = _view;
            auto* copy = new TapArea([view] {
                if (view)
                    view->copyCode();
            });
            copy->setObjectName(u"copyCode"_s);
            auto* cl = new QHBoxLayout(copy);
            cl->setContentsMargins(10, 2, 10, 2);
            cl->addWidget(coloured(u"复制"_s, 13, colour, true));
            l->addWidget(copy);
            return box;
        }
        case inviter: {
            auto* box = new QWidget;
            auto* l = new QHBoxLayout(box);
            l->setContentsMargins(0, 6, 0, 0);
            const QString name = text(&PanelAaarrrModel::BindInviteName);
            // The bind button exists only while no inviter is named. A successful bind reloads the
            // panel, and the row then comes back with the name and without the button.
            const bool bound = !ValueUtil::isEmptyString(name);
            l->addWidget(coloured(u"邀请人："_s + (bound ? name : QString()), 14, colour));
            l->addStretch(1);
            if (!bound) {
                const QPointer<InvitationActivityView> view = _view;
                auto* bind = new TapArea([view] {
                    if (view)
                        view->openBind();
                });
                bind->setObjectName(u"bindInviter"_s);
                auto* bl = new QHBoxLayout(bind);
                bl->setContentsMargins(10, 2, 10, 2);
                bl->addWidget(coloured(u"绑定"_s, 13, colour, true));
                l->addWidget(bind);
            }
            return box;
        }
        case rewards: {
            QLabel* title = coloured(u"- 活动奖励 -"_s, 15, colour, true);
            title->setAlignment(Qt::AlignCenter);
            title->setContentsMargins(0, 14, 0, 8);
            return title;
        }
        case task: {
            const QList<InvitationPanelTasks> tasks =
                logic->tab() == 0 ? logic->likeTasks() : logic->inviteTasks();
            // value() gives an empty task for a position outside the list, where an index operator
            // would not be allowed to go.
            const InvitationPanelTasks t = tasks.value(at);
            const QString id = ValueUtil::orEmpty(t.id);
            const QString reward = ValueUtil::orEmpty(t.Remark);
            // The id and reward are copied into the handler, because a reload can replace the
            // panel they came from before the tap. The reward's text goes along since the logic
            // derives the kind of success dialog from it.
            auto* item = new InvitationActivityItem([guarded, id, reward] {
                if (guarded)
                    spawn(guarded->receiveAaarrr(id, reward));
            });
            item->bind(t);
            auto* box = new QWidget;
            auto* l = new QVBoxLayout(box);
            l->setContentsMargins(0, 0, 0, 8);
            l->addWidget(item);
            return box;
        }
        case record: {
            auto* card = new InviteCard;
            auto* grid = new QGridLayout(card);
            grid->setContentsMargins(8, 12, 8, 12);
            grid->setSpacing(4);
            for (int i = 0; i < logic->recordCells(); ++i) {
                // Points into the logic's own list and is null past its end: with three members,
                // cells 0 to 2 are filled and 3 to 9 are empty.
                const InviteAaarrrListModel* member =
                    i < logic->invited().size() ? &logic->invited()[i] : nullptr;
                auto* cell = new RecordCell(member, member ? colour : comment_style::muted());
                cell->setObjectName(member ? u"invitedCell"_s : u"emptyCell"_s);
                // Fills row by row: cell 7 goes to row 1, column 2.
                grid->addWidget(cell, i / kRecordColumns, i % kRecordColumns);
            }
            return card;
        }
        }
        return nullptr;
    }

    QPointer<InvitationActivityView> _view;
    QPointer<InvitationActivityLogic> _logic;
};

// The logic may be null: the page then shows its bar and empty rows, with no refresh and no claim
// dialog attached.
InvitationActivityView::InvitationActivityView(InvitationActivityLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(u"invitationActivityView"_s);
    setAutoFillBackground(true);
    QPalette pal = palette();
    // White is what shows until a picture is there, and again when the panel names none.
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // Kept out of the column layout so that it can lie behind everything; resizeEvent() gives it
    // its size and rebuild() its place at the bottom.
    _background = new QWidget(this);
    _background->setObjectName(u"campaignPicture"_s);
    new QVBoxLayout(_background);
    _background->layout()->setContentsMargins(0, 0, 0, 0);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _bar = new QWidget;
    _bar->setFixedHeight(44);
    auto* barRow = new QHBoxLayout(_bar);
    barRow->setContentsMargins(12, 0, 12, 0);
    barRow->addWidget(UtilsHelper::customBackBt());
    barRow->addStretch(1);
    column->addWidget(_bar);

    // The list is handed a plain pointer while the view owns the adapter, so the adapter must
    // exist first and be detached before it dies.
    _sections = std::make_unique<InvitationSections>(this, logic);
    _list = new VirtualListView;
    _list->setObjectName(u"invitationList"_s);
    _list->setAdapter(_sections.get());
    _list->setPadding({0, 0, 0, 24});
    column->addWidget(_list, 1);
    if (logic) {
        const QPointer<InvitationActivityLogic> guarded(logic);
        RefreshBehavior::attach(
            _list, [] { return invitationHasNoMore(); }, [guarded] { return refreshInvitation(guarded); },
            logic->refreshController(), {true, false});
        const QPointer<InvitationActivityView> self(this);
        // The logic only announces a successful claim with its kind; the dialog is opened here,
        // over the page.
        connect(logic, &InvitationActivityLogic::claimed, this, [self](const QString& kind) {
            if (self)
                showInvitationClaimedSuccessfullyDialog(self, kind);
        });
    }
    follow(_logic, this, [this] { rebuild(); });
    // follow() serves later updates; this direct call fills the page with the state the logic has
    // now.
    rebuild();
}

InvitationActivityView::~InvitationActivityView() {
    // Members are destroyed before QWidget deletes its child widgets, so the adapter dies while
    // the list still lives. Detaching it here keeps the list from reaching a destroyed adapter.
    _list->setAdapter(nullptr);
}

InvitationActivityLogic* InvitationActivityView::logic() const {
    return _logic.data();
}

void InvitationActivityView::rebuild() {
    const QString picture =
        _logic && _logic->panel() ? ValueUtil::orEmpty(_logic->panel()->AAARRRImage) : QString();
    // The logic also updates on a tab change or a claim; without this comparison each of those
    // would throw the picture away and load it again.
    if (picture != _shownPicture) {
        _shownPicture = picture;
        clearLayout(_background->layout());
        // An empty address leaves the background cleared, so a picture from an earlier panel does
        // not stay behind.
        if (!ValueUtil::isEmptyString(picture)) {
            // Plain white while it loads, and if it never does.
            LoadStateBuilder states;
            states.customPlaceholder = [] { return new QWidget; };
            states.customErrorWidget = [] { return new QWidget; };
            _background->layout()->addWidget(
                new NetworkImageView(ImageHelper::loadImageProvider(imageUrl(picture)), states));
        }
    }
    // Puts the picture beneath the bar and the list, which are its siblings and would otherwise
    // depend on creation order.
    _background->lower();
    _list->reload();
}

void InvitationActivityView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _background->setGeometry(rect());
}

// Collects texts row by row, skipping rows for which the list has no widget. Within a row the
// labels come first, then the record cells, then the task items, which need not match the order on
// screen.
QStringList InvitationActivityView::shownTexts() {
    _list->settle();
    QStringList out;
    for (int i = 0; i < _sections->count(); ++i)
        if (QWidget* row = _list->rowAt(i)) {
            for (QLabel* l : row->findChildren<QLabel*>())
                if (!l->text().isEmpty())
                    out << l->text();
            // RecordCell has no Q_OBJECT, so findChildren() cannot look for it by type and a
            // dynamic_cast picks it out. A member's name can appear twice, once from its label and
            // once from its cell.
            for (QWidget* w : row->findChildren<QWidget*>())
                if (auto* cell = dynamic_cast<RecordCell*>(w))
                    out << cell->text();
            for (InvitationActivityItem* t : row->findChildren<InvitationActivityItem*>())
                out << t->texts();
        }
    return out;
}

void InvitationActivityView::copyCode() {
    const QString code =
        _logic && _logic->panel() ? ValueUtil::orEmpty(_logic->panel()->InviteCode) : QString();
    QGuiApplication::clipboard()->setText(code);
    feedback().toast(u"复制成功"_s, ToastKind::Plain);
}

namespace {

// Closes the dialog only after the service has accepted the code; a blank or refused one leaves it
// open for another try. The parameters are taken by value so that they survive the await.
QCoro::Task<void> bindFromDialog(QPointer<InvitationActivityLogic> logic, QString code, PanelClose close) {
    if (!logic)
        co_return;
    const bool bound = co_await logic->bindCode(code);
    if (bound && close)
        close();
}

} // namespace

void InvitationActivityView::openBind() {
    // The dialog's handler captures the guarded logic and not the view, so confirming a code does
    // not rely on the page still being there.
    const QPointer<InvitationActivityLogic> logic = _logic;
    showBindInvitationDialog(this, [logic](QString code, PanelClose close) {
        return bindFromDialog(logic, std::move(code), std::move(close));
    });
}

namespace {

// Initialising this constant performs the registration, which ties the page name to this view, its
// logic and its binding.
const PageRegistered kInvitationRegistered = registerPage<InvitationActivityView, InvitationActivityLogic>(
    PageName::InvitationActivityView, BindingName::InvitationActivityBinding);

} // namespace

} // namespace kavri

#include "moc_invitation_activity_view.cpp"

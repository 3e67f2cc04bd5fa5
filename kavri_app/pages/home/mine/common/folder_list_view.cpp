/*
 * Draws the folder list of a FolderListBase and turns presses into calls on it. Each change the
 * controller announces runs rebuild(), which makes a new body with a FolderHeader per folder and,
 * under an open one, its items and the row that loads more. Taps go to foldItem() or
 * loadFolderPage(), whose updates lead back to rebuild(); long presses go to openMenu(). Widgets
 * are short-lived here, so callbacks hold guarded pointers and copied ids instead of relying on a
 * header or view to last.
 */
#include "kavri_app/pages/home/mine/common/folder_list_view.h"

#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/component/widgets/glyph_icon.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/theme/mine_style.h"
#include "kavri_app/utils/bounded_text.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace kavri {

namespace {

// The arguments are taken by value because the coroutine outlives the menu action that starts it.
// The controller may go while the question is open, hence the second look at c after the answer.
QCoro::Task<void> deleteFolderAfterAsking(QPointer<QWidget> context, QPointer<FolderListBase> c,
                                          QString gid) {
    const bool yes = co_await confirmCard(context, QStringLiteral("确定删除?"));
    if (yes && c)
        co_await c->doDeleteGroup(gid);
}

} // namespace

// Takes one of two shapes: without a picture the name and count share a single row; with one, an
// 80 by 50 cover stands beside a column of that row and the brief.
FolderHeader::FolderHeader(const GroupModel& group, bool open, std::function<void()> onTap,
                           std::function<void()> onLongPress, QWidget* parent)
    : QWidget(parent), _onTap(std::move(onTap)), _onLongPress(std::move(onLongPress)) {
    setObjectName(QString(QStringLiteral("folder_") + ValueUtil::shownText(group.GId)));
    // A header drawn only to be dragged into order takes no tap and shows no hand.
    if (_onTap || _onLongPress)
        setCursor(Qt::PointingHandCursor);
    setAutoFillBackground(true);
    fillBackground(this, mine_style::card());
    QHBoxLayout* l = blocks::rowOf(this, 8, QMargins(12, 10, 16, 10));
    auto* arrow = new GlyphIcon(open ? LineIcon::down : LineIcon::up, 30, this);
    arrow->setObjectName(QStringLiteral("folderArrow"));
    arrow->setColor(open ? mine_style::openFolder : mine_style::ink());
    l->addWidget(arrow, 0, Qt::AlignTop);
    const QString image = ValueUtil::shownText(group.Image);
    // A count that could not be read shows no figure.
    const QString total = group.Total.text();
    QLabel* name = plainTextLabel(ValueUtil::shownText(group.Name), 14, mine_style::ink(), true);
    name->setObjectName(QStringLiteral("folderName"));
    // Ignoring its own width hint lets a long name take just the space left over, so it cannot
    // widen the header or push the count out.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QLabel* count = textLabel(total, 12, mine_style::secondary(), true, this);
    count->setObjectName(QStringLiteral("folderTotal"));
    if (image.isEmpty()) {
        l->addWidget(name, 1);
        l->addWidget(count);
    } else {
        QWidget* cover = ImageHelper::loadWHCirImage(blocks::picture(image), 80, 50, 6);
        cover->setFixedSize(80, 50);
        l->addWidget(cover);
        auto* texts = new QWidget(this);
        QVBoxLayout* tl = blocks::columnOf(texts, 4);
        auto* line = new QWidget(texts);
        QHBoxLayout* ll = blocks::rowOf(line, 8);
        name->setParent(line);
        ll->addWidget(name, 1);
        count->setParent(line);
        ll->addWidget(count);
        tl->addWidget(line);
        // One line shows of the brief, cut where the header ends: a label measures and draws all it
        // holds, and a brief may be a body's length.
        QLabel* brief = plainTextLabel(bounded::cut(ValueUtil::shownText(group.Brief), bounded::kLine), 12,
                                       mine_style::secondary());
        brief->setObjectName(QStringLiteral("folderBrief"));
        brief->setParent(texts);
        brief->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        tl->addWidget(brief);
        tl->addStretch(1);
        l->addWidget(texts, 1);
    }
    // Presses on the labels, arrow or cover must land on the header itself, which does the timing
    // and hit test. The search is recursive and finds what exists now, so it has to follow the
    // building of all children.
    for (QWidget* child : findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FolderHeader::longPress() {
    if (_onLongPress)
        _onLongPress();
}

void FolderHeader::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton) {
        longPress(); // the desktop's way to the same menu
        return;
    }
    if (e->button() != Qt::LeftButton)
        return;
    _longPressed = false;
    const QPointer<FolderHeader> self(this);
    // A press held for kLongPressMs opens the menu without waiting for the release. The flag is
    // set before the callback, and nothing touches the header after it, since the callback may
    // change the list around it.
    _pressTimer = scheduler().singleShot(kLongPressMs, this, [self] {
        if (!self)
            return;
        self->_longPressed = true;
        self->longPress();
    });
}

void FolderHeader::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    // A release before the time is up stops the timer, so a short tap does not open the menu
    // later.
    if (_pressTimer)
        scheduler().cancel(_pressTimer);
    _pressTimer = 0;
    // A tap counts only if no long press fired and the pointer is still over the header, so
    // sliding off before letting go cancels it. The callback can lead through foldItem() and
    // rebuild() to this header being retired.
    if (!_longPressed && rect().contains(e->position().toPoint()) && _onTap)
        callCopy(_onTap);
    _longPressed = false;
}

FolderListView::FolderListView(FolderListBase* controller, FolderListOptions options, QWidget* parent)
    : QWidget(parent), _c(controller), _o(std::move(options)) {
    setObjectName(QStringLiteral("folderList"));
    fillBackground(this, mine_style::page());
    QVBoxLayout* l = blocks::columnOf(this);
    _scroll = new QScrollArea(this);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    l->addWidget(_scroll);
    // rebuild() uses _c without a check, so it is connected only when there is a controller;
    // without one the list stays empty.
    if (_c)
        follow(_c, this, [this] { rebuild(); });
}

QList<FolderHeader*> FolderListView::headers() const {
    return findChildren<FolderHeader*>();
}

// Does nothing without a controller, when the options turn menus off, or for the default folder
// "0", which can therefore be neither edited nor deleted from here.
void FolderListView::openMenu(const QString& gid) {
    if (!_c || !_o.menus || gid == QStringLiteral("0"))
        return;
    // Built up front so that the edit action carries plain text and needs nothing of this view
    // when it runs. An editKind of "goods" and a gid of "7" lead to /mine/groups/goods with the id
    // 7.
    const QString route =
        routeText(QString(QStringLiteral("/mine/groups/") + _o.editKind), {{QStringLiteral("id"), gid}});
    const QPointer<QWidget> context(this);
    const QPointer<FolderListBase> c(_c);
    cards::showActionSheet(this, {{QStringLiteral("编辑"), {}, {}, [route] { navigation().toNamed(route); }},
                                  {QStringLiteral("删除"), {}, {}, [context, c, gid] {
                                       spawn(deleteFolderAfterAsking(context, c, gid));
                                   }}});
}

// Nothing is patched in place: the new body is completed off screen and then swapped in, with the
// scroll position carried over.
void FolderListView::rebuild() {
    const int keep = _scroll->verticalScrollBar()->value();
    auto* body = new QWidget;
    fillBackground(body, mine_style::page());
    QVBoxLayout* l = blocks::columnOf(body, 0);
    const QList<GroupModel>& groups = _c->groups();
    const QPointer<FolderListView> self(this);
    for (int i = 0; i < groups.size(); ++i) {
        const QString gid = groups.at(i).GId.value_or(QString());
        const bool open = _c->isOpen(i);
        // The tap carries the folder's position and the long press its id, both copied. A position
        // that no longer fits a shorter list is refused by foldItem()'s range check.
        auto* header = new FolderHeader(
            groups.at(i), open,
            [self, i] {
                if (self && self->_c)
                    self->_c->foldItem(i);
            },
            [self, gid] {
                if (self)
                    self->openMenu(gid);
            },
            body);
        l->addWidget(header);
        // A closed folder ends here, so neither its items nor its "more" row are built, even if
        // they were loaded earlier.
        if (!open) {
            l->addSpacing(1); // the separator under a closed folder
            continue;
        }
        if (_o.content)
            if (QWidget* items = _o.content(gid)) {
                items->setParent(body);
                l->addWidget(items);
            }
        // Passing true appends the next page below the items already shown. Further taps while
        // that page is on its way are dropped by loadFolderPage().
        if (_c->hasMore(gid)) {
            auto* more = blocks::tapBox(
                [self, gid] {
                    if (self && self->_c)
                        spawn(self->_c->loadFolderPage(gid, true));
                },
                body);
            more->setObjectName(QString(QStringLiteral("folderMore_") + gid));
            QHBoxLayout* ml = blocks::rowOf(more, 0, QMargins(0, 12, 0, 12));
            ml->addWidget(textLabel(QStringLiteral("点击加载更多"), 13, mine_style::secondary(), more), 0,
                          Qt::AlignCenter);
            l->addWidget(more);
        }
    }
    // Takes up the spare height, so a short list stays at the top instead of spreading out.
    l->addStretch(1);
    // QScrollArea deletes its old widget at once when given a new one. Taking it out first leaves
    // its end to retire(), which matters because a tap inside that old body can be what started
    // this rebuild.
    blocks::retire(_scroll->takeWidget());
    _scroll->setWidget(body);
    _scroll->verticalScrollBar()->setValue(keep);
}

} // namespace kavri

#include "moc_folder_list_view.cpp"

/*
 * Builds the thread page around one virtual list and turns taps on its rows into sheets, routes
 * and controller calls. The constructor wires the row callbacks, hands them to the adapter and
 * follows the controller, whose changes lead to rebuild. That shows either the loading view or the
 * reloaded rows. Callbacks and coroutines can outlive the page or its controller, so they hold
 * guarded pointers and do nothing once the target is gone.
 */
#include "kavri_app/pages/home/comments/detail/comments_detail_page.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/comment_actions.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/placeholder_views.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/comments/detail/comment_thread_rows.h"
#include "kavri_app/pages/home/comments/detail/comments_detail_controller.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/comment_style.h"
#include "kavri_app/utils/route_builder.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kavri {

namespace {

// A free coroutine with its arguments by value: they live in its frame, so a row rebuilt during
// the wait takes nothing away from it.
QCoro::Task<bool> likeInThread(QPointer<CommentsDetailController> c, QString rid) {
    if (!c)
        co_return false;
    co_return co_await c->doLikeComment(rid);
}

QCoro::Task<void> deleteInThread(QPointer<QWidget> context, QPointer<CommentsDetailController> c,
                                 QString rid) {
    // The answer may come long after the tap, so the controller is checked again after the dialog
    // and not before it.
    const bool yes = co_await askConfirm(context, u"确定删除?"_s);
    if (yes && c)
        co_await c->doDeleteComment(rid);
}

void openPainter(const QString& id) {
    navigation().toNamed(routeText(u"/painter/detail"_s, {{u"id"_s, id}, {u"timeTag"_s, currentTimeTag()}}));
}

} // namespace

CommentsDetailController* CommentsDetailPage::controller() const {
    return _c.data();
}

CommentsDetailPage::CommentsDetailPage(CommentsDetailController* controller, QWidget* parent)
    : QWidget(parent), _c(controller) {
    setObjectName(u"commentsDetailPage"_s);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, comment_style::page());
    setPalette(pal);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TitleBar(u"评论详情"_s, this));

    const QPointer<CommentsDetailPage> self(this);
    const QPointer<CommentsDetailController> c = _c;
    ThreadRowCalls calls;
    calls.emojiUrls = ZorvConfig::localEmojiUrls();
    calls.onReply = [self](const QString& rid, const QString& name) {
        if (self)
            self->openReply(rid, name);
    };
    // Captures the guarded controller and not the page, as a like needs nothing from the page.
    calls.onLike = [c](QString rid) { return likeInThread(c, rid); };
    calls.onMore = [self](const ThreadItem& item, QWidget* context) {
        if (self)
            self->openMore(item, context);
    };
    calls.onMember = [](const QString& id) { openPainter(id); };
    _adapter = std::make_unique<ThreadAdapter>(controller, std::move(calls));
    _list = new VirtualListView(this);
    _list->setObjectName(u"threadList"_s);
    _list->setBackground([] { return controls::containerBackground(); });
    _list->setAdapter(_adapter.get());
    column->addWidget(_list, 1);

    follow(_c, this, [this] { rebuild(); });
    // Run once by hand, so the list starts with the loading view, or with the rows when an answer
    // is already there.
    rebuild();
}

CommentsDetailPage::~CommentsDetailPage() {
    // The adapter is a member and is destroyed before QWidget deletes its child widgets, so the
    // list would outlive it with a dangling pointer. Detaching it here prevents that.
    _list->setAdapter(nullptr);
}

ThreadRow* CommentsDetailPage::row(int index) const {
    // The cast relies on the adapter building only ThreadRow widgets; a null row stays null.
    return static_cast<ThreadRow*>(_list->rowAt(index));
}

void CommentsDetailPage::rebuild() {
    // Until the first answer the list shows the loading view, not an empty comment.
    const bool answered = _c && _c->pulls() > 0;
    if (!answered) {
        // Several changes may arrive before the first answer; the view already there is kept
        // instead of starting a new one each time.
        if (!_list->placeholder())
            _list->setPlaceholder(new LoadingView);
        return;
    }
    if (_list->placeholder())
        _list->setPlaceholder(nullptr);
    // An answer that could not be read counts too, so a failed first load also ends the loading
    // view.
    _list->reload();
}

void CommentsDetailPage::openReply(const QString& rid, const QString& replyName) {
    if (_c)
        openCommentSheet(_c->replyTarget(rid), {true, replyName});
}

void CommentsDetailPage::openMore(const ThreadItem& item, QWidget* context) {
    if (!_c)
        return;
    // The entries run later, when one is chosen, so they capture guarded pointers and copied
    // strings, never the item reference.
    const QPointer<CommentsDetailController> c = _c;
    const QPointer<QWidget> where(context ? context : this);
    QList<cards::SheetEntry> entries;
    const QString rid = item.rid;
    // An empty mark counts as "0", someone else's item, and offers the report; any other value,
    // such as "1", offers the delete.
    if ((item.isMyself.isEmpty() ? u"0"_s : item.isMyself) == u"0"_s) {
        const QString route = routeText(
            u"/complaints"_s,
            {{u"type"_s, _c->complaintType(item.isReply)}, {u"id"_s, rid}, {u"toUid"_s, item.memberId}});
        entries.append({u"举报"_s, {}, {}, [route] { navigation().toNamed(route); }});
    } else {
        entries.append({u"删除"_s, {}, {}, [where, c, rid] { spawn(deleteInThread(where, c, rid)); }});
    }
    cards::showActionSheet(context ? context : this, entries);
}

namespace {

std::unique_ptr<CommentsDetailController> makeThread(const RouteInfo& route) {
    return std::make_unique<CommentsDetailController>(route);
}

// A namespace-scope object, so the page is registered during static initialization, before any
// route can ask for it.
const PageRegistered kCommentsDetailRegistered = registerPage<CommentsDetailPage, CommentsDetailController>(
    PageName::CommentsDetailPage, BindingName::CommentsDetailBinding, &makeThread,
    ControllerScope::PerDetail);

} // namespace

} // namespace kavri

#include "moc_comments_detail_page.cpp"

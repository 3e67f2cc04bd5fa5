/*
 * Shows all comments of one comic chapter in two tabs, newest and hottest, each with its own paged
 * list. The route binding takes the author and chapter ids, registers the page's logic and puts
 * one list logic per sort order under its own tag; the view then finds them, so the binding has to
 * run first. A tap on a tab goes to ComicCommentLogic, whose update leads back to rebuild() and
 * switches the visible list. Likes, deletions and replies from the cards also go through that
 * logic, by way of small coroutines that check it still exists.
 */
#include "kavri_app/pages/home/comic/comic_comment.h"

#include "kavri_app/component/appbar/app_bars.h"
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/util/comment_actions.h"
#include "kavri_app/component/util/dialog_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/comments_card.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_dynamic.h"
#include "kavri_app/theme/control_colors.h"
#include "kavri_app/theme/theme_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavri {

// ---- the lists

ComicCommentsListLogic::ComicCommentsListLogic(QString chapterId, QString sort)
    : _did(std::move(chapterId)), _sort(std::move(sort)) {}

std::unique_ptr<ComicCommentsListState> ComicCommentsListLogic::getState() {
    return std::make_unique<ComicCommentsListState>();
}

// The base class is set up before the first load starts. The load is spawned, not awaited, and
// does not depend on which tab is showing.
void ComicCommentsListLogic::onInit() {
    PagingController::onInit();
    spawn(refreshData());
}

// The list logic may be gone when the answer comes, so its state is touched only through the
// guarded pointer. isFirstLoad ends with any answer, a missing page included, and the page is
// handed on as it came.
QCoro::Task<std::optional<PagingData<CommentsListModel>>> ComicCommentsListLogic::loadData() {
    const QPointer<ComicCommentsListLogic> self(this);
    QVariantMap filters;
    // ProId carries the chapter's id, the same one doComment posts to, and sort is "new" or "hot".
    filters.insert(QStringLiteral("ProId"), _did);
    filters.insert(QStringLiteral("sort"), _sort);
    filters.insert(QStringLiteral("GroupId"), QStringLiteral("manga"));
    const PagingParams params =
        PagingParams::create(QStringLiteral("GETCOMMENTS"), pagingState().pageIndex, filters);
    std::optional<PagingData<CommentsListModel>> page = co_await dynamicApi().pageComments(params);
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

// ---- the page's logic

ComicCommentLogic::ComicCommentLogic(QString authorUid, QString chapterId)
    : _authorUid(std::move(authorUid)), _chapterId(std::move(chapterId)) {}

// Only 0 and 1 are tabs. Choosing the current one again returns early, so the view is not rebuilt
// for nothing.
void ComicCommentLogic::setTab(int index) {
    if (index == _tab || index < 0 || index > 1)
        return;
    _tab = index;
    update();
}

// Posts to this chapter, as an answer to the comment rid. The update is sent whether or not the
// post succeeded; the caller learns the outcome from the result.
QCoro::Task<bool> ComicCommentLogic::doComment(QVariantList mentions, QString content,
                                               std::optional<QString> voicePath, QString rid) {
    const QPointer<ComicCommentLogic> self(this);
    CommentTarget target;
    target.proid = _chapterId;
    target.rid = rid;
    target.groupId = QStringLiteral("manga");
    CommentDraft draft;
    draft.text = content;
    draft.mentions = mentions;
    draft.voiceFile = voicePath;
    const bool ok = co_await postComment(std::move(target), std::move(draft));
    if (self)
        self->update();
    co_return ok;
}

// Not a coroutine itself: it hands the caller the task of deleteComment to await.
QCoro::Task<bool> ComicCommentLogic::doDeleteComment(QString rid) {
    return deleteComment(std::move(rid), false);
}

QCoro::Task<bool> ComicCommentLogic::doLikeComment(QString rid) {
    return likeComment(rid, rid);
}

// ---- the page

namespace {

// The handlers outlive no check: the pointer is tested when the coroutine starts, and a page
// already closed counts as a failed like.
QCoro::Task<bool> likeInTab(QPointer<ComicCommentLogic> c, QString rid) {
    if (!c)
        co_return false;
    co_return co_await c->doLikeComment(rid);
}

QCoro::Task<void> deleteInTab(QPointer<ComicCommentLogic> c, QString rid) {
    if (c)
        co_await c->doDeleteComment(rid);
}

QCoro::Task<void> replyInTab(QPointer<ComicCommentLogic> c, QVariantList values, QString rid) {
    if (!c)
        co_return;
    const CommentDraft draft = CommentDraft::fromSheet(values);
    co_await c->doComment(draft.mentions, draft.text, draft.voiceFile, rid);
}

} // namespace

// Builds the fixed parts once and leaves what depends on the chosen tab to rebuild(). logic must
// not be null, since its author id is read here directly.
ComicCommentView::ComicCommentView(ComicCommentLogic* logic, QWidget* parent) : QWidget(parent), _c(logic) {
    setObjectName(QStringLiteral("ComicCommentView"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* bar = new QWidget();
    bar->setFixedHeight(48);
    auto* bh = new QHBoxLayout(bar);
    bh->setContentsMargins(8, 0, 16, 0);
    bh->setSpacing(20);
    const QPointer<ComicCommentView> self(this);
    auto* back = new TapArea([] { navigation().back(); });
    back->setObjectName(QStringLiteral("backButton"));
    back->setFixedSize(32, 32);
    back->setCursor(Qt::PointingHandCursor);
    (new QHBoxLayout(back))->addWidget(textLabel(QStringLiteral("‹"), 26, controls::textPrimary()));
    bh->addWidget(back);
    bh->addStretch();
    const QPointer<ComicCommentLogic> c = logic;
    // The two tabs are one strip of their own, apart from the back arrow in the same bar.
    auto* strip = new QWidget();
    strip->setObjectName(QStringLiteral("commentTabs"));
    auto* sh = new QHBoxLayout(strip);
    sh->setContentsMargins(0, 0, 0, 0);
    sh->setSpacing(20);
    for (int i = 0; i < 2; ++i) {
        auto* tab = new TapArea([c, i] {
            if (c)
                c->setTab(i);
        });
        tab->setCursor(Qt::PointingHandCursor);
        QLabel* label =
            textLabel(i == 0 ? QStringLiteral("最新") : QStringLiteral("最热"), 15, controls::textPrimary());
        (new QHBoxLayout(tab))->addWidget(label);
        tab->layout()->setContentsMargins(4, 4, 4, 4);
        // The labels are kept in tab order, so an index in _tabs is also the index of the page in
        // _pages.
        _tabs << label;
        sh->addWidget(tab);
    }
    bh->addWidget(strip);
    bh->addStretch();
    // Matches the width of the back button, so that the strip between the two stretches stays near
    // the middle.
    bh->addSpacing(32);
    v->addWidget(bar);
    _pages = new QStackedWidget(this);
    CommentsCardOptions o;
    o.ownerMemberId = logic->authorUid();
    o.fromType = QStringLiteral("manga");
    o.emojiUrls = ZorvConfig::localEmojiUrls();
    o.isOwner = false;
    o.onLike = [c](QString rid) { return likeInTab(c, rid); };
    o.onDelete = [c](QString rid) { return deleteInTab(c, rid); };
    o.onReply = [self](QString rid, QString, QString name) {
        if (self)
            self->openReply(rid, name);
    };
    // The order must follow the tab labels above, "new" for 0 and "hot" for 1. The tag has to be
    // the one the binding used, or the list would not find its own logic.
    for (const QString& sort : {QStringLiteral("new"), QStringLiteral("hot")}) {
        RowSpec<CommentsListModel> rows{
            [o](int) -> BoundRow<CommentsListModel>* { return new CommentsCard(o); }};
        RefreshListOptions<CommentsListModel> list;
        list.tag = ComicCommentsListLogic::tagFor(sort);
        _pages->addWidget(buildRefreshList<CommentsListModel, ComicCommentsListLogic>(std::move(rows), list));
    }
    v->addWidget(_pages, 1);
    // Comes last because rebuild() reads _tabs and _pages, which must be filled by then.
    follow(logic, this, [this] { rebuild(); });
}

// Colours are read from the theme again each time. The chosen tab gets size 17 and the primary
// colour, the other 15 and the secondary one.
void ComicCommentView::rebuild() {
    if (!_c)
        return;
    fillBackground(this, controls::containerBackground());
    for (int i = 0; i < _tabs.size(); ++i) {
        _tabs[i]->setFont(pixelFont(i == _c->tab() ? 17 : 15, i == _c->tab()));
        QPalette p = _tabs[i]->palette();
        p.setColor(QPalette::WindowText,
                   i == _c->tab() ? controls::textPrimary() : controls::textSecondary());
        _tabs[i]->setPalette(p);
    }
    _pages->setCurrentIndex(_c->tab());
}

// The sheet answers later, so its callback holds its own copy of rid and a guarded logic, not the
// view.
void ComicCommentView::openReply(const QString& rid, const QString& name) {
    const QPointer<ComicCommentLogic> c = _c;
    DialogUtil::showCommentsEmojiPage(
        [c, rid](const QVariantList& values) { spawn(replyInTab(c, values, rid)); }, false, name);
}

// ---- registration

namespace {

// Runs during static initialisation and only registers the binding; the inner function runs per
// route. The page's logic is created lazily from copies of the ids, while both list logics are
// created at once.
const PageRegistered kComicCommentBinding = [] {
    PageRegistry::instance().addBinding(BindingName::ComicCommentBinding, [](const RouteInfo& route) {
        const QString author = routeParameter(route, QStringLiteral("authorUid"));
        const QString chapter = routeParameter(route, QStringLiteral("chapterID"));
        di().lazyPut<ComicCommentLogic>(
            [author, chapter] { return std::make_unique<ComicCommentLogic>(author, chapter); });
        for (const QString& sort : {QStringLiteral("new"), QStringLiteral("hot")})
            di().put(std::make_unique<ComicCommentsListLogic>(chapter, sort),
                     ComicCommentsListLogic::tagFor(sort));
    });
    return PageRegistered{};
}();

// find() relies on the binding above having registered the logic for this route.
const PageRegistered kComicCommentPage =
    registerPage(PageName::ComicCommentView, [](const RouteInfo&) -> QWidget* {
        return new ComicCommentView(di().find<ComicCommentLogic>());
    });

} // namespace

} // namespace kavri

#include "moc_comic_comment.cpp"

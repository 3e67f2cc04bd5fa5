/*
 * Builds the page: a title bar, three tab buttons and a stack whose page order matches the tab
 * indexes. The updates and reviews lists are created at once, while the discussion page starts
 * empty and is filled by the first rebuild after the controller knows the initiator. A tab click
 * only changes the controller; the controller's update then runs rebuild, which restyles the
 * buttons and switches the stack. Taps on cards go through small coroutines to the page
 * controller, which alters the lists. Callbacks hold QPointers because cards and input sheets may
 * call back after the page or its controller is gone.
 */
#include "kavri_app/pages/home/chowk/crowdfunding/communication/crowd_project_communication_view.h"

#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/comment_actions.h"
#include "kavri_app/component/util/dialog_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/comments_card.h"
#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/component/widgets/post_card_server.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/chowk/crowdfunding/communication/crowd_project_communication_logic.h"
#include "kavri_app/pages/home/chowk/crowdfunding/review/crowd_review_page.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/crowd_order_style.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace ccs = crowd_order_style;

// Equals the comment bar's contents: 8 above, the 33 high field and 8 below. Change the margins or
// the field height together with this number, or the field no longer fits exactly.
constexpr int kCommunicationBarHeight = 49;

// The lambda is called on the spot, so the binding is registered during static initialisation; the
// bool exists to give that call a place to run. The controllers themselves are registered when the
// binding is invoked with a route.
const bool kCrowdProjectCommunicationBinding = [] {
    PageRegistry::instance().addBinding(
        BindingName::CrowdProjectCommunicationBinding,
        [](const RouteInfo& route) { CrowdProjectCommunicationLogic::registerFor(route); });
    return true;
}();

const PageRegistered kCrowdProjectCommunicationPage =
    registerPage(PageName::CrowdProjectCommunicationView, [](const RouteInfo& route) -> QWidget* {
        // Must be built from the same route parameters as in registerFor, otherwise the lookup
        // asks for a tag under which nothing was registered.
        const QString tag = crowdCommunicationTag("CrowdProjectCommunicationLogic",
                                                  routeParameter(route, QStringLiteral("id")),
                                                  routeParameter(route, QStringLiteral("timeTag")));
        return new CrowdProjectCommunicationView(di().find<CrowdProjectCommunicationLogic>(tag));
    });

// A free function with parameters by value, so the coroutine keeps its own copies of the pointer
// and id while suspended, even if the card's callback that started it is destroyed. The flag picks
// between an update and a comment, and a missing controller reports false.
QCoro::Task<bool> communicationLike(QPointer<CrowdProjectCommunicationLogic> c, QString id, bool post) {
    if (!c)
        co_return false;
    bool liked = false;
    if (post)
        liked = co_await c->doLike(id);
    else
        liked = co_await c->doLikeComment(id);
    co_return liked;
}

// The result of the deletion is dropped because the controller adjusts or reloads the list itself
// when the server agrees.
QCoro::Task<void> communicationDelete(QPointer<CrowdProjectCommunicationLogic> c, QString id, bool post) {
    if (!c)
        co_return;
    if (post)
        co_await c->doDeleteDynamic(id);
    else
        co_await c->doDeleteComment(id);
}

// Turns the values from the input sheet into a draft before suspending. The rid passes through
// unchanged, so the controller decides what an empty one means.
QCoro::Task<void> communicationSend(QPointer<CrowdProjectCommunicationLogic> c, QVariantList values,
                                    QString rid) {
    if (!c)
        co_return;
    const CommentDraft draft = CommentDraft::fromSheet(values);
    co_await c->doComment(draft.mentions, draft.text, draft.voiceFile, rid);
}

// All three values go into one arg call, which fills the places in a single pass. For a tab that
// is off, the third is empty and the weight stays normal.
QString communicationTabSheet(bool on) {
    return QStringLiteral("QPushButton{border:none;border-radius:15px;padding:0 16px;font-size:14px;"
                          "background:%1;color:%2;%3}")
        .arg(on ? ccs::active.name() : ccs::field().name(), on ? ccs::onBar.name() : ccs::secondary().name(),
             on ? QStringLiteral("font-weight:bold;") : QString());
}

} // namespace

CrowdProjectCommunicationView::CrowdProjectCommunicationView(CrowdProjectCommunicationLogic* logic,
                                                             QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("crowdProjectCommunicationView"));
    fillBackground(this, ccs::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TitleBar(QStringLiteral("项目交流"), this));

    auto* tabBar = new QWidget(this);
    tabBar->setObjectName(QStringLiteral("communicationTabs"));
    fillBackground(tabBar, ccs::card());
    auto* th = new QHBoxLayout(tabBar);
    th->setContentsMargins(12, 8, 12, 8);
    th->setSpacing(10);
    const QString names[3] = {QStringLiteral("进度更新"), QStringLiteral("项目讨论"),
                              QStringLiteral("回报评价")};
    for (int i = 0; i < 3; ++i) {
        _tabs[i] = new QPushButton(names[i], tabBar);
        _tabs[i]->setObjectName(QStringLiteral("communicationTab%1").arg(i));
        _tabs[i]->setFixedHeight(30);
        _tabs[i]->setCursor(Qt::PointingHandCursor);
        // The index is captured by value because the loop variable is gone by the time of a click.
        // The controller is tested at the click, not at the time of connecting.
        connect(_tabs[i], &QPushButton::clicked, this, [this, i] {
            if (_logic)
                _logic->setTab(i);
        });
        th->addWidget(_tabs[i]);
    }
    th->addStretch();
    column->addWidget(tabBar);

    _pages = new QStackedWidget(this);
    column->addWidget(_pages, 1);
    // Without a controller, three blank pages keep indexes 0 to 2 valid for rebuild. It is called
    // directly because this branch returns before the page starts following anything.
    if (!logic) {
        for (int i = 0; i < 3; ++i)
            _pages->addWidget(new QWidget(_pages));
        _discussion = _pages->widget(1);
        _discussionColumn = nullptr;
        rebuild();
        return;
    }
    // The card callbacks below capture this guarded pointer instead of the page, so they depend
    // only on whether the controller still exists.
    const QPointer<CrowdProjectCommunicationLogic> c = logic;
    const QString id = logic->id();
    const QString timeTag = logic->timeTag();

    // Progress updates: the card offers deletion on the signed-in member's own posts only.
    DynamicCardOptions posts;
    posts.onLike = [c](QString postId) { return communicationLike(c, postId, true); };
    posts.onDelete = [c](QString postId) { return communicationDelete(c, postId, true); };
    // Comes after both callbacks are set, so the options handed over already contain them; the
    // rows are then created from the returned options.
    posts = post_card_server::withServer(posts);
    RefreshListOptions<DynamicListModel> postList;
    // The same tag text that registerFor used for this controller, so the list is tied to this
    // campaign's copy and not to one belonging to another open page.
    postList.tag = crowdCommunicationTag("CrowdDynamicLogic", id, timeTag);
    postList.isShowLoading = true;
    postList.isShowEmpty = false;
    QWidget* updates = buildRefreshList<DynamicListModel, CrowdDynamicLogic>(
        {[posts](int) -> BoundRow<DynamicListModel>* { return new DynamicCard(posts); }},
        std::move(postList));
    updates->setObjectName(QStringLiteral("communicationUpdates"));
    _pages->addWidget(updates);

    // Added between the two lists so that it takes stack index 1, matching its tab. Adding it
    // later, when its contents are ready, would shift the reviews to index 1.
    _discussion = new QWidget(_pages);
    _discussion->setObjectName(QStringLiteral("communicationDiscussion"));
    _discussionColumn = new QVBoxLayout(_discussion);
    _discussionColumn->setContentsMargins(0, 0, 0, 0);
    _discussionColumn->setSpacing(0);
    _pages->addWidget(_discussion);

    RefreshListOptions<CrowdReviews> reviewList;
    reviewList.tag = crowdCommunicationTag("CrowdReviewLogic", id, timeTag);
    reviewList.isShowLoading = true;
    reviewList.isShowEmpty = false;
    QWidget* reviews = buildRefreshList<CrowdReviews, CrowdReviewLogic>({[](int) -> BoundRow<CrowdReviews>* {
                                                                            auto* card = new CrowdReviewCard;
                                                                            fillBackground(card, ccs::card());
                                                                            return card;
                                                                        }},
                                                                        std::move(reviewList));
    reviews->setObjectName(QStringLiteral("communicationReviews"));
    _pages->addWidget(reviews);

    follow(logic, this, [this] { rebuild(); });
}

void CrowdProjectCommunicationView::buildDiscussion() {
    // Can be called on every update: once the list exists it returns, so the discussion is built a
    // single time. It also waits for the initiator, since the owner id and owner flag are copied
    // into the card options below and are not revised afterwards.
    if (_discussionList || !_logic || !_logic->initiatorKnown() || !_discussionColumn)
        return;
    const QPointer<CrowdProjectCommunicationLogic> c = _logic;
    const QPointer<CrowdProjectCommunicationView> self(this);
    CommentsCardOptions o;
    o.ownerMemberId = _logic->initiatorId();
    o.fromType = QStringLiteral("crowds");
    o.emojiUrls = ZorvConfig::localEmojiUrls();
    o.isOwner = _logic->isInitiator();
    o.onLike = [c](QString rid) { return communicationLike(c, rid, false); };
    o.onDelete = [c](QString rid) { return communicationDelete(c, rid, false); };
    // Guards the page rather than the controller, because opening the input is a method of the
    // page. The middle argument is not used.
    o.onReply = [self](QString rid, QString, QString name) {
        if (self)
            self->openCommentInput(rid, name);
    };
    RefreshListOptions<CommentsListModel> list;
    list.tag = crowdCommunicationTag("CrowdCommentLogic", _logic->id(), _logic->timeTag());
    list.emptyTitle = QStringLiteral("目前还没有评论，尝试发送一条吧~");
    // The options are captured by value since rows are created after this function has returned.
    _discussionList = buildRefreshList<CommentsListModel, CrowdCommentLogic>(
        {[o](int) -> BoundRow<CommentsListModel>* { return new CommentsCard(o); }}, std::move(list));
    _discussionList->setObjectName(QStringLiteral("communicationComments"));
    _discussionColumn->addWidget(_discussionList, 1);

    auto* bar = new QWidget(_discussion);
    bar->setObjectName(QStringLiteral("communicationCommentBar"));
    bar->setFixedHeight(kCommunicationBarHeight);
    fillBackground(bar, ccs::card());
    auto* bh = new QHBoxLayout(bar);
    bh->setContentsMargins(12, 8, 12, 8);
    // A button that looks like an input field: typing happens in the sheet it opens, so no text is
    // kept here.
    _commentField = new QPushButton(QStringLiteral("发表一下你对项目的看法吧~"), bar);
    _commentField->setObjectName(QStringLiteral("communicationCommentField"));
    _commentField->setCursor(Qt::PointingHandCursor);
    _commentField->setFixedHeight(33);
    _commentField->setStyleSheet(
        QStringLiteral("QPushButton{border:none;border-radius:16px;text-align:left;padding:0 14px;"
                       "font-size:13px;background:%1;color:%2;}")
            .arg(ccs::field().name(), ccs::muted().name()));
    // Opens the input without a comment id or name, unlike the reply callback, which passes both.
    connect(_commentField, &QPushButton::clicked, this, [this] { openCommentInput(); });
    bh->addWidget(_commentField);
    _discussionColumn->addWidget(bar);
}

void CrowdProjectCommunicationView::openCommentInput(const QString& rid, const QString& name) {
    const QPointer<CrowdProjectCommunicationLogic> c = _logic;
    // The callback holds copies of the controller pointer and rid, so it still works if the page
    // closes while the sheet is open. It returns nothing, so the sending coroutine is spawned
    // rather than awaited. An empty name is passed as no name at all.
    DialogUtil::showCommentsEmojiPage(
        [c, rid](const QVariantList& values) { spawn(communicationSend(c, values, rid)); }, true,
        name.isEmpty() ? std::nullopt : std::optional<QString>(name));
}

// Restyles all three buttons so that the previously selected one loses its highlight. The
// discussion is tried last on every run; the run that follows loadInitiator's update is the one
// that can first create it, whichever tab is showing.
void CrowdProjectCommunicationView::rebuild() {
    const int tab = _logic ? _logic->tab() : 0;
    for (int i = 0; i < 3; ++i)
        _tabs[i]->setStyleSheet(communicationTabSheet(i == tab));
    _pages->setCurrentIndex(tab);
    buildDiscussion();
}

} // namespace kavri

#include "moc_crowd_project_communication_view.cpp"

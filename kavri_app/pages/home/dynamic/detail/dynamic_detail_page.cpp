/*
 * Draws the post page: title bar, post card, optional sponsor, goods and character blocks, three
 * comment lists and the bottom bar. The widgets are built once, and each controller update runs
 * `rebuild`, which fills them from the loaded record and shows or hides the blocks. The body
 * scrolls in an outer area while each comment list scrolls by itself, so an event filter on their
 * viewports takes wheel and drag and shares the distance between them. Actions run as coroutines
 * that hold QPointers, because the page or its controller may be gone when the server answers.
 */
#include "kavri_app/pages/home/dynamic/detail/dynamic_detail_page.h"
#include "kavri_app/component/util/comment_actions.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/paint_after_layout.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/dialogs/publish_dialogs.h"
#include "kavri_app/component/dialogs/share_sheet.h"
#include "kavri_app/component/util/detail_page_calls.h"
#include "kavri_app/component/util/dialog_util.h"
#include "kavri_app/component/util/image/network_image_view.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/util/window_width.h"
#include "kavri_app/component/widgets/comments_card.h"
#include "kavri_app/component/widgets/count_button.h"
#include "kavri_app/component/widgets/detail_blocks.h"
#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/component/widgets/placeholder_views.h"
#include "kavri_app/component/widgets/post_card_server.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/dynamic/detail/dynamic_detail_controller.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/post_style.h"
#include "kavri_app/utils/intercept_page.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/share_utils.h"
#include "kavri_app/utils/value_util.h"

#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/framework/ui/app_scroll_behavior.h"

#include <cmath>

#include <QApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace kavri {

namespace {

constexpr double kCommentsEmptyTop = 24; // from the tabs to the empty comments' picture

// The page's scroll area takes what its window gives it. Its own hint would measure the whole body
// at the width the body would like (the post's text, a body's length, laid out at a width it is
// never shown at) only to cut the answer to a size this one is at once.
class DetailScroll final : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    // These are the bounds QScrollArea puts on its own hint, reached without asking the body. With
    // a line height of 16 and no frame that is 576 by 384.
    QSize sizeHint() const override {
        const int h = fontMetrics().height();
        const int f = 2 * frameWidth();
        return {36 * h + f, 24 * h + f};
    }
};

// Answers false without asking the server when the post has not loaded.
QCoro::Task<bool> likePost(QPointer<DynamicDetailController> c) {
    if (!c || !c->post())
        co_return false;
    const bool ok = co_await c->doLike(ValueUtil::orEmpty(c->post()->ProId));
    // `doLike` has changed the record but told no follower, so the heart would stay as it was
    // until the reload came in.
    if (ok && c)
        c->update(); // the reload the like's event starts brings the server's count
    co_return ok;
}

QCoro::Task<bool> votePost(QPointer<DynamicDetailController> c, QString optionIds) {
    if (!c)
        co_return false;
    co_return co_await c->voteDynamic(optionIds);
}

QCoro::Task<bool> rafflePost(QPointer<DynamicDetailController> c) {
    if (!c)
        co_return false;
    co_return co_await c->doRaffleDynamic();
}

QCoro::Task<void> favouriteFlow(QPointer<DynamicDetailPage> page, QPointer<DynamicDetailController> c);
QCoro::Task<void> editThenReload(QPointer<DynamicDetailController> c, QString id);

// The entry is empty for a refused call and for a favourite taken back; in both cases there is
// nothing to file in a folder, so no snackbar appears.
QCoro::Task<void> favouriteFlow(QPointer<DynamicDetailPage> page, QPointer<DynamicDetailController> c) {
    if (!c || !c->post())
        co_return;
    const QString entry = co_await c->doFavorite(ValueUtil::orEmpty(c->post()->ProId));
    if (entry.isEmpty() || !page)
        co_return;
    page->showFavouriteSnackbar(entry);
}

QString editRoute(const QString& id) {
    return routeText(QStringLiteral("/publish/dynamic_edit"), {{QStringLiteral("proId"), id}});
}

// The editor's result is not looked at: the post is pulled again however the editor was left.
QCoro::Task<void> editThenReload(QPointer<DynamicDetailController> c, QString id) {
    co_await toNamedForResult(editRoute(id));
    if (c)
        co_await c->pullData();
}

} // namespace

// The order matters. The three build steps create `_scroll`, `_lists` and the tab labels that the
// later lines use, and `selectTab(0)` does nothing until `buildLists` has filled the stack.
DynamicDetailPage::DynamicDetailPage(DynamicDetailController* controller, QWidget* parent)
    : QWidget(parent), _c(controller) {
    setObjectName(QStringLiteral("dynamicDetailPage"));
    fillBackground(this, post_style::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    buildTitleBar(column);
    buildBody(column);
    buildCommentBar(column);

    _scroll->viewport()->installEventFilter(this);
    // The controller turns the offset into a flag and updates "title" on a change, so scrolling
    // runs `rebuildTitle` at most once per crossing and not the whole `rebuild`.
    connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (_c)
            _c->setScrollOffset(v);
    });
    connect(controller, &DynamicDetailController::postMissing, this, [this] { closePanelPage(this); });
    reportWindowWidth(this, [c = QPointer<DynamicDetailController>(controller)](double width) {
        if (c)
            c->setWindowWidth(width);
    });
    buildLists();
    selectTab(0);
    follow(controller, this, [this] { rebuild(); });
    follow(
        controller, this, [this] { rebuildTitle(); }, QStringLiteral("title"));
}

void DynamicDetailPage::buildTitleBar(QVBoxLayout* column) {
    auto* title = new QWidget(this);
    title->setObjectName(QStringLiteral("detailTitleBar"));
    title->setFixedHeight(post_style::detailToolbar - 1);
    auto* tl = new QHBoxLayout(title);
    tl->setContentsMargins(6, 0, 6, 0);
    tl->setSpacing(6);
    auto* back = new TapArea([this] { closePanelPage(this); }, title);
    back->setObjectName(QStringLiteral("backButton"));
    back->setFixedSize(36, 36);
    (new QHBoxLayout(back))->addWidget(new GlyphIcon(LineIcon::back, 22, back));
    // A 22 pixel icon with 7 on either side fills the 36 pixel button exactly. The margins are set
    // after the layout is made, because the layout is created in the same expression that adds the
    // icon.
    back->layout()->setContentsMargins(7, 7, 7, 7);
    tl->addWidget(back);
    // The bar is built before the post has loaded, so the tap reads the record when it happens.
    // Without a record it does nothing.
    _author = new TapArea(
        [this] {
            if (_c && _c->post())
                navigation().toNamed(
                    routeText(QStringLiteral("/painter/detail"),
                              {{QStringLiteral("id"), ValueUtil::orEmpty(_c->post()->MemberId)},
                               {QStringLiteral("timeTag"), currentTimeTag()}}));
        },
        title);
    _author->setObjectName(QStringLiteral("titleAuthor"));
    auto* al = new QHBoxLayout(_author);
    al->setContentsMargins(0, 0, 0, 0);
    al->setSpacing(6);
    _avatarHolder = new QWidget(_author);
    _avatarHolder->setFixedSize(20, 20);
    (new QVBoxLayout(_avatarHolder))->setContentsMargins(0, 0, 0, 0);
    al->addWidget(_avatarHolder);
    _authorName = roleLabel(QString(), cards::TextRole::name, post_style::ink(), _author, true);
    // Lets the press through to `_author`, which handles the tap; the tab labels do the same for
    // their tabs.
    _authorName->setAttribute(Qt::WA_TransparentForMouseEvents);
    al->addWidget(_authorName, 1);
    tl->addWidget(_author, 1);
    auto* more = new TapArea([this] { openMore(); }, title);
    more->setObjectName(QStringLiteral("moreButton"));
    more->setFixedSize(36, 36);
    (new QHBoxLayout(more))->addWidget(new GlyphIcon(LineIcon::more, 22, more));
    more->layout()->setContentsMargins(7, 7, 7, 7);
    tl->addWidget(more);
    column->addWidget(title);
}

// Stacks the blocks in reading order, with the tab row directly above the lists. The goods and
// character blocks start as empty holders that `rebuild` fills. The body is made without a parent;
// `setWidget` hands it to the scroll area.
void DynamicDetailPage::buildBody(QVBoxLayout* column) {
    _scroll = new DetailScroll(this);
    _scroll->setObjectName(QStringLiteral("detailScroll"));
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = fillBackground(new QWidget, post_style::page());
    auto* bl = new QVBoxLayout(body);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->setSpacing(0);

    buildPostCard(bl, body);
    buildSponsorRow(bl, body);
    _goods = new QWidget(body);
    _goods->setObjectName(QStringLiteral("goodsBlock"));
    _goodsBox = new QVBoxLayout(_goods);
    _goodsBox->setContentsMargins(16, 8, 16, 8);
    bl->addWidget(_goods);

    _oc = new QWidget(body);
    _oc->setObjectName(QStringLiteral("ocBlock"));
    _ocBox = new QVBoxLayout(_oc);
    _ocBox->setContentsMargins(16, 8, 16, 8);
    bl->addWidget(_oc);

    buildTabRow(bl, body);
    _lists = new QStackedWidget(body);
    _lists->setObjectName(QStringLiteral("commentLists"));
    bl->addWidget(_lists);
    _scroll->setWidget(body);
    column->addWidget(_scroll, 1);
}

void DynamicDetailPage::buildCommentBar(QVBoxLayout* column) {
    const DetailCommentBar bar = detailCommentBar(
        this, 4, [this] { openCommentInput(); },
        [this] {
            if (_c)
                spawn(likePost(_c));
        },
        [this] { favourite(); });
    _comment = bar.comment;
    _like = bar.like;
    _like->setObjectName(QStringLiteral("likeButton"));
    _wish = bar.favourite;
    _wish->setObjectName(QStringLiteral("favouriteButton"));
    _view = bar.views;
    column->addWidget(bar.bar);
}

// The card stays hidden until there is a post to bind. `rebuild` takes the hidden card as the sign
// that this is the first fill.
void DynamicDetailPage::buildPostCard(QVBoxLayout* bl, QWidget* body) {
    DynamicCardOptions co;
    co.isDetail = true;
    // The callbacks live in the card's options, so they hold a guarded pointer to the controller
    // and not the page.
    const QPointer<DynamicDetailController> owner(_c);
    co.onVote = [owner](QString ids) { return votePost(owner, ids); };
    co.onRaffle = [owner] { return rafflePost(owner); };
    _card = new DynamicCard(post_card_server::withServer(co), body);
    _card->setObjectName(QStringLiteral("detailPostCard"));
    _card->hide();
    bl->addWidget(_card);
}

void DynamicDetailPage::buildSponsorRow(QVBoxLayout* bl, QWidget* body) {
    _sponsor = new TapArea(
        [this] {
            // The tap looks at the record again instead of trusting that the row is visible, since
            // a reload can have replaced it. The first tier's id opens the sponsor page.
            if (!_c || !_c->post() || !_c->post()->Tippings || _c->post()->Tippings->isEmpty())
                return;
            navigation().toNamed(
                QStringLiteral("/dynamic/sponsor"),
                {{QStringLiteral("tid"), ValueUtil::orEmpty(_c->post()->Tippings->first().TipId)}});
        },
        body);
    _sponsor->setObjectName(QStringLiteral("sponsorRow"));
    _sponsor->setFixedHeight(44);
    auto* sl = new QHBoxLayout(_sponsor);
    sl->setContentsMargins(16, 0, 12, 0);
    sl->addWidget(
        roleLabel(QStringLiteral("赞助者专属动态"), cards::TextRole::body, post_style::ink(), _sponsor));
    sl->addStretch();
    _sponsorCount = roleLabel(QString(), cards::TextRole::small, post_style::muted(), _sponsor);
    sl->addWidget(_sponsorCount);
    sl->addWidget(new GlyphIcon(LineIcon::chevron, 16, _sponsor));
    bl->addWidget(_sponsor);
}

void DynamicDetailPage::buildTabRow(QVBoxLayout* bl, QWidget* body) {
    auto* tabRow = new QWidget(body);
    tabRow->setFixedHeight(post_style::detailTabRow);
    auto* tr = new QHBoxLayout(tabRow);
    tr->setContentsMargins(16, 0, 16, 0);
    tr->setSpacing(14);
    tr->addWidget(
        roleLabel(QStringLiteral("全部评论"), cards::TextRole::title, post_style::ink(), tabRow, true));
    _countLabel = roleLabel(QStringLiteral("(0)"), cards::TextRole::small, post_style::muted(), tabRow);
    _countLabel->setObjectName(QStringLiteral("commentCount"));
    tr->addWidget(_countLabel);
    tr->addStretch();
    // Tab i has to stand for list i: `selectTab` uses one index for both the stack and `_tabs`.
    for (int i = 0; i < _c->tabTitles.size(); ++i) {
        auto* tab = new TapArea([this, i] { selectTab(i); }, tabRow);
        auto* tlay = new QHBoxLayout(tab);
        tlay->setContentsMargins(0, 0, 0, 0);
        QLabel* l = roleLabel(_c->tabTitles.at(i), cards::TextRole::small, post_style::muted(), tab);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        tlay->addWidget(l);
        _tabs << l;
        tr->addWidget(tab);
    }
    bl->addWidget(tabRow);
}

// Makes the three lists again only when the post's author, or whether the reader is that author,
// has changed. The comment cards take both as options when they are created, so lists built before
// the post arrived would keep the wrong ones. An ordinary reload finds the same key and leaves the
// lists, with their scroll positions, alone.
void DynamicDetailPage::buildLists() {
    if (!_c)
        return;
    // Author 7 seen by someone else gives "7|0", and by the author "7|1". Without a post the key
    // is empty.
    const QString owner = _c->post() ? ValueUtil::orEmpty(_c->post()->mbr_id) + QLatin1Char('|') +
                                           ValueUtil::orEmpty(_c->post()->isMyself)
                                     : QString();
    // Before the post has loaded the key is empty and could match `_listsFor`; the count test
    // makes sure the first call still builds the lists.
    if (owner == _listsFor && _lists->count() > 0)
        return;
    _listsFor = owner;
    // This is -1 while the stack is empty, which the `max` below turns into the first tab. On a
    // later build it keeps the tab the reader had open.
    const int current = _lists->currentIndex();
    while (_lists->count() > 0) {
        QWidget* w = _lists->widget(0);
        // `removeWidget` takes the list out of the stack but does not delete it, so that is done
        // by hand. The next list moves to index 0, which ends the loop at an empty stack.
        _lists->removeWidget(w);
        delete w;
    }
    const QPointer<DynamicDetailController> c = _c;
    CommentsCardOptions o;
    o.ownerMemberId = _c->post() ? ValueUtil::orEmpty(_c->post()->mbr_id) : QString();
    o.isOwner = _c->post() && ValueUtil::orEmpty(_c->post()->isMyself) == u"1";
    o.fromType = QStringLiteral("dynamics");
    o.emojiUrls = ZorvConfig::localEmojiUrls();
    detail_calls::connectCommentRows(o, c);
    o.onReply = [this](QString rid, QString, QString name) { openCommentInput(rid, name); };
    // The options are copied into each row factory, so the cards do not depend on the local `o`.
    // The tag ties the widget to the controller that `onInit` registered under the same index.
    for (int i = 0; i < _c->tabTitles.size(); ++i) {
        RowSpec<CommentsListModel> rows{
            [o](int) -> BoundRow<CommentsListModel>* { return new CommentsCard(o); }};
        RefreshListOptions<CommentsListModel> lo;
        lo.tag = _c->listTag(i);
        // The lists are as tall as the page's view, under the post: a picture centred in one
        // showed only its top under "全部评论 (0)". It stands right under the tabs instead.
        lo.emptyView = [] {
            EmptyViewOptions e = listEmptyOptions(QStringLiteral("目前还没有评论，尝试发送一条吧~"),
                                                  std::nullopt, kCommentsEmptyTop);
            e.centred = false;
            return new EmptyView(e);
        };
        QWidget* list = buildRefreshList<CommentsListModel, DynamicDetailTabPageController>(std::move(rows),
                                                                                            std::move(lo));
        list->setObjectName(QStringLiteral("commentList%1").arg(i));
        // Wheel and drag over a list arrive at its inner viewport, not at the outer one, so each
        // new list needs the filter too.
        if (auto* view = list->findChild<VirtualListView*>())
            view->viewport()->installEventFilter(this);
        _lists->addWidget(list);
    }
    _lists->setCurrentIndex(std::max(0, current));
    // New lists have no fixed height yet, and a rebuild need not come with a resize.
    fitLists();
}

int DynamicDetailPage::currentTab() const {
    return _lists->currentIndex();
}

// Null while the stack is empty; `scrollNested` then moves the outer area alone.
VirtualListView* DynamicDetailPage::currentList() const {
    QWidget* list = _lists->currentWidget();
    return list ? list->findChild<VirtualListView*>() : nullptr;
}

// Moves the page by `down` pixels, negative for up, and answers whether anything moved. Going down
// the outer area goes first: at 950 of 1000, a step of 100 moves it by 50 and the list by 50.
// Going up the list goes first: at offset 30, a step of 100 returns it to 0 and moves the outer
// area by 70. So the header leaves before the comments scroll, and comes back once they are at
// their top.
bool DynamicDetailPage::scrollNested(double down) {
    QScrollBar* outer = _scroll->verticalScrollBar();
    VirtualListView* inner = currentList();
    const int before = outer->value();
    const double innerBefore = inner ? inner->scrollOffset() : 0;
    if (down > 0) {
        const double take = std::min<double>(down, outer->maximum() - outer->value());
        outer->setValue(outer->value() + int(std::lround(take)));
        const double rest = down - take;
        if (rest > 0 && inner)
            inner->scrollToOffset(inner->scrollOffset() + rest);
    } else {
        double up = -down;
        if (inner && inner->scrollOffset() > 0) {
            const double take = std::min(up, inner->scrollOffset());
            inner->scrollToOffset(inner->scrollOffset() - take);
            up -= take;
        }
        // No limit is needed here: QScrollBar clamps the value to its range, so what goes past the
        // top is dropped.
        if (up > 0)
            outer->setValue(outer->value() - int(std::lround(up)));
    }
    // Compares positions instead of assuming the step was used, because at either end nothing
    // moves and the wheel filter passes that on.
    return outer->value() != before || (inner && inner->scrollOffset() != innerBefore);
}

// Handles events of the outer viewport and of widgets inside the comment stack; others go to the
// base class. Returning true keeps the event from the watched widget, which matters here because
// the widget would otherwise scroll a second time by itself.
bool DynamicDetailPage::eventFilter(QObject* watched, QEvent* event) {
    const bool outerView = watched == _scroll->viewport();
    if (!outerView) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !_lists->isAncestorOf(w))
            return QWidget::eventFilter(watched, event);
    }
    if (outerView && event->type() == QEvent::Resize) {
        // The lists take the scrolled view's height less the tab row, so they follow its size.
        fitLists();
        // The scroll area still has to see its own resize.
        return false;
    }
    switch (event->type()) {
    case QEvent::Wheel: {
        auto* we = static_cast<QWheelEvent*>(event);
        const QPoint angle = we->angleDelta();
        if (std::abs(angle.x()) > std::abs(angle.y())) {
            // A sideways swipe moves to the neighbouring list.
            _swipe += angle.x();
            // Trackpads send a swipe in small pieces, so they are added up: three of 40 reach 120
            // and change the tab once, then the sum starts again. A positive sum goes to the
            // previous tab. At the first and last tab `selectTab` ignores the step.
            if (std::abs(_swipe) >= 120) {
                selectTab(currentTab() + (_swipe > 0 ? -1 : 1));
                _swipe = 0;
            }
            return true;
        }
        // Pixel deltas are used as they are when the device sends them. Otherwise one notch of 120
        // at 3 lines per notch gives 1 * 3 * 20 = 60 pixels. Qt counts wheel-up as positive while
        // `scrollNested` counts down as positive, hence the minus sign. Over the outer viewport
        // the event is taken even when nothing moved.
        const double px = !we->pixelDelta().isNull()
                              ? we->pixelDelta().y()
                              : angle.y() / 120.0 * QApplication::wheelScrollLines() * 20;
        // Going up at the very top, the list's own pull to refresh takes the wheel.
        return scrollNested(-px) || outerView;
    }
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton) {
            // The press is noted but passed on, so buttons and links under the pointer still get
            // it. Global positions are kept because the content moves under the pointer during a
            // drag.
            _pressed = true;
            _dragging = false;
            _pressAt = _dragAt = me->globalPosition();
        }
        return false;
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (!_pressed || !(me->buttons() & Qt::LeftButton))
            return false;
        const QPointF at = me->globalPosition();
        // Small movements within the threshold still count as a click.
        if (!_dragging && (at - _pressAt).manhattanLength() < AppScrollBehavior::kDragThreshold)
            return false;
        _dragging = true;
        // Moving the pointer up from 300 to 280 gives 20, which scrolls down, so the content
        // follows the finger. `_dragAt` then moves on, and each event adds just its own step.
        scrollNested(_dragAt.y() - at.y());
        _dragAt = at;
        return true;
    }
    case QEvent::MouseButtonRelease: {
        // Copied before the reset below, since both the swipe test and the return value need it.
        const bool dragged = _dragging;
        const QPointF moved = static_cast<QMouseEvent*>(event)->globalPosition() - _pressAt;
        _pressed = false;
        _dragging = false;
        // A drag changes the tab when it is clearly sideways: 100 across and 30 down passes (100 >
        // 80 and 100 > 60), while 100 across and 60 down does not (100 is not above 120). Dragging
        // to the right shows the previous tab.
        if (dragged && std::abs(moved.x()) > 80 && std::abs(moved.x()) > 2 * std::abs(moved.y()))
            selectTab(currentTab() + (moved.x() > 0 ? -1 : 1));
        return dragged; // a drag ends without a click on what lies under the pointer
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void DynamicDetailPage::selectTab(int index) {
    // Callers pass the current index plus or minus one without checking it, so swiping past either
    // end relies on this return.
    if (index < 0 || index >= _lists->count())
        return;
    _lists->setCurrentIndex(index);
    for (int i = 0; i < _tabs.size(); ++i) {
        QFont f = _tabs[i]->font();
        f.setBold(i == index);
        _tabs[i]->setFont(f);
        setLabelColor(_tabs[i], i == index ? post_style::ink() : post_style::muted());
    }
}

// The visible comment list is as high as the scrolled view: once the header has scrolled
// away, the list scrolls by itself.
void DynamicDetailPage::fitLists() {
    // The tab row is left out so that it stays in view above a list when the outer area is at its
    // end. With a row of 40, a view of 700 gives lists of 660, and a view of 200 gives the minimum
    // of 240.
    const int h = std::max(240, _scroll->viewport()->height() - post_style::detailTabRow);
    for (int i = 0; i < _lists->count(); ++i)
        _lists->widget(i)->setFixedHeight(h);
    _lists->setFixedHeight(h);
}

void DynamicDetailPage::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    fitLists();
}

// Runs for "title" updates and from `rebuild`. The author appears when the header has scrolled
// away and a post is loaded; with either missing both widgets are hidden.
void DynamicDetailPage::rebuildTitle() {
    if (!_c)
        return;
    const bool shown = _c->scrollFlag() == u"1" && _c->post();
    _avatarHolder->setVisible(shown);
    _authorName->setVisible(shown);
    if (shown) {
        _authorName->setText(ValueUtil::orEmpty(_c->post()->mbr_FirstName));
        // The picture is made the first time the author is shown. The count test keeps later calls
        // from adding another beside it.
        if (_avatarHolder->layout()->count() == 0)
            _avatarHolder->layout()->addWidget(
                detailPicture(ValueUtil::orEmpty(_c->post()->mbr_pic), 20, 20, 10, _avatarHolder));
    }
}

void DynamicDetailPage::rebuild() {
    if (!_c)
        return;
    // The post's first answer: the card and the blocks it shows are laid out on the next turn, and
    // painted on one after it.
    if (_c->post() && _card->isHidden())
        holdPaintOverLayout(this);
    // Comes before the rest because the first answer can change the author key, and the lists must
    // then be built for the new one.
    buildLists();
    rebuildTitle();
    // A reference into the controller, not a copy. It holds because this function does not wait
    // for anything, so no reload can replace the record midway.
    const std::optional<DynamicListModel>& p = _c->post();
    if (p) {
        _card->bind(*p);
        _card->show();
    } else {
        _card->hide();
    }
    // A missing list and an empty one both count as no tiers, and the sponsor row is hidden.
    const bool tiers = p && p->Tippings && !p->Tippings->isEmpty();
    _sponsor->setVisible(tiers);
    if (tiers)
        _sponsorCount->setText(counts::shownWith(u"", p->TippingTotal, u"人已解锁"));

    // Emptied before the check, so a reload in which the goods are gone leaves no old row behind,
    // and one that still has them does not add a second. The character block below follows the
    // same order.
    clearLayout(_goodsBox);
    const bool goods = p && !ValueUtil::isEmptyString(p->GoodsTitle);
    _goods->setVisible(goods);
    if (goods) {
        _goodsBox->addWidget(
            roleLabel(QStringLiteral("TA的推荐"), cards::TextRole::title, post_style::ink(), _goods, true));
        _goodsBox->addWidget(detailGoodsRow(*p, &ValueUtil::shownText, _goods));
    }

    clearLayout(_ocBox);
    const bool ocs = p && p->DynamicOCs && !p->DynamicOCs->isEmpty();
    _oc->setVisible(ocs);
    if (ocs) {
        _ocBox->addWidget(roleLabel(QStringLiteral("所属角色档案："), cards::TextRole::title,
                                    post_style::ink(), _oc, true));
        _ocBox->addWidget(detailCharacterStrip(*p->DynamicOCs, false, _oc));
    }

    // A count that could not be read shows no figure (never "(abc)" nor a made-up 0).
    _countLabel->setText(p ? counts::shownWith(u"(", p->contactNum, u")") : QString());
    _comment->set(LineIcon::comment, (p ? p->contactNum.text() : QString()));
    // The marks are texts: "on" fills the icon, and any other value or a missing one leaves it
    // outlined.
    const bool liked = p && ValueUtil::orEmpty(p->up_on) == u"on";
    _like->set(liked ? LineIcon::heartFilled : LineIcon::heart, (p ? p->UpNum.text() : QString()));
    const bool wished = p && ValueUtil::orEmpty(p->wish_on) == u"on";
    _wish->set(wished ? LineIcon::starFilled : LineIcon::star, (p ? p->wishNum.text() : QString()));
    const bool views = p && ValueUtil::orEmpty(p->ViewType) == u"1";
    _view->set(views ? LineIcon::eye : LineIcon::eyeClosed, (p ? p->ViewNum.text() : QString()), views);
}

// Without a `rid` the sheet opens for a comment on the post itself; with one it is a reply, and
// `replyName` names whom it answers.
void DynamicDetailPage::openCommentInput(const QString& rid, const QString& replyName) {
    if (_c)
        openCommentSheet({_c->did, rid, QString()}, {true, replyName, this});
}

void DynamicDetailPage::favourite() {
    spawn(favouriteFlow(this, _c));
}

void DynamicDetailPage::showFavouriteSnackbar(const QString& entryId) {
    // A second favourite within three seconds replaces the snackbar instead of stacking another on
    // it.
    delete _snackbar;
    const QPointer<DynamicDetailController> c = _c;
    _snackbar = posts::favouriteSnackbar(this, [this, c, entryId] {
        // The snackbar that holds this action goes away: nothing captured is used after that.
        const QPointer<DynamicDetailController> logic = c;
        const QString entry = entryId;
        _snackbar->hide();
        // The action runs from inside the snackbar, so deleting it at once would destroy the
        // object whose code is still running. `_snackbar` is cleared right away, so the timer
        // below no longer takes it for the current one.
        _snackbar->deleteLater();
        _snackbar = nullptr;
        showFavoriteDialog(this, QStringLiteral("dynamic-wish"),
                           [logic, entry](QString folder, PanelClose close) {
                               return detail_calls::moveFavouriteThenClose(logic, folder, entry, close);
                           });
    });
    QPointer<QWidget> shown = _snackbar;
    // Each timer ends just its own snackbar. If one appears at 0 s and another replaces it at 2 s,
    // the first timer finds `shown` null at 3 s, and the second snackbar stays until 5 s. With the
    // page as context the timer does not fire after the page is gone.
    QTimer::singleShot(3000, this, [this, shown] {
        if (shown && shown == _snackbar) {
            delete _snackbar;
            _snackbar = nullptr;
        }
    });
}

// Picks the entries by owner and kind of post. The author gets edit, share and delete, without
// edit when there is a crowdfunding title; someone else gets share and report. A post that has not
// loaded counts as someone else's. The record is copied and the actions keep the texts they need,
// so a reload while the sheet is open does not pull data from under them.
QList<cards::SheetEntry> DynamicDetailPage::moreEntries() {
    const std::optional<DynamicListModel> p = _c ? _c->post() : std::nullopt;
    const QString id = p ? ValueUtil::orEmpty(p->id) : QString();
    const QString isMyself = p ? ValueUtil::shownOr(p->isMyself, QStringLiteral("0")) : QStringLiteral("0");
    const QString authorId = p ? ValueUtil::orEmpty(p->mbr_id) : QString();
    const QString kind =
        p ? ValueUtil::shownOr(p->GroupId, QStringLiteral("object")) : QStringLiteral("object");
    const bool noTiers = !p || !p->Tippings || p->Tippings->isEmpty();
    const bool crowdfunding = p && !ValueUtil::isEmptyString(p->crowdsTitle);
    const QPointer<DynamicDetailController> c = _c;
    const QPointer<DynamicDetailPage> self(this);
    QList<cards::SheetEntry> out;
    if (isMyself != u"0" && !crowdfunding)
        out << cards::SheetEntry{QStringLiteral("编辑"), {}, {}, [c, id] { spawn(editThenReload(c, id)); }};
    // Sharing stays in the menu for a post with sponsor tiers, but the tap answers with a toast
    // instead of the share sheet.
    out << cards::SheetEntry{QStringLiteral("分享"), {}, {}, [self, noTiers] {
                                 if (!noTiers)
                                     feedback().toast(QStringLiteral("发电动态不可分享"));
                                 else if (self)
                                     self->openShare();
                             }};
    if (isMyself == u"0")
        out << cards::SheetEntry{QStringLiteral("举报"), {}, {}, [kind, id, authorId] {
                                     navigation().toNamed(routeText(QStringLiteral("/complaints"),
                                                                    {{QStringLiteral("type"), kind},
                                                                     {QStringLiteral("id"), id},
                                                                     {QStringLiteral("toUid"), authorId}}));
                                 }};
    else
        out << cards::SheetEntry{QStringLiteral("删除"), {}, {}, [self, c] {
                                     // The sheet and the dialog each wait for the reader, so the
                                     // page is checked when the entry is tapped, and the guarded
                                     // pointers are passed on into the confirmation.
                                     if (self)
                                         showConfirmDialog(self, QStringLiteral("确定删除?"), [self, c] {
                                             spawn(detail_calls::deleteWorkThenClose(self, c));
                                         });
                                 }};
    return out;
}

void DynamicDetailPage::openMore() {
    cards::showActionSheet(this, moreEntries());
}

// Without a post the texts stay empty and the sheet still opens.
void DynamicDetailPage::openShare() {
    const std::optional<DynamicListModel> p = _c ? _c->post() : std::nullopt;
    posts::ShareContent content;
    content.pagePath = ShareUtils::kPost;
    content.id = p ? ValueUtil::orEmpty(p->ProId) : QString();
    content.title = p ? ValueUtil::orEmpty(p->shareTitle) : QString();
    content.description = p ? ValueUtil::orEmpty(p->shareDesc) : QString();
    content.image = p ? ValueUtil::orEmpty(p->shareImage) : QString();
    posts::showShareSheet(this, content);
}

// ---- registration

namespace {

// Registers a factory under the tag `tagFor` builds from the same route. The id and time tag are
// copied into it, so the route need not outlive this call.
void bindDetail(const RouteInfo& route) {
    const QString did = DynamicDetailController::idOf(route);
    const QString tag = DynamicDetailController::timeTagOf(route);
    di().lazyPut<DynamicDetailController>(
        [did, tag] { return std::make_unique<DynamicDetailController>(did, tag); },
        DynamicDetailController::tagFor(route));
}

// A constant at namespace scope, so the page registers itself during static initialisation,
// without a call from elsewhere.
const PageRegistered kDetailRegistered = registerTaggedPage<DynamicDetailPage, DynamicDetailController>(
    PageName::DynamicDetailPage, BindingName::DynamicDetailBinding, &bindDetail);

} // namespace

} // namespace kavri

#include "moc_dynamic_detail_page.cpp"

// The story detail page: the author in the pinned bar, the story with its series steps folding away
// above the comments, the three orders of the comments, and the bottom bar with the comment field
// and the comment, like and view counters.
#include "kavri_app/component/appbar/app_bars.h"
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/icons/line_icons.h"
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/util/comment_actions.h"
#include "kavri_app/component/util/dialog_util.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/comments_card.h"
#include "kavri_app/component/widgets/long_text.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/done_at_once.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/models/count.h"
#include "kavri_app/pages/home/oc/story/detail/comment_logic.h"
#include "kavri_app/pages/home/oc/story/detail/oc_story_detail_logic.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/oc_style.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

namespace kavri {

namespace {

// Height of the pinned bar as this page counts on it. The story column leaves this much room above
// its title, the menu tap is this tall, and place() takes it as the folded height while there is
// no header yet.
constexpr int kStoryBar = 56;

// A tap target with its label, for the steps, the sort labels and the author row.
class StoryTap final : public Label {
public:
    // The object name is how a label is found among its siblings. The callback is kept by value,
    // so whatever it captures lives as long as the tap does.
    StoryTap(const QString& name, std::function<void()> onTap) : _onTap(std::move(onTap)) {
        setObjectName(name);
        setCursor(Qt::PointingHandCursor);
    }
    void setOnTap(std::function<void()> onTap) { _onTap = std::move(onTap); }
    // A step's callback calls setID on the logic this page follows, and rebuild() deletes the
    // header that holds the steps. The tap may therefore be gone when the callback returns, so
    // nothing here may touch a member after the call.
    void tap() { callCopy(_onTap); }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton)
            tap();
    }

private:
    std::function<void()> _onTap;
};

// The folding part: its height is what its layout needs at its width.
class StoryColumn final : public QWidget {
public:
    using QWidget::QWidget;
    // The width is the column's own, or the parent's when its own is zero, or 375 when there is no
    // parent either. The height has to be asked for at that width, because the wrapped title and
    // the long text grow taller as the column gets narrower.
    QSize sizeHint() const override {
        const int w = width() > 0 ? width() : (parentWidget() ? parentWidget()->width() : 375);
        return {w, heightAtWidth(layout(), w)};
    }
};

// An icon over a number, 28 by 28 and its count.
class StoryCounter final : public QWidget {
public:
    // An empty callback makes a plain display: the comment and view counters pass none and keep
    // the normal cursor, while the like counter gets the hand.
    StoryCounter(const QString& name, std::function<void()> onTap) : _onTap(std::move(onTap)) {
        setObjectName(name);
        // The painting relies on this size. The icon is 28 wide and starts at (44 - 28) / 2 = 8,
        // filling 2 to 30 from the top, and the number is centred in the band from 32 to 48, which
        // leaves 2 pixels below it.
        setFixedSize(44, 50);
        if (_onTap)
            setCursor(Qt::PointingHandCursor);
    }
    // Sets what is painted and has nothing to do with visibility. It hides QWidget::show() for
    // callers holding a StoryCounter pointer, so those cannot call the plain show() without naming
    // QWidget. The fields are read at paint time, hence the update().
    void show(LineIcon icon, const QString& count) {
        _icon = icon;
        _count = count;
        update();
    }
    const QString& count() const { return _count; }
    LineIcon icon() const { return _icon; }
    void tap() { callCopy(_onTap); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintIcon(p, _icon, QRectF((width() - 28) / 2.0, 2, 28, 28), oc_style::ink());
        p.setPen(oc_style::secondary());
        p.setFont(pixelFont(11));
        p.drawText(QRectF(0, 32, width(), 16), Qt::AlignCenter, _count);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton)
            tap();
    }

private:
    std::function<void()> _onTap;
    LineIcon _icon = LineIcon::comment;
    QString _count;
};

// The pointer is taken by value on purpose: a coroutine keeps its parameters in its own frame,
// while the captures of a lambda go away with the lambda. That is why the tap handlers spawn these
// free functions instead of being coroutines themselves. A logic that is already gone makes the
// task end without doing anything.
QCoro::Task<void> storyLikeTap(QPointer<OCStoryDetailLogic> c) {
    if (c)
        co_await c->ocStoryLike();
}

QCoro::Task<void> storyDeleteTap(QPointer<OCStoryDetailLogic> c) {
    if (c)
        co_await c->ocStoryDelete();
}

// An empty rid posts a comment on the story itself, and the id of a comment posts a reply to it.
// The draft is moved on, so it must not be read after the call.
QCoro::Task<void> storyCommentPost(QPointer<OCStoryDetailLogic> c, CommentDraft draft, QString rid) {
    if (c)
        co_await c->doComment(std::move(draft), rid);
}

// The page has no layout: place() sets the geometry of the header, the comment bar, the list and
// the bottom bar by hand. A change in the logic leads to rebuild(), which renews the header if the
// story differs, refreshes the counters, makes the list once and ends in place(). Wheel movement
// changes _fold or the list's offset and ends in place() too, so _fold is the state shared between
// scrolling and geometry.
class OCStoryDetailView final : public QWidget {
public:
    // The bars, counters and card options are made first and the followers attached last, because
    // rebuild() and showCommentBar() use these widgets without checking them for null.
    explicit OCStoryDetailView(OCStoryDetailLogic* c) : _c(c) {
        setObjectName(QStringLiteral("OCStoryDetailView"));
        fillBackground(this, oc_style::card());
        QPointer<OCStoryDetailView> self(this);
        // The comment header: the count and the three orders.
        _commentBar = new QWidget(this);
        _commentBar->setObjectName(QStringLiteral("storyCommentBar"));
        fillBackground(_commentBar, oc_style::card());
        // place() reads this height back from the widget to find where the list starts, so a
        // change here moves the list along with it.
        _commentBar->setFixedHeight(44);
        auto* cl = new QHBoxLayout(_commentBar);
        cl->setContentsMargins(oc_style::inset, 0, oc_style::inset, 0);
        _commentTotal = textLabel(QString(), 15, oc_style::ink(), true);
        _commentTotal->setObjectName(QStringLiteral("storyCommentTotal"));
        cl->addWidget(_commentTotal);
        cl->addStretch(1);
        // The labels go into _sortLabels in the order of the sorts table. showCommentBar() pairs
        // the two by index, so nothing else may be appended to that list or inserted between.
        for (const auto& [label, key] : OCStoryDetailLogic::sorts) {
            const QString sortKey = key;
            // The comment logic is looked up at tap time and may be missing by then. Tapping the
            // order that is already active does nothing, so it does not set the same sort again.
            auto* tap = new StoryTap(QStringLiteral("storySort_") + key, [self, sortKey] {
                if (self && self->comments() && self->comments()->sort() != sortKey)
                    self->comments()->setSort(sortKey);
            });
            tap->setText(label);
            tap->setContentsMargins(8, 0, 0, 0);
            _sortLabels.append(tap);
            cl->addWidget(tap);
        }
        // The comments.
        CommentsCardOptions o;
        o.fromType = QStringLiteral("story");
        o.emojiUrls = ZorvConfig::localEmojiUrls();
        QPointer<OCStoryDetailLogic> logic(c);
        // Not a coroutine itself: it hands back the logic's own task, or one already finished with
        // false when the logic is gone. The lambda's captures thus need not outlive the call.
        o.onLike = [logic](QString rid) -> QCoro::Task<bool> {
            if (!logic)
                return doneAtOnce(false);
            return logic->doLikeComment(rid);
        };
        // Goes through the static coroutine below, which carries its own copies of the pointer and
        // the id.
        o.onDelete = [logic](QString rid) -> QCoro::Task<void> { return storyDeleteComment(logic, rid); };
        // The middle argument is not needed here. The callbacks hold a guarded pointer to the
        // logic and nothing of the view, so a sheet that is still open when the page goes away
        // finds a null pointer instead of a dead one.
        o.onReply = [logic](QString rid, QString, QString name) {
            if (!logic)
                return;
            CommentSheetOptions sheet;
            sheet.isAudio = false;
            sheet.replyMemberName = name;
            DialogUtil::showCommentsEmojiPage(
                [logic, rid](const QVariantList& values) {
                    // The rid of the tapped comment goes along, which makes the post a reply. An
                    // empty member name is passed to the sheet as no name at all.
                    spawn(storyCommentPost(logic, CommentDraft::fromSheet(values), rid));
                },
                false, name.isEmpty() ? std::nullopt : std::optional<QString>(name));
        };
        // Unfinished at this point: rebuild() adds the owner's member id and the isOwner flag once
        // they are known, and the rows take a copy of the whole when they are created.
        _cardOptions = o;
        // The bottom bar.
        _bar = new QWidget(this);
        _bar->setObjectName(QStringLiteral("storyBottomBar"));
        fillBackground(_bar, oc_style::card());
        _bar->setFixedHeight(oc_style::bottomBarHeight);
        auto* bl = new QHBoxLayout(_bar);
        bl->setContentsMargins(oc_style::inset, 8, oc_style::inset, 22);
        // This looks like an input field but is a label: a tap opens the comment sheet, and the
        // text is typed there.
        auto* field = new StoryTap(QStringLiteral("storyCommentField"), [logic] {
            if (!logic)
                return;
            DialogUtil::showCommentsEmojiPage(
                [logic](const QVariantList& values) {
                    // The empty id marks a comment on the story, in contrast to the reply above,
                    // which passes the id of a comment.
                    spawn(storyCommentPost(logic, CommentDraft::fromSheet(values), QString()));
                },
                true, std::nullopt);
        });
        field->setText(QStringLiteral("发表一下意见吧~"));
        field->setMinimumHeight(36);
        field->setContentsMargins(14, 0, 14, 0);
        // The radius is half the minimum height of 36, so at that height the ends are half
        // circles. If the height changes, the radius has to change with it.
        field->setStyleSheet(QStringLiteral("QLabel{background:%1;border-radius:18px;color:%2;}")
                                 .arg(oc_style::fill().name(), oc_style::hint().name()));
        bl->addWidget(field, 1);
        _comments = new StoryCounter(QStringLiteral("storyComment"), {});
        _likes = new StoryCounter(QStringLiteral("storyLike"), [logic] { spawn(storyLikeTap(logic)); });
        _views = new StoryCounter(QStringLiteral("storyViews"), {});
        bl->addWidget(_comments);
        bl->addWidget(_likes);
        bl->addWidget(_views);

        // This follower covers the whole page. Repeated notifications are cheap for the header,
        // because rebuild() compares a key before it makes a new one.
        follow(c, this, [this] { rebuild(); });
        // The comment list is followed separately under its refreshId, and its changes touch just
        // the comment bar, leaving the header and the list widget alone.
        if (CommentLogic* list = comments())
            follow(
                list, this, [this] { showCommentBar(); }, list->pagingState().refreshId);
        // The same page can sit in a panel or on the navigation stack. An embedded one has to
        // close its panel, since going back would act on the navigation instead.
        connect(c, &OCStoryDetailLogic::leave, this, [this] {
            if (PanelScope::isEmbedded(this))
                closePanelPage(this);
            else
                navigation().back();
        });
        // An edit that was published shows here.
        _events = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
            // The id is read from the logic when the event arrives and not captured beforehand,
            // because the steps can move this page to another story in the series.
            if (_c && e.is(EventKind::storyManagementAdd) && e.id() == _c->id())
                spawn(_c->loadData(false));
        });
    }

    // Null once the logic is gone, so callers have to check the result each time.
    CommentLogic* comments() const { return _c ? _c->comments() : nullptr; }
    CommentsCardOptions cardOptions() const { return _cardOptions; }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        place();
    }
    // Installed by ensureList() on the list's viewports. Returning true keeps the wheel event from
    // the list, which would otherwise scroll by itself while the story is still unfolded above it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Wheel) {
            // Qt reports 120 for one notch of a common wheel, positive when turned away from the
            // user. A notch towards the user gives -120 and so +60 pixels, and a finer device
            // reporting -30 gives +15. A positive delta means further down the page.
            wheel(-static_cast<QWheelEvent*>(event)->angleDelta().y() / 120.0 * 60);
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    // Covers the parts of the page outside the list, with the same scale, so the story folds alike
    // wherever the pointer is.
    void wheelEvent(QWheelEvent* e) override { wheel(-e->angleDelta().y() / 120.0 * 60); }

private:
    // Static and with its arguments by value, so a delete that is still running does not depend on
    // the view.
    static QCoro::Task<void> storyDeleteComment(QPointer<OCStoryDetailLogic> logic, QString rid) {
        if (logic)
            co_await logic->doDeleteComment(rid);
    }

    // The rows know the story's author, so the list is made once the story is there.
    void ensureList() {
        // rebuild() calls this on each change. The first test keeps it to a single list, and the
        // others postpone that list until there is a story.
        if (_list || !_c || !_c->story())
            return;
        QPointer<OCStoryDetailView> self(this);
        RefreshListOptions<CommentsListModel> lo;
        // Has to be the tag under which bindStoryDetail() registered the comment logic, which is
        // built from the route's timeTag. With another tag the list would not be working on the
        // logic that the comment bar follows.
        lo.tag = CommentLogic::tagFor(_c->timeTag());
        lo.isShowMore = false;
        lo.emptyTitle = QStringLiteral("目前还没有评论，尝试发送一条吧~");
        _list = buildRefreshList<CommentsListModel, CommentLogic>(
            RowSpec<CommentsListModel>{[self](int) -> BoundRow<CommentsListModel>* {
                // A row copies the options at the moment it is made. The owner fields must
                // therefore be in _cardOptions before the list exists, which is why rebuild()
                // fills them ahead of ensureList().
                return new CommentsCard(self ? self->cardOptions() : CommentsCardOptions{});
            }},
            std::move(lo));
        // Changing the parent hides a widget in Qt, so the show() below is needed for the list to
        // appear in a page that is already visible.
        _list->setParent(this);
        _list->setObjectName(QStringLiteral("storyComments"));
        _list->show();
        for (VirtualListView* v : _list->findChildren<VirtualListView*>())
            v->viewport()->installEventFilter(this);
    }

    // Null until ensureList() has run, so wheel() can still fold the story while there are no
    // comments to scroll.
    VirtualListView* listView() const { return _list ? _list->findChild<VirtualListView*>() : nullptr; }

    // The story folds away first, then the comments move; back up, the comments return first.
    void wheel(double delta) {
        if (!_header)
            return;
        // The distance the header can shrink. _fold moves between 0, fully open, and this value,
        // where the pinned part is left.
        const double range = _header->maxExtent() - _header->minExtent();
        VirtualListView* list = listView();
        if (delta > 0) {
            // Going down, the header takes what it still can and the list gets the rest. With a
            // range of 300, a fold of 280 and a delta of 60, the fold becomes 300, which uses 20,
            // and the list scrolls by the other 40.
            const double fold = std::min(range, _fold + delta);
            const double rest = delta - (fold - _fold);
            _fold = fold;
            if (rest > 0 && list)
                list->scrollToOffset(list->scrollOffset() + rest);
        } else if (list && list->scrollOffset() > 0) {
            // Going up, the list returns to its top before the header moves. At an offset of 40 a
            // delta of -60 stops at 0, and the 20 left over are dropped: the story begins to
            // unfold with the next wheel step.
            list->scrollToOffset(std::max(0.0, list->scrollOffset() + delta));
        } else {
            _fold = std::max(0.0, _fold + delta);
        }
        place();
    }

    void rebuild() {
        if (!_c)
            return;
        const std::optional<OcStoryDetailModel>& s = _c->story();
        // Names the story the header was built from. A missing field and an empty one count as the
        // same, and no story at all gives an empty key. A change in a field outside this key does
        // not renew the header, so a new part of the story that should update there has to be
        // added here.
        const QString key = s ? ValueUtil::orEmpty(s->id) + ValueUtil::orEmpty(s->Title) +
                                    ValueUtil::orEmpty(s->Contents) + ValueUtil::orEmpty(s->LastStoryId) +
                                    ValueUtil::orEmpty(s->NextStoryId) + s->CurStory.text() + u'/' +
                                    s->TotalStory.text()
                              : QString();
        // The null test is needed besides the key: before the story arrives the key is empty and
        // so is _shownKey, and without that test the page would start with no bar and no way back.
        if (!_header || key != _shownKey) {
            _shownKey = key;
            // Remembered before the old header is deleted. A replaced header means other content,
            // so the page returns to its unfolded top, whereas the first header leaves _fold as it
            // is.
            const bool stepped = _header != nullptr;
            delete _header;
            _header = buildHeader();
            _header->setParent(this);
            _header->show();
            if (stepped)
                _fold = 0;
        }
        // Taken from the story, while the total in the comment bar comes from the paging state of
        // the list, so the two are refreshed by different calls.
        _comments->show(LineIcon::comment, s ? Count(s->ContactNum).text() : QStringLiteral("0"));
        // The heart and its number are read from the logic and not from the story, so they are up
        // to date whenever the logic notifies, even if the story's key is unchanged.
        _likes->show(_c->isLiked() ? LineIcon::heartFilled : LineIcon::heart,
                     QString::number(_c->likeCount()));
        _views->show(LineIcon::eye, s ? Count(s->ViewNum).text() : QStringLiteral("0"));
        _cardOptions.ownerMemberId = s ? ValueUtil::orEmpty(s->MemberId) : QString();
        _cardOptions.isOwner = _c->isAuthor();
        ensureList();
        showCommentBar();
        // Comes last, because a new header or a list just made has no position until place() gives
        // it one.
        place();
    }

    SliverAppBar* buildHeader() {
        QPointer<OCStoryDetailView> self(this);
        // A copy, so that the strings taken from it for the builders below do not depend on the
        // logic keeping its story.
        const std::optional<OcStoryDetailModel> s = _c->story();
        SliverAppBarSpec spec;
        spec.collapsedColor = oc_style::card();
        spec.expandedColor = oc_style::card();
        const QString face = s ? ValueUtil::orEmpty(s->Face) : QString();
        const QString name = s ? ValueUtil::orEmpty(s->FirstName) : QString();
        const QString member = s ? ValueUtil::orEmpty(s->MemberId) : QString();
        // Handed over as a builder that makes a new row per call, because the collapsed and the
        // expanded bar both use it and a widget can have just one parent. It captures plain
        // strings, so it can run at any later time.
        const auto author = [face, name, member]() -> QWidget* {
            auto* row = new QWidget;
            row->setObjectName(QStringLiteral("storyAuthor"));
            auto* l = new QHBoxLayout(row);
            l->setContentsMargins(0, 0, 0, 0);
            l->setSpacing(6);
            // The member's page is opened with a fresh timeTag, as the story pages are, so that
            // this visit has its own.
            auto* avatar = new StoryTap(QStringLiteral("storyAuthorAvatar"), [member] {
                navigation().toNamed(routeText(
                    QStringLiteral("/painter/detail"),
                    {{QStringLiteral("id"), member}, {QStringLiteral("timeTag"), currentTimeTag()}}));
            });
            avatar->setFixedSize(20, 20);
            auto* picture =
                face.isEmpty() ? new QWidget : ImageHelper::loadCirImage(cards::pictureAddress(face), 10);
            picture->setParent(avatar);
            picture->setGeometry(0, 0, 20, 20);
            // The picture covers the whole avatar. Letting the mouse pass through it is what makes
            // the click reach the tap underneath.
            picture->setAttribute(Qt::WA_TransparentForMouseEvents);
            l->addWidget(avatar);
            l->addWidget(plainTextLabel(name, oc_style::bodyFontSize, oc_style::ink(), true));
            l->addStretch(1);
            return row;
        };
        const auto back = [] { return UtilsHelper::customNavBlackBt(oc_style::secondary()); };
        const auto more = [self]() -> QWidget* {
            auto* tap = new StoryTap(QStringLiteral("storyMore"), [self] {
                if (self)
                    self->openMenu();
            });
            tap->setFixedSize(44, kStoryBar);
            auto* icon = UtilsHelper::buildActMoreBlack(oc_style::secondary());
            icon->setParent(tap);
            icon->setAttribute(Qt::WA_TransparentForMouseEvents);
            // Centres the icon by its size hint: an icon of 24 by 24 would go to x = (44 - 24) / 2
            // = 10 and y = (56 - 24) / 2 = 16.
            icon->move((44 - icon->sizeHint().width()) / 2, (kStoryBar - icon->sizeHint().height()) / 2);
            return tap;
        };
        // Both states get the same builders, so the row with the back button, the author and the
        // menu keeps its look while the story folds beneath it.
        spec.collapsed = {back, author, more, false};
        spec.expanded = {back, author, more, false};
        // Before the story is loaded the header has just its bar. The background is added by the
        // rebuild that follows once the key is no longer empty.
        if (s)
            spec.background = buildStory(*s);
        auto* bar = new SliverAppBar(std::move(spec));
        bar->setObjectName(QStringLiteral("storyAppBar"));
        return bar;
    }

    QWidget* buildStory(const OcStoryDetailModel& s) {
        auto* column = new StoryColumn;
        column->setObjectName(QStringLiteral("storyBody"));
        fillBackground(column, oc_style::card());
        auto* v = new QVBoxLayout(column);
        // The column begins at the very top of the header, behind the pinned bar. The margin of 56
        // + 8 = 64 brings the title out below it.
        v->setContentsMargins(0, kStoryBar + 8, 0, 0);
        v->setSpacing(10);
        // The column itself has no side margins, so that the bands can run from edge to edge.
        // Texts are wrapped in a box that brings the margin with it.
        const auto inset = [](QWidget* w) {
            auto* box = new QWidget;
            auto* l = new QHBoxLayout(box);
            l->setContentsMargins(oc_style::inset, 0, oc_style::inset, 0);
            l->addWidget(w);
            return box;
        };
        QLabel* title = plainTextLabel(ValueUtil::orEmpty(s.Title), 20, oc_style::ink(), true);
        title->setObjectName(QStringLiteral("storyTitle"));
        title->setWordWrap(true);
        v->addWidget(inset(title));
        // A story is many screens, and the folding header asks its height at every question:
        // laid out a screen at first and once per width, as typed.
        auto* contents = new LongText(ValueUtil::orEmpty(s.Contents));
        contents->setObjectName(QStringLiteral("storyContents"));
        contents->setFont(pixelFont(15));
        QPalette ink = contents->palette();
        ink.setColor(QPalette::WindowText, oc_style::ink());
        contents->setPalette(ink);
        v->addWidget(inset(contents));
        // The series block between two bands.
        const auto band = [] {
            auto* b = new QWidget;
            b->setFixedHeight(8);
            fillBackground(b, oc_style::page());
            return b;
        };
        v->addWidget(band());
        QLabel* series = plainTextLabel(ValueUtil::orEmpty(s.Title) + QStringLiteral("的故事"),
                                        oc_style::bodyFontSize, oc_style::ink(), true);
        series->setObjectName(QStringLiteral("storySeries"));
        v->addWidget(inset(series));
        auto* steps = new QWidget;
        auto* sl = new QHBoxLayout(steps);
        sl->setContentsMargins(oc_style::inset, 0, oc_style::inset, 0);
        QPointer<OCStoryDetailLogic> logic(_c);
        // Makes one step of the series. A target of "0" marks the end: the tap then shows the end
        // text in the hint colour. A target of "17" would show the normal label in ink. A missing
        // target is not an end, so it keeps the normal label too.
        const auto step = [logic](const QString& name, const Text& target, const QString& label,
                                  const QString& end) {
            const bool ends = target.value_or(QString()) == QLatin1String("0");
            const std::optional<QString> id = target;
            // canStepTo() is asked before the id is dereferenced, and that order matters because
            // the id can be missing. The label at an end is still a tap, so this check is what
            // decides whether a click moves the page.
            auto* tap = new StoryTap(name, [logic, id] {
                if (logic && OCStoryDetailLogic::canStepTo(id))
                    logic->setID(*id);
            });
            tap->setText(ends ? end : label);
            tap->setAlignment(Qt::AlignCenter);
            tap->setFont(pixelFont(oc_style::bodyFontSize));
            QPalette pal = tap->palette();
            pal.setColor(QPalette::WindowText, ends ? oc_style::hint() : oc_style::ink());
            tap->setPalette(pal);
            tap->setMinimumHeight(40);
            return tap;
        };
        // The stretch factors are 61, 34 and 61 of 156, so both steps get about 39 percent of the
        // width and the place in the middle about 22. Equal outer factors keep the place centred
        // even though the two labels differ.
        sl->addWidget(step(QStringLiteral("storyPrevious"), s.LastStoryId, QStringLiteral("上一篇"),
                           QStringLiteral("已在首篇")),
                      61);
        // Which of the series this is, "6/13"; a place that could not be read shows none.
        QLabel* place = textLabel(s.CurStory.isKnown() && s.TotalStory.isKnown()
                                      ? s.CurStory.text() + QStringLiteral("/") + s.TotalStory.text()
                                      : QString(),
                                  oc_style::bodyFontSize, oc_style::secondary());
        place->setObjectName(QStringLiteral("storyPlace"));
        place->setAlignment(Qt::AlignCenter);
        sl->addWidget(place, 34);
        sl->addWidget(step(QStringLiteral("storyNext"), s.NextStoryId, QStringLiteral("下一篇"),
                           QStringLiteral("已在末篇")),
                      61);
        v->addWidget(steps);
        v->addWidget(band());
        return column;
    }

    // Called by rebuild() and by the follower of the comment list, so it has to give the same
    // result however often it runs. It sets the font and the colour of both active and inactive
    // labels, since the label that was active before must lose its emphasis.
    void showCommentBar() {
        CommentLogic* list = comments();
        if (!list)
            return;
        _commentTotal->setText(QStringLiteral("全部评论(") + list->pagingState().total + QStringLiteral(")"));
        for (int i = 0; i < _sortLabels.size(); ++i) {
            // The position in the table is the position of the label, as the constructor built
            // them together.
            const bool on = OCStoryDetailLogic::sorts.at(i).second == list->sort();
            _sortLabels[i]->setFont(pixelFont(oc_style::bodyFontSize, on));
            QPalette pal = _sortLabels[i]->palette();
            pal.setColor(QPalette::WindowText, on ? oc_style::ink() : oc_style::hint());
            _sortLabels[i]->setPalette(pal);
        }
    }

    // The entries depend on who is looking: the author can edit and delete, others can report.
    // Without a story the author is unknown, so no menu opens.
    void openMenu() {
        if (!_c || !_c->story())
            return;
        QList<cards::SheetEntry> entries;
        QPointer<OCStoryDetailView> self(this);
        QPointer<OCStoryDetailLogic> logic(_c);
        if (_c->isAuthor()) {
            entries << cards::SheetEntry{QStringLiteral("编辑"), {}, {}, [logic] {
                                             if (!logic)
                                                 return;
                                             // The callback runs when the editor hands back its
                                             // result, and the story is then loaded again. It
                                             // checks the logic once more, because the page may
                                             // have been closed in the meantime.
                                             navigation().toNamed(logic->editRoute(), logic->editArguments(),
                                                                  [logic](const QVariant&) {
                                                                      if (logic)
                                                                          spawn(logic->loadData(false));
                                                                  });
                                         }};
            entries << cards::SheetEntry{QStringLiteral("删除故事"), {}, {}, [self, logic] {
                                             // Deletion starts from the confirmation and not from
                                             // the menu entry. The dialog needs the view as its
                                             // context, while the task needs just the logic.
                                             if (self)
                                                 showConfirmDialog(self,
                                                                   QStringLiteral("确认删除选中的故事作品？"),
                                                                   [logic] { spawn(storyDeleteTap(logic)); });
                                         }};
        } else {
            // Copied out as strings, so the report entry works without the logic and still names
            // the story that was open when the menu was shown.
            const QString id = _c->id();
            const QString author = ValueUtil::orEmpty(_c->story()->MemberId);
            entries << cards::SheetEntry{QStringLiteral("举报"), {}, {}, [id, author] {
                                             navigation().toNamed(
                                                 routeText(QStringLiteral("/complaints"),
                                                           {{QStringLiteral("type"), QStringLiteral("story")},
                                                            {QStringLiteral("id"), id},
                                                            {QStringLiteral("toUid"), author}}));
                                         }};
        }
        _menuTitles.clear();
        for (const cards::SheetEntry& e : entries)
            _menuTitles << e.title;
        // In a panel the sheet is shown there and true comes back; otherwise the ordinary action
        // sheet is used. The builder captures its own copy of the entries, so it does not refer to
        // this method's local list.
        const bool taken = showPanelSheetFor(this, [entries](PanelClose close) -> QWidget* {
            return new cards::ActionSheet(entries, std::move(close));
        });
        if (!taken)
            cards::showActionSheet(this, entries);
    }

    // Puts every part in its place from the width, the height and _fold. Whoever changes one of
    // these, or replaces the header or the list, has to call it afterwards.
    void place() {
        const int w = width();
        int top = 0;
        if (_header) {
            // The width comes before the shrink offset, because the height of the story, and with
            // it the room for folding, depends on how the text wraps.
            _header->setFixedWidth(w);
            _header->setShrinkOffset(_fold);
            // Read back so that _fold holds what the header reports. Otherwise the next wheel step
            // would be counted from a value the header is not showing, for instance after a resize
            // made the story shorter.
            _fold = _header->shrinkOffset();
            _header->setGeometry(0, 0, w, _header->height());
            top = _header->height();
        }
        _commentBar->setGeometry(0, top, w, _commentBar->height());
        const int barTop = height() - _bar->height();
        // The lowest top edge the list can have, with the story fully folded. Its height is
        // measured from here, so folding moves the list without resizing it. In a page 800 high
        // with a bottom bar of 80, a folded header of 56 and the comment bar of 44, the list is
        // 720 - 100 = 620 high throughout. Under a header of 300 it starts at 344 and its end lies
        // beyond the page.
        const int minTop = (_header ? _header->minExtent() : kStoryBar) + _commentBar->height();
        if (_list)
            _list->setGeometry(0, top + _commentBar->height(), w, std::max(120, barTop - minTop));
        _bar->setGeometry(0, barTop, w, _bar->height());
        // The list reaches under the bottom bar while the story is open, so the bars have to be
        // raised above it. The header is raised last and lies on top of the rest.
        _bar->raise();
        _commentBar->raise();
        if (_header)
            _header->raise();
    }

    // The view does not own the logic, and tasks or sheets can outlast it, so it is held by a
    // guarded pointer and tested before use.
    QPointer<OCStoryDetailLogic> _c;
    // Null until the first rebuild(). It is a child of the page, but rebuild() deletes and
    // replaces it, so no pointer to it or to anything inside it may be kept elsewhere.
    SliverAppBar* _header = nullptr;
    QWidget* _commentBar;
    QLabel* _commentTotal;
    QList<StoryTap*> _sortLabels;
    // Null until there is a story, then kept for the life of the page, also when the header is
    // replaced.
    QWidget* _list = nullptr;
    QWidget* _bar;
    StoryCounter* _comments;
    StoryCounter* _likes;
    StoryCounter* _views;
    CommentsCardOptions _cardOptions;
    QString _shownKey;
    QStringList _menuTitles;
    // How many pixels the header is folded: 0 shows the whole story, and the upper end is
    // maxExtent() minus minExtent().
    double _fold = 0;
    EventSubscription _events;
};

// Prepares both logics before the page asks for them. They are created lazily, so the lambdas copy
// the route and the id instead of referring to the arguments. The comment logic is filed under the
// route's timeTag, and ensureList() later builds the same tag from the detail logic.
void bindStoryDetail(const RouteInfo& route) {
    di().lazyPut<OCStoryDetailLogic>([route] { return std::make_unique<OCStoryDetailLogic>(route); },
                                     OCStoryDetailLogic::tagFor(route));
    const QString storyId = routeParameter(route, QStringLiteral("id"));
    di().lazyPut<CommentLogic>([storyId] { return std::make_unique<CommentLogic>(storyId); },
                               CommentLogic::tagFor(routeParameter(route, QStringLiteral("timeTag"))));
}

// A constant at namespace scope, so the page and its binding are registered while the program
// initialises its static objects, without an explicit call.
const PageRegistered kStoryDetailRegistered = registerTaggedPage<OCStoryDetailView, OCStoryDetailLogic>(
    PageName::OCStoryDetailView, BindingName::OCStoryDetailBinding, &bindStoryDetail);

} // namespace

} // namespace kavri

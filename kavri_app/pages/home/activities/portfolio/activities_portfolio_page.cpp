/*
 * Shows one entry and turns taps into calls on its controller. The page keeps no copy of the
 * entry: a plain update rebuilds header, tabs and bottom bar from `detail()`, while narrower
 * update ids touch the sort rows, the visible tab or the bar alone. Both lists are built once,
 * when an entry has loaded and their controllers are registered, and stay through later rebuilds.
 * Actions run as small free coroutines holding controller and page by QPointer, since either can
 * be gone when an answer arrives. At the end the page is registered and its controller bound under
 * a tag made from the route.
 */
#include "kavri_app/pages/home/activities/portfolio/activities_portfolio_page.h"
#include "kavri_app/models/count.h"

#include "kavri_app/component/appbar/app_bars.h"
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/publish_dialogs.h"
#include "kavri_app/component/dialogs/share_sheet.h"
#include "kavri_app/component/list/list_start.h"
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/util/detail_page_calls.h"
#include "kavri_app/component/util/dialog_util.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/comments_card.h"
#include "kavri_app/component/widgets/count_button.h"
#include "kavri_app/component/widgets/detail_blocks.h"
#include "kavri_app/component/widgets/long_text.h"
#include "kavri_app/component/widgets/topic_cards.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/activities/portfolio/activities_portfolio_controller.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/post_style.h"
#include "kavri_app/theme/topic_style.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/share_utils.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kavri {

namespace {

// A counter's digits: "0" while there is none yet, nothing for what is no count (never what came).
QString counterText(const std::optional<QString>& sent) {
    // Follows the same rule as the count in the controller's tab title, so the bar and the title
    // agree: a missing, empty or "null" value reads "0".
    return ValueUtil::isEmptyString(sent) || sent == QStringLiteral("null") ? QStringLiteral("0")
                                                                            : Count(sent).text();
}

} // namespace

namespace ts = topic_style;

namespace {

// Height of the tab bar. showPage measures the indicator from it as well: 40 - 5 puts the 3 pixel
// line at y 35, which leaves 2 pixels below it.
constexpr int kEntryTabBar = 40;

// The layout makes the new box the parent of `w`, so the caller places and owns the box alone.
QWidget* entryInset(QWidget* w) {
    auto* box = new QWidget;
    auto* l = new QHBoxLayout(box);
    l->setContentsMargins(ts::sideMargin, 0, ts::sideMargin, 0);
    l->addWidget(w);
    return box;
}

QWidget* entryLine(int height) {
    auto* line = fillBackground(new QWidget, ts::container());
    line->setFixedHeight(height);
    return line;
}

// A topic tag of the entry: "#name#" in red, or its picture and its name in bold (an OC's tag
// without its prefix).
QWidget* entryTag(const ActivityTag& tag) {
    // Copied into the tap handler, so the chip does not depend on `tag` once this function has
    // returned.
    const QString id = ValueUtil::shownText(tag.TagsId);
    auto* chip = new TapArea([id] { navigation().toNamed(topicDetailRoute(id)); });
    chip->setObjectName(QStringLiteral("entryTag"));
    auto* l = new QHBoxLayout(chip);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    const QString name = ValueUtil::shownText(tag.TagsName);
    const QString image = ValueUtil::shownText(tag.Image);
    // An OC id of "0" counts as none, the same as an empty one.
    const bool oc = !ValueUtil::isEmptyString(tag.OCid) && ValueUtil::shownText(tag.OCid) != u"0";
    // A tag without a picture ends here as plain text. This holds for an OC's tag too, whose name
    // then keeps its prefix.
    if (image.isEmpty()) {
        QLabel* text = plainTextLabel(QStringLiteral("#") + name + QStringLiteral("#"), 13, ts::accentRed);
        // Mouse events pass through the label to the chip, so a tap on the text is a tap on the
        // chip; the picture and the name below do the same.
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->addWidget(text);
        return chip;
    }
    QWidget* picture = ImageHelper::loadWHCirImage(cards::pictureAddress(image), oc ? 21 : 28, 21, 6);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(picture);
    // What follows the last underscore is kept: "a_b_c" becomes "c", and a name without an
    // underscore stays whole.
    QLabel* text = plainTextLabel(oc ? name.section(QLatin1Char('_'), -1) : name, 13, ts::ink(), true);
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(text);
    return chip;
}

// The pointer comes by value, so the coroutine frame has its own; a reference would dangle once
// the tap handler has returned. With the controller gone the tap does nothing. The result is
// dropped here because the controller itself reports by update and toast. The wrappers below take
// their arguments by value for the same reason.
QCoro::Task<void> entryLike(QPointer<ActivitiesPortfolioController> c) {
    if (c)
        co_await c->doLike();
}

QCoro::Task<void> entryVote(QPointer<ActivitiesPortfolioController> c) {
    if (c)
        co_await c->gameProductsVote();
}

QCoro::Task<void> entryFollow(QPointer<ActivitiesPortfolioController> c) {
    if (c)
        co_await c->doFollow();
}

QCoro::Task<void> entryVisible(QPointer<ActivitiesPortfolioController> c, QString viewType) {
    if (c)
        co_await c->visible(viewType);
}

QCoro::Task<void> entryDeleteThenClose(QPointer<ActivitiesPortfolioPage> page,
                                       QPointer<ActivitiesPortfolioController> c) {
    if (!c)
        co_return;
    const bool ok = co_await c->deleteEntry();
    // Only a deletion the server agreed to closes the page, in its own column.
    if (ok && page)
        closePanelPage(page);
}

QCoro::Task<void> entryFavouriteFlow(QPointer<ActivitiesPortfolioPage> page,
                                     QPointer<ActivitiesPortfolioController> c) {
    if (!c)
        co_return;
    // An empty id means the favourite was taken off or the call failed, and no snackbar appears.
    // The page is tested after the wait, as it may have been closed meanwhile.
    const QString entry = co_await c->doFavorite();
    if (!entry.isEmpty() && page)
        page->showFavouriteSnackbar(entry);
}

// The draft can be large, so it is moved on to the controller and not copied again; it lives in
// the coroutine frame until then.
QCoro::Task<void> entryComment(QPointer<ActivitiesPortfolioController> c, CommentDraft draft, QString rid) {
    if (c)
        co_await c->doComment(std::move(draft), std::move(rid));
}

} // namespace

ActivitiesPortfolioPage::ActivitiesPortfolioPage(ActivitiesPortfolioController* controller, QWidget* parent)
    : FoldingPage(parent), _c(controller) {
    setObjectName(QStringLiteral("activitiesPortfolioPage"));
    fillBackground(this, ts::page());
    // The tab bar and the pages go to the base class empty. rebuildTabs fills the bar and
    // buildLists the pages, and the bar stays hidden until both the entry and the lists are there.
    _tabBar = fillBackground(new QWidget, ts::page());
    _tabBar->setObjectName(QStringLiteral("entryTabBar"));
    _tabBar->hide();
    // A child of the tab bar but in no layout: showPage moves it by hand, and rebuildTabs has to
    // spare it when it clears the bar.
    _indicator = fillBackground(new QWidget(_tabBar), ts::accentRed);
    _indicator->setFixedSize(28, 3);
    setTabBar(_tabBar, kEntryTabBar);
    auto* pages = new QStackedWidget;
    pages->setObjectName(QStringLiteral("entryPages"));
    setPages(pages);

    const QPointer<ActivitiesPortfolioController> c = controller;
    const DetailCommentBar bar = detailCommentBar(
        nullptr, 2, [this] { openCommentInput(); }, [c] { spawn(entryLike(c)); }, [this] { favourite(); });
    // The counters are made once and kept; rebuildBar changes their icons, texts and colours in
    // place, so a like does not disturb the rest of the page.
    _bar = bar.bar;
    _comment = bar.comment;
    _comment->setObjectName(QStringLiteral("commentCounter"));
    _like = bar.like;
    _like->setObjectName(QStringLiteral("likeCounter"));
    _wish = bar.favourite;
    _wish->setObjectName(QStringLiteral("favouriteCounter"));
    _view = bar.views;
    _view->setObjectName(QStringLiteral("viewCounter"));
    setBottomBar(_bar, post_style::commentBar);

    // Ties each update id to the smallest piece of work it needs. The id strings have to match
    // those the controller passes to update(); an id that differs would leave its part of the page
    // unchanged.
    if (controller) {
        follow(controller, this, [this] { rebuild(); });
        follow(
            controller, this, [this] { showSorts(); }, QStringLiteral("sortComments"));
        follow(
            controller, this, [this] { showSorts(); }, QStringLiteral("sortRecommend"));
        follow(
            controller, this, [this] { showPage(); }, QStringLiteral("tab"));
        follow(
            controller, this, [this] { rebuildBar(); }, ActivitiesPortfolioController::kBar);
    }
}

// The order counts. buildLists comes before rebuildTabs, which shows tabs only when `_commentList`
// is set; showPage then styles the labels rebuildTabs has just made; place() comes last, when
// every part has its new content.
void ActivitiesPortfolioPage::rebuild() {
    if (!_c)
        return;
    rebuildHeader();
    // buildLists dereferences `detail()` without a test of its own, so it must not run without an
    // entry.
    if (_c->detail())
        buildLists();
    rebuildTabs();
    rebuildBar();
    showPage();
    place();
}

void ActivitiesPortfolioPage::rebuildHeader() {
    // The row belongs to the header about to be replaced, so the pointer is dropped first;
    // buildDescription sets it again if voting is on show.
    _voteRow = nullptr;
    // The number of places is tested, not what is in them: a ThumbPath of one empty string still
    // gets a header, and shownImages() then takes the picture from the full ones.
    const bool shown = _c && _c->detail() && !_c->detail()->ThumbPath.value_or(QStringList()).isEmpty();
    if (!shown) {
        // No pictures: no header, only the way back.
        setHeader(exSliverAppBar([] { return new QWidget; }, ts::page(), nullptr, 0, false));
        return;
    }
    auto* column = new HeaderColumn;
    column->setObjectName(QStringLiteral("entryHeader"));
    fillBackground(column, ts::page());
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    const QStringList images = _c->shownImages();
    const QPointer<ActivitiesPortfolioPage> self(this);
    // Each picture's handler captures its own index, which opens the viewer at the same place.
    // That works because shownImages() keeps the places of the thumb list.
    for (int i = 0; i < images.size(); ++i) {
        auto* picture = new FullWidthPicture(
            images.at(i),
            [self, i] {
                if (self)
                    self->previewImage(i);
            },
            [self] {
                if (self)
                    self->place();
            },
            column);
        picture->setObjectName(QStringLiteral("entryPicture%1").arg(i));
        v->addWidget(picture);
    }
    v->addWidget(buildDescription());
    // The bar gets its author row through a callback that may run later than this method. With the
    // page gone it returns an empty widget, so the caller still receives one.
    SliverAppBar* bar =
        exSliverAppBar([self]() -> QWidget* { return self ? self->buildAuthorRow(true) : new QWidget; },
                       ts::page(), column, 64, true,
                       [self] {
                           if (self)
                               self->openMenu();
                       });
    bar->setObjectName(QStringLiteral("entryAppBar"));
    setHeader(bar);
}

// Builds the author row for two places: without side margins for the app bar, with them for the
// description. Before a member is known it still gives a complete row, with empty texts and the
// button for following.
QWidget* ActivitiesPortfolioPage::buildAuthorRow(bool inBar) {
    const std::optional<Mbr> m = _c && _c->detail() ? _c->detail()->mbr : std::nullopt;
    auto* row = new QWidget;
    row->setObjectName(inBar ? QStringLiteral("barAuthor") : QStringLiteral("authorRow"));
    auto* l = new QHBoxLayout(row);
    l->setContentsMargins(inBar ? 0 : ts::sideMargin, 0, inBar ? 0 : ts::sideMargin, 0);
    l->setSpacing(8);
    const QString uid = m ? ValueUtil::shownText(m->uid) : QString();
    // The uid is copied when the row is built, while the time tag is asked for at the tap, so it
    // belongs to that opening and not to the moment the row was made.
    const auto openCreator = [uid] {
        navigation().toNamed(
            routeText(QStringLiteral("/painter/detail"),
                      {{QStringLiteral("id"), uid}, {QStringLiteral("timeTag"), currentTimeTag()}}));
    };
    const int size = inBar ? 28 : 40;
    BorderAvatarOptions ao;
    ao.cir = size;
    // With its border the avatar takes size + 12: 40 in the bar, exactly the height fixed for that
    // row, and 52 in the description, inside a height of 62. A larger size needs a taller row.
    ao.borderWidth = size + 12;
    ao.isOfficial = m && ValueUtil::shownText(m->MemberType) == u"3";
    const QString frame = m ? ValueUtil::shownText(m->SkinAvatarImage) : QString();
    ao.url2 = frame.isEmpty() ? QString() : cards::pictureAddress(frame);
    auto* avatarTap = new TapArea(openCreator, row);
    avatarTap->setObjectName(QStringLiteral("authorAvatar"));
    auto* al = new QHBoxLayout(avatarTap);
    al->setContentsMargins(0, 0, 0, 0);
    QWidget* avatar = ImageHelper::borderAvatar(
        cards::pictureAddress(m ? ValueUtil::shownText(m->pic) : QString()), size + 12, size + 12, ao);
    avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    al->addWidget(avatar);
    l->addWidget(avatarTap);
    // Both conditions must hold: a member whose VIPState is not "1" keeps the normal ink although
    // VIPSkinColor still reads FF5555.
    const bool red =
        m && ValueUtil::shownText(m->VIPSkinColor) == u"FF5555" && ValueUtil::shownText(m->VIPState) == u"1";
    auto* nameTap = new TapArea(openCreator, row);
    auto* nl = new QHBoxLayout(nameTap);
    nl->setContentsMargins(0, 0, 0, 0);
    QLabel* name = plainTextLabel(m ? ValueUtil::shownText(m->firstname) : QString(), 14,
                                  red ? ts::vipRed : ts::ink(), true);
    name->setObjectName(QStringLiteral("authorName"));
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    nl->addWidget(name);
    // The stretch gives the name all free width, which keeps the follow button at the right end.
    l->addWidget(nameTap, 1);
    // Shown on every entry, the member's own too.
    const bool follows = m && ValueUtil::shownText(m->isFollow) == u"1";
    const QPointer<ActivitiesPortfolioController> c = _c;
    // The button's text is fixed when it is built. A follow that succeeds ends in a full update,
    // which rebuilds the header, so the bar's row and the description's change together.
    auto* followButton = new PillButton(
        follows ? QStringLiteral("已关注") : QStringLiteral("关注"), [c] { spawn(entryFollow(c)); }, row);
    followButton->setObjectName(QStringLiteral("followButton"));
    if (follows)
        followButton->setColors({}, ts::followRed, ts::followRed);
    else
        followButton->setColors(ts::followRed, ts::onAccent);
    followButton->setFixedSize(58, 26);
    l->addWidget(followButton);
    row->setFixedHeight(inBar ? 40 : 62);
    return row;
}

QWidget* ActivitiesPortfolioPage::buildDescription() {
    // Dereferenced without a test: rebuildHeader comes here only with an entry that has pictures.
    // The reference points into the controller, and a later pull replaces the entry, so the tap
    // handlers below capture copies of their ids and not `d`.
    const ActivityPortfolioDetailModel& d = *_c->detail();
    auto* block = fillBackground(new QWidget, ts::page());
    block->setObjectName(QStringLiteral("entryDescription"));
    auto* v = new QVBoxLayout(block);
    v->setContentsMargins(0, 12, 0, 0);
    v->setSpacing(8);
    QLabel* title = plainTextLabel(ValueUtil::shownText(d.Title), 16, ts::ink(), true);
    title->setObjectName(QStringLiteral("entryTitle"));
    title->setWordWrap(true);
    v->addWidget(entryInset(title));
    if (_c->showsVote()) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("voteRow"));
        auto* rl = new QHBoxLayout(row);
        rl->setContentsMargins(0, 0, 0, 0);
        rl->setSpacing(10);
        rl->addStretch();
        QLabel* votes = textLabel(QStringLiteral("票数：") + counterText(d.VoteNum), 13, ts::ink());
        votes->setObjectName(QStringLiteral("voteCount"));
        rl->addWidget(votes);
        const QPointer<ActivitiesPortfolioController> c = _c;
        if (_c->hasVoted()) {
            // Voted: a label, nothing to tap.
            auto* done = new PillButton(QStringLiteral("已投票"), {}, row);
            done->setObjectName(QStringLiteral("votedLabel"));
            done->setCursor(Qt::ArrowCursor);
            done->setColors({}, ts::idleText, ts::idleText);
            done->setFixedSize(64, 26);
            rl->addWidget(done);
        } else {
            // A vote that succeeds ends in a full update, and this block is then built again with
            // the label in place of the button.
            auto* vote = new PillButton(
                QStringLiteral("投票"), [c] { spawn(entryVote(c)); }, row);
            vote->setObjectName(QStringLiteral("voteButton"));
            vote->setColors(ts::accentRed, ts::onAccent);
            vote->setFixedSize(64, 26);
            rl->addWidget(vote);
        }
        _voteRow = row;
        v->addWidget(entryInset(row));
    }
    // The test also guards the dereference of the optional below; an entry without a text gets no
    // empty gap.
    if (!ValueUtil::isEmptyString(d.Description)) {
        // A text may be many screens: laid out a screen at first and once per width, as typed.
        auto* description = new LongText(*d.Description);
        description->setObjectName(QStringLiteral("entryText"));
        description->setFont(pixelFont(14));
        QPalette ink = description->palette();
        ink.setColor(QPalette::WindowText, ts::muted());
        description->setPalette(ink);
        v->addWidget(entryInset(description));
    }
    const QList<ActivityTag> tags = d.tags.value_or(QList<ActivityTag>());
    if (!tags.isEmpty()) {
        auto* flow = new FlowRow(10);
        flow->setObjectName(QStringLiteral("entryTags"));
        for (const ActivityTag& t : tags)
            flow->add(entryTag(t));
        v->addWidget(entryInset(flow));
    }
    QLabel* edited = textLabel(ValueUtil::shownText(d.EditTime), 12, ts::muted());
    edited->setObjectName(QStringLiteral("entryEditTime"));
    v->addWidget(entryInset(edited));
    v->addWidget(entryLine(4));
    v->addWidget(buildAuthorRow(false));
    v->addWidget(entryLine(4));
    const QString activityId = ValueUtil::shownText(d.Aid);
    auto* activity = new TapArea([activityId] { navigation().toNamed(activityDetailRoute(activityId)); });
    activity->setObjectName(QStringLiteral("entryActivityRow"));
    auto* al = new QHBoxLayout(activity);
    al->setContentsMargins(ts::sideMargin, 10, ts::sideMargin, 10);
    al->setSpacing(10);
    QWidget* cover =
        ImageHelper::loadWHCirImage(cards::pictureAddress(ValueUtil::shownText(d.GamesPic)), 80, 60, 6);
    cover->setAttribute(Qt::WA_TransparentForMouseEvents);
    al->addWidget(cover);
    auto* texts = new QWidget(activity);
    // The texts, like the cover, let the mouse through to the row, so a tap on them opens the
    // activity.
    texts->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* tv = new QVBoxLayout(texts);
    tv->setContentsMargins(0, 0, 0, 0);
    tv->setSpacing(6);
    QLabel* gameTitle = plainTextLabel(ValueUtil::shownText(d.GamesTitle), 14, ts::ink(), true);
    gameTitle->setObjectName(QStringLiteral("entryActivityTitle"));
    tv->addWidget(gameTitle);
    tv->addWidget(plainTextLabel(ValueUtil::shownText(d.GameState), 12, ts::muted()));
    al->addWidget(texts, 1);
    auto* arrow = new GlyphIcon(LineIcon::chevron, 16, activity);
    arrow->setColor(ts::muted());
    al->addWidget(arrow);
    v->addWidget(activity);
    v->addWidget(entryLine(4));
    return block;
}

void ActivitiesPortfolioPage::buildLists() {
    // A second call returns here, which is what lets the lists survive every later rebuild of the
    // page.
    if (_commentList || !_c)
        return;
    ActivitiesPortfolioCommentsController* comments = _c->comments();
    ActivitiesPortfolioRecommendController* more = _c->recommend();
    // Nothing has been built at this point, so when a list controller is not registered the next
    // rebuild can simply try again.
    if (!comments || !more)
        return;
    const QPointer<ActivitiesPortfolioController> c = _c;
    const ActivityPortfolioDetailModel& d = *_c->detail();

    _commentsTab = new QWidget;
    _commentsTab->setObjectName(QStringLiteral("commentsTab"));
    auto* cv = new QVBoxLayout(_commentsTab);
    cv->setContentsMargins(0, 0, 0, 0);
    cv->setSpacing(0);
    // Each tap flips the order: "hot" becomes "new", and anything else goes back to "hot". The
    // row's text follows from the controller's update, not from the tap itself.
    _commentSort = sortRow([c] {
        if (c)
            c->setSortComments(c->sortComments() == u"hot" ? QStringLiteral("new") : QStringLiteral("hot"));
    });
    _commentSort.row->setObjectName(QStringLiteral("commentSortRow"));
    cv->addWidget(_commentSort.row);
    CommentsCardOptions o;
    // Owner id and author flag are read once. Since the lists are not built again, the cards keep
    // what the first loaded entry said.
    o.ownerMemberId = ValueUtil::shownText(d.MemberId);
    o.fromType = QStringLiteral("activities");
    o.emojiUrls = ZorvConfig::localEmojiUrls();
    o.isOwner = _c->isAuthor();
    detail_calls::connectCommentRows(o, c);
    const QPointer<ActivitiesPortfolioPage> self(this);
    o.onReply = [self](QString rid, QString, QString name) {
        if (self)
            self->openCommentInput(rid, name);
    };
    // The lambda holds its own copy of `o`, because cards can be made long after this method has
    // returned.
    RowSpec<CommentsListModel> rows{[o](int) -> BoundRow<CommentsListModel>* { return new CommentsCard(o); }};
    RefreshListOptions<CommentsListModel> lo;
    // Ties the list to the controller registered by ActivitiesPortfolioController::onInit; the tag
    // must be the one `comments` was found under.
    lo.tag = _c->commentsTag();
    lo.enablePullDown = false;
    lo.emptyTitle = QStringLiteral("目前还没有评论，尝试发送一条吧~");
    _commentList = buildRefreshList<CommentsListModel, ActivitiesPortfolioCommentsController>(std::move(rows),
                                                                                              std::move(lo));
    _commentList->setObjectName(QStringLiteral("entryComments"));
    cv->addWidget(_commentList, 1);
    // The comments go in first, in the order of the controller's tab titles, because showPage uses
    // the tab index as the page index.
    pages()->addWidget(_commentsTab);

    auto* moreTab = new QWidget;
    moreTab->setObjectName(QStringLiteral("moreEntriesTab"));
    auto* mv = new QVBoxLayout(moreTab);
    mv->setContentsMargins(0, 0, 0, 0);
    mv->setSpacing(0);
    _moreSort = sortRow([c] {
        if (c)
            c->setSortRecommend(c->sortRecommend() == u"hot" ? QStringLiteral("new") : QStringLiteral("hot"));
    });
    _moreSort.row->setObjectName(QStringLiteral("moreSortRow"));
    mv->addWidget(_moreSort.row);
    _moreList = buildRefreshGrid<ActivityPortfolioModel, ActivitiesPortfolioRecommendController>(
        rowsOf<ActivitiesPortfolioCard>(),
        [](const ActivityPortfolioModel& e, int) {
            // The entry shown now too: a second copy of the page opens.
            navigation().toNamed(activityEntryRoute(ValueUtil::shownText(e.id), ValueUtil::shownText(e.Aid)));
        },
        _c->recommendTag());
    _moreList->setObjectName(QStringLiteral("moreEntries"));
    // Unlike the comments' controller, this one starts no load in its own code, so the first page
    // is asked for from here.
    loadFirstPageWhenShown(_moreList, more);
    mv->addWidget(_moreList, 1);
    pages()->addWidget(moreTab);
    // Has to come after both tabs were added, since findChildren sees only the scroll areas that
    // are in the tree by now.
    for (QAbstractScrollArea* area : pages()->findChildren<QAbstractScrollArea*>())
        watchScrolling(area);
    // Gives both rows their first text; the updates for the sort ids come only when an order is
    // chosen.
    showSorts();
}

void ActivitiesPortfolioPage::showSorts() {
    // The comments' row stands for both here: buildLists makes the two in one go, so without it
    // there is nothing to label. Either sort id refreshes both rows.
    if (!_c || !_commentSort.row)
        return;
    showSort(_commentSort,
             _c->sortComments() == u"hot" ? QStringLiteral("热门评论") : QStringLiteral("最新评论"),
             _c->sortComments());
    showSort(_moreSort,
             _c->sortRecommend() == u"hot" ? QStringLiteral("热门作品") : QStringLiteral("最新作品"),
             _c->sortRecommend());
}

void ActivitiesPortfolioPage::rebuildTabs() {
    // A widget does not take a second layout while it has one, so the old one is deleted at once.
    // Deleting a layout leaves the tabs alive, as they are children of the bar; the loop below
    // removes them.
    delete _tabBar->layout();
    for (QWidget* w : _tabBar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != _indicator) {
            // deleteLater keeps the old tabs alive until control is back in the event loop, so
            // they are hidden now and do not show beside the new ones.
            w->hide();
            w->deleteLater();
        }
    // The labels are inside the tabs just given up, so showPage must not find them any more.
    _tabLabels.clear();
    // When a later pull brings no entry, the bar is hidden again although the lists stay built.
    const bool shown = _c && _c->detail() && _commentList;
    _tabBar->setVisible(shown);
    if (!shown)
        return;
    auto* l = new QHBoxLayout(_tabBar);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(36);
    l->addStretch();
    for (int i = 0; i < _c->tabTitles().size(); ++i) {
        auto* tab = new TapArea([this, i] { selectTab(i); }, _tabBar);
        tab->setObjectName(QStringLiteral("entryTab%1").arg(i));
        auto* tl = new QHBoxLayout(tab);
        tl->setContentsMargins(0, 0, 0, 0);
        QLabel* text = textLabel(_c->tabTitles().at(i), 15, ts::ink(), tab);
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        tl->addWidget(text);
        _tabLabels << text;
        l->addWidget(tab);
    }
    l->addStretch();
    // The new tabs were made after the indicator and so lie above it; raising it brings the line
    // back on top.
    _indicator->raise();
}

void ActivitiesPortfolioPage::showPage() {
    if (!_c || !_commentList)
        return;
    // With the lists built there are two pages, so the range is 0 to 1. The `_commentList` test
    // above matters: with no pages the upper bound would be -1, and std::clamp needs bounds in
    // order.
    pages()->setCurrentIndex(std::clamp(_c->currentTab(), 0, pages()->count() - 1));
    for (int i = 0; i < _tabLabels.size(); ++i) {
        const bool on = i == _c->currentTab();
        _tabLabels[i]->setFont(pixelFont(15, on));
        setLabelColor(_tabLabels[i], on ? ts::accentRed : ts::ink());
    }
    // Newly added tabs get their positions when the layout runs, which is after this method, so
    // the indicator is placed from the event loop. Naming `this` as context drops the call if the
    // page is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // Tested again because a rebuild in between may have cleared the labels or let the
        // controller go.
        if (!_c || _c->currentTab() >= _tabLabels.size())
            return;
        QWidget* tab = _tabLabels[_c->currentTab()]->parentWidget();
        // Centres the line under the tab: a tab at x 100 that is 60 wide gives 100 + (60 - 28) / 2
        // = 116.
        _indicator->move(tab->x() + (tab->width() - _indicator->width()) / 2, kEntryTabBar - 5);
    });
}

void ActivitiesPortfolioPage::selectTab(int index) {
    if (_c)
        _c->setTab(index);
}

void ActivitiesPortfolioPage::rebuildBar() {
    // Runs without an entry too; the counters then read "0" and the heart and star are the
    // unfilled ones.
    const std::optional<ActivityPortfolioDetailModel> d = _c ? _c->detail() : std::nullopt;
    _comment->set(LineIcon::comment, counterText(d ? d->ContactNum : std::nullopt));
    const bool liked = d && ValueUtil::shownText(d->isUp) == u"1";
    _like->set(liked ? LineIcon::heartFilled : LineIcon::heart, counterText(d ? d->UpNum : std::nullopt));
    // Set in both cases, so that the red of an earlier like does not stay when it is taken back;
    // the star below works the same way.
    _like->icon()->setColor(liked ? post_style::badgeRed : QColor());
    const bool wished = d && ValueUtil::shownText(d->isWish) == u"1";
    _wish->set(wished ? LineIcon::starFilled : LineIcon::star, counterText(d ? d->WishNum : std::nullopt));
    _wish->icon()->setColor(wished ? post_style::favouriteGold : QColor());
    _view->set(LineIcon::eye, counterText(d ? d->ViewNum : std::nullopt));
}

void ActivitiesPortfolioPage::placeOverlays() {
    // Parts that were added or raised since would cover the snackbar, so it is brought to the top
    // again; there may be none.
    if (_snackbar)
        _snackbar->raise();
}

QVariantMap ActivitiesPortfolioPage::photoArguments(int index) const {
    QVariantMap args;
    if (!_c || !_c->detail())
        return args;
    const ActivityPortfolioDetailModel& d = *_c->detail();
    const QStringList thumbs = d.ThumbPath.value_or(QStringList());
    // The first thumb decides, as in shownImages(), but here the list is exchanged whole.
    // "oImgList" carries the full pictures in either case.
    args.insert(QStringLiteral("imgList"),
                !thumbs.isEmpty() && !thumbs.first().isEmpty() ? thumbs : _c->fullImages());
    args.insert(QStringLiteral("oImgList"), _c->fullImages());
    args.insert(QStringLiteral("index"), index);
    args.insert(QStringLiteral("watermark"), true);
    args.insert(QStringLiteral("showName"), d.mbr ? ValueUtil::shownText(d.mbr->firstname) : QString());
    args.insert(QStringLiteral("openDown"), false);
    // "isDown" carries the entry's own flag, true for "1" alone, while "openDown" is sent as false
    // for every entry.
    args.insert(QStringLiteral("isDown"), ValueUtil::shownText(d.openDown) == u"1");
    return args;
}

void ActivitiesPortfolioPage::previewImage(int index) {
    navigation().toNamed(QStringLiteral("/PhotoScreen"), photoArguments(index));
}

// Built at each opening, so the author's choices and their wording follow the entry as it is then.
// Before an entry has loaded, sharing is the one choice.
QList<cards::SheetEntry> ActivitiesPortfolioPage::menuEntries() {
    QList<cards::SheetEntry> out;
    const QPointer<ActivitiesPortfolioPage> self(this);
    const QPointer<ActivitiesPortfolioController> c = _c;
    out << cards::SheetEntry{QStringLiteral("分享"), {}, {}, [self] {
                                 if (self)
                                     self->openShare();
                             }};
    if (!_c || !_c->detail())
        return out;
    const ActivityPortfolioDetailModel& d = *_c->detail();
    if (_c->isAuthor()) {
        // A missing "ViewType" reads "1": shown.
        const bool shown = d.ViewType.value_or(QStringLiteral("1")) == u"1";
        const QString verb = shown ? QStringLiteral("隐藏") : QStringLiteral("展示");
        // This is the state to be reached, not the present one: a shown entry offers hiding and
        // sends "5", a hidden one offers showing and sends "1".
        const QString value = shown ? QStringLiteral("5") : QStringLiteral("1");
        // The dialog opens over the page and so needs it alive; the confirmed action needs the
        // controller and tests it in entryVisible.
        out << cards::SheetEntry{verb + QStringLiteral("作品"), {}, {}, [self, c, verb, value] {
                                     if (self)
                                         showConfirmDialog(self,
                                                           QStringLiteral("确定") + verb +
                                                               QStringLiteral("当前参赛作品吗。"),
                                                           [c, value] { spawn(entryVisible(c, value)); });
                                 }};
    }
    // Deleting and reporting exclude each other. An author in stage "1" gets share, hide or show,
    // and delete; in stage "2" the same author gets the report choice instead of delete, as other
    // members do in every stage.
    if (_c->isAuthor() && ValueUtil::shownText(d.GamesAidState) == u"1") {
        out << cards::SheetEntry{QStringLiteral("删除"), {}, {}, [self, c] {
                                     if (self)
                                         showConfirmDialog(
                                             self, QStringLiteral("确定删除当前参赛作品吗。"),
                                             [self, c] { spawn(entryDeleteThenClose(self, c)); });
                                 }};
    } else {
        const QString id = _c->pid;
        const QString author = ValueUtil::shownText(d.MemberId);
        out << cards::SheetEntry{QStringLiteral("举报"), {}, {}, [id, author] {
                                     navigation().toNamed(
                                         routeText(QStringLiteral("/complaints"),
                                                   {{QStringLiteral("type"), QStringLiteral("games")},
                                                    {QStringLiteral("id"), id},
                                                    {QStringLiteral("toUid"), author}}));
                                 }};
    }
    return out;
}

void ActivitiesPortfolioPage::openMenu() {
    cards::showActionSheet(this, menuEntries());
}

// The menu offers sharing even before the entry has loaded, so each field falls back to an empty
// string and the sheet still opens.
void ActivitiesPortfolioPage::openShare() {
    const std::optional<ActivityPortfolioDetailModel> d = _c ? _c->detail() : std::nullopt;
    posts::ShareContent content;
    content.pagePath = ShareUtils::kActivityWork;
    content.id = d ? ValueUtil::shownText(d->ProId) : QString();
    content.title = d ? ValueUtil::shownText(d->shareTitle) : QString();
    content.description = d ? ValueUtil::shownText(d->shareDesc) : QString();
    content.image = d ? ValueUtil::shownText(d->shareImage) : QString();
    posts::showShareSheet(this, content);
}

// Serves the bottom bar, which gives neither id nor name, and the reply on a comment card. An
// empty name is passed on as nullopt, which tells the sheet there is none.
void ActivitiesPortfolioPage::openCommentInput(const QString& rid, const QString& replyName) {
    const QPointer<ActivitiesPortfolioController> c = _c;
    // The send handler captures the controller and a copy of `rid` but not the page, so posting
    // does not depend on the page still being there.
    DialogUtil::showCommentsEmojiPage(
        [c, rid](const QVariantList& values) {
            spawn(entryComment(c, CommentDraft::fromSheet(values), rid));
        },
        true, replyName.isEmpty() ? std::nullopt : std::optional<QString>(replyName), this);
}

void ActivitiesPortfolioPage::favourite() {
    // `this` turns into a QPointer in the coroutine's parameter, so the page is watched while the
    // server is asked.
    spawn(entryFavouriteFlow(this, _c));
}

void ActivitiesPortfolioPage::showFavouriteSnackbar(const QString& entryId) {
    // One snackbar at a time: a newer favourite replaces the one still on show.
    if (_snackbar) {
        _snackbar->hide();
        _snackbar->deleteLater();
    }
    const QPointer<ActivitiesPortfolioController> c = _c;
    const QPointer<ActivitiesPortfolioPage> self(this);
    _snackbar = posts::favouriteSnackbar(this, [self, c, entryId] {
        // The handler belongs to the snackbar that is given up below, so its captures are copied
        // to locals before that, and the dialog is opened from the locals.
        const QPointer<ActivitiesPortfolioPage> page = self;
        const QPointer<ActivitiesPortfolioController> logic = c;
        const QString entry = entryId;
        if (!page)
            return;
        page->_snackbar->hide();
        page->_snackbar->deleteLater();
        // Cleared before the dialog opens, so that the timer finds no match and placeOverlays does
        // not raise a widget that is about to go.
        page->_snackbar = nullptr;
        showFavoriteDialog(page, QStringLiteral("portfolio-wish"),
                           [logic, entry](QString folder, PanelClose close) {
                               return detail_calls::moveFavouriteThenClose(logic, folder, entry, close);
                           });
    });
    _snackbar->setObjectName(QStringLiteral("favouriteSnackbar"));
    _snackbar->show();
    // The timer remembers which snackbar it was started for. If a second one replaces the first
    // after two seconds, the first timer fires one second later, finds `shown` gone or different
    // from `_snackbar`, and leaves the newer one its full three seconds.
    QPointer<QWidget> shown = _snackbar;
    QTimer::singleShot(3000, this, [this, shown] {
        if (shown && shown == _snackbar) {
            _snackbar->hide();
            _snackbar->deleteLater();
            _snackbar = nullptr;
        }
    });
    place();
}

// ---- registration

namespace {

// The factory holds its own copy of the route, as it can run after this function has returned. The
// tag comes from tagFor, so a route without a time tag still gets a key of its own.
void bindActivitiesPortfolio(const RouteInfo& route) {
    di().lazyPut<ActivitiesPortfolioController>(
        [route] { return ActivitiesPortfolioController::fromRoute(route); },
        ActivitiesPortfolioController::tagFor(route));
}

// Exists for its initialiser, which registers the page, its binding and the function above during
// static initialisation; no other code here names it.
const PageRegistered kActivitiesPortfolioPage =
    registerTaggedPage<ActivitiesPortfolioPage, ActivitiesPortfolioController>(
        PageName::ActivitiesPortfolioPage, BindingName::ActivitiesPortfolioBinding, &bindActivitiesPortfolio);

} // namespace

} // namespace kavri

#include "moc_activities_portfolio_page.cpp"

/*
 * Shows one artwork as pieces it positions itself: a folding header with pictures and description,
 * a tab bar, the comments or related works, and a comment bar at the bottom. The controller's
 * updates drive it: a plain update rebuilds header and bar, while "sort", "page" and kBar refresh
 * only their own part. The two lists are built once, when the artwork is there, and outlive later
 * rebuilds. _fold, the distance the header is folded, is the shared state: the wheel changes it
 * through foldHeader, and place() lays out every piece from it.
 */
#include "kavri_app/pages/home/portfolio/detail/portfolio_detail_page.h"

#include "kavri_app/component/appbar/app_bars.h"
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/util/detail_page_calls.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/image/network_image_view.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/comm_chat_rich_text_helper.h"
#include "kavri_app/component/widgets/comments_card.h"
#include "kavri_app/component/widgets/count_button.h"
#include "kavri_app/component/widgets/detail_blocks.h"
#include "kavri_app/component/widgets/illustration_card.h"
#include "kavri_app/component/widgets/long_text.h"
#include "kavri_app/component/widgets/topic_widget.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/portfolio/detail/portfolio_detail_controller.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/post_style.h"
#include "kavri_app/theme/theme_controller.h"
#include "kavri_app/utils/intercept_page.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace kavri {

namespace {

// Pixels. This height both fixes the tab bar and reserves its room in place(), so the two must
// stay one value.
constexpr int kArtworkTabBar = 39;
constexpr int kArtworkSortBar = 36;
constexpr int kArtworkSide = 16;

QWidget* artworkDivider(QWidget* parent) {
    auto* d = fillBackground(new QWidget(parent), post_style::container());
    d->setFixedHeight(4);
    return d;
}

// One picture of the artwork at the page's width, as tall as its own proportions say once it
// has loaded (square until then).
class ArtworkPicture final : public TapArea {
public:
    ArtworkPicture(const QString& url, std::function<void()> onTap, std::function<void()> onSized,
                   QWidget* parent)
        : TapArea(std::move(onTap), parent), _onSized(std::move(onSized)) {
        LoadStateBuilder states;
        _view = new NetworkImageView(ImageSource(cards::pictureAddress(url), 1, 1200), states, this);
        // The image covers the whole area and would otherwise take the clicks meant for the
        // TapArea beneath it.
        _view->setAttribute(Qt::WA_TransparentForMouseEvents);
        connect(_view, &NetworkImageView::stateChanged, this, [this](ImageLoadState s) {
            if (s == ImageLoadState::completed)
                takeAspect();
        });
        // Its height is its width's (heightForWidth), whatever the width: a fixed height would be
        // the hint's, made at 400 wide, and a wide page would centre that strip in the picture's
        // place, leaving the top of the page empty.
        QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
        p.setHeightForWidth(true);
        setSizePolicy(p);
        // A picture already in memory (the artwork opened again, the page rebuilt at another
        // width) is there before the connection: its shape counts at once.
        if (_view->state() == ImageLoadState::completed)
            takeAspect(false);
    }
    bool hasHeightForWidth() const override { return true; }
    // The layout asks this for its own width, so the height follows every resize without a new
    // load.
    int heightForWidth(int w) const override { return int(std::lround(w * _aspect)); }
    QSize sizeHint() const override { return {400, heightForWidth(400)}; }

protected:
    void resizeEvent(QResizeEvent*) override { _view->setGeometry(rect()); }

private:
    // announce is false only from the constructor: the picture is not in the column's layout yet,
    // and rebuildHeader calls place() itself once the header is complete.
    void takeAspect(bool announce = true) {
        const QSize size = _view->currentImage().size();
        // An empty image has no proportions and could mean a division by zero, so the picture
        // stays square.
        if (size.isEmpty())
            return;
        // An image 800 wide and 600 high gives 0.75, so at a width of 400 the picture is 300 high.
        _aspect = double(size.height()) / size.width();
        updateGeometry();
        // The column's layout answers the new height at once, not on its next pass.
        if (parentWidget() && parentWidget()->layout())
            parentWidget()->layout()->invalidate();
        if (announce && _onSized)
            _onSized();
    }

    NetworkImageView* _view;
    // Called after a loaded image has changed the height; the page uses it to lay itself out
    // again.
    std::function<void()> _onSized;
    // Height divided by width; 1 keeps the place square until an image is there.
    double _aspect = 1;
};

// The folding header's content: its height is what its layout needs at its width.
class ArtworkHeaderColumn final : public QWidget {
public:
    using QWidget::QWidget;
    // The height of wrapped text and pictures depends on the width, so a width is needed even
    // before the first layout: its own, else the parent's, else 400.
    int fullHeight() const {
        const int w = width() > 0 ? width() : (parentWidget() ? parentWidget()->width() : 400);
        return heightAtWidth(layout(), w);
    }
    QSize sizeHint() const override { return {width(), fullHeight()}; }
};

// The QPointer is passed by value, so the coroutine holds its own copy. A controller already gone
// answers false, the same as a refused like.
QCoro::Task<bool> artworkLikeWork(QPointer<PortfolioDetailController> c, QString id) {
    if (!c)
        co_return false;
    co_return co_await c->doLike(id);
}

// The answer is dropped on purpose here, since a like that succeeds reaches the page through the
// controller's update.
QCoro::Task<void> artworkLike(QPointer<PortfolioDetailController> c, QString id) {
    if (c)
        co_await c->doLike(id);
}

QCoro::Task<void> artworkFollow(QPointer<PortfolioDetailController> c) {
    if (c)
        co_await c->doFollow();
}

void openArtworkFromList(const HomeIllustrationModel& w) {
    // A work locked behind a donation tier does nothing on tap.
    const std::optional<DynamicTipping> tier = w.tipping();
    // Only a tier whose IsUnlock reads "0" blocks the tap; a work without a tier opens.
    if (tier && ValueUtil::shownText(tier->IsUnlock) == u"0")
        return;
    // Works of the group "games" have their own page, addressed by "pid" and "aid" instead of
    // "id". Both routes carry a new time tag, so the opened detail gets controllers of its own.
    if (ValueUtil::shownText(w.GroupId) == u"games")
        navigation().toNamed(routeText(QStringLiteral("/activities/portfolio"),
                                       {{QStringLiteral("pid"), ValueUtil::shownText(w.ProId)},
                                        {QStringLiteral("aid"), ValueUtil::shownText(w.Aid)},
                                        {QStringLiteral("timeTag"), currentTimeTag()}}));
    else
        navigation().toNamed(routeText(QStringLiteral("/portfolio/detail"),
                                       {{QStringLiteral("id"), ValueUtil::shownText(w.ProId)},
                                        {QStringLiteral("timeTag"), currentTimeTag()}}));
}

} // namespace

// The widgets come first, then the follow() calls, then the first rebuild: rebuild() and
// showPage() use the tab bar, the pages and the comment bar without testing them for null.
PortfolioDetailPage::PortfolioDetailPage(PortfolioDetailController* controller, QWidget* parent)
    : QWidget(parent), _c(controller) {
    setObjectName(QStringLiteral("portfolioDetailPage"));
    fillBackground(this, post_style::page());

    _tabBar = fillBackground(new QWidget(this), post_style::page());
    _tabBar->setObjectName(QStringLiteral("artworkTabBar"));
    _tabBar->setFixedHeight(kArtworkTabBar);
    auto* tl = new QHBoxLayout(_tabBar);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->setSpacing(0);
    // Two tabs, in the order of the controller's two tab titles.
    for (int i = 0; i < 2; ++i) {
        auto* tab = new TapArea([this, i] { selectTab(i); }, _tabBar);
        tab->setObjectName(QStringLiteral("artworkTab%1").arg(i));
        auto* l = new QHBoxLayout(tab);
        l->setContentsMargins(30, 0, 30, 0);
        QLabel* text = roleLabel(QString(), cards::TextRole::body, post_style::ink(), tab);
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->addWidget(text);
        // Kept in tab order. place() reaches the tab through the label's parent, so the label must
        // stay a direct child of its TapArea.
        _tabLabels << text;
        tl->addWidget(tab);
    }
    tl->addStretch();
    _indicator = fillBackground(new QWidget(_tabBar), themePrimary());
    _indicator->setFixedSize(32, 3);
    // Stays hidden until both the artwork and its lists are there; rebuild() decides.
    _tabBar->hide();

    _pages = new QStackedWidget(this);
    _pages->setObjectName(QStringLiteral("artworkPages"));
    // The loading view holds index 0 of the stack. The lists follow at 1 and 2, which is why the
    // code shows page n at index 1 + n.
    _loading = new LoadingView;
    _pages->addWidget(_loading);

    // The comment bar.
    const DetailCommentBar bar = detailCommentBar(
        this, 2, [this] { openCommentInput(); },
        [this] {
            // The id is read at the moment of the click, because a reload may have replaced the
            // artwork since the bar was made.
            if (_c && _c->detail())
                spawn(artworkLike(_c, ValueUtil::orEmpty(_c->detail()->ProId)));
        },
        [this] { favourite(); });
    _bar = bar.bar;
    _comment = bar.comment;
    _comment->setObjectName(QStringLiteral("commentCounter"));
    _like = bar.like;
    _like->setObjectName(QStringLiteral("likeCounter"));
    _wish = bar.favourite;
    _wish->setObjectName(QStringLiteral("favouriteCounter"));
    _view = bar.views;
    _view->setObjectName(QStringLiteral("viewCounter"));

    follow(controller, this, [this] { rebuild(); });
    follow(
        controller, this, [this] { showSort(); }, QStringLiteral("sort"));
    follow(
        controller, this, [this] { showPage(); }, QStringLiteral("page"));
    follow(
        controller, this, [this] { rebuildBar(); }, PortfolioDetailController::kBar);
    // follow() is there for changes to come; this first call shows what the controller holds
    // already.
    rebuild();
}

void PortfolioDetailPage::rebuild() {
    if (!_c)
        return;
    rebuildHeader();
    if (_c->detail())
        buildLists();
    // An artwork alone is not enough: buildLists() may have returned without lists.
    const bool shown = _c->detail().has_value() && _commentList;
    _tabBar->setVisible(shown);
    for (int i = 0; i < _tabLabels.size() && i < _c->tabTitles().size(); ++i)
        _tabLabels[i]->setText(_c->tabTitles().at(i));
    _pages->setCurrentIndex(shown ? 1 + _c->currentPage() : 0);
    showPage();
    rebuildBar();
    // Comes last because the layout depends on the new header and on whether the tab bar is
    // visible.
    place();
}

void PortfolioDetailPage::rebuildHeader() {
    // A reload, for example after a like, builds a new header. Keeping the fold leaves the reader
    // at the same place instead of jumping to the top.
    const double fold = _fold;
    delete _header;
    // place() and foldHeader() test this pointer, so a call during the rebuild finds no header
    // instead of a deleted one.
    _header = nullptr;
    if (!_c || !_c->detail()) {
        // Before the artwork is there the bar holds only the way back.
        _header = exSliverAppBar([] { return new QWidget; }, post_style::page(), nullptr, 0, false);
    } else {
        // The reference is good for this method only, since nothing here waits and the artwork
        // cannot be replaced meanwhile.
        const DynamicListModel& d = *_c->detail();
        auto* column = new ArtworkHeaderColumn;
        column->setObjectName(QStringLiteral("artworkHeader"));
        fillBackground(column, post_style::page());
        auto* v = new QVBoxLayout(column);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        const QPointer<PortfolioDetailPage> self(this);
        const QList<VpicEntity> pictures = d.vpic.value_or(QList<VpicEntity>());
        // The order is that of vpic, from which the controller fills images() too, so i also names
        // the picture in the viewer.
        for (int i = 0; i < pictures.size(); ++i) {
            auto* pic = new ArtworkPicture(
                ValueUtil::shownText(pictures.at(i).vpic), [this, i] { previewImage(i); },
                [self] {
                    if (self)
                        self->place();
                },
                column);
            pic->setObjectName(QStringLiteral("artworkPicture%1").arg(i));
            v->addWidget(pic);
        }
        v->addWidget(buildDescription());
        // The bar carries the author in small form; the larger row sits at the end of the
        // description, inside the folding column.
        _header = exSliverAppBar([this] { return buildAuthorRow(20, 28); }, post_style::page(), column, 0,
                                 true, [this] { openMore(); });
        _header->setObjectName(QStringLiteral("artworkAppBar"));
    }
    _header->setParent(this);
    // A child added to a parent already on screen stays hidden until it is shown explicitly.
    _header->show();
    // Wheel events on the header then follow the same folding rules as those over the lists.
    _header->installEventFilter(this);
    _fold = fold;
    place();
}

// Makes both forms of the author row. An avatar of 20 gives the bar's row, 40 high without side
// margins; a larger one, such as 40, gives the description's row, 62 high with margins of 16.
// Without an artwork it is built from an empty model.
QWidget* PortfolioDetailPage::buildAuthorRow(int avatar, int frame) {
    const DynamicListModel d = _c && _c->detail() ? *_c->detail() : DynamicListModel{};
    auto* row = new QWidget;
    row->setObjectName(avatar > 20 ? QStringLiteral("authorRow") : QStringLiteral("barAuthor"));
    auto* l = new QHBoxLayout(row);
    l->setContentsMargins(avatar > 20 ? kArtworkSide : 0, 0, avatar > 20 ? kArtworkSide : 0, 0);
    l->setSpacing(6);
    // Copied into the tap handlers below, which run long after the local model is gone.
    const QString member = ValueUtil::shownText(d.mbr_id);
    const auto openCreator = [member] {
        navigation().toNamed(
            routeText(QStringLiteral("/painter/detail"),
                      {{QStringLiteral("id"), member}, {QStringLiteral("timeTag"), currentTimeTag()}}));
    };
    BorderAvatarOptions ao;
    ao.cir = avatar;
    ao.borderWidth = frame;
    ao.isOfficial = ValueUtil::shownText(d.mbr_MemberType) == u"3";
    const QString frameImage = ValueUtil::shownText(d.mbr_SkinAvatarImage);
    // No address is built from an empty name; the avatar gets an empty frame address instead.
    ao.url2 = frameImage.isEmpty() ? QString() : cards::pictureAddress(frameImage);
    auto* avatarTap = new TapArea(openCreator, row);
    auto* al = new QHBoxLayout(avatarTap);
    al->setContentsMargins(0, 0, 0, 0);
    QWidget* pic =
        ImageHelper::borderAvatar(cards::pictureAddress(ValueUtil::shownText(d.mbr_pic)), frame, frame, ao);
    pic->setAttribute(Qt::WA_TransparentForMouseEvents);
    al->addWidget(pic);
    l->addWidget(avatarTap);
    // Both conditions must hold: the colour alone, without a VIPState of "1", leaves the name in
    // the normal ink.
    const bool red =
        ValueUtil::shownText(d.mbr_VIPSkinColor) == u"FF5555" && ValueUtil::shownText(d.mbr_VIPState) == u"1";
    auto* nameTap = new TapArea(openCreator, row);
    auto* nl = new QHBoxLayout(nameTap);
    nl->setContentsMargins(0, 0, 0, 0);
    QLabel* name = roleLabel(ValueUtil::shownText(d.mbr_FirstName), cards::TextRole::name,
                             red ? cards::vipRed : post_style::ink(), nameTap, true);
    name->setObjectName(QStringLiteral("authorName"));
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    nl->addWidget(name);
    l->addWidget(nameTap, 1);
    const bool follows = ValueUtil::shownText(d.mbr_IsFollow) == u"1";
    auto* button = new TapArea([c = _c] { spawn(artworkFollow(c)); }, row);
    button->setObjectName(QStringLiteral("followButton"));
    button->setFixedSize(58, 26);
    auto* bl = new QHBoxLayout(button);
    bl->setContentsMargins(0, 0, 0, 0);
    QLabel* text =
        roleLabel(follows ? QStringLiteral("已关注") : QStringLiteral("关注"), cards::TextRole::small,
                  follows ? themePrimary() : post_style::badgeText, button);
    text->setAlignment(Qt::AlignCenter);
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    bl->addWidget(text);
    // The button has no background of its own, so what lies behind it shows around the rounded
    // corners drawn in eventFilter().
    button->setAutoFillBackground(false);
    // eventFilter() reads this property when it paints the button, so it has to be set on each new
    // button.
    button->setProperty("followed", follows);
    button->installEventFilter(this);
    l->addWidget(button);
    row->setFixedHeight(avatar > 20 ? 62 : 40);
    return row;
}

// Needs a loaded artwork, which rebuildHeader() has checked. Sections without content are left out
// entirely, so they take no space in the folding header.
QWidget* PortfolioDetailPage::buildDescription() {
    const DynamicListModel& d = *_c->detail();
    auto* block = fillBackground(new QWidget, post_style::page());
    block->setObjectName(QStringLiteral("artworkDescription"));
    auto* v = new QVBoxLayout(block);
    v->setContentsMargins(0, 12, 0, 0);
    v->setSpacing(8);
    // Gives a block the side margins. Dividers and the author row are added without it: the
    // dividers run edge to edge, and the row brings its own margins.
    const auto inset = [](QWidget* w) {
        auto* box = new QWidget;
        auto* l = new QHBoxLayout(box);
        l->setContentsMargins(kArtworkSide, 0, kArtworkSide, 0);
        l->addWidget(w);
        return box;
    };
    QLabel* title = roleLabel(ValueUtil::shownOr(d.Name_cn, QStringLiteral("无题")), cards::TextRole::title,
                              post_style::ink(), nullptr, true);
    title->setObjectName(QStringLiteral("artworkTitle"));
    title->setWordWrap(true);
    v->addWidget(inset(title));
    const QString desc = ValueUtil::shownText(d.BriefDescription_cn);
    // Three cases: text with emoji becomes rich text with inline images, other text goes into
    // LongText, and an empty description adds no widget.
    if (ValueUtil::hasEmoji(desc)) {
        CommChatRichTextHelper::Options o;
        o.color = post_style::muted();
        o.fontSize = 14;
        o.imageSize = 22;
        DisposableRichText* rich = CommChatRichTextHelper::getRichText(desc, ZorvConfig::localEmojiUrls(), o);
        rich->setObjectName(QStringLiteral("artworkRichDescription"));
        v->addWidget(inset(rich));
    } else if (!desc.isEmpty()) {
        // A description may be many screens, and the folding header asks its height at every
        // question: laid out a screen at first and once per width, as typed.
        auto* plain = new LongText(desc);
        plain->setObjectName(QStringLiteral("artworkPlainDescription"));
        plain->setFont(cards::roleFont(cards::TextRole::body));
        QPalette ink = plain->palette();
        ink.setColor(QPalette::WindowText, post_style::muted());
        plain->setPalette(ink);
        v->addWidget(inset(plain));
    }
    const QList<TopicNameEntity> topics = d.talks.value_or(QList<TopicNameEntity>());
    if (!topics.isEmpty()) {
        auto* chips = new QWidget;
        chips->setObjectName(QStringLiteral("artworkTopics"));
        auto* cl = new QHBoxLayout(chips);
        cl->setContentsMargins(0, 0, 0, 0);
        cl->setSpacing(6);
        for (const TopicNameEntity& t : topics) {
            const QString id = ValueUtil::shownText(t.id);
            auto* chip = new TapArea(
                [id] {
                    navigation().toNamed(routeText(
                        QStringLiteral("/topic/detail"),
                        {{QStringLiteral("id"), id}, {QStringLiteral("timeTag"), currentTimeTag()}}));
                },
                chips);
            chip->setObjectName(QStringLiteral("topicChip"));
            auto* l = new QHBoxLayout(chip);
            l->setContentsMargins(0, 0, 0, 0);
            auto* topic =
                new TopicWidget(ValueUtil::shownText(t.talkName), id, ValueUtil::shownText(t.Image), chip);
            // The chip's TapArea must get the click, not the topic widget that fills it.
            topic->setAttribute(Qt::WA_TransparentForMouseEvents);
            l->addWidget(topic);
            cl->addWidget(chip);
        }
        cl->addStretch();
        v->addWidget(inset(chips));
    }
    // An edited work shows "编辑于" and its edit time; one without ModifyTime shows vdate as it is.
    const QString modified = ValueUtil::shownText(d.ModifyTime);
    QLabel* date =
        roleLabel(modified.isEmpty() ? ValueUtil::shownText(d.vdate) : QStringLiteral("编辑于") + modified,
                  cards::TextRole::time, post_style::muted());
    date->setObjectName(QStringLiteral("artworkDate"));
    v->addWidget(inset(date));

    const QList<Character> ocs = d.DynamicOCs.value_or(QList<Character>());
    if (!ocs.isEmpty()) {
        v->addWidget(artworkDivider(block));
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("artworkCharacters"));
        auto* bv = new QVBoxLayout(box);
        bv->setContentsMargins(0, 0, 0, 0);
        bv->addWidget(roleLabel(QStringLiteral("所属角色档案："), cards::TextRole::title, post_style::ink(),
                                box, true));
        bv->addWidget(detailCharacterStrip(ocs, true, box));
        v->addWidget(inset(box));
    }

    if (!ValueUtil::isEmptyString(d.GoodsTitle)) {
        auto* goods = new QWidget;
        goods->setObjectName(QStringLiteral("artworkGoods"));
        auto* gv = new QVBoxLayout(goods);
        gv->setContentsMargins(0, 4, 0, 4);
        gv->addWidget(
            roleLabel(QStringLiteral("TA的推荐"), cards::TextRole::title, post_style::ink(), goods, true));
        gv->addWidget(detailGoodsRow(d, &ValueUtil::shownText, goods));
        v->addWidget(inset(goods));
    }
    v->addWidget(artworkDivider(block));
    v->addWidget(buildAuthorRow(40, 56));
    v->addWidget(artworkDivider(block));
    return block;
}

// Runs on every rebuild with an artwork but builds only once: _commentList marks the work as done.
// The lists therefore keep their loaded rows and scroll position when the artwork reloads. The
// caller must have checked that detail() is there.
void PortfolioDetailPage::buildLists() {
    if (_commentList || !_c)
        return;
    // This is the first request for the two list controllers, and it creates them. The artwork is
    // loaded by now, so the related works find its topics.
    PortfolioDetailCommentsController* comments = _c->comments();
    PortfolioDetailFlowController* flow = _c->flow();
    // Nothing has been built yet at this point, so the next rebuild simply tries again.
    if (!comments || !flow)
        return;
    // The rows and taps below outlive this call, so they hold a weak pointer and test it instead
    // of keeping this page's.
    const QPointer<PortfolioDetailController> c = _c;
    const DynamicListModel& d = *_c->detail();

    _commentsPage = new QWidget;
    _commentsPage->setObjectName(QStringLiteral("commentsPage"));
    auto* cv = new QVBoxLayout(_commentsPage);
    cv->setContentsMargins(0, 0, 0, 0);
    cv->setSpacing(0);
    auto* sortBar = new QWidget(_commentsPage);
    sortBar->setFixedHeight(kArtworkSortBar);
    auto* sl = new QHBoxLayout(sortBar);
    sl->setContentsMargins(kArtworkSide, 0, kArtworkSide, 0);
    _sortLabel = roleLabel(QString(), cards::TextRole::title, post_style::ink(), sortBar, true);
    _sortLabel->setObjectName(QStringLiteral("sortLabel"));
    sl->addWidget(_sortLabel);
    sl->addStretch();
    auto* toggle = new TapArea(
        [c] {
            // Switches between "hot" and "new"; the labels change when the controller's "sort"
            // update reaches showSort().
            if (c)
                c->setSort(c->sort() == u"hot" ? QStringLiteral("new") : QStringLiteral("hot"));
        },
        sortBar);
    toggle->setObjectName(QStringLiteral("sortToggle"));
    auto* tl = new QHBoxLayout(toggle);
    tl->setContentsMargins(0, 0, 0, 0);
    _sortToggle = roleLabel(QString(), cards::TextRole::small, post_style::muted(), toggle);
    _sortToggle->setAttribute(Qt::WA_TransparentForMouseEvents);
    tl->addWidget(_sortToggle);
    sl->addWidget(toggle);
    cv->addWidget(sortBar);

    CommentsCardOptions o;
    // Owner id and ownership are copied when the list is built; a later reload of the artwork does
    // not alter the cards' options.
    o.ownerMemberId = ValueUtil::shownText(d.mbr_id);
    o.fromType = QStringLiteral("portfolio");
    o.emojiUrls = ZorvConfig::localEmojiUrls();
    o.isOwner = ValueUtil::shownText(d.isMyself) == u"1";
    detail_calls::connectCommentRows(o, c);
    const QPointer<PortfolioDetailPage> self(this);
    // Assigned after connectCommentRows(), so this handler is the one that holds. It opens the
    // page's input aimed at the comment that was tapped.
    o.onReply = [self](QString rid, QString, QString name) {
        if (self)
            self->openCommentInput(rid, name);
    };
    // The options are captured by value, because cards are made as rows are needed, after this
    // method has returned.
    RowSpec<CommentsListModel> rows{[o](int) -> BoundRow<CommentsListModel>* { return new CommentsCard(o); }};
    RefreshListOptions<CommentsListModel> lo;
    // Must be the tag under which the controller was registered, so that the list works on this
    // detail's comments and not on those of another open one.
    lo.tag = _c->commentsTag();
    lo.enablePullDown = false;
    lo.emptyTitle = QStringLiteral("目前还没有评论，尝试发送一条吧~");
    _commentList = buildRefreshList<CommentsListModel, PortfolioDetailCommentsController>(std::move(rows),
                                                                                          std::move(lo));
    _commentList->setObjectName(QStringLiteral("artworkComments"));
    cv->addWidget(_commentList, 1);
    // The order of adding counts: comments become index 1 and related works index 2, matching the
    // tab order.
    _pages->addWidget(_commentsPage);

    RowSpec<HomeIllustrationModel> tiles{[c](int) -> BoundRow<HomeIllustrationModel>* {
        // A like on a card goes through the detail controller with the card's own id, not the id
        // of the artwork on show.
        return new IllustrationCard([c](QString id) { return artworkLikeWork(c, id); });
    }};
    WaterfallOptions<HomeIllustrationModel> wo;
    wo.tag = _c->flowTag();
    wo.enablePullDown = false;
    wo.crossAxisSpacing = 3;
    wo.mainAxisSpacing = 3;
    wo.padding = Insets{kArtworkSide, 0, kArtworkSide, 0};
    wo.onItemClick = [](const HomeIllustrationModel& w, int) { openArtworkFromList(w); };
    _relatedList = buildRefreshWaterfall<HomeIllustrationModel, PortfolioDetailFlowController>(
        std::move(tiles), std::move(wo));
    _relatedList->setObjectName(QStringLiteral("artworkRelated"));
    _pages->addWidget(_relatedList);
    // Wheel events land on a list's viewport, so the filter sits there to let the header fold
    // first. Both lists must be in the stack before this search.
    for (VirtualListView* v : _pages->findChildren<VirtualListView*>())
        v->viewport()->installEventFilter(this);
    // The sort labels were created empty and get their first text here.
    showSort();
}

// The left label names the order on show, the toggle the order a tap leads to: with "hot" they
// read "热门评论" and "按时间".
void PortfolioDetailPage::showSort() {
    if (!_c || !_sortLabel)
        return;
    const bool hot = _c->sort() == u"hot";
    _sortLabel->setText(hot ? QStringLiteral("热门评论") : QStringLiteral("最新评论"));
    _sortToggle->setText(hot ? QStringLiteral("按时间") : QStringLiteral("按热度"));
}

void PortfolioDetailPage::selectTab(int index) {
    if (!_c)
        return;
    // Nothing is switched here: the controller checks the index, and its "page" update brings
    // showPage(), so tabs and list change together.
    _c->onPageChanged(index);
}

void PortfolioDetailPage::showPage() {
    if (!_c)
        return;
    // Without lists the stack has only the loading view at index 0, and there is no other page to
    // show.
    if (_commentList)
        _pages->setCurrentIndex(1 + _c->currentPage());
    for (int i = 0; i < _tabLabels.size(); ++i)
        setLabelColor(_tabLabels[i], i == _c->currentPage() ? themePrimary() : post_style::ink());
    // Moves the indicator under the tab now chosen.
    place();
}

// Gives the list inside the page on show, or null when that page holds none, so callers must test
// it.
VirtualListView* PortfolioDetailPage::currentListView() const {
    QWidget* current = _pages->currentWidget();
    return current ? current->findChild<VirtualListView*>() : nullptr;
}

// Folds by a positive delta, unfolds by a negative one, and returns the part the header could not
// use. With a range of 300 and 280 already folded, a delta of 60 uses 20 and returns 40.
double PortfolioDetailPage::foldHeader(double delta) {
    if (!_header)
        return delta;
    const double range = _header->maxExtent() - _header->minExtent();
    // The upper bound is kept at zero or more because std::clamp is undefined when its upper bound
    // lies below the lower one.
    const double next = std::clamp(_fold + delta, 0.0, std::max(0.0, range));
    const double used = next - _fold;
    if (used != 0) {
        _fold = next;
        place();
    }
    return delta - used;
}

// The header folds first and unfolds last: scrolling down folds it before the list moves,
// scrolling up moves the list back to its top before the header unfolds.
bool PortfolioDetailPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        // A wheel notch is 120 units and moves 60 pixels. The sign is turned: a notch down reports
        // -120 and gives +60, which means further down the page.
        const double delta = -wheel->angleDelta().y() / 120.0 * 60;
        VirtualListView* list = currentListView();
        const bool overList = list && watched == list->viewport();
        if (delta > 0) {
            const double rest = foldHeader(delta);
            // Nothing was folded and the pointer is over the list, so the event goes on and the
            // list scrolls in its own way.
            if (rest == delta && overList)
                return false;
            // Moves the list by what the fold left over, so a notch that finishes folding carries
            // on into the list. With the pointer elsewhere this is also how the list gets to move.
            if (list && rest > 0)
                list->scrollToOffset(list->scrollOffset() + rest);
            return true;
        }
        if (delta < 0) {
            if (list && list->scrollOffset() > 0) {
                if (overList)
                    return false;
                // Stops at the top of the list: from offset 20 a notch of -60 leads to 0, and the
                // header begins to unfold with the next event.
                list->scrollToOffset(std::max(0.0, list->scrollOffset() + delta));
                return true;
            }
            foldHeader(delta);
            return true;
        }
    }
    // The filter paints the follow button's background before the button handles the event; its
    // text is a child label and appears on top.
    if (event->type() == QEvent::Paint && watched->objectName() == u"followButton") {
        auto* w = static_cast<QWidget*>(watched);
        QPainter p(w);
        p.setRenderHint(QPainter::Antialiasing);
        const bool followed = w->property("followed").toBool();
        p.setPen(QPen(themePrimary(), 1));
        // Followed means an outline filled with the page colour, not followed a fill in the theme
        // colour; buildAuthorRow() picks the text colour to match.
        p.setBrush(followed ? QColor(post_style::page()) : themePrimary());
        // The half-pixel inset keeps the 1-pixel border inside the widget, and 13 is half the
        // button's height of 26, which rounds its ends fully.
        p.drawRoundedRect(QRectF(w->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 13, 13);
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

// Takes wheel events that no child has used. The watched object is then the page and not a
// viewport, so the list is scrolled from here where needed.
void PortfolioDetailPage::wheelEvent(QWheelEvent* e) {
    eventFilter(this, e);
}

// The one place that sets positions. Call it after anything that changes the header's height, the
// fold, the page on show or the tab bar's visibility.
void PortfolioDetailPage::place() {
    if (!_header)
        return;
    const int w = width();
    // The width goes first, since the header's full height and so its folding range depend on it.
    // The offset is then read back, so _fold agrees with what the header really took.
    _header->setFixedWidth(w);
    _header->setShrinkOffset(_fold);
    _fold = _header->shrinkOffset();
    const int headerH = _header->height();
    _header->setGeometry(0, 0, w, headerH);
    int y = headerH;
    if (_tabBar->isVisible()) {
        _tabBar->setGeometry(0, y, w, kArtworkTabBar);
        if (_c && _c->currentPage() < _tabLabels.size()) {
            QWidget* tab = _tabLabels[_c->currentPage()]->parentWidget();
            // Centres the 32-wide indicator: a tab at 90 with a width of 100 gives 90 + 34 = 124.
            // Its top at 34 and height of 3 leave 2 pixels below it in the bar.
            _indicator->move(tab->x() + (tab->width() - _indicator->width()) / 2, kArtworkTabBar - 5);
        }
        y += kArtworkTabBar;
    }
    // The lists are as high as what stays below the folded header, so they scroll by
    // themselves once it has folded away.
    const int barTop = height() - post_style::commentBar;
    // Uses the header's smallest height, not its present one, so the list keeps its size while the
    // header folds. With barTop at 740, a smallest header of 40 and the tab bar's 39, that is 661.
    // In a very low window it stays at 120.
    const int listH =
        std::max(120, barTop - _header->minExtent() - (_tabBar->isVisible() ? kArtworkTabBar : 0));
    _pages->setGeometry(0, y, w, listH);
    _bar->setGeometry(0, barTop, w, post_style::commentBar);
    // Until the header is folded the pages reach down behind the comment bar, so the bar has to
    // lie on top, and a snackbar on top of that.
    _bar->raise();
    if (_snackbar)
        _snackbar->raise();
}

void PortfolioDetailPage::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    place();
}

// Collects what the picture viewer needs; without an artwork the map stays empty.
QVariantMap PortfolioDetailPage::photoArguments(int index) const {
    QVariantMap args;
    if (!_c || !_c->detail())
        return args;
    const DynamicListModel& d = *_c->detail();
    const bool openDown = ValueUtil::shownText(d.openDown) == u"1";
    // The test for an empty author id keeps two empty ids, a missing author and no signed-in user,
    // from counting as the reader's own work.
    const bool own =
        !ValueUtil::shownText(d.mbr_id).isEmpty() && ValueUtil::shownText(d.mbr_id) == cards::signedInUid();
    args.insert(QStringLiteral("imgList"), _c->images());
    args.insert(QStringLiteral("oImgList"), _c->originalImages());
    args.insert(QStringLiteral("openDown"), openDown);
    // Any one of three is enough: the work is open for download, it is the reader's own, or
    // mbr_IsOpenDown reads "1".
    args.insert(QStringLiteral("isDown"), openDown || own || ValueUtil::shownText(d.mbr_IsOpenDown) == u"1");
    args.insert(QStringLiteral("index"), index);
    args.insert(QStringLiteral("watermark"), true);
    args.insert(QStringLiteral("showName"), ValueUtil::shownText(d.mbr_FirstName));
    return args;
}

void PortfolioDetailPage::previewImage(int index) {
    navigation().toNamed(QStringLiteral("/PhotoScreen"), photoArguments(index));
}

// ---- registration

namespace {

// Initialising this constant registers the page together with the function that makes its
// controller from a route. It runs as static initialisation, so nothing has to call it.
const PageRegistered kPortfolioDetailPage = registerPage<PortfolioDetailPage, PortfolioDetailController>(
    PageName::PortfolioDetailPage, BindingName::PortfolioDetailBinding, &PortfolioDetailController::fromRoute,
    ControllerScope::PerDetail);

} // namespace

} // namespace kavri

#include "moc_portfolio_detail_page.cpp"

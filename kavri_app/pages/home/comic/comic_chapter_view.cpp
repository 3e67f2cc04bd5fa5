/*
 * Shows one comic chapter as a virtual list whose rows are a header line, the page pictures, the
 * author card and a short comment section. refresh() copies the picture addresses from the reader
 * logic into the adapter, which then creates, binds and measures the rows. Pictures arrive later
 * and report their proportions back, so the list can be laid out again with true heights. Pulls at
 * either end pass through pullPrevious or pullNext into runPull, which is guarded by _busy and
 * waits for the logic to change the chapter. The view can be gone after such a wait, so the later
 * steps go through QPointers.
 */
#include "kavri_app/pages/home/comic/comic_chapter_view.h"

#include "kavri_app/component/list/refresh_view.h"
#include "kavri_app/component/util/comment_actions.h"
#include "kavri_app/component/util/dialog_util.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/comments_card.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/pages/home/comic/comic_reader_logic.h"
#include "kavri_app/pages/home/comic/comic_rules.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/theme/control_colors.h"
#include "kavri_app/theme/theme_controller.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace kavri {

namespace {

// kindOf picks one of these, createRow builds for it and bindRow casts by it. Only kPageRow is a
// ComicPageRow; the other three share ComicBuiltRow.
enum ChapterRowKind { kHeaderRow = 0, kPageRow = 1, kAuthorRow = 2, kCommentRow = 3 };
constexpr int kShownComments = 3;
// A wheel notch pushes this far past the end; a drag moves it by its own distance times this.
constexpr double kWheelOverscroll = 0.25;
// For example, a wheel turn of 120 units adds 120 * 0.25 = 30 to the push, and a drag of 80 pixels
// adds 80 * 0.5 = 40.
constexpr double kDragOverscroll = 0.5;
constexpr int kChapterPullCollapseMs = 200;
constexpr int kChapterRefreshShownMs = 600; // "刷新完成"
constexpr int kChapterLoadShownMs = 300;
// Wheel turns have no release: a pause this long after the last one counts as letting go.
constexpr int kChapterWheelReleaseMs = 180;

// A page of the chapter at the list's width; until its picture arrives it holds a page-shaped
// space, then the picture's own height.
class ComicPageRow final : public QWidget {
public:
    explicit ComicPageRow(std::function<void()> measured)
        : _pictures(new cards::CardPictures(this)), _measured(std::move(measured)) {
        _pictures->onArrived([this](const QString&) {
            // Whatever arrived, only the picture of the current address counts, because the row
            // may have been bound to another page since the request. The aspect is height over
            // width, so an 800 by 1200 picture gives 1.5.
            if (const QImage* img = _pictures->picture(_url); img && !img->isNull()) {
                _aspect = double(img->height()) / img->width();
                callCopy(_measured);
            }
        });
    }
    // Decoded at the width the row shows at, which the list knows before the row is placed.
    void bind(const QString& url, double knownAspect, int shownWidth) {
        // Only a new address resets the pictures. Binding the same page again, as the rebind after
        // a measurement does, leaves them alone.
        if (url != _url) {
            _pictures->reset();
            _url = url;
        }
        // Overwritten even with 0, which means not measured yet, so that a reused row does not
        // keep the proportions of its former page.
        _aspect = knownAspect;
        const int w = width() > 0 ? width() : shownWidth;
        // The request is in device pixels: a row 400 wide on a screen with ratio 2 asks for a
        // width of 800.
        if (w > 0)
            _pictures->request(_url, int(w * devicePixelRatioF()));
        update();
    }
    double aspect() const { return _aspect; }
    const QString& url() const { return _url; }
    bool hasHeightForWidth() const override { return true; }
    // An aspect of 1.5 at width 400 gives 600; an unmeasured page takes 1.4 and so holds 560.
    int heightForWidth(int w) const override { return int(w * (_aspect > 0 ? _aspect : 1.4)); }
    QSize sizeHint() const override { return {375, heightForWidth(375)}; }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        if (!_url.isEmpty() && width() > 0)
            _pictures->request(_url, int(width() * devicePixelRatioF()));
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (const QImage* img = _pictures->picture(_url); img && !img->isNull())
            p.drawImage(rect(), *img);
        else
            p.fillRect(rect(), controls::chipFill());
    }

private:
    cards::CardPictures* _pictures;
    std::function<void()> _measured;
    QString _url;
    double _aspect = 0;
};

// A row that is built again each time it is bound (the header, the author card, the comments).
class ComicBuiltRow final : public QWidget {
public:
    ComicBuiltRow() { _layout = new QVBoxLayout(this), _layout->setContentsMargins(0, 0, 0, 0); }
    void setContent(QWidget* content) {
        // The row owns its content through the layout. The former widget is deleted first, so a
        // row bound many times still holds one; on first use _content is null and the delete does
        // nothing.
        delete _content;
        _content = content;
        _layout->addWidget(content);
        updateGeometry();
    }
    QWidget* content() const { return _content; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override {
        // A layout without height-for-width children answers -1, as with the header's single label
        // of fixed height; the size hint stands in then.
        return _layout->heightForWidth(w) > 0 ? _layout->heightForWidth(w) : sizeHint().height();
    }

private:
    QVBoxLayout* _layout;
    QWidget* _content = nullptr;
};

QCoro::Task<bool> chapterLikeComment(QPointer<ComicReaderLogic> logic, QString rid) {
    if (!logic)
        co_return false;
    co_return co_await logic->doLikeComment(rid);
}

QCoro::Task<void> chapterDeleteComment(QPointer<ComicReaderLogic> logic, QString rid) {
    if (logic)
        co_await logic->doDeleteComment(rid);
}

// All parameters are taken by value so that they live in the coroutine's frame. The sheet's
// callback only lends a reference to values, which need not last until the comment is posted.
QCoro::Task<void> chapterCommentFromSheet(QPointer<ComicReaderLogic> logic, QVariantList values,
                                          QString repliedId) {
    if (!logic)
        co_return;
    const CommentDraft draft = CommentDraft::fromSheet(values);
    co_await logic->doComment(draft.mentions, draft.text, draft.voiceFile, repliedId);
}

QCoro::Task<void> chapterFavourite(QPointer<ComicReaderLogic> logic) {
    if (logic)
        co_await logic->doFavManga();
}

void chapterOpenInput(QPointer<ComicReaderLogic> logic, const QString& repliedId,
                      std::optional<QString> replyName) {
    // Read into a flag first, since replyName is moved from in the call below. A name makes it a
    // reply; without one it is a new comment, and the caller passes an empty repliedId.
    const bool isReply = replyName.has_value();
    DialogUtil::showCommentsEmojiPage(
        [logic, repliedId](const QVariantList& values) {
            spawn(chapterCommentFromSheet(logic, values, repliedId));
        },
        !isReply, std::move(replyName));
}

// Builds a new card from the model and keeps no reference to it: the tap handlers hold copies of
// the ids they need. Missing fields are passed on as empty strings, and so are the face and name
// when GroupInfo is missing.
QWidget* chapterAuthorCard(const ComicDetailChapterModel& m, const QString& faved,
                           QPointer<ComicReaderLogic> logic) {
    auto* card = new QWidget();
    fillBackground(card, controls::containerBackground());
    auto* h = new QHBoxLayout(card);
    h->setContentsMargins(16, 10, 16, 8);
    h->setSpacing(13);
    const QString group = ValueUtil::orEmpty(m.GroupId);
    // Shared by the cover and the name. The time is read when the tap comes, not when the card is
    // built, so each route carries the moment of its own tap.
    const auto openComic = [group] { navigation().toNamed(comic::detailRoute(group, clock().nowMs())); };
    auto* cover = new TapArea(openComic);
    cover->setFixedSize(72, 90);
    auto* coverBox = new QVBoxLayout(cover);
    coverBox->setContentsMargins(0, 0, 0, 0);
    coverBox->addWidget(ImageHelper::loadWHImage(cards::pictureAddress(ValueUtil::orEmpty(m.Image)), 72, 90));
    h->addWidget(cover);
    auto* col = new QWidget();
    col->setFixedHeight(90);
    auto* v = new QVBoxLayout(col);
    v->setContentsMargins(0, 0, 0, 0);
    auto* nameTap = new TapArea(openComic);
    auto* nameBox = new QVBoxLayout(nameTap);
    nameBox->setContentsMargins(0, 0, 0, 0);
    QLabel* name = textLabel(ValueUtil::orEmpty(m.Name), 16, controls::textPrimary(), true);
    name->setWordWrap(true);
    name->setMaximumHeight(44);
    nameBox->addWidget(name);
    v->addWidget(nameTap);
    v->addStretch();
    const QString member = ValueUtil::orEmpty(m.MemberId);
    auto* author = new TapArea([member] {
        navigation().toNamed(routeText(
            QStringLiteral("/painter/detail"),
            {{QStringLiteral("id"), member}, {QStringLiteral("timeTag"), QString::number(clock().nowMs())}}));
    });
    auto* ah = new QHBoxLayout(author);
    ah->setContentsMargins(0, 0, 0, 0);
    ah->setSpacing(2);
    ah->addWidget(textLabel(QStringLiteral("作者："), 14, controls::textPrimary()));
    AvatarOptions avatar;
    avatar.width = avatar.height = 19;
    avatar.cir = 9.5;
    ah->addWidget(ImageHelper::avatar(
        cards::pictureAddress(m.GroupInfo ? ValueUtil::orEmpty(m.GroupInfo->mbr_Face) : QString()), avatar));
    ah->addWidget(textLabel(
        comic::shortAuthorName(m.GroupInfo ? ValueUtil::orEmpty(m.GroupInfo->mbr_FirstName) : QString()), 14,
        controls::textPrimary()));
    ah->addStretch();
    v->addWidget(author);
    v->addStretch();
    const bool on = faved == u"1";
    // The tap changes nothing on the card itself: the new state appears when the row is bound
    // again and reads isFaved().
    auto* fav = new TapArea([logic] { spawn(chapterFavourite(logic)); });
    fav->setObjectName(QStringLiteral("chapterFavourite"));
    fav->setFixedHeight(28);
    fav->setCursor(Qt::PointingHandCursor);
    auto* fh = new QHBoxLayout(fav);
    fh->setContentsMargins(0, 0, 0, 0);
    QLabel* favText = textLabel(on ? QStringLiteral("已收藏") : QStringLiteral("收藏"), 13,
                                on ? controls::textSecondary() : QColor(Qt::white));
    favText->setAlignment(Qt::AlignCenter);
    fh->addWidget(favText);
    fav->setAttribute(Qt::WA_StyledBackground, true);
    fav->setStyleSheet(QStringLiteral("background: %1; border-radius: 6px;")
                           .arg(on ? controls::chipFill().name() : controls::accentRed.name()));
    v->addWidget(fav);
    h->addWidget(col, 1);
    return card;
}

} // namespace

// Maps list indexes to rows: the header is at 0, then come the pages, the author card and the
// comments. With 10 pictures there are 13 rows, the pages at 1 to 10, the author at 11 and the
// comments at 12, so a page's address is images.at(index - 1).
class ComicChapterView::Adapter final : public ListAdapter {
public:
    explicit Adapter(ComicChapterView* view) : _view(view) {}
    QStringList images;
    QHash<QString, double> aspects; // measured pages, so a row bound again has its height at once

    // Without pictures there are no rows at all, not even the header or the comments, and the view
    // shows its empty label instead.
    int count() const override { return images.isEmpty() ? 0 : int(images.size()) + 3; }
    int kindOf(int index) const override {
        if (index == 0)
            return kHeaderRow;
        if (index <= images.size())
            return kPageRow;
        return index == images.size() + 1 ? kAuthorRow : kCommentRow;
    }
    QWidget* createRow(int kind) override {
        if (kind == kPageRow) {
            const QPointer<ComicChapterView> view = _view;
            return new ComicPageRow([view] {
                if (view)
                    view->_adapter->remeasureSoon();
            });
        }
        return new ComicBuiltRow();
    }
    // Gives the exact height where the proportions are known: 400 across with an aspect of 1.5 is
    // 600. Built rows and pages not measured yet answer -1.
    double knownExtent(int index, double cross) const override {
        if (kindOf(index) != kPageRow)
            return -1;
        const double a = aspects.value(images.at(index - 1), 0);
        return a > 0 ? cross * a : -1;
    }
    void bindRow(QWidget* row, int index) override;
    // Collects the aspects of the rows that exist now, then asks for one rebind on the next turn
    // of the event loop. Collecting comes before the _pending check: the rebind sets each row's
    // aspect from this table, so a page missing from it would fall back to the default height.
    void remeasureSoon() {
        // Several pages arrive in one turn: the list measures once for all of them.
        for (int i = 0; i < images.size(); ++i)
            if (auto* r = dynamic_cast<ComicPageRow*>(_view->_list->rowAt(i + 1)); r && r->aspect() > 0)
                aspects.insert(r->url(), r->aspect());
        if (_pending)
            return;
        _pending = true;
        const QPointer<ComicChapterView> view = _view;
        QTimer::singleShot(0, _view, [view] {
            if (!view)
                return;
            // Cleared before the rebind, so an arrival during it can schedule another pass.
            view->_adapter->_pending = false;
            view->_list->rebindVisible();
        });
    }

private:
    ComicChapterView* _view;
    bool _pending = false;
};

// Pages need just their address and are bound even when the chapter's model is absent. The other
// kinds read the model and keep their former content without it.
void ComicChapterView::Adapter::bindRow(QWidget* row, int index) {
    ComicReaderLogic* logic = _view->_logic;
    if (!logic)
        return;
    const ComicDetailChapterModel* m = logic->chapterModel(_view->_chapterId);
    const int kind = kindOf(index);
    if (kind == kPageRow) {
        const QString url = images.at(index - 1);
        static_cast<ComicPageRow*>(row)->bind(url, aspects.value(url, 0), _view->_list->viewport()->width());
        return;
    }
    auto* built = static_cast<ComicBuiltRow*>(row);
    if (!m)
        return;
    if (kind == kHeaderRow) {
        QLabel* header = textLabel(QString(QStringLiteral("第") + ValueUtil::orEmpty(m->ChapterNo) +
                                           QStringLiteral("话 ") + ValueUtil::orEmpty(m->Name)),
                                   14, controls::textPrimary(), true);
        header->setFixedHeight(35);
        header->setContentsMargins(16, 0, 16, 0);
        header->setAutoFillBackground(true);
        QPalette pal = header->palette();
        pal.setColor(QPalette::Window, controls::containerBackground());
        header->setPalette(pal);
        built->setContent(header);
        return;
    }
    const QPointer<ComicReaderLogic> l = logic;
    if (kind == kAuthorRow) {
        built->setContent(chapterAuthorCard(*m, logic->isFaved(), l));
        return;
    }
    auto* section = new QWidget();
    fillBackground(section, controls::containerBackground());
    auto* v = new QVBoxLayout(section);
    v->setContentsMargins(16, 6, 16, 24);
    v->setSpacing(6);
    v->addWidget(textLabel(QString(QStringLiteral("评论 ") +
                                   logic->commentCount(_view->_chapterId).value_or(QStringLiteral("0"))),
                           14, controls::textPrimary(), true));
    const QList<CommentsListModel> comments = logic->comments(_view->_chapterId);
    if (comments.isEmpty()) {
        QLabel* none = textLabel(QStringLiteral("暂时还没有评论"), 14, controls::textMuted());
        none->setAlignment(Qt::AlignCenter);
        none->setFixedHeight(67);
        v->addWidget(none);
    } else {
        CommentsCardOptions o;
        o.ownerMemberId = ValueUtil::orEmpty(m->MemberId);
        o.fromType = QStringLiteral("manga");
        o.emojiUrls = ZorvConfig::localEmojiUrls();
        // Two empty ids would compare equal, so an unknown author is ruled out first; otherwise a
        // user without a uid would pass for the owner.
        o.isOwner =
            !o.ownerMemberId.isEmpty() && o.ownerMemberId == ZorvConfig::profileUid().value_or(QString());
        o.onLike = [l](QString rid) { return chapterLikeComment(l, rid); };
        o.onDelete = [l](QString rid) { return chapterDeleteComment(l, rid); };
        o.onReply = [l](QString rid, QString, QString name) { chapterOpenInput(l, rid, name); };
        for (int i = 0; i < std::min<int>(kShownComments, int(comments.size())); ++i) {
            auto* card = new CommentsCard(o);
            card->bind(comments.at(i), i);
            v->addWidget(card);
        }
        // The first page asks for four: a fourth means there are more than the three shown.
        if (comments.size() > kShownComments) {
            const QPointer<ComicChapterView> view = _view;
            auto* all = new TapArea([view] {
                if (view)
                    view->openAllComments();
            });
            all->setObjectName(QStringLiteral("allComments"));
            all->setFixedHeight(28);
            auto* ah = new QHBoxLayout(all);
            ah->setContentsMargins(0, 0, 0, 0);
            QLabel* link = textLabel(QStringLiteral("查看全部评论"), 12, cards::linkBlue);
            link->setAlignment(Qt::AlignCenter);
            ah->addWidget(link);
            v->addWidget(all);
        }
    }
    auto* prompt = new TapArea([l] { chapterOpenInput(l, QString(), std::nullopt); });
    prompt->setObjectName(QStringLiteral("commentPrompt"));
    prompt->setFixedHeight(24);
    prompt->setAttribute(Qt::WA_StyledBackground, true);
    prompt->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 12px;").arg(controls::searchBoxFill().name()));
    auto* ph = new QHBoxLayout(prompt);
    ph->setContentsMargins(2, 2, 8, 2);
    ph->setSpacing(4);
    AvatarOptions avatar;
    avatar.width = avatar.height = 20;
    avatar.cir = 10;
    ph->addWidget(ImageHelper::avatar(
        cards::pictureAddress(ZorvConfig::profile() ? ZorvConfig::profile()->headImage.value_or(QString())
                                                    : QString()),
        avatar));
    ph->addWidget(textLabel(QStringLiteral("发表一下你的看法吧~"), 12, controls::textSecondary()));
    ph->addStretch();
    v->addWidget(prompt);
    built->setContent(section);
}

// The build order matters: _list must be set before the adapter is attached, as the adapter reads
// it while binding, and refresh() comes last because it uses the list, the empty label and the
// adapter.
ComicChapterView::ComicChapterView(ComicReaderLogic* logic, QString chapterId, QWidget* parent)
    : QWidget(parent), _logic(logic), _chapterId(std::move(chapterId)),
      _adapter(std::make_unique<Adapter>(this)) {
    setObjectName(QStringLiteral("ComicChapterView"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    _list = new VirtualListView(this);
    _list->setFrameShape(QFrame::NoFrame);
    _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _list->setEstimatedExtent(520);
    // Pages far off screen are let go; the list keeps only a screen's worth around what shows.
    _list->setCacheExtent(600);
    _list->setAdapter(_adapter.get());
    _list->viewport()->installEventFilter(this);
    v->addWidget(_list);
    _empty = textLabel(QStringLiteral("暂无图片"), 14, controls::textSecondary(), this);
    _empty->setAlignment(Qt::AlignCenter);
    v->addWidget(_empty);
    connect(_list, &VirtualListView::itemClicked, this, [this](int index) {
        if (_adapter->kindOf(index) == kPageRow || index == 0)
            Q_EMIT tapped();
    });
    // The offset saved here is what refresh() reads back when a new view is made for the same
    // chapter.
    connect(_list, &VirtualListView::scrolled, this, [this](double offset) {
        // The very top and end are no positions to return to.
        if (_logic && offset > 0 && !_list->atEnd())
            _logic->saveScrollPosition(_chapterId, offset);
    });
    connect(_list, &VirtualListView::pullChanged, this, [this](double pull) { onHeaderPull(pull); });
    connect(_list, &VirtualListView::pullReleased, this, [this](double pull) { onHeaderReleased(pull); });
    _wheelPause = new QTimer(this);
    _wheelPause->setSingleShot(true);
    _wheelPause->setInterval(kChapterWheelReleaseMs);
    connect(_wheelPause, &QTimer::timeout, this, [this] { releaseOverscroll(); });
    refresh();
}

ComicChapterView::~ComicChapterView() {
    // The adapter is a member and dies before the list, which is a child deleted by the QWidget
    // destructor, so the list must let go of it here.
    _list->setAdapter(nullptr);
}

// Can be called again whenever the logic's data changes. New picture addresses reload the list,
// while unchanged ones only rebind the visible rows, which renews the favourite button and the
// comments.
void ComicChapterView::refresh() {
    const ComicDetailChapterModel* m = _logic ? _logic->chapterModel(_chapterId) : nullptr;
    const QStringList images = m && m->Images ? *m->Images : QStringList();
    const bool changed = images != _adapter->images;
    _adapter->images = images;
    _list->setVisible(!images.isEmpty());
    _empty->setVisible(images.isEmpty());
    placePulls(!images.isEmpty());
    if (changed)
        _list->reload();
    else
        _list->rebindVisible();
    // The saved position is applied once, by the first refresh that has pictures. An earlier
    // refresh without them leaves _restored false, and later ones do not move the reader back.
    if (!_restored && !images.isEmpty() && _logic) {
        _restored = true;
        const double offset = _logic->scrollPosition(_chapterId);
        if (offset > 0) {
            _list->settle();
            _list->scrollToOffset(offset);
        }
    }
}

RefreshHeader* ComicChapterView::pullHeader() const {
    return _header;
}

RefreshFooter* ComicChapterView::pullFooter() const {
    return _footer;
}

int ComicChapterView::chapterIndex() const {
    if (!_logic)
        return -1;
    const QList<MangeChapter>& chapters = _logic->chapterList();
    for (int i = 0; i < chapters.size(); ++i)
        if (ValueUtil::orEmpty(chapters.at(i).id) == _chapterId)
            return i;
    return -1;
}

// The water drop above the first page leads to the previous chapter, the footer after the
// comments to the next; neither where there is no such chapter or nothing to read.
void ComicChapterView::placePulls(bool hasPages) {
    // With 5 chapters, index 0 gets only the footer, index 4 only the header and index 2 both; -1
    // gets neither.
    const int index = chapterIndex();
    const bool down = hasPages && index > 0;
    // _logic may be null, but then index is -1 and the check stops before the pointer is used.
    const bool up = hasPages && index >= 0 && index < _logic->chapterCount() - 1;
    if (down && !_header) {
        _header = new RefreshHeader;
        _list->setHeader(_header, RefreshHeader::kExtent);
    } else if (!down && _header) {
        _list->holdPull(0);
        _list->setPull(0);
        _list->setHeader(nullptr, 0);
        _header = nullptr;
    }
    if (up && !_footer) {
        _footer = new RefreshFooter(true, Qt::Vertical);
        _footer->setTexts({QStringLiteral("上拉加载下一章"), QStringLiteral("松开加载下一章")});
        _list->setFooter(_footer, RefreshFooter::kExtent);
    } else if (!up && _footer) {
        _list->setFooter(nullptr, 0);
        _footer = nullptr;
    }
}

// The drop follows each change of the pull, but while it is refreshing or completed its status
// belongs to runPull; without the early return a changing pull would overwrite it.
void ComicChapterView::onHeaderPull(double pull) {
    if (!_header)
        return;
    _header->setPull(pull);
    if (_header->status() == RefreshStatus::refreshing || _header->status() == RefreshStatus::completed)
        return;
    _header->setStatus(pull >= RefreshHeader::kExtent ? RefreshStatus::canRefresh : RefreshStatus::idle);
}

void ComicChapterView::onHeaderReleased(double pull) {
    // Past the header's height pullPrevious is tried, and if it starts, runPull moves the header.
    // Otherwise the list goes back to the held pull, not to 0, because a change already under way
    // keeps the header open at kExtent.
    if (pull >= RefreshHeader::kExtent && pullPrevious())
        return;
    if (_header && _header->status() == RefreshStatus::canRefresh)
        _header->setStatus(RefreshStatus::idle);
    _list->animatePullTo(_list->heldPull(), kChapterPullCollapseMs);
}

// distance is signed: a drag back takes away from the push, which stops at 0. Crossing the
// footer's height in either direction switches between idle and canLoading; a footer that is
// loading is left alone.
void ComicChapterView::overscroll(double distance) {
    if (!_footer || _busy)
        return;
    _overscroll = std::max(0.0, _overscroll + distance);
    if (_footer->status() == FooterStatus::idle || _footer->status() == FooterStatus::canLoading)
        _footer->setStatus(_overscroll >= RefreshFooter::kExtent ? FooterStatus::canLoading
                                                                 : FooterStatus::idle);
}

void ComicChapterView::releaseOverscroll() {
    // The decision rests on the footer's status, so the distance can be cleared before the pull
    // starts. When pullNext refuses, the footer falls back to idle.
    const bool ready = _footer && _footer->status() == FooterStatus::canLoading;
    _overscroll = 0;
    if (ready && !pullNext() && _footer)
        _footer->setStatus(FooterStatus::idle);
}

// True means the change has started, not that it is done. An index below 1 covers both the first
// chapter (0) and one no longer in the list (-1).
bool ComicChapterView::pullPrevious() {
    if (_busy || !_logic || _adapter->images.isEmpty() || chapterIndex() < 1)
        return false;
    spawn(runPull(QPointer<ComicChapterView>(this), false));
    return true;
}

bool ComicChapterView::pullNext() {
    const int index = chapterIndex();
    if (_busy || !_logic || _adapter->images.isEmpty() || index < 0 || index >= _logic->chapterCount() - 1)
        return false;
    spawn(runPull(QPointer<ComicChapterView>(this), true));
    return true;
}

// A static coroutine with a guarded view, because the view may be deleted while it waits. A QCoro
// task runs at once up to its first wait, so _busy is set before pullPrevious or pullNext returns,
// and a second pull is refused.
QCoro::Task<void> ComicChapterView::runPull(QPointer<ComicChapterView> self, bool next) {
    self->_busy = true;
    const QPointer<ComicReaderLogic> logic = self->_logic;
    if (next) {
        if (self->_footer)
            self->_footer->setStatus(FooterStatus::loading);
        co_await logic->nextChapter();
    } else {
        if (self->_header) {
            self->_header->setStatus(RefreshStatus::refreshing);
            // Holding at kExtent keeps the header open during the wait, since onHeaderReleased
            // returns to the held pull.
            self->_list->holdPull(RefreshHeader::kExtent);
            self->_list->animatePullTo(RefreshHeader::kExtent, kChapterPullCollapseMs);
        }
        co_await logic->forwardChapter();
    }
    if (!self)
        co_return;
    self->_busy = false;
    ComicChapterView* view = self;
    if (next) {
        scheduler().singleShot(kChapterLoadShownMs, view, [self] {
            if (self && self->_footer && self->_footer->status() == FooterStatus::loading)
                self->_footer->setStatus(FooterStatus::idle);
        });
        co_return;
    }
    if (self->_header)
        self->_header->setStatus(RefreshStatus::completed);
    scheduler().singleShot(kChapterRefreshShownMs, view, [self] {
        if (!self)
            return;
        // The hold goes first, so that a release during the closing movement also ends at 0.
        self->_list->holdPull(0);
        self->_list->animatePullTo(0, kChapterPullCollapseMs);
        if (self->_header)
            self->_header->setStatus(RefreshStatus::idle);
    });
}

// Past the end, wheel turns and drags push the footer; letting go past its height loads the next
// chapter. The pull past the top is the list's own, with the water drop as its header.
bool ComicChapterView::eventFilter(QObject* watched, QEvent* event) {
    // Without a footer there is no next chapter to push for. Events are only watched here and go
    // on to the base class, so they are not taken from the list.
    if (watched != _list->viewport() || !_footer)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Wheel: {
        const double dy = static_cast<QWheelEvent*>(event)->angleDelta().y();
        if (dy < 0 && _list->atEnd()) {
            overscroll(-dy * kWheelOverscroll);
            // Starting a running timer begins its wait anew, so the release comes 180 ms after the
            // last turn.
            _wheelPause->start();
        } else if (dy > 0) {
            _overscroll = 0;
            if (_footer->status() == FooterStatus::canLoading)
                _footer->setStatus(FooterStatus::idle);
        }
        break;
    }
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            _dragging = true;
            _dragY = static_cast<QMouseEvent*>(event)->position().y();
        }
        break;
    case QEvent::MouseMove:
        if (_dragging) {
            const double y = static_cast<QMouseEvent*>(event)->position().y();
            if (_list->atEnd())
                overscroll((_dragY - y) * kDragOverscroll);
            // Moved along even when the end is not showing, so distance dragged before that does
            // not count. A step from 500 to 460 at the end adds 40 * 0.5 = 20.
            _dragY = y;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (_dragging && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            _dragging = false;
            releaseOverscroll();
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Reads the last row, the comment section, and returns nothing when that row is not built at the
// moment.
QStringList ComicChapterView::commentTexts() const {
    QStringList out;
    if (auto* row = dynamic_cast<ComicBuiltRow*>(_list->rowAt(_adapter->count() - 1)); row && row->content())
        for (QLabel* l : row->content()->findChildren<QLabel*>())
            out << l->text();
    return out;
}

int ComicChapterView::commentCards() const {
    auto* row = dynamic_cast<ComicBuiltRow*>(_list->rowAt(_adapter->count() - 1));
    return row && row->content() ? int(row->content()->findChildren<CommentsCard*>().size()) : 0;
}

void ComicChapterView::openAllComments() {
    const ComicDetailChapterModel* m = _logic ? _logic->chapterModel(_chapterId) : nullptr;
    // The key names must match those ComicCommentBinding reads from the route. Without a model the
    // author is sent as an empty string.
    navigation().toNamed(QStringLiteral("/comic/comic_comment"),
                         {{QStringLiteral("authorUid"), m ? ValueUtil::orEmpty(m->MemberId) : QString()},
                          {QStringLiteral("chapterID"), _chapterId}});
}

} // namespace kavri

#include "moc_comic_chapter_view.cpp"

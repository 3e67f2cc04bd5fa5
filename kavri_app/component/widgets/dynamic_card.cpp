/*
 * Draws one feed record as a card and carries out what is tapped on it. Binding copies the record,
 * and layoutFor() turns it, for one width and pixel ratio, into a list of paint steps, a list of
 * named tap regions and the places of the real child widgets. Painting, taps and child placement
 * all read that one layout, so they agree on where things stand. The like, vote and raffle
 * coroutines hold a QPointer to the card and test it again after their awaited call, since the
 * card may be gone by then. The action sheet is built from a plain copy of the record's values,
 * apart from the card itself.
 */
#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/video_screen_view.h"
#include "kavri_app/component/widgets/card_paint.h"
#include "kavri_app/component/widgets/comment_audio.h"
#include "kavri_app/component/widgets/raffle_options.h"
#include "kavri_app/component/widgets/topic_widget.h"
#include "kavri_app/component/widgets/voting_options.h"

#include "kavri_app/config/app_settings.h"
#include "kavri_app/config/emoji_map_changes.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/models/dynamic_tipping.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/intercept_page.h"
#include "kavri_app/utils/money.h"
#include "kavri_app/utils/other_utils.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTextLayout>

using namespace Qt::StringLiterals;

namespace kavri {

namespace {

// Holds the one replaceable confirm dialog. As a function-local static it is built on the first
// call, whether that comes from the setter or from confirmCard(), so neither depends on the
// start-up order of other statics. While it is empty, confirmCard() asks through the standard
// dialog.
ConfirmPresenter& confirmPresenter() {
    static ConfirmPresenter presenter;
    return presenter;
}

// Both poll types "1" and "2" count as a vote, the same test bindPanels() makes before it builds
// the voting panel. A record with no poll but IsRaffle "1" is true through the last test.
// postText() uses this to decide on the badge.
bool isVoteOrRaffle(const DynamicListModel& p) {
    const QString poll = ValueUtil::shownText(p.PollType);
    return poll == u"1"_s || poll == u"2"_s || ValueUtil::shownText(p.IsRaffle) == u"1"_s;
}

} // namespace

// Takes effect for each later confirmCard() call in the program, not for one card. Setting an
// empty presenter brings the standard dialog back.
void setConfirmPresenter(ConfirmPresenter presenter) {
    confirmPresenter() = std::move(presenter);
}

// The question is taken by value, so the coroutine's frame owns it for as long as the dialog is
// open. The context stays a raw pointer: the caller answers for its lifetime.
QCoro::Task<bool> confirmCard(QWidget* context, QString question) {
    if (confirmPresenter())
        co_return co_await confirmPresenter()(context, question);
    co_return co_await askConfirm(context, question);
}

// Sizes the grid for two or more pictures. At width 343, four pictures give 2 columns of (343 - 6)
// / 2 = 168.5. Twelve give 3 columns of (343 - 12) / 3, about 110.3, with 9 tiles and 3 hidden in
// a list, or all 12 tiles and none hidden on the detail page.
ImageGrid imageGrid(int n, double width, bool isDetail) {
    ImageGrid g;
    // None or one picture makes no grid and the default value comes back. media() sizes a single
    // picture itself and asks here only for two or more, so it can divide by the column count.
    if (n < 2)
        return g;
    g.columns = (n == 2 || n == 4) ? 2 : 3;
    // The gap between tiles is 6: two columns have one gap, three have two, hence 12. media()
    // steps by tile + 6 and relies on the same gap; change both together.
    g.tile = g.columns == 2 ? (width - 6) / 2 : (width - 12) / 3;
    g.tiles = isDetail ? n : std::min(n, 9);
    g.hidden = isDetail ? 0 : std::max(0, n - 9);
    return g;
}

// ---- the sheet

PostSheetValues PostSheetValues::of(const DynamicListModel& p) {
    // Reads all the sheet needs from the record once, as plain values. The sheet's closures keep
    // copies of these, so a card bound to another record while the sheet is open does not change
    // which post an entry acts on.
    PostSheetValues v;
    v.id = ValueUtil::shownText(p.id);
    // A record without the flag counts as someone else's, so it gets the report entry rather than
    // edit and delete.
    v.isMyself = ValueUtil::shownOr(p.isMyself, u"0"_s);
    v.authorId = ValueUtil::shownText(p.mbr_id);
    v.kind = postKindOf(p);
    // The raw group text is kept beside the parsed kind because reportType() hands it on for the
    // kinds that have no report word of their own.
    v.kindText = ValueUtil::shownText(p.GroupId);
    v.isTop = ValueUtil::shownOr(p.IsTop, u"0"_s);
    v.viewType = ValueUtil::shownOr(p.ViewType, u"1"_s);
    v.attrId = ValueUtil::shownText(p.AttrId);
    v.crowdfunding = !ValueUtil::isEmptyString(p.crowdsTitle);
    // An empty aid is how edit() and visibility() recognise a post that is not an activity entry:
    // "0" becomes empty and the post stays editable, while "17" is kept and both entries refuse.
    v.aid = ValueUtil::shownText(p.Aid) == u"0"_s ? QString()
                                                  : ValueUtil::shownText(p.Aid); // no activity has id 0
    v.locked = cards::isLocked(p.Tippings);
    return v;
}

namespace {

QVariantMap viewTypeArguments(const QString& current) {
    return {{u"viewType"_s, current}};
}

} // namespace

// Lets the member pick a new visibility, sends it, and announces it only after the change reported
// success. Both parameters are taken by value, as the coroutine goes on after the sheet entry that
// started it has returned.
QCoro::Task<void> changePostVisibility(PostSheetValues v, ViewTypeChange change) {
    const QVariantMap arguments = viewTypeArguments(v.viewType);
    const QVariant picked = co_await toNamedForResult(QStringLiteral("/publish/select_view_type"), arguments);
    const QString type = picked.toString();
    // A picker left without a choice gives an invalid QVariant, which reads as an empty string.
    // Choosing the value already set ends here too: current "1" and picked "1" sends nothing and
    // shows no toast.
    if (type.isEmpty() || type == v.viewType || !change)
        co_return;
    auto changing = change(v.id, type);
    const bool changed = co_await std::move(changing);
    if (!changed)
        co_return;
    feedback().toast(u"操作成功"_s, ToastKind::Success);
    // Lists that show the post learn of the change through the event bus: eventId says which post,
    // extra2 carries the new view type. It must stay behind the success check, or they would show
    // a state that was not stored.
    EventbusEntity event = EventbusEntity::of(EventKind::painterTopDynamic, u"1"_s);
    event.eventId = v.id;
    event.extra2 = type;
    EventBusUtils::instance().emit(event);
}

namespace {

// Asks first and runs the action only on a yes. Everything is held by value because the wait
// outlasts the sheet. The QPointer turns a widget deleted before the start into null, so no
// dangling pointer reaches the dialog. An empty action is allowed: the question is asked and
// nothing follows.
QCoro::Task<void> confirmThen(QPointer<QWidget> context, QString question,
                              std::function<QCoro::Task<void>(QString)> action, QString value) {
    const bool yes = co_await confirmCard(context.data(), question);
    if (yes && action)
        co_await action(value);
}

// A refusal that says why.
std::function<bool()> refuseIf(bool refused, QString toast) {
    // True means the entry is refused, and the toast has then told the member why. The condition
    // is fixed when the sheet is built, the toast is shown only when the entry is tried, and a
    // condition of false passes silently.
    return [refused, toast] {
        if (refused)
            feedback().toast(toast);
        return refused;
    };
}

} // namespace

namespace post_sheet {

// Any kind but a post goes to the portfolio editor. postSheetEntries() offers this entry for posts
// and artworks only, so in that sheet the second path means an artwork.
cards::SheetEntry edit(const PostSheetValues& v) {
    const QString path = v.kind == PostKind::post ? u"/publish/dynamic_edit"_s : u"/publish/portfolio_edit"_s;
    return {u"编辑"_s, {}, refuseIf(!v.aid.isEmpty(), u"活动投稿动态不可编辑"_s), [path, id = v.id] {
                navigation().toNamed(routeText(path, {{u"proId"_s, id}}));
            }};
}

cards::SheetEntry visibility(const PostSheetValues& v, ViewTypeChange change) {
    return {u"修改可见范围"_s,
            {},
            [v] {
                // The pinned test comes first, so a pinned activity entry shows the pinned text
                // alone. Each branch returns right after its toast, which keeps it to one message
                // per tap.
                if (v.isTop == u"1"_s) {
                    feedback().toast(u"置顶动态不可修改可见范围"_s);
                    return true;
                }
                if (!v.aid.isEmpty()) {
                    feedback().toast(u"活动投稿动态不可编辑"_s);
                    return true;
                }
                return false;
            },
            [v, change = std::move(change)] { spawn(changePostVisibility(v, change)); }};
}

// One entry serves both directions: title, hint, question and value all follow from the current
// state. The callback receives the wanted state and not the post's id: a pinned post sends "0",
// any other sends "1". Whoever supplies onTop must already know which post is meant.
cards::SheetEntry pin(const PostSheetValues& v, QWidget* context,
                      std::function<QCoro::Task<void>(QString)> onTop) {
    const bool pinned = v.isTop == u"1"_s;
    return {pinned ? u"取消置顶"_s : u"置顶动态"_s,
            pinned ? QString() : u"被置顶的动态，将在“动态”顶部长期展示。"_s,
            {},
            [ctx = QPointer<QWidget>(context), pinned, on = std::move(onTop)] {
                spawn(confirmThen(ctx, pinned ? u"确定取消置顶吗?"_s : u"确定置顶当前动态吗"_s, on,
                                  pinned ? u"0"_s : u"1"_s));
            }};
}

// Unlike pin(), this passes the post's id to the callback, and only after the question was
// answered with yes.
cards::SheetEntry remove(const PostSheetValues& v, QWidget* context,
                         std::function<QCoro::Task<void>(QString)> onDelete) {
    return {u"删除"_s, {}, {}, [ctx = QPointer<QWidget>(context), on = std::move(onDelete), id = v.id] {
                spawn(confirmThen(ctx, u"确定删除?"_s, on, id));
            }};
}

// With refuseLocked false the entry carries an empty check, so a locked post can be reported as
// well. Type and id come from two functions that must be read as a pair: a story goes out as type
// "story" with its AttrId.
cards::SheetEntry report(const PostSheetValues& v, bool refuseLocked) {
    return {u"举报"_s,
            {},
            refuseLocked ? refuseIf(v.locked, u"未解锁内容无法举报"_s) : std::function<bool()>(),
            [v] {
                navigation().toNamed(
                    routeText(u"/complaints"_s, {{u"type"_s, DynamicCard::reportType(v.kind, v.kindText)},
                                                 {u"id"_s, DynamicCard::reportId(v.kind, v.id, v.attrId)},
                                                 {u"toUid"_s, v.authorId}}));
            }};
}

} // namespace post_sheet

// Builds the sheet's entries in the order of the tests below. An own record gets edit, visibility,
// pin and delete; another's gets not interested, remove from topic and report. An isMyself that is
// neither "1" nor "0" matches neither branch and yields an empty list.
QList<cards::SheetEntry> postSheetEntries(const PostSheetValues& v, const DynamicCardOptions& o,
                                          QWidget* context) {
    QList<cards::SheetEntry> out;
    // The entry's closure runs later, when the widget may already be gone, so it keeps a guarded
    // pointer and not the raw one.
    const QPointer<QWidget> ctx(context);
    if (v.isMyself == u"1"_s) {
        // Contest entries, comics, characters, stories and goods get no edit entry, and neither
        // does a post or artwork that carries a crowdfunding campaign.
        if ((v.kind == PostKind::post || v.kind == PostKind::artwork) && !v.crowdfunding)
            out << post_sheet::edit(v);
        out << post_sheet::visibility(v, o.onViewType);
        if (o.onTop)
            out << post_sheet::pin(v, context, o.onTop);
        if (o.onDelete)
            out << post_sheet::remove(v, context, o.onDelete);
    } else if (v.isMyself == u"0"_s) {
        // Three conditions meet here: the card stands in the feed, the record shares goods, and
        // the owner of the card supplied a handler. Without the handler the entry is left out
        // instead of doing nothing when tapped.
        if (o.isFeed && v.kind == PostKind::goods && o.onNotInterested)
            out << cards::SheetEntry{u"对商品分享不感兴趣"_s, {}, {}, o.onNotInterested};
        if (o.canRemoveFromTopic && o.onRemoveFromTopic)
            out << cards::SheetEntry{u"移除动态"_s, {}, {}, [ctx, on = o.onRemoveFromTopic, id = v.id] {
                                         spawn(confirmThen(ctx, u"确认将此动态从话题中移除?"_s, on, id));
                                     }};
        // Passing true makes the entry refuse a post whose content this member has not unlocked.
        out << post_sheet::report(v, true);
    }
    return out;
}

// Stories and goods have a fixed report word. The other kinds send the record's own group text
// unchanged.
QString DynamicCard::reportType(PostKind kind, const QString& kindText) {
    if (kind == PostKind::story)
        return u"story"_s;
    if (kind == PostKind::goods)
        return u"object-mbshop"_s;
    return kindText;
}

// Comics, characters and stories are reported by AttrId, the id their own pages are opened with in
// wholeCardTarget(). The remaining kinds use the record's id.
QString DynamicCard::reportId(PostKind kind, const QString& id, const QString& attrId) {
    if (kind == PostKind::comic || kind == PostKind::character || kind == PostKind::story)
        return attrId;
    return id;
}

// ---- navigation and likes

std::optional<CardTarget> DynamicCard::wholeCardTarget(const DynamicListModel& p, const QString& origin,
                                                       const QString& uid, const QString& timeTag) {
    // Posts, contest entries and artworks open by the record's own id; comics, characters, stories
    // and goods open by AttrId. Mixing the two up would open a different item. A target is
    // returned for every kind; the empty case of the optional comes from commentTarget().
    const QString id = ValueUtil::shownText(p.id);
    const QString attr = ValueUtil::shownText(p.AttrId);
    switch (postKindOf(p)) {
    case PostKind::contestEntry:
        return CardTarget{
            routeText(u"/activities/portfolio"_s, {{u"pid"_s, id},
                                                   {u"state"_s, ValueUtil::shownText(p.gameState)},
                                                   {u"aid"_s, ValueUtil::shownText(p.Aid)},
                                                   {u"timeTag"_s, timeTag}}),
            {}};
    case PostKind::post:
        return CardTarget{
            routeText(u"/dynamic/detail"_s, {{u"id"_s, id}, {u"from"_s, origin}, {u"timeTag"_s, timeTag}}),
            {}};
    case PostKind::comic:
        // Passed as a map and not as route text, so that secure stays a bool. It is true when the
        // reader is not the owner: MemberId "12" with uid "7" or with no uid gives true, with uid
        // "12" false.
        return CardTarget{u"/comic/reader"_s,
                          {{u"id"_s, attr},
                           {u"timeTag"_s, timeTag},
                           {u"secure"_s, ValueUtil::shownText(p.MemberId) != uid}}};
    case PostKind::character:
        // The route must stay exactly this text with id and timeTag in the map, because go()
        // compares the route and takes both values from the arguments. Writing them into the route
        // would slip past that comparison.
        return CardTarget{u"/oc/detail"_s, {{u"id"_s, attr}, {u"timeTag"_s, timeTag}}};
    case PostKind::story:
        return CardTarget{routeText(u"/oc/story/detail"_s, {{u"id"_s, attr}, {u"timeTag"_s, timeTag}}), {}};
    case PostKind::goods:
        return CardTarget{routeText(u"/chowk/goods/detail"_s, {{u"id"_s, attr}, {u"timeTag"_s, timeTag}}),
                          {}};
    // These share the portfolio page. They are listed in place of a default label, so a compiler
    // that checks enum switches can point at a kind added later.
    case PostKind::artwork:
    case PostKind::unset:
    case PostKind::other:
        break;
    }
    return CardTarget{routeText(u"/portfolio/detail"_s, {{u"id"_s, id}, {u"timeTag"_s, timeTag}}), {}};
}

std::optional<CardTarget> DynamicCard::commentTarget(const DynamicListModel& p, const QString& origin,
                                                     const QString& uid, const QString& timeTag) {
    // A record of an unset or unknown kind has no comments to open: go() ignores the empty result.
    // A tap elsewhere on the same card can still open it through wholeCardTarget().
    const PostKind kind = postKindOf(p);
    if (kind == PostKind::unset || kind == PostKind::other)
        return std::nullopt;
    return wholeCardTarget(p, origin, uid, timeTag);
}

// Sends the like in the form the kind needs: goods, stories and comics through onLikeItem with
// kind and AttrId, entries, posts and artworks through onLike with the record's id. The pointer
// must stay valid until the coroutine has read it, which likeFromCard() ensures with a copy in its
// own frame. True lets the caller move the flag.
QCoro::Task<bool> DynamicCard::likeByKind(DynamicListModel* post, DynamicCardOptions options) {
    switch (const PostKind kind = postKindOf(*post)) {
    case PostKind::goods:
    case PostKind::story:
    case PostKind::comic:
        // Without an item handler the like counts as failed and the flag stays where it is.
        if (!options.onLikeItem)
            co_return false;
        co_return co_await options.onLikeItem(kind, ValueUtil::shownText(post->AttrId));
    case PostKind::contestEntry:
    case PostKind::post:
    case PostKind::artwork:
        // Here a missing handler counts as success, unlike for the item kinds above: the flag on
        // the card moves although nothing is sent.
        if (!options.onLike)
            co_return true;
        co_return co_await options.onLike(ValueUtil::shownText(post->id));
    case PostKind::character:
    case PostKind::unset:
    case PostKind::other:
        break;
    }
    co_return true; // nothing to send: only the local flag moves
}

// ---- layout

struct DynamicCard::Layout {
    // Set by buildLayout(). Until then -1 equals no width a widget can have, so an unfilled layout
    // cannot be taken for a fitting one.
    int width = -1;
    qreal ratio = 1; // the device pixel ratio the pictures were asked at
    int height = 0;
    // Kept from back to front: a play mark or count is added after the picture it stands on.
    std::vector<cards::Step> steps;
    // Searched from the last to the first by tapAt(), so where two regions overlap the one added
    // later gets the tap.
    std::vector<cards::Region> regions;
    // These rectangles start out invalid, and that is their meaning for "not on this card":
    // placeChildren() hides a child whose place is invalid, and hasMoreButton() tests the same.
    QRect like;
    QRect more;
    QRect vote;
    QRect raffle;
    QRect voice; // the voice tile's place, over its painted bar
    bool voiceOverCover = false;
    // The address handed to the voice tile, already passed through imageUrl(), or empty when the
    // record has no clip.
    QString voiceClip;
    // Whether a tap that hits no region opens the whole item.
    bool cardTap = false;
};

QStringList DynamicCard::shownTexts() const {
    return cards::shownTexts(layoutFor(width()).steps);
}

// Goes through the same layout that is painted, so the boxes are where the emoji stand now. They
// are rounded outwards to whole pixels.
QList<std::pair<QRect, QString>> DynamicCard::emojiBoxes() const {
    QList<std::pair<QRect, QString>> out;
    for (const cards::Step& s : layoutFor(width()).steps)
        if (s.kind == cards::Step::emoji)
            out.append({s.box.toAlignedRect(), s.value});
    return out;
}

DynamicCard::DynamicCard(DynamicCardOptions options, QWidget* parent)
    : BoundRow<DynamicListModel>(parent), _options(std::move(options)),
      _pictures(new cards::CardPictures(this)), _like(new cards::LikeControl(this)) {
    // Promises Qt that paintEvent() covers every pixel, so Qt does not clear the background first.
    // paintEvent() must go on filling the whole rectangle, or stale pixels would show.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The height follows from how the texts wrap, so layouts have to ask heightForWidth() rather
    // than trust a fixed hint.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    _like->hide();
    // Tells the picture store where a picture stands on the card. One address can stand in several
    // places, such as the same emoji used twice, so the boxes are joined into a region, each with
    // one pixel to spare on every side.
    _pictures->showsAt([this](const QString& url) {
        QRegion area;
        for (const cards::Step& s : layoutFor(width()).steps)
            if ((s.kind == cards::Step::picture || s.kind == cards::Step::emoji) && s.value == url)
                area += s.box.toAlignedRect().adjusted(-1, -1, 1, 1);
        return area;
    });
    // Its texts were broken with the custom emoji known then: laid out again with the new ones.
    connect(&EmojiMapChanges::instance(), &EmojiMapChanges::changed, this, [this] {
        // Both the shown layout and the measured ones hold line breaks made with the old emoji
        // set. Dropping only the shown one would let heightForWidth() answer with a stale height.
        // The parent is then told that the size may differ, before the children are placed anew.
        _layout.reset();
        for (auto& measured : _measured)
            measured.reset();
        updateGeometry();
        placeChildren();
        update();
    });
}

// Defined here because Layout is complete only in this source, and destroying a unique_ptr to it
// needs the complete type.
DynamicCard::~DynamicCard() = default;

// Shows another record, or a newer state of the same one. Every layout kept is tied to the old
// record, even one of the right width, so the shown one and all measured ones are dropped before
// anything asks for a size.
void DynamicCard::bind(const DynamicListModel& post, int) {
    _post = post;
    _pictures->reset();
    _layout.reset();
    for (auto& measured : _measured)
        measured.reset();
    const bool liked = ValueUtil::shownText(post.up_on) == u"on"_s;
    _like->setState(liked, post.UpNum);
    // The like control may still be waiting on an answer when the card is destroyed, so the
    // handler holds a guarded pointer and calls a static method instead of capturing this.
    QPointer<DynamicCard> self(this);
    _like->setHandler([self](bool) -> QCoro::Task<bool> { return DynamicCard::likeFromCard(self); });
    // Must come before the geometry calls: tail() asks the vote and raffle panels for their
    // heights, so a layout made earlier would leave them out or measure the panels of the previous
    // record.
    bindPanels();
    updateGeometry();
    placeChildren();
    update();
}

QCoro::Task<bool> DynamicCard::likeFromCard(QPointer<DynamicCard> self) {
    if (!self)
        co_return false;
    DynamicListModel* post = &self->_post;
    const DynamicCardOptions options = self->_options;
    // The call works on copies of record and options held in this frame. A rebind or the card's
    // end during the wait therefore cannot change what is being sent.
    DynamicListModel copy = *post;
    const bool ok = co_await likeByKind(&copy, options);
    // The card is tested a second time because it may have been destroyed during the wait; past
    // this line self is used directly.
    if (!ok || !self)
        co_return false;
    // The flag moves only once the server said yes; the list's own item follows on its next
    // refresh, the shown card at once.
    self->_post.up_on = ValueUtil::shownText(self->_post.up_on) == u"on"_s ? QString() : u"on"_s;
    co_return true;
}

namespace {

// A panel may be replaced from within its own tap; it goes once that has returned.
void retirePanel(QWidget* panel) {
    if (!panel)
        return;
    // Deletion waits for the event loop, so the panel is hidden now; otherwise old and new would
    // be seen together for a moment.
    panel->hide();
    panel->deleteLater();
}

} // namespace

// Settles which panels this record has, before any layout reads them. Both panels exist only on
// the detail page of an unlocked record; elsewhere the pointers end up null and tail() leaves no
// room for them.
void DynamicCard::bindPanels() {
    const bool open = _options.isDetail && !cards::isLocked(_post.Tippings);
    const QString poll = ValueUtil::shownText(_post.PollType);
    if (open && (poll == u"1"_s || poll == u"2"_s)) {
        VoteInputs in = VoteInputs::of(_post);
        // The voting handler is given only when the member has not voted yet and a handler exists.
        // In the other cases the panel is still built, but its inputs carry no way to send a vote.
        if (in.isMineVote == u"0"_s && _options.onVote) {
            QPointer<DynamicCard> self(this);
            in.onVote = [self](QString ids) { spawn(DynamicCard::voteFromCard(self, ids)); };
        }
        // A rebind of the same post keeps what the member had ticked.
        if (_vote && _votePost == ValueUtil::shownText(_post.id)) {
            // The widget is kept and only its inputs change. For another post a new widget is
            // made, so ticks cannot carry over from one post to the next.
            _vote->setInputs(std::move(in));
        } else {
            retirePanel(_vote);
            _vote = new VotingOptions(std::move(in), this);
        }
        // Remembered for the next bind, which compares it with the new record's id to tell a
        // refresh from another post.
        _votePost = ValueUtil::shownText(_post.id);
    } else {
        retirePanel(_vote);
        _vote = nullptr;
        _votePost.clear();
    }
    // The panel's countdown starts from the inputs, so each bind makes a fresh one.
    retirePanel(_raffle);
    _raffle = nullptr;
    if (open && ValueUtil::shownText(_post.IsRaffle) == u"1"_s) {
        RaffleInputs in = RaffleInputs::of(_post);
        if (_options.onRaffle) {
            QPointer<DynamicCard> self(this);
            in.onRaffle = [self] { spawn(DynamicCard::raffleFromCard(self)); };
        }
        // A child created under a parent that is already visible stays hidden until it is shown.
        // placeChildren() does that once the layout has given the panel a place.
        _raffle = new RaffleOptions(std::move(in), this);
    }
}

// Sends at most one vote at a time: a second tap while the first is under way finds _voting set
// and returns. The method is static and takes a guarded pointer, so it can be entered, and
// resumed, after the card has gone.
QCoro::Task<void> DynamicCard::voteFromCard(QPointer<DynamicCard> self, QString optionIds) {
    if (!self || self->_voting || !self->_options.onVote)
        co_return;
    self->_voting = true;
    // The handler is copied into this frame. Its coroutine may use the closure's captures until it
    // ends, and the options would be destroyed along with the card.
    const auto vote = self->_options.onVote;
    co_await vote(optionIds);
    if (self)
        self->_voting = false;
}

// Works like voteFromCard(), with a flag of its own, so a running vote does not block joining the
// raffle, nor the other way round.
QCoro::Task<void> DynamicCard::raffleFromCard(QPointer<DynamicCard> self) {
    if (!self || self->_raffling || !self->_options.onRaffle)
        co_return;
    self->_raffling = true;
    const auto raffle = self->_options.onRaffle;
    co_await raffle();
    if (self)
        self->_raffling = false;
}

// Answers for the shown layout first, then from the measured ones, and builds only when neither
// fits. A parent that keeps asking for 320 while the card stands at 375 thus costs one build, not
// one per question, as long as that layout is still kept.
int DynamicCard::heightForWidth(int width) const {
    if (_layout && _layout->width == width && _layout->ratio == devicePixelRatioF())
        return _layout->height;
    for (const auto& measured : _measured)
        if (measured && measured->width == width && measured->ratio == devicePixelRatioF())
            return measured->height;
    // The card shown is not laid out anew for a width it is only asked about.
    auto made = buildLayout(width);
    // Read before the move on the next line, which leaves the pointer empty.
    const int height = made->height;
    keepMeasured(std::move(made));
    return height;
}

int DynamicCard::givenWidth() const {
    // A card no one has sized yet has a default width no one sees: until its size comes it is laid
    // out at a column's usual width, which its hint and the layout asking about that hint share.
    return testAttribute(Qt::WA_Resized) && width() > 0 ? width() : 375;
}

QSize DynamicCard::sizeHint() const {
    const int w = givenWidth();
    return {w, heightForWidth(w)};
}

void DynamicCard::resizeEvent(QResizeEvent*) {
    placeChildren();
}

// The steps keep ink roles, and the background colour is asked for at paint time, so a new palette
// needs a repaint but no new layout.
void DynamicCard::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        update();
    QWidget::changeEvent(event);
}

void DynamicCard::placeChildren() {
    // A card that was explicitly given no width has nowhere to put its children. One not sized yet
    // goes on, at the width givenWidth() assumes.
    if (testAttribute(Qt::WA_Resized) && width() <= 0)
        return;
    // A child's new geometry may reach the card's own layout before it returns, and that may
    // lay the card out at another width: the places are read before any child moves.
    const Layout& l = layoutFor(givenWidth());
    const QRect like = l.like, vote = l.vote, raffle = l.raffle, voice = l.voice;
    const bool voiceOverCover = l.voiceOverCover;
    const QString voiceClip = l.voiceClip;
    if (like.isValid()) {
        _like->setGeometry(like);
        _like->show();
    } else {
        _like->hide();
    }
    // The panel gets its geometry before it is made visible, so it does not flash at its old
    // place.
    if (_vote) {
        _vote->setGeometry(vote);
        _vote->setVisible(vote.isValid());
    }
    if (_raffle) {
        _raffle->setGeometry(raffle);
        _raffle->setVisible(raffle.isValid());
    }
    placeVoice(voice, voiceOverCover, voiceClip);
}

// Brings the voice widget in line with the layout: hidden, kept, or built anew. It is made on the
// first record that needs one, so cards without voice do not carry a player.
void DynamicCard::placeVoice(const QRect& box, bool overCover, const QString& clip) {
    if (!box.isValid()) {
        if (_voice) {
            // The widget is kept for a later record, but its clip is taken away so the hidden tile
            // no longer refers to the old one.
            _voice->setAudioUrl(QString());
            _voice->hide();
        }
        return;
    }
    // The tile of the comments, in the bar's size: its own player, the one-clip rule, the wave.
    if (_voice && _voiceOverCover != overCover) {
        // The bar's measures are constructor arguments, so changing between the bar on a cover and
        // the plain bar needs a new widget. It is deleted at once, and the pointer must be cleared
        // for the test below.
        delete _voice;
        _voice = nullptr;
    }
    if (!_voice) {
        // The first three numbers match the height, width and corner radius of the bar that
        // voice() paints: 32, 114 and 16 on a cover, 28, 94 and 14 without one. If they drift
        // apart, the painted bar shows around the tile.
        _voice = overCover ? new CommentAudio({}, 32, 114, 16, 18, this)
                           : new CommentAudio({}, 28, 94, 14, 8, this);
        _voice->setObjectName(u"postVoice"_s);
        _voiceOverCover = overCover;
    }
    _voice->setAudioUrl(clip);
    _voice->setGeometry(box);
    _voice->show();
}

bool DynamicCard::hasMoreButton() const {
    return layoutFor(width() > 0 ? width() : 375).more.isValid();
}

void DynamicCard::go(const std::optional<CardTarget>& target) const {
    if (!target)
        return;
    // Character pages are opened through InterceptPage and not by plain navigation. The id and
    // time tag are read from the arguments map, so a target for this route has to carry them
    // there.
    if (target->route == u"/oc/detail"_s) {
        spawn(InterceptPage::toOCDetail(target->arguments.value(u"id"_s).toString(),
                                        target->arguments.value(u"timeTag"_s).toString()));
        return;
    }
    navigation().toNamed(target->route, target->arguments);
}

// A card whose owner supplies onMore leaves the menu to that owner. The same option also switches
// off the counters, the text's tap region and the tap on the whole card.
void DynamicCard::openMore() {
    if (_options.onMore) {
        _options.onMore();
        return;
    }
    cards::showActionSheet(this, postSheetEntries(PostSheetValues::of(_post), _options, this));
}

// Lays one record out at one width, top to bottom: the shared head and foot, and between them
// the body of the record's kind.
struct DynamicCard::Builder {
    Builder(const DynamicCard& card, Layout& layout, int width);

    // The body of each kind.
    void post();
    void artwork();
    void contestEntry();
    void comic();
    void character();
    void story();
    void goods();
    void plain(); // a kind without a body of its own

    // The pieces, in the order they stand on a card.
    void pinnedMarker();
    void header();
    void lockedCover(const QString& cover, bool withCount, bool withBrief);
    void lockedPanel();
    void mentions();
    void voice();
    void voiceTile(QRectF bar, bool overCover, const QString& uri);
    void postText();
    void kindCover(const QString& cover, bool withCount); // an artwork's, entry's or chapter's cover
    void media();                                         // the pictures or clip of a post
    void workTitle();
    void comicTitle();
    void activity();
    void storyText();
    void characterPanel();
    void goodsPanel();
    void tail(bool withTopics); // vote, campaign, prize draw, link and topics
    void counters();

    void addText(QRectF box, QString t, cards::TextRole role, cards::Ink ink,
                 int align = Qt::AlignLeft | Qt::AlignVCenter);
    void addPicture(QRectF box, const QString& url, qreal radius, bool circle = false, bool blur = false);
    void addFill(QRectF box, cards::Ink ink, qreal radius);
    void addGlyph(QRectF box, LineIcon g, cards::Ink ink);
    void region(QString name, QRectF box, std::function<void()> act);
    void lines(const QString& t, cards::TextRole role, cards::Ink ink, int maxLines, bool* cut);
    std::function<void()> opener(std::optional<CardTarget> t) const;
    // The whole-card and comment targets are worked out on the tap, from the record then bound
    // (a rebind drops this layout), so laying a record out builds no route.
    std::function<void()> openWhole() const;
    std::function<void()> openComments() const;
    std::function<void()> preview(int index) const;
    std::function<void()> openRoute(QString route) const;

    // The builder lives only inside buildLayout(), so plain references are enough for its own
    // work. The tap closures outlive it: they may copy self, ids and routes, but must not capture
    // the builder or any of its references.
    const DynamicCard& card;
    Layout& l;
    const DynamicListModel& p;
    const DynamicCardOptions& o;
    const PostKind kind;
    const QString uid;
    const bool detail;
    const bool locked;
    const double x0 = 16;
    // Content width: the card less a margin of 16 on both sides, and at least 40 so boxes keep a
    // positive width. A card of 375 has 343, one of 60 is held at 40.
    const double cw;
    // The running top edge. Each piece adds the gap above itself, places its content and leaves y
    // at its lower edge, so the order of the calls is the order down the card.
    double y = 16;
    cards::CardPictures* const pictures;
    // Copied into every closure that needs the card, each of which tests it before use, because a
    // tap may come or be carried on after the card has gone.
    const QPointer<const DynamicCard> self;
    // The order of media_, n and firstPic matters: members are initialised in the order they are
    // declared, and each of these is worked out from the ones before it.
    const QList<VpicEntity> media_;
    const int n;
    const QString firstPic;
    const bool isVoice;
    // Set by mentions() and read by voice(), postText() and storyText(), which move closer, 5 in
    // place of 16, when mentions stand above. mentions() therefore has to run before them.
    bool hasMentions = false;
};

DynamicCard::Builder::Builder(const DynamicCard& c, Layout& layout, int width)
    : card(c), l(layout), p(c._post), o(c._options), kind(postKindOf(c._post)), uid(cards::signedInUid()),
      detail(c._options.isDetail), locked(cards::isLocked(c._post.Tippings)), cw(std::max(40, width - 32)),
      pictures(c._pictures), self(&c), media_(c._post.vpic.value_or(QList<VpicEntity>())),
      n(int(media_.size())), firstPic(n > 0 ? ValueUtil::shownText(media_.first().vpic) : QString()),
      isVoice(ValueUtil::shownText(c._post.isVideo) == u"2"_s) {}

void DynamicCard::Builder::addText(QRectF box, QString t, cards::TextRole role, cards::Ink ink, int align) {
    cards::Step s{cards::Step::text, box, std::move(t)};
    s.role = role;
    s.ink = ink;
    s.align = align;
    l.steps.push_back(std::move(s));
}

// Every picture is decoded to cover its box: a scrolled frame then copies pixels instead of
// scaling a full-size picture down again on every paint of every strip.
void DynamicCard::Builder::addPicture(QRectF box, const QString& url, qreal radius, bool circle, bool blur) {
    cards::Step s{cards::Step::picture, box, url};
    s.radius = radius;
    s.circle = circle;
    s.blur = blur;
    l.steps.push_back(std::move(s));
    // The request goes out while laying out, so a layout made only to measure a width asks for its
    // pictures as well. The size is in card units, which is why layoutFor() compares the pixel
    // ratio too.
    pictures->requestCovering(url, box.size());
}

void DynamicCard::Builder::addFill(QRectF box, cards::Ink ink, qreal radius) {
    cards::Step s{cards::Step::fill, box};
    s.ink = ink;
    s.radius = radius;
    l.steps.push_back(std::move(s));
}

void DynamicCard::Builder::addGlyph(QRectF box, LineIcon g, cards::Ink ink) {
    cards::Step s{cards::Step::mark, box};
    s.glyph = g;
    s.ink = ink;
    l.steps.push_back(std::move(s));
}

// The name lets regionRect() find the region. An empty act is allowed and useful: the region then
// takes the tap and nothing happens, where the whole card would otherwise open.
void DynamicCard::Builder::region(QString name, QRectF box, std::function<void()> act) {
    l.regions.push_back({std::move(name), box, std::move(act)});
}

// Wraps a text to the content width and moves y down one line spacing for each line. Callers pass
// 5 to fold a text and 0 for the whole of it; cut tells them whether some of it was left out, so
// they can add the "查看全文" line.
void DynamicCard::Builder::lines(const QString& t, cards::TextRole role, cards::Ink ink, int maxLines,
                                 bool* cut) {
    const QFont f = cards::roleFont(role);
    const double lh = QFontMetricsF(f).lineSpacing();
    card._laidOut += t.size();
    // Members' texts carry custom emoji codes, drawn as their pictures.
    for (const cards::InlineLine& line :
         cards::wrapInlineLines(t, ZorvConfig::localEmojiUrls(), f, cw, maxLines, cut)) {
        cards::addInlineLine(l.steps, pictures, line, QRectF(x0, y, cw, lh), role, ink);
        y += lh;
    }
}

// The target is fixed while laying out, time tag included. openWhole() and openComments() differ:
// they work theirs out on the tap.
std::function<void()> DynamicCard::Builder::opener(std::optional<CardTarget> t) const {
    return [self = self, t] {
        if (self)
            self->go(t);
    };
}

std::function<void()> DynamicCard::Builder::openWhole() const {
    return [self = self] {
        if (self)
            self->go(
                wholeCardTarget(self->_post, self->_options.origin, cards::signedInUid(), currentTimeTag()));
    };
}

std::function<void()> DynamicCard::Builder::openComments() const {
    return [self = self] {
        if (self)
            self->go(
                commentTarget(self->_post, self->_options.origin, cards::signedInUid(), currentTimeTag()));
    };
}

std::function<void()> DynamicCard::Builder::openRoute(QString route) const {
    return [self = self, route = std::move(route)] {
        if (self)
            navigation().toNamed(route);
    };
}

std::function<void()> DynamicCard::Builder::preview(int index) const {
    return [self = self, index] {
        if (!self)
            return;
        const DynamicListModel& p = self->_post;
        const QString uid = cards::signedInUid();
        const bool isVideo = ValueUtil::shownText(p.isVideo) == u"1"_s;
        // A clip goes to the player and ignores the index. Downloading is offered when the author
        // allows it or the post is the member's own. A clip without a media entry is opened with
        // an empty address.
        if (isVideo) {
            const QList<VpicEntity> m = p.vpic.value_or(QList<VpicEntity>());
            openVideo(m.isEmpty() ? QString() : ValueUtil::shownText(m.first().uri),
                      ValueUtil::shownText(p.mbr_IsOpenDown) == u"1"_s ||
                          ValueUtil::shownText(p.isMyself) == u"1"_s);
            return;
        }
        // Read from the record at the time of the tap. secure follows the same rule as for comics:
        // true when the signed-in member is not the owner.
        navigation().toNamed(u"/dynamic/preview"_s, {{u"id"_s, ValueUtil::shownText(p.id)},
                                                     {u"index"_s, QString::number(index)},
                                                     {u"from"_s, self->_options.origin},
                                                     {u"timeTag"_s, currentTimeTag()},
                                                     {u"secure"_s, ValueUtil::shownText(p.MemberId) != uid}});
    };
}

// ---- the bodies by kind

void DynamicCard::Builder::post() {
    // A locked record shows its lock panel and nothing else of the body, so mentions, text and
    // pictures cannot leak around it. Every kind's body begins with such a test. The order below
    // is the order on the card, with mentions() first because later pieces read hasMentions.
    if (locked)
        return lockedPanel();
    mentions();
    voice();
    postText();
    media();
    activity();
    tail(true);
}

void DynamicCard::Builder::artwork() {
    // The locked form shows the blurred first picture and the number of pictures, but no
    // description.
    if (locked)
        return lockedCover(firstPic, true, false);
    mentions();
    voice();
    kindCover(firstPic, true);
    if (!detail)
        workTitle();
    activity();
    tail(false);
}

void DynamicCard::Builder::contestEntry() {
    if (locked)
        return lockedCover(ValueUtil::shownText(p.coverUrl), true, false);
    mentions();
    voice();
    // The cover comes from coverUrl, yet the count on it, and whether it is shown at all, depend
    // on the number of pictures.
    kindCover(ValueUtil::shownText(p.coverUrl), true);
    activity();
    tail(false);
}

void DynamicCard::Builder::comic() {
    if (locked)
        return lockedCover(ValueUtil::shownText(p.coverUrl), false, true);
    mentions();
    voice();
    // Passing false picks the chapter form of the cover. It adds no tap region, so a tap on it
    // reaches the whole card.
    kindCover(ValueUtil::shownText(p.coverUrl), false);
    if (!detail)
        comicTitle();
    activity();
    tail(false);
}

void DynamicCard::Builder::character() {
    if (locked)
        return lockedPanel();
    mentions();
    voice();
    media();
    activity();
    characterPanel();
    tail(false);
}

void DynamicCard::Builder::story() {
    if (locked)
        return lockedPanel();
    mentions();
    voice();
    media();
    activity();
    // A story's text follows its pictures, whereas a post's text stands above them.
    storyText();
    tail(true);
}

void DynamicCard::Builder::goods() {
    if (locked)
        return lockedPanel();
    mentions();
    voice();
    media();
    activity();
    goodsPanel();
    tail(false);
}

void DynamicCard::Builder::plain() {
    if (locked)
        return lockedPanel();
    mentions();
    voice();
    media();
    activity();
    tail(false);
}

// ---- the pieces

void DynamicCard::Builder::pinnedMarker() {
    // The marker appears only on the author's own page. It pushes everything below down by 28;
    // elsewhere a pinned post looks like any other.
    if (o.origin != u"painterDetail"_s || ValueUtil::shownText(p.IsTop) != u"1"_s)
        return;
    addGlyph(QRectF(x0, y + 2, 16, 16), LineIcon::pin, cards::Ink::red);
    addText(QRectF(x0 + 20, y, 60, 20), u"置顶"_s, cards::TextRole::name, cards::Ink::red);
    y += 28;
}

// Shares one row from the right inwards: menu button, then border decoration, then name and time
// in what is left. At card width 375 right starts at 359, is 327 after the menu and 243 after the
// decoration, which leaves 243 - 66 = 177 for the name.
void DynamicCard::Builder::header() {
    const QRectF avatar(x0, y, 40, 40);
    addPicture(avatar, ValueUtil::shownText(p.mbr_pic), 20, true);
    // The avatar decoration reaches 8 beyond the avatar on each side and is added after it, so it
    // lies on top.
    if (!ValueUtil::isEmptyString(p.mbr_SkinAvatarImage))
        addPicture(avatar.adjusted(-8, -8, 8, 8), *p.mbr_SkinAvatarImage, 0);
    if (ValueUtil::shownText(p.mbr_MemberType) == u"3"_s)
        addGlyph(QRectF(avatar.right() - 12, avatar.bottom() - 12, 14, 14), LineIcon::pin, cards::Ink::link);
    // An own activity entry has no menu.
    const bool hasMore = !detail && !(kind == PostKind::contestEntry &&
                                      ValueUtil::shownText(p.mbr_id) == uid && !uid.isEmpty());
    double right = x0 + cw;
    if (hasMore) {
        l.more = QRect(int(right - 24), int(y + 8), 24, 24);
        addGlyph(l.more, LineIcon::cardMore, cards::Ink::counter);
        // The tap area is larger than the glyph to the left, above and below. The layout is built
        // in const methods, so self points to a const card, and the cast is needed to call
        // openMore().
        region(u"more"_s, QRectF(l.more).adjusted(-8, -8, 0, 8), [self = self] {
            if (self)
                const_cast<DynamicCard*>(self.data())->openMore();
        });
        right -= 32;
    }
    QString timeLine;
    const bool edited = !ValueUtil::isEmptyString(p.ModifyTime);
    const bool onlyMe = ValueUtil::shownText(p.ViewType) == u"5"_s;
    // A post visible only to its author shows the edit time on the detail page alone; in a list it
    // keeps the publishing date. Other posts show "编辑于" wherever they were edited, and an unedited
    // artwork, contest entry or goods share adds what was published.
    if (onlyMe) {
        timeLine = detail && edited ? u"编辑于"_s + *p.ModifyTime : ValueUtil::shownText(p.vdate);
    } else {
        timeLine = edited ? u"编辑于"_s + *p.ModifyTime : ValueUtil::shownText(p.vdate);
        timeLine += u' ';
        if (!edited) {
            if (kind == PostKind::artwork || kind == PostKind::contestEntry)
                timeLine += u"发布作品"_s;
            else if (kind == PostKind::goods)
                timeLine += u"分享商品"_s;
        }
    }
    const double nx = x0 + 50;
    // The extra 16 is room for the only-me mark: a gap of 4 and the glyph of 12, drawn at nx + tw
    // - 12 below.
    const double tw =
        QFontMetricsF(cards::roleFont(cards::TextRole::time)).horizontalAdvance(timeLine) + (onlyMe ? 16 : 0);
    // The member's border decoration gives way where it would leave the time line no room.
    if (!ValueUtil::isEmptyString(p.mbr_SkinBorderImage) && right - 84 - nx >= tw) {
        addPicture(QRectF(right - 76, y + 1, 76, 38), *p.mbr_SkinBorderImage, 0);
        right -= 84;
    }
    // Both the colour and the state must match; the colour alone does not give the name the vip
    // ink.
    const bool vip = ValueUtil::shownText(p.mbr_VIPSkinColor) == u"FF5555"_s &&
                     ValueUtil::shownText(p.mbr_VIPState) == u"1"_s;
    addText(QRectF(nx, y, right - nx, 22),
            emoji::elidedText(QFontMetricsF(cards::roleFont(cards::TextRole::name)),
                              cards::roleFont(cards::TextRole::name), ValueUtil::shownText(p.mbr_FirstName),
                              Qt::ElideRight, right - nx),
            cards::TextRole::name, vip ? cards::Ink::vip : cards::Ink::name);
    addText(QRectF(nx, y + 22, right - nx, 18), timeLine, cards::TextRole::time, cards::Ink::time);
    if (onlyMe) {
        addGlyph(QRectF(nx + tw - 12, y + 25, 12, 12), LineIcon::onlyMe, cards::Ink::time);
    }
    // On the author's own page the same area is registered without an action, so a tap on the
    // avatar neither opens that page again nor falls through to the post.
    if (o.origin != u"painterDetail"_s)
        region(u"author"_s, QRectF(x0, y, right - x0, 40),
               [self = self, id = ValueUtil::shownText(p.mbr_id)] {
                   if (self)
                       navigation().toNamed(routeText(u"/painter/detail"_s,
                                                      {{u"id"_s, id}, {u"timeTag"_s, currentTimeTag()}}));
               });
    else
        region(u"author"_s, QRectF(x0, y, right - x0, 40), {});
    y += 40;
}

namespace {

struct Unlock {
    QString label;
    QString route;
    double buttonWidth = 0;
};

Unlock unlockOf(const DynamicListModel& p) {
    // Expects at least one entry in Tippings. Both callers run only for a record that
    // cards::isLocked() called locked; calling this for any other record could reach into an empty
    // list.
    const DynamicTipping tip = p.Tippings->first();
    Unlock u;
    u.label = cards::tippingText(ValueUtil::shownText(tip.Cate), tip.Price);
    u.route = cards::unlockRoute(ValueUtil::shownOr(tip.TipId, u"0"_s), ValueUtil::shownText(p.MemberId),
                                 currentTimeTag());
    // The button follows its label: the text's width plus 40, which is 20 on each side since the
    // label is centred.
    u.buttonWidth = QFontMetricsF(cards::roleFont(cards::TextRole::counter)).horizontalAdvance(u.label) + 40;
    return u;
}

} // namespace

// The locked form for kinds with a cover: a blurred 4:3 picture with the unlock button in its
// centre, and the title below. At content width 343 the cover is 257.25 high.
void DynamicCard::Builder::lockedCover(const QString& cover, bool withCount, bool withBrief) {
    const Unlock unlock = unlockOf(p);
    y += 16;
    const QRectF box(x0, y, cw, cw * 0.75);
    // The last argument asks for the blur. It is what hides the content here, so it must stay
    // true.
    addPicture(box, cover, cards::pictureRadius, false, true);
    const QRectF button(box.center().x() - unlock.buttonWidth / 2, box.center().y() - 17, unlock.buttonWidth,
                        34);
    cards::Step b{cards::Step::button, button, unlock.label};
    b.ink = cards::Ink::green;
    l.steps.push_back(b);
    // The button is the one region this piece adds. As a locked card has no whole-card tap, a tap
    // elsewhere on the cover does nothing.
    region(u"unlock"_s, button, openRoute(unlock.route));
    if (withCount)
        l.steps.push_back(cards::Step{cards::Step::count, box, QString::number(n) + u"P"_s});
    y = box.bottom() + 10;
    addText(QRectF(x0, y, cw, 22), ValueUtil::shownOr(p.Name_cn, u"无题"_s), cards::TextRole::title,
            cards::Ink::name);
    y += 22;
    if (withBrief && !ValueUtil::isEmptyString(p.BriefDescription_cn)) {
        bool cut = false;
        lines(*p.BriefDescription_cn, cards::TextRole::body, cards::Ink::time, 0, &cut);
    }
}

// The locked form without any picture: glyphs on a plain panel hint at what is inside. Only posts
// get the hints; other kinds show the panel and the button.
void DynamicCard::Builder::lockedPanel() {
    const Unlock unlock = unlockOf(p);
    y += 16;
    // A missing isVideo counts as a still post, just like "0".
    const bool still = ValueUtil::shownText(p.isVideo) == u"0"_s || ValueUtil::isEmptyString(p.isVideo);
    const bool asPost = kind == PostKind::post;
    const double h = (asPost && !still) ? 206 : 192;
    const QRectF panel(x0, y, cw, h);
    addFill(panel, cards::Ink::panel, cards::pictureRadius);
    if (asPost) {
        if (still) {
            const bool img = n > 0, txt = !ValueUtil::isEmptyString(p.BriefDescription_cn);
            // Centres one or two glyphs of width 100 with 42 between them, so two take 242. At
            // content width 343 the centre is 187.5: the first starts at 66.5 and the second 142
            // further on, at 208.5.
            const double total = (img ? 100 : 0) + (txt ? 100 : 0) + (img && txt ? 42 : 0);
            double ix = panel.center().x() - total / 2;
            if (img) {
                addGlyph(QRectF(ix, y + 43, 100, 70), LineIcon::lockImage, cards::Ink::counter);
                ix += 142;
            }
            if (txt)
                addGlyph(QRectF(ix, y + 43, 100, 70), LineIcon::lockText, cards::Ink::counter);
        } else {
            const bool video = ValueUtil::shownText(p.isVideo) == u"1"_s;
            const QRectF sq(panel.center().x() - 60, y + 16, 120, 120);
            addFill(sq, video ? cards::Ink::videoLock : cards::Ink::voice, cards::smallRadius);
            if (video) {
                addGlyph(QRectF(sq.center().x() - 20, sq.center().y() - 20, 40, 40), LineIcon::play,
                         cards::Ink::white);
            } else {
                addGlyph(QRectF(sq.left() + 12, sq.center().y() - 8, 16, 16), LineIcon::play,
                         cards::Ink::white);
                addGlyph(QRectF(sq.left() + 32, sq.center().y() - 10, 50, 20), LineIcon::wave,
                         cards::Ink::white);
                addText(QRectF(sq.left() + 84, sq.center().y() - 10, 30, 20), u"0″"_s, cards::TextRole::small,
                        cards::Ink::white);
            }
        }
    }
    // The button sits lower under the 120 square of a clip or voice post. For posts both forms
    // leave 30 below it: 192 - 128 - 34 and 206 - 142 - 34.
    const double by = y + (still ? 128 : 142);
    const QRectF button(panel.center().x() - unlock.buttonWidth / 2, by, unlock.buttonWidth, 34);
    cards::Step b{cards::Step::button, button, unlock.label};
    b.ink = cards::Ink::green;
    l.steps.push_back(b);
    region(u"unlock"_s, button, openRoute(unlock.route));
    y = panel.bottom();
}

void DynamicCard::Builder::mentions() {
    const QList<AitesNameEntity> aites = p.aites.value_or(QList<AitesNameEntity>());
    // Set before the early return, so it is right for a record without mentions as well.
    hasMentions = !aites.isEmpty();
    if (!hasMentions)
        return;
    y += 12;
    const QFont f = cards::roleFont(cards::TextRole::body);
    const QFontMetricsF fm(f);
    double cx = x0;
    for (int i = 0; i < aites.size(); ++i) {
        const QString chip = u"@"_s + ValueUtil::shownText(aites[i].firstName);
        const double w = fm.horizontalAdvance(chip);
        // A name that would cross the right edge starts a new line. The cx > x0 test keeps the
        // first name of a line where it is, so one wider than the card does not leave an empty
        // line above it.
        if (cx > x0 && cx + w > x0 + cw) {
            cx = x0;
            y += fm.height() + 6;
        }
        const QRectF box(cx, y, w, fm.height());
        addText(box, chip, cards::TextRole::body, cards::Ink::link);
        // The index keeps region names apart: "mention:0", "mention:1". The id is copied into the
        // closure because the list belongs to this build only.
        region(u"mention:"_s + QString::number(i), box,
               [self = self, id = ValueUtil::shownText(aites[i].id)] {
                   if (self)
                       navigation().toNamed(routeText(u"/painter/detail"_s,
                                                      {{u"id"_s, id}, {u"timeTag"_s, currentTimeTag()}}));
               });
        cx += w + 6;
    }
    y += fm.height();
}

// The voice block: the still player bar until the voice tile takes its place.
void DynamicCard::Builder::voice() {
    if (!isVoice)
        return;
    y += hasMentions ? 5 : 16;
    const QString cover = firstPic;
    const QString uri = n > 0 ? ValueUtil::shownText(media_.first().uri) : QString();
    const QString host = AppSettings::imageHost();
    // A cover counts as missing when it is empty, when it is nothing but the image host with or
    // without a slash, or when it repeats the clip's own address. The plain bar is drawn then,
    // instead of a picture that cannot load.
    const bool withCover = !cover.isEmpty() && cover != host && cover != host + u"/"_s && cover != uri;
    if (withCover) {
        // On the detail page the cover is 246 wide and centred: at content width 343 it starts at
        // 16 + 48.5 = 64.5. In a list it is 114 and stands at the left edge, exactly as wide as
        // the bar along its bottom.
        const double side = detail ? 246 : 114;
        const double cx = detail ? x0 + (cw - side) / 2 : x0;
        addPicture(QRectF(cx, y, side, side), cover, cards::smallRadius);
        const QRectF bar(cx, y + side - 32, 114, 32);
        addFill(bar, cards::Ink::voice, 16);
        addGlyph(QRectF(bar.left() + 10, bar.top() + 8, 16, 16), LineIcon::play, cards::Ink::white);
        addGlyph(QRectF(bar.left() + 30, bar.top() + 8, 50, 16), LineIcon::wave, cards::Ink::white);
        voiceTile(bar, true, uri);
        y += side;
    } else {
        const QRectF bar(x0, y, 94, 28);
        addFill(bar, cards::Ink::voice, 14);
        addGlyph(QRectF(bar.left() + 8, bar.top() + 6, 16, 16), LineIcon::play, cards::Ink::white);
        addGlyph(QRectF(bar.left() + 28, bar.top() + 6, 44, 16), LineIcon::wave, cards::Ink::white);
        voiceTile(bar, false, uri);
        y += 28;
    }
}

// The player takes the bar: a tap there plays or pauses the first entry's clip and never opens
// the post. A post without a clip shows the player too, reading "0″", and its tap plays nothing.
void DynamicCard::Builder::voiceTile(QRectF bar, bool overCover, const QString& uri) {
    // Child widgets need whole pixels; rounding outwards makes the tile cover the whole painted
    // bar beneath it.
    l.voice = bar.toAlignedRect();
    l.voiceOverCover = overCover;
    l.voiceClip = uri.isEmpty() ? QString() : imageUrl(uri);
    // The widget is looked up at the time of the tap and not captured here: placeVoice() makes it
    // after the layout is built, and may replace it.
    region(u"voice"_s, bar, [self = self] {
        if (self && self->_voice)
            self->_voice->tap();
    });
}

void DynamicCard::Builder::postText() {
    if (ValueUtil::isEmptyString(p.BriefDescription_cn))
        return;
    y += hasMentions ? 5 : 16;
    const double top = y;
    // The badge stands for the vote or raffle panel in lists, where no panel is built. The detail
    // page has the panel itself.
    const bool badge = !detail && isVoteOrRaffle(p);
    QString body = *p.BriefDescription_cn;
    if (badge) {
        // Only the corner is given here; the box has no size of its own. When a record has both,
        // the raffle names the badge.
        cards::Step b{cards::Step::badge, QRectF(x0, y + 3, 0, 0),
                      ValueUtil::shownText(p.IsRaffle) == u"1"_s ? u"抽奖"_s : u"投票"_s};
        l.steps.push_back(b);
        body = u"\u3000\u3000 "_s + body; // room for the badge on the first line
    }
    bool cut = false;
    // Only the feed folds, at 5 lines, and a vote or raffle post is shown in full even there.
    const bool fold = o.isFeed && !badge;
    lines(body, cards::TextRole::body, cards::Ink::body, fold ? 5 : 0, &cut);
    if (cut) {
        addText(QRectF(x0, y + 2, cw, 20), u"查看全文"_s, cards::TextRole::counter, cards::Ink::link);
        y += 22;
    }
    // Covers the text together with the "查看全文" line, which has no region of its own. The detail
    // page and cards with their own menu handler leave the text without a tap.
    if (!detail && !o.onMore)
        region(u"text"_s, QRectF(x0, top, cw, y - top), openWhole());
}

void DynamicCard::Builder::kindCover(const QString& cover, bool withCount) {
    // A voice record has already shown its cover under the player bar in voice(); drawing it here
    // would show it twice.
    if (isVoice)
        return;
    if (!withCount) { // a chapter: its cover, even without pictures
        y += 16;
        addPicture(QRectF(x0, y, cw, cw * 0.75), cover, cards::pictureRadius);
        y += cw * 0.75;
        return;
    }
    // An artwork or contest entry without pictures gets no cover and no gap. y is untouched, so
    // the next piece moves up.
    if (n == 0)
        return;
    y += 16;
    const QRectF box(x0, y, cw, cw * 0.75);
    addPicture(box, cover, cards::pictureRadius);
    l.steps.push_back(cards::Step{cards::Step::count, box, QString::number(n) + u"P"_s});
    region(u"images"_s, box, openWhole());
    y += box.height();
}

// A post's own pictures open the preview (a clip its player); another kind's pictures, outside
// the detail page, open the whole item.
void DynamicCard::Builder::media() {
    if (isVoice || n == 0)
        return;
    y += 16;
    const double top = y;
    const bool asPost = kind == PostKind::post;
    const bool previews = detail || asPost;
    const bool isVideo = ValueUtil::shownText(p.isVideo) == u"1"_s;
    if (n == 1) {
        QRectF box;
        if (detail) {
            // A clip on the detail page keeps 16:9 up to a height of 475: content width 343 gives
            // about 193, while 1000 would give 562.5 and is held at 475. A picture gets a square.
            box = isVideo ? QRectF(x0, y, cw, std::min(475.0, cw * 9 / 16)) : QRectF(x0, y, cw, cw);
        } else if (asPost) {
            if (isVideo) {
                const bool upright = ValueUtil::shownText(p.videoHV) == u"V"_s;
                // In a list an upright clip takes 0.7 of the width at 3:4, a flat one 0.8 at 16:9,
                // both at most 320 high. At content width 343 the upright one is 240.1 wide and
                // just reaches the limit; the flat one is 274.4 by about 154.
                const double w = cw * (upright ? 0.7 : 0.8);
                box = QRectF(x0, y, w, std::min(320.0, upright ? w * 4 / 3 : w * 9 / 16));
            } else {
                box = QRectF(x0, y, cw, std::min(475.0, cw));
            }
        } else {
            box = QRectF(x0, y, cw, cw);
        }
        addPicture(box, firstPic, cards::pictureRadius);
        if (isVideo && previews) {
            addGlyph(QRectF(box.center().x() - 36, box.center().y() - 36, 72, 72), LineIcon::play,
                     cards::Ink::white);
            // Reuses the count step for the clip's length. The box reaches 4 further right and
            // down than the picture, and a clip without a known length reads "00:00".
            l.steps.push_back(cards::Step{cards::Step::count, box.adjusted(0, 0, 4, 4),
                                          ValueUtil::shownOr(p.videoDuration, u"00:00"_s)});
        }
        if (previews)
            region(u"picture:0"_s, box, preview(0));
        y += box.height();
    } else {
        const ImageGrid g = imageGrid(n, cw, detail);
        for (int i = 0; i < g.tiles; ++i) {
            // Tiles fill row by row: in three columns tile 4 is row 1, column 1, one tile and one
            // gap in from the left and from the top.
            const int row = i / g.columns, col = i % g.columns;
            const QRectF box(x0 + col * (g.tile + 6), y + row * (g.tile + 6), g.tile, g.tile);
            addPicture(box, ValueUtil::shownText(media_[i].vpic), cards::pictureRadius);
            // Only a shortened grid marks its last tile: 12 pictures show 9 tiles, and tile 8
            // carries "+3". That tile opens the post's detail page and not the preview, so all the
            // pictures can be seen there.
            if (i == g.tiles - 1 && g.hidden > 0) {
                l.steps.push_back(cards::Step{cards::Step::plus, box, u"+"_s + QString::number(g.hidden)});
                region(
                    u"plus"_s, box,
                    opener(CardTarget{routeText(u"/dynamic/detail"_s, {{u"id"_s, ValueUtil::shownText(p.id)},
                                                                       {u"from"_s, o.origin},
                                                                       {u"timeTag"_s, currentTimeTag()}}),
                                      {}}));
            } else if (previews) {
                region(u"picture:"_s + QString::number(i), box, preview(i));
            }
        }
        // Rounds up to whole rows: 5 tiles in 3 columns give (5 + 2) / 3 = 2 rows, so the height
        // is two tiles and one gap.
        const int rows = (g.tiles + g.columns - 1) / g.columns;
        y += rows * g.tile + (rows - 1) * 6;
    }
    // Added after the tiles, so it wins over the "+N" tile's region as well: for these kinds the
    // entire grid opens the item.
    if (!previews)
        region(u"images"_s, QRectF(x0, top, cw, y - top), openWhole());
}

void DynamicCard::Builder::workTitle() {
    y += 10;
    const QRectF box(x0, y, cw, 22);
    addText(box, ValueUtil::shownOr(p.Name_cn, u"无题"_s), cards::TextRole::title, cards::Ink::name);
    region(u"workTitle"_s, box,
           opener(CardTarget{routeText(u"/portfolio/detail"_s, {{u"id"_s, ValueUtil::shownText(p.id)},
                                                                {u"timeTag"_s, currentTimeTag()}}),
                             {}}));
    y += 22;
}

void DynamicCard::Builder::comicTitle() {
    y += 10;
    addText(QRectF(x0, y, cw, 22), ValueUtil::shownOr(p.Name_cn, u"无题"_s), cards::TextRole::title,
            cards::Ink::name);
    y += 24;
    if (!ValueUtil::isEmptyString(p.BriefDescription_cn)) {
        bool cut = false;
        lines(*p.BriefDescription_cn, cards::TextRole::body, cards::Ink::time, 0, &cut);
    }
}

void DynamicCard::Builder::activity() {
    // Needs both a title and an id: without the title there is nothing to show, without the id
    // nothing to open.
    if (ValueUtil::isEmptyString(p.gameTitle) || ValueUtil::isEmptyString(p.Aid))
        return;
    y += 12;
    const QRectF panel(x0, y, cw, 72);
    addFill(panel, cards::Ink::panel, cards::pictureRadius);
    addPicture(QRectF(x0 + 6, y + 6, 80, 60), ValueUtil::shownText(p.gameBanner), cards::smallRadius);
    // The text begins after a margin of 6, the banner of 80 and a gap of 10, and stops 28 short of
    // the panel's edge to leave room for the arrow. At content width 343 that is 219 for the
    // title.
    const double tx = x0 + 96, tw = cw - 96 - 28;
    addText(QRectF(tx, y + 14, tw, 22),
            emoji::elidedText(QFontMetricsF(cards::roleFont(cards::TextRole::name)),
                              cards::roleFont(cards::TextRole::name), *p.gameTitle, Qt::ElideRight, tw),
            cards::TextRole::name, cards::Ink::name);
    addText(QRectF(tx, y + 38, tw, 18), ValueUtil::shownText(p.gameState), cards::TextRole::small,
            cards::Ink::time);
    addGlyph(QRectF(panel.right() - 22, y + 28, 14, 16), LineIcon::arrow, cards::Ink::counter);
    region(u"activity"_s, panel,
           opener(CardTarget{routeText(u"/activities/detail"_s, {{u"apid"_s, ValueUtil::shownText(p.Aid)},
                                                                 {u"timeTag"_s, currentTimeTag()}}),
                             {}}));
    y += 72;
}

void DynamicCard::Builder::storyText() {
    y += hasMentions ? 5 : 16;
    addText(QRectF(x0, y, cw, 22), ValueUtil::shownOr(p.Name_cn, u"无题"_s), cards::TextRole::title,
            cards::Ink::name);
    y += 24;
    if (ValueUtil::isEmptyString(p.BriefDescription_cn))
        return;
    bool cut = false;
    // Folds at 5 lines in the feed, as a post does. The "查看全文" line gets no region here, so a tap
    // on it is left to the whole card.
    lines(*p.BriefDescription_cn, cards::TextRole::body, cards::Ink::body, o.isFeed ? 5 : 0, &cut);
    if (cut) {
        addText(QRectF(x0, y + 2, cw, 20), u"查看全文"_s, cards::TextRole::counter, cards::Ink::link);
        y += 22;
    }
}

void DynamicCard::Builder::characterPanel() {
    y += 12;
    const QRectF panel(x0, y, cw, 76);
    addFill(panel, cards::Ink::panel, cards::pictureRadius);
    addPicture(QRectF(x0 + 12, y + 12, 52, 52), ValueUtil::shownText(p.coverUrl), cards::avatarPanelRadius);
    const double tx = x0 + 76;
    addText(QRectF(tx, y + 8, cw - 80, 20), ValueUtil::shownText(p.Name_cn), cards::TextRole::name,
            cards::Ink::name);
    // For a character, shopModel holds the age and shopCatetype the species. goodsPanel() reads
    // the same two fields as the kind of goods, so their meaning depends on the record's kind.
    addText(QRectF(tx, y + 30, cw - 80, 18), u"年龄："_s + ValueUtil::shownText(p.shopModel),
            cards::TextRole::small, cards::Ink::time);
    addText(QRectF(tx, y + 50, cw - 80, 18), u"种族："_s + ValueUtil::shownText(p.shopCatetype),
            cards::TextRole::small, cards::Ink::time);
    y += 76;
}

void DynamicCard::Builder::goodsPanel() {
    y += 12;
    const QRectF panel(x0, y, cw, 120);
    const double coverWidth = cards::sideCoverWidth(cw);
    addPicture(QRectF(x0, y, coverWidth, 120), ValueUtil::shownText(p.coverUrl), cards::smallRadius);
    const double tx = x0 + coverWidth + 10, tw = cw - coverWidth - 10;
    addText(QRectF(tx, y + 2, tw, 22),
            emoji::elidedText(QFontMetricsF(cards::roleFont(cards::TextRole::name)),
                              cards::roleFont(cards::TextRole::name), ValueUtil::shownText(p.Name_cn),
                              Qt::ElideRight, tw),
            cards::TextRole::name, cards::Ink::name);
    // The badge pair.
    const bool custom = ValueUtil::shownText(p.shopModel) == u"定制"_s;
    const QFont badgeFont = cards::roleFont(cards::TextRole::badge);
    double lx = tx;
    // Adds one coloured label and moves lx past it, so the second stands 4 to the right of the
    // first however long the first is. The width is the text's plus 5 on each side.
    auto label = [&](const QString& t, QColor fg, QColor bg, QColor border) {
        const double w = QFontMetricsF(badgeFont).horizontalAdvance(t) + 10;
        cards::Step s{cards::Step::colourLabel, QRectF(lx, y + 30, w, 18), t};
        s.fg = fg;
        s.bg = bg;
        s.border = border;
        l.steps.push_back(s);
        lx += w + 4;
    };
    const QColor typeColour = custom ? cards::accentRed : QColor(QRgb(0xFF16A2FF));
    label(custom ? u"定制"_s : u"成品"_s, Qt::white, typeColour, typeColour);
    // Virtual goods get coloured text on a pale ground with a border, which takes the text's
    // colour when the record names none. Other goods get white on one solid colour. Each colour
    // the record may give has a fallback.
    if (ValueUtil::shownText(p.shopCatetype) == u"虚拟商品"_s) {
        const QColor fg = cards::hexColor(p.TagsColor, u"5CE485"_s);
        label(ValueUtil::shownOr(p.shopCate, u"其他创作"_s), fg, cards::hexColor(p.TagsBgColor, u"EBFFF1"_s),
              ValueUtil::isEmptyString(p.TagsBorderColor) ? fg
                                                          : cards::hexColor(p.TagsBorderColor, u"5CE485"_s));
    } else {
        const QColor bg = cards::hexColor(p.TagsBgColor, u"00CAE5"_s);
        label(ValueUtil::shownOr(p.shopCate, u"其他"_s), Qt::white, bg, bg);
    }
    // Price line.
    double px = tx;
    const double base = y + 76;
    // Appends one piece of the price line in its own size. All the boxes end at the same lower
    // edge and align their text to it, so large and small figures stand on a common line. Each box
    // is 1 wider than its text, while px advances by the measured width alone.
    auto part = [&](const QString& t, cards::TextRole role, cards::Ink ink) {
        const double w = QFontMetricsF(cards::roleFont(role)).horizontalAdvance(t);
        addText(QRectF(px, base - 22, w + 1, 24), t, role, ink, Qt::AlignLeft | Qt::AlignBottom);
        px += w;
    };
    // Without a readable price the line shows just the stock, with no currency sign. A price of
    // 12.50 is drawn as "￥", "12" and ".50" in turn.
    const std::optional<Money> price = money::shownSplit(p.PriceLeft, p.PriceRight);
    if (price) {
        part(u"￥"_s, cards::TextRole::priceMedium, cards::Ink::price);
        part(price->yuanPart(), cards::TextRole::priceLarge, cards::Ink::price);
        part(u"."_s + price->fenPart(), cards::TextRole::priceMedium, cards::Ink::price);
    }
    // The leading space is there only to part the stock from a price before it. A record without a
    // stock figure reads 0.
    part((price ? u" 剩余"_s : u"剩余"_s) + ValueUtil::shownOr(p.Stock, u"0"_s) + u"份"_s,
         cards::TextRole::small, cards::Ink::time);
    addPicture(QRectF(tx, y + 92, 20, 20), ValueUtil::shownText(p.SourceMemberAvatar), 10, true);
    addText(QRectF(tx + 26, y + 92, tw - 26, 20),
            ValueUtil::truncateString(ValueUtil::shownText(p.SourceMemberName), 10), cards::TextRole::small,
            cards::Ink::time);
    region(u"goods"_s, panel,
           opener(CardTarget{routeText(u"/chowk/goods/detail"_s, {{u"id"_s, ValueUtil::shownText(p.AttrId)},
                                                                  {u"timeTag"_s, currentTimeTag()}}),
                             {}}));
    y += 120;
}

void DynamicCard::Builder::tail(bool withTopics) {
    // The panel is asked for its height at this width, and its place is recorded for
    // placeChildren(). Nothing is painted for it, as the widget draws itself. Without a panel
    // l.vote stays invalid.
    if (card._vote) {
        y += 12;
        const int h = card._vote->heightForWidth(int(cw));
        l.vote = QRect(int(x0), int(y), int(cw), h);
        y += h;
    }
    // The raised amount is read as money; a card whose amount is no amount shows none.
    const std::optional<Money> raised = money::shown(p.Price_0);
    if (!ValueUtil::isEmptyString(p.crowdsTitle)) {
        y += 12;
        const QRectF panel(x0, y, cw, 78);
        addFill(panel, cards::Ink::panel, cards::pictureRadius);
        addPicture(QRectF(x0 + 8, y + 8, 62, 62), p.crowdsUrl().value_or(QString()), cards::smallRadius);
        const double tx = x0 + 80, tw = cw - 88;
        addText(QRectF(tx, y + 14, tw, 22),
                emoji::elidedText(QFontMetricsF(cards::roleFont(cards::TextRole::name)),
                                  cards::roleFont(cards::TextRole::name), *p.crowdsTitle, Qt::ElideRight, tw),
                cards::TextRole::name, cards::Ink::name);
        // In a campaign Stock is shown as the percentage reached, whereas goodsPanel() shows it as
        // the number left.
        if (raised)
            addText(QRectF(tx, y + 42, tw, 20),
                    money::withSign(u"已筹：￥", raised) + u"（"_s + ValueUtil::shownText(p.Stock) + u"%）"_s,
                    cards::TextRole::small, cards::Ink::price);
        region(u"crowds"_s, panel,
               opener(CardTarget{
                   u"/chowk/crowdfunding/detail"_s,
                   {{u"id"_s, ValueUtil::shownText(p.AttrId)}, {u"timeTag"_s, currentTimeTag()}}}));
        y += 78;
    }
    if (card._raffle) {
        y += 12;
        const int h = card._raffle->heightForWidth(int(cw));
        l.raffle = QRect(int(x0), int(y), int(cw), h);
        y += h;
    }
    if (!ValueUtil::isEmptyString(p.VideoUrl)) {
        y += 14;
        const QRectF button(x0, y, cw, 28);
        addFill(button, cards::Ink::red, 4);
        addText(button, u"查看更多内容>>"_s, cards::TextRole::counter, cards::Ink::white, Qt::AlignCenter);
        // The address is copied into the closure, so this region needs no card pointer and works
        // on its own.
        region(u"link"_s, button,
               [url = *p.VideoUrl] { OtherUtils::jumpAdvertisement(url, u"(动态链接)"_s); });
        y += 28;
    }
    const QList<TopicNameEntity> talks = p.talks.value_or(QList<TopicNameEntity>());
    // Only posts and stories ask for topics. Anything to be added for all kinds has to go above
    // this return.
    if (!withTopics || talks.isEmpty())
        return;
    y += 12;
    double cx = x0;
    for (int i = 0; i < talks.size(); ++i) {
        const TopicChipSpec chip{talks[i].talkName.value_or(QString()), ValueUtil::shownText(talks[i].id),
                                 ValueUtil::shownText(talks[i].Image)};
        const double w = chip.size().width();
        // Wraps like the mentions do: a chip that would cross the edge starts a new row, unless it
        // is already the first in its row.
        if (cx > x0 && cx + w > x0 + cw) {
            cx = x0;
            y += chip.size().height() + 6;
        }
        // Appending the chip also returns its size, so the tap region fits what was drawn.
        const QRectF box(QPointF(cx, y), appendTopicChip(l.steps, QPointF(cx, y), chip, pictures));
        region(u"topic:"_s + QString::number(i), box, [self = self, id = ValueUtil::shownText(talks[i].id)] {
            if (self)
                navigation().toNamed(
                    routeText(u"/topic/detail"_s, {{u"id"_s, id}, {u"timeTag"_s, currentTimeTag()}}));
        });
        cx += w + 6;
    }
    y += 21;
}

void DynamicCard::Builder::counters() {
    // The detail page and cards with their own menu handler have no counter row. l.like then stays
    // invalid, and placeChildren() hides the like control.
    if (detail || o.onMore)
        return;
    y += 20;
    const QRectF row(x0, y, cw, 24);
    // Takes taps that land between the counters, so a near miss does not open the post. The
    // comments region is added later and therefore wins over it.
    region(u"counterRow"_s, row, {});
    // A record without a view type counts as public. Any other type shows the closed eye, with
    // "仅个人可见" in place of a count that is zero or could not be read, and the figure once there are
    // views.
    const bool pub = ValueUtil::shownOr(p.ViewType, u"1"_s) == u"1"_s;
    // A count that could not be read shows no figure beside its glyph.
    const QString views =
        pub ? p.ViewNum.text() : (p.ViewNum.valueOr(0) == 0 ? u"仅个人可见"_s : p.ViewNum.text());
    addGlyph(QRectF(x0, y + 4, 16, 16), pub ? LineIcon::cardEye : LineIcon::cardEyeClosed,
             cards::Ink::counter);
    addText(QRectF(x0 + 20, y, cw / 3 - 20, 24), views, cards::TextRole::counter, cards::Ink::counter);
    const QString comments = p.contactNum.text();
    const double commentsWidth =
        QFontMetricsF(cards::roleFont(cards::TextRole::counter)).horizontalAdvance(comments);
    // Centres glyph and figure together: 20 for the glyph with its gap, plus the width of the
    // text. With a figure 16 wide at content width 343 the group starts at 187.5 - 18 = 169.5.
    const double cx = x0 + cw / 2 - (commentsWidth + 20) / 2;
    addGlyph(QRectF(cx, y + 4, 16, 16), LineIcon::cardComment, cards::Ink::counter);
    addText(QRectF(cx + 20, y, commentsWidth + 4, 24), comments, cards::TextRole::counter,
            cards::Ink::counter);
    region(u"comments"_s, QRectF(cx - 6, y, commentsWidth + 32, 24), openComments());
    // The like control is a real widget, so only its place is noted, 64 wide at the right edge,
    // and no step is added for it.
    l.like = QRect(int(x0 + cw - 64), int(y), 64, 24);
    y += 24;
}

const DynamicCard::Layout& DynamicCard::layoutFor(int width) const {
    // Another screen's pixel ratio lays the card out again, so its pictures are asked for at
    // the pixels they now cover.
    const qreal ratio = devicePixelRatioF();
    if (_layout && _layout->width == width && _layout->ratio == ratio)
        return *_layout;
    // A layout made to answer heightForWidth() is taken over when the card gets that width, so
    // measuring and then resizing builds it once.
    std::unique_ptr<Layout> made = takeMeasured(width);
    if (!made)
        made = buildLayout(width);
    // The layout left is not freed here: whoever still reads it reads it whole.
    if (_layout)
        keepMeasured(std::move(_layout));
    // The returned reference belongs to the cache. It outlasts the next change of width because
    // the old layout moves to the measured ones, but not a bind, which drops them all; callers
    // copy what they need before doing anything that may rebind.
    _layout = std::move(made);
    return *_layout;
}

std::unique_ptr<DynamicCard::Layout> DynamicCard::takeMeasured(int width) const {
    const qreal ratio = devicePixelRatioF();
    // Hands the layout over and leaves its place empty, which is the place keepMeasured() fills
    // first. A layout for another pixel ratio does not count, as its pictures were asked for at
    // other sizes.
    for (auto& measured : _measured)
        if (measured && measured->width == width && measured->ratio == ratio)
            return std::move(measured);
    return nullptr;
}

void DynamicCard::keepMeasured(std::unique_ptr<Layout> measured) const {
    // An empty place first, else each place in turn.
    auto free = std::find(_measured.begin(), _measured.end(), nullptr);
    if (free == _measured.end()) {
        // With every place taken, the next in turn is overwritten and its layout freed. The index
        // wraps at the end, so no single place is reused each time while the others grow stale.
        free = _measured.begin() + std::ptrdiff_t(_nextMeasured);
        _nextMeasured = (_nextMeasured + 1) % _measured.size();
    }
    *free = std::move(measured);
}

// Builds a layout without touching the shown one, so it also serves for widths that are only asked
// about. It does read the current panels and request pictures, so the record must be fully bound
// first.
std::unique_ptr<DynamicCard::Layout> DynamicCard::buildLayout(int width) const {
    const qreal ratio = devicePixelRatioF();
    auto l = std::make_unique<Layout>();
    l->width = width;
    l->ratio = ratio;
    // The builder writes into the layout through a reference. The layout lives on the heap, so
    // returning the pointer moves none of it.
    Builder b(*this, *l, width);
    b.pinnedMarker();
    b.header();
    switch (b.kind) {
    case PostKind::post:
        b.post();
        break;
    case PostKind::artwork:
        b.artwork();
        break;
    case PostKind::contestEntry:
        b.contestEntry();
        break;
    case PostKind::comic:
        b.comic();
        break;
    case PostKind::character:
        b.character();
        break;
    case PostKind::story:
        b.story();
        break;
    case PostKind::goods:
        b.goods();
        break;
    case PostKind::unset:
    case PostKind::other:
        b.plain();
        break;
    }
    // A character has no counters.
    if (b.kind != PostKind::character)
        b.counters();
    b.y += 16;
    // Rounded up, so a fractional last line is not cut off: 512.3 becomes 513.
    l->height = int(std::ceil(b.y));
    // A locked card does not open as a whole: only its own regions respond, such as the unlock
    // button. The detail page is already open, and a card with its own menu handler leaves taps to
    // its owner.
    l->cardTap = !b.detail && !_options.onMore && !b.locked;
    return l;
}

QStringList DynamicCard::regionNames() const {
    QStringList out;
    for (const cards::Region& r : layoutFor(width() > 0 ? width() : 375).regions)
        out << r.name;
    return out;
}

// Gives the first region of that name in the order they were added, rounded outwards to whole
// pixels, or nothing when the card has no such region now.
std::optional<QRect> DynamicCard::regionRect(const QString& name) const {
    for (const cards::Region& r : layoutFor(width() > 0 ? width() : 375).regions)
        if (r.name == name)
            return r.box.toAlignedRect();
    return std::nullopt;
}

void DynamicCard::tapAt(QPoint at) {
    const Layout& l = layoutFor(width() > 0 ? width() : 375);
    // Goes from the last added to the first, so a small region on top of a larger one is found
    // first: the comment count before the row it stands in.
    for (auto it = l.regions.rbegin(); it != l.regions.rend(); ++it) {
        if (it->box.contains(at)) {
            // A region without an action still ends the search, which is how the counter row and
            // the author's own header absorb a tap.
            if (it->act) {
                const auto act = it->act; // the layout may be replaced by what it does
                act();
            }
            return;
        }
    }
    if (l.cardTap)
        go(wholeCardTarget(_post, _options.origin, cards::signedInUid(), currentTimeTag()));
}

// Only a left release counts as a tap. Each release is accepted, whatever the button, so it does
// not travel on to the parent widget.
void DynamicCard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        tapAt(event->position().toPoint());
    event->accept();
}

void DynamicCard::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    // Fills the whole card before the steps, as the opaque-paint attribute set in the constructor
    // requires. The steps get the exposed rectangle too, so the painter can keep to the strip that
    // changed.
    p.fillRect(rect(), cards::cardBackground());
    cards::paintSteps(p, layoutFor(width()).steps, *_pictures, event->rect());
}

// ---- video viewer

void openVideo(const QString& uri, bool allowDownload) {
    // The viewer is made by the factory closure, which holds its own copy of the address, so
    // nothing refers back to the caller's string.
    navigation().toPage(u"VideoScreenView"_s,
                        [uri, allowDownload] { return new VideoScreenView(uri, allowDownload); });
}

} // namespace kavri

#include "moc_dynamic_card.cpp"

#include "kavri_app/component/widgets/dynamic_card.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/video_screen_view.h"
#include "kavri_app/component/widgets/card_paint.h"
#include "kavri_app/component/widgets/raffle_options.h"
#include "kavri_app/component/widgets/topic_widget.h"
#include "kavri_app/component/widgets/voting_options.h"

#include "kavri_app/config/app_settings.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/models/dynamic_tipping.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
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

ConfirmPresenter& confirmPresenter() {
    static ConfirmPresenter presenter;
    return presenter;
}

bool isVoteOrRaffle(const DynamicListModel& p) {
    const QString poll = cards::text(p.PollType);
    return poll == u"1"_s || poll == u"2"_s || cards::text(p.IsRaffle) == u"1"_s;
}

QString kindOf(const DynamicListModel& p) {
    return cards::text(p.GroupId);
}

} // namespace

void setConfirmPresenter(ConfirmPresenter presenter) {
    confirmPresenter() = std::move(presenter);
}

QCoro::Task<bool> confirmCard(QWidget* context, QString question) {
    if (confirmPresenter())
        co_return co_await confirmPresenter()(context, question);
    co_return co_await askConfirm(context, question);
}

ImageGrid imageGrid(int n, double width, bool isDetail) {
    ImageGrid g;
    if (n < 2)
        return g;
    g.columns = (n == 2 || n == 4) ? 2 : 3;
    g.tile = g.columns == 2 ? (width - 6) / 2 : (width - 12) / 3;
    g.tiles = isDetail ? n : std::min(n, 9);
    g.hidden = isDetail ? 0 : std::max(0, n - 9);
    return g;
}

// ---- the sheet

PostSheetValues PostSheetValues::of(const DynamicListModel& p) {
    PostSheetValues v;
    v.id = cards::text(p.id);
    v.isMyself = cards::valueOr(p.isMyself, u"0"_s);
    v.authorId = cards::text(p.mbr_id);
    v.kind = kindOf(p);
    v.isTop = cards::valueOr(p.IsTop, u"0"_s);
    v.viewType = cards::valueOr(p.ViewType, u"1"_s);
    v.attrId = cards::text(p.AttrId);
    v.crowdfunding = !cards::isEmpty(p.crowdsTitle);
    v.aid = cards::text(p.Aid);
    v.locked = cards::isLocked(p.Tippings);
    return v;
}

namespace {

QVariantMap viewTypeArguments(const QString& current) {
    return {{u"viewType"_s, current}};
}

} // namespace

QCoro::Task<void> changePostVisibility(PostSheetValues v) {
    const QVariantMap arguments = viewTypeArguments(v.viewType);
    const QVariant picked = co_await toNamedForResult(QStringLiteral("/publish/select_view_type"), arguments);
    const QString type = picked.toString();
    if (type.isEmpty() || type == v.viewType)
        co_return;
    const std::optional<bool> ok = co_await ApiService::instance().visibleDynamic(v.id, type);
    if (!ok || !*ok)
        co_return;
    feedback().toast(u"操作成功"_s, ToastKind::Success);
    EventbusEntity event = EventbusEntity::of(u"painter"_s, u"topDynamic"_s, u"1"_s);
    event.eventId = v.id;
    event.extra2 = type;
    EventBusUtils::instance().emit(event);
}

namespace {

QCoro::Task<void> confirmThen(QPointer<QWidget> context, QString question,
                              std::function<QCoro::Task<void>(QString)> action, QString value) {
    const bool yes = co_await confirmCard(context.data(), question);
    if (yes && action)
        co_await action(value);
}

// A refusal that says why.
std::function<bool()> refuseIf(bool refused, QString toast) {
    return [refused, toast] {
        if (refused)
            feedback().toast(toast);
        return refused;
    };
}

} // namespace

namespace post_sheet {

cards::SheetEntry edit(const PostSheetValues& v) {
    const QString path = v.kind == u"object"_s ? u"/publish/dynamic_edit"_s : u"/publish/portfolio_edit"_s;
    return {u"编辑"_s, {}, refuseIf(!v.aid.isEmpty(), u"活动投稿动态不可编辑"_s), [path, id = v.id] {
                navigation().toNamed(routeText(path, {{u"proId"_s, id}}));
            }};
}

cards::SheetEntry visibility(const PostSheetValues& v) {
    return {u"修改可见范围"_s,
            {},
            [v] {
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
            [v] { spawn(changePostVisibility(v)); }};
}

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

cards::SheetEntry remove(const PostSheetValues& v, QWidget* context,
                         std::function<QCoro::Task<void>(QString)> onDelete) {
    return {u"删除"_s, {}, {}, [ctx = QPointer<QWidget>(context), on = std::move(onDelete), id = v.id] {
                spawn(confirmThen(ctx, u"确定删除?"_s, on, id));
            }};
}

cards::SheetEntry report(const PostSheetValues& v, bool refuseLocked) {
    return {u"举报"_s,
            {},
            refuseLocked ? refuseIf(v.locked, u"未解锁内容无法举报"_s) : std::function<bool()>(),
            [v] {
                navigation().toNamed(
                    routeText(u"/complaints"_s, {{u"type"_s, DynamicCard::reportType(v.kind)},
                                                 {u"id"_s, DynamicCard::reportId(v.kind, v.id, v.attrId)},
                                                 {u"toUid"_s, v.authorId}}));
            }};
}

} // namespace post_sheet

QList<cards::SheetEntry> postSheetEntries(const PostSheetValues& v, const DynamicCardOptions& o,
                                          QWidget* context) {
    QList<cards::SheetEntry> out;
    const QPointer<QWidget> ctx(context);
    if (v.isMyself == u"1"_s) {
        if ((v.kind == u"object"_s || v.kind == u"photo"_s) && !v.crowdfunding)
            out << post_sheet::edit(v);
        out << post_sheet::visibility(v);
        if (o.onTop)
            out << post_sheet::pin(v, context, o.onTop);
        if (o.onDelete)
            out << post_sheet::remove(v, context, o.onDelete);
    } else if (v.isMyself == u"0"_s) {
        if (o.isFeed && v.kind == u"mbshop"_s && o.onNotInterested)
            out << cards::SheetEntry{u"对商品分享不感兴趣"_s, {}, {}, o.onNotInterested};
        if (o.canRemoveFromTopic && o.onRemoveFromTopic)
            out << cards::SheetEntry{u"移除动态"_s, {}, {}, [ctx, on = o.onRemoveFromTopic, id = v.id] {
                                         spawn(confirmThen(ctx, u"确认将此动态从话题中移除?"_s, on, id));
                                     }};
        out << post_sheet::report(v, true);
    }
    return out;
}

QString DynamicCard::reportType(const QString& kind) {
    if (kind == u"OCStory"_s)
        return u"story"_s;
    if (kind == u"mbshop"_s)
        return u"object-mbshop"_s;
    return kind;
}

QString DynamicCard::reportId(const QString& kind, const QString& id, const QString& attrId) {
    if (kind == u"manga"_s || kind == u"character"_s || kind == u"OCStory"_s)
        return attrId;
    return id;
}

// ---- navigation and likes

std::optional<CardTarget> DynamicCard::wholeCardTarget(const DynamicListModel& p, const QString& origin,
                                                       const QString& uid, const QString& timeTag) {
    const QString kind = kindOf(p);
    const QString id = cards::text(p.id);
    const QString attr = cards::text(p.AttrId);
    if (kind == u"games"_s)
        return CardTarget{routeText(u"/activities/portfolio"_s, {{u"pid"_s, id},
                                                                 {u"state"_s, cards::text(p.gameState)},
                                                                 {u"aid"_s, cards::text(p.Aid)},
                                                                 {u"timeTag"_s, timeTag}}),
                          {}};
    if (kind == u"object"_s)
        return CardTarget{
            routeText(u"/dynamic/detail"_s, {{u"id"_s, id}, {u"from"_s, origin}, {u"timeTag"_s, timeTag}}),
            {}};
    if (kind == u"manga"_s)
        return CardTarget{
            u"/comic/reader"_s,
            {{u"id"_s, attr}, {u"timeTag"_s, timeTag}, {u"secure"_s, cards::text(p.MemberId) != uid}}};
    if (kind == u"character"_s)
        return CardTarget{u"/oc/detail"_s, {{u"id"_s, attr}, {u"timeTag"_s, timeTag}}};
    if (kind == u"OCStory"_s)
        return CardTarget{routeText(u"/oc/story/detail"_s, {{u"id"_s, attr}, {u"timeTag"_s, timeTag}}), {}};
    if (kind == u"mbshop"_s)
        return CardTarget{routeText(u"/chowk/goods/detail"_s, {{u"id"_s, attr}, {u"timeTag"_s, timeTag}}),
                          {}};
    return CardTarget{routeText(u"/portfolio/detail"_s, {{u"id"_s, id}, {u"timeTag"_s, timeTag}}), {}};
}

std::optional<CardTarget> DynamicCard::commentTarget(const DynamicListModel& p, const QString& origin,
                                                     const QString& uid, const QString& timeTag) {
    static const QStringList known{u"games"_s,   u"object"_s, u"manga"_s, u"character"_s,
                                   u"OCStory"_s, u"mbshop"_s, u"photo"_s};
    if (!known.contains(kindOf(p)))
        return std::nullopt;
    return wholeCardTarget(p, origin, uid, timeTag);
}

QCoro::Task<bool> DynamicCard::likeByKind(DynamicListModel* post, DynamicCardOptions options) {
    const QString kind = kindOf(*post);
    const QString attr = cards::text(post->AttrId);
    bool ok = false;
    if (kind == u"mbshop"_s) {
        const std::optional<bool> r = co_await ApiService::instance().doLikeGoods(attr);
        ok = r.has_value() && *r;
    } else if (kind == u"OCStory"_s) {
        ok = (co_await ApiService::instance().ocStoryLike(attr)).has_value();
    } else if (kind == u"manga"_s) {
        ok = (co_await ApiService::instance().likeChapter(attr)).has_value();
    } else if (kind == u"games"_s || kind == u"object"_s || kind == u"photo"_s) {
        ok = options.onLike ? co_await options.onLike(cards::text(post->id)) : true;
    } else {
        ok = true; // nothing to send: only the local flag moves
    }
    co_return ok;
}

// ---- layout

struct DynamicCard::Layout {
    int width = -1;
    qreal ratio = 1; // the device pixel ratio the pictures were asked at
    int height = 0;
    std::vector<cards::Step> steps;
    std::vector<cards::Region> regions;
    QRect like;
    QRect more;
    QRect vote;
    QRect raffle;
    bool cardTap = false;
};

QStringList DynamicCard::shownTexts() const {
    return cards::shownTexts(layoutFor(width()).steps);
}

DynamicCard::DynamicCard(DynamicCardOptions options, QWidget* parent)
    : BoundRow<DynamicListModel>(parent), _options(std::move(options)),
      _pictures(new cards::CardPictures(this)), _like(new cards::LikeControl(this)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    _like->hide();
    _pictures->showsAt([this](const QString& url) {
        QRegion area;
        for (const cards::Step& s : layoutFor(width()).steps)
            if (s.kind == cards::Step::picture && s.value == url)
                area += s.box.toAlignedRect().adjusted(-1, -1, 1, 1);
        return area;
    });
}

DynamicCard::~DynamicCard() = default;

void DynamicCard::bind(const DynamicListModel& post, int) {
    _post = post;
    _pictures->reset();
    _layout.reset();
    const bool liked = cards::text(post.up_on) == u"on"_s;
    bool numeric = false;
    const qint64 count = cards::text(post.UpNum).toLongLong(&numeric);
    _like->setState(liked, numeric ? count : 0);
    QPointer<DynamicCard> self(this);
    _like->setHandler([self](bool) -> QCoro::Task<bool> { return DynamicCard::likeFromCard(self); });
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
    DynamicListModel copy = *post;
    const bool ok = co_await likeByKind(&copy, options);
    if (!ok || !self)
        co_return false;
    // The flag moves only once the server said yes; the list's own item follows on its next
    // refresh, the shown card at once.
    self->_post.up_on = cards::text(self->_post.up_on) == u"on"_s ? QString() : u"on"_s;
    co_return true;
}

namespace {

// A panel may be replaced from within its own tap; it goes once that has returned.
void retirePanel(QWidget* panel) {
    if (!panel)
        return;
    panel->hide();
    panel->deleteLater();
}

} // namespace

void DynamicCard::bindPanels() {
    const bool open = _options.isDetail && !cards::isLocked(_post.Tippings);
    const QString poll = cards::text(_post.PollType);
    if (open && (poll == u"1"_s || poll == u"2"_s)) {
        VoteInputs in = VoteInputs::of(_post);
        if (in.isMineVote == u"0"_s && _options.onVote) {
            QPointer<DynamicCard> self(this);
            in.onVote = [self](QString ids) { spawn(DynamicCard::voteFromCard(self, ids)); };
        }
        // A rebind of the same post keeps what the member had ticked.
        if (_vote && _votePost == cards::text(_post.id)) {
            _vote->setInputs(std::move(in));
        } else {
            retirePanel(_vote);
            _vote = new VotingOptions(std::move(in), this);
        }
        _votePost = cards::text(_post.id);
    } else {
        retirePanel(_vote);
        _vote = nullptr;
        _votePost.clear();
    }
    // The panel's countdown starts from the inputs, so each bind makes a fresh one.
    retirePanel(_raffle);
    _raffle = nullptr;
    if (open && cards::text(_post.IsRaffle) == u"1"_s) {
        RaffleInputs in = RaffleInputs::of(_post);
        if (_options.onRaffle) {
            QPointer<DynamicCard> self(this);
            in.onRaffle = [self] { spawn(DynamicCard::raffleFromCard(self)); };
        }
        _raffle = new RaffleOptions(std::move(in), this);
    }
}

QCoro::Task<void> DynamicCard::voteFromCard(QPointer<DynamicCard> self, QString optionIds) {
    if (!self || self->_voting || !self->_options.onVote)
        co_return;
    self->_voting = true;
    const auto vote = self->_options.onVote;
    co_await vote(optionIds);
    if (self)
        self->_voting = false;
}

QCoro::Task<void> DynamicCard::raffleFromCard(QPointer<DynamicCard> self) {
    if (!self || self->_raffling || !self->_options.onRaffle)
        co_return;
    self->_raffling = true;
    const auto raffle = self->_options.onRaffle;
    co_await raffle();
    if (self)
        self->_raffling = false;
}

int DynamicCard::heightForWidth(int width) const {
    return layoutFor(width).height;
}

QSize DynamicCard::sizeHint() const {
    const int w = width() > 0 ? width() : 375;
    return {w, layoutFor(w).height};
}

void DynamicCard::resizeEvent(QResizeEvent*) {
    placeChildren();
}

void DynamicCard::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        update();
    QWidget::changeEvent(event);
}

void DynamicCard::placeChildren() {
    if (width() <= 0)
        return;
    const Layout& l = layoutFor(width());
    if (l.like.isValid()) {
        _like->setGeometry(l.like);
        _like->show();
    } else {
        _like->hide();
    }
    if (_vote) {
        _vote->setGeometry(l.vote);
        _vote->setVisible(l.vote.isValid());
    }
    if (_raffle) {
        _raffle->setGeometry(l.raffle);
        _raffle->setVisible(l.raffle.isValid());
    }
}

bool DynamicCard::hasMoreButton() const {
    return layoutFor(width() > 0 ? width() : 375).more.isValid();
}

void DynamicCard::go(const std::optional<CardTarget>& target) const {
    if (!target)
        return;
    if (target->route == u"/oc/detail"_s) {
        spawn(InterceptPage::toOCDetail(target->arguments.value(u"id"_s).toString(),
                                        target->arguments.value(u"timeTag"_s).toString()));
        return;
    }
    navigation().toNamed(target->route, target->arguments);
}

void DynamicCard::openMore() {
    if (_options.onMore) {
        _options.onMore();
        return;
    }
    cards::showActionSheet(this, postSheetEntries(PostSheetValues::of(_post), _options, this));
}

const DynamicCard::Layout& DynamicCard::layoutFor(int width) const {
    // Another screen's pixel ratio lays the card out again, so its pictures are asked for at
    // the pixels they now cover.
    const qreal ratio = devicePixelRatioF();
    if (_layout && _layout->width == width && _layout->ratio == ratio)
        return *_layout;
    auto l = std::make_unique<Layout>();
    l->width = width;
    l->ratio = ratio;
    const DynamicListModel& p = _post;
    const DynamicCardOptions& o = _options;
    const QString kind = kindOf(p);
    const QString uid = cards::signedInUid();
    const bool detail = o.isDetail;
    const bool locked = cards::isLocked(p.Tippings);
    const double x0 = 16;
    const double cw = std::max(40, width - 32);
    double y = 16;
    auto* pictures = _pictures;
    auto addText = [&](QRectF box, QString t, cards::TextRole role, cards::Ink ink,
                       int align = Qt::AlignLeft | Qt::AlignVCenter) {
        cards::Step s{cards::Step::text, box, std::move(t)};
        s.role = role;
        s.ink = ink;
        s.align = align;
        l->steps.push_back(std::move(s));
    };
    // Every picture is decoded to cover its box: a scrolled frame then copies pixels instead of
    // scaling a full-size picture down again on every paint of every strip.
    auto addPicture = [&](QRectF box, const QString& url, qreal radius, bool circle = false,
                          bool blur = false) {
        cards::Step s{cards::Step::picture, box, url};
        s.radius = radius;
        s.circle = circle;
        s.blur = blur;
        l->steps.push_back(std::move(s));
        pictures->requestCovering(url, box.size());
    };
    auto addFill = [&](QRectF box, cards::Ink ink, qreal radius) {
        cards::Step s{cards::Step::fill, box};
        s.ink = ink;
        s.radius = radius;
        l->steps.push_back(std::move(s));
    };
    auto addGlyph = [&](QRectF box, cards::Glyph g, cards::Ink ink) {
        cards::Step s{cards::Step::mark, box};
        s.glyph = g;
        s.ink = ink;
        l->steps.push_back(std::move(s));
    };
    auto region = [&](QString name, QRectF box, std::function<void()> act) {
        l->regions.push_back({std::move(name), box, std::move(act)});
    };
    const QPointer<const DynamicCard> self(this);
    auto opener = [self](std::optional<CardTarget> t) {
        return [self, t] {
            if (self)
                self->go(t);
        };
    };
    auto timeTag = [] { return currentTimeTag(); };
    // The whole-card and comment targets are worked out on the tap, from the record then bound
    // (a rebind drops this layout), so laying a record out builds no route.
    auto openWhole = [self] {
        return [self] {
            if (self)
                self->go(wholeCardTarget(self->_post, self->_options.origin, cards::signedInUid(),
                                         currentTimeTag()));
        };
    };
    auto openComments = [self] {
        return [self] {
            if (self)
                self->go(commentTarget(self->_post, self->_options.origin, cards::signedInUid(),
                                       currentTimeTag()));
        };
    };
    auto lines = [&](const QString& t, cards::TextRole role, cards::Ink ink, int maxLines, bool* cut) {
        const QFont f = cards::roleFont(role);
        const QStringList ls = cards::wrapLines(t, f, cw, maxLines, cut);
        const double lh = QFontMetricsF(f).lineSpacing();
        for (const QString& line : ls) {
            addText(QRectF(x0, y, cw, lh), line, role, ink);
            y += lh;
        }
    };

    // Pinned marker.
    if (o.origin == u"painterDetail"_s && cards::text(p.IsTop) == u"1"_s) {
        addGlyph(QRectF(x0, y + 2, 16, 16), cards::Glyph::pin, cards::Ink::red);
        addText(QRectF(x0 + 20, y, 60, 20), u"置顶"_s, cards::TextRole::name, cards::Ink::red);
        y += 28;
    }

    // Header.
    {
        const QRectF avatar(x0, y, 40, 40);
        cards::Step a{cards::Step::picture, avatar, cards::text(p.mbr_pic)};
        a.circle = true;
        a.radius = 20;
        a.blur = false;
        a.value = cards::text(p.mbr_pic);
        a.fg = QColor();
        a.border = QColor();
        l->steps.push_back(a);
        pictures->requestCovering(a.value, avatar.size());
        if (!cards::isEmpty(p.mbr_SkinAvatarImage)) {
            cards::Step f{cards::Step::picture, avatar.adjusted(-8, -8, 8, 8), *p.mbr_SkinAvatarImage};
            l->steps.push_back(f);
            pictures->requestCovering(f.value, f.box.size());
        }
        if (cards::text(p.mbr_MemberType) == u"3"_s)
            addGlyph(QRectF(avatar.right() - 12, avatar.bottom() - 12, 14, 14), cards::Glyph::pin,
                     cards::Ink::link);
        const bool hasMore =
            !detail && !(kind == u"games"_s && cards::text(p.mbr_id) == uid && !uid.isEmpty());
        double right = x0 + cw;
        if (hasMore) {
            l->more = QRect(int(right - 24), int(y + 8), 24, 24);
            addGlyph(l->more, cards::Glyph::more, cards::Ink::counter);
            region(u"more"_s, QRectF(l->more).adjusted(-8, -8, 0, 8), [self] {
                if (self)
                    const_cast<DynamicCard*>(self.data())->openMore();
            });
            right -= 32;
        }
        if (!cards::isEmpty(p.mbr_SkinBorderImage)) {
            addPicture(QRectF(right - 76, y + 1, 76, 38), *p.mbr_SkinBorderImage, 0);
            right -= 84;
        }
        const double nx = x0 + 50;
        const bool vip =
            cards::text(p.mbr_VIPSkinColor) == u"FF5555"_s && cards::text(p.mbr_VIPState) == u"1"_s;
        addText(QRectF(nx, y, right - nx, 22),
                QFontMetricsF(cards::roleFont(cards::TextRole::name))
                    .elidedText(cards::text(p.mbr_FirstName), Qt::ElideRight, right - nx),
                cards::TextRole::name, vip ? cards::Ink::vip : cards::Ink::name);
        QString timeLine;
        const bool edited = !cards::isEmpty(p.ModifyTime);
        const bool onlyMe = cards::text(p.ViewType) == u"5"_s;
        if (onlyMe) {
            timeLine = detail && edited ? u"编辑于"_s + *p.ModifyTime : cards::text(p.vdate);
        } else {
            timeLine = edited ? u"编辑于"_s + *p.ModifyTime : cards::text(p.vdate);
            timeLine += u' ';
            if (!edited) {
                if (kind == u"photo"_s || kind == u"games"_s)
                    timeLine += u"发布作品"_s;
                else if (kind == u"mbshop"_s)
                    timeLine += u"分享商品"_s;
            }
        }
        addText(QRectF(nx, y + 22, right - nx, 18), timeLine, cards::TextRole::time, cards::Ink::time);
        if (onlyMe) {
            const double tw =
                QFontMetricsF(cards::roleFont(cards::TextRole::time)).horizontalAdvance(timeLine);
            addGlyph(QRectF(nx + tw + 4, y + 25, 12, 12), cards::Glyph::onlyMe, cards::Ink::time);
        }
        if (o.origin != u"painterDetail"_s)
            region(u"author"_s, QRectF(x0, y, right - x0, 40), [self, id = cards::text(p.mbr_id)] {
                if (self)
                    navigation().toNamed(
                        routeText(u"/painter/detail"_s, {{u"id"_s, id}, {u"timeTag"_s, currentTimeTag()}}));
            });
        else
            region(u"author"_s, QRectF(x0, y, right - x0, 40), {});
        y += 40;
    }

    const QString n9 = QString();
    const QList<VpicEntity> media = p.vpic.value_or(QList<VpicEntity>());
    const int n = int(media.size());
    const QString firstPic = n > 0 ? cards::text(media.first().vpic) : QString();
    const QString secureArg = cards::text(p.MemberId);

    if (locked) {
        const DynamicTipping tip = p.Tippings->first();
        const QString label = cards::tippingText(cards::text(tip.Cate), cards::text(tip.Price));
        const QString unlock =
            cards::unlockRoute(cards::valueOr(tip.TipId, u"0"_s), cards::text(p.MemberId), currentTimeTag());
        const double bw =
            QFontMetricsF(cards::roleFont(cards::TextRole::counter)).horizontalAdvance(label) + 40;
        y += 16;
        if (kind == u"photo"_s || kind == u"games"_s || kind == u"manga"_s) {
            const QString cover = kind == u"photo"_s ? firstPic : cards::text(p.coverUrl);
            const QRectF box(x0, y, cw, cw * 0.75);
            addPicture(box, cover, cards::pictureRadius, false, true);
            const QRectF button(box.center().x() - bw / 2, box.center().y() - 17, bw, 34);
            cards::Step b{cards::Step::button, button, label};
            b.ink = cards::Ink::green;
            l->steps.push_back(b);
            region(u"unlock"_s, button, [self, unlock] {
                if (self)
                    navigation().toNamed(unlock);
            });
            if (kind != u"manga"_s)
                l->steps.push_back(cards::Step{cards::Step::count, box, QString::number(n) + u"P"_s});
            y = box.bottom() + 10;
            addText(QRectF(x0, y, cw, 22), cards::valueOr(p.Name_cn, u"无题"_s), cards::TextRole::title,
                    cards::Ink::name);
            y += 22;
            if (kind == u"manga"_s && !cards::isEmpty(p.BriefDescription_cn)) {
                bool cut = false;
                lines(*p.BriefDescription_cn, cards::TextRole::body, cards::Ink::time, 0, &cut);
            }
        } else {
            const bool still = cards::text(p.isVideo) == u"0"_s || cards::isEmpty(p.isVideo);
            const double h = (kind == u"object"_s && !still) ? 206 : 192;
            const QRectF panel(x0, y, cw, h);
            addFill(panel, cards::Ink::panel, cards::pictureRadius);
            if (kind == u"object"_s) {
                if (still) {
                    const bool img = n > 0, txt = !cards::isEmpty(p.BriefDescription_cn);
                    const double total = (img ? 100 : 0) + (txt ? 100 : 0) + (img && txt ? 42 : 0);
                    double ix = panel.center().x() - total / 2;
                    if (img) {
                        addGlyph(QRectF(ix, y + 43, 100, 70), cards::Glyph::lockImage, cards::Ink::counter);
                        ix += 142;
                    }
                    if (txt)
                        addGlyph(QRectF(ix, y + 43, 100, 70), cards::Glyph::lockText, cards::Ink::counter);
                } else {
                    const bool video = cards::text(p.isVideo) == u"1"_s;
                    const QRectF sq(panel.center().x() - 60, y + 16, 120, 120);
                    addFill(sq, video ? cards::Ink::videoLock : cards::Ink::voice, cards::smallRadius);
                    if (video) {
                        addGlyph(QRectF(sq.center().x() - 20, sq.center().y() - 20, 40, 40),
                                 cards::Glyph::play, cards::Ink::white);
                    } else {
                        addGlyph(QRectF(sq.left() + 12, sq.center().y() - 8, 16, 16), cards::Glyph::play,
                                 cards::Ink::white);
                        addGlyph(QRectF(sq.left() + 32, sq.center().y() - 10, 50, 20), cards::Glyph::wave,
                                 cards::Ink::white);
                        addText(QRectF(sq.left() + 84, sq.center().y() - 10, 30, 20), u"0″"_s,
                                cards::TextRole::small, cards::Ink::white);
                    }
                }
            }
            const double by = y + (still ? 128 : 142);
            const QRectF button(panel.center().x() - bw / 2, by, bw, 34);
            cards::Step b{cards::Step::button, button, label};
            b.ink = cards::Ink::green;
            l->steps.push_back(b);
            region(u"unlock"_s, button, [self, unlock] {
                if (self)
                    navigation().toNamed(unlock);
            });
            y = panel.bottom();
        }
    } else {
        const QList<AitesNameEntity> aites = p.aites.value_or(QList<AitesNameEntity>());
        const bool hasMentions = !aites.isEmpty();
        if (hasMentions) {
            y += 12;
            const QFont f = cards::roleFont(cards::TextRole::body);
            const QFontMetricsF fm(f);
            double cx = x0;
            for (int i = 0; i < aites.size(); ++i) {
                const QString chip = u"@"_s + cards::text(aites[i].firstName);
                const double w = QFontMetricsF(f).horizontalAdvance(chip);
                if (cx > x0 && cx + w > x0 + cw) {
                    cx = x0;
                    y += fm.height() + 6;
                }
                const QRectF box(cx, y, w, fm.height());
                addText(box, chip, cards::TextRole::body, cards::Ink::link);
                region(u"mention:"_s + QString::number(i), box, [self, id = cards::text(aites[i].id)] {
                    if (self)
                        navigation().toNamed(routeText(u"/painter/detail"_s,
                                                       {{u"id"_s, id}, {u"timeTag"_s, currentTimeTag()}}));
                });
                cx += w + 6;
            }
            y += fm.height();
        }
        const bool voice = cards::text(p.isVideo) == u"2"_s;
        if (voice) {
            // The voice block: the still player bar until the voice tile takes its place.
            y += hasMentions ? 5 : 16;
            const QString cover = n > 0 ? cards::text(media.first().vpic) : QString();
            const QString uri = n > 0 ? cards::text(media.first().uri) : QString();
            const QString host = AppSettings::imageHost();
            const bool withCover =
                !cover.isEmpty() && cover != host && cover != host + u"/"_s && cover != uri;
            if (withCover) {
                const double side = detail ? 246 : 114;
                const double cx = detail ? x0 + (cw - side) / 2 : x0;
                addPicture(QRectF(cx, y, side, side), cover, cards::smallRadius);
                const QRectF bar(cx, y + side - 32, 114, 32);
                addFill(bar, cards::Ink::voice, 16);
                addGlyph(QRectF(bar.left() + 10, bar.top() + 8, 16, 16), cards::Glyph::play,
                         cards::Ink::white);
                addGlyph(QRectF(bar.left() + 30, bar.top() + 8, 50, 16), cards::Glyph::wave,
                         cards::Ink::white);
                y += side;
            } else {
                const QRectF bar(x0, y, 94, 28);
                addFill(bar, cards::Ink::voice, 14);
                addGlyph(QRectF(bar.left() + 8, bar.top() + 6, 16, 16), cards::Glyph::play,
                         cards::Ink::white);
                addGlyph(QRectF(bar.left() + 28, bar.top() + 6, 44, 16), cards::Glyph::wave,
                         cards::Ink::white);
                y += 28;
            }
        }
        // Text block.
        if (kind == u"object"_s && !cards::isEmpty(p.BriefDescription_cn)) {
            y += hasMentions ? 5 : 16;
            const double top = y;
            const bool badge = !detail && isVoteOrRaffle(p);
            QString body = *p.BriefDescription_cn;
            if (badge) {
                cards::Step b{cards::Step::badge, QRectF(x0, y + 3, 0, 0),
                              cards::text(p.IsRaffle) == u"1"_s ? u"抽奖"_s : u"投票"_s};
                l->steps.push_back(b);
                body = u"\u3000\u3000 "_s + body; // room for the badge on the first line
            }
            bool cut = false;
            const bool fold = o.isFeed && !badge;
            lines(body, cards::TextRole::body, cards::Ink::body, fold ? 5 : 0, &cut);
            if (cut) {
                addText(QRectF(x0, y + 2, cw, 20), u"查看全文"_s, cards::TextRole::counter, cards::Ink::link);
                y += 22;
            }
            if (!detail && !o.onMore)
                region(u"text"_s, QRectF(x0, top, cw, y - top), openWhole());
        }
        // Image area.
        if (!voice && (n > 0 || kind == u"manga"_s)) {
            y += 16;
            const double top = y;
            auto preview = [self](int index) {
                return [self, index] {
                    if (!self)
                        return;
                    const DynamicListModel& p = self->_post;
                    const QString uid = cards::signedInUid();
                    const bool isVideo = cards::text(p.isVideo) == u"1"_s;
                    if (isVideo) {
                        const QList<VpicEntity> m = p.vpic.value_or(QList<VpicEntity>());
                        openVideo(m.isEmpty() ? QString() : cards::text(m.first().uri),
                                  cards::text(p.mbr_IsOpenDown) == u"1"_s ||
                                      cards::text(p.isMyself) == u"1"_s);
                        return;
                    }
                    navigation().toNamed(u"/dynamic/preview"_s,
                                         {{u"id"_s, cards::text(p.id)},
                                          {u"index"_s, QString::number(index)},
                                          {u"from"_s, self->_options.origin},
                                          {u"timeTag"_s, currentTimeTag()},
                                          {u"secure"_s, cards::text(p.MemberId) != uid}});
                };
            };
            const bool isVideo = cards::text(p.isVideo) == u"1"_s;
            auto videoMarks = [&](QRectF box) {
                addGlyph(QRectF(box.center().x() - 36, box.center().y() - 36, 72, 72), cards::Glyph::play,
                         cards::Ink::white);
                cards::Step d{cards::Step::count, box.adjusted(0, 0, 4, 4),
                              cards::valueOr(p.videoDuration, u"00:00"_s)};
                l->steps.push_back(d);
            };
            if (kind == u"manga"_s) {
                addPicture(QRectF(x0, y, cw, cw * 0.75), cards::text(p.coverUrl), cards::pictureRadius);
                y += cw * 0.75;
            } else if (kind == u"photo"_s || kind == u"games"_s) {
                const QRectF box(x0, y, cw, cw * 0.75);
                addPicture(box, kind == u"games"_s ? cards::text(p.coverUrl) : firstPic,
                           cards::pictureRadius);
                l->steps.push_back(cards::Step{cards::Step::count, box, QString::number(n) + u"P"_s});
                region(u"images"_s, box, openWhole());
                y += box.height();
            } else if (n == 1) {
                QRectF box;
                if (detail) {
                    box = isVideo ? QRectF(x0, y, cw, std::min(475.0, cw * 9 / 16)) : QRectF(x0, y, cw, cw);
                } else if (kind == u"object"_s) {
                    if (isVideo) {
                        const bool upright = cards::text(p.videoHV) == u"V"_s;
                        const double w = cw * (upright ? 0.7 : 0.8);
                        box = QRectF(x0, y, w, std::min(320.0, upright ? w * 4 / 3 : w * 9 / 16));
                    } else {
                        box = QRectF(x0, y, cw, std::min(475.0, cw));
                    }
                } else {
                    box = QRectF(x0, y, cw, cw);
                }
                addPicture(box, firstPic, cards::pictureRadius);
                if (isVideo && (detail || kind == u"object"_s))
                    videoMarks(box);
                if (detail || kind == u"object"_s)
                    region(u"picture:0"_s, box, preview(0));
                y += box.height();
            } else {
                const ImageGrid g = imageGrid(n, cw, detail);
                for (int i = 0; i < g.tiles; ++i) {
                    const int row = i / g.columns, col = i % g.columns;
                    const QRectF box(x0 + col * (g.tile + 6), y + row * (g.tile + 6), g.tile, g.tile);
                    addPicture(box, cards::text(media[i].vpic), cards::pictureRadius);
                    if (i == g.tiles - 1 && g.hidden > 0) {
                        l->steps.push_back(
                            cards::Step{cards::Step::plus, box, u"+"_s + QString::number(g.hidden)});
                        region(
                            u"plus"_s, box,
                            opener(CardTarget{routeText(u"/dynamic/detail"_s, {{u"id"_s, cards::text(p.id)},
                                                                               {u"from"_s, o.origin},
                                                                               {u"timeTag"_s, timeTag()}}),
                                              {}}));
                    } else if (detail || kind == u"object"_s) {
                        region(u"picture:"_s + QString::number(i), box, preview(i));
                    }
                }
                const int rows = (g.tiles + g.columns - 1) / g.columns;
                y += rows * g.tile + (rows - 1) * 6;
            }
            if (!detail && kind != u"object"_s && kind != u"manga"_s && kind != u"photo"_s &&
                kind != u"games"_s)
                region(u"images"_s, QRectF(x0, top, cw, y - top), openWhole());
        }
        // Kind blocks.
        if (!detail && kind == u"photo"_s) {
            y += 10;
            const QRectF box(x0, y, cw, 22);
            addText(box, cards::valueOr(p.Name_cn, u"无题"_s), cards::TextRole::title, cards::Ink::name);
            region(u"workTitle"_s, box,
                   opener(CardTarget{routeText(u"/portfolio/detail"_s,
                                               {{u"id"_s, cards::text(p.id)}, {u"timeTag"_s, timeTag()}}),
                                     {}}));
            y += 22;
        }
        if (!detail && kind == u"manga"_s) {
            y += 10;
            addText(QRectF(x0, y, cw, 22), cards::valueOr(p.Name_cn, u"无题"_s), cards::TextRole::title,
                    cards::Ink::name);
            y += 24;
            if (!cards::isEmpty(p.BriefDescription_cn)) {
                bool cut = false;
                lines(*p.BriefDescription_cn, cards::TextRole::body, cards::Ink::time, 0, &cut);
            }
        }
        if (!cards::isEmpty(p.gameTitle) && !cards::isEmpty(p.Aid)) {
            y += 12;
            const QRectF panel(x0, y, cw, 72);
            addFill(panel, cards::Ink::panel, cards::pictureRadius);
            addPicture(QRectF(x0 + 6, y + 6, 80, 60), cards::text(p.gameBanner), cards::smallRadius);
            const double tx = x0 + 96, tw = cw - 96 - 28;
            addText(QRectF(tx, y + 14, tw, 22),
                    QFontMetricsF(cards::roleFont(cards::TextRole::name))
                        .elidedText(*p.gameTitle, Qt::ElideRight, tw),
                    cards::TextRole::name, cards::Ink::name);
            addText(QRectF(tx, y + 38, tw, 18), cards::text(p.gameState), cards::TextRole::small,
                    cards::Ink::time);
            addGlyph(QRectF(panel.right() - 22, y + 28, 14, 16), cards::Glyph::arrow, cards::Ink::counter);
            region(u"activity"_s, panel,
                   opener(CardTarget{routeText(u"/activities/detail"_s,
                                               {{u"apid"_s, cards::text(p.Aid)}, {u"timeTag"_s, timeTag()}}),
                                     {}}));
            y += 72;
        }
        if (kind == u"OCStory"_s) {
            y += hasMentions ? 5 : 16;
            addText(QRectF(x0, y, cw, 22), cards::valueOr(p.Name_cn, u"无题"_s), cards::TextRole::title,
                    cards::Ink::name);
            y += 24;
            if (!cards::isEmpty(p.BriefDescription_cn)) {
                bool cut = false;
                lines(*p.BriefDescription_cn, cards::TextRole::body, cards::Ink::body, o.isFeed ? 5 : 0,
                      &cut);
                if (cut) {
                    addText(QRectF(x0, y + 2, cw, 20), u"查看全文"_s, cards::TextRole::counter,
                            cards::Ink::link);
                    y += 22;
                }
            }
        }
        if (kind == u"character"_s) {
            y += 12;
            const QRectF panel(x0, y, cw, 76);
            addFill(panel, cards::Ink::panel, cards::pictureRadius);
            addPicture(QRectF(x0 + 12, y + 12, 52, 52), cards::text(p.coverUrl), cards::avatarPanelRadius);
            const double tx = x0 + 76;
            addText(QRectF(tx, y + 8, cw - 80, 20), cards::text(p.Name_cn), cards::TextRole::name,
                    cards::Ink::name);
            addText(QRectF(tx, y + 30, cw - 80, 18), u"年龄："_s + p.shopModel.value_or(u"null"_s),
                    cards::TextRole::small, cards::Ink::time);
            addText(QRectF(tx, y + 50, cw - 80, 18), u"种族："_s + p.shopCatetype.value_or(u"null"_s),
                    cards::TextRole::small, cards::Ink::time);
            y += 76;
        }
        if (kind == u"mbshop"_s) {
            y += 12;
            const QRectF panel(x0, y, cw, 120);
            addPicture(QRectF(x0, y, 160, 120), cards::text(p.coverUrl), cards::smallRadius);
            const double tx = x0 + 170, tw = cw - 170;
            addText(QRectF(tx, y + 2, tw, 22),
                    QFontMetricsF(cards::roleFont(cards::TextRole::name))
                        .elidedText(cards::text(p.Name_cn), Qt::ElideRight, tw),
                    cards::TextRole::name, cards::Ink::name);
            // The badge pair.
            const bool custom = cards::text(p.shopModel) == u"定制"_s;
            const QFont badgeFont = cards::roleFont(cards::TextRole::badge);
            double lx = tx;
            auto label = [&](const QString& t, QColor fg, QColor bg, QColor border) {
                const double w = QFontMetricsF(badgeFont).horizontalAdvance(t) + 10;
                cards::Step s{cards::Step::colourLabel, QRectF(lx, y + 30, w, 18), t};
                s.fg = fg;
                s.bg = bg;
                s.border = border;
                l->steps.push_back(s);
                lx += w + 4;
            };
            const QColor typeColour = custom ? cards::accentRed : QColor(QRgb(0xFF16A2FF));
            label(custom ? u"定制"_s : u"成品"_s, Qt::white, typeColour, typeColour);
            if (cards::text(p.shopCatetype) == u"虚拟商品"_s) {
                const QColor fg = cards::hexColor(p.TagsColor, u"5CE485"_s);
                label(cards::valueOr(p.shopCate, u"其他创作"_s), fg,
                      cards::hexColor(p.TagsBgColor, u"EBFFF1"_s),
                      cards::isEmpty(p.TagsBorderColor) ? fg
                                                        : cards::hexColor(p.TagsBorderColor, u"5CE485"_s));
            } else {
                const QColor bg = cards::hexColor(p.TagsBgColor, u"00CAE5"_s);
                label(cards::valueOr(p.shopCate, u"其他"_s), Qt::white, bg, bg);
            }
            // Price line.
            const QFont big = roleFont(cards::TextRole::priceLarge),
                        mid = cards::roleFont(cards::TextRole::priceMedium);
            double px = tx;
            const double base = y + 76;
            auto part = [&](const QString& t, cards::TextRole role, cards::Ink ink) {
                const double w = QFontMetricsF(cards::roleFont(role)).horizontalAdvance(t);
                addText(QRectF(px, base - 22, w + 1, 24), t, role, ink, Qt::AlignLeft | Qt::AlignBottom);
                px += w;
            };
            Q_UNUSED(big);
            Q_UNUSED(mid);
            const std::optional<Money> price = money::shownSplit(p.PriceLeft, p.PriceRight);
            if (price) {
                part(u"￥"_s, cards::TextRole::priceMedium, cards::Ink::price);
                part(price->yuanPart(), cards::TextRole::priceLarge, cards::Ink::price);
                part(u"."_s + price->fenPart(), cards::TextRole::priceMedium, cards::Ink::price);
            }
            part((price ? u" 剩余"_s : u"剩余"_s) + cards::valueOr(p.Stock, u"0"_s) + u"份"_s,
                 cards::TextRole::small, cards::Ink::time);
            addPicture(QRectF(tx, y + 92, 20, 20), cards::text(p.SourceMemberAvatar), 10, true);
            addText(QRectF(tx + 26, y + 92, tw - 26, 20),
                    ValueUtil::truncateString(cards::text(p.SourceMemberName), 10), cards::TextRole::small,
                    cards::Ink::time);
            region(u"goods"_s, panel,
                   opener(CardTarget{routeText(u"/chowk/goods/detail"_s,
                                               {{u"id"_s, cards::text(p.AttrId)}, {u"timeTag"_s, timeTag()}}),
                                     {}}));
            y += 120;
        }
        if (_vote) {
            y += 12;
            const int h = _vote->heightForWidth(int(cw));
            l->vote = QRect(int(x0), int(y), int(cw), h);
            y += h;
        }
        // The raised amount is read as money; a card whose amount is no amount shows none.
        const std::optional<Money> raised = money::shown(p.Price_0);
        if (!cards::isEmpty(p.crowdsTitle)) {
            y += 12;
            const QRectF panel(x0, y, cw, 78);
            addFill(panel, cards::Ink::panel, cards::pictureRadius);
            addPicture(QRectF(x0 + 8, y + 8, 62, 62), p.crowdsUrl().value_or(QString()), cards::smallRadius);
            const double tx = x0 + 80, tw = cw - 88;
            addText(QRectF(tx, y + 14, tw, 22),
                    QFontMetricsF(cards::roleFont(cards::TextRole::name))
                        .elidedText(*p.crowdsTitle, Qt::ElideRight, tw),
                    cards::TextRole::name, cards::Ink::name);
            if (raised)
                addText(QRectF(tx, y + 42, tw, 20),
                        u"已筹：￥"_s + raised->text() + u"（"_s + cards::text(p.Stock) + u"%）"_s,
                        cards::TextRole::small, cards::Ink::price);
            region(u"crowds"_s, panel,
                   opener(CardTarget{u"/chowk/crowdfunding/detail"_s,
                                     {{u"id"_s, cards::text(p.AttrId)}, {u"timeTag"_s, timeTag()}}}));
            y += 78;
        }
        if (_raffle) {
            y += 12;
            const int h = _raffle->heightForWidth(int(cw));
            l->raffle = QRect(int(x0), int(y), int(cw), h);
            y += h;
        }
        if (!cards::isEmpty(p.VideoUrl)) {
            y += 14;
            const QRectF button(x0, y, cw, 28);
            cards::Step b{cards::Step::fill, button};
            b.ink = cards::Ink::red;
            b.radius = 4;
            l->steps.push_back(b);
            addText(button, u"查看更多内容>>"_s, cards::TextRole::counter, cards::Ink::white,
                    Qt::AlignCenter);
            region(u"link"_s, button,
                   [url = *p.VideoUrl] { OtherUtils::jumpAdvertisement(url, u"(动态链接)"_s); });
            y += 28;
        }
        // Topics.
        const QList<TopicNameEntity> talks = p.talks.value_or(QList<TopicNameEntity>());
        if (!talks.isEmpty() && (kind == u"object"_s || kind == u"OCStory"_s)) {
            y += 12;
            double cx = x0;
            for (int i = 0; i < talks.size(); ++i) {
                const TopicChipSpec chip{talks[i].talkName.value_or(QString()), cards::text(talks[i].id),
                                         cards::text(talks[i].Image)};
                const double w = chip.size().width();
                if (cx > x0 && cx + w > x0 + cw) {
                    cx = x0;
                    y += chip.size().height() + 6;
                }
                const QRectF box(QPointF(cx, y), appendTopicChip(l->steps, QPointF(cx, y), chip, _pictures));
                region(u"topic:"_s + QString::number(i), box, [self, id = cards::text(talks[i].id)] {
                    if (self)
                        navigation().toNamed(
                            routeText(u"/topic/detail"_s, {{u"id"_s, id}, {u"timeTag"_s, currentTimeTag()}}));
                });
                cx += w + 6;
            }
            y += 21;
        }
    }

    // Counter row.
    if (!detail && !o.onMore && kind != u"character"_s) {
        y += 20;
        const QRectF row(x0, y, cw, 24);
        region(u"counterRow"_s, row, {});
        const bool pub = cards::valueOr(p.ViewType, u"1"_s) == u"1"_s;
        const QString views =
            pub ? cards::valueOr(p.ViewNum, u"0"_s)
                : (cards::valueOr(p.ViewNum, u"0"_s) == u"0"_s ? u"仅个人可见"_s : cards::text(p.ViewNum));
        addGlyph(QRectF(x0, y + 4, 16, 16), pub ? cards::Glyph::eye : cards::Glyph::eyeClosed,
                 cards::Ink::counter);
        addText(QRectF(x0 + 20, y, cw / 3 - 20, 24), views, cards::TextRole::counter, cards::Ink::counter);
        const QString comments = cards::valueOr(p.contactNum, u"0"_s);
        const double commentsWidth =
            QFontMetricsF(cards::roleFont(cards::TextRole::counter)).horizontalAdvance(comments);
        const double cx = x0 + cw / 2 - (commentsWidth + 20) / 2;
        addGlyph(QRectF(cx, y + 4, 16, 16), cards::Glyph::comment, cards::Ink::counter);
        addText(QRectF(cx + 20, y, commentsWidth + 4, 24), comments, cards::TextRole::counter,
                cards::Ink::counter);
        region(u"comments"_s, QRectF(cx - 6, y, commentsWidth + 32, 24), openComments());
        l->like = QRect(int(x0 + cw - 64), int(y), 64, 24);
        y += 24;
    }
    y += 16;
    l->height = int(std::ceil(y));
    l->cardTap = !detail && !o.onMore && !locked;
    _layout = std::move(l);
    return *_layout;
}

QStringList DynamicCard::regionNames() const {
    QStringList out;
    for (const cards::Region& r : layoutFor(width() > 0 ? width() : 375).regions)
        out << r.name;
    return out;
}

std::optional<QRect> DynamicCard::regionRect(const QString& name) const {
    for (const cards::Region& r : layoutFor(width() > 0 ? width() : 375).regions)
        if (r.name == name)
            return r.box.toAlignedRect();
    return std::nullopt;
}

void DynamicCard::tapAt(QPoint at) {
    const Layout& l = layoutFor(width() > 0 ? width() : 375);
    for (auto it = l.regions.rbegin(); it != l.regions.rend(); ++it) {
        if (it->box.contains(at)) {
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

void DynamicCard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        tapAt(event->position().toPoint());
    event->accept();
}

void DynamicCard::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.fillRect(rect(), cards::cardBackground());
    cards::paintSteps(p, layoutFor(width()).steps, *_pictures, event->rect());
}

// ---- video viewer

void openVideo(const QString& uri, bool allowDownload) {
    navigation().toPage(u"VideoScreenView"_s,
                        [uri, allowDownload] { return new VideoScreenView(uri, allowDownload); });
}

} // namespace kavri

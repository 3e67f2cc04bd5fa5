/*
 * Runs a creator's page: it loads the member's record, derives the tabs from it and carries out
 * follow, block, like, pin, delete and cover changes. The posts, reviews and other tabs have list
 * controllers of their own, registered under tags built from the member and the page's time tag,
 * and removed when the page closes. Actions announce their result on the event bus, and the page
 * and its posts list update themselves from those events. After a wait, the coroutines reach the
 * controller through a QPointer, as the page may have closed meanwhile.
 */
#include "kavri_app/pages/home/painter/detail/painter_detail_controller.h"

#include "kavri_app/component/ex_image_crop.h"
#include "kavri_app/component/logic/comic_collection_logic.h"
#include "kavri_app/component/logic/painter_detail_goods_controller.h"
#include "kavri_app/config/app_settings.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/models/total_timing_dynamic_model.h"
#include "kavri_app/models/upload_image_entity.h"
#include "kavri_app/pages/home/painter/detail/hava_oc_logic.h"
#include "kavri_app/pages/home/painter/detail/painter_portfolio_logic.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/image/image_util.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/share_utils.h"
#include "kavri_app/utils/upload/single_picture.h"
#include "kavri_app/utils/value_util.h"

#include <QClipboard>
#include <QDebug>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>

namespace kavri {

namespace {

// The cropper is opened under this name, and its handlers compare the current route with it before
// they go back.
const QString kPainterCoverRoute = QStringLiteral("ExImageCropper");

// The cropper framing 4:3 as a page of its own: the check hands the cut bytes back.
PageMaker painterCoverCropper(const QByteArray& bytes) {
    // The maker holds its own copy of the bytes, so it does not depend on how long the caller's
    // variable lives.
    return [bytes]() -> QWidget* {
        auto* cropper = new ExImageCropper(bytes, 4.0 / 3.0);
        QObject::connect(cropper, &ExImageCropper::cropped, cropper, [](const QByteArray& cut) {
            // The cropper leaves only while it is the current page; a late signal would otherwise
            // close whatever page has come on top of it.
            if (navigation().currentRoute() == kPainterCoverRoute)
                navigation().back(cut);
        });
        // Goes back without a value, which pickMultiImage() recognises by the type of the result.
        QObject::connect(cropper, &ExImageCropper::cancelled, cropper, [] {
            if (navigation().currentRoute() == kPainterCoverRoute)
                navigation().back();
        });
        return cropper;
    };
}

// Outside the coroutines: g++ 12 miscompiles braced lists of literals in a coroutine body.
QVariantMap coverFields(const QString& path) {
    return {{QStringLiteral("cover"), path}};
}

} // namespace

// ---- the header's rules

namespace painter {

// The code is trimmed first, so "5, 6" split at the comma still finds both names. An unknown code
// gives an empty name.
QString authName(const QString& code) {
    const QString c = code.trimmed();
    if (c == u"5")
        return QStringLiteral("绘画");
    if (c == u"6")
        return QStringLiteral("写作");
    if (c == u"7")
        return QStringLiteral("配音");
    if (c == u"8")
        return QStringLiteral("作曲");
    if (c == u"9")
        return QStringLiteral("手工");
    return {};
}

// Joins the names and adds the ending once: "5,6" becomes "绘画、写作领域创作者". Missing or empty codes
// give an empty text, without the ending.
QString getAuthentication(const std::optional<QString>& codes) {
    if (ValueUtil::isEmptyString(codes))
        return {};
    QStringList names;
    for (const QString& code : codes->split(QLatin1Char(',')))
        names << authName(code);
    return names.join(QStringLiteral("、")) + QStringLiteral("领域创作者");
}

// Both directions decide the label. For a member who follows the viewer (IsFen "1"), IsFollow "0"
// gives "回关" and "1" gives "已互关"; for one who does not, they give "关注" and "已关注".
QString followLabel(const PainterDetailModel& m) {
    const bool fan = ValueUtil::orEmpty(m.IsFen) == u"1";
    if (ValueUtil::orEmpty(m.IsFollow) == u"0")
        return fan ? QStringLiteral("回关") : QStringLiteral("关注");
    return fan ? QStringLiteral("已互关") : QStringLiteral("已关注");
}

bool followFilled(const PainterDetailModel& m) {
    return ValueUtil::orEmpty(m.IsFollow) != u"1";
}

// The codes do not rise with the level: "6" is the first level, "3" the second and "4" the third.
// Any other state, or none, gives an empty text.
QString banText(const std::optional<QString>& state) {
    const QString s = ValueUtil::orEmpty(state);
    if (s == u"6")
        return QStringLiteral("一级封禁中");
    if (s == u"3")
        return QStringLiteral("二级封禁中");
    if (s == u"4")
        return QStringLiteral("三级封禁中");
    return {};
}

// Both conditions have to hold, and the colour is compared as text, so it has to be exactly
// "FF5555", in capitals and without a leading sign.
bool redName(const PainterDetailModel& m) {
    return ValueUtil::orEmpty(m.mbr_VIPState) == u"1" && ValueUtil::orEmpty(m.mbr_VIPSkinColor) == u"FF5555";
}

// A skin style counts only while the VIP state is "1". A style other than "1" or "2" falls through
// to "default", as does a member without VIP.
QString headerLayout(const PainterDetailModel& m) {
    if (ValueUtil::orEmpty(m.mbr_VIPState) == u"1") {
        const QString style = ValueUtil::orEmpty(m.mbr_VIPSkinStyle);
        if (style == u"1")
            return QStringLiteral("left");
        if (style == u"2")
            return QStringLiteral("top");
    }
    return QStringLiteral("default");
}

} // namespace painter

// ---- the posts

PainterDetailDynamicController::PainterDetailDynamicController(QVariantMap filters)
    : _params(std::move(filters)) {}

std::unique_ptr<PainterDetailDynamicState> PainterDetailDynamicController::getState() {
    return std::make_unique<PainterDetailDynamicState>();
}

// Subscribes before the first load starts, so an event that arrives while the answer is still
// under way already reaches the list.
void PainterDetailDynamicController::onInit() {
    PagingController::onInit();
    _bus = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) { onEvent(e); });
    spawn(refreshData());
}

// The subscription ends first, so that no event reaches the list while the base class closes it.
void PainterDetailDynamicController::onClose() {
    _bus.cancel();
    PagingController::onClose();
}

// Only the member's uid is taken from _params. The "tag" entry stays out of the request; onEvent()
// uses it to recognise likes from this page's cards.
QVariantMap PainterDetailDynamicController::filters() const {
    return {{QStringLiteral("memberId"), _params.value(QStringLiteral("uid"))},
            {QStringLiteral("square"), QStringLiteral("1")},
            {QStringLiteral("orderby"), QStringLiteral("new")}};
}

// The request's parameters are put together before the wait. The page of results is a local value
// and is returned even if the list is gone by then; only the first-load mark needs the list.
QCoro::Task<std::optional<PagingData<DynamicListModel>>> PainterDetailDynamicController::loadData() {
    const QPointer<PainterDetailDynamicController> self(this);
    const PagingParams paging =
        PagingParams::create(QStringLiteral("GETCOMMUNITYSA"), pagingState().pageIndex, filters());
    std::optional<PagingData<DynamicListModel>> page = co_await dynamicApi().getDynamicList(paging);
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

// Switches the mark in the record between "on" and empty and leaves the count alone; the
// dynamicLike event moves that. Returns false when the post is not among those loaded.
bool PainterDetailDynamicController::switchLikeMark(const QString& postId) {
    for (DynamicListModel& p : pagingState().dataList)
        if (ValueUtil::orEmpty(p.id) == postId) {
            p.up_on = ValueUtil::orEmpty(p.up_on) == u"on" ? QString() : QStringLiteral("on");
            return true;
        }
    return false;
}

void PainterDetailDynamicController::onEvent(const EventbusEntity& e) {
    // Handled before the test for an id, because these events concern the list as a whole:
    // doTop(), for one, sends its event without a post id.
    if (e.isAnyOf({EventKind::painterTopDynamic, EventKind::tippingPaySuccess})) {
        spawn(refreshData());
        return;
    }
    if (e.id().isEmpty())
        return;
    // A reference to the state's own list, so the changes below reach the stored records and not a
    // copy.
    QList<DynamicListModel>& list = pagingState().dataList;
    const auto found = std::find_if(list.begin(), list.end(), [&e](const DynamicListModel& p) {
        return ValueUtil::orEmpty(p.id) == e.id();
    });
    if (found == list.end())
        return;
    DynamicListModel& post = *found;
    if (e.is(EventKind::dynamicLike)) {
        // A like of a creator page's own card (an event naming another page's list is another's):
        // the card and its record already show the new mark, only the count follows it.
        const bool ownCard = e.currentEvent == CurrentEventbus::painterDetail &&
                             (!e.extra1 || e.extra1->isEmpty() ||
                              *e.extra1 == _params.value(QStringLiteral("tag")).toString());
        // What this mark means depends on the sender. For an own card, switchLikeMark() has
        // already run and this is the new mark; for a like from elsewhere it is still the old one.
        const bool on = ValueUtil::orEmpty(post.up_on) == u"on";
        if (ownCard) {
            // The record shows the new mark here, so "on" means a like was just given: a count of
            // 7 becomes 8, or 6 when the mark was taken off.
            post.UpNum = counts::stepped(post.UpNum, on ? 1 : -1);
            return;
        }
        // The record still has the old mark, so it is switched here and the count goes the other
        // way: with "on" before, the like is withdrawn and 7 becomes 6.
        post.up_on = on ? QString() : QStringLiteral("on");
        post.UpNum = counts::stepped(post.UpNum, on ? -1 : 1);
        partialRefresh();
        return;
    }
    if (e.is(EventKind::dynamicDelete)) {
        // Erasing makes both found and post invalid, so nothing below may use them and the branch
        // returns.
        list.erase(found);
        partialRefresh();
        return;
    }
    if (e.isAnyOf({EventKind::dynamicComment, EventKind::commentDelete})) {
        post.contactNum = counts::stepped(post.contactNum, e.is(EventKind::dynamicComment) ? 1 : -1);
        partialRefresh();
    }
}

// ---- the reviews

PainterDetailReviewController::PainterDetailReviewController(QVariantMap filters)
    : _params(std::move(filters)) {}

std::unique_ptr<PainterDetailReviewState> PainterDetailReviewController::getState() {
    return std::make_unique<PainterDetailReviewState>();
}

// The kind is stored before the reload, because loadData() reads it from the state. update() comes
// before the wait, so the choice can show while the answer is still on its way.
QCoro::Task<void> PainterDetailReviewController::setCateType(QString kind) {
    pagingState().cateType = kind;
    update();
    co_await refreshData();
}

// The member goes out under "MemberId" here, with a capital, while the posts' filters use
// "memberId". The kind chosen last is read anew for each request.
QCoro::Task<std::optional<PagingData<SellerReviewListModel>>> PainterDetailReviewController::loadData() {
    const QPointer<PainterDetailReviewController> self(this);
    QVariantMap filters;
    filters.insert(QStringLiteral("MemberId"), _params.value(QStringLiteral("uid")));
    filters.insert(QStringLiteral("cateType"), pagingState().cateType);
    const PagingParams paging =
        PagingParams::create(QStringLiteral("SELLERGOODSREVIEWS"), pagingState().pageIndex, filters);
    std::optional<PagingData<SellerReviewListModel>> page = co_await ordersApi().getSellerReviews(paging);
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

// ---- the page

PainterDetailController::PainterDetailController(QString uid, QString from, QString timeTag)
    : _uid(std::move(uid)), _from(std::move(from)), _timeTag(std::move(timeTag)),
      _scope(di().currentScope()) {}

// Without a timeTag parameter the route's own id serves instead: route 12 gives "route12". Two
// pages of the same member on different routes thus keep different tags.
QString PainterDetailController::timeTagOf(const RouteInfo& route) {
    const QString tag = routeParameter(route, QStringLiteral("timeTag"));
    return tag.isEmpty() ? QStringLiteral("route") + QString::number(route.id) : tag;
}

// Has to take the id and the time tag in the same way as fromRoute(), so that the tag names the
// page which that function makes.
QString PainterDetailController::tagFor(const RouteInfo& route) {
    return QStringLiteral("PainterDetailController") + routeParameter(route, QStringLiteral("id")) +
           timeTagOf(route);
}

std::unique_ptr<PainterDetailController> PainterDetailController::fromRoute(const RouteInfo& route) {
    return std::make_unique<PainterDetailController>(routeParameter(route, QStringLiteral("id")),
                                                     routeParameter(route, QStringLiteral("from")),
                                                     timeTagOf(route));
}

// False until a record has been loaded, and while nobody is signed in. The uid the page was opened
// with comes first; the record's uid serves only when that one is empty.
bool PainterDetailController::isMyself() const {
    // The signed-in member's own page only: the page's member is the one signed in. The record's
    // own flag alone is not trusted with what only the owner may see (the scheduled posts).
    const std::optional<QString> own = ZorvConfig::profileUid();
    if (!_model || !own || own->isEmpty())
        return false;
    const QString member = _uid.isEmpty() ? ValueUtil::orEmpty(_model->mbr_Uid) : _uid;
    return member == *own;
}

// Without a record the member counts as not blocked.
bool PainterDetailController::isBlack() const {
    return _model && ValueUtil::orEmpty(_model->IsBlack) == u"1";
}

// Each list's tag is made of its kind, the member and the time tag: uid "7" and "route12" give
// "PainterDetailDynamicController7route12". Registration, lookup and removal all go through these
// functions, so the parts must not change while the page is open.
QString PainterDetailController::dynamicTag() const {
    return QStringLiteral("PainterDetailDynamicController") + _uid + _timeTag;
}
// Asks HavaOCLogic for the format instead of repeating it, so that the tag is spelt in one place.
QString PainterDetailController::ocTag() const {
    return HavaOCLogic::tagFor(_uid, _timeTag);
}
QString PainterDetailController::goodsTag() const {
    return QStringLiteral("PainterDetailGoodsController") + _uid + _timeTag;
}
QString PainterDetailController::comicTag() const {
    return QStringLiteral("ComicCollectionLogic") + _uid + _timeTag;
}
QString PainterDetailController::reviewTag() const {
    return QStringLiteral("PainterDetailReviewController") + _uid + _timeTag;
}
QString PainterDetailController::portfolioTag() const {
    return QStringLiteral("PainterPortfolioLogic") + _uid + _timeTag;
}

namespace {

// The list under the tag, registered again in the page's scope when it was released meanwhile.
template <class C>
C* painterList(int scope, const QString& tag, const std::function<std::unique_ptr<C>()>& make) {
    // A list that is still registered is returned as it is, so make is used only after a release.
    if (C* found = di().find<C>(tag))
        return found;
    // The guard puts the new registration in the scope noted when the page's controller was made.
    // Without it, the list would go to whichever scope is current at the time of the call.
    ScopeGuard guard(scope);
    di().lazyPut<C>(make, tag);
    return di().find<C>(tag);
}

QVariantMap painterUidFilter(const QString& key, const QString& uid) {
    return {{key, uid}};
}

} // namespace

PainterDetailDynamicController* PainterDetailController::dynamicList() {
    QVariantMap f = painterUidFilter(QStringLiteral("uid"), _uid);
    // The list is told its own tag, which it compares with extra1 of a like event. It has to equal
    // the tag doLike() sends, or the page's own likes would be taken for those of another page.
    f.insert(QStringLiteral("tag"), dynamicTag());
    return painterList<PainterDetailDynamicController>(
        _scope, dynamicTag(), [f] { return std::make_unique<PainterDetailDynamicController>(f); });
}

HavaOCLogic* PainterDetailController::ocLogic() {
    const QString uid = _uid;
    return painterList<HavaOCLogic>(_scope, ocTag(), [uid] { return std::make_unique<HavaOCLogic>(uid); });
}

PainterDetailGoodsController* PainterDetailController::goodsList() {
    // The goods list takes the member under the key "memberId", not "uid" as the posts and reviews
    // lists do.
    const QVariantMap f = painterUidFilter(QStringLiteral("memberId"), _uid);
    return painterList<PainterDetailGoodsController>(
        _scope, goodsTag(), [f] { return std::make_unique<PainterDetailGoodsController>(f); });
}

ComicCollectionLogic* PainterDetailController::comicList() {
    const QString uid = _uid;
    return painterList<ComicCollectionLogic>(_scope, comicTag(),
                                             [uid] { return std::make_unique<ComicCollectionLogic>(uid); });
}

PainterDetailReviewController* PainterDetailController::reviewList() {
    const QVariantMap f = painterUidFilter(QStringLiteral("uid"), _uid);
    return painterList<PainterDetailReviewController>(
        _scope, reviewTag(), [f] { return std::make_unique<PainterDetailReviewController>(f); });
}

// Besides the uid, this logic is given the page's tag: the uid and the time tag, without a kind in
// front.
PainterPortfolioLogic* PainterDetailController::portfolioLogic() {
    const QString uid = _uid;
    const QString pageTag = _uid + _timeTag;
    return painterList<PainterPortfolioLogic>(_scope, portfolioTag(), [uid, pageTag] {
        return std::make_unique<PainterPortfolioLogic>(uid, pageTag);
    });
}

// Registers the makers with the same filters and tags as the accessors above use. A change to one
// of them belongs in both places, or a list that was released and registered again would differ
// from the first. The makers capture copies and do not refer to this controller.
void PainterDetailController::registerTabs() {
    ScopeGuard guard(_scope);
    QVariantMap posts = painterUidFilter(QStringLiteral("uid"), _uid);
    posts.insert(QStringLiteral("tag"), dynamicTag());
    di().lazyPut<PainterDetailDynamicController>(
        [posts] { return std::make_unique<PainterDetailDynamicController>(posts); }, dynamicTag());
    const QString uid = _uid;
    di().lazyPut<HavaOCLogic>([uid] { return std::make_unique<HavaOCLogic>(uid); }, ocTag());
    const QVariantMap goods = painterUidFilter(QStringLiteral("memberId"), _uid);
    di().lazyPut<PainterDetailGoodsController>(
        [goods] { return std::make_unique<PainterDetailGoodsController>(goods); }, goodsTag());
    di().lazyPut<ComicCollectionLogic>([uid] { return std::make_unique<ComicCollectionLogic>(uid); },
                                       comicTag());
    const QVariantMap reviews = painterUidFilter(QStringLiteral("uid"), _uid);
    di().lazyPut<PainterDetailReviewController>(
        [reviews] { return std::make_unique<PainterDetailReviewController>(reviews); }, reviewTag());
    const QString pageTag = _uid + _timeTag;
    di().lazyPut<PainterPortfolioLogic>(
        [uid, pageTag] { return std::make_unique<PainterPortfolioLogic>(uid, pageTag); }, portfolioTag());
}

void PainterDetailController::onInit() {
    Controller::onInit();
    // Has to come before the calls below: totalTimingDynamic() and dynamicList() look for the
    // posts list by its tag.
    registerTabs();
    _bus = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) { onEvent(e); });
    spawn(totalTimingDynamic());
    spawn(start());
    // The posts tab shows first: its list asks for its first page beside the header.
    dynamicList();
}

QCoro::Task<void> PainterDetailController::start() {
    co_await pullInfoData();
}

void PainterDetailController::onClose() {
    _bus.cancel();
    // Makes any record request still under way outdated: its answer finds a different generation
    // and is dropped.
    ++_generation;
    // Removes the lists under the tags registerTabs() used. A list added there needs its removal
    // here as well.
    di().remove<PainterDetailDynamicController>(dynamicTag());
    di().remove<HavaOCLogic>(ocTag());
    di().remove<PainterDetailGoodsController>(goodsTag());
    di().remove<ComicCollectionLogic>(comicTag());
    di().remove<PainterDetailReviewController>(reviewTag());
    di().remove<PainterPortfolioLogic>(portfolioTag());
    Controller::onClose();
}

void PainterDetailController::onEvent(const EventbusEntity& e) {
    if (e.isAnyOf({EventKind::painterAddBlack, EventKind::painterRemoveBlack})) {
        // The event names no member, so an open creator page reads its record again whichever
        // member was blocked or released.
        spawn(pullInfoData());
        return;
    }
    if (e.is(EventKind::mineRefresh)) {
        // Concerns the signed-in member, so the pages of other members ignore it.
        if (isMyself())
            spawn(pullInfoData());
        return;
    }
    if (e.is(EventKind::blackRoomPassed)) {
        // Set at once without a new request; the next record that loads overwrites it.
        _passNewer = QStringLiteral("1");
        update();
    }
}

QCoro::Task<void> PainterDetailController::pullInfoData() {
    const QPointer<PainterDetailController> self(this);
    // Several events can start loads that overlap. If load 4 is still waiting when load 5 starts,
    // _generation is 5 and the answer to 4 is dropped, even if it comes last.
    const quint64 generation = ++_generation;
    std::optional<PainterDetailModel> answer = co_await portfolioApi().getPainterDetail(_uid);
    if (!self || self->isClosed() || generation != self->_generation)
        co_return;
    // Counts the answers that were still wanted, failed ones included, so it also tells that a
    // first attempt is over.
    ++self->_loads;
    // A failed read keeps what the page shows; without any record the page keeps loading and
    // offers no private message.
    if (answer) {
        self->_model = std::move(answer);
        // Only an explicit "0" counts as not passed; a missing value is read as "1".
        self->_passNewer = ValueUtil::orEmpty(self->_model->MeIsPassNewer) == u"0" ? QStringLiteral("0")
                                                                                   : QStringLiteral("1");
    }
    // The first three tabs are fixed. Goods and reviews are left out only when a record says "0";
    // without a record both stay. With GoodsNum "0" and GoodsReviewNum "3", reviews move up from
    // index 4 to index 3.
    QStringList titles{QStringLiteral("动态"), QStringLiteral("作品"), QStringLiteral("藏品")};
    if (!self->_model || ValueUtil::orEmpty(self->_model->GoodsNum) != u"0")
        titles << QStringLiteral("商品");
    if (!self->_model || ValueUtil::orEmpty(self->_model->GoodsReviewNum) != u"0")
        titles << QStringLiteral("评价");
    self->_tabTitles = titles;
    // The new record may have fewer tabs than before: index 4 with three titles left becomes 2, so
    // _currentPage stays within the titles.
    self->_currentPage = std::clamp(self->_currentPage, 0, int(titles.size()) - 1);
    self->update();
}

QCoro::Task<void> PainterDetailController::totalTimingDynamic() {
    const QPointer<PainterDetailController> self(this);
    std::optional<TotalTimingDynamicModel> answer = co_await dynamicApi().totalTimingDynamic();
    if (!self || self->isClosed() || !answer)
        co_return;
    // A negative total is raised to 0, so the count never falls below that.
    self->_timingCount = int(std::max<qint64>(0, ValueUtil::stringToInt(answer->total)));
    // dynamicList() registers the posts list again if it was released, and its rows are then drawn
    // anew with the count just stored.
    if (PainterDetailDynamicController* posts = self->dynamicList())
        posts->partialRefresh();
    else
        qDebug().noquote() << QStringLiteral("画师动态列表不存在: ") + self->dynamicTag();
    self->update({QStringLiteral("timing")});
}

QCoro::Task<bool> PainterDetailController::doFollow() {
    // One request at a time: a second tap during the wait returns false and sends nothing, so two
    // quick taps cannot follow and unfollow again.
    if (_following)
        co_return false;
    const QPointer<PainterDetailController> self(this);
    _following = true;
    update({QStringLiteral("follow")});
    const std::optional<bool> done = co_await portfolioApi().doFollowPainter(_uid);
    if (!self)
        co_return false;
    // Cleared before the answer is looked at, so that a failed request does not leave the button
    // locked.
    self->_following = false;
    if (!done.value_or(false)) {
        self->update({QStringLiteral("follow")});
        co_return false;
    }
    // The answer says only whether the call worked, so the new state is derived from the old one.
    // IsFollow "1" with 10 fans becomes "0" with 9; any other state becomes "1" with 11. Without a
    // record the call counts as a follow.
    QString now = QStringLiteral("1");
    if (self->_model) {
        PainterDetailModel& m = *self->_model;
        now = ValueUtil::orEmpty(m.IsFollow) == u"1" ? QStringLiteral("0") : QStringLiteral("1");
        m.IsFollow = now;
        m.FansNum = counts::stepped(m.FansNum, now == u"1" ? 1 : -1);
    }
    self->update();
    // Sent after the record has changed, and carries the new state, "1" or "0".
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::painterFollow, now));
    feedback().toast(now == u"1" ? QStringLiteral("关注成功") : QStringLiteral("取消关注"),
                     ToastKind::Success);
    co_return true;
}

void PainterDetailController::setIsExpand() {
    // Goes one way only: once the page is expanded, further calls change nothing and trigger no
    // update.
    if (_isExpand)
        return;
    _isExpand = true;
    update();
}

void PainterDetailController::jumpToPage(int index) {
    onPageChanged(index);
}

void PainterDetailController::onPageChanged(int index) {
    // The current index and any index outside the titles are ignored, so a repeated report from
    // the view causes no further update.
    if (index == _currentPage || index < 0 || index >= _tabTitles.size())
        return;
    _currentPage = index;
    update({QStringLiteral("page")});
}

std::optional<QString> PainterDetailController::chatRoute() const {
    // mayMessage() has to be false while there is no record, because _model is read without a test
    // right below.
    if (!mayMessage())
        return std::nullopt;
    const QString member = ValueUtil::orEmpty(_model->mbr_Uid);
    if (ValueUtil::isEmptyString(member))
        return std::nullopt;
    return routeText(QStringLiteral("/message/chat"),
                     {{QStringLiteral("uid"), member},
                      {QStringLiteral("pName"), ValueUtil::shownText(_model->mbr_FirstName)},
                      {QStringLiteral("from"), QStringLiteral("painterDetail")}});
}

void PainterDetailController::copyId() const {
    if (!_model)
        return;
    if (QClipboard* board = QGuiApplication::clipboard())
        board->setText(ValueUtil::shownText(_model->mbr_UUID));
    feedback().toast(QStringLiteral("墨舟 ID 复制成功"), ToastKind::Success);
}

// Before a record has loaded, the uid the page was opened with stands in for the member. The
// viewer's own uid goes along too, empty when nobody is signed in.
QString PainterDetailController::shareLink() const {
    const QString member = _model ? ValueUtil::shownText(_model->mbr_Uid) : _uid;
    return ShareUtils::shareLink(ShareUtils::kCreator, member, ZorvConfig::profileUid().value_or(QString()));
}

QCoro::Task<bool> PainterDetailController::doLike(QString postId) {
    const QPointer<PainterDetailController> self(this);
    const std::optional<QVariant> answer = co_await dynamicApi().doLikeDynamic(postId);
    // Any value in the answer counts as success; only a missing one is a failure, and then neither
    // the mark nor the count moves.
    if (!answer || !self)
        co_return false;
    // The card switches its own mark; the list's record follows it, and the event moves the count.
    if (auto* posts = di().find<PainterDetailDynamicController>(self->dynamicTag()))
        posts->switchLikeMark(postId);
    EventbusEntity e = EventbusEntity::of(EventKind::dynamicLike, QStringLiteral("1"), postId);
    e.currentEvent = CurrentEventbus::painterDetail;
    // These two fields let the posts lists tell their own page's like from one given on another
    // creator page.
    e.extra1 = self->dynamicTag();
    EventBusUtils::instance().emit(e);
    co_return true;
}

// Touches no member after the wait, so it needs no guard; postId is taken by value and lives as
// long as the coroutine. The row disappears when the list receives the event.
QCoro::Task<bool> PainterDetailController::doDeleteDynamic(QString postId) {
    const std::optional<bool> done = co_await dynamicApi().doDeleteDynamic(postId);
    if (!done.value_or(false))
        co_return false;
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::dynamicDelete, QStringLiteral("1"), postId));
    co_return true;
}

QCoro::Task<bool> PainterDetailController::doTop(QString postId, QString pin) {
    const std::optional<bool> done = co_await dynamicApi().getTopDynamic(postId, pin);
    if (!done.value_or(false))
        co_return false;
    feedback().toast(QStringLiteral("操作成功"), ToastKind::Success);
    // Carries no post id, since the order of the whole list changes; the posts list answers by
    // loading again.
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::painterTopDynamic, QStringLiteral("1")));
    co_return true;
}

// Adding and removing share one lock, so neither can start while the other is waiting. The record
// is not changed here: the event at the end makes onEvent() read it again.
QCoro::Task<bool> PainterDetailController::blackList(bool add) {
    if (_blacking)
        co_return false;
    const QPointer<PainterDetailController> self(this);
    _blacking = true;
    const QString member = _uid;
    const QString type = QStringLiteral("black");
    std::optional<bool> done;
    if (add)
        done = co_await accountSettingsApi().doAddBlack(member, type);
    else
        done = co_await accountSettingsApi().doRemoveBlack(member, type);
    // Only the lock needs the controller. The toast and the event follow even when this page has
    // closed, because other open pages may show the member too.
    if (self)
        self->_blacking = false;
    if (!done.value_or(false))
        co_return false;
    feedback().toast(QStringLiteral("操作成功"), ToastKind::Success);
    EventBusUtils::instance().emit(EventbusEntity::of(
        add ? EventKind::painterAddBlack : EventKind::painterRemoveBlack, QStringLiteral("1")));
    co_return true;
}

QCoro::Task<bool> PainterDetailController::doAddBlack() {
    co_return co_await blackList(true);
}

QCoro::Task<bool> PainterDetailController::doRemoveBlack() {
    co_return co_await blackList(false);
}

// The dot is looked for after the last slash, so a dot in a folder name does not count:
// "/a/b.c/photo.JPG" gives "JPG", while "/a/b.c/photo" gives "png". A name that ends in a dot
// gives "png" as well.
QString PainterDetailController::extensionOf(const QString& path) {
    const QString name = path.section(QLatin1Char('/'), -1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot < 0 ? QString() : name.mid(dot + 1);
    return ext.isEmpty() ? QStringLiteral("png") : ext;
}

// Takes a picture, has it cropped and uploads the result. Each step can end the chain: no picture,
// an unreadable file, a cancelled crop or a page closed meanwhile. The extension comes from the
// picked file, since the cut bytes carry no name.
QCoro::Task<void> PainterDetailController::pickMultiImage() {
    if (_savingCover)
        co_return;
    const QPointer<PainterDetailController> self(this);
    const std::optional<QString> picked = co_await ImageUtil::cameraImage();
    if (!self || !picked || picked->isEmpty())
        co_return;
    QFile file(*picked);
    if (!file.open(QIODevice::ReadOnly)) {
        feedback().toast(QStringLiteral("图片读取失败"), ToastKind::Error);
        co_return;
    }
    const QByteArray bytes = file.readAll();
    const QString extension = extensionOf(*picked);
    const QVariant cut = co_await toPageForResult(kPainterCoverRoute, painterCoverCropper(bytes));
    // A confirmed crop returns a QByteArray; a cancelled one returns nothing, which has another
    // type and stops here.
    if (!self || cut.typeId() != QMetaType::QByteArray)
        co_return;
    co_await self->uploadFile(cut.toByteArray(), extension);
}

QCoro::Task<void> PainterDetailController::uploadFile(QByteArray bytes, QString extension) {
    // Tested again although pickMultiImage() did so, because another upload can have started while
    // the picture was being chosen.
    if (_savingCover)
        co_return;
    const QPointer<PainterDetailController> self(this);
    _savingCover = true;
    feedback().showLoading(QStringLiteral("保存中..."));
    // The member stops wearing a home-page decoration, so the own cover is what the page shows.
    const QString noSkin = QStringLiteral("0");
    const std::optional<QString> homePage = QStringLiteral("主页");
    // The answer is not looked at: the upload goes on even if the decoration could not be taken
    // off.
    co_await dressApi().usedSkin(noSkin, homePage);
    SinglePictureOptions options;
    options.suffix = extension;
    auto sending = uploadSinglePicture(std::move(bytes), std::move(options));
    const SingleUpload sent = co_await std::move(sending);
    const QString uri = sent.answer ? ValueUtil::shownText(sent.answer->uri) : QString();
    // A failed upload leaves uri empty, and the saved cover then stays as it was.
    if (self && !uri.isEmpty()) {
        // Has to be set before the call below, which reads the path from here.
        self->_coverPath = uri;
        co_await self->doSaveProfileCover();
        // Saving waits as well, so the guard is tested once more before the record is read again.
        if (self)
            co_await self->pullInfoData();
    }
    // Outside the test for self, so that the loading notice goes away even when the page was
    // closed during the upload.
    feedback().dismissLoading();
    if (self)
        self->_savingCover = false;
}

QCoro::Task<bool> PainterDetailController::doSaveProfileCover() {
    const QPointer<PainterDetailController> self(this);
    // Copied before the wait, so the banner set afterwards is the one that was saved, even if
    // _coverPath changes meanwhile.
    const QString path = _coverPath;
    const QVariantMap fields = coverFields(path);
    const std::optional<bool> done = co_await accountSettingsApi().doSaveProfileCover(fields);
    if (!self || !done.value_or(false))
        co_return false;
    if (self->_model) {
        // The path is saved without a host, but the record holds a full address, so the image host
        // is put in front for display.
        self->_model->mbr_Banner = AppSettings::imageHost() + path;
        self->update();
    }
    co_return true;
}

} // namespace kavri

#include "moc_painter_detail_controller.cpp"

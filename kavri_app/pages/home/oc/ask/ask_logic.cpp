/*
 * Runs the asks of an OC: pages its asks and an ask's replies, loads one ask, and sends new asks
 * and replies. Coroutines that touch their controller after co_await keep a QPointer to it,
 * because the page can close while the server answers. Controllers tell each other of changes over
 * the shared event bus: after the server's yes a reply, a publish or a delete from the detail
 * emits an event, and the paged lists that listen refresh. The detail registers its two reply
 * lists under tags that its page has to build in the same way.
 */
#include "kavri_app/pages/home/oc/ask/ask_logic.h"

#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/models/paging_request.h"
#include "kavri_app/service/api_service_oc.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/image/image_util.h"
#include "kavri_app/utils/upload/upload_slots.h"
#include "kavri_app/utils/value_util.h"

#include <QPointer>

namespace kavri {

namespace {

// The payload is the fixed text "1". The lists here test the kind alone, so they reload whichever
// ask the event came from.
void emitAskEvent(EventKind kind) {
    EventBusUtils::instance().emit(EventbusEntity::of(kind, QStringLiteral("1")));
}

QVariantMap askFilters(const QString& key, const QString& value) {
    return {{key, value}};
}

QVariantMap replyFilters(const QString& sort, const QString& askId) {
    return {{QStringLiteral("sort"), sort}, {QStringLiteral("askId"), askId}};
}

// Unlike the reply form's replyParams(), this carries no pictures and no switches. rid is the
// reply being answered, and is empty when the card named none.
QVariantMap replyTarget(const QString& askId, const QString& rid, const QString& text, const QString& ocId) {
    return {{QStringLiteral("askId"), askId},
            {QStringLiteral("rid"), rid},
            {QStringLiteral("contents"), text},
            {QStringLiteral("reOCid"), ocId}};
}

} // namespace

QString cutToUnits(const QString& text, int limit) {
    if (text.size() <= limit)
        return text;
    int n = limit;
    // The last unit kept must not be the first half of a pair. With limit 50 and an emoji in units
    // 49 and 50, at(49) is a high surrogate, so 49 units are kept and the emoji goes whole.
    if (n > 0 && text.at(n - 1).isHighSurrogate())
        --n;
    return text.left(n);
}

// --- the OC's asks ---

OCAskLogic::OCAskLogic(const RouteInfo& route)
    : _name(routeParameter(route, QStringLiteral("name"))),
      _ocID(routeParameter(route, QStringLiteral("ocID"))),
      _isOneself(routeParameter(route, QStringLiteral("isOneself")) == QLatin1String("1")) {}

// The binding and the page both call this, so they meet at one controller. The timeTag keeps two
// pages of the same OC apart when they were opened with different tags.
QString OCAskLogic::tagFor(const RouteInfo& route) {
    return QStringLiteral("OCAskLogic") + routeParameter(route, QStringLiteral("ocID")) +
           routeParameter(route, QStringLiteral("timeTag"));
}

// Subscribes before the first load, so a change announced while that load is under way still
// causes a refresh. Likes are not listened to and reload nothing.
void OCAskLogic::onInit() {
    PagingController::onInit();
    _events = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (e.isAnyOf({EventKind::askReply, EventKind::askPublish, EventKind::askDelete}))
            spawn(refreshData());
    });
    spawn(refreshData());
}

QCoro::Task<std::optional<PagingData<OcAskModel>>> OCAskLogic::loadData() {
    QPointer<OCAskLogic> self(this);
    const PagingParams params = PagingParams::create(QStringLiteral("PAGEOCASKS"), pagingState().pageIndex,
                                                     askFilters(QStringLiteral("ocid"), _ocID));
    auto pending = ocApi().pageOCAsks(params);
    std::optional<PagingData<OcAskModel>> page = co_await std::move(pending);
    // Cleared for an empty result as well: a failed first load also ends the first-load state.
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

// askId is taken by value, so it lives in the coroutine's frame however soon the caller's string
// goes. No answer from the server counts as a no.
QCoro::Task<bool> OCAskLogic::ocAsksDelete(QString askId) {
    QPointer<OCAskLogic> self(this);
    auto pending = ocApi().ocAsksDelete(askId);
    const bool done = (co_await std::move(pending)).value_or(false);
    // With the controller gone the caller still learns the server's answer; the toast and the
    // refresh are skipped.
    if (!self || !done)
        co_return done;
    feedback().toast(QStringLiteral("已删除"), ToastKind::Success);
    spawn(self->refreshData());
    co_return true;
}

// --- one ask's replies ---

AskDetailReplyListLogic::AskDetailReplyListLogic(QString askId, QString sort)
    : _askId(std::move(askId)), _sort(std::move(sort)) {}

// Both orders of one ask listen, so a new or deleted reply refreshes the "hot" and the "new" list
// alike.
void AskDetailReplyListLogic::onInit() {
    PagingController::onInit();
    _events = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (e.isAnyOf({EventKind::askReply, EventKind::askReplyDelete}))
            spawn(refreshData());
    });
    spawn(refreshData());
}

QCoro::Task<std::optional<PagingData<OcReplyModel>>> AskDetailReplyListLogic::loadData() {
    QPointer<AskDetailReplyListLogic> self(this);
    const PagingParams params = PagingParams::create(QStringLiteral("OCREPLYS"), pagingState().pageIndex,
                                                     replyFilters(_sort, _askId));
    auto pending = ocApi().ocReply(params);
    std::optional<PagingData<OcReplyModel>> page = co_await std::move(pending);
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

// --- the ask detail ---

AskDetailLogic::AskDetailLogic(const RouteInfo& route)
    : _askId(routeParameter(route, QStringLiteral("askId"))),
      _timeTag(routeParameter(route, QStringLiteral("timeTag"))) {}

QString AskDetailLogic::tagFor(const RouteInfo& route) {
    return QStringLiteral("AskDetailLogic") + routeParameter(route, QStringLiteral("askId")) +
           routeParameter(route, QStringLiteral("timeTag"));
}

// Sort "hot", ask "12" and timeTag "99" give "AskDetailReplyListLogic_hot1299". onInit() registers
// under it and the page looks its lists up by it, so a change here must serve both.
QString AskDetailLogic::replyListTag(const QString& sort) const {
    return QStringLiteral("AskDetailReplyListLogic_") + sort + _askId + _timeTag;
}

void AskDetailLogic::onInit() {
    // The two lists belong to this page's scope and go with it.
    for (const QString& sort : {QStringLiteral("hot"), QStringLiteral("new")}) {
        // The factory holds copies of the id and the sort instead of this, so it can run at a
        // later time without reaching into the controller.
        const QString id = _askId;
        di().lazyPut<AskDetailReplyListLogic>(
            [id, sort] { return std::make_unique<AskDetailReplyListLogic>(id, sort); }, replyListTag(sort));
    }
    spawn(loadData());
}

QString AskDetailLogic::replyCountText() const {
    // An ask without a readable reply count shows none: never "(共null条)".
    return _ask ? counts::shownWith(u"(共", _ask->ReplyNum, u"条)") : QString();
}

// False until the ask is loaded. The empty check matters: without it an ask lacking OCMemberId
// would match the empty uid of a signed-out visitor, who would then count as the owner.
bool AskDetailLogic::isOwner() const {
    return _ask && !cards::signedInUid().isEmpty() &&
           ValueUtil::orEmpty(_ask->OCMemberId) == cards::signedInUid();
}

// The same rule against the member who wrote the ask. One member can be both owner and asker.
bool AskDetailLogic::isAsker() const {
    return _ask && !cards::signedInUid().isEmpty() &&
           ValueUtil::orEmpty(_ask->MemberId) == cards::signedInUid();
}

QCoro::Task<void> AskDetailLogic::loadData() {
    QPointer<AskDetailLogic> self(this);
    auto pending = ocApi().getAsksDetail(_askId);
    const std::optional<OcAskModel> ask = co_await std::move(pending);
    if (!self)
        co_return;
    // No answer, no id and an empty id are treated alike: there is no ask to show, so the page is
    // told to leave.
    if (!ask || !ask->id || ask->id->isEmpty()) {
        // exchange gives back the old value, so the signal goes out the first time only.
        // ocAsksDelete() shares the flag, so the two can't both send the page away.
        if (!std::exchange(self->_left, true))
            Q_EMIT self->leave();
        co_return;
    }
    self->_ask = ask;
    if (ask->Contents)
        self->_askText = *ask->Contents;
    self->update();
}

QCoro::Task<bool> AskDetailLogic::ocAsksDelete(const QWidget* context) {
    QPointer<AskDetailLogic> self(this);
    auto pending = ocApi().ocAsksDelete(_askId);
    const bool done = (co_await std::move(pending)).value_or(false);
    if (!self || !done)
        co_return done;
    feedback().toast(QStringLiteral("已删除"), ToastKind::Success);
    // Announced before the page closes, so the list of asks behind it reloads without the deleted
    // one.
    emitAskEvent(EventKind::askDelete);
    // Exactly once, for asker and owner alike, in a column or as a page.
    if (!std::exchange(self->_left, true)) {
        if (PanelScope::isEmbedded(context))
            closePanelPage(context);
        else
            Q_EMIT self->leave();
    }
    co_return true;
}

// After the wait this uses the shared services alone and no member, so it needs no guard and
// finishes even when the page has closed.
QCoro::Task<bool> AskDetailLogic::ocReplyDelete(QString replyId) {
    auto pending = ocApi().ocReplyDelete(replyId);
    const bool done = (co_await std::move(pending)).value_or(false);
    if (done) {
        emitAskEvent(EventKind::askReplyDelete);
        feedback().toast(QStringLiteral("已删除"), ToastKind::Success);
    }
    co_return done;
}

QCoro::Task<bool> AskDetailLogic::ocReplyLiked(QString replyId) {
    auto pending = ocApi().ocReplyLiked(replyId);
    const bool done = (co_await std::move(pending)).value_or(false);
    if (done) {
        feedback().toast(QStringLiteral("操作成功"));
        emitAskEvent(EventKind::askLiked);
    }
    co_return done;
}

// The parameters, _askId among them, are put together before the first suspension. The askReply
// event then makes the reply lists reload.
QCoro::Task<bool> AskDetailLogic::replyAsk(QString targetId, QString text, QString ocId) {
    auto pending = ocApi().addOCReply(replyTarget(_askId, targetId, text, ocId));
    const bool done = (co_await std::move(pending)).value_or(false);
    if (done)
        emitAskEvent(EventKind::askReply);
    co_return done;
}

// --- the reply form ---

AskReplyLogic::AskReplyLogic(const RouteInfo& route)
    : _askId(routeParameter(route, QStringLiteral("askId"))),
      _askContent(routeParameter(route, QStringLiteral("content"))),
      _images(new UploadSlots(pictureRecipe({.keepOriginal = false, .shownFromTemp = true}), this)) {
    // Passes each change of the picture slots on under the id "images". The slots are a child of
    // this controller and go with it.
    connect(_images, &UploadSlots::changed, this, [this] { update({QStringLiteral("images")}); });
}

void AskReplyLogic::setDown() {
    _isDown = _isDown == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
    update();
}

void AskReplyLogic::setAcceptAll() {
    _isAcceptAll = _isAcceptAll == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
    update();
}

void AskReplyLogic::setOC(const QString& id, const QString& name) {
    _reOCid = id;
    _reOCName = name;
    update();
}

void AskReplyLogic::addPicked(const QStringList& files) {
    // With 7 pictures held and 5 picked, the first 2 are taken. The floor of 0 is needed because
    // mid() reads a length of -1 as "all the rest".
    const QStringList used = files.mid(0, std::max(0, maxImages - _images->count()));
    if (!used.isEmpty())
        _images->add(used);
}

QCoro::Task<void> AskReplyLogic::pickImage() {
    if (_images->count() >= maxImages)
        co_return;
    QPointer<AskReplyLogic> self(this);
    auto pending = ImageUtil::pickMultiImage();
    const std::optional<QStringList> picked = co_await std::move(pending);
    // addPicked() counts the free places again, since the number of pictures may have changed
    // while the picker was open.
    if (self && picked)
        self->addPicked(*picked);
}

void AskReplyLogic::removeImage(int index) {
    _images->remove(index);
}

void AskReplyLogic::applyInteraction(const QVariant& chosen) {
    if (!chosen.isValid())
        return;
    const QString type = chosen.toString();
    // setAcceptAll() flips the value and can't set one, so it is called only for a real change:
    // "0" chosen while "1" is held flips to "0". Values other than these two are ignored.
    if ((type == QLatin1String("1") || type == QLatin1String("0")) && type != _isAcceptAll)
        setAcceptAll();
}

QVariantMap AskReplyLogic::replyParams() const {
    QVariantList paths;
    for (const QString& p : _images->thumbPaths())
        paths.append(p);
    // Without a chosen OC, reOCid is sent as a null value and not as an empty text.
    return {{QStringLiteral("askId"), _askId},
            {QStringLiteral("contents"), _text},
            {QStringLiteral("reOCid"), _reOCid ? QVariant(*_reOCid) : QVariant()},
            {QStringLiteral("isAcceptAll"), _isAcceptAll},
            {QStringLiteral("isDown"), _isDown},
            {QStringLiteral("imagePath"), paths}};
}

std::optional<QVariantMap> AskReplyLogic::viewerArguments(int slotIndex) const {
    const QList<UploadSlot>& picked = _images->items();
    if (slotIndex < 0 || slotIndex >= picked.size() || !picked.at(slotIndex).isDone())
        return std::nullopt;
    // The viewer's list leaves out unfinished slots, so the index has to be counted anew. With
    // slots done, uploading, done and a tap on slot 2, one finished picture lies before it and the
    // index is 1.
    int doneBefore = 0;
    for (int i = 0; i < slotIndex; ++i)
        doneBefore += picked.at(i).isDone() ? 1 : 0;
    QVariantList shown;
    for (const QString& url : _images->shownUrls())
        shown.append(imageUrl(url));
    return QVariantMap{{QStringLiteral("imgList"), shown},
                       {QStringLiteral("index"), doneBefore},
                       {QStringLiteral("openDown"), false},
                       {QStringLiteral("isDown"), true}};
}

QCoro::Task<bool> AskReplyLogic::addOCReply() {
    if (_sending)
        co_return false;
    if (_images->isBusy()) {
        feedback().toast(QStringLiteral("等待图片上传完成"), ToastKind::Info);
        co_return false;
    }
    QPointer<AskReplyLogic> self(this);
    // Set before the wait, so a second tap on the button meets the check at the top and sends
    // nothing. It is cleared on failure too, which keeps the page open with its text for another
    // try.
    _sending = true;
    update({QStringLiteral("send")});
    auto pending = ocApi().addOCReply(replyParams());
    const bool done = (co_await std::move(pending)).value_or(false);
    if (!self)
        co_return done;
    self->_sending = false;
    self->update({QStringLiteral("send")});
    if (!done)
        co_return false;
    emitAskEvent(EventKind::askReply);
    navigation().back();
    co_return true;
}

// --- putting a new ask ---

PublishOCAskLogic::PublishOCAskLogic(const RouteInfo& route)
    : _tagName(routeParameter(route, QStringLiteral("name"))),
      _ocID(routeParameter(route, QStringLiteral("ocID"))) {}

QString PublishOCAskLogic::changeText(const QString& text) {
    // The count is in UTF-16 units, so an emoji outside the basic plane takes two of the 50.
    if (text.size() <= maxUnits) {
        _text = text;
        _textCount = int(text.size());
        update();
        return text;
    }
    feedback().toast(QStringLiteral("内容最多50字"));
    _text = cutToUnits(text, maxUnits);
    _textCount = int(_text.size());
    update();
    return _text;
}

// Leaves navigation to the page, which goes back when this answers true. After a failure _sending
// is cleared again and the text stays.
QCoro::Task<bool> PublishOCAskLogic::saveOCAsks() {
    if (_sending)
        co_return false;
    QPointer<PublishOCAskLogic> self(this);
    _sending = true;
    update();
    auto pending = ocApi().saveOCAsk(_ocID, _text);
    const bool done = (co_await std::move(pending)).value_or(false);
    if (!self)
        co_return done;
    self->_sending = false;
    self->update();
    if (!done)
        co_return false;
    emitAskEvent(EventKind::askPublish);
    feedback().toast(QStringLiteral("发布成功"), ToastKind::Success);
    co_return true;
}

} // namespace kavri

#include "moc_ask_logic.cpp"

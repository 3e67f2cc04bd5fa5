#include "kavri_app/pages/home/dynamic/detail/dynamic_detail_controller.h"
#include "kavri_app/pages/home/dynamic/detail/comment_list_rules.h"

#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/models/upload_image_entity.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/value_util.h"

#include <QApplication>
#include <QDebug>
#include <QPointer>
#include <QWidget>

namespace kavri {

namespace {

QString routeValue(const RouteInfo& route, const QString& key) {
    if (route.parameters.contains(key))
        return route.parameters.value(key);
    const QVariant v = route.arguments.value(key);
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

// A count text moved by one, never below 0 (0 when missing or not a number).
QString step(const std::optional<QString>& count, int delta) {
    bool ok = false;
    const qint64 n = ValueUtil::orEmpty(count).toLongLong(&ok);
    return QString::number(std::max<qint64>(0, (ok ? n : 0) + delta));
}

PagingParams commentParams(const QString& did, const QString& sort, qint64 page) {
    QVariantMap filters;
    filters.insert(QStringLiteral("ProId"), did);
    filters.insert(QStringLiteral("type"), QStringLiteral("dynamic"));
    filters.insert(QStringLiteral("sort"), sort);
    return PagingParams::create(QStringLiteral("GETCOMMENTS"), page, filters);
}

} // namespace

// ---- comment lists

DynamicDetailTabPageController::DynamicDetailTabPageController(QString postId, QString order)
    : did(std::move(postId)), sort(std::move(order)) {}

std::unique_ptr<DynamicDetailState> DynamicDetailTabPageController::getState() {
    return std::make_unique<DynamicDetailState>();
}

void DynamicDetailTabPageController::onInit() {
    PagingController::onInit();
    _bus = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) { onEvent(e); });
}

void DynamicDetailTabPageController::onReady() {
    spawn(refreshData());
}

void DynamicDetailTabPageController::onClose() {
    _bus.cancel();
    PagingController::onClose();
}

QCoro::Task<std::optional<PagingData<CommentsListModel>>> DynamicDetailTabPageController::loadData() {
    const QPointer<DynamicDetailTabPageController> self(this);
    const PagingParams params = commentParams(did, sort, pagingState().pageIndex);
    std::optional<PagingData<CommentsListModel>> page = co_await ApiService::instance().pageComments(params);
    if (self) {
        self->lastPage = page;
        self->pagingState().isFirstLoad = false;
    }
    co_return page;
}

void DynamicDetailTabPageController::onEvent(const EventbusEntity& e) {
    switch (applyCommentListEvent(pagingState().dataList, e, pagingState().pageIndex)) {
    case CommentListChange::reload:
        spawn(refreshData());
        break;
    case CommentListChange::rows:
        partialRefresh();
        break;
    case CommentListChange::none:
        break;
    }
}

// ---- the detail

const QStringList& DynamicDetailController::sorts() {
    static const QStringList s{QStringLiteral("hot"), QStringLiteral("new"), QStringLiteral("onold")};
    return s;
}

DynamicDetailController::DynamicDetailController(QString postId, QString tag)
    : did(std::move(postId)), timeTag(std::move(tag)), widthSource(&activeWindowWidth) {}

QString DynamicDetailController::idOf(const RouteInfo& route) {
    return routeValue(route, QStringLiteral("id"));
}

QString DynamicDetailController::timeTagOf(const RouteInfo& route) {
    const QString tag = routeValue(route, QStringLiteral("timeTag"));
    return tag.isEmpty() ? QStringLiteral("popTime") : tag;
}

QString DynamicDetailController::tagFor(const RouteInfo& route) {
    return QStringLiteral("DynamicDetailController") + idOf(route) + timeTagOf(route);
}

QString DynamicDetailController::listTag(int index) const {
    return QStringLiteral("dynamic-comments-list-%1-").arg(index) + did + timeTag;
}

DynamicDetailTabPageController* DynamicDetailController::list(int index) const {
    return di().find<DynamicDetailTabPageController>(listTag(index));
}

void DynamicDetailController::onInit() {
    for (int i = 0; i < sorts().size(); ++i)
        di().put(std::make_unique<DynamicDetailTabPageController>(did, sorts().at(i)), listTag(i));
    spawn(start());
}

QCoro::Task<void> DynamicDetailController::start() {
    const QPointer<DynamicDetailController> self(this);
    co_await pullData();
    if (!self || self->isClosed())
        co_return;
    qDebug().noquote() << QStringLiteral("动态详情:") +
                              ValueUtil::orEmpty(self->post ? self->post->id : std::nullopt);
    self->_bus =
        EventBusUtils::instance().on(self, [s = self.data()](const EventbusEntity& e) { s->onEvent(e); });
}

void DynamicDetailController::onClose() {
    qDebug().noquote() << QStringLiteral("动态详情:") + ValueUtil::orEmpty(post ? post->id : std::nullopt);
    _bus.cancel();
    for (int i = 0; i < sorts().size(); ++i)
        di().remove<DynamicDetailTabPageController>(listTag(i));
    Controller::onClose();
}

void DynamicDetailController::onEvent(const EventbusEntity& e) {
    if (e.is(u"dynamic", u"doComment") || e.is(u"dynamic", u"doLike") || e.is(u"comment", u"doLike") ||
        e.is(u"comment", u"doDelete") || e.is(u"tipping", u"PaySuccess"))
        spawn(pullData());
}

void DynamicDetailController::setScrollOffset(double offset) {
    const QString flag = offset >= 30 ? QStringLiteral("1") : QStringLiteral("0");
    if (flag == scrollFlag)
        return;
    scrollFlag = flag;
    update({QStringLiteral("title")});
}

QCoro::Task<void> DynamicDetailController::pullData() {
    const QPointer<DynamicDetailController> self(this);
    const double width = widthSource ? widthSource() : 0;
    std::optional<DynamicListModel> answer =
        co_await ApiService::instance().getDynamicDetail(did, QString::number(width, 'f', 1));
    if (!self || self->isClosed())
        co_return;
    ++self->pulls;
    if (!answer) {
        Q_EMIT self->postMissing();
        co_return;
    }
    self->post = std::move(answer);
    self->update();
}

QCoro::Task<bool> DynamicDetailController::doLike(QString id) {
    const QPointer<DynamicDetailController> self(this);
    const std::optional<QVariant> answer = co_await ApiService::instance().doLikeDynamic(id);
    if (!answer || !self)
        co_return false;
    if (self->post) {
        DynamicListModel& p = *self->post;
        const bool on = ValueUtil::orEmpty(p.up_on) == u"on";
        p.up_on = on ? QString() : QStringLiteral("on");
        p.UpNum = step(p.UpNum, on ? -1 : 1);
    }
    EventBusUtils::instance().emit(
        EventbusEntity::of(QStringLiteral("dynamic"), QStringLiteral("doLike"), QStringLiteral("1"), id));
    co_return true;
}

QCoro::Task<QString> DynamicDetailController::doFavorite(QString id) {
    const QPointer<DynamicDetailController> self(this);
    const std::optional<QVariant> answer = co_await ApiService::instance().doFavoriteDynamic(id);
    if (!answer || !self)
        co_return QString();
    const QVariantMap m = answer->toMap();
    const QVariant isWishValue = m.value(QStringLiteral("isWish"));
    const QString isWish =
        isWishValue.isValid() && !isWishValue.isNull() ? isWishValue.toString() : QStringLiteral("0");
    QString result;
    if (self->post) {
        DynamicListModel& p = *self->post;
        if (isWish == u"0") {
            p.wish_on = QString();
            p.wishNum = step(p.wishNum, -1);
        } else {
            p.wish_on = QStringLiteral("on");
            p.wishNum = step(p.wishNum, 1);
        }
    }
    if (isWish != u"0")
        result = m.value(QStringLiteral("wid")).toString();
    self->update();
    feedback().toast(isWish == u"1" ? QStringLiteral("收藏成功") : QStringLiteral("取消收藏"),
                     ToastKind::Success);
    co_return result;
}

QCoro::Task<bool> DynamicDetailController::moveFavoriteGroup(QString folderId, QString entryId) {
    const std::optional<bool> ok =
        co_await ApiService::instance().moveFavoriteGroup(folderId, QStringLiteral("dynamic-wish"), entryId);
    if (!ok || !*ok)
        co_return false;
    feedback().toast(QStringLiteral("目标收藏夹成功"), ToastKind::Success);
    co_return true;
}

QCoro::Task<bool> DynamicDetailController::doComment(QVariantList mentions, std::optional<QString> voiceFile,
                                                     QString rid) {
    const QPointer<DynamicDetailController> self(this);
    const QString typed = pendingText;
    if ((typed.isEmpty() || typed == u"null") && mentions.isEmpty() && !voiceFile) {
        feedback().toast(QStringLiteral("内容多一点~"), ToastKind::Info);
        co_return false;
    }
    QString voice;
    if (voiceFile) {
        feedback().toast(QStringLiteral("音频上传中"), ToastKind::Info);
        const QString name = QString::number(clock().nowMs()) + QStringLiteral(".m4a");
        const std::optional<UploadImageEntity> uploaded =
            co_await ApiService::instance().uploadFile(*voiceFile, name, QStringLiteral("file"));
        if (!self)
            co_return false;
        voice = uploaded ? uploaded->uri.value_or(QString()) : QString();
        if (voice.isEmpty()) {
            // A clip that did not arrive is not sent as an empty comment; the text stays typed.
            feedback().toast(QStringLiteral("语音上传失败，请重试"), ToastKind::Error);
            co_return false;
        }
    }
    co_return co_await self->sendComment(rid, mentions, voice);
}

QCoro::Task<bool> DynamicDetailController::sendComment(QString rid, QVariantList mentions, QString voice) {
    const QPointer<DynamicDetailController> self(this);
    const QString typed = pendingText;
    const bool ok =
        co_await ApiService::instance().doCommentDynamic(did, typed, mentions, voice, rid, QString());
    if (!self || !ok)
        co_return false; // the typed text stays for another try
    EventbusEntity e = EventbusEntity::of(QStringLiteral("dynamic"), QStringLiteral("doComment"),
                                          QStringLiteral("1"), self->did);
    if (!rid.isEmpty())
        e.comboData = commentReplyExtras(typed, rid, mentions);
    EventBusUtils::instance().emit(e);
    self->pendingText.clear();
    co_return true;
}

QCoro::Task<bool> DynamicDetailController::doTopComment(QString rid, QString value) {
    const std::optional<bool> ok = co_await ApiService::instance().authorTopComments(rid);
    if (!ok || !*ok)
        co_return false;
    EventBusUtils::instance().emit(
        EventbusEntity::of(QStringLiteral("comment"), QStringLiteral("top"), value, rid));
    co_return true;
}

QCoro::Task<bool> DynamicDetailController::doDeleteComment(QString rid) {
    const bool author = post && ValueUtil::orEmpty(post->isMyself) == u"1";
    std::optional<bool> ok;
    if (author)
        ok = co_await ApiService::instance().authorDeleteComments(rid);
    else
        ok = co_await ApiService::instance().doDeleteComment(rid);
    if (!ok || !*ok)
        co_return false;
    EventBusUtils::instance().emit(
        EventbusEntity::of(QStringLiteral("comment"), QStringLiteral("doDelete"), QStringLiteral("1"), rid));
    co_return true;
}

QCoro::Task<bool> DynamicDetailController::doLikeComment(QString rid) {
    const QString postId = did;
    const std::optional<bool> ok = co_await ApiService::instance().doLikeComment(rid);
    if (!ok || !*ok)
        co_return false;
    EventBusUtils::instance().emit(
        EventbusEntity::of(QStringLiteral("comment"), QStringLiteral("doLike"), QStringLiteral("1"), postId));
    co_return true;
}

QCoro::Task<bool> DynamicDetailController::voteDynamic(QString optionIds) {
    const QPointer<DynamicDetailController> self(this);
    const std::optional<bool> ok = co_await ApiService::instance().voteDynamic(optionIds, did);
    if (!ok || !*ok || !self)
        co_return false;
    feedback().toast(QStringLiteral("投票成功"), ToastKind::Success);
    spawn(self->pullData());
    co_return true;
}

QCoro::Task<bool> DynamicDetailController::doRaffleDynamic() {
    const QPointer<DynamicDetailController> self(this);
    const std::optional<bool> ok = co_await ApiService::instance().doRaffleDynamic(did);
    if (!ok || !*ok || !self)
        co_return false;
    feedback().toast(QStringLiteral("已成功参加抽奖！"), ToastKind::Success);
    spawn(self->pullData());
    co_return true;
}

QCoro::Task<bool> DynamicDetailController::doDeleteDynamic() {
    const QString postId = did;
    const std::optional<bool> ok = co_await ApiService::instance().doDeleteDynamic(postId);
    if (!ok || !*ok)
        co_return false; // refused: the post stays in every list and the page stays open
    EventBusUtils::instance().emit(EventbusEntity::of(QStringLiteral("dynamic"), QStringLiteral("doDelete"),
                                                      QStringLiteral("1"), postId));
    co_return true;
}

} // namespace kavri

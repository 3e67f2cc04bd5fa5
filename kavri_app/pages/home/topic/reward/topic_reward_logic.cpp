/*
 * Sends a topic's clock-in changes to the server and keeps local state in step with the answers.
 * TopicRewardLogic flips the switch and adds or deletes rewards, then finds the matching paged
 * list by its tag and reloads it, so lists are refetched and not patched. The two list controllers
 * fetch pages for their topic id. StickerRewardForm holds the editor's values, uploads the picture
 * and saves. Work that outlives a wait runs in static coroutines that take a QPointer, and flags
 * or id sets turn away a second identical request while one runs.
 */
#include "kavri_app/pages/home/topic/reward/topic_reward_logic.h"

#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/models/paging_request.h"
#include "kavri_app/models/upload_image_entity.h"
#include "kavri_app/service/api_service_oc.h"
#include "kavri_app/service/api_service_topic.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/image/image_util.h"
#include "kavri_app/utils/upload/single_picture.h"
#include "kavri_app/utils/value_util.h"

#include <QDebug>
#include <QPointer>

namespace kavri {

namespace {

// Reloads the paged list of that type and tag from its first page, when it is still there.
template <class L> void reloadRewardList(const QString& tag) {
    // The reload is spawned and not awaited, so the caller reports its success without waiting for
    // the fresh page.
    if (L* list = di().find<L>(tag))
        spawn(list->refreshData());
    else
        qInfo().noquote() << QStringLiteral("reward list not registered: ") + tag;
}

} // namespace

TopicRewardLogic::TopicRewardLogic(QString tid, QString isSignIn)
    : _tid(std::move(tid)), _isSignIn(std::move(isSignIn)) {}

std::unique_ptr<TopicRewardLogic> TopicRewardLogic::fromRoute(const RouteInfo& route) {
    // A route without the switch's state counts as switched off.
    const QString on = route.parameters.value(QStringLiteral("isSignIn"), QStringLiteral("0"));
    return std::make_unique<TopicRewardLogic>(routeParameter(route, QStringLiteral("id")), on);
}

QCoro::Task<bool> TopicRewardLogic::doTopicSignIn() {
    // The work goes to a static coroutine holding a QPointer, so after a wait the code can't reach
    // a destroyed controller through `this`.
    return switchSignIn(QPointer<TopicRewardLogic>(this));
}

QCoro::Task<bool> TopicRewardLogic::switchSignIn(QPointer<TopicRewardLogic> self) {
    if (!self || self->_switching)
        co_return false;
    self->_switching = true;
    // The exact text "0" becomes "1"; any other value becomes "0". The result is kept aside and
    // stored once the server agrees.
    const QString next = self->_isSignIn == QLatin1String("0") ? QStringLiteral("1") : QStringLiteral("0");
    feedback().showLoading();
    auto pending = topicApi().doTopicSignIn(self->_tid, next);
    const std::optional<bool> answer = co_await std::move(pending);
    // This comes before the check of self, or the loading overlay would stay on screen when the
    // page was closed during the call.
    feedback().dismissLoading();
    if (!self)
        co_return false;
    self->_switching = false;
    // No value (the call failed) is treated like a plain no: _isSignIn keeps its old value and the
    // followers are told to redraw.
    if (!answer.value_or(false)) {
        self->update();
        co_return false;
    }
    feedback().toast(QStringLiteral("设置成功"), ToastKind::Success);
    // Stored before the event is emitted, so a listener that reads isSignIn() already gets the new
    // value.
    self->_isSignIn = next;
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::rewardSignIn, next, self->_tid));
    self->update();
    co_return true;
}

QCoro::Task<bool> TopicRewardLogic::addOCReward(QString designId) {
    return addReward(QPointer<TopicRewardLogic>(this), std::move(designId));
}

QCoro::Task<bool> TopicRewardLogic::addReward(QPointer<TopicRewardLogic> self, QString id) {
    // The guard is kept per id: two different designs can be added at once, while a second tap on
    // the same one answers false without a request.
    if (!self || self->_adding.contains(id))
        co_return false;
    self->_adding.insert(id);
    auto pending = topicApi().addTopicOCDesign(self->_tid, id);
    const std::optional<bool> answer = co_await std::move(pending);
    if (!self)
        co_return false;
    // Released before the answer is judged, so a refused design can be tried again.
    self->_adding.remove(id);
    if (!answer.value_or(false))
        co_return false;
    feedback().toast(QStringLiteral("添加成功"), ToastKind::Success);
    // An added design concerns both lists, the topic's rewards and the choices to add from, so
    // both are fetched again. A list that isn't registered is merely logged.
    reloadRewardList<OCTopicRewardLogic>(OCTopicRewardLogic::rewardsTag(self->_tid));
    reloadRewardList<OCTopicRewardLogic>(OCTopicRewardLogic::choicesTag(self->_tid));
    co_return true;
}

QCoro::Task<bool> TopicRewardLogic::deleteOCReward(QString designId) {
    return removeReward(QPointer<TopicRewardLogic>(this), std::move(designId), false);
}

QCoro::Task<bool> TopicRewardLogic::deleteTopicStickers(QString stickerId) {
    return removeReward(QPointer<TopicRewardLogic>(this), std::move(stickerId), true);
}

// Stickers and OC designs share this path; `sticker` picks the server call and the list to reload.
// The id sits in _deleting during the wait, and update() runs when it enters and when it leaves,
// so followers can show the row as busy through deleting().
QCoro::Task<bool> TopicRewardLogic::removeReward(QPointer<TopicRewardLogic> self, QString id, bool sticker) {
    if (!self || self->_deleting.contains(id))
        co_return false;
    self->_deleting.insert(id);
    self->update();
    std::optional<bool> answer;
    if (sticker) {
        auto pending = topicApi().deleteTopicStickers(self->_tid, id);
        answer = co_await std::move(pending);
    } else {
        auto pending = topicApi().deleteTopicOCDesign(self->_tid, id);
        answer = co_await std::move(pending);
    }
    if (!self)
        co_return false;
    self->_deleting.remove(id);
    self->update();
    if (!answer.value_or(false))
        co_return false;
    feedback().toast(QStringLiteral("删除成功"), ToastKind::Success);
    if (sticker)
        reloadRewardList<SuperTopicRewardLogic>(SuperTopicRewardLogic::tagFor(self->_tid));
    else
        reloadRewardList<OCTopicRewardLogic>(OCTopicRewardLogic::rewardsTag(self->_tid));
    co_return true;
}

// ---- the lists

void SuperTopicRewardLogic::onInit() {
    PagingController::onInit();
    spawn(refreshData());
}

std::unique_ptr<SuperTopicRewardState> SuperTopicRewardLogic::getState() {
    return std::make_unique<SuperTopicRewardState>();
}

// The page index is read when the request is built, before the wait. The result is handed back
// unchanged, with no value for a failed call, and isFirstLoad is cleared in either case if the
// controller still exists.
QCoro::Task<std::optional<PagingData<TopicStickersModel>>> SuperTopicRewardLogic::loadData() {
    const QPointer<SuperTopicRewardLogic> self(this);
    auto pending = topicApi().topicStickers(PagingParams::create(
        QStringLiteral("TIPICSTICKERS"), pagingState().pageIndex, {{QStringLiteral("tid"), _tid}}));
    std::optional<PagingData<TopicStickersModel>> page = co_await std::move(pending);
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

void OCTopicRewardLogic::onInit() {
    PagingController::onInit();
    spawn(refreshData());
}

std::unique_ptr<OCTopicRewardState> OCTopicRewardLogic::getState() {
    return std::make_unique<OCTopicRewardState>();
}

QCoro::Task<std::optional<PagingData<ManageOcDesignModel>>> OCTopicRewardLogic::loadData() {
    const QPointer<OCTopicRewardLogic> self(this);
    // Both OC lists come through this one request and differ in _command alone.
    auto pending = ocApi().manageOcDesign(
        PagingParams::create(_command, pagingState().pageIndex, {{QStringLiteral("tid"), _tid}}));
    std::optional<PagingData<ManageOcDesignModel>> page = co_await std::move(pending);
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

// ---- the sticker reward editor

StickerRewardForm::StickerRewardForm(QString tid, std::optional<TopicStickersModel> sticker, QObject* parent)
    : QObject(parent), _tid(std::move(tid)) {
    // For a new sticker the members keep their defaults: empty texts, day "1" and label "1天".
    if (!sticker)
        return;
    _name = ValueUtil::shownText(sticker->Title);
    // A stored address comes back as its path; any other text stays whole.
    _banner = storedImagePath(ValueUtil::shownText(sticker->EmojiImage));
    const QString days = ValueUtil::shownText(sticker->SignInDay);
    // A sticker without a day count falls back to "1". A stored "7" gives _signInDay "7" and the
    // label "7天", the same form that dayOptions() offers.
    _signInDay = days.isEmpty() ? QStringLiteral("1") : days;
    _dayLabel = _signInDay + QStringLiteral("天");
    _sid = ValueUtil::shownText(sticker->id);
}

QStringList StickerRewardForm::dayOptions() {
    QStringList out;
    for (int d = 1; d <= 30; ++d)
        out << QString::number(d) + QStringLiteral("天");
    out << QStringLiteral("60天") << QStringLiteral("90天") << QStringLiteral("120天");
    return out;
}

void StickerRewardForm::setName(const QString& name) {
    _name = name.left(6);
    Q_EMIT changed();
}

void StickerRewardForm::clearBanner() {
    _banner.clear();
    Q_EMIT changed();
}

void StickerRewardForm::chooseDay(const QString& label) {
    // An empty label has no last character to cut off, so it leaves the choice as it was. Labels
    // must end in a single unit character, because exactly one is removed below.
    if (label.isEmpty())
        return;
    _signInDay = label.chopped(1);
    _dayLabel = label;
    Q_EMIT changed();
}

QCoro::Task<void> StickerRewardForm::pickBanner() {
    const QPointer<StickerRewardForm> self(this);
    const std::optional<QString> path = co_await ImageUtil::cameraImage();
    // Without a picked path the form stays untouched, and no upload state is raised.
    if (!self || !path)
        co_return;
    co_await upload(self, *path);
}

QCoro::Task<void> StickerRewardForm::uploadBanner(QString path) {
    return upload(QPointer<StickerRewardForm>(this), std::move(path));
}

QCoro::Task<void> StickerRewardForm::upload(QPointer<StickerRewardForm> self, QString path) {
    if (!self || self->_uploading)
        co_return;
    self->_uploading = true;
    Q_EMIT self->changed();
    feedback().showLoading(QStringLiteral("图片上传中..."));
    auto reading = readPickedFile(path);
    QByteArray bytes = co_await std::move(reading);
    std::optional<UploadImageEntity> answer;
    if (!bytes.isEmpty()) {
        auto sending = uploadPicture(std::move(bytes), QStringLiteral("coverImg"));
        answer = co_await std::move(sending);
    }
    // The overlay is closed before self is checked, so it also goes away when the editor was
    // closed during the upload.
    feedback().dismissLoading();
    if (!self)
        co_return;
    self->_uploading = false;
    if (bytes.isEmpty())
        feedback().toast(QStringLiteral("图片无法读取"), ToastKind::Error);
    // A failed upload keeps the picture there was.
    if (answer && !ValueUtil::isEmptyString(answer->coverImg))
        self->_banner = storedImagePath(*answer->coverImg);
    Q_EMIT self->changed();
}

QVariantMap StickerRewardForm::fields() const {
    // For a new sticker _sid is empty; for an edited one it carries the id taken over in the
    // constructor. The day goes out as the bare number, such as "60", and not as its label.
    return {{QStringLiteral("tid"), _tid},
            {QStringLiteral("sid"), _sid},
            {QStringLiteral("title"), _name},
            {QStringLiteral("banner"), _banner},
            {QStringLiteral("signInDay"), _signInDay}};
}

QCoro::Task<bool> StickerRewardForm::save() {
    return send(QPointer<StickerRewardForm>(this));
}

QCoro::Task<bool> StickerRewardForm::send(QPointer<StickerRewardForm> self) {
    if (!self || self->_saving)
        co_return false;
    // The checks run in a fixed order and the first that fails gives the message. A name made of
    // spaces counts as empty, yet a valid name is sent untrimmed.
    if (self->_name.trimmed().isEmpty()) {
        feedback().toast(QStringLiteral("名称不能为空"), ToastKind::Info);
        co_return false;
    }
    if (self->_banner.isEmpty()) {
        feedback().toast(QStringLiteral("图片不能为空"), ToastKind::Info);
        co_return false;
    }
    if (self->_uploading) {
        feedback().toast(QStringLiteral("等待图片上传完成"), ToastKind::Info);
        co_return false;
    }
    self->_saving = true;
    Q_EMIT self->changed();
    auto pending = topicApi().saveTopicStickers(self->fields());
    const std::optional<bool> answer = co_await std::move(pending);
    if (!self)
        co_return false;
    // Lowered before the answer is judged, so the user can save again after a refusal.
    self->_saving = false;
    Q_EMIT self->changed();
    if (!answer.value_or(false))
        co_return false;
    feedback().toast(QStringLiteral("奖励已提交审核"), ToastKind::Success);
    // A receiver may close the page that owns this form, so nothing after this line may use self.
    Q_EMIT self->saved();
    co_return true;
}

} // namespace kavri

#include "moc_topic_reward_logic.cpp"

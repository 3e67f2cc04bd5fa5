/*
 * Runs the management list of a topic's activities and the editor that creates or changes one.
 * editArguments turns a list entry into string arguments, which the editor's onInit reads before
 * loadInfo fetches the pictures, check-in rules and group. Setters change one field and call
 * update(); save checks the form with refusal, sends saveFields and emits saved on success. The
 * coroutines receive their object as a QPointer, because it may be destroyed while they wait.
 * Flags and the set of running removals keep the same action from running twice at once.
 */
#include "kavri_app/pages/home/topic/activity/topic_activity_logic.h"
#include "kavri_app/component/util/character_limit.h"

#include "kavri_app/component/logic/activity_logic.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/models/activity_detail_model.h"
#include "kavri_app/models/upload_image_entity.h"
#include "kavri_app/service/api_service_portfolio.h"
#include "kavri_app/service/api_service_topic.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/image/image_util.h"
#include "kavri_app/utils/upload/single_picture.h"
#include "kavri_app/utils/value_util.h"

#include <QDateTime>
#include <QPointer>

namespace kavri {

namespace {

// Only a value that really holds a string is accepted: a number 5 under the key gives an empty
// text, not "5".
QString activityArgument(const QVariantMap& m, const QString& key) {
    const QVariant v = m.value(key);
    return v.typeId() == QMetaType::QString ? v.toString() : QString();
}

// A whole number in the text, 0 when it is none.
qint64 activityNumber(const QString& text) {
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

QVariantList activityTexts(const QStringList& list) {
    QVariantList out;
    for (const QString& s : list)
        out.append(s);
    return out;
}

} // namespace

// ---- the management list

std::unique_ptr<TopicActivityManagementLogic>
TopicActivityManagementLogic::fromRoute(const RouteInfo& route) {
    // A parameter missing from the route becomes an empty string.
    return std::make_unique<TopicActivityManagementLogic>(route.parameters.value(QStringLiteral("id")),
                                                          route.parameters.value(QStringLiteral("timeTag")));
}

// With id "12" and timeTag "99" the tag is "TopicActivityLogic1299". The list's ActivityLogic has
// to be registered under the same tag, or removeOne will not find it to refresh.
QString TopicActivityManagementLogic::listTagFor(const QString& id, const QString& timeTag) {
    return QStringLiteral("TopicActivityLogic") + id + timeTag;
}

// A whole number is taken as seconds since 1970 and shown as a local date; otherwise the first ten
// characters must be a date. "2024-05-01 08:00:00" gives "2024-05-01"; empty or other text gives
// an empty string.
QString TopicActivityManagementLogic::timeToYMD(const QString& value) {
    const QString t = value.trimmed();
    bool digits = false;
    const qint64 seconds = t.toLongLong(&digits);
    if (digits)
        return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-dd"));
    const QDate date = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// The keys are the ones the editor's onInit looks up, and the values must stay strings, since
// activityArgument turns any other type into an empty text.
QVariantMap TopicActivityManagementLogic::editArguments(const QString& tid, const ActivityListModel& a) {
    return {{QStringLiteral("tid"), tid},
            {QStringLiteral("aid"), ValueUtil::shownText(a.id)},
            {QStringLiteral("banner"), storedImagePath(ValueUtil::shownText(a.subBanner))},
            {QStringLiteral("title"), ValueUtil::shownText(a.Title)},
            {QStringLiteral("description"), ValueUtil::shownText(a.Description)},
            {QStringLiteral("startDay"), timeToYMD(ValueUtil::shownText(a.StarTime))},
            {QStringLiteral("endDay"), timeToYMD(ValueUtil::shownText(a.EndTime))},
            {QStringLiteral("state"), ValueUtil::shownText(a.State)}};
}

QCoro::Task<bool> TopicActivityManagementLogic::remove(QString activityId) {
    return removeOne(QPointer<TopicActivityManagementLogic>(this), std::move(activityId));
}

QCoro::Task<bool> TopicActivityManagementLogic::removeOne(QPointer<TopicActivityManagementLogic> self,
                                                          QString activityId) {
    // A second request for an activity whose removal is still running returns false without
    // calling the server.
    if (!self || self->_removing.contains(activityId))
        co_return false;
    // Marked before the request and unmarked after the answer, whether it succeeded or not, so a
    // failed removal can be tried again.
    self->_removing.insert(activityId);
    self->update();
    auto pending = topicApi().deleteTopicGames(self->_id, activityId);
    const std::optional<bool> answer = co_await std::move(pending);
    if (!self)
        co_return false;
    self->_removing.remove(activityId);
    self->update();
    // A missing answer counts as a failure; no event, toast or refresh follows.
    if (!answer.value_or(false))
        co_return false;
    EventBusUtils::instance().emit(
        EventbusEntity::of(EventKind::activityManagement, QStringLiteral("0"), self->_id));
    feedback().toast(QStringLiteral("删除成功"), ToastKind::Success);
    // Refreshes the list if it is registered. The refresh is started but not awaited, so true is
    // returned without waiting for the new entries.
    if (ActivityLogic* list = di().find<ActivityLogic>(self->listTag()))
        spawn(list->refreshData());
    co_return true;
}

// ---- the editor

TopicCreateActivityLogic::TopicCreateActivityLogic(QMap<QString, QString> parameters, QVariantMap arguments)
    : _parameters(std::move(parameters)), _arguments(std::move(arguments)),
      _detail(new UploadSlots(pictureRecipe({.keepOriginal = false, .shownFromTemp = true}), this)),
      _result(new UploadSlots(pictureRecipe({.keepOriginal = false, .shownFromTemp = true}), this)) {
    // Upload progress and results arrive through the slots, so their changes are passed on as
    // updates of this object.
    connect(_detail, &UploadSlots::changed, this, [this] { update(); });
    connect(_result, &UploadSlots::changed, this, [this] { update(); });
}

std::unique_ptr<TopicCreateActivityLogic> TopicCreateActivityLogic::fromRoute(const RouteInfo& route) {
    return std::make_unique<TopicCreateActivityLogic>(route.parameters, route.arguments);
}

// The arguments are read first because they carry the aid that decides at the end whether there
// are details to load; without one the form opens as a new activity.
void TopicCreateActivityLogic::onInit() {
    if (!_arguments.isEmpty()) {
        _tid = activityArgument(_arguments, QStringLiteral("tid"));
        _aid = activityArgument(_arguments, QStringLiteral("aid"));
        _banner = storedImagePath(activityArgument(_arguments, QStringLiteral("banner")));
        // Cut to the same limits as in the setters, so a longer stored text cannot enter the form
        // by this way.
        _title = firstCharacters(activityArgument(_arguments, QStringLiteral("title")), kTitleMax);
        _description =
            firstCharacters(activityArgument(_arguments, QStringLiteral("description")), kDescriptionMax);
        _startDay = activityArgument(_arguments, QStringLiteral("startDay"));
        _endDay = activityArgument(_arguments, QStringLiteral("endDay"));
        const QString state = activityArgument(_arguments, QStringLiteral("state"));
        // An empty state leaves the field's initial value in place.
        if (!state.isEmpty())
            _state = state;
    }
    _tid = _parameters.value(QStringLiteral("id"));
    _groupId = _parameters.value(QStringLiteral("groupId"), QStringLiteral("normal"));
    if (!_aid.isEmpty())
        spawn(getInfo());
}

QCoro::Task<void> TopicCreateActivityLogic::getInfo() {
    return loadInfo(QPointer<TopicCreateActivityLogic>(this));
}

// Fills in what the arguments do not carry: pictures, check-in rules and group. Title, description
// and days stay as onInit set them.
QCoro::Task<void> TopicCreateActivityLogic::loadInfo(QPointer<TopicCreateActivityLogic> self) {
    auto pending = portfolioApi().getActivityDetail(self->_aid);
    const std::optional<ActivityDetailModel> detail = co_await std::move(pending);
    if (!self || self->isClosed())
        co_return;
    // Counts every answer that arrives, failed ones included. After a failure the fields keep
    // their values and only the update goes out.
    ++self->_infoLoads;
    if (!detail) {
        self->update();
        co_return;
    }
    // An absent or empty list leaves the slots as they are; otherwise the old pictures are all
    // removed first, so nothing is listed twice. The server's pictures are added as finished
    // uploads and are not sent again.
    const auto fill = [](UploadSlots* pictures, const std::optional<QStringList>& paths) {
        if (!paths || paths->isEmpty())
            return;
        while (pictures->count() > 0)
            pictures->remove(0);
        for (const QString& p : *paths) {
            const QString stored = storedImagePath(p);
            pictures->addDone(UploadedPaths{imageUrl(stored), stored, stored});
        }
    };
    fill(self->_detail, detail->PicPath);
    fill(self->_result, detail->EndPath);
    self->_isCheckIn = ValueUtil::orEmpty(detail->IsCheckIn) == QLatin1String("1");
    self->_checkIn = {ValueUtil::shownText(detail->CheckInDay), ValueUtil::shownText(detail->CheckInFreq),
                      ValueUtil::shownText(detail->CheckInTotal),
                      ValueUtil::shownText(detail->CheckInReplaceTotal)};
    // No group in the answer means "normal", the same default that onInit uses.
    const QString group = ValueUtil::isEmptyString(detail->GroupId) ? QString() : *detail->GroupId;
    self->_groupId = group.isEmpty() ? QStringLiteral("normal") : group;
    self->update();
}

// Month and day have no leading zeros: 1 May 2024 becomes "2024-5-1", unlike the padded form of
// timeToYMD.
QString TopicCreateActivityLogic::dayText(const QDate& date) {
    return QString::number(date.year()) + QLatin1Char('-') + QString::number(date.month()) +
           QLatin1Char('-') + QString::number(date.day());
}

// Adds day times frequency to the start: "2024-5-1" with "3" and "2" is 6 days later, "2024-5-7".
// Any empty input, a start without exactly three parts or an impossible date gives an empty text.
// A day or frequency that is not a number counts as 0 and so yields the start day.
QString TopicCreateActivityLogic::endDayOf(const QString& startDay, const QString& day,
                                           const QString& frequency) {
    if (startDay.isEmpty() || day.isEmpty() || frequency.isEmpty())
        return {};
    const QStringList parts = startDay.split(QLatin1Char('-'));
    if (parts.size() != 3)
        return {};
    const QDate start(int(activityNumber(parts.at(0))), int(activityNumber(parts.at(1))),
                      int(activityNumber(parts.at(2))));
    if (!start.isValid())
        return {};
    return dayText(start.addDays(activityNumber(day) * activityNumber(frequency)));
}

// With check-in on, the end is computed and _endDay is ignored but kept, so switching check-in off
// brings the chosen day back.
QString TopicCreateActivityLogic::showEndDay() const {
    if (!_isCheckIn)
        return _endDay;
    return endDayOf(_startDay, _checkIn.day, _checkIn.frequency);
}

// Runs up to 30 inclusive: 31 entries from "0" when zero is set, otherwise 30 entries from "1",
// each followed by the unit.
QStringList TopicCreateActivityLogic::pickerChoices(const QString& unit, bool zero) {
    QStringList out;
    for (int i = zero ? 0 : 1; i <= 30; ++i)
        out << QString::number(i) + unit;
    return out;
}

void TopicCreateActivityLogic::setTitle(const QString& text) {
    _title = firstCharacters(text, kTitleMax);
    update();
}

void TopicCreateActivityLogic::setDescription(const QString& text) {
    _description = firstCharacters(text, kDescriptionMax);
    update();
}

// A toggle, not a setter: two calls restore the first state. The check-in values are kept while it
// is off.
void TopicCreateActivityLogic::setIsClockIn() {
    _isCheckIn = !_isCheckIn;
    update();
}

void TopicCreateActivityLogic::setStartDay(const QString& day) {
    _startDay = day;
    update();
}

void TopicCreateActivityLogic::setEndDay(const QString& day) {
    _endDay = day;
    update();
}

void TopicCreateActivityLogic::setState(const QString& state) {
    _state = state;
    update();
}

void TopicCreateActivityLogic::setCheckInDay(const QString& v) {
    _checkIn.day = v;
    update();
}

void TopicCreateActivityLogic::setCheckInFreq(const QString& v) {
    _checkIn.frequency = v;
    update();
}

void TopicCreateActivityLogic::setCheckInTotal(const QString& v) {
    _checkIn.total = v;
    update();
}

void TopicCreateActivityLogic::setCheckInReplaceTotal(const QString& v) {
    _checkIn.replaceTotal = v;
    update();
}

// Reduced to the stored form, as are the banners from the arguments and from an upload.
void TopicCreateActivityLogic::setBanner(const QString& storedPath) {
    _banner = storedImagePath(storedPath);
    update();
}

QCoro::Task<void> TopicCreateActivityLogic::packBanner() {
    const QPointer<TopicCreateActivityLogic> self(this);
    const std::optional<QString> path = co_await ImageUtil::cameraImage();
    // With no picture returned the cover stays as it is and no message appears.
    if (!self || !path)
        co_return;
    co_await storeCover(self, *path);
}

QCoro::Task<void> TopicCreateActivityLogic::upLoadCover(QString path) {
    return storeCover(QPointer<TopicCreateActivityLogic>(this), std::move(path));
}

QCoro::Task<void> TopicCreateActivityLogic::storeCover(QPointer<TopicCreateActivityLogic> self,
                                                       QString path) {
    // One cover upload at a time; a call made during another is dropped. The flag is set before
    // the first wait, so no second call can slip in between.
    if (!self || self->_coverUploading)
        co_return;
    self->_coverUploading = true;
    self->update();
    feedback().showLoading(QStringLiteral("图片上传中..."));
    auto reading = readPickedFile(path);
    QByteArray bytes = co_await std::move(reading);
    std::optional<UploadImageEntity> answer;
    // A file that gave no bytes is not sent, and answer stays empty.
    if (!bytes.isEmpty()) {
        auto sending = uploadPicture(std::move(bytes), QStringLiteral("coverImg"));
        answer = co_await std::move(sending);
    }
    // Dismissed before the check of self, so the loading overlay goes away even when the editor
    // was closed during the upload.
    feedback().dismissLoading();
    if (!self)
        co_return;
    // send() refuses to save while this flag is set, so it is cleared on success and on failure.
    self->_coverUploading = false;
    if (bytes.isEmpty())
        feedback().toast(QStringLiteral("图片无法读取"), ToastKind::Error);
    // A failed upload keeps the cover there was (the request layer has said why).
    if (answer && !ValueUtil::isEmptyString(answer->coverImg))
        self->_banner = storedImagePath(*answer->coverImg);
    self->update();
}

// Takes as many paths as still fit, in order, and returns how many: with room for 2 and 5 paths,
// the first two are added and 2 is returned.
int TopicCreateActivityLogic::addPictures(UploadSlots* pictures, const QStringList& paths) {
    const int room = kMaxPictures - pictures->count();
    if (room <= 0 || paths.isEmpty())
        return 0;
    const QStringList taken = paths.mid(0, room);
    pictures->add(taken);
    return int(taken.size());
}

QCoro::Task<void> TopicCreateActivityLogic::addDetailImage() {
    return pickInto(QPointer<TopicCreateActivityLogic>(this), false);
}

QCoro::Task<void> TopicCreateActivityLogic::addResultImage() {
    return pickInto(QPointer<TopicCreateActivityLogic>(this), true);
}

QCoro::Task<void> TopicCreateActivityLogic::pickInto(QPointer<TopicCreateActivityLogic> self, bool result) {
    // A full set does not open the picker at all. addPictures works out the room again afterwards,
    // because the count may change while the picker is open.
    if (!self || (result ? self->_result : self->_detail)->count() >= kMaxPictures)
        co_return;
    const std::optional<QStringList> picked = co_await ImageUtil::pickMultiImage();
    if (!self || !picked)
        co_return;
    self->addPictures(result ? self->_result : self->_detail, *picked);
}

// An index outside the list is ignored, so a late tap on a picture already removed does no harm.
void TopicCreateActivityLogic::removeDetailImage(int index) {
    if (index >= 0 && index < _detail->count())
        _detail->remove(index);
}

void TopicCreateActivityLogic::removeResultImage(int index) {
    if (index >= 0 && index < _result->count())
        _result->remove(index);
}

// The end day comes from showEndDay, so a check-in activity sends the computed date. The check-in
// values are sent even when isCheckIn is "0", and aid is empty for a new activity.
QVariantMap TopicCreateActivityLogic::saveFields() const {
    // Only finished pictures are sent: never a placeholder, never a failed upload.
    return {{QStringLiteral("tid"), _tid},
            {QStringLiteral("aid"), _aid},
            {QStringLiteral("banner"), _banner},
            {QStringLiteral("title"), _title},
            {QStringLiteral("description"), _description},
            {QStringLiteral("startDay"), _startDay},
            {QStringLiteral("endDay"), showEndDay()},
            {QStringLiteral("detailImages"), activityTexts(_detail->thumbPaths())},
            {QStringLiteral("resultImages"), activityTexts(_result->thumbPaths())},
            {QStringLiteral("state"), _state},
            {QStringLiteral("isCheckIn"), _isCheckIn ? QStringLiteral("1") : QStringLiteral("0")},
            {QStringLiteral("checkInDay"), _checkIn.day},
            {QStringLiteral("groupId"), _groupId},
            {QStringLiteral("checkInFreq"), _checkIn.frequency},
            {QStringLiteral("checkInTotal"), _checkIn.total},
            {QStringLiteral("checkInReplaceTotal"), _checkIn.replaceTotal}};
}

// Returns the message for the first rule that is broken, or an empty text when the form may be
// sent. The order of the checks therefore decides which message the user sees.
QString TopicCreateActivityLogic::refusal() const {
    const QString incomplete = QStringLiteral("请完成输入");
    if (_banner.isEmpty() || _title.trimmed().isEmpty())
        return incomplete;
    // Counts finished uploads, so a picture that failed does not satisfy the rule.
    if (_description.trimmed().isEmpty() || _startDay.isEmpty() || _detail->doneCount() == 0)
        return incomplete;
    // A chosen end day is required only without check-in; with it, the end is derived from the
    // start, day and frequency, which are checked separately.
    if (!_isCheckIn && _endDay.isEmpty())
        return incomplete;
    // State "3" requires at least one finished result picture, as the message tells the user.
    if (_state == QLatin1String("3") && _result->doneCount() == 0)
        return QStringLiteral("请先上传结果公示图");
    if (_isCheckIn && _checkIn.day.isEmpty())
        return QStringLiteral("请先填写打卡时间");
    // An end computed from nothing would go out empty.
    if (_isCheckIn && _checkIn.frequency.isEmpty())
        return incomplete;
    if (_isCheckIn && _checkIn.total.isEmpty())
        return QStringLiteral("请先填写打卡总次数");
    return {};
}

QCoro::Task<bool> TopicCreateActivityLogic::save() {
    return send(QPointer<TopicCreateActivityLogic>(this));
}

// Returns true only after the server has accepted the activity. A call during a running save ends
// silently; the other early exits show a toast.
QCoro::Task<bool> TopicCreateActivityLogic::send(QPointer<TopicCreateActivityLogic> self) {
    if (!self || self->_saving)
        co_return false;
    // Checked before refusal(), because a picture still uploading is not yet counted as done and
    // the form would be called incomplete instead of asking the user to wait.
    if (self->_detail->isBusy() || self->_result->isBusy() || self->_coverUploading) {
        feedback().toast(QStringLiteral("等待图片上传完成"), ToastKind::Info);
        co_return false;
    }
    if (const QString refused = self->refusal(); !refused.isEmpty()) {
        feedback().toast(refused, ToastKind::Info);
        co_return false;
    }
    // No wait lies between the test of _saving and this line, so two quick calls cannot both reach
    // the request.
    self->_saving = true;
    self->update();
    auto pending = topicApi().saveTopicGames(self->saveFields());
    const std::optional<bool> answer = co_await std::move(pending);
    if (!self)
        co_return false;
    // Cleared for either outcome, so the user can try again after a failure.
    self->_saving = false;
    self->update();
    if (!answer.value_or(false))
        co_return false;
    feedback().toast(QStringLiteral("活动已提交审核"), ToastKind::Success);
    // Emitted on success only; after a failure the editor keeps its contents.
    Q_EMIT self->saved();
    co_return true;
}

} // namespace kavri

#include "moc_topic_activity_logic.cpp"

/*
 * Collects a work for an activity and submits it. The constructor takes the activity's id and
 * topics from the route, onInit() loads the tag history and suggestions, and uploads supply the
 * picture and cover paths that saveParams() sends. submit() checks the form, saves it and closes
 * the publishing flow. The page may go away during any wait, so the longer coroutines are static,
 * hold the controller through a QPointer and test it before touching its state again.
 */
#include "kavri_app/pages/home/publish/activities/publish_activities_controller.h"

#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/busy_step.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/models/recommended_tag.h"
#include "kavri_app/pages/home/publish/common/publish_rules.h"
#include "kavri_app/service/api_service_portfolio.h"
#include "kavri_app/service/api_service_topic.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/image/image_util.h"
#include "kavri_app/utils/upload/single_picture.h"
#include "kavri_app/utils/value_util.h"

#include <QCoreApplication>

namespace kavri {

namespace {

// Route parameters win over navigation arguments. A missing key gives nothing, while a key with an
// empty value gives an empty string.
std::optional<QString> activityParameter(const RouteInfo& route, const QString& key) {
    if (route.parameters.contains(key))
        return route.parameters.value(key);
    if (route.arguments.contains(key))
        return route.arguments.value(key).toString();
    return std::nullopt;
}

QVariantList activityTextList(const QStringList& texts) {
    QVariantList out;
    for (const QString& t : texts)
        out.append(t);
    return out;
}

// Takes its own copy of the words and no controller, so the write can finish after the page has
// closed.
QCoro::Task<void> storeActivityHistory(QStringList history) {
    auto pending1 = ZorvConfig::saveTopicLocalKeywords(std::move(history));
    co_await std::move(pending1);
}

} // namespace

PublishActivitiesController::PublishActivitiesController(const RouteInfo& route)
    : _images(new UploadSlots(pictureRecipe({.keepOriginal = false, .shownFromTemp = true}), this)) {
    _aid = routeParameter(route, QStringLiteral("id"));
    const QString topics = routeParameter(route, QStringLiteral("topics"));
    // Splitting an empty string gives a list with one empty entry, so without this test an
    // activity without topics would get a blank tag. "a,b" gives two topics.
    if (!topics.isEmpty())
        _activityTopics = topics.split(QLatin1Char(','));
    _checkInNo = activityParameter(route, QStringLiteral("checkInNo"));
    _isReplace = activityParameter(route, QStringLiteral("isReplace"));
}

void PublishActivitiesController::onInit() {
    spawn(start(QPointer<PublishActivitiesController>(this)));
}

QCoro::Task<void> PublishActivitiesController::start(QPointer<PublishActivitiesController> self) {
    QStringList history = co_await ZorvConfig::getTopicLocalKeywords();
    if (!self)
        co_return;
    // Moved in before the second wait, so the history is there even if the suggestions fail; in
    // that case the suggested tags stay as they were.
    self->_tagHistory = std::move(history);
    const std::optional<QList<RecommendedTag>> answer = co_await topicApi().suggestionTopics();
    if (!self || !answer)
        co_return;
    self->_suggestedTags.clear();
    for (const RecommendedTag& tag : *answer)
        self->_suggestedTags.append(ValueUtil::shownText(tag.tName));
    self->update();
}

QCoro::Task<void> PublishActivitiesController::pickMultiImage() {
    // Taken before the wait, because afterwards the controller may be gone and its members must
    // not be reached through this. Backing out of the picker adds nothing.
    const QPointer<PublishActivitiesController> self(this);
    const std::optional<QStringList> picked = co_await ImageUtil::pickMultiImage();
    if (self && picked && !picked->isEmpty())
        self->_images->add(*picked);
}

void PublishActivitiesController::removeImage(int doneIndex) {
    _images->removeDone(doneIndex);
}

bool PublishActivitiesController::setImage(const QList<EditedPicture>& pictures) {
    // The editor stores an edited copy and the original; this form sends the original as both.
    QList<EditedPicture> adopted = pictures;
    // Only an empty thumbPath takes the original: "" with "a.jpg" becomes "a.jpg" for both, while
    // a filled one stays.
    for (EditedPicture& p : adopted)
        p.paths.thumbPath = p.paths.thumbPath.isEmpty() ? p.paths.originalPath : p.paths.thumbPath;
    return _images->adoptEdited(adopted);
}

QCoro::Task<void> PublishActivitiesController::pickMultiCoverImage(QWidget* context) {
    return pickCover(QPointer<PublishActivitiesController>(this), QPointer<QWidget>(context));
}

// Takes the cover through picking, reading, cropping and uploading. Backing out of the picker or
// the crop ends it without a message and keeps the present cover; only a file that yields no bytes
// is reported.
QCoro::Task<void> PublishActivitiesController::pickCover(QPointer<PublishActivitiesController> self,
                                                         QPointer<QWidget> context) {
    const std::optional<QString> path = co_await ImageUtil::cameraImage();
    if (!self || !path)
        co_return;
    auto pending2 = readPickedFile(*path);
    const QByteArray bytes = co_await std::move(pending2);
    // The crop needs a living widget to open on, so the context is tested here too; after the crop
    // it is no longer used.
    if (!self || !context)
        co_return;
    if (bytes.isEmpty()) {
        feedback().toast(QStringLiteral("图片无法读取"), ToastKind::Error);
        co_return;
    }
    auto pending3 = cropImage(context, bytes, 0.75);
    const std::optional<QByteArray> cut = co_await std::move(pending3);
    if (!self || !cut)
        co_return;
    auto pending4 = storeCover(self, *cut);
    co_await std::move(pending4);
}

QCoro::Task<void> PublishActivitiesController::setCoverBytes(QByteArray bytes) {
    return storeCover(QPointer<PublishActivitiesController>(this), std::move(bytes));
}

QCoro::Task<void> PublishActivitiesController::storeCover(QPointer<PublishActivitiesController> self,
                                                          QByteArray bytes) {
    // submit() reads _coverUploading and refuses to save while it is set, so a work cannot go out
    // with the previous cover while a new one is being sent.
    auto step = whileBusy(self, &PublishActivitiesController::_coverUploading, {kCover},
                          uploadPicture(std::move(bytes), QStringLiteral("photo")));
    const std::optional<UploadImageEntity> answer = co_await std::move(step);
    if (!self)
        co_return;
    // A failed upload keeps the cover there was (the request layer has said why).
    if (answer && !ValueUtil::isEmptyString(answer->uri)) {
        // The server's path goes into the saved work, and the address made from it is for display
        // only.
        self->_coverPath = *answer->uri;
        self->_shownCover = imageUrl(self->_coverPath);
    }
    self->update({kCover});
}

// addTag() has three outcomes: nothing means the page is just updated, an empty string ends the
// call silently, and a text is shown to the user before the update.
void PublishActivitiesController::setTopics(const QString& tag) {
    const std::optional<QString> refused = publish_rules::addTag(_tags, tag);
    if (refused && refused->isEmpty())
        return;
    if (refused)
        feedback().toast(*refused, ToastKind::Info);
    update();
}

void PublishActivitiesController::removeTopics(const QString& tag) {
    _tags.removeOne(tag);
    update();
}

// The chosen list replaces the tags as a whole. Clearing the history here as well matters because
// submit() merges _tagHistory into what it stores, which would bring the cleared words back.
void PublishActivitiesController::updateTopic(const QStringList& chosen, bool historyCleared) {
    _tags = chosen;
    if (historyCleared)
        _tagHistory.clear();
    update();
}

void PublishActivitiesController::setOriginal(bool on) {
    _isOriginal = on ? QStringLiteral("1") : QStringLiteral("0");
    update();
}

void PublishActivitiesController::setOpenDownload(bool on) {
    _openDown = on ? QStringLiteral("1") : QStringLiteral("0");
    update();
}

// The activity's own topics come first and cannot be removed, since removeTopics() works on _tags
// alone. Topics a and b with the tag c give a, b, c.
QStringList PublishActivitiesController::showTopics() const {
    return _activityTopics + _tags;
}

// Builds the request from the present state of the form. The switches go as the texts "0" and "1",
// and a missing checkInNo or isReplace goes as an empty string, so the keys are always there.
QVariantMap PublishActivitiesController::saveParams() const {
    QVariantMap p;
    p.insert(QStringLiteral("Aid"), _aid);
    p.insert(QStringLiteral("Title"), _title);
    p.insert(QStringLiteral("Description"), _description);
    p.insert(QStringLiteral("PicPath"), activityTextList(_images->originalPaths()));
    p.insert(QStringLiteral("thumbImage"), activityTextList(_images->thumbPaths()));
    p.insert(QStringLiteral("Pic"), _coverPath);
    p.insert(QStringLiteral("Edit"), 2);
    p.insert(QStringLiteral("isOriginal"), _isOriginal);
    p.insert(QStringLiteral("openDown"), _openDown);
    p.insert(QStringLiteral("isFromAI"), _isFromAI);
    p.insert(QStringLiteral("isOpenComment"), _isOpenComment);
    p.insert(QStringLiteral("Tags"), activityTextList(showTopics()));
    p.insert(QStringLiteral("checkInNo"), _checkInNo.value_or(QString()));
    p.insert(QStringLiteral("isReplace"), _isReplace.value_or(QString()));
    p.insert(QStringLiteral("gamesGroupId"), QStringLiteral("normal"));
    p.insert(QStringLiteral("gDeviceInfo"), ZorvConfig::gDeviceInfo());
    return p;
}

QCoro::Task<bool> PublishActivitiesController::doSaveGAMESPortfolio() {
    return submit(QPointer<PublishActivitiesController>(this));
}

QCoro::Task<bool> PublishActivitiesController::submit(QPointer<PublishActivitiesController> self) {
    // Set after a successful save and not cleared here, so a tap while the page is still waiting
    // to close cannot save the work twice.
    if (self->_closing)
        co_return false;
    if (self->_submitting) {
        feedback().toast(QStringLiteral("请勿重复提交"), ToastKind::Info);
        co_return false;
    }
    // Each refusal must release _submitting, or the next attempt would be turned away as a repeat.
    // The capture by reference is sound because the checks all run before the first wait.
    const auto refuse = [&self](const QString& why) {
        feedback().toast(why, ToastKind::Info);
        self->_submitting = false;
        self->update({kSubmitting});
        return false;
    };
    self->_submitting = true;
    self->update({kSubmitting});
    if (self->_title.isEmpty())
        co_return refuse(QStringLiteral("标题不能为空"));
    if (self->_description.trimmed().isEmpty())
        co_return refuse(QStringLiteral("内容不能为空"));
    // Comes before the test for a missing cover, so a user whose first cover is still uploading is
    // told to wait and not to choose one.
    if (self->_coverUploading || self->_images->isBusy())
        co_return refuse(QStringLiteral("等待图片上传"));
    if (self->_coverPath.isEmpty())
        co_return refuse(QStringLiteral("请设置封面"));
    const QVariantMap params = self->saveParams();
    feedback().showLoading(QStringLiteral("保存中..."));
    const std::optional<bool> answer = co_await portfolioApi().doSaveGAMESPortfolio(params);
    // Runs before the controller is tested, so the loading notice goes away even if the page
    // closed during the save.
    feedback().dismissLoading();
    if (!self)
        co_return false;
    self->_submitting = false;
    self->update({kSubmitting});
    // No answer and a plain false are treated alike: the form stays open with its content and can
    // be sent again.
    if (!answer || !*answer)
        co_return false;
    self->_closing = true;
    // Only the user's own tags enter the history; the activity's topics are left out.
    spawn(storeActivityHistory(publish_rules::mergedHistory(self->_tagHistory, self->_tags)));
    feedback().toast(QStringLiteral("已提交审核发布"), ToastKind::Success);
    // With a clock-in number the flow closes after a delay and then emits the event; without one
    // it closes at once, unless the controller was already closed.
    if (!ValueUtil::orEmpty(self->_checkInNo).isEmpty()) {
        // The activity page reloads its clock-in period on this event, once the toast is up.
        closePublishFlowLater(kPublishEventDelayMs, self, std::nullopt, [] {
            EventBusUtils::instance().emit(EventbusEntity::of(EventKind::publishActivities));
        });
    } else if (!self->isClosed()) {
        closePublishFlow();
    }
    co_return true;
}

} // namespace kavri

#include "moc_publish_activities_controller.cpp"

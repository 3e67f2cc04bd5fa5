/*
 * Holds the state of a work being published, from its pictures, tags and folder to its release
 * time, and submits it. Setters change one part and call update(), mostly with the id of the area
 * to redraw. Pictures live in UploadSlots, whose changed signal refreshes the download row. The
 * load functions fill folders, suggestions and tag history, and save() checks the form, sends
 * saveParams() and then announces the result. Every coroutine that touches the form holds it by
 * QPointer and tests it after waiting, because the form may be destroyed meanwhile.
 */
#include "kavri_app/pages/home/publish/common/work_form_logic.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/busy_step.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/json/json.h"
#include "kavri_app/models/recommended_tag.h"
#include "kavri_app/pages/home/publish/common/publish_rules.h"
#include "kavri_app/service/api_service_portfolio.h"
#include "kavri_app/service/api_service_topic.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/image/image_util.h"
#include "kavri_app/utils/value_util.h"

namespace kavri {

namespace {

QVariantList workTextList(const QStringList& texts) {
    QVariantList out;
    for (const QString& t : texts)
        out.append(t);
    return out;
}

QString workCharacterId(const Character& oc) {
    // A character picked from the OC lists carries "id"; one loaded with a work only "OCid".
    if (!ValueUtil::isEmptyString(oc.id))
        return *oc.id;
    return ValueUtil::orEmpty(oc.OCid);
}

// A tier handed over as {"TipId", "Cate"}; none when nothing was handed.
std::optional<DynamicTipping> workTierFromMap(const QVariant& value) {
    // No map means no tier, while a map without "TipId" still gives a tier whose id is unset;
    // tippingsValue() turns both into null.
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = value.toMap();
    DynamicTipping tier;
    if (const QVariant id = map.value(QStringLiteral("TipId")); id.isValid() && !json::isNull(id))
        tier.TipId = id.toString();
    if (const QVariant cate = map.value(QStringLiteral("Cate")); cate.isValid() && !json::isNull(cate))
        tier.Cate = cate.toString();
    return tier;
}

// The list is taken by value so that the coroutine owns it; save() spawns this without waiting,
// and a reference could outlive its list.
QCoro::Task<void> storeWorkHistory(QStringList history) {
    auto pending1 = ZorvConfig::saveTopicLocalKeywords(std::move(history));
    co_await std::move(pending1);
}

} // namespace

WorkFormLogic::WorkFormLogic(QObject* parent)
    : Controller(parent), _images(new UploadSlots(pictureRecipe(), this)) {
    // Passing this as the context object ends the connection when the form is destroyed.
    connect(_images, &UploadSlots::changed, this, [this] {
        _sizeCounted = _sizeCounted || _images->doneCount() > 0;
        update({kDownload});
    });
}

WorkFormLogic::~WorkFormLogic() = default;

QString WorkFormLogic::sizeText() const {
    // "0K" until a first picture is counted; from then on the sum, "0B" once all are gone.
    return _sizeCounted ? publish_rules::fileSizeText(_images->doneSize()) : QStringLiteral("0K");
}

QCoro::Task<void> WorkFormLogic::pickMultiImage() {
    return pick(QPointer<WorkFormLogic>(this));
}

// Takes the form as a guarded pointer, not through this, since the picker can stay open longer
// than the form lives. A cancelled or empty choice leaves the pictures alone.
QCoro::Task<void> WorkFormLogic::pick(QPointer<WorkFormLogic> self) {
    const std::optional<QStringList> picked = co_await ImageUtil::pickMultiImage();
    if (!self || !picked || picked->isEmpty())
        co_return;
    self->_images->add(*picked);
}

void WorkFormLogic::removeImage(int doneIndex) {
    _images->removeDone(doneIndex);
}

bool WorkFormLogic::doChange(int from, int dropPosition) {
    return _images->move(from, dropPosition);
}

bool WorkFormLogic::setImage(const QList<EditedPicture>& pictures) {
    return _images->adoptEdited(pictures);
}

void WorkFormLogic::setTopics(const QString& tag) {
    const std::optional<QString> refused = publish_rules::addTag(_tags, tag);
    // Three outcomes: an empty text means an empty tag and ends here without a redraw, a filled
    // text is shown as a toast, and no value means the tag was appended.
    if (refused && refused->isEmpty())
        return;
    if (refused)
        feedback().toast(*refused, ToastKind::Info);
    update();
}

void WorkFormLogic::removeTopics(const QString& tag) {
    _tags.removeOne(tag);
    update();
}

void WorkFormLogic::updateTopic(const QStringList& chosen, bool historyCleared) {
    _tags = chosen;
    // save() merges the chosen tags into this list and stores the result, so entries left here
    // would come back after the user cleared them.
    if (historyCleared)
        _tagHistory.clear();
    update();
}

void WorkFormLogic::setGID(const QString& id, const QString& name) {
    _gid = id;
    _goodsTitle = name;
    update();
}

void WorkFormLogic::setGoodsAnswer(const QString& answer) {
    const QStringList parts = answer.split(QLatin1Char(','));
    // value() yields an empty text for a missing part, so "12" sets the id to 12 and leaves the
    // goods title empty.
    setGID(parts.value(0), parts.value(1));
}

void WorkFormLogic::setViewType(const QString& type) {
    _viewType = type;
    update({kViewType});
}

void WorkFormLogic::setIsTipping(bool on) {
    _isTipping = on;
    update({kViewType});
}

void WorkFormLogic::setTipping(std::optional<DynamicTipping> tier) {
    _tipping = std::move(tier);
    update({kViewType});
}

void WorkFormLogic::setVisibilityAnswer(const QVariantMap& answer) {
    const QString type = answer.value(QStringLiteral("type")).toString();
    // Another type, or none, keeps the current one. The two tipping values below are overwritten
    // either way, and missing keys count as off and no tier.
    if (type == QLatin1String("1") || type == QLatin1String("5"))
        setViewType(type);
    setIsTipping(answer.value(QStringLiteral("isTipping")).toBool());
    setTipping(workTierFromMap(answer.value(QStringLiteral("tipping"))));
}

void WorkFormLogic::setPubTime(int year, int month, int day, int hour, int minute) {
    const publish_rules::ReleaseTime at = publish_rules::releaseTime(year, month, day, hour, minute, clock());
    // The seconds are what saveParams() sends; the label is kept beside them for display, so both
    // have to change together.
    _pubtime = at.seconds;
    _pubTimeText = at.label;
    update({kScheduled});
}

void WorkFormLogic::cleanTime() {
    _pubtime.clear();
    _pubTimeText.clear();
    update({kScheduled});
}

void WorkFormLogic::setGroupName(const QString& name) {
    // _groupNames runs parallel to _groups, so a name's position finds its id. With folders A and
    // B, "B" is at 1 and takes the id of _groups[1]. An unknown name gives -1 and changes the
    // shown text but not the id; of two equal names the first wins.
    const int at = int(_groupNames.indexOf(name));
    if (_groups && at >= 0 && at < _groups->size())
        _groupId = ValueUtil::orEmpty(_groups->at(at).GId);
    _shownFolderName = name;
    update({kFolder});
}

void WorkFormLogic::setOCList(const QList<Character>& ocs) {
    _ocList = ocs.mid(0, kMaxOcs);
    update();
}

void WorkFormLogic::removeOC(int index) {
    if (index >= 0 && index < _ocList.size())
        _ocList.removeAt(index);
    update();
}

void WorkFormLogic::setIsAssociated(bool open) {
    _ocSectionOpen = open;
    update();
}

void WorkFormLogic::setOpenDown(bool on) {
    _openDown = on ? QStringLiteral("1") : QStringLiteral("0");
    update({kDownload});
}

// Builds the request from the current state without changing it. Checks on title, pictures and
// tags belong to save(), which runs them first.
QVariantMap WorkFormLogic::saveParams() const {
    QStringList ocIds;
    for (const Character& oc : _ocList)
        ocIds.append(workCharacterId(oc));
    QVariantMap p;
    p.insert(QStringLiteral("Title"), _title);
    // A description of nothing but whitespace is sent as empty; any other goes out untrimmed.
    p.insert(QStringLiteral("Description"), _description.trimmed().isEmpty() ? QString() : _description);
    p.insert(QStringLiteral("PicPath"), workTextList(_images->originalPaths()));
    p.insert(QStringLiteral("thumbImage"), workTextList(_images->thumbPaths()));
    p.insert(QStringLiteral("aites"), QVariantList());
    p.insert(QStringLiteral("Tags"), workTextList(_tags));
    // Null until a folder is picked, even while showChosenFolder() displays the first one's name.
    p.insert(QStringLiteral("mGroupId"), _groupId ? QVariant(*_groupId) : json::null());
    p.insert(QStringLiteral("gid"), _gid);
    p.insert(QStringLiteral("gDeviceInfo"), ZorvConfig::gDeviceInfo());
    p.insert(QStringLiteral("ocids"), publish_rules::joinedIds(ocIds));
    p.insert(QStringLiteral("openDown"), _openDown);
    p.insert(QStringLiteral("viewType"), _viewType);
    p.insert(QStringLiteral("pubtime"), _pubtime);
    p.insert(QStringLiteral("tippings"), publish_rules::tippingsValue(_tipping, _viewType));
    // Runs after the common fields, so a key it inserts again replaces the value set above.
    addOwnFields(p);
    return p;
}

QCoro::Task<bool> WorkFormLogic::doSavePortfolio() {
    return save(QPointer<WorkFormLogic>(this));
}

// QCoro tasks start at once, so the form passed by doSavePortfolio() is still alive up to the
// first co_await; after that self must be tested. Yields true only when the server accepted the
// work.
QCoro::Task<bool> WorkFormLogic::save(QPointer<WorkFormLogic> self) {
    if (self->_saving)
        co_return false; // the button is off meanwhile; a second path in changes nothing
    // The default title is set before the other checks, so it stays in the form even when one of
    // them refuses the save.
    if (self->_title.isEmpty()) {
        self->_title = QStringLiteral("无题");
        self->update({kTitle});
    }
    // Only finished pictures could go; the rest would be lost without a word.
    if (self->_images->isBusy()) {
        feedback().toast(QStringLiteral("等待图片上传"), ToastKind::Info);
        co_return false;
    }
    if (self->_images->doneCount() == 0) {
        feedback().toast(QStringLiteral("作品图片总要一个的~"), ToastKind::Info);
        co_return false;
    }
    if (self->_tags.isEmpty()) {
        feedback().toast(QStringLiteral("请参与标签~"), ToastKind::Info);
        co_return false;
    }
    feedback().showLoading(QStringLiteral("保存中..."));
    // saveParams() is evaluated before the wait, so edits made while the request runs do not reach
    // it.
    auto step = whileBusy(self, &WorkFormLogic::_saving, {kSaving},
                          portfolioApi().dosSaveProducts(self->saveParams()));
    const std::optional<bool> answer = co_await std::move(step);
    // Comes before the test of self: the loading indicator is not part of the form and would stay
    // up if the form were gone.
    feedback().dismissLoading();
    if (!self)
        co_return false;
    // No answer and a refusal both end here, with the form left open and the tag history not
    // stored.
    if (!answer || !*answer)
        co_return false;
    // Spawned and not awaited, so the success toast and the closing do not wait for the history to
    // be written.
    spawn(storeWorkHistory(publish_rules::mergedHistory(self->_tagHistory, self->_tags)));
    feedback().toast(QStringLiteral("已提交审核发布"), ToastKind::Success);
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::dynamicPublish, QStringLiteral("1")));
    Q_EMIT self->saved();
    // A form closed while its work was on the way has no flow left to close.
    if (!self->isClosed())
        closePublishFlow();
    co_return true;
}

QCoro::Task<void> WorkFormLogic::loadFolders() {
    // Taken before the first co_await, because this may no longer be usable afterwards.
    const QPointer<WorkFormLogic> self(this);
    std::optional<QList<GroupModel>> answer = co_await portfolioApi().getFavoriteGroups();
    if (!self || !answer)
        co_return;
    self->_groups = std::move(answer);
    // The names are rebuilt in the order of _groups to keep the positions setGroupName() relies
    // on. showChosenFolder() reads both lists, so it has to follow the loop.
    self->_groupNames.clear();
    for (const GroupModel& g : *self->_groups)
        self->_groupNames.append(ValueUtil::shownText(g.Name));
    self->showChosenFolder();
    self->update();
}

void WorkFormLogic::showChosenFolder() {
    if (!_groups)
        return;
    if (!_groupId) {
        // Shown before any choice; it counts as chosen only once picked.
        if (showsFirstFolder)
            _shownFolderName = _groupNames.value(0);
        return;
    }
    // Finds the name of a folder id that was set before the folders arrived. An id that matches
    // none leaves the shown name as it was.
    for (int i = 0; i < _groups->size(); ++i)
        if (ValueUtil::orEmpty(_groups->at(i).GId) == *_groupId)
            _shownFolderName = _groupNames.value(i);
}

QCoro::Task<void> WorkFormLogic::loadSuggestions() {
    const QPointer<WorkFormLogic> self(this);
    const std::optional<QList<RecommendedTag>> answer = co_await topicApi().suggestionTopics();
    // Without an answer the earlier suggestions stay, because the list is cleared only below.
    if (!self || !answer)
        co_return;
    self->_suggestedTags.clear();
    for (const RecommendedTag& tag : *answer)
        self->_suggestedTags.append(ValueUtil::shownText(tag.tName));
    self->update();
}

QCoro::Task<void> WorkFormLogic::loadHistory() {
    const QPointer<WorkFormLogic> self(this);
    QStringList history = co_await ZorvConfig::getTopicLocalKeywords();
    if (!self)
        co_return;
    // save() starts its merge from this list, so earlier tags are carried on only once this load
    // has finished.
    self->_tagHistory = std::move(history);
}

} // namespace kavri

#include "moc_work_form_logic.cpp"

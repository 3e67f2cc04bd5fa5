/*
 * Holds the editable copy of one topic and carries it from the opener's arguments to the server.
 * fromRoute() chooses the arguments and onInit() unpacks them. Changes to the lists, the cover and
 * the busy flags call update() for the view to redraw. A successful saveTopic() announces the
 * change on the event bus and then emits saved().
 */
#include "kavri_app/pages/home/topic/edit_information/topic_edit_information_logic.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/models/record_hooks.h"
#include "kavri_app/pages/home/topic/detail/topic_handover.h"
#include "kavri_app/service/api_service_topic.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/image/desktop_media.h"
#include "kavri_app/utils/upload/single_picture.h"
#include "kavri_app/utils/value_util.h"

#include <QPointer>
#include <algorithm>

namespace kavri {

namespace {

// A missing or null entry becomes an empty string, and a number becomes its digits, so an id may
// arrive as 12 or "12".
QString editorText(const QVariantMap& map, const QString& key) {
    const QVariant v = map.value(key);
    return v.isNull() ? QString() : v.toString();
}

// Keeps the order of the list and skips entries that are not maps. A missing value or one that is
// no list gives an empty result.
template <class Record> QList<Record> editorRecords(const QVariant& value) {
    QList<Record> out;
    for (const QVariant& v : value.toList())
        if (v.canConvert<QVariantMap>())
            out << records::fromMap<Record>(v.toMap());
    return out;
}

} // namespace

TopicEditInformationLogic::TopicEditInformationLogic(QVariantMap arguments)
    : _arguments(std::move(arguments)) {}

std::unique_ptr<TopicEditInformationLogic> TopicEditInformationLogic::fromRoute(const RouteInfo& route) {
    // Reading and emptying the slot in one step keeps one topic's arguments from reaching the next
    // editor that is opened.
    QVariantMap arguments = std::exchange(editInformationArguments(), QVariantMap());
    if (arguments.isEmpty())
        arguments = route.arguments;
    return std::make_unique<TopicEditInformationLogic>(std::move(arguments));
}

void TopicEditInformationLogic::onInit() {
    _collaborators = editorRecords<Collaborator>(_arguments.value(QStringLiteral("collaborators")));
    _subTopics = editorRecords<SubTopic>(_arguments.value(QStringLiteral("subTopics")));
    _tid = editorText(_arguments, QStringLiteral("tid"));
    _description = editorText(_arguments, QStringLiteral("description"));
    _image = editorText(_arguments, QStringLiteral("image"));
    _name = editorText(_arguments, QStringLiteral("name"));
    _isOC = _arguments.value(QStringLiteral("isOC")).toBool();
    const QString self = ZorvConfig::profileUid().value_or(QString());
    // Derived from the list just read, so the collaborators must be unpacked before this. The
    // empty check keeps a user without an id from matching a collaborator without one.
    _isCollaborator = !self.isEmpty() && std::any_of(_collaborators.cbegin(), _collaborators.cend(),
                                                     [&self](const Collaborator& c) {
                                                         return ValueUtil::orEmpty(c.MemberId) == self;
                                                     });
}

QString TopicEditInformationLogic::shownName() const {
    if (!_isOC)
        return _name;
    // For "OC_7_Mira" the last "_" is at 4, so the text from 5 on, "Mira", is shown. Without a "_"
    // the index is -1 and the whole name is kept.
    return _name.mid(_name.lastIndexOf(u'_') + 1);
}

QString TopicEditInformationLogic::collaboratorHeader() const {
    QString header = QStringLiteral("协助者(") + QString::number(_collaborators.size());
    if (!_isCollaborator)
        header += QStringLiteral("/") + QString::number(kMaxCollaborators);
    return header + QStringLiteral(")");
}

// The duplicate test comes before the limit, so picking a listed member while the list is full
// says "请勿重复添加". The limit is tested again here although mayAddCollaborator() did so before the
// search opened, because the pick arrives later.
void TopicEditInformationLogic::setCollaborators(const Collaborator& collaborator) {
    const QString id = ValueUtil::orEmpty(collaborator.MemberId);
    const bool listed =
        std::any_of(_collaborators.cbegin(), _collaborators.cend(),
                    [&id](const Collaborator& c) { return ValueUtil::orEmpty(c.MemberId) == id; });
    if (listed) {
        feedback().toast(QStringLiteral("请勿重复添加"), ToastKind::Info);
        return;
    }
    if (_collaborators.size() >= kMaxCollaborators) {
        feedback().toast(QStringLiteral("最多添加") + QString::number(kMaxCollaborators) +
                             QStringLiteral("名协作者"),
                         ToastKind::Info);
        return;
    }
    _collaborators.append(collaborator);
    update();
}

void TopicEditInformationLogic::removeColl(int index) {
    // A collaborator's attempt and an index outside the list are both ignored without a message.
    if (_isCollaborator || index < 0 || index >= _collaborators.size())
        return;
    _collaborators.removeAt(index);
    update();
}

void TopicEditInformationLogic::updateSubTopic(const QList<SubTopic>& topics) {
    _subTopics = topics;
    update();
}

bool TopicEditInformationLogic::mayAddCollaborator() const {
    // A collaborator is refused silently; only the full list is explained with a toast.
    if (_isCollaborator)
        return false;
    if (_collaborators.size() < kMaxCollaborators)
        return true;
    feedback().toast(QStringLiteral("最多添加") + QString::number(kMaxCollaborators) +
                         QStringLiteral("名协作者"),
                     ToastKind::Info);
    return false;
}

// Each wait may outlast the editor, so self is checked after each one. A cancelled choice gives no
// paths and an unreadable file no bytes, and both end here with the cover unchanged.
QCoro::Task<void> TopicEditInformationLogic::packBanner() {
    const QPointer<TopicEditInformationLogic> self(this);
    auto picking = DesktopMedia::pickImages(false);
    const QStringList paths = co_await std::move(picking);
    if (!self || paths.isEmpty())
        co_return;
    auto reading = readPickedFile(paths.first());
    QByteArray bytes = co_await std::move(reading);
    if (!self || bytes.isEmpty())
        co_return;
    auto uploading = self->upLoadCover(std::move(bytes));
    co_await std::move(uploading);
}

QCoro::Task<void> TopicEditInformationLogic::upLoadCover(QByteArray bytes) {
    const QPointer<TopicEditInformationLogic> self(this);
    // One upload at a time: a picture arriving while another is being sent is dropped.
    if (_uploading)
        co_return;
    _uploading = true;
    feedback().showLoading(QStringLiteral("图片上传中..."));
    auto pending = uploadPicture(std::move(bytes), QStringLiteral("coverImg"));
    const std::optional<UploadImageEntity> answer = co_await std::move(pending);
    // Dismissed before the check of self, otherwise the loading message would stay up when the
    // editor was closed during the upload.
    feedback().dismissLoading();
    if (!self)
        co_return;
    self->_uploading = false;
    // Only a non-empty path replaces the cover. The flag is cleared and the view updated after a
    // failure too, so that another picture can be tried.
    if (answer && !ValueUtil::isEmptyString(answer->coverImg))
        self->_image = *answer->coverImg;
    self->update();
}

QCoro::Task<bool> TopicEditInformationLogic::saveTopic() {
    const QPointer<TopicEditInformationLogic> self(this);
    if (_saving)
        co_return false;
    // Ids are sent as comma-joined strings: sub-topics 3 and 8 become "3,8", and an empty list
    // becomes an empty string. The name is not among the fields, as the editor only shows it.
    QStringList childIds, memberIds;
    for (const SubTopic& t : std::as_const(_subTopics))
        childIds << ValueUtil::orEmpty(t.id);
    for (const Collaborator& c : std::as_const(_collaborators))
        memberIds << ValueUtil::orEmpty(c.MemberId);
    QVariantMap fields;
    fields.insert(QStringLiteral("tid"), _tid);
    fields.insert(QStringLiteral("description"), _description);
    fields.insert(QStringLiteral("image"), _image);
    fields.insert(QStringLiteral("childTids"), childIds.join(u','));
    fields.insert(QStringLiteral("coadjutors"), memberIds.join(u','));
    _saving = true;
    update();
    auto pending = topicApi().saveTopic(fields);
    const std::optional<bool> answer = co_await std::move(pending);
    if (!self)
        co_return false;
    // The flag is cleared before the answer is judged, so a failed save can be repeated.
    self->_saving = false;
    self->update();
    if (!answer.value_or(false))
        co_return false;
    feedback().toast(QStringLiteral("编辑成功"), ToastKind::Success);
    // The event goes out before saved(), because saved() makes the view close its page.
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::topicEditInfo, {}, self->_tid));
    Q_EMIT self->saved();
    co_return true;
}

} // namespace kavri

#include "moc_topic_edit_information_logic.cpp"

/*
 * Holds a story while it is edited and sends it to the server. The route fills the fields once,
 * the setters cut new text to its limit, and saveOCStory() sends what saveParams() packs from the
 * current state. The saving flag keeps a second save out while one is running, and followers are
 * told when it changes. A publish then announces itself on the event bus and closes the flow,
 * while a draft leaves the editor usable.
 */
#include "kavri_app/pages/home/oc/story/publish/publish_story_logic.h"

#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/oc/ask/ask_logic.h"
#include "kavri_app/service/api_service_oc.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QPointer>

namespace kavri {

namespace {

QString storyArgument(const RouteInfo& route, const QString& key) {
    const QVariant v = route.arguments.value(key);
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

} // namespace

PublishStoryLogic::PublishStoryLogic(const RouteInfo& route)
    : _tagName(routeParameter(route, QStringLiteral("name"))),
      _ocID(routeParameter(route, QStringLiteral("ocID"))) {
    // An edit hands the story over in the argument map; the visibility starts as public again.
    const QVariant id = route.arguments.value(QStringLiteral("id"));
    // One of the three arguments is enough to count as an edit; the others then read as empty
    // text. A route with none of them starts a blank story.
    if (route.arguments.contains(QStringLiteral("title")) ||
        route.arguments.contains(QStringLiteral("contents")) || (id.isValid() && !id.isNull())) {
        _title = cutToUnits(storyArgument(route, QStringLiteral("title")), titleLimit);
        _contents = cutToUnits(storyArgument(route, QStringLiteral("contents")), contentsLimit);
        // An empty id is treated like an absent one, so _id stays unset and the story is sent as a
        // new one.
        if (id.isValid() && !id.isNull() && !id.toString().isEmpty())
            _id = id.toString();
    }
}

QString PublishStoryLogic::setTitle(const QString& text) {
    _title = cutToUnits(text, titleLimit);
    return _title;
}

QString PublishStoryLogic::setContents(const QString& text) {
    _contents = cutToUnits(text, contentsLimit);
    // Names the "count" id that the view's counter follows. setTitle() raises no update, as no
    // label depends on the title's length.
    update({QStringLiteral("count")});
    return _contents;
}

void PublishStoryLogic::applyViewType(const QVariant& chosen) {
    if (!chosen.isValid() || chosen.isNull())
        return;
    const QString type = chosen.toString();
    if (type == _viewType || (type != QLatin1String("1") && type != QLatin1String("5")))
        return;
    _viewType = type;
    update();
}

QVariantMap PublishStoryLogic::saveParams(const QString& state) const {
    QVariantMap m{{QStringLiteral("ocid"), _ocID},
                  {QStringLiteral("title"), _title},
                  {QStringLiteral("contents"), _contents},
                  {QStringLiteral("viewType"), _viewType},
                  {QStringLiteral("state"), state}};
    // The key is left out altogether for a new story rather than sent empty.
    if (_id)
        m.insert(QStringLiteral("id"), *_id);
    return m;
}

QCoro::Task<bool> PublishStoryLogic::saveOCStory(QString state) {
    if (_saving)
        co_return false;
    QPointer<PublishStoryLogic> self(this);
    _saving = true;
    update();
    const std::optional<QString> id = _id;
    auto pending = ocApi().saveOCStory(saveParams(state));
    // No answer from the server counts as a failed save.
    const bool done = (co_await std::move(pending)).value_or(false);
    // The controller may be destroyed during the wait, so from here its members are reached
    // through self; state and id live on in the coroutine's own frame.
    if (!self)
        co_return done;
    // Released before the result is looked at, so a failed save can be tried again.
    self->_saving = false;
    self->update();
    if (!done)
        co_return false;
    if (state == draftState) {
        feedback().toast(QStringLiteral("已存储草稿"), ToastKind::Success);
        co_return true;
    }
    feedback().toast(QStringLiteral("已提交审核发布"), ToastKind::Success);
    EventBusUtils::instance().emit(
        EventbusEntity::of(EventKind::storyManagementAdd, QStringLiteral("0"), id.value_or(QString())));
    // Guarded again until the editor has gone, so the story is not sent twice.
    self->_saving = true;
    self->update();
    closePublishFlowLater(closeDelayMs, self);
    co_return true;
}

} // namespace kavri

#include "moc_publish_story_logic.cpp"

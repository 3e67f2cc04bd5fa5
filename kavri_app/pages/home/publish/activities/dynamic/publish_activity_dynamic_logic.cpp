#include "kavri_app/pages/home/publish/activities/dynamic/publish_activity_dynamic_logic.h"

#include "kavri_app/framework/core/errors.h"

namespace kavri {

PublishActivityDynamicController::PublishActivityDynamicController(const RouteInfo& route)
    : ComposerLogic(Variant::entry), _route(route) {}

void PublishActivityDynamicController::onInit() {
    // The activity comes as an argument of the navigation, not in the route's query.
    const QVariant given = _route.arguments.value(QStringLiteral("Aid"));
    if (given.isValid() && !given.isNull())
        _aid = given.toString();
    spawn(start(QPointer<PublishActivityDynamicController>(this)));
}

QCoro::Task<void> PublishActivityDynamicController::start(QPointer<PublishActivityDynamicController> self) {
    auto history = self->loadLocalTopics();
    co_await std::move(history);
    if (!self)
        co_return;
    spawn(self->suggestionTopics());
}

void PublishActivityDynamicController::addParams(QVariantMap& p, const std::optional<QString>&,
                                                 const std::optional<QString>&) const {
    p.insert(QStringLiteral("Aid"), _aid.value_or(QString()));
    p.insert(QStringLiteral("gamesGroupId"), QStringLiteral("unlimited"));
    // An entry's text and pictures keep the switch it never changes; video and voice are open.
    p.insert(QStringLiteral("openDown"), _isVideo == textMode ? _openDown : QStringLiteral("1"));
    p.insert(QStringLiteral("isOriginal"), QStringLiteral("0"));
    p.insert(QStringLiteral("isFromAI"), QStringLiteral("0"));
    p.insert(QStringLiteral("isOpenComment"), QStringLiteral("1"));
    p.insert(QStringLiteral("checkInNo"), QString());
    p.insert(QStringLiteral("isReplace"), QString());
}

} // namespace kavri

#include "moc_publish_activity_dynamic_logic.cpp"

/*
 * Loads the emoji packs as soon as the controller starts and keeps the chosen tab, announcing a
 * finished load with a general update and a tab change under the id "tab".
 */
#include "kavri_app/pages/home/publish/emoji/publish_emoji_controller.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_chat.h"

#include <QPointer>

namespace kavri {

void PublishEmojiController::onInit() {
    Controller::onInit();
    spawn(pullEmojiSettingData());
}

void PublishEmojiController::setEmojiTab(int tab) {
    if (_tab == tab)
        return;
    // The index is stored unchecked, since packs may not have arrived; the panel clamps it when it
    // reads it.
    _tab = tab;
    update({QStringLiteral("tab")});
}

QCoro::Task<void> PublishEmojiController::pullEmojiSettingData() {
    // The controller may be destroyed while the request is awaited, so after it only the guarded
    // pointer is used.
    const QPointer<PublishEmojiController> self(this);
    std::optional<QList<EmojiSettingModel>> packs = co_await chatApi().chatEmojiSetting();
    if (!self)
        co_return;
    self->_packs = std::move(packs);
    self->update();
}

namespace {
const PageRegistered kPublishEmojiBinding =
    registerBinding<PublishEmojiController>(BindingName::PublishEmojiBinding);
} // namespace

} // namespace kavri

#include "moc_publish_emoji_controller.cpp"

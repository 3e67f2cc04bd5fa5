#pragma once
// The member's emoji packs for the composers' emoji panel, loaded once for the page that binds
// it, and the pack whose emoji the panel shows.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/emoji_setting_model.h"

#include <QCoro/QCoroTask>
#include <optional>

namespace kavri {

class PublishEmojiController final : public Controller {
    Q_OBJECT
public:
    void onInit() override;
    // None until the packs arrived (and when MINEEMOJIS failed).
    const std::optional<QList<EmojiSettingModel>>& packs() const { return _packs; }
    int emojiTab() const { return _tab; }
    void setEmojiTab(int tab);
    QCoro::Task<void> pullEmojiSettingData();

private:
    std::optional<QList<EmojiSettingModel>> _packs;
    int _tab = 0;
};

} // namespace kavri

/*
 * Reads the emoji settings from JSON: an emoji's url goes through setUrl before it is stored, and
 * the emoji list is read by listOrEmpty.
 */
#include "kavri_app/models/emoji_setting_model.h"

#include "kavri_app/models/emoji_url.h"
#include "kavri_app/models/record_hooks.h"

namespace kavri {

void Emoji::readUrl(Emoji& record, const JsonValue& value) {
    record.url = setUrl(*records::requiredText(value, "Emoji", "url", records::Kind::Word));
}

void EmojiSettingModel::readEmojis(EmojiSettingModel& record, const JsonValue& value) {
    record.emojis = records::listOrEmpty<Emoji>(value, "EmojiSettingModel", "emojis");
}

} // namespace kavri

/*
 * Passes the incoming url through setUrl, so the record holds the repaired address.
 */
#include "kavri_app/models/emoji_list_model.h"

#include "kavri_app/models/emoji_url.h"

namespace kavri {

void EmojiListModel::readUrl(EmojiListModel& record, const JsonValue& value) {
    record.url = setUrl(*records::valueText(value, records::Kind::Word));
}

} // namespace kavri

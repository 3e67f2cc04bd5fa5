#include "kavri_app/models/oc_reply_model.h"

namespace kavri {

// Replies nest to any depth, so they are held in a std::vector (which may name the record
// before it is complete) and read through the record's own reader.
void OcReplyModel::readReplies(OcReplyModel& record, const JsonValue& value) {
    if (records::absentOrNull(value))
        return;
    const JsonElement::Array a = records::arrayOf(value, "OcReplyModel", "reReplys");
    std::vector<OcReplyModel> replies;
    replies.reserve(a.size());
    for (JsonElement e : a)
        replies.push_back(OcReplyModel::fromJson(e));
    record.reReplys = std::move(replies);
}

QVariant OcReplyModel::writeReplies(const OcReplyModel& record) {
    if (!record.reReplys)
        return json::null();
    QVariantList out;
    out.reserve(qsizetype(record.reReplys->size()));
    for (const OcReplyModel& r : *record.reReplys)
        out.append(r.toJson());
    return out;
}

} // namespace kavri

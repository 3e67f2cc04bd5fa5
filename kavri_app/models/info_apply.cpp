/*
 * Compares the record's member with the current profile and turns its CountdownTime into seconds
 * and a day text.
 */
#include "kavri_app/models/info_apply.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/models/record_values.h"

namespace kavri {

bool InfoApply::isMe() const {
    // Without a profile uid the answer is false, whatever MemberId holds.
    const auto uid = ZorvConfig::profileUid();
    return uid && MemberId == uid;
}

qint64 InfoApply::endTime() const {
    return records::wholeNumber(CountdownTime, QStringLiteral("0"), 0);
}

QString InfoApply::endTimeText() const {
    return records::localFromUnixSeconds(endTime()).toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace kavri

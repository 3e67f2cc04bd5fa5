/*
 * Looks the group text up in a fixed table of exact words; postKindOf only hands over the record's
 * GroupId.
 */
#include "kavri_app/models/post_kind.h"

#include "kavri_app/models/dynamic_list_model.h"
#include "kavri_app/utils/value_util.h"

namespace kavri {

PostKind postKind(const std::optional<QString>& groupId) {
    // The loop below dereferences groupId, so a missing value has to leave here.
    if (ValueUtil::isEmptyString(groupId))
        return PostKind::unset;
    static const std::pair<QLatin1String, PostKind> kinds[] = {
        {QLatin1String("object"), PostKind::post},         {QLatin1String("photo"), PostKind::artwork},
        {QLatin1String("games"), PostKind::contestEntry},  {QLatin1String("manga"), PostKind::comic},
        {QLatin1String("character"), PostKind::character}, {QLatin1String("OCStory"), PostKind::story},
        {QLatin1String("mbshop"), PostKind::goods},
    };
    for (const auto& [text, kind] : kinds)
        if (*groupId == text)
            return kind;
    // The comparison is exact, so "Photo" with a capital matches no entry and ends here.
    return PostKind::other;
}

PostKind postKindOf(const DynamicListModel& post) {
    return postKind(post.GroupId);
}

} // namespace kavri

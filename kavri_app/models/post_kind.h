#pragma once
// What a post of the feeds is, read once from its "GroupId": the post card, the two-column tile
// and their menus switch on it instead of comparing the server's words.
#include <QString>
#include <optional>

namespace kavri {

struct DynamicListModel;

enum class PostKind {
    post,         // "object": text with pictures, a clip or a voice note
    artwork,      // "photo"
    contestEntry, // "games": an artwork entered in an activity
    comic,        // "manga": a chapter
    character,    // "character": an original character
    story,        // "OCStory"
    goods,        // "mbshop": a shared goods item
    unset,        // no kind given
    other,        // a kind this version does not know
};

PostKind postKind(const std::optional<QString>& groupId);
PostKind postKindOf(const DynamicListModel& post);

} // namespace kavri

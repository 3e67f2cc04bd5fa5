/*
 * Queues changed() through one shared object that is never destroyed, so listeners do not run
 * inside tell().
 */
#include "kavri_app/config/emoji_map_changes.h"

namespace kavri {

EmojiMapChanges& EmojiMapChanges::instance() {
    static EmojiMapChanges* changes = new EmojiMapChanges;
    return *changes;
}

void EmojiMapChanges::tell() {
    QMetaObject::invokeMethod(this, &EmojiMapChanges::changed, Qt::QueuedConnection);
}

} // namespace kavri

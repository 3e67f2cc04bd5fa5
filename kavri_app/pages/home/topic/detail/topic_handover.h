#pragma once
// The hand-over of the topic information editor's arguments: the topic page fills it just before
// it opens the editor, which takes and empties it when it starts and prefers it to its route's.
#include <QVariantMap>

namespace kavri {

QVariantMap& editInformationArguments();

} // namespace kavri

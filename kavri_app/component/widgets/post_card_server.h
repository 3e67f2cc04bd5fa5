#pragma once
// The server commands behind the post card's and the two-column tile's own actions: the like
// of a goods share, a story or a chapter, and the visibility of an own post. The pages of post
// lists hand these to their cards.
#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/component/widgets/dynamic_double_row_card.h"

namespace kavri::post_card_server {

QCoro::Task<bool> likeItem(PostKind kind, QString itemId);
QCoro::Task<bool> changeViewType(QString postId, QString viewType);

// The options with both actions filled in.
DynamicCardOptions withServer(DynamicCardOptions options);
DynamicDoubleRowOptions withServer(DynamicDoubleRowOptions options);

} // namespace kavri::post_card_server

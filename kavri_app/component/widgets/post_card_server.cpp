/*
 * Turns the cards' like and visibility actions into service calls and reduces each answer to one
 * bool. withServer() plugs both functions into a card's options.
 */
#include "kavri_app/component/widgets/post_card_server.h"

#include "kavri_app/service/api_service.h"

namespace kavri::post_card_server {

QCoro::Task<bool> likeItem(PostKind kind, QString itemId) {
    ApiService& api = ApiService::instance();
    switch (kind) {
    case PostKind::goods: {
        // An empty answer and an answer of false both end as false.
        const std::optional<bool> liked = co_await api.doLikeGoods(itemId);
        co_return liked&&* liked;
    }
    case PostKind::story:
        // Here and for a chapter, an answer being present is enough; its content is not looked at.
        co_return (co_await api.ocStoryLike(itemId)).has_value();
    case PostKind::comic:
        co_return (co_await api.likeChapter(itemId)).has_value();
    // These kinds send nothing and report false.
    case PostKind::post:
    case PostKind::artwork:
    case PostKind::contestEntry:
    case PostKind::character:
    case PostKind::unset:
    case PostKind::other:
        break;
    }
    co_return false;
}

QCoro::Task<bool> changeViewType(QString postId, QString viewType) {
    const std::optional<bool> changed = co_await ApiService::instance().visibleDynamic(postId, viewType);
    co_return changed&&* changed;
}

DynamicCardOptions withServer(DynamicCardOptions options) {
    // Replaces callbacks the caller had already set; other options pass through unchanged.
    options.onLikeItem = likeItem;
    options.onViewType = changeViewType;
    return options;
}

DynamicDoubleRowOptions withServer(DynamicDoubleRowOptions options) {
    options.onLikeItem = likeItem;
    options.onViewType = changeViewType;
    return options;
}

} // namespace kavri::post_card_server

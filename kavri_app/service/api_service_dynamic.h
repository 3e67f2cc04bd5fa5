#pragma once
// Server commands of posts, comments and reports (defined in api_service_dynamic.cpp). A page of this domain
// includes this header alone and reaches the service with dynamicApi().
#include "kavri_app/service/api_core.h"

namespace kavri {

struct CommentsListModel;
struct DynamicListModel;
struct HistoryDynamicModel;
struct TotalTimingDynamicModel;

class DynamicApi : public virtual ApiCore {
public:
    // Posts a comment or a reply ("rid" the comment replied to, "" for the target itself);
    // `groupId` names the kind of target ("ocStory", "manga", "crowds"; "" for posts, artworks
    // and activity entries). The server's message is shown as it comes ("已发布" as "评论成功");
    // a refusal that asks for a secure binding opens the binding prompt; any other failure is
    // shown once. The answer's "Data" (with "count_row", the target's new comment count, where
    // the server sends it; an empty map without one) exactly when the server accepted the
    // comment, so the caller keeps the typed text otherwise.
    QCoro::Task<std::optional<QVariantMap>> doCommentDynamic(const QString& proId, const QString& content,
                                                             const QVariant& aites, const QString& image,
                                                             const QString& rid, const QString& groupId = {});

    // Opens the secure-binding dialog; the page layer plugs it in. Without one, the refusal's
    // message is all the user sees.
    static void setSecureBindingPrompt(std::function<void()> open);

    QCoro::Task<std::optional<PagingData<DynamicListModel>>> getDynamicList(const PagingParams& paging);

    QCoro::Task<std::optional<DynamicListModel>> getDynamicDetail(const QString& proId,
                                                                  const QString& appWidth = {});

    QCoro::Task<std::optional<PagingData<HistoryDynamicModel>>> historyDynamic(qint64 page,
                                                                               const QString& cateType);

    QCoro::Task<std::optional<TotalTimingDynamicModel>> totalTimingDynamic();

    QCoro::Task<std::optional<bool>> doSaveDynamic(const QVariantMap& fields);

    QCoro::Task<std::optional<bool>> pubDynamic(const QString& id);

    QCoro::Task<std::optional<bool>> visibleDynamic(const QString& proId, const QString& viewType);

    QCoro::Task<std::optional<bool>> getTopDynamic(const QString& proId, const QString& isTop);

    QCoro::Task<std::optional<bool>> doDeleteDynamic(const QString& proId);

    QCoro::Task<std::optional<QVariant>> doLikeDynamic(const QString& proId);

    QCoro::Task<std::optional<bool>> voteDynamic(const QVariant& optionIds, const QString& proId);

    QCoro::Task<std::optional<bool>> doRaffleDynamic(const QString& proId);

    QCoro::Task<std::optional<bool>> gameProductsVote(const QString& proId);

    QCoro::Task<std::optional<PagingData<CommentsListModel>>> pageComments(const PagingParams& paging);

    QCoro::Task<std::optional<CommentsListModel>> getCommentsDetail(const QString& rid);

    QCoro::Task<std::optional<bool>> doLikeComment(const QString& rid);

    QCoro::Task<std::optional<bool>> doDeleteComment(const QString& rid);

    QCoro::Task<std::optional<bool>> authorDeleteComments(const QString& rid);

    QCoro::Task<std::optional<bool>> authorTopComments(const QString& rid);

    QCoro::Task<std::optional<bool>> doSaveComplaints(const QVariantMap& fields);
};

// The application's service, as this domain's commands.
DynamicApi& dynamicApi();

} // namespace kavri

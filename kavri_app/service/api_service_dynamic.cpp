// Post commands: feeds, detail, history, publishing and managing posts, likes, votes,
// raffles, comments on every kind of content and reports.
#include "kavri_app/service/api_service_dynamic.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/models/comments_list_model.h"
#include "kavri_app/models/dynamic_list_model.h"
#include "kavri_app/models/history_dynamic_model.h"
#include "kavri_app/models/total_timing_dynamic_model.h"
#include <memory>

namespace kavri {

namespace {

// Sends the commands of posts, comments and reports, most of them by mapping arguments to server
// keys and returning an ApiCore task. Posting a comment takes a longer path: two callbacks write
// what they learn into one shared CommentOutcome, and doCommentDynamic reads it once the call has
// ended. The prompt returned here is the other shared state: setSecureBindingPrompt fills it and
// the error callback opens it. It is a local static, built on first use and returned by reference,
// so both work on the same object and it starts out empty.
std::function<void()>& secureBindingPrompt() {
    static std::function<void()> open;
    return open;
}

// All seven keys are present in the map: an omitted groupId goes out as an empty string, not as a
// missing key. The device information is read at this moment, for each comment anew.
QVariantMap commentParameters(const QString& proId, const QString& content, const QVariant& aites,
                              const QString& image, const QString& rid, const QString& groupId) {
    return {{QStringLiteral("proid"), proId},
            {QStringLiteral("rid"), rid},
            {QStringLiteral("content"), content},
            {QStringLiteral("aites"), aites},
            {QStringLiteral("GroupId"), groupId},
            {QStringLiteral("image"), image},
            {QStringLiteral("gDeviceInfo"), ZorvConfig::gDeviceInfo()}};
}

// What the two callbacks of one comment learnt about its answer.
struct CommentOutcome {
    // Starts false, so a request that ends without any answer counts as not posted.
    bool accepted = false;     // an answer passed the business test
    bool messageShown = false; // the answer's message was shown already
    // Kept apart from accepted because both callbacks may run for one comment; an error overrides
    // an acceptance noted earlier.
    bool failed = false;
};

// Either sign is enough, the code or the text, which asks the user to complete the secure binding
// first. The text is compared whole, so a message with one more character matches only through its
// code.
bool needsSecureBinding(const ApiException& e) {
    return e.code() == 1082 || e.message() == QStringLiteral("请先进行安全绑定");
}

QString commentCommand() {
    return QStringLiteral("ADDCONTACTS");
}

// The two callbacks of one comment, sharing what they learnt about its answer.
CommandOptions commentCallbacks(const std::shared_ptr<CommentOutcome>& outcome) {
    CommandOptions o;
    // The lambda holds its own shared_ptr, so the outcome lives as long as these options do,
    // whatever happens to the coroutine that created it.
    o.onResponse = [outcome](const ApiResponse<QVariant>& answer) {
        // Must come before the return below: an answer without a message can still be a success,
        // and its acceptance would otherwise be lost.
        outcome->accepted = RequestClient::isBusinessSuccess(answer);
        if (!answer.message)
            return;
        outcome->messageShown = true;
        // The exact text picks the toast, not the accepted flag: "已发布" (published) becomes a
        // success toast saying that the comment succeeded, and other messages appear unchanged in
        // the error style.
        if (*answer.message == QStringLiteral("已发布"))
            feedback().toast(QStringLiteral("评论成功"), ToastKind::Success);
        else
            feedback().toast(*answer.message, ToastKind::Error);
    };
    // A refusal whose message the response callback has shown gets no second toast here, since
    // messageShown is then true. An answer without a message leaves it false, so the error's own
    // text is shown.
    o.onError = [outcome](const ApiException& e) {
        outcome->failed = true;
        if (needsSecureBinding(e)) {
            // An empty std::function tests false; calling it without this test would throw.
            if (const auto& open = secureBindingPrompt())
                open();
        } else if (!outcome->messageShown) {
            // A lost connection or a failed HTTP answer never reached the response callback:
            // the user must learn that the comment was not posted.
            feedback().toast(e.displayMessage(), ToastKind::Error);
        }
        return true;
    };
    return o;
}

} // namespace

// The prompt is shared by the whole process, not held per service object. A later call replaces
// the earlier one, and passing an empty function removes it.
void DynamicApi::setSecureBindingPrompt(std::function<void()> open) {
    secureBindingPrompt() = std::move(open);
}

QCoro::Task<std::optional<QVariantMap>>
DynamicApi::doCommentDynamic(const QString& proId, const QString& content, const QVariant& aites,
                             const QString& image, const QString& rid, const QString& groupId) {
    const auto outcome = std::make_shared<CommentOutcome>();
    // The reference parameters are read only while this call is being built. After the wait the
    // code uses just outcome and data, because the caller's strings may be gone by then.
    const std::optional<QVariant> data = co_await call<QVariant>(
        commentCommand(), commentParameters(proId, content, aites, image, rid, groupId),
        commentCallbacks(outcome));
    if (!outcome->accepted || outcome->failed)
        co_return std::nullopt;
    // An accepted comment without data gives an empty map, not an empty optional, and so does data
    // that is not a map. Callers must test the optional for success and look for "count_row"
    // separately.
    const QVariantMap answer = data ? data->toMap() : QVariantMap();
    co_return answer;
}

QCoro::Task<std::optional<PagingData<DynamicListModel>>>
DynamicApi::getDynamicList(const PagingParams& paging) {
    // The version belongs to the single command: 6 here, 3 in getDynamicDetail, though both read
    // DynamicListModel. Changing one leaves the other as it is.
    return callPage<DynamicListModel>(paging, CommandOptions::ofVersion(6));
}

QCoro::Task<std::optional<DynamicListModel>> DynamicApi::getDynamicDetail(const QString& proId,
                                                                          const QString& appWidth) {
    return call<DynamicListModel>(
        QStringLiteral("GETCOMMUNITYINFO"),
        QVariantMap{{QStringLiteral("ProId"), proId}, {QStringLiteral("appWidth"), appWidth}},
        CommandOptions::ofVersion(3));
}

QCoro::Task<std::optional<PagingData<HistoryDynamicModel>>>
DynamicApi::historyDynamic(qint64 page, const QString& cateType) {
    // Built by hand from a bare page number instead of a PagingParams: page 3 sends "page" = 3 and
    // "page_count" = 20. The size is fixed here, so a caller cannot ask for another.
    return call<PagingData<HistoryDynamicModel>>(
        QStringLiteral("HISTORYDYNAMIC"),
        QVariantMap{{QStringLiteral("page"), QVariant::fromValue<qint64>(page)},
                    {QStringLiteral("page_count"), QVariant::fromValue<qint64>(20)},
                    {QStringLiteral("cateType"), cateType}});
}

QCoro::Task<std::optional<TotalTimingDynamicModel>> DynamicApi::totalTimingDynamic() {
    return call<TotalTimingDynamicModel>(QStringLiteral("TOTALTIMINGDYNAMIC"), {});
}

QCoro::Task<std::optional<bool>> DynamicApi::doSaveDynamic(const QVariantMap& fields) {
    return callFlag(QStringLiteral("SAVEDYNAMIC"), fields);
}

QCoro::Task<std::optional<bool>> DynamicApi::pubDynamic(const QString& id) {
    return callFlag(QStringLiteral("PUBDYNAMIC"), QVariantMap{{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<bool>> DynamicApi::visibleDynamic(const QString& proId, const QString& viewType) {
    // Map keys are case-sensitive. This command takes "ProId" while doLikeDynamic and
    // gameProductsVote send "proid", so the spelling must not be unified.
    return callFlag(QStringLiteral("VISIBLEDYNAMIC"),
                    QVariantMap{{QStringLiteral("ProId"), proId}, {QStringLiteral("ViewType"), viewType}});
}

// Despite its prefix this fetches no post: it sends the wanted state as text in isTop and yields a
// flag.
QCoro::Task<std::optional<bool>> DynamicApi::getTopDynamic(const QString& proId, const QString& isTop) {
    return callFlag(QStringLiteral("TOPDYNAMIC"),
                    QVariantMap{{QStringLiteral("ProId"), proId}, {QStringLiteral("IsTop"), isTop}});
}

QCoro::Task<std::optional<bool>> DynamicApi::doDeleteDynamic(const QString& proId) {
    return callFlag(QStringLiteral("DELCOMMUNITY"), QVariantMap{{QStringLiteral("ProId"), proId}});
}

// The answer is handed over as a raw QVariant, so the caller interprets it; doLikeComment gives a
// flag instead.
QCoro::Task<std::optional<QVariant>> DynamicApi::doLikeDynamic(const QString& proId) {
    return call<QVariant>(QStringLiteral("PRODUCTSUP"), QVariantMap{{QStringLiteral("proid"), proId}});
}

// The options come first and the post second, the reverse of the map below. Being a QVariant,
// optionIds is sent in whatever form the caller chose.
QCoro::Task<std::optional<bool>> DynamicApi::voteDynamic(const QVariant& optionIds, const QString& proId) {
    return callFlag(QStringLiteral("VOTEDYNAMIC"),
                    QVariantMap{{QStringLiteral("ProId"), proId}, {QStringLiteral("OptionIds"), optionIds}});
}

QCoro::Task<std::optional<bool>> DynamicApi::doRaffleDynamic(const QString& proId) {
    return callFlag(QStringLiteral("DORAFFLEDYNAMIC"), QVariantMap{{QStringLiteral("ProId"), proId}});
}

QCoro::Task<std::optional<bool>> DynamicApi::gameProductsVote(const QString& proId) {
    return callFlag(QStringLiteral("GAMEPRODUCTSVOTE"), QVariantMap{{QStringLiteral("proid"), proId}});
}

QCoro::Task<std::optional<PagingData<CommentsListModel>>>
DynamicApi::pageComments(const PagingParams& paging) {
    return callPage<CommentsListModel>(paging);
}

QCoro::Task<std::optional<CommentsListModel>> DynamicApi::getCommentsDetail(const QString& rid) {
    return call<CommentsListModel>(QStringLiteral("GETCOMMENTSDETAIL"),
                                   QVariantMap{{QStringLiteral("rid"), rid}});
}

QCoro::Task<std::optional<bool>> DynamicApi::doLikeComment(const QString& rid) {
    return callFlag(QStringLiteral("REVIEWUP"), QVariantMap{{QStringLiteral("rid"), rid}});
}

QCoro::Task<std::optional<bool>> DynamicApi::doDeleteComment(const QString& rid) {
    return callFlag(QStringLiteral("DELETECOMMENTS"), QVariantMap{{QStringLiteral("rid"), rid}});
}

// Same "rid" as doDeleteComment but a separate command for the author, so the page must choose by
// the user's role.
QCoro::Task<std::optional<bool>> DynamicApi::authorDeleteComments(const QString& rid) {
    return callFlag(QStringLiteral("AUTHORDELETECOMMENTS"), QVariantMap{{QStringLiteral("rid"), rid}});
}

QCoro::Task<std::optional<bool>> DynamicApi::authorTopComments(const QString& rid) {
    return callFlag(QStringLiteral("AUTHORTOPCOMMENTS"), QVariantMap{{QStringLiteral("rid"), rid}});
}

// The fields go out as given, so the reporting page is responsible for the complete set of keys.
QCoro::Task<std::optional<bool>> DynamicApi::doSaveComplaints(const QVariantMap& fields) {
    return callFlag(QStringLiteral("REPORT"), fields);
}

} // namespace kavri

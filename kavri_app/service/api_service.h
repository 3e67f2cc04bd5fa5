#pragma once
// The one object through which controllers send server commands: one short method per
// command, each building its parameters and handing them to the generic calls below.
//
// Every method yields its result or nothing; it never throws for a server or network
// failure (the request layer has presented it by then). Callers test for presence, and a
// flag for true, before acting.
//
// Methods live in api_service_<domain>.cpp files beside this one; see "How to add a server
// command" in docs/architecture.md.
#include "kavri_app/models/api_response/paging_data.h"
#include "kavri_app/models/paging_request.h"
#include "kavri_app/request/request_client.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace kavri {

class UploadImageEntity; // the upload answer record
struct LoginEntity;
struct MessageEntity;
struct MemberSelfEntity;
struct StandardizedDocuments;
struct AdwordsInfo;
struct MessageNewEntity;
struct InfoOcModel;

struct CommandOptions {
    int version = 2;
    OnError onError;
    OnResponse onResponse;
    // A session id of the caller's own (a password change with a token from its code check).
    std::optional<QString> sessionId;
    // Commands whose parameter object is sent empty, without "platform".
    bool bareParameters = false;
};

// Records that the command methods below yield.
struct ActivitieBannerModel;
struct ActivitieDetailModel;
struct ActivitieListModel;
struct ActivitiePortfolioDetailModel;
struct ActivitiePortfolioModel;
struct AddressModel;
struct AppVersionEntity;
struct ApplyCollaboratorPlaneModel;
struct ApplyMemberSignPanelModel;
struct BlackListModel;
struct BlackRoomModel;
struct CateMemberSignModel;
struct ChowkCheckoutInfoEntity;
struct ChowkDetailEntity;
struct ComicDetailChapterModel;
struct CommentsListModel;
struct ContactGroup;
struct ContactModel;
struct DesignSellByMemberModel;
struct DynamicListModel;
struct EmojiListModel;
struct EmojiSettingModel;
struct GoodsModifyEntity;
struct GoodsReviewListModel;
struct GroupModel;
struct HistoryDynamicModel;
struct HomeIllustrationModel;
struct InviteAaarrrListModel;
struct KeywordEntity;
struct KeywordTotalEntity;
struct MangaChapterNumberModel;
struct MangaCollectionModel;
struct MangaDetailModel;
struct MangaHomeRecentlyModel;
struct MarketGoods;
struct MarketShowGood;
struct MeAndPartEntity;
struct MessageListModel;
struct MessageReceivedUpModel;
struct MineEmojiModel;
struct MineManuscriptModel;
struct MineStickerModel;
struct OcAskModel;
struct OfficePushModel;
struct PainterDetailModel;
struct PainterListModel;
struct PanelAaarrrModel;
struct PortfolioFlowModel;
struct QuestionAnswerModel;
struct RecommendedTag;
struct SellLastEntity;
struct ShareFriendModel;
struct SignInTopicModel;
struct TopicDetailModel;
struct TopicListModel;
struct TopicManageMemberModel;
struct TopicStickersModel;
struct TotalTimingDynamicModel;
struct WatermarkModel;

class ApiService {
public:
    ApiService() = default;
    virtual ~ApiService() = default;

    // The container's service: registered lazily and permanently on first use, unless a
    // binding (or a test) registered one already. Controllers keep the pointer in a field.
    static ApiService& instance();
    static void registerLazily();
    // Plugs the sign-out command and the registration into the configuration holder.
    static void installSessionHooks();

    // ---- the generic calls ----------------------------------------------------------------

    // A command whose "Data" becomes T: a record type, QList<X>, PagingData<X>, QString or
    // QVariant (the decoded JSON unchanged).
    template <class T>
    QCoro::Task<std::optional<T>> call(const QString& command, const QVariantMap& params = {},
                                       CommandOptions options = {}) {
        return requestClient().post<T>(
            envelope(command, options.bareParameters ? params : withPlatform(params), options.version,
                     options.sessionId ? QVariant(*options.sessionId) : sessionFor(command)),
            CallOptions{std::move(options.onError), std::move(options.onResponse), false});
    }

    // A flag: nothing when the answer has no "Data", otherwise true ("Result" 1 or more).
    QCoro::Task<std::optional<bool>> callFlag(const QString& command, const QVariantMap& params = {},
                                              CommandOptions options = {}) {
        return call<bool>(command, params, std::move(options));
    }

    // A page of X for a paged query: "page", "page_count", "platform", then the filters.
    template <class X>
    QCoro::Task<std::optional<PagingData<X>>> callPage(const PagingParams& paging, CommandOptions options = {}) {
        options.bareParameters = true;
        return call<PagingData<X>>(paging.command, pagedParameters(paging), std::move(options));
    }

    // A command whose answer the caller does not use.
    QCoro::Task<void> callNone(const QString& command, const QVariantMap& params = {}, CommandOptions options = {});

    // ---- the envelope ---------------------------------------------------------------------

    // {"SessionId", "Version", "Command": {command: params}}; the client adds the version text.
    static QVariantMap envelope(const QString& command, const QVariantMap& params, int version,
                                const QVariant& sessionId);
    // The parameters with "platform": "ft_app" unless the caller's map sets it.
    static QVariantMap withPlatform(QVariantMap params);
    static QVariantMap pagedParameters(const PagingParams& paging);
    // The empty text for the sign-in and code commands, otherwise the signed-in session id,
    // or JSON null when nobody is signed in.
    static QVariant sessionFor(const QString& command);
    static bool isSessionless(const QString& command);

    // The shared error callback of the sign-out, sign-in, code and payment commands: the
    // message as an info toast, and the failure counts as handled.
    static bool showErrorAsInfo(const ApiException& exception);

    // ---- the service's own commands -------------------------------------------------------

    // "LOGOUT": the first step of every sign-out. It carries the session being closed (the
    // current one unless given; JSON null when there is none) and the push platform brand.
    QCoro::Task<std::optional<bool>> logout(const std::optional<QString>& sessionId = std::nullopt);

    // ---- account and sign-in (api_service_account.cpp) ------------------------------------
    QCoro::Task<std::optional<LoginEntity>> pwdLogin(const QString& userName, const QString& password);
    QCoro::Task<std::optional<LoginEntity>> codeLogin(const QString& phone, const QString& code);
    // type: "" for code sign-in, "forget", "modpass" or "bind".
    QCoro::Task<std::optional<MessageEntity>> sendCode(const QString& phone, const QString& type = {});
    QCoro::Task<std::optional<MessageEntity>> sendEmailCode(const QString& email, const QString& type);
    // The answer's "SessionId" is the reset token.
    QCoro::Task<std::optional<LoginEntity>> checkSMSCode(const QString& phone, const QString& code, const QString& type);
    QCoro::Task<std::optional<LoginEntity>> checkEmailCode(const QString& email, const QString& code,
                                                           const QString& type);
    // With a reset token: that token's session, version 2; without: the signed-in session, version 3.
    QCoro::Task<std::optional<bool>> doModifyPassword(const QString& password, const QString& code = {},
                                                      const QString& token = {});
    QCoro::Task<std::optional<MemberSelfEntity>> getMemberSelf();
    QCoro::Task<std::optional<bool>> doSaveProfile(const QVariantMap& fields);
    QCoro::Task<std::optional<bool>> doSaveAvatar(const QString& face);
    QCoro::Task<std::optional<bool>> doBindPhone(const QVariantMap& fields);
    QCoro::Task<std::optional<bool>> doBindEmail(const QVariantMap& fields);
    QCoro::Task<std::optional<StandardizedDocuments>> documentsInfo(const QString& id);

    // ---- advertisements (api_service_adwords.cpp) ------------------------------------------
    // The slot group: "load" (start-up), "index-slide" (home dialog), ...
    QCoro::Task<std::optional<QList<AdwordsInfo>>> adwordsInfo(const QString& groupId);

    // ---- home counters and OC look-up (api_service_home.cpp) ---------------------------------
    // "MSGFLAG": unread counters, red dots, the home skin and the version record.
    QCoro::Task<std::optional<MessageNewEntity>> getMessageNewNum();
    QCoro::Task<std::optional<InfoOcModel>> infoOC(const QString& ocId);

    // Uploads a picture ("photo", "coverImg") from its bytes.
    template <class R = UploadImageEntity>
    QCoro::Task<std::optional<R>> upload2Image(const QByteArray& bytes, const QString& fileName, const QString& kind) {
        UploadForm form = uploadForm(fileName, kind);
        form.fileBytes = bytes;
        return requestClient().upload2<R>(std::move(form));
    }

    // Uploads a file ("video", "file" for voice clips) streamed from its path.
    template <class R = UploadImageEntity>
    QCoro::Task<std::optional<R>> uploadFile(const QString& path, const QString& fileName, const QString& kind) {
        UploadForm form = uploadForm(fileName, kind);
        form.filePath = path;
        return requestClient().upload2<R>(std::move(form));
    }

    static UploadForm uploadForm(const QString& fileName, const QString& kind);

    // ---- account settings (api_service_account_settings.cpp) ------------------------
    // The general automatic chat reply: "ReplyContent" of the answer ("" when the answer holds
    // no such text); nothing when the call failed or brought no data.
    QCoro::Task<std::optional<QString>> getChatReply();
    QCoro::Task<std::optional<bool>> settingPWD(const QString& password);
    QCoro::Task<std::optional<bool>> doSaveProfileCover(const QVariantMap& fields);
    QCoro::Task<std::optional<QVariant>> doBindWx(const QString& code);
    QCoro::Task<std::optional<bool>> cancelBindWx();
    QCoro::Task<std::optional<QVariant>> getAliAuthUrl();
    QCoro::Task<std::optional<QVariant>> getAlipayInfo(const QString& authCode);
    QCoro::Task<std::optional<bool>> cancelBindAlipay();
    QCoro::Task<std::optional<bool>> doVerifyCard(const QVariantMap& fields);
    QCoro::Task<std::optional<bool>> passRealVerification();
    QCoro::Task<std::optional<QList<CateMemberSignModel>>> cateMemberSign();
    QCoro::Task<std::optional<QList<ApplyMemberSignPanelModel>>> applyMemberSignPanel();
    QCoro::Task<std::optional<bool>> applyMemberSign(const QString& proId, const QString& signId);
    QCoro::Task<std::optional<QList<AddressModel>>> getShippingAddress();
    QCoro::Task<std::optional<QList<AddressModel>>> getReturnAddress();
    QCoro::Task<std::optional<AddressModel>> getAddress(const QString& aid);
    QCoro::Task<std::optional<bool>> doSaveAddress(const QVariantMap& fields);
    QCoro::Task<std::optional<bool>> doDeleteAddress(const QString& aid);
    QCoro::Task<std::optional<QList<MarketGoods>>> getGoodsReply();
    QCoro::Task<std::optional<bool>> saveChatReply(const QString& content);
    QCoro::Task<std::optional<bool>> saveGoodsReply(const QString& gid, const QString& content);
    QCoro::Task<std::optional<bool>> setAutoReply(const QString& isAutoReply);
    QCoro::Task<std::optional<bool>> setOffAutoReply(const QString& isOffAutoReply);
    QCoro::Task<std::optional<bool>> setOpenDown(const QString& isOpenDown);
    QCoro::Task<std::optional<bool>> setOnline(const QString& isShowOnline);
    QCoro::Task<std::optional<PagingData<BlackListModel>>> getBlackList(const PagingParams& paging);
    QCoro::Task<std::optional<bool>> doAddBlack(const QString& memberId, const QString& type);
    QCoro::Task<std::optional<bool>> doRemoveBlack(const QString& memberId, const QString& type);
    QCoro::Task<std::optional<PagingData<BlackRoomModel>>> blackRooms(const PagingParams& paging);
    QCoro::Task<std::optional<QList<QuestionAnswerModel>>> newerQuestions();
    QCoro::Task<std::optional<bool>> passNewer();
    QCoro::Task<std::optional<QList<InviteAaarrrListModel>>> inviteAaarrrList();
    QCoro::Task<std::optional<PanelAaarrrModel>> panelAaarrr();
    QCoro::Task<std::optional<bool>> receiveAaarrr(const QString& tsid);
    QCoro::Task<std::optional<bool>> bindAaarrr(const QString& inviteCode);
    QCoro::Task<std::optional<AppVersionEntity>> getAppPackageConfig();
    QCoro::Task<std::optional<bool>> accountDeletion();
    // ---- end of account settings

    // ---- chat, messages and emoji (api_service_chat.cpp) ----------------------------
    struct MemberAvatar {
        QString name;
        QString face;
    };
    // Names and faces of the given members (ids joined with ","), by member id. Never fails:
    // a failed call or an answer of another shape gives an empty map.
    QCoro::Task<QHash<QString, MemberAvatar>> getChatAvatars(const QString& ids);
    QCoro::Task<std::optional<OfficePushModel>> pageOfficePush();
    QCoro::Task<std::optional<PagingData<MessageListModel>>> getMessageList(const PagingParams& paging);
    QCoro::Task<std::optional<MeAndPartEntity>> getMeAndPart(const QString& uid);
    QCoro::Task<std::optional<QVariant>> doSendChat(const QVariantMap& fields);
    QCoro::Task<std::optional<QVariant>> doSendMultiChat(const QVariantMap& fields);
    QCoro::Task<std::optional<bool>> undoChat(const QString& eid);
    QCoro::Task<std::optional<bool>> doReadChat(const QString& conversationId);
    QCoro::Task<std::optional<QVariant>> msgChatSync(const QString& conversationId, qint64 afterEId);
    QCoro::Task<std::optional<bool>> updateFullSync(const QString& conversationId, qint64 isFullSync);
    QCoro::Task<std::optional<bool>> remarkMember(const QString& memberId, const QString& remark);
    QCoro::Task<std::optional<bool>> doHideMsgList(const QString& memberId);
    QCoro::Task<std::optional<bool>> topMsgList(const QString& memberId, const QString& isTop);
    QCoro::Task<std::optional<QList<ContactGroup>>> msgContacts();
    QCoro::Task<std::optional<PagingData<ContactModel>>> msgPageContacts(qint64 page, const QString& groupId);
    QCoro::Task<std::optional<QVariant>> addMsgGroups(const QString& name);
    QCoro::Task<std::optional<bool>> saveMsgGroups(const QString& name, const QString& gid = {},
                                                   const QString& cid = {});
    QCoro::Task<std::optional<bool>> deleteMsgGroups(const QString& gid);
    QCoro::Task<std::optional<bool>> sortMSGGroups(const QString& gids);
    QCoro::Task<std::optional<PagingData<MessageReceivedUpModel>>>
    getMessageReceivedUpList(const PagingParams& paging);
    QCoro::Task<std::optional<PagingData<OcAskModel>>> messageAsk(const PagingParams& paging);
    QCoro::Task<std::optional<PagingData<ShareFriendModel>>> mineFenLists(const PagingParams& paging);
    QCoro::Task<std::optional<QList<ShareFriendModel>>> mineInteractLists();
    QCoro::Task<std::optional<QList<EmojiListModel>>> chatEmojiMapUrl();
    QCoro::Task<std::optional<QList<EmojiSettingModel>>> chatEmojiSetting();
    QCoro::Task<std::optional<QList<MineEmojiModel>>> mineEmojiList();
    QCoro::Task<std::optional<QList<MineEmojiModel>>> mineBuyEmojiList();
    QCoro::Task<std::optional<bool>> mineAddEmoji(const QString& id);
    QCoro::Task<std::optional<bool>> mineRemoveEmoji(const QString& id);
    QCoro::Task<std::optional<bool>> sortEmoji(const QString& ids);
    QCoro::Task<std::optional<QList<MineStickerModel>>> mineStickers(const QString& type);
    QCoro::Task<std::optional<bool>> saveStickerFace(const QString& sid, const QString& isFace);
    // ---- end of chat, messages and emoji

    // ---- posts, comments and reports (api_service_dynamic.cpp) ----------------------
    // Posts a comment or a reply ("rid" the comment replied to, "" for the target itself);
    // `groupId` names the kind of target ("ocStory", "manga", "crowds"; "" for posts, artworks
    // and activity entries). The server's message is shown as it comes ("已发布" as "评论成功");
    // a refusal that asks for a secure binding opens the binding prompt; any other failure is
    // shown once. True exactly when the server accepted the comment, so the caller keeps the
    // typed text otherwise.
    QCoro::Task<bool> doCommentDynamic(const QString& proId, const QString& content, const QVariant& aites,
                                       const QString& image, const QString& rid, const QString& groupId = {});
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
    // ---- end of posts, comments and reports

    // ---- artworks, comics, activities, creators and favourites (api_service_portfolio.cpp) ----
    // A ranking: `command` "PORTFOLIOTOPS" or "TOPICPORTFOLIOTOPS"; "tagId" is sent whenever a
    // topic id is given, an empty one included.
    QCoro::Task<std::optional<QList<HomeIllustrationModel>>>
    portfolioTops(const QString& topType, const QString& date, const QString& command,
                  const std::optional<QString>& tagId = std::nullopt);
    QCoro::Task<std::optional<QList<ActivitieBannerModel>>> getActivitieBanners();
    QCoro::Task<std::optional<PagingData<ActivitieListModel>>> getActivities(const PagingParams& paging);
    QCoro::Task<std::optional<ActivitieDetailModel>> getActivitieDetail(const QString& id);
    QCoro::Task<std::optional<PagingData<DynamicListModel>>> gamesDynamic(const PagingParams& paging);
    QCoro::Task<std::optional<PagingData<ActivitiePortfolioModel>>>
    getActivitiePortfolio(const PagingParams& paging);
    QCoro::Task<std::optional<ActivitiePortfolioDetailModel>>
    getActivitiePortfolioDetail(const QString& proId);
    QCoro::Task<std::optional<bool>> doSaveGAMESPortfolio(const QVariantMap& fields);
    QCoro::Task<std::optional<PagingData<PainterListModel>>> getPainterList(const PagingParams& paging);
    QCoro::Task<std::optional<PagingData<ShareFriendModel>>> getSharePainterList(const PagingParams& paging);
    QCoro::Task<std::optional<PainterDetailModel>> getPainterDetail(const QString& uid);
    QCoro::Task<std::optional<bool>> doFollowPainter(const QString& memberId);
    QCoro::Task<std::optional<QList<GroupModel>>> painterGroups(const QString& uid);
    QCoro::Task<std::optional<PagingData<PainterListModel>>> getMineFollow(const PagingParams& paging);
    QCoro::Task<std::optional<QList<PainterListModel>>> lastFollowMembers(const QString& id);
    QCoro::Task<std::optional<PagingData<PortfolioFlowModel>>> getFlowPortfolios(const PagingParams& paging);
    QCoro::Task<std::optional<PagingData<PortfolioFlowModel>>>
    portFolioPageFlowPortFolios(qint64 page, const QString& groupId);
    QCoro::Task<std::optional<QList<GroupModel>>> getFavoriteGroups();
    QCoro::Task<std::optional<bool>> dosSaveProducts(const QVariantMap& fields);
    QCoro::Task<std::optional<QList<KeywordEntity>>> getHotKeywords();
    QCoro::Task<std::optional<KeywordTotalEntity>> getHotTotal(const QString& keyword);
    QCoro::Task<std::optional<PagingData<MangaCollectionModel>>> mangaGroups(const PagingParams& paging);
    QCoro::Task<std::optional<QList<MangaHomeRecentlyModel>>> mangaHomeLastMod(const QString& cateType);
    QCoro::Task<std::optional<MangaDetailModel>> mangaDetail(const QString& gid);
    QCoro::Task<std::optional<ComicDetailChapterModel>> detailChapter(const QString& cid);
    QCoro::Task<std::optional<QVariant>> likeChapter(const QString& cid);
    QCoro::Task<std::optional<bool>> deleteChapter(const QString& cid);
    QCoro::Task<std::optional<QVariant>> doFavManga(const QString& gid);
    QCoro::Task<std::optional<QList<QString>>> mangaCate();
    QCoro::Task<std::optional<QList<MangaChapterNumberModel>>> getMangaChapterNumbers(const QString& groupId);
    QCoro::Task<std::optional<QVariant>> doComicAnthology(const QVariantMap& fields);
    QCoro::Task<std::optional<bool>> pubMangaChapter(const QVariantMap& fields);
    QCoro::Task<std::optional<QVariant>> doFavoriteDynamic(const QString& proId);
    QCoro::Task<std::optional<QList<GroupModel>>> getFavoriteGroupsByTotal(const QString& cate);
    QCoro::Task<std::optional<bool>> moveFavoriteGroup(const QString& gid, const QString& cate,
                                                       const QString& wid);
    QCoro::Task<std::optional<PagingData<DynamicListModel>>> favoritePageDynamic(qint64 page,
                                                                                 const QString& groupId);
    QCoro::Task<std::optional<PagingData<MarketGoods>>> favoritePageGoods(qint64 page,
                                                                          const QString& groupId);
    QCoro::Task<std::optional<PagingData<PortfolioFlowModel>>>
    favoritePageFlowPortfolios(qint64 page, const QString& groupId);
    QCoro::Task<std::optional<bool>> doDeleteFavGood(const QString& wid);
    QCoro::Task<std::optional<GroupModel>> getGroupInfo(const QString& gid);
    QCoro::Task<std::optional<bool>> doSaveGroup(const QVariantMap& fields);
    QCoro::Task<std::optional<bool>> doDeleteGroup(const QString& gid, const QString& type);
    QCoro::Task<std::optional<bool>> sortGroups(const QString& gids);
    QCoro::Task<std::optional<PagingData<MineManuscriptModel>>> mineManuscript(qint64 page,
                                                                               const QString& command);
    QCoro::Task<std::optional<WatermarkModel>> watermark();
    QCoro::Task<std::optional<bool>> addWatermark(const QString& image);
    QCoro::Task<std::optional<bool>> deleteWatermark(const QString& wid);
    // ---- end of artworks, comics, activities, creators and favourites

    // ---- topics (api_service_topic.cpp) ---------------------------------------------
    QCoro::Task<std::optional<PagingData<TopicListModel>>> getTopicList(const PagingParams& paging);
    QCoro::Task<std::optional<QList<TopicListModel>>> getMyFollowTopics();
    QCoro::Task<std::optional<QList<TopicListModel>>> mineManagerTopics();
    QCoro::Task<std::optional<QList<TopicListModel>>> getRecommendTopics();
    QCoro::Task<std::optional<QList<TopicListModel>>> myUnFollowTalks();
    QCoro::Task<std::optional<QList<RecommendedTag>>> suggestionTopics();
    QCoro::Task<std::optional<TopicDetailModel>> getTipicDetail(const QString& id);
    QCoro::Task<std::optional<QVariant>> doFollowTipic(const QString& tid);
    QCoro::Task<std::optional<QVariant>> cancelFollowTipic(const QString& tid);
    QCoro::Task<std::optional<QVariant>> doBlackTopic(const QString& tid);
    QCoro::Task<std::optional<QVariant>> cancelBlackTipic(const QString& tid);
    QCoro::Task<std::optional<bool>> saveTopic(const QVariantMap& fields);
    QCoro::Task<std::optional<PagingData<HomeIllustrationModel>>> topicPortfolios(const PagingParams& paging);
    QCoro::Task<std::optional<bool>> deleteTipicDynamic(const QString& tid, const QString& id);
    QCoro::Task<std::optional<TopicManageMemberModel>> managerMember(const QString& id);
    QCoro::Task<std::optional<ApplyCollaboratorPlaneModel>> applyCollaboratorPlane(const QString& id);
    QCoro::Task<std::optional<bool>> applyCollaboratorSave(const QString& id, const QString& remark);
    QCoro::Task<std::optional<bool>> manageAuditCollaborator(const QString& id, const QString& aid,
                                                             const QString& state);
    QCoro::Task<std::optional<bool>> manageAddCollaborator(const QString& id, const QString& uid);
    QCoro::Task<std::optional<bool>> manageRemoveCollaborator(const QString& id, const QString& uid);
    QCoro::Task<std::optional<SignInTopicModel>> signInTopic(const QString& tid);
    QCoro::Task<std::optional<bool>> doTagClockIn(const QString& tid);
    QCoro::Task<std::optional<bool>> doTopicSignIn(const QString& tid, const QString& isSignIn);
    QCoro::Task<std::optional<PagingData<TopicStickersModel>>> topicStickers(const PagingParams& paging);
    QCoro::Task<std::optional<bool>> saveTopicStickers(const QVariantMap& fields);
    QCoro::Task<std::optional<bool>> receiveTopicSticker(const QString& tid, const QString& id);
    QCoro::Task<std::optional<bool>> deleteTopicStickers(const QString& tid, const QString& id);
    QCoro::Task<std::optional<bool>> receiveSticker(const QString& id, const QString& channelId);
    QCoro::Task<std::optional<bool>> saveTopicGames(const QVariantMap& fields);
    QCoro::Task<std::optional<bool>> deleteTopicGames(const QString& tid, const QString& id);
    QCoro::Task<std::optional<bool>> addTopicGoods(const QString& tid, const QString& gids);
    QCoro::Task<std::optional<bool>> topicAuthGoods(const QString& tid, const QString& ids,
                                                    const QString& tState);
    QCoro::Task<std::optional<bool>> topicDeleteGoods(const QString& tid, const QString& gid);
    QCoro::Task<std::optional<bool>> addTopicOCDesign(const QString& tid, const QString& gid);
    QCoro::Task<std::optional<bool>> deleteTopicOCDesign(const QString& tid, const QString& id);
    QCoro::Task<std::optional<bool>> setNotFollowRaffle(const QString& isNotFollowRaffle);
    QCoro::Task<std::optional<bool>> setNotFollowGoods(const QString& isNotFollowGoods);
    // ---- end of topics

    // ---- marketplace goods (api_service_goods.cpp) ----------------------------------
    // The new-goods notice flag as text ("1", "0"); "0" whenever the answer has none or the
    // call failed.
    QCoro::Task<QString> getNewNotice();
    // The three category tag groups; an empty list when the call failed or the answer holds
    // fewer than three groups.
    QCoro::Task<QList<QStringList>> getCateTags();
    // Schedules the sale of a reviewed goods item at `releaseAt` (whole seconds since the epoch).
    QCoro::Task<std::optional<bool>> setTimingGoods(const QString& id, const QDateTime& releaseAt);
    QCoro::Task<std::optional<PagingData<MarketGoods>>> getAllGoods(const PagingParams& paging);
    QCoro::Task<std::optional<PagingData<MarketGoods>>> mbShopProductsList(const PagingParams& paging);
    QCoro::Task<std::optional<QList<MarketGoods>>> getSellGoods();
    QCoro::Task<std::optional<MarketShowGood>> twoRowGoods(const QString& isOnSell);
    QCoro::Task<std::optional<QList<KeywordEntity>>> hotShopKeyWords();
    QCoro::Task<std::optional<ChowkDetailEntity>> chowkDetail(const QString& id, OnError onError = {});
    QCoro::Task<std::optional<SellLastEntity>> getGoodsSell(const QString& id);
    QCoro::Task<std::optional<DesignSellByMemberModel>> designSellByMember(const QString& gid);
    QCoro::Task<std::optional<PagingData<GoodsReviewListModel>>> getGoodsReviews(const PagingParams& paging);
    QCoro::Task<std::optional<ChowkCheckoutInfoEntity>> getChowkCheckoutInfo(const QString& id);
    QCoro::Task<std::optional<MarketGoods>> goodsInfoByColumn(const QString& id);
    QCoro::Task<std::optional<bool>> doLikeGoods(const QString& id);
    QCoro::Task<std::optional<bool>> restockNotice(const QString& gid);
    QCoro::Task<std::optional<bool>> shareGoodsDynamic(const QString& id);
    QCoro::Task<std::optional<bool>> topMeGoods(const QString& id);
    QCoro::Task<std::optional<bool>> hideGoodsDynamic();
    QCoro::Task<std::optional<bool>> publishGoods(const QVariantMap& fields);
    QCoro::Task<std::optional<bool>> saveQuickGoods(const QVariantMap& fields);
    QCoro::Task<std::optional<GoodsModifyEntity>> goodsModifyInfo(const QString& id);
    QCoro::Task<std::optional<bool>> doSellGoods(const QString& id, const QString& pubmod);
    QCoro::Task<std::optional<bool>> cancelUpSell(const QString& id);
    QCoro::Task<std::optional<bool>> pubGoods(const QString& id);
    QCoro::Task<std::optional<bool>> doDownGoods(const QString& id);
    QCoro::Task<std::optional<bool>> doDeleGoods(const QString& id);
    // ---- end of marketplace goods
};

} // namespace kavri

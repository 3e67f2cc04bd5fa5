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

// ---- records of the order, crowdfunding, plan, wallet, dress-up, OC and factory commands ----
struct BaseMemberModel;
struct CashoutListModel;
struct CenterTippingModel;
struct Character;
struct ChoosePlanModel;
struct CrowdFundOrderModel;
struct CrowdReviews;
struct CrowdsOrderModel;
struct DetailCrowdOrderModel;
struct DetailCrowdsModel;
struct DressCollectionDetailModel;
struct DressFrameModel;
struct DressHomeModel;
struct DressJobTitleModel;
struct DressMineKitModel;
struct DressMineOwnModel;
struct DressProductModel;
struct DressSkinCartsModel;
struct DressSkinDetailModel;
struct DressVipMallModel;
struct FactoryCategoryEntity;
struct FactoryHomeDataEntity;
struct FactoryProductsDetailsEntity;
struct FrameModelItem;
struct GoodsEntity;
struct IDAndName;
struct IncomeTransactionTotalModel;
struct InfoEndOrderModel;
struct InfoTippingModifyModel;
struct InviteMeModel;
struct KavriBalanceEntity;
struct ManageOcDesignModel;
struct MemberContractModel;
struct MinePlanModel;
struct MineSkinModel;
struct MineTransModel;
struct OcAllReplyModel;
struct OcDesignCateModel;
struct OcDesignDetailModel;
struct OcDesignEditInfo;
struct OcFriendModel;
struct OcReplyModel;
struct OcRewardRecordModel;
struct OcRewardWallModel;
struct OcStoryDetailModel;
struct OcStoryModel;
struct OrderCreateEntity;
struct OrderInfoEntity;
struct OrderListModel;
struct OrderReddotEntity;
struct OwnerOcModel;
struct PageGetMeTippingModel;
struct PageManageCrowdModel;
struct PageManageTippingModel;
struct PageMineCardsEntity;
struct PageMineGetCardsEntity;
struct PageMineShareCardsEntity;
struct PageMineUsedCardsEntity;
struct PageSentTaTippingModel;
struct PageSupportCrowdsModel;
struct PlanBarsModel;
struct PlanCateModel;
struct PlanDetailModel;
struct PlanListModel;
struct PlanOrderDetailModel;
struct PlanPlazaModel;
struct PlanReviewModel;
struct RefundInfoEntity;
struct RewardBoardTopModel;
struct RewardBoardTopsModel;
struct RewardModel;
struct RewardPanelModel;
struct RewardRecordModel;
struct SellerReviewListModel;
struct SponsorshipUnlockModel;
struct TierCrowdOrderModel;
struct TotalCrowdsOrdersModel;
struct TradeLogsEntity;
struct VipGoodsModel;
struct VipPageDepositsEntity;
struct WalletEntity;
struct WechatWithdrawal;
struct WorkShopListModel;
struct WxpayEntity;
// ---- end of those records ----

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
struct ActivityBannerModel;
struct ActivityDetailModel;
struct ActivityListModel;
struct ActivityPortfolioDetailModel;
struct ActivityPortfolioModel;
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
    // Plugs the sign-out command, the registration and the custom-emoji map into the
    // configuration holder, and the member record's command into UserManager.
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
    QCoro::Task<std::optional<PagingData<X>>> callPage(const PagingParams& paging,
                                                       CommandOptions options = {}) {
        options.bareParameters = true;
        return call<PagingData<X>>(paging.command, pagedParameters(paging), std::move(options));
    }

    // A command whose answer the caller does not use.
    QCoro::Task<void> callNone(const QString& command, const QVariantMap& params = {},
                               CommandOptions options = {});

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
    QCoro::Task<std::optional<LoginEntity>> checkSMSCode(const QString& phone, const QString& code,
                                                         const QString& type);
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
    QCoro::Task<std::optional<R>> upload2Image(const QByteArray& bytes, const QString& fileName,
                                               const QString& kind) {
        UploadForm form = uploadForm(fileName, kind);
        form.fileBytes = bytes;
        return requestClient().upload2<R>(std::move(form));
    }

    // Uploads a file ("video", "file" for voice clips) streamed from its path.
    template <class R = UploadImageEntity>
    QCoro::Task<std::optional<R>> uploadFile(const QString& path, const QString& fileName,
                                             const QString& kind) {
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
    QCoro::Task<std::optional<QList<ActivityBannerModel>>> getActivityBanners();
    QCoro::Task<std::optional<PagingData<ActivityListModel>>> getActivities(const PagingParams& paging);
    QCoro::Task<std::optional<ActivityDetailModel>> getActivityDetail(const QString& id);
    QCoro::Task<std::optional<PagingData<DynamicListModel>>> gamesDynamic(const PagingParams& paging);
    QCoro::Task<std::optional<PagingData<ActivityPortfolioModel>>>
    getActivityPortfolio(const PagingParams& paging);
    QCoro::Task<std::optional<ActivityPortfolioDetailModel>> getActivityPortfolioDetail(const QString& proId);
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
    QCoro::Task<std::optional<TopicDetailModel>> getTopicDetail(const QString& id);
    QCoro::Task<std::optional<QVariant>> doFollowTopic(const QString& tid);
    QCoro::Task<std::optional<QVariant>> cancelFollowTopic(const QString& tid);
    QCoro::Task<std::optional<QVariant>> doBlackTopic(const QString& tid);
    QCoro::Task<std::optional<QVariant>> cancelBlackTopic(const QString& tid);
    QCoro::Task<std::optional<bool>> saveTopic(const QVariantMap& fields);
    QCoro::Task<std::optional<PagingData<HomeIllustrationModel>>> topicPortfolios(const PagingParams& paging);
    QCoro::Task<std::optional<bool>> deleteTopicDynamic(const QString& tid, const QString& id);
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
    QCoro::Task<std::optional<bool>> doDeleteGoods(const QString& id);
    // ---- end of marketplace goods
    // ---- marketplace orders and refunds ----

    // The checkouts' order: a failure shows as an info toast and the checkout stops before paying.
    QCoro::Task<std::optional<OrderCreateEntity>> doCreateOrder(const QVariantMap& params);
    // The buyer's ("Type" 0) and the seller's ("Type" 1) order tabs; "Type" travels as a number.
    QCoro::Task<std::optional<PagingData<OrderListModel>>> pageOrders(const PagingParams& paging);
    QCoro::Task<std::optional<PagingData<SellerReviewListModel>>>
    getSellerReviews(const PagingParams& paging);
    QCoro::Task<std::optional<OrderReddotEntity>> getOrderReddot(const QString& groupId);
    QCoro::Task<std::optional<bool>> doOrderReddot(const QString& groupId, const QString& node);
    QCoro::Task<std::optional<OrderInfoEntity>> getOrderDetail(const QString& oid);
    // The same order detail, addressed by a shipping postponement request.
    QCoro::Task<std::optional<OrderInfoEntity>> goodsOrderInfo(const QString& pid);
    QCoro::Task<std::optional<RefundInfoEntity>> getRefundDetail(const QString& oid);
    QCoro::Task<std::optional<GoodsEntity>> getOrderGoodsSnapshot(const QString& id, const QString& oid);
    QCoro::Task<std::optional<bool>> doAcceptBuyer(const QString& oid);
    QCoro::Task<std::optional<bool>> doDelayOrderBuyer(const QString& oid);
    QCoro::Task<std::optional<bool>> doNoticeBuyer(const QString& oid);
    QCoro::Task<std::optional<bool>> doCancelBuyer(const QString& oid);
    QCoro::Task<std::optional<bool>> doCancelWithPayBuyer(const QString& oid);
    QCoro::Task<std::optional<bool>> doShipBuyer(const QString& oid, const QString& code);
    QCoro::Task<std::optional<bool>> doDeleteBuyer(const QString& oid);
    QCoro::Task<std::optional<bool>> removeOrderBuyer(const QString& oid);
    QCoro::Task<std::optional<bool>> doRestockBuyer(const QVariantMap& params);
    QCoro::Task<std::optional<bool>> doRefundBuyer(const QVariantMap& params);
    QCoro::Task<std::optional<bool>> doCancelRefundBuyer(const QString& oid);
    QCoro::Task<std::optional<bool>> doArbitralRefund(const QString& oid);
    QCoro::Task<std::optional<bool>> doReviewBuyer(const QVariantMap& params);
    QCoro::Task<std::optional<bool>> doConfirmSeller(const QString& oid);
    QCoro::Task<std::optional<bool>> doRejectSeller(const QString& oid);
    QCoro::Task<std::optional<bool>> doNoticeSeller(const QString& oid);
    QCoro::Task<std::optional<bool>> doModifySeller(const QString& oid, const QString& price);
    QCoro::Task<std::optional<bool>> doShipSeller(const QString& oid, const QString& code);
    QCoro::Task<std::optional<bool>> doShipOnLinkSeller(const QString& oid);
    QCoro::Task<std::optional<bool>> doShipDiySeller(const QVariantMap& params);
    QCoro::Task<std::optional<bool>> doRestockDiyOrderSeller(const QVariantMap& params);
    QCoro::Task<std::optional<bool>> doNoticeFinishSeller(const QString& oid);
    QCoro::Task<std::optional<bool>> delayOrderSeller(const QString& oid, const QString& days);
    QCoro::Task<std::optional<bool>> removeOrderSeller(const QString& oid);
    // Without a return address (the returned goods arrived), "addrId" travels as JSON null.
    QCoro::Task<std::optional<bool>> doAgreeRefundSeller(const QString& oid,
                                                         const std::optional<QString>& addrId);
    QCoro::Task<std::optional<bool>> doCalCelAutoRefundSeller(const QString& refundNumber);
    QCoro::Task<std::optional<bool>> postponedOrder(const QVariantMap& params);
    QCoro::Task<std::optional<bool>> agreePostponed(const QString& pid);
    QCoro::Task<std::optional<bool>> rejectPostponed(const QString& pid);
    QCoro::Task<std::optional<bool>> cancelPostponed(const QString& pid);

    // ---- crowdfunding campaigns ----

    QCoro::Task<std::optional<PagingData<CrowdsOrderModel>>> searchCrowds(const PagingParams& paging);
    QCoro::Task<std::optional<PagingData<PageManageCrowdModel>>> pageManageCrowds(const PagingParams& paging);
    QCoro::Task<std::optional<PagingData<PageSupportCrowdsModel>>>
    pageSupportCrowds(const PagingParams& paging);
    QCoro::Task<std::optional<QList<QString>>> crowdsCate();
    QCoro::Task<std::optional<DetailCrowdsModel>> detailCrowds(const QString& cid);
    QCoro::Task<std::optional<bool>> doFollowCrowds(const QString& cid);
    QCoro::Task<std::optional<DetailCrowdsModel>> infoCrowdsModify(const QString& cid);
    QCoro::Task<std::optional<bool>> saveCrowds(const QVariantMap& params);
    QCoro::Task<std::optional<bool>> saveCrowdGoods(const QVariantMap& params);
    QCoro::Task<std::optional<bool>> sellerRemoveCrowds(const QString& cid);
    // The campaign checkout's order: a failure shows as an info toast, before any payment.
    QCoro::Task<std::optional<OrderCreateEntity>> orderCrowds(const QVariantMap& params);
    QCoro::Task<std::optional<PagingData<CrowdFundOrderModel>>> pageCrowdsOrders(const PagingParams& paging);
    QCoro::Task<std::optional<TotalCrowdsOrdersModel>> totalCrowdsOrders(const QString& cid);
    QCoro::Task<std::optional<TierCrowdOrderModel>> tiersCrowdsOrders(const QString& cid, const QString& gid);
    QCoro::Task<std::optional<DetailCrowdOrderModel>> detailCrowdsOrders(const QString& oid);
    QCoro::Task<std::optional<bool>> buyerAcceptCrowdsOrder(const QString& oid);
    QCoro::Task<std::optional<bool>> buyerCancelCrowdsOrder(const QString& oid);
    QCoro::Task<std::optional<bool>> buyerRemoveCrowdsOrder(const QString& oid);
    // Sends the device information as it stands when the review goes out.
    QCoro::Task<std::optional<bool>> buyerReviewCrowdsOrder(const QString& oid, const QString& star,
                                                            const QString& content,
                                                            const QVariantList& image);
    QCoro::Task<std::optional<bool>> shipCrowdsOrders(const QString& oid, const QString& code);
    QCoro::Task<std::optional<bool>> shipOnlineCrowdsOrder(const QVariantMap& params);
    QCoro::Task<std::optional<PagingData<CrowdReviews>>> pageCrowdsReviews(const PagingParams& paging);

    // ---- commission plans ----

    QCoro::Task<std::optional<PagingData<PlanPlazaModel>>> planSquare(const PagingParams& paging);
    QCoro::Task<std::optional<PlanCateModel>> planCates();
    QCoro::Task<std::optional<PlanBarsModel>> planBars();
    QCoro::Task<std::optional<PlanDetailModel>> planDetail(const QString& id);
    QCoro::Task<std::optional<bool>> savePlan(const QVariantMap& params);
    QCoro::Task<std::optional<PagingData<MinePlanModel>>> minePlans(const PagingParams& paging);
    QCoro::Task<std::optional<PagingData<InviteMeModel>>> mineInvite(const PagingParams& paging);
    QCoro::Task<std::optional<PagingData<PlanListModel>>> minePlanEnList(const PagingParams& paging);
    QCoro::Task<std::optional<bool>> applyPlan(const QVariantMap& params);
    QCoro::Task<std::optional<bool>> doCanCeLenList(const QString& id);
    QCoro::Task<std::optional<bool>> rejectInvite(const QString& id);
    QCoro::Task<std::optional<bool>> doCancelInvite(const QString& id);
    QCoro::Task<std::optional<bool>> dosTopPlan(const QString& id);
    QCoro::Task<std::optional<bool>> doStartPlan(const QString& id);
    QCoro::Task<std::optional<bool>> doCancelPlan(const QString& id);
    QCoro::Task<std::optional<ChoosePlanModel>> choosePlan(const QString& id);
    QCoro::Task<std::optional<OrderCreateEntity>> doPayPlan(const QString& id, const QString& nid,
                                                            const QString& payment);
    QCoro::Task<std::optional<PlanOrderDetailModel>> planOrderDetail(const QString& id);
    QCoro::Task<std::optional<bool>> uploadNodeImages(const QString& id, const QString& pid,
                                                      const QVariantList& images);
    QCoro::Task<std::optional<bool>> confirmNodeImages(const QString& id, const QString& pid);
    QCoro::Task<std::optional<OrderCreateEntity>> confirmNodeWithPay(const QString& id, const QString& pid,
                                                                     const QString& payment);
    QCoro::Task<std::optional<bool>> applyAmountOrder(const QString& id, const QString& amount);
    QCoro::Task<std::optional<bool>> memberAmountOrder(const QString& id, const QString& amount);
    QCoro::Task<std::optional<OrderCreateEntity>> planAmountOrder(const QString& id, const QString& amount,
                                                                  const QString& payment);
    // The painter accepts; the owner accepting (agreeAmountOrder) gets an order to pay instead.
    QCoro::Task<std::optional<bool>> painterAgreeAmountOrder(const QString& id);
    QCoro::Task<std::optional<OrderCreateEntity>> agreeAmountOrder(const QString& id);
    QCoro::Task<std::optional<bool>> rejectAmountOrder(const QString& id);
    QCoro::Task<std::optional<bool>> cancelAmountOrder(const QString& id);
    QCoro::Task<std::optional<bool>> applyDaysOrder(const QString& id, const QString& endTime);
    QCoro::Task<std::optional<bool>> agreeDaysOrder(const QString& id);
    QCoro::Task<std::optional<bool>> rejectDaysOrder(const QString& id);
    QCoro::Task<std::optional<bool>> cancelDaysOrder(const QString& id);
    QCoro::Task<std::optional<bool>> applyEndOrder(const QVariantMap& params);
    QCoro::Task<std::optional<InfoEndOrderModel>> infoEndOrder(const QString& id);
    QCoro::Task<std::optional<bool>> agreeEndOrder(const QString& id);
    QCoro::Task<std::optional<bool>> rejectEndOrder(const QString& id);
    QCoro::Task<std::optional<bool>> cancelEndOrder(const QString& id);
    QCoro::Task<std::optional<bool>> reviewPlan(const QString& id, const QString& star,
                                                const QString& content);
    QCoro::Task<std::optional<QList<PlanReviewModel>>> planReviews(const QString& id);

    // ---- wallet, payment, membership and tipping ----

    // The payment commands show every failure as an info toast and claim it; none of them is
    // ever resent by the client, so one call is one payment attempt at the server.
    QCoro::Task<std::optional<KavriBalanceEntity>> getBalance();
    QCoro::Task<std::optional<bool>> doKvpay(const QString& bookNumber);
    QCoro::Task<std::optional<WxpayEntity>> doAlipay(const QVariantMap& params);
    QCoro::Task<std::optional<WxpayEntity>> doWxPay(const QVariantMap& params);
    QCoro::Task<std::optional<WxpayEntity>> doWxSignPay(const QVariantMap& params);
    // Ends the auto-renewal contract; the server knows which one.
    QCoro::Task<std::optional<bool>> deleteContractApp();
    QCoro::Task<std::optional<WalletEntity>> getWallet();
    QCoro::Task<std::optional<QList<IDAndName>>> incomeTransactionBars();
    // The balance page and the trade list ask the same totals under their own command names.
    QCoro::Task<std::optional<IncomeTransactionTotalModel>>
    incomeTransactionTotal(const QString& groupId, const QString& month, const QString& start,
                           const QString& end, const QString& command);
    QCoro::Task<std::optional<PagingData<TradeLogsEntity>>> pageTradeList(const PagingParams& paging);
    QCoro::Task<std::optional<PagingData<MineTransModel>>> mineTrans(const PagingParams& paging);
    QCoro::Task<std::optional<PagingData<CashoutListModel>>> pageCashoutList(const PagingParams& paging);
    QCoro::Task<std::optional<OrderCreateEntity>> kvDeposit(const QString& amount, const QString& payment);
    // Takes the amount first; the server's parameters name the channel first.
    QCoro::Task<std::optional<OrderCreateEntity>> marginDeposit(const QString& amount,
                                                                const QString& payment);
    QCoro::Task<std::optional<bool>> doWithdrawalMargin(const QVariantMap& params);
    QCoro::Task<std::optional<bool>> doSaveCashout(const QVariantMap& params);
    QCoro::Task<std::optional<WechatWithdrawal>> doWechatWithdrawal(const QString& wid);
    QCoro::Task<std::optional<bool>> doQueryTransfer(const QString& wid);
    QCoro::Task<std::optional<VipGoodsModel>> vipGoods();
    QCoro::Task<std::optional<OrderCreateEntity>> vipDeposit(const QString& gid, const QString& payment);
    QCoro::Task<std::optional<DressVipMallModel>> vipIndex();
    // The membership records and contracts are served whole: filters are not sent.
    QCoro::Task<std::optional<PagingData<VipPageDepositsEntity>>> pageDeposits(const PagingParams& paging);
    QCoro::Task<std::optional<PagingData<MemberContractModel>>> pageContracts(const PagingParams& paging);
    QCoro::Task<std::optional<bool>> saveVipColor(const QString& color);
    QCoro::Task<std::optional<bool>> saveVipStyle(const QString& style);
    QCoro::Task<std::optional<CenterTippingModel>> centerTipping();
    QCoro::Task<std::optional<PagingData<PageManageTippingModel>>>
    pageManageTipping(const PagingParams& paging);
    QCoro::Task<std::optional<InfoTippingModifyModel>> infoTippingModify(const QString& tid);
    QCoro::Task<std::optional<bool>> saveTipping(const QVariantMap& params);
    QCoro::Task<std::optional<bool>> hideTipping(const QString& tid, const QString& isHide);
    QCoro::Task<std::optional<bool>> removeTipping(const QString& tid);
    QCoro::Task<std::optional<bool>> sortTipping(const QString& tid, const QString& type);
    QCoro::Task<std::optional<bool>> modifyDefaultTipping(const QString& tid, const QString& title);
    QCoro::Task<std::optional<PagingData<InfoTippingModifyModel>>> pageTaTipping(const PagingParams& paging);
    // One scheme of a creator, asked without page keys; the answer is still a page.
    QCoro::Task<std::optional<PagingData<InfoTippingModifyModel>>> pageTaTippingById(const QString& tipId,
                                                                                     const QString& taId);
    QCoro::Task<std::optional<QList<InfoTippingModifyModel>>> allTaTipping(const QString& taId,
                                                                           const QString& tipId);
    QCoro::Task<std::optional<OrderCreateEntity>>
    orderTaTipping(const QString& tid, const QString& price, const QString& month, const QString& payment);
    QCoro::Task<std::optional<PagingData<PageGetMeTippingModel>>>
    pageGetTaTipping(const PagingParams& paging);
    QCoro::Task<std::optional<PagingData<PageSentTaTippingModel>>>
    pageSentTaTipping(const PagingParams& paging);
    QCoro::Task<std::optional<PagingData<BaseMemberModel>>> pageSponsorsTipping(const PagingParams& paging);
    QCoro::Task<std::optional<QList<SponsorshipUnlockModel>>> sponsorshipUnlock();

    // ---- dress-up, cards and job titles ----

    QCoro::Task<std::optional<DressHomeModel>> skinIndex();
    QCoro::Task<std::optional<PagingData<DressProductModel>>> skinSearch(const PagingParams& paging);
    QCoro::Task<std::optional<QList<DressProductModel>>> skinRecom(const QString& cate);
    // The item page leaves with its own dialog on failure, so it hands its callback through.
    QCoro::Task<std::optional<DressSkinDetailModel>> skinDetail(const QString& sid, OnError onError = {});
    QCoro::Task<std::optional<DressSkinCartsModel>> skinCarts();
    QCoro::Task<std::optional<bool>> skinaddcart(const QString& sid, const QString& quantity);
    QCoro::Task<std::optional<bool>> skinModCart(const QString& sid, const QString& quantity);
    QCoro::Task<std::optional<bool>> skinDelCart(const QString& ids);
    QCoro::Task<std::optional<OrderCreateEntity>> skinCreateOrder(const QString& ids, const QString& payment);
    QCoro::Task<std::optional<MineSkinModel>> mineSkin();
    QCoro::Task<std::optional<QList<DressMineOwnModel>>> mineCateSkins(const QString& cate);
    // After a checkout the bought items are worn at once, without a kind ("cate" travels as null).
    QCoro::Task<std::optional<bool>> usedSkin(const QString& pid, const std::optional<QString>& cate);
    QCoro::Task<std::optional<QList<DressFrameModel>>> mineSidebars();
    QCoro::Task<std::optional<QList<FrameModelItem>>> mineKitSidebars(const QString& pid);
    QCoro::Task<std::optional<DressMineKitModel>> mineKits();
    QCoro::Task<std::optional<DressCollectionDetailModel>> kitDetail(const QString& kid);
    QCoro::Task<std::optional<bool>> saveKits(const QVariantList& kits);
    QCoro::Task<std::optional<bool>> saveTopKits(const QString& ids);
    // The four card lists are served whole: filters are not sent.
    QCoro::Task<std::optional<PagingData<PageMineCardsEntity>>> pageMineCards(const PagingParams& paging);
    QCoro::Task<std::optional<PagingData<PageMineGetCardsEntity>>>
    pageMineGetCards(const PagingParams& paging);
    QCoro::Task<std::optional<PagingData<PageMineShareCardsEntity>>>
    pageMineShareCards(const PagingParams& paging);
    QCoro::Task<std::optional<PagingData<PageMineUsedCardsEntity>>>
    pageMineUsedCards(const PagingParams& paging);
    QCoro::Task<std::optional<bool>> usedCards(const QVariantMap& params);
    QCoro::Task<std::optional<bool>> shareCards(const QString& memberId, const QString& cardIds);
    QCoro::Task<std::optional<QList<DressJobTitleModel>>> jobTitleSetting();
    QCoro::Task<std::optional<QList<DressJobTitleModel>>> jobTitleRemaining();
    QCoro::Task<std::optional<bool>> saveJobTitle(const QString& jid);
    QCoro::Task<std::optional<bool>> receiveJobTitle(const QString& jid);

    // ---- original characters ----

    QCoro::Task<std::optional<OcDesignCateModel>> ocDesignCate(const QString& ocid);
    QCoro::Task<std::optional<OwnerOcModel>> ownerOC(const QString& uid);
    // The caller's record is the whole parameter object: nothing is added, not even "platform".
    QCoro::Task<std::optional<bool>> saveOC(const QVariantMap& params);
    QCoro::Task<std::optional<bool>> removeOC(const QString& ocid);
    QCoro::Task<std::optional<bool>> hideOC(const QString& ocid, const QString& isHide);
    QCoro::Task<std::optional<bool>> topOC(const QString& ocid, const QString& isTop);
    QCoro::Task<std::optional<bool>> ocAddPortfolios(const QString& ocid, const QString& proids);
    QCoro::Task<std::optional<bool>> ocRemovePortfolios(const QString& ocid, const QString& proids);
    QCoro::Task<std::optional<PagingData<Character>>> searchOC(const PagingParams& paging);
    // The periods are "week", "monthly" and "total"; the reward wall's are "daily", "monthly", "total".
    QCoro::Task<std::optional<QList<OcFriendModel>>>
    ocFriends(const QString& ocid, const QString& topType = QStringLiteral("week"));
    QCoro::Task<std::optional<OcRewardWallModel>>
    ocRewardWall(const QString& ocid, const QString& topType = QStringLiteral("daily"));
    QCoro::Task<std::optional<QList<RewardBoardTopsModel>>> rewardBoardTops(const QString& topType,
                                                                            const QString& date);
    QCoro::Task<std::optional<QList<RewardBoardTopModel>>> mineOCBoardTops(const QString& topType,
                                                                           const QString& date);
    QCoro::Task<std::optional<QList<RewardBoardTopModel>>> mineFollowOCBoardTops(const QString& topType,
                                                                                 const QString& date);
    QCoro::Task<std::optional<PagingData<OcAskModel>>> pageOCAsks(const PagingParams& paging);
    QCoro::Task<std::optional<OcAskModel>> getAsksDetail(const QString& askId);
    QCoro::Task<std::optional<bool>> saveOCAsk(const QString& ocid, const QString& contents);
    QCoro::Task<std::optional<bool>> ocAsksDelete(const QString& askId);
    QCoro::Task<std::optional<PagingData<OcReplyModel>>> ocReply(const PagingParams& paging);
    QCoro::Task<std::optional<PagingData<OcAllReplyModel>>> ocAllReplies(const PagingParams& paging);
    QCoro::Task<std::optional<bool>> addOCReply(const QVariantMap& params);
    QCoro::Task<std::optional<bool>> ocReplyDelete(const QString& replyId);
    QCoro::Task<std::optional<bool>> ocReplyLiked(const QString& replyId);
    QCoro::Task<std::optional<PagingData<OcStoryModel>>> ocTagsStoryWall(const PagingParams& paging);
    QCoro::Task<std::optional<OcStoryDetailModel>> ocStoryDetail(const QString& id);
    QCoro::Task<std::optional<bool>> saveOCStory(const QVariantMap& params);
    QCoro::Task<std::optional<bool>> ocStoryDelete(const QString& ids);
    // A toggle; callers flip their own like state and ignore the answer.
    QCoro::Task<std::optional<QVariant>> ocStoryLike(const QString& id);
    QCoro::Task<std::optional<PagingData<ManageOcDesignModel>>> manageOcDesign(const PagingParams& paging);
    QCoro::Task<std::optional<OcDesignDetailModel>> ocDesignDetail(const QString& gid);
    QCoro::Task<std::optional<OcDesignEditInfo>> ocDesignEditInfo(const QString& gid);
    QCoro::Task<std::optional<bool>> saveOCDesign(const QVariantMap& params);
    QCoro::Task<std::optional<OrderCreateEntity>> ocDesignCreateOrder(const QString& gid,
                                                                      const QString& payment);
    QCoro::Task<std::optional<RewardPanelModel>> rewardPanel(const QString& ocid);
    QCoro::Task<std::optional<RewardModel>> doReward(const QString& gid, const QString& ocid);
    // Buys gifts ("wxpay", "alipay", "kvpay") or takes the free daily ticket with "vip". An absent
    // goods id travels as the empty text and an absent quantity as "1".
    QCoro::Task<std::optional<OrderCreateEntity>>
    rewardCreateOrder(const std::optional<QString>& gid, const QString& payment,
                      const std::optional<QString>& quantity = std::nullopt);
    QCoro::Task<std::optional<PagingData<RewardRecordModel>>> pageRewardLogs(const PagingParams& paging);
    QCoro::Task<std::optional<PagingData<OcRewardRecordModel>>> ocRewardLogs(const PagingParams& paging);
    QCoro::Task<std::optional<bool>> deleteRewardLogs(const QString& ids);

    // ---- factory catalogue ----

    QCoro::Task<std::optional<FactoryHomeDataEntity>> getFactoryHomeData();
    QCoro::Task<std::optional<QList<FactoryCategoryEntity>>> getFactoryCateGory();
    QCoro::Task<std::optional<FactoryProductsDetailsEntity>> getFactoryProductsDetails(const QString& id);
    QCoro::Task<std::optional<PagingData<WorkShopListModel>>> getFactoryGoodsList(const PagingParams& paging);
    QCoro::Task<std::optional<PagingData<WorkShopListModel>>>
    getFavoriteByFactory(const PagingParams& paging);
    // A toggle: each call flips the favourite on the server; the answer goes to the caller as it came.
    QCoro::Task<std::optional<QVariant>> doFavoriteGoods(const QString& id);
    // ---- end of the order, crowdfunding, plan, wallet, dress-up, OC and factory commands ----
};

} // namespace kavri

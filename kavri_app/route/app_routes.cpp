#include "kavri_app/route/app_routes.h"

#include "kavri_app/component/placeholder_page.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/route/content_embed.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/utils/auth_middleware.h"

#include <QDebug>

namespace kavri {

namespace {

// clang-format off
const RouteRow kRows[] = {
    {"/home", "DesktopShell", "HomeBinding HomeIndexBinding ChowkIndexBinding DynamicHomeBinding ActivitiesIndexBinding PainterIndexBinding MessageIndexBinding MineIndexBinding OCRankBinding PortfolioHomeBinding", "none", "AuthMiddleware", "", EmbedKind::None},
    {"/onboarding", "OnboardingPage", "", "", "", "", EmbedKind::None},
    {"/splash", "SplashPage", "SplashBinding", "", "SplashAuthMiddleware", "", EmbedKind::None},
    {"/search", "SearchPage", "SearchBinding", "", "", "", EmbedKind::None},
    {"/search/common", "SearchCommonPage", "SearchCommonBinding", "", "", "", EmbedKind::None},
    {"/dynamic/detail", "DynamicDetailPage", "DynamicDetailBinding PublishFollowBinding", "none", "", "dynamic", EmbedKind::Reader},
    {"/dynamic/preview", "DynamicPreviewPage", "DynamicPreviewBinding CommentsListBinding", "", "", "", EmbedKind::None},
    {"/comments/list", "CommentsListPage", "CommentsListBinding PublishFollowBinding", "", "", "", EmbedKind::None},
    {"/comments/detail", "CommentsDetailPage", "CommentsDetailBinding PublishFollowBinding", "none", "", "commentsDetail", EmbedKind::ReaderLastPanel},
    {"/topic/detail", "TopicDetailPage", "TopicDetailBinding", "none", "", "topic", EmbedKind::Reader},
    {"/topic/setting", "TopicSettingPage", "TopicSettingBinding TopicAddListsBinding", "none", "", "topicSetting", EmbedKind::Reader},
    {"/activities/detail", "ActivitiesDetailPage", "ActivitiesDetailBinding", "none", "", "activitiesDetail", EmbedKind::Reader},
    {"/activities/portfolio", "ActivitiesPortfolioPage", "ActivitiesPortfolioBinding", "none", "", "activitiesPortfolio", EmbedKind::Reader},
    {"/painter/detail", "PainterDetailPage", "PainterDetailBinding", "none", "", "painter", EmbedKind::Reader},
    {"/factory", "FactoryIndexPage", "FactoryIndexBinding", "none", "", "factory", EmbedKind::Reader},
    {"/chowk/index", "ChowkIndexPage", "ChowkIndexBinding", "", "", "", EmbedKind::None},
    {"/chowk/search", "ChowkSearchPage", "ChowkSearchBinding", "", "", "", EmbedKind::None},
    {"/chowk/goods/history", "GoodsHistoryPage", "GoodsHistoryBinding", "", "", "goodsHistory", EmbedKind::Reader},
    {"/chowk/goods/list", "GoodsAllView", "GoodsAllBinding", "none", "", "goodsAll", EmbedKind::Reader},
    {"/chowk/goods/detail", "GoodsDetailPage", "GoodsDetailBinding", "none", "", "goods", EmbedKind::Reader},
    {"/chowk/goods/review", "GoodsReviewPage", "GoodsReviewBinding", "none", "", "goodsReview", EmbedKind::ReaderLastPanel},
    {"/portfolio/detail", "PortfolioDetailPage", "PortfolioDetailBinding", "none", "", "portfolio", EmbedKind::Reader},
    {"/complaints", "ComplaintsPage", "ComplaintsBinding", "none", "", "complaints", EmbedKind::ReaderLastPanel},
    {"/login/verify-code", "LoginVerifyCodePage", "LoginVerifyCodeBinding", "", "", "", EmbedKind::None},
    {"/login/password", "LoginPasswordPage", "LoginPasswordBinding", "", "", "", EmbedKind::None},
    {"/login/profile", "LoginProfilePage", "LoginProfileBinding", "", "", "", EmbedKind::None},
    {"/login/forget", "LoginForgetPage", "LoginForgetBinding", "", "", "", EmbedKind::None},
    {"/login/forget/verify_code", "LoginForgetCodePage", "LoginForgetCodeBinding", "", "", "", EmbedKind::None},
    {"/login/forget/password", "LoginForgetPasswordPage", "LoginForgetPasswordBinding", "", "", "", EmbedKind::None},
    {"/agreement/user", "AgreementUser", "", "", "", "", EmbedKind::None},
    {"/agreement/privacy", "AgreementPrivacy", "", "", "", "", EmbedKind::None},
    {"/agreement/service", "AgreementService", "", "", "", "", EmbedKind::None},
    {"/message/index", "MessageIndexPage", "MessageIndexBinding", "", "", "", EmbedKind::None},
    {"/message/list/:type", "MessageListPage", "MessageListBinding", "none", "", "messageList", EmbedKind::Reader},
    {"/message/review", "ReviewAndAtView", "ReviewAndAtBinding", "none", "", "messageReview", EmbedKind::Reader},
    {"/message/chat", "MessageChatPage", "MessageChatBinding", "none", "", "messageChat", EmbedKind::Content},
    {"/publish/dynamic", "PublishDynamicPage", "PublishDynamicBinding PublishFollowBinding PublishEmojiBinding", "none", "", "publishDynamic", EmbedKind::Content},
    {"/publish/dynamic_edit", "PublishDynamicEditPage", "PublishDynamicEditBinding PublishFollowBinding PublishEmojiBinding", "none", "", "publishDynamicEdit", EmbedKind::Content},
    {"/publish/portfolio", "PublishPortfolioPage", "PublishPortfolioBinding PublishFollowBinding PublishEmojiBinding", "none", "", "publishPortfolio", EmbedKind::Content},
    {"/publish/portfolio_edit", "PublishPortfolioEditPage", "PublishPortfolioEditBinding PublishFollowBinding PublishEmojiBinding", "none", "", "publishPortfolioEdit", EmbedKind::Content},
    {"/publish/goods", "PublishGoodsView", "PublishGoodsBinding", "none", "", "publishGoods", EmbedKind::Content},
    {"/publish/goods_type", "GoodsTypeSelectPage", "", "none", "", "publishGoodsType", EmbedKind::Content},
    {"/publish/activities", "PublishActivitiesPage", "PublishActivitiesBinding", "none", "", "publishActivity", EmbedKind::Content},
    {"/order/confirm", "OrderConfirmPage", "OrderConfirmBinding MineOrdersBuyBinding", "", "", "", EmbedKind::None},
    {"/chowk/checkout", "ChowkCheckoutView", "ChowkCheckoutBinding", "none", "", "chowkCheckout", EmbedKind::LastPanel},
    {"/mine/profile", "MineProfilePage", "MineProfileBinding", "", "", "mineProfile", EmbedKind::Reader},
    {"/mine/follow", "MineFollowPage", "MineFollowBinding", "none", "", "mineFollow", EmbedKind::Reader},
    {"/mine/goods", "MineGoodsPage", "MineGoodsBinding", "none", "", "mineGoods", EmbedKind::Reader},
    {"/mine/orders/buy", "MineOrdersBuyPage", "MineOrdersBuyBinding", "none", "", "mineOrdersBuy", EmbedKind::Reader},
    {"/mine/orders/sell", "MineOrdersSellPage", "MineOrdersSellBinding", "none", "", "mineOrdersSell", EmbedKind::Reader},
    {"/mine/orders/detail", "MineOrdersDetailPage", "MineOrdersDetailBinding", "none", "", "mineOrdersDetail", EmbedKind::Reader},
    {"/mine/orders/refund", "MineOrdersRefundPage", "MineOrdersRefundBinding", "", "", "", EmbedKind::None},
    {"/mine/orders/refund/detail", "MineOrdersRefundDetailPage", "MineOrdersRefundDetailBinding", "", "", "", EmbedKind::None},
    {"/mine/orders/review", "MineOrdersReviewPage", "MineOrdersReviewBinding", "", "", "", EmbedKind::None},
    {"/mine/orders/ship", "MineOrdersShipPage", "MineOrdersShipBinding", "", "", "", EmbedKind::None},
    {"/mine/orders/snapshot", "MineOrdersSnapshotPage", "MineOrdersSnapshotBinding", "", "", "", EmbedKind::None},
    {"/mine/portfolio", "MinePortfolioPage", "MinePortfolioBinding", "", "", "minePortfolio", EmbedKind::Reader},
    {"/mine/portfolio/send", "SendChoiceView", "SendChoiceBinding", "none", "", "portfolioSend", EmbedKind::LastPanel},
    {"/mine/choicePortfolio", "ChoiceMinePortfolioPage", "ChoiceMinePortfolioBinding", "", "", "", EmbedKind::None},
    {"/mine/favorites", "MineFavoritesPage", "MineFavoritesBinding MineFavoritesDynamicBinding MineFavoritesPortfolioBinding MineFavoritesGoodsBinding MineFavoritesFactoryBinding", "", "", "mineFavorites", EmbedKind::Reader},
    {"/mine/groups/:type", "MineGroupsPage", "MineGroupsBinding", "", "", "", EmbedKind::None},
    {"/mine/wallet", "MineWalletPage", "MineWalletBinding", "", "", "mineWallet", EmbedKind::Reader},
    {"/mine/wallet/cashout", "MineCashoutPage", "MineCashoutBinding", "", "", "", EmbedKind::None},
    {"/mine/wallet/outlist", "MineWalletOutlistPage", "MineWalletOutlistBinding", "", "", "", EmbedKind::None},
    {"/mine/wallet/tradelist", "MineWalletTradeListPage", "MineWalletTradeListBinding", "", "", "", EmbedKind::None},
    {"/mine/wallet/trade/detail", "MineWalletTradeDetailView", "MineWalletTradeDetailBinding", "", "", "", EmbedKind::None},
    {"/mine/wallet/balance", "MineWalletBalancePage", "MineWalletBalanceBinding", "", "", "", EmbedKind::None},
    {"/mine/wallet/recharge", "WalletRechargeView", "WalletRechargeBinding", "none", "", "walletRecharge", EmbedKind::LastPanel},
    {"/mine/black_room", "BlackRoomView", "BlackRoomBinding", "", "", "mineBlackRoom", EmbedKind::Reader},
    {"/mine/black_room/qa", "QuestionAnswerView", "QuestionAnswerBinding", "", "", "", EmbedKind::None},
    {"/settings", "SettingsIndexPage", "SettingsIndexBinding", "", "", "settings", EmbedKind::Reader},
    {"/settings/account", "SettingsAccount", "", "none", "", "settingsAccount", EmbedKind::Reader},
    {"/settings/black", "SettingsBlack", "", "none", "", "settingsBlack", EmbedKind::Reader},
    {"/settings/black/list/:type", "SettingsListBlackPage", "SettingsListBlackBinding", "", "", "", EmbedKind::None},
    {"/settings/password/update", "PasswordUpdatePage", "PasswordUpdateBinding", "", "", "", EmbedKind::None},
    {"/settings/account/update-phone", "AccountUpdatePhone", "", "", "", "", EmbedKind::None},
    {"/settings/account/logout", "AccountLogout", "", "", "", "", EmbedKind::None},
    {"/settings/address", "SettingsAddress", "", "none", "", "addressManage", EmbedKind::LastPanel},
    {"/settings/address/list/:type", "AddressListPage", "AddressListBinding", "none", "", "addressList", EmbedKind::LastPanel},
    {"/settings/address/add/:type", "AddressAddPage", "AddressAddBinding AddressListBinding OrderConfirmBinding", "none", "", "addressAdd", EmbedKind::LastPanel},
    {"/settings/binding", "SettingBindingPage", "SettingBindingBinding", "", "", "", EmbedKind::None},
    {"/settings/binding/idauth", "SettingBindingIdAuthPage", "SettingBindingIdAuthBinding", "", "", "", EmbedKind::None},
    {"/settings/about", "SettingsAboutPage", "SettingsAboutBinding", "none", "", "settingsAbout", EmbedKind::Reader},
    {"/settings/autoreply", "AutoReplyView", "", "none", "", "settingsAutoReply", EmbedKind::Reader},
    {"/settings/autoreply/manage", "ManageAutoReplyView", "ManageAutoReplyBinding", "", "", "", EmbedKind::None},
    {"/settings/autoreply/manageGoods", "ManageGoodsReplyView", "ManageGoodsReplyBinding", "", "", "", EmbedKind::None},
    {"/factory/products", "FactoryProductsView", "FactoryProductsBinding", "none", "", "factoryProducts", EmbedKind::Reader},
    {"/factory/designGeneral", "DesignGeneralView", "DesignGeneralBinding", "none", "", "designGeneral", EmbedKind::Reader},
    {"/factory/designOutline", "DesignOutlineView", "DesignOutlineBinding", "none", "", "designOutline", EmbedKind::Reader},
    {"/factory/popular/customization", "FactoryPopularCustomizationView", "FactoryPopularCustomizationBinding", "none", "", "factoryPopularCustomization", EmbedKind::Reader},
    {"/factory/popular/new", "FactoryNewProductTastingView", "FactoryNewProductTastingBinding", "none", "", "factoryPopularNew", EmbedKind::Reader},
    {"/factory/products/details", "FactoryProductsDetailsView", "FactoryProductsDetailsBinding", "none", "", "factoryProductDetail", EmbedKind::Reader},
    {"/factory/historical", "FactoryHistoricalRecords", "FactoryHistoricalRecordsBinding", "none", "", "factoryHistorical", EmbedKind::Reader},
    {"/factory/search", "FactorySearchPage", "FactorySearchBinding", "none", "", "factorySearch", EmbedKind::Reader},
    {"/factory/search/list", "FactorySearchListView", "FactorySearchListBinding", "", "", "", EmbedKind::None},
    {"/factory/details/pay_successPage", "PaySuccessPage", "", "none", "", "factoryPaySuccess", EmbedKind::Reader},
    {"/mine/orders/exchange_goods", "MineOrdersExchangeGoodsPage", "MineOrdersExchangeGoodsBinding", "", "", "", EmbedKind::None},
    {"/message/customer_service", "CustomerServiceView", "CustomerServiceBinding", "", "", "customerService", EmbedKind::Reader},
    {"/oc/add_oc", "AddOCView", "AddOCBinding", "none", "", "ocAdd", EmbedKind::LastPanel},
    {"/oc/add_oc/edit_oc_information", "EditOCInformationView", "EditOCInformationBinding", "none", "", "ocProfileEdit", EmbedKind::LastPanel},
    {"/oc/detail/oc_detail", "OCDetailView", "OCDetailBinding", "none", "", "ocDetail", EmbedKind::Reader},
    {"/oc/detail/oc_detail_association_creation", "OCDetailAssociationCreationView", "OCDetailAssociationCreationBinding", "", "", "", EmbedKind::None},
    {"/oc/my_oc", "MyOCView", "MyOCBinding", "none", "", "ocSelection", EmbedKind::LastPanel},
    {"/member_recharge", "MemberRechargeView", "MemberRechargeBinding", "", "", "memberRecharge", EmbedKind::Reader},
    {"/member_recharge/member_privilege_detail", "MemberPrivilegeDetailView", "MemberPrivilegeDetailBinding", "", "", "", EmbedKind::None},
    {"/member_recharge/renewal_record", "MemberRenewalManagementOpenRecord", "MemberRenewalManagementOpenRecordBinding", "", "", "", EmbedKind::None},
    {"/dress_main", "DressMainView", "DressMainBinding", "none", "", "dressMain", EmbedKind::Reader},
    {"/dress_main/prop", "DressMinePropView", "DressMinePropBinding", "", "", "dressMineProp", EmbedKind::Reader},
    {"/dress_main/prop/share", "ShareFriendListView", "ShareFriendListBinding", "", "", "", EmbedKind::None},
    {"/dress_details", "DressDetailsView", "DressDetailsBinding", "", "", "", EmbedKind::None},
    {"/dress_search", "DressSearchView", "DressSearchBinding", "", "", "", EmbedKind::None},
    {"/dress_mine", "DressMineView", "DressMineBinding", "", "", "dressMine", EmbedKind::Reader},
    {"/dress_mine_collection", "DressMineCollectionView", "DressMineCollectionBinding", "", "", "dressMineCollection", EmbedKind::Reader},
    {"/dress_mine/collection_top_display", "DressCollectionTopDisplaySettingView", "DressCollectionTopDisplaySettingBinding", "", "", "", EmbedKind::None},
    {"/dress_mine/collection/details", "DressMineCollectionDetailsView", "DressMineCollectionDetailsBinding", "", "", "", EmbedKind::None},
    {"/dress_mine/collection_sort", "DressCollectionSortSettingView", "DressCollectionSortSettingBinding", "", "", "", EmbedKind::None},
    {"/dress_mine/jobTitle", "DressMineJobTitleView", "DressMineJobTitleBinding", "", "", "dressMineJobTitle", EmbedKind::Reader},
    {"/dress_mine/collection_own", "DressMineOwnView", "DressMineOwnBinding", "", "", "dressMineOwn", EmbedKind::Reader},
    {"/dress_mine/emoji", "DressMineEmojiView", "DressMineEmojiBinding", "", "", "dressMineEmoji", EmbedKind::Reader},
    {"/dress_mine/emoji/add", "MineEmojiAddView", "MineEmojiAddBinding", "", "", "", EmbedKind::None},
    {"/dress_mine/collection_side_own", "DressMineOwnSideBars", "DressMineOwnSideBinding", "", "", "dressMineOwnSideBars", EmbedKind::Reader},
    {"/dress_mine/collection_side_change", "SideNumberChangeView", "SideNumberChangeBinding", "", "", "", EmbedKind::None},
    {"/dress/vip_mall", "VIPMallView", "VIPMallBinding", "", "", "", EmbedKind::None},
    {"/dress/vip_mall/search", "VipMallSearchView", "VipMallSearchBinding", "", "", "", EmbedKind::None},
    {"/dress_mine/sticker", "DressMineStickerView", "DressMineStickerBinding", "", "", "dressMineSticker", EmbedKind::Reader},
    {"/dress_mine/sticker_face", "DressMineStickerFaceView", "DressMineStickerFaceBinding", "", "", "dressMineStickerFace", EmbedKind::Reader},
    {"/mine/orders/extend_shipment", "ExtendShipmentView", "ExtendShipmentBinding", "", "", "", EmbedKind::None},
    {"/publish/select", "SelectProductView", "SelectProductBinding", "none", "", "publishSelectProduct", EmbedKind::Content},
    {"/oc/backpackRecord", "BackpackRecordView", "BackpackRecordBinding", "", "", "", EmbedKind::None},
    {"/oc/createOrder", "RewardCreateOrderView", "RewardCreateOrderBinding", "", "", "", EmbedKind::None},
    {"/oc/story", "OCStoryView", "OCStoryBinding", "", "", "", EmbedKind::None},
    {"/publish/story", "PublishStoryView", "PublishStoryBinding", "none", "", "publishStory", EmbedKind::Content},
    {"/oc/story/draft", "OCStoryDraftView", "", "none", "", "ocStoryDraft", EmbedKind::Content},
    {"/oc/ask", "OCAskView", "OCAskBinding", "", "", "", EmbedKind::None},
    {"/publish/ask", "PublishOCAskView", "PublishOCAskBinding", "", "", "", EmbedKind::None},
    {"/publish/design", "PublishOCDesignView", "PublishOCDesignBinding", "", "", "", EmbedKind::None},
    {"/oc/ask/detail", "AskDetailView", "AskDetailBinding", "", "", "", EmbedKind::None},
    {"/oc/ask/reply", "AskReplyView", "AskReplyBinding", "", "", "", EmbedKind::None},
    {"/message/ask", "AskView", "AskBinding", "none", "", "messageAsk", EmbedKind::Reader},
    {"/topic/clockIn", "TopicClockInView", "TopicClockInBinding", "none", "", "topicClockIn", EmbedKind::Content},
    {"/topic/editInformation", "TopicEditInformationView", "TopicEditInformationBinding", "none", "", "topicEditInformation", EmbedKind::Content},
    {"/topic/lastFollow", "LastFollowView", "LastFollowBinding", "", "", "", EmbedKind::None},
    {"/topic/reward/oc", "OCTopicRewardView", "OCTopicRewardBinding", "", "", "", EmbedKind::None},
    {"/topic/reward/super", "SuperTopicRewardView", "SuperTopicRewardBinding", "", "", "", EmbedKind::None},
    {"/topic/activityManagement", "TopicActivityManagementView", "TopicActivityManagementBinding", "", "", "", EmbedKind::None},
    {"/topic/createActivity", "TopicCreateActivityView", "TopicCreateActivityBinding", "", "", "", EmbedKind::None},
    {"/topic/productReview", "TopicProductReviewView", "TopicProductReviewBinding", "", "", "", EmbedKind::None},
    {"/topic/relatedProduct", "TopicRelatedProductView", "TopicRelatedProductBinding", "none", "", "topicRelatedProduct", EmbedKind::Content},
    {"/oc/story/detail", "OCStoryDetailView", "OCStoryDetailBinding", "", "", "", EmbedKind::None},
    {"/oc/productManagement", "OCProductManagementView", "OCProductManagementBinding", "", "", "", EmbedKind::None},
    {"/topic/storyManagement", "ManagementStoryView", "ManagementStoryBinding", "", "", "", EmbedKind::None},
    {"/oc/designDetail", "OCDesignDetailView", "OCDesignDetailBinding", "", "", "", EmbedKind::None},
    {"/oc/detail/allLogs", "OCRewardLogsAllView", "OCRewardLogsAllBinding", "", "", "", EmbedKind::None},
    {"/chowk/plan", "ChowkPlanPlazaView", "ChowkPlanPlazaBinding", "none", "", "planPlaza", EmbedKind::Reader},
    {"/chowk/plan/search", "PlanSearchPainterView", "PlanSearchPainterBinding", "none", "", "planSearch", EmbedKind::Reader},
    {"/publish/plan", "PublishPlanView", "PublishPlanBinding", "", "", "", EmbedKind::None},
    {"/chowk/plan/detail", "PlanDetailView", "PlanDetailBinding", "none", "", "planDetail", EmbedKind::Reader},
    {"/chowk/plan/apply", "ApplyForPlanView", "ApplyForPlanBinding", "", "", "", EmbedKind::None},
    {"/chowk/plan/ApplyList", "PlanApplyListView", "PlanApplyListBinding", "", "", "", EmbedKind::None},
    {"/chowk/plan/inciteMe", "PlanInviteMeView", "PlanInviteMeBinding", "none", "", "planInciteMe", EmbedKind::Reader},
    {"/chowk/plan/myPlan", "MyPlanView", "MyPlanBinding", "none", "", "planMyPlan", EmbedKind::Reader},
    {"/plan/order/create", "PlanCreateOrderView", "PlanCreateOrderBinding", "", "", "", EmbedKind::None},
    {"/plan/order/detail", "PlanOrderDetailView", "PlanOrderDetailBinding", "", "", "", EmbedKind::None},
    {"/plan/endApply", "PlanEndApplyView", "PlanEndApplyBinding", "", "", "", EmbedKind::None},
    {"/plan/endApply/detail", "PlanEndApplyDetailView", "PlanEndApplyDetailBinding", "", "", "", EmbedKind::None},
    {"/plan/amountApply/", "PlanAmountApplyView", "PlanAmountApplyBinding", "", "", "", EmbedKind::None},
    {"/oc/selectAssociated", "SelectAssociatedOCView", "SelectAssociatedOCBinding", "none", "", "selectAssociatedOc", EmbedKind::LastPanel},
    {"/invitationActivity", "InvitationActivityView", "InvitationActivityBinding", "", "", "invitationActivity", EmbedKind::Reader},
    {"/oc/archive", "OCArchiveView", "OCArchiveBinding", "none", "", "ocArchive", EmbedKind::Reader},
    {"/mine/manuscriptView", "MineManuscriptView", "MineManuscriptBinding", "none", "", "mineManuscript", EmbedKind::Reader},
    {"/mine/history", "MineHistoryView", "MineHistoryBinding", "none", "", "mineHistory", EmbedKind::Reader},
    {"/settings/binding/unbind", "UnbindView", "UnbindBinding", "", "", "", EmbedKind::None},
    {"/message/office_push", "OfficePushView", "OfficePushBinding", "none", "", "messageOfficePush", EmbedKind::Reader},
    {"/dynamic/timing", "TimingDynamicView", "TimingDynamicBinding", "", "", "", EmbedKind::None},
    {"/publish/comic_anthology", "CreateComicAnthologyView", "CreateComicAnthologyBinding", "", "", "", EmbedKind::None},
    {"/portfolio/rank", "PortfolioRankView", "PortfolioRankBinding", "none", "", "portfolioRank", EmbedKind::Reader},
    {"/comic/detail", "ComicDetailView", "ComicDetailBinding", "none", "", "comicDetail", EmbedKind::Reader},
    {"/comic/reader", "ComicReaderView", "ComicReaderBinding", "none", "", "comic", EmbedKind::Reader},
    {"/publish/comic_chapter", "CreateComicChapterView", "CreateComicChapterBinding", "", "", "", EmbedKind::None},
    {"/comic/comic_comment", "ComicCommentView", "ComicCommentBinding", "", "", "", EmbedKind::None},
    {"/message/addressBook", "AddressBookView", "AddressBookBinding", "", "", "addressBook", EmbedKind::Reader},
    {"/topic/seeAllTopic", "SeeAllTopicView", "SeeAllTopicBinding", "none", "", "seeAllTopic", EmbedKind::ReaderLastPanel},
    {"/settings/storageSpace", "StorageSpaceView", "StorageSpaceBinding", "", "", "settingsStorageSpace", EmbedKind::Reader},
    {"/settings/clearChatRecords", "ClearChatRecordsView", "ClearChatRecordsBinding", "", "", "", EmbedKind::None},
    {"/creatorDonation/center", "CreatorDonationCenterView", "CreatorDonationCenterBinding", "", "", "donationCenter", EmbedKind::Reader},
    {"/creatorDonation/scheme", "CreatorDonationSchemeView", "CreatorDonationSchemeBinding", "", "", "", EmbedKind::None},
    {"/publish/creatorDonation", "CreateCreatorDonationView", "CreateCreatorDonationBinding", "", "", "", EmbedKind::None},
    {"/settings/identityAuth", "IdentityAuthView", "IdentityAuthBinding", "", "", "identityAuth", EmbedKind::Reader},
    {"/settings/identityLabelApplication", "IdentityLabelApplicationView", "IdentityLabelApplicationBinding", "", "", "", EmbedKind::None},
    {"/chowk/productSelection", "ProductSelectionView", "ProductSelectionBinding", "", "", "", EmbedKind::None},
    {"/creatorDonation/tipping", "CreatorDonationTippingHomeView", "CreatorDonationTippingBinding", "", "", "", EmbedKind::None},
    {"/creatorDonation/checkout", "CreatorDonationCheckoutView", "CreatorDonationCheckoutBinding", "", "", "", EmbedKind::None},
    {"/creatorDonation/received", "ReceivedTippingView", "ReceivedTippingBinding", "", "", "", EmbedKind::None},
    {"/creatorDonation/subscribe", "SubscribeTippingView", "SubscribeTippingBinding", "", "", "", EmbedKind::None},
    {"/PhotoScreen", "PhotoScreen", "", "fade", "", "", EmbedKind::None},
    {"/chowk/crowdfunding/home", "CrowdfundingHomeView", "CrowdfundingHomeBinding", "none", "", "crowdfunding", EmbedKind::Reader},
    {"/chowk/crowdfunding/mine", "MineCrowdfundingView", "MineCrowdfundingBinding", "none", "", "crowdfundingMine", EmbedKind::Reader},
    {"/publish/crowdfunding", "PublishCrowdfundingView", "PublishCrowdfundingBinding", "", "", "", EmbedKind::None},
    {"/chowk/crowdfunding/detail", "CrowdfundingDetailView", "CrowdfundingDetailBinding", "none", "", "crowdfundingDetail", EmbedKind::Reader},
    {"/chowk/crowdfunding/orderDetail", "CrowdfundingOrderDetailView", "CrowdfundingOrderDetailBinding", "", "", "", EmbedKind::None},
    {"/chowk/crowdfunding/statistic", "CrowdfundingStatisticView", "CrowdfundingStatisticBinding", "", "", "", EmbedKind::None},
    {"/chowk/crowdfunding/shippingManagement", "CrowdShippingManagementView", "CrowdShippingManagementBinding", "", "", "", EmbedKind::None},
    {"/chowk/crowdfunding/watchReview", "CrowdReviewWatchView", "", "", "", "", EmbedKind::None},
    {"/chowk/crowdfunding/review", "CrowdReviewPage", "", "", "", "", EmbedKind::None},
    {"/chowk/crowdfunding/projectCommunication", "CrowdProjectCommunicationView", "CrowdProjectCommunicationBinding", "none", "", "crowdProjectCommunication", EmbedKind::Reader},
    {"/topic/mangeTeam", "TopicManageTeamView", "TopicManageTeamBinding", "", "", "", EmbedKind::None},
    {"/topic/applyCollaborator", "TopicApplyCollaboratorView", "TopicApplyCollaboratorBinding", "", "", "", EmbedKind::None},
    {"/publish/activities/dynamic", "PublishActivityDynamicView", "PublishActivityDynamicBinding PublishFollowBinding PublishEmojiBinding", "none", "", "publishActivityDynamic", EmbedKind::Content},
    {"/dynamic/sponsor", "DynamicSponsorView", "DynamicSponsorBinding", "", "", "", EmbedKind::None},
};
// clang-format on

// The column this route opens in while the shell is mounted; none over the window.
std::optional<PanelTarget> embedTarget(EmbedKind kind) {
    std::optional<PanelTarget> target;
    switch (kind) {
    case EmbedKind::None:
        break;
    case EmbedKind::Reader:
        if (shouldEmbedInReader())
            target = PanelTarget::reader;
        break;
    case EmbedKind::Content:
        if (shouldEmbedInThirdColumn())
            target = PanelTarget::thirdColumn;
        break;
    case EmbedKind::ReaderLastPanel:
        if (shouldEmbedInReader())
            target = lastPanelTarget();
        break;
    case EmbedKind::LastPanel:
        if (shouldEmbedInReader() || shouldEmbedInThirdColumn())
            target = lastPanelTarget();
        break;
    }
    if (!target || !di().find<ContentEmbedHost>())
        return std::nullopt;
    return target;
}

// Asks the shell, when it is mounted, whether this route opens in one of its columns.
QWidget* embedded(EmbedKind kind, const QString& contentType, const RouteInfo& route) {
    const std::optional<PanelTarget> target = embedTarget(kind);
    return target ? di().find<ContentEmbedHost>()->embedRouter(contentType, route, *target) : nullptr;
}

Binding bindingFor(const QString& name) {
    // Looked up when the route opens, so a binding registered by a library loaded later
    // still takes part.
    return [name](const RouteInfo& route) {
        if (Binding b = PageRegistry::instance().binding(name))
            b(route);
        else
            qWarning().noquote() << QStringLiteral("绑定尚未实现: ") + name + QStringLiteral(" (") +
                                        route.name + QStringLiteral(")");
    };
}

RouteEntry entryFor(const RouteRow& row, const std::shared_ptr<RouteGuard>& auth,
                    const std::shared_ptr<RouteGuard>& splash) {
    RouteEntry e;
    e.name = QString::fromLatin1(row.name);
    e.transition = QString::fromLatin1(row.transition);
    e.contentType = QString::fromLatin1(row.contentType);
    e.embed = row.embed;
    const QString guard = QString::fromLatin1(row.guard);
    if (guard == QLatin1String("AuthMiddleware"))
        e.guards.append(auth);
    else if (guard == QLatin1String("SplashAuthMiddleware"))
        e.guards.append(splash);
    // A route that opens in a column shows a one-frame stand-in, which hands the reference on
    // and pops its route: the column runs the bindings for the page it builds. Run for the
    // stand-in as well, they would register the page's controllers in the stand-in's route,
    // which takes them along when it pops (a chat's controller among them, from under its page).
    for (const QString& b : QString::fromLatin1(row.bindings).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        e.bindings.append([kind = e.embed, binding = bindingFor(b)](const RouteInfo& route) {
            if (!embedTarget(kind))
                binding(route);
        });
    const QString pageClass = QString::fromLatin1(row.page);
    e.page = [pageClass, kind = e.embed, contentType = e.contentType](const RouteInfo& route) -> QWidget* {
        if (QWidget* router = embedded(kind, contentType, route))
            return router;
        if (PageFactory f = PageRegistry::instance().page(pageClass))
            return f(route);
        return new PlaceholderPage(route.name);
    };
    return e;
}

const RouteTable& table() {
    static const RouteTable built = [] {
        RouteTable t;
        const auto auth = std::make_shared<AuthMiddleware>();
        const auto splash = std::make_shared<SplashAuthMiddleware>();
        for (const RouteRow& row : routeRows())
            t.add(entryFor(row, auth, splash));
        return t;
    }();
    return built;
}

} // namespace

const QList<RouteRow>& routeRows() {
    static const QList<RouteRow> rows(std::begin(kRows), std::end(kRows));
    return rows;
}

RouteTable getRoutes() {
    return table();
}

RouteTable getReaderRoutes(PageFactory entryPage) {
    RouteTable t = table();
    RouteEntry entry;
    entry.name = QStringLiteral("/reader/entry");
    entry.page = std::move(entryPage);
    t.add(std::move(entry));
    return t;
}

} // namespace kavri

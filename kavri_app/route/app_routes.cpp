/*
 * Holds the application's routes as rows of data and turns each row into a RouteEntry whose
 * bindings and page factory decide, at the moment the route opens, where the page goes.
 * embedTarget makes that decision from the row's embed kind and content kind and the current state
 * of the shell. The binding wrappers and the page factory both ask it, so they must be given the
 * same two values. Bindings and pages are known here only by enum name and are looked up in
 * PageRegistry on opening. The finished table is built once and handed out as copies, the reader's
 * copy with one extra entry.
 */
#include "kavri_app/route/app_routes.h"

#include "kavri_app/component/placeholder_page.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/route/content_embed.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/utils/auth_middleware.h"

#include <QDebug>

namespace kavri {

namespace {

// clang-format off
using B = BindingName;
using P = PageName;

// The columns are, in order: name, page, bindings, transition, guard, content kind, embed kind.
// They are filled by position, so a new row needs all seven in this order. Take "/dynamic/detail":
// two bindings, no transition, no guard, ContentType::dynamic, and EmbedKind::Reader, so it can
// open in the reader column. The last two belong together: a row with std::nullopt or with
// EmbedKind::None opens over the window whatever the other one says. Only "/home" and "/splash"
// name a guard. Transition and embed kind are independent: "/mine/profile" has the standard
// transition and still embeds in the reader.
const RouteRow kRows[] = {
    {"/home", P::DesktopShell, {B::HomeBinding, B::HomeIndexBinding, B::ChowkIndexBinding, B::DynamicHomeBinding, B::ActivitiesIndexBinding, B::PainterIndexBinding, B::MessageIndexBinding, B::MineIndexBinding, B::OCRankBinding, B::PortfolioHomeBinding}, Transition::none, Guard::auth, std::nullopt, EmbedKind::None},
    {"/onboarding", P::OnboardingPage, {}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/splash", P::SplashPage, {B::SplashBinding}, Transition::standard, Guard::splash, std::nullopt, EmbedKind::None},
    {"/search", P::SearchPage, {B::SearchBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/search/common", P::SearchCommonPage, {B::SearchCommonBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/dynamic/detail", P::DynamicDetailPage, {B::DynamicDetailBinding, B::PublishFollowBinding}, Transition::none, Guard::none, ContentType::dynamic, EmbedKind::Reader},
    {"/dynamic/preview", P::DynamicPreviewPage, {B::DynamicPreviewBinding, B::CommentsListBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/comments/list", P::CommentsListPage, {B::CommentsListBinding, B::PublishFollowBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/comments/detail", P::CommentsDetailPage, {B::CommentsDetailBinding, B::PublishFollowBinding}, Transition::none, Guard::none, ContentType::commentsDetail, EmbedKind::ReaderLastPanel},
    {"/topic/detail", P::TopicDetailPage, {B::TopicDetailBinding}, Transition::none, Guard::none, ContentType::topic, EmbedKind::Reader},
    {"/topic/setting", P::TopicSettingPage, {B::TopicSettingBinding, B::TopicAddListsBinding}, Transition::none, Guard::none, ContentType::topicSetting, EmbedKind::Reader},
    {"/activities/detail", P::ActivitiesDetailPage, {B::ActivitiesDetailBinding}, Transition::none, Guard::none, ContentType::activitiesDetail, EmbedKind::Reader},
    {"/activities/portfolio", P::ActivitiesPortfolioPage, {B::ActivitiesPortfolioBinding}, Transition::none, Guard::none, ContentType::activitiesPortfolio, EmbedKind::Reader},
    {"/painter/detail", P::PainterDetailPage, {B::PainterDetailBinding}, Transition::none, Guard::none, ContentType::painter, EmbedKind::Reader},
    {"/factory", P::FactoryIndexPage, {B::FactoryIndexBinding}, Transition::none, Guard::none, ContentType::factory, EmbedKind::Reader},
    {"/chowk/index", P::ChowkIndexPage, {B::ChowkIndexBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/chowk/search", P::ChowkSearchPage, {B::ChowkSearchBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/chowk/goods/history", P::GoodsHistoryPage, {B::GoodsHistoryBinding}, Transition::standard, Guard::none, ContentType::goodsHistory, EmbedKind::Reader},
    {"/chowk/goods/list", P::GoodsAllView, {B::GoodsAllBinding}, Transition::none, Guard::none, ContentType::goodsAll, EmbedKind::Reader},
    {"/chowk/goods/detail", P::GoodsDetailPage, {B::GoodsDetailBinding}, Transition::none, Guard::none, ContentType::goods, EmbedKind::Reader},
    {"/chowk/goods/review", P::GoodsReviewPage, {B::GoodsReviewBinding}, Transition::none, Guard::none, ContentType::goodsReview, EmbedKind::ReaderLastPanel},
    {"/portfolio/detail", P::PortfolioDetailPage, {B::PortfolioDetailBinding}, Transition::none, Guard::none, ContentType::portfolio, EmbedKind::Reader},
    {"/complaints", P::ComplaintsPage, {B::ComplaintsBinding}, Transition::none, Guard::none, ContentType::complaints, EmbedKind::ReaderLastPanel},
    {"/login/verify-code", P::LoginVerifyCodePage, {B::LoginVerifyCodeBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/login/password", P::LoginPasswordPage, {B::LoginPasswordBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/login/profile", P::LoginProfilePage, {B::LoginProfileBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/login/forget", P::LoginForgetPage, {B::LoginForgetBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/login/forget/verify_code", P::LoginForgetCodePage, {B::LoginForgetCodeBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/login/forget/password", P::LoginForgetPasswordPage, {B::LoginForgetPasswordBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/agreement/user", P::AgreementUser, {}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/agreement/privacy", P::AgreementPrivacy, {}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/agreement/service", P::AgreementService, {}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/message/index", P::MessageIndexPage, {B::MessageIndexBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/message/list/:type", P::MessageListPage, {B::MessageListBinding}, Transition::none, Guard::none, ContentType::messageList, EmbedKind::Reader},
    {"/message/review", P::ReviewAndAtView, {B::ReviewAndAtBinding}, Transition::none, Guard::none, ContentType::messageReview, EmbedKind::Reader},
    {"/message/chat", P::MessageChatPage, {B::MessageChatBinding}, Transition::none, Guard::none, ContentType::messageChat, EmbedKind::Content},
    {"/publish/dynamic", P::PublishDynamicPage, {B::PublishDynamicBinding, B::PublishFollowBinding, B::PublishEmojiBinding}, Transition::none, Guard::none, ContentType::publishDynamic, EmbedKind::Content},
    {"/publish/dynamic_edit", P::PublishDynamicEditPage, {B::PublishDynamicEditBinding, B::PublishFollowBinding, B::PublishEmojiBinding}, Transition::none, Guard::none, ContentType::publishDynamicEdit, EmbedKind::Content},
    {"/publish/portfolio", P::PublishPortfolioPage, {B::PublishPortfolioBinding, B::PublishFollowBinding, B::PublishEmojiBinding}, Transition::none, Guard::none, ContentType::publishPortfolio, EmbedKind::Content},
    {"/publish/portfolio_edit", P::PublishPortfolioEditPage, {B::PublishPortfolioEditBinding, B::PublishFollowBinding, B::PublishEmojiBinding}, Transition::none, Guard::none, ContentType::publishPortfolioEdit, EmbedKind::Content},
    {"/publish/goods", P::PublishGoodsView, {B::PublishGoodsBinding}, Transition::none, Guard::none, ContentType::publishGoods, EmbedKind::Content},
    {"/publish/goods_type", P::GoodsTypeSelectPage, {}, Transition::none, Guard::none, ContentType::publishGoodsType, EmbedKind::Content},
    {"/publish/activities", P::PublishActivitiesPage, {B::PublishActivitiesBinding}, Transition::none, Guard::none, ContentType::publishActivity, EmbedKind::Content},
    {"/order/confirm", P::OrderConfirmPage, {B::OrderConfirmBinding, B::MineOrdersBuyBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/chowk/checkout", P::ChowkCheckoutView, {B::ChowkCheckoutBinding}, Transition::none, Guard::none, ContentType::chowkCheckout, EmbedKind::LastPanel},
    {"/mine/profile", P::MineProfilePage, {B::MineProfileBinding}, Transition::standard, Guard::none, ContentType::mineProfile, EmbedKind::Reader},
    {"/mine/follow", P::MineFollowPage, {B::MineFollowBinding}, Transition::none, Guard::none, ContentType::mineFollow, EmbedKind::Reader},
    {"/mine/goods", P::MineGoodsPage, {B::MineGoodsBinding}, Transition::none, Guard::none, ContentType::mineGoods, EmbedKind::Reader},
    {"/mine/orders/buy", P::MineOrdersBuyPage, {B::MineOrdersBuyBinding}, Transition::none, Guard::none, ContentType::mineOrdersBuy, EmbedKind::Reader},
    {"/mine/orders/sell", P::MineOrdersSellPage, {B::MineOrdersSellBinding}, Transition::none, Guard::none, ContentType::mineOrdersSell, EmbedKind::Reader},
    {"/mine/orders/detail", P::MineOrdersDetailPage, {B::MineOrdersDetailBinding}, Transition::none, Guard::none, ContentType::mineOrdersDetail, EmbedKind::Reader},
    {"/mine/orders/refund", P::MineOrdersRefundPage, {B::MineOrdersRefundBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/mine/orders/refund/detail", P::MineOrdersRefundDetailPage, {B::MineOrdersRefundDetailBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/mine/orders/review", P::MineOrdersReviewPage, {B::MineOrdersReviewBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/mine/orders/ship", P::MineOrdersShipPage, {B::MineOrdersShipBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/mine/orders/snapshot", P::MineOrdersSnapshotPage, {B::MineOrdersSnapshotBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/mine/portfolio", P::MinePortfolioPage, {B::MinePortfolioBinding}, Transition::standard, Guard::none, ContentType::minePortfolio, EmbedKind::Reader},
    {"/mine/portfolio/send", P::SendChoiceView, {B::SendChoiceBinding}, Transition::none, Guard::none, ContentType::portfolioSend, EmbedKind::LastPanel},
    {"/mine/choicePortfolio", P::ChoiceMinePortfolioPage, {B::ChoiceMinePortfolioBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/mine/favorites", P::MineFavoritesPage, {B::MineFavoritesBinding, B::MineFavoritesDynamicBinding, B::MineFavoritesPortfolioBinding, B::MineFavoritesGoodsBinding, B::MineFavoritesFactoryBinding}, Transition::standard, Guard::none, ContentType::mineFavorites, EmbedKind::Reader},
    {"/mine/groups/:type", P::MineGroupsPage, {B::MineGroupsBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/mine/wallet", P::MineWalletPage, {B::MineWalletBinding}, Transition::standard, Guard::none, ContentType::mineWallet, EmbedKind::Reader},
    {"/mine/wallet/cashout", P::MineCashoutPage, {B::MineCashoutBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/mine/wallet/outlist", P::MineWalletOutlistPage, {B::MineWalletOutlistBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/mine/wallet/tradelist", P::MineWalletTradeListPage, {B::MineWalletTradeListBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/mine/wallet/trade/detail", P::MineWalletTradeDetailView, {B::MineWalletTradeDetailBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/mine/wallet/balance", P::MineWalletBalancePage, {B::MineWalletBalanceBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/mine/wallet/recharge", P::WalletRechargeView, {B::WalletRechargeBinding}, Transition::none, Guard::none, ContentType::walletRecharge, EmbedKind::LastPanel},
    {"/mine/black_room", P::BlackRoomView, {B::BlackRoomBinding}, Transition::standard, Guard::none, ContentType::mineBlackRoom, EmbedKind::Reader},
    {"/mine/black_room/qa", P::QuestionAnswerView, {B::QuestionAnswerBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/settings", P::SettingsIndexPage, {B::SettingsIndexBinding}, Transition::standard, Guard::none, ContentType::settings, EmbedKind::Reader},
    {"/settings/account", P::SettingsAccount, {}, Transition::none, Guard::none, ContentType::settingsAccount, EmbedKind::Reader},
    {"/settings/black", P::SettingsBlack, {}, Transition::none, Guard::none, ContentType::settingsBlack, EmbedKind::Reader},
    {"/settings/black/list/:type", P::SettingsListBlackPage, {B::SettingsListBlackBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/settings/password/update", P::PasswordUpdatePage, {B::PasswordUpdateBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/settings/account/update-phone", P::AccountUpdatePhone, {}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/settings/account/logout", P::AccountLogout, {}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/settings/address", P::SettingsAddress, {}, Transition::none, Guard::none, ContentType::addressManage, EmbedKind::LastPanel},
    {"/settings/address/list/:type", P::AddressListPage, {B::AddressListBinding}, Transition::none, Guard::none, ContentType::addressList, EmbedKind::LastPanel},
    {"/settings/address/add/:type", P::AddressAddPage, {B::AddressAddBinding, B::AddressListBinding, B::OrderConfirmBinding}, Transition::none, Guard::none, ContentType::addressAdd, EmbedKind::LastPanel},
    {"/settings/binding", P::SettingBindingPage, {B::SettingBindingBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/settings/binding/idauth", P::SettingBindingIdAuthPage, {B::SettingBindingIdAuthBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/settings/about", P::SettingsAboutPage, {B::SettingsAboutBinding}, Transition::none, Guard::none, ContentType::settingsAbout, EmbedKind::Reader},
    {"/settings/autoreply", P::AutoReplyView, {}, Transition::none, Guard::none, ContentType::settingsAutoReply, EmbedKind::Reader},
    {"/settings/autoreply/manage", P::ManageAutoReplyView, {B::ManageAutoReplyBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/settings/autoreply/manageGoods", P::ManageGoodsReplyView, {B::ManageGoodsReplyBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/factory/products", P::FactoryProductsView, {B::FactoryProductsBinding}, Transition::none, Guard::none, ContentType::factoryProducts, EmbedKind::Reader},
    {"/factory/designGeneral", P::DesignGeneralView, {B::DesignGeneralBinding}, Transition::none, Guard::none, ContentType::designGeneral, EmbedKind::Reader},
    {"/factory/designOutline", P::DesignOutlineView, {B::DesignOutlineBinding}, Transition::none, Guard::none, ContentType::designOutline, EmbedKind::Reader},
    {"/factory/popular/customization", P::FactoryPopularCustomizationView, {B::FactoryPopularCustomizationBinding}, Transition::none, Guard::none, ContentType::factoryPopularCustomization, EmbedKind::Reader},
    {"/factory/popular/new", P::FactoryNewProductTastingView, {B::FactoryNewProductTastingBinding}, Transition::none, Guard::none, ContentType::factoryPopularNew, EmbedKind::Reader},
    {"/factory/products/details", P::FactoryProductsDetailsView, {B::FactoryProductsDetailsBinding}, Transition::none, Guard::none, ContentType::factoryProductDetail, EmbedKind::Reader},
    {"/factory/historical", P::FactoryHistoricalRecords, {B::FactoryHistoricalRecordsBinding}, Transition::none, Guard::none, ContentType::factoryHistorical, EmbedKind::Reader},
    {"/factory/search", P::FactorySearchPage, {B::FactorySearchBinding}, Transition::none, Guard::none, ContentType::factorySearch, EmbedKind::Reader},
    {"/factory/search/list", P::FactorySearchListView, {B::FactorySearchListBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/factory/details/pay_successPage", P::PaySuccessPage, {}, Transition::none, Guard::none, ContentType::factoryPaySuccess, EmbedKind::Reader},
    {"/mine/orders/exchange_goods", P::MineOrdersExchangeGoodsPage, {B::MineOrdersExchangeGoodsBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/message/customer_service", P::CustomerServiceView, {B::CustomerServiceBinding}, Transition::standard, Guard::none, ContentType::customerService, EmbedKind::Reader},
    {"/oc/add_oc", P::AddOCView, {B::AddOCBinding}, Transition::none, Guard::none, ContentType::ocAdd, EmbedKind::LastPanel},
    {"/oc/add_oc/edit_oc_information", P::EditOCInformationView, {B::EditOCInformationBinding}, Transition::none, Guard::none, ContentType::ocProfileEdit, EmbedKind::LastPanel},
    {"/oc/detail/oc_detail", P::OCDetailView, {B::OCDetailBinding}, Transition::none, Guard::none, ContentType::ocDetail, EmbedKind::Reader},
    {"/oc/detail/oc_detail_association_creation", P::OCDetailAssociationCreationView, {B::OCDetailAssociationCreationBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/oc/my_oc", P::MyOCView, {B::MyOCBinding}, Transition::none, Guard::none, ContentType::ocSelection, EmbedKind::LastPanel},
    {"/member_recharge", P::MemberRechargeView, {B::MemberRechargeBinding}, Transition::standard, Guard::none, ContentType::memberRecharge, EmbedKind::Reader},
    {"/member_recharge/member_privilege_detail", P::MemberPrivilegeDetailView, {B::MemberPrivilegeDetailBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/member_recharge/renewal_record", P::MemberRenewalManagementOpenRecord, {B::MemberRenewalManagementOpenRecordBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/dress_main", P::DressMainView, {B::DressMainBinding}, Transition::none, Guard::none, ContentType::dressMain, EmbedKind::Reader},
    {"/dress_main/prop", P::DressMinePropView, {B::DressMinePropBinding}, Transition::standard, Guard::none, ContentType::dressMineProp, EmbedKind::Reader},
    {"/dress_main/prop/share", P::ShareFriendListView, {B::ShareFriendListBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/dress_details", P::DressDetailsView, {B::DressDetailsBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/dress_search", P::DressSearchView, {B::DressSearchBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/dress_mine", P::DressMineView, {B::DressMineBinding}, Transition::standard, Guard::none, ContentType::dressMine, EmbedKind::Reader},
    {"/dress_mine_collection", P::DressMineCollectionView, {B::DressMineCollectionBinding}, Transition::standard, Guard::none, ContentType::dressMineCollection, EmbedKind::Reader},
    {"/dress_mine/collection_top_display", P::DressCollectionTopDisplaySettingView, {B::DressCollectionTopDisplaySettingBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/dress_mine/collection/details", P::DressMineCollectionDetailsView, {B::DressMineCollectionDetailsBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/dress_mine/collection_sort", P::DressCollectionSortSettingView, {B::DressCollectionSortSettingBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/dress_mine/jobTitle", P::DressMineJobTitleView, {B::DressMineJobTitleBinding}, Transition::standard, Guard::none, ContentType::dressMineJobTitle, EmbedKind::Reader},
    {"/dress_mine/collection_own", P::DressMineOwnView, {B::DressMineOwnBinding}, Transition::standard, Guard::none, ContentType::dressMineOwn, EmbedKind::Reader},
    {"/dress_mine/emoji", P::DressMineEmojiView, {B::DressMineEmojiBinding}, Transition::standard, Guard::none, ContentType::dressMineEmoji, EmbedKind::Reader},
    {"/dress_mine/emoji/add", P::MineEmojiAddView, {B::MineEmojiAddBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/dress_mine/collection_side_own", P::DressMineOwnSideBars, {B::DressMineOwnSideBinding}, Transition::standard, Guard::none, ContentType::dressMineOwnSideBars, EmbedKind::Reader},
    {"/dress_mine/collection_side_change", P::SideNumberChangeView, {B::SideNumberChangeBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/dress/vip_mall", P::VIPMallView, {B::VIPMallBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/dress/vip_mall/search", P::VipMallSearchView, {B::VipMallSearchBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/dress_mine/sticker", P::DressMineStickerView, {B::DressMineStickerBinding}, Transition::standard, Guard::none, ContentType::dressMineSticker, EmbedKind::Reader},
    {"/dress_mine/sticker_face", P::DressMineStickerFaceView, {B::DressMineStickerFaceBinding}, Transition::standard, Guard::none, ContentType::dressMineStickerFace, EmbedKind::Reader},
    {"/mine/orders/extend_shipment", P::ExtendShipmentView, {B::ExtendShipmentBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/publish/select", P::SelectProductView, {B::SelectProductBinding}, Transition::none, Guard::none, ContentType::publishSelectProduct, EmbedKind::Content},
    {"/oc/backpackRecord", P::BackpackRecordView, {B::BackpackRecordBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/oc/createOrder", P::RewardCreateOrderView, {B::RewardCreateOrderBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/oc/story", P::OCStoryView, {B::OCStoryBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/publish/story", P::PublishStoryView, {B::PublishStoryBinding}, Transition::none, Guard::none, ContentType::publishStory, EmbedKind::Content},
    {"/oc/story/draft", P::OCStoryDraftView, {}, Transition::none, Guard::none, ContentType::ocStoryDraft, EmbedKind::Content},
    {"/oc/ask", P::OCAskView, {B::OCAskBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/publish/ask", P::PublishOCAskView, {B::PublishOCAskBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/publish/design", P::PublishOCDesignView, {B::PublishOCDesignBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/oc/ask/detail", P::AskDetailView, {B::AskDetailBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/oc/ask/reply", P::AskReplyView, {B::AskReplyBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/message/ask", P::AskView, {B::AskBinding}, Transition::none, Guard::none, ContentType::messageAsk, EmbedKind::Reader},
    {"/topic/clockIn", P::TopicClockInView, {B::TopicClockInBinding}, Transition::none, Guard::none, ContentType::topicClockIn, EmbedKind::Content},
    {"/topic/editInformation", P::TopicEditInformationView, {B::TopicEditInformationBinding}, Transition::none, Guard::none, ContentType::topicEditInformation, EmbedKind::Content},
    {"/topic/lastFollow", P::LastFollowView, {B::LastFollowBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/topic/reward/oc", P::OCTopicRewardView, {B::OCTopicRewardBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/topic/reward/super", P::SuperTopicRewardView, {B::SuperTopicRewardBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/topic/activityManagement", P::TopicActivityManagementView, {B::TopicActivityManagementBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/topic/createActivity", P::TopicCreateActivityView, {B::TopicCreateActivityBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/topic/productReview", P::TopicProductReviewView, {B::TopicProductReviewBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/topic/relatedProduct", P::TopicRelatedProductView, {B::TopicRelatedProductBinding}, Transition::none, Guard::none, ContentType::topicRelatedProduct, EmbedKind::Content},
    {"/oc/story/detail", P::OCStoryDetailView, {B::OCStoryDetailBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/oc/productManagement", P::OCProductManagementView, {B::OCProductManagementBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/topic/storyManagement", P::ManagementStoryView, {B::ManagementStoryBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/oc/designDetail", P::OCDesignDetailView, {B::OCDesignDetailBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/oc/detail/allLogs", P::OCRewardLogsAllView, {B::OCRewardLogsAllBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/chowk/plan", P::ChowkPlanPlazaView, {B::ChowkPlanPlazaBinding}, Transition::none, Guard::none, ContentType::planPlaza, EmbedKind::Reader},
    {"/chowk/plan/search", P::PlanSearchPainterView, {B::PlanSearchPainterBinding}, Transition::none, Guard::none, ContentType::planSearch, EmbedKind::Reader},
    {"/publish/plan", P::PublishPlanView, {B::PublishPlanBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/chowk/plan/detail", P::PlanDetailView, {B::PlanDetailBinding}, Transition::none, Guard::none, ContentType::planDetail, EmbedKind::Reader},
    {"/chowk/plan/apply", P::ApplyForPlanView, {B::ApplyForPlanBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/chowk/plan/ApplyList", P::PlanApplyListView, {B::PlanApplyListBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/chowk/plan/inciteMe", P::PlanInviteMeView, {B::PlanInviteMeBinding}, Transition::none, Guard::none, ContentType::planInciteMe, EmbedKind::Reader},
    {"/chowk/plan/myPlan", P::MyPlanView, {B::MyPlanBinding}, Transition::none, Guard::none, ContentType::planMyPlan, EmbedKind::Reader},
    {"/plan/order/create", P::PlanCreateOrderView, {B::PlanCreateOrderBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/plan/order/detail", P::PlanOrderDetailView, {B::PlanOrderDetailBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/plan/endApply", P::PlanEndApplyView, {B::PlanEndApplyBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/plan/endApply/detail", P::PlanEndApplyDetailView, {B::PlanEndApplyDetailBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/plan/amountApply/", P::PlanAmountApplyView, {B::PlanAmountApplyBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/oc/selectAssociated", P::SelectAssociatedOCView, {B::SelectAssociatedOCBinding}, Transition::none, Guard::none, ContentType::selectAssociatedOc, EmbedKind::LastPanel},
    {"/invitationActivity", P::InvitationActivityView, {B::InvitationActivityBinding}, Transition::standard, Guard::none, ContentType::invitationActivity, EmbedKind::Reader},
    {"/oc/archive", P::OCArchiveView, {B::OCArchiveBinding}, Transition::none, Guard::none, ContentType::ocArchive, EmbedKind::Reader},
    {"/mine/manuscriptView", P::MineManuscriptView, {B::MineManuscriptBinding}, Transition::none, Guard::none, ContentType::mineManuscript, EmbedKind::Reader},
    {"/mine/history", P::MineHistoryView, {B::MineHistoryBinding}, Transition::none, Guard::none, ContentType::mineHistory, EmbedKind::Reader},
    {"/settings/binding/unbind", P::UnbindView, {B::UnbindBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/message/office_push", P::OfficePushView, {B::OfficePushBinding}, Transition::none, Guard::none, ContentType::messageOfficePush, EmbedKind::Reader},
    {"/dynamic/timing", P::TimingDynamicView, {B::TimingDynamicBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/publish/comic_anthology", P::CreateComicAnthologyView, {B::CreateComicAnthologyBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/portfolio/rank", P::PortfolioRankView, {B::PortfolioRankBinding}, Transition::none, Guard::none, ContentType::portfolioRank, EmbedKind::Reader},
    {"/comic/detail", P::ComicDetailView, {B::ComicDetailBinding}, Transition::none, Guard::none, ContentType::comicDetail, EmbedKind::Reader},
    {"/comic/reader", P::ComicReaderView, {B::ComicReaderBinding}, Transition::none, Guard::none, ContentType::comic, EmbedKind::Reader},
    {"/publish/comic_chapter", P::CreateComicChapterView, {B::CreateComicChapterBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/comic/comic_comment", P::ComicCommentView, {B::ComicCommentBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/message/addressBook", P::AddressBookView, {B::AddressBookBinding}, Transition::standard, Guard::none, ContentType::addressBook, EmbedKind::Reader},
    {"/topic/seeAllTopic", P::SeeAllTopicView, {B::SeeAllTopicBinding}, Transition::none, Guard::none, ContentType::seeAllTopic, EmbedKind::ReaderLastPanel},
    {"/settings/storageSpace", P::StorageSpaceView, {B::StorageSpaceBinding}, Transition::standard, Guard::none, ContentType::settingsStorageSpace, EmbedKind::Reader},
    {"/settings/clearChatRecords", P::ClearChatRecordsView, {B::ClearChatRecordsBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/creatorDonation/center", P::CreatorDonationCenterView, {B::CreatorDonationCenterBinding}, Transition::standard, Guard::none, ContentType::donationCenter, EmbedKind::Reader},
    {"/creatorDonation/scheme", P::CreatorDonationSchemeView, {B::CreatorDonationSchemeBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/publish/creatorDonation", P::CreateCreatorDonationView, {B::CreateCreatorDonationBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/settings/identityAuth", P::IdentityAuthView, {B::IdentityAuthBinding}, Transition::standard, Guard::none, ContentType::identityAuth, EmbedKind::Reader},
    {"/settings/identityLabelApplication", P::IdentityLabelApplicationView, {B::IdentityLabelApplicationBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/chowk/productSelection", P::ProductSelectionView, {B::ProductSelectionBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/creatorDonation/tipping", P::CreatorDonationTippingHomeView, {B::CreatorDonationTippingBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/creatorDonation/checkout", P::CreatorDonationCheckoutView, {B::CreatorDonationCheckoutBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/creatorDonation/received", P::ReceivedTippingView, {B::ReceivedTippingBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/creatorDonation/subscribe", P::SubscribeTippingView, {B::SubscribeTippingBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/PhotoScreen", P::PhotoScreen, {}, Transition::fade, Guard::none, std::nullopt, EmbedKind::None},
    {"/chowk/crowdfunding/home", P::CrowdfundingHomeView, {B::CrowdfundingHomeBinding}, Transition::none, Guard::none, ContentType::crowdfunding, EmbedKind::Reader},
    {"/chowk/crowdfunding/mine", P::MineCrowdfundingView, {B::MineCrowdfundingBinding}, Transition::none, Guard::none, ContentType::crowdfundingMine, EmbedKind::Reader},
    {"/publish/crowdfunding", P::PublishCrowdfundingView, {B::PublishCrowdfundingBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/chowk/crowdfunding/detail", P::CrowdfundingDetailView, {B::CrowdfundingDetailBinding}, Transition::none, Guard::none, ContentType::crowdfundingDetail, EmbedKind::Reader},
    {"/chowk/crowdfunding/orderDetail", P::CrowdfundingOrderDetailView, {B::CrowdfundingOrderDetailBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/chowk/crowdfunding/statistic", P::CrowdfundingStatisticView, {B::CrowdfundingStatisticBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/chowk/crowdfunding/shippingManagement", P::CrowdShippingManagementView, {B::CrowdShippingManagementBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/chowk/crowdfunding/watchReview", P::CrowdReviewWatchView, {}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/chowk/crowdfunding/review", P::CrowdReviewPage, {}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/chowk/crowdfunding/projectCommunication", P::CrowdProjectCommunicationView, {B::CrowdProjectCommunicationBinding}, Transition::none, Guard::none, ContentType::crowdProjectCommunication, EmbedKind::Reader},
    {"/topic/mangeTeam", P::TopicManageTeamView, {B::TopicManageTeamBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/topic/applyCollaborator", P::TopicApplyCollaboratorView, {B::TopicApplyCollaboratorBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/publish/activities/dynamic", P::PublishActivityDynamicView, {B::PublishActivityDynamicBinding, B::PublishFollowBinding, B::PublishEmojiBinding}, Transition::none, Guard::none, ContentType::publishActivityDynamic, EmbedKind::Content},
    {"/dynamic/sponsor", P::DynamicSponsorView, {B::DynamicSponsorBinding}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/publish/select_view_type", P::SelectViewType, {}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
    {"/oc/designRefuse", P::OCDressRefuseView, {}, Transition::standard, Guard::none, std::nullopt, EmbedKind::None},
};
// clang-format on

// The column this route opens in while the shell is mounted; none over the window, and none
// for a route without a content kind.
std::optional<PanelTarget> embedTarget(EmbedKind kind, std::optional<ContentType> contentType) {
    // A column needs a content kind to be told what it shows, and embedded() dereferences the
    // optional on the strength of this test. "/search", whose row has std::nullopt, leaves here
    // before the state of the shell is asked at all.
    if (!contentType)
        return std::nullopt;
    // Opened from a full-window page, a route shows over the window where the user is, not in a
    // column hidden beneath that page.
    if (panelShellCovered())
        return std::nullopt;
    // Stays empty unless a case below both matches the kind and passes its test on the shell.
    // Empty is the answer "open over the window", so a column that is not available needs no
    // branch of its own: the case simply breaks with nothing set.
    std::optional<PanelTarget> target;
    // The kind settles two separate things: which columns must be available, and which column is
    // then used. ReaderLastPanel and LastPanel share the destination but not the condition. There
    // is no default, so a compiler that checks switches over enums can point out a newly added
    // kind; until it gets a case, such a kind leaves the target empty and its routes open over the
    // window.
    switch (kind) {
    case EmbedKind::None:
        break;
    case EmbedKind::Reader:
        // Asked each time, not remembered, because the answer can change between two openings of
        // the same route. When it is false, "/topic/detail" gets no target and is built as an
        // ordinary page over the window.
        if (shouldEmbedInReader())
            target = PanelTarget::reader;
        break;
    case EmbedKind::Content:
        // The Content kind depends on the third column alone. An available reader does not help
        // it: "/message/chat" opens over the window when this test fails, even if
        // shouldEmbedInReader() would be true.
        if (shouldEmbedInThirdColumn())
            target = PanelTarget::thirdColumn;
        break;
    case EmbedKind::ReaderLastPanel:
        // The condition is the reader's, the destination is not: for "/comments/detail" the reader
        // test has to pass, and then lastPanelTarget() picks the column in place of
        // PanelTarget::reader. Changing the test to the one LastPanel uses would let these routes
        // embed where only the third column is available.
        if (shouldEmbedInReader())
            target = lastPanelTarget();
        break;
    case EmbedKind::LastPanel:
        // The widest condition of the four embedding kinds: one of the two columns is enough. With
        // no reader but a third column available, "/oc/add_oc" still gets a target, while
        // "/comments/detail" with its ReaderLastPanel kind would not. The second test runs only
        // when the first is false.
        if (shouldEmbedInReader() || shouldEmbedInThirdColumn())
            target = lastPanelTarget();
        break;
    }
    // A target is of use only when a host is registered to carry it out, so the container is asked
    // last, and only if a case chose a column. embedded() relies on this check: it dereferences
    // the result of the same lookup without testing it again. Removing the host test here would
    // turn an absent shell into a null dereference there, where now the route just opens over the
    // window.
    if (!target || !di().find<ContentEmbedHost>())
        return std::nullopt;
    return target;
}

// Asks the shell, when it is mounted, whether this route opens in one of its columns.
QWidget* embedded(EmbedKind kind, std::optional<ContentType> contentType, const RouteInfo& route) {
    // The decision is taken afresh here, separately from the one the binding wrappers took for the
    // same route. Both go through embedTarget with the values of one row, so as long as the shell
    // has not changed between them they agree.
    const std::optional<PanelTarget> target = embedTarget(kind, contentType);
    // A set target implies that the content kind is set and that the host was found, which is why
    // both are dereferenced without a test. The whole RouteInfo goes along, since the column has
    // to build the page for this very route. Null, whether from the missing target or from
    // embedRouter itself, tells the page factory in entryFor to build the page in place.
    return target ? di().find<ContentEmbedHost>()->embedRouter(*contentType, route, *target) : nullptr;
}

} // namespace

// Turns a binding's enum name into a callable. The closure keeps only the name, by value, so it
// can be stored in a table and called long after this function has returned. It makes no decision
// about columns: the caller adds that, as entryFor does. Being outside the unnamed namespace, it
// can also be used from other source files.
Binding bindingFor(BindingName name) {
    // Looked up when the route opens, so a binding registered by a library loaded later
    // still takes part.
    return [name](const RouteInfo& route) {
        // An empty Binding means that nothing is registered under this name. That is reported in
        // the log with the binding's and the route's name and is otherwise no failure: nothing is
        // thrown, and the route's other bindings and its page are not held up by it. A page that
        // depends on the missing binding then has to do without what it would have registered.
        if (Binding b = PageRegistry::instance().binding(name))
            b(route);
        else
            qWarning().noquote() << QStringLiteral("绑定尚未实现: ") + nameOf(name) + QStringLiteral(" (") +
                                        route.name + QStringLiteral(")");
    };
}

namespace {

// Maps a row's guard to the object that enforces it. Null means "no guard" and is an ordinary
// result, so a caller has to test for it before storing the pointer, as entryFor does.
std::shared_ptr<RouteGuard> guardOf(Guard guard) {
    // Both guards are created on the first call, whichever value was asked for, and live until the
    // program ends. Entries hold shared pointers to these same objects, and copying a route table
    // copies the pointers, not the guards. Any state put into a guard would therefore be shared by
    // every route and every table that uses it.
    static const auto auth = std::make_shared<AuthMiddleware>();
    static const auto splash = std::make_shared<SplashAuthMiddleware>();
    // Every case returns directly, so the enum value alone decides. A new Guard value needs a case
    // here; without one it falls through to the null at the end, and its routes would open with no
    // guard at all.
    switch (guard) {
    case Guard::none:
        return nullptr;
    case Guard::auth:
        return auth;
    case Guard::splash:
        return splash;
    }
    // Reached only with a value that has no case above. It also gives the function a return on
    // every path, which the compiler cannot deduce from the switch alone, as an enum may hold a
    // value outside its enumerators.
    return nullptr;
}

// Builds one table entry from one row. Plain values are copied, and whatever depends on the moment
// of opening is wrapped in a closure: whether the route embeds, which binding is registered, which
// page factory is registered. Nothing of the shell or the registry is touched while the table is
// built, so it can be built before either is ready.
RouteEntry entryFor(const RouteRow& row) {
    RouteEntry e;
    // Each byte of the row's name becomes one character, which is right for the plain ASCII paths
    // used in the rows. A path with other characters, written in a UTF-8 source, would come out
    // garbled. Parameter parts such as ":type" in "/message/list/:type" are passed on exactly as
    // written.
    e.name = QString::fromLatin1(row.name);
    e.transition = row.transition;
    // This and the embed kind have to be set before the closures below are made, since those copy
    // them out of the entry and not out of the row. If the two assignments were moved below the
    // loop, the closures would capture the values of a fresh RouteEntry, and the choice of a
    // column would no longer follow the row.
    e.contentType = row.contentType;
    e.embed = row.embed;
    // A null guard is left out instead of being appended, so the list never holds a null pointer
    // from here. "/home" ends up with one guard, "/search" with an empty list.
    if (auto guard = guardOf(row.guard))
        e.guards.append(std::move(guard));
    // A route that opens in a column shows a one-frame stand-in, which hands the reference on
    // and pops its route: the column runs the bindings for the page it builds. Were they run for
    // the stand-in as well, they would register the page's controllers in the stand-in's route,
    // which takes them along when it pops (a chat's controller among them, from under its page).
    for (BindingName b : row.bindings)
        e.bindings.append(
            [kind = e.embed, contentType = e.contentType, binding = bindingFor(b)](const RouteInfo& route) {
                // Tested when the route opens, not when the entry is built, because the same route
                // may embed one time and cover the window the next. For "/message/chat" with the
                // third column available, the binding is skipped here and left to the column; with
                // no column available it runs here, for the page built over the window. The test
                // must stay the one the page factory uses: if the two differed, a page could be
                // built without its controllers, or the controllers registered twice.
                if (!embedTarget(kind, contentType))
                    binding(route);
            });
    // Everything is captured by value. The entry under construction is a local that is returned,
    // and the closure is called much later and from copies of the table, so a reference to the
    // entry or the row's fields would tie it to something it does not own. The return type is
    // spelled out because the branches give pointers of different types, which the compiler would
    // not unify by itself.
    e.page = [page = row.page, kind = e.embed,
              contentType = e.contentType](const RouteInfo& route) -> QWidget* {
        // The column is tried first, and a widget from it ends the matter: the registered page
        // factory is not called here, so the page is not built a second time over the window. Null
        // covers both "this route does not embed now" and "the host gave no widget", and both go
        // on to the ordinary page.
        if (QWidget* router = embedded(kind, contentType, route))
            return router;
        // The page's factory is looked up on each opening, as the bindings are, so a page
        // registered after the table was built is still found. This works for copies of the table
        // too, because they hold the page's name and not the factory.
        if (PageFactory f = PageRegistry::instance().page(page))
            return f(route);
        return new PlaceholderPage(route.name);
    };
    return e;
}

// The one shared table from which the public functions copy. It returns a const reference, so
// nobody can add to it through this function; a variant of the table has to start from a copy, as
// getReaderRoutes does.
const RouteTable& table() {
    // Built by a lambda called on the spot, which lets the finished table be const although it is
    // filled step by step. The language guarantees that a local static is initialised once, even
    // if two threads arrive together. Later calls just return it, and it needs no rebuilding when
    // pages or bindings are registered afterwards, because its entries look those up on opening.
    static const RouteTable built = [] {
        RouteTable t;
        // Entries are added in the order of the rows, so where the order of two paths matters to
        // the table, it is the order in kRows that settles it.
        for (const RouteRow& row : routeRows())
            t.add(entryFor(row));
        return t;
    }();
    return built;
}

} // namespace

// Gives the raw rows, for callers that need a route's data and not its closures. table() reads the
// same list, so what is seen here and what can be opened come from one source.
const QList<RouteRow>& routeRows() {
    // Copied from the array once, on the first call. The bounds come from the array itself, so a
    // new row needs no count to be adjusted. The reference returned stays valid for the rest of
    // the program, and callers may keep it.
    static const QList<RouteRow> rows(std::begin(kRows), std::end(kRows));
    return rows;
}

// Returns by value: the caller gets a table of its own and may extend it without changing the
// shared one. The guards are the exception, being held by pointer and so common to all copies.
RouteTable getRoutes() {
    return table();
}

// The full set of routes plus one whose page the caller supplies. With every ordinary route
// present, a navigator using this table can go on from its entry page to all the pages the main
// table knows.
RouteTable getReaderRoutes(PageFactory entryPage) {
    // A copy, not a reference: the entry added below must not reach the shared table, or
    // getRoutes() would hand it out as well, and a second call would add it to a table that
    // already holds the first caller's page.
    RouteTable t = table();
    // Only the name and the page are set; the remaining fields keep the defaults of RouteEntry. No
    // binding is attached, so whatever the entry page needs has to be arranged by the caller or by
    // the factory itself.
    RouteEntry entry;
    // The name is set here and not in kRows, so it is unknown to routeRows() and to the table from
    // getRoutes(). No row uses it, and a new row should not take it either, or this table would be
    // given two entries of one name.
    entry.name = QStringLiteral("/reader/entry");
    // Stored as it is, without the wrapper that entryFor puts around a page. The factory is
    // therefore called directly, with no question to embedTarget: the entry page is built where
    // the route is opened and is never passed on to a column. Whatever the factory has captured
    // must stay valid for as long as this table or a copy of it can still open the route.
    entry.page = std::move(entryPage);
    t.add(std::move(entry));
    return t;
}

} // namespace kavri

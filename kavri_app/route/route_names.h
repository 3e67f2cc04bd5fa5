/*
 * Two scoped enums sit in kavri::routes, are registered there with Qt's meta-object system, and
 * are lifted into kavri by using-declarations, where nameOf turns a value into its enumerator's
 * spelling. No enumerator has an explicit value, so a number is just a position in its list and
 * shifts when an entry is put in ahead of it. Names are therefore the steadier form to log or to
 * compare between builds. NotBuilt in unbuilt_pages.h joins an optional PageName with a list of
 * BindingName for one route. The header has to go through moc, which generates the table nameOf
 * reads.
 */
#pragma once
// The page and binding classes the route table names, built or not. A route row, a page's
// registration and the list of pages not built yet name them by these, so a misspelt name does
// not build; their texts (for the log and the placeholder) come from the meta-object.
#include <QObject>
#include <QString>

namespace kavri::routes {
// Declares the staticMetaObject of kavri::routes, which the Q_ENUM_NS lines need and moc defines.
// Without it QMetaEnum::fromType could not find either enum. Only one header may put this macro in
// kavri::routes, since a second would make moc define the same object twice.
Q_NAMESPACE

// In route table order; a new route's page joins the routes' end.
// clang-format off
enum class PageName {
    // Values count up from 0: DesktopShell is 0, SplashPage 2, DynamicDetailPage 5, and
    // DynamicPreviewPage on the next row 6. Moving a name or adding one in the middle renumbers
    // what comes after it, so a number saved by one build may mean another page in the next. The
    // line breaks carry no meaning.
    DesktopShell, OnboardingPage, SplashPage, SearchPage, SearchCommonPage, DynamicDetailPage,
    DynamicPreviewPage, CommentsListPage, CommentsDetailPage, TopicDetailPage, TopicSettingPage,
    ActivitiesDetailPage, ActivitiesPortfolioPage, PainterDetailPage, FactoryIndexPage, ChowkIndexPage,
    ChowkSearchPage, GoodsHistoryPage, GoodsAllView, GoodsDetailPage, GoodsReviewPage, PortfolioDetailPage,
    ComplaintsPage, LoginVerifyCodePage, LoginPasswordPage, LoginProfilePage, LoginForgetPage,
    // Not every entry ends in Page or View, and some have no binding of the same stem: BindingName
    // holds nothing for AgreementUser, AgreementPrivacy or AgreementService. A page's binding
    // therefore can't be worked out by swapping the ending of its name.
    LoginForgetCodePage, LoginForgetPasswordPage, AgreementUser, AgreementPrivacy, AgreementService,
    MessageIndexPage, MessageListPage, ReviewAndAtView, MessageChatPage, PublishDynamicPage,
    PublishDynamicEditPage, PublishPortfolioPage, PublishPortfolioEditPage, PublishGoodsView,
    GoodsTypeSelectPage, PublishActivitiesPage, OrderConfirmPage, ChowkCheckoutView, MineProfilePage,
    MineFollowPage, MineGoodsPage, MineOrdersBuyPage, MineOrdersSellPage, MineOrdersDetailPage,
    MineOrdersRefundPage, MineOrdersRefundDetailPage, MineOrdersReviewPage, MineOrdersShipPage,
    MineOrdersSnapshotPage, MinePortfolioPage, SendChoiceView, ChoiceMinePortfolioPage, MineFavoritesPage,
    MineGroupsPage, MineWalletPage, MineCashoutPage, MineWalletOutlistPage, MineWalletTradeListPage,
    MineWalletTradeDetailView, MineWalletBalancePage, WalletRechargeView, BlackRoomView, QuestionAnswerView,
    SettingsIndexPage, SettingsAccount, SettingsBlack, SettingsListBlackPage, PasswordUpdatePage,
    AccountUpdatePhone, AccountLogout, SettingsAddress, AddressListPage, AddressAddPage, SettingBindingPage,
    SettingBindingIdAuthPage, SettingsAboutPage, AutoReplyView, ManageAutoReplyView, ManageGoodsReplyView,
    FactoryProductsView, DesignGeneralView, DesignOutlineView, FactoryPopularCustomizationView,
    FactoryNewProductTastingView, FactoryProductsDetailsView, FactoryHistoricalRecords, FactorySearchPage,
    FactorySearchListView, PaySuccessPage, MineOrdersExchangeGoodsPage, CustomerServiceView, AddOCView,
    EditOCInformationView, OCDetailView, OCDetailAssociationCreationView, MyOCView, MemberRechargeView,
    MemberPrivilegeDetailView, MemberRenewalManagementOpenRecord, DressMainView, DressMinePropView,
    ShareFriendListView, DressDetailsView, DressSearchView, DressMineView, DressMineCollectionView,
    DressCollectionTopDisplaySettingView, DressMineCollectionDetailsView, DressCollectionSortSettingView,
    DressMineJobTitleView, DressMineOwnView, DressMineEmojiView, MineEmojiAddView, DressMineOwnSideBars,
    // The spelling differs between neighbours: VIPMallView but VipMallSearchView, with
    // VIPMallBinding and VipMallSearchBinding to match. nameOf returns these letters unchanged, so
    // a case-sensitive search of the log for one form misses the other.
    SideNumberChangeView, VIPMallView, VipMallSearchView, DressMineStickerView, DressMineStickerFaceView,
    ExtendShipmentView, SelectProductView, BackpackRecordView, RewardCreateOrderView, OCStoryView,
    PublishStoryView, OCStoryDraftView, OCAskView, PublishOCAskView, PublishOCDesignView, AskDetailView,
    AskReplyView, AskView, TopicClockInView, TopicEditInformationView, LastFollowView, OCTopicRewardView,
    SuperTopicRewardView, TopicActivityManagementView, TopicCreateActivityView, TopicProductReviewView,
    TopicRelatedProductView, OCStoryDetailView, OCProductManagementView, ManagementStoryView,
    OCDesignDetailView, OCRewardLogsAllView, ChowkPlanPlazaView, PlanSearchPainterView, PublishPlanView,
    PlanDetailView, ApplyForPlanView, PlanApplyListView, PlanInviteMeView, MyPlanView, PlanCreateOrderView,
    PlanOrderDetailView, PlanEndApplyView, PlanEndApplyDetailView, PlanAmountApplyView,
    SelectAssociatedOCView, InvitationActivityView, OCArchiveView, MineManuscriptView, MineHistoryView,
    UnbindView, OfficePushView, TimingDynamicView, CreateComicAnthologyView, PortfolioRankView,
    ComicDetailView, ComicReaderView, CreateComicChapterView, ComicCommentView, AddressBookView,
    SeeAllTopicView, StorageSpaceView, ClearChatRecordsView, CreatorDonationCenterView,
    CreatorDonationSchemeView, CreateCreatorDonationView, IdentityAuthView, IdentityLabelApplicationView,
    ProductSelectionView, CreatorDonationTippingHomeView, CreatorDonationCheckoutView, ReceivedTippingView,
    SubscribeTippingView, PhotoScreen, CrowdfundingHomeView, MineCrowdfundingView, PublishCrowdfundingView,
    CrowdfundingDetailView, CrowdfundingOrderDetailView, CrowdfundingStatisticView,
    CrowdShippingManagementView, CrowdReviewWatchView, CrowdReviewPage, CrowdProjectCommunicationView,
    TopicManageTeamView, TopicApplyCollaboratorView, PublishActivityDynamicView, DynamicSponsorView,
    // A page for a new route goes after OCDressRefuseView and before MineIndexPage. That moves
    // MineIndexPage up by one and leaves the values of the routed pages as they were; appended
    // after MineIndexPage, it would fall among the pages that no route opens.
    SelectViewType, OCDressRefuseView,
    // The page of a shell section that no route opens.
    MineIndexPage,
};
// clang-format on
Q_ENUM_NS(PageName)

// In the order the route table first names them.
// clang-format off
enum class BindingName {
    // Numbered from 0 separately from PageName, so equal numbers don't make a pair:
    // ChowkIndexBinding is 2 here while ChowkIndexPage is 15. As scoped enums the two don't
    // convert into each other or into int without a cast, so a binding passed where a page is
    // expected does not compile.
    HomeBinding, HomeIndexBinding, ChowkIndexBinding, DynamicHomeBinding, ActivitiesIndexBinding,
    PainterIndexBinding, MessageIndexBinding, MineIndexBinding, OCRankBinding, PortfolioHomeBinding,
    SplashBinding, SearchBinding, SearchCommonBinding, DynamicDetailBinding, PublishFollowBinding,
    DynamicPreviewBinding, CommentsListBinding, CommentsDetailBinding, TopicDetailBinding,
    TopicSettingBinding, TopicAddListsBinding, ActivitiesDetailBinding, ActivitiesPortfolioBinding,
    PainterDetailBinding, FactoryIndexBinding, ChowkSearchBinding, GoodsHistoryBinding, GoodsAllBinding,
    GoodsDetailBinding, GoodsReviewBinding, PortfolioDetailBinding, ComplaintsBinding,
    LoginVerifyCodeBinding, LoginPasswordBinding, LoginProfileBinding, LoginForgetBinding,
    LoginForgetCodeBinding, LoginForgetPasswordBinding, MessageListBinding, ReviewAndAtBinding,
    MessageChatBinding, PublishDynamicBinding, PublishEmojiBinding, PublishDynamicEditBinding,
    PublishPortfolioBinding, PublishPortfolioEditBinding, PublishGoodsBinding, PublishActivitiesBinding,
    // MineOrdersBuyBinding stands between OrderConfirmBinding and ChowkCheckoutBinding, though
    // MineOrdersBuyPage comes after MineGoodsPage in PageName. A binding is listed once, at its
    // first use in the route table, so a later route that names it again adds no entry here; a
    // repeated enumerator would not compile.
    OrderConfirmBinding, MineOrdersBuyBinding, ChowkCheckoutBinding, MineProfileBinding, MineFollowBinding,
    MineGoodsBinding, MineOrdersSellBinding, MineOrdersDetailBinding, MineOrdersRefundBinding,
    MineOrdersRefundDetailBinding, MineOrdersReviewBinding, MineOrdersShipBinding, MineOrdersSnapshotBinding,
    MinePortfolioBinding, SendChoiceBinding, ChoiceMinePortfolioBinding, MineFavoritesBinding,
    // Four longer names follow MineFavoritesBinding, yet PageName has just MineFavoritesPage for
    // this stem. Bindings and pages are not one to one, and NotBuilt::bindings can hold several
    // for a single route.
    MineFavoritesDynamicBinding, MineFavoritesPortfolioBinding, MineFavoritesGoodsBinding,
    MineFavoritesFactoryBinding, MineGroupsBinding, MineWalletBinding, MineCashoutBinding,
    MineWalletOutlistBinding, MineWalletTradeListBinding, MineWalletTradeDetailBinding,
    MineWalletBalanceBinding, WalletRechargeBinding, BlackRoomBinding, QuestionAnswerBinding,
    SettingsIndexBinding, SettingsListBlackBinding, PasswordUpdateBinding, AddressListBinding,
    AddressAddBinding, SettingBindingBinding, SettingBindingIdAuthBinding, SettingsAboutBinding,
    ManageAutoReplyBinding, ManageGoodsReplyBinding, FactoryProductsBinding, DesignGeneralBinding,
    DesignOutlineBinding, FactoryPopularCustomizationBinding, FactoryNewProductTastingBinding,
    FactoryProductsDetailsBinding, FactoryHistoricalRecordsBinding, FactorySearchBinding,
    FactorySearchListBinding, MineOrdersExchangeGoodsBinding, CustomerServiceBinding, AddOCBinding,
    EditOCInformationBinding, OCDetailBinding, OCDetailAssociationCreationBinding, MyOCBinding,
    MemberRechargeBinding, MemberPrivilegeDetailBinding, MemberRenewalManagementOpenRecordBinding,
    DressMainBinding, DressMinePropBinding, ShareFriendListBinding, DressDetailsBinding, DressSearchBinding,
    DressMineBinding, DressMineCollectionBinding, DressCollectionTopDisplaySettingBinding,
    DressMineCollectionDetailsBinding, DressCollectionSortSettingBinding, DressMineJobTitleBinding,
    DressMineOwnBinding, DressMineEmojiBinding, MineEmojiAddBinding, DressMineOwnSideBinding,
    SideNumberChangeBinding, VIPMallBinding, VipMallSearchBinding, DressMineStickerBinding,
    DressMineStickerFaceBinding, ExtendShipmentBinding, SelectProductBinding, BackpackRecordBinding,
    RewardCreateOrderBinding, OCStoryBinding, PublishStoryBinding, OCAskBinding, PublishOCAskBinding,
    PublishOCDesignBinding, AskDetailBinding, AskReplyBinding, AskBinding, TopicClockInBinding,
    TopicEditInformationBinding, LastFollowBinding, OCTopicRewardBinding, SuperTopicRewardBinding,
    TopicActivityManagementBinding, TopicCreateActivityBinding, TopicProductReviewBinding,
    TopicRelatedProductBinding, OCStoryDetailBinding, OCProductManagementBinding, ManagementStoryBinding,
    OCDesignDetailBinding, OCRewardLogsAllBinding, ChowkPlanPlazaBinding, PlanSearchPainterBinding,
    PublishPlanBinding, PlanDetailBinding, ApplyForPlanBinding, PlanApplyListBinding, PlanInviteMeBinding,
    MyPlanBinding, PlanCreateOrderBinding, PlanOrderDetailBinding, PlanEndApplyBinding,
    PlanEndApplyDetailBinding, PlanAmountApplyBinding, SelectAssociatedOCBinding, InvitationActivityBinding,
    OCArchiveBinding, MineManuscriptBinding, MineHistoryBinding, UnbindBinding, OfficePushBinding,
    TimingDynamicBinding, CreateComicAnthologyBinding, PortfolioRankBinding, ComicDetailBinding,
    ComicReaderBinding, CreateComicChapterBinding, ComicCommentBinding, AddressBookBinding,
    SeeAllTopicBinding, StorageSpaceBinding, ClearChatRecordsBinding, CreatorDonationCenterBinding,
    CreatorDonationSchemeBinding, CreateCreatorDonationBinding, IdentityAuthBinding,
    IdentityLabelApplicationBinding, ProductSelectionBinding, CreatorDonationTippingBinding,
    CreatorDonationCheckoutBinding, ReceivedTippingBinding, SubscribeTippingBinding, CrowdfundingHomeBinding,
    MineCrowdfundingBinding, PublishCrowdfundingBinding, CrowdfundingDetailBinding,
    CrowdfundingOrderDetailBinding, CrowdfundingStatisticBinding, CrowdShippingManagementBinding,
    CrowdProjectCommunicationBinding, TopicManageTeamBinding, TopicApplyCollaboratorBinding,
    PublishActivityDynamicBinding, DynamicSponsorBinding,
};
// clang-format on
Q_ENUM_NS(BindingName)

} // namespace kavri::routes

namespace kavri {

using routes::BindingName;
using routes::PageName;

// "SplashPage" for PageName::SplashPage.
QString nameOf(PageName page);
// The argument's type picks the list that is searched, so a bare int fits neither overload. The
// enums belong to kavri::routes, which is where argument-dependent lookup searches, while these
// functions belong to kavri; code outside kavri has to write kavri::nameOf.
QString nameOf(BindingName binding);

} // namespace kavri

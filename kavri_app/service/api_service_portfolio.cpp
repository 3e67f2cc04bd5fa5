// Artwork, comic, activity, creator, favourite, manuscript and watermark commands.
#include "kavri_app/service/api_service_portfolio.h"
#include "kavri_app/models/activity_banner_model.h"
#include "kavri_app/models/activity_detail_model.h"
#include "kavri_app/models/activity_list_model.h"
#include "kavri_app/models/activity_portfolio_detail_model.h"
#include "kavri_app/models/activity_portfolio_model.h"
#include "kavri_app/models/comic_detail_chapter_model.h"
#include "kavri_app/models/dynamic_list_model.h"
#include "kavri_app/models/group_model.h"
#include "kavri_app/models/home_illustration_model.h"
#include "kavri_app/models/keyword_entity.h"
#include "kavri_app/models/keyword_total_entity.h"
#include "kavri_app/models/manga_chapter_number_model.h"
#include "kavri_app/models/manga_collection_model.h"
#include "kavri_app/models/manga_detail_model.h"
#include "kavri_app/models/manga_home_recently_model.h"
#include "kavri_app/models/market_goods.h"
#include "kavri_app/models/mine_manuscript_model.h"
#include "kavri_app/models/painter_detail_model.h"
#include "kavri_app/models/painter_list_model.h"
#include "kavri_app/models/portfolio_flow_model.h"
#include "kavri_app/models/share_friend_model.h"
#include "kavri_app/models/watermark_model.h"

namespace kavri {

QCoro::Task<std::optional<QList<HomeIllustrationModel>>>
PortfolioApi::portfolioTops(const QString& topType, const QString& date, const QString& command,
                            const std::optional<QString>& tagId) {
    QVariantMap params{{QStringLiteral("topType"), topType}, {QStringLiteral("date"), date}};
    if (tagId)
        params.insert(QStringLiteral("tagId"), *tagId);
    return call<QList<HomeIllustrationModel>>(command, params);
}

QCoro::Task<std::optional<QList<ActivityBannerModel>>> PortfolioApi::getActivityBanners() {
    return call<QList<ActivityBannerModel>>(QStringLiteral("GAMEINGBANNERS"), {});
}

QCoro::Task<std::optional<PagingData<ActivityListModel>>>
PortfolioApi::getActivities(const PagingParams& paging) {
    return callPage<ActivityListModel>(paging);
}

QCoro::Task<std::optional<ActivityDetailModel>> PortfolioApi::getActivityDetail(const QString& id) {
    return call<ActivityDetailModel>(QStringLiteral("GETGAMESDETAIL"),
                                     QVariantMap{{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<PagingData<DynamicListModel>>>
PortfolioApi::gamesDynamic(const PagingParams& paging) {
    return callPage<DynamicListModel>(paging);
}

QCoro::Task<std::optional<PagingData<ActivityPortfolioModel>>>
PortfolioApi::getActivityPortfolio(const PagingParams& paging) {
    return callPage<ActivityPortfolioModel>(paging);
}

QCoro::Task<std::optional<ActivityPortfolioDetailModel>>
PortfolioApi::getActivityPortfolioDetail(const QString& proId) {
    return call<ActivityPortfolioDetailModel>(QStringLiteral("GAMEPRODUCTSDETAIL2"),
                                              QVariantMap{{QStringLiteral("ProId"), proId}});
}

QCoro::Task<std::optional<bool>> PortfolioApi::doSaveGAMESPortfolio(const QVariantMap& fields) {
    return callFlag(QStringLiteral("ADDGAMESPRODUCTS"), fields);
}

QCoro::Task<std::optional<PagingData<PainterListModel>>>
PortfolioApi::getPainterList(const PagingParams& paging) {
    return callPage<PainterListModel>(paging, CommandOptions::ofVersion(3));
}

QCoro::Task<std::optional<PagingData<ShareFriendModel>>>
PortfolioApi::getSharePainterList(const PagingParams& paging) {
    return callPage<ShareFriendModel>(paging, CommandOptions::ofVersion(3));
}

QCoro::Task<std::optional<PainterDetailModel>> PortfolioApi::getPainterDetail(const QString& uid) {
    return call<PainterDetailModel>(QStringLiteral("PAINTERSPACE"),
                                    QVariantMap{{QStringLiteral("Uid"), uid}});
}

QCoro::Task<std::optional<bool>> PortfolioApi::doFollowPainter(const QString& memberId) {
    return callFlag(QStringLiteral("FOLLOWME"), QVariantMap{{QStringLiteral("MemberId"), memberId}});
}

QCoro::Task<std::optional<QList<GroupModel>>> PortfolioApi::painterGroups(const QString& uid) {
    return call<QList<GroupModel>>(QStringLiteral("PAINTERGROUPS"),
                                   QVariantMap{{QStringLiteral("Uid"), uid}});
}

QCoro::Task<std::optional<PagingData<PainterListModel>>>
PortfolioApi::getMineFollow(const PagingParams& paging) {
    return callPage<PainterListModel>(paging);
}

QCoro::Task<std::optional<QList<PainterListModel>>> PortfolioApi::lastFollowMembers(const QString& id) {
    return call<QList<PainterListModel>>(QStringLiteral("LASTFOLLOWMEMBERS"),
                                         QVariantMap{{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<PagingData<PortfolioFlowModel>>>
PortfolioApi::getFlowPortfolios(const PagingParams& paging) {
    return callPage<PortfolioFlowModel>(paging);
}

QCoro::Task<std::optional<PagingData<PortfolioFlowModel>>>
PortfolioApi::portFolioPageFlowPortFolios(qint64 page, const QString& groupId) {
    return call<PagingData<PortfolioFlowModel>>(
        QStringLiteral("PORTFOLIOPAGEFLOWPORTFOLIOS"),
        QVariantMap{{QStringLiteral("page"), QVariant::fromValue<qint64>(page)},
                    {QStringLiteral("page_count"), QVariant::fromValue<qint64>(20)},
                    {QStringLiteral("groupId"), groupId}});
}

QCoro::Task<std::optional<QList<GroupModel>>> PortfolioApi::getFavoriteGroups() {
    return call<QList<GroupModel>>(QStringLiteral("FAVORITEGROUPS"),
                                   QVariantMap{{QStringLiteral("cate"), QStringLiteral("products")}});
}

QCoro::Task<std::optional<bool>> PortfolioApi::dosSaveProducts(const QVariantMap& fields) {
    return callFlag(QStringLiteral("SAVEPRODUCTS"), fields);
}

QCoro::Task<std::optional<QList<KeywordEntity>>> PortfolioApi::getHotKeywords() {
    return call<QList<KeywordEntity>>(QStringLiteral("HOTKEYWORDS"), {}, CommandOptions::bare(2));
}

QCoro::Task<std::optional<KeywordTotalEntity>> PortfolioApi::getHotTotal(const QString& keyword) {
    return call<KeywordTotalEntity>(QStringLiteral("QUICKSEARCHTOTAL"),
                                    QVariantMap{{QStringLiteral("keyword"), keyword}},
                                    CommandOptions::bare(4));
}

QCoro::Task<std::optional<PagingData<MangaCollectionModel>>>
PortfolioApi::mangaGroups(const PagingParams& paging) {
    return callPage<MangaCollectionModel>(paging);
}

QCoro::Task<std::optional<QList<MangaHomeRecentlyModel>>>
PortfolioApi::mangaHomeLastMod(const QString& cateType) {
    return call<QList<MangaHomeRecentlyModel>>(QStringLiteral("MANGAHOMELASTMOD"),
                                               QVariantMap{{QStringLiteral("cateType"), cateType}});
}

QCoro::Task<std::optional<MangaDetailModel>> PortfolioApi::mangaDetail(const QString& gid) {
    return call<MangaDetailModel>(QStringLiteral("MANGADETAIL"), QVariantMap{{QStringLiteral("gid"), gid}});
}

QCoro::Task<std::optional<ComicDetailChapterModel>> PortfolioApi::detailChapter(const QString& cid) {
    return call<ComicDetailChapterModel>(QStringLiteral("DETAILCHAPTER"),
                                         QVariantMap{{QStringLiteral("cid"), cid}});
}

QCoro::Task<std::optional<QVariant>> PortfolioApi::likeChapter(const QString& cid) {
    return call<QVariant>(QStringLiteral("LIKECHAPTER"), QVariantMap{{QStringLiteral("cid"), cid}});
}

QCoro::Task<std::optional<bool>> PortfolioApi::deleteChapter(const QString& cid) {
    return callFlag(QStringLiteral("DELETECHAPTER"), QVariantMap{{QStringLiteral("cid"), cid}});
}

QCoro::Task<std::optional<QVariant>> PortfolioApi::doFavManga(const QString& gid) {
    return call<QVariant>(QStringLiteral("DOFAVMANGA"), QVariantMap{{QStringLiteral("gid"), gid}});
}

QCoro::Task<std::optional<QList<QString>>> PortfolioApi::mangaCate() {
    return call<QList<QString>>(QStringLiteral("MANGACATE"), {});
}

QCoro::Task<std::optional<QList<MangaChapterNumberModel>>>
PortfolioApi::getMangaChapterNumbers(const QString& groupId) {
    return call<QList<MangaChapterNumberModel>>(QStringLiteral("GETMANGACHAPTERNUMBERS"),
                                                QVariantMap{{QStringLiteral("GroupId"), groupId}});
}

QCoro::Task<std::optional<QVariant>> PortfolioApi::doComicAnthology(const QVariantMap& fields) {
    return call<QVariant>(QStringLiteral("SAVEGROUPS"), fields);
}

QCoro::Task<std::optional<bool>> PortfolioApi::pubMangaChapter(const QVariantMap& fields) {
    return callFlag(QStringLiteral("PUBMANGACHAPTER"), fields);
}

QCoro::Task<std::optional<QVariant>> PortfolioApi::doFavoriteDynamic(const QString& proId) {
    return call<QVariant>(QStringLiteral("PRODUCTSWISH"), QVariantMap{{QStringLiteral("ProId"), proId}});
}

QCoro::Task<std::optional<QList<GroupModel>>> PortfolioApi::getFavoriteGroupsByTotal(const QString& cate) {
    return call<QList<GroupModel>>(QStringLiteral("FAVORITEGROUPSBYTOTAL"),
                                   QVariantMap{{QStringLiteral("cate"), cate}});
}

QCoro::Task<std::optional<bool>> PortfolioApi::moveFavoriteGroup(const QString& gid, const QString& cate,
                                                                 const QString& wid) {
    return callFlag(QStringLiteral("MOVELASTFAVORITEGROUP"), QVariantMap{{QStringLiteral("gid"), gid},
                                                                         {QStringLiteral("cate"), cate},
                                                                         {QStringLiteral("wid"), wid}});
}

QCoro::Task<std::optional<PagingData<DynamicListModel>>>
PortfolioApi::favoritePageDynamic(qint64 page, const QString& groupId) {
    return call<PagingData<DynamicListModel>>(
        QStringLiteral("FAVORITEPAGEDYNAMIC"),
        QVariantMap{{QStringLiteral("page"), QVariant::fromValue<qint64>(page)},
                    {QStringLiteral("page_count"), QVariant::fromValue<qint64>(20)},
                    {QStringLiteral("groupId"), groupId}});
}

QCoro::Task<std::optional<PagingData<MarketGoods>>> PortfolioApi::favoritePageGoods(qint64 page,
                                                                                    const QString& groupId) {
    return call<PagingData<MarketGoods>>(
        QStringLiteral("FAVORITEPAGEGOODS"),
        QVariantMap{{QStringLiteral("page"), QVariant::fromValue<qint64>(page)},
                    {QStringLiteral("page_count"), QVariant::fromValue<qint64>(20)},
                    {QStringLiteral("groupId"), groupId}},
        CommandOptions::ofVersion(3));
}

QCoro::Task<std::optional<PagingData<PortfolioFlowModel>>>
PortfolioApi::favoritePageFlowPortfolios(qint64 page, const QString& groupId) {
    return call<PagingData<PortfolioFlowModel>>(
        QStringLiteral("FAVORITEPAGEFLOWPORTFOLIOS"),
        QVariantMap{{QStringLiteral("page"), QVariant::fromValue<qint64>(page)},
                    {QStringLiteral("page_count"), QVariant::fromValue<qint64>(20)},
                    {QStringLiteral("groupId"), groupId}});
}

QCoro::Task<std::optional<bool>> PortfolioApi::doDeleteFavGood(const QString& wid) {
    return callFlag(QStringLiteral("DELETEFAVGOOD"), QVariantMap{{QStringLiteral("wid"), wid}});
}

QCoro::Task<std::optional<GroupModel>> PortfolioApi::getGroupInfo(const QString& gid) {
    return call<GroupModel>(QStringLiteral("DETAILGROUPS"), QVariantMap{{QStringLiteral("gid"), gid}});
}

QCoro::Task<std::optional<bool>> PortfolioApi::doSaveGroup(const QVariantMap& fields) {
    return callFlag(QStringLiteral("SAVEGROUPS"), fields);
}

QCoro::Task<std::optional<bool>> PortfolioApi::doDeleteGroup(const QString& gid, const QString& type) {
    return callFlag(QStringLiteral("DELETEGROUPS"),
                    QVariantMap{{QStringLiteral("gid"), gid}, {QStringLiteral("type"), type}});
}

QCoro::Task<std::optional<bool>> PortfolioApi::sortGroups(const QString& gids) {
    return callFlag(QStringLiteral("SORTGROUPS"), QVariantMap{{QStringLiteral("gids"), gids}});
}

QCoro::Task<std::optional<PagingData<MineManuscriptModel>>>
PortfolioApi::mineManuscript(qint64 page, const QString& command) {
    return call<PagingData<MineManuscriptModel>>(
        command, QVariantMap{{QStringLiteral("page"), QVariant::fromValue<qint64>(page)},
                             {QStringLiteral("page_count"), QVariant::fromValue<qint64>(20)}});
}

QCoro::Task<std::optional<WatermarkModel>> PortfolioApi::watermark() {
    return call<WatermarkModel>(QStringLiteral("WATERMARK"), {});
}

QCoro::Task<std::optional<bool>> PortfolioApi::addWatermark(const QString& image) {
    return callFlag(QStringLiteral("ADDWATERMARK"), QVariantMap{{QStringLiteral("image"), image}});
}

QCoro::Task<std::optional<bool>> PortfolioApi::deleteWatermark(const QString& wid) {
    return callFlag(QStringLiteral("DELETEWATERMARK"), QVariantMap{{QStringLiteral("wid"), wid}});
}

} // namespace kavri

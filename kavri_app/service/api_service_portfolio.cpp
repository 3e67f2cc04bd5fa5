// Artwork, comic, activity, creator, favourite, manuscript and watermark commands.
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
#include "kavri_app/service/api_service.h"

namespace kavri {

QCoro::Task<std::optional<QList<HomeIllustrationModel>>>
ApiService::portfolioTops(const QString& topType, const QString& date, const QString& command,
                          const std::optional<QString>& tagId) {
    QVariantMap params{{QStringLiteral("topType"), topType}, {QStringLiteral("date"), date}};
    if (tagId)
        params.insert(QStringLiteral("tagId"), *tagId);
    return call<QList<HomeIllustrationModel>>(command, params);
}

QCoro::Task<std::optional<QList<ActivityBannerModel>>> ApiService::getActivityBanners() {
    return call<QList<ActivityBannerModel>>(QStringLiteral("GAMEINGBANNERS"), {});
}

QCoro::Task<std::optional<PagingData<ActivityListModel>>>
ApiService::getActivities(const PagingParams& paging) {
    return callPage<ActivityListModel>(paging);
}

QCoro::Task<std::optional<ActivityDetailModel>> ApiService::getActivityDetail(const QString& id) {
    return call<ActivityDetailModel>(QStringLiteral("GETGAMESDETAIL"),
                                     QVariantMap{{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<PagingData<DynamicListModel>>>
ApiService::gamesDynamic(const PagingParams& paging) {
    return callPage<DynamicListModel>(paging);
}

QCoro::Task<std::optional<PagingData<ActivityPortfolioModel>>>
ApiService::getActivityPortfolio(const PagingParams& paging) {
    return callPage<ActivityPortfolioModel>(paging);
}

QCoro::Task<std::optional<ActivityPortfolioDetailModel>>
ApiService::getActivityPortfolioDetail(const QString& proId) {
    return call<ActivityPortfolioDetailModel>(QStringLiteral("GAMEPRODUCTSDETAIL2"),
                                              QVariantMap{{QStringLiteral("ProId"), proId}});
}

QCoro::Task<std::optional<bool>> ApiService::doSaveGAMESPortfolio(const QVariantMap& fields) {
    return callFlag(QStringLiteral("ADDGAMESPRODUCTS"), fields);
}

QCoro::Task<std::optional<PagingData<PainterListModel>>>
ApiService::getPainterList(const PagingParams& paging) {
    CommandOptions o;
    o.version = 3;
    return callPage<PainterListModel>(paging, std::move(o));
}

QCoro::Task<std::optional<PagingData<ShareFriendModel>>>
ApiService::getSharePainterList(const PagingParams& paging) {
    CommandOptions o;
    o.version = 3;
    return callPage<ShareFriendModel>(paging, std::move(o));
}

QCoro::Task<std::optional<PainterDetailModel>> ApiService::getPainterDetail(const QString& uid) {
    return call<PainterDetailModel>(QStringLiteral("PAINTERSPACE"),
                                    QVariantMap{{QStringLiteral("Uid"), uid}});
}

QCoro::Task<std::optional<bool>> ApiService::doFollowPainter(const QString& memberId) {
    return callFlag(QStringLiteral("FOLLOWME"), QVariantMap{{QStringLiteral("MemberId"), memberId}});
}

QCoro::Task<std::optional<QList<GroupModel>>> ApiService::painterGroups(const QString& uid) {
    return call<QList<GroupModel>>(QStringLiteral("PAINTERGROUPS"),
                                   QVariantMap{{QStringLiteral("Uid"), uid}});
}

QCoro::Task<std::optional<PagingData<PainterListModel>>>
ApiService::getMineFollow(const PagingParams& paging) {
    return callPage<PainterListModel>(paging);
}

QCoro::Task<std::optional<QList<PainterListModel>>> ApiService::lastFollowMembers(const QString& id) {
    return call<QList<PainterListModel>>(QStringLiteral("LASTFOLLOWMEMBERS"),
                                         QVariantMap{{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<PagingData<PortfolioFlowModel>>>
ApiService::getFlowPortfolios(const PagingParams& paging) {
    return callPage<PortfolioFlowModel>(paging);
}

QCoro::Task<std::optional<PagingData<PortfolioFlowModel>>>
ApiService::portFolioPageFlowPortFolios(qint64 page, const QString& groupId) {
    return call<PagingData<PortfolioFlowModel>>(
        QStringLiteral("PORTFOLIOPAGEFLOWPORTFOLIOS"),
        QVariantMap{{QStringLiteral("page"), QVariant::fromValue<qint64>(page)},
                    {QStringLiteral("page_count"), QVariant::fromValue<qint64>(20)},
                    {QStringLiteral("groupId"), groupId}});
}

QCoro::Task<std::optional<QList<GroupModel>>> ApiService::getFavoriteGroups() {
    return call<QList<GroupModel>>(QStringLiteral("FAVORITEGROUPS"),
                                   QVariantMap{{QStringLiteral("cate"), QStringLiteral("products")}});
}

QCoro::Task<std::optional<bool>> ApiService::dosSaveProducts(const QVariantMap& fields) {
    return callFlag(QStringLiteral("SAVEPRODUCTS"), fields);
}

QCoro::Task<std::optional<QList<KeywordEntity>>> ApiService::getHotKeywords() {
    CommandOptions o;
    o.bareParameters = true;
    return call<QList<KeywordEntity>>(QStringLiteral("HOTKEYWORDS"), {}, std::move(o));
}

QCoro::Task<std::optional<KeywordTotalEntity>> ApiService::getHotTotal(const QString& keyword) {
    CommandOptions o;
    o.version = 4;
    o.bareParameters = true;
    return call<KeywordTotalEntity>(QStringLiteral("QUICKSEARCHTOTAL"),
                                    QVariantMap{{QStringLiteral("keyword"), keyword}}, std::move(o));
}

QCoro::Task<std::optional<PagingData<MangaCollectionModel>>>
ApiService::mangaGroups(const PagingParams& paging) {
    return callPage<MangaCollectionModel>(paging);
}

QCoro::Task<std::optional<QList<MangaHomeRecentlyModel>>>
ApiService::mangaHomeLastMod(const QString& cateType) {
    return call<QList<MangaHomeRecentlyModel>>(QStringLiteral("MANGAHOMELASTMOD"),
                                               QVariantMap{{QStringLiteral("cateType"), cateType}});
}

QCoro::Task<std::optional<MangaDetailModel>> ApiService::mangaDetail(const QString& gid) {
    return call<MangaDetailModel>(QStringLiteral("MANGADETAIL"), QVariantMap{{QStringLiteral("gid"), gid}});
}

QCoro::Task<std::optional<ComicDetailChapterModel>> ApiService::detailChapter(const QString& cid) {
    return call<ComicDetailChapterModel>(QStringLiteral("DETAILCHAPTER"),
                                         QVariantMap{{QStringLiteral("cid"), cid}});
}

QCoro::Task<std::optional<QVariant>> ApiService::likeChapter(const QString& cid) {
    return call<QVariant>(QStringLiteral("LIKECHAPTER"), QVariantMap{{QStringLiteral("cid"), cid}});
}

QCoro::Task<std::optional<bool>> ApiService::deleteChapter(const QString& cid) {
    return callFlag(QStringLiteral("DELETECHAPTER"), QVariantMap{{QStringLiteral("cid"), cid}});
}

QCoro::Task<std::optional<QVariant>> ApiService::doFavManga(const QString& gid) {
    return call<QVariant>(QStringLiteral("DOFAVMANGA"), QVariantMap{{QStringLiteral("gid"), gid}});
}

QCoro::Task<std::optional<QList<QString>>> ApiService::mangaCate() {
    return call<QList<QString>>(QStringLiteral("MANGACATE"), {});
}

QCoro::Task<std::optional<QList<MangaChapterNumberModel>>>
ApiService::getMangaChapterNumbers(const QString& groupId) {
    return call<QList<MangaChapterNumberModel>>(QStringLiteral("GETMANGACHAPTERNUMBERS"),
                                                QVariantMap{{QStringLiteral("GroupId"), groupId}});
}

QCoro::Task<std::optional<QVariant>> ApiService::doComicAnthology(const QVariantMap& fields) {
    return call<QVariant>(QStringLiteral("SAVEGROUPS"), fields);
}

QCoro::Task<std::optional<bool>> ApiService::pubMangaChapter(const QVariantMap& fields) {
    return callFlag(QStringLiteral("PUBMANGACHAPTER"), fields);
}

QCoro::Task<std::optional<QVariant>> ApiService::doFavoriteDynamic(const QString& proId) {
    return call<QVariant>(QStringLiteral("PRODUCTSWISH"), QVariantMap{{QStringLiteral("ProId"), proId}});
}

QCoro::Task<std::optional<QList<GroupModel>>> ApiService::getFavoriteGroupsByTotal(const QString& cate) {
    return call<QList<GroupModel>>(QStringLiteral("FAVORITEGROUPSBYTOTAL"),
                                   QVariantMap{{QStringLiteral("cate"), cate}});
}

QCoro::Task<std::optional<bool>> ApiService::moveFavoriteGroup(const QString& gid, const QString& cate,
                                                               const QString& wid) {
    return callFlag(QStringLiteral("MOVELASTFAVORITEGROUP"), QVariantMap{{QStringLiteral("gid"), gid},
                                                                         {QStringLiteral("cate"), cate},
                                                                         {QStringLiteral("wid"), wid}});
}

QCoro::Task<std::optional<PagingData<DynamicListModel>>>
ApiService::favoritePageDynamic(qint64 page, const QString& groupId) {
    return call<PagingData<DynamicListModel>>(
        QStringLiteral("FAVORITEPAGEDYNAMIC"),
        QVariantMap{{QStringLiteral("page"), QVariant::fromValue<qint64>(page)},
                    {QStringLiteral("page_count"), QVariant::fromValue<qint64>(20)},
                    {QStringLiteral("groupId"), groupId}});
}

QCoro::Task<std::optional<PagingData<MarketGoods>>> ApiService::favoritePageGoods(qint64 page,
                                                                                  const QString& groupId) {
    CommandOptions o;
    o.version = 3;
    return call<PagingData<MarketGoods>>(
        QStringLiteral("FAVORITEPAGEGOODS"),
        QVariantMap{{QStringLiteral("page"), QVariant::fromValue<qint64>(page)},
                    {QStringLiteral("page_count"), QVariant::fromValue<qint64>(20)},
                    {QStringLiteral("groupId"), groupId}},
        std::move(o));
}

QCoro::Task<std::optional<PagingData<PortfolioFlowModel>>>
ApiService::favoritePageFlowPortfolios(qint64 page, const QString& groupId) {
    return call<PagingData<PortfolioFlowModel>>(
        QStringLiteral("FAVORITEPAGEFLOWPORTFOLIOS"),
        QVariantMap{{QStringLiteral("page"), QVariant::fromValue<qint64>(page)},
                    {QStringLiteral("page_count"), QVariant::fromValue<qint64>(20)},
                    {QStringLiteral("groupId"), groupId}});
}

QCoro::Task<std::optional<bool>> ApiService::doDeleteFavGood(const QString& wid) {
    return callFlag(QStringLiteral("DELETEFAVGOOD"), QVariantMap{{QStringLiteral("wid"), wid}});
}

QCoro::Task<std::optional<GroupModel>> ApiService::getGroupInfo(const QString& gid) {
    return call<GroupModel>(QStringLiteral("DETAILGROUPS"), QVariantMap{{QStringLiteral("gid"), gid}});
}

QCoro::Task<std::optional<bool>> ApiService::doSaveGroup(const QVariantMap& fields) {
    return callFlag(QStringLiteral("SAVEGROUPS"), fields);
}

QCoro::Task<std::optional<bool>> ApiService::doDeleteGroup(const QString& gid, const QString& type) {
    return callFlag(QStringLiteral("DELETEGROUPS"),
                    QVariantMap{{QStringLiteral("gid"), gid}, {QStringLiteral("type"), type}});
}

QCoro::Task<std::optional<bool>> ApiService::sortGroups(const QString& gids) {
    return callFlag(QStringLiteral("SORTGROUPS"), QVariantMap{{QStringLiteral("gids"), gids}});
}

QCoro::Task<std::optional<PagingData<MineManuscriptModel>>>
ApiService::mineManuscript(qint64 page, const QString& command) {
    return call<PagingData<MineManuscriptModel>>(
        command, QVariantMap{{QStringLiteral("page"), QVariant::fromValue<qint64>(page)},
                             {QStringLiteral("page_count"), QVariant::fromValue<qint64>(20)}});
}

QCoro::Task<std::optional<WatermarkModel>> ApiService::watermark() {
    return call<WatermarkModel>(QStringLiteral("WATERMARK"), {});
}

QCoro::Task<std::optional<bool>> ApiService::addWatermark(const QString& image) {
    return callFlag(QStringLiteral("ADDWATERMARK"), QVariantMap{{QStringLiteral("image"), image}});
}

QCoro::Task<std::optional<bool>> ApiService::deleteWatermark(const QString& wid) {
    return callFlag(QStringLiteral("DELETEWATERMARK"), QVariantMap{{QStringLiteral("wid"), wid}});
}

} // namespace kavri

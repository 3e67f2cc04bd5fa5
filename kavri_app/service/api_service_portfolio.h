/*
 * Gives pages typed asynchronous calls: ids, page numbers, a PagingParams or a field map go in,
 * and a QCoro::Task comes back whose result is an optional model, list, page of rows, flag or raw
 * QVariant. A caller co_awaits the task and checks the optional before reading the value inside.
 * The class adds no data members to ApiCore, so these declarations impose no order of calls; what
 * links one call to another is the ids the caller passes on.
 */
#pragma once
// Server commands of artworks, comics, activities, creators and favourites (defined in
// api_service_portfolio.cpp). A page of this domain includes this header alone and reaches the service with
// portfolioApi().
#include "kavri_app/service/api_core.h"

namespace kavri {

// Declared but not defined, which is enough while the types are just named inside return types.
// Code that awaits a result and reads its fields needs the full model header as well.
struct ActivityBannerModel;
struct ActivityDetailModel;
struct ActivityListModel;
struct ActivityPortfolioDetailModel;
struct ActivityPortfolioModel;
struct ComicDetailChapterModel;
struct DynamicListModel;
struct GroupModel;
struct HomeIllustrationModel;
struct KeywordEntity;
struct KeywordTotalEntity;
struct MangaChapterNumberModel;
struct MangaCollectionModel;
struct MangaDetailModel;
struct MangaHomeRecentlyModel;
struct MarketGoods;
struct MineManuscriptModel;
struct PainterDetailModel;
struct PainterListModel;
struct PortfolioFlowModel;
struct ShareFriendModel;
struct WatermarkModel;

// The virtual base means a class that derives from several domain interfaces still holds a single
// ApiCore. It also rules out static_cast from ApiCore down to this class.
class PortfolioApi : public virtual ApiCore {
public:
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

    // An optional holding false still tests true in a condition, so check for presence first and
    // then read the flag itself. The same holds for the other methods here that return an optional
    // bool.
    QCoro::Task<std::optional<bool>> doSaveGAMESPortfolio(const QVariantMap& fields);

    QCoro::Task<std::optional<PagingData<PainterListModel>>> getPainterList(const PagingParams& paging);

    QCoro::Task<std::optional<PagingData<ShareFriendModel>>> getSharePainterList(const PagingParams& paging);

    QCoro::Task<std::optional<PainterDetailModel>> getPainterDetail(const QString& uid);

    QCoro::Task<std::optional<bool>> doFollowPainter(const QString& memberId);

    QCoro::Task<std::optional<QList<GroupModel>>> painterGroups(const QString& uid);

    QCoro::Task<std::optional<PagingData<PainterListModel>>> getMineFollow(const PagingParams& paging);

    QCoro::Task<std::optional<QList<PainterListModel>>> lastFollowMembers(const QString& id);

    QCoro::Task<std::optional<PagingData<PortfolioFlowModel>>> getFlowPortfolios(const PagingParams& paging);

    // Takes a bare page number and a group id where getFlowPortfolios takes PagingParams; both
    // yield pages of PortfolioFlowModel, so their rows can share display code.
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

    // The payload is left as a QVariant, giving two levels to check: the optional may be empty,
    // and a QVariant that is present may still be invalid or of another type than expected.
    QCoro::Task<std::optional<QVariant>> likeChapter(const QString& cid);

    QCoro::Task<std::optional<bool>> deleteChapter(const QString& cid);

    QCoro::Task<std::optional<QVariant>> doFavManga(const QString& gid);

    QCoro::Task<std::optional<QList<QString>>> mangaCate();

    QCoro::Task<std::optional<QList<MangaChapterNumberModel>>> getMangaChapterNumbers(const QString& groupId);

    QCoro::Task<std::optional<QVariant>> doComicAnthology(const QVariantMap& fields);

    QCoro::Task<std::optional<bool>> pubMangaChapter(const QVariantMap& fields);

    QCoro::Task<std::optional<QVariant>> doFavoriteDynamic(const QString& proId);

    QCoro::Task<std::optional<QList<GroupModel>>> getFavoriteGroupsByTotal(const QString& cate);

    // Three adjacent strings, so the compiler accepts them in a wrong order; keep to gid, cate,
    // wid.
    QCoro::Task<std::optional<bool>> moveFavoriteGroup(const QString& gid, const QString& cate,
                                                       const QString& wid);

    // The three favoritePage methods share one parameter list and differ in row type. C++ cannot
    // overload on return type alone, hence the separate names.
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

    // The ids travel in one string, and this signature does not fix how they are separated.
    QCoro::Task<std::optional<bool>> sortGroups(const QString& gids);

    // The caller names the command, so one method can serve several lists, provided their rows fit
    // MineManuscriptModel.
    QCoro::Task<std::optional<PagingData<MineManuscriptModel>>> mineManuscript(qint64 page,
                                                                               const QString& command);

    QCoro::Task<std::optional<WatermarkModel>> watermark();

    QCoro::Task<std::optional<bool>> addWatermark(const QString& image);

    QCoro::Task<std::optional<bool>> deleteWatermark(const QString& wid);
};

// The application's service, as this domain's commands.
PortfolioApi& portfolioApi();

} // namespace kavri

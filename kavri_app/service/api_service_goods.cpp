// Marketplace goods commands: lists, detail, checkout data, owner actions and publishing.
#include "kavri_app/models/chowk_checkout_info_entity.h"
#include "kavri_app/models/chowk_detail_entity.h"
#include "kavri_app/models/design_sell_by_member_model.h"
#include "kavri_app/models/goods_modify_entity.h"
#include "kavri_app/models/goods_review_list_model.h"
#include "kavri_app/models/keyword_entity.h"
#include "kavri_app/models/market_goods.h"
#include "kavri_app/models/market_show_good.h"
#include "kavri_app/models/sell_last_entity.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/json/json.h"
#include <QDateTime>

namespace kavri {

namespace {

QString textForm(const QVariant& v) {
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    return QString::fromUtf8(json::write(v));
}

QList<QStringList> cateTagsFrom(const QVariant& data) {
    const QVariantList groups = data.toList();
    if (data.typeId() != QMetaType::QVariantList || groups.size() < 3)
        return {};
    QList<QStringList> tags;
    for (int i = 0; i < 3; ++i) {
        QStringList group;
        for (const QVariant& tag : groups.at(i).toList())
            group.append(textForm(tag));
        tags.append(group);
    }
    return tags;
}

QString newNoticeCommand() {
    return QStringLiteral("GETNEWNOTICE");
}
QString cateTagsCommand() {
    return QStringLiteral("GETCATETAGS");
}

QString newNoticeFrom(const std::optional<QVariant>& data) {
    const QVariant isNew = data ? data->toMap().value(QStringLiteral("isNew")) : QVariant();
    return !isNew.isValid() || json::isNull(isNew) ? QStringLiteral("0") : textForm(isNew);
}

} // namespace

QCoro::Task<QString> ApiService::getNewNotice() {
    co_return newNoticeFrom(co_await call<QVariant>(newNoticeCommand()));
}

QCoro::Task<QList<QStringList>> ApiService::getCateTags() {
    const std::optional<QVariant> data = co_await call<QVariant>(cateTagsCommand());
    co_return data ? cateTagsFrom(*data) : QList<QStringList>();
}

QCoro::Task<std::optional<bool>> ApiService::setTimingGoods(const QString& id, const QDateTime& releaseAt) {
    return callFlag(QStringLiteral("SETTIMINGGOODS"),
                    {{QStringLiteral("id"), id},
                     {QStringLiteral("pubtime"), QString::number(releaseAt.toSecsSinceEpoch())}});
}

QCoro::Task<std::optional<PagingData<MarketGoods>>> ApiService::getAllGoods(const PagingParams& paging) {
    CommandOptions o;
    o.version = 3;
    return callPage<MarketGoods>(paging, std::move(o));
}

QCoro::Task<std::optional<PagingData<MarketGoods>>>
ApiService::mbShopProductsList(const PagingParams& paging) {
    CommandOptions o;
    o.version = 3;
    PagingParams p = paging;
    p.command = QStringLiteral("MBSHOPPRODUCTSLIST");
    return callPage<MarketGoods>(p, std::move(o));
}

QCoro::Task<std::optional<QList<MarketGoods>>> ApiService::getSellGoods() {
    return call<QList<MarketGoods>>(QStringLiteral("GETSELLGOODS"), {});
}

QCoro::Task<std::optional<MarketShowGood>> ApiService::twoRowGoods(const QString& isOnSell) {
    CommandOptions o;
    o.version = 3;
    return call<MarketShowGood>(QStringLiteral("TWOROWGOODS"),
                                QVariantMap{{QStringLiteral("isOnSell"), isOnSell}}, std::move(o));
}

QCoro::Task<std::optional<QList<KeywordEntity>>> ApiService::hotShopKeyWords() {
    CommandOptions o;
    o.bareParameters = true;
    return call<QList<KeywordEntity>>(QStringLiteral("HOTSHOPKEYWORDS"), {}, std::move(o));
}

QCoro::Task<std::optional<ChowkDetailEntity>> ApiService::chowkDetail(const QString& id, OnError onError) {
    CommandOptions o;
    o.onError = std::move(onError);
    return call<ChowkDetailEntity>(QStringLiteral("CHOWKDETAIL"), QVariantMap{{QStringLiteral("id"), id}},
                                   std::move(o));
}

QCoro::Task<std::optional<SellLastEntity>> ApiService::getGoodsSell(const QString& id) {
    return call<SellLastEntity>(QStringLiteral("GOODSSELLBYMEMBER"), QVariantMap{{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<DesignSellByMemberModel>> ApiService::designSellByMember(const QString& gid) {
    return call<DesignSellByMemberModel>(QStringLiteral("DESIGNSELLBYMEMBER"),
                                         QVariantMap{{QStringLiteral("gid"), gid}});
}

QCoro::Task<std::optional<PagingData<GoodsReviewListModel>>>
ApiService::getGoodsReviews(const PagingParams& paging) {
    return callPage<GoodsReviewListModel>(paging);
}

QCoro::Task<std::optional<ChowkCheckoutInfoEntity>> ApiService::getChowkCheckoutInfo(const QString& id) {
    return call<ChowkCheckoutInfoEntity>(QStringLiteral("CHOWKINFOBYCOLUMN"),
                                         QVariantMap{{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<MarketGoods>> ApiService::goodsInfoByColumn(const QString& id) {
    CommandOptions o;
    o.version = 3;
    return call<MarketGoods>(QStringLiteral("GOODSINFOBYCOLUMN"), QVariantMap{{QStringLiteral("id"), id}},
                             std::move(o));
}

QCoro::Task<std::optional<bool>> ApiService::doLikeGoods(const QString& id) {
    return callFlag(QStringLiteral("MBGOODSUP"), QVariantMap{{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<bool>> ApiService::restockNotice(const QString& gid) {
    return callFlag(QStringLiteral("RESTOCKNOTICE"), QVariantMap{{QStringLiteral("gid"), gid}});
}

QCoro::Task<std::optional<bool>> ApiService::shareGoodsDynamic(const QString& id) {
    CommandOptions o;
    o.version = 3;
    return callFlag(QStringLiteral("SHAREGOODSDYNAMIC"), QVariantMap{{QStringLiteral("id"), id}},
                    std::move(o));
}

QCoro::Task<std::optional<bool>> ApiService::topMeGoods(const QString& id) {
    return callFlag(QStringLiteral("TOPMEGOODS"), QVariantMap{{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<bool>> ApiService::hideGoodsDynamic() {
    return callFlag(QStringLiteral("HIDEGOODSDYNAMIC"), {});
}

QCoro::Task<std::optional<bool>> ApiService::publishGoods(const QVariantMap& fields) {
    return callFlag(QStringLiteral("SAVECHOWK"), fields);
}

QCoro::Task<std::optional<bool>> ApiService::saveQuickGoods(const QVariantMap& fields) {
    return callFlag(QStringLiteral("SAVEQUICKCHOWK"), fields);
}

QCoro::Task<std::optional<GoodsModifyEntity>> ApiService::goodsModifyInfo(const QString& id) {
    return call<GoodsModifyEntity>(QStringLiteral("CHOWKMODIFYINFO"),
                                   QVariantMap{{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<bool>> ApiService::doSellGoods(const QString& id, const QString& pubmod) {
    return callFlag(QStringLiteral("UPSELLGOODS"),
                    QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("Pubmod"), pubmod}});
}

QCoro::Task<std::optional<bool>> ApiService::cancelUpSell(const QString& id) {
    return callFlag(QStringLiteral("CANCELUPSELL"), QVariantMap{{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<bool>> ApiService::pubGoods(const QString& id) {
    return callFlag(QStringLiteral("PUBGOODS"), QVariantMap{{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<bool>> ApiService::doDownGoods(const QString& id) {
    return callFlag(QStringLiteral("GOODSXIAJIA"), QVariantMap{{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<bool>> ApiService::doDeleteGoods(const QString& id) {
    return callFlag(QStringLiteral("MBGOODSDEL"), QVariantMap{{QStringLiteral("id"), id}});
}

} // namespace kavri

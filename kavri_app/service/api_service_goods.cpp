// Marketplace goods commands: lists, detail, checkout data, owner actions and publishing.
#include "kavri_app/service/api_service_goods.h"
#include "kavri_app/json/json.h"
#include "kavri_app/models/chowk_checkout_info_entity.h"
#include "kavri_app/models/chowk_detail_entity.h"
#include "kavri_app/models/design_sell_by_member_model.h"
#include "kavri_app/models/goods_modify_entity.h"
#include "kavri_app/models/goods_review_list_model.h"
#include "kavri_app/models/keyword_entity.h"
#include "kavri_app/models/market_goods.h"
#include "kavri_app/models/market_show_good.h"
#include "kavri_app/models/sell_last_entity.h"
#include <QDateTime>

namespace kavri {

namespace {

// A string comes back unchanged, and every other kind of value becomes its JSON text. Both
// newNoticeFrom and cateTagsFrom rely on this, so a server may answer with a text or a number and
// the caller still receives a QString.
QString textOrJson(const QVariant& v) {
    // This test has to come first: a string written as JSON carries quotation marks, so the tag
    // abc would otherwise reach the caller with its quotes.
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    return QString::fromUtf8(json::write(v));
}

// Returns either nothing or exactly three groups, so a caller that finds the result non-empty can
// index 0 to 2.
QList<QStringList> cateTagsFrom(const QVariant& data) {
    const QVariantList groups = data.toList();
    // The size is checked before groups.at(i) below, which requires a valid index. With two groups
    // the result is empty; with five, the first three are used and the rest dropped.
    if (data.typeId() != QMetaType::QVariantList || groups.size() < 3)
        return {};
    QList<QStringList> tags;
    for (int i = 0; i < 3; ++i) {
        QStringList group;
        // An entry that cannot convert to a list yields no tags here rather than an error. The
        // loop holds the list returned by toList() until it ends, so the references to its tags
        // stay valid.
        for (const QVariant& tag : groups.at(i).toList())
            group.append(textOrJson(tag));
        // The group is appended even when it is empty; skipping it would move the later groups to
        // a wrong index.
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

// Turns an optional answer into a flag text. An answer with isNew as the number 1 or the text "1"
// gives "1"; no answer, no isNew key or a null isNew gives "0".
QString newNoticeFrom(const std::optional<QVariant>& data) {
    // An answer that is not a map needs no branch of its own: toMap() then gives an empty map, and
    // value() an invalid variant, which the next line treats as missing.
    const QVariant isNew = data ? data->toMap().value(QStringLiteral("isNew")) : QVariant();
    return !isNew.isValid() || json::isNull(isNew) ? QStringLiteral("0") : textOrJson(isNew);
}

} // namespace

// This method and getCateTags are coroutines themselves because they convert the answer after
// awaiting it. The other methods only hand on the task they get from the shared call helpers.
QCoro::Task<QString> GoodsApi::getNewNotice() {
    co_return newNoticeFrom(co_await call<QVariant>(newNoticeCommand()));
}

// The raw answer stays a QVariant because its shape is checked by hand in cateTagsFrom instead of
// by a model type.
QCoro::Task<QList<QStringList>> GoodsApi::getCateTags() {
    const std::optional<QVariant> data = co_await call<QVariant>(cateTagsCommand());
    co_return data ? cateTagsFrom(*data) : QList<QStringList>();
}

// The time is sent as decimal text counted from the UTC epoch, so the zone of releaseAt does not
// change the moment meant: midnight UTC on 2 January 1970 travels as "86400".
QCoro::Task<std::optional<bool>> GoodsApi::setTimingGoods(const QString& id, const QDateTime& releaseAt) {
    return callFlag(QStringLiteral("SETTIMINGGOODS"),
                    {{QStringLiteral("id"), id},
                     {QStringLiteral("pubtime"), QString::number(releaseAt.toSecsSinceEpoch())}});
}

// No command is named here; the request uses whatever command the caller's paging carries. Compare
// mbShopProductsList, which sets its own.
QCoro::Task<std::optional<PagingData<MarketGoods>>> GoodsApi::getAllGoods(const PagingParams& paging) {
    return callPage<MarketGoods>(paging, CommandOptions::ofVersion(3));
}

QCoro::Task<std::optional<PagingData<MarketGoods>>> GoodsApi::mbShopProductsList(const PagingParams& paging) {
    // The copy lets the command be replaced while the caller's paging object stays as it was; a
    // command already set in it is overridden.
    PagingParams p = paging;
    p.command = QStringLiteral("MBSHOPPRODUCTSLIST");
    return callPage<MarketGoods>(p, CommandOptions::ofVersion(3));
}

// The optional around the list lets a caller tell a missing answer from an answer with no goods.
QCoro::Task<std::optional<QList<MarketGoods>>> GoodsApi::getSellGoods() {
    return call<QList<MarketGoods>>(QStringLiteral("GETSELLGOODS"), {});
}

QCoro::Task<std::optional<MarketShowGood>> GoodsApi::twoRowGoods(const QString& isOnSell) {
    return call<MarketShowGood>(QStringLiteral("TWOROWGOODS"),
                                QVariantMap{{QStringLiteral("isOnSell"), isOnSell}},
                                CommandOptions::ofVersion(3));
}

// The bare option with an empty map means that no parameters travel at all, not even the shared
// ones.
QCoro::Task<std::optional<QList<KeywordEntity>>> GoodsApi::hotShopKeyWords() {
    return call<QList<KeywordEntity>>(QStringLiteral("HOTSHOPKEYWORDS"), {}, CommandOptions::bare(2));
}

// The handler is taken by value and moved into the options, so it must not be used again in this
// body.
QCoro::Task<std::optional<ChowkDetailEntity>> GoodsApi::chowkDetail(const QString& id, OnError onError) {
    return call<ChowkDetailEntity>(QStringLiteral("CHOWKDETAIL"), QVariantMap{{QStringLiteral("id"), id}},
                                   CommandOptions::passOnError(std::move(onError)));
}

// The command is GOODSSELLBYMEMBER and the key is "id", while designSellByMember below sends
// "gid". The two take the same argument type, so a mix-up would compile.
QCoro::Task<std::optional<SellLastEntity>> GoodsApi::getGoodsSell(const QString& id) {
    return call<SellLastEntity>(QStringLiteral("GOODSSELLBYMEMBER"), QVariantMap{{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<DesignSellByMemberModel>> GoodsApi::designSellByMember(const QString& gid) {
    return call<DesignSellByMemberModel>(QStringLiteral("DESIGNSELLBYMEMBER"),
                                         QVariantMap{{QStringLiteral("gid"), gid}});
}

QCoro::Task<std::optional<PagingData<GoodsReviewListModel>>>
GoodsApi::getGoodsReviews(const PagingParams& paging) {
    return callPage<GoodsReviewListModel>(paging);
}

// Differs from goodsInfoByColumn by command, version option and result type, although both send
// only an id.
QCoro::Task<std::optional<ChowkCheckoutInfoEntity>> GoodsApi::getChowkCheckoutInfo(const QString& id) {
    return call<ChowkCheckoutInfoEntity>(QStringLiteral("CHOWKINFOBYCOLUMN"),
                                         QVariantMap{{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<MarketGoods>> GoodsApi::goodsInfoByColumn(const QString& id) {
    return call<MarketGoods>(QStringLiteral("GOODSINFOBYCOLUMN"), QVariantMap{{QStringLiteral("id"), id}},
                             CommandOptions::ofVersion(3));
}

// The result has three states: absent, false and true. Testing the optional alone also succeeds
// for a present false, so callers must look at the value too.
QCoro::Task<std::optional<bool>> GoodsApi::doLikeGoods(const QString& id) {
    return callFlag(QStringLiteral("MBGOODSUP"), QVariantMap{{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<bool>> GoodsApi::restockNotice(const QString& gid) {
    return callFlag(QStringLiteral("RESTOCKNOTICE"), QVariantMap{{QStringLiteral("gid"), gid}});
}

QCoro::Task<std::optional<bool>> GoodsApi::shareGoodsDynamic(const QString& id) {
    return callFlag(QStringLiteral("SHAREGOODSDYNAMIC"), QVariantMap{{QStringLiteral("id"), id}},
                    CommandOptions::ofVersion(3));
}

QCoro::Task<std::optional<bool>> GoodsApi::topMeGoods(const QString& id) {
    return callFlag(QStringLiteral("TOPMEGOODS"), QVariantMap{{QStringLiteral("id"), id}});
}

// Takes no goods id, so it cannot be aimed at a single item, unlike shareGoodsDynamic.
QCoro::Task<std::optional<bool>> GoodsApi::hideGoodsDynamic() {
    return callFlag(QStringLiteral("HIDEGOODSDYNAMIC"), {});
}

// The map is forwarded without any check of its keys, so the caller must supply every field the
// command needs. The same holds for saveQuickGoods.
QCoro::Task<std::optional<bool>> GoodsApi::publishGoods(const QVariantMap& fields) {
    return callFlag(QStringLiteral("SAVECHOWK"), fields);
}

QCoro::Task<std::optional<bool>> GoodsApi::saveQuickGoods(const QVariantMap& fields) {
    return callFlag(QStringLiteral("SAVEQUICKCHOWK"), fields);
}

QCoro::Task<std::optional<GoodsModifyEntity>> GoodsApi::goodsModifyInfo(const QString& id) {
    return call<GoodsModifyEntity>(QStringLiteral("CHOWKMODIFYINFO"),
                                   QVariantMap{{QStringLiteral("id"), id}});
}

// "Pubmod" starts with a capital, unlike "id". Map keys are case-sensitive, so a change of case
// would send a different parameter.
QCoro::Task<std::optional<bool>> GoodsApi::doSellGoods(const QString& id, const QString& pubmod) {
    return callFlag(QStringLiteral("UPSELLGOODS"),
                    QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("Pubmod"), pubmod}});
}

QCoro::Task<std::optional<bool>> GoodsApi::cancelUpSell(const QString& id) {
    return callFlag(QStringLiteral("CANCELUPSELL"), QVariantMap{{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<bool>> GoodsApi::pubGoods(const QString& id) {
    return callFlag(QStringLiteral("PUBGOODS"), QVariantMap{{QStringLiteral("id"), id}});
}

QCoro::Task<std::optional<bool>> GoodsApi::doDownGoods(const QString& id) {
    return callFlag(QStringLiteral("GOODSXIAJIA"), QVariantMap{{QStringLiteral("id"), id}});
}

// Nothing here asks for confirmation or checks the state of the item; that is left to the caller.
QCoro::Task<std::optional<bool>> GoodsApi::doDeleteGoods(const QString& id) {
    return callFlag(QStringLiteral("MBGOODSDEL"), QVariantMap{{QStringLiteral("id"), id}});
}

} // namespace kavri

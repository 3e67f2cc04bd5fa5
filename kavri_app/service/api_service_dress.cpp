// Dress-up, cards and job titles commands.
#include "kavri_app/service/api_service_dress.h"

#include "kavri_app/json/json.h"
#include "kavri_app/models/dress_collection_detail_model.h"
#include "kavri_app/models/dress_frame_model.h"
#include "kavri_app/models/dress_home_model.h"
#include "kavri_app/models/dress_job_title_model.h"
#include "kavri_app/models/dress_mine_kit_model.h"
#include "kavri_app/models/dress_mine_own_model.h"
#include "kavri_app/models/dress_product_model.h"
#include "kavri_app/models/dress_skin_carts_model.h"
#include "kavri_app/models/dress_skin_detail_model.h"
#include "kavri_app/models/frame_model_item.h"
#include "kavri_app/models/mine_skin_model.h"
#include "kavri_app/models/order_create_entity.h"
#include "kavri_app/models/page_mine_cards_entity.h"
#include "kavri_app/models/page_mine_get_cards_entity.h"
#include "kavri_app/models/page_mine_share_cards_entity.h"
#include "kavri_app/models/page_mine_used_cards_entity.h"

namespace kavri {

// Each method here turns one dress-up, card or job-title action into one request: it packs its
// arguments under the server's keys and returns the task of an ApiCore helper. Single answers go
// through call, yes-or-no answers through callFlag, and lists in pages through callPage, which is
// given the paging object and no command name. The methods are plain functions, not coroutines, so
// reference arguments are copied into the map before the task is returned. A caller awaits the
// task and tests the optional before reading it; for a flag, testing the optional alone tells only
// that a value is there, not that it is true.
QCoro::Task<std::optional<DressHomeModel>> DressApi::skinIndex() {
    return call<DressHomeModel>(QStringLiteral("SKININDEX"));
}

// The paging object goes on unchanged, filters included, unlike in the four card lists further
// down, which strip them.
QCoro::Task<std::optional<PagingData<DressProductModel>>> DressApi::skinSearch(const PagingParams& paging) {
    return callPage<DressProductModel>(paging);
}

QCoro::Task<std::optional<QList<DressProductModel>>> DressApi::skinRecom(const QString& cate) {
    return call<QList<DressProductModel>>(QStringLiteral("SKINRECOM"), {{QStringLiteral("cate"), cate}});
}

QCoro::Task<std::optional<DressSkinDetailModel>> DressApi::skinDetail(const QString& sid, OnError onError) {
    // The callback is taken by value, so it can be moved on without a copy. A caller that gives
    // none passes a default-constructed OnError through the same path.
    return call<DressSkinDetailModel>(QStringLiteral("SKINDETAIL"), {{QStringLiteral("sid"), sid}},
                                      CommandOptions::passOnError(std::move(onError)));
}

QCoro::Task<std::optional<DressSkinCartsModel>> DressApi::skinCarts() {
    return call<DressSkinCartsModel>(QStringLiteral("SKINCARTS"));
}

// The quantity travels as the text it was given, so the caller formats the number. This method and
// skinModCart take the same arguments and differ only in the command, so calling the wrong one
// still compiles.
QCoro::Task<std::optional<bool>> DressApi::skinaddcart(const QString& sid, const QString& quantity) {
    return callFlag(QStringLiteral("SKINADDCART"),
                    {{QStringLiteral("sid"), sid}, {QStringLiteral("quantity"), quantity}});
}

QCoro::Task<std::optional<bool>> DressApi::skinModCart(const QString& sid, const QString& quantity) {
    return callFlag(QStringLiteral("SKINMODCART"),
                    {{QStringLiteral("sid"), sid}, {QStringLiteral("quantity"), quantity}});
}

// The ids are one string, not a list: the caller joins them beforehand in the form the server
// reads, and nothing is split or checked here.
QCoro::Task<std::optional<bool>> DressApi::skinDelCart(const QString& ids) {
    return callFlag(QStringLiteral("SKINDELCART"), {{QStringLiteral("ids"), ids}});
}

// Both arguments are strings, so swapping them compiles and sends the payment under "ids". Keep
// the order of items first, payment second.
QCoro::Task<std::optional<OrderCreateEntity>> DressApi::skinCreateOrder(const QString& ids,
                                                                        const QString& payment) {
    return call<OrderCreateEntity>(QStringLiteral("SKINCREATEORDER"),
                                   {{QStringLiteral("ids"), ids}, {QStringLiteral("payment"), payment}});
}

QCoro::Task<std::optional<MineSkinModel>> DressApi::mineSkin() {
    return call<MineSkinModel>(QStringLiteral("MINESKIN"));
}

QCoro::Task<std::optional<QList<DressMineOwnModel>>> DressApi::mineCateSkins(const QString& cate) {
    return call<QList<DressMineOwnModel>>(QStringLiteral("MINECATESKINS"), {{QStringLiteral("cate"), cate}});
}

QCoro::Task<std::optional<bool>> DressApi::usedSkin(const QString& pid, const std::optional<QString>& cate) {
    // The map holds both keys even without a kind: pid "12" with no cate gives "pid" = "12" and
    // "cate" = null. Passing an empty string instead would be a different value from passing none.
    return callFlag(QStringLiteral("USEDSKIN"),
                    {{QStringLiteral("pid"), pid}, {QStringLiteral("cate"), json::textOrNull(cate)}});
}

QCoro::Task<std::optional<QList<DressFrameModel>>> DressApi::mineSidebars() {
    return call<QList<DressFrameModel>>(QStringLiteral("MINESIDEBARS"));
}

// Takes the id of one kit and reads FrameModelItem entries, whereas mineSidebars takes no argument
// and reads DressFrameModel entries; the two results are not interchangeable.
QCoro::Task<std::optional<QList<FrameModelItem>>> DressApi::mineKitSidebars(const QString& pid) {
    return call<QList<FrameModelItem>>(QStringLiteral("MINEKITSIDEBARS"), {{QStringLiteral("pid"), pid}});
}

QCoro::Task<std::optional<DressMineKitModel>> DressApi::mineKits() {
    return call<DressMineKitModel>(QStringLiteral("MINEKITS"));
}

QCoro::Task<std::optional<DressCollectionDetailModel>> DressApi::kitDetail(const QString& kid) {
    return call<DressCollectionDetailModel>(QStringLiteral("KITDETAIL"), {{QStringLiteral("kid"), kid}});
}

// The list is wrapped as a single value under "kits", so its entries stay together and in the
// caller's order. saveTopKits, by contrast, sends its ids as one string.
QCoro::Task<std::optional<bool>> DressApi::saveKits(const QVariantList& kits) {
    return callFlag(QStringLiteral("SAVEKITS"), {{QStringLiteral("kits"), kits}});
}

QCoro::Task<std::optional<bool>> DressApi::saveTopKits(const QString& ids) {
    return callFlag(QStringLiteral("SAVETOPKITS"), {{QStringLiteral("ids"), ids}});
}

QCoro::Task<std::optional<PagingData<PageMineCardsEntity>>>
DressApi::pageMineCards(const PagingParams& paging) {
    // Only the value passed on is without filters. The caller's paging is a const reference and
    // keeps its own, so it can serve for the next page.
    return callPage<PageMineCardsEntity>(paging.withoutFilters());
}

QCoro::Task<std::optional<PagingData<PageMineGetCardsEntity>>>
DressApi::pageMineGetCards(const PagingParams& paging) {
    return callPage<PageMineGetCardsEntity>(paging.withoutFilters());
}

QCoro::Task<std::optional<PagingData<PageMineShareCardsEntity>>>
DressApi::pageMineShareCards(const PagingParams& paging) {
    return callPage<PageMineShareCardsEntity>(paging.withoutFilters());
}

QCoro::Task<std::optional<PagingData<PageMineUsedCardsEntity>>>
DressApi::pageMineUsedCards(const PagingParams& paging) {
    return callPage<PageMineUsedCardsEntity>(paging.withoutFilters());
}

// The caller's map is the whole request: no key is added or renamed here, so the page that builds
// it must use the server's spelling.
QCoro::Task<std::optional<bool>> DressApi::usedCards(const QVariantMap& params) {
    return callFlag(QStringLiteral("USEDCARDS"), params);
}

// One member and one string of card ids, both plain text; the member comes first, and the compiler
// cannot notice a swap.
QCoro::Task<std::optional<bool>> DressApi::shareCards(const QString& memberId, const QString& cardIds) {
    return callFlag(QStringLiteral("SHARECARDS"),
                    {{QStringLiteral("memberId"), memberId}, {QStringLiteral("cardIds"), cardIds}});
}

QCoro::Task<std::optional<QList<DressJobTitleModel>>> DressApi::jobTitleSetting() {
    return call<QList<DressJobTitleModel>>(QStringLiteral("JOBTITLESETTING"));
}

// Yields the same model as jobTitleSetting, from another command, so the type does not tell a
// caller which of the two lists it holds.
QCoro::Task<std::optional<QList<DressJobTitleModel>>> DressApi::jobTitleRemaining() {
    return call<QList<DressJobTitleModel>>(QStringLiteral("JOBTITLEREMAINING"));
}

QCoro::Task<std::optional<bool>> DressApi::saveJobTitle(const QString& jid) {
    return callFlag(QStringLiteral("SAVEJOBTITLE"), {{QStringLiteral("jid"), jid}});
}

// Sends the same "jid" key as saveJobTitle; the command name alone separates receiving a title
// from saving one.
QCoro::Task<std::optional<bool>> DressApi::receiveJobTitle(const QString& jid) {
    return callFlag(QStringLiteral("RECEIVEJOBTITLE"), {{QStringLiteral("jid"), jid}});
}

} // namespace kavri

#pragma once
// A reference to one piece of content that the desktop layer shows outside the page stack: in a
// tab of the reader column, in the content area or in a reader window. It carries what is needed
// to build the page again elsewhere, also in another process: the kind, the id, the route it came
// from and that route's parameters and arguments as text.
#include <QHash>
#include <QMap>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace kavri {

// Stored and exchanged by name; the order is the declaration order of the names.
enum class ContentType {
    url,
    dynamic,
    portfolio,
    activity,
    comic,
    goods,
    painter,
    oc,
    topic,
    messageList,
    messageReview,
    messageAsk,
    messageOfficePush,
    factory,
    goodsAll,
    planPlaza,
    crowdfunding,
    crowdfundingDetail,
    crowdfundingMine,
    crowdProjectCommunication,
    planDetail,
    planSearch,
    planMyPlan,
    planInciteMe,
    factoryHistorical,
    factorySearch,
    factoryProducts,
    factoryProductDetail,
    factoryPopularCustomization,
    factoryPopularNew,
    mineGoods,
    mineOrdersBuy,
    mineOrdersSell,
    dressMain,
    ocArchive,
    mineManuscript,
    mineHistory,
    mineFollow,
    donationCenter,
    identityAuth,
    minePortfolio,
    mineFavorites,
    mineWallet,
    mineBlackRoom,
    dressMineEmoji,
    settings,
    customerService,
    memberRecharge,
    invitationActivity,
    messageChat,
    activitiesDetail,
    activitiesPortfolio,
    ocDetail,
    comicDetail,
    portfolioRank,
    goodsHistory,
    dressMine,
    dressMineProp,
    dressMineCollection,
    dressMineOwn,
    dressMineJobTitle,
    dressMineOwnSideBars,
    dressMineSticker,
    dressMineStickerFace,
    mineProfile,
    settingsAccount,
    settingsBlack,
    settingsAbout,
    settingsStorageSpace,
    settingsAutoReply,
    addressBook,
    publishDynamic,
    publishDynamicEdit,
    publishPortfolio,
    publishPortfolioEdit,
    publishGoodsType,
    publishGoods,
    publishActivity,
    publishActivityDynamic,
    topicSetting,
    topicClockIn,
    topicEditInformation,
    addressManage,
    addressList,
    addressAdd,
    selectAssociatedOc,
    ocSelection,
    portfolioSend,
    ocAdd,
    ocProfileEdit,
    walletRecharge,
    chowkCheckout,
    goodsReview,
    publishStory,
    ocStoryDraft,
    publishSelectProduct,
    mineOrdersDetail,
    factoryPaySuccess,
    designGeneral,
    designOutline,
    topicRelatedProduct,
    seeAllTopic,
    commentsDetail,
    complaints
};

inline constexpr int kContentTypeCount = 104;

QString contentTypeName(ContentType type);
// The kind of that name, or none.
std::optional<ContentType> contentTypeFromName(const QString& name);
// "ContentType." and the name.
QString contentTypeText(ContentType type);
// The caption shown when a reference has no title of its own; "内容" for a kind without one.
// Several kinds share a caption, so it never identifies a kind.
QString contentTypeLabel(ContentType type);

using TextMap = QMap<QString, QString>;

class ContentRef {
public:
    ContentRef(ContentType type, QString id, std::optional<QString> title = std::nullopt,
               std::optional<QString> coverUrl = std::nullopt, std::optional<QString> route = std::nullopt,
               TextMap params = {}, TextMap arguments = {});

    ContentType type() const { return _type; }
    const QString& id() const { return _id; }
    const std::optional<QString>& title() const { return _title; }
    // The title is no part of the identity: a page names its content once it has loaded it.
    // A title is shown where no picture can stand (a tab, a window's title, a tool tip): the
    // program's custom emoji codes are left out of it, and one of nothing else is none.
    void setTitle(std::optional<QString> title);
    const std::optional<QString>& coverUrl() const { return _coverUrl; }
    const std::optional<QString>& route() const { return _route; }
    const TextMap& params() const { return _params; }
    const TextMap& arguments() const { return _arguments; }

    // The kind's name, ":" and the id; the identity of a reference.
    QString key() const { return _key; }
    // "ContentRef(" + key + ")".
    QString toString() const;
    // The route with the non-empty parameters as its query, for navigating to the reference.
    QString routeWithQuery() const;

    // "type", "id", "title"/"coverUrl"/"route" when present, "params" and "arguments".
    QVariantMap toJson() const;
    QByteArray toJsonText() const;
    // Throws kavri::Error when a field has the wrong JSON type (see the .cpp for the rules).
    static ContentRef fromJson(const QVariant& json);

    // Only the key takes part: title, cover, route and the maps do not.
    friend bool operator==(const ContentRef& a, const ContentRef& b) { return a._key == b._key; }
    friend bool operator!=(const ContentRef& a, const ContentRef& b) { return !(a == b); }
    friend size_t qHash(const ContentRef& r, size_t seed = 0) { return qHash(r._key, seed); }

private:
    ContentType _type;
    QString _id;
    std::optional<QString> _title;
    std::optional<QString> _coverUrl;
    std::optional<QString> _route;
    TextMap _params;
    TextMap _arguments;
    QString _key;
};

// A reference that arrives from outside this process (a reader window's launch text, the
// stored pending reference): accepted only with a known kind, a route that `knownRoute` accepts
// (when it names one), ids of the safe alphabet, and for `url` an https address on the service's
// own document host. None otherwise, with the reason in *reason.
std::optional<ContentRef> contentRefFromOutside(const QVariant& json,
                                                const std::function<bool(const QString&)>& knownRoute,
                                                QString* reason = nullptr);

} // namespace kavri

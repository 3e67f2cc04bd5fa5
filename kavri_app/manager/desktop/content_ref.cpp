/*
 * Turns references to content into JSON and back, and gives each kind its name and caption from
 * one static table. The name travels in the JSON and, joined with the id, makes the key by which
 * references are compared. toJson() writes a reference; fromJson() rebuilds one, forgiving an
 * unknown kind but throwing on a field of the wrong type; contentRefFromOutside() puts stricter
 * checks around fromJson(). Parameters and arguments are held as text, so numbers and nested
 * values read from JSON are written back as strings.
 */
#include "kavri_app/manager/desktop/content_ref.h"

#include "kavri_app/config/app_settings.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/json/json.h"
#include "kavri_app/utils/chat/im/special_text/special_text.h"
#include "kavri_app/utils/route_builder.h"

#include <QUrl>
#include <array>

namespace kavri {

namespace {

struct ContentTypeRow {
    ContentType type;
    QString name;
    QString label;
};

// The rows must stand in the order of ContentType, since contentTypeName() and contentTypeLabel()
// use the enum value as the index and never look at the type field. ContentType::comic has the
// value 4, so its row must be the fifth. A new kind needs its enumerator, its row at the same
// position and a higher kContentTypeCount; with a row too few the array would end in an empty
// name, and with one too many it would not compile.
const std::array<ContentTypeRow, kContentTypeCount>& kindRows() {
    static const std::array<ContentTypeRow, kContentTypeCount> rows{{
        {ContentType::url, QStringLiteral("url"), QString()},
        {ContentType::dynamic, QStringLiteral("dynamic"), QStringLiteral("动态详情")},
        {ContentType::portfolio, QStringLiteral("portfolio"), QStringLiteral("作品详情")},
        {ContentType::activity, QStringLiteral("activity"), QStringLiteral("赛事作品")},
        {ContentType::comic, QStringLiteral("comic"), QStringLiteral("漫画阅读")},
        {ContentType::goods, QStringLiteral("goods"), QStringLiteral("商品详情")},
        {ContentType::painter, QStringLiteral("painter"), QStringLiteral("画师主页")},
        {ContentType::oc, QStringLiteral("oc"), QStringLiteral("OC 详情")},
        {ContentType::topic, QStringLiteral("topic"), QStringLiteral("话题详情")},
        {ContentType::messageList, QStringLiteral("messageList"), QStringLiteral("互动消息")},
        {ContentType::messageReview, QStringLiteral("messageReview"), QStringLiteral("评论和@")},
        {ContentType::messageAsk, QStringLiteral("messageAsk"), QStringLiteral("提问箱")},
        {ContentType::messageOfficePush, QStringLiteral("messageOfficePush"), QStringLiteral("官方推送")},
        {ContentType::factory, QStringLiteral("factory"), QStringLiteral("墨舟工坊")},
        {ContentType::goodsAll, QStringLiteral("goodsAll"), QStringLiteral("商品列表")},
        {ContentType::planPlaza, QStringLiteral("planPlaza"), QStringLiteral("企划招募")},
        {ContentType::crowdfunding, QStringLiteral("crowdfunding"), QStringLiteral("墨舟众筹")},
        {ContentType::crowdfundingDetail, QStringLiteral("crowdfundingDetail"), QStringLiteral("众筹详情")},
        {ContentType::crowdfundingMine, QStringLiteral("crowdfundingMine"), QStringLiteral("我的众筹")},
        {ContentType::crowdProjectCommunication, QStringLiteral("crowdProjectCommunication"),
         QStringLiteral("项目交流")},
        {ContentType::planDetail, QStringLiteral("planDetail"), QStringLiteral("企划详情")},
        {ContentType::planSearch, QStringLiteral("planSearch"), QStringLiteral("企划搜索")},
        {ContentType::planMyPlan, QStringLiteral("planMyPlan"), QStringLiteral("我的企划")},
        {ContentType::planInciteMe, QStringLiteral("planInciteMe"), QStringLiteral("邀请我的")},
        {ContentType::factoryHistorical, QStringLiteral("factoryHistorical"), QStringLiteral("工坊历史")},
        {ContentType::factorySearch, QStringLiteral("factorySearch"), QStringLiteral("工坊搜索")},
        {ContentType::factoryProducts, QStringLiteral("factoryProducts"), QStringLiteral("工坊商品")},
        {ContentType::factoryProductDetail, QStringLiteral("factoryProductDetail"),
         QStringLiteral("工坊详情")},
        {ContentType::factoryPopularCustomization, QStringLiteral("factoryPopularCustomization"),
         QStringLiteral("爆改定制")},
        {ContentType::factoryPopularNew, QStringLiteral("factoryPopularNew"), QStringLiteral("新品试吃")},
        {ContentType::mineGoods, QStringLiteral("mineGoods"), QStringLiteral("我的商品")},
        {ContentType::mineOrdersBuy, QStringLiteral("mineOrdersBuy"), QStringLiteral("我买到的")},
        {ContentType::mineOrdersSell, QStringLiteral("mineOrdersSell"), QStringLiteral("我卖出的")},
        {ContentType::dressMain, QStringLiteral("dressMain"), QStringLiteral("装扮中心")},
        {ContentType::ocArchive, QStringLiteral("ocArchive"), QStringLiteral("角色档案")},
        {ContentType::mineManuscript, QStringLiteral("mineManuscript"), QStringLiteral("我的插件")},
        {ContentType::mineHistory, QStringLiteral("mineHistory"), QStringLiteral("最近浏览")},
        {ContentType::mineFollow, QStringLiteral("mineFollow"), QStringLiteral("关注/粉丝")},
        {ContentType::donationCenter, QStringLiteral("donationCenter"), QStringLiteral("发电中心")},
        {ContentType::identityAuth, QStringLiteral("identityAuth"), QStringLiteral("身份认证")},
        {ContentType::minePortfolio, QStringLiteral("minePortfolio"), QStringLiteral("我的作品")},
        {ContentType::mineFavorites, QStringLiteral("mineFavorites"), QStringLiteral("我的收藏")},
        {ContentType::mineWallet, QStringLiteral("mineWallet"), QStringLiteral("钱包")},
        {ContentType::mineBlackRoom, QStringLiteral("mineBlackRoom"), QStringLiteral("小黑屋")},
        {ContentType::dressMineEmoji, QStringLiteral("dressMineEmoji"), QStringLiteral("我的表情包")},
        {ContentType::settings, QStringLiteral("settings"), QStringLiteral("设置")},
        {ContentType::customerService, QStringLiteral("customerService"), QStringLiteral("墨舟客服")},
        {ContentType::memberRecharge, QStringLiteral("memberRecharge"), QStringLiteral("会员中心")},
        {ContentType::invitationActivity, QStringLiteral("invitationActivity"), QStringLiteral("邀请活动")},
        {ContentType::messageChat, QStringLiteral("messageChat"), QStringLiteral("聊天")},
        {ContentType::activitiesDetail, QStringLiteral("activitiesDetail"), QStringLiteral("赛事详情")},
        {ContentType::activitiesPortfolio, QStringLiteral("activitiesPortfolio"), QStringLiteral("赛事作品")},
        {ContentType::ocDetail, QStringLiteral("ocDetail"), QStringLiteral("OC 详情")},
        {ContentType::comicDetail, QStringLiteral("comicDetail"), QStringLiteral("漫画详情")},
        {ContentType::portfolioRank, QStringLiteral("portfolioRank"), QStringLiteral("插画榜单")},
        {ContentType::goodsHistory, QStringLiteral("goodsHistory"), QStringLiteral("最近浏览")},
        {ContentType::dressMine, QStringLiteral("dressMine"), QStringLiteral("我的装扮")},
        {ContentType::dressMineProp, QStringLiteral("dressMineProp"), QStringLiteral("我的物品")},
        {ContentType::dressMineCollection, QStringLiteral("dressMineCollection"),
         QStringLiteral("我的收藏集")},
        {ContentType::dressMineOwn, QStringLiteral("dressMineOwn"), QStringLiteral("我的装扮分类")},
        {ContentType::dressMineJobTitle, QStringLiteral("dressMineJobTitle"), QStringLiteral("称号")},
        {ContentType::dressMineOwnSideBars, QStringLiteral("dressMineOwnSideBars"), QStringLiteral("侧边栏")},
        {ContentType::dressMineSticker, QStringLiteral("dressMineSticker"), QStringLiteral("贴纸库")},
        {ContentType::dressMineStickerFace, QStringLiteral("dressMineStickerFace"),
         QStringLiteral("贴纸表情")},
        {ContentType::mineProfile, QStringLiteral("mineProfile"), QStringLiteral("资料设置")},
        {ContentType::settingsAccount, QStringLiteral("settingsAccount"), QStringLiteral("账号安全")},
        {ContentType::settingsBlack, QStringLiteral("settingsBlack"), QStringLiteral("隐私设置")},
        {ContentType::settingsAbout, QStringLiteral("settingsAbout"), QStringLiteral("关于墨舟")},
        {ContentType::settingsStorageSpace, QStringLiteral("settingsStorageSpace"),
         QStringLiteral("存储空间")},
        {ContentType::settingsAutoReply, QStringLiteral("settingsAutoReply"), QStringLiteral("自动回复设置")},
        {ContentType::addressBook, QStringLiteral("addressBook"), QStringLiteral("通讯录")},
        {ContentType::publishDynamic, QStringLiteral("publishDynamic"), QStringLiteral("发布动态")},
        {ContentType::publishDynamicEdit, QStringLiteral("publishDynamicEdit"), QStringLiteral("编辑动态")},
        {ContentType::publishPortfolio, QStringLiteral("publishPortfolio"), QStringLiteral("发布作品")},
        {ContentType::publishPortfolioEdit, QStringLiteral("publishPortfolioEdit"),
         QStringLiteral("编辑作品")},
        {ContentType::publishGoodsType, QStringLiteral("publishGoodsType"), QStringLiteral("发布商品")},
        {ContentType::publishGoods, QStringLiteral("publishGoods"), QStringLiteral("发布商品")},
        {ContentType::publishActivity, QStringLiteral("publishActivity"), QStringLiteral("投稿作品")},
        {ContentType::publishActivityDynamic, QStringLiteral("publishActivityDynamic"),
         QStringLiteral("投稿动态")},
        {ContentType::topicSetting, QStringLiteral("topicSetting"), QStringLiteral("偏好设置")},
        {ContentType::topicClockIn, QStringLiteral("topicClockIn"), QStringLiteral("话题打卡")},
        {ContentType::topicEditInformation, QStringLiteral("topicEditInformation"),
         QStringLiteral("编辑话题资料")},
        {ContentType::addressManage, QStringLiteral("addressManage"), QStringLiteral("地址管理")},
        {ContentType::addressList, QStringLiteral("addressList"), QStringLiteral("我的地址")},
        {ContentType::addressAdd, QStringLiteral("addressAdd"), QStringLiteral("编辑地址")},
        {ContentType::selectAssociatedOc, QStringLiteral("selectAssociatedOc"), QStringLiteral("关联oc档案")},
        {ContentType::ocSelection, QStringLiteral("ocSelection"), QStringLiteral("选择角色档案")},
        {ContentType::portfolioSend, QStringLiteral("portfolioSend"), QStringLiteral("选择作品")},
        {ContentType::ocAdd, QStringLiteral("ocAdd"), QStringLiteral("OC档案")},
        {ContentType::ocProfileEdit, QStringLiteral("ocProfileEdit"), QStringLiteral("添加资料")},
        {ContentType::walletRecharge, QStringLiteral("walletRecharge"), QStringLiteral("充值")},
        {ContentType::chowkCheckout, QStringLiteral("chowkCheckout"), QStringLiteral("订单确认")},
        {ContentType::goodsReview, QStringLiteral("goodsReview"), QStringLiteral("商品评价")},
        {ContentType::publishStory, QStringLiteral("publishStory"), QStringLiteral("发布故事")},
        {ContentType::ocStoryDraft, QStringLiteral("ocStoryDraft"), QStringLiteral("草稿箱")},
        {ContentType::publishSelectProduct, QStringLiteral("publishSelectProduct"),
         QStringLiteral("关联商品")},
        {ContentType::mineOrdersDetail, QStringLiteral("mineOrdersDetail"), QStringLiteral("订单详情")},
        {ContentType::factoryPaySuccess, QStringLiteral("factoryPaySuccess"), QStringLiteral("支付成功")},
        {ContentType::designGeneral, QStringLiteral("designGeneral"), QStringLiteral("商品设计")},
        {ContentType::designOutline, QStringLiteral("designOutline"), QStringLiteral("商品设计")},
        {ContentType::topicRelatedProduct, QStringLiteral("topicRelatedProduct"),
         QStringLiteral("申请关联商品")},
        {ContentType::seeAllTopic, QStringLiteral("seeAllTopic"), QStringLiteral("我管理的标签")},
        {ContentType::commentsDetail, QStringLiteral("commentsDetail"), QStringLiteral("评论详情")},
        {ContentType::complaints, QStringLiteral("complaints"), QStringLiteral("举报")},
    }};
    return rows;
}

// The reverse index, built from the rows on the first call and kept for the life of the program.
// Initialising a function-local static is thread-safe, and the hash is only read afterwards.
const QHash<QString, ContentType>& kindsByName() {
    static const QHash<QString, ContentType> byName = [] {
        QHash<QString, ContentType> h;
        for (const ContentTypeRow& r : kindRows())
            h.insert(r.name, r.type);
        return h;
    }();
    return byName;
}

// The text a JSON value stands for inside "params" and "arguments": numbers in decimal, null as
// the four letters, anything else as its JSON text.
QString valueText(const QVariant& v) {
    if (json::isNull(v) || !v.isValid())
        return QStringLiteral("null");
    switch (v.metaType().id()) {
    case QMetaType::QString:
        return v.toString();
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Double:
        return QString::fromLatin1(json::realText(v.toDouble()));
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(v.toLongLong());
    default:
        // Lists and nested objects land here, so a parameter may hold JSON text that its reader
        // has to parse again.
        return QString::fromUtf8(json::write(v));
    }
}

bool isAbsent(const QVariant& v) {
    return !v.isValid() || json::isNull(v);
}

// Reads a text field with three outcomes: none for a missing or null value, the text itself, or a
// throw for another type. A number is not converted: "id": 42 throws, while "id": "42" is
// accepted.
std::optional<QString> optionalText(const QVariantMap& m, const char* key) {
    const QVariant v = m.value(QLatin1String(key));
    if (isAbsent(v))
        return std::nullopt;
    if (!json::isText(v))
        throw Error(QStringLiteral("ContentRef.%1 不是文本").arg(QLatin1String(key)));
    return v.toString();
}

// Unlike optionalText(), this converts the values instead of refusing them, so {"all": true,
// "tag": null} becomes "true" and "null". Only the container has to be an object; a missing or
// null one gives an empty map.
TextMap textMap(const QVariantMap& m, const char* key) {
    const QVariant v = m.value(QLatin1String(key));
    if (isAbsent(v))
        return {};
    if (v.metaType().id() != QMetaType::QVariantMap)
        throw Error(QStringLiteral("ContentRef.%1 不是对象").arg(QLatin1String(key)));
    TextMap out;
    const QVariantMap src = v.toMap();
    for (auto it = src.cbegin(); it != src.cend(); ++it)
        out.insert(it.key(), valueText(it.value()));
    return out;
}

QVariantMap textObject(const TextMap& m) {
    QVariantMap out;
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

} // namespace

QString contentTypeName(ContentType type) {
    // at() throws std::out_of_range for an enum value beyond the table, where operator[] would
    // read past its end.
    return kindRows().at(static_cast<size_t>(type)).name;
}

std::optional<ContentType> contentTypeFromName(const QString& name) {
    const auto it = kindsByName().constFind(name);
    if (it == kindsByName().cend())
        return std::nullopt;
    return *it;
}

QString contentTypeText(ContentType type) {
    return QStringLiteral("ContentType.") + contentTypeName(type);
}

QString contentTypeLabel(ContentType type) {
    const QString& label = kindRows().at(static_cast<size_t>(type)).label;
    return label.isEmpty() ? QStringLiteral("内容") : label;
}

// The key is built once here, and no setter changes the kind or the id, so it cannot go stale. It
// reads the member _id, not the parameter, which has already been moved from; this relies on _key
// being declared after _id in the class, as members are initialised in declaration order. A goods
// reference with id 42 gets "goods:42".
ContentRef::ContentRef(ContentType type, QString id, std::optional<QString> title,
                       std::optional<QString> coverUrl, std::optional<QString> route, TextMap params,
                       TextMap arguments)
    : _type(type), _id(std::move(id)), _coverUrl(std::move(coverUrl)), _route(std::move(route)),
      _params(std::move(params)), _arguments(std::move(arguments)),
      _key(contentTypeName(type) + QLatin1Char(':') + _id) {
    setTitle(std::move(title));
}

// With no codes at hand the title is kept as it came. When filtering removes something, the gap it
// leaves is closed: with X as a code, "Red X fox" becomes "Red fox", and a title of X alone
// becomes none, so that titleOf() falls back to the caption. A title without codes keeps its own
// spacing, since simplified() runs only after a change.
void ContentRef::setTitle(std::optional<QString> title) {
    const QHash<QString, QString>& codes = ZorvConfig::localEmojiUrls();
    if (title && !codes.isEmpty()) {
        if (const QString without = filterEmojiKeys(*title, codes); without != *title) {
            const QString shown = without.simplified();
            title = shown.isEmpty() ? std::nullopt : std::optional<QString>(shown);
        }
    }
    _title = std::move(title);
}

QString ContentRef::toString() const {
    return QStringLiteral("ContentRef(") + _key + QLatin1Char(')');
}

// Parameters are added in key order because TextMap is a QMap, so equal maps give the same query.
// Empty values are dropped: {"id": "7", "tab": ""} passes only the id pair to routeText(). Without
// a route the path passed is an empty string, and the arguments take no part.
QString ContentRef::routeWithQuery() const {
    RouteQuery query;
    for (auto it = _params.cbegin(); it != _params.cend(); ++it)
        if (!it.value().isEmpty())
            query.append({it.key(), it.value()});
    return routeText(_route.value_or(QString()), query);
}

QVariantMap ContentRef::toJson() const {
    QVariantMap m;
    // Stored by name, so adding or moving kinds in the enum does not change what saved references
    // mean. Renaming a row would make fromJson() read the old ones as url.
    m.insert(QStringLiteral("type"), contentTypeName(_type));
    m.insert(QStringLiteral("id"), _id);
    // An absent optional is left out, not written as null; optionalText() reads the missing key
    // back as none. The two maps are written even when empty.
    if (_title)
        m.insert(QStringLiteral("title"), *_title);
    if (_coverUrl)
        m.insert(QStringLiteral("coverUrl"), *_coverUrl);
    if (_route)
        m.insert(QStringLiteral("route"), *_route);
    m.insert(QStringLiteral("params"), textObject(_params));
    m.insert(QStringLiteral("arguments"), textObject(_arguments));
    return m;
}

QByteArray ContentRef::toJsonText() const {
    return json::write(toJson());
}

// A missing or null "type", and a name that is no kind's, give `url`; a missing "id" gives "".
// A field of the wrong JSON type is an error for the caller to handle.
ContentRef ContentRef::fromJson(const QVariant& json) {
    // Checked before toMap(), which would turn another type into an empty map and so produce a url
    // reference with an empty id instead of an error.
    if (json.metaType().id() != QMetaType::QVariantMap)
        throw Error(QStringLiteral("ContentRef 不是对象"));
    const QVariantMap m = json.toMap();
    const std::optional<QString> typeName = optionalText(m, "type");
    // Two fallbacks meet here: no name, and a name that is not in the table, both give url. That
    // is why contentRefFromOutside() tests the name itself before it calls this method.
    const ContentType type =
        typeName ? contentTypeFromName(*typeName).value_or(ContentType::url) : ContentType::url;
    QString id = optionalText(m, "id").value_or(QString());
    auto title = optionalText(m, "title");
    auto cover = optionalText(m, "coverUrl");
    auto route = optionalText(m, "route");
    // The key is not part of the JSON; the constructor builds it again from the kind and the id,
    // so they cannot disagree.
    return ContentRef(type, std::move(id), std::move(title), std::move(cover), std::move(route),
                      textMap(m, "params"), textMap(m, "arguments"));
}

namespace {

// Tells whether an address lies on the host of the web base address. Hosts are compared without
// regard to case but as a whole, so a subdomain of the base host is refused.
bool isDocumentAddress(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    const QUrl base(AppSettings::webBaseAddress());
    // The empty-host test stands on its own, since a relative address has no host and would
    // otherwise match a base that has none either.
    if (!url.isValid() || url.host().isEmpty() || url.host().compare(base.host(), Qt::CaseInsensitive) != 0)
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    // The local service for development and tests speaks plain http on loopback only.
    return url.scheme() == base.scheme() && AppSettings::isAllowedServiceUrl(url);
}

} // namespace

// The checks run from the kind to the other fields and the first failure ends them, so *reason
// names one cause only. On success *reason is left as it was, so a caller has to judge by the
// returned optional and not by the text.
std::optional<ContentRef> contentRefFromOutside(const QVariant& json,
                                                const std::function<bool(const QString&)>& knownRoute,
                                                QString* reason) {
    auto refuse = [reason](const QString& why) -> std::optional<ContentRef> {
        if (reason)
            *reason = why;
        return std::nullopt;
    };
    // toMap() gives an empty map for a value that is no object, so such input is refused here as
    // an unknown kind. This test has to come before fromJson(), which would turn an unknown name
    // into url and hide the difference.
    const QVariant typeValue = json.toMap().value(QStringLiteral("type"));
    if (!json::isText(typeValue) || !contentTypeFromName(typeValue.toString()))
        return refuse(QStringLiteral("未知的内容类型"));
    std::optional<ContentRef> ref;
    try {
        // fromJson() throws when a field has the wrong type. Catching std::exception turns that
        // into a refusal that carries the exception's message.
        ref = ContentRef::fromJson(json);
    } catch (const std::exception& e) {
        return refuse(QString::fromUtf8(e.what()));
    }
    // A url reference has its address in the id, so it is judged by host and scheme here and not
    // by isOutsideId().
    if (ref->type() == ContentType::url)
        return isDocumentAddress(ref->id()) ? ref : refuse(QStringLiteral("不是本服务的文档地址"));
    // An empty id passes, because fromJson() gives one when the field is missing and a kind may
    // come without an id.
    if (!ref->id().isEmpty() && !isOutsideId(ref->id()))
        return refuse(QStringLiteral("内容 id 含有不允许的字符"));
    // Without a route there is nothing to ask. With one, an empty knownRoute means refusal;
    // testing it first also avoids the std::bad_function_call that calling an empty std::function
    // throws.
    if (ref->route() && !(knownRoute && knownRoute(*ref->route())))
        return refuse(QStringLiteral("未知路由"));
    return ref;
}

} // namespace kavri

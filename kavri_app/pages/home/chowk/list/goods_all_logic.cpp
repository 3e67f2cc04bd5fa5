/*
 * Turns the route's "type" and the choices made in the filter menus into the request behind the
 * goods list. onInit picks one of two modes: type "4" fills a fixed menu of creator kinds at once,
 * while other values fetch the goods tags and build a grouped type menu when they arrive. The
 * three setters share one path: store the menu model, announce kFilters so the bar redraws, write
 * the request fields, then restart the paging. loadData copies those fields into the request, so a
 * filter counts only if it is in GoodsAllState before refreshData runs.
 */
#include "kavri_app/pages/home/chowk/list/goods_all_logic.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/service/api_service_goods.h"

#include <QPointer>
#include <QRegularExpression>

namespace kavri {

namespace {

CategoryModel goodsChoice(const QString& name, const QString& result, bool mode = false) {
    CategoryModel c;
    c.name = name;
    c.result = result;
    c.check = false;
    c.isMode = mode;
    return c;
}

// The group's code goes into result and its tags become children; an empty list makes a group with
// nothing below it.
CategoryModel goodsGroup(const QString& name, const QString& code, bool chosen, bool mode,
                         QList<CategoryModel> children) {
    CategoryModel g = goodsChoice(name, code, mode);
    g.check = chosen;
    g.children = std::move(children);
    return g;
}

QList<CategoryModel> tagChoices(const QStringList& names) {
    QList<CategoryModel> out;
    // Name and result are the same except for 亚克力制品, whose name is shortened to 亚克力品 while result
    // keeps the tag as it was fetched.
    for (const QString& n : names)
        out << goodsChoice(n == u"亚克力制品" ? QStringLiteral("亚克力品") : n, n);
    return out;
}

// The sort tab's choices: what each sends as "sort" and "priceDesc".
std::optional<std::pair<QString, QString>> sortOf(const QString& name) {
    if (name == u"综合排序")
        return std::pair{QStringLiteral("hot"), QString()};
    if (name == u"最新发布")
        return std::pair{QStringLiteral("new"), QString()};
    if (name == u"热销排行")
        return std::pair{QStringLiteral("sales"), QString()};
    // Both price orders send the same sort, "price"; the direction travels apart from it as the
    // text "true" or "false".
    if (name == u"原价升序")
        return std::pair{QStringLiteral("price"), QStringLiteral("false")};
    if (name == u"原价降序")
        return std::pair{QStringLiteral("price"), QStringLiteral("true")};
    // An unknown name gives no value, so setSortCategory leaves the current sort and direction
    // alone.
    return std::nullopt;
}

} // namespace

GoodsAllState::GoodsAllState()
    : isOnSell(ZorvConfig::isOnSell() ? QStringLiteral("1") : QStringLiteral("0")),
      sortMenu(filter_tabs::goodsSort()), priceMenu(filter_tabs::goodsPrice()) {
    // The type menu starts with a name and a kind but no choices; onInit or the fetched tags fill
    // it in.
    typeMenu.name = QStringLiteral("类目类型");
    typeMenu.type = DropDownMenuType::goodsLabel;
}

QString GoodsAllLogic::tagOf(const RouteInfo& route) {
    return QString(routeParameter(route, QStringLiteral("type")) +
                   routeParameter(route, QStringLiteral("keyword")));
}

// The tag given to the controller is the same tagOf value the page registers it under, so tag()
// can be used to look it up again.
std::unique_ptr<GoodsAllLogic> GoodsAllLogic::fromRoute(const RouteInfo& route) {
    return std::make_unique<GoodsAllLogic>(routeParameter(route, QStringLiteral("type")), tagOf(route));
}

std::unique_ptr<GoodsAllState> GoodsAllLogic::getState() {
    return std::make_unique<GoodsAllState>();
}

void GoodsAllLogic::onInit() {
    PagingController::onInit();
    GoodsAllState& s = pagingState();
    if (_type == QLatin1String("4")) {
        s.title = QStringLiteral("墨舟精选");
        s.curated = true;
        s.memberSign = QStringLiteral("all");
        initDataLabelCategory();
    } else {
        // A QCoro task runs at once up to its first suspension, so goodCate is already set when
        // refreshData starts below. Moving that assignment after the co_await would let the first
        // page load with "all".
        spawn(initData(_type));
    }
    spawn(refreshData());
}

QCoro::Task<void> GoodsAllLogic::initData(QString type) {
    GoodsAllState& s = pagingState();
    if (type == QLatin1String("1"))
        s.goodCate = QStringLiteral("real");
    else if (type == QLatin1String("2"))
        s.goodCate = QStringLiteral("virtual");
    else if (type == QLatin1String("3"))
        s.goodCate = QStringLiteral("consignment");
    // The page may close while the tags are being fetched; after the co_await the members may be
    // touched only through this pointer.
    const QPointer<GoodsAllLogic> self(this);
    const QList<QStringList> lists = co_await goodsApi().getCateTags();
    // Both lists are indexed below, physical tags at 0 and virtual tags at 1. With fewer than two
    // the type menu stays as the constructor left it, and the goods still load.
    if (!self || lists.size() < 2)
        co_return;
    const QList<CategoryModel> physical = tagChoices(lists[0]);
    QList<CategoryModel> virtualTags = tagChoices(lists[1]);
    // Joined before 模版 is appended to either list, so that each of the two ends up with it once.
    // The physical group goes without it.
    QList<CategoryModel> all = virtualTags + physical;
    all << goodsChoice(QStringLiteral("模版"), QStringLiteral("模版"));
    virtualTags << goodsChoice(QStringLiteral("模版"), QStringLiteral("模版"));
    const QList<CategoryModel> groups = {
        goodsGroup(QStringLiteral("全部"), QStringLiteral("all"), false, true, all),
        goodsGroup(QStringLiteral("实体商品"), QStringLiteral("real"), type == QLatin1String("1"), true,
                   physical),
        goodsGroup(QStringLiteral("虚拟商品"), QStringLiteral("virtual"), type == QLatin1String("2"), true,
                   virtualTags),
        goodsGroup(QStringLiteral("精选寄售"), QStringLiteral("consignment"), type == QLatin1String("3"),
                   false, {}),
        goodsGroup(QStringLiteral("墨舟精选"), QStringLiteral("hotpick"), type == QLatin1String("4"), false,
                   {}),
    };
    DropDownMenuModel menu = filter_tabs::goodsLabel(groups);
    // A route with a type opens with the menu already marked as selected, matching the group
    // chosen above.
    menu.isSelected = !type.isEmpty();
    self->pagingState().typeMenu = menu;
    self->update({kFilters});
}

// The curated list needs no request for its menu: each kind carries the code that setLabelCategory
// later stores as memberSign, for example 写作 gives "6".
void GoodsAllLogic::initDataLabelCategory() {
    DropDownMenuModel m;
    m.name = QStringLiteral("类目类型");
    m.type = DropDownMenuType::grid;
    m.isMultiple = false;
    QList<CategoryModel> kinds;
    const std::pair<const char16_t*, const char*> signs[] = {
        {u"绘画", "5"}, {u"写作", "6"}, {u"配音", "7"}, {u"作曲", "8"}, {u"手工", "9"}};
    for (const auto& [name, code] : signs)
        kinds << goodsChoice(QString::fromUtf16(name), QLatin1String(code));
    m.list = kinds;
    pagingState().typeMenu = m;
}

QCoro::Task<std::optional<PagingData<MarketGoods>>> GoodsAllLogic::loadData() {
    const GoodsAllState& s = pagingState();
    QVariantMap filters;
    filters.insert(QStringLiteral("sort"), s.sort);
    filters.insert(QStringLiteral("priceDesc"), s.priceDesc);
    filters.insert(QStringLiteral("goodTag"), s.goodTag);
    filters.insert(QStringLiteral("goodCate"), s.goodCate);
    filters.insert(QStringLiteral("goodPrice"), s.goodPrice);
    filters.insert(QStringLiteral("goodModel"), s.goodModel);
    filters.insert(QStringLiteral("isOnSell"), s.isOnSell);
    filters.insert(QStringLiteral("memberSign"), s.memberSign);
    filters.insert(QStringLiteral("hasTemplate"), s.hasTemplate);
    // The filters are copied here, before the wait, so a choice made while this page loads does
    // not alter the request under way.
    const PagingParams params = PagingParams::create(QStringLiteral("ALLGOODS"), s.pageIndex, filters);
    const QPointer<GoodsAllLogic> self(this);
    std::optional<PagingData<MarketGoods>> page = co_await goodsApi().getAllGoods(params);
    // Cleared whether or not a page came back, so a failed load also ends the first-load state.
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

// Setters call this last: isFirstLoad goes back to true and is announced before the new load
// starts, and loadData clears it again.
void GoodsAllLogic::restart() {
    pagingState().isFirstLoad = true;
    partialRefresh();
    spawn(refreshData());
}

void GoodsAllLogic::setSortCategory(const DropDownMenuModel& model, const QString& name) {
    pagingState().sortMenu = model;
    update({kFilters});
    if (const auto sort = sortOf(name)) {
        pagingState().sort = sort->first;
        pagingState().priceDesc = sort->second;
    }
    restart();
}

QString GoodsAllLogic::withoutTemplateTag(const QString& tags) {
    // Takes the tag out together with one comma after it, in either width: "模版,手工" becomes "手工".
    QString out = tags;
    out.remove(QRegularExpression(QStringLiteral("模版[，,]?")));
    return out;
}

void GoodsAllLogic::setLabelCategory(const DropDownMenuModel& model, const QString& group,
                                     const QString& value, const QString& mode) {
    GoodsAllState& s = pagingState();
    s.typeMenu = model;
    update({kFilters});
    // The curated list filters by memberSign alone; no choice, or the text "null", means "all".
    // The goods fields are left untouched in this mode.
    if (s.curated) {
        s.memberSign = value.isEmpty() || value == QLatin1String("null") ? QStringLiteral("all") : value;
    } else {
        s.goodCate = group.isEmpty() ? QStringLiteral("all") : group;
        // 模版 is sent as hasTemplate and not as a tag. Choosing "模版,手工" sends hasTemplate "has"
        // with goodTag "手工"; a later choice without 模版 has to clear the flag, or it would go on
        // narrowing the list.
        if (value.contains(QStringLiteral("模版"))) {
            s.hasTemplate = QStringLiteral("has");
            s.goodTag = withoutTemplateTag(value);
        } else {
            s.hasTemplate.clear();
            s.goodTag = value;
        }
        s.memberSign.clear();
        // A mode other than these two, including none, clears goodModel, so an earlier choice does
        // not linger.
        s.goodModel = mode == u"定制"   ? QStringLiteral("custom")
                      : mode == u"成品" ? QStringLiteral("finished")
                                        : QString();
    }
    restart();
}

void GoodsAllLogic::setPriceCategory(const DropDownMenuModel& model, const QString& value) {
    pagingState().priceMenu = model;
    update({kFilters});
    pagingState().goodPrice = value;
    restart();
}

} // namespace kavri

#include "moc_goods_all_logic.cpp"

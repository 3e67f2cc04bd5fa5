// The goods list against the local service, opened by its route: what each filter sends, the
// type tab built from the category tags, the curated list's creator kinds, and two lists of
// different types side by side.
#include "kavri_app/component/widgets/commerce/goods_card.h"
#include "kavri_app/component/widgets/drop_down_menu/drop_down_menu.h"
#include "kavri_app/pages/home/chowk/list/goods_all_logic.h"
#include "kavri_app/pages/home/chowk/list/goods_all_view.h"
#include "kavri_app/utils/route_builder.h"
#include "pages/post_fixture.h"
#include "support/pictures_settled.h"

#include <QLabel>
#include <QStackedWidget>

using namespace kavri;
using namespace kavri::testing;

namespace {

// Each test opens a list by its route, changes a filter on the controller, waits with settle(c),
// and then reads with sent() what the newest ALLGOODS request carried. That order matters: read
// before the wait, sent() could still answer from the request of the filter before.
class GoodsList : public PostFixture {
protected:
    // The type is both the route's parameter and the tag the controller is found under; an empty
    // type opens the bare route and looks under the empty tag. A controller that is not found
    // fails the test and comes back as null, without the wait that would dereference it.
    GoodsAllLogic* open(const QString& type) {
        navigator().view()->resize(420, 900);
        navigator().view()->show();
        navigator().toNamed(type.isEmpty() ? QString("/chowk/goods/list")
                                           : routeText("/chowk/goods/list", {{"type", type}}));
        auto* c = di().find<GoodsAllLogic>(type);
        EXPECT_NE(c, nullptr);
        if (c)
            settle(c);
        return c;
    }
    // The condition already holds for an idle list, so this waits for a filter's answer only when
    // the setter has raised one of the two flags before it returns. Inside this class the name
    // hides the settle() without arguments.
    void settle(GoodsAllLogic* c) {
        EXPECT_TRUE(waitUntil([c] { return !c->isLoading() && !c->pagingState().isFirstLoad; }));
    }
    // Needs at least one ALLGOODS request, as last() may not be called on an empty list. A key
    // that was not sent reads as "", the same as one sent empty.
    QString sent(const char* key) {
        return service.requestsFor("ALLGOODS")
            .last()
            .toMap()
            .value("envelope")
            .toMap()
            .value("Command")
            .toMap()
            .value("ALLGOODS")
            .toMap()
            .value(key)
            .toString();
    }
    // Points into the controller's own menu, so the pointer holds only while that menu's children
    // stay in place. The group model must have arrived before the call; an unknown name gives
    // null.
    static CategoryModel* group(GoodsAllLogic* c, const QString& name) {
        auto& groups = *c->pagingState().typeMenu.groupModel->children;
        for (CategoryModel& g : groups)
            if (g.name == name)
                return &g;
        return nullptr;
    }
};

// Only the comma after the tag goes with it: "插画,模版" keeps its comma and becomes "插画,", which is
// also what the list then sends as goodTag.
TEST(GoodsListTemplate, TheTemplateTagIsTakenOutWithTheCommaAfterIt) {
    const std::pair<const char*, const char*> cases[] = {{"模版", ""},
                                                         {"模版,插画", "插画"},
                                                         {"插画,模版", "插画,"},
                                                         {"插画，模版", "插画，"},
                                                         {"插画,头像", "插画,头像"}};
    for (const auto& [tags, left] : cases)
        EXPECT_EQ(GoodsAllLogic::withoutTemplateTag(tags), left) << tags;
}

TEST_F(GoodsList, WithoutATypeEveryGoodsShowsAndTheSortAndPriceFiltersSendTheirCodes) {
    GoodsAllLogic* c = open("");
    EXPECT_EQ(c->pagingState().title, "全部商品");
    EXPECT_EQ(sent("goodCate"), "all");
    EXPECT_EQ(sent("sort"), "hot");
    EXPECT_EQ(sent("isOnSell"), "0");
    // settle(c) watches the goods alone, so the type menu's groups are waited for by themselves
    // before they are dereferenced.
    ASSERT_TRUE(waitUntil([c] { return c->pagingState().typeMenu.groupModel.has_value(); }));
    EXPECT_FALSE(c->pagingState().typeMenu.isSelected);
    for (const CategoryModel& g : *c->pagingState().typeMenu.groupModel->children)
        EXPECT_FALSE(g.checked()) << g.name.toStdString();

    // One label sets two fields, sort and priceDesc; going back to "综合排序" must clear the second as
    // well as change the first.
    c->setSortCategory(c->pagingState().sortMenu, "原价降序");
    settle(c);

    EXPECT_EQ(sent("sort"), "price");
    EXPECT_EQ(sent("priceDesc"), "true");
    QStringList prices;
    for (const MarketGoods& g : c->pagingState().dataList)
        prices << *g.Price.sent();
    // The prices are text and are compared as numbers: as text, "99" would stand above "100".
    EXPECT_GE(prices.first().toDouble(), prices.last().toDouble());
    c->setSortCategory(c->pagingState().sortMenu, "综合排序");
    settle(c);
    EXPECT_EQ(sent("sort"), "hot");
    EXPECT_EQ(sent("priceDesc"), "");

    c->setPriceCategory(c->pagingState().priceMenu, "50-99");
    settle(c);
    EXPECT_EQ(sent("goodPrice"), "50-99");
    for (const MarketGoods& g : c->pagingState().dataList)
        EXPECT_TRUE(g.Price.sent()->toDouble() >= 50 && g.Price.sent()->toDouble() <= 99)
            << g.Price.sent()->toStdString();

    auto* view = navigator().view()->findChild<GoodsAllView*>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->filterBar()->models().size(), 3);
    c->setPriceCategory(c->pagingState().priceMenu, "");
    settle(c);
    // The count of cards keeps the wait from ending on a view that has none yet.
    ASSERT_TRUE(
        waitUntil([&] { return view->findChildren<GoodsCard*>().size() >= 4 && picturesSettled(view); },
                  kPicturesWaitMs));
    // The first-load view of the filter change goes on the event loop's next turn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // processEvents() alone may leave deferred deletions pending, so they are delivered first;
    // this turn then handles what they post, before the view is grabbed.
    QCoreApplication::processEvents();
    EXPECT_TRUE(view->grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/goods_list.png")));
}

TEST_F(GoodsList, APhysicalListStartsOnItsGroupAndTheTypePanelSetsCategoryTagsAndTemplate) {
    GoodsAllLogic* c = open("1");
    EXPECT_EQ(sent("goodCate"), "real");
    ASSERT_TRUE(waitUntil([c] { return c->pagingState().typeMenu.groupModel.has_value(); }));
    EXPECT_TRUE(c->pagingState().typeMenu.isSelected);
    EXPECT_TRUE(group(c, "实体商品")->checked());
    // "亚克力制品" is shown shorter and sent whole.
    const auto tags = *group(c, "实体商品")->children;
    const auto acrylic =
        std::find_if(tags.begin(), tags.end(), [](const CategoryModel& t) { return t.name == "亚克力品"; });
    ASSERT_NE(acrylic, tags.end());
    EXPECT_EQ(acrylic->result, "亚克力制品");
    EXPECT_EQ(group(c, "虚拟商品")->children->last().name, "模版");
    EXPECT_EQ(group(c, "全部")->children->last().name, "模版");

    // The first three fields are the arguments of setLabelCategory, the other four what the
    // request must then carry.
    struct Case {
        const char* group;
        const char* value;
        const char* mode;
        const char* cate;
        const char* tag;
        const char* templ;
        const char* model;
    };
    const Case cases[] = {
        {"virtual", "插画", "", "virtual", "插画", "", ""},
        {"virtual", "模版", "成品", "virtual", "", "has", "finished"},
        {"all", "插画,模版", "定制", "all", "插画,", "has", "custom"},
        {"consignment", "", "", "consignment", "", "", ""},
        {"", "", "", "all", "", "", ""},
    };
    // The rows run on one controller, so an empty expectation also shows that the row before left
    // nothing behind: "consignment" must drop the "插画,", "has" and "custom" of the row above it.
    for (const Case& k : cases) {
        c->setLabelCategory(c->pagingState().typeMenu, k.group, k.value, k.mode);
        settle(c);
        EXPECT_EQ(sent("goodCate"), k.cate) << k.value;
        EXPECT_EQ(sent("goodTag"), k.tag) << k.value;
        EXPECT_EQ(sent("hasTemplate"), k.templ) << k.value;
        EXPECT_EQ(sent("goodModel"), k.model) << k.value;
        EXPECT_EQ(sent("memberSign"), "") << k.value;
    }
    // A second list of another type has its own controller and filters.
    GoodsAllLogic* virtualList = open("2");
    EXPECT_NE(virtualList, c);
    EXPECT_EQ(sent("goodCate"), "virtual");
    // The last row left the first list on "all"; the second list's "virtual" must not reach it.
    EXPECT_EQ(c->pagingState().goodCate, "all");
}

TEST_F(GoodsList, TheCuratedListIsNarrowedByTheKindOfCreator) {
    GoodsAllLogic* c = open("4");
    EXPECT_EQ(c->pagingState().title, "墨舟精选");
    EXPECT_EQ(sent("memberSign"), "all");
    EXPECT_EQ(sent("goodCate"), "all");
    EXPECT_EQ(c->pagingState().typeMenu.type, DropDownMenuType::grid);
    EXPECT_EQ(c->pagingState().typeMenu.list->size(), 5);
    // In this grid menu the second argument is the creator kind's code, sent as memberSign, where
    // the type panel takes a tag there.
    c->setLabelCategory(c->pagingState().typeMenu, "配音", "7", "");
    settle(c);
    EXPECT_EQ(sent("memberSign"), "7");
    QStringList titles;
    for (const MarketGoods& g : c->pagingState().dataList)
        titles << *g.Title;
    // Sorted so that the order of the answer does not matter; 夜 sorts before 配.
    titles.sort();
    EXPECT_EQ(titles,
              QStringList({"夜航 · 帆布托特包", "配音 · 角色台词录制"})); // both sellers voice characters
    c->setLabelCategory(c->pagingState().typeMenu, "", "", "");
    settle(c);
    EXPECT_EQ(sent("memberSign"), "all");
    EXPECT_EQ(c->pagingState().dataList.size(), 7);
}

} // namespace

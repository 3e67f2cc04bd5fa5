// The member's own works against the local service: the folding groups with their cached works,
// the sort mode, the group deletion, the works chooser's limits and the send chooser's hand-back
// over the whole window.
#include "kavri_app/component/logic/comic_collection_logic.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/pages/home/mine/common/folder_list_view.h"
#include "kavri_app/pages/home/mine/portfolio/mine_portfolio.h"
#include "kavri_app/utils/bounded_text.h"
#include "kavri_app/utils/value_util.h"
#include "pages/topic_pages_fixture.h"
#include "support/await.h"

#include <QLabel>
#include <algorithm>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::waitUntil;

namespace {

// Keeps what the pages hand back when they close.
struct ResultRoutes final : Navigation {
    // Only the name is kept; the arguments and the result callback are dropped, so a test that
    // needs an answer from an opened page registers `opened` instead, as the add button's test
    // does.
    bool toNamed(const QString& name, const QVariantMap&, RouteResult) override {
        routes << name;
        return true;
    }
    bool offNamed(const QString&, const QVariantMap&) override { return true; }
    bool offAllNamed(const QString&, const QVariantMap&) override { return true; }
    // Adds one entry per close. A list handed back arrives as a single QVariant and stays one
    // entry, which is why the chooser test calls toList() on it.
    void back(const QVariant& result) override { results << result; }
    void until(const QString&) override {}
    QString currentRoute() const override { return {}; }
    QStringList stack() const override { return {}; }
    QStringList routes;
    QVariantList results;
};

class MinePortfolio : public kavri::testing::TopicPagesFixture {
protected:
    void SetUp() override {
        TopicPagesFixture::SetUp();
        // Comes after the base set-up, so that nothing registered there takes the place of this
        // one.
        di().putRef<Navigation>(&closed, {}, true);
    }
    // Returns once the groups are there, not their works; a test that reads a group's works calls
    // pageLoaded() first.
    MinePortfolioIllustrationController* openOwnWorks() {
        page = openRoute<MinePortfolioPage>("/mine/portfolio", PageName::MinePortfolioPage,
                                            BindingName::MinePortfolioBinding, {});
        auto* c = di().find<MinePortfolioIllustrationController>();
        // EXPECT rather than ASSERT, since GoogleTest's ASSERT macros return without a value and
        // don't compile in a function that returns one.
        EXPECT_NE(c, nullptr);
        EXPECT_TRUE(waitUntil([c] { return !c->groups().isEmpty(); }));
        return c;
    }
    // Gives the ids in display order, so one comparison checks both which groups are there and how
    // they are sorted.
    static QStringList ids(const FolderListBase* c) {
        QStringList out;
        for (const GroupModel& g : c->groups())
            out << ValueUtil::orEmpty(g.GId);
        return out;
    }
    // Both conditions count: a group with its first page loaded can be loading the next one. A
    // failed ASSERT leaves only this helper, and the test that called it goes on.
    static void pageLoaded(FolderListBase* c, const QString& gid) {
        ASSERT_TRUE(waitUntil([c, gid] { return c->isLoaded(gid) && !c->isLoading(gid); }));
    }
    // Builds the chooser straight from the registry, with no navigation. The arguments have to be
    // in the route before the binding and the page builder receive it. `chooser` then points at
    // the newest page, the one a later confirm() acts on.
    ChoiceMinePortfolioController* openChooser(const QVariantMap& args) {
        RouteInfo route;
        route.id = 900 + ++routeIds;
        route.name = "/mine/choicePortfolio";
        route.arguments = args;
        di().remove<ChoiceMinePortfolioController>(); // each opening is a route of its own
        PageRegistry::instance().binding(BindingName::ChoiceMinePortfolioBinding)(route);
        auto* built = qobject_cast<ChoiceMinePortfolioPage*>(
            PageRegistry::instance().page(PageName::ChoiceMinePortfolioPage)(route));
        EXPECT_NE(built, nullptr);
        pages.emplace_back(built);
        chooser = built;
        return built->controller();
    }
    // Has the same shape as the entries confirm() hands back: a Proid with an empty Path.
    static QVariantList presets(const QStringList& proIds) {
        QVariantList out;
        for (const QString& id : proIds)
            out << QVariantMap{{"Path", ""}, {"Proid", id}};
        return out;
    }
    // The default state "2" is the approved one, which ownWorkRoute() opens; it gives no route for
    // "1" or "3".
    static PortfolioFlowModel work(const QString& id, const QString& state = "2") {
        PortfolioFlowModel w;
        w.ProId = id;
        w.State = state;
        w.GroupId = "portfolio";
        return w;
    }

    // GoogleTest makes a new fixture object for each test, so the results start empty every time
    // and sizes can be compared with plain numbers.
    ResultRoutes closed;
    MinePortfolioPage* page = nullptr;
    ChoiceMinePortfolioPage* chooser = nullptr;
};

TEST_F(MinePortfolio, OneGroupOpensAtATimeAndReopeningSendsNothing) {
    MinePortfolioIllustrationController* c = openOwnWorks();
    EXPECT_EQ(ids(c), QStringList({"7101", "7102", "7103", "0"}));
    // A group the server gives open shows its works at once, not an open row with nothing under it.
    EXPECT_TRUE(c->isOpen(0));
    pageLoaded(c, "7101");
    EXPECT_FALSE(c->items("7101").isEmpty());
    // foldItem() and isOpen() take a position, while items() and pageLoaded() take an id: position
    // 3 is group "0", position 2 is "7103".
    c->foldItem(3);
    pageLoaded(c, "0");
    EXPECT_EQ(c->items("0").size(), 20);
    EXPECT_TRUE(c->hasMore("0"));
    EXPECT_TRUE(c->isOpen(3));
    EXPECT_FALSE(c->isOpen(0));
    EXPECT_FALSE(c->isOpen(1));
    c->foldItem(2);
    pageLoaded(c, "7103");
    EXPECT_FALSE(c->isOpen(3));
    // Counted once "7103" has loaded, so its request is already included and only one caused by
    // the reopening could raise the number.
    const int asked = int(service.requestsFor("PORTFOLIOPAGEFLOWPORTFOLIOS").size());
    c->foldItem(3);
    // Gives a stray request time to reach the service; counting at once could miss it.
    settle();
    EXPECT_TRUE(c->isOpen(3));
    EXPECT_EQ(service.requestsFor("PORTFOLIOPAGEFLOWPORTFOLIOS").size(), asked);
    EXPECT_EQ(c->items("0").size(), 20);
    // Asks for the next page, which is added to the cached one: 20 works and 4 more make 24, and
    // nothing is left to load.
    await(c->loadFolderPage("0", true));
    EXPECT_EQ(c->items("0").size(), 24);
    EXPECT_FALSE(c->hasMore("0"));
    EXPECT_EQ(lastSent("PORTFOLIOPAGEFLOWPORTFOLIOS").value("page").toString(), "2");
    shot(page, "mine_portfolio_open_group");

    // Only an approved work opens.
    EXPECT_FALSE(ownWorkRoute(work("64001", "1")).has_value());
    EXPECT_FALSE(ownWorkRoute(work("64001", "3")).has_value());
    EXPECT_EQ(ownWorkRoute(work("64001")).value_or("").section("&timeTag", 0, 0),
              "/portfolio/detail?id=64001");
}

TEST_F(MinePortfolio, TheAddButtonMakesAGroupOrPublishesAComicAndReadsTheComicsAgain) {
    // Registered before the page opens, so that the controllers find this navigation and not
    // `closed`.
    di().putRef<Navigation>(&opened, {}, true);
    openOwnWorks();
    MinePortfolioController* c = page->controller();
    ASSERT_NE(c, nullptr);
    await(c->add());
    ASSERT_FALSE(opened.routes.isEmpty());
    EXPECT_EQ(opened.routes.last(), "/mine/groups/portfolio");
    // add() goes by the selected tab: the first leads to the portfolio groups, the second to
    // publishing a comic.
    page->tabs()->select(1);
    EXPECT_EQ(c->currentIndex(), 1);
    auto* comics = di().find<ComicCollectionLogic>("mine");
    ASSERT_NE(comics, nullptr);
    // The first load has to be over before the requests are counted, or it could pass for the
    // re-read expected below.
    ASSERT_TRUE(waitUntil([comics] { return !comics->pagingState().isFirstLoad && !comics->isLoading(); }));
    const qsizetype asked = service.requestsFor("MANGAGROUPS").size();
    // The publish page answers with an invalid QVariant, and the comics are still read again.
    opened.answers.insert("/publish/comic_anthology", QVariant());
    await(c->add());
    EXPECT_EQ(opened.routes.last(), "/publish/comic_anthology");
    EXPECT_EQ(service.requestsFor("MANGAGROUPS").size(), asked + 1);
}

TEST_F(MinePortfolio, SortModeClosesGroupsCancelKeepsTheDragAndSaveSendsTheOrder) {
    MinePortfolioIllustrationController* c = openOwnWorks();
    c->setIsSort(true);
    for (int i = 0; i < c->groups().size(); ++i)
        EXPECT_FALSE(c->isOpen(i)) << i;
    c->doSort(3, 0); // the default group dropped before the first one
    // The target position counts the dragged row as still in place. From 0, 7101, 7102, 7103 the
    // row at 1 goes before the one at 3, so 7101 ends at position 2, between 7102 and 7103.
    c->doSort(1, 3); // the first group then dropped before the last one
    QStringList dragged;
    for (const SortGroupItem& row : c->sortRows())
        dragged << row.gid;
    EXPECT_EQ(dragged, QStringList({"0", "7102", "7101", "7103"}));
    // Leaving sort mode sends nothing and leaves groups() alone, because the drag changes only
    // sortRows().
    c->setIsSort(false);
    EXPECT_TRUE(service.requestsFor("SORTGROUPS").isEmpty());
    EXPECT_EQ(ids(c), QStringList({"7101", "7102", "7103", "0"}));
    c->setIsSort(true);
    EXPECT_EQ(c->sortRows().at(0).gid, "0"); // the dragged order waits for the next sort

    // The fault meets the first sort() only. That one returns false and stays in sort mode with
    // the rows kept, so the second call sends the same order and groups() takes it over.
    service.fault({{"command", "SORTGROUPS"}, {"body", R"({"Result":0,"Message":"网络繁忙"})"}});
    EXPECT_FALSE(await(c->sort()));
    EXPECT_TRUE(c->isSort());
    EXPECT_TRUE(await(c->sort()));
    EXPECT_EQ(lastSent("SORTGROUPS").value("gids").toString(), "0,7102,7101,7103");
    EXPECT_FALSE(c->isSort());
    EXPECT_EQ(ids(c), QStringList({"0", "7102", "7101", "7103"}));
}

TEST_F(MinePortfolio, ADeletedGroupGoesOnlyWhenTheServerTookIt) {
    MinePortfolioIllustrationController* c = openOwnWorks();
    service.fault({{"command", "DELETEGROUPS"}, {"body", R"({"Result":0,"Message":"作品集不能删除"})"}});
    await(c->doDeleteGroup("7102"));
    EXPECT_EQ(ids(c), QStringList({"7101", "7102", "7103", "0"}));
    // Checked before the second attempt, whose success shows this very toast.
    EXPECT_FALSE(toasted("操作成功"));
    await(c->doDeleteGroup("7102"));
    EXPECT_EQ(lastSent("DELETEGROUPS").value("type").toString(), "portfolio");
    EXPECT_TRUE(toasted("操作成功"));
    EXPECT_EQ(ids(c), QStringList({"7101", "7103", "0"}));
}

TEST_F(MinePortfolio, TheChooserCountsItsPresetImagesAgainstTheLimit) {
    struct LimitCase {
        QStringList preset;
        // Left invalid, it keeps "max" out of the arguments, and the chooser falls back on its own
        // limit of 9: with two presets, 9 - 2 = 7 remain.
        QVariant max;
        int remaining;
    };
    for (const LimitCase& l : {LimitCase{{"64001", "64002"}, {}, 7}, LimitCase{{"64001", "64002"}, 3, 1},
                               LimitCase{{"64001"}, 3, 2}, LimitCase{{"64001", "64002", "64003"}, 3, 0}}) {
        QVariantMap args{{"isChoice", true}, {"image", presets(l.preset)}};
        if (l.max.isValid())
            args.insert("max", l.max);
        EXPECT_EQ(openChooser(args)->remaining(), l.remaining) << l.preset.join(",").toStdString();
    }

    ChoiceMinePortfolioController* c =
        openChooser({{"isChoice", true}, {"image", presets({"64001"})}, {"max", 3}});
    // The chooser's groups that come open show their works.
    ASSERT_TRUE(waitUntil([c] { return !c->groups().isEmpty(); }));
    for (int i = 0; i < c->groups().size(); ++i)
        if (c->isOpen(i)) {
            const QString gid = c->groups().at(i).GId.value_or("");
            pageLoaded(c, gid);
            EXPECT_FALSE(c->items(gid).isEmpty()) << gid.toStdString();
        }
    c->tapWork(work("64001")); // chosen before: ignored
    EXPECT_TRUE(c->chosen().isEmpty());
    // A preset takes up a place but is not one of this opening's choices, so it has no index;
    // indexes start at 1 with the first new choice.
    EXPECT_EQ(c->choiceIndex("64001"), std::nullopt);
    c->tapWork(work("64005", "1")); // a work in review can be chosen
    c->tapWork(work("64006"));
    EXPECT_EQ(c->choiceIndex("64006"), 2);
    c->tapWork(work("64007"));
    // One preset and two choices fill the limit of 3. The toast names the places this opening had,
    // 3 - 1 = 2, not the limit itself.
    EXPECT_TRUE(toasted("最多可添加2张"));
    EXPECT_EQ(c->chosen().size(), 2);
    c->tapWork(work("64005")); // given up: the later choice moves up
    EXPECT_EQ(c->choiceIndex("64006"), 1);
    chooser->confirm();
    ASSERT_EQ(closed.results.size(), 1);
    const QVariantList handed = closed.results.last().toList();
    // Only the new choice is handed back; the preset 64001 is left out.
    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(handed.first().toMap().value("Proid").toString(), "64006");
    EXPECT_EQ(handed.first().toMap().value("Path").toString(), "");

    ChoiceMinePortfolioController* full =
        openChooser({{"isChoice", true}, {"image", presets({"64001", "64002", "64003"})}, {"max", 3}});
    full->tapWork(work("64008"));
    EXPECT_TRUE(toasted("最多可添加0张"));
    chooser->confirm();
    // The result before this one held 64006, so an empty list here can only come from the second
    // confirm().
    EXPECT_EQ(closed.results.last().toList(), QVariantList());
}

TEST_F(MinePortfolio, TheSendChooserOverTheWindowClosesWithTheChoice) {
    auto* view = openRoute<SendChoiceView>("/mine/portfolio/send", PageName::SendChoiceView,
                                           BindingName::SendChoiceBinding, {});
    auto* works = di().find<SendPortfolioIllustrationLogic>();
    ASSERT_TRUE(waitUntil([works] { return !works->groups().isEmpty(); }));
    view->tabs()->select(1);
    auto* comics = di().find<ComicCollectionLogic>("send");
    ASSERT_NE(comics, nullptr);
    ASSERT_TRUE(waitUntil([comics] { return !comics->pagingState().isFirstLoad && !comics->isLoading(); }));
    QString hidden, shown;
    // The conditional picks which variable is assigned, so each ends with the last matching
    // comic's id. Any IsHide other than "1" counts as shown.
    for (const MangaCollectionModel& m : comics->pagingState().dataList)
        (ValueUtil::orEmpty(m.IsHide) == "1" ? hidden : shown) = ValueUtil::orEmpty(m.GId);
    ASSERT_FALSE(hidden.isEmpty());
    view->pickComic(hidden, "1");
    EXPECT_TRUE(toasted("该漫画仅自己可见，无法发送"));
    EXPECT_TRUE(closed.results.isEmpty());
    view->pickComic(shown, "0");
    ASSERT_EQ(closed.results.size(), 1);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(closed.results.first().toMap(), (QVariantMap{{"type", "manga"}, {"id", shown}}));
    view->handBack({{"type", "portfolio"}, {"id", "64002"}}); // one choice per opening
    EXPECT_EQ(closed.results.size(), 1);
}

} // namespace

// A folder's brief shows in one line beside its cover: its label holds a line's worth of a brief
// of a body's length (a label measures and draws all it holds, at every layout and paint), and a
// short one whole.
TEST_F(MinePortfolio, AFolderBriefHoldsALinesWorth) {
    // Nine characters repeated 1200 times make 10,800.
    const QString longBrief = QString("这是文件夹的简介 ").repeated(1200);
    const QVariantList groups{
        QVariantMap{{"GId", "801"},
                    {"Name", "长简介"},
                    {"Total", "3"},
                    {"Brief", longBrief},
                    {"Image", "group/a.png"}},
        QVariantMap{
            {"GId", "802"}, {"Name", "短简介"}, {"Total", "1"}, {"Brief", "短"}, {"Image", "group/b.png"}}};
    // Set before the page opens, since opening it is what asks for the groups.
    service.answerOnce("FAVORITEGROUPSBYTOTAL", groups);
    MinePortfolioIllustrationController* c = openOwnWorks();
    ASSERT_EQ(ids(c), (QStringList{"801", "802"}));
    settle();
    QStringList shown;
    for (QLabel* brief : page->findChildren<QLabel*>("folderBrief"))
        shown << brief->text();
    ASSERT_EQ(shown.size(), 2);
    // Sorted by length, so the checks don't depend on the order in which findChildren() returns
    // the labels.
    std::sort(shown.begin(), shown.end(),
              [](const QString& a, const QString& b) { return a.size() < b.size(); });
    EXPECT_EQ(shown[0], "短");
    EXPECT_EQ(shown[1], bounded::cut(longBrief, bounded::kLine));
}

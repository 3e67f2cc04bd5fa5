// The paged-list base: page numbers, the more-pages rule, and answers that arrive late.
#include "paging_fakes.h"
#include "support/await.h"

#include "kavri_app/framework/core/dependency_container.h"

using namespace kavri;
using namespace kavri::testing;

namespace {

PagingData<QVariant> page(int items, std::optional<qint64> totalPages, const QString& rowCount = "0",
                          int first = 0) {
    PagingData<QVariant> p;
    p.rowCount = rowCount;
    p.totalPages = totalPages;
    p.list = QList<QVariant>();
    for (int i = 0; i < items; ++i)
        p.list->append(QVariant::fromValue<qint64>(first + i));
    return p;
}

enum class Action { Refresh, LoadMore };

struct Step {
    Action action;
    std::optional<qint64> asks; // the page loadData is asked for; none: not called
    qint64 pageIndexAfter;
    bool hasMoreAfter;
    int itemsAfter;
    RefreshController::Footer footer;
};

struct PagingCase {
    const char* name;
    QList<std::optional<PagingData<QVariant>>> answers;
    QList<Step> steps;
};

using F = RefreshController::Footer;

} // namespace

TEST(PagingController, PagesAdvanceOnlyWhileMorePagesExist) {
    const QList<PagingCase> cases = {
        {"total_pages 1",
         {page(3, 1, "3")},
         {{Action::Refresh, 1, 1, false, 3, F::NoMoreData},
          {Action::LoadMore, std::nullopt, 1, false, 3, F::NoMoreData}}},
        {"total_pages 3",
         {page(10, 3), page(10, 3), page(5, 3)},
         {{Action::Refresh, 1, 2, true, 10, F::Loaded},
          {Action::LoadMore, 2, 3, true, 20, F::Loaded},
          {Action::LoadMore, 3, 3, false, 25, F::NoMoreData},
          {Action::LoadMore, std::nullopt, 3, false, 25, F::NoMoreData}}},
        {"no total_pages: 10 items, then empty",
         {page(10, std::nullopt), page(0, std::nullopt)},
         {{Action::Refresh, 1, 2, true, 10, F::Loaded}, {Action::LoadMore, 2, 2, false, 10, F::NoMoreData}}},
        {"total_pages 0 and an empty list", {page(0, 0)}, {{Action::Refresh, 1, 1, false, 0, F::NoMoreData}}},
        {"a failed load is tried again, never taken for the end",
         {page(10, std::nullopt), std::nullopt, page(10, std::nullopt)},
         {{Action::Refresh, 1, 2, true, 10, F::Loaded},
          {Action::LoadMore, 2, 2, true, 10, F::Failed},
          {Action::LoadMore, 2, 3, true, 20, F::Loaded}}},
        {"a failed first page",
         {std::nullopt, page(10, 2)},
         {{Action::Refresh, 1, 1, true, 0, F::Failed}, {Action::Refresh, 1, 2, true, 10, F::Loaded}}},
        {"a refresh after the end starts again at page 1",
         {page(3, 1), page(2, 1)},
         {{Action::Refresh, 1, 1, false, 3, F::NoMoreData},
          {Action::Refresh, 1, 1, false, 2, F::NoMoreData}}},
    };
    for (const PagingCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestPagingController controller;
        controller.onInit();
        controller.immediate = c.answers;
        for (int i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const Step& s = c.steps[i];
            const int asked = controller.askedPages.size();
            const int rebuilds = controller.rebuilds;
            await(s.action == Action::Refresh ? controller.refreshData() : controller.loadMoreData());
            if (s.asks) {
                ASSERT_EQ(controller.askedPages.size(), asked + 1);
                EXPECT_EQ(controller.askedPages.last(), *s.asks);
                EXPECT_EQ(controller.rebuilds, rebuilds + 1);
            } else {
                EXPECT_EQ(controller.askedPages.size(), asked);
            }
            const PagingState<QVariant>& st = controller.pagingState();
            EXPECT_EQ(st.pageIndex, s.pageIndexAfter);
            EXPECT_EQ(st.hasMore, s.hasMoreAfter);
            EXPECT_EQ(st.dataList.size(), s.itemsAfter);
            EXPECT_EQ(controller.refreshController()->footer(), s.footer);
        }
    }
}

TEST(PagingController, TotalFollowsTheLastAnswerAndAFailureEmptiesIt) {
    TestPagingController controller;
    controller.onInit();
    controller.immediate = QList<std::optional<PagingData<QVariant>>>{page(10, 5, "48"), std::nullopt};
    EXPECT_TRUE(controller.pagingState().isFirstLoad);
    await(controller.refreshData());
    EXPECT_EQ(controller.pagingState().total, "48");
    EXPECT_FALSE(controller.pagingState().isFirstLoad);
    EXPECT_EQ(controller.refreshController()->refreshesCompleted(), 1);
    await(controller.loadMoreData());
    EXPECT_EQ(controller.pagingState().total, "0");
}

TEST(PagingController, AnOlderRefreshsAnswerIsDroppedAndNoLoadMoreRunsBesideALoad) {
    TestPagingController controller;
    controller.onInit();

    controller.refreshData();
    ASSERT_EQ(controller.pending.size(), 1);
    // A load is in flight: pulling up starts nothing.
    controller.loadMoreData();
    EXPECT_EQ(controller.pending.size(), 1);

    // A second refresh while the first is still out.
    controller.refreshData();
    ASSERT_EQ(controller.pending.size(), 2);
    controller.pending[1]->answerWith(page(10, 4, "40", 100));
    EXPECT_EQ(controller.pagingState().dataList.size(), 10);
    EXPECT_EQ(controller.pagingState().dataList.first().toLongLong(), 100);
    EXPECT_EQ(controller.pagingState().pageIndex, 2);

    // The first refresh answers late: its page is not mixed into the new list.
    const int rebuilds = controller.rebuilds;
    controller.pending[0]->answerWith(page(10, 4, "40", 0));
    EXPECT_EQ(controller.pagingState().dataList.size(), 10);
    EXPECT_EQ(controller.pagingState().dataList.first().toLongLong(), 100);
    EXPECT_EQ(controller.pagingState().pageIndex, 2);
    EXPECT_EQ(controller.rebuilds, rebuilds);
    EXPECT_EQ(controller.refreshController()->refreshesCompleted(), 1);

    // Load-more works again once nothing is in flight, and asks for the next page once.
    controller.loadMoreData();
    controller.loadMoreData();
    ASSERT_EQ(controller.pending.size(), 3);
    EXPECT_EQ(controller.pending[2]->askedPage, 2);
    // A refresh during that load-more drops its answer too.
    controller.refreshData();
    ASSERT_EQ(controller.pending.size(), 4);
    EXPECT_TRUE(controller.pagingState().dataList.isEmpty()) << "a refresh empties the list at once";
    controller.pending[2]->answerWith(page(10, 4, "40", 200));
    EXPECT_TRUE(controller.pagingState().dataList.isEmpty());
    controller.pending[3]->answerWith(page(10, 4, "40", 300));
    EXPECT_EQ(controller.pagingState().dataList.first().toLongLong(), 300);
}

TEST(PagingController, PartialRefreshRebuildsWithoutLoading) {
    TestPagingController controller;
    controller.onInit();
    controller.partialRefresh();
    EXPECT_EQ(controller.rebuilds, 1);
    EXPECT_TRUE(controller.askedPages.isEmpty());
}

TEST(PagingController, AnAnswerAfterTheControllerClosedTouchesNothing) {
    di().put(std::make_unique<TestPagingController>());
    auto* controller = di().find<TestPagingController>();
    controller->refreshData();
    ASSERT_EQ(controller->pending.size(), 1);
    PendingPage* pending = controller->pending[0];
    di().remove<TestPagingController>();
    pending->answerWith(page(10, 3)); // the late answer finds the controller gone
    EXPECT_TRUE(pending->consumed);
    delete pending;
    di().reset();
}

// The list's page leaves its column while the list rebuilds for the answer (its controllers leave
// the container at once and are kept until the page goes): the ends of the list are not told, and
// nothing reads the footer's controller, which went with the close.
TEST(PagingController, AListClosedWhileItRebuildsForTheAnswerLeavesItsEndsAlone) {
    for (const Action action : {Action::Refresh, Action::LoadMore}) {
        OwnScope scope;
        TestPagingController* controller = nullptr;
        {
            ScopeGuard current(scope.id());
            controller = di().put(std::make_unique<TestPagingController>());
        }
        ASSERT_NE(controller, nullptr);
        controller->immediate = QList<std::optional<PagingData<QVariant>>>{page(10, 3), page(10, 3)};
        if (action == Action::LoadMore)
            kavri::testing::await(controller->refreshData());
        QObject::connect(controller, &Controller::updated, controller, [&scope] { scope.detach(); });
        if (action == Action::Refresh)
            kavri::testing::await(controller->refreshData());
        else
            kavri::testing::await(controller->loadMoreData());
        EXPECT_TRUE(controller->isClosed());
        EXPECT_EQ(controller->refreshController(), nullptr);
    }
    di().reset();
}

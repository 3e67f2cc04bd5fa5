// A paged list controller over real HTTP: ApiService's paged call feeding the paging base.
#include "api_fakes.h"
#include "support/await.h"
#include "support/local_service_fixture.h"

#include "kavri_app/base/paging_controller.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/service/api_service.h"

using namespace kavri;
using namespace kavri::testing;

namespace {

class TestListController final : public PagingController<QVariant> {
public:
    QVariantMap filters;

protected:
    std::unique_ptr<PagingState<QVariant>> getState() override {
        return std::make_unique<PagingState<QVariant>>();
    }
    QCoro::Task<std::optional<PagingData<QVariant>>> loadData() override {
        const QPointer<Controller> self(this);
        auto page = co_await _api.callPage<QVariant>(
            PagingParams::create(QStringLiteral("APITESTPAGE"), pagingState().pageIndex, filters));
        if (self)
            pagingState().isFirstLoad = false;
        co_return page;
    }

private:
    ApiService& _api = ApiService::instance();
};

class PagedListService : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(service.isRunning());
        service.exportAddresses();
        di().putRef<Feedback>(&feedback);
        controller.onInit();
    }
    void TearDown() override { di().reset(); }

    QList<qint64> pagesAsked() {
        QList<qint64> pages;
        for (const QVariant& r : service.requestsFor("APITESTPAGE"))
            pages << r.toMap()["envelope"]
                         .toMap()["Command"]
                         .toMap()["APITESTPAGE"]
                         .toMap()["page"]
                         .toLongLong();
        return pages;
    }

    LocalService service;
    RecordingFeedback feedback;
    TestListController controller;
};

} // namespace

TEST_F(PagedListService, PagesUntilTotalPagesThenStops) {
    await(controller.refreshData());
    EXPECT_EQ(controller.pagingState().dataList.size(), 10);
    EXPECT_EQ(controller.pagingState().total, "25");
    EXPECT_FALSE(controller.pagingState().isFirstLoad);
    await(controller.loadMoreData());
    await(controller.loadMoreData());
    await(controller.loadMoreData()); // past the end: no request
    const PagingState<QVariant>& st = controller.pagingState();
    EXPECT_EQ(st.dataList.size(), 25);
    EXPECT_EQ(st.dataList.last().toMap().value("id").toString(), "25");
    EXPECT_FALSE(st.hasMore);
    EXPECT_EQ(st.pageIndex, 3);
    EXPECT_EQ(pagesAsked(), (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(controller.refreshController()->footer(), RefreshController::Footer::NoMoreData);
}

TEST_F(PagedListService, WithoutTotalPagesAnEmptyPageEndsTheList) {
    controller.filters = {{"omitTotalPages", true}, {"total", 20}};
    await(controller.refreshData());
    await(controller.loadMoreData());
    await(controller.loadMoreData());
    EXPECT_EQ(controller.pagingState().dataList.size(), 20);
    EXPECT_FALSE(controller.pagingState().hasMore);
    EXPECT_EQ(pagesAsked(), (QList<qint64>{1, 2, 3}));
}

TEST_F(PagedListService, AFailedPageIsTriedAgainAndNeverTakenForTheEnd) {
    await(controller.refreshData());
    service.fault({{"command", "APITESTPAGE"}, {"status", 500}, {"body", "{\"Result\":0}"}});
    await(controller.loadMoreData());
    EXPECT_TRUE(controller.pagingState().hasMore);
    EXPECT_TRUE(controller.lastLoadFailed());
    EXPECT_EQ(controller.pagingState().dataList.size(), 10) << "what was loaded stays";
    ASSERT_EQ(feedback.toasts.size(), 1);
    EXPECT_EQ(feedback.toasts[0].text, "服务器内部错误");

    // The fault answered once: the next load asks for the same page and goes on.
    await(controller.loadMoreData());
    EXPECT_FALSE(controller.lastLoadFailed());
    EXPECT_EQ(controller.pagingState().dataList.size(), 20);
    EXPECT_EQ(pagesAsked(), (QList<qint64>{1, 2, 2}));
}

// The crowdfunding home against the local service: what each query sends, filters and the
// keyword kept together and restarted at page 1, and the grid of cards rendered.
#include "kavri_app/component/widgets/commerce/crowdfunding_cards.h"
#include "kavri_app/component/widgets/drop_down_menu/drop_down_menu.h"
#include "kavri_app/pages/home/chowk/crowdfunding/home/crowdfunding_home_logic.h"
#include "kavri_app/pages/home/chowk/crowdfunding/home/crowdfunding_home_view.h"
#include "kavri_app/service/api_service_crowds.h"
#include "kavri_app/service/api_service_wallet.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "pages/post_fixture.h"
#include "support/pictures_settled.h"

#include <QLineEdit>
#include <QPushButton>

using namespace kavri;
using namespace kavri::testing;

namespace {

// Unwraps a recorded request down to its SEARCHCROWDS parameters. A missing level turns into an
// empty map, so a wrongly shaped request reads as empty values and fails in the comparison instead
// of crashing.
QVariantMap searchParams(const QVariant& request) {
    return request.toMap().value("envelope").toMap().value("Command").toMap().value("SEARCHCROWDS").toMap();
}

class CrowdfundingHome : public PostFixture {
protected:
    // The container takes ownership and the raw pointer is only borrowed. Waiting for the first
    // load means a search has been sent before lastQuery() asks for the last one.
    CrowdfundingHomeLogic* open() {
        auto* c = di().put(std::make_unique<CrowdfundingHomeLogic>());
        EXPECT_TRUE(waitUntil([c] { return !c->pagingState().isFirstLoad; }));
        return c;
    }
    // Joins state, sort, cate, keyword and page with bars, so "all|new|||1" is page 1 with neither
    // type nor keyword. An absent parameter and an empty one look the same here.
    QString lastQuery() {
        const QVariantMap p = searchParams(service.requestsFor("SEARCHCROWDS").last());
        return QStringList{p.value("state").toString(), p.value("sort").toString(),
                           p.value("cate").toString(), p.value("keyword").toString(),
                           p.value("page").toString()}
            .join("|");
    }
    // A record without an id still adds an empty string, so the size matches the number of records
    // listed.
    static QStringList ids(CrowdfundingHomeLogic* c) {
        QStringList out;
        for (const CrowdsOrderModel& m : c->pagingState().dataList)
            out << m.id.value_or(QString());
        return out;
    }
    // Holds as soon as neither flag is set, so it only waits for a load that the call before it
    // has already begun.
    void settleList(CrowdfundingHomeLogic* c) {
        EXPECT_TRUE(waitUntil([c] { return !c->isLoading() && !c->pagingState().isFirstLoad; }));
    }
};

TEST_F(CrowdfundingHome, FiltersAndTheKeywordCombineAndRestartAtPageOne) {
    CrowdfundingHomeLogic* c = open();
    EXPECT_EQ(lastQuery(), "all|new|||1");
    EXPECT_EQ(c->pagingState().dataList.size(), 10);
    // The second page is appended: 10 records become 13.
    await(c->loadMoreData());
    EXPECT_EQ(lastQuery(), "all|new|||2");
    EXPECT_EQ(c->pagingState().dataList.size(), 13);
    // The type menu's entries are waited for separately from the list, and first() below needs a
    // list that is not empty.
    ASSERT_TRUE(waitUntil(
        [c] { return c->pagingState().typeMenu.list && !c->pagingState().typeMenu.list->isEmpty(); }));
    EXPECT_EQ(c->pagingState().typeMenu.list->first().name, "画集");

    // The menu entry carries the label shown, while the second argument is the value sent as
    // "state".
    DropDownMenuModel done = c->pagingState().stateMenu;
    done.name = "众筹成功";
    c->setPlanCategory(done, "done");
    settleList(c);
    c->setSortCategory(c->pagingState().sortMenu, "end");
    settleList(c);
    EXPECT_EQ(lastQuery(), "done|end|||1");
    EXPECT_EQ(c->pagingState().stateMenu.name, "众筹成功");
    EXPECT_EQ(ids(c).size(), 3);

    // Two filters change with no wait between them; the query checked below must carry both, along
    // with the "end" sort chosen earlier.
    c->setPlanCategory(c->pagingState().stateMenu, "all");
    c->setTypeCategory(c->pagingState().typeMenu, "周边");
    settleList(c);
    c->doSearch("猫咖");
    settleList(c);
    EXPECT_EQ(lastQuery(), "all|end|周边|猫咖|1");
    EXPECT_TRUE(c->pagingState().hasKeyword);
    EXPECT_EQ(ids(c), QStringList{"38"});

    // A keyword of blanks counts as none: it is sent empty and the other filters stay.
    c->doSearch("  ");
    settleList(c);
    EXPECT_FALSE(c->pagingState().hasKeyword);
    EXPECT_EQ(lastQuery(), "all|end|周边||1");
}

// A list shown beside the campaign's detail shows what a backing there raised.
TEST_F(CrowdfundingHome, ABackingReloadsTheListWithItsNewTotals) {
    CrowdfundingHomeLogic* c = open();
    // Looks the campaign up afresh on each call, since a reload changes the list; empty when 46 is
    // not listed.
    const auto backers = [c] {
        for (const CrowdsOrderModel& m : c->pagingState().dataList)
            if (m.id == QString("46"))
                return m.TotalMember.text();
        return QString();
    };
    const QString before = backers();
    // An empty text would convert to 0 and make the final check wait for "1".
    ASSERT_FALSE(before.isEmpty());
    // The backing is ordered and paid through the services directly, bypassing the controller, so
    // the event emitted below is what tells it to reload.
    const auto order = await(
        crowdsApi().orderCrowds({{"gid", "461"}, {"quantity", "1"}, {"addrId", "1"}, {"payment", "kvpay"}}));
    ASSERT_TRUE(order && order->BookNumber);
    ASSERT_TRUE(await(walletApi().doKvpay(*order->BookNumber)).value_or(false));
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::crowdCheckout, QStringLiteral("1")));
    EXPECT_TRUE(waitUntil([&] { return backers() == QString::number(before.toLongLong() + 1); }));
}

TEST_F(CrowdfundingHome, ThePageShowsTheGridAndTheSearchFieldFollowsTheKeyword) {
    CrowdfundingHomeLogic* c = open();
    CrowdfundingHomeView view(c);
    view.resize(420, 860);
    view.show();
    ASSERT_TRUE(waitUntil([&] { return view.findChildren<CrowdfundingCard*>().size() >= 4; }));
    EXPECT_EQ(view.filterBar()->models().size(), 3);
    EXPECT_EQ(view.filterBar()->models()[0].name, "全部");
    EXPECT_EQ(view.filterBar()->models()[2].name, "全部类型");
    EXPECT_FALSE(view.clearButton()->isVisibleTo(&view));
    ASSERT_TRUE(waitUntil([&] { return picturesSettled(&view); }, kPicturesWaitMs));
    EXPECT_TRUE(view.grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/crowdfunding_home.png")));

    // Setting the text does not emit returnPressed, so the signal is raised by hand to start the
    // search.
    view.searchField()->setText("星河");
    Q_EMIT view.searchField()->returnPressed();
    settleList(c);
    EXPECT_TRUE(view.clearButton()->isVisibleTo(&view));
    EXPECT_EQ(lastQuery(), "all|new||星河|1");
    // One click both empties the field and searches again without the keyword, from page 1.
    view.clearButton()->click();
    settleList(c);
    EXPECT_EQ(view.searchField()->text(), "");
    EXPECT_FALSE(view.clearButton()->isVisibleTo(&view));
    EXPECT_EQ(lastQuery(), "all|new|||1");
}

} // namespace

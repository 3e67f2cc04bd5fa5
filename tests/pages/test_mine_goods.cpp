// The member's own goods page against the local service: the five lists by state with their
// counts, the six seller actions moving goods between them, the listing time and the guards.
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/pages/home/mine/goods/mine_goods.h"
#include "pages/topic_pages_fixture.h"
#include "support/await.h"

#include "kavri_app/component/widgets/commerce/goods_column.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QTest>
#include <QWheelEvent>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::waitUntil;

namespace {

// The goods tabs of 星野工作室, whose shelf holds the goods these cases move.
class MineGoods : public kavri::testing::TopicPagesFixture {
protected:
    // Every case starts signed in as the seller. A case about another account signs in again
    // before it opens the page, because opening is what asks for the lists.
    void SetUp() override {
        TopicPagesFixture::SetUp();
        kavri::testing::signInSellerMember(true);
    }
    MineGoodsPage* openGoods() {
        auto* page = openRoute<MineGoodsPage>("/mine/goods", PageName::MineGoodsPage,
                                              BindingName::MineGoodsBinding, {});
        return page;
    }
    // Reads the captions from left to right with their counts, so one comparison with a string
    // list checks the order of the tabs, their names and their numbers.
    static QStringList labels(MineGoodsPage* page) {
        QStringList out;
        for (QLabel* l : page->tabs()->tabs())
            out << l->text();
        return out;
    }
    // Waits for the five lists one after another and then lets pending events run. A failed
    // ASSERT_ leaves this helper and not the test that called it, so the test goes on with the
    // failure recorded.
    static void allLoaded(MineGoodsController* c) {
        for (int i = 0; i < 5; ++i) {
            MineGoodsTabPageController* list = c->list(i);
            ASSERT_NE(list, nullptr);
            // The first flag covers a list that has never loaded, the second one that is being
            // read again after an action.
            ASSERT_TRUE(waitUntil([list] { return !list->pagingState().isFirstLoad && !list->isLoading(); }));
        }
        settle();
    }
    // Holds one entry for each list request, in the order of arrival. A list asked for twice
    // therefore appears twice.
    QStringList statesSent() {
        QStringList out;
        for (const QVariant& r : service.requestsFor("MBSHOPPRODUCTSLIST"))
            out << sent(r, "MBSHOPPRODUCTSLIST").value("state").toString();
        return out;
    }
};

TEST_F(MineGoods, TabsAskForTheirStateAndShowTheListsCounts) {
    MineGoodsPage* page = openGoods();
    // Nothing has been waited for yet, so the count is still the 0 of a list without an answer.
    EXPECT_EQ(labels(page).first(), "在售(0)");
    allLoaded(page->controller());
    EXPECT_EQ(labels(page), QStringList({"在售(22)", "已下架(2)", "审核中(2)", "草稿(2)", "定时上架(2)"}));
    QStringList states = statesSent();
    // The requests of the five lists may arrive in any order. Sorting removes that order from the
    // comparison, while a missing or doubled request still fails it.
    states.sort();
    EXPECT_EQ(states, QStringList({"0", "1", "2", "3", "6"}));
    // The filter is not the tab's index: tab 3, the drafts, asks for state "0", and tab 4, the
    // scheduled goods, for "6".
    EXPECT_EQ(MineGoodsController::filterOf(3), "0");
    EXPECT_EQ(MineGoodsController::filterOf(4), "6");
    page->tabs()->select(3);
    EXPECT_EQ(page->controller()->currentIndex(), 3);
    shot(page, "mine_goods_drafts");
}

// In a column narrower than the five tabs with their counts, every label stays whole and the row
// scrolls: the wheel brings the last tab in, a click there chooses it.
TEST_F(MineGoods, TheTabRowScrollsInANarrowColumnInsteadOfCuttingItsLabels) {
    MineGoodsPage* page = openGoods();
    page->window()->resize(340, 800);
    allLoaded(page->controller());
    ASSERT_TRUE(waitUntil([&] { return page->width() <= 340 && page->tabs()->isVisible(); }));
    settle();
    const QList<QLabel*> tabs = page->tabs()->tabs();
    for (QLabel* l : tabs)
        EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString() << " is cut";
    auto* row = page->tabs()->findChild<QAbstractScrollArea*>();
    ASSERT_NE(row, nullptr);
    QLabel* last = tabs.last();
    // Maps the tab's left edge into the visible part of the row. With a viewport 340 wide, a tab
    // 80 wide at x = 300 would end at 380 and count as not shown.
    const auto shownInRow = [&] {
        const int left = last->mapTo(row->viewport(), QPoint()).x();
        return left >= 0 && left + last->width() <= row->viewport()->width();
    };
    // The row has to overflow at first, otherwise the wheel loop below would end at once and prove
    // nothing.
    EXPECT_FALSE(shownInRow()) << "the row fits: nothing to scroll";
    // Stops as soon as the tab is in view. The limit of ten turns makes a row that ignores the
    // wheel fail below instead of looping for ever.
    for (int i = 0; i < 10 && !shownInRow(); ++i) {
        // The turn is vertical, one notch of -120 with no pixel distance, and the row must turn it
        // into a sideways move.
        QWheelEvent wheel(QPointF(20, 10), row->viewport()->mapToGlobal(QPointF(20, 10)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(row->viewport(), &wheel);
    }
    ASSERT_TRUE(shownInRow()) << "the wheel does not bring the last tab in";
    QTest::mouseClick(last, Qt::LeftButton);
    EXPECT_EQ(page->controller()->currentIndex(), 4);
    shot(page->window(), "mine_goods_narrow");
}

// The demo account's own tabs hold its own goods, none of 星野工作室's.
TEST_F(MineGoods, EachSellerSeesOnlyItsOwnGoods) {
    kavri::testing::signInDemoMember(true);
    MineGoodsPage* page = openGoods();
    allLoaded(page->controller());
    EXPECT_EQ(labels(page), QStringList({"在售(14)", "已下架(3)", "审核中(3)", "草稿(3)", "定时上架(2)"}));
    // The rows shown; a spare row built ahead holds no goods yet.
    int shown = 0;
    for (GoodsColumn* row : page->listView(0)->findChildren<GoodsColumn*>()) {
        if (!row->isVisible())
            continue;
        ++shown;
        EXPECT_TRUE(row->goodsId().startsWith("54")) << row->goodsId().toStdString();
    }
    // Without this check a list showing no rows would pass, since the loop would have compared
    // nothing.
    EXPECT_GT(shown, 0);
}

TEST_F(MineGoods, OnlyGoodsOnSaleOrTakenDownOpenOnATapOfTheirRow) {
    MineGoodsPage* page = openGoods();
    allLoaded(page->controller());
    // Looks the row up again on each poll because rows may appear late. The width condition waits
    // for the layout, so that the click at (90, 70) lands inside the row.
    const auto tapFirstRow = [&](int tab) {
        page->tabs()->select(tab);
        settle();
        GoodsColumn* row = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            const QList<GoodsColumn*> rows = page->listView(tab)->findChildren<GoodsColumn*>();
            row = rows.isEmpty() ? nullptr : rows.first();
            return row && row->isVisible() && row->width() > 200;
        }));
        if (row)
            QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(90, 70));
        settle();
    };
    tapFirstRow(3); // a draft
    tapFirstRow(4); // a scheduled goods
    // Has to come before the tap in tab 0, which opens a route of its own.
    EXPECT_TRUE(opened.routes.isEmpty()) << opened.routes.join(",").toStdString();
    tapFirstRow(0);
    ASSERT_EQ(opened.routes.size(), 1);
    EXPECT_TRUE(opened.routes.first().startsWith("/chowk/goods/detail?id="))
        << opened.routes.first().toStdString();
}

TEST_F(MineGoods, ActionsMoveGoodsBetweenTabsAndReloadAllFive) {
    MineGoodsPage* page = openGoods();
    MineGoodsController* c = page->controller();
    allLoaded(c);
    // Forgets the requests made by opening the page, so the five counted below belong to the
    // reload after the first action.
    service.reset();

    // A draft submitted to go on sale when approved.
    EXPECT_TRUE(await(c->doSell("5206", "now")));
    EXPECT_EQ(lastSent("UPSELLGOODS").value("Pubmod").toString(), "now");
    EXPECT_TRUE(toasted("审核中，耐心等待~"));
    ASSERT_TRUE(waitUntil([this] { return service.requestsFor("MBSHOPPRODUCTSLIST").size() == 5; }));
    allLoaded(c);
    EXPECT_EQ(labels(page), QStringList({"在售(22)", "已下架(2)", "审核中(3)", "草稿(1)", "定时上架(2)"}));

    // Starting from 22, 2, 3, 1, 2: 5207 goes to review and comes back to the drafts, 5212 moves
    // from scheduled to on sale (23 and 1), 5201 is taken down (22 and 3), and deleting 5209
    // brings the taken down goods back to 2.
    EXPECT_TRUE(await(c->doSell("5207", "timing")));
    EXPECT_EQ(lastSent("UPSELLGOODS").value("Pubmod").toString(), "timing");
    EXPECT_TRUE(await(c->onCancelAudit("5207")));
    EXPECT_TRUE(await(c->onNow("5212")));
    EXPECT_TRUE(await(c->doDown("5201")));
    EXPECT_TRUE(await(c->doDelete("5209")));
    // Six actions so far, each reloading five lists, make 30 requests.
    ASSERT_TRUE(waitUntil([this] { return service.requestsFor("MBSHOPPRODUCTSLIST").size() >= 30; }));
    allLoaded(c);
    settle();
    allLoaded(c);
    EXPECT_EQ(labels(page), QStringList({"在售(22)", "已下架(2)", "审核中(3)", "草稿(1)", "定时上架(1)"}));
    EXPECT_TRUE(toasted("操作成功"));
}

TEST_F(MineGoods, ARefusedActionShowsNoToastAndAnActionInFlightIsNotSentTwice) {
    MineGoodsPage* page = openGoods();
    MineGoodsController* c = page->controller();
    allLoaded(c);
    QList<EventbusEntity> heard;
    QObject context;
    [[maybe_unused]] const EventSubscription sub =
        EventBusUtils::instance().on(&context, [&heard](const EventbusEntity& e) {
            if (e.is(EventKind::goodsRefresh))
                heard << e;
        });
    // The service answers, but with Result 0. The action must return false and send no refresh, or
    // the lists would reload for a change that never happened.
    service.fault({{"command", "GOODSXIAJIA"}, {"body", R"({"Result":0,"Message":"商品状态已变化"})"}});
    EXPECT_FALSE(await(c->doDown("5202")));
    settle();
    EXPECT_TRUE(heard.isEmpty());
    EXPECT_FALSE(toasted("操作成功"));

    // The delay keeps the first deletion under way while the second is tried. The task runs up to
    // its first wait when it is called, so busy() is already true on the next line.
    service.fault({{"command", "MBGOODSDEL"}, {"delayMs", 200}, {"body", R"({"Result":1,"Data":true})"}});
    QCoro::Task<bool> first = c->doDelete("5203");
    EXPECT_TRUE(c->busy("5203"));
    EXPECT_FALSE(await(c->doDelete("5203")));
    EXPECT_TRUE(await(std::move(first)));
    EXPECT_EQ(service.requestsFor("MBGOODSDEL").size(), 1);
}

TEST_F(MineGoods, AListingTimeWithoutAYearIsTheNextSuchMomentInSeconds) {
    // The present moment is passed in. Seen from 15 December 2026, 1 March 9:30 has gone by for
    // that year and becomes 2027; seen from 1 February 2026 it is still ahead and stays in 2026.
    const QDateTime winter(QDate(2026, 12, 15), QTime(9, 0));
    const PickerDateTime march{std::nullopt, 3, 1, 9, 30, std::nullopt};
    EXPECT_EQ(MineGoodsController::releaseMoment(march, winter), QDateTime(QDate(2027, 3, 1), QTime(9, 30)));
    const QDateTime spring(QDate(2026, 2, 1), QTime(9, 0));
    EXPECT_EQ(MineGoodsController::releaseMoment(march, spring), QDateTime(QDate(2026, 3, 1), QTime(9, 30)));
    const PickerDateTime given{2026, 3, 1, 9, 30, std::nullopt};
    EXPECT_EQ(MineGoodsController::releaseMoment(given, spring), QDateTime(QDate(2026, 3, 1), QTime(9, 30)));

    // The page takes the present from this clock, so it is set to 1 February 2026 before the page
    // opens and the yearless date again means 2026.
    manualClock().set(spring.toMSecsSinceEpoch());
    MineGoodsPage* page = openGoods();
    MineGoodsController* c = page->controller();
    allLoaded(c);
    EXPECT_TRUE(await(c->setTimingGoods("5213", march)));
    // The time is sent as whole seconds since the epoch, written as text; milliseconds would be a
    // thousand times larger.
    EXPECT_EQ(lastSent("SETTIMINGGOODS").value("pubtime").toString(),
              QString::number(QDateTime(QDate(2026, 3, 1), QTime(9, 30)).toSecsSinceEpoch()));
}

} // namespace

// The OC detail page's cheering rank and entourage tabs and the home page's OC rank tab against
// the local service: the wall and its failure, the votes the owner does not get, the ranges, the
// board split and fold, the date arrows at their limits and the boards of the past.
#include "kavri_app/component/logic/search_common_controller.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/framework/ui/panel_pickers.h"
#include "kavri_app/pages/home/oc/detail/oc_detail_logic.h"
#include "kavri_app/pages/home/oc/detail/oc_detail_reward_tabs.h"
#include "kavri_app/pages/home/oc/detail/oc_detail_tab_logics.h"
#include "kavri_app/pages/home/oc/detail/oc_detail_view.h"
#include "kavri_app/pages/home/oc/rank/oc_rank_logic.h"
#include "kavri_app/pages/home/oc/rank/oc_rank_view.h"
#include "kavri_app/pages/home/oc/reward/reward_panel_logic.h"
#include "kavri_app/pages/home/oc/reward/reward_panel_view.h"
#include "kavri_app/request/request_client.h"
#include "oc_fixture.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

using namespace kavri;
using namespace kavri::testing;

namespace {

QList<RewardBoardTopsModel> boardOf(int size) {
    QList<RewardBoardTopsModel> out;
    for (int i = 0; i < size; ++i) {
        RewardBoardTopsModel m;
        m.no = QString::number(i + 1);
        m.id = QString::number(600 + i);
        out << m;
    }
    return out;
}

QDateTime rankDay(int year, int month, int day) {
    return QDateTime(QDate(year, month, day), QTime(10, 30));
}

} // namespace

TEST(OcRankRules, TheBoardSplitsIntoThreeCardsAndARestFoldedToTwo) {
    struct Split {
        int size;
        bool second, third;
        int rest;
        int shown;
        bool expand;
    };
    const Split splits[] = {
        {1, false, false, -1, 0, false}, {2, true, false, -1, 0, false}, {3, true, true, -1, 0, false},
        {4, true, true, 1, 1, false},    {5, true, true, 2, 2, false},   {6, true, true, 3, 2, true},
        {12, true, true, 9, 2, true},
    };
    for (const Split& s : splits) {
        const RankBoardSplit split = splitRankBoard(boardOf(s.size));
        EXPECT_TRUE(split.top1.has_value()) << s.size;
        EXPECT_EQ(split.top2.has_value(), s.second) << s.size;
        EXPECT_EQ(split.top3.has_value(), s.third) << s.size;
        EXPECT_EQ(split.restList ? int(split.restList->size()) : -1, s.rest) << s.size;
        const qsizetype rest = split.restList ? split.restList->size() : 0;
        EXPECT_EQ(shownRestRows(rest, false), s.shown) << s.size;
        EXPECT_EQ(shownRestRows(rest, true), rest) << s.size;
        EXPECT_EQ(showsRankExpand(rest), s.expand) << s.size;
    }
    const RankBoardSplit none = splitRankBoard({});
    EXPECT_FALSE(none.top1 || none.top2 || none.top3 || none.restList);
}

TEST(OcRankRules, TheDatesPageFromTheFirstBoardToTheOpeningDayByCalendarDayAndMonth) {
    // The first day is both limits' first: October 13th 2025.
    OCRankState first(rankDay(2025, 10, 13));
    EXPECT_TRUE(first.isDailyStart());
    EXPECT_TRUE(first.isDailyEnd());
    EXPECT_TRUE(first.isMonthlyStart());
    EXPECT_TRUE(first.isMonthlyEnd());
    // Field by field the November 5th would count as the start; by date it is not.
    OCRankState later(rankDay(2025, 11, 5));
    EXPECT_FALSE(later.isDailyStart());
    EXPECT_FALSE(later.isMonthlyStart());
    later.dailyDate = rankDay(2025, 10, 12);
    EXPECT_TRUE(later.isDailyStart());
    OCRankState nextYear(rankDay(2026, 1, 3));
    nextYear.monthlyDate = rankDay(2025, 11, 1);
    EXPECT_FALSE(nextYear.isMonthlyStart());
    EXPECT_FALSE(nextYear.isMonthlyEnd());
    EXPECT_EQ(nextYear.monthlyRankDateText(), "2025年11月");
    EXPECT_EQ(nextYear.dailyRankDateText(), "2026年01月03日");

    // A month step from the 29th to the 31st lands on the target month's last day.
    EXPECT_EQ(rankMonthStep(rankDay(2026, 1, 31), 1).date(), QDate(2026, 2, 28));
    EXPECT_EQ(rankMonthStep(rankDay(2026, 3, 31), -1).date(), QDate(2026, 2, 28));
    EXPECT_EQ(rankMonthStep(rankDay(2024, 3, 30), -1).date(), QDate(2024, 2, 29));
    EXPECT_EQ(rankMonthStep(rankDay(2026, 12, 31), 1).date(), QDate(2027, 1, 31));
    EXPECT_EQ(rankMonthStep(rankDay(2026, 5, 31), -1).time(), QTime(10, 30));

    // The periods ask with their codes and dates; votes only on the current ones.
    OCRankState s(rankDay(2026, 12, 15));
    EXPECT_EQ(s.topType(), "daily");
    EXPECT_EQ(s.date(), "20261215");
    EXPECT_TRUE(s.canVote());
    s.dailyDate = rankDay(2026, 12, 14);
    EXPECT_FALSE(s.canVote());
    s.rankType = 1;
    EXPECT_EQ(s.topType(), "monthly");
    EXPECT_EQ(s.date(), "202612");
    EXPECT_TRUE(s.canVote());
    s.rankType = 3;
    EXPECT_EQ(s.topType(), "total");
    EXPECT_EQ(s.date(), "");
    EXPECT_TRUE(s.canVote());
}

namespace {

class OcRank : public OcFixture {
protected:
    OCDetailView* open(const QString& id) {
        EXPECT_TRUE(navigator().toNamed("/oc/detail/oc_detail", {{"id", id}, {"timeTag", "5"}}));
        auto* page = qobject_cast<OCDetailView*>(navigator().topPage());
        EXPECT_NE(page, nullptr);
        if (page) {
            EXPECT_TRUE(waitUntil([&] { return page->logic()->model().has_value(); }));
        }
        return page;
    }
    OCDetailRankView* rankTab(OCDetailView* page) {
        page->logic()->setCurrentTab(4);
        OCDetailRankView* tab = page->tabPage(4)->findChild<OCDetailRankView*>();
        EXPECT_NE(tab, nullptr);
        return tab;
    }
    // The home page's OC tab as the home route binds it; `settled`: once all its answers are in.
    OCRankView* rankHome(bool settled = true) {
        di().put(std::make_unique<OCRankLogic>());
        di().put(std::make_unique<SearchOCController>(), QStringLiteral("newly"));
        auto* logic = di().find<OCRankLogic>();
        home = std::make_unique<OCRankView>(logic);
        home->resize(420, 1200);
        home->show();
        if (settled) {
            EXPECT_TRUE(waitUntil([&] { return boardSettled(); }));
        }
        return home.get();
    }
    bool boardSettled() {
        auto* logic = di().find<OCRankLogic>();
        return logic && !logic->isLoadingBoard() && count("MINEOCBOARDTOPS") == count("REWARDBOARDTOPS") &&
               count("MINEFOLLOWOCBOARDTOPS") == count("REWARDBOARDTOPS") && settledTurn();
    }
    static bool settledTurn() {
        QCoreApplication::processEvents();
        return true;
    }
    static int votes(const OCRankPopularityView* v, RankEntryCard::Kind kind) {
        int n = 0;
        for (RankEntryCard* e : v->entries())
            n += e->kind() == kind && e->voteButton() ? 1 : 0;
        return n;
    }
    static int entries(const OCRankPopularityView* v, RankEntryCard::Kind kind) {
        int n = 0;
        for (RankEntryCard* e : v->entries())
            n += e->kind() == kind ? 1 : 0;
        return n;
    }
    std::unique_ptr<OCRankView> home;
    void TearDown() override {
        home.reset();
        OcFixture::TearDown();
    }
};

} // namespace

TEST_F(OcRank, TheCheeringTabShowsTheWallUpToTenAndTheOwnerGetsNoVote) {
    // Twelve walls come back: ten show.
    QString walls;
    for (int i = 1; i <= 12; ++i)
        walls +=
            QString(R"({"topTime":"2026.11.%1","topScore":"%2","topRank":"%3"})").arg(i).arg(100 * i).arg(i) +
            (i < 12 ? "," : "");
    service.fault(
        {{"command", "OCREWARDWALL"},
         {"times", 1},
         {"body",
          QString(
              R"({"Result":1,"Data":{"topType":"daily","currentScore":"1280","currentRank":"4","walls":[)" +
              walls + "]}}")}});
    OCDetailView* page = open("700");
    ASSERT_NE(page, nullptr);
    OCDetailRankView* tab = rankTab(page);
    ASSERT_NE(tab, nullptr);
    auto* c = di().find<OCDetailRankLogic>(page->logic()->tabTag("OCDetailRankLogic"));
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(waitUntil([&] { return c->wall().has_value() && !c->records().isEmpty(); }));
    EXPECT_EQ(tab->rankLine(), "排名：4/1280");
    const QStringList lines = tab->wallLines();
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines.first(), "于2026.11.1荣获墨舟日榜冠军");
    EXPECT_EQ(lines.at(1), "于2026.11.2荣获墨舟日榜亚军");
    EXPECT_EQ(lines.at(3), "于2026.11.4荣获墨舟日榜第4");
    ASSERT_NE(tab->voteButton(), nullptr);
    EXPECT_FALSE(tab->voteButton()->isHidden());
    shoot(navigator().view(), "oc_detail_rank.png");

    // Another range asks for its wall and names it; the chosen one sends nothing.
    const int asked = count("OCREWARDWALL");
    tab->ranges()->tap(0);
    EXPECT_EQ(count("OCREWARDWALL"), asked);
    tab->ranges()->tap(1);
    ASSERT_TRUE(waitUntil([&] { return count("OCREWARDWALL") == asked + 1 && c->topType() == "monthly"; }));
    EXPECT_EQ(sent("OCREWARDWALL").value("topType"), "monthly");
    ASSERT_TRUE(waitUntil([&] { return c->wall().has_value(); }));
    for (const QString& line : tab->wallLines())
        EXPECT_TRUE(line.contains("月榜")) << line.toStdString();

    // A failed wall: not on the board, no score, no wall.
    service.fault(
        {{"command", "OCREWARDWALL"}, {"times", 1}, {"body", R"({"Result":-1,"Message":"服务繁忙"})"}});
    tab->ranges()->tap(2);
    ASSERT_TRUE(waitUntil([&] { return count("OCREWARDWALL") == asked + 2 && !c->wall().has_value(); }));
    EXPECT_EQ(tab->rankLine(), "排名：未上榜/0");
    EXPECT_TRUE(tab->wallLines().isEmpty());

    // The owner's own OC: no vote on either tab.
    OCDetailView* own = open("801");
    ASSERT_NE(own, nullptr);
    OCDetailRankView* ownTab = rankTab(own);
    ASSERT_NE(ownTab, nullptr);
    EXPECT_TRUE(ownTab->voteButton() == nullptr || ownTab->voteButton()->isHidden());
    own->logic()->setCurrentTab(5);
    auto* ownEntourage = own->tabPage(5)->findChild<OCDetailEntourageView*>();
    ASSERT_NE(ownEntourage, nullptr);
    EXPECT_TRUE(ownEntourage->voteButton() == nullptr || ownEntourage->voteButton()->isHidden());
}

TEST_F(OcRank, TheEntourageListsByRangeAndTheAllTimeListHasNoUpdateLine) {
    OCDetailView* page = open("700");
    ASSERT_NE(page, nullptr);
    page->logic()->setCurrentTab(5);
    auto* tab = page->tabPage(5)->findChild<OCDetailEntourageView*>();
    ASSERT_NE(tab, nullptr);
    auto* c = di().find<OCDetailEntourageLogic>(page->logic()->tabTag("OCDetailEntourageLogic"));
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(waitUntil([&] { return c->members().size() == 4; }));
    EXPECT_EQ(sent("OCFRIENDS").value("topType"), "week");
    EXPECT_FALSE(tab->updateLine()->isHidden());
    ASSERT_NE(tab->voteButton(), nullptr);
    EXPECT_FALSE(tab->voteButton()->isHidden());
    shoot(navigator().view(), "oc_detail_entourage.png");
    tab->ranges()->tap(2);
    ASSERT_TRUE(
        waitUntil([&] { return sent("OCFRIENDS").value("topType") == "total" && c->members().size() > 4; }));
    EXPECT_TRUE(tab->updateLine()->isHidden());
    // No name runs past fourteen characters and "...".
    for (const QString& name : tab->memberNames())
        EXPECT_LE(name.size(), 17) << name.toStdString();
}

TEST_F(OcRank, TheHomeTabShowsTheBoardFoldsItAndKeepsVotesToTheCurrentBoards) {
    OCRankView* view = rankHome();
    OCRankLogic* c = view->logic();
    OCRankPopularityView* board = view->popularity();
    EXPECT_EQ(sent("REWARDBOARDTOPS").value("topType"), "daily");
    EXPECT_EQ(sent("REWARDBOARDTOPS").value("date"), "20261215");
    EXPECT_EQ(board->dateText(), "2026年12月15日");
    // Twelve on today's board: three cards, two rows and the expand button; every one votes.
    EXPECT_EQ(entries(board, RankEntryCard::Kind::first), 1);
    EXPECT_EQ(entries(board, RankEntryCard::Kind::second), 2);
    EXPECT_EQ(entries(board, RankEntryCard::Kind::row), 2);
    EXPECT_EQ(votes(board, RankEntryCard::Kind::first) + votes(board, RankEntryCard::Kind::second) +
                  votes(board, RankEntryCard::Kind::row),
              5);
    ASSERT_NE(board->expandButton(), nullptr);
    EXPECT_EQ(board->expandButton()->text(), "查看全部榜单 >>");
    // The member's own OCs carry no vote.
    EXPECT_GT(entries(board, RankEntryCard::Kind::mine), 0);
    EXPECT_EQ(votes(board, RankEntryCard::Kind::mine), 0);
    EXPECT_TRUE(board->previousArrow()->isEnabled());
    EXPECT_FALSE(board->nextArrow()->isEnabled());
    shoot(view, "oc_rank_home.png");

    board->expandButton()->click();
    EXPECT_EQ(entries(board, RankEntryCard::Kind::row), 9);
    EXPECT_EQ(board->expandButton()->text(), "查看我的OC >>");
    EXPECT_TRUE(board->mineSection() == nullptr || board->mineSection()->isHidden());
    board->expandButton()->click();
    EXPECT_EQ(entries(board, RankEntryCard::Kind::row), 2);

    // Yesterday's board of five: no votes on its cards and rows, the followed OCs keep theirs.
    c->decreaseDay();
    ASSERT_TRUE(
        waitUntil([&] { return sent("REWARDBOARDTOPS").value("date") == "20261214" && boardSettled(); }));
    EXPECT_EQ(board->dateText(), "2026年12月14日");
    EXPECT_EQ(entries(board, RankEntryCard::Kind::row), 2);
    EXPECT_EQ(board->expandButton(), nullptr);
    EXPECT_EQ(votes(board, RankEntryCard::Kind::first) + votes(board, RankEntryCard::Kind::second) +
                  votes(board, RankEntryCard::Kind::row),
              0);
    EXPECT_TRUE(board->nextArrow()->isEnabled());
    board->tapMineTab(1);
    EXPECT_EQ(count("MINEFOLLOWOCBOARDTOPS"), count("REWARDBOARDTOPS")) << "a rebuild only";
    const int followed = entries(board, RankEntryCard::Kind::mine);
    EXPECT_GT(followed, 0);
    EXPECT_EQ(votes(board, RankEntryCard::Kind::mine), followed);
    shoot(view, "oc_rank_home_yesterday.png");

    // The month board does not follow the day; the all-time board asks with no date.
    board->tapPeriod(1);
    ASSERT_TRUE(
        waitUntil([&] { return sent("REWARDBOARDTOPS").value("topType") == "monthly" && boardSettled(); }));
    EXPECT_EQ(sent("REWARDBOARDTOPS").value("date"), "202612");
    EXPECT_NE(board->notice(), nullptr);
    EXPECT_FALSE(board->notice()->isHidden());
    board->tapPeriod(3);
    ASSERT_TRUE(
        waitUntil([&] { return sent("REWARDBOARDTOPS").value("topType") == "total" && boardSettled(); }));
    EXPECT_EQ(sent("REWARDBOARDTOPS").value("date"), "");
    EXPECT_EQ(sent("MINEOCBOARDTOPS").value("topType"), "total");
    EXPECT_EQ(sent("MINEFOLLOWOCBOARDTOPS").value("date"), "");
    EXPECT_TRUE(board->notice()->isHidden());
    EXPECT_EQ(votes(board, RankEntryCard::Kind::first), 1);
    // Tapping the chosen period loads it again.
    const int loads = count("REWARDBOARDTOPS");
    board->tapPeriod(3);
    ASSERT_TRUE(waitUntil([&] { return count("REWARDBOARDTOPS") == loads + 1 && boardSettled(); }));
}

// The member's own places come beside the board and fill the section under it alone: the board's
// cards and their vote buttons, which the member may be reaching for, are not built anew for them.
TEST_F(OcRank, TheMembersOwnPlacesLeaveTheBoardInPlace) {
    service.fault({{"command", "MINEOCBOARDTOPS"}, {"hold", true}, {"times", 1}});
    service.fault({{"command", "MINEFOLLOWOCBOARDTOPS"}, {"hold", true}, {"times", 1}});
    rankHome(false);
    auto* logic = di().find<OCRankLogic>();
    OCRankPopularityView* board = home->popularity();
    ASSERT_TRUE(waitUntil(
        [&] { return !logic->isLoadingBoard() && entries(board, RankEntryCard::Kind::first) == 1; }));
    settledTurn();
    EXPECT_EQ(entries(board, RankEntryCard::Kind::mine), 0);
    QPointer<RankEntryCard> top;
    for (RankEntryCard* e : board->entries())
        if (e->kind() == RankEntryCard::Kind::first)
            top = e;
    ASSERT_NE(top, nullptr);
    ASSERT_NE(top->voteButton(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return service.release() > 0; }));
    ASSERT_TRUE(waitUntil([&] {
        return !logic->state().mineList.isEmpty() && !logic->state().followList.isEmpty() && settledTurn();
    }));
    EXPECT_TRUE(top && top->isVisible()) << "the board was built anew for the member's own places";
    EXPECT_EQ(entries(board, RankEntryCard::Kind::mine), logic->state().mineList.size());
    board->tapMineTab(1);
    EXPECT_EQ(entries(board, RankEntryCard::Kind::mine), logic->state().followList.size());
}

// The chosen tab of "我的OC" / "我的关注" has its red bar below the text: no row of the tab holds
// both the bar's red and the text's ink.
TEST_F(OcRank, TheChosenMineTabsBarLiesBelowItsText) {
    // The ink and the red are told apart on the light colouring; a test before may have left the
    // night one in force.
    switchTheme(ThemeMode::light);
    OCRankView* view = rankHome();
    QWidget* tab = nullptr;
    // Judged once the page's answers are in and laid out: on a loaded machine the tab shows
    // before its row has its final size.
    ASSERT_TRUE(waitUntil([&] {
        return (tab = view->findChild<QWidget*>("mineTab0")) != nullptr && RequestClient::inFlight() == 0;
    }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    const QImage drawn = tab->grab().toImage();
    int lastInk = -1;
    int firstRed = drawn.height();
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor c = drawn.pixelColor(x, y);
            if (c.red() > 180 && c.green() < 120 && c.blue() < 120)
                firstRed = std::min(firstRed, y);
            else if (c.lightness() < 110)
                lastInk = std::max(lastInk, y);
        }
    ASSERT_LT(firstRed, drawn.height()) << "the first tab is not the chosen one";
    EXPECT_LT(lastInk, firstRed) << "the bar runs through the text";
}

// In a narrow column the bottom bar's "已关注该tag" / "关注OCtag" stays inside its pill.
TEST_F(OcRank, TheFollowPillHoldsItsTextInANarrowColumn) {
    OCDetailView* page = open("700");
    ASSERT_NE(page, nullptr);
    navigator().view()->resize(260, 700);
    page->resize(260, 700);
    QCoreApplication::processEvents();
    QWidget* follow = page->findChild<QWidget*>("followButton");
    ASSERT_NE(follow, nullptr);
    const QString text =
        page->logic()->isFollowed() ? QStringLiteral("已关注该tag") : QStringLiteral("关注OCtag");
    const double needed = QFontMetricsF(pixelFont(13, true)).horizontalAdvance(text);
    // Clear of the round ends' curve at the glyphs' height, and the pill inside the column.
    EXPECT_GE(follow->width(), needed + 16) << text.toStdString() << " runs past its pill";
    EXPECT_LE(follow->mapTo(page, QPoint(follow->width(), 0)).x(), page->width())
        << "the pill runs past the column";
}

TEST_F(OcRank, OnTheFirstBoardsDayBothArrowsDoNothing) {
    manualClock().set(rankDay(2025, 10, 13).toMSecsSinceEpoch());
    OCRankView* view = rankHome();
    OCRankLogic* c = view->logic();
    const int loads = count("REWARDBOARDTOPS");
    EXPECT_FALSE(view->popularity()->previousArrow()->isEnabled());
    EXPECT_FALSE(view->popularity()->nextArrow()->isEnabled());
    c->decreaseDay();
    c->increaseDay();
    c->setRankType(1);
    ASSERT_TRUE(waitUntil([&] { return count("REWARDBOARDTOPS") == loads + 1 && boardSettled(); }));
    EXPECT_FALSE(view->popularity()->previousArrow()->isEnabled());
    EXPECT_FALSE(view->popularity()->nextArrow()->isEnabled());
    c->decreaseMonth();
    c->increaseMonth();
    settledTurn();
    EXPECT_EQ(count("REWARDBOARDTOPS"), loads + 1);
    EXPECT_EQ(c->state().dailyRankDateText(), "2025年10月13日");
    EXPECT_EQ(c->state().monthlyRankDateText(), "2025年10月");
}

namespace {

// Answers the month pick at once, keeping what the page offered.
struct MonthPicks final : PickerService {
    PickerDate answer;
    std::optional<PickerDate> offeredSelect, offeredMax, offeredMin;
    QWidget* singlePicker(const QStringList&, const QString&, SingleConfirm, Done) override {
        return nullptr;
    }
    QWidget* datePicker(const PickerDates&, PickerDateMode, const QStringList&, DateConfirm, Done) override {
        return nullptr;
    }
    QWidget* addressPicker(AddressConfirm, Done) override { return nullptr; }
    void showSingle(QWidget*, const QStringList&, const QString&, SingleConfirm) override {}
    void showDate(QWidget*, const std::optional<PickerDate>& select, const std::optional<PickerDate>& max,
                  const std::optional<PickerDate>& min, PickerDateMode, DateConfirm confirm) override {
        offeredSelect = select;
        offeredMax = max;
        offeredMin = min;
        confirm(answer);
    }
    void showAddress(QWidget*, AddressConfirm) override {}
};

} // namespace

TEST_F(OcRank, AllTheGiftRecordsOpenByMonthFromTheTabsLink) {
    auto* picks = static_cast<MonthPicks*>(di().put<PickerService>(std::make_unique<MonthPicks>(), {}, true));
    ASSERT_TRUE(navigator().toNamed("/oc/detail/allLogs?ocID=700&timeTag=9"));
    auto* page = qobject_cast<OCRewardLogsAllView*>(navigator().topPage());
    ASSERT_NE(page, nullptr);
    OCRewardLogsAllLogic* c = page->logic();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(waitUntil([&] { return count("OCREWARDLOGS") == 1 && !c->pagingState().isFirstLoad; }));
    EXPECT_EQ(sent("OCREWARDLOGS").value("ocid"), "700");
    EXPECT_EQ(sent("OCREWARDLOGS").value("filterMonth"), "202612");
    EXPECT_EQ(page->monthText(), "2026年12月");
    EXPECT_FALSE(c->pagingState().dataList.isEmpty());
    shoot(page, "oc_reward_logs_all.png");

    picks->answer.year = 2026;
    picks->answer.month = 9;
    page->pickMonth();
    ASSERT_TRUE(picks->offeredMax && picks->offeredMin && picks->offeredSelect);
    EXPECT_EQ(picks->offeredMax->month, 12);
    EXPECT_EQ(picks->offeredMin->year, 2025);
    EXPECT_EQ(picks->offeredSelect->month, 12);
    ASSERT_TRUE(waitUntil([&] { return count("OCREWARDLOGS") == 2; }));
    EXPECT_EQ(sent("OCREWARDLOGS").value("filterMonth"), "202609");
    EXPECT_EQ(sent("OCREWARDLOGS").value("page"), 1);
    EXPECT_EQ(page->monthText(), "2026年09月");
}

TEST_F(OcRank, TheNewestOcsListPagesTheSearchWithAnEmptyKeyword) {
    OCRankView* view = rankHome();
    view->tapTab(1);
    auto* newly = di().find<SearchOCController>(QStringLiteral("newly"));
    ASSERT_NE(newly, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !newly->pagingState().dataList.isEmpty(); }));
    EXPECT_GE(count("SEARCHOC"), 1);
    EXPECT_EQ(sent("SEARCHOC").value("keyword").toString(), "");
    EXPECT_EQ(view->tabLabels().at(1)->font().bold(), true);
    shoot(view, "oc_rank_newly.png");
}

TEST_F(OcRank, TheBottomBarsGiftOpensThePanelForAVisitorAndRefusesTheOwner) {
    OCDetailView* own = open("801");
    ASSERT_NE(own, nullptr);
    auto* ownGift = own->findChild<QWidget*>("giftButton");
    ASSERT_NE(ownGift, nullptr);
    QTest::mouseClick(ownGift, Qt::LeftButton);
    EXPECT_TRUE(toastTexts().contains("无法对自己名下的 OC 送礼 / 投票哦"));
    EXPECT_EQ(navigator().view()->window()->findChild<RewardPanelView*>(), nullptr);

    OCDetailView* page = open("700");
    ASSERT_NE(page, nullptr);
    auto* gift = page->findChild<QWidget*>("giftButton");
    ASSERT_NE(gift, nullptr);
    QTest::mouseClick(gift, Qt::LeftButton);
    RewardPanelView* panel = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        panel = navigator().view()->window()->findChild<RewardPanelView*>();
        return panel && panel->logic()->recomGoods().has_value();
    }));
    EXPECT_EQ(sent("REWARDPANEL").value("ocid"), "700");
}

// In the content area of a 620-px window (300 px) the board takes the column's width and its date
// navigator goes under the periods with the board's margin after ">". Before, the period row held
// the page at 324 px, so the column cut it and ">" stood on the column's edge (screenshot:
// oc_rank_300.png).
TEST_F(OcRank, TheDateNavigatorKeepsItsMarginInANarrowColumn) {
    OCRankView* view = rankHome();
    OCRankPopularityView* board = view->popularity();
    for (const int width : {300, 360, 420}) {
        SCOPED_TRACE(width);
        home->resize(width, 900);
        QCoreApplication::processEvents();
        EXPECT_EQ(view->width(), width) << "the page is wider than its column";
        QWidget* next = board->nextArrow();
        ASSERT_TRUE(next->isVisibleTo(view));
        const int right = next->mapTo(view, QPoint(next->width(), 0)).x();
        EXPECT_GE(width - right, 10) << "\">\" has no margin";
        if (width == 300)
            shoot(view, "oc_rank_300.png");
    }
}

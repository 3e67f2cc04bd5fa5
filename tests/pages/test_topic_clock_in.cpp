// The clock-in page of a topic against the local service: today by the clock, the week's tiles,
// the clock-in and the rewards with what each row's button does, on a super and an OC topic.
#include "kavri_app/component/widgets/activity_widgets.h"
#include "kavri_app/pages/home/topic/clock_in/topic_clock_in_view.h"
#include "kavri_app/service/api_service.h"
#include "pages/topic_pages_fixture.h"
#include "support/await.h"

#include <QLabel>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::waitUntil;

namespace {

// Checks the clock-in page in two layers: the logic's static rules with rewards made by hand, then
// the whole page against the local service. Most page tests set the day first, because the week is
// loaded on opening and the app's clock and the service's day have to agree by then. Opening waits
// for the week and the rewards, which are counted separately. After that the tests tap named
// widgets and compare the logic's state, the button texts and the requests sent. Rewards and their
// buttons are matched by position.
ClockInReward clockReward(const QString& threshold, bool received = false) {
    return ClockInReward{"1", "奖励", "sticker/8101.png", threshold, received, {}};
}

TEST(TopicClockInRules, WeekdaysByTheirNumbers) {
    // The list is indexed by the day number, so it has nine entries: 1 to 7 are Monday to Sunday,
    // while 0 and 8 lie just outside and must both give "未知".
    const QStringList names{"未知", "周一", "周二", "周三", "周四", "周五", "周六", "周日", "未知"};
    for (int day = 0; day <= 8; ++day)
        EXPECT_EQ(TopicClockInLogic::weekdayLabel(day), names.at(day)) << day;
}

TEST(TopicClockInRules, TheIntimacyBarFillsByBands) {
    // Each band starts again from the top of the one before. 10 is one step past 9 in a band of
    // 90, so 1/90; 998 is 998 - 99 = 899 steps into a band of 900. The tops 9, 99 and 999 fill the
    // bar, and larger values such as 5000 stay at 1.
    const std::pair<qint64, double> cases[] = {
        {0, 0}, {9, 1}, {10, 1.0 / 90}, {99, 1}, {100, 1.0 / 900}, {998, 899.0 / 900}, {999, 1}, {5000, 1}};
    for (const auto& [value, fill] : cases)
        EXPECT_DOUBLE_EQ(TopicClockInLogic::indicatorFor(value), fill) << value;
}

// Stickers compare the days as numbers: at or past the count the row may be claimed.
TEST(TopicClockInRules, StickerRowsAgainstTheDaysClockedIn) {
    struct Case {
        QString threshold;
        bool received;
        QString label;
    } cases[] = {{"2", false, "待领取"},
                 {"3", false, "待领取"},
                 {"5", false, "待达成"},
                 {"x", false, "待达成"},
                 {"3", true, "已领取"}};
    // The days clocked in are fixed at "3", so the thresholds "2", "3" and "5" fall below, on and
    // above it. A threshold that is no number counts as not reached, yet its row still claims.
    for (const Case& c : cases) {
        const ClockInRewardState s =
            TopicClockInLogic::stickerState(clockReward(c.threshold, c.received), "3");
        EXPECT_EQ(s.label, c.label) << c.threshold.toStdString();
        // Every row not received sends its claim; the server decides.
        EXPECT_EQ(s.claims, !c.received);
    }
}

// Unlike stickers, a design row claims only when its level is reached. Text that is no number
// falls back: the threshold "x" is out of reach at level 2 but reached at 4, and the level "x"
// reaches threshold 1 but not 2.
TEST(TopicClockInRules, DesignRowsAgainstTheIntimacyLevel) {
    struct Case {
        QString threshold;
        QString level;
        bool received;
        QString label;
        bool claims;
    } cases[] = {{"2", "2", false, "待领取", true},  {"3", "2", false, "待达成", false},
                 {"x", "2", false, "待达成", false}, {"x", "4", false, "待领取", true},
                 {"1", "x", false, "待领取", true},  {"2", "x", false, "待达成", false},
                 {"1", "2", true, "已领取", false}};
    for (const Case& c : cases) {
        const ClockInRewardState s =
            TopicClockInLogic::designState(clockReward(c.threshold, c.received), c.level);
        EXPECT_EQ(s.label, c.label) << c.threshold.toStdString() << " " << c.level.toStdString();
        EXPECT_EQ(s.claims, c.claims);
    }
}

class TopicClockIn : public kavri::testing::TopicPagesFixture {
protected:
    // The service's day follows the test clock.
    void onDay(const QDate& day) {
        // The clock takes milliseconds since the epoch. Nine in the morning, local time, keeps the
        // date well away from midnight.
        manualClock().set(QDateTime(day, QTime(9, 0)).toMSecsSinceEpoch());
        // Has to be set before the page opens, since the week is fetched on opening; otherwise the
        // service would mark another day as today than the page's clock does.
        service.control("/_test/state", {{"topicClockIn.today", day.toString(Qt::ISODate)}});
    }
    TopicClockInView* openClockIn(const QString& tid, const QString& isSuper) {
        auto* page = openRoute<TopicClockInView>("/topic/clockIn", PageName::TopicClockInView,
                                                 BindingName::TopicClockInBinding,
                                                 {{"id", tid}, {"isSuper", isSuper}});
        // The week and the rewards arrive by separate requests in no fixed order, so both counters
        // must have moved before a test reads tiles or buttons.
        EXPECT_TRUE(
            waitUntil([page] { return page->logic()->loads() > 0 && page->logic()->rewardLoads() > 0; }));
        settle();
        return page;
    }
    // A tile's state is read from its accessible name, weekday first, so a test can compare the
    // whole week as one list of texts.
    static QStringList dayStatuses(QWidget* page) {
        QStringList out;
        for (QWidget* tile : page->findChildren<QWidget*>("clockDay"))
            if (tile->isVisibleTo(page))
                out << tile->accessibleName();
        return out;
    }
    static PillButton* clockInButton(QWidget* page) { return page->findChild<PillButton*>("clockInButton"); }
    // Hidden buttons are left out so that the n-th button belongs to the n-th entry of the logic's
    // rewards. The tests use an index from indexOfReward on this list.
    static QList<PillButton*> rewardButtons(QWidget* page) {
        QList<PillButton*> out;
        for (PillButton* b : page->findChildren<PillButton*>("rewardState"))
            if (b->isVisibleTo(page))
                out << b;
        return out;
    }
    // Gives the position in the logic's current list, or -1 when the id is not loaded. The
    // position holds only as long as a reload keeps the order.
    static int indexOfReward(TopicClockInLogic* logic, const QString& id) {
        for (int i = 0; i < logic->rewards().size(); ++i)
            if (logic->rewards().at(i).id == id)
                return i;
        return -1;
    }
};

TEST_F(TopicClockIn, OnSundayTodayIsTheSundayOfTheWeekAndClocksInOnce) {
    // This date is a Sunday. The week runs from Monday, so today must be the last of the seven
    // tiles and not the first day of a new week.
    onDay(QDate(2026, 12, 20));
    TopicClockInView* page = openClockIn("302", "1");
    TopicClockInLogic* logic = page->logic();
    EXPECT_EQ(logic->weekday(), "周日");
    ASSERT_TRUE(logic->today());
    EXPECT_EQ(logic->today()->weekday, "周日");
    EXPECT_EQ(lastSent("SIGNINTIPIC").value("tid"), "302");
    // Tuesday and Friday were missed; the rest of the week is done, today is still open.
    EXPECT_EQ(dayStatuses(page), (QStringList{"周一 已打卡", "周二 未打卡", "周三 已打卡", "周四 已打卡",
                                              "周五 未打卡", "周六 已打卡", "周日 待打卡"}));
    EXPECT_EQ(clockInButton(page)->text(), "今日打卡");
    shot(page, "topic_clock_in_super");

    // Copied before the tap, because the reload that follows the clock-in replaces the logic's
    // value.
    const QString before = logic->signInValue();
    clockInButton(page)->tap();
    clockInButton(page)->tap(); // while the first is on its way
    // The toast by itself is not enough: the second load brings the new count and the button text
    // checked below.
    ASSERT_TRUE(waitUntil([&] { return toasted("签到成功") && logic->loads() > 1; }));
    settle();
    // Two taps, one request: the second tap was dropped while the first was still being answered.
    EXPECT_EQ(service.requestsFor("DOTIPICSIGNIN").size(), 1);
    EXPECT_EQ(clockInButton(page)->text(), "今日已打卡");
    EXPECT_EQ(logic->signInValue().toInt(), before.toInt() + 1);
    // Done today: a further tap sends nothing.
    clockInButton(page)->tap();
    settle();
    EXPECT_EQ(service.requestsFor("DOTIPICSIGNIN").size(), 1);
}

TEST_F(TopicClockIn, PastDaysMissedAndDaysToComeByKind) {
    onDay(QDate(2026, 12, 16)); // a Wednesday: Monday done, Tuesday missed
    TopicClockInView* super = openClockIn("302", "1");
    // mid(1, 3) takes Tuesday, Wednesday and Thursday: one past day, today and one day to come. On
    // a super topic the last two read alike.
    EXPECT_EQ(dayStatuses(super).mid(1, 3), (QStringList{"周二 未打卡", "周三 待打卡", "周四 待打卡"}));
    // One clock-in page at a time: its controller has no tag.
    pages.clear();
    di().remove<TopicClockInLogic>();
    // On an OC topic a missed day reads the same as on a super one, but today and the days to come
    // show the intimacy they would earn.
    TopicClockInView* oc = openClockIn("301", "0");
    EXPECT_EQ(dayStatuses(oc).mid(1, 3), (QStringList{"周二 未打卡", "周三 亲密+1", "周四 亲密+1"}));
}

// The seed's one-letter weekdays match no label: no today, and the button reads as done.
TEST_F(TopicClockIn, NoMatchingDayMeansDoneAndInert) {
    onDay(QDate(2026, 12, 15));
    // A real week serves as the template. It has to be fetched before answerOnce is set up, or
    // this call would use up the prepared answer meant for the page.
    QVariantMap week = await(ApiService::instance().call<QVariant>("SIGNINTIPIC", {{"tid", "302"}}))->toMap();
    QVariantList days = week.value("WeekDates").toList();
    for (QVariant& d : days) {
        QVariantMap m = d.toMap();
        // Keeps the last character, so "周二" becomes "二" and no longer equals the label worked out
        // from the clock.
        m.insert("weekday", m.value("weekday").toString().right(1));
        // With no day signed in, the button's "done" text can come only from the missing today.
        m.insert("isSignIn", "0");
        // toMap() gave a copy, so the changed map has to be stored back into the list, and the
        // list back into the week below.
        d = m;
    }
    week.insert("WeekDates", days);
    service.answerOnce("SIGNINTIPIC", week);
    TopicClockInView* page = openClockIn("302", "1");
    EXPECT_FALSE(page->logic()->today());
    EXPECT_EQ(clockInButton(page)->text(), "今日已打卡");
    clockInButton(page)->tap();
    // The logic is also called directly, past the button: without a today it answers false before
    // a request is made.
    EXPECT_FALSE(await(page->logic()->doTagClockIn()));
    EXPECT_TRUE(service.requestsFor("DOTIPICSIGNIN").isEmpty());
}

TEST_F(TopicClockIn, StickersShowTheFirstTenAndClaimByTheServersWord) {
    onDay(QDate(2026, 12, 15));
    TopicClockInView* page = openClockIn("302", "1");
    TopicClockInLogic* logic = page->logic();
    // Twelve sticker rewards: one page of ten.
    ASSERT_EQ(logic->rewards().size(), 10);
    EXPECT_EQ(rewardButtons(page).size(), 10);
    // Overlapping reloads leave each reward once.
    spawn(logic->getRewardList());
    spawn(logic->getRewardList());
    // Three reloads overlap here and this one is awaited. If answers were simply appended, the
    // list would grow past ten.
    await(logic->getRewardList());
    ASSERT_TRUE(waitUntil([&] { return logic->rewardLoads() >= 2; }));
    QSet<QString> ids;
    for (const ClockInReward& r : logic->rewards())
        ids.insert(r.id);
    // The two sizes belong together: ten distinct ids in a list of ten entries leaves no room for
    // a duplicate.
    EXPECT_EQ(ids.size(), 10);
    EXPECT_EQ(logic->rewards().size(), 10);
    EXPECT_TRUE(logic->rewards().at(0).category.isEmpty());

    settle();
    // Four days clocked in: the three-day sticker is there to take, the five-day one not yet.
    EXPECT_EQ(logic->signInValue(), "4");
    // Both positions are looked up once and used again after the claim, so the reload must leave
    // the order of the rows as it is.
    const int three = indexOfReward(logic, "8103");
    const int five = indexOfReward(logic, "8104");
    EXPECT_EQ(rewardButtons(page).at(0)->text(), "已领取");
    EXPECT_EQ(rewardButtons(page).at(three)->text(), "待领取");
    EXPECT_EQ(rewardButtons(page).at(five)->text(), "待达成");
    // A row that is not reached still asks; the server refuses and nothing changes.
    rewardButtons(page).at(five)->tap();
    ASSERT_TRUE(waitUntil([&] { return service.requestsFor("RECEIVETIPICSTICKER").size() == 1; }));
    EXPECT_EQ(lastSent("RECEIVETIPICSTICKER").value("id"), "8104");
    // The refusal has to be back before the missing toast means something; checked right after the
    // tap it would pass in any case.
    settle();
    EXPECT_FALSE(toasted("领取成功"));
    rewardButtons(page).at(three)->tap();
    ASSERT_TRUE(waitUntil([&] { return toasted("领取成功"); }));
    // value() gives a default reward when the index is out of range, so the wait stays false, and
    // does not fail, if the list is short during the reload.
    ASSERT_TRUE(waitUntil([&] { return logic->rewards().value(three).received; }));
    settle();
    EXPECT_EQ(rewardButtons(page).at(three)->text(), "已领取");
}

TEST_F(TopicClockIn, DesignsByIntimacyLevelOnAnOcTopic) {
    onDay(QDate(2026, 12, 15));
    TopicClockInView* page = openClockIn("301", "0");
    TopicClockInLogic* logic = page->logic();
    EXPECT_EQ(lastSent("TIPICOCDESIGN").value("tid"), "301");
    EXPECT_EQ(logic->intimateLevel(), "2");
    // In the middle band the fill is (value - 9) / 90, so 86/90 stands for an intimacy of 95.
    EXPECT_NEAR(logic->indicatorValue(), 86.0 / 90, 1e-9);
    const int reached = indexOfReward(logic, "7102"); // level 2
    const int higher = indexOfReward(logic, "7107");  // level 3
    const int noLevel = indexOfReward(logic, "7108"); // no level: counts as 4
    ASSERT_GE(reached, 0);
    EXPECT_EQ(logic->rewards().at(reached).category, "贴纸");
    EXPECT_EQ(logic->rewards().at(reached).threshold, "2");
    EXPECT_EQ(rewardButtons(page).at(noLevel)->text(), "待达成");
    // Each row's "亲密度 LV.N" is drawn in the reward red.
    int levels = 0;
    for (QLabel* l : page->findChildren<QLabel*>()) {
        // isVisible and not isVisibleTo: the label is grabbed and its pixels are counted, so it
        // should really be on screen.
        if (!l->text().startsWith("亲密度 LV.") || !l->isVisible())
            continue;
        ++levels;
        const QImage drawn = l->grab().toImage();
        int red = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor c = drawn.pixelColor(x, y);
                // A true comparison adds 1. The limits take strongly red pixels and leave out the
                // pale edges of the letters, so more than ten hits mean red text.
                red += c.red() > 180 && c.green() < 140 && c.blue() < 140;
            }
        EXPECT_GT(red, 10) << l->text().toStdString() << " is not drawn red";
    }
    // Without this the colour check would pass when no label matched the prefix at all.
    EXPECT_GT(levels, 0);
    rewardButtons(page).at(higher)->tap();
    // Checked without waiting, because the refusal comes from the page itself; the request log
    // below confirms that no order was sent.
    EXPECT_TRUE(toasted("未达成条件，无法领取"));
    settle();
    EXPECT_TRUE(service.requestsFor("OCDESIGNCREATEORDER").isEmpty());
    shot(page, "topic_clock_in_oc");

    rewardButtons(page).at(reached)->tap();
    ASSERT_TRUE(waitUntil([&] { return toasted("领取成功"); }));
    EXPECT_EQ(lastSent("OCDESIGNCREATEORDER").value("gid"), "7102");
    // An OC design is claimed as an order paid with intimacy, not through the sticker command.
    EXPECT_EQ(lastSent("OCDESIGNCREATEORDER").value("payment"), "intimate");
    ASSERT_TRUE(waitUntil([&] { return logic->rewards().value(reached).received; }));
    settle();
    EXPECT_EQ(rewardButtons(page).at(reached)->text(), "已领取");
}

// A week that did not load: zeros, no tiles, and a button that reads as done.
TEST_F(TopicClockIn, AFailedWeekLeavesZeros) {
    // Set before the page opens so that it meets the first request for the week. The failed answer
    // still counts as a load, which lets the wait in openClockIn end.
    service.fault({{"command", "SIGNINTIPIC"}, {"body", R"({"Result":-1,"Message":"失败"})"}});
    TopicClockInView* page = openClockIn("302", "1");
    EXPECT_FALSE(page->logic()->record());
    EXPECT_EQ(page->findChild<QLabel*>("clockInValue")->text(), "0");
    EXPECT_TRUE(dayStatuses(page).isEmpty());
    EXPECT_EQ(clockInButton(page)->text(), "今日已打卡");
}

} // namespace

// The artworks section of the home page and the ranking against the local service: the
// carousel folding of the first recommended page, likes that move only when the server took
// them, the comic section's categories, likes and comments, the ranking's week numbers, texts,
// bounds and requests, and screenshots of both tabs and of the ranking.
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/widgets/comic_cards.h"
#include "kavri_app/component/widgets/illustration_card.h"
#include "kavri_app/pages/home/portfolio/home/portfolio_home_logic.h"
#include "kavri_app/pages/home/portfolio/home/portfolio_home_view.h"
#include "kavri_app/pages/home/portfolio/rank/portfolio_rank_logic.h"
#include "kavri_app/pages/home/portfolio/rank/portfolio_rank_view.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/value_util.h"
#include "pages/post_fixture.h"
#include "support/route_log.h"

#include <QLabel>
#include <QScrollBar>
#include <QStackedWidget>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::waitUntil;

namespace {

// Ten in the morning, local time: the calendar day read back in local time is the one passed in,
// well away from midnight.
qint64 at(int y, int m, int d) {
    return QDateTime(QDate(y, m, d), QTime(10, 0)).toMSecsSinceEpoch();
}

// Both id and ProId get the same value, so a check gives the same answer whichever of the two the
// code under test reads. Everything else keeps its default, which means no tier, no count and no
// group.
HomeIllustrationModel work(const QString& id) {
    HomeIllustrationModel w;
    w.id = id;
    w.ProId = id;
    return w;
}

// Adds to the shared post fixture a route log in place of real navigation and helpers that put the
// page logics into the container. The fake service, the clock, the recorded toasts and the
// temporary directory used by the tests are inherited.
class PortfolioPages : public kavri::testing::PostFixture {
protected:
    void SetUp() override {
        PostFixture::SetUp();
        opened.answerAll = true; // every route opened closes at once
        // Registered by reference: the fixture keeps the log as a member, and the tests read the
        // routes and arguments from that same object.
        di().putRef<Navigation>(&opened, {}, true);
    }
    // Starts the four logics of the section and returns once their first loads have ended, so a
    // test can reset the request log without a late first request slipping into its counts. A
    // failed ASSERT here leaves this helper alone; the calling test carries on.
    void bindHome() {
        home = di().put(std::make_unique<PortfolioHomeLogic>());
        illustrations = di().put(std::make_unique<PortfolioHomeIllustrationLogic>());
        comics = di().put(std::make_unique<PortfolioHomeComicLogic>());
        strip = di().put(std::make_unique<ComicRecentlyLogic>());
        // The two paged lists report the end of their first load through a flag. The chapters are
        // an optional, so having a value means answered, even if the answer was an empty list.
        ASSERT_TRUE(waitUntil([&] {
            return !illustrations->pagingState().isFirstLoad && !strip->pagingState().isFirstLoad &&
                   comics->chapters().has_value();
        }));
    }
    // Opens the ranking as if "now" were today. The clock is set before the logic is built because
    // the starting date and the upper bound follow it. The former logic is removed first, so
    // callers must go on with the returned pointer. The wait uses EXPECT because ASSERT does not
    // compile in a function that returns a value.
    PortfolioRankLogic* openRank(qint64 now, std::optional<QString> tag = std::nullopt) {
        manualClock().set(now);
        di().remove<PortfolioRankLogic>();
        auto* rank = di().put(std::make_unique<PortfolioRankLogic>(tag));
        EXPECT_TRUE(waitUntil([rank] { return !rank->loading(); }));
        return rank;
    }
    QList<QString> toasts() const {
        QList<QString> out;
        for (const auto& t : feedback.toasts)
            out << t.text;
        return out;
    }

    kavri::testing::RouteLog opened;
    // Plain pointers to objects handed over to the container. They stay null until bindHome() has
    // run, so the ranking and route tests must not touch them.
    PortfolioHomeLogic* home = nullptr;
    PortfolioHomeIllustrationLogic* illustrations = nullptr;
    PortfolioHomeComicLogic* comics = nullptr;
    ComicRecentlyLogic* strip = nullptr;
};

} // namespace

// More entries than a page: the first ones become the carousel, the last ten stay works.
TEST(PortfolioCarousel, FoldsOnlyWhatIsMoreThanAPage) {
    struct Case {
        int entries;
        int carousel; // 0: no carousel
    };
    // With a page of 10, 13 entries give 13 - 10 = 3 carousel items and 11 give 1. Ten entries are
    // exactly a page and stay as they are, as does a short list of 4.
    for (const Case c : {Case{13, 3}, Case{11, 1}, Case{10, 0}, Case{4, 0}}) {
        SCOPED_TRACE(c.entries);
        QList<HomeIllustrationModel> list;
        for (int i = 0; i < c.entries; ++i)
            list << work(QString::number(100 + i));
        const QList<HomeIllustrationModel> folded = PortfolioHomeIllustrationLogic::foldCarousel(list, 10);
        if (c.carousel == 0) {
            EXPECT_EQ(folded.size(), c.entries);
            EXPECT_FALSE(folded.first().isGroup);
            continue;
        }
        // One group plus ten works makes 11, however many items went into the carousel.
        ASSERT_EQ(folded.size(), 11);
        ASSERT_TRUE(folded.first().isGroup);
        ASSERT_EQ(int(folded.first().groupItems.size()), c.carousel);
        // Order is kept across the fold. For 13 entries the ids run from 100 to 112: the group
        // holds 100 to 102, the first single work is 103 and the last is 112.
        EXPECT_EQ(*folded.first().groupItems.front().id, "100");
        EXPECT_EQ(*folded.at(1).id, QString::number(100 + c.carousel));
        EXPECT_EQ(*folded.last().id, QString::number(100 + c.entries - 1));
    }
}

// The first recommended page (13 entries) shows a carousel of 3 and 10 works; the second page
// and the other filters never fold; tapping the chosen filter reloads page 1.
TEST_F(PortfolioPages, TheFirstHotPageStartsWithTheCarouselOfTheDaysTopWorks) {
    bindHome();
    // A reference to the live list, not a copy: the checks after loading more and after a change
    // of filter read the new content through it.
    const QList<HomeIllustrationModel>& list = illustrations->pagingState().dataList;
    ASSERT_EQ(list.size(), 11);
    ASSERT_TRUE(list.first().isGroup);
    ASSERT_EQ(list.first().groupItems.size(), 3u);
    EXPECT_EQ(*list.first().groupItems.front().ProId, "31032");
    for (int i = 1; i < list.size(); ++i)
        EXPECT_FALSE(list.at(i).isGroup);

    // The second page adds its 10 works behind the 11 entries already there, so the new ones are
    // at 11 to 20.
    await(illustrations->loadMoreData());
    ASSERT_EQ(list.size(), 21);
    for (int i = 11; i < list.size(); ++i)
        EXPECT_FALSE(list.at(i).isGroup);

    for (const QString type : {"follow", "new"}) {
        SCOPED_TRACE(type.toStdString());
        illustrations->setQueryType(type);
        // Waiting for the load to end is not enough on its own: the loop below would pass on an
        // empty list without checking anything.
        ASSERT_TRUE(waitUntil([&] { return !illustrations->isLoading() && !list.isEmpty(); }));
        for (const HomeIllustrationModel& w : list)
            EXPECT_FALSE(w.isGroup);
    }
    for (const HomeIllustrationModel& w : list)
        EXPECT_NE(w.ProId, std::nullopt);

    // Clears the recorded requests. Choosing the filter that is already active must then send one
    // request per call, both for page 1 rather than for a following page.
    service.reset();
    illustrations->setQueryType("new");
    illustrations->setQueryType("new");
    ASSERT_TRUE(waitUntil([&] { return service.requestsFor("PORTFOLIOS").size() == 2; }));
    for (const QVariant& r : service.requestsFor("PORTFOLIOS")) {
        EXPECT_EQ(sentCommandParams(r, "PORTFOLIOS").value("queryType"), "new");
        EXPECT_EQ(sentCommandParams(r, "PORTFOLIOS").value("page").toInt(), 1);
    }
}

// A like moves heart and count only when the server took it, and never below 0; a payment
// reloads the list from page 1.
TEST_F(PortfolioPages, ALikeMovesOnlyAfterTheServerTookItAndNeverBelowZero) {
    bindHome();
    QList<HomeIllustrationModel>& list = illustrations->pagingState().dataList;
    // Position 0 is the carousel group, so 1 is the first single work. This reference serves just
    // to prepare the element; after doLike() the checks index the list again, because an element
    // reference need not survive a change to the list.
    HomeIllustrationModel& w = list[1];
    const QString id = *w.id;
    w.UpNum = QStringLiteral("0");
    w.up_on = QString();
    ASSERT_TRUE(await(illustrations->doLike(id, 1)));
    EXPECT_EQ(*list[1].UpNum, "1");
    EXPECT_EQ(*list[1].up_on, "on");
    ASSERT_TRUE(await(illustrations->doLike(id, 1)));
    EXPECT_EQ(*list[1].UpNum, "0");
    EXPECT_EQ(*list[1].up_on, "");
    // A liked work without any count: taking the like back would give 0 - 1 = -1, and the expected
    // result is 0.
    list[1].UpNum.reset();
    list[1].up_on = QStringLiteral("on");
    ASSERT_TRUE(await(illustrations->doLike(id, 1)));
    EXPECT_EQ(*list[1].UpNum, "0");

    // The work is not liked at this point and its count is 0. A change made before the answer came
    // would show as "1" and "on" here.
    service.fault({{"command", "PRODUCTSUP"}, {"status", 500}});
    EXPECT_FALSE(await(illustrations->doLike(id, 1)));
    EXPECT_EQ(*list[1].UpNum, "0");
    EXPECT_EQ(*list[1].up_on, "");

    service.reset();
    // Nothing in the test asks for the reload; the list logic has to react to the payment event by
    // itself. Waiting for the load to finish also keeps it from running on into the end of the
    // test.
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::tippingPaySuccess, "1"));
    ASSERT_TRUE(waitUntil(
        [&] { return service.requestsFor("PORTFOLIOS").size() == 1 && !illustrations->isLoading(); }));
    EXPECT_EQ(
        sentCommandParams(service.requestsFor("PORTFOLIOS").first(), "PORTFOLIOS").value("page").toInt(), 1);
}

// A tap on a work: nothing while locked, the activity entry for "games", else the detail.
TEST_F(PortfolioPages, ATapOpensTheWorkByItsKindAndALockedOneDoesNothing) {
    // The routes end in a time tag taken from this clock. With a fixed millisecond value they can
    // be compared as whole strings.
    manualClock().set(1765000000123);
    struct Case {
        const char* groupId;
        const char* unlock; // "" for no tier
        QString route;
    };
    // Aid is set on the work in all four cases, so the photo rows also show that an Aid alone does
    // not lead to the activity page: GroupId decides. A tier matters while it is locked; an
    // unlocked one opens the same detail page as no tier at all.
    const QList<Case> cases{
        {"photo", "0", ""},
        {"photo", "1", "/portfolio/detail?id=12&from=painterDetail&timeTag=1765000000123"},
        {"games", "", "/activities/portfolio?pid=12&aid=7&timeTag=1765000000123"},
        {"photo", "", "/portfolio/detail?id=12&from=painterDetail&timeTag=1765000000123"},
    };
    for (const Case& c : cases) {
        HomeIllustrationModel w = work("12");
        w.GroupId = QString::fromLatin1(c.groupId);
        w.Aid = QStringLiteral("7");
        if (*c.unlock) {
            DynamicTipping tier;
            tier.TipId = QStringLiteral("7001");
            tier.IsUnlock = QString::fromLatin1(c.unlock);
            w.Tippings = QList<DynamicTipping>{tier};
        }
        EXPECT_EQ(illustrationRoute(w), c.route);
    }
}

// "收藏" moves both lists; a comment without anything is refused locally; a clip that could
// not be uploaded keeps the whole comment back; a clip alone goes out with empty content.
TEST_F(PortfolioPages, TheComicSectionMovesBothListsAndSendsOnlyWholeComments) {
    bindHome();
    service.reset();
    // One call on the chapters' logic has to move the separate strip logic too, which is why two
    // commands are expected. The strip is paged and must start again at page 1.
    comics->setQueryType("fav");
    ASSERT_TRUE(waitUntil([&] {
        return service.requestsFor("MANGAHOMELASTMOD").size() == 1 &&
               service.requestsFor("MANGAHOME").size() == 1 && !strip->isLoading();
    }));
    EXPECT_EQ(sentCommandParams(service.requestsFor("MANGAHOMELASTMOD").first(), "MANGAHOMELASTMOD")
                  .value("cateType"),
              "fav");
    const QVariantMap stripBody = sentCommandParams(service.requestsFor("MANGAHOME").first(), "MANGAHOME");
    EXPECT_EQ(stripBody.value("cateType"), "fav");
    EXPECT_EQ(stripBody.value("page").toInt(), 1);
    ASSERT_TRUE(waitUntil([&] { return comics->chapters() && !comics->chapters()->isEmpty(); }));
    for (const MangaCollectionModel& c : strip->pagingState().dataList)
        EXPECT_TRUE(QStringList({"88", "91", "94", "97", "100"}).contains(*c.GId)) << c.GId->toStdString();

    // A copy taken before any comment is sent. Its ReviewNum is the baseline for the checks below,
    // while the list itself is reloaded and changed.
    const MangaHomeRecentlyModel chapter = comics->chapters()->first();
    const QString id = *chapter.id;
    // The text "null" counts as no text. Without a clip nothing is left to send, so the call ends
    // with a toast and no request.
    EXPECT_FALSE(await(comics->doComment(0, {}, id, "null", std::nullopt)));
    EXPECT_TRUE(toasts().contains("内容多一点~"));
    EXPECT_TRUE(service.requestsFor("ADDCONTACTS").isEmpty());

    // The upload needs a real file on disk. The 2048 bytes are filler, as the sound itself plays
    // no part here.
    const QString clip = dir.filePath("voice_1.m4a");
    QFile f(clip);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(2048, 'a'));
    f.close();
    // The text alone would be valid, but the comment must not go out without its clip: no request
    // is sent and the shown count stays as it was.
    service.fault({{"path", "/upload2"}, {"status", 500}});
    EXPECT_FALSE(await(comics->doComment(0, {}, id, "好看", clip)));
    EXPECT_TRUE(toasts().contains("语音上传失败，请重试"));
    EXPECT_TRUE(service.requestsFor("ADDCONTACTS").isEmpty());
    EXPECT_EQ(comics->chapters()->first().ReviewNum, chapter.ReviewNum);

    // The count shown afterwards is the server's "count_row", not the one held plus one.
    {
        // The strip shows a count of 0 for the chapter, as the list answers it once more.
        QVariantList raw = await(ApiService::instance().call<QVariant>("MANGAHOMELASTMOD",
                                                                       {{"cateType", comics->category()}}))
                               ->toList();
        ASSERT_FALSE(raw.isEmpty());
        // toMap() returns a copy, so the changed map has to be written back into the list.
        QVariantMap first = raw.first().toMap();
        first.insert("ReviewNum", "0");
        raw.first() = first;
        // The altered answer serves the next load alone. Afterwards the screen holds 0 while the
        // service still has its real count, so the two ways of counting give different results.
        service.answerOnce("MANGAHOMELASTMOD", raw);
        await(comics->loadData());
        ASSERT_EQ(comics->chapters()->first().ReviewNum, "0");
    }
    // The same clip now uploads although nothing cleared the fault: the failed attempt above has
    // used it up.
    ASSERT_TRUE(await(comics->doComment(0, {}, id, "", clip)));
    // One request in the whole test so far, which confirms that the two refused comments never
    // reached the service.
    ASSERT_EQ(service.requestsFor("ADDCONTACTS").size(), 1);
    const QVariantMap sent = sentCommandParams(service.requestsFor("ADDCONTACTS").first(), "ADDCONTACTS");
    EXPECT_EQ(sent.value("content"), "");
    EXPECT_EQ(sent.value("GroupId"), "manga");
    EXPECT_FALSE(sent.value("image").toString().isEmpty());
    // If the service held 5 reviews, the screen must now show 6. Adding one to the held 0 would
    // show 1.
    EXPECT_EQ(ValueUtil::stringToInt(comics->chapters()->first().ReviewNum),
              ValueUtil::stringToInt(chapter.ReviewNum) + 1);
}

// The server's count is kept with its heart; the toast says which way it went. Opening one's
// own chapter asks for the unprotected reader, and "收藏" reloads both lists on the way back.
// The collections strip shows each card whole above its scroll bar, "已更新N话" included.
TEST_F(PortfolioPages, TheCollectionStripShowsItsCardsWholeAboveItsScrollBar) {
    bindHome();
    auto shown = std::make_unique<PortfolioHomeView>(home);
    shown->resize(420, 820);
    shown->show();
    home->setTab(1);
    VirtualListView* list = nullptr;
    // The strip is looked up again on each try, since it may not exist or be visible right after
    // the tab changes.
    ASSERT_TRUE(waitUntil([&] {
        auto* strip = shown->findChild<QWidget*>("collectionStrip");
        list = strip ? strip->findChild<VirtualListView*>() : nullptr;
        return list && list->isVisible();
    }));
    ComicAnthologyCard* card = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (ComicAnthologyCard* c : shown->findChildren<ComicAnthologyCard*>())
            if (c->isVisible() && c->height() > 200)
                card = c;
        // The bar has to be visible before measuring, because it takes its height away from the
        // viewport. Without it the check on the bottom edge would pass without testing the tight
        // case.
        return card && list->horizontalScrollBar()->isVisible();
    })) << "more collections than the width holds, with the bar";
    EXPECT_GE(card->height(), card->heightForWidth(card->width())) << "the card's texts are cut";
    // Uses the height the card needs at its width, not the one it was given, and maps that bottom
    // edge into the viewport. A card starting at y 8 and needing 260 px ends at 268, so the
    // viewport must be at least 268 px high.
    const int bottom = card->mapTo(list->viewport(), QPoint(0, card->heightForWidth(card->width()))).y();
    EXPECT_LE(bottom, list->viewport()->height())
        << "the card's last " << bottom - list->viewport()->height() << " px lie under the bar";
    shown->grab().save(kavri::testing::outputPath("portfolio_collection_strip.png"));
}

// Expectations are worked out from the chapter's starting state, so the test holds whether the
// service has it liked or not. With 12 likes and a heart set, the first call gives 11 and "0"; the
// second goes the other way and shows the other toast.
TEST_F(PortfolioPages, AChapterLikeKeepsTheServersCountAndOwnChaptersOpenUnprotected) {
    bindHome();
    MangaHomeRecentlyModel chapter = comics->chapters()->first();
    const qint64 before = ValueUtil::stringToInt(chapter.UpNum);
    const bool liked = ValueUtil::orEmpty(chapter.IsLiked) == "1";
    ASSERT_TRUE(await(comics->likeChapter(*chapter.id, 0)));
    EXPECT_EQ(ValueUtil::stringToInt(comics->chapters()->first().UpNum), before + (liked ? -1 : 1));
    EXPECT_EQ(*comics->chapters()->first().IsLiked, liked ? "0" : "1");
    EXPECT_EQ(toasts().last(), liked ? "取消点赞成功" : "点赞成功");
    ASSERT_TRUE(await(comics->likeChapter(*chapter.id, 0)));
    EXPECT_EQ(toasts().last(), liked ? "点赞成功" : "取消点赞成功");

    // This changes a local copy, not the list. The two member ids differ in whether the chapter
    // belongs to the signed-in user, and "secure" must follow that. The await returns because the
    // route log closes the reader at once.
    chapter.MemberId = QStringLiteral("10001");
    await(comics->openChapter(chapter));
    ASSERT_EQ(opened.routes.last(), "/comic/reader");
    EXPECT_EQ(opened.arguments.last().value("secure"), false);
    chapter.MemberId = QStringLiteral("1101");
    service.reset();
    await(comics->openChapter(chapter));
    EXPECT_EQ(opened.arguments.last().value("secure"), true);
    EXPECT_TRUE(service.requestsFor("MANGAHOMELASTMOD").isEmpty()); // "推荐": nothing reloads

    // The reload caused by the filter has to be over before the log is reset; otherwise its
    // requests would be counted as those made on return from the reader.
    comics->setQueryType("fav");
    ASSERT_TRUE(
        waitUntil([&] { return service.requestsFor("MANGAHOME").size() == 1 && !strip->isLoading(); }));
    service.reset();
    await(comics->openChapter(chapter));
    ASSERT_TRUE(waitUntil([&] {
        return service.requestsFor("MANGAHOMELASTMOD").size() == 1 &&
               service.requestsFor("MANGAHOME").size() == 1;
    }));
}

// The week number counts from the weekday of 1 January, not ISO 8601.
TEST(PortfolioRankWeeks, WeeksCountFromTheWeekdayOfNewYear) {
    // In 2026 the number changes between 8 April, day 98 or 14 full sevens, and 9 April, day 99.
    // ISO 8601 would already give 15 for the 8th. 1 January 2027 is a Friday and gets 52 where ISO
    // gives 53; week 1 then starts on the 2nd.
    const QList<std::pair<QDate, int>> table{
        {QDate(2026, 1, 1), 1},    {QDate(2026, 4, 8), 14}, {QDate(2026, 4, 9), 15},
        {QDate(2026, 12, 31), 53}, {QDate(2027, 1, 1), 52}, {QDate(2027, 1, 2), 1},
    };
    for (const auto& [date, week] : table)
        EXPECT_EQ(PortfolioRankLogic::calculateWeekOfYear(date), week) << date.toString().toStdString();
}

// Texts, values and arrows at the bounds; each kind keeps its own date.
TEST_F(PortfolioPages, TheRankingStepsByCalendarDaysBetweenTheFirstDayAndToday) {
    // The weekly ranking has a first date of its own: on 9 April no earlier week can be reached,
    // although the daily ranking goes back to 1 April. Today is also the upper bound, so both ends
    // are true at once.
    PortfolioRankLogic* rank = openRank(at(2026, 4, 9));
    rank->setRankType(PortfolioRankLogic::weekly);
    EXPECT_EQ(rank->weekRankDateText(), "2026年第十五周");
    EXPECT_EQ(rank->dateValue(), "202615");
    EXPECT_TRUE(rank->isWeeklyStart());
    EXPECT_TRUE(rank->isWeeklyEnd());

    rank = openRank(at(2026, 4, 1));
    EXPECT_EQ(rank->dailyRankDateText(), "2026年04月01日");
    EXPECT_EQ(rank->dateValue(), "20260401");
    EXPECT_TRUE(rank->isDailyStart());
    EXPECT_TRUE(rank->isDailyEnd());

    rank = openRank(at(2026, 6, 10));
    rank->setRankType(PortfolioRankLogic::monthly);
    EXPECT_TRUE(rank->isMonthlyEnd());
    rank->decreaseMonth();
    EXPECT_EQ(rank->monthlyRankDateText(), "2026年05月");
    EXPECT_FALSE(rank->isMonthlyStart());
    rank->decreaseMonth();
    EXPECT_EQ(rank->monthlyRankDateText(), "2026年04月");
    EXPECT_EQ(rank->dateValue(), "202604");
    EXPECT_TRUE(rank->isMonthlyStart());
    rank->decreaseMonth(); // at the bound: nothing moves
    EXPECT_EQ(rank->monthlyRankDateText(), "2026年04月");

    // The 31st is the hard case. April has 30 days, and a day number carried over unchanged would
    // roll on to 1 May, leaving the month where it was.
    rank = openRank(at(2026, 5, 31));
    rank->setRankType(PortfolioRankLogic::monthly);
    rank->decreaseMonth();
    EXPECT_EQ(rank->monthlyRankDateText(), "2026年04月");
    rank->increaseMonth();
    EXPECT_EQ(rank->monthlyRankDateText(), "2026年05月");

    rank = openRank(at(2027, 1, 1));
    rank->setRankType(PortfolioRankLogic::weekly);
    EXPECT_EQ(rank->weekRankDateText(), "2027年第五十二周");
    EXPECT_EQ(rank->dateValue(), "202752");
    EXPECT_TRUE(rank->isWeeklyEnd());
    // Seven days back is 25 December 2026, which is also a week 52. The end check must therefore
    // not compare week numbers alone, and the year in the value comes from the date: 202752
    // becomes 202652.
    rank->decreaseWeek();
    EXPECT_EQ(rank->weeklyDate(), QDate(2026, 12, 25));
    EXPECT_EQ(rank->dateValue(), "202652");
    EXPECT_FALSE(rank->isWeeklyEnd());

    rank = openRank(at(2026, 12, 15));
    rank->decreaseDay();
    rank->decreaseDay();
    // Going to another kind and back must not reset the day reached, 13 December, nor carry it
    // over to the weekly date, which stays on the 15th.
    rank->setRankType(PortfolioRankLogic::weekly);
    rank->setRankType(PortfolioRankLogic::daily);
    EXPECT_EQ(rank->dailyDate(), QDate(2026, 12, 13));
    EXPECT_EQ(rank->weeklyDate(), QDate(2026, 12, 15));
    // From the 13th the steps lead to the 14th and the 15th; the third is ignored.
    rank->increaseDay();
    rank->increaseDay();
    rank->increaseDay(); // today is the end
    EXPECT_EQ(rank->dailyDate(), QDate(2026, 12, 15));
}

// The request names the topic ranking only with a topic; the answer's first work is shown
// large and the rest in the grid; a date without works shows the empty view; a payment reloads.
TEST_F(PortfolioPages, TheRankingAsksForItsKindAndDateAndShowsTheAnswer) {
    service.reset();
    PortfolioRankLogic* rank = openRank(at(2026, 12, 15));
    EXPECT_EQ(rank->title(), "作品榜");
    ASSERT_EQ(service.requestsFor("PORTFOLIOTOPS").size(), 1);
    const QVariantMap general =
        sentCommandParams(service.requestsFor("PORTFOLIOTOPS").first(), "PORTFOLIOTOPS");
    // The key must be absent altogether, not sent with an empty value.
    EXPECT_FALSE(general.contains("tagId"));
    EXPECT_EQ(general.value("topType"), "daily");
    EXPECT_EQ(general.value("date"), "20261215");
    // The first work is kept apart from the rest, so this answer holds 16 works.
    ASSERT_TRUE(rank->first().has_value());
    EXPECT_EQ(rank->rest().size(), 15);

    PortfolioRankView view(rank);
    view.resize(375, 700);
    EXPECT_EQ(view.bodyState(), "works");
    EXPECT_FALSE(view.nextArrow()->isEnabled());
    EXPECT_TRUE(view.previousArrow()->isEnabled());

    // A day with a single work: the large place is filled and the grid stays empty.
    rank = openRank(at(2026, 4, 2));
    EXPECT_TRUE(rank->first().has_value());
    EXPECT_TRUE(rank->rest().isEmpty());
    rank->decreaseDay(); // 1 April answers nothing
    ASSERT_TRUE(waitUntil([rank] { return !rank->loading(); }));
    EXPECT_FALSE(rank->first().has_value());

    service.reset();
    // A topic switches title and command together. The ranking reads the same date as before, so
    // the difference comes from the tag.
    rank = openRank(at(2026, 12, 15), QStringLiteral("88"));
    EXPECT_EQ(rank->title(), "话题作品榜");
    ASSERT_EQ(service.requestsFor("TOPICPORTFOLIOTOPS").size(), 1);
    EXPECT_EQ(sentCommandParams(service.requestsFor("TOPICPORTFOLIOTOPS").first(), "TOPICPORTFOLIOTOPS")
                  .value("tagId"),
              "88");
    EXPECT_EQ(rank->rest().size(), 3);

    // The second request is the reload; the first was sent on opening.
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::tippingPaySuccess, "1"));
    ASSERT_TRUE(
        waitUntil([&] { return service.requestsFor("TOPICPORTFOLIOTOPS").size() == 2 && !rank->loading(); }));
}

// The unlock label follows the shared plan rule (a "0" plan opens the donation home); a tap on
// a locked work elsewhere does nothing.
TEST_F(PortfolioPages, ALockedRankedWorkOnlyAnswersItsUnlockLabel) {
    manualClock().set(at(2026, 12, 15));
    RankWorksView works;
    works.resize(375, 2000);
    HomeIllustrationModel first = work("31032");
    first.MemberId = QStringLiteral("1116");
    DynamicTipping tier;
    tier.TipId = QStringLiteral("0");
    tier.Cate = QStringLiteral("monthly");
    tier.Price = QStringLiteral("12.00");
    tier.IsUnlock = QStringLiteral("0");
    first.Tippings = QList<DynamicTipping>{tier};
    // The second work keeps the first one's author, 1116, which the checkout route below relies
    // on. The tier was copied into the first work's list, so giving it a new TipId afterwards
    // leaves the first work's plan at "0".
    HomeIllustrationModel second = first;
    second.ProId = QStringLiteral("31016");
    tier.TipId = QStringLiteral("7001");
    second.Tippings = QList<DynamicTipping>{tier};
    HomeIllustrationModel third = work("31024");
    works.setWorks(first, {second, third});
    // The height depends on the works, so the view gets its final size after they are set and
    // before any rectangle is asked for.
    works.resize(375, works.heightForWidth(375));

    const QRectF cover = works.coverRect(0);
    // A point on the cover but away from the unlock label: the work is locked, so no route may
    // open.
    works.tapAt(cover.topLeft() + QPointF(20, 20));
    EXPECT_TRUE(opened.routes.isEmpty());
    works.tapAt(works.unlockRect(0)->center());
    ASSERT_EQ(opened.routes.size(), 1);
    EXPECT_TRUE(opened.routes.last().startsWith("/creatorDonation/tipping?taId=1116&timeTag="));
    // This plan has a real tip id, so its label goes straight to the checkout for that tip.
    works.tapAt(works.unlockRect(1)->center());
    EXPECT_EQ(opened.routes.last(), "/creatorDonation/checkout?tipId=7001&taId=1116");
    works.tapAt(works.coverRect(1).topLeft() + QPointF(5, 5));
    EXPECT_EQ(opened.routes.size(), 2);
    // Without a tier there is no label, and a tap in the middle of the cover opens the detail
    // page.
    EXPECT_FALSE(works.unlockRect(2).has_value());
    works.tapAt(works.coverRect(2).center());
    EXPECT_TRUE(opened.routes.last().startsWith("/portfolio/detail?id=31024&from=painterDetail"));
}

// Both tabs of the section and the ranking, rendered for a look.
TEST_F(PortfolioPages, SectionAndRankingScreenshots) {
    bindHome();
    PortfolioHomeView page(home);
    page.resize(420, 820);
    page.show();
    // Waits until no visible card or ranking view under the root has pictures outstanding. Hidden
    // ones are skipped, since the other tab's pictures are not part of the shot.
    const auto picturesIn = [](QWidget* root) {
        waitUntil([root] {
            QCoreApplication::processEvents();
            for (auto* tile : root->findChildren<IllustrationCard*>())
                if (tile->isVisible() && tile->pendingPictures() > 0)
                    return false;
            for (auto* works : root->findChildren<RankWorksView*>())
                if (works->isVisible() && works->pendingPictures() > 0)
                    return false;
            return true;
        });
        // update() merely queues a repaint, so events are processed once more before the caller
        // takes the picture.
        root->update();
        QCoreApplication::processEvents();
    };
    picturesIn(&page);
    page.grab().save(kavri::testing::outputPath("portfolio_home_illustrations.png"));
    page.tabLabels().at(1)->setFocus();
    // The tab is changed on the logic, and the page's stack has to follow without a wait.
    home->setTab(1);
    EXPECT_EQ(page.pages()->currentIndex(), 1);
    picturesIn(&page);
    page.grab().save(kavri::testing::outputPath("portfolio_home_comics.png"));

    PortfolioRankLogic* rank = openRank(at(2026, 12, 15));
    PortfolioRankView view(rank);
    view.resize(420, 900);
    view.show();
    picturesIn(&view);
    view.grab().save(kavri::testing::outputPath("portfolio_rank.png"));
    rank->setRankType(PortfolioRankLogic::weekly);
    ASSERT_TRUE(waitUntil([rank] { return !rank->loading(); }));
    // 15 December is day 349 of 2026. 49 full sevens end on day 343, so it lies in week 50.
    EXPECT_EQ(view.dateLabel()->text(), "2026年第五十周");
}

// A creator's home page against the local service: the header's rules and layouts, the follow,
// the private-message gate, the tabs by the record's counts, the posts' like events, the works
// groups, the black list and two pages open at once; and the home page's creator lists by their sort.
#include "kavri_app/component/widgets/custom_border_image.h"
#include "kavri_app/component/widgets/placeholder_views.h"
#include "kavri_app/pages/home/painter/detail/painter_detail_controller.h"
#include "kavri_app/pages/home/painter/detail/painter_detail_page.h"
#include "kavri_app/pages/home/painter/detail/painter_header.h"
#include "kavri_app/pages/home/painter/detail/painter_portfolio_logic.h"
#include "kavri_app/pages/home/painter/detail/painter_tab_views.h"
#include "kavri_app/pages/home/painter/index/painter_index.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/value_util.h"
#include "pages/topic_pages_fixture.h"
#include "support/await.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QStackedWidget>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::waitUntil;

namespace {

class PainterPages : public kavri::testing::TopicPagesFixture {
protected:
    // Opens a creator's page and returns once its controller has counted a load. A refused answer
    // counts as a load too, so the page may come back without a model. Tests that open one creator
    // twice pass different time tags. The wait is an EXPECT because an ASSERT cannot stand in a
    // function that returns a value.
    PainterDetailPage* openPainter(const QString& id, const QString& timeTag) {
        auto* page = openRoute<PainterDetailPage>("/painter/detail", PageName::PainterDetailPage,
                                                  BindingName::PainterDetailBinding,
                                                  {{"id", id}, {"timeTag", timeTag}});
        EXPECT_TRUE(waitUntil([page] { return page->controller()->loads() > 0; }));
        settle();
        return page;
    }
    // Waits until the list's first load is over and no other is running. A failed ASSERT ends only
    // this helper, and the calling test goes on.
    template <class List> static void loaded(List* list) {
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(waitUntil([list] { return !list->pagingState().isFirstLoad && !list->isLoading(); }));
        settle();
    }
    // Builds a record with just the fields the header rules are tried with; a key left out of the
    // map becomes an empty string.
    PainterDetailModel record(const QMap<QString, QString>& values) {
        PainterDetailModel m;
        m.IsFollow = values.value("IsFollow");
        m.IsFen = values.value("IsFen");
        m.mbr_VIPState = values.value("mbr_VIPState");
        m.mbr_VIPSkinColor = values.value("mbr_VIPSkinColor");
        m.mbr_VIPSkinStyle = values.value("mbr_VIPSkinStyle");
        return m;
    }
};

// Calls the header's rules directly on hand-made values, without opening a page.
TEST_F(PainterPages, HeaderRulesNameDomainsFollowBansAndLayouts) {
    // The codes 5 to 9 stand for the five domains in this order, so "5,8" picks the first and the
    // fourth. The ending is added once, after the joined names.
    EXPECT_EQ(painter::getAuthentication(QString("5,6,7,8,9")), "绘画、写作、配音、作曲、手工领域创作者");
    EXPECT_EQ(painter::getAuthentication(QString("5,8")), "绘画、作曲领域创作者");
    // The text "null" counts as no value, just like an absent one, and a code without a name, such
    // as "4", gives an empty string.
    EXPECT_EQ(painter::getAuthentication(QString("null")), "");
    EXPECT_EQ(painter::getAuthentication(std::nullopt), "");
    EXPECT_EQ(painter::authName("4"), "");

    struct FollowCase {
        QString follow, fan, label;
        bool filled;
    };
    // The label depends on both flags, the fill on IsFollow alone: the button is filled while the
    // viewer does not follow, whether or not the creator follows them.
    for (const FollowCase& f :
         {FollowCase{"0", "1", "回关", true}, FollowCase{"0", "0", "关注", true},
          FollowCase{"1", "1", "已互关", false}, FollowCase{"1", "0", "已关注", false}}) {
        const PainterDetailModel m = record({{"IsFollow", f.follow}, {"IsFen", f.fan}});
        EXPECT_EQ(painter::followLabel(m), f.label) << f.follow.toStdString() << f.fan.toStdString();
        EXPECT_EQ(painter::followFilled(m), f.filled);
    }

    // The codes do not rise with the level: 6 is the first, 3 the second and 4 the third. Any
    // change to the mapping has to keep this order, and 5 gives no text.
    EXPECT_EQ(painter::banText(QString("6")), "一级封禁中");
    EXPECT_EQ(painter::banText(QString("3")), "二级封禁中");
    EXPECT_EQ(painter::banText(QString("4")), "三级封禁中");
    EXPECT_EQ(painter::banText(QString("5")), "");

    // The red name needs both the member state "1" and the red skin colour; each of the next two
    // lines takes one of them away.
    EXPECT_TRUE(painter::redName(record({{"mbr_VIPState", "1"}, {"mbr_VIPSkinColor", "FF5555"}})));
    EXPECT_FALSE(painter::redName(record({{"mbr_VIPState", "0"}, {"mbr_VIPSkinColor", "FF5555"}})));
    EXPECT_FALSE(painter::redName(record({{"mbr_VIPState", "1"}, {"mbr_VIPSkinColor", "818181"}})));
    EXPECT_EQ(painter::headerLayout(record({{"mbr_VIPState", "1"}, {"mbr_VIPSkinStyle", "1"}})), "left");
    EXPECT_EQ(painter::headerLayout(record({{"mbr_VIPState", "1"}, {"mbr_VIPSkinStyle", "2"}})), "top");
    // Style "2" would give "top", but without the member state the style is ignored.
    EXPECT_EQ(painter::headerLayout(record({{"mbr_VIPState", "0"}, {"mbr_VIPSkinStyle", "2"}})), "default");
}

// Three creators cover the three layouts and three sets of tabs. A tab without content is left out
// and the later ones move up: the reviews are at index 4 for 1000 but at 3 for 1037, so an index
// is only good for the creator it was counted on.
TEST_F(PainterPages, TabsFollowTheCountsAndEachLayoutShowsItsHeader) {
    PainterDetailPage* full = openPainter("1000", "t1");
    EXPECT_EQ(full->controller()->tabTitles(), QStringList({"动态", "作品", "藏品", "商品", "评价"}));
    EXPECT_NE(full->findChild<QWidget*>("painterHeader_left"), nullptr);
    PainterDetailPage* top = openPainter("1037", "t2");
    EXPECT_EQ(top->controller()->tabTitles(), QStringList({"动态", "作品", "藏品", "评价"}));
    EXPECT_NE(top->findChild<QWidget*>("painterHeader_top"), nullptr);
    PainterDetailPage* banned = openPainter("1074", "t3");
    EXPECT_EQ(banned->controller()->tabTitles(), QStringList({"动态", "作品", "藏品"}));
    EXPECT_NE(banned->findChild<QWidget*>("painterHeader_default"), nullptr);
    bool band = false;
    for (QLabel* l : banned->findChildren<QLabel*>())
        band = band || l->text() == "三级封禁中";
    // The ban is recognised by the text of a label anywhere in the page, the one banText gives for
    // code "4".
    EXPECT_TRUE(band);
}

TEST_F(PainterPages, FollowCountsFansFromZeroAndAnnouncesOnlyOnSuccess) {
    PainterDetailPage* page = openPainter("1074", "f1");
    PainterDetailController* c = page->controller();
    ASSERT_EQ(c->model()->FansNum.text(), "0");
    QList<EventbusEntity> heard;
    // The context object and the subscription are both kept to the end of the test, so that events
    // are heard through all three follows.
    QObject context;
    [[maybe_unused]] const EventSubscription sub =
        EventBusUtils::instance().on(&context, [&heard](const EventbusEntity& e) {
            if (e.is(EventKind::painterFollow))
                heard << e;
        });
    // doFollow is a toggle: it follows while IsFollow is "0" and takes the follow back while it is
    // "1". This first call moves the fans from 0 to 1.
    EXPECT_TRUE(await(c->doFollow()));
    EXPECT_EQ(ValueUtil::orEmpty(c->model()->IsFollow), "1");
    EXPECT_EQ(c->model()->FansNum.text(), "1");
    EXPECT_TRUE(toasted("关注成功"));
    // Settling before the count lets a late or doubled announcement show up as well.
    settle();
    ASSERT_EQ(heard.size(), 1);

    // A refused follow changes nothing and announces nothing.
    service.fault({{"command", "FOLLOWME"}, {"body", R"({"Result":0,"Message":"网络繁忙"})"}});
    // IsFollow is "1" by now, so the refused call is an attempt to unfollow. The flag has to stay
    // "1" and the event count has to stay at 1.
    EXPECT_FALSE(await(c->doFollow()));
    EXPECT_EQ(ValueUtil::orEmpty(c->model()->IsFollow), "1");
    settle();
    EXPECT_EQ(heard.size(), 1);

    // Unfollowing at 0 fans stays at 0: the page's own count never goes below it.
    service.fault(
        {{"command", "PAINTERSPACE"},
         {"body", R"({"Result":1,"Data":{"mbr_Uid":"1074","IsMyself":"0","IsFollow":"1","FansNum":"0"}})"}});
    // Pulling the record again puts the prepared answer into the model: followed, yet with 0 fans.
    // The unfollow would then count 0 - 1, and the result is held at 0.
    await(c->pullInfoData());
    EXPECT_TRUE(await(c->doFollow()));
    EXPECT_EQ(c->model()->FansNum.text(), "0");
    EXPECT_TRUE(toasted("取消关注"));
}

// Counts that came as no count show no figure in the header, never "abc"; a follow then counts
// from the member's own step.
TEST_F(PainterPages, CountsThatAreNoCountShowNoFigure) {
    // The record mixes the ways a count can be unusable: text, null and a negative number. Each
    // has to end up as not known rather than as 0 or as its raw text.
    service.fault({{"command", "PAINTERSPACE"},
                   {"body", R"({"Result":1,"Data":{"mbr_Uid":"1074","IsMyself":"0","IsFollow":"0",)"
                            R"("FollowNum":"abc","FansNum":null,"UpNum":"-1","mbr_MonthlyTotal":"abc",)"
                            R"("DynamicNum":"abc","GoodsNum":"abc"}})"}});
    PainterDetailPage* page = openPainter("1074", "n1");
    settle();
    PainterDetailController* c = page->controller();
    ASSERT_TRUE(c->model());
    EXPECT_FALSE(c->model()->FollowNum.isKnown());
    EXPECT_FALSE(c->model()->FansNum.isKnown());
    EXPECT_FALSE(c->model()->UpNum.isKnown());
    EXPECT_FALSE(c->model()->mbr_MonthlyTotal.isKnown());
    // Goes through all labels of the page, so a raw value that slips into a tab or a banner fails
    // as well; the message names the label.
    for (QLabel* l : page->findChildren<QLabel*>())
        EXPECT_FALSE(l->text().contains("abc") || l->text().contains("null"))
            << l->objectName().toStdString() << ": " << l->text().toStdString();
    // The unknown number of fans is taken as 0 for the step, so the follow shows 0 + 1 = 1.
    EXPECT_TRUE(await(c->doFollow()));
    EXPECT_EQ(c->model()->FansNum.text(), "1");
}

// A member's medal names its level: a creator found through the search is a member whose level the
// creator page reads, and a level that is no count shows no medal rather than a bare "Lv.".
TEST_F(PainterPages, TheMembersMedalNamesItsLevelOrIsNotShown) {
    // Gives "(none)" when the medal or its label is missing. A medal that is there with a bare
    // "Lv." returns that text and so fails the comparison below.
    const auto medalOf = [](PainterDetailPage* page) {
        auto* medal = page->findChild<MemberNedal*>("painterVipMedal");
        return medal && medal->label() ? medal->label()->text() : QString("(none)");
    };
    PainterDetailPage* searched = openPainter("20200", "v1");
    ASSERT_TRUE(waitUntil([&] { return bool(searched->controller()->model()); }));
    settle();
    EXPECT_EQ(medalOf(searched), "Lv.1");

    // The grades are pieces of JSON with their own quotes, pasted into the body as they are: a
    // text, a bare null and an empty string. The member state stays "1", so only the level can be
    // the reason for a missing medal.
    for (const char* grade : {R"("abc")", "null", R"("")"}) {
        service.fault(
            {{"command", "PAINTERSPACE"},
             {"body", QString(R"({"Result":1,"Data":{"mbr_Uid":"1074","IsMyself":"0","IsFollow":"0",)"
                              R"("mbr_VIPState":"1","mbr_VIPGrade":)") +
                          grade + "}}"}});
        // The grade goes into the time tag, so each round opens its page under a different tag.
        PainterDetailPage* page = openPainter("1074", QString("v-") + grade);
        settle();
        EXPECT_EQ(medalOf(page), "(none)") << grade;
    }
}

// Two conditions guard the chat: a loaded record and a passed quiz. Each is missing once before
// the message button may open a route.
TEST_F(PainterPages, PrivateMessageNeedsARecordAndThePassedQuiz) {
    // No record: the button opens nothing (no chat with an id of nobody).
    service.fault({{"command", "PAINTERSPACE"}, {"body", R"({"Result":0,"Message":"网络繁忙"})"}});
    PainterDetailPage* failed = openPainter("1000", "m1");
    // The refused answer has ended the load but left no model, which is the state the button has
    // to cope with.
    EXPECT_FALSE(failed->controller()->model().has_value());
    failed->tapMessage();
    EXPECT_TRUE(opened.routes.isEmpty());

    // The state is set before the page opens, so the page starts with "0" and offers no chat
    // route.
    service.control("/_test/state", {{"mine.passedNewer", "0"}});
    PainterDetailPage* page = openPainter("1000", "m2");
    EXPECT_EQ(page->controller()->passNewer(), "0");
    EXPECT_FALSE(page->controller()->chatRoute().has_value());
    // The event alone changes the open page; it is not opened again, so a quiz passed elsewhere
    // takes effect where the user left off.
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::blackRoomPassed, "1"));
    ASSERT_TRUE(waitUntil([page] { return page->controller()->passNewer() == "1"; }));
    page->tapMessage();
    ASSERT_FALSE(opened.routes.isEmpty());
    // The name is percent-encoded UTF-8, six bytes for two characters. Only the start is compared,
    // which leaves the rest of the route open.
    EXPECT_TRUE(opened.routes.last().startsWith("/message/chat?uid=1000&pName=%E9%9D%92%E6%9F%A0"))
        << opened.routes.last().toStdString();
}

// A like event marked as coming from this page is handled differently from one without the mark;
// the test sends both for the same post.
TEST_F(PainterPages, LikeEventsFromThePageMoveOnlyTheCount) {
    PainterDetailPage* page = openPainter("1000", "l1");
    PainterDetailDynamicController* posts = page->controller()->dynamicList();
    loaded(posts);
    ASSERT_FALSE(posts->pagingState().dataList.isEmpty());
    const QString id = ValueUtil::orEmpty(posts->pagingState().dataList.first().id);
    // Put the post in the liked state with four likes through the service's answer.
    QVariantMap data =
        await(
            ApiService::instance().call<QVariant>(
                "GETCOMMUNITYSA",
                {{"memberId", "1000"}, {"square", "1"}, {"orderby", "new"}, {"page", 1}, {"page_count", 10}},
                CommandOptions::ofVersion(6)))
            ->toMap();
    // The service's real answer is changed in its first post only, so the other fields keep the
    // shape the list expects. It was fetched before answerOnce is set, because that single answer
    // is meant for the refresh below.
    QVariantList list = data.value("list").toList();
    QVariantMap first = list.first().toMap();
    first.insert("up_on", "on");
    first.insert("UpNum", "4");
    list[0] = first;
    data.insert("list", list);
    service.answerOnce("GETCOMMUNITYSA", data);
    await(posts->refreshData());
    ASSERT_EQ(posts->pagingState().dataList.first().UpNum.text(), "4");

    // This event carries the page's own mark. The count goes from 4 to 5 while up_on stays "on",
    // as it was.
    EventbusEntity own = EventbusEntity::of(EventKind::dynamicLike, "1", id);
    own.currentEvent = CurrentEventbus::painterDetail;
    EventBusUtils::instance().emit(own);
    settle();
    EXPECT_EQ(posts->pagingState().dataList.first().UpNum.text(), "5");
    EXPECT_EQ(ValueUtil::orEmpty(posts->pagingState().dataList.first().up_on), "on");

    // Without the mark the event toggles the post: it was liked, so the count goes from 5 back to
    // 4 and up_on is emptied.
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::dynamicLike, "1", id));
    settle();
    EXPECT_EQ(posts->pagingState().dataList.first().UpNum.text(), "4");
    EXPECT_EQ(ValueUtil::orEmpty(posts->pagingState().dataList.first().up_on), "");
}

// The page sends its like and delete events after the server's answer, so a refusal must leave
// other listeners with nothing to act on.
TEST_F(PainterPages, LikeAndDeleteAnnounceOnlyWhatTheServerTook) {
    PainterDetailPage* page = openPainter("1000", "d1");
    PainterDetailDynamicController* posts = page->controller()->dynamicList();
    loaded(posts);
    const QString id = ValueUtil::orEmpty(posts->pagingState().dataList.first().id);
    QList<EventbusEntity> heard;
    QObject context;
    [[maybe_unused]] const EventSubscription sub =
        EventBusUtils::instance().on(&context, [&heard](const EventbusEntity& e) {
            if (e.isAnyOf({EventKind::dynamicLike, EventKind::dynamicDelete}))
                heard << e;
        });
    // Each refusal is set just before the call it is meant for; the like that follows them gets
    // the service's normal answer.
    service.fault({{"command", "PRODUCTSUP"}, {"body", R"({"Result":0,"Message":"操作太频繁"})"}});
    EXPECT_FALSE(await(page->controller()->doLike(id)));
    service.fault({{"command", "DELCOMMUNITY"}, {"body", R"({"Result":0,"Message":"删除失败"})"}});
    EXPECT_FALSE(await(page->controller()->doDeleteDynamic(id)));
    settle();
    EXPECT_TRUE(heard.isEmpty());
    EXPECT_TRUE(await(page->controller()->doLike(id)));
    settle();
    ASSERT_EQ(heard.size(), 1);
    // The like carries the mark that makes this page's list move only the count, so losing it here
    // would make the list toggle the post instead.
    EXPECT_EQ(heard.first().currentEvent, CurrentEventbus::painterDetail);
}

TEST_F(PainterPages, HiddenGroupsShowNowhereAndLockedWorksOpenNothing) {
    PainterDetailPage* page = openPainter("1000", "g1");
    page->selectTab(1);
    settle();
    auto* works = page->findChild<PainterPortfolioView*>();
    ASSERT_NE(works, nullptr);
    PainterPortfolioLogic* logic = works->logic();
    // The groups are loaded once the works tab has been selected, so they are waited for before
    // they are read.
    ASSERT_TRUE(waitUntil([logic] { return logic->loaded(); }));
    settle();
    QStringList names;
    for (const GroupModel& g : logic->groups())
        names << ValueUtil::orEmpty(g.Name);
    EXPECT_EQ(names, QStringList({"默认作品集", "原创角色", "节日贺图"}));
    works->openMenu();
    settle();
    // The menu has to list the same names in the same order as the groups, because a choice is
    // made by position: entry 1 is "原创角色" in both.
    EXPECT_EQ(works->menuNames(), names);
    works->chooseFromMenu(1);
    EXPECT_EQ(logic->selectedIndex(), 1);
    EXPECT_FALSE(logic->menuOpen());
    EXPECT_TRUE(works->countLabel()->text().startsWith("8个作品"))
        << works->countLabel()->text().toStdString();

    // The last argument decides first: "0" gives no route at all, while "1" or no value lets the
    // work open.
    EXPECT_FALSE(painter::workRoute("52001", "portfolio", "0", QString("0")).has_value());
    // A "games" work goes to the activity's page with the activity id 7, a "portfolio" work to its
    // own detail. The comparison stops before the time tag, and a missing route becomes an empty
    // string, which fails it.
    EXPECT_EQ(painter::workRoute("52001", "games", "7", std::nullopt).value_or("").section("&timeTag", 0, 0),
              "/activities/portfolio?pid=52001&aid=7");
    EXPECT_EQ(
        painter::workRoute("52001", "portfolio", "0", QString("1")).value_or("").section("&timeTag", 0, 0),
        "/portfolio/detail?id=52001&from=painterDetail");
}

// A tab's list is requested when the tab is first shown, not when the page opens; the request log
// is the proof.
TEST_F(PainterPages, GoodsAndReviewsAreAskedForTheFirstTimeTheirTabShows) {
    PainterDetailPage* page = openPainter("1000", "s1");
    settle();
    EXPECT_TRUE(service.requestsFor("ALLGOODS").isEmpty());
    EXPECT_TRUE(service.requestsFor("SELLERGOODSREVIEWS").isEmpty());
    EXPECT_TRUE(service.requestsFor("PAINTERGROUPS").isEmpty());
    page->selectTab(3);
    ASSERT_TRUE(waitUntil([this] { return service.requestsFor("ALLGOODS").size() == 1; }));
    EXPECT_EQ(lastSent("ALLGOODS").value("memberId").toString(), "1000");
    EXPECT_EQ(lastSent("ALLGOODS").value("sort").toString(), "new");
    page->selectTab(4);
    ASSERT_TRUE(waitUntil([this] { return service.requestsFor("SELLERGOODSREVIEWS").size() == 1; }));
    EXPECT_EQ(lastSent("SELLERGOODSREVIEWS").value("cateType").toString(), "all");
    // Coming back to the goods must not ask again, so the count stays 1. The works tab was never
    // selected, and its groups are still not requested.
    page->selectTab(3);
    settle();
    EXPECT_EQ(service.requestsFor("ALLGOODS").size(), 1);
    EXPECT_TRUE(service.requestsFor("PAINTERGROUPS").isEmpty());
}

TEST_F(PainterPages, ReviewFilterAsksForPlanReviewsFromPageOne) {
    PainterDetailPage* page = openPainter("1000", "r1");
    PainterDetailReviewController* reviews = page->controller()->reviewList();
    // The filter is set on the controller without selecting the reviews tab, so the request comes
    // from the change of filter itself.
    await(reviews->setCateType("plan"));
    const QVariantMap sent = lastSent("SELLERGOODSREVIEWS");
    EXPECT_EQ(sent.value("cateType").toString(), "plan");
    EXPECT_EQ(sent.value("page").toString(), "1");
    EXPECT_FALSE(reviews->pagingState().dataList.isEmpty());
}

TEST_F(PainterPages, BlackListedCreatorShowsThePlaceholderAndIsTakenOffAtOnce) {
    PainterDetailPage* page = openPainter("1021", "b1");
    ASSERT_TRUE(page->controller()->isBlack());
    // Each tab has to show the placeholder, not just the selected one, or a change of tab would
    // reveal content of a black-listed creator.
    for (int i = 0; i < page->controller()->tabTitles().size(); ++i)
        EXPECT_NE(qobject_cast<BlackEmptyView*>(page->tabPage(i)), nullptr) << i;
    QStringList labels;
    PainterSheetEntry removeEntry;
    for (const PainterSheetEntry& e : page->moreEntries()) {
        labels << e.label;
        if (e.label == "解除黑名单")
            removeEntry = e;
    }
    EXPECT_EQ(labels, QStringList({"分享", "举报", "解除黑名单"}));
    // The entry is empty until the loop has found its label, so its action is checked before it is
    // called.
    ASSERT_TRUE(removeEntry.act);
    removeEntry.act();
    // The request is sent before the state changes, so the two are waited for one after the other.
    ASSERT_TRUE(waitUntil([this] { return !service.requestsFor("REMOVEBLACK").isEmpty(); }));
    ASSERT_TRUE(waitUntil([page] { return !page->controller()->isBlack(); }));
    settle();
    // The first tab has its content back on the same page, without opening it again.
    EXPECT_EQ(qobject_cast<BlackEmptyView*>(page->tabPage(0)), nullptr);
}

TEST_F(PainterPages, TheOwnCoverIsSavedOnlyAfterTheServerTookIt) {
    PainterDetailPage* page = openPainter("10001", "c1");
    PainterDetailController* c = page->controller();
    ASSERT_TRUE(c->isMyself());
    QStringList labels;
    for (const PainterSheetEntry& e : page->moreEntries())
        labels << e.label;
    EXPECT_EQ(labels, QStringList({"更改背景", "编辑资料", "分享"}));
    // Draws a small picture and encodes it in memory, so the upload gets real PNG data without a
    // file on disk.
    QImage picture(80, 60, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    const QString before = ValueUtil::orEmpty(c->model()->mbr_Banner);

    // Only the last step, saving the cover to the member, is refused. The old banner has to stay
    // and the saving flag has to be cleared, or the page would look busy for good.
    service.fault({{"command", "MODIFYMEMBERCOVER"}, {"body", R"({"Result":0,"Message":"封面保存失败"})"}});
    await(c->uploadFile(png, "png"));
    EXPECT_EQ(ValueUtil::orEmpty(c->model()->mbr_Banner), before);
    EXPECT_FALSE(c->savingCover());

    await(c->uploadFile(png, "png"));
    EXPECT_EQ(lastSent("USEDSKIN").value("pid").toString(), "0");
    const QString cover = lastSent("MODIFYMEMBERCOVER").value("cover").toString();
    EXPECT_FALSE(cover.isEmpty());
    // The banner in the model may have something in front of the path that was sent, so only its
    // end is compared.
    EXPECT_TRUE(ValueUtil::orEmpty(c->model()->mbr_Banner).endsWith(cover))
        << ValueUtil::orEmpty(c->model()->mbr_Banner).toStdString();
    EXPECT_TRUE(feedback.loadings.contains("保存中..."));
    // The extension is taken from the file name alone and keeps its case. The dot in the folder
    // "a.b" must not count, so "photo" falls back to "png".
    EXPECT_EQ(PainterDetailController::extensionOf("/tmp/a.b/photo.JPG"), "JPG");
    EXPECT_EQ(PainterDetailController::extensionOf("/tmp/a.b/photo"), "png");
}

// Opens one creator twice with another in between. State kept by creator id instead of by page
// would make the first and third page share a tab and a list of posts.
TEST_F(PainterPages, TwoPagesKeepTheirOwnTabsAndGroups) {
    PainterDetailPage* a = openPainter("1000", "p1");
    PainterDetailPage* b = openPainter("1037", "p2");
    PainterDetailPage* again = openPainter("1000", "p3");
    a->selectTab(1);
    again->selectTab(2);
    EXPECT_EQ(a->controller()->currentPage(), 1);
    EXPECT_EQ(again->controller()->currentPage(), 2);
    EXPECT_EQ(b->controller()->currentPage(), 0);
    EXPECT_NE(a->controller()->dynamicList(), again->controller()->dynamicList());
    EXPECT_NE(a->controller()->portfolioLogic(), b->controller()->portfolioLogic());
    b->selectTab(1);
    settle();
    PainterPortfolioLogic* la = a->controller()->portfolioLogic();
    PainterPortfolioLogic* lb = b->controller()->portfolioLogic();
    // Page a selected its works tab earlier and b has just done so, so both group lists are on
    // their way and can be waited for together.
    ASSERT_TRUE(waitUntil([la, lb] { return la->loaded() && lb->loaded(); }));
    EXPECT_EQ(la->groups().size(), 3);
    EXPECT_EQ(lb->groups().size(), 2);

    shot(a, "painter_detail_left");
    shot(b, "painter_detail_top");
}

} // namespace

namespace {

class PainterIndex : public kavri::testing::TopicPagesFixture {};

TEST_F(PainterIndex, EachListIsAskedForTheFirstTimeItsPageShows) {
    RouteInfo route;
    route.id = 777;
    route.name = "/home";
    // Runs the binding by hand, as no navigator does it here. It has to come before the lookup,
    // which finds the controller the binding registered.
    PageRegistry::instance().binding(BindingName::PainterIndexBinding)(route);
    auto* c = di().find<PainterIndexController>();
    ASSERT_NE(c, nullptr);
    // The fixture's list of pages takes ownership of the new page; the raw pointer below only
    // borrows it.
    pages.emplace_back(new PainterIndexPage(c));
    QWidget* page = pages.back().get();
    page->resize(420, 860);
    page->show();
    ASSERT_TRUE(waitUntil([this] { return service.requestsFor("MEMBERSWITHPAINTER").size() == 1; }));
    EXPECT_EQ(lastSent("MEMBERSWITHPAINTER").value("sort").toString(), "hot");
    PainterIndexTabPageController* hot = c->list(0);
    ASSERT_TRUE(waitUntil([hot] { return !hot->pagingState().isFirstLoad && !hot->isLoading(); }));
    EXPECT_EQ(hot->pagingState().dataList.size(), 10);
    // Jumping from page 0 to 2 passes over the middle list. The total of two requests shows that
    // it was not asked for on the way.
    c->jumpToPage(2);
    ASSERT_TRUE(waitUntil([this] { return service.requestsFor("MEMBERSWITHPAINTER").size() == 2; }));
    EXPECT_EQ(lastSent("MEMBERSWITHPAINTER").value("sort").toString(), "new");
    EXPECT_EQ(PainterIndexController::listTag(1), "painter-list-1");
    c->jumpToPage(0);
    settle();
    // The first list is kept, so returning to it adds no third request.
    EXPECT_EQ(service.requestsFor("MEMBERSWITHPAINTER").size(), 2);
    shot(page, "painter_index_hot");
}

} // namespace

namespace {

// The shown scheduled-posts banner's text, or "" while it is hidden.
QString timingBannerText(PainterDetailPage* page) {
    auto* banner = page->findChild<QWidget*>("painterTimingBanner");
    // isVisible is also false while a parent is hidden, so the page itself has to be on show for
    // the text to be found.
    if (!banner || !banner->isVisible())
        return {};
    auto* text = banner->findChild<QLabel*>("painterTimingText");
    return text ? text->text() : QString();
}

} // namespace

// The banner depends on whose page it is and on a count. The first half tries to get it on another
// member's page, the second compares it with the list itself.
TEST_F(PainterPages, OnlyTheOwnerSeesTheScheduledPostsAndTheirCountIsTheListsOwn) {
    // Another member's page, even when the record claims it is the viewer's own.
    service.fault({{"command", "PAINTERSPACE"},
                   {"times", 20},
                   {"body", R"({"Result":1,"Data":{"mbr_Uid":"1074","IsMyself":"1","FansNum":"3"}})"}});
    PainterDetailPage* other = openPainter("1074", "v1");
    // The record says "IsMyself" is "1", but 1074 is not the viewer. The page must not rely on
    // that field alone.
    EXPECT_FALSE(other->controller()->isMyself());
    // The count is asked for directly, so an empty banner cannot be explained by a request that
    // was never made.
    await(other->controller()->totalTimingDynamic());
    settle();
    EXPECT_EQ(timingBannerText(other), "");
    // The prepared answer is set for 20 requests and would also be given to the owner's page, so
    // it is cleared first.
    service.reset();

    PainterDetailPage* own = openPainter("10001", "o1");
    ASSERT_TRUE(own->controller()->isMyself());
    await(own->controller()->totalTimingDynamic());
    ASSERT_TRUE(waitUntil([&] { return !timingBannerText(own).isEmpty(); }));
    // As many as the scheduled list the banner opens.
    const QVariant answer =
        await(ApiService::instance().call<QVariant>("GETCOMMUNITYSA",
                                                    {{"orderby", "timing"}, {"page", 1}, {"page_count", 50}}))
            .value_or(QVariant());
    // The answer may be a bare list or a map that holds it under "list" or "lists"; either way its
    // entries are counted.
    const qsizetype listed =
        answer.metaType().id() == QMetaType::QVariantList
            ? answer.toList().size()
            : answer.toMap().value("list", answer.toMap().value("lists")).toList().size();
    // With no scheduled posts the comparison below would prove little, so there has to be at least
    // one.
    EXPECT_GT(listed, 0);
    EXPECT_EQ(timingBannerText(own), QString("有%1条定时发布动态").arg(listed));
}

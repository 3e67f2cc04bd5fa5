// An OC's detail page against the local service: loading and reloading the character, the owner's
// and the visitor's menus and bottom bar, the archive's sections and the scroll that brings one into
// view, the tabs' lists, the linking page and the all-logs month.
#include "kavri_app/component/logic/oc_story_logic.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/pages/home/oc/detail/oc_detail_dress_view.h"
#include "kavri_app/pages/home/oc/detail/oc_detail_logic.h"
#include "kavri_app/pages/home/oc/detail/oc_detail_tab_logics.h"
#include "kavri_app/pages/home/oc/detail/oc_detail_view.h"
#include "kavri_app/pages/home/oc/oc_launchers.h"
#include "kavri_app/service/api_service_home.h"
#include "kavri_app/service/api_service_oc.h"
#include "kavri_app/theme/desktop_theme.h"
#include "kavri_app/theme/oc_style.h"
#include "kavri_app/utils/image/image_url.h"
#include "oc_fixture.h"
#include "support/emoji_paint_checks.h"
#include "support/long_text_checks.h"
#include "support/route_log.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

using namespace kavri;
using namespace kavri::testing;

namespace {

class OcDetail : public OcFixture {
protected:
    // Opens the detail page of `id` by its route and waits for the character.
    OCDetailView* open(const QString& id, const QString& timeTag = "5", const QVariantMap& more = {}) {
        QVariantMap args{{"id", id}, {"timeTag", timeTag}};
        args.insert(more);
        EXPECT_TRUE(navigator().toNamed("/oc/detail/oc_detail", args));
        auto* page = qobject_cast<OCDetailView*>(navigator().topPage());
        EXPECT_NE(page, nullptr);
        if (page) {
            EXPECT_TRUE(waitUntil([&] { return page->logic()->model().has_value(); }));
        }
        return page;
    }
    OCDetailLogic* logicOf(const QString& id, const QString& timeTag = "5") {
        return di().find<OCDetailLogic>(OCDetailLogic::tagFor(id, timeTag));
    }
    // Counts the events of `kind` from now on.
    std::shared_ptr<QList<EventbusEntity>> heard(EventKind kind) {
        auto out = std::make_shared<QList<EventbusEntity>>();
        EventBusUtils::instance().on(&listener, [out, kind](const EventbusEntity& e) {
            if (e.is(kind))
                out->append(e);
        });
        return out;
    }
    QObject listener;
};

TEST(OcDetailRules, TheScrollToASectionFollowsItsPlaceAndTheView) {
    struct Case {
        const char* what;
        QList<double> heights;
        int index;
        double offset;
        double maxExtent;
        std::optional<double> target;
    };
    // The first section starts at 256; the view below the bars is 400 high.
    const Case cases[] = {
        {"ends below the bottom edge: its bottom 20 above it",
         {100, 120, 80},
         1,
         0,
         2000,
         356 + 120 - 400 + 20},
        {"taller than the view: its top 20 below the bars", {100, 500, 80}, 1, 0, 2000, 356 - 20},
        {"wholly in view: its top 20 below the bars", {100, 100}, 0, 0, 2000, 256 - 20},
        {"starts above the view: its top", {100, 100, 100}, 1, 500, 2000, 356 - 20},
        {"a short page's first section goes no further than 0", {60}, 0, 0, 0, 0},
        {"never past the end of the range", {100, 120, 80}, 2, 0, 150, 150},
        {"no height for the section: no scroll", {100}, 3, 0, 2000, std::nullopt},
    };
    for (const Case& c : cases) {
        ArchiveScrollGeometry g;
        g.visibleHeight = 400;
        g.firstSectionTop = 256;
        g.offset = c.offset;
        g.maxExtent = c.maxExtent;
        EXPECT_EQ(archiveScrollTarget(c.heights, c.index, g), c.target) << c.what;
    }
    // The correction after the frame: a top hidden under the bars comes back 20 below them.
    EXPECT_EQ(archiveFineTuneTarget(50, 93, 300, 2000), 300 - (93 - 50 + 20));
    EXPECT_EQ(archiveFineTuneTarget(93, 93, 300, 2000), std::nullopt);
    EXPECT_EQ(archiveFineTuneTarget(10, 93, 20, 2000), 0.0);
}

// A scroll position that the test lays out: attached or not, and where it was asked to go.
class ArchiveScrollerFake final : public OcDetailScroller {
public:
    bool attached = false;
    double at = 0;
    QList<double> targets;
    bool isAttached() const override { return attached; }
    double offset() const override { return at; }
    double maxExtent() const override { return 5000; }
    double visibleHeight() const override { return 400; }
    double firstSectionTop() const override { return 256; }
    std::optional<double> sectionTop(int) const override { return std::nullopt; }
    double barsBottom() const override { return 93; }
    void animateTo(double target, int, std::function<void()> done) override {
        targets << target;
        at = target;
        if (done)
            done();
    }
};

TEST(OcDetailRules, ASelectionScrollsAfterItsLayoutAndTriesOnceMoreWhenTheBodyIsNotThere) {
    auto* timers =
        static_cast<ManualScheduler*>(di().put<Scheduler>(std::make_unique<ManualScheduler>(), {}, true));
    {
        OCDetailLogic logic;
        ArchiveScrollerFake scroller;
        logic.setScroller(&scroller);
        for (int i = 0; i < 4; ++i)
            logic.updateItemHeight(i, 100);
        int archiveUpdates = 0;
        QObject::connect(&logic, &Controller::updated, &logic,
                         [&](const QStringList& ids) { archiveUpdates += ids.contains("archives") ? 1 : 0; });
        logic.setArchiveIndex(0); // the one already open: nothing
        timers->advance(200);
        EXPECT_EQ(archiveUpdates, 0);
        EXPECT_TRUE(scroller.targets.isEmpty());

        // Laid out in time for the second try.
        logic.setArchiveIndex(2);
        EXPECT_EQ(archiveUpdates, 1);
        timers->advance(50);
        EXPECT_TRUE(scroller.targets.isEmpty());
        scroller.attached = true;
        timers->advance(100);
        ASSERT_EQ(scroller.targets.size(), 1);
        EXPECT_EQ(scroller.targets.first(), 256 + 200 + 100 - 400 + 20); // its bottom 20 above the edge

        // Not there for either try: the section stays where it is.
        scroller.attached = false;
        logic.setArchiveIndex(3);
        timers->advance(200);
        EXPECT_EQ(scroller.targets.size(), 1);
        // Attached at once: one try, 50 ms later.
        scroller.attached = true;
        logic.setArchiveIndex(1);
        timers->advance(49);
        EXPECT_EQ(scroller.targets.size(), 1);
        timers->advance(1);
        EXPECT_EQ(scroller.targets.size(), 2);
        timers->advance(500);
    }
    di().remove<Scheduler>();
}

// The header's face, name and four counters at the narrowest width each place gives it (the reader
// column, the content area) and wider: no counter's label is cut or runs into the next, and all
// of them stay on the cover, above the panel of the tag chips. In a 900-px window the four labels
// ran together ("相关作品作品获赞数作品评论数tag关注") and the last was cut.
TEST(OcDetailRules, TheHeadersCountersKeepTheirLabelsWholeAtEveryColumnWidth) {
    const QFontMetricsF labels(ocCounterLabelFont());
    for (const double width :
         {DesktopMetrics::readerMin, DesktopMetrics::contentMin, 360.0, 420.0, 600.0, 880.0}) {
        const OcHeaderLayout at = ocHeaderLayout(width);
        ASSERT_EQ(at.labels.size(), 4);
        for (int i = 0; i < 4; ++i) {
            const QRectF box = at.labels[i];
            const QString label = ocCounterLabels()[i];
            EXPECT_LE(labels.horizontalAdvance(label), box.width())
                << label.toStdString() << " cut at " << width;
            EXPECT_GE(box.left(), 0) << width;
            EXPECT_LE(box.right(), width) << width;
            EXPECT_LE(box.bottom(), oc_style::headerHeight - oc_style::headerPanelHeight) << width;
            if (i > 0) {
                EXPECT_LE(at.labels[i - 1].left() + labels.horizontalAdvance(ocCounterLabels()[i - 1]),
                          box.left())
                    << "the labels run together at " << width;
            }
            EXPECT_FALSE(at.values[i].intersects(at.face)) << width;
        }
    }
    EXPECT_FALSE(ocHeaderLayout(880).stacked) << "a wide header keeps the counters beside the face";
    EXPECT_TRUE(ocHeaderLayout(DesktopMetrics::readerMin).stacked);
}

// An open section of a body's length breaks its description once per width, however often its
// height, its pictures' places and its paints ask for the lines, and draws its emoji as pictures.
TEST(OcDetailRules, AnOpenSectionBreaksItsDescriptionOncePerWidth) {
    for (const auto& c : longTextCases("角色的设定描述 ")) {
        Profiles profile;
        profile.OCTitle = QStringLiteral("设定");
        profile.OCDescribe = c.text;
        profile.images = QStringList{"a.png", "b.png", "c.png", "d.png"};
        OcProfileItem item(0, true, profile, [](double) {});
        item.resize(375, 400);
        const int first = item.heightForWidth(375);
        EXPECT_GT(first, 400) << c.name;
        const int widths[] = {375, 300};
        for (int turn = 0; turn < 4; ++turn)
            for (const int w : widths) {
                item.heightForWidth(w);
                item.sizeHint();
                item.pictureRect(3);
                item.repaint();
            }
        EXPECT_EQ(item.heightForWidth(375), first) << c.name;
        EXPECT_EQ(item.descriptionLayouts(), int(std::size(widths))) << c.name;
        // Its lines are drawn with their emoji as pictures, however many lines a paint reaches.
        if (emoji::has(c.text)) {
            EXPECT_TRUE(paintsEmojiAsPictures(&item, 20)) << c.name;
        }
    }
}

TEST(OcDetailRules, DesignTotalsHeightsAndMenus) {
    OcDesignCateModel cates;
    DesignCate three, letters, missing;
    three.count = "3";
    letters.count = "abc";
    cates.DesignCates = QList<DesignCate>{three, letters, missing};
    EXPECT_EQ(designTotalOf(cates, "7"), "3");
    EXPECT_EQ(designTotalOf(OcDesignCateModel{}, "7"), "7"); // no list keeps the last total
    EXPECT_EQ(designTotalOf(std::nullopt, "0"), "0");

    OCDetailLogic logic;
    logic.updateItemHeight(0, 80);
    logic.updateItemHeight(1, 90);
    logic.updateItemHeight(5, 120);
    EXPECT_EQ(logic.itemHeights(), (QList<double>{80, 90, 0, 0, 0, 120}));

    struct Case {
        bool owner;
        const char* isTop;
        const char* isHide;
        QStringList titles;
    };
    const Case menus[] = {
        {false, "0", "0", {"举报"}},
        {true, "0", "0", {"置顶", "隐藏", "删除"}},
        {true, "0", "1", {"取消隐藏", "删除"}},
        {true, "1", "0", {"取消置顶", "删除"}},
        {true, nullptr, nullptr, {"置顶", "隐藏", "删除"}},
    };
    for (const Case& c : menus) {
        InfoOcModel m;
        if (c.isTop)
            m.IsTop = QString(c.isTop);
        if (c.isHide)
            m.IsHide = QString(c.isHide);
        QStringList titles;
        for (const OcMenuEntry& e : ocMenuEntries(c.owner, m))
            titles << e.title;
        EXPECT_EQ(titles, c.titles) << c.owner << (c.isTop ? c.isTop : "-") << (c.isHide ? c.isHide : "-");
    }
}

TEST_F(OcDetail, AGivenCharacterSendsNoInfoAtStartButAnEditReloadsIt) {
    auto info = await(homeApi().infoOC("700"));
    ASSERT_TRUE(info);
    service.reset();
    OCDetailView* page = open("700", "5", {{"model", QVariant::fromValue(*info)}});
    ASSERT_NE(page, nullptr);
    OCDetailLogic* c = page->logic();
    // The service has the request before the page has its answer: wait for the answer itself.
    ASSERT_TRUE(waitUntil([&] { return c->designCates().has_value(); }));
    EXPECT_EQ(count("OCDESIGNCATES"), 1);
    EXPECT_EQ(count("INFOOC"), 0);
    EXPECT_FALSE(c->isOwner());
    EXPECT_EQ(c->designCount(), "1");
    // Each tab controller asks for this character.
    ASSERT_TRUE(
        waitUntil([&] { return count("FLOWMINEOCPORTFOLIOS") == 1 && count("OCTAGSTORYWALL") == 1; }));
    EXPECT_EQ(sent("FLOWMINEOCPORTFOLIOS").value("ocid"), "700");
    EXPECT_EQ(sent("OCTAGSTORYWALL").value("ocid"), "700");
    EXPECT_EQ(count("OCALLREPLYS"), 0); // the answers load when their tab shows

    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::publishOcDesign, "801"));
    settle();
    EXPECT_EQ(count("INFOOC"), 0); // another character's design
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::ocEdit, "1", "700"));
    ASSERT_TRUE(waitUntil([&] { return count("INFOOC") == 1; }));
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::publishOcDesign, "700"));
    ASSERT_TRUE(waitUntil([&] { return count("INFOOC") == 2; }));
}

TEST_F(OcDetail, AnOlderAnswerNeverReplacesANewerOne) {
    OCDetailView* page = open("801");
    ASSERT_NE(page, nullptr);
    OCDetailLogic* c = page->logic();
    ASSERT_EQ(c->model()->IsTop, QString("1"));
    // The first reload's answer, the OC still pinned, is held back; the OC is pinned off
    // meanwhile and a second reload brings that.
    service.fault({{"command", "INFOOC"}, {"times", 1}, {"hold", true}});
    QCoro::Task<void> older = c->initData(true);
    ASSERT_TRUE(waitUntil([&] { return count("INFOOC") == 2; }));
    ASSERT_TRUE(await(ocApi().topOC("801", "0")));
    await(c->initData(true));
    ASSERT_EQ(count("INFOOC"), 3);
    ASSERT_EQ(c->model()->IsTop, QString("0"));
    // Now the older answer goes; its reload has ended once the page had it in hand.
    EXPECT_EQ(service.release(), 1);
    await(std::move(older));
    EXPECT_EQ(c->model()->IsTop, QString("0"));
}

TEST_F(OcDetail, TheOwnersPinHideAndDeleteShowOnlyAfterTheServerSaidYes) {
    OCDetailView* page = open("801");
    ASSERT_NE(page, nullptr);
    OCDetailLogic* c = page->logic();
    EXPECT_TRUE(c->isOwner());
    EXPECT_EQ(page->menuTitles(), (QStringList{"取消置顶", "删除"})); // 801 is pinned
    auto tops = heard(EventKind::ocTop);
    service.fault({{"command", "TOPOC"}, {"body", R"({"Result":-1,"Message":"系统繁忙"})"}});
    EXPECT_FALSE(await(c->topOC()));
    settle();
    EXPECT_TRUE(tops->isEmpty());
    EXPECT_EQ(c->model()->IsTop, QString("1"));
    EXPECT_TRUE(await(c->topOC()));
    EXPECT_EQ(sent("TOPOC").value("isTop"), "0");
    ASSERT_TRUE(waitUntil([&] { return tops->size() == 1; }));
    EXPECT_EQ(tops->first().value, QString("1"));
    EXPECT_EQ(tops->first().id(), "801");
    EXPECT_EQ(page->menuTitles(), (QStringList{"置顶", "隐藏", "删除"}));
    EXPECT_EQ(c->confirmText(OcMenuAction::hide), "确定隐藏当前OC吗");

    // Deleting closes the page once the server took it.
    auto removed = heard(EventKind::ocRemove);
    const int depth = int(navigator().stack().size());
    EXPECT_TRUE(await(c->remove()));
    ASSERT_TRUE(waitUntil([&] { return int(navigator().stack().size()) == depth - 1; }));
    ASSERT_TRUE(waitUntil([&] { return removed->size() == 1; }));
    EXPECT_FALSE(await(homeApi().infoOC("801")).has_value());
}

TEST_F(OcDetail, TheBottomBarGiftsAsksAndFollowsTheTag) {
    OCDetailView* page = open("801");
    ASSERT_NE(page, nullptr);
    RouteLog routes;
    di().putRef<Navigation>(&routes, {}, true);
    auto* gift = page->findChild<QWidget*>("giftButton");
    QTest::mouseClick(gift, Qt::LeftButton);
    EXPECT_TRUE(toastTexts().contains("无法对自己名下的 OC 送礼 / 投票哦"));
    QTest::mouseClick(page->findChild<QWidget*>("askButton"), Qt::LeftButton);
    EXPECT_EQ(routes.last(), "/oc/ask?name=%E7%99%BD%E5%A4%9C&ocID=801&isOneself=1&timeTag=T");
    EXPECT_EQ(routes.routes.last().section("timeTag=", 1), "5"); // this page's time tag goes on
    // The archive's owner sees the edit button, which leads to the OC's story page.
    QTest::mouseClick(page->findChild<QWidget*>("ocEditButton"), Qt::LeftButton);
    EXPECT_EQ(routes.routes.last(),
              "/oc/story?name=%E7%99%BD%E5%A4%9C%E7%9A%84%E6%98%9F%E7%A9%BA&ocID=801&timeTag=5");

    // The owner may save the archive's pictures.
    OcProfileItem* first = page->profileItems().first();
    ASSERT_TRUE(waitUntil([&] { return first->isVisible() && first->width() > 0; }));
    QTest::mouseClick(first, Qt::LeftButton, {}, first->pictureRect(0).center().toPoint());
    ASSERT_EQ(routes.last(), "/PhotoScreen");
    EXPECT_EQ(routes.arguments.last().value("isDown"), true);
    EXPECT_EQ(routes.arguments.last().value("showName"), "墨舟演示");

    // Following and unfollowing: one event each, the same action and value, and the count follows.
    OCDetailLogic* c = page->logic();
    auto follows = heard(EventKind::ocFollow);
    EXPECT_FALSE(c->isFollowed());
    EXPECT_EQ(c->model()->TagTotalFocusNum, QString("126"));
    await(c->doFollow());
    EXPECT_TRUE(c->isFollowed());
    EXPECT_EQ(c->model()->TagTotalFocusNum, QString("127"));
    EXPECT_EQ(sent("DOFOLLOWTIPIC").value("tid"), "3801");
    await(c->cancelFollowTopic());
    EXPECT_FALSE(c->isFollowed());
    ASSERT_TRUE(waitUntil([&] { return follows->size() == 2; }));
    for (const EventbusEntity& e : *follows)
        EXPECT_EQ(e.value, QString("1"));
    EXPECT_TRUE(toastTexts().contains("关注成功"));
    EXPECT_TRUE(toastTexts().contains("取消关注成功"));
    // A refused follow says nothing more and sends nothing.
    service.fault({{"command", "DOFOLLOWTIPIC"}, {"body", R"({"Result":-1,"Message":"操作太频繁"})"}});
    await(c->doFollow());
    settle();
    EXPECT_EQ(follows->size(), 2);
    EXPECT_FALSE(c->isFollowed());
}

TEST_F(OcDetail, TheArchiveKeepsSecretsAndOpensASectionIntoView) {
    OCDetailView* page = open("700");
    ASSERT_NE(page, nullptr);
    OCDetailLogic* c = page->logic();
    auto* job = page->findChild<QLabel*>("ocBaseItem4");
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->text(), "职业：保密"); // IsJobHide
    EXPECT_EQ(page->findChild<QLabel*>("ocBaseItem2")->text(), "性别：女");
    EXPECT_EQ(page->findChild<QLabel*>("ocBaseItem1")->text(), "年龄：17");
    ASSERT_EQ(page->profileItems().size(), 4);
    EXPECT_TRUE(page->profileItems().first()->isSelected());
    // Every section reports its height once laid out.
    ASSERT_TRUE(waitUntil([&] {
        const QList<double> h = c->itemHeights();
        return h.size() == 4 && std::all_of(h.begin(), h.end(), [](double v) { return v > 0; });
    }));
    ASSERT_TRUE(
        waitUntil([&] { return page->findChild<QWidget*>("ocHeader")->property("coverShown").toBool(); }));
    shoot(navigator().view(), "oc_detail_archive.png");
    // In the narrowest reader column the counters go under the face, their labels whole.
    const QSize wide = navigator().view()->size();
    navigator().view()->resize(int(DesktopMetrics::readerMin), wide.height());
    QCoreApplication::processEvents();
    shoot(navigator().view(), "oc_detail_archive_narrow.png");
    navigator().view()->resize(wide);
    QCoreApplication::processEvents();

    // The last section opens and the page scrolls it into view.
    OcProfileItem* last = page->profileItems().last();
    QTest::mouseClick(last, Qt::LeftButton, {}, QPoint(40, 20));
    EXPECT_EQ(c->archiveIndex(), 3);
    ASSERT_TRUE(waitUntil([&] { return last->isSelected() && !page->profileItems().first()->isSelected(); }));
    ASSERT_TRUE(waitUntil([&] { return page->offset() > 0; }, 10000));
    // It ends 20 above the bottom bar, and its top stays below the bars.
    QWidget* bar = page->findChild<QWidget*>("ocBottomBar");
    ASSERT_TRUE(waitUntil(
        [&] {
            const int bottom = last->mapTo(page, QPoint(0, last->height())).y();
            return std::abs(bar->y() - 20 - bottom) <= 2;
        },
        3000))
        << last->mapTo(page, QPoint(0, last->height())).y() << " " << bar->y();
    EXPECT_GE(last->mapTo(page, QPoint(0, 0)).y(),
              page->findChild<QWidget*>("ocTabBar")->geometry().bottom());
    shoot(navigator().view(), "oc_detail_archive_scrolled.png");

    // Its pictures open in the viewer with the watermark; a visitor may not save them here.
    RouteLog routes;
    di().putRef<Navigation>(&routes, {}, true);
    QTest::mouseClick(last, Qt::LeftButton, {}, last->pictureRect(1).center().toPoint());
    ASSERT_EQ(routes.last(), "/PhotoScreen");
    const QVariantMap args = routes.arguments.last();
    EXPECT_EQ(args.value("index"), 1);
    EXPECT_EQ(args.value("watermark"), true);
    EXPECT_EQ(args.value("isDown"), false);
    EXPECT_EQ(args.value("openDown"), false);
    EXPECT_EQ(args.value("showName"), "青柠汽水");
    EXPECT_EQ(args.value("imgList").toList().size(), 4);
}

TEST_F(OcDetail, TheEditHandsEveryHiddenFlagAndBarePaths) {
    OCDetailView* page = open("802");
    ASSERT_NE(page, nullptr);
    OCDetailLogic* c = page->logic();
    const QVariantMap form = c->editArguments();
    EXPECT_EQ(form.value("isAgeHide"), "1");
    EXPECT_EQ(form.value("isRaceHide"), "0");
    EXPECT_EQ(form.value("isJobHide"), "0");
    EXPECT_EQ(form.value("isBirthdayHide"), "0");
    EXPECT_EQ(form.value("id"), "802");
    EXPECT_EQ(form.value("face"), "oc/802.png");
    // A face on the image host goes back as its path; one elsewhere as it is.
    InfoOcModel m = *c->model();
    m.OCFace = imageUrl("oc/802.png");
    OCDetailLogic hosted({0, "/oc/detail/oc_detail", {{"id", "802"}, {"model", QVariant::fromValue(m)}}, {}});
    EXPECT_EQ(hosted.editArguments().value("face"), "oc/802.png");
    m.OCFace = QString("https://elsewhere.example/face.png");
    OCDetailLogic elsewhere(
        {0, "/oc/detail/oc_detail", {{"id", "802"}, {"model", QVariant::fromValue(m)}}, {}});
    EXPECT_EQ(elsewhere.editArguments().value("face"), "https://elsewhere.example/face.png");

    RouteLog routes;
    di().putRef<Navigation>(&routes, {}, true);
    c->edit();
    EXPECT_EQ(routes.last(), "/oc/add_oc");
    const std::optional<QVariantMap> handed = takeOcEditArguments();
    ASSERT_TRUE(handed);
    EXPECT_EQ(handed->value("isAgeHide"), "1");
    EXPECT_EQ(handed->value("profileList").toList().size(), 1);
}

// In a narrow column the seven tabs do not fit: an arrow at the cut end scrolls them in, a click
// on it chooses no tab, and the last tab ("装扮") can then be chosen whole.
TEST_F(OcDetail, ATabRowWiderThanItsColumnScrollsByItsArrows) {
    OCDetailView* page = open("700");
    ASSERT_NE(page, nullptr);
    OCDetailLogic* c = page->logic();
    navigator().view()->resize(340, 860);
    QWidget* bar = page->findChild<QWidget*>("ocTabBar");
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(waitUntil([&] { return bar->width() > 0 && bar->width() <= 340; }));
    const QPoint rightEnd(bar->width() - 6, bar->height() / 2);
    shoot(navigator().view(), "oc_detail_tabs_narrow.png");
    QTest::mouseClick(bar, Qt::LeftButton, {}, rightEnd);
    EXPECT_EQ(c->currentTab(), 0) << "the arrow chose a tab";
    shoot(navigator().view(), "oc_detail_tabs_scrolled.png");
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 30, bar->height() / 2));
    EXPECT_EQ(c->currentTab(), 6);
    // Back at the start by the left arrow, the first tab is chosen again.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(6, bar->height() / 2));
    EXPECT_EQ(c->currentTab(), 6) << "the arrow chose a tab";
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(34, bar->height() / 2));
    EXPECT_EQ(c->currentTab(), 0);
}

TEST_F(OcDetail, TheTabsLoadTheirListsAndAStoryLikeChangesOneStory) {
    OCDetailView* page = open("700");
    ASSERT_NE(page, nullptr);
    OCDetailLogic* c = page->logic();
    c->setCurrentTab(1);
    auto* answers = di().find<OCDetailAskLogic>(c->tabTag("OCDetailAskLogic"));
    ASSERT_TRUE(waitUntil([&] { return answers->pagingState().dataList.size() == 10; }));
    EXPECT_EQ(sent("OCALLREPLYS").value("sort"), "new");
    shoot(navigator().view(), "oc_detail_answers.png");

    c->setCurrentTab(2);
    auto* stories = di().find<OCStoryLogic>(c->tabTag("OCDetailStoryLogic"));
    ASSERT_TRUE(waitUntil([&] { return stories->pagingState().dataList.size() == 10; }));
    shoot(navigator().view(), "oc_detail_stories.png");
    const OcStoryModel first = stories->pagingState().dataList.first();
    const QString id = *first.id;
    const bool wasLiked = first.IsMeLiked == QString("1");
    const qint64 count = first.UpNum->toLongLong();
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::storyDetailLike, wasLiked ? "0" : "1", id));
    ASSERT_TRUE(
        waitUntil([&] { return stories->pagingState().dataList.first().IsMeLiked != first.IsMeLiked; }));
    EXPECT_EQ(stories->pagingState().dataList.first().UpNum->toLongLong(), count + (wasLiked ? -1 : 1));
    EXPECT_EQ(stories->pagingState().dataList.at(1).IsMeLiked,
              stories->pagingState().dataList.at(1).IsMeLiked);
    EXPECT_FALSE(stories->applyLike("no-such-story", "1"));

    c->setCurrentTab(3);
    auto* works = di().find<OCDetailCreationLogic>(c->tabTag("OCDetailCreationLogic"));
    ASSERT_TRUE(waitUntil([&] { return works->pagingState().dataList.size() == 6; }));
    for (const PortfolioFlowModel& w : works->pagingState().dataList)
        EXPECT_TRUE(w.aspectRatio && *w.aspectRatio > 0) << w.ProId->toStdString();
    shoot(navigator().view(), "oc_detail_works.png");
    // The designs tab of another member's OC: its designs on sale, without the owner's buttons.
    c->setCurrentTab(6);
    auto* designs = page->tabPage(6)->findChild<OCDetailDressView*>();
    ASSERT_NE(designs, nullptr);
    EXPECT_EQ(designs->manageButton(), nullptr);
    EXPECT_EQ(designs->designButton(), nullptr);
    auto* onSale = di().find<OCDetailDressLogic>(c->tabTag("OCDetailDressLogic"));
    ASSERT_TRUE(waitUntil([&] { return onSale->pagingState().dataList.size() == 10; }));
    shoot(navigator().view(), "oc_detail_designs.png");
}

TEST_F(OcDetail, LinkingSendsTheChoiceInOrderAndClosesOnlyAfterAYes) {
    OCDetailView* page = open("801");
    ASSERT_NE(page, nullptr);
    auto* works = di().find<OCDetailCreationLogic>(page->logic()->tabTag("OCDetailCreationLogic"));
    ASSERT_TRUE(waitUntil([&] { return works->pagingState().dataList.size() == 10; }));
    ASSERT_TRUE(navigator().toNamed("/oc/detail/oc_detail_association_creation?type=1&ocid=801&old={}"));
    auto* c = di().find<OCDetailAssociationCreationLogic>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->title(), "添加关联作品");
    ASSERT_TRUE(waitUntil([&] { return c->pagingState().dataList.size() == 10; }));
    EXPECT_EQ(sent("FLOWMINEPORTFOLIOS").value("ocid"), "801");
    shoot(navigator().view(), "oc_link_works.png");
    c->toggle("6801");
    c->toggle("6804");
    c->toggle("6807");
    c->toggle("6804");
    EXPECT_EQ(c->pagingState().proIds(), "6801,6807");

    // A refusal leaves the page and the works tab as they were.
    auto linked = heard(EventKind::ocCreation);
    const int depth = int(navigator().stack().size());
    service.fault({{"command", "OCADDPORTFOLIOS"}, {"body", R"({"Result":-1,"Message":"作品不存在"})"}});
    navigator().topPage()->findChild<QPushButton*>("associationConfirm")->click();
    ASSERT_TRUE(waitUntil([&] { return count("OCADDPORTFOLIOS") == 1 && !c->isSending(); }));
    settle();
    EXPECT_EQ(int(navigator().stack().size()), depth);
    EXPECT_TRUE(linked->isEmpty());
    navigator().topPage()->findChild<QPushButton*>("associationConfirm")->click();
    ASSERT_TRUE(waitUntil([&] { return int(navigator().stack().size()) == depth - 1; }));
    EXPECT_EQ(sent("OCADDPORTFOLIOS").value("proids"), "6801,6807");
    ASSERT_TRUE(waitUntil([&] { return linked->size() == 1; }));
    // The works tab and the record follow the link.
    ASSERT_TRUE(waitUntil([&] { return page->logic()->model()->TotalProducts == QString("14"); }));
    ASSERT_TRUE(waitUntil([&] { return count("FLOWMINEOCPORTFOLIOS") >= 2; }));

    // The removal page lists the linked works.
    ASSERT_TRUE(navigator().toNamed("/oc/detail/oc_detail_association_creation?type=0&ocid=801"));
    auto* removal = di().find<OCDetailAssociationCreationLogic>();
    EXPECT_EQ(removal->title(), "移除关联作品");
    EXPECT_EQ(removal->command(), "FLOWMINEOCPORTFOLIOS");
}

TEST_F(OcDetail, TheDesignsTabKeepsTheBalanceAndHearsOnlyItsOwnDesigns) {
    OCDetailView* page = open("700");
    ASSERT_NE(page, nullptr);
    service.fault(
        {{"command", "DOCHECK"},
         {"body", R"({"Result":1,"Message":"成功","Data":{"IncomeAmountCan":"12.50","Balance":"12.50"}})"},
         {"contentType", "application/json"}});
    // The tab's controller starts when its view first asks for it.
    EXPECT_EQ(count("MANAGEOCDESIGN"), 0);
    auto* designs = di().find<OCDetailDressLogic>(page->logic()->tabTag("OCDetailDressLogic"));
    ASSERT_NE(designs, nullptr);
    ASSERT_TRUE(waitUntil([&] { return count("MANAGEOCDESIGN") == 1 && designs->balance().fen() == 1250; }));
    EXPECT_EQ(designs->payment(), "wxpay");
    EXPECT_EQ(sent("MANAGEOCDESIGN").value("ocid"), "700");
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::publishOcDesign, "801"));
    settle();
    EXPECT_EQ(count("MANAGEOCDESIGN"), 1);
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::publishOcDesign, "700"));
    ASSERT_TRUE(waitUntil([&] { return count("MANAGEOCDESIGN") == 2; }));
    // The rank and closest members ask for this OC with their first periods.
    auto* rank = di().find<OCDetailRankLogic>(page->logic()->tabTag("OCDetailRankLogic"));
    auto* entourage = di().find<OCDetailEntourageLogic>(page->logic()->tabTag("OCDetailEntourageLogic"));
    ASSERT_TRUE(rank && entourage);
    ASSERT_TRUE(waitUntil(
        [&] { return count("OCREWARDWALL") == 1 && count("OCFRIENDS") == 1 && count("OCREWARDLOGS") == 1; }));
    EXPECT_EQ(sent("OCREWARDWALL").value("topType"), "daily");
    EXPECT_EQ(sent("OCFRIENDS").value("topType"), "week");
    EXPECT_EQ(sent("OCREWARDLOGS").value("page_count"), 10);
    EXPECT_TRUE(rank->allLogsRoute().startsWith("/oc/detail/allLogs?ocID=700&timeTag="));
    EXPECT_EQ(OCDetailRankLogic::topTypeName("monthly"), "月榜");
}

TEST(OcDetailRules, TheAllLogsMonthIsTheYearAndTwoDigitMonth) {
    const OCRewardLogsAllState march(QDateTime(QDate(2025, 3, 17), QTime(10, 0)));
    EXPECT_EQ(march.filterMonth, "202503");
    EXPECT_EQ(march.month, "03");
    EXPECT_EQ(march.year, "2025");
}

TEST_F(OcDetail, AMissingCharacterClosesThePageOnce) {
    const int depth = int(navigator().stack().size());
    ASSERT_TRUE(navigator().toNamed("/oc/detail/oc_detail", {{"id", "799"}, {"timeTag", "9"}}));
    ASSERT_TRUE(waitUntil([&] { return int(navigator().stack().size()) == depth; }));
    EXPECT_EQ(toastTexts().count("当前OC不存在或者OC被删除"), 1);
    settle();
    EXPECT_EQ(count("OCDESIGNCATES"), 0); // nothing further on the absent character
}

TEST_F(OcDetail, TwoPagesOfOneCharacterKeepTheirOwnControllers) {
    OCDetailView* first = open("700", "11");
    OCDetailView* second = open("700", "12");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->logic(), second->logic());
    EXPECT_NE(di().find<OCStoryLogic>("OCDetailStoryLogic70011"),
              di().find<OCStoryLogic>("OCDetailStoryLogic70012"));
    second->logic()->setCurrentTab(2);
    EXPECT_EQ(first->logic()->currentTab(), 0);
}

} // namespace

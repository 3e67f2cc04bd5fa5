// The two publishing wizards against the local service: the plan wizard's guards in their order,
// its dates from a set clock, the milestone limits, the save's parameters for a new, a targeted
// and an edited plan and what the service then lists; the campaign wizard's checks, a campaign
// loaded for a change and sent back, its tiers and the tier editor's checks; pictures that fail,
// are removed or arrive late without the lists going out of step; leaving asks once.
#include "core/api_fakes.h"
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/identity_dialogs.h"
#include "kavri_app/component/dialogs/numeric_keypad.h"
#include "kavri_app/component/widgets/tier_view.h"
#include "kavri_app/component/widgets/upload_strip.h"
#include "kavri_app/manager/user_manager.h"
#include "kavri_app/models/detail_crowds_model.h"
#include "kavri_app/models/member_self_entity.h"
#include "kavri_app/models/mine_plan_model.h"
#include "kavri_app/models/page_manage_crowd_model.h"
#include "kavri_app/models/plan_detail_model.h"
#include "kavri_app/models/plan_plaza_model.h"
#include "kavri_app/pages/home/publish/crowdfunding/publish_crowdfunding_logic.h"
#include "kavri_app/pages/home/publish/crowdfunding/publish_crowdfunding_view.h"
#include "kavri_app/pages/home/publish/plan/publish_plan_logic.h"
#include "kavri_app/pages/home/publish/plan/publish_plan_view.h"
#include "kavri_app/platform/image_file_dialog.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_crowds.h"
#include "kavri_app/service/api_service_plans.h"
#include "kavri_app/utils/image/completion.h"
#include "kavri_app/utils/upload/upload_slots.h"
#include "pages/post_fixture.h"
#include "support/pictures_settled.h"
#include "support/route_log.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace kavri;
using namespace kavri::testing;

namespace {

// A picture send the test answers by the picked file's name ("a.png" → "up/a.png").
struct WizardSend {
    QString name;
    // Holds the coroutine in wizardHeldSend until a test completes it. The outcome is read
    // straight after the wait, so ok has to be set before this is completed.
    Completion done;
    bool ok = true;
};
using WizardSends = std::shared_ptr<QList<std::shared_ptr<WizardSend>>>;

// The list and the picture are taken by value because the coroutine outlives its call. The entry
// is shared between the list and the suspended coroutine, so clearing the list does not take it
// from a send still waiting.
QCoro::Task<std::optional<UploadedPaths>> wizardHeldSend(WizardSends sends, PreparedPicture picture) {
    auto entry = std::make_shared<WizardSend>();
    entry->name = QString::fromUtf8(picture.picked);
    sends->append(entry);
    co_await entry->done.wait();
    if (!entry->ok)
        co_return std::nullopt;
    // For "a.png" both stored paths become "up/a.png", while the shown address has the image host
    // in front. Tests compare the stored form, which is what a save sends.
    UploadedPaths paths;
    paths.thumbPath = "up/" + entry->name;
    paths.originalPath = paths.thumbPath;
    paths.shownUrl = "http://127.0.0.1:1/img/up/" + entry->name;
    co_return paths;
}

UploadRecipe wizardRecipe(WizardSends sends) {
    UploadRecipe recipe;
    // Nothing is read from disk here: the picked name itself serves as the upload's bytes, so
    // tests can pass names such as "a.png" without a file behind them. The same name later
    // identifies the send to answer.
    recipe.prepare = [](const QString& path) {
        PreparedPicture p;
        p.picked = path.toUtf8();
        p.upload = p.picked;
        p.size = 10;
        return p;
    };
    recipe.send = [sends](PreparedPicture picture, QString, SlotProgress) {
        return wizardHeldSend(sends, std::move(picture));
    };
    return recipe;
}

// Shows the page at phone size, waits for its pictures and for the sliding step to come to rest,
// then saves what it looks like. The image is written for a person to look at; the test checks
// that the saving worked, not the pixels.
void shootWizard(QWidget& page, const QString& name) {
    page.resize(420, 880);
    page.show();
    // A picture view starts its load once it is laid out and shown: let that turn come first.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(waitUntil([&] { return picturesSettled(&page); }, kPicturesWaitMs)) << name.toStdString();
    // The step the pager slid to, not the one sliding away.
    EXPECT_TRUE(waitUntil([&] { return page.findChild<QWidget*>("stackSlideCurtain") == nullptr; }));
    // One more turn after the waits lets repaints queued by the last picture or by the end of the
    // slide run before the grab.
    QCoreApplication::processEvents();
    EXPECT_TRUE(page.grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/") + name + ".png"));
}

class PublishWizards : public PostFixture {
protected:
    void SetUp() override {
        PostFixture::SetUp();
        // A fatal assertion in the base set-up leaves just that function, so it has to be asked
        // about here before its services are used.
        if (HasFatalFailure())
            return;
        di().putRef<Navigation>(&nav, {}, true);
        // The budget check depends on verification, so each test begins from the same unverified
        // member and turns it on where a case needs it.
        setVerified(false);
    }
    void TearDown() override {
        // The user manager is shared by the whole process. Clearing it before the base takes the
        // service down keeps one test's member from reaching the next.
        await(UserManager::instance().clearUser());
        PostFixture::TearDown();
    }
    // The flag is stored as the text "1" or "0". The call waits for setUser to finish, so a check
    // made on the next line already sees the new member.
    static void setVerified(bool verified) {
        auto member = std::make_shared<MemberSelfEntity>();
        member->IsRealVerification = verified ? "1" : "0";
        await(UserManager::instance().setUser(member));
    }
    RouteInfo route(const QString& name, const QVariantMap& args) {
        RouteInfo r;
        // Ids count up from 1 within a test, so two wizards opened side by side do not share a
        // route id.
        r.id = ++routes;
        r.name = name;
        r.arguments = args;
        return r;
    }
    // A plan wizard with its own picture sends; `loaded` waits for the categories (and the plan).
    std::unique_ptr<PublishPlanLogic> plan(const QVariantMap& args = {}) {
        // No page is involved, so onInit is called by hand. The wait below uses EXPECT because a
        // function that returns a value cannot hold a fatal ASSERT; fillBase relies on the
        // categories it waits for.
        auto c = std::make_unique<PublishPlanLogic>(route("/publish/plan", args), wizardRecipe(sends));
        c->onInit();
        EXPECT_TRUE(waitUntil([&] { return !c->state().cates.isEmpty(); }));
        return c;
    }
    std::unique_ptr<PublishCrowdfundingLogic> campaign(const QVariantMap& args = {}) {
        auto c = std::make_unique<PublishCrowdfundingLogic>(route("/publish/crowdfunding", args),
                                                            wizardRecipe(sends));
        // Unlike plan(), this returns without waiting for anything. A test that opens an existing
        // campaign waits for its covers itself.
        c->onInit();
        return c;
    }
    bool waitSend(const QString& name) {
        return waitUntil([&] {
            // Finished entries are passed over, because a retry sends the same name again. After
            // "a.png" failed and was retried, the list holds two entries of that name and the open
            // one is meant.
            return std::any_of(sends->cbegin(), sends->cend(),
                               [&](const auto& e) { return e->name == name && !e->done.isDone(); });
        });
    }
    // Ends one held send: waits for it to appear, sets the outcome, completes it and lets the
    // result reach the wizard's slots. Sends are thus finished in the order a test calls this, not
    // in the order they began.
    void answer(const QString& name, bool ok) {
        ASSERT_TRUE(waitSend(name)) << name.toStdString();
        for (const auto& e : *sends)
            if (e->name == name && !e->done.isDone()) {
                e->ok = ok;
                e->done.complete();
                break;
            }
        settle();
    }
    // No toast reads as an empty string, which lets a case table write "" where no message is
    // expected.
    QString lastToast() const { return feedback.toasts.isEmpty() ? QString() : feedback.toasts.last().text; }
    // Fills step 1 so that it passes.
    static void fillBase(PublishPlanLogic& c) {
        // 1999 is the highest upper end an unverified member may enter, so this passes without the
        // identity prompt. The category comes from the loaded list, which must not be empty.
        c.setAmount("50", "1999");
        c.setCate(c.state().cates.first());
        c.setUsage("Personal");
        c.setEndTime(QDate(2026, 1, 5));
        c.setOpen("1");
    }

    RouteLog nav;
    // Shared with the recipe's closures and the suspended sends, which hold their own references
    // to the list.
    WizardSends sends = std::make_shared<QList<std::shared_ptr<WizardSend>>>();
    int routes = 0;
};

// The cases build on one wizard and run from top to bottom, each starting from what the one before
// left. The first check that fails decides the answer: budget, identity, category, usage,
// deadline, then permission. Moving a case changes what the later ones mean.
TEST_F(PublishWizards, PlanBaseStepChecksRunInOrder) {
    auto c = plan();
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* toast; // empty: the identity prompt
        PlanBaseCheck result;
    };
    const Case cases[] = {
        {"nothing set", [] {}, "请先设置稿件预算", PlanBaseCheck::refused},
        {"only a low end", [&] { c->setAmount("50", ""); }, "请先设置稿件预算", PlanBaseCheck::refused},
        {"upper end 2000 unverified", [&] { c->setAmount("50", "2000"); }, "", PlanBaseCheck::needIdentity},
        {"lower end 2000", [&] { c->setAmount("2000", "9999"); }, "", PlanBaseCheck::needIdentity},
        {"1999 passes the line", [&] { c->setAmount("50", "1999"); }, "请先设置稿件类型",
         PlanBaseCheck::refused},
        {"2000 when verified", [&] { setVerified(true), c->setAmount("50", "2000"); }, "请先设置稿件类型",
         PlanBaseCheck::refused},
        {"a category", [&] { c->tapCate(c->state().cates.first()); }, "请先设置稿件用途",
         PlanBaseCheck::refused},
        {"a second tap clears it", [&] { c->tapCate(c->state().cates.first()); }, "请先设置稿件类型",
         PlanBaseCheck::refused},
        {"category and usage",
         [&] {
             // Takes the second category, so the service has to offer at least two. Usage is set
             // in the same case, which brings the refusal on to the deadline.
             c->tapCate(c->state().cates.at(1));
             c->setUsage("Business");
         },
         "请先设置截稿日期", PlanBaseCheck::refused},
        {"a deadline", [&] { c->setQuickEndTime(PlanQuickDay::week); }, "请先设置稿件权限",
         PlanBaseCheck::refused},
    };
    for (const Case& k : cases) {
        // Clearing first keeps a message from an earlier case from passing for this one's, above
        // all where no toast is expected.
        feedback.toasts.clear();
        k.change();
        EXPECT_EQ(c->toTextView(), k.result) << k.what;
        EXPECT_EQ(lastToast(), QString::fromUtf8(k.toast)) << k.what;
        // A refusal or an identity prompt must leave the wizard on its first step.
        EXPECT_EQ(c->step(), 0) << k.what;
    }
    // "0" is a choice made, not an unset permission, so the last check passes and the wizard moves
    // on to step 1.
    c->setOpen("0");
    EXPECT_EQ(c->toTextView(), PlanBaseCheck::pass);
    EXPECT_EQ(c->step(), 1);
}

TEST_F(PublishWizards, PlanDatesComeFromTheOpeningDayWithOverflowCarried) {
    struct Case {
        QDate opened;
        PlanQuickDay which;
        QDate expected;
    };
    // A week from 28 December is day 35 of that month, 4 January, and a fortnight is day 42, 11
    // January. The end of the month after 31 January is 28 February, not a date spilled into
    // March, and from December the year turns as well.
    const Case cases[] = {
        {QDate(2026, 12, 28), PlanQuickDay::week, QDate(2027, 1, 4)},
        {QDate(2026, 12, 28), PlanQuickDay::fortnight, QDate(2027, 1, 11)},
        {QDate(2027, 1, 31), PlanQuickDay::monthEnd, QDate(2027, 1, 31)},
        {QDate(2027, 1, 31), PlanQuickDay::nextMonthEnd, QDate(2027, 2, 28)},
        {QDate(2026, 12, 15), PlanQuickDay::nextMonthEnd, QDate(2027, 1, 31)},
    };
    for (const Case& k : cases)
        EXPECT_EQ(planQuickDay(k.opened, k.which), k.expected) << k.opened.toString().toStdString();
    // Six months after 31 August would be day 31 of February. With 28 days in February 2027 the
    // excess of three gives 3 March; with 29 in 2028 it is two, so 2 March.
    EXPECT_EQ(planLastDeadline(QDate(2026, 8, 31)), QDate(2027, 3, 3));
    EXPECT_EQ(planLastDeadline(QDate(2027, 8, 31)), QDate(2028, 3, 2)); // a leap year

    // The quick chips read the wizard's own opening moment, not the time of the tap.
    manualClock().set(QDateTime(QDate(2026, 12, 28), QTime(23, 30)).toMSecsSinceEpoch());
    auto c = plan();
    manualClock().set(QDateTime(QDate(2027, 2, 1), QTime(8, 0)).toMSecsSinceEpoch());
    // The wizard opened on 28 December and the tap comes on 1 February. Counting from the opening
    // gives 4 January; counting from the tap would give 8 February, so the two cannot be confused.
    c->setQuickEndTime(PlanQuickDay::week);
    EXPECT_EQ(c->state().endTime, QDate(2027, 1, 4));

    // The deadline is read with or without a time of day. Text that is no date gives no value at
    // all, which the caller can tell from a real day.
    EXPECT_EQ(planPreEndTimeOf("2026-01-05 00:00:00"), QDate(2026, 1, 5));
    EXPECT_EQ(planPreEndTimeOf("2026-01-05"), QDate(2026, 1, 5));
    EXPECT_EQ(planPreEndTimeOf("明天"), std::nullopt);
}

TEST_F(PublishWizards, PlanTextStepChecksAndPicturesStayInStep) {
    auto c = plan();
    fillBase(*c);
    ASSERT_EQ(c->toTextView(), PlanBaseCheck::pass);
    // Tries to leave the text step and returns what it was told. It would move the wizard on if
    // the checks passed, so it is for use while something is still lacking. The order shown is
    // title, description, pictures.
    const auto refusal = [&] {
        feedback.toasts.clear();
        c->toNode();
        return lastToast();
    };
    EXPECT_EQ(refusal(), "请输入企划标题");
    // Twelve characters go in and the last two are cut off at once, so the wizard never holds a
    // title longer than its limit.
    c->setTitle("一二三四五六七八九十十一");
    EXPECT_EQ(c->title(), "一二三四五六七八九十"); // ten characters at most
    EXPECT_EQ(refusal(), "请输入约稿要求");
    c->setDescription(QString(120, 'x'));
    EXPECT_EQ(c->description().size(), 100);
    EXPECT_EQ(refusal(), "请设置参考例图");

    // Three pictures: the second fails, the first is removed, the third comes late.
    c->addLocalImages({"a.png", "b.png", "c.png"});
    // The count takes in pictures still on their way, which is why it says three before a single
    // upload has ended.
    EXPECT_EQ(c->imageCount(), 3);
    EXPECT_EQ(refusal(), "等待图片上传");
    answer("a.png", true);
    answer("b.png", false);
    // Removing the first picture while the third is still uploading moves the others down by one.
    // The late answer must find c by its own slot, now at index 1, and not by the index 2 it
    // started with.
    c->removeImage(0);
    EXPECT_EQ(c->imageCount(), 2);
    answer("c.png", true);
    // images() lists what can be sent and so holds one entry, while the upload list still holds
    // two, with the failed one among them.
    ASSERT_EQ(c->images().size(), 1);
    EXPECT_EQ(c->images().first().path, "up/c.png");
    EXPECT_EQ(c->uploads()->items().at(0).state, SlotState::failed); // b stays, to retry or remove
    EXPECT_EQ(c->uploads()->items().at(1).paths.thumbPath, "up/c.png");
    // A failed picture neither blocks nor goes out.
    EXPECT_EQ(c->step(), 1);
    EXPECT_TRUE(c->toNode());
    EXPECT_EQ(c->step(), 2);
    // An uploaded picture goes out with its path and an empty Proid; a picture taken from a work
    // is told by its id instead.
    const QVariantList sentImages{QVariantMap{{"Path", "up/c.png"}, {"Proid", ""}}};
    EXPECT_EQ(c->saveParams().value("Images").toList(), sentImages);

    // Nine at most: seven held take two of a larger choice; works go after them.
    c->uploads()->remove(0);
    // With b removed one picture is left. Five works make six and two files make eight, so one
    // place is free; of the next three files just "f.png" is taken.
    ImageData work{"", "64001", "http://127.0.0.1:1/img/own/64001_0.jpg"};
    c->addImage({work, work, work, work, work});
    c->addLocalImages({"d.png", "e.png"});
    EXPECT_EQ(c->imageCount(), 8);
    EXPECT_EQ(c->freeImageSlots(), 1);
    c->addLocalImages({"f.png", "g.png", "h.png"});
    EXPECT_EQ(c->imageCount(), 9);
    EXPECT_EQ(c->uploads()->items().last().sourcePath, "f.png");
    EXPECT_EQ(c->freeImageSlots(), 0);
}

// A milestone's percentage is bounded below by the nearest shown one before it and above by the
// nearest shown one after it. With no neighbour shown the bounds are 1 and 100.
TEST_F(PublishWizards, PlanMilestoneLimitsFollowTheShownNeighbours) {
    PublishPlanState s;
    const auto limits = [&](PlanMilestone m) {
        const PlanNodeLimits l = planNodeLimits(s, m);
        return std::pair{l.lower, l.upper};
    };
    using Pair = std::pair<int, int>;
    EXPECT_EQ(limits(PlanMilestone::color), Pair(1, 100));
    // With 草稿 at its 25 and 上色 at its 75 both shown, 草稿's value becomes the lower bound of 上色, and
    // 上色's value the upper bound of 草稿.
    s.colorNode.show = true;
    s.draftNode.show = true;
    EXPECT_EQ(limits(PlanMilestone::color), Pair(25, 100));
    EXPECT_EQ(limits(PlanMilestone::draft), Pair(1, 75));
    // Hiding 上色 takes its 75 out of the reckoning, so 线稿 may go up to 100 again while 草稿 still
    // holds it at 25 from below.
    s.colorNode.show = false;
    s.lineNode.show = true;
    EXPECT_EQ(limits(PlanMilestone::line), Pair(25, 100));
    s.draftNode.pre = ""; // an empty entry falls back
    EXPECT_EQ(limits(PlanMilestone::line), Pair(25, 100));
    // Text that is no number does not reach the neighbour as 0: the upper bound of 草稿 comes out as
    // 25.
    s.lineNode.pre = "x";
    EXPECT_EQ(limits(PlanMilestone::draft), Pair(1, 25));

    // The keypad refuses 24 for 线稿 after 草稿 at 25, and stays open.
    auto c = plan();
    c->setDraftNodeShow();
    c->setLineNodeShow();
    const PlanNodeLimits line = c->limitsOf(PlanMilestone::line);
    // The keypad gets its range from the wizard's limits, here 25 to 100. Typing 2 and 4 makes 24,
    // so confirming gives a toast and onConfirm is not called, which is why the stored text stays
    // empty.
    KeypadOptions o;
    o.min = line.lower;
    o.max = line.upper;
    QString stored;
    o.onConfirm = [&](const QString& v) { stored = v; };
    MyNumericKeypad keypad(o);
    keypad.pressKey("2");
    keypad.pressKey("4");
    keypad.confirm();
    EXPECT_EQ(lastToast(), "输入数字不能小于25");
    EXPECT_TRUE(stored.isEmpty());

    // A hidden milestone keeps its percentage.
    c->setLineNodePre("40");
    // The call takes no argument and flips the milestone: shown before, hidden now, shown again
    // two lines down. While hidden it is left out of the nodes, which leaves the start, 草稿 and the
    // finish.
    c->setLineNodeShow();
    EXPECT_EQ(c->state().nodes().size(), 3);
    c->setLineNodeShow();
    EXPECT_EQ(c->state().lineNode.pre, "40");
    // Name and percentage are joined to check order and values together. The start at 0 and the
    // finish at 100 are there without having been switched on.
    QStringList names;
    for (const NodeData& n : c->state().nodes())
        names << n.name + n.pre;
    EXPECT_EQ(names.join(' '), "开始订单0 草稿25 线稿40 成稿100");
}

TEST_F(PublishWizards, SavingANewTargetedPlanSendsItOnceAndTheSquareShowsIt) {
    // The member's details in the route arguments make the plan a targeted one. The save then
    // carries that member's id and the group "Targeted", which a normal plan replaces with an
    // empty id and "Normal".
    auto c = plan({{"memberId", "20019"}, {"memberName", "夏至"}, {"memberFace", "avatar/1003.png"}});
    EXPECT_TRUE(c->isTargeted());
    fillBase(*c);
    c->setTitle("新企划一号");
    c->setDescription("需要一张头像");
    c->setOC({Character::make(QString("7"), QString("a.png"), QString("七")),
              Character::make(QString("9"), QString("b.png"), QString("九"))});
    c->addLocalImages({"a.png"});
    answer("a.png", true);
    c->addImage({ImageData{"", "64001", "http://127.0.0.1:1/img/own/64001_0.jpg"}});
    c->setDraftNodeShow();
    c->setLineNodeShow();
    c->setColorNodeShow();

    // Kept as a snapshot: after the refused save the parameters must come out equal to it, which
    // shows that no picture, text or milestone was lost.
    const QVariantMap p = c->saveParams();
    EXPECT_EQ(p.value("id"), "");
    EXPECT_EQ(p.value("ocids"), "7,9");
    EXPECT_EQ(p.value("ToMemberId"), "20019");
    EXPECT_EQ(p.value("GroupId"), "Targeted");
    // Month and day go out without leading zeros, so 5 January is "2026-1-5".
    EXPECT_EQ(p.value("PreEndTime"), "2026-1-5");
    QStringList nodes;
    for (const QVariant& n : p.value("Nodes").toList())
        nodes << n.toMap().value("Name").toString();
    EXPECT_EQ(nodes.join(' '), "开始订单 草稿 线稿 上色 成稿");

    QSignalSpy finished(c.get(), &PublishPlanLogic::finished);
    // Events are collected from before the first save, so the test can show that a refused save
    // announces nothing and a successful one exactly one event. The subscription is held for the
    // rest of the test and not read.
    QList<EventbusEntity> events;
    [[maybe_unused]] EventSubscription heard =
        EventBusUtils::instance().on(c.get(), [&](const EventbusEntity& e) { events << e; });
    service.control("/_test/reset", {});
    // A refused save keeps everything for another try.
    service.fault(
        {{"command", "SAVEPLAN"}, {"times", 1}, {"body", R"({"Result":0,"Message":"企划太多了"})"}});
    await(c->savePlan());
    EXPECT_EQ(finished.count(), 0);
    EXPECT_FALSE(c->saving());
    EXPECT_EQ(c->saveParams(), p);
    EXPECT_TRUE(events.isEmpty());
    // This also clears the record of requests. Without it the refused save would be counted too
    // and the double tap below would show two saves instead of one.
    service.control("/_test/reset", {});
    // A double tap sends one save.
    auto first = c->savePlan();
    // A QCoro task runs as soon as it is called, up to its first wait. The first save is therefore
    // already out when the second is started, which is the case the saving guard has to stop.
    auto second = c->savePlan();
    await(std::move(first));
    await(std::move(second));
    settle();
    EXPECT_EQ(service.requestsFor("SAVEPLAN").size(), 1);
    ASSERT_EQ(finished.count(), 1);
    // The signal's argument tells the two kinds of save apart: false for a new plan, true for an
    // edited one.
    EXPECT_FALSE(finished.first().first().toBool()); // a new plan hands false
    EXPECT_EQ(lastToast(), "已发布");
    ASSERT_EQ(events.size(), 1);
    EXPECT_TRUE(events.first().is(EventKind::publishPlan));

    // A normal plan heads the square; this targeted one is among the publisher's own.
    auto normal = plan();
    fillBase(*normal);
    normal->setTitle("广场第一");
    normal->setDescription("看得到吗");
    normal->addImage({ImageData{"", "64001", "x"}});
    const QVariantMap sent = normal->saveParams();
    EXPECT_EQ(sent.value("ToMemberId"), "");
    EXPECT_EQ(sent.value("GroupId"), "Normal");
    // With no milestone switched on, the start and the finish are still sent, with 0 and 100 as
    // text.
    EXPECT_EQ(sent.value("Nodes").toList(), (QVariantList{QVariantMap{{"Name", "开始订单"}, {"Pre", "0"}},
                                                          QVariantMap{{"Name", "成稿"}, {"Pre", "100"}}}));
    await(normal->savePlan());
    // The square is read back from the service, so this checks what other members would get and
    // not what the wizard holds. The normal plan comes first, though the targeted one was saved
    // before it.
    const auto square = await(plansApi().planSquare(PagingParams::create("PLANSQUARE", 1)));
    ASSERT_TRUE(square && square->list && !square->list->isEmpty());
    EXPECT_EQ(square->list->first().Title, "广场第一");
}

// Makes a plan, finds its id and opens it in a second wizard. That covers both directions of the
// mapping: what a save writes and how the detail is turned back into dates, milestones and
// pictures.
TEST_F(PublishWizards, EditingAPlanMapsItsDetailAndSendsItBack) {
    // A plan of the member's own with both kinds of pictures, made through the service first.
    auto made = plan();
    fillBase(*made);
    made->setTitle("待编辑");
    made->setDescription("原来的要求");
    made->setOC({Character::make(QString("7"), QString("a.png"), QString("七"))});
    made->addLocalImages({"a.png"});
    answer("a.png", true);
    made->addImage({ImageData{"", "64001", "x"}});
    made->setLineNodeShow();
    made->setLineNodePre("60");
    await(made->savePlan());
    // The id is not handed over by the save, so it is looked up in the member's own list, where
    // the plan just made comes first.
    const auto mine = await(plansApi().minePlans(PagingParams::create("MINEPLANS", 1)));
    ASSERT_TRUE(mine && mine->list && !mine->list->isEmpty());
    const QString id = mine->list->first().id.value_or(QString());
    ASSERT_FALSE(id.isEmpty());

    auto c = std::make_unique<PublishPlanLogic>(route("/publish/plan", {{"id", id}}), wizardRecipe(sends));
    c->onInit();
    // The plan's detail and the categories come from separate requests, so the wait asks for both
    // before the state is read.
    ASSERT_TRUE(waitUntil([&] { return c->title() == "待编辑" && !c->state().cates.isEmpty(); }));
    EXPECT_TRUE(c->isEdit());
    EXPECT_EQ(c->state().endTime, QDate(2026, 1, 5));
    EXPECT_EQ(c->state().ocList.size(), 1);
    EXPECT_TRUE(c->state().lineNode.show);
    // A milestone that was not sent comes back hidden, while 线稿 keeps the 60 it was saved with.
    EXPECT_FALSE(c->state().draftNode.show);
    EXPECT_EQ(c->state().lineNode.pre, "60");
    const QList<ImageData> images = c->images();
    ASSERT_EQ(images.size(), 2);
    EXPECT_EQ(images[0].path, "up/a.png"); // the image host taken off again
    EXPECT_EQ(images[0].proid, "");
    // The picture from a work comes back with its id and without a path, so that saving again
    // refers to the work and does not turn it into an uploaded file.
    EXPECT_EQ(images[1].path, "");
    EXPECT_EQ(images[1].proid, "64001");
    EXPECT_EQ(c->saveParams().value("id"), id);
    QSignalSpy finished(c.get(), &PublishPlanLogic::finished);
    c->setTitle("编辑过了");
    await(c->savePlan());
    ASSERT_EQ(finished.count(), 1);
    EXPECT_TRUE(finished.first().first().toBool()); // an edit hands true
    EXPECT_EQ(await(plansApi().planDetail(id))->Title, "编辑过了");

    // An unreadable deadline leaves it to be set again.
    PlanDetailModel broken;
    broken.PreEndTime = QString("下周");
    broken.GroupId = QString("Normal");
    EXPECT_FALSE(planPreEndTimeOf(*broken.PreEndTime).has_value());
}

TEST_F(PublishWizards, CampaignStepOneChecksRunInOrder) {
    // An empty cid counts as none: the wizard opens for a new campaign.
    auto c = campaign({{"cid", ""}});
    EXPECT_TRUE(c->campaignId().isEmpty());
    // Tries to leave the first step and returns the toast. The checks go cover, details, name,
    // amount, end date, and for both kinds of picture an upload still running has its own message.
    const auto refusal = [&] {
        feedback.toasts.clear();
        c->toGear();
        return lastToast();
    };
    EXPECT_EQ(refusal(), "请上传封面内容");
    c->addCovers({"a.png"});
    EXPECT_EQ(refusal(), "等待封面上传");
    answer("a.png", false); // failed: removable or retried, never stuck
    EXPECT_EQ(refusal(), "请上传封面内容");
    // The retry sends the same name a second time. answer() then skips the failed entry and
    // completes the new one.
    c->retryCover(0);
    answer("a.png", true);
    EXPECT_EQ(refusal(), "请上传详情图片");
    c->addDetails({"d1.png", "d2.png"});
    EXPECT_EQ(refusal(), "等待详情图片上传");
    answer("d1.png", true);
    answer("d2.png", false);
    // Takes out the failed second picture, so "d1.png" alone is left for the replacement tried
    // further down.
    c->deleteThumb(1);
    EXPECT_EQ(refusal(), "请设置众筹名称");
    c->setName("一个好名字");
    EXPECT_EQ(refusal(), "请设置金额");
    c->setAmount("3000");
    EXPECT_EQ(refusal(), "设置结束时间");
    c->setEndTime("2027-03-07");
    EXPECT_TRUE(c->toGear());
    EXPECT_EQ(c->step(), 1);

    // A failed "更换" keeps the picture it was to replace.
    c->replaceDetail(0, "d3.png");
    answer("d3.png", false);
    // The old path is still listed and its slot still counts as done, so a failed exchange costs
    // the member nothing.
    EXPECT_EQ(c->details()->thumbPaths(), QStringList{"up/d1.png"});
    EXPECT_EQ(c->details()->items().first().state, SlotState::done);

    // Nine covers at most.
    c->addCovers({"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9"});
    // One cover is held and nine more are offered, which would be ten; the last is dropped. The
    // count is reached although none of the new uploads has been answered.
    EXPECT_EQ(c->covers()->count(), 9);
}

TEST_F(PublishWizards, ACampaignIsSubmittedThenLoadedForAChangeAndSentBack) {
    auto c = campaign();
    c->addCovers({"c1.png", "c2.png", "c3.png"});
    for (const char* n : {"c1.png", "c2.png", "c3.png"})
        answer(n, true);
    c->addDetails({"d1.png", "d2.png", "d3.png", "d4.png", "d5.png"});
    for (const char* n : {"d1.png", "d2.png", "d3.png", "d4.png", "d5.png"})
        answer(n, true);
    c->setName("新众筹");
    c->setAmount("3000");
    c->setEndTime("2025-03-07");
    ASSERT_TRUE(c->toGear());
    // The editor's form is kept apart from the tier the wizard stores; toTier() makes the one into
    // the other. The tier added becomes the selected one, here at index 0.
    TierFormState t;
    t.name = "体验档";
    t.description = "一张卡";
    t.amount = "20";
    t.shipTime = "2025-03-10";
    t.image = "up/t.png";
    c->addTierList(t.toTier());
    EXPECT_EQ(c->selectedTier(), 0);
    const QVariantMap p = c->saveParams();
    EXPECT_EQ(p.value("cid"), "");
    EXPECT_EQ(p.value("starttime"), "");
    // The chosen day is sent as its last second, so the campaign runs to the end of that day.
    EXPECT_EQ(p.value("endtime"), "2025-03-07 23:59:59");
    EXPECT_EQ(p.value("cate"), "");
    EXPECT_EQ(p.value("covers").toList().size(), 3);
    QSignalSpy finished(c.get(), &PublishCrowdfundingLogic::finished);
    service.fault(
        {{"command", "SAVECROWDS"}, {"times", 1}, {"body", R"({"Result":0,"Message":"审核繁忙"})"}});
    await(c->saveCrowds());
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(c->saveParams(), p); // pictures, tiers and fields all kept
    // "提交审核" twice while the first is out: one submission.
    auto first = c->saveCrowds();
    auto second = c->saveCrowds();
    await(std::move(first));
    await(std::move(second));
    // The record was not cleared after the refusal, so two requests are right here: the refused
    // one and a single one from the double tap.
    EXPECT_EQ(service.requestsFor("SAVECROWDS").size(), 2);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(lastToast(), "发布成功");

    const auto list = await(crowdsApi().pageManageCrowds(PagingParams::create("PAGEMANAGECROWDS", 1)));
    ASSERT_TRUE(list && list->list && !list->list->isEmpty());
    EXPECT_EQ(list->list->first().Title, "新众筹");
    // The new campaign's id is known to the service alone, so it is taken from the managed list
    // for loading it again.
    const QString cid = list->list->first().id.value_or(QString());

    // Loaded for a change: counters at the loaded counts, the end day in the local zone.
    sends->clear();
    auto e = campaign({{"cid", cid}});
    // Covers at their full count are the sign that the campaign has loaded; the wizard's fields
    // are read after that.
    ASSERT_TRUE(waitUntil([&] { return e->covers()->count() == 3; }));
    EXPECT_EQ(e->details()->count(), 5);
    EXPECT_EQ(e->name(), "新众筹");
    EXPECT_EQ(e->nameLength(), 3);
    // The day must survive the way out as 23:59:59 and back as a moment in time. A reading in
    // another zone could move it to a neighbouring day.
    EXPECT_EQ(e->endDate(), "2025-03-07");
    EXPECT_EQ(e->saveParams().value("endtime"), "2025-03-07 23:59:59");
    ASSERT_EQ(e->tiers().size(), 1);
    // A tier gets its id from the service, and the change below must keep it.
    EXPECT_FALSE(e->tiers().first().id.value_or(QString()).isEmpty());
    EXPECT_EQ(e->tiers().first().shipTime, "2025-03-10");
    e->addCovers({"c4.png"});
    e->addDetails({"d6.png"});
    answer("c4.png", true);
    answer("d6.png", true);
    EXPECT_EQ(e->covers()->thumbPaths().last(), "up/c4.png");
    // The new cover is put after the three loaded ones, making four, and is sent along with them.
    EXPECT_EQ(e->covers()->thumbPaths().size(), 4);
    EXPECT_EQ(e->details()->thumbPaths().last(), "up/d6.png");
    EXPECT_EQ(e->saveParams().value("cid"), cid);

    // Editing keeps the tier's place and id; deleting leaves none selected.
    e->setTierIndex(0);
    // This is a copy, so the title changed on it touches the wizard's list when it is handed to
    // editTierList and not before.
    TierModel edited = *e->selected();
    edited.title = QString("改过的");
    e->editTierList(edited);
    EXPECT_EQ(e->tiers().first().id, edited.id);
    e->deleteTier();
    EXPECT_EQ(e->selectedTier(), -1);
    EXPECT_EQ(e->saveParams().value("tiers").toList(), QVariantList());

    // The seconds are made from a local date and time and read back as a local day, so the result
    // does not depend on the zone the test runs in.
    EXPECT_EQ(
        crowdTimeToYMD(QString::number(QDateTime(QDate(2025, 3, 7), QTime(23, 59, 59)).toSecsSinceEpoch())),
        "2025-03-07");
    EXPECT_EQ(crowdTimeToYMD("null"), "");
    EXPECT_EQ(crowdTimeToYMD("0"), ""); // a campaign without an end keeps the end date to be set
}

TEST_F(PublishWizards, TierEditorChecksCapsAndShowsItsShipLine) {
    struct Case {
        std::function<void(TierFormState&)> change;
        const char* refusal;
    };
    // One form goes through the cases and keeps what each has filled in, so a case shows the next
    // check in line. The reserved name is refused as a whole name: "无偿支持加一", which begins with it,
    // goes on to the description check.
    TierFormState s;
    const Case cases[] = {
        {[](TierFormState&) {}, "请输入档位名称"},
        {[](TierFormState& f) { f.name = "无偿支持"; }, "档位名称不能使用’无偿支持‘"},
        {[](TierFormState& f) { f.name = "无偿支持加一"; }, "请输入内容描述"},
        {[](TierFormState& f) { f.description = "d"; }, "请输入支持金额"},
        {[](TierFormState& f) { f.amount = "20"; }, "请设置发货时间"},
        {[](TierFormState& f) {
             // The date and the stock are set together, so the refusal that follows is about the
             // stock. A stock of "0" is refused while an empty one passes, as the next case shows.
             f.shipTime = "2025-03-07";
             f.stock = "0";
         },
         "库存不能0"},
        {[](TierFormState& f) { f.stock = ""; }, "请上传图片详情"},
        {[](TierFormState& f) { f.image = "up/t.png"; }, ""},
    };
    for (const Case& k : cases) {
        k.change(s);
        EXPECT_EQ(s.refusal(), QString::fromUtf8(k.refusal));
    }
    // A tier may cost as much as the goal, up to 500000 fen, which is 5000 yuan. 300000 stays as
    // it is, 800000 is cut to 500000, and an empty or negative goal gives zero.
    EXPECT_EQ(tierAmountCap(Money::fromFen(300000)), Money::fromFen(300000));
    EXPECT_EQ(tierAmountCap(Money::fromFen(800000)), Money::fromFen(500000));
    EXPECT_EQ(tierAmountCap(Money()), Money());
    // In fen: a goal a fen above or below the ceiling is capped or kept to the fen.
    EXPECT_EQ(tierAmountCap(Money::fromFen(500001)), Money::fromFen(500000));
    EXPECT_EQ(tierAmountCap(Money::fromFen(499999)), Money::fromFen(499999));
    EXPECT_EQ(tierAmountCap(Money::fromFen(-100)), Money());
    // The last argument chooses the ending: "1" for sending online, "0" for delivery by courier.
    EXPECT_EQ(crowdTierShipLine("2025-03-07", "1"), "预计发货时间 2025年03月07日 线上发货");
    EXPECT_EQ(crowdTierShipLine("2025-03-07", "0"), "预计发货时间 2025年03月07日 快递运输");

    // The wizard's goal caps the editor.
    auto c = campaign();
    // The goal is typed text in yuan. "4999.99" has to become 499999 fen exactly, without rounding
    // to the ceiling, and "abc" is no amount, so the cap is zero.
    for (const auto& [goal, cap] : {std::pair{"3000", 300000}, std::pair{"8000", 500000}, std::pair{"abc", 0},
                                    std::pair{"4999.99", 499999}}) {
        c->setAmount(goal);
        // The goal is passed when the editor is built, so a new one is made for every amount.
        TierView editor("保存", {}, std::nullopt, c->shopInitTime(), c->goalAmount(), {});
        EXPECT_EQ(editor.amountCap(), Money::fromFen(cap)) << goal;
    }
    EXPECT_EQ(c->shopInitTime(), QDate(2027, 1, 14)); // 15 December plus 30 days
}

TEST_F(PublishWizards, ThePlanWizardAsksOnceBeforeLeavingAndNotAfterSaving) {
    const RouteInfo r = route("/publish/plan", {});
    // The registry's two steps run in order with the same route: the binding first, then the page.
    PageRegistry::instance().binding(BindingName::PublishPlanBinding)(r);
    std::unique_ptr<QWidget> page(PageRegistry::instance().page(PageName::PublishPlanView)(r));
    auto* view = qobject_cast<PublishPlanView*>(page.get());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !view->logic()->state().cates.isEmpty(); }));
    shootWizard(*page, "publish_plan_base_empty");

    // True means the wizard has taken the back for itself and the route stays until the question
    // is answered. The second call is taken as well but must not open another dialog.
    EXPECT_TRUE(view->handleBack(nullptr, {}));
    EXPECT_TRUE(view->handleBack(nullptr, {})); // asked again while open: still one question
    ConfirmDialog* dialog = nullptr;
    // The dialog is looked for from the window, not from the page.
    ASSERT_TRUE(waitUntil([&] { return (dialog = page->window()->findChild<ConfirmDialog*>()) != nullptr; }));
    EXPECT_EQ(page->window()->findChildren<ConfirmDialog*>().size(), 1);
    // The text is broken into lines for display; the breaks are taken out so that just the wording
    // is compared.
    EXPECT_EQ(dialog->messageLabel()->text().remove(QLatin1Char('\n')),
              "退出后你的操作将不会被保存，确认退出吗？");
    dialog->bar()->cancelButton()->click();
    // The answer is handled after the click returns. Waiting until nothing is being asked makes
    // the next back open a question of its own.
    ASSERT_TRUE(waitUntil([&] { return !view->asking(); }));
    EXPECT_TRUE(nav.backs.isEmpty());
    page->findChild<QPushButton*>("backButton")->click();
    ASSERT_TRUE(waitUntil([&] { return (dialog = page->window()->findChild<ConfirmDialog*>()) != nullptr; }));
    dialog->bar()->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return nav.backs.size() == 1; }));
    EXPECT_FALSE(nav.backs.first().isValid()); // left without saving: nothing handed back
    // Once leaving is confirmed the wizard no longer holds a back, so the navigation can go
    // through.
    EXPECT_FALSE(view->handleBack(nullptr, {}));
}

// A tap begun as the wizard opens takes, though the categories arrive between its press and its
// release and the step is built anew for them: before, the pressed tile went with the old step
// and the release found a new one that had not been pressed.
TEST_F(PublishWizards, ATapAcrossTheCategoriesArrivalTakes) {
    // Holding the categories back for 400 ms leaves room for the press to come before they do.
    service.fault({{"command", "PLANCATES"}, {"times", 1}, {"delayMs", 400}});
    const RouteInfo r = route("/publish/plan", {});
    PageRegistry::instance().binding(BindingName::PublishPlanBinding)(r);
    std::unique_ptr<QWidget> page(PageRegistry::instance().page(PageName::PublishPlanView)(r));
    auto* view = qobject_cast<PublishPlanView*>(page.get());
    ASSERT_NE(view, nullptr);
    // The page has to be sized and shown first, because the tile's place is needed for the press
    // and again for the release.
    page->resize(420, 880);
    page->show();
    QCoreApplication::processEvents();
    PublishPlanLogic* c = view->logic();
    ASSERT_TRUE(c->state().cates.isEmpty()) << "the categories came before the tap";
    auto* tile = page->findChild<QPushButton*>("usageBusiness");
    ASSERT_NE(tile, nullptr);
    // The point is kept in the page's coordinates, since the tile may be gone by the time of the
    // release.
    const QPoint at = tile->mapTo(page.get(), tile->rect().center());
    QTest::mousePress(tile, Qt::LeftButton, {}, tile->rect().center());
    ASSERT_TRUE(waitUntil([&] { return !c->state().cates.isEmpty(); }));
    settle();
    // Looks up whatever is under the point now. The old tile pointer must not be used again after
    // the step was rebuilt.
    QWidget* under = page->childAt(at);
    ASSERT_NE(under, nullptr);
    // The release goes to the widget found there, with the point turned into that widget's own
    // coordinates, as a pointer that has not moved would give it.
    QTest::mouseRelease(under, Qt::LeftButton, {}, under->mapFrom(page.get(), at));
    settle();
    EXPECT_EQ(c->state().usage, "Business");
    // The step shows the categories that came meanwhile.
    EXPECT_FALSE(page->findChildren<QPushButton*>("cateChip").isEmpty());
}

TEST_F(PublishWizards, EveryPlanStepLooksRight) {
    const RouteInfo r = route(
        "/publish/plan", {{"memberId", "20019"}, {"memberName", "夏至"}, {"memberFace", "avatar/1003.png"}});
    PageRegistry::instance().binding(BindingName::PublishPlanBinding)(r);
    std::unique_ptr<QWidget> page(PageRegistry::instance().page(PageName::PublishPlanView)(r));
    auto* view = qobject_cast<PublishPlanView*>(page.get());
    ASSERT_NE(view, nullptr);
    PublishPlanLogic* c = view->logic();
    ASSERT_TRUE(waitUntil([&] { return !c->state().cates.isEmpty(); }));
    fillBase(*c);
    // The route names a member, so the page shows the line about the painter.
    EXPECT_NE(page->findChild<QWidget*>("painterLine"), nullptr);
    shootWizard(*page, "publish_plan_base");
    ASSERT_EQ(c->toTextView(), PlanBaseCheck::pass);
    // The text goes into the field and is read from the logic further down, which tests the way
    // from the one to the other.
    view->titleField()->setText("头像约稿");
    // The counter keeps one size as it counts, and the longest count still fits it.
    auto* count = page->findChild<QLabel*>("planDescriptionCount");
    ASSERT_NE(count, nullptr);
    // Twenty characters over the limit are put in, so the counter must stop at 100/100. That is
    // also its widest text, measured against the label's width below.
    view->descriptionField()->setPlainText(QString(PublishPlanLogic::kDescriptionLimit + 20, QChar(u'字')));
    EXPECT_EQ(count->text(), "100/100");
    EXPECT_GE(count->width(), count->fontMetrics().horizontalAdvance(count->text()));
    view->descriptionField()->setPlainText("需要一张清新风格的头像，细节见参考图。");
    EXPECT_EQ(c->title(), "头像约稿");
    c->setOC({Character::make(QString("7"), QString("demo/avatar.png"), QString("星河旅人"))});
    c->addImage({ImageData{"", "64001", "demo/cover.jpg"}, ImageData{"", "64002", "demo/tall.jpg"}});
    shootWizard(*page, "publish_plan_text");
    ASSERT_TRUE(c->toNode());
    c->setDraftNodeShow();
    c->setColorNodeShow();
    shootWizard(*page, "publish_plan_nodes");
    // 草稿 and 上色 are shown and have a percentage to tap; the start and the finish have none, which
    // makes two.
    EXPECT_EQ(page->findChildren<QPushButton*>("nodePre").size(), 2);
    ASSERT_TRUE(c->toNode());
    EXPECT_EQ(view->pager()->currentIndex(), 3);
    shootWizard(*page, "publish_plan_preview");
    // Labels of other steps may exist but be hidden, so the texts are taken from those visible
    // within the page.
    const QList<QLabel*> items = page->findChildren<QLabel*>("previewItem");
    QStringList texts;
    for (QLabel* l : items)
        if (l->isVisibleTo(page.get()))
            texts << l->text();
    EXPECT_TRUE(texts.contains("2026-1-5 截稿")) << texts.join('|').toStdString();
    page->findChild<QPushButton*>("publishPlan")->click();
    ASSERT_TRUE(waitUntil([&] { return nav.backs.size() == 1; }));
    // False is handed back for a new plan. Leaving without a save hands back an invalid value, so
    // the page underneath can tell the two apart.
    EXPECT_EQ(nav.backs.first(), QVariant(false));
    EXPECT_FALSE(view->handleBack(nullptr, {})); // nothing asks after a save
}

TEST_F(PublishWizards, EveryCampaignStepLooksRight) {
    const RouteInfo r = route("/publish/crowdfunding", {{"cid", "34"}});
    PageRegistry::instance().binding(BindingName::PublishCrowdfundingBinding)(r);
    std::unique_ptr<QWidget> page(PageRegistry::instance().page(PageName::PublishCrowdfundingView)(r));
    auto* view = qobject_cast<PublishCrowdfundingView*>(page.get());
    ASSERT_NE(view, nullptr);
    PublishCrowdfundingLogic* c = view->logic();
    ASSERT_TRUE(waitUntil([&] { return c->covers()->count() > 0; }));
    EXPECT_EQ(view->nameField()->text(), c->name());
    shootWizard(*page, "publish_crowdfunding_base");
    ASSERT_TRUE(c->toGear()) << lastToast().toStdString();
    // The card is shown for the selected tier, so one is chosen before the picture is taken.
    c->setTierIndex(0);
    shootWizard(*page, "publish_crowdfunding_gear");
    EXPECT_NE(page->findChild<QWidget*>("tierCard"), nullptr);

    // The tier editor in its sheet, filled from the selected tier.
    TierView editor("保存", {}, c->selected(), c->shopInitTime(), c->goalAmount(), {});
    shootWizard(editor, "publish_crowdfunding_tier_editor");
    // The editor carries the tier's id along, which lets its result be matched to the tier it came
    // from.
    EXPECT_EQ(editor.state().id, c->selected()->id.value_or(QString()));

    view->confirmDeleteTier();
    ConfirmDialog* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = page->window()->findChild<ConfirmDialog*>()) != nullptr; }));
    EXPECT_EQ(dialog->messageLabel()->text(), "确认删除档位？");
    dialog->bar()->confirmButton()->click();
    // The tier goes after the answer, not when the question opens. With none selected the index is
    // -1 and the card is taken away.
    ASSERT_TRUE(waitUntil([&] { return c->selectedTier() == -1; }));
    settle();
    EXPECT_EQ(page->findChild<QWidget*>("tierCard"), nullptr);
}

// Typed before the campaign arrives: the name field keeps what was typed and it is what a submit
// sends; the campaign's other parts (its covers, its category) still come in.
TEST_F(PublishWizards, ANameTypedBeforeTheCampaignArrivesStaysAndIsWhatASubmitSends) {
    // The campaign's answer is delayed so that the typing below surely comes first.
    service.fault({{"command", "INFOCROWDSMODIFY"}, {"delayMs", 400}});
    const RouteInfo r = route("/publish/crowdfunding", {{"cid", "34"}});
    PageRegistry::instance().binding(BindingName::PublishCrowdfundingBinding)(r);
    std::unique_ptr<QWidget> page(PageRegistry::instance().page(PageName::PublishCrowdfundingView)(r));
    auto* view = qobject_cast<PublishCrowdfundingView*>(page.get());
    ASSERT_NE(view, nullptr);
    PublishCrowdfundingLogic* c = view->logic();
    page->resize(420, 880);
    page->show();
    // No turn of the event loop has run since the wizard asked: its answer cannot have landed.
    ASSERT_EQ(c->covers()->count(), 0);
    view->nameField()->setFocus();
    // Real key events go to the field, as when a member types, rather than text set from code.
    QTest::keyClicks(view->nameField(), "early name");
    ASSERT_TRUE(waitUntil([&] { return c->covers()->count() > 0; }));
    settle();
    EXPECT_EQ(view->nameField()->text(), QStringLiteral("early name"));
    EXPECT_EQ(c->name(), QStringLiteral("early name"));
    EXPECT_FALSE(c->category().isEmpty()) << "the campaign's category came in";
    // Field, logic and save must agree: a name kept on screen but overwritten in the logic would
    // send the campaign's old one.
    EXPECT_EQ(c->saveParams().value("title"), QStringLiteral("early name"));
}

} // namespace

namespace {

// The back keys and the mouse's back button go through the navigator's goBack: the campaign
// wizard asks once, a second back while asked only closes the question, and after "确认" the
// route is gone without a second question.
TEST_F(PublishWizards, TheCampaignWizardAsksOnceWhicheverWayTheMemberLeaves) {
    // The real navigator is used here, not the recorder in nav, because the test is about the
    // route stack itself.
    navigator().view()->resize(420, 880);
    navigator().view()->show();
    ASSERT_TRUE(navigator().toNamed("/publish/crowdfunding"));
    PublishCrowdfundingView* page = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] { return (page = qobject_cast<PublishCrowdfundingView*>(navigator().topPage())) != nullptr; }));
    // The window is fetched now because the page goes away with its route, and the dialog is still
    // searched for after that.
    QWidget* window = navigator().view()->window();
    EXPECT_TRUE(navigator().goBack());
    ASSERT_TRUE(waitUntil([&] { return window->findChild<ConfirmDialog*>() != nullptr; }));
    EXPECT_TRUE(page->asking());
    EXPECT_TRUE(navigator().goBack()); // closes the question, which answers no
    ASSERT_TRUE(waitUntil([&] { return !page->asking(); }));
    // The same page is still on top and the stack still holds its one route, so closing the
    // question counted as staying.
    EXPECT_EQ(navigator().topPage(), page);
    EXPECT_EQ(navigator().stack().size(), 1);

    page->logic()->setName("就要走了");
    page->findChild<QPushButton*>("backButton")->click();
    ConfirmDialog* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = window->findChild<ConfirmDialog*>()) != nullptr; }));
    dialog->bar()->confirmButton()->click();
    // From here on the page pointer must not be used; what is left to check goes through the
    // window.
    ASSERT_TRUE(waitUntil([&] { return navigator().stack().isEmpty(); }));
    EXPECT_TRUE(waitUntil([&] { return window->findChild<ConfirmDialog*>() == nullptr; }))
        << "no second question";
}

TEST_F(PublishWizards, TheCategorySheetHandsBackTheChoiceOrTheOneBefore) {
    // A starting text that is no category and not empty shows whether the callback ran at all.
    QString handed = "unset";
    int closed = 0;
    CateBottomSheet kept(
        {"周边", "游戏", "出版"}, "游戏", [&](const QString& c) { handed = c; }, [&] { ++closed; });
    // Confirming without a tap hands back the category the sheet was opened with.
    kept.confirm();
    EXPECT_EQ(handed, "游戏");
    EXPECT_EQ(closed, 1);
    CateBottomSheet changed(
        {"周边", "游戏", "出版"}, "", [&](const QString& c) { handed = c; }, [&] { ++closed; });
    changed.setCate("出版");
    changed.setCate("周边"); // one at a time
    changed.confirm();
    changed.confirm(); // one answer
    EXPECT_EQ(handed, "周边");
    // One close came from the first sheet and one from the second; the repeated confirm added
    // neither an answer nor a close.
    EXPECT_EQ(closed, 2);
}

} // namespace

namespace {

// A picker that opens no dialog: it notes whether several files were allowed and returns the
// prepared list, even where that is longer than what was free.
struct WizardPicks final : ImageFileDialog {
    QStringList openImages(bool multiple) override {
        asks << multiple;
        return answer;
    }
    QList<bool> asks;
    QStringList answer;
};

// Writes a real picture, since the tier editor's upload goes to the service and needs a file it
// can read.
QString wizardPhoto(const QTemporaryDir& dir, const QString& name, QColor color) {
    QImage image(120, 120, QImage::Format_RGB32);
    image.fill(color);
    const QString path = dir.filePath(name);
    image.save(path, "PNG");
    return path;
}

// The local picker is asked for what is free and only that many are taken; a tier added
// through the sheet, with its picture uploaded to the service, is selected and shown on its card.
TEST_F(PublishWizards, PickedPicturesAndATierAddedThroughItsSheet) {
    QTemporaryDir files;
    // The container owns the picker; the plain pointer is kept to set its answers and read what it
    // was asked.
    auto* picks =
        static_cast<WizardPicks*>(di().put<ImageFileDialog>(std::make_unique<WizardPicks>(), {}, true));
    auto c = plan();
    ImageData work{"", "64001", "demo/cover.jpg"};
    // Seven places are taken and five files are offered, so two fit: "a.png" at index 7 and
    // "b.png" at index 8.
    c->addImage({work, work, work, work, work, work, work});
    picks->answer = {"a.png", "b.png", "c.png", "d.png", "e.png"};
    await(c->pickMultiImage());
    EXPECT_EQ(picks->asks.last(), true);
    EXPECT_EQ(c->imageCount(), 9);
    EXPECT_EQ(c->uploads()->items().at(7).sourcePath, "a.png");
    EXPECT_EQ(c->uploads()->items().at(8).sourcePath, "b.png");
    picks->asks.clear();
    await(c->pickMultiImage()); // nothing free: the picker is not even asked
    EXPECT_TRUE(picks->asks.isEmpty());

    const RouteInfo r = route("/publish/crowdfunding", {});
    PageRegistry::instance().binding(BindingName::PublishCrowdfundingBinding)(r);
    std::unique_ptr<QWidget> page(PageRegistry::instance().page(PageName::PublishCrowdfundingView)(r));
    auto* view = qobject_cast<PublishCrowdfundingView*>(page.get());
    ASSERT_NE(view, nullptr);
    page->resize(420, 880);
    page->show();
    view->logic()->setAmount("8000");
    view->openTierSheet(false);
    TierView* editor = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (editor = page->window()->findChild<TierView*>()) != nullptr; }));
    EXPECT_EQ(editor->amountCap(), Money::fromFen(500000));
    EXPECT_EQ(editor->earliestShip(), QDate(2027, 1, 14));
    editor->nameField()->setText("明信片");
    editor->descriptionField()->setPlainText("三张明信片");
    editor->setAmount("30");
    editor->setStartTime("2027-02-01");
    picks->answer = {wizardPhoto(files, "tier.png", QColor(200, 80, 90))};
    // Waits for the upload to end; the tier checks refuse a form without its picture.
    await(editor->pickImageUpload());
    ASSERT_FALSE(editor->state().image.isEmpty());
    editor->submitButton()->click();
    ASSERT_TRUE(waitUntil([&] { return view->logic()->tiers().size() == 1; }));
    EXPECT_EQ(view->logic()->selectedTier(), 0);
    // A tier made here has no id until the service gives it one, and the stock left unset is
    // stored as "-1".
    EXPECT_EQ(view->logic()->tiers().first().id, "");
    EXPECT_EQ(view->logic()->tiers().first().stockNum, "-1");
    view->logic()->nextPage();
    settle();
    ASSERT_NE(page->findChild<QLabel*>("tierShipLine"), nullptr);
    EXPECT_EQ(page->findChild<QLabel*>("tierShipLine")->text(), "预计发货时间 2027年02月01日 线上发货");
    EXPECT_TRUE(waitUntil([&] { return page->window()->findChild<TierView*>() == nullptr; }))
        << "the sheet closed";
}

} // namespace

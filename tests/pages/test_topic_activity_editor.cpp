// A topic manager's activities against the local service: the list with its kinds, edit and delete,
// and the editor's rules, pictures and save.
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/document_dialog.h"
#include "kavri_app/component/logic/activity_logic.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/component/widgets/topic_cards.h"
#include "kavri_app/component/widgets/upload_strip.h"
#include "kavri_app/pages/home/topic/activity/topic_activity_view.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/image/image_url.h"
#include "pages/topic_manage_fixture.h"
#include "support/await.h"
#include "support/window_layers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::waitUntil;

namespace {

// The end is the start plus days times frequency: 3 times 2 is 6, and 30 January plus 6 days is 5
// February. Padded and unpadded dates are both read, but the result is written without leading
// zeros.
TEST(TopicActivityRules, TheEndFollowsTheClockInRules) {
    EXPECT_EQ(TopicCreateActivityLogic::endDayOf("2024-1-30", "3", "2"), "2024-2-5");
    EXPECT_EQ(TopicCreateActivityLogic::endDayOf("2024-01-30", "3", "2"), "2024-2-5");
    // A missing frequency or start gives an empty end, which the editor's own checks treat as
    // incomplete input.
    EXPECT_EQ(TopicCreateActivityLogic::endDayOf("2024-1-30", "3", ""), "");
    EXPECT_EQ(TopicCreateActivityLogic::endDayOf("", "3", "2"), "");
    // Text that is not a number counts as zero days, so the end falls on the start day.
    EXPECT_EQ(TopicCreateActivityLogic::endDayOf("2024-1-30", "x", "2"), "2024-1-30");
    // The make-up picker starts at zero, the others at one.
    EXPECT_EQ(TopicCreateActivityLogic::pickerChoices("次", true).first(), "0次");
    // 0 to 30 makes 31 choices, while 1 to 30 makes 30.
    EXPECT_EQ(TopicCreateActivityLogic::pickerChoices("次", true).size(), 31);
    EXPECT_EQ(TopicCreateActivityLogic::pickerChoices("天", false).first(), "1天");
    EXPECT_EQ(TopicCreateActivityLogic::pickerChoices("天", false).size(), 30);
}

TEST(TopicActivityRules, TheEditorsArgumentsFromAnActivity) {
    ActivityListModel a;
    a.id = "80";
    a.Title = "连续打卡挑战";
    a.Description = "说明";
    // The model holds a full image address; the editor is given only the path, the form in which
    // pictures are saved.
    a.subBanner = imageUrl("game/80_sub.png");
    // Start and end deliberately differ in form, epoch seconds against date text, and both must
    // come out as yyyy-MM-dd. The seconds are built from local midnight, so the expected day does
    // not depend on the machine's time zone.
    a.StarTime = QString::number(QDateTime(QDate(2026, 12, 1), QTime(0, 0)).toSecsSinceEpoch());
    a.EndTime = "2027-01-31";
    a.State = "1";
    const QVariantMap m = TopicActivityManagementLogic::editArguments("302", a);
    EXPECT_EQ(m.value("tid"), "302");
    EXPECT_EQ(m.value("aid"), "80");
    EXPECT_EQ(m.value("banner"), "game/80_sub.png");
    EXPECT_EQ(m.value("startDay"), "2026-12-01");
    EXPECT_EQ(m.value("endDay"), "2027-01-31");
    EXPECT_EQ(m.value("state"), "1");
    // The literal text "null" is treated as no date.
    EXPECT_EQ(TopicActivityManagementLogic::timeToYMD("null"), "");
}

class TopicActivities : public kavri::testing::TopicManageFixture {
protected:
    // Builds the editor straight from the page registry, without the navigator, and shows it. The
    // returned pointer is also held in pages, so a test must not use it after clearing that list.
    TopicCreateActivityView* openEditor(const QMap<QString, QString>& parameters,
                                        const QVariantMap& arguments = {}) {
        RouteInfo route;
        // The counter gives each opened editor a route id of its own, starting at 901.
        route.id = 900 + ++routeIds;
        route.name = "/topic/createActivity";
        route.parameters = parameters;
        route.arguments = arguments;
        // The binding has to run before the page is built, because it provides the logic the page
        // works with.
        PageRegistry::instance().binding(BindingName::TopicCreateActivityBinding)(route);
        auto* page = qobject_cast<TopicCreateActivityView*>(
            PageRegistry::instance().page(PageName::TopicCreateActivityView)(route));
        // EXPECT is used because ASSERT cannot appear in a function that returns a value.
        EXPECT_NE(page, nullptr);
        pages.emplace_back(page);
        page->resize(420, 1400);
        page->show();
        settle();
        return page;
    }
    // A form that may be sent: cover, texts, a picture and both dates.
    void fill(TopicCreateActivityLogic* l) {
        l->setBanner("game/80_sub.png");
        l->setTitle("新活动");
        l->setDescription("活动说明");
        l->setStartDay("2026-12-20");
        l->setEndDay("2026-12-30");
        // addDone() enters the picture as already uploaded, so the form is complete without a file
        // being sent.
        l->detailImages()->addDone(
            UploadedPaths{imageUrl("game/80_sub.png"), "game/80_sub.png", "game/80_sub.png"});
    }
    QString lastToast() const { return feedback.toasts.isEmpty() ? QString() : feedback.toasts.last().text; }
};

TEST_F(TopicActivities, TheListEditsAndDeletesAndAnnouncesTheDelete) {
    auto* page = openRoute<TopicActivityManagementView>(
        "/topic/activityManagement", PageName::TopicActivityManagementView,
        BindingName::TopicActivityManagementBinding, {{"id", "302"}, {"timeTag", "T1"}});
    // The name joins the route's id and timeTag, 302 and T1, so lists opened with different tags
    // keep separate logic.
    auto* list = di().find<ActivityLogic>("TopicActivityLogic302T1");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->tid(), "302");
    ASSERT_TRUE(waitUntil([&] { return list->pagingState().dataList.size() == 10; }));
    EXPECT_EQ(lastSent("PAGEGAMES").value("state"), "all");
    shot(page, "topic_activity_management");

    // Copied by value, because the delete below reloads the list this item came from.
    const ActivityListModel first = list->pagingState().dataList.first();
    page->edit(first);
    EXPECT_EQ(opened.last(), "/topic/createActivity?id=302");
    EXPECT_EQ(opened.arguments.last().value("aid"), first.id.value());

    const QString id = first.id.value();
    page->askRemove(id);
    ConfirmDialog* dialog = nullptr;
    // The dialog appears on a later turn of the event loop, so the search is repeated and the
    // pointer is set inside the condition.
    ASSERT_TRUE(waitUntil([&] { return (dialog = page->window()->findChild<ConfirmDialog*>()) != nullptr; }));
    dialog->bar()->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return toasted("删除成功"); }));
    EXPECT_EQ(lastSent("DELETETIPICGAMES").value("id"), id);
    settle();
    EXPECT_TRUE(heardEvent(EventKind::activityManagement, "0", "302"));
    // value(0) returns a default item when the list is empty, so polling during the reload cannot
    // read out of range. An empty list would also satisfy this condition, which is why the second
    // list request is checked separately.
    ASSERT_TRUE(waitUntil([&] { return list->pagingState().dataList.value(0).id != id; }));
    // The list asks again; on a loaded machine the request may be recorded after the row left.
    EXPECT_TRUE(waitUntil([&] { return service.requestsFor("PAGEGAMES").size() == 2; }));
}

TEST_F(TopicActivities, AKindShowsTheRulesBeforeTheEditor) {
    auto* page = openRoute<TopicActivityManagementView>(
        "/topic/activityManagement", PageName::TopicActivityManagementView,
        BindingName::TopicActivityManagementBinding, {{"id", "302"}, {"timeTag", "T2"}});
    // The order under test is kind sheet, then rules, then editor. The test stops at the rules, so
    // no route may have been opened yet.
    static_cast<TapArea*>(page->addRow())->tap();
    QWidget* sheet = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] { return (sheet = page->window()->findChild<QWidget*>("activityKindSheet")) != nullptr; }));
    static_cast<TapArea*>(sheet->findChild<QWidget*>("activityKind_不限形式"))->tap();
    GeneralDocumentDialog* rules = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (rules = page->window()->findChild<GeneralDocumentDialog*>()) != nullptr; }));
    EXPECT_EQ(rules->titleLabel()->text(), "墨舟平台活动举办须知");
    ASSERT_TRUE(waitUntil([&] { return !service.requestsFor("DOCUMENTSINFO").isEmpty(); }));
    // The rules text is fetched by document id when the dialog opens.
    EXPECT_EQ(lastSent("DOCUMENTSINFO").value("id"), "17");
    EXPECT_TRUE(opened.routes.isEmpty());
}

TEST_F(TopicActivities, UnlimitedActivitiesHaveNoClockInAndTheEndIsPickedOnlyWithoutIt) {
    TopicCreateActivityView* unlimited = openEditor({{"id", "302"}, {"groupId", "unlimited"}});
    EXPECT_EQ(unlimited->logic()->groupId(), "unlimited");
    EXPECT_TRUE(unlimited->logic()->aid().isEmpty());
    EXPECT_FALSE(unlimited->clockInRow()->isVisibleTo(unlimited));
    // Without an aid this is a new activity, so there is no detail to fetch.
    EXPECT_TRUE(service.requestsFor("GETGAMESDETAIL").isEmpty());
    // The page goes first because it uses the logic. The logic is then removed so that the next
    // editor starts with a fresh one and not with the "unlimited" group.
    pages.clear();
    di().remove<TopicCreateActivityLogic>();

    TopicCreateActivityView* page = openEditor({{"id", "302"}});
    TopicCreateActivityLogic* l = page->logic();
    EXPECT_EQ(l->groupId(), "normal");
    EXPECT_TRUE(page->clockInRow()->isVisibleTo(page));
    EXPECT_FALSE(page->clockInItems()->isVisibleTo(page));
    pickers->date = PickerDate{2024, 1, 30, {}, {}, {}};
    page->openStartPicker();
    EXPECT_EQ(l->startDay(), "2024-1-30");
    EXPECT_EQ(page->endText()->text(), "请选择结束时间");
    pickers->date = PickerDate{2024, 3, 5, {}, {}, {}};
    page->openEndPicker();
    EXPECT_EQ(l->endDay(), "2024-3-5");
    static_cast<TapArea*>(page->clockInRow())->tap();
    EXPECT_TRUE(page->clockInItems()->isVisibleTo(page));
    // With clock-in on, the end is calculated instead of picked, and a dash shows until both day
    // count and frequency are known.
    EXPECT_EQ(page->endText()->text(), "-");
    const int asked = pickers->dates;
    page->openEndPicker();
    // The number of date pickers shown has not changed, so the tap opened none at all.
    EXPECT_EQ(pickers->dates, asked);
    pickers->pick = "3天";
    page->openClockInPicker(0);
    EXPECT_EQ(pickers->lastChoices.size(), 30);
    // With 3 days already chosen, a frequency of 2 completes the calculation: 2024-1-30 plus 6
    // days.
    pickers->pick = "2次";
    page->openClockInPicker(1);
    EXPECT_EQ(page->endText()->text(), "2024-2-5");
    pickers->pick.clear();
    // Row 3 is the make-up count, the one whose choices begin at zero.
    page->openClockInPicker(3);
    EXPECT_EQ(pickers->lastChoices.first(), "0次");
    shot(page, "topic_activity_editor");
    // Off again: the end picked before shows once more.
    static_cast<TapArea*>(page->clockInRow())->tap();
    // The calculated end never overwrote the picked one; switching clock-in off only changes which
    // of the two is shown.
    EXPECT_EQ(page->endText()->text(), "2024-3-5");
}

// Repairs the form one field at a time, so each message shows which check comes next. refusal()
// gives the reason as text, and an empty text means the form may be sent.
TEST_F(TopicActivities, ChecksInTheirOrder) {
    TopicCreateActivityView* page = openEditor({{"id", "302"}});
    TopicCreateActivityLogic* l = page->logic();
    EXPECT_EQ(l->refusal(), "请完成输入");
    fill(l);
    EXPECT_EQ(l->refusal(), "");
    l->setEndDay("");
    EXPECT_EQ(l->refusal(), "请完成输入");
    l->setEndDay("2026-12-30");
    // State 3 is the one that requires result pictures; the same form passed without them before.
    l->setState("3");
    EXPECT_EQ(l->refusal(), "请先上传结果公示图");
    // save() runs the same checks, shows the refusal as a toast and returns false without a
    // request.
    EXPECT_FALSE(await(l->save()));
    EXPECT_EQ(lastToast(), "请先上传结果公示图");
    l->resultImages()->addDone(
        UploadedPaths{imageUrl("game/80_sub.png"), "game/80_sub.png", "game/80_sub.png"});
    l->setIsClockIn();
    EXPECT_EQ(l->refusal(), "请先填写打卡时间");
    l->setCheckInDay("3");
    // No frequency: the end would go out empty.
    EXPECT_EQ(l->refusal(), "请完成输入");
    l->setCheckInFreq("2");
    EXPECT_EQ(l->refusal(), "请先填写打卡总次数");
    l->setCheckInTotal("4");
    EXPECT_EQ(l->refusal(), "");
    EXPECT_TRUE(service.requestsFor("SAVETIPICGAMES").isEmpty());

    ASSERT_TRUE(await(l->save()));
    EXPECT_TRUE(toasted("活动已提交审核"));
    const QVariantMap sent = lastSent("SAVETIPICGAMES");
    // The calculated end is sent, 20 December plus 3 times 2 days, and not the 30 December set by
    // hand.
    EXPECT_EQ(sent.value("endDay"), "2026-12-26");
    EXPECT_EQ(sent.value("isCheckIn"), "1");
    // The make-up count was never chosen. It goes out empty and does not block the save, unlike
    // the total.
    EXPECT_EQ(sent.value("checkInReplaceTotal"), "");
    // The result picture is not mixed into the detail pictures, and the path is sent instead of
    // the full address.
    EXPECT_EQ(sent.value("detailImages").toStringList(), QStringList{"game/80_sub.png"});
    EXPECT_EQ(sent.value("groupId"), "normal");
    // The topic's list holds it from now on.
    const std::optional<QVariant> games =
        await(ApiService::instance().call<QVariant>("PAGEGAMES", {{"tid", "302"}, {"page", 1}}));
    EXPECT_EQ(games->toMap().value("list").toList().value(0).toMap().value("Title"), "新活动");
}

// Nine places: twelve chosen with five there take four, and the add tile goes.
TEST_F(TopicActivities, PicturesFillTheFreePlacesOnly) {
    TopicCreateActivityView* page = openEditor({{"id", "302"}});
    TopicCreateActivityLogic* l = page->logic();
    for (int i = 0; i < 5; ++i)
        l->detailImages()->addDone(
            UploadedPaths{imageUrl("game/80_sub.png"), "game/80_sub.png", "game/80_sub.png"});
    QStringList twelve;
    for (int i = 0; i < 12; ++i)
        twelve << picture(QString("p%1.png").arg(i));
    files->next = twelve;
    await(l->addDetailImage());
    // Pictures still on their way take up places too: 5 present plus 4 accepted make 9 at once,
    // and the other 8 chosen files are dropped.
    EXPECT_EQ(l->detailImages()->count(), 9);
    settle();
    EXPECT_FALSE(page->detailStrip()->hasAddTile());
    // The count was settled at once but the uploads were not, so a longer limit leaves time for
    // four real transfers.
    ASSERT_TRUE(waitUntil([&] { return !l->detailImages()->isBusy(); }, 20000));
    EXPECT_EQ(l->detailImages()->doneCount(), 9);
}

// A picture on its way holds the save; one that failed is shown, removable, and never sent.
TEST_F(TopicActivities, NoPlaceholderIsEverSaved) {
    TopicCreateActivityView* page = openEditor({{"id", "302"}});
    TopicCreateActivityLogic* l = page->logic();
    fill(l);
    // Slows down one upload only, long enough for the busy state to be seen and for a save to be
    // tried in the middle of it.
    service.fault({{"path", "/upload2"}, {"delayMs", 800}, {"times", 1}});
    files->next = {picture("slow.png")};
    await(l->addDetailImage());
    ASSERT_TRUE(l->detailImages()->isBusy());
    // The save is refused, not queued: nothing goes out later when the upload finishes, and the
    // user has to save again.
    EXPECT_FALSE(await(l->save()));
    EXPECT_EQ(lastToast(), "等待图片上传完成");
    EXPECT_TRUE(service.requestsFor("SAVETIPICGAMES").isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !l->detailImages()->isBusy(); }, 20000));

    service.fault({{"path", "/upload2"}, {"status", 500}, {"times", 1}});
    files->next = {picture("broken.png")};
    await(l->addDetailImage());
    ASSERT_TRUE(waitUntil([&] { return !l->detailImages()->isBusy(); }, 20000));
    // One picture from fill(), the slow one and the broken one make three entries, of which two
    // are done. The failed entry keeps its place in the strip but does not block the save.
    EXPECT_EQ(l->detailImages()->count(), 3);
    EXPECT_EQ(l->detailImages()->doneCount(), 2);
    ASSERT_TRUE(await(l->save()));
    const QStringList sent = lastSent("SAVETIPICGAMES").value("detailImages").toStringList();
    EXPECT_EQ(sent.size(), 2);
    EXPECT_FALSE(sent.contains("assets/2024/upload.gif"));
    // Positions count from zero, so 2 is the failed picture added last.
    l->removeDetailImage(2);
    EXPECT_EQ(l->detailImages()->count(), 2);
}

// The route arguments fill the form at first, and the detail request made for the aid adds
// pictures, clock-in values and group.
TEST_F(TopicActivities, AnEditedActivityTakesItsDetail) {
    TopicCreateActivityView* page = openEditor({{"id", "300"}}, {{"tid", "300"},
                                                                 {"aid", "77"},
                                                                 {"title", "冬日打卡"},
                                                                 {"description", "说明"},
                                                                 {"banner", imageUrl("game/77_sub.png")},
                                                                 {"startDay", "2026-12-01"},
                                                                 {"endDay", "2027-01-31"},
                                                                 {"state", "1"}});
    TopicCreateActivityLogic* l = page->logic();
    ASSERT_TRUE(waitUntil([&] { return l->infoLoads() > 0; }));
    settle();
    // The banner was passed as a full address and is kept as a path.
    EXPECT_EQ(l->banner(), "game/77_sub.png");
    EXPECT_EQ(l->titleLength(), 4);
    EXPECT_EQ(l->detailImages()->count(), 2);
    EXPECT_TRUE(l->isCheckIn());
    EXPECT_EQ(l->checkIn().day, "7");
    // The group was in neither the parameters nor the arguments, so it can only come from the
    // loaded detail.
    EXPECT_EQ(l->groupId(), "unlimited");
    // A clock-in activity of another group still shows its rules.
    EXPECT_FALSE(page->clockInRow()->isVisibleTo(page));
    EXPECT_TRUE(page->clockInItems()->isVisibleTo(page));
    // Thirty characters are typed and 22 are kept, which is the limit for a title.
    page->titleField()->setText(QString(30, QChar(u'字')));
    EXPECT_EQ(l->titleLength(), 22);
}

} // namespace

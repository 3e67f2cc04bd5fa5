// The publishing pages against the local service, through the real route table and widgets: an
// artwork published (the checks' order, the "SAVEPRODUCTS" map, the tag history, the event and
// the closed flow), an activity entry sent once, a work edited from what the service holds, a
// comic series and a chapter made, and a sponsorship plan created and refused below its floor.
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/dialogs/numeric_keypad.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/component/widgets/upload_strip.h"
#include "kavri_app/config/app_settings.h"
#include "kavri_app/framework/ui/window_sheet.h"
#include "kavri_app/json/json.h"
#include "kavri_app/manager/user_manager.h"
#include "kavri_app/models/dynamic_list_model.h"
#include "kavri_app/models/member_self_entity.h"
#include "kavri_app/pages/home/publish/activities/publish_activities_page.h"
#include "kavri_app/pages/home/publish/comic/anthology/create_comic_anthology_view.h"
#include "kavri_app/pages/home/publish/comic/chapter/create_comic_chapter_view.h"
#include "kavri_app/pages/home/publish/common/publish_rules.h"
#include "kavri_app/pages/home/publish/common/work_form_view.h"
#include "kavri_app/pages/home/publish/creator_donation/create_creator_donation_view.h"
#include "kavri_app/pages/home/publish/portfolio/publish_portfolio_page.h"
#include "kavri_app/pages/home/publish/portfolio_edit/publish_portfolio_edit_page.h"
#include "kavri_app/platform/image_file_dialog.h"
#include "kavri_app/theme/publish_style.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "pages/post_fixture.h"
#include "support/pictures_settled.h"
#include "support/window_layers.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::waitUntil;

namespace {

// Stands in for the file dialog. A test fills next before it asks the page to pick; openImages
// hands that list out and leaves next empty, so one filling answers exactly one pick and a further
// pick gets no files. Whether several files may be chosen is ignored.
struct PickedFiles final : ImageFileDialog {
    QStringList next;
    QStringList openImages(bool) override { return std::exchange(next, {}); }
};

// Encodes a plain one-colour picture in memory. The bytes are JPEG whatever name they are stored
// under later, and the tests rely on that when they write a ".png".
QByteArray photoBytes(int w, int h, QColor color) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return out;
}

// Adds to the post fixture a dialog whose answers the test sets, a shown window and a folder for
// the pictures. Tests drive real pages through the navigator and then compare three things: the
// toasts in feedback, the commands the service received and the state the service holds.
class Publishing : public kavri::testing::PostFixture {
protected:
    void SetUp() override {
        PostFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so the failure has
        // to be looked up here before the navigator is used.
        if (HasFatalFailure())
            return;
        // Registered before a page is opened, so the pages find this dialog instead of a native
        // one that would wait for a person. The container takes the object over; the test keeps a
        // plain pointer to the same object to set its next answer.
        picker =
            static_cast<PickedFiles*>(di().put<ImageFileDialog>(std::make_unique<PickedFiles>(), {}, true));
        // Some tests click at the centre of tile rectangles and grab pictures of the pages, so the
        // view gets a fixed phone-like size and is shown before any page is laid out in it.
        navigator().view()->resize(420, 860);
        navigator().view()->show();
    }
    // Writes a picture into the temporary folder and returns its full path. The content is JPEG
    // whatever the extension says. The file is closed when f goes out of scope, so it is complete
    // by the time the caller has the path; a second call with the same name overwrites the first.
    QString file(const QString& name, QColor color = QColor(40, 120, 200), int w = 900, int h = 600) {
        QFile f(files.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(photoBytes(w, h, color));
        return f.fileName();
    }
    // Navigates and then polls until the top page has the expected type, since a page need not be
    // there when toNamed returns. The checks are EXPECT because ASSERT can only be used in
    // functions that return nothing; on a timeout the result is null, and the failure is already
    // recorded.
    template <class Page> Page* open(const QString& route, const QVariantMap& arguments = {}) {
        EXPECT_TRUE(navigator().toNamed(route, arguments));
        Page* page = nullptr;
        EXPECT_TRUE(
            waitUntil([&] { return (page = qobject_cast<Page*>(navigator().topPage())) != nullptr; }));
        return page;
    }
    // Looks through the whole list of toasts, for messages that others may already have followed.
    // Checks on the order of refusals use lastToast instead, because there the newest message is
    // the one that counts.
    bool toasted(const QString& text) const {
        return std::any_of(feedback.toasts.cbegin(), feedback.toasts.cend(),
                           [&](const auto& t) { return t.text == text; });
    }
    QString lastToast() const { return feedback.toasts.isEmpty() ? QString() : feedback.toasts.last().text; }
    QVariantList sent(const QString& command) { return service.requestsFor(command); }
    // Painted once to ask for its pictures, then saved when they are there.
    static void shoot(QWidget* w, const QString& name) {
        // The outcome of the wait is not checked: pictures that do not settle in time give an
        // incomplete image on disk, not a failed test. Do not use this as a synchronisation point
        // for assertions.
        QCoreApplication::processEvents();
        w->grab();
        waitUntil([&] {
            QCoreApplication::processEvents();
            return kavri::testing::picturesSettled(w);
        });
        w->grab().save(kavri::testing::outputPath(name));
    }

    // Not owned: the container holds the object, and the pointer is set anew by SetUp for each
    // test.
    PickedFiles* picker = nullptr;
    // The folder and the pictures in it are deleted with the fixture, after the test body has
    // ended, so paths handed to the picker stay valid for the whole test.
    QTemporaryDir files;
};

} // namespace

// The rules every work form shares, as tables.
TEST(PublishRules, TagsHistorySizesAndReleaseTimes) {
    // A result that tests false means the tag was accepted; otherwise it carries the message to
    // show. Ten tags are the limit.
    QStringList tags;
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(publish_rules::addTag(tags, QString::number(i)));
    EXPECT_EQ(publish_rules::addTag(tags, "eleven"), QString("已达到标签添加上限"));
    // The list is already full here, yet the answer is about the duplicate, so the check for an
    // equal tag comes before the one for the limit. Swapping them would change this message.
    EXPECT_EQ(publish_rules::addTag(tags, "3"), QString("相同的标签只能添加一次"));
    // An empty tag is turned away with an empty message, which differs from the "accepted" result
    // above; the size below shows that nothing was added.
    EXPECT_EQ(publish_rules::addTag(tags, ""), QString());
    EXPECT_EQ(tags.size(), 10);

    QStringList history, fresh;
    for (int i = 0; i < 12; ++i)
        history << QString("h%1").arg(i);
    for (int i = 0; i < 5; ++i)
        fresh << QString("n%1").arg(i);
    // Twelve old entries and five new ones make 17 different tags, since "h3" is already there.
    // The last 14 stay, so h0, h1 and h2 fall off and h3 becomes the first. The repeated "h3"
    // keeps its old place; moved to the end, it would be last instead of "n4".
    const QStringList kept = publish_rules::mergedHistory(history, fresh + QStringList{"h3"});
    ASSERT_EQ(kept.size(), 14);
    EXPECT_EQ(kept.first(), "h3");
    EXPECT_EQ(kept.last(), "n4");

    // Both sides of the first boundary are covered: 1023 is still counted in bytes, without
    // decimals, and 1024 is the first value in K. From there on two decimals are shown, as 1536 /
    // 1024 = 1.50.
    const std::pair<qint64, const char*> sizes[] = {
        {0, "0B"},          {1023, "1023B"},       {1024, "1.00K"},
        {1048576, "1.00M"}, {1073741824, "1.00G"}, {1536, "1.50K"}};
    for (const auto& [bytes, text] : sizes)
        EXPECT_EQ(publish_rules::fileSizeText(bytes), text) << bytes;

    const ManualClock clock(QDateTime(QDate(2026, 12, 15), QTime(9, 0)).toMSecsSinceEpoch());
    // Year 0 takes the year from the clock. The clock stands at 15 December 2026, so 5 March is a
    // date already past, and it still resolves to 2026 without moving on to the next year. In the
    // label hours and minutes are padded to two digits, month and day are not.
    const publish_rules::ReleaseTime at = publish_rules::releaseTime(0, 3, 5, 9, 7, clock);
    EXPECT_EQ(at.label, "3月5日 09:07");
    EXPECT_EQ(at.seconds.toLongLong(), QDateTime(QDate(2026, 3, 5), QTime(9, 7)).toSecsSinceEpoch());
    // Month 13 does not fail but rolls over to January, so the label reads as the first of
    // January.
    EXPECT_EQ(publish_rules::releaseTime(2027, 13, 1, 0, 0, clock).label, "1月1日 00:00");
    EXPECT_EQ(publish_rules::releaseLabel("2026-03-09 08:05:00"), QString("3月9日 08:05"));
    // Only the full date and time form is parsed. Text that is already worded for display gives no
    // result, which leaves the caller to decide what to show.
    EXPECT_FALSE(publish_rules::releaseLabel("12月19日 20:00 发布"));
}

// "发布": the title field shows "无题", "作品图片总要一个的~" comes before "请参与标签~", a save
// while an upload runs is refused, and the map goes out as the form holds it; on success the
// history keeps its last 14, the feeds hear ("dynamic", "doPublish", "1") and the flow closes.
TEST_F(Publishing, AnArtworkIsCheckedSentAndAnnounced) {
    // Twelve tags used before, the form reads them when it opens.
    QStringList history;
    // With the five tags added further down this makes 17, three more than the history keeps, so
    // the trimming can be seen in what is stored at the end.
    for (int i = 0; i < 12; ++i)
        history << QString("旧%1").arg(i);
    await(ZorvConfig::saveTopicLocalKeywords(history));
    auto* page = open<PublishPortfolioPage>(
        routeText("/publish/portfolio", {{"tags", "每日一画"}, {"fromPage", "topic"}}));
    ASSERT_TRUE(page);
    WorkFormView* form = page->illustration();
    auto* logic = static_cast<PublishIllustrationLogic*>(form->logic());
    EXPECT_EQ(logic->tags(), QStringList{"每日一画"});
    // Suggested tags, folders and the tag history arrive separately, so the test waits for all
    // three before it reads any of them.
    ASSERT_TRUE(waitUntil([&] {
        return !logic->suggestedTags().isEmpty() && !logic->groupNames().isEmpty() &&
               logic->tagHistory().size() == 12;
    }));
    EXPECT_EQ(form->folderName()->text(), "日常练习") << "the first folder shows, unchosen";
    EXPECT_EQ(form->chips()->chips().first()->property("chosen").toBool(), true);

    // Drops the tag that came with the route. Without this the tag check later on would already be
    // met and its refusal could not be seen.
    logic->updateTopic({}, false);
    form->submitButton()->click();
    EXPECT_EQ(form->titleField()->text(), "无题");
    EXPECT_EQ(lastToast(), "作品图片总要一个的~");

    // One photo held back by the service while the save is tried.
    service.fault({{"path", "/upload2"}, {"times", 1}, {"delayMs", 800}});
    // The second file has a ".png" name over JPEG bytes, which is what the check on the uploaded
    // path at the end depends on.
    picker->next = {file("a.jpg"), file("b.png", QColor(200, 60, 60))};
    form->strip()->addRequested();
    // The count covers slots, not finished uploads. Waiting for two of them and pressing at once
    // catches the form while the first upload is still held for 800 ms.
    ASSERT_TRUE(waitUntil([&] { return logic->images()->count() == 2; }));
    form->submitButton()->click();
    EXPECT_EQ(lastToast(), "等待图片上传");
    ASSERT_TRUE(waitUntil([&] { return !logic->images()->isBusy(); }, 20000));
    form->submitButton()->click();
    EXPECT_EQ(lastToast(), "请参与标签~");
    // Three presses were refused up to here, and none of them may have reached the service.
    EXPECT_TRUE(sent("SAVEPRODUCTS").isEmpty());

    // The map: a tier without an id goes as "Cate:", none with "仅自己可见"; no folder is null.
    for (int i = 0; i < 5; ++i)
        logic->setTopics(QString("新%1").arg(i));
    // A tier with an empty id is still a tier: the value is built as Cate, a colon and the id, so
    // "monthly" with nothing after it gives "monthly:". That is not the same as having no tier,
    // which goes as null.
    DynamicTipping tier;
    tier.Cate = "monthly";
    tier.TipId = QString("");
    logic->setTipping(tier);
    logic->setOCList({Character::make(QString("801"), QString(), QString("星河旅人")),
                      Character::make(QString("802"), QString(), QString("雪见"))});
    logic->setIsAssociated(false);
    // The zero year is filled in when the time is resolved, and the expected value below fixes it
    // to 2026.
    logic->setPubTime(0, 12, 24, 20, 0);
    logic->setOpenDown(true);
    EXPECT_TRUE(form->downloadText()->text().startsWith("允许下载原图 ("));
    // saveParams builds the map without sending it, so combinations of values can be checked here
    // without publishing a work for each of them.
    QVariantMap p = logic->saveParams();
    EXPECT_EQ(p.value("tippings"), "monthly:");
    EXPECT_TRUE(json::isNull(p.value("mGroupId")));
    EXPECT_EQ(p.value("ocids"), "801,802") << "sent with the section closed";
    EXPECT_EQ(p.value("Edit").typeId(), QMetaType::Int);
    EXPECT_EQ(p.value("pubtime").toLongLong(),
              QDateTime(QDate(2026, 12, 24), QTime(20, 0)).toSecsSinceEpoch());
    // View type "5" is "仅自己可见". The tier set above is still held at this point, so the null comes
    // from the visibility alone.
    logic->setViewType("5");
    EXPECT_TRUE(json::isNull(logic->saveParams().value("tippings")));
    logic->setViewType("1");
    // Brings the form back to what is to be sent: no tier and no release time. The two absences
    // differ in the final map, where the tier goes as null and the time as an empty string.
    logic->setTipping(std::nullopt);
    // The folder is chosen by its name, but the map carries its id, "7102", so the folder names
    // must have been loaded before.
    logic->setGroupName("节日贺图");
    logic->cleanTime();

    // Locals are destroyed in reverse order, so listener goes before the list its callback writes
    // to. Keep the two in this order, and subscribe before the button is pressed, or the event
    // could be missed.
    QList<EventbusEntity> heard;
    QObject listener; // the page goes with the flow; the test keeps listening
    EventBusUtils::instance().on(&listener, [&heard](const EventbusEntity& e) { heard << e; });
    form->submitButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !sent("SAVEPRODUCTS").isEmpty(); }));
    // The request is recorded before its answer has been handled, so the toast needs a wait of its
    // own.
    ASSERT_TRUE(waitUntil([&] { return toasted("已提交审核发布"); }));
    p = sentCommandParams(sent("SAVEPRODUCTS").last(), "SAVEPRODUCTS");
    EXPECT_EQ(p.value("Title"), "无题");
    EXPECT_EQ(p.value("mGroupId"), "7102");
    EXPECT_EQ(p.value("openDown"), "1");
    EXPECT_EQ(p.value("thumbImage").toList().size(), 2);
    EXPECT_EQ(p.value("PicPath").toList().size(), 2);
    // "b.png" holds a JPEG: its upload is named by what it is.
    EXPECT_TRUE(p.value("PicPath").toList()[1].toString().endsWith(".jpg")) << "named by the sniffed format";
    EXPECT_TRUE(json::isNull(p.value("tippings")));
    EXPECT_EQ(p.value("pubtime"), "");
    ASSERT_TRUE(waitUntil([&] { return !heard.isEmpty(); }));
    EXPECT_TRUE(heard.first().is(EventKind::dynamicPublish));
    EXPECT_EQ(heard.first().value, "1");
    // The history is written on its own time, so it is polled. From 旧0 to 旧11 and 新0 to 新4, 17 in
    // all, the oldest three are cut, which leaves 旧3 first and 新4 last.
    ASSERT_TRUE(waitUntil([&] { return await(ZorvConfig::getTopicLocalKeywords()).size() == 14; }));
    const QStringList stored = await(ZorvConfig::getTopicLocalKeywords());
    EXPECT_EQ(stored.first(), "旧3");
    EXPECT_EQ(stored.last(), "新4");
    EXPECT_TRUE(waitUntil([&] { return navigator().stack().isEmpty(); })) << "the flow closed";

    // The work is the author's now, and public works head the feed.
    const QVariantMap info = service.control("/_test/state").toMap();
    const QVariantList works = info.value("artwork.items").toList();
    ASSERT_FALSE(works.isEmpty());
    EXPECT_EQ(works.first().toMap().value("Name_cn"), "无题");
    // Comparing the ids, and not just the titles, shows that the head of the feed is the very work
    // that was just saved.
    EXPECT_EQ(info.value("posts.items").toList().first().toMap().value("ProId"),
              works.first().toMap().value("ProId"));
}

// The rows show what is chosen: the goods gate for non-members, a long goods name cut to 13
// and "...", "仅自己可见" in red, six OCs without their add tile, closed OCs still held, and the
// download size back at 0B once every picture is gone.
TEST_F(Publishing, TheFormRowsShowWhatIsChosen) {
    // Set before the page opens, so the form is built for a non-member and the goods row leads to
    // the gate.
    ZorvConfig::editProfile([&](LocalMemberEntity& edited) { edited.vipState = QString("0"); });
    auto* page = open<PublishPortfolioPage>("/publish/portfolio");
    WorkFormView* form = page->illustration();
    WorkFormLogic* logic = form->logic();
    EXPECT_EQ(form->tagRow()->label()->text(), "添加标签");
    form->openGoods();
    auto* gate = kavri::testing::newestOpened<ConfirmDialog>(*page->window());
    ASSERT_NE(gate, nullptr);
    // The message may be broken into lines for its layout; the breaks are removed so that only the
    // wording is compared.
    EXPECT_EQ(gate->messageLabel()->text().remove(QLatin1Char('\n')), "该功能需开通 VIP 后解锁使用");
    EXPECT_EQ(gate->bar()->confirmButton()->text(), "前往充值");
    gate->bar()->confirmButton()->click();
    EXPECT_TRUE(waitUntil([&] { return navigator().currentRoute() == "/member_recharge"; }));
    navigator().back();

    // The answer is an id and a name joined by a comma. Of the name, the first 13 characters are
    // shown, with the space and the full-width bracket counted: "雪夜的灯 亚克力立牌（含特", then "...".
    logic->setGoodsAnswer("61002,雪夜的灯 亚克力立牌（含特典明信片）一套");
    EXPECT_EQ(form->goodsRow()->label()->text(), "已关联商品");
    EXPECT_EQ(form->goodsRow()->trailing()->text(), "雪夜的灯 亚克力立牌（含特...");
    // A lone comma has neither id nor name, and it clears the choice: the id becomes empty and the
    // row returns to its first wording.
    logic->setGoodsAnswer(",");
    EXPECT_EQ(logic->gid(), "");
    EXPECT_EQ(form->goodsRow()->label()->text(), "关联商品");
    EXPECT_EQ(form->goodsRow()->trailing()->text(), "可关联在售商品");

    logic->setViewType("5");
    EXPECT_EQ(form->visibilityRow()->label()->text(), "仅自己可见");
    EXPECT_EQ(form->visibilityRow()->label()->color(), publish_style::accent);

    // Ids and portrait names run in step from 801 to 806, so removing the first one leaves a list
    // that can be recognised by its ids.
    QList<Character> six;
    for (int i = 0; i < 6; ++i)
        six << Character::make(QString::number(801 + i), QString("oc/80%1_face.jpg").arg(1 + i),
                               QString("角色%1").arg(i + 1));
    logic->setOCList(six);
    logic->setIsAssociated(true);
    EXPECT_EQ(form->ocCount()->text(), "关联oc档案 6/6");
    EXPECT_EQ(form->ocTiles().size(), 6);
    // Six is the limit, and at the limit the add tile does not exist at all, hence the null
    // pointer instead of a hidden widget. Removing one character brings it back.
    EXPECT_EQ(form->ocAddTile(), nullptr);
    logic->removeOC(0);
    ASSERT_NE(form->ocAddTile(), nullptr);
    EXPECT_EQ(form->ocTiles().size(), 5);
    logic->setIsAssociated(false);
    // Visibility is asked relative to the form, so the answer depends on the section itself and
    // not on whether the window is on screen.
    EXPECT_FALSE(form->ocSection()->isVisibleTo(form));
    EXPECT_EQ(logic->saveParams().value("ocids"), "802,803,804,805,806");

    logic->setOpenDown(true);
    // "0K" is the wording before any picture was added. Once sizes have been counted the text
    // follows them, so an emptied strip reads "0B", the form that zero bytes take in fileSizeText.
    EXPECT_EQ(form->downloadText()->text(), "允许下载原图 (0K)");
    picker->next = {file("one.jpg")};
    form->strip()->addRequested();
    ASSERT_TRUE(waitUntil([&] { return logic->images()->doneCount() == 1; }, 20000));
    EXPECT_NE(form->downloadText()->text(), "允许下载原图 (0K)");
    logic->removeImage(0);
    EXPECT_EQ(form->downloadText()->text(), "允许下载原图 (0B)");
}

// Tiles in every state: done, uploading (held by the service), failed; the failed one is never
// sent, is retried by a tap and removed by its mark; drags of unfinished tiles are refused.
TEST_F(Publishing, TilesShowTheirUploadsAndAFailedOneNeverGoes) {
    auto* page = open<PublishPortfolioPage>("/publish/portfolio");
    WorkFormView* form = page->illustration();
    UploadSlots* images = form->logic()->images();
    picker->next = {file("one.jpg"), file("two.jpg", QColor(240, 200, 40)),
                    file("three.jpg", QColor(90, 200, 120))};
    // The first upload fails and the next ones are held, both set before any upload starts: set
    // after the failure, the hold could come when the other two had already arrived.
    service.fault({{"path", "/upload2"}, {"times", 1}, {"status", 500}});
    // Covers more uploads than the two that remain, so neither slips through unheld. The 1.5
    // seconds leave time to see and grab the strip with one tile failed and another still sending.
    service.fault({{"path", "/upload2"}, {"times", 4}, {"delayMs", 1500}});
    form->strip()->addRequested();
    ASSERT_TRUE(waitUntil([&] { return images->hasFailed(); }, 20000));
    // The failure of the first file and the start of the second are separate moments, so the
    // second is waited for before the picture is taken.
    ASSERT_TRUE(waitUntil([&] { return images->items().size() == 3 && images->items()[1].sending; }, 20000));
    shoot(page, "publish_tiles_states.png");
    EXPECT_EQ(images->items()[0].state, SlotState::failed);
    // Tile 0 has failed, so it may not be dragged; move refuses and reports it by returning false.
    EXPECT_FALSE(images->move(0, 3));
    ASSERT_TRUE(waitUntil([&] { return !images->isBusy(); }, 30000));
    // Three were picked and one failed, which leaves two paths. The saved map is checked as well,
    // because it is what the service would receive.
    EXPECT_EQ(images->thumbPaths().size(), 2);
    EXPECT_EQ(form->logic()->saveParams().value("thumbImage").toList().size(), 2);

    // A tap retries the failed tile; its mark removes a tile.
    QTest::mouseClick(form->strip(), Qt::LeftButton, {}, form->strip()->tileRect(0).center());
    // Both conditions are needed. Right after the tap the strip may not be busy yet, and during
    // the retry the failed state may already be gone; only together do they mean that the upload
    // has finished well.
    ASSERT_TRUE(waitUntil([&] { return !images->isBusy() && !images->hasFailed(); }, 20000));
    EXPECT_EQ(images->doneCount(), 3);
    EXPECT_TRUE(form->strip()->hasAddTile());
    QTest::mouseClick(form->strip(), Qt::LeftButton, {}, form->strip()->removeRect(2).center());
    EXPECT_EQ(images->count(), 2);
    shoot(page, "publish_tiles_done.png");
}

// "投稿" twice sends one "ADDGAMESPRODUCTS"; the checks answer in order; a clock-in entry tells
// the activity page 300 ms after its toast and then closes.
TEST_F(Publishing, AnActivityEntryGoesOnceWithTheActivityTopics) {
    // Takes the place of the scheduler before the page is opened, so the delay before the event
    // runs on time that only the test moves. With a real timer, the check that nothing was heard
    // yet would depend on the speed of the machine.
    auto* manual =
        static_cast<ManualScheduler*>(di().put<Scheduler>(std::make_unique<ManualScheduler>(), {}, true));
    auto* page = open<PublishActivitiesPage>(
        routeText("/publish/activities",
                  {{"id", "77"}, {"topics", "冬日,打卡"}, {"checkInNo", "3"}, {"isReplace", "0"}}));
    PublishActivitiesController* c = page->controller();
    EXPECT_EQ(c->activityTopics(), (QStringList{"冬日", "打卡"}));
    // An empty title is refused on this page, whereas the artwork form fills in "无题" by itself.
    page->submitButton()->click();
    EXPECT_EQ(lastToast(), "标题不能为空");
    page->titleField()->edit()->setText("雪夜");
    // Content made of blanks only counts as empty.
    page->descriptionField()->edit()->setPlainText("   ");
    page->submitButton()->click();
    EXPECT_EQ(lastToast(), "内容不能为空");
    page->descriptionField()->edit()->setPlainText("冬日打卡第三期");
    page->submitButton()->click();
    EXPECT_EQ(lastToast(), "请设置封面");
    // Hands the cover over as bytes, so no file is picked; awaited, because the path checked next
    // is there only once this has completed.
    await(c->setCoverBytes(photoBytes(800, 600, QColor(30, 30, 90))));
    EXPECT_FALSE(c->coverPath().isEmpty());
    shoot(page, "publish_activity_entry.png");

    QList<EventbusEntity> heard;
    QObject listener; // the page goes with the flow; the test keeps listening
    EventBusUtils::instance().on(&listener, [&heard](const EventbusEntity& e) { heard << e; });
    // The two presses follow each other without the event loop running between them, so the second
    // one meets a submission still under way. It must be answered with a toast and must not send a
    // second request.
    page->submitButton()->click();
    page->submitButton()->click();
    EXPECT_EQ(lastToast(), "请勿重复提交");
    ASSERT_TRUE(waitUntil([&] { return toasted("已提交审核发布"); }));
    // Fatal on purpose, since the next line takes the first element.
    ASSERT_EQ(sent("ADDGAMESPRODUCTS").size(), 1);
    const QVariantMap p = sentCommandParams(sent("ADDGAMESPRODUCTS").first(), "ADDGAMESPRODUCTS");
    EXPECT_EQ(p.value("Aid"), "77");
    EXPECT_EQ(p.value("Tags").toStringList(), (QStringList{"冬日", "打卡"}));
    EXPECT_EQ(p.value("checkInNo"), "3");
    EXPECT_EQ(p.value("isReplace"), "0");
    // The test sets neither this value nor the group below; they are what the page sends by
    // itself.
    EXPECT_EQ(p.value("openDown"), "1");
    EXPECT_EQ(p.value("gamesGroupId"), "normal");
    // Lets pending work run while the manual time stands still. That nothing is heard even then
    // shows that the event waits for the scheduler and not merely for the event loop.
    settle();
    EXPECT_TRUE(heard.isEmpty()) << "not before the 300 ms";
    manual->advance(PublishActivitiesController::kPublishEventDelayMs);
    ASSERT_TRUE(waitUntil([&] { return !heard.isEmpty(); }));
    EXPECT_TRUE(heard.first().is(EventKind::publishActivities));
    EXPECT_TRUE(waitUntil([&] { return navigator().stack().isEmpty(); }));
    // The entry is listed with its activity.
    const QVariantMap list = service.control("/_test/state").toMap();
    EXPECT_EQ(list.value("publish.activityEntries").toList().size(), 1);
}

// Editing loads the work whole, also when its "PubTimeTitle" cannot be read; "修改" sends its
// "ProId" without "Edit"; a private work with a tier sends none.
TEST_F(Publishing, EditingLoadsEveryValueAndSendsItBack) {
    // Set before the page is opened: as a member the author gets the goods row, which is missing
    // for the non-member further down.
    ZorvConfig::editProfile([&](LocalMemberEntity& edited) { edited.vipState = QString("1"); });
    auto* page = open<PublishPortfolioEditPage>("/publish/portfolio_edit?proId=39101");
    auto* c = static_cast<PublishPortfolioEditController*>(page->form()->logic());
    // The work, the folder list and the details of its pictures load separately. The folder name
    // needs the first two, so waiting for loaded alone would not be enough.
    ASSERT_TRUE(
        waitUntil([&] { return c->loaded() && !c->groupNames().isEmpty() && c->images()->detailsReady(); }));
    EXPECT_EQ(c->title(), "雪夜的灯");
    EXPECT_EQ(c->tags(), (QStringList{"每日一画", "原创角色"}));
    // Each tag is wrapped in # signs and followed by a space, the last one too.
    EXPECT_EQ(page->form()->tagRow()->label()->text(), "#每日一画# #原创角色# ");
    EXPECT_EQ(c->ocList().size(), 2);
    EXPECT_TRUE(c->ocSectionOpen());
    EXPECT_EQ(c->gid(), "61002");
    EXPECT_EQ(c->shownFolderName(), "节日贺图");
    EXPECT_EQ(c->pubTimeText(), "12月24日 20:00");
    EXPECT_TRUE(c->isTipping());
    EXPECT_EQ(c->images()->count(), 3);
    EXPECT_EQ(c->images()->thumbPaths().first(), "art/39101_0.jpg") << "stored paths, without the host";
    EXPECT_EQ(page->form()->goodsRow()->trailing()->text(), "雪夜的灯 亚克力立牌（含特..."); // 13 + "..."
    shoot(page, "publish_edit_member_form.png");
    // Saved without a change, so every value in the map must be the one that was loaded.
    page->form()->submitButton()->click();
    ASSERT_TRUE(waitUntil([&] { return toasted("已提交审核发布"); }));
    QVariantMap p = sentCommandParams(sent("SAVEPRODUCTS").last(), "SAVEPRODUCTS");
    EXPECT_EQ(p.value("ProId"), "39101");
    EXPECT_FALSE(p.contains("Edit"));
    // The tier's Cate and its id joined by a colon. Here the id is known, unlike the bare
    // "monthly:" of the artwork test.
    EXPECT_EQ(p.value("tippings"), "monthly:51");
    EXPECT_EQ(p.value("pubtime"), "1798200000");
    EXPECT_EQ(p.value("mGroupId"), "7102");

    // A scheduled post whose title the pattern cannot read: the rest loads all the same.
    ZorvConfig::editProfile([&](LocalMemberEntity& edited) { edited.vipState = QString("0"); });
    // One edit page at a time: the next opens after this one closed with its save.
    EXPECT_TRUE(waitUntil([&] { return navigator().stack().isEmpty(); }));
    auto* plain = open<PublishPortfolioEditPage>("/publish/portfolio_edit?proId=21032");
    auto* d = static_cast<PublishPortfolioEditController*>(plain->form()->logic());
    ASSERT_TRUE(waitUntil([&] { return d->loaded(); }));
    // Text that cannot be read as a date is shown just as it came, while the schedule itself is
    // held apart from this label and so survives.
    EXPECT_EQ(d->pubTimeText(), "12月23日 20:00 发布");
    EXPECT_FALSE(d->pubtime().isEmpty()) << "the schedule goes back as loaded";
    EXPECT_EQ(d->viewType(), "1");
    EXPECT_EQ(d->images()->count(), 2);
    EXPECT_FALSE(plain->form()->strip()->hasAddTile()) << "members only";
    // For a non-member the row is not built at all, so code that touches it has to expect null.
    EXPECT_EQ(plain->form()->goodsRow(), nullptr);
    shoot(plain, "publish_edit_non_member.png");

    navigator().back();
    auto* own = open<PublishPortfolioEditPage>("/publish/portfolio_edit?proId=39102");
    auto* e = static_cast<PublishPortfolioEditController*>(own->form()->logic());
    ASSERT_TRUE(waitUntil([&] { return e->loaded(); }));
    EXPECT_EQ(e->viewType(), "5");
    EXPECT_FALSE(e->isTipping()) << "a tier without an id is held but not shown";
    EXPECT_TRUE(json::isNull(e->saveParams().value("tippings")));
    EXPECT_EQ(e->saveParams().value("Description"), "");
    // A work without a folder may go out with null or with "0"; both are accepted here.
    EXPECT_TRUE(json::isNull(e->saveParams().value("mGroupId")) || e->saveParams().value("mGroupId") == "0");
}

// A series: the checks in order, a sixth category refused, a new one opening its detail; the
// comic tab reloads from page 1 on return. A chapter: two steps, the number sheet, a tier tapped
// twice goes as null, and the series counts one more chapter with its number taken.
TEST_F(Publishing, ASeriesAndAChapterAreMade) {
    auto* portfolio = open<PublishPortfolioPage>("/publish/portfolio");
    portfolio->tabs()->select(1);
    EXPECT_EQ(portfolio->body()->currentIndex(), 1);
    // Found under the tag "publish", which names the instance that belongs to this page.
    auto* comics = di().find<ComicCollectionLogic>("publish");
    ASSERT_TRUE(waitUntil([&] { return !comics->pagingState().isFirstLoad; }));
    // The first page holds 10 of the 12 series, so hasMore must still be true.
    EXPECT_EQ(comics->pagingState().dataList.size(), 10);
    EXPECT_TRUE(comics->pagingState().hasMore) << "twelve series, two pages";
    shoot(portfolio, "publish_comic_tab.png");
    // How many list requests the tab has made so far is not fixed, so the reload is checked as one
    // more than this number.
    const int before = int(sent("MANGAGROUPS").size());
    portfolio->comics()->newComicButton()->click();
    auto* view = qobject_cast<CreateComicAnthologyView*>(navigator().topPage());
    ASSERT_TRUE(view);
    auto* logic = di().find<CreateComicAnthologyLogic>();
    view->saveButton()->click();
    EXPECT_EQ(lastToast(), "请上传封面");
    // Cover and name are both given before the next press, so the refusal that follows is about
    // the brief. The checks stop at the first thing missing, and each press shows one message.
    await(logic->upLoadCover(photoBytes(600, 400, QColor(120, 40, 160))));
    view->nameField()->edit()->setText("月光邮局");
    view->saveButton()->click();
    EXPECT_EQ(lastToast(), "请输入漫画简介");
    view->briefField()->edit()->setPlainText("深夜才营业的邮局");
    view->saveButton()->click();
    EXPECT_EQ(lastToast(), "请选择漫画分类");
    // Starts with five categories, the most that may be chosen, and is made directly without
    // opening its sheet.
    auto* cate =
        di().put(std::make_unique<ComicCateLogic>(QStringList{"古风", "科幻", "日常", "奇幻", "恋爱"}));
    cate->setSelection("悬疑");
    EXPECT_EQ(lastToast(), "漫画分类最多选择五个");
    // Selecting a chosen category takes it out again. That frees a place, so "悬疑", refused a
    // moment ago, is now accepted and the count is back at five.
    cate->setSelection("古风");
    cate->setSelection("悬疑");
    EXPECT_EQ(cate->chosen().size(), 5);
    // The page learns its categories from this call only. The choices made in cate above were
    // never handed over, which is why the saved map reads "奇幻,治愈".
    logic->updateCate({"奇幻", "治愈"});
    shoot(view, "publish_anthology.png");
    view->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !sent("SAVEGROUPS").isEmpty(); }));
    QVariantMap p = sentCommandParams(sent("SAVEGROUPS").first(), "SAVEGROUPS");
    // A new series has no id yet and says so with null; the edited one in the next test sends its
    // own.
    EXPECT_TRUE(json::isNull(p.value("gid")));
    EXPECT_EQ(p.value("Cate"), "奇幻,治愈");
    EXPECT_EQ(p.value("IsHide"), "0");
    // The id in the detail route was given by the service when it saved the series, so this also
    // shows that the page used the answer.
    ASSERT_TRUE(waitUntil([&] {
        return navigator().currentRoute() == "/comic/detail" &&
               navigator().top()->parameters.value("id") == "8901";
    }));
    EXPECT_TRUE(waitUntil([&] { return int(sent("MANGAGROUPS").size()) == before + 1; }))
        << "reloaded on return";

    // The chapter of the new series.
    navigator().back();
    navigator().toNamed("/publish/comic_chapter", {{"groupId", "8803"}});
    auto* chapter = qobject_cast<CreateComicChapterView*>(navigator().topPage());
    ASSERT_TRUE(chapter);
    auto* c = di().find<CreateComicChapterLogic>();
    ASSERT_TRUE(waitUntil([&] { return !c->state().tierOptions.isEmpty(); }));
    EXPECT_EQ(chapter->numberRow()->trailing()->text(), "点击选择漫画章节");
    await(c->upLoadCover(photoBytes(800, 600, QColor(20, 160, 160))));
    chapter->nameField()->edit()->setText("第一话");
    chapter->nextButton()->click();
    EXPECT_EQ(lastToast(), "请选择章节");
    auto* numbers = di().put(std::make_unique<ComicChapterNoLogic>("8803", ""));
    ASSERT_TRUE(waitUntil([&] { return !numbers->numbers().isEmpty(); }));
    // The list starts at number 1, so an index is always one below its number: index 0 is number 1
    // and index 23 is number 24.
    numbers->pick(numbers->numbers().at(0));
    EXPECT_TRUE(numbers->picked().isEmpty()) << "number 1 is taken";
    numbers->pick(numbers->numbers().at(23));
    EXPECT_EQ(numbers->picked(), "24");
    c->setChapterNo(numbers->picked());
    c->setTippingID(QString("51"), QString("monthly"));
    // The same tier a second time switches it off, so the pair of calls ends with no tier and the
    // map carries null.
    c->setTippingID(QString("51"), QString("monthly"));
    EXPECT_TRUE(json::isNull(c->saveParams().value("tippings")));
    // Cover, name and number are set by now, so the first step is complete and the second one,
    // with the pages, opens.
    EXPECT_TRUE(c->nextPage());
    chapter->publishButton()->click();
    EXPECT_EQ(lastToast(), "请上传内容");
    // The middle page is three times as tall as it is wide, so the strip and the picture taken of
    // it also meet a long page.
    picker->next = {file("p1.jpg"), file("p2.jpg", QColor(200, 20, 20), 600, 1800), file("p3.jpg")};
    // Armed before the pick, so it hits the first page uploaded. That page is not retried, which
    // leaves two of three to be sent.
    service.fault({{"path", "/upload2"}, {"times", 1}, {"status", 500}});
    await(c->pickMultiImage());
    ASSERT_TRUE(waitUntil([&] { return !c->pages()->isBusy(); }, 20000));
    shoot(chapter, "publish_chapter_pages.png");
    chapter->publishButton()->click();
    ASSERT_TRUE(waitUntil([&] { return toasted("章节上传成功，等待审核中..."); }));
    p = sentCommandParams(sent("PUBMANGACHAPTER").last(), "PUBMANGACHAPTER");
    EXPECT_EQ(p.value("Images").toList().size(), 2) << "the failed page is not sent";
    EXPECT_EQ(p.value("ChapterNo"), "24");
    EXPECT_TRUE(json::isNull(p.value("tippings")));
    // Registered under a tag of its own, so it is a second instance beside the first. It loads its
    // numbers afresh and therefore shows what the service holds after publishing.
    auto* again = di().put(std::make_unique<ComicChapterNoLogic>("8803", ""), "again");
    ASSERT_TRUE(waitUntil([&] { return !again->numbers().isEmpty(); }));
    EXPECT_EQ(again->numbers().at(23).isExist, QString("1"));
}

// Editing from the comic detail and the chapter reader: addresses on the image host go back as
// stored paths, the series keeps its id and only pops, its visibility row shows and answers;
// an edited chapter keeps its number and its tier, and its pages can go out again.
TEST_F(Publishing, AnEditedSeriesAndChapterKeepTheirIds) {
    const QString host = AppSettings::imageHost();
    // The current values come in as arguments. The gid is what makes this an edit: it changes the
    // save button to "确认" and brings in the visibility row.
    auto* view = open<CreateComicAnthologyView>("/publish/comic_anthology",
                                                {{"name", "狐火"},
                                                 {"brief", "山里的狐狸点起了灯"},
                                                 {"imageUri", host + "manga/8801/cover.jpg"},
                                                 {"isHide", "1"},
                                                 {"gid", "8801"},
                                                 {"cate", QStringList{"奇幻", "古风"}}});
    auto* logic = di().find<CreateComicAnthologyLogic>();
    EXPECT_EQ(view->saveButton()->text(), "确认");
    ASSERT_NE(view->visibilityRow(), nullptr);
    EXPECT_EQ(view->visibilityRow()->label()->text(), "仅自己可见");
    EXPECT_EQ(view->categoryRow()->trailing()->text(), "奇幻/古风");
    // Two codes meet here. The answer is a view type, where "1" is public and "5" private, while
    // the state holds the hidden flag, where "1" is private. After the unknown "3" the state keeps
    // the "1" it was opened with; the answer "1" then turns it to "0".
    logic->setViewTypeAnswer("3");
    EXPECT_EQ(logic->state().visibility, "1") << "an answer other than 1 or 5 changes nothing";
    logic->setViewTypeAnswer("1");
    EXPECT_EQ(view->visibilityRow()->label()->text(), "公开可见");
    shoot(view, "publish_anthology_edit.png");
    view->saveButton()->click();
    // An edit goes back to where it came from. An empty stack shows that no detail page was
    // opened, unlike after making a new series.
    ASSERT_TRUE(waitUntil([&] { return navigator().stack().isEmpty(); }));
    QVariantMap p = sentCommandParams(sent("SAVEGROUPS").last(), "SAVEGROUPS");
    EXPECT_EQ(p.value("gid"), "8801");
    EXPECT_EQ(p.value("Image"), "manga/8801/cover.jpg");
    EXPECT_EQ(p.value("IsHide"), "0");
    const QVariantList comics = service.control("/_test/state").toMap().value("publish.comics").toList();
    ASSERT_FALSE(comics.isEmpty());
    EXPECT_EQ(comics.first().toMap().value("GId"), "8801") << "edited in place, no new series";
    EXPECT_EQ(comics.first().toMap().value("IsHide"), "0");

    auto* chapter = open<CreateComicChapterView>(
        "/publish/comic_chapter",
        {{"cid", "5003"},
         {"groupId", "8801"},
         {"imageUri", host + "manga/8801/cover.jpg"},
         {"chapterNo", "3"},
         {"name", "第三话"},
         {"images", QStringList{host + "art/31010_0.jpg", host + "art/31024_0.jpg"}},
         {"tipping", QVariantMap{{"TipId", "51"}, {"Cate", "monthly"}}}});
    auto* c = di().find<CreateComicChapterLogic>();
    EXPECT_TRUE(c->state().tippingOn);
    EXPECT_EQ(chapter->numberRow()->trailing()->text(), "3");
    chapter->openNumbers();
    // The row does nothing for an existing chapter. No logic for the numbers being registered is
    // the proof that the sheet was never opened.
    EXPECT_EQ(di().find<ComicChapterNoLogic>(), nullptr) << "an edited chapter keeps its number";
    EXPECT_TRUE(c->nextPage());
    // Both tiles come from the addresses passed in, with nothing picked or uploaded, and they
    // count as pages that can be sent.
    EXPECT_EQ(chapter->pageTiles().size(), 2);
    shoot(chapter, "publish_chapter_edit.png");
    chapter->publishButton()->click();
    ASSERT_TRUE(waitUntil([&] { return toasted("章节上传成功，等待审核中..."); }));
    p = sentCommandParams(sent("PUBMANGACHAPTER").last(), "PUBMANGACHAPTER");
    EXPECT_EQ(p.value("cid"), "5003");
    EXPECT_EQ(p.value("Image"), "manga/8801/cover.jpg");
    // The order of the pages is compared as well, with the host cut from each address.
    EXPECT_EQ(p.value("Images").toStringList(), (QStringList{"art/31010_0.jpg", "art/31024_0.jpg"}));
    EXPECT_EQ(p.value("tippings"), "monthly:51");
}

// The two sheets: categories chosen by their chips with "n/5 确认", kept by the page only on
// confirm; chapter numbers with taken ones dimmed and unpickable, the new pick "更改".
TEST_F(Publishing, TheCategoryAndNumberSheetsChooseWhatTheyShow) {
    auto* view = open<CreateComicAnthologyView>("/publish/comic_anthology");
    auto* logic = di().find<CreateComicAnthologyLogic>();
    // Opens the sheet and waits for its 14 chips, which are not there at once. It returns a value,
    // so its checks are not fatal; the callers assert on the pointer.
    const auto openSheet = [&] {
        view->openCategories();
        auto* sheet = kavri::testing::newestOpened<ComicCateDialog>(*view->window());
        EXPECT_NE(sheet, nullptr);
        EXPECT_TRUE(sheet && waitUntil([&] { return sheet->chips().size() == 14; }));
        return sheet;
    };
    ComicCateDialog* sheet = openSheet();
    ASSERT_TRUE(sheet);
    QTest::mouseClick(sheet->chips().at(0), Qt::LeftButton);
    QTest::mouseClick(sheet->chips().at(3), Qt::LeftButton);
    EXPECT_EQ(sheet->confirmButton()->text(), "2/5 确认");
    shoot(view->window(), "publish_category_sheet.png");
    // The dialog may delete itself once closed. The guarded pointer then turns null, so the wait
    // can accept either a deleted or a hidden sheet without touching freed memory.
    QPointer<ComicCateDialog> closing = sheet;
    sheet->closeButton()->click();
    ASSERT_TRUE(waitUntil([&] { return closing.isNull() || !closing->isVisible(); }));
    EXPECT_TRUE(logic->state().categories.isEmpty()) << "closed without handing back";
    sheet = openSheet();
    ASSERT_TRUE(sheet);
    // The second chip is pressed before the first, and the row shows them in the order of
    // choosing, "科幻/古风", not in that of the sheet. The choice from the closed sheet is gone;
    // otherwise two presses would not give this pair.
    QTest::mouseClick(sheet->chips().at(1), Qt::LeftButton);
    QTest::mouseClick(sheet->chips().at(0), Qt::LeftButton);
    sheet->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return logic->state().categories.size() == 2; }));
    EXPECT_EQ(view->categoryRow()->trailing()->text(), "科幻/古风");
    navigator().back();

    auto* chapter = open<CreateComicChapterView>("/publish/comic_chapter", {{"groupId", "8805"}});
    auto* c = di().find<CreateComicChapterLogic>();
    // Sponsor-only content waits for the member's verification; a verified one switches it on.
    await(UserManager::instance().clearUser());
    // With no member signed in the tap must open the gate and leave the switch off.
    chapter->tapTipping();
    auto* gate = kavri::testing::newestOpened<ConfirmDialog>(*chapter->window());
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->messageLabel()->text().remove(QLatin1Char('\n')),
              "充电内容需要先进行实名认证和身份标签认证");
    EXPECT_FALSE(c->state().tippingOn);
    gate->bar()->cancelButton()->click();
    MemberSelfEntity verified;
    verified.MemberId = QString("10001");
    // The value that lets the member past the gate, as the second tap shows.
    verified.IsOpenTipping = QString("1");
    await(UserManager::instance().setUser(std::make_shared<const MemberSelfEntity>(verified)));
    chapter->tapTipping();
    EXPECT_TRUE(c->state().tippingOn);
    // The rows are built from the tier options and follow them with a delay. Equal counts could
    // also mean none on both sides, so the next check asks for at least one row.
    ASSERT_TRUE(waitUntil([&] { return chapter->tierRows().size() == int(c->state().tierOptions.size()); }));
    EXPECT_FALSE(chapter->tierRows().isEmpty());
    // The user manager is one shared instance, so the member set above is taken out again and does
    // not stay signed in for what runs next.
    await(UserManager::instance().clearUser());

    chapter->openNumbers();
    auto* numbers = kavri::testing::newestOpened<ComicChapterNoDialog>(*chapter->window());
    ASSERT_NE(numbers, nullptr);
    // Sixteen taken numbers and ten free ones give 26 cells. Numbers 1 to 16 sit at index 0 to 15,
    // so index 16 is number 17, the first that can be chosen.
    ASSERT_TRUE(waitUntil([&] { return numbers->cells().size() == 26; })) << "sixteen taken and ten more";
    EXPECT_EQ(numbers->cells().at(0).second, "");
    EXPECT_EQ(numbers->cells().at(16).second, "可选");
    QTest::mouseClick(numbers->cellWidgets().at(3), Qt::LeftButton);
    EXPECT_EQ(numbers->cells().at(3).second, "") << "a taken number is not picked";
    QTest::mouseClick(numbers->cellWidgets().at(17), Qt::LeftButton);
    // Index 17 is number 18, the value that reaches the page once the sheet is confirmed.
    EXPECT_EQ(numbers->cells().at(17).second, "更改");
    shoot(chapter->window(), "publish_number_sheet.png");
    numbers->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return c->state().chapterNo == "18"; }));
    EXPECT_EQ(chapter->numberRow()->trailing()->text(), "18");
}

// A plan: the keypad "充电金额", the eleventh right refused, the hints cycling; created with
// "创建方案"; a loaded 4.99 refused with "价格不能低于5元"; what "SAVETIPPING" kept is what
// "INFOTIPPINGMODIFY" answers.
TEST_F(Publishing, ASponsorshipPlanIsCreatedAndItsFloorHolds) {
    auto* view = open<CreateCreatorDonationView>("/publish/creatorDonation");
    auto* logic = di().find<CreateCreatorDonationLogic>();
    EXPECT_EQ(view->saveButton()->text(), "创建方案");
    // Blanks do not count as a name.
    view->nameField()->setText("   ");
    view->saveButton()->click();
    EXPECT_EQ(lastToast(), "请输入方案名称");
    view->nameField()->setText("每月画一张");
    view->openPrice();
    MyNumericKeypad* keypad = nullptr;
    // The keypad is searched for among the children of the window and polled, since it need not
    // exist as soon as openPrice returns.
    ASSERT_TRUE(
        waitUntil([&] { return (keypad = view->window()->findChild<MyNumericKeypad*>()) != nullptr; }));
    for (const char* key : {"1", "2", ".", "5"})
        keypad->pressKey(key);
    keypad->confirm();
    ASSERT_TRUE(waitUntil([&] { return logic->price() == "12.5"; }));
    view->saveButton()->click();
    EXPECT_EQ(lastToast(), "请添加权益选项");
    // Ten rights fit. The one added after the loop is refused with a toast, and the number of
    // fields stays at ten.
    for (int i = 0; i < 10; ++i)
        logic->addRights();
    logic->addRights();
    EXPECT_EQ(lastToast(), "最多添加10条权益选项");
    ASSERT_EQ(view->rightFields().size(), 10);
    // The fourth right is the one looked at, where the cycling hints have to show this text.
    EXPECT_EQ(view->rightFields()[3]->placeholderText(), "例：解锁所有付费动态");
    // The rights exist but are unnamed, so the refusal is now about their names and no longer
    // about having none.
    view->saveButton()->click();
    EXPECT_EQ(lastToast(), "请设置选项名称");
    // Always removes at index 2, where the following ones move up, until the first two are left. A
    // right without a name would block the save.
    while (logic->rights().size() > 2)
        logic->removeRights(2);
    view->rightFields()[0]->setText("专属壁纸");
    view->rightFields()[1]->setText("过程视频");
    // Changes the plan to a single payment; the note under the price has to follow.
    logic->setPlanType("alone");
    EXPECT_EQ(view->priceNote()->text(), "单次支付，永久解锁本方案权益，无需续费");
    shoot(view, "publish_donation_plan.png");
    view->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return navigator().stack().isEmpty(); }));
    QVariantMap p = sentCommandParams(sent("SAVETIPPING").last(), "SAVETIPPING");
    EXPECT_EQ(p.value("price"), "12.5");
    EXPECT_EQ(p.value("cate"), "alone");
    EXPECT_EQ(p.value("optionTitles").toList().size(), 2);

    // Puts a plan priced below the floor straight into the service, so the check is tried on a
    // loaded value and not on a typed one.
    service.control("/_test/state",
                    {{"publish.tippings", QVariantMap{{"60", QVariantMap{{"id", "60"},
                                                                         {"Cate", "monthly"},
                                                                         {"Title", "旧方案"},
                                                                         {"Price", "4.99"},
                                                                         {"options", QVariantList{}}}}}}});
    auto* edit = open<CreateCreatorDonationView>("/publish/creatorDonation", {{"tid", "60"}});
    auto* old = di().find<CreateCreatorDonationLogic>();
    // The price arrives with the loaded plan, so waiting for it makes sure that the save works on
    // the plan's values and not on an empty form.
    ASSERT_TRUE(waitUntil([&] { return old->price() == "4.99"; }));
    EXPECT_EQ(edit->saveButton()->text(), "修改方案");
    edit->saveButton()->click();
    // This plan has no rights either, yet the message is about the price, so the price is checked
    // before the rights.
    EXPECT_EQ(lastToast(), "价格不能低于5元");
    // Exactly 5 is accepted: the floor itself is allowed and only lower prices are refused.
    old->setPrice("5");
    old->addRights();
    old->setRightText(0, "新权益");
    edit->saveButton()->click();
    // One request from creating the first plan and one from this save; the refused press in
    // between sent nothing.
    ASSERT_TRUE(waitUntil([&] { return sent("SAVETIPPING").size() == 2; }));
    const QVariantMap again = sentCommandParams(sent("SAVETIPPING").last(), "SAVETIPPING");
    // The id goes out with the save, so the service changes the plan it holds.
    EXPECT_EQ(again.value("tid"), "60");
}

// The composer's side pages through real parts: the route table's navigator, the local service's
// plans, tags, goods, emoji packs and rules document, and the real widgets offscreen. Each page is
// also saved as a picture under the test output folder.
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/general_document_view.h"
#include "kavri_app/component/dialogs/numeric_keypad.h"
#include "kavri_app/component/dialogs/period_dialogs.h"
#include "kavri_app/component/widgets/animated_controls.h"
#include "kavri_app/component/widgets/choice_rows.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/manager/user_manager.h"
#include "kavri_app/models/member_self_entity.h"
#include "kavri_app/pages/home/oc/ask/reply/select_type.h"
#include "kavri_app/pages/home/publish/emoji/publish_emoji_controller.h"
#include "kavri_app/pages/home/publish/emoji/publish_emoji_page.h"
#include "kavri_app/pages/home/publish/lottery/lottery_view.h"
#include "kavri_app/pages/home/publish/select_product/select_product_view.h"
#include "kavri_app/pages/home/publish/select_view_type/select_view_type.h"
#include "kavri_app/pages/home/publish/topic/manage/manage_topic_view.h"
#include "kavri_app/pages/home/publish/topic/publish_topic_controller.h"
#include "kavri_app/pages/home/publish/topic/publish_topic_page.h"
#include "kavri_app/pages/home/topic/edit_information/manage_sub_tag_view.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "pages/post_fixture.h"
#include "support/pictures_settled.h"
#include "support/window_layers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::waitUntil;

namespace {

class ComposerSide : public kavri::testing::PostFixture {
protected:
    void SetUp() override {
        PostFixture::SetUp();
        if (HasFatalFailure())
            return;
        navigator().view()->resize(420, 860);
        navigator().view()->show();
        memberWithTipping("1");
    }
    void TearDown() override {
        await(UserManager::instance().clearUser());
        PostFixture::TearDown();
    }
    static void memberWithTipping(const QString& flag) {
        MemberSelfEntity member;
        member.IsOpenTipping = flag;
        await(UserManager::instance().setUser(std::make_shared<const MemberSelfEntity>(member)));
    }
    template <class Page> Page* top() {
        Page* page = nullptr;
        EXPECT_TRUE(
            waitUntil([&] { return (page = qobject_cast<Page*>(navigator().topPage())) != nullptr; }));
        return page;
    }
    QStringList toastTexts() const {
        QStringList out;
        for (const auto& t : feedback.toasts)
            out << t.text;
        return out;
    }
    QString lastToast() const { return feedback.toasts.isEmpty() ? QString() : feedback.toasts.last().text; }
    static void shoot(QWidget* w, const QString& name) {
        QCoreApplication::processEvents();
        w->grab();
        waitUntil([&] {
            QCoreApplication::processEvents();
            return kavri::testing::picturesSettled(w);
        });
        w->grab().save(kavri::testing::outputPath(name));
    }
    QVariantList sent(const QString& command) { return service.requestsFor(command); }
};

} // namespace

// Without the sponsorship area the answer is the visibility text; with it, the map, refused while
// the switch is on without a plan (whatever the visibility), and the caller's tier is touched by
// nothing but "完成".
TEST_F(ComposerSide, VisibilityAnswersTheTextOrTheSponsorMap) {
    QList<QVariant> answers;
    const auto record = [&](const QVariant& a) { answers << a; };

    for (const auto& [initial, tap, expected] : {std::tuple<QString, QString, QString>{"1", "", "1"},
                                                 {"1", "5", "5"},
                                                 {"5", "1", "1"},
                                                 {"", "", ""}}) {
        SelectViewTypeOptions o;
        if (!initial.isEmpty())
            o.viewType = initial;
        showSelectViewType(navigator().view(), o, record);
        auto* page = top<SelectViewType>();
        ASSERT_TRUE(page);
        EXPECT_FALSE(page->findChild<QWidget*>("sponsorArea")->isVisibleTo(page));
        if (!tap.isEmpty())
            page->logic()->choose(tap);
        page->done();
        ASSERT_TRUE(waitUntil([&] { return answers.size() == 1; }));
        EXPECT_EQ(answers.takeFirst(), QVariant(expected)) << initial.toStdString() << tap.toStdString();
    }
    EXPECT_TRUE(sent("SPONSORSHIPUNLOCK").isEmpty()); // no area, no plans asked for

    DynamicTipping callersTier;
    callersTier.TipId = "51";
    callersTier.Cate = "monthly";
    SelectViewTypeOptions o;
    o.viewType = "1";
    o.isTipping = true;
    o.isOldTipping = true;
    o.tipping = callersTier;
    showSelectViewType(navigator().view(), o, record);
    auto* page = top<SelectViewType>();
    ASSERT_TRUE(page);
    SelectViewTypeLogic* logic = page->logic();
    ASSERT_TRUE(waitUntil([&] { return logic->plans().size() == 2; }));
    QCoreApplication::processEvents();
    const QList<ChoiceRow*> plans = page->findChildren<ChoiceRow*>("sponsorPlan");
    ASSERT_EQ(plans.size(), 2);
    EXPECT_TRUE(plans[0]->chosen());
    EXPECT_EQ(plans[0]->text(), "月度支持");
    shoot(page, "composer_visibility.png");

    logic->tapPlan(logic->plans()[0]); // the chosen plan again: let go
    EXPECT_FALSE(logic->tier().TipId);
    page->done();
    EXPECT_EQ(lastToast(), "请选择赞助者内容");
    logic->choose("5");
    QCoreApplication::processEvents();
    EXPECT_FALSE(page->findChild<QWidget*>("sponsorArea")->isVisibleTo(page));
    feedback.toasts.clear();
    page->done();
    EXPECT_EQ(lastToast(), "请选择赞助者内容");
    logic->tapPlan(logic->plans()[1]);
    logic->choose("1");
    // Leaving without "完成": nothing reaches the caller, whose tier is as it was.
    navigation().back();
    QCoreApplication::processEvents();
    EXPECT_TRUE(answers.isEmpty());
    EXPECT_EQ(callersTier.TipId, "51");

    showSelectViewType(navigator().view(), o, record);
    page = top<SelectViewType>();
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitUntil([&] { return page->logic()->plans().size() == 2; }));
    page->logic()->tapPlan(page->logic()->plans()[1]);
    ASSERT_TRUE(page->logic()->tapHeader()); // switching off is always allowed
    page->done();
    ASSERT_TRUE(waitUntil([&] { return answers.size() == 1; }));
    const QVariantMap answer = answers.takeFirst().toMap();
    EXPECT_EQ(answer.value("isTipping"), QVariant(false));
    EXPECT_EQ(answer.value("type"), QVariant("1"));
    EXPECT_EQ(answer.value("tipping").toMap().value("TipId"), QVariant("52"));
    EXPECT_EQ(answer.value("tipping").toMap().value("Cate"), QVariant("alone"));
}

// A member without verification cannot switch the sponsorship on: the dialog leads to it.
TEST_F(ComposerSide, VisibilitySponsorshipNeedsTheVerifiedMember) {
    memberWithTipping("0");
    SelectViewTypeOptions o;
    o.isTipping = true;
    o.viewType = "1";
    showSelectViewType(navigator().view(), o, [](const QVariant&) {});
    auto* page = top<SelectViewType>();
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->logic()->tapHeader());
    EXPECT_FALSE(page->logic()->switchOn());
    await(UserManager::instance().clearUser());
    EXPECT_FALSE(page->logic()->tapHeader());
    QTest::mouseClick(page->findChild<QWidget*>("sponsorArea"), Qt::LeftButton);
    auto* dialog = kavri::testing::newestOpened<ConfirmDialog>(*page->window());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->messageLabel()->text().remove('\n'), "充电内容需要先进行实名认证和身份标签认证");
    EXPECT_FALSE(page->logic()->switchOn());
}

// The checks run in their order; the draw time is tested against the test clock with the year the
// date dialog settled, so a January day chosen on 31 December is next year's.
TEST_F(ComposerSide, RaffleChecksAndTheDrawTime) {
    LotteryLogic logic(LotteryViewArgs{});
    EXPECT_EQ(logic.drawTimeText(), "请选择开奖时间");
    EXPECT_EQ(logic.condition(), "all");
    const QStringList order{"请阅读协议",       "填写抽奖标题",     "填写抽奖描述",
                            "填写选择参与方式", "填写选择开奖时间", "设置抽选人数"};
    const std::function<void()> steps[] = {
        [&] { logic.setAgreement(true); },
        [&] { logic.setTitle("   "); }, // only the length counts
        [&] { logic.setDescription("一套亚克力立牌"); },
        [&] {
            logic.toggleMethod("doLike");
            logic.toggleMethod("doReview");
        },
        [&] {
            EXPECT_EQ(logic.chooseDrawTime({2026, 12, 15, 9, 0, 0}), QString());
        }, // the present minute
        [&] { logic.setCount("0"); },
    };
    for (int i = 0; i < order.size(); ++i) {
        EXPECT_EQ(logic.confirm().refusal, order[i]);
        steps[i]();
    }
    const LotteryLogic::Confirm done = logic.confirm();
    ASSERT_TRUE(done.values);
    EXPECT_EQ(done.values->methods, QStringList({"doLike", "doReview"}));
    EXPECT_EQ(done.values->title, "   ");
    EXPECT_EQ(done.values->count, "0");

    EXPECT_EQ(logic.chooseDrawTime({2026, 12, 15, 8, 59, 0}), "开奖时间必须大于现在");
    EXPECT_EQ(logic.drawTimeText(), "2026/12/15 9:0:59"); // the earlier choice is kept

    manualClock().set(QDateTime(QDate(2026, 12, 31), QTime(22, 0)).toMSecsSinceEpoch());
    const PickerDateTime january =
        completeReleaseDate({std::nullopt, 1, 5, 10, 30, std::nullopt}, kavri::clock().now());
    EXPECT_EQ(logic.chooseDrawTime(january), QString());
    EXPECT_EQ(logic.drawTimeText(), "2027/1/5 10:30:59");
    EXPECT_EQ(logic.confirm().values->drawTime.year, 2027);

    // A restored time is shown with this year and handed back as it came.
    LotteryViewArgs restored;
    restored.month = 2;
    restored.day = 14;
    restored.hour = 20;
    restored.minute = 5;
    LotteryLogic again(restored);
    EXPECT_EQ(again.drawTimeText(), "2026/2/14 20:5:59");
    EXPECT_EQ(again.drawTime()->year, 0);
}

// The page: the date dialog, the keypad, the rules document that ticks the agreement on return,
// and "创建方案" handing the values over.
TEST_F(ComposerSide, RaffleFormThroughItsDialogs) {
    std::optional<LotteryValues> got;
    LotteryViewArgs args;
    args.title = "圣诞抽奖";
    args.description = "抽三位送原创立牌";
    args.methods = QStringList{"doFav"};
    args.onConfirm = [&](const LotteryValues& v) { got = v; };
    LotteryView::open(args);
    auto* page = top<LotteryView>();
    ASSERT_TRUE(page);

    page->openDrawTime();
    auto* dialog = kavri::testing::newestOpened<ScheduledReleaseDataDialog>(*page->window());
    ASSERT_TRUE(dialog);
    dialog->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return page->logic()->drawTime().has_value(); }));
    EXPECT_EQ(page->logic()->drawTimeText(), "2026/12/15 9:0:59");

    page->openCount();
    auto* keypad = kavri::testing::newestOpened<MyNumericKeypad>(*page->window());
    ASSERT_TRUE(keypad);
    keypad->pressKey("3");
    keypad->confirm();
    ASSERT_TRUE(waitUntil([&] { return page->logic()->count() == "3"; }));

    page->create();
    EXPECT_EQ(lastToast(), "请阅读协议");
    page->openRules();
    GeneralDocumentView* document = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        document = page->window()->findChild<GeneralDocumentView*>();
        return document && document->loaded();
    }));
    EXPECT_EQ(document->shownTitle(), "有奖活动管理规范");
    delete document; // back from the rules
    ASSERT_TRUE(waitUntil([&] { return page->logic()->agreed(); }));
    QCoreApplication::processEvents();
    shoot(page, "composer_raffle.png");

    page->create();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->title, "圣诞抽奖");
    EXPECT_EQ(got->methods, QStringList{"doFav"});
    EXPECT_EQ(got->count, "3");
    EXPECT_EQ(got->condition, "all");
}

// The tag manager edits the lists it was handed; the limit comes before the duplicate check;
// "清空" is stored at once and tells the caller nothing unless "完成" follows.
TEST_F(ComposerSide, TagManagerEditsTheSharedListsAndStoresTheClearing) {
    await(ZorvConfig::saveTopicLocalKeywords({"水彩日记", "像素画"}));
    auto chosen = std::make_shared<QStringList>(QStringList{"像素画"});
    auto history = std::make_shared<QStringList>();
    int told = 0;
    showManageTopicView(
        navigator().view(), {"像素画", "原创日常十三个字的标签啊啊", "原创日常十四个字的标签啊啊啊"}, history,
        [&](const QStringList&, bool) { ++told; }, chosen);
    auto* view = top<ManageTopicView>();
    ASSERT_TRUE(view);
    ASSERT_TRUE(waitUntil([&] { return view->history().size() == 2; })); // from the store
    EXPECT_EQ(view->historyChips()->chips()[1].look, TagFlow::Look::accent);
    EXPECT_EQ(view->recommendedChips()->chips()[0].look, TagFlow::Look::pale);
    EXPECT_EQ(view->recommendedChips()->texts()[1], "#原创日常十三个字的标签啊啊#");
    EXPECT_EQ(view->recommendedChips()->texts()[2], "#原创日常十四个字的标签啊啊...#");
    shoot(view, "composer_tags.png");

    view->recommendedChips()->tapChip(1);
    EXPECT_EQ(*chosen, QStringList({"像素画", "原创日常十三个字的标签啊啊"}));
    view->addTopic("像素画");
    EXPECT_EQ(lastToast(), "相同的标签只能添加一次");
    for (int i = 0; chosen->size() < 10; ++i)
        view->addTopic(QString("标签%1").arg(i));
    view->addTopic("像素画"); // the limit is told first
    EXPECT_EQ(lastToast(), "已达到标签添加上限");
    EXPECT_EQ(feedback.toasts.last().kind, ToastKind::Info);
    view->historyChips()->tapChip(1); // chosen: taken off
    EXPECT_EQ(chosen->size(), 9);

    QTest::mouseClick(view->findChild<QWidget*>("historyClear"), Qt::LeftButton);
    EXPECT_TRUE(history->isEmpty());
    LocalStorage::close();
    await(LocalStorage::init());
    EXPECT_EQ(await(ZorvConfig::getTopicLocalKeywords()), QStringList());
    navigation().back(); // left without "完成"
    QCoreApplication::processEvents();
    EXPECT_EQ(told, 0);
    EXPECT_EQ(chosen->size(), 9); // the caller's list holds the edits all the same
}

// The search from the tag manager: one controller for the sheet, the create row only when the first
// result is not the keyword, the "不存在" row for a keyword without results, and the pick added.
TEST_F(ComposerSide, TagSearchPicksCreatesAndReusesItsController) {
    auto chosen = std::make_shared<QStringList>();
    QStringList finished;
    showManageTopicView(
        navigator().view(), {}, std::make_shared<QStringList>(QStringList{"厚涂交流"}),
        [&](const QStringList& c, bool) { finished = c; }, chosen);
    auto* manager = top<ManageTopicView>();
    ASSERT_TRUE(manager);

    manager->search("像素画");
    auto* search = top<PublishTopicPage>();
    ASSERT_TRUE(search);
    auto* controller = di().find<PublishTopicController>();
    ASSERT_TRUE(controller);
    ASSERT_TRUE(
        waitUntil([&] { return !controller->isLoading() && !controller->pagingState().dataList.isEmpty(); }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(search->createRow()->isVisibleTo(search)); // the first result is the keyword
    EXPECT_EQ(sentCommandParams(sent("TALKTOP").last(), "TALKTOP").value("kw"), QVariant("像素画"));
    search->pickAt(0);
    ASSERT_TRUE(waitUntil([&] { return navigator().topPage() == manager; }));
    EXPECT_EQ(*chosen, QStringList{"像素画"});

    manager->search("原创");
    search = top<PublishTopicPage>();
    ASSERT_TRUE(search);
    EXPECT_EQ(di().find<PublishTopicController>(), controller);
    ASSERT_TRUE(waitUntil(
        [&] { return !controller->isLoading() && controller->pagingState().dataList.size() == 10; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(search->createRow()->isVisibleTo(search));
    shoot(search, "composer_tag_search.png");
    search->create();
    ASSERT_TRUE(waitUntil([&] { return navigator().topPage() == manager; }));
    EXPECT_EQ(*chosen, QStringList({"像素画", "原创"}));

    manager->search("找不到的关键字");
    search = top<PublishTopicPage>();
    ASSERT_TRUE(
        waitUntil([&] { return !controller->isLoading() && !controller->pagingState().isFirstLoad; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(controller->pagingState().dataList.isEmpty());
    EXPECT_FALSE(search->createRow()->isVisibleTo(search));
    const QList<QLabel*> labels = search->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.cbegin(), labels.cend(), [&](QLabel* l) {
        return l->isVisibleTo(search) && l->text().contains("不存在");
    }));
    shoot(search, "composer_tag_search_empty.png");
    search->create(); // the "不存在" row creates the keyword here
    ASSERT_TRUE(waitUntil([&] { return navigator().topPage() == manager; }));
    EXPECT_EQ(chosen->last(), "找不到的关键字");

    manager->search(QString());
    ASSERT_TRUE(top<PublishTopicPage>());
    ASSERT_TRUE(
        waitUntil([&] { return !controller->isLoading() && !controller->pagingState().dataList.isEmpty(); }));
    EXPECT_FALSE(sentCommandParams(sent("TALKTOP").last(), "TALKTOP").contains("kw"));
    navigation().back();
    ASSERT_TRUE(waitUntil([&] { return navigator().topPage() == manager; }));
    manager->done();
    ASSERT_TRUE(waitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return di().find<PublishTopicController>() == nullptr; // went with the sheet
    }));
    EXPECT_EQ(finished, QStringList({"像素画", "原创", "找不到的关键字"}));
}

// The goods picker over its route: the caller's goods marked, a tap on it lets it go, the state-2
// filter, titles cut at 14 and a name with "&" and "#" arriving whole.
TEST_F(ComposerSide, GoodsPickerAnswersThroughItsRoute) {
    kavri::testing::signInSellerMember(true); // the goods picked are on the shelf of 星野工作室
    std::optional<std::optional<QString>> answer;
    const auto pick = [&](QString id, QString name) -> QCoro::Task<void> {
        auto pending = selectPublishProduct(std::move(id), std::move(name));
        answer = co_await std::move(pending);
    };
    auto task = pick("5303", "A&B #1 联名徽章");
    auto* page = top<SelectProductView>();
    ASSERT_TRUE(page);
    SelectProductLogic* logic = page->logic();
    EXPECT_EQ(logic->chosenId(), "5303");
    EXPECT_EQ(logic->chosenName(), "A&B #1 联名徽章");
    ASSERT_TRUE(waitUntil([&] { return !logic->isLoading() && logic->pagingState().dataList.size() >= 10; }));
    const QVariant state =
        sentCommandParams(sent("MBSHOPPRODUCTSLIST").last(), "MBSHOPPRODUCTSLIST").value("state");
    EXPECT_NE(state.typeId(), QMetaType::QString); // a number
    EXPECT_EQ(state.toLongLong(), 2);
    for (const MarketGoods& g : logic->pagingState().dataList)
        EXPECT_EQ(g.State, "2");
    QCoreApplication::processEvents();
    shoot(page, "composer_goods.png");
    QStringList titles;
    for (auto* card : page->findChildren<SelectProductCard*>())
        titles << card->texts();
    EXPECT_TRUE(titles.contains("原创角色吧唧 · 星海旅人篇"));  // 14: whole
    EXPECT_TRUE(titles.contains("手绘亚克力立牌 · 夏夜烟...")); // 15: 13 and "..."

    const auto marked =
        std::find_if(logic->pagingState().dataList.cbegin(), logic->pagingState().dataList.cend(),
                     [](const MarketGoods& g) { return g.id == "5303"; });
    ASSERT_NE(marked, logic->pagingState().dataList.cend());
    logic->tapGoods(*marked);
    EXPECT_EQ(logic->answer(), ",");
    logic->tapGoods(logic->pagingState().dataList.first());
    logic->tapGoods(*marked);
    EXPECT_EQ(logic->answer(), "5303,A&B #1 联名徽章");
    page->confirm();
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, std::optional<QString>("5303,A&B #1 联名徽章"));

    answer.reset();
    auto second = pick("", "");
    page = top<SelectProductView>();
    ASSERT_TRUE(page);
    navigation().back(); // left without "确定": nothing
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, std::nullopt);
}

// The emoji panel: packs loaded once, five to a row, the tab rules for the sticker pack, a pack
// without banner and an empty pack, and switching tabs without asking the server again.
TEST_F(ComposerSide, EmojiPanelShowsPacksAndTabs) {
    auto* controller = di().put(std::make_unique<PublishEmojiController>());
    QStringList picked;
    PublishEmojiPage panel([&](const QString& name) { picked << name; }, controller);
    panel.resize(375, 300);
    panel.show();
    ASSERT_TRUE(waitUntil([&] { return controller->packs().has_value(); }));
    QCoreApplication::processEvents();
    const QList<PublishEmojiTab*> tabs = panel.tabs();
    ASSERT_EQ(tabs.size(), 5);
    EXPECT_TRUE(tabs[0]->chosen());
    EXPECT_EQ(tabs[0]->pictureUrl(), "design/6001.png"); // its banner
    EXPECT_TRUE(tabs[3]->showsStickerMark());            // "ss"
    EXPECT_FALSE(tabs[2]->pictureUrl().isEmpty());       // no banner: the first emoji
    EXPECT_TRUE(tabs[4]->pictureUrl().isEmpty());        // nothing at all
    const QRectF first = panel.grid()->cellRect(0, 375), second = panel.grid()->cellRect(1, 375),
                 sixth = panel.grid()->cellRect(5, 375);
    EXPECT_EQ(first.topLeft(), QPointF(16, 16));
    EXPECT_DOUBLE_EQ(second.left() - first.right(), 16);
    EXPECT_DOUBLE_EQ(sixth.top() - first.bottom(), 24);
    EXPECT_DOUBLE_EQ(first.width(), (375 - 32 - 4 * 16) / 5.0);
    shoot(&panel, "composer_emoji.png");

    panel.grid()->tapCell(0);
    EXPECT_EQ(picked.size(), 1);
    tabs[4]->tap();
    QCoreApplication::processEvents();
    EXPECT_EQ(controller->emojiTab(), 4);
    EXPECT_EQ(panel.grid()->count(), 0);
    panel.tabs()[1]->tap();
    QCoreApplication::processEvents();
    EXPECT_EQ(panel.grid()->count(), 12);
    EXPECT_EQ(sent("MINEEMOJIS").size(), 1);

    service.fault({{"command", "MINEEMOJIS"}, {"times", 1}, {"status", 500}});
    auto* failing = di().put(std::make_unique<PublishEmojiController>(), "failing");
    PublishEmojiPage empty([](const QString&) {}, failing);
    ASSERT_TRUE(waitUntil([&] { return sent("MINEEMOJIS").size() == 2 && !failing->packs(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(empty.height(), 0);
    EXPECT_FALSE(empty.isVisibleTo(&empty) && empty.height() > 0);
}

// The reply scope: "完成" hands the chosen value, back hands nothing, an unknown value keeps both
// rows unmarked and comes back unchanged. The sub-topics: the same id under another name refused.
TEST_F(ComposerSide, ReplyScopeAndSubTopics) {
    std::optional<QVariant> result;
    const auto record = [&](const QVariant& v) { result = v; };
    for (const auto& [initial, tap, expected] : {std::tuple<QString, QString, QString>{"1", "0", "0"},
                                                 {"0", "", "0"},
                                                 {"x", "", "x"},
                                                 {"1", "1", "1"}}) {
        result.reset();
        SelectType::open(initial, record);
        auto* page = top<SelectType>();
        ASSERT_TRUE(page);
        if (initial == "x") {
            EXPECT_FALSE(page->findChild<ChoiceRow*>("scopeAll")->chosen());
            EXPECT_FALSE(page->findChild<ChoiceRow*>("scopeNone")->chosen());
        }
        if (!tap.isEmpty())
            page->setType(tap);
        if (initial == "1" && tap == "0") {
            QCoreApplication::processEvents();
            shoot(page, "composer_reply_scope.png");
        }
        page->done();
        ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
        EXPECT_EQ(result->toString(), expected);
    }
    result.reset();
    SelectType::open("1", record);
    ASSERT_TRUE(top<SelectType>());
    navigation().back();
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(result->isValid());

    auto topics = std::make_shared<QList<SubTopic>>();
    SubTopic first;
    first.id = "8104";
    first.tName = "原创插画挑战与每周主题创作交流";
    topics->append(first);
    std::optional<int> told;
    ManageSubTagView::open(topics, [&](const QList<SubTopic>& list) { told = int(list.size()); });
    auto* view = top<ManageSubTagView>();
    ASSERT_TRUE(view);
    view->addTopic("别的名字", "8104");
    EXPECT_EQ(lastToast(), "相同的标签只能添加一次");
    view->addTopic("原创插画挑战与每周主题创作交流", "9999"); // same name, another id
    EXPECT_EQ(topics->size(), 2);
    EXPECT_EQ(view->chips()->texts()[0], "#原创插画挑战与每周主题创作交流#"); // shown whole

    view->search("找不到的关键字");
    auto* search = top<PublishTopicPage>();
    ASSERT_TRUE(search);
    auto* controller = di().find<PublishTopicController>();
    ASSERT_TRUE(waitUntil([&] { return controller && !controller->pagingState().isFirstLoad; }));
    search->create(); // picking only: the "不存在" row adds nothing
    ASSERT_TRUE(waitUntil([&] { return navigator().topPage() == view; }));
    EXPECT_EQ(topics->size(), 2);
    for (int i = 0; topics->size() < 10; ++i)
        view->addTopic("话题", QString::number(100 + i));
    view->addTopic("又一个", "8888");
    EXPECT_EQ(lastToast(), "已达到标签添加上限");
    view->chips()->tapChip(0);
    EXPECT_EQ(topics->size(), 9);
    QCoreApplication::processEvents();
    shoot(view, "composer_sub_topics.png");
    view->done();
    ASSERT_TRUE(waitUntil([&] { return told.has_value(); }));
    EXPECT_EQ(*told, 9);
}

namespace {

struct ColumnPresenter final : PanelPresenter {
    void showPanelSheet(const PanelBuilder& builder, PanelSlot) override {
        content.reset(builder([this] { ++closes; }));
    }
    void showPanelDialog(const PanelBuilder&, PanelSlot) override {}
    bool closeActivePanelOverlay() override { return false; }
    bool closeAllPanelOverlays() override { return false; }
    std::unique_ptr<QWidget> content;
    int closes = 0;
};

} // namespace

// Inside a column the selector answers through its launcher's slot: a newer opening replaces the
// older one, whose caller hears nothing, and a sheet that goes without "完成" answers nothing. The
// tag manager there asks for three quarters of the window's height.
TEST_F(ComposerSide, InAColumnTheSidePagesAnswerThroughTheirLauncher) {
    ColumnPresenter presenter;
    setPanelPresenter(&presenter);
    QWidget window;
    window.resize(420, 800);
    auto* page = new QWidget;
    new PanelScopeHost(PanelTarget::thirdColumn, page, &window);
    window.show(); // a page that does not show asks for no side page

    QStringList answers;
    SelectViewTypeOptions o;
    o.viewType = "1";
    showSelectViewType(page, o, [&](const QVariant& a) { answers << "first:" + a.toString(); });
    ASSERT_TRUE(qobject_cast<SelectViewType*>(presenter.content.get()));
    showSelectViewType(page, o, [&](const QVariant& a) { answers << "second:" + a.toString(); });
    auto* selector = qobject_cast<SelectViewType*>(presenter.content.get());
    ASSERT_TRUE(selector);
    selector->logic()->choose("5");
    selector->done();
    EXPECT_EQ(answers, QStringList{"second:5"});
    EXPECT_EQ(presenter.closes, 1);

    showSelectViewType(page, o, [&](const QVariant& a) { answers << "third:" + a.toString(); });
    presenter.content.reset(); // the barrier, or the column closing
    EXPECT_EQ(answers, QStringList{"second:5"});

    QStringList told;
    showManageTopicView(
        page, {"像素画"}, std::make_shared<QStringList>(QStringList{"水彩日记"}),
        [&](const QStringList& chosen, bool) { told = chosen; }, std::make_shared<QStringList>());
    auto* tags = qobject_cast<ManageTopicView*>(presenter.content.get());
    ASSERT_TRUE(tags);
    EXPECT_EQ(tags->sizeHint().height(), 600);
    tags->recommendedChips()->tapChip(0);
    tags->done();
    EXPECT_EQ(told, QStringList{"像素画"});
    EXPECT_EQ(presenter.closes, 2);
    clearPanelPresenter(&presenter);
}

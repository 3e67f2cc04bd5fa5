// The message centre's self-service desk, the question box, the shared secure-binding dialog and
// the built-in emoji pictures: rules as tables, the pages offscreen against the local service,
// rendered to build/test_output.
#include "../core/api_fakes.h"
#include "../core/binding_fakes.h"
#include "../core/chat/chat_service_fixture.h"
#include "kavri_app/component/dialogs/secure_binding_dialog.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/rich_input/rich_input.h"
#include "kavri_app/component/widgets/ask_reply_card.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/window_sheet.h"
#include "kavri_app/json/json.h"
#include "kavri_app/manager/account/secure_binding_dialog_logic.h"
#include "kavri_app/manager/chat/message_chat_controller.h"
#include "kavri_app/pages/home/message/ask/ask_view.h"
#include "kavri_app/pages/home/message/chat/chat_input_bar.h"
#include "kavri_app/pages/home/message/chat/message_chat_page.h"
#include "kavri_app/pages/home/message/customer_service/customer_service_logic.h"
#include "kavri_app/pages/home/message/customer_service/customer_service_view.h"
#include "kavri_app/pages/home/message/index/message_index_controller.h"
#include "kavri_app/platform/account_binding_bridge.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/chat/emoji_panel_layout.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/websocket/web_socket_utils.h"
#include "support/local_service_fixture.h"
#include "support/long_text_checks.h"
#include "support/pictures_settled.h"
#include "support/window_layers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWebSocket>
#include <algorithm>

using namespace kavri;
using namespace kavri::testing;
using customer_service::Message;
using customer_service::ProblemState;

namespace {

// Writes what the widget shows into the test output folder. The picture is for people to look at
// and is compared with nothing. A failed write is reported through EXPECT, so the calling test
// goes on.
void save(QWidget* w, const char* name) {
    EXPECT_TRUE(w->grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/") + QString::fromLatin1(name)));
}

// Sends a real press and release to the middle of the widget, so the handler runs the way it does
// for a user. The pointer is used at once and must not be null.
void click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// ---- customer service: the rules ----------------------------------------------------------------

class DeskFixture : public ::testing::Test {
protected:
    // The recording feedback and navigation and the hand-driven clock and scheduler go into the
    // container by address, before a test builds its first logic. The fixture keeps owning them.
    void SetUp() override {
        di().putRef<Feedback>(&feedback, {}, true);
        di().putRef<Navigation>(&navigation, {}, true);
        di().putRef<Clock>(&testClock, {}, true);
        di().putRef<Scheduler>(&timers, {}, true);
    }
    // The container holds addresses of this fixture's members, so they are taken out, last one
    // first, before the members are destroyed.
    void TearDown() override {
        di().remove<Scheduler>();
        di().remove<Clock>();
        di().remove<Navigation>();
        di().remove<Feedback>();
    }
    // Reduces a conversation to the order of its message kinds, so one comparison checks what was
    // added, where, and that nothing else was.
    QList<Message::Kind> kinds(const CustomerServiceLogic& l) const {
        QList<Message::Kind> k;
        for (const Message& m : l.state().messages)
            k << m.kind;
        return k;
    }
    RecordingFeedback feedback;
    RecordingNavigation navigation;
    // Time stands still at ten in the morning until a test moves it, so the five-minute rules do
    // not depend on how fast the test runs.
    ManualClock testClock{QDateTime(QDate(2026, 12, 15), QTime(10, 0)).toMSecsSinceEpoch()};
    ManualScheduler timers;
};

// The gap is cut down to whole minutes before it is compared with five. 359 seconds is 5 whole
// minutes and not more than five; 360 seconds is 6 and counts as apart. The order of the two times
// makes no difference, so -360 gives the same answer as 360.
TEST_F(DeskFixture, MoreThanFiveMinutesCountsWholeMinutesWithoutSign) {
    const QDateTime t0(QDate(2026, 12, 15), QTime(10, 0));
    const struct {
        qint64 seconds;
        bool apart;
    } cases[] = {{0, false},    {300, false}, {359, false}, {360, true},
                 {-359, false}, {-360, true}, {3600, true}};
    for (const auto& c : cases)
        EXPECT_EQ(CustomerServiceLogic::isMoreThanFiveMinutesApart(t0, t0.addSecs(c.seconds)), c.apart)
            << c.seconds;
    // The call for a person is found anywhere inside the text, but as an unbroken phrase: a space
    // between its two halves stops the match.
    EXPECT_TRUE(CustomerServiceLogic::isContains("请帮我转人工"));
    EXPECT_TRUE(CustomerServiceLogic::isContains("人工客服在吗"));
    EXPECT_FALSE(CustomerServiceLogic::isContains("人工 客服"));
    // The page test below relies on two of these sizes: it expects 8 rows when the page opens and
    // 5 after the switch of category.
    EXPECT_EQ(customer_service::questionBank(ProblemState::guess).size(), 8);
    EXPECT_EQ(customer_service::questionBank(ProblemState::market).size(), 7);
    EXPECT_EQ(customer_service::questionBank(ProblemState::factory).size(), 5);
    EXPECT_EQ(customer_service::problemLabel(ProblemState::factory), "墨舟工坊");
}

// The logic keeps a window of recent typed questions. A new one drops those more than five whole
// minutes older, and the third left standing brings the hand-over and empties the window. With 0,
// 200 and 360 seconds, the question at 0 is six minutes old and goes, while the one at 200 stays,
// so the window ends with 2 and the reply is an ordinary answer.
TEST_F(DeskFixture, ThreeTypedQuestionsWithinFiveMinutesBringTheHandOver) {
    using K = Message::Kind;
    // Each case: seconds after the start at which a question is typed, and what follows each.
    const struct {
        const char* name;
        QList<qint64> at;
        QList<K> replies;
        // Expected size of the window after the last question. In the last case the hand-over at
        // second 2 clears it and the questions at 3 and 4 fill it again, which gives 2.
        int windowAfter;
    } cases[] = {
        {"three within five minutes", {0, 60, 299}, {K::ANSWER, K::ANSWER, K::ARTIFICIAL}, 0},
        {"third at five minutes 59", {0, 10, 359}, {K::ANSWER, K::ANSWER, K::ARTIFICIAL}, 0},
        {"third six minutes after the first", {0, 200, 360}, {K::ANSWER, K::ANSWER, K::ANSWER}, 2},
        {"third six minutes after both", {0, 5, 400}, {K::ANSWER, K::ANSWER, K::ANSWER}, 1},
        {"second six minutes later restarts", {0, 360, 400}, {K::ANSWER, K::ANSWER, K::ANSWER}, 2},
        {"after a hand-over the window starts empty",
         {0, 1, 2, 3, 4},
         {K::ANSWER, K::ANSWER, K::ARTIFICIAL, K::ANSWER, K::ANSWER},
         2},
    };
    const qint64 start = testClock.nowMs();
    for (const auto& c : cases) {
        // Each case gets a fresh logic, so neither its window nor its conversation carries
        // anything over from the case before.
        CustomerServiceLogic logic;
        QList<K> replies;
        for (qint64 s : c.at) {
            // Times are counted from the saved start and not from the previous question, matching
            // the way the table is written.
            testClock.set(start + s * 1000);
            const int before = int(logic.state().messages.size());
            logic.addMessage(QStringLiteral("运费怎么算"));
            // A typed question adds exactly two messages, itself and one reply. The check is fatal
            // because the next line indexes the list at the old size, which would be out of range
            // if nothing had been added.
            ASSERT_EQ(logic.state().messages.size(), before + 2) << c.name;
            EXPECT_EQ(logic.state().messages[before].kind, K::QUESTION) << c.name;
            replies << logic.state().messages.last().kind;
        }
        EXPECT_EQ(replies, c.replies) << c.name;
        EXPECT_EQ(logic.state().recentQuestions.size(), c.windowAfter) << c.name;
        // The question bank is the first message from construction on and stays in front however
        // long the conversation grows.
        EXPECT_EQ(logic.state().messages.first().kind, K::QUESTIONBANK);
    }
    testClock.set(start);
}

TEST_F(DeskFixture, AskingForAPersonEmptyTextsAndTheBank) {
    using K = Message::Kind;
    CustomerServiceLogic logic;
    // An empty text is turned away with a toast. The one message present is the question bank, so
    // neither a question nor an answer was added.
    logic.addMessage(QString());
    EXPECT_EQ(logic.state().messages.size(), 1);
    ASSERT_EQ(feedback.toasts.size(), 1);
    EXPECT_EQ(feedback.toasts[0].text, "请输入私信内容");
    // Spaces only are a question like any other.
    logic.addMessage(QStringLiteral("  "));
    EXPECT_EQ(kinds(logic), QList<K>({K::QUESTIONBANK, K::QUESTION, K::ANSWER}));
    EXPECT_EQ(logic.state().messages.last().text, "您好，您可以查看上方的常见问题是否帮助到您。");
    // A call for a person wins whatever the window holds, and answers nothing.
    logic.addMessage(QStringLiteral("我要转人工"));
    EXPECT_EQ(logic.state().messages.last().kind, K::ARTIFICIAL);
    // The two spaces typed before had put one question into the window. The call for a person
    // clears it, so counting towards the next offer starts from zero.
    EXPECT_TRUE(logic.state().recentQuestions.isEmpty());
    EXPECT_EQ(logic.state().messages.last().time, testClock.now());

    // Questions from the bank never bring the offer, however many.
    CustomerServiceLogic bank;
    bank.setProblemState(ProblemState::market);
    for (int i = 0; i < 7; ++i)
        bank.choice(i);
    // One bank message plus a question and an answer for each of the seven choices makes 15.
    EXPECT_EQ(bank.state().messages.size(), 1 + 14);
    EXPECT_TRUE(bank.state().recentQuestions.isEmpty());
    // A choice copies the pair from the table: the first half becomes the question and the second
    // half the answer right behind it.
    EXPECT_EQ(bank.state().messages[1].text, customer_service::questionBank(ProblemState::market)[0].first);
    EXPECT_EQ(bank.state().messages[2].text, customer_service::questionBank(ProblemState::market)[0].second);
    for (const Message& m : bank.state().messages)
        EXPECT_NE(m.kind, K::ARTIFICIAL);
    bank.choice(7); // past the category: nothing
    EXPECT_EQ(bank.state().messages.size(), 15);
    // The jump to the end comes half a second after an update.
    int jumps = 0;
    QObject::connect(&bank, &CustomerServiceLogic::jumpToEnd, [&jumps] { ++jumps; });
    // This is the eighth valid choice. The scheduler has not moved since the logic was made, so
    // the jumps of the seven earlier choices are still waiting too.
    bank.choice(0);
    timers.advance(499);
    EXPECT_EQ(jumps, 0);
    timers.advance(1);
    // Each update plans a jump of its own and they are not merged. All eight were planned at the
    // same standing time, so they fall due together at 500 ms; the choice past the category
    // planned none.
    EXPECT_EQ(jumps, 8);
}

TEST_F(DeskFixture, ThePageListsTheBankSwitchesCategoriesAndHandsOver) {
    RouteInfo info;
    info.name = QStringLiteral("/message/customer_service");
    info.parameters.insert(QStringLiteral("url"), QStringLiteral("demo/avatar.png"));
    // The binding runs before the page is made, the order a route uses, and the avatar address
    // from the route parameters ends up in the logic that the page works with.
    PageRegistry::instance().binding(BindingName::CustomerServiceBinding)(info);
    // This pointer owns the page. The view below is the same object under its own type and must
    // not be deleted separately.
    std::unique_ptr<QWidget> page(PageRegistry::instance().page(PageName::CustomerServiceView)(info));
    auto* view = qobject_cast<CustomerServiceView*>(page.get());
    ASSERT_TRUE(view);
    CustomerServiceLogic* logic = view->logic();
    EXPECT_EQ(logic->avatarUrl(), "demo/avatar.png");
    view->resize(420, 860);
    view->show();
    // Looks the rows up afresh at each call, because a change of category replaces them. A row's
    // text is that of the first label inside it.
    auto questions = [&] {
        QStringList q;
        for (QWidget* w : view->findChildren<QWidget*>("serviceQuestion"))
            q << w->findChild<QLabel*>()->text();
        return q;
    };
    ASSERT_EQ(questions().size(), 8);
    EXPECT_EQ(questions()[0], "1:墨舟官方客服渠道都有哪些?是否会通过 APP 外的途径收取费用?");
    save(view, "customer_service.png");

    // The first question, then the factory category: the bank changes, the conversation stays.
    click(view->findChildren<QWidget*>("serviceQuestion")[0]);
    // The categories are told apart by their label property, so the test does not depend on the
    // order of the buttons.
    for (QWidget* b : view->findChildren<QWidget*>("serviceCategory"))
        if (b->property("label") == "墨舟工坊")
            click(b);
    EXPECT_EQ(logic->state().problemState, ProblemState::factory);
    ASSERT_EQ(questions().size(), 5);
    EXPECT_EQ(questions()[4], "5:墨舟工坊发货工期是多久");
    // The answer to the question clicked before the switch is still there, which shows that only
    // the bank was exchanged.
    EXPECT_EQ(view->findChildren<QWidget*>("serviceAnswer").size(), 1);

    // Typed questions: "发送" takes the text and empties the field; the third brings the offer.
    for (const char* q : {"包邮吗", "几天发货", "还有问题"}) {
        view->field()->setText(QString::fromUtf8(q));
        click(view->sendButton());
        EXPECT_TRUE(view->field()->text().isEmpty());
    }
    ASSERT_EQ(view->findChildren<QWidget*>("serviceArtificial").size(), 1);
    // One question from the bank and three typed ones.
    EXPECT_EQ(view->findChildren<QWidget*>("serviceQuestionItem").size(), 4);
    // The rows are laid out before the jump.
    QScrollBar* bar = view->conversation()->verticalScrollBar();
    // Offscreen, the new rows get their heights only when the posted layout requests are handled.
    // Without a maximum above zero, the comparison of value and maximum below would hold even if
    // no jump had happened.
    EXPECT_TRUE(waitUntil([bar] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        return bar->maximum() > 0;
    }));
    // Nothing jumps by itself under the manual scheduler, so the delay is passed by hand.
    timers.advance(CustomerServiceLogic::kJumpDelayMs);
    EXPECT_EQ(bar->value(), bar->maximum());
    save(view, "customer_service_hand_over.png");

    // Before the home page learnt the service's account there is nobody to hand over to.
    const QString uid = ZorvConfig::customerServiceUid(), name = ZorvConfig::customerServiceName();
    ZorvConfig::setCustomerServiceUid(QString());
    click(view->findChild<QWidget*>("serviceHandOver"));
    // Without an account id the click must not navigate at all; the user only gets a toast asking
    // to try again later.
    EXPECT_TRUE(navigation.calls.isEmpty());
    EXPECT_EQ(feedback.toasts.last().text, "客服信息加载中，请稍后再试");
    ZorvConfig::setCustomerServiceUid(QStringLiteral("1"));
    ZorvConfig::setCustomerServiceName(QStringLiteral("墨舟客服"));
    click(view->findChild<QWidget*>("serviceHandOver"));
    // This list holds everything recorded so far, so it also shows that the first click left no
    // call behind.
    EXPECT_EQ(navigation.calls, QStringList({"to /message/chat?uid=1&pName=墨舟客服&from=mine"}));
    ZorvConfig::setCustomerServiceUid(uid);
    ZorvConfig::setCustomerServiceName(name);
    // The page goes before the logic it was using is taken out of the container.
    page.reset();
    di().remove<CustomerServiceLogic>();
}

// ---- secure binding ---------------------------------------------------------------------------

class BindingFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so no test talks to a service
        // that did not start.
        ASSERT_TRUE(service.isRunning());
        service.exportAddresses();
        // Starts from an empty request record, since the tests count requests exactly.
        service.reset();
        di().putRef<Feedback>(&feedback, {}, true);
        di().putRef<Navigation>(&navigation, {}, true);
        LocalMemberEntity member;
        member.token = QStringLiteral("demo-session-0001");
        member.uid = QStringLiteral("10001");
        // Binding needs a signed-in member, so a profile with a token and a user id is set
        // together with the login flag.
        ZorvConfig::setProfile(member);
        ZorvConfig::setIsLogin(true);
    }
    void TearDown() override {
        // Each test registers a bridge of its own. Dropping it here lets the next test start
        // without one, which the first step of the WeChat test needs.
        di().remove<AccountBindingBridge>();
        ZorvConfig::setProfile(LocalMemberEntity{});
        ZorvConfig::setIsLogin(false);
        di().remove<Navigation>();
        di().remove<Feedback>();
    }
    // Digs the code out of each recorded binding request, in the order in which the service got
    // them. The order matters: the WeChat test answers its requests out of turn and compares the
    // whole list.
    QStringList codesSent() {
        QStringList codes;
        for (const QVariant& r : service.requestsFor("BINDWXOPENID"))
            codes << r.toMap()["envelope"]
                         .toMap()["Command"]
                         .toMap()["BINDWXOPENID"]
                         .toMap()["code"]
                         .toString();
        return codes;
    }
    LocalService service;
    RecordingFeedback feedback;
    RecordingNavigation navigation;
};

TEST_F(BindingFixture, EachWeChatRequestHasItsOwnStateAndListenerAndIsTakenOnce) {
    SecureBindingDialogLogic logic;
    int bound = 0;
    logic.setOnBound([&bound] { ++bound; });
    // No bridge: WeChat counts as missing.
    EXPECT_FALSE(await(logic.bindWx()));
    EXPECT_EQ(feedback.toasts.last().text, "请先安装微信");

    FakeBindingBridge bridge;
    di().putRef<AccountBindingBridge>(&bridge);
    bridge.weChat = false;
    // The bridge is asked and records a state even though WeChat is missing, but the refused
    // request leaves no listener waiting.
    EXPECT_FALSE(await(logic.bindWx()));
    EXPECT_EQ(SecureBindingDialogLogic::pendingWeChatRequests(), 0);
    bridge.weChat = true;
    ASSERT_TRUE(await(logic.bindWx()));
    ASSERT_TRUE(await(logic.bindWx()));
    // The refused request used up entry 0, so the two live requests are entries 1 and 2.
    ASSERT_EQ(bridge.states.size(), 3);
    EXPECT_EQ(bridge.scopes.last(), "snsapi_userinfo");
    // An answer is matched to its request by the state alone, so two requests must not share one,
    // and it has to be long enough not to be guessed.
    EXPECT_NE(bridge.states[1], bridge.states[2]);
    EXPECT_GE(bridge.states[1].size(), 32);
    EXPECT_EQ(SecureBindingDialogLogic::pendingWeChatRequests(), 2);

    // A forged state binds nothing; each real answer is taken once, by its own request only.
    Q_EMIT bridge.weChatAuthorized("forged-code", "not-a-state");
    // The later request is answered first, so a match by order instead of by state would be
    // noticed. The same answer is then sent again and must find no listener left.
    Q_EMIT bridge.weChatAuthorized("code-b", bridge.states[2]);
    Q_EMIT bridge.weChatAuthorized("code-b", bridge.states[2]);
    ASSERT_TRUE(waitUntil([&] { return bound == 1; }));
    Q_EMIT bridge.weChatAuthorized("code-a", bridge.states[1]);
    ASSERT_TRUE(waitUntil([&] { return bound == 2; }));
    Q_EMIT bridge.weChatAuthorized("code-a", bridge.states[1]);
    // A third request answered behind the repeat: had the repeat been taken, its code would have
    // gone out before the third one's.
    ASSERT_TRUE(await(logic.bindWx()));
    ASSERT_EQ(bridge.states.size(), 4);
    Q_EMIT bridge.weChatAuthorized("code-c", bridge.states[3]);
    ASSERT_TRUE(waitUntil([&] { return bound == 3; }));
    // Three codes from six signals: the forged answer and both repeats sent nothing.
    EXPECT_EQ(codesSent(), QStringList({"code-b", "code-a", "code-c"}));
    EXPECT_EQ(bound, 3);
    EXPECT_EQ(feedback.toasts.last().text, "绑定成功");
    // After the three answers no listener may be left waiting. The count is static, so a leftover
    // would also show up in later tests.
    EXPECT_TRUE(waitUntil([] { return SecureBindingDialogLogic::pendingWeChatRequests() == 0; }));
}

// The result text is searched for every auth_code field, and each one found is sent on and counted
// as a binding. A missing app, a missing result or a result without a code ends in false with no
// such request.
TEST_F(BindingFixture, AlipaySendsEveryAuthCodeItFindsAndStopsWithoutOne) {
    FakeBindingBridge bridge;
    di().putRef<AccountBindingBridge>(&bridge);
    SecureBindingDialogLogic logic;
    int bound = 0;
    logic.setOnBound([&bound] { ++bound; });
    const struct {
        const char* name;
        bool installed;
        QVariantMap result;
        // Number of auth codes expected to reach the service, which is also how many times the
        // bound callback runs in that case.
        int infoRequests;
        bool done;
    } cases[] = {
        {"not installed", false, {}, 0, false},
        {"no result", true, {{"memo", "cancelled"}}, 0, false},
        {"no code", true, {{"result", "success=true&user_id=1"}}, 0, false},
        {"one code", true, {{"result", "success=true&auth_code=AC1&user_id=1"}}, 1, true},
        {"two codes", true, {{"result", "auth_code=AC1&x=1&auth_code=AC2"}}, 2, true},
    };
    for (const auto& c : cases) {
        // Clears the record so that the counts below belong to this case alone.
        service.reset();
        bridge.alipay = c.installed;
        bridge.alipayResult = c.result;
        EXPECT_EQ(await(logic.bindAli()), c.done) << c.name;
        EXPECT_EQ(service.requestsFor("GETALIPAYINFO").size(), c.infoRequests) << c.name;
        // The address to authorise with is fetched before the result is known. An installed app
        // therefore costs one such request even when the user cancels, and a missing app costs
        // none.
        EXPECT_EQ(service.requestsFor("GETALIAUTHURL").size(), c.installed ? 1 : 0) << c.name;
    }
    // The logic and its counter live through all the cases: three give nothing, one code gives 1
    // and two codes give 2, so 3 in all.
    EXPECT_EQ(bound, 3);
    // Codes go out in the order they stand in the result, so the last request carries the second
    // one.
    EXPECT_EQ(service.requestsFor("GETALIPAYINFO")
                  .last()
                  .toMap()["envelope"]
                  .toMap()["Command"]
                  .toMap()["GETALIPAYINFO"]
                  .toMap()["auth_code"],
              "AC2");
}

TEST_F(BindingFixture, TheDialogsRowsCloseAndTheCommentPromptOpensIt) {
    FakeBindingBridge bridge;
    di().putRef<AccountBindingBridge>(&bridge);
    QWidget window;
    window.resize(420, 760);
    window.show();
    // The dialog is searched for anew each time and never kept across a close. A null result is
    // the sign that it has gone.
    auto newestDialog = [&window] { return window.findChild<SecureBindingDialogView*>(); };

    // The comment commands' prompt opens the general dialog with a logic of its own.
    installSecureBindingPrompt();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    showSecureBindingDialog(&window);
    ASSERT_TRUE(waitUntil([&] { return newestDialog() != nullptr; }));
    SecureBindingDialogView* dialog = newestDialog();
    EXPECT_TRUE(dialog->logic());
    // The logic is registered while the dialog is up; the check after closing expects it to be
    // gone again.
    EXPECT_TRUE(di().isRegistered<SecureBindingDialogLogic>());
    QStringList labels;
    for (QLabel* l : dialog->findChildren<QLabel*>())
        labels << l->text();
    for (const char* t : {"安全绑定", "支付宝账号", "微信账号", "保证金", "未绑定", "1元",
                          "需要达成以上任一条件才可以使用私信评论功能"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(t))) << t;
    // Waits for the sheet to finish opening, so that the picture and the click on the cross meet
    // it in its final place.
    ASSERT_TRUE(waitOpened(dialog));
    save(&window, "secure_binding_dialog.png");
    // The cross starts nothing and takes the dialog's logic with it.
    click(dialog->closeButton());
    ASSERT_TRUE(waitUntil([&] { return newestDialog() == nullptr; }));
    EXPECT_TRUE(bridge.states.isEmpty());
    EXPECT_TRUE(service.requestsFor("GETALIAUTHURL").isEmpty());
    EXPECT_FALSE(di().isRegistered<SecureBindingDialogLogic>());

    // "前往绑定" of WeChat asks WeChat and closes at once; the answer binds after the dialog went.
    showSecureBindingDialog(&window);
    ASSERT_TRUE(waitUntil([&] { return newestDialog() != nullptr; }));
    click(qobject_cast<QAbstractButton*>(newestDialog()->actionFor("微信账号")));
    // Both halves matter: the dialog has gone, and exactly one request reached the bridge, which
    // had none before.
    ASSERT_TRUE(waitUntil([&] { return newestDialog() == nullptr && bridge.states.size() == 1; }));
    Q_EMIT bridge.weChatAuthorized("code-late", bridge.states[0]);
    // The logic was taken from the container with the dialog, yet the waiting request still sends
    // its code. It must not lean on the dialog being alive.
    ASSERT_TRUE(waitUntil([&] { return codesSent() == QStringList({"code-late"}); }));
    // "前往钱包" closes and opens the wallet.
    showSecureBindingDialog(&window);
    ASSERT_TRUE(waitUntil([&] { return newestDialog() != nullptr; }));
    click(qobject_cast<QAbstractButton*>(newestDialog()->actionFor("保证金")));
    ASSERT_TRUE(waitUntil([&] { return newestDialog() == nullptr; }));
    // The list has one entry, so the cross and the WeChat row did not navigate anywhere.
    EXPECT_EQ(navigation.calls, QStringList({"to /mine/wallet"}));
    // The prompt is static in the service class and is cleared here, so that a later test does not
    // open a dialog through it.
    ApiService::setSecureBindingPrompt({});
}

// ---- built-in emoji pictures ---------------------------------------------------------------------

TEST(BuiltInEmoji, EveryCodeHasItsOwnPackagedPicture) {
    const QHash<QString, QString>& table = EmojiUtil::instance().emojiMap();
    ASSERT_EQ(table.size(), 48);
    // Holds the raw pixels of each picture seen so far. Comparing pixels finds two codes that
    // share a picture even when their file names differ.
    QSet<QByteArray> seen;
    // A contact sheet of eight columns and six rows, with 56 pixels for each cell.
    QImage sheet(8 * 56, 6 * 56, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    for (int n = 1; n <= 48; ++n) {
        const QString code = QStringLiteral("[%1]").arg(n);
        ASSERT_EQ(table.value(code), QStringLiteral("assets/%1.png").arg(n));
        const QImage image = builtInEmojiImage(table.value(code));
        // Fatal, since the lines below read pixels and would have nothing to read from a null
        // picture.
        ASSERT_FALSE(image.isNull()) << n;
        EXPECT_EQ(image.size(), QSize(96, 96));
        // Opaque in the middle, clear in the corners: a round face.
        EXPECT_EQ(qAlpha(image.pixel(48, 50)), 255) << n;
        EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0) << n;
        // The byte array makes its own copy, so it stays valid after the picture goes out of scope
        // at the end of the round.
        const QByteArray bytes(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
        EXPECT_FALSE(seen.contains(bytes)) << "picture " << n << " repeats another";
        seen.insert(bytes);
        // Each face is drawn 48 pixels wide with a margin of 4. Picture 12 has index 11, which is
        // column 3 and row 1, so its corner lies at 3 * 56 + 4 = 172 and 1 * 56 + 4 = 60.
        p.drawImage(QRect(((n - 1) % 8) * 56 + 4, ((n - 1) / 8) * 56 + 4, 48, 48), image);
    }
    // The painter has to finish before the sheet is saved; it also must not outlive the image it
    // paints on.
    p.end();
    EXPECT_TRUE(sheet.save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/emoji_builtin_sheet.png")));
    // The number just past the table gives a null picture instead of some fallback.
    EXPECT_TRUE(builtInEmojiImage("assets/49.png").isNull());
}

TEST(BuiltInEmoji, ThePanelWithoutSetsOffersThemAndTheInputDrawsThem) {
    // Declared before the column, so it is destroyed after the panel that points at it.
    MessageChatController controller(QStringLiteral("10002"));
    QWidget column;
    auto* layout = new QVBoxLayout(&column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* field = new RichInput;
    field->setFixedHeight(40);
    QFont f = field->font();
    f.setPixelSize(14);
    field->setFont(f);
    // Adding the field to the layout makes the column its parent, and the panel below is handed
    // over the same way. Neither is deleted by the test.
    layout->addWidget(field);
    QString picked;
    // A pick is both remembered and put into the field, so one click checks the name that is
    // handed out and what the field makes of it.
    auto* panel = new ChatEmojiPanel(&controller, [&](const QString& name) {
        picked = name;
        field->insertText(name);
    });
    layout->addWidget(panel);
    column.resize(420, 340);
    column.show();
    QCoreApplication::processEvents();
    // No sets are loaded: the grid holds the 48 built-in pictures, in code order.
    QWidget* grid = panel->grid();
    ASSERT_TRUE(grid);
    const int w = grid->width();
    const int cols = EmojiPanelLayout::columnsFor(w);
    // Cell width: what is left of the grid after both side margins and the gaps between columns,
    // shared equally. It repeats the grid's own sum so that the click can be aimed.
    const double cell =
        (w - 2.0 * EmojiPanelLayout::sideMargin - (cols - 1) * EmojiPanelLayout::columnSpacing) / cols;
    // Room for ten rows is what 48 pictures take at five columns: nine full rows hold 45 and the
    // last three need a tenth.
    EXPECT_GE(grid->heightForWidth(w), int(EmojiPanelLayout::sideMargin + 10 * cell));
    // Four cells and four gaps to the right of the margin, then half a cell further, in the first
    // row. This is the middle of the fifth cell and presumes at least five columns.
    const QPoint fifth(
        int(EmojiPanelLayout::sideMargin + 4 * (cell + EmojiPanelLayout::columnSpacing) + cell / 2),
        int(EmojiPanelLayout::sideMargin + cell / 2));
    QTest::mouseClick(grid, Qt::LeftButton, {}, fifth);
    EXPECT_EQ(picked, "[5]");
    field->insertText("好耶[12]");
    // The picked code and the one inside the inserted text both read back as codes, so text()
    // gives what would be sent and not what is drawn.
    EXPECT_EQ(field->text(), "[5]好耶[12]");
    // Each code is one element drawn from its picture: one backspace removes it whole.
    EXPECT_FALSE(field->imageFor("assets/12.png").isNull());
    ASSERT_TRUE(waitUntil([&] { return picturesSettled(&column); }, kPicturesWaitMs));
    save(&column, "chat_emoji_builtin_panel.png");
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), "[5]好耶");
}

// ---- the question box --------------------------------------------------------------------------

class AskPage : public ChatServiceFixture {
protected:
    AskPage() : ChatServiceFixture(true) {}
    void SetUp() override {
        ChatServiceFixture::SetUp();
        // A fatal check in the base leaves only the base function. Without this test the set-up
        // would go on with a fixture that is half built.
        if (HasFatalFailure())
            return;
        // Each event is kept as kind/value/id, with an empty part where there is none:
        // messageTopRefresh/1/ has a value and no id, messageListRefresh//10001 the other way
        // round. The subscription is stored because the listening ends when it is given up.
        subscription = EventBusUtils::instance().on(&context, [this](const EventbusEntity& e) {
            events << nameOf(e.kind) + "/" + e.value.value_or(QString()) + "/" + e.id();
        });
    }
    // Listening stops first, so nothing is recorded during the clean-up. The page goes before the
    // logics it uses, and the base closes last.
    void TearDown() override {
        subscription = {};
        page.reset();
        di().remove<AskListLogic>(AskListLogic::tagFor(AskLogic::kReceived));
        di().remove<AskListLogic>(AskListLogic::tagFor(AskLogic::kReplied));
        di().remove<AskLogic>();
        ChatServiceFixture::TearDown();
    }
    // Opens the page the way a route does, binding first. Without an index the parameter is left
    // out altogether, and the page starts on the received tab. The returned view belongs to the
    // fixture and lasts until the page is replaced or reset.
    AskView* open(const QString& index = {}) {
        RouteInfo info;
        info.name = QStringLiteral("/message/ask");
        if (!index.isEmpty())
            info.parameters.insert(QStringLiteral("index"), index);
        PageRegistry::instance().binding(BindingName::AskBinding)(info);
        page.reset(PageRegistry::instance().page(PageName::AskView)(info));
        page->resize(420, 760);
        page->show();
        return qobject_cast<AskView*>(page.get());
    }
    // Both tabs use the same logic class, so the command's tag tells the two instances apart. The
    // page must have been opened before, since the binding puts them there.
    AskListLogic* list(const QString& command) {
        return di().find<AskListLogic>(AskListLogic::tagFor(command));
    }
    QStringList ids(const QString& command) {
        QStringList out;
        for (const OcAskModel& a : list(command)->pagingState().dataList)
            out << a.id.value_or(QString());
        return out;
    }

    std::unique_ptr<QWidget> page;
    QObject context;
    EventSubscription subscription;
    QStringList events;
};

TEST_F(AskPage, TheReceivedTabLoadsWithItsCountsAndIgnoringReloadsIt) {
    AskView* view = open();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->currentIndex(), 0);
    ASSERT_TRUE(
        waitUntil([&] { return list(AskLogic::kReceived)->pagingState().dataList.size() == 10; }, 10000));
    // The replied tab waits until it is first shown.
    EXPECT_TRUE(service.requestsFor("PAGEREPLIEDASKS").isEmpty());
    // Every load tells the counters, then the tab counts arrive from MSGFLAG.
    EXPECT_EQ(events.mid(0, 3),
              QStringList({"messageTopRefresh/1/", "messageBottomRefresh/1/", "messageListRefresh//10001"}));
    // The count is text, and the badge follows it: "1" shows one on the received tab, while "0"
    // keeps the replied tab bare.
    ASSERT_TRUE(waitUntil([&] { return di().find<AskLogic>()->receivedCount() == "1"; }));
    EXPECT_EQ(di().find<AskLogic>()->repliedCount(), "0");
    EXPECT_TRUE(view->tabBar()->badgeShown(0));
    EXPECT_FALSE(view->tabBar()->badgeShown(1));
    ASSERT_TRUE(waitUntil([&] { return picturesSettled(view); }, kPicturesWaitMs));
    save(view, "ask_received.png");

    // Ignoring an ask drops it at the service and reloads the list from page 1.
    const QString first = ids(AskLogic::kReceived).first();
    // Waiting for the ignore also waits for the reload, so the list can be checked straight
    // afterwards.
    EXPECT_TRUE(await(di().find<AskLogic>()->ignore(first)));
    EXPECT_EQ(feedback.toasts.last().text, "操作成功");
    EXPECT_FALSE(ids(AskLogic::kReceived).contains(first));
    // Still a full page: the service had more than ten asks, and the next one moved up into the
    // gap.
    EXPECT_EQ(ids(AskLogic::kReceived).size(), 10);
    // One request from opening the page and one from the reload.
    EXPECT_EQ(service.requestsFor("PAGERECEIPTASKS").size(), 2);
    EXPECT_EQ(service.requestsFor("PAGERECEIPTASKS")
                  .last()
                  .toMap()["envelope"]
                  .toMap()["Command"]
                  .toMap()["PAGERECEIPTASKS"]
                  .toMap()["page"],
              1);
    // A failed ignore changes nothing more.
    service.fault({{"command", "OCASKSDELETE"},
                   {"body", R"({"Result":-1,"Message":"失败"})"},
                   {"contentType", "application/json"}});
    EXPECT_FALSE(await(di().find<AskLogic>()->ignore(ids(AskLogic::kReceived).first())));
    EXPECT_EQ(service.requestsFor("PAGERECEIPTASKS").size(), 2);

    // A failed counter request shows no badges.
    service.fault({{"command", "MSGFLAG"}, {"status", 500}});
    await(di().find<AskLogic>()->loadNum());
    EXPECT_FALSE(view->tabBar()->badgeShown(0));
}

TEST_F(AskPage, TheRepliedTabOpensByIndexAndRowsOpenTheirDetail) {
    AskView* view = open("1");
    EXPECT_EQ(view->currentIndex(), 1);
    ASSERT_TRUE(
        waitUntil([&] { return list(AskLogic::kReplied)->pagingState().dataList.size() == 10; }, 10000));
    EXPECT_TRUE(service.requestsFor("PAGERECEIPTASKS").isEmpty());
    ASSERT_TRUE(waitUntil([&] { return picturesSettled(view); }, kPicturesWaitMs));
    save(view, "ask_replied.png");
    // Load-more brings the second page.
    await(list(AskLogic::kReplied)->loadMoreData());
    // Ten from the first page and two more appended behind them.
    EXPECT_EQ(list(AskLogic::kReplied)->pagingState().dataList.size(), 12);

    const OcAskModel replied = list(AskLogic::kReplied)->pagingState().dataList.first();
    // The flag picks which of the two ids goes into the address: AskId when false, the row's own
    // id when true.
    EXPECT_EQ(AskView::detailRoute(replied, false, 77),
              "/oc/ask/detail?askId=" + *replied.AskId + "&timeTag=77");
    // If both ids were equal, the two route checks could not tell a mix-up from the right choice.
    EXPECT_NE(*replied.AskId, *replied.id);
    EXPECT_EQ(AskView::detailRoute(replied, true, 77), "/oc/ask/detail?askId=" + *replied.id + "&timeTag=77");
    auto* rows = view->findChild<QWidget*>("askRepliedList")->findChild<VirtualListView*>();
    ASSERT_TRUE(rows);
    Q_EMIT rows->itemClicked(0);
    ASSERT_EQ(navigation.calls.size(), 1);
    // The real time tag comes from the moment of the click, so only the part in front of it can be
    // compared.
    EXPECT_TRUE(navigation.calls[0].startsWith("to /oc/ask/detail?askId=" + *replied.AskId + "&timeTag="));
    // Switching to the received tab loads it then.
    click(view->tabBar());
    // Aims at the first tab's own rectangle, so the click finds it wherever the bar has placed it.
    QTest::mouseClick(view->tabBar(), Qt::LeftButton, {}, view->tabBar()->tabRect(0).center());
    EXPECT_EQ(view->currentIndex(), 0);
    ASSERT_TRUE(waitUntil([&] { return !ids(AskLogic::kReceived).isEmpty(); }, 10000));
}

// A received or a replied ask of a body's length is broken into lines once per width: the list
// asks its cards' heights again and again as it lays itself out, and paints them at every scroll.
TEST_F(AskPage, ALongAskIsBrokenIntoLinesOncePerWidthOnBothTabs) {
    for (const LongTextCase& c : longTextCases(QStringLiteral("下雨天适合在窗边画画吗？ok "))) {
        for (const bool received : {true, false}) {
            // One complete ask in which only the body changes from case to case, so a difference
            // in the number of line breaks comes from the text.
            const QVariantMap ask{{"id", "5001"},
                                  {"AskId", "3001"},
                                  {"MemberId", "10023"},
                                  {"FirstName", "青柠"},
                                  {"Face", "demo/avatar.png"},
                                  {"Contents", c.text},
                                  {"IsReply", "0"},
                                  {"OCid", "801"},
                                  {"OCName", "白夜"},
                                  {"ReOCName", "阿离"},
                                  {"ReOCFace", "demo/avatar.png"},
                                  {"AccTimeTitle", "12-03"}};
            // Queued before the page is opened, because opening starts the load that uses up this
            // one answer. A list of one row means one card to look for.
            service.answerOnce(
                received ? "PAGERECEIPTASKS" : "PAGEREPLIEDASKS",
                QVariantMap{{"row_count", 1}, {"page", 1}, {"total_pages", 1}, {"list", QVariantList{ask}}});
            AskView* view = open(received ? "0" : "1");
            ASSERT_TRUE(view);
            const std::string name = std::string(c.name) + (received ? " received" : " replied");
            // Takes any card type, since the two tabs show different classes that have to meet the
            // same limit.
            const auto check = [&](auto* card) {
                expectMeasuredOncePerWidth(card, 4 * c.text.size(), name.c_str(), [card] {
                    // What a list laying itself out again asks.
                    card->heightForWidth(card->width());
                    card->sizeHint();
                    card->updateGeometry();
                    QCoreApplication::processEvents();
                });
            };
            if (received) {
                MessageReceiptAskCard* card = nullptr;
                // The card is created only when the answer has come and the list is laid out. The
                // search stores it as it goes, so the pointer is ready once the wait ends.
                ASSERT_TRUE(waitUntil([&] {
                    return (card = view->findChild<MessageReceiptAskCard*>()) != nullptr;
                })) << name;
                check(card);
            } else {
                MessageRepliedAskCard* card = nullptr;
                ASSERT_TRUE(waitUntil([&] {
                    return (card = view->findChild<MessageRepliedAskCard*>()) != nullptr;
                })) << name;
                check(card);
            }
            // Everything the page put into the container is removed before the next round. A list
            // logic left over would still hold the ask with the previous text.
            page.reset();
            di().remove<AskListLogic>(AskListLogic::tagFor(AskLogic::kReceived));
            di().remove<AskListLogic>(AskListLogic::tagFor(AskLogic::kReplied));
            di().remove<AskLogic>();
        }
    }
}

} // namespace

// ---- two signed-in clients through the local service ---------------------------------------------

namespace {

// A second member signed in by code, speaking the gateway and the push socket directly.
class SecondClient {
public:
    // Keeps a reference, so the service must outlive the client. In the tests the fixture owns the
    // service and the client is a local.
    explicit SecondClient(LocalService& service) : _service(service) {}
    // Asks for the code, logs in with it, then opens the push socket. The session and user id are
    // set before the socket opens because the binding message needs the id. True means that the
    // socket is connected, not yet that the service has handled the binding.
    bool signIn(const QString& phone) {
        gateway("MZSMS", {{"Num", phone}});
        const QVariantMap answer = gateway("LOGINCODE", {{"UserName", phone}, {"Password", "246810"}});
        const QVariantMap data = answer.value("Data").toMap();
        session = data.value("SessionId").toString();
        uid = data.value("Uid").toString();
        // A refused login leaves these empty, and the client gives up before it opens a socket for
        // nobody.
        if (session.isEmpty() || uid.isEmpty())
            return false;
        // Both handlers are attached before the socket is opened, so neither the connection nor an
        // early frame can be missed. Only the Data part of a frame is kept; a text that cannot be
        // parsed becomes an empty entry.
        QObject::connect(&_socket, &QWebSocket::textMessageReceived, [this](const QString& text) {
            const QVariant v = json::parse(text.toUtf8()).value_or(QVariant());
            frames << v.toMap().value("Data").toMap();
        });
        // Names the user as soon as the connection stands, since nothing can be sent before that.
        QObject::connect(&_socket, &QWebSocket::connected, [this] {
            _socket.sendTextMessage(QString::fromUtf8(json::write(
                QVariantMap{{"Command", QVariantMap{{"BINGCLIENT", QVariantMap{{"lUid", uid}}}}}})));
        });
        _socket.open(QUrl(_service.pushUrl()));
        return waitUntil([this] { return _socket.state() == QAbstractSocket::ConnectedState; });
    }
    // Sends one command in the gateway's envelope with the current session, which is still empty
    // during sign-in. An answer that is not a map comes back empty, so its Result reads as 0 and
    // never as the 1 that means success.
    QVariantMap gateway(const QString& command, const QVariantMap& params) {
        return _service
            .control(
                "/gateway",
                {{"SessionId", session}, {"Version", qint64(2)}, {"Command", QVariantMap{{command, params}}}})
            .toMap();
    }
    // Finds the first frame of the given type that has the value either on itself or on an entry
    // of its lists. It returns whichever carried it, so the caller can read the sender's id from
    // the same map. An empty map means not arrived yet, which makes it fit for polling.
    QVariantMap frameWith(const QString& eventType, const QString& key, const QString& value) const {
        for (const QVariantMap& f : frames) {
            if (f.value("eventType") != eventType)
                continue;
            if (f.value(key) == value)
                return f;
            for (const QVariant& m : f.value("lists").toList())
                if (m.toMap().value(key) == value)
                    return m.toMap();
        }
        return {};
    }
    QString session, uid;
    QList<QVariantMap> frames;

private:
    LocalService& _service;
    QWebSocket _socket;
};

class TwoClients : public ChatServiceFixture {
protected:
    TwoClients() : ChatServiceFixture(true) {}
    void SetUp() override {
        ChatServiceFixture::SetUp();
        if (HasFatalFailure())
            return;
        ZorvConfig::setPassNewer(QStringLiteral("1"));
        // The socket object is shared by the whole program. Starting it afresh keeps connections
        // and reconnect counts of earlier tests out of this one.
        WebSocketUtils::instance().resetForTests();
    }
    // The page and both controllers go while the socket still exists, then the socket is closed
    // and reset, and the base comes last. The partner's id must still be the one the chat was
    // registered under, or its tag would not match.
    void TearDown() override {
        page.reset();
        di().remove<MessageChatController>(MessageChatController::tagFor(partner));
        di().remove<MessageIndexController>();
        WebSocketUtils::instance().closeSocket();
        WebSocketUtils::instance().resetForTests();
        ChatServiceFixture::TearDown();
    }
    // The result points into the controller's own groups, which change as messages arrive. Callers
    // therefore look it up again after a wait. Groups without messages are skipped.
    const MessageChatEntity* shown(MessageChatController* c, const QString& content) const {
        for (const MessageChatModel& g : c->dayGroups())
            if (g.chatLogs)
                for (const MessageChatEntity& m : *g.chatLogs)
                    if (m.content == content)
                        return &m;
        return nullptr;
    }
    // How many times the app's member has bound a push connection to itself.
    int appBindings() {
        int n = 0;
        for (const QVariant& f : service.push({{"action", "state"}})["received"].toList())
            if (f.toMap()["Command"].toMap()["BINGCLIENT"].toMap()["lUid"] == "10001")
                ++n;
        return n;
    }
    // Counts instead of finding, because a message fetched again after a push could appear twice,
    // and shown() would not notice.
    int timesShown(MessageChatController* c, const QString& content) const {
        int n = 0;
        for (const MessageChatModel& g : c->dayGroups())
            if (g.chatLogs)
                for (const MessageChatEntity& m : *g.chatLogs)
                    n += m.content == content ? 1 : 0;
        return n;
    }
    std::unique_ptr<QWidget> page;
    QString partner;
};

// Two members go on chatting while the app's push connection is refused. Once it is back, the
// open chat and the conversation list fetch what no push brought: every message shows once and
// is stored.
TEST_F(TwoClients, MessagesSentWhileThePushIsDownShowOnceItIsBack) {
    SecondClient other(service);
    ASSERT_TRUE(other.signIn("13800002222"));
    partner = other.uid;
    PageRegistry::instance().binding(BindingName::MessageIndexBinding)(RouteInfo{});
    auto* list = di().find<MessageIndexController>();
    auto* c =
        di().put(std::make_unique<MessageChatController>(partner), MessageChatController::tagFor(partner));
    // The first binding must be in and the opening sync over. A message that appears after this
    // point was brought by the push, which the next message confirms.
    ASSERT_TRUE(
        waitUntil([&] { return appBindings() == 1 && !c->isOpening() && !c->isSyncRunning(); }, 10000));
    ASSERT_EQ(other.gateway("SENDMSG", {{"MemberId", "10001"}, {"type", "txt"}, {"Content", "断线前"}})
                  .value("Result")
                  .toInt(),
              1);
    ASSERT_TRUE(waitUntil([&] { return timesShown(c, "断线前") == 1; }, 10000));

    // Refusing comes before dropping. The other way round, the app could reconnect in between and
    // receive the messages by push after all.
    service.push({{"action", "mode"}, {"mode", "refuse"}});
    service.push({{"action", "drop"}});
    ASSERT_TRUE(waitUntil([] { return !WebSocketUtils::instance().isConnected(); }, 10000));
    QStringList sent;
    for (int i = 1; i <= 25; ++i) {
        sent << QStringLiteral("断线中 %1").arg(i);
        ASSERT_EQ(other.gateway("SENDMSG", {{"MemberId", "10001"}, {"type", "txt"}, {"Content", sent.last()}})
                      .value("Result")
                      .toInt(),
                  1);
    }
    for (int i = 1; i <= 3; ++i) {
        sent << QStringLiteral("我这边也发了 %1").arg(i);
        // Sending goes through the gateway and not the push socket, so the app's member can still
        // write while the push is down.
        ASSERT_TRUE(await(c->doSendEmoji(sent.last())));
    }
    // At least one attempt to reconnect was refused before the push comes back.
    ASSERT_TRUE(waitUntil([] { return WebSocketUtils::instance().reconnectTimes() >= 2; }, 10000));
    // Proves that the message was really missed; without this the later checks could pass on a
    // connection that had never failed.
    EXPECT_EQ(timesShown(c, sent.first()), 0);
    service.push({{"action", "mode"}, {"mode", "accept"}});
    ASSERT_TRUE(waitUntil([&] { return appBindings() == 2; }, 10000));

    ASSERT_TRUE(waitUntil(
        [&] {
            // Exactly once for each of the 28 texts: zero means a gap in what was fetched, two
            // means a message added twice.
            return std::all_of(sent.begin(), sent.end(),
                               [&](const QString& t) { return timesShown(c, t) == 1; });
        },
        10000))
        << "shown: " << c->messageIds().size();
    EXPECT_EQ(timesShown(c, "断线前"), 1);
    // 25 from the other member, 3 from the app's own and the one from before the break make 29,
    // with nothing else in the chat.
    EXPECT_EQ(c->messageIds().size(), sent.size() + 1);
    const QString conversation = MessageChatController::conversationIdFor("10001", partner);
    // The store is checked separately from the screen and is given time, as it may be written
    // later than the chat shows the message.
    EXPECT_TRUE(waitUntil([&] { return await(store()->getMessageCount(conversation)) == sent.size() + 1; }));
    // The conversation list shows the newest message, sent while the push was down.
    ASSERT_TRUE(waitUntil(
        [&] {
            // The row is found by the partner's id. The expected text is the app member's own last
            // message, so the list has to take in sent messages as well as received ones.
            for (const MessageListModel& row : list->pagingState().dataList)
                if (row.mbr_id == partner)
                    return row.content == sent.last();
            return false;
        },
        10000));
}

TEST_F(TwoClients, OneSendsTheOtherReceivesAndSeesTheRecall) {
    SecondClient other(service);
    ASSERT_TRUE(other.signIn("13800002222"));
    partner = other.uid;

    // The app's member opens the conversation with the second client.
    RouteInfo info;
    info.name = QStringLiteral("/message/chat");
    info.parameters.insert(QStringLiteral("uid"), partner);
    PageRegistry::instance().binding(BindingName::MessageChatBinding)(info);
    page.reset(PageRegistry::instance().page(PageName::MessageChatPage)(info));
    auto* chat = qobject_cast<MessageChatPage*>(page.get());
    chat->resize(420, 760);
    chat->show();
    MessageChatController* c = chat->controller();
    // The opening sync and the first page must be finished, so that they cannot be what brings the
    // message sent below.
    ASSERT_TRUE(waitUntil([c] { return !c->isSyncing() && c->meAndPart() && !c->isLoadingMore(); }, 10000));
    ASSERT_TRUE(waitUntil([] { return WebSocketUtils::instance().isConnected(); }, 10000));
    // The service hands a user's pushes to a connection once it has named its user.
    ASSERT_TRUE(waitUntil([this] { return service.pushBound(QStringLiteral("10001")); }, 10000));

    // The second client writes; the open chat shows it from the push.
    const QVariantMap sent =
        other.gateway("SENDMSG", {{"MemberId", "10001"}, {"type", "txt"}, {"Content", "在吗？想约稿"}});
    ASSERT_EQ(sent.value("Result").toInt(), 1) << sent.value("Message").toString().toStdString();
    // The answer's Data is the id of the new message. It is needed for the recall and to find the
    // row in the store.
    const QString theirs = sent.value("Data").toString();
    ASSERT_TRUE(waitUntil([&] { return shown(c, "在吗？想约稿") != nullptr; }, 10000));
    EXPECT_EQ(*shown(c, "在吗？想约稿")->mbr_id, partner);

    // The app's member answers from the page; the second client receives it on its socket.
    chat->inputBar()->field()->setText(QStringLiteral("在的，请说"));
    QTest::mouseClick(chat->inputBar()->sendButton(), Qt::LeftButton);
    EXPECT_TRUE(c->canChat());
    // Two, because the other client's message went through the same service and was recorded
    // first. If the app's message never leaves, the last toast is printed to tell why.
    ASSERT_TRUE(waitUntil([&] { return service.requestsFor("SENDMSG").size() == 2; }))
        << (feedback.toasts.isEmpty() ? std::string() : feedback.toasts.last().text.toStdString());
    ASSERT_TRUE(
        waitUntil([&] { return !other.frameWith("NEWMSGCHAT", "content", "在的，请说").isEmpty(); }, 10000));
    EXPECT_EQ(other.frameWith("NEWMSGCHAT", "content", "在的，请说").value("mbr_id"), "10001");
    ASSERT_TRUE(waitUntil([&] { return shown(c, "在的，请说") != nullptr; }, 10000));

    // The second client recalls its message: the chat shows it recalled, the store keeps it so.
    const QVariantMap undone = other.gateway("UNDOCHAT", {{"EId", theirs}});
    ASSERT_EQ(undone.value("Result").toInt(), 1);
    // The message stays in the chat and only its mark changes. The first half guards against a
    // null pointer should it be missing for a moment.
    ASSERT_TRUE(waitUntil([&] { return shown(c, "在吗？想约稿") && shown(c, "在吗？想约稿")->IsUndo == "1"; },
                          10000));
    ASSERT_TRUE(waitUntil([&] {
        // Reads the database file directly, so the mark has to have been written and not just held
        // by the controller.
        return RawDb(dbPath()).value("SELECT is_undo FROM chat_message WHERE e_id = " + theirs) == "1";
    }));
    // Its own recall of a message it did not write is refused.
    const QString mine = *shown(c, "在的，请说")->eId;
    EXPECT_NE(other.gateway("UNDOCHAT", {{"EId", mine}}).value("Result").toInt(), 1);
    ASSERT_TRUE(waitUntil([&] { return picturesSettled(chat); }, kPicturesWaitMs));
    // Taken last, so the picture shows the recalled message and the app member's reply together.
    save(chat, "chat_two_clients.png");
}

} // namespace

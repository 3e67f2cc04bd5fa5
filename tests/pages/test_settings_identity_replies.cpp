// The unbinding page, the identity page with the label application, and the goods-reply manager
// against the local service: what each sends, what the service then keeps, and what each page
// shows after a refusal.
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/widgets/elided_lines.h"
#include "kavri_app/component/widgets/long_text.h"
#include "kavri_app/component/widgets/placeholder_views.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/manager/user_manager.h"
#include "kavri_app/models/member_self_entity.h"
#include "kavri_app/pages/settings/autoreply/manage_auto_reply/manage_auto_reply.h"
#include "kavri_app/pages/settings/binding/setting_binding.h"
#include "kavri_app/pages/settings/binding/unbind.h"
#include "kavri_app/pages/settings/identity_auth/identity_auth.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/service/api_service_account.h"
#include "kavri_app/service/api_service_account_settings.h"
#include "kavri_app/utils/bounded_text.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"
#include "pages/topic_pages_fixture.h"
#include "support/long_text_checks.h"
#include "support/window_layers.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <algorithm>

using namespace kavri;
using namespace kavri::testing;

namespace {

// Adds event recording and a few widget helpers to the topic pages fixture. The tests open a page
// with openRoute, act through its widgets or its controller, and then compare what was recorded:
// the requests the service received, feedback.toasts, and the routes and backs kept in opened.
class SettingsMore : public TopicPagesFixture {
protected:
    void SetUp() override {
        TopicPagesFixture::SetUp();
        // The context object, the returned subscription and the list are members, because the
        // handler writes to heard through this and so needs the fixture to be there when an event
        // comes.
        sub = EventBusUtils::instance().on(&heardContext, [this](const EventbusEntity& e) { heard << e; });
    }
    // Asks the service anew at each call instead of reading a page's controller, so two calls
    // around an action show what the service itself changed.
    std::optional<MemberSelfEntity> member() { return await(accountApi().getMemberSelf()); }
    // Waits for the dialog, presses its confirm button and waits until the window has no
    // ConfirmDialog left, so a later lookup cannot pick up the old one. The ASSERT macros return
    // from this helper alone, which is why it returns void; the calling test carries on after a
    // failure here.
    static void confirmDialog(QWidget* page) {
        ConfirmDialog* dialog = nullptr;
        ASSERT_TRUE(
            waitUntil([&] { return (dialog = page->window()->findChild<ConfirmDialog*>()) != nullptr; }));
        dialog->bar()->confirmButton()->click();
        ASSERT_TRUE(waitUntil([&] { return page->window()->findChild<ConfirmDialog*>() == nullptr; }));
        settle();
    }
    // Searches from the window and not from root, so a row of the page and a button of a dialog
    // laid over it are both found. Hidden areas are passed over, and where several visible ones
    // share the name the last one is tapped.
    static void tapNamed(QWidget* root, const QString& name) {
        TapArea* tap = nullptr;
        for (auto* t : root->window()->findChildren<TapArea*>(name))
            if (t->isVisibleTo(root->window()))
                tap = t;
        ASSERT_NE(tap, nullptr) << name.toStdString();
        tap->tap();
        settle();
    }
    // What the page shows now: a rebuild leaves the replaced labels hidden until they go.
    static QString labelText(QWidget* root, const QString& name) {
        for (QLabel* l : root->findChildren<QLabel*>(name))
            if (l->isVisibleTo(root))
                return l->text();
        // The marker keeps "no visible label of this name" apart from a label whose text is empty.
        return "<none>";
    }
    // The texts come in the order they were shown, so comparing the whole list checks number and
    // order, while contains() only checks that a text is there.
    QStringList toastTexts() const {
        QStringList out;
        for (const auto& t : feedback.toasts)
            out << t.text;
        return out;
    }
    // Counts since SetUp: the list is not emptied between the steps of a test. is() yields a bool,
    // which adds 1 for a match and 0 otherwise.
    int bus(EventKind kind) const {
        int n = 0;
        for (const EventbusEntity& e : heard)
            n += e.is(kind);
        return n;
    }

    QObject heardContext;
    EventSubscription sub;
    QList<EventbusEntity> heard;
};

} // namespace

// ---- unbinding ---------------------------------------------------------------------------------------

TEST_F(SettingsMore, TheUnbindPageNamesItsKindsConditionsAndWithoutAKindDoesNothing) {
    // One row for each kind and a last one without a kind, whose title falls back to the bare word
    // and which has neither heading nor conditions.
    const struct {
        const char* type;
        const char* title;
        int conditions;
    } cases[] = {{"微信", "微信解绑", 3}, {"支付宝", "支付宝解绑", 2}, {"", "解绑", 0}};
    for (const auto& t : cases) {
        QMap<QString, QString> p;
        // An empty string starts with its terminator, so the last row leaves the parameter out of
        // the route instead of passing an empty one.
        if (*t.type)
            p.insert("type", QString::fromUtf8(t.type));
        di().remove<UnbindLogic>(); // each opening its own route's controller
        auto* page = openRoute<UnbindView>("/settings/binding/unbind", PageName::UnbindView,
                                           BindingName::UnbindBinding, p);
        settle();
        auto* bar = page->findChild<TitleBar*>();
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(page->findChild<QLabel*>() != nullptr);
        EXPECT_EQ(page->findChildren<QLabel*>("unbindCondition").size(), t.conditions) << t.type;
        EXPECT_EQ(page->findChild<QLabel*>("unbindHeading") != nullptr, t.conditions > 0) << t.type;
        // The bar may hold several labels, so the title is looked for among them all instead of in
        // the first one found.
        bool titled = false;
        for (auto* l : bar->findChildren<QLabel*>())
            titled = titled || l->text() == QString::fromUtf8(t.title);
        EXPECT_TRUE(titled) << t.type;
        // Without a kind the dialog still opens and can be confirmed, but nothing may follow. The
        // two rounds before this one confirm nothing, so the empty request lists and the zero
        // backs hold for the whole loop.
        if (!*t.type) {
            page->confirm();
            confirmDialog(page);
            settle();
            EXPECT_TRUE(service.requestsFor("CANCELBINDWXPAY").isEmpty());
            EXPECT_TRUE(service.requestsFor("CANCELBINDALIPAY").isEmpty());
            EXPECT_EQ(opened.backs, 0);
        }
        // The condition count names the picture, which gives settings_unbind_3, settings_unbind_2
        // and settings_unbind_0.
        shot(page, QString("settings_unbind_%1").arg(*t.type ? t.conditions : 0));
    }
}

TEST_F(SettingsMore, AnUnbindClosesOnlyOnceTheServerReleasedTheAccountAndTheBindingPageReadsAgain) {
    // The precondition of the whole test: without a bound account the first unbinding would be
    // refused just like the second.
    ASSERT_FALSE(ValueUtil::orEmpty(member()->ali_openid).isEmpty()) << "the demo account's Alipay is bound";
    auto* page = openRoute<UnbindView>("/settings/binding/unbind", PageName::UnbindView,
                                       BindingName::UnbindBinding, {{"type", "支付宝"}});
    page->confirm();
    // The dialog is looked up here just to see that it carries labels; confirmDialog finds it
    // again and presses its button.
    ConfirmDialog* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = page->window()->findChild<ConfirmDialog*>()) != nullptr; }));
    EXPECT_TRUE(dialog->findChildren<QLabel*>().size() > 0);
    confirmDialog(page);
    // The page goes back after the answer, so once backs is 1 the service's own record must
    // already be without ali_openid.
    ASSERT_TRUE(waitUntil([&] { return opened.backs == 1; }));
    EXPECT_TRUE(ValueUtil::orEmpty(member()->ali_openid).isEmpty());

    // Nothing left to release: the refusal shows and the page stays.
    di().remove<UnbindLogic>();
    auto* again = openRoute<UnbindView>("/settings/binding/unbind", PageName::UnbindView,
                                        BindingName::UnbindBinding, {{"type", "支付宝"}});
    again->confirm();
    confirmDialog(again);
    // The request list runs on through the test: the successful unbinding is the first entry, the
    // refused one the second.
    ASSERT_TRUE(waitUntil([&] { return service.requestsFor("CANCELBINDALIPAY").size() == 2; }));
    // Waiting for the request, then for an enabled button, and then settling gives a wrong close
    // time to happen before backs is read; it must still be the 1 of the first unbinding.
    ASSERT_TRUE(waitUntil([&] { return again->confirmButton()->isEnabled(); }));
    settle();
    EXPECT_EQ(opened.backs, 1);
    EXPECT_TRUE(toastTexts().contains("尚未绑定支付宝"));

    // The binding page reads the state again however the unbind page closed.
    service.control("/_test/state",
                    {{"settings.memberFields", QVariantMap{{"10001", QVariantMap{{"ali_openid", "2088"}}}}}});
    // The member has an ali_openid again from the state set above, so the page opens with a bound
    // account and the change below can go through the unbind route.
    auto* binding = openRoute<SettingBindingPage>("/settings/binding", PageName::SettingBindingPage,
                                                  BindingName::SettingBindingBinding, {});
    // The container knows the controller by its SettingBindingController type. The cast reaches
    // member() and gives null for another implementation, which the assertion catches.
    auto* logic = qobject_cast<SettingBindingLogic*>(di().find<SettingBindingController>());
    ASSERT_NE(logic, nullptr);
    ASSERT_TRUE(waitUntil([&] { return logic->member().has_value(); }));
    // Taken once the member has loaded, so the page's first read is already counted and exactly
    // one more is awaited.
    const int reads = service.requestsFor("SPACEINFO").size();
    // An empty QVariant is the result of a route that closed without handing anything back. The
    // second read therefore cannot depend on what the unbind page returns.
    opened.answers.insert(routeText("/settings/binding/unbind", {{"type", "支付宝"}}), QVariant());
    binding->change("支付宝账号");
    ASSERT_TRUE(waitUntil([&] { return service.requestsFor("SPACEINFO").size() == reads + 1; }))
        << opened.routes.join(" ").toStdString();
}

// ---- identity ----------------------------------------------------------------------------------------

TEST_F(SettingsMore, TheIdentityPageShowsBothStatesAndAFaceVerificationClosesOnlyAPromptedPage) {
    // Each round starts from service.reset(), which undoes the verification of the round before
    // and starts the request lists again. That is why both rounds can expect an unverified member
    // first and a single PASSREALVERIFICATION later.
    for (const bool prompted : {false, true}) {
        service.reset();
        QMap<QString, QString> p;
        if (prompted)
            p.insert("form", "dialog");
        di().remove<IdentityAuthLogic>();
        // The opened record is not reset with the service, so each round compares with the count
        // it started from.
        const int backs = opened.backs;
        auto* page = openRoute<IdentityAuthView>("/settings/identityAuth", PageName::IdentityAuthView,
                                                 BindingName::IdentityAuthBinding, p);
        auto* logic = page->controller();
        ASSERT_TRUE(waitUntil([&] { return logic->member().has_value(); }));
        settle();
        EXPECT_EQ(labelText(page, "realNameRowValue"), "<none>");
        EXPECT_EQ(labelText(page, "labelRowValue"), "<none>");
        if (!prompted) {
            // The desktop offers no face verification.
            feedback.toasts.clear();
            tapNamed(page, "realNameRow");
            EXPECT_EQ(toastTexts(), QStringList{"桌面端暂不支持支付宝人脸认证"});
            tapNamed(page, "labelRow");
            EXPECT_EQ(opened.last(), "/settings/identityLabelApplication");
            shot(page, "settings_identity_unverified");
        }
        // The event stands in for the face verification. The page has to hear it, send
        // PASSREALVERIFICATION and then show the member as verified.
        EventBusUtils::instance().emit(EventbusEntity::of(EventKind::faceAuthSuccess, QStringLiteral("1")));
        ASSERT_TRUE(waitUntil([&] { return logic->realVerified(); })) << prompted;
        settle();
        EXPECT_EQ(service.requestsFor("PASSREALVERIFICATION").size(), 1);
        EXPECT_EQ(labelText(page, "realNameRowValue"), "已认证");
        // A page opened with form=dialog was put up to ask for the verification, so it closes once
        // it has it; a page opened from the settings stays.
        EXPECT_EQ(opened.backs, backs + (prompted ? 1 : 0)) << prompted;
        if (!prompted) {
            // A verified row does nothing.
            const int routes = opened.routes.size();
            feedback.toasts.clear();
            tapNamed(page, "realNameRow");
            EXPECT_TRUE(toastTexts().isEmpty());
            EXPECT_EQ(opened.routes.size(), routes);
        }
    }
}

// A plain TEST is enough, since categorySummary is static and works on the text alone, without a
// service or a page.
TEST(IdentityLabels, TheSummaryNamesTheKnownCategoriesAndLeavesOthersEmpty) {
    // Empty and the text "null" both count as nothing chosen. Otherwise each id gives its name,
    // the names are joined by "、" and "领域" is added once at the end. An id without a name keeps
    // its place: "3,6" becomes an empty name, the separator and "写作", hence "、写作领域".
    const struct {
        const char* ids;
        const char* summary;
    } cases[] = {{"", "点击选择"},          {"null", "点击选择"},  {"5,6", "绘画、写作领域"},
                 {"5,7", "绘画、配音领域"}, {"3,6", "、写作领域"}, {"9", "手工领域"}};
    for (const auto& t : cases)
        EXPECT_EQ(IdentityLabelApplicationLogic::categorySummary(QString::fromUtf8(t.ids)),
                  QString::fromUtf8(t.summary))
            << t.ids;
}

// What a condition asks, of a body's length, is laid out once at each width the page asks about,
// however often it asks again.
TEST_F(SettingsMore, ALongConditionIsLaidOutOncePerWidth) {
    // A condition as the service really sends it is the base, so the cases below differ from it in
    // their content alone.
    const QVariantList seeded =
        await(ApiService::instance().call<QVariant>("APPLYMEMBERSIGNPANEL", {}))->toList();
    ASSERT_FALSE(seeded.isEmpty());
    for (const auto& c : longTextCases("发布作品不少于十幅且均为原创 ")) {
        QVariantMap condition = seeded.first().toMap();
        condition.insert("content", c.text);
        service.answerOnce("APPLYMEMBERSIGNPANEL", QVariantList{condition});
        auto* page = openRoute<IdentityLabelApplicationView>(
            "/settings/identityLabelApplication", PageName::IdentityLabelApplicationView,
            BindingName::IdentityLabelApplicationBinding, {});
        auto* logic = page->controller();
        ASSERT_TRUE(waitUntil([&] { return !logic->panel().isEmpty(); })) << c.name;
        settle();
        LongText* content = nullptr;
        // One condition is answered, so the visible label found here is the one that carries the
        // long text; labels hidden by a rebuild are passed over.
        for (LongText* t : page->findChildren<LongText*>("conditionContent"))
            if (t->isVisibleTo(page))
                content = t;
        // The lambda asks the row two levels above the text for its sizes, the way a layout does.
        // Those questions reach the text, and its count of laid-out characters must not grow with
        // them.
        expectLaidOutOncePerWidth(content, c.text, c.name, [content] {
            QWidget* row = content->parentWidget()->parentWidget();
            row->heightForWidth(row->width());
            row->sizeHint();
        });
        // The pages go before their controller is removed, so no page is left with a controller
        // that is gone. The next round then makes a new controller, which loads the next prepared
        // answer.
        pages.clear();
        di().remove<IdentityLabelApplicationLogic>();
        settle();
    }
}

TEST_F(SettingsMore, TheLabelApplicationChecksItsChoicesThenSubmitsOnceAndClosesAfterItsDialog) {
    // The member already holds the labels 5 and 7.
    MemberSelfEntity held = *member();
    // The labels are put into the record UserManager holds on the client, where the page and the
    // sheet find them; the service's own record is not touched.
    held.MemberSign = QStringLiteral("5,7");
    await(UserManager::instance().setUser(std::make_shared<MemberSelfEntity>(held)));
    auto* page = openRoute<IdentityLabelApplicationView>("/settings/identityLabelApplication",
                                                         PageName::IdentityLabelApplicationView,
                                                         BindingName::IdentityLabelApplicationBinding, {});
    auto* logic = page->controller();
    ASSERT_TRUE(waitUntil([&] { return !logic->panel().isEmpty(); }));
    settle();
    EXPECT_FALSE(logic->allPassed()) << "the real-name condition is not met";
    EXPECT_EQ(labelText(page, "categoryRowValue"), "绘画、配音领域");
    EXPECT_EQ(labelText(page, "goodsRowValue"), "点击选择");
    auto* submit = page->findChild<QPushButton*>("submitLabelButton");
    // The button names the unmet conditions but does not block: the clicks further down still send
    // the application.
    EXPECT_EQ(submit->text(), "未满足申请条件");
    shot(page, "settings_label_application");

    // The sheet starts from the held labels, keeps the order of picking, and refuses nothing chosen.
    page->openCategorySheet();
    IdentitySelectionBottomSheet* sheet = nullptr;
    // The sheet fills itself after it is opened, so both its presence and loaded() are awaited;
    // the null check comes first because the sheet may not be there yet.
    ASSERT_TRUE(waitUntil([&] {
        sheet = page->window()->findChild<IdentitySelectionBottomSheet*>();
        return sheet && sheet->loaded();
    }));
    settle();
    EXPECT_EQ(sheet->selection(), (QStringList{"5", "7"}));
    EXPECT_TRUE(sheet->findChild<QWidget*>("category_5")->property("chosen").toBool());
    EXPECT_FALSE(sheet->findChild<QWidget*>("category_6")->property("chosen").toBool());
    ASSERT_TRUE(waitOpened(sheet));
    shot(sheet->window(), "settings_label_sheet");
    // setSelection toggles. Starting from 5 and 7, these two calls leave nothing chosen, which
    // confirm() refuses. Choosing 6 and then 5 afterwards gives "6,5", the order of picking and
    // not of the numbers.
    sheet->setSelection("5");
    sheet->setSelection("7");
    feedback.toasts.clear();
    sheet->confirm();
    EXPECT_EQ(toastTexts(), QStringList{"请选择身份"});
    ASSERT_NE(page->window()->findChild<IdentitySelectionBottomSheet*>(), nullptr) << "the sheet stays";
    sheet->setSelection("6");
    sheet->setSelection("5");
    sheet->confirm();
    settle();
    EXPECT_EQ(logic->signId(), "6,5");

    // Goods first, then categories; the goods come from the selection route.
    logic->setSignId({});
    // With neither goods nor labels the goods are asked for; with goods set, the labels are. The
    // two toasts in this order show which check runs first, and neither call reaches the service.
    feedback.toasts.clear();
    EXPECT_FALSE(await(logic->applyMemberSign()));
    logic->setProId("7101");
    EXPECT_FALSE(await(logic->applyMemberSign()));
    EXPECT_EQ(toastTexts(), (QStringList{"请先选择商品", "请先选择身份"}));
    EXPECT_TRUE(service.requestsFor("APPLYMEMBERSIGN").isEmpty());
    logic->setSignId("5,6");
    // The prepared answer is what the selection route hands back when it closes; chooseGoods
    // stores it as it is, as a comma-separated list of ids.
    opened.answers.insert("/chowk/productSelection", QString("7101,7104"));
    await(page->chooseGoods());
    EXPECT_EQ(logic->proId(), "7101,7104");
    settle();
    EXPECT_EQ(labelText(page, "goodsRowValue"), "已选中");
    // Going back from the selection hands nothing and changes nothing.
    opened.answers.insert("/chowk/productSelection", QVariant());
    // An empty result must not be taken for an empty choice, or going back would wipe the goods
    // chosen before.
    await(page->chooseGoods());
    EXPECT_EQ(logic->proId(), "7101,7104");

    // Unmet conditions still send; the server takes it, the dialog shows, and its closing closes the page.
    page->findChild<QPushButton*>("submitLabelButton")->click();
    // The second click follows with no wait in between, while the first application is still on
    // its way. One request in the list shows that it was ignored.
    page->findChild<QPushButton*>("submitLabelButton")->click();
    QWidget* dialog = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] { return (dialog = page->window()->findChild<QWidget*>("labelSubmittedDialog")) != nullptr; }));
    EXPECT_EQ(service.requestsFor("APPLYMEMBERSIGN").size(), 1);
    const QVariantMap sent = lastSent("APPLYMEMBERSIGN");
    EXPECT_EQ(sent.value("proId"), "7101,7104");
    EXPECT_EQ(sent.value("signId"), "5,6");
    ASSERT_TRUE(waitOpened(dialog));
    shot(page->window(), "settings_label_submitted");
    // Taken while the dialog is open, so the one back that follows belongs to closing it.
    const int backs = opened.backs;
    tapNamed(dialog, "closeSubmittedButton");
    ASSERT_TRUE(waitUntil([&] { return opened.backs == backs + 1; }));
    settle();
    EXPECT_TRUE(toastTexts().contains("已申请，等待审核中..."));
    EXPECT_EQ(bus(EventKind::identityAuthLabel), 1);

    // The service keeps the application: a second one waits for the first.
    feedback.toasts.clear();
    // The goods and labels are still set, so the local checks pass and the refusal comes from the
    // service.
    EXPECT_FALSE(await(logic->applyMemberSign()));
    EXPECT_TRUE(toastTexts().contains("已有申请正在审核中，请耐心等待"));
}

// ---- the goods replies ---------------------------------------------------------------------------------

TEST_F(SettingsMore, AGoodsReplyIsSavedAndDeletedOnlyForItsGoodsAndTheEditorIsLeftByBack) {
    auto* page = openRoute<ManageAutoReplyView>("/settings/autoreply/manage", PageName::ManageAutoReplyView,
                                                BindingName::ManageAutoReplyBinding, {});
    auto* logic = page->controller();
    ASSERT_TRUE(waitUntil([&] { return !logic->loading(); }));
    settle();
    // A copy from before any change. It keeps the original ids and replies for the steps below,
    // while logic->goods() shows the current ones.
    const QList<MarketGoods> goods = *logic->goods();
    ASSERT_GE(goods.size(), 4);
    EXPECT_EQ(page->findChildren<QWidget*>("replyTab").size(), goods.size());
    auto* faces = page->findChild<QStackedWidget*>();
    ASSERT_NE(faces, nullptr);
    EXPECT_EQ(faces->currentWidget()->objectName(), "replyListFace");
    // The goods that carry a reply and the first that has none.
    int withReply = -1, without = -1;
    // Takes the first goods of each sort. An index stays -1 when there is none, and the assertions
    // below stop the test before it is used.
    for (int i = 0; i < goods.size(); ++i) {
        if (!ValueUtil::orEmpty(goods[i].ReplyContent).isEmpty() && withReply < 0)
            withReply = i;
        if (ValueUtil::orEmpty(goods[i].ReplyContent).isEmpty() && without < 0)
            without = i;
    }
    ASSERT_GE(withReply, 0);
    ASSERT_GE(without, 0);
    page->showPage(withReply);
    settle();
    shot(page, "settings_goods_reply_list");

    // "添加回复" opens the editor on that goods; an empty reply is refused before sending.
    page->showPage(without);
    settle();
    // Several goods pages exist at once and each may have an add button. The stack is reached
    // through the parent of one page, and its current widget then gives the button of the goods
    // shown instead of the first match.
    auto* shownPage =
        qobject_cast<QStackedWidget*>(page->findChild<QWidget*>("goodsReplyPage")->parentWidget());
    ASSERT_NE(shownPage, nullptr);
    auto* add = shownPage->currentWidget()->findChild<QPushButton*>("addReplyButton");
    ASSERT_NE(add, nullptr);
    add->click();
    settle();
    EXPECT_EQ(faces->currentWidget()->objectName(), "replyEditFace");
    EXPECT_EQ(logic->currentIndex(), without);
    feedback.toasts.clear();
    page->findChild<QPushButton*>("saveGoodsReplyButton")->click();
    settle();
    EXPECT_EQ(toastTexts(), QStringList{"输入不能为空"});
    EXPECT_TRUE(service.requestsFor("SAVEGOODSREPLY").isEmpty());

    // 201 characters cannot be typed.
    page->replyField()->setPlainText(QString(201, QChar(u'好')));
    // Each 好 is one UTF-16 unit, so size() counts characters here: of the 201 set, 200 stay and
    // the counter agrees.
    EXPECT_EQ(page->replyField()->toPlainText().size(), 200);
    EXPECT_EQ(labelText(page, "goodsReplyCounter"), "200/200");
    shot(page, "settings_goods_reply_editor");

    // The back action leaves the editor and keeps the route.
    EXPECT_TRUE(page->handleBack(nullptr, {}));
    settle();
    EXPECT_EQ(faces->currentWidget()->objectName(), "replyListFace");
    // The page used up the back action itself to return to the list, so the route was not closed.
    EXPECT_EQ(opened.backs, 0);

    const QString saved = "发货前会私信确认地址，谢谢支持";
    // The goods is set before the editor opens, since the save takes its id from the current one;
    // the gid checked below is the proof.
    logic->setCurrent(without, goods[without]);
    logic->setEdit(true);
    settle();
    page->replyField()->setPlainText(saved);
    page->findChild<QPushButton*>("saveGoodsReplyButton")->click();
    // The editor closes once the save is through, so the end of editing is the sign to wait for.
    ASSERT_TRUE(waitUntil([&] { return !logic->editing(); }));
    settle();
    EXPECT_TRUE(toastTexts().contains("设置自动回复成功"));
    EXPECT_EQ(lastSent("SAVEGOODSREPLY").value("gid"), ValueUtil::orEmpty(goods[without].id));
    EXPECT_EQ(ValueUtil::orEmpty((*logic->goods())[without].ReplyContent), saved);
    // An emptied field keeps this text from standing in the editor when another goods is opened
    // next.
    EXPECT_TRUE(page->replyField()->toPlainText().isEmpty());

    // Deleting the other goods' reply clears only that one; the service keeps both changes.
    logic->setCurrent(withReply, goods[withReply]);
    await(logic->deleteReply(ValueUtil::orEmpty(goods[withReply].id)));
    settle();
    EXPECT_TRUE(toastTexts().contains("删除自动回复成功"));
    EXPECT_TRUE(ValueUtil::orEmpty((*logic->goods())[withReply].ReplyContent).isEmpty());
    EXPECT_EQ(ValueUtil::orEmpty((*logic->goods())[without].ReplyContent), saved);
    // Read from the service again, past the controller's own list. The indexes still fit as long
    // as the service answers in the same order as at the start.
    const std::optional<QList<MarketGoods>> kept = await(accountSettingsApi().getGoodsReply());
    ASSERT_TRUE(kept);
    EXPECT_EQ(ValueUtil::orEmpty((*kept)[without].ReplyContent), saved);
    EXPECT_TRUE(ValueUtil::orEmpty((*kept)[withReply].ReplyContent).isEmpty());
}

TEST_F(SettingsMore, AMemberWithoutGoodsOnSaleSeesNoTabs) {
    // Set before the route opens, because the page loads its goods as it opens.
    service.answerOnce("GETGOODSREPLY", QVariantList{});
    auto* page = openRoute<ManageAutoReplyView>("/settings/autoreply/manage", PageName::ManageAutoReplyView,
                                                BindingName::ManageAutoReplyBinding, {});
    ASSERT_TRUE(waitUntil([&] { return !page->controller()->loading(); }));
    settle();
    auto* empty = page->findChild<EmptyView*>();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->title(), "暂无在售商品");
    EXPECT_TRUE(page->findChildren<QWidget*>("replyTab").isEmpty());
}

TEST_F(SettingsMore, AReplyShowsAtMostEightLines) {
    // Ten short lines against a limit of eight; the second goods below has three, to show that a
    // short reply is not stretched to the limit.
    QStringList ten;
    for (int i = 1; i <= 10; ++i)
        ten << QString("第%1行").arg(i);
    const QVariantList goods{
        QVariantMap{{"id", "9001"}, {"Title", "长回复"}, {"ReplyContent", ten.join('\n')}},
        QVariantMap{{"id", "9002"}, {"Title", "短回复"}, {"ReplyContent", "一\n二\n三"}}};
    service.answerOnce("GETGOODSREPLY", goods);
    auto* page = openRoute<ManageAutoReplyView>("/settings/autoreply/manage", PageName::ManageAutoReplyView,
                                                BindingName::ManageAutoReplyBinding, {});
    ASSERT_TRUE(waitUntil([&] { return !page->controller()->loading(); }));
    settle();
    const QList<QWidget*> texts = page->findChildren<QWidget*>("replyText");
    ASSERT_EQ(texts.size(), 2);
    // The expected heights come from the widget's own font, so they hold whatever font the machine
    // has.
    const int line = QFontMetrics(texts[0]->font()).lineSpacing();
    // Which of the two widgets holds which reply is left open, so the heights are sorted: three
    // lines first, then eight. The lines are short enough not to wrap at this width.
    QList<int> heights{texts[0]->heightForWidth(300), texts[1]->heightForWidth(300)};
    std::sort(heights.begin(), heights.end());
    EXPECT_EQ(heights, (QList<int>{3 * line, 8 * line}));
}

// A reply of a body's length (a hostile answer's hundred thousand characters or thousands of
// joined emoji, cut where the record is read) shows its eight lines, but only as much of it is
// laid out as those lines hold, and once per width however often the page asks about its size.
TEST_F(SettingsMore, ALongReplyIsLaidOutOnlyAsFarAsItsEightLinesAndOncePerWidth) {
    // The second text is built from one family of three emoji and two joiners, which is 3 * 2 + 2
    // = 8 UTF-16 units shown as one character; 10,000 of them make 80,000 units without a space.
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"long text", QString(100'000, QChar(u'长'))},
        {"joined emoji", QString::fromUtf8("👩\u200d👩\u200d👧").repeated(10'000)},
    };
    for (const auto& c : cases) {
        // Both goods carry the same text, so the checks below apply to each page, shown or not.
        const QVariantList goods{QVariantMap{{"id", "9001"}, {"Title", "长回复"}, {"ReplyContent", c.text}},
                                 QVariantMap{{"id", "9002"}, {"Title", "又一个"}, {"ReplyContent", c.text}}};
        service.answerOnce("GETGOODSREPLY", goods);
        auto* page =
            openRoute<ManageAutoReplyView>("/settings/autoreply/manage", PageName::ManageAutoReplyView,
                                           BindingName::ManageAutoReplyBinding, {});
        ASSERT_TRUE(waitUntil([&] { return !page->controller()->loading(); })) << c.name;
        settle();
        const QList<ElidedLines*> texts = page->findChildren<ElidedLines*>("replyText");
        ASSERT_EQ(texts.size(), 2) << c.name;
        for (ElidedLines* t : texts) {
            EXPECT_EQ(t->text().size(), bounded::kBody + 1) << c.name;
            // Asking for the lines at the widget's own width lays the text out if that has not
            // happened yet. The ellipsis at the end of the eighth line shows that more text
            // follows.
            const QStringList& lines = t->shownLines(t->width());
            ASSERT_EQ(lines.size(), 8) << c.name;
            EXPECT_TRUE(lines.last().endsWith(QChar(0x2026))) << c.name;
            // At all the widths the page asked about, less than the text once.
            EXPECT_LT(t->charactersLaidOut(), t->text().size()) << c.name;
            // Asking for the height and painting are the two ways a page uses the lines. Neither
            // may add to the count, because the layout for this width is already there.
            const qint64 handed = t->charactersLaidOut();
            t->heightForWidth(t->width());
            t->repaint();
            EXPECT_EQ(t->charactersLaidOut(), handed) << c.name;
        }
        page->hide();
    }
}

// The strip's stack holds a page for every goods and asks each about its size at every width it is
// asked about: only the shown page lays its reply out, and another one once it is shown, to its
// eight lines.
TEST_F(SettingsMore, OnlyTheShownGoodsPageLaysItsReplyOut) {
    const QString reply = QString::fromUtf8("👩\u200d👩\u200d👧").repeated(10'000);
    QVariantList goods;
    // Four goods leave two pages that are never shown, even after the switch below.
    for (int i = 0; i < 4; ++i)
        goods << QVariantMap{{"id", QString::number(9001 + i)}, {"Title", "长回复"}, {"ReplyContent", reply}};
    service.answerOnce("GETGOODSREPLY", goods);
    auto* page = openRoute<ManageAutoReplyView>("/settings/autoreply/manage", PageName::ManageAutoReplyView,
                                                BindingName::ManageAutoReplyBinding, {});
    ASSERT_TRUE(waitUntil([&] { return !page->controller()->loading(); }));
    settle();
    auto* stack = qobject_cast<QStackedWidget*>(page->findChild<QWidget*>("goodsReplyPage")->parentWidget());
    ASSERT_NE(stack, nullptr);
    const QList<ElidedLines*> texts = page->findChildren<ElidedLines*>("replyText");
    ASSERT_EQ(texts.size(), 4);
    // Finds the reply by the page that contains it, not by its place in the list. The cast on the
    // last line gives both returns the same type, which the lambda's deduced return type needs.
    const auto shownText = [&] {
        for (ElidedLines* t : texts)
            if (stack->currentWidget()->isAncestorOf(t))
                return t;
        return static_cast<ElidedLines*>(nullptr);
    };
    ElidedLines* first = shownText();
    ASSERT_NE(first, nullptr);
    // Laid out and shown must go together: the shown page has a count above zero, the other three
    // have none.
    for (ElidedLines* t : texts)
        EXPECT_EQ(t->charactersLaidOut() > 0, t == first);
    const qint64 firstHanded = first->charactersLaidOut();

    // Two steps on, modulo four, is always another page: from 0 it is page 2, from 3 it is page 1.
    page->showPage((stack->currentIndex() + 2) % 4);
    settle();
    ElidedLines* second = shownText();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    EXPECT_GT(second->charactersLaidOut(), 0);
    EXPECT_EQ(second->shownLines(second->width()).size(), 8);
    EXPECT_EQ(second->height(), 8 * QFontMetrics(second->font()).lineSpacing());
    // Leaving a page must not lay its reply out again, so the first count is still the one taken
    // before the switch.
    EXPECT_EQ(first->charactersLaidOut(), firstHanded);
    // The two pages that were never shown must still be untouched, although the stack has asked
    // about its size twice by now.
    for (ElidedLines* t : texts)
        if (t != first && t != second) {
            EXPECT_EQ(t->charactersLaidOut(), 0);
        }
}

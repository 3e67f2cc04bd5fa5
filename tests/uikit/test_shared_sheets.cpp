// The vote sheet, the publish and folder choosers, the account dialogs and the design dialogs.
#include "dialog_fakes.h"
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/design_dialogs.h"
#include "kavri_app/component/dialogs/document_dialog.h"
#include "kavri_app/component/dialogs/identity_dialogs.h"
#include "kavri_app/component/dialogs/publish_dialogs.h"
#include "kavri_app/component/dialogs/vote_sheet.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/manager/user_manager.h"
#include "kavri_app/models/member_self_entity.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/theme/theme_controller.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "support/await.h"
#include "support/demo_member.h"
#include "support/window_layers.h"
#include "theme_switch.h"

#include <QApplication>
#include <QComboBox>
#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QPromise>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace kavri;
using namespace kavri::testing;

namespace {

// Builds the widget in the light and the dark theme and saves both, on a page-coloured backdrop.
void shootBoth(const QString& name, const std::function<QWidget*()>& make, QSize size) {
    // Backdrop and widget are built anew for each theme, after the switch, so a widget that takes
    // its colours in its constructor is shown in the right ones too.
    for (const auto& [mode, tag] : {std::pair{ThemeMode::light, "light"}, {ThemeMode::dark, "dark"}}) {
        switchTheme(mode);
        QWidget backdrop;
        backdrop.setAutoFillBackground(true);
        QPalette pal = backdrop.palette();
        pal.setColor(QPalette::Window,
                     mode == ThemeMode::dark ? QColor(0x30, 0x30, 0x34) : QColor(0x9a, 0x9a, 0xa0));
        backdrop.setPalette(pal);
        backdrop.resize(size);
        // The maker must return a heap widget without a parent: the backdrop takes it over and
        // deletes it at the end of each round.
        QWidget* w = make();
        // Setting a parent hides a widget, so this comes before the backdrop is shown, which then
        // shows its children with it.
        w->setParent(&backdrop);
        w->setGeometry(backdrop.rect());
        backdrop.show();
        QCoreApplication::processEvents(); // its layout requests
        backdrop.grab().save(
            outputPath(name + QStringLiteral("_") + QString::fromLatin1(tag) + QStringLiteral(".png")));
    }
    // The theme is shared by the whole program. Going back to light keeps later tests from
    // depending on which pictures were taken before them.
    switchTheme(ThemeMode::light);
}

PollOption poll(const QString& id, const QString& title) {
    PollOption p;
    p.id = id;
    p.PollTitle = title;
    return p;
}

// Places a sheet at the lower edge, as it sits in a window: the stretch takes the height that the
// sheet's fixed height leaves. The holder owns the sheet through its layout.
QWidget* bottom(QWidget* sheet, int height) {
    auto* holder = new QWidget;
    auto* l = new QVBoxLayout(holder);
    l->setContentsMargins(0, 0, 0, 0);
    l->addStretch(1);
    sheet->setFixedHeight(height);
    l->addWidget(sheet);
    return holder;
}

// Equal stretches above and below leave the dialog its own height in the middle. The layout keeps
// its default margins, so the dialog does not touch the sides.
QWidget* centred(QWidget* dialog) {
    auto* holder = new QWidget;
    auto* l = new QVBoxLayout(holder);
    l->addStretch(1);
    l->addWidget(dialog);
    l->addStretch(1);
    return holder;
}

// A send that stays out until the test lets it go.
struct PendingSends {
    // Notes the argument, then waits on a promise of its own until releaseAll. The argument is
    // taken by value because the coroutine outlives the call, and a reference to a temporary would
    // dangle. The object itself is used through this, so tests declare it before the dialog that
    // calls it.
    QCoro::Task<void> send(QString method) {
        methods << method;
        // QPromise can only be moved, so it is shared to let the list and this coroutine hold the
        // same one.
        auto promise = std::make_shared<QPromise<void>>();
        promise->start();
        pending << promise;
        QFuture<void> f = promise->future();
        co_await f;
    }
    // Finishes the promises before the list drops them; a promise destroyed unfinished would
    // cancel its future instead. The waiting coroutines go on from the event loop, so a test that
    // needs their effect waits for it.
    void releaseAll() {
        for (auto& p : pending)
            p->finish();
        pending.clear();
    }
    QStringList methods;
    QList<std::shared_ptr<QPromise<void>>> pending;
};

} // namespace

// ---- vote sheet

TEST(VoteSheet, ANewPollStartsWithSingleChoiceForeverAndNoOptions) {
    DialogWindow w;
    // A poll without a type, given as "0", starts as "1", while an end of "0" is kept and picks
    // the chip of the same value.
    DynamicAddVoteBottomSheet sheet("0", "0", {}, {}, {}, &w.window);
    sheet.resize(380, 700);
    sheet.show();
    EXPECT_EQ(sheet.pollType(), "1");
    EXPECT_TRUE(sheet.chip("type", "1")->property("selected").toBool());
    EXPECT_FALSE(sheet.chip("type", "2")->property("selected").toBool());
    EXPECT_TRUE(sheet.chip("end", "0")->property("selected").toBool());
    EXPECT_TRUE(sheet.rows().isEmpty());
    EXPECT_TRUE(sheet.addButton()->isVisibleTo(&sheet));
    shootBoth("dialog_vote",
              [] {
                  return bottom(
                      new DynamicAddVoteBottomSheet("2", "1", {poll("1", "猫猫"), poll("2", "")}, {}, {}),
                      560);
              },
              {380, 620});
    // Chips of one group exclude each other: choosing "15" must also clear the one that was chosen
    // at the start.
    click(sheet.chip("end", "15"));
    EXPECT_EQ(sheet.endTime(), "15");
    EXPECT_TRUE(sheet.chip("end", "15")->property("selected").toBool());
    EXPECT_FALSE(sheet.chip("end", "0")->property("selected").toBool());
}

TEST(VoteSheet, ConfirmChecksInOrderAndHandsTheValuesOnOnceAfterClosing) {
    // One attempt to confirm. Each refused case breaks a single rule, so the toast tells which
    // check stopped it.
    struct Case {
        const char* title;
        QStringList options;
        const char* toast; // "" when it confirms
    };
    const QList<Case> cases{
        {"", {"猫"}, "请添加标题"},
        {"喜欢哪个", {}, "请添加投票选项"},
        {"喜欢哪个", {"猫", "   "}, "请设置选项名称"},
        {"喜欢哪个", {"猫", "狗", "猫"}, "选项名称不能重复"},
        {"喜欢哪个", {"猫", "猫 "}, ""}, // a trailing space makes another text
        {"喜欢哪个", {"猫"}, ""},
    };
    for (const Case& c : cases) {
        DialogWindow w;
        int closes = 0;
        QList<std::tuple<QString, QString, QList<PollOption>, QString>> calls;
        QList<PollOption> given;
        // The first option has the id of a saved one and the others an empty id, as newly added
        // ones do, so the checks below can tell whether ids pass through.
        for (int i = 0; i < c.options.size(); ++i)
            given << poll(i == 0 ? "31" : "", c.options.at(i));
        DynamicAddVoteBottomSheet sheet(
            "2", "30", given,
            [&](const QString& t, const QString& e, const QList<PollOption>& o, const QString& title) {
                // Checked inside the callback, since after it returns the order of closing and
                // reporting can no longer be seen.
                EXPECT_EQ(closes, 1); // closed first
                calls.append({t, e, o, title});
            },
            [&] { ++closes; }, &w.window);
        sheet.show();
        sheet.titleField()->setText(c.title);
        click(sheet.doneButton());
        // The second press stands for a double click. A confirmed sheet must ignore it, or the
        // poll would be handed on twice; a refused one may show its toast again, which is why just
        // the first toast is compared.
        click(sheet.doneButton());
        if (QString(c.toast).isEmpty()) {
            ASSERT_EQ(calls.size(), 1) << c.title;
            EXPECT_EQ(std::get<0>(calls[0]), "2");
            EXPECT_EQ(std::get<1>(calls[0]), "30");
            EXPECT_EQ(std::get<3>(calls[0]), c.title);
            const QList<PollOption> out = std::get<2>(calls[0]);
            ASSERT_EQ(out.size(), c.options.size());
            EXPECT_EQ(out[0].id.value_or("?"), "31");
            // The title goes out with its spaces. A name of spaces alone is refused as missing,
            // yet "猫 " is neither cut nor taken for a duplicate of "猫".
            EXPECT_EQ(out.last().PollTitle.value_or("?"), c.options.last()); // untrimmed
            EXPECT_TRUE(w.feedback.toasts.isEmpty());
        } else {
            EXPECT_TRUE(calls.isEmpty());
            EXPECT_EQ(closes, 0);
            EXPECT_EQ(w.feedback.toasts.value(0), c.toast);
        }
    }
}

TEST(VoteSheet, TenOptionsHideTheAddBarAndDeletingKeepsHintsAndCountersByPosition) {
    DialogWindow w;
    DynamicAddVoteBottomSheet sheet("1", "0", {poll("1", "红"), poll("2", "蓝色")}, {}, {}, &w.window);
    sheet.resize(380, 900);
    sheet.show();
    // Two options are there already, so eight of these twelve presses add a row and the last four
    // must do nothing.
    for (int i = 0; i < 12; ++i)
        click(sheet.addButton());
    QCoreApplication::processEvents();
    EXPECT_EQ(sheet.options().size(), 10);
    EXPECT_FALSE(sheet.addButton()->isVisibleTo(&sheet));
    shoot(&sheet, "dialog_vote_ten.png");
    auto rows = sheet.rows();
    EXPECT_EQ(rows[9]->field()->placeholderText(), "选项十");
    click(rows[0]->removeButton());
    // The row goes some time after the press, so the test waits for the count. The rows are then
    // read again, because the old list still holds a pointer to the removed one.
    ASSERT_TRUE(waitUntil([&] { return sheet.rows().size() == 9; }));
    rows = sheet.rows();
    EXPECT_TRUE(sheet.addButton()->isVisibleTo(&sheet));
    // The former second option moves up with its text and its id "2", while the hint and the
    // counter follow the position and the text: first place, two of fourteen characters.
    EXPECT_EQ(rows[0]->field()->text(), "蓝色");
    EXPECT_EQ(rows[0]->field()->placeholderText(), "选项一");
    EXPECT_EQ(rows[0]->counter()->text(), " 2/14");
    EXPECT_EQ(sheet.options()[0].id, "2");
    // Twenty characters typed into an empty row stop at fourteen, and the counter shows the text
    // as kept, not as typed.
    typeText(rows[1]->field(), QString(20, QChar(u'字')));
    EXPECT_EQ(rows[1]->field()->text().size(), 14);
    EXPECT_EQ(rows[1]->counter()->text(), " 14/14");
    EXPECT_EQ((VoteOption{"猫 ", "7"}.toJson()), (QVariantMap{{"id", "7"}, {"OptionTitle", "猫 "}}));
}

// ---- publish choosers

TEST(PublishChoosers, TopicEntriesFollowTheFlagsAndCarryTheTopic) {
    // The first flag adds the related goods, the second the story and the drafts; the two general
    // entries are there without either.
    EXPECT_EQ(PublishTopicDialog(PublishTopicValues{"", "猫", false, "5"}).labels(),
              (QStringList{"动态", "作品"}));
    EXPECT_EQ(PublishTopicDialog(PublishTopicValues{"", "猫", true, "5", true, "9"}).labels(),
              (QStringList{"动态", "作品", "关联商品", "发布故事", "草稿箱"}));

    struct Case {
        PublishTopicValues values;
        const char* label;
        QString route; // a prefix where a time tag follows
    };
    // Each case gives the values, the entry pressed and the route it must open. The ampersand in
    // "猫 & 狗" has to become %26, or it would split the query. An activity id turns 作品 into the
    // activity's page, and a missing sixth value leaves ocID empty in the route.
    const QList<Case> cases{
        {{"", "猫 & 狗", false, "5"},
         "动态",
         "/publish/dynamic?tags=%E7%8C%AB%20%26%20%E7%8B%97&fromPage=topic&isSetVideo=0"},
        {{"", "猫", false, "5", true, "9"},
         "动态",
         "/publish/dynamic?tags=%E7%8C%AB&fromPage=topic&isSetVideo=1"},
        {{"", "猫", true, "5"}, "作品", "/publish/portfolio?tags=%E7%8C%AB&fromPage=topic"},
        {{"88", "猫", false, "5"}, "作品", "/activities/detail?apid=88&fromPage=topic&timeTag="},
        {{"", "猫", true, "5"}, "关联商品", "/topic/relatedProduct?id=5"},
        {{"", "猫", false, "5", true, std::nullopt}, "草稿箱", "/oc/story/draft?ocID=&name=%E7%8C%AB"},
        {{"", "猫", false, "5", true, "9"}, "发布故事", "/publish/story?name=%E7%8C%AB&ocID=9"},
    };
    for (const Case& c : cases) {
        DialogWindow w;
        int closes = 0;
        PublishTopicDialog dialog(
            c.values, [&] { ++closes; }, &w.window);
        dialog.resize(380, 190);
        dialog.show();
        click(dialog.entry(c.label));
        // The second press finds a chooser that has already closed: one close and one route are
        // expected, not two.
        click(dialog.entry(c.label));
        EXPECT_EQ(closes, 1);
        ASSERT_EQ(w.nav.pushed.size(), 1);
        // Compared by its start, since the activity route ends in a time that differs from run to
        // run.
        EXPECT_TRUE(w.nav.pushed[0].startsWith(c.route)) << w.nav.pushed[0].toStdString();
        if (c.route.endsWith("timeTag=")) {
            // The route must go on after the equals sign by more than ten characters, which shows
            // that a time was really filled in.
            EXPECT_GT(w.nav.pushed[0].size(), c.route.size() + 10);
        }
    }
}

TEST(PublishChoosers, CancelInAColumnClosesOnlyTheChooserAndTheGeneralOneOpensItsRoutes) {
    DialogWindow w;
    int closes = 0;
    PublishTopicDialog topic(
        PublishTopicValues{"", "猫", false, "5"}, [&] { ++closes; }, &w.window);
    // With a close action the chooser sits inside another page's column. Going back as well would
    // take that page away, so the navigation must stay untouched.
    click(topic.cancelButton());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(w.nav.backs, 0);
    EXPECT_TRUE(w.nav.pushed.isEmpty());
    PublishTopicDialog withoutClose(PublishTopicValues{"", "猫", false, "5"}, {}, &w.window);
    click(withoutClose.cancelButton());
    EXPECT_EQ(w.nav.backs, 1); // no close action: the top route goes

    PublishDialog publish([&] { ++closes; }, &w.window);
    click(publish.entry("发布商品"));
    // The counter is shared with the topic chooser above, which brought it to 1; this chooser adds
    // its own close before it opens the route.
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(w.nav.pushed, QStringList{"/publish/goods_type"});
    shootBoth("dialog_publish", [] { return bottom(new PublishDialog(PanelClose{}), 190); }, {380, 320});
    shootBoth(
        "dialog_publish_topic",
        [] {
            return bottom(new PublishTopicDialog(PublishTopicValues{"", "猫", true, "5", true, "9"}), 190);
        },
        {380, 320});
}

// ---- folder chooser, against the local service

namespace {

// The folder page: opened, left when the test says, and its result handed back then.
struct FolderNavigation final : Navigation {
    bool toNamed(const QString& name, const QVariantMap&, RouteResult onResult) override {
        pushed << name;
        results << onResult;
        return true;
    }
    bool offNamed(const QString&, const QVariantMap&) override { return true; }
    bool offAllNamed(const QString&, const QVariantMap&) override { return true; }
    void back(const QVariant& result) override {
        if (!results.isEmpty())
            if (auto r = results.takeLast())
                r(result);
    }
    void until(const QString&) override {}
    QString currentRoute() const override { return "/page"; }
    QStringList stack() const override { return pushed; }
    QStringList pushed;
    QList<RouteResult> results;
};

// Runs the chooser against a local service with a signed-in demo member and settings in a
// temporary folder. The container is given references, so the fixture keeps ownership and must
// take them out before its members go. The window is declared last and so is destroyed first.
class FolderChooser : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(service.isRunning());
        // The addresses and the settings path are set before the configuration is reset and the
        // storage opened, so that both start from this test's values. Signing in comes last, as it
        // needs them in place.
        service.exportAddresses();
        LocalStorage::setDefaultPath(prefsDir.filePath("preferences.json"));
        ZorvConfig::resetForTest();
        await(LocalStorage::init());
        di().putRef<Feedback>(&feedback);
        di().putRef<Navigation>(&nav);
        kavri::testing::signInDemoMember();
        window.resize(400, 700);
        window.show();
    }
    void TearDown() override {
        di().remove<Feedback>();
        di().remove<Navigation>();
        // Closed while the temporary folder still exists; the folder is deleted with the fixture's
        // members, after this method.
        LocalStorage::close();
        LocalStorage::setDefaultPath({});
        ZorvConfig::resetForTest();
    }
    QTemporaryDir prefsDir;
    LocalService service;
    DialogFeedback feedback;
    FolderNavigation nav;
    QWidget window;
};

// Takes the fields by value, so that they live in the coroutine's frame until the service has
// answered, although the caller passes a temporary.
QCoro::Task<void> saveFolder(QVariantMap fields) {
    co_await ApiService::instance().doSaveGroup(fields);
}

QCoro::Task<void> waitFuture(QFuture<void> wait) {
    co_await wait;
}

} // namespace

TEST_F(FolderChooser, ListsTheFoldersChoosesOneAtATimeAndReloadsAfterANewOne) {
    QStringList chosen;
    auto release = std::make_shared<QPromise<void>>();
    release->start();
    // A plain function that returns a task, not a coroutine: it notes the folder at once and
    // leaves the waiting to waitFuture. The wait thus does not depend on the lambda's captures
    // staying alive.
    FavoriteSelect select = [&chosen, release](QString gid, PanelClose) -> QCoro::Task<void> {
        chosen << gid;
        return waitFuture(release->future());
    };
    FavoriteDialog dialog(227, "goods-wish", select, {}, &window);
    dialog.resize(380, 227);
    dialog.show();
    // The list is empty until the service answers, so the rows may not be read before loads() has
    // reached 1.
    EXPECT_TRUE(dialog.groups().isEmpty()); // until the first answer
    ASSERT_TRUE(waitUntil([&] { return dialog.loads() == 1; }));
    ASSERT_EQ(dialog.rows().size(), 3);
    EXPECT_EQ(dialog.rows()[1]->text(), "想买的吧唧");
    click(dialog.rows()[1]);
    // While the caller still works on the first choice, a second one is dropped, not queued: the
    // list holds "722" alone, and the dialog is free again once the promise is finished.
    click(dialog.rows()[2]); // the first choice is still with the caller
    EXPECT_EQ(chosen, QStringList{"722"});
    release->finish();
    ASSERT_TRUE(waitUntil([&] { return !dialog.busy(); }));

    click(dialog.newFolderButton());
    ASSERT_EQ(nav.pushed, QStringList{"/mine/groups/goods-wish?from=detail"});
    // Saves the folder through the service as the opened page would. The dialog learns of it just
    // by loading again when the page is left, even though the result handed back is empty.
    await(saveFolder(QVariantMap{{"name", "盲盒"}, {"cate", "goods-wish"}}));
    nav.back({});
    ASSERT_TRUE(waitUntil([&] { return dialog.loads() == 2; }));
    ASSERT_EQ(dialog.rows().size(), 4);
    EXPECT_EQ(dialog.rows()[3]->text(), "盲盒");
    // Two loads made two requests: nothing was fetched again for showing the dialog or choosing a
    // folder.
    EXPECT_EQ(service.requestsFor("FAVORITEGROUPSBYTOTAL").size(), 2);
    shoot(&dialog, "dialog_favorite.png");
}

TEST_F(FolderChooser, AFolderWithoutANameShowsNoNameAndAFailureLeavesTheHeader) {
    FavoriteDialog dialog(227, "dynamic-wish", {}, {}, &window);
    ASSERT_TRUE(waitUntil([&] { return dialog.loads() == 1; }));
    ASSERT_EQ(dialog.rows().size(), 4);
    EXPECT_EQ(dialog.rows()[3]->text(), "") << "a missing name is no text, never the word \"null\"";
    // Set after the first dialog has loaded, so the failure meets the second one. Its loads()
    // still reaches 1, as the count covers failed answers too, and a test can wait for it either
    // way.
    service.fault({{"command", "FAVORITEGROUPSBYTOTAL"}, {"status", 500}});
    FavoriteDialog failed(227, "dynamic-wish", {}, {}, &window);
    ASSERT_TRUE(waitUntil([&] { return failed.loads() == 1; }));
    EXPECT_TRUE(failed.rows().isEmpty());
    // A failed list must not lock the user out: the button for a new folder stays usable without
    // any rows.
    EXPECT_TRUE(failed.newFolderButton()->isEnabled());
}

TEST_F(FolderChooser, TheDocumentDialogLoadsItsRulesAndAnUnknownOneKeepsItsTitle) {
    GeneralDocumentDialog doc("墨舟平台活动举办须知", "17", {}, {}, true, &window);
    doc.resize(380, 420);
    doc.show();
    // The text arrives from the service after the dialog is shown, so the test waits for it and
    // not for a length of time.
    ASSERT_TRUE(waitUntil([&] { return !doc.content()->toPlainText().isEmpty(); }));
    EXPECT_EQ(doc.titleLabel()->text(), "墨舟平台活动举办须知");
    EXPECT_TRUE(doc.content()->toPlainText().contains("活动内容须真实有效"));
    const QVariantList sent = service.requestsFor("DOCUMENTSINFO");
    ASSERT_EQ(sent.size(), 1);

    GeneralDocumentDialog missing("须知", "999", {}, {}, true, &window);
    missing.show();
    // The service's refusal has come back once the request layer has shown it.
    ASSERT_TRUE(waitUntil([&] { return feedback.toasts.contains("文档不存在"); }));
    // The service counts requests over the whole test, so this is one for each of the two
    // documents.
    EXPECT_EQ(service.requestsFor("DOCUMENTSINFO").size(), 2);
    EXPECT_EQ(missing.titleLabel()->text(), "须知");
    EXPECT_TRUE(missing.content()->toPlainText().isEmpty());
    // With no text there is nothing to scroll, but that must not count as having read to the end.
    EXPECT_FALSE(missing.reachedEnd());
}

// ---- account dialogs

// The prompt's rows and the gates read the member by one rule: a row reads "已认证" exactly when its
// gate lets the member by, a label the record keeps as "null" (a key the server left out) included.
TEST(AccountDialogs, TheLabelPromptsRowsAgreeWithTheGate) {
    DialogWindow w;
    // The two marks are independent: the last case has a label without a verified name. The word
    // "null" and an empty text both count as no label.
    const struct {
        const char* verified;
        const char* sign;
        bool labelled;
    } cases[] = {{"1", "5", true}, {"1", "null", false}, {"1", "", false}, {"0", "5", true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.verified) + "/" + k.sign);
        auto member = std::make_shared<MemberSelfEntity>();
        member->IsRealVerification = QString(k.verified);
        member->MemberSign = QString(k.sign);
        // The dialog is given no member and reads the current one from the manager, so the member
        // must be set before the dialog is built, anew for each case.
        await(UserManager::instance().setUser(member));
        EXPECT_EQ(hasIdentityLabel(member.get()), k.labelled);
        EXPECT_EQ(isVerifiedByName(member.get()), QString(k.verified) == "1");
        NeedIdentityAndLabelAuthDialog dialog("众筹", {}, &w.window);
        // A row shows either the done text or the button, so the two lookups have to give opposite
        // answers for the same label.
        EXPECT_EQ(dialog.doneLabel("个人身份标签") != nullptr, k.labelled);
        EXPECT_EQ(dialog.authButton("个人身份标签") == nullptr, k.labelled);
        EXPECT_EQ(dialog.doneLabel("实名认证") != nullptr, isVerifiedByName(member.get()));
    }
    // Without a member both gates stay closed instead of reading through the null pointer.
    EXPECT_FALSE(hasIdentityLabel(nullptr));
    EXPECT_FALSE(isVerifiedByName(nullptr));
    // The manager outlives the test; a member left in it would show up in the tests that follow.
    await(UserManager::instance().clearUser());
}

TEST(AccountDialogs, TheLabelPromptShowsWhatIsDoneAndLeadsToWhatIsMissing) {
    DialogWindow w;
    auto member = std::make_shared<MemberSelfEntity>();
    member->IsRealVerification = "1";
    member->MemberSign = "";
    await(UserManager::instance().setUser(member));
    int closes = 0;
    NeedIdentityAndLabelAuthDialog dialog(
        "众筹", [&] { ++closes; }, &w.window);
    EXPECT_EQ(dialog.authButton("实名认证"), nullptr);
    ASSERT_NE(dialog.doneLabel("实名认证"), nullptr);
    EXPECT_EQ(dialog.doneLabel("实名认证")->text(), "已认证");
    // The row that is still open closes the prompt and opens the page for that step, while the
    // finished row above offers no button at all.
    click(dialog.authButton("个人身份标签"));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(w.nav.pushed, QStringList{"/settings/identityLabelApplication"});
    shootBoth("dialog_identity_label", [] { return centred(new NeedIdentityAndLabelAuthDialog("发电", {})); },
              {400, 560});
    // The member is cleared after the pictures above, which need one verified row and one open
    // row.
    await(UserManager::instance().clearUser());
    NeedIdentityAuthDialog plain([&] { ++closes; }, &w.window);
    click(plain.authButton());
    EXPECT_EQ(w.nav.pushed.last(), "/settings/identityAuth?form=dialog");
    shootBoth("dialog_identity", [] { return centred(new NeedIdentityAuthDialog({})); }, {400, 560});
}

TEST(AccountDialogs, BindingSendsOneCodeAtATimeForTheChosenMethodAndHandsTheCodeOn) {
    DialogWindow w;
    // Declared before the dialog, and so destroyed after it, because the dialog's send action
    // reaches back into this object.
    PendingSends sends;
    QStringList codes;
    int closes = 0;
    BindingValues values{400,
                         "138****0000",
                         "mo@example.com",
                         "手机",
                         {"手机", "邮箱"},
                         [&](QString m) { return sends.send(m); },
                         [&](const QString& c) {
                             // Closing must come first here too; the check sits in the callback
                             // because the order cannot be seen afterwards.
                             EXPECT_EQ(closes, 1);
                             codes << c;
                         }};
    BindingDialog dialog(
        values, [&] { ++closes; }, &w.window);
    dialog.show();
    EXPECT_EQ(dialog.sentence()->text(), "我们将把验证码发送到手机 138****0000");
    dialog.methodBox()->setCurrentText("邮箱");
    // A new choice in the box changes both the method's name and the address in the sentence, and
    // the next code goes out by that method.
    EXPECT_EQ(dialog.sentence()->text(), "我们将把验证码发送到邮箱 mo@example.com");
    click(dialog.sendButton());
    // The first send has not come back, so this press must not send a second code. The dialog
    // frees itself when the send returns, and the press after that counts as a new one.
    click(dialog.sendButton());
    EXPECT_EQ(sends.methods, QStringList{"邮箱"});
    EXPECT_EQ(dialog.busy(), "1");
    sends.releaseAll();
    ASSERT_TRUE(waitUntil([&] { return dialog.busy() == "0"; }));
    click(dialog.sendButton());
    EXPECT_EQ(sends.methods.size(), 2);
    sends.releaseAll();
    click(dialog.nextButton());
    click(dialog.nextButton());
    // Two presses hand on one code. The dialog does not judge the text, so an empty one reaches
    // the owner, who has to deal with it.
    EXPECT_EQ(codes, QStringList{""}); // an empty field still goes on
    EXPECT_EQ(dialog.width(), 360 - 32);
    BindingValues shown = values;
    // The pictured dialogs get no send action, so they cannot reach the recorder used above.
    shown.sendCode = {};
    shootBoth("dialog_binding", [shown] { return centred(new BindingDialog(shown, {})); }, {400, 400});
}

TEST(AccountDialogs, InvitationTakesTwentyCharactersIgnoresEmptyAndClaimedTextsByKind) {
    DialogWindow w;
    PendingSends binds;
    BindInvitationDialog dialog([&](QString c) { return binds.send(c); }, &w.window);
    dialog.show();
    click(dialog.confirmButton());
    // An empty field starts nothing, so the next press is the first that may send.
    EXPECT_TRUE(binds.methods.isEmpty());
    typeText(dialog.field(), "ABCDEFGHIJKLMNOPQRSTUVWX");
    // Twenty-four letters are typed, A to X, and the field keeps the first twenty, up to T. The
    // cut text is also what is sent.
    EXPECT_EQ(dialog.field()->text(), "ABCDEFGHIJKLMNOPQRST");
    click(dialog.confirmButton());
    // Pressed while the first request is still out, so it must be ignored.
    click(dialog.confirmButton());
    EXPECT_EQ(binds.methods, QStringList{"ABCDEFGHIJKLMNOPQRST"});
    binds.releaseAll();
    shootBoth("dialog_invitation", [] { return centred(new BindInvitationDialog({})); }, {400, 420});

    // A kind without a sentence of its own gives an empty text, not one that belongs to another
    // kind.
    EXPECT_TRUE(InvitationClaimedSuccessfullyDialog::kindText("2").isEmpty());
    EXPECT_TRUE(InvitationClaimedSuccessfullyDialog::kindText("0").startsWith("恭喜获得墨舟会员一个月"));
    int closes = 0;
    InvitationClaimedSuccessfullyDialog claimed(
        "1", [&] { ++closes; }, &w.window);
    click(claimed.okButton());
    EXPECT_EQ(closes, 1);
    shootBoth("dialog_invitation_claimed",
              [] { return centred(new InvitationClaimedSuccessfullyDialog("0", {})); }, {400, 600});
}

// ---- design dialogs

TEST(DesignDialogs, MaskingKeepsThePictureOnlyWhereTheOutlineIsOpaque) {
    QImage picture(40, 40, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(200, 30, 30));
    QImage mask(40, 40, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    // The left half, columns 0 to 19, is opaque. The two points checked, x = 5 and x = 35, lie
    // well away from the edge, so smoothing along it cannot disturb them.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 20; ++x)
            mask.setPixelColor(x, y, Qt::black);
    const QImage out = maskedLayer(picture, mask, {40, 40});
    EXPECT_EQ(out.pixelColor(5, 20), QColor(200, 30, 30));
    EXPECT_EQ(out.pixelColor(35, 20).alpha(), 0);
    // The round stand-in outline cuts the corners away.
    const QImage round =
        maskedLayer(picture, designPicture("assets/images/mask/none.png", "圆形", {40, 40}), {40, 40});
    // In a 40 px circle the radius is 20, and the pixel at (1, 1) lies about 26 from the centre:
    // outside, so it must be fully clear.
    EXPECT_EQ(round.pixelColor(1, 1).alpha(), 0);
    EXPECT_EQ(round.pixelColor(20, 20).alpha(), 255);
}

TEST(DesignDialogs, PlateChoiceHandsBackCraftOrEdgeAndCraft) {
    DialogWindow w;
    QStringList crafts;
    BottomPlateValues plain{"圆形吧唧", "亮膜", {"亮膜", "哑膜", "镭射"}, "圆形", "1"};
    plain.onCraft = [&](const QString& c) { crafts << c; };
    DesignBottomPlateSelectionDialog noEdge(plain, {}, &w.window);
    // Without edges the dialog has no edge section, and the start button reports through onCraft
    // with the craft alone.
    EXPECT_EQ(noEdge.edgeSectionLabel(), nullptr);
    EXPECT_EQ(noEdge.craftSectionLabel()->text(), "选择覆膜");
    EXPECT_TRUE(noEdge.craftCells()[0]->isChecked());
    click(noEdge.craftCells()[2]);
    EXPECT_EQ(noEdge.craft(), "镭射");
    click(noEdge.startButton());
    EXPECT_EQ(crafts, QStringList{"镭射"});

    BottomPlateValues unknown = plain;
    // A craft that is not among the choices marks no cell, but it is kept: pressing start without
    // a choice hands the same text back.
    unknown.initialCraft = "珠光";
    DesignBottomPlateSelectionDialog stranger(
        unknown, [] {}, &w.window);
    for (QAbstractButton* cell : stranger.craftCells())
        EXPECT_FALSE(cell->isChecked());
    click(stranger.startButton());
    EXPECT_EQ(crafts.last(), "珠光");

    QList<std::pair<QString, QString>> edges;
    BottomPlateValues edged{"亚克力色纸",       "闪粉", {"闪粉", "镭射"},
                            "正方形亚克力色纸", "2",    QStringList{"金边", "银边"},
                            QString("金边")};
    // Where edges are given, the start button reports the edge and the craft together through this
    // callback.
    edged.onEdge = [&](const QString& e, const QString& c) { edges.append({e, c}); };
    edged.flashBase = true;
    int closes = 0;
    DesignBottomPlateSelectionDialog withEdge(
        edged, [&] { ++closes; }, &w.window);
    EXPECT_EQ(withEdge.craftSectionLabel()->text(), "选择闪底");
    ASSERT_EQ(withEdge.edgeCells().size(), 2);
    EXPECT_TRUE(withEdge.edgeCells()[0]->selected());
    // Changing the edge clears the former one and leaves the craft as it was, so the pair handed
    // back is the new edge with the first craft.
    click(withEdge.edgeCells()[1]);
    EXPECT_FALSE(withEdge.edgeCells()[0]->selected());
    click(withEdge.startButton());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(edges, (QList<std::pair<QString, QString>>{{"银边", "闪粉"}}));
    // With the flash base no plate is drawn under the craft: the preview's corner stays white.
    const QImage flash = withEdge.craftPreview("闪粉", {60, 60});
    EXPECT_EQ(flash.pixelColor(1, 1), QColor(Qt::white));
    shootBoth("dialog_design_plate",
              [edged] { return bottom(new DesignBottomPlateSelectionDialog(edged, {}), 460); }, {380, 520});
    shootBoth("dialog_design_plate_round",
              [plain] { return bottom(new DesignBottomPlateSelectionDialog(plain, {}), 460); }, {380, 520});
}

TEST(DesignDialogs, DescriptionDefaultsDisclaimerButtonsAndTheStandardSheet) {
    // Without a description the dialog falls back to four built-in cells; a size given in a
    // description replaces the built-in one.
    const auto fixed = DesignDescriptionDialog::cells(std::nullopt);
    ASSERT_EQ(fixed.size(), 4);
    EXPECT_EQ(fixed[0], (std::pair<QString, QString>{"图片尺寸", "732×732像素"}));
    EXPECT_EQ(fixed[3].second, "300DPI、RGB模式");
    Makedes d;
    d.DesignRemarkSize = "1000×1000像素";
    EXPECT_EQ(DesignDescriptionDialog::cells(d)[0].second, "1000×1000像素");

    DialogWindow w;
    // Two buttons of 138 px take 276 px before any margin: that fits in 420 but not in 300, where
    // both must shrink by the same amount.
    for (const auto& [width, spread] : {std::pair{420, true}, {300, false}}) {
        int closes = 0;
        DesignDisclaimerDialog disclaimer(
            "", {}, [&] { ++closes; }, &w.window);
        disclaimer.resize(width, 700);
        disclaimer.show();
        QCoreApplication::processEvents();
        if (spread)
            EXPECT_EQ(disclaimer.detailButton()->width(), 138);
        else
            EXPECT_LT(disclaimer.detailButton()->width(), 138);
        EXPECT_EQ(disclaimer.detailButton()->width(), disclaimer.startButton()->width());
        click(disclaimer.startButton());
        EXPECT_EQ(closes, 1);
    }
    DesignImageTransmissionStandardDialog empty("传图规格", {}, {}, &w.window);
    // An empty list of pictures is allowed and gives a dialog without any, not an error.
    EXPECT_EQ(empty.pictureCount(), 0);
    shootBoth("dialog_design_description", [] { return new DesignDescriptionDialog(std::nullopt, {}, {}); },
              {380, 520});
    shootBoth("dialog_design_disclaimer", [] { return new DesignDisclaimerDialog("", {}, {}); }, {380, 620});
}

// ---- the plain question as an answer

namespace {
// Turns the awaited answer into something a test can poll: the optional stays empty until the
// question is settled, which tells "no answer yet" from "no". The target must outlive the task,
// since it is written when the coroutine goes on.
QCoro::Task<void> ask(QWidget* context, std::optional<bool>* out) {
    const bool yes = co_await askConfirm(context, QStringLiteral("确定删除这条动态？"));
    *out = yes;
}
} // namespace

TEST(AskConfirm, YesOnConfirmNoOnCancelAndNoWithoutAWindow) {
    DialogWindow w;
    for (const bool confirm : {true, false}) {
        std::optional<bool> answer;
        auto task = ask(&w.window, &answer);
        ConfirmDialog* dialog = nullptr;
        // The question opens its dialog some time after the call, so the search is repeated until
        // it is found, and the pointer is kept for the steps below.
        ASSERT_TRUE(waitUntil([&] { return (dialog = w.window.findChild<ConfirmDialog*>()) != nullptr; }));
        // The buttons are pressed once the dialog has finished opening, not as soon as it exists.
        ASSERT_TRUE(waitOpened(dialog));
        click(confirm ? dialog->bar()->confirmButton() : dialog->bar()->cancelButton());
        ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
        EXPECT_EQ(*answer, confirm);
        // The closed dialog may stay a child of the window for a while. Without this wait the next
        // round could find the old one and press a dialog that is on its way out.
        ASSERT_TRUE(waitUntil([&] { return w.window.findChild<ConfirmDialog*>() == nullptr; }));
    }
    std::optional<bool> none;
    // With no window to ask in, the answer must still arrive, and as a no: a caller that deletes
    // on yes then does nothing.
    auto task = ask(nullptr, &none);
    ASSERT_TRUE(waitUntil([&] { return none.has_value(); }));
    EXPECT_FALSE(*none);
}

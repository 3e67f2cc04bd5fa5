// The start screens as a keyboard and mouse user meets them: Enter submits each form once,
// the back keys and the mouse's back button leave a page, labels fit, a wide window keeps the
// form at its designed width; screenshots at the compact and a wide window width.
#include "kavri_app/component/crop_view.h"
#include "kavri_app/component/ex_image_crop.h"
#include "kavri_app/component/placeholder_page.h"
#include "kavri_app/component/widgets/cover_image.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/ui/focus_ring.h"
#include "kavri_app/framework/ui/keyboard_use.h"
#include "kavri_app/framework/ui/navigator.h"
#include "kavri_app/pages/home/index/home_index_controller.h"
#include "kavri_app/pages/home/index/home_index_page.h"
#include "kavri_app/pages/login/login_forget.h"
#include "kavri_app/pages/login/login_password_page.h"
#include "kavri_app/pages/login/login_profile.h"
#include "kavri_app/pages/login/login_verify_code_page.h"
#include "kavri_app/pages/login/login_widgets.h"
#include "kavri_app/pages/settings/password/password_update.h"
#include "kavri_app/platform/image_file_dialog.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/route/app_routes.h"
#include "kavri_app/theme/start_style.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "pages/post_fixture.h"
#include "pages/unbuilt_page_scope.h"
#include "support/await.h"
#include "support/demo_member.h"
#include "support/local_service_fixture.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace kavri;
using kavri::testing::waitUntil;

namespace {

// Fixture for the tests that need a navigator. The base fixture supplies the service they count
// requests on; this one puts the navigator's view into a real top-level window, so that focus,
// layout and mouse input behave as they do on screen. The navigator decides which page is on top,
// and the tests reach a page's widgets through `top()`.
class StartForms : public kavri::testing::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from the base function, so without this
        // check the code below would go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        // Registered before `navigator()` is first called, so that anything created from there on
        // finds this scheduler in the container.
        di().put<Scheduler>(std::make_unique<ManualScheduler>(), {}, true);
        navigator();
        window.resize(420, 880);
        nav->view()->setParent(&window);
        // The window has no layout, so the view does not follow its size; it has to be set by hand
        // here and again in `resizeTo()`.
        nav->view()->resize(window.size());
        window.show();
    }
    void TearDown() override {
        // A QWidget deletes its children when it is destroyed. The view is taken out of `window`
        // first, so that the fixture's window does not delete it as well. `nav` can be null if
        // SetUp stopped early.
        if (nav)
            nav->view()->setParent(nullptr);
        ServiceFixture::TearDown();
    }
    // The cast yields null when the top page is of another type, so the ASSERT_NE after each call
    // also proves that the navigation reached the expected page.
    template <class Page> Page* top() { return qobject_cast<Page*>(nav->topPage()); }
    // Sends both presses back to back without waiting for a reply in between, which makes the
    // second one fall while the first submission is still running. The field must survive the
    // first press, because the second is sent to the same pointer.
    static void pressEnterTwice(QLineEdit* field) {
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClick(field, Qt::Key_Return);
    }
    // Changes the width only, the height stays 880. Events are processed before returning, so that
    // widths and positions read afterwards come from the new layout.
    void resizeTo(int width) {
        window.resize(width, 880);
        nav->view()->resize(window.size());
        QCoreApplication::processEvents();
    }
    // Writes a picture of the whole window under the given name, creating the output folder if
    // needed. The pictures are not compared with anything.
    void shoot(const QString& name) {
        QCoreApplication::processEvents(); // the page's pending layout first
        QDir().mkpath(QStringLiteral(KAVRI_TEST_OUTPUT_DIR));
        window.grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/") + name + QStringLiteral(".png"));
    }

    // gtest builds a new fixture for each test, so each one starts with its own window. As a
    // widget member it needs the QApplication to exist before the fixture is constructed.
    QWidget window;
};

} // namespace

TEST_F(StartForms, EnterInTheLastFieldSignsInOnceWithPasswordOrCode) {
    nav->toNamed("/login/password");
    auto* password = top<LoginPasswordPage>();
    ASSERT_NE(password, nullptr);
    password->accountField()->setText("13800000000");
    QTest::keyClick(password->accountField(), Qt::Key_Return); // the first field moves on
    // Enter in the account field must only move the focus; a request at this point would mean that
    // it submitted a form with no password.
    EXPECT_TRUE(service.requestsFor("LOGIN").isEmpty());
    EXPECT_TRUE(password->passwordField()->hasFocus());
    password->passwordField()->setText("wrong");
    QTest::mouseClick(password->agreement(), Qt::LeftButton);
    pressEnterTwice(password->passwordField());
    // `password` is still read here, after the attempt, so the test relies on this sign-in leaving
    // the page open.
    ASSERT_TRUE(waitUntil([&] { return !password->loginButton()->isBusy(); }));
    EXPECT_EQ(service.requestsFor("LOGIN").size(), 1);

    nav->offNamed("/login/verify-code");
    auto* code = top<LoginVerifyCodePage>();
    ASSERT_NE(code, nullptr);
    code->phoneField()->setText("13800000000");
    code->codeField()->setText("111111");
    QTest::mouseClick(code->agreement(), Qt::LeftButton);
    pressEnterTwice(code->codeField());
    // The request has to arrive before the busy state is looked at. The count is then checked
    // again after the button is free, because this wait ends at the first request and would not
    // notice a second one that follows it.
    ASSERT_TRUE(waitUntil([&] { return service.requestsFor("LOGINCODE").size() == 1; }));
    ASSERT_TRUE(waitUntil([&] { return !code->loginButton()->isBusy(); }));
    EXPECT_EQ(service.requestsFor("LOGINCODE").size(), 1);
}

TEST_F(StartForms, EnterWalksThePasswordResetAndSendsEachStepOnce) {
    nav->toNamed("/login/forget?type=mobile");
    auto* contact = top<LoginForgetPage>();
    ASSERT_NE(contact, nullptr);
    contact->field()->setText("13800000000");
    pressEnterTwice(contact->field()); // the second press lands on the page that opened
    // The stack holds the bare route, without the `?type=mobile` it was opened with. Two entries
    // show that two presses opened the code page once, not twice.
    EXPECT_EQ(nav->stack(), (QStringList{"/login/forget", "/login/forget/verify_code"}));

    auto* code = top<LoginForgetCodePage>();
    ASSERT_NE(code, nullptr);
    code->codeField()->setText("000000");
    pressEnterTwice(code->codeField());
    ASSERT_TRUE(waitUntil([&] { return !code->confirmButton()->isBusy(); }));
    EXPECT_EQ(service.requestsFor("CHECKSMSCODE").size(), 1);

    // The last step is opened directly with its token argument, so this part does not depend on
    // how the code check above ended.
    nav->toNamed("/login/forget/password", {{"token", "reset-token"}});
    auto* reset = top<LoginForgetPasswordPage>();
    ASSERT_NE(reset, nullptr);
    reset->passwordField()->setText("new-pass");
    QTest::keyClick(reset->passwordField(), Qt::Key_Return);
    EXPECT_TRUE(reset->confirmationField()->hasFocus());
    reset->confirmationField()->setText("new-pass");
    // Holds the answer back for 200 ms, so the first request is still open when the second Enter
    // arrives.
    service.fault({{"command", "MODIFYPWD"}, {"delayMs", 200}});
    pressEnterTwice(reset->confirmationField());
    ASSERT_TRUE(waitUntil([&] { return service.requestsFor("MODIFYPWD").size() == 1; }));
    // Success leaves the sign-in page as the only entry, so `reset` must not be used after this
    // wait. The count below is taken again to catch a second request sent in the meantime.
    ASSERT_TRUE(waitUntil([&] { return nav->stack() == QStringList{"/login/password"}; }));
    EXPECT_EQ(service.requestsFor("MODIFYPWD").size(), 1);
}

TEST_F(StartForms, EnterSavesTheProfileOnce) {
    kavri::testing::signInDemoMember();
    nav->toNamed("/login/profile");
    auto* profile = top<LoginProfilePage>();
    ASSERT_NE(profile, nullptr);
    auto* c = di().find<LoginProfileController>();
    // The member is an optional that is filled in after the page opens; the form is edited only
    // once it holds a value.
    ASSERT_TRUE(waitUntil([&] { return c->member().has_value(); }));
    QTest::mouseClick(profile->agreement(), Qt::LeftButton);
    profile->nicknameField()->setText(QStringLiteral("新来的画师"));
    // With the answer delayed by 200 ms the save cannot have finished when the busy state is
    // checked right after the key presses, so that check does not depend on timing.
    service.fault({{"command", "UPSPACEINFO"}, {"delayMs", 200}});
    pressEnterTwice(profile->nicknameField());
    EXPECT_TRUE(profile->confirmButton()->isBusy());
    ASSERT_TRUE(waitUntil([&] { return nav->currentRoute() == "/settings/password/update"; }));
    EXPECT_EQ(service.requestsFor("UPSPACEINFO").size(), 1);
    // The next step is the first password, the only route, with no way back.
    auto* first = top<PasswordUpdatePage>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->codeField(), nullptr) << "setting the first password needs no code";
    QTest::keyClick(nav->topPage(), Qt::Key_Escape);
    EXPECT_EQ(nav->stack(), QStringList{"/settings/password/update"});
    // Nor does the blank where the back arrow stands on other pages: it is no control.
    auto* bar = first->findChild<QWidget*>(QStringLiteral("passwordAppBar"));
    ASSERT_NE(bar, nullptr);
    // From here on this local hides the fixture's `window`. Clicks sent to the QWindow go through
    // Qt's own hit testing and reach whatever widget really lies at that point, whereas a click
    // sent to a widget would reach it even if it were covered. The handle exists only once the
    // native window has been created, hence the assertion.
    QWindow* window = bar->window()->windowHandle();
    ASSERT_NE(window, nullptr);
    for (QWidget* part : bar->findChildren<QWidget*>()) {
        // Widgets without a cursor of their own just show their parent's, so only visible parts
        // that set one are examined. A pointing hand there would promise a control.
        if (!part->isVisible() || !part->testAttribute(Qt::WA_SetCursor))
            continue;
        EXPECT_NE(part->cursor().shape(), Qt::PointingHandCursor) << part->metaObject()->className();
        // The QWindow expects window coordinates, so the centre of the part is mapped from the
        // part up to its top-level widget first.
        QTest::mouseClick(window, Qt::LeftButton, {}, part->mapTo(part->window(), part->rect().center()));
        QCoreApplication::processEvents();
        EXPECT_EQ(nav->stack(), QStringList{"/settings/password/update"});
    }
}

TEST_F(StartForms, TheAvatarIsCutToTheSquareTheUserFramesBeforeItIsUploaded) {
    // Stands in for the file dialog: it returns the prepared path at once and ignores its
    // argument, so no native dialog opens and blocks the test.
    struct PickedFile final : ImageFileDialog {
        QString path;
        QStringList openImages(bool) override { return {path}; }
    };
    // The folder is deleted when this object goes out of scope, so it has to live through both
    // picks below.
    QTemporaryDir dir;
    // At 300 by 200 the picture is not square, so a square crop frame cannot simply be the
    // picture's own shape.
    QImage wide(300, 200, QImage::Format_RGB32);
    wide.fill(Qt::darkCyan);
    auto picked = std::make_unique<PickedFile>();
    picked->path = dir.filePath("wide.png");
    ASSERT_TRUE(wide.save(picked->path));
    // Ownership moves into the container and `picked` is null afterwards, which is why the path is
    // set before this line. The dialog is also registered before the page opens.
    di().put<ImageFileDialog>(std::move(picked), {}, true);
    kavri::testing::signInDemoMember();
    nav->toNamed("/login/profile");
    auto* c = di().find<LoginProfileController>();
    ASSERT_TRUE(waitUntil([&] { return c->member().has_value(); }));

    // The cropper covers the page with a square frame; nothing is sent until its check.
    spawn(c->pickMultiImage());
    // The pick runs as a spawned task that opens the cropper on its own time, so its route has to
    // be waited for.
    ASSERT_TRUE(waitUntil([&] { return nav->currentRoute() == "ExImageCropper"; }));
    auto* cropper = top<ExImageCropper>();
    ASSERT_NE(cropper, nullptr);
    // The frame is empty until the crop view has worked it out; comparing its sides earlier would
    // pass on 0 and 0.
    ASSERT_TRUE(waitUntil([&] { return !cropper->cropView()->frameRect().isEmpty(); }));
    const QRectF frame = cropper->cropView()->frameRect();
    EXPECT_NEAR(frame.width(), frame.height(), 0.5);
    EXPECT_TRUE(service.requestsFor("PROFILEFACE").isEmpty());
    cropper->checkButton()->click();
    // The cropper has to be off the stack by the time the upload reaches the service, since the
    // next line checks the stack without waiting again.
    ASSERT_TRUE(waitUntil([&] { return service.requestsFor("PROFILEFACE").size() == 1; }));
    EXPECT_EQ(nav->stack(), (QStringList{"/login/profile"}));

    // Its back arrow closes it without a cut: nothing more is uploaded.
    spawn(c->pickMultiImage());
    ASSERT_TRUE(waitUntil([&] { return nav->currentRoute() == "ExImageCropper"; }));
    QTest::keyClick(nav->topPage(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return nav->currentRoute() == "/login/profile"; }));
    // Gives a wrongly started upload the chance to run before the count. The expected 1 is the
    // upload of the first round, so 2 would mean that the cancelled pick was sent too.
    QCoreApplication::processEvents();
    EXPECT_EQ(service.requestsFor("PROFILEFACE").size(), 1);
}

// The page may close while its avatar is still being compressed: then nothing is uploaded and
// the loading overlay still goes.
TEST_F(StartForms, AnAvatarWhosePageClosedDuringItsCompressionIsNotUploaded) {
    RecordingFeedback feedback;
    // Registered by reference, so the test keeps the object and can read the loadings and
    // dismissals it recorded. It is in place before the page and its controller are created.
    di().putRef<Feedback>(&feedback, {}, true);
    kavri::testing::signInDemoMember();
    nav->toNamed("/login/profile");
    auto* c = di().find<LoginProfileController>();
    ASSERT_TRUE(waitUntil([&] { return c->member().has_value(); }));
    QImage picture(1200, 1200, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The picture is encoded into `bytes` in memory; the upload below takes encoded data, not a
    // QImage.
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));
    // A QPointer turns null when its object is deleted. It lets the test prove that the controller
    // itself is gone, and `c` must not be touched after the page has closed.
    const QPointer<LoginProfileController> watched(c);
    spawn(c->uploadFile(bytes, "png"));
    // Checked straight after `spawn()`, with no wait: the task has to run up to its first
    // suspension at once and show the overlay before it gives up control.
    EXPECT_EQ(feedback.loadings.size(), 1);
    nav->offAllNamed("/login/password"); // before the compression can hand its picture back
    EXPECT_FALSE(watched);
    // The controller is already deleted here, so the dismissal has to come from the rest of the
    // task, without help from its page.
    ASSERT_TRUE(waitUntil([&] { return feedback.dismissed == 1; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(service.requestsFor("PROFILEFACE").isEmpty());
    // Looks at the path of every request as well, so an upload sent under another command name
    // would still be caught.
    for (const QVariant& r : service.requests())
        EXPECT_NE(r.toMap().value("path").toString(), "/upload2");
}

TEST_F(StartForms, BackKeysAndTheMouseBackButtonLeaveAPlaceholderPage) {
    // Has to stay alive for the whole test, because each case opens the route below and expects a
    // placeholder page there.
    kavri::testing::UnbuiltPageScope unbuilt(PageName::DressMinePropView);
    nav->toNamed("/login/password");
    // One way of going back: `name` labels a failure in the trace, `press` sends the input to the
    // widget it is given.
    struct Case {
        const char* name;
        std::function<void(QWidget* target)> press;
    };
    const Case cases[] = {
        {"escape", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }},
        {"alt+left", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Left, Qt::AltModifier); }},
        {"backspace", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Backspace); }},
        {"mouse back", [](QWidget* w) { QTest::mouseClick(w, Qt::BackButton); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round opens the page anew, since the previous case closed it; the stack check at
        // the end of a round is therefore also the starting state of the next.
        nav->toNamed("/dress_main/prop");
        auto* placeholder = top<PlaceholderPage>();
        ASSERT_NE(placeholder, nullptr);
        EXPECT_NE(placeholder->findChild<QPushButton*>("backButton"), nullptr); // the title bar's arrow
        // The input goes to the title label, not to the page, so it must also work when it starts
        // at a child widget. `placeholder` is no longer valid once the page has closed.
        c.press(placeholder->findChild<QLabel*>("placeholderTitle"));
        EXPECT_EQ(nav->stack(), QStringList{"/login/password"});
    }
    // The root page has nowhere to go back to; Backspace in a text field edits the text.
    auto* page = top<LoginPasswordPage>();
    page->accountField()->setText("138");
    // Backspace at the end of "138" leaves "13" and the page stays, so the field consumes the key
    // before it can count as going back.
    QTest::keyClick(page->accountField(), Qt::Key_Backspace);
    QTest::keyClick(page->accountField(), Qt::Key_Escape);
    EXPECT_EQ(page->accountField()->text(), "13");
    EXPECT_EQ(nav->stack(), QStringList{"/login/password"});

    // A page's own back arrow decides: the sheet over it goes first, then the page.
    nav->toNamed("/login/forget?type=email");
    auto* forget = top<LoginForgetPage>();
    // Escape is sent to the text field: unlike Backspace, it is not kept for editing and leaves
    // the page.
    QTest::keyClick(forget->field(), Qt::Key_Escape);
    EXPECT_EQ(nav->currentRoute(), "/login/password");
    page->bottomDialog();
    QPointer<BottomSheet> sheet = page->findChild<BottomSheet*>();
    ASSERT_NE(sheet, nullptr);
    QTest::keyClick(sheet, Qt::Key_Escape);
    // The sheet may be deleted or merely hidden when it closes. The QPointer covers both, as it
    // turns null on deletion. The route check after it shows that one Escape closed the sheet
    // alone.
    EXPECT_TRUE(!sheet || sheet->isHidden());
    EXPECT_EQ(nav->currentRoute(), "/login/password");
}

// A keyboard user signs in without the mouse: the page opens in its first field, Tab reaches every
// control in reading order (the agreement box and the links among them) with the ring around it,
// Space ticks the box and Enter presses the focused button.
TEST_F(StartForms, TheSignInPageOpensInItsFirstFieldAndTabReachesEveryControl) {
    installKeyboardUse();
    // `QApplication::focusWidget()` reports a widget only while its window is active, so the focus
    // checks below would see null without this step and the wait for it.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    nav->toNamed("/login/password");
    auto* page = top<LoginPasswordPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), page->accountField());
    const auto links = page->findChildren<LinkLabel*>();
    // Finds a link by its visible text and gives null when there is none; the loop over `order`
    // asserts on that before using the pointer.
    auto link = [&](const QString& text) -> QWidget* {
        for (LinkLabel* l : links)
            if (l->text() == text)
                return l;
        return nullptr;
    };
    // The page starts in the account field, so the list begins with the control after it and ends
    // with the account field itself: eight Tabs make one full circle and prove that the chain
    // closes.
    const QList<QWidget*> order = {page->passwordField(), link("找回密码"),          link("手机号注册登录"),
                                   page->loginButton(),   page->agreement()->tick(), link("《用户协议》"),
                                   link("《隐私政策》"),  page->accountField()};
    for (QWidget* expected : order) {
        ASSERT_NE(expected, nullptr);
        // The key goes to whichever widget has the focus now, so each step builds on the one
        // before; one wrong stop shifts all that follow.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected) << expected->objectName().toStdString();
        FocusRing* ring = FocusRing::shownIn(&window);
        ASSERT_NE(ring, nullptr);
        EXPECT_EQ(ring->target(), expected);
        // The control's rectangle is mapped into window coordinates, and the ring must enclose it
        // completely, not just touch it.
        EXPECT_TRUE(
            ring->geometry().contains(QRect(expected->mapTo(&window, QPoint(0, 0)), expected->size())));
    }
    // A click hides the ring; the next Tab shows it again.
    QTest::mouseClick(page->accountField(), Qt::LeftButton);
    EXPECT_EQ(FocusRing::shownIn(&window), nullptr);

    page->agreement()->tick()->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(page->agreement()->isTicked());
    QTest::keyClick(page->agreement()->tick(), Qt::Key_Space);
    EXPECT_TRUE(page->agreement()->isTicked());
    int presses = 0;
    // Counts the button's own `clicked` signal rather than requests, so the numbers do not depend
    // on what the sign-in does. The total grows from 1 to 3 across the checks below.
    QObject::connect(page->loginButton(), &QPushButton::clicked, page, [&] { ++presses; });
    page->loginButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page->loginButton(), Qt::Key_Return);
    // The click may be delivered after the key event has returned, so it is waited for; the later
    // counts are too.
    EXPECT_TRUE(waitUntil([&] { return presses == 1; }));
    // A click ticks the box; Enter on it afterwards (after a failed sign-in, say) signs in again and
    // leaves the tick as it is.
    QTest::mouseClick(page->agreement()->tick(), Qt::LeftButton);
    // Space had ticked the box, so the first click clears it and the second ticks it again. Enter
    // then starts from a ticked box, and a toggle by mistake would show.
    EXPECT_FALSE(page->agreement()->isTicked());
    QTest::mouseClick(page->agreement()->tick(), Qt::LeftButton);
    EXPECT_TRUE(page->agreement()->isTicked());
    page->agreement()->tick()->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(page->agreement()->tick(), Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return presses == 2; }));
    EXPECT_TRUE(page->agreement()->isTicked());
    // The keypad's Enter is a different key code from Return and has to be handled as well.
    QTest::keyClick(page->agreement()->tick(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(waitUntil([&] { return presses == 3; }));
    EXPECT_TRUE(page->agreement()->isTicked());
    // Enter on a link follows it.
    link("手机号注册登录")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(link("手机号注册登录"), Qt::Key_Return);
    EXPECT_EQ(nav->currentRoute(), "/login/verify-code");
    // The page that opens must put the focus in its own first text field, so the keyboard user can
    // go on typing.
    EXPECT_EQ(QApplication::focusWidget(), top<LoginVerifyCodePage>()->findChild<QLineEdit*>());
}

TEST_F(StartForms, LabelsFitAndAWideWindowKeepsTheFormAtItsDesignedWidth) {
    nav->toNamed("/login/password");
    nav->toNamed("/login/forget?type=mobile");
    nav->toNamed("/login/forget/password", {{"token", "reset-token"}});
    // The view holds all three pages opened above, so the labels of the covered pages are measured
    // along with those of the top one.
    for (int i = 0; i < nav->view()->count(); ++i) {
        for (QLabel* label : nav->view()->widget(i)->findChildren<QLabel*>()) {
            // A label that wraps may rightly be narrower than its text on one line, and an empty
            // one has nothing to cut off.
            if (label->text().isEmpty() || label->wordWrap())
                continue;
            SCOPED_TRACE(label->text().toStdString());
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
        }
    }
    auto* reset = top<LoginForgetPasswordPage>();
    // The two panels start their fields in one line.
    EXPECT_EQ(reset->passwordField()->mapTo(reset, QPoint()).x(),
              reset->confirmationField()->mapTo(reset, QPoint()).x());
    shoot("forget_password_420");

    const int design = StartStyle::current().designWidth;
    // Listed from the top of the stack down, because the inner loop reaches a page only by going
    // back. In another order it would pass a route and never find it again.
    for (const char* route : {"/login/forget/password", "/login/forget", "/login/password"}) {
        SCOPED_TRACE(route);
        while (nav->currentRoute() != QString::fromLatin1(route))
            nav->back();
        resizeTo(420);
        // Turns the route into a file name: "/login/forget/password" loses its first slash and
        // becomes "login_forget_password_420".
        shoot(QString::fromLatin1(route).mid(1).replace('/', '_') + "_420");
        auto* field = nav->topPage()->findChild<QLineEdit*>();
        // Measured at 420 as the reference; at 1600 the same field must have exactly this width,
        // so the extra space goes to the margins.
        const int narrow = field->width();
        resizeTo(1600);
        shoot(QString::fromLatin1(route).mid(1).replace('/', '_') + "_1600");
        EXPECT_EQ(field->width(), narrow);
        const QRect at = QRect(field->mapTo(&window, QPoint()), field->size());
        // 800 is the middle of the 1600 wide window. A field from 700 to 899 has its centre at
        // 799, which is 1 off. Half the design width is allowed because a field need not sit in
        // the middle of its form, only near the centre of the window.
        EXPECT_LE(qAbs((at.left() + at.right()) / 2 - 800), design / 2); // centred
    }
    resizeTo(1600);
    // The loop above ended on the sign-in page, the last of its routes, so the cast finds it on
    // top.
    top<LoginPasswordPage>()->bottomDialog();
    QCoreApplication::processEvents();
    auto* panel = nav->topPage()->findChild<QFrame*>("sheetPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->width(), design);
    shoot("login_password_sheet_1600");
}

TEST_F(StartForms, SplashAndIntroductionKeepTheirProportionsInAWideWindow) {
    ZorvConfig::setIsLogin(true);
    nav->toNamed("/splash");
    auto* advert = nav->topPage()->findChild<CoverImage*>("advertImage");
    ASSERT_NE(advert, nullptr);
    ASSERT_TRUE(
        waitUntil([&] { return advert->isVisible() && advert->hasPicture(); })); // the drawn advert arrived
    for (int width : {420, 1600}) {
        resizeTo(width);
        EXPECT_EQ(advert->width(), StartStyle::current().designWidth); // 880 high: the launch picture's shape
        // `geometry()` is relative to the advert's parent and `rect()` to the page, so the
        // comparison holds as long as that parent starts at the page's left edge.
        EXPECT_EQ(advert->geometry().center().x(), nav->topPage()->rect().center().x());
        shoot(QStringLiteral("splash_%1").arg(width));
    }
    nav->offAllNamed("/onboarding");
    // The introduction is only photographed at both widths; nothing about its layout is asserted
    // here.
    for (int width : {420, 1600}) {
        resizeTo(width);
        shoot(QStringLiteral("onboarding_%1").arg(width));
    }
}

// The introduction turns with the arrow keys from its first frame, and Enter on its last page enters.
TEST_F(StartForms, TheIntroductionFollowsTheArrowKeysAndEnter) {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    nav->offAllNamed("/onboarding");
    auto* pages = nav->topPage()->findChild<QStackedWidget*>();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), pages);
    // From page 0, Right leads to 1, Left back to 0 and Return to 1 again. The second check for 1
    // therefore covers both Left and Return.
    QTest::keyClick(pages, Qt::Key_Right);
    EXPECT_EQ(pages->currentIndex(), 1);
    QTest::keyClick(pages, Qt::Key_Left);
    QTest::keyClick(pages, Qt::Key_Return);
    EXPECT_EQ(pages->currentIndex(), 1);
    QTest::keyClick(pages, Qt::Key_End);
    EXPECT_EQ(pages->currentIndex(), pages->count() - 1);
    QTest::keyClick(pages, Qt::Key_Return);
    // The sign-in page is the only entry left, so going back cannot return to the introduction.
    EXPECT_EQ(nav->stack(), QStringList{"/login/password"});
}

// By mouse: a click on the page turns to the next one; the last one shows "进入墨舟".
TEST_F(StartForms, TheIntroductionTurnsOnAClick) {
    nav->offAllNamed("/onboarding");
    auto* pages = nav->topPage()->findChild<QStackedWidget*>();
    ASSERT_NE(pages, nullptr);
    // Starts at 1 because page 0 is already shown: a stack of three pages gets two clicks, which
    // lead to index 1 and then 2.
    for (int i = 1; i < pages->count(); ++i) {
        QTest::mouseClick(pages, Qt::LeftButton, {}, pages->rect().center());
        EXPECT_EQ(pages->currentIndex(), i);
    }
    auto* enter = nav->topPage()->findChild<QPushButton*>("enterButton");
    ASSERT_NE(enter, nullptr);
    // `findChild()` also returns hidden widgets, so finding the button does not yet prove that the
    // user can see it.
    EXPECT_TRUE(enter->isVisible());
    QTest::mouseClick(enter, Qt::LeftButton);
    EXPECT_EQ(nav->stack(), QStringList{"/login/password"});
}

TEST_F(StartForms, HomeTabsStayInPlaceWhenTheSelectionMoves) {
    kavri::testing::signInDemoMember();
    nav->toNamed("/home");
    auto* controller = di().find<HomeIndexController>();
    ASSERT_NE(controller, nullptr);
    // The shell (a layer above) shows the home content; here it is shown on its own.
    HomeIndexPage page(controller);
    page.resize(420, 880);
    page.show();
    QCoreApplication::processEvents();
    // Collects the left edge of each visible tab label inside the expanded title, in page
    // coordinates and in the order of `tabLabels()`, so two calls can be compared entry by entry.
    auto positions = [&] {
        QList<int> xs;
        for (const QString& label : HomeIndexController::tabLabels())
            for (QLabel* l : page.findChild<QWidget*>("expandedTitle")->findChildren<QLabel*>())
                if (l->text() == label && l->isVisible())
                    xs << l->mapTo(&page, QPoint()).x();
        return xs;
    };
    const QList<int> first = positions();
    // Guards the later comparison: two empty or incomplete lists would be equal too and prove
    // nothing.
    ASSERT_EQ(first.size(), HomeIndexController::tabLabels().size());
    controller->setCurPage(3);
    QCoreApplication::processEvents();
    EXPECT_EQ(positions(), first);
    EXPECT_NE(page.findChild<QWidget*>("searchIcon"), nullptr);
    QDir().mkpath(QStringLiteral(KAVRI_TEST_OUTPUT_DIR));
    page.grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/home_420.png"));
}

// A link paints its one line itself; it takes the place and the pixels a focusable label of the
// same text and font took, alone and as the trailing piece of a taller row.
TEST(StartLinks, LieAndPaintAsTheLabelsTheyReplaced) {
    // `rowHeight` 0 means the label's own height; 56 puts the text into a taller row, where its
    // vertical placement matters as well.
    const struct {
        const char* text;
        int pixelSize;
        int rowHeight;
    } cases[] = {
        {"找回密码", 14, 56}, {"手机号注册登录", 14, 0}, {"《用户协议》", 12, 0}, {"已发送59s", 14, 56}};
    const QColor ink = StartStyle::current().primary;
    for (const auto& c : cases) {
        QLabel label(QString::fromUtf8(c.text));
        label.setFont(StartStyle::font(c.pixelSize));
        // The label gets its colour from a style sheet, while the link is given none and has to
        // paint in the primary colour by itself.
        label.setStyleSheet(StartStyle::textSheet(ink));
        label.setFocusPolicy(Qt::StrongFocus);
        LinkLabel link(QString::fromUtf8(c.text));
        link.setFont(StartStyle::font(c.pixelSize));
        EXPECT_EQ(link.sizeHint(), label.sizeHint()) << c.text;
        // Both widgets get the same box, as wide as the label asks for, so that any difference in
        // the pictures comes from the painting.
        const QSize box(label.sizeHint().width(), c.rowHeight ? c.rowHeight : label.sizeHint().height());
        const auto shot = [&box](QWidget& w) {
            w.resize(box);
            QImage image(box, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            // Only `DrawChildren` is passed, without the window background, so both texts are
            // painted on the same white and the theme's background stays out of the comparison.
            w.render(&image, {}, {}, QWidget::DrawChildren);
            return image;
        };
        // Compares the images pixel by pixel with no tolerance, so a shift of one pixel or another
        // smoothing of the text fails.
        EXPECT_EQ(shot(link), shot(label)) << c.text;
    }
}

#include "kavri_app/config/app_settings.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/desktop/content/native_content_registry.h"
#include "kavri_app/desktop/reader/reader_window.h"
#include "kavri_app/desktop/shell/desktop_window.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/ui/navigator.h"
#include "kavri_app/main/app_main.h"
#include "kavri_app/main/my_app.h"
#include "kavri_app/pages/agreement/agreement_pages.h"
#include "kavri_app/platform/url_launcher.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/theme/theme_controller.h"
#include "kavri_app/utils/auth_middleware.h"
#include "kavri_app/utils/chat/chat_storage.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "support/await.h"
#include "support/local_service_fixture.h"
#include "support/log_capture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kavri;
using kavri::testing::LogCapture;

TEST(GuardedZone, AnErrorThrownByATimerIsLoggedAndTheProgramGoesOn) {
    LogCapture log;
    bool later = false;
    QTimer::singleShot(0, qApp, [] { throw Error(QStringLiteral("定时器出错")); });
    QTimer::singleShot(1, qApp, [&] { later = true; });
    ASSERT_TRUE(kavri::testing::waitUntil([&] { return later; }));
    ASSERT_EQ(log.count("Uncaught error: 定时器出错\n"), 1);
    // The stack of where it was raised follows the line break.
    EXPECT_GT(log.lines().filter("Uncaught error: ").first().size(),
              QStringLiteral("Uncaught error: 定时器出错\n").size());
}

TEST(ReaderMode, LaunchArgumentsDecideTheKindOfWindow) {
    LogCapture log;
    EXPECT_FALSE(ReaderWindow::isCurrentEngineReader({"{not json"}));
    EXPECT_TRUE(log.contains("多窗口参数读取异常: "));
    const QString noRef = R"({"type":"kavri-reader"})";
    EXPECT_TRUE(ReaderWindow::isCurrentEngineReader({noRef}));
    EXPECT_FALSE(ReaderWindow::currentRef({noRef}).has_value());

    QWidget* window = kavri::testing::await(startReaderWindow({noRef}));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), "readerWindowApp");
    EXPECT_TRUE(window->isVisible());
    auto* missing = window->findChild<QLabel*>("readerMissingText");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->text(), "内容参数缺失，无法显示");
    delete window;
}

TEST(ReaderMode, ADocumentThatCannotBeShownOffersTheBrowserOnceAndNoFurtherReaderWindow) {
    struct Launcher final : UrlLauncher {
        bool canLaunch(const QString&) const override { return true; }
        bool launch(const QString& url) override {
            launched << url;
            return true;
        }
        QStringList launched;
    };
    auto owned = std::make_unique<Launcher>();
    Launcher* launcher = owned.get();
    di().put<UrlLauncher>(std::move(owned), {}, true);
    // No web view in this process, and the document's host (a closed port here) does not answer.
    const QString address = AppSettings::webBaseAddress() + "/privacy/user.htm?time=20261216";
    const QString doc =
        ReaderWindow::launchArgument(ContentRef(ContentType::url, address, QStringLiteral("用户协议")));
    QWidget* window = kavri::testing::await(startReaderWindow({doc}));
    ASSERT_NE(window, nullptr);
    auto* view = window->findChild<AgreementWebView*>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->url(), address);
    EXPECT_EQ(window->findChild<OpenInWindowPrompt*>(), nullptr);
    ASSERT_TRUE(kavri::testing::waitUntil([&] { return view->state() == AgreementWebView::State::Failed; }));
    const auto buttons = window->findChildren<QPushButton*>();
    int browser = 0;
    for (QPushButton* b : buttons) {
        EXPECT_NE(b->text(), "在新窗口打开");
        browser += b->text() == "用浏览器打开" && b->isVisible() ? 1 : 0;
    }
    EXPECT_EQ(browser, 1);
    view->browserButton()->click();
    EXPECT_EQ(launcher->launched, QStringList{address});
    EXPECT_EQ(ReaderWindow::running(), 0);
    delete window;
    di().reset();
}

TEST(ReaderMode, NativeContentGetsTheDocumentServicesAndEntersThroughTheReferencesRoute) {
    const QString post =
        ReaderWindow::launchArgument(ContentRef(ContentType::dynamic, "42", std::nullopt, std::nullopt,
                                                QStringLiteral("/dynamic/detail"), {{"id", "42"}}));
    auto* window = qobject_cast<ReaderWindowApp*>(kavri::testing::await(startReaderWindow({post})));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(LocalStorage::isOpen());
    EXPECT_TRUE(di().isRegistered<ApiService>());
    EXPECT_NE(di().find<ThemeController>(), nullptr);
    EXPECT_FALSE(ZorvConfig::isLogin());
    EXPECT_NE(window->findChild<QWidget*>("readerWindowBar"), nullptr);
    ASSERT_NE(window->navigator(), nullptr);
    EXPECT_EQ(window->navigator()->stack().value(0), "/reader/entry");
    ASSERT_TRUE(kavri::testing::waitUntil([&] { return window->navigator()->stack().size() == 2; }));
    delete window;
}

TEST(MainWindow, StartsAgainstTheLocalServiceAndShowsTheFirstRoute) {
    kavri::testing::LocalService service;
    ASSERT_TRUE(service.isRunning());
    service.exportAddresses();
    // The window is sized and centred once per process; demos earlier in this one did it already.
    DesktopWindow::resetForTests();

    LogCapture log;
    QWidget* root = kavri::testing::await(startMainWindow());
    ASSERT_NE(root, nullptr);
    auto* app = qobject_cast<MyApp*>(root);
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->windowTitle(), "墨舟");
    // "/splash" is the first route; its guard decides from the flags the start-up has just set.
    const QString first = SplashAuthMiddleware().redirect("/splash").value_or("/splash");
    EXPECT_EQ(app->navigator()->stack(), QStringList{first});
    // The compact size within the work area (the offscreen screen is lower than 880), centred.
    const QRect area = app->screen()->availableGeometry();
    const QSize compact = QSize(420, 880).boundedTo(area.size());
    EXPECT_EQ(app->size(), compact);
    EXPECT_EQ(app->pos(), QPoint(area.left() + (area.width() - 420) / 2,
                                 std::max(area.top(), area.top() + (area.height() - compact.height()) / 2)));
    // Without a stored profile the chat store is attached to no account and the app still shows.
    EXPECT_FALSE(ChatStorage::currentUid().has_value());
    EXPECT_TRUE(log.contains("ScreenSecurity: didPush -> 当前栈顶: " + first));

    feedback().toast(QStringLiteral("欢迎来到墨舟"));
    EXPECT_EQ(app->overlay()->toastText(), "欢迎来到墨舟");
    const QPixmap shot = app->grab();
    EXPECT_EQ(shot.size(), compact);
    EXPECT_TRUE(shot.save(kavri::testing::outputPath("main_window.png")));
    delete app;
    EXPECT_EQ(di().find<Navigation>(), nullptr);
}

TEST(MainWindow, StaysHiddenUntilItsFirstPageIsInPlaceThenShowsAndPaintsItOnce) {
    kavri::testing::LocalService service;
    ASSERT_TRUE(service.isRunning());
    service.exportAddresses();
    DesktopWindow::resetForTests();
    // The first paint of anything in the main window: whether the window was on screen then, and
    // whether its first page already had its place (a page still to be laid out has no size yet).
    struct FirstPaint final : QObject {
        bool seen = false;
        bool whileVisible = false;
        QSize page;
        QSize pageHost;
        QSize window;
        bool eventFilter(QObject* watched, QEvent* event) override {
            auto* w = qobject_cast<QWidget*>(watched);
            auto* app = w ? qobject_cast<MyApp*>(w->window()) : nullptr;
            if (!seen && event->type() == QEvent::Paint && app) {
                seen = true;
                whileVisible = app->isVisible();
                window = app->size();
                if (QWidget* top = app->navigator() ? app->navigator()->topPage() : nullptr) {
                    page = top->size();
                    pageHost = top->parentWidget() ? top->parentWidget()->size() : QSize();
                }
            }
            return false;
        }
    } watch;
    qApp->installEventFilter(&watch);
    QWidget* root = kavri::testing::await(startMainWindow());
    ASSERT_NE(root, nullptr);
    // Nothing is painted ahead into a picture that is thrown away: the first paint is the frame.
    ASSERT_TRUE(kavri::testing::waitUntil([&] { return watch.seen; }));
    qApp->removeEventFilter(&watch);
    EXPECT_TRUE(watch.whileVisible);
    // The compact size within the work area (the offscreen screen is lower than 880).
    EXPECT_EQ(watch.window, QSize(420, 880).boundedTo(root->screen()->availableGeometry().size()));
    EXPECT_GT(watch.page.height(), 100);
    EXPECT_EQ(watch.page, watch.pageHost); // laid out into its place, not at a widget's first size
    EXPECT_TRUE(root->isVisible());
    EXPECT_EQ(root->windowState(), Qt::WindowNoState);
    delete root;
}

// The program's data folder, where its preferences, drafts and chat files live, is the user's
// alone (0700) like the files in it, also when an earlier start left it open to others.
TEST(MainWindow, TheDataFolderIsTheUsersAlone) {
    kavri::testing::LocalService service;
    ASSERT_TRUE(service.isRunning());
    service.exportAddresses();
    DesktopWindow::resetForTests();
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    ASSERT_FALSE(data.isEmpty());
    ASSERT_TRUE(data.startsWith(QDir::homePath()) || qEnvironmentVariableIsSet("XDG_DATA_HOME"))
        << "the test's own home";
    ASSERT_TRUE(QDir().mkpath(data));
    const auto open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                      QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                      QFileDevice::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(data, open));
    QWidget* root = kavri::testing::await(startMainWindow());
    ASSERT_NE(root, nullptr);
    const auto mode = QFileInfo(data).permissions();
    EXPECT_TRUE(mode & QFileDevice::ExeOwner);
    EXPECT_FALSE(mode & (QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                         QFileDevice::ExeOther))
        << data.toStdString() << " is open to others: " << std::hex << int(mode);
    const QString prefs = LocalStorage::defaultPath();
    EXPECT_EQ(QFileInfo(prefs).absolutePath(), data);
    delete root;
}

TEST(Fonts, AChangeOfTheInstalledFontsMakesEveryWidgetMeasureItsTextAgain) {
    installFontReload();
    QLabel label(QStringLiteral("墨舟"));
    label.show();
    struct FontChanges final : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            count += event->type() == QEvent::FontChange ? 1 : 0;
            return false;
        }
    } changes;
    label.installEventFilter(&changes);
    LogCapture log;
    // Installing a font into the running program is a change of the installed fonts.
    const int id =
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    ASSERT_NE(id, -1);
    ASSERT_TRUE(kavri::testing::waitUntil([&] { return changes.count > 0; }));
    EXPECT_TRUE(log.contains("字体已重新加载"));
    EXPECT_EQ(QApplication::font().family(), programFont().family());
    QFontDatabase::removeApplicationFont(id);
}

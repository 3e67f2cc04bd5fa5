/*
 * Checks when the desktop factory refuses to start the web engine and what the agreement view
 * falls back to. The first test calls the factory directly with a library path that does not
 * exist, and the second feeds a table to the function that decides whether the engine may start.
 * The last two register a factory in the shared container and build an AgreementWebView, which
 * gets its view through it. As a refusal looks the same from outside whatever its cause, the
 * captured log lines tell the causes apart.
 */
#include "kavri_app/desktop/platform/desktop_web_view.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/pages/agreement/agreement_pages.h"
#include "support/log_capture.h"
#include "support/scoped_env.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace kavri;

using kavri::testing::ScopedEnv;

TEST(WebViewPlugin, AMissingLibraryGivesNoViewAndSaysWhy) {
    ScopedEnv sandbox("QTWEBENGINE_DISABLE_SANDBOX", "1"); // past the root check, wherever this runs
    kavri::testing::LogCapture log;
    DesktopWebViewFactory factory(QDir(QCoreApplication::applicationDirPath()).filePath("no_such_web_view"));
    QWidget parent;
    EXPECT_EQ(factory.create("about:blank", &parent), nullptr);
    EXPECT_EQ(factory.create("about:blank", &parent), nullptr);
    EXPECT_EQ(log.count("网页组件加载失败: "), 1); // tried once
}

TEST(WebViewPlugin, TheEngineStartsAsRootOnlyWithTheSandboxSwitchedOffByTheUser) {
    // A row is blocked only for root with none of the three opt-outs: variable, flags or command
    // line. The "--no-sandboxing" row demands a match on the whole flag, since a plain substring
    // search would find "--no-sandbox" in it and let the engine start.
    struct Case {
        const char* name;
        bool root;
        QByteArray disable, flags;
        QStringList arguments;
        bool blocked;
    };
    const Case cases[] = {
        {"an ordinary user", false, "", "", {}, false},
        {"root", true, "", "", {"kavri"}, true},
        {"root, unrelated flags", true, "", "--disable-gpu --no-sandboxing", {"kavri"}, true},
        {"root, sandbox off by variable", true, "1", "", {"kavri"}, false},
        {"root, sandbox off in the flags", true, "", "--disable-gpu --no-sandbox", {"kavri"}, false},
        {"root, sandbox off on the command line", true, "", "", {"kavri", "--no-sandbox"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The function answers with a reason, and an empty one means the engine may start, hence
        // the negation.
        EXPECT_EQ(!webEngineStartBlocker(c.root, c.disable, c.flags, c.arguments).isEmpty(), c.blocked);
    }
}

TEST(WebViewPlugin, AsRootWithTheSandboxOnTheAgreementShowsItsFallbackAndTheProgramLivesOn) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root";
    // Either variable, if inherited from the shell that runs the tests, could switch the sandbox
    // off and lift the block.
    ScopedEnv sandbox("QTWEBENGINE_DISABLE_SANDBOX", nullptr);
    ScopedEnv flags("QTWEBENGINE_CHROMIUM_FLAGS", nullptr);
    // Without the library there would be no view either, and the test would say nothing about the
    // sandbox.
    ASSERT_TRUE(QFileInfo::exists(QCoreApplication::applicationDirPath() + "/libkavri_web_view.so"));
    kavri::testing::LogCapture log;
    di().put<WebViewFactory>(std::make_unique<DesktopWebViewFactory>(), {}, true);
    {
        AgreementWebView view("http://127.0.0.1:1/privacy/user.htm?time=2026125");
        EXPECT_FALSE(view.embedded()); // the real library was never asked for a view
        EXPECT_EQ(log.count("网页组件无法启动: "), 1);
    }
    // The inner block has destroyed the view by now, so it does not outlive the factory's
    // registration.
    di().reset();
}

// Only a reader window on a document shares GL contexts from its start; any other process shows
// documents as text and never loads the engine.
TEST(WebViewPlugin, AProcessThatSharesNoGLContextsShowsTheDocumentAsText) {
    // The attribute belongs to the whole application, so its value is kept and restored for the
    // tests that follow.
    const bool shared = QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, false);
    kavri::testing::LogCapture log;
    di().put<WebViewFactory>(std::make_unique<DesktopWebViewFactory>(), {}, true);
    {
        AgreementWebView view("http://127.0.0.1:1/privacy/user.htm?time=2026125");
        EXPECT_FALSE(view.embedded());
        EXPECT_NE(view.findChild<QWidget*>("documentText"), nullptr);
        EXPECT_EQ(log.count("网页组件只在文档阅读窗口中启动，此处以文本显示文档"), 1);
        // No load failure is logged because the refusal comes before any attempt to load the
        // library.
        EXPECT_EQ(log.count("网页组件加载失败: "), 0);
    }
    di().reset();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, shared);
}

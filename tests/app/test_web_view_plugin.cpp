#include "kavri_app/desktop/platform/desktop_web_view.h"
#include "support/log_capture.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

using namespace kavri;

TEST(WebViewPlugin, AMissingLibraryGivesNoViewAndSaysWhy) {
    kavri::testing::LogCapture log;
    DesktopWebViewFactory factory(QDir(QCoreApplication::applicationDirPath()).filePath("no_such_web_view"));
    QWidget parent;
    EXPECT_EQ(factory.create("about:blank", &parent), nullptr);
    EXPECT_EQ(factory.create("about:blank", &parent), nullptr);
    EXPECT_EQ(log.count("网页组件加载失败: "), 1); // tried once
}

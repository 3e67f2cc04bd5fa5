/*
 * Opens sheets through the DialogUtil launchers in two settings: over a plain active window, and
 * inside the shell's panel once a DesktopShell exists. The fixture registers a sheet whose button
 * answers its request, and a controller whose two callbacks count creations and releases, so a
 * test launches, clicks and then reads the counters. Closing takes time, so the counts that depend
 * on it are polled with waitUntil. The sheet registrations and the dependency container outlive a
 * single test, so teardown empties them.
 */
#include "fake_window.h"
#include "kavri_app/component/util/dialog_util.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/ui/window_sheet.h"
#include "support/window_layers.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace kavri;
using namespace kavri::testing;

namespace {

// A comment input that sends "好" twice in a row, as a double click would.
class Launchers : public ::testing::Test {
protected:
    void SetUp() override {
        // The release callback runs once before a controller is created and once after its sheet
        // has gone, so each opening adds two to `released`: 1 and 2 for the first sheet, 3 and 4
        // for the second.
        registerSheetController("CommentsEmojiController", {[this](const QVariantMap& v) {
                                                                ++made;
                                                                lastValues = v;
                                                            },
                                                            [this] { ++released; }});
        registerSheet("CommentsEmojiPage", [](const SheetRequest& r) -> QWidget* {
            auto* send = new QPushButton(QStringLiteral("发送"));
            send->setObjectName("send");
            send->setMinimumHeight(120);
            // The request is captured by copy because the click comes long after the builder has
            // returned its widget.
            QObject::connect(send, &QPushButton::clicked, send, [r] { r.result({QStringLiteral("好")}); });
            return send;
        });
        window.resize(420, 880);
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
    }
    void TearDown() override {
        // The controller callbacks capture this fixture, so they are replaced with empty ones
        // before it is destroyed.
        registerSheet("CommentsEmojiPage", {});
        registerSheetController("CommentsEmojiController", {});
        shell.reset();
        // Widgets dropped with deleteLater go now, while the services in the container still exist
        // for their destructors.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        di().reset();
    }
    QWidget window;
    std::unique_ptr<DesktopShell> shell;
    int made = 0, released = 0;
    QVariantMap lastValues;
};

TEST_F(Launchers, WithoutTheShellTheCommentInputIsAWindowSheetThatReleasesItsController) {
    QStringList sent;
    DialogUtil::showCommentsEmojiPage([&](const QVariantList& v) { sent << v.value(0).toString(); }, false);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(released, 1); // an earlier controller is deleted before the new one
    EXPECT_EQ(lastValues.value("isAudio"), false);
    auto* sheet = WindowSheet::newestIn(&window);
    ASSERT_NE(sheet, nullptr);
    auto* send = sheet->findChild<QPushButton*>("send");
    send->click();
    send->click(); // the second tap reaches a closing sheet: nothing runs twice
    EXPECT_EQ(sent, QStringList{"好"});
    EXPECT_TRUE(sheet->isClosing());
    EXPECT_TRUE(waitUntil([&] { return released == 2; })); // once the sheet has gone
    EXPECT_EQ(WindowSheet::newestIn(&window), nullptr);

    // Closed by a tap beside it: released just the same.
    DialogUtil::showCommentsEmojiPage([](const QVariantList&) {});
    auto* second = WindowSheet::newestIn(&window);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(waitOpened(second));
    // The point near the corner lies outside the sheet's content, so the click counts as a
    // dismissal and no result is sent.
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(waitUntil([&] { return released == 4; }));
    EXPECT_EQ(WindowSheet::newestIn(&window), nullptr);
}

TEST_F(Launchers, WithTheShellTheyOpenInTheColumnUsedLast) {
    FakeWindow fake;
    di().putRef<WindowOps>(&fake, {}, true);
    RouteInfo route;
    route.id = 7;
    shell = std::make_unique<DesktopShell>(route);
    shell->resize(1077, 820);
    shell->show();
    int closed = 0;
    DialogUtil::showAudioRecordBottomSheet([](const QVariantList&) {}, true, [&] { ++closed; });
    EXPECT_EQ(shell->openSheets(), 1);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(closePanelOverlay());
    EXPECT_TRUE(waitUntil([&] { return closed == 1; })); // after the panel's own close
    EXPECT_EQ(WindowSheet::newestIn(&window), nullptr);

    DialogUtil::showPlanList([](const QVariantList&) {}); // not registered: the placeholder, in the panel
    EXPECT_EQ(shell->openSheets(), 1);
    DialogUtil::showComicCateBottomSheet({"a"}, [](const QVariantList&) {}); // always over the window
    // Either top-level window may host this sheet; the unchanged count of 1 below is still the
    // placeholder's and shows that the panel did not take it.
    EXPECT_TRUE(WindowSheet::newestIn(&window) || WindowSheet::newestIn(shell.get()));
    EXPECT_EQ(shell->openSheets(), 1);
    // The container only refers to `fake`, which dies at the end of this body and so before
    // TearDown; the shell has to go first.
    shell.reset();
}

} // namespace

// The back keys and the mouse's back button in the shell: they act on the column under the
// pointer or holding the focus, pop that column's own stack, stop at its root, close the newest
// sheet or dialog first, and never change the window.
#include "fake_window.h"
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/rich_input/rich_input.h"
#include "kavri_app/desktop/shell/content_reader_panel.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/desktop/shell/embedded_panels.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/ui/navigator.h"
#include "kavri_app/framework/ui/window_sheet.h"
#include "kavri_app/manager/desktop/content_reader_controller.h"
#include "kavri_app/manager/desktop/third_column_controller.h"
#include "kavri_app/pages/home/publish/composer/composer_view.h"
#include "kavri_app/pages/home/publish/dynamic/publish_dynamic_page.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/utils/websocket/web_socket_utils.h"
#include "support/local_service_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

using namespace kavri;
using namespace kavri::testing;

namespace {

struct BackGesture {
    const char* name;
    // Sent to `target`, the pointer resting on it.
    std::function<void(QWidget* target)> send;
};

const BackGesture kGestures[] = {
    {"escape", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }},
    {"alt+left", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Left, Qt::AltModifier); }},
    {"mouse back", [](QWidget* w) { QTest::mouseClick(w, Qt::BackButton); }},
};

class ShellBack : public ::testing::Test {
protected:
    void SetUp() override {
        di().putRef<WindowOps>(&window, {}, true);
        di().putRef<ScreenQuery>(&screen, {}, true);
        di().putRef<Scheduler>(&timers, {}, true);
        DesktopChatPanel::resetOrderForTests();
        RouteTable table;
        table.add({"/home", [](const RouteInfo& info) -> QWidget* { return new DesktopShell(info); }});
        nav = std::make_unique<Navigator>(std::move(table));
        di().putRef<Navigation>(nav.get(), {}, true);
        host = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(host.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(nav->view());
        host->resize(1500, 820);
        host->show();
        host->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
        nav->toNamed("/home");
        QCoreApplication::processEvents();
        shell = qobject_cast<DesktopShell*>(nav->topPage());
        ASSERT_NE(shell, nullptr);
        reader = ContentReaderController::to();
        third = ThirdColumnController::to();
    }
    void TearDown() override {
        host.reset();
        nav.reset();
        QCoreApplication::processEvents();
        WebSocketUtils::instance().resetForTests();
        di().reset();
    }
    // Where a gesture aimed at a column lands: a widget inside it, the pointer moved onto it.
    QWidget* aimAt(QWidget* column) {
        QCoreApplication::processEvents();
        // Qt drops a move to where the pointer already is (a test before may have left it there).
        QTest::mouseMove(column, QPoint(1, 1));
        // A page that has just loaded replaces its placeholder while events pass, so the widget
        // under the pointer is looked up again until one outlives the move onto it.
        for (int tries = 0; tries < 5; ++tries) {
            QPointer<QWidget> target = column->childAt(column->width() / 2, column->height() / 2);
            if (!target)
                target = column;
            QTest::mouseMove(target);
            if (target)
                return target;
        }
        return column;
    }

    FakeWindow window;
    FakeScreen screen;
    ManualScheduler timers;
    std::unique_ptr<Navigator> nav;
    std::unique_ptr<QWidget> host;
    DesktopShell* shell = nullptr;
    ContentReaderController* reader = nullptr;
    ThirdColumnController* third = nullptr;
};

TEST_F(ShellBack, TheContentColumnPopsItsOwnPageAndStopsAtItsRoot) {
    for (const BackGesture& g : kGestures) {
        SCOPED_TRACE(g.name);
        third->open(ContentRef(ContentType::topic, "1"));
        third->open(ContentRef(ContentType::painter, "2"));
        ASSERT_EQ(third->stack().size(), 2);
        const QRectF frame = window.frame;
        g.send(aimAt(shell->contentArea()));
        EXPECT_EQ(third->stack().size(), 1);
        g.send(aimAt(shell->contentArea()));
        EXPECT_FALSE(third->isActive());
        // The section's own page is the root: nothing more happens, the shell stays.
        g.send(aimAt(shell->contentArea()));
        EXPECT_EQ(nav->stack(), QStringList{"/home"});
        EXPECT_EQ(nav->topPage(), shell);
        EXPECT_EQ(window.frame, frame);
        EXPECT_FALSE(window.calls.contains("setBounds"));
    }
}

// A page of the content area that asks before it goes is asked: the new post holding text opens
// its leave sheet and stays, the next back closes the sheet, and with nothing to lose it leaves.
// (Alt+Left aimed into its scrolling rows is the rows' own arrow key, as on every scrolling page.)
TEST_F(ShellBack, TheNewPostInTheContentAreaAsksBeforeItGoes) {
    for (const BackGesture& g : kGestures) {
        if (std::string(g.name) == "alt+left")
            continue;
        SCOPED_TRACE(g.name);
        third->open(ContentRef(ContentType::publishDynamic, QString(), std::nullopt, std::nullopt,
                               QStringLiteral("/publish/dynamic")));
        QCoreApplication::processEvents();
        PublishDynamicPage* page = nullptr;
        // The page that shows (one that went before is deleted on a later turn).
        ASSERT_TRUE(waitUntil([&] {
            for (PublishDynamicPage* p : shell->contentArea()->findChildren<PublishDynamicPage*>())
                if (p->isVisibleTo(shell->contentArea()))
                    page = p;
            return page != nullptr;
        }));
        page->composer()->field()->setText(QStringLiteral("草稿"));
        g.send(aimAt(shell->contentArea()));
        ASSERT_TRUE(waitUntil([&] { return page->leaveSheet() != nullptr; }));
        EXPECT_EQ(third->stack().size(), 1);
        g.send(aimAt(shell->contentArea()));
        ASSERT_TRUE(waitUntil([&] { return page->leaveSheet() == nullptr; }));
        EXPECT_EQ(third->stack().size(), 1) << "the sheet went, the page stays";
        page->composer()->field()->setText(QString());
        g.send(aimAt(shell->contentArea()));
        EXPECT_FALSE(third->isActive());
        EXPECT_EQ(nav->topPage(), shell);
    }
}

TEST_F(ShellBack, TheReaderPopsItsActiveTabAndKeepsItsTabs) {
    for (const BackGesture& g : kGestures) {
        SCOPED_TRACE(g.name);
        reader->clear();
        for (int i = 1; i <= 4; ++i)
            reader->open(ContentRef(ContentType::painter, QString::number(i)));
        reader->push(ContentRef(ContentType::painter, "9"));
        ASSERT_EQ(reader->tabs().size(), 4);
        ASSERT_TRUE(shell->readerPanel()->isVisible());
        const QRectF frame = window.frame;
        const auto frameCalls = window.calls.size();
        g.send(aimAt(shell->readerPanel()));
        EXPECT_EQ(reader->current()->key(), "painter:4");
        EXPECT_EQ(reader->tabs().size(), 4);
        // On the tab's root nothing is dropped, the column stays open and the window as it was.
        g.send(aimAt(shell->readerPanel()));
        EXPECT_EQ(reader->tabs().size(), 4);
        EXPECT_EQ(reader->current()->key(), "painter:4");
        EXPECT_TRUE(reader->visible());
        EXPECT_EQ(window.frame, frame);
        EXPECT_EQ(window.calls.size(), frameCalls);
        EXPECT_EQ(third->stack().size(), 0);
    }
}

TEST_F(ShellBack, TheFocusedColumnGoesBackWhereThePointerIsElsewhere) {
    third->open(ContentRef(ContentType::topic, "1"));
    third->open(ContentRef(ContentType::painter, "2"));
    reader->open(ContentRef(ContentType::painter, "7"));
    reader->push(ContentRef(ContentType::painter, "8"));
    QCoreApplication::processEvents();
    auto* field = new QLineEdit(shell->readerPanel());
    field->show();
    field->setFocus();
    aimAt(shell->contentArea());
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(reader->current()->key(), "painter:7");
    EXPECT_EQ(third->stack().size(), 2);
}

TEST_F(ShellBack, EscapeClosesOnlyTheNewestSheetOrDialog) {
    third->open(ContentRef(ContentType::topic, "1"));
    third->open(ContentRef(ContentType::painter, "2"));
    shell->showPanelSheet([](PanelClose) -> QWidget* { return new QLabel("sheet"); }, PanelSlot::thirdColumn);
    shell->showPanelDialog([](PanelClose) -> QWidget* { return new QLabel("dialog"); },
                           PanelSlot::listColumn);
    ASSERT_TRUE(shell->dialogOpen());
    QTest::keyClick(aimAt(shell->contentArea()), Qt::Key_Escape);
    EXPECT_FALSE(shell->dialogOpen());
    EXPECT_EQ(shell->openSheets(), 1);
    EXPECT_EQ(third->stack().size(), 2);
    QTest::keyClick(aimAt(shell->contentArea()), Qt::Key_Escape);
    EXPECT_EQ(shell->openSheets(), 0);
    EXPECT_EQ(third->stack().size(), 2);

    // A sheet over the whole window goes before anything of the shell.
    shell->showPanelSheet([](PanelClose) -> QWidget* { return new QLabel("sheet"); }, PanelSlot::thirdColumn);
    WindowSheet* windowSheet =
        WindowSheet::show(host.get(), [](PanelClose) -> QWidget* { return new QLabel("w"); });
    QTest::keyClick(aimAt(shell->contentArea()), Qt::Key_Escape);
    EXPECT_TRUE(windowSheet->isClosing());
    EXPECT_EQ(shell->openSheets(), 1);
    EXPECT_EQ(third->stack().size(), 2);
    EXPECT_EQ(nav->stack(), QStringList{"/home"});
}

// A dialog that asks for a text (a contacts group's name) takes Escape from its field: it closes,
// and the contacts column and the window stay as they were.
TEST_F(ShellBack, EscapeInTheFieldOfAColumnDialogClosesOnlyTheDialog) {
    shell->chooseSection(DesktopSection::contacts);
    QCoreApplication::processEvents();
    QString named;
    showConfirmTextDialog(shell->listColumn(), QStringLiteral("添加分组"),
                          [&](const QString& name) { named = name; });
    ASSERT_TRUE(waitUntil([&] { return shell->dialogOpen(); }));
    auto* field = shell->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    field->setFocus();
    const QRectF frame = window.frame;
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !shell->dialogOpen(); }));
    EXPECT_TRUE(named.isEmpty());
    EXPECT_EQ(shell->section(), DesktopSection::contacts);
    EXPECT_EQ(nav->stack(), QStringList{"/home"});
    EXPECT_EQ(window.frame, frame);
}

} // namespace

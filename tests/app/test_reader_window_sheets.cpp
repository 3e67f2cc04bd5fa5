// A page of a reader window asks for its sheets over itself: hosted in this process beside the
// signed-in shell (as the walk hosts it), the comment input of an artwork opens over the reader
// window, not in a column of the main window that the user is not looking at.
#include "app/demo_session.h"
#include "kavri_app/desktop/reader/reader_window.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/window_sheet.h"
#include "kavri_app/manager/desktop/content_reader_controller.h"
#include "kavri_app/manager/desktop/panel_target.h"
#include "kavri_app/manager/desktop/third_column_controller.h"
#include "kavri_app/pages/home/comments/emoji/comments_emoji_page.h"
#include "kavri_app/pages/home/dynamic/home/home_pop_dialog.h"
#include "support/real_click.h"

#include <QTest>

using namespace kavri;
using namespace kavri::testing;

namespace {

template <class T> T* shownUnder(QWidget* root, const QString& name = {}) {
    for (T* w : root->findChildren<T*>(name))
        if (w->isVisible())
            return w;
    return nullptr;
}

struct ReaderColumnInThisWindow {
    ReaderColumnInThisWindow() : saved(DesktopShell::readerVisibilityHook) {
        DesktopShell::readerVisibilityHook = nullptr;
    }
    ~ReaderColumnInThisWindow() { DesktopShell::readerVisibilityHook = saved; }
    std::function<void(DesktopShell&, bool)> saved;
};

// Opens `route` in a reader window hosted beside the signed-in shell, taps its `fieldName`, and
// checks that the sheet of type `Sheet` opens over that window and closes with Escape.
template <class Sheet> void sheetOpensOverReaderWindow(const char* route, const char* fieldName) {
    DemoSession demo;
    demo.signIn();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    demo.app->resize(1760, 900);
    if (waitUntil([&] { return demo.app->findChild<HomePopDialog*>() != nullptr; }, 8000))
        demo.app->findChild<HomePopDialog*>()->closeButtonTap();
    auto* shell = qobject_cast<DesktopShell*>(demo.nav->topPage());
    ASSERT_NE(shell, nullptr);
    const ReaderColumnInThisWindow column;
    // The reference the program hands a reader window: the one the reader column takes.
    setLastPanelTarget(PanelTarget::reader);
    navigation().toNamed(route);
    auto* reader = ContentReaderController::ensureRegistered();
    ASSERT_TRUE(waitUntil([&] { return reader->current().has_value(); }));
    const ContentRef ref = *reader->current();
    reader->clear();
    ASSERT_TRUE(waitUntil([&] { return !reader->current(); }));
    // In a process of its own no column takes a route.
    reader->setEnabled(false);
    ThirdColumnController::ensureRegistered()->setEnabled(false);
    auto window = std::make_unique<ReaderWindowApp>(ref);
    window->resize(ReaderWindowApp::kDefaultSize);
    window->show();
    QWidget* field = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (field = shownUnder<QWidget>(window.get(), fieldName)) != nullptr; }));
    realClick(field);
    Sheet* input = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if ((input = shownUnder<Sheet>(top)))
                return true;
        return false;
    }));
    EXPECT_EQ(input->window(), window.get()) << "the sheet opened in another window";
    EXPECT_EQ(shell->openSheets(), 0) << "the sheet went into a column of the main window";
    // It closes with Escape, and the page stays.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !shownUnder<Sheet>(window.get()); }));
    EXPECT_NE(shownUnder<QWidget>(window.get(), fieldName), nullptr);
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    di().putRef<Navigation>(demo.nav, {}, true);
    reader->setEnabled(true);
    ThirdColumnController::ensureRegistered()->setEnabled(true);
}

} // namespace

TEST(ReaderWindowSheets, TheCommentInputOfAnArtworkOpensOverItsReaderWindow) {
    sheetOpensOverReaderWindow<CommentsEmojiPage>("/portfolio/detail?id=31024&timeTag=4", "commentField");
}

TEST(ReaderWindowSheets, TheCommentInputOfAPostOpensOverItsReaderWindow) {
    sheetOpensOverReaderWindow<CommentsEmojiPage>("/dynamic/detail?id=21018&timeTag=4", "commentField");
}

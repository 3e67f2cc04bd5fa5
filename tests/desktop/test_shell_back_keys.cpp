// The back keys and the mouse's back button in the shell: they act on the column under the
// pointer or holding the focus, pop that column's own stack, stop at its root, close the newest
// sheet or dialog first, and never change the window.
#include "fake_window.h"
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/rich_input/rich_input.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/desktop/shell/content_reader_panel.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/desktop/shell/embedded_panels.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/ui/app_overlay.h"
#include "kavri_app/framework/ui/navigator.h"
#include "kavri_app/framework/ui/window_sheet.h"
#include "kavri_app/manager/desktop/content_reader_controller.h"
#include "kavri_app/manager/desktop/desktop_prefs.h"
#include "kavri_app/manager/desktop/third_column_controller.h"
#include "kavri_app/pages/home/publish/composer/composer_view.h"
#include "kavri_app/pages/home/publish/dynamic/publish_dynamic_page.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/utils/websocket/web_socket_utils.h"
#include "support/await.h"
#include "support/local_service_fixture.h"
#include "support/window_layers.h"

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

// Every other way out of the new post holding text asks as well, by real clicks: another section
// of the rail and the composer's own close button open the leave sheet and change nothing;
// "取消" keeps the page; "放弃编辑" lets the switch go on to the section that was chosen.
TEST_F(ShellBack, TheNewPostAsksBeforeAnotherSectionOrItsCloseButtonTakesItsPlace) {
    const auto shownComposer = [&]() -> PublishDynamicPage* {
        PublishDynamicPage* page = nullptr;
        waitUntil([&] {
            for (PublishDynamicPage* p : shell->contentArea()->findChildren<PublishDynamicPage*>())
                if (p->isVisibleTo(shell->contentArea()))
                    page = p;
            return page != nullptr;
        });
        return page;
    };
    third->open(ContentRef(ContentType::publishDynamic, QString(), std::nullopt, std::nullopt,
                           QStringLiteral("/publish/dynamic")));
    QPointer<PublishDynamicPage> page = shownComposer();
    ASSERT_TRUE(page);
    page->composer()->field()->setText(QStringLiteral("草稿"));
    QWidget* mine = shell->rail()->sectionButton(DesktopSection::mine);
    ASSERT_TRUE(mine && mine->isVisible());

    QTest::mouseClick(mine, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return page && page->leaveSheet() != nullptr; }));
    EXPECT_EQ(shell->section(), DesktopSection::home);
    EXPECT_EQ(third->stack().size(), 1);
    page->leaveSheet()->tapEntry(2); // 取消
    ASSERT_TRUE(waitUntil([&] { return page && page->leaveSheet() == nullptr; }));
    EXPECT_EQ(shell->section(), DesktopSection::home);
    EXPECT_TRUE(page->isVisibleTo(shell->contentArea()));

    QTest::mouseClick(page->composer()->closeButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return page && page->leaveSheet() != nullptr; }));
    EXPECT_EQ(third->stack().size(), 1) << "the close button asks first";
    page->leaveSheet()->tapEntry(2);
    ASSERT_TRUE(waitUntil([&] { return page && page->leaveSheet() == nullptr; }));

    QTest::mouseClick(mine, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return page && page->leaveSheet() != nullptr; }));
    page->leaveSheet()->tapEntry(0); // 放弃编辑
    ASSERT_TRUE(waitUntil([&] { return shell->section() == DesktopSection::mine; }));
    EXPECT_FALSE(third->isActive());

    // With nothing typed the switch asks nothing.
    third->open(ContentRef(ContentType::publishDynamic, QString(), std::nullopt, std::nullopt,
                           QStringLiteral("/publish/dynamic")));
    page = shownComposer();
    ASSERT_TRUE(page);
    QTest::mouseClick(shell->rail()->sectionButton(DesktopSection::home), Qt::LeftButton);
    EXPECT_EQ(shell->section(), DesktopSection::home);
    EXPECT_FALSE(third->isActive());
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

// A page of the reader that goes with the keys in it leaves them in the reader: the next Escape,
// with the pointer resting over another column, still goes back in the reader, and at the reader's
// root it changes nothing else.
TEST_F(ShellBack, TheKeysStayInTheReaderWhenItsPageGoes) {
    third->open(ContentRef(ContentType::topic, "1"));
    third->open(ContentRef(ContentType::painter, "2"));
    reader->open(ContentRef(ContentType::painter, "7"));
    reader->push(ContentRef(ContentType::painter, "8"));
    reader->push(ContentRef(ContentType::painter, "9"));
    QCoreApplication::processEvents();
    QWidget* shown = shell->readerPanel()->slot()->content();
    ASSERT_NE(shown, nullptr);
    auto* field = new QLineEdit(shown);
    field->show();
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    aimAt(shell->contentArea());
    // The panel's own back arrow, clicked: the page with the focus goes.
    QTest::mouseClick(shell->readerPanel()->backButton(), Qt::LeftButton);
    ASSERT_EQ(reader->current()->key(), "painter:8");
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(focused == shell->readerPanel() || shell->readerPanel()->isAncestorOf(focused));
    QTest::keyClick(focused, Qt::Key_Escape);
    EXPECT_EQ(reader->current()->key(), "painter:7");
    focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(focused == shell->readerPanel() || shell->readerPanel()->isAncestorOf(focused));
    QTest::keyClick(focused, Qt::Key_Escape);
    EXPECT_EQ(reader->current()->key(), "painter:7") << "the reader's root stays";
    EXPECT_EQ(third->stack().size(), 2) << "and the content area was never asked";
    EXPECT_EQ(nav->stack(), QStringList{"/home"});
}

// The reader's tabs name what they show once it has loaded; with many tabs every chip keeps at
// least its first character and an ellipsis, however narrow the strip.
TEST_F(ShellBack, ReaderTabsNameTheirContentAndNeverLoseTheName) {
    reader->clear();
    for (int i = 1; i <= 6; ++i)
        reader->open(ContentRef(ContentType::dynamic, QString::number(100 + i)));
    EXPECT_EQ(reader->titleOf(0), "动态详情");
    reader->nameContent(ContentType::dynamic, "101", "  阿澈：今天的   猫  ");
    reader->nameContent(ContentType::dynamic, "102", "");
    EXPECT_EQ(reader->titleOf(0), "阿澈：今天的 猫");
    EXPECT_EQ(reader->titleOf(1), "动态详情") << "an empty name changes nothing";
    reader->nameContent(ContentType::dynamic, "101", "别的");
    EXPECT_EQ(reader->titleOf(0), "阿澈：今天的 猫") << "a title once given stays";
    for (int i = 2; i <= 6; ++i)
        reader->nameContent(ContentType::dynamic, QString::number(100 + i),
                            QStringLiteral("很长很长的第%1篇动态的文字").arg(i));
    QCoreApplication::processEvents();
    shell->widths().reader = 300;
    shell->resize(shell->size() + QSize(1, 0));
    QCoreApplication::processEvents();
    const QList<QWidget*> chips = shell->readerPanel()->chips();
    ASSERT_EQ(chips.size(), 6);
    for (QWidget* chip : chips) {
        auto* title = chip->findChild<QLabel*>("readerChipTitle");
        ASSERT_NE(title, nullptr);
        EXPECT_GE(title->text().size(), 2) << title->toolTip().toStdString();
        EXPECT_NE(title->text(), QString(QChar(0x2026)));
    }
}

// A shell that goes after its account signed out takes the reader's tabs and a reference waiting to
// merge back with it; a shell that goes without a sign-out (a new "/home") leaves them.
TEST_F(ShellBack, SigningOutClosesTheReadersPages) {
    reader->clear();
    reader->open(ContentRef(ContentType::painter, "7"));
    reader->open(ContentRef(ContentType::painter, "8"));
    nav->offAllNamed("/home");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(reader->tabs().size(), 2) << "no sign-out: the reading stays";
    shell = qobject_cast<DesktopShell*>(nav->topPage());
    ASSERT_NE(shell, nullptr);
    const quint64 before = ZorvConfig::signOutCount();
    await(ZorvConfig::deleteAuthentication());
    ASSERT_EQ(ZorvConfig::signOutCount(), before + 1);
    QPointer<DesktopShell> signedOut(shell);
    nav->offAllNamed("/home");
    // The shell that signed out goes on a later turn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(signedOut);
    EXPECT_TRUE(reader->tabs().isEmpty());
    EXPECT_FALSE(reader->visible());
    EXPECT_FALSE(DesktopPrefs::pendingPanelRef());
}

// A confirmation with a long message in a narrow column is as tall as its wrapped text: no line
// of the title or the message is cut.
TEST_F(ShellBack, AConfirmationInAColumnShowsItsWholeMessage) {
    shell->chooseSection(DesktopSection::contacts);
    QCoreApplication::processEvents();
    const QString message = QStringLiteral("到货后我们会第一时间通知您，通知会出现在消息中心的通知里，"
                                           "也会在商品页面提示，请留意查看。重复提醒不会重复通知。");
    showConfirmContentDialog(shell->listColumn(), QStringLiteral("补货提醒"), message, [] {});
    ASSERT_TRUE(waitUntil([&] { return shell->dialogOpen(); }));
    QWidget* dialog = shell->findChild<QWidget*>("confirmContentDialog");
    ASSERT_NE(dialog, nullptr);
    const auto wholeText = [&] {
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (label->wordWrap() && !label->text().isEmpty() &&
                label->height() < label->heightForWidth(label->width()))
                return false;
        return true;
    };
    // The opening plays frame by frame on the test's scheduler, timed by the clock.
    EXPECT_TRUE(waitUntil(
        [&] {
            timers.advance(16);
            return wholeText();
        },
        3000));
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (!label->wordWrap() || label->text().isEmpty())
            continue;
        SCOPED_TRACE(label->text().toStdString());
        const QRect inDialog(label->mapTo(dialog, QPoint()), label->size());
        EXPECT_TRUE(dialog->rect().contains(inDialog));
        EXPECT_TRUE(dialog->parentWidget()->rect().contains(dialog->geometry()));
    }
}

// A toast centres over the column the user acts in (the one with the focus), not over the window.
TEST_F(ShellBack, AToastCentresOverTheColumnInUse) {
    reader->open(ContentRef(ContentType::painter, "7"));
    QCoreApplication::processEvents();
    auto* overlay = new AppOverlay(host.get());
    auto* field = new QLineEdit(shell->readerPanel());
    field->show();
    field->setFocus();
    overlay->toast(QStringLiteral("已复制"));
    const auto centreIn = [&](QWidget* column) {
        const QRect box(overlay->mapFromGlobal(column->mapToGlobal(QPoint())), column->size());
        const int x = overlay->toastGeometry().center().x();
        return x >= box.left() && x <= box.right() && std::abs(x - box.center().x()) <= 2;
    };
    EXPECT_TRUE(centreIn(shell->readerPanel()));
    auto* listField = new QLineEdit(shell->listColumn());
    listField->show();
    listField->setFocus();
    overlay->toast(QStringLiteral("已复制"));
    EXPECT_TRUE(centreIn(shell->listColumn()));
    delete overlay;
}

// A press is where the user acts, whatever column holds the focus (a control that takes none, a
// sheet that gave it back): the toast the press raises shows over that page. Before, a recharge
// page's toast showed over the 消息 column, which held the focus. A press inside a column's sheet
// counts as that column.
TEST_F(ShellBack, AToastShowsOverTheColumnTheLastPressWentTo) {
    reader->open(ContentRef(ContentType::painter, "7"));
    QCoreApplication::processEvents();
    auto* overlay = new AppOverlay(host.get());
    const auto centreIn = [&](QWidget* column) {
        const QRect box(overlay->mapFromGlobal(column->mapToGlobal(QPoint())), column->size());
        const int x = overlay->toastGeometry().center().x();
        return x >= box.left() && x <= box.right() && std::abs(x - box.center().x()) <= 2;
    };
    auto* listField = new QLineEdit(shell->listColumn());
    listField->show();
    listField->setFocus();
    auto* pill = new QLabel(QStringLiteral("充值"), shell->readerPanel());
    pill->show();
    QTest::mouseClick(pill, Qt::LeftButton);
    // What the press raised hands the focus back where it was (as a closing sheet does).
    listField->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), listField);
    overlay->toast(QStringLiteral("充值金额不能为空"));
    EXPECT_TRUE(centreIn(shell->readerPanel()));

    shell->showPanelSheet([](PanelClose) -> QWidget* { return new QLabel("keypad"); },
                          PanelSlot::thirdColumn);
    QCoreApplication::processEvents();
    QLabel* keypad = nullptr;
    for (QLabel* l : shell->findChildren<QLabel*>())
        if (l->text() == "keypad")
            keypad = l;
    ASSERT_NE(keypad, nullptr);
    QTest::mouseClick(keypad, Qt::LeftButton);
    overlay->toast(QStringLiteral("充值金额不能为空"));
    EXPECT_TRUE(centreIn(shell->contentArea()));
    // A focus given away by a page, not by the user, does not move it.
    listField->setFocus(Qt::OtherFocusReason);
    overlay->toast(QStringLiteral("充值金额不能为空"));
    EXPECT_TRUE(centreIn(shell->contentArea()));
    delete overlay;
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

// A sheet the barrier does not close stays on Escape too (it must be answered), unless it covers
// the window as a page does: then Escape leaves it as its own back arrow would, and only it.
TEST_F(ShellBack, EscapeClosesAWindowSheetThatIsLeftAsAPageAndKeepsOneThatMustBeAnswered) {
    WindowSheet* answered = WindowSheet::show(
        host.get(), [](PanelClose) -> QWidget* { return new QLabel("must answer"); }, {true, false});
    QTest::keyClick(aimAt(shell->contentArea()), Qt::Key_Escape);
    EXPECT_FALSE(answered->isClosing());
    answered->dismiss();
    WindowSheet* page =
        WindowSheet::show(host.get(), [](PanelClose) -> QWidget* { return new QLabel("covering page"); },
                          {.scrollControlled = true, .dismissible = false, .closesOnBack = true});
    QTest::keyClick(aimAt(shell->contentArea()), Qt::Key_Escape);
    EXPECT_TRUE(page->isClosing());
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

#include "fake_window.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/desktop/shell/content_reader_panel.h"
#include "kavri_app/desktop/shell/desktop_chrome.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/desktop/shell/embedded_panels.h"
#include "kavri_app/desktop/shell/panel_overlay.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/manager/chat/message_chat_controller.h"
#include "kavri_app/manager/desktop/content_reader_controller.h"
#include "kavri_app/manager/desktop/third_column_controller.h"
#include "kavri_app/pages/home/chowk/index/chowk_index_page.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/theme/desktop_theme.h"
#include "kavri_app/theme/theme_controller.h"
#include "kavri_app/utils/websocket/web_socket_utils.h"
#include "support/local_service_fixture.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <gtest/gtest.h>

using namespace kavri;
using namespace kavri::testing;

namespace {

TEST(ShellLayout, ColumnsFollowTheWindowWidth) {
    struct Case {
        double width;
        bool reader;
        double list;
        double thirdWidth;
        double readerWidth;
        bool compact;
    };
    const Case cases[] = {
        {1077, false, 300, 716, 0, false},
        {1077, true, 300, 1077 - 361 - 371.18, 0.34 * 1077, false},
        {620, false, 259, 620 - 56 - 259 - 5, 0, false},
        // Compact: the list takes the row, so no empty band lies beside it.
        {619, true, 619 - 56, 0, 0, true},
        {899, true, 300, 899 - 361, 0, false},
        // The content area keeps its 300 beside the reader: the reader gives way to its 260,
        // then the list to what is left.
        {900, true, 900 - 56 - 5 - 300 - 5 - 260, 300, 260, false},
        {1000, true, 300, 1000 - 361 - 5 - 334, 334, false},
        {1800, true, 300, 1800 - 361 - 405, 400, false},
    };
    for (const Case& c : cases) {
        ShellWidths widths;
        const ShellColumns col = widths.layout(c.width, c.reader);
        EXPECT_DOUBLE_EQ(col.list, c.list) << c.width;
        EXPECT_NEAR(col.thirdWidth, c.thirdWidth, 1e-9) << c.width;
        EXPECT_NEAR(col.reader, c.readerWidth, 1e-9) << c.width;
        EXPECT_EQ(col.compact, c.compact) << c.width;
    }
    // A wide content area keeps its pages at the readable maximum, centred.
    const ShellColumns full = ShellWidths().layout(1920, false);
    EXPECT_EQ(full.thirdWidth, 1920 - 361);
    EXPECT_EQ(full.pageWidth, 880);
    EXPECT_EQ(full.pageLeft, std::floor((1920 - 361 - 880) / 2.0));
    EXPECT_EQ(ShellWidths().layout(1077, false).pageWidth, 716);
    EXPECT_EQ(ShellWidths().layout(1077, false).pageLeft, 0);

    ShellWidths wide;
    wide.list = 600; // beyond its upper bound
    EXPECT_EQ(wide.layout(1600, false).list, 420);
    EXPECT_EQ(wide.layout(700, false).list, 339); // leaves the content area its 300
}

TEST(ShellLayout, SplittersCollapseAndReopen) {
    ShellWidths w;
    for (int i = 0; i < 30; ++i)
        w.dragList(-10); // slowly left: stops at 180
    EXPECT_EQ(w.list, 180);
    EXPECT_FALSE(w.listCollapsed);
    w.dragList(-40); // 140: not below 132
    EXPECT_FALSE(w.listCollapsed);
    w.dragList(-49); // one update below 132 collapses
    EXPECT_TRUE(w.listCollapsed);
    EXPECT_EQ(w.list, 180);
    EXPECT_TRUE(w.layout(1077, false).listHidden);
    EXPECT_EQ(w.layout(1077, false).thirdLeft, 61);
    EXPECT_FALSE(w.dragList(-5));
    w.dragList(25); // reopens at 180 + 25
    EXPECT_FALSE(w.listCollapsed);
    EXPECT_EQ(w.list, 205);

    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(w.dragReader(10), ShellWidths::ReaderDrag::resized);
    EXPECT_EQ(w.reader, 260);
    EXPECT_EQ(w.dragReader(49), ShellWidths::ReaderDrag::close); // 211 < 212
    EXPECT_EQ(w.reader, 260);
    w.dragReader(-1000);
    EXPECT_EQ(w.reader, 600);
}

class Shell : public ::testing::Test {
protected:
    void SetUp() override {
        di().putRef<WindowOps>(&window, {}, true);
        di().putRef<ScreenQuery>(&screen, {}, true);
        di().putRef<Scheduler>(&timers, {}, true);
        DesktopChatPanel::resetOrderForTests();
    }
    void TearDown() override {
        shell.reset();
        QCoreApplication::processEvents();
        // A chat opened in the shell connects the push socket; its end would arrive in the next
        // test and put a reconnect on that test's scheduler.
        WebSocketUtils::instance().resetForTests();
        di().reset();
    }
    DesktopShell* mount(QSize size = {1077, 820}) {
        RouteInfo route;
        route.id = 4242;
        route.name = "/home";
        shell = std::make_unique<DesktopShell>(route);
        shell->resize(size);
        shell->show();
        QCoreApplication::processEvents();
        return shell.get();
    }
    // A sheet whose content is a button that records its presses.
    PanelBuilder recordingSheet(int height, int* presses, PanelClose* closeOut = nullptr) {
        return [=](PanelClose close) -> QWidget* {
            if (closeOut)
                *closeOut = close;
            auto* b = new QPushButton(QStringLiteral("确认"));
            b->setMinimumHeight(height);
            QObject::connect(b, &QPushButton::clicked, b, [presses, close] {
                ++*presses;
                close();
            });
            return b;
        };
    }
    // Waits until every sheet and dialog of the shell has played its opening or closing.
    bool animationsDone() const {
        return waitUntil([this] {
            const auto overlays = shell->findChildren<PanelOverlay*>();
            return std::all_of(overlays.begin(), overlays.end(), [](const PanelOverlay* o) {
                const auto* a = o->findChild<QAbstractAnimation*>();
                return !a || a->state() == QAbstractAnimation::Stopped;
            });
        });
    }

    FakeWindow window;
    FakeScreen screen;
    ManualScheduler timers;
    std::unique_ptr<DesktopShell> shell;
};

TEST_F(Shell, MountingEnablesTheColumnsAndDisposalUndoesIt) {
    mount();
    EXPECT_TRUE(ContentReaderController::to()->enabled());
    EXPECT_TRUE(ThirdColumnController::to()->enabled());
    EXPECT_EQ(panelPresenter(), shell.get());
    EXPECT_TRUE(window.frameless); // the shell window after the first frame
    EXPECT_EQ(window.frame.size(), QSizeF(1077, 820));
    EXPECT_EQ(shell->listColumn()->geometry(), QRect(56, 36, 300, 784));
    EXPECT_EQ(shell->contentArea()->geometry(), QRect(361, 36, 716, 784));
    EXPECT_FALSE(shell->readerPanel()->isVisible());

    ThirdColumnController::to()->open(ContentRef(ContentType::goods, "1"));
    shell.reset();
    EXPECT_FALSE(ContentReaderController::to()->enabled());
    EXPECT_FALSE(ThirdColumnController::to()->isActive());
    EXPECT_EQ(panelPresenter(), nullptr);
}

TEST_F(Shell, ADisposedOlderShellLeavesTheNewerShellsHooks) {
    RouteInfo route;
    route.id = 1;
    auto older = std::make_unique<DesktopShell>(route);
    route.id = 2;
    auto newer = std::make_unique<DesktopShell>(route);
    older.reset();
    EXPECT_EQ(panelPresenter(), newer.get());
    EXPECT_TRUE(ContentReaderController::to()->enabled());
    newer.reset();
    EXPECT_EQ(panelPresenter(), nullptr);
}

TEST_F(Shell, TheReaderColumnOpensAndItsSplitterSavesAfterADrag) {
    mount();
    ContentReaderController::to()->open(ContentRef(ContentType::painter, "8"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(shell->readerPanel()->isVisible());
    EXPECT_EQ(shell->readerPanel()->width(), 366);
    shell->dragReaderSplitter(-20); // wider wanted, still capped by 0.34 × width
    EXPECT_EQ(shell->widths().reader, 420);
    EXPECT_EQ(timers.pending(), 1);
    shell->dragReaderSplitter(300); // too narrow: the reader closes
    EXPECT_FALSE(ContentReaderController::to()->visible());
    EXPECT_FALSE(shell->readerPanel()->isVisible());
}

// The marketplace's search box opens the goods search inside the shell, not as a route.
TEST_F(Shell, TheMarketplaceSearchOpensInsideTheShell) {
    mount();
    shell->chooseSection(DesktopSection::market);
    auto* page = shell->findChild<ChowkIndexPage*>();
    ASSERT_NE(page, nullptr);
    static_cast<TapArea*>(page->searchBox())->tap();
    EXPECT_TRUE(shell->searching());
    QCoreApplication::processEvents();
    EXPECT_EQ(shell->contentWidget()->objectName(), "embeddedPanel");
}

TEST_F(Shell, ChoosingASectionClearsTheContentAreaAndLeavesSearch) {
    mount();
    ThirdColumnController::to()->open(ContentRef(ContentType::goods, "1"));
    QCoreApplication::processEvents();
    EXPECT_EQ(shell->contentWidget()->objectName(), "nativeContentHost");
    shell->startSearch(false);
    shell->chooseSection(DesktopSection::market);
    EXPECT_FALSE(ThirdColumnController::to()->isActive());
    EXPECT_FALSE(shell->searching());
    EXPECT_EQ(shell->section(), DesktopSection::market);
    EXPECT_TRUE(shell->rail()->sectionButton(DesktopSection::market)->isChecked());

    shell->selectConversation({{"type", "ask"}}); // opens its route, leaves section and chat
    EXPECT_EQ(shell->section(), DesktopSection::market);
    shell->selectConversation({{"type", "0"}, {"mbr_id", "77"}, {"mbr_FirstName", "小白"}});
    EXPECT_EQ(shell->section(), DesktopSection::message);
    EXPECT_EQ(shell->chatUid(), "77");
    EXPECT_EQ(shell->contentWidget()->objectName(), "desktopChatPanel");
}

TEST_F(Shell, OnlyTheFirstSheetHasABarrierAndTapsCloseTheNewestFirst) {
    mount();
    int first = 0, second = 0;
    shell->showPanelSheet(recordingSheet(200, &first), PanelSlot::listColumn);
    shell->showPanelSheet(recordingSheet(120, &second), PanelSlot::thirdColumn);
    ASSERT_TRUE(animationsDone());
    auto sheets = shell->findChildren<PanelOverlay*>("panelSheet");
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_TRUE(sheets[0]->hasBarrier());
    EXPECT_FALSE(sheets[1]->hasBarrier());
    EXPECT_EQ(sheets[0]->geometry(), QRect(56, 0, 300, 820));
    EXPECT_EQ(sheets[1]->geometry().left(), 361);

    QTest::mouseClick(sheets[0], Qt::LeftButton, {}, QPoint(10, 10)); // the barrier
    EXPECT_EQ(shell->openSheets(), 1);
    EXPECT_TRUE(sheets[1]->isClosing());
    QTest::mouseClick(sheets[0], Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(shell->openSheets(), 0);
    EXPECT_EQ(first + second, 0);
    EXPECT_TRUE(waitUntil([&] { return shell->findChildren<PanelOverlay*>("panelSheet").isEmpty(); }));
    EXPECT_FALSE(shell->closeAllPanelOverlays()); // nothing open
}

TEST_F(Shell, AReaderSheetWithoutAReaderColumnUsesTheListBoundsBelowTheHeader) {
    mount();
    shell->widths().listCollapsed = true;
    shell->resize(1078, 820);
    QCoreApplication::processEvents();
    const auto b = shell->panelBoundsOf(PanelSlot::reader);
    EXPECT_EQ(b.left, 56);
    EXPECT_EQ(b.width, 180);
    EXPECT_EQ(b.top, 41);
    shell->resize(600, 820);
    QCoreApplication::processEvents();
    EXPECT_EQ(shell->panelBoundsOf(PanelSlot::thirdColumn).left, 56); // compact: over the list
}

TEST_F(Shell, ASecondDialogReplacesTheFirstAndAClosingDialogRunsItsActionOnce) {
    mount();
    int presses = 0;
    shell->showPanelDialog(recordingSheet(80, &presses), PanelSlot::thirdColumn);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shell->findChildren<PanelOverlay*>("panelDialog").size(), 1); // the first went at once
    ASSERT_TRUE(animationsDone());
    auto* dialog = shell->findChild<PanelOverlay*>("panelDialog");
    auto* button = dialog->findChild<QPushButton*>();
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton); // a double click while it closes
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(shell->dialogOpen());

    // The panel dialog goes first, then the sheet.
    int sheetPresses = 0;
    shell->showPanelSheet(recordingSheet(100, &sheetPresses), PanelSlot::listColumn);
    shell->showPanelDialog(recordingSheet(80, &presses), PanelSlot::listColumn);
    EXPECT_TRUE(closePanelOverlay());
    EXPECT_FALSE(shell->dialogOpen());
    EXPECT_EQ(shell->openSheets(), 1);
    EXPECT_TRUE(closePanelOverlay());
    EXPECT_EQ(shell->openSheets(), 0);
}

TEST_F(Shell, TheChatPanelKeepsFiveControllers) {
    mount();
    const auto kept = [] {
        QStringList tags;
        for (const char* uid : {"A", "B", "C", "D", "E", "F"})
            if (di().isRegistered<MessageChatController>(DesktopChatPanel::tagOf(uid)))
                tags << DesktopChatPanel::tagOf(uid);
        return tags;
    };
    for (const char* uid : {"A", "B", "C", "D", "E", "F"})
        DesktopChatPanel panel(uid);
    // The panels are gone; the shell keeps the last five chats' controllers.
    EXPECT_EQ(kept(),
              (QStringList{"MessageChatControllerB", "MessageChatControllerC", "MessageChatControllerD",
                           "MessageChatControllerE", "MessageChatControllerF"}));
    EXPECT_EQ(DesktopChatPanel::controllerOrder().first(), "MessageChatControllerB");
    DesktopChatPanel again("B");
    EXPECT_EQ(kept().size(), 5);
    EXPECT_EQ(DesktopChatPanel::controllerOrder().last(), "MessageChatControllerB");
}

TEST_F(Shell, TheReaderPanelShowsTitleTabsAndTheEmptyState) {
    mount(QSize(1400, 820));
    auto* reader = ContentReaderController::to();
    ContentReaderPanel* panel = shell->readerPanel();
    EXPECT_EQ(panel->titleLabel()->text(), "阅读栏");
    EXPECT_TRUE(panel->emptyState()->isVisibleTo(panel));
    EXPECT_FALSE(panel->refreshButton()->isVisibleTo(panel));
    EXPECT_FALSE(panel->backButton()->isVisibleTo(panel));

    reader->open(ContentRef(ContentType::painter, "1"));
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->titleLabel()->text(), "画师主页");
    EXPECT_TRUE(panel->refreshButton()->isVisibleTo(panel));
    QWidget* first = panel->slot()->content();
    ASSERT_NE(first, nullptr);
    reader->reloadTab(0); // one empty frame, then a fresh copy
    EXPECT_FALSE(panel->slot()->attached());
    EXPECT_EQ(panel->slot()->content(), nullptr);
    QCoreApplication::processEvents();
    EXPECT_TRUE(panel->slot()->attached());
    EXPECT_NE(panel->slot()->content(), nullptr);

    reader->push(ContentRef(ContentType::goods, "2"));
    reader->push(ContentRef(ContentType::goods, "3"));
    QCoreApplication::processEvents();
    // The back arrow is the header's, or the page's own where the page has one.
    QWidget* top = panel->slot()->content();
    bool ownBack = false;
    for (QWidget* w : top ? top->findChildren<QWidget*>("backButton") : QList<QWidget*>())
        ownBack = ownBack || w->isVisibleTo(top);
    EXPECT_NE(panel->backButton()->isVisibleTo(panel), ownBack);
    reader->open(ContentRef(ContentType::topic, "4"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(panel->tabStrip()->isVisibleTo(panel));
    EXPECT_FALSE(panel->refreshButton()->isVisibleTo(panel));
    EXPECT_EQ(panel->chips().size(), 2);
    // A kind without a title of its own is captioned with its name.
    EXPECT_EQ(contentTypeLabel(ContentType::messageAsk), QStringLiteral("提问箱"));
}

// Tab titles that do not fit their chip end in "…"; a short one stays whole.
TEST_F(Shell, ReaderTabTitlesThatDoNotFitEndInAnEllipsis) {
    mount(QSize(1077, 820));
    auto* reader = ContentReaderController::to();
    const QString long1 = QStringLiteral("一个很长很长的画师主页标题一直写到放不下为止");
    reader->open(ContentRef(ContentType::painter, "1", long1));
    reader->open(ContentRef(ContentType::painter, "2", QStringLiteral("短")));
    for (int i = 3; i <= 5; ++i)
        reader->open(ContentRef(ContentType::painter, QString::number(i), long1));
    QCoreApplication::processEvents();
    ContentReaderPanel* panel = shell->readerPanel();
    ASSERT_EQ(panel->chips().size(), 5);
    for (QWidget* chip : panel->chips()) {
        auto* title = chip->findChild<QLabel*>("readerChipTitle");
        ASSERT_NE(title, nullptr);
        const QString full = title->toolTip();
        EXPECT_LE(title->fontMetrics().horizontalAdvance(title->text()), title->width())
            << full.toStdString();
        if (full == QStringLiteral("短"))
            EXPECT_EQ(title->text(), full);
        else
            EXPECT_TRUE(title->text().endsWith(QChar(0x2026))) << title->text().toStdString();
    }
}

// Five tabs in the narrowest reader column: every chip shows its title whole, or its first four
// characters and "…", never one character; the strip scrolls sideways by the wheel instead, and
// the chosen tab is in view.
TEST_F(Shell, CrowdedReaderTabsStayReadableAndTheStripScrolls) {
    mount(QSize(1077, 820));
    auto* reader = ContentReaderController::to();
    const QStringList titles = {"订单详情", "会员中心", "装扮商城的新品上架", "短",
                                "画师主页里最长的一个标题"};
    for (int i = 0; i < titles.size(); ++i)
        reader->open(ContentRef(ContentType::painter, QString::number(i + 1), titles[i]));
    QCoreApplication::processEvents();
    shell->widths().reader = DesktopMetrics::readerMin;
    shell->resize(shell->size() + QSize(1, 0));
    QCoreApplication::processEvents();
    ContentReaderPanel* panel = shell->readerPanel();
    ASSERT_EQ(panel->width(), int(DesktopMetrics::readerMin));
    const QList<QWidget*> chips = panel->chips();
    ASSERT_EQ(chips.size(), titles.size());
    for (int i = 0; i < chips.size(); ++i) {
        auto* title = chips[i]->findChild<QLabel*>("readerChipTitle");
        ASSERT_NE(title, nullptr);
        const QString shown = title->text();
        EXPECT_LE(title->fontMetrics().horizontalAdvance(shown), title->width()) << shown.toStdString();
        if (titles[i].size() <= 4)
            EXPECT_EQ(shown, titles[i]);
        else
            EXPECT_TRUE(shown.startsWith(titles[i].left(4)) && shown.endsWith(QChar(0x2026)))
                << shown.toStdString();
        EXPECT_EQ(title->toolTip(), titles[i]);
    }
    auto* strip = qobject_cast<QScrollArea*>(panel->tabStrip());
    ASSERT_NE(strip, nullptr);
    QScrollBar* bar = strip->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the chips fit: nothing to scroll";
    const auto inView = [&](QWidget* chip) {
        const QRect r(chip->mapTo(strip->viewport(), QPoint(0, 0)), chip->size());
        return strip->viewport()->rect().contains(r);
    };
    EXPECT_TRUE(inView(chips[reader->activeIndex()])) << "the chosen tab is out of view";
    panel->grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/reader_tabs_crowded.png"));
    bar->setValue(0);
    const QPoint at = strip->viewport()->rect().center();
    QWheelEvent down(at, strip->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(strip->viewport(), &down);
    EXPECT_GT(bar->value(), 0) << "a turn of the wheel does not move the strip";
    reader->selectTab(0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(inView(panel->chips().first()));
}

// Tabs opened one after another, as a user opens them, each with the turn it takes to show: every
// newly chosen tab lies wholly in the strip, its refresh and close buttons too, in the narrow
// column of a 900-pixel window and in the default one.
TEST_F(Shell, EachNewlyOpenedReaderTabLiesWhollyInView) {
    for (const int windowWidth : {900, 1077}) {
        SCOPED_TRACE(windowWidth);
        mount(QSize(windowWidth, 820));
        auto* reader = ContentReaderController::to();
        reader->clear();
        const QStringList titles = {"订单详情", "会员中心",     "装扮商城的新品上架",
                                    "画师主页", "我买到的订单", "一个很长的企划标题"};
        ContentReaderPanel* panel = shell->readerPanel();
        for (int i = 0; i < titles.size(); ++i) {
            reader->open(ContentRef(ContentType::painter, QString::number(i + 1), titles[i]));
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            if (i == 0)
                continue;
            auto* strip = qobject_cast<QScrollArea*>(panel->tabStrip());
            ASSERT_NE(strip, nullptr);
            const QList<QWidget*> chips = panel->chips();
            ASSERT_EQ(chips.size(), i + 1);
            QWidget* chosen = chips.at(reader->activeIndex());
            for (const char* part : {"readerChipReload", "readerChipClose"}) {
                auto* button = chosen->findChild<QWidget*>(part);
                ASSERT_NE(button, nullptr);
                const QRect at(button->mapTo(strip->viewport(), QPoint(0, 0)), button->size());
                EXPECT_TRUE(strip->viewport()->rect().contains(at))
                    << "tab " << i + 1 << ": " << part << " at " << at.x() << ".." << at.right()
                    << " of a strip " << strip->viewport()->width() << " wide";
            }
        }
        shell.reset();
        QCoreApplication::processEvents();
    }
}

// A reader page with a bar of its own (the standard one, or the goods detail's arrow over its
// banner) shows its title and back arrow once: the column's header leaves out what the page shows,
// and shows it for a page without its own.
TEST_F(Shell, ReaderPagesShowTheirTitleAndBackArrowOnce) {
    mount(QSize(1400, 820));
    auto* reader = ContentReaderController::to();
    ContentReaderPanel* panel = shell->readerPanel();
    const auto shownIn = [](QWidget* page, const char* name) {
        int n = 0;
        for (QWidget* w : page->findChildren<QWidget*>(name))
            n += w->isVisibleTo(page);
        return n;
    };
    const ContentType kinds[] = {ContentType::mineOrdersBuy, ContentType::mineOrdersSell,
                                 ContentType::chowkCheckout, ContentType::walletRecharge,
                                 ContentType::goods,         ContentType::planDetail,
                                 ContentType::planMyPlan};
    for (const ContentType kind : kinds) {
        const ContentRef ref(kind, "6001");
        SCOPED_TRACE(ref.key().toStdString());
        reader->clear();
        reader->open(ContentRef(ContentType::painter, "1"));
        reader->push(ref);
        ASSERT_TRUE(waitUntil([&] { return panel->slot()->attached() && panel->slot()->content(); }));
        QCoreApplication::processEvents();
        QWidget* page = panel->slot()->content();
        const int pageBacks = shownIn(page, "backButton");
        ASSERT_GE(pageBacks, 1) << "the page has no back arrow of its own";
        EXPECT_EQ(pageBacks + (panel->backButton()->isVisibleTo(panel) ? 1 : 0), 1) << "back arrows";
        const int pageTitles = shownIn(page, "titleBar");
        EXPECT_EQ(pageTitles + (panel->titleLabel()->isVisibleTo(panel) ? 1 : 0), 1) << "titles";
        // Whatever the page names its bar: the header's title is not written a second time in it.
        if (panel->titleLabel()->isVisibleTo(panel)) {
            for (QLabel* l : page->findChildren<QLabel*>())
                EXPECT_FALSE(l->isVisibleTo(page) && l->text() == panel->titleLabel()->text())
                    << "the title twice: " << l->text().toStdString();
        }
    }
    // A page without a bar of its own: the header shows both.
    reader->clear();
    reader->open(ContentRef(ContentType::painter, "1"));
    reader->push(ContentRef(ContentType::painter, "2"));
    ASSERT_TRUE(waitUntil([&] { return panel->slot()->attached() && panel->slot()->content(); }));
    QCoreApplication::processEvents();
    if (shownIn(panel->slot()->content(), "backButton") == 0) {
        EXPECT_TRUE(panel->backButton()->isVisibleTo(panel));
    }
}

TEST_F(Shell, TheRailBadgeAndTheCloseButtonsHover) {
    mount();
    DesktopIconButton* message = shell->rail()->sectionButton(DesktopSection::message);
    shell->rail()->setBadge("0");
    EXPECT_EQ(message->badge, "0");
    EXPECT_EQ(message->grab().toImage(), [&] {
        shell->rail()->setBadge("");
        return message->grab().toImage();
    }());
    DesktopIconButton* close = shell->titleBar()->closeButton();
    EXPECT_EQ(close->hoverColor, QColor(232, 17, 35));
    EXPECT_EQ(shell->titleBar()->maximizeButton()->toolTip(), "最大化");
    window.maximized = true;
    shell->titleBar()->onWindowMaximize();
    EXPECT_EQ(shell->titleBar()->maximizeButton()->toolTip(), "还原");
}

// The message badge stays whole inside its rail button however long its count: "99+" (and at
// 125 % a two-figure count) reached past the rail's edge, which cut the pill's end off.
TEST_F(Shell, TheRailBadgeLiesWholeInsideItsButton) {
    mount();
    DesktopIconButton* message = shell->rail()->sectionButton(DesktopSection::message);
    const QColor fill = message->badgeColor ? message->badgeColor() : DesktopColors::brand();
    for (const char* count : {"3", "12", "99+"}) {
        shell->rail()->setBadge(count);
        const QRectF pill = message->badgeRect();
        ASSERT_FALSE(pill.isEmpty()) << count;
        EXPECT_TRUE(QRectF(message->rect()).contains(pill)) << count;
        const QImage shown = message->grab().toImage();
        const double ratio = shown.devicePixelRatio();
        // Both rounded ends are painted in the badge's colour, the far one too.
        for (const double x : {pill.left() + 2, pill.right() - 2}) {
            const QColor c = shown.pixelColor(QPoint(int(x * ratio), int(pill.center().y() * ratio)));
            EXPECT_LT(std::abs(c.red() - fill.red()) + std::abs(c.green() - fill.green()), 60)
                << count << " at " << x;
        }
    }
}

// Screenshots of the signed-in shell to look at: two widths, light and dark.
TEST_F(Shell, Screenshots) {
    auto* theme = ThemeController::ensureRegistered();
    for (const bool dark : {false, true}) {
        theme->setThemeMode(dark ? ThemeMode::dark : ThemeMode::light);
        applyTheme(theme->current());
        for (const QSize size : {QSize(1077, 820), QSize(600, 820)}) {
            mount(size);
            shell->rail()->setBadge("12");
            if (size.width() > 1000) {
                ContentReaderController::to()->open(
                    ContentRef(ContentType::painter, "1", QStringLiteral("画师主页")));
                ContentReaderController::to()->open(ContentRef(ContentType::dynamic, "2"));
            }
            // The reader puts its page in on the next turn of the loop.
            ASSERT_TRUE(
                waitUntil([&] { return size.width() < 1000 || shell->readerPanel()->slot()->attached(); }));
            QCoreApplication::processEvents();
            const QString name =
                QStringLiteral("shell_%1_%2.png").arg(size.width()).arg(dark ? "dark" : "light");
            EXPECT_TRUE(shell->grab().save(outputPath(name)));
            ContentReaderController::to()->clear();
            shell.reset();
        }
    }
    theme->setThemeMode(ThemeMode::light);
    applyTheme(theme->current());
}

} // namespace

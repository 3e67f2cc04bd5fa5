// The reader column of the real program as a window with room beside it uses it: the window grows
// for the column and shrinks back when it closes, and what the content area shows stays where the
// user left it.
#include "app/demo_session.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/desktop/platform/window_ops.h"
#include "kavri_app/desktop/reader/reader_window.h"
#include "kavri_app/desktop/shell/content_reader_panel.h"
#include "kavri_app/desktop/shell/desktop_chrome.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/framework/ui/app_overlay.h"
#include "kavri_app/framework/ui/focus_ring.h"
#include "kavri_app/manager/desktop/content_reader_controller.h"
#include "kavri_app/pages/home/chowk/detail/goods_detail_controller.h"
#include "kavri_app/pages/home/chowk/detail/goods_detail_page.h"
#include "kavri_app/pages/home/chowk/goods_tile.h"
#include "kavri_app/pages/home/chowk/index/chowk_index_page.h"
#include "kavri_app/pages/home/dynamic/home/home_pop_dialog.h"
#include "kavri_app/theme/control_colors.h"
#include "support/real_click.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QStackedWidget>
#include <QWheelEvent>

using namespace kavri;
using namespace kavri::testing;

namespace {

// A screen with room for the window to grow into, as a desktop's is: the offscreen one is too
// small, and the program would hand the reader to a window of its own.
class RoomyScreen final : public ScreenQuery {
public:
    QSizeF area{2560, 1400};
    std::optional<DisplayInfo> primaryDisplay() const override {
        return DisplayInfo{QSizeF(area.width(), area.height() + 40), area, QPointF(0, 0)};
    }
};

// Reader windows go to a stand-in program that ends at once: the test program must not start
// itself again.
struct StandInReaderWindows {
    StandInReaderWindows() { ReaderWindow::setProgram("/bin/sh", {"-c", "exit 0"}); }
    ~StandInReaderWindows() {
        ReaderWindow::endAll();
        ReaderWindow::setProgram({});
    }
};

DesktopShell* shellAt(DemoSession& demo, QSize size) {
    demo.signIn();
    if (::testing::Test::HasFatalFailure())
        return nullptr;
    EXPECT_TRUE(waitUntil([&] { return demo.app->findChild<HomePopDialog*>() != nullptr; }, 8000));
    if (auto* pop = demo.app->findChild<HomePopDialog*>())
        pop->closeButtonTap();
    EXPECT_TRUE(waitUntil([&] {
        auto* pop = demo.app->findChild<HomePopDialog*>();
        return !pop || !pop->isVisibleTo(demo.app);
    }));
    demo.app->resize(size);
    QCoreApplication::processEvents();
    return qobject_cast<DesktopShell*>(demo.nav->topPage());
}

// One notch of the wheel down over `w`, handed up the parents until one takes it, as the
// system's wheel goes.
void wheelDown(QWidget* w) {
    const QPoint at = w->rect().center();
    for (QWidget* to = w; to; to = to->parentWidget()) {
        const QPoint local = w->mapTo(to, at);
        QWheelEvent wheel(QPointF(local), QPointF(to->mapToGlobal(local)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        if ((QCoreApplication::sendEvent(to, &wheel) && wheel.isAccepted()) || to->isWindow())
            break;
    }
    QCoreApplication::processEvents();
}

VirtualListView* shownFeed(ChowkIndexPage* market) {
    QWidget* grid = market->feeds()->currentWidget();
    for (VirtualListView* list : grid->findChildren<VirtualListView*>())
        if (list->isVisible())
            return list;
    return nullptr;
}

// Where the market page is read: how far its header went and how far its feed is scrolled.
struct MarketPlace {
    int header = 0;
    double feed = 0;
    double total() const { return header + feed; }
};

MarketPlace placeOf(ChowkIndexPage* market) {
    VirtualListView* feed = shownFeed(market);
    return {market->headerOffset(), feed ? feed->scrollOffset() : 0};
}

// The first goods tile wholly in the feed's view.
GoodsTile* tileInView(VirtualListView* feed) {
    for (int i = 0; i < feed->itemCount(); ++i) {
        auto* tile = dynamic_cast<GoodsTile*>(feed->rowAt(i));
        if (!tile || !tile->isVisible())
            continue;
        const QRect box(tile->mapTo(feed->viewport(), QPoint(0, 0)), tile->size());
        if (feed->viewport()->rect().contains(box))
            return tile;
    }
    return nullptr;
}

// What a goods detail's first painted frame showed: its banner's width and its column's.
class FirstFrameOfGoods final : public QObject {
public:
    FirstFrameOfGoods() { qApp->installEventFilter(this); }
    ~FirstFrameOfGoods() override { qApp->removeEventFilter(this); }
    std::optional<std::pair<int, int>> seen; // banner, room

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || seen)
            return false;
        // The page itself lies under its children: its banner's paint (or its picture's, which
        // covers it) is its first frame.
        QWidget* banner = watched->isWidgetType() ? static_cast<QWidget*>(watched) : nullptr;
        while (banner && banner->objectName() != u"bannerImage")
            banner = banner->parentWidget();
        GoodsDetailPage* page = nullptr;
        for (QWidget* up = banner; up && !page; up = up->parentWidget())
            page = qobject_cast<GoodsDetailPage*>(up);
        if (page)
            seen = {banner->width(), page->scrollArea()->viewport()->width()};
        return false;
    }
};

} // namespace

// 集市 scrolled well down, a goods card opened in the reader column (the window grows for it),
// the column closed with its ✕ (the window shrinks back): the market is where it was, both
// times, and its search field shows no keyboard focus frame, since no key was used.
TEST(ReaderColumn, TheMarketKeepsItsPlaceWhenTheColumnOpensAndCloses) {
    RoomyScreen screen; // outlives the session, which asks it while it ends
    DemoSession demo;
    DesktopShell* shell = nullptr;
    ASSERT_NO_FATAL_FAILURE(shell = shellAt(demo, QSize(1300, 1000)));
    ASSERT_NE(shell, nullptr);
    di().putRef<ScreenQuery>(&screen, {}, true);
    demo.app->move(40, 40);

    realClick(shell->rail()->sectionButton(DesktopSection::market));
    ChowkIndexPage* market = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            market = shell->findChild<ChowkIndexPage*>();
            VirtualListView* feed = market && market->isVisible() ? shownFeed(market) : nullptr;
            return feed && feed->itemCount() > 12 && tileInView(feed);
        },
        8000));
    const QPointer<VirtualListView> feed = shownFeed(market);
    for (int step = 0; step < 25 && feed; ++step)
        wheelDown(feed->viewport());
    ASSERT_TRUE(feed);
    ASSERT_TRUE(waitUntil([&] { return picturesSettled(demo.app); }, kPicturesWaitMs));
    const MarketPlace read = placeOf(market);
    ASSERT_GT(read.feed, 200) << "the feed scrolled under its header";

    auto* reader = ContentReaderController::to();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        GoodsTile* tile = tileInView(shownFeed(market));
        ASSERT_NE(tile, nullptr);
        realClick(tile);
        GoodsDetailPage* detail = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            detail = shell->readerPanel()->findChild<GoodsDetailPage*>();
            return detail && detail->isVisible() && demo.app->width() > 1300;
        }));
        EXPECT_EQ(demo.app->width(), 1705) << "the window grows by the column";
        QCoreApplication::processEvents();
        EXPECT_NEAR(placeOf(market).total(), read.total(), 1) << "while the column opens";

        // What a user sees before the ✕: the detail loaded, its loading cover gone.
        ASSERT_TRUE(waitUntil([&] {
            auto* overlay = demo.app->findChild<AppOverlay*>();
            return detail->controller() && detail->controller()->detail() && overlay && !overlay->isLoading();
        }));
        realClick(shell->readerPanel()->closeButton());
        ASSERT_TRUE(waitUntil([&] { return !reader->visible() && demo.app->width() == 1300; }))
            << "reader shown " << reader->visible() << ", window " << demo.app->width();
        for (int pass = 0; pass < 5; ++pass)
            QCoreApplication::processEvents();
        const MarketPlace now = placeOf(market);
        EXPECT_EQ(now.header, read.header);
        EXPECT_NEAR(now.feed, read.feed, 1) << "the market moved by " << now.total() - read.total();
        const FocusRing* ring = FocusRing::shownIn(demo.app);
        EXPECT_FALSE(ring && ring->isVisible())
            << "a focus frame around "
            << (ring && ring->target() ? ring->target()->objectName() : QString()).toStdString();
    }
    // A narrower window and back: the market's own width changes, and the same goods stay in view.
    demo.app->resize(1100, 1000);
    for (int pass = 0; pass < 5; ++pass)
        QCoreApplication::processEvents();
    demo.app->resize(1300, 1000);
    for (int pass = 0; pass < 5; ++pass)
        QCoreApplication::processEvents();
    const MarketPlace back = placeOf(market);
    EXPECT_EQ(back.header, read.header) << "after a narrower window";
    EXPECT_NEAR(back.feed, read.feed, 1) << "after a narrower window";
}

// A window that fills the screen cannot grow, so a goods post opens in a reader window and leaves
// the column; "合并回阅读栏" there hands it back, and the column shows it laid out at the column's
// width from its first frame: the banner and the pictures as wide as the column, the badge and
// the bar at its right edge.
TEST(ReaderColumn, AGoodsDetailMergedBackFromItsWindowIsLaidOutAtTheColumnsWidth) {
    RoomyScreen screen;
    screen.area = QSizeF(1900, 1000);
    const StandInReaderWindows windows;
    DemoSession demo;
    DesktopShell* shell = nullptr;
    ASSERT_NO_FATAL_FAILURE(shell = shellAt(demo, QSize(1900, 1000)));
    ASSERT_NE(shell, nullptr);
    di().putRef<ScreenQuery>(&screen, {}, true);
    demo.app->move(0, 0);
    auto* reader = ContentReaderController::to();
    const ContentRef goods(
        ContentType::goods, QStringLiteral("6001"), std::nullopt, std::nullopt,
        QStringLiteral("/chowk/goods/detail"),
        {{QStringLiteral("id"), QStringLiteral("6001")}, {QStringLiteral("timeTag"), QStringLiteral("1")}});
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        reader->open(goods);
        ASSERT_TRUE(waitUntil([&] { return !reader->visible(); })) << "handed to a reader window";
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::processEvents();
        const FirstFrameOfGoods firstFrame;
        ReaderWindow::mergeIntoPanel(goods, nullptr);
        GoodsDetailPage* page = nullptr;
        ASSERT_TRUE(waitUntil(
            [&] {
                page = nullptr;
                for (GoodsDetailPage* p : shell->readerPanel()->findChildren<GoodsDetailPage*>())
                    if (p->isVisible())
                        page = p;
                return reader->visible() && page &&
                       !page->findChildren<QWidget*>(QStringLiteral("detailPicture")).isEmpty();
            },
            8000));
        QWidget* slot = shell->readerPanel()->slot();
        EXPECT_EQ(page->width(), slot->width());
        const int room = page->scrollArea()->viewport()->width();
        EXPECT_GT(room, 300);
        QWidget* banner = page->findChild<QWidget*>(QStringLiteral("bannerImage"));
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->width(), room) << "the banner in a column of " << room;
        // Each picture is made for the column's width (its height is three quarters of it) and laid
        // out at it, also once the pictures have made the page tall enough for its scroll bar.
        const auto picturesFit = [&] {
            const int now = page->scrollArea()->viewport()->width();
            for (QWidget* picture : page->findChildren<QWidget*>(QStringLiteral("detailPicture"))) {
                if (!picture->isVisible()) // those of an earlier pass, going on this turn
                    continue;
                if (!picture->layout() || picture->layout()->count() == 0 ||
                    picture->layout()->itemAt(0)->widget()->minimumHeight() != now * 3 / 4 ||
                    std::abs(picture->width() - now) > 1)
                    return false;
            }
            return true;
        };
        EXPECT_TRUE(waitUntil(picturesFit))
            << "pictures in a column of " << page->scrollArea()->viewport()->width();
        ASSERT_TRUE(waitUntil([&] { return firstFrame.seen.has_value(); })) << "the page never painted";
        EXPECT_EQ(firstFrame.seen->first, firstFrame.seen->second)
            << "the first frame's banner against its column";
        EXPECT_GE(firstFrame.seen->second, room - 20) << "the column less its scroll bar at most";
        saveShot(demo.app, "reader_column_merged_goods.png");
        reader->clear();
        QCoreApplication::processEvents();
    }
}

namespace {

double lightnessOf(QRgb p) {
    return QColor(p).lightness();
}

// How far the ink of `w` stands from what lies behind it in the window's picture: the widest
// lightness gap between a pixel of its box and the colour most of the box shows.
int inkContrast(QWidget* w) {
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::processEvents();
    const QImage shot = w->window()->grab().toImage().scaled(w->window()->size());
    const QRect box(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    QHash<int, int> counts;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            ++counts[int(lightnessOf(shot.pixel(x, y)))];
    int ground = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(ground))
            ground = it.key();
    int widest = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        widest = std::max(widest, std::abs(it.key() - ground));
    return widest;
}

QLabel* labelReading(QWidget* root, const QString& text) {
    for (QLabel* l : root->findChildren<QLabel*>())
        if (l->isVisible() && l->text() == text)
            return l;
    return nullptr;
}

// The colour most of a widget's box shows in the window's picture.
QColor groundOf(QWidget* w) {
    const QImage shot = w->window()->grab().toImage().scaled(w->window()->size());
    const QRect box(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    QHash<QRgb, int> counts;
    for (int y = box.top(); y <= box.bottom(); y += 2)
        for (int x = box.left(); x <= box.right(); x += 2)
            ++counts[shot.pixel(x, y)];
    QRgb best = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(best))
            best = it.key();
    return QColor(best);
}

} // namespace

// A goods detail open in the reader column follows a switch of the theme made on 我的, both ways,
// as every other open page does: its bar is the page's colour, the seller's figures ("2小时",
// "98%", those of the seller of 6001) and the round header buttons read on what lies behind them; one opened
// fresh in the dark theme has the dark bar too.
TEST(ReaderColumn, AGoodsDetailFollowsTheThemeBothWays) {
    DemoSession demo;
    DesktopShell* shell = nullptr;
    ASSERT_NO_FATAL_FAILURE(shell = shellAt(demo, QSize(1500, 900)));
    ASSERT_NE(shell, nullptr);
    const auto savedHook = DesktopShell::readerVisibilityHook;
    DesktopShell::readerVisibilityHook = nullptr; // the offscreen window cannot grow: a column here
    // `before`, the page a cleared column showed, stays on screen until the column's next turn:
    // the page looked for is another.
    const auto openGoods = [&](const QString& id, const QWidget* before = nullptr) -> GoodsDetailPage* {
        ContentReaderController::to()->open(ContentRef(
            ContentType::goods, id, std::nullopt, std::nullopt, QStringLiteral("/chowk/goods/detail"),
            {{QStringLiteral("id"), id}, {QStringLiteral("timeTag"), QStringLiteral("1")}}));
        GoodsDetailPage* page = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                page = nullptr;
                for (GoodsDetailPage* p : shell->readerPanel()->findChildren<GoodsDetailPage*>())
                    if (p->isVisible() && p != before)
                        page = p;
                return page && labelReading(page, "2小时") && page->bottomArea()->isVisible();
            },
            8000));
        return page;
    };
    const auto themeButton = [&](const char* name) -> QWidget* {
        QWidget* b = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            b = shell->findChild<QWidget*>(QString::fromLatin1(name));
            return b && b->isVisible();
        }));
        return b;
    };
    // Every part named reads in the theme now shown.
    const auto readsInTheme = [&](GoodsDetailPage* page, const char* theme) {
        SCOPED_TRACE(theme);
        const QColor bar = groundOf(page->bottomArea());
        const QColor pageColour = controls::pageBackground();
        EXPECT_LT(std::abs(bar.lightness() - pageColour.lightness()), 12)
            << "the bottom bar is " << bar.name().toStdString() << " on a page of "
            << pageColour.name().toStdString();
        for (const char* text : {"2小时", "98%"}) {
            QLabel* figure = labelReading(page, QString::fromUtf8(text));
            ASSERT_NE(figure, nullptr) << text;
            EXPECT_GT(inkContrast(figure), 90) << text;
        }
        for (const char* name : {"backButton", "moreButton"}) {
            auto* button = page->titleBar()->findChild<QWidget*>(QString::fromLatin1(name));
            ASSERT_NE(button, nullptr);
            const QColor circle = groundOf(button);
            const QColor under = groundOf(page->banner());
            EXPECT_GT(std::abs(circle.lightness() - under.lightness()) + inkContrast(button), 120)
                << name << ": its circle " << circle.name().toStdString() << " over "
                << under.name().toStdString();
        }
    };

    realClick(shell->rail()->sectionButton(DesktopSection::mine));
    GoodsDetailPage* page = openGoods(QStringLiteral("6001"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return picturesSettled(demo.app); }, kPicturesWaitMs));
    readsInTheme(page, "light, as opened");

    // Read a little way down: the switch leaves the page where it was.
    for (int step = 0; step < 3; ++step)
        wheelDown(page->scrollArea()->viewport());
    const int readAt = page->scrollArea()->verticalScrollBar()->value();
    EXPECT_GT(readAt, 0);
    QWidget* toDark = themeButton("mineThemeDark");
    ASSERT_NE(toDark, nullptr);
    realClick(toDark);
    ASSERT_TRUE(waitUntil([&] { return ZorvConfig::themeMode() == ThemeMode::dark; }));
    ASSERT_TRUE(waitUntil([&] { return picturesSettled(demo.app); }, kPicturesWaitMs));
    saveShot(demo.app, "reader_column_goods_dark.png");
    EXPECT_EQ(page->scrollArea()->verticalScrollBar()->value(), readAt) << "the switch moved the page";
    page->scrollArea()->verticalScrollBar()->setValue(0); // the figures and the banner in view
    readsInTheme(page, "switched to dark");

    QWidget* toLight = themeButton("mineThemeLight");
    ASSERT_NE(toLight, nullptr);
    realClick(toLight);
    ASSERT_TRUE(waitUntil([&] { return ZorvConfig::themeMode() == ThemeMode::light; }));
    ASSERT_TRUE(waitUntil([&] { return picturesSettled(demo.app); }, kPicturesWaitMs));
    saveShot(demo.app, "reader_column_goods_light_again.png");
    readsInTheme(page, "back to light");

    realClick(themeButton("mineThemeDark"));
    ASSERT_TRUE(waitUntil([&] { return ZorvConfig::themeMode() == ThemeMode::dark; }));
    const QPointer<GoodsDetailPage> cleared(page);
    ContentReaderController::to()->clear();
    GoodsDetailPage* fresh = openGoods(QStringLiteral("6001"), cleared.data());
    ASSERT_NE(fresh, nullptr);
    ASSERT_TRUE(waitUntil([&] { return picturesSettled(demo.app); }, kPicturesWaitMs));
    saveShot(demo.app, "reader_column_goods_dark_fresh.png");
    readsInTheme(fresh, "opened in dark");
    DesktopShell::readerVisibilityHook = savedHook;
}

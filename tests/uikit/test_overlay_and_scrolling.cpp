/*
 * Checks four independent pieces of the interface on real widgets: the overlay for toasts and
 * loading, drag scrolling, a header that shrinks to a pinned height, and the slide between pages
 * of a stack. Most checks read the state straight after the call; event processing or a wait comes
 * in where the result depends on queued events or an animation.
 */
#include "kavri_app/framework/ui/app_overlay.h"
#include "kavri_app/framework/ui/app_scroll_behavior.h"
#include "kavri_app/framework/ui/pinned_header.h"
#include "kavri_app/framework/ui/stack_slide.h"

#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace kavri;

TEST(AppOverlay, ShowsToastLoadingAndSnackbarAboveThePage) {
    QWidget host;
    host.resize(420, 880);
    auto* page = new QLabel("page", &host);
    AppOverlay overlay(&host);
    host.show();
    EXPECT_TRUE(overlay.isHidden());

    overlay.toast("已保存", ToastKind::Success);
    EXPECT_EQ(overlay.toastText(), "已保存");
    EXPECT_FALSE(overlay.isHidden());
    EXPECT_TRUE(overlay.testAttribute(Qt::WA_TransparentForMouseEvents)); // a toast does not block the page

    overlay.showLoading();
    EXPECT_TRUE(overlay.isLoading());
    EXPECT_EQ(overlay.loadingText(), ""); // the spinner alone
    EXPECT_TRUE(overlay.findChild<QLabel*>("overlayLoadingText")->isHidden());
    overlay.showLoading("保存中...");
    EXPECT_EQ(overlay.loadingText(), "保存中...");
    // Unlike a toast, loading must stop clicks from reaching the page, so the pass-through set
    // before has to be switched off.
    EXPECT_FALSE(overlay.testAttribute(Qt::WA_TransparentForMouseEvents));
    overlay.dismissLoading();
    EXPECT_FALSE(overlay.isLoading());

    overlay.snackbar("提示", "网络不可用");
    EXPECT_EQ(overlay.snackbarText(), "提示\n网络不可用");
    EXPECT_EQ(overlay.geometry(), host.rect());

    new QLabel("added later", &host); // a page added after the overlay stays below it
    // Gives the overlay a turn to react to the new child. Among siblings the last child is drawn
    // on top, hence the check below.
    QCoreApplication::processEvents();
    EXPECT_EQ(host.children().last(), &overlay);
    Q_UNUSED(page);
}

TEST(AppScrollBehavior, AMouseDragScrollsAListAndSwallowsTheClick) {
    AppScrollBehavior::install();
    QListWidget list;
    for (int i = 0; i < 200; ++i)
        list.addItem(QStringLiteral("行 %1").arg(i));
    list.resize(300, 400);
    list.show();
    QCoreApplication::processEvents();
    auto* vp = list.viewport();
    int clicks = 0;
    QObject::connect(&list, &QListWidget::itemClicked, [&] { ++clicks; });
    const int before = list.verticalScrollBar()->value();
    QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(100, 300));
    // Twenty moves of 10 px, like a hand dragging; content pulled up by 200 px means the scroll
    // bar's value grows.
    for (int y = 290; y >= 100; y -= 10)
        QTest::mouseMove(vp, QPoint(100, y));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_GT(list.verticalScrollBar()->value(), before);
    // When rows follow the pointer, the release can land on the row that was pressed, which a list
    // normally reports as a click.
    EXPECT_EQ(clicks, 0);
}

TEST(PinnedHeader, TheSamePrototypeKeepsItsHeightAtEveryOffset) {
    auto tabBar = [] {
        auto* l = new QLabel("作品 | 评论");
        l->setFixedHeight(44);
        return static_cast<QWidget*>(l);
    };
    // Both layers are 44 high, so there is nothing to shrink: at offset 10, 44 - 10 = 34 is raised
    // back to 44.
    MySliverPinnedPersistentHeaderDelegate header(tabBar, tabBar);
    header.resize(400, header.maxExtent());
    EXPECT_EQ(header.minExtent(), 44);
    EXPECT_EQ(header.maxExtent(), 44);
    for (int offset : {0, 10, 100}) {
        header.setShrinkOffset(offset);
        EXPECT_EQ(header.height(), 44);
        EXPECT_EQ(header.minLayer()->geometry().top(), 0);
    }

    auto tall = [] {
        auto* l = new QLabel("封面");
        l->setFixedHeight(200);
        return static_cast<QWidget*>(l);
    };
    MySliverPinnedPersistentHeaderDelegate growing(tabBar, tall);
    growing.resize(400, 200);
    growing.setShrinkOffset(120);
    // The height is the tall layer's less the offset, 200 - 120 = 80, and that layer moves up by
    // the same 120.
    EXPECT_EQ(growing.height(), 80);
    EXPECT_EQ(growing.maxLayer()->geometry().top(), -120);
    growing.setShrinkOffset(1000);
    // 200 - 1000 is below the minimum, so the height stops at the small layer's 44.
    EXPECT_EQ(growing.height(), 44);
}

TEST(StackSlide, TheNewPageIsCurrentAtOnceAndTheOldOneSlidesAwayAboveIt) {
    QWidget window;
    window.resize(300, 400);
    auto* stack = new QStackedWidget(&window);
    stack->resize(300, 400);
    for (const char* text : {"一", "二", "三"})
        stack->addWidget(new QLabel(QString::fromUtf8(text)));
    // Looked up afresh each time, since a curtain exists only while a slide runs.
    const auto curtain = [&] { return stack->findChildren<QWidget*>("stackSlideCurtain"); };

    slideStackTo(stack, 1); // not shown yet: a plain switch
    EXPECT_EQ(stack->currentIndex(), 1);
    EXPECT_TRUE(curtain().isEmpty());

    window.show();
    slideStackTo(stack, 2);
    EXPECT_EQ(stack->currentIndex(), 2); // keys and clicks reach the new page from the start
    ASSERT_EQ(curtain().size(), 1);
    EXPECT_TRUE(curtain().first()->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(curtain().first()->geometry(), stack->rect());
    slideStackTo(stack, 0); // a second change during the slide replaces it
    EXPECT_EQ(stack->currentIndex(), 0);
    // The first slide's curtain must be gone from the stack's children at once, or two would be
    // found here.
    EXPECT_EQ(curtain().size(), 1);
    // The curtain leaves when the slide ends, so this waits for that, for two seconds at most.
    EXPECT_TRUE(QTest::qWaitFor([&] { return curtain().isEmpty(); }, 2000));

    slideStackTo(stack, 0); // the page already shown
    EXPECT_TRUE(curtain().isEmpty());
}

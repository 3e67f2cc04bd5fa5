// The keyboard's focus ring lies above the whole window; a sheet or dialog laid over the ringed
// control (in the list column under a bottom sheet, say) must not show the ring on top of it.
#include "kavri_app/framework/ui/focus_ring.h"
#include "kavri_app/framework/ui/keyboard_use.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace kavri;

namespace {

// Pixels around the control that the ring changes: the window drawn with and without it.
int ringedPixels(QWidget& window, QWidget* target, const QRect& around) {
    FocusRing::ring(&window, target);
    QCoreApplication::processEvents();
    const QImage with = window.grab().toImage();
    FocusRing::ring(&window, nullptr);
    QCoreApplication::processEvents();
    const QImage without = window.grab().toImage();
    int n = 0;
    for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x)
            if (with.rect().contains(x, y) && with.pixel(x, y) != without.pixel(x, y))
                ++n;
    return n;
}

TEST(FocusRingCover, TheRingIsNotDrawnOverASheetCoveringItsControl) {
    QWidget window;
    window.resize(400, 300);
    auto* column = new QWidget(&window);
    column->setGeometry(0, 0, 400, 300);
    auto* button = new QPushButton(QStringLiteral("关注"), column);
    button->setGeometry(150, 200, 100, 32);
    window.show();
    QCoreApplication::processEvents();
    const QRect around = button->geometry().adjusted(-4, -4, 4, 4);
    ASSERT_GT(ringedPixels(window, button, around), 20) << "the ring shows around the control";

    // A bottom sheet over the lower part of the column, the control beneath it.
    auto* sheet = new QWidget(column);
    sheet->setAutoFillBackground(true);
    QPalette sp = sheet->palette();
    sp.setColor(QPalette::Window, QColor(40, 40, 40));
    sheet->setPalette(sp);
    sheet->setGeometry(0, 150, 400, 150);
    sheet->show();
    sheet->raise();
    EXPECT_EQ(ringedPixels(window, button, around), 0) << "no ring drawn on the sheet";

    sheet->hide();
    EXPECT_GT(ringedPixels(window, button, around), 20) << "back once the sheet goes";
}

// The ring follows a rounded control's corners: around a pill button its corners stay open, around
// a plain one they are drawn.
TEST(FocusRingCover, TheRingFollowsAPillButtonsShape) {
    QWidget window;
    window.resize(400, 300);
    auto* plain = new QPushButton(QStringLiteral("确定"), &window);
    plain->setGeometry(40, 40, 120, 32);
    auto* pill = new QPushButton(QStringLiteral("前往测试"), &window);
    pill->setGeometry(40, 140, 120, 32);
    pill->setStyleSheet(QStringLiteral("QPushButton{border:none;border-radius:16px;background:#e65959;}"));
    window.show();
    QCoreApplication::processEvents();
    // Just inside the corner of the ring's box (3 pixels outside the control).
    const auto corner = [](QWidget* w) { return QRect(w->x() - 2, w->y() - 2, 2, 2); };
    EXPECT_GT(ringedPixels(window, plain, corner(plain)), 0);
    EXPECT_EQ(ringedPixels(window, pill, corner(pill)), 0);
    // Its sides are ringed all the same.
    EXPECT_GT(ringedPixels(window, pill, QRect(pill->x() + 50, pill->y() - 3, 20, 2)), 0);
}

// Qt hands the focus on "by Tab" by itself when the focused control goes (a page closed under a
// click, a list rebuilt): no key was used, so no ring shows; the next Tab shows it.
TEST(FocusRingCover, TheRingShowsAfterKeyboardUseOnly) {
    installKeyboardUse();
    QWidget window;
    window.resize(400, 300);
    auto* first = new QPushButton(QStringLiteral("返回"), &window);
    first->setGeometry(10, 10, 100, 32);
    auto* second = new QPushButton(QStringLiteral("交易记录"), &window);
    second->setGeometry(10, 60, 100, 32);
    auto* third = new QPushButton(QStringLiteral("打卡奖励"), &window);
    third->setGeometry(10, 110, 100, 32);
    for (QPushButton* b : {first, second, third})
        b->setFocusPolicy(Qt::StrongFocus);
    window.show();
    QApplication::setActiveWindow(&window);
    QCoreApplication::processEvents();

    QTest::mouseClick(first, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), first);
    first->hide(); // Qt moves the focus on to the next control, by Tab
    ASSERT_EQ(QApplication::focusWidget(), second);
    EXPECT_EQ(FocusRing::shownIn(&window), nullptr) << "ringed without a key";

    QTest::keyClick(second, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), third);
    FocusRing* ring = FocusRing::shownIn(&window);
    ASSERT_NE(ring, nullptr) << "no ring after Tab";
    EXPECT_EQ(ring->target(), third);

    // A click, then the clicked control goes (a list rebuilt under it): the focus moves on by
    // Tab once more, still without a key.
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_EQ(FocusRing::shownIn(&window), nullptr);
    second->hide();
    ASSERT_EQ(QApplication::focusWidget(), third);
    EXPECT_EQ(FocusRing::shownIn(&window), nullptr) << "ringed without a key after a click";
}

} // namespace

// The keyboard's focus ring lies above the whole window; a sheet or dialog laid over the ringed
// control (in the list column under a bottom sheet, say) must not show the ring on top of it.
#include "kavri_app/framework/ui/focus_ring.h"

#include <QCoreApplication>
#include <QImage>
#include <QPushButton>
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

} // namespace

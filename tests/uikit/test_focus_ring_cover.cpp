// The keyboard's focus ring lies above the whole window; a sheet or dialog laid over the ringed
// control (in the list column under a bottom sheet, say) must not show the ring on top of it.
#include "kavri_app/framework/ui/focus_ring.h"
#include "kavri_app/theme/desktop_theme.h"

#include <QCoreApplication>
#include <QImage>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace kavri;

namespace {

int ringPixels(const QImage& image, const QRect& around) {
    const QColor ring = DesktopColors::focusRing();
    int n = 0;
    for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x)
            if (image.rect().contains(x, y)) {
                const QColor c = image.pixelColor(x, y);
                if (std::abs(c.red() - ring.red()) + std::abs(c.green() - ring.green()) +
                        std::abs(c.blue() - ring.blue()) <
                    40)
                    ++n;
            }
    return n;
}

TEST(FocusRingCover, TheRingIsNotDrawnOverASheetCoveringItsControl) {
    QWidget window;
    window.resize(400, 300);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, Qt::white);
    window.setPalette(pal);
    window.setAutoFillBackground(true);
    auto* column = new QWidget(&window);
    column->setGeometry(0, 0, 400, 300);
    auto* button = new QPushButton(QStringLiteral("关注"), column);
    button->setGeometry(150, 200, 100, 32);
    window.show();
    FocusRing::ring(&window, button);
    QCoreApplication::processEvents();
    const QRect around = button->geometry().adjusted(-4, -4, 4, 4);
    ASSERT_GT(ringPixels(window.grab().toImage(), around), 20) << "the ring shows around the control";

    // A bottom sheet over the lower part of the column, the control beneath it.
    auto* sheet = new QWidget(column);
    sheet->setAutoFillBackground(true);
    QPalette sp = sheet->palette();
    sp.setColor(QPalette::Window, QColor(40, 40, 40));
    sheet->setPalette(sp);
    sheet->setGeometry(0, 150, 400, 150);
    sheet->show();
    sheet->raise();
    QCoreApplication::processEvents();
    EXPECT_EQ(ringPixels(window.grab().toImage(), around), 0) << "no ring drawn on the sheet";

    sheet->hide();
    QCoreApplication::processEvents();
    EXPECT_GT(ringPixels(window.grab().toImage(), around), 20) << "back once the sheet goes";
}

} // namespace

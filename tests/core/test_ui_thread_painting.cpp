#include "kavri_app/platform/ui_thread_painting.h"

#include "support/held_pool.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QSemaphore>
#include <QThreadPool>

#include <thread>

namespace {

// A scene with every kind of work Qt's raster engine splits: translucent and antialiased fills
// taller than 96 rows, a smooth scale and a format conversion of large images.
QImage paintSplittableScene() {
    QImage source(1200, 1200, QImage::Format_RGB888);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixelColor(x, y, QColor((x * 7) % 256, (y * 3) % 256, (x + y) % 256));
    QImage out(420, 900, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::white);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 40, 200, 120));
    p.drawRoundedRect(QRectF(3.5, 2.5, 410, 880), 12, 12);
    p.drawImage(QRectF(10, 10, 400, 400), source);
    p.drawImage(QPointF(0, 420), source.convertToFormat(QImage::Format_ARGB32)
                                     .scaled(300, 300, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    p.end();
    return out;
}

TEST(UiThreadPainting, LargeFillsScalesAndConversionsNeverWaitForThePool) {
    ASSERT_TRUE(kavri::paintsOnUiThreadOnly());
    const kavri::testing::QtPoolHeld held;
    QElapsedTimer t;
    t.start();
    const QImage painted = paintSplittableScene();
    // Split, the work would wait behind the held threads for their 10 s.
    EXPECT_LT(t.elapsed(), 5'000);
    EXPECT_FALSE(painted.isNull());
}

TEST(UiThreadPainting, PaintsTheSamePixelsAsQtsSplitWork) {
    kavri::setPaintOnUiThreadOnly(false);
    EXPECT_FALSE(kavri::paintsOnUiThreadOnly());
    const QImage split = paintSplittableScene();
    kavri::setPaintOnUiThreadOnly(true);
    const QImage alone = paintSplittableScene();
    EXPECT_EQ(split, alone);
}

TEST(UiThreadPainting, EveryOtherQuestionGetsQtsOwnAnswer) {
    QThreadPool* global = QThreadPool::globalInstance();
    QThreadPool own;
    EXPECT_FALSE(own.contains(QThread::currentThread()));
    bool poolThreadInGlobal = false;
    bool uiThreadInGlobalAskedElsewhere = true;
    QThread* ui = QThread::currentThread();
    QSemaphore done;
    global->start([&] {
        poolThreadInGlobal = global->contains(QThread::currentThread());
        uiThreadInGlobalAskedElsewhere = global->contains(ui);
        done.release();
    });
    done.acquire();
    EXPECT_TRUE(poolThreadInGlobal);
    EXPECT_FALSE(uiThreadInGlobalAskedElsewhere);
    QThread other;
    EXPECT_FALSE(global->contains(&other));
    // A thread that is not the UI thread asking about itself is not one of the pool's.
    bool plainThreadAnswer = true;
    std::thread plain([&] { plainThreadAnswer = global->contains(QThread::currentThread()); });
    plain.join();
    EXPECT_FALSE(plainThreadAnswer);
}

} // namespace

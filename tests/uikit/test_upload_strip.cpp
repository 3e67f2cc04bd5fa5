// The tile strip over an upload-slot model: the add tile shows under nine tiles whatever their
// state, a failed tile retries on a tap and goes by its mark, a long-press drag moves a finished
// tile (a drop after the add tile makes it the last) and never an unfinished one, and a tap on
// a finished tile asks for the editor.
#include "kavri_app/component/widgets/upload_strip.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/platform/scheduler.h"
#include "support/local_service_fixture.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace kavri;
using kavri::testing::waitUntil;

namespace {

struct Quiet final : Feedback {
    void toast(const QString&, ToastKind) override {}
    void showLoading(const QString&) override {}
    void dismissLoading() override {}
    void snackbar(const QString&, const QString&) override {}
};

// Every send fails: a picked file ends as a failed tile.
UploadRecipe failingRecipe(int* sends) {
    UploadRecipe recipe;
    recipe.prepare = [](const QString& path) {
        PreparedPicture p;
        p.picked = path.toUtf8();
        p.upload = p.picked;
        p.size = 10;
        return p;
    };
    recipe.send = [sends](PreparedPicture, QString,
                          SlotProgress) -> QCoro::Task<std::optional<UploadedPaths>> {
        ++*sends;
        co_return std::nullopt;
    };
    return recipe;
}

UploadedPaths stored(int i) {
    const QString path = QStringLiteral("art/p%1.jpg").arg(i);
    return UploadedPaths{path, path, path};
}

} // namespace

TEST(UploadStrip, TilesAddRetryRemoveAndDrag) {
    Quiet quiet;
    di().putRef<Feedback>(&quiet);
    auto* manual =
        static_cast<ManualScheduler*>(di().put<Scheduler>(std::make_unique<ManualScheduler>(), {}, true));
    int sends = 0;
    UploadSlots model(failingRecipe(&sends));
    UploadStrip strip(&model, UploadStripOptions{});
    strip.resize(900, 80);
    strip.show();
    for (int i = 0; i < 8; ++i)
        model.addDone(stored(i), 100);
    EXPECT_TRUE(strip.hasAddTile()) << "eight tiles";

    model.add({QStringLiteral("broken.jpg")});
    EXPECT_FALSE(strip.hasAddTile()) << "nine, the ninth still uploading";
    ASSERT_TRUE(waitUntil([&] { return model.hasFailed(); }));
    EXPECT_FALSE(strip.hasAddTile()) << "nine, the ninth failed";

    // A failed tile never drags; a tap retries it; its mark removes it.
    QSignalSpy unfinished(&strip, &UploadStrip::unfinishedTapped);
    QTest::mousePress(&strip, Qt::LeftButton, {}, strip.tileRect(8).center());
    manual->advance(kLongPressMs);
    EXPECT_FALSE(strip.dragging());
    QTest::mouseRelease(&strip, Qt::LeftButton, {}, strip.tileRect(8).center());
    EXPECT_TRUE(model.isBusy() || sends == 2) << "retried";
    ASSERT_TRUE(waitUntil([&] { return sends == 2 && model.hasFailed(); }));
    QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.removeRect(8).center());
    EXPECT_EQ(model.count(), 8);
    EXPECT_TRUE(strip.hasAddTile());

    // The first tile dragged past the add tile becomes the last.
    QTest::mousePress(&strip, Qt::LeftButton, {}, strip.tileRect(0).center());
    manual->advance(kLongPressMs);
    ASSERT_EQ(strip.dragging(), 0);
    const QPoint beyond(strip.addTileRect().right() + 4, strip.addTileRect().center().y());
    QTest::mouseMove(&strip, beyond);
    QTest::mouseRelease(&strip, Qt::LeftButton, {}, beyond);
    EXPECT_EQ(model.thumbPaths().last(), "art/p0.jpg");
    EXPECT_EQ(model.thumbPaths().first(), "art/p1.jpg");

    QSignalSpy tapped(&strip, &UploadStrip::tileTapped);
    QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.tileRect(2).center());
    ASSERT_EQ(tapped.size(), 1);
    EXPECT_EQ(tapped.first().first().toInt(), 2);
    EXPECT_TRUE(unfinished.isEmpty()) << "a failed tile retries instead";
    di().reset();
}

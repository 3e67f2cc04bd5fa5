/*
 * Drives the watermark sheet through taps, group switches, imports and deletions, then reads the
 * outcome from recorded callbacks or from the editor's state. The sheet is handed a pointer to the
 * group list, so that list has to outlive it, and an import shows up as a tile once the editor's
 * handler has put it into the same list. The third group is the user's own row; the two before it
 * are fixed. The last scenario opens the sheet from the editor page and follows a choice from
 * preview to finished layer.
 */
#include "core/api_fakes.h"
#include "kavri_app/component/widgets/my_image_editor/my_image_editor.h"
#include "kavri_app/component/widgets/my_image_editor/watermark_dialog.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "support/await.h"
#include "support/local_service_fixture.h"
#include "widget_fakes.h"

#include <QApplication>
#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kavri;
using namespace kavri::testing;

namespace {

// The fixed tiles get different colours, so comparing bytes tells which one came back. The own
// tiles share a colour and differ only by id.
QByteArray png(QColor colour) {
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// With own = 9 the last group holds ids "100" to "108"; with 0 it would stay empty.
QList<WatermarkGroup> groups(int own) {
    WatermarkGroup tiles{"全屏", {{"平铺", png(Qt::red), "1"}, {"斜铺", png(Qt::green), "2"}}};
    WatermarkGroup frames{"边框", {{"细框", png(Qt::blue), "3"}}};
    WatermarkGroup mine{"导入", {}};
    for (int i = 0; i < own; ++i)
        mine.items.append({"", png(Qt::darkCyan), QString::number(100 + i)});
    return {tiles, frames, mine};
}

struct Calls {
    QList<std::pair<QByteArray, std::optional<QString>>> done;
    QList<std::pair<std::optional<QByteArray>, std::optional<QString>>> selected;
    QList<QByteArray> imported;
};

// The path is taken by value because a coroutine keeps its own copy of such a parameter, whatever
// happens to the caller's string.
QCoro::Task<std::optional<QString>> pickFrom(QString path) {
    co_return path;
}
QCoro::Task<std::optional<QString>> uploaded(QByteArray, QString) {
    co_return QStringLiteral("w/1.png");
}

} // namespace

TEST(WaterMarkDialog, TilesPreviewAndDoneKeepsTheLastTappedOfTheShownGroup) {
    auto list = groups(2);
    Calls calls;
    WaterMarkDialog sheet(
        &list,
        [&](QByteArray b, std::optional<QString> g) {
            calls.done.append({b, g});
        },
        [&](std::optional<QByteArray> b, std::optional<QString> g) {
            calls.selected.append({b, g});
        },
        [&](QByteArray b) { calls.imported.append(b); });
    EXPECT_EQ(sheet.tileKeys(), QStringList({"0", "1"}));
    EXPECT_FALSE(sheet.hasDeleteBadge(0)); // system groups have none

    sheet.tapTile(1);
    ASSERT_EQ(calls.selected.size(), 1);
    EXPECT_EQ(calls.selected[0].second, "全屏");
    sheet.selectGroup(1); // switching forgets the choice
    EXPECT_EQ(sheet.highlighted(), -1);
    sheet.done();
    EXPECT_TRUE(calls.done.isEmpty());

    // After the switch, index 0 means the first frame, so done reports the blue picture under "边框"
    // and not the tile tapped earlier.
    sheet.tapTile(0);
    sheet.done();
    ASSERT_EQ(calls.done.size(), 1);
    EXPECT_EQ(calls.done[0].second, "边框");
    EXPECT_EQ(calls.done[0].first, list[1].items[0].bytes);

    // Cancelling goes through the selection callback with both values empty.
    sheet.cancel();
    EXPECT_FALSE(calls.selected.last().first);
    EXPECT_FALSE(calls.selected.last().second);
}

TEST(WaterMarkDialog, OwnRowImportsUpToTenAndDeletesRegisteredOnes) {
    auto owned = std::make_unique<RecordingFeedback>();
    // The container owns the feedback from the next line on; this pointer is good only until the
    // removal at the end.
    RecordingFeedback* fb = owned.get();
    di().put<Feedback>(std::move(owned));
    QTemporaryDir dir;
    const QString file = dir.filePath("mark.png");
    {
        // The inner scope closes the file, so its bytes are written out before the import reads
        // them.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(png(Qt::yellow));
    }
    // Nine is one short of the limit: nine tiles plus the import tile make ten keys. After one
    // import there are ten keys again, so the first key has to tell the two states apart.
    auto list = groups(9);
    MyImageEditorLogic logic; // imports land in the editor's groups through its handler
    logic.state().watermarks = list;
    WaterMarkDialog sheet(
        &logic.state().watermarks, [](QByteArray, std::optional<QString>) {},
        [](std::optional<QByteArray>, std::optional<QString>) {},
        [&](QByteArray b) { logic.importWatermark(b); });
    QStringList removed;
    std::function<void()> pendingConfirm;
    WaterMarkDialog::Services services;
    services.pickFile = [file] { return pickFrom(file); };
    services.upload = &uploaded;
    services.registerWatermark = [](QString) { return answer(true); };
    services.deleteWatermark = [&](QString id) {
        removed << id;
        return answer(true);
    };
    // The confirmation is stored instead of run, which lets the test look at the highlight before
    // anything is deleted.
    services.confirm = [&](QWidget*, std::function<void()> ok) { pendingConfirm = std::move(ok); };
    sheet.setServices(services);
    sheet.selectGroup(2);
    EXPECT_EQ(sheet.tileKeys().size(), 10);
    EXPECT_EQ(sheet.tileKeys().first(), "import");

    await(sheet.importPicture());
    EXPECT_EQ(sheet.tileKeys().size(), 10); // ten watermarks, no import tile
    EXPECT_NE(sheet.tileKeys().first(), "import");
    EXPECT_EQ(sheet.highlighted(), 0);
    EXPECT_FALSE(sheet.hasDeleteBadge(0)); // imported now: no id yet
    EXPECT_TRUE(logic.state().previewLayer);
    EXPECT_EQ(fb->loadings.size(), 1);
    EXPECT_EQ(fb->dismissed, 1);

    sheet.tapTile(3);
    sheet.tapBadge(3); // the highlighted one: the highlight moves to the first at once
    EXPECT_EQ(sheet.highlighted(), 0);
    ASSERT_TRUE(pendingConfirm);
    // Read before confirming, since the deletion shifts the items. The import sits in front
    // without an id, so item 3 is the former item 2, with id "102".
    const QString id = *logic.state().watermarks.last().items[3].id;
    pendingConfirm();
    // Deletion finishes asynchronously, hence the wait for the list to shrink from ten to nine.
    ASSERT_TRUE(waitUntil([&] { return logic.state().watermarks.last().items.size() == 9; }));
    EXPECT_EQ(removed, QStringList{id});
    EXPECT_EQ(sheet.tileKeys().first(), "import");
    di().remove<Feedback>();
}

TEST(WaterMarkDialog, OpensOverTheEditorsPanel) {
    MyImageEditorArgs args;
    ImageDetail d;
    d.originalDraw = png(Qt::gray);
    args.images = {d};
    MyImageEditor page(std::move(args));
    page.resize(420, 760);
    page.show();
    // The editor asks for its watermark groups (no service here, so the ask fails); its answer
    // would replace the groups set below, or reach the next test's feedback.
    ASSERT_TRUE(waitUntil([&] { return !page.logic()->state().isLoading; }, 10000));
    page.logic()->setEdit();
    page.logic()->state().watermarks = groups(3);
    page.openWatermarks();
    ASSERT_TRUE(page.watermarkSheet());
    // The sheet covers the full width and the bottom 220 pixels, so its top is at 540.
    EXPECT_EQ(page.watermarkSheet()->geometry(), QRect(0, 760 - 220, 420, 220));
    auto* sheet = static_cast<WaterMarkDialog*>(page.watermarkSheet());
    sheet->tapTile(0);
    EXPECT_TRUE(page.logic()->state().previewLayer);
    QApplication::processEvents();
    page.grab().save(KAVRI_TEST_OUTPUT_DIR "/watermark_dialog.png");
    // Done ends the preview and leaves the watermark among the image's layers.
    sheet->done();
    EXPECT_FALSE(page.logic()->state().previewLayer);
    EXPECT_EQ(page.logic()->state().images[0].layer.size(), 2);
}

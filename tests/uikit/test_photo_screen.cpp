/*
 * Drives the full-screen picture viewer from the argument map a page hands it to the save it asks
 * for. The map gives the list of pictures and the starting index, the gallery pages and zooms
 * through them, and the menu sheet turns a chosen row into one call of the saver. The tests
 * replace that saver with a recorder, so nothing is written to an album. Closing a sheet is
 * finished by a deferred delete, which the tests flush by hand because no event loop is running
 * between their steps.
 */
#include "kavri_app/component/photo_screen_view.h"
#include "kavri_app/component/viewer_action_sheet.h"
#include "kavri_app/component/zoomable_gallery.h"
#include "kavri_app/utils/image/image_url.h"
#include "support/await.h"
#include "support/local_service_fixture.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kavri;

namespace {

// One recorded call of the saver. An empty name together with stamp false is a save without a
// watermark.
struct Saved {
    QString url;
    QString name;
    bool stamp = false;
};

// Picture i is named p<i>, so an expected address tells which page was current. The tests using
// this map check counters, zoom and menus and do not wait for a picture to load.
QVariantMap argsOf(int count, int index) {
    QVariantList urls;
    for (int i = 0; i < count; ++i)
        urls << QStringLiteral("http://127.0.0.1:1/p%1.png").arg(i);
    return {{QStringLiteral("imgList"), urls}, {QStringLiteral("index"), index}};
}

} // namespace

// The counter is the index plus one over the count, hence "1/0" for an empty list. Asking for page
// 3 must leave it there, since no such page exists.
TEST(ZoomableGallery, EmptyListCountsOneOfZero) {
    PhotoScreen screen(PhotoScreenArgs::fromMap({}));
    EXPECT_EQ(screen.counterText(), QStringLiteral("1/0"));
    EXPECT_EQ(screen.gallery()->count(), 0);
    EXPECT_EQ(screen.openMenu(), nullptr); // nothing to save
    screen.gallery()->setCurrentIndex(3);
    EXPECT_EQ(screen.counterText(), QStringLiteral("1/0"));
}

TEST(ZoomableGallery, PagingFollowsTheCounterAndResetsZoom) {
    PhotoScreen screen(PhotoScreenArgs::fromMap(argsOf(5, 3)));
    screen.resize(400, 700);
    ZoomableGallery* g = screen.gallery();
    EXPECT_EQ(screen.counterText(), QStringLiteral("4/5"));
    // Asked for 10, the zoom stops at its upper limit of 5.
    g->zoomAt(10, QPointF(100, 100));
    EXPECT_DOUBLE_EQ(g->zoom(), 5);
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the counter can be read on the next line.
    QApplication::sendEvent(g, &right);
    EXPECT_EQ(screen.counterText(), QStringLiteral("5/5"));
    EXPECT_DOUBLE_EQ(g->zoom(), 1); // a new page starts plain
    QApplication::sendEvent(g, &right);
    EXPECT_EQ(g->currentIndex(), 4); // the last page stays
    // The lower limit is 1, the picture as it fits the page, and there the pan is zero.
    g->zoomAt(0.5, QPointF(10, 10));
    EXPECT_DOUBLE_EQ(g->zoom(), 1);
    EXPECT_EQ(g->pan(), QPointF());
}

TEST(PhotoScreen, MenuRowsAndWhatEachSaves) {
    // extra is laid over the basic map, rows are the labels expected in order, pick is the row
    // pressed, and saved is what the saver must then receive.
    struct Case {
        QVariantMap extra;
        QStringList rows;
        const char* pick;
        Saved saved;
    };
    // The cases open four pictures at index 3, so the shown one is p3. Source images are matched
    // by the same index, which is why "下载原图" with oImgList saves o3.
    const QString p3 = QStringLiteral("http://127.0.0.1:1/p3.png");
    const Case cases[] = {
        {{}, {QStringLiteral("保存到相册"), QStringLiteral("取消")}, "保存到相册", {p3, {}, false}},
        // Without source images the shown one is downloaded, never stamped.
        {{{QStringLiteral("openDown"), true},
          {QStringLiteral("watermark"), true},
          {QStringLiteral("showName"), QStringLiteral("阿离")}},
         {QStringLiteral("下载原图"), QStringLiteral("保存到相册"), QStringLiteral("取消")},
         "下载原图",
         {p3, {}, false}},
        {{{QStringLiteral("openDown"), true},
          {QStringLiteral("oImgList"), QVariantList{QStringLiteral("o0"), QStringLiteral("o1"),
                                                    QStringLiteral("o2"), QStringLiteral("o3")}}},
         {QStringLiteral("下载原图"), QStringLiteral("保存到相册"), QStringLiteral("取消")},
         "下载原图",
         {QStringLiteral("o3"), {}, false}},
        {{{QStringLiteral("watermark"), true}, {QStringLiteral("showName"), QStringLiteral("阿离")}},
         {QStringLiteral("保存到相册"), QStringLiteral("取消")},
         "保存到相册",
         {p3, QStringLiteral("阿离"), true}},
        // An empty name stamps nothing.
        {{{QStringLiteral("watermark"), true}, {QStringLiteral("showName"), QString()}},
         {QStringLiteral("保存到相册"), QStringLiteral("取消")},
         "保存到相册",
         {p3, {}, false}},
    };
    for (const Case& c : cases) {
        QVariantMap map = argsOf(4, 3);
        // The extras are inserted after the basic arguments, so a key present in both would take
        // the case's value.
        for (auto it = c.extra.begin(); it != c.extra.end(); ++it)
            map.insert(it.key(), it.value());
        PhotoScreen screen(PhotoScreenArgs::fromMap(map));
        screen.resize(400, 700);
        QList<Saved> saves;
        screen.setSaver([&saves](const QString& url, const QString& name, bool stamp) {
            saves.append({url, name, stamp});
        });
        ViewerActionSheet* sheet = screen.openMenu();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->labels(), c.rows);
        // A QPointer turns null when its object is destroyed, which lets the test see the sheet go
        // without touching freed memory.
        QPointer<ViewerActionSheet> guard(sheet);
        EXPECT_TRUE(sheet->trigger(QString::fromUtf8(c.pick)));
        // Carries out the pending deleteLater calls; without it the sheet would still exist at the
        // check below.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(guard); // the sheet closes before the save runs
        // Exactly one save per pick; the assertion also guards the reads of saves[0].
        ASSERT_EQ(saves.size(), 1);
        EXPECT_EQ(saves[0].url, c.saved.url);
        EXPECT_EQ(saves[0].name, c.saved.name);
        EXPECT_EQ(saves[0].stamp, c.saved.stamp);
    }
}

// Pages hand the viewer what they hold: stored paths of the image host (with or without a
// leading "/"), full addresses, and a local file. Each shows its picture, and what is saved is
// the address the picture came from.
TEST(PhotoScreen, StoredPathsShowFromTheImageHostAsEveryPictureDoes) {
    kavri::testing::LocalService service;
    ASSERT_TRUE(service.isRunning());
    // Done before the cases call imageUrl and before the screen starts to load.
    service.exportAddresses();
    // Declared ahead of the screen, so the folder and its picture are removed after the screen is
    // gone.
    QTemporaryDir dir;
    const QString file = dir.filePath("local.png");
    QImage dot(8, 8, QImage::Format_RGB32);
    dot.fill(Qt::darkCyan);
    ASSERT_TRUE(dot.save(file));
    struct Case {
        QString given;
        QString saved;
    };
    // A stored path gets the host's address, and the leading "/" must not end up doubled. A full
    // address passes through unchanged, and a local path becomes a file URL.
    const Case cases[] = {
        {"game/77/detail_1.png", imageUrl("game/77/detail_1.png")},
        {"/game/77/detail_2.png", imageUrl("game/77/detail_2.png")},
        {imageUrl("game/77_sub.png"), imageUrl("game/77_sub.png")},
        {file, QUrl::fromLocalFile(file).toString()},
    };
    QVariantList given;
    for (const Case& c : cases)
        given << c.given;
    PhotoScreen screen(PhotoScreenArgs::fromMap({{"imgList", given}, {"index", 0}}));
    screen.resize(400, 700);
    screen.show();
    QList<Saved> saves;
    screen.setSaver([&saves](const QString& url, const QString& name, bool stamp) {
        saves.append({url, name, stamp});
    });
    ZoomableGallery* g = screen.gallery();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].given.toStdString());
        g->setCurrentIndex(i);
        // Waits for either outcome, so a failed load ends the wait at once and is reported by the
        // two checks below instead of as a timeout.
        ASSERT_TRUE(kavri::testing::waitUntil([&] { return !g->pageImage(i).isNull() || g->pageFailed(i); }));
        EXPECT_FALSE(g->pageFailed(i));
        EXPECT_FALSE(g->pageImage(i).isNull());
        ViewerActionSheet* sheet = screen.openMenu();
        ASSERT_TRUE(sheet);
        EXPECT_TRUE(sheet->trigger(QStringLiteral("保存到相册")));
        // Removes this page's sheet before the next round opens another on the same screen.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Saves add up over the loop: after page 2 there must be three, so a missing or doubled
        // call shows at the page that caused it.
        ASSERT_EQ(saves.size(), i + 1);
        EXPECT_EQ(saves.last().url, cases[i].saved);
    }
}

TEST(PhotoScreen, NoMenuWhenTheCallerTurnedItOff) {
    QVariantMap map = argsOf(2, 0);
    // isDown false wins over openDown true: no sheet is made at all, not even one with the
    // download row.
    map.insert(QStringLiteral("isDown"), false);
    map.insert(QStringLiteral("openDown"), true);
    PhotoScreen screen(PhotoScreenArgs::fromMap(map));
    EXPECT_EQ(screen.openMenu(), nullptr);
    // Even a sheet given no actions answers to "取消". It is a local declared after its parent, so
    // it is destroyed first and has left the parent's children by the time the screen deletes
    // them.
    ViewerActionSheet cancel({}, &screen);
    EXPECT_TRUE(cancel.trigger(QStringLiteral("取消")));
}

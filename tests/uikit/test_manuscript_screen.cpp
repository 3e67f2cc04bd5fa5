/*
 * Drives a ManuscriptScreen holding files of more than one milestone. One test walks the gallery,
 * counter, order address and action menu; the other clicks "more" repeatedly and counts the sheets
 * on screen. The checks look at indices, texts and visible widgets, so they don't depend on an
 * image arriving from the addresses.
 */
#include "kavri_app/component/manuscript_screen_view.h"
#include "kavri_app/component/viewer_action_sheet.h"
#include "kavri_app/component/zoomable_gallery.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace kavri;

TEST(ManuscriptScreen, FilesOfTwoMilestonesInOneGalleryWithTheirLabels) {
    const QList<ManuscriptScreenEntity> files{
        {QStringLiteral("草图"), QStringLiteral("http://127.0.0.1:1/a.png")},
        {QStringLiteral("草图"), QStringLiteral("http://127.0.0.1:1/b.png")},
        {QStringLiteral("成稿"), QStringLiteral("http://127.0.0.1:1/c.png")}};
    // The second argument, 2, does not move the start: the counter still reads 1/3. The & in the
    // id is there for the address check below.
    ManuscriptScreen screen(files, 2, QStringLiteral("o&1"));
    screen.resize(400, 700);
    EXPECT_EQ(screen.counterText(), QStringLiteral("1/3")); // always opens at the first file
    ASSERT_EQ(screen.thumbnails().size(), 3);
    screen.selectThumbnail(2);
    EXPECT_EQ(screen.gallery()->currentIndex(), 2);
    EXPECT_EQ(screen.counterText(), QStringLiteral("3/3"));
    // The id must be percent-encoded. A raw & in o&1 would end the parameter, leaving id=o and a
    // stray 1.
    EXPECT_EQ(screen.orderAddress(), QStringLiteral("/plan/order/detail?id=o%261&form=manuscript"));

    ViewerActionSheet* sheet = screen.openMenu();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->labels(), (QStringList{QStringLiteral("查看订单详情"), QStringLiteral("下载稿件"),
                                            QStringLiteral("取消")}));
    screen.show();
    // QImage::save does not create missing directories, so the folder has to exist first.
    QDir().mkpath(QStringLiteral(KAVRI_TEST_OUTPUT_DIR));
    EXPECT_TRUE(screen.grab().toImage().save(
        QDir(QStringLiteral(KAVRI_TEST_OUTPUT_DIR)).filePath(QStringLiteral("manuscript_screen.png"))));
}

// A double click and a third on "more" open one sheet; once it has closed, one click opens one.
TEST(ManuscriptScreen, RepeatedClicksOnMoreOpenOneSheet) {
    ManuscriptScreen screen({{QStringLiteral("草图"), QStringLiteral("http://127.0.0.1:1/a.png")}}, 0,
                            QStringLiteral("o1"));
    screen.resize(400, 700);
    screen.show();
    QWidget* more = screen.findChild<QWidget*>(QStringLiteral("manuscriptMore"));
    ASSERT_NE(more, nullptr);
    // Counts by visibility, because a closed sheet may still be a child of the screen.
    const auto shownSheets = [&] {
        QList<ViewerActionSheet*> out;
        for (ViewerActionSheet* s : screen.findChildren<ViewerActionSheet*>())
            if (s->isVisible())
                out << s;
        return out;
    };
    QTest::mouseDClick(more, Qt::LeftButton, {}, more->rect().center());
    QTest::mouseClick(more, Qt::LeftButton, {}, more->rect().center());
    ASSERT_EQ(shownSheets().size(), 1);
    // No events are processed before the next check, so the sheet has to be hidden by the time
    // trigger returns.
    shownSheets().first()->trigger(QStringLiteral("取消"));
    EXPECT_TRUE(shownSheets().isEmpty());
    QTest::mouseClick(more, Qt::LeftButton, {}, more->rect().center());
    EXPECT_EQ(shownSheets().size(), 1);
}

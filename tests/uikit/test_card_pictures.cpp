// A post card's pictures while it is bound, against the local image host and a real disk cache:
// pictures decoded already paint in the card's first frame, the others load once the frame is
// done, and a card bound again or gone loads nothing of what it showed before.
#include "support/await.h"
#include "support/local_service_fixture.h"

#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/platform/platform_folders.h"
#include "kavri_app/utils/image/app_image_cache_manager.h"
#include "kavri_app/utils/image/image_loader.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

using namespace kavri;
using namespace kavri::testing;
using namespace Qt::StringLiterals;

namespace {

// A picture post of the feed with its author's avatar and the given pictures of the image host.
DynamicListModel picturePost(const QString& id, const QString& avatar, const QStringList& pictures) {
    DynamicListModel p;
    p.id = id;
    p.GroupId = u"object"_s;
    p.AttrId = id;
    p.MemberId = u"42"_s;
    p.mbr_id = u"42"_s;
    p.mbr_pic = avatar;
    p.mbr_FirstName = u"青柠画师"_s;
    p.vdate = u"2026-12-01 10:00"_s;
    p.BriefDescription_cn = u"今天画了一张新图"_s;
    p.gameState = u"2"_s;
    p.isMyself = u"0"_s;
    p.UpNum = u"7"_s;
    p.isVideo = u"0"_s;
    QList<VpicEntity> media;
    for (const QString& picture : pictures) {
        VpicEntity v;
        v.vpic = picture;
        media << v;
    }
    p.vpic = media;
    p.aites = QList<AitesNameEntity>();
    p.talks = QList<TopicNameEntity>();
    return p;
}

class CardPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_root.isValid());
        di().put<PlatformFolders>(std::make_unique<FixedFolders>(_root.path()));
        AppImageCacheManager::shutdown();
        imageMemoryCache().clear();
        imageLoadLimiter().setLimit(3);
        ASSERT_TRUE(_service.isRunning());
        _service.exportAddresses();
        _service.reset();
    }
    void TearDown() override {
        imageLoadLimiter().setLimit(3);
        AppImageCacheManager::shutdown();
        imageMemoryCache().clear();
        di().remove<PlatformFolders>();
    }
    // The pictures the image host was asked for, in the order asked.
    QStringList picturesAsked() {
        QStringList out;
        for (const QVariant& r : _service.requests())
            if (const QString path = r.toMap().value(u"path"_s).toString(); path.startsWith(u"/img/"_s))
                out << path.mid(5);
        return out;
    }
    // Loads that have started: downloading, finding their file or waiting for a slot.
    static int loadsStarted() { return imageLoadLimiter().running() + imageLoadLimiter().waiting(); }
    static bool loadsIdle() { return loadsStarted() == 0; }

    QTemporaryDir _root;
    LocalService _service;
};

// Binds and lays the card out as a list row is, at the width it shows at, then paints its
// frame.
QImage bindAndPaint(DynamicCard& card, const DynamicListModel& post) {
    card.resize(420, std::max(1, card.height()));
    card.bind(post);
    card.resize(420, card.heightForWidth(420));
    return card.grab().toImage();
}

const QStringList kFirst = {u"avatar/1000.png"_s, u"pic/20487_0.jpg"_s, u"pic/20487_1.jpg"_s};
const QStringList kSecond = {u"avatar/1003.png"_s, u"pic/20494_0.jpg"_s, u"pic/20494_1.jpg"_s};

DynamicListModel postOf(const QString& id, const QStringList& pictures) {
    return picturePost(id, pictures.first(), pictures.mid(1));
}

} // namespace

TEST_F(CardPicturesTest, AColdCardLoadsAfterItsFrameAndACardShownAgainPaintsItsPicturesAtOnce) {
    const DynamicListModel first = postOf(u"1"_s, kFirst);
    const DynamicListModel second = postOf(u"2"_s, kSecond);
    // One load at a time, so the host sees them in the order they started.
    imageLoadLimiter().setLimit(1);
    DynamicCard a, b;
    const QImage placeholder = bindAndPaint(a, first);
    bindAndPaint(b, second);
    // Nothing started inside the frames: no load holds or waits for a download slot.
    EXPECT_EQ(loadsStarted(), 0);
    EXPECT_EQ(a.pendingPictures(), 3);
    EXPECT_EQ(b.pendingPictures(), 3);

    // The event loop's next turn starts both cards' loads together, in the order asked.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(loadsStarted(), 6);
    ASSERT_TRUE(
        waitUntil([&] { return a.pendingPictures() == 0 && b.pendingPictures() == 0 && loadsIdle(); }));
    EXPECT_EQ(picturesAsked(), kFirst + kSecond);
    const QImage loaded = a.grab().toImage();
    EXPECT_NE(loaded, placeholder);
    EXPECT_TRUE(loaded.save(outputPath(u"card_pictures_loaded.png"_s)));
    EXPECT_TRUE(placeholder.save(outputPath(u"card_pictures_placeholder.png"_s)));

    // Bound again, and as a new card: the decoded pictures are there in the first paint, and
    // nothing is loaded again.
    const int asked = int(picturesAsked().size());
    EXPECT_EQ(bindAndPaint(a, first), loaded);
    EXPECT_EQ(a.pendingPictures(), 0);
    DynamicCard fresh;
    EXPECT_EQ(bindAndPaint(fresh, first), loaded);
    EXPECT_EQ(fresh.pendingPictures(), 0);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(loadsStarted(), 0);
    EXPECT_EQ(picturesAsked().size(), asked);

    // Out of memory but on disk: loaded after the frame again, from the disk cache, with the
    // same pixels.
    imageMemoryCache().clear();
    EXPECT_EQ(bindAndPaint(a, first), placeholder);
    EXPECT_EQ(a.pendingPictures(), 3);
    ASSERT_TRUE(waitUntil([&] { return a.pendingPictures() == 0 && loadsIdle(); }));
    EXPECT_EQ(a.grab().toImage(), loaded);
    EXPECT_EQ(picturesAsked().size(), asked);
}

TEST_F(CardPicturesTest, ACardBoundAgainOrGoneBeforeItsLoadsStartLoadsNothingOfItsOldPost) {
    DynamicCard card;
    bindAndPaint(card, postOf(u"1"_s, kFirst));
    bindAndPaint(card, postOf(u"2"_s, kSecond)); // scrolled on before the loop came back
    auto gone = std::make_unique<DynamicCard>();
    const QStringList third = {u"avatar/1005.png"_s, u"pic/20501_0.jpg"_s};
    bindAndPaint(*gone, postOf(u"3"_s, third));
    gone.reset();

    ASSERT_TRUE(waitUntil([&] { return card.pendingPictures() == 0 && loadsIdle(); }));
    QStringList asked = picturesAsked();
    asked.sort();
    QStringList expected = kSecond;
    expected.sort();
    EXPECT_EQ(asked, expected);
    for (const QString& old : kFirst)
        EXPECT_EQ(card.findChild<cards::CardPictures*>()->picture(old), nullptr) << old.toStdString();

    // It shows what a card bound straight to the second post shows.
    DynamicCard straight;
    EXPECT_EQ(bindAndPaint(straight, postOf(u"2"_s, kSecond)), card.grab().toImage());
}

namespace {

// The regions a widget was asked to paint.
struct PaintedRegions final : QObject {
    QList<QRegion> regions;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            regions << static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

qint64 areaOf(const QRegion& region) {
    qint64 area = 0;
    for (const QRect& r : region)
        area += qint64(r.width()) * r.height();
    return area;
}

} // namespace

// A tall card's whole repaint can take a frame: a picture that arrives repaints only where it
// shows, and the window then shows what a whole paint of the card shows.
TEST_F(CardPicturesTest, APictureThatArrivesRepaintsOnlyWhereItShows) {
    DynamicCard card;
    card.resize(420, 1);
    card.bind(postOf(u"1"_s, kFirst));
    card.resize(420, card.heightForWidth(420));
    card.show();
    ASSERT_TRUE(waitUntil([&] { return card.windowHandle() && card.windowHandle()->isExposed(); }));
    QCoreApplication::processEvents(); // the first, whole paint
    PaintedRegions painted;
    card.installEventFilter(&painted);
    ASSERT_TRUE(waitUntil([&] { return card.pendingPictures() == 0 && loadsIdle(); }));
    QCoreApplication::processEvents();

    ASSERT_FALSE(painted.regions.isEmpty());
    const qint64 whole = qint64(card.width()) * card.height();
    qint64 repainted = 0;
    for (const QRegion& r : painted.regions) {
        EXPECT_FALSE((QRegion(card.rect()) - r).isEmpty()) << "a whole repaint";
        repainted += areaOf(r);
    }
    EXPECT_LT(repainted, whole);
    const QImage shown =
        card.screen()->grabWindow(card.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, card.grab().toImage().convertToFormat(QImage::Format_RGB32));
}

// A scrolled frame copies a card's pictures rather than scaling them down again on every paint:
// each arrives decoded just large enough to cover the box it is drawn in (one side on the box's,
// the other at least as long), not at its full size.
TEST_F(CardPicturesTest, EachPictureArrivesDecodedToCoverItsBox) {
    const double column = 420 - 32;
    const double tile = imageGrid(2, column, false).tile;
    const struct {
        QStringList pictures;
        QList<QSizeF> boxes; // the avatar's, then each picture's
    } cases[] = {
        {{u"avatar/1000.png"_s, u"pic/20487_0.jpg"_s}, {{40, 40}, {column, column}}},
        {kFirst, {{40, 40}, {tile, tile}, {tile, tile}}},
    };
    for (const auto& c : cases) {
        DynamicCard card;
        bindAndPaint(card, postOf(u"1"_s, c.pictures));
        ASSERT_TRUE(waitUntil([&] { return card.pendingPictures() == 0 && loadsIdle(); }));
        const auto* pictures = card.findChild<cards::CardPictures*>();
        for (int i = 0; i < c.pictures.size(); ++i) {
            const QImage* image = pictures->picture(c.pictures[i]);
            ASSERT_NE(image, nullptr) << c.pictures[i].toStdString();
            const QSize box = c.boxes[i].toSize();
            EXPECT_TRUE(image->width() >= box.width() && image->height() >= box.height() &&
                        (image->width() == box.width() || image->height() == box.height()))
                << c.pictures[i].toStdString() << " " << image->width() << "x" << image->height();
        }
        imageMemoryCache().clear();
    }
}

// A wider window lays a card out with larger boxes: its pictures are decoded again to cover them,
// the smaller picture showing until then. A narrower one asks for nothing: the larger picture
// held serves it.
TEST_F(CardPicturesTest, AWiderCardAsksForItsPicturesAgainAndANarrowerOneDoesNot) {
    const QString picture = u"pic/20487_0.jpg"_s;
    const DynamicListModel post = postOf(u"1"_s, {u"avatar/1000.png"_s, picture});
    DynamicCard card;
    bindAndPaint(card, post);
    ASSERT_TRUE(waitUntil([&] { return card.pendingPictures() == 0 && loadsIdle(); }));
    const auto* pictures = card.findChild<cards::CardPictures*>();
    ASSERT_NE(pictures->picture(picture), nullptr);
    const QSize narrow = pictures->picture(picture)->size();
    EXPECT_EQ(narrow.width(), 420 - 32);

    card.resize(720, card.heightForWidth(720));
    const QImage wideFirst = card.grab().toImage();
    EXPECT_NE(pictures->picture(picture), nullptr) << "the smaller picture shows meanwhile";
    EXPECT_EQ(card.pendingPictures(), 1) << "only the picture whose box grew is asked again";
    ASSERT_TRUE(waitUntil([&] { return card.pendingPictures() == 0 && loadsIdle(); }));
    EXPECT_EQ(pictures->picture(picture)->width(), 720 - 32);
    EXPECT_NE(card.grab().toImage(), wideFirst);

    const qsizetype asked = picturesAsked().size();
    card.resize(420, card.heightForWidth(420));
    card.grab();
    EXPECT_EQ(card.pendingPictures(), 0);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(loadsStarted(), 0);
    EXPECT_EQ(pictures->picture(picture)->width(), 720 - 32);
    EXPECT_EQ(picturesAsked().size(), asked);
}

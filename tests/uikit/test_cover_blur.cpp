// Blurred paid covers: the same pixels as the blur effect gives, made off the UI thread once per
// picture and size, shared by cards, never shown unblurred, and kept within their budget.
#include "support/await.h"
#include "support/image_difference.h"
#include "support/local_service_fixture.h"

#include "kavri_app/component/widgets/cover_blur.h"
#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/models/dynamic_tipping.h"

#include <QGraphicsBlurEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QLinearGradient>
#include <QPainter>
#include <gtest/gtest.h>

using namespace kavri;
using namespace kavri::testing;
using namespace Qt::StringLiterals;

namespace {

// The blur as a graphics scene with a blur effect paints it, the way covers were made before.
QImage sceneBlurred(const QImage& image, int radius) {
    QGraphicsScene scene;
    auto* item = new QGraphicsPixmapItem(QPixmap::fromImage(image));
    auto* blur = new QGraphicsBlurEffect;
    blur->setBlurRadius(radius * 2);
    blur->setBlurHints(QGraphicsBlurEffect::QualityHint);
    item->setGraphicsEffect(blur);
    scene.addItem(item);
    QImage out(image.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    scene.render(&p, QRectF(), QRectF(0, 0, image.width(), image.height()));
    p.fillRect(out.rect(), QColor(255, 255, 255, 13));
    return out;
}

// Stripes, a gradient and a disc: edges a blur must soften.
QImage picture(QSize size, QImage::Format format) {
    QImage img(size, format);
    QPainter p(&img);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor(20, 120, 220));
    g.setColorAt(1, QColor(240, 200, 40));
    p.fillRect(img.rect(), g);
    for (int x = 0; x < size.width(); x += 12)
        p.fillRect(x, 0, 4, size.height(), QColor(200, 30, 60));
    p.setBrush(Qt::white);
    p.drawEllipse(QPoint(size.width() / 2, size.height() / 2), size.width() / 5, size.width() / 5);
    return img;
}

DynamicListModel lockedPhoto(const QString& cover) {
    DynamicListModel p;
    p.id = u"301"_s;
    p.GroupId = u"photo"_s;
    p.AttrId = u"777"_s;
    p.MemberId = u"42"_s;
    p.mbr_id = u"42"_s;
    p.mbr_FirstName = u"青柠画师"_s;
    p.vdate = u"2026-12-01 10:00"_s;
    p.BriefDescription_cn = u"本月的付费图"_s;
    p.gameState = u"2"_s;
    p.isMyself = u"0"_s;
    p.UpNum = u"7"_s;
    p.isVideo = u"0"_s;
    VpicEntity v;
    v.vpic = cover;
    p.vpic = QList<VpicEntity>{v};
    p.aites = QList<AitesNameEntity>();
    p.talks = QList<TopicNameEntity>();
    DynamicTipping tip;
    tip.TipId = u"31"_s;
    tip.Cate = u"monthly"_s;
    tip.Price = u"12"_s;
    tip.IsUnlock = u"0"_s;
    p.Tippings = QList<DynamicTipping>{tip};
    return p;
}

QImage rendered(DynamicCard& card) {
    QImage out(card.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    card.render(&out);
    return out;
}

} // namespace

TEST(CoverBlur, GivesWhatTheBlurEffectPainted) {
    struct Case {
        QSize size;
        QImage::Format format;
        int radius;
    } cases[] = {
        {{343, 257}, QImage::Format_RGB32, 5},
        {{343, 257}, QImage::Format_RGB888, 5},
        {{120, 160}, QImage::Format_ARGB32_Premultiplied, 5},
        {{37, 21}, QImage::Format_RGB32, 5},
        {{200, 90}, QImage::Format_RGB32, 2},
    };
    for (const Case& c : cases) {
        const QImage source = picture(c.size, c.format);
        const QImage mine = cards::blurred(source, c.radius);
        EXPECT_LE(kavri::testing::largestChannelDifference(mine, sceneBlurred(source, c.radius)), 2)
            << c.size.width() << "x" << c.size.height() << " format " << c.format;
        // A blur: far from the sharp picture.
        EXPECT_GT(kavri::testing::largestChannelDifference(mine, source), 40);
    }
    const QImage big = picture({600, 400}, QImage::Format_RGB32);
    EXPECT_EQ(cards::blurCover(big, 343, 5),
              cards::blurred(big.scaledToWidth(343, Qt::SmoothTransformation), 5));
}

TEST(CoverBlur, ALockedCoverShowsBlurredOrNotAtAllAndIsBlurredOncePerSize) {
    auto& covers = cards::BlurredCovers::shared();
    covers.clear();
    const QString cover = u":/assets/empty.png"_s;
    ASSERT_FALSE(QImage(cover).isNull());
    DynamicCard first, second, missing;
    first.bind(lockedPhoto(cover));
    second.bind(lockedPhoto(cover));
    missing.bind(lockedPhoto(u":/assets/no_such_picture.png"_s));
    for (DynamicCard* c : {&first, &second, &missing})
        c->resize(375, c->heightForWidth(375));
    ASSERT_EQ(first.pendingPictures(), 0);

    // The first paint asks for the blur and shows the cover as before the picture came.
    const int before = covers.made();
    const QImage unready = rendered(first);
    EXPECT_EQ(covers.made(), before + 1);
    EXPECT_EQ(unready, rendered(missing));
    // A second card with the same cover waits for the same blur.
    EXPECT_EQ(rendered(second), unready);
    EXPECT_EQ(covers.made(), before + 1);

    ASSERT_TRUE(waitUntil([&] { return covers.pending() == 0; }));
    const QImage ready = rendered(first);
    EXPECT_NE(ready, unready);
    EXPECT_EQ(rendered(second), ready);
    // A rebind keeps what was made.
    first.bind(lockedPhoto(cover));
    first.resize(375, first.heightForWidth(375));
    EXPECT_EQ(rendered(first), ready);
    EXPECT_EQ(covers.made(), before + 1);
    // Another width is another blur.
    second.resize(300, second.heightForWidth(300));
    rendered(second);
    EXPECT_EQ(covers.made(), before + 2);
    ASSERT_TRUE(waitUntil([&] { return covers.pending() == 0; }));
}

TEST(CoverBlur, TheCacheStaysWithinItsBudgetDroppingTheLeastRecentlyUsed) {
    auto& covers = cards::BlurredCovers::shared();
    covers.clear();
    const qint64 oneCover = QImage(100, 75, QImage::Format_ARGB32_Premultiplied).sizeInBytes();
    covers.setBudget(oneCover * 3);
    QList<QImage> sources;
    for (int i = 0; i < 5; ++i)
        sources << picture({100, 75}, QImage::Format_RGB32);
    auto blurAll = [&](std::initializer_list<int> which) {
        // One at a time: workers finish in any order, and the order of use is under test.
        for (int i : which) {
            covers.find(u"c%1"_s.arg(i), sources[i], 100, 5, nullptr);
            EXPECT_TRUE(waitUntil([&] { return covers.pending() == 0; }));
        }
    };
    blurAll({0, 1, 2});
    EXPECT_EQ(covers.bytes(), oneCover * 3);
    // Using the first again keeps it; the second is the oldest when two more come.
    EXPECT_FALSE(covers.find(u"c0"_s, sources[0], 100, 5, nullptr).isNull());
    blurAll({3});
    EXPECT_LE(covers.bytes(), covers.budget());
    EXPECT_FALSE(covers.find(u"c0"_s, sources[0], 100, 5, nullptr).isNull());
    EXPECT_FALSE(covers.find(u"c2"_s, sources[2], 100, 5, nullptr).isNull());
    const int made = covers.made();
    EXPECT_TRUE(covers.find(u"c1"_s, sources[1], 100, 5, nullptr).isNull());
    EXPECT_EQ(covers.made(), made + 1);
    EXPECT_TRUE(waitUntil([&] { return covers.pending() == 0; }));
    EXPECT_LE(covers.bytes(), covers.budget());
    covers.setBudget(cards::BlurredCovers::defaultBudget);
    covers.clear();
}

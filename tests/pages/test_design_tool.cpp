// The design tools opened by their routes with the checkout's argument map: the preview
// composite on synthetic assets, the fit rule, the general tool's states and layer checks, its
// captures and the hand-over to a registered checkout, and the outline tool from a picked PNG to
// the cut proof it hands over.
#include "kavri_app/component/dialogs/design_dialogs.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/ui/navigator.h"
#include "kavri_app/pages/home/factory/design/design_edit/design_edit_panels.h"
#include "kavri_app/pages/home/factory/design/design_general_view.h"
#include "kavri_app/pages/home/factory/design/outline/design_outline_view.h"
#include "kavri_app/pages/home/factory/details/design_arguments.h"
#include "kavri_app/pages/home/factory/details/factory_checkout_logic.h"
#include "kavri_app/route/app_routes.h"
#include "support/await.h"
#include "support/held_pool.h"
#include "support/local_service_fixture.h"
#include "support/window_layers.h"

#include <QBuffer>
#include <QDir>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>
#include <numbers>
#include <thread>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::waitUntil;

namespace {

// Keeps each message in a list instead of showing it. The lists are not emptied during a test, so
// a check can still find a loading text after its work has ended. A snackbar's title and message
// are joined without a separator, so searching for the title alone works.
struct DesignToolFeedback final : Feedback {
    void toast(const QString& text, ToastKind) override { toasts << text; }
    void showLoading(const QString& status) override { loadings << status; }
    void dismissLoading() override {}
    void snackbar(const QString& title, const QString& message) override { snackbars << title + message; }
    QStringList toasts;
    QStringList loadings;
    QStringList snackbars;
};

QByteArray designBytes(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage designSolid(QSize size, QColor colour) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Saves a picture of the widget for a person to look at. The result of saving is not checked, so a
// missing screenshot does not fail a test.
void designShoot(QWidget* w, const QString& name) {
    QDir().mkpath(QStringLiteral(KAVRI_TEST_OUTPUT_DIR));
    w->grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/") + name + QStringLiteral(".png"));
}

// A general tool's argument map as the checkout writes it, for design type "0" (a double-flash
// badge with required white ink) or "15" (a guided sticker with knife line and background).
QVariantMap generalArguments(const QString& type, const QString& tag) {
    // The flags are copied from the product table, so these maps follow any change to a row. The
    // bronzing flag and the two empty names are fixed here and do not come from the row.
    const DesignTypeRow& row = designTypeRow(type);
    QVariantMap m;
    m.insert("designName", row.designName);
    m.insert("shape", row.shape);
    m.insert("workmanship", row.workmanship);
    m.insert("isEdge", row.isEdge);
    m.insert("opacity", row.opacity);
    m.insert("isWhiteInk", row.isWhiteInk);
    m.insert("isMustWhite", row.isMustWhite);
    m.insert("isBase", row.isBase);
    m.insert("isMatt", row.isMatt);
    m.insert("isKnifeLine", row.isKnifeLine);
    m.insert("isBackground", row.isBackground);
    m.insert("isEditStep", row.isEditStep);
    m.insert("isBronzing", false);
    m.insert("isFilmCovering", row.isFilmCovering);
    m.insert("isFlashBottom", row.isFlashBottom);
    m.insert("isNew", true);
    m.insert("craft", QString());
    m.insert("edgeCoveringName", QString());
    m.insert("designType", type);
    m.insert("specs", QStringLiteral("58mm"));
    m.insert("aspectRatio", row.aspectRatio);
    // The tag is how the tool finds the checkout it hands its design to. Tests that need no
    // hand-over pass "none", for which no checkout is registered.
    m.insert(kCheckoutTagKey, tag);
    return m;
}

// Opens tool pages through a real navigator with recorded feedback and a scripted picker. A test
// fills picks with files before it triggers a pick, and registers a checkout first if it expects a
// hand-over.
class DesignTool : public ::testing::Test {
protected:
    void SetUp() override {
        // The container is given references to the feedback and the navigator, while the fixture
        // owns both. They have to stay alive for as long as pages may look them up.
        di().putRef<Feedback>(&feedback, {}, true);
        nav = std::make_unique<Navigator>(getRoutes());
        di().putRef<Navigation>(nav.get(), {}, true);
        nav->view()->resize(420, 820);
        nav->view()->show();
        setDesignPicturePicker(
            [this]() -> QCoro::Task<std::optional<PickedDesignPicture>> { return nextPick(); });
    }
    void TearDown() override {
        // The picker captures this fixture, so it goes first. The navigator is destroyed with its
        // pages while the container still has its entries, and the container is emptied after
        // that. The pending slot is cleared so that no map reaches the next test.
        setDesignPicturePicker({});
        nav.reset();
        di().reset();
        setPendingDesignArguments(std::nullopt);
    }
    // Answers each pick with the next file in the queue. An empty queue or an empty name stands
    // for a cancelled picker, so picks = {QString()} scripts exactly one cancel. Real names go
    // through readDesignPicture, so bad files meet the same checks as a real choice.
    QCoro::Task<std::optional<PickedDesignPicture>> nextPick() {
        if (picks.empty())
            co_return std::nullopt;
        // The name is copied before pop_front(), which destroys the queue's own string.
        const QString file = picks.front();
        picks.pop_front();
        if (file.isEmpty())
            co_return std::nullopt;
        co_return readDesignPicture(file);
    }
    // Writes the bytes into the temporary folder and returns the full path. The local QFile closes
    // on return, so the contents are complete before the caller hands the path on.
    QString file(const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    }
    QString artwork(const QString& name, QSize size, QColor c = QColor(40, 120, 200)) {
        return file(name, designBytes(designSolid(size, c), "PNG"));
    }
    // Page names the view class the route is expected to build. Until such a page is on top the
    // cast gives null and the wait goes on; a time-out is reported as a failure and null is
    // returned.
    template <class Page> Page* open(const QString& route, const QVariantMap& arguments) {
        EXPECT_TRUE(nav->toNamed(route, arguments));
        Page* page = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (page = qobject_cast<Page*>(nav->topPage())) != nullptr; }));
        return page;
    }
    // Registers a checkout under its tag without loading a product, which is enough to receive a
    // design. The container owns it and the test keeps a borrowed pointer.
    FactoryCheckoutLogic* checkout(const QString& tag) {
        return di().put<FactoryCheckoutLogic>(std::make_unique<FactoryCheckoutLogic>(tag), tag, true);
    }
    // Waits for the text because a message may arrive after the call that caused it. Any earlier
    // toast with the same text also satisfies it.
    bool toasted(const QString& text) {
        return waitUntil([&] { return feedback.toasts.contains(text); });
    }

    DesignToolFeedback feedback;
    std::unique_ptr<Navigator> nav;
    QTemporaryDir dir;
    std::deque<QString> picks;
};

} // namespace

TEST(DesignScene, WhiteInkKeepsFullStrengthOverOpacityInsideThePreviewMask) {
    // 8 × 8 synthetic assets: the preview mask keeps the left six columns, the ink the top half.
    DesignPreviewScene scene;
    scene.aspectRatio = 1;
    QImage mask(8, 8, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 6; ++x)
            mask.setPixelColor(x, y, Qt::white);
    QImage clear(8, 8, QImage::Format_ARGB32_Premultiplied);
    clear.fill(Qt::transparent);
    // The background and the top light are fully transparent, so the alpha read below comes from
    // the artwork and the ink alone.
    scene.assets.previewMask = mask;
    scene.assets.background = clear;
    scene.assets.topLight = clear;
    scene.flags.opacity = 0.7;
    scene.flags.isMatt = true;
    const QImage red = designSolid({8, 8}, Qt::red).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage ink(8, 8, QImage::Format_ARGB32_Premultiplied);
    ink.fill(Qt::transparent);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            ink.setPixelColor(x, y, Qt::black);
    scene.artwork.picture = DesignPicture{"art.png", red, red, {8, 8}};
    scene.artwork.fitHeight = designFitsHeight(1, {8, 8});
    scene.whiteInk = DesignPicture{"ink.png", ink, ink, {8, 8}};
    // A 10 × 10 box holds the product at 0.8: 8 × 8 at (1, 1).
    const QImage out = renderDesignImage(
        {10, 10},
        [&](QPainter& p) {
            paintPreviewComposite(p, {10, 10}, scene);
        },
        1);
    ASSERT_EQ(out.size(), QSize(10, 10));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            // The product starts at (1, 1), so subtracting one gives product coordinates. Columns
            // 6 and 7 lie within the 8 by 8 product but outside the mask, so they must be as empty
            // as the margin. Beside the ink the expected alpha is 0.7 * 255, about 178.
            const int px = x - 1, py = y - 1;
            const int alpha = qAlpha(out.pixel(x, y));
            if (px < 0 || py < 0 || px >= 8 || py >= 8 || px >= 6)
                EXPECT_EQ(alpha, 0) << "outside the preview mask at " << x << "," << y;
            else if (py < 4)
                EXPECT_EQ(alpha, 255) << "under the ink at " << x << "," << y;
            else
                EXPECT_NEAR(alpha, 178, 2) << "beside the ink at " << x << "," << y;
        }
    // Without the ink and at opacity 0 the artwork is whole inside the mask.
    scene.whiteInk.reset();
    // An opacity of 0 means that no fading is applied, not that the artwork is invisible.
    scene.flags.opacity = 0;
    const QImage plain = renderDesignImage(
        {10, 10},
        [&](QPainter& p) {
            paintPreviewComposite(p, {10, 10}, scene);
        },
        1);
    // Pixel (3, 7) is product pixel (2, 6), in the lower half, where the alpha was about 178
    // before. Pixel (8, 7) is product column 7, which the mask still removes.
    EXPECT_EQ(qAlpha(plain.pixel(3, 7)), 255);
    EXPECT_EQ(qAlpha(plain.pixel(8, 7)), 0);
}

TEST(DesignScene, AMaskKeepsNothingBeyondItsOwnRectangle) {
    // A square mask on a wide canvas leaves margins; a canvas of fractional size a partial pixel.
    QImage mask(5, 5, QImage::Format_ARGB32_Premultiplied);
    // The mask is opaque throughout, so whatever is cleared below is cleared because it lies
    // outside the mask's rectangle.
    mask.fill(Qt::white);
    for (const QSizeF canvas : {QSizeF(10, 5), QSizeF(10.6, 10.6)}) {
        const QImage out = renderDesignImage(
            canvas,
            [&](QPainter& p) {
                // The fill runs from -5 to 35 in both directions, far past either canvas. A pixel
                // that the mask fails to clear therefore shows up red.
                paintKeptBy(p, canvas, mask, QPainter::CompositionMode_DestinationIn,
                            [&](QPainter& lp) { lp.fillRect(QRectF(-5, -5, 40, 40), Qt::red); });
            },
            2);
        const QRectF kept = designContainRect(mask.size(), QRectF(QPointF(0, 0), canvas));
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x) {
                // The picture is rendered at two pixels per unit, so pixel x covers half a unit
                // starting at x / 2: pixel 9 spans 4.5 to 5.0. Pixels that merely overlap the kept
                // rectangle are left out, as they may rightly be partly covered.
                const QRectF px(x / 2.0, y / 2.0, 0.5, 0.5);
                if (!kept.intersects(px)) {
                    ASSERT_EQ(qAlpha(out.pixel(x, y)), 0) << canvas.width() << ": " << x << "," << y;
                }
            }
    }
}

TEST(DesignScene, AKeptLayerPaintedInBandsIsTheLayerPaintedWhole) {
    // The canvas paints in bands of rows, each a clip of its own: each band's layer covers only the
    // band, and the bands together must give every pixel the whole layer gives it, the mask's
    // margins and the partial pixel of a fractional canvas included.
    QImage mask(5, 5, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        // The painter lives in a block of its own so that it has finished before the mask is used.
        // The smoothed ellipse gives the mask partial alpha at its rim, which is where rounding
        // differences between bands would show.
        QPainter mp(&mask);
        mp.setRenderHint(QPainter::Antialiasing);
        mp.setBrush(Qt::white);
        mp.setPen(Qt::NoPen);
        mp.drawEllipse(QRectF(0.5, 0.5, 4, 4));
    }
    // The gradient spans the whole canvas and the ellipse starts left of it. A band that painted
    // from an origin of its own would shift the colours and fail the comparison.
    const auto content = [](QPainter& lp) {
        lp.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, 12, 12);
        g.setColorAt(0, Qt::red);
        g.setColorAt(1, Qt::blue);
        lp.setBrush(g);
        lp.setPen(Qt::NoPen);
        lp.drawEllipse(QRectF(-1.3, 0.7, 13, 9.1));
    };
    // At two pixels per unit the bands are 2, 3 and 8 pixels high. Their edges fall between pixel
    // rows, so no pixel belongs to two clips, and exact equality can be demanded.
    for (const QSizeF canvas : {QSizeF(10, 5), QSizeF(10.6, 10.6)})
        for (const double band : {1.0, 1.5, 4.0}) {
            const auto paint = [&](QPainter& p) {
                paintKeptBy(p, canvas, mask, QPainter::CompositionMode_DestinationIn, content, 0.8);
            };
            const QImage whole = renderDesignImage(canvas, paint, 2);
            const QImage banded = renderDesignImage(
                canvas,
                [&](QPainter& p) {
                    for (double y = 0; y < canvas.height(); y += band) {
                        // Saving and restoring around each band drops its clip and any other
                        // painter state before the next band starts.
                        p.save();
                        p.setClipRect(QRectF(0, y, canvas.width(), band));
                        paint(p);
                        p.restore();
                    }
                },
                2);
            ASSERT_EQ(banded.size(), whole.size());
            for (int y = 0; y < whole.height(); ++y)
                for (int x = 0; x < whole.width(); ++x)
                    ASSERT_EQ(banded.pixel(x, y), whole.pixel(x, y))
                        << canvas.width() << " in bands of " << band << ": " << x << "," << y;
        }
}

// The line capture of the snapshot on a thread of its own, as a worker makes it, or painted there
// in one piece. The test's thread only waits meanwhile: its event loop would run work of its own.
QByteArray lineCaptureOffThisThread(const DesignSnapshot& s, bool whole) {
    // The thread writes into this function's local through a reference. That holds because join()
    // comes before the return, and it also makes the finished bytes visible to the caller.
    QByteArray out;
    std::thread painter([&] {
        out = whole ? encodeDesignPng(renderDesignImage(
                          s.canvas, [&](QPainter& p) { paintDesignCapture(p, s, DesignCapture::line); }))
                    : renderDesignCapture(s, DesignCapture::line);
    });
    painter.join();
    return out;
}

TEST(DesignScene, ACaptureKeepsItsFillsOnTheThreadThatPaintsIt) {
    // A capture runs on a worker within one processor share: a fill handed to Qt's pool would
    // spread it over every processor the pool has, the UI thread's among them. With every thread
    // of that pool held, a capture that needed one would wait for it.
    DesignSnapshot s;
    s.canvas = {400, 400};
    s.assets = loadDesignAssets(DesignGeneralState().assetPaths(), 1);
    // The source is 1200 pixels a side and the capture 800, so the artwork is scaled down while it
    // is painted.
    s.artwork.picture =
        decodeDesignPicture("art.png", designBytes(designSolid({1200, 1200}, Qt::red), "PNG"));
    s.artwork.full = true;
    QByteArray png;
    {
        // The block limits how long the pool is held. The capture in bands must finish inside it,
        // and outwaited() is read while the hold still stands. The capture in one piece runs after
        // the block, with the pool free, since it is not bound to avoid the pool.
        const kavri::testing::QtPoolHeld held;
        png = lineCaptureOffThisThread(s, false);
        EXPECT_FALSE(held.outwaited()) << "the capture waited for Qt's pool";
    }
    const QImage capture = QImage::fromData(png, "PNG");
    ASSERT_EQ(capture.size(), QSize(800, 800));
    // In one piece or in bands, the same picture.
    EXPECT_EQ(capture, QImage::fromData(lineCaptureOffThisThread(s, true), "PNG"));
}

TEST(DesignScene, FitRuleFollowsTheProductsProportions) {
    struct Case {
        double aspect;
        QSize pixels;
        bool height;
    };
    const Case cases[] = {
        {1.0, {200, 100}, false}, // wider than the product: its width
        {1.0, {100, 200}, true},  // taller: its height
        {1.0, {100, 100}, true},  // equal proportions fill both
        {0.72, {72, 100}, true},  {0.72, {73, 100}, false}, {1.0, {0, 0}, false}, // unordered: width
    };
    // The rule compares width over height with the product's proportion. For 0.72, a picture of 72
    // by 100 is equal and fits the height, while 73 by 100 gives 0.73 and fits the width. A size
    // of 0 by 0 has no proportion and falls back to the width.
    for (const Case& c : cases)
        EXPECT_EQ(designFitsHeight(c.aspect, c.pixels), c.height)
            << c.pixels.width() << "x" << c.pixels.height();
    // A picture without a size must still get a usable layout: fitted to the width, it takes the
    // canvas's full 300.
    PlacedPicture p;
    p.picture.size = {0, 0};
    p.fitHeight = false;
    EXPECT_EQ(designLaidOut({300, 200}, p).width(), 300);
}

TEST(DesignLayers, EditingBeginsFromTheCommittedSetAndOnlyACommitChangesIt) {
    const QImage red = designSolid({4, 3}, Qt::red);
    const DesignPicture a{"a.png", red, red, {4, 3}};
    const DesignPicture b{"b.png", red, red, {8, 6}};
    PlacedLayer layer;
    layer.committed = LayerPlacement::of(a);
    layer.committed.scale = 1.5;
    const LayerPlacement committed = layer.committed;

    // begin() copies the committed placement into the temporary one, so an edit starts from what
    // is on show, here a scale of 1.5.
    layer.begin();
    EXPECT_EQ(layer.temporary, committed);
    layer.temporary.scale = 2;
    layer.temporary.rotation = 0.25;
    EXPECT_EQ(layer.committed, committed) << "editing the temporary set leaves the committed one";
    layer.discard();
    // Discarding empties the temporary placement and does not reset it to the committed one, so
    // another edit has to call begin() again.
    EXPECT_EQ(layer.temporary, LayerPlacement{});
    EXPECT_EQ(layer.committed, committed);

    // A replacement starts afresh: its own size, centred, unscaled and upright.
    layer.temporary = LayerPlacement::of(b);
    EXPECT_EQ(layer.temporary.size, QSize(8, 6));
    EXPECT_EQ(layer.temporary.scale, 1);
    layer.temporary.scale = 3;
    layer.commit();
    EXPECT_EQ(layer.committed.file, b);
    EXPECT_EQ(layer.committed.scale, 3);
    EXPECT_EQ(layer.temporary, layer.committed) << "a commit keeps the temporary set as it was";
    layer.clear();
    EXPECT_EQ(layer, PlacedLayer{});

    // A drag continues from where the previous one left the picture.
    LayerPlacement p;
    // A drag adds the distance from its starting point to the offset already there. The first
    // gives (30 - 10, 50 - 10) = (20, 40), and the second adds (5, -5) to reach (25, 35). Without
    // endDrag() and a new beginDrag() the second would not have its own starting point.
    p.beginDrag({10, 10});
    p.dragTo({30, 50});
    EXPECT_EQ(p.offset, QPointF(20, 40));
    p.endDrag();
    p.beginDrag({0, 0});
    p.dragTo({5, -5});
    EXPECT_EQ(p.offset, QPointF(25, 35));

    // A layer drawn in the artwork's place shows its pick over what is committed.
    OverlayLayer ink;
    // An overlay has no placement of its own, just two pictures. shown() prefers the temporary
    // one, and discarding it brings the committed one back.
    ink.committed = a;
    EXPECT_EQ(ink.shown(), a);
    ink.temporary = b;
    EXPECT_EQ(ink.shown(), b);
    ink.discard();
    EXPECT_EQ(ink.shown(), a);
}

TEST(DesignLayers, TheControllerPaintsTheCommittedSetUntilAPanelCommits) {
    // The logic is driven here without a page or a container, so these steps must not depend on
    // either. setPicture commits at once, with no panel involved.
    DesignGeneralLogic logic;
    const QImage blue = designSolid({40, 20}, Qt::blue);
    logic.setPicture(DesignPicture{"art.png", blue, blue, {40, 20}});
    EXPECT_EQ(logic.state().artwork.committed.size, QSize(40, 20));

    // The artwork: a discarded edit leaves nothing behind, a committed one is what is painted.
    logic.initTempPicture();
    // The drag runs through setTempStar, setTempTrans and setTempEnd in that order. Between (0, 0)
    // and (7, 9) it moves just the temporary set; the committed scale stays at 1.
    logic.setTempScale(2);
    logic.setTempStar({0, 0});
    logic.setTempTrans({7, 9});
    logic.setTempEnd();
    EXPECT_EQ(logic.committedArtwork().scale, 1);
    EXPECT_EQ(logic.temporaryArtwork().offset, QPointF(7, 9));
    logic.discardTempPicture();
    EXPECT_FALSE(logic.temporaryArtwork().present());
    EXPECT_EQ(logic.committedArtwork().offset, QPointF());
    logic.initTempPicture();
    EXPECT_TRUE(logic.temporaryArtwork().present());
    logic.setTempScale(2);
    // The control's value is a fraction of a full turn while the placement stores radians, so 0.25
    // becomes a quarter of 2π, which is π / 2.
    logic.setTempRotate(0.25);
    logic.savePictureData();
    EXPECT_EQ(logic.committedArtwork().scale, 2);
    EXPECT_DOUBLE_EQ(logic.committedArtwork().rotation, std::numbers::pi / 2);

    // The background likewise, with an edit of its own.
    logic.initTempBg();
    logic.setBgTempScale(1.5);
    logic.discardTempBg();
    // No background was committed before this edit, so discarding must leave the layer equal to a
    // newly made one.
    EXPECT_EQ(logic.state().background, PlacedLayer{});
    logic.initTempBg();
    logic.setBgTempScale(1.5);
    logic.saveBg();
    EXPECT_EQ(logic.committedBackground().scale, 1.5);
    EXPECT_EQ(logic.state().editProgress, 4);

    // Cleaning empties every set.
    logic.setWhiteInk(DesignPicture{"ink.png", blue, blue, {40, 20}});
    // The ink is set so that cleaning has all three layers to empty, the overlay as well as the
    // two placed ones.
    logic.cleanDesign();
    EXPECT_EQ(logic.state().artwork, PlacedLayer{});
    EXPECT_EQ(logic.state().background, PlacedLayer{});
    EXPECT_EQ(logic.state().whiteInk, OverlayLayer{});
}

TEST_F(DesignTool, PicturesAreCheckedByTheirBytesAndTheirDecoding) {
    auto* page = open<DesignGeneralView>("/factory/designGeneral", generalArguments("0", "none"));
    DesignGeneralLogic* logic = page->logic();
    QImage gif = designSolid({10, 10}, Qt::green);
    picks = {file("a.gif", designBytes(gif, "GIF")),
             file("broken.png", QByteArray("\x89PNG\r\n\x1a\nnothing", 15)), QString()};
    await(logic->pickPicture());
    await(logic->pickPicture());
    await(logic->pickPicture()); // cancelled
    // The whole list is compared, so this also proves that the cancelled pick raised no message.
    // The step stays at initial because none of the three picks produced a picture.
    EXPECT_EQ(feedback.toasts, QStringList({"图片不符合格式", "图片不符合格式"}));
    EXPECT_EQ(logic->state().step, DesignStep::initial);
    // A JPEG of any size is taken.
    picks = {file("a.jpg", designBytes(designSolid({333, 77}, Qt::blue), "JPG"))};
    await(logic->pickPicture());
    EXPECT_EQ(logic->state().step, DesignStep::upload);
    EXPECT_EQ(logic->state().artwork.committed.size, QSize(333, 77));
}

TEST(DesignPictures, APictureBeyondQtsAllocationLimitStillDecodes) {
    // 6000 × 6000 RGBA is 144 MB, above the reader's 128 MB default.
    QImage big(6000, 6000, QImage::Format_ARGB32);
    // The partly transparent colour makes the PNG carry an alpha channel, so the decoded picture
    // needs four bytes per pixel: 6000 * 6000 * 4 = 144,000,000.
    big.fill(QColor(10, 20, 30, 200));
    const QByteArray bytes = designBytes(big, "PNG");
    // Drops the source image before decoding, so that two pictures of this size are not held in
    // memory at once.
    big = QImage();
    const DesignPicture decoded = decodeDesignPicture("big.png", bytes);
    // size reports the original's pixels although the display copy is scaled down. Layer sizes are
    // compared with it, so it must not follow the display copy.
    EXPECT_EQ(decoded.size, QSize(6000, 6000));
    EXPECT_LE(std::max(decoded.display.width(), decoded.display.height()), kDesignDisplaySide);
}

TEST_F(DesignTool, OpeningTakesThePendingMapAndEmptiesTheSlot) {
    const QVariantMap map = generalArguments("15", "none");
    setPendingDesignArguments(map);
    auto* page = open<DesignGeneralView>("/factory/designGeneral", {});
    EXPECT_FALSE(pendingDesignArguments().has_value());
    EXPECT_TRUE(page->logic()->state().isEditStep);
    EXPECT_DOUBLE_EQ(page->logic()->state().aspectRatio, 0.72);
    // Route arguments win, and the slot is emptied all the same.
    nav->back();
    setPendingDesignArguments(generalArguments("15", "none"));
    auto* second = open<DesignGeneralView>("/factory/designGeneral", generalArguments("0", "none"));
    EXPECT_FALSE(pendingDesignArguments().has_value());
    // White ink belongs to type "0" in the route's own map, so the type "15" map waiting in the
    // slot was dropped unused.
    EXPECT_TRUE(second->logic()->state().isWhiteInk);
    // A column hands the page its reference's texts: the pending map holds the design.
    nav->back();
    setPendingDesignArguments(generalArguments("15", "none"));
    auto* third = open<DesignGeneralView>("/factory/designGeneral",
                                          {{"designType", "0"}, {"isNew", "true"}, {"timeTag", "1"}});
    // The texts name type "0" and the slot holds type "15". The knife line and the 0.72 proportion
    // show that the slot decides when the route carries texts.
    EXPECT_TRUE(third->logic()->state().isKnifeLine);
    EXPECT_DOUBLE_EQ(third->logic()->state().aspectRatio, 0.72);
}

TEST_F(DesignTool, LayersFollowTheStateTable) {
    auto* page = open<DesignGeneralView>("/factory/designGeneral", generalArguments("15", "none"));
    DesignGeneralLogic* logic = page->logic();
    // One row more than square, so that the 1000 by 1000 knife line further down misses by a
    // single pixel. Sizes have to match exactly, not roughly.
    const QString art = artwork("art.png", {1000, 1001});
    picks = {art};
    await(logic->pickPicture());
    ASSERT_EQ(logic->state().step, DesignStep::upload);
    // The canvas gets its size from the layout, some time after the step changes. Captures are
    // rendered at that size, so nothing may be committed before it is known.
    ASSERT_TRUE(waitUntil([&] { return logic->canvasSize().width() > 0; }));

    // "编辑背景" does nothing before the knife line.
    auto* upload = page->screen();
    // All the tabs share one object name, so the right one is found by its text.
    for (auto* tab : upload->findChildren<QAbstractButton*>("designTab"))
        if (tab->text() == "编辑背景")
            tab->click();
    EXPECT_EQ(logic->state().step, DesignStep::upload);

    // A knife line of another size is refused with the mismatch dialog.
    logic->setEdit(DesignEdit::knifeLine);
    auto* panel = page->findChild<DesignLayerPanel*>();
    ASSERT_TRUE(panel);
    picks = {artwork("line-wrong.png", {1000, 1000})};
    panel->choose();
    // choose() starts reading the file and returns, so the dialog has to be waited for. A refused
    // file leaves the panel out of editing, and the dialog is closed before the next try.
    ASSERT_TRUE(
        waitUntil([&] { return page->window()->findChild<QWidget*>("designSizeMismatch") != nullptr; }));
    EXPECT_FALSE(panel->editing());
    auto* text = page->window()->findChild<QLabel*>("designSizeMismatchText");
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->text().contains("刀线图尺寸与原图"));
    page->window()->findChild<QPushButton*>("designSizeMismatchFix")->click();

    // The right size is taken and committed with its capture.
    picks = {artwork("line.png", {1000, 1001}, Qt::black)};
    panel->choose();
    ASSERT_TRUE(waitUntil([&] { return panel->editing(); }));
    designShoot(page, "design_knife_line_panel");
    panel->done();
    EXPECT_EQ(logic->state().editProgress, 3);
    // The capture is rendered after done() has returned. Its bytes can be relied on once the
    // captures have settled.
    await(logic->settleCaptures());
    ASSERT_TRUE(logic->state().dieLine.has_value());
    const QImage dieCapture = QImage::fromData(*logic->state().dieLine);
    // Captures hold two pixels per canvas unit, so a canvas 300 wide would give a capture 600
    // wide.
    EXPECT_EQ(dieCapture.size(), (logic->canvasSize() * 2).toSize());

    // Now "编辑背景" acts.
    for (auto* tab : page->screen()->findChildren<QAbstractButton*>("designTab"))
        if (tab->text() == "编辑背景")
            tab->click();
    EXPECT_EQ(logic->state().edit, DesignEdit::background);
    logic->setStep(DesignStep::upload);

    // Replacing the artwork with one of the same size drops the knife line and its capture.
    logic->initTempPicture();
    logic->setEdit(DesignEdit::picture);
    picks = {artwork("art2.png", {1000, 1001}, Qt::yellow)};
    await(logic->replacePicture());
    EXPECT_TRUE(logic->state().pictureReplaced);
    // Choosing the new picture just marks it as replaced; saving commits it. That is when the
    // knife line, its capture and the progress are dropped, because they were made for the old
    // artwork even though the size is the same.
    logic->savePictureData();
    EXPECT_FALSE(logic->state().knifeLine.committed.has_value());
    EXPECT_FALSE(logic->state().dieLine.has_value());
    EXPECT_EQ(logic->state().editProgress, 0);

    // A cancelled replacement keeps the transform.
    logic->setTempScale(2);
    picks = {QString()};
    // A cancelled pick yields no picture, so the temporary placement must not be started afresh.
    // The scale of 2 would fall back to 1 if it were.
    await(logic->replacePicture());
    EXPECT_EQ(logic->state().artwork.temporary.scale, 2);
}

TEST_F(DesignTool, ClearingWhiteInkAfterAKnifeLineResetsTheProgress) {
    auto* page = open<DesignGeneralView>("/factory/designGeneral", generalArguments("15", "none"));
    DesignGeneralLogic* logic = page->logic();
    picks = {artwork("art.png", {40, 40})};
    await(logic->pickPicture());
    // One picture serves as both the knife line and the ink, as only its matching size matters
    // here.
    const DesignPicture line = readDesignPicture(artwork("line.png", {40, 40})).picture;
    logic->setDieFile(line);
    logic->setWhiteInk(line);
    EXPECT_EQ(logic->state().editProgress, 1);
    // Removing the ink sets the progress back to 0 although the knife line is still set. The
    // background tab goes by the progress, so it does nothing again until a later commit raises
    // it.
    logic->setWhiteInk(std::nullopt);
    EXPECT_EQ(logic->state().editProgress, 0);
    for (auto* tab : page->screen()->findChildren<QAbstractButton*>("designTab"))
        if (tab->text() == "编辑背景")
            tab->click();
    EXPECT_EQ(logic->state().step, DesignStep::upload);
}

TEST_F(DesignTool, SavingChecksTheRequiredLayersThenHandsEveryCaptureOver) {
    // The same tag goes to the registered checkout and into the tool's arguments; that match is
    // what brings the saved design to this checkout.
    const QString tag = factoryCheckoutTag("701", "1");
    FactoryCheckoutLogic* shop = checkout(tag);
    auto* page = open<DesignGeneralView>("/factory/designGeneral", generalArguments("0", tag));
    DesignGeneralLogic* logic = page->logic();
    designShoot(page, "design_general_initial");
    picks = {artwork("art.png", {600, 500}, QColor(230, 80, 90))};
    await(logic->pickPicture());
    ASSERT_TRUE(waitUntil([&] { return logic->assetsReady() && logic->canvasSize().width() > 0; }));
    designShoot(page, "design_general_upload");

    // Type "0" requires white ink and none is set yet, so saving must stop at the dialog. Its
    // button then leads straight to the ink panel.
    designSaveOnTap(page, logic);
    ASSERT_TRUE(
        waitUntil([&] { return page->window()->findChild<QLabel*>("designRequiredLayerText") != nullptr; }));
    EXPECT_EQ(page->window()->findChild<QLabel*>("designRequiredLayerText")->text(), "需要上传白墨层！");
    page->window()->findChild<QPushButton*>("designRequiredLayerGo")->click();
    EXPECT_EQ(logic->state().edit, DesignEdit::whiteInk);
    auto* panel = page->findChild<DesignLayerPanel*>();
    ASSERT_TRUE(panel);
    // One row short of the artwork: the mismatch card, and the panel stays as it was.
    picks = {artwork("ink-short.png", {600, 499}, Qt::black)};
    panel->choose();
    ASSERT_TRUE(
        waitUntil([&] { return page->window()->findChild<QLabel*>("designSizeMismatchText") != nullptr; }));
    EXPECT_TRUE(
        page->window()->findChild<QLabel*>("designSizeMismatchText")->text().contains("白墨图尺寸与原图"));
    EXPECT_FALSE(panel->editing());
    page->window()->findChild<QPushButton*>("designSizeMismatchFix")->click();
    // The ink has the artwork's exact size, but just a block of 400 by 300 is opaque. Transparent
    // margins count towards the size that is checked.
    QImage ink(600, 500, QImage::Format_ARGB32);
    ink.fill(Qt::transparent);
    for (int y = 100; y < 400; ++y)
        for (int x = 100; x < 500; ++x)
            ink.setPixelColor(x, y, Qt::black);
    picks = {file("ink.png", designBytes(ink, "PNG"))};
    panel->choose();
    ASSERT_TRUE(waitUntil([&] { return panel->editing(); }));
    designShoot(page, "design_white_ink_panel");
    panel->done();
    EXPECT_EQ(logic->state().step, DesignStep::upload);

    // The canvas height is read before the sheet opens and serves as the upper limit for the
    // sheet's preview box.
    const double canvasHeight = logic->canvasSize().height();
    designSaveOnTap(page, logic);
    auto* sheet = kavri::testing::newestOpened<DesignGeneralPreviewBottomSheet>(*page->window());
    ASSERT_TRUE(sheet);
    EXPECT_LE(sheet->previewBox()->box().height(), canvasHeight);
    EXPECT_EQ(sheet->label()->text(), "58mm" + designTypeRow("0").designName);
    // Lets pending events run once, so the sheet is laid out before the screenshot is taken.
    QTest::qWait(0);
    designShoot(page->window(), "design_general_preview_sheet");
    sheet->confirm();
    // Five full-size captures are rendered in one worker: well under a second alone, several
    // seconds on a test machine running thirty programs at once.
    ASSERT_TRUE(waitUntil([&] { return logic->state().step == DesignStep::preview; }, 30000));
    // The preview step and the hand-over are waited for separately. isNew turning false is the
    // sign that the checkout has taken the design, so its layers are read after that.
    ASSERT_TRUE(waitUntil([&] { return !shop->state().isNew; }));
    const auto& layers = shop->state();
    ASSERT_TRUE(layers.layer(DesignLayer::Preview).bytes.has_value());
    const QImage preview = QImage::fromData(*layers.layer(DesignLayer::Preview).bytes);
    EXPECT_FALSE(preview.isNull());
    EXPECT_EQ(preview.size(), (sheet->previewBox()->box().size() * 2).toSize());
    // The uploaded artwork and ink are handed over as file paths, while the rendered captures
    // travel as bytes. The product has no knife line, so its die line must be absent and not an
    // empty picture.
    EXPECT_EQ(layers.layer(DesignLayer::SourceFile).file, logic->state().artwork.committed.file->file);
    EXPECT_EQ(layers.layer(DesignLayer::WhiteInk).file, dir.filePath("ink.png"));
    EXPECT_TRUE(layers.layer(DesignLayer::LineImage).bytes.has_value());
    EXPECT_TRUE(layers.layer(DesignLayer::WhiteImage).bytes.has_value());
    EXPECT_FALSE(layers.layer(DesignLayer::DieLine).bytes.has_value());
    ASSERT_TRUE(waitUntil([&] { return page->findChild<QWidget*>("designGeneralPreview") != nullptr; }));
    designShoot(page, "design_general_saved");
    // The back arrow at the preview step keeps the checkout's design.
    page->back();
    EXPECT_FALSE(shop->state().isNew);
}

TEST_F(DesignTool, LeavingBeforeThePreviewCleansBothDesigns) {
    const QString tag = factoryCheckoutTag("702", "1");
    FactoryCheckoutLogic* shop = checkout(tag);
    // Gives the checkout an earlier design, so that isNew turning true at the end shows that
    // leaving the tool removed it.
    shop->setDesign(artwork("old.png", {10, 10}), designBytes(designSolid({4, 4}, Qt::red), "PNG"));
    QVariantMap map = generalArguments("5", tag);
    auto* page = open<DesignGeneralView>("/factory/designGeneral", map);
    picks = {artwork("art.png", {30, 30})};
    await(page->logic()->pickPicture());
    // The tool is still at the upload step here. Going back from this point abandons the design,
    // unlike going back from the preview step.
    page->back();
    EXPECT_TRUE(shop->state().isNew);
}

TEST_F(DesignTool, OutlineToolTracesAPngAndHandsTheCutProofOver) {
    const QString tag = factoryCheckoutTag("727", "1");
    FactoryCheckoutLogic* shop = checkout(tag);
    QVariantMap map;
    map.insert("designType", "27");
    map.insert("isNew", true);
    map.insert(kCheckoutTagKey, tag);
    auto* page = open<DesignOutlineView>("/factory/designOutline", map);
    DesignOutlineLogic* logic = page->logic();
    EXPECT_EQ(logic->state().effect, OutlineEffect::keychain);
    // The outline needs transparency to follow, so a JPEG is refused here although the general
    // tool accepts one. The step must stay at its start.
    picks = {file("a.jpg", designBytes(designSolid({50, 50}, Qt::blue), "JPG"))};
    await(logic->pickPicture());
    EXPECT_TRUE(toasted("图片不符合格式"));
    EXPECT_EQ(logic->state().step, "initial");
    // The artwork is a square of 180 pixels within transparent margins, so there is an edge inside
    // the canvas for the cut line to follow.
    QImage art(400, 400, QImage::Format_ARGB32);
    art.fill(Qt::transparent);
    for (int y = 120; y < 300; ++y)
        for (int x = 100; x < 280; ++x)
            art.setPixelColor(x, y, QColor(60, 140, 220));
    picks = {file("art.png", designBytes(art, "PNG"))};
    await(logic->pickPicture());
    ASSERT_EQ(logic->state().step, "editImage");
    designShoot(page, "design_outline_edit");

    // A cancelled replacement keeps the transform.
    logic->setTempScale(1.5);
    picks = {QString()};
    await(logic->replacePicture());
    EXPECT_EQ(logic->state().imageScale, 1.5);
    // The scale is put back to 1, so that the cut proof is made from the artwork as it was picked.
    logic->setTempScale(1);

    page->button("编辑完成")->click();
    ASSERT_TRUE(waitUntil([&] { return logic->state().step == "editMinutia"; }, 20000));
    EXPECT_TRUE(feedback.loadings.contains("效果生成中..."));
    EXPECT_TRUE(feedback.snackbars.filter("生成预览失败").isEmpty())
        << feedback.snackbars.join("\n").toStdString();
    const QSizeF area = page->area()->box().size();
    // The picture handed to the outline is rendered at two pixels per unit of the area. The
    // effect's parameters count in those pixels, so a hole of 20 units is a circleDiameter of 40.
    EXPECT_EQ(logic->plainPicture().size(), (area * 2).toSize());
    EXPECT_EQ(logic->effectParameters().value("circleDiameter").toInt(), 40);
    // The hole stays inside the area.
    logic->moveCircle({5000, -5000}, area);
    // The centre is held half a hole away from each edge: in an area 300 wide, (300 - 20) / 2 =
    // 140 from the middle. The drag is far larger than the area in both directions, so both limits
    // apply at once.
    EXPECT_EQ(logic->state().circleOffset, QPointF((area.width() - 20) / 2, -(area.height() - 20) / 2));
    page->resetButton()->click();
    EXPECT_EQ(logic->state().circleOffset, QPointF(0, -50));
    // Resetting restores the size as well as the position: 100 pixels is a hole of 50 units,
    // centred 50 units above the middle.
    EXPECT_EQ(logic->effectParameters().value("circleDiameter").toInt(), 100);
    designShoot(page, "design_outline_minutia");

    page->button("预览效果")->click();
    ASSERT_TRUE(waitUntil([&] { return logic->state().step == "render"; }, 20000));
    designShoot(page, "design_outline_render");
    // From the rendered proof, back goes one step and keeps the page open. Rendering again from
    // there must work, since the order below is placed from the second proof.
    page->back();
    EXPECT_EQ(logic->state().step, "editMinutia");
    page->button("预览效果")->click();
    ASSERT_TRUE(waitUntil([&] { return logic->state().step == "render"; }, 20000));
    page->button("现在下单")->click();
    ASSERT_TRUE(waitUntil([&] { return !shop->state().isNew; }));
    EXPECT_EQ(shop->state().layer(DesignLayer::SourceFile).file, dir.filePath("art.png"));
    EXPECT_FALSE(QImage::fromData(*shop->state().layer(DesignLayer::Preview).bytes).isNull());
    // The outline tool hands over the picked file and the cut proof. It makes no separate line
    // capture, so that layer stays empty.
    EXPECT_FALSE(shop->state().layer(DesignLayer::LineImage).present());
}

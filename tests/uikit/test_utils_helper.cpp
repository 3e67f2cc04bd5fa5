#include "kavri_app/component/appbar/app_bars.h"
#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/element_palette.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/theme/theme_controller.h"
#include "kavri_app/utils/image/background_worker.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "support/await.h"
#include "support/local_service_fixture.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmapCache>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <thread>

using namespace kavri;
using Icon = UtilsHelper::Icon;

TEST(FileSize, TextForm) {
    const std::pair<qint64, const char*> cases[] = {
        {-1, "0 KB"},
        {0, "0 Bytes"},
        {1023, "1023 Bytes"},
        {1024, "1.00 KB"},
        {1536, "1.50 KB"},
        {1048575, "1024.00 KB"},
        {1048576, "1.00 MB"},
        {1073741823, "1024.00 MB"},
        {1073741824, "1.00 GB"},
        {5368709120, "5.00 GB"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(UtilsHelper::ParseFileSize(bytes), QString::fromLatin1(text)) << bytes;
}

TEST(FileSize, StyledForm) {
    using P = std::pair<QString, QString>;
    EXPECT_EQ(UtilsHelper::fileSizeParts(-1), P("0 b", ""));
    EXPECT_EQ(UtilsHelper::fileSizeParts(0), P("0", " B"));
    EXPECT_EQ(UtilsHelper::fileSizeParts(1023), P("1023", " B"));
    EXPECT_EQ(UtilsHelper::fileSizeParts(1048575), P("1024.00", " KB"));
    EXPECT_EQ(UtilsHelper::fileSizeParts(1048576), P("1.00", " MB"));
    EXPECT_EQ(UtilsHelper::fileSizeParts(1073741824), P("1.00", " GB"));
    std::unique_ptr<QLabel> label(UtilsHelper::fileSizeWidget(1536));
    EXPECT_TRUE(label->text().contains("font-size:36px") && label->text().contains(">1.50<"));
    EXPECT_TRUE(label->text().contains("font-size:14px") && label->text().contains("> KB<"));
}

TEST(Icons, HeightComesBeforeWidth) {
    std::unique_ptr<QWidget> icon(UtilsHelper::buildIco(QStringLiteral("assets/2024/plan-img.png"), 28, 32));
    EXPECT_EQ(icon->size(), QSize(32, 28));
    std::unique_ptr<QWidget> like(UtilsHelper::buildDynamicUp(18, 20));
    EXPECT_EQ(like->size(), QSize(20, 18));
    std::unique_ptr<QWidget> mess(UtilsHelper::buildMessUp());
    EXPECT_EQ(mess->size(), QSize(21, 21));
    std::unique_ptr<QWidget> forward(UtilsHelper::buildNavForward());
    EXPECT_EQ(forward->size(), QSize(18, 23));
}

// Every asset ships and draws something inside its own box.
TEST(Icons, EveryAssetRendersAtItsSize) {
    for (int i = 0; i < int(Icon::Count); ++i) {
        const auto& spec = UtilsHelper::iconSpec(Icon(i));
        const QString path = QString::fromLatin1(spec.asset);
        ASSERT_TRUE(QFile::exists(":/" + path)) << spec.asset;
        const QImage image = AssetIcon::render(path, QSize(spec.width, spec.height), 2.0, std::nullopt);
        ASSERT_EQ(image.size(), QSize(spec.width * 2, spec.height * 2)) << spec.asset;
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                opaque += qAlpha(image.pixel(x, y)) > 0;
        EXPECT_GT(opaque, 0) << spec.asset;
    }
}

TEST(Icons, TintReplacesColoursAndKeepsAlpha) {
    const QColor tint(0x12, 0x34, 0x56);
    const QImage plain =
        AssetIcon::render(QStringLiteral("assets/2024/qq.png"), QSize(46, 46), 1.0, std::nullopt);
    const QImage tinted = AssetIcon::render(QStringLiteral("assets/2024/qq.png"), QSize(46, 46), 1.0, tint);
    for (int y = 0; y < 46; ++y)
        for (int x = 0; x < 46; ++x) {
            const QRgb a = plain.pixel(x, y), b = tinted.pixel(x, y);
            ASSERT_EQ(qAlpha(a), qAlpha(b));
            if (qAlpha(b) == 255) {
                ASSERT_EQ(QColor(b), tint);
            }
        }
}

// A page's paint event draws its pictures with render(): the same asset at the same size is drawn
// once and handed out again (the dress mall's header drew its picture anew for every frame of the
// carousel above it), and a size, a tint or a thread of its own still gets a drawing of its own.
TEST(Icons, ARenderedAssetIsKeptForTheNextPaint) {
    const QString path = QStringLiteral("assets/2024/qq.png");
    const QImage first = AssetIcon::render(path, QSize(46, 46), 2.0, std::nullopt);
    const QImage again = AssetIcon::render(path, QSize(46, 46), 2.0, std::nullopt);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(again.constBits(), first.constBits()) << "the second paint drew the asset again";
    EXPECT_EQ(again.size(), QSize(92, 92));
    EXPECT_EQ(again.devicePixelRatio(), 2.0);

    const QImage wider = AssetIcon::render(path, QSize(60, 46), 2.0, std::nullopt);
    const QImage tinted = AssetIcon::render(path, QSize(46, 46), 2.0, QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(wider.size(), QSize(120, 92));
    EXPECT_NE(wider.constBits(), first.constBits());
    EXPECT_NE(tinted.constBits(), first.constBits());

    QImage elsewhere;
    std::thread([&] { elsewhere = AssetIcon::render(path, QSize(46, 46), 2.0, std::nullopt); }).join();
    EXPECT_EQ(elsewhere, first) << "a drawing on another thread is the same picture";
    EXPECT_NE(elsewhere.constBits(), first.constBits());
}

namespace {

struct CountingCloser final : PanelPageCloser {
    void closePanelPage() override { ++closed; }
    int closed = 0;
};

} // namespace

namespace {

// A widget whose height for width is 1000 / width when it has one, and whose hint is 40 x 30.
class ForWidth final : public QWidget {
public:
    explicit ForWidth(bool hasForWidth) : _has(hasForWidth) {}
    bool hasHeightForWidth() const override { return _has; }
    int heightForWidth(int w) const override { return 1000 / w; }
    QSize sizeHint() const override { return {40, 30}; }

private:
    bool _has;
};

} // namespace

TEST(HeightAtWidth, ForWidthWhenThereIsOneElseTheHint) {
    struct Case {
        bool hasForWidth;
        int width;
        int widget; // the widget itself
        int layout; // in a column whose holder keeps 5 px above and below
    };
    const Case cases[] = {
        {false, 100, 30, 30}, // the layout's own hint: the holder's margins are not in it
        {true, 100, 10, 20},  // the total for width: the holder's margins are
        {true, 50, 20, 30},
        {true, 2000, 0, 10}, // a height of none is answered as it is, not as the hint
    };
    for (const Case& c : cases) {
        ForWidth widget(c.hasForWidth);
        EXPECT_EQ(heightAtWidth(&widget, c.width), c.widget) << c.hasForWidth << " " << c.width;
        QWidget holder;
        holder.setContentsMargins(0, 5, 0, 5);
        auto* column = new QVBoxLayout(&holder);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new ForWidth(c.hasForWidth));
        EXPECT_EQ(heightAtWidth(column, c.width), c.layout) << c.hasForWidth << " " << c.width;
    }
}

TEST(TitleButtons, BackWithoutATapClosesTheTopPanelPage) {
    CountingCloser closer;
    di().putRef<PanelPageCloser>(&closer);
    std::unique_ptr<QWidget> back(UtilsHelper::customBackBt());
    EXPECT_EQ(back->size(), QSize(44, 28));
    QTest::mouseClick(back.get(), Qt::LeftButton, {}, QPoint(30, 14));
    EXPECT_EQ(closer.closed, 1);

    int tapped = 0;
    std::unique_ptr<QWidget> own(UtilsHelper::customNavBlackBt(QColor(Qt::white), [&] { ++tapped; }));
    QTest::mouseClick(own.get(), Qt::LeftButton, {}, QPoint(30, 14));
    EXPECT_EQ(tapped, 1);
    EXPECT_EQ(closer.closed, 1);
    di().remove<PanelPageCloser>();
}

// A header's "…" opens what its holder opens and never closes the page it is on, in the bar's
// expanded and collapsed forms alike: pressed where it shows in its window, as the mouse does.
TEST(TitleButtons, AMoreButtonNeverClosesItsPageAndItsHolderActs) {
    CountingCloser closer;
    di().putRef<PanelPageCloser>(&closer);
    for (const bool collapsed : {false, true}) {
        int more = 0;
        QWidget window;
        window.resize(400, 600);
        auto* column = new QVBoxLayout(&window);
        auto* background = new QWidget;
        background->setFixedHeight(240);
        SliverAppBar* bar = exSliverAppBar([] { return new QLabel(QStringLiteral("标题")); },
                                           QColor(Qt::white), background, 0, true, [&] { ++more; });
        column->addWidget(bar);
        column->addStretch();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        bar->setShrinkOffset(collapsed ? bar->maxExtent() : 0);
        ASSERT_EQ(bar->isCollapsed(), collapsed);
        QCoreApplication::processEvents();
        QWidget* button = nullptr;
        for (auto* b : bar->findChildren<QWidget*>(QStringLiteral("titleMore")))
            if (b->isVisible())
                button = b;
        ASSERT_NE(button, nullptr) << "collapsed " << collapsed;
        const QPoint at = button->mapTo(&window, button->rect().center());
        QWidget* hit = window.childAt(at);
        ASSERT_NE(hit, nullptr);
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(&window, at));
        EXPECT_EQ(more, 1) << "collapsed " << collapsed;
        EXPECT_EQ(closer.closed, 0) << "collapsed " << collapsed;
    }
    di().remove<PanelPageCloser>();
}

TEST(Services, TimeTagFollowsTheClock) {
    auto* clock = di().put<Clock>(std::make_unique<ManualClock>(1734567890123));
    EXPECT_EQ(UtilsHelper::currentTimeMillis(), QStringLiteral("1734567890123"));
    EXPECT_EQ(UtilsHelper::currentTimeMillis(), UtilsHelper::currentTimeMillis());
    static_cast<ManualClock*>(clock)->advance(1);
    EXPECT_EQ(UtilsHelper::currentTimeMillis(), QStringLiteral("1734567890124"));
    di().remove<Clock>();
}

namespace {

struct HelperFeedback final : Feedback {
    void toast(const QString& text, ToastKind kind) override { toasts.append({text, kind}); }
    void showLoading(const QString&) override {}
    void dismissLoading() override {}
    void snackbar(const QString&, const QString&) override {}
    QList<std::pair<QString, ToastKind>> toasts;
};

} // namespace

TEST(Services, CopyPutsTextOnTheClipboardAndSaysSo) {
    HelperFeedback feedback;
    di().putRef<Feedback>(&feedback);
    UtilsHelper::doCopy(QStringLiteral("订单号 20261215"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("订单号 20261215"));
    ASSERT_EQ(feedback.toasts.size(), 1);
    EXPECT_EQ(feedback.toasts[0].first, QStringLiteral("已复制"));
    EXPECT_EQ(feedback.toasts[0].second, ToastKind::Success);
    di().remove<Feedback>();
}

TEST(Palette, DominantColourLeavesOutTransparencyBlackAndWhite) {
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    EXPECT_FALSE(UtilsHelper::dominantColor(image));
    image.fill(Qt::white);
    EXPECT_FALSE(UtilsHelper::dominantColor(image));
    EXPECT_FALSE(UtilsHelper::dominantColor(QImage()));

    QPainter painter(&image);
    painter.fillRect(0, 0, 40, 40, Qt::black);
    painter.fillRect(0, 0, 40, 15, QColor(0x30, 0x60, 0xC0));  // 600 px of blue
    painter.fillRect(0, 15, 20, 25, QColor(0xD0, 0x40, 0x40)); // 500 px of red
    painter.end();
    const auto colour = UtilsHelper::dominantColor(image);
    ASSERT_TRUE(colour);
    EXPECT_EQ(*colour, QColor(0x30, 0x60, 0xC0));
}

namespace {

// A loopback server that answers every request with one PNG, or never answers at all.
class ImageServer : public QTcpServer {
public:
    explicit ImageServer(bool answer) : _answer(answer) {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    socket->readAll();
                    if (_answer)
                        socket->write(response());
                });
            }
        });
    }
    QString host() const { return QStringLiteral("http://127.0.0.1:%1/").arg(serverPort()); }
    QString url() const { return host() + QStringLiteral("cover.png"); }

private:
    static QByteArray response() {
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(QColor(0x40, 0xA0, 0x60));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " +
               QByteArray::number(png.size()) + "\r\nConnection: close\r\n\r\n" + png;
    }
    bool _answer;
};

} // namespace

TEST(Palette, NetworkImageGivesItsColourOrFailsInTime) {
    const QByteArray savedHost = qgetenv("KAVRI_IMAGE_HOST");
    ImageServer answering(true);
    qputenv("KAVRI_IMAGE_HOST", answering.host().toUtf8());
    const auto colour = kavri::testing::await(UtilsHelper::getImagePalette(answering.url()));
    ASSERT_TRUE(colour);
    EXPECT_EQ(*colour, QColor(0x40, 0xA0, 0x60));

    ImageServer silent(false);
    qputenv("KAVRI_IMAGE_HOST", silent.host().toUtf8());
    EXPECT_THROW(kavri::testing::await(UtilsHelper::getImagePalette(silent.url(), 150)), std::exception);
    // Pictures come only from the image host.
    EXPECT_THROW(kavri::testing::await(UtilsHelper::getImagePalette(answering.url())), std::exception);
    qputenv("KAVRI_IMAGE_HOST", savedHost);
}

namespace {

// A running application tells every widget of a new application palette; the test program
// never enters its event loop's exec(), where Qt starts doing so, so the test tells them.
void switchTheme(ThemeController* theme, ThemeMode mode) {
    // Without preferences there is nowhere to keep the choice: it arrives as one stored elsewhere.
    if (LocalStorage::isOpen())
        theme->setThemeMode(mode);
    else
        theme->followStoredMode(mode);
    applyTheme(theme->current());
    QEvent changed(QEvent::ApplicationPaletteChange);
    for (QWidget* w : QApplication::allWidgets())
        QCoreApplication::sendEvent(w, &changed);
}

} // namespace

// Elements take their colours from the theme and follow a change of mode.
TEST(SharedElements, FollowTheThemeMode) {
    ThemeController* theme = ThemeController::ensureRegistered();
    switchTheme(theme, ThemeMode::light);
    std::unique_ptr<QWidget> tab(UtilsHelper::tabBarItem(QStringLiteral("推荐")));
    auto* title = tab->findChild<QLabel*>();
    ASSERT_TRUE(title);
    EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(0x0F, 0x18, 0x26));
    std::unique_ptr<QLabel> size(UtilsHelper::fileSizeWidget(2048));
    EXPECT_TRUE(size->text().contains("color:#000000"));
    const QImage lightInk =
        AssetIcon::render(QStringLiteral("assets/2024/nav-black.png"), QSize(28, 28), 1.0, std::nullopt);

    switchTheme(theme, ThemeMode::dark);
    EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(0xCC, 0xCC, 0xCC));
    EXPECT_TRUE(size->text().contains("color:#cccccc"));
    const QImage darkInk =
        AssetIcon::render(QStringLiteral("assets/2024/nav-black.png"), QSize(28, 28), 1.0, std::nullopt);
    // The darkest drawn pixel of the back arrow turns light with the dark theme.
    auto darkest = [](const QImage& image) {
        int least = 255;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) == 255)
                    least = std::min(least, qGray(image.pixel(x, y)));
        return least;
    };
    EXPECT_LT(darkest(lightInk), 60);
    EXPECT_GT(darkest(darkInk), 150);

    switchTheme(theme, ThemeMode::light);
    di().remove<ThemeController>();
}

// An icon drawn ahead paints what it would have drawn at its first paint, also in the colours of
// a mode chosen after it was drawn.
TEST(SharedElements, AnIconDrawnAheadPaintsAsItsFirstPaintWould) {
    ThemeController* theme = ThemeController::ensureRegistered();
    const QString path = QStringLiteral("assets/2024/menu-goods.png");
    const QSize size(36, 36);
    const QColor tint(0x12, 0x34, 0x56);
    // The icon's first paint, on a card.
    const auto painted = [&](std::optional<QColor> tinted) {
        QWidget card;
        card.setAutoFillBackground(true);
        card.resize(size);
        new AssetIcon(path, size, tinted, &card);
        return card.grab().toImage();
    };
    const auto waitForAhead = [] {
        return kavri::testing::waitUntil([] { return backgroundJobsInFlight() == 0; });
    };
    for (const std::optional<QColor>& tinted : {std::optional<QColor>(), std::optional<QColor>(tint)}) {
        SCOPED_TRACE(tinted ? "tinted" : "plain");
        switchTheme(theme, ThemeMode::light);
        QPixmapCache::clear();
        const QImage light = painted(tinted);
        switchTheme(theme, ThemeMode::dark);
        QPixmapCache::clear();
        const QImage dark = painted(tinted);
        if (!tinted) {
            EXPECT_NE(light, dark) << "the mode changes the ink";
        }

        QPixmapCache::clear();
        AssetIcon::prepare(path, size, 1.0, tinted);
        ASSERT_TRUE(waitForAhead());
        EXPECT_EQ(painted(tinted), dark);
        // Drawn ahead in the dark mode, painted after the switch to the light one.
        QPixmapCache::clear();
        AssetIcon::prepare(path, size, 1.0, tinted);
        ASSERT_TRUE(waitForAhead());
        switchTheme(theme, ThemeMode::light);
        EXPECT_EQ(painted(tinted), light);
    }
    di().remove<ThemeController>();
}

#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/widgets/activity_widgets.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/ui/app_overlay.h"
#include "kavri_app/theme/my_colors_theme.h"
#include "kavri_app/theme/theme_carry.h"
#include "kavri_app/theme/theme_config.h"
#include "kavri_app/theme/theme_controller.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "support/await.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace kavri;

namespace {

QString outputPath(const QString& name) {
    QDir().mkpath(QStringLiteral(KAVRI_TEST_OUTPUT_DIR));
    return QDir(QStringLiteral(KAVRI_TEST_OUTPUT_DIR)).filePath(name);
}

TEST(Theme, BothVariantsShareTheControlsAndDifferOnlyInAppBarAndExtension) {
    const auto& light = GlobalThemeData::lightThemeData();
    const auto& dark = GlobalThemeData::darkThemeData();
    EXPECT_EQ(light.primaryColor, QColor("#DA5556"));
    EXPECT_EQ(dark.primaryColor, QColor("#DA5556"));
    EXPECT_EQ(light.switchTrackOn, dark.switchTrackOn);
    EXPECT_EQ(light.sliderInactive, dark.sliderInactive);
    EXPECT_EQ(light.sliderInactive.alphaF(), 0.2f);
    EXPECT_EQ(light.textButtonColor, dark.textButtonColor);
    EXPECT_EQ(light.splashColor.alpha(), 0);
    EXPECT_EQ(light.appBarTheme.background, QColor(Qt::white));
    EXPECT_EQ(dark.appBarTheme.background, QColor("#151515"));
    EXPECT_NE(light.extension, dark.extension);

    const MyColorsTheme& lc = *light.extension->colors;
    const MyColorsTheme& dc = *dark.extension->colors;
    EXPECT_EQ(lc.container, QColor("#FFFFFF"));
    EXPECT_EQ(dc.container, QColor("#151515"));
    EXPECT_EQ(lc.buttonPrimary, dc.buttonPrimary);
    EXPECT_EQ(dc.radioSelectedColor, QColor("#F1AE3C"));
    EXPECT_EQ(dark.extension->textTheme->baseTitle13Bold.color, QColor("#CCCCCC"));
    EXPECT_EQ(light.extension->textTheme->white60Text18.color.alpha(), 0x99);
    EXPECT_EQ(light.extension->textTheme->baseTitle14Bold, light.extension->textTheme->baseTitle14BoldAlt);
    EXPECT_EQ(dark.extension->boxDecoration->outlinePill.fill, std::nullopt);
    EXPECT_EQ(light.extension->boxDecoration->cardBox.shadow, dark.extension->boxDecoration->cardBox.shadow);
    EXPECT_EQ(ThemeConfig::color007AFF, QColor("#007AFF"));
    EXPECT_EQ(ThemeConfig::priceTextColor, QColor("#FF4143"));
}

TEST(Theme, LerpNeverBlends) {
    const auto& light = CustomizeThemeData::baseLightExtensionTheme();
    const auto& dark = CustomizeThemeData::baseDarkExtensionTheme();
    EXPECT_EQ(light.lerp(nullptr, 0.5), &light);
    const CustomizeThemeData* copy = light.lerp(&dark, 0.5);
    EXPECT_NE(copy, &light);
    EXPECT_EQ(copy->colors, light.colors);
    EXPECT_EQ(copy->textTheme, light.textTheme);
}

class ThemeMode_ : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Other tests in this process switch themes through a controller they leave registered
        // (it is permanent in the app); this one starts from a program that has none yet.
        di().remove<ThemeController>();
        ZorvConfig::resetForTest();
        kavri::testing::await(LocalStorage::init(dir.filePath("preferences.json")));
    }
    void TearDown() override {
        di().remove<ThemeController>();
        LocalStorage::close();
        ZorvConfig::resetForTest();
        applyTheme(GlobalThemeData::lightThemeData());
    }
    QTemporaryDir dir;
};

TEST_F(ThemeMode_, SwitchingStoresTheModeAndRestylesOpenWindows) {
    EXPECT_EQ(currentTheme(), nullptr); // screens fall back to ThemeConfig constants
    ThemeController* theme = ThemeController::ensureRegistered();
    EXPECT_EQ(ThemeController::ensureRegistered(), theme);
    EXPECT_EQ(theme->themeMode(), ThemeMode::light);
    QWidget window;
    window.resize(200, 100);
    QWidget own; // a window that set a palette of its own
    own.setPalette(QPalette(Qt::red));
    window.show();
    own.show();
    QObject::connect(theme, &Controller::updated, &window, [theme] { applyTheme(theme->current()); });

    theme->setThemeMode(ThemeMode::dark);
    QCoreApplication::processEvents();
    EXPECT_EQ(ZorvConfig::themeMode(), ThemeMode::dark);
    EXPECT_EQ(LocalStorage::getString("theme_mode"), QString("dark"));
    EXPECT_EQ(currentTheme(), &CustomizeThemeData::baseDarkExtensionTheme());
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor("#07070E"));
    EXPECT_EQ(own.palette().color(QPalette::Window), QColor("#07070E"));

    theme->setThemeMode(ThemeMode::light);
    QCoreApplication::processEvents();
    EXPECT_EQ(LocalStorage::getString("theme_mode"), QString("light"));
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor("#F5F6FA"));
}

// Widgets built while one theme was applied, each keeping its colours the way pages do (a
// palette of its own, a style sheet, a colour member it paints with), then switched through the
// controller and back: every colour the old theme names becomes the new theme's of that name, a
// colour it does not name (the brand's red, white on it) stays, and the round trip ends where it
// began.
TEST_F(ThemeMode_, ASwitchCarriesTheColoursOpenWidgetsWereBuiltWithBothWays) {
    const GlobalThemeData& light = GlobalThemeData::lightThemeData();
    const GlobalThemeData& dark = GlobalThemeData::darkThemeData();
    const MyColorsTheme& lc = *light.extension->colors;
    const MyColorsTheme& dc = *dark.extension->colors;
    ThemeController* theme = ThemeController::ensureRegistered();
    applyTheme(theme->current()); // as the program does when its first window opens

    QWidget page;
    page.resize(300, 200);
    auto* band = new QWidget(&page); // an app bar given the page's fill
    QPalette bandPalette = band->palette();
    bandPalette.setColor(QPalette::Window, lc.container);
    bandPalette.setColor(QPalette::WindowText, lc.baseTitleColor);
    band->setPalette(bandPalette);
    band->setAutoFillBackground(true);
    auto* header = new QLabel(QStringLiteral("全部评论"), &page);
    const QColor halfTitle = [&] {
        QColor c = lc.baseTitleColor;
        c.setAlpha(128);
        return c;
    }();
    header->setStyleSheet(QString(QStringLiteral("QLabel { background-color: ") + lc.container.name() +
                                  QStringLiteral("; color: rgba(%1, %2, %3, 128); border: 1px solid ")
                                      .arg(halfTitle.red())
                                      .arg(halfTitle.green())
                                      .arg(halfTitle.blue()) +
                                  light.primaryColor.name() + QStringLiteral("; }")));
    const QString lightSheet = header->styleSheet();
    auto* surface = new DialogSurface(lc.container, 12, 0, &page);
    auto* pill = new PillButton(
        QStringLiteral("关注"), [] {}, &page);
    pill->setColors(light.primaryColor, QColor(Qt::white), light.primaryColor);
    page.show();
    QObject::connect(theme, &Controller::updated, &page, [theme] { applyTheme(theme->current()); });

    theme->setThemeMode(ThemeMode::dark);
    QCoreApplication::processEvents();
    EXPECT_EQ(band->palette().color(QPalette::Window), dc.container);
    EXPECT_EQ(band->palette().color(QPalette::WindowText), dc.baseTitleColor);
    const QString darkSheet = header->styleSheet();
    EXPECT_TRUE(darkSheet.contains(dc.container.name(), Qt::CaseInsensitive)) << darkSheet.toStdString();
    EXPECT_TRUE(darkSheet.contains(QStringLiteral("rgba(%1, %2, %3, 128)")
                                       .arg(dc.baseTitleColor.red())
                                       .arg(dc.baseTitleColor.green())
                                       .arg(dc.baseTitleColor.blue())))
        << darkSheet.toStdString();
    EXPECT_TRUE(darkSheet.contains(light.primaryColor.name(), Qt::CaseInsensitive))
        << darkSheet.toStdString();
    EXPECT_EQ(surface->fill(), dc.container);
    EXPECT_EQ(pill->fillColor(), light.primaryColor);

    theme->setThemeMode(ThemeMode::light);
    QCoreApplication::processEvents();
    EXPECT_EQ(band->palette().color(QPalette::Window), lc.container);
    EXPECT_EQ(band->palette().color(QPalette::WindowText), lc.baseTitleColor);
    EXPECT_EQ(header->styleSheet().toLower().toStdString(), lightSheet.toLower().toStdString());
    EXPECT_EQ(surface->fill(), lc.container);
}

// One colour stands for a fill in one place and a text in another: white is the light page and
// the text on a red button. A text keeps a fill's colour; a fill takes a text's where no fill is
// named so (a divider or a dot painted in a text colour).
TEST(ThemeCarry, FillsAndTextsAreLookedUpApart) {
    const GlobalThemeData& light = GlobalThemeData::lightThemeData();
    const GlobalThemeData& dark = GlobalThemeData::darkThemeData();
    const MyColorsTheme& lc = *light.extension->colors;
    const MyColorsTheme& dc = *dark.extension->colors;
    const ThemeCarry carry(light, dark);
    EXPECT_EQ(carry.background(lc.container), dc.container);
    EXPECT_EQ(carry.background(lc.background), dc.background);
    EXPECT_EQ(carry.text(lc.baseTitleColor), dc.baseTitleColor);
    EXPECT_EQ(carry.background(lc.secondaryTextColor), dc.secondaryTextColor);
    EXPECT_EQ(carry.text(QColor(Qt::white)), QColor(Qt::white));
    EXPECT_EQ(carry.background(light.primaryColor), light.primaryColor);
    EXPECT_FALSE(carry.background(QColor()).isValid());
    QColor faint = lc.container;
    faint.setAlpha(40);
    EXPECT_EQ(carry.background(faint).rgb(), dc.container.rgb());
    EXPECT_EQ(carry.background(faint).alpha(), 40);
    // A sheet without a colour the theme names is given back as it is.
    const QString plain = QStringLiteral("QLabel { color: #123456; font-size: 14px; }");
    EXPECT_EQ(carry.styleSheet(plain), plain);
}

// A small page drawn only from the theme: what a screen built on it looks like in each mode.
class SamplePage final : public QWidget {
public:
    explicit SamplePage(const GlobalThemeData& theme) : _theme(theme) {
        setPalette(theme.palette());
        setAutoFillBackground(true);
        resize(360, 300);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const auto& t = *_theme.extension->textTheme;
        const auto& b = *_theme.extension->boxDecoration;
        const auto& c = *_theme.extension->colors;
        p.fillRect(QRect(0, 0, width(), ThemeMetrics::appBarHeight), _theme.appBarTheme.background);
        p.setFont(_theme.appBarTheme.titleStyle.font(font()));
        p.setPen(_theme.appBarTheme.titleStyle.color);
        p.drawText(QRect(0, 0, width(), ThemeMetrics::appBarHeight), Qt::AlignCenter, "墨舟");
        const QRect card(ThemeMetrics::spacingL, 60, width() - 2 * ThemeMetrics::spacingL, 120);
        b.cardBox.paint(p, card);
        p.setFont(t.baseTitle14Bold.font(font()));
        p.setPen(t.baseTitle14Bold.color);
        p.drawText(card.adjusted(12, 12, -12, 0), "今日推荐画师");
        p.setFont(t.baseText12.font(font()));
        p.setPen(t.baseText12.color);
        p.drawText(card.adjusted(12, 40, -12, 0), "原创角色 · 插画 · 漫画");
        b.primaryPill.paint(p, QRectF(card.left() + 12, card.bottom() - 44, 96, 32));
        p.setFont(t.white14.font(font()));
        p.setPen(t.white14.color);
        p.drawText(QRectF(card.left() + 12, card.bottom() - 44, 96, 32), Qt::AlignCenter, "关注");
        b.greyPill.paint(p, QRectF(card.left() + 120, card.bottom() - 44, 96, 32));
        p.setPen(c.baseTitleColor);
        p.setFont(t.plain14.font(font()));
        p.drawText(QRectF(card.left() + 120, card.bottom() - 44, 96, 32), Qt::AlignCenter, "私信");
        p.setPen(ThemeConfig::priceTextColor);
        p.setFont(t.accent16Bold.font(font()));
        p.drawText(QRect(ThemeMetrics::spacingL, 200, 200, 30), "¥ 128.00");
        b.outlineBox.paint(p, QRectF(ThemeMetrics::spacingL, 240, width() - 2 * ThemeMetrics::spacingL, 40));
    }

private:
    const GlobalThemeData& _theme;
};

TEST(ThemeRendering, OverlayAndASampleInLightAndDark) {
    for (const GlobalThemeData* theme :
         {&GlobalThemeData::lightThemeData(), &GlobalThemeData::darkThemeData()}) {
        const QString mode = theme == &GlobalThemeData::lightThemeData() ? "light" : "dark";
        SamplePage sample(*theme);
        const QImage page = sample.grab().toImage();
        ASSERT_TRUE(page.save(outputPath("theme_sample_" + mode + ".png")));
        EXPECT_EQ(page.pixelColor(5, 100), theme->extension->colors->background);

        QWidget host;
        host.setPalette(theme->palette());
        host.setAutoFillBackground(true);
        host.resize(420, 640);
        AppOverlay overlay(&host);
        overlay.applyTheme(theme->overlay);
        host.show();
        overlay.snackbar("提示", "网络连接不可用，请检查网络后重试");
        overlay.toast("已保存");
        overlay.showLoading("提交中...");
        QCoreApplication::processEvents();
        const QImage shot = host.grab().toImage();
        ASSERT_TRUE(shot.save(outputPath("overlay_" + mode + ".png")));
        const QWidget* toast = host.findChild<QWidget*>("overlayToast");
        ASSERT_TRUE(toast);
        // The theme given while the toast was hidden is the one it shows with.
        EXPECT_TRUE(toast->styleSheet().contains(theme->overlay.toast.css())) << mode.toStdString();
        EXPECT_LT(toast->width(), 200) << "a short toast hugs its text";
        // The toast is a dark bubble in both modes.
        const QColor inside = shot.pixelColor(toast->geometry().left() + 6, toast->geometry().center().y());
        EXPECT_LT(inside.lightness(), 80) << mode.toStdString();
        // Both bubbles stand apart from the page below them.
        const QColor pageColour = shot.pixelColor(5, 300);
        const QWidget* loading = host.findChild<QWidget*>("overlayLoading");
        const QColor box =
            shot.pixelColor(loading->geometry().left() + 10, loading->geometry().bottom() - 10);
        EXPECT_GT(qAbs(box.lightness() - pageColour.lightness()), 25)
            << mode.toStdString() << " " << box.name().toStdString();
        EXPECT_GT(qAbs(inside.lightness() - pageColour.lightness()), 25) << mode.toStdString();
        const int oneLine = toast->height();
        overlay.toast("作品已提交审核，审核通过后会出现在你的主页和关注你的人的动态里");
        EXPECT_EQ(toast->width(), 320); // a long one wraps at the widest bubble
        EXPECT_GT(toast->height(), oneLine);
    }
}

} // namespace

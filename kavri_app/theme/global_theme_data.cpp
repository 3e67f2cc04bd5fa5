/*
 * Builds the light and the dark GlobalThemeData from one code path, with a dark flag choosing
 * between paired constants. make() fills the control colours, then attaches the app bar, the
 * overlay look and the extension of the same variant. Each accessor keeps its result in a
 * function-local static, built on first call and handed out by const reference. palette() is
 * separate: it maps the extension's colours to Qt roles anew on each call.
 */
#include "kavri_app/theme/global_theme_data.h"

#include "kavri_app/theme/theme_config.h"

namespace kavri {

namespace {

AppBarTheme appBar(bool dark) {
    AppBarTheme a;
    a.background = dark ? ThemeConfig::darkContainer : ThemeConfig::lightContainer;
    a.titleStyle = TextStyle{16, TextStyle::Weight::bold, TextStyle::Overflow::inherit,
                             dark ? ThemeConfig::darkBaseTitleColor : ThemeConfig::lightBaseTitleColor};
    a.iconColor = dark ? QColor(QRgb(0xFFCCCCCC)) : QColor(Qt::black);
    a.statusBar = Qt::transparent;
    // Icons turn light exactly when the bar behind the transparent status bar is dark.
    a.lightStatusIcons = dark;
    a.navigationBar = dark ? ThemeConfig::darkContainer : ThemeConfig::lightContainer;
    return a;
}

OverlayTheme overlay(bool dark) {
    const MyColorsTheme& c = dark ? MyColorsTheme::baseDarkColor() : MyColorsTheme::baseLightColor();
    const MyTextTheme& t = dark ? MyTextTheme::baseDarkTextTheme() : MyTextTheme::baseLightTextTheme();
    OverlayTheme o;
    // Near-black over the light page; over the near-black dark page a raised grey, so the
    // bubble stands out in both.
    const QColor bubble = dark ? QColor(0x33, 0x33, 0x33, 0xF2) : QColor(0, 0, 0, 0xCC);
    o.toast.radius = 8;
    // The fill is translucent in both variants: alpha 0xCC is 204 of 255, or 80 %, over light
    // pages, and 0xF2 is 242, about 95 %, over dark ones.
    o.toast.fill = bubble;
    o.toastText = t.white14;
    o.loading.radius = 10;
    o.loading.fill = bubble;
    o.loadingText = t.white14;
    o.spinner = Qt::white;
    // Copies the whole card box first, which brings its radius and shadow, then replaces fill and
    // border. Assigning the box after those two lines would undo them, and the shared decoration
    // itself stays unchanged.
    o.snackbar = (dark ? MyBoxDecoration::dark() : MyBoxDecoration::light()).cardBox;
    o.snackbar.fill = c.container;
    o.snackbar.border = c.publishGoodsPriceDivider;
    o.snackbarTitle = t.baseTitle14Bold;
    o.snackbarMessage = t.secondaryText13;
    return o;
}

GlobalThemeData make(bool dark) {
    GlobalThemeData g;
    g.primaryColor = dark ? ThemeConfig::darkPrimary : ThemeConfig::lightPrimary;
    g.splashColor = Qt::transparent;
    g.highlightColor = Qt::transparent;
    // The text button, slider and switch accents take lightPrimary in both variants; only
    // primaryColor above follows the flag.
    g.textButtonColor = ThemeConfig::lightPrimary;
    g.textButtonOverlay = Qt::transparent;
    g.sliderTrackHeight = ThemeMetrics::sliderTrackHeight;
    g.sliderActive = ThemeConfig::lightPrimary;
    g.sliderInactive = ThemeConfig::lightPrimary;
    // Works on the copy made in the line before, so ThemeConfig::lightPrimary keeps its own alpha.
    g.sliderInactive.setAlphaF(0.2);
    g.switchThumb = Qt::white;
    g.switchTrackOn = ThemeConfig::lightPrimary;
    g.switchTrackOff = QColor(QRgb(0xFFF8F8F8));
    g.switchOutlineOn = Qt::transparent;
    g.switchOutlineOff = QColor(0, 0, 0, 0x0F);
    g.appBarTheme = dark ? baseDarkAppBarTheme() : baseLightAppBarTheme();
    g.overlay = overlay(dark);
    // Only the address is stored, so the extension object has to outlive this theme.
    g.extension =
        dark ? &CustomizeThemeData::baseDarkExtensionTheme() : &CustomizeThemeData::baseLightExtensionTheme();
    return g;
}

} // namespace

QPalette GlobalThemeData::palette() const {
    // Needs extension to be set, as make() does; in a default-constructed GlobalThemeData it is
    // null.
    const MyColorsTheme& c = *extension->colors;
    QPalette p;
    p.setColor(QPalette::Window, c.background);
    p.setColor(QPalette::WindowText, c.baseTitleColor);
    p.setColor(QPalette::Base, c.container);
    p.setColor(QPalette::AlternateBase, c.secondaryContainer);
    p.setColor(QPalette::Text, c.baseTitleColor);
    p.setColor(QPalette::PlaceholderText, c.describeColor);
    p.setColor(QPalette::Button, c.container);
    p.setColor(QPalette::ButtonText, c.baseTitleColor);
    p.setColor(QPalette::Highlight, primaryColor);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, primaryColor);
    p.setColor(QPalette::ToolTipBase, c.container);
    p.setColor(QPalette::ToolTipText, c.baseTitleColor);
    p.setColor(QPalette::Mid, c.fifthContainer);
    p.setColor(QPalette::Dark, c.fourthContainer);
    // The calls above name no group and so set the active, inactive and disabled colours alike.
    // These three have to come after them, or disabled text would get the normal title colour
    // again.
    p.setColor(QPalette::Disabled, QPalette::Text, c.describeColor);
    p.setColor(QPalette::Disabled, QPalette::WindowText, c.describeColor);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, c.describeColor);
    return p;
}

const AppBarTheme& baseLightAppBarTheme() {
    static const AppBarTheme a = appBar(false);
    return a;
}

const AppBarTheme& baseDarkAppBarTheme() {
    static const AppBarTheme a = appBar(true);
    return a;
}

const GlobalThemeData& GlobalThemeData::lightThemeData() {
    static const GlobalThemeData g = make(false);
    return g;
}

const GlobalThemeData& GlobalThemeData::darkThemeData() {
    static const GlobalThemeData g = make(true);
    return g;
}

} // namespace kavri

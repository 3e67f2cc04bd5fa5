/*
 * Builds a page's top row from a back button and a centred title, and keeps both fitted and
 * coloured as the window and theme change. The full title is stored apart from the label's text,
 * so it can be shortened again at each new width. Resize and font events of the label are watched
 * through an event filter, which leads back to the fitting step. Restyling sets the label's font,
 * so a theme switch can refit the title by the same path.
 */
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"

#include "kavri_app/component/appbar/app_bars.h"
#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/theme/global_theme_data.h"
#include "kavri_app/theme/theme_controller.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace kavri {

namespace {

constexpr int kBarHeight = ThemeMetrics::appBarHeight + ThemeMetrics::spacingM;
constexpr int kArrowBox = 40;
constexpr int kArrow = 28;

// Falls back to the base light theme until a controller exists and holds both a light and a dark
// theme, so a bar can be built before theming is set up.
const AppBarTheme& appBar() {
    const ThemeController* themes = ThemeController::to();
    if (themes && themes->themes().light && themes->themes().dark)
        return themes->current().appBarTheme;
    return baseLightAppBarTheme();
}

} // namespace

TitleBar::TitleBar(const QString& title, QWidget* parent, std::function<void()> onBack) : QWidget(parent) {
    setObjectName(QStringLiteral("titleBar"));
    setFixedHeight(kBarHeight);
    setAutoFillBackground(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(ThemeMetrics::spacingS, 0, ThemeMetrics::spacingS, 0);
    row->setSpacing(0);
    _back = new QPushButton(this);
    _back->setObjectName(QStringLiteral("backButton"));
    _back->setFixedSize(kArrowBox, kArrowBox);
    _back->setFlat(true);
    _back->setCursor(Qt::PointingHandCursor);
    _back->setFocusPolicy(Qt::NoFocus);
    _back->setToolTip(QStringLiteral("返回"));
    auto* arrow = new AssetIcon(QStringLiteral("assets/2024/nav-black.png"), QSize(kArrow, kArrow),
                                std::nullopt, _back);
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Centres the icon in its button: (40 - 28) / 2 leaves 6 pixels on each side.
    arrow->move((kArrowBox - kArrow) / 2, (kArrowBox - kArrow) / 2);
    connect(_back, &QPushButton::clicked, this, [this, onBack] {
        if (onBack)
            onBack();
        else
            closePageOf(this); // the page's own column in the shell, else the route
    });
    _title = new Label(this);
    _title->setObjectName(QStringLiteral("titleBarTitle"));
    _title->setAlignment(Qt::AlignCenter);
    // A long title (a campaign's, a post's) ends in "…" at the width the bar leaves it, with the
    // whole title as its tooltip, rather than being cut or widening the page.
    _title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _title->installEventFilter(this);
    _full = title;
    row->addWidget(_back);
    row->addWidget(_title, 1);
    // Blank space as wide as the back button; without it the title would be centred in the
    // remaining width and sit 20 pixels too far right.
    row->addSpacing(kArrowBox);
    restyle();
    fitTitle();
}

void TitleBar::setTitle(const QString& title) {
    _full = title;
    fitTitle();
}

QString TitleBar::title() const {
    return _full;
}

// Until the layout has sized the label, its width is only a widget default, so the full title is
// set and the first resize shortens it. The tooltip appears only when something was cut off.
void TitleBar::fitTitle() {
    const QString shown =
        _title->width() > 0 && _title->testAttribute(Qt::WA_Resized)
            ? emoji::elidedText(_title->fontMetrics(), _title->font(), _full, Qt::ElideRight, _title->width())
            : _full;
    _title->setText(shown);
    _title->setToolTip(shown == _full ? QString() : _full);
}

// Returns the base result rather than true, so the label still handles its own resize and font
// change.
bool TitleBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _title && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
        fitTitle();
    return QWidget::eventFilter(watched, event);
}

void TitleBar::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // A theme switch arrives as a palette change.
    if (e->type() == QEvent::ApplicationPaletteChange)
        restyle();
}

void TitleBar::restyle() {
    const AppBarTheme& theme = appBar();
    QPalette pal = palette();
    pal.setColor(QPalette::Window, theme.background);
    setPalette(pal);
    QPalette titlePal = _title->palette();
    titlePal.setColor(QPalette::WindowText, theme.titleStyle.color);
    _title->setPalette(titlePal);
    _title->setFont(theme.titleStyle.font(font()));
}

} // namespace kavri

#include "moc_title_bar.cpp"

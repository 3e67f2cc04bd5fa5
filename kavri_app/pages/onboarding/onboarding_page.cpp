/*
 * Shows the introduction as a stack of picture pages with a row of dots and an enter button
 * floating over it. A page change reported by the PageView is stored in _currentPage, and
 * rebuild() then shows either the dots or the button and has placeOverlay() position both.
 * Pressing the button clears the first-open flag and navigates to the password login route.
 */
#include "kavri_app/pages/onboarding/onboarding_page.h"

#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/widgets/dots_indicator.h"
#include "kavri_app/component/widgets/page_view.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/start_style.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace kavri {

namespace {

struct Intro {
    const char* asset;
    int width, height;
};

// Array order is page order, and the number of dots is taken from the array's size. Pictures have
// to fit the fixed box; the largest here are 315 wide and 398 high, inside 375 by 525.
constexpr Intro kIntro[] = {
    {"assets/images/icon_splash_01.png", 195, 172},  {"assets/images/icon_splash_02.png", 268, 348},
    {"assets/images/icon_splash_03.png", 285, 398},  {"assets/images/icon_splash_04.png", 315, 396},
    {"assets/images/icon_splash_055.png", 256, 389}, {"assets/images/icon_splash_05.png", 256, 389},
};

constexpr int kBoxWidth = 375;
constexpr int kBoxHeight = 525;
constexpr int kBottomGap = 64;

QWidget* introBox(const Intro& intro) {
    auto* box = new QWidget;
    box->setFixedSize(kBoxWidth, kBoxHeight);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretch takes the spare height, so pictures of different heights share one bottom edge:
    // a picture 172 high has 353 pixels above it.
    layout->addStretch();
    layout->addWidget(new AssetIcon(QString::fromLatin1(intro.asset), QSize(intro.width, intro.height)), 0,
                      Qt::AlignHCenter | Qt::AlignBottom);
    return box;
}

const PageRegistered kOnboardingPage = registerPage<OnboardingPage>(PageName::OnboardingPage);

} // namespace

OnboardingPage::OnboardingPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("onboardingPage"));
    const StartStyle s = StartStyle::current();
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, s.page);
    setPalette(pal);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _pages = new PageView(this);
    for (const Intro& intro : kIntro)
        _pages->addWidget(new SplashItem(introBox(intro)));
    layout->addWidget(_pages);

    // The dots and the button are children of the page but not of its layout, so nothing but
    // placeOverlay() positions them.
    _dots = new DotsIndicator(int(std::size(kIntro)), this);
    _enter = new QPushButton(QStringLiteral("进入墨舟"), this);
    _enter->setObjectName(QStringLiteral("enterButton"));
    _enter->setCursor(Qt::PointingHandCursor);
    _enter->setFont(StartStyle::font(18, true));
    _enter->setFixedSize(240, s.buttonHeight);
    _enter->setStyleSheet(StartStyle::filledButtonSheet(s.primary, s.onPrimary, s.buttonRadius));
    connect(_enter, &QPushButton::clicked, this, [] {
        // Only this process forgets the first open; the stored mark was written at start-up.
        ZorvConfig::setIsFirstOpen(false);
        navigation().offAllNamed(QStringLiteral("/login/password"));
    });
    // The keys turn the pages from the start; Enter on the last one enters.
    setFocusProxy(_pages);
    connect(_pages, &PageView::finished, _enter, &QPushButton::click);
    connect(_pages, &PageView::pageChanged, this, [this](int i) {
        _currentPage = i;
        rebuild();
    });
    // The pages were added before pageChanged was connected, so the state for page 0 has to be set
    // by hand.
    rebuild();
}

void OnboardingPage::rebuild() {
    const bool last = _currentPage + 1 == _pages->count();
    _dots->setCurrent(_currentPage);
    _dots->setVisible(!last);
    _enter->setVisible(last);
    placeOverlay();
}

void OnboardingPage::placeOverlay() {
    // In a page 800 high, a button 50 high gets its top at 800 - 64 - 50 = 686.
    _dots->move((width() - _dots->width()) / 2, height() - kBottomGap - _dots->height());
    _enter->move((width() - _enter->width()) / 2, height() - kBottomGap - _enter->height());
    _dots->raise();
    _enter->raise();
}

void OnboardingPage::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    placeOverlay();
}

} // namespace kavri

#include "moc_onboarding_page.cpp"

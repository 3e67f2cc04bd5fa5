/*
 * Draws the start-up page as a stack of launch picture, advertisement and skip button, while the
 * state behind it stays in the logic object. The constructor builds the children and hands
 * rebuild() to follow(); rebuild() copies the advert and the button text from the logic into the
 * widgets, and resizeEvent() places them. Input goes the other way: a click on the button calls
 * cancelTimer(), a left-button release on the page calls openAdvert().
 */
#include "kavri_app/pages/splash/splash_page.h"

#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/widgets/cover_image.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/splash/splash_logic.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/theme/start_style.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace kavri {

namespace {

const PageRegistered kSplashPage =
    registerPage<SplashPage, SplashLogic>(PageName::SplashPage, BindingName::SplashBinding);

constexpr int kSkipRight = 20;
constexpr int kSkipBottom = 48;
constexpr int kDesignHeight = 880; // the launch picture is drawn for the designed width by this height

// The launch picture, stretched on both axes.
class LaunchImage final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(rect(), AssetIcon::render(QStringLiteral("assets/lanch.png"), size(), devicePixelRatioF(),
                                              std::nullopt));
    }
};

} // namespace

SplashPage::SplashPage(SplashLogic* logic, QWidget* parent) : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("splashPage"));
    const StartStyle s = StartStyle::current();
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, s.page);
    setPalette(pal);
    auto* launch = new LaunchImage(this);
    launch->setObjectName(QStringLiteral("launchImage"));
    // Mouse events pass through both pictures to the page, whose mouseReleaseEvent() handles the
    // tap; the button keeps its own clicks.
    launch->setAttribute(Qt::WA_TransparentForMouseEvents);
    _picture = new CoverImage(QStringLiteral("assets/lanch.png"), this);
    _picture->setObjectName(QStringLiteral("advertImage"));
    _picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    _skip = new QPushButton(this);
    _skip->setObjectName(QStringLiteral("skipButton"));
    _skip->setCursor(Qt::PointingHandCursor);
    _skip->setFont(StartStyle::font(13));
    _skip->setFixedSize(64, 28);
    _skip->setStyleSheet(StartStyle::filledButtonSheet(s.skipBack, s.onPrimary, s.pillRadius));
    connect(_skip, &QPushButton::clicked, this, [this] { _logic->cancelTimer(); });
    follow(_logic, this, [this] { rebuild(); });
}

void SplashPage::rebuild() {
    const bool showing = _logic->advert().has_value();
    _picture->setVisible(showing);
    _skip->setVisible(showing);
    _skip->setText(_logic->skipLabel());
    if (showing)
        _picture->setUrl(_logic->advert()->Image.value_or(QString()));
}

void SplashPage::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // A wide window keeps the phone-shaped picture at its designed proportions, centred.
    const int designWidth = StartStyle::current().designWidth;
    // The column keeps 420:880 but is at least 420 wide and at most as wide as the window. In a
    // 1200 x 1100 window it is 1100 * 420 / 880 = 525 wide and starts at x = 337.
    const int columnWidth = qMin(width(), qMax(designWidth, height() * designWidth / kDesignHeight));
    const QRect column((width() - columnWidth) / 2, 0, columnWidth, height());
    // Reaches both pictures without naming them; a further direct child widget would be stretched
    // over the column too unless it is excluded like the button.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != _skip)
            w->setGeometry(column);
    // QRect::right() is left + width - 1, hence the + 1. For that 525-wide column x is 862 - 20 -
    // 64 = 778 and y is 1100 - 48 - 28 = 1024.
    _skip->move(column.right() + 1 - kSkipRight - _skip->width(), height() - kSkipBottom - _skip->height());
    _skip->raise();
}

void SplashPage::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && _logic->advert())
        _logic->openAdvert();
    e->accept();
}

} // namespace kavri

#include "moc_splash_page.cpp"

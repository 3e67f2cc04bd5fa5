/*
 * Covers the host window with a tinted layer and centres a fixed-size card on it that pages
 * through advertisement pictures. open() shows the card while it is still empty and then starts
 * the fetch, so pages and dots appear when the answer arrives. The page view reports its current
 * page, which is kept here and passed on to the dots. An event filter on the window keeps the
 * layer and the card in step with the window's size.
 */
#include "kavri_app/pages/home/index/splash_dialog.h"

#include "kavri_app/component/widgets/cover_image.h"
#include "kavri_app/component/widgets/dots_indicator.h"
#include "kavri_app/component/widgets/page_view.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/theme/start_style.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace kavri {

namespace {
constexpr int kCardWidth = 291;
constexpr int kCardHeight = 412;
} // namespace

SplashDialog* SplashDialog::open(QWidget* window) {
    auto* dialog = new SplashDialog(window);
    dialog->show();
    dialog->raise();
    dialog->loadAdwords();
    return dialog;
}

SplashDialog::SplashDialog(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("splashDialog"));
    setGeometry(window->rect());
    // A child widget does not grow with its parent by itself; the filter is what lets the layer
    // follow the window.
    window->installEventFilter(this);
    const StartStyle s = StartStyle::current();
    _card = new QWidget(this);
    _card->setObjectName(QStringLiteral("splashCard"));
    _card->setAttribute(Qt::WA_StyledBackground);
    _card->setStyleSheet(StartStyle::roundedBoxSheet(_card->objectName(), s.page, s.cardRadius));
    _card->setFixedSize(kCardWidth, kCardHeight);
    _pages = new PageView(_card);
    _pages->setGeometry(0, 0, kCardWidth, kCardHeight);
    _dots = new DotsIndicator(0, _card);
    auto* close = new QPushButton(QStringLiteral("✕"), _card);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setFixedSize(28, 28);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(StartStyle::filledButtonSheet(s.skipBack, s.onPrimary, s.pillRadius));
    close->move(kCardWidth - 36, 8);
    // Deletion waits for the event loop, because the button sending this signal is itself a
    // descendant of the dialog.
    connect(close, &QPushButton::clicked, this, &QObject::deleteLater);
    connect(_pages, &PageView::pageChanged, this, [this](int i) {
        _currentPage = i;
        _dots->setCurrent(i);
    });
    layoutCard();
}

void SplashDialog::loadAdwords() {
    spawn(fetchAdwords());
}

QCoro::Task<void> SplashDialog::fetchAdwords() {
    QPointer<SplashDialog> self(this);
    auto answer = co_await ApiService::instance().adwordsInfo(QStringLiteral("index-slide"));
    // The dialog may be closed while the request runs, so self is tested before any member is
    // touched. A failed or empty answer leaves the bare card with its close button.
    if (!self || !answer || answer->isEmpty())
        co_return;
    _adverts = *answer;
    for (const AdwordsInfo& a : _adverts) {
        auto* picture = new CoverImage(QString());
        picture->setFixedSize(kCardWidth, kCardHeight);
        picture->setUrl(a.Image.value_or(QString()));
        _pages->addWidget(new SplashItem(picture));
    }
    _dots->setCount(int(_adverts.size()));
    _dots->setCurrent(0);
    layoutCard();
}

// In a window of 1000 by 800 the card lands at (354, 194). The close button is raised last, so
// neither pages nor dots can cover it.
void SplashDialog::layoutCard() {
    _card->move((width() - kCardWidth) / 2, (height() - kCardHeight) / 2);
    _dots->move((kCardWidth - _dots->width()) / 2, kCardHeight - 24);
    _dots->raise();
    if (auto* close = _card->findChild<QPushButton*>(QStringLiteral("closeButton")))
        close->raise();
}

void SplashDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), StartStyle::current().skipBack);
}

bool SplashDialog::eventFilter(QObject* o, QEvent* e) {
    if (o == parent() && e->type() == QEvent::Resize) {
        setGeometry(static_cast<QWidget*>(o)->rect());
        layoutCard();
    }
    return QWidget::eventFilter(o, e);
}

} // namespace kavri

#include "moc_splash_dialog.cpp"

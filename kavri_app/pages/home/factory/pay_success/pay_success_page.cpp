/*
 * Builds and paints the page that confirms a payment, and registers it with the router.
 * buildPaySuccessPage turns the route's parameters into the constructor's arguments and fills in
 * default texts. The constructor lays out the labels and the button, while paintEvent draws the
 * colours behind them, so both must agree on the height of the band. The button leads to done(),
 * which closes the page.
 */
#include "kavri_app/pages/home/factory/pay_success/pay_success_page.h"

#include "kavri_app/component/util/text_label.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/pay_success_style.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri {

namespace {

// Used twice: as the fixed height of the widget holding the mark and texts, and as the height of
// the gradient painted behind them. If the two differed, the light texts could run off the colour.
constexpr int kPaySuccessBand = 291;

// The round white mark with a tick.
class PaySuccessMark final : public QWidget {
public:
    // The circle drawn below is 48 wide and starts at 1, which leaves a pixel on each side for its
    // smoothed edge.
    PaySuccessMark() { setFixedSize(50, 50); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(pay_success_style::ink);
        p.drawEllipse(QRectF(1, 1, 48, 48));
        p.setPen(QPen(pay_success_style::top, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // A polyline is stroked but not filled, so the brush left over from the circle does not
        // show here.
        p.drawPolyline(QPolygonF({QPointF(14, 26), QPointF(22, 34), QPointF(36, 17)}));
    }
};

} // namespace

PaySuccessPage::PaySuccessPage(QString title, QString hint, bool fullBackground, QWidget* parent)
    : QWidget(parent), _title(std::move(title)), _hint(std::move(hint)), _fullBackground(fullBackground) {
    setObjectName(QStringLiteral("paySuccessPage"));
    auto* column = new QVBoxLayout(this);
    // No top margin: the band widget must start at y 0, where paintEvent starts the gradient.
    column->setContentsMargins(24, 0, 24, 48);
    column->setSpacing(10);
    auto* band = new QWidget;
    band->setFixedHeight(kPaySuccessBand);
    auto* b = new QVBoxLayout(band);
    b->setContentsMargins(0, 0, 0, 28);
    b->setSpacing(10);
    // The stretch takes the spare height above the mark, so the mark and texts sit at the bottom
    // of the band, 28 pixels from its edge.
    b->addStretch(1);
    auto* mark = new PaySuccessMark;
    b->addWidget(mark, 0, Qt::AlignHCenter);
    QLabel* heading = textLabel(_title, 20, pay_success_style::ink, true);
    heading->setObjectName(QStringLiteral("paySuccessTitle"));
    heading->setAlignment(Qt::AlignCenter);
    b->addWidget(heading);
    QLabel* line = textLabel(_hint, 14, pay_success_style::ink);
    line->setObjectName(QStringLiteral("paySuccessHint"));
    line->setAlignment(Qt::AlignCenter);
    line->setWordWrap(true);
    b->addWidget(line);
    column->addWidget(band);
    column->addSpacing(48);
    auto* finish = new QPushButton(QStringLiteral("完成"));
    finish->setCursor(Qt::PointingHandCursor);
    finish->setMinimumHeight(44);
    finish->setStyleSheet(QString(QStringLiteral("QPushButton{background:") + pay_success_style::top.name() +
                                  QStringLiteral(";color:") + pay_success_style::ink.name() +
                                  QStringLiteral(";border:none;border-radius:22px;font-size:15px;}")));
    finish->setObjectName(QStringLiteral("paySuccessDone"));
    connect(finish, &QPushButton::clicked, this, [this] { done(); });
    column->addWidget(finish);
    column->addStretch(1);
}

void PaySuccessPage::done() {
    closePanelPage(this);
}

void PaySuccessPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), pay_success_style::ground());
    // On a page 800 pixels high the gradient runs over all 800 with the full background, otherwise
    // over the first 291 with the plain ground below.
    const int bandHeight = _fullBackground ? height() : kPaySuccessBand;
    QLinearGradient shade(0, 0, 0, bandHeight);
    shade.setColorAt(0, pay_success_style::top);
    shade.setColorAt(1, pay_success_style::bottom);
    p.fillRect(QRect(0, 0, width(), bandHeight), shade);
}

namespace {

// An empty title or hint is replaced by the factory's text. Only the exact value "1" turns on the
// full background; "true" leaves the band.
QWidget* buildPaySuccessPage(const RouteInfo& route) {
    QString title = routeParameter(route, QStringLiteral("title"));
    QString hint = routeParameter(route, QStringLiteral("hint"));
    if (title.isEmpty())
        title = QStringLiteral("支付成功！");
    if (hint.isEmpty())
        hint = QStringLiteral("可以在个人中心“我买到的”查看订单");
    return new PaySuccessPage(title, hint,
                              routeParameter(route, QStringLiteral("fullBackground")) == QLatin1String("1"));
}

// Initialising this constant calls registerPage, so the page is registered during static
// initialisation and no other code here has to do it.
const PageRegistered kPaySuccessPage = registerPage(PageName::PaySuccessPage, &buildPaySuccessPage);

} // namespace

} // namespace kavri

#include "moc_pay_success_page.cpp"

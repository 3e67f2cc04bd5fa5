/*
 * Shows why a design was refused and leads from there to the design form. The same widget serves
 * two openings, as a covering page over a given widget and as a registered route, and they differ
 * only in the close callback they hand in. Resubmitting runs that callback first and then
 * navigates to the form, with the design and OC ids as route parameters.
 */
#include "kavri_app/pages/home/oc/product_management/oc_dress_refuse_view.h"

#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/component/widgets/oc_widgets.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/oc_design_style.h"
#include "kavri_app/utils/route_builder.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri {

namespace {

// A round mark: a white cross on red for a refusal.
class RefusedMark final : public QWidget {
public:
    // The size is fixed because paintEvent() draws with absolute coordinates.
    RefusedMark() { setFixedSize(64, 64); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(oc_design_style::refusedMark);
        // The circle is 60 wide inside the 64 pixel widget, leaving 2 pixels on each side for the
        // smoothed edge. The strokes below run from 22 to 42 on both axes, so they cross at 32,
        // the centre.
        p.drawEllipse(QRectF(2, 2, 60, 60));
        p.setPen(QPen(oc_design_style::markGlyph, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(22, 22), QPointF(42, 42));
        p.drawLine(QPointF(42, 22), QPointF(22, 42));
    }
};

} // namespace

// The arguments are moved into the members, so the body has to read _reason and _close; the
// parameters are already emptied.
OCDressRefuseView::OCDressRefuseView(QString id, QString ocId, QString reason, PanelClose close,
                                     QWidget* parent)
    : QWidget(parent), _id(std::move(id)), _ocId(std::move(ocId)), _reason(std::move(reason)),
      _close(std::move(close)) {
    setObjectName(QStringLiteral("ocDressRefuseView"));
    fillBackground(this, oc_style::card());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // The title bar's handler gets its own copy of the callback and does not depend on the page's
    // members. An empty callback makes the handler do nothing.
    PanelClose closing = _close;
    column->addWidget(new TitleBar(QStringLiteral("装扮设计申请"), this, [closing] {
        if (closing)
            closing();
    }));
    column->addSpacing(60);
    column->addWidget(new RefusedMark, 0, Qt::AlignHCenter);
    column->addWidget(textLabel(QStringLiteral("审核拒绝"), 18, oc_style::ink(), true), 0, Qt::AlignHCenter);
    QLabel* reasonLabel = plainTextLabel(_reason, oc_style::bodyFontSize, oc_style::secondary());
    reasonLabel->setObjectName(QStringLiteral("refuseReason"));
    reasonLabel->setWordWrap(true);
    reasonLabel->setAlignment(Qt::AlignHCenter);
    reasonLabel->setContentsMargins(32, 0, 32, 0);
    column->addWidget(reasonLabel);
    column->addStretch(1);
    _resubmit = oc_widgets::button(QStringLiteral("重新提交"), oc_style::accent, true);
    _resubmit->setObjectName(QStringLiteral("resubmitDesign"));
    _resubmit->setMinimumHeight(oc_style::buttonHeight);
    connect(_resubmit, &QPushButton::clicked, this, [this] { resubmit(); });
    auto* bottom = new QVBoxLayout;
    bottom->setContentsMargins(oc_style::inset, 0, oc_style::inset, 24);
    bottom->addWidget(_resubmit);
    column->addLayout(bottom);
}

QString OCDressRefuseView::reasonText() const {
    return _reason;
}

// The design's id travels as "gid" and the OC's as "ocId". An empty OC id is still passed along as
// it is.
QString OCDressRefuseView::formRoute() const {
    return routeText(QStringLiteral("/publish/design"),
                     {{QStringLiteral("gid"), _id}, {QStringLiteral("ocId"), _ocId}});
}

// Closing may destroy this page, so the route and the callback are copied to locals first and no
// member is touched after the call. Closing must also come before the navigation: for a page
// opened by route it is navigation().back(), which would otherwise act on the form just opened.
void OCDressRefuseView::resubmit() {
    const QString route = formRoute();
    PanelClose closing = _close;
    if (closing)
        closing();
    navigation().toNamed(route);
}

void showOcDressRefuse(QWidget* context, const QString& id, const QString& ocId, const QString& reason) {
    // The texts are captured by value, so the builder does not depend on how long the caller's
    // references live. The page is created without a parent, leaving its placement to
    // showCoveringPage().
    showCoveringPage(context, [id, ocId, reason](PanelClose close) -> QWidget* {
        return new OCDressRefuseView(id, ocId, reason, std::move(close));
    });
}

namespace {

// A design notice opens the page by route: "designId", "ocId" (empty from a notice) and "reason".
const PageRegistered kDressRefusePage =
    registerPage(PageName::OCDressRefuseView, [](const RouteInfo& route) -> QWidget* {
        // No covering panel exists here, so the close callback goes back one route instead.
        return new OCDressRefuseView(
            routeParameter(route, QStringLiteral("designId")), routeParameter(route, QStringLiteral("ocId")),
            routeParameter(route, QStringLiteral("reason")), [] { navigation().back(); });
    });

} // namespace

} // namespace kavri

#include "moc_oc_dress_refuse_view.cpp"

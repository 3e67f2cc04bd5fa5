/*
 * Builds the fixed parts of an order page once and its changing parts on every update. The
 * constructor lays out title bar and scroll area, start() subscribes to the controller, and from
 * then on a general update runs rebuild(), while a size update only runs showFileSizes(). The
 * side's class supplies the cards, the bar and the visibility of the "···" button through virtual
 * methods.
 */
#include "kavri_app/pages/home/mine/orders/common/order_detail_frame.h"

#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/component/widgets/placeholder_views.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/mine/orders/common/order_detail_core.h"
#include "kavri_app/pages/home/mine/orders/common/order_widgets.h"
#include "kavri_app/theme/mine_orders_style.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace odfs = mine_orders_style;

} // namespace

OrderDetailFrame::OrderDetailFrame(OrderDetailCore* core, const QString& pageName, const QString& bodyName,
                                   QWidget* parent)
    : QWidget(parent), _core(core), _bodyName(bodyName) {
    setObjectName(pageName);
    fillBackground(this, odfs::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* more = new QPushButton(QStringLiteral("···"));
    more->setObjectName(QStringLiteral("orderMore"));
    more->setFlat(true);
    more->setCursor(Qt::PointingHandCursor);
    more->setFixedSize(40, 32);
    connect(more, &QPushButton::clicked, this, [this] { openMore(); });
    _more = more;
    column->addWidget(publishTitleBar(QString(), more));
    _scroll = new QScrollArea(this);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    column->addWidget(_scroll, 1);
    _column = column;
}

// Kept out of the constructor because rebuild() reaches pure virtual methods, which cannot be
// dispatched to the side's class while this base is still being constructed.
void OrderDetailFrame::start() {
    if (!_core)
        return;
    kavri::follow(_core, this, [this] { rebuild(); });
    kavri::follow(
        _core, this, [this] { showFileSizes(); }, order_rules::fileSizesUpdate());
}

void OrderDetailFrame::showFileSizes() {
    if (!_core)
        return;
    QStringList sizes;
    // The texts go by position, in the order of files(); pictures are not among them.
    for (const OrderDeliveredFile& f : _core->files())
        sizes << f.sizeText;
    order_widgets::relabelFileSizes(_scroll->widget(), sizes);
}

void OrderDetailFrame::rebuild() {
    if (!_core)
        return;
    _more->setVisible(showsMore());
    // Read before setWidget, which deletes the old body and with it the position. Setting it back
    // is clamped to the new range, so a shorter body ends up at its own end.
    const int keep = _scroll->verticalScrollBar()->value();
    _scroll->setWidget(buildBody());
    _scroll->verticalScrollBar()->setValue(keep);
    if (_bar) {
        _column->removeWidget(_bar);
        _bar->hide();
        // Deletion waits for the event loop, so the old bar is hidden at once to keep it from
        // showing beside the new one.
        _bar->deleteLater();
        _bar = nullptr;
    }
    _bar = buildBar();
    if (_bar)
        _column->addWidget(_bar);
}

QWidget* OrderDetailFrame::buildBody() {
    // Without an order there are two cases: a failure gives its text with a retry, no answer yet
    // gives a blank page. A retry leaves the failure on view until its answer is in.
    if (!_core->info()) {
        const QPointer<OrderDetailCore> core = _core;
        if (_core->failure())
            return new RecordFailureView(*_core->failure(), [core] {
                if (core)
                    spawn(core->pullData());
            });
        return fillBackground(new QWidget, odfs::page());
    }
    auto* body = new QWidget;
    body->setObjectName(_bodyName);
    fillBackground(body, odfs::page());
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(12, 12, 12, 35);
    v->setSpacing(10);
    fillBody(v);
    // Takes up the spare height, so a few cards stay at the top instead of spreading out.
    v->addStretch(1);
    return body;
}

} // namespace kavri

#include "moc_order_detail_frame.cpp"

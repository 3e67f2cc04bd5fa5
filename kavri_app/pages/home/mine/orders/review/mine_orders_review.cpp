/*
 * Collects a buyer's rating, text and photos for one order and sends them to the server. The route
 * supplies the order id to the controller; the page's widgets then write each change straight into
 * the controller, so submitting reads nothing from the widgets. A tap on the button goes through
 * submit and reviewSave to doSaveReview, which checks the input and sends it. The controller's
 * signals drive the page in return: they close it, and they disable the button while a send is
 * out.
 */
#include "kavri_app/pages/home/mine/orders/review/mine_orders_review.h"

#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/star_rating.h"
#include "kavri_app/component/widgets/upload_strip.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/mine/orders/common/order_widgets.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_orders.h"
#include "kavri_app/theme/mine_orders_style.h"
#include "kavri_app/utils/upload/upload_slots.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace rvos = mine_orders_style;

const PageRegistered kMineOrdersReviewPage = registerPage<MineOrdersReviewPage, MineOrdersReviewController>(
    PageName::MineOrdersReviewPage, BindingName::MineOrdersReviewBinding,
    &MineOrdersReviewController::fromRoute, ControllerScope::PerDetail);

// The task may start after the page has closed, hence the guarded pointer. Nothing touches c after
// the await, so one check is enough.
QCoro::Task<void> reviewSave(QPointer<MineOrdersReviewController> c) {
    if (c)
        co_await c->doSaveReview();
}

} // namespace

MineOrdersReviewController::MineOrdersReviewController(QString oid) : _oid(std::move(oid)) {}

std::unique_ptr<MineOrdersReviewController> MineOrdersReviewController::fromRoute(const RouteInfo& route) {
    return std::make_unique<MineOrdersReviewController>(routeParameter(route, QStringLiteral("id")));
}

void MineOrdersReviewController::setStar(double value) {
    _star = QString::number(value, 'f', 1);
}

QCoro::Task<void> MineOrdersReviewController::doSaveReview() {
    // Only a text of zero length is stopped here; spaces count as content.
    if (_content.isEmpty()) {
        feedback().toast(QStringLiteral("说点什么吧~"), ToastKind::Info);
        co_return;
    }
    // A review goes out with finished photos only; one still uploading would be lost unseen.
    if (sending() || photosUploading())
        co_return;
    // The values are gathered once, before the send, and the lambda below holds its own copy.
    // Typing on while the request is out therefore doesn't change what is sent.
    const QVariantMap params{{QStringLiteral("oid"), _oid},
                             {QStringLiteral("star"), _star},
                             {QStringLiteral("content"), _content},
                             {QStringLiteral("image"), sentPhotoPaths()},
                             {QStringLiteral("gDeviceInfo"), ZorvConfig::gDeviceInfo()}};
    // From here on this local hides the method sending(), which is why that check has to stand
    // above.
    auto sending =
        send([params] { return ordersApi().doReviewBuyer(params); }, {.success = QStringLiteral("谢谢评价")});
    co_await std::move(sending);
}

// The form is laid out even without a controller, but then it has no photo strip and its button
// does nothing, since submit checks the pointer.
MineOrdersReviewPage::MineOrdersReviewPage(MineOrdersReviewController* controller, QWidget* parent)
    : QWidget(parent), _c(controller) {
    order_form::Look look;
    look.spacing.reset();
    const order_form::Frame frame =
        order_form::frame(this, QStringLiteral("mineOrdersReviewPage"), QStringLiteral("填写评价"), look);
    QVBoxLayout* in = nullptr;
    QWidget* card = order_widgets::section(&in, QStringLiteral("reviewCard"));
    in->addWidget(textLabel(QStringLiteral("整体流程"), 18, rvos::ink(), true));
    _stars = new StarRating(18, 6, card);
    _stars->setObjectName(QStringLiteral("reviewStars"));
    // Set before scoreChanged is connected further down, so this starting score doesn't reach
    // setStar. An untouched review sends the controller's own "5", while a tap on the fifth star
    // sends "5.0".
    _stars->setScore(5);
    _stars->setEditable(true);
    in->addWidget(_stars);
    const QPointer<MineOrdersReviewController> c = _c;
    // The counter is created before the field because the field's callback updates it, yet it is
    // added to the layout afterwards and so sits below the field.
    auto* counter = textLabel(QStringLiteral("0/500"), 11, rvos::muted());
    _field = order_form::limitedText(card, QStringLiteral("reviewField"),
                                     QStringLiteral("对本次交易过程做个评价吧~"), 160, 500,
                                     [c, counter](const QString& t) {
                                         // size() counts UTF-16 units, so a Chinese character
                                         // counts as 1 and most emoji as 2 or more.
                                         counter->setText(QStringLiteral("%1/500").arg(t.size()));
                                         if (c)
                                             c->setContent(t);
                                     });
    _field->setFrameShape(QFrame::NoFrame);
    in->addWidget(_field);
    counter->setAlignment(Qt::AlignRight);
    in->addWidget(counter);
    frame.fields->addWidget(card);
    frame.fields->addStretch(1);
    auto* submitButton = new QPushButton(QStringLiteral("提交"), this);
    submitButton->setObjectName(QStringLiteral("reviewSubmit"));
    submitButton->setFixedHeight(36);
    submitButton->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:%2;border:none;font-size:15px;}")
            .arg(rvos::primary.name(), rvos::onPrimary.name()));
    connect(submitButton, &QPushButton::clicked, this, [this] { submit(); });
    frame.column->addWidget(submitButton);
    if (!_c)
        return;
    // The strip lands inside the card although the card is already placed, since in is the card's
    // own layout. Its callback gives an empty list once the controller is gone.
    in->addWidget(order_form::photoStrip(_c, 3, card, QStringLiteral("reviewPhotos"),
                                         [c] { return c ? c->photos()->shownUrls() : QStringList(); }));
    // The review takes whole stars: the stars show the score that is sent, never a half.
    connect(_stars, &StarRating::scoreChanged, this, [this](double score) {
        // Scores round up: 3.5 becomes 4, and so does 3.1. Should setScore signal again, 4 rounds
        // to 4 and the value settles.
        const double whole = std::ceil(score);
        _stars->setScore(whole);
        if (_c)
            _c->setStar(whole);
    });
    connect(_c, &MineOrdersReviewController::leave, this, [this] { closePanelPage(this); });
    follow(_c, this, [this, submitButton] { submitButton->setEnabled(_c && !_c->sending()); });
}

void MineOrdersReviewPage::submit() {
    if (_c)
        spawn(reviewSave(_c));
}

} // namespace kavri

#include "moc_mine_orders_review.cpp"

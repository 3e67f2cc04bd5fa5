#include "kavri_app/pages/home/mine/orders/review/mine_orders_review.h"
#include "kavri_app/component/util/character_limit.h"

#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/component/widgets/star_rating.h"
#include "kavri_app/component/widgets/upload_strip.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/mine/orders/common/order_widgets.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_orders.h"
#include "kavri_app/theme/mine_orders_style.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/image/image_util.h"
#include "kavri_app/utils/upload/upload_recipe.h"
#include "kavri_app/utils/upload/upload_slots.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace rvos = mine_orders_style;

const PageRegistered kMineOrdersReviewPage = registerPage<MineOrdersReviewPage, MineOrdersReviewController>(
    PageName::MineOrdersReviewPage, BindingName::MineOrdersReviewBinding,
    &MineOrdersReviewController::fromRoute, ControllerScope::PerDetail);

UploadRecipe reviewPhotoRecipe() {
    PictureRecipeOptions options;
    options.keepOriginal = false;
    options.shownFromTemp = true;
    return pictureRecipe(options);
}

QCoro::Task<void> reviewRun(QPointer<MineOrdersReviewController> c, bool pick) {
    if (!c)
        co_return;
    if (pick)
        co_await c->pickMultiImage();
    else
        co_await c->doSaveReview();
}

} // namespace

MineOrdersReviewController::MineOrdersReviewController(QString oid)
    : _oid(std::move(oid)), _photos(new UploadSlots(reviewPhotoRecipe(), this)) {
    connect(_photos, &UploadSlots::changed, this, [this] { update(); });
}

std::unique_ptr<MineOrdersReviewController> MineOrdersReviewController::fromRoute(const RouteInfo& route) {
    return std::make_unique<MineOrdersReviewController>(routeParameter(route, QStringLiteral("id")));
}

void MineOrdersReviewController::setStar(double value) {
    _star = QString::number(value, 'f', 1);
}

QCoro::Task<void> MineOrdersReviewController::pickMultiImage() {
    const QPointer<MineOrdersReviewController> self(this);
    auto picking = ImageUtil::pickMultiImage();
    const std::optional<QStringList> picked = co_await std::move(picking);
    if (!self || !picked || picked->isEmpty())
        co_return;
    self->_photos->add(*picked);
}

QCoro::Task<void> MineOrdersReviewController::doSaveReview() {
    if (_content.isEmpty()) {
        feedback().toast(QStringLiteral("说点什么吧~"), ToastKind::Info);
        co_return;
    }
    if (!_canSubmit)
        co_return;
    // A review goes out with finished photos only; one still uploading would be lost unseen.
    if (_photos->isBusy()) {
        feedback().toast(QStringLiteral("等待图片上传"), ToastKind::Info);
        co_return;
    }
    const QPointer<MineOrdersReviewController> self(this);
    _canSubmit = false;
    update();
    QVariantList images;
    for (const QString& p : _photos->originalPaths())
        images << p;
    const QVariantMap params{{QStringLiteral("oid"), _oid},
                             {QStringLiteral("star"), _star},
                             {QStringLiteral("content"), _content},
                             {QStringLiteral("image"), images},
                             {QStringLiteral("gDeviceInfo"), ZorvConfig::gDeviceInfo()}};
    const std::optional<bool> done = co_await ordersApi().doReviewBuyer(params);
    if (!self)
        co_return;
    self->_canSubmit = true;
    self->update();
    if (!done.value_or(false))
        co_return;
    feedback().toast(QStringLiteral("谢谢评价"), ToastKind::Success);
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::orderRefresh, QStringLiteral("1")));
    Q_EMIT self->leave();
}

MineOrdersReviewPage::MineOrdersReviewPage(MineOrdersReviewController* controller, QWidget* parent)
    : QWidget(parent), _c(controller) {
    setObjectName(QStringLiteral("mineOrdersReviewPage"));
    fillBackground(this, rvos::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(publishTitleBar(QStringLiteral("填写评价")));
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* body = new QWidget;
    fillBackground(body, rvos::page());
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(12, 12, 12, 12);
    QVBoxLayout* in = nullptr;
    QWidget* card = order_widgets::section(&in, QStringLiteral("reviewCard"));
    in->addWidget(textLabel(QStringLiteral("整体流程"), 18, rvos::ink(), true));
    _stars = new StarRating(18, 6, card);
    _stars->setObjectName(QStringLiteral("reviewStars"));
    _stars->setScore(5);
    _stars->setEditable(true);
    in->addWidget(_stars);
    _field = new QPlainTextEdit(card);
    _field->setObjectName(QStringLiteral("reviewField"));
    _field->setPlaceholderText(QStringLiteral("对本次交易过程做个评价吧~"));
    _field->setFrameShape(QFrame::NoFrame);
    _field->setFixedHeight(160);
    in->addWidget(_field);
    auto* counter = textLabel(QStringLiteral("0/500"), 11, rvos::muted());
    counter->setAlignment(Qt::AlignRight);
    in->addWidget(counter);
    v->addWidget(card);
    v->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    auto* submitButton = new QPushButton(QStringLiteral("提交"), this);
    submitButton->setObjectName(QStringLiteral("reviewSubmit"));
    submitButton->setFixedHeight(36);
    submitButton->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:%2;border:none;font-size:15px;}")
            .arg(rvos::primary.name(), rvos::onPrimary.name()));
    connect(submitButton, &QPushButton::clicked, this, [this] { submit(); });
    column->addWidget(submitButton);
    if (!_c)
        return;
    const QPointer<MineOrdersReviewController> c = _c;
    UploadStripOptions options;
    options.columns = 3;
    options.spacing = rvos::gridGap;
    options.addTileBelow = 1000;
    options.canDrag = false;
    auto* strip = new UploadStrip(_c->photos(), options, card);
    strip->setObjectName(QStringLiteral("reviewPhotos"));
    connect(strip, &UploadStrip::addRequested, this, [c] { spawn(reviewRun(c, true)); });
    connect(strip, &UploadStrip::tileTapped, this, [c](int index) {
        if (!c)
            return;
        QVariantList all;
        for (const QString& u : c->photos()->shownUrls())
            all << u;
        navigation().toNamed(QStringLiteral("/PhotoScreen"),
                             {{QStringLiteral("imgList"), all}, {QStringLiteral("index"), index}});
    });
    in->addWidget(strip);
    // The review takes whole stars: the stars show the score that is sent, never a half.
    connect(_stars, &StarRating::scoreChanged, this, [this](double score) {
        const double whole = std::ceil(score);
        _stars->setScore(whole);
        if (_c)
            _c->setStar(whole);
    });
    connect(_field, &QPlainTextEdit::textChanged, this, [this, counter] {
        QString t = _field->toPlainText();
        if (characterCount(t) > 500) {
            t = firstCharacters(t, 500);
            _field->setPlainText(t);
            _field->moveCursor(QTextCursor::End);
        }
        counter->setText(QStringLiteral("%1/500").arg(t.size()));
        if (_c)
            _c->setContent(t);
    });
    connect(_c, &MineOrdersReviewController::leave, this, [this] { closePanelPage(this); });
    follow(_c, this, [this, submitButton] { submitButton->setEnabled(_c && !_c->sending()); });
}

void MineOrdersReviewPage::submit() {
    if (_c)
        spawn(reviewRun(_c, false));
}

} // namespace kavri

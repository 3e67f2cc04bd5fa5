/*
 * Shows the conditions for releasing a linked WeChat or Alipay account and sends the release after
 * a confirmation. The route's type parameter becomes the logic's kind, which selects the heading,
 * the conditions and the server call. A click goes through the view's confirm(), whose dialog
 * spawns the logic's unbind(). The busy flag closes that path while a request is out, and the page
 * leaves through navigation only after a positive answer.
 */
#include "kavri_app/pages/settings/binding/unbind.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/settings/common/settings_widgets.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_account_settings.h"
#include "kavri_app/theme/settings_style.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri {

namespace {

// The parameter is taken as it is. An unknown or empty kind still opens the page, but with no
// heading, no conditions and a confirmation that sends nothing.
std::unique_ptr<UnbindLogic> makeUnbindLogic(const RouteInfo& route) {
    return std::make_unique<UnbindLogic>(routeParameter(route, QStringLiteral("type")));
}

const PageRegistered kUnbindPage =
    registerPage<UnbindView, UnbindLogic>(PageName::UnbindView, BindingName::UnbindBinding, &makeUnbindLogic);

// These texts are identifiers as well as labels: the type parameter is compared with them and also
// shown in the title and the dialog. Changing one without the routes that open this page turns
// that kind into an unknown one.
const QString kUnbindWeChat = QStringLiteral("微信");
const QString kUnbindAlipay = QStringLiteral("支付宝");

} // namespace

UnbindLogic::UnbindLogic(QString type) : _type(std::move(type)) {}

QString UnbindLogic::text() const {
    if (_type == kUnbindWeChat)
        return QStringLiteral("微信账号解绑需满足以下前提，若存在以下情形则暂不支持解绑：");
    if (_type == kUnbindAlipay)
        return QStringLiteral("支付宝账号解绑需满足以下前提，若存在以下情形则暂不支持解绑：");
    return {};
}

QStringList UnbindLogic::dec() const {
    if (_type == kUnbindWeChat)
        return {QStringLiteral("1. 存在审核中的提现订单。"),
                QStringLiteral("2. 微信提现已通过审核，但尚未完成确认到账。"),
                QStringLiteral("3. 微信与墨舟账号绑定后未达到7天。")};
    if (_type == kUnbindAlipay)
        return {QStringLiteral("1. 存在审核中的提现订单。"),
                QStringLiteral("2. 支付宝与墨舟账号绑定后未达到7天。")};
    return {};
}

// The kind is tested together with the busy flag, so past this guard "not WeChat" can only mean
// Alipay, and the plain else below relies on that.
QCoro::Task<void> UnbindLogic::unbind() {
    const bool weChat = _type == kUnbindWeChat;
    if (_busy || (!weChat && _type != kUnbindAlipay))
        co_return;
    const QPointer<UnbindLogic> self(this);
    _busy = true;
    update();
    std::optional<bool> done;
    if (weChat)
        done = co_await accountSettingsApi().cancelBindWx();
    else
        done = co_await accountSettingsApi().cancelBindAlipay();
    // The page can be closed during the request. The logic may then be gone, and going back would
    // leave whichever page is open by now.
    if (!self)
        co_return;
    // Busy is cleared for every outcome, so after a refusal or an empty result the button can be
    // used again.
    self->_busy = false;
    self->update();
    if (done && *done)
        navigation().back();
    // A refusal (one of the conditions above) has been shown by the request layer; the page stays.
}

UnbindView::UnbindView(UnbindLogic* logic, QWidget* parent) : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("unbindView"));
    setAutoFillBackground(true);
    fillBackground(this, settings_style::card());
    QVBoxLayout* l = blocks::columnOf(this);
    const QString type = logic ? logic->type() : QString();
    l->addWidget(new TitleBar(type + QStringLiteral("解绑"), this));
    auto* body = new QWidget(this);
    QVBoxLayout* bl = blocks::columnOf(body, 24, QMargins(24, 24, 24, 24));
    if (logic && !logic->text().isEmpty()) {
        QLabel* heading = textLabel(logic->text(), 16, settings_style::ink(), true, body);
        heading->setObjectName(QStringLiteral("unbindHeading"));
        heading->setWordWrap(true);
        bl->addWidget(heading);
    }
    if (logic) {
        for (const QString& line : logic->dec()) {
            QLabel* condition = textLabel(line, 16, settings_style::ink(), body);
            condition->setObjectName(QStringLiteral("unbindCondition"));
            condition->setWordWrap(true);
            bl->addWidget(condition);
        }
    }
    bl->addStretch(1);
    _confirm = settings_ui::filledButton(QStringLiteral("确认解绑"), settings_style::accent, 48, 8, 16,
                                         settings_style::onAccent, body);
    _confirm->setObjectName(QStringLiteral("confirmUnbindButton"));
    bl->addWidget(_confirm);
    l->addWidget(body, 1);
    connect(_confirm, &QPushButton::clicked, this, [this] { confirm(); });
    if (!logic)
        return;
    QPushButton* button = _confirm;
    // The button follows the logic through a guarded pointer and is disabled when the logic is
    // gone.
    const QPointer<UnbindLogic> c(logic);
    follow(logic, button, [button, c] { settings_ui::setButtonEnabled(button, c && !c->busy()); });
}

// Opens no dialog while a release is running. The dialog can stay open longer than the logic
// lives, so its callback tests a guarded pointer; unbind() then checks the busy flag once more for
// itself.
void UnbindView::confirm() {
    if (!_logic || _logic->busy())
        return;
    const QPointer<UnbindLogic> c(_logic);
    showConfirmDialog(this, QStringLiteral("确认解绑") + _logic->type() + QStringLiteral("吗？"), [c] {
        if (c)
            spawn(c->unbind());
    });
}

} // namespace kavri

#include "moc_unbind.cpp"

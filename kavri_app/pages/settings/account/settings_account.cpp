/*
 * Builds three account pages and runs the account deletion. The security page only leads to other
 * routes. The logout page shows the notices and owns the deletion logic; its button opens a
 * question, and the confirming answer there starts the coroutine that asks the server, clears the
 * sign-in and replaces the routes. The phone page is a form without any action behind it. The
 * logic is held through guarded pointers, because the dialog and the request can both outlast the
 * page.
 */
#include "kavri_app/pages/settings/account/settings_account.h"

#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_account_settings.h"
#include "kavri_app/theme/settings_style.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

// These pages are registered without a controller binding; the logout page makes and owns its
// logic itself.
const PageRegistered kSettingsAccount = registerPage<SettingsAccount>(PageName::SettingsAccount);
const PageRegistered kAccountLogout = registerPage<AccountLogout>(PageName::AccountLogout);
const PageRegistered kAccountUpdatePhone = registerPage<AccountUpdatePhone>(PageName::AccountUpdatePhone);

// The top margin of 24 belongs to the line itself, so the callers stack headings and notices
// without adding spacing between them.
QLabel* noticeLine(const QString& text, bool bold, QWidget* parent) {
    QLabel* l = textLabel(text, 16, settings_style::ink(), bold, parent);
    l->setWordWrap(true);
    l->setContentsMargins(0, 24, 0, 0);
    return l;
}

// "确认注销？" with its two actions one under the other; only "注销账号" goes on.
QWidget* deletionQuestion(const PanelClose& close, const std::function<void()>& onDelete) {
    auto* surface = new DialogSurface(settings_style::card(), 12, 12);
    surface->setObjectName(QStringLiteral("deletionDialog"));
    QVBoxLayout* l = blocks::columnOf(surface, 0, QMargins(0, 20, 0, 0));
    QLabel* title = textLabel(QStringLiteral("确认注销？"), 17, settings_style::ink(), true, surface);
    title->setAlignment(Qt::AlignCenter);
    l->addWidget(title);
    QLabel* content =
        textLabel(QStringLiteral("注销了账号，数据将无法找回"), 14, settings_style::secondary(), surface);
    content->setAlignment(Qt::AlignCenter);
    content->setContentsMargins(16, 10, 16, 20);
    l->addWidget(content);
    // Both buttons share one gate, so the first click on either settles the question and a second
    // click, on the same or the other button, does nothing. It is a shared pointer because the
    // click handlers live on after this function returns.
    auto gate = std::make_shared<OnceGate>();
    // This helper may capture by reference since it is called only below, within this function.
    // The click handler inside it copies what it needs, as it runs much later.
    const auto action = [&](const QString& text, QColor ink, const QString& name, bool goesOn) {
        auto* b = new DialogTextButton(text, ink, pixelFont(16), surface);
        b->setObjectName(name);
        b->setFixedHeight(50);
        b->setStyleSheet(QStringLiteral("border-top:0.5px solid %1;").arg(settings_style::border.name()));
        QObject::connect(b, &QAbstractButton::clicked, surface, [close, onDelete, goesOn, gate] {
            if (!gate->pass())
                return;
            // The dialog is closed before the deletion starts, so the loading overlay does not
            // come up together with an open question.
            close();
            if (goesOn)
                onDelete();
        });
        auto* line = new QWidget(surface);
        line->setFixedHeight(1);
        line->setAutoFillBackground(true);
        fillBackground(line, settings_style::border);
        l->addWidget(line);
        l->addWidget(b);
    };
    action(QStringLiteral("注销账号"), settings_style::danger, QStringLiteral("deleteAccountButton"), true);
    action(QStringLiteral("取消"), settings_style::primary, QStringLiteral("cancelDeletionButton"), false);
    return cappedDialog(surface);
}

} // namespace

// ---- account security ------------------------------------------------------------------------

SettingsAccount::SettingsAccount(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("settingsAccount"));
    setAutoFillBackground(true);
    fillBackground(this, settings_style::page());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(QStringLiteral("账号安全"), this));
    auto* card = new blocks::Card(QColor(), this, 0);
    QVBoxLayout* cl = blocks::columnOf(card);
    // Labels are read as UTF-8 because they hold Chinese text; the routes are plain ASCII, so
    // Latin-1 is enough for them.
    const struct {
        const char* label;
        const char* route;
    } rows[] = {
        {"地址管理", "/settings/address"},
        {"修改密码", "/settings/password/update"},
        {"绑定信息", "/settings/binding"},
        {"注销账号", "/settings/account/logout"},
    };
    for (const auto& r : rows) {
        // The row's handler keeps its own copy of the route, since the loop variable is gone by
        // the time of a tap.
        const QString route = QString::fromLatin1(r.route);
        cl->addWidget(settings_ui::entryRow(
            QString::fromUtf8(r.label), [route] { navigation().toNamed(route); }, card));
    }
    l->addSpacing(settings_style::groupGap);
    l->addWidget(card);
    l->addStretch(1);
}

// ---- the deletion ------------------------------------------------------------------------------

const QStringList& AccountDeletionLogic::afterDeletionNotices() {
    // The list is built on the first call and lives until the program ends, so the returned
    // reference stays valid for callers.
    static const QStringList notices{
        QStringLiteral("1. 所有账号相关信息将被永久删除，包括但不限于动态、作品、商品、订单信息等内容。"),
        QStringLiteral("2. 账号绑定的手机号、微信账号、支付宝账号将自动解绑。"),
        QStringLiteral("3. 账号注销后30天内无法使用该手机号重新注册。"),
    };
    return notices;
}

const QStringList& AccountDeletionLogic::conditionNotices() {
    static const QStringList notices{
        QStringLiteral("1. 账号当前无进行中的订单，且近30天内无任何交易记录。"),
        QStringLiteral("2. 账号财产已全部结清，账户钱包内无未提现的保证金及余额。"),
        QStringLiteral("3. 账号无正在进行中的仲裁、投诉及举报事项。"),
        QStringLiteral("4. 账号当前无任何封禁状态。"),
    };
    return notices;
}

QCoro::Task<void> AccountDeletionLogic::accountDeletion() {
    // A second call while a run is under way ends here, before it can show another overlay or send
    // another request.
    if (_deleting)
        co_return;
    _deleting = true;
    // The page, and the logic with it, may be destroyed while the server answers; after the wait
    // the member is reached only through this pointer.
    const QPointer<AccountDeletionLogic> self(this);
    feedback().showLoading(QStringLiteral("注销中"));
    const std::optional<bool> done = co_await accountSettingsApi().accountDeletion();
    // No answer and an answer of false are both a refusal. The overlay is removed even if the
    // logic is gone, and the flag is cleared so that the user can try again.
    if (!(done && *done)) {
        // The request layer has shown the server's reason; the page stays as it was.
        feedback().dismissLoading();
        if (self)
            self->_deleting = false;
        co_return;
    }
    // From here on no member is touched, so sign-out and navigation finish even when the page has
    // gone. The flag stays set on purpose of order: a run that succeeded is never followed by
    // another on the same logic.
    co_await ZorvConfig::deleteAuthentication();
    settings_ui::SchedulerPause pause{1000};
    co_await pause;
    feedback().dismissLoading();
    // The overlay goes first and the routes are replaced last, so the sign-in page does not appear
    // underneath it.
    navigation().offAllNamed(QStringLiteral("/login/password"));
}

AccountLogout::AccountLogout(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("accountLogout"));
    setAutoFillBackground(true);
    fillBackground(this, settings_style::page());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(QStringLiteral("账号注销"), this));
    // Made without a parent; it is handed to the scrolling column at the end of the constructor.
    auto* content = new QWidget;
    QVBoxLayout* cl = blocks::columnOf(content, 0, QMargins(24, 24, 24, 24));
    QLabel* heading = textLabel(QStringLiteral("在您确定注销前，请仔细阅读以下内容"), 21,
                                settings_style::ink(), true, content);
    heading->setWordWrap(true);
    cl->addWidget(heading);
    cl->addWidget(noticeLine(QStringLiteral("账号注销后须知："), true, content));
    for (const QString& n : AccountDeletionLogic::afterDeletionNotices())
        cl->addWidget(noticeLine(n, false, content));
    cl->addWidget(noticeLine(QStringLiteral("注销申请生效需满足以下安全条件："), true, content));
    for (const QString& n : AccountDeletionLogic::conditionNotices())
        cl->addWidget(noticeLine(n, false, content));
    cl->addSpacing(36);
    QPushButton* confirm = settings_ui::filledButton(QStringLiteral("确认注销"), settings_style::primary, 48,
                                                     8, 18, settings_style::onAccent, content);
    confirm->setObjectName(QStringLiteral("confirmDeletionButton"));
    connect(confirm, &QPushButton::clicked, this, [this] { askToDelete(); });
    cl->addWidget(confirm);
    cl->addStretch(1);
    l->addWidget(settings_ui::scrollColumn(content, this), 1);
}

// The question is shown for this page, and its answer reaches the logic through a guarded pointer:
// if the page was destroyed meanwhile, confirming starts nothing.
void AccountLogout::askToDelete() {
    const QPointer<AccountDeletionLogic> logic(_logic.get());
    showDialogFor(this, [logic](PanelClose close) {
        return deletionQuestion(close, [logic] {
            if (logic)
                spawn(logic->accountDeletion());
        });
    });
}

// ---- the phone change ----------------------------------------------------------------------------

AccountUpdatePhone::AccountUpdatePhone(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("accountUpdatePhone"));
    setAutoFillBackground(true);
    fillBackground(this, settings_style::card());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(QString(), this));
    auto* body = new QWidget(this);
    QVBoxLayout* bl = blocks::columnOf(body, 0, QMargins(24, 48, 24, 48));
    bl->addWidget(textLabel(QStringLiteral("更换手机号"), 28, settings_style::ink(), true, body));
    bl->addSpacing(12);
    bl->addWidget(textLabel(QStringLiteral("更换新手机号后，请重新登录APP"), 14, settings_style::hint, body));
    bl->addSpacing(48);
    _phone = new QLineEdit(body);
    _phone->setObjectName(QStringLiteral("newPhoneField"));
    _phone->setPlaceholderText(QStringLiteral("请输入手机号码"));
    // The length limit sits here because the pattern below only restricts the kind of character.
    // It accepts any number of digits, none included, so the field can be emptied again.
    _phone->setMaxLength(kPhoneLimit);
    _phone->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), _phone));
    _phone->setFixedHeight(50);
    // The placeholders are filled by number, not by where they stand: %1 is the border, %2 the
    // border in focus and %3 the text, although %3 appears first of the last two.
    _phone->setStyleSheet(QStringLiteral("QLineEdit{border:2px solid %1;border-radius:8px;padding:0 12px;"
                                         "background:transparent;color:%3;}"
                                         "QLineEdit:focus{border-color:%2;}")
                              .arg(settings_style::border.name(), settings_style::primary.name(),
                                   settings_style::ink().name()));
    bl->addWidget(_phone);
    bl->addSpacing(36);
    // The change itself is not offered yet: the binding page changes the number.
    QPushButton* change = settings_ui::filledButton(QStringLiteral("更换"), settings_style::primary, 48, 8,
                                                    18, settings_style::onAccent, body);
    change->setObjectName(QStringLiteral("changePhoneButton"));
    // It has no action, and so takes no press and shows no hand.
    change->setEnabled(false);
    bl->addWidget(change);
    bl->addStretch(1);
    l->addWidget(body, 1);
}

} // namespace kavri

#include "moc_settings_account.cpp"

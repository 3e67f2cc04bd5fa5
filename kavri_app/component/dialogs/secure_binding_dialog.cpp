/*
 * Builds the binding card and shows it over a window. A tap on a row starts a coroutine on the
 * logic object or goes to the wallet, and closes the panel in both cases. The view keeps the logic
 * through a guarded pointer: an object passed in is borrowed, while one registered here leaves the
 * container with the view. The prompt installer hands ApiService a callback that opens the same
 * dialog, so it must run before a request can bring the dialog up.
 */
#include "kavri_app/component/dialogs/secure_binding_dialog.h"
#include "kavri_app/theme/brand_palette.h"

#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/manager/account/secure_binding_dialog_logic.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/theme/control_colors.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kavri {

namespace {

const QColor kBindingRed{brand::red};
// The bytes read as AARRGGBB and QColor ignores the alpha byte here, so this is an opaque grey
// with 85 in each channel.
const QColor kBindingText{QRgb(0xFF555555)};

QFont bindingFont(int px, bool bold = false) {
    QFont f = QApplication::font();
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

} // namespace

SecureBindingDialogView::SecureBindingDialogView(PanelClose close, SecureBindingDialogLogic* logic,
                                                 QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("secureBindingDialog"));
    // The container owns the object made by the factory, and find needs the registration just
    // before it. The flag tells the destructor to undo that registration.
    if (!_logic) {
        di().lazyPut<SecureBindingDialogLogic>(
            [] { return std::make_unique<SecureBindingDialogLogic>(&ApiService::instance()); });
        _logic = di().find<SecureBindingDialogLogic>();
        _ownsLogic = true;
    }
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(41, 0, 41, 0);
    outer->setSpacing(0);

    auto* card = new DialogSurface(controls::isDark() ? QColor(QRgb(0xFF2A2B30)) : QColor(Qt::white), 12, 0);
    auto* cl = new QVBoxLayout(card);
    cl->setContentsMargins(16, 10, 16, 20);
    cl->setSpacing(8);
    auto* head = new QHBoxLayout;
    // An invisible twin of the close button keeps the title centred.
    auto* twin = new QWidget;
    twin->setFixedSize(28, 28);
    head->addWidget(twin);
    head->addWidget(dialogLabel(QStringLiteral("安全绑定"), controls::textPrimary(), bindingFont(16, true)),
                    1, Qt::AlignCenter);
    auto* x = new DialogTextButton(QStringLiteral("✕"), controls::textSecondary(), bindingFont(16));
    x->setObjectName(QStringLiteral("secureBindingClose"));
    x->setFixedSize(28, 28);
    connect(x, &QAbstractButton::clicked, this, [close] { close(); });
    _closeButton = x;
    head->addWidget(x);
    cl->addLayout(head);

    // Guarded copy for the handlers: if the logic is destroyed while the dialog is up, a tap just
    // closes.
    QPointer<SecureBindingDialogLogic> l = _logic;
    struct Row {
        QString label, status, button;
        std::function<void()> action;
    };
    const Row rows[] = {
        {QStringLiteral("支付宝账号"), QStringLiteral("未绑定"), QStringLiteral("前往绑定"),
         [l, close] {
             // The binding starts before close(), because closing can destroy the view and with it
             // an owned logic; l would then be null and nothing would start.
             if (l)
                 spawn(l->bindAli());
             close();
         }},
        {QStringLiteral("微信账号"), QStringLiteral("未绑定"), QStringLiteral("前往绑定"),
         [l, close] {
             if (l)
                 spawn(l->bindWx());
             close();
         }},
        {QStringLiteral("保证金"), QStringLiteral("1元"), QStringLiteral("前往钱包"),
         [close] {
             // Nothing after close() uses a capture or the view, so the route opens even when
             // closing has removed the dialog.
             close();
             navigation().toNamed(QStringLiteral("/mine/wallet"));
         }},
    };
    const QColor rowText = controls::isDark() ? controls::textSecondary() : kBindingText;
    for (const Row& r : rows) {
        auto* line = new QHBoxLayout;
        line->setSpacing(0);
        // The stretches 83, 59 and 103 are shares of 245, so the columns line up from row to row
        // as far as minimum widths allow.
        line->addWidget(dialogLabel(r.label, rowText, bindingFont(14)), 83);
        line->addWidget(dialogLabel(r.status, rowText, bindingFont(14)), 59);
        auto* button = new DialogTextButton(r.button, kBindingRed, bindingFont(14));
        // The rows' buttons share this name; actionFor finds them by it and tells them apart by
        // the label property.
        button->setObjectName(QStringLiteral("secureBindingAction"));
        button->setProperty("label", r.label);
        button->setOutline(kBindingRed, 13);
        button->setFixedSize(84, 28);
        // connect copies the action, so it outlives the local rows array.
        connect(button, &QAbstractButton::clicked, this, r.action);
        auto* right = new QHBoxLayout;
        right->addStretch(1);
        right->addWidget(button);
        line->addLayout(right, 103);
        cl->addSpacing(4);
        cl->addLayout(line);
    }
    outer->addWidget(card);
    // The outer layout has no spacing, so the card and this red foot meet edge to edge as one
    // panel.
    auto* foot = new DialogSurface(kBindingRed, 0, 12);
    auto* fl = new QHBoxLayout(foot);
    fl->setContentsMargins(12, 10, 12, 10);
    QLabel* note =
        dialogLabel(QStringLiteral("需要达成以上任一条件才可以使用私信评论功能"), Qt::white, bindingFont(12));
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    fl->addWidget(note);
    outer->addWidget(foot);
}

SecureBindingDialogView::~SecureBindingDialogView() {
    // The logic goes with the dialog; a WeChat request it started keeps its own listener.
    if (_ownsLogic && _logic)
        di().remove<SecureBindingDialogLogic>();
}

// Compares the whole label text and gives nullptr when no row has it.
QWidget* SecureBindingDialogView::actionFor(const QString& label) const {
    for (QWidget* w : findChildren<QWidget*>(QStringLiteral("secureBindingAction")))
        if (w->property("label").toString() == label)
            return w;
    return nullptr;
}

void showSecureBindingDialog(QWidget* context, SecureBindingDialogLogic* logic) {
    // Should the given logic be destroyed before the builder runs, data() is null and the view
    // registers its own.
    QPointer<SecureBindingDialogLogic> given = logic;
    const bool shared = logic != nullptr;
    showDialogFor(
        context,
        [given, shared](PanelClose close) -> QWidget* {
            return new SecureBindingDialogView(std::move(close), shared ? given.data() : nullptr);
        },
        true);
}

void installSecureBindingPrompt() {
    ApiService::setSecureBindingPrompt([] {
        // activeWindow() is null while no window of the application has focus, so a top-level
        // widget stands in; with none at all, nothing is shown.
        QWidget* window = QApplication::activeWindow();
        if (!window && !QApplication::topLevelWidgets().isEmpty())
            window = QApplication::topLevelWidgets().first();
        if (window)
            showSecureBindingDialog(window);
    });
}

} // namespace kavri

#include "moc_secure_binding_dialog.cpp"

/*
 * Builds the settings menu: groups of rows that lead to other routes, a row that checks for an
 * update, and a sign-out bar fixed below the scrolling part. onInit starts a silent check and a
 * tap on the row starts an explicit one; both run through check and checkNow, which compare the
 * server's answer with the running version and build. A newer release sets the version flag and
 * notifies kVersionId, which the page follows to show its mark. Signing out deletes the stored
 * authentication first and replaces the routes afterwards.
 */
#include "kavri_app/pages/settings/index/settings_index.h"

#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/config/app_settings.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/settings/common/settings_widgets.h"
#include "kavri_app/request/exception.h"
#include "kavri_app/request/exception_handler.h"
#include "kavri_app/request/request.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_account_settings.h"
#include "kavri_app/theme/settings_style.h"
#include "kavri_app/utils/other_utils.h"
#include "kavri_app/utils/route_builder.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <functional>

namespace kavri {

namespace {

// The registration is a side effect of initialising this constant; nothing else in this source
// reads it.
const PageRegistered kSettingsIndexPage = registerPage<SettingsIndexPage, SettingsIndexController>(
    PageName::SettingsIndexPage, BindingName::SettingsIndexBinding);

// The value held by ZorvConfig wins, and AppSettings supplies one only while that is unset.
// ownBuild follows the same rule, so the comparison in checkNow has both a version and a build to
// work with.
QString ownVersion() {
    return ZorvConfig::appVersion().value_or(AppSettings::appVersion());
}

QString ownBuild() {
    return ZorvConfig::appBuildNumber().value_or(AppSettings::buildNumber());
}

} // namespace

void SettingsIndexController::onInit() {
    Controller::onInit();
    // Spawned rather than awaited, so the page can be used while the answer is out.
    spawn(pullData());
}

QCoro::Task<void> SettingsIndexController::pullData() {
    // Passes a guarded pointer instead of this, because the controller can be destroyed while the
    // request is out. The flag decides whether an up-to-date result is announced.
    return check(QPointer<SettingsIndexController>(this), false);
}

QCoro::Task<void> SettingsIndexController::getAppPackageConfig() {
    return check(QPointer<SettingsIndexController>(this), true);
}

// Inside the request wrapper, so a version text that is no number is reported there and the page
// goes on.
QCoro::Task<void> SettingsIndexController::check(QPointer<SettingsIndexController> self, bool explicitly) {
    // The lambda is not a coroutine itself. It calls checkNow, which takes its parameters by value
    // and so keeps its own copies in its frame; nothing refers back to the captures once the call
    // has returned.
    std::function<QCoro::Task<void>()> action = [self, explicitly] { return checkNow(self, explicitly); };
    QCoro::Task<void> run = request(std::move(action));
    co_await run;
}

QCoro::Task<void> SettingsIndexController::checkNow(QPointer<SettingsIndexController> self, bool explicitly) {
    std::optional<AppVersionEntity> answer = co_await accountSettingsApi().getAppPackageConfig();
    // self is null when the controller died during the wait, and an empty answer leaves nothing to
    // compare. Either case must end the check before a member is touched.
    if (!self || !answer)
        co_return; // the request layer has shown the failure
    // Stored before the comparison, so lastVersion() holds the server's answer even when its
    // version text cannot be read below.
    self->_lastVersion = answer;
    bool newer = false;
    // A version text that is no number is reported as the request layer reports a failure; it
    // is caught here rather than thrown through the coroutines.
    try {
        // Fields the server left out go in as empty text. The server's pair comes first and the
        // app's own pair second.
        newer = OtherUtils::isUpgrade(answer->var_name.value_or(QString()),
                                      answer->protocol.value_or(QString()), ownVersion(), ownBuild());
    } catch (const ApiException& e) {
        handleException(e);
        co_return;
    } catch (const std::exception& e) {
        // An exception of another kind is wrapped with code -1 and its text, so it takes the same
        // path as a request failure.
        handleException(ApiException(-1, errorText(e)));
        co_return;
    }
    // A newer release shows the mark after either kind of check, without a toast. When nothing is
    // newer, the explicit check says so and the silent one ends unseen.
    if (newer) {
        self->_versionFlag = QStringLiteral("1");
        self->update({kVersionId});
    } else if (explicitly) {
        feedback().toast(QStringLiteral("当前已经是最新版本了^_^"), ToastKind::Success);
    }
}

QString SettingsIndexController::feedbackRoute() {
    // Reads the account when it is called. The page's row calls it inside the tap handler, so the
    // route carries what ZorvConfig holds at that moment.
    return routeText(QStringLiteral("/message/chat"),
                     {{QStringLiteral("uid"), ZorvConfig::customerServiceUid()},
                      {QStringLiteral("pName"), ZorvConfig::customerServiceName()},
                      {QStringLiteral("from"), QStringLiteral("mine")}});
}

QCoro::Task<void> SettingsIndexController::signOut() {
    if (_signingOut)
        co_return;
    // Set before the first await and not taken back here, so a second tap during the sign-out
    // returns at the guard. No member is read after the await.
    _signingOut = true;
    update();
    co_await ZorvConfig::deleteAuthentication();
    // Every route goes, this page's with them.
    navigation().offAllNamed(QStringLiteral("/login/password"));
}

// ---- the page --------------------------------------------------------------------------------

SettingsIndexPage::SettingsIndexPage(SettingsIndexController* controller, QWidget* parent)
    : QWidget(parent), _c(controller) {
    setObjectName(QStringLiteral("settingsIndexPage"));
    setAutoFillBackground(true);
    fillBackground(this, settings_style::page());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(QStringLiteral("设置"), this));

    auto* content = new QWidget;
    QVBoxLayout* cl = blocks::columnOf(content, settings_style::groupGap, QMargins(0, 10, 0, 10));
    // The returned handler owns a copy of the route text, since the reference parameter is gone by
    // the time of the tap.
    const auto go = [](const QString& route) { return [route] { navigation().toNamed(route); }; };
    // Rows come in without a parent; the card adopts them and the column stacks them in the order
    // given.
    const auto group = [&](std::initializer_list<QWidget*> rows) {
        auto* card = new blocks::Card(QColor(), content, 0);
        QVBoxLayout* gl = blocks::columnOf(card);
        for (QWidget* row : rows) {
            row->setParent(card);
            gl->addWidget(row);
        }
        cl->addWidget(card);
    };
    group({settings_ui::entryRow(QStringLiteral("资料设置"), go(QStringLiteral("/mine/profile"))),
           settings_ui::entryRow(QStringLiteral("账号安全"), go(QStringLiteral("/settings/account")))});
    group({settings_ui::entryRow(QStringLiteral("自动回复设置"), go(QStringLiteral("/settings/autoreply")))});
    group({settings_ui::entryRow(QStringLiteral("隐私设置"), go(QStringLiteral("/settings/black")))});

    // The handlers below capture this guarded pointer and test it at the time of the tap, so a row
    // that outlives the controller does nothing.
    const QPointer<SettingsIndexController> c = _c;
    auto* mark = textLabel(QStringLiteral("新版本更新"), 12, settings_style::primary);
    mark->setObjectName(QStringLiteral("upgradeMark"));
    QWidget* update = settings_ui::entryRow(
        QStringLiteral("检查更新"),
        [c] {
            if (c)
                spawn(c->getAppPackageConfig());
        },
        nullptr, mark);
    auto* storageNote = textLabel(QStringLiteral("聊天记录、缓存清理"), 12, settings_style::secondary());
    group({settings_ui::entryRow(QStringLiteral("关于墨舟"), go(QStringLiteral("/settings/about"))), update,
           settings_ui::entryRow(QStringLiteral("建议与反馈"),
                                 [] { navigation().toNamed(SettingsIndexController::feedbackRoute()); }),
           settings_ui::entryRow(QStringLiteral("存储空间"), go(QStringLiteral("/settings/storageSpace")),
                                 nullptr, storageNote)});
    cl->addStretch(1);
    l->addWidget(settings_ui::scrollColumn(content, this), 1);
    l->addWidget(buttonBottom());
    // Tied to kVersionId, the id checkNow notifies after setting the flag to "1"; with another id
    // here, a find would not reach the mark.
    if (_c)
        follow(
            _c, mark, [mark, c] { mark->setVisible(c && c->versionFlag() == QStringLiteral("1")); },
            SettingsIndexController::kVersionId);
}

QWidget* SettingsIndexPage::buttonBottom() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("signOutBar"));
    bar->setAutoFillBackground(true);
    fillBackground(bar, settings_style::card());
    bar->setFixedHeight(settings_style::bottomBarHeight);
    QHBoxLayout* bl = blocks::rowOf(bar);
    auto* out = new QPushButton(QStringLiteral("退出登录"), bar);
    out->setObjectName(QStringLiteral("signOutButton"));
    out->setFlat(true);
    out->setCursor(Qt::PointingHandCursor);
    out->setFont(pixelFont(16));
    // The colour is written into the style sheet as text while the bar is built, so a later change
    // of ink() does not reach this button by itself.
    out->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;color:%1;}")
                           .arg(settings_style::ink().name()));
    bl->addWidget(out, 1);
    const QPointer<SettingsIndexController> c = _c;
    connect(out, &QPushButton::clicked, this, [c] {
        if (c)
            spawn(c->signOut());
    });
    return bar;
}

} // namespace kavri

#include "moc_settings_index.cpp"

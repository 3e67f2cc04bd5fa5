/*
 * Holds two pages: the privacy switches with the entries to the block lists, and one paged block
 * list that serves both kinds. A switch tap sends the wanted value through PrivacySwitches, which
 * stores it and updates the held member record after the server accepted it, then signals the page
 * to redraw. The list controller takes its kind from the route and passes it with each load and
 * release. A release is announced on the event bus, and the controller's own subscription reloads
 * the list, so no row is removed by hand. The subscription lasts from onInit() to onClose().
 */
#include "kavri_app/pages/settings/black/settings_black.h"

#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/component/widgets/small_controls.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/manager/user_manager.h"
#include "kavri_app/models/member_self_entity.h"
#include "kavri_app/pages/settings/common/settings_widgets.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_account_settings.h"
#include "kavri_app/theme/settings_style.h"
#include "kavri_app/utils/route_builder.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kavri {

namespace {

const PageRegistered kSettingsBlackPage = registerPage<SettingsBlack>(PageName::SettingsBlack);
// The list page is created through fromRoute because its controller needs the route's type before
// the first load.
const PageRegistered kSettingsListBlackPage =
    registerPage<SettingsListBlackPage, SettingsListBlackController>(PageName::SettingsListBlackPage,
                                                                     BindingName::SettingsListBlackBinding,
                                                                     &SettingsListBlackController::fromRoute);

// Writes one privacy field into the held member record, as the server now has it.
QCoro::Task<void> holdPrivacyField(bool online, QString value) {
    // The record is fetched here, after the server's answer, and not before the request, so
    // changes made to it in the meantime are kept. With no member held there is nothing to update.
    const UserManager::Pointer held = UserManager::instance().user();
    if (!held)
        co_return;
    // Works on a copy: others may share the held record, and they go on reading an unchanged
    // object until setUser() puts the new one in place.
    auto changed = std::make_shared<MemberSelfEntity>(*held);
    if (online)
        changed->IsShowOnline = value;
    else
        changed->IsOpenDown = value;
    co_await UserManager::instance().setUser(std::move(changed));
}

QWidget* privacySection(const QString& title, QWidget* parent) {
    QLabel* l = textLabel(title, 12, settings_style::secondary(), parent);
    l->setContentsMargins(settings_style::inset, 14, settings_style::inset, 6);
    return l;
}

// One blocked member: the face (to the creator's page), the name and the release.
class BlockedMemberRow final : public BoundRow<BlackListModel> {
public:
    // The row keeps a guarded pointer to the list's controller. Once that is gone, the release
    // text is bound as empty and a tap on it does nothing.
    explicit BlockedMemberRow(QPointer<SettingsListBlackController> owner) : _owner(std::move(owner)) {
        setObjectName(QStringLiteral("blockedMemberRow"));
        auto* card = new blocks::Card(QColor(), this, 0);
        card->setFixedHeight(45);
        // The 2 pixels below the 45 pixel card form the gap between rows, so a row takes 47 pixels
        // in height.
        blocks::columnOf(this, 0, QMargins(0, 0, 0, 2))->addWidget(card);
        QHBoxLayout* l =
            blocks::rowOf(card, 10, QMargins(settings_style::inset, 0, settings_style::inset, 0));
        _face = blocks::tapBox([this] { openCreator(); }, card);
        _face->setObjectName(QStringLiteral("blockedFace"));
        _face->setFixedSize(28, 28);
        l->addWidget(_face);
        _name = textLabel(QString(), 14, settings_style::ink(), card);
        _name->setObjectName(QStringLiteral("blockedName"));
        l->addWidget(_name, 1);
        auto* release = blocks::tapBox([this] { releaseMember(); }, card);
        release->setObjectName(QStringLiteral("releaseButton"));
        _release = textLabel(QString(), 13, settings_style::primary, release);
        _release->setStyleSheet(QStringLiteral("color:%1;").arg(settings_style::primary.name()));
        blocks::rowOf(release)->addWidget(_release);
        l->addWidget(release);
    }
    // Can run again on the same row with another member, so it overwrites the texts and the stored
    // member that both tap handlers read.
    void bind(const BlackListModel& member, int) override {
        _member = member;
        _name->setText(member.mbr_FirstName.value_or(QString()));
        _release->setText(_owner ? _owner->releaseText() : QString());
        // The avatar is rebuilt only when the picture address changes. The second test covers the
        // first bind of a member without a picture: the address is empty on both sides, yet no
        // avatar exists so far.
        if (_faceUrl != member.mbr_Pic.value_or(QString()) || !_avatar) {
            blocks::retire(_avatar);
            _faceUrl = member.mbr_Pic.value_or(QString());
            AvatarOptions o;
            o.width = 28;
            o.height = 28;
            o.cir = 14;
            _avatar = ImageHelper::avatar(blocks::picture(_faceUrl), o);
            _avatar->setParent(_face);
            // Lets clicks pass through the picture to the tap box beneath it, which opens the
            // creator's page.
            _avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
            _avatar->setGeometry(0, 0, 28, 28);
            _avatar->show();
        }
    }

private:
    void openCreator() {
        navigation().toNamed(routeText(QStringLiteral("/painter/detail"),
                                       {{QStringLiteral("id"), _member.mbr_id.value_or(QString())},
                                        {QStringLiteral("timeTag"), UtilsHelper::currentTimeMillis()}}));
    }
    void releaseMember() {
        if (_owner)
            spawn(_owner->doRemoveBlack(_member.mbr_id.value_or(QString()), _owner->type()));
    }

    QPointer<SettingsListBlackController> _owner;
    BlackListModel _member;
    TapArea* _face;
    QWidget* _avatar = nullptr;
    QString _faceUrl;
    QLabel* _name;
    QLabel* _release;
};

} // namespace

// ---- the switches ----------------------------------------------------------------------------------

PrivacySwitches::PrivacySwitches() {
    // The switches start from the held record. A missing member or an unset field leaves the
    // default of that value.
    if (const UserManager::Pointer held = UserManager::instance().user()) {
        _online = held->IsShowOnline.value_or(_online);
        _openDown = held->IsOpenDown.value_or(_openDown);
    }
}

// While one request is out a tap on either switch is dropped, since both setters share the busy
// flag. The value changes only after acceptance, so the switch does not move ahead of the server.
QCoro::Task<void> PrivacySwitches::setOnlineVisible(bool on) {
    if (_busy)
        co_return;
    const QPointer<PrivacySwitches> self(this);
    const QString value = on ? QStringLiteral("1") : QStringLiteral("0");
    _busy = true;
    const std::optional<bool> done = co_await accountSettingsApi().setOnline(value);
    if (!self)
        co_return;
    self->_busy = false;
    // The switch and the held record follow only what the server took; a refusal leaves both.
    if (done && *done) {
        self->_online = value;
        co_await holdPrivacyField(true, value);
    }
    // Tested a second time because storing the record suspends again. The signal is sent after a
    // refusal too, and the page then redraws the old value.
    if (self)
        Q_EMIT self->changed();
}

// The stored value is the reverse of the switch: it says whether saving is open, while the row
// says it is forbidden. With openDown() at "1" the row shows off; a tap passes true, "0" is sent,
// and once accepted the row shows on.
QCoro::Task<void> PrivacySwitches::setSavingForbidden(bool on) {
    if (_busy)
        co_return;
    const QPointer<PrivacySwitches> self(this);
    const QString value = on ? QStringLiteral("0") : QStringLiteral("1");
    _busy = true;
    const std::optional<bool> done = co_await accountSettingsApi().setOpenDown(value);
    if (!self)
        co_return;
    self->_busy = false;
    if (done && *done) {
        self->_openDown = value;
        co_await holdPrivacyField(false, value);
    }
    if (self)
        Q_EMIT self->changed();
}

SettingsBlack::SettingsBlack(QWidget* parent) : QWidget(parent), _switches(new PrivacySwitches) {
    _switches->setParent(this);
    setObjectName(QStringLiteral("settingsBlack"));
    setAutoFillBackground(true);
    fillBackground(this, settings_style::page());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(QStringLiteral("屏蔽设置"), this));
    l->addWidget(privacySection(QStringLiteral("设置状态"), this));
    auto* states = new blocks::Card(QColor(), this, 0);
    QVBoxLayout* sl = blocks::columnOf(states);
    const QPointer<PrivacySwitches> sw = _switches;
    // Builds one tappable row and hands back an empty 39 by 24 box through the pointer argument,
    // which rebuild() fills with the switch icon. The label and the box ignore the mouse, so a
    // click anywhere on the row reaches its tap handler.
    const auto switchRow = [&](const QString& label, const QString& name, QWidget** box,
                               std::function<void()> tap) {
        auto* row = blocks::tapBox(std::move(tap), states);
        row->setObjectName(name);
        row->setFixedHeight(settings_style::rowHeight);
        QHBoxLayout* rl = blocks::rowOf(row, 6, QMargins(settings_style::inset, 0, settings_style::inset, 0));
        QLabel* text = textLabel(label, settings_style::labelSize, settings_style::ink(), row);
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        rl->addWidget(text, 1);
        *box = new QWidget(row);
        (*box)->setFixedSize(39, 24);
        (*box)->setAttribute(Qt::WA_TransparentForMouseEvents);
        rl->addWidget(*box);
        sl->addWidget(row);
    };
    // The wanted state is worked out at the moment of the tap from the current value, so the
    // handler stays right after each change.
    switchRow(QStringLiteral("我的网络状态可见"), QStringLiteral("onlineSwitch"), &_onlineBox, [sw] {
        if (sw)
            spawn(sw->setOnlineVisible(sw->online() != QLatin1String("1")));
    });
    switchRow(QStringLiteral("图片不允许被保存"), QStringLiteral("openDownSwitch"), &_downBox, [sw] {
        if (sw)
            spawn(sw->setSavingForbidden(sw->openDown() != QLatin1String("0")));
    });
    l->addWidget(states);
    l->addWidget(privacySection(QStringLiteral("屏蔽设置"), this));
    auto* lists = new blocks::Card(QColor(), this, 0);
    QVBoxLayout* ll = blocks::columnOf(lists);
    ll->addWidget(settings_ui::entryRow(
        QStringLiteral("黑名单设置"),
        [] { navigation().toNamed(QStringLiteral("/settings/black/list/black")); }, lists));
    ll->addWidget(settings_ui::entryRow(
        QStringLiteral("私信屏蔽名单"),
        [] { navigation().toNamed(QStringLiteral("/settings/black/list/chatblack")); }, lists));
    l->addWidget(lists);
    l->addStretch(1);
    // The first rebuild() is called by hand, as the boxes are still empty and the signal comes
    // only after a request.
    connect(_switches, &PrivacySwitches::changed, this, [this] { rebuild(); });
    rebuild();
}

void SettingsBlack::rebuild() {
    // Replaces the icon instead of changing it: the box's direct children are retired first, so
    // icons do not pile up. The knob fits the height exactly, 21 plus 1.5 above and below giving
    // 24.
    const auto place = [](QWidget* box, bool on, const QString& name) {
        for (QWidget* old : box->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            blocks::retire(old);
        SwitchIconOptions o;
        o.width = 39;
        o.height = 24;
        o.knobSize = 21;
        o.padding = 1.5;
        o.onColor = settings_style::accent;
        o.offColor = settings_style::switchOff;
        auto* icon = new CustomSwitchIcon(on, o, box);
        icon->setObjectName(name);
        icon->setGeometry(0, 0, 39, 24);
        icon->show();
    };
    place(_onlineBox, _switches->online() == QLatin1String("1"),
          _switches->online() == QLatin1String("1") ? QStringLiteral("switchOn")
                                                    : QStringLiteral("switchOff"));
    // On means "0" here, the opposite of the online row, to match setSavingForbidden().
    place(_downBox, _switches->openDown() == QLatin1String("0"),
          _switches->openDown() == QLatin1String("0") ? QStringLiteral("switchOn")
                                                      : QStringLiteral("switchOff"));
}

// ---- the block lists ---------------------------------------------------------------------------------

SettingsListBlackController::SettingsListBlackController(const QString& type)
    : _type(type == QLatin1String("chatblack") ? type : QStringLiteral("black")),
      _title(_type == QLatin1String("chatblack") ? QStringLiteral("私信屏蔽名单")
                                                 : QStringLiteral("黑名单")) {}

std::unique_ptr<SettingsListBlackController> SettingsListBlackController::fromRoute(const RouteInfo& route) {
    return std::make_unique<SettingsListBlackController>(routeParameter(route, QStringLiteral("type")));
}

// Reloads on both adding and removing, whichever page sent the event. The handler does not look at
// the kind of list, so an open list reloads for changes to the other kind as well.
void SettingsListBlackController::onInit() {
    PagingController::onInit();
    _events = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (e.isAnyOf({EventKind::painterAddBlack, EventKind::painterRemoveBlack}))
            spawn(refreshData());
    });
}

void SettingsListBlackController::onReady() {
    PagingController::onReady();
    spawn(refreshData());
}

// The subscription is dropped before the base class closes, so no event can start a reload on a
// controller that is shutting down.
void SettingsListBlackController::onClose() {
    EventBusUtils::instance().off(_events);
    PagingController::onClose();
}

QString SettingsListBlackController::releaseText() const {
    return _type == QLatin1String("chatblack") ? QStringLiteral("解除屏蔽") : QStringLiteral("解除黑名单");
}

std::unique_ptr<SettingsListBlackState> SettingsListBlackController::getState() {
    return std::make_unique<SettingsListBlackState>();
}

// The page index and the type go into the parameters before the await, and the controller is
// touched afterwards only if it still exists. The first-load mark is cleared for an empty result
// too, so a failed first request also counts as the first load.
QCoro::Task<std::optional<PagingData<BlackListModel>>> SettingsListBlackController::loadData() {
    const QPointer<SettingsListBlackController> self(this);
    const PagingParams params = PagingParams::create(QStringLiteral("BLACKLIST"), pagingState().pageIndex,
                                                     {{QStringLiteral("type"), _type}});
    std::optional<PagingData<BlackListModel>> page = co_await accountSettingsApi().getBlackList(params);
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

// Both arguments are taken by value because the coroutine goes on using them after the calling row
// may have been bound to another member or destroyed. The id kept in _releasing holds back
// releases from other rows as well until the answer is in.
QCoro::Task<void> SettingsListBlackController::doRemoveBlack(QString memberId, QString type) {
    // One release at a time: a second tap on the same row sends nothing more.
    if (!_releasing.isEmpty())
        co_return;
    const QPointer<SettingsListBlackController> self(this);
    _releasing = memberId;
    const std::optional<bool> done = co_await accountSettingsApi().doRemoveBlack(memberId, type);
    // Cleared before the result is examined, so a refusal does not block the next attempt.
    if (self)
        self->_releasing.clear();
    if (!(done && *done))
        co_return;
    feedback().toast(QStringLiteral("操作成功"), ToastKind::Success);
    // From here on no member is used, so the event goes out even if this list was closed meanwhile
    // and other listeners still learn of the release. An open list reloads through its own
    // subscription.
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::painterRemoveBlack, QStringLiteral("1")));
}

SettingsListBlackPage::SettingsListBlackPage(SettingsListBlackController* controller, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("settingsListBlackPage"));
    setAutoFillBackground(true);
    fillBackground(this, settings_style::page());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(controller ? controller->title() : QStringLiteral("黑名单"), this));
    const QPointer<SettingsListBlackController> owner(controller);
    RowSpec<BlackListModel> rows;
    // The index is not needed: a row is created empty and gets its member later through bind().
    // The guarded pointer is copied into each row.
    rows.create = [owner](int) { return new BlockedMemberRow(owner); };
    QWidget* list = buildRefreshList<BlackListModel, SettingsListBlackController>(std::move(rows));
    list->setObjectName(QStringLiteral("blockList"));
    l->addWidget(list, 1);
}

} // namespace kavri

#include "moc_settings_black.cpp"

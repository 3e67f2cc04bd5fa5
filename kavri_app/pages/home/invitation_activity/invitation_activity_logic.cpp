/*
 * Loads the campaign panel and the invited members in two independent coroutines and keeps them
 * with the chosen tab, calling update() so that the page can redraw. Binding an inviter and
 * claiming a reward go to the service and, on success, start both loads again. The coroutines that
 * await the service hold a QPointer to this object and test it before touching members again.
 */
#include "kavri_app/pages/home/invitation_activity/invitation_activity_logic.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/service/api_service_account_settings.h"
#include "kavri_app/utils/value_util.h"

#include <QPointer>

namespace kavri {

InvitationActivityLogic::InvitationActivityLogic() : _refreshController(new RefreshController(this)) {
    // The campaign is one screen: its end offers no loading of more.
    _refreshController->loadNoData();
}

void InvitationActivityLogic::onInit() {
    loadData();
}

void InvitationActivityLogic::loadData() {
    spawn(loadPanel());
    spawn(loadInvited());
}

QCoro::Task<void> InvitationActivityLogic::loadPanel() {
    const QPointer<InvitationActivityLogic> self(this);
    // Each load takes the next number. If a refresh starts load 2 while load 1 is waiting, the
    // answer to load 1 finds the counter at 2 and is dropped.
    const quint64 load = ++_panelLoads;
    std::optional<PanelAaarrrModel> answer = co_await accountSettingsApi().panelAaarrr();
    if (!self || self->isClosed() || load != self->_panelLoads)
        co_return;
    // A failed answer is stored as well: it empties the panel, so the task lists become empty and
    // the tab moves to 1.
    self->_panel = std::move(answer);
    ++self->_panelAnswers;
    // Without like tasks the page opens on the invitation tasks (also from the record).
    if (self->likeTasks().isEmpty())
        self->_tab = 1;
    self->update();
}

QCoro::Task<void> InvitationActivityLogic::loadInvited() {
    const QPointer<InvitationActivityLogic> self(this);
    const quint64 load = ++_invitedLoads;
    std::optional<QList<InviteAaarrrListModel>> answer = co_await accountSettingsApi().inviteAaarrrList();
    if (!self || self->isClosed() || load != self->_invitedLoads)
        co_return;
    // Unlike the panel, a failed answer here keeps the members already shown.
    if (answer)
        self->_invited = std::move(*answer);
    self->update();
}

void InvitationActivityLogic::setTab(int index) {
    _tab = index;
    update();
}

QCoro::Task<bool> InvitationActivityLogic::bindCode(QString code) {
    // Blank input ends here without a request; other text is sent just as it was typed.
    if (code.trimmed().isEmpty())
        co_return false;
    const QPointer<InvitationActivityLogic> self(this);
    const std::optional<bool> ok = co_await accountSettingsApi().bindAaarrr(code);
    if (!ok || !*ok || !self)
        co_return false;
    self->loadData();
    co_return true;
}

QCoro::Task<bool> InvitationActivityLogic::receiveAaarrr(QString taskId, QString reward) {
    if (_claiming)
        co_return false;
    const QPointer<InvitationActivityLogic> self(this);
    // Set before the await, so a second tap meets the flag while the first claim is still waiting.
    _claiming = true;
    update();
    const std::optional<bool> ok = co_await accountSettingsApi().receiveAaarrr(taskId);
    if (!self)
        co_return false;
    // Cleared before the result is judged, so a refused or failed claim can be tried again.
    self->_claiming = false;
    self->update();
    if (!ok || !*ok)
        co_return false;
    Q_EMIT self->claimed(claimedKind(reward));
    self->loadData();
    co_return true;
}

QCoro::Task<void> InvitationActivityLogic::onRefresh() {
    loadData();
    // loadData() only starts the loads, so the pull indicator ends without waiting for them; each
    // redraws the page when its answer arrives.
    _refreshController->refreshCompleted();
    co_return;
}

QList<InvitationPanelTasks> InvitationActivityLogic::likeTasks() const {
    return _panel && _panel->BacklikeTasks ? *_panel->BacklikeTasks : QList<InvitationPanelTasks>();
}

QList<InvitationPanelTasks> InvitationActivityLogic::inviteTasks() const {
    return _panel && _panel->InviteTasks ? *_panel->InviteTasks : QList<InvitationPanelTasks>();
}

QList<int> InvitationActivityLogic::shownTabs() const {
    QList<int> tabs;
    if (!likeTasks().isEmpty())
        tabs << 0;
    if (!inviteTasks().isEmpty())
        tabs << 1;
    tabs << 2;
    return tabs;
}

QColor InvitationActivityLogic::colour() const {
    const QString text = _panel ? ValueUtil::orEmpty(_panel->AAARRRColor) : QString();
    // A missing panel, an empty field and the literal text "null" all give white, and so does text
    // that yields no valid colour.
    const QColor c = HexColor(text.isEmpty() || text == u"null" ? QStringLiteral("FFFFFF") : text);
    return c.isValid() ? c : QColor(Qt::white);
}

QString InvitationActivityLogic::claimedKind(const QString& reward) {
    return reward.contains(QStringLiteral("墨舟会员")) ? QStringLiteral("0") : QStringLiteral("1");
}

QString InvitationActivityLogic::shortName(const QString& name) {
    return ValueUtil::truncateString(name, 5);
}

int InvitationActivityLogic::recordCells() const {
    // Three members give 10 cells, twelve give 12.
    return std::max(10, int(_invited.size()));
}

} // namespace kavri

#include "moc_invitation_activity_logic.cpp"

/*
 * Shows one topic's team and turns taps into calls on its logic object. The page keeps no team
 * data of its own: when the logic reports a change, rebuild empties the body and lays out manager,
 * collaborators, the extra row and, for a manager, the waiting applications. Buttons and dialogs
 * start the small coroutines below through spawn, and their results come back as another rebuild.
 * Applying to join and looking at a member leave for other routes.
 */
#include "kavri_app/pages/home/topic/team/topic_manage_team_view.h"
#include "kavri_app/component/widgets/emoji_plain_edit.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/topic/edit_information/topic_edit_information_view.h"
#include "kavri_app/pages/home/topic/team/topic_manage_team_logic.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/topic_style.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace ts = topic_style;

// The current milliseconds go into the route text, so opening the same member twice at different
// moments gives two different routes.
void openTeamMember(const QString& memberId) {
    navigation().toNamed(QStringLiteral("/painter/detail?id=") + memberId + QStringLiteral("&timeTag=") +
                         QString::number(clock().nowMs()));
}

// These three wrappers are free functions because a coroutine copies its by-value parameters into
// its frame, whereas a lambda's captures stay in the closure and could die before the await ends.
// The QPointer covers a logic object destroyed between the tap and the start; then nothing is
// sent.
QCoro::Task<void> decideApplication(QPointer<TopicManageTeamLogic> logic, QString id, QString state) {
    if (logic)
        co_await logic->manageAuditCollaborator(std::move(id), std::move(state));
}

QCoro::Task<void> removeTeamMember(QPointer<TopicManageTeamLogic> logic, QString memberId, int index) {
    if (logic)
        co_await logic->manageRemoveCollaborator(std::move(memberId), index);
}

QCoro::Task<void> addTeamMember(QPointer<TopicManageTeamLogic> logic, Collaborator c) {
    if (logic)
        co_await logic->setCollaborators(std::move(c));
}

// Avatar (36) and name, both opening the member; `under` is a second line when given.
QWidget* teamMemberRow(const QString& memberId, const QString& face, const QString& name,
                       const QString& under) {
    // The whole row is one tap target. The avatar and labels placed on it are made transparent for
    // the mouse, since a child widget that took the press would leave dead spots in the row.
    auto* row = new TapArea([memberId] { openTeamMember(memberId); });
    row->setObjectName(QStringLiteral("teamMember"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 4, 0, 4);
    AvatarOptions a;
    a.width = a.height = 36;
    // Half of the 36 pixel side, which makes the avatar a circle.
    a.cir = 18;
    QWidget* avatar = ImageHelper::avatar(face, a);
    avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(avatar);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel* n = textLabel(name, 14, ts::ink(), row);
    n->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(n);
    if (!under.isEmpty()) {
        QLabel* u = textLabel(under, 12, ts::muted(), row);
        u->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(u);
    }
    line->addLayout(texts, 1);
    return row;
}

QPushButton* borderedButton(const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedHeight(26);
    return b;
}

} // namespace

TopicManageTeamView::TopicManageTeamView(TopicManageTeamLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("TopicManageTeamView"));
    fillBackground(this, ts::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const bool manage = logic && logic->isManage();
    column->addWidget(publishTitleBar(manage ? QStringLiteral("成员管理") : QStringLiteral("管理团队")));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    fillBackground(content, ts::page());
    // Has to be set before follow and the first rebuild below, because rebuild uses _body without
    // testing it.
    _body = new QVBoxLayout(content);
    _body->setContentsMargins(ts::sideMargin, 12, ts::sideMargin, 24);
    _body->setSpacing(8);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
    // A null logic is allowed: the page then shows its title bar over an empty body and follows
    // nothing.
    if (logic)
        follow(logic, this, [this] { rebuild(); });
    rebuild();
}

// Throws away the rows and builds them anew instead of patching them, so no pointer to a row may
// be kept across a change of the logic. The body is cleared before the logic is tested, so a
// vanished logic leaves an empty page and not stale rows.
void TopicManageTeamView::rebuild() {
    clearLayout(_body);
    if (!_logic)
        return;
    const bool manage = _logic->isManage();
    _body->addWidget(textLabel(QStringLiteral("管理员"), 15, ts::ink(), true));
    const std::optional<TopicCollaborator>& m = _logic->manager();
    // Until the first answer arrives there is no manager, and the row is laid out with empty
    // texts.
    _body->addWidget(teamMemberRow(m ? ValueUtil::orEmpty(m->MemberId) : QString(),
                                   m ? ValueUtil::orEmpty(m->MemberFace) : QString(),
                                   m ? ValueUtil::orEmpty(m->MemberFirstName) : QString(), {}));

    const QList<TopicCollaborator> team = _logic->collaborators();
    // The "/5" is literal text, separate from kMaxCollaborators, which decides below whether the
    // extra row appears; a new limit has to be entered in both places.
    QLabel* heading =
        textLabel(QStringLiteral("协作者(") + QString::number(team.size()) + QStringLiteral("/5）"), 15,
                  ts::ink(), true);
    heading->setObjectName(QStringLiteral("collaboratorHeading"));
    _body->addWidget(heading);
    for (int i = 0; i < team.size(); ++i) {
        const QString memberId = ValueUtil::orEmpty(team[i].MemberId);
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(teamMemberRow(memberId, ValueUtil::orEmpty(team[i].MemberFace),
                                      ValueUtil::orEmpty(team[i].MemberFirstName), {}),
                        1);
        if (manage) {
            QPushButton* remove = borderedButton(QStringLiteral("移除"), row);
            remove->setObjectName(QStringLiteral("removeTeamMember"));
            // The row's position is fixed when the button is built, and the list may change while
            // the confirmation is open. The member id therefore goes along, and
            // manageRemoveCollaborator uses the position only if that member still sits there. The
            // dialog's callback holds the logic weakly and does not touch this page.
            connect(remove, &QPushButton::clicked, this, [this, memberId, i] {
                const QPointer<TopicManageTeamLogic> target(_logic);
                showConfirmDialog(this, QStringLiteral("确认移除此协作者吗？"),
                                  [target, memberId, i] { spawn(removeTeamMember(target, memberId, i)); });
            });
            line->addWidget(remove);
        }
        _body->addWidget(row);
    }
    // One row serves two purposes: a manager adds somebody with it, a visitor applies. It shows
    // with 4 collaborators and disappears with 5. Outside manage mode it is also left out when the
    // server said isMineSelf.
    if (team.size() < TopicManageTeamLogic::kMaxCollaborators && (manage || !_logic->isMineSelf())) {
        auto* extra = new TapArea([this, manage] { manage ? addCollaborator() : apply(); });
        extra->setObjectName(QStringLiteral("teamExtraRow"));
        auto* line = new QHBoxLayout(extra);
        line->setContentsMargins(0, 4, 0, 4);
        QLabel* plus = textLabel(QStringLiteral("+"), 20, ts::muted(), extra);
        plus->setFixedSize(36, 36);
        plus->setAlignment(Qt::AlignCenter);
        plus->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(plus);
        QLabel* text = textLabel(manage ? QStringLiteral("添加协作者") : QStringLiteral("申请成为协作者"), 14,
                                 ts::ink(), extra);
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(text, 1);
        _body->addWidget(extra);
    }
    // The applications are listed in manage mode alone. The logic has already dropped those whose
    // state is not "1", so the count equals the number of rows below it.
    if (manage) {
        const QList<CollaboratorApply> applications = _logic->applications();
        _body->addWidget(textLabel(QStringLiteral("协作者申请列表"), 15, ts::ink(), true));
        QLabel* count = textLabel(QStringLiteral("共") + QString::number(applications.size()) +
                                      QStringLiteral("条待处理"),
                                  12, ts::muted());
        count->setObjectName(QStringLiteral("pendingApplications"));
        _body->addWidget(count);
        for (const CollaboratorApply& a : applications) {
            auto* row = new QWidget;
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            line->addWidget(teamMemberRow(ValueUtil::orEmpty(a.ApplyMemberId),
                                          ValueUtil::orEmpty(a.MemberFace),
                                          ValueUtil::orEmpty(a.MemberFirstName),
                                          QStringLiteral("提交时间：") + ValueUtil::orEmpty(a.AccTimeTitle)),
                            1);
            QPushButton* details = borderedButton(QStringLiteral("详情 >"), row);
            details->setObjectName(QStringLiteral("applicationDetails"));
            // The application is captured by value, since a reload empties the logic's list while
            // the details may still be wanted.
            connect(details, &QPushButton::clicked, this, [this, a] { showApplication(a); });
            line->addWidget(details);
            _body->addWidget(row);
        }
    }
    // The stretch takes up the spare height, so a short team stays at the top instead of spreading
    // out.
    _body->addStretch(1);
}

QWidget* TopicManageTeamView::applicationDialog(const CollaboratorApply& application,
                                                std::function<void()> close) {
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("applicationDialog"));
    fillBackground(card, ts::card());
    // Leaves 32 pixels of the page's width free but does not go below 280: a page 400 wide gives a
    // card of 368, one 300 wide gives 280.
    card->setFixedWidth(std::max(280, width() - 32));
    auto* v = new QVBoxLayout(card);
    v->setContentsMargins(16, 16, 16, 16);
    v->setSpacing(8);
    AvatarOptions a;
    a.width = a.height = 53;
    a.cir = 26.5;
    v->addWidget(ImageHelper::avatar(ValueUtil::orEmpty(application.MemberFace), a), 0, Qt::AlignHCenter);
    v->addWidget(textLabel(ValueUtil::orEmpty(application.MemberFirstName), 15, ts::ink(), true), 0,
                 Qt::AlignHCenter);
    v->addWidget(textLabel(QStringLiteral("提交时间：") + ValueUtil::orEmpty(application.AccTimeTitle), 12,
                           ts::muted()),
                 0, Qt::AlignHCenter);
    auto* reason = new EmojiPlainEdit(ValueUtil::orEmpty(application.Remark), card);
    reason->setReadOnly(true);
    reason->setFixedHeight(107);
    v->addWidget(reason);
    auto* buttons = new QHBoxLayout;
    const QString id = ValueUtil::orEmpty(application.id);
    const QPointer<TopicManageTeamLogic> target(_logic);
    // Read once, when the card is built; the card does not follow the logic. A decision that
    // starts later is caught by manageAuditCollaborator, which refuses an application already in
    // flight.
    const bool busy = _logic && _logic->isDeciding(id);
    // The pairs set both the order of the buttons and the state sent: refuse with "3" on the left,
    // accept with "2" on the right. The object names and the styling below are chosen by the same
    // state.
    for (const auto& [label, state] : {std::pair{QStringLiteral("拒绝"), QStringLiteral("3")},
                                       std::pair{QStringLiteral("通过"), QStringLiteral("2")}}) {
        auto* b = new QPushButton(label, card);
        b->setObjectName(state == u"2" ? QStringLiteral("acceptApplication")
                                       : QStringLiteral("refuseApplication"));
        b->setFixedHeight(36);
        b->setEnabled(!busy);
        // "通过" is the dialog's answer: filled in the brand red; "拒绝" stays plain beside it.
        if (state == u"2") {
            b->setAttribute(Qt::WA_StyledBackground);
            b->setStyleSheet(QString(QStringLiteral("QPushButton{border:none;border-radius:6px;color:") +
                                     ts::onAccent.name() + QStringLiteral(";background:") +
                                     ts::accentRed.name() + QStringLiteral(";}")));
        }
        // A named copy, because a structured binding cannot be captured by a lambda before C++20.
        const QString decision = state;
        // The card closes without waiting for the server. Success is reported by the logic's toast
        // and the reloaded list, while a failed decision leaves the application among the waiting
        // ones.
        connect(b, &QPushButton::clicked, card, [close, target, id, decision] {
            if (close)
                close();
            spawn(decideApplication(target, id, decision));
        });
        buttons->addWidget(b, 1);
    }
    v->addLayout(buttons);
    return card;
}

void TopicManageTeamView::showApplication(const CollaboratorApply& application) {
    const QPointer<TopicManageTeamView> self(this);
    // The builder tests the page again because it is handed over as a callback. If the page is
    // gone it returns a bare widget, so the caller still receives one.
    showDialogFor(this, [self, application](PanelClose close) -> QWidget* {
        return self ? self->applicationDialog(application, std::move(close)) : new QWidget;
    });
}

// The search hands back the chosen person through the callback, which may run long after this
// call. It holds the logic and not this page, and setCollaborators then asks the server and
// reloads the team.
void TopicManageTeamView::addCollaborator() {
    const QPointer<TopicManageTeamLogic> target(_logic);
    TopicEditInformationView::openCollaboratorSearch(
        [target](const Collaborator& c) { spawn(addTeamMember(target, c)); });
}

void TopicManageTeamView::apply() {
    // The topic id travels as the argument "id", not inside the route text.
    if (_logic)
        navigation().toNamed(QStringLiteral("/topic/applyCollaborator"),
                             {{QStringLiteral("id"), _logic->tid()}});
}

namespace {
// Initialising this constant registers the page at program start, tying the page name to
// fromRoute, which makes the logic the view is given.
const PageRegistered kTopicManageTeamView = registerPage<TopicManageTeamView, TopicManageTeamLogic>(
    PageName::TopicManageTeamView, BindingName::TopicManageTeamBinding, &TopicManageTeamLogic::fromRoute);
} // namespace

} // namespace kavri

#include "moc_topic_manage_team_view.cpp"

/*
 * Registers and draws the page that lists a plan's applicants. The binding puts a
 * PlanApplyListLogic under a tag made from the plan id, and the view rebuilds the same tag from
 * its controller so that the refresh list finds it. The list makes ApplicantRow widgets and binds
 * them to the loaded models, and a click on an item goes to openApplicant().
 */
#include "kavri_app/pages/home/chowk/plan/apply_list/plan_apply_list_view.h"

#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/plan_widgets.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/models/count.h"
#include "kavri_app/pages/home/chowk/plan/apply_list/plan_apply_list_logic.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/plan_style.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace ps = plan_style;

// The factory captures the id by value because it can run after this function has returned. The
// tag has to match the one the view builds: for id "7" both come out as
// "WatchPlanApplyListLogic7".
void bindPlanApplyList(const RouteInfo& route) {
    const QString planId = routeParameter(route, QStringLiteral("id"));
    di().lazyPut<PlanApplyListLogic>([planId] { return std::make_unique<PlanApplyListLogic>(planId); },
                                     PlanApplyListLogic::tagFor(route));
}

const PageRegistered kPlanApplyListPage = registerTaggedPage<PlanApplyListView, PlanApplyListLogic>(
    PageName::PlanApplyListView, BindingName::PlanApplyListBinding, &bindPlanApplyList);

// The widgets are made once in the constructor and bind() refills them, so one row can show
// different applicants in turn. Whatever depends on the applicant therefore belongs in bind().
class ApplicantRow final : public BoundRow<PlanListModel> {
public:
    ApplicantRow() {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 10, 16, 10);
        row->setSpacing(10);
        _avatarBox = new QWidget(this);
        _avatarBox->setFixedSize(44, 44);
        row->addWidget(_avatarBox);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(4);
        _name = textLabel(QString(), 15, ps::ink(), true, this);
        texts->addWidget(_name);
        _figures = textLabel(QString(), 12, ps::muted(), this);
        texts->addWidget(_figures);
        row->addLayout(texts, 1);
        setCursor(Qt::PointingHandCursor);
    }
    void bind(const PlanListModel& applicant, int) override {
        // The previous picture goes first, as the box has no layout and a second picture would lie
        // on top of it. On the first bind the pointer is null and the delete does nothing.
        delete _avatar;
        _avatar = planPicture(ValueUtil::orEmpty(applicant.Face), 44, 44, 22, _avatarBox);
        // Qt leaves a child hidden when it is added to a parent that is already visible, so a
        // rebound row has to show its new picture itself.
        _avatar->show();
        _name->setText(applicantShownName(ValueUtil::orEmpty(applicant.FirstName)));
        // Worked out again on each bind, in both directions, so a reused row does not keep the red
        // of the member it showed before.
        const QColor ink =
            applicantInMemberRed(applicant.VIPSkinColor, applicant.VIPState) ? ps::memberRed : ps::ink();
        _name->setStyleSheet(QString(QStringLiteral("color:") + ink.name() + QStringLiteral(";")));
        QStringList figures{counts::shownWith(u"约稿次数 ", applicant.PlanNum),
                            counts::shownWith(u"粉丝 ", applicant.FansNum)};
        // Empty texts are dropped before the join, so a figure that stands alone gets no separator
        // beside it.
        figures.removeAll(QString());
        _figures->setText(figures.join(QStringLiteral("    ")));
    }

private:
    QWidget* _avatarBox;
    QWidget* _avatar = nullptr;
    QLabel* _name;
    QLabel* _figures;
};

void openApplicant(const PlanListModel& applicant, int) {
    navigation().toNamed(routeText(QStringLiteral("/painter/detail"),
                                   {{QStringLiteral("id"), ValueUtil::orEmpty(applicant.MemberId)},
                                    {QStringLiteral("timeTag"), currentTimeTag()}}));
}

} // namespace

QString applicantShownName(const QString& name) {
    return ValueUtil::truncateString(name, 10);
}

// Both values must be present and match exactly. "FF5555" with "1" gives red, while "ff5555",
// "#FF5555" or a missing membership state gives the normal ink.
bool applicantInMemberRed(const std::optional<QString>& skinColour, const std::optional<QString>& vipState) {
    return skinColour && *skinColour == QLatin1String("FF5555") && vipState &&
           *vipState == QLatin1String("1");
}

PlanApplyListView::PlanApplyListView(PlanApplyListLogic* logic, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("planApplyListView"));
    fillBackground(this, ps::card());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(planTitleBar(this, QStringLiteral("应征列表")));
    RefreshListOptions<PlanListModel> o;
    // This must stay the tag that bindPlanApplyList() registered, because the list is given a tag
    // here and not the controller itself.
    o.tag = logic ? PlanApplyListLogic::tagForWatch(logic->planId()) : QString();
    o.onItemClick = &openApplicant;
    column->addWidget(buildRefreshList<PlanListModel, PlanApplyListLogic>(rowsOf<ApplicantRow>(), o), 1);
}

} // namespace kavri

#include "moc_plan_apply_list_view.cpp"

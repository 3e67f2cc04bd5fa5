#pragma once
// "谁能看见": who may see a post ("1" everyone, "5" only the author) and, where the caller offers
// it, whether the post is for sponsors only and which sponsorship plan unlocks it. The chosen
// plan is kept in a copy of the caller's tier, handed back only on "完成", so leaving the page
// any other way changes nothing of the caller's.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/models/sponsorship_unlock_model.h"
#include "kavri_app/pages/home/publish/select_view_type/select_view_type_launcher.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace kavri {

class ChoiceRow;

class SelectViewTypeLogic final : public Controller {
    Q_OBJECT
public:
    explicit SelectViewTypeLogic(SelectViewTypeOptions options);

    // Loads the plans once (SPONSORSHIPUNLOCK); none when the command fails.
    QCoro::Task<void> loadPlans();
    void choose(const QString& viewType);
    // A tap on the sponsorship header: false when the member may not switch it on (the page then
    // leads to the verification).
    bool tapHeader();
    void tapPlan(const SponsorshipUnlockModel& plan);
    // The answer of "完成", or the refusal's text.
    struct Finish {
        QVariant answer;
        QString refusal;
    };
    Finish finish() const;

    bool offersSponsorship() const { return _options.isTipping; }
    bool showsSponsorship() const { return _options.isTipping && _chosen != QLatin1String("5"); }
    const QString& chosen() const { return _chosen; }
    bool switchOn() const { return _switch; }
    const QList<SponsorshipUnlockModel>& plans() const { return _plans; }
    const DynamicTipping& tier() const { return _tier; }

    // The plain map a tier travels in ({"TipId", "Cate"}, nulls for what it lacks).
    static QVariantMap tierMap(const DynamicTipping& tier);
    static DynamicTipping tierOf(const QVariant& map);

private:
    SelectViewTypeOptions _options;
    QString _chosen;
    bool _switch = false;
    QList<SponsorshipUnlockModel> _plans;
    DynamicTipping _tier;
};

class SelectViewType final : public QWidget {
    Q_OBJECT
public:
    // `close` closes the sheet in its column, where "完成" answers through the launcher's slot
    // for `opening`; without it the page is a pushed one and hands its answer back as the route's
    // result.
    SelectViewType(SelectViewTypeOptions options, PanelClose close, quint64 opening = 0,
                   QWidget* parent = nullptr);
    ~SelectViewType() override;
    SelectViewTypeLogic* logic() const { return _logic.get(); }
    // What "完成" does.
    void done();
    QSize sizeHint() const override;

private:
    void rebuild();

    std::unique_ptr<SelectViewTypeLogic> _logic;
    PanelClose _close;
    quint64 _opening = 0;
    ChoiceRow* _open;
    ChoiceRow* _self;
    QWidget* _area;
    QVBoxLayout* _areaColumn;
};

} // namespace kavri

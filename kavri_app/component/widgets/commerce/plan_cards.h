#pragma once
// Commission plans: the client's posted plans, the creator's invitations and applications, the
// plan square, the creator search row, the applicant row, and a plan order's milestones with the
// milestone line of the publishing wizard.
#include "kavri_app/component/widgets/commerce/commerce_kit.h"
#include "kavri_app/models/invite_me_model.h"
#include "kavri_app/models/mine_plan_model.h"
#include "kavri_app/models/painter_list_model.h"
#include "kavri_app/models/plan_list_model.h"
#include "kavri_app/models/plan_order_detail_model.h"
#include "kavri_app/models/plan_plaza_model.h"

namespace kavri {

enum class PlanLabelStyle { none, notice, waiting, accepted, closed };
struct PlanLabel {
    QString text;
    PlanLabelStyle style = PlanLabelStyle::none;
    bool operator==(const PlanLabel&) const = default;
};

PlanLabel postedPlanLabel(const MinePlanModel& plan);
PlanLabel invitePlanLabel(const InviteMeModel& invite);
// Nothing at all for an application in "PENDING".
PlanLabel enlistPlanLabel(const InviteMeModel& application);
// The left and right texts of a posted plan's bottom strip.
QString postedPlanLeft(const MinePlanModel& plan);
QString postedPlanRight(const MinePlanModel& plan);

enum class PlanCardKind { posted, invite, enlist, plaza };

class PlanCard final : public commerce::PaintedCard {
    Q_OBJECT
public:
    explicit PlanCard(QWidget* parent = nullptr) : PaintedCard(parent) {}
    void bind(const MinePlanModel& plan);
    void bind(const InviteMeModel& invite, bool isInvitation);
    void bind(const PlanPlazaModel& plan);

protected:
    void lay(Canvas& c, double width) override;

private:
    PlanCardKind _kind = PlanCardKind::posted;
    MinePlanModel _posted;
    InviteMeModel _invite;
    PlanPlazaModel _plaza;
};

class PlanSearchPainterCard final : public commerce::PaintedCard {
    Q_OBJECT
public:
    explicit PlanSearchPainterCard(QWidget* parent = nullptr) : PaintedCard(parent) {}
    void bind(const PainterListModel& painter, bool selected);
    // "获赞 …", "粉丝 …", then reviews and works only when not "0".
    static QStringList figures(const PainterListModel& painter);

protected:
    void lay(Canvas& c, double width) override;

private:
    PainterListModel _painter;
    bool _selected = false;
};

class EnlistUserCard final : public commerce::PaintedCard {
    Q_OBJECT
public:
    EnlistUserCard(std::function<void()> onChoose, std::function<void()> onCancelInvite,
                   QWidget* parent = nullptr);
    void bind(const PlanListModel& applicant, const QString& planKind);

protected:
    void lay(Canvas& c, double width) override;

private:
    std::function<void()> _onChoose, _onCancelInvite;
    PlanListModel _applicant;
    QString _planKind;
};

// One milestone of a plan order; earlier, later and finished milestones start folded.
class PlanOrderNodeCard final : public commerce::PaintedCard {
    Q_OBJECT
public:
    explicit PlanOrderNodeCard(QWidget* parent = nullptr) : PaintedCard(parent) {}
    void bind(const OrderNode& node, bool isCurrent, bool isFinished);
    bool expanded() const { return _expanded; }
    // Saves one manuscript; replaceable for tests.
    static void setSaver(std::function<void(QString url)> saver);

protected:
    void lay(Canvas& c, double width) override;

private:
    OrderNode _node;
    bool _isCurrent = false;
    bool _isFinished = false;
    bool _expanded = false;
};

// A milestone's name and percentage; with onChanged a box opens the keypad.
class PlanNodeTextArea final : public commerce::PaintedCard {
    Q_OBJECT
public:
    explicit PlanNodeTextArea(QWidget* parent = nullptr) : PaintedCard(parent) {}
    void bind(QString name, std::optional<QString> value, int min, int max,
              std::function<void(QString)> onChanged = {});
    void openKeypad();

protected:
    void lay(Canvas& c, double width) override;

private:
    QString _name;
    std::optional<QString> _value;
    int _min = 1, _max = 99;
    std::function<void(QString)> _onChanged;
};

} // namespace kavri

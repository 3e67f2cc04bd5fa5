#pragma once
// "/publish/plan": the four-step wizard that publishes a commission plan or edits one of the
// member's own: category, usage, budget, deadline and permission; title, requirement, linked OCs
// and reference pictures; the optional milestones; a read-only preview that publishes. A plan is
// open to every creator ("Normal") or addressed to one ("Targeted"), who is named on every step.
//
// Reference pictures are one UploadSlots model: local files upload into their own slots (one
// after another, while the step stays usable), works chosen from the portfolio are done slots
// that remember their work id, so the pictures sent are always the tiles shown, in order, and a
// failed upload can be retried or removed.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/owner_oc_model.h"
#include "kavri_app/pages/home/publish/plan/publish_plan_rules.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QHash>
#include <QStringList>
#include <QVariantMap>
#include <algorithm>
#include <optional>

namespace kavri {

class UploadSlots;
struct PlanDetailModel;
struct UploadRecipe;

// One milestone: where it lies in the work's progress (a whole percentage as text).
struct NodeData {
    QString name;
    QString pre;
    bool show = false;
    QVariantMap toJson() const; // {"Name", "Pre"}
};

// One reference picture: an upload (its stored path) or a portfolio work (its id); `url` is
// what is shown and never sent.
struct ImageData {
    QString path;
    QString proid;
    QString url;
    QVariantMap toJson() const; // {"Path", "Proid"}
};

struct PublishPlanState {
    QDateTime now;
    QString memberFace;
    QString memberName;
    QList<Character> ocList;
    QString id;
    QString memberId;
    QString groupId;
    QString cate;
    QString amountMin;
    QString amountMax;
    std::optional<QDate> endTime;
    QString usage;
    QString isOpen;
    NodeData startNode{QStringLiteral("开始订单"), QStringLiteral("0")};
    NodeData draftNode{QStringLiteral("草稿"), QStringLiteral("25")};
    NodeData lineNode{QStringLiteral("线稿"), QStringLiteral("50")};
    NodeData colorNode{QStringLiteral("上色"), QStringLiteral("75")};
    NodeData finishNode{QStringLiteral("成稿"), QStringLiteral("100")};
    QStringList cates;

    // The milestones the plan holds: start, the shown optional ones, finish.
    QList<NodeData> nodes() const;
};

enum class PlanMilestone { draft, line, color };
// The inclusive limits of an optional milestone's percentage, from the neighbours shown now.
struct PlanNodeLimits {
    int lower = 1;
    int upper = 100;
};
PlanNodeLimits planNodeLimits(const PublishPlanState& state, PlanMilestone which);

// What the first step's "下一步" finds.
enum class PlanBaseCheck { pass, refused, needIdentity };

class PublishPlanLogic final : public Controller {
    Q_OBJECT
public:
    static constexpr int kMaxImages = 9;
    static constexpr int kMaxOCs = 4;
    static constexpr int kTitleLimit = 10;
    static constexpr int kDescriptionLimit = 100;
    static constexpr int kSteps = 4;

    // `recipe`: how local pictures are prepared and sent (tests give their own).
    explicit PublishPlanLogic(const RouteInfo& route = {});
    PublishPlanLogic(const RouteInfo& route, UploadRecipe recipe);
    ~PublishPlanLogic() override;

    void onInit() override;
    QCoro::Task<void> loadCate();
    QCoro::Task<void> loadData();

    const PublishPlanState& state() const { return _state; }
    bool isTargeted() const { return _state.groupId == QLatin1String("Targeted"); }
    bool isEdit() const { return !_state.id.isEmpty(); }
    int step() const { return _step; }
    void nextPage();
    void previousPage();

    // Step 1.
    void setCate(const QString& cate);
    // A tap on a category tile: the chosen one again clears the choice.
    void tapCate(const QString& cate);
    void setUsage(const QString& usage);
    void setAmount(const QString& low, const QString& high);
    void setEndTime(const QDate& day);
    void setQuickEndTime(PlanQuickDay which);
    void setOpen(const QString& isOpen);
    // The checks of "下一步" in order; a refusal shows its toast here, the identity prompt is
    // the view's to show. Passing moves on.
    PlanBaseCheck toTextView();
    // The first failing check of step 1 without acting on it; `verified`: the member's real-name
    // state. Empty when all pass; "needIdentity" for the identity prompt.
    static QString baseRefusal(const PublishPlanState& state, bool verified);

    // Step 2.
    const QString& title() const { return _title; }
    const QString& description() const { return _description; }
    void setTitle(const QString& title);
    void setDescription(const QString& description);
    void setOC(const QList<Character>& list);
    void removeOC(int index);
    UploadSlots* uploads() const { return _uploads; }
    // The finished pictures in the order shown.
    QList<ImageData> images() const;
    // Every tile, finished or not (what the limit counts).
    int imageCount() const;
    int freeImageSlots() const { return std::max(0, kMaxImages - imageCount()); }
    void addImage(const QList<ImageData>& works);
    void removeImage(int index);
    // Local files: at most what is free is taken, in the order given; they upload one by one.
    void addLocalImages(const QStringList& files);
    QCoro::Task<void> pickMultiImage();
    // The checks of step 2's "下一步" and step 3's "预览企划"; passing moves on.
    bool toNode();
    QString textRefusal() const;

    // Step 3.
    void setDraftNodeShow();
    void setLineNodeShow();
    void setColorNodeShow();
    void setDraftNodePre(const QString& pre);
    void setLineNodePre(const QString& pre);
    void setColorNodePre(const QString& pre);
    PlanNodeLimits limitsOf(PlanMilestone which) const { return planNodeLimits(_state, which); }

    // Step 4: "发布企划". One save at a time; success announces, toasts and hands `finished`.
    QCoro::Task<void> savePlan();
    QVariantMap saveParams() const;
    bool saving() const { return _saving; }
    bool saved() const { return _saved; }

Q_SIGNALS:
    // The plan was stored: the page closes and hands this to its caller (true for an edit).
    void finished(bool edited);

private:
    void fill(const PlanDetailModel& plan);
    void toggle(NodeData& node);

    PublishPlanState _state;
    QString _title;
    QString _description;
    UploadSlots* _uploads;
    QHash<quint64, QString> _workOf; // done slot → portfolio work id
    int _step = 0;
    bool _saving = false;
    bool _saved = false;
    quint64 _loadRound = 0;
};

} // namespace kavri

#pragma once
// Crowdfunding: the home grid's campaign tile, and the row of the initiator's and the backer's
// own lists with its state label and its actions by state and role.
#include "kavri_app/component/widgets/commerce/commerce_kit.h"
#include "kavri_app/models/crowds_order_model.h"

namespace kavri {

// The progress value of a whole-percent text: 0 when it is no whole number.
double crowdProgress(const QString& preProgress);

class CrowdfundingCard final : public commerce::PaintedCard {
    Q_OBJECT
public:
    explicit CrowdfundingCard(QWidget* parent = nullptr) : PaintedCard(parent) {}
    void bind(const CrowdsOrderModel& campaign);

protected:
    void lay(Canvas& c, double width) override;

private:
    CrowdsOrderModel _campaign;
};

struct MyCrowdfundingValues {
    bool isOwner = false;
    QString title, state, totalAmount, amount = QStringLiteral("0"), totalMember,
                                       preProgress = QStringLiteral("0"), cover;
    std::optional<QString> remark, afState, shipState;
    QString waitShipCount = QStringLiteral("0");
    std::function<void()> onEdit, onDelete, onAddTier, onDetail, onShipping, onUpdateProgress, onTap;
};

struct CrowdLabel {
    QString text;
    QColor fg, bg;
};

class MyCrowdfundingCard final : public commerce::PaintedCard {
    Q_OBJECT
public:
    explicit MyCrowdfundingCard(QWidget* parent = nullptr) : PaintedCard(parent) {}
    void bind(MyCrowdfundingValues values);

    static CrowdLabel labelFor(const MyCrowdfundingValues& v);
    static QStringList actionsFor(const MyCrowdfundingValues& v);
    void bottomManage();

protected:
    void lay(Canvas& c, double width) override;

private:
    void act(const QString& button);
    MyCrowdfundingValues _v;
};

} // namespace kavri

/*
 * Declares painted rows that share one pattern: bind hands over a model, the card keeps it as a
 * member, and the lay override draws from that member. Nothing is drawn from a row's model until
 * bind has supplied it. The static helpers work out wording from a model alone, so they can be
 * called without creating a card.
 */
#pragma once
// Small record rows of the wallet, membership, OC and invitation pages: a member's sponsorship
// subscriptions, sponsorships received, membership purchases, OC gift records and invitation tasks.
#include "kavri_app/component/widgets/commerce/commerce_kit.h"
#include "kavri_app/models/oc_reward_record_model.h"
#include "kavri_app/models/page_get_me_tipping_model.h"
#include "kavri_app/models/page_sent_ta_tipping_model.h"
#include "kavri_app/models/panel_aaarrr_model.h"
#include "kavri_app/models/vip_page_deposits_entity.h"

namespace kavri {

class SubscribeTippingCard final : public commerce::PaintedCard {
    Q_OBJECT
public:
    explicit SubscribeTippingCard(QWidget* parent = nullptr) : PaintedCard(parent) {}
    // kind: "monthly", "alone" or "expired".
    void bind(const PageSentTaTippingModel& model, const QString& kind);
    // Gives one or two lines; lay adds 22 px of card height for each.
    static QStringList periodLines(const PageSentTaTippingModel& model, const QString& kind);

protected:
    void lay(Canvas& c, double width) override;

private:
    PageSentTaTippingModel _m;
    // Chooses the period wording, the link text and the link's target. A value outside the three
    // known ones is treated as a date range with the link to the benefits.
    QString _kind;
};

class ReceivedTippingCard final : public commerce::PaintedCard {
    Q_OBJECT
public:
    explicit ReceivedTippingCard(QWidget* parent = nullptr) : PaintedCard(parent) {}
    void bind(const PageGetMeTippingModel& model);

protected:
    void lay(Canvas& c, double width) override;

private:
    PageGetMeTippingModel _m;
};

class VipPageDepositsCard final : public commerce::PaintedCard {
    Q_OBJECT
public:
    explicit VipPageDepositsCard(QWidget* parent = nullptr) : PaintedCard(parent) {}
    void bind(const VipPageDepositsEntity& model);

protected:
    void lay(Canvas& c, double width) override;

private:
    VipPageDepositsEntity _m;
};

class OCRewardRecordItem final : public commerce::PaintedCard {
    Q_OBJECT
public:
    explicit OCRewardRecordItem(QWidget* parent = nullptr) : PaintedCard(parent) {}
    void bind(const OcRewardRecordModel& model);

protected:
    void lay(Canvas& c, double width) override;

private:
    OcRewardRecordModel _m;
};

class InvitationActivityItem final : public commerce::PaintedCard {
    Q_OBJECT
public:
    explicit InvitationActivityItem(std::function<void()> onReceive = {}, QWidget* parent = nullptr)
        : PaintedCard(parent), _onReceive(std::move(onReceive)) {}
    void bind(const InvitationPanelTasks& task);
    // Yields one of three texts, which lay also uses to decide whether the pill can be tapped.
    static QString pillText(const InvitationPanelTasks& task);

protected:
    void lay(Canvas& c, double width) override;

private:
    // Run by a tap on the pill, and only while the bound task is claimable.
    std::function<void()> _onReceive;
    InvitationPanelTasks _t;
};

} // namespace kavri

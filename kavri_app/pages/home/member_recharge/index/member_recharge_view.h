#pragma once
// The membership centre's screen: the membership card by state, the plan card for those who are
// not active members, the twelve privileges, the banner, the other ways to open and the two
// agreements; the "more" sheet leads to the renewal contracts and the opening records.
#include <QPointer>
#include <QWidget>

class QLabel;
class QHBoxLayout;
class QVBoxLayout;

namespace kavri {

class MemberRechargeLogic;
class MemberRechargeCard;

class MemberRechargeView final : public QWidget {
    Q_OBJECT
public:
    explicit MemberRechargeView(MemberRechargeLogic* logic, QWidget* parent = nullptr);

    // The card's button: the pay sheet with the plans (nothing without a selected plan).
    void openPaySheet();
    void openMore();
    MemberRechargeCard* planCard() const { return _planCard; }

    // The card's texts by state: state line, validity line, band, button.
    struct CardTexts {
        QString state;
        QString validity;
        QString band;
        QString button;
    };
    static CardTexts cardTexts(const MemberRechargeLogic& logic);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    QWidget* membershipCard(MemberRechargeLogic* c, bool active);
    QWidget* buildPlanCard(MemberRechargeLogic* c);
    QWidget* privilegesCard();
    QWidget* bannerTap(MemberRechargeLogic* c);
    QWidget* otherWaysCard();
    QHBoxLayout* agreementLinks();

    QPointer<MemberRechargeLogic> _logic;
    QWidget* _body = nullptr;
    QVBoxLayout* _column = nullptr;
    MemberRechargeCard* _planCard = nullptr;
};

} // namespace kavri

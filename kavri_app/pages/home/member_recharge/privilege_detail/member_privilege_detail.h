#pragma once
// "会员权益" ("/member_recharge/member_privilege_detail"): the privileges as a row of pictures with
// a counter, and the pay button ("充值VIP" for one who never was a member, else "续费VIP") that
// opens the pay sheet. A paid purchase marks the page as a renewal and the profile active, shows
// "充值成功！" and then announces ("member", "state", "PrivilegeDetail"), which reloads an open
// membership centre; this page keeps its own plans.
#include "kavri_app/component/logic/vip_checkout_logic.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QAbstractButton;
class QLabel;

namespace kavri {

class MemberPrivilegeDetailLogic final : public VipCheckoutLogic {
    Q_OBJECT
public:
    MemberPrivilegeDetailLogic();
    void onInit() override;

    // The 1-based number of the picture in the middle; only the counter follows it.
    int currentIndex() const { return _current; }
    void setIndex(int number);
    const QStringList& pictures() const { return _pictures; }
    int pictureCount() const;
    bool isRecharge() const { return _isRecharge; }
    QString payLabel() const { return _isRecharge ? QStringLiteral("充值VIP") : QStringLiteral("续费VIP"); }
    // The photo viewer's route arguments, opened on the current picture.
    QVariantMap viewerArguments() const;

    static inline const QString kCounterId = QStringLiteral("currentIndex");

protected:
    void dataLoaded() override;
    QCoro::Task<void> paySucceeded() override;

private:
    int _current = 1;
    QStringList _pictures;
    bool _isRecharge = false;
};

// The pictures side by side: each card 80 % of the width, the middle one full size and its
// neighbours smaller; it neither wraps nor moves by itself.
class PrivilegeCarousel final : public QWidget {
    Q_OBJECT
public:
    PrivilegeCarousel(QStringList pictures, std::function<void(int position)> onMoved,
                      std::function<void(int position)> onTap, QWidget* parent = nullptr);
    int position() const { return _position; }
    int count() const { return int(_cards.size()); }
    void moveTo(int position);
    void tapCard(int position);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void place();
    QList<QWidget*> _cards;
    std::function<void(int)> _onMoved;
    std::function<void(int)> _onTap;
    int _position = 0;
};

class MemberPrivilegeDetailView final : public QWidget {
    Q_OBJECT
public:
    explicit MemberPrivilegeDetailView(MemberPrivilegeDetailLogic* logic, QWidget* parent = nullptr);
    void openPaySheet();
    PrivilegeCarousel* carousel() const { return _carousel; }

private:
    void rebuild();
    void showCounter();

    QPointer<MemberPrivilegeDetailLogic> _logic;
    QWidget* _stage;
    PrivilegeCarousel* _carousel = nullptr;
    QLabel* _counter;
    QAbstractButton* _pay;
};

} // namespace kavri

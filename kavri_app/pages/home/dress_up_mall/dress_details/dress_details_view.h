#pragma once
// "/dress_details": the item in the view of the route's "type" (general, background,
// collection, prop), its related items, and the bag bar at the foot. A refused item shows the
// server's message and leaves, at the latest four seconds later.
#include "kavri_app/pages/home/dress_up_mall/dress_checkout/dress_checkout_logic.h"
#include "kavri_app/pages/home/dress_up_mall/dress_details/dress_details_logic.h"
#include <QPointer>
#include <QWidget>

namespace kavri {

class DressDetailsView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFailureCloseMs = 4000;
    explicit DressDetailsView(DressDetailsLogic* logic, QWidget* parent = nullptr);
    DressDetailsLogic* logic() const { return _logic; }
    // Opens the membership sheet (nothing while no plan is loaded).
    void openVipSheet();
    // The bag bar's tap: the bag sheet, or "请添加商品".
    void openBag();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void rebuildBar();
    void showFailure(const QString& message);
    QWidget* buildGeneral();
    QWidget* buildBackground();
    QWidget* buildProp();
    QWidget* buildCollect();
    QWidget* buildRecommend(QWidget* parent);
    // The place of the related items in the body being built; showRecommend fills it.
    QWidget* recommendPlace(QWidget* parent);
    void showRecommend();
    QWidget* appBar(QWidget* parent, bool transparent);

    QPointer<DressDetailsLogic> _logic;
    QPointer<DressCheckoutLogic> _bag;
    QWidget* _body = nullptr;
    QWidget* _bar = nullptr;
    QPointer<QWidget> _recommendPlace;
    bool _leaving = false;
    int _builtWidth = 0;
};

} // namespace kavri

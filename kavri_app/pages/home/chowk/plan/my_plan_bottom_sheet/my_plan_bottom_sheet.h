#pragma once
// "企划列表": the member picks one of their own recruiting public plans (to send it into a chat).
// Only the first page of the recruiting plans is read; targeted plans are left out.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/mine_plan_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace kavri {

class MyPlanBottomSheetLogic final : public Controller {
    Q_OBJECT
public:
    void onInit() override;
    QCoro::Task<void> loadData();
    const QList<MinePlanModel>& plans() const { return _plans; }
    bool loaded() const { return _loaded; }

private:
    QList<MinePlanModel> _plans;
    bool _loaded = false;
};

class MyPlanBottomSheetView final : public QWidget {
    Q_OBJECT
public:
    MyPlanBottomSheetView(MyPlanBottomSheetLogic* logic, std::function<void(QString)> onPick,
                          std::function<void()> close, QWidget* parent = nullptr);
    // Taps row i.
    void pick(int index);
    int rowCount() const;

private:
    void rebuild();

    QPointer<MyPlanBottomSheetLogic> _logic;
    std::function<void(QString)> _onPick;
    std::function<void()> _close;
    QVBoxLayout* _rows;
};

} // namespace kavri

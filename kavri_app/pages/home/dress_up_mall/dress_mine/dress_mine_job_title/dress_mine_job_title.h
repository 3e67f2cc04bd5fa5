#pragma once
// "我的称号" ("/dress_mine/jobTitle"): the titles the member owns, one of which (or "默认", none)
// is chosen and saved (SAVEJOBTITLE), and the titles not yet earned with their conditions, some
// claimed with "领取" (RECEIVEJOBTITLE). A save hands the title to the my dress-up page.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/dress_job_title_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace kavri {

namespace wardrobe {
class SaveBar;
}

class DressMineJobTitleLogic final : public Controller {
    Q_OBJECT
public:
    void onInit() override;
    QCoro::Task<void> loadData();

    void setId(const QString& id, const QString& title);
    void setUnId(const QString& id);
    // A tap on an owned title (the "默认" row included): the chosen one is let go.
    void tapOwned(const DressJobTitleModel& title);
    // A tap on an unearned title: opens or closes its description.
    void tapUnearned(const DressJobTitleModel& title);
    // "领取" on the unearned title at `position`.
    QCoro::Task<bool> obtained(int position);
    QCoro::Task<bool> save();

    const QString& id() const { return _id; }
    const QString& chosenTitle() const { return _title; }
    const QString& highlighted() const { return _unId; }
    bool busy() const { return _busy; }
    const std::optional<QList<DressJobTitleModel>>& owned() const { return _owned; }
    const std::optional<QList<DressJobTitleModel>>& unearned() const { return _unearned; }

signals:
    void saved();

private:
    QString _id;
    QString _title;
    QString _unId;
    bool _busy = false;
    std::optional<QList<DressJobTitleModel>> _owned;
    std::optional<QList<DressJobTitleModel>> _unearned;
};

class DressMineJobTitleView final : public QWidget {
    Q_OBJECT
public:
    explicit DressMineJobTitleView(DressMineJobTitleLogic* logic, QWidget* parent = nullptr);
    wardrobe::SaveBar* saveBar() const { return _save; }

private:
    void rebuild();
    QPointer<DressMineJobTitleLogic> _logic;
    QVBoxLayout* _column;
    wardrobe::SaveBar* _save;
};

} // namespace kavri

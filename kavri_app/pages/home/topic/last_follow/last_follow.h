/*
 * Declares a controller that holds a topic's id, name and loaded followers, and a view that draws
 * them. Data flows one way: the controller fills its list and announces it, and the view reads it
 * back through the accessors.
 */
#pragma once
// "# name #": the members who followed a topic most recently, as creator recommendations.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/painter_list_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <memory>

class QLabel;
class QVBoxLayout;

namespace kavri {

class LastFollowLogic final : public Controller {
    Q_OBJECT
public:
    LastFollowLogic(QString id = {}, QString topicName = {})
        : _id(std::move(id)), _topicName(std::move(topicName)) {}
    static std::unique_ptr<LastFollowLogic> fromRoute(const RouteInfo& route);
    void onInit() override;

    const QString& id() const { return _id; }
    const QString& topicName() const { return _topicName; }
    const QList<PainterListModel>& followers() const { return _followers; }
    int loads() const { return _loads; }
    // "# " + the name cut to 13 + " #".
    QString title() const;

    QCoro::Task<void> loadData();

private:
    QString _id;
    QString _topicName;
    QList<PainterListModel> _followers;
    // Counts finished loads, failed and empty ones included, so 0 means that no answer has arrived
    // yet.
    int _loads = 0;
};

class LastFollowView final : public QWidget {
    Q_OBJECT
public:
    explicit LastFollowView(LastFollowLogic* logic, QWidget* parent = nullptr);
    LastFollowLogic* logic() const { return _logic; }

private:
    void rebuild();

    // Becomes null when the controller is destroyed first; rebuild() then returns without touching
    // the page.
    QPointer<LastFollowLogic> _logic;
    // The bar now at the top of _column; null until a rebuild() has found a controller.
    QWidget* _bar = nullptr;
    QVBoxLayout* _column;
    QVBoxLayout* _list;
};

} // namespace kavri

#pragma once
// "/chowk/crowdfunding/statistic": who backed a campaign. The header shows what the caller
// passed (cover and name); below, the campaign's backer orders, each opening its detail.
#include "kavri_app/framework/core/controller.h"

#include <QPointer>
#include <QWidget>

namespace kavri {

struct RouteInfo;

class CrowdfundingStatisticLogic final : public Controller {
    Q_OBJECT
public:
    CrowdfundingStatisticLogic(QString id, QString timeTag, QString url, QString name)
        : _id(std::move(id)), _timeTag(std::move(timeTag)), _url(std::move(url)), _name(std::move(name)) {}
    static QString tagFor(const RouteInfo& route);
    static QString listTagFor(const RouteInfo& route);
    const QString& id() const { return _id; }
    const QString& timeTag() const { return _timeTag; }
    const QString& url() const { return _url; }
    const QString& name() const { return _name; }

private:
    QString _id, _timeTag, _url, _name;
};

class CrowdfundingStatisticView final : public QWidget {
    Q_OBJECT
public:
    explicit CrowdfundingStatisticView(CrowdfundingStatisticLogic* logic, QWidget* parent = nullptr);
};

} // namespace kavri

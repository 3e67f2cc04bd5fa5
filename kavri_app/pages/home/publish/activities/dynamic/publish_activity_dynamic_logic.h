#pragma once
// A post sent as an entry to an activity: the content alone (mode, text, pictures, video or
// voice clip, tags and mentions), saved with the activity's id.
#include "kavri_app/framework/core/route.h"
#include "kavri_app/pages/home/publish/composer/composer_logic.h"

namespace kavri {

class PublishActivityDynamicController final : public ComposerLogic {
    Q_OBJECT
public:
    explicit PublishActivityDynamicController(const RouteInfo& route = {});

    void onInit() override;
    const std::optional<QString>& aid() const { return _aid; }

protected:
    void addParams(QVariantMap& params, const std::optional<QString>& mediaPath,
                   const std::optional<QString>& coverPath) const override;

private:
    std::optional<QString> _aid;

    static QCoro::Task<void> start(QPointer<PublishActivityDynamicController> self);
    RouteInfo _route;
};

} // namespace kavri

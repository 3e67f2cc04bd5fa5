#pragma once
// A published post opened for editing: loaded with "GETCOMMUNITYINFO" (its media fetched into a
// folder of the composer's own, gone with it) and sent back whole with its id, the vote and the
// raffle as they were loaded.
#include "kavri_app/framework/core/route.h"
#include "kavri_app/pages/home/publish/composer/composer_logic.h"

namespace kavri {

struct DynamicListModel;

class PublishDynamicEditController final : public ComposerLogic {
    Q_OBJECT
public:
    explicit PublishDynamicEditController(const RouteInfo& route = {});

    void onInit() override;
    const QString& proId() const { return _proId; }

    // Loads the post and fills the composer from it.
    QCoro::Task<void> pullInfoData();
    // Seconds since the epoch into the draw-time parts (local time); "" changes nothing.
    void formatTimestamp(const QString& seconds);
    bool isLoaded() const { return _loaded; }
    // The media downloads are done (or none were needed).
    bool isMediaLoaded() const { return _mediaLoaded; }

Q_SIGNALS:
    void loaded();

protected:
    void textEdited() override;
    void addParams(QVariantMap& params, const std::optional<QString>& mediaPath,
                   const std::optional<QString>& coverPath) const override;

private:
    QString _proId;

    static QCoro::Task<void> start(QPointer<PublishDynamicEditController> self);
    static QCoro::Task<void> pull(QPointer<PublishDynamicEditController> self);
    static QCoro::Task<void> fetchMedia(QPointer<PublishDynamicEditController> self, DynamicListModel post);
    void take(const DynamicListModel& post);

    RouteInfo _route;
    bool _loaded = false;
    bool _mediaLoaded = false;
    // The member typed into the field before the post arrived: what was typed stays.
    bool _typedBeforeLoad = false;
};

} // namespace kavri

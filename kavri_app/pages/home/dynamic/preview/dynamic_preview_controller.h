#pragma once
// The logic of the full-window picture preview of one post: the post, its pictures, the page
// shown, whether the panel is folded, and the like, favourite, follow and delete of the post.
// Each open preview has its own controller, tagged with the post id and the opener's time tag.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/dynamic_list_model.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <functional>
#include <optional>

namespace kavri {

class DynamicPreviewController final : public Controller {
    Q_OBJECT
public:
    DynamicPreviewController(QString did, QString index, QString timeTag);

    // "DynamicPreviewController" + id + time tag (the current time when the route has none).
    static QString tagFor(const RouteInfo& route);
    static QString idOf(const RouteInfo& route);
    static QString indexOf(const RouteInfo& route);
    static QString timeTagOf(const RouteInfo& route);
    static inline const QString infoId = QStringLiteral("dynamic-preview-info");

    const QString did;
    const QString index; // the tapped picture, from 0, as the route gave it
    const QString timeTag;
    const std::optional<DynamicListModel>& post() const { return _post; }
    const QStringList& pictures() const { return _pictures; }
    int currentIndex() const { return _currentIndex; } // counted from 1
    bool fold() const { return _fold; }
    int pulls() const { return _pulls; } // answers of pullData so far

    void onInit() override;
    void onReady() override;
    void onClose() override;

    QCoro::Task<void> pullData();
    void setCurrentIndex(int position);
    void setFold();
    // Each answers whether the server said yes; nothing changes otherwise. A second tap while
    // one is on its way is ignored.
    QCoro::Task<bool> doLike();
    QCoro::Task<bool> doFavorite();
    QCoro::Task<bool> doFollow();
    QCoro::Task<bool> doDeleteDynamic();

    QString counterText() const;
    // The long press offers saving only where the author allows it, or on one's own post.
    bool canSave() const;

    // The width of the window the page shows in, sent as "appWidth"; until the page gives one,
    // the active window's.
    void setWindowWidth(double width) { _windowWidth = width; }

Q_SIGNALS:
    // The pager shows this picture (from 0): after the first answer.
    void jumpTo(int position);

private:
    std::optional<DynamicListModel> _post;
    QStringList _pictures;
    int _currentIndex = 1;
    bool _fold = false;
    int _pulls = 0;
    std::optional<double> _windowWidth;
    QCoro::Task<void> start();
    void onEvent(const EventbusEntity& e);
    EventSubscription _bus;
    bool _liking = false;
    bool _wishing = false;
    bool _following = false;
    bool _deleting = false;
};

} // namespace kavri

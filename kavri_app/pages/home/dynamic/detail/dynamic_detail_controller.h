#pragma once
// The post detail's logic: the post, the three comment lists ("热门", "最新", "最早") and every
// action on them. Each open detail has its own controllers, tagged with the post id and the
// opener's time tag, so two details (also of one post) can be open at once.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/comments_list_model.h"
#include "kavri_app/models/dynamic_list_model.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <optional>

namespace kavri {

class DynamicDetailState final : public PagingState<CommentsListModel> {};

class DynamicDetailTabPageController final : public PagingController<CommentsListModel, DynamicDetailState> {
    Q_OBJECT
public:
    DynamicDetailTabPageController(QString did, QString sort);
    const QString did;
    const QString sort; // "hot", "new" or "onold"
    const std::optional<PagingData<CommentsListModel>>& lastPage() const { return _lastPage; }

    void onInit() override;
    void onReady() override;
    void onClose() override;

protected:
    std::unique_ptr<DynamicDetailState> getState() override;
    QCoro::Task<std::optional<PagingData<CommentsListModel>>> loadData() override;

private:
    std::optional<PagingData<CommentsListModel>> _lastPage;
    void onEvent(const EventbusEntity& e);
    EventSubscription _bus;
};

class DynamicDetailController final : public Controller {
    Q_OBJECT
public:
    DynamicDetailController(QString did, QString timeTag);

    // "DynamicDetailController" + id + time tag ("popTime" when the route has none).
    static QString tagFor(const RouteInfo& route);
    static QString idOf(const RouteInfo& route);
    static QString timeTagOf(const RouteInfo& route);
    // "dynamic-comments-list-<i>-" + id + time tag.
    QString listTag(int index) const;
    DynamicDetailTabPageController* list(int index) const;

    const QString did;
    const QString timeTag;
    const std::optional<DynamicListModel>& post() const { return _post; }
    const QStringList tabTitles{QStringLiteral("热门"), QStringLiteral("最新"), QStringLiteral("最早")};
    static const QStringList& sorts();
    // "1" once the page has scrolled 30 pixels (the title bar shows the author), else "0".
    const QString& scrollFlag() const { return _scrollFlag; }
    int pulls() const { return _pulls; } // answers of pullData so far (tests and the page's first fill)

    void onInit() override;
    void onClose() override;
    // The page's scroll offset: the title bar shows the author from 30 pixels on.
    void setScrollOffset(double offset);

    QCoro::Task<void> pullData();
    // Each answers whether the server said yes; nothing changes or is told otherwise.
    QCoro::Task<bool> doLike(QString id);
    // The folder entry id when the post is now favourited, else "".
    QCoro::Task<QString> doFavorite(QString id);
    QCoro::Task<bool> moveFavoriteGroup(QString folderId, QString entryId);
    QCoro::Task<bool> doTopComment(QString rid, QString value);
    QCoro::Task<bool> doDeleteComment(QString rid);
    QCoro::Task<bool> doLikeComment(QString rid);
    QCoro::Task<bool> voteDynamic(QString optionIds);
    QCoro::Task<bool> doRaffleDynamic();
    QCoro::Task<bool> doDeleteDynamic();

    // The width of the window the page shows in, sent as "appWidth"; until the page gives one,
    // the active window's.
    void setWindowWidth(double width) { _windowWidth = width; }

Q_SIGNALS:
    // The post is gone or could not be loaded: the page closes itself.
    void postMissing();

private:
    std::optional<DynamicListModel> _post;
    QString _scrollFlag = QStringLiteral("0");
    int _pulls = 0;
    std::optional<double> _windowWidth;
    QCoro::Task<void> start();
    void onEvent(const EventbusEntity& e);
    EventSubscription _bus;
};

} // namespace kavri

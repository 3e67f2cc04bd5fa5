#pragma once
// The comments of one piece of content, page by page, by popularity ("hot") or time ("new"). The
// route "/comments/list" shows them; in use they are the sheet of the post picture preview,
// whose route binds this controller with its own arguments. Every comment posted, liked or
// deleted anywhere reloads the list.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/comments_list_model.h"
#include "kavri_app/models/paging_request.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

namespace kavri {

class CommentsListState final : public PagingState<CommentsListModel> {};

class CommentsListController final : public PagingController<CommentsListModel, CommentsListState> {
    Q_OBJECT
public:
    // The route's "id" (the content), "authorUid" (its author) and "from" (sent as "type").
    explicit CommentsListController(const RouteInfo& route = {});
    // The tag of the controller a route's binding registers: the content id and the time tag,
    // so two previews keep their own lists.
    static QString tagForContent(const QString& id, const QString& timeTag);
    static QString tagFor(const RouteInfo& route);

    const QString tag; // the one it is registered under
    const QString did;
    const QString authorUid;
    const QString fromPage;
    const QString& sort() const { return _sort; }

    void onInit() override;
    void onClose() override;

    QCoro::Task<void> setSort(QString order);
    static PagingParams paramsFor(const QString& did, const QString& sort, const QString& from, qint64 page);

protected:
    std::unique_ptr<CommentsListState> getState() override;
    QCoro::Task<std::optional<PagingData<CommentsListModel>>> loadData() override;

private:
    QString _sort = QStringLiteral("hot");

    EventSubscription _bus;
};

} // namespace kavri

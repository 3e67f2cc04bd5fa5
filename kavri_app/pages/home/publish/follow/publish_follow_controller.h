#pragma once
// The member search behind the mention picker: members in the "hot" order, or those matching the
// submitted keyword, page by page. The composers' routes and the comment pages bind it; the
// comment sheet registers it itself where no route did.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/models/paging_request.h"
#include "kavri_app/models/painter_list_model.h"

namespace kavri {

class PublishFollowState final : public PagingState<PainterListModel> {};

class PublishFollowController final : public PagingController<PainterListModel, PublishFollowState> {
    Q_OBJECT
public:
    const QString& keyword() const { return _keyword; }
    const QString& sort() const { return _sort; }

    // The submitted text becomes the keyword and the list starts again at page 1.
    QCoro::Task<void> search(QString text);
    // The command and filters of page `page`.
    static PagingParams paramsFor(const QString& keyword, const QString& sort, qint64 page);
    // Registers the controller, untagged, unless a route's binding already did.
    static PublishFollowController* ensure();

protected:
    std::unique_ptr<PublishFollowState> getState() override;
    QCoro::Task<std::optional<PagingData<PainterListModel>>> loadData() override;

private:
    QString _keyword;
    QString _sort = QStringLiteral("hot");
};

} // namespace kavri

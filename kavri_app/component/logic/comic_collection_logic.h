#pragma once
// A member's comic collections, page by page ("MANGAGROUPS" with "memberId"): the signed-in
// member's own (the works page, the send picker, the publishing page) or a creator's.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/models/manga_collection_model.h"

#include <QString>

namespace kavri {

class ComicCollectionState final : public PagingState<MangaCollectionModel> {};

class ComicCollectionLogic final : public PagingController<MangaCollectionModel, ComicCollectionState> {
    Q_OBJECT
public:
    // Empty: the signed-in member's collections.
    explicit ComicCollectionLogic(QString memberId = {});

    // Binds its state and loads page 1.
    void onInit() override;
    const QString& memberId() const { return _memberId; }

protected:
    std::unique_ptr<ComicCollectionState> getState() override;
    QCoro::Task<std::optional<PagingData<MangaCollectionModel>>> loadData() override;

private:
    QString _memberId;
};

} // namespace kavri

#pragma once
// The comic detail's logic: the comic with its chapters in reading order, the approved ones the
// catalogue lists, whether the signed-in user wrote it, and favourite and delete. Each open
// detail has its own controller, tagged with the comic id and the opener's time tag.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/local_comic_entity.h"
#include "kavri_app/models/manga_detail_model.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <memory>
#include <optional>

namespace kavri {

class ComicDetailLogic final : public Controller {
    Q_OBJECT
public:
    ComicDetailLogic(QString id, QString timeTag);
    static std::unique_ptr<ComicDetailLogic> fromRoute(const RouteInfo& route);

    const QString& id() const { return _id; }
    const QString& timeTag() const { return _timeTag; }
    const std::optional<MangaDetailModel>& detail() const { return _detail; }
    // Every chapter of the answer in chapter order (all states).
    QList<MangeChapter> chapters() const;
    const QList<MangeChapter>& approvedChapters() const { return _approved; }
    bool isOwner() const { return _owner; }
    // This comic's reading state as this process knows it now.
    std::optional<LocalComicEntity> localEntity() const;
    // The chapter "开始阅读" opens: the stored position, else the lowest-numbered chapter; empty
    // when there is neither.
    QString startChapterId() const;
    // Answers of MANGADETAIL taken so far (tests and the first fill).
    int loads() const { return _loads; }

    void onInit() override;
    void onClose() override;

    QCoro::Task<void> loadData();
    // Each answers whether the server said yes; nothing changes otherwise.
    QCoro::Task<bool> doFavManga();
    QCoro::Task<bool> remove();

private:
    static QCoro::Task<void> refreshState(QPointer<ComicDetailLogic> self);
    void onEvent(const EventbusEntity& e);

    QString _id;
    QString _timeTag;
    std::optional<MangaDetailModel> _detail;
    QList<MangeChapter> _approved;
    bool _owner = false;
    quint64 _generation = 0;
    int _loads = 0;
    EventSubscription _bus;
};

} // namespace kavri

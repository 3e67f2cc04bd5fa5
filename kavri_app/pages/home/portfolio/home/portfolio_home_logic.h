#pragma once
// The artworks section of the home page: its two tabs, the illustration waterfall with its
// three filters, and the comic tab (the recently updated chapters and the strip of comic
// collections). All four controllers start with the home route, so both tabs begin loading
// before the section is first shown.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/base/refresh_controller.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/home_illustration_model.h"
#include "kavri_app/models/manga_collection_model.h"
#include "kavri_app/models/manga_home_recently_model.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace kavri {

class PortfolioHomeLogic final : public Controller {
    Q_OBJECT
public:
    const QStringList tabs{QStringLiteral("插画"), QStringLiteral("漫画")};
    static constexpr int tabHeight = 30;
    int currentTab() const { return _currentTab; }
    void setTab(int index);

private:
    int _currentTab = 0;
};

class PortfolioHomeIllustrationState final : public PagingState<HomeIllustrationModel> {};

class PortfolioHomeIllustrationLogic final
    : public PagingController<HomeIllustrationModel, PortfolioHomeIllustrationState> {
    Q_OBJECT
public:
    static constexpr int pageSize = 10;
    // "follow", "hot" or "new".
    const QString& queryType() const { return _queryType; }

    void onInit() override;
    void onClose() override;

    // Reloads from page 1, also when the filter is the one shown.
    void setQueryType(const QString& type);
    // Toggles the like of the work; the entry's heart and count move only when the server
    // took it, and the answer tells the card whether to move its own.
    QCoro::Task<bool> doLike(QString id, int index);

    // The first "hot" page holds the day's top works ahead of the page's own: they become one
    // grouped entry (the carousel) followed by the last `pageSize` entries.
    static QList<HomeIllustrationModel> foldCarousel(QList<HomeIllustrationModel> list, int size);

protected:
    std::unique_ptr<PortfolioHomeIllustrationState> getState() override;
    QCoro::Task<std::optional<PagingData<HomeIllustrationModel>>> loadData() override;

private:
    QString _queryType = QStringLiteral("hot");

    EventSubscription _bus;
};

class ComicRecentlyState final : public PagingState<MangaCollectionModel> {};

// The sideways strip of comic collections.
class ComicRecentlyLogic final : public PagingController<MangaCollectionModel, ComicRecentlyState> {
    Q_OBJECT
public:
    const QString& cateType() const { return _cateType; }
    void onInit() override;
    // Stores the category and reloads from page 1.
    void setCateType(const QString& category);

protected:
    std::unique_ptr<ComicRecentlyState> getState() override;
    QCoro::Task<std::optional<PagingData<MangaCollectionModel>>> loadData() override;

private:
    QString _cateType = QStringLiteral("hot");
};

class PortfolioHomeComicLogic final : public Controller {
    Q_OBJECT
public:
    PortfolioHomeComicLogic();

    // "fav", "hot" or "new".
    const QString& category() const { return _category; }
    const std::optional<QList<MangaHomeRecentlyModel>>& chapters() const { return _chapters; }
    // Nothing until the first answer, and after a failed one.
    RefreshController* refreshController() const { return _refresh; }

    void onInit() override;

    QCoro::Task<void> loadData();
    // Moves both the chapter list and the collection strip to the category.
    void setQueryType(const QString& type);
    QCoro::Task<void> onRefresh();

    // The chapter's like; true when the server took it (its answer's count is stored).
    QCoro::Task<bool> likeChapter(QString chapterId, int index);
    // A comment on a chapter, with an optional voice clip; true when the server took it (the
    // chapter's comment count moves then). A clip that could not be uploaded keeps the whole
    // comment back, so nothing the user said goes out without it.
    QCoro::Task<bool> doComment(int index, QVariantList mentions, QString chapterId, QString text,
                                std::optional<QString> voicePath);

    // Opening a collection or a chapter; in "收藏" both lists reload when the user comes back,
    // since following or unfollowing there changes them.
    QCoro::Task<void> openCollection(MangaCollectionModel collection);
    QCoro::Task<void> openChapter(MangaHomeRecentlyModel chapter);

private:
    QString _category = QStringLiteral("hot");
    std::optional<QList<MangaHomeRecentlyModel>> _chapters;

    static QCoro::Task<void> load(QPointer<PortfolioHomeComicLogic> self);
    QCoro::Task<void> reloadAfterReturn();
    MangaHomeRecentlyModel* chapterAt(int index, const QString& id);
    RefreshController* _refresh = new RefreshController(this);
    quint64 _request = 0;
};

} // namespace kavri

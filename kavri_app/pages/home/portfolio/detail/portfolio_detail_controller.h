#pragma once
// The artwork detail's logic: the artwork, its comments and its related works, and every action
// on them. Each open detail has its own controllers, tagged with the artwork id and the opener's
// time tag, so two details (also of one artwork) can be open at once.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/comments_list_model.h"
#include "kavri_app/models/dynamic_list_model.h"
#include "kavri_app/models/home_illustration_model.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace kavri {

class PortfolioDetailCommentsState final : public PagingState<CommentsListModel> {};
class PortfolioDetailFlowState final : public PagingState<HomeIllustrationModel> {};

// The artwork's comments, in the order of its "sort" ("hot" or "new").
class PortfolioDetailCommentsController final
    : public PagingController<CommentsListModel, PortfolioDetailCommentsState> {
    Q_OBJECT
public:
    explicit PortfolioDetailCommentsController(QVariantMap params);
    const QVariantMap& params() const { return _params; } // "did", "sort"
    const std::optional<PagingData<CommentsListModel>>& lastPage() const { return _lastPage; }

    void onInit() override;
    void onClose() override;
    // Puts the new order in the parameters and loads again from page 1.
    QCoro::Task<void> changeSort(QString sort);

protected:
    std::unique_ptr<PortfolioDetailCommentsState> getState() override;
    QCoro::Task<std::optional<PagingData<CommentsListModel>>> loadData() override;

private:
    QVariantMap _params;
    std::optional<PagingData<CommentsListModel>> _lastPage;

    QCoro::Task<void> start();
    void onEvent(const EventbusEntity& e);
    EventSubscription _bus;
};

// Works on the artwork's topics.
class PortfolioDetailFlowController final
    : public PagingController<HomeIllustrationModel, PortfolioDetailFlowState> {
    Q_OBJECT
public:
    explicit PortfolioDetailFlowController(QVariantMap params);
    const QVariantMap& params() const { return _params; } // "tagIds"
    const std::optional<PagingData<HomeIllustrationModel>>& lastPage() const { return _lastPage; }

    void onInit() override;
    void onClose() override;

protected:
    std::unique_ptr<PortfolioDetailFlowState> getState() override;
    QCoro::Task<std::optional<PagingData<HomeIllustrationModel>>> loadData() override;

private:
    QVariantMap _params;
    std::optional<PagingData<HomeIllustrationModel>> _lastPage;

    EventSubscription _bus;
};

class PortfolioDetailController final : public Controller {
    Q_OBJECT
public:
    // The update id of a favourite's answer: only the bottom bar shows it, and the artwork the
    // reader has in view is not built anew.
    static inline const QString kBar = QStringLiteral("bar");

    PortfolioDetailController(QString did, QString timeTag);
    static std::unique_ptr<PortfolioDetailController> fromRoute(const RouteInfo& route);

    const QString did;
    const QString timeTag;
    // "PortfolioDetailCommentsController" / "PortfolioDetailFlowController" + id + time tag.
    QString commentsTag() const;
    QString flowTag() const;
    // The lists, made on first ask; null before the artwork has loaded once.
    PortfolioDetailCommentsController* comments() const;
    PortfolioDetailFlowController* flow() const;
    const std::optional<DynamicListModel>& detail() const { return _detail; }
    const QStringList& images() const { return _images; } // display address of each picture, in order
    const QStringList& originalImages() const {
        return _originalImages;
    } // full-resolution address of each picture, in order
    const QStringList& tabTitles() const { return _tabTitles; }
    const QString& sort() const { return _sort; }
    int currentPage() const { return _currentPage; } // the page of the comments / related works view on show
    int loads() const { return _loads; } // answers of pullInfoData so far (tests and the page's first fill)

    void onInit() override;
    void onClose() override;

    QCoro::Task<void> pullInfoData(bool isUpdate = true);
    // Each answers whether the server said yes; nothing changes or is told otherwise.
    QCoro::Task<bool> doLike(QString id);
    // The favourite entry id when the artwork is now favourited, else "".
    QCoro::Task<QString> doFavorite(QString proId);
    QCoro::Task<bool> moveFavoriteGroup(QString folderId, QString entryId);
    QCoro::Task<bool> doFollow();
    QCoro::Task<bool> doTopComment(QString rid, QString value);
    QCoro::Task<bool> doDeleteComment(QString rid);
    QCoro::Task<bool> doLikeComment(QString rid);
    QCoro::Task<bool> doDeleteDynamic();
    void setSort(const QString& sort);
    // The tab bar and the page view show `index`.
    void onPageChanged(int index);

    // The width of the window the page shows in, sent as "appWidth"; until the page gives one,
    // the active window's.
    void setWindowWidth(double width) { _windowWidth = width; }

private:
    std::optional<DynamicListModel> _detail;
    QStringList _images;
    QStringList _originalImages;
    QStringList _tabTitles{QStringLiteral("评论"), QStringLiteral("相关作品")};
    QString _sort = QStringLiteral("hot");
    int _currentPage = 0;

    int _loads = 0;
    std::optional<double> _windowWidth;
    QCoro::Task<void> start();
    void onEvent(const EventbusEntity& e);
    EventSubscription _bus;
};

} // namespace kavri

#pragma once
// "/chowk/goods/review?id=": the buyers' reviews of one goods item, ten at a time, each with
// its score, text, pictures (opened in the viewer at full size) and time.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/models/goods_review_list_model.h"

#include <QWidget>

class QLabel;

namespace kavri {

struct RouteInfo;
class StarRating;

class GoodsReviewState final : public PagingState<GoodsReviewListModel> {};

class GoodsReviewController final : public PagingController<GoodsReviewListModel, GoodsReviewState> {
    Q_OBJECT
public:
    explicit GoodsReviewController(QString gid) : _gid(std::move(gid)) {}
    static std::unique_ptr<GoodsReviewController> fromRoute(const RouteInfo& route);
    static QString tagFor(const RouteInfo& route);
    void onInit() override;
    const QString& gid() const { return _gid; }

protected:
    std::unique_ptr<GoodsReviewState> getState() override;
    QCoro::Task<std::optional<PagingData<GoodsReviewListModel>>> loadData() override;

private:
    QString _gid;
};

// One review: the reviewer and the score, the text, the pictures three to a row and the time.
class GoodsReviewCard final : public BoundRow<GoodsReviewListModel> {
    Q_OBJECT
public:
    GoodsReviewCard();
    void bind(const GoodsReviewListModel& review, int index) override;
    StarRating* stars() const { return _stars; }
    QWidget* pictures() const { return _pictures; }

private:
    QWidget* _avatarBox;
    QLabel* _name;
    StarRating* _stars;
    QLabel* _content;
    QWidget* _pictures;
    QLabel* _time;
};

class GoodsReviewPage final : public QWidget {
    Q_OBJECT
public:
    explicit GoodsReviewPage(GoodsReviewController* controller, QWidget* parent = nullptr);
};

} // namespace kavri

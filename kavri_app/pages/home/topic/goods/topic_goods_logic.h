#pragma once
// Goods linked to a super topic: a seller's application ("申请关联商品") and the owner's review of
// the applications ("审核关联商品"), one at a time or several at once.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/market_goods.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <memory>

namespace kavri {

class ProductState final : public PagingState<MarketGoods> {};

// The applications waiting on a topic ("TIPICAPPLYGOODS").
class ProductLogic final : public PagingController<MarketGoods, ProductState> {
    Q_OBJECT
public:
    explicit ProductLogic(QString tid) : _tid(std::move(tid)) {}
    static QString tagFor(const QString& tid) { return QStringLiteral("ProductLogic") + tid; }
    const QString& tid() const { return _tid; }
    const QString command = QStringLiteral("TIPICAPPLYGOODS");
    // The first page loads as soon as the list is made.
    void onInit() override;

protected:
    std::unique_ptr<ProductState> getState() override;
    QCoro::Task<std::optional<PagingData<MarketGoods>>> loadData() override;

private:
    QString _tid;
};

class TopicRelatedProductLogic final : public Controller {
    Q_OBJECT
public:
    explicit TopicRelatedProductLogic(QString tid) : _tid(std::move(tid)) {}
    static std::unique_ptr<TopicRelatedProductLogic> fromRoute(const RouteInfo& route);

    const QString& tid() const { return _tid; }
    const QList<MarketGoods>& goods() const { return _goods; }
    const QStringList& chosenIds() const { return _chosen; }
    bool isChosen(const QString& id) const { return _chosen.contains(id); }
    bool sending() const { return _sending; }
    int loads() const { return _loads; }

    void onInit() override;
    QCoro::Task<void> getSellGoods();
    void addIdList(const QString& id);
    void deleteIdList(const QString& id);
    // A tap on a row: chosen, or let go when it was.
    void toggle(const QString& id);
    // "确定": answers whether the server took the application.
    QCoro::Task<bool> addTopicGoods();

Q_SIGNALS:
    void applied();

private:
    static QCoro::Task<bool> apply(QPointer<TopicRelatedProductLogic> self);

    QString _tid;
    QList<MarketGoods> _goods;
    QStringList _chosen;
    bool _sending = false;
    int _loads = 0;
};

class TopicProductReviewLogic final : public Controller {
    Q_OBJECT
public:
    explicit TopicProductReviewLogic(QString tid) : _tid(std::move(tid)) {}
    static std::unique_ptr<TopicProductReviewLogic> fromRoute(const RouteInfo& route);
    static inline const QString pass = QStringLiteral("2");
    static inline const QString refuse = QStringLiteral("3");

    const QString& tid() const { return _tid; }
    const QStringList& chosenIds() const { return _chosen; }
    bool isChosen(const QString& id) const { return _chosen.contains(id); }
    bool isMulti() const { return _multi; }
    bool deciding() const { return _deciding; }
    ProductLogic* list() const;

    void setMulti();
    void addId(const QString& id);
    void deleteId(const QString& id);
    void toggle(const QString& id);
    // One application ("Tgid") passed ("2") or refused ("3").
    QCoro::Task<bool> signAuth(QString id, QString state);
    // Every chosen application at once.
    QCoro::Task<bool> topicAuthGoods(QString state);

private:
    static QCoro::Task<bool> decide(QPointer<TopicProductReviewLogic> self, QString ids, QString state,
                                    bool bulk);

    QString _tid;
    QStringList _chosen;
    bool _multi = false;
    bool _deciding = false;
};

} // namespace kavri

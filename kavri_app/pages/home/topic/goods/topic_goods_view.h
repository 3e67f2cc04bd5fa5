#pragma once
// "申请关联商品" and "审核关联商品": the goods rows with their badges and price, chosen by a tap.
#include "kavri_app/component/widgets/commerce/commerce_kit.h"
#include "kavri_app/pages/home/topic/goods/topic_goods_logic.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace kavri {

class PillButton;

struct TopicGoodsCardOptions {
    bool review = false;    // the review's card: seller, link time, and the decisions
    bool showChoice = true; // the selection mark (the review shows it in multi-select only)
    bool chosen = false;
    std::function<void()> onTap;
    std::function<void()> onPass, onRefuse; // review, normal mode
};

class TopicGoodsCard final : public commerce::PaintedCard {
    Q_OBJECT
public:
    TopicGoodsCard(MarketGoods goods, TopicGoodsCardOptions options, QWidget* parent = nullptr);
    // The title as the row shows it: cut at 14 characters to apply, at 11 to review.
    static QString shownTitle(const MarketGoods& goods, bool review);

protected:
    void lay(Canvas& c, double width) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // The review's card in normal mode opens nothing: only its two decisions answer a press.
    bool onlyItsDecisions() const { return _options.review && !_options.showChoice; }

    MarketGoods _goods;
    TopicGoodsCardOptions _options;
};

class TopicRelatedProductView final : public QWidget {
    Q_OBJECT
public:
    explicit TopicRelatedProductView(TopicRelatedProductLogic* logic, QWidget* parent = nullptr);
    TopicRelatedProductLogic* logic() const { return _logic; }
    QList<TopicGoodsCard*> rows() const;

private:
    void rebuild();

    QPointer<TopicRelatedProductLogic> _logic;
    QVBoxLayout* _rows = nullptr;
};

class TopicProductReviewView final : public QWidget {
    Q_OBJECT
public:
    explicit TopicProductReviewView(TopicProductReviewLogic* logic, QWidget* parent = nullptr);
    TopicProductReviewLogic* logic() const { return _logic; }
    PillButton* modeButton() const { return _mode; }
    QWidget* bottomBar() const { return _bottom; }

private:
    void rebuild();

    QPointer<TopicProductReviewLogic> _logic;
    PillButton* _mode = nullptr;
    QWidget* _bottom = nullptr;
};

} // namespace kavri

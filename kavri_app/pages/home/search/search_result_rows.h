/*
 * Declares the row widgets that the result lists create and then fill through bind. Posts and
 * goods have classes of their own, while SeparatedRow covers the cards that need nothing but a
 * line above them. Each row forwards its size questions to its card, adding one pixel where there
 * is a separator.
 */
#pragma once
// The rows of the result lists: a separator line above the post, topic, activity, character and
// creator cards; goods tiles as they are.
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/models/activity_list_model.h"
#include "kavri_app/models/dynamic_list_model.h"
#include "kavri_app/models/market_goods.h"
#include "kavri_app/models/owner_oc_model.h"
#include "kavri_app/models/painter_list_model.h"
#include "kavri_app/models/topic_list_model.h"

#include <QPointer>

class QLabel;

namespace kavri {

class DynamicCard;
class GoodsCard;
class SearchCommonController;

namespace search {

// Has its own class because its card's actions need the results controller.
class PostResultRow final : public BoundRow<DynamicListModel> {
    Q_OBJECT
public:
    explicit PostResultRow(QPointer<SearchCommonController> results);
    void bind(const DynamicListModel& post, int index) override;
    DynamicCard* card() const { return _card; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

private:
    DynamicCard* _card;
    // Id of the post bound last, shared with the card's pin callback.
    std::shared_ptr<QString> _id;
};

class GoodsResultRow final : public BoundRow<MarketGoods> {
    Q_OBJECT
public:
    GoodsResultRow();
    void bind(const MarketGoods& goods, int index) override;
    GoodsCard* card() const { return _card; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

private:
    GoodsCard* _card;
};

// A shared card under a separator line.
template <class T, class Card> class SeparatedRow final : public BoundRow<T> {
public:
    // Takes over a card made with new; the row becomes its parent. Card must offer bind(record,
    // index), heightForWidth and sizeHint.
    explicit SeparatedRow(Card* card);
    void bind(const T& record, int index) override { _card->bind(record, index); }
    Card* card() const { return _card; }
    bool hasHeightForWidth() const override { return true; }
    // The 1 is the separator's height, which stackUnderSeparator puts above the card.
    int heightForWidth(int width) const override { return 1 + _card->heightForWidth(width); }
    QSize sizeHint() const override {
        const QSize s = _card->sizeHint();
        return {s.width(), s.height() + 1};
    }

private:
    Card* _card;
};

// Lays out row as a separator line with card directly below, and makes row the card's parent. Call
// it once per row, since it installs the row's layout.
void stackUnderSeparator(QWidget* row, QWidget* card);

template <class T, class Card> SeparatedRow<T, Card>::SeparatedRow(Card* card) : _card(card) {
    stackUnderSeparator(this, card);
}

} // namespace search
} // namespace kavri

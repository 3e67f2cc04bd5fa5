/*
 * Implements the rows that put cards into the result lists. A post row wires its card's like,
 * delete and pin actions to the results controller through small coroutines that hold it weakly,
 * and keeps the bound post's id for the action that does not pass one. The height methods must
 * agree with the layout: a row with a separator is one pixel taller than its card.
 */
#include "kavri_app/pages/home/search/search_result_rows.h"

#include "kavri_app/component/logic/search_common_controller.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/commerce/goods_card.h"
#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/component/widgets/post_card_server.h"
#include "kavri_app/theme/search_style.h"
#include "kavri_app/utils/value_util.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kavri::search {

namespace ss = search_style;

namespace {

// Reports false, as for a like that did not succeed, when the controller is already gone.
QCoro::Task<bool> likeFromResults(QPointer<SearchCommonController> results, QString id) {
    if (!results)
        co_return false;
    co_return co_await results->doLike(std::move(id));
}

QCoro::Task<void> deleteFromResults(QPointer<SearchCommonController> results, QString id) {
    if (results)
        co_await results->doDeleteDynamic(std::move(id));
}

QCoro::Task<void> pinFromResults(QPointer<SearchCommonController> results, QString id, QString value) {
    if (results)
        co_await results->doTop(std::move(id), std::move(value));
}

// The fixed height of 1 is counted again in the rows' heightForWidth and sizeHint; change them
// together.
QWidget* separatorLine(QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setObjectName(QStringLiteral("resultSeparator"));
    line->setFixedHeight(1);
    fillBackground(line, ss::separator());
    return line;
}

} // namespace

PostResultRow::PostResultRow(QPointer<SearchCommonController> results) : _id(std::make_shared<QString>()) {
    DynamicCardOptions o;
    o.onLike = [results](QString id) { return likeFromResults(results, std::move(id)); };
    o.onDelete = [results](QString id) { return deleteFromResults(results, std::move(id)); };
    // The card hands over only the new value, so the post's id comes from the shared string that
    // bind fills. The callback owns a share of it, and the id is copied when the action starts:
    // rebinding the row later does not redirect a request already under way.
    o.onTop = [results, id = _id](QString value) { return pinFromResults(results, *id, std::move(value)); };
    _card = new DynamicCard(post_card_server::withServer(std::move(o)), this);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(separatorLine(this));
    box->addWidget(_card);
}

void PostResultRow::bind(const DynamicListModel& post, int index) {
    *_id = ValueUtil::orEmpty(post.id);
    _card->bind(post, index);
}

// A card 200 high gives a row of 201.
int PostResultRow::heightForWidth(int width) const {
    return 1 + _card->heightForWidth(width);
}

QSize PostResultRow::sizeHint() const {
    const QSize s = _card->sizeHint();
    return {s.width(), s.height() + 1};
}

// Goods tiles carry no separator, so this row passes on the card's sizes unchanged.
GoodsResultRow::GoodsResultRow() : _card(new GoodsCard({}, this)) {
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(_card);
}

void GoodsResultRow::bind(const MarketGoods& goods, int) {
    _card->bind(goods);
}

int GoodsResultRow::heightForWidth(int width) const {
    return _card->heightForWidth(width);
}

QSize GoodsResultRow::sizeHint() const {
    return _card->sizeHint();
}

// Kept out of the template so that separatorLine can stay private to this file. The row becomes
// the card's parent and deletes it with itself.
void stackUnderSeparator(QWidget* row, QWidget* card) {
    auto* box = new QVBoxLayout(row);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(separatorLine(row));
    card->setParent(row);
    box->addWidget(card);
}

} // namespace kavri::search

#include "moc_search_result_rows.cpp"

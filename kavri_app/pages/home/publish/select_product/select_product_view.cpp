/*
 * Shows the member's goods, lets one be chosen and brings the choice back to the coroutine that
 * opened the page. Rows pass taps to the logic, which owns the choice, and are marked by comparing
 * ids with it. selectPublishProduct either awaits a pushed route's result or, in the third column,
 * opens the shared slot and waits on a small signal object. The view's confirm answers by the
 * matching way, and a view destroyed without confirming abandons the opening it noted when it was
 * built.
 */
#include "kavri_app/pages/home/publish/select_product/select_product_view.h"

#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/json/json.h"
#include "kavri_app/manager/desktop/content_embed_handoff.h"
#include "kavri_app/pages/home/publish/common/completion_slot.h"
#include "kavri_app/pages/home/publish/select_product/select_product_logic.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/publish_style.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QCoro/QCoroSignal>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri {

namespace pstyle = publish_style;

namespace {

constexpr double kGoodsPicture = 66;
constexpr double kGoodsRowPad = 12;
constexpr double kGoodsMark = 20;

// Built on first use and shared by the launcher and the views, which have no other link to each
// other in the third column.
CompletionSlot& productSlot() {
    static CompletionSlot slot;
    return slot;
}

// Carries the slot's answer to the launcher's coroutine.
class ProductAnswer final : public QObject {
    Q_OBJECT
public:
    QVariant answer;
    // Set before the signal is sent, so the launcher can see an answer that came before it began
    // to wait. The answer alone cannot show this, as an invalid value is also a possible outcome.
    bool done = false;
Q_SIGNALS:
    void answered();
};

} // namespace

void SelectProductCard::bind(const MarketGoods& goods, bool chosen, std::function<void()> onTap) {
    _goods = goods;
    _chosen = chosen;
    _onTap = std::move(onTap);
    relayout();
}

// The row is as tall as the picture with its padding: 12 + 66 + 12 = 90. The texts are placed from
// the picture's edges, so a change of its size moves them along.
void SelectProductCard::lay(Canvas& c, double width) {
    const double top = kGoodsRowPad;
    const QRectF pic(pstyle::inset, top, kGoodsPicture, kGoodsPicture);
    c.picture(pic, ValueUtil::shownText(_goods.PicPath), 10);
    const double x = pic.right() + 10;
    // Leaves 10 between the texts and the round mark. On a very narrow card this can fall left of
    // x, which is why the title's width is held at zero or more.
    const double right = width - pstyle::inset - kGoodsMark - 10;
    c.elided(QRectF(x, top, std::max(0.0, right - x), 20),
             ValueUtil::truncateString(ValueUtil::shownText(_goods.Title), 14), commerce::px(14, true),
             pstyle::ink());
    commerce::layBadges(c, x, top + 25, _goods);
    commerce::layRowPrice(c, x, pic.bottom() - 2, commerce::rowPriceParts(_goods), pstyle::accent,
                          commerce::stockText(_goods), pstyle::hint());
    // Centred on the picture: its middle is at 12 + 33 = 45, so the mark of 20 starts at 35. Half
    // its size as corner radius makes it a circle.
    const QRectF mark(width - pstyle::inset - kGoodsMark, pic.center().y() - kGoodsMark / 2, kGoodsMark,
                      kGoodsMark);
    if (_chosen) {
        c.fill(mark, pstyle::accent, kGoodsMark / 2);
        c.text(mark, QStringLiteral("✓"), commerce::px(12, true), pstyle::onAccent, Qt::AlignCenter);
    } else {
        c.outline(mark, QString(), pstyle::hint(), pstyle::hint(), Qt::transparent, kGoodsMark / 2,
                  commerce::px(12));
    }
    c.height = pic.bottom() + kGoodsRowPad;
    // The whole row is the tap target, and the region holds its own copy of the callback; an empty
    // one makes the tap do nothing.
    c.region(QStringLiteral("row"), QRectF(0, 0, width, c.height), [tap = _onTap] {
        if (tap)
            tap();
    });
}

SelectProductRow::SelectProductRow(QPointer<SelectProductLogic> logic)
    : _logic(std::move(logic)), _card(new SelectProductCard(this)) {
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(_card);
}

void SelectProductRow::bind(const MarketGoods& goods, int) {
    const QPointer<SelectProductLogic> logic = _logic;
    // The test for an empty chosen id keeps goods without an id from being marked when nothing is
    // chosen.
    const bool chosen =
        logic && !logic->chosenId().isEmpty() && ValueUtil::shownText(goods.id) == logic->chosenId();
    // The goods are captured by value and the logic weakly, so a tap does not depend on the list's
    // data still being in place or on the logic still living.
    _card->bind(goods, chosen, [logic, goods] {
        if (logic)
            logic->tapGoods(goods);
    });
}

// Notes the slot's current number as this view's opening. The launcher therefore has to open the
// slot before it navigates, or the number would belong to an earlier opening.
SelectProductView::SelectProductView(SelectProductLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic), _opening(productSlot().number()) {
    setObjectName(QStringLiteral("SelectProductView"));
    fillBackground(this, pstyle::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(0);
    column->addWidget(publishTitleBar(QStringLiteral("关联商品")));
    auto* label = textLabel(QStringLiteral("我的在售商品"), pstyle::bodyFontSize, pstyle::secondary(), true);
    label->setContentsMargins(pstyle::inset, 4, pstyle::inset, 4);
    column->addWidget(label);
    const QPointer<SelectProductLogic> held = _logic;
    RowSpec<MarketGoods> rows{[held](int) -> BoundRow<MarketGoods>* { return new SelectProductRow(held); }};
    RefreshListOptions<MarketGoods> options;
    options.rowCountName = QStringLiteral("商品");
    column->addWidget(buildRefreshList<MarketGoods, SelectProductLogic>(std::move(rows), options), 1);
    _confirm = primaryButton(QStringLiteral("确定"));
    _confirm->setObjectName(QStringLiteral("selectProductConfirm"));
    connect(_confirm, &QPushButton::clicked, this, [this] { confirm(); });
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(pstyle::inset, 8, pstyle::inset, 0);
    bottom->addWidget(_confirm);
    column->addLayout(bottom);
}

SelectProductView::~SelectProductView() {
    if (!_answered)
        productSlot().abandon(_opening);
}

void SelectProductView::confirm() {
    if (!_logic || _answered)
        return;
    // Set before anything is answered or closed: closing can destroy the view, and its destructor
    // would otherwise abandon an opening that has its answer. It also makes a second click do
    // nothing.
    _answered = true;
    const QString result = _logic->answer();
    // Only a page in a column answers through the slot: a pushed page leaves a pending column
    // opening alone, so that its caller is not dropped without a word.
    if (PanelScope::isEmbedded(this)) {
        if (const CompletionSlot::Complete complete = productSlot().take())
            complete(result);
        // A column page opened without a caller (a link) has nobody to answer, and the
        // navigator has no route of it to pop: it closes its column page all the same.
        closePanelPage(this);
        return;
    }
    navigation().back(result);
}

namespace {

// Outside the coroutine: g++ 12 miscompiles braced lists of literals in a coroutine body.
QString selectProductRoute(const QString& id, const QString& name) {
    return routeText(QStringLiteral("/publish/select"),
                     {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}});
}

// Separates leaving the page from choosing nothing: an invalid or null answer gives nullopt, while
// "," is an ordinary string and is passed on.
std::optional<QString> productAnswerOf(const QVariant& answer) {
    if (!answer.isValid() || json::isNull(answer))
        return std::nullopt;
    return answer.toString();
}

} // namespace

QCoro::Task<std::optional<QString>> selectPublishProduct(QString id, QString name) {
    const QString route = selectProductRoute(id, name);
    if (!shouldEmbedInThirdColumn()) {
        auto pending = toNamedForResult(route);
        const QVariant answer = co_await std::move(pending);
        co_return productAnswerOf(answer);
    }
    // Has no parent, so this coroutine must release it. The slot's callback holds it weakly and
    // may be called after it is gone.
    QPointer<ProductAnswer> waiter = new ProductAnswer;
    productSlot().open([waiter](const QVariant& answer) {
        if (!waiter)
            return;
        waiter->answer = answer;
        waiter->done = true;
        Q_EMIT waiter->answered();
    });
    // If the page could not be opened, no view will ever answer, so the opening just made is given
    // up here.
    if (!navigation().toNamed(route))
        productSlot().abandon(productSlot().number());
    // The answer may already have come during the navigation or the abandon above. Its signal is
    // then past, and waiting for it would never end.
    if (waiter && !waiter->done)
        co_await qCoro(waiter.data(), &ProductAnswer::answered);
    const QVariant answer = waiter ? waiter->answer : QVariant();
    // deleteLater, because the coroutine may be resumed from inside this object's own signal,
    // where deleting the sender at once is not allowed. The answer was copied out before.
    if (waiter)
        waiter->deleteLater();
    co_return productAnswerOf(answer);
}

namespace {
// The logic takes the whole route in its constructor, so it needs a factory of its own.
const PageRegistered kSelectProductPage = registerPage<SelectProductView, SelectProductLogic>(
    PageName::SelectProductView, BindingName::SelectProductBinding,
    [](const RouteInfo& route) { return std::make_unique<SelectProductLogic>(route); });
} // namespace

} // namespace kavri

#include "select_product_view.moc"

#include "moc_select_product_view.cpp"

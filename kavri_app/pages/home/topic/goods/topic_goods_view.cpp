/*
 * Draws the seller's application page and the review page from one painted card, whose options
 * decide its layout and what answers a press. A press runs from a region of the card through a
 * callback into the page's logic; the logic changes its choice or sends a request, and its update
 * leads back to rebuild(). The application page makes its cards anew there, while the review page
 * asks its paged list to bind the rows again. Both pages are registered during static
 * initialization, and the review page relies on its binding to have put the logic and the tagged
 * list into the container.
 */
#include "kavri_app/pages/home/topic/goods/topic_goods_view.h"

#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/activity_widgets.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/topic_manage_style.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace goodsStyle = topic_manage_style;

} // namespace

// Qt delivers moves without a pressed button only to widgets that track the mouse, so the card
// that changes its cursor by position needs tracking. The other kind has one cursor for its whole
// area and can do without.
TopicGoodsCard::TopicGoodsCard(MarketGoods goods, TopicGoodsCardOptions options, QWidget* parent)
    : commerce::PaintedCard(parent), _goods(std::move(goods)), _options(std::move(options)) {
    setObjectName(QStringLiteral("topicGoodsCard"));
    // A card that opens nothing shows the pointing hand only over what answers a press.
    if (onlyItsDecisions())
        setMouseTracking(true);
    else
        setCursor(Qt::PointingHandCursor);
}

// Tests the pointer against the regions laid by lay(), so the hand follows the buttons wherever
// the layout puts them. A region without an action does not count. The base class still gets the
// event in both cases.
void TopicGoodsCard::mouseMoveEvent(QMouseEvent* event) {
    if (onlyItsDecisions()) {
        bool over = false;
        for (const cards::Region& r : canvasFor(width()).regions)
            over = over || (r.act && r.box.contains(event->position()));
        if (over)
            setCursor(Qt::PointingHandCursor);
        else
            unsetCursor();
    }
    commerce::PaintedCard::mouseMoveEvent(event);
}

// Review titles get the smaller limit, 11 against 14, as that row also has to hold the buttons or
// the choice box. lay() elides the result again if it is still too wide for the space.
QString TopicGoodsCard::shownTitle(const MarketGoods& goods, bool review) {
    return ValueUtil::truncateString(ValueUtil::shownText(goods.Title), review ? 11 : 14);
}

// Lays the card from top to bottom, with y carrying the position below the picture. The height
// comes from where y ends: 12 + 66 + 12 = 90 gives 91 for an application, and 12 + 66 + 10 + 24 +
// 22 = 134 gives 135 for a review. The 140 and 90 used for the background and the row are separate
// numbers and do not follow when a step of y changes.
void TopicGoodsCard::lay(Canvas& c, double width) {
    const bool review = _options.review;
    const double pad = goodsStyle::sideMargin;
    c.fill(QRectF(0, 0, width, review ? 140 : 90), goodsStyle::card());
    // The row first: the buttons laid out after it lie on top.
    if (!onlyItsDecisions())
        c.region(QStringLiteral("row"), QRectF(0, 0, width, review ? 140 : 90), _options.onTap);
    double x = pad;
    const double top = 12;
    // The offset of 23 centres the 20 high box on the 66 high picture (33 - 10). Moving x by 30,
    // the box and a gap of 10, shifts the picture and all text measured from it.
    if (review && _options.showChoice) {
        // The multi-select box: ticked when chosen, an empty square otherwise.
        const QRectF box(x, top + 23, 20, 20);
        if (_options.chosen) {
            c.fill(box, goodsStyle::rewardRed, 4);
            c.text(box, QStringLiteral("✓"), commerce::px(14, true), goodsStyle::onAccent, Qt::AlignCenter);
        } else {
            c.outline(box, QString(), goodsStyle::ringGrey, goodsStyle::ringGrey, goodsStyle::card(), 4,
                      commerce::px(10));
        }
        x += 30;
    }
    const QRectF pic(x, top, 66, 66);
    c.picture(pic, ValueUtil::shownOr(_goods.PicPath, QString()), 10);
    const double tx = pic.right() + 10;
    // Space kept free at the right: 64 for the decision buttons (56 and a gap of 8), 30 for the
    // round mark (20 and a gap of 10), none in multi-select, where the box is at the left. A
    // normal review card 400 wide leaves 400 - 64 - 76 = 260 for text, less both side margins. The
    // floor of 40 keeps the width positive on a very narrow card.
    const double right = width - pad - (review ? (_options.showChoice ? 0 : 64) : 30);
    const double tw = std::max(40.0, right - tx);
    c.elided(QRectF(tx, top, tw, 20), shownTitle(_goods, review), commerce::px(14, true), goodsStyle::ink());
    commerce::layBadges(c, tx, top + 24, _goods);
    commerce::layRowPrice(
        c, tx, top + 64,
        money::shownParts(_goods.PriceLeft, _goods.PriceRight, QStringLiteral("0"), QStringLiteral("00")),
        cards::priceRed, QString(), goodsStyle::muted());
    if (!review && _options.showChoice) {
        // The round selection mark at the right end.
        const QRectF mark(width - pad - 20, top + 23, 20, 20);
        // Half the side as the radius turns the squares into circles: 10 for the mark of 20, 5 for
        // the dot of 10 left after the inset.
        if (_options.chosen) {
            c.fill(mark, goodsStyle::rewardRed, 10);
            c.fill(mark.adjusted(5, 5, -5, -5), goodsStyle::onAccent, 5);
        } else {
            c.outline(mark, QString(), goodsStyle::ringGrey, goodsStyle::ringGrey, goodsStyle::card(), 10,
                      commerce::px(10));
        }
    }
    // The decision buttons exist in normal mode only; in multi-select the bar below the list
    // decides. They span 4 to 30 and 38 to 64 below top, so the pair stays within the picture's
    // height. Drawing a box does not make it answer: the two regions at the end do.
    if (review && !_options.showChoice) {
        const QRectF passBox(width - pad - 56, top + 4, 56, 26);
        const QRectF refuseBox(width - pad - 56, top + 38, 56, 26);
        c.fill(passBox, goodsStyle::rewardRed, 13);
        c.text(passBox, QStringLiteral("通过"), commerce::px(12), goodsStyle::onAccent, Qt::AlignCenter);
        c.outline(refuseBox, QStringLiteral("拒绝"), goodsStyle::rewardRed, goodsStyle::rewardRed,
                  goodsStyle::card(), 13, commerce::px(12));
        c.region(QStringLiteral("pass"), passBox, _options.onPass);
        c.region(QStringLiteral("refuse"), refuseBox, _options.onRefuse);
    }
    double y = top + 66;
    // These lines start at pad again, not at x, so they stay in place when the choice box pushes
    // the picture to the right.
    if (review) {
        y += 10;
        c.text(QRectF(pad, y, 40, 20), QStringLiteral("来自:"), commerce::px(12), goodsStyle::muted());
        c.picture(QRectF(pad + 36, y, 20, 20), ValueUtil::shownOr(_goods.mbr_Face, QString()), 10, true);
        c.elided(QRectF(pad + 62, y, width - 2 * pad - 62, 20), ValueUtil::shownText(_goods.mbr_FirstName),
                 commerce::px(12), goodsStyle::ink());
        y += 24;
        c.text(QRectF(pad, y, width - 2 * pad, 18),
               QStringLiteral("关联时间：") + ValueUtil::shownText(_goods.AccTimeTitle) + QLatin1Char(' '),
               commerce::px(12), goodsStyle::muted());
        y += 22;
    } else {
        y += 12;
    }
    c.line(0, y, width);
    c.height = y + 1;
}

// ---- the application

TopicRelatedProductView::TopicRelatedProductView(TopicRelatedProductLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("TopicRelatedProductView"));
    fillBackground(this, goodsStyle::card());
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(publishTitleBar(QStringLiteral("申请关联商品")));
    QLabel* caption = textLabel(QStringLiteral("我的在售商品"), 13, goodsStyle::muted(), this);
    caption->setContentsMargins(goodsStyle::sideMargin, 8, goodsStyle::sideMargin, 4);
    page->addWidget(caption);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Made without a parent because setWidget() hands it to the scroll area, which then owns it.
    auto* content = new QWidget;
    fillBackground(content, goodsStyle::card());
    _rows = new QVBoxLayout(content);
    _rows->setContentsMargins(0, 0, 0, 0);
    _rows->setSpacing(0);
    scroll->setWidget(content);
    page->addWidget(scroll, 1);
    QPushButton* confirm = primaryButton(QStringLiteral("确定"), this);
    confirm->setObjectName(QStringLiteral("relatedConfirm"));
    // The logic is tested at the click, not when the button is made. Repeated clicks need no lock
    // here, as the logic turns down a second application while one is sending.
    connect(confirm, &QPushButton::clicked, this, [this] {
        if (_logic)
            spawn(_logic->addTopicGoods());
    });
    auto* bottom = new QWidget(this);
    auto* bl = new QVBoxLayout(bottom);
    bl->setContentsMargins(goodsStyle::sideMargin, 10, goodsStyle::sideMargin, 20);
    bl->addWidget(confirm);
    page->addWidget(bottom);
    if (logic) {
        follow(logic, this, [this] { rebuild(); });
        // Closes its own column's page, else the route.
        connect(logic, &TopicRelatedProductLogic::applied, this, [this] { closePanelPage(this); });
    }
    // The first fill, from whatever the logic holds now. Goods that arrive later show through the
    // follow() above.
    rebuild();
}

QList<TopicGoodsCard*> TopicRelatedProductView::rows() const {
    return findChildren<TopicGoodsCard*>();
}

// Clears the rows and makes them all again, so a change of one choice also replaces the other
// cards. Without a logic the list stays empty.
void TopicRelatedProductView::rebuild() {
    clearLayout(_rows);
    if (!_logic)
        return;
    QPointer<TopicRelatedProductLogic> logic = _logic;
    for (const MarketGoods& g : _logic->goods()) {
        // The same text is used to ask for the choice and to toggle it; two different forms of the
        // id would leave a tapped row unticked.
        const QString id = ValueUtil::shownText(g.id);
        TopicGoodsCardOptions o;
        o.chosen = _logic->isChosen(id);
        // Captures a guarded pointer and a copy of the id: the callback runs long after the loop,
        // when g no longer refers to anything and the logic may be gone.
        o.onTap = [logic, id] {
            if (logic)
                logic->toggle(id);
        };
        _rows->addWidget(new TopicGoodsCard(g, o));
    }
    // Takes the spare height below the last row, so that a few cards stay at the top instead of
    // spreading out. It belongs after the rows and is therefore added on each rebuild.
    _rows->addStretch(1);
}

// ---- the review

TopicProductReviewView::TopicProductReviewView(TopicProductReviewLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("TopicProductReviewView"));
    fillBackground(this, goodsStyle::card());
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    _mode = new PillButton(
        QStringLiteral("多选"),
        [this] {
            if (_logic)
                _logic->setMulti();
        },
        this);
    _mode->setObjectName(QStringLiteral("reviewMode"));
    _mode->setColors(QColor(), goodsStyle::ink());
    _mode->setFixedSize(72, 30);
    page->addWidget(publishTitleBar(QStringLiteral("审核关联商品"), _mode));

    // The row builder is handed over to the list, so it captures this guard and not the page
    // itself.
    QPointer<TopicProductReviewLogic> self = logic;
    auto rows = builtRows<MarketGoods>([self](const MarketGoods& g, int) -> QWidget* {
        const QString id = ValueUtil::shownText(g.Tgid);
        TopicGoodsCardOptions o;
        o.review = true;
        // Mode and choice are copied into the options when a row is built. A later change does not
        // reach an existing card, which is why rebuild() has the list bind its rows again.
        o.showChoice = self && self->isMulti();
        o.chosen = self && self->isChosen(id);
        // In normal mode the card takes no tap of its own (it lays no row there).
        o.onTap = [self, id] {
            if (self && self->isMulti())
                self->toggle(id);
        };
        // Each decision names this row's application alone and leaves the other chosen ids as they
        // are. The deciding() test avoids starting a task that decide() would turn down anyway.
        o.onPass = [self, id] {
            if (self && !self->deciding())
                spawn(self->signAuth(id, TopicProductReviewLogic::pass));
        };
        o.onRefuse = [self, id] {
            if (self && !self->deciding())
                spawn(self->signAuth(id, TopicProductReviewLogic::refuse));
        };
        return new TopicGoodsCard(g, o);
    });
    RefreshListOptions<MarketGoods> o;
    // Has to equal the tag used in bindTopicProductReview(), or the list would look for a
    // different logic than the one put there. For topic 42 both give "ProductLogic42", which also
    // keeps the lists of two topics apart.
    o.tag = logic ? ProductLogic::tagFor(logic->tid()) : QString();
    o.isShowEmpty = false;
    o.isShowLoading = false;
    o.isShowMore = false;
    page->addWidget(buildRefreshList<MarketGoods, ProductLogic>(std::move(rows), std::move(o)), 1);

    _bottom = new QWidget(this);
    _bottom->setObjectName(QStringLiteral("reviewBottom"));
    fillBackground(_bottom, goodsStyle::card());
    auto* bl = new QHBoxLayout(_bottom);
    bl->setContentsMargins(goodsStyle::sideMargin, 10, goodsStyle::sideMargin, 20);
    bl->addStretch(1);
    auto* passAll = new PillButton(
        QStringLiteral("通过"),
        [this] {
            // Sends the whole choice in one request, unlike the buttons on the cards. The ids are
            // read from the logic at the press, so the bar keeps no copy of them.
            if (_logic && !_logic->deciding())
                spawn(_logic->topicAuthGoods(TopicProductReviewLogic::pass));
        },
        _bottom);
    passAll->setObjectName(QStringLiteral("reviewPassAll"));
    passAll->setColors(goodsStyle::rewardRed, goodsStyle::onAccent);
    passAll->setFixedSize(96, 40);
    bl->addWidget(passAll);
    auto* refuseAll = new PillButton(
        QStringLiteral("拒绝"),
        [this] {
            if (_logic && !_logic->deciding())
                spawn(_logic->topicAuthGoods(TopicProductReviewLogic::refuse));
        },
        _bottom);
    refuseAll->setObjectName(QStringLiteral("reviewRefuseAll"));
    refuseAll->setColors(QColor(), goodsStyle::rewardRed, goodsStyle::rewardRed);
    refuseAll->setFixedSize(96, 40);
    bl->addWidget(refuseAll);
    page->addWidget(_bottom);
    if (logic)
        follow(logic, this, [this] { rebuild(); });
    // Has to come after _mode and _bottom are made, since rebuild() uses both without a test. It
    // also sets the bar's first visibility, hidden unless the logic is already in multi-select.
    rebuild();
}

// Brings the button, the bar and the rows in line with the logic. The list is looked up by tag and
// may not be there yet, in which case the page parts are still updated.
void TopicProductReviewView::rebuild() {
    if (!_logic)
        return;
    // The text names what a press will do, not the present mode: in multi-select it offers to
    // leave it.
    _mode->setText(_logic->isMulti() ? QStringLiteral("退出多选") : QStringLiteral("多选"));
    _bottom->setVisible(_logic->isMulti());
    // The rows show the mode and the choice: bound again without loading.
    if (ProductLogic* list = _logic->list())
        list->partialRefresh();
}

// ---- registration

namespace {

// Puts the review logic and its list for one route. Both are built from the route's id, which is
// what lets list() find the right one. The factories run later than this function, so they capture
// route and tid by value.
void bindTopicProductReview(const RouteInfo& route) {
    di().lazyPut<TopicProductReviewLogic>([route] { return TopicProductReviewLogic::fromRoute(route); });
    const QString tid = route.parameters.value(QStringLiteral("id"));
    di().lazyPut<ProductLogic>([tid] { return std::make_unique<ProductLogic>(tid); },
                               ProductLogic::tagFor(tid));
}

// Returns a value just so that a constant can be initialized with it, which makes the call happen
// without anyone calling it by name.
bool registerTopicGoodsPages() {
    PageRegistry::instance().addBinding(BindingName::TopicProductReviewBinding, &bindTopicProductReview);
    // The page is made around the logic found in the container, so the binding above has to have
    // run for this route first.
    registerPage(PageName::TopicProductReviewView, [](const RouteInfo&) -> QWidget* {
        return new TopicProductReviewView(di().find<TopicProductReviewLogic>());
    });
    return true;
}

// Runs the registration during static initialization, before any page of this file can be opened
// by name.
const bool kTopicGoodsPages = registerTopicGoodsPages();
// The application page needs one logic and no tagged list, so this form takes page, binding name
// and factory together instead of a binding function of its own.
const PageRegistered kTopicRelatedProductView =
    registerPage<TopicRelatedProductView, TopicRelatedProductLogic>(PageName::TopicRelatedProductView,
                                                                    BindingName::TopicRelatedProductBinding,
                                                                    &TopicRelatedProductLogic::fromRoute);

} // namespace

} // namespace kavri

#include "moc_topic_goods_view.cpp"

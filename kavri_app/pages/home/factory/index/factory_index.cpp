/*
 * Builds the workshop's home: a fixed red header with shortcuts and search above a list of three
 * blocks, for categories, popular products and new ones. One request fills all three: the
 * controller's getData stores the answer and announces it, the page reloads its list, and the
 * adapter makes each block again from the stored answer. Pulling down starts the same request, and
 * the controller counts its loads so that a late older answer cannot replace a newer one. Before
 * the first answer the list already has its three rows, with headings but no products.
 */
#include "kavri_app/pages/home/factory/index/factory_index.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"

#include "kavri_app/base/refresh_controller.h"
#include "kavri_app/component/list/item_layout.h"
#include "kavri_app/component/list/refresh_view.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/commerce/commerce_kit.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/models/workshop_list_model.h"
#include "kavri_app/pages/home/factory/common/factory_widgets.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_factory.h"
#include "kavri_app/theme/factory_style.h"
#include "kavri_app/utils/value_util.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace fs = factory_style;

// Registered while the constant is initialised. No tag is involved, unlike a page that needs one
// controller per record, and FactoryIndexController::to can look the controller up by type alone.
const PageRegistered kFactoryIndexPage = registerPage<FactoryIndexPage, FactoryIndexController>(
    PageName::FactoryIndexPage, BindingName::FactoryIndexBinding);

// One category tile: the gradient box with its picture over it, then the name.
class CategoryTile final : public TapArea {
public:
    // The whole tile is painted by hand and has no child labels, so the name is also given as the
    // accessible name; otherwise assistive tools would have no text to read.
    CategoryTile(FactoryCategory look, std::function<void()> onTap, QWidget* parent)
        : TapArea(std::move(onTap), parent), _look(std::move(look)) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setAccessibleName(_look.name);
    }
    const FactoryCategory& look() const { return _look; }
    bool hasHeightForWidth() const override { return true; }
    // The shape is fixed at 66 by 77, and the height follows from whatever width the grid column
    // gives: 88 wide gives 102.67, rounded to 103.
    int heightForWidth(int w) const override { return qRound(w * 77.0 / 66.0); }
    QSize sizeHint() const override { return {66, 77}; }

protected:
    // At 66 by 77 the picture area is 58 high and the box 36, so the box spans 22 to 58. The
    // picture is a square of 58, drawn from x 4 and y 0, and rises 22 above the box. The lowest 19
    // hold the name.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double w = width(), h = height();
        const double pictureH = h * 58.0 / 77.0;
        // The limit by the picture height matters for a tile that is wide and low: the box then
        // fills the picture area and does not start above the tile.
        const double boxH = std::min(pictureH, w * 6.0 / 11.0);
        const QRectF box(0, pictureH - boxH, w, boxH);
        QLinearGradient g(box.topLeft(), box.bottomLeft());
        g.setColorAt(0, _look.topColor);
        g.setColorAt(0.6, _look.bottomColor);
        g.setColorAt(1, fs::white);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(box, 14, 14);
        const int side = int(pictureH);
        // Rendered for the screen's pixel ratio so that it stays sharp on dense displays. A null
        // image is skipped, and the tile still shows its box and name.
        const QImage picture =
            AssetIcon::render(_look.image, QSize(side, side), devicePixelRatioF(), std::nullopt);
        if (!picture.isNull())
            p.drawImage(QRectF((w - side) / 2, 0, side, side), picture);
        QFont f = font();
        f.setPixelSize(14);
        f.setBold(true);
        p.setFont(f);
        p.setPen(fs::ink());
        // The text is shortened to the tile's width before it is drawn, so a long name ends in
        // dots and does not run into the next tile.
        emoji::drawText(p, QRectF(0, pictureH, w, h - pictureH), Qt::AlignCenter,
                        emoji::elidedText(p.fontMetrics(), p.font(), _look.name, Qt::ElideRight, int(w)));
    }

private:
    FactoryCategory _look;
};

// A product of a showcase: the square picture with rounded upper corners, the title, the price.
class ShowcaseProduct final : public commerce::PaintedCard {
public:
    ShowcaseProduct(WorkShopListModel product, std::function<void()> onTap, QWidget* parent)
        : PaintedCard(parent), _product(std::move(product)), _onTap(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // All positions follow from the width: 150 wide gives a picture of 150 by 150, a title from
    // 156 to 176, the price at 200 and a card height of 208. The 58 below the picture appears in
    // the background, the tap region and the reported height, and the three must stay equal.
    void lay(Canvas& c, double width) override {
        c.fill(QRectF(0, 0, width, width + 58), fs::card(), 8);
        c.picture(QRectF(0, 0, width, width), ValueUtil::orEmpty(_product.PicPath), 8);
        c.elided(QRectF(8, width + 6, width - 16, 20), ValueUtil::orEmpty(_product.Title),
                 commerce::px(14, true), fs::ink());
        // A price that is no amount shows none, its "¥" and "起" with it.
        if (const auto parts =
                money::shownParts(_product.PriceLeft, _product.PriceRight, QString(), QString()))
            c.runs(8, width + 50,
                   {{QStringLiteral("¥"), commerce::px(10, true), fs::priceRed},
                    {parts->yuanPart, commerce::px(16, true), fs::priceRed},
                    {QStringLiteral("."), commerce::px(12, true), fs::priceRed},
                    {parts->fenPart, commerce::px(12, true), fs::priceRed},
                    {QStringLiteral(" 起"), commerce::px(11), fs::hint}});
        c.region(QStringLiteral("card"), QRectF(0, 0, width, width + 58), [this] { callCopy(_onTap); });
        c.height = width + 58;
    }

private:
    WorkShopListModel _product;
    std::function<void()> _onTap;
};

// A showcase card: the title row with "查看更多", then the first two products side by side.
QWidget* showcase(const QString& title, const QString& icon,
                  const std::optional<QList<WorkShopListModel>>& products, std::function<void()> onMore,
                  const QString& name) {
    // Made without a parent; the row's layout adopts the card when bindRow adds it, and the card
    // then goes when the row is cleared.
    auto* card = new factory::Panel(nullptr, 12);
    card->setObjectName(name);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 10, 12, 12);
    column->setSpacing(10);
    auto* head = new QHBoxLayout;
    head->setSpacing(6);
    head->addWidget(new AssetIcon(icon, QSize(35, 35), std::nullopt, card));
    head->addWidget(textLabel(title, 16, fs::ink(), true, card));
    head->addStretch(1);
    // The arrow inside is a button of its own, so it is given the same action as the area around
    // it.
    auto* more = new TapArea(onMore, card);
    more->setObjectName(QString(name + QStringLiteral("_more")));
    more->setCursor(Qt::PointingHandCursor);
    more->setFocusPolicy(Qt::TabFocus);
    auto* moreRow = new QHBoxLayout(more);
    moreRow->setContentsMargins(0, 0, 0, 0);
    moreRow->setSpacing(2);
    moreRow->addWidget(textLabel(QStringLiteral("查看更多"), 12, fs::red, more));
    moreRow->addWidget(new factory::GlyphButton(LineIcon::chevron, fs::red, 14, onMore, more));
    head->addWidget(more);
    column->addLayout(head);
    // A missing list and an empty one are treated alike: the card ends after its title row, and
    // "查看更多" still works.
    const QList<WorkShopListModel> shown = products.value_or(QList<WorkShopListModel>());
    if (shown.isEmpty())
        return card;
    auto* halves = new QHBoxLayout;
    halves->setSpacing(10);
    // The loop runs twice whatever the list holds. With one product the second half becomes a
    // stretch of equal weight, so the product keeps half the width; from the third on, products
    // are not shown.
    for (int i = 0; i < 2; ++i) {
        if (i < shown.size()) {
            // A product gets the same action as "查看更多", so tapping it opens the showcase's full
            // list and not the product itself.
            auto* product = new ShowcaseProduct(shown.at(i), onMore, card);
            product->setObjectName(QString(name + QStringLiteral("_product")));
            halves->addWidget(product, 1, Qt::AlignTop);
        } else {
            halves->addStretch(1);
        }
    }
    column->addLayout(halves);
    return card;
}

// The body's three blocks, made again from the controller's answer at each bind.
class HomeAdapter final : public ListAdapter {
public:
    // The guarded pointer matters because the list may ask for a row after the controller has
    // gone; bindRow then leaves the row empty.
    explicit HomeAdapter(QPointer<FactoryIndexController> c) : _c(std::move(c)) {}
    int count() const override { return 3; }
    // Rows start as empty shells with margins, because which block a row shows is known only when
    // it is bound.
    QWidget* createRow(int) override {
        auto* row = new QWidget;
        auto* l = new QVBoxLayout(row);
        l->setContentsMargins(12, 12, 12, 0);
        return row;
    }
    void bindRow(QWidget* row, int index) override {
        QLayout* l = row->layout();
        // A row can be bound again after a reload, so its former block has to go first, or the new
        // one would be added below it.
        clearLayout(l);
        if (!_c)
            return;
        const std::optional<FactoryHomeDataEntity>& home = _c->homeData();
        if (index == 0) {
            row->setObjectName(QStringLiteral("factoryCategoryBlock"));
            if (home && home->cates)
                l->addWidget(categoryGrid(*home->cates));
        } else if (index == 1) {
            row->setObjectName(QStringLiteral("factoryHotBlock"));
            l->addWidget(showcase(
                QStringLiteral("热门定制"), QStringLiteral("assets/images/factory_popular_customization.png"),
                home ? home->hots : std::nullopt,
                [] { navigation().toNamed(QStringLiteral("/factory/popular/customization")); },
                QStringLiteral("factoryHotShow")));
        } else {
            row->setObjectName(QStringLiteral("factoryNewBlock"));
            // The last block adds 16 at the bottom, so the list does not end flush with the edge.
            l->setContentsMargins(12, 12, 12, 16);
            l->addWidget(showcase(
                QStringLiteral("新品尝鲜"), QStringLiteral("assets/images/factory_new_product_tasting.png"),
                home ? home->news : std::nullopt,
                [] { navigation().toNamed(QStringLiteral("/factory/popular/new")); },
                QStringLiteral("factoryNewShow")));
        }
    }

private:
    static QWidget* categoryGrid(const QStringList& names) {
        auto* grid = new QWidget;
        grid->setObjectName(QStringLiteral("factoryCategories"));
        auto* g = new QGridLayout(grid);
        g->setContentsMargins(0, 0, 0, 0);
        g->setSpacing(10);
        for (int i = 0; i < names.size(); ++i) {
            // The route takes the tile's position counted from 1 and not its name, so the order of
            // the server's list decides what a tile opens. The sixth name, i = 5, opens index=6
            // and sits in row 1, column 1.
            const QString route =
                QString(QStringLiteral("/factory/products?index=") + QString::number(i + 1));
            auto* tile = new CategoryTile(
                FactoryIndexState::categoryFor(names.at(i)), [route] { navigation().toNamed(route); }, grid);
            tile->setObjectName(QString(QStringLiteral("factoryCategory_") + QString::number(i)));
            g->addWidget(tile, i / 4, i % 4);
        }
        // All four columns share the width equally even when names are few: with two names each
        // tile still takes a quarter of the row.
        for (int c = 0; c < 4; ++c)
            g->setColumnStretch(c, 1);
        return grid;
    }

    QPointer<FactoryIndexController> _c;
};

// RefreshBehavior wants a task from both of its callbacks; this one completes without doing
// anything.
QCoro::Task<void> nothingToLoad() {
    co_return;
}

// The pull's indicator ends at once; the page follows the answer when it comes.
QCoro::Task<void> reloadHome(QPointer<FactoryIndexController> c) {
    // The load is spawned and not awaited, so the line that ends the indicator does not wait for
    // the network. The pointer is taken by value because a coroutine may outlive the caller's
    // variables.
    if (FactoryIndexController* registered = FactoryIndexController::to())
        spawn(registered->getData());
    if (c)
        c->refreshController()->refreshCompleted();
    co_return;
}

} // namespace

// The search starts at the table's last entry, which therefore serves as the look for unknown
// names, so its position in the table matters. There is no early exit: if a key occurred twice,
// the later entry would win. The tile shows the table's shownName, which may differ from the
// server's name.
FactoryCategory FactoryIndexState::categoryFor(const QString& serverName) {
    const fs::CategoryLook* found = &fs::categoryLooks[std::size(fs::categoryLooks) - 1];
    for (const fs::CategoryLook& look : fs::categoryLooks)
        if (serverName == QString::fromUtf8(look.key))
            found = &look;
    return {QString::fromUtf8(found->shownName), QString::fromLatin1(found->image), QColor(found->top),
            QColor(found->bottom)};
}

// The refresh controller is a child of this object and dies with it, so users reach it through a
// guarded pointer to this controller. The home comes in one answer without further pages, hence
// the no-data state from the start.
FactoryIndexController::FactoryIndexController() : _refresh(new RefreshController(this)) {
    _refresh->loadNoData();
}

FactoryIndexController::~FactoryIndexController() = default;

void FactoryIndexController::onInit() {
    spawn(getData());
}

FactoryIndexController* FactoryIndexController::to() {
    return di().find<FactoryIndexController>();
}

// Each call takes a new number and compares it after the await. If a pull starts load 2 while load
// 1 is still waiting, the answer to 1 finds _loads at 2 and is dropped, whichever arrives first.
QCoro::Task<void> FactoryIndexController::getData() {
    const QPointer<FactoryIndexController> self(this);
    const int load = ++_loads;
    std::optional<FactoryHomeDataEntity> answer = co_await factoryApi().getFactoryHomeData();
    // The order of the test matters: self has to be checked before its counter is read, since the
    // controller may have been destroyed during the wait.
    if (!self || load != self->_loads)
        co_return;
    // An empty answer is stored and announced as well; the blocks then show no categories and no
    // products.
    self->_homeData = std::move(answer);
    self->update();
}

FactoryIndexPage::FactoryIndexPage(FactoryIndexController* controller, QWidget* parent)
    : QWidget(parent), _c(controller) {
    setObjectName(QStringLiteral("factoryIndexPage"));
    fillBackground(this, fs::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("factoryHomeHeader"));
    fillBackground(header, fs::red);
    auto* hl = new QVBoxLayout(header);
    hl->setContentsMargins(12, 0, 16, 12);
    hl->setSpacing(4);
    auto* top = new QHBoxLayout;
    // Room for the whole name beside the back arrow and the three shortcuts in the narrowest
    // reader column; the stars give way first.
    top->setSpacing(4);
    auto* back = new factory::GlyphButton(
        LineIcon::back, fs::white, 28, [this] { closePanelPage(this); }, header);
    back->setObjectName(QStringLiteral("backButton"));
    back->setToolTip(QStringLiteral("返回"));
    top->addWidget(back);
    QLabel* name = textLabel(QStringLiteral("墨舟工坊"), 22, fs::white, true, header);
    // The minimum is the text's full width, so in a narrow column the layout cannot cut the name
    // and has to take the space elsewhere.
    name->setMinimumWidth(name->sizeHint().width());
    top->addWidget(name);
    // This box is what gives way: its width may shrink from 22 to 0. The stars are placed by hand
    // at 0 to 12 and 12 to 20, so both fit at full width and are clipped by the box when it
    // shrinks.
    auto* stars = new QWidget(header);
    stars->setFixedHeight(28);
    stars->setMinimumWidth(0);
    stars->setMaximumWidth(22);
    stars->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto* big =
        new AssetIcon(QStringLiteral("assets/images/factory_star.png"), QSize(12, 12), std::nullopt, stars);
    big->move(0, 14);
    auto* small =
        new AssetIcon(QStringLiteral("assets/images/factory_star.png"), QSize(8, 8), std::nullopt, stars);
    small->move(12, 8);
    top->addWidget(stars, 0, Qt::AlignBottom);
    top->addStretch(1);
    const std::pair<const char*, const char*> shortcuts[] = {
        {"assets/images/factory_collect.png", "/mine/favorites?from=factory"},
        {"assets/images/factory_message.png", "/mine/orders/buy"},
        {"assets/images/factory_history.png", "/factory/historical"},
    };
    // Matched to the shortcuts by position, so both arrays need the same length and order.
    const char* const tips[] = {"收藏", "订单", "浏览记录"};
    int n = 0;
    for (const auto& [icon, route] : shortcuts) {
        const QString target = QString::fromLatin1(route);
        auto* button = new TapArea([target] { navigation().toNamed(target); }, header);
        button->setObjectName(QString(QStringLiteral("factoryShortcut_") + QString::number(n)));
        // The counter goes up here, after the object name has used it, so name and tip belong to
        // the same shortcut.
        button->setToolTip(QString::fromUtf8(tips[n++]));
        button->setCursor(Qt::PointingHandCursor);
        button->setFocusPolicy(Qt::TabFocus);
        button->setFixedSize(28, 32);
        auto* icon24 = new AssetIcon(QString::fromLatin1(icon), QSize(24, 24), std::nullopt, button);
        // Centres the icon by hand in the 28 by 32 button: (28 - 24) / 2 = 2 and (32 - 24) / 2 =
        // 4.
        icon24->move(2, 4);
        top->addWidget(button);
    }
    auto* topBox = new QWidget(header);
    topBox->setFixedHeight(fs::headerHeight);
    // Setting the layout moves the widgets collected so far from the header into this box, whose
    // fixed height keeps the row from growing.
    topBox->setLayout(top);
    // A layout set on a widget would otherwise take the style's default margins, which would eat
    // into the fixed height.
    top->setContentsMargins(0, 0, 0, 0);
    hl->addWidget(topBox);
    hl->addWidget(factory::searchOpener(header));
    column->addWidget(header);

    _body = new VirtualListView(this);
    _body->setObjectName(QStringLiteral("factoryHomeBody"));
    // No gap between rows, since each row carries its own margins from the adapter.
    _body->setItemLayout(std::make_unique<LinearLayout>(0));
    auto* adapter = new HomeAdapter(controller);
    // The adapter has to live as long as the list that calls it, so it is deleted when the list is
    // destroyed and not with the page's own members.
    connect(_body, &QObject::destroyed, _body, [adapter] { delete adapter; });
    _body->setAdapter(adapter);
    column->addWidget(_body, 1);
    // Without a controller the page keeps its header and three empty rows; there is nothing to
    // pull or to follow.
    if (!controller)
        return;
    const QPointer<FactoryIndexController> c(controller);
    RefreshBehavior::attach(
        _body, [] { return nothingToLoad(); }, [c] { return reloadHome(c); }, controller->refreshController(),
        {true, false});
    // Any update reloads the whole list, since the three blocks come from one answer. This also
    // ends a pull's work, because the indicator does not wait for the data.
    follow(controller, this, [this] { _body->reload(); });
}

} // namespace kavri

#include "moc_factory_index.cpp"

/*
 * Shows one factory product found by its id and leads on to photos, reviews, chat, sharing and
 * checkout. The controller loads the record in onInit and holds it with the picture tab and the
 * title mode; the view follows it and makes its widgets again from that state instead of patching
 * them. A plain update leads to rebuild, while the one named "title" leads to rebuildTitle, so
 * scrolling does not remake the page. The title bar turns solid only after two inputs have met in
 * the controller: the collapse offset from the view's width and the position from the scroll bar.
 */
#include "kavri_app/pages/home/factory/details/factory_products_details.h"

#include "kavri_app/component/dialogs/share_sheet.h"
#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/dialog_util.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/image/network_image_view.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/activity_widgets.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/placeholder_views.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/factory/common/factory_widgets.h"
#include "kavri_app/pages/home/factory/details/factory_checkout_launcher.h"
#include "kavri_app/pages/home/factory/pay_success/factory_timeliness_dialog.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_factory.h"
#include "kavri_app/theme/factory_style.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/share_utils.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace fs = factory_style;

// Registration happens while this namespace-scope constant is initialised, so no other code here
// has to call it. The binding puts the controller under a tag made from the product id, which
// keeps pages of different products apart.
const PageRegistered kFactoryProductsDetailsView =
    registerTaggedPage<FactoryProductsDetailsView, FactoryProductsDetailsLogic>(
        PageName::FactoryProductsDetailsView, BindingName::FactoryProductsDetailsBinding,
        [](const RouteInfo& route) {
            // The id is copied out of the route because the factory below is stored and runs
            // later, when the route reference may no longer be valid.
            const QString id = routeParameter(route, QStringLiteral("id"));
            di().lazyPut<FactoryProductsDetailsLogic>(
                [id] { return std::make_unique<FactoryProductsDetailsLogic>(id); },
                FactoryProductsDetailsLogic::tagFor(route));
        });

// The bar's own margins take 8 above and 20 below, so 83 leaves 55 for its content; the order
// button needs 42 of that.
constexpr int kBottomBarHeight = 83;
// The title bar floats over the scroll area, so this height is not taken from the body.
constexpr int kTitleBarHeight = 56;

// The whole list goes along with the index, so the photo page can open at the tapped picture and
// still know its neighbours.
void openPhotos(const QStringList& images, int index) {
    navigation().toNamed(QStringLiteral("/PhotoScreen"),
                         {{QStringLiteral("imgList"), images}, {QStringLiteral("index"), index}});
}

QWidget* hairline(QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    fillBackground(line, fs::hairline);
    return line;
}

// "物流", "包邮", "包装" and "时效": the grey label, 20 apart the one-line value, an arrow when
// the row does something, a hair line under it when asked.
QWidget* logisticsItem(const QString& label, const QString& value, std::function<void()> onTap,
                       bool underline, QWidget* parent) {
    // An empty onTap decides three things at once: the row loses its pointer cursor, its keyboard
    // focus and its arrow. The label becomes part of the object name, so changing a label's text
    // also changes the name the row can be found by.
    auto* row = new TapArea(onTap, parent);
    row->setObjectName(QString(QStringLiteral("factoryRemark_") + label));
    if (!onTap) {
        // A row without an action reads as text, not as something to press.
        row->unsetCursor();
        row->setFocusPolicy(Qt::NoFocus);
    }
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 10, 0, 10);
    line->setSpacing(20);
    line->addWidget(textLabel(label, 13, fs::hint, row));
    // With an Ignored width a long remark cannot widen the row past the page. The label takes what
    // the stretch of 1 leaves it.
    QLabel* shown = textLabel(value, 13, fs::ink(), row);
    shown->setObjectName(QStringLiteral("remarkValue"));
    shown->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    line->addWidget(shown, 1);
    // The arrow is a button of its own inside the row, so it gets the same action; a press on it
    // must do what a press on the row does.
    if (onTap)
        line->addWidget(new factory::GlyphButton(LineIcon::chevron, fs::hint, 14, onTap, row));
    column->addLayout(line);
    if (underline)
        column->addWidget(hairline(row));
    return row;
}

// Unlike logisticsItem this row never reacts to a tap. The stretch between the two labels pushes
// the value to the right edge.
QWidget* materialItem(const QString& label, const QString& value, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QString(QStringLiteral("factoryRemark_") + label));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 8, 0, 8);
    line->addWidget(textLabel(label, 13, fs::hint, row));
    line->addStretch(1);
    QLabel* shown = textLabel(value, 13, fs::ink(), row);
    shown->setObjectName(QStringLiteral("remarkValue"));
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->addWidget(shown);
    return row;
}

// A white block with rounded corners around a column of rows.
QWidget* block(const QString& name, QWidget* parent, QVBoxLayout** rows) {
    // The box is returned and its layout handed back through rows, because callers need both: the
    // box as parent of the rows and the layout to add them to. The pointer is set on every call,
    // so callers may start it at nullptr.
    auto* box = new factory::Panel(parent);
    box->setObjectName(name);
    *rows = new QVBoxLayout(box);
    (*rows)->setContentsMargins(14, 8, 14, 8);
    (*rows)->setSpacing(0);
    return box;
}

// The pointer to member picks the remark, so one helper serves every row. With
// &Makedes::SizeRemark it reads m->SizeRemark and passes it through remark; without a Makedes
// record the row keeps its label and shows an empty value.
QString makedesRemark(const std::optional<Makedes>& m, std::optional<QString> Makedes::*field) {
    return m ? FactoryProductsDetailsLogic::remark((*m).*field) : QString();
}

} // namespace

// ---- the controller

FactoryProductsDetailsLogic::FactoryProductsDetailsLogic(QString id) : _id(std::move(id)) {}

// The tag is the class name followed by the id: id "42" gives "FactoryProductsDetailsLogic42". The
// binding above must use this same function, or one product could end up under two keys.
QString FactoryProductsDetailsLogic::tagFor(const RouteInfo& route) {
    return QStringLiteral("FactoryProductsDetailsLogic") + routeParameter(route, QStringLiteral("id"));
}

// The load is started and not waited for. Until it answers, detail is empty and failed is false,
// which the view draws as a blank body.
void FactoryProductsDetailsLogic::onInit() {
    spawn(getData());
}

// The comparison is exact: "null" becomes empty, while "NULL" or " null" would be shown as they
// are.
QString FactoryProductsDetailsLogic::remark(const std::optional<QString>& value) {
    if (!value || *value == QLatin1String("null"))
        return {};
    return *value;
}

// Serves both the first load and the retry. Record and failure flag together give three states: no
// record and no failure while the first load runs, a record after success, no record with failure
// after an empty answer.
QCoro::Task<void> FactoryProductsDetailsLogic::getData() {
    const QPointer<FactoryProductsDetailsLogic> self(this);
    std::optional<FactoryProductsDetailsEntity> answer = co_await factoryApi().getFactoryProductsDetails(_id);
    // The controller can be destroyed while the request is under way, so no member may be touched
    // after the await before this check.
    if (!self)
        co_return;
    self->_detail = std::move(answer);
    // The flag is derived from the stored record and not set apart, so the two cannot disagree.
    // Update follows in both outcomes, since a failure has to be drawn too.
    self->_failed = !self->_detail;
    self->update();
}

// The shown state changes after the server's answer and not at the tap, so a refused request needs
// no rollback.
QCoro::Task<void> FactoryProductsDetailsLogic::doFavorite() {
    if (_favouring)
        co_return;
    // Set before the await, since that is where a second tap could come in. It is a member of the
    // controller, so it also holds off taps from another open page of the same product.
    _favouring = true;
    const QPointer<FactoryProductsDetailsLogic> self(this);
    const std::optional<QVariant> answer = co_await factoryApi().doFavoriteGoods(_id);
    if (!self)
        co_return;
    // Cleared before the answer is looked at, so a failed request does not leave the favourite
    // button blocked.
    self->_favouring = false;
    if (!answer || !self->_detail)
        co_return;
    // Anything other than "1" counts as not wished, so a missing or unexpected value turns to "1"
    // at the first successful tap. The new value is worked out here and not read from the answer.
    self->_detail->isWish =
        self->_detail->isWish == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
    self->update();
}

// Tabs other than 1 and 2 are ignored, and so is the current one, which spares a full rebuild for
// a tap that changes nothing.
void FactoryProductsDetailsLogic::setImageTab(int tab) {
    if (tab == _imageTab || (tab != 1 && tab != 2))
        return;
    _imageTab = tab;
    update();
}

// The mode is worked out again from the last known scroll position, because a resize moves the
// threshold without a scroll event. At position 250, an offset going from 300 to 400 moves the
// threshold from 240 to 340 and the bar turns clear again.
void FactoryProductsDetailsLogic::setCollapseOffset(double offset) {
    _collapseOffset = offset;
    listenToScrollChange(_scrollOffset);
}

// For a page 400 wide the offset is 300 and the threshold 240: position 239 gives "0" and 240
// gives "1". An offset of 0 means no width has been reported yet; without that test the threshold
// would be -60 and the bar would start solid.
void FactoryProductsDetailsLogic::listenToScrollChange(double offset) {
    _scrollOffset = offset;
    const QString mode =
        _collapseOffset > 0 && offset >= _collapseOffset - 60 ? QStringLiteral("1") : QStringLiteral("0");
    // The scroll bar reports many positions during one drag; stopping here means the title bar is
    // made again only when it crosses the threshold.
    if (mode == _titleMode)
        return;
    _titleMode = mode;
    update({QStringLiteral("title")});
}

// ---- the page

FactoryProductsDetailsView::FactoryProductsDetailsView(FactoryProductsDetailsLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic), _checkoutTimeTag(currentTimeTag()) {
    // The scroll area and the bottom bar share the column, while the title bar is a plain child
    // outside it, because it must lie over the banner. Its place therefore comes from resizeEvent.
    // Without a controller the constructor stops at this empty frame and follows nothing.
    setObjectName(QStringLiteral("factoryProductsDetailsView"));
    fillBackground(this, fs::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _scroll = new QScrollArea(this);
    _scroll->setObjectName(QStringLiteral("factoryDetailBody"));
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(_scroll, 1);
    _bottom = new QWidget(this);
    _bottom->setObjectName(QStringLiteral("factoryDetailBar"));
    _bottom->setFixedHeight(kBottomBarHeight);
    fillBackground(_bottom, fs::card());
    column->addWidget(_bottom);
    _titleBar = new QWidget(this);
    _titleBar->setObjectName(QStringLiteral("factoryDetailTitle"));
    _titleBar->setAutoFillBackground(true);
    if (!logic)
        return;
    // The guarded pointer lets a scroll event arrive after the controller is gone without touching
    // it.
    const QPointer<FactoryProductsDetailsLogic> c(logic);
    connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [c](int value) {
        if (c)
            c->listenToScrollChange(value);
    });
    // Two subscriptions to one controller: this one for the page as a whole, the next for the name
    // listenToScrollChange uses in its update.
    follow(logic, this, [this] { rebuild(); });
    follow(
        logic, this, [this] { rebuildTitle(); }, QStringLiteral("title"));
    // Needed although the follow is in place: the controller may be shared and already hold its
    // record, in which case no further update has to come.
    rebuild();
}

// No layout manages the title bar, so its width has to follow the page here, and it is raised to
// stay above the scroll area.
void FactoryProductsDetailsView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _titleBar->setGeometry(0, 0, width(), kTitleBarHeight);
    _titleBar->raise();
    // The 1 is added on both sides because qFuzzyCompare does not work when one value is 0, which
    // the offset is at the start. The test keeps a change of height alone from setting the offset
    // again.
    if (_logic && !qFuzzyCompare(_logic->collapseOffset() + 1, width() * 0.75 + 1)) {
        _logic->setCollapseOffset(width() * 0.75);
        // The banner is resized in place, found by its object name, so dragging the window's edge
        // does not rebuild the page. At a width of 400 it becomes 300 high, equal to the collapse
        // offset.
        if (auto* banner =
                _content ? _content->findChild<QWidget*>(QStringLiteral("factoryBanner")) : nullptr)
            banner->setFixedHeight(int(width() * 0.75));
    }
}

void FactoryProductsDetailsView::rebuildTitle() {
    if (!_logic)
        return;
    const bool solid = _logic->titleMode() == QLatin1String("1");
    // A widget accepts only one layout, so the old one must go before the new row is made.
    // Deleting a layout leaves its widgets alive, which is why the children are deleted
    // separately.
    delete _titleBar->layout();
    // Direct children only: deeper widgets die with their parents, and listing them as well would
    // delete them twice.
    qDeleteAll(_titleBar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    QPalette pal = _titleBar->palette();
    pal.setColor(QPalette::Window, solid ? fs::card() : QColor(Qt::transparent));
    _titleBar->setPalette(pal);
    _titleBar->setAutoFillBackground(solid);
    auto* row = new QHBoxLayout(_titleBar);
    row->setContentsMargins(12, 0, 12, 0);
    // Over the picture the glyphs are white on a translucent black disc so that they stand out; on
    // the solid bar they use the normal ink and an invalid colour is passed for the disc.
    const QColor disc = solid ? QColor() : QColor(0, 0, 0, 90);
    const QColor ink = solid ? fs::ink() : fs::white;
    auto* back = new factory::GlyphButton(
        LineIcon::back, ink, 30, [this] { closePanelPage(this); }, _titleBar, disc);
    back->setObjectName(QStringLiteral("backButton"));
    back->setToolTip(QStringLiteral("返回"));
    row->addWidget(back);
    // The product's name appears only on the solid bar; while clear, the stretch takes its place
    // and keeps the menu at the right edge.
    if (solid) {
        QLabel* title = textLabel(_logic->detail() ? ValueUtil::orEmpty(_logic->detail()->Title) : QString(),
                                  16, fs::ink(), true, _titleBar);
        title->setObjectName(QStringLiteral("factoryDetailTitleText"));
        title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(title, 1);
    } else {
        row->addStretch(1);
    }
    auto* menu = new factory::GlyphButton(
        LineIcon::more, ink, 30, [this] { openMenu(); }, _titleBar, disc);
    menu->setObjectName(QStringLiteral("factoryDetailMenu"));
    menu->setToolTip(QStringLiteral("更多"));
    row->addWidget(menu);
    _titleBar->setProperty("mode", _logic->titleMode());
    // Widgets created under a parent that is already visible start hidden, so they are shown
    // explicitly after a remake.
    for (QWidget* w : _titleBar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        w->show();
    _titleBar->show();
    _titleBar->raise();
    // Remembered so that rebuild can tell whether the bar already matches the controller's mode.
    _shownTitleMode = _logic->titleMode();
}

void FactoryProductsDetailsView::rebuild() {
    if (!_logic)
        return;
    // Read before the content is swapped, because the new widget brings its own scroll range. It
    // is put back after setWidget, so changing the favourite or the picture tab does not throw the
    // reader to the top.
    const int keptScroll = _scroll->verticalScrollBar()->value();
    const std::optional<FactoryProductsDetailsEntity>& d = _logic->detail();
    auto* content = new QWidget;
    fillBackground(content, fs::page());
    _column = new QVBoxLayout(content);
    _column->setContentsMargins(0, 0, 0, 16);
    _column->setSpacing(10);
    // Without its record the product shows no price, ladder or logistics it would make up: the
    // failure and a retry once a load gave none, nothing before.
    if (!d) {
        if (_logic->failed()) {
            // The retry button captures a guarded pointer to the controller, so a press after the
            // controller is gone does nothing.
            const QPointer<FactoryProductsDetailsLogic> logic(_logic);
            _column->addWidget(new RecordFailureView(QStringLiteral("加载失败"), [logic] {
                if (logic)
                    spawn(logic->getData());
            }));
        }
        _column->addStretch(1);
        // The scroll area takes ownership of the new content and deletes the widget it held
        // before.
        _scroll->setWidget(content);
        // Favourite, chat and checkout all need the record, so their bar is hidden until there is
        // one.
        if (_bottom)
            _bottom->setVisible(false);
        return;
    }
    if (_bottom)
        _bottom->setVisible(true);

    buildBanner(d, content);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 0, 12, 0);
    body->setSpacing(10);
    QLabel* title = textLabel(d ? ValueUtil::orEmpty(d->Title) : QString(), 16, fs::ink(), true, content);
    title->setObjectName(QStringLiteral("factoryGoodsTitle"));
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    body->addWidget(title);

    body->addWidget(priceBlock(d, content));
    body->addWidget(logisticsBlock(d, content));
    body->addWidget(materialBlock(d, content));
    body->addWidget(reviewsBlock(d, content));

    // The picture tabs; "传图规范" only when it has pictures.
    const QStringList details = d ? d->PicPath1.value_or(QStringList()) : QStringList();
    const QStringList rules = d ? d->PicPath2.value_or(QStringList()) : QStringList();
    // A stored tab 2 is overruled when the product has no pictures for it, and the page shows tab
    // 1. The controller's value is left as it was.
    const int tab = rules.isEmpty() ? 1 : _logic->imageTab();
    body->addLayout(imageTabs(tab, !rules.isEmpty(), content));
    _column->addLayout(body);

    const QStringList shown = tab == 1 ? details : rules;
    _column->addLayout(detailPictures(shown));
    _column->addStretch(1);

    _content = content;
    // From here the old content and all its widgets are gone; anything kept across a rebuild has
    // to live in the controller or in this view.
    _scroll->setWidget(content);
    _scroll->verticalScrollBar()->setValue(keptScroll);

    buildBottomBar(d);

    // The bar is remade when the mode differs from the one drawn, when it was never filled, and
    // whenever it is solid, since it then shows the record's title. A clear bar shows nothing from
    // the record and is left alone.
    if (_shownTitleMode != _logic->titleMode() || _titleBar->layout() == nullptr ||
        _logic->titleMode() == QLatin1String("1"))
        rebuildTitle();
}

void FactoryProductsDetailsView::buildBanner(const std::optional<FactoryProductsDetailsEntity>& d,
                                             QWidget* content) {
    // The address is copied into the tap action, so the action does not depend on the record
    // staying unchanged. An empty one makes the tap do nothing.
    const QString banner = d ? ValueUtil::orEmpty(d->Banner) : QString();
    auto* bannerBox = new TapArea(
        [banner] {
            if (!banner.isEmpty())
                openPhotos({banner}, 0);
        },
        content);
    // resizeEvent looks the banner up by this exact name and applies the same factor of 0.75; the
    // two places have to change together, along with the collapse offset.
    bannerBox->setObjectName(QStringLiteral("factoryBanner"));
    bannerBox->setFixedHeight(int(std::max(1, width()) * 0.75));
    auto* bl = new QVBoxLayout(bannerBox);
    bl->setContentsMargins(0, 0, 0, 0);
    LoadStateBuilder states;
    bl->addWidget(new NetworkImageView(ImageHelper::loadImageProvider(imageUrl(banner)), states, bannerBox));
    _column->addWidget(bannerBox);
}

QWidget* FactoryProductsDetailsView::priceBlock(const std::optional<FactoryProductsDetailsEntity>& d,
                                                QWidget* content) {
    QVBoxLayout* rows = nullptr;
    QWidget* price = block(QStringLiteral("factoryPriceBlock"), content, &rows);
    rows->addWidget(textLabel(QStringLiteral("价格说明"), 13, fs::hint, price));
    // The ladder comes from the first specification alone, while the count at its right covers
    // them all: with three specifications it reads "3款可选" beside the first one's steps. Without
    // any, the block keeps just its heading.
    if (d && !d->productsSpecs.isEmpty()) {
        auto* ladder = new QHBoxLayout;
        ladder->setContentsMargins(0, 8, 0, 4);
        ladder->setSpacing(18);
        int n = 0;
        for (const NumberPrice& step : d->productsSpecs.first().steps) {
            auto* cell = new QVBoxLayout;
            cell->setSpacing(2);
            // A step whose price could not be read, or is below zero, is no price: it shows none.
            const bool priced = step.priced && !(step.unitPrice < UnitPrice());
            // An unreadable price leaves the label empty but still in place, so the quantity below
            // stays level with its neighbours. A price of exactly zero passes the test and is
            // shown.
            QLabel* amount = textLabel(priced ? money::withSign(u"¥", step.unitPrice.rounded()) : QString(),
                                       15, fs::priceRed, true, price);
            amount->setObjectName(QString(QStringLiteral("factoryStepPrice_") + QString::number(n)));
            QLabel* count = textLabel(step.quantityText + QStringLiteral("件"), 12, fs::hint, price);
            // The number goes up here and not at the price, so both labels of a step carry the
            // same one: factoryStepPrice_0 belongs to factoryStepCount_0.
            count->setObjectName(QString(QStringLiteral("factoryStepCount_") + QString::number(n++)));
            cell->addWidget(amount);
            cell->addWidget(count);
            ladder->addLayout(cell);
        }
        ladder->addStretch(1);
        QLabel* kinds = textLabel(QString::number(d->productsSpecs.size()) + QStringLiteral("款可选"), 12,
                                  fs::hint, price);
        kinds->setObjectName(QStringLiteral("factorySpecCount"));
        ladder->addWidget(kinds, 0, Qt::AlignBottom);
        rows->addLayout(ladder);
    }
    return price;
}

QWidget* FactoryProductsDetailsView::logisticsBlock(const std::optional<FactoryProductsDetailsEntity>& d,
                                                    QWidget* content) {
    // The remarks sit one level below the product and may be missing as a group. Every row is
    // added even then, so the block keeps its shape and only the values are blank.
    const std::optional<Makedes> m = d ? d->makedes : std::nullopt;
    QVBoxLayout* rows = nullptr;
    QWidget* logistics = block(QStringLiteral("factoryLogistics"), content, &rows);
    rows->addWidget(logisticsItem(QStringLiteral("物流"), makedesRemark(m, &Makedes::LogisticsRemark), {},
                                  true, logistics));
    rows->addWidget(logisticsItem(QStringLiteral("包邮"), makedesRemark(m, &Makedes::ShippingRemark), {},
                                  true, logistics));
    rows->addWidget(
        logisticsItem(QStringLiteral("包装"), makedesRemark(m, &Makedes::WrapRemark), {}, true, logistics));
    // The one row here with an action, which gives it the arrow, and the last, so it has no line
    // under it. Its value is a fixed text; the product's own remark appears in the dialog.
    rows->addWidget(logisticsItem(
        QStringLiteral("时效"), QStringLiteral("工艺时效及其他说明"), [this] { openTimeliness(); }, false,
        logistics));
    return logistics;
}

QWidget* FactoryProductsDetailsView::materialBlock(const std::optional<FactoryProductsDetailsEntity>& d,
                                                   QWidget* content) {
    const std::optional<Makedes> m = d ? d->makedes : std::nullopt;
    QVBoxLayout* rows = nullptr;
    QWidget* material = block(QStringLiteral("factoryMaterial"), content, &rows);
    // The unit and wording of each value come from the server's text; nothing is converted or
    // added here.
    rows->addWidget(
        materialItem(QStringLiteral("材质"), makedesRemark(m, &Makedes::MaterialRemark), material));
    rows->addWidget(materialItem(QStringLiteral("尺寸"), makedesRemark(m, &Makedes::SizeRemark), material));
    rows->addWidget(materialItem(QStringLiteral("厚度"), makedesRemark(m, &Makedes::THKRemark), material));
    rows->addWidget(
        materialItem(QStringLiteral("印刷"), makedesRemark(m, &Makedes::PrintingRemark), material));
    return material;
}

QWidget* FactoryProductsDetailsView::reviewsBlock(const std::optional<FactoryProductsDetailsEntity>& d,
                                                  QWidget* content) {
    QVBoxLayout* rows = nullptr;
    const QString id = d ? ValueUtil::orEmpty(d->id) : QString();
    QWidget* reviews = block(QStringLiteral("factoryReviews"), content, &rows);
    // An unknown count gives the bare label and not a zero, so the row does not claim that there
    // are no reviews. A known count of 12 is put between "评价(" and ")".
    rows->addWidget(logisticsItem(
        d && d->ReviewNum.isKnown() ? counts::shownWith(u"评价(", d->ReviewNum, u")")
                                    : QStringLiteral("评价"),
        QString(),
        [id] {
            if (!id.isEmpty())
                navigation().toNamed(
                    routeText(QStringLiteral("/chowk/goods/review"), {{QStringLiteral("id"), id}}));
        },
        false, reviews));
    return reviews;
}

QHBoxLayout* FactoryProductsDetailsView::imageTabs(int tab, bool withRules, QWidget* content) {
    const QPointer<FactoryProductsDetailsLogic> c(_logic);
    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(24);
    // Tabs are numbered 1 and 2 to match what setImageTab accepts. The loop value is captured by
    // copy, so each tab keeps its own number.
    for (int t : {1, 2}) {
        if (t == 2 && !withRules)
            continue;
        const QString label = t == 1 ? QStringLiteral("商品详情") : QStringLiteral("传图规范");
        auto* tabBox = new TapArea(
            [c, t] {
                if (c)
                    c->setImageTab(t);
            },
            content);
        tabBox->setObjectName(QString(QStringLiteral("factoryImageTab_") + QString::number(t)));
        tabBox->setCursor(Qt::PointingHandCursor);
        tabBox->setFocusPolicy(Qt::TabFocus);
        // A lone "商品详情" has nothing to switch to: it is the heading of the pictures, not a tab.
        if (!withRules) {
            tabBox->unsetCursor();
            tabBox->setFocusPolicy(Qt::NoFocus);
        }
        tabBox->setProperty("chosen", t == tab);
        auto* tl = new QVBoxLayout(tabBox);
        tl->setContentsMargins(0, 4, 0, 0);
        tl->setSpacing(4);
        tl->addWidget(textLabel(label, 15, fs::ink(), t == tab, tabBox), 0, Qt::AlignHCenter);
        auto* bar = new QWidget(tabBox);
        bar->setFixedSize(22, 3);
        // The unchosen bar is painted in the page's colour instead of being left out, which keeps
        // both tabs equally high and the labels from jumping when the choice changes.
        fillBackground(bar, t == tab ? fs::red : fs::page());
        tl->addWidget(bar, 0, Qt::AlignHCenter);
        tabs->addWidget(tabBox);
    }
    tabs->addStretch(1);
    return tabs;
}

QVBoxLayout* FactoryProductsDetailsView::detailPictures(const QStringList& shown) {
    // The pictures get no parent here. The caller adds this layout to the page's column, and that
    // hands them to the content widget.
    auto* pictures = new QVBoxLayout;
    pictures->setSpacing(0);
    for (int i = 0; i < shown.size(); ++i) {
        // Each picture carries the shown list and its own index, so the viewer pages through the
        // current tab only. The paths go to the viewer as received; imageUrl is applied for the
        // display here.
        auto* picture = new FullWidthPicture(imageUrl(shown.at(i)), [shown, i] { openPhotos(shown, i); });
        picture->setObjectName(QString(QStringLiteral("factoryDetailImage_") + QString::number(i)));
        pictures->addWidget(picture);
    }
    return pictures;
}

void FactoryProductsDetailsView::buildBottomBar(const std::optional<FactoryProductsDetailsEntity>& d) {
    const QPointer<FactoryProductsDetailsLogic> c(_logic);
    // Same order as in the title bar: the old layout first, then the direct children, then a new
    // layout. The bar itself survives rebuilds, so without this the buttons would pile up.
    delete _bottom->layout();
    qDeleteAll(_bottom->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    auto* bar = new QHBoxLayout(_bottom);
    bar->setContentsMargins(20, 8, 16, 20);
    bar->setSpacing(24);
    const QString uid = d ? ValueUtil::orEmpty(d->customerUid) : QString();
    const QString service = d ? ValueUtil::orEmpty(d->customerName) : QString();
    bar->addWidget(
        bottomBarItem(QStringLiteral("assets/images/factory_servicer.png"), QStringLiteral("联系客服"),
                      QStringLiteral("factoryService"), [d, uid, service] {
                          if (!d)
                              return;
                          navigation().toNamed(
                              routeText(QStringLiteral("/message/chat"),
                                        {{QStringLiteral("uid"), uid}, {QStringLiteral("pName"), service}}));
                      }));
    // Icon and label both come from this one value, so they change together on the rebuild that
    // follows doFavorite.
    const bool wished = d && d->isWish == QLatin1String("1");
    bar->addWidget(bottomBarItem(wished ? QStringLiteral("assets/images/factory_collect_on.png")
                                        : QStringLiteral("assets/images/factory_collect_off.png"),
                                 wished ? QStringLiteral("取消收藏") : QStringLiteral("收藏"),
                                 QStringLiteral("factoryFavourite"), [c] {
                                     if (c)
                                         spawn(c->doFavorite());
                                 }));
    bar->addStretch(1);
    auto* start = new factory::PillButton(
        QStringLiteral("开始定制"), [this] { openCheckout(); }, _bottom);
    start->setObjectName(QStringLiteral("factoryStart"));
    start->setFixedSize(150, 42);
    bar->addWidget(start, 0, Qt::AlignVCenter);
    for (QWidget* w : _bottom->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        w->show();
}

QWidget* FactoryProductsDetailsView::bottomBarItem(const QString& icon, const QString& label,
                                                   const QString& name, std::function<void()> act) {
    // The parent is the bottom bar, which is what lets the next buildBottomBar find and delete the
    // item as a direct child.
    auto* item = new TapArea(std::move(act), _bottom);
    item->setObjectName(name);
    item->setCursor(Qt::PointingHandCursor);
    item->setFocusPolicy(Qt::TabFocus);
    auto* l = new QVBoxLayout(item);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    l->addWidget(new AssetIcon(icon, QSize(24, 24), std::nullopt, item), 0, Qt::AlignHCenter);
    l->addWidget(textLabel(label, 11, fs::ink(), item), 0, Qt::AlignHCenter);
    return item;
}

// The entry holds a guarded pointer to the page, so choosing it after the page has closed does
// nothing.
void FactoryProductsDetailsView::openMenu() {
    cards::SheetEntry share;
    share.title = QStringLiteral("分享");
    share.act = [self = QPointer<FactoryProductsDetailsView>(this)] {
        if (self)
            self->openShare();
    };
    cards::showActionSheet(this, {share});
}

void FactoryProductsDetailsView::openShare() {
    // The menu button is independent of the record, so sharing has to check for itself that there
    // is something to share.
    if (!_logic || !_logic->detail())
        return;
    const FactoryProductsDetailsEntity& d = *_logic->detail();
    posts::showShareSheet(this,
                          {ShareUtils::kFactoryProduct, ValueUtil::orEmpty(d.id), ValueUtil::orEmpty(d.Title),
                           ValueUtil::orEmpty(d.Description), ValueUtil::orEmpty(d.Banner)});
}

void FactoryProductsDetailsView::openCheckout() {
    if (!_logic || !_logic->detail())
        return;
    // The time tag was made once in the constructor, so pressing the button again on the same page
    // passes the same tag, while another open page has its own.
    openFactoryCheckout(this, *_logic->detail(), _checkoutTimeTag);
}

void FactoryProductsDetailsView::openTimeliness() {
    if (!_logic)
        return;
    const std::optional<FactoryProductsDetailsEntity>& d = _logic->detail();
    // The dialog opens even without a remark and then receives an empty text, so the row still
    // responds to a tap.
    const QString text =
        d && d->makedes ? FactoryProductsDetailsLogic::remark(d->makedes->CraftRemark) : QString();
    showFactoryTimelinessDialog(this, text);
}

} // namespace kavri

#include "moc_factory_products_details.cpp"

/*
 * Paints the catalogue's buttons, panels and header by hand with QPainter and assembles them into
 * the shared header and search pieces. The tappable ones pass their callback to TapArea and add
 * only looks, cursor and keyboard focus. ProductRow differs: it owns a goods card and sets its
 * geometry without a layout, so its size functions, its resize handling and its answer to layout
 * requests must all use the same margins.
 */
#include "kavri_app/pages/home/factory/common/factory_widgets.h"

#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/animated_controls.h"
#include "kavri_app/component/widgets/commerce/orders_column.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/theme/factory_style.h"
#include "kavri_app/utils/route_builder.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <algorithm>

namespace kavri::factory {

namespace fs = factory_style;

void openProduct(const QString& id) {
    navigation().toNamed(
        routeText(QStringLiteral("/factory/products/details"), {{QStringLiteral("id"), id}}));
}

GlyphButton::GlyphButton(LineIcon icon, QColor color, int side, std::function<void()> onTap, QWidget* parent,
                         QColor disc)
    : TapArea(std::move(onTap), parent), _icon(icon), _color(color), _disc(disc) {
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

// An invalid disc colour takes the disc away, which also enlarges the icon, as the inset depends
// on it.
void GlyphButton::setColors(QColor color, QColor disc) {
    _color = color;
    _disc = disc;
    update();
}

void GlyphButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    if (_disc.isValid()) {
        p.setPen(Qt::NoPen);
        p.setBrush(_disc);
        p.drawEllipse(box);
    }
    // The icon is drawn smaller on a disc to stay inside the circle. For a side of 40 the inset is
    // 8.8 with a disc, leaving 22.4 for the icon, and 4 without one, leaving 32.
    const double inset = box.width() * (_disc.isValid() ? 0.22 : 0.1);
    paintIcon(p, _icon, box.adjusted(inset, inset, -inset, -inset), _color);
}

void Panel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fs::card());
    p.drawRoundedRect(QRectF(rect()), _radius, _radius);
}

PillButton::PillButton(QString text, std::function<void()> onTap, QWidget* parent)
    : TapArea(std::move(onTap), parent), _text(std::move(text)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // Reads the member, since the parameter has been moved from by now. No size is set here, so
    // the pill's size is up to whoever places it.
    setAccessibleName(_text);
}

void PillButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fs::red);
    // Half the height as radius keeps the ends semicircular at any height, such as 22 for a pill
    // 44 high.
    p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    QFont f = font();
    f.setPixelSize(15);
    f.setBold(true);
    p.setFont(f);
    p.setPen(fs::white);
    p.drawText(QRectF(rect()), Qt::AlignCenter, _text);
}

namespace {

// The white rounded box behind the back arrow, 26 by 26.
class WhiteBack final : public TapArea {
public:
    WhiteBack(std::function<void()> onTap, QWidget* parent) : TapArea(std::move(onTap), parent) {
        setObjectName(QStringLiteral("backButton"));
        setFixedSize(fs::backButtonSize, fs::backButtonSize);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setToolTip(QStringLiteral("返回"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(fs::white);
        p.drawRoundedRect(QRectF(rect()), 6, 6);
        // Five off each side of the 26 box leaves 16 by 16 for the arrow.
        paintIcon(p, LineIcon::back, QRectF(rect()).adjusted(5, 5, -5, -5), fs::red);
    }
};

// The search opener: a white pill with the magnifier and the grey hint.
class SearchOpener final : public TapArea {
public:
    explicit SearchOpener(QWidget* parent)
        : TapArea([] { navigation().toNamed(QStringLiteral("/factory/search")); }, parent) {
        setObjectName(QStringLiteral("factorySearchOpener"));
        setFixedHeight(fs::searchBoxHeight);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(fs::white);
        p.drawRoundedRect(QRectF(rect()), 10, 10);
        const double h = height();
        QPen pen(fs::hint, 1.6);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // The lens is centred at 15 across and 1 above the middle, with radius 5. The handle
        // starts at 18.5 and 2.5 below the middle, which lies on the lens's lower right rim, so
        // the two strokes join.
        p.drawEllipse(QRectF(10, h / 2 - 6, 10, 10));
        p.drawLine(QPointF(18.5, h / 2 + 2.5), QPointF(22, h / 2 + 6));
        QFont f = font();
        f.setPixelSize(13);
        p.setFont(f);
        p.drawText(QRectF(28, 0, width() - 32, h), Qt::AlignVCenter | Qt::AlignLeft,
                   QStringLiteral("在这输入搜索内容"));
    }
};

} // namespace

QWidget* redHeader(QWidget* trailing, std::function<void()> onBack, QWidget* parent) {
    auto* strip = new QWidget(parent);
    strip->setObjectName(QStringLiteral("factoryHeader"));
    fillBackground(strip, fs::red);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(16, 9, 16, 9);
    row->setSpacing(10);
    auto* back = new WhiteBack(std::move(onBack), strip);
    row->addWidget(back, 0, Qt::AlignVCenter);
    // Without a trailing widget the stretch takes the free width and keeps the back button at the
    // left edge.
    if (trailing)
        row->addWidget(trailing, 1, Qt::AlignVCenter);
    else
        row->addStretch(1);
    strip->setFixedHeight(fs::headerHeight);
    return strip;
}

QWidget* searchOpener(QWidget* parent) {
    return new SearchOpener(parent);
}

SearchWidget* searchBox(std::function<void(const QString&)> onSubmit, QWidget* parent) {
    SearchWidgetOptions o;
    o.height = fs::searchBoxHeight;
    o.color = fs::red;
    o.bgColor = fs::white;
    o.iconColor = fs::red;
    o.radius = 10;
    o.autofocus = true;
    auto* box = new SearchWidget(std::move(onSubmit), o, parent);
    box->setObjectName(QStringLiteral("factorySearchBox"));
    return box;
}

// A grid cell brings its own spacing, so only list rows get margins: 14 at the sides and 8 above.
// The tap handler reads _id when tapped, so it follows each bind(), and it does nothing while the
// id is empty.
ProductRow::ProductRow(bool grid)
    : _margins(grid ? QMargins() : QMargins(14, 8, 14, 0)),
      _card(new FactoryGoodsCard(
          grid ? FactoryCardKind::grid : FactoryCardKind::list,
          [this] {
              if (!_id.isEmpty())
                  openProduct(_id);
          },
          this)) {
    // A provisional place that avoids placeCard(), which would ask the still empty card for its
    // height.
    _card->setGeometry(rect() - _margins);
}

// The card is measured at the width left inside the margins. A list row 375 wide asks it for its
// height at 347 and adds 8 to the answer.
int ProductRow::heightForWidth(int width) const {
    return _card->heightForWidth(width - _margins.left() - _margins.right()) + _margins.top() +
           _margins.bottom();
}

QSize ProductRow::sizeHint() const {
    return _card->sizeHint().grownBy(_margins);
}

// With no layout on the row, nothing else would act on the card's request, and a card that grew
// would keep its old height.
bool ProductRow::event(QEvent* event) {
    // The card's height may change with its record; it asks its parent to place it again.
    if (event->type() == QEvent::LayoutRequest)
        placeCard();
    return BoundRow::event(event);
}

void ProductRow::resizeEvent(QResizeEvent* event) {
    placeCard();
    BoundRow::resizeEvent(event);
}

void ProductRow::placeCard() {
    // The card's own height at the row's width, no taller than the row, centred in what is left
    // (a grid's cell is taller than its card).
    const QRect area = rect() - _margins;
    // In an area 200 high, a card of 180 is placed 10 down. If the card wants 220 it gets 200 and
    // no offset, so it never reaches outside the row's margins.
    const int height = std::min(area.height(), _card->heightForWidth(area.width()));
    _card->setGeometry(area.x(), area.y() + (area.height() - height) / 2, area.width(), height);
}

// A product without an id gets an empty one, which turns the tap off. The object name changes with
// the product, so a lookup by name holds only until the row is bound again.
void ProductRow::bind(const WorkShopListModel& product, int) {
    _id = product.id.value_or(QString());
    _card->setObjectName(QString(QStringLiteral("factoryProduct_") + _id));
    _card->bind(product);
}

} // namespace kavri::factory

#include "moc_factory_widgets.cpp"

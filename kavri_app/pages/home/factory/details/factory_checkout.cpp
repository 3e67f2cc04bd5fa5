/*
 * Builds the factory checkout sheet from the state of a FactoryCheckoutLogic and turns taps into
 * calls on that logic. A full rebuild clears header, product row and scrolling list and makes them
 * anew, while narrower updates redo just the address place, the channel place or the pay bar. Taps
 * don't repaint anything themselves: they change the logic, and the follow() subscriptions made in
 * the constructor bring the new state back here. The quantity field is the exception to
 * rebuilding, since it is one widget moved into the current product row. Old widgets are detached
 * first and deleted later, because the rebuild may be running inside their own click.
 */
#include "kavri_app/pages/home/factory/details/factory_checkout.h"

#include "kavri_app/component/dialogs/address_dialogs.h"
#include "kavri_app/component/dialogs/design_dialogs.h"
#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/dialogs/payment_dialogs.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/buying_widgets.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/manager/payment/payment_flow.h"
#include "kavri_app/pages/home/factory/common/factory_widgets.h"
#include "kavri_app/pages/home/factory/details/factory_checkout_logic.h"
#include "kavri_app/theme/factory_style.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/money.h"
#include "kavri_app/utils/value_util.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace fcs = factory_style;

// Product titles, names and addresses go through this label. Plain text is forced because QLabel
// otherwise guesses the format, so a title containing "<b>" would be rendered as markup instead of
// shown as it is.
QLabel* checkoutLabel(const QString& text, int size, const QColor& colour, bool bold = false) {
    QLabel* l = textLabel(text, size, colour, bold);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QWidget* checkoutDivider() {
    auto* s = new QWidget;
    s->setFixedHeight(1);
    fillBackground(s, fcs::hairline);
    return s;
}

// QColor::name() writes #rrggbb, so any alpha in the colours passed in is dropped. The radius of
// 20 is half the 40 pixel height given to the bar's buttons, which makes their ends full half
// circles; change the two together.
QString checkoutButtonSheet(const QColor& fill, const QColor& text, const QColor& border) {
    return QString(QStringLiteral("QPushButton{border:1px solid ") + border.name() +
                   QStringLiteral(";border-radius:20px;color:") + text.name() +
                   QStringLiteral(";background:") + fill.name() + QStringLiteral(";}"));
}

// Shared by the lot chips and the size chips, so a chosen chip looks the same in both grids. The
// look is fixed when the chip is made; a new choice shows once the list is rebuilt.
QString checkoutChipSheet(bool chosen) {
    const QColor border = chosen ? fcs::payOrange : fcs::hairline;
    const QColor fill = chosen ? fcs::chipChosenFill : fcs::chipOff;
    const QColor text = chosen ? fcs::payOrange : fcs::chipInk;
    return QString(QStringLiteral("QPushButton{border:1px solid ") + border.name() +
                   QStringLiteral(";border-radius:6px;padding:6px 8px;color:") + text.name() +
                   QStringLiteral(";background:") + fill.name() + QStringLiteral(";}"));
}

// The disabled rule is needed because a style sheet colour would otherwise also apply to a
// disabled button, and a minus at its minimum would look tappable.
QString checkoutStepperSheet() {
    return QString(QStringLiteral("QPushButton{border:1px solid ") + fcs::stepperIdle.name() +
                   QStringLiteral(";border-radius:4px;background:transparent;color:") + fcs::chipInk.name() +
                   QStringLiteral(";}QPushButton:disabled{color:") + fcs::stepperIdle.name() +
                   QStringLiteral(";}"));
}

// The round mark at a channel row's end, filled while its channel is chosen.
class CheckoutChannelMark final : public QWidget {
public:
    explicit CheckoutChannelMark(bool chosen) : _chosen(chosen) {
        setFixedSize(18, 18);
        // Mirrors the choice as a dynamic property readable from outside. Painting uses _chosen,
        // so setting the property later does not alter the mark.
        setProperty("chosen", chosen);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (_chosen) {
            p.setPen(Qt::NoPen);
            p.setBrush(fcs::payOrange);
            p.drawEllipse(QRectF(1, 1, 16, 16));
            // The white dot spans 6 to 12 in both directions, so its centre is 9, the middle of
            // the 18 pixel widget.
            p.setBrush(fcs::white);
            p.drawEllipse(QRectF(6, 6, 6, 6));
        } else {
            p.setPen(QPen(fcs::stepperIdle, 1.2));
            p.setBrush(Qt::NoBrush);
            // The outline is 1.2 wide and centred on the ellipse, so it reaches from 0.9 to 17.1
            // and stays inside the 18 pixel widget without being cut.
            p.drawEllipse(QRectF(1.5, 1.5, 15, 15));
        }
    }

private:
    bool _chosen;
};

// The held design preview, cut to the picture's rounded box.
class CheckoutPreview final : public QWidget {
public:
    explicit CheckoutPreview(QImage image) : _image(std::move(image)) { setFixedSize(93, 93); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 8, 8);
        // The clip has to be set before the fill and the picture, as it affects just what is drawn
        // after it. Both then share the rounded corners.
        p.setClipPath(clip);
        p.fillRect(rect(), fcs::chipOff);
        // Bytes that could not be decoded give a null image; the box then shows its plain
        // background and the size division below is never reached.
        if (_image.isNull())
            return;
        // Fits the whole picture inside the box and centres it. A 200 by 100 image becomes 93 by
        // 46.5 and is drawn from y = 23.25, leaving background bands above and below.
        const QSizeF fitted = QSizeF(_image.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
        const QRectF box((width() - fitted.width()) / 2, (height() - fitted.height()) / 2, fitted.width(),
                         fitted.height());
        p.drawImage(box, _image);
    }

private:
    QImage _image;
};

// Takes the children of `box` (but `keep`) out of the sheet now and deletes them on a later turn:
// a rebuild often runs inside a tap on one of them.
void retireCheckoutChildren(QWidget* box, const QWidget* keep = nullptr) {
    // A widget holds one layout at a time, so the old one must go before a builder can install the
    // next. Deleting a layout leaves the widgets it arranged alive, which is why they are handled
    // one by one below.
    delete box->layout();
    for (QWidget* w : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w == keep)
            continue;
        w->hide();
        // Detaching at once matters as much as the deletion: later passes over the box's direct
        // children, such as those that show new widgets, must not find the retired ones again.
        w->setParent(nullptr);
        w->deleteLater();
    }
}

// The whole address when the server gives one, else its parts.
QString checkoutAddressText(const AddressModel& a) {
    // Missing values become empty strings, so a part without a value simply drops out of the
    // joined text. The parts are joined with no separator, as is usual for Chinese addresses.
    const auto part = [](const std::optional<QString>& v) { return money::isMissing(v) ? QString() : *v; };
    if (!part(a.Address).isEmpty())
        return part(a.Address);
    return part(a.Province) + part(a.City) + part(a.Area) + part(a.AddressLine1);
}

// Two columns of equal width for ladder, lot and size cells. Callers place item n at row n / 2,
// column n % 2, so the third item (n = 2) starts the second row. The grid has no parent until the
// caller adds it to the list.
QGridLayout* checkoutGrid() {
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 6, 0, 6);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    return grid;
}

} // namespace

// Sets up the fixed frame once: header, product row, divider, scroll area and button bar. Later
// rebuilds replace what is inside these and never the frame itself. A null logic is accepted and
// leaves the sheet without content.
FactoryCheckout::FactoryCheckout(FactoryCheckoutLogic* logic, PanelClose close, QWidget* parent)
    : QWidget(parent), _logic(logic), _close(std::move(close)) {
    setObjectName(QStringLiteral("factoryCheckout"));
    fillBackground(this, fcs::card());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    _header = new QWidget(this);
    _header->setObjectName(QStringLiteral("factoryCheckoutHeader"));
    column->addWidget(_header);
    _product = new QWidget(this);
    _product->setObjectName(QStringLiteral("factoryCheckoutProduct"));
    column->addWidget(_product);
    column->addWidget(checkoutDivider());
    _scroll = new QScrollArea(this);
    _scroll->setObjectName(QStringLiteral("factoryCheckoutBody"));
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(_scroll, 1);
    _buttons = new QWidget(this);
    _buttons->setObjectName(QStringLiteral("factoryCheckoutButtons"));
    column->addWidget(_buttons);

    // The quantity field lives as long as the sheet, so typing is never cut off by a rebuild.
    _quantity = new QLineEdit(this);
    _quantity->setObjectName(QStringLiteral("factoryQuantity"));
    _quantity->setAlignment(Qt::AlignCenter);
    // Together with the validator this limits the field to 0 through 99999. The digits-only hint
    // just steers an on-screen keyboard; the validator is what keeps other characters out.
    _quantity->setMaxLength(5);
    _quantity->setFixedSize(56, 28);
    _quantity->setInputMethodHints(Qt::ImhDigitsOnly);
    // The pattern also accepts an empty text. With a minimum of one digit, QLineEdit would not
    // treat a cleared field as acceptable input, and pressing Enter in it would not emit
    // editingFinished.
    _quantity->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), _quantity));
    // Hidden until addQuantityControls puts it into a stepper; it belongs to no layout yet and
    // would otherwise sit loose in the sheet's corner.
    _quantity->hide();

    if (_logic) {
        _logic->setClose(_close);
        // Lambdas hold the logic through a QPointer rather than a raw pointer, because the sheet
        // does not own it. If the logic goes first, the handler does nothing.
        const QPointer<FactoryCheckoutLogic> c(_logic);
        // Taken when editing ends (Enter, or the field losing focus), never per keystroke, so
        // "15" can be typed past its "1" with a minimum of 10.
        connect(_quantity, &QLineEdit::editingFinished, this, [this, c] {
            if (c && _quantity->text() != c->state().quantityText)
                c->setNum(_quantity->text());
        });
        connect(_logic, &FactoryCheckoutLogic::walletShort, this,
                [this] { showWalletShortagePrompt(this, _close); });
        // Maps each kind of update to the smallest redraw that covers it. Untagged and "design"
        // updates rebuild everything, "pay" redoes the button bar, and the address and balance
        // tags refill their own place, which leaves the scroll position and the other rows alone.
        follow(_logic, this, [this] { rebuild(); });
        follow(
            _logic, this, [this] { rebuildPay(); }, QStringLiteral("pay"));
        follow(
            _logic, this, [this] { rebuild(); }, QStringLiteral("design"));
        follow(
            _logic, this, [this] { showAddress(); }, FactoryCheckoutLogic::kAddress);
        follow(
            _logic, this, [this] { showChannels(); }, FactoryCheckoutLogic::kBalance);
    }
    rebuild();
}

// Asks for 89% of the window's height, but at least 420: a 1000 pixel window gives 890, a 400
// pixel one gives 420. While the sheet is itself the window there is nothing to measure against,
// so 640 is used.
QSize FactoryCheckout::sizeHint() const {
    const QWidget* w = window();
    const int height = w && w != this ? int(w->height() * 0.89) : 640;
    return {375, std::max(420, height)};
}

// Presses that no child takes end up here. Dropping the focus makes the field emit
// editingFinished, so tapping beside it commits the typed quantity.
void FactoryCheckout::mousePressEvent(QMouseEvent* event) {
    if (_quantity->hasFocus())
        _quantity->clearFocus();
    QWidget::mousePressEvent(event);
}

// Uses the opener's close callback when there is one; otherwise the sheet is left by going back in
// navigation.
void FactoryCheckout::closeSheet() {
    if (_close)
        _close();
    else
        navigation().back();
}

// Redraws the whole sheet from the current state. Old children are retired before the logic is
// checked, so a sheet whose logic has gone ends up empty instead of showing stale prices.
void FactoryCheckout::rebuild() {
    retireCheckoutChildren(_header);
    retireCheckoutChildren(_product, _quantity);
    // Needed on the first run only, when the field is still a child of the sheet. Reparenting
    // hides a widget and takes its focus, so doing it on each rebuild would interrupt typing.
    if (_quantity->parentWidget() != _product)
        _quantity->setParent(_product);
    if (!_logic)
        return;
    const FactoryCheckoutState& s = _logic->state();
    // Before a product is set, a default one stands in, so the builders below can read its fields
    // without checking for an entity.
    const FactoryProductsDetailsEntity product = s.entity.value_or(FactoryProductsDetailsEntity());
    buildHeader(product);
    buildProductRow(s, product);

    // The scrolling list.
    const int kept = _scroll->verticalScrollBar()->value();
    auto* body = new QWidget;
    fillBackground(body, fcs::card());
    auto* list = new QVBoxLayout(body);
    list->setContentsMargins(16, 8, 16, 12);
    list->setSpacing(8);
    addQuantityChoices(list, s);
    addSizeChoices(list, s, product);
    list->addWidget(checkoutDivider());
    addShipRow(list, product);
    list->addWidget(checkoutDivider());
    _addressPlace = new QWidget(body);
    _addressPlace->setObjectName(QStringLiteral("factoryAddressPlace"));
    list->addWidget(_addressPlace);
    list->addWidget(checkoutDivider());
    _channelPlace = new QWidget(body);
    _channelPlace->setObjectName(QStringLiteral("factoryChannelPlace"));
    list->addWidget(_channelPlace);
    list->addStretch(1);
    // Both places must be assigned before these calls, which look them up through the members.
    // From here on the members refer to the new body, and the old places go away with the old one.
    showAddress();
    showChannels();
    // takeWidget gives ownership back, so the old body is ours to delete. Leaving it to setWidget
    // would delete it immediately, possibly while a chip inside it is still handling the click
    // that led here.
    if (QWidget* old = _scroll->takeWidget())
        old->deleteLater();
    _scroll->setWidget(body);
    // Puts the list back where the user had scrolled it; a new body would otherwise start at the
    // top after each choice. The scroll bar clamps the value if the new list is shorter.
    _scroll->verticalScrollBar()->setValue(kept);

    // Widgets added to a parent that is already on screen are not visible straight away, so they
    // are shown explicitly.
    for (QWidget* w : _header->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        w->show();
    // The quantity field is left out because addQuantityControls has already decided whether it
    // shows. Showing it here would bring it up beside a fixed lot or the unpriceable notice.
    for (QWidget* w : _product->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != _quantity)
            w->show();
    rebuildPay();
}

void FactoryCheckout::buildHeader(const FactoryProductsDetailsEntity& product) {
    auto* head = new QHBoxLayout(_header);
    head->setContentsMargins(16, 12, 10, 6);
    QLabel* title = checkoutLabel(ValueUtil::orEmpty(product.Title), 16, fcs::ink(), true);
    title->setObjectName(QStringLiteral("factoryCheckoutTitle"));
    // With an ignored width hint, a long title is cut to the space left by the close button
    // instead of widening the sheet.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    title->setParent(_header);
    head->addWidget(title, 1);
    auto* shut = new factory::GlyphButton(
        LineIcon::close, fcs::hint, 26, [this] { closeSheet(); }, _header);
    shut->setObjectName(QStringLiteral("factoryCheckoutClose"));
    shut->setToolTip(QStringLiteral("关闭"));
    head->addWidget(shut);
}

// Puts the picture on the left and price with quantity on the right. A held design preview wins
// over the product's banner, so once preview bytes exist the buyer sees the design.
void FactoryCheckout::buildProductRow(const FactoryCheckoutState& s,
                                      const FactoryProductsDetailsEntity& product) {
    auto* row = new QHBoxLayout(_product);
    row->setContentsMargins(16, 6, 16, 12);
    row->setSpacing(12);
    const DesignLayerSlot& preview = s.layer(DesignLayer::Preview);
    QWidget* picture = nullptr;
    if (preview.bytes) {
        picture = new CheckoutPreview(QImage::fromData(*preview.bytes));
    } else {
        picture = ImageHelper::loadWHCirImage(imageUrl(ValueUtil::orEmpty(product.Banner)), 93, 93, 8);
        picture->setFixedSize(93, 93);
    }
    picture->setObjectName(QStringLiteral("factoryCheckoutPicture"));
    picture->setParent(_product);
    row->addWidget(picture);
    auto* side = new QVBoxLayout;
    side->setSpacing(8);
    // Without a price nothing is shown here; addQuantityControls puts the notice in its place.
    if (s.priceable) {
        QLabel* price = checkoutLabel(money::withSign(u"¥", s.goodsPrice), 20, fcs::priceRed, true);
        price->setObjectName(QStringLiteral("factoryGoodsPrice"));
        price->setParent(_product);
        side->addWidget(price);
    }
    addQuantityControls(side, s);
    side->addStretch(1);
    row->addLayout(side, 1);
}

// Picks one of three forms: a notice when the product can't be priced, a stepper around the typing
// field in mode "0", or a plain count of the chosen lot in other modes. Each branch also sets the
// field's visibility, which the pay button later relies on.
void FactoryCheckout::addQuantityControls(QVBoxLayout* side, const FactoryCheckoutState& s) {
    const QPointer<FactoryCheckoutLogic> c(_logic);
    if (!s.priceable) {
        QLabel* none = checkoutLabel(QStringLiteral("该商品暂未定价，暂时无法下单"), 13, fcs::hint);
        none->setObjectName(QStringLiteral("factoryUnpriceable"));
        none->setParent(_product);
        side->addWidget(none);
        _quantity->hide();
    } else if (s.quantityMode == QLatin1String("0")) {
        auto* stepper = new QHBoxLayout;
        stepper->setSpacing(6);
        auto* minus = new QPushButton(QStringLiteral("−"), _product);
        minus->setObjectName(QStringLiteral("factoryMinus"));
        minus->setFixedSize(28, 28);
        minus->setStyleSheet(checkoutStepperSheet());
        minus->setCursor(Qt::PointingHandCursor);
        // The minus stops at the product's minimum.
        minus->setEnabled(s.quantity > s.minQuantity);
        connect(minus, &QPushButton::clicked, this, [c] {
            if (c)
                c->isAdd(false);
        });
        auto* plus = new QPushButton(QStringLiteral("+"), _product);
        plus->setObjectName(QStringLiteral("factoryPlus"));
        plus->setFixedSize(28, 28);
        plus->setStyleSheet(checkoutStepperSheet());
        plus->setCursor(Qt::PointingHandCursor);
        connect(plus, &QPushButton::clicked, this, [c] {
            if (c)
                c->isAdd(true);
        });
        // Digits being typed survive a rebuild. If the field has focus and reads "15" while the
        // state still says "10", the "15" stays and is committed when editing ends or on paying.
        // An empty field is refilled from the state even while focused.
        if (!_quantity->hasFocus() || _quantity->text().isEmpty())
            _quantity->setText(s.quantityText);
        _quantity->show();
        stepper->addWidget(minus);
        stepper->addWidget(_quantity);
        stepper->addWidget(plus);
        stepper->addStretch(1);
        side->addLayout(stepper);
    } else {
        // Hiding matters beyond looks: the pay handler ignores a hidden field, so leftover text
        // can't override the chosen lot.
        _quantity->hide();
        QLabel* lots = checkoutLabel(QString::number(s.quantity) + QStringLiteral("张"), 14, fcs::ink());
        lots->setObjectName(QStringLiteral("factoryLotQuantity"));
        lots->setParent(_product);
        side->addWidget(lots);
    }
}

// Both forms read the steps of the chosen size. In mode "0" they are a price ladder to read, as
// the quantity is set by the stepper; otherwise each step is a chip that selects that lot.
void FactoryCheckout::addQuantityChoices(QVBoxLayout* list, const FactoryCheckoutState& s) {
    const QPointer<FactoryCheckoutLogic> c(_logic);
    if (s.quantityMode == QLatin1String("0")) {
        list->addWidget(checkoutLabel(QStringLiteral("价格说明"), 14, fcs::ink(), true));
        auto* ladder = checkoutGrid();
        int n = 0;
        for (const NumberPrice& step : s.spec.steps) {
            auto* cell = new QWidget;
            cell->setObjectName(QString(QStringLiteral("factoryLadder_") + QString::number(n)));
            auto* cl = new QVBoxLayout(cell);
            cl->setContentsMargins(0, 0, 0, 0);
            cl->setSpacing(2);
            // An unpriced step keeps its cell with an empty price, so the remaining steps hold
            // their positions in the grid.
            cl->addWidget(
                checkoutLabel(step.priced ? money::withSign(u"¥", step.unitPrice.rounded()) : QString(), 15,
                              fcs::priceRed, true));
            cl->addWidget(checkoutLabel(step.quantityText + QStringLiteral("件"), 12, fcs::hint));
            ladder->addWidget(cell, n / 2, n % 2);
            ++n;
        }
        list->addLayout(ladder);
    } else {
        list->addWidget(checkoutLabel(QStringLiteral("选择数量"), 14, fcs::ink(), true));
        auto* lots = checkoutGrid();
        int n = 0;
        for (const NumberPrice& step : s.spec.steps) {
            auto* chip = new QPushButton(step.quantityText);
            chip->setObjectName(QString(QStringLiteral("factoryLot_") + QString::number(n)));
            // The match is by quantity, not by position in the list, so the highlight follows the
            // state's quantity however it was set.
            const bool chosen = step.quantity == s.quantity;
            chip->setProperty("chosen", chosen);
            chip->setStyleSheet(checkoutChipSheet(chosen));
            chip->setCursor(Qt::PointingHandCursor);
            // The step is captured by value. The list it comes from belongs to the state, which
            // the handler's own call may change.
            connect(chip, &QPushButton::clicked, this, [c, step] {
                if (c)
                    c->setNumSpecs(step);
            });
            lots->addWidget(chip, n / 2, n % 2);
            ++n;
        }
        list->addLayout(lots);
    }
}

// Offers one chip for each of the product's sizes. The chosen one is found by comparing specName
// with the state's current spec, so names need to be distinct for a single highlight.
void FactoryCheckout::addSizeChoices(QVBoxLayout* list, const FactoryCheckoutState& s,
                                     const FactoryProductsDetailsEntity& product) {
    const QPointer<FactoryCheckoutLogic> c(_logic);
    list->addWidget(checkoutLabel(QStringLiteral("选择尺寸"), 14, fcs::ink(), true));
    auto* sizes = checkoutGrid();
    int n = 0;
    for (const ProductsSpecs& spec : product.productsSpecs) {
        auto* chip = new QPushButton(spec.specName);
        chip->setObjectName(QString(QStringLiteral("factorySize_") + QString::number(n)));
        const bool chosen = spec.specName == s.spec.specName;
        chip->setProperty("chosen", chosen);
        chip->setStyleSheet(checkoutChipSheet(chosen));
        chip->setCursor(Qt::PointingHandCursor);
        // A copy of the spec is essential: the product passed in is a local of rebuild() and is
        // gone by the time a chip is tapped.
        connect(chip, &QPushButton::clicked, this, [c, spec] {
            if (c)
                c->setSpecs(spec);
        });
        sizes->addWidget(chip, n / 2, n % 2);
        ++n;
    }
    list->addLayout(sizes);
}

// The shipping charge is read from the product itself, so choosing another quantity or size on the
// sheet does not by itself alter this row.
void FactoryCheckout::addShipRow(QVBoxLayout* list, const FactoryProductsDetailsEntity& product) {
    auto* ship = new QHBoxLayout;
    ship->addWidget(checkoutLabel(QStringLiteral("包装运输费用"), 14, fcs::ink()));
    ship->addStretch(1);
    QLabel* shipText = checkoutLabel(money::shownAsSentWith(u"￥", product.ShipPrice), 14, fcs::ink());
    shipText->setObjectName(QStringLiteral("factoryShipPrice"));
    ship->addWidget(shipText);
    list->addLayout(ship);
}

void FactoryCheckout::addAddressRow(QVBoxLayout* list, const FactoryCheckoutState& s) {
    auto* address = new buying::TapRow;
    address->setObjectName(QStringLiteral("factoryAddressRow"));
    // The cast is unchecked and depends on TapRow arranging its content in a QHBoxLayout. Changing
    // that layout's type means changing this place and the channel rows too.
    auto* ah = static_cast<QHBoxLayout*>(address->layout());
    ah->setSpacing(10);
    QLabel* badge = checkoutLabel(QStringLiteral("收"), 12, fcs::white, true);
    badge->setAlignment(Qt::AlignCenter);
    badge->setFixedSize(22, 22);
    // Radius 11 is half of the 22 pixel badge, which makes it a circle.
    badge->setStyleSheet(QString(QStringLiteral("background:") + fcs::payOrange.name() +
                                 QStringLiteral(";border-radius:11px;")));
    ah->addWidget(badge);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    // Without an address the row shows a prompt but stays tappable, and the same tap opens the
    // address dialog.
    if (!s.address) {
        QLabel* empty = checkoutLabel(QStringLiteral("请填写收货地址，点击右侧添加地址"), 14, fcs::hint);
        empty->setObjectName(QStringLiteral("factoryAddressEmpty"));
        lines->addWidget(empty);
    } else {
        auto* who = new QHBoxLayout;
        QLabel* name = checkoutLabel(ValueUtil::orEmpty(s.address->FirstName), 14, fcs::ink(), true);
        name->setObjectName(QStringLiteral("factoryAddressName"));
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        who->addWidget(name, 1);
        who->addWidget(checkoutLabel(ValueUtil::orEmpty(s.address->Phone), 13, fcs::hint));
        lines->addLayout(who);
        QLabel* place = checkoutLabel(checkoutAddressText(*s.address), 12, fcs::hint);
        place->setObjectName(QStringLiteral("factoryAddressText"));
        place->setWordWrap(true);
        // Limits the address to two wrapped lines plus 2 pixels of slack: a line spacing of 16
        // allows 34. Longer text is cut there, keeping the row's height bounded.
        place->setMaximumHeight(place->fontMetrics().lineSpacing() * 2 + 2);
        place->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        lines->addWidget(place);
    }
    ah->addLayout(lines, 1);
    ah->addWidget(new factory::GlyphButton(LineIcon::chevron, fcs::hint, 14, {}, address));
    connect(address, &QAbstractButton::clicked, this, &FactoryCheckout::openAddresses);
    list->addWidget(address);
}

namespace {

// The column a place of the list holds its rows in, spaced as the list itself.
QVBoxLayout* placeColumn(QWidget* place) {
    // The place must have no layout when this is called, so callers retire the old rows first.
    auto* column = new QVBoxLayout(place);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    return column;
}

void showRows(QWidget* place) {
    for (QWidget* w : place->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        w->show();
}

} // namespace

// Refills the address place alone. The place is tracked by a QPointer, which is null before the
// first rebuild and after its body is deleted, and in both cases there is nothing to fill.
void FactoryCheckout::showAddress() {
    if (!_logic || !_addressPlace)
        return;
    retireCheckoutChildren(_addressPlace);
    addAddressRow(placeColumn(_addressPlace), _logic->state());
    showRows(_addressPlace);
}

// Works as showAddress does, for the payment channels. It runs again when the balance update
// arrives, since the wallet row's label and the marks are fixed at creation.
void FactoryCheckout::showChannels() {
    if (!_logic || !_channelPlace)
        return;
    retireCheckoutChildren(_channelPlace);
    addChannelRows(placeColumn(_channelPlace), _logic->state());
    showRows(_channelPlace);
}

void FactoryCheckout::addChannelRows(QVBoxLayout* list, const FactoryCheckoutState& s) {
    const QPointer<FactoryCheckoutLogic> c(_logic);
    struct ChannelRow {
        const char* code;
        QWidget* icon;
        QString label;
    };
    // The icons are built anew for each call and have no owner until the loop adds them to a row's
    // layout, so each entry here has to be turned into a row.
    const ChannelRow channels[] = {
        {"alipay", UtilsHelper::buildAlipayIco(), QStringLiteral("支付宝")},
        {"wxpay", UtilsHelper::buildWxpayIco(), QStringLiteral("微信支付")},
        {"kvpay", UtilsHelper::buildKavriIco(), walletChannelText(s.balance)},
    };
    for (const ChannelRow& r : channels) {
        const QString code = QString::fromLatin1(r.code);
        auto* channel = new buying::TapRow;
        channel->setObjectName(QString(QStringLiteral("factoryChannel_") + code));
        channel->setMinimumHeight(46);
        auto* h = static_cast<QHBoxLayout*>(channel->layout());
        h->setSpacing(10);
        h->addWidget(r.icon);
        QLabel* label = checkoutLabel(r.label, 14, fcs::ink());
        label->setObjectName(QStringLiteral("channelLabel"));
        h->addWidget(label, 1);
        auto* mark = new CheckoutChannelMark(s.payment == code);
        mark->setObjectName(QStringLiteral("channelMark"));
        h->addWidget(mark);
        // The wallet takes its own path because it may be chosen only if the balance covers the
        // total; the other channels are set directly.
        if (code == QLatin1String("kvpay"))
            connect(channel, &QAbstractButton::clicked, this, &FactoryCheckout::chooseWallet);
        else
            connect(channel, &QAbstractButton::clicked, this, [c, code] {
                if (c)
                    c->setPayment(code);
            });
        list->addWidget(channel);
    }
}

// Rebuilds the bar under the list. An unpriceable product leaves it with margins but no buttons,
// so there is nothing to pay or design with.
void FactoryCheckout::rebuildPay() {
    retireCheckoutChildren(_buttons);
    if (!_logic)
        return;
    const FactoryCheckoutState& s = _logic->state();
    auto* bar = new QHBoxLayout(_buttons);
    bar->setContentsMargins(16, 8, 16, 14);
    bar->setSpacing(12);
    if (!s.priceable)
        return;
    const QPointer<FactoryCheckoutLogic> c(_logic);
    if (s.isCustomizable) {
        auto* design = new QPushButton(QStringLiteral("开始设计"), _buttons);
        design->setObjectName(QStringLiteral("factoryStartDesign"));
        design->setFixedHeight(40);
        design->setFont(pixelFont(15, true));
        design->setCursor(Qt::PointingHandCursor);
        design->setStyleSheet(checkoutButtonSheet(fcs::card(), fcs::designInk, fcs::designInk));
        connect(design, &QPushButton::clicked, this, &FactoryCheckout::startDesign);
        bar->addWidget(design, 1);
    }
    auto* pay = new QPushButton(QStringLiteral("实付 ¥ ") + shortAmountText(s.totalPrice.fen()), _buttons);
    pay->setObjectName(QStringLiteral("factoryPay"));
    pay->setFixedHeight(40);
    pay->setFont(pixelFont(15, true));
    pay->setCursor(Qt::PointingHandCursor);
    // A customizable product still marked as new is not ready, and neither is a checkout whose
    // payment is running. This decides the colour and the "ready" property only: the button stays
    // enabled and a tap still reaches the logic's pay().
    const bool ready = !(s.isCustomizable && s.isNew) && !_logic->paying();
    pay->setProperty("ready", ready);
    pay->setStyleSheet(checkoutButtonSheet(ready ? fcs::payOrange : fcs::payIdle, fcs::white,
                                           ready ? fcs::payOrange : fcs::payIdle));
    connect(pay, &QPushButton::clicked, this, [this, c] {
        if (!c)
            return;
        // A quantity still being typed counts as typed.
        if (_quantity->isVisible() && _quantity->text() != c->state().quantityText)
            c->setNum(_quantity->text());
        spawn(c->pay());
    });
    // Beside the design button both have stretch 1 and share the width equally. Alone, the pay
    // button fills the bar through its expanding size policy.
    bar->addWidget(pay, s.isCustomizable ? 1 : 0);
    if (!s.isCustomizable)
        pay->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    for (QWidget* w : _buttons->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        w->show();
}

// Ends in one of three ways: an unreadable balance gives a toast, a sufficient one selects the
// wallet, and a short one opens the shortage prompt. With 50 in the wallet and 80 to pay, the
// prompt appears and the earlier channel stays chosen.
void FactoryCheckout::chooseWallet() {
    if (!_logic)
        return;
    // A balance that could not be read is not 0: say so, never "余额不足".
    if (!_logic->state().balance) {
        feedback().toast(walletUnreadableText(), ToastKind::Info);
        return;
    }
    if (walletCovers(_logic->state().balance, _logic->state().totalPrice)) {
        _logic->setPayment(QStringLiteral("kvpay"));
        return;
    }
    showWalletShortagePrompt(this, _close);
}

// Opens the address dialog with the known addresses and the current one marked by its id; with no
// address the id is empty. The choice comes back as an id and goes to the logic, not into the row
// directly.
void FactoryCheckout::openAddresses() {
    if (!_logic)
        return;
    const FactoryCheckoutState& s = _logic->state();
    AddressDialogOptions o;
    o.selectedId = s.address ? ValueUtil::orEmpty(s.address->AId) : QString();
    o.addresses = s.addressList.value_or(QList<AddressModel>());
    const QPointer<FactoryCheckoutLogic> c(_logic);
    o.onSelect = [c](const QString& id) {
        if (c)
            c->setAddress(id);
    };
    o.useThemeColours = false;
    o.isReturn = false;
    showAddressDialog(this, std::move(o));
}

// Leads to the design tool, by way of the bottom plate dialog when a craft still has to be picked.
// A product without a design route stops at a toast and the sheet stays open.
void FactoryCheckout::startDesign() {
    if (!_logic)
        return;
    const FactoryCheckoutState& s = _logic->state();
    if (_logic->designUrl() == kNoDesignRoute) {
        feedback().toast(QStringLiteral("暂未开放，敬请期待"));
        return;
    }
    const QPointer<FactoryCheckoutLogic> c(_logic);
    // The callback is copied and openTool avoids capturing this, because closing may destroy the
    // sheet while openTool still has to call toDesign().
    const PanelClose closeThis = _close;
    // The sheet gives way to the tool, which brings it back when the design is handed over.
    const auto openTool = [c, closeThis] {
        if (!c)
            return;
        if (closeThis)
            closeThis();
        c->toDesign();
    };
    // The plate dialog is skipped for the outline route, for a checkout no longer marked as new,
    // and for workmanship "2".
    if (_logic->designUrl() == kDesignOutlineRoute || !s.isNew ||
        s.design.workmanship == QLatin1String("2")) {
        openTool();
        return;
    }
    BottomPlateValues v;
    v.title = ValueUtil::orEmpty(s.entity ? s.entity->Title : std::nullopt);
    v.initialCraft = s.backedName;
    v.crafts = s.backedRemarks;
    v.shape = s.design.shape;
    v.productType = s.designType;
    v.flashBase = s.design.workmanship == QLatin1String("0");
    // Products with an edge report colour and craft together through onEdge; the others report the
    // craft alone through onCraft. Just one of the two callbacks is set.
    if (s.design.isEdge) {
        v.edges = factoryEdgeColours();
        v.initialEdge = QStringLiteral("宝蓝");
        v.onEdge = [c, openTool](const QString& edge, const QString& craftName) {
            if (!c)
                return;
            // The choice is stored before the tool opens, so that toDesign() runs with the picked
            // edge and craft already in the logic.
            c->setCraftAndEdge(edge, craftName);
            openTool();
        };
    } else {
        v.onCraft = [c, openTool](const QString& craftName) {
            if (!c)
                return;
            c->setCraft(craftName);
            openTool();
        };
    }
    showDesignBottomPlateSelectionDialog(this, v);
}

} // namespace kavri

#include "moc_factory_checkout.cpp"

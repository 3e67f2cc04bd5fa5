/*
 * Draws the goods search's bar of three cells, for sort, sales and price, and runs the panels that
 * drop down below it. A click is matched to a cell; sales acts at once, while sort and price go
 * through onTabClick() to changeOverlay(), which builds the panel. Choices and typed texts live in
 * one FilterBarState, which tell() hands to the owner before a sort, sales or price callback asks
 * for new results. Panel callbacks hold the bar by QPointer, and choices that close a panel are
 * queued so that it is not removed during its own event.
 */
#include "kavri_app/pages/home/chowk/search/search_filter_bar.h"

#include "kavri_app/component/widgets/commerce/commerce_kit.h"
#include "kavri_app/component/widgets/drop_down_menu/filter_panels.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/theme/brand_palette.h"
#include "kavri_app/theme/control_colors.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri::chowk_search {

namespace {

constexpr int kSearchBarCellHeight = 29;
// Painting, the height of the list and the hit test share this value; they must stay equal for a
// tap to reach the row under it.
constexpr int kSearchSortRowHeight = 40;

CategoryModel searchSortItem(const QString& name, bool chosen) {
    CategoryModel c;
    c.name = name;
    c.check = chosen;
    return c;
}

// Gives the sort tab its starting form, both for a new bar and when sales is tapped. The row names
// are also the values passed to the sort callback, so a change of wording must be made in the
// controller's setSortCategory() too.
DropDownMenuModel searchSortTabAtStart() {
    DropDownMenuModel m;
    m.name = QStringLiteral("综合");
    m.items = QList<CategoryModel>{searchSortItem(QStringLiteral("综合"), true),
                                   searchSortItem(QStringLiteral("原价升序"), false),
                                   searchSortItem(QStringLiteral("原价降序"), false)};
    return m;
}

// The triangle is 8 wide and 5 high. As y grows downwards, the upward one has its base at c.y + 2
// and its tip at c.y - 3.
void paintSearchTabArrow(QPainter& p, const QPointF& c, bool up, const QColor& colour) {
    QPainterPath tri;
    if (up) {
        tri.moveTo(c + QPointF(-4, 2));
        tri.lineTo(c + QPointF(4, 2));
        tri.lineTo(c + QPointF(0, -3));
    } else {
        tri.moveTo(c + QPointF(-4, -2));
        tri.lineTo(c + QPointF(4, -2));
        tri.lineTo(c + QPointF(0, 3));
    }
    tri.closeSubpath();
    p.fillPath(tri, colour);
}

void paintSearchCheckMark(QPainter& p, const QRectF& box, const QColor& colour) {
    QPen pen(colour, 1.8);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    QPainterPath tick;
    // The points are fractions of the box. In a box of 16 by 16 the stroke runs from (2.4, 8.3)
    // down to (6.7, 12.5) and up to (14.1, 4).
    tick.moveTo(box.left() + box.width() * 0.15, box.top() + box.height() * 0.52);
    tick.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.78);
    tick.lineTo(box.left() + box.width() * 0.88, box.top() + box.height() * 0.25);
    p.drawPath(tick);
}

// The sort tab's rows; a tap hands the row's index over.
class SearchSortList final : public QWidget {
public:
    // The list works on its own copy of the items, so its check marks do not follow later changes;
    // changeOverlay() builds a new list at each opening.
    SearchSortList(QList<CategoryModel> items, std::function<void(int)> onTap)
        : _items(std::move(items)), _onTap(std::move(onTap)) {
        setObjectName(QStringLiteral("searchSortList"));
        setCursor(Qt::PointingHandCursor);
    }
    bool hasHeightForWidth() const override { return true; }
    // The width plays no part: three rows give 120.
    int heightForWidth(int) const override { return int(_items.size()) * kSearchSortRowHeight; }
    QSize sizeHint() const override { return {375, heightForWidth(375)}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setFont(commerce::px(14));
        for (qsizetype i = 0; i < _items.size(); ++i) {
            // The text is inset by 16 at the sides and 8 above and below. Row 1 spans y 40 to 80
            // and its text box 48 to 72, but a tap counts over the full 40.
            const QRectF row(16, double(i) * kSearchSortRowHeight + 8, width() - 32,
                             kSearchSortRowHeight - 16);
            const bool chosen = _items.at(i).check;
            p.setPen(chosen ? commerce::filterRed : controls::textPrimary());
            p.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, _items.at(i).name);
            if (chosen)
                paintSearchCheckMark(p, QRectF(row.right() - 16, row.center().y() - 8, 16, 16),
                                     commerce::filterRed);
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // A release at y 85 gives row 2. A row past the last item is ignored.
        const int row = int(event->position().y()) / kSearchSortRowHeight;
        if (event->button() == Qt::LeftButton && row >= 0 && row < _items.size() && _onTap)
            callCopy(_onTap, row);
    }

private:
    QList<CategoryModel> _items;
    std::function<void(int)> _onTap;
};

// The light rounded ground of the two price fields.
class SearchPriceFieldsRow final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(controls::chipFill());
        p.drawRoundedRect(QRectF(rect()), 6, 6);
        // The dash between the fields: 14 wide, 1 high, in the middle.
        p.fillRect(QRectF(width() / 2.0 - 7, height() / 2.0, 14, 1), controls::textMuted());
    }
};

QLineEdit* searchPriceField(const QString& name, const QString& hint, const QString& text, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setPlaceholderText(hint);
    e->setAlignment(Qt::AlignCenter);
    e->setFrame(false);
    // Five digits keep a price at 99999 or less, well within the int that confirmPrice() converts
    // it to.
    e->setMaxLength(5);
    // This is only a hint for on-screen keyboards; the validator below is what limits typed input.
    e->setInputMethodHints(Qt::ImhDigitsOnly);
    // Digits only; the money rule after the digit filter leaves whole numbers as they are.
    e->setValidator(new DigitsMoneyValidator(e));
    e->setFont(commerce::px(14));
    QPalette pal = e->palette();
    // The transparent base lets the rounded ground painted by SearchPriceFieldsRow show through
    // the field.
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Text, controls::textPrimary());
    pal.setColor(QPalette::PlaceholderText, controls::textMuted());
    e->setPalette(pal);
    // Set before searchPricePanel() connects textChanged, so filling in the stored text is not
    // reported as an edit.
    e->setText(text);
    return e;
}

QPushButton* searchPriceButton(const QString& text, const QColor& fill, const QColor& ink, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    // The object name depends on the label: "重置" gives priceReset and any other text gives
    // priceConfirm.
    b->setObjectName(text == u"重置" ? QStringLiteral("priceReset") : QStringLiteral("priceConfirm"));
    b->setFixedHeight(40);
    b->setFont(commerce::px(14, true));
    b->setCursor(Qt::PointingHandCursor);
    // HexArgb keeps the alpha channel, which the default colour name would drop.
    b->setStyleSheet(QString(QStringLiteral("QPushButton{border:none;border-radius:6px;background:") +
                             fill.name(QColor::HexArgb) + QStringLiteral(";color:") +
                             ink.name(QColor::HexArgb) + QStringLiteral(";}")));
    return b;
}

// The price panel: the two fields, then "重置" and "确定". What is typed goes to the bar at once, so
// a panel opened again shows it.
QWidget* searchPricePanel(const FilterBarState& state,
                          std::function<void(const QString&, const QString&)> edited,
                          std::function<void()> reset, std::function<void()> confirm) {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("searchPricePanel"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(18);
    auto* fields = new SearchPriceFieldsRow(panel);
    fields->setFixedHeight(34);
    auto* row = new QHBoxLayout(fields);
    row->setContentsMargins(8, 0, 8, 0);
    // The gap is as wide as the dash. With equal margins and equal stretch it lies in the middle,
    // where SearchPriceFieldsRow paints the dash.
    row->setSpacing(14);
    QLineEdit* lowest = searchPriceField(QStringLiteral("lowestPrice"), QStringLiteral("自定最低价"),
                                         state.lowestText, fields);
    QLineEdit* highest = searchPriceField(QStringLiteral("highestPrice"), QStringLiteral("自定最高价"),
                                          state.highestText, fields);
    row->addWidget(lowest, 1);
    row->addWidget(highest, 1);
    // A change in either field reports both texts. textChanged also fires for changes made by
    // code, which is how the clear() calls in resetPrice() reach the bar.
    for (QLineEdit* e : {lowest, highest})
        QObject::connect(e, &QLineEdit::textChanged, panel,
                         [lowest, highest, edited] { edited(lowest->text(), highest->text()); });
    column->addWidget(fields);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(20);
    auto* resetButton =
        searchPriceButton(QStringLiteral("重置"), controls::chipFill(), controls::textPrimary(), panel);
    auto* confirmButton = searchPriceButton(QStringLiteral("确定"), QColor(brand::red), Qt::white, panel);
    // Queued: "确定" takes the panel and its buttons down.
    QObject::connect(
        resetButton, &QPushButton::clicked, panel, [reset] { reset(); }, Qt::QueuedConnection);
    QObject::connect(
        confirmButton, &QPushButton::clicked, panel, [confirm] { confirm(); }, Qt::QueuedConnection);
    buttons->addWidget(resetButton, 1);
    buttons->addWidget(confirmButton, 3);
    column->addLayout(buttons);
    return panel;
}

} // namespace

FilterBarState FilterBarState::initial() {
    FilterBarState s;
    s.sortTab = searchSortTabAtStart();
    // The sales and price tabs keep these names, while the sort tab takes the name of the row
    // chosen.
    s.salesTab.name = QStringLiteral("销量");
    s.priceTab.name = QStringLiteral("价格筛选");
    return s;
}

DropDownMenu::DropDownMenu(FilterBarState state, FilterBarCallbacks callbacks, QWidget* parent)
    : DropDownHost(parent), _state(std::move(state)), _callbacks(std::move(callbacks)) {
    setObjectName(QStringLiteral("goodsSearchFilters"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(kSearchBarCellHeight);
    setCursor(Qt::PointingHandCursor);
}

QSize DropDownMenu::sizeHint() const {
    return {375, kSearchBarCellHeight};
}

// Margins of 16 at the outer edges and 8 at each side of a gap, so the cells lie 16 apart.
QRectF DropDownMenu::cellRect(int cell) const {
    // The 64 is two outer margins of 16 and two gaps of 16. At a width of 375 each cell is about
    // 103.7 wide and they start at 16, 135.7 and 255.3. Painting and hit testing both use this
    // method, so they cannot drift apart.
    const double w = (width() - 64) / 3.0;
    return {16 + cell * (w + 16), 0, w, double(kSearchBarCellHeight)};
}

void DropDownMenu::tell() {
    if (_callbacks.changed)
        _callbacks.changed(_state);
}

void DropDownMenu::onTabClick(int index) {
    // A second tap on the open tab closes its panel, while a tap on the other tab replaces it.
    if (index == _curFilterIndex) {
        hideOverlay();
        return;
    }
    // Must be set first, since changeOverlay() picks the panel by it and the arrow is painted from
    // it.
    _curFilterIndex = index;
    update();
    changeOverlay();
}

void DropDownMenu::changeOverlay() {
    const QPointer<DropDownMenu> self(this);
    QWidget* panel = nullptr;
    // onTabClick() is called with the sort or the price index only, so the other branch is the
    // price panel.
    if (_curFilterIndex == sortTabIndex) {
        // The choice runs after the tap's event: it takes the list down.
        panel = new SearchSortList(_state.sortTab.items.value_or(QList<CategoryModel>()), [self](int i) {
            if (self)
                QMetaObject::invokeMethod(
                    self, [self, i] { self->chooseSort(i); }, Qt::QueuedConnection);
        });
    } else {
        panel = searchPricePanel(
            _state,
            [self](const QString& lowest, const QString& highest) {
                if (!self)
                    return;
                // Typing changes only the texts. The numeric prices and the results wait for
                // confirmPrice().
                self->_state.lowestText = lowest;
                self->_state.highestText = highest;
                self->tell();
            },
            [self] {
                if (self)
                    self->resetPrice();
            },
            [self] {
                if (self)
                    self->confirmPrice();
            });
    }
    // The second argument is true when no panel is open yet and false when one panel takes the
    // place of another.
    showOverlay(panel, !isOpen());
}

void DropDownMenu::hideOverlay() {
    DropDownHost::hideOverlay();
    // Without this reset the next tap on the same tab would be taken for a close, and its arrow
    // would go on pointing up.
    _curFilterIndex = noTab;
    update();
    qDebug().noquote() << QStringLiteral("_curFilterIndex: ") + QString::number(_curFilterIndex);
}

void DropDownMenu::chooseSort(int item) {
    // The choice arrives through a queued call, so the index is checked against the items as they
    // are now.
    if (!_state.sortTab.items || item < 0 || item >= _state.sortTab.items->size())
        return;
    QList<CategoryModel>& items = *_state.sortTab.items;
    for (CategoryModel& c : items)
        c.check = false;
    items[item].check = true;
    const QString name = items[item].name;
    // "综合" is the default order, so the tab is painted red only for the two price orders.
    _state.sortTab.selected = name != u"综合";
    // Sort and sales exclude each other, because the controller keeps both in a single sort value.
    _state.salesTab.selected = false;
    _state.sortTab.name = name;
    // The owner's callback may delete the bar, so it is checked again before the list is closed.
    const QPointer<DropDownMenu> self(this);
    tell();
    if (_callbacks.sort)
        _callbacks.sort(name);
    if (self)
        hideOverlay();
}

void DropDownMenu::tapSales() {
    // Tapping sales puts the sort tab back to "综合", whichever way sales is switched. The first tap
    // then sends true and the second false, which the controller turns into "sales" and "hot".
    _state.sortTab = searchSortTabAtStart();
    hideOverlay();
    _state.salesTab.selected = !_state.salesTab.selected;
    const bool sales = _state.salesTab.selected;
    tell();
    if (_callbacks.sales)
        _callbacks.sales(sales);
}

// The field exists only inside an open price panel; with no panel or with the sort list open the
// result is null, which the callers check for.
QLineEdit* DropDownMenu::lowestField() const {
    return overlay() ? overlay()->findChild<QLineEdit*>(QStringLiteral("lowestPrice")) : nullptr;
}

QLineEdit* DropDownMenu::highestField() const {
    return overlay() ? overlay()->findChild<QLineEdit*>(QStringLiteral("highestPrice")) : nullptr;
}

void DropDownMenu::unfocus() {
    for (QLineEdit* e : {lowestField(), highestField()})
        if (e)
            e->clearFocus();
}

void DropDownMenu::resetPrice() {
    unfocus();
    // Clearing the fields reports the empty texts through their edits.
    for (QLineEdit* e : {lowestField(), highestField()})
        if (e)
            e->clear();
    // Cleared here as well, because with no price panel open there are no fields to report the
    // change.
    _state.lowestText.clear();
    _state.highestText.clear();
    _state.lowestPrice = 0;
    _state.highestPrice = 0;
    // The range in force is left alone and the price callback is not called. After "20-90" a reset
    // changes only the bar; the results widen when "确定" is pressed.
    _state.priceTab.selected = false;
    update();
    tell();
}

void DropDownMenu::confirmPrice() {
    unfocus();
    if (!_state.lowestText.isEmpty())
        _state.lowestPrice = _state.lowestText.toInt();
    if (!_state.highestText.isEmpty())
        _state.highestPrice = _state.highestText.toInt();
    // A lowest price alone becomes the upper bound: 80 by itself asks for "0-80".
    if (_state.highestPrice < _state.lowestPrice)
        std::swap(_state.lowestPrice, _state.highestPrice);
    // Once the two are in order, a zero upper price means both are zero, so "0" in both fields
    // counts as no range.
    const bool ranged = _state.highestPrice != 0;
    if (ranged) {
        // The texts are rewritten from the ordered numbers, so a panel opened again shows the
        // range applied: 90 and 20 come back as 20 and 90, and 80 alone as 0 and 80.
        _state.lowestText = QString::number(_state.lowestPrice);
        _state.highestText = QString::number(_state.highestPrice);
    }
    _state.priceTab.selected = ranged;
    hideOverlay();
    // Stays empty without an upper price, which is the value that tells the controller to lift the
    // limit.
    QString range;
    if (ranged)
        range = QString::number(_state.lowestPrice) + u'-' + QString::number(_state.highestPrice);
    // A confirmation without an upper bound also ends a range in force, so the results never stay
    // narrowed while the tab shows no choice.
    const bool send = ranged || !_state.rangeInForce.isEmpty();
    // Overwritten only after the decision to send, which needs the previous range, and before
    // tell(), so that the owner stores the new one. Confirming empty fields with no range in force
    // therefore reloads nothing.
    _state.rangeInForce = range;
    tell();
    if (send && _callbacks.price)
        _callbacks.price(range);
}

void DropDownMenu::cleanAll() {
    hideOverlay();
    unfocus();
}

void DropDownMenu::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // An open panel has to follow the bar. It spans the window's width from the bar's lower edge
    // to the bottom: with that edge at 140 in a window 800 high it gets 660. The max keeps the
    // height from going negative when the bar lies below the window's end.
    if (overlay()) {
        QWidget* top = window();
        const QPoint origin = mapTo(top, QPoint(0, height()));
        overlay()->setGeometry(0, origin.y(), top->width(), std::max(0, top->height() - origin.y()));
    }
}

void DropDownMenu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Both arrays are ordered by cell and must stay in step with cellRect() and with the order in
    // mouseReleaseEvent(). The sales cell has no arrow, so its 2 is not compared with the open
    // tab.
    const DropDownMenuModel* tabs[] = {&_state.sortTab, &_state.salesTab, &_state.priceTab};
    const int indexes[] = {sortTabIndex, 2, priceTabIndex};
    const QFontMetricsF fm(commerce::px(14));
    p.setFont(commerce::px(14));
    for (int cell = 0; cell < 3; ++cell) {
        const QRectF box = cellRect(cell);
        const DropDownMenuModel& tab = *tabs[cell];
        const QColor ink = tab.selected ? commerce::filterRed : controls::textPrimary();
        p.setPen(Qt::NoPen);
        p.setBrush(controls::chipFill());
        p.drawRoundedRect(box, 6, 6);
        const bool arrow = cell != 1;
        const double textWidth = fm.horizontalAdvance(tab.name);
        // Label and arrow are centred as one group. The arrow's middle lies 9 after the text and
        // it reaches 4 to each side, so it ends within the 14 reserved.
        const double shown = textWidth + (arrow ? 14 : 0);
        const double x = box.center().x() - shown / 2;
        p.setPen(ink);
        p.drawText(QRectF(x, box.top(), textWidth + 1, box.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   tab.name);
        if (arrow)
            paintSearchTabArrow(p, QPointF(x + textWidth + 9, box.center().y()),
                                _curFilterIndex == indexes[cell], ink);
    }
}

void DropDownMenu::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // A release in a margin or in a gap between cells hits none of them and does nothing.
    const QPointF at = event->position();
    if (cellRect(0).contains(at))
        onTabClick(sortTabIndex);
    else if (cellRect(1).contains(at))
        tapSales();
    else if (cellRect(2).contains(at))
        onTabClick(priceTabIndex);
}

} // namespace kavri::chowk_search

#include "moc_search_filter_bar.cpp"

/*
 * Draws and runs the filter panels without child widgets for chips, rows and buttons. Each
 * subclass lays out a list of named areas in layAreas, with a closure on those that can be tapped;
 * the base class paints that list, hit-tests it and measures height from it. A tap runs the
 * closure, which edits the panel's own model and calls refresh to rebuild the areas from the new
 * state. Rows report through _onResult at once, the other panels when 确定 is tapped. The two price
 * inputs are real line edits placed over a painted box, so they need positioning after each
 * resize.
 */
#include "kavri_app/component/widgets/drop_down_menu/filter_panels.h"

#include "kavri_app/component/widgets/commerce/commerce_kit.h"
#include "kavri_app/theme/control_colors.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace kavri {

using commerce::px;

// ---- money input

QString MoneyTextInputFormatter::format(const QString& text) {
    // A bare point would not read as a number, so a zero goes in front and typing can go on from
    // "0.".
    if (text == u"."_s)
        return u"0."_s;
    const qsizetype points = text.count(u'.');
    if (points == 1) {
        // With one point, at most two characters may follow it: "12.345" has its point at 2 and
        // three characters after it, so the first 2 + 3 = 5 are kept, "12.34".
        const qsizetype at = text.indexOf(u'.');
        if (text.size() - at - 1 > 2)
            return text.left(at + 3);
    } else if (points > 1) {
        // The cut is at the last point, so "1.2.3" becomes "1.2" and "1.." becomes "1.".
        return text.left(text.lastIndexOf(u'.'));
    }
    return text;
}

// QValidator hands over the text and cursor by reference, so the correction is made in place and
// the line edit takes it over. The cursor has to move too, since its old position may lie past the
// end of a shortened text.
QValidator::State MoneyTextInputFormatter::validate(QString& input, int& pos) const {
    input = format(input);
    pos = int(input.size());
    return Acceptable;
}

QValidator::State DigitsMoneyValidator::validate(QString& input, int& pos) const {
    // The range test keeps ASCII digits only; letters, points and digits of other scripts drop
    // out, so "1a2.5" becomes "125".
    QString digits;
    for (const QChar ch : input)
        if (ch >= u'0' && ch <= u'9')
            digits += ch;
    input = MoneyTextInputFormatter::format(digits);
    pos = int(input.size());
    return Acceptable;
}

// ---- panel base

FilterPanel::FilterPanel(PanelResult onResult, QWidget* parent)
    : QWidget(parent), _onResult(std::move(onResult)) {
    // The height depends on how chips wrap, so the policy has to announce height-for-width;
    // otherwise a parent layout would not ask heightForWidth.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Rebuilds the areas from the current model. Every change to the model or to panel state needs
// this call before it shows, because painting and hit tests read only _areas. The base constructor
// cannot make the first call, as layAreas is still pure virtual there, so each subclass does it at
// the end of its own constructor.
void FilterPanel::refresh() {
    _areas.clear();
    _height = layAreas(_areas, width() > 0 ? width() : 375);
    // A tap can change the height, for example when a label group brings its mode row, so the
    // parent layout is told to ask again.
    updateGeometry();
    update();
}

// Measures into a scratch list, so asking about another width leaves the current hit boxes alone.
// Rounding up keeps the last fraction visible: a grid panel with five chips at width 375 needs 16
// + 79.78 + 16 + 65 = 176.78 and gets 177.
int FilterPanel::heightForWidth(int width) const {
    QList<Area> areas;
    return int(std::ceil(layAreas(areas, width)));
}

QSize FilterPanel::sizeHint() const {
    const int w = width() > 0 ? width() : 375;
    return {w, heightForWidth(w)};
}

void FilterPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    refresh();
}

// Runs the first area with this name that has an action, so of two choices with the same name only
// the earlier one can be reached. Returns false when nothing ran.
bool FilterPanel::tap(const QString& name) {
    if (_areas.isEmpty())
        refresh();
    // The action usually calls refresh, which clears _areas. This copy keeps the running closure
    // and the loop's list alive until it returns.
    const QList<Area> areas = _areas;
    for (const Area& a : areas)
        if (a.name == name && a.act) {
            a.act();
            return true;
        }
    return false;
}

// Reads the last layout, not the model, and gives false for an unknown name. Unlike tap it does
// not lay out first.
bool FilterPanel::isChecked(const QString& name) const {
    for (const Area& a : _areas)
        if (a.name == name)
            return a.checked;
    return false;
}

void FilterPanel::mouseReleaseEvent(QMouseEvent* event) {
    // Copied for the same reason as in tap: the action may rebuild _areas while it runs.
    const QList<Area> areas = _areas;
    for (const Area& a : areas)
        if (a.act && a.box.contains(event->position())) {
            a.act();
            return;
        }
}

void FilterPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (const Area& a : _areas) {
        switch (a.kind) {
        case Area::chip:
            p.setPen(Qt::NoPen);
            p.setBrush(a.checked ? commerce::filterRedFill : controls::chipFill());
            p.drawRoundedRect(a.box, 6, 6);
            p.setFont(px(12));
            p.setPen(a.checked ? commerce::filterRed : controls::textPrimary());
            p.drawText(a.box, Qt::AlignCenter, a.text);
            break;
        case Area::row:
            p.fillRect(a.box, controls::containerBackground());
            p.setFont(px(14));
            p.setPen(a.checked ? commerce::filterRed : controls::textPrimary());
            p.drawText(a.box.adjusted(16, 0, -16, 0), Qt::AlignLeft | Qt::AlignVCenter, a.text);
            if (a.checked) {
                // The tick is three points around a centre 24 in from the right edge, 14 wide in
                // all.
                const QPointF c(a.box.right() - 24, a.box.center().y());
                p.setPen(QPen(commerce::filterRed, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                p.drawPolyline(QList<QPointF>{c + QPointF(-7, 0), c + QPointF(-2, 5), c + QPointF(7, -5)});
            }
            break;
        case Area::heading:
            p.setFont(px(14, true));
            p.setPen(controls::textPrimary());
            p.drawText(a.box, Qt::AlignLeft | Qt::AlignVCenter, a.text);
            break;
        case Area::reset:
            p.setPen(Qt::NoPen);
            p.setBrush(controls::chipFill());
            p.drawRoundedRect(a.box, 20, 20);
            p.setFont(px(14, true));
            p.setPen(controls::textPrimary());
            p.drawText(a.box, Qt::AlignCenter, a.text);
            break;
        case Area::confirm:
            p.setPen(Qt::NoPen);
            p.setBrush(cards::accentRed);
            p.drawRoundedRect(a.box, 20, 20);
            p.setFont(px(14, true));
            p.setPen(Qt::white);
            p.drawText(a.box, Qt::AlignCenter, a.text);
            break;
        case Area::divider:
            p.fillRect(a.box, cards::divider());
            break;
        }
    }
}

// Four equal columns with 16 at the sides and 12 between; chips keep a 77:34 shape. At width 375 a
// chip is (375 - 32 - 36) / 4 = 76.75 wide and about 33.9 high. The caller's prefix keeps names
// apart when one panel holds several grids. Returns the height used, without outer margins.
double FilterPanel::grid(QList<Area>& areas, double top, double width, const QString& prefix,
                         const QList<CategoryModel>& choices, std::function<void(int)> act) {
    const double gap = 12, side = 16;
    const double w = (width - 2 * side - 3 * gap) / 4, h = w * 34 / 77;
    for (int i = 0; i < choices.size(); ++i) {
        const int r = i / 4, col = i % 4;
        Area a;
        a.name = prefix + choices[i].name;
        a.text = choices[i].name;
        a.box = QRectF(side + col * (w + gap), top + r * (h + gap), w, h);
        a.checked = choices[i].checked();
        a.act = [act, i] { act(i); };
        areas << a;
    }
    // Rounds up to whole rows: five choices give (5 + 3) / 4 = 2. Zero rows must be handled apart,
    // or the gap term would make the height -12.
    const int rows = int((choices.size() + 3) / 4);
    return rows == 0 ? 0 : rows * h + (rows - 1) * gap;
}

// Chips as wide as their text plus 24, wrapped like words. Returns the height from top to the end
// of the last row, or 0 for no choices.
double FilterPanel::flow(QList<Area>& areas, double top, double width, const QList<CategoryModel>& choices,
                         std::function<void(int)> act) {
    const QFontMetricsF fm(px(12));
    const double side = 16, gap = 12, h = fm.height() + 18;
    double x = side, y = top;
    for (int i = 0; i < choices.size(); ++i) {
        const double w = fm.horizontalAdvance(choices[i].name) + 24;
        // The first chip of a row is never wrapped, even if it is wider than the panel; otherwise
        // it would leave an empty row above it.
        if (x > side && x + w > width - side) {
            x = side;
            y += h + gap;
        }
        Area a;
        a.name = u"chip:"_s + choices[i].name;
        a.text = choices[i].name;
        a.box = QRectF(x, y, w, h);
        a.checked = choices[i].checked();
        a.act = [act, i] { act(i); };
        areas << a;
        x += w + gap;
    }
    return choices.isEmpty() ? 0 : y + h - top;
}

// A divider, then both buttons, with the width split 1:3. At 375 the inner width is 375 - 32 - 20
// = 323, so reset gets 80.75 and confirm 242.25, ending at 359, which leaves 16 at the right. The
// fixed return value is the divider, a margin, the buttons and another margin.
double FilterPanel::buttons(QList<Area>& areas, double top, double width, std::function<void()> reset,
                            std::function<void()> confirm) {
    Area d;
    d.kind = Area::divider;
    d.name = u"divider"_s;
    d.box = QRectF(0, top, width, 1);
    areas << d;
    const double side = 16, gap = 20, inner = width - 2 * side - gap;
    Area r;
    r.kind = Area::reset;
    r.name = r.text = u"重置"_s;
    r.box = QRectF(side, top + 12, inner / 4, 40);
    r.act = std::move(reset);
    areas << r;
    Area c;
    c.kind = Area::confirm;
    c.name = c.text = u"确定"_s;
    c.box = QRectF(side + inner / 4 + gap, top + 12, inner * 3 / 4, 40);
    c.act = std::move(confirm);
    areas << c;
    return 1 + 12 + 40 + 12;
}

void FilterPanel::confirmChips() {
    QStringList names, results;
    for (const CategoryModel& c : _model.list.value_or(QList<CategoryModel>{}))
        if (c.checked()) {
            names << c.name;
            // A choice without a result still adds an empty entry, so both lists keep the same
            // length and order: a checked pair with no result and "5" gives ",5".
            results << c.result.value_or(QString());
        }
    const QString joined = names.join(u',');
    if (!joined.isEmpty())
        _model.isSelected = true;
    if (_onResult)
        _onResult(_model, joined, results.join(u','), std::nullopt);
}

namespace {

// Leaves every choice with an explicit false rather than an unset check. A missing list stays
// missing.
void uncheckAll(std::optional<QList<CategoryModel>>& list) {
    if (!list)
        return;
    for (CategoryModel& c : *list)
        c.check = false;
}

} // namespace

// ---- list and sort

ListCateGory::ListCateGory(const DropDownMenuModel& model, PanelResult onResult, QWidget* parent)
    : FilterPanel(std::move(onResult), parent) {
    _model = model.flatCopy();
    refresh();
}

double ListCateGory::layAreas(QList<Area>& areas, double width) const {
    const QList<CategoryModel> list = _model.list.value_or(QList<CategoryModel>{});
    // layAreas is const because heightForWidth uses it, yet the closures must edit the panel. They
    // hold a plain pointer, which is enough as they live in the panel's own _areas.
    auto* self = const_cast<ListCateGory*>(this);
    for (int i = 0; i < list.size(); ++i) {
        Area a;
        a.kind = Area::row;
        a.name = u"row:"_s + list[i].name;
        a.text = list[i].name;
        a.box = QRectF(0, i * 40, width, 40);
        a.checked = list[i].checked();
        a.act = [self, i] {
            // Clearing comes first, or it would wipe the new tick as well.
            uncheckAll(self->_model.list);
            CategoryModel& r = (*self->_model.list)[i];
            r.check = true;
            // 综合排序 counts as no filter: choosing it renames the tab but leaves it unselected,
            // while any other row marks it selected.
            self->_model.isSelected = r.name != u"综合排序"_s;
            self->_model.name = r.name;
            const QString name = r.name, result = r.result.value_or(QString());
            self->refresh();
            if (self->_onResult)
                self->_onResult(self->_model, name, result, std::nullopt);
        };
        areas << a;
    }
    return list.size() * 40;
}

// ---- grid

GridCateGory::GridCateGory(const DropDownMenuModel& model, PanelResult onResult, QWidget* parent)
    : FilterPanel(std::move(onResult), parent), _givenResetName(model.resetName) {
    _model = model.gridCopy();
    refresh();
}

double GridCateGory::layAreas(QList<Area>& areas, double width) const {
    auto* self = const_cast<GridCateGory*>(this);
    double y = 16;
    y += grid(areas, y, width, u"chip:"_s, _model.list.value_or(QList<CategoryModel>{}), [self](int i) {
        auto& list = *self->_model.list;
        // With isMultiple a tap toggles one chip and the tab keeps its name. Otherwise the tapped
        // chip replaces the others and names the tab, and tapping it again leaves it checked.
        if (self->_model.isMultiple) {
            list[i].check = !list[i].checked();
        } else {
            for (CategoryModel& c : list)
                c.check = false;
            list[i].check = true;
            self->_model.name = list[i].name;
        }
        self->refresh();
    });
    y += 16;
    y += buttons(
        areas, y, width,
        [self] {
            // confirmChips raises this flag but does not lower it, so the reset has to. Nothing is
            // reported until 确定 is tapped.
            self->_model.isSelected = false;
            uncheckAll(self->_model.list);
            // Undoes the renaming done by a single choice. Without a given reset name the tab
            // keeps its current one.
            if (self->_givenResetName)
                self->_model.name = *self->_givenResetName;
            self->refresh();
        },
        [self] { self->confirmChips(); });
    return y;
}

// ---- goods price

GoodsPriceCategory::GoodsPriceCategory(const DropDownMenuModel& model, PanelResult onResult, QWidget* parent)
    : FilterPanel(std::move(onResult), parent) {
    _model = model.flatCopy();
    refresh();
}

double GoodsPriceCategory::layAreas(QList<Area>& areas, double width) const {
    auto* self = const_cast<GoodsPriceCategory*>(this);
    double y = 16;
    y += flow(areas, y, width, _model.list.value_or(QList<CategoryModel>{}), [self](int i) {
        // One price at a time: the others are cleared before the tapped chip is checked. The list
        // must exist here, since the chip was laid out from it.
        uncheckAll(self->_model.list);
        (*self->_model.list)[i].check = true;
        self->refresh();
    });
    y += 16;
    y += buttons(
        areas, y, width,
        [self] {
            self->_model.isSelected = false;
            uncheckAll(self->_model.list);
            self->refresh();
        },
        [self] { self->confirmChips(); });
    return y;
}

// ---- goods label

GoodsLabelCategory::GoodsLabelCategory(const DropDownMenuModel& model, PanelResult onResult, QWidget* parent)
    : FilterPanel(std::move(onResult), parent) {
    _model = model.goodsLabelCopy();
    // Reopens on the first checked group and the stored mode. With no group checked, index 0
    // stays, so the first group's tags are shown though it is not chosen.
    if (_model.groupModel) {
        _mode = _model.groupModel->mode.value_or(QString());
        const auto groups = _model.groupModel->children.value_or(QList<CategoryModel>{});
        for (int i = 0; i < groups.size(); ++i)
            if (groups[i].checked()) {
                _groupIndex = i;
                break;
            }
    }
    refresh();
}

// Groups exclude one another, and a switch drops the tags of every group, the tapped one included,
// so no hidden tag stays checked.
void GoodsLabelCategory::tapGroup(int g) {
    auto& groups = *_model.groupModel->children;
    _groupIndex = g;
    for (CategoryModel& group : groups) {
        group.check = false;
        if (group.children)
            for (CategoryModel& t : *group.children)
                t.check = false;
    }
    groups[g].check = true;
    // A group without the mode row cannot keep a mode it does not show.
    if (!groups[g].isMode)
        _mode.clear();
    refresh();
}

// Tags toggle freely within the shown group. Checking one also checks its group, because confirm
// reads tags only from a checked group and the first group may be on show without being chosen.
// Unchecking a tag leaves the group checked.
void GoodsLabelCategory::tapTag(int t) {
    auto& groups = *_model.groupModel->children;
    CategoryModel& tag = (*groups[_groupIndex].children)[t];
    if (tag.checked()) {
        tag.check = false;
    } else {
        tag.check = true;
        groups[_groupIndex].check = true;
    }
    refresh();
}

// Reports the checked group's result, its checked tags' results joined by commas, and the mode.
// With no group checked the first two are empty, but the callback still runs.
void GoodsLabelCategory::confirm() {
    QString first, second;
    const auto groups = _model.groupModel ? _model.groupModel->children.value_or(QList<CategoryModel>{})
                                          : QList<CategoryModel>{};
    for (const CategoryModel& g : groups)
        if (g.checked()) {
            first = g.result.value_or(QString());
            _model.isSelected = true;
            QStringList tags;
            for (const CategoryModel& t : g.children.value_or(QList<CategoryModel>{}))
                if (t.checked())
                    tags << t.result.value_or(QString());
            second = tags.join(u',');
            break;
        }
    // Stored in the model because the constructor takes the mode from there when a panel is built
    // from it.
    if (_model.groupModel)
        _model.groupModel->mode = _mode;
    // The third value is present even when no mode is chosen, as an empty string; the other panels
    // pass nullopt.
    if (_onResult)
        _onResult(_model, first, second, _mode);
}

double GoodsLabelCategory::layAreas(QList<Area>& areas, double width) const {
    auto* self = const_cast<GoodsLabelCategory*>(this);
    double y = 12;
    // Captures y by reference, so each heading moves the cursor down by its 24 plus a gap of 8.
    auto heading = [&](const QString& t) {
        Area h;
        h.kind = Area::heading;
        h.name = u"heading:"_s + t;
        h.text = t;
        h.box = QRectF(16, y, width - 32, 24);
        areas << h;
        y += 32;
    };
    heading(u"类目"_s);
    const bool hasGroups = _model.groupModel && _model.groupModel->children;
    const QList<CategoryModel> groups = hasGroups ? *_model.groupModel->children : QList<CategoryModel>{};
    if (hasGroups)
        y += grid(areas, y, width, u"group:"_s, groups, [self](int g) { self->tapGroup(g); }) + 16;
    // Also covers an empty or missing group list, where index 0 would be out of range.
    const bool shown = _groupIndex < groups.size();
    if (hasGroups && shown && groups[_groupIndex].isMode) {
        heading(u"模式"_s);
        QList<CategoryModel> modes;
        for (const QString& m : {u"定制"_s, u"成品"_s}) {
            // The two modes are not in the model, so they are built as choices on each layout and
            // checked by comparing with _mode. The closure below needs its own copy, as this list
            // is gone once the layout ends.
            CategoryModel c;
            c.name = m;
            c.check = _mode == m;
            modes << c;
        }
        y += grid(areas, y, width, u"mode:"_s, modes,
                  [self, modes](int i) {
                      self->_mode = modes[i].name;
                      self->refresh();
                  }) +
             16;
    }
    if (shown && groups[_groupIndex].children) {
        heading(u"类型"_s);
        y += grid(areas, y, width, u"tag:"_s, *groups[_groupIndex].children,
                  [self](int t) { self->tapTag(t); }) +
             16;
    }
    y += buttons(
        areas, y, width,
        [self] {
            self->_model.isSelected = false;
            // The buttons are laid out even without a label tree, so the reset has to check for
            // one.
            if (self->_model.groupModel && self->_model.groupModel->children)
                for (CategoryModel& g : *self->_model.groupModel->children) {
                    g.check = false;
                    if (g.children)
                        for (CategoryModel& t : *g.children)
                            t.check = false;
                }
            self->_mode.clear();
            self->refresh();
        },
        [self] { self->confirm(); });
    return y;
}

// ---- plan price

namespace {

QLineEdit* priceInput(const QString& hint, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setPlaceholderText(hint);
    e->setAlignment(Qt::AlignCenter);
    e->setFrame(false);
    // Five digits at most, so 99999 is the largest typed price and toInt cannot overflow.
    e->setMaxLength(5);
    e->setInputMethodHints(Qt::ImhDigitsOnly);
    e->setValidator(new DigitsMoneyValidator(e));
    e->setFont(px(14));
    QPalette pal = e->palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Text, controls::textPrimary());
    pal.setColor(QPalette::PlaceholderText, controls::textMuted());
    e->setPalette(pal);
    return e;
}

} // namespace

PlanPriceCategory::PlanPriceCategory(const DropDownMenuModel& model, PanelResult onResult, QWidget* parent)
    : FilterPanel(std::move(onResult), parent), _min(priceInput(u"自定最低价"_s, this)),
      _max(priceInput(u"自定最高价"_s, this)) {
    _model = model.flatCopy();
    _filling = true;
    if (model.maxPrice) {
        _maxValue = *model.maxPrice;
        _max->setText(QString::number(_maxValue));
    }
    if (model.minPrice) {
        _minValue = *model.minPrice;
        _min->setText(QString::number(_minValue));
    }
    _filling = false;
    // A typed range and a preset chip exclude each other, so editing either input unchecks the
    // chips. _filling marks changes made by the code itself, which must not do that.
    for (QLineEdit* e : {_min, _max})
        connect(e, &QLineEdit::textChanged, this, [this] {
            if (_filling)
                return;
            uncheckAll(_model.list);
            refresh();
        });
    refresh();
}

void PlanPriceCategory::unFocus() {
    _min->clearFocus();
    _max->clearFocus();
}

// Sends the typed range if there is one, else the checked chip. Bounds given in the wrong order
// are swapped: 200 and 50 go out as "50-200", as both first and second text. The panel must still
// exist when the callback returns, since _model is written afterwards.
void PlanPriceCategory::confirm() {
    unFocus();
    if (!_min->text().isEmpty())
        _minValue = _min->text().toInt();
    if (!_max->text().isEmpty())
        _maxValue = _max->text().toInt();
    // A lone lower bound is swapped into the upper one: 80 alone asks for "0-80".
    if (_maxValue < _minValue)
        std::swap(_minValue, _maxValue);
    // After the swap the upper bound is the larger, so 0 here means both are 0 and no range was
    // given.
    if (_maxValue != 0) {
        _filling = true;
        _min->setText(QString::number(_minValue));
        _max->setText(QString::number(_maxValue));
        _filling = false;
        _model.maxPrice = _maxValue;
        _model.minPrice = _minValue;
        const QString range = QString::number(_minValue) + u'-' + QString::number(_maxValue);
        DropDownMenuModel sent = _model;
        sent.isSelected = _model.isSelected;
        if (_onResult)
            _onResult(sent, range, range, std::nullopt);
        _model.isSelected = true;
        return;
    }
    confirmChips();
}

double PlanPriceCategory::layAreas(QList<Area>& areas, double width) const {
    auto* self = const_cast<PlanPriceCategory*>(this);
    double y = 16;
    y += flow(areas, y, width, _model.list.value_or(QList<CategoryModel>{}), [self](int i) {
        uncheckAll(self->_model.list);
        (*self->_model.list)[i].check = true;
        // The values must go back to 0 along with the inputs, or confirm would take the old range
        // instead of this chip.
        self->_minValue = self->_maxValue = 0;
        self->_filling = true;
        self->_min->clear();
        self->_max->clear();
        self->_filling = false;
        self->refresh();
    });
    y += 16;
    // Only the background of the two inputs, whose own base is transparent. It has no action, so a
    // tap on it does nothing.
    Area box;
    box.kind = Area::chip;
    box.name = u"inputs"_s;
    box.box = QRectF(16, y, width - 32, 34);
    areas << box;
    // How far down the inputs sit depends on how many rows the chips wrap into, so the layout
    // records it for resizeEvent.
    self->_inputsTop = y;
    y += 34 + 16;
    y += buttons(
        areas, y, width,
        [self] {
            self->unFocus();
            self->_filling = true;
            self->_min->clear();
            self->_max->clear();
            self->_filling = false;
            self->_minValue = self->_maxValue = 0;
            self->_model.isSelected = false;
            uncheckAll(self->_model.list);
            self->refresh();
        },
        [self] { self->confirm(); });
    return y;
}

// The base call must come first: it lays out for the new width and so sets _inputsTop. At 375 each
// input is (375 - 62) / 2 = 156 wide, starting at 16 and 202, with 30 between them; the 2 added on
// top centres a height of 30 in the box of 34.
void PlanPriceCategory::resizeEvent(QResizeEvent* event) {
    FilterPanel::resizeEvent(event);
    const int w = width();
    const int half = (w - 32 - 30) / 2;
    _min->setGeometry(16, int(_inputsTop) + 2, half, 30);
    _max->setGeometry(16 + half + 30, int(_inputsTop) + 2, half, 30);
}

// The panel copies what it needs from the model, and onResult is moved into it. Sorting and plain
// lists share one class.
QWidget* panelFor(const DropDownMenuModel& model, PanelResult onResult, QWidget* parent) {
    if (!model.type) {
        auto* empty = new QWidget(parent);
        empty->setFixedHeight(0);
        return empty;
    }
    switch (*model.type) {
    case DropDownMenuType::goodsPrice:
        return new GoodsPriceCategory(model, std::move(onResult), parent);
    case DropDownMenuType::goodsSort:
    case DropDownMenuType::list:
        return new ListCateGory(model, std::move(onResult), parent);
    case DropDownMenuType::goodsLabel:
        return new GoodsLabelCategory(model, std::move(onResult), parent);
    case DropDownMenuType::planPrice:
        return new PlanPriceCategory(model, std::move(onResult), parent);
    case DropDownMenuType::grid:
        return new GridCateGory(model, std::move(onResult), parent);
    }
    // Reached only by a value outside the enum. The switch has no default, so compilers can warn
    // when a new type is not handled.
    return new QWidget(parent);
}

} // namespace kavri

#include "moc_filter_panels.cpp"

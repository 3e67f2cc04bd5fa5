/*
 * Builds the sheet's three pages in a stack and rebuilds their content from the controller when it
 * reports a change. User input goes to the controller, which answers with update ids, and the
 * matching refresh method lays its part out again. The name field and the two value fields are
 * made once and moved between the rebuilt cards, so they must be taken out before a card is
 * cleared. The SKU list is also kept and reads its rows through an adapter. Two registrations at
 * the top create the controller and then the view that looks it up.
 */
#include "kavri_app/pages/home/publish/goods/spec_setup/goods_spec_setup_view.h"
#include "kavri_app/component/util/character_limit.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/framework/core/call_copy.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/numeric_keypad.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/util/dialog_util.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/component/widgets/small_controls.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/pages/home/publish/goods/price/publish_goods_price_dialog.h"
#include "kavri_app/pages/home/publish/goods/publish_goods_rules.h"
#include "kavri_app/pages/home/publish/goods/spec_setup/goods_spec_setup_logic.h"
#include "kavri_app/theme/goods_publish_style.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace kavri {

namespace {

namespace gss = goods_publish_style;

// The list sits as the single element of an outer list: for a wrapped [A, B], first() is the whole
// [A, B] and not A. A missing value gives an empty list.
QList<ChowkGoodsSpec> specListOf(const QVariant& v) {
    const QVariantList wrapped = v.toList();
    return wrapped.isEmpty() ? QList<ChowkGoodsSpec>() : wrapped.first().value<QList<ChowkGoodsSpec>>();
}

// Unwraps the SKUs in the same way as specListOf() does the options.
QList<ChowkGoodsSku> skuListOf(const QVariant& v) {
    const QVariantList wrapped = v.toList();
    return wrapped.isEmpty() ? QList<ChowkGoodsSku>() : wrapped.first().value<QList<ChowkGoodsSku>>();
}

// The launcher hands each list as one wrapped value; the controller works on its own copies.
const SheetControllerRegistration
    kSpecSetupController("GoodsSpecSetupLogic", {[](const QVariantMap& values) {
                                                     // A missing page index reads as 0, the classify
                                                     // page; the controller's constructor limits other
                                                     // values to 0..2.
                                                     di().put(std::make_unique<GoodsSpecSetupLogic>(
                                                         values.value(QStringLiteral("feeType")).toString(),
                                                         specListOf(values.value(QStringLiteral("specs"))),
                                                         skuListOf(values.value(QStringLiteral("skus"))),
                                                         values.value(QStringLiteral("pageIndex")).toInt()));
                                                 },
                                                 [] { di().remove<GoodsSpecSetupLogic>(); }});

// Needs the controller registered above to be in the container already; without it no view is
// made. The request's result handler receives the saved lists, its close function ends the sheet.
const SheetRegistration kSpecSetupSheet("GoodsSpecSetupView", [](const SheetRequest& request) -> QWidget* {
    auto* logic = di().find<GoodsSpecSetupLogic>();
    if (!logic)
        return nullptr;
    return new GoodsSpecSetupView(logic, request.result, request.close);
});

// A tap area that paints its style sheet's background and stays out of the focus chain.
class SpecTapRow final : public TapArea {
public:
    explicit SpecTapRow(std::function<void()> onTap) : TapArea(std::move(onTap)) {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_StyledBackground, true);
    }
};

// Filled marks a page's main action, outlined the lesser one. The radius of 21 is half the height
// of 42, which gives fully round ends, so the two numbers change together.
QPushButton* specButton(const QString& text, bool filled) {
    auto* b = new QPushButton(text);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedHeight(42);
    // Two colours go in with one call as %1 and %2, and the next call fills the lowest marker
    // left, %3. The outlined sheet uses %1 twice, and one argument fills both places.
    b->setStyleSheet(
        filled ? QStringLiteral(
                     "QPushButton{background:%1;color:%2;border:none;border-radius:21px;font-size:%3px;}")
                     .arg(gss::accent.name(), gss::onAccent.name())
                     .arg(gss::bodyFontSize + 1)
               : QStringLiteral("QPushButton{background:transparent;color:%1;border:1px solid %1;"
                                "border-radius:21px;font-size:%2px;}")
                     .arg(gss::accent.name())
                     .arg(gss::bodyFontSize + 1));
    return b;
}

// The field stops at the same length at which the controller cuts the text, so what is shown and
// what is stored agree.
QLineEdit* specField(const QString& hint, const QString& name) {
    auto* f = new QLineEdit;
    f->setObjectName(name);
    f->setPlaceholderText(hint);
    limitCharacters(f, GoodsSpecSetupLogic::kTextLength);
    f->setStyleSheet(
        QStringLiteral("QLineEdit{border:none;border-radius:6px;padding:6px 8px;background:%1;color:%2;"
                       "font-size:%3px;}")
            .arg(gss::panel().name(), gss::ink().name())
            .arg(gss::bodyFontSize));
    return f;
}

// Empties a page part but first moves the kept fields back to the owner. As children of a card
// they would go away together with it, while the view still holds pointers to them.
void clearSpecLayout(QVBoxLayout* layout, const QList<QWidget*>& kept, QWidget* owner) {
    for (QWidget* k : kept)
        if (k->parentWidget() != owner) {
            // A field already parked under the owner is left alone. Hiding one that has the focus
            // also takes the focus away, so the name field's event filter can run during a
            // rebuild.
            k->hide();
            k->setParent(owner);
        }
    clearLayout(layout);
}

// A SKU card: its key, "价格 ¥..." and the stock part, with the selection mark in batch mode.
// Rows are made for the cards on screen only and bound again as the list scrolls.
class SpecSkuRow final : public QWidget {
public:
    // The row is made without data; bind() gives it a SKU and an index. The tap handler is shared
    // by the rows and is told the index bound at that moment.
    explicit SpecSkuRow(std::function<void(int)> onTap) : _onTap(std::move(onTap)) {
        setObjectName(QStringLiteral("specSkuCard"));
        setCursor(Qt::PointingHandCursor);
        auto* outer = new QVBoxLayout(this);
        // The gap of 10 between cards belongs to the row itself, below the painted box.
        outer->setContentsMargins(0, 0, 0, 10);
        auto* box = new QWidget;
        fillBackground(box, gss::panel());
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(10, 8, 10, 8);
        _mark = new CustomizeSelectionIcon(false);
        // Lets a press on the mark reach the row, so the whole card acts as one target.
        _mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        h->addWidget(_mark);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        _key = textLabel(QString(), gss::bodyFontSize, gss::ink(), true);
        _line = textLabel(QString(), gss::smallFontSize, gss::secondary());
        _line->setObjectName(QStringLiteral("specSkuLine"));
        texts->addWidget(_key);
        texts->addWidget(_line);
        h->addLayout(texts, 1);
        h->addWidget(textLabel(QStringLiteral("›"), gss::titleFontSize, gss::muted()));
        outer->addWidget(box);
    }
    // The selection has three cases: no value outside batch mode, which hides the mark, and true
    // or false in batch mode, which shows it.
    void bind(const ChowkGoodsSku& sku, int index, std::optional<bool> selected) {
        _index = index;
        _key->setText(sku.skuKey.value_or(QString()));
        _line->setText(
            goods_rules::skuCardLine(sku.uPrice.value_or(QString()), sku.stockNum.value_or(QString())));
        _mark->setVisible(selected.has_value());
        if (selected && *selected != _selected) {
            // The mark draws its state as made: a changed selection gets a fresh one.
            auto* layout = static_cast<QHBoxLayout*>(_mark->parentWidget()->layout());
            auto* fresh = new CustomizeSelectionIcon(*selected);
            fresh->setAttribute(Qt::WA_TransparentForMouseEvents);
            // Swapping in place keeps the mark in front of the texts, where adding a new one would
            // put it at the end.
            layout->replaceWidget(_mark, fresh);
            _mark->deleteLater();
            _mark = fresh;
        }
        _selected = selected.value_or(false);
    }

protected:
    // A tap counts when the left button is released inside the card, so dragging out of it
    // cancels.
    void mouseReleaseEvent(QMouseEvent* e) override {
        // The tap can lead to a reload of the list that holds this row, so nothing of the row is
        // used after the call.
        if (e->button() == Qt::LeftButton && rect().contains(e->pos()) && _onTap)
            callCopy(_onTap, _index);
    }

private:
    std::function<void(int)> _onTap;
    QWidget* _mark;
    QLabel* _key;
    QLabel* _line;
    // Stays -1 until the first bind(); the tap handler in the view ignores indexes outside the SKU
    // list.
    int _index = -1;
    bool _selected = false;
};

// Feeds the list straight from the controller's SKUs without a copy of its own. The guarded
// pointer turns the list empty when the controller is gone.
class SpecSkuAdapter final : public ListAdapter {
public:
    SpecSkuAdapter(QPointer<GoodsSpecSetupLogic> logic, std::function<void(int)> onTap)
        : _logic(std::move(logic)), _onTap(std::move(onTap)) {}
    int count() const override { return _logic ? int(_logic->skus().size()) : 0; }
    QWidget* createRow(int) override { return new SpecSkuRow(_onTap); }
    void bindRow(QWidget* row, int index) override {
        // The SKU list may have become shorter than the index asked for, so it is checked again
        // here.
        if (!_logic || index < 0 || index >= _logic->skus().size())
            return;
        const bool batch = _logic->isBatch();
        // With indexes {0, 2} selected in batch mode, row 1 gets false and row 2 gets true;
        // outside batch mode each row gets no value.
        static_cast<SpecSkuRow*>(row)->bind(
            _logic->skus().at(index), index,
            batch ? std::optional<bool>(_logic->selectedIndexes().contains(index)) : std::nullopt);
    }

private:
    QPointer<GoodsSpecSetupLogic> _logic;
    std::function<void(int)> _onTap;
};

} // namespace

// Makes the lasting fields first, then the page frames, then the connections. The pages are filled
// once by hand, and later changes arrive through the controller's updated signal.
GoodsSpecSetupView::GoodsSpecSetupView(GoodsSpecSetupLogic* logic, SaveHandler onSave, PanelClose close,
                                       QWidget* parent)
    : QWidget(parent), _logic(logic), _onSave(std::move(onSave)), _close(std::move(close)) {
    setObjectName(QStringLiteral("GoodsSpecSetupView"));
    fillBackground(this, gss::card());
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    _pages = new QStackedWidget;
    v->addWidget(_pages);

    _name = specField(QStringLiteral("请输入规格名称"), QStringLiteral("specNameField"));
    // QLineEdit has no signal for a plain loss of focus that fits here, so eventFilter() watches
    // for it and confirms the typed name.
    _name->installEventFilter(this);
    // Each change is stored in the controller at once, which is why a rebuild can put the text
    // back into the field.
    connect(_name, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (_logic)
            _logic->setNameText(t);
    });
    connect(_name, &QLineEdit::returnPressed, this, [this] {
        if (_logic)
            _logic->confirmTemp();
    });
    // One field for each option position, 0 and 1; the loop count matches kMaxSpecs.
    for (int position = 0; position < 2; ++position) {
        QLineEdit* f = specField(QStringLiteral("请输入该分类描述"),
                                 QString(QStringLiteral("specValueField") + QString::number(position)));
        _values[position] = f;
        connect(f, &QLineEdit::textChanged, this, [this, position](const QString& t) {
            if (_logic)
                _logic->setValueText(position, t);
        });
        connect(f, &QLineEdit::returnPressed, this, [this, position, f] {
            if (!_logic)
                return;
            // Taken from the controller, which holds the text as cut by setValueText(), and held
            // as a copy while the add call clears the original.
            const QString text = _logic->valueText(position);
            // A pending option stands right after the confirmed ones. With one confirmed option,
            // return in field 1 adds to the pending option and return in field 0 to the confirmed
            // one.
            const bool pending = _logic->tempSpec() && position == _logic->specs().size();
            if (pending)
                _logic->addTempSpecValue(text, position);
            else if (position < _logic->specs().size())
                _logic->addSpecValue(_logic->specs().at(position).specName.value_or(QString()), text,
                                     position);
            // The rows are laid out anew around the field, which loses the focus with that: the
            // next value is typed at once, so the field takes it back once they stand.
            QTimer::singleShot(0, f, [field = QPointer<QLineEdit>(f)] {
                if (field && field->isVisible())
                    field->setFocus(Qt::OtherFocusReason);
            });
        });
    }
    // The fields wait hidden under the view until specCard() places them; the view owns them
    // whenever no card does.
    for (QWidget* k : {static_cast<QWidget*>(_name), static_cast<QWidget*>(_values[0]),
                       static_cast<QWidget*>(_values[1])}) {
        k->hide();
        k->setParent(this);
    }

    // Receives the button bar of the first page and later that of the third, whose buttons are
    // built once. The preview page's bar is rebuilt, so it has its own member.
    QVBoxLayout* bottom = nullptr;
    // The order in which pages are added gives them the numbers 0, 1 and 2 that pageChanged sends.
    _pages->addWidget(pageFrame(QStringLiteral("添加规格"), &_classifyBody, &bottom));
    QPushButton* toPrice = specButton(QStringLiteral("设置价格与库存"), true);
    toPrice->setObjectName(QStringLiteral("specToPreview"));
    connect(toPrice, &QPushButton::clicked, this, [this] {
        if (!_logic)
            return;
        _logic->toPreview();
        // The name field's loss of focus comes after the move, as a tap on the button gives it.
        if (QWidget* focused = focusWidget())
            focused->clearFocus();
    });
    bottom->addWidget(toPrice);
    QWidget* preview = pageFrame(QStringLiteral("设置价格与库存"), &_previewBody, &_previewBottom, false);
    // A tap toggles the SKU in batch mode and otherwise selects it alone and opens the price page.
    // The key is copied out before the controller changes anything.
    _skuAdapter = std::make_unique<SpecSkuAdapter>(_logic, [this](int index) {
        if (!_logic || index < 0 || index >= _logic->skus().size())
            return;
        const QString key = _logic->skus().at(index).skuKey.value_or(QString());
        if (_logic->isBatch())
            _logic->setBatchSelect(key, index);
        else
            _logic->toAlonePrice(key, index);
    });
    _skuList = new VirtualListView;
    _skuList->setObjectName(QStringLiteral("specSkuList"));
    _skuList->setFrameShape(QFrame::NoFrame);
    _skuList->setPadding({gss::inset, 0, gss::inset, 0});
    // The list gets a plain pointer and the view keeps ownership, which is why the destructor has
    // to detach it.
    _skuList->setAdapter(_skuAdapter.get());
    // The page layout holds the head at 0, the controls at 1 and the bar at 2. Inserting at 2 puts
    // the list between controls and bar, and stretch 1 gives it the free height.
    static_cast<QVBoxLayout*>(preview->layout())->insertWidget(2, _skuList, 1);
    _pages->addWidget(preview);
    _pages->addWidget(pageFrame(QStringLiteral("设置价格与库存"), &_priceBody, &bottom));
    auto* priceButtons = new QHBoxLayout;
    QPushButton* back = specButton(QStringLiteral("上一步"), false);
    back->setObjectName(QStringLiteral("specPriceBack"));
    connect(back, &QPushButton::clicked, this, [this] {
        if (_logic)
            _logic->priceBack();
    });
    QPushButton* ok = specButton(QStringLiteral("确认"), true);
    ok->setObjectName(QStringLiteral("specPriceConfirm"));
    connect(ok, &QPushButton::clicked, this, [this] {
        if (_logic)
            _logic->confirm();
    });
    priceButtons->addWidget(back, 2);
    priceButtons->addWidget(ok, 3);
    bottom->addLayout(priceButtons);

    connect(logic, &GoodsSpecSetupLogic::pageChanged, this,
            [this](int page) { _pages->setCurrentIndex(page); });
    connect(logic, &GoodsSpecSetupLogic::nameFocusWanted, this, [this] { _name->setFocus(); });
    // The sheet may open on a later page, and the controller sends no pageChanged for its starting
    // page.
    _pages->setCurrentIndex(logic->page());
    dropFocusOnOutsideTap(this);
    refreshClassify();
    refreshPreview();
    refreshPrice();
    connect(logic, &Controller::updated, this, [this](const QStringList& ids) {
        // An update without ids refreshes all pages.
        const bool all = ids.isEmpty();
        if (all || ids.contains(GoodsSpecSetupLogic::kClassify))
            refreshClassify();
        else if (ids.contains(GoodsSpecSetupLogic::kCounters))
            refreshCounters();
        if (all || ids.contains(GoodsSpecSetupLogic::kPreview))
            refreshPreview();
        if (all || ids.contains(GoodsSpecSetupLogic::kPrice))
            refreshPrice();
    });
}

// The adapter is a member and is destroyed before the QWidget base deletes its children, so the
// list would otherwise be left pointing to a dead adapter.
GoodsSpecSetupView::~GoodsSpecSetupView() {
    if (_skuList)
        _skuList->setAdapter(nullptr);
}

// Builds the frame shared by the pages: a head with title and close button, the body, and a bar
// below. The body and bar layouts come back through the two pointers, for the caller to fill now
// or on each refresh.
QWidget* GoodsSpecSetupView::pageFrame(const QString& title, QVBoxLayout** body, QVBoxLayout** bottom,
                                       bool scrolling) {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 12);
    v->setSpacing(0);
    auto* head = new QHBoxLayout;
    head->setContentsMargins(gss::inset, 12, gss::inset, 12);
    // Balances the 24 wide close button on the other side, so the title stands in the middle of
    // the sheet.
    head->addSpacing(24);
    QLabel* t = textLabel(title, gss::titleFontSize, gss::ink(), true);
    t->setAlignment(Qt::AlignCenter);
    head->addWidget(t, 1);
    auto* close = new QPushButton(QStringLiteral("✕"));
    close->setObjectName(QStringLiteral("specClose"));
    close->setFlat(true);
    close->setFixedSize(24, 24);
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QPushButton::clicked, this, [this] { askClose(); });
    head->addWidget(close);
    v->addLayout(head);
    auto* list = new QWidget;
    *body = new QVBoxLayout(list);
    (*body)->setContentsMargins(0, 0, 0, 0);
    (*body)->setSpacing(10);
    if (scrolling) {
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* content = new QWidget;
        auto* cv = new QVBoxLayout(content);
        cv->setContentsMargins(gss::inset, 0, gss::inset, 0);
        cv->addWidget(list);
        // Takes up the height left over, so short content stays at the top instead of spreading
        // out.
        cv->addStretch(1);
        scroll->setWidget(content);
        v->addWidget(scroll, 1);
    } else {
        // The controls above a list that scrolls by itself.
        (*body)->setContentsMargins(gss::inset, 0, gss::inset, 10);
        v->addWidget(list);
    }
    // The bar is outside the scroll area, so its buttons stay in view however long the body grows.
    auto* bar = new QWidget;
    *bottom = new QVBoxLayout(bar);
    (*bottom)->setContentsMargins(gss::inset, 8, gss::inset, 0);
    v->addWidget(bar);
    return page;
}

// Asks for four fifths of the surrounding window's height but at least 480: a window of 1000 gives
// 800, one of 500 gives 400 and so 480.
QSize GoodsSpecSetupView::sizeHint() const {
    // A view that is its own window can't measure itself, so the active window is used; with
    // neither, the height is 640.
    const QWidget* top = window() != this ? window() : QApplication::activeWindow();
    const int height = top ? top->height() * 4 / 5 : 640;
    return {420, std::max(480, height)};
}

// Only listens: the event still goes on, so the field handles its loss of focus as usual. The
// controller ignores the call when no option is pending or the name is empty.
bool GoodsSpecSetupView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _name && event->type() == QEvent::FocusOut && _logic)
        _logic->nameFocusLost();
    return QWidget::eventFilter(watched, event);
}

void GoodsSpecSetupView::askClose() {
    // The close function is captured as a copy, so the dialog's answer does not depend on the view
    // still being there.
    showConfirmDialog(this, QStringLiteral("退出后你的操作将不会被保存，确认退出吗？"), [close = _close] {
        if (close)
            close();
    });
}

void GoodsSpecSetupView::save() {
    if (!_logic)
        return;
    // Copied before the call, because saveSpec() asks for the sheet to close before it runs the
    // callback, which therefore must not use the view.
    const SaveHandler onSave = _onSave;
    _logic->saveSpec([onSave](const QList<ChowkGoodsSpec>& specs, const QList<ChowkGoodsSku>& skus) {
        // The receiver gets two values in a fixed order, options first and SKUs second. A refused
        // save does not get here.
        if (onSave)
            onSave({QVariant::fromValue(specs), QVariant::fromValue(skus)});
    });
}

void GoodsSpecSetupView::openPriceDialog() {
    if (!_logic)
        return;
    GoodsPriceOptions o;
    o.feeType = _logic->feeType();
    o.initialPrice = _logic->price();
    // 100 fen is 1.00 yuan, the lowest price the dialog is given.
    o.minPrice = Money::fromFen(100);
    // The guarded pointer is captured rather than the view, so a dialog that outlasts the
    // controller does nothing.
    o.onConfirm = [logic = _logic](const QString& text) {
        if (logic)
            logic->setPriceText(text);
    };
    showGoodsPriceDialog(this, o);
}

void GoodsSpecSetupView::openStockKeypad() {
    if (!_logic)
        return;
    KeypadOptions o;
    o.title = QStringLiteral("库存");
    // Stock is a whole number. Confirming an empty text means unlimited, which setStockNum()
    // stores as "-1".
    o.allowDecimal = false;
    o.onConfirm = [logic = _logic](const QString& text) {
        if (logic)
            logic->setStockNum(text);
    };
    showNumericKeypad(this, o);
}

// Updates the counter labels in place, found by the object names that specCard() gives them, so
// typing does not rebuild the card. A label that isn't there is skipped, such as the name counter
// when no option is pending. The "/10" is written out here and in specCard(), so it has to change
// together with kTextLength.
void GoodsSpecSetupView::refreshCounters() {
    if (!_logic)
        return;
    if (auto* c = findChild<QLabel*>(QStringLiteral("specNameCounter")))
        c->setText(QString(QString::number(_logic->nameLength()) + QStringLiteral("/10")));
    for (int position = 0; position < 2; ++position)
        if (auto* c =
                findChild<QLabel*>(QString(QStringLiteral("specValueCounter") + QString::number(position))))
            c->setText(QString(QString::number(_logic->valueLength(position)) + QStringLiteral("/10")));
}

// Needs a live controller, and either a pending option or a position inside the option list;
// refreshClassify() checks both. A pending card carries the name field, while a confirmed one
// shows a fixed name with a remove button.
QWidget* GoodsSpecSetupView::specCard(int position, bool pending) {
    const ChowkGoodsSpec spec = pending ? *_logic->tempSpec() : _logic->specs().at(position);
    const QString specName = spec.specName.value_or(QString());
    auto* card = new QWidget;
    card->setObjectName(pending ? QStringLiteral("specPendingCard") : QStringLiteral("specCard"));
    auto* v = new QVBoxLayout(card);
    v->setContentsMargins(0, 0, 0, 8);
    v->setSpacing(8);
    auto* label = new QHBoxLayout;
    label->addWidget(textLabel(QStringLiteral("规格名称"), gss::bodyFontSize, gss::ink(), true));
    label->addWidget(textLabel(QStringLiteral("*"), gss::bodyFontSize, gss::accent, true));
    label->addStretch(1);
    v->addLayout(label);
    auto* nameRow = new QHBoxLayout;
    if (pending) {
        // Set only when different, since setting the text moves the cursor to the end of the
        // field.
        if (_name->text() != _logic->nameText())
            _name->setText(_logic->nameText());
        nameRow->addWidget(_name, 1);
        _name->show();
        QLabel* counter = textLabel(QString(QString::number(_logic->nameLength()) + QStringLiteral("/10")),
                                    gss::smallFontSize, gss::muted());
        counter->setObjectName(QStringLiteral("specNameCounter"));
        nameRow->addWidget(counter);
    } else {
        nameRow->addWidget(textLabel(specName, gss::bodyFontSize, gss::ink()), 1);
        auto* remove = new QPushButton(QStringLiteral("✕"));
        remove->setObjectName(QStringLiteral("specRemove"));
        remove->setFlat(true);
        remove->setCursor(Qt::PointingHandCursor);
        // The name is captured by value, as the removal goes by name and the local copy of the
        // option is gone by then.
        connect(remove, &QPushButton::clicked, this, [this, specName] {
            if (_logic)
                _logic->removeSpec(specName);
        });
        nameRow->addWidget(remove);
    }
    v->addLayout(nameRow);
    v->addWidget(textLabel(QStringLiteral("详细分类"), gss::bodyFontSize, gss::ink(), true));
    const QStringList values = spec.specValues.value_or(QStringList());
    for (int i = 0; i < values.size(); ++i) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("specValueRow"));
        fillBackground(row, gss::panel());
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(8, 4, 4, 4);
        h->addWidget(textLabel(values.at(i), gss::bodyFontSize, gss::ink()), 1);
        auto* remove = new QPushButton(QStringLiteral("✕"));
        remove->setObjectName(QStringLiteral("specValueRemove"));
        remove->setFlat(true);
        remove->setCursor(Qt::PointingHandCursor);
        const QString value = values.at(i);
        // A pending value is removed by its index, which holds because each change to the pending
        // values rebuilds this card with new indexes. A confirmed value goes by option name and
        // text.
        connect(remove, &QPushButton::clicked, this, [this, pending, i, specName, value] {
            if (!_logic)
                return;
            if (pending)
                _logic->removeTempSpecValue(i);
            else
                _logic->removeSpecValue(specName, value);
        });
        h->addWidget(remove);
        v->addWidget(row);
    }
    // Keeps the index inside the array of two fields.
    QLineEdit* field = _values[std::clamp(position, 0, 1)];
    // After a value is added the controller's text is empty, and this is where the field gets
    // emptied to match.
    if (field->text() != _logic->valueText(position))
        field->setText(_logic->valueText(position));
    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(field, 1);
    // Needed because clearSpecLayout() hid the field when it took it out of the old card.
    field->show();
    QLabel* counter =
        textLabel(QString(QString::number(_logic->valueLength(position)) + QStringLiteral("/10")),
                  gss::smallFontSize, gss::muted());
    counter->setObjectName(QString(QStringLiteral("specValueCounter") + QString::number(position)));
    valueRow->addWidget(counter);
    v->addLayout(valueRow);
    return card;
}

// Puts the lasting fields aside, then builds the cards anew: confirmed options first, and below
// them the pending one or the add button.
void GoodsSpecSetupView::refreshClassify() {
    if (!_logic)
        return;
    clearSpecLayout(_classifyBody, {_name, _values[0], _values[1]}, this);
    const int specs = int(_logic->specs().size());
    for (int i = 0; i < specs && i < GoodsSpecSetupLogic::kMaxSpecs; ++i)
        _classifyBody->addWidget(specCard(i, false));
    // With two confirmed options neither the pending card nor the add button appears. With one, a
    // pending option becomes the card at position 1 and uses the second value field.
    if (specs < GoodsSpecSetupLogic::kMaxSpecs) {
        if (_logic->tempSpec()) {
            _classifyBody->addWidget(specCard(specs, true));
        } else {
            auto* add = new QPushButton(QStringLiteral("+ 添加规格（颜色/尺码/套餐）"));
            add->setObjectName(QStringLiteral("specCreate"));
            add->setCursor(Qt::PointingHandCursor);
            add->setFixedHeight(40);
            add->setStyleSheet(QStringLiteral("QPushButton{border:1px dashed %1;border-radius:6px;color:%2;"
                                              "background:transparent;font-size:%3px;}")
                                   .arg(gss::dashed.name(), gss::secondary().name())
                                   .arg(gss::bodyFontSize));
            connect(add, &QPushButton::clicked, this, [this] {
                if (_logic)
                    _logic->createTemp();
            });
            _classifyBody->addWidget(add);
        }
    }
}

// Rebuilds the controls above the list and the bar below it for the current mode. The list itself
// lies outside both layouts and is only reloaded, so clearing them does not touch it.
void GoodsSpecSetupView::refreshPreview() {
    if (!_logic)
        return;
    clearSpecLayout(_previewBody, {}, this);
    clearLayout(_previewBottom);
    const bool batch = _logic->isBatch();
    if (batch) {
        auto* row = new QWidget;
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        auto* all = new SpecTapRow([this] {
            if (_logic)
                _logic->selectAll();
        });
        all->setObjectName(QStringLiteral("specSelectAll"));
        auto* ah = new QHBoxLayout(all);
        ah->setContentsMargins(0, 0, 0, 0);
        auto* mark = new CustomizeSelectionIcon(_logic->isAllSelected());
        // The mark and the text beside it belong to one tap row, so a press on the mark has to
        // pass through to the row.
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        ah->addWidget(mark);
        ah->addWidget(textLabel(QStringLiteral("全选"), gss::bodyFontSize, gss::ink()));
        h->addWidget(all);
        h->addStretch(1);
        auto* cancel = new QPushButton(QStringLiteral("取消批量设置"));
        cancel->setObjectName(QStringLiteral("specCancelBatch"));
        cancel->setFlat(true);
        cancel->setCursor(Qt::PointingHandCursor);
        cancel->setStyleSheet(QStringLiteral("QPushButton{border:none;color:%1;}").arg(gss::accent.name()));
        // Leaving batch mode also drops the selection, so no chosen SKUs remain behind in the
        // normal mode.
        connect(cancel, &QPushButton::clicked, this, [this] {
            if (_logic)
                _logic->setBatch(false);
        });
        h->addWidget(cancel);
        _previewBody->addWidget(row);
    } else {
        QPushButton* toBatch = specButton(QStringLiteral("批量设置价格与库存"), false);
        toBatch->setObjectName(QStringLiteral("specBatch"));
        connect(toBatch, &QPushButton::clicked, this, [this] {
            if (_logic)
                _logic->setBatch(true);
        });
        _previewBody->addWidget(toBatch);
    }
    // Comes after each change of mode or selection, as the rows read both from the controller when
    // they are bound.
    _skuList->reload();
    auto* buttons = new QWidget;
    auto* h = new QHBoxLayout(buttons);
    h->setContentsMargins(0, 0, 0, 0);
    // In batch mode the bar offers the count and the way to the price page; going back and saving
    // are there only after batch mode is cancelled.
    if (batch) {
        QLabel* count =
            textLabel(QString(QStringLiteral("已选 ") + QString::number(_logic->selectedIndexes().size())),
                      gss::bodyFontSize, gss::ink());
        count->setObjectName(QStringLiteral("specSelectedCount"));
        h->addWidget(count);
        QPushButton* go = specButton(QStringLiteral("批量设置价格与库存"), true);
        go->setObjectName(QStringLiteral("specBatchGo"));
        // Moves on with the selection as it stands, and confirm() then applies one price and stock
        // to those keys.
        connect(go, &QPushButton::clicked, this, [this] {
            if (_logic)
                _logic->nextPage();
        });
        h->addWidget(go, 1);
    } else {
        QPushButton* back = specButton(QStringLiteral("上一步"), false);
        back->setObjectName(QStringLiteral("specPreviewBack"));
        connect(back, &QPushButton::clicked, this, [this] {
            if (_logic)
                _logic->previousPage();
        });
        QPushButton* save = specButton(QStringLiteral("保存"), true);
        save->setObjectName(QStringLiteral("specSave"));
        // The local button named save hides the method of the same name, so the call has to go
        // through this.
        connect(save, &QPushButton::clicked, this, [this] { this->save(); });
        h->addWidget(back, 2);
        h->addWidget(save, 3);
    }
    _previewBottom->addWidget(buttons);
}

// Shows what the next confirm() will write: the selected keys, the price and the stock. It is
// built anew after each answer from the price dialog or the keypad.
void GoodsSpecSetupView::refreshPrice() {
    if (!_logic)
        return;
    clearSpecLayout(_priceBody, {}, this);
    _priceBody->addWidget(textLabel(QStringLiteral("选中的规格"), gss::bodyFontSize, gss::ink(), true));
    // One SKU shows its key alone, a batch its keys joined by commas; the label wraps because many
    // keys can be long.
    QLabel* keys =
        textLabel(_logic->selectedKeys().join(QLatin1Char(',')), gss::bodyFontSize, gss::secondary());
    keys->setObjectName(QStringLiteral("specSelectedKeys"));
    keys->setWordWrap(true);
    _priceBody->addWidget(keys);
    auto* label = new QHBoxLayout;
    label->addWidget(textLabel(QStringLiteral("商品标价"), gss::bodyFontSize, gss::ink(), true));
    label->addWidget(textLabel(QStringLiteral("*"), gss::bodyFontSize, gss::accent, true));
    label->addStretch(1);
    auto* labelRow = new QWidget;
    labelRow->setLayout(label);
    _priceBody->addWidget(labelRow);
    auto* priceRow = new SpecTapRow([this] { openPriceDialog(); });
    priceRow->setObjectName(QStringLiteral("specPriceRow"));
    auto* h = new QHBoxLayout(priceRow);
    h->setContentsMargins(0, 4, 0, 4);
    h->addWidget(textLabel(QStringLiteral("¥"), gss::titleFontSize + 2, gss::amber, true));
    // Zero means that no price has been entered, so a hint stands in its place. confirm() refuses
    // the same state.
    if (_logic->price().isZero()) {
        h->addWidget(textLabel(QStringLiteral(" 请输入金额"), gss::bodyFontSize, gss::muted()));
        h->addStretch(1);
    } else {
        // The large figure is the marked price and not the one entered; the badge beside it shows
        // the income. Both are worked out from the entered price and the fee type.
        QLabel* mark = textLabel(_logic->markPrice().text(), gss::bigPrice, gss::amber, true);
        mark->setObjectName(QStringLiteral("specMarkPrice"));
        h->addWidget(mark);
        h->addStretch(1);
        QLabel* badge =
            textLabel(money::withSign(u"实际收入¥", _logic->income()), gss::smallFontSize, gss::amber, true);
        badge->setObjectName(QStringLiteral("specIncome"));
        badge->setStyleSheet(
            QStringLiteral("QLabel{background:%1;border:1px solid %2;border-radius:4px;padding:2px 6px;}")
                .arg(gss::paleAmber.name(), gss::amber.name()));
        h->addWidget(badge);
    }
    _priceBody->addWidget(priceRow);
    _priceBody->addWidget(textLabel(QStringLiteral("库存数量"), gss::bodyFontSize, gss::ink(), true));
    auto* stock = new SpecTapRow([this] { openStockKeypad(); });
    stock->setObjectName(QStringLiteral("specStockRow"));
    fillBackground(stock, gss::panel());
    auto* sh = new QHBoxLayout(stock);
    // The stored "-1" is never shown as a number: unlimited stock appears as the muted hint to
    // leave the field empty, while "12" appears as it is.
    const bool unlimited = _logic->stockNum() == QLatin1String("-1");
    QLabel* stockText = textLabel(unlimited ? QStringLiteral("不限则留空") : _logic->stockNum(),
                                  gss::bodyFontSize, unlimited ? gss::muted() : gss::ink());
    stockText->setObjectName(QStringLiteral("specStockText"));
    sh->addWidget(stockText);
    _priceBody->addWidget(stock);
}

} // namespace kavri

#include "moc_goods_spec_setup_view.cpp"

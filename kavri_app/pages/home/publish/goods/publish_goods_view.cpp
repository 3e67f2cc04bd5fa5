/*
 * Builds the goods publishing form: a title bar with save or publish buttons above a scrolling
 * column of cards for cover, tags, template, price, terms and delivery. The values live in
 * PublishGoodsLogic, and a full refresh throws the cards away and builds them again from it. Text
 * fields and picture strips are created once and moved in and out of the cards, so they must be
 * parked on the view before a card is cleared. Input flows from a tap or textChanged into the
 * logic, whose updated signal picks a full rebuild or just the bar. Dialogs, sheets and the cover
 * coroutine may finish after the view is gone, so their callbacks test the view or the logic
 * before acting.
 */
#include "kavri_app/pages/home/publish/goods/publish_goods_view.h"
#include "kavri_app/component/util/character_limit.h"
#include "kavri_app/component/widgets/emoji_plain_edit.h"
#include "kavri_app/component/widgets/tap_area.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/dialogs/identity_dialogs.h"
#include "kavri_app/component/util/amount_validator.h"
#include "kavri_app/component/util/dialog_util.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/component/widgets/small_controls.h"
#include "kavri_app/component/widgets/upload_strip.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_pickers.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/framework/ui/window_sheet.h"
#include "kavri_app/pages/home/publish/goods/price/publish_goods_price_dialog.h"
#include "kavri_app/pages/home/publish/goods/publish_goods_logic.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/goods_publish_style.h"
#include "kavri_app/utils/image/image_format.h"
#include "kavri_app/utils/image/image_util.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>

namespace kavri {

namespace {

namespace gfs = goods_publish_style;

std::unique_ptr<PublishGoodsLogic> makeGoodsLogic(const RouteInfo& route) {
    return std::make_unique<PublishGoodsLogic>(route);
}

// Registration happens as a side effect of initialising this constant, so it has to stay even
// though nothing reads its value.
const PageRegistered kPublishGoodsPage = registerPage<PublishGoodsView, PublishGoodsLogic>(
    PageName::PublishGoodsView, BindingName::PublishGoodsBinding, &makeGoodsLogic);

const QString kGoodsLeaveText = QStringLiteral("退出后你的操作将不会被保存，确认退出吗？");

// A widget whose tap runs an action.
// A tap area that paints its style sheet's background and stays out of the focus chain.
class GoodsTapArea final : public TapArea {
public:
    explicit GoodsTapArea(std::function<void()> onTap) : TapArea(std::move(onTap)) {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_StyledBackground, true);
    }
};

// Returns a card without a parent, which the caller must place in a layout, and hands the card's
// inner layout back through column, which must not be null. Rows added to that layout become
// children of the card and are deleted with it.
QWidget* goodsFormCard(QVBoxLayout** column) {
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("goodsFormCard"));
    card->setAttribute(Qt::WA_StyledBackground, true);
    // The selector names the card's object, so the background and radius stay on the card. A bare
    // declaration would cascade to the labels and fields inside it.
    card->setStyleSheet(QStringLiteral("#goodsFormCard{background:%1;border-radius:%2px;}")
                            .arg(gfs::card().name())
                            .arg(gfs::cardRadius));
    *column = new QVBoxLayout(card);
    (*column)->setContentsMargins(14, 12, 14, 12);
    (*column)->setSpacing(10);
    return card;
}

// An empty counter gives a heading with no second label, and counterName is then ignored. The name
// is what lets refreshBar find the label later and change its text without rebuilding the card; a
// counter given without a name changes only on a full refresh.
QWidget* goodsHeading(const QString& label, const QString& counter = {}, const QString& counterName = {}) {
    auto* row = new QWidget;
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(textLabel(label, gfs::bodyFontSize + 1, gfs::ink(), true));
    if (!counter.isEmpty()) {
        QLabel* c = textLabel(counter, gfs::smallFontSize, gfs::muted());
        c->setObjectName(counterName);
        h->addWidget(c);
    }
    h->addStretch(1);
    return row;
}

QString goodsFieldSheet() {
    // The two-string arg call fills %1 and %2 in one pass, which leaves %3 for the number that
    // follows. The order of the arg calls must match the order of the placeholders.
    return QStringLiteral(
               "QLineEdit,QPlainTextEdit{border:none;border-radius:6px;padding:6px 8px;background:%1;"
               "color:%2;font-size:%3px;}")
        .arg(gfs::panel().name(), gfs::ink().name())
        .arg(gfs::bodyFontSize);
}

// A row of round choices side by side where they fit, else one under the other: side by side,
// the fee pair needs more than a 300-px content column gives the form, which then ran off its
// right edge.
class GoodsChoiceRow final : public QWidget {
public:
    GoodsChoiceRow() : _box(new QBoxLayout(QBoxLayout::LeftToRight, this)) {
        _box->setContentsMargins(0, 0, 0, 0);
        _box->setSpacing(kSideSpacing);
    }
    // Left alignment keeps each choice at its own width. When the row is stacked, a choice would
    // otherwise stretch across the whole row and its tap area with it.
    void addChoice(QWidget* choice) {
        _choices.append(choice);
        _box->addWidget(choice, 0, Qt::AlignLeft);
    }
    // To be called once, after the last addChoice. The stretch takes up the spare space at the
    // end, so the choices stay together at the left, or at the top when stacked.
    void finish() { _box->addStretch(1); }
    // Reports the width of the widest choice instead of the sum of all of them. With the layout's
    // own minimum the form could not shrink below the side-by-side width, so resizeEvent would
    // never see a width narrow enough to stack. The height does come from the layout and follows
    // the current direction.
    QSize minimumSizeHint() const override {
        int widest = 0;
        for (QWidget* c : _choices)
            widest = std::max(widest, c->sizeHint().width());
        return {widest, _box->minimumSize().height()};
    }

protected:
    // Compares the width at hand with what the choices need in one line. Two choices of 130 px
    // need 130 + 130 + 24 = 284 px, so a 300-px row keeps them side by side and a 276-px row
    // stacks them. The sum uses size hints and not the current direction, so the same width always
    // leads to the same answer and the row can't flip back and forth.
    void resizeEvent(QResizeEvent* event) override {
        // There is one gap fewer than there are choices; the max keeps an empty row at zero
        // instead of minus one gap.
        int sideBySide = kSideSpacing * std::max(0, int(_choices.size()) - 1);
        for (QWidget* c : _choices)
            sideBySide += c->sizeHint().width();
        const bool side = width() >= sideBySide;
        const auto direction = side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        // Touching the layout only on a real change matters here, because a new direction asks for
        // another layout pass, which can bring a further resize event.
        if (_box->direction() != direction) {
            _box->setDirection(direction);
            _box->setSpacing(side ? kSideSpacing : kStackSpacing);
            // Stacking changes the height the row needs: two choices 24 px high go from 24 to 24 +
            // 10 + 24 = 58 px. The parent layout has to be told, or it keeps the old height and
            // the choices are squeezed or leave a gap.
            updateGeometry();
        }
        QWidget::resizeEvent(event);
    }

private:
    static constexpr int kSideSpacing = 24;
    static constexpr int kStackSpacing = 10;
    QBoxLayout* _box;
    // The choices are owned by this row as its child widgets, since the layout reparents them. The
    // list gives the width sums the choices alone, without the layout's closing stretch.
    QList<QWidget*> _choices;
};

// A pair of round choices ("卖家承担手续费" / "买家承担手续费", "固定运费" / "包邮").
QWidget* goodsChoicePair(const QList<std::pair<QString, bool>>& choices,
                         const std::function<void(int)>& onTap) {
    // Each pair in choices is a label and whether it is the current option, and onTap gets the
    // position of the tapped one. The chosen flag is copied into the tap handler when the row is
    // built, so the row is right only until the value changes and must then be built again.
    auto* row = new GoodsChoiceRow;
    for (int i = 0; i < choices.size(); ++i) {
        // The option already chosen stays as it is: pressing it again rebuilds nothing.
        auto* choice = new GoodsTapArea([onTap, i, chosen = choices.at(i).second] {
            if (!chosen)
                onTap(i);
        });
        choice->setObjectName(QString(QStringLiteral("goodsChoice_") + choices.at(i).first));
        choice->setProperty("chosen", choices.at(i).second);
        auto* ch = new QHBoxLayout(choice);
        ch->setContentsMargins(0, 0, 0, 0);
        ch->setSpacing(6);
        auto* mark = new CustomizeThemeRadio(choices.at(i).second);
        // The radio would otherwise take the press itself. Being transparent to the mouse, it lets
        // the tap land on the row around it, so the mark and the label act as one target.
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        ch->addWidget(mark);
        ch->addWidget(textLabel(choices.at(i).first, gfs::bodyFontSize, gfs::ink()));
        row->addChoice(choice);
    }
    row->finish();
    return row;
}

// Draws a label and a switch that shows the state passed in. A tap doesn't flip the icon here:
// onTap changes the logic, and the rebuild that follows draws the new state. The icon ignores the
// mouse so that the whole row is one target.
QWidget* goodsSwitchRow(const QString& label, bool on, std::function<void()> onTap, const QString& name) {
    auto* row = new GoodsTapArea(std::move(onTap));
    row->setObjectName(name);
    row->setProperty("on", on);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 4, 0, 4);
    h->addWidget(textLabel(label, gfs::bodyFontSize + 1, gfs::ink(), true));
    h->addStretch(1);
    auto* icon = new CustomSwitchIcon(on);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(icon);
    return row;
}

QWidget* goodsValueRow(const QString& label, const QString& value, std::function<void()> onTap,
                       const QString& name) {
    // An empty onTap gives a plain widget for a value that can only be read. The cast gives both
    // branches of the conditional the same type.
    auto* row = onTap ? static_cast<QWidget*>(new GoodsTapArea(std::move(onTap))) : new QWidget;
    row->setObjectName(name);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 6, 0, 6);
    h->addWidget(textLabel(label, gfs::bodyFontSize, gfs::ink()));
    h->addStretch(1);
    QLabel* v = textLabel(value, gfs::bodyFontSize, gfs::secondary());
    // The value label's name is the row's name plus a suffix, so the row goodsEndTime holds the
    // label goodsEndTimeValue.
    v->setObjectName(QString(name + QStringLiteral("Value")));
    h->addWidget(v);
    // The cursor serves as the sign that the row can be tapped. A plain QWidget without a parent
    // reports the arrow, so a read-only row such as the shipping method gets no chevron.
    if (row->cursor().shape() == Qt::PointingHandCursor)
        h->addWidget(textLabel(QStringLiteral("›"), gfs::titleFontSize, gfs::muted()));
    return row;
}

// The active flag picks the colour and nothing else: a grey button still takes clicks unless the
// caller also disables it. The radius of 15 is half the fixed height of 30, which rounds the ends
// fully, so the two numbers must change together. The outlined form uses %1 twice, for the text
// and for the border.
QPushButton* goodsBarButton(const QString& text, bool filled, bool active) {
    auto* b = new QPushButton(text);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedHeight(30);
    const QColor colour = active ? gfs::accent : gfs::greyButton;
    b->setStyleSheet(filled
                         ? QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:15px;"
                                          "padding:0 14px;font-size:%3px;}")
                               .arg(colour.name(), gfs::onAccent.name())
                               .arg(gfs::bodyFontSize)
                         : QStringLiteral("QPushButton{background:transparent;color:%1;border:1px solid %1;"
                                          "border-radius:15px;padding:0 14px;font-size:%2px;}")
                               .arg(colour.name())
                               .arg(gfs::bodyFontSize));
    return b;
}

// Takes a kept widget out of the section it was in, so the section can go.
void keepGoodsFieldAside(QWidget* kept, QWidget* owner) {
    // Cards delete their children, so a field left inside one would be lost with its text and its
    // signal connections. A null widget, or one already parked on the owner, is left alone, which
    // makes repeated calls harmless.
    if (kept && kept->parentWidget() != owner) {
        // Reparenting alone isn't enough. Fields are first parked before the view is shown, and a
        // child that was never hidden explicitly would appear together with the view, outside any
        // layout.
        kept->hide();
        kept->setParent(owner);
    }
}

// Adding the field to the layout moves it from the view into the card. The show call is needed
// because an explicitly hidden widget stays hidden when its parent is shown.
void putGoodsFieldBack(QVBoxLayout* column, QWidget* kept) {
    column->addWidget(kept);
    kept->show();
}

} // namespace

// The logic must not be null here, since createPictureStrips reads its picture lists straight
// away. Fields and strips are created before refresh, which parks them, fills them and places them
// in the cards.
PublishGoodsView::PublishGoodsView(PublishGoodsLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("PublishGoodsView"));
    fillBackground(this, gfs::page());
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto* actions = new QWidget;
    // Only this layout is kept, and refreshBar empties and refills it, so the title bar itself is
    // built once.
    _barActions = new QHBoxLayout(actions);
    _barActions->setContentsMargins(0, 0, 8, 0);
    _barActions->setSpacing(8);
    page->addWidget(publishTitleBar(QString(), actions, [this] { askLeave(); }));
    QVBoxLayout* column = nullptr;
    QScrollArea* scroll = formScroll(&column, this);
    page->addWidget(scroll, 1);
    auto* body = new QWidget;
    // The cards go into a body of their own inside the scroll column. Clearing _body then removes
    // the cards and leaves the column's closing stretch in place.
    _body = new QVBoxLayout(body);
    _body->setContentsMargins(12, 12, 12, 0);
    _body->setSpacing(12);
    column->addWidget(body);
    column->addStretch(1);

    createTextFields();
    connectTextFields();
    createPictureStrips();

    connect(logic, &PublishGoodsLogic::realNameNeeded, this, [this] { showNeedIdentityAuthDialog(this); });
    dropFocusOnOutsideTap(this);
    // One rebuild per signal: the whole form, or only the bar and the counters while typing.
    refresh();
    // Connected after the first refresh, so an update sent while that refresh runs doesn't start a
    // second one. An empty id list counts as a change to everything. A list holding both kFiles
    // and kSaving takes the first branch, which is enough because refresh also redraws the bar.
    // Other ids on their own change nothing here.
    connect(logic, &Controller::updated, this, [this](const QStringList& ids) {
        if (ids.isEmpty() || ids.contains(PublishGoodsLogic::kFiles) ||
            ids.contains(PublishGoodsLogic::kCover))
            refresh();
        else if (ids.contains(PublishGoodsLogic::kSaving))
            refreshBar();
    });
}

// Creates the six text fields once for the life of the view. They get no values here; refresh
// copies those in from the logic. Each one ends up parked and hidden on the view, and stays there
// whenever the current settings give it no card.
void PublishGoodsView::createTextFields() {
    _title = new QLineEdit;
    _title->setObjectName(QStringLiteral("goodsTitle"));
    _title->setPlaceholderText(QStringLiteral("请填写商品标题"));
    // The same 20 is written into the title counter as "/20" in both refreshBar and coverCard, so
    // a new limit has to be changed in all three places.
    limitCharacters(_title, 20);
    _title->setStyleSheet(goodsFieldSheet());
    _description = new EmojiPlainEdit;
    _description->setObjectName(QStringLiteral("goodsDescription"));
    _description->setPlaceholderText(QStringLiteral("请填写商品说明"));
    _description->setFixedHeight(120);
    _description->setStyleSheet(goodsFieldSheet());
    _templateTitle = new EmojiPlainEdit;
    _templateTitle->setObjectName(QStringLiteral("goodsTemplateTitle"));
    _templateTitle->setPlaceholderText(QStringLiteral("请填写模版来源"));
    _templateTitle->setFixedHeight(64); // grows by scrolling past a few lines
    _templateTitle->setStyleSheet(goodsFieldSheet());
    _stock = new QLineEdit;
    _stock->setObjectName(QStringLiteral("goodsStock"));
    // Five characters match the validator's top value, 99999. The validator checks typing but not
    // setText, so a value that refresh copies in from the logic doesn't pass through it.
    _stock->setMaxLength(5);
    _stock->setAlignment(Qt::AlignRight);
    _stock->setValidator(new QIntValidator(0, 99999, _stock));
    _stock->setFixedWidth(90);
    _stock->setStyleSheet(
        QStringLiteral("QLineEdit{border:none;background:transparent;color:%1;font-weight:bold;"
                       "font-size:%2px;}")
            .arg(gfs::accent.name())
            .arg(gfs::bodyFontSize + 1));
    _shipPrice = new QLineEdit;
    _shipPrice->setObjectName(QStringLiteral("goodsShipPrice"));
    _shipPrice->setPlaceholderText(QStringLiteral("0.00"));
    // The length counts the decimal point as well: "99.99" has five characters and fits, while
    // "100.00" has six and can't be typed.
    _shipPrice->setMaxLength(5);
    _shipPrice->setValidator(new AmountValidator(2, _shipPrice));
    _shipPrice->setStyleSheet(goodsFieldSheet());
    _filePath = new EmojiPlainEdit;
    _filePath->setObjectName(QStringLiteral("goodsFilePath"));
    _filePath->setPlaceholderText(QStringLiteral("若商品包含压缩包或psd文件，请将下载地址填写此处"));
    _filePath->setFixedHeight(100);
    _filePath->setStyleSheet(goodsFieldSheet());
    // Until now the fields have no parent, so this also gives them an owner, and the view deletes
    // those that are in no card when it goes.
    for (QWidget* w : {static_cast<QWidget*>(_title), static_cast<QWidget*>(_description),
                       static_cast<QWidget*>(_templateTitle), static_cast<QWidget*>(_stock),
                       static_cast<QWidget*>(_shipPrice), static_cast<QWidget*>(_filePath)})
        keepGoodsFieldAside(w, this);
}

// Sends each edit straight to the logic, which may be gone by then and is tested each time. The
// two line edits for title and stock, and the shipping price, carry their limit on the widget; the
// three multi-line fields are cut to length in their handlers, as QPlainTextEdit has no maximum
// length.
void PublishGoodsView::connectTextFields() {
    connect(_title, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (_logic)
            _logic->setTitle(t);
    });
    connect(_description, &QPlainTextEdit::textChanged, this, [this] {
        QString text = _description->text();
        // Text over the limit, typed or pasted, is cut and put back. With 503 characters the field
        // is set to the first 500, which changes the text and runs this handler again; that inner
        // run is within the limit and passes the text to the logic. The outer run returns so the
        // long text never gets there.
        if (characterCount(text) > 500) {
            text = firstCharacters(text, 500);
            _description->setText(text);
            // Replacing the whole text loses the cursor position, so it is put at the end, where
            // the text was cut.
            _description->moveCursor(QTextCursor::End);
            return;
        }
        if (_logic)
            _logic->setDescription(text);
    });
    connect(_templateTitle, &QPlainTextEdit::textChanged, this, [this] {
        QString text = _templateTitle->text();
        // Works like the description handler, with a limit of 100 characters.
        if (characterCount(text) > 100) {
            text = firstCharacters(text, 100);
            _templateTitle->setText(text);
            _templateTitle->moveCursor(QTextCursor::End);
            return;
        }
        if (_logic)
            _logic->setTemplateTitle(text);
    });
    connect(_stock, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (_logic)
            _logic->setStockNum(t);
    });
    connect(_shipPrice, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (_logic)
            _logic->setShipPrice(t);
    });
    connect(_filePath, &QPlainTextEdit::textChanged, this, [this] {
        QString text = _filePath->text();
        if (characterCount(text) > 500) {
            text = firstCharacters(text, 500);
            _filePath->setText(text);
            _filePath->moveCursor(QTextCursor::End);
            return;
        }
        if (_logic)
            _logic->setFilePath(text);
    });
}

// Builds the three picture strips on lists that belong to the logic. The strips only report taps:
// adding goes back to the logic's pickers, and viewing goes to openViewer.
void PublishGoodsView::createPictureStrips() {
    UploadStripOptions detail;
    detail.tile = gfs::tile;
    detail.addTileBelow = 1000; // the add tile always ends the strip; it does nothing when full
    _details = new UploadStrip(_logic->detailImages(), detail);
    _details->setObjectName(QStringLiteral("goodsDetailStrip"));
    _details->setMinimumHeight(gfs::tile);
    connect(_details, &UploadStrip::addRequested, this, [this] {
        if (_logic)
            spawn(_logic->pickMultiImage(true));
    });
    // The tapped position counts tiles in the strip, while the viewer needs a position in the list
    // from previewOf. doneIndexOf translates between them, and openViewer ignores a result that
    // lies outside the list.
    connect(_details, &UploadStrip::tileTapped, this, [this](int index) {
        if (_logic)
            openViewer(PublishGoodsLogic::previewOf(_logic->detailImages()),
                       _logic->detailImages()->doneIndexOf(index));
    });
    UploadStripOptions grid;
    grid.columns = 3;
    grid.spacing = 12;
    grid.canDrag = false;
    // Here the add tile is offered while there are fewer than three certificates.
    grid.addTileBelow = 3;
    _certificates = new UploadStrip(_logic->certificates(), grid);
    _certificates->setObjectName(QStringLiteral("goodsCertificates"));
    _certificates->setMinimumHeight(gfs::tile + 16);
    connect(_certificates, &UploadStrip::addRequested, this, [this] {
        if (_logic)
            spawn(_logic->pickCertiImage());
    });
    connect(_certificates, &UploadStrip::tileTapped, this, [this](int index) {
        if (_logic)
            openViewer(PublishGoodsLogic::previewOf(_logic->certificates()),
                       _logic->certificates()->doneIndexOf(index));
    });
    // The other grid settings carry over from the certificates. No count is below zero, so this
    // strip has no add tile and needs no addRequested handler; delivery pictures are added from
    // the row above it in deliveryCard.
    grid.addTileBelow = 0;
    _deliveryImages = new UploadStrip(_logic->deliveryImages(), grid);
    _deliveryImages->setObjectName(QStringLiteral("goodsDeliveryImages"));
    _deliveryImages->setMinimumHeight(gfs::tile + 16);
    connect(_deliveryImages, &UploadStrip::tileTapped, this, [this](int index) {
        if (_logic)
            openViewer(PublishGoodsLogic::previewOf(_logic->deliveryImages()),
                       _logic->deliveryImages()->doneIndexOf(index));
    });
    for (QWidget* w : {static_cast<QWidget*>(_details), static_cast<QWidget*>(_certificates),
                       static_cast<QWidget*>(_deliveryImages)})
        keepGoodsFieldAside(w, this);
}

void PublishGoodsView::askLeave() {
    // The dialog's answer may come after the page has already closed another way, so the callback
    // holds a QPointer and does nothing once the view is gone.
    showConfirmDialog(this, kGoodsLeaveText, [self = QPointer<PublishGoodsView>(this)] {
        if (self)
            closePanelPage(self);
    });
}

// Rebuilds the buttons and rewrites the two counters in place, leaving the cards and the focused
// field untouched. That makes it fit to run while the user types, when a full refresh would take
// the field out of its card. The bar is emptied before the logic is tested, so a view that has
// lost its logic shows no buttons.
void PublishGoodsView::refreshBar() {
    clearLayout(_barActions);
    if (!_logic)
        return;
    // The counter exists only while the cover card does. That card is left out when editModify is
    // set and isn't built yet on the first refresh, hence the null test.
    if (auto* counter = findChild<QLabel*>(QStringLiteral("goodsTitleCounter")))
        counter->setText(QString(QStringLiteral(" ") + QString::number(characterCount(_title->text())) +
                                 QStringLiteral("/20")));
    if (auto* counter = findChild<QLabel*>(QStringLiteral("goodsDescriptionCounter")))
        counter->setText(QString(QStringLiteral(" ") + QString::number(_description->text().size()) +
                                 QStringLiteral("/500")));
    // Edit mode has one button instead of the draft and publish pair. It is disabled while a save
    // runs, so a second click can't start another.
    if (_logic->isEditMode()) {
        QPushButton* save = goodsBarButton(QStringLiteral("确认保存"), true, !_logic->isSaving());
        save->setObjectName(QStringLiteral("goodsConfirmSave"));
        save->setEnabled(!_logic->isSaving());
        connect(save, &QPushButton::clicked, this, [this] {
            if (!_logic)
                return;
            // The target is chosen at click time, and the order counts: a draft being edited is
            // saved as a draft again, then a quick change takes the short save, and the rest goes
            // through the full save.
            if (_logic->editDraft())
                spawn(_logic->doSaveGoodsDraft());
            else if (_logic->editModify())
                spawn(_logic->saveQuickGoods());
            else
                spawn(_logic->doSaveGoods());
        });
        _barActions->addWidget(save);
        return;
    }
    QPushButton* draft = goodsBarButton(QStringLiteral("存草稿"), false, _logic->isDraft());
    draft->setObjectName(QStringLiteral("goodsDraft"));
    draft->setEnabled(!_logic->isSaving());
    connect(draft, &QPushButton::clicked, this, [this] {
        // The outlined button turns grey when isDraft() is false but stays enabled, so the
        // condition is tested again at the click.
        if (_logic && _logic->isDraft())
            spawn(_logic->doSaveGoodsDraft());
    });
    QPushButton* publish = goodsBarButton(QStringLiteral("发布"), true, _logic->isPublish());
    publish->setObjectName(QStringLiteral("goodsPublish"));
    publish->setEnabled(!_logic->isSaving());
    connect(publish, &QPushButton::clicked, this, [this] { openPublishSheet(); });
    _barActions->addWidget(draft);
    _barActions->addWidget(publish);
}

// Offers automatic listing, timed listing or cancel. The sheet is described by a builder, so the
// same content can be shown inside the panel or, when showPanelSheetFor returns false, over the
// whole window.
void PublishGoodsView::openPublishSheet() {
    const QPointer<PublishGoodsView> self(this);
    const PanelBuilder builder = [self](PanelClose close) -> QWidget* {
        auto* sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("goodsPublishSheet"));
        fillBackground(sheet, gfs::card());
        auto* v = new QVBoxLayout(sheet);
        v->setContentsMargins(0, 8, 0, 8);
        v->setSpacing(0);
        // Captures by reference because it runs only while the sheet is being built. The tap
        // handler inside outlives this call, so it takes self, close and timing by value.
        const auto entry = [&](const QString& title, const QString& line, bool timing) {
            auto* row = new GoodsTapArea([self, close, timing] {
                // The sheet closes before the confirmation opens, so the two aren't stacked. The
                // view is tested separately, as it may have gone while the sheet was up.
                if (close)
                    close();
                if (self)
                    self->confirmSubmit(timing);
            });
            row->setObjectName(timing ? QStringLiteral("goodsTimedListing")
                                      : QStringLiteral("goodsAutoListing"));
            auto* rv = new QVBoxLayout(row);
            rv->setContentsMargins(0, 10, 0, 10);
            rv->addWidget(textLabel(title, gfs::titleFontSize, gfs::ink(), true), 0, Qt::AlignHCenter);
            rv->addWidget(textLabel(line, gfs::smallFontSize, gfs::muted()), 0, Qt::AlignHCenter);
            v->addWidget(row);
            v->addWidget(formDivider());
        };
        entry(QStringLiteral("自动上架"), QStringLiteral("商品审核通过后系统自动上架"), false);
        entry(QStringLiteral("定时上架"), QStringLiteral("商品审核通过后设定上架时间"), true);
        auto* cancel = new GoodsTapArea([close] {
            if (close)
                close();
        });
        cancel->setObjectName(QStringLiteral("goodsPublishCancel"));
        auto* cv = new QVBoxLayout(cancel);
        cv->setContentsMargins(0, 14, 0, 14);
        cv->addWidget(textLabel(QStringLiteral("取消"), gfs::titleFontSize, gfs::secondary()), 0,
                      Qt::AlignHCenter);
        v->addWidget(cancel);
        return sheet;
    };
    if (!showPanelSheetFor(this, builder))
        WindowSheet::show(window(), builder);
}

// Last step of publishing: nothing is submitted until the user confirms. The timing flag is true
// for timed listing and false for automatic listing, and goes to doSaveGoods unchanged.
void PublishGoodsView::confirmSubmit(bool timing) {
    showConfirmDialog(this, QStringLiteral("确认提交审核"),
                      [self = QPointer<PublishGoodsView>(this), timing] {
                          if (self && self->_logic)
                              spawn(self->_logic->doSaveGoods(timing));
                      });
}

// The dialog starts from the current fee type and price, and the confirmed text goes to
// setPriceText. The callback holds the logic and not the view, since the logic is all it needs.
void PublishGoodsView::openPriceDialog() {
    if (!_logic)
        return;
    GoodsPriceOptions o;
    o.feeType = _logic->feeType();
    o.initialPrice = _logic->price();
    // The amount is in fen, a hundredth of a yuan, so the lowest price is ¥1.00.
    o.minPrice = Money::fromFen(100);
    o.allowDecimal = true;
    o.onConfirm = [logic = _logic](const QString& text) {
        if (logic)
            logic->setPriceText(text);
    };
    showGoodsPriceDialog(this, o);
}

// Opens the specification editor at the given page: the add button passes 0, and a tap on an
// existing row passes 1.
void PublishGoodsView::openSpecSheet(int pageIndex) {
    if (!_logic)
        return;
    const QPointer<PublishGoodsLogic> logic = _logic;
    // Specs and skus each travel as one QVariant that holds the whole list. The result comes back
    // the same way, specs first and skus second, and the order matters because value() gives an
    // empty list for a mismatched type.
    DialogUtil::showGoodsSpecSetupBottomSheet(
        _logic->feeType(), {QVariant::fromValue(_logic->specs())}, {QVariant::fromValue(_logic->skus())},
        [logic](const QVariantList& values) {
            // An answer with fewer than two entries is dropped, so the current specs and skus stay
            // as they are.
            if (!logic || values.size() < 2)
                return;
            logic->updateSpec(values.at(0).value<QList<ChowkGoodsSpec>>(),
                              values.at(1).value<QList<ChowkGoodsSku>>());
        },
        pageIndex, this);
}

void PublishGoodsView::openViewer(const QStringList& urls, int index) {
    // An empty list has no valid index, so it returns here as well.
    if (index < 0 || index >= urls.size())
        return;
    navigation().toNamed(QStringLiteral("/PhotoScreen"),
                         {{QStringLiteral("imgList"), urls}, {QStringLiteral("index"), index}});
}

// Picks a picture, crops it to 4:3 and uploads it. Everything goes through self and not this,
// because the view may be destroyed during either wait; self is a by-value parameter, so it lives
// in the coroutine frame. Cancelling, an empty path or a file that can't be opened ends it quietly
// and leaves the current cover.
QCoro::Task<void> PublishGoodsView::pickCover(QPointer<PublishGoodsView> self) {
    auto picking = ImageUtil::cameraImage();
    const std::optional<QString> path = co_await std::move(picking);
    if (!self || !path || path->isEmpty())
        co_return;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        co_return;
    QByteArray bytes = file.readAll();
    // A GIF goes up with its bytes as read, so it keeps its own proportions. Other formats are
    // replaced by the result of the crop, and leaving the crop without a result stops the upload.
    if (!ImageUtil::isGIF(bytes)) {
        auto cropping = cropImage(QPointer<QWidget>(self.data()), bytes, 4.0 / 3.0);
        const std::optional<QByteArray> cropped = co_await std::move(cropping);
        if (!self || !cropped)
            co_return;
        bytes = *cropped;
    }
    // The logic is tested after the last wait on the user, just before it is used, along with an
    // empty file or crop result.
    if (!self->_logic || bytes.isEmpty())
        co_return;
    auto upload = self->_logic->upLoadCover(bytes);
    co_await std::move(upload);
}

// Parks all nine kept widgets first and clears the cards second. In the other order they would go
// away with the cards. A new kept widget has to be added to this list too.
void PublishGoodsView::clearBody() {
    for (QWidget* w : {static_cast<QWidget*>(_title), static_cast<QWidget*>(_description),
                       static_cast<QWidget*>(_templateTitle), static_cast<QWidget*>(_stock),
                       static_cast<QWidget*>(_shipPrice), static_cast<QWidget*>(_filePath),
                       static_cast<QWidget*>(_details), static_cast<QWidget*>(_certificates),
                       static_cast<QWidget*>(_deliveryImages)})
        keepGoodsFieldAside(w, this);
    // A section may hold the control whose tap is being handled: it leaves now and goes later.
    clearLayout(_body);
}

// Brings the whole form in line with the logic in a fixed order: bar, clearing, field texts, then
// cards. The texts must be set before the cards are built, because coverCard takes its counters
// from the fields and not from the logic.
void PublishGoodsView::refresh() {
    if (!_logic)
        return;
    refreshBar();
    clearBody();
    const PublishGoodsLogic& g = *_logic;
    // Fields are written only when they differ. QLineEdit::setText moves the cursor to the end, so
    // writing the same text again would disturb someone editing in the middle.
    if (_title->text() != g.title())
        _title->setText(g.title());
    if (_description->text() != g.description())
        _description->setText(g.description());
    if (_templateTitle->text() != g.templateTitle())
        _templateTitle->setText(g.templateTitle());
    if (_stock->text() != g.stockNum())
        _stock->setText(g.stockNum());
    if (_shipPrice->text() != g.shipPrice())
        _shipPrice->setText(g.shipPrice());
    if (_filePath->text() != g.filePath())
        _filePath->setText(g.filePath());

    // A quick change (editModify) leaves out the cover, template and delivery cards; their fields
    // stay parked and hidden, with their text intact.
    if (!g.editModify())
        _body->addWidget(coverCard());
    _body->addWidget(tagCard());
    // The template card needs preSale "1" and the delivery card below needs "0", so at most one of
    // them appears. With a shipType other than "1" there is neither.
    if (g.shipType() == QLatin1String("1") && g.preSale() == QLatin1String("1") && !g.editModify())
        _body->addWidget(templateCard());
    _body->addWidget(priceCard());
    _body->addWidget(termsCard());
    if (g.shipType() == QLatin1String("1") && g.preSale() == QLatin1String("0") && !g.editModify())
        _body->addWidget(deliveryCard());
    _body->addSpacing(60);
}

QWidget* PublishGoodsView::coverCard() {
    QVBoxLayout* v = nullptr;
    QWidget* card = goodsFormCard(&v);
    // A long form squeezes what has no height of its own: the 4:3 cover keeps at least this much.
    auto* cover = new CoverBox(QStringLiteral("点击设置商品封面"), 0.75, 200);
    cover->setObjectName(QStringLiteral("goodsCover"));
    cover->setUrl(_logic->banner());
    cover->setBusy(_logic->isCoverUploading());
    connect(cover, &CoverBox::tapped, this, [this] { spawn(pickCover(QPointer<PublishGoodsView>(this))); });
    v->addWidget(cover);
    v->addWidget(goodsHeading(QStringLiteral("商品标题"),
                              QString(QStringLiteral(" ") + QString::number(characterCount(_title->text())) +
                                      QStringLiteral("/20")),
                              QStringLiteral("goodsTitleCounter")));
    putGoodsFieldBack(v, _title);
    v->addWidget(goodsHeading(
        QStringLiteral("商品说明"),
        QString(QStringLiteral(" ") + QString::number(_description->text().size()) + QStringLiteral("/500")),
        QStringLiteral("goodsDescriptionCounter")));
    putGoodsFieldBack(v, _description);
    v->addWidget(goodsHeading(QStringLiteral("商品详情图"),
                              QString(QStringLiteral(" ") + QString::number(_logic->detailImages()->count()) +
                                      QStringLiteral("/9"))));
    putGoodsFieldBack(v, _details);
    return card;
}

// Lays the tags out three to a line, with the current one in accent colours. A tap passes the tag
// to the logic and leaves the chip as drawn, so the new choice shows once the card is rebuilt.
QWidget* PublishGoodsView::tagCard() {
    QVBoxLayout* v = nullptr;
    QWidget* card = goodsFormCard(&v);
    v->addWidget(goodsHeading(QStringLiteral("商品类型标签")));
    auto* grid = new QGridLayout;
    grid->setSpacing(10);
    const QStringList tags = _logic->tagChoices();
    for (int i = 0; i < tags.size(); ++i) {
        const QString tag = tags.at(i);
        const bool chosen = tag == _logic->cateTag();
        auto* chip = new GoodsTapArea([this, tag] {
            if (_logic)
                _logic->setTag(tag);
        });
        chip->setObjectName(QString(QStringLiteral("goodsTag_") + tag));
        chip->setProperty("chosen", chosen);
        chip->setFixedHeight(32);
        fillBackground(chip, chosen ? gfs::paleAccent : gfs::panel());
        auto* ch = new QHBoxLayout(chip);
        ch->setContentsMargins(4, 0, 4, 0);
        ch->addWidget(textLabel(tag, gfs::smallFontSize + 1, chosen ? gfs::accent : gfs::secondary(), chosen),
                      0, Qt::AlignCenter);
        // Index 4 lands in row 4 / 3 = 1 and column 4 % 3 = 1, the middle of the second line.
        grid->addWidget(chip, i / 3, i % 3);
    }
    v->addLayout(grid);
    return card;
}

// One value with three states drives both switches: "none", "other" and "mine". The first switch
// turns "none" into "other", and either of the others back into "none". The second appears once a
// template is in use and swaps "mine" and "other". The source text and the certificates are asked
// for only with "other".
QWidget* PublishGoodsView::templateCard() {
    QVBoxLayout* v = nullptr;
    QWidget* card = goodsFormCard(&v);
    const QString use = _logic->useTemplate();
    v->addWidget(goodsSwitchRow(
        QStringLiteral("稿件使用模板创作"), use != QLatin1String("none"),
        [this] {
            // The state is read again at the tap and not taken from the value the card was built
            // with, so the switch acts on what the logic holds now.
            if (_logic)
                _logic->setTemplate(_logic->useTemplate() == QLatin1String("none") ? QStringLiteral("other")
                                                                                   : QStringLiteral("none"));
        },
        QStringLiteral("goodsUseTemplate")));
    if (use != QLatin1String("none"))
        v->addWidget(goodsSwitchRow(
            QStringLiteral("模版为本人原创"), use == QLatin1String("mine"),
            [this] {
                if (_logic)
                    _logic->setTemplate(_logic->useTemplate() == QLatin1String("mine")
                                            ? QStringLiteral("other")
                                            : QStringLiteral("mine"));
            },
            QStringLiteral("goodsTemplateMine")));
    if (use == QLatin1String("other")) {
        v->addWidget(goodsHeading(QStringLiteral("模版来源")));
        putGoodsFieldBack(v, _templateTitle);
        putGoodsFieldBack(v, _certificates);
    }
    return card;
}

// Shows a single price or a list of specifications, depending on isMAd: "0" means one price for
// the goods, and other values mean several specifications. The fee choice and its note appear in
// both cases.
QWidget* PublishGoodsView::priceCard() {
    QVBoxLayout* v = nullptr;
    QWidget* card = goodsFormCard(&v);
    const bool single = _logic->isMAd() == QLatin1String("0");
    v->addWidget(goodsSwitchRow(
        QStringLiteral("是否多规格"), !single,
        [this] {
            if (_logic)
                _logic->setIsMAD();
        },
        QStringLiteral("goodsMultiSpec")));
    if (single) {
        v->addWidget(goodsHeading(QStringLiteral("商品定价")));
        auto* row = new GoodsTapArea([this] { openPriceDialog(); });
        row->setObjectName(QStringLiteral("goodsPriceRow"));
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 4, 0, 4);
        h->addWidget(textLabel(QStringLiteral("¥"), gfs::bigPrice - 6, gfs::ink(), true));
        // A zero price counts as not entered, so a prompt takes the place of the amount and the
        // income badge.
        if (_logic->price().isZero()) {
            h->addWidget(textLabel(QStringLiteral(" 请输入金额"), gfs::bodyFontSize, gfs::muted()));
        } else {
            QLabel* mark = textLabel(_logic->markPrice().text(), gfs::bigPrice, gfs::ink(), true);
            mark->setObjectName(QStringLiteral("goodsMarkPrice"));
            h->addWidget(mark);
            QLabel* badge =
                textLabel(money::withSign(u"实际收入¥", _logic->income()), gfs::smallFontSize, gfs::amber);
            badge->setObjectName(QStringLiteral("goodsIncome"));
            badge->setStyleSheet(
                QStringLiteral("QLabel{background:%1;border:1px solid %2;border-radius:4px;padding:2px 6px;}")
                    .arg(gfs::paleAmber.name(), gfs::amber.name()));
            h->addSpacing(8);
            h->addWidget(badge);
        }
        h->addStretch(1);
        v->addWidget(row);
    }
    v->addWidget(goodsHeading(QStringLiteral("手续费设置")));
    const bool sellerPays = _logic->feeType() == QLatin1String("0");
    // The position in the pair becomes the fee type: 0 stores "0", where the seller pays, and 1
    // stores "1". The order of the labels is therefore part of the meaning.
    v->addWidget(goodsChoicePair(
        {{QStringLiteral("卖家承担手续费"), sellerPays}, {QStringLiteral("买家承担手续费"), !sellerPays}},
        [this](int i) {
            if (_logic)
                _logic->setTaxRateType(i == 0 ? QStringLiteral("0") : QStringLiteral("1"));
        }));
    QLabel* note = textLabel(QString(), gfs::smallFontSize, gfs::secondary());
    // The note holds a bold, coloured percentage, so the label is set to rich text explicitly
    // instead of leaving it to Qt's guess from the content.
    note->setTextFormat(Qt::RichText);
    note->setWordWrap(true);
    note->setText(QString(
        QStringLiteral("ⓘ 使用商品功能完成交易的合作，平台将收取您设置的商品标价的<b style=\"color:") +
        gfs::accent.name() + QStringLiteral("\"> ") + _logic->taxRatePercentage() +
        QStringLiteral("% </b>作为手续费。")));
    v->addWidget(note);
    if (!single) {
        v->addWidget(goodsHeading(QStringLiteral("商品规格")));
        const QList<ChowkGoodsSku>& skus = _logic->skus();
        if (skus.isEmpty())
            v->addWidget(
                textLabel(QStringLiteral("暂无规格，点击下方添加"), gfs::smallFontSize + 1, gfs::muted()));
        for (int i = 0; i < skus.size(); ++i) {
            auto* row = new GoodsTapArea([this] { openSpecSheet(1); });
            row->setObjectName(QStringLiteral("goodsSkuRow"));
            auto* h = new QHBoxLayout(row);
            h->setContentsMargins(10, 6, 10, 6);
            fillBackground(row, gfs::panel());
            auto* texts = new QVBoxLayout;
            texts->setSpacing(2);
            // The key, price and stock of a sku are optional, and a missing one becomes empty
            // text. ElidedText is used because a key joined from several options can be wider than
            // the card.
            auto* key = new ElidedText(skus.at(i).skuKey.value_or(QString()), gfs::bodyFontSize, gfs::ink());
            QFont bold = key->font();
            bold.setBold(true);
            key->setFont(bold);
            texts->addWidget(key);
            QLabel* line = textLabel(goods_rules::skuLine(skus.at(i).uPrice.value_or(QString()),
                                                          skus.at(i).stockNum.value_or(QString())),
                                     gfs::smallFontSize, gfs::secondary());
            line->setObjectName(QStringLiteral("goodsSkuLine"));
            texts->addWidget(line);
            h->addLayout(texts, 1);
            h->addWidget(textLabel(QStringLiteral("›"), gfs::titleFontSize, gfs::muted()));
            v->addWidget(row);
        }
        auto* add = new QPushButton(QStringLiteral("+ 添加规格（颜色/尺码/套餐）"));
        add->setObjectName(QStringLiteral("goodsAddSpec"));
        add->setCursor(Qt::PointingHandCursor);
        add->setFixedHeight(40);
        add->setStyleSheet(
            QStringLiteral(
                "QPushButton{border:1px dashed %1;border-radius:6px;color:%2;background:transparent;"
                "font-size:%3px;}")
                .arg(gfs::dashed.name(), gfs::secondary().name())
                .arg(gfs::bodyFontSize));
        connect(add, &QPushButton::clicked, this, [this] { openSpecSheet(0); });
        v->addWidget(add);
    }
    return card;
}

// Collects the production time, quantity, closing date and shipping. Which rows appear depends on
// preSale, isMAd and the shipping values, so a change to any of them needs a full refresh to show.
QWidget* PublishGoodsView::termsCard() {
    QVBoxLayout* v = nullptr;
    QWidget* card = goodsFormCard(&v);
    if (_logic->preSale() == QLatin1String("1"))
        v->addWidget(goodsValueRow(
            QStringLiteral("工期"), _logic->completeTime(),
            [this] {
                if (!_logic)
                    return;
                PanelPickers::showSinglePicker(
                    this, _logic->completeTimeOptions(),
                    [logic = _logic](const QString& value, int) {
                        if (logic)
                            logic->setCompleteTime(value);
                    },
                    _logic->completeTime());
            },
            QStringLiteral("goodsCompleteTime")));
    // One stock figure makes sense only without specifications; otherwise each sku carries its own
    // stock and _stock stays parked.
    if (_logic->isMAd() == QLatin1String("0")) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("goodsStockRow"));
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(textLabel(QStringLiteral("出售数量"), gfs::bodyFontSize, gfs::ink()));
        h->addStretch(1);
        // The field sits in a row inside the card and not directly in the card's column, so it is
        // placed and shown by hand instead of through putGoodsFieldBack. clearBody still gets it
        // out, since it looks only at whether the parent is the view.
        h->addWidget(_stock);
        _stock->show();
        h->addWidget(textLabel(QStringLiteral("份"), gfs::bodyFontSize, gfs::ink()));
        v->addWidget(row);
    }
    v->addWidget(goodsValueRow(
        QStringLiteral("售卖截止时间"), _logic->endTime(),
        [this] {
            PanelPickers::showDatePicker(this, [logic = _logic](const PickerDate& d) {
                // The parts of the date are optional, and all three are required before the
                // closing time is changed. A partial date leaves the old one in place.
                if (logic && d.year && d.month && d.day)
                    logic->setSellEnd(goods_rules::sellEndText(*d.year, *d.month, *d.day));
            });
        },
        QStringLiteral("goodsEndTime")));
    // The empty handler makes this a read-only row: the shipping method is shown here but can't be
    // changed.
    v->addWidget(goodsValueRow(QStringLiteral("发货方式"),
                               _logic->shipType() == QLatin1String("1") ? QStringLiteral("线上交付")
                                                                        : QStringLiteral("快递运输"),
                               {}, QStringLiteral("goodsShipWay")));
    if (_logic->shipType() == QLatin1String("0")) {
        // The stored value runs against the position here, unlike the fee pair: the first option,
        // a fixed fee, is "1" and free shipping is "0".
        const bool fixed = _logic->shipFeeType() == QLatin1String("1");
        v->addWidget(goodsChoicePair(
            {{QStringLiteral("固定运费"), fixed}, {QStringLiteral("包邮"), !fixed}}, [this](int i) {
                if (_logic)
                    _logic->setShipFeeType(i == 0 ? QStringLiteral("1") : QStringLiteral("0"));
            }));
    }
    if (_logic->catetype() == QLatin1String("0") && _logic->shipFeeType() == QLatin1String("1")) {
        auto* row = new QWidget;
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(textLabel(QStringLiteral("¥"), gfs::bodyFontSize, gfs::ink(), true));
        h->addWidget(_shipPrice, 1);
        _shipPrice->show();
        v->addWidget(row);
    }
    return card;
}

// Sets up what the buyer receives automatically. The kind "init" means nothing has been chosen yet
// and offers two tiles; "img" shows the pictures, and the remaining kinds show the file list. The
// download address follows in each case.
QWidget* PublishGoodsView::deliveryCard() {
    QVBoxLayout* v = nullptr;
    QWidget* card = goodsFormCard(&v);
    v->addWidget(goodsHeading(QStringLiteral("自动发货设置")));
    const QString kind = _logic->autoDeliveryKind();
    if (kind == QLatin1String("init")) {
        auto* tiles = new QHBoxLayout;
        tiles->setSpacing(12);
        // Runs only during this call, so capturing tiles by reference is fine. The handlers passed
        // in are moved into the tap areas, which keep them.
        const auto tile = [&](const QString& caption, const QString& name, std::function<void()> onTap) {
            auto* t = new GoodsTapArea(std::move(onTap));
            t->setObjectName(name);
            t->setFixedHeight(80);
            fillBackground(t, gfs::panel());
            auto* tv = new QVBoxLayout(t);
            tv->addWidget(textLabel(QStringLiteral("＋"), gfs::titleFontSize + 4, gfs::muted()), 0,
                          Qt::AlignHCenter);
            tv->addWidget(textLabel(caption, gfs::smallFontSize + 1, gfs::secondary()), 0, Qt::AlignHCenter);
            tiles->addWidget(t, 1);
        };
        tile(QStringLiteral("上传图片"), QStringLiteral("goodsUploadImages"), [this] {
            // The flag separates the two uses of the same picker: false for delivery pictures
            // here, true for the detail pictures in createPictureStrips.
            if (_logic)
                spawn(_logic->pickMultiImage(false));
        });
        tile(QStringLiteral("上传文件"), QStringLiteral("goodsUploadFile"), [this] {
            if (_logic)
                spawn(_logic->pickFile());
        });
        v->addLayout(tiles);
    } else {
        const bool images = kind == QLatin1String("img");
        auto* row = new QWidget;
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(textLabel(images ? QStringLiteral("上传更多图片") : QStringLiteral("选取更多文件"),
                               gfs::bodyFontSize, gfs::ink()));
        h->addStretch(1);
        // The kind is copied in when the card is built, so this control adds more of what the card
        // shows, pictures or files.
        auto* more = new GoodsTapArea([this, images] {
            if (!_logic)
                return;
            if (images)
                spawn(_logic->pickMultiImage(false));
            else
                spawn(_logic->pickFile());
        });
        more->setObjectName(QStringLiteral("goodsDeliveryMore"));
        auto* mh = new QHBoxLayout(more);
        mh->setContentsMargins(0, 0, 0, 0);
        mh->addWidget(textLabel(images ? QStringLiteral("选择图片") : QStringLiteral("单个文件最大50MB"),
                                gfs::smallFontSize, gfs::muted()));
        mh->addWidget(textLabel(QStringLiteral("›"), gfs::titleFontSize, gfs::muted()));
        h->addWidget(more);
        v->addWidget(row);
        // An empty strip stays parked, as its minimum height would leave a blank band in the card.
        if (images && _logic->deliveryImages()->count() > 0)
            putGoodsFieldBack(v, _deliveryImages);
        if (!images) {
            const QList<GoodsDeliveryFile>& files = _logic->files();
            for (int i = 0; i < files.size(); ++i) {
                auto* fileRow = new QWidget;
                fileRow->setObjectName(QStringLiteral("goodsFileRow"));
                auto* fh = new QHBoxLayout(fileRow);
                fh->setContentsMargins(0, 4, 0, 4);
                const QString name = files.at(i).name;
                // Takes what follows the last dot, so "set.tar.gz" gives "gz". Without a dot
                // lastIndexOf returns -1, the start becomes 0 and the whole name is passed on.
                fh->addWidget(new FileTypeWidget(name.mid(name.lastIndexOf(QLatin1Char('.')) + 1)));
                auto* texts = new QVBoxLayout;
                texts->setSpacing(2);
                texts->addWidget(new ElidedText(name, gfs::bodyFontSize, gfs::ink()));
                QLabel* size = textLabel(files.at(i).sizeText, gfs::smallFontSize, gfs::muted());
                size->setObjectName(QStringLiteral("goodsFileSize"));
                texts->addWidget(size);
                fh->addLayout(texts, 1);
                QPushButton* remove = goodsBarButton(QStringLiteral("移除"), false, true);
                remove->setObjectName(QStringLiteral("goodsFileRemove"));
                // The handler remembers the row's position and not the file. Removing file 0 moves
                // file 1 to position 0, so the rows have to be rebuilt after each change to the
                // list before another one is removed.
                connect(remove, &QPushButton::clicked, this, [this, i] {
                    if (_logic)
                        _logic->removeFile(i);
                });
                fh->addWidget(remove);
                v->addWidget(fileRow);
            }
        }
    }
    v->addWidget(goodsHeading(QStringLiteral("下载地址")));
    putGoodsFieldBack(v, _filePath);
    return card;
}

} // namespace kavri

#include "moc_publish_goods_view.cpp"

/*
 * Shows the design form and, once it is submitted, a closing page in the same stack. build()
 * creates the widgets for all kinds of design once; rebuild() then copies the controller's state
 * into them and shows the sections that fit the kind. Input goes the other way: a widget calls a
 * setter, the controller announces a change, and rebuild() runs again. Fields are therefore
 * compared before they are written, so that the circle ends and the cursor stays where it is.
 * Uploads, checks and sending are left to the controller.
 */
#include "kavri_app/pages/home/publish/oc_design/publish_oc_design_view.h"
#include "kavri_app/component/util/character_limit.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"
#include "kavri_app/component/widgets/emoji_plain_edit.h"
#include "kavri_app/framework/core/call_copy.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/component/widgets/oc_widgets.h"
#include "kavri_app/component/widgets/upload_strip.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/publish/goods/price/publish_goods_price_dialog.h"
#include "kavri_app/pages/home/publish/oc_design/emoji_add_dialog.h"
#include "kavri_app/pages/home/publish/oc_design/publish_oc_design_logic.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/oc_design_style.h"
#include "kavri_app/utils/upload/upload_slots.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTextCursor>
#include <QVBoxLayout>

namespace kavri {

namespace ost = oc_style;
namespace ds = oc_design_style;

namespace {

// Returns the card and hands its inner layout out through `inner`. The card has no parent yet, so
// the caller adds it to a layout, which gives it an owner.
QWidget* designFormCard(QVBoxLayout** inner) {
    auto* card = new QWidget;
    fillBackground(card, ost::card());
    auto* l = new QVBoxLayout(card);
    l->setContentsMargins(ost::inset, 14, ost::inset, 14);
    l->setSpacing(10);
    *inner = l;
    return card;
}

// A section's label with its counter beside it.
QHBoxLayout* designLabelRow(const QString& label, QLabel** counter, QLabel** labelOut = nullptr) {
    // The row has no owner until the caller adds it to a layout. `counter` and `labelOut` are
    // optional: a null `counter` leaves the counter label out, and `labelOut` is for titles that
    // rebuild() writes later because they contain the kind.
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    QLabel* title = textLabel(label, ost::bodyFontSize, ost::ink(), true);
    row->addWidget(title);
    if (labelOut)
        *labelOut = title;
    if (counter) {
        *counter = textLabel(QString(), ost::smallFontSize, ost::hint());
        row->addWidget(*counter);
    }
    row->addStretch(1);
    return row;
}

// One choice of the form: a round mark and its label; a tap chooses its value.
class DesignChoice final : public QWidget {
public:
    // Keeps no checked state of its own. isOn() asks `current` at each paint, so the mark cannot
    // drift from the controller, but a change shows only after update() is called on the choice,
    // as rebuild() does.
    DesignChoice(QString value, const QString& label, std::function<QString()> current,
                 std::function<void(QString)> onSelect)
        : _value(std::move(value)), _label(label), _current(std::move(current)),
          _onSelect(std::move(onSelect)) {
        setObjectName(QStringLiteral("designChoice_") + label);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(24);
        // The mark takes 16 px and a gap of 6 follows, so the label starts at 22, the same offset
        // that paintEvent() uses. The last 4 px are spare room.
        setMinimumWidth(22 + QFontMetrics(pixelFont(14)).horizontalAdvance(label) + 4);
    }
    bool isOn() const { return _current && _current() == _value; }
    void tap() { callCopy(_onSelect, _value); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        oc_widgets::paintChoiceMark(p, QRectF(0, 4, 16, 16), isOn());
        p.setFont(pixelFont(14));
        p.setPen(ost::ink());
        p.drawText(rect().adjusted(22, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, _label);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // A release outside the widget does nothing, so a press can be taken back by dragging off.
        if (rect().contains(e->position().toPoint()))
            tap();
    }

private:
    QString _value;
    QString _label;
    std::function<QString()> _current;
    std::function<void(QString)> _onSelect;
};

// One cell of the emoji grid: an entry's picture with its remove mark and name, or an add cell.
class EmojiCell final : public QWidget {
public:
    // An empty image is what makes a cell an add cell, and isAdd() rests on that alone. An entry
    // must therefore have an image to be shown as one.
    EmojiCell(QString image, QString name, std::function<void()> onAdd, std::function<void()> onRemove)
        : _image(std::move(image)), _name(std::move(name)), _onAdd(std::move(onAdd)),
          _onRemove(std::move(onRemove)), _pictures(new cards::CardPictures(this)) {
        setObjectName(_image.isEmpty() ? QStringLiteral("emojiAddCell") : QStringLiteral("emojiCell"));
        // Room for the picture at 4 to 68 and the caption at 72 to 90.
        setFixedHeight(92);
        // A filled cell acts only at its remove mark: only there does it look pressable.
        setCursor(isAdd() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        // Without tracking, move events arrive only while a button is held, and the cursor would
        // not change when hovering over the remove mark.
        setMouseTracking(!isAdd());
    }
    bool isAdd() const { return _image.isEmpty(); }
    QRect pictureRect() const { return {(width() - 64) / 2, 4, 64, 64}; }
    // right() of a QRect is its last pixel. In a cell 80 px wide the picture covers x 8 to 71, and
    // the mark covers 55 to 70 at its top. Painting, cursor and tap all use this one rectangle, so
    // they agree.
    QRect removeRect() const { return {pictureRect().right() - 16, pictureRect().top(), 16, 16}; }
    // Anywhere on an add cell opens the dialog, while a filled cell ignores taps outside its mark.
    // Removing an entry leads to rebuildEmoji(), which discards this very cell.
    void tap(QPoint at) {
        if (isAdd()) {
            callCopy(_onAdd);
        } else if (removeRect().contains(at) && _onRemove) {
            callCopy(_onRemove);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRect box = pictureRect();
        if (isAdd()) {
            p.setPen(Qt::NoPen);
            p.setBrush(ost::fill());
            p.drawRoundedRect(QRectF(box), 8, 8);
            p.setPen(QPen(ost::hint(), 2));
            p.drawLine(box.center() - QPoint(10, 0), box.center() + QPoint(10, 0));
            p.drawLine(box.center() - QPoint(0, 10), box.center() + QPoint(0, 10));
        } else {
            const QString address = cards::pictureAddress(_image);
            // The picture is asked for while painting, at the size of its box, so a cell that is
            // never painted requests nothing.
            _pictures->requestCovering(address, box.size());
            cards::paintPicture(p, box, _pictures->picture(address), 8);
            const QRectF mark = removeRect();
            p.setPen(Qt::NoPen);
            p.setBrush(ds::removeMark);
            p.drawEllipse(mark);
            p.setPen(QPen(ds::markGlyph, 1.4));
            p.drawLine(mark.center() + QPointF(-3, -3), mark.center() + QPointF(3, 3));
            p.drawLine(mark.center() + QPointF(3, -3), mark.center() + QPointF(-3, 3));
        }
        p.setFont(pixelFont(11));
        p.setPen(ost::hint());
        // Add cells have no name, so they show the prompt as their caption. Long names are elided
        // to the cell's width.
        const QString caption = _name.isEmpty() ? QStringLiteral("请输入名称") : _name;
        emoji::drawText(
            p, QRect(0, 72, width(), 18), Qt::AlignCenter,
            emoji::elidedText(QFontMetrics(pixelFont(11)), pixelFont(11), caption, Qt::ElideRight, width()));
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!isAdd())
            setCursor(removeRect().contains(e->position().toPoint()) ? Qt::PointingHandCursor
                                                                     : Qt::ArrowCursor);
        QWidget::mouseMoveEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (rect().contains(e->position().toPoint()))
            tap(e->position().toPoint());
    }

private:
    QString _image;
    QString _name;
    std::function<void()> _onAdd;
    std::function<void()> _onRemove;
    cards::CardPictures* _pictures;
};

QPushButton* designStepButton(const QString& text) {
    auto* b = new QPushButton(text);
    b->setFixedSize(28, 28);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// Changes the colour only: a dimmed button stays enabled, and the click handlers check the level
// themselves. The single argument fills both %1 places, border and text.
void styleStepButton(QPushButton* b, bool active) {
    b->setStyleSheet(
        QStringLiteral("QPushButton{border:1px solid %1;border-radius:14px;color:%1;font-size:16px;}")
            .arg((active ? ost::ink() : ds::stepperDim).name()));
}

// A row of choices, of which the one that "current" answers is marked.
QHBoxLayout* designChoiceRow(QList<QWidget*>& choices,
                             std::initializer_list<std::pair<QString, QString>> entries,
                             std::function<QString()> current, std::function<void(QString)> select) {
    // Each choice gets its own copy of both callbacks and is also added to `choices`. That list is
    // shared by the rows of the form, and rebuild() goes through it to repaint the marks.
    auto* row = new QHBoxLayout;
    row->setSpacing(24);
    for (const auto& [value, label] : entries) {
        auto* choice = new DesignChoice(value, label, current, select);
        choices << choice;
        row->addWidget(choice);
    }
    row->addStretch(1);
    return row;
}

} // namespace

// build() has to come first, since rebuild() writes to widgets it creates. The closing rebuild()
// shows the state the controller already has, without waiting for a change. The controller may be
// null; the form is then built with empty areas and rebuild() returns at once.
PublishOCDesignView::PublishOCDesignView(PublishOCDesignLogic* logic, QWidget* parent)
    : QWidget(parent), _c(logic) {
    setObjectName(QStringLiteral("publishOCDesignView"));
    fillBackground(this, ost::page());
    build();
    dropFocusOnOutsideTap(this);
    if (logic)
        follow(logic, this, [this] { rebuild(); });
    rebuild();
}

// Makes the tile strip for one upload area, which it watches through a QPointer because pickers
// and the image editor stay open across other events. `single` turns dragging off and picks one
// picture. A strip that is not single must show the details area, since addDetailImage() fills
// that one whatever area was passed.
UploadStrip* PublishOCDesignView::strip(UploadSlots* area, int addBelow, bool single) {
    UploadStripOptions o;
    o.tile = 80;
    o.addTileBelow = addBelow;
    o.canDrag = !single;
    auto* s = new UploadStrip(area, o);
    s->setMinimumHeight(80);
    QPointer<UploadSlots> model(area);
    connect(s, &UploadStrip::addRequested, this, [this, model, single] {
        if (!_c || !model)
            return;
        if (single)
            spawn(_c->pickSingle(model));
        else
            spawn(_c->addDetailImage());
    });
    connect(s, &UploadStrip::tileTapped, this, [this, model](int index) {
        if (!model)
            return;
        // The editor gets the model and the tapped index. Its two callbacks write back to the same
        // area: one removes a finished picture, the other takes over the edited ones. Each checks
        // the area again, as it may be gone by then.
        openImageEditor(
            this, model, index, false,
            [model](int doneIndex) {
                if (model)
                    model->removeDone(doneIndex);
            },
            [model](QList<EditedPicture> pictures) {
                if (model)
                    model->adoptEdited(pictures);
            });
    });
    return s;
}

// Makes the bar and the two pages of the stack. The order of the card calls is the order on
// screen, and the trailing stretch keeps the cards at the top when the window is tall.
void PublishOCDesignView::build() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    QPointer<PublishOCDesignView> self(this);
    auto* bar = new TitleBar(QStringLiteral("装扮设计申请"), this, [self] {
        if (self)
            self->leave();
    });
    _backButton = bar->backButton();
    _submit = oc_widgets::button(QStringLiteral("提交"), ost::accent, true);
    _submit->setObjectName(QStringLiteral("designSubmit"));
    _submit->setMinimumHeight(30);
    connect(_submit, &QPushButton::clicked, this, [this] { submit(); });
    // The submit button joins the title bar's own row, which works because that layout is a
    // horizontal box.
    if (auto* row = qobject_cast<QHBoxLayout*>(bar->layout())) {
        row->addWidget(_submit);
        row->addSpacing(12);
    }
    outer->addWidget(bar);
    auto* stackHolder = new QWidget;
    _stack = new QStackedLayout(stackHolder);
    outer->addWidget(stackHolder, 1);

    // The form.
    QVBoxLayout* column = nullptr;
    QScrollArea* area = formScroll(&column);
    area->setObjectName(QStringLiteral("designFormScroll"));
    column->setSpacing(10);
    _form = area;
    _stack->addWidget(area);
    buildDesignCard(column);
    buildDownloadCard(column);
    buildPricingCard(column);
    column->addStretch(1);
    buildSuccessView();
}

// Both the paid and the claim part are created here, and rebuild() shows one of them: "0" shows
// the paid part, anything else the claim part. The callbacks hold the controller in a QPointer,
// because the choices keep them as long as they live.
void PublishOCDesignView::buildPricingCard(QVBoxLayout* column) {
    QVBoxLayout* pr = nullptr;
    column->addWidget(designFormCard(&pr));
    pr->addWidget(textLabel(QStringLiteral("标价设定"), ost::bodyFontSize, ost::ink(), true));
    QPointer<PublishOCDesignLogic> c = _c;
    pr->addLayout(designChoiceRow(
        _choices,
        {{QStringLiteral("1"), QStringLiteral("根据亲密度领取")},
         {QStringLiteral("0"), QStringLiteral("付费获得")}},
        [c] { return c ? c->preSale() : QString(); },
        [c](QString v) {
            if (c)
                c->setPreSale(v);
        }));
    buildPaidPart(pr);
    buildClaimPart(pr);
}

// Creates the sections in screen order. Titles and counters that depend on the kind or on the
// state start empty and get their text in rebuild().
void PublishOCDesignView::buildDesignCard(QVBoxLayout* column) {
    QVBoxLayout* d = nullptr;
    column->addWidget(designFormCard(&d));
    _heading = textLabel(QString(), ost::titleFontSize, ost::ink(), true);
    _heading->setObjectName(QStringLiteral("designHeading"));
    d->addWidget(_heading);
    d->addLayout(designLabelRow(QStringLiteral("设计名称"), &_nameCount));
    _name = new QLineEdit;
    _name->setObjectName(QStringLiteral("designName"));
    _name->setPlaceholderText(QStringLiteral("请填写名称"));
    // The limit acts in the field while typing, and setName() cuts to the same 14 characters, so
    // the field and the stored name match.
    limitCharacters(_name, PublishOCDesignLogic::kNameMax);
    // textEdited is emitted for the user's edits and not for setText(), so the write in rebuild()
    // does not come back here.
    connect(_name, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (_c)
            _c->setName(t);
    });
    d->addWidget(_name);
    d->addLayout(designLabelRow(QStringLiteral("装扮封面"), &_coverCount));
    d->addWidget(strip(_c ? _c->cover() : nullptr, 1, true));
    _detailPart = new QWidget;
    auto* dp = new QVBoxLayout(_detailPart);
    dp->setContentsMargins(0, 0, 0, 0);
    dp->addLayout(designLabelRow(QStringLiteral("装扮详情图"), &_detailLabel));
    // The details area has two strips, this one and the one in the theme section. rebuild() shows
    // at most one of them, depending on the kind.
    _detailStrip = strip(_c ? _c->details() : nullptr, PublishOCDesignLogic::kDetailMax, false);
    _detailStrip->setObjectName(QStringLiteral("designDetailStrip"));
    dp->addWidget(_detailStrip);
    d->addWidget(_detailPart);
    d->addLayout(designLabelRow(QStringLiteral("设计说明"), &_descriptionCount));
    _description = new EmojiPlainEdit;
    _description->setObjectName(QStringLiteral("designDescription"));
    _description->setPlaceholderText(QStringLiteral("请填写说明"));
    // Six lines of text plus 12 px for the frame and margins.
    _description->setFixedHeight(6 * QFontMetrics(pixelFont(14)).lineSpacing() + 12);
    connect(_description, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = _description->text();
        // Writing the shortened text emits textChanged again, and that nested run stores it. The
        // outer run returns, because its own `text` is still the long one. The cursor is put at
        // the end since replacing the text resets it.
        if (characterCount(text) > PublishOCDesignLogic::kDescriptionMax) {
            _description->setText(firstCharacters(text, PublishOCDesignLogic::kDescriptionMax));
            _description->moveCursor(QTextCursor::End);
            return;
        }
        // textChanged also fires when rebuild() writes the field. The comparison keeps that from
        // calling the setter, which would start another rebuild.
        if (_c && _c->description() != text)
            _c->setDescription(text);
    });
    d->addWidget(_description);
    _thumbPart = new QWidget;
    auto* tp = new QVBoxLayout(_thumbPart);
    tp->setContentsMargins(0, 0, 0, 0);
    QLabel* thumbCount = nullptr;
    tp->addLayout(designLabelRow(QString(), &thumbCount, &_thumbLabel));
    // rebuild() finds this counter by its object name rather than through a member, so the name
    // has to be the same in both places. The emoji, theme and source counters work likewise.
    thumbCount->setObjectName(QStringLiteral("designThumbCount"));
    tp->addWidget(strip(_c ? _c->thumbnail() : nullptr, 1, true));
    d->addWidget(_thumbPart);
    addKindSections(d);
}

void PublishOCDesignView::buildDownloadCard(QVBoxLayout* column) {
    QVBoxLayout* f = nullptr;
    column->addWidget(designFormCard(&f));
    f->addWidget(textLabel(QStringLiteral("原文件下载链接"), ost::bodyFontSize, ost::ink(), true));
    _filePath = new EmojiPlainEdit;
    _filePath->setObjectName(QStringLiteral("designFilePath"));
    _filePath->setPlaceholderText(QStringLiteral("请填写下载地址"));
    _filePath->setFixedHeight(6 * QFontMetrics(pixelFont(14)).lineSpacing() + 12);
    // Longer text is cut to 200 and written back, and the nested signal stores it, as with the
    // description. setFilePath() does not announce a change, so storing here starts no rebuild and
    // needs no comparison.
    connect(_filePath, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = _filePath->text();
        if (text.size() > 200) {
            _filePath->setText(text.left(200));
            _filePath->moveCursor(QTextCursor::End);
            return;
        }
        if (_c)
            _c->setFilePath(text);
    });
    f->addWidget(_filePath);
}

// Shown for designs sold for money: whether to list them in the shop as well, the price, and the
// note on the fee.
void PublishOCDesignView::buildPaidPart(QVBoxLayout* pr) {
    QPointer<PublishOCDesignLogic> c = _c;
    _paidPart = new QWidget;
    auto* pp = new QVBoxLayout(_paidPart);
    pp->setContentsMargins(0, 4, 0, 0);
    pp->setSpacing(10);
    pp->addWidget(textLabel(QStringLiteral("装扮商城同步上架，享更多曝光"), ost::bodyFontSize, ost::ink()));
    pp->addLayout(designChoiceRow(
        _choices, {{QStringLiteral("0"), QStringLiteral("否")}, {QStringLiteral("1"), QStringLiteral("是")}},
        [c] { return c ? c->isMAd() : QString(); },
        [c](QString v) {
            if (c)
                c->setMAd(v);
        }));
    addPriceButton(pp);
    QLabel* fee = textLabel(QString(), ost::smallFontSize, ost::hint());
    fee->setObjectName(QStringLiteral("designFeeNote"));
    // The note marks the percentage with <b>, which needs rich text. The number comes from
    // kFeePercent, the constant that the price sheet also receives.
    fee->setTextFormat(Qt::RichText);
    fee->setWordWrap(true);
    fee->setText(QStringLiteral("ⓘ 使用商品功能完成交易的合作，平台将收取您设置的商品标价的<b> ") +
                 QString::number(PublishOCDesignLogic::kFeePercent) + QStringLiteral("% </b>作为手续费。"));
    pp->addWidget(fee);
    pr->addWidget(_paidPart);
}

// Shown for designs claimed by level. The two buttons move the level by one, and the label between
// them shows what levelText() gives, so level 4 reads "max".
void PublishOCDesignView::buildClaimPart(QVBoxLayout* pr) {
    _claimPart = new QWidget;
    auto* cp = new QVBoxLayout(_claimPart);
    cp->setContentsMargins(0, 4, 0, 0);
    auto* levelRow = new QHBoxLayout;
    levelRow->addWidget(textLabel(QStringLiteral("♥ 亲密度"), ost::bodyFontSize, ost::ink()));
    levelRow->addStretch(1);
    _minus = designStepButton(QStringLiteral("−"));
    _minus->setObjectName(QStringLiteral("designLevelMinus"));
    // At level 1 the click is dropped here, so the controller is not asked to announce a change
    // that did not happen. The plus button does the same at the top level.
    connect(_minus, &QPushButton::clicked, this, [this] {
        if (_c && _c->intimacyLevel() > 1)
            _c->reduce();
    });
    levelRow->addWidget(_minus);
    _levelLabel = textLabel(QString(), ost::bodyFontSize, ost::ink(), true);
    _levelLabel->setObjectName(QStringLiteral("designLevel"));
    _levelLabel->setMinimumWidth(40);
    _levelLabel->setAlignment(Qt::AlignCenter);
    levelRow->addWidget(_levelLabel);
    _plus = designStepButton(QStringLiteral("+"));
    _plus->setObjectName(QStringLiteral("designLevelPlus"));
    connect(_plus, &QPushButton::clicked, this, [this] {
        if (_c && _c->intimacyLevel() < PublishOCDesignLogic::kLevelMax)
            _c->add();
    });
    levelRow->addWidget(_plus);
    cp->addLayout(levelRow);
    QLabel* claimNote = textLabel(QStringLiteral("ⓘ 与该OC 的亲密度达到这个数值就可以免费领取这个装扮啦~"),
                                  ost::smallFontSize, ost::hint());
    claimNote->setWordWrap(true);
    cp->addWidget(claimNote);
    pr->addWidget(_claimPart);
}

// The second page of the stack, which rebuild() brings up once isSubmitted() is true. It has its
// own button for leaving, because the title bar's back and submit buttons are hidden by then.
void PublishOCDesignView::buildSuccessView() {
    _done = new QWidget;
    _done->setObjectName(QStringLiteral("designSubmitted"));
    fillBackground(_done, ost::card());
    auto* dn = new QVBoxLayout(_done);
    dn->setContentsMargins(ost::inset, 80, ost::inset, 24);
    dn->setSpacing(14);
    auto* check = textLabel(QStringLiteral("✓"), 40, ds::submittedMark, true);
    dn->addWidget(check, 0, Qt::AlignHCenter);
    dn->addWidget(textLabel(QStringLiteral("提交成功"), 18, ost::ink(), true), 0, Qt::AlignHCenter);
    QLabel* note = plainTextLabel(QStringLiteral("您的OC装扮设计申请已提交成功，\n请耐心等待平台系统审核。"),
                                  ost::bodyFontSize, ost::secondary());
    note->setAlignment(Qt::AlignHCenter);
    dn->addWidget(note);
    dn->addStretch(1);
    auto* ok = oc_widgets::button(QStringLiteral("确定"), ost::accent, true);
    ok->setObjectName(QStringLiteral("designDoneButton"));
    ok->setMinimumHeight(ost::buttonHeight);
    connect(ok, &QPushButton::clicked, this, [this] {
        // Set before back(), so that handleBack() lets the page go without asking.
        _leaving = true;
        navigation().back();
    });
    dn->addWidget(ok);
    _stack->addWidget(_done);
}

void PublishOCDesignView::addKindSections(QVBoxLayout* d) {
    // The last section by kind: every part is made, and the kind decides which show.
    _emojiPart = new QWidget;
    // The grid stays empty here; rebuildEmoji() fills it, since its cells depend on the entries.
    auto* ep = new QVBoxLayout(_emojiPart);
    ep->setContentsMargins(0, 0, 0, 0);
    QLabel* emojiCount = nullptr;
    ep->addLayout(designLabelRow(QStringLiteral("表情包原图"), &emojiCount));
    emojiCount->setObjectName(QStringLiteral("designEmojiCount"));
    _emojiGrid = new QGridLayout;
    _emojiGrid->setSpacing(8);
    ep->addLayout(_emojiGrid);
    d->addWidget(_emojiPart);
    _themePart = new QWidget;
    auto* thp = new QVBoxLayout(_themePart);
    thp->setContentsMargins(0, 0, 0, 0);
    QLabel* themeCount = nullptr;
    thp->addLayout(designLabelRow(QStringLiteral("主题详情图"), &themeCount));
    themeCount->setObjectName(QStringLiteral("designThemeCount"));
    _themeStrip = strip(_c ? _c->details() : nullptr, PublishOCDesignLogic::kDetailMax, false);
    _themeStrip->setObjectName(QStringLiteral("designThemeStrip"));
    thp->addWidget(_themeStrip);
    d->addWidget(_themePart);
    _sourcePart = new QWidget;
    auto* sp = new QVBoxLayout(_sourcePart);
    sp->setContentsMargins(0, 0, 0, 0);
    QLabel* sourceCount = nullptr;
    // The title is empty because it begins with the kind, which an edited design learns only when
    // its data has arrived.
    sp->addLayout(designLabelRow(QString(), &sourceCount, &_lastLabel));
    sourceCount->setObjectName(QStringLiteral("designSourceCount"));
    sp->addWidget(strip(_c ? _c->source() : nullptr, 1, true));
    d->addWidget(_sourcePart);
}

void PublishOCDesignView::addPriceButton(QVBoxLayout* pp) {
    auto* priceButton = new QPushButton;
    priceButton->setObjectName(QStringLiteral("designPriceRow"));
    priceButton->setFlat(true);
    priceButton->setCursor(Qt::PointingHandCursor);
    // A push button takes its size from its own text, which is empty here, and not from the layout
    // placed inside it. The minimum height gives the row its room.
    priceButton->setMinimumHeight(40);
    auto* priceRow = new QHBoxLayout(priceButton);
    priceRow->setContentsMargins(0, 0, 0, 0);
    priceRow->addWidget(textLabel(QStringLiteral("¥"), 18, ost::ink(), true));
    _priceLabel = textLabel(QString(), ost::bodyFontSize, ost::hint());
    _priceLabel->setObjectName(QStringLiteral("designPrice"));
    priceRow->addWidget(_priceLabel);
    _incomeChip = textLabel(QString(), ost::smallFontSize, ost::accent);
    _incomeChip->setObjectName(QStringLiteral("designIncome"));
    _incomeChip->setContentsMargins(8, 2, 8, 2);
    // The background colour set in the palette below is painted only when the label fills its own
    // background.
    _incomeChip->setAutoFillBackground(true);
    {
        QPalette pal = _incomeChip->palette();
        pal.setColor(QPalette::Window, ds::incomeGround);
        _incomeChip->setPalette(pal);
    }
    priceRow->addWidget(_incomeChip);
    priceRow->addStretch(1);
    connect(priceButton, &QPushButton::clicked, this, [this] { openPriceSheet(); });
    pp->addWidget(priceButton);
}

QList<QWidget*> PublishOCDesignView::emojiCells() const {
    return _emojiCells;
}

// The cast is sound because rebuildEmoji() alone fills the list, and it puts nothing but EmojiCell
// objects in.
int PublishOCDesignView::emojiAddCells() const {
    int n = 0;
    for (QWidget* w : _emojiCells)
        n += static_cast<EmojiCell*>(w)->isAdd() ? 1 : 0;
    return n;
}

QString PublishOCDesignView::priceText() const {
    return _priceLabel->text();
}

QString PublishOCDesignView::incomeText() const {
    return _incomeChip->text();
}

bool PublishOCDesignView::incomeShown() const {
    // isHidden() tells whether the chip itself was hidden. isVisible() would also be false while a
    // parent is not on screen.
    return !_incomeChip->isHidden();
}

void PublishOCDesignView::rebuildEmoji() {
    // Built again only when the entries changed, not on every keystroke of the form.
    QString key = _c && _c->showsEmoji() ? QStringLiteral("on") : QString();
    if (_c)
        for (const EmojiModel& e : _c->emojiImages())
            key += QLatin1Char('|') + e.name + QLatin1Char(':') + e.image;
    // Two entries give a key such as "on|a:p1|b:p2". An empty list of cells always goes on, so the
    // first run builds the grid even if the key matches. For other kinds the list stays empty and
    // the function ends after the clearing below.
    if (key == _emojiKey && !_emojiCells.isEmpty())
        return;
    _emojiKey = key;
    // A tap on a cell can lead here, so the cells are deleted later, from the event loop, and not
    // while their own handler may still be running.
    for (QWidget* w : _emojiCells)
        w->deleteLater();
    _emojiCells.clear();
    if (!_c || !_c->showsEmoji())
        return;
    const QList<EmojiModel>& entries = _c->emojiImages();
    const int cells = PublishOCDesignLogic::emojiCellCount(int(entries.size()));
    QPointer<PublishOCDesignView> self(this);
    // Entries come first and add cells take the rest: 3 entries make cells 0 to 2 filled and 3 to
    // 7 add cells, while 10 entries make 11 cells with one add cell at the end.
    for (int i = 0; i < cells; ++i) {
        QWidget* cell = nullptr;
        if (i < entries.size()) {
            QPointer<PublishOCDesignLogic> c = _c;
            // The captured index holds for as long as the entries do; a changed list changes the
            // key, and new cells with new indexes are built.
            cell = new EmojiCell(entries.at(i).image, entries.at(i).name, {}, [c, i] {
                if (c)
                    c->removeEmoji(i);
            });
        } else {
            cell = new EmojiCell(QString(), QString(),
                                 [self] {
                                     if (self)
                                         self->addEmoji();
                                 },
                                 {});
        }
        // Four cells to a row, so cell 5 goes to row 1, column 1.
        _emojiGrid->addWidget(cell, i / 4, i % 4);
        _emojiCells << cell;
    }
}

// The callback keeps the controller and not the view, as adding an entry needs nothing from the
// view. The new cell appears through the change that setEmojiList() announces.
void PublishOCDesignView::addEmoji() {
    QPointer<PublishOCDesignLogic> c = _c;
    showEmojiAddDialog(this, [c](QString name, QString image) {
        if (c)
            c->setEmojiList({name, image});
    });
}

// Copies the whole state into the widgets and may run at any change, so it has to give the same
// result when repeated. It runs on each keystroke in the name, which is why costly parts such as
// the emoji grid guard themselves.
void PublishOCDesignView::rebuild() {
    if (!_c)
        return;
    const bool submitted = _c->isSubmitted();
    _stack->setCurrentWidget(submitted ? _done : _form);
    _submit->setVisible(!submitted);
    _backButton->setVisible(!submitted);
    _submit->setEnabled(!_c->isSubmitting());
    const QString type = _c->type();
    _heading->setText(type + QStringLiteral("设计"));
    // Written only when it differs: setText() moves the cursor to the end, which would disturb
    // typing in the middle of the name.
    if (_name->text() != _c->name())
        _name->setText(_c->name());
    _nameCount->setText(QStringLiteral(" ") + QString::number(characterCount(_c->name())) +
                        QStringLiteral("/14"));
    _coverCount->setText(QStringLiteral(" ") + QString::number(std::min(1, _c->cover()->doneCount())) +
                         QStringLiteral("/1"));
    const int details = _c->details()->doneCount();
    // The theme kind also has detail pictures but shows them in its own section further down, so
    // it is left out here and the two strips never appear together.
    const bool stickerLike = type == QStringLiteral("表情包") || type == QStringLiteral("贴纸");
    _detailPart->setVisible(stickerLike);
    _detailLabel->setText(QStringLiteral(" (最多上传3张，最少上传1张)") + QString::number(details) +
                          QStringLiteral("/3"));
    // Writing this field emits textChanged, unlike the name field. The comparison stops the circle
    // of setter, change and rebuild.
    if (_description->text() != _c->description())
        _description->setText(_c->description());
    _descriptionCount->setText(QStringLiteral(" ") + QString::number(_c->description().size()) +
                               QStringLiteral("/200"));
    if (_filePath->text() != _c->filePath())
        _filePath->setText(_c->filePath());
    _thumbPart->setVisible(_c->showsThumbnail());
    _thumbLabel->setText(type + QStringLiteral("缩略图"));
    if (auto* count = _thumbPart->findChild<QLabel*>(QStringLiteral("designThumbCount")))
        count->setText(QString::number(_c->thumbnail()->doneCount()) + QStringLiteral("/1"));
    _emojiPart->setVisible(_c->showsEmoji());
    if (auto* count = _emojiPart->findChild<QLabel*>(QStringLiteral("designEmojiCount")))
        count->setText(QStringLiteral(" (最多可配置25个，最少配置8个) ") +
                       QString::number(_c->emojiImages().size()) + QStringLiteral("/25"));
    rebuildEmoji();
    _themePart->setVisible(type == QStringLiteral("主题"));
    if (auto* count = _themePart->findChild<QLabel*>(QStringLiteral("designThemeCount")))
        count->setText(QStringLiteral(" ") + QString::number(details) + QStringLiteral("/3"));
    // Hidden sections keep their widgets and their pictures; the kind changes just what is shown.
    _sourcePart->setVisible(_c->showsSource());
    _lastLabel->setText(type + QStringLiteral("原图"));
    if (auto* count = _sourcePart->findChild<QLabel*>(QStringLiteral("designSourceCount")))
        count->setText(QStringLiteral(" ") + QString::number(std::min(1, _c->source()->doneCount())) +
                       QStringLiteral("/1"));
    // The pricing.
    const bool paid = _c->preSale() == QLatin1String("0");
    _paidPart->setVisible(paid);
    _claimPart->setVisible(!paid);
    // A price of zero means not yet set: the prompt appears in the hint colour and the income chip
    // is hidden. The other branch has to set the colour back, as the palette stays on the label.
    if (_c->price().isZero()) {
        _priceLabel->setText(QStringLiteral("请填写商品展示的标价"));
        QPalette pal = _priceLabel->palette();
        pal.setColor(QPalette::WindowText, ost::hint());
        _priceLabel->setPalette(pal);
        _incomeChip->hide();
    } else {
        _priceLabel->setText(_c->price().text());
        QPalette pal = _priceLabel->palette();
        pal.setColor(QPalette::WindowText, ost::ink());
        _priceLabel->setPalette(pal);
        _incomeChip->setText(money::withSign(u"实际收入 ¥", _c->income()));
        _incomeChip->show();
    }
    _levelLabel->setText(_c->levelText());
    // At level 1 the minus is dim and the plus active, at level 4 the reverse, and at 2 and 3 both
    // are active. The 3 is kLevelMax less one.
    styleStepButton(_minus, _c->intimacyLevel() >= 2);
    styleStepButton(_plus, _c->intimacyLevel() <= 3);
    // The choices read their value when painting, so they need a repaint to show a new selection.
    for (QWidget* choice : _choices)
        choice->update();
}

// Opens the price sheet with the present price. 500 fen set a minimum of 5 yuan. The sheet hands
// back text, which setPrice() parses, and the label follows through the next rebuild().
void PublishOCDesignView::openPriceSheet() {
    if (!_c)
        return;
    GoodsPriceOptions o;
    o.feePercent = PublishOCDesignLogic::kFeePercent;
    o.feeType = QStringLiteral("0");
    o.initialPrice = _c->price();
    o.minPrice = Money::fromFen(500);
    QPointer<PublishOCDesignLogic> c = _c;
    o.onConfirm = [c](const QString& text) {
        if (c)
            c->setPrice(text);
    };
    showGoodsPriceDialog(this, std::move(o));
}

// The checks on the form are made in saveOCDesign(), not here, so for an edited design the
// question comes first and a missing field is reported after it is confirmed.
void PublishOCDesignView::submit() {
    if (!_c || _c->isSubmitting())
        return;
    QPointer<PublishOCDesignLogic> c = _c;
    // True once loadData() has taken over a stored design. Saving replaces that design's content,
    // hence the question; a new design is sent directly.
    if (_c->isEditing()) {
        showConfirmContentDialog(this, QStringLiteral("确认申请修改该装扮设计？"),
                                 QStringLiteral("修改申请结果会系统通知到您，修改成功后会覆盖原商品内容"),
                                 [c] {
                                     if (c)
                                         spawn(c->saveOCDesign());
                                 });
        return;
    }
    spawn(_c->saveOCDesign());
}

// Asks before the input is dropped. Until the question is confirmed nothing changes. _leaving is
// set ahead of back(), or handleBack() would ask once more.
void PublishOCDesignView::leave() {
    QPointer<PublishOCDesignView> self(this);
    showConfirmDialog(this, QStringLiteral("退出后你的操作将不会被保存，确认退出吗？"), [self] {
        if (!self)
            return;
        self->_leaving = true;
        navigation().back();
    });
}

// False lets the page close: after the question was confirmed, or when the design is submitted and
// there is nothing to lose. Otherwise the question is opened and true holds the page.
bool PublishOCDesignView::handleBack(QWidget*, QPoint) {
    if (_leaving || (_c && _c->isSubmitted()))
        return false;
    leave();
    return true;
}

namespace {

std::unique_ptr<PublishOCDesignLogic> makeDesignForm(const RouteInfo& route) {
    return std::make_unique<PublishOCDesignLogic>(route);
}

// Initialising this constant at program start is what runs registerPage(), so nothing else in this
// code has to mention the page. makeDesignForm() supplies the controller from the route.
const PageRegistered kPublishOCDesignPage = registerPage<PublishOCDesignView, PublishOCDesignLogic>(
    PageName::PublishOCDesignView, BindingName::PublishOCDesignBinding, &makeDesignForm,
    ControllerScope::PerDetail);

} // namespace

} // namespace kavri

#include "moc_publish_oc_design_view.cpp"

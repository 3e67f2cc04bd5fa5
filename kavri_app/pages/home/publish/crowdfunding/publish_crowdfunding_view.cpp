/*
 * Builds the two pages of the wizard and the sheets and dialogs they open, and keeps them in step
 * with the controller. A click or typed text calls the controller, or opens a sheet whose confirm
 * callback does, and the widgets change when the controller announces an update. A general update
 * runs rebuild(), which slides to the controller's step and refills that page; "name", "covers"
 * and "details" updates have narrower handlers. Callbacks hold the controller in a QPointer and
 * test it first. A back request asks for confirmation unless the campaign is saved or the page is
 * already closing.
 */
#include "kavri_app/pages/home/publish/crowdfunding/publish_crowdfunding_view.h"
#include "kavri_app/component/util/character_limit.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/dialogs/numeric_keypad.h"
#include "kavri_app/component/dialogs/period_dialogs.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/plan_widgets.h"
#include "kavri_app/component/widgets/tier_view.h"
#include "kavri_app/component/widgets/upload_strip.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/stack_slide.h"
#include "kavri_app/framework/ui/window_sheet.h"
#include "kavri_app/pages/home/publish/crowdfunding/publish_crowdfunding_logic.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/publish_wizard_style.h"
#include "kavri_app/utils/upload/upload_slots.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace cws = publish_wizard_style;

const QString kCrowdLeaveText = QStringLiteral("退出后你的操作将不会被保存，确认退出吗？");

// A heading with the red mark of a required field, and the count out of nine when given.
QLabel* crowdHeading(const QString& text, int index, QWidget* parent) {
    QLabel* label = textLabel(QString(), 15, cws::ink(), true, parent);
    label->setTextFormat(Qt::RichText);
    // Both arguments go in through one arg() call, so a "%2" inside the heading text stays as it
    // is. The text is escaped because the label reads rich text, where "<" or "&" would count as
    // markup.
    QString html =
        QStringLiteral("%1<span style=\"color:%2\">*</span>").arg(text.toHtmlEscaped(), cws::mark.name());
    // 0 stands for no count: index 3 ends the heading in "（3/9）", index 0 adds nothing.
    if (index != 0)
        html += QStringLiteral("（%1/9）").arg(index);
    label->setText(html);
    return label;
}

// A button drawn as a form row: the value, or the muted hint when the value is empty, and an
// optional trailing text. The texts are child labels, so one row can mix colors. The caller sets
// the object name and connects the click.
QPushButton* crowdValueRow(const QString& value, const QString& hint, QWidget* parent,
                           const QString& trailing) {
    auto* b = new QPushButton(parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedHeight(42);
    b->setStyleSheet(
        QStringLiteral("QPushButton{border:none;border-radius:8px;background:%1;}").arg(cws::field().name()));
    auto* h = new QHBoxLayout(b);
    h->setContentsMargins(12, 0, 12, 0);
    QLabel* shown = textLabel(value.isEmpty() ? hint : value, 14, value.isEmpty() ? cws::muted() : cws::ink(),
                              !value.isEmpty(), b);
    shown->setObjectName(QStringLiteral("rowValue"));
    h->addWidget(shown, 1);
    if (!trailing.isEmpty())
        h->addWidget(textLabel(trailing, 14, cws::muted(), b));
    // Labels that are transparent for the mouse let the press go straight to the button. The loop
    // has to run after the trailing label is added, or that one would be missed.
    for (QLabel* l : b->findChildren<QLabel*>())
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return b;
}

// The look is fixed when the chip is built, so a change of choice shows once the chips are
// rebuilt. `otherRadius` and `otherBorder` apply to a chip that is not chosen; a chosen one takes
// its radius and colors from the wizard style.
QPushButton* crowdChip(const QString& text, bool chosen, int otherRadius, const QColor& otherBorder,
                       QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(30);
    b->setStyleSheet(
        QStringLiteral("QPushButton{border:1px solid %1;border-radius:%2px;color:%3;background:%4;"
                       "font-size:13px;padding:3px 10px;}")
            .arg(chosen ? cws::mark.name() : otherBorder.name())
            .arg(chosen ? cws::chosenChipRadius : otherRadius)
            .arg(chosen ? cws::mark.name() : cws::ink().name(),
                 chosen ? cws::highlight().name() : QStringLiteral("transparent")));
    return b;
}

QPushButton* crowdSmallButton(const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedSize(64, 28);
    // HexArgb keeps the alpha of the shade in the style sheet; a plain name() would drop it. The
    // radius of 14 is half the height of 28, which rounds the ends fully.
    b->setStyleSheet(QStringLiteral("QPushButton{border:none;border-radius:14px;color:%1;background:%2;"
                                    "font-size:12px;}")
                         .arg(cws::onMark.name(), cws::shade.name(QColor::HexArgb)));
    return b;
}

// One detail picture across the width: done with "删除" and "更换" over it, uploading with its
// progress, failed with "重试" and "删除" so it never holds the wizard.
QWidget* crowdDetailRow(const UploadSlot& slot, int index, QPointer<PublishCrowdfundingLogic> c,
                        QWidget* parent) {
    constexpr int width = 360;
    constexpr int height = 200;
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("detailRow"));
    row->setFixedHeight(height);
    row->setMinimumWidth(200);
    // A one-cell grid: the picture or state text and the buttons share cell (0, 0), so the buttons
    // lie over the picture instead of below it. They are created last, which puts them on top.
    auto* stack = new QGridLayout(row);
    stack->setContentsMargins(0, 0, 0, 0);
    if (slot.isDone()) {
        QWidget* picture = planPicture(slot.paths.shownUrl, width, height, 8, row);
        // The picture is requested at 360 by 200; the smaller minimum and the lifted maximum then
        // let it follow the width of the row.
        picture->setMinimumWidth(200);
        picture->setMaximumWidth(QWIDGETSIZE_MAX);
        stack->addWidget(picture, 0, 0);
    } else {
        // Three texts for a slot that is not done: failed, sending with a percentage, and
        // otherwise "处理中". The cast cuts the fraction off, so a progress of 0.459 shows as 45%.
        QLabel* state =
            textLabel(slot.state == SlotState::failed
                          ? QStringLiteral("上传失败")
                          : (slot.sending ? QStringLiteral("上传中 %1%").arg(int(slot.progress() * 100))
                                          : QStringLiteral("处理中")),
                      13, cws::muted(), row);
        state->setObjectName(QStringLiteral("detailState"));
        state->setAlignment(Qt::AlignCenter);
        state->setAttribute(Qt::WA_StyledBackground, true);
        state->setStyleSheet(QStringLiteral("background:%1;border-radius:8px;").arg(cws::field().name()));
        stack->addWidget(state, 0, 0);
    }
    // A slot in the uploading state gets no buttons, so neither deletion nor replacement can start
    // from its row in the meantime.
    if (slot.state != SlotState::uploading) {
        auto* buttons = new QWidget(row);
        auto* h = new QHBoxLayout(buttons);
        h->setSpacing(16);
        h->addStretch(1);
        QPushButton* remove = crowdSmallButton(QStringLiteral("删除"), buttons);
        remove->setObjectName(QStringLiteral("detailDelete"));
        // The button remembers a position, not a picture. This holds because refreshDetails()
        // makes the rows anew from the slot list; a row kept after an earlier slot was removed
        // would act on the wrong one.
        QObject::connect(remove, &QPushButton::clicked, buttons, [c, index] {
            if (c)
                c->deleteThumb(index);
        });
        h->addWidget(remove);
        // The state at build time decides both the label and the action of the second button. It
        // is captured by value, so a click does what the label says.
        const bool failed = slot.state == SlotState::failed;
        QPushButton* other =
            crowdSmallButton(failed ? QStringLiteral("重试") : QStringLiteral("更换"), buttons);
        other->setObjectName(failed ? QStringLiteral("detailRetry") : QStringLiteral("detailReplace"));
        QObject::connect(other, &QPushButton::clicked, buttons, [c, index, failed] {
            if (!c)
                return;
            if (failed)
                c->retryDetail(index);
            else
                spawn(c->pickImage(index));
        });
        h->addWidget(other);
        h->addStretch(1);
        stack->addWidget(buttons, 0, 0, Qt::AlignCenter);
    }
    return row;
}

// Wraps a widget in a sheet with rounded top corners and a close button. The sheet is made without
// a parent and handed to the caller; a height of 0 or less leaves the height to the layout.
QWidget* crowdSheetFrame(QWidget* content, PanelClose close, int height) {
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("tierSheet"));
    sheet->setAttribute(Qt::WA_StyledBackground, true);
    sheet->setStyleSheet(QStringLiteral("#tierSheet{background:%1;border-top-left-radius:12px;"
                                        "border-top-right-radius:12px;}")
                             .arg(cws::card().name()));
    if (height > 0)
        sheet->setFixedHeight(height);
    auto* v = new QVBoxLayout(sheet);
    v->setContentsMargins(0, 6, 0, 0);
    auto* head = new QHBoxLayout;
    head->addStretch(1);
    auto* x = new QPushButton(QStringLiteral("×"), sheet);
    x->setObjectName(QStringLiteral("closeSheet"));
    x->setFixedSize(28, 28);
    x->setFlat(true);
    QObject::connect(x, &QPushButton::clicked, sheet, close);
    head->addWidget(x);
    head->addSpacing(8);
    v->addLayout(head);
    // The content is created before the sheet exists; from here the sheet owns it and destroys it
    // along with itself.
    content->setParent(sheet);
    v->addWidget(content, 1);
    return sheet;
}

std::unique_ptr<PublishCrowdfundingLogic> makePublishCrowdfundingLogic(const RouteInfo& route) {
    return std::make_unique<PublishCrowdfundingLogic>(route);
}

// Initialising this constant is what registers the page, so nothing here has to call for it. It
// ties the page and binding names to the view, the controller and the factory above.
const PageRegistered kPublishCrowdfundingPage =
    registerPage<PublishCrowdfundingView, PublishCrowdfundingLogic>(PageName::PublishCrowdfundingView,
                                                                    BindingName::PublishCrowdfundingBinding,
                                                                    &makePublishCrowdfundingLogic);

} // namespace

// Builds the shipping line of a tier. "Y-M-D" becomes "Y年M月D日" with the parts taken as they are,
// so a leading zero stays. An empty time leaves the day out. Type "1" reads as online delivery;
// other text, the empty one included, reads as courier delivery.
QString crowdTierShipLine(const QString& shipTime, const QString& shipType) {
    QString day;
    if (!shipTime.isEmpty()) {
        // QStringList::value() gives an empty string for a missing part, so a time with fewer than
        // two dashes yields gaps rather than an out-of-range access.
        const QStringList parts = shipTime.split(QLatin1Char('-'));
        day = QString(parts.value(0) + QStringLiteral("年") + parts.value(1) + QStringLiteral("月") +
                      parts.value(2) + QStringLiteral("日"));
    }
    const QString how =
        shipType == QLatin1String("1") ? QStringLiteral("线上发货") : QStringLiteral("快递运输");
    return QString(QStringLiteral("预计发货时间 ") + day + QLatin1Char(' ') + how);
}

// ---- the category sheet -------------------------------------------------------------------

CateBottomSheet::CateBottomSheet(QStringList categories, QString current,
                                 std::function<void(const QString&)> onChosen, PanelClose close,
                                 QWidget* parent)
    : QWidget(parent), _categories(std::move(categories)), _selected(std::move(current)),
      _onChosen(std::move(onChosen)), _close(std::move(close)) {
    setObjectName(QStringLiteral("cateSheet"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(
        QStringLiteral("#cateSheet{background:%1;border-top-left-radius:12px;border-top-right-radius:12px;}")
            .arg(cws::card().name()));
    setFixedHeight(375);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 10, 16, 16);
    auto* head = new QHBoxLayout;
    // As wide as the close button on the other side, which keeps the title in the middle.
    head->addSpacing(28);
    head->addStretch(1);
    head->addWidget(textLabel(QStringLiteral("项目类型"), 16, cws::ink(), true, this));
    head->addStretch(1);
    auto* x = new QPushButton(QStringLiteral("×"), this);
    x->setObjectName(QStringLiteral("closeSheet"));
    x->setFixedSize(28, 28);
    x->setFlat(true);
    connect(x, &QPushButton::clicked, this, [this] { callCopy(_close); });
    head->addWidget(x);
    v->addLayout(head);
    v->addSpacing(30);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(8);
    // Four chips to a row: the sixth category, i = 5, lands in row 1, column 1. The chips are kept
    // in _chips and get their style from refresh(), at the end of the constructor and after a
    // choice.
    for (int i = 0; i < _categories.size(); ++i) {
        auto* chip = new QPushButton(_categories[i], this);
        chip->setObjectName(QStringLiteral("cateSheetChip"));
        chip->setCursor(Qt::PointingHandCursor);
        const QString cate = _categories[i];
        connect(chip, &QPushButton::clicked, this, [this, cate] { setCate(cate); });
        _chips << chip;
        grid->addWidget(chip, i / 4, i % 4);
    }
    v->addLayout(grid);
    v->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("确认"), this);
    ok->setObjectName(QStringLiteral("cateConfirm"));
    ok->setFixedHeight(37);
    ok->setCursor(Qt::PointingHandCursor);
    ok->setStyleSheet(QStringLiteral("QPushButton{border:none;border-radius:18px;color:%1;background:%2;"
                                     "font-size:15px;font-weight:bold;}")
                          .arg(cws::onMark.name(), cws::mark.name()));
    connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
    v->addWidget(ok);
    refresh();
}

// Moves the mark within the sheet only. The wizard's category stays as it was until confirm(), so
// closing the sheet drops the choice.
void CateBottomSheet::setCate(const QString& category) {
    _selected = category;
    refresh();
}

// Finds the chosen chip by comparing its text with the choice. A choice that matches no chip, such
// as an empty one before a first pick, leaves them all unmarked.
void CateBottomSheet::refresh() {
    for (QPushButton* chip : _chips) {
        const bool chosen = chip->text() == _selected;
        chip->setStyleSheet(
            QStringLiteral("QPushButton{border:1px solid %1;border-radius:6px;color:%2;background:%3;"
                           "font-size:13px;min-height:28px;}")
                .arg(chosen ? cws::mark.name() : cws::sheetBorder.name(),
                     chosen ? cws::mark.name() : cws::secondary().name(),
                     chosen ? cws::highlight().name() : QStringLiteral("transparent")));
    }
}

// Hands the choice on once: _done swallows a second click that arrives while the sheet is closing.
void CateBottomSheet::confirm() {
    if (_done)
        return;
    _done = true;
    // The copies come first because closing may destroy the sheet; the report after it uses these
    // locals and no member.
    const QString chosen = _selected;
    const auto onChosen = _onChosen;
    if (_close)
        _close();
    if (onChosen)
        onChosen(chosen);
}

// ---- the wizard ---------------------------------------------------------------------------

PublishCrowdfundingView::PublishCrowdfundingView(PublishCrowdfundingLogic* logic, QWidget* parent)
    : QWidget(parent), _c(logic) {
    setObjectName(QStringLiteral("publishCrowdfundingView"));
    fillBackground(this, cws::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(planTitleBar(this, QStringLiteral("创建众筹"), nullptr, [this] { askLeave(); }));
    _pager = new QStackedWidget(this);
    column->addWidget(_pager, 1);
    // Without a controller the view stops at a title bar and an empty pager, as the page builders
    // below read the controller without a test.
    if (!_c)
        return;

    // Step 1: what never changes shape stands for the visit (the name keeps its caret).
    buildBasePage();
    // Has to come second: the pager's index is compared with step(), so the base page must be 0
    // and the tier page 1.
    buildGearPage();

    // Connected after both pages exist, because rebuild() works on their layouts and buttons.
    follow(_c, this, [this] { rebuild(); });
    follow(
        _c, _nameCount,
        [this] {
            if (!_c)
                return;
            _nameCount->setText(
                QStringLiteral("%1/%2").arg(_c->nameLength()).arg(PublishCrowdfundingLogic::kNameLimit));
            // While the member types, field and controller already agree, and skipping setText()
            // keeps the caret where it is. The field is written when the controller holds a
            // different name, for example that of a loaded campaign.
            if (_name->text() != _c->name()) {
                // Without the blocker, textChanged would send the text back to setName() as if the
                // member had typed it.
                const QSignalBlocker quiet(_name);
                _name->setText(_c->name());
            }
        },
        QStringLiteral("name"));
    // A change to the pictures refreshes just its own part and leaves the other fields alone. One
    // update can carry both ids, hence two separate tests.
    connect(_c.data(), &Controller::updated, this, [this](const QStringList& ids) {
        if (!_c)
            return;
        if (ids.contains(QStringLiteral("covers")))
            refreshCovers();
        if (ids.contains(QStringLiteral("details")))
            refreshDetails();
    });
    connect(_c.data(), &PublishCrowdfundingLogic::finished, this, [this] { finish(); });
}

// Builds the page of step 0. The cover strip, the name field and the detail box are created once;
// the category, goal and end date rows live in _baseDynamic, which rebuildBase() empties and fills
// again.
void PublishCrowdfundingView::buildBasePage() {
    auto* base = new QWidget(_pager);
    auto* baseColumn = new QVBoxLayout(base);
    baseColumn->setContentsMargins(0, 0, 0, 0);
    baseColumn->setSpacing(0);
    auto* scroll = new QScrollArea(base);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* form = new QWidget(scroll);
    fillBackground(form, cws::card());
    auto* v = new QVBoxLayout(form);
    v->setContentsMargins(16, 12, 16, 16);
    v->setSpacing(10);
    addCoverField(v, form);
    addNameField(v, form);
    // A box of its own between the name and the detail pictures, so refilling it keeps the order
    // of the form and never recreates the name field.
    auto* dynamicBox = new QWidget(form);
    _baseDynamic = new QVBoxLayout(dynamicBox);
    _baseDynamic->setContentsMargins(0, 0, 0, 0);
    _baseDynamic->setSpacing(10);
    v->addWidget(dynamicBox);
    addDetailField(v, form);
    v->addStretch(1);
    scroll->setWidget(form);
    baseColumn->addWidget(scroll, 1);
    baseColumn->addWidget(baseBar(base));
    _pager->addWidget(base);
}

// Builds the frame of step 1: an empty scrolling body, filled by rebuildGear(), and a fixed bar
// below it. _submit is a member because rebuildGear() also sets whether it is enabled.
void PublishCrowdfundingView::buildGearPage() {
    auto* gear = new QWidget(_pager);
    auto* gearColumn = new QVBoxLayout(gear);
    gearColumn->setContentsMargins(0, 0, 0, 0);
    gearColumn->setSpacing(0);
    auto* gearScroll = new QScrollArea(gear);
    gearScroll->setWidgetResizable(true);
    gearScroll->setFrameShape(QFrame::NoFrame);
    auto* gearForm = new QWidget(gearScroll);
    fillBackground(gearForm, cws::card());
    _gearBody = new QVBoxLayout(gearForm);
    _gearBody->setContentsMargins(16, 12, 16, 16);
    _gearBody->setSpacing(12);
    gearScroll->setWidget(gearForm);
    gearColumn->addWidget(gearScroll, 1);
    auto* gearBar = new QWidget(gear);
    fillBackground(gearBar, cws::card());
    auto* gb = new QHBoxLayout(gearBar);
    gb->setContentsMargins(16, 8, 16, 12);
    gb->setSpacing(10);
    QPushButton* back = planButton(QStringLiteral("上一步"), false, gearBar);
    back->setObjectName(QStringLiteral("gearBack"));
    connect(back, &QPushButton::clicked, this, [this] {
        if (_c)
            _c->previousPage();
    });
    _submit = planButton(QStringLiteral("提交审核"), true, gearBar);
    _submit->setObjectName(QStringLiteral("submitCrowds"));
    // The coroutine is started without waiting for it; success comes back through the controller's
    // finished signal.
    connect(_submit, &QPushButton::clicked, this, [this] {
        if (_c)
            spawn(_c->saveCrowds());
    });
    // The stretch factors share the width 4 to 7: of 330 pixels, "上一步" gets 120 and "提交审核" 210.
    gb->addWidget(back, 4);
    gb->addWidget(_submit, 7);
    gearColumn->addWidget(gearBar);
    _pager->addWidget(gear);
}

void PublishCrowdfundingView::addCoverField(QVBoxLayout* v, QWidget* form) {
    _coverHeading = crowdHeading(QStringLiteral("封面图片"), 0, form);
    v->addWidget(_coverHeading);
    UploadStripOptions covers;
    covers.tile = cws::coverSide;
    covers.spacing = 12;
    covers.radius = 6;
    // Taken from the controller's constant, so the strip and the controller work with one limit.
    covers.addTileBelow = PublishCrowdfundingLogic::kMaxCovers;
    covers.addCaption = QStringLiteral("点击设置封面\n（1:1）");
    _coverStrip = new UploadStrip(_c->covers(), covers, form);
    _coverStrip->setObjectName(QStringLiteral("coverStrip"));
    auto* coverScroll = new QScrollArea(form);
    coverScroll->setFrameShape(QFrame::NoFrame);
    coverScroll->setFixedHeight(cws::coverSide + 16);
    coverScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    coverScroll->setWidget(_coverStrip);
    // The scroll area does not size the strip, so the strip can be wider than the page and scroll
    // sideways. In return refreshCovers() has to call adjustSize() after the covers change.
    coverScroll->setWidgetResizable(false);
    v->addWidget(coverScroll);
    connect(_coverStrip, &UploadStrip::addRequested, this, [this] {
        if (_c)
            spawn(_c->pickCovers());
    });
}

// Field and counter share a row. The field reports its changes to setName(), while the counter
// shows the length the controller holds, not one measured from the field.
void PublishCrowdfundingView::addNameField(QVBoxLayout* v, QWidget* form) {
    v->addWidget(crowdHeading(QStringLiteral("众筹名称"), 0, form));
    auto* nameRow = new QHBoxLayout;
    // The field gets its first text before textChanged is connected, so that text is not reported
    // back as an edit.
    _name = new QLineEdit(_c->name(), form);
    _name->setObjectName(QStringLiteral("crowdName"));
    limitCharacters(_name, PublishCrowdfundingLogic::kNameLimit);
    _name->setPlaceholderText(QStringLiteral("想一个好名字吧~"));
    _name->setFixedHeight(40);
    _name->setStyleSheet(
        QStringLiteral("QLineEdit{border:none;border-radius:8px;padding:6px 8px;background:%1;color:%2;}")
            .arg(cws::field().name(), cws::ink().name()));
    nameRow->addWidget(_name, 1);
    _nameCount = textLabel(QString(), 12, cws::muted(), form);
    _nameCount->setObjectName(QStringLiteral("nameCount"));
    nameRow->addWidget(_nameCount);
    v->addLayout(nameRow);
    connect(_name, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (_c)
            _c->setName(t);
    });
}

// The picture rows go into a box of their own, which refreshDetails() can empty without touching
// the add button underneath.
void PublishCrowdfundingView::addDetailField(QVBoxLayout* v, QWidget* form) {
    v->addWidget(crowdHeading(QStringLiteral("项目详情"), 0, form));
    auto* detailBox = new QWidget(form);
    _details = new QVBoxLayout(detailBox);
    _details->setContentsMargins(0, 0, 0, 0);
    _details->setSpacing(10);
    v->addWidget(detailBox);
    auto* addDetail = new QPushButton(QStringLiteral("＋\n上传内容"), form);
    addDetail->setObjectName(QStringLiteral("addDetail"));
    addDetail->setFixedSize(cws::smallTile, cws::smallTile);
    addDetail->setCursor(Qt::PointingHandCursor);
    addDetail->setStyleSheet(QStringLiteral("QPushButton{border:1px dashed %1;border-radius:6px;color:%1;"
                                            "background:transparent;font-size:11px;}")
                                 .arg(cws::muted().name()));
    connect(addDetail, &QPushButton::clicked, this, [this] {
        if (_c)
            spawn(_c->pickMultiImage());
    });
    v->addWidget(addDetail);
}

// The click leaves the result of toGear() unused: the checks run in the controller, and when the
// step moves, rebuild() reads the new step() and slides the pager.
QWidget* PublishCrowdfundingView::baseBar(QWidget* base) {
    auto* baseBar = new QWidget(base);
    fillBackground(baseBar, cws::card());
    auto* bb = new QHBoxLayout(baseBar);
    bb->setContentsMargins(16, 8, 16, 12);
    QPushButton* next = planButton(QStringLiteral("下一步"), true, baseBar);
    next->setObjectName(QStringLiteral("crowdNext"));
    connect(next, &QPushButton::clicked, this, [this] {
        if (_c) {
            _name->clearFocus();
            _c->toGear();
        }
    });
    bb->addWidget(next, 1);
    return baseBar;
}

// The controller's step() leads and the pager follows. Just the page of the current step is
// filled; the other keeps its old content until its own step comes up.
void PublishCrowdfundingView::rebuild() {
    if (!_c)
        return;
    // An update within the same step must not start the slide again.
    if (_pager->currentIndex() != _c->step())
        slideStackTo(_pager, _c->step());
    if (_c->step() == 0)
        rebuildBase();
    else
        rebuildGear();
}

// Sets the markup of crowdHeading() again, now with the current count: 3 covers read "（3/9）", none
// leaves the count out.
void PublishCrowdfundingView::refreshCovers() {
    const int covers = _c->covers()->count();
    QString heading = QStringLiteral("封面图片<span style=\"color:%1\">*</span>").arg(cws::mark.name());
    if (covers > 0)
        heading += QStringLiteral("（%1/9）").arg(covers);
    _coverHeading->setText(heading);
    _coverStrip->adjustSize();
}

// Makes the rows anew instead of patching them, which keeps the index held by their buttons equal
// to the slot's place. After slot 0 is removed, the former slot 1 gets a row with index 0.
void PublishCrowdfundingView::refreshDetails() {
    clearLayout(_details);
    QWidget* detailHost = _details->parentWidget();
    const QList<UploadSlot>& pictures = _c->details()->items();
    for (int i = 0; i < pictures.size(); ++i)
        _details->addWidget(crowdDetailRow(pictures[i], i, _c, detailHost));
}

// Refills the whole step. Covers and detail pictures are included, so a general update shows them
// without naming their ids.
void PublishCrowdfundingView::rebuildBase() {
    refreshCovers();
    refreshDetails();
    clearLayout(_baseDynamic);
    QWidget* host = _baseDynamic->parentWidget();
    _baseDynamic->addWidget(crowdHeading(QStringLiteral("众筹类型"), 0, host));
    QPushButton* cate =
        crowdValueRow(_c->category(), QStringLiteral("请选择类型"), host, QStringLiteral("⌄"));
    cate->setObjectName(QStringLiteral("cateRow"));
    connect(cate, &QPushButton::clicked, this, [this] { openCateSheet(); });
    _baseDynamic->addWidget(cate);

    auto* goalHead = new QHBoxLayout;
    goalHead->addWidget(crowdHeading(QStringLiteral("目标金额"), 0, host));
    goalHead->addWidget(textLabel(QStringLiteral("平台将抽取5%作为服务费"), 12, cws::muted(), host));
    goalHead->addStretch(1);
    _baseDynamic->addLayout(goalHead);
    QPushButton* goal = crowdValueRow(money::typedWith(u"¥", _c->amount()), QString(), host, QString());
    goal->setObjectName(QStringLiteral("goalRow"));
    connect(goal, &QPushButton::clicked, this, [this] { openGoalKeypad(); });
    _baseDynamic->addWidget(goal);

    _baseDynamic->addWidget(crowdHeading(QStringLiteral("截止时间"), 0, host));
    // endDate() returns a const reference and replace() edits in place, so a copy is changed; the
    // controller's value keeps its dashes.
    QPushButton* end = crowdValueRow(QString(_c->endDate()).replace(QLatin1Char('-'), QLatin1Char('/')),
                                     QStringLiteral("年/月/日"), host, QString());
    end->setObjectName(QStringLiteral("endRow"));
    connect(end, &QPushButton::clicked, this, [this] { openEndDatePicker(); });
    _baseDynamic->addWidget(end);
}

// Remakes the tier chips and the card of the selected tier. Without a selected tier there is no
// card, and so no button to edit or delete one.
void PublishCrowdfundingView::rebuildGear() {
    clearLayout(_gearBody);
    QWidget* host = _gearBody->parentWidget();
    _gearBody->addWidget(crowdHeading(QStringLiteral("回报档位"), 0, host));
    auto* chips = new QGridLayout;
    chips->setSpacing(8);
    const QList<TierModel>& tiers = _c->tiers();
    const QPointer<PublishCrowdfundingLogic> c(_c);
    // Ends at the number of tiers and so places the add chip right after the last one, three to a
    // row: with 4 tiers it goes to row 1, column 1.
    int n = 0;
    for (int i = 0; i < tiers.size(); ++i, ++n) {
        QPushButton* chip =
            crowdChip(tiers[i].title.value_or(QString()), i == _c->selectedTier(), 6, cws::chipBorder, host);
        chip->setObjectName(QStringLiteral("tierChip"));
        connect(chip, &QPushButton::clicked, this, [c, i] {
            if (c)
                c->setTierIndex(i);
        });
        chips->addWidget(chip, n / 3, n % 3);
    }
    QPushButton* add = crowdChip(QStringLiteral("＋ 添加档位"), false, 6, cws::chipBorder, host);
    add->setObjectName(QStringLiteral("addTier"));
    connect(add, &QPushButton::clicked, this, [this] { openTierSheet(false); });
    chips->addWidget(add, n / 3, n % 3);
    // Column 3 holds no chip; its stretch takes up the spare width and keeps the chips to the
    // left.
    chips->setColumnStretch(3, 1);
    _gearBody->addLayout(chips);

    if (const std::optional<TierModel> tier = _c->selected()) {
        auto* card = new QWidget(host);
        card->setObjectName(QStringLiteral("tierCard"));
        card->setAttribute(Qt::WA_StyledBackground, true);
        card->setStyleSheet(
            QStringLiteral("#tierCard{background:%1;border-radius:12px;}").arg(cws::page().name()));
        auto* v = new QVBoxLayout(card);
        v->setContentsMargins(14, 12, 14, 12);
        v->setSpacing(8);
        QLabel* price =
            textLabel(money::typedWith(u"¥", tier->price.value_or(QString())), 22, cws::price, true, card);
        price->setObjectName(QStringLiteral("tierPrice"));
        v->addWidget(price);
        v->addWidget(textLabel(tier->title.value_or(QString()), 15, cws::ink(), true, card));
        // The list of images may be absent or empty; of a longer one the first picture is shown.
        if (tier->images && !tier->images->isEmpty())
            v->addWidget(planPicture(tier->images->first(), 82, 82, 3, card));
        QLabel* description = textLabel(tier->description.value_or(QString()), 13, cws::secondary(), card);
        description->setWordWrap(true);
        v->addWidget(description);
        QLabel* ship = textLabel(
            crowdTierShipLine(tier->shipTime.value_or(QString()), tier->shipType.value_or(QString())), 12,
            cws::muted(), card);
        ship->setObjectName(QStringLiteral("tierShipLine"));
        v->addWidget(ship);
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(10);
        QPushButton* remove = planButton(QStringLiteral("删除档位"), false, card);
        remove->setObjectName(QStringLiteral("deleteTier"));
        connect(remove, &QPushButton::clicked, this, [this] { confirmDeleteTier(); });
        QPushButton* edit = planButton(QStringLiteral("编辑档位"), true, card);
        edit->setObjectName(QStringLiteral("editTier"));
        connect(edit, &QPushButton::clicked, this, [this] { openTierSheet(true); });
        buttons->addWidget(remove, 1);
        buttons->addWidget(edit, 1);
        v->addLayout(buttons);
        _gearBody->addWidget(card);
    }
    _gearBody->addStretch(1);
    // The button lies outside the cleared body, so its state is set here. It is off while a
    // submission runs and stays off after a success; once neither holds, the next rebuild turns it
    // on again.
    _submit->setEnabled(!_c->saving() && !_c->saved());
}

// The sheet works on copies taken when it opens, so categories that arrive later show up at the
// next opening.
void PublishCrowdfundingView::openCateSheet() {
    if (!_c)
        return;
    const QPointer<PublishCrowdfundingLogic> c(_c);
    const QStringList categories = _c->categories();
    const QString current = _c->category();
    showSheetFor(
        this,
        [c, categories, current](PanelClose close) -> QWidget* {
            return new CateBottomSheet(
                categories, current,
                [c](const QString& chosen) {
                    if (c)
                        c->setCate(chosen);
                },
                std::move(close));
        },
        false);
}

// The keypad is set up for whole amounts from 5 to 50000 and starts with the current goal. The
// confirmed amount reaches setAmount() as text.
void PublishCrowdfundingView::openGoalKeypad() {
    if (!_c)
        return;
    const QPointer<PublishCrowdfundingLogic> c(_c);
    KeypadOptions o;
    o.initialValue = _c->amount();
    o.max = 50000;
    o.min = 5;
    o.allowDecimal = false;
    o.title = QStringLiteral("众筹金额");
    o.onConfirm = [c](const QString& amount) {
        if (c)
            c->setAmount(amount);
    };
    showNumericKeypad(this, std::move(o));
}

// initTime() is read once, when the picker opens, and serves as both its starting day and its
// lower bound.
void PublishCrowdfundingView::openEndDatePicker() {
    if (!_c)
        return;
    const QPointer<PublishCrowdfundingLogic> c(_c);
    const QDate earliest = _c->initTime();
    showSheetFor(this, [c, earliest](PanelClose close) -> QWidget* {
        ScheduledReleaseOptions options;
        options.title = QStringLiteral("截止时间");
        options.mode = PickerMode::YMD;
        PickerDateTime first;
        first.year = earliest.year();
        first.month = earliest.month();
        first.day = earliest.day();
        options.initial = first;
        options.earliest = first;
        PickerDateTime last;
        last.year = 2100;
        last.month = 12;
        last.day = 31;
        options.latest = last;
        options.onConfirm = [c](const PickerDateTime& at) {
            // Month and day are padded to two digits: month 3 and day 7 give "-03-07" after the
            // year. This is the "yyyy-MM-dd" form that crowdTimeToYMD() also produces.
            if (c)
                c->setEndTime(QStringLiteral("%1-%2-%3")
                                  .arg(at.year.value_or(0))
                                  .arg(at.month.value_or(0), 2, 10, QLatin1Char('0'))
                                  .arg(at.day.value_or(0), 2, 10, QLatin1Char('0')));
        };
        return new ScheduledReleaseDataDialog(options, std::move(close));
    });
}

// One editor serves adding and changing: `edit` picks both the tier it starts from and the
// controller call made on saving.
void PublishCrowdfundingView::openTierSheet(bool edit) {
    if (!_c)
        return;
    const std::optional<TierModel> tier = edit ? _c->selected() : std::nullopt;
    // Changing needs a selected tier, so nothing opens without one. Adding goes on with an empty
    // optional.
    if (edit && !tier)
        return;
    const QPointer<PublishCrowdfundingLogic> c(_c);
    // The earliest shipping day and the goal are read here and stay fixed for the editor while it
    // is open, as the lambda holds them by value.
    const QDate earliest = _c->shopInitTime();
    const Money goal = _c->goalAmount();
    // Four fifths of the window: 800 pixels give 640. The 0 makes crowdSheetFrame() leave the
    // height open.
    const int height = window() ? window()->height() * 4 / 5 : 0;
    showSheetFor(this, [c, tier, edit, earliest, goal, height](PanelClose close) -> QWidget* {
        auto* editor = new TierView(
            QStringLiteral("保存"),
            [c, edit](const TierModel& t) {
                if (!c)
                    return;
                if (edit)
                    c->editTierList(t);
                else
                    c->addTierList(t);
            },
            tier, earliest, goal, close);
        // The editor and the frame's close button both need `close`, so it is not moved into
        // either.
        return crowdSheetFrame(editor, close, height);
    });
}

// The dialog does not remember which tier it asks about; deleteTier() acts on the controller's
// selection at the time of the answer.
void PublishCrowdfundingView::confirmDeleteTier() {
    const QPointer<PublishCrowdfundingLogic> c(_c);
    showConfirmDialog(this, QStringLiteral("确认删除档位？"), [c] {
        if (c)
            c->deleteTier();
    });
}

// Reached from the title bar and from handleBack(). The flags keep a second question from opening
// over the first, or from coming up once the page is closing.
void PublishCrowdfundingView::askLeave() {
    if (_asking || _leaving)
        return;
    spawn(confirmLeave(QPointer<PublishCrowdfundingView>(this)));
}

// The view may be destroyed while the dialog is open, so it comes as a QPointer that lives in the
// coroutine and turns null in that case. It has to be tested after the await, before a member is
// touched. Before the await no test is needed, as askLeave() passes a living view.
QCoro::Task<void> PublishCrowdfundingView::confirmLeave(QPointer<PublishCrowdfundingView> self) {
    self->_asking = true;
    auto asking = askConfirm(self, kCrowdLeaveText, QStringLiteral("确认"));
    const bool yes = co_await std::move(asking);
    if (!self)
        co_return;
    // Cleared for both answers; otherwise a member who declined once could never be asked again.
    self->_asking = false;
    if (!yes)
        co_return;
    // Set before closing, so that a back request during the close is let through by handleBack()
    // instead of asking again.
    self->_leaving = true;
    closePanelPage(self);
}

// True keeps the page open and is returned even when the question is already showing. False,
// without a question, is the answer once the page is leaving or the campaign is saved, as there is
// nothing left to lose.
bool PublishCrowdfundingView::handleBack(QWidget*, QPoint) {
    if (_leaving || (_c && _c->saved()))
        return false;
    askLeave();
    return true;
}

// After a successful submission the page closes without a question. As in confirmLeave(), the flag
// goes first.
void PublishCrowdfundingView::finish() {
    _leaving = true;
    closePanelPage(this);
}

} // namespace kavri

#include "moc_publish_crowdfunding_view.cpp"

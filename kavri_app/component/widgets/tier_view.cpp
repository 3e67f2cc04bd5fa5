/*
 * Builds and runs the form for one tier. All input lands in _state: the text fields write it as
 * they change, while the keypads, the date sheet and the ship buttons go through setters. Each
 * change ends in refresh(), which derives counters, value boxes, ship marks and the picture box
 * from _state. The picture is picked and uploaded by two coroutines, with _uploading holding back
 * submit() meanwhile. submit() checks the state, converts it to a TierModel, and calls the confirm
 * and close callbacks once.
 */
#include "kavri_app/component/widgets/tier_view.h"
#include "kavri_app/component/util/character_limit.h"
#include "kavri_app/component/widgets/emoji_plain_edit.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/numeric_keypad.h"
#include "kavri_app/component/dialogs/period_dialogs.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/service/api_service_home.h"
#include "kavri_app/theme/crowd_order_style.h"
#include "kavri_app/utils/image/desktop_media.h"
#include "kavri_app/utils/image/image_format.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/upload/single_picture.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace cas = crowd_order_style;

// Used both to limit the field and as the counter's total, so the two cannot drift apart.
constexpr int kTierNameLimit = 10;
constexpr int kTierDescriptionLimit = 100;
// In fen: 500000 fen are 5000 yuan.
constexpr Money kTierAmountCeiling = Money::fromFen(500000);
constexpr double kTierStockCeiling = 10000;

// A heading with the red mark of a required field.
QLabel* tierHeading(const QString& text, bool required, QWidget* parent) {
    QLabel* label = textLabel(QString(), 15, cas::ink(), true, parent);
    label->setTextFormat(Qt::RichText);
    // The label renders rich text, so the heading is escaped; a "<" in it would otherwise be read
    // as markup. Both placeholders are filled by one arg() call, so a "%2" inside the text is not
    // replaced in turn.
    label->setText(required ? QStringLiteral("%1<span style=\"color:%2\">*</span>")
                                  .arg(text.toHtmlEscaped(), cas::active.name())
                            : text.toHtmlEscaped());
    return label;
}

// Returns the tappable box and hands its label back through `value`. The constructor stores that
// label in a member, which is how refresh() reaches it later; the box starts blank until then.
TapArea* tierValueBox(QLabel** value, const QString& name, std::function<void()> onTap, QWidget* parent) {
    auto* box = new TapArea(std::move(onTap), parent);
    box->setObjectName(name);
    box->setCursor(Qt::PointingHandCursor);
    box->setFixedHeight(40);
    fillBackground(box, cas::field());
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(12, 0, 12, 0);
    *value = textLabel(QString(), 14, cas::ink(), box);
    h->addWidget(*value, 1);
    return box;
}

// An empty value shows the hint, muted and never bold, even when `emphasised` is set. The same
// label is reused on each refresh, so colour and weight are set both ways: a value that is cleared
// must lose its accent again.
void showTierValue(QLabel* label, const QString& value, const QString& hint, bool emphasised = false) {
    label->setText(value.isEmpty() ? hint : value);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText,
               value.isEmpty() ? cas::muted() : (emphasised ? cas::active : cas::ink()));
    label->setPalette(p);
    QFont f = label->font();
    f.setBold(emphasised && !value.isEmpty());
    label->setFont(f);
}

} // namespace

// Missing fields become empty strings, which refusal() then reports one by one. Only the ship type
// gets a real default, "1", the same as for a new tier.
TierFormState TierFormState::from(const TierModel& tier) {
    TierFormState s;
    s.name = tier.title.value_or(QString());
    s.description = tier.description.value_or(QString());
    s.amount = tier.price.value_or(QString());
    s.shipTime = tier.shipTime.value_or(QString());
    s.stock = tier.stockNum.value_or(QString());
    // "-1" is no limit; a loaded "0" is shown as no limit too, so it is not refused as typed.
    if (s.stock == QLatin1String("-1") || s.stock == QLatin1String("0"))
        s.stock.clear();
    if (!ValueUtil::isEmptyString(tier.id))
        s.id = *tier.id;
    s.shipType = tier.shipType.value_or(QStringLiteral("1"));
    // The form holds one picture: the first is taken here, and toTier() writes back a list of just
    // that one.
    if (tier.images && !tier.images->isEmpty())
        s.image = tier.images->first();
    return s;
}

// The order of the checks matches the order of the messages a user meets: with both name and
// picture missing, only the name is asked for. Amount and date are tested for being filled in, not
// for their range, which is set where their keypad and picker are opened.
QString TierFormState::refusal() const {
    if (name.isEmpty())
        return QStringLiteral("请输入档位名称");
    if (name == QStringLiteral("无偿支持"))
        return QStringLiteral("档位名称不能使用’无偿支持‘");
    if (description.isEmpty())
        return QStringLiteral("请输入内容描述");
    if (amount.isEmpty())
        return QStringLiteral("请输入支持金额");
    if (shipTime.isEmpty())
        return QStringLiteral("请设置发货时间");
    if (stock == QLatin1String("0"))
        return QStringLiteral("库存不能0");
    if (image.isEmpty())
        return QStringLiteral("请上传图片详情");
    return {};
}

TierModel TierFormState::toTier() const {
    TierModel t;
    t.id = id;
    t.title = name;
    t.description = description;
    t.price = amount;
    t.shipTime = shipTime;
    t.shipType = shipType;
    // The reverse of from(): an empty stock goes out as "-1", so a tier without a limit survives
    // loading and saving unchanged.
    t.stockNum = stock.isEmpty() ? QStringLiteral("-1") : stock;
    t.images = QStringList{image};
    return t;
}

// A goal of 3000 yuan (300000 fen) caps the tier at 3000, a goal of 8000 yuan caps it at 5000, and
// a negative goal gives 0.
Money tierAmountCap(Money goal) {
    return goal <= kTierAmountCeiling ? std::max(Money(), goal) : kTierAmountCeiling;
}

TierView::TierView(QString buttonLabel, Confirm onConfirm, std::optional<TierModel> tier, QDate earliestShip,
                   Money goal, std::function<void()> close, QWidget* parent)
    : QWidget(parent), _buttonLabel(std::move(buttonLabel)), _onConfirm(std::move(onConfirm)),
      _close(std::move(close)), _earliest(earliestShip), _goal(goal) {
    setObjectName(QStringLiteral("tierView"));
    // Must come before the widgets, since the name and description fields take their first text
    // from the state.
    if (tier)
        _state = TierFormState::from(*tier);
    fillBackground(this, cas::card());
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* form = new QWidget(scroll);
    fillBackground(form, cas::card());
    auto* v = new QVBoxLayout(form);
    v->setContentsMargins(16, 12, 16, 12);
    v->setSpacing(10);

    v->addWidget(tierHeading(QStringLiteral("档位名称"), true, form));
    auto* nameRow = new QHBoxLayout;
    _name = new QLineEdit(_state.name, form);
    _name->setObjectName(QStringLiteral("tierName"));
    limitCharacters(_name, kTierNameLimit);
    _name->setPlaceholderText(QStringLiteral("编辑档位名称"));
    nameRow->addWidget(_name, 1);
    _nameCount = textLabel(QString(), 12, cas::muted(), form);
    nameRow->addWidget(_nameCount);
    v->addLayout(nameRow);
    // Connected after the initial text is set and the counter exists. refresh() uses the widget
    // members without null checks, and they have no initial value, so nothing may trigger it
    // before the constructor has created them all.
    connect(_name, &QLineEdit::textChanged, this, [this](const QString& text) {
        _state.name = text;
        refresh();
    });

    v->addWidget(tierHeading(QStringLiteral("内容描述"), true, form));
    _description = new EmojiPlainEdit(_state.description, form);
    _description->setObjectName(QStringLiteral("tierDescription"));
    _description->setPlaceholderText(QStringLiteral("请描述您的回报内容"));
    // Six lines of text plus 12 pixels; at a line spacing of 20 that is 132.
    _description->setFixedHeight(QFontMetrics(_description->font()).lineSpacing() * 6 + 12);
    v->addWidget(_description);
    _descriptionCount = textLabel(QString(), 12, cas::muted(), form);
    v->addWidget(_descriptionCount, 0, Qt::AlignRight);
    connect(_description, &QPlainTextEdit::textChanged, this, [this] {
        QString text = _description->text();
        // Measured with characterCount(), as the counter is, so the limit and the shown number
        // agree.
        if (characterCount(text) > kTierDescriptionLimit) {
            text = firstCharacters(text, kTierDescriptionLimit);
            // Replacing the text fires textChanged again from inside this handler. The nested run
            // finds the text within the limit and does not cut it again; both runs store the same
            // shortened text. The cursor is then put at the end, since setting the text moves it.
            _description->setText(text);
            _description->moveCursor(QTextCursor::End);
        }
        _state.description = text;
        refresh();
    });

    v->addWidget(tierHeading(QStringLiteral("支持金额"), true, form));
    v->addWidget(tierValueBox(
        &_amount, QStringLiteral("tierAmount"), [this] { openAmountKeypad(); }, form));

    auto* halves = new QHBoxLayout;
    halves->setSpacing(12);
    auto* shipHalf = new QVBoxLayout;
    shipHalf->addWidget(tierHeading(QStringLiteral("预计发货时间"), true, form));
    shipHalf->addWidget(tierValueBox(
        &_shipTime, QStringLiteral("tierShipTime"), [this] { openShipDatePicker(); }, form));
    halves->addLayout(shipHalf, 1);
    auto* stockHalf = new QVBoxLayout;
    stockHalf->addWidget(tierHeading(QStringLiteral("库存数量"), false, form));
    stockHalf->addWidget(tierValueBox(
        &_stock, QStringLiteral("tierStock"), [this] { openStockKeypad(); }, form));
    halves->addLayout(stockHalf, 1);
    v->addLayout(halves);

    v->addWidget(tierHeading(QStringLiteral("发货方式"), true, form));
    auto* methods = new QHBoxLayout;
    _online = new QPushButton(form);
    _online->setObjectName(QStringLiteral("tierShipOnline"));
    _courier = new QPushButton(form);
    _courier->setObjectName(QStringLiteral("tierShipCourier"));
    for (QPushButton* b : {_online, _courier}) {
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        methods->addWidget(b);
    }
    methods->addStretch(1);
    connect(_online, &QPushButton::clicked, this, [this] { setShipType(QStringLiteral("1")); });
    connect(_courier, &QPushButton::clicked, this, [this] { setShipType(QStringLiteral("0")); });
    v->addLayout(methods);

    v->addWidget(tierHeading(QStringLiteral("图片详情"), true, form));
    _imageBox = new QWidget(form);
    _imageBox->setFixedSize(66, 66);
    // The layout is installed once and stays; refresh() only empties and refills it.
    new QVBoxLayout(_imageBox);
    _imageBox->layout()->setContentsMargins(0, 0, 0, 0);
    v->addWidget(_imageBox);
    v->addStretch(1);
    scroll->setWidget(form);
    outer->addWidget(scroll, 1);

    // Sits beside the scroll area, not in it, so the button stays in view however far the form is
    // scrolled.
    auto* bottom = new QWidget(this);
    auto* bh = new QHBoxLayout(bottom);
    bh->setContentsMargins(16, 8, 16, 8);
    _submit = new QPushButton(_buttonLabel, bottom);
    _submit->setObjectName(QStringLiteral("tierSubmit"));
    _submit->setFixedHeight(40);
    _submit->setCursor(Qt::PointingHandCursor);
    _submit->setStyleSheet(
        QStringLiteral("QPushButton{border:none;border-radius:20px;color:%1;background:%2;font-size:15px;"
                       "font-weight:bold;}")
            .arg(cas::onBar.name(), cas::active.name()));
    connect(_submit, &QPushButton::clicked, this, [this] { submit(); });
    bh->addWidget(_submit);
    outer->addWidget(bottom);
    // The first fill of counters, value boxes, ship marks and the picture box, possible only now
    // that each of them exists.
    refresh();
}

// Safe to call repeatedly, as it changes no form value: it only reads _state and _uploading. The
// text fields are left alone, because writing to them here would fire their change signals and
// move the cursor while someone types.
void TierView::refresh() {
    _nameCount->setText(QStringLiteral("%1/%2").arg(characterCount(_state.name)).arg(kTierNameLimit));
    _descriptionCount->setText(
        QStringLiteral("%1/%2").arg(characterCount(_state.description)).arg(kTierDescriptionLimit));
    showTierValue(_amount, money::typedWith(u"¥", _state.amount), QStringLiteral("请输入金额"), true);
    // A copy is changed, because replace() works in place and the state must keep its dashes for
    // toTier(). "2031-03-07" is shown as "2031/03/07".
    showTierValue(_shipTime, QString(_state.shipTime).replace(QLatin1Char('-'), QLatin1Char('/')),
                  QStringLiteral("年/月/日"));
    showTierValue(_stock, _state.stock, QStringLiteral("不限则留空"));
    // Each button is compared with its own value, so a loaded type other than "1" or "0" leaves
    // both unmarked until one is clicked.
    const bool online = _state.shipType == QLatin1String("1");
    _online->setText(
        QString((online ? QStringLiteral("◉ ") : QStringLiteral("○ ")) + QStringLiteral("线上发货")));
    _courier->setText(
        QString((_state.shipType == QLatin1String("0") ? QStringLiteral("◉ ") : QStringLiteral("○ ")) +
                QStringLiteral("快递运输")));

    QLayout* box = _imageBox->layout();
    // The picture box is rebuilt each time, since it switches between a tile and an add button.
    clearLayout(box);
    // The closures below can run after the editor is gone, for instance when the confirm dialog is
    // answered late, so they hold a guarded pointer and test it again at each stage.
    const QPointer<TierView> self(this);
    if (!_state.image.isEmpty()) {
        auto* tile = new TapArea(
            [self] {
                if (!self)
                    return;
                showConfirmDialog(self, QStringLiteral("是否删除当前图片并且重新上传？"), [self] {
                    if (self)
                        spawn(self->pickImageUpload(true));
                });
            },
            _imageBox);
        tile->setObjectName(QStringLiteral("tierImage"));
        auto* tv = new QVBoxLayout(tile);
        tv->setContentsMargins(0, 0, 0, 0);
        // The target width is twice the 66 pixel box.
        tv->addWidget(ImageHelper::loadCirImage(imageUrl(_state.image), 3, {.targetWidth = 132}));
        box->addWidget(tile);
    } else {
        auto* add = new QPushButton(_uploading ? QStringLiteral("上传中") : QStringLiteral("＋\n上传图片"),
                                    _imageBox);
        add->setObjectName(QStringLiteral("tierImageAdd"));
        add->setCursor(Qt::PointingHandCursor);
        add->setStyleSheet(
            QStringLiteral("QPushButton{border:1px dashed %1;border-radius:3px;color:%1;font-size:11px;}")
                .arg(cas::muted().name()));
        connect(add, &QPushButton::clicked, this, [self] {
            if (self)
                spawn(self->pickImageUpload(false));
        });
        box->addWidget(add);
    }
}

void TierView::setAmount(const QString& amount) {
    _state.amount = amount;
    refresh();
}

void TierView::setStartTime(const QString& shipTime) {
    _state.shipTime = shipTime;
    refresh();
}

void TierView::setStockNum(const QString& stock) {
    _state.stock = stock;
    refresh();
}

void TierView::setShipType(const QString& type) {
    _state.shipType = type;
    refresh();
}

void TierView::openAmountKeypad() {
    KeypadOptions o;
    // Example: a cap of 300000 fen becomes 3000.0.
    o.initialValue = _state.amount;
    // The keypad bounds in yuan; whole fen read as yuan are exact in a double.
    o.max = double(amountCap().fen()) / 100.0;
    o.min = 5;
    o.allowDecimal = false;
    o.title = QStringLiteral("众筹金额");
    const QPointer<TierView> self(this);
    o.onConfirm = [self](const QString& typed) {
        if (self)
            self->setAmount(typed);
    };
    showNumericKeypad(this, std::move(o));
}

void TierView::openStockKeypad() {
    KeypadOptions o;
    o.initialValue = _state.stock;
    // The keypad gets no lower bound here; a "0" that reaches the state is turned down by
    // refusal(), while an empty stock means no limit.
    o.max = kTierStockCeiling;
    o.allowDecimal = false;
    o.title = QStringLiteral("库存数量");
    const QPointer<TierView> self(this);
    o.onConfirm = [self](const QString& typed) {
        if (self)
            self->setStockNum(typed);
    };
    showNumericKeypad(this, std::move(o));
}

void TierView::openShipDatePicker() {
    const QPointer<TierView> self(this);
    // Copied out so that the sheet's builder needs nothing from the editor itself and only the
    // confirm step has to test `self`.
    const QDate earliest = _earliest;
    showSheetFor(this, [self, earliest](PanelClose close) -> QWidget* {
        ScheduledReleaseOptions options;
        options.title = QStringLiteral("预计发货时间");
        options.mode = PickerMode::YMD;
        PickerDateTime first;
        first.year = earliest.year();
        first.month = earliest.month();
        first.day = earliest.day();
        // One day serves as both the opening position and the lower bound, so the picker opens at
        // the earliest day and not at a date chosen before.
        options.initial = first;
        options.earliest = first;
        PickerDateTime last;
        last.year = 2100;
        last.month = 12;
        last.day = 31;
        options.latest = last;
        options.onConfirm = [self](const PickerDateTime& at) {
            // Month and day are padded to two digits, giving the "yyyy-MM-dd" form the state
            // holds: year 2031, month 3, day 7 become "2031-03-07".
            if (self)
                self->setStartTime(QStringLiteral("%1-%2-%3")
                                       .arg(at.year.value_or(0))
                                       .arg(at.month.value_or(0), 2, 10, QLatin1Char('0'))
                                       .arg(at.day.value_or(0), 2, 10, QLatin1Char('0')));
        };
        return new ScheduledReleaseDataDialog(options, std::move(close));
    });
}

QCoro::Task<void> TierView::pickImageUpload(bool isEdit) {
    // One upload at a time: a second one could finish in either order and overwrite the first
    // one's picture.
    if (_uploading)
        co_return;
    const QPointer<TierView> self(this);
    if (isEdit) {
        // Cleared before the picker opens, so cancelling leaves the form without a picture and
        // refusal() will ask for one.
        _state.image.clear();
        refresh();
    }
    const QStringList picked = co_await DesktopMedia::pickImages(false);
    // The editor may have been closed while the picker was open, so `self` is tested before any
    // member is used again. An empty list means nothing was picked.
    if (!self || picked.isEmpty())
        co_return;
    auto upload = uploadTierPicture(self, picked.first());
    co_await std::move(upload);
}

// Static, with pointer and path taken by value: the coroutine keeps its own copies across the wait
// and does not rely on `this`. `self` must be valid on entry, which the caller has just checked.
QCoro::Task<void> TierView::uploadTierPicture(QPointer<TierView> self, QString path) {
    self->_uploading = true;
    self->refresh();
    // The name's suffix is what the bytes are, whatever the file was called.
    SinglePictureOptions options;
    options.encode = PictureEncode::asPicked;
    options.fallbackSuffix.clear();
    auto request = uploadPickedPicture(path, std::move(options));
    const SingleUpload sent = co_await std::move(request);
    if (!self)
        co_return;
    // Reset ahead of the branches, so that an unreadable file or a missing answer also frees the
    // form for another try and for submit().
    self->_uploading = false;
    if (sent.unreadable) {
        self->refresh();
        feedback().toast(QStringLiteral("图片无法读取，请重新选择"), ToastKind::Error);
        co_return;
    }
    // Without a usable uri the image keeps its former value, and refresh() replaces the uploading
    // label with the matching tile or add button.
    if (sent.answer && !ValueUtil::shownText(sent.answer->uri).isEmpty())
        self->_state.image = *sent.answer->uri;
    self->refresh();
}

// Refuses in three steps, each leaving the form open: already handed over, upload still running,
// then the first failing field. The upload is tested before the fields, as otherwise the user
// would be told to add a picture that is already on its way.
void TierView::submit() {
    if (_handedOver)
        return;
    if (_uploading) {
        feedback().toast(QStringLiteral("等待图片上传"), ToastKind::Info);
        return;
    }
    if (const QString why = _state.refusal(); !why.isEmpty()) {
        feedback().toast(why, ToastKind::Info);
        return;
    }
    // Set before the callbacks run and not reset, so a double click, or a call to submit() from
    // within a callback, cannot hand the same tier over twice.
    _handedOver = true;
    const TierModel tier = _state.toTier();
    // Both callbacks are copied to locals, because either may delete this editor. From the first
    // call on, no member is touched, and the tier passed along is a local too.
    const Confirm onConfirm = _onConfirm;
    const std::function<void()> close = _close;
    if (onConfirm)
        onConfirm(tier);
    if (close)
        close();
}

} // namespace kavri

#include "moc_tier_view.cpp"

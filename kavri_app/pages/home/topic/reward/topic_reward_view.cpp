/*
 * Builds the clock-in settings pages of super topics and OC topics, and the covering pages that
 * add or edit their rewards. TopicRewardPage supplies the bar, the switch and the add row; each
 * subclass hands it a paged list through setList(). Taps go to the TopicRewardLogic found by topic
 * tag, which asks the server and reloads the lists by their tags, so the tags used here must match
 * those in the bindings. The sticker editor works on its own StickerRewardForm and redraws
 * whenever that changes. Callbacks hold QPointers, since pages, dialogs and controllers can go
 * away before a callback runs.
 */
#include "kavri_app/pages/home/topic/reward/topic_reward_view.h"
#include "kavri_app/component/util/character_limit.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/activity_widgets.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/component/widgets/oc_cards.h"
#include "kavri_app/component/widgets/small_controls.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_pickers.h"
#include "kavri_app/models/count.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/topic_manage_style.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace rewardStyle = topic_manage_style;

// A full-width row: a label at the left, then `trailing` widgets; a tap runs `onTap`.
TapArea* rewardRow(const QString& label, std::function<void()> onTap, QWidget* parent = nullptr) {
    auto* row = new TapArea(std::move(onTap), parent);
    row->setFixedHeight(52);
    row->setCursor(Qt::PointingHandCursor);
    fillBackground(row, rewardStyle::card());
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(rewardStyle::sideMargin, 0, rewardStyle::sideMargin, 0);
    h->setSpacing(6);
    QLabel* text = textLabel(label, 15, rewardStyle::ink(), true, row);
    // The label lets presses through to the row below it; otherwise a tap on the text would miss
    // onTap.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(text);
    // The stretch is the last item, so whatever a caller appends to this layout lands at the right
    // edge.
    h->addStretch(1);
    return row;
}

void openRewardDesign(const QString& id) {
    navigation().toNamed(routeText(QStringLiteral("/oc/designDetail"), {{QStringLiteral("id"), id}}));
}

PillButton* rewardSmallButton(const QString& text, bool filled, std::function<void()> onTap,
                              QWidget* parent) {
    auto* b = new PillButton(text, std::move(onTap), parent);
    // Size and font are shared by both looks, so the filled and the unfilled button line up when
    // they are stacked.
    b->setFixedSize(56, 26);
    b->setPixelSize(12);
    if (filled)
        b->setColors(rewardStyle::rewardRed, rewardStyle::onAccent);
    else
        b->setColors(QColor(), rewardStyle::rewardRed, rewardStyle::rewardRed);
    return b;
}

} // namespace

// ---- the settings pages

TopicRewardPage::TopicRewardPage(const QString& tid, bool super, QWidget* parent)
    : QWidget(parent), _logic(di().find<TopicRewardLogic>(TopicRewardLogic::tagFor(tid))) {
    // _logic was looked up by tag just above, so the route's binding has to run before the page is
    // built. Without a controller the page still stands, with the switch shown as off.
    fillBackground(this, rewardStyle::card());
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    _column->addWidget(publishTitleBar(QStringLiteral("打卡设置")));

    QPointer<TopicRewardPage> self(this);
    // The row itself gets no tap action, and its hand cursor is set back to an arrow; the switch
    // inside carries the tap.
    _switchRow = rewardRow(QStringLiteral("打卡开关"), {}, this);
    _switchRow->setObjectName(QStringLiteral("signInSwitchRow"));
    _switchRow->setCursor(Qt::ArrowCursor);
    _column->addWidget(_switchRow);
    _column->addWidget(formDivider());

    // The action runs on a tap, when the whole page is constructed, so it reaches the addReward()
    // of the concrete page and not that of a half-built object.
    _addRow = rewardRow(
        QStringLiteral("已设置奖励"),
        [self] {
            if (self)
                self->addReward();
        },
        this);
    _addRow->setObjectName(QStringLiteral("addRewardRow"));
    // Text and arrow are appended behind the row's stretch, which puts them at the right. Both let
    // the mouse through, so the entire row stays one tap target.
    auto* add = textLabel(QStringLiteral("添加奖励"), 13, rewardStyle::rewardRed, _addRow);
    add->setAttribute(Qt::WA_TransparentForMouseEvents);
    static_cast<QHBoxLayout*>(_addRow->layout())->addWidget(add);
    auto* chevron = new GlyphIcon(LineIcon::chevron, 14, _addRow);
    chevron->setColor(rewardStyle::rewardRed);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    static_cast<QHBoxLayout*>(_addRow->layout())->addWidget(chevron);
    _column->addWidget(_addRow);
    _column->addWidget(formDivider());
    Q_UNUSED(super);

    // Each update() of the controller replaces the switch, after a refusal too, so what is shown
    // is the state the controller holds.
    if (_logic)
        follow(_logic.data(), this, [this] { rebuildSwitch(); });
    rebuildSwitch();
}

void TopicRewardPage::setList(QWidget* list) {
    // The list is appended below the rows built by the constructor and takes all the remaining
    // height. A subclass calls this once, at the end of its own constructor.
    _column->addWidget(list, 1);
}

void TopicRewardPage::rebuildSwitch() {
    auto* h = static_cast<QHBoxLayout*>(_switchRow->layout());
    // The switch is replaced, not changed. Its tap area is a child of it and goes with it, so old
    // tap areas don't pile up.
    if (_switch) {
        h->removeWidget(_switch);
        _switch->deleteLater();
    }
    SwitchIconOptions o;
    o.width = 44;
    o.height = 24;
    o.knobSize = 20;
    o.padding = 2;
    // Nothing but the exact text "1" shows as on; a missing controller shows as off.
    const bool on = _logic && _logic->isSignIn() == QLatin1String("1");
    _switch = new CustomSwitchIcon(on, o, _switchRow);
    _switch->setObjectName(QStringLiteral("signInSwitch"));
    _switch->setFixedSize(44, 24);
    _switch->setCursor(Qt::PointingHandCursor);
    _switch->setAccessibleName(on ? QStringLiteral("打卡已开启") : QStringLiteral("打卡已关闭"));
    h->addWidget(_switch);
    // The switch only shows; the tap asks the server, and the switch moves once it said yes.
    QPointer<TopicRewardLogic> logic = _logic;
    // The tap area covers the full 44 by 24 of the switch and takes the press in its place. While
    // a request is running the tap is dropped here, and switchSignIn() holds the same guard
    // itself.
    auto* hit = new TapArea(
        [logic] {
            if (logic && !logic->busy())
                spawn(logic->doTopicSignIn());
        },
        _switch);
    hit->setObjectName(QStringLiteral("signInSwitchTap"));
    hit->setGeometry(0, 0, 44, 24);
}

SuperTopicRewardView::SuperTopicRewardView(const QString& tid, QWidget* parent)
    : TopicRewardPage(tid, true, parent) {
    setObjectName(QStringLiteral("SuperTopicRewardView"));
    QPointer<SuperTopicRewardView> self(this);
    RefreshListOptions<TopicStickersModel> o;
    // This tag has to equal the one used in bindSuperTopicReward() and in removeReward(). With
    // another tag the reload after a deletion would not find this list.
    o.tag = SuperTopicRewardLogic::tagFor(tid);
    o.isShowMore = false;
    auto rows = builtRows<TopicStickersModel>([self](const TopicStickersModel& s, int) -> QWidget* {
        // The model comes in as a reference, but the buttons are pressed much later, so the
        // callbacks keep a copy of the id or of the whole sticker.
        const QString id = ValueUtil::shownText(s.id);
        return superRewardCard(
            s,
            [self, id] {
                if (!self)
                    return;
                // The controller is guarded apart from the page, because the answer to the dialog
                // may come when either is gone. The request goes out from the confirm callback,
                // not from the first tap.
                QPointer<TopicRewardLogic> logic = self->logic();
                showConfirmDialog(self, QStringLiteral("确认将这个贴纸奖励删除？？"), [logic, id] {
                    if (logic)
                        spawn(logic->deleteTopicStickers(id));
                });
            },
            [self, s] {
                if (self)
                    self->editSticker(s);
            });
    });
    setList(buildRefreshList<TopicStickersModel, SuperTopicRewardLogic>(std::move(rows), std::move(o)));
}

// Builds one row: picture, texts, and two stacked buttons. It knows neither page nor controller;
// what the buttons do comes in from outside.
QWidget* SuperTopicRewardView::superRewardCard(const TopicStickersModel& sticker,
                                               std::function<void()> onDelete, std::function<void()> onEdit) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("stickerReward"));
    fillBackground(row, rewardStyle::card());
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(rewardStyle::sideMargin, 10, rewardStyle::sideMargin, 10);
    h->setSpacing(10);
    QWidget* picture =
        ImageHelper::loadWHCirImage(imageUrl(ValueUtil::shownText(sticker.EmojiImage)), 47, 47, 4);
    picture->setFixedSize(47, 47);
    h->addWidget(picture);
    auto* text = new QVBoxLayout;
    text->setSpacing(4);
    text->addWidget(textLabel(ValueUtil::truncateString(ValueUtil::shownText(sticker.Title), 14), 14,
                              rewardStyle::ink(), true, row));
    // A sticker with SignInDay "7" reads "累计7天可领取".
    text->addWidget(
        textLabel(QStringLiteral("累计") + ValueUtil::orEmpty(sticker.SignInDay) + QStringLiteral("天可领取"),
                  12, rewardStyle::muted(), row));
    // The text column takes the spare width, which keeps the buttons at the right whatever the
    // length of the title.
    h->addLayout(text, 1);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(6);
    PillButton* edit = rewardSmallButton(QStringLiteral("修改"), true, std::move(onEdit), row);
    edit->setObjectName(QStringLiteral("stickerEdit"));
    buttons->addWidget(edit);
    PillButton* remove = rewardSmallButton(QStringLiteral("删除"), false, std::move(onDelete), row);
    remove->setObjectName(QStringLiteral("stickerDelete"));
    buttons->addWidget(remove);
    h->addLayout(buttons);
    return row;
}

// With a sticker the editor opens filled in; without one it starts a new sticker. The values are
// copied into the factory, so the editor doesn't depend on the list row that opened it.
void SuperTopicRewardView::editSticker(const std::optional<TopicStickersModel>& sticker) {
    const QString tid = logic() ? logic()->tid() : QString();
    showCoveringPage(
        this,
        [tid, sticker](PanelClose close) -> QWidget* {
            return new AddSuperTopicRewardView(tid, sticker, std::move(close));
        },
        true);
}

OCTopicRewardView::OCTopicRewardView(const QString& tid, QWidget* parent)
    : TopicRewardPage(tid, false, parent) {
    setObjectName(QStringLiteral("OCTopicRewardView"));
    QPointer<OCTopicRewardView> self(this);
    RefreshListOptions<ManageOcDesignModel> o;
    // The rewards tag is the one both addReward() and removeReward() reload, so a change made on
    // the adding page shows up here as well.
    o.tag = OCTopicRewardLogic::rewardsTag(tid);
    o.isShowMore = false;
    auto rows = builtRows<ManageOcDesignModel>([self](const ManageOcDesignModel& d, int) -> QWidget* {
        const QString id = ValueUtil::shownText(d.id);
        // As on the sticker page, the row keeps just the id, and the deletion waits for the
        // confirm dialog.
        return ocRewardCard(d, [self, id] {
            if (!self)
                return;
            QPointer<TopicRewardLogic> logic = self->logic();
            showConfirmDialog(self, QStringLiteral("确认将这个奖励删除？"), [logic, id] {
                if (logic)
                    spawn(logic->deleteOCReward(id));
            });
        });
    });
    setList(buildRefreshList<ManageOcDesignModel, OCTopicRewardLogic>(std::move(rows), std::move(o)));
}

QWidget* OCTopicRewardView::ocRewardCard(const ManageOcDesignModel& design, std::function<void()> onDelete) {
    const QString id = ValueUtil::shownText(design.id);
    // The whole row is a tap area that opens the design. The delete button, added last, keeps its
    // own action.
    auto* row = new TapArea([id] { openRewardDesign(id); });
    row->setObjectName(QStringLiteral("ocReward"));
    row->setCursor(Qt::PointingHandCursor);
    fillBackground(row, rewardStyle::card());
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(rewardStyle::sideMargin, 10, rewardStyle::sideMargin, 10);
    h->setSpacing(10);
    QWidget* picture = ImageHelper::loadWHCirImage(imageUrl(ValueUtil::shownText(design.Banner)), 70, 70, 8);
    picture->setFixedSize(70, 70);
    // Picture, texts and badge are transparent to the mouse, so a press on them opens the design
    // like a press on the empty part of the row.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(picture);
    auto* text = new QVBoxLayout;
    text->setSpacing(4);
    QLabel* title = textLabel(ValueUtil::truncateString(ValueUtil::shownText(design.Title), 14), 14,
                              rewardStyle::ink(), true, row);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    text->addWidget(title);
    QLabel* badge = textLabel(ValueUtil::shownText(design.Cate1), 10, rewardStyle::onAccent, row);
    QString hex = design.cateColor();
    // The colour may come with or without its sign: "#FF8800" and "FF8800" both end up as
    // "#FF8800". An empty or malformed text makes an invalid QColor, and the badge falls back to
    // rewardRed.
    hex.remove(QLatin1Char('#'));
    const QColor fill(QString(QStringLiteral("#") + hex));
    badge->setStyleSheet(
        QStringLiteral("QLabel { background: %1; color: %2; border-radius: 3px; padding: 1px 6px; }")
            .arg((fill.isValid() ? fill : rewardStyle::rewardRed).name(), rewardStyle::onAccent.name()));
    // Maximum keeps the badge as narrow as its text and padding, so it isn't stretched across the
    // column.
    badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    text->addWidget(badge, 0, Qt::AlignLeft);
    auto* level = new QHBoxLayout;
    level->setSpacing(4);
    // The caption stands even when there is no level to put behind it.
    QLabel* caption = textLabel(QStringLiteral("亲密度"), 12, rewardStyle::muted(), row);
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    level->addWidget(caption);
    // The design's level rides in its price's field: only a whole number there is a level.
    if (const QString shown = counts::shownWith(u"LV.", Count(design.PriceLeft.sent())); !shown.isEmpty()) {
        QLabel* lv = textLabel(shown, 12, rewardStyle::rewardRed, true, row);
        lv->setAttribute(Qt::WA_TransparentForMouseEvents);
        level->addWidget(lv);
    }
    level->addStretch(1);
    text->addLayout(level);
    h->addLayout(text, 1);
    auto* remove = new PillButton(QStringLiteral("删除"), std::move(onDelete), row);
    remove->setObjectName(QStringLiteral("ocRewardDelete"));
    remove->setFixedSize(56, 26);
    remove->setPixelSize(12);
    remove->setColors(rewardStyle::greyButton, rewardStyle::greyButtonText);
    h->addWidget(remove, 0, Qt::AlignVCenter);
    return row;
}

void OCTopicRewardView::addReward() {
    const QString tid = logic() ? logic()->tid() : QString();
    // The adding page keeps this guarded pointer and not the settings page, so an add tapped there
    // is dropped quietly if the controller is gone.
    QPointer<TopicRewardLogic> l = logic();
    showCoveringPage(
        this,
        [tid, l](PanelClose close) -> QWidget* {
            return new AddOCTopicRewardView(
                tid,
                [l](QString id) {
                    if (l)
                        spawn(l->addOCReward(id));
                },
                std::move(close));
        },
        true);
}

// ---- the sticker reward editor

AddSuperTopicRewardView::AddSuperTopicRewardView(const QString& tid,
                                                 std::optional<TopicStickersModel> sticker, PanelClose close,
                                                 QWidget* parent)
    : QWidget(parent), _form(new StickerRewardForm(tid, std::move(sticker), this)), _close(std::move(close)) {
    // The form is a child of this widget and is destroyed with it, which is why the connections
    // below may use _form directly. Callbacks handed to other widgets guard it with a QPointer.
    setObjectName(QStringLiteral("AddSuperTopicRewardView"));
    fillBackground(this, rewardStyle::container());
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    QPushButton* save = barButton(QStringLiteral("保存"), rewardStyle::rewardRed, rewardStyle::onAccent);
    save->setObjectName(QStringLiteral("stickerSave"));
    // The result of save() isn't needed here: a refusal leaves the page open with its values, and
    // a success arrives through the saved signal.
    connect(save, &QPushButton::clicked, this, [this] { spawn(_form->save()); });
    PanelClose closing = _close;
    page->addWidget(publishTitleBar(QStringLiteral("添加奖励"), save, [closing] {
        if (closing)
            closing();
    }));

    auto* card = new QWidget(this);
    fillBackground(card, rewardStyle::card());
    auto* v = new QVBoxLayout(card);
    v->setContentsMargins(rewardStyle::sideMargin, 14, rewardStyle::sideMargin, 14);
    v->setSpacing(10);
    v->addWidget(textLabel(QStringLiteral("贴纸奖励"), 16, rewardStyle::ink(), true, card));
    auto* nameHead = new QHBoxLayout;
    nameHead->addWidget(textLabel(QStringLiteral("贴纸名称"), 14, rewardStyle::ink(), card));
    _counter = textLabel(QString(), 12, rewardStyle::muted(), card);
    _counter->setObjectName(QStringLiteral("stickerNameCount"));
    nameHead->addWidget(_counter);
    nameHead->addStretch(1);
    v->addLayout(nameHead);
    _name = new QLineEdit(card);
    _name->setObjectName(QStringLiteral("stickerName"));
    _name->setPlaceholderText(QStringLiteral("请填写名称"));
    limitCharacters(_name, 6);
    // Filled before textChanged is connected, so putting in the stored name doesn't run through
    // setName() and a rebuild.
    _name->setText(_form->name());
    _name->setFixedHeight(40);
    connect(_name, &QLineEdit::textChanged, this, [this](const QString& t) { _form->setName(t); });
    v->addWidget(_name);

    auto* pictureHead = new QHBoxLayout;
    pictureHead->addWidget(textLabel(QStringLiteral("贴纸原图"), 14, rewardStyle::ink(), card));
    _pictureCount = textLabel(QString(), 12, rewardStyle::muted(), card);
    _pictureCount->setObjectName(QStringLiteral("stickerPictureCount"));
    pictureHead->addWidget(_pictureCount);
    pictureHead->addStretch(1);
    v->addLayout(pictureHead);
    // The box keeps its 86 by 86 whether it holds the picture or the add tile, so the rows below
    // don't jump when rebuild() swaps them.
    _picture = new QWidget(card);
    _picture->setFixedSize(86, 86);
    // A layout constructed with a widget as its parent installs itself there, so the pointer
    // needn't be kept.
    new QVBoxLayout(_picture);
    _picture->layout()->setContentsMargins(0, 0, 0, 0);
    v->addWidget(_picture);

    // The tap area spans the whole row; the caption, value and arrow inside let the mouse through
    // to it.
    _dayRow = new TapArea([this] { openDayPicker(); }, card);
    _dayRow->setObjectName(QStringLiteral("stickerDayRow"));
    _dayRow->setCursor(Qt::PointingHandCursor);
    _dayRow->setFixedHeight(44);
    auto* dh = new QHBoxLayout(_dayRow);
    dh->setContentsMargins(0, 0, 0, 0);
    QLabel* dayCaption =
        textLabel(QStringLiteral("累计签到天数可领取该奖励"), 14, rewardStyle::ink(), _dayRow);
    dayCaption->setAttribute(Qt::WA_TransparentForMouseEvents);
    dh->addWidget(dayCaption);
    dh->addStretch(1);
    _day = textLabel(QString(), 14, rewardStyle::ink(), _dayRow);
    _day->setObjectName(QStringLiteral("stickerDay"));
    _day->setAttribute(Qt::WA_TransparentForMouseEvents);
    dh->addWidget(_day);
    auto* arrow = new GlyphIcon(LineIcon::chevron, 14, _dayRow);
    arrow->setColor(rewardStyle::muted());
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    dh->addWidget(arrow);
    v->addWidget(_dayRow);
    page->addWidget(card);
    page->addStretch(1);

    connect(_form, &StickerRewardForm::changed, this, [this] { rebuild(); });
    // Closing can destroy this page and its _close member with it, so the callback goes through
    // callCopy and isn't called on the member directly.
    connect(_form, &StickerRewardForm::saved, this, [this] { callCopy(_close); });
    // The counters and the day label were created empty, and this first pass fills them.
    rebuild();
}

void AddSuperTopicRewardView::openDayPicker() {
    // The picker may still answer after the editor has gone, so its callback holds the form by a
    // guarded pointer.
    QPointer<StickerRewardForm> form = _form;
    PanelPickers::showSinglePicker(
        this, StickerRewardForm::dayOptions(),
        [form](const QString& value, int index) {
            qDebug().noquote() << QStringLiteral("sticker day chosen: ") + value + QLatin1Char(' ') +
                                      QString::number(index);
            if (form)
                form->chooseDay(value);
        },
        _form->dayLabel());
}

void AddSuperTopicRewardView::rebuild() {
    // Runs on every change of the form. A three-character name gives "(3/6)", and the picture's
    // count is "(0/1)" or "(1/1)".
    _counter->setText(QStringLiteral("(") + QString::number(_form->nameLength()) + QStringLiteral("/6)"));
    _pictureCount->setText(QStringLiteral("(") + QString::number(_form->banner().isEmpty() ? 0 : 1) +
                           QStringLiteral("/1)"));
    _day->setText(_form->dayLabel());
    // The comparison ends a loop: setText() fires textChanged, which calls setName(), which emits
    // changed and comes back here, where the texts now agree. It also spares the cursor, which
    // setText() would move to the end on every keystroke.
    if (_name->text() != _form->name())
        _name->setText(_form->name());
    QLayout* box = _picture->layout();
    // The box shows one thing at a time, so the old picture or tile is taken out before the new
    // one goes in.
    clearLayout(box);
    QPointer<StickerRewardForm> form = _form;
    if (!_form->banner().isEmpty()) {
        auto* holder = new QWidget(_picture);
        holder->setObjectName(QStringLiteral("stickerPicture"));
        QWidget* image = ImageHelper::loadWHCirImage(imageUrl(_form->banner()), 86, 86, 6);
        // The picture is placed by hand, without a layout, so that the clear button can lie over
        // it.
        image->setParent(holder);
        image->setGeometry(0, 0, 86, 86);
        auto* clear = new PillButton(
            QStringLiteral("×"),
            [form] {
                // clearBanner() emits changed, which rebuilds this box while the tap is still
                // being handled. Code added after it must not use the holder or the button.
                if (form)
                    form->clearBanner();
            },
            holder);
        clear->setObjectName(QStringLiteral("stickerPictureClear"));
        clear->setColors(rewardStyle::receivedGrey, rewardStyle::onAccent);
        // The button spans 64 to 84 across and 2 to 22 down, which leaves 2 pixels to the top and
        // right edges of the 86 pixel picture.
        clear->setGeometry(64, 2, 20, 20);
        box->addWidget(holder);
    } else {
        // During an upload the tile carries a progress text and its tap does nothing; the changed
        // signals at the start and end of the upload switch it over.
        auto* add = new DashedAddTile(_form->uploading() ? QStringLiteral("上传中...") : QString(), _picture);
        add->setObjectName(QStringLiteral("stickerPictureAdd"));
        connect(add, &DashedAddTile::tapped, this, [form] {
            if (form && !form->uploading())
                spawn(form->pickBanner());
        });
        box->addWidget(add);
    }
}

// ---- adding OC designs

AddOCTopicRewardView::AddOCTopicRewardView(const QString& tid, std::function<void(QString)> onAdd,
                                           PanelClose close, QWidget* parent)
    : QWidget(parent), _tid(tid) {
    setObjectName(QStringLiteral("AddOCTopicRewardView"));
    fillBackground(this, rewardStyle::card());
    const QString tag = OCTopicRewardLogic::choicesTag(tid);
    // The list of choices is registered here unless one already exists under this tag. _ownsList
    // records which case it was, so the destructor removes just what this page put in.
    if (!di().isRegistered<OCTopicRewardLogic>(tag)) {
        di().lazyPut<OCTopicRewardLogic>(
            [tid] { return std::make_unique<OCTopicRewardLogic>(tid, QStringLiteral("TIPICOCMEDESIGN")); },
            tag);
        _ownsList = true;
    }
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(publishTitleBar(QStringLiteral("添加奖励"), nullptr, [close] {
        if (close)
            close();
    }));
    OCDesignCardOptions co;
    co.mode = QStringLiteral("3");
    co.onAdd = [onAdd](QString id) {
        // Calling an empty std::function throws, so a page built without onAdd ignores the tap
        // instead.
        if (onAdd)
            onAdd(id);
    };
    RowSpec<ManageOcDesignModel> rows{
        [co](int) -> BoundRow<ManageOcDesignModel>* { return new OCDesignCard(co); }};
    RefreshListOptions<ManageOcDesignModel> o;
    o.tag = tag;
    o.isShowMore = false;
    // A tap on the row opens the design, while adding goes through the card's own onAdd.
    o.onItemClick = [](const ManageOcDesignModel& m, int) { openRewardDesign(ValueUtil::shownText(m.id)); };
    page->addWidget(buildRefreshList<ManageOcDesignModel, OCTopicRewardLogic>(std::move(rows), std::move(o)),
                    1);
}

AddOCTopicRewardView::~AddOCTopicRewardView() {
    // A list that was registered before this page came stays for its owner. Removing the page's
    // own list means that the next adding page registers a new one.
    if (_ownsList)
        di().remove<OCTopicRewardLogic>(OCTopicRewardLogic::choicesTag(_tid));
}

OCTopicRewardLogic* AddOCTopicRewardView::list() const {
    return di().find<OCTopicRewardLogic>(OCTopicRewardLogic::choicesTag(_tid));
}

// ---- registration

namespace {

void bindSuperTopicReward(const RouteInfo& route) {
    const QString tid = routeParameter(route, QStringLiteral("id"));
    // The factories run later than this call, so they hold copies of the route and the id. Both
    // tags are built from the same id that the page reads from the route, which is how the page
    // finds its controllers.
    di().lazyPut<TopicRewardLogic>([route] { return TopicRewardLogic::fromRoute(route); },
                                   TopicRewardLogic::tagFor(tid));
    di().lazyPut<SuperTopicRewardLogic>([tid] { return std::make_unique<SuperTopicRewardLogic>(tid); },
                                        SuperTopicRewardLogic::tagFor(tid));
}

void bindOCTopicReward(const RouteInfo& route) {
    const QString tid = routeParameter(route, QStringLiteral("id"));
    // Without a command the list uses the default and holds the rewards already set. The list of
    // choices isn't bound here; the adding page registers it when needed.
    di().lazyPut<OCTopicRewardLogic>([tid] { return std::make_unique<OCTopicRewardLogic>(tid); },
                                     OCTopicRewardLogic::rewardsTag(tid));
    di().lazyPut<TopicRewardLogic>([route] { return TopicRewardLogic::fromRoute(route); },
                                   TopicRewardLogic::tagFor(tid));
}

// Enters the two bindings and the two page factories in the registry. The returned value has no
// meaning of its own; it lets the call initialise a constant below.
bool registerTopicRewardPages() {
    PageRegistry::instance().addBinding(BindingName::SuperTopicRewardBinding, &bindSuperTopicReward);
    PageRegistry::instance().addBinding(BindingName::OCTopicRewardBinding, &bindOCTopicReward);
    // The page's constructor looks up its controller by tag, so the binding for the same route has
    // to come before this factory.
    registerPage(PageName::SuperTopicRewardView, [](const RouteInfo& route) -> QWidget* {
        return new SuperTopicRewardView(routeParameter(route, QStringLiteral("id")));
    });
    registerPage(PageName::OCTopicRewardView, [](const RouteInfo& route) -> QWidget* {
        return new OCTopicRewardView(routeParameter(route, QStringLiteral("id")));
    });
    return true;
}

// Initialising this namespace-scope constant is what runs the registration, with no explicit call
// elsewhere in this code. Removing it as an unread variable would take both pages out of the
// registry.
const bool kTopicRewardPages = registerTopicRewardPages();

} // namespace

} // namespace kavri

#include "moc_topic_reward_view.cpp"

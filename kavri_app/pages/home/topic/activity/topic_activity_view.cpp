/*
 * Builds two pages for a topic: its list of activities, with adding, editing and deleting, and the
 * form for one activity. The pages hold widgets, while the values live in logic objects: taps,
 * typing and pickers call setters or spawn coroutines there, and the form repaints itself from the
 * logic in rebuild(). The form's build functions run once, in page order, and set the pointers
 * rebuild() dereferences, so rebuild() has to come after them. The list page opens the form by
 * route, with a kind for a new activity or with arguments for an existing one. The bindings and
 * page factories at the end are registered during static initialisation and meet through the
 * dependency container.
 */
#include "kavri_app/pages/home/topic/activity/topic_activity_view.h"
#include "kavri_app/component/util/character_limit.h"
#include "kavri_app/component/widgets/emoji_plain_edit.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/dialogs/document_dialog.h"
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/logic/activity_logic.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/activity_widgets.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/component/widgets/small_controls.h"
#include "kavri_app/component/widgets/topic_cards.h"
#include "kavri_app/component/widgets/upload_strip.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_pickers.h"
#include "kavri_app/framework/ui/window_sheet.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/topic_manage_style.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/route_builder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace activityStyle = topic_manage_style;

// Wrapping lets the long hints of the date and state sections grow downwards instead of forcing
// the form wider.
QLabel* activityNote(const QString& text, QWidget* parent) {
    QLabel* l = textLabel(text, 12, activityStyle::muted(), parent);
    l->setWordWrap(true);
    return l;
}

// A kind of activity in the kind sheet.
TapArea* activityKindTile(const QString& title, const QString& line, std::function<void()> onTap) {
    // Made without a parent: adding it to the sheet's layout gives it one.
    auto* tile = new TapArea(std::move(onTap));
    // The caption is part of the object name, so changing the visible text also changes the name
    // the tile is found by.
    tile->setObjectName(QStringLiteral("activityKind_") + title);
    tile->setCursor(Qt::PointingHandCursor);
    fillBackground(tile, activityStyle::container());
    auto* v = new QVBoxLayout(tile);
    v->setContentsMargins(14, 12, 14, 12);
    v->setSpacing(4);
    QLabel* t = textLabel(title, 15, activityStyle::ink(), true, tile);
    // The labels let the mouse through, so a tap on the text reaches the tile's handler instead of
    // stopping at the label.
    t->setAttribute(Qt::WA_TransparentForMouseEvents);
    v->addWidget(t);
    QLabel* l = textLabel(line, 12, activityStyle::muted(), tile);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    v->addWidget(l);
    return tile;
}

// The on/off state is given to the switch when it is constructed, so a change of state is shown by
// putting a new switch in the holder. rebuild() calls this on each pass, whether or not the state
// changed.
void replaceActivitySwitch(QWidget* holder, bool on) {
    // Only the holder's direct children are taken; whatever a switch contains is destroyed along
    // with it.
    for (QWidget* old : holder->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // deleteLater() acts only once control is back in the event loop, so the old switch is
        // hidden at once. Otherwise it could be drawn together with its successor for a moment.
        old->hide();
        old->deleteLater();
    }
    SwitchIconOptions o;
    // The sizes fit together: a knob of 20 with a padding of 2 above and below gives the height of
    // 24, and 44 by 24 is also the fixed size of the holder.
    o.width = 44;
    o.height = 24;
    o.knobSize = 20;
    o.padding = 2;
    auto* s = new CustomSwitchIcon(on, o, holder);
    s->setObjectName(on ? QStringLiteral("clockInSwitchOn") : QStringLiteral("clockInSwitchOff"));
    // The holder has no layout, so the switch is placed by hand.
    s->setGeometry(0, 0, 44, 24);
    // The switch only displays the state. Clicks pass through it and its holder to the clock-in
    // row, whose handler tells the logic.
    s->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A child added to a parent that is already visible stays hidden until it is shown explicitly,
    // which is the case in later rebuilds.
    s->show();
}

} // namespace

// ---- the management page

TopicActivityManagementView::TopicActivityManagementView(TopicActivityManagementLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("TopicActivityManagementView"));
    fillBackground(this, activityStyle::container());
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(publishTitleBar(QStringLiteral("创办活动")));

    // The whole row is the button; its labels and chevron are made transparent to the mouse so
    // that a tap anywhere on it opens the kind sheet.
    auto* row = new TapArea([this] { openKindSheet(); }, this);
    row->setObjectName(QStringLiteral("addActivityRow"));
    row->setCursor(Qt::PointingHandCursor);
    row->setFixedHeight(52);
    fillBackground(row, activityStyle::card());
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(activityStyle::sideMargin, 0, activityStyle::sideMargin, 0);
    QLabel* caption = textLabel(QStringLiteral("已设置活动"), 15, activityStyle::ink(), true, row);
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(caption);
    h->addStretch(1);
    QLabel* add = textLabel(QStringLiteral("添加活动"), 13, activityStyle::rewardRed, row);
    add->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(add);
    auto* chevron = new GlyphIcon(LineIcon::chevron, 14, row);
    chevron->setColor(activityStyle::rewardRed);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(chevron);
    _addRow = row;
    page->addWidget(row);
    page->addSpacing(8);

    // The card callbacks are kept in the list's options and may be called after this page is
    // destroyed; the guarded pointer turns such a call into nothing.
    QPointer<TopicActivityManagementView> self(this);
    ActivitiesCardOptions co;
    co.manage = true;
    co.onEdit = [self](const ActivityListModel& a) {
        if (self)
            self->edit(a);
    };
    co.onDelete = [self](QString id) {
        if (self)
            self->askRemove(id);
    };
    // The options are captured by value because the row factory is used long after this
    // constructor's local variable is gone. The cards are built from that copy.
    RowSpec<ActivityListModel> rows{
        [co](int) -> BoundRow<ActivityListModel>* { return new ActivitiesCard(co); }};
    RefreshListOptions<ActivityListModel> o;
    // This tag has to equal the one bindTopicActivityManagement() registers the ActivityLogic
    // under. Both come from listTagFor(), so a change to the tag's form belongs there and not
    // here.
    o.tag = logic ? logic->listTag() : QString();
    o.isShowEmpty = false;
    o.isShowLoading = false;
    o.isShowMore = false;
    // Over a whole window the cards keep a column's width, centred.
    auto* band = new QHBoxLayout;
    band->setContentsMargins(0, 0, 0, 0);
    QWidget* list = buildRefreshList<ActivityListModel, ActivityLogic>(std::move(rows), std::move(o));
    list->setMaximumWidth(activityStyle::columnWidth);
    band->addWidget(list, 1);
    page->addLayout(band, 1);
    // The list loads nothing by itself: the page starts its first page.
    if (ActivityLogic* list = logic ? di().find<ActivityLogic>(logic->listTag()) : nullptr)
        spawn(list->refreshData());
}

void TopicActivityManagementView::openKindSheet() {
    QPointer<TopicActivityManagementView> self(this);
    // The sheet's content is a builder rather than a finished widget, because the same content
    // serves two presenters: showPanelSheetFor() is tried first, and WindowSheet takes over when
    // it answers false.
    const PanelBuilder build = [self](PanelClose close) -> QWidget* {
        auto* sheet = new DialogSurface(activityStyle::card(), 12, 0);
        sheet->setObjectName(QStringLiteral("activityKindSheet"));
        auto* v = new QVBoxLayout(sheet);
        v->setContentsMargins(activityStyle::sideMargin, 14, activityStyle::sideMargin, 24);
        v->setSpacing(12);
        auto* head = new QHBoxLayout;
        head->addWidget(textLabel(QStringLiteral("活动类型"), 16, activityStyle::ink(), true, sheet));
        head->addStretch(1);
        auto* shut = new TapArea(close, sheet);
        shut->setObjectName(QStringLiteral("activityKindClose"));
        shut->setCursor(Qt::PointingHandCursor);
        auto* sl = new QHBoxLayout(shut);
        sl->setContentsMargins(0, 0, 0, 0);
        QLabel* shutText = textLabel(QStringLiteral("关闭"), 13, activityStyle::muted(), shut);
        shutText->setAttribute(Qt::WA_TransparentForMouseEvents);
        sl->addWidget(shutText);
        head->addWidget(shut);
        v->addLayout(head);
        // Makes the tap handler for one kind. It copies the group, the close function and the
        // guarded page, as the handler runs after this builder has returned.
        const auto choose = [self, close](const QString& group) {
            return [self, close, group] {
                // The sheet is closed first, so that the rules document of chooseKind() does not
                // open on top of it.
                if (close)
                    close();
                if (self)
                    self->chooseKind(group);
            };
        };
        // The two group values go into the editor's route as they stand. Only "normal" makes
        // rebuild() show the clock-in row; with "unlimited" that row stays hidden.
        v->addWidget(activityKindTile(QStringLiteral("作品投稿"),
                                      QStringLiteral("用户需要投稿作品才能参与活动"),
                                      choose(QStringLiteral("normal"))));
        v->addWidget(activityKindTile(QStringLiteral("不限形式"),
                                      QStringLiteral("用户发布作品或发布动态均可参与"),
                                      choose(QStringLiteral("unlimited"))));
        return sheet;
    };
    // Neither a drag nor a tap beside it closes the sheet: only "关闭", a kind or the back keys.
    if (!showPanelSheetFor(this, build))
        WindowSheet::show(this, build,
                          {.scrollControlled = false, .dismissible = false, .closesOnBack = true});
}

// A new activity passes through the rules document first: the editor is opened in the callback
// given to the dialog, not by the choice of a kind.
void TopicActivityManagementView::chooseKind(const QString& groupId) {
    // The topic id is copied now, so the callback needs neither this page nor its logic when it
    // runs. Without a logic the id is empty.
    const QString tid = _logic ? _logic->id() : QString();
    showGeneralDocumentDialog(
        this, QStringLiteral("墨舟平台活动举办须知"), QStringLiteral("17"), [tid, groupId] {
            navigation().toNamed(
                routeText(QStringLiteral("/topic/createActivity"),
                          {{QStringLiteral("id"), tid}, {QStringLiteral("groupId"), groupId}}));
        });
}

// Unlike chooseKind(), this skips the rules document and puts no groupId in the route; what is
// known of the activity travels in the arguments built by editArguments().
void TopicActivityManagementView::edit(const ActivityListModel& activity) {
    const QString tid = _logic ? _logic->id() : QString();
    navigation().toNamed(routeText(QStringLiteral("/topic/createActivity"), {{QStringLiteral("id"), tid}}),
                         TopicActivityManagementLogic::editArguments(tid, activity));
}

void TopicActivityManagementView::askRemove(const QString& activityId) {
    // The logic is captured instead of the page: a confirmation still removes the activity if this
    // view has gone, and does nothing if the logic has gone.
    QPointer<TopicActivityManagementLogic> logic = _logic;
    showConfirmDialog(this, QStringLiteral("确认将这个活动删除？"), [logic, activityId] {
        if (logic)
            spawn(logic->remove(activityId));
    });
}

// ---- the editor

TopicCreateActivityView::TopicCreateActivityView(TopicCreateActivityLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("TopicCreateActivityView"));
    fillBackground(this, activityStyle::container());
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    QPushButton* save = barButton(QStringLiteral("保存"), activityStyle::rewardRed, activityStyle::onAccent);
    save->setObjectName(QStringLiteral("activitySave"));
    // The result of save() is not used here. The page is closed by the logic's saved signal, which
    // is connected where the page is registered.
    connect(save, &QPushButton::clicked, this, [this] {
        if (_logic)
            spawn(_logic->save());
    });
    page->addWidget(publishTitleBar(QStringLiteral("添加活动"), save));
    // formScroll() fills this pointer in through its first argument, so the column may only be
    // used after that call.
    QVBoxLayout* column = nullptr;
    QScrollArea* scroll = formScroll(&column, this);
    page->addWidget(scroll, 1);
    column->setContentsMargins(activityStyle::sideMargin, 12, activityStyle::sideMargin,
                               activityStyle::bottomGap);
    column->setSpacing(10);
    // The scroll area's inner widget is the parent handed to the sections, so they scroll together
    // and share its maximum width.
    QWidget* body = scroll->widget();
    // Over a whole window the form keeps a column's width.
    body->setMaximumWidth(activityStyle::columnWidth);
    scroll->setAlignment(Qt::AlignHCenter);
    dropFocusOnOutsideTap(this);
    // The order of these calls is the order of the sections on the page, since each of them
    // appends to the same column.
    buildCover(column, body);
    buildTitleFields(column, body);
    buildDetailPictures(column, body);
    // Clock-in is for ordinary activities; the result pictures for a finished one.
    buildClockIn(column, body);
    buildDates(column, body);
    buildStateButtons(column, body);
    buildResultSection(column, body);
    // Takes up the spare height, so a form shorter than the window stays at the top instead of
    // being spread out.
    column->addStretch(1);

    // Changes in the logic repaint the whole form; there are no separate updates for single
    // fields.
    if (logic)
        follow(logic, this, [this] { rebuild(); });
    // The first fill. Until now the counters, the dates and the state colours are unset, as the
    // build functions leave them to rebuild(). With a null logic this returns at once and they
    // stay blank.
    rebuild();
}

void TopicCreateActivityView::buildCover(QVBoxLayout* column, QWidget* body) {
    _cover = new CoverBox(QStringLiteral("点击设置活动封面"), 2.0 / 3.0, 0, 100000, body);
    _cover->setObjectName(QStringLiteral("activityCover"));
    // Taps are ignored while a cover is being uploaded, so a second one cannot be picked over it;
    // rebuild() shows that time as busy.
    connect(_cover, &CoverBox::tapped, this, [this] {
        if (_logic && !_logic->coverUploading())
            spawn(_logic->packBanner());
    });
    column->addWidget(_cover);
    column->addWidget(textLabel(QStringLiteral("点击设置活动封面"), 12, activityStyle::muted(), body), 0,
                      Qt::AlignHCenter);
}

void TopicCreateActivityView::buildTitleFields(QVBoxLayout* column, QWidget* body) {
    // Starts empty because the caption contains the live count, which rebuild() writes.
    _titleLabel = textLabel(QString(), 14, activityStyle::ink(), true, body);
    column->addWidget(_titleLabel);
    _title = new QLineEdit(body);
    _title->setObjectName(QStringLiteral("activityTitle"));
    _title->setPlaceholderText(QStringLiteral("暂无标题"));
    // The limit counts characters, as titleLength() does, and not UTF-16 units. QLineEdit's own
    // maxLength would count an emoji outside the basic plane as two.
    limitCharacters(_title, TopicCreateActivityLogic::kTitleMax);
    _title->setFixedHeight(50);
    // The text is set before the signal is connected, so the initial fill is not reported to the
    // logic as an edit. The description below is handled in the same order.
    _title->setText(_logic ? _logic->title() : QString());
    connect(_title, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (_logic)
            _logic->setTitle(t);
    });
    column->addWidget(_title);
    _descriptionLabel = textLabel(QString(), 14, activityStyle::ink(), true, body);
    column->addWidget(_descriptionLabel);
    _description = new EmojiPlainEdit(body);
    _description->setObjectName(QStringLiteral("activityDescription"));
    _description->setPlaceholderText(QStringLiteral("暂无介绍"));
    _description->setFixedHeight(120);
    _description->setText(_logic ? _logic->description() : QString());
    // The signal of a plain text edit carries no text, so the handler reads the field itself. With
    // a limit of 100, a paste that makes the text 105 characters long is cut back to 100 before
    // the logic hears of it.
    connect(_description, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = _description->text();
        if (characterCount(t) > TopicCreateActivityLogic::kDescriptionMax) {
            // Typed past the limit: the extra characters do not go in.
            QSignalBlocker block(_description);
            // The signals are blocked around this call, otherwise setting the shorter text would
            // enter this same handler again. The block ends with the inner scope, and the logic is
            // then given the cut text once.
            _description->setText(firstCharacters(t, TopicCreateActivityLogic::kDescriptionMax));
            // Replacing the whole text loses the cursor's place, so it is put at the end, where
            // typing can go on.
            _description->moveCursor(QTextCursor::End);
        }
        if (_logic)
            _logic->setDescription(_description->text());
    });
    column->addWidget(_description);
}

void TopicCreateActivityView::buildDetailPictures(QVBoxLayout* column, QWidget* body) {
    _detailLabel = textLabel(QString(), 14, activityStyle::ink(), true, body);
    column->addWidget(_detailLabel);
    column->addWidget(activityNote(QStringLiteral("(1242*2688px多张) 每张最大5M"), body));
    _detailStrip = pictureStrip(_logic ? _logic->detailImages() : nullptr, false, body);
    _detailStrip->setObjectName(QStringLiteral("detailStrip"));
    column->addWidget(_detailStrip);
}

void TopicCreateActivityView::buildClockIn(QVBoxLayout* column, QWidget* body) {
    // setIsClockIn() is called without a value: the view does not say which state it wants, and
    // the switch shows whatever isCheckIn() answers in the next rebuild.
    auto* clockRow = new TapArea(
        [this] {
            if (_logic)
                _logic->setIsClockIn();
        },
        body);
    clockRow->setObjectName(QStringLiteral("clockInRow"));
    clockRow->setCursor(Qt::PointingHandCursor);
    clockRow->setFixedHeight(48);
    auto* ch = new QHBoxLayout(clockRow);
    ch->setContentsMargins(0, 0, 0, 0);
    QLabel* clockCaption = textLabel(QStringLiteral("开放打卡"), 14, activityStyle::ink(), true, clockRow);
    clockCaption->setAttribute(Qt::WA_TransparentForMouseEvents);
    ch->addWidget(clockCaption);
    ch->addStretch(1);
    // A fixed place in the row for the switch. The switch inside is exchanged on rebuilds while
    // the holder, and with it the row's layout, stays.
    _clockSwitchHolder = new QWidget(clockRow);
    _clockSwitchHolder->setFixedSize(44, 24);
    _clockSwitchHolder->setAttribute(Qt::WA_TransparentForMouseEvents);
    ch->addWidget(_clockSwitchHolder);
    _clockInRow = clockRow;
    column->addWidget(clockRow);
    _clockInItems = new QWidget(body);
    _clockInItems->setObjectName(QStringLiteral("clockInItems"));
    auto* items = new QVBoxLayout(_clockInItems);
    items->setContentsMargins(0, 0, 0, 0);
    items->setSpacing(8);
    // The numbers 0 to 3 have to be used in this order. They index the units and the setters in
    // openClockInPicker() and the values in rebuild(), and the unit given here must match the one
    // in openClockInPicker().
    items->addWidget(clockInItem(0, QStringLiteral("打卡时间"), QStringLiteral("设置单次打卡持续时间"),
                                 QStringLiteral("天")));
    items->addWidget(clockInItem(1, QStringLiteral("投稿次数"), QStringLiteral("设置单次打卡需要投稿次数"),
                                 QStringLiteral("次")));
    items->addWidget(clockInItem(2, QStringLiteral("打卡总次数"), QStringLiteral("设置活动期间打卡次数"),
                                 QStringLiteral("次")));
    items->addWidget(
        clockInItem(3, QStringLiteral("补卡次数"), QStringLiteral("设置补卡次数"), QStringLiteral("次")));
    column->addWidget(_clockInItems);
}

void TopicCreateActivityView::buildDates(QVBoxLayout* column, QWidget* body) {
    column->addWidget(textLabel(QStringLiteral("开始时间~结束时间"), 14, activityStyle::ink(), true, body));
    column->addWidget(activityNote(
        QStringLiteral("活动开始时间为「征集投稿期」，该时段可正常提交作品；活动结束时间为「评选开启期」，"
                       "该时段将关闭投稿通道，仅进行评选操作～"),
        body));
    auto* dates = new QWidget(body);
    fillBackground(dates, activityStyle::card());
    dates->setFixedHeight(44);
    auto* dh = new QHBoxLayout(dates);
    dh->setContentsMargins(12, 0, 12, 0);
    _start = new TapArea([this] { openStartPicker(); }, dates);
    _start->setObjectName(QStringLiteral("activityStart"));
    _start->setCursor(Qt::PointingHandCursor);
    auto* sl = new QHBoxLayout(_start);
    sl->setContentsMargins(0, 0, 0, 0);
    _startText = textLabel(QString(), 14, activityStyle::ink(), _start);
    _startText->setAttribute(Qt::WA_TransparentForMouseEvents);
    sl->addWidget(_startText);
    dh->addWidget(_start, 1);
    dh->addWidget(textLabel(QStringLiteral("至"), 14, activityStyle::muted(), dates));
    // No cursor is chosen here, unlike for the start, because it depends on the clock-in setting
    // and is set in rebuild().
    _end = new TapArea([this] { openEndPicker(); }, dates);
    _end->setObjectName(QStringLiteral("activityEnd"));
    auto* el = new QHBoxLayout(_end);
    el->setContentsMargins(0, 0, 0, 0);
    _endText = textLabel(QString(), 14, activityStyle::ink(), _end);
    _endText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    _endText->setAttribute(Qt::WA_TransparentForMouseEvents);
    el->addWidget(_endText);
    dh->addWidget(_end, 1);
    column->addWidget(dates);
}

void TopicCreateActivityView::buildStateButtons(QVBoxLayout* column, QWidget* body) {
    column->addWidget(textLabel(QStringLiteral("目前活动状态"), 14, activityStyle::ink(), true, body));
    column->addWidget(
        activityNote(QStringLiteral("若需结束活动，请手动点击「已结束」按钮，并上传「结果公示」图片，"
                                    "确认保存后即完成活动收尾～"),
                     body));
    auto* states = new QHBoxLayout;
    states->setSpacing(8);
    // The position in this list is the state's value: "未开始" is "0", "征集中" is "1", "评选中" is "2" and
    // "已结束" is "3". Reordering the names would therefore change what a button stores, and the
    // result section depends on "3".
    const QStringList stateNames{QStringLiteral("未开始"), QStringLiteral("征集中"), QStringLiteral("评选中"),
                                 QStringLiteral("已结束")};
    for (int i = 0; i < stateNames.size(); ++i) {
        // Kept as a string of its own so that each button's handler has its own copy; the loop
        // counter is gone by the time of a click.
        const QString value = QString::number(i);
        auto* b = new PillButton(
            stateNames.at(i),
            [this, value] {
                if (_logic)
                    _logic->setState(value);
            },
            body);
        b->setObjectName(QStringLiteral("activityState") + value);
        b->setFixedHeight(32);
        b->setRadius(6);
        states->addWidget(b, 1);
        // Appended in the order of the values, because rebuild() takes the index in this list for
        // the state.
        _stateButtons << b;
    }
    column->addLayout(states);
}

void TopicCreateActivityView::buildResultSection(QVBoxLayout* column, QWidget* body) {
    // The label, the note and the strip sit in one container, so rebuild() can show or hide them
    // with a single call.
    _resultSection = new QWidget(body);
    _resultSection->setObjectName(QStringLiteral("resultSection"));
    auto* rv = new QVBoxLayout(_resultSection);
    rv->setContentsMargins(0, 0, 0, 0);
    rv->setSpacing(10);
    _resultLabel = textLabel(QString(), 14, activityStyle::ink(), true, _resultSection);
    rv->addWidget(_resultLabel);
    rv->addWidget(activityNote(QStringLiteral("(1242*2688px多张) 每张最大5M"), _resultSection));
    _resultStrip = pictureStrip(_logic ? _logic->resultImages() : nullptr, true, body);
    _resultStrip->setObjectName(QStringLiteral("resultStrip"));
    // pictureStrip() makes the strip a child of the form's body; it is moved here so that it
    // disappears together with the section.
    _resultStrip->setParent(_resultSection);
    rv->addWidget(_resultStrip);
    column->addWidget(_resultSection);
}

// An upload grid of the editor; "result" tells the result pictures from the introduction's.
UploadStrip* TopicCreateActivityView::pictureStrip(UploadSlots* pictures, bool result, QWidget* body) {
    // Nine pictures, the most the form takes, fill three rows of three.
    UploadStripOptions grid;
    grid.columns = 3;
    grid.spacing = 12;
    grid.radius = 6;
    grid.addTileBelow = TopicCreateActivityLogic::kMaxPictures;
    grid.canDrag = false;
    auto* strip = new UploadStrip(pictures, grid, body);
    // The flag is fixed when the strip is made: it decides which of the two coroutines an add
    // request starts, so both strips can share this code.
    connect(strip, &UploadStrip::addRequested, this, [this, result] {
        if (_logic)
            spawn(result ? _logic->addResultImage() : _logic->addDetailImage());
    });
    // The index is tested before the slot is read, because at() must not be given one out of
    // range. With two pictures, an index of 2 ends in the toast branch and reads nothing.
    connect(strip, &UploadStrip::unfinishedTapped, this, [pictures](int index) {
        // A failed picture is tried again; one still uploading only asks for patience.
        if (index >= 0 && index < pictures->count() && pictures->items().at(index).state == SlotState::failed)
            pictures->retry(index);
        else
            feedback().toast(QStringLiteral("等待图片上传完成"), ToastKind::Info);
    });
    return strip;
}

QWidget* TopicCreateActivityView::clockInItem(int row, const QString& label, const QString& hint,
                                              const QString& unit) {
    // Without a parent at first; adding the box to the layout of the clock-in items gives it one.
    auto* box = new QWidget;
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);
    v->addWidget(textLabel(label, 13, activityStyle::ink(), box));
    auto* tap = new TapArea([this, row] { openClockInPicker(row); }, box);
    tap->setObjectName(QStringLiteral("clockInItem") + QString::number(row));
    tap->setCursor(Qt::PointingHandCursor);
    tap->setFixedHeight(44);
    fillBackground(tap, activityStyle::card());
    auto* h = new QHBoxLayout(tap);
    h->setContentsMargins(12, 0, 12, 0);
    QLabel* value = textLabel(hint, 14, activityStyle::muted(), tap);
    // The hint and the unit are stored on the label so that rebuild() can compose its text without
    // knowing the rows: a value "3" with the unit "天" becomes "3天", and an empty value brings the
    // hint back.
    value->setProperty("hint", hint);
    value->setProperty("unit", unit);
    value->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(value, 1);
    auto* chevron = new GlyphIcon(LineIcon::chevron, 14, tap);
    chevron->setColor(activityStyle::muted());
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(chevron);
    v->addWidget(tap);
    // The position in this list is what rebuild() goes by, not the row number, so the rows have to
    // be created in ascending order.
    _clockInValues << value;
    return box;
}

// One picker serves the four clock-in rules; the row selects the unit, the present value and the
// setter.
void TopicCreateActivityView::openClockInPicker(int row) {
    if (!_logic || row < 0 || row > 3)
        return;
    // Each unit has to be a single UTF-16 unit long, because the callback takes exactly one off
    // the chosen text to get the number.
    static const char* const units[] = {"天", "次", "次", "次"};
    const QString unit = QString::fromUtf8(units[row]);
    const ActivityCheckIn& c = _logic->checkIn();
    // The current number gets its unit back before it is passed to the picker, so "7" is given as
    // "7天", the same form as the choices. An unset value is passed as an empty string.
    const QString current = row == 0 ? c.day : row == 1 ? c.frequency : row == 2 ? c.total : c.replaceTotal;
    QPointer<TopicCreateActivityLogic> logic = _logic;
    QPointer<TopicCreateActivityView> self(this);
    // Only row 3, the make-up clock-ins, asks for choices that include zero.
    PanelPickers::showSinglePicker(
        this, TopicCreateActivityLogic::pickerChoices(unit, row == 3),
        [logic, self, row](const QString& value, int) {
            if (!logic || value.isEmpty())
                return;
            // The page and the logic are checked separately: without the page there is no focus to
            // clear, yet the number is still stored.
            if (self) {
                // Out of the text fields before a number is set.
                self->_title->clearFocus();
                self->_description->clearFocus();
            }
            // Turns the picked text back into a bare number: "15天" becomes "15".
            const QString number = value.chopped(1);
            switch (row) {
            case 0:
                logic->setCheckInDay(number);
                break;
            case 1:
                logic->setCheckInFreq(number);
                break;
            case 2:
                logic->setCheckInTotal(number);
                break;
            // The default can only be row 3, as other values were turned away at the top of
            // openClockInPicker().
            default:
                logic->setCheckInReplaceTotal(number);
            }
        },
        current.isEmpty() ? QString() : current + unit);
}

void TopicCreateActivityView::openStartPicker() {
    QPointer<TopicCreateActivityLogic> logic = _logic;
    // The later bound is passed before the earlier one, so the choice runs from 1900 to 2100. The
    // picker is also given the current day.
    PanelPickers::showDatePicker(
        this,
        [logic](const PickerDate& d) {
            // The parts of a picked date can be absent, so they are all tested before being
            // dereferenced. An incomplete date leaves the start as it was.
            if (logic && d.year && d.month && d.day)
                logic->setStartDay(TopicCreateActivityLogic::dayText(QDate(*d.year, *d.month, *d.day)));
        },
        PickerDate{2100, 12, 31, {}, {}, {}}, PickerDate{1900, 1, 1, {}, {}, {}}, PickerDateMode::ymd,
        PickerDate::now());
}

void TopicCreateActivityView::openEndPicker() {
    // With clock-in on the end follows from the rules and is not picked.
    if (!_logic || _logic->isCheckIn())
        return;
    // The callback holds only the logic, so it does not depend on this view still being there when
    // the day is chosen.
    QPointer<TopicCreateActivityLogic> logic = _logic;
    PanelPickers::showDatePicker(
        this,
        [logic](const PickerDate& d) {
            if (logic && d.year && d.month && d.day)
                logic->setEndDay(TopicCreateActivityLogic::dayText(QDate(*d.year, *d.month, *d.day)));
        },
        PickerDate{2100, 12, 31, {}, {}, {}}, PickerDate{1900, 1, 1, {}, {}, {}}, PickerDateMode::ymd,
        PickerDate::now());
}

// Writes the logic's whole state into the widgets. It runs after any change the logic reports,
// also while the user is typing, so it must not disturb a field that already shows the right text.
void TopicCreateActivityView::rebuild() {
    if (!_logic)
        return;
    TopicCreateActivityLogic* l = _logic;
    // An unset cover is passed on as an empty address rather than run through imageUrl().
    _cover->setUrl(l->banner().isEmpty() ? QString() : imageUrl(l->banner()));
    _cover->setBusy(l->coverUploading());
    // The 22 here, like the 100 for the description, is written out and has to be changed together
    // with kTitleMax and kDescriptionMax.
    _titleLabel->setText(QStringLiteral("活动标题(") + QString::number(l->titleLength()) +
                         QStringLiteral("/22)"));
    // Setting even the same text would send the cursor to the end of the line. Without this test,
    // typing in the middle of a title would jump after each letter.
    if (_title->text() != l->title())
        _title->setText(l->title());
    _descriptionLabel->setText(QStringLiteral("活动介绍(") + QString::number(l->descriptionLength()) +
                               QStringLiteral("/100)"));
    if (_description->text() != l->description()) {
        // Text that comes from the logic must not return to it as an edit; with the signals
        // blocked, the handler that cuts and stores the description does not run.
        QSignalBlocker block(_description);
        _description->setText(l->description());
    }
    _detailLabel->setText(QStringLiteral("介绍详情图(") + QString::number(l->detailImages()->count()) +
                          QStringLiteral("/9)"));
    // The row depends on the kind, while the items below it depend on isCheckIn() alone.
    _clockInRow->setVisible(l->groupId() == QLatin1String("normal"));
    replaceActivitySwitch(_clockSwitchHolder, l->isCheckIn());
    _clockInItems->setVisible(l->isCheckIn());
    const ActivityCheckIn& c = l->checkIn();
    // The same order as the rows 0 to 3 created in buildClockIn().
    const QStringList values{c.day, c.frequency, c.total, c.replaceTotal};
    for (int i = 0; i < _clockInValues.size() && i < values.size(); ++i) {
        QLabel* v = _clockInValues.at(i);
        const bool empty = values.at(i).isEmpty();
        v->setText(empty ? v->property("hint").toString() : values.at(i) + v->property("unit").toString());
        QPalette pal = v->palette();
        // WindowText is the colour role a QLabel draws plain text with. A hint is muted and a real
        // value has the ink colour, so the two can be told apart.
        pal.setColor(QPalette::WindowText, empty ? activityStyle::muted() : activityStyle::ink());
        v->setPalette(pal);
    }
    // Grey needs both an empty text and the flag. A missing date is then muted as a prompt to pick
    // one, while the "-" of a computed end keeps the normal colour, as there is nothing to pick.
    const auto paint = [](QLabel* label, const QString& text, const QString& placeholder, bool grey) {
        label->setText(text.isEmpty() ? placeholder : text);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText,
                     text.isEmpty() && grey ? activityStyle::muted() : activityStyle::ink());
        label->setPalette(pal);
    };
    paint(_startText, l->startDay(), QStringLiteral("请选择开始时间"), true);
    const QString end = l->showEndDay();
    if (l->isCheckIn())
        paint(_endText, end, QStringLiteral("-"), false);
    else
        paint(_endText, end, QStringLiteral("请选择结束时间"), true);
    // The arrow matches openEndPicker(), which ignores taps while clock-in is on.
    _end->setCursor(l->isCheckIn() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    for (int i = 0; i < _stateButtons.size(); ++i) {
        // The cast relies on buildStateButtons() putting nothing but PillButtons into this list.
        auto* b = static_cast<PillButton*>(_stateButtons.at(i));
        // The index is compared as text, so state "2" marks the third button. A state outside "0"
        // to "3" marks none.
        const bool on = l->state() == QString::number(i);
        b->setColors(on ? activityStyle::selectedFill : activityStyle::card(),
                     on ? activityStyle::rewardRed : activityStyle::ink());
    }
    // "3" is the button "已结束". Leaving that state only hides the section; nothing is removed from
    // the result pictures here.
    _resultSection->setVisible(l->state() == QLatin1String("3"));
    _resultLabel->setText(QStringLiteral("结果公示图(") + QString::number(l->resultImages()->count()) +
                          QStringLiteral("/9)"));
}

// ---- registration

namespace {

// Registers the page's own logic and, under a tag, the logic of its list. The view's constructor
// looks the second one up by that tag and starts its first load.
void bindTopicActivityManagement(const RouteInfo& route) {
    // The route is captured by copy because the factory is stored and may run after this function
    // has returned.
    di().lazyPut<TopicActivityManagementLogic>(
        [route] { return TopicActivityManagementLogic::fromRoute(route); });
    const QString id = route.parameters.value(QStringLiteral("id"));
    const QString timeTag = route.parameters.value(QStringLiteral("timeTag"));
    di().lazyPut<ActivityLogic>(
        [id] {
            ActivityStart start;
            // The list's logic is started with the topic's id taken from the route.
            start.tid = id;
            return std::make_unique<ActivityLogic>(start);
        },
        TopicActivityManagementLogic::listTagFor(id, timeTag));
}

void bindTopicCreateActivity(const RouteInfo& route) {
    di().lazyPut<TopicCreateActivityLogic>([route] { return TopicCreateActivityLogic::fromRoute(route); });
}

bool registerTopicActivityPages() {
    PageRegistry::instance().addBinding(BindingName::TopicActivityManagementBinding,
                                        &bindTopicActivityManagement);
    PageRegistry::instance().addBinding(BindingName::TopicCreateActivityBinding, &bindTopicCreateActivity);
    // The factory only looks the logic up, so the matching binding has to be in the container
    // before the page is built.
    registerPage(PageName::TopicActivityManagementView, [](const RouteInfo&) -> QWidget* {
        return new TopicActivityManagementView(di().find<TopicActivityManagementLogic>());
    });
    registerPage(PageName::TopicCreateActivityView, [](const RouteInfo&) -> QWidget* {
        auto* logic = di().find<TopicCreateActivityLogic>();
        auto* view = new TopicCreateActivityView(logic);
        // The view is the context object of this connection, so Qt drops the connection when the
        // view is destroyed; that is why the lambda may hold the bare pointer.
        if (logic)
            QObject::connect(logic, &TopicCreateActivityLogic::saved, view, [view] { closePanelPage(view); });
        return view;
    });
    // The value has no meaning of its own; it lets the call initialise the constant below.
    return true;
}

// Initialising this constant is what runs the registration, without a call from elsewhere. It
// happens during static initialisation, where the order between source files is not fixed, so the
// registration must not depend on globals of other files being constructed already.
const bool kTopicActivityPages = registerTopicActivityPages();

} // namespace

} // namespace kavri

#include "moc_topic_activity_view.cpp"

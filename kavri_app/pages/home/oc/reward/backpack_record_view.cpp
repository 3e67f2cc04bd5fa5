/*
 * Builds the dark record page: a bar with back and delete, a kind menu, a month bar and a paged
 * list of rows. Taps go to the controller, and its changes come back through follow() to
 * rebuild(), which copies the controller's texts and menu state into the widgets; the rows read it
 * in bind(). Delete mode lives in the controller and changes what a tap does: back leaves the
 * mode, a row tap chooses a record, and the menu, month bar and OC links stop answering. Callbacks
 * hold QPointers, since the page or the controller may be gone when they run.
 */
#include "kavri_app/pages/home/oc/reward/backpack_record_view.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/icons/line_icons.h"
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/drop_down_menu/drop_down_menu.h"
#include "kavri_app/component/widgets/small_controls.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_pickers.h"
#include "kavri_app/pages/home/oc/reward/backpack_record_logic.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/oc_style.h"
#include "kavri_app/utils/intercept_page.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri {

namespace ost = oc_style;

namespace {

// The first line of a record: "Quantity个Title", and for a gift given, a tab and "投票给".
QString recordHeadline(const RewardRecordModel& r) {
    QString line = ValueUtil::orEmpty(r.Quantity) + QStringLiteral("个") + ValueUtil::orEmpty(r.Title);
    if (ValueUtil::orEmpty(r.GroupId) == QLatin1String("reward"))
        line += QStringLiteral("\t投票给");
    return line;
}

// The OC a gift went to: its face, its name and a chevron; a tap leaves for its page.
class RecordOcLink final : public QWidget {
public:
    RecordOcLink() {
        setObjectName(QStringLiteral("recordOcLink"));
        setCursor(Qt::PointingHandCursor);
        auto* h = new QHBoxLayout(this);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(4);
        _face = new QWidget;
        _face->setFixedSize(24, 24);
        h->addWidget(_face);
        _name = textLabel(QString(), 12, ost::recordText);
        _name->setStyleSheet(QString(QStringLiteral("color:") + ost::recordText.name()));
        h->addWidget(_name);
        h->addStretch(1);
    }
    // Can run again for another record, so it swaps the face and overwrites the name and id
    // instead of adding widgets. The cast below relies on the QHBoxLayout set in the constructor.
    void bind(const RewardRecordModel& r) {
        auto* layout = static_cast<QHBoxLayout*>(this->layout());
        QWidget* face = ImageHelper::loadCirImage(cards::pictureAddress(ValueUtil::orEmpty(r.OCFace)), 12);
        face->setFixedSize(24, 24);
        // replaceWidget() puts the new face in the old one's slot but leaves the old widget alive
        // as a child here, so it has to be deleted by hand before the pointer is moved on.
        layout->replaceWidget(_face, face);
        delete _face;
        _face = face;
        _name->setText(ValueUtil::orEmpty(r.OCFirstName) + QStringLiteral(" ›"));
        _ocId = ValueUtil::orEmpty(r.OCid);
    }
    std::function<void(const QString& ocId)> onOpen;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && onOpen)
            onOpen(_ocId);
    }

private:
    QWidget* _face;
    QLabel* _name;
    QString _ocId;
};

// One record as a row: choice mark, picture, text lines and, for a gift given, the OC link. The
// constructor builds the frame once with empty holders and bind() fills it. The mode and the
// choice are read from the controller only in bind(), so a change of either shows once the row is
// bound again.
class BackpackRecordRow final : public BoundRow<RewardRecordModel> {
public:
    BackpackRecordRow(QPointer<BackpackRecordLogic> logic, std::function<void(const QString&)> openOc)
        : _c(std::move(logic)) {
        setObjectName(QStringLiteral("backpackRecordRow"));
        auto* h = new QHBoxLayout(this);
        h->setContentsMargins(ost::inset, 8, ost::inset, 8);
        h->setSpacing(10);
        _markHolder = new QWidget;
        _markHolder->setFixedSize(20, 20);
        h->addWidget(_markHolder);
        _picture = new QWidget;
        _picture->setFixedSize(70, 70);
        h->addWidget(_picture);
        auto* lines = new QVBoxLayout;
        lines->setSpacing(6);
        _headline = textLabel(QString(), 14, ost::recordText, true);
        _headline->setObjectName(QStringLiteral("recordHeadline"));
        // The list's style sheet would give the row its light theme's ink.
        _headline->setStyleSheet(QString(QStringLiteral("color:") + ost::recordText.name()));
        lines->addWidget(_headline);
        _from = textLabel(QString(), 12, ost::recordMuted);
        _from->setObjectName(QStringLiteral("recordFrom"));
        _from->setStyleSheet(QString(QStringLiteral("color:") + ost::recordMuted.name()));
        lines->addWidget(_from);
        _link = new RecordOcLink;
        // The link reports only the OC's id; whether the page may be left is decided in the
        // callback.
        _link->onOpen = std::move(openOc);
        lines->addWidget(_link);
        _time = textLabel(QString(), 11, ost::recordMuted);
        _time->setStyleSheet(QString(QStringLiteral("color:") + ost::recordMuted.name()));
        lines->addWidget(_time);
        h->addLayout(lines, 1);
    }
    void bind(const RewardRecordModel& r, int) override {
        // With the controller gone the row falls back to its plain look, with no mark and nothing
        // chosen.
        const bool deleting = _c && _c->isDelete();
        auto* layout = static_cast<QHBoxLayout*>(this->layout());
        // The chosen state is passed to the icon's constructor, so a new icon is made for each
        // binding.
        auto* mark = new CustomizeSelectionIcon(_c && _c->isChosen(ValueUtil::orEmpty(r.id)), 20, 12);
        mark->setFixedSize(20, 20);
        layout->replaceWidget(_markHolder, mark);
        delete _markHolder;
        _markHolder = mark;
        // Set after replaceWidget() has given the mark a parent; shown without one, it would open
        // as a window of its own. A hidden mark takes no room in the layout, so outside delete
        // mode the picture moves to the left edge.
        _markHolder->setVisible(deleting);
        WHImageOptions io;
        QWidget* picture =
            ImageHelper::loadWHImage(cards::pictureAddress(ValueUtil::orEmpty(r.Image)), 70, 70, io);
        picture->setFixedSize(70, 70);
        layout->replaceWidget(_picture, picture);
        delete _picture;
        _picture = picture;
        _headline->setText(recordHeadline(r));
        const QString group = ValueUtil::orEmpty(r.GroupId);
        // The source line and the OC link exclude each other: "reward" shows the link, any other
        // group the source line. "vipin" and "buy" have a text there, and an unknown group leaves
        // the line empty.
        _from->setVisible(group != QLatin1String("reward"));
        _from->setText(group == QLatin1String("vipin") ? QStringLiteral("来自 会员每日领取")
                       : group == QLatin1String("buy") ? QStringLiteral("来自 平台购买")
                                                       : QString());
        _link->setVisible(group == QLatin1String("reward"));
        // Bound even while hidden, so that a row used again does not keep the previous record's
        // face and OC id.
        _link->bind(r);
        // In delete mode the whole row chooses.
        _link->setAttribute(Qt::WA_TransparentForMouseEvents, deleting);
        _time->setText(ValueUtil::orEmpty(r.AccTimeTitle));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), ost::recordGround);
    }

private:
    QPointer<BackpackRecordLogic> _c;
    QWidget* _markHolder;
    QWidget* _picture;
    QLabel* _headline;
    QLabel* _from;
    RecordOcLink* _link;
    QLabel* _time;
};

// The dark bar: back, the title and the delete action.
QPushButton* recordBarButton(const QString& name) {
    auto* b = new QPushButton;
    b->setObjectName(name);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    // A click leaves the keyboard focus where it was, and Tab passes the button by.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

class RecordBackArrow final : public QWidget {
public:
    explicit RecordBackArrow(QWidget* parent) : QWidget(parent) {
        // The arrow lies on top of the back button, so clicks must fall through it to reach the
        // button.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(24, 24);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintIcon(p, LineIcon::back, QRectF(rect()), ost::recordText);
    }
};

// A tappable strip around a label that the view made and goes on updating. The layout makes the
// bar the label's parent, and rebuild() depends on that when it reaches the bar through
// _month->parentWidget().
class RecordMonthBar final : public QWidget {
public:
    RecordMonthBar(QLabel* label, std::function<void()> onTap) : _onTap(std::move(onTap)) {
        setObjectName(QStringLiteral("monthBar"));
        setCursor(Qt::PointingHandCursor);
        auto* h = new QHBoxLayout(this);
        h->setContentsMargins(ost::inset, 8, ost::inset, 8);
        h->setSpacing(4);
        h->addWidget(label);
        h->addWidget(textLabel(QStringLiteral("▾"), 13, ost::recordMuted));
        h->addStretch(1);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && _onTap)
            callCopy(_onTap);
    }

private:
    std::function<void()> _onTap;
};

} // namespace

BackpackRecordView::BackpackRecordView(BackpackRecordLogic* logic, QWidget* parent)
    : QWidget(parent), _c(logic) {
    setObjectName(QStringLiteral("backpackRecordView"));
    fillBackground(this, ost::recordGround);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QWidget;
    bar->setFixedHeight(48);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, ost::inset, 0);
    _back = recordBarButton(QStringLiteral("backButton"));
    _back->setFixedSize(36, 36);
    new RecordBackArrow(_back);
    // The arrow is the button's only child widget, so findChild() returns it. An offset of 6
    // centres it: (36 - 24) / 2.
    _back->findChild<QWidget*>()->move(6, 6);
    connect(_back, &QPushButton::clicked, this, [this] { goBack(); });
    row->addWidget(_back);
    auto* title = textLabel(QStringLiteral("背包记录"), 17, ost::recordText, true);
    title->setAlignment(Qt::AlignCenter);
    row->addWidget(title, 1);
    _action = recordBarButton(QStringLiteral("deleteAction"));
    // Keeps a steady minimum width while the text changes between the plain word and the one with
    // a count.
    _action->setMinimumWidth(72);
    connect(_action, &QPushButton::clicked, this, [this] { tapAction(); });
    row->addWidget(_action);
    column->addWidget(bar);
    // The kind filter keeps its own copy of the menu; a choice goes to the controller.
    if (logic)
        _menuModel = logic->categoryMenu();
    QPointer<BackpackRecordLogic> c = logic;
    // Set after the copy above, which would otherwise overwrite it. The controller then stores the
    // model it is given but keeps its own callback, so this one stays with the view's copy.
    _menuModel.onChanged = [c](DropDownMenuModel model, QString, QString value, std::optional<QString>) {
        if (c)
            c->setCategory(model, value);
    };
    // The menu is given the address of _menuModel, so rebuild() changes that object in place and
    // then asks for a repaint.
    _menu = new BackpackRecordDropDownMenu(&_menuModel);
    _menu->setObjectName(QStringLiteral("categoryMenu"));
    column->addWidget(_menu);
    _month = textLabel(QString(), 14, ost::recordText, true);
    _month->setObjectName(QStringLiteral("monthText"));
    QPointer<BackpackRecordView> self(this);
    column->addWidget(new RecordMonthBar(_month, [self] {
        if (self)
            self->pickMonth();
    }));
    RefreshListOptions<RewardRecordModel> o;
    o.isShowLoading = true;
    o.emptyTitle = QStringLiteral("暂无记录");
    o.emptyTitleColor = ost::recordMuted;
    // Outside delete mode a tap on the row itself does nothing; only the OC link reacts.
    o.onItemClick = [c](const RewardRecordModel& r, int) {
        if (c && c->isDelete())
            c->toggle(ValueUtil::orEmpty(r.id));
    };
    // Delete mode is checked here as well as in bind(), so a link whose row has not been bound
    // again since the mode began cannot leave the page.
    const auto openOc = [self](const QString& ocId) {
        if (!self || (self->_c && self->_c->isDelete()))
            return;
        // The records close first; the OC opens in their place.
        navigation().back();
        spawn(InterceptPage::toOCDetail(ocId, currentTimeTag()));
    };
    // The list asks this for new rows; the index is not needed, as the record arrives later
    // through bind().
    RowSpec<RewardRecordModel> rows{
        [c, openOc](int) -> BoundRow<RewardRecordModel>* { return new BackpackRecordRow(c, openOc); }};
    column->addWidget(buildRefreshList<RewardRecordModel, BackpackRecordLogic>(std::move(rows), std::move(o)),
                      1);
    if (logic)
        follow(logic, this, [this] { rebuild(); });
    // The first fill: until it runs, the month label and the delete action have no text. Without a
    // controller it returns at once and they stay blank.
    rebuild();
}

QString BackpackRecordView::monthText() const {
    return _month->text();
}

void BackpackRecordView::rebuild() {
    if (!_c)
        return;
    const bool deleting = _c->isDelete();
    _action->setText(_c->actionText());
    // The colour marks the mode, so the style sheet is written anew on each rebuild.
    _action->setStyleSheet(QString(QStringLiteral("QPushButton{border:none;font-size:14px;color:") +
                                   (deleting ? ost::recordDelete : ost::recordMuted).name() +
                                   QStringLiteral(";}")));
    _menu->setDisabled(deleting);
    // Copied field by field on purpose: assigning the whole model would also replace onChanged,
    // and a chosen kind would no longer reach setCategory().
    _menuModel.name = _c->categoryMenu().name;
    _menuModel.list = _c->categoryMenu().list;
    _menuModel.isSelected = _c->categoryMenu().isSelected;
    _menu->update();
    _month->setText(_c->monthText());
    // In delete mode the month is not chosen: its bar looks no more pressable than the menu.
    if (QWidget* bar = _month->parentWidget())
        bar->setCursor(deleting ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

// In delete mode the first press only ends the mode and drops the choice; the next one closes the
// page.
void BackpackRecordView::goBack() {
    if (_c && _c->isDelete()) {
        _c->setDelete();
        return;
    }
    navigation().back();
}

// The first tap enters delete mode, and a tap within it asks for confirmation. An empty choice is
// not tested here: deleteRewardLogs() turns it away with a toast.
void BackpackRecordView::tapAction() {
    if (!_c)
        return;
    if (!_c->isDelete()) {
        _c->setDelete();
        return;
    }
    // The answer may come after the controller is gone, so the dialog's callback holds a guarded
    // pointer of its own instead of using the view.
    QPointer<BackpackRecordLogic> c = _c;
    showConfirmDialog(this, QStringLiteral("是否确认删除该记录？"), [c] {
        if (c)
            spawn(c->deleteRewardLogs());
    });
}

// Offers the months from January 2025 up to the one in which the page was opened, with the shown
// month selected. Opened in June 2025, that is 2025-01 to 2025-06. The choice is closed in delete
// mode, so the list cannot change month under the chosen ids.
void BackpackRecordView::pickMonth() {
    if (!_c || _c->isDelete())
        return;
    const BackpackRecordState& s = _c->pagingState();
    const QDate today = QDateTime::fromMSecsSinceEpoch(clock().nowMs()).date();
    // The state keeps year and month as text: "03" parses to 3. A part that does not parse is
    // replaced by today's.
    bool yearOk = false, monthOk = false;
    const int year = s.year.toInt(&yearOk);
    const int month = s.month.toInt(&monthOk);
    PickerDate select;
    select.year = yearOk ? year : today.year();
    select.month = monthOk ? month : today.month();
    PickerDate latest;
    // Taken from openedAt, not from today, so a page left open past the end of a month still ends
    // at its opening month.
    latest.year = s.openedAt.date().year();
    latest.month = s.openedAt.date().month();
    PickerDate earliest;
    earliest.year = 2025;
    earliest.month = 1;
    QPointer<BackpackRecordLogic> c = _c;
    PanelPickers::showDatePicker(
        this,
        [c](const PickerDate& picked) {
            // Both parts are optional in the picker's result; with either missing the shown month
            // stays.
            if (c && picked.year && picked.month)
                c->setTime(*picked.year, *picked.month);
        },
        latest, earliest, PickerDateMode::ym, select);
}

namespace {

// Initialising this constant registers the page, so no call elsewhere in this code is needed. The
// view is paired with the controller type that its constructor takes.
const PageRegistered kBackpackRecordPage = registerPage<BackpackRecordView, BackpackRecordLogic>(
    PageName::BackpackRecordView, BindingName::BackpackRecordBinding);

} // namespace

} // namespace kavri

#include "moc_backpack_record_view.cpp"

/*
 * Lays out the OC editor page with two tabs, base data and sections, and the small dialogs that
 * edit one field at a time. The page holds no form data of its own: AddOCLogic does, and the
 * follow() calls rebuild the rows, the section cards, the avatar tile or the save button, each
 * under its own key. An edit goes from a row's button through editRow to a dialog, whose save
 * callback calls a setter of the logic. Dialogs work on their own copy of the value, so closing
 * one without saving leaves the logic as it was. The index of a row or card ties the widget to the
 * logic's data, so row order and list order must agree on both sides.
 */
#include "kavri_app/pages/home/oc/form/add_oc_view.h"
#include "kavri_app/component/util/character_limit.h"

#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/dialogs/numeric_keypad.h"
#include "kavri_app/component/dialogs/wheel_picker.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/image/network_image_view.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/oc_widgets.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/oc_style.h"

#include <QApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace kavri {

namespace {

// Limit for all text typed through EditOCText: name, race, job and the hand-typed birthday. A full
// date such as "2024-12-25" has exactly 10 characters and still fits.
constexpr int kOcTextLimit = 10;

// Gives a dialog body its card look and fixed width. A body that already set an object name keeps
// it, so the dialogs can still be found and styled by their own names; "ocDialog" is just the
// fallback.
QWidget* dialogCard(QWidget* body, int width) {
    body->setObjectName(body->objectName().isEmpty() ? QStringLiteral("ocDialog") : body->objectName());
    fillBackground(body, oc_style::card());
    body->setFixedWidth(width);
    return body;
}

// The dialog lies over the form's own page, wherever that page is: the content area's width
// made it wider than a form in the reader column or in a narrow window, and cut it at the right.
int columnWidth(const QWidget* context) {
    // A context that has not been laid out yet can report no width; its window's width is taken
    // then, and 400 when there is no context at all.
    if (context && context->width() > 0)
        return context->width();
    return context && context->window() ? context->window()->width() : 400;
}

// Shared by the four field dialogs, so they have the same save button under the same object name.
// The caller places it in its layout and connects it.
QPushButton* saveButtonFor(QWidget* parent) {
    auto* save = oc_widgets::button(QStringLiteral("保存"), oc_style::accent, true, parent);
    save->setObjectName(QStringLiteral("saveButton"));
    return save;
}

} // namespace

// --- the field dialogs ---

EditOCText::EditOCText(const QString& title, const QString& value, const QString& hide, bool showHide,
                       std::function<void(QString, QString)> onSave, std::function<void()> close) {
    // One line of text with a title, and a hide choice where the field can be hidden. The title
    // also completes the placeholder, so "姓名" shows as "请输入姓名".
    setObjectName(QStringLiteral("EditOCText"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(20, 20, 20, 20);
    l->setSpacing(16);
    auto* row = new QHBoxLayout;
    row->addWidget(textLabel(title + QStringLiteral("："), oc_style::bodyFontSize, oc_style::ink(), true));
    _field = new QLineEdit(value, this);
    _field->setObjectName(QStringLiteral("ocTextField"));
    _field->setPlaceholderText(QStringLiteral("请输入") + title);
    limitCharacters(_field, kOcTextLimit);
    _field->setFrame(false);
    _field->setFont(pixelFont(oc_style::bodyFontSize));
    // Focus given to the dialog as a whole lands in the text field.
    setFocusProxy(_field);
    row->addWidget(_field, 1);
    l->addLayout(row);
    // Typed or pasted underscores never stay; the caret then goes to the end.
    connect(_field, &QLineEdit::textEdited, this, [this](const QString& text) {
        const EditedText cleaned = withoutUnderscores(text, _field->cursorPosition());
        // Text without an underscore is left alone, because setText drops the undo history and
        // moves the caret on each call. Typing "a_b" gives "ab" with the caret at 2. setText does
        // not emit textEdited, so the handler does not call itself.
        if (cleaned.text != text) {
            _field->setText(cleaned.text);
            _field->setCursorPosition(cleaned.cursor);
        }
    });
    // Without this branch _hide stays null, which the save handler below checks for. The name is
    // edited this way, since it has no hide flag.
    if (showHide) {
        _hide = new oc_widgets::HideChoice(hide, this);
        l->addWidget(_hide);
    }
    _save = saveButtonFor(this);
    l->addWidget(_save);
    connect(_save, &QPushButton::clicked, this, [this, onSave, close] {
        // A dialog without the hide choice reports "0", the same value the logic's flags start
        // with.
        const QString flag = _hide ? _hide->flag() : QStringLiteral("0");
        if (onSave)
            onSave(_field->text(), flag);
        // Closing comes last: the text and the flag have been read and handed over by then, and
        // nothing after it touches the dialog.
        if (close)
            close();
    });
}

// Puts the caret into the field each time the dialog is shown. The zero timer fires once control
// is back in the event loop; with the field as its context it is dropped if the field is destroyed
// first.
void EditOCText::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Once the overlay holding the dialog is up, so the focus is not taken back by its opening.
    QTimer::singleShot(0, _field, [field = QPointer<QLineEdit>(_field)] {
        // The dialog may have been closed or hidden between the show event and the timer, and a
        // hidden field must not take the focus.
        if (field && field->isVisible()) {
            field->setFocus(Qt::PopupFocusReason);
            // Moves the caret behind the existing text without selecting it, so the next key adds
            // to the value and does not replace it.
            field->end(false);
        }
    });
}

// The age is not typed into a line edit: the box is a button that opens the numeric keypad, and
// the confirmed digits come back through setAge. They stay in this dialog until its own save
// button hands them on.
EditOCAge::EditOCAge(const QString& age, const QString& hide, std::function<void(QString, QString)> onSave,
                     std::function<void()> close)
    : _age(age) {
    setObjectName(QStringLiteral("EditOCAge"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(20, 20, 20, 20);
    l->setSpacing(16);
    auto* row = new QHBoxLayout;
    row->addWidget(textLabel(QStringLiteral("年龄："), oc_style::bodyFontSize, oc_style::ink(), true));
    _box = new QPushButton(this);
    _box->setObjectName(QStringLiteral("ageBox"));
    _box->setFlat(true);
    _box->setCursor(Qt::PointingHandCursor);
    row->addWidget(_box, 1);
    l->addLayout(row);
    _hide = new oc_widgets::HideChoice(hide, this);
    l->addWidget(_hide);
    _save = saveButtonFor(this);
    l->addWidget(_save);
    // Fills the box through the same path a keypad confirm takes, so text and alignment agree from
    // the start. It needs _box, so it has to come after the box is created.
    setAge(age);
    connect(_box, &QPushButton::clicked, this, [this] {
        KeypadOptions o;
        o.title = QStringLiteral("年龄");
        // The keypad is a separate dialog and may confirm after this one is gone; the guarded
        // pointer turns that confirm into nothing.
        QPointer<EditOCAge> self(this);
        o.onConfirm = [self](const QString& digits) {
            if (self)
                self->setAge(digits);
        };
        showNumericKeypad(this, std::move(o));
    });
    connect(_save, &QPushButton::clicked, this, [this, onSave, close] {
        // Passes _age and not the text of the box, so an empty age is saved as an empty string and
        // never as the "-" that stands in for it on screen.
        if (onSave)
            onSave(_age, _hide->flag());
        if (close)
            close();
    });
}

QString EditOCAge::shownAge() const {
    return _age.isEmpty() ? QStringLiteral("-") : _age;
}

// The one place that changes _age after construction, keeping the value, the shown text and the
// alignment together. An empty age shows a centred "-", while "18" shows left-aligned like typed
// text.
void EditOCAge::setAge(const QString& age) {
    _age = age;
    _box->setText(shownAge());
    _box->setStyleSheet(QStringLiteral("QPushButton{text-align:%1;border:none;font-size:%2px;color:%3;}")
                            .arg(_age.isEmpty() ? QStringLiteral("center") : QStringLiteral("left"))
                            .arg(oc_style::bodyFontSize)
                            .arg(oc_style::ink().name()));
}

// Edits the gender, despite the class and field names; the job goes through EditOCText. One of
// three buttons is chosen, and the choice reaches the logic when save is clicked.
EditOCJob::EditOCJob(const QString& gender, std::function<void(QString)> onSave, std::function<void()> close)
    : _job(gender) {
    setObjectName(QStringLiteral("EditOCJob"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(20, 20, 20, 20);
    l->setSpacing(16);
    auto* row = new QHBoxLayout;
    for (const QString& g : {QStringLiteral("男"), QStringLiteral("女"), QStringLiteral("保密")}) {
        auto* b = new QPushButton(g, this);
        // The object name carries the choice, for example "gender_男", so the three buttons can be
        // told apart.
        b->setObjectName(QStringLiteral("gender_") + g);
        b->setCheckable(true);
        b->setFlat(true);
        connect(b, &QPushButton::clicked, this, [this, g] { choose(g); });
        _choices.append(b);
        row->addWidget(b, 1);
    }
    l->addLayout(row);
    _save = saveButtonFor(this);
    l->addWidget(_save);
    // Marks the current gender. A value that matches none of the three buttons, such as an empty
    // one, leaves them all unmarked, and saving without a choice hands that same value back.
    choose(gender);
    connect(_save, &QPushButton::clicked, this, [this, onSave, close] {
        if (onSave)
            onSave(_job);
        if (close)
            close();
    });
}

// Makes the buttons exclusive by comparing each label with the chosen value, so the labels double
// as the stored values and cannot be reworded on their own.
void EditOCJob::choose(const QString& gender) {
    _job = gender;
    for (QPushButton* b : std::as_const(_choices)) {
        const bool on = b->text() == _job;
        // A click toggles a checkable button before this runs. Clicking the chosen button again
        // would therefore uncheck it; setting the state for every button here puts the mark back.
        b->setChecked(on);
        b->setStyleSheet(QStringLiteral("QPushButton{border:none;font-size:%1px;color:%2;}")
                             .arg(oc_style::bodyFontSize)
                             .arg((on ? oc_style::accent : oc_style::ink()).name()));
    }
}

// Picks the birthday with year, month and day wheels. It receives the hide flag but not the stored
// birthday, so it opens on today's date.
BirthdayPicker::BirthdayPicker(const QString& hide, std::function<void(QString, QString)> onSave,
                               std::function<void()> close) {
    setObjectName(QStringLiteral("BirthdayPicker"));
    const QDate today = QDateTime::fromMSecsSinceEpoch(clock().nowMs()).date();
    // The three numbers are set before the wheels exist, so saving without turning a wheel yields
    // today: on 5 March 2024 that is "2024-3-5".
    _year = today.year();
    _month = today.month();
    _day = today.day();
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(16, 16, 16, 16);
    l->setSpacing(12);
    PickerDateTime start{_year, _month, _day, 0, 0, 0};
    // Both bounds fix just the year; month and day are left empty here.
    PickerDateTime latest{2977, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    PickerDateTime earliest{1911, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    QPointer<BirthdayPicker> self(this);
    _wheels =
        new MyPickerContentView(PickerMode::YMD, start, latest, earliest, [this](const PickerDateTime& d) {
            // The parts of a PickerDateTime are optional. A part missing from the report keeps its
            // last value, so the saved date is always built from three numbers.
            _year = d.year.value_or(_year);
            _month = d.month.value_or(_month);
            _day = d.day.value_or(_day);
        });
    l->addWidget(_wheels);
    _hide = new oc_widgets::HideChoice(hide, this);
    l->addWidget(_hide);
    _save = saveButtonFor(this);
    l->addWidget(_save);
    connect(_save, &QPushButton::clicked, this, [this, onSave, close] {
        // The date is turned into text at save time, in the same unpadded form the logic keeps as
        // its birthday string.
        if (onSave)
            onSave(ocBirthdayText(_year, _month, _day), _hide->flag());
        if (close)
            close();
    });
}

namespace {

// Shown in the page's column when it lies in one, else over the window; a tap outside closes it.
void showEditDialog(QWidget* context, std::function<QWidget*(std::function<void()> close)> body,
                    int widthLess) {
    // The margin is taken off the column, but the card never gets narrower than 260: a column of
    // 400 less 64 gives 336, while one of 300 would give 236 and gets 260. The width is worked out
    // once, on opening, and stays fixed.
    const int width = std::max(260, columnWidth(context) - widthLess);
    showDialogFor(context, [body, width](PanelClose close) { return dialogCard(body(close), width); });
}

// --- the avatar block ---

class HeadTile final : public QWidget {
public:
    explicit HeadTile(AddOCLogic* logic) : _logic(logic) {
        setObjectName(QStringLiteral("headTile"));
        setFixedSize(oc_style::avatarTile, oc_style::avatarTile);
        setCursor(Qt::PointingHandCursor);
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        _picture = nullptr;
        _layout = l;
    }
    // Switches the tile between picture and drawn placeholder. It hides QWidget::show(), so that
    // one cannot be called on a HeadTile by its plain name; the tile becomes visible with its
    // parent.
    void show(const QString& url) {
        // An unchanged address keeps the present view, so repeated face updates do not load the
        // picture again.
        if (url == _shown)
            return;
        _shown = url;
        delete _picture;
        _picture = nullptr;
        // An empty address and the uploading marker get no image view. _picture stays null for
        // them and paintEvent draws the tile; the marker is compared, not loaded as an image.
        if (!url.isEmpty() && url != kOcUploadingFace) {
            LoadStateBuilder states;
            states.width = states.height = oc_style::avatarTile;
            auto* view = new NetworkImageView(ImageHelper::loadImageProvider(url), states);
            view->setRadii(CornerRadii::all(oc_style::tileRadius));
            // The view covers the whole tile. Letting the mouse through makes the release reach
            // the tile, so a tap on an existing picture starts a new pick as well.
            view->setAttribute(Qt::WA_TransparentForMouseEvents);
            _picture = view;
            _layout->addWidget(view);
        }
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // The image view fills the tile when there is one; the rounded box with "+" or "上传中…" is
        // drawn just for the states without a picture.
        if (_picture)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(oc_style::fill());
        p.drawRoundedRect(QRectF(rect()), oc_style::tileRadius, oc_style::tileRadius);
        p.setPen(oc_style::hint());
        p.setFont(pixelFont(oc_style::smallFontSize));
        p.drawText(rect(), Qt::AlignCenter,
                   _shown == kOcUploadingFace ? QStringLiteral("上传中…") : QStringLiteral("+"));
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // A press that is dragged off the tile before the release does not start a pick.
        if (rect().contains(e->position().toPoint()))
            spawn(_logic->packImage());
    }

private:
    AddOCLogic* _logic;
    QWidget* _picture;
    QVBoxLayout* _layout;
    // Starts as a value that is neither empty nor an image address. The first show() thus always
    // differs from it and runs through, even with an empty address.
    QString _shown = QStringLiteral("\x01");
};

// --- the section list, reordered by dragging a card ---

class SectionList final : public QWidget {
public:
    // Holds one card per section in list order. The cards themselves watch for no drags; this
    // widget filters their mouse events and turns a drag into a doSort call.
    explicit SectionList(AddOCLogic* logic) : _logic(logic) {
        setObjectName(QStringLiteral("sectionList"));
        _column = new QVBoxLayout(this);
        _column->setContentsMargins(0, 0, 0, 0);
        _column->setSpacing(12);
    }
    // Throws the cards away and builds them anew from the logic's list. The buttons capture their
    // index as a plain number, so this must run after every change to the list, or they would act
    // on the wrong section.
    void rebuild() {
        clearLayout(_column);
        // _cards holds bare pointers to the widgets just cleared and has to be emptied with them;
        // afterwards its positions match the list's indexes again.
        _cards.clear();
        const QList<Profile>& profiles = _logic->profiles();
        for (int i = 0; i < profiles.size(); ++i) {
            auto* item = new QWidget;
            item->setObjectName(QStringLiteral("sectionItem"));
            auto* l = new QVBoxLayout(item);
            l->setContentsMargins(0, 0, 0, 0);
            l->setSpacing(4);
            auto* card = new QWidget;
            card->setObjectName(QStringLiteral("sectionCard"));
            card->setAutoFillBackground(true);
            fillBackground(card, oc_style::card());
            card->setCursor(Qt::OpenHandCursor);
            auto* cl = new QVBoxLayout(card);
            cl->setContentsMargins(12, 10, 12, 10);
            auto* title = plainTextLabel(profiles[i].title.value_or(QString()), oc_style::bodyFontSize,
                                         oc_style::ink(), true);
            auto* describe = plainTextLabel(profiles[i].describe.value_or(QString()), oc_style::smallFontSize,
                                            oc_style::secondary());
            describe->setWordWrap(true);
            // With the labels passing the mouse through, a press on the text arrives at the card,
            // where the event filter is installed, and can start a drag.
            for (QLabel* label : {title, describe})
                label->setAttribute(Qt::WA_TransparentForMouseEvents);
            cl->addWidget(title);
            cl->addWidget(describe);
            card->installEventFilter(this);
            l->addWidget(card);
            auto* strip = new QHBoxLayout;
            strip->addStretch(1);
            auto* remove = new QPushButton(QStringLiteral("删除"));
            remove->setObjectName(QStringLiteral("removeSection"));
            auto* edit = new QPushButton(QStringLiteral("编辑"));
            edit->setObjectName(QStringLiteral("editSection"));
            for (QPushButton* b : {remove, edit}) {
                b->setFlat(true);
                b->setCursor(Qt::PointingHandCursor);
                strip->addWidget(b);
            }
            l->addLayout(strip);
            AddOCLogic* logic = _logic;
            QObject::connect(remove, &QPushButton::clicked, logic, [logic, i] { logic->removeProfile(i); });
            // Reads the section when the button is clicked, not when the card is built. value(i)
            // gives a default Profile for an index outside the list, where operator[] would be
            // invalid.
            QObject::connect(edit, &QPushButton::clicked, logic,
                             [logic, i] { spawn(logic->editProfile(i, logic->profiles().value(i))); });
            _column->addWidget(item);
            _cards.append(card);
        }
    }
    // The drop position (0..count) a release at y in this widget reports.
    int dropPositionAt(int y) const {
        // Counts the items whose middle lies above y. With middles at 40, 140 and 240, a release
        // at 150 gives 2, one at 10 gives 0 and one at 300 gives 3, so the result can equal the
        // number of cards.
        int position = 0;
        for (QWidget* card : _cards) {
            const QWidget* item = card->parentWidget();
            // The item's geometry is used, not the card's: the card's position is relative to its
            // item, while the item's is relative to this widget, as y is.
            if (y > item->geometry().center().y())
                ++position;
        }
        return position;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* card = qobject_cast<QWidget*>(watched);
        const int index = int(_cards.indexOf(card));
        // Events of objects that are not cards in the list pass through untouched.
        if (index < 0)
            return false;
        if (event->type() == QEvent::MouseButtonPress) {
            _dragFrom = index;
            // The event's own position is relative to the card. Going through the global position
            // gives a y in this widget, the same scale dropPositionAt measures in.
            _pressY = mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint()).y();
            _moved = false;
        } else if (event->type() == QEvent::MouseMove && _dragFrom >= 0) {
            const int y = mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint()).y();
            if (std::abs(y - _pressY) > QApplication::startDragDistance()) {
                // Set once the pointer has moved further than the platform's drag distance, and
                // kept until the next press. Dragging away and back therefore still counts as a
                // drag, while a slightly shaky click does not.
                _moved = true;
                card->setCursor(Qt::ClosedHandCursor);
            }
        } else if (event->type() == QEvent::MouseButtonRelease && _dragFrom >= 0) {
            const int y = mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint()).y();
            // Takes the start index and ends the drag in one step, so later moves or releases
            // without a new press are ignored.
            const int from = std::exchange(_dragFrom, -1);
            if (_moved) {
                // Measured now, while the cards still lie where the user dropped, and carried into
                // the queued call as a number. The dragged card counts too: the first card
                // released between the middles of the second and third gives from 0, to 2.
                const int to = dropPositionAt(y);
                // The list is rebuilt after the event has been handled.
                QMetaObject::invokeMethod(
                    _logic,
                    [logic = QPointer<AddOCLogic>(_logic), from, to] {
                        if (logic)
                            logic->doSort(from, to);
                    },
                    Qt::QueuedConnection);
            }
        }
        // The filter just watches; the card still receives its mouse events as usual.
        return false;
    }

private:
    AddOCLogic* _logic;
    QVBoxLayout* _column;
    QList<QWidget*> _cards;
    int _dragFrom = -1;
    int _pressY = 0;
    bool _moved = false;
};

// Builds one line of the base card: the text from the logic and an edit button. The row number
// goes into the object name, and what the button does is up to onEdit.
QWidget* baseRowWidget(const QString& text, std::function<void()> onEdit, int row) {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("baseRow%1").arg(row));
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 8, 0, 8);
    auto* label = plainTextLabel(text, oc_style::bodyFontSize, oc_style::ink());
    label->setObjectName(QStringLiteral("baseRowText"));
    l->addWidget(label, 1);
    auto* edit = new QPushButton(QStringLiteral("编辑"));
    edit->setObjectName(QStringLiteral("baseRowEdit"));
    edit->setFlat(true);
    edit->setCursor(Qt::PointingHandCursor);
    edit->setStyleSheet(QStringLiteral("QPushButton{border:none;color:%1;font-size:%2px;}")
                            .arg(oc_style::accent.name())
                            .arg(oc_style::bodyFontSize));
    // With the row widget as context, the connection ends together with the row when the list of
    // rows is rebuilt.
    QObject::connect(edit, &QPushButton::clicked, w, std::move(onEdit));
    l->addWidget(edit);
    return w;
}

} // namespace

// --- the page ---

AddOCView::AddOCView(AddOCLogic* logic) : _logic(logic) {
    setObjectName(QStringLiteral("AddOCView"));
    fillBackground(this, oc_style::page());
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto* bar = new TitleBar(logic->title(), this);
    _save = oc_widgets::button(logic->saveLabel(), oc_style::accent, true);
    _save->setObjectName(QStringLiteral("saveOCButton"));
    _save->setMinimumHeight(30);
    _save->setMinimumWidth(64);
    if (auto* row = qobject_cast<QHBoxLayout*>(bar->layout())) {
        row->addWidget(_save);
        row->addSpacing(12);
    }
    l->addWidget(bar);
    // saveOC gets the page as its context; spawn starts the task, and the click handler does not
    // wait for it.
    connect(_save, &QPushButton::clicked, this, [this] { spawn(_logic->saveOC(this)); });

    _tabs = new QTabBar(this);
    _tabs->setObjectName(QStringLiteral("ocTabs"));
    _tabs->addTab(QStringLiteral("基本档案"));
    _tabs->addTab(QStringLiteral("详细资料"));
    _tabs->setExpanding(true);
    _tabs->setDrawBase(false);
    l->addWidget(_tabs);
    auto* stack = new QStackedWidget(this);
    l->addWidget(stack, 1);
    // The tab index is used directly as the page index, so the pages must be added to the stack in
    // the order of the tabs: base data first, sections second.
    connect(_tabs, &QTabBar::currentChanged, stack, &QStackedWidget::setCurrentIndex);

    // "基本档案"
    auto* baseScroll = new QScrollArea;
    baseScroll->setWidgetResizable(true);
    baseScroll->setFrameShape(QFrame::NoFrame);
    auto* basePage = new QWidget;
    fillBackground(basePage, oc_style::page());
    auto* bl = new QVBoxLayout(basePage);
    bl->setContentsMargins(oc_style::inset, 16, oc_style::inset, 16);
    bl->setSpacing(16);
    auto* head = new QWidget;
    head->setObjectName(QStringLiteral("HeadWidget"));
    fillBackground(head, oc_style::card());
    auto* hl = new QVBoxLayout(head);
    hl->setContentsMargins(16, 12, 16, 16);
    hl->addWidget(textLabel(QStringLiteral("头像"), oc_style::titleFontSize, oc_style::ink(), true));
    auto* tile = new HeadTile(logic);
    hl->addWidget(tile);
    bl->addWidget(head);
    auto* base = new QWidget;
    base->setObjectName(QStringLiteral("baseContainer"));
    fillBackground(base, oc_style::card());
    auto* basel = new QVBoxLayout(base);
    basel->setContentsMargins(16, 12, 16, 12);
    basel->setSpacing(0);
    basel->addWidget(textLabel(QStringLiteral("基本信息"), oc_style::titleFontSize, oc_style::ink(), true));
    auto* rows = new QWidget;
    auto* rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(0);
    basel->addWidget(rows);
    bl->addWidget(base);
    bl->addStretch(1);
    baseScroll->setWidget(basePage);
    stack->addWidget(baseScroll);

    // "详细资料"
    auto* detailPage = new QWidget;
    fillBackground(detailPage, oc_style::page());
    auto* dl = new QVBoxLayout(detailPage);
    dl->setContentsMargins(oc_style::inset, 16, oc_style::inset, 16);
    auto* sectionScroll = new QScrollArea;
    sectionScroll->setWidgetResizable(true);
    sectionScroll->setFrameShape(QFrame::NoFrame);
    auto* sectionsHolder = new QWidget;
    fillBackground(sectionsHolder, oc_style::page());
    auto* sh = new QVBoxLayout(sectionsHolder);
    sh->setContentsMargins(0, 0, 0, 0);
    auto* sections = new SectionList(logic);
    sh->addWidget(sections);
    // Takes up the spare height, so a few cards stay at the top of the scroll area and are not
    // spread over it.
    sh->addStretch(1);
    sectionScroll->setWidget(sectionsHolder);
    dl->addWidget(sectionScroll, 1);
    auto* hint = textLabel(QStringLiteral("拖动资料卡片调整排序"), oc_style::smallFontSize, oc_style::hint());
    hint->setAlignment(Qt::AlignCenter);
    dl->addWidget(hint);
    auto* add = oc_widgets::button(QStringLiteral("添加资料"), oc_style::accent, true);
    add->setObjectName(QStringLiteral("addSection"));
    dl->addWidget(add);
    // Called without index or section, this adds a new one; the edit button on a card passes both
    // and changes that section.
    connect(add, &QPushButton::clicked, logic, [logic] { spawn(logic->editProfile()); });
    stack->addWidget(detailPage);

    follow(
        logic, this,
        [this, rows, rowsLayout] {
            // The rows are made anew each time, since their texts come ready-made from baseRows.
            // The position of a text becomes the number given to editRow, so the two must keep the
            // same order.
            clearLayout(rowsLayout);
            const QStringList texts = _logic->baseRows();
            for (int i = 0; i < texts.size(); ++i)
                rowsLayout->addWidget(baseRowWidget(
                    texts[i], [this, i] { editRow(i); }, i));
            rows->adjustSize();
        },
        QStringLiteral("base"));
    follow(
        logic, this, [sections] { sections->rebuild(); }, QStringLiteral("profiles"));
    follow(
        logic, this, [logic, tile] { tile->show(logic->faceUrl()); }, QStringLiteral("face"));
    follow(
        logic, this,
        [this] {
            oc_widgets::restyle(_save, _logic->isSubmitting() ? oc_style::idle : oc_style::accent, true);
        },
        QStringLiteral("save"));
}

// Opens the dialog for one base row, numbered as in baseRows: 0 name, 1 age, 2 gender, 3 race, 4
// job, 5 birthday. A new or moved row has to change in both places.
void AddOCView::editRow(int row) {
    AddOCLogic* c = _logic;
    // The save callbacks are kept by dialogs that may outlast the logic; with the guarded pointer
    // a late save does nothing.
    QPointer<AddOCLogic> logic(c);
    // The opening shared by the plain text rows. The inner lambda copies the strings, because it
    // holds on to them beyond the lifetime of these reference parameters.
    const auto text = [this, logic](const QString& title, const QString& value, const QString& hide,
                                    bool showHide, std::function<void(QString, QString)> save) {
        showEditDialog(
            this,
            [=](std::function<void()> close) -> QWidget* {
                return new EditOCText(title, value, hide, showHide, save, close);
            },
            64);
    };
    switch (row) {
    case 0:
        // The name cannot be hidden: the choice is left out, and the flag that comes back is
        // ignored.
        text(QStringLiteral("姓名"), c->name(), QStringLiteral("0"), false, [logic](QString v, QString) {
            if (logic)
                logic->setName(v);
        });
        break;
    case 1:
        showEditDialog(
            this,
            [c, logic](std::function<void()> close) -> QWidget* {
                return new EditOCAge(
                    c->age(), c->isAgeHide(),
                    [logic](QString v, QString hide) {
                        if (logic)
                            logic->setAge(v, hide);
                    },
                    close);
            },
            64);
        break;
    case 2:
        showEditDialog(
            this,
            [c, logic](std::function<void()> close) -> QWidget* {
                // This is the gender row in spite of the class name; it has no hide flag, so the
                // callback takes one string.
                return new EditOCJob(
                    c->gender(),
                    [logic](QString v) {
                        if (logic)
                            logic->setGender(v);
                    },
                    close);
            },
            64);
        break;
    case 3:
        text(QStringLiteral("种族"), c->race(), c->isRaceHide(), true, [logic](QString v, QString hide) {
            if (logic)
                logic->setRace(v, hide);
        });
        break;
    case 4:
        text(QStringLiteral("职业"), c->job(), c->isJobHide(), true, [logic](QString v, QString hide) {
            if (logic)
                logic->setJob(v, hide);
        });
        break;
    case 5: {
        QPointer<AddOCView> self(this);
        const auto birthdaySave = [logic](QString v, QString hide) {
            if (logic)
                logic->setBirthday(v, hide);
        };
        // The birthday takes two steps: first a choice between wheels and free text, then the
        // dialog for it. Both end in the same birthdaySave, so the logic cannot tell which way a
        // birthday came.
        showEditDialog(
            this,
            [self, c, birthdaySave](std::function<void()> close) -> QWidget* {
                auto* chooser = new QWidget;
                chooser->setObjectName(QStringLiteral("birthdayChooser"));
                auto* l = new QHBoxLayout(chooser);
                l->setContentsMargins(16, 20, 16, 20);
                auto* wheel = new QPushButton(QStringLiteral("日期选择\n选择年月日"));
                wheel->setObjectName(QStringLiteral("birthdayWheel"));
                auto* typed = new QPushButton(QStringLiteral("自定义\n文字输入"));
                typed->setObjectName(QStringLiteral("birthdayTyped"));
                for (QPushButton* b : {wheel, typed}) {
                    b->setMinimumHeight(72);
                    l->addWidget(b, 1);
                }
                QObject::connect(wheel, &QPushButton::clicked, chooser, [self, c, close, birthdaySave] {
                    // The chooser is closed before the next dialog opens, so the two do not lie
                    // over each other. The page is checked afterwards, because the next dialog
                    // needs it as its context.
                    close();
                    if (self)
                        showEditDialog(
                            self,
                            [c, birthdaySave](std::function<void()> done) -> QWidget* {
                                // Opened with 32 taken off and not 64, which gives the three
                                // wheels more room: 368 against 336 in a column of 400.
                                return new BirthdayPicker(c->isBirthdayHide(), birthdaySave, done);
                            },
                            32);
                });
                QObject::connect(typed, &QPushButton::clicked, chooser, [self, c, close, birthdaySave] {
                    close();
                    if (self)
                        showEditDialog(
                            self,
                            [c, birthdaySave](std::function<void()> done) -> QWidget* {
                                // Unlike the wheels, the text dialog starts with the stored
                                // birthday. It does not check for a date, so any text within the
                                // length limit is accepted, less its underscores.
                                return new EditOCText(QStringLiteral("生日"), c->birthday(),
                                                      c->isBirthdayHide(), true, birthdaySave, done);
                            },
                            64);
                });
                return chooser;
            },
            64);
        break;
    }
    // A number without a row opens nothing.
    default:
        break;
    }
}

namespace {

// The factory handed to the registry: it builds the logic from the route, whose arguments decide
// between creating and editing.
std::unique_ptr<AddOCLogic> makeAddOCLogic(const RouteInfo& route) {
    return std::make_unique<AddOCLogic>(route);
}

// Defined for the effect of its initializer: registerPage runs during static initialization and
// ties the page name to the view, the logic and the factory, with no explicit call from elsewhere.
const PageRegistered kAddOCRegistered =
    registerPage<AddOCView, AddOCLogic>(PageName::AddOCView, BindingName::AddOCBinding, &makeAddOCLogic);

} // namespace

} // namespace kavri

#include "moc_add_oc_view.cpp"

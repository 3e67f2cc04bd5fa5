/*
 * Draws the series form and the category sheet, and registers both so that they can be opened by
 * name. The form sends input to CreateComicAnthologyLogic and redraws from its state through
 * follow(). Categories and visibility are chosen in separate sheets whose answers come back
 * through callbacks into the logic, which updates the form. The category sheet works on its own
 * ComicCateLogic, so taps there reach the form only when confirmed. The form's logic must be
 * initialised before the view is built, because the constructor reads the state to decide what to
 * create.
 */
#include "kavri_app/pages/home/publish/comic/anthology/create_comic_anthology_view.h"

#include "kavri_app/component/util/label.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/publish/common/publish_side_pages.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/publish_style.h"
#include "kavri_app/utils/image/image_url.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace pstyle = publish_style;

// Only the route's arguments are passed on; onInit() reads the series to edit from them.
std::unique_ptr<CreateComicAnthologyLogic> makeAnthologyLogic(const RouteInfo& route) {
    return std::make_unique<CreateComicAnthologyLogic>(route.arguments);
}

const PageRegistered kCreateComicAnthologyPage =
    registerPage<CreateComicAnthologyView, CreateComicAnthologyLogic>(
        PageName::CreateComicAnthologyView, BindingName::CreateComicAnthologyBinding, &makeAnthologyLogic);

// The pair that puts the sheet's logic into the container and removes it again. Removal matters
// because the sheet below reuses a logic it finds, and a leftover one would bring back an old
// selection.
const SheetControllerRegistration
    kComicCateController("ComicCateLogic", {[](const QVariantMap& values) {
                                                di().put(std::make_unique<ComicCateLogic>(
                                                    values.value(QStringLiteral("chosen")).toStringList()));
                                            },
                                            [] { di().remove<ComicCateLogic>(); }});

const SheetRegistration kComicCateSheet("ComicCateDialog", [](const SheetRequest& request) -> QWidget* {
    auto* logic = di().find<ComicCateLogic>();
    // Creates the logic from the same "chosen" value when none is registered, so the sheet has one
    // either way.
    if (!logic)
        logic = di().put(
            std::make_unique<ComicCateLogic>(request.values.value(QStringLiteral("chosen")).toStringList()));
    return new ComicCateDialog(logic, request);
});

// The two colours are filled in by one arg() call, and the size then takes the remaining %3.
// HexArgb keeps the alpha part, so translucent theme colours stay translucent in the style sheet.
QString anthologyChipSheet(bool chosen) {
    return QStringLiteral("QLabel { border-radius: 4px; background: %1; color: %2; font-size: %3px; }")
        .arg((chosen ? pstyle::accent : pstyle::fill()).name(QColor::HexArgb),
             (chosen ? pstyle::onAccent : pstyle::secondary()).name(QColor::HexArgb))
        .arg(pstyle::chipFontSize);
}

QWidget* anthologyRow(const QString& label, QWidget* field) {
    auto* row = new QWidget;
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 6, 0, 6);
    h->setSpacing(12);
    auto* l = textLabel(label, pstyle::bodyFontSize, pstyle::ink(), true);
    // One fixed width for the labels makes the fields of different rows start at the same x
    // position.
    l->setFixedWidth(64);
    // Aligned to the top so that the label stays beside the first line of a tall field such as the
    // brief.
    h->addWidget(l, 0, Qt::AlignTop);
    h->addWidget(field, 1);
    return row;
}

} // namespace

CreateComicAnthologyView::CreateComicAnthologyView(CreateComicAnthologyLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("CreateComicAnthologyView"));
    fillBackground(this, pstyle::page());
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    // Chosen once, at construction: "确认" for an existing series, "创建" for a new one.
    _save = barButton(logic->state().isEdit ? QStringLiteral("确认") : QStringLiteral("创建"), pstyle::accent,
                      pstyle::onAccent);
    page->addWidget(publishTitleBar(QStringLiteral("创建漫画作品集"), _save));
    connect(_save, &QPushButton::clicked, this, [this] {
        if (_logic)
            spawn(_logic->doSaveGroup());
    });
    QVBoxLayout* column = nullptr;
    page->addWidget(formScroll(&column, this), 1);

    _cover = new CoverBox(QStringLiteral("上传封面"), 0.5, 142, 200);
    column->addWidget(_cover);
    connect(_cover, &CoverBox::tapped, this, [this] {
        if (_logic)
            spawn(_logic->pickImageUpload());
    });
    column->addSpacing(12);

    _name = new CountedLineEdit(QStringLiteral("名称"), 15, pstyle::bodyFontSize, false);
    // refresh() writes the count into this label, so CountedLineEdit has to contain a QLabel.
    _counter = _name->findChild<QLabel*>();
    column->addWidget(anthologyRow(QStringLiteral("作品名称"), _name));
    connect(_name, &CountedLineEdit::textChanged, this, [this](const QString& t) {
        if (_logic)
            _logic->setName(t);
    });
    column->addWidget(formDivider());
    _brief = new CountedTextEdit(QStringLiteral("名称"), 100, 6);
    column->addWidget(anthologyRow(QStringLiteral("漫画简介"), _brief));
    connect(_brief, &CountedTextEdit::textChanged, this, [this](const QString& t) {
        if (_logic)
            _logic->setBrief(t);
    });
    column->addWidget(formDivider());
    _cate = new FormRow(QString(), QStringLiteral("漫画分类"));
    column->addWidget(_cate);
    connect(_cate, &FormRow::tapped, this, &CreateComicAnthologyView::openCategories);
    // Only an edit gets this row. For a new series `_visibility` stays null, which refresh()
    // tests, and the state's default "0" is sent.
    if (logic->state().isEdit) {
        _visibility =
            new FormRow(QStringLiteral("assets/images/icon_open_true.png"), QStringLiteral("公开可见"));
        column->addWidget(_visibility);
        connect(_visibility, &FormRow::tapped, this, &CreateComicAnthologyView::openVisibility);
    }
    column->addStretch(1);

    // The fields are filled only here. refresh() leaves them alone, so an update caused by typing
    // does not overwrite the text or move the cursor.
    _name->setText(logic->state().name);
    _brief->setText(logic->state().brief);
    dropFocusOnOutsideTap(this);
    follow(logic, this, [this] { refresh(); });
    // Follows the saving id separately: it only disables the button during a save and enables it
    // afterwards, without redrawing the form.
    follow(
        logic, this, [this] { _save->setEnabled(_logic && !_logic->isSaving()); },
        CreateComicAnthologyLogic::kSaving);
}

void CreateComicAnthologyView::refresh() {
    if (!_logic)
        return;
    const CreateComicAnthologyState& s = _logic->state();
    // An empty path is passed on as an empty string and not run through imageUrl(), so the box
    // gets no address when no cover is stored.
    _cover->setUrl(s.coverPath.isEmpty() ? QString() : imageUrl(s.coverPath));
    _cover->setBusy(_logic->isCoverUploading());
    // The 15 repeats the number given to the name field in the constructor, so the two have to
    // change together.
    _counter->setText(QStringLiteral("%1/15").arg(s.nameLength));
    _cate->setTrailing(s.categories.isEmpty() ? QStringLiteral("点击选择漫画分类")
                                              : s.categories.join(QLatin1Char('/')),
                       s.categories.isEmpty() ? pstyle::hint() : pstyle::ink());
    if (_visibility) {
        // Only "0" counts as public; any other value is drawn as visible to the creator alone.
        const bool open = s.visibility == QLatin1String("0");
        _visibility->setIcon(open ? QStringLiteral("assets/images/icon_open_true.png")
                                  : QStringLiteral("assets/images/icon_open_false.png"),
                             open ? pstyle::hint() : pstyle::accent);
        _visibility->setLabel(open ? QStringLiteral("公开可见") : QStringLiteral("仅自己可见"),
                              open ? pstyle::ink() : pstyle::accent);
    }
}

void CreateComicAnthologyView::openCategories() {
    if (!_logic)
        return;
    // The sheet may answer after this view is gone, so the callback holds the logic weakly and
    // does not touch `this`.
    QPointer<CreateComicAnthologyLogic> logic = _logic;
    DialogUtil::showComicCateBottomSheet(_logic->state().categories, [logic](const QVariantList& values) {
        // The first value is the whole list of names, as the sheet's confirm button sends it.
        // value(0) on an empty answer yields an empty list instead of failing.
        if (logic)
            logic->updateCate(values.value(0).toStringList());
    });
}

void CreateComicAnthologyView::openVisibility() {
    if (!_logic)
        return;
    QPointer<CreateComicAnthologyLogic> logic = _logic;
    // Turns the stored value into the chooser's code: "0" becomes "1", anything else "5".
    // setViewTypeAnswer() turns the answer back.
    const QString type =
        _logic->state().visibility == QLatin1String("0") ? QStringLiteral("1") : QStringLiteral("5");
    openVisibilityChooser(this, type, false, {}, false, [logic](QVariantMap answer) {
        if (logic)
            logic->setViewTypeAnswer(answer.value(QStringLiteral("type")).toString());
    });
}

ComicCateDialog::ComicCateDialog(ComicCateLogic* logic, SheetRequest request, QWidget* parent)
    : QWidget(parent), _logic(logic), _request(std::move(request)) {
    setObjectName(QStringLiteral("ComicCateDialog"));
    fillBackground(this, pstyle::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(pstyle::inset, 12, pstyle::inset, 16);
    auto* head = new QHBoxLayout;
    // Balances the close button, which is 28 wide at the other end, so the title sits in the
    // middle.
    head->addSpacing(28);
    head->addStretch(1);
    head->addWidget(textLabel(QStringLiteral("漫画分类"), 17, pstyle::ink(), true));
    head->addStretch(1);
    _close = new QPushButton(QStringLiteral("✕"));
    _close->setFlat(true);
    _close->setFixedSize(28, 28);
    _close->setCursor(Qt::PointingHandCursor);
    head->addWidget(_close);
    column->addLayout(head);
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setFixedHeight(204);
    _grid = new QWidget;
    // Constructed with `_grid` as parent, which installs it as that widget's layout; rebuild()
    // fetches it from there.
    new QGridLayout(_grid);
    area->setWidget(_grid);
    column->addWidget(area);
    _confirm = primaryButton(QString());
    column->addWidget(_confirm);
    // Closes without calling `result`, so the form keeps the categories it had.
    connect(_close, &QPushButton::clicked, this, [this] {
        if (_request.close)
            _request.close();
    });
    connect(_confirm, &QPushButton::clicked, this, [this] {
        // Sends the selection as a single value, a list inside the list, which is what
        // openCategories() unpacks.
        if (_logic && _request.result)
            _request.result({_logic->chosen()});
    });
    follow(logic, this, [this] { rebuild(); });
}

// Makes the chips anew on each update, which covers both the arrival of the names and a changed
// selection.
void ComicCateDialog::rebuild() {
    if (!_logic)
        return;
    auto* grid = static_cast<QGridLayout*>(_grid->layout());
    // deleteLater() and not delete, because this can run from eventFilter() while the tapped chip
    // is still handling its mouse release.
    for (QLabel* chip : std::as_const(_chips))
        chip->deleteLater();
    _chips.clear();
    grid->setSpacing(10);
    for (int i = 0; i < _logic->all().size(); ++i) {
        const QString name = _logic->all().at(i);
        auto* chip = new Label(name);
        chip->setAlignment(Qt::AlignCenter);
        chip->setFixedHeight(29);
        chip->setMinimumWidth(64);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setStyleSheet(anthologyChipSheet(_logic->chosen().contains(name)));
        // Keeps the plain name on the chip, so eventFilter() need not rely on the displayed text.
        chip->setProperty("cate", name);
        chip->installEventFilter(this);
        // Four chips to a row: index 5 lands in row 1, column 1, counting from zero.
        grid->addWidget(chip, i / 4, i % 4);
        _chips.append(chip);
    }
    // The 5 is written out here and must match CreateComicAnthologyLogic::kMaxCategories.
    _confirm->setText(QStringLiteral("%1/5 确认").arg(_logic->chosen().size()));
}

bool ComicCateDialog::eventFilter(QObject* watched, QEvent* event) {
    // Reacts only to chips of the current build; one that waits for deletion is no longer in
    // `_chips`, so its late events pass on unhandled.
    if (event->type() == QEvent::MouseButtonRelease && _logic)
        if (auto* chip = qobject_cast<QLabel*>(watched); chip && _chips.contains(chip)) {
            _logic->setSelection(chip->property("cate").toString());
            // Stops the release here, as the chip may already be replaced and due for deletion
            // after setSelection().
            return true;
        }
    return QWidget::eventFilter(watched, event);
}

} // namespace kavri

#include "moc_create_comic_anthology_view.cpp"

/*
 * Shows the chapter form and the chapter-number sheet, and registers both so that they can be
 * opened by name. Taps and typing call the controller, whose updates return through follow() to
 * refresh(), which sets the widgets from the state. Page tiles are rebuilt separately, on the
 * slots' own changed signal. The sheet works the same way with its own controller and hands the
 * confirmed number back through the request's result callback. Rows, tiles and cells are recreated
 * on a rebuild, so no pointer to one should be kept across an update.
 */
#include "kavri_app/pages/home/publish/comic/chapter/create_comic_chapter_view.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/component/widgets/small_controls.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/publish_style.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/value_util.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace pstyle = publish_style;

std::unique_ptr<CreateComicChapterLogic> makeChapterLogic(const RouteInfo& route) {
    return std::make_unique<CreateComicChapterLogic>(route.arguments);
}

// The constructor of this namespace-scope constant does the registering during static
// initialisation, so no other code has to call it.
const PageRegistered kCreateComicChapterPage = registerPage<CreateComicChapterView, CreateComicChapterLogic>(
    PageName::CreateComicChapterView, BindingName::CreateComicChapterBinding, &makeChapterLogic);

// A pair of functions: the first puts the sheet's controller into the container, the second
// removes it. Both constructor arguments are strings, so swapping them would still compile; the
// anthology id comes first, the current number second.
const SheetControllerRegistration
    kChapterNoController("ComicChapterNoLogic",
                         {[](const QVariantMap& values) {
                              di().put(std::make_unique<ComicChapterNoLogic>(
                                  values.value(QStringLiteral("anthologyId")).toString(),
                                  values.value(QStringLiteral("chapterNo")).toString()));
                          },
                          [] { di().remove<ComicChapterNoLogic>(); }});

const SheetRegistration kChapterNoSheet("ComicChapterNoDialog", [](const SheetRequest& request) -> QWidget* {
    // Uses the controller already in the container if there is one, and otherwise creates it from
    // the same two values, so the dialog always gets a controller.
    auto* logic = di().find<ComicChapterNoLogic>();
    if (!logic)
        logic = di().put(std::make_unique<ComicChapterNoLogic>(
            request.values.value(QStringLiteral("anthologyId")).toString(),
            request.values.value(QStringLiteral("chapterNo")).toString()));
    return new ComicChapterNoDialog(logic, request);
});

QPushButton* chapterSmallButton(const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedSize(52, 26);
    // A radius of 13 is half the height of 26, which gives fully round ends. HexArgb keeps the
    // alpha of the fill; the default colour name would drop it.
    b->setStyleSheet(
        QStringLiteral("QPushButton { border: none; border-radius: 13px; background: %1; color: %2;"
                       " font-size: 12px; }")
            .arg(pstyle::badgeFill.name(QColor::HexArgb), pstyle::badgeCross.name()));
    return b;
}

// The row is made without a parent and takes over the field as its child. The fixed label width
// lines up the fields of different rows, and the stretch gives the field the remaining width.
QWidget* chapterRow(const QString& label, QWidget* field) {
    auto* row = new QWidget;
    row->setMinimumHeight(pstyle::rowHeight);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(12);
    auto* l = textLabel(label, pstyle::bodyFontSize, pstyle::ink(), true);
    l->setFixedWidth(64);
    h->addWidget(l);
    h->addWidget(field, 1);
    return row;
}

} // namespace

// ---- a page of the content step ------------------------------------------------------------

ChapterPageTile::ChapterPageTile(UploadSlots* pages, quint64 id, QWidget* parent)
    : QWidget(parent), _pages(pages), _id(id), _pictures(new cards::CardPictures(this)),
      _delete(chapterSmallButton(QStringLiteral("删除"), this)),
      _change(chapterSmallButton(QStringLiteral("更换"), this)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    connect(_delete, &QPushButton::clicked, this, [this] {
        // The position is looked up at the moment of the click. The id stays with the page while
        // positions shift: once page 0 is deleted, the page that was at 2 is at 1.
        if (_pages)
            Q_EMIT deleteRequested(_pages->indexOf(_id));
    });
    connect(_change, &QPushButton::clicked, this, [this] {
        if (!_pages)
            return;
        const int index = _pages->indexOf(_id);
        // One button serves two cases: on a failed page it sends the same picture again, on any
        // other it asks for a new one. resizeEvent() sets the matching caption.
        if (const UploadSlot* s = slot(); s && s->state == SlotState::failed)
            _pages->retry(index);
        else
            Q_EMIT changeRequested(index);
    });
    // Until the picture arrives its proportions are unknown and a placeholder height is used, so
    // the layout must be told that the size hint has changed.
    _pictures->onArrived([this](const QString&) { updateGeometry(); });
    // Progress only repaints the tile it belongs to. A change of state comes through
    // UploadSlots::changed instead, which makes the view build new tiles.
    connect(pages, &UploadSlots::progressed, this, [this](quint64 changed) {
        if (changed == _id)
            update();
    });
    // Places and hides the buttons before the first real resize. The handler therefore must not
    // use its event argument, which is null here.
    resizeEvent(nullptr);
}

// Looked up on every use instead of being stored, and null once the slots object is gone. Callers
// must handle null: the tile then has height 0, paints nothing and hides its buttons.
const UploadSlot* ChapterPageTile::slot() const {
    return _pages ? _pages->slot(_id) : nullptr;
}

// Keeps the picture's proportions, taking the local thumbnail before the downloaded picture. At
// width 320, a 1000 x 1500 picture gives 480, while 1000 x 100 gives 32 and is raised to 80 so
// that the buttons fit. With no size known yet the height is 320 * 4 / 3 = 426.
int ChapterPageTile::heightForWidth(int width) const {
    const UploadSlot* s = slot();
    if (!s)
        return 0;
    QSize size;
    if (!s->thumbnail.isNull())
        size = s->thumbnail.size();
    else if (const QImage* p = _pictures->picture(s->paths.shownUrl))
        size = p->size();
    if (!size.isValid() || size.isEmpty())
        return width * 4 / 3;
    return std::max(80, int(double(width) * size.height() / size.width()));
}

QSize ChapterPageTile::sizeHint() const {
    return QSize(320, heightForWidth(320));
}

void ChapterPageTile::resizeEvent(QResizeEvent*) {
    const UploadSlot* s = slot();
    const bool uploading = !s || s->state == SlotState::uploading;
    _delete->setVisible(!uploading);
    _change->setVisible(!uploading);
    if (s)
        _change->setText(s->state == SlotState::failed ? QStringLiteral("重试") : QStringLiteral("更换"));
    // Set from the right edge with gaps of 8. In a tile 320 wide, the change button starts at 260
    // and the delete button at 200, ending at 252.
    _change->move(width() - _change->width() - 8, 8);
    _delete->move(width() - _change->width() - _delete->width() - 16, 8);
}

void ChapterPageTile::paintEvent(QPaintEvent*) {
    const UploadSlot* s = slot();
    if (!s)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage* picture = !s->thumbnail.isNull() ? &s->thumbnail : nullptr;
    // The stored picture is requested only when there is no local thumbnail. The width is in
    // device pixels, so a tile 320 wide on a screen with ratio 2 asks for 640. Until it arrives
    // only the fill colour shows.
    if (!picture && !s->paths.shownUrl.isEmpty()) {
        _pictures->request(s->paths.shownUrl, int(width() * devicePixelRatioF()));
        picture = _pictures->picture(s->paths.shownUrl);
    }
    p.fillRect(rect(), pstyle::fill());
    if (picture && !picture->isNull())
        p.drawImage(QRectF(rect()), *picture);
    // The veil goes on after the picture, which stays visible beneath it if the veil colour is
    // translucent. A percentage appears only while bytes are being sent (0.5 reads as 50%); before
    // that the tile says it is processing.
    if (s->state == SlotState::uploading) {
        p.fillRect(rect(), pstyle::uploadVeil);
        p.setPen(pstyle::veilText);
        p.setFont(pixelFont(pstyle::bodyFontSize));
        p.drawText(rect(), Qt::AlignCenter,
                   s->sending ? QStringLiteral("上传中 %1%").arg(int(s->progress() * 100))
                              : QStringLiteral("处理中"));
    } else if (s->state == SlotState::failed) {
        p.fillRect(rect(), pstyle::failedVeil);
        p.setPen(pstyle::failedMark);
        p.setFont(pixelFont(pstyle::bodyFontSize, true));
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("上传失败"));
    }
}

// ---- the page ---------------------------------------------------------------------------------

CreateComicChapterView::CreateComicChapterView(CreateComicChapterLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("CreateComicChapterView"));
    fillBackground(this, pstyle::page());
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    QWidget* bar = publishTitleBar(QStringLiteral("章节信息"));
    // Found by object name, so the result is null if the bar has no such label; refresh() tests
    // for that.
    _title = bar->findChild<QLabel*>(QStringLiteral("publishTitle"));
    page->addWidget(bar);
    _steps = new QStackedWidget;
    page->addWidget(_steps, 1);

    // Step "cover".
    auto* coverStep = new QWidget;
    auto* coverPage = new QVBoxLayout(coverStep);
    coverPage->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* column = nullptr;
    // formScroll() sets the column pointer, so it has to run before anything is added to that
    // column.
    coverPage->addWidget(formScroll(&column, coverStep), 1);
    _cover = new CoverBox(QStringLiteral("上传封面"), 0.75, 142, 200);
    column->addWidget(_cover);
    connect(_cover, &CoverBox::tapped, this, [this] {
        if (_logic)
            spawn(_logic->pickImageUpload(this));
    });
    column->addSpacing(12);
    _name = new CountedLineEdit(QStringLiteral("名称"), 10, pstyle::bodyFontSize, false);
    // Filled before the signal is connected, so the initial text does not call setName().
    // refresh() never writes to this field, which leaves the cursor alone while typing. The
    // controller's onInit() must therefore have run already, or an edited chapter would show an
    // empty name.
    _name->setText(logic->state().name);
    column->addWidget(chapterRow(QStringLiteral("章节名称"), _name));
    connect(_name, &CountedLineEdit::textChanged, this, [this](const QString& t) {
        if (_logic)
            _logic->setName(t);
    });
    column->addWidget(formDivider());
    _number = new FormRow(QString(), QStringLiteral("章节数"));
    column->addWidget(_number);
    connect(_number, &FormRow::tapped, this, &CreateComicChapterView::openNumbers);
    column->addWidget(formDivider());
    _tippingRow = new QWidget;
    _tippingRow->setFixedHeight(pstyle::rowHeight);
    _tippingRow->setCursor(Qt::PointingHandCursor);
    auto* tipping = new QHBoxLayout(_tippingRow);
    tipping->setContentsMargins(0, 0, 0, 0);
    tipping->addWidget(
        textLabel(QStringLiteral("赞助者专属内容"), pstyle::bodyFontSize, pstyle::ink(), true));
    tipping->addStretch(1);
    // A plain QWidget has no clicked signal, so taps on this row arrive through eventFilter().
    _tippingRow->installEventFilter(this);
    column->addWidget(_tippingRow);
    _tierColumn = new QVBoxLayout;
    _tierColumn->setSpacing(6);
    column->addLayout(_tierColumn);
    column->addStretch(1);
    _next = primaryButton(QStringLiteral("下一步"));
    auto* nextBar = new QHBoxLayout;
    nextBar->setContentsMargins(pstyle::inset, 8, pstyle::inset, 12);
    nextBar->addWidget(_next);
    coverPage->addLayout(nextBar);
    connect(_next, &QPushButton::clicked, this, [this] {
        if (_logic)
            _logic->nextPage();
    });
    _steps->addWidget(coverStep);

    // Step "content".
    auto* contentStep = new QWidget;
    auto* contentPage = new QVBoxLayout(contentStep);
    contentPage->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* pages = nullptr;
    contentPage->addWidget(formScroll(&pages, contentStep), 1);
    // Tiles get a layout of their own, so rebuildPages() can simply append to it and they still
    // stay above the add tile.
    _pagesColumn = new QVBoxLayout;
    _pagesColumn->setSpacing(8);
    pages->addLayout(_pagesColumn);
    auto* add = new DashedAddTile(QStringLiteral("上传内容"));
    add->setFixedSize(110, 110);
    _add = add;
    pages->addSpacing(8);
    pages->addWidget(add);
    pages->addStretch(1);
    connect(add, &DashedAddTile::tapped, this, [this] {
        if (_logic)
            spawn(_logic->pickMultiImage());
    });
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(pstyle::inset, 8, pstyle::inset, 12);
    bottom->setSpacing(12);
    _previous = new QPushButton(QStringLiteral("上一步"));
    _previous->setFixedHeight(pstyle::buttonHeight);
    _previous->setCursor(Qt::PointingHandCursor);
    _previous->setStyleSheet(
        QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 22px; background: "
                       "transparent; color: %2; font-size: 16px; }")
            .arg(pstyle::dashedBorder.name(), pstyle::secondary().name()));
    _publish = primaryButton(QStringLiteral("发布"));
    bottom->addWidget(_previous, 1);
    bottom->addWidget(_publish, 2);
    contentPage->addLayout(bottom);
    connect(_previous, &QPushButton::clicked, this, [this] {
        if (_logic)
            _logic->previousPage();
    });
    connect(_publish, &QPushButton::clicked, this, [this] {
        if (_logic)
            spawn(_logic->pubMangaChapter());
    });
    _steps->addWidget(contentStep);

    // Tiles depend on the slots alone, so they are not rebuilt by refresh(). Typing a name does
    // not recreate every page.
    connect(logic->pages(), &UploadSlots::changed, this, [this] { rebuildPages(); });
    dropFocusOnOutsideTap(this);
    follow(logic, this, [this] { refresh(); });
    // A second follower, bound to the kSaving id, that only switches the publish button. It keeps
    // the button disabled while a publish request runs.
    follow(
        logic, this, [this] { _publish->setEnabled(_logic && !_logic->isSaving()); },
        CreateComicChapterLogic::kSaving);
    // Pages added by onInit() were announced before the connection above existed, so the first
    // build has to be made by hand.
    rebuildPages();
}

void CreateComicChapterView::refresh() {
    if (!_logic)
        return;
    const CreateComicChapterState& s = _logic->state();
    const bool content = s.step == QLatin1String("content");
    // The indexes depend on the order in which the constructor added the steps: cover is 0,
    // content is 1. Any step name other than "content" shows the cover.
    _steps->setCurrentIndex(content ? 1 : 0);
    if (_title)
        _title->setText(content ? QStringLiteral("漫画内容") : QStringLiteral("章节信息"));
    // The state holds the stored path, which is also what gets sent; only the display needs a full
    // address.
    _cover->setUrl(s.coverPath.isEmpty() ? QString() : imageUrl(s.coverPath));
    _cover->setBusy(_logic->isCoverUploading());
    _number->setTrailing(s.chapterNo.isEmpty() ? QStringLiteral("点击选择漫画章节") : s.chapterNo,
                         s.chapterNo.isEmpty() ? pstyle::hint() : pstyle::ink());
    // The switch is replaced on each refresh instead of being changed. On the first call there is
    // none to remove.
    if (_tippingSwitch)
        _tippingSwitch->deleteLater();
    _tippingSwitch = new CustomSwitchIcon(s.tippingOn);
    // Lets the tap fall through to the row, where the event filter is installed. Otherwise the
    // switch itself would receive the mouse events.
    _tippingSwitch->setAttribute(Qt::WA_TransparentForMouseEvents);
    _tippingRow->layout()->addWidget(_tippingSwitch);
    rebuildTiers();
}

// Uses _logic without a test, so it may only be called where that has been checked, as refresh()
// does.
void CreateComicChapterView::rebuildTiers() {
    // A rebuild can be the result of a tap on one of these rows. deleteLater() keeps the row alive
    // until its event has been handled, where a direct delete would destroy it in the middle.
    for (QWidget* row : std::as_const(_tierRows))
        row->deleteLater();
    _tierRows.clear();
    const CreateComicChapterState& s = _logic->state();
    if (!s.tippingOn)
        return;
    for (const SponsorshipUnlockModel& tier : s.tierOptions) {
        // Testing TipId first keeps every tier unmarked while none is chosen, even one that has no
        // id itself.
        const bool chosen = s.chosenTier.TipId && s.chosenTier.TipId == tier.id;
        auto* row = textLabel(ValueUtil::shownText(tier.title), pstyle::bodyFontSize,
                              chosen ? pstyle::onAccent : pstyle::ink());
        row->setFixedHeight(40);
        row->setContentsMargins(12, 0, 12, 0);
        row->setCursor(Qt::PointingHandCursor);
        // A label does not paint its Window colour by default, so without this the highlight set
        // through the palette would not show.
        row->setAutoFillBackground(true);
        QPalette pal = row->palette();
        pal.setColor(QPalette::Window, chosen ? pstyle::accent : pstyle::fill());
        row->setPalette(pal);
        // The row carries its tier's values as properties, so one event filter can serve all rows
        // without an index into tierOptions. A tier without an id or category stores an empty
        // string, which setTippingID() ignores.
        row->setProperty("tierId", ValueUtil::orEmpty(tier.id));
        row->setProperty("tierCate", ValueUtil::orEmpty(tier.cate));
        row->installEventFilter(this);
        _tierColumn->addWidget(row);
        _tierRows.append(row);
    }
}

void CreateComicChapterView::rebuildPages() {
    if (!_logic)
        return;
    // Deleting a page leads here from the click of that tile's own button, so the tile must
    // survive until its signal has returned.
    for (ChapterPageTile* tile : std::as_const(_tiles))
        tile->deleteLater();
    _tiles.clear();
    for (const UploadSlot& s : _logic->pages()->items()) {
        auto* tile = new ChapterPageTile(_logic->pages(), s.id);
        connect(tile, &ChapterPageTile::deleteRequested, this, [this](int index) {
            if (_logic)
                _logic->deleteImage(index);
        });
        connect(tile, &ChapterPageTile::changeRequested, this, [this](int index) {
            if (_logic)
                spawn(_logic->pickImage(index));
        });
        _pagesColumn->addWidget(tile);
        _tiles.append(tile);
    }
}

void CreateComicChapterView::openNumbers() {
    if (!_logic || !_logic->isNew())
        return; // an edited chapter keeps its number
    // The callback may run after the page has closed, so it captures a guarded pointer to the
    // controller and not the view. The sheet answers with a one-element list; an empty list would
    // give an empty number, which nextPage() refuses.
    QPointer<CreateComicChapterLogic> logic = _logic;
    DialogUtil::showComicChapterNoBottomSheet(_logic->state().chapterNo, _logic->state().groupId,
                                              [logic](const QVariantList& values) {
                                                  if (logic)
                                                      logic->setChapterNo(values.value(0).toString());
                                              });
}

void CreateComicChapterView::tapTipping() {
    if (!_logic)
        return;
    // The permission is checked only when switching on, so a member who has lost it can still
    // switch the option off.
    if (!_logic->state().tippingOn && !CreateComicChapterLogic::mayOfferTipping()) {
        showConfirmDialog(this, QStringLiteral("充电内容需要先进行实名认证和身份标签认证"),
                          [] { navigation().toNamed(QStringLiteral("/settings/identityAuth")); });
        return;
    }
    _logic->setTipping();
}

bool CreateComicChapterView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && _logic) {
        if (watched == _tippingRow) {
            tapTipping();
        } else if (auto* row = qobject_cast<QWidget*>(watched); row && _tierRows.contains(row)) {
            // Both strings are read before the call, so the rebuild that may follow does not
            // affect them. Returning true ends the handling of the release here.
            _logic->setTippingID(row->property("tierId").toString(), row->property("tierCate").toString());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- the chapter-number sheet ------------------------------------------------------------

namespace {

// A number of the sheet: a circle, its number and the label under it.
class ChapterNumberCell final : public QWidget {
public:
    ChapterNumberCell(QString number, QString label, bool taken, bool picked, bool current)
        : _number(std::move(number)), _label(std::move(label)), _taken(taken), _picked(picked),
          _current(current) {
        // Inside the 40 x 56 cell the circle covers y 2 to 34 and the label y 38 to 54, so the
        // sizes in paintEvent() have to change together with this one.
        setFixedSize(40, 56);
        setCursor(taken ? Qt::ArrowCursor : Qt::PointingHandCursor);
    }
    QString number() const { return _number; }
    QString label() const { return _label; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF circle(4, 2, 32, 32);
        p.setPen(Qt::NoPen);
        p.setBrush(_picked ? pstyle::accent : pstyle::fill());
        p.drawEllipse(circle);
        // Picked takes precedence over taken, although rebuild() never sets both. The current
        // number differs only by its bold font.
        p.setPen(_picked ? pstyle::onAccent : _taken ? pstyle::dimmedText : pstyle::ink());
        p.setFont(pixelFont(13, _current));
        p.drawText(circle, Qt::AlignCenter, _number);
        p.setPen(pstyle::hint());
        p.setFont(pixelFont(10));
        p.drawText(QRectF(0, 38, width(), 16), Qt::AlignCenter, _label);
    }

private:
    QString _number;
    QString _label;
    bool _taken;
    bool _picked;
    bool _current;
};

} // namespace

ComicChapterNoDialog::ComicChapterNoDialog(ComicChapterNoLogic* logic, SheetRequest request, QWidget* parent)
    : QWidget(parent), _logic(logic), _request(std::move(request)) {
    setObjectName(QStringLiteral("ComicChapterNoDialog"));
    fillBackground(this, pstyle::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(pstyle::inset, 12, pstyle::inset, 16);
    auto* head = new QHBoxLayout;
    // Balances the close button, which is 28 wide, so that the title stays centred.
    head->addSpacing(28);
    head->addStretch(1);
    head->addWidget(textLabel(QStringLiteral("选择章节"), 17, pstyle::ink(), true));
    head->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("✕"));
    close->setFlat(true);
    close->setFixedSize(28, 28);
    head->addWidget(close);
    column->addLayout(head);
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setFixedHeight(204);
    _grid = new QWidget;
    // Passing the parent installs the layout on the widget. rebuild() casts it back to QGridLayout
    // without a check, so it has to remain a grid.
    new QGridLayout(_grid);
    area->setWidget(_grid);
    column->addWidget(area);
    _confirm = primaryButton(QStringLiteral("确认"));
    column->addWidget(_confirm);
    connect(close, &QPushButton::clicked, this, [this] {
        if (_request.close)
            _request.close();
    });
    connect(_confirm, &QPushButton::clicked, this, [this] {
        // Only a new pick is sent back, as a list with one value. Confirming without one just
        // closes the sheet, and the chapter keeps its number.
        if (_logic && !_logic->picked().isEmpty() && _request.result)
            _request.result({_logic->picked()});
        else if (_request.close)
            _request.close();
    });
    follow(logic, this, [this] { rebuild(); });
}

QList<std::pair<QString, QString>> ComicChapterNoDialog::cells() const {
    QList<std::pair<QString, QString>> out;
    for (QWidget* w : _cells)
        if (auto* cell = static_cast<ChapterNumberCell*>(w))
            out.append({cell->number(), cell->label()});
    return out;
}

void ComicChapterNoDialog::rebuild() {
    if (!_logic)
        return;
    auto* grid = static_cast<QGridLayout*>(_grid->layout());
    for (QWidget* cell : std::as_const(_cells))
        cell->deleteLater();
    _cells.clear();
    for (int i = 0; i < _logic->numbers().size(); ++i) {
        const MangaChapterNumberModel& m = _logic->numbers().at(i);
        const QString number = ValueUtil::orEmpty(m.chapterNo);
        const bool taken = m.isExist == QStringLiteral("1");
        const bool picked = !taken && number == _logic->picked();
        const bool current = number == _logic->current();
        // The first matching case wins. With 3 as the current number and 5 picked, both free, 3
        // reads "已选", 5 reads "更改" and a free 6 reads "可选". A taken number has no label, even if
        // it is the current one.
        const QString label = taken     ? QString()
                              : picked  ? QStringLiteral("更改")
                              : current ? QStringLiteral("已选")
                                        : QStringLiteral("可选");
        auto* cell = new ChapterNumberCell(number, label, taken, picked, current);
        cell->setProperty("index", i);
        cell->installEventFilter(this);
        // Seven cells to a row: index 9 goes to row 1, column 2.
        grid->addWidget(cell, i / 7, i % 7);
        _cells.append(cell);
    }
}

bool ComicChapterNoDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && _logic)
        if (auto* cell = qobject_cast<QWidget*>(watched); cell && _cells.contains(cell)) {
            const int i = cell->property("index").toInt();
            // The index was stored when the cell was built, so it is checked against the present
            // list before use. A tap on a taken cell is also consumed here; pick() decides whether
            // it counts.
            if (i >= 0 && i < _logic->numbers().size())
                _logic->pick(_logic->numbers().at(i));
            return true;
        }
    return QWidget::eventFilter(watched, event);
}

} // namespace kavri

#include "moc_create_comic_chapter_view.cpp"

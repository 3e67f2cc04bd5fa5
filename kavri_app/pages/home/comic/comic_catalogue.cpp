/*
 * Shows a comic's chapters in a virtual list and reports the tapped chapter's id through the sheet
 * request. The controller keeps the chapters in ascending order for good and only flips a flag, so
 * each row index is translated on the way to a chapter. The adapter pulls a chapter and its two
 * marks from the controller when a row is bound. Changes travel back as controller updates: an
 * ordinary one rebuilds the page, while one carrying "jump" scrolls the list. The reading record
 * is read again whenever the reading watch signals a change.
 */
#include "kavri_app/pages/home/comic/comic_catalogue.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"

#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/comic/comic_reading_watch.h"
#include "kavri_app/pages/home/comic/comic_rules.h"
#include "kavri_app/theme/control_colors.h"
#include "kavri_app/theme/theme_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>

namespace kavri {

namespace {

// Used for both the row's size hint and the extent the adapter reports, which must agree for the
// list's offsets to match the drawn rows.
constexpr int kCatalogueRowHeight = 76;
constexpr int kCatalogueCoverWidth = 80;
constexpr int kCatalogueCoverHeight = 60;
constexpr int kCatalogueMarker = 18;
constexpr int kCatalogueButton = 40;
const QString kLocationAsset = QStringLiteral("assets/images/icon_comic_location.png");
const QString kTopAsset = QStringLiteral("assets/images/icon_location_top.png");

// A missing key and a null value both give an empty string. Numbers become text, so an id held as
// 12 matches one held as "12".
QString catalogueText(const QVariantMap& m, const char* key) {
    const QVariant v = m.value(QLatin1String(key));
    return v.isNull() ? QString() : v.toString();
}

// One chapter: cover, number and name, time, the marker; read chapters on a tinted fill.
class ComicCatalogueRow final : public QWidget {
public:
    ComicCatalogueRow() : _pictures(new cards::CardPictures(this)) {
        setCursor(Qt::PointingHandCursor);
        // Every pixel is the row's own: it paints its fill, so it shows the same on any window
        // system and over a list that moves what it drew.
        setAttribute(Qt::WA_OpaquePaintEvent, true);
    }
    // Overwrites everything the row shows, as the same widget can be bound to another chapter
    // later. The pictures are reset and the cover is assigned even when the record has none, so
    // nothing of the earlier chapter stays behind.
    void bind(const QVariantMap& chapter, bool read, bool position) {
        _chapter = chapter;
        _read = read;
        _position = position;
        _pictures->reset();
        _cover = catalogueText(chapter, "Image");
        if (!_cover.isEmpty())
            _pictures->requestCovering(_cover, QSizeF(kCatalogueCoverWidth, kCatalogueCoverHeight));
        update();
    }
    QSize sizeHint() const override { return {320, kCatalogueRowHeight}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), _read ? controls::chipFill() : controls::sheetBackground());
        const QRectF cover(16, (height() - kCatalogueCoverHeight) / 2.0, kCatalogueCoverWidth,
                           kCatalogueCoverHeight);
        cards::paintPicture(p, cover, _cover.isEmpty() ? nullptr : _pictures->picture(_cover),
                            cards::smallRadius);
        const qreal left = cover.right() + 12;
        // The text gives way to the marker and a gap of 8. In a row 320 wide the text starts at 16
        // + 80 + 12 = 108 and ends at 304, or at 278 with the marker, whose box then begins at
        // 286.
        const qreal right = width() - 16 - (_position ? kCatalogueMarker + 8 : 0);
        p.setPen(controls::textPrimary());
        p.setFont(pixelFont(14, true));
        const QString title = catalogueText(_chapter, "ChapterNo") + u' ' + catalogueText(_chapter, "Name");
        emoji::drawText(
            p, QRectF(left, cover.top() + 4, right - left, 22), Qt::AlignLeft | Qt::AlignVCenter,
            emoji::elidedText(p.fontMetrics(), p.font(), title, Qt::ElideRight, int(right - left)));
        p.setPen(controls::textSecondary());
        p.setFont(pixelFont(12));
        p.drawText(QRectF(left, cover.bottom() - 24, right - left, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   catalogueText(_chapter, "AccTimeTitle"));
        if (_position) {
            const QRect box(width() - 16 - kCatalogueMarker, (height() - kCatalogueMarker) / 2,
                            kCatalogueMarker, kCatalogueMarker);
            p.drawImage(box,
                        AssetIcon::render(kLocationAsset, box.size(), devicePixelRatioF(), std::nullopt));
        }
        p.fillRect(QRectF(16, height() - 1, width() - 32, 1), cards::divider());
    }

private:
    cards::CardPictures* _pictures;
    QVariantMap _chapter;
    QString _cover;
    bool _read = false;
    bool _position = false;
};

// A round button over the list with one icon.
class ComicCatalogueJump final : public TapArea {
public:
    ComicCatalogueJump(QString asset, std::function<void()> onTap, QWidget* parent)
        : TapArea(std::move(onTap), parent), _asset(std::move(asset)) {
        setFixedSize(kCatalogueButton, kCatalogueButton);
        setCursor(Qt::PointingHandCursor);
    }
    void setTinted(bool tinted) {
        _tinted = tinted;
        update();
    }
    bool tinted() const { return _tinted; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(controls::containerBackground());
        // Drawn one pixel inside the widget so that the smoothed edge of the circle is not cut
        // off.
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        // Centred by hand: (40 - 20) / 2 = 10. A different button size needs new numbers here.
        const QRect icon(10, 10, 20, 20);
        const std::optional<QColor> tint =
            _tinted ? std::optional<QColor>(controls::textSecondary()) : std::nullopt;
        p.drawImage(icon, AssetIcon::render(_asset, icon.size(), devicePixelRatioF(), tint));
    }

private:
    QString _asset;
    bool _tinted = true;
};

} // namespace

// ---- the controller

ComicCatalogueLogic::ComicCatalogueLogic(const QVariant& state, QVariantList chapters, QString name)
    : _chapters(std::move(chapters)), _name(std::move(name)) {
    // Only a variant holding exactly a QVariantMap is read as a record; anything else leaves the
    // entity empty, which is a valid state. A record that cannot be parsed is logged and also
    // leaves it empty, so the sheet still opens, just without reading marks.
    if (state.metaType() == QMetaType::fromType<QVariantMap>()) {
        try {
            _entity = LocalComicEntity::fromJson(state.toMap());
        } catch (const std::exception& e) {
            qWarning().noquote() << QStringLiteral("阅读记录无法读取: ") + QString::fromUtf8(e.what());
        }
    }
    // The comic's id is taken from the first chapter. Without chapters it stays empty, and
    // reread() then does nothing.
    if (!_chapters.isEmpty())
        _comicId = catalogueText(_chapters.first().toMap(), "GroupId");
}

void ComicCatalogueLogic::onInit() {
    // A reader window may read on while the sheet is open: its marks follow the file.
    connect(&comic::ReadingWatch::instance(), &comic::ReadingWatch::changed, this, [this] { reread(); });
}

void ComicCatalogueLogic::reread() {
    if (_comicId.isEmpty())
        return;
    spawn(rereadState(QPointer<ComicCatalogueLogic>(this), _comicId));
}

// Static, with its arguments taken by value, so that they live in the coroutine's own frame and
// nothing depends on the controller while the load is suspended. After the await the controller
// may be gone or closed, hence both tests. When nothing was loaded the present entity stays, and
// so do its marks.
QCoro::Task<void> ComicCatalogueLogic::rereadState(QPointer<ComicCatalogueLogic> self, QString comicId) {
    std::optional<LocalComicEntity> stored = co_await ZorvConfig::reloadLocalComic(comicId);
    if (!self || self->isClosed() || !stored)
        co_return;
    self->_entity = std::move(stored);
    self->update();
}

QVariantList ComicCatalogueLogic::chaptersByOrder() const {
    if (_ascending)
        return _chapters;
    // Reverses a copy. The member must stay ascending, because chapterAt() and reversedIndex() do
    // their sums from that order.
    QVariantList out = _chapters;
    std::reverse(out.begin(), out.end());
    return out;
}

// Translates a row into a chapter: of 10 chapters in descending order, row 0 is chapter 9 and row
// 9 is chapter 0. An index outside the list gives an empty map, whose fields then read as empty
// text.
QVariantMap ComicCatalogueLogic::chapterAt(int i) const {
    if (i < 0 || i >= _chapters.size())
        return {};
    return _chapters.at(_ascending ? i : int(_chapters.size()) - 1 - i).toMap();
}

bool ComicCatalogueLogic::isReadAt(int i) const {
    return comic::isRead(_entity, catalogueText(chapterAt(i), "id"));
}

bool ComicCatalogueLogic::hasPosition() const {
    return comic::hasPosition(_entity);
}

bool ComicCatalogueLogic::isPositionAt(int i) const {
    return hasPosition() && catalogueText(chapterAt(i), "id") == comic::positionOf(_entity);
}

void ComicCatalogueLogic::setOrder(bool ascending) {
    _ascending = ascending;
    update();
}

// Finds the reader's chapter by id, counted in ascending order whatever the list shows;
// pageIndex() gives the row in the current order. The result is -1 when there is no position or
// its chapter is not in the list.
int ComicCatalogueLogic::index() const {
    const QString at = comic::positionOf(_entity);
    for (int i = 0; i < _chapters.size(); ++i)
        if (!at.isEmpty() && catalogueText(_chapters.at(i).toMap(), "id") == at)
            return i;
    return -1;
}

int ComicCatalogueLogic::reversedIndex() const {
    // With 10 chapters, index 2 becomes 7. The -1 has to be passed through by itself, since the
    // same sum would turn it into 10.
    const int i = index();
    return i < 0 ? -1 : int(_chapters.size()) - 1 - i;
}

int ComicCatalogueLogic::pageIndex() const {
    return _ascending ? index() : reversedIndex();
}

void ComicCatalogueLogic::jumpToPage(int i) {
    // The target is stored before the update goes out, because the page reads it back through
    // jumpTarget() while handling "jump".
    _jump = i;
    update({QStringLiteral("jump")});
}

// ---- the sheet

class ComicCataloguePage::Adapter final : public ListAdapter {
public:
    explicit Adapter(ComicCataloguePage* page) : _page(page) {}
    // A controller that has gone away counts as an empty list, so the adapter can still be asked
    // while the sheet is closing.
    int count() const override { return _page->_logic ? _page->_logic->count() : 0; }
    QWidget* createRow(int) override { return new ComicCatalogueRow(); }
    void bindRow(QWidget* row, int index) override {
        ComicCatalogueLogic* l = _page->_logic;
        if (l)
            static_cast<ComicCatalogueRow*>(row)->bind(l->chapterAt(index), l->isReadAt(index),
                                                       l->isPositionAt(index));
    }
    double knownExtent(int, double) const override { return kCatalogueRowHeight; }

private:
    ComicCataloguePage* _page;
};

ComicCataloguePage::ComicCataloguePage(ComicCatalogueLogic* logic, SheetRequest request, QWidget* parent)
    : QWidget(parent), _logic(logic), _request(std::move(request)),
      _adapter(std::make_unique<Adapter>(this)) {
    setObjectName(QStringLiteral("ComicCataloguePage"));
    setAttribute(Qt::WA_StyledBackground, true);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 16, 0, 0);
    v->setSpacing(8);
    _title = textLabel(QString(), 16, controls::textPrimary(), true);
    _title->setContentsMargins(16, 0, 16, 0);
    v->addWidget(_title);
    auto* header = new QHBoxLayout();
    header->setContentsMargins(16, 0, 16, 0);
    _count = textLabel(QString(), 13, controls::textSecondary());
    header->addWidget(_count);
    header->addStretch();
    // The tap handlers capture this guarded pointer instead of the raw one, as a button can
    // outlive the controller.
    const QPointer<ComicCatalogueLogic> l = logic;
    auto* asc = new TapArea([l] {
        if (l)
            l->setOrder(true);
    });
    _asc = textLabel(QStringLiteral("正序"), 13, controls::textSecondary(), asc);
    (new QHBoxLayout(asc))->addWidget(_asc);
    asc->layout()->setContentsMargins(4, 2, 4, 2);
    auto* desc = new TapArea([l] {
        if (l)
            l->setOrder(false);
    });
    _desc = textLabel(QStringLiteral("倒序"), 13, controls::textSecondary(), desc);
    (new QHBoxLayout(desc))->addWidget(_desc);
    desc->layout()->setContentsMargins(4, 2, 4, 2);
    auto* bar = new QWidget();
    bar->setFixedSize(1, 12);
    fillBackground(bar, cards::divider());
    header->addWidget(asc);
    header->addWidget(bar);
    header->addWidget(desc);
    // The tap areas and the bar were made without a parent. Qt gives them the page as parent here,
    // when their layout joins the page's own.
    v->addLayout(header);
    _list = new VirtualListView(this);
    _list->setAdapter(_adapter.get());
    _list->setFrameShape(QFrame::NoFrame);
    _list->setBackground([] { return controls::sheetBackground(); });
    v->addWidget(_list, 1);
    connect(_list, &VirtualListView::itemClicked, this, [this](int i) { tapRow(i); });
    _top = new ComicCatalogueJump(
        kTopAsset,
        [l] {
            if (l)
                l->jumpToPage(0);
        },
        this);
    _position = new ComicCatalogueJump(
        kLocationAsset,
        [l] {
            if (!l || !l->hasPosition())
                return;
            // A stored position may name a chapter that is not among those shown; the index is
            // then -1 and the list stays where it is.
            if (const int i = l->pageIndex(); i != -1)
                l->jumpToPage(i);
        },
        this);
    follow(logic, this, [this] { rebuild(); });
    // Jumps have their own handler, which only scrolls. A second jump to the same row works too,
    // since the signal carries the request and not a change of the target.
    connect(logic, &Controller::updated, this, [this](const QStringList& ids) {
        if (!ids.contains(QStringLiteral("jump")) || !_logic)
            return;
        _list->settle();
        // The row's rectangle is measured from the visible top edge, so the current offset is
        // added to get a place in the whole list. Scrolled to 152, row 5 has its top at 228, and
        // 152 + 228 = 380 = 5 * 76. The list is settled first because both values are read from
        // its layout.
        _list->scrollToOffset(_list->scrollOffset() + _list->itemRect(_logic->jumpTarget()).top());
    });
}

ComicCataloguePage::~ComicCataloguePage() {
    // The adapter is a member and dies before the base class deletes the child widgets. Detaching
    // it here keeps the list from holding a dangling pointer in between.
    _list->setAdapter(nullptr);
}

QSize ComicCataloguePage::sizeHint() const {
    return {375, 560};
}

void ComicCataloguePage::rebuild() {
    if (!_logic)
        return;
    // Colours are fetched anew on each rebuild, so a rebuild is all it takes to show changed theme
    // colours.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, controls::sheetBackground());
    setPalette(pal);
    setAutoFillBackground(true);
    _title->setText(_logic->name());
    _count->setText(QStringLiteral("共 %1 话").arg(_logic->count()));
    const auto paint = [](QLabel* label, bool on) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, on ? themePrimary() : controls::textSecondary());
        label->setPalette(p);
    };
    paint(_asc, _logic->isAscending());
    paint(_desc, !_logic->isAscending());
    // The member is a plain QWidget because the button's class is local to this source; the cast
    // holds as long as the constructor creates a ComicCatalogueJump. With a position the icon is
    // drawn without a tint, otherwise in the secondary text colour.
    static_cast<ComicCatalogueJump*>(_position)->setTinted(!_logic->hasPosition());
    _list->reload();
    placeButtons();
}

void ComicCataloguePage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeButtons();
}

// The buttons are the list's siblings and are in no layout, so they must be placed by hand after
// every resize, and raised to stay above the list. QRect's right() and bottom() are the last pixel
// inside: for a page of 375 by 560 they are 374 and 559, which puts the position button at 318,
// 495 and the top button at 318, 443.
void ComicCataloguePage::placeButtons() {
    const QRect area = _list->geometry();
    _position->move(area.right() - 16 - kCatalogueButton, area.bottom() - 24 - kCatalogueButton);
    _top->move(_position->x(), _position->y() - 12 - kCatalogueButton);
    _top->raise();
    _position->raise();
}

int ComicCataloguePage::topRow() {
    _list->settle();
    // Returns the first row that reaches more than half a pixel below the top edge, so a row
    // partly scrolled out still counts, while one left with a rounding remainder does not. An
    // empty list gives -1.
    for (int i = 0; _logic && i < _logic->count(); ++i)
        if (_list->itemRect(i).bottom() > 0.5)
            return i;
    return -1;
}

void ComicCataloguePage::tapRow(int index) {
    if (!_logic)
        return;
    // The index is a row as shown, so the id has to come through chapterAt(), which allows for the
    // order.
    const QString id = catalogueText(_logic->chapterAt(index), "id");
    if (_request.result)
        _request.result({id});
}

// ---- registration

namespace {

// Pairs the creation of the controller with its removal from the container. The three keys are
// read again by the sheet's own registration below, so a renamed key must change in both.
const SheetControllerRegistration
    kCatalogueController("ComicCatalogueLogic", {[](const QVariantMap& values) {
                                                     di().put(std::make_unique<ComicCatalogueLogic>(
                                                         values.value(QStringLiteral("localComic")),
                                                         values.value(QStringLiteral("chapters")).toList(),
                                                         values.value(QStringLiteral("name")).toString()));
                                                 },
                                                 [] { di().remove<ComicCatalogueLogic>(); }});

const SheetRegistration kCatalogueSheet("ComicCataloguePage", [](const SheetRequest& request) -> QWidget* {
    // Uses the controller already in the container if there is one, so its entity and order carry
    // on. Otherwise it builds one from the request's values, so the page is not created with a
    // null controller.
    auto* logic = di().find<ComicCatalogueLogic>();
    if (!logic)
        logic = di().put(
            std::make_unique<ComicCatalogueLogic>(request.values.value(QStringLiteral("localComic")),
                                                  request.values.value(QStringLiteral("chapters")).toList(),
                                                  request.values.value(QStringLiteral("name")).toString()));
    return new ComicCataloguePage(logic, request);
});

} // namespace

} // namespace kavri

#include "moc_comic_catalogue.cpp"

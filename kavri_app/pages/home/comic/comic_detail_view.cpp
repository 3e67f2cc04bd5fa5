/*
 * Builds the detail page of one comic: a scrolling body with cover, title block and chapter strip,
 * and a fixed bar of buttons below it. The constructor makes the widgets once and follows the
 * controller; rebuild() then fills them from its detail, chapters and reading position. Taps go
 * the other way, either to a route or through small spawned coroutines to the controller, whose
 * update() leads back to rebuild(). Callbacks hold QPointers to the page or the controller, since
 * either may be gone when they run.
 */
#include "kavri_app/pages/home/comic/comic_detail_view.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/dialog_util.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/long_text.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/comic/comic_detail_logic.h"
#include "kavri_app/pages/home/comic/comic_more_sheet.h"
#include "kavri_app/pages/home/comic/comic_rules.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/control_colors.h"
#include "kavri_app/theme/theme_controller.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

constexpr int kTileWidth = 120;
constexpr int kTileImage = 90;
// The 48 pixels under the picture hold two lines of text, the title from 96 to 114 and the time
// from 116 to 132, which leaves 6 of the 138 free.
constexpr int kTileHeight = kTileImage + 48;
constexpr int kStripSpacing = 10;
constexpr int kDetailBar = 56;
const QString kLockAsset = QStringLiteral("assets/images/icon_manga_lock.png");
const QString kMarkerAsset = QStringLiteral("assets/images/icon_comic_location.png");
// fromRgba() keeps the alpha byte, 0x99 or 153 of 255, so this is black at 60 percent. The QRgb
// constructor used for the text ignores alpha and gives an opaque white.
const QColor kVeil{QColor::fromRgba(0x99000000)};
const QColor kVeilText{QRgb(0xFFFFFFFF)};

// The cover over the full width at 375:224, with the back and more buttons over its top edge.
class ComicDetailCover final : public QWidget {
public:
    ComicDetailCover() : _pictures(new cards::CardPictures(this)) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    void setPicture(const QString& url) {
        // rebuild() hands over the address at every update; the early return keeps an unchanged
        // cover from being reset and requested again.
        if (url == _url)
            return;
        _url = url;
        _pictures->reset();
        if (!_url.isEmpty())
            _pictures->requestCovering(_url, QSizeF(width(), height()));
        update();
    }
    bool hasHeightForWidth() const override { return true; }
    // Multiplies before it divides, as 224 / 375 alone is 0 in integers: a width of 390 gives
    // 87360 / 375 = 232.
    int heightForWidth(int w) const override { return w * 224 / 375; }
    QSize sizeHint() const override { return {375, 224}; }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        // Pins the height to the new width. This can cause one more resize, but the same width
        // yields the same height, so it comes to rest there. The picture is then requested for the
        // size the cover has now.
        setFixedHeight(heightForWidth(width()));
        if (!_url.isEmpty())
            _pictures->requestCovering(_url, QSizeF(width(), height()));
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        cards::paintPicture(p, rect(), _url.isEmpty() ? nullptr : _pictures->picture(_url), 0);
    }

private:
    cards::CardPictures* _pictures;
    QString _url;
};

// A round glyph button over the cover.
class ComicCoverButton final : public TapArea {
public:
    ComicCoverButton(bool back, std::function<void()> onTap, QWidget* parent)
        : TapArea(std::move(onTap), parent), _back(back) {
        setFixedSize(32, 32);
        setCursor(Qt::PointingHandCursor);
        // eventFilter() finds the more button by this name in order to move it, so the two places
        // must agree.
        setObjectName(back ? QStringLiteral("backButton") : QStringLiteral("moreButton"));
        setAccessibleName(back ? QStringLiteral("返回") : QStringLiteral("更多"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(cards::countLabelFill);
        p.drawEllipse(rect());
        p.setPen(QPen(kVeilText, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(kVeilText);
        if (_back) {
            p.setBrush(Qt::NoBrush);
            p.drawPolyline(QPolygonF({QPointF(18.5, 9.5), QPointF(12, 16), QPointF(18.5, 22.5)}));
        } else {
            // Three dots around the middle of the 32 pixel button, at x = 10, 16 and 22. The 2
            // pixel pen widens each radius from 1.2 to 2.2.
            for (int i = -1; i <= 1; ++i)
                p.drawEllipse(QPointF(16 + i * 6, 16), 1.2, 1.2);
        }
    }

private:
    bool _back;
};

// One chapter of the strip: its cover with the veil, lock and marker, then number, name, time.
class ComicChapterTile final : public QWidget {
public:
    ComicChapterTile() : _pictures(new cards::CardPictures(this)) { setCursor(Qt::PointingHandCursor); }
    // A tile can be bound again to another chapter, so everything that painting reads is replaced
    // here, and the pictures are reset before the new one is requested. A chapter without an image
    // requests nothing and is painted with a null picture.
    void bind(const MangeChapter& chapter, bool position) {
        _chapter = chapter;
        _position = position;
        _pictures->reset();
        _url = ValueUtil::orEmpty(chapter.Image);
        if (!_url.isEmpty())
            _pictures->requestCovering(_url, QSizeF(kTileWidth, kTileImage));
        update();
    }
    QSize sizeHint() const override { return {kTileWidth, kTileHeight}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box(0, 0, kTileWidth, kTileImage);
        cards::paintPicture(p, box, _url.isEmpty() ? nullptr : _pictures->picture(_url), cards::smallRadius);
        const bool locked = comic::isLocked(_chapter);
        const bool approved = comic::isApproved(_chapter);
        // A lock outranks a pending state: a chapter that is both locked and not approved shows
        // the lock and no state title. An approved chapter without a lock keeps its plain cover.
        if (locked || !approved) {
            QPainterPath clip;
            // The veil takes the same corner radius as the picture; a plain rectangle would leave
            // dark corners outside it.
            clip.addRoundedRect(box, cards::smallRadius, cards::smallRadius);
            p.fillPath(clip, kVeil);
            if (locked) {
                // The centre of the picture is (60, 45), so the icon covers 46 to 74 across and 31
                // to 59 down.
                const QRect icon(int(box.center().x()) - 14, int(box.center().y()) - 14, 28, 28);
                p.drawImage(icon,
                            AssetIcon::render(kLockAsset, icon.size(), devicePixelRatioF(), std::nullopt));
            } else {
                p.setPen(kVeilText);
                p.setFont(pixelFont(13, true));
                p.drawText(box, Qt::AlignCenter, _chapter.stateTitle());
            }
        }
        if (_position) {
            // Starts 24 pixels before the corner and is 20 wide, which leaves a margin of 4: x
            // runs from 96 to 116 and y from 66 to 86. It is drawn after the veil and so stays
            // bright on a locked chapter.
            const QRect marker(int(box.right()) - 24, int(box.bottom()) - 24, 20, 20);
            p.drawImage(marker,
                        AssetIcon::render(kMarkerAsset, marker.size(), devicePixelRatioF(), std::nullopt));
        }
        p.setPen(controls::textPrimary());
        p.setFont(pixelFont(13));
        // Number and name share one line and are cut together at the tile's width. The number
        // comes first, so a long name loses its end and the number stays readable.
        const QString title =
            ValueUtil::orEmpty(_chapter.ChapterNo) + u' ' + ValueUtil::orEmpty(_chapter.Name);
        emoji::drawText(p, QRectF(0, box.bottom() + 6, kTileWidth, 18), Qt::AlignLeft | Qt::AlignVCenter,
                        emoji::elidedText(p.fontMetrics(), p.font(), title, Qt::ElideRight, kTileWidth));
        p.setPen(controls::textSecondary());
        p.setFont(pixelFont(11));
        p.drawText(QRectF(0, box.bottom() + 26, kTileWidth, 16), Qt::AlignLeft | Qt::AlignVCenter,
                   ValueUtil::orEmpty(_chapter.AccTimeTitle));
    }

private:
    cards::CardPictures* _pictures;
    MangeChapter _chapter;
    QString _url;
    bool _position = false;
};

// A rounded text button of the bottom bar.
class ComicBarButton final : public TapArea {
public:
    ComicBarButton(QString text, QColor fill, QColor ink, std::function<void()> onTap)
        : TapArea(std::move(onTap)), _text(std::move(text)), _fill(std::move(fill)), _ink(std::move(ink)) {
        setFixedHeight(40);
        setMinimumWidth(104);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(_text);
    }
    QString text() const { return _text; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(_fill);
        // A radius of half the height gives fully round ends, 20 for the fixed height of 40.
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        p.setPen(_ink);
        p.setFont(pixelFont(15, true));
        p.drawText(rect(), Qt::AlignCenter, _text);
    }

private:
    QString _text;
    QColor _fill;
    QColor _ink;
};

// Opens a page and loads the comic again once that page is left, whatever it returned. The
// parameters are values because the callers pass temporaries, which would be gone when the
// coroutine resumes. The controller may have been destroyed during the wait, hence the test before
// the load.
QCoro::Task<void> comicWaitThenReload(QPointer<ComicDetailLogic> c, QString route, QVariantMap args) {
    co_await toNamedForResult(route, args);
    if (c)
        co_await c->loadData();
}

// Keeps the page open when the server refuses or does not answer. The page is tested again after
// the wait: the user may have left it while the request ran, and going back then would take away a
// different page.
QCoro::Task<void> comicDeleteThenClose(QPointer<ComicDetailView> page, QPointer<ComicDetailLogic> c) {
    if (!c)
        co_return;
    const bool ok = co_await c->remove();
    if (!ok || !page)
        co_return;
    // A column page has no caller waiting; a routed page hands "delete" to its opener.
    if (PanelScope::isEmbedded(page))
        closePanelPage(page);
    else
        navigation().back(QStringLiteral("delete"));
}

// The result is not needed here, as doFavManga() shows the toast and calls update() itself, which
// redraws the button.
QCoro::Task<void> favouriteComic(QPointer<ComicDetailLogic> c) {
    if (c)
        co_await c->doFavManga();
}

} // namespace

// Feeds the strip from its own copy of the chapters and the position, which rebuild() replaces
// together. tapChapter() reads the same copy, so a tapped index refers to the list the strip was
// last given and not to a newer one in the controller.
class ComicDetailView::StripAdapter final : public ListAdapter {
public:
    explicit StripAdapter(ComicDetailView* page) : _page(page) {}
    int count() const override { return int(_chapters.size()); }
    QWidget* createRow(int) override { return new ComicChapterTile(); }
    void bindRow(QWidget* row, int index) override {
        const MangeChapter& c = _chapters.at(index);
        // The cast holds because createRow() makes nothing but ComicChapterTile. An empty position
        // marks no tile; without that test a chapter that has no id would equal it and get the
        // marker.
        static_cast<ComicChapterTile*>(row)->bind(c, !_position.isEmpty() &&
                                                         ValueUtil::orEmpty(c.id) == _position);
    }
    // Every tile is equally wide, so the strip can be told its extent without making or measuring
    // a row.
    double knownExtent(int, double) const override { return kTileWidth; }
    QList<MangeChapter> _chapters;
    QString _position;

private:
    ComicDetailView* _page;
};

ComicDetailView::ComicDetailView(ComicDetailLogic* logic, QWidget* parent)
    : QWidget(parent), _c(logic), _adapter(std::make_unique<StripAdapter>(this)) {
    setObjectName(QStringLiteral("ComicDetailView"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    _scroll = new QScrollArea(this);
    _scroll->setFrameShape(QFrame::NoFrame);
    // Lets the body take the width of the viewport, from which the cover derives its height and
    // the name its line breaks.
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget();
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, 16);
    col->setSpacing(0);
    _cover = new ComicDetailCover();
    // The callbacks below capture this weak pointer instead of the page itself and do nothing once
    // the page is gone.
    const QPointer<ComicDetailView> self(this);
    auto* back = new ComicCoverButton(
        true,
        [self] {
            if (self)
                closePanelPage(self);
        },
        _cover);
    back->move(12, 12);
    auto* more = new ComicCoverButton(
        false,
        [self] {
            if (self)
                self->openMore();
        },
        _cover);
    more->setObjectName(QStringLiteral("moreButton"));
    col->addWidget(_cover);
    // Keeps the more button at the cover's right edge.
    _cover->installEventFilter(this);

    auto* title = new QWidget();
    auto* t = new QVBoxLayout(title);
    t->setContentsMargins(16, 14, 16, 6);
    t->setSpacing(8);
    _name = textLabel(QString(), 18, controls::textPrimary(), true);
    _name->setWordWrap(true);
    // A brief may be many screens: laid out a screen at first and once per width, as typed.
    _brief = new LongText();
    _brief->setObjectName(QStringLiteral("comicBrief"));
    _brief->setFont(pixelFont(13));
    QPalette ink = _brief->palette();
    ink.setColor(QPalette::WindowText, controls::textSecondary());
    _brief->setPalette(ink);
    _chips = new QWidget();
    _chipRow = new QHBoxLayout(_chips);
    _chipRow->setContentsMargins(0, 0, 0, 0);
    _chipRow->setSpacing(6);
    _author = new QWidget();
    // Given its parent in the constructor, the layout installs itself on _author. rebuildTitle()
    // gets it back through layout() and casts it to QHBoxLayout, so the kind of layout cannot be
    // changed here alone.
    new QHBoxLayout(_author);
    _author->layout()->setContentsMargins(0, 4, 0, 0);
    _author->layout()->setSpacing(8);
    t->addWidget(_name);
    t->addWidget(_brief);
    t->addWidget(_chips);
    t->addWidget(_author);
    col->addWidget(title);

    auto* heading = new QHBoxLayout();
    heading->setContentsMargins(16, 14, 16, 10);
    heading->addWidget(textLabel(QStringLiteral("漫画章节"), 16, controls::textPrimary(), true));
    heading->addStretch();
    _catalogue = new TapArea([self] {
        if (self)
            self->openCatalogue();
    });
    _catalogue->setCursor(Qt::PointingHandCursor);
    (new QHBoxLayout(_catalogue))
        ->addWidget(textLabel(QStringLiteral("查看目录>"), 13, controls::textSecondary()));
    _catalogue->layout()->setContentsMargins(0, 0, 0, 0);
    heading->addWidget(_catalogue);
    col->addLayout(heading);
    _strip = new VirtualListView();
    _strip->setOrientation(Qt::Horizontal);
    _strip->setFrameShape(QFrame::NoFrame);
    _strip->setFixedHeight(kTileHeight);
    _strip->setPadding({16, 0, 16, 0});
    _strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The strip gets a bare pointer while the page keeps ownership through _adapter; the
    // destructor depends on this split.
    _strip->setAdapter(_adapter.get());
    _strip->setEstimatedExtent(kTileWidth);
    _strip->setItemLayout(std::make_unique<LinearLayout>(kStripSpacing));
    connect(_strip, &VirtualListView::itemClicked, this, [this](int i) { tapChapter(i); });
    col->addWidget(_strip);
    _noChapters = textLabel(QStringLiteral("暂时没有上传章节"), 13, controls::textSecondary());
    _noChapters->setAlignment(Qt::AlignCenter);
    _noChapters->setMinimumHeight(80);
    col->addWidget(_noChapters);
    // Takes up the spare height, so that a comic with little content stays at the top instead of
    // being spread over the page.
    col->addStretch();
    _scroll->setWidget(body);
    v->addWidget(_scroll, 1);

    // A sibling of the scroll area and not part of its body, so the buttons stay in place while
    // the content scrolls.
    _bar = new QWidget(this);
    _bar->setFixedHeight(kDetailBar);
    _barRow = new QHBoxLayout(_bar);
    _barRow->setContentsMargins(16, 8, 16, 8);
    _barRow->setSpacing(12);
    v->addWidget(_bar);

    // Comes last because rebuild() reaches for the cover, labels, strip and bar created above.
    follow(logic, this, [this] { rebuild(); });
}

// _adapter is a member and is destroyed before the QWidget base deletes the child widgets. Without
// this call the strip would hold a dangling adapter pointer while it is torn down.
ComicDetailView::~ComicDetailView() {
    _strip->setAdapter(nullptr);
}

// The button's place depends on the cover's width, which changes with the layout: at 375 it goes
// to x = 375 - 12 - 32 = 331. The event is passed on, so the cover still gets its own
// resizeEvent().
bool ComicDetailView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _cover && event->type() == QEvent::Resize)
        if (auto* more = _cover->findChild<QWidget*>(QStringLiteral("moreButton")))
            more->move(_cover->width() - 12 - more->width(), 12);
    return QWidget::eventFilter(watched, event);
}

// Brings the whole page in line with the controller. It also copes with a missing detail: the
// cover and the texts are then empty, the note about missing chapters replaces the strip, and the
// bar has no buttons.
void ComicDetailView::rebuild() {
    if (!_c)
        return;
    fillBackground(this, controls::pageBackground());
    fillBackground(_scroll->widget(), controls::containerBackground());
    fillBackground(_bar, controls::containerBackground());
    const std::optional<MangaDetailModel>& d = _c->detail();
    static_cast<ComicDetailCover*>(_cover)->setPicture(d ? ValueUtil::orEmpty(d->Image) : QString());
    rebuildTitle();
    // The strip gets all chapters, including those not approved, which show their state on the
    // tile. Only the catalogue sheet is limited to the approved ones.
    const QList<MangeChapter> chapters = _c->chapters();
    _catalogue->setVisible(!chapters.isEmpty());
    _strip->setVisible(!chapters.isEmpty());
    _noChapters->setVisible(chapters.isEmpty());
    _adapter->_chapters = chapters;
    // The position is read afresh at every build: a reader elsewhere may have moved it.
    _adapter->_position = comic::positionOf(_c->localEntity());
    // Has to follow both assignments, since the rows are bound from the adapter's fields.
    _strip->reload();
    rebuildBar();
}

// Name and brief are labels that take a new text, while the chips and the author row are made
// anew. Those two are therefore cleared first, or each build would add another set next to the old
// one.
void ComicDetailView::rebuildTitle() {
    const std::optional<MangaDetailModel>& d = _c->detail();
    _name->setText(d ? ValueUtil::orEmpty(d->Name) : QString());
    _brief->setText(d ? ValueUtil::orEmpty(d->Brief) : QString());
    clearLayout(_chipRow);
    // Without a detail or without Cate the loop walks an empty list. The conditional yields a
    // temporary copy, which a range-for keeps alive until the loop ends.
    for (const QString& cate : d && d->Cate ? *d->Cate : QStringList()) {
        QLabel* chip = textLabel(cate, 11, controls::textSecondary());
        chip->setContentsMargins(8, 2, 8, 2);
        chip->setStyleSheet(
            QStringLiteral("border-radius: 9px; background: %1;").arg(controls::chipFill().name()));
        _chipRow->addWidget(chip);
    }
    _chipRow->addStretch();
    _chips->setVisible(d && d->Cate && !d->Cate->isEmpty());
    QLayout* author = _author->layout();
    clearLayout(author);
    AvatarOptions avatar;
    avatar.width = avatar.height = 24;
    avatar.cir = 12;
    author->addWidget(
        ImageHelper::avatar(cards::pictureAddress(d ? ValueUtil::orEmpty(d->mbr_Face) : QString()), avatar));
    author->addWidget(
        textLabel(d ? ValueUtil::orEmpty(d->mbr_FirstName) : QString(), 13, controls::textPrimary()));
    static_cast<QHBoxLayout*>(author)->addStretch();
}

// Makes the buttons anew at each build, because their number, texts and colours depend on the
// owner and the favourite state.
void ComicDetailView::rebuildBar() {
    clearLayout(_barRow);
    // Emptied together with the row, so that barTexts() and tapBar() do not reach for buttons of
    // an earlier build.
    _barButtons.clear();
    const std::optional<MangaDetailModel>& d = _c->detail();
    if (!d)
        return;
    const QPointer<ComicDetailView> self(this);
    const QPointer<ComicDetailLogic> c = _c;
    // The author gets a single upload button across the bar, and the early return leaves out
    // favourite and read. The chapter page is awaited, so a new chapter appears through the reload
    // after it is left.
    if (_c->isOwner()) {
        auto* upload = new ComicBarButton(QStringLiteral("上传章节"), themePrimary(), kVeilText, [c] {
            if (c)
                spawn(comicWaitThenReload(c, QStringLiteral("/publish/comic_chapter"),
                                          {{QStringLiteral("groupId"), c->id()}}));
        });
        _barRow->addWidget(upload, 1);
        _barButtons << upload;
        return;
    }
    _barRow->addStretch(1);
    // Any value but "1", a missing one included, counts as not in the favourites. doFavManga()
    // records the server's new value before its update(), so the next build shows the other text.
    const bool faved = ValueUtil::orEmpty(d->IsFaved) == u"1";
    auto* fav = new ComicBarButton(faved ? QStringLiteral("已收藏") : QStringLiteral("收藏"),
                                   faved ? controls::chipFill() : cards::topicChipFill(),
                                   faved ? controls::textSecondary() : controls::textPrimary(),
                                   [c] { spawn(favouriteComic(c)); });
    auto* read = new ComicBarButton(QStringLiteral("开始阅读"), themePrimary(), kVeilText, [self] {
        if (self)
            self->startReading();
    });
    _barRow->addWidget(fav);
    _barRow->addWidget(read);
    _barButtons << fav << read;
}

QStringList ComicDetailView::barTexts() const {
    QStringList out;
    // The cast relies on rebuildBar() adding nothing but ComicBarButton to the list; tapBar()
    // relies on the same.
    for (QWidget* b : _barButtons)
        out << static_cast<ComicBarButton*>(b)->text();
    return out;
}

// Taps the first button whose text is exactly the given one. The texts vary with the state, so
// "收藏" finds nothing once the comic is a favourite and the button reads "已收藏". An unknown text
// does nothing.
void ComicDetailView::tapBar(const QString& text) {
    for (QWidget* b : std::as_const(_barButtons))
        if (static_cast<ComicBarButton*>(b)->text() == text) {
            static_cast<ComicBarButton*>(b)->tap();
            // Leaves right after the tap: the callback may lead to rebuildBar(), which empties the
            // list this loop is walking.
            return;
        }
}

// The order of the tests decides where a tap leads. A chapter that is not approved does nothing,
// even if it is locked too; an approved one with a lock goes to the unlock route, and the rest
// open in the reader.
void ComicDetailView::tapChapter(int index) {
    if (!_c || index < 0 || index >= _adapter->_chapters.size())
        return;
    // A copy, so the chapter stays valid if opening a route leads to a rebuild that replaces the
    // adapter's list.
    const MangeChapter chapter = _adapter->_chapters.at(index);
    if (!comic::isApproved(chapter))
        return;
    if (comic::isLocked(chapter)) {
        navigation().toNamed(comic::unlockRoute(chapter, clock().nowMs()));
        return;
    }
    navigation().toNamed(comic::readerRoute(ValueUtil::orEmpty(chapter.id), clock().nowMs()));
}

// Hands the sheet plain JSON values instead of models. A comic without a reading state is passed
// as an invalid QVariant, and a missing detail as an empty name.
void ComicDetailView::openCatalogue() {
    if (!_c)
        return;
    QVariantList chapters;
    for (const MangeChapter& m : _c->approvedChapters())
        chapters << m.toJson();
    const std::optional<LocalComicEntity> state = _c->localEntity();
    const std::optional<MangaDetailModel>& d = _c->detail();
    DialogUtil::showComicChapterBottomSheet(
        state ? QVariant(state->toJson()) : QVariant(), chapters, d ? ValueUtil::orEmpty(d->Name) : QString(),
        [](const QVariantList& values) {
            // The first value the sheet returns is used as the chapter id. The callback captures
            // nothing of the page, so it does not depend on the page still being there.
            const QString id = values.value(0).toString();
            navigation().toNamed(comic::readerRoute(id, clock().nowMs()));
        },
        this);
}

void ComicDetailView::startReading() {
    if (!_c)
        return;
    // Without a position and without any chapter there is nothing to open.
    const QString id = _c->startChapterId();
    if (id.isEmpty())
        return;
    navigation().toNamed(comic::readerRoute(id, clock().nowMs()));
}

// Builds the entries of the more sheet at the moment it is asked for. Editing and deleting are
// added for the owner only; comic::moreEntries() then combines them with the owner flag and the
// ids of comic and author.
QList<cards::SheetEntry> ComicDetailView::moreEntries() {
    if (!_c)
        return {};
    // A copy, unlike the references elsewhere, because the edit entry keeps it until it is tapped
    // and a load may replace the controller's detail meanwhile. The form therefore starts from the
    // values present when the sheet was built.
    const std::optional<MangaDetailModel> d = _c->detail();
    const QPointer<ComicDetailView> self(this);
    const QPointer<ComicDetailLogic> c = _c;
    QList<cards::SheetEntry> own;
    if (_c->isOwner()) {
        own << cards::SheetEntry{
            QStringLiteral("编辑资料"), {}, {}, [c, d] {
                if (!c || !d)
                    return;
                // Missing fields are sent as empty strings and a missing Cate as an empty list, so
                // every key is present in the arguments.
                QVariantMap args{{QStringLiteral("name"), ValueUtil::orEmpty(d->Name)},
                                 {QStringLiteral("brief"), ValueUtil::orEmpty(d->Brief)},
                                 {QStringLiteral("imageUri"), ValueUtil::orEmpty(d->Image)},
                                 {QStringLiteral("isHide"), ValueUtil::orEmpty(d->IsHide)},
                                 {QStringLiteral("gid"), ValueUtil::orEmpty(d->GId)},
                                 {QStringLiteral("cate"), d->Cate.value_or(QStringList())}};
                spawn(comicWaitThenReload(c, QStringLiteral("/publish/comic_anthology"), args));
            }};
        // Deleting takes two steps: this entry only opens the confirmation, and the request starts
        // from the dialog's own callback. Both pointers are passed on, since page and controller
        // can vanish while the dialog is open.
        own << cards::SheetEntry{QStringLiteral("删除漫画"), {}, {}, [self, c] {
                                     if (self)
                                         showConfirmContentDialog(
                                             self, QStringLiteral("确认删除该漫画"),
                                             QStringLiteral("将同步删除漫画内所有章节以及数据且无法恢复"),
                                             [self, c] { spawn(comicDeleteThenClose(self, c)); });
                                 }};
    }
    return comic::moreEntries(_c->isOwner(), own,
                              {QStringLiteral("manga"), d ? ValueUtil::orEmpty(d->GId) : QString(),
                               d ? ValueUtil::orEmpty(d->MemberId) : QString()});
}

void ComicDetailView::openMore() {
    comic::showMoreSheet(this, moreEntries());
}

namespace {

// The page registers itself as a side effect of initialising this constant, so no other code here
// has to call it. fromRoute() is the factory, which is how the route's id and time tag reach the
// controller.
const PageRegistered kComicDetailPage = registerPage<ComicDetailView, ComicDetailLogic>(
    PageName::ComicDetailView, BindingName::ComicDetailBinding, &ComicDetailLogic::fromRoute,
    ControllerScope::PerDetail);

} // namespace

} // namespace kavri

#include "moc_comic_detail_view.cpp"

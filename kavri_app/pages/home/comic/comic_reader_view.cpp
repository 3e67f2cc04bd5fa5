/*
 * Shows the reader as layers in one widget: the chapter page at the bottom, then the lock veil,
 * the two bars and the like bubble. The logic's updates run rebuild(), which derives pages, texts,
 * visibility and veil from the logic's getters and finishes with place() for geometry and
 * stacking. Taps go the other way, through small coroutines that call the logic, and their effect
 * comes back with the next rebuild. The view keeps its widgets and a closing flag, while the
 * reading state stays in the logic.
 */
#include "kavri_app/pages/home/comic/comic_reader_view.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/dialog_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/cover_blur.h"
#include "kavri_app/component/widgets/placeholder_views.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/comic/comic_chapter_view.h"
#include "kavri_app/pages/home/comic/comic_more_sheet.h"
#include "kavri_app/pages/home/comic/comic_reader_logic.h"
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
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace kavri {

namespace {

constexpr int kReaderTopBar = 48;
constexpr int kReaderBottomBar = 49;
constexpr int kLikeSize = 52;
constexpr int kBlurRadius = 5;
const QString kCatalogueAsset = QStringLiteral("assets/images/icon_comic_catalogue.png");
const QString kReaderLockAsset = QStringLiteral("assets/images/icon_manga_lock.png");

// The bars let a little of the page show through. The colour is asked for at each paint, so
// nothing has to be stored or refreshed here.
QColor readerBarFill() {
    QColor c = controls::containerBackground();
    c.setAlphaF(0.95);
    return c;
}

// A bar on the reader's bar colour.
class ComicReaderBar final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), readerBarFill()); }
};

// A rounded bold button of the bottom bar, greyed when it cannot act.
class ComicReaderButton final : public TapArea {
public:
    explicit ComicReaderButton(std::function<void()> onTap) : TapArea(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
    }
    void set(QString text, bool enabled, bool primary) {
        _text = std::move(text);
        // The flag only selects colours in paintEvent. A greyed button still receives its tap, so
        // the view's tap methods check the bounds themselves.
        _enabled = enabled;
        _primary = primary;
        // The text changes with the reading position, so the accessible name is renewed along with
        // it.
        setAccessibleName(_text);
        update();
    }
    const QString& text() const { return _text; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // `primary` outranks `enabled`, both for the fill here and for the text colour below.
        p.setBrush(_primary ? controls::accentRed : _enabled ? cards::topicChipFill() : controls::chipFill());
        p.drawRoundedRect(QRectF(rect()), 6, 6);
        p.setPen(_primary ? QColor(Qt::white) : _enabled ? controls::textPrimary() : controls::textMuted());
        p.setFont(pixelFont(14, true));
        p.drawText(rect(), Qt::AlignCenter, _text);
    }

private:
    QString _text;
    bool _enabled = true;
    bool _primary = false;
};

// The floating like: a circle with the filled heart over the chapter's like count.
class ComicLikeBubble final : public TapArea {
public:
    explicit ComicLikeBubble(std::function<void()> onTap, QWidget* parent)
        : TapArea(std::move(onTap), parent) {
        // The widget is 60 pixels wide for a circle of 52, which leaves 4 on each side. The
        // shadow, shifted down by 1.5, ends at 57.5 and is not cut off.
        setFixedSize(kLikeSize + 8, kLikeSize + 8);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(QStringLiteral("点赞"));
    }
    void set(QString count, bool liked) {
        _count = std::move(count);
        _liked = liked;
        update();
    }
    const QString& count() const { return _count; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF circle(4, 4, kLikeSize, kLikeSize);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 24));
        p.drawEllipse(circle.translated(0, 1.5));
        p.setBrush(controls::containerBackground());
        p.drawEllipse(circle);
        QPainterPath heart;
        // The heart is two mirrored curves, from the lower tip up to the notch and back. The
        // circle's centre is at x 30 and c.y() is 23, so the notch lies at 19 and the tip at 31,
        // clear of the count, whose band runs from 35 to 49.
        const QPointF c(circle.center().x(), circle.top() + 19);
        heart.moveTo(c.x(), c.y() + 8);
        heart.cubicTo(c.x() - 12, c.y(), c.x() - 7, c.y() - 10, c.x(), c.y() - 4);
        heart.cubicTo(c.x() + 7, c.y() - 10, c.x() + 12, c.y(), c.x(), c.y() + 8);
        p.fillPath(heart, _liked ? controls::accentRed : controls::textMuted());
        p.setPen(controls::textSecondary());
        p.setFont(pixelFont(10));
        p.drawText(QRectF(circle.left(), circle.top() + 31, circle.width(), 14), Qt::AlignCenter, _count);
    }

private:
    QString _count = QStringLiteral("0");
    bool _liked = false;
};

// Over a locked chapter: what lies under it, blurred, and the unlocking button; it takes every
// press and wheel turn, so the chapter underneath stays where it is.
class ComicLockVeil final : public QWidget {
public:
    explicit ComicLockVeil(QWidget* parent) : QWidget(parent) {
        // The button starts without an action; set() supplies the label and the tap together
        // whenever a locked chapter shows.
        _button = new TapArea({}, this);
        _button->setCursor(Qt::PointingHandCursor);
        _button->setObjectName(QStringLiteral("unlockButton"));
        auto* v = new QVBoxLayout(_button);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(6);
        v->addWidget(new AssetIcon(kReaderLockAsset, QSize(44, 44)), 0, Qt::AlignHCenter);
        _label = textLabel(QString(), 15, controls::textPrimary(), true);
        _label->setAlignment(Qt::AlignCenter);
        v->addWidget(_label);
    }
    void set(const QString& label, std::function<void()> onTap) {
        _label->setText(label);
        _button->setOnTap(std::move(onTap));
        // A new label changes the button's size without any resize of the veil, so it has to be
        // measured and centred here as well as in resizeEvent. In a veil 400 wide, a button of 120
        // lands at x 140.
        _button->adjustSize();
        _button->move((width() - _button->width()) / 2, (height() - _button->height()) / 2);
    }
    void setBackdrop(QImage image) {
        _backdrop = std::move(image);
        update();
    }
    QString label() const { return _label->text(); }
    TapArea* button() const { return _button; }

protected:
    void resizeEvent(QResizeEvent*) override {
        _button->adjustSize();
        _button->move((width() - _button->width()) / 2, (height() - _button->height()) / 2);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The backdrop is a reduced picture stretched over the whole veil, hence the smooth
        // scaling.
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The picture arrives a moment after the veil is shown; until the first one is set, the
        // plain page colour fills it.
        if (!_backdrop.isNull())
            p.drawImage(rect(), _backdrop);
        else
            p.fillRect(rect(), controls::pageBackground());
    }
    // Qt passes an ignored mouse or wheel event on to the parent widget. Accepting it ends its way
    // here.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
    void wheelEvent(QWheelEvent* e) override { e->accept(); }

private:
    TapArea* _button;
    QLabel* _label;
    QImage _backdrop;
};

// Runs one action by the sign of `step`: 1 is the next chapter, -1 the previous one, 0 a like.
// These helpers are free functions because parameters are copied into the coroutine's frame, while
// the captures of a lambda coroutine die with the lambda, possibly before it resumes.
QCoro::Task<void> readerStep(QPointer<ComicReaderLogic> c, int step) {
    if (!c)
        co_return;
    if (step > 0)
        co_await c->nextChapter();
    else if (step < 0)
        co_await c->forwardChapter();
    else
        co_await c->likeChapter();
}

QCoro::Task<void> readerChoose(QPointer<ComicReaderLogic> c, QString id) {
    if (c)
        co_await c->setIndexByID(id);
}

QCoro::Task<void> readerDeleteCurrent(QPointer<ComicReaderLogic> c) {
    if (c)
        co_await c->deleteChapter();
}

QCoro::Task<void> readerEditThenReload(QPointer<ComicReaderLogic> c, QVariantMap args) {
    co_await toNamedForResult(QStringLiteral("/publish/comic_chapter"), args);
    // Whatever the edit page returned, the record is fetched anew, since the cached copy would
    // otherwise be kept. The id is read after the return, so it is the chapter then on screen.
    if (c)
        co_await c->loadChapterModel(c->chapterID(), true);
}

} // namespace

ComicReaderView::ComicReaderView(ComicReaderLogic* logic, QWidget* parent) : QWidget(parent), _c(logic) {
    setObjectName(QStringLiteral("ComicReaderView"));
    setAttribute(Qt::WA_StyledBackground, true);
    // Until the first load ends only the app's progress indicator shows, in the middle.
    _loading = new LoadingView(this);
    _loading->setObjectName(QStringLiteral("readerLoading"));
    _pager = new QWidget(this);
    _veil = new ComicLockVeil(this);
    // The tap handlers capture these guarded pointers by value and test them, so a tap that comes
    // after the logic or the view has gone does nothing.
    const QPointer<ComicReaderLogic> c = logic;
    const QPointer<ComicReaderView> self(this);

    _top = new ComicReaderBar(this);
    auto* th = new QHBoxLayout(_top);
    th->setContentsMargins(4, 0, 8, 0);
    th->setSpacing(8);
    auto* back = new TapArea([self] {
        if (self)
            closePanelPage(self);
    });
    back->setObjectName(QStringLiteral("backButton"));
    back->setFixedSize(36, 36);
    back->setCursor(Qt::PointingHandCursor);
    (new QHBoxLayout(back))->addWidget(textLabel(QStringLiteral("‹"), 26, controls::textPrimary()));
    th->addWidget(back);
    _title = textLabel(QString(), 14, controls::textPrimary(), true);
    th->addWidget(_title, 1);
    auto* comicButton = new TapArea([c] {
        // The comic's id is taken from the record on screen, so the button does nothing until that
        // record is cached.
        if (const ComicDetailChapterModel* m = c ? c->currentChapter() : nullptr)
            navigation().toNamed(comic::detailRoute(ValueUtil::orEmpty(m->GroupId), clock().nowMs()));
    });
    comicButton->setFixedSize(28, 28);
    comicButton->setCursor(Qt::PointingHandCursor);
    (new QHBoxLayout(comicButton))->addWidget(new AssetIcon(kCatalogueAsset, QSize(28, 28)));
    comicButton->layout()->setContentsMargins(0, 0, 0, 0);
    th->addWidget(comicButton);
    auto* more = new TapArea([self] {
        if (self)
            self->openMore();
    });
    more->setFixedSize(28, 28);
    more->setCursor(Qt::PointingHandCursor);
    (new QHBoxLayout(more))->addWidget(textLabel(QStringLiteral("···"), 16, controls::textPrimary(), true));
    more->layout()->setContentsMargins(0, 0, 0, 0);
    th->addWidget(more);

    _bottom = new ComicReaderBar(this);
    auto* bh = new QHBoxLayout(_bottom);
    bh->setContentsMargins(16, 6, 16, 6);
    bh->setSpacing(6);
    _catalogue = new ComicReaderButton([self] {
        if (self)
            self->tapCatalogue();
    });
    _previous = new ComicReaderButton([self] {
        if (self)
            self->tapPrevious();
    });
    _next = new ComicReaderButton([self] {
        if (self)
            self->tapNext();
    });
    // The stretch factors share the free width as 2:3:6. With 330 pixels left after margins and
    // gaps that is about 60, 90 and 180, if the buttons' minimum sizes allow it.
    bh->addWidget(_catalogue, 2);
    bh->addWidget(_previous, 3);
    bh->addWidget(_next, 6);

    // Unlike the bars' buttons, the bubble is in no layout; place() puts it into its corner.
    _like = new ComicLikeBubble(
        [self] {
            if (self)
                self->tapLike();
        },
        this);

    connect(logic, &ComicReaderLogic::closeRequested, this, [this] { close(); });
    // Following the logic comes last, because rebuild() uses all the widgets made above.
    follow(logic, this, [this] { rebuild(); });
}

// Null while the chapter on screen has no page yet, so callers must check.
ComicChapterView* ComicReaderView::currentPage() const {
    return _c ? _pages.value(_c->chapterID()) : nullptr;
}

void ComicReaderView::close() {
    if (_closing)
        return;
    // Set before the page is asked to close, so that a repeated or nested request does not close a
    // second one.
    _closing = true;
    closePanelPage(this);
}

// Brings the whole view in line with the logic. It can run any number of times: existing pages are
// reused, and texts and visibility are simply set again.
void ComicReaderView::rebuild() {
    if (!_c)
        return;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, controls::pageBackground());
    setPalette(pal);
    const bool loaded = _c->isLoaded();
    _loading->setVisible(!loaded);
    _pager->setVisible(loaded);
    // Pages are made when their chapter shows, and only the chapter on screen and its neighbours
    // are kept; the reader holds every chapter's offset, so a page made again opens where it was.
    const int at = _c->currentIndex();
    QSet<QString> keep;
    // At the first chapter the loop covers -1, 0 and 1; the empty id of -1 is left out, so two
    // pages at most are kept there.
    for (int i = at - 1; i <= at + 1; ++i)
        if (const QString id = _c->chapterIdAt(i); !id.isEmpty())
            keep.insert(id);
    for (auto it = _pages.begin(); it != _pages.end();) {
        if (!keep.contains(it.key())) {
            // Deletion is put off to the event loop, so a page still handling an event is not
            // destroyed under it. erase() already returns the next entry, which is why only the
            // other branch advances.
            it.value()->deleteLater();
            it = _pages.erase(it);
        } else {
            ++it;
        }
    }
    const QString current = _c->chapterID();
    // Only the page of the current chapter is made. A neighbour's page exists here only if it was
    // shown before.
    if (loaded && !current.isEmpty() && !_pages.contains(current)) {
        auto* page = new ComicChapterView(_c, current, _pager);
        const QPointer<ComicReaderLogic> c = _c;
        connect(page, &ComicChapterView::tapped, this, [c] {
            if (c)
                c->toggleFullScreen();
        });
        _pages.insert(current, page);
    }
    // Hidden pages are not refreshed; they catch up when their chapter is current again and a
    // rebuild reaches them.
    for (auto it = _pages.cbegin(); it != _pages.cend(); ++it) {
        it.value()->setVisible(it.key() == current);
        if (it.key() == current)
            it.value()->refresh();
    }
    const ComicDetailChapterModel* m = _c->currentChapter();
    _title->setText(titleText());
    // The bars and the like bubble show only after the load and outside full screen, which a tap
    // on the page toggles.
    const bool bars = loaded && !_c->isFullScreen();
    _top->setVisible(bars);
    _bottom->setVisible(bars);
    _like->setVisible(bars);
    // The constructor made these widgets as exactly these classes, which is what makes the static
    // casts valid. Change both places together.
    static_cast<ComicReaderButton*>(_catalogue)->set(QStringLiteral("目录"), true, true);
    static_cast<ComicReaderButton*>(_previous)->set(previousText(), at >= 1, false);
    static_cast<ComicReaderButton*>(_next)->set(nextText(), at < _c->chapterCount() - 1, false);
    // A chapter whose record has not arrived shows "0" and an unliked heart.
    static_cast<ComicLikeBubble*>(_like)->set(m ? m->UpNum.value_or(QStringLiteral("0"))
                                                : QStringLiteral("0"),
                                              m && ValueUtil::orEmpty(m->IsLiked) == u"1");
    // This is a copy, because the unlock handler below captures it and may run after the list has
    // been replaced. An empty list gives a default entry instead of a read out of range.
    const MangeChapter entry = at >= 0 && at < _c->chapterCount() ? _c->chapterList().at(at) : MangeChapter{};
    const bool locked = loaded && comic::isLocked(entry);
    _veil->setVisible(locked);
    if (locked) {
        auto* veil = static_cast<ComicLockVeil*>(_veil);
        veil->set(comic::unlockLabel(entry),
                  [entry] { navigation().toNamed(comic::unlockRoute(entry, clock().nowMs())); });
        const QPointer<ComicReaderView> self(this);
        // The picture is taken on the next turn of the event loop, when place() below has given a
        // new page its size. By then the user may have moved on, so page and veil are checked
        // again.
        QTimer::singleShot(0, this, [self] {
            ComicChapterView* page = self ? self->currentPage() : nullptr;
            if (!page || !self->_veil->isVisible())
                return;
            // Reducing to a third makes the blur cheaper and wider: a page of 390 pixels becomes
            // 130, and a radius of 5 there covers about 15 on screen. The lower bound of 1
            // prevents a zero width, as for a page of 2 pixels, where the division gives 0.
            const QImage shot = page->grab().toImage().scaledToWidth(std::max(1, page->width() / 3),
                                                                     Qt::SmoothTransformation);
            static_cast<ComicLockVeil*>(self->_veil)->setBackdrop(cards::blurred(shot, kBlurRadius));
        });
    }
    // Needed after each rebuild, not just after a resize: a page made above has no geometry yet.
    place();
}

void ComicReaderView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void ComicReaderView::place() {
    _loading->setGeometry(rect());
    _pager->setGeometry(rect());
    // The hidden pages are sized too, so one that shows again already fits the window.
    for (ComicChapterView* page : std::as_const(_pages))
        page->setGeometry(_pager->rect());
    _veil->setGeometry(rect());
    _top->setGeometry(0, 0, width(), kReaderTopBar);
    _bottom->setGeometry(0, height() - kReaderBottomBar, width(), kReaderBottomBar);
    // The 4 is the bubble's inner margin, so the distances apply to the circle itself. In a view
    // of 400 by 800 the widget goes to 328, 664 and the circle ends at 384, 720, which is 16 from
    // the right and 80 from the bottom.
    _like->move(width() - 16 - kLikeSize - 4, height() - 80 - kLikeSize - 4);
    // The order of the calls is the stacking order. The veil covers the page but stays below the
    // bars, so going back or choosing another chapter remains possible on a locked one.
    _veil->raise();
    _top->raise();
    _bottom->raise();
    _like->raise();
}

QString ComicReaderView::titleText() const {
    const ComicDetailChapterModel* m = _c ? _c->currentChapter() : nullptr;
    // Chapter number "3" in a list of 12 gives "第3话/共12话". Without a cached record the number is
    // left blank, while the total is still shown.
    return QString(QStringLiteral("第") + (m ? ValueUtil::orEmpty(m->ChapterNo) : QString()) +
                   QStringLiteral("话/共") + QString::number(_c ? _c->chapterCount() : 0) +
                   QStringLiteral("话"));
}

QString ComicReaderView::likeCountText() const {
    return static_cast<ComicLikeBubble*>(_like)->count();
}

QString ComicReaderView::previousText() const {
    return _c && _c->currentIndex() >= 1 ? QStringLiteral("< 上一话") : QStringLiteral("已在首话");
}

QString ComicReaderView::nextText() const {
    // The same bound as in tapNext(): with 12 chapters, index 10 still offers the next one and
    // index 11 does not. The two have to change together.
    return _c && _c->currentIndex() < _c->chapterCount() - 1 ? QStringLiteral("下一话 >")
                                                             : QStringLiteral("已在末话");
}

QString ComicReaderView::unlockText() const {
    // isVisible() is also false while a parent is hidden, so a reader that is not on screen
    // reports no label even for a locked chapter.
    return _veil->isVisible() ? static_cast<ComicLockVeil*>(_veil)->label() : QString();
}

void ComicReaderView::tapCatalogue() {
    // The sheet is built from the stored reading state, which exists once the first load has
    // recorded its chapter; before that the tap is ignored.
    if (!_c || !_c->localEntity())
        return;
    QVariantList chapters;
    for (const MangeChapter& m : _c->chapterList())
        chapters << m.toJson();
    const ComicDetailChapterModel* m = _c->currentChapter();
    const QString name = m && m->GroupInfo ? ValueUtil::orEmpty(m->GroupInfo->Name) : QString();
    const QPointer<ComicReaderLogic> c = _c;
    DialogUtil::showComicChapterBottomSheet(
        QVariant(_c->localEntity()->toJson()), chapters, name,
        [c](const QVariantList& values) { spawn(readerChoose(c, values.value(0).toString())); }, this);
}

void ComicReaderView::tapPrevious() {
    // At the first chapter the tap stops here, so the logic's own notice does not appear; the
    // button's text already says so.
    if (_c && _c->currentIndex() >= 1)
        spawn(readerStep(_c, -1));
}

void ComicReaderView::tapNext() {
    if (_c && _c->currentIndex() < _c->chapterCount() - 1)
        spawn(readerStep(_c, 1));
}

void ComicReaderView::tapLike() {
    spawn(readerStep(_c, 0));
}

void ComicReaderView::tapUnlock() {
    // Goes through the button, so it runs the same handler as a real tap, the one the last rebuild
    // set.
    if (_veil->isVisible())
        static_cast<ComicLockVeil*>(_veil)->button()->tap();
}

QList<cards::SheetEntry> ComicReaderView::moreEntries() {
    if (!_c)
        return {};
    const QPointer<ComicReaderLogic> c = _c;
    const QPointer<ComicReaderView> self(this);
    const ComicDetailChapterModel* m = _c->currentChapter();
    const QString chapter = _c->chapterID();
    QList<cards::SheetEntry> own;
    // Editing needs the record's fields, so the owner's entries require it to be cached.
    const bool owner = _c->isSelf() && m;
    if (owner) {
        const int at = _c->currentIndex();
        const MangeChapter entry = _c->chapterList().value(at);
        // The values are copied out of the record now, because the entry may be tapped after the
        // cache has changed and `m` is no longer valid.
        QVariantMap args{{QStringLiteral("cid"), chapter},
                         {QStringLiteral("groupId"), ValueUtil::orEmpty(m->GroupId)},
                         {QStringLiteral("imageUri"), ValueUtil::orEmpty(m->Image)},
                         {QStringLiteral("chapterNo"), ValueUtil::orEmpty(m->ChapterNo)},
                         {QStringLiteral("name"), ValueUtil::orEmpty(m->Name)},
                         {QStringLiteral("images"), m->Images.value_or(QStringList())},
                         {QStringLiteral("tipping"), entry.Tippings && !entry.Tippings->isEmpty()
                                                         ? QVariant(entry.Tippings->first().toJson())
                                                         : QVariant()}};
        own << cards::SheetEntry{
            QStringLiteral("编辑章节"), {}, {}, [c, args] { spawn(readerEditThenReload(c, args)); }};
        // Deletion takes a second step: the entry opens the confirmation, and only its handler
        // starts the request.
        own << cards::SheetEntry{QStringLiteral("删除章节"), {}, {}, [self, c] {
                                     if (self)
                                         showConfirmContentDialog(self, QStringLiteral("确认删除该章节"),
                                                                  QStringLiteral("章节删除后将无法恢复"),
                                                                  [c] { spawn(readerDeleteCurrent(c)); });
                                 }};
    }
    return comic::moreEntries(
        owner, own,
        {QStringLiteral("manga-chapter"), chapter, m ? ValueUtil::orEmpty(m->MemberId) : QString()});
}

void ComicReaderView::openMore() {
    comic::showMoreSheet(this, moreEntries());
}

namespace {

// The work is done by the initialiser, which ties the page name to its view, its logic and the
// factory that reads the route. The constant itself is not used again here.
const PageRegistered kComicReaderPage = registerPage<ComicReaderView, ComicReaderLogic>(
    PageName::ComicReaderView, BindingName::ComicReaderBinding, &ComicReaderLogic::fromRoute,
    ControllerScope::PerDetail);

} // namespace

} // namespace kavri

#include "moc_comic_reader_view.cpp"

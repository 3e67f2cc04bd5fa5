/*
 * Builds the widgets of the artworks section and keeps them in step with their controllers. Each
 * view lays out its children once in its constructor, then registers a `follow` callback that
 * reads the controller again and updates the selection marks, the visible page or the chapter
 * list. Taps run the other way: a button or tab calls the controller and leaves its own look alone
 * until the callback sets it. Callbacks hold the controller in a QPointer and do nothing once it
 * is gone, while the constructors themselves need a live one. Route building for a tapped work is
 * kept apart from navigation, and an empty route means that the tap does nothing.
 */
#include "kavri_app/pages/home/portfolio/home/portfolio_home_view.h"

#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/list/refresh_view.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/banners.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/illustration_card.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/portfolio/home/comic_rows.h"
#include "kavri_app/pages/home/portfolio/home/portfolio_home_logic.h"
#include "kavri_app/theme/portfolio_style.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavri {

namespace pfs = portfolio_style;

// ---- the filter buttons

PortfolioFilterButton::PortfolioFilterButton(const QString& label, QString value,
                                             std::function<void(const QString&)> onTap, QWidget* parent)
    : QWidget(parent), _label(label), _value(std::move(value)), _onTap(std::move(onTap)) {
    // The label is painted by hand, so no child widget exposes its text; the accessible name
    // supplies it. The fixed policy holds the button to sizeHint(), on which the bar's placement
    // in paintEvent() relies.
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(label);
}

// Takes the controller's current value, not a flag, so one loop can hand the same string to a
// whole row and each button decides for itself. A repaint is requested only when the state flips.
void PortfolioFilterButton::setCurrent(const QString& current) {
    const bool selected = current == _value;
    if (selected != _selected) {
        _selected = selected;
        update();
    }
}

// Reports the value without touching `_selected`; the mark moves when the view's callback passes
// the controller's new value to setCurrent().
void PortfolioFilterButton::tap() {
    callCopy(_onTap, _value);
}

// Wide enough for the longer of label and bar. The height adds only half the bar plus 2 pixels,
// which makes the bar overlap the text box: with a font height of 20 and a bar height of 8 the
// hint is 26, the bar starts at 18 and covers the last 2 pixels of the text box.
QSize PortfolioFilterButton::sizeHint() const {
    const QFontMetrics fm(pixelFont(pfs::filterFontSize));
    return {std::max(fm.horizontalAdvance(_label), pfs::filterBarWidth),
            fm.height() + pfs::filterBarHeight / 2 + 2};
}

void PortfolioFilterButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont font = pixelFont(pfs::filterFontSize);
    const QFontMetrics fm(font);
    // The bar sits behind the lower half of the label, as a highlighter stroke would.
    const QRectF bar((width() - pfs::filterBarWidth) / 2.0, height() - pfs::filterBarHeight,
                     pfs::filterBarWidth, pfs::filterBarHeight);
    // Drawn before the text so that the label stays readable on top of it. A corner radius of half
    // the height gives the bar round ends.
    if (_selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(pfs::selected);
        p.drawRoundedRect(bar, pfs::filterBarHeight / 2.0, pfs::filterBarHeight / 2.0);
    }
    p.setFont(font);
    p.setPen(pfs::ink());
    // The text box is only as tall as the font, not the widget, so centring keeps the label at the
    // top and leaves the bar showing beneath it.
    p.drawText(QRectF(0, 0, width(), fm.height()), Qt::AlignCenter, _label);
}

// Qt sends the release to the widget that was pressed even when the pointer has moved off it. The
// bounds check lets the user cancel a tap by dragging away before letting go.
void PortfolioFilterButton::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        tap();
}

namespace {

// The returned row has no parent yet; the caller hands it over by adding it to a layout. The row
// owns its buttons, and `out` receives plain pointers to them in display order, which the view's
// callback uses to move the selection. Those pointers are valid only while the row lives.
QWidget* filterRow(const QList<std::pair<QString, QString>>& entries,
                   std::function<void(const QString&)> onTap, QList<PortfolioFilterButton*>& out) {
    auto* row = new QWidget;
    auto* box = new QHBoxLayout(row);
    box->setContentsMargins(pfs::tabInset, 8, pfs::tabInset, 8);
    box->setSpacing(pfs::filterSpacing);
    for (const auto& [label, value] : entries) {
        auto* b = new PortfolioFilterButton(label, value, onTap, row);
        b->setObjectName(QStringLiteral("filter_") + value);
        box->addWidget(b);
        out << b;
    }
    // Takes up the spare width, so the buttons stay together at the left.
    box->addStretch();
    return row;
}

// The grouped entry of the first "hot" page: the carousel of the day's top works.
class CarouselTile final : public BoundRow<HomeIllustrationModel> {
public:
    CarouselTile() {
        _box = new QVBoxLayout(this);
        _box->setContentsMargins(0, 0, 0, 0);
        setObjectName(QStringLiteral("rankCarousel"));
    }
    // Can be called again on the same tile. Ids are compared in order, so going from a, b to b, a
    // builds a new carousel, while a change in other fields of the same works does not.
    void bind(const HomeIllustrationModel& group, int) override {
        QList<HomeIllustrationModel> works(group.groupItems.begin(), group.groupItems.end());
        QStringList ids;
        for (const HomeIllustrationModel& w : works)
            ids << ValueUtil::orEmpty(w.id);
        // The `_swiper` test matters on the first bind: `_ids` starts empty, so a group without
        // works would otherwise count as unchanged and no carousel would be made.
        if (_swiper && ids == _ids)
            return; // the same works: the carousel keeps its place
        // Deleting null on the first bind is harmless. Later, the widget's destructor also takes
        // it out of the layout, so the new carousel does not end up below the old one.
        delete _swiper;
        _ids = ids;
        _swiper = new RecommendSwiper(works, this);
        _box->addWidget(_swiper);
    }
    RecommendSwiper* swiper() const { return _swiper; }

private:
    QVBoxLayout* _box;
    RecommendSwiper* _swiper = nullptr;
    QStringList _ids;
};

// Pointer and id are taken by value so that the coroutine frame owns them across the suspension.
// If the controller is already gone the answer is false, which tells the card to leave its heart
// as it is.
QCoro::Task<bool> likeWork(QPointer<PortfolioHomeIllustrationLogic> logic, QString id) {
    if (!logic)
        co_return false;
    // The card's callback supplies an id and no list position, hence -1 for the index.
    co_return co_await logic->doLike(id, -1);
}

// Ties the two row kinds together: the numbers returned by `kindOf` are the ones `create` switches
// on, 1 for a grouped entry and 0 for a single work, so a new kind has to be added to both.
RowSpec<HomeIllustrationModel> illustrationRows(PortfolioHomeIllustrationLogic* logic) {
    const QPointer<PortfolioHomeIllustrationLogic> guarded(logic);
    RowSpec<HomeIllustrationModel> rows;
    rows.kindOf = [](const HomeIllustrationModel& work, int) { return work.isGroup ? 1 : 0; };
    rows.create = [guarded](int kind) -> BoundRow<HomeIllustrationModel>* {
        if (kind == 1)
            return new CarouselTile;
        return new IllustrationCard([guarded](QString id) { return likeWork(guarded, id); });
    };
    return rows;
}

} // namespace

// ---- opening a work

QString illustrationRoute(const HomeIllustrationModel& work) {
    // Tested before the "games" case, so a locked activity entry gets no route either.
    if (cards::isLocked(work.Tippings))
        return {}; // the card's own unlock label leads to payment
    if (ValueUtil::orEmpty(work.GroupId) == u"games")
        return routeText(QStringLiteral("/activities/portfolio"),
                         {{QStringLiteral("pid"), ValueUtil::orEmpty(work.ProId)},
                          {QStringLiteral("aid"), ValueUtil::orEmpty(work.Aid)},
                          {QStringLiteral("timeTag"), currentTimeTag()}});
    // The detail page takes ProId under the name "id", whereas the activity route above carries it
    // as "pid" and needs Aid as well.
    return routeText(QStringLiteral("/portfolio/detail"),
                     {{QStringLiteral("id"), ValueUtil::orEmpty(work.ProId)},
                      {QStringLiteral("from"), QStringLiteral("painterDetail")},
                      {QStringLiteral("timeTag"), currentTimeTag()}});
}

void openIllustration(const HomeIllustrationModel& work) {
    const QString route = illustrationRoute(work);
    if (!route.isEmpty())
        navigation().toNamed(route);
}

// ---- the illustration tab

PortfolioHomeIllustrationView::PortfolioHomeIllustrationView(PortfolioHomeIllustrationLogic* logic,
                                                             QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("PortfolioHomeIllustrationView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QPointer<PortfolioHomeIllustrationLogic> guarded(logic);
    // The second string of each pair is what reaches setQueryType() and is later compared with
    // queryType(), so it must match the controller's filter names exactly; the first is only
    // shown.
    column->addWidget(filterRow(
        {{QStringLiteral("关注"), QStringLiteral("follow")},
         {QStringLiteral("推荐"), QStringLiteral("hot")},
         {QStringLiteral("最新"), QStringLiteral("new")}},
        [guarded](const QString& type) {
            if (guarded)
                guarded->setQueryType(type);
        },
        _filters));
    WaterfallOptions<HomeIllustrationModel> options;
    options.enablePullDown = true;
    options.crossAxisSpacing = pfs::waterfallSpacing;
    options.mainAxisSpacing = pfs::waterfallSpacing;
    options.padding = Insets{pfs::waterfallSpacing, 0, pfs::waterfallSpacing, 0};
    // A grouped entry stands for several works, so a tap on it leads to the ranking rather than to
    // one artwork.
    options.onItemClick = [](const HomeIllustrationModel& work, int) {
        if (work.isGroup)
            navigation().toNamed(QStringLiteral("/portfolio/rank"));
        else
            openIllustration(work);
    };
    QWidget* list = buildRefreshWaterfall<HomeIllustrationModel, PortfolioHomeIllustrationLogic>(
        illustrationRows(logic), std::move(options));
    list->setObjectName(QStringLiteral("illustrationWaterfall"));
    column->addWidget(list, 1);
    follow(logic, this, [this, guarded] {
        if (!guarded)
            return;
        for (PortfolioFilterButton* b : _filters)
            b->setCurrent(guarded->queryType());
    });
}

// ---- the comic tab

namespace {

// Row kinds, not positions. The first two happen to equal their index, but every row from index 2
// on is a `chapterItem`.
enum ComicItem { stripItem, headingItem, chapterItem };

// The section's column: the collection strip, the heading and the chapters, in one scrolling
// list so that only the chapters on screen exist as widgets.
class ComicColumnAdapter final : public ListAdapter {
public:
    explicit ComicColumnAdapter(PortfolioHomeComicLogic* logic) : _logic(logic) {}
    // The strip and the heading are counted even before the first answer or after a failed one, so
    // the column is then 2 rows long. With 5 chapters it has 7 rows, and row 6 shows chapter 4.
    int count() const override { return 2 + chapterCount(); }
    int kindOf(int index) const override {
        return index == 0 ? stripItem : index == 1 ? headingItem : chapterItem;
    }
    QWidget* createRow(int kind) override {
        if (kind == stripItem)
            return collectionStrip(_logic);
        if (kind == headingItem) {
            auto* heading = textLabel(QStringLiteral("最近更新"), pfs::headingFontSize, pfs::ink());
            heading->setContentsMargins(pfs::tabInset, 12, pfs::tabInset, 12);
            return heading;
        }
        return newChapterRow(_logic);
    }
    // The strip and the heading come finished from createRow() and need no binding. For chapters
    // the index is checked against the current list, because that list can be replaced or reset
    // between the moment a row is asked for and the next reload.
    void bindRow(QWidget* row, int index) override {
        if (index >= 2 && _logic && _logic->chapters() && index - 2 < _logic->chapters()->size())
            bindChapterRow(row, _logic->chapters()->at(index - 2), index - 2);
    }

private:
    int chapterCount() const { return _logic && _logic->chapters() ? int(_logic->chapters()->size()) : 0; }
    QPointer<PortfolioHomeComicLogic> _logic;
};

// Holds the controller weakly: a pull made after it has gone completes at once instead of calling
// into a deleted object.
QCoro::Task<void> refreshComics(QPointer<PortfolioHomeComicLogic> logic) {
    if (logic)
        co_await logic->onRefresh();
}

QCoro::Task<void> nothingMore() {
    co_return;
}

} // namespace

PortfolioHomeComicView::PortfolioHomeComicView(PortfolioHomeComicLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    // `logic` is dereferenced directly further down, so it must not be null here. The lambdas may
    // run much later and therefore go through `guarded`.
    setObjectName(QStringLiteral("PortfolioHomeComicView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QPointer<PortfolioHomeComicLogic> guarded(logic);
    column->addWidget(filterRow(
        {{QStringLiteral("收藏"), QStringLiteral("fav")},
         {QStringLiteral("推荐"), QStringLiteral("hot")},
         {QStringLiteral("最新"), QStringLiteral("new")}},
        [guarded](const QString& type) {
            if (guarded)
                guarded->setQueryType(type);
        },
        _filters));
    auto* list = new VirtualListView(this);
    list->setObjectName(QStringLiteral("comicColumn"));
    // The `destroyed` signal comes from the QObject base destructor, after the list's own
    // destructor has finished, so the adapter is still there for reads made while the list is
    // being torn down.
    auto* adapter = new ComicColumnAdapter(logic);
    // The adapter lives as long as the list that reads it.
    connect(list, &QObject::destroyed, list, [adapter] { delete adapter; });
    list->setItemLayout(std::make_unique<LinearLayout>(0));
    list->setAdapter(adapter);
    // Only a pull-down: the chapters come whole, so there is nothing to load at the end.
    logic->refreshController()->loadNoData();
    RefreshBehavior::attach(
        list, [] { return nothingMore(); }, [guarded] { return refreshComics(guarded); },
        logic->refreshController(), {true, false});
    // Rows 0 and 1 are the strip and the heading, whose clicks are ignored here; row 2 opens
    // chapter 0. openChapter() takes the chapter by value, so a reload that replaces the list
    // while it is suspended does not affect it.
    connect(list, &VirtualListView::itemClicked, this, [guarded](int index) {
        if (guarded && guarded->chapters() && index >= 2 && index - 2 < guarded->chapters()->size())
            spawn(guarded->openChapter(guarded->chapters()->at(index - 2)));
    });
    column->addWidget(list, 1);
    _chapters = list;
    follow(logic, this, [this, guarded] {
        if (!guarded)
            return;
        for (PortfolioFilterButton* b : _filters)
            b->setCurrent(guarded->category());
        // Runs on every callback, not only on a category change, since likes and comment counts
        // shown in the rows come from the same chapter list.
        rebuildChapters();
    });
}

// `_chapters` is declared as a plain QWidget, so it is cast back here; qobject_cast gives null for
// a null pointer, which makes an early call do nothing.
void PortfolioHomeComicView::rebuildChapters() {
    if (auto* list = qobject_cast<VirtualListView*>(_chapters))
        list->reload();
}

// ---- the section

PortfolioHomeView::PortfolioHomeView(PortfolioHomeLogic* logic, QWidget* parent) : QWidget(parent) {
    // The tab number is the one key shared by the labels, the stacked pages and currentTab(). The
    // pages must therefore be added in the order of `logic->tabs`: illustrations at 0, comics at
    // 1.
    setObjectName(QStringLiteral("PortfolioHomeView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QWidget(this);
    bar->setFixedHeight(pfs::tabBarHeight);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(pfs::tabInset, 0, pfs::tabInset, 0);
    row->setSpacing(pfs::tabInset);
    const QPointer<PortfolioHomeLogic> guarded(logic);
    for (int i = 0; i < logic->tabs.size(); ++i) {
        auto* tab = textLabel(logic->tabs.at(i), pfs::tabFontSize, pfs::ink(), bar);
        tab->setFixedHeight(PortfolioHomeLogic::tabHeight);
        tab->setCursor(Qt::PointingHandCursor);
        tab->setObjectName(QStringLiteral("portfolioTab%1").arg(i));
        // A tab label is a plain label; the tap is caught on its way to the bar.
        class TabTap final : public QObject {
        public:
            TabTap(QPointer<PortfolioHomeLogic> l, int index, QObject* parent)
                : QObject(parent), _logic(std::move(l)), _index(index) {}
            // Returns false so that the label still receives the event; the filter only listens.
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::MouseButtonRelease && _logic)
                    _logic->setTab(_index);
                return false;
            }

        private:
            QPointer<PortfolioHomeLogic> _logic;
            int _index;
        };
        // Parented to the label, so the filter is deleted with it.
        tab->installEventFilter(new TabTap(guarded, i, tab));
        row->addWidget(tab);
        _tabs << tab;
    }
    row->addStretch();
    column->addWidget(bar);
    _pages = new QStackedWidget(this);
    // When a controller is not found, an empty widget takes its place. This keeps the page numbers
    // right: without it the comics would slide to index 0 and the second tab would point at
    // nothing.
    auto* illustrations = di().find<PortfolioHomeIllustrationLogic>();
    auto* comics = di().find<PortfolioHomeComicLogic>();
    _pages->addWidget(illustrations ? static_cast<QWidget*>(new PortfolioHomeIllustrationView(illustrations))
                                    : new QWidget);
    _pages->addWidget(comics ? static_cast<QWidget*>(new PortfolioHomeComicView(comics)) : new QWidget);
    column->addWidget(_pages, 1);
    follow(logic, this, [this, guarded] {
        if (!guarded)
            return;
        for (int i = 0; i < _tabs.size(); ++i) {
            const bool selected = i == guarded->currentTab();
            _tabs[i]->setFont(pixelFont(pfs::tabFontSize, selected));
            // The palette is copied, changed in one role and set again, so the label's other
            // colours survive. QLabel draws its text with WindowText.
            QPalette pal = _tabs[i]->palette();
            pal.setColor(QPalette::WindowText, selected ? pfs::selected : pfs::ink());
            _tabs[i]->setPalette(pal);
        }
        _pages->setCurrentIndex(guarded->currentTab());
    });
}

// Rounds the top corners only. The rectangle reaches one radius below the widget, where painting
// is clipped: with a height of 400 and a radius of 16 it ends at 416, so the lower curves begin at
// 400 and are never seen.
void PortfolioHomeView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const qreal r = pfs::sectionRadius;
    path.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, r), r, r);
    p.fillPath(path, pfs::page());
}

} // namespace kavri

#include "moc_portfolio_home_view.cpp"

/*
 * Registers the portfolio route and builds its page: a tab strip over a stack that holds the
 * artwork form and a grid of comic series. The binding puts the controller and both logics into
 * the container, and the builder and the page's constructor then look them up, so the binding has
 * to run first. A tapped tab switches the stack and is stored in the controller, from which a
 * newly built page takes its starting tab. The comic tab opens a series' chapters or the page for
 * a new series, and reloads its list on return.
 */
#include "kavri_app/pages/home/publish/portfolio/publish_portfolio_page.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"

#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/pages/home/publish/common/work_form_view.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/publish_style.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/value_util.h"

#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace pstyle = publish_style;

// The container tag of the comic tab's logic. Registration, the page's lookup and the grid's
// options must all use the same one, or they would not meet on one instance.
const QString kPublishComics = QStringLiteral("publish");

// A series of the comic tab: cover at 0.8, name, categories, chapters so far.
class PublishComicTile final : public BoundRow<MangaCollectionModel> {
public:
    PublishComicTile() : _pictures(new cards::CardPictures(this)) { setCursor(Qt::PointingHandCursor); }
    // Turns the model into ready strings here, so painting never needs the model again. Missing
    // categories leave an empty line, not a shorter tile.
    void bind(const MangaCollectionModel& m, int) override {
        _cover = imageUrl(ValueUtil::shownText(m.Image));
        _name = ValueUtil::shownText(m.Name);
        _cates = m.Cate ? m.Cate->join(QLatin1Char('/')) : QString();
        _chapters = QStringLiteral("已更新") + ValueUtil::shownText(m.EPTotal) + QStringLiteral("话");
        update();
    }
    QString chaptersText() const { return _chapters; }
    QString catesText() const { return _cates; }

protected:
    // The cover takes its height from the width, and three equal text lines share what is left. A
    // tile 168 wide and 298 high has a cover of 210 and lines of about 29.3 each, so a change to
    // the grid's cell ratio moves the text too.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 6, 6);
        p.setClipPath(clip);
        p.fillRect(rect(), controls::containerBackground());
        const QRectF cover(0, 0, width(), width() / 0.8);
        p.fillRect(cover, pstyle::fill());
        if (!_cover.isEmpty()) {
            // The picture is asked for while painting because the cover's size follows the tile's
            // current width. Until one is available, the plain fill above stays visible.
            _pictures->requestCovering(_cover, cover.size());
            if (const QImage* picture = _pictures->picture(_cover)) {
                // Fills the cover without distortion by cropping the picture around its centre.
                // For a cover of 160 by 200 and a picture of 400 by 400, the scale is max(0.4,
                // 0.5) = 0.5, the part shown is 320 by 400, and 40 pixels are cut from each side.
                const double scale =
                    std::max(cover.width() / picture->width(), cover.height() / picture->height());
                const QSizeF shown(cover.width() / scale, cover.height() / scale);
                p.drawImage(cover, *picture,
                            QRectF(QPointF((picture->width() - shown.width()) / 2,
                                           (picture->height() - shown.height()) / 2),
                                   shown));
            }
        }
        const double inner = width() - 16;
        const double rest = height() - cover.height();
        const double step = rest / 3;
        const QFont name = pixelFont(14, true);
        const QFont small = pixelFont(12);
        p.setPen(pstyle::ink());
        p.setFont(name);
        emoji::drawText(p, QRectF(8, cover.bottom(), inner, step), Qt::AlignVCenter | Qt::AlignLeft,
                        emoji::elidedText(QFontMetricsF(name), name, _name, Qt::ElideRight, inner));
        p.setFont(small);
        p.setPen(pstyle::secondary());
        emoji::drawText(p, QRectF(8, cover.bottom() + step, inner, step), Qt::AlignVCenter | Qt::AlignLeft,
                        emoji::elidedText(QFontMetricsF(small), small, _cates, Qt::ElideRight, inner));
        // Unlike the two lines above, this one is not elided.
        p.drawText(QRectF(8, cover.bottom() + 2 * step, inner, step), Qt::AlignVCenter | Qt::AlignLeft,
                   _chapters);
    }

private:
    cards::CardPictures* _pictures;
    QString _cover;
    QString _name;
    QString _cates;
    QString _chapters;
};

void bindPublishPortfolio(const RouteInfo& route) {
    const QString firstTag = routeParameter(route, QStringLiteral("tags"));
    di().lazyPut<PublishPortfolioController>([] { return std::make_unique<PublishPortfolioController>(); });
    // Both start loading as the route opens, before the page is first shown.
    di().put(std::make_unique<PublishIllustrationLogic>(firstTag));
    di().put(std::make_unique<ComicCollectionLogic>(), kPublishComics);
}

QWidget* buildPublishPortfolio(const RouteInfo&) {
    return new PublishPortfolioPage(di().find<PublishPortfolioController>());
}

// The lambda runs while this unit's statics are initialised, which is what enters the route in the
// registry; the constant's value is not read here.
const PageRegistered kPublishPortfolioPage = [] {
    PageRegistry::instance().addBinding(BindingName::PublishPortfolioBinding, &bindPublishPortfolio);
    return registerPage(PageName::PublishPortfolioPage, &buildPublishPortfolio);
}();

} // namespace

PublishComicView::PublishComicView(ComicCollectionLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(pstyle::inset, 6, pstyle::inset, 0);
    column->setSpacing(0);
    GridGeneralOptions<MangaCollectionModel> options;
    options.tag = kPublishComics;
    options.isShowMore = false;
    options.onItemClick = [](const MangaCollectionModel& m, int) { openChapter(m); };
    // The stretch of 1 gives the grid all spare height and keeps the button at the bottom.
    column->addWidget(
        buildRefreshGridGeneral<MangaCollectionModel, ComicCollectionLogic>(
            GridLayout::fixedColumns(2, 7, 7, 84.0 / 149.0), rowsOf<PublishComicTile>(), options),
        1);
    column->addSpacing(9);
    _newComic = new QPushButton(QStringLiteral("新建漫画"));
    _newComic->setObjectName(QStringLiteral("newComic"));
    _newComic->setFixedHeight(pstyle::buttonHeight);
    _newComic->setCursor(Qt::PointingHandCursor);
    _newComic->setStyleSheet(
        QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 6px; background: "
                       "transparent; color: %2; font-size: 16px; font-weight: 600; }")
            .arg(pstyle::dashedBorder.name(), pstyle::secondary().name()));
    column->addWidget(_newComic);
    column->addSpacing(39);
    connect(_newComic, &QPushButton::clicked, this, &PublishComicView::createComic);
}

void PublishComicView::openChapter(const MangaCollectionModel& series) {
    navigation().toNamed(QStringLiteral("/publish/comic_chapter"),
                         {{QStringLiteral("groupId"), ValueUtil::orEmpty(series.GId)}});
}

void PublishComicView::createComic() {
    spawn(create(QPointer<PublishComicView>(this)));
}

// Resumes once the opened page has delivered its result. This view may be gone by then, so self is
// tested before _logic is read through it.
QCoro::Task<void> PublishComicView::create(QPointer<PublishComicView> self) {
    auto pending1 = toNamedForResult(QStringLiteral("/publish/comic_anthology"));
    co_await std::move(pending1);
    // Whether a series was made or not, the list starts again from its first page.
    if (self && self->_logic)
        co_await self->_logic->refreshData();
}

PublishPortfolioPage::PublishPortfolioPage(PublishPortfolioController* controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
    setObjectName(QStringLiteral("PublishPortfolioPage"));
    fillBackground(this, pstyle::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _tabs = new TabStrip({QStringLiteral("插画"), QStringLiteral("漫画")});
    column->addWidget(publishBar(_tabs));
    _body = new QStackedWidget;
    _form = new WorkFormView(di().find<PublishIllustrationLogic>(), WorkFormOptions{});
    _comics = new PublishComicView(di().find<ComicCollectionLogic>(kPublishComics));
    // The order of adding sets the stack's indexes, which must match the tab strip's order and the
    // controller's values: 0 for the form, 1 for the comics.
    _body->addWidget(_form);
    _body->addWidget(_comics);
    column->addWidget(_body, 1);
    // Strip and stack are set together, before the handler is connected, so restoring the tab does
    // not write back to the controller. Without a controller the page starts on the form.
    const int start = controller ? controller->tabIndex() : 0;
    _tabs->setCurrent(start);
    _body->setCurrentIndex(start);
    connect(_tabs, &TabStrip::tapped, this, [this](int index) {
        _body->setCurrentIndex(index);
        if (_controller)
            _controller->setTab(index);
    });
}

} // namespace kavri

#include "moc_publish_portfolio_page.cpp"

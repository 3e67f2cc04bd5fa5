// Pages at the widths a narrow main window gives them: the reader column of a 900-px window and
// the content area of a 620-px one. Their one-line texts stay whole and apart, a count is never
// cut, a pill holds its text, a tab row that scrolls says so at its cut end and a picture lies over
// no text.
#include "kavri_app/component/logic/search_common_controller.h"
#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/pages/home/dress_up_mall/dress_home/dress_home_view.h"
#include "kavri_app/pages/home/dynamic/detail/dynamic_detail_page.h"
#include "kavri_app/pages/home/mine/goods/mine_goods.h"
#include "kavri_app/pages/home/mine/orders/list/mine_orders_lists.h"
#include "kavri_app/pages/home/oc/detail/oc_detail_logic.h"
#include "kavri_app/pages/home/oc/detail/oc_detail_view.h"
#include "kavri_app/pages/home/oc/rank/oc_rank_logic.h"
#include "kavri_app/pages/home/oc/rank/oc_rank_view.h"
#include "kavri_app/request/request_client.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/desktop_theme.h"
#include "support/pictures_settled.h"
#include "topic_pages_fixture.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>

using namespace kavri;
using namespace kavri::testing;

namespace {

// Where `w` lies in `page`.
QRect boxIn(const QWidget* w, const QWidget* page) {
    return QRect(w->mapTo(page, QPoint(0, 0)), w->size());
}

// Shown whole: on screen and not scrolled partly out of a list or the page.
bool shownWhole(const QWidget* w) {
    return w->isVisible() && !w->visibleRegion().isEmpty() && w->visibleRegion().boundingRect() == w->rect();
}

bool oneLine(const QLabel* l) {
    return !l->wordWrap() && !l->text().isEmpty() && l->textFormat() != Qt::RichText &&
           !l->text().contains(QLatin1Char('<')) && !l->text().contains(QLatin1Char('\n'));
}

// What a page shows wrong at its width: one-line labels cut by their own box or by their parent,
// labels over one another or under a picture, widgets squeezed below the width they asked for, and
// tab rows wider than their room without the arrow at the cut end.
QStringList narrowFaults(QWidget* page) {
    QStringList faults;
    QList<std::pair<QLabel*, QRect>> shown;
    for (QLabel* l : page->findChildren<QLabel*>()) {
        if (!oneLine(l) || !shownWhole(l))
            continue;
        const int room = l->contentsRect().width() - 2 * l->margin() - (l->indent() > 0 ? l->indent() : 0);
        const int needs = l->fontMetrics().horizontalAdvance(l->text());
        if (needs > room + 1)
            faults << QStringLiteral("\"%1\" cut (%2 of %3 px)").arg(l->text()).arg(room).arg(needs);
        if (QWidget* parent = l->parentWidget(); parent && !parent->rect().contains(l->geometry()))
            faults << QStringLiteral("\"%1\" runs past its parent").arg(l->text());
        shown.append({l, boxIn(l, page)});
    }
    for (int i = 0; i < shown.size(); ++i)
        for (int j = i + 1; j < shown.size(); ++j) {
            QLabel* a = shown[i].first;
            QLabel* b = shown[j].first;
            if (a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            const QRect overlap = shown[i].second.intersected(shown[j].second);
            if (overlap.width() > 2 && overlap.height() > 2)
                faults << QStringLiteral("\"%1\" over \"%2\"").arg(a->text(), b->text());
        }
    for (AssetIcon* picture : page->findChildren<AssetIcon*>()) {
        if (!shownWhole(picture))
            continue;
        const QRect at = boxIn(picture, page);
        for (const auto& [label, box] : std::as_const(shown)) {
            if (picture->isAncestorOf(label) || label->isAncestorOf(picture))
                continue;
            // Only the glyphs count: a label's box may reach beyond its text.
            const QRect text = QStyle::alignedRect(
                label->layoutDirection(), label->alignment(),
                QSize(label->fontMetrics().horizontalAdvance(label->text()), label->fontMetrics().height()),
                box);
            const QRect overlap = at.intersected(text);
            if (overlap.width() > 2 && overlap.height() > 2)
                faults << QStringLiteral("a picture over \"%1\"").arg(label->text());
        }
    }
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (!shownWhole(w) || w->minimumWidth() <= 0)
            continue;
        if (w->width() < w->minimumWidth())
            faults << QStringLiteral("%1 squeezed to %2 of its %3 px")
                          .arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                         : w->objectName())
                          .arg(w->width())
                          .arg(w->minimumWidth());
    }
    // Nothing but what scrolls reaches beyond the page's sides.
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->parentWidget() || !w->parentWidget()->isVisible())
            continue;
        bool scrolls = false;
        for (QWidget* up = w->parentWidget(); up && up != page && !scrolls; up = up->parentWidget())
            scrolls = qobject_cast<QAbstractScrollArea*>(up) != nullptr;
        const QRect at = boxIn(w, page);
        if (!scrolls && (at.left() < -1 || at.right() > page->width()))
            faults << QStringLiteral("%1 runs past the page (%2 to %3 of %4 px)")
                          .arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                         : w->objectName())
                          .arg(at.left())
                          .arg(at.right() + 1)
                          .arg(page->width());
    }
    for (TabStrip* strip : page->findChildren<TabStrip*>()) {
        if (!strip->isVisible())
            continue;
        const QScrollBar* along = strip->findChild<QAbstractScrollArea*>()->horizontalScrollBar();
        if (along->value() < along->maximum() && !strip->edgeAfter()->isVisible())
            faults << QStringLiteral("%1 cut at its end with no arrow").arg(strip->tabs().last()->text());
        if (along->value() > along->minimum() && !strip->edgeBefore()->isVisible())
            faults << QStringLiteral("%1 cut at its start with no arrow").arg(strip->tabs().first()->text());
    }
    return faults;
}

// The first card's cover: every count whole inside the card and clear of the others, the name in
// what the score and vote leave it, cut only where its whole text does not fit there.
QStringList rankCoverFaults(const RankCover& cover, const QRect& card, const QString& name) {
    QStringList faults;
    const QRectF inside = QRectF(card).adjusted(0, 0, 1, 1);
    QList<std::pair<QString, QRectF>> boxes = cover.stats;
    boxes.append({QStringLiteral("the name"), cover.name});
    boxes.append({QStringLiteral("the score"), cover.fixed});
    for (int i = 0; i < boxes.size(); ++i) {
        if (!inside.contains(boxes[i].second))
            faults << QStringLiteral("\"%1\" runs past the card").arg(boxes[i].first);
        for (int j = i + 1; j < boxes.size(); ++j)
            if (boxes[i].second.intersects(boxes[j].second))
                faults << QStringLiteral("\"%1\" over \"%2\"").arg(boxes[i].first, boxes[j].first);
    }
    const QFontMetricsF font(pixelFont(16, true));
    if (cover.shownName != name && font.horizontalAdvance(name) <= cover.name.width())
        faults << QStringLiteral("the name cut to \"%1\" with room for it").arg(cover.shownName);
    if (font.horizontalAdvance(cover.shownName) <
            font.horizontalAdvance(name.left(3) + QStringLiteral("…")) - 1 &&
        cover.shownName != name)
        faults << QStringLiteral("the name cut to \"%1\"").arg(cover.shownName);
    return faults;
}

class NarrowColumns : public TopicPagesFixture {
protected:
    // Binds the route's bindings and builds its page.
    QWidget* openPage(const QString& name, PageName page, const QList<BindingName>& bindings,
                      const QMap<QString, QString>& parameters) {
        RouteInfo route;
        route.id = 700 + ++routeIds;
        route.name = name;
        route.parameters = parameters;
        for (BindingName b : bindings)
            PageRegistry::instance().binding(b)(route);
        QWidget* built = PageRegistry::instance().page(page)(route);
        EXPECT_NE(built, nullptr) << name.toStdString();
        if (built)
            pages.emplace_back(built);
        return built;
    }
    // The home page's OC rank tab as the home route binds it.
    QWidget* openRank() {
        di().put(std::make_unique<OCRankLogic>());
        di().put(std::make_unique<SearchOCController>(), QStringLiteral("newly"));
        auto* view = new OCRankView(di().find<OCRankLogic>());
        pages.emplace_back(view);
        return view;
    }
    void TearDown() override {
        for (auto& page : pages)
            page->setParent(nullptr);
        host.reset();
        TopicPagesFixture::TearDown();
    }
    std::unique_ptr<QWidget> host;
    // Everything asked is in and laid out at the page's width. A column sets its page's box, as
    // narrow as the column is, whatever the page would rather have.
    void settleAt(QWidget* page, int width) {
        if (!host) {
            host = std::make_unique<QWidget>();
            host->resize(420, 860);
            host->show();
        }
        if (page->parentWidget() != host.get()) {
            page->setParent(host.get());
            page->show();
        }
        page->setGeometry(0, 0, width, 860);
        waitUntil([&] { return RequestClient::inFlight() == 0 && picturesSettled(page); }, kPicturesWaitMs);
        for (int pass = 0; pass < 5; ++pass) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
    }
};

// What the reader column of a 900-px window and the content area of a 620-px window give a page.
struct Width {
    const char* window;
    int page;
};
const Width kWidths[] = {{"900", int(DesktopMetrics::readerMin)}, {"620", int(DesktopMetrics::contentMin)}};

} // namespace

TEST_F(NarrowColumns, EachPageKeepsItsTextsWholeAndApartInANarrowWindowsColumns) {
    struct Case {
        const char* name;
        std::function<QWidget*()> open;
        // What only this page draws itself: texts painted without a label.
        std::function<QStringList(QWidget*)> painted;
    };
    const QList<Case> cases = {
        {"oc_rank", [&] { return openRank(); },
         [](QWidget* page) {
             QStringList faults;
             for (RankEntryCard* card : page->findChildren<RankEntryCard*>())
                 if (card->kind() == RankEntryCard::Kind::first && shownWhole(card))
                     faults << rankCoverFaults(card->coverLayout(), card->rect(), card->entry().name);
             return faults;
         }},
        {"oc_detail",
         [&] {
             return openPage("/oc/detail/oc_detail", PageName::OCDetailView, {BindingName::OCDetailBinding},
                             {{"id", "700"}, {"timeTag", "5"}});
         },
         {}},
        {"post_detail",
         [&] {
             return openPage("/dynamic/detail", PageName::DynamicDetailPage,
                             {BindingName::DynamicDetailBinding, BindingName::PublishFollowBinding},
                             {{"id", "21001"}, {"timeTag", "5"}});
         },
         [](QWidget* page) {
             QStringList faults;
             auto* hint = page->findChild<ElidedText*>(QStringLiteral("commentHint"));
             if (!hint || !hint->isVisible())
                 return QStringList{QStringLiteral("no comment field")};
             // The field gives way to the counts, keeping the start of its hint as far as they
             // leave it room.
             const QString shown =
                 hint->fontMetrics().elidedText(hint->text(), Qt::ElideRight, hint->width());
             const bool prefix =
                 shown.isEmpty() || shown == hint->text() || hint->text().startsWith(shown.chopped(1));
             if (!prefix || (page->width() >= int(DesktopMetrics::contentMin) && shown.size() < 3))
                 faults << QStringLiteral("the comment hint shows only \"%1\"").arg(shown);
             return faults;
         }},
        {"mine_orders_buy",
         [&] {
             return openPage("/mine/orders/buy", PageName::MineOrdersBuyPage,
                             {BindingName::MineOrdersBuyBinding}, {});
         },
         {}},
        {"mine_orders_sell",
         [&] {
             return openPage("/mine/orders/sell", PageName::MineOrdersSellPage,
                             {BindingName::MineOrdersSellBinding}, {});
         },
         {}},
        {"mine_goods",
         [&] {
             return openPage("/mine/goods", PageName::MineGoodsPage, {BindingName::MineGoodsBinding}, {});
         },
         {}},
        {"dress_main",
         [&] {
             return openPage("/dress_main", PageName::DressMainView, {BindingName::DressMainBinding}, {});
         },
         {}},
    };
    for (const Case& c : cases) {
        QWidget* page = c.open();
        ASSERT_NE(page, nullptr) << c.name;
        for (const Width& w : kWidths) {
            settleAt(page, w.page);
            QStringList faults = narrowFaults(page);
            if (c.painted)
                faults << c.painted(page);
            for (const QString& fault : std::as_const(faults))
                ADD_FAILURE() << c.name << " in a " << w.window << "-px window (" << w.page
                              << " px): " << fault.toStdString();
            page->grab().save(outputPath(QStringLiteral("narrow_%1_%2.png").arg(c.name, w.window)));
        }
    }
}

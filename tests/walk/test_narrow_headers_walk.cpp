// Every page the reader and content columns show, opened at the narrowest width its column can
// have: the labels of its header and tab rows (the top of the page) must neither be cut nor lie
// over one another. A 900-px window gives the reader column little more than that width.
#include "app/demo_session.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/desktop/shell/content_reader_panel.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/manager/desktop/content_reader_controller.h"
#include "kavri_app/manager/desktop/panel_target.h"
#include "kavri_app/manager/desktop/third_column_controller.h"
#include "kavri_app/pages/home/dynamic/home/home_pop_dialog.h"
#include "kavri_app/request/request_client.h"
#include "kavri_app/route/app_routes.h"
#include "kavri_app/theme/desktop_theme.h"
#include "walk/walk_arguments.h"
#include "walk/walk_share.h"

#include <QLabel>
#include <QPointer>

using namespace kavri;
using namespace kavri::testing;

namespace {

// What a page's header and tab rows show at the top: the labels there that are one line.
constexpr int kHeaderBand = 160;

QStringList headerFaults(QWidget* page) {
    QStringList faults;
    QList<std::pair<QLabel*, QRect>> shown;
    for (QLabel* l : page->findChildren<QLabel*>()) {
        if (!l->isVisible() || l->wordWrap() || l->text().isEmpty() || l->textFormat() == Qt::RichText ||
            l->text().contains(QLatin1Char('<')) || l->text().contains(QLatin1Char('\n')))
            continue;
        // A list's rows are its records, not the page's header.
        bool inList = false;
        for (QWidget* w = l->parentWidget(); w && w != page && !inList; w = w->parentWidget())
            inList = qobject_cast<VirtualListView*>(w) != nullptr;
        if (inList)
            continue;
        const QRect at(l->mapTo(page, QPoint(0, 0)), l->size());
        // A label partly scrolled out of its list is no header's.
        if (at.top() >= kHeaderBand || at.top() < 0 || l->visibleRegion().boundingRect() != l->rect())
            continue;
        const int room = l->contentsRect().width() - 2 * l->margin() - (l->indent() > 0 ? l->indent() : 0);
        const int needs = l->fontMetrics().horizontalAdvance(l->text());
        if (needs > room + 1)
            faults << QStringLiteral("\"%1\" cut (%2 of %3 px)").arg(l->text()).arg(room).arg(needs);
        shown.append({l, at});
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
    return faults;
}

} // namespace

// Each column a page shows in, at its narrowest: the reader column at its minimum width; the
// content column in a window just wide enough for the list column beside it, where it has its 300.
TEST(NarrowHeadersWalk, EachColumnsPagesKeepTheirHeaderLabelsWholeAtItsNarrowestWidth) {
    // A share of its own where there are enough, beside the first one's part of the routes.
    if (walkShare().index != std::min(2, walkShare().count - 1))
        GTEST_SKIP() << "walked by another share";
    DemoSession demo;
    ASSERT_NO_FATAL_FAILURE(demo.signIn());
    demo.app->resize(1760, 960);
    if (waitUntil([&] { return demo.app->findChild<HomePopDialog*>() != nullptr; }, 8000))
        demo.app->findChild<HomePopDialog*>()->closeButtonTap();
    // The closed pop-up deletes itself later, which a wait of this loop level never reaches.
    waitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return demo.app->findChild<HomePopDialog*>() == nullptr;
    });
    const auto savedHook = DesktopShell::readerVisibilityHook;
    DesktopShell::readerVisibilityHook = nullptr;
    auto* shell = demo.app->findChild<DesktopShell*>();
    ASSERT_NE(shell, nullptr);
    auto* reader = ContentReaderController::to();
    auto* third = ThirdColumnController::to();
    ASSERT_NE(third, nullptr);

    struct Column {
        const char* name;
        QList<EmbedKind> kinds;
        PanelTarget target;
        int narrowest;
        std::function<QWidget*()> page;
        std::function<void()> narrow;
        std::function<void()> clear;
        int least; // pages it must have walked
    };
    const int compactFrom = int(DesktopMetrics::compactBelow);
    const QList<Column> columns = {
        {"reader",
         {EmbedKind::Reader, EmbedKind::ReaderLastPanel},
         PanelTarget::reader,
         int(DesktopMetrics::readerMin),
         [&]() -> QWidget* {
             ContentReaderPanel* panel = shell->readerPanel();
             return panel && panel->slot() ? panel->slot()->content() : nullptr;
         },
         [&] {
             shell->widths().reader = DesktopMetrics::readerMin;
             shell->resize(shell->size() + QSize(1, 0));
             shell->resize(shell->size() - QSize(1, 0));
         },
         [&] { reader->clear(); },
         20},
        {"content",
         {EmbedKind::Content},
         PanelTarget::thirdColumn,
         int(DesktopMetrics::contentMin),
         [&]() -> QWidget* { return third->isActive() ? shell->contentWidget() : nullptr; },
         [&] {
             reader->clear();
             demo.app->resize(compactFrom, demo.app->height());
         },
         [&] {
             third->clear();
             demo.app->resize(1760, 960);
         },
         8},
    };
    QStringList faults;
    for (const Column& column : columns) {
        int walked = 0;
        for (const RouteRow& row : routeRows()) {
            if (!row.contentType || !column.kinds.contains(row.embed))
                continue;
            const QString name = QString::fromLatin1(row.name);
            const QString text = seededRouteTexts().value(name, name);
            if (text.contains(QLatin1Char(':')))
                continue;
            column.clear();
            setLastPanelTarget(column.target);
            demo.nav->toNamed(text);
            QPointer<QWidget> page;
            if (!waitUntil(
                    [&] {
                        page = column.page();
                        return page && page->isVisible();
                    },
                    5000))
                continue;
            const int before = page->width();
            column.narrow();
            // The column lays the page out at its new width on a later turn; a page that never
            // narrows is the fault this walk is there to see, so the wait is only a hang's bound.
            // Its answers count too: a name that arrives meanwhile is laid out on the turns after.
            waitUntil(
                [&] {
                    return !page || (picturesSettled(page) && RequestClient::inFlight() == 0 &&
                                     page->width() <= column.narrowest);
                },
                20000);
            for (int pass = 0; pass < 5; ++pass)
                QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            if (!page || page != column.page())
                continue;
            ++walked;
            const QString where = QStringLiteral("%1 %2 (%3 px)")
                                      .arg(QString::fromLatin1(column.name), name)
                                      .arg(page->width());
            // A header judged at a width its column never gives it says nothing of the narrow one.
            if (page->width() > column.narrowest) {
                faults << where + QStringLiteral(
                                      ": did not narrow to its column's narrowest %1 px (it was %2 px)")
                                      .arg(column.narrowest)
                                      .arg(before);
                continue;
            }
            for (const QString& fault : headerFaults(page))
                faults << where + QStringLiteral(": ") + fault;
            page->grab().save(
                outputPath(QStringLiteral("narrow_header_%1%2.png")
                               .arg(QString::fromLatin1(column.name),
                                    QString(name).replace(QLatin1Char('/'), QLatin1Char('_')))));
        }
        column.clear();
        EXPECT_GE(walked, column.least) << column.name;
    }
    DesktopShell::readerVisibilityHook = savedHook;
    for (const QString& fault : faults)
        ADD_FAILURE() << fault.toStdString();
}

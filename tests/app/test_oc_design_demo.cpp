// The OC design pages in the real program, signed in as the demo account on the desktop shell:
// the showcase in the reader column, a design's detail, the on-sale management page and the
// design form open by their routes. Screenshots in build/test_output (demo_oc_archive.png,
// demo_oc_design_detail.png, demo_oc_design_management.png, demo_oc_design_form.png).
#include "app/demo_session.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/pages/home/dynamic/home/home_pop_dialog.h"
#include "kavri_app/pages/home/oc/archive/oc_archive_logic.h"
#include "kavri_app/pages/home/oc/design_detail/oc_design_detail_logic.h"
#include "kavri_app/pages/home/oc/design_detail/oc_design_detail_view.h"
#include "kavri_app/pages/home/oc/product_management/oc_product_management_view.h"
#include "kavri_app/pages/home/publish/oc_design/publish_oc_design_logic.h"
#include "kavri_app/pages/home/publish/oc_design/publish_oc_design_view.h"
#include "support/pictures_settled.h"

#include <QCoreApplication>
#include <QEvent>

using namespace kavri;
using kavri::testing::saveShot;
using kavri::testing::waitUntil;

namespace {

// Returns the first page of the type that is visible relative to the window, passing over hidden
// ones still in the tree, or null while there is none. The waits below call it on every poll
// instead of keeping a pointer.
template <class Page> Page* shownDesignPage(QWidget* window) {
    for (Page* page : window->findChildren<Page*>())
        if (page->isVisibleTo(window))
            return page;
    return nullptr;
}

// Closes the start pop-up if it comes within 8 seconds, then waits for the dialog to leave the
// tree. A start without one costs the first wait and is no failure.
void closeDesignDemoPop(QWidget* window) {
    if (waitUntil([&] { return window->findChild<HomePopDialog*>() != nullptr; }, 8000))
        window->findChild<HomePopDialog*>()->closeButtonTap();
    waitUntil([&] { return window->findChild<HomePopDialog*>() == nullptr; });
}

} // namespace

TEST(OcDesignDemo, TheDesignPagesOpenInTheRunningProgram) {
    kavri::testing::DemoSession demo;
    ASSERT_NO_FATAL_FAILURE(demo.signIn());
    closeDesignDemoPop(demo.app);
    // Put back on the last line; until then the pages are opened with no hook set.
    const auto savedHook = DesktopShell::readerVisibilityHook;
    DesktopShell::readerVisibilityHook = nullptr;
    demo.app->resize(1760, 900);
    ASSERT_NE(demo.app->findChild<DesktopShell*>(), nullptr);

    demo.nav->toNamed(QStringLiteral("/oc/archive"));
    // The add card is part of the condition because a visible page may not have built its content
    // yet.
    ASSERT_TRUE(waitUntil([&] {
        auto* page = shownDesignPage<OCArchiveView>(demo.app);
        return page && page->addCard() != nullptr;
    }));
    saveShot(demo.app, "demo_oc_archive.png");

    demo.nav->toNamed(QStringLiteral("/oc/designDetail?id=7103"));
    // The detail and the buyer total are separate values, and the shot needs both. Waiting for the
    // detail alone could catch the page with the total still unknown.
    ASSERT_TRUE(waitUntil([&] {
        auto* page = shownDesignPage<OCDesignDetailView>(demo.app);
        return page && page->logic()->detail().has_value() && page->logic()->buyerTotal().isKnown();
    }));
    // Each round handles pending events first, then asks about this page's pictures only, not the
    // whole window's. The result is not asserted, so a slow picture does not stop the test.
    waitUntil([&] {
        QCoreApplication::processEvents();
        return kavri::testing::picturesSettled(shownDesignPage<OCDesignDetailView>(demo.app));
    });
    saveShot(demo.app, "demo_oc_design_detail.png");

    demo.nav->toNamed(QStringLiteral("/oc/productManagement?id=801"));
    ASSERT_TRUE(waitUntil([&] { return shownDesignPage<OCProductManagementView>(demo.app) != nullptr; }));
    // Delivers the layout requests still queued for all widgets. Without this the shot could show
    // new content at its old geometry.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    saveShot(demo.app, "demo_oc_design_management.png");

    // The query carries both a design (gid) and its OC (ocId). The wait below asks for the editing
    // state, so a visible form that has not entered it does not pass.
    demo.nav->toNamed(QStringLiteral("/publish/design?gid=7001&ocId=801"));
    ASSERT_TRUE(waitUntil([&] {
        auto* form = shownDesignPage<PublishOCDesignView>(demo.app);
        return form && form->logic()->isEditing();
    }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    saveShot(demo.app, "demo_oc_design_form.png");
    DesktopShell::readerVisibilityHook = savedHook;
}

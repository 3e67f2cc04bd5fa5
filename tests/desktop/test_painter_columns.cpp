// Two creators' home pages in the reader column: each opens by its route with its own controller,
// and going back shows the first creator again.
#include "../pages/post_fixture.h"
#include "kavri_app/desktop/content/content_embed_router.h"
#include "kavri_app/desktop/shell/content_reader_panel.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/manager/desktop/content_reader_controller.h"
#include "kavri_app/manager/desktop/panel_target.h"
#include "kavri_app/pages/home/painter/detail/painter_detail_controller.h"
#include "kavri_app/pages/home/painter/detail/painter_detail_page.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"
#include "support/pictures_settled.h"

#include <QPointer>

using namespace kavri;
using namespace kavri::testing;

namespace {

// Puts a real reader panel on top of the post fixture, so that a route opened through the
// navigator ends up as a visible page in the column. The last panel target is global and is set to
// the reader for the test, then restored.
class PainterColumns : public PostFixture {
protected:
    void SetUp() override {
        PostFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked here before its services are used.
        if (HasFatalFailure())
            return;
        DesktopEmbedHost::ensureRegistered();
        previous = lastPanelTarget();
        setLastPanelTarget(PanelTarget::reader);
        reader = ContentReaderController::ensureRegistered();
        reader->setEnabled(true);
        navigator();
        panel = std::make_unique<ContentReaderPanel>();
        panel->resize(420, 860);
        panel->show();
    }
    void TearDown() override {
        // The panel and the pages waiting for deferred deletion go before the base teardown, so
        // that they do not outlive what the base fixture set up for them.
        panel.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setLastPanelTarget(previous);
        PostFixture::TearDown();
    }
    // The creator page the column shows now, once its record arrived.
    PainterDetailPage* shownCreator(const QString& uid) {
        PainterDetailPage* page = nullptr;
        waitUntil([&] {
            // Cleared on each poll, because a page found earlier may have been hidden or deleted
            // since.
            page = nullptr;
            // Pages further back in the tab can still be children of the panel, so visibility and
            // uid are both checked. The model test holds the search back until the record has
            // loaded. Null is returned if the wait runs out.
            for (PainterDetailPage* p : panel->findChildren<PainterDetailPage*>())
                if (p->isVisible() && p->controller() && p->controller()->uid() == uid &&
                    p->controller()->model())
                    page = p;
            return page != nullptr;
        });
        return page;
    }
    void shoot(const QString& name) {
        // The first settle lets the layout ask for its pictures, the wait gives them time to load,
        // and the second settle lets the loaded pictures be laid out and painted before the grab.
        settle();
        waitUntil([this] { return picturesSettled(panel.get()); }, kPicturesWaitMs);
        settle();
        EXPECT_TRUE(panel->grab().save(outputPath(name)));
    }

    PanelTarget previous = PanelTarget::listColumn;
    ContentReaderController* reader = nullptr;
    std::unique_ptr<ContentReaderPanel> panel;
};

} // namespace

TEST_F(PainterColumns, TwoCreatorPagesOpenInTheReaderWithTheirOwnControllers) {
    navigator().toNamed(routeText("/painter/detail", {{"id", "1000"}, {"timeTag", "41"}}));
    PainterDetailPage* first = shownCreator("1000");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(navigator().stack().isEmpty())
        << navigator().stack().join(", ").toStdString(); // the route handed the page to the column
    ASSERT_TRUE(reader->current().has_value());
    EXPECT_EQ(reader->current()->type(), ContentType::painter);
    // Moves the first page off its opening tab, so that the second page starting at 0 shows that
    // the two share no tab state.
    first->selectTab(2);
    shoot("painter_reader_first.png");

    // Becomes null if the controller is deleted when the second page opens, so the comparison
    // below does not use a stale address.
    const QPointer<PainterDetailController> firstLogic(first->controller());

    navigator().toNamed(routeText("/painter/detail", {{"id", "1037"}, {"timeTag", "42"}}));
    PainterDetailPage* second = shownCreator("1037");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->controller(), firstLogic.data());
    EXPECT_EQ(second->controller()->currentPage(), 0);
    shoot("painter_reader_second.png");

    // The second opened over the first in the column's tab; back shows the first creator again.
    ASSERT_TRUE(reader->canGoBack());
    reader->back();
    // Looks the page up afresh instead of reusing `first`, since the column may have rebuilt it on
    // the way back.
    PainterDetailPage* again = shownCreator("1000");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(ValueUtil::orEmpty(again->controller()->model()->mbr_Uid), "1000");
}

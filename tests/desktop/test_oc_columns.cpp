// The OC pickers and the section editor inside the reader column: their launchers hand the
// choice back through the column, finish with nothing when the page leaves unconfirmed, and the
// column's page closes after a confirm.
#include "../pages/post_fixture.h"
#include "kavri_app/desktop/content/content_embed_router.h"
#include "kavri_app/desktop/shell/content_reader_panel.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/manager/desktop/content_reader_controller.h"
#include "kavri_app/manager/desktop/panel_target.h"
#include "kavri_app/pages/home/oc/detail/oc_detail_logic.h"
#include "kavri_app/pages/home/oc/detail/oc_detail_view.h"
#include "kavri_app/pages/home/oc/form/add_oc_logic.h"
#include "kavri_app/pages/home/oc/select/oc_pickers.h"
#include "kavri_app/utils/intercept_page.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace kavri;
using namespace kavri::testing;

namespace {

class OcColumns : public PostFixture {
protected:
    void SetUp() override {
        PostFixture::SetUp();
        if (HasFatalFailure())
            return;
        DesktopEmbedHost::ensureRegistered();
        previous = lastPanelTarget();
        setLastPanelTarget(PanelTarget::reader);
        reader = ContentReaderController::ensureRegistered();
        reader->setEnabled(true);
        navigator();
        panel = std::make_unique<ContentReaderPanel>();
        panel->resize(420, 820);
        panel->show();
    }
    void TearDown() override {
        panel.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setLastPanelTarget(previous);
        PostFixture::TearDown();
    }
    QWidget* shownPage(const char* name) {
        QWidget* page = nullptr;
        waitUntil([&] {
            page = panel->slot()->content() ? panel->findChild<QWidget*>(name) : nullptr;
            return page != nullptr;
        });
        return page;
    }

    PanelTarget previous = PanelTarget::listColumn;
    ContentReaderController* reader = nullptr;
    std::unique_ptr<ContentReaderPanel> panel;
};

TEST_F(OcColumns, TheMyOcLauncherCompletesInsideTheColumnAndANewerLaunchEndsTheOlder) {
    std::optional<std::optional<QVariant>> first, second;
    auto launchFirst = [&]() -> QCoro::Task<void> { first = co_await selectMyOC(); };
    spawn(launchFirst());
    QWidget* page = shownPage("MyOCView");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(navigator().stack().isEmpty()); // the route handed the page to the column
    auto launchSecond = [&]() -> QCoro::Task<void> { second = co_await selectMyOC(); };
    spawn(launchSecond());
    ASSERT_TRUE(waitUntil([&] { return first.has_value(); }));
    EXPECT_FALSE(first->has_value()); // replaced: it finishes with nothing

    // The shown tab holds the newer picker.
    QWidget* card = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        QWidget* shown = panel->slot()->content();
        page = shown ? (shown->objectName() == "MyOCView" ? shown : shown->findChild<QWidget*>("MyOCView"))
                     : nullptr;
        card = page ? page->findChild<QWidget*>("ocPick_802") : nullptr;
        return card && card->isVisible() && page != nullptr;
    }));
    QWidget* face = card->findChildren<QWidget*>().value(0);
    ASSERT_NE(face, nullptr);
    QTest::mouseClick(face, Qt::LeftButton, {}, QPoint(30, 20));
    panel->grab().save(outputPath("oc_my_picker_column.png"));
    QPointer<QWidget> alive(page);
    page->findChild<QPushButton*>("confirmButton")->click();
    ASSERT_TRUE(waitUntil([&] { return second.has_value(); }));
    ASSERT_TRUE(second->has_value());
    EXPECT_EQ((*second)->toString(), "802");
    // The column's page closed: the reader no longer shows it.
    ASSERT_TRUE(waitUntil([&] {
        QWidget* shown = panel->slot()->content();
        return !alive || !shown || (shown != alive.data() && !shown->isAncestorOf(alive));
    }));
}

TEST_F(OcColumns, ASectionEditorClosedUnconfirmedFinishesWithNothing) {
    std::optional<std::optional<Profile>> result;
    auto launch = [&]() -> QCoro::Task<void> { result = co_await editOCProfile(std::nullopt); };
    spawn(launch());
    ASSERT_NE(shownPage("EditOCInformationView"), nullptr);
    reader->clear();
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(result->has_value());
}

TEST_F(OcColumns, AnOcFromACardOpensInTheReaderAndItsDeleteClosesOnlyThatPage) {
    // The card's way in: the character is checked first and handed over with the page.
    spawn(InterceptPage::toOCDetail("801", "31"));
    auto* page = qobject_cast<OCDetailView*>(shownPage("OCDetailView"));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(navigator().stack().isEmpty()); // the route handed the page to the column
    ASSERT_TRUE(reader->current().has_value());
    EXPECT_EQ(reader->current()->type(), ContentType::ocDetail);
    OCDetailLogic* c = page->logic();
    ASSERT_TRUE(waitUntil([&] { return c->model().has_value() && c->designCates().has_value(); }));
    EXPECT_EQ(c->ocId(), "801");
    EXPECT_TRUE(c->isOwner());
    EXPECT_EQ(page->offset(), 0);
    panel->grab().save(outputPath("oc_detail_reader.png"));

    // Deleting the character closes the reader's page.
    QPointer<QWidget> alive(page);
    ASSERT_TRUE(await(c->remove()));
    ASSERT_TRUE(waitUntil([&] {
        QWidget* shown = panel->slot()->content();
        return !alive || !shown || (shown != alive.data() && !shown->isAncestorOf(alive));
    }));
}

} // namespace

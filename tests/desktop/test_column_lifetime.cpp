// A page inside a desktop column owns its controllers: when the reader moves on to another post,
// the first post's controller goes with its page, and an event about posts reaches only the page
// on screen. The same cases also run as their own program built with AddressSanitizer
// ("ColumnLifetime.UnderAddressSanitizer"): the reader column once handed a like to the
// controller of a post it had closed, which read the freed page.
#include "../pages/post_fixture.h"
#include "kavri_app/desktop/content/native_content_registry.h"
#include "kavri_app/desktop/shell/content_reader_panel.h"
#include "kavri_app/manager/desktop/content_reader_controller.h"
#include "kavri_app/pages/home/dynamic/detail/dynamic_detail_controller.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QPointer>

using namespace kavri;
using namespace kavri::testing;

namespace {

class ColumnLifetime : public PostFixture {
protected:
    void SetUp() override {
        PostFixture::SetUp();
        if (HasFatalFailure())
            return;
        reader = ContentReaderController::ensureRegistered();
        reader->setEnabled(true);
        panel = std::make_unique<ContentReaderPanel>();
        panel->resize(420, 820);
        panel->show();
    }
    void TearDown() override {
        panel.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PostFixture::TearDown();
    }
    static ContentRef post(const QString& id) {
        return ContentRef(ContentType::dynamic, id, std::nullopt, std::nullopt,
                          QStringLiteral("/dynamic/detail"), {{"id", id}, {"timeTag", "1"}});
    }
    // The controller of the post the reader shows, once its detail has arrived.
    DynamicDetailController* shown(const QString& id) {
        const QString tag = QStringLiteral("DynamicDetailController") + id + QStringLiteral("1");
        DynamicDetailController* c = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            c = panel->slot()->content() ? di().find<DynamicDetailController>(tag) : nullptr;
            return c && c->pulls() > 0;
        }));
        return c;
    }

    ContentReaderController* reader = nullptr;
    std::unique_ptr<ContentReaderPanel> panel;
};

TEST_F(ColumnLifetime, TheReaderLetsGoOfAPostsControllerWithItsPage) {
    reader->open(post("21001"));
    QPointer<DynamicDetailController> first = shown("21001");
    ASSERT_TRUE(first);
    QPointer<QWidget> firstPage = panel->slot()->content();
    // What the first page's controller would do with a like if it outlived the page: look at the
    // page it was made for (through the raw pointer it would hold).
    QWidget* page = firstPage.data();
    int pageWidthReads = 0;
    EventBusUtils::instance().on(first, [page, &pageWidthReads](const EventbusEntity& e) {
        if (e.is(EventKind::dynamicLike))
            pageWidthReads += page->width() >= 0 ? 1 : 0;
    });

    reader->open(post("21002"));
    // Leaving the screen is enough: nothing finds the first controller any more.
    EXPECT_EQ(di().find<DynamicDetailController>("DynamicDetailController210011"), nullptr);
    QPointer<DynamicDetailController> second = shown("21002");
    ASSERT_TRUE(second);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(firstPage.isNull());
    EXPECT_TRUE(first.isNull()); // gone with its page

    const int pulls = second->pulls();
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::dynamicLike, "1", "21002"));
    EXPECT_TRUE(waitUntil([&] { return second && second->pulls() > pulls; }));
    EXPECT_EQ(pageWidthReads, 0);
    EXPECT_EQ(service.requestsFor("GETCOMMUNITYINFO").size(), 3); // 21001, 21002 and its pull again
}

// A post beneath another in the reader's tab stays with its page and controller, so going back
// shows it as it was; the later post goes with its page, and the earlier one when it leaves too.
TEST_F(ColumnLifetime, BackInTheReaderShowsTheEarlierPostAsItWas) {
    reader->open(post("21001"));
    QPointer<DynamicDetailController> first = shown("21001");
    ASSERT_TRUE(first);
    QPointer<QWidget> firstPage = panel->slot()->content();
    reader->push(post("21002"));
    ASSERT_TRUE(shown("21002"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first.isNull()); // beneath the later post, kept
    EXPECT_FALSE(firstPage.isNull());
    EXPECT_FALSE(firstPage->isVisible());
    reader->back();
    QPointer<DynamicDetailController> again = shown("21001");
    ASSERT_TRUE(again);
    EXPECT_EQ(again.data(), first.data());
    EXPECT_EQ(panel->slot()->content(), firstPage.data());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(di().find<DynamicDetailController>("DynamicDetailController210021"), nullptr);
    const int pulls = again->pulls();
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::dynamicLike, "1", "21001"));
    EXPECT_TRUE(waitUntil([&] { return again && again->pulls() > pulls; }));
    reader->back(); // the tab closes: the post goes with its page
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(firstPage.isNull());
}

} // namespace

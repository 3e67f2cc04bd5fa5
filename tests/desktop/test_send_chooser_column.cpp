// The chat's send chooser in a desktop column, where no route result reaches the chat: a pick
// completes the launcher's slot and closes the column page, and a page closed without a pick ends
// the chat's wait with nothing.
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/desktop/content/native_content_registry.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/ui/navigator.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/manager/desktop/content_reader_controller.h"
#include "kavri_app/manager/desktop/third_column_controller.h"
#include "kavri_app/pages/home/mine/portfolio/mine_portfolio.h"
#include "kavri_app/pages/home/mine/portfolio/select_send_portfolio_launcher.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/route/app_routes.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace kavri;

namespace {

// Signs in with first-run and profile steps off, enables both the reader and the third column, and
// registers a real Navigator, so the launcher runs against actual column controllers.
class SendChooserColumn : public ::testing::Test {
protected:
    void SetUp() override {
        // These flags live in ZorvConfig, outside the fixture, so TearDown puts back the values in
        // this same tuple order: first open, login, need profile.
        saved = {ZorvConfig::isFirstOpen(), ZorvConfig::isLogin(), ZorvConfig::isNeedProfile()};
        ZorvConfig::setIsFirstOpen(false);
        ZorvConfig::setIsLogin(true);
        ZorvConfig::setIsNeedProfile(false);
        di().putRef<Clock>(&clock, {}, true);
        DesktopEmbedHost::ensureRegistered();
        ContentReaderController::ensureRegistered()->setEnabled(true);
        third = ThirdColumnController::ensureRegistered();
        third->setEnabled(true);
        di().putRef<Navigation>(&nav, {}, true);
    }
    void TearDown() override {
        // The container was given pointers to clock and nav, which are members here, so it is
        // emptied before the fixture is destroyed.
        di().reset();
        ZorvConfig::setIsFirstOpen(std::get<0>(saved));
        ZorvConfig::setIsLogin(std::get<1>(saved));
        ZorvConfig::setIsNeedProfile(std::get<2>(saved));
    }
    // One pass may only queue the next step, such as a coroutine resuming or a deferred delete,
    // hence several passes.
    static void settle() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // Builds the page for whichever column holds the reference, the third column first and the
    // reader otherwise. The caller owns the widget, and destroying it is how a test closes the
    // page.
    std::unique_ptr<QWidget> columnPage() {
        std::optional<ContentRef> ref = third->current();
        if (!ref)
            ref = ContentReaderController::ensureRegistered()->current();
        // ASSERT_TRUE needs a void function, so the failure is recorded here and the check below
        // prevents dereferencing an empty reference.
        EXPECT_TRUE(ref);
        if (!ref)
            return {};
        EXPECT_EQ(contentTypeName(ref->type()), "portfolioSend");
        return std::unique_ptr<QWidget>(ContentRenderers::build(*ref, PanelTarget::thirdColumn));
    }
    static SendChoiceView* chooserIn(QWidget* host) {
        auto* native = qobject_cast<NativeContentHost*>(host);
        return native ? qobject_cast<SendChoiceView*>(native->page()) : nullptr;
    }

    std::tuple<bool, bool, bool> saved;
    ManualClock clock{1700000000555};
    Navigator nav{getRoutes()};
    ThirdColumnController* third = nullptr;
};

// The outer optional stays empty while the chat waits; the inner one is empty when the wait ended
// without a pick. The target of out must outlive the coroutine.
QCoro::Task<void> chooseInto(std::optional<std::optional<QVariantMap>>* out) {
    auto pending = selectSendPortfolio();
    *out = co_await std::move(pending);
}

} // namespace

TEST_F(SendChooserColumn, APickReachesTheChatAndAClosedChooserEndsItsWait) {
    std::optional<std::optional<QVariantMap>> first;
    spawn(chooseInto(&first));
    settle();
    std::unique_ptr<QWidget> page = columnPage();
    SendChoiceView* chooser = chooserIn(page.get());
    ASSERT_TRUE(chooser);
    EXPECT_FALSE(first.has_value());
    page.reset(); // closed without a pick
    settle();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(*first, std::nullopt);

    std::optional<std::optional<QVariantMap>> second;
    spawn(chooseInto(&second));
    settle();
    page = columnPage();
    chooser = chooserIn(page.get());
    ASSERT_TRUE(chooser);
    chooser->pickComic("8801", "1"); // only the owner sees it: refused, the wait goes on
    settle();
    EXPECT_FALSE(second.has_value());
    chooser->pickComic("8802", "0");
    settle();
    ASSERT_TRUE(second.has_value());
    ASSERT_TRUE(second->has_value());
    // The pick's second argument, "0", only decides whether it is accepted; the result carries
    // just type and id.
    EXPECT_EQ(**second, (QVariantMap{{"type", "manga"}, {"id", "8802"}}));
}

// The linked-goods picker in the content column, where no route result can reach its opener: the
// launcher waits on its completion slot, which "确定" answers, and a newer opening replaces an
// older one, whose caller then hears nothing.
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/desktop/content/native_content_registry.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/ui/navigator.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/manager/desktop/content_reader_controller.h"
#include "kavri_app/manager/desktop/third_column_controller.h"
#include "kavri_app/pages/home/publish/select_product/select_product_view.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/route/app_routes.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace kavri;

namespace {

// Holds what a column opening needs: both column controllers enabled, a navigator with the app's
// routes and a clock fixed at one instant. The login flags are process-wide settings, so their old
// values are kept and put back for the tests that follow.
class GoodsPickerColumn : public ::testing::Test {
protected:
    void SetUp() override {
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
        // The container refers to `clock` and `nav`, which are members here, so it is emptied
        // before they are destroyed.
        di().reset();
        ZorvConfig::setIsFirstOpen(std::get<0>(saved));
        ZorvConfig::setIsLogin(std::get<1>(saved));
        ZorvConfig::setIsNeedProfile(std::get<2>(saved));
    }
    static void settle() {
        // One pass of the event loop can queue work for the next, such as a resumed coroutine that
        // posts again, so several passes are made.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // The page the column builds from the reference the route handed it.
    std::unique_ptr<QWidget> columnPage() {
        EXPECT_TRUE(third->current());
        // A failed EXPECT does not leave the function, and ASSERT cannot be used where a value is
        // returned, so this check keeps the empty optional from being dereferenced below.
        if (!third->current())
            return {};
        EXPECT_EQ(contentTypeName(third->current()->type()), "publishSelectProduct");
        return std::unique_ptr<QWidget>(ContentRenderers::build(*third->current(), PanelTarget::thirdColumn));
    }
    // Gives null for a null host, for another kind of host and for a host with a different page,
    // so callers need only one check.
    static SelectProductView* pickerIn(QWidget* host) {
        auto* native = qobject_cast<NativeContentHost*>(host);
        return native ? qobject_cast<SelectProductView*>(native->page()) : nullptr;
    }

    // In the order of SetUp: first open, login, need profile. TearDown reads them back by
    // position.
    std::tuple<bool, bool, bool> saved;
    ManualClock clock{1700000000555};
    Navigator nav{getRoutes()};
    ThirdColumnController* third = nullptr;
};

// The outer optional tells whether the launcher has finished, the inner one what it answered: an
// empty outer value means still waiting, an outer value holding nullopt means finished without a
// choice. The strings are taken by value since a coroutine can outlive its caller's arguments;
// `out` must outlive the task.
QCoro::Task<void> pickInto(std::optional<std::optional<QString>>* out, QString id, QString name) {
    auto pending = selectPublishProduct(std::move(id), std::move(name));
    *out = co_await std::move(pending);
}

} // namespace

TEST_F(GoodsPickerColumn, ConfirmCompletesTheLauncherAndANewerOpeningReplacesTheOlder) {
    std::optional<std::optional<QString>> older;
    spawn(pickInto(&older, "5201", "原创角色吧唧 · 星河旅人"));
    settle();
    std::unique_ptr<QWidget> first = columnPage();
    ASSERT_TRUE(pickerIn(first.get()));
    EXPECT_FALSE(older.has_value());

    std::optional<std::optional<QString>> newer;
    // The name holds a space, & and #, characters that would cut a query short if they were not
    // escaped on the way through the route.
    spawn(pickInto(&newer, "5303", "A&B #1 联名徽章"));
    settle();
    ASSERT_TRUE(older.has_value());
    EXPECT_EQ(*older, std::nullopt); // replaced: told nothing

    // Built from the column's current reference, which the second opening has replaced, so this
    // page belongs to the newer caller.
    std::unique_ptr<QWidget> second = columnPage();
    SelectProductView* picker = pickerIn(second.get());
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->logic()->chosenName(), "A&B #1 联名徽章"); // whole through the route's query
    picker->confirm();
    settle();
    ASSERT_TRUE(newer.has_value());
    // The answer is a single string: the id, a comma, then the name.
    EXPECT_EQ(*newer, std::optional<QString>("5303,A&B #1 联名徽章"));
    EXPECT_TRUE(nav.stack().isEmpty() || !nav.stack().contains("/publish/select"));
}

#pragma once
// The fixture of the list-card tests: the routes cards ask for (compared without their time
// tags), the toasts and a test scheduler.
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/platform/scheduler.h"
#include "support/route_log.h"
#include "uikit/widget_fakes.h"

#include <gtest/gtest.h>

namespace kavri::testing {

class ListCardTest : public ::testing::Test {
protected:
    void SetUp() override {
        di().putRef<Navigation>(&nav);
        di().putRef<Feedback>(&toasts);
        di().putRef<Scheduler>(&sched);
    }
    void TearDown() override {
        di().remove<Navigation>();
        di().remove<Feedback>();
        di().remove<Scheduler>();
    }
    RouteLog nav;
    Toasts toasts;
    ManualScheduler sched;
};

} // namespace kavri::testing

#pragma once
// A navigator that keeps the routes cards ask for, with their time tags taken out so they
// compare as text, plus the toasts: the fixture of the list-card tests.
#include "kavri_app/framework/core/feedback.h"

#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/platform/scheduler.h"

#include <gtest/gtest.h>

namespace kavri::testing {

struct CardToasts final : Feedback {
    void toast(const QString& text, ToastKind) override { texts << text; }
    void showLoading(const QString&) override {}
    void dismissLoading() override {}
    void snackbar(const QString&, const QString&) override {}
    QStringList texts;
};

struct RouteLog final : Navigation {
    bool toNamed(const QString& name, const QVariantMap& args, RouteResult) override {
        routes << name;
        arguments << args;
        return true;
    }
    bool offNamed(const QString&, const QVariantMap&) override { return true; }
    bool offAllNamed(const QString&, const QVariantMap&) override { return true; }
    void back(const QVariant&) override {}
    void until(const QString&) override {}
    QString currentRoute() const override { return {}; }
    QStringList stack() const override { return {}; }
    // The last route without its "timeTag" value (the key stays, so its place is checked).
    QString last() const {
        if (routes.isEmpty())
            return {};
        QString r = routes.last();
        const qsizetype at = r.indexOf(QStringLiteral("timeTag="));
        if (at >= 0) {
            const qsizetype end = r.indexOf(u'&', at);
            r.replace(at, (end < 0 ? r.size() : end) - at, QStringLiteral("timeTag=T"));
        }
        return r;
    }
    QStringList routes;
    QList<QVariantMap> arguments;
};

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
    CardToasts toasts;
    ManualScheduler sched;
};

} // namespace kavri::testing

#pragma once
// The topic and activity page tests' fixture: the pages opened by their routes' bindings against
// the local service, shown at the reader column's size, and what they sent.
#include "kavri_app/component/util/image/network_image_view.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/route/page_registry.h"
#include "pages/post_fixture.h"
#include "support/pictures_settled.h"

#include <QHash>
#include <QWidget>
#include <memory>
#include <vector>

namespace kavri::testing {

// Keeps the routes the pages open and counts the pages that went back.
struct TopicRoutes final : Navigation {
    bool toNamed(const QString& name, const QVariantMap& args, RouteResult onResult) override {
        routes << name;
        arguments << args;
        if (onResult && answers.contains(name))
            onResult(answers.value(name));
        return true;
    }
    bool offNamed(const QString&, const QVariantMap&) override { return true; }
    bool offAllNamed(const QString&, const QVariantMap&) override { return true; }
    void back(const QVariant&) override { ++backs; }
    void until(const QString&) override {}
    QString currentRoute() const override { return {}; }
    QStringList stack() const override { return {}; }
    // The last route with its time tag's value taken out.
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
    QHash<QString, QVariant> answers; // a route listed here hands this back at once
    int backs = 0;
};

class TopicPagesFixture : public PostFixture {
protected:
    void SetUp() override {
        PostFixture::SetUp();
        if (HasFatalFailure())
            return;
        di().putRef<Navigation>(&opened, {}, true);
    }
    void TearDown() override {
        pages.clear();
        PostFixture::TearDown();
    }
    // Binds and builds the page of `name` for a route with these parameters.
    template <class Page>
    Page* openRoute(const QString& routeName, PageName page, BindingName binding,
                    const QMap<QString, QString>& parameters) {
        RouteInfo route;
        route.id = 500 + ++routeIds;
        route.name = routeName;
        route.parameters = parameters;
        PageRegistry::instance().binding(binding)(route);
        auto* built = qobject_cast<Page*>(PageRegistry::instance().page(page)(route));
        EXPECT_NE(built, nullptr);
        pages.emplace_back(built);
        built->resize(420, 860);
        built->show();
        return built;
    }
    static QVariantMap sent(const QVariant& request, const QString& command) {
        return request.toMap().value("envelope").toMap().value("Command").toMap().value(command).toMap();
    }
    QVariantMap lastSent(const QString& command) {
        const QVariantList r = service.requestsFor(command);
        return r.isEmpty() ? QVariantMap() : sent(r.last(), command);
    }
    static void shot(QWidget* w, const QString& name) {
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        waitUntil([w] { return picturesSettled(w); }, kPicturesWaitMs);
        settle();
        EXPECT_TRUE(w->grab().save(outputPath(name + ".png")));
    }

    bool toasted(const QString& text) const {
        for (const auto& t : feedback.toasts)
            if (t.text == text)
                return true;
        return false;
    }

    TopicRoutes opened;
    std::vector<std::unique_ptr<QWidget>> pages;
    int routeIds = 0;
};

} // namespace kavri::testing

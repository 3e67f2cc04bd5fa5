#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"

#include <QDebug>
#include <coroutine>
#include <memory>

namespace kavri {

namespace {

class LoggingFeedback final : public Feedback {
public:
    void toast(const QString& text, ToastKind) override {
        qDebug().noquote() << QStringLiteral("toast: ") + text;
    }
    void showLoading(const QString& status) override {
        qDebug().noquote() << QStringLiteral("loading: ") + status;
    }
    void dismissLoading() override {}
    void snackbar(const QString& title, const QString& message) override {
        qDebug().noquote() << QStringLiteral("snackbar: ") + title + QStringLiteral(" ") + message;
    }
};

class NoNavigation final : public Navigation {
public:
    bool toNamed(const QString& name, const QVariantMap&, RouteResult) override { return refuse(name); }
    bool offNamed(const QString& name, const QVariantMap&) override { return refuse(name); }
    bool offAllNamed(const QString& name, const QVariantMap&) override { return refuse(name); }
    void back(const QVariant&) override {}
    void until(const QString&) override {}
    QString currentRoute() const override { return {}; }
    QStringList stack() const override { return {}; }

private:
    static bool refuse(const QString& name) {
        qWarning().noquote() << QStringLiteral("没有导航器，无法打开路由: ") + name;
        return false;
    }
};

} // namespace

Feedback& feedback() {
    if (auto* f = di().find<Feedback>())
        return *f;
    static LoggingFeedback fallback;
    return fallback;
}

bool Navigation::toPage(const QString& name, PageMaker, RouteResult) {
    qWarning().noquote() << QStringLiteral("没有导航器，无法打开页面: ") + name;
    return false;
}

Navigation& navigation() {
    if (auto* n = di().find<Navigation>())
        return *n;
    static NoNavigation fallback;
    return fallback;
}

namespace {
struct ResultState {
    bool done = false;
    QVariant value;
    std::coroutine_handle<> waiter;
};
struct ResultAwaiter {
    std::shared_ptr<ResultState> state;
    bool await_ready() const noexcept { return state->done; }
    void await_suspend(std::coroutine_handle<> h) noexcept { state->waiter = h; }
    QVariant await_resume() const { return state->value; }
};

RouteResult resultInto(const std::shared_ptr<ResultState>& state) {
    return [state](const QVariant& result) {
        state->done = true;
        state->value = result;
        if (auto h = std::exchange(state->waiter, {}))
            h.resume();
    };
}
} // namespace

QCoro::Task<QVariant> toNamedForResult(const QString& name, const QVariantMap& arguments) {
    auto state = std::make_shared<ResultState>();
    if (!navigation().toNamed(name, arguments, resultInto(state)))
        co_return QVariant();
    // A named awaiter: g++ 12 destroys a temporary of a co_await expression twice, which let go
    // of the state once too often and freed it while the route's callback still held it.
    ResultAwaiter awaiter{state};
    QVariant result = co_await awaiter;
    co_return result;
}

QCoro::Task<QVariant> toPageForResult(const QString& name, PageMaker make) {
    auto state = std::make_shared<ResultState>();
    if (!navigation().toPage(name, std::move(make), resultInto(state)))
        co_return QVariant();
    // A named awaiter: g++ 12 destroys a temporary of a co_await expression twice, which let go
    // of the state once too often and freed it while the route's callback still held it.
    ResultAwaiter awaiter{state};
    QVariant result = co_await awaiter;
    co_return result;
}

} // namespace kavri

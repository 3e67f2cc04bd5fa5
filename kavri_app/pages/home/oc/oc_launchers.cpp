/*
 * Carries a page's answer back to the coroutine that opened the page, by the route's own result
 * over the whole window or by a shared pending result inside a desktop column. In the column case
 * the launcher parks the pending result in a slot and suspends; the page later claims or abandons
 * it, which resumes the launcher. The slots are function-local statics shared by the whole
 * process. A separate one-value stash passes form arguments to the editor.
 */
#include "kavri_app/pages/home/oc/oc_launchers.h"

#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/manager/desktop/content_embed_handoff.h"

#include <array>
#include <coroutine>
#include <memory>

namespace kavri {

namespace {

struct PendingOcResult {
    QVariantMap arguments;
    bool done = false;
    std::optional<QVariant> value;
    std::coroutine_handle<> waiter;

    // Only the first call counts. The flag and the value are set before the resume, because the
    // waiting coroutine runs on inside this call and reads the value at once. Without a waiter the
    // value simply stays for await_ready() to find.
    void complete(std::optional<QVariant> v) {
        if (done)
            return;
        done = true;
        value = std::move(v);
        if (auto h = std::exchange(waiter, {}))
            h.resume();
    }
};

struct PendingOcAwaiter {
    // Shared ownership keeps the result alive after the slot has been emptied by a claim.
    std::shared_ptr<PendingOcResult> pending;
    // True when the page answered before the launcher got to wait; the coroutine then goes on
    // without suspending.
    bool await_ready() const noexcept { return pending->done; }
    void await_suspend(std::coroutine_handle<> h) noexcept { pending->waiter = h; }
    std::optional<QVariant> await_resume() const { return pending->value; }
};

// Returns a reference so that callers can swap the entry out. The enumerators index the array
// directly, 0 to 2, so a further OcResultSlot needs a larger array here and in newestLaunch().
std::shared_ptr<PendingOcResult>& ocSlot(OcResultSlot slot) {
    static std::array<std::shared_ptr<PendingOcResult>, 3> pendings;
    return pendings[std::size_t(slot)];
}

// The newest column launch of each slot, claimed or not: a newer launch ends it.
std::weak_ptr<PendingOcResult>& newestLaunch(OcResultSlot slot) {
    // Weak, so that a finished launch is not kept alive; lock() then gives null and there is
    // nothing to end.
    static std::array<std::weak_ptr<PendingOcResult>, 3> launches;
    return launches[std::size_t(slot)];
}

std::optional<QVariant> routeResultOf(const QVariant& result) {
    if (!result.isValid())
        return std::nullopt;
    return result;
}

} // namespace

QCoro::Task<std::optional<QVariant>> launchForOcResult(OcResultSlot slot, QString route,
                                                       QVariantMap arguments) {
    if (!shouldEmbedInReader() && !shouldEmbedInThirdColumn()) {
        auto opened = toNamedForResult(route, arguments);
        const QVariant result = co_await std::move(opened);
        co_return routeResultOf(result);
    }
    auto pending = std::make_shared<PendingOcResult>();
    pending->arguments = arguments;
    // The slot is filled before toNamed(), so a page built during that call already finds its
    // arguments. The older launch is ended through newestLaunch() because a claimed one is no
    // longer in the slot.
    ocSlot(slot) = pending;
    if (std::shared_ptr<PendingOcResult> older = std::exchange(newestLaunch(slot), pending).lock())
        older->complete(std::nullopt);
    // When the route does not open, no page will ever complete the result, so waiting would not
    // end.
    if (!navigation().toNamed(route, arguments)) {
        ocSlot(slot).reset();
        co_return std::nullopt;
    }
    co_return co_await PendingOcAwaiter{pending};
}

// Claiming empties the slot, so a second claim gets an empty function, which must be tested before
// it is called. A claimed delivery has to be used: abandonOcResult() no longer finds it, and only
// a newer launch would end the wait.
OcResultDelivery claimOcResult(OcResultSlot slot) {
    std::shared_ptr<PendingOcResult> pending = std::exchange(ocSlot(slot), nullptr);
    if (!pending)
        return {};
    return [pending](std::optional<QVariant> value) { pending->complete(std::move(value)); };
}

std::optional<QVariantMap> pendingOcArguments(OcResultSlot slot) {
    if (const std::shared_ptr<PendingOcResult>& pending = ocSlot(slot))
        return pending->arguments;
    return std::nullopt;
}

void abandonOcResult(OcResultSlot slot) {
    if (std::shared_ptr<PendingOcResult> pending = std::exchange(ocSlot(slot), nullptr))
        pending->complete(std::nullopt);
}

namespace {
std::optional<QVariantMap>& editSlot() {
    static std::optional<QVariantMap> slot;
    return slot;
}
} // namespace

// There is room for one form: a second stash before the editor takes the first replaces it.
void stashOcEditArguments(const QVariantMap& form) {
    editSlot() = form;
}

std::optional<QVariantMap> takeOcEditArguments() {
    return std::exchange(editSlot(), std::nullopt);
}

QCoro::Task<std::optional<QVariant>> selectMyOC(QString route, QList<Character> preselection) {
    QVariantMap arguments;
    if (!preselection.isEmpty())
        arguments.insert(QStringLiteral("list"), QVariant::fromValue(preselection));
    auto pending1 = launchForOcResult(OcResultSlot::myOC, route, arguments);
    co_return co_await std::move(pending1);
}

QCoro::Task<std::optional<QList<Character>>> selectAssociatedOC() {
    auto pending = launchForOcResult(OcResultSlot::associatedOC, QStringLiteral("/oc/selectAssociated"));
    const std::optional<QVariant> value = co_await std::move(pending);
    // A value of another type counts as no answer, while an empty list is still an answer and is
    // passed on.
    if (!value || !value->canConvert<QList<Character>>())
        co_return std::nullopt;
    co_return value->value<QList<Character>>();
}

} // namespace kavri

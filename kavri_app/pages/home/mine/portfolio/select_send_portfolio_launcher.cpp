/*
 * Opens the send chooser and turns its answer into an optional map, by one of two paths. Without
 * embedding, the coroutine awaits the route's own result; when embedded, it suspends on a
 * PendingSend shared with one static slot until the chooser's side completes it. Whoever empties
 * the slot takes over finishing that opening.
 */
#include "kavri_app/pages/home/mine/portfolio/select_send_portfolio_launcher.h"

#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/manager/desktop/content_embed_handoff.h"

#include <coroutine>
#include <memory>

namespace kavri {

namespace {

const QString kSendChooserRoute = QStringLiteral("/mine/portfolio/send");

struct PendingSend {
    bool done = false;
    std::optional<QVariantMap> choice;
    std::coroutine_handle<> waiter;

    void complete(std::optional<QVariantMap> value) {
        if (done)
            return;
        done = true;
        choice = std::move(value);
        // The choice is stored before resume() because the opener continues inside this call.
        if (auto h = std::exchange(waiter, {}))
            h.resume();
    }
};

struct PendingSendAwaiter {
    std::shared_ptr<PendingSend> pending;
    // Covers an opening completed before the await: it yields at once instead of suspending.
    bool await_ready() const noexcept { return pending->done; }
    void await_suspend(std::coroutine_handle<> h) noexcept { pending->waiter = h; }
    std::optional<QVariantMap> await_resume() const { return pending->choice; }
};

// The slot keeps the pending opening itself, so a newer opening can end the older one.
std::shared_ptr<PendingSend>& sendSlot() {
    static std::shared_ptr<PendingSend> slot;
    return slot;
}

std::optional<QVariantMap> sendChoiceOf(const QVariant& result) {
    if (result.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return result.toMap();
}

} // namespace

QCoro::Task<std::optional<QVariantMap>> selectSendPortfolio() {
    if (!shouldEmbedInReader() && !shouldEmbedInThirdColumn())
        co_return sendChoiceOf(co_await toNamedForResult(kSendChooserRoute));
    auto pending = std::make_shared<PendingSend>();
    // The new entry is in place before the older opener resumes and before toNamed runs, so a
    // chooser built there can find it.
    if (std::shared_ptr<PendingSend> older = std::exchange(sendSlot(), pending))
        older->complete(std::nullopt);
    if (!navigation().toNamed(kSendChooserRoute)) {
        sendSlot().reset();
        co_return std::nullopt;
    }
    co_return co_await PendingSendAwaiter{pending};
}

std::function<void(const QVariantMap& choice)> takeSendPortfolioCallback() {
    std::shared_ptr<PendingSend> pending = std::exchange(sendSlot(), nullptr);
    if (!pending)
        return {};
    // Once taken, the opening is out of cancelSendPortfolio's reach, so the opener continues only
    // when this callback is called.
    return [pending](const QVariantMap& choice) { pending->complete(choice); };
}

void cancelSendPortfolio() {
    if (std::shared_ptr<PendingSend> pending = std::exchange(sendSlot(), nullptr))
        pending->complete(std::nullopt);
}

} // namespace kavri

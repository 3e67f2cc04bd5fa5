#pragma once
// Choosing one of the signed-in member's works or comics to send into a chat, through the send
// chooser "/mine/portfolio/send".
//
// Over the whole window the chooser closes its route with the choice. Inside a desktop column
// the route hands the chooser to the column and is gone at once, so the choice travels through a
// one-shot slot instead: the opener leaves a callback there and the chooser takes it on a pick.
#include <QCoro/QCoroTask>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace kavri {

// {"type": "portfolio" or "manga", "id": the id}, or nothing when the chooser closed without a
// pick. A newer opening takes the slot over; the older one then yields nothing.
QCoro::Task<std::optional<QVariantMap>> selectSendPortfolio();

// For the chooser: the callback a column opening left, taken out of the slot (empty when none).
std::function<void(const QVariantMap& choice)> takeSendPortfolioCallback();

// For the chooser closing without a pick: a column opening still waiting yields nothing.
void cancelSendPortfolio();

} // namespace kavri

/*
 * Holds one optional balance in a function-local static that the getter, the setter and
 * readWalletBalance all reach through lastBalance, so the coroutine's write is what later
 * lastWalletBalance calls return.
 */
#include "kavri_app/manager/payment/wallet_balance.h"

#include "kavri_app/models/kavri_balance_entity.h"
#include "kavri_app/service/api_service_wallet.h"

namespace kavri {

namespace {

std::optional<Money>& lastBalance() {
    static std::optional<Money> balance;
    return balance;
}

} // namespace

std::optional<Money> lastWalletBalance() {
    return lastBalance();
}

// Passing nothing clears the held balance, which readWalletBalance avoids by calling this only
// with a value.
void setLastWalletBalance(std::optional<Money> balance) {
    lastBalance() = balance;
}

QCoro::Task<std::optional<Money>> readWalletBalance() {
    const std::optional<KavriBalanceEntity> answer = co_await walletApi().getBalance();
    const std::optional<Money> balance = answer ? answer->balance() : std::nullopt;
    if (balance)
        setLastWalletBalance(balance);
    co_return balance;
}

} // namespace kavri

#pragma once
// The spendable wallet balance as last read, one value for the whole process. Every paying
// page reads it through readWalletBalance (DOCHECK), which keeps it here, so a channel chooser
// opened anywhere shows the latest balance without a request of its own.
#include "kavri_app/utils/money.h"

#include <QCoro/QCoroTask>
#include <optional>

namespace kavri {

// Nothing until a balance has been read in this process.
std::optional<Money> lastWalletBalance();
void setLastWalletBalance(std::optional<Money> balance);

// Sends DOCHECK. A readable "IncomeAmountCan" becomes the last wallet balance and is handed
// back; a failed call (shown by the request layer) or an unreadable amount gives nothing and
// leaves the last balance as it was.
QCoro::Task<std::optional<Money>> readWalletBalance();

} // namespace kavri

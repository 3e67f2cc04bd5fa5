/*
 * Keeps one callback at a time and swaps it out before calling it, so it runs once at most.
 */
#include "kavri_app/pages/home/publish/common/completion_slot.h"

#include <utility>

namespace kavri {

quint64 CompletionSlot::open(Complete complete) {
    if (Complete older = std::exchange(_complete, std::move(complete)))
        older(QVariant());
    return ++_number;
}

CompletionSlot::Complete CompletionSlot::take() {
    return std::exchange(_complete, {});
}

void CompletionSlot::abandon(quint64 number) {
    // After openings 1 and 2, abandon(1) must leave opening 2 pending.
    if (number != _number)
        return;
    if (Complete complete = take())
        complete(QVariant());
}

} // namespace kavri

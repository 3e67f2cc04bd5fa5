#pragma once
// The one pending answer of a side page that a launcher showed inside a desktop column, where no
// route result can carry it. A newer opening replaces the pending one, whose caller then hears
// nothing, so no caller waits for ever and no answer reaches the wrong caller.
#include <QVariant>
#include <functional>

namespace kavri {

class CompletionSlot {
public:
    using Complete = std::function<void(const QVariant& answer)>;

    // Ends the pending opening with nothing and keeps `complete` for the new one; yields its number.
    quint64 open(Complete complete);
    // Hands the pending function over and empties the slot (null when none is pending).
    Complete take();
    // The page of opening `number` went without an answer: its caller hears nothing.
    void abandon(quint64 number);
    bool pending() const { return bool(_complete); }
    // The number of the newest opening.
    quint64 number() const { return _number; }

private:
    Complete _complete;
    quint64 _number = 0;
};

} // namespace kavri

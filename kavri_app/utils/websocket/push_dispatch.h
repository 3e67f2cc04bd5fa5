#pragma once
// Starts the push connection with the application's callbacks and turns every pushed frame
// into events on the app event bus, by its "eventType".
#include <QString>
#include <QtGlobal>

namespace kavri {

class PushDispatch {
public:
    // Opens the push connection (callers do so when it is not connected): on open the heartbeat
    // restarts, every frame goes to dispatch(), an error is logged.
    static void initSocketServices();

    // One received frame. A frame that is not a JSON object, has no "Data", or carries keys of
    // the wrong kind is skipped and the connection stays open for the next frame. Skipping
    // is cheap and logs at most one line per period, with the count and the last reason.
    static void dispatch(const QString& frame);
    static constexpr qint64 kRejectionLogPeriodMs = 1000;
};

} // namespace kavri

#pragma once
// Starts the push connection with the application's callbacks and turns every pushed frame
// into events on the app event bus, by its "eventType".
#include <QString>

namespace kavri {

class PushDispatch {
public:
    // Opens the push connection (callers do so when it is not connected): on open the heartbeat
    // restarts, every frame goes to dispatch(), an error is logged.
    static void initSocketServices();

    // One received frame. A frame that is not a JSON object, has no "Data", or carries keys of
    // the wrong kind is not dispatched: the failure is logged as an uncaught error and the
    // connection stays open for the next frame.
    static void dispatch(const QString& frame);
};

} // namespace kavri

#pragma once
// Scrolling a page the way a reader does: to a place its content already reaches.
#include "support/local_service_fixture.h"

#include <QScrollBar>

namespace kavri::testing {

// Sets `bar` to `value` once its range reaches it. A scroll area's range follows its layout, which
// is done a turn after the widgets it lays out are made; a value set before is cut to the old
// range, and the page then judged at a place no reader could scroll to.
inline bool scrollWithinRange(QScrollBar* bar, int value) {
    if (!waitUntil([bar, value] { return bar->maximum() >= value; }))
        return false;
    bar->setValue(value);
    return bar->value() == value;
}

} // namespace kavri::testing

/*
 * Keeps the stack of references for the content area; open, back and clear edit it and then report
 * through changed, but stay silent when nothing changes.
 */
#include "kavri_app/manager/desktop/third_column_controller.h"

#include "kavri_app/framework/core/dependency_container.h"

namespace kavri {

ThirdColumnController* ThirdColumnController::to() {
    return di().find<ThirdColumnController>();
}

ThirdColumnController* ThirdColumnController::ensureRegistered() {
    if (auto* c = to())
        return c;
    return di().put(std::make_unique<ThirdColumnController>(), {}, true);
}

void ThirdColumnController::changed() {
    update({kStack});
    Q_EMIT stackChanged();
}

void ThirdColumnController::open(const ContentRef& ref) {
    if (!_stack.isEmpty() && _stack.last() == ref)
        return;
    // With kinds A, B, C on the stack, opening another B removes the old B and C and leaves A, new
    // B.
    for (qsizetype i = 0; i < _stack.size(); ++i) {
        if (_stack.at(i).type() == ref.type()) {
            _stack.remove(i, _stack.size() - i);
            break;
        }
    }
    _stack.append(ref);
    // Overflow drops the oldest entry, at the bottom, so the reference just opened stays on top.
    while (_stack.size() > kMaxDepth)
        _stack.removeFirst();
    changed();
}

void ThirdColumnController::back() {
    if (_stack.isEmpty())
        return;
    _stack.removeLast();
    changed();
}

void ThirdColumnController::clear() {
    if (_stack.isEmpty())
        return;
    _stack.clear();
    changed();
}

std::optional<ContentRef> ThirdColumnController::current() const {
    if (_stack.isEmpty())
        return std::nullopt;
    return _stack.last();
}

} // namespace kavri

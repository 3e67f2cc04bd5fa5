#pragma once
// What the content area shows over the section's own page: a stack of references whose top is
// shown. At most twelve, and at most one of each kind: opening a kind already on the stack cuts
// the stack back to below it.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/manager/desktop/content_ref.h"

#include <QList>
#include <optional>

namespace kavri {

class ThirdColumnController final : public Controller {
    Q_OBJECT
public:
    static constexpr int kMaxDepth = 12;
    static inline const QString kStack = QStringLiteral("stack");

    static ThirdColumnController* to();
    static ThirdColumnController* ensureRegistered();

    const QList<ContentRef>& stack() const { return _stack; }
    // Set by the shell while it is mounted; embedding into the content area happens only then.
    bool enabled() const { return _enabled; }
    void setEnabled(bool on) { _enabled = on; }

    void open(const ContentRef& ref);
    void back();
    void clear();
    std::optional<ContentRef> current() const;
    bool isActive() const { return !_stack.isEmpty(); }

Q_SIGNALS:
    void stackChanged();

private:
    bool _enabled = false;

    void changed();
    QList<ContentRef> _stack;
};

} // namespace kavri

#pragma once
// The toast, loading and snackbar overlay as core code sees it. The widget overlay above
// every route implements it; core code reaches it through feedback().
#include <QString>

namespace kavri {

enum class ToastKind { Plain, Info, Success, Error };

class Feedback {
public:
    virtual ~Feedback() = default;
    virtual void toast(const QString& text, ToastKind kind = ToastKind::Plain) = 0;
    virtual void showLoading(const QString& status = {}) = 0;
    virtual void dismissLoading() = 0;
    virtual void snackbar(const QString& title, const QString& message) = 0;
};

// The registered overlay; a stand-in that only logs when none is registered.
Feedback& feedback();

} // namespace kavri

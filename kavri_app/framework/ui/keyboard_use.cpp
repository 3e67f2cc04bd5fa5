#include "kavri_app/framework/ui/keyboard_use.h"

#include "kavri_app/framework/ui/focus_ring.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>

namespace kavri {

namespace {

bool isEnter(const QKeyEvent* event) {
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    return mods == Qt::NoModifier && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
}

class KeyboardUse final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::FocusIn: {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            const bool byKeyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
            FocusRing::ring(widget->window(), byKeyboard ? widget : nullptr);
            return false;
        }
        case QEvent::MouseButtonPress:
            FocusRing::ring(widget->window(), nullptr);
            return false;
        case QEvent::KeyPress: {
            // Qt's buttons take Space only (Enter only for a dialog's default button).
            auto* button = qobject_cast<QAbstractButton*>(widget);
            if (!button || !button->hasFocus() || !button->isEnabled() ||
                !isEnter(static_cast<QKeyEvent*>(event)))
                return false;
            button->animateClick();
            return true;
        }
        default:
            return false;
        }
    }
};

} // namespace

void installKeyboardUse() {
    static QPointer<KeyboardUse> installed;
    if (installed || !qApp)
        return;
    installed = new KeyboardUse(qApp);
    qApp->installEventFilter(installed);
}

bool isActivationKey(const QKeyEvent* event) {
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    return isEnter(event) || (mods == Qt::NoModifier && event->key() == Qt::Key_Space);
}

} // namespace kavri

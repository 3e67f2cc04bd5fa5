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
            // Qt also hands the focus on "by Tab" by itself: from a control that is hidden or goes
            // (a page closed, a list rebuilt) and to a window made active again (after a file
            // dialog). Only a focus the user moved with the keys is ringed.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            const bool byKeyboard =
                _keysLast && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason);
            FocusRing::ring(widget->window(), byKeyboard ? widget : nullptr);
            return false;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
            _keysLast = false;
            FocusRing::ring(widget->window(), nullptr);
            return false;
        case QEvent::KeyPress: {
            _keysLast = true;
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

private:
    // Whether the keys, not a pointer, were the user's last input.
    bool _keysLast = false;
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

#include "kavri_app/component/util/reader_header.h"

#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/manager/desktop/panel_target.h"

#include <QEvent>
#include <QWidget>

namespace kavri {

namespace {

// Decides at the control's first show, once its page has been placed in a column: while the page
// is made it has no column yet.
class ReaderHeaderYield final : public QObject {
public:
    explicit ReaderHeaderYield(QWidget* control) : QObject(control) { control->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show)
            return false;
        auto* control = static_cast<QWidget*>(watched);
        control->removeEventFilter(this);
        if (inReaderColumn(control))
            control->hide();
        deleteLater();
        return false;
    }
};

} // namespace

bool inReaderColumn(const QWidget* widget) {
    if (PanelScope::targetOf(widget) != PanelTarget::reader)
        return false;
    // A page the column shows, not a sheet or dialog over the column, whose bar closes only itself.
    for (const QWidget* up = widget; up; up = up->parentWidget())
        if (up->objectName() == QLatin1String("panelContentSlot"))
            return true;
    return false;
}

void yieldToReaderHeader(QWidget* control) {
    if (control)
        new ReaderHeaderYield(control);
}

} // namespace kavri

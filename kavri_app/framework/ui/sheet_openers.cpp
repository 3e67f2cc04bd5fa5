#include "kavri_app/framework/ui/sheet_openers.h"

#include <QDebug>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <memory>

namespace kavri::sheet_openers {

namespace {

struct OpenedSheet {
    QPointer<const QWidget> opener;
    QPointer<QWidget> content;
    std::shared_ptr<bool> closed; // its own close action was used
};

QList<OpenedSheet>& openedSheets() {
    static QList<OpenedSheet> list;
    return list;
}

// Built and not yet closing: a closing layer takes no input and disables its content, a layer
// taken away at once is hidden.
bool sheetStillOpen(const QWidget* content) {
    if (!content || !content->isEnabled())
        return false;
    const QWidget* layer = content->parentWidget();
    return !layer || (!layer->testAttribute(Qt::WA_TransparentForMouseEvents) && !layer->isHidden());
}

constexpr char kGuarded[] = "kavriOneSheetAtATime";

bool guarded(const QWidget* context) {
    for (const QWidget* w = context; w; w = w->parentWidget())
        if (w->property(kGuarded).toBool())
            return true;
    return false;
}

bool openerCovers(const QWidget* opener, const QWidget* context) {
    if (opener == context)
        return true;
    return !opener->isWindow() && opener->isAncestorOf(context);
}

} // namespace

void oneAtATime(QWidget* page) {
    if (page)
        page->setProperty(kGuarded, true);
}

bool busy(const QWidget* context) {
    if (!context || !guarded(context))
        return false;
    QList<OpenedSheet>& list = openedSheets();
    list.removeIf([](const OpenedSheet& o) {
        return !o.opener || !o.content || *o.closed || !sheetStillOpen(o.content);
    });
    for (const OpenedSheet& o : list) {
        if (openerCovers(o.opener, context)) {
            qDebug().noquote() << QStringLiteral(
                "[panel] a sheet of this page is open: the second one is refused");
            return true;
        }
    }
    return false;
}

PanelBuilder tracked(const QWidget* context, PanelBuilder builder) {
    // Only a guarded page's sheets are ever asked about; noting the others would only grow the list.
    if (!context || !builder || !guarded(context))
        return builder;
    return [opener = QPointer<const QWidget>(context), builder = std::move(builder)](PanelClose close) {
        // Closing through the content's own action counts at once, before the layer plays its close.
        auto closed = std::make_shared<bool>(false);
        QWidget* content = builder([closed, close = std::move(close)] {
            *closed = true;
            if (close)
                close();
        });
        if (content && opener)
            openedSheets().append({opener, content, closed});
        return content;
    };
}

} // namespace kavri::sheet_openers

#include "kavri_app/framework/ui/sheet_openers.h"

#include <QApplication>
#include <QDebug>
#include <QKeyEvent>
#include <QList>
#include <QMouseEvent>
#include <QPointer>
#include <QTouchEvent>
#include <memory>

namespace kavri::sheet_openers {

namespace {

// The press or activating key a request most likely came from: the widget it reached, where, and
// its place among the inputs so far.
struct Origin {
    QPointer<QWidget> widget;
    QPoint global;
    quint64 count = 0;
    QEvent::Type type = QEvent::None;
    quint64 timestamp = 0;
};

quint64 gInputs = 0;

Origin& origin() {
    static Origin o;
    return o;
}

bool activatingKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space || key == Qt::Key_Select;
}

// Notes every press, touch and activating key as it is delivered, without taking it.
class OriginRecorder final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType() || !event->spontaneous())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        QPoint global;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            break;
        case QEvent::TouchBegin: {
            const auto* touch = static_cast<QTouchEvent*>(event);
            if (touch->points().isEmpty())
                return false;
            global = touch->points().first().globalPosition().toPoint();
            break;
        }
        case QEvent::KeyPress:
            if (!activatingKey(static_cast<QKeyEvent*>(event)->key()))
                return false;
            global = widget->mapToGlobal(widget->rect().center());
            break;
        default:
            return false;
        }
        const quint64 timestamp = static_cast<QInputEvent*>(event)->timestamp();
        Origin& o = origin();
        // An input nobody took is handed on to the parents: it is still the same input.
        if (o.widget && o.type == event->type() && o.timestamp == timestamp && widget->isAncestorOf(o.widget))
            return false;
        o = Origin{widget, global, ++gInputs, event->type(), timestamp};
        return false;
    }
};

void ensureRecorder() {
    static QPointer<OriginRecorder> recorder;
    if (recorder || !qApp)
        return;
    recorder = new OriginRecorder;
    recorder->setParent(qApp);
    qApp->installEventFilter(recorder);
}

struct OpenedSheet {
    QPointer<const QWidget> opener;
    QPointer<QWidget> content;
    std::shared_ptr<bool> closed; // its own close action was used
    quint64 openedAfter = 0;      // the inputs seen when it opened
    bool overlay = false;         // lays itself over its parent, and closes by hiding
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

void prune() {
    openedSheets().removeIf([](const OpenedSheet& o) {
        if (!o.content || *o.closed)
            return true;
        return o.overlay ? o.content->isHidden() : !sheetStillOpen(o.content);
    });
}

// An overlay over a window covers every page of it; a sheet a window asked for covers only the
// window's own requests.
bool openerCovers(const OpenedSheet& sheet, const QWidget* context) {
    const QWidget* opener = sheet.opener;
    if (opener == context)
        return true;
    return (sheet.overlay || !opener->isWindow()) && opener->isAncestorOf(context);
}

// What the sheet lays over the window or column: the highest widget above its content that does
// not hold its opener (the layer with its barrier).
QWidget* layerOf(const OpenedSheet& sheet) {
    QWidget* top = sheet.content;
    const QWidget* opener = sheet.opener;
    while (QWidget* up = top->parentWidget()) {
        if (up->isWindow() || (opener && (up == opener || up->isAncestorOf(opener))))
            break;
        top = up;
    }
    return top;
}

bool inside(const QWidget* layer, const QWidget* w) {
    return w == layer || layer->isAncestorOf(w);
}

// The input came after the sheet opened and reached a widget the sheet now covers.
bool cameFromBeneath(const OpenedSheet& sheet, const Origin& o) {
    if (!o.widget || o.count <= sheet.openedAfter)
        return false;
    QWidget* layer = layerOf(sheet);
    if (inside(layer, o.widget))
        return false;
    QWidget* window = layer->window();
    if (o.widget->window() != window)
        return false;
    const QWidget* hit = window->childAt(window->mapFromGlobal(o.global));
    return hit && inside(layer, hit);
}

} // namespace

bool busy(const QWidget* context) {
    prune();
    const QList<OpenedSheet>& list = openedSheets();
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        if (context && !(it->opener && openerCovers(*it, context)))
            continue;
        // The newest sheet of that page decides: a request from inside it opens over it.
        if (!cameFromBeneath(*it, origin()))
            return false;
        qDebug().noquote() << QStringLiteral(
            "[panel] a sheet of this page covers the button: the second one is refused");
        return true;
    }
    return false;
}

PanelBuilder tracked(const QWidget* context, PanelBuilder builder) {
    if (!builder)
        return builder;
    ensureRecorder();
    // Without a page, the widget that asked stands for it.
    QPointer<const QWidget> opener(context ? context : origin().widget.data());
    return [opener, builder = std::move(builder)](PanelClose close) {
        // Closing through the content's own action counts at once, before the layer plays its close.
        auto closed = std::make_shared<bool>(false);
        QWidget* content = builder([closed, close = std::move(close)] {
            *closed = true;
            if (close)
                close();
        });
        if (content) {
            prune();
            openedSheets().append({opener, content, closed, gInputs});
        }
        return content;
    };
}

void overlayShown(QWidget* overlay) {
    if (!overlay)
        return;
    ensureRecorder();
    prune();
    openedSheets().append({overlay->parentWidget(), overlay, std::make_shared<bool>(false), gInputs, true});
}

} // namespace kavri::sheet_openers

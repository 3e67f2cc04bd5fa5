#pragma once
// What the walk sees of the program: the scene a press may change (routes, columns, sheets,
// layers, covers, windows), the toasts and Qt warnings it records, and how much a page paints.
#include "kavri_app/framework/core/feedback.h"

#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace kavri::walk {

// Error toasts shown while the walk ran, forwarded to the overlay that shows them.
class ToastRecorder final : public Feedback {
public:
    QStringList errors;
    int shown = 0; // every toast and snackbar, of any kind
    // The overlay that shows them; a reader window's goes with its window, and a page's late
    // answer (a save that finishes after its window closed) must not reach it then.
    void setTarget(Feedback* target) {
        _target = target;
        _guard = dynamic_cast<QObject*>(target);
    }
    Feedback* target() const { return _guard ? _target : nullptr; }
    void toast(const QString& text, ToastKind kind) override {
        ++shown;
        if (kind == ToastKind::Error)
            errors << text;
        if (Feedback* t = target())
            t->toast(text, kind);
    }
    void showLoading(const QString& status) override {
        if (Feedback* t = target())
            t->showLoading(status);
    }
    void dismissLoading() override {
        if (Feedback* t = target())
            t->dismissLoading();
    }
    void snackbar(const QString& title, const QString& message) override {
        ++shown;
        if (Feedback* t = target())
            t->snackbar(title, message);
    }

private:
    Feedback* _target = nullptr;
    QPointer<QObject> _guard;
};

// Warnings Qt itself gives about widgets, layouts, painting and connections: a page that draws
// or wires itself wrongly shows as one of them.
extern QStringList gWarnings;
extern QtMessageHandler gPreviousHandler;
bool frameworkWarning(const QString& message);
void walkMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);

// What the user sees change: routes, column stacks, sheets, dialogs and window layers.
struct Scene {
    QStringList stack;
    QStringList reader;
    QStringList third;
    int readerTabs = 0;
    int sheets = 0;
    bool dialog = false;
    int layers = 0;
    int covers = 0;
    QString coverNames; // for the messages only
    int windows = 0;
    bool operator==(const Scene& o) const {
        return stack == o.stack && reader == o.reader && third == o.third && readerTabs == o.readerTabs &&
               sheets == o.sheets && dialog == o.dialog && layers == o.layers && covers == o.covers &&
               windows == o.windows;
    }

    QString describe() const {
        return QStringLiteral(
                   "stack [%1] reader [%2] content [%3] sheets %4 dialog %5 layers %6 covers %7 windows %8")
                   .arg(stack.join(' '), reader.join(' '), third.join(' '))
                   .arg(sheets)
                   .arg(dialog)
                   .arg(layers)
                   .arg(covers)
                   .arg(windows) +
               (coverNames.isEmpty() ? QString() : QStringLiteral(" (") + coverNames + QStringLiteral(")"));
    }
};

int openLayers(QWidget* window);
// The pages laid over a whole window outside its routes and layers (a document opened over the
// window): a window's own children that show and take the mouse, beside its navigator.
QList<QWidget*> windowCovers(QWidget* window);
// The top-level widgets, guarded: closing one while walking them may delete another.
QList<QPointer<QWidget>> topLevels();
int visibleWindows();

// The share of a picture's pixels unlike its top left one.
double paintedShare(const QImage& image);
// The bottom of a page's bar: the row across the page that holds its back control; 0 without one.
int barBottom(QWidget* page);
// The share of the pixels below a page's bar that its content paints.
double paintedBeyondBar(QWidget* page);

} // namespace kavri::walk

namespace kavri::walk {

// The texts `page` paints (labels, buttons, painted cards and rows alike, as its painter is asked
// to draw them) that are no value a user should read: "null", "undefined", "NaN", "[object", a
// currency sign with no figure after it, and a custom emoji code of `emojiCodes` left undrawn.
struct RawValue {
    QString text; // the text as painted
    QString what; // what is wrong with it, the text and the widget that painted it
};
QList<RawValue> rawValues(QWidget* page, const QStringList& emojiCodes);

} // namespace kavri::walk

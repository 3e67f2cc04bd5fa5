#pragma once
// The named-route navigator of one window.
//
// Opening a route runs its guards (they may redirect), opens a dependency scope for it, runs
// its bindings, builds its page and shows it on top. Removing a route deletes its page and
// everything registered in its scope, then tells the observers.
//
// Escape, Alt+Left (the platform's "back" keys), Backspace outside a text field and the
// mouse's back button close the window's topmost pop-up, else go back inside a page that holds
// columns of its own (BackHandler), else go back from the top route, where going back is possible.
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/route_table.h"

#include <QPointer>
#include <QStackedWidget>

namespace kavri {

class Navigator final : public QObject, public Navigation {
    Q_OBJECT
public:
    explicit Navigator(RouteTable table, QObject* parent = nullptr);
    ~Navigator() override;

    // The widget that shows the top route. Owned by the caller's widget tree.
    QStackedWidget* view() const { return _view; }

    // A page with this property set stands in for its route until the route hands itself on (a
    // detail handed to a column of the window on the next turn): it is on the stack, but the page
    // beneath goes on showing. Shown for that one turn, it would hide and show again everything
    // under it and have the whole window painted anew.
    static constexpr const char* kStandInProperty = "kavriStandIn";

    void addObserver(RouteObserver* observer);
    void removeObserver(RouteObserver* observer);
    const RouteTable& table() const { return _table; }

    bool toNamed(const QString& name, const QVariantMap& arguments = {}, RouteResult onResult = {}) override;
    bool toPage(const QString& name, PageMaker make, RouteResult onResult = {}) override;
    bool offNamed(const QString& name, const QVariantMap& arguments = {}) override;
    bool offAllNamed(const QString& name, const QVariantMap& arguments = {}) override;
    void back(const QVariant& result = {}) override;
    void until(const QString& name) override;
    QString currentRoute() const override;
    QStringList stack() const override;

    std::optional<RouteInfo> top() const;
    QWidget* topPage() const;

    // What the back keys and the mouse's back button do: the window's topmost pop-up closes;
    // else a page that goes back inside itself does so for `origin` (the widget holding the focus
    // or under the pointer); else the top page's own back arrow when it shows one (the page
    // decides what leaving means), otherwise back() while a route lies below. False when there
    // is nowhere to go.
    bool goBack(QWidget* origin = nullptr);
    // Routes at the bottom of the stack that are only the way in (a reader window's entry page):
    // the back keys stop at the first page above them.
    void setEntryDepth(int depth) { _entryDepth = depth; }
    // The route that is the window's content when it is the only one (the signed-in shell):
    // back() leaves it in place rather than emptying the window.
    void setKeptRoot(const QString& route) { _keptRoot = route; }

Q_SIGNALS:
    void routeChanged(const QString& current);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Record {
        RouteInfo info;
        QPointer<QWidget> page;
        RouteResult onResult;
    };

    std::optional<Record> build(const QString& requested, const QVariantMap& arguments, RouteResult onResult);
    // Makes the page in the record's scope and shows it.
    void show(Record& record, const std::function<QWidget*()>& make);
    void push(Record record);
    QString resolveGuards(const QString& name) const;
    void dispose(Record& record);
    void tellObservers(const std::function<void(RouteObserver*)>& tell);
    std::optional<RouteInfo> infoAt(qsizetype index) const;
    // Gives the top page's first field the keyboard (the page's focus proxy), else the view when
    // nothing else in the window holds it, so the back keys reach a page without a focusable widget.
    void keepFocus();

    RouteTable _table;
    QPointer<QStackedWidget> _view;
    QList<Record> _stack;
    QList<RouteObserver*> _observers;
    int _nextId = 1;
    int _entryDepth = 0;
    QString _keptRoot;
    QPoint _pointer; // the pointer's last place over this window, on the screen
};

} // namespace kavri

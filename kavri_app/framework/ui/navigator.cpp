#include "kavri_app/framework/ui/navigator.h"

#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/ui/back_handling.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDebug>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>
#include <algorithm>

namespace kavri {

namespace {
constexpr int kMaxRedirects = 8;
}

Navigator::Navigator(RouteTable table, QObject* parent)
    : QObject(parent), _table(std::move(table)), _view(new QStackedWidget) {
    _view->setObjectName(QStringLiteral("navigatorView"));
    _view->setFocusPolicy(Qt::ClickFocus);
    // The application sees every event first: the mouse's back button over a text field (which
    // takes every mouse button) still goes back. Keys are taken only once they reach the view
    // unanswered, so a text field keeps its Backspace and Escape.
    if (qApp)
        qApp->installEventFilter(this);
}

Navigator::~Navigator() {
    if (qApp)
        qApp->removeEventFilter(this);
    while (!_stack.isEmpty()) {
        Record r = _stack.takeLast();
        dispose(r);
    }
    if (_view && !_view->parent())
        delete _view;
}

void Navigator::addObserver(RouteObserver* observer) {
    if (!_observers.contains(observer))
        _observers.append(observer);
}

void Navigator::removeObserver(RouteObserver* observer) {
    _observers.removeAll(observer);
}

// Over a copy: an observer may add or remove observers (itself among them) while it is told. One
// removed meanwhile is not told; one added meanwhile hears the next change.
void Navigator::tellObservers(const std::function<void(RouteObserver*)>& tell) {
    const QList<RouteObserver*> observers = _observers;
    for (RouteObserver* o : observers)
        if (_observers.contains(o))
            tell(o);
}

QString Navigator::resolveGuards(const QString& name) const {
    QString current = name;
    for (int hop = 0; hop < kMaxRedirects; ++hop) {
        const auto m = _table.match(current);
        if (!m)
            return current;
        const RouteEntry* entry = m->entry;
        auto guards = entry->guards;
        std::stable_sort(guards.begin(), guards.end(),
                         [](const auto& a, const auto& b) { return a->priority() < b->priority(); });
        std::optional<QString> next;
        for (const auto& g : guards) {
            next = g->redirect(current);
            if (next && *next != current)
                break;
            next.reset();
        }
        if (!next)
            return current;
        current = *next;
    }
    qWarning().noquote() << QStringLiteral("路由重定向次数过多: ") + name;
    return current;
}

std::optional<Navigator::Record> Navigator::build(const QString& requested, const QVariantMap& arguments,
                                                  RouteResult onResult) {
    const QString location = resolveGuards(requested);
    const auto match = _table.match(location);
    if (!match) {
        qWarning().noquote() << QStringLiteral("未知路由: ") + location;
        return std::nullopt;
    }
    const RouteEntry* entry = match->entry;
    const QString& name = entry->name;
    Record record;
    record.info = RouteInfo{_nextId++, name, arguments, match->parameters};
    record.onResult = std::move(onResult);
    show(record, [entry, &record]() -> QWidget* {
        for (const Binding& b : entry->bindings)
            b(record.info);
        return entry->page ? entry->page(record.info) : nullptr;
    });
    return record;
}

void Navigator::show(Record& record, const std::function<QWidget*()>& make) {
    {
        ScopeGuard scope(record.info.id);
        record.page = make();
    }
    if (!record.page)
        record.page = new QWidget;
    record.page->setProperty("kavriRoute", record.info.name);
    const bool standIn = record.page->property(kStandInProperty).toBool();
    // A stand-in is never shown, yet the stack lowers it behind the current page and its end
    // takes it out of the window: at its size (a new widget's 640x480) each of these repaints the
    // part of the window it would have covered. With no size it covers nothing.
    if (standIn)
        record.page->resize(0, 0);
    _view->addWidget(record.page);
    if (!standIn)
        _view->setCurrentWidget(record.page);
}

void Navigator::dispose(Record& record) {
    if (record.page) {
        if (_view)
            _view->removeWidget(record.page);
        record.page->deleteLater();
    }
    di().releaseScope(record.info.id);
}

std::optional<RouteInfo> Navigator::infoAt(qsizetype index) const {
    if (index < 0 || index >= _stack.size())
        return std::nullopt;
    return _stack.at(index).info;
}

std::optional<RouteInfo> Navigator::top() const {
    return infoAt(_stack.size() - 1);
}

QWidget* Navigator::topPage() const {
    return _stack.isEmpty() ? nullptr : _stack.last().page.data();
}

bool Navigator::toNamed(const QString& name, const QVariantMap& arguments, RouteResult onResult) {
    auto record = build(name, arguments, std::move(onResult));
    if (!record)
        return false;
    push(std::move(*record));
    return true;
}

bool Navigator::toPage(const QString& name, PageMaker make, RouteResult onResult) {
    if (!make)
        return false;
    Record record;
    record.info = RouteInfo{_nextId++, name, {}, {}};
    record.onResult = std::move(onResult);
    show(record, make);
    push(std::move(record));
    return true;
}

void Navigator::push(Record record) {
    const auto previous = top();
    _stack.append(std::move(record));
    const RouteInfo pushed = _stack.last().info;
    tellObservers([&](RouteObserver* o) { o->didPush(pushed, previous); });
    keepFocus();
    Q_EMIT routeChanged(pushed.name);
}

bool Navigator::offNamed(const QString& name, const QVariantMap& arguments) {
    if (_stack.isEmpty())
        return toNamed(name, arguments);
    auto record = build(name, arguments, {});
    if (!record)
        return false;
    Record old = _stack.takeLast();
    _stack.append(std::move(*record));
    const RouteInfo added = _stack.last().info;
    dispose(old);
    tellObservers([&](RouteObserver* o) { o->didReplace(added, old.info); });
    if (old.onResult)
        old.onResult(QVariant());
    keepFocus();
    Q_EMIT routeChanged(added.name);
    return true;
}

bool Navigator::offAllNamed(const QString& name, const QVariantMap& arguments) {
    const auto previous = top();
    // The routes being replaced let go of their controllers first: a binding of the new
    // route that registers the same type (opening "/home" again) would otherwise keep the
    // old route's controller, which is deleted a moment later with its route.
    if (!_table.match(resolveGuards(name)))
        return build(name, arguments, {}).has_value();
    // The ids first: a controller that closes here may open or close routes.
    QList<int> scopes;
    for (const Record& r : std::as_const(_stack))
        scopes.append(r.info.id);
    for (const int scope : std::as_const(scopes))
        di().releaseScope(scope);
    auto record = build(name, arguments, {});
    if (!record)
        return false;
    QList<Record> old = std::move(_stack);
    _stack.clear();
    _stack.append(std::move(*record));
    const RouteInfo pushed = _stack.last().info;
    tellObservers([&](RouteObserver* o) { o->didPush(pushed, previous); });
    while (!old.isEmpty()) {
        Record r = old.takeLast();
        dispose(r);
        tellObservers([&](RouteObserver* o) { o->didRemove(r.info, pushed); });
        if (r.onResult)
            r.onResult(QVariant());
    }
    keepFocus();
    Q_EMIT routeChanged(pushed.name);
    return true;
}

void Navigator::back(const QVariant& result) {
    if (_stack.isEmpty())
        return;
    // The root route is the window's content: a page that steps back from it (a column page of
    // the shell asking its route to close) leaves it where it is rather than an empty window.
    if (_stack.size() == 1 && !_keptRoot.isEmpty() && _stack.last().info.name == _keptRoot) {
        qWarning().noquote() << QStringLiteral("[navigator] back() at the root route kept: ") +
                                    _stack.last().info.name;
        return;
    }
    Record r = _stack.takeLast();
    dispose(r);
    const auto now = top();
    if (now)
        if (QWidget* page = _stack.last().page)
            _view->setCurrentWidget(page);
    tellObservers([&](RouteObserver* o) { o->didPop(r.info, now); });
    if (r.onResult)
        r.onResult(result);
    keepFocus();
    Q_EMIT routeChanged(now ? now->name : QString());
}

bool Navigator::goBack(QWidget* origin) {
    if (BackDismissible* popup = topmostPopup(_view ? _view->window() : nullptr)) {
        popup->dismissOnBack();
        return true;
    }
    QWidget* page = topPage();
    if (!page)
        return false;
    if (auto* handler = dynamic_cast<BackHandler*>(page))
        if (handler->handleBack(origin, _pointer))
            return true;
    if (_entryDepth > 0 && _stack.size() <= _entryDepth + 1)
        return false;
    const auto arrows = page->findChildren<QAbstractButton*>(QStringLiteral("backButton"));
    for (QAbstractButton* arrow : arrows) {
        if (arrow->isVisibleTo(page) && arrow->isEnabled()) {
            arrow->click();
            return true;
        }
    }
    if (_stack.size() < 2)
        return false;
    back();
    return true;
}

namespace {

bool isBackKey(const QKeyEvent* key) {
    const auto mods = key->modifiers() & ~Qt::KeypadModifier;
    if (key->matches(QKeySequence::Back) || key->key() == Qt::Key_Back)
        return true;
    return mods == Qt::NoModifier && (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Backspace);
}

} // namespace

bool Navigator::eventFilter(QObject* watched, QEvent* event) {
    if (!_view)
        return false;
    // Where the pointer is over this window, for a back key: every move reaches the native window
    // (also where no widget follows the mouse), a synthesised one only the widget.
    if (event->type() == QEvent::MouseMove) {
        const bool here = watched->isWidgetType()
                              ? static_cast<QWidget*>(watched)->window() == _view->window()
                              : _view->window()->windowHandle() == watched;
        if (here)
            _pointer = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    }
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::KeyPress: {
        // Reached the window itself: no widget on the way from the focus up took the key (a
        // pop-up over the pages holds the focus outside the view).
        if (widget != _view->window() || !isBackKey(static_cast<QKeyEvent*>(event)))
            return false;
        QWidget* focus = QApplication::focusWidget();
        goBack(focus && focus->window() == widget ? focus : nullptr);
        // Taken even when there was nowhere to go: the window has no use for the key.
        event->accept();
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::BackButton)
            return false;
        if (widget->window() != _view->window())
            return false;
        // The press goes back; its release and double click are swallowed with it.
        if (event->type() == QEvent::MouseButtonPress) {
            _pointer = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            goBack(widget);
        }
        return true;
    default:
        return false;
    }
}

void Navigator::keepFocus() {
    if (!_view || !_view->isVisible())
        return;
    // A page that names its first field (its focus proxy) opens with the focus there.
    if (QWidget* page = topPage(); page && page->focusProxy()) {
        page->setFocus(Qt::OtherFocusReason);
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->isVisible() && focus->window() == _view->window())
        return;
    if (!focus || focus->window() == _view->window())
        _view->setFocus(Qt::OtherFocusReason);
}

void Navigator::until(const QString& name) {
    while (!_stack.isEmpty() && _stack.last().info.name != name)
        back();
}

QString Navigator::currentRoute() const {
    return _stack.isEmpty() ? QString() : _stack.last().info.name;
}

QStringList Navigator::stack() const {
    QStringList names;
    for (const Record& r : _stack)
        names << r.info.name;
    return names;
}

} // namespace kavri

#include "moc_navigator.cpp"

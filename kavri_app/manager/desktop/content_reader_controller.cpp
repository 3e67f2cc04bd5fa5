/*
 * Keeps the row of tabs and their stacks, and tells views which parts of the state changed. The
 * methods that alter tabs, selection or visibility take a snapshot, change the fields, call
 * syncCurrent() where the active top may have moved, then hand the snapshot to publish(), which
 * compares it with the new state. _current is a copy of the active tab's last reference, so it has
 * to be refreshed after a change to that tab or to _activeIndex. Titles lie outside the snapshot,
 * so nameContent() sends its own update.
 */
#include "kavri_app/manager/desktop/content_reader_controller.h"

#include "kavri_app/framework/core/dependency_container.h"

#include <algorithm>

namespace kavri {

ContentReaderController* ContentReaderController::to() {
    return di().find<ContentReaderController>();
}

ContentReaderController* ContentReaderController::ensureRegistered() {
    if (auto* c = to())
        return c;
    return di().put(std::make_unique<ContentReaderController>(), {}, true);
}

ContentReaderController::Snapshot ContentReaderController::snapshot() const {
    Snapshot s{int(_tabs.size()), _activeIndex, _current, _current ? _current->key() : QString(),
               _visible,          _reloadToken, {}};
    for (const auto& tab : _tabs) {
        QStringList keys;
        for (const ContentRef& r : tab)
            keys << r.key();
        s.keys << keys;
    }
    return s;
}

// Sends one update() with the ids that differ, and none when nothing does. References are compared
// by key, so selecting the tab that is already active stays silent.
void ContentReaderController::publish(const Snapshot& before) {
    QStringList ids;
    const Snapshot now = snapshot();
    if (now.keys != before.keys || now.active != before.active)
        ids << kTabs;
    if (now.current.has_value() != before.current.has_value() || now.currentKey != before.currentKey)
        ids << kCurrent;
    if (now.visible != before.visible)
        ids << kVisible;
    if (now.reload != before.reload)
        ids << kReload;
    if (ids.isEmpty())
        return;
    update(ids);
    if (now.visible != before.visible)
        Q_EMIT visibleChanged(now.visible);
}

void ContentReaderController::syncCurrent() {
    if (hasActiveTab() && !_tabs.at(_activeIndex).isEmpty())
        _current = _tabs.at(_activeIndex).last();
    else
        _current.reset();
}

// Looks at tops only: a reference buried deeper in a tab's stack is not found, so open() gives it
// a new tab.
int ContentReaderController::findTop(const ContentRef& ref) const {
    for (int i = 0; i < _tabs.size(); ++i)
        if (!_tabs.at(i).isEmpty() && _tabs.at(i).last() == ref)
            return i;
    return -1;
}

void ContentReaderController::open(const ContentRef& ref) {
    const Snapshot before = snapshot();
    if (hasActiveTab() && !_tabs.at(_activeIndex).isEmpty() && _tabs.at(_activeIndex).last() == ref) {
        _visible = true;
        publish(before);
        return;
    }
    const int found = findTop(ref);
    if (found >= 0) {
        _activeIndex = found;
    } else {
        _tabs.append(QList<ContentRef>{ref});
        // With eight tabs open, the ninth pushes out index 0 and the others move down by one, so
        // the active index is taken from the new size: 8 - 1 = 7.
        while (_tabs.size() > kMaxTabs)
            _tabs.removeFirst();
        _activeIndex = int(_tabs.size()) - 1;
    }
    syncCurrent();
    _visible = true;
    publish(before);
}

void ContentReaderController::push(const ContentRef& ref) {
    if (!hasActiveTab()) {
        open(ref);
        return;
    }
    const Snapshot before = snapshot();
    QList<ContentRef>& tab = _tabs[_activeIndex];
    // Pushing the reference already on top adds no second entry and only shows the column.
    // Otherwise the next back() would seem to do nothing.
    if (tab.isEmpty() || tab.last() != ref) {
        tab.append(ref);
        if (tab.size() > kMaxDepth)
            tab.removeFirst();
        syncCurrent();
    }
    _visible = true;
    publish(before);
}

void ContentReaderController::back() {
    if (!hasActiveTab())
        return;
    if (_tabs.at(_activeIndex).size() > 1) {
        const Snapshot before = snapshot();
        _tabs[_activeIndex].removeLast();
        syncCurrent();
        publish(before);
        return;
    }
    closeTab(_activeIndex);
}

void ContentReaderController::closeTab(int index) {
    if (index < 0 || index >= _tabs.size())
        return;
    const Snapshot before = snapshot();
    _tabs.removeAt(index);
    if (!_tabs.isEmpty()) {
        // The tab that moves into the freed slot becomes active. Closing index 2 of three leaves
        // two tabs, so the index is clamped to 1.
        _activeIndex = std::clamp(index, 0, int(_tabs.size()) - 1);
        syncCurrent();
    } else {
        _activeIndex = 0;
        _current.reset();
        _visible = false;
    }
    publish(before);
}

void ContentReaderController::selectTab(int index) {
    if (index < 0 || index >= _tabs.size())
        return;
    const Snapshot before = snapshot();
    _activeIndex = index;
    syncCurrent();
    publish(before);
}

void ContentReaderController::reloadTab(int index) {
    if (index < 0 || index >= _tabs.size())
        return;
    // selectTab() publishes by itself, so views hear of the new tab before the token changes.
    if (index != _activeIndex)
        selectTab(index);
    if (_current) {
        const Snapshot before = snapshot();
        ++_reloadToken;
        publish(before);
    }
}

QString ContentReaderController::titleOf(int index) const {
    if (index < 0 || index >= _tabs.size() || _tabs.at(index).isEmpty())
        return QStringLiteral("阅读栏");
    const ContentRef& top = _tabs.at(index).last();
    return top.title() ? *top.title() : contentTypeLabel(top.type());
}

void ContentReaderController::nameContent(ContentType type, const QString& id, const QString& title) {
    const QString name = title.simplified();
    if (name.isEmpty() || id.isEmpty())
        return;
    bool named = false;
    // Equal references may stand in several tabs or at several depths, so the search does not stop
    // at the first.
    for (QList<ContentRef>& tab : _tabs)
        for (ContentRef& ref : tab)
            if (ref.type() == type && ref.id() == id && !ref.title()) {
                ref.setTitle(name);
                named = true;
            }
    if (!named)
        return;
    // _current is a copy made before the title was set, so without this it would still lack the
    // name.
    syncCurrent();
    update({kTitles});
}

bool ContentReaderController::canGoBack() const {
    return hasActiveTab() && _tabs.at(_activeIndex).size() > 1;
}

void ContentReaderController::clear() {
    const Snapshot before = snapshot();
    _tabs.clear();
    _activeIndex = 0;
    _current.reset();
    _visible = false;
    publish(before);
}

bool ContentReaderController::toggle() {
    const Snapshot before = snapshot();
    _visible = !_visible;
    publish(before);
    return _visible;
}

void ContentReaderController::close() {
    const Snapshot before = snapshot();
    _visible = false;
    publish(before);
}

} // namespace kavri

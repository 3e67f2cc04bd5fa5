#pragma once
// What the reader column shows: a row of tabs, each a stack of references whose top is what the
// tab shows, and whether the column is open. It holds references only, never pages: the column
// builds the page for a reference, so a tab can be dropped or rebuilt without touching page state.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/manager/desktop/content_ref.h"

#include <QList>
#include <optional>

namespace kavri {

class ContentReaderController final : public Controller {
    Q_OBJECT
public:
    static constexpr int kMaxTabs = 8;
    static constexpr int kMaxDepth = 20;

    // Ids passed to update() for the views that follow one part of the state.
    static inline const QString kTabs = QStringLiteral("tabs");
    static inline const QString kCurrent = QStringLiteral("current");
    static inline const QString kVisible = QStringLiteral("visible");
    static inline const QString kReload = QStringLiteral("reloadToken");
    static inline const QString kTitles = QStringLiteral("titles");

    // The registered instance, or null.
    static ContentReaderController* to();
    // The registered instance, registered permanently first when there is none.
    static ContentReaderController* ensureRegistered();

    const QList<QList<ContentRef>>& tabs() const { return _tabs; }
    int activeIndex() const { return _activeIndex; }
    const std::optional<ContentRef>& current() const { return _current; }
    bool visible() const { return _visible; }
    int reloadToken() const { return _reloadToken; }

    // Set by the shell while it is mounted; embedding into the reader happens only then.
    bool enabled() const { return _enabled; }
    void setEnabled(bool on) { _enabled = on; }

    // Shows ref in a tab of its own: the tab whose top it already is, else a new last tab
    // (the oldest tab goes beyond eight).
    void open(const ContentRef& ref);
    // Continues in the active tab (the oldest entry goes beyond twenty); open() without one.
    void push(const ContentRef& ref);
    // Drops the active tab's top, or closes the tab when it holds one reference.
    void back();
    void closeTab(int index);
    void selectTab(int index);
    // Selects the tab, then asks the column to build the shown page afresh.
    void reloadTab(int index);
    // "阅读栏" for an empty or unknown tab, else the top's title, else its kind's label.
    QString titleOf(int index) const;
    // A page that loaded its content names it (a post's author or text, a work's title): every
    // reference of that kind and id without a title of its own takes it.
    void nameContent(ContentType type, const QString& id, const QString& title);
    bool canGoBack() const;
    bool isEmpty() const { return !_current.has_value(); }
    void clear();
    bool toggle();
    void close();

Q_SIGNALS:
    void visibleChanged(bool visible);

private:
    bool _enabled = false;

    struct Snapshot {
        int tabs;
        int active;
        std::optional<ContentRef> current;
        QString currentKey;
        bool visible;
        int reload;
        QList<QStringList> keys;
    };
    Snapshot snapshot() const;
    void publish(const Snapshot& before);
    bool hasActiveTab() const { return _activeIndex >= 0 && _activeIndex < _tabs.size(); }
    void syncCurrent();
    int findTop(const ContentRef& ref) const;

    QList<QList<ContentRef>> _tabs;
    int _activeIndex = 0;
    std::optional<ContentRef> _current;
    bool _visible = false;
    int _reloadToken = 0;
};

} // namespace kavri

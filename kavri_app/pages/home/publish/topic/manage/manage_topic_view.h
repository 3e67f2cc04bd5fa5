#pragma once
// "添加标签": the tags a post carries (at most 10, each once), the tags used before and the tags
// the composer recommends, with a search that leads to the tag search page. The chosen tags and
// the history are lists the caller shares with the sheet: every edit is in them at once, and
// "完成" tells the caller to take them.
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/ui/panel_scope.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace kavri {

class SearchWidget;
class TagFlow;

using SharedTags = std::shared_ptr<QStringList>;
// The chosen list and whether the history was cleared.
using TagsChanged = std::function<void(const QStringList& chosen, bool historyCleared)>;

class ManageTopicView final : public QWidget {
    Q_OBJECT
public:
    // `close` closes the sheet in its column; without it "完成" pops the page. `height` is the
    // height the sheet asks for.
    ManageTopicView(SharedTags chosen, QStringList recommended, SharedTags history, TagsChanged onChange,
                    PanelClose close, int height, QWidget* parent = nullptr);

    void addTopic(const QString& tag);
    void removeTopic(const QString& tag);
    void clearHistory();
    void search(const QString& text);
    void done();

    const QStringList& chosen() const { return *_chosen; }
    const QStringList& history() const { return *_history; }
    bool historyCleared() const { return _cleared; }
    TagFlow* chosenChips() const { return _chosenFlow; }
    TagFlow* historyChips() const { return _historyFlow; }
    TagFlow* recommendedChips() const { return _recommendedFlow; }
    SearchWidget* searchBox() const { return _search; }
    QSize sizeHint() const override;

    // A tag as its chip shows it: between two "#", past 13 characters cut to 13 and "...".
    static QString chipText(const QString& tag);

private:
    void rebuild();
    void toggle(const QString& tag);

    OwnScope _scope; // the tag search opened from here lives and goes with the sheet
    SharedTags _chosen;
    QStringList _recommended;
    SharedTags _history;
    TagsChanged _onChange;
    PanelClose _close;
    int _height;
    bool _cleared = false;
    bool _finished = false;
    SearchWidget* _search;
    TagFlow* _chosenFlow;
    TagFlow* _historyFlow;
    TagFlow* _recommendedFlow;
    QWidget* _clearButton;
};

// In the caller's column at three quarters of its height when the shell can show it there, else as
// a page over the window.
void showManageTopicView(QWidget* context, QStringList recommended, SharedTags history, TagsChanged onChange,
                         SharedTags chosen);

} // namespace kavri

#pragma once
// "添加子话题": the sub-topics of a topic being edited (at most 10, each id once), found through
// the tag search page for picking only. The list is the editor's own, shared with the page, so
// each edit is in it at once; "完成" tells the editor to show it.
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/models/topic_detail_model.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace kavri {

class SearchWidget;
class TagFlow;

using SharedSubTopics = std::shared_ptr<QList<SubTopic>>;

class ManageSubTagView final : public QWidget {
    Q_OBJECT
public:
    ManageSubTagView(SharedSubTopics topics, std::function<void(const QList<SubTopic>&)> onChange,
                     QWidget* parent = nullptr);
    void addTopic(const QString& name, const QString& id);
    void removeTopic(int index);
    void search(const QString& text);
    void done();
    const QList<SubTopic>& topics() const { return *_topics; }
    TagFlow* chips() const { return _chips; }
    SearchWidget* searchBox() const { return _search; }

    // Pushes the page over the window.
    static void open(SharedSubTopics topics, std::function<void(const QList<SubTopic>&)> onChange);

private:
    void rebuild();

    OwnScope _scope; // the tag search opened from here lives and goes with the page
    SharedSubTopics _topics;
    std::function<void(const QList<SubTopic>&)> _onChange;
    SearchWidget* _search;
    TagFlow* _chips;
    bool _finished = false;
};

} // namespace kavri

#pragma once
// "搜索标签": tags found by keyword; a tap on one hands its name and id to the opener, and, where
// the opener allows it, a row creates a new tag named by the keyword. Every way out closes the page.
#include "kavri_app/pages/home/publish/topic/publish_topic_launcher.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace kavri {

class ElidedText;
class PublishTopicController;
class SearchWidget;

class PublishTopicPage final : public QWidget {
    Q_OBJECT
public:
    PublishTopicPage(PublishTopicController* controller, PublishTopicCallbacks callbacks,
                     const QString& keyword, QWidget* parent = nullptr);
    SearchWidget* searchBox() const { return _search; }
    QWidget* createRow() const { return _createRow; }
    // What a tap on the loaded result `index` does; and on the create row.
    void pickAt(int index);
    void create();

    // Registers the search in `scope` unless one is there, and pushes the page searching `keyword`.
    static void open(int scope, PublishTopicCallbacks callbacks, const QString& keyword);

private:
    void rebuild();
    void buildList();
    void leave();

    QPointer<PublishTopicController> _c;
    PublishTopicCallbacks _callbacks;
    SearchWidget* _search;
    QWidget* _createRow;
    ElidedText* _createName;
    QVBoxLayout* _column;
    QWidget* _list = nullptr;
    QString _listKeyword;
    bool _done = false;
};

} // namespace kavri

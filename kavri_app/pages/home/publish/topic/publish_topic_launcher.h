#pragma once
// Opening the tag search "搜索标签" from another page: the tag tapped, or the new tag the keyword
// names, comes back through the callbacks. The page itself is publish_topic_page.h.
#include <QString>
#include <functional>

namespace kavri {

struct PublishTopicCallbacks {
    std::function<void(const QString& name, const QString& id)> onPick;
    std::function<void(const QString& name)> onCreate; // may be absent
    bool allowCreate = false;
};

// PublishTopicPage::open: registers the search in `scope` unless one is there, and pushes the
// page searching `keyword`.
void openPublishTopic(int scope, PublishTopicCallbacks callbacks, const QString& keyword);

} // namespace kavri

#pragma once
// Opening the mention picker "选择您想要@的对象" from a composer or the comment input sheet: the
// member tapped comes back as name and id. The picker itself is publish_follow_page.h.
#include <QString>
#include <functional>

class QWidget;

namespace kavri {

using MentionPicked = std::function<void(const QString& name, const QString& id)>;

// Opens the picker in `context`'s column when the shell can show it there, else over the
// window. The list starts again at page 1 of the "hot" order with an empty search box.
void openMentionPicker(QWidget* context, MentionPicked onSelect, std::function<void()> onCancel = {});

} // namespace kavri

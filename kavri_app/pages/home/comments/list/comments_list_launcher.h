#pragma once
// Showing the comments of one piece of content from another page, as a sheet (the post picture
// preview does). The list itself is comments_list_page.h.
#include <QString>

class QWidget;

namespace kavri {

// Shows the list the preview's route bound (content `id`, time tag `timeTag`) as a sheet over
// `context`'s window.
void showCommentsListSheet(QWidget* context, const QString& id, const QString& timeTag);

} // namespace kavri

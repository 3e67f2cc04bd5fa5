#pragma once
// How a route hands itself to a column of the desktop shell. Whether it does is decided by the
// reader and content-area controllers (registered and enabled only while the shell is mounted);
// the desktop layer registers the host that makes the one-frame stand-in page. Before the shell
// (start and sign-in screens) and in reader windows every route builds its own page.
#include "kavri_app/framework/core/route.h"
#include "kavri_app/manager/desktop/content_embed_handoff.h"
#include "kavri_app/manager/desktop/content_ref.h"
#include "kavri_app/manager/desktop/panel_target.h"

#include <QVariantMap>
#include <QWidget>
#include <functional>

namespace kavri {

class ContentEmbedHost {
public:
    virtual ~ContentEmbedHost() = default;
    // The stand-in page that hands the route over to `target` and closes itself.
    virtual QWidget* embedRouter(ContentType type, const RouteInfo& route, PanelTarget target) = 0;
};

} // namespace kavri

namespace kavri {

// What a page shown inside a shell column does instead of its own route navigation. The shell
// registers it under the page's class name (as the tag) while it builds the page; a page that
// finds it calls these actions in place of opening or leaving routes.
struct EmbeddedActions {
    std::function<void(const QString& keyword)> search;                    // the search entry page
    std::function<void()> exit;                                            // back out of the panel
    std::function<void(const QVariantMap& row)> selectConversation;        // the conversation list
    std::function<void(const QString& uid, const QString& name)> openChat; // the contacts page
    QString embeddedUid;                                                   // the chat page's member
};

} // namespace kavri

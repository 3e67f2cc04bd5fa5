#include "kavri_app/desktop/shell/embedded_panels.h"

#include "kavri_app/component/placeholder_page.h"
#include "kavri_app/desktop/content/native_content_registry.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/manager/chat/message_chat_controller.h"
#include "kavri_app/route/app_routes.h"
#include "kavri_app/route/page_registry.h"

namespace kavri {

namespace {
QStringList gChatOrder;
}

RouteInfo panelRoute(const QString& name, QMap<QString, QString> parameters) {
    RouteInfo info;
    info.id = embedScope();
    info.name = name;
    info.parameters = std::move(parameters);
    return info;
}

EmbeddedPanel::EmbeddedPanel(const QString& route, const QList<BindingName>& bindings, PageName page,
                             EmbeddedActions actions, RouteInfo info, PanelControllers controllers,
                             QWidget* parent)
    : ColumnPageHost(parent) {
    setObjectName(QStringLiteral("embeddedPanel"));
    if (controllers == PanelControllers::own)
        info.id = scope();
    QWidget* built = nullptr;
    {
        ScopeGuard bindingScope(info.id);
        for (BindingName name : bindings)
            bindingFor(name)(info);
        // The page finds its actions while it is made, under its class name, and keeps what it
        // took; then they leave the table, or a page of that class opened later as a route of its
        // own (a full-window search over a shell whose search stays open) would take this panel's
        // actions for its own and its back arrow would close the panel instead of itself.
        ScopeGuard panelScope(scope());
        di().put(std::make_unique<EmbeddedActions>(std::move(actions)), nameOf(page));
        if (PageFactory f = PageRegistry::instance().page(page))
            built = f(info);
        di().remove<EmbeddedActions>(nameOf(page));
    }
    if (!built)
        built = new PlaceholderPage(route);
    setPage(built);
    // A page that names its first field has it focused when the shell shows the panel.
    if (built->focusProxy())
        setFocusProxy(built);
}

// Every opening reads hot keywords, history and banners afresh: its controller is the panel's.
EmbeddedPanel* makeEmbeddedSearchPanel(std::function<void(const QString&)> onSearch,
                                       std::function<void()> onExit) {
    EmbeddedActions a;
    a.search = std::move(onSearch);
    a.exit = std::move(onExit);
    return new EmbeddedPanel(QStringLiteral("/search"), {BindingName::SearchBinding}, PageName::SearchPage,
                             std::move(a), panelRoute(QStringLiteral("/search")));
}

// The goods search keeps its controller in the shell's scope, so showing it again shows it as it
// was left (the box keeps its text, results stay).
EmbeddedPanel* makeEmbeddedChowkSearchPanel(std::function<void()> onExit) {
    EmbeddedActions a;
    a.exit = std::move(onExit);
    return new EmbeddedPanel(
        QStringLiteral("/chowk/search"), {BindingName::ChowkSearchBinding}, PageName::ChowkSearchPage,
        std::move(a),
        panelRoute(QStringLiteral("/chowk/search"), {{QStringLiteral("in"), QStringLiteral("shell")}}),
        PanelControllers::shell);
}

EmbeddedPanel* makeEmbeddedContactsPanel(std::function<void(const QString&, const QString&)> onOpenChat) {
    EmbeddedActions a;
    a.openChat = std::move(onOpenChat);
    return new EmbeddedPanel(QStringLiteral("/message/addressBook"), {BindingName::AddressBookBinding},
                             PageName::AddressBookView, std::move(a),
                             panelRoute(QStringLiteral("/message/addressBook")));
}

// Every keyword gets a results controller of its own, made from this keyword with the panel.
EmbeddedPanel* makeEmbeddedSearchResult(const QString& keyword, std::function<void()> onBack) {
    EmbeddedActions a;
    a.exit = std::move(onBack);
    return new EmbeddedPanel(
        QStringLiteral("/search/common"), {BindingName::SearchCommonBinding}, PageName::SearchCommonPage,
        std::move(a), panelRoute(QStringLiteral("/search/common"), {{QStringLiteral("keyword"), keyword}}));
}

namespace {
EmbeddedActions chatActions(const QString& uid) {
    EmbeddedActions a;
    a.embeddedUid = uid;
    return a;
}
} // namespace

DesktopChatPanel::DesktopChatPanel(const QString& uid, QWidget* parent)
    : EmbeddedPanel(QStringLiteral("/message/chat"), {BindingName::MessageChatBinding},
                    PageName::MessageChatPage, chatActions(uid),
                    panelRoute(QStringLiteral("/message/chat"), {{QStringLiteral("uid"), uid}}),
                    PanelControllers::shell, parent),
      _uid(uid) {
    setObjectName(QStringLiteral("desktopChatPanel"));
    touchChatController(tagOf(uid));
}

const QStringList& DesktopChatPanel::controllerOrder() {
    return gChatOrder;
}

void DesktopChatPanel::touchChatController(const QString& tag) {
    gChatOrder.removeAll(tag);
    gChatOrder.append(tag);
    while (gChatOrder.size() > kKeptChats) {
        const QString oldest = gChatOrder.takeFirst();
        di().remove<MessageChatController>(oldest);
    }
}

void DesktopChatPanel::resetOrderForTests() {
    gChatOrder.clear();
}

} // namespace kavri

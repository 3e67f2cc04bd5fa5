#pragma once
// Pages written for the whole window, set up to live inside a shell column: the search entry and
// results, the goods search, the contacts page, and one member's chat. Each runs its bindings
// once when it is made and hands the page the actions that replace its route navigation. A page
// not built yet shows the placeholder in the column.
#include "kavri_app/desktop/content/column_page_host.h"
#include "kavri_app/route/content_embed.h"
#include "kavri_app/route/route_names.h"

#include <QStringList>
#include <QWidget>

namespace kavri {

// Where a panel's bindings register their controllers: in the panel's own scope, gone with it, or
// in the shell's, for controllers the shell keeps across panels (its chats).
enum class PanelControllers { own, shell };

// Builds one registered page inside `parent`'s column with its bindings and actions.
class EmbeddedPanel : public ColumnPageHost {
    Q_OBJECT
public:
    EmbeddedPanel(const QString& route, const QList<BindingName>& bindings, PageName page,
                  EmbeddedActions actions, RouteInfo info,
                  PanelControllers controllers = PanelControllers::own, QWidget* parent = nullptr);
};

// The route information a panel builds with: the scope of the shell's route and these parameters.
RouteInfo panelRoute(const QString& name, QMap<QString, QString> parameters = {});

EmbeddedPanel* makeEmbeddedSearchPanel(std::function<void(const QString&)> onSearch,
                                       std::function<void()> onExit);
EmbeddedPanel* makeEmbeddedChowkSearchPanel(std::function<void()> onExit);
EmbeddedPanel* makeEmbeddedContactsPanel(std::function<void(const QString&, const QString&)> onOpenChat);
// The results for one keyword; the previous results controller goes first.
EmbeddedPanel* makeEmbeddedSearchResult(const QString& keyword, std::function<void()> onBack);

// The private chat with one member. At most five chats keep their controllers; showing a sixth
// releases the least recently shown one.
class DesktopChatPanel final : public EmbeddedPanel {
    Q_OBJECT
public:
    static constexpr int kKeptChats = 5;
    explicit DesktopChatPanel(const QString& uid, QWidget* parent = nullptr);
    const QString& uid() const { return _uid; }
    static QString tagOf(const QString& uid) { return QStringLiteral("MessageChatController") + uid; }
    // Oldest first.
    static const QStringList& controllerOrder();
    static void touchChatController(const QString& tag);
    static void resetOrderForTests();

private:
    QString _uid;
};

} // namespace kavri

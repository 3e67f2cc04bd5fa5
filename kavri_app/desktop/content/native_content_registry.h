#pragma once
// Turns a reference back into a page inside a desktop column. A `url` reference becomes an
// embedded web page; every other kind is built from the route it came from: the route's bindings
// run and its page is made with the reference's parameters and arguments standing in for the
// navigation's, so pages written for ordinary navigation run unchanged inside a column. What
// cannot be built there falls back to the prompt that offers a reader window.
#include "kavri_app/desktop/content/column_page_host.h"
#include "kavri_app/framework/ui/route_table.h"
#include "kavri_app/manager/desktop/content_ref.h"
#include "kavri_app/manager/desktop/panel_target.h"
#include "kavri_app/route/route_names.h"

#include <QColor>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <optional>

class QPushButton;

namespace kavri {

struct NativeContentEntry {
    QString route;               // the route pattern the kind comes from
    QList<BindingName> bindings; // in the order they run
    PageName page;
};

class NativeContentRegistry {
public:
    // The entry of the kind; none for `url`, `activity` and `oc`.
    static std::optional<NativeContentEntry> entryOf(ContentType type);
};

// The scope of the route that shows the shell, so what is registered in it goes when the shell
// goes: the chats the shell keeps and the pages of its sections. 0 (the default) until the shell
// sets it.
int embedScope();
void setEmbedScope(int scope);

// The route a column builds for ref: its parameters, and its arguments as texts.
RouteInfo embeddedRouteInfo(const ContentRef& ref, const QString& routeName, int scope);

// Builds the page of a reference once, in a dependency scope of its own; shown with the column's
// width.
class NativeContentHost final : public ColumnPageHost {
    Q_OBJECT
public:
    NativeContentHost(ContentRef ref, PanelTarget target, QWidget* parent = nullptr);
    const ContentRef& ref() const { return _ref; }
    PanelTarget target() const { return _target; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildEmbeddedPage();

    ContentRef _ref;
    PanelTarget _target;
};

// Offers a reader window for a reference that cannot be shown inside a column.
class OpenInWindowPrompt final : public QWidget {
    Q_OBJECT
public:
    explicit OpenInWindowPrompt(ContentRef ref, QWidget* parent = nullptr);
    const ContentRef& ref() const { return _ref; }
    QPushButton* button() const { return _button; }

    // How "在新窗口打开" opens a reader window; set by the reader-window launcher.
    using Opener = std::function<void(const ContentRef&)>;
    static void setOpener(Opener opener);

private:
    ContentRef _ref;
    QPushButton* _button = nullptr;
};

// The desktop layer's accent: the skin button colour the home page received, else the brand red.
QColor desktopBrandColor();

class ContentRenderers {
public:
    static QWidget* build(const ContentRef& ref, PanelTarget target = PanelTarget::reader);
};

} // namespace kavri

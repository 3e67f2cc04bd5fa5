#pragma once
// The route table: plain data naming each route's page, bindings, guards and embedding.
#include "kavri_app/framework/core/route.h"
#include "kavri_app/manager/desktop/content_ref.h"

#include <QList>
#include <QWidget>
#include <memory>
#include <optional>

namespace kavri {

// Where a route opens while the desktop shell is present.
enum class EmbedKind {
    None,            // covers the window like any route
    Reader,          // handed to the reader column
    Content,         // handed to the content area (third column)
    ReaderLastPanel, // while the reader embeds: handed to the column the user last acted in
    LastPanel,       // while either column embeds: handed to the column the user last acted in
};

// How a route's page comes in; the navigator shows every route without animation.
enum class Transition { standard, none, fade };

using PageFactory = std::function<QWidget*(const RouteInfo&)>;

struct RouteEntry {
    QString name;
    PageFactory page;
    QList<Binding> bindings;
    QList<std::shared_ptr<RouteGuard>> guards;
    EmbedKind embed = EmbedKind::None;
    Transition transition = Transition::standard;
    std::optional<ContentType> contentType; // what an embedded route is handed over as; unique among them
};

// The entry a navigated name opens, with the route parameters it yields.
struct RouteMatch {
    const RouteEntry* entry = nullptr;
    QMap<QString, QString> parameters;
};

class RouteTable {
public:
    RouteTable() = default;
    RouteTable(std::initializer_list<RouteEntry> entries);

    // Adds or replaces the entry of that name, keeping the order of first addition.
    void add(RouteEntry entry);
    const RouteEntry* find(const QString& name) const;
    // Resolves a navigated name such as "/message/list/likemine?from=mine": the query gives
    // parameters, ":key" segments match one segment each, a trailing "/" is optional, and the
    // longest leading run of segments that some entry matches wins (first entry in table order).
    std::optional<RouteMatch> match(const QString& location) const;
    const QList<RouteEntry>& entries() const { return _entries; }

private:
    QList<RouteEntry> _entries;
};

} // namespace kavri

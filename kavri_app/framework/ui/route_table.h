#pragma once
// The route table: plain data naming each route's page, bindings, guards and embedding.
#include "kavri_app/framework/core/route.h"

#include <QList>
#include <QWidget>
#include <memory>

namespace kavri {

// Where a route opens while the desktop shell is present.
enum class EmbedKind {
    None,    // covers the window like any route
    Reader,  // handed to the reader column
    Content, // handed to the content area (third column)
};

using PageFactory = std::function<QWidget*(const RouteInfo&)>;

struct RouteEntry {
    QString name;
    PageFactory page;
    QList<Binding> bindings;
    QList<std::shared_ptr<RouteGuard>> guards;
    EmbedKind embed = EmbedKind::None;
    QString transition; // the entry's transition name; the navigator shows routes without animation
};

class RouteTable {
public:
    RouteTable() = default;
    RouteTable(std::initializer_list<RouteEntry> entries);

    // Adds or replaces the entry of that name, keeping the order of first addition.
    void add(RouteEntry entry);
    const RouteEntry* find(const QString& name) const;
    const QList<RouteEntry>& entries() const { return _entries; }

private:
    QList<RouteEntry> _entries;
};

} // namespace kavri

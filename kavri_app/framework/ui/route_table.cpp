/*
 * Holds routes in a list and turns a navigated location into an entry plus its parameters. match()
 * cuts off the query, splits the path into segments and tries ever shorter leading runs of them
 * against the entries in table order. Both find() and match() hand out pointers into the list,
 * which a later add() can overwrite or invalidate.
 */
#include "kavri_app/framework/ui/route_table.h"

#include <QUrl>
#include <QUrlQuery>

namespace kavri {

RouteTable::RouteTable(std::initializer_list<RouteEntry> entries) {
    for (const RouteEntry& e : entries)
        add(e);
}

void RouteTable::add(RouteEntry entry) {
    for (RouteEntry& e : _entries) {
        if (e.name == entry.name) {
            e = std::move(entry);
            return;
        }
    }
    _entries.append(std::move(entry));
}

const RouteEntry* RouteTable::find(const QString& name) const {
    for (const RouteEntry& e : _entries)
        if (e.name == name)
            return &e;
    return nullptr;
}

} // namespace kavri

namespace kavri {

namespace {

// An empty string and "/" both give no segments, so match() finds nothing for them; an inner empty
// part, as in "/a//b", stays.
QStringList segmentsOf(QStringView path) {
    QStringList parts = path.toString().split(QLatin1Char('/'));
    // The leading "/" gives an empty first part; a trailing "/" is optional on both sides.
    if (!parts.isEmpty() && parts.first().isEmpty())
        parts.removeFirst();
    if (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    return parts;
}

bool isParameterText(const QString& s) {
    if (s.isEmpty())
        return false;
    static const QString extra = QStringLiteral("_%+,-.~!$&'()*;=:@");
    for (QChar c : s)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && !extra.contains(c))
            return false;
    return true;
}

bool matchSegments(const QStringList& pattern, const QStringList& path, qsizetype count,
                   QMap<QString, QString>* parameters) {
    if (pattern.size() != count)
        return false;
    // Collected apart, so a mismatch further along leaves the caller's map untouched.
    QMap<QString, QString> found;
    for (qsizetype i = 0; i < count; ++i) {
        const QString& p = pattern.at(i);
        if (p.startsWith(QLatin1Char(':'))) {
            if (!isParameterText(path.at(i)))
                return false;
            // Decoding comes after the split and the check, so "a%2Fb" stays one segment and
            // yields "a/b".
            found.insert(p.mid(1), QUrl::fromPercentEncoding(path.at(i).toUtf8()));
        } else if (p != path.at(i)) {
            return false;
        }
    }
    *parameters = std::move(found);
    return true;
}

} // namespace

std::optional<RouteMatch> RouteTable::match(const QString& location) const {
    const qsizetype q = location.indexOf(QLatin1Char('?'));
    const QString path = q < 0 ? location : location.left(q);
    const QStringList segments = segmentsOf(path);
    // With entries "/message" and "/message/:id", "/message/42/edit" fails at three segments and
    // matches at two with id = 42.
    for (qsizetype count = segments.size(); count >= 1; --count) {
        for (const RouteEntry& e : _entries) {
            QMap<QString, QString> pathParameters;
            if (!matchSegments(segmentsOf(e.name), segments, count, &pathParameters))
                continue;
            RouteMatch m;
            m.entry = &e;
            if (q >= 0) {
                const QUrlQuery query(location.mid(q + 1));
                for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded))
                    m.parameters.insert(key, value);
            }
            // Path values go in last and replace query values of the same key: "/message/42?id=7"
            // gives id = 42.
            for (auto it = pathParameters.cbegin(); it != pathParameters.cend(); ++it)
                m.parameters.insert(it.key(), it.value());
            return m;
        }
    }
    return std::nullopt;
}

} // namespace kavri

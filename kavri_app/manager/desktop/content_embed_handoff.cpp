/*
 * Turns a route into a ContentRef made of text values and passes it to one of the desktop columns.
 * The two shouldEmbed checks tell whether a column can take it, embedReference builds the
 * reference without touching any controller, and deliverEmbed looks the controller up and hands
 * the reference over. The last panel target is state shared beyond these functions: deliverEmbed
 * both reads and replaces it, so each delivery affects how the next one reaches the reader.
 */
#include "kavri_app/manager/desktop/content_embed_handoff.h"

#include "kavri_app/json/json.h"
#include "kavri_app/manager/desktop/content_reader_controller.h"
#include "kavri_app/manager/desktop/third_column_controller.h"
#include "kavri_app/utils/route_builder.h"

namespace kavri {

namespace {

// Maps and lists become JSON text, so a receiver has to parse them again to get the structure
// back.
QString argumentText(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::QString:
        return v.toString();
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Double:
        return QString::fromLatin1(json::realText(v.toDouble()));
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(v.toLongLong());
    case QMetaType::QVariantMap:
    case QMetaType::QVariantList:
        return QString::fromUtf8(json::write(v));
    default:
        return v.toString();
    }
}

// The order of the list is the priority; an empty result means that no candidate had text.
QString firstNonEmpty(std::initializer_list<QString> values) {
    for (const QString& v : values)
        if (!v.isEmpty())
            return v;
    return {};
}

} // namespace

bool shouldEmbedInReader() {
    auto* c = ContentReaderController::to();
    return c && c->enabled();
}

bool shouldEmbedInThirdColumn() {
    auto* c = ThirdColumnController::to();
    return c && c->enabled();
}

ContentRef embedReference(ContentType type, const QString& routePattern, const RouteInfo& route) {
    TextMap params = route.parameters;
    // Every argument is carried, also a bare value such as a tab index (passed under
    // kRouteValueKey), so the page in the column opens as it would over the window.
    TextMap arguments;
    for (auto it = route.arguments.cbegin(); it != route.arguments.cend(); ++it)
        if (it.value().isValid() && !json::isNull(it.value()))
            arguments.insert(it.key(), argumentText(it.value()));

    // Resolved once and written back, so parameters and arguments carry the same tag even if they
    // came with different ones.
    const QString timeTag = firstNonEmpty({params.value(QStringLiteral("timeTag")),
                                           arguments.value(QStringLiteral("timeTag")), currentTimeTag()});
    params.insert(QStringLiteral("timeTag"), timeTag);
    // A route without usable arguments keeps an empty map instead of one holding only the tag.
    if (!arguments.isEmpty())
        arguments.insert(QStringLiteral("timeTag"), timeTag);

    // With no "id" in either map, parameters uid=7 and type=2 give "7", because uid is tried
    // before type. The id stays empty when none of the keys has a value.
    const QString id =
        firstNonEmpty({params.value(QStringLiteral("id")), arguments.value(QStringLiteral("id")),
                       params.value(QStringLiteral("apid")), params.value(QStringLiteral("pid")),
                       params.value(QStringLiteral("uid")), params.value(QStringLiteral("cate")),
                       params.value(QStringLiteral("form")), params.value(QStringLiteral("type")),
                       params.value(QStringLiteral("index"))});

    // Whole ":key" segments only, so a key can never eat into a longer one.
    QStringList segments = routePattern.split(QLatin1Char('/'));
    // Only parameters fill segments, not arguments: "/user/:uid/:type" with just uid=7 becomes
    // "/user/7/:type", the unmatched key staying as written. The tag inserted above can fill a
    // ":timeTag" segment.
    for (QString& segment : segments) {
        if (!segment.startsWith(QLatin1Char(':')))
            continue;
        const QString value = params.value(segment.mid(1));
        if (!value.isEmpty())
            segment = value;
    }
    const QString resolved = segments.join(QLatin1Char('/'));

    return ContentRef(type, id, std::nullopt, std::nullopt, resolved, params, arguments);
}

void deliverEmbed(const ContentRef& ref, PanelTarget target) {
    // Must be read before the new target is set; afterwards a reader delivery would always look
    // like a continuation and push.
    const PanelTarget previous = lastPanelTarget();
    setLastPanelTarget(target);
    if (target == PanelTarget::thirdColumn) {
        if (auto* third = ThirdColumnController::to())
            third->open(ref);
        return;
    }
    auto* reader = ContentReaderController::to();
    // With no controller registered the reference is dropped, but the target set above remains.
    if (!reader)
        return;
    if (previous == PanelTarget::reader)
        reader->push(ref);
    else
        reader->open(ref);
}

} // namespace kavri

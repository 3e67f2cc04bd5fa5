/*
 * Converts the checkout's argument map to typed settings and back, and tells from a route's
 * arguments which way they came. Both directions use the same key constants, so what toMap writes
 * fromMap finds again. Reading is lenient: a missing key never fails, it leaves a default or a
 * fallback value. Writing puts in every key, with an invalid QVariant where an optional is unset.
 */
#include "kavri_app/pages/home/factory/design/design_tool_arguments.h"

#include "kavri_app/json/json.h"
#include "kavri_app/json/json_element.h"
#include "kavri_app/pages/home/factory/details/design_arguments.h"

namespace kavri {

// The map's keys, in the order the checkout writes them.
namespace design_tool_keys {

const QString kDesignName = QStringLiteral("designName");
const QString kShape = QStringLiteral("shape");
const QString kWorkmanship = QStringLiteral("workmanship");
const QString kIsEdge = QStringLiteral("isEdge");
const QString kOpacity = QStringLiteral("opacity");
const QString kIsWhiteInk = QStringLiteral("isWhiteInk");
const QString kIsMustWhite = QStringLiteral("isMustWhite");
const QString kIsBase = QStringLiteral("isBase");
const QString kIsMatt = QStringLiteral("isMatt");
const QString kIsKnifeLine = QStringLiteral("isKnifeLine");
const QString kIsBackground = QStringLiteral("isBackground");
const QString kIsEditStep = QStringLiteral("isEditStep");
const QString kIsBronzing = QStringLiteral("isBronzing");
const QString kIsFilmCovering = QStringLiteral("isFilmCovering");
const QString kIsFlashBottom = QStringLiteral("isFlashBottom");
const QString kIsNew = QStringLiteral("isNew");
const QString kCraft = QStringLiteral("craft");
const QString kEdgeCoveringName = QStringLiteral("edgeCoveringName");
const QString kDesignType = QStringLiteral("designType");
const QString kSpecs = QStringLiteral("specs");
const QString kMakedes = QStringLiteral("makedes");
const QString kPreview = QStringLiteral("preview");
const QString kAspectRatio = QStringLiteral("aspectRatio");

} // namespace design_tool_keys

namespace {

// A QVariant holding nullptr is valid yet null, so both tests are needed.
bool designArgumentPresent(const QVariant& v) {
    return v.isValid() && !v.isNull();
}

} // namespace

std::optional<Makedes> designMakedesOf(const QVariant& v) {
    if (!designArgumentPresent(v))
        return std::nullopt;
    // The type is compared exactly, so a record or an optional record is taken as it is, without
    // the trip through JSON below.
    if (v.metaType() == QMetaType::fromType<Makedes>())
        return v.value<Makedes>();
    if (v.metaType() == QMetaType::fromType<std::optional<Makedes>>())
        return v.value<std::optional<Makedes>>();
    // fromJson reads an element of a parsed document, so the map is written out as JSON and parsed
    // again first.
    if (v.typeId() == QMetaType::QVariantMap) {
        JsonDocument doc;
        if (!doc.parse(json::write(v)))
            return std::nullopt;
        try {
            return Makedes::fromJson(doc.root());
        } catch (const std::exception&) {
            // Notes that cannot be read count as no notes, so a bad map does not stop the tool
            // from opening.
            return std::nullopt;
        }
    }
    return std::nullopt;
}

DesignToolArguments DesignToolArguments::fromMap(const QVariantMap& a) {
    using namespace design_tool_keys;
    DesignToolArguments out;
    // Only validity is tested here, so a null value is converted, not skipped as in the text
    // reader below. Text converts too: "false" and "0" read as false.
    const auto flag = [&a](const QString& key, bool& into) {
        const QVariant v = a.value(key);
        if (v.isValid())
            into = v.toBool();
    };
    const auto text = [&a](const QString& key, QString& into) {
        const QVariant v = a.value(key);
        if (designArgumentPresent(v))
            into = v.toString();
    };
    text(kDesignName, out.designName);
    text(kShape, out.shape);
    text(kWorkmanship, out.workmanship);
    flag(kIsEdge, out.isEdge);
    // An invalid QVariant converts to 0, so a missing opacity equals the default.
    out.opacity = a.value(kOpacity).toDouble();
    flag(kIsWhiteInk, out.isWhiteInk);
    flag(kIsMustWhite, out.isMustWhite);
    flag(kIsBase, out.isBase);
    flag(kIsMatt, out.isMatt);
    flag(kIsKnifeLine, out.isKnifeLine);
    flag(kIsBackground, out.isBackground);
    flag(kIsEditStep, out.isEditStep);
    flag(kIsBronzing, out.isBronzing);
    flag(kIsFilmCovering, out.isFilmCovering);
    flag(kIsFlashBottom, out.isFlashBottom);
    flag(kIsNew, out.isNew);
    text(kCraft, out.craft);
    text(kEdgeCoveringName, out.edgeCoveringName);
    text(kDesignType, out.designType);
    const QVariant specs = a.value(kSpecs);
    if (designArgumentPresent(specs))
        out.specs = specs.toString();
    out.makedes = designMakedesOf(a.value(kMakedes));
    const QVariant preview = a.value(kPreview);
    // An empty byte array counts as no preview, so a preview that is set has bytes in it.
    if (designArgumentPresent(preview) && !preview.toByteArray().isEmpty())
        out.preview = preview.toByteArray();
    // The fallback of 1 serves a missing key only; text that is no number converts to 0.
    out.aspectRatio = a.value(kAspectRatio, 1.0).toDouble();
    out.checkoutTag = checkoutTagOf(a);
    return out;
}

QVariantMap DesignToolArguments::toMap() const {
    using namespace design_tool_keys;
    QVariantMap m;
    m.insert(kDesignName, designName);
    m.insert(kShape, shape);
    m.insert(kWorkmanship, workmanship);
    m.insert(kIsEdge, isEdge);
    m.insert(kOpacity, opacity);
    m.insert(kIsWhiteInk, isWhiteInk);
    m.insert(kIsMustWhite, isMustWhite);
    m.insert(kIsBase, isBase);
    m.insert(kIsMatt, isMatt);
    m.insert(kIsKnifeLine, isKnifeLine);
    m.insert(kIsBackground, isBackground);
    m.insert(kIsEditStep, isEditStep);
    m.insert(kIsBronzing, isBronzing);
    m.insert(kIsFilmCovering, isFilmCovering);
    m.insert(kIsFlashBottom, isFlashBottom);
    m.insert(kIsNew, isNew);
    m.insert(kCraft, craft);
    m.insert(kEdgeCoveringName, edgeCoveringName);
    m.insert(kDesignType, designType);
    // The key stays in the map with an invalid value, which fromMap reads back as an unset
    // optional.
    m.insert(kSpecs, specs ? QVariant(*specs) : QVariant());
    m.insert(kMakedes, makedes ? QVariant(makedes->toJson()) : QVariant());
    m.insert(kPreview, preview ? QVariant(*preview) : QVariant());
    m.insert(kAspectRatio, aspectRatio);
    m.insert(kCheckoutTagKey, checkoutTag);
    return m;
}

DesignOpening DesignOpening::fromRoute(const QVariantMap& routeArguments) {
    using namespace design_tool_keys;
    // The type is tested, not the value: a boolean false is still the checkout's map, while the
    // text "true" or a missing key leaves the default kind, the pending slot.
    if (routeArguments.value(kIsNew).typeId() != QMetaType::Bool)
        return {};
    return fromCheckout(DesignToolArguments::fromMap(routeArguments));
}

DesignOpening DesignOpening::fromCheckout(DesignToolArguments arguments) {
    DesignOpening opening;
    opening.kind = DesignArgumentsKind::checkoutMap;
    opening.route = std::move(arguments);
    return opening;
}

} // namespace kavri

/*
 * Reads the height and width of an image record from JSON. Both readers go through
 * wholeNumberText, which returns a number or reports the field by its JSON key.
 */
#include "kavri_app/models/flow_image_entity.h"

namespace kavri {

namespace {

// The server sends the sizes as texts of whole numbers.
qint64 wholeNumberText(const JsonValue& value, const char* key) {
    // A JSON number such as 640 is refused here; the text "640" is expected. records::fail must
    // not return, as *value is read next.
    if (!value || !value->isString())
        records::fail("FlowImageItem", key,
                      QStringLiteral("must be a text of a whole number, found ") +
                          (value ? records::kindOf(*value) : QStringLiteral("nothing")));
    bool ok = false;
    const QString text = jsonTextForm(*value);
    // Outer spaces are dropped, so " 640 " gives 640, while "", "640.5" and a number beyond 64
    // bits clear ok.
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok)
        records::fail("FlowImageItem", key, QStringLiteral("is no whole number: ") + text);
    return n;
}

} // namespace

void FlowImageItem::readHeight(FlowImageItem& record, const JsonValue& value) {
    record.height = wholeNumberText(value, "height");
}

void FlowImageItem::readWidth(FlowImageItem& record, const JsonValue& value) {
    record.width = wholeNumberText(value, "width");
}

} // namespace kavri

#include "kavri_app/json/json.h"
#include "kavri_app/json/json_element.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace kavri;

TEST(Json, IntegersAndRealsStayApartBothWays) {
    const auto v = json::parse(R"({"i":3,"r":3.0,"s":"3","n":null,"b":true,"l":[1,2.5,"x"],"big":1e30})");
    ASSERT_TRUE(v);
    const QVariantMap m = v->toMap();
    EXPECT_EQ(m["i"].metaType().id(), QMetaType::LongLong);
    EXPECT_EQ(m["r"].metaType().id(), QMetaType::Double);
    EXPECT_TRUE(json::isNull(m["n"]));
    EXPECT_FALSE(m.contains("absent"));
    EXPECT_EQ(json::write(*v),
              QByteArray(R"({"b":true,"big":1e+30,"i":3,"l":[1,2.5,"x"],"n":null,"r":3.0,"s":"3"})"));
}

TEST(Json, TextIsEscapedAndNonJsonIsRefused) {
    EXPECT_EQ(json::write(QStringLiteral("引号\"\\\n\x01")), QByteArray("\"引号\\\"\\\\\\n\\u0001\""));
    // A NUL inside the text, escapes at both ends and a long run between them.
    const QString inner =
        QString(QChar(0)) + QStringLiteral("\x1f") + QString(200'000, QChar(u'长')) + QStringLiteral("\t\"");
    const QByteArray written = json::write(inner);
    EXPECT_TRUE(written.startsWith("\"\\u0000\\u001f长")) << written.left(20).toStdString();
    EXPECT_TRUE(written.endsWith("长\\t\\\"\"")) << written.right(20).toStdString();
    EXPECT_EQ(json::parse(written).value_or(QVariant()).toString(), inner);
    QString error;
    EXPECT_FALSE(json::parse("{\"a\":", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(json::realText(0.1), QByteArray("0.1"));
    EXPECT_EQ(json::write(std::nan("")), QByteArray("null"));
}

// A number beyond the range of a real costs its own value (read as null), not the document; a
// text that spells one stays text, and a number that is no number still fails the document.
TEST(Json, ANumberOutOfRangeCostsOnlyItsValue) {
    QString error;
    const auto v =
        json::parse(R"({"a":1e400,"b":[1,-1e999,2.5],"s":"1e400 \" 1e400","c":{"d":12e1000},"e":7})", &error);
    ASSERT_TRUE(v) << error.toStdString();
    const QVariantMap m = v->toMap();
    EXPECT_TRUE(json::isNull(m["a"]));
    const QVariantList b = m["b"].toList();
    ASSERT_EQ(b.size(), 3);
    EXPECT_EQ(b[0].toLongLong(), 1);
    EXPECT_TRUE(json::isNull(b[1]));
    EXPECT_EQ(b[2].toDouble(), 2.5);
    EXPECT_EQ(m["s"].toString(), "1e400 \" 1e400");
    EXPECT_TRUE(json::isNull(m["c"].toMap()["d"]));
    EXPECT_EQ(m["e"].toLongLong(), 7);

    // An integer beyond 64 bits costs its value too; a tiny real is the parser's 0 beside them.
    const auto w =
        json::parse(R"({"id":123456789012345678901234567890,"t":1e-400,"u":18446744073709551615})", &error);
    ASSERT_TRUE(w) << error.toStdString();
    EXPECT_TRUE(json::isNull(w->toMap()["id"]));
    EXPECT_EQ(w->toMap()["t"].toDouble(), 0.0);
    EXPECT_FALSE(json::isNull(w->toMap()["u"]));

    for (const char* broken : {R"({"a":01})", R"({"a":1e400,"b":-})", R"({"a":1e400)"}) {
        EXPECT_FALSE(json::parse(broken, &error)) << broken;
        EXPECT_FALSE(error.isEmpty());
    }
}

namespace {

// Every value of a document as text, kinds and all.
QString dumped(const JsonElement& e) {
    switch (e.kind()) {
    case JsonElement::Kind::Array: {
        QStringList items;
        for (const JsonElement item : e.array())
            items << dumped(item);
        return "[" + items.join(',') + "]";
    }
    case JsonElement::Kind::Object: {
        QStringList fields;
        for (const JsonElement::Field f : e.object())
            fields << QString::fromUtf8(f.key.data(), qsizetype(f.key.size())) + ":" + dumped(f.value);
        return "{" + fields.join(',') + "}";
    }
    case JsonElement::Kind::String:
        return "\"" + e.toQString() + "\"";
    case JsonElement::Kind::Int64:
        return QString::number(e.toInt64());
    case JsonElement::Kind::UInt64:
        return QString::number(e.toUInt64()) + "u";
    case JsonElement::Kind::Double:
        return QString::number(e.toDouble(), 'g', 17) + "d";
    case JsonElement::Kind::Bool:
        return e.toBool() ? "true" : "false";
    case JsonElement::Kind::Null:
        break;
    }
    return "null";
}

} // namespace

// A text with room past its end is parsed where it lies: what lies there (digits that would
// lengthen a number, a quote, a bracket) is never read as part of it, and a text that is no JSON
// or holds a number out of range reads as its copy does.
TEST(Json, ATextParsedWhereItLiesReadsAsItsCopy) {
    const struct {
        const char* text;
        const char* after; // what lies past the end
    } cases[] = {
        {"123", "456"},    {"-1.5", "e9"},          {R"("ab")", R"(cd")"},          {"[1,2]", ",3]"},
        {"{\"a\":", "1}"}, {R"({"a":1e400})", "0"}, {R"({"a":[true,null]})", "}}"}, {"tru", "e"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QByteArray text(c.text);
        QByteArray roomy;
        roomy.reserve(text.size() + JsonDocument::kPadding);
        roomy.append(text).append(QByteArray(c.after).repeated(JsonDocument::kPadding));
        roomy.truncate(text.size());
        ASSERT_GE(roomy.capacity() - roomy.size(), JsonDocument::kPadding);
        JsonDocument copied;
        JsonDocument inPlace;
        QString copiedError;
        QString inPlaceError;
        const bool copiedOk = copied.parse(QByteArrayView(text), &copiedError);
        EXPECT_EQ(inPlace.parse(roomy, &inPlaceError), copiedOk);
        EXPECT_EQ(inPlaceError, copiedError);
        EXPECT_EQ(dumped(inPlace.root()), dumped(copied.root()));
    }
}

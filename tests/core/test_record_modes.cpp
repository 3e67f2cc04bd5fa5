// Every reading mode of the record generator against the same inputs, on one-key records.
#include "json_doc.h"
#include "kavri_app/json/json.h"
#include "kavri_app/models/mode_probes.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

using namespace kavri;
using kavri::testing::JsonDoc;

namespace {

// 'text' for a text, unset for an unset field or null, [..] and {k:..} for lists and maps.
QString describe(const QVariant& v) {
    // Tested before the type switch, so an unset field never reaches the default branch and prints
    // as plain JSON. The text null is a different case: it is a QString and prints in quotes, as
    // 'null' in the first cell of the "text" row.
    if (json::isNull(v))
        return QStringLiteral("unset");
    switch (v.metaType().id()) {
    case QMetaType::QString:
        // The quotes tell a text from a number: input 3 gives '3' through the "text" mode but 3
        // through "int".
        return QLatin1Char('\'') + v.toString() + QLatin1Char('\'');
    case QMetaType::QVariantList: {
        QStringList parts;
        // Elements go through the same function, so nested values keep their marks: a list holding
        // one record whose a is the text null prints as [{a:'null'}].
        for (const QVariant& e : v.toList())
            parts << describe(e);
        return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    case QMetaType::QVariantMap: {
        QStringList parts;
        const QVariantMap m = v.toMap();
        // QVariantMap iterates in key order, so the result does not depend on the order in which
        // the keys were sent.
        for (auto it = m.cbegin(); it != m.cend(); ++it)
            parts << it.key() + QLatin1Char(':') + describe(it.value());
        return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    default:
        // Numbers and flags take the JSON writer's form, which keeps a real apart from an integer.
        // The table relies on this: input 3 gives 3.0 in the "real" row, and input 3.0 gives 3 in
        // the "int" row.
        return QString::fromUtf8(json::write(v));
    }
}

// Reads a one-key record and writes it back, giving the described value of "v" or FAIL. The input
// is pasted in as raw JSON, so a text must bring its own quotes, and nullptr stands for an absent
// key by giving {}. The signature does not depend on Probe, which lets the table hold each
// instantiation as a plain function pointer.
template <class Probe> QString roundTrip(const char* input) {
    const std::string text = input ? std::string("{\"v\":") + input + "}" : std::string("{}");
    JsonDoc doc(text);
    try {
        // Both reading and writing back run inside the try, but only a ConversionError counts as
        // FAIL. An exception of another type leaves the function and fails the test instead of
        // matching an expected refusal.
        return describe(Probe::fromJson(doc.root()).toJson().value(QStringLiteral("v")));
    } catch (const records::ConversionError&) {
        return QStringLiteral("FAIL");
    }
}

// The order here is the column order of the mode table below, so an input added, moved or removed
// needs the same change in every row's cells.
const char* const inputs[] = {nullptr, "null", "3", "3.0", "true", R"("")", "[]", "{}", R"(["a"])", "[{}]"};
// Sizes each row's array of cells. A row with too many cells does not compile, but one with too
// few does: its last cells become null pointers, read as empty strings, and the comparison fails.
constexpr int inputCount = sizeof inputs / sizeof *inputs;

// One reading mode: its name for failure messages, the round trip through its probe, and the
// expected description for each input by position.
struct ModeRow {
    const char* mode;
    QString (*read)(const char*);
    const char* expected[inputCount];
};

// clang-format off
const ModeRow rows[] = {
    // mode              absent   null     3        3.0       true      ""       []       {}        ["a"]        [{}]
    {"text", roundTrip<TextProbe>, {"'null'", "'null'", "'3'", "'3.0'", "'true'", "''", "'[]'", "'{}'", R"('["a"]')", "'[{}]'"}},
    {"text-or", roundTrip<TextOrProbe>, {"'D'", "'D'", "'3'", "'3.0'", "'true'", "''", "'[]'", "'{}'", R"('["a"]')", "'[{}]'"}},
    {"text-skip-empty", roundTrip<SkipEmptyProbe>, {"'null'", "'null'", "'3'", "'3.0'", "'true'", "unset", "'[]'", "'{}'", R"('["a"]')", "'[{}]'"}},
    {"keep", roundTrip<KeepProbe>, {"'K'", "'K'", "'3'", "'3.0'", "'true'", "''", "'[]'", "'{}'", R"('["a"]')", "'[{}]'"}},
    {"strict", roundTrip<StrictProbe>, {"unset", "unset", "FAIL", "FAIL", "FAIL", "''", "FAIL", "FAIL", "FAIL", "FAIL"}},
    {"required", roundTrip<RequiredProbe>, {"FAIL", "FAIL", "FAIL", "FAIL", "FAIL", "''", "FAIL", "FAIL", "FAIL", "FAIL"}},
    {"nonempty", roundTrip<NonEmptyProbe>, {"unset", "unset", "'3'", "'3.0'", "'true'", "unset", "unset", "unset", R"('["a"]')", "'[{}]'"}},
    {"zero", roundTrip<ZeroProbe>, {"'0'", "'0'", "'3'", "'3.0'", "'true'", "''", "'[]'", "'{}'", R"('["a"]')", "'[{}]'"}},
    {"texts", roundTrip<TextsProbe>, {"[]", "[]", "FAIL", "FAIL", "FAIL", "FAIL", "[]", "FAIL", "['a']", "FAIL"}},
    {"texts!", roundTrip<RequiredTextsProbe>, {"FAIL", "FAIL", "FAIL", "FAIL", "FAIL", "FAIL", "[]", "FAIL", "['a']", "FAIL"}},
    {"list!", roundTrip<RequiredListProbe>, {"FAIL", "FAIL", "FAIL", "FAIL", "FAIL", "FAIL", "[]", "FAIL", "FAIL", "[{a:'null'}]"}},
    {"list?", roundTrip<GuardedListProbe>, {"unset", "unset", "FAIL", "FAIL", "FAIL", "FAIL", "[]", "FAIL", "FAIL", "[{a:'null'}]"}},
    {"object!", roundTrip<RequiredObjectProbe>, {"FAIL", "FAIL", "FAIL", "FAIL", "FAIL", "FAIL", "FAIL", "{a:'null'}", "FAIL", "FAIL"}},
    {"object?", roundTrip<GuardedObjectProbe>, {"unset", "unset", "FAIL", "FAIL", "FAIL", "FAIL", "FAIL", "{a:'null'}", "FAIL", "FAIL"}},
    {"int", roundTrip<IntProbe>, {"unset", "unset", "3", "3", "unset", "unset", "unset", "unset", "unset", "unset"}},
    {"real", roundTrip<RealProbe>, {"unset", "unset", "3.0", "3.0", "unset", "unset", "unset", "unset", "unset", "unset"}},
    {"flag", roundTrip<FlagProbe>, {"unset", "unset", "false", "false", "true", "false", "false", "false", "false", "false"}},
    {"int-strict", roundTrip<IntStrictProbe>, {"unset", "unset", "3", "FAIL", "FAIL", "FAIL", "FAIL", "FAIL", "FAIL", "FAIL"}},
    {"real-strict", roundTrip<RealStrictProbe>, {"unset", "unset", "3.0", "3.0", "FAIL", "FAIL", "FAIL", "FAIL", "FAIL", "FAIL"}},
    {"flag-strict", roundTrip<FlagStrictProbe>, {"unset", "unset", "FAIL", "FAIL", "true", "FAIL", "FAIL", "FAIL", "FAIL", "FAIL"}},
    {"map", roundTrip<MapProbe>, {"unset", "unset", "unset", "unset", "unset", "unset", "unset", "{}", "unset", "unset"}},
    {"dynamic", roundTrip<DynamicProbe>, {"unset", "unset", "3", "3.0", "true", "''", "[]", "{}", "['a']", "[{}]"}},
};
// clang-format on

} // namespace

// The checks do not stop the test, so one run reports every cell that differs, named by mode and
// input.
TEST(RecordModes, EachModeAgainstAbsentNullWrongKindAndEmptyValues) {
    for (const ModeRow& row : rows) {
        for (int i = 0; i < inputCount; ++i) {
            EXPECT_EQ(row.read(inputs[i]), QString::fromUtf8(row.expected[i]))
                << "mode " << row.mode << ", input " << (inputs[i] ? inputs[i] : "(absent)");
        }
    }
}

// The unknown key sits between the two values of "v" and holds a number, which a text record must
// pass over without refusing the whole object.
TEST(RecordModes, AKeySeenTwiceKeepsItsLastValueAndUnknownKeysAreIgnored) {
    JsonDoc doc(R"({"v":"first","other":1,"v":"last"})");
    EXPECT_EQ(TextProbe::fromJson(doc.root()).v, QStringLiteral("last"));
}

TEST(RecordModes, ANonObjectIsRefusedWithTheRecordsName) {
    JsonDoc doc(R"([1])");
    try {
        TextProbe::fromJson(doc.root());
        // FAIL() returns from the test and throws nothing, so this is reached only when the list
        // was read without an exception.
        FAIL() << "a list read as a record";
    } catch (const records::ConversionError& e) {
        EXPECT_NE(std::string(e.what()).find("TextProbe"), std::string::npos) << e.what();
    }
}

TEST(RecordModes, ARecordWithoutATableRowConvertsToNothingThroughTheRegistry) {
    // Must exist before the conversion, since the checks below look for the line it logs.
    kavri::testing::LogCapture log;
    JsonDoc doc(R"({"v":{"v":"x"}})");
    // The member is itself an object with a text "v", a valid TextProbe. The empty result
    // therefore comes from the registry lookup and not from the data, as the direct read at the
    // end shows.
    EXPECT_FALSE(JsonConvert::convert<TextProbe>(doc.member("v")));
    EXPECT_TRUE(log.contains(QStringLiteral("TextProbe not found-_fromJsonSingle")));
    EXPECT_FALSE(log.contains(QStringLiteral("--JsonConvert--asT")));
    // Its own reader needs no row.
    EXPECT_EQ(TextProbe::fromJson(*doc.member("v")).v, QStringLiteral("x"));
}

namespace {

// A state field's enum getter on a strict key (an absent or null value stays unset) and on a text
// key (which reads both as the word "null"), against the same inputs.
struct WordRow {
    const char* input; // the JSON value, nullptr for an absent key
    ProbeWord strictKey;
    ProbeWord textKey;
};

// Words match exactly, so a capital or a leading blank gives Other. Several words may share an
// enumerator, as "one" and "1" do, and an empty text is Empty, not Missing.
const WordRow wordRows[] = {
    {nullptr, ProbeWord::Missing, ProbeWord::Other},
    {"null", ProbeWord::Missing, ProbeWord::Other},
    {R"("one")", ProbeWord::One, ProbeWord::One},
    {R"("1")", ProbeWord::One, ProbeWord::One},
    {R"("")", ProbeWord::Empty, ProbeWord::Empty},
    {R"("已退款")", ProbeWord::Refunded, ProbeWord::Refunded},
    {R"("ONE")", ProbeWord::Other, ProbeWord::Other},
    {R"(" one")", ProbeWord::Other, ProbeWord::Other},
    {R"("Unnamed")", ProbeWord::Other, ProbeWord::Other}, // an enumerator's name is no word
    {R"("null")", ProbeWord::Other, ProbeWord::Other},
};

// Fills only the named key, "v" for the strict one or "w" for the text one, and leaves the other
// absent. A null input leaves both absent.
WordProbe wordProbe(const char* key, const char* input) {
    const std::string text = input ? std::string("{\"") + key + "\":" + input + "}" : std::string("{}");
    JsonDoc doc(text);
    return WordProbe::fromJson(doc.root());
}

} // namespace

TEST(RecordModes, AStateFieldsWordsReadAsItsEnumAndTheTextStaysAsSent) {
    for (const WordRow& row : wordRows) {
        const char* shown = row.input ? row.input : "(absent)";
        const WordProbe strict = wordProbe("v", row.input);
        EXPECT_EQ(strict.vKind(), row.strictKey) << "strict key, input " << shown;
        const WordProbe text = wordProbe("w", row.input);
        EXPECT_EQ(text.wordOfW(), row.textKey) << "text key, input " << shown;
        // The text is kept as the mode reads it, and written back unchanged.
        EXPECT_EQ(describe(text.toJson().value(QStringLiteral("w"))), roundTrip<TextProbe>(row.input))
            << shown;
    }
    // A number is a word in its text form; a text the record is handed later reads the same.
    EXPECT_EQ(wordProbe("w", "1").wordOfW(), ProbeWord::One);
    // The getter works from the current text at each call, not from a value fixed when the record
    // was read: the same object goes from Missing to Refunded once v is assigned.
    WordProbe set;
    EXPECT_EQ(set.vKind(), ProbeWord::Missing);
    set.v = QStringLiteral("已退款");
    EXPECT_EQ(set.vKind(), ProbeWord::Refunded);
    // The mapping can also be called on a bare text, without a record.
    EXPECT_EQ(probeWord(QStringLiteral("one")), ProbeWord::One);
}

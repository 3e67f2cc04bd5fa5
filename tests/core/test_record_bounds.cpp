// What the record reader keeps of hostile values: every text cut to what its kind can show (and
// without the marks that would reverse it), amounts and counts too long to be any unreadable
// with their text dropped, and counts read once into numbers.
#include "json_doc.h"
#include "kavri_app/json/json.h"
#include "kavri_app/models/chowk_detail_entity.h"
#include "kavri_app/models/comments_list_model.h"
#include "kavri_app/models/comments_list_reply_model.h"
#include "kavri_app/models/dynamic_list_model.h"
#include "kavri_app/models/goods_entity.h"
#include "kavri_app/models/mode_probes.h"
#include "kavri_app/models/oc_ask_model.h"
#include "kavri_app/models/painter_list_model.h"
#include "kavri_app/models/topic_list_model.h"
#include "kavri_app/utils/bounded_text.h"
#include "kavri_app/utils/money.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace kavri;
using kavri::testing::JsonDoc;

namespace {

// One JSON text member holding `value`, written by the project's own writer.
std::string memberJson(const char* key, const QVariant& value) {
    return json::write(QVariantMap{{QString::fromLatin1(key), value}}).toStdString();
}

BoundProbe read(const char* key, const QVariant& value) {
    const JsonDoc doc(memberJson(key, value));
    return BoundProbe::fromJson(doc.root());
}

const QChar kEllipsis(0x2026);

QString repeated(const QString& unit, qsizetype times) {
    QString out;
    out.reserve(unit.size() * times);
    for (qsizetype i = 0; i < times; ++i)
        out += unit;
    return out;
}

} // namespace

TEST(RecordBounds, ProseIsCutToItsKindWithAnEllipsisAndNeverHalfACharacter) {
    // A woman with a joiner and a man: four characters of two UTF-16 units and a joiner each.
    const QString family = QString::fromUtf8("👩\u200d👨");
    const struct {
        const char* name;
        const char* key;
        QString value;
        qsizetype most;
    } cases[] = {
        {"5 MB name", "name", QString(5'000'000, QChar(u'长')), bounded::kName},
        {"100,000-character name", "name", QString(100'000, QChar(u'名')), bounded::kName},
        {"10,000 emoji with joiners as a title", "title", repeated(family, 10'000), bounded::kTitle},
        {"5 MB body", "body", QString(5'000'000, QChar(u'文')), bounded::kBody},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BoundProbe r = read(c.key, c.value);
        const QString& kept = std::string_view(c.key) == "name"    ? *r.name
                              : std::string_view(c.key) == "title" ? *r.title
                                                                   : *r.body;
        ASSERT_LE(kept.size(), c.most + 1);
        EXPECT_GE(kept.size(), c.most - 1);
        EXPECT_EQ(kept.back(), kEllipsis);
        EXPECT_FALSE(kept.at(kept.size() - 2).isHighSurrogate());
        EXPECT_TRUE(c.value.startsWith(kept.chopped(1)));
    }
    // What fits stays as it came, without an ellipsis.
    EXPECT_EQ(*read("name", QStringLiteral("林间画师")).name, QStringLiteral("林间画师"));
    EXPECT_EQ(*read("name", QString(bounded::kName, QChar(u'长'))).name,
              QString(bounded::kName, QChar(u'长')));
}

TEST(RecordBounds, DirectionOverridesAndIsolatesAreDroppedFromWhatMembersWrite) {
    const struct {
        const char* name;
        QString sent;
        QString kept;
    } cases[] = {
        {"right-to-left override", QString::fromUtf8("\u202e星野工作室"), QStringLiteral("星野工作室")},
        {"embedding and pop", QString::fromUtf8("a\u202bb\u202cc"), QStringLiteral("abc")},
        {"isolates", QString::fromUtf8("\u2066x\u2067y\u2068z\u2069"), QStringLiteral("xyz")},
        {"left-to-right override", QString::fromUtf8("\u202d工作室"), QStringLiteral("工作室")},
        {"marks stay", QString::fromUtf8("a\u200fb"), QString::fromUtf8("a\u200fb")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(*read("name", c.sent).name, c.kept);
        EXPECT_EQ(*read("title", c.sent).title, c.kept);
    }
    // A name made long by controls alone still shows whole once they are gone.
    const QString padded = QString(100, QChar(0x202E)) + QStringLiteral("星野");
    EXPECT_EQ(*read("name", padded).name, QStringLiteral("星野"));
}

TEST(RecordBounds, AWordLongerThanAnyIsUnreadableNotCut) {
    // An id or an address cut short would name something else: the field holds none.
    EXPECT_EQ(*read("word", QString(bounded::kWord + 1, QLatin1Char('7'))).word, QStringLiteral("null"));
    EXPECT_EQ(*read("word", QString(5'000'000, QLatin1Char('7'))).word, QStringLiteral("null"));
    EXPECT_EQ(*read("word", QString(bounded::kWord, QLatin1Char('7'))).word,
              QString(bounded::kWord, QLatin1Char('7')));
    // Each element of a list of names is cut; the list keeps them all.
    const BoundProbe r = read("words", QVariantList{QString(100'000, QChar(u'标')), QStringLiteral("短")});
    ASSERT_EQ(r.words->size(), 2);
    EXPECT_EQ(r.words->at(0).size(), bounded::kName + 1);
    EXPECT_EQ(r.words->at(1), QStringLiteral("短"));
}

TEST(RecordBounds, AnAmountTooLongToBeOneIsUnreadableWithItsTextDropped) {
    const struct {
        const char* name;
        QVariant sent;
        bool unreadable;
        const char* shown; // money::shownText
    } cases[] = {
        {"an amount", QStringLiteral("12.5"), false, "12.50"},
        {"a number", 12.5, false, "12.50"},
        {"5 MB of nines", QString(5'000'000, QLatin1Char('9')), true, ""},
        {"one character too many", QString(Amount::kLongestText + 1, QLatin1Char('9')), true, ""},
        {"twenty nines", QStringLiteral("99999999999999999999"), false, ""},
        {"abc", QStringLiteral("abc"), false, ""},
        {"-1", QStringLiteral("-1"), false, ""},
        {"NaN", QStringLiteral("NaN"), false, ""},
        {"1e400", QStringLiteral("1e400"), false, ""},
        {"null", json::null(), false, ""},
        {"empty", QString(), false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BoundProbe r = read("price", c.sent);
        EXPECT_EQ(r.price.isUnreadable(), c.unreadable);
        if (c.unreadable) {
            EXPECT_FALSE(r.price.sent().has_value());
            EXPECT_TRUE(r.price.isSet());
            EXPECT_FALSE(money::isMissing(r.price)); // no page's form for none ("0") either
        }
        EXPECT_EQ(money::shownText(r.price), QString::fromUtf8(c.shown));
        if (c.unreadable) {
            EXPECT_EQ(money::shownAsSentWith(u"¥", r.price, QStringLiteral("0")), QString());
        }
    }
    // A kept amount that came unreadable replaces what was there; an absent one leaves it.
    EXPECT_FALSE(read("other", QStringLiteral("x")).kept.isSet());
    EXPECT_TRUE(read("kept", QString(100, QLatin1Char('1'))).kept.isUnreadable());
}

TEST(RecordBounds, ACountIsReadOnceAndWhatIsNoCountIsNone) {
    const struct {
        const char* name;
        QVariant sent;
        std::optional<qint64> count;
    } cases[] = {
        {"digits", QStringLiteral("12"), 12},
        {"a number", 12, 12},
        {"a whole real", 12.0, 12},
        {"zero", QStringLiteral("0"), 0},
        {"blanks", QStringLiteral(" 7 "), 7},
        {"abc", QStringLiteral("abc"), std::nullopt},
        {"-1", QStringLiteral("-1"), std::nullopt},
        {"1.5", QStringLiteral("1.5"), std::nullopt},
        {"1e400", QStringLiteral("1e400"), std::nullopt},
        {"NaN", QStringLiteral("NaN"), std::nullopt},
        {"twenty nines", QStringLiteral("99999999999999999999"), std::nullopt},
        {"5 MB", QString(5'000'000, QLatin1Char('9')), std::nullopt},
        {"null", json::null(), std::nullopt},
        {"empty", QString(), std::nullopt},
        {"a list", QVariantList{1}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BoundProbe r = read("sold", c.sent);
        EXPECT_EQ(r.sold.value(), c.count);
        EXPECT_EQ(counts::shownWith(u"等", r.sold, u"人已购买"),
                  c.count
                      ? QString(QStringLiteral("等") + QString::number(*c.count) + QStringLiteral("人已购买"))
                      : QString());
    }
    EXPECT_FALSE(read("other", 1).sold.isKnown()); // absent: no count
    // Written back as a number, read again as the same count.
    const BoundProbe r = read("left", QStringLiteral("3"));
    EXPECT_EQ(r.toJson().value(QStringLiteral("left")), QVariant::fromValue(qint64(3)));
}

// What came in a count's place is told apart where a page needs it: nothing (for which a page
// may stand in its own default, as an order's quantity 1), something that is no count (never
// given the default), and the "-1" a stock writes for plenty. A stock's plenty is written back as
// it came, so a stored record reads it again.
TEST(RecordBounds, ACountTellsNothingSentFromNoCountAndAStocksPlenty) {
    const struct {
        const char* name;
        const char* key; // "other" leaves "sold" absent
        QVariant sent;
        bool absent;
        bool withoutLimit;
        const char* absentAsOne; // counts::shownWith of absentAs(1)
    } cases[] = {
        {"absent", "other", 1, true, false, "1"},
        {"null", "sold", json::null(), true, false, "1"},
        {"the text null", "sold", QStringLiteral("null"), true, false, "1"},
        {"digits", "sold", QStringLiteral("3"), false, false, "3"},
        {"zero", "sold", 0, false, false, "0"},
        {"empty", "sold", QString(), false, false, ""},
        {"abc", "sold", QStringLiteral("abc"), false, false, ""},
        {"-1", "sold", QStringLiteral("-1"), false, true, ""},
        {"-1 as a number", "sold", -1, false, true, ""},
        {"-2", "sold", QStringLiteral("-2"), false, false, ""},
        {"5 MB", "sold", QString(5'000'000, QLatin1Char('9')), false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Count sold = read(c.key, c.sent).sold;
        EXPECT_EQ(sold.isAbsent(), c.absent);
        EXPECT_EQ(sold.isWithoutLimit(), c.withoutLimit);
        EXPECT_FALSE(sold.isKnown() && (c.absent || c.withoutLimit));
        EXPECT_EQ(counts::shownWith(u"", sold.absentAs(1)), QString::fromLatin1(c.absentAsOne));
    }
    const BoundProbe plenty = read("left", QStringLiteral("-1"));
    EXPECT_EQ(plenty.toJson().value(QStringLiteral("left")), QVariant::fromValue(qint64(-1)));
    const JsonDoc again(json::write(plenty.toJson()).toStdString());
    EXPECT_TRUE(BoundProbe::fromJson(again.root()).left.isWithoutLimit());
    EXPECT_TRUE(json::isNull(read("left", QStringLiteral("abc")).toJson().value(QStringLiteral("left"))));
}

namespace {

// The most a key's name says its text keeps: a name, a title, a remark, a body or a line of an
// address or a tag (the names tools/check_records.py holds the schema to); none for any other.
std::optional<qsizetype> mostByName(const QString& key) {
    static const struct {
        QRegularExpression name;
        qsizetype most;
    } kinds[] = {
        {QRegularExpression(QStringLiteral("(Name|name)(_cn|\\d)?$")), bounded::kName},
        {QRegularExpression(QStringLiteral("(Title|title)$")), bounded::kTitle},
        {QRegularExpression(QStringLiteral("(Remark|remark|Reason|reason|Reson)\\d?$")), bounded::kRemark},
        {QRegularExpression(QStringLiteral(
             "(Content|Contents|content|contents|Brief|brief|Description|description|Desc|Describe)(_cn)?$")),
         bounded::kBody},
        {QRegularExpression(
             QStringLiteral("(Address|Addr|AddressLine\\d|Province|City|Area|Station|Tag|Tags)$")),
         bounded::kLine},
    };
    for (const auto& k : kinds)
        if (k.name.match(key).hasMatch())
            return k.most;
    return std::nullopt;
}

// The keys of a real record whose text, sent 100,000 characters long, it keeps longer than the
// kind its key's name says, with how long.
template <class T> QStringList keptBeyondTheirKind() {
    // Every key the record writes, as it writes an empty record, with each text a name says the
    // kind of sent 100,000 characters long.
    QVariantMap sent = T().toJson();
    for (auto it = sent.begin(); it != sent.end(); ++it)
        if (mostByName(it.key()))
            it.value() = QString(100'000, QChar(u'长'));
    // An empty record writes its lists and objects as null, which its reader refuses: each gets
    // the empty list or object the reader asks for.
    static const QRegularExpression asked(
        QStringLiteral("\"(\\w+)\" (?:is absent; it )?must be an? (list|object)"));
    std::optional<QVariantMap> kept;
    for (int tries = 0; !kept && tries < 100; ++tries) {
        const JsonDoc doc(json::write(sent).toStdString());
        try {
            kept = T::fromJson(doc.root()).toJson();
        } catch (const std::exception& e) {
            const QRegularExpressionMatch m = asked.match(QString::fromUtf8(e.what()));
            if (!m.hasMatch())
                return {QStringLiteral("not read: ") + QString::fromUtf8(e.what())};
            sent.insert(m.captured(1), m.captured(2) == QLatin1String("list") ? QVariant(QVariantList())
                                                                              : QVariant(QVariantMap()));
        }
    }
    if (!kept)
        return {QStringLiteral("not read")};
    QStringList out;
    for (auto it = sent.cbegin(); it != sent.cend(); ++it)
        if (const std::optional<qsizetype> most = mostByName(it.key()))
            if (const qsizetype size = kept->value(it.key()).toString().size(); size > *most + 1)
                out << QStringLiteral("%1 (%2 characters)").arg(it.key()).arg(size);
    return out;
}

} // namespace

// The records the feeds, the goods pages and the comments read, through their own readers: a
// name read as a body would keep 10,000 characters where a name keeps 64.
TEST(RecordBounds, TheRealRecordsKeepEachTextToTheKindItsNameSays) {
    EXPECT_EQ(keptBeyondTheirKind<DynamicListModel>(), QStringList()) << "DynamicListModel";
    EXPECT_EQ(keptBeyondTheirKind<ChowkDetailEntity>(), QStringList()) << "ChowkDetailEntity";
    EXPECT_EQ(keptBeyondTheirKind<GoodsEntity>(), QStringList()) << "GoodsEntity";
    EXPECT_EQ(keptBeyondTheirKind<CommentsListModel>(), QStringList()) << "CommentsListModel";
    EXPECT_EQ(keptBeyondTheirKind<CommentsListReplyModel>(), QStringList()) << "CommentsListReplyModel";
    EXPECT_EQ(keptBeyondTheirKind<PainterListModel>(), QStringList()) << "PainterListModel";
    EXPECT_EQ(keptBeyondTheirKind<TopicListModel>(), QStringList()) << "TopicListModel";
    EXPECT_EQ(keptBeyondTheirKind<OcAskModel>(), QStringList()) << "OcAskModel";
    // The feed's author is among the keys it reads.
    EXPECT_TRUE(DynamicListModel().toJson().contains(QStringLiteral("mbr_FirstName")));
}

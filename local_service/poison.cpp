/*
 * Turns a kind's name into a Poison and writes that Poison into an answer. The work runs in
 * stages: poisonNamed builds the value and, for a large one, a short mark with its JSON ready;
 * poisoned walks the data and puts the value or its mark under the matching keys; writePoisoned
 * turns the envelope into JSON and swaps the marks for the real text. An envelope that carries
 * marks must therefore be written by writePoisoned, or the marks themselves go out. The key tables
 * decide what counts as a text, an amount or a count, both for rewriting and for the census.
 */
#include "poison.h"

#include "kavri_app/json/json.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace local {

namespace {

QSet<QString> keySet(std::initializer_list<const char*> keys) {
    QSet<QString> out;
    for (const char* k : keys)
        out.insert(QString::fromUtf8(k));
    return out;
}

// The keys of each text kind in TextKind order, a null between one kind and the next.
QHash<QString, TextKind> keysOfKinds(std::initializer_list<const char*> keys) {
    // The running number is cast straight to TextKind, so the groups must stand in the enum's
    // order with one null between neighbours: keys before the first null get 0 (name), those after
    // it 1 (title), and so on. A null too many would give a number past the last kind, which
    // Writer::written then uses as an index. A key listed twice keeps its later kind.
    QHash<QString, TextKind> out;
    int kind = 0;
    for (const char* k : keys) {
        if (!k)
            ++kind;
        else
            out.insert(QString::fromUtf8(k), TextKind(kind));
    }
    return out;
}

// The keys the client reads as prose a member or the service wrote (names, titles, lines,
// remarks, bodies): these are the ones a page lays out.
const QHash<QString, TextKind>& textKeys() {
    // Built on the first call and shared after that. Keys match whole and by case, so "Name" and
    // "name" need an entry each.
    static const QHash<QString, TextKind> keys = keysOfKinds(
        {// names
         "AddrName", "BankCardName", "BindInviteName", "EnlistMemberFirstName", "FirstName", "GroupName",
         "MemberFirstName", "Name", "Name_cn", "OCFirstName", "OCName", "PFirstName", "ReAddrName",
         "ReOCName", "RecomName", "RemarkName", "ShipName", "SourceFirstName", "SourceMemberName", "SpecName",
         "TagName", "TagsName", "ToFirstName", "UserName", "buyerFirstName", "currentOCName", "customerName",
         "customerName2", "expressShipName", "firstName", "firstname", "fromMemberName", "mbr_FirstName",
         "mbr_Name", "memberName", "name", "reOCName", "remarkName", "restockExpressShipName",
         "returnExpressShipName", "sellerFirstName", "tName", "talkName", "toMemberName", "toOCName", "vname",
         "SpecText", nullptr,
         // titles
         "AAARRRTitle", "AdTitle", "GamesTitle", "GoodsTitle", "JobTitle", "OCTitle", "OptionTitle", "PTitle",
         "PollTitle", "RaffleTitle", "ShipTitle", "TagTitle", "TemplateTitle", "Title", "crowdsTitle",
         "gameTitle", "groupTitle", "rewardTitle", "shareTitle", "tagsTitle", "title", "toOCTitle",
         "urlDetailTitle", nullptr,
         // lines
         "AcceptStation", "Addr", "Address", "AddressLine1", "Area", "CateTag", "City", "OCJob", "OCTag",
         "OptionA", "OptionB", "OptionC", "OptionD", "Position", "Province", "ReAddressLine1", "ReArea",
         "ReCity", "ReProvince", "RecomCate", "RefundAddress", "Tag", "Tags", nullptr,
         // remarks
         "BackedRemark", "CraftRemark", "DesignRemark", "LogisticsRemark", "MaterialRemark", "PrintingRemark",
         "Reason", "Remark", "Remark1", "Remark2", "Reson", "ShippingRemark", "SizeRemark", "THKRemark",
         "WrapRemark", "fail_reason", "remark", nullptr,
         // bodies
         "Brief", "BriefDescription_cn", "Content", "Contents", "LastContent", "MemberSign", "OCDescribe",
         "RaffleBrief", "ReplyContent", "Review", "adContent", "askContents", "content", "contents",
         "description", "Description", "info", "mbr_Brief", "mbr_MemberSign", "package_info", "shareDesc",
         "sign", "vbrief"});
    return keys;
}

// The keys the client reads as amounts of money.
const QSet<QString>& amountKeys() {
    static const QSet<QString> keys = keySet({"AdjustedAmount",
                                              "Amount",
                                              "AmountCan",
                                              "AmountFrozen",
                                              "AmountMax",
                                              "AmountMin",
                                              "CurrentAmount",
                                              "CurrentPayedAmount",
                                              "EnlistAmount",
                                              "EnlistPayAmount",
                                              "IncomeAmount",
                                              "IncomeAmountCan",
                                              "MarginAmount",
                                              "Price",
                                              "PriceLeft",
                                              "PriceRight",
                                              "Price_0",
                                              "RefundAmount",
                                              "RefundPrice",
                                              "RefundPriceMax",
                                              "ShipPrice",
                                              "SpecPrice",
                                              "TotalAmount",
                                              "TotalPay",
                                              "TotalPrice",
                                              "TotalWithdrawalAmount",
                                              "UPrice",
                                              "UPriceLeft",
                                              "UPriceRight",
                                              "WFeeDeductible",
                                              "allIncome",
                                              "amount",
                                              "incomeTotal",
                                              "monthlyIncome",
                                              "outcomeTotal",
                                              "price",
                                              "titleMarginAmount",
                                              "balance",
                                              "frozen",
                                              "withdrawn",
                                              "margin",
                                              "marginDue",
                                              "deductible"});
    return keys;
}

// A count is any key the client reads as one, or named as one ("FansNum", "DynamicTotal",
// "MemberCount") that holds a whole number. The paging keys keep theirs, so that every list
// still loads its rows and they meet the poison too.
bool isCountKey(const QString& key, const QVariant& value) {
    // "TotalMember" and "TotalReview" count only through this list, since the pattern below looks
    // at the end of a key.
    static const QSet<QString> read =
        keySet({"ReplyNum", "ReviewNum", "SellNum", "TotalMember", "TotalReview", "WaitTotal", "cardTotal"});
    // "row_count" would otherwise match the pattern by its ending.
    static const QSet<QString> paging = keySet({"total", "row_count", "total_pages", "page"});
    static const QRegularExpression named(QStringLiteral("(Num|Nums|Total|Count|num|count)$"));
    static const QRegularExpression whole(QStringLiteral("^-?\\d{1,12}$"));
    // Amounts are ruled out before the endings are tried: "incomeTotal" and "outcomeTotal" are
    // money, though they end like a count.
    if (paging.contains(key) || amountKeys().contains(key))
        return false;
    if (!read.contains(key) && !named.match(key).hasMatch())
        return false;
    // The key alone is not enough. An integer passes, and so does a string of 1 to 12 digits with
    // an optional minus, such as "-42"; a double, an empty string or "12.5" does not.
    const int type = value.typeId();
    if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt ||
        type == QMetaType::ULongLong)
        return true;
    return type == QMetaType::QString && whole.match(value.toString()).hasMatch();
}

// A string passes whatever it says, even when empty. A null, a map or a list under an amount key
// fails, so Writer::at walks into it instead of replacing it.
bool isAmountValue(const QVariant& value) {
    const int type = value.typeId();
    return type == QMetaType::QString || type == QMetaType::Int || type == QMetaType::LongLong ||
           type == QMetaType::Double;
}

// Bytes of large values one answer may carry: the client refuses an answer beyond 32 MB whole.
constexpr qint64 kBudget = 24'000'000;

// The state of one pass over one answer. It refers to the Poison without owning it, so the Poison
// must outlive it, and its budget is spent across the whole walk, so a new answer needs a new
// Writer.
struct Writer {
    const Poison& poison;
    PoisonCensus* census = nullptr;
    qint64 budget = kBudget;

    void count(const QString& key, const QVariant& value) {
        if (!census)
            return;
        // A value is counted once at most, with text tried first, then amount, then count. The
        // tests are the ones at() uses, so the census tells how many places a kind could reach.
        if (value.typeId() == QMetaType::QString && textKeys().contains(key))
            ++census->texts;
        else if (amountKeys().contains(key) && isAmountValue(value))
            ++census->amounts;
        else if (isCountKey(key, value))
            ++census->counts;
    }

    // What stands where the poison goes (for a text, of the key's kind): its mark when it has one.
    QVariant written(TextKind kind = TextKind::body) const {
        // Without byKind one value serves every key, and its mark, if any, is at 0. With byKind
        // the text kind is the index, so a title under "texts-5mb" takes marks[1]. Short values
        // have no marks and are returned as they are.
        const int at = poison.byKind.isEmpty() ? 0 : int(kind);
        if (at < poison.marks.size())
            return poison.marks[at];
        return poison.byKind.isEmpty() ? poison.value : poison.byKind[at];
    }

    bool take(const QVariant& value) {
        // Three bytes for each UTF-16 unit is the most UTF-8 can need; plain ASCII is charged
        // three times its real size. One "texts-5mb" text costs 4,999,998, so four fit into the
        // budget and the fifth is refused.
        const qint64 cost = value.typeId() == QMetaType::QString ? value.toString().size() * 3 : 16;
        // Values costing 1000 or less are neither refused nor charged, so the short kinds reach
        // every matching key however long the answer is.
        if (cost > 1000 && budget < cost)
            return false;
        if (cost > 1000)
            budget -= cost;
        return true;
    }

    // Decides by key what becomes of one map entry. The count comes first so that it sees the
    // value before any rewriting. Only strings and numbers are ever replaced; everything else goes
    // through walk, so no nested key is passed over.
    QVariant at(const QString& key, const QVariant& value) {
        count(key, value);
        switch (poison.target) {
        case Poison::Target::texts:
            if (value.typeId() != QMetaType::QString || !textKeys().contains(key))
                return walk(value);
            // U+202E is the right-to-left override. The member's own text stays behind it and
            // grows by one character, so no budget is asked for.
            if (poison.overrides)
                return QString(QChar(0x202E) + value.toString());
            // The cost is taken from `value` although a text of byKind may be written; that holds
            // because both have the same length. When the budget is spent the original text stays.
            return take(poison.value) ? written(textKeys().value(key)) : value;
        case Poison::Target::amounts:
            if (!amountKeys().contains(key) || !isAmountValue(value))
                return walk(value);
            return take(poison.value) ? written() : value;
        case Poison::Target::counts:
            return isCountKey(key, value) ? poison.value : walk(value);
        case Poison::Target::answer:
        case Poison::Target::census:
            return walk(value);
        }
        return value;
    }

    // Calls itself through at() for map entries and directly for list items. The copies detach
    // when written to, so the caller's data is unchanged. A map is visited in key order and depth
    // first, which settles which keys get the large values before the budget runs out.
    QVariant walk(const QVariant& data) {
        if (data.typeId() == QMetaType::QVariantMap) {
            QVariantMap m = data.toMap();
            for (auto it = m.begin(); it != m.end(); ++it)
                it.value() = at(it.key(), it.value());
            return m;
        }
        if (data.typeId() == QMetaType::QVariantList) {
            QVariantList l = data.toList();
            // List items have no key, so a bare string in a list is kept: under "Tags" a string is
            // rewritten, but the strings of a list are not.
            for (QVariant& v : l)
                v = walk(v);
            return l;
        }
        return data;
    }
};

QString repeated(const QString& unit, int times) {
    QString out;
    out.reserve(unit.size() * times);
    for (int i = 0; i < times; ++i)
        out += unit;
    return out;
}

const QString kPadding = QStringLiteral("Padding");

} // namespace

// Feeds the option's help text only; poisonOfName does not consult it, so a new kind has to be
// added in both places.
QStringList poisonNames() {
    QStringList out;
    for (const char* name : {"texts-5mb", "texts-100k", "emoji-10k", "overrides", "amount-empty",
                             "amount-null", "amount-abc", "amount-minus1", "amount-1e400", "amount-nines",
                             "amount-nan", "amounts-5mb", "count-abc", "count-null", "answer-10mb", "census"})
        out << QString::fromUtf8(name);
    return out;
}

namespace {

std::optional<Poison> poisonOfName(const QString& name) {
    using T = Poison::Target;
    const auto amount = [&](const QVariant& v) { return Poison{name, T::amounts, v}; };
    // `value` is never written for these kinds: its length sets the cost in take() and tells
    // poisonNamed that marks are needed. The texts follow the order of kTextKindMarks, which must
    // stay that of TextKind because written() indexes by it.
    const auto long_ = [&](qsizetype size) {
        Poison p{name, T::texts, QString(size, QChar(u'长'))};
        for (const TextKindMark& m : kTextKindMarks)
            p.byKind << QString(size, QChar(m.unit));
        return p;
    };
    // Five megabytes of UTF-8.
    if (name == QLatin1String("texts-5mb"))
        return long_(5'000'000 / 3);
    // Here the number is of characters, three bytes each in UTF-8, so one text costs 300,000 and
    // 80 fit into an answer.
    if (name == QLatin1String("texts-100k"))
        return long_(100'000);
    // One unit is three emoji of two UTF-16 units each and two joiners, 8 in all, so the text has
    // 80,000 units and costs 240,000: 100 fit into an answer.
    if (name == QLatin1String("emoji-10k"))
        return Poison{name, T::texts, repeated(QString::fromUtf8("👩\u200d👩\u200d👧"), 10'000)};
    if (name == QLatin1String("overrides"))
        return Poison{name, T::texts, {}, true};
    if (name == QLatin1String("amount-empty"))
        return amount(QString(QLatin1String("")));
    if (name == QLatin1String("amount-null"))
        return amount(kavri::json::null());
    if (name == QLatin1String("amount-abc"))
        return amount(QStringLiteral("abc"));
    if (name == QLatin1String("amount-minus1"))
        return amount(QStringLiteral("-1"));
    // Beyond the range of a double, which ends near 1.8e308.
    if (name == QLatin1String("amount-1e400"))
        return amount(QStringLiteral("1e400"));
    // Twenty digits, more than an unsigned 64-bit integer can hold.
    if (name == QLatin1String("amount-nines"))
        return amount(QStringLiteral("99999999999999999999"));
    if (name == QLatin1String("amount-nan"))
        return amount(QStringLiteral("NaN"));
    // Charged as 15,000,000, so only the first amount of an answer gets it.
    if (name == QLatin1String("amounts-5mb"))
        return amount(QString(5'000'000, QLatin1Char('9')));
    if (name == QLatin1String("count-abc"))
        return Poison{name, T::counts, QStringLiteral("abc")};
    if (name == QLatin1String("count-null"))
        return Poison{name, T::counts, kavri::json::null()};
    if (name == QLatin1String("census"))
        return Poison{name, T::census, {}};
    if (name == QLatin1String("answer-10mb"))
        return Poison{name, T::answer, QString(10'000'000, QLatin1Char('x'))};
    return std::nullopt;
}

} // namespace

// Gives nothing for an unknown name. Marks are made only for strings of more than 1000 units; for
// shorter values `marks` and `written` stay empty and the value itself goes into the answer.
std::optional<Poison> poisonNamed(const QString& name) {
    std::optional<Poison> poison = poisonOfName(name);
    if (poison && poison->value.typeId() == QMetaType::QString && poison->value.toString().size() > 1000) {
        // A control character no seed holds: the mark cannot be mistaken for a seeded text.
        const QList<QVariant> values =
            poison->byKind.isEmpty() ? QList<QVariant>{poison->value} : poison->byKind;
        // Both lists grow together, so marks[i] always belongs to written[i]. The closing control
        // character ends the number, so no mark is the beginning of another.
        for (qsizetype i = 0; i < values.size(); ++i) {
            poison->marks << QStringLiteral("\x01poison:") + name + QLatin1Char(':') + QString::number(i) +
                                 QLatin1Char('\x01');
            poison->written << kavri::json::write(values[i]);
        }
    }
    return poison;
}

QVariant poisoned(const QVariant& data, const Poison& poison, PoisonCensus* census) {
    if (census)
        ++census->answers;
    Writer writer{poison, census};
    QVariant out = writer.walk(data);
    // The padding goes in once and past the budget. Data that is not a map has no place for a
    // field and comes back without it; poisonEnvelope tests the opposite condition, so the two
    // together pad an answer exactly once.
    if (poison.target == Poison::Target::answer && out.typeId() == QMetaType::QVariantMap) {
        QVariantMap m = out.toMap();
        m.insert(kPadding, writer.written());
        return m;
    }
    return out;
}

// Changes the envelope in place. A missing "Data" reads as an invalid value, which is no map, so
// such an envelope is padded too.
void poisonEnvelope(QVariantMap& envelope, const Poison& poison) {
    if (poison.target == Poison::Target::answer &&
        envelope.value(QStringLiteral("Data")).typeId() != QMetaType::QVariantMap)
        envelope.insert(kPadding, Writer{poison}.written());
}

QByteArray writePoisoned(const QVariantMap& envelope, const Poison& poison) {
    QByteArray out = kavri::json::write(envelope);
    // Each mark is looked for in its JSON form, quotes and escapes included, and replaced by a
    // complete JSON value, so the result stays well formed. This needs the writer to give a string
    // the same text alone as inside the envelope. Without marks the plain JSON is returned.
    for (qsizetype i = 0; i < poison.marks.size(); ++i)
        out.replace(kavri::json::write(poison.marks[i]), poison.written[i]);
    return out;
}

} // namespace local

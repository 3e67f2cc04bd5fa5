// The wallet's record lists and their totals, from the wallet state: the trade records
// (MINETRANS, MINETRANTOTAL), the balance log (INCOMETRANSACTIONS, INCOMETRANSACTIONTOTAL,
// INCOMETRANSACTIONBARS) and the withdrawals by month (INCOMECASHOUTBYMONTH).
//
// The period filter is the client's: "month" ("2024-3") when it is not empty, else the days
// from "start" to "end" ("2024-3-1", "2024-3-15"), else every record.
#include "wallet_state.h"

namespace local {
namespace {

using seeded::text;
namespace ws = wallet_state;

// "2024-3" or "2024-03" as the month's first and last day; "2024-3-15" as that day twice.
std::optional<std::pair<QDate, QDate>> periodOf(const QString& value) {
    // QStringList::value gives an empty string for a part that isn't there, and toInt then clears
    // its flag, so "" and "2024" both end as no period. The third flag starts true because a month
    // has no day to read.
    const QStringList parts = value.trimmed().split(QLatin1Char('-'));
    bool ok[3] = {false, false, true};
    const int year = parts.value(0).toInt(&ok[0]);
    const int month = parts.value(1).toInt(&ok[1]);
    int day = 0;
    if (parts.size() == 3)
        day = parts.value(2).toInt(&ok[2]);
    if (parts.size() < 2 || parts.size() > 3 || !ok[0] || !ok[1] || !ok[2])
        return std::nullopt;
    // QDate itself rules out what the number checks let through: "2024-13" and "2024-2-30" make an
    // invalid date and so no period.
    const QDate first(year, month, parts.size() == 3 ? day : 1);
    if (!first.isValid())
        return std::nullopt;
    // Stepping to the next month and back one day finds the month's length: "2024-2" gives
    // 2024-03-01, then 2024-02-29.
    return std::make_pair(first, parts.size() == 3 ? first : first.addMonths(1).addDays(-1));
}

// A span of days with both ends included; an end left unset is open, so a period with neither end
// holds every record.
struct RecordPeriod {
    std::optional<QDate> from;
    std::optional<QDate> to;
    bool contains(const QString& time) const {
        // Only the first ten characters are the date, so the " HH:mm" after it plays no part and a
        // record late on the last day still counts.
        const QDate day = QDate::fromString(time.left(10), QStringLiteral("yyyy-MM-dd"));
        // A record whose time can't be read is listed only when no end is set, since it can't be
        // placed against a bound.
        if (!day.isValid())
            return !from && !to;
        return (!from || day >= *from) && (!to || day <= *to);
    }
};

RecordPeriod requestedPeriod(const QVariantMap& params) {
    RecordPeriod p;
    const QString month = text(params, QStringLiteral("month"));
    if (!month.isEmpty()) {
        // A month that is given but unreadable leaves both ends open, and "start" and "end" are
        // still not looked at.
        if (const auto m = periodOf(month)) {
            p.from = m->first;
            p.to = m->second;
        }
        return p;
    }
    if (const auto s = periodOf(text(params, QStringLiteral("start"))))
        p.from = s->first;
    // The end takes the last day of its value, so "2024-3" here reaches 2024-03-31, while as a
    // start it would begin on 2024-03-01.
    if (const auto e = periodOf(text(params, QStringLiteral("end"))))
        p.to = e->second;
    return p;
}

bool inGroup(const QVariantMap& params, const QString& rowGroup) {
    const QString wanted = text(params, QStringLiteral("groupId"));
    return wanted.isEmpty() || wanted == QLatin1String("all") || wanted == rowGroup;
}

// ---- trade records ----

QVariantList tradesFor(CommandContext& c) {
    // The list and the total both draw on this one filter, so the total covers every matching
    // record, not just the page shown.
    const RecordPeriod period = requestedPeriod(c.params);
    QVariantList out;
    for (const QVariant& v :
         ws::rows(c.service, ws::memberUid(c), QStringLiteral("trades"), QStringLiteral("InTimeTitle"))) {
        const QVariantMap row = v.toMap();
        // Trades are grouped by direction: "groupId" is matched against "in" or "out", and any
        // type other than "in" counts as "out", as it does in the total.
        const QString direction = text(row, QStringLiteral("InType")) == QLatin1String("in")
                                      ? QStringLiteral("in")
                                      : QStringLiteral("out");
        if (inGroup(c.params, direction) && period.contains(text(row, QStringLiteral("InTimeTitle"))))
            out.append(row);
    }
    return out;
}

const HandlerRegistration tradeList("MINETRANS", [](CommandContext& c) {
    return CommandReply::ok(seeded::page(tradesFor(c), c.params));
});

QVariantMap totalsOf(qint64 incomeFen, qint64 outcomeFen) {
    QVariantMap data;
    data.insert(QStringLiteral("incomeTotal"), payments::textOf(incomeFen));
    data.insert(QStringLiteral("outcomeTotal"), payments::textOf(outcomeFen));
    return data;
}

const HandlerRegistration tradeTotal("MINETRANTOTAL", [](CommandContext& c) {
    qint64 income = 0;
    qint64 outcome = 0;
    for (const QVariant& v : tradesFor(c)) {
        const QVariantMap row = v.toMap();
        // An amount that can't be read adds nothing. The conditional below picks the variable
        // itself, so the sum goes straight into the chosen side.
        const qint64 fen = payments::fenOf(text(row, QStringLiteral("Amount"))).value_or(0);
        (text(row, QStringLiteral("InType")) == QLatin1String("in") ? income : outcome) += fen;
    }
    return CommandReply::ok(totalsOf(income, outcome));
});

// ---- balance log ----

QVariantList logsFor(CommandContext& c) {
    const RecordPeriod period = requestedPeriod(c.params);
    QVariantList out;
    for (const QVariant& v :
         ws::rows(c.service, ws::memberUid(c), QStringLiteral("logs"), QStringLiteral("time"))) {
        const QVariantMap row = v.toMap();
        if (inGroup(c.params, text(row, QStringLiteral("groupId"))) &&
            period.contains(text(row, QStringLiteral("time"))))
            out.append(row);
    }
    return out;
}

const HandlerRegistration balanceList("INCOMETRANSACTIONS", [](CommandContext& c) {
    return CommandReply::ok(seeded::page(logsFor(c), c.params));
});

const HandlerRegistration balanceTotal("INCOMETRANSACTIONTOTAL", [](CommandContext& c) {
    qint64 income = 0;
    qint64 outcome = 0;
    for (const QVariant& v : logsFor(c)) {
        // The log has no direction field; the sign of "info" decides the side. It is cut off
        // before parsing, so "-45.00" adds 4500 fen to the outcome, which is reported without a
        // sign.
        const QString info = text(v.toMap(), QStringLiteral("info")).trimmed();
        const bool negative = info.startsWith(QLatin1Char('-'));
        const QString digits =
            info.startsWith(QLatin1Char('-')) || info.startsWith(QLatin1Char('+')) ? info.mid(1) : info;
        (negative ? outcome : income) += payments::fenOf(digits).value_or(0);
    }
    return CommandReply::ok(totalsOf(income, outcome));
});

const HandlerRegistration balanceGroups("INCOMETRANSACTIONBARS", [](CommandContext& c) {
    // The empty uid selects the demo member's seed, so the groups are the same for whichever
    // member asks.
    return CommandReply::ok(ws::walletSeed(c.service, {}).value(QStringLiteral("bars")));
});

// ---- withdrawals by month ----

QString monthHeading(const QString& time) {
    const QDate day = QDate::fromString(time.left(10), QStringLiteral("yyyy-MM-dd"));
    return day.isValid() ? day.toString(QStringLiteral("yyyy年MM月")) : time.left(7);
}

// Groups neighbouring rows, which relies on the list being newest first: rows of one month that
// stood apart would form two entries under the same heading.
const HandlerRegistration cashoutMonths("INCOMECASHOUTBYMONTH", [](CommandContext& c) {
    QVariantList months;
    QString current;
    QVariantList rows;
    const auto close = [&] {
        // The first row also differs from the empty heading, and this check keeps that from adding
        // an empty month.
        if (!rows.isEmpty())
            months.append(
                QVariantMap{{QStringLiteral("month"), current}, {QStringLiteral("cashoutMonth"), rows}});
        rows.clear();
    };
    for (const QVariant& v :
         ws::rows(c.service, ws::memberUid(c), QStringLiteral("cashouts"), QStringLiteral("time"))) {
        QVariantMap row = v.toMap();
        const QString month = monthHeading(text(row, QStringLiteral("time")));
        if (month != current) {
            // The finished month must be closed before the heading changes, because the lambda
            // reads it by reference.
            close();
            current = month;
        }
        // The row is a copy, so dropping this key and adding the heading changes the reply but not
        // the stored record.
        row.remove(QStringLiteral("slow"));
        row.insert(QStringLiteral("month"), month);
        rows.append(row);
    }
    // No later row closes the last month, so it is added here.
    close();
    // Pages count months, not withdrawals; a month is never split between two pages.
    return CommandReply::ok(seeded::page(months, c.params));
});

} // namespace
} // namespace local

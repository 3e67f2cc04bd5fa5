#pragma once
// The hostile amounts a page must survive: every amount of a real answer of the local service
// replaced in turn by text that is no amount, by no value, by an amount below the fen and by a
// five-megabyte string. Each page's test says what it shows for each kind.
#include "kavri_app/json/json.h"

#include <QString>
#include <QStringList>
#include <QTextDocumentFragment>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace kavri::testing {

struct HostileAmount {
    enum Kind {
        bad,     // no amount: shown as none, its sign with it
        missing, // no value: the page's own form for none
        tiny,    // below the fen: the amount at the fen, "0.00"
    };
    const char* name;
    QVariant value;
    Kind kind;
};

inline QList<HostileAmount> hostileAmounts() {
    return {
        {"abc", QStringLiteral("abc"), HostileAmount::bad},
        {"empty", QString(), HostileAmount::missing},
        {"-1", QStringLiteral("-1"), HostileAmount::bad},
        {"1e400", QStringLiteral("1e400"), HostileAmount::bad},
        {"20 nines", QStringLiteral("99999999999999999999"), HostileAmount::bad},
        {"0.001", QStringLiteral("0.001"), HostileAmount::tiny},
        {"NaN", QStringLiteral("NaN"), HostileAmount::bad},
        {"null", json::null(), HostileAmount::missing},
        {"5 MB", QString(5'000'000, QLatin1Char('9')), HostileAmount::bad},
    };
}

// `data` with every value under one of `keys`, at any depth, replaced by `value`; with a budget,
// only that many of them, the first ones (so that five-megabyte values keep the answer under the
// request layer's 32 MB bound, which refuses the whole answer beyond it).
inline QVariant withAmounts(const QVariant& data, const QStringList& keys, const QVariant& value,
                            int* budget = nullptr) {
    if (data.typeId() == QMetaType::QVariantMap) {
        QVariantMap m = data.toMap();
        for (auto it = m.begin(); it != m.end(); ++it) {
            if (keys.contains(it.key()) && (!budget || *budget > 0)) {
                it.value() = value;
                if (budget)
                    --*budget;
            } else {
                it.value() = withAmounts(it.value(), keys, value, budget);
            }
        }
        return m;
    }
    if (data.typeId() == QMetaType::QVariantList) {
        QVariantList l = data.toList();
        for (QVariant& v : l)
            v = withAmounts(v, keys, value, budget);
        return l;
    }
    return data;
}

// True for the five-megabyte value.
inline bool isHuge(const QVariant& value) {
    return value.toString().size() > 1'000'000;
}

// The whole answer of a command whose "Data" is `data`.
inline QString answerOf(const QVariant& data) {
    return QString::fromUtf8(json::write(QVariantMap{{QStringLiteral("Result"), 1},
                                                     {QStringLiteral("Message"), QStringLiteral("成功")},
                                                     {QStringLiteral("Data"), data}}));
}

// A label's text as it reads, without its markup.
inline QString plainOf(const QString& text) {
    return QTextDocumentFragment::fromHtml(text).toPlainText();
}

} // namespace kavri::testing

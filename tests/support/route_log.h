#pragma once
// A navigator that keeps the routes it is asked for, with their arguments. A route listed in
// `answers` (or any route, with `answerAll`) hands its value back at once, as a page that closes
// straight away does.
#include "kavri_app/framework/core/navigation.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariantMap>

namespace kavri::testing {

struct RouteLog final : Navigation {
    bool toNamed(const QString& name, const QVariantMap& args, RouteResult onResult) override {
        routes << name;
        arguments << args;
        if (onResult && (answerAll || answers.contains(name)))
            onResult(answers.value(name));
        return true;
    }
    bool offNamed(const QString&, const QVariantMap&) override { return true; }
    bool offAllNamed(const QString&, const QVariantMap&) override { return true; }
    void back(const QVariant& result) override { backs << result; }
    void until(const QString&) override {}
    QString currentRoute() const override { return {}; }
    QStringList stack() const override { return {}; }
    // The last route without its "timeTag" value (the key stays, so its place is checked).
    QString last() const {
        if (routes.isEmpty())
            return {};
        QString r = routes.last();
        const qsizetype at = r.indexOf(QStringLiteral("timeTag="));
        if (at >= 0) {
            const qsizetype end = r.indexOf(u'&', at);
            r.replace(at, (end < 0 ? r.size() : end) - at, QStringLiteral("timeTag=T"));
        }
        return r;
    }
    void clear() {
        routes.clear();
        arguments.clear();
    }
    QStringList routes;
    QList<QVariantMap> arguments;
    QList<QVariant> backs; // what each back() handed over
    QHash<QString, QVariant> answers;
    bool answerAll = false;
};

} // namespace kavri::testing

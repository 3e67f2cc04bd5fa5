/*
 * Notes overlay and navigation requests in lists, in call order, without showing or opening
 * anything, so a test can compare what the code under test asked for.
 */
#pragma once
// Recording stand-ins for the overlay and the navigator, for request-layer tests.
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"

#include <QStringList>

namespace kavri::testing {

class RecordingFeedback final : public Feedback {
public:
    struct Toast {
        QString text;
        ToastKind kind;
    };
    void toast(const QString& text, ToastKind kind) override { toasts.append({text, kind}); }
    void showLoading(const QString& status) override { loadings << status; }
    void dismissLoading() override { ++dismissed; }
    void snackbar(const QString& title, const QString& message) override {
        // The + binds before <<, so title and message go in as one entry: "A" and "B" give "A|B".
        snackbars << title + "|" + message;
    }

    QList<Toast> toasts;
    QStringList snackbars;
    QStringList loadings;
    int dismissed = 0;
};

class RecordingNavigation final : public Navigation {
public:
    bool toNamed(const QString& name, const QVariantMap&, RouteResult) override {
        return record("to " + name);
    }
    bool offNamed(const QString& name, const QVariantMap&) override { return record("off " + name); }
    bool offAllNamed(const QString& name, const QVariantMap&) override { return record("offAll " + name); }
    void back(const QVariant&) override { record("back"); }
    void until(const QString& name) override { record("until " + name); }
    QString currentRoute() const override { return {}; }
    // Stays empty whatever was recorded, so code that reads the stack sees no open page.
    QStringList stack() const override { return {}; }

    QStringList calls;

private:
    // Answers true so that callers carry on as after a successful move. Only the verb and route
    // are kept, as in "off /home"; arguments are dropped.
    bool record(const QString& call) {
        calls << call;
        return true;
    }
};

} // namespace kavri::testing

/*
 * Passes a temporary coroutine lambda to request and checks that its captures can still be read
 * after it has suspended.
 */
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/request/request.h"
#include "support/await.h"

#include <QCoro/QCoroTimer>
#include <QPointer>
#include <gtest/gtest.h>

using namespace kavri;

namespace {
QCoro::Task<void> tinyPause() {
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
}
} // namespace

TEST(RequestWrapper, AnActionsCapturesOutliveItsAwait) {
    QObject owner;
    QPointer<QObject> guard(&owner);
    QString seen;
    const QString text = QStringLiteral("捕获的文本，足够长以便在堆上分配内存");
    kavri::testing::await(request(
        [guard, text, &seen]() -> QCoro::Task<void> {
            // The captures live in the closure object, not in the coroutine frame, so after this
            // suspension the reads below depend on that object's lifetime.
            co_await tinyPause();
            if (guard)
                seen = text;
        },
        true, QStringLiteral("保存中")));
    EXPECT_EQ(seen, text);
}

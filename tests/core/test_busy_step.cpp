// A guarded step of a page's logic: its flag is up for exactly the time of its command, the
// bound followers hear both edges, and a logic gone meanwhile is not written to.
#include "kavri_app/framework/core/busy_step.h"
#include "support/await.h"

#include <QCoro/QCoroTimer>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kavri;

namespace {

class SavingLogic final : public Controller {
public:
    SavingLogic() {
        connect(this, &Controller::updated, this, [this](const QStringList& ids) { heard << ids.join(','); });
    }
    QCoro::Task<int> save(QCoro::Task<int> command) {
        return whileBusy(QPointer<SavingLogic>(this), &SavingLogic::saving, {QStringLiteral("saving")},
                         std::move(command));
    }
    bool saving = false;
    QStringList heard;
};

QCoro::Task<int> answerWhen(QTimer* gate, int value) {
    co_await qCoro(gate, &QTimer::timeout);
    co_return value;
}

} // namespace

TEST(BusyStep, TheFlagIsUpForTheCommandAndComesDownOnlyWhileTheLogicExists) {
    QTimer gate;
    gate.setSingleShot(true);
    {
        SavingLogic logic;
        auto step = logic.save(answerWhen(&gate, 7));
        EXPECT_TRUE(logic.saving);
        EXPECT_EQ(logic.heard, QStringList{"saving"});
        gate.start(0);
        EXPECT_EQ(kavri::testing::await(std::move(step)), 7);
        EXPECT_FALSE(logic.saving);
        EXPECT_EQ(logic.heard, (QStringList{"saving", "saving"}));
    }
    // The page closed while its command ran: the answer still arrives, the logic is left alone.
    auto* gone = new SavingLogic;
    auto step = gone->save(answerWhen(&gate, 8));
    delete gone;
    gate.start(0);
    EXPECT_EQ(kavri::testing::await(std::move(step)), 8);
}

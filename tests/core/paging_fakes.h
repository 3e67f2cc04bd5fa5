#pragma once
// A paged list controller whose pages the test hands over, one load at a time.
#include "kavri_app/base/paging_controller.h"
#include "support/local_service_fixture.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QObject>

namespace kavri::testing {

// One load waiting for its answer.
class PendingPage final : public QObject {
    Q_OBJECT
public:
    qint64 askedPage = 0;
    std::optional<PagingData<QVariant>> answer;
    bool consumed = false;
    // Answers and waits until the controller has taken the answer in.
    void answerWith(std::optional<PagingData<QVariant>> a) {
        answer = std::move(a);
        Q_EMIT answered();
        const QPointer<PendingPage> self(this);
        kavri::testing::waitUntil([self] { return !self || self->consumed; }, 2000);
    }
Q_SIGNALS:
    void answered();
};

class TestPagingController final : public PagingController<QVariant> {
public:
    // When set, every load answers at once with the next of these; otherwise it waits.
    std::optional<QList<std::optional<PagingData<QVariant>>>> immediate;
    QList<PendingPage*> pending;
    QList<qint64> askedPages;
    int rebuilds = 0;

    TestPagingController() {
        connect(this, &Controller::updated, this, [this](const QStringList& ids) {
            if (ids.contains(pagingState().refreshId))
                ++rebuilds;
        });
    }

protected:
    std::unique_ptr<PagingState<QVariant>> getState() override {
        return std::make_unique<PagingState<QVariant>>();
    }

    QCoro::Task<std::optional<PagingData<QVariant>>> loadData() override {
        askedPages << pagingState().pageIndex;
        if (immediate) {
            auto next = immediate->isEmpty() ? std::nullopt : immediate->takeFirst();
            pagingState().isFirstLoad = false;
            co_return next;
        }
        // Owned by the application, so that a test can answer after the controller is gone.
        auto* p = new PendingPage;
        p->setParent(QCoreApplication::instance());
        p->askedPage = pagingState().pageIndex;
        pending << p;
        const QPointer<PendingPage> guard(p);
        co_await qCoro(p, &PendingPage::answered);
        if (!guard)
            co_return std::nullopt;
        p->consumed = true;
        co_return p->answer;
    }
};

} // namespace kavri::testing

/*
 * Lets a list test decide when each page arrives. loadData puts a PendingLoad in pending and
 * suspends; the test calls answerWith on it, which resumes the load. numbers builds such answers,
 * and NumberRow shows them while counting rows and binds.
 */
#pragma once
// A paged controller of numbered rows whose loads wait until the test answers them, and a
// row that shows its number at a height that depends on it.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/component/list/paged_list.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QLabel>
#include <QVBoxLayout>

namespace kavri::testing {

class PendingLoad final : public QObject {
    Q_OBJECT
public:
    qint64 page = 0;
    std::optional<PagingData<int>> answer;
    void answerWith(std::optional<PagingData<int>> a) {
        // Stored before the signal, because loadData reads it once answered resumes it.
        answer = std::move(a);
        Q_EMIT answered();
    }
Q_SIGNALS:
    void answered();
};

inline PagingData<int> numbers(int first, int count, std::optional<qint64> totalPages) {
    PagingData<int> p;
    p.rowCount = QString::number(count);
    p.totalPages = totalPages;
    // Set even for count 0, which gives an empty list, not a missing one; numbers(21, 20, 3) holds
    // 21 to 40.
    p.list = QList<int>();
    for (int i = 0; i < count; ++i)
        p.list->append(first + i);
    return p;
}

class NumberListLogic final : public PagingController<int> {
public:
    QList<PendingLoad*> pending;

protected:
    std::unique_ptr<PagingState<int>> getState() override { return std::make_unique<PagingState<int>>(); }
    QCoro::Task<std::optional<PagingData<int>>> loadData() override {
        auto* p = new PendingLoad;
        p->setParent(QCoreApplication::instance());
        p->page = pagingState().pageIndex;
        pending << p;
        const QPointer<PendingLoad> guard(p);
        co_await qCoro(p, &PendingLoad::answered);
        pagingState().isFirstLoad = false;
        // A load deleted during the wait ends like an answer of nullopt.
        if (!guard)
            co_return std::nullopt;
        auto answer = p->answer;
        co_return answer;
    }
};

// 40 px plus 10 per unit of (number mod 5), so rows differ in height.
class NumberRow final : public BoundRow<int> {
public:
    NumberRow() {
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(8, 0, 8, 0);
        _label = new QLabel;
        l->addWidget(_label);
        ++created;
    }
    ~NumberRow() override { --created; }
    void bind(const int& n, int) override {
        number = n;
        _label->setText(QStringLiteral("行 %1").arg(n));
        ++binds;
    }
    // Number 7 gives 60 px; an unbound row has -1, and as -1 % 5 is -1, gives 30.
    QSize sizeHint() const override { return QSize(100, 40 + 10 * (number % 5)); }
    int number = -1;
    // The destructor lowers it, so it counts live rows, while binds only grows; both carry over
    // between tests in one process.
    static inline int created = 0;
    static inline int binds = 0;

private:
    QLabel* _label;
};

} // namespace kavri::testing

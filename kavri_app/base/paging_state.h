#pragma once
// The bookkeeping of one paged list; subclasses add their own filter fields.
#include <QList>
#include <QString>
#include <atomic>

namespace kavri {

template <class T> class PagingState {
public:
    virtual ~PagingState() = default;

    qint64 pageIndex = 1;                     // the page the next load asks for
    bool hasMore = true;                      // a load is skipped while false
    QString total = QStringLiteral("0");      // "row_count" of the last answer
    bool isFirstLoad = true;                  // no page answered yet
    const QString refreshId = newRefreshId(); // the update id the list views rebuild under
    quint64 resets = 0;                       // counts the starts from page 1 (list views re-read)
    quint64 replacements = 0; // counts the refreshes that put records in place (views rebind them)
    QList<T> dataList;

private:
    static QString newRefreshId() {
        static std::atomic<quint64> next{1};
        return QStringLiteral("paging-list-%1").arg(next++);
    }
};

} // namespace kavri

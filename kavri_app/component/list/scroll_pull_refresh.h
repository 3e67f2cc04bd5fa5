#pragma once
// Pull-to-refresh for a page that scrolls one built column (a QScrollArea) rather than a virtual
// list: dragging down, or turning the wheel towards the top, while the column is at its top pulls
// the refresh header over the column's top edge; letting go past the header's height runs the
// refresh, with the header's spinner until it ends and "刷新完成" after it.
#include "kavri_app/component/list/refresh_view.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>

class QAbstractScrollArea;
class QTimer;

namespace kavri {

class ScrollPullRefresh final : public QObject {
    Q_OBJECT
public:
    using Operation = std::function<QCoro::Task<void>()>;

    // Installs the pull on `area` (which owns it).
    static ScrollPullRefresh* attach(QAbstractScrollArea* area, Operation refresh);

    RefreshHeader* header() const { return _header; }
    bool isRefreshing() const { return _refreshing; }
    double pull() const { return _pull; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ScrollPullRefresh(QAbstractScrollArea* area, Operation refresh);
    static QCoro::Task<void> run(QPointer<ScrollPullRefresh> self, Operation refresh);
    bool atTop() const;
    void setPull(double pull);
    void release();
    void place();

    QAbstractScrollArea* _area;
    Operation _refresh;
    RefreshHeader* _header;
    QTimer* _wheelEnd;
    QTimer* _collapse;
    QPoint _last;
    bool _pressed = false;
    bool _pulling = false;
    bool _refreshing = false;
    double _pull = 0;
};

} // namespace kavri

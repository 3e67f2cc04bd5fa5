#pragma once
// Pull-to-refresh and load-more around a VirtualListView: the 60 px header that a pull at the
// top reveals, and the 60 px footer after the last item.
//
// Header: a grey drop with a circular arrow while pulled, a spinner while refreshing, then
// "刷新完成" for 600 ms. Footer: "上拉加载更多", "松开加载更多", "加载中......",
// "~没有更多了~" (or nothing) and a failure text. The operations are coroutines; what they
// report through the RefreshController decides the footer afterwards.
//
// No load-more starts while a refresh or another load runs; a refresh may start during a
// load-more, and the paging controller then drops the load's answer.
#include "kavri_app/base/refresh_controller.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

class QVariantAnimation;

namespace kavri {

class VirtualListView;

enum class RefreshStatus { idle, canRefresh, refreshing, completed };
enum class FooterStatus { idle, canLoading, loading, noMore, failed };

namespace refresh_texts {
inline QString completed() {
    return QStringLiteral("刷新完成");
}
inline QString idle() {
    return QStringLiteral("上拉加载更多");
}
inline QString canLoading() {
    return QStringLiteral("松开加载更多");
}
inline QString loading() {
    return QStringLiteral("加载中......");
}
inline QString noMore() {
    return QStringLiteral("~没有更多了~");
}
inline QString failed() {
    return QStringLiteral("加载失败，点击重试");
}
} // namespace refresh_texts

// The text of the footer in `status`; the end text only when `isShowMore`.
QString footerText(FooterStatus status, bool isShowMore);

struct RefreshOptions {
    bool enablePullDown = true;
    bool isShowMore = true;
};

class RefreshHeader final : public QWidget {
    Q_OBJECT
public:
    explicit RefreshHeader(QWidget* parent = nullptr);
    void setStatus(RefreshStatus status);
    void setPull(double pull);
    RefreshStatus status() const { return _status; }
    static constexpr int kExtent = 60;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RefreshStatus _status = RefreshStatus::idle;
    double _pull = 0;
    double _spin = 0;
    QVariantAnimation* _spinner;
};

// What a footer says while it waits and when letting go would load (a list of chapters says
// "下一章" where a paged list says "更多").
struct FooterTexts {
    QString idle = refresh_texts::idle();
    QString canLoading = refresh_texts::canLoading();
};

class RefreshFooter final : public QWidget {
    Q_OBJECT
public:
    RefreshFooter(bool isShowMore, Qt::Orientation orientation, QWidget* parent = nullptr);
    void setStatus(FooterStatus status);
    void setTexts(FooterTexts texts);
    FooterStatus status() const { return _status; }
    QString text() const;
    static constexpr int kExtent = 60;

Q_SIGNALS:
    void retryRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    FooterStatus _status = FooterStatus::idle;
    bool _isShowMore;
    Qt::Orientation _orientation;
    FooterTexts _texts;
};

class RefreshBehavior final : public QObject {
    Q_OBJECT
public:
    using Operation = std::function<QCoro::Task<void>()>;

    // Installs header and footer on `list` (the list owns this behaviour).
    static RefreshBehavior* attach(VirtualListView* list, Operation loadMore, Operation refresh,
                                   RefreshController* controller, RefreshOptions options = {});

    RefreshStatus headerStatus() const;
    FooterStatus footerStatus() const;
    RefreshHeader* header() const { return _header; }
    RefreshFooter* footer() const { return _footer; }
    // Runs the refresh as if the user had pulled (the header shows its spinner).
    void requestRefresh();
    // Runs a load-more unless one or a refresh is running or nothing more exists.
    void requestLoadMore();
    bool isRefreshing() const { return _refreshing; }
    bool isLoadingMore() const { return _loadingMore; }

Q_SIGNALS:
    void headerStatusChanged(kavri::RefreshStatus status);

private:
    RefreshBehavior(VirtualListView* list, Operation loadMore, Operation refresh,
                    RefreshController* controller, RefreshOptions options);
    static QCoro::Task<void> runRefresh(QPointer<RefreshBehavior> self, Operation op);
    static QCoro::Task<void> runLoadMore(QPointer<RefreshBehavior> self, Operation op);
    void setHeader(RefreshStatus status);
    void onPull(double pull);
    void onRelease(double pull);
    void onControllerChanged();
    void finishRefresh();
    void footerFromController();

    VirtualListView* _list;
    Operation _loadMore;
    Operation _refresh;
    QPointer<RefreshController> _controller;
    RefreshOptions _options;
    RefreshHeader* _header = nullptr;
    RefreshFooter* _footer;
    bool _refreshing = false;
    bool _loadingMore = false;
    int _completedSeen = 0;
    int _collapseTimer = 0;
};

} // namespace kavri

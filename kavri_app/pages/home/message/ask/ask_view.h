#pragma once
// The question box of the message centre: the asks others put to the user's characters and
// the user's asks that were answered, two paged lists with their unread counts on the tabs.
// Answering happens on the ask pages; this page lists, opens and ignores.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/oc_ask_model.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QPointer>
#include <QWidget>

class QStackedWidget;

namespace kavri {

class AskListState final : public PagingState<OcAskModel> {};

// One tab's list; registered under "AskListLogic" + its command.
class AskListLogic final : public PagingController<OcAskModel, AskListState> {
    Q_OBJECT
public:
    static QString tagFor(const QString& command) { return QStringLiteral("AskListLogic") + command; }
    explicit AskListLogic(QString command, QObject* parent = nullptr);
    QString command() const { return _command; }
    // Loads the first page once: when the tab is first shown.
    void ensureLoaded();

protected:
    std::unique_ptr<AskListState> getState() override;
    QCoro::Task<std::optional<PagingData<OcAskModel>>> loadData() override;

private:
    QString _command;
    bool _started = false;
};

class AskLogic final : public Controller {
    Q_OBJECT
public:
    static inline const QString kReceived = QStringLiteral("PAGERECEIPTASKS");
    static inline const QString kReplied = QStringLiteral("PAGEREPLIEDASKS");

    explicit AskLogic(int initialIndex = 0, QObject* parent = nullptr);
    static std::unique_ptr<AskLogic> fromRoute(const RouteInfo& route);
    // Registers the page's controller and both lists' controllers.
    static void bind(const RouteInfo& route);

    void onInit() override;
    void onClose() override;

    int initialIndex() const { return _initialIndex; }
    QString receivedCount() const { return _received; }
    QString repliedCount() const { return _replied; }

    QCoro::Task<void> loadNum();
    // Drops a received ask; the received list then reloads from its first page.
    QCoro::Task<bool> ignore(QString askId);

private:
    int _initialIndex;
    QString _received = QStringLiteral("0");
    QString _replied = QStringLiteral("0");
    EventSubscription _subscription;
};

class AskTabBar;

class AskView final : public QWidget {
    Q_OBJECT
public:
    explicit AskView(AskLogic* logic, QWidget* parent = nullptr);
    int currentIndex() const;
    void setCurrentIndex(int index);
    AskTabBar* tabBar() const { return _tabs; }
    // The detail route of a row: by "id" in the received list, by "AskId" in the replied one.
    static QString detailRoute(const OcAskModel& ask, bool received, qint64 nowMs);

private:
    QPointer<AskLogic> _logic;
    AskTabBar* _tabs;
    QStackedWidget* _pages;
};

// The two tab labels with their count badges and the short red bar under the selected one.
class AskTabBar final : public QWidget {
    Q_OBJECT
public:
    explicit AskTabBar(QWidget* parent = nullptr);
    void setCounts(const QString& received, const QString& replied);
    void setCurrent(int index);
    int current() const { return _current; }
    // Whether tab i shows its badge (a count other than "0").
    bool badgeShown(int i) const;
    QRect tabRect(int i) const;
    QSize sizeHint() const override;

Q_SIGNALS:
    void tapped(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString _counts[2] = {QStringLiteral("0"), QStringLiteral("0")};
    int _current = 0;
};

} // namespace kavri

/*
 * Declares, for each of the two pages, a widget, a small controller holding the selected tab
 * index, and a paging controller that is created once per kind. The widget keeps only a guarded
 * pointer to the index controller and does not hold the paging controllers, which its lists look
 * up by tag. A change of index travels from the controller to the widget, never straight from
 * strip to stack.
 */
#pragma once
// The two tabbed sponsorship lists: "我的发电" ("/creatorDonation/subscribe"), the member's
// subscriptions by kind (monthly, one-off, expired; PAGEMINESUBSCRIBE), and "收到的发电"
// ("/creatorDonation/received"), the sponsorships received (all, monthly, one-off;
// PAGEGETMETIPPING). Each tab's list is its own controller, tagged by its kind.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/page_get_me_tipping_model.h"
#include "kavri_app/models/page_sent_ta_tipping_model.h"

#include <QPointer>
#include <QWidget>

class QStackedWidget;

namespace kavri {

class VipTabStrip;

class SubscribeTippingTabLogic final : public PagingController<PageSentTaTippingModel> {
    Q_OBJECT
public:
    explicit SubscribeTippingTabLogic(QString kind = QStringLiteral("monthly")) : _kind(std::move(kind)) {}
    void onInit() override;
    const QString& kind() const { return _kind; }
    // The binding and the list must both build the tag here, or the list will not find its
    // controller. For "alone" it gives "SubscribeTippingTabLogic_alone".
    static QString tagOf(const QString& kind) { return QStringLiteral("SubscribeTippingTabLogic_") + kind; }

protected:
    std::unique_ptr<PagingState<PageSentTaTippingModel>> getState() override;
    QCoro::Task<std::optional<PagingData<PageSentTaTippingModel>>> loadData() override;

private:
    // Fixed at construction and sent as the "cate" parameter with each page request.
    QString _kind;
};

class SubscribeTippingLogic final : public Controller {
    Q_OBJECT
public:
    int tab() const { return _tab; }
    void setTab(int index);

private:
    // Zero-based index into the tab strip and the stack; 0 matches the page a new stack shows
    // first.
    int _tab = 0;
};

class ReceivedTippingTabLogic final : public PagingController<PageGetMeTippingModel> {
    Q_OBJECT
public:
    explicit ReceivedTippingTabLogic(QString kind = QStringLiteral("all")) : _kind(std::move(kind)) {}
    void onInit() override;
    const QString& kind() const { return _kind; }
    // The class name in front keeps "monthly" here distinct from the "monthly" controller of the
    // other page.
    static QString tagOf(const QString& kind) { return QStringLiteral("ReceivedTippingTabLogic_") + kind; }

protected:
    std::unique_ptr<PagingState<PageGetMeTippingModel>> getState() override;
    QCoro::Task<std::optional<PagingData<PageGetMeTippingModel>>> loadData() override;

private:
    QString _kind;
};

class ReceivedTippingLogic final : public Controller {
    Q_OBJECT
public:
    int currentIndex() const { return _index; }
    // A tab button: the page view jumps there at once.
    void jumpToPage(int index);
    // The page view moved (a swipe).
    void onPageChanged(int index);

private:
    int _index = 0;
};

class SubscribeTippingView final : public QWidget {
    Q_OBJECT
public:
    explicit SubscribeTippingView(SubscribeTippingLogic* logic, QWidget* parent = nullptr);
    VipTabStrip* tabs() const { return _tabs; }
    QStackedWidget* pages() const { return _pages; }

private:
    // Turns null when the controller is destroyed, so callbacks test it before use.
    QPointer<SubscribeTippingLogic> _logic;
    // The strip and the stack are created with this widget as parent, so Qt deletes them with it.
    VipTabStrip* _tabs;
    QStackedWidget* _pages;
};

class ReceivedTippingView final : public QWidget {
    Q_OBJECT
public:
    explicit ReceivedTippingView(ReceivedTippingLogic* logic, QWidget* parent = nullptr);
    VipTabStrip* tabs() const { return _tabs; }
    QStackedWidget* pages() const { return _pages; }

private:
    QPointer<ReceivedTippingLogic> _logic;
    VipTabStrip* _tabs;
    QStackedWidget* _pages;
};

} // namespace kavri

#pragma once
// "我的物品" ("/dress_main/prop?index="): the member's prop cards ("我的体验卡"), each used for
// oneself (a VIP voucher or an OC showcase card after a question, a design card for a chosen OC)
// or, several at once, given to a friend chosen on "/dress_main/prop/share"; and the records
// ("历史记录") of cards used, received and given.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/page_mine_cards_entity.h"
#include "kavri_app/models/page_mine_get_cards_entity.h"
#include "kavri_app/models/page_mine_share_cards_entity.h"
#include "kavri_app/models/page_mine_used_cards_entity.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

class QLabel;
class QStackedWidget;

namespace kavri {

namespace wardrobe {
class WardrobeTabs;
}

class DressMinePropLogic final : public Controller {
    Q_OBJECT
public:
    explicit DressMinePropLogic(const RouteInfo& route);
    const QStringList& tabs() const { return _tabs; }
    int tab() const { return _tab; }
    void setTab(int index);

private:
    QStringList _tabs{QStringLiteral("我的体验卡"), QStringLiteral("历史记录")};
    int _tab = 0;
};

// How a card is used, by its "Cate".
enum class PropCardKind { Voucher, Design, Showcase };
PropCardKind propCardKind(const PageMineCardsEntity& card);
// The question before a voucher or a showcase card is used.
QString propUseQuestion(PropCardKind kind);

class DressMinePropExperienceCardLogic final : public PagingController<PageMineCardsEntity> {
    Q_OBJECT
public:
    void onInit() override;

    // The server's number of cards ("row_count"; 0 when absent or no number).
    qint64 cardCount() const;
    // "我的分享卡（" + cards not selected + "）".
    QString heading() const;

    void updateSelectedList(const QString& id, const QString& title);
    bool isSelected(const QString& id) const { return _selectedIds.contains(id); }
    const QStringList& selectedIds() const { return _selectedIds; }
    // Card id to title, for the friend chooser.
    QVariantMap selection() const;
    QString cardIds() const { return _selectedIds.join(QLatin1Char(',')); }

    bool isExpanded(const QString& id) const { return _expanded.contains(id); }
    void toggleExpanded(const QString& id);

    // One use or gift at a time: a second tap meanwhile sends nothing.
    bool busy() const { return _busy; }
    QCoro::Task<bool> shareCards(QString memberId);
    QCoro::Task<bool> usedCards(QString cardId, bool isVip);
    QCoro::Task<bool> usedDressCards(QString cardId, QString ocId);

signals:
    // An OC showcase card was used: the OC creation page opens.
    void showcaseUsed();

protected:
    std::unique_ptr<PagingState<PageMineCardsEntity>> getState() override;
    QCoro::Task<std::optional<PagingData<PageMineCardsEntity>>> loadData() override;

private:
    QStringList _selectedIds;
    QHash<QString, QString> _titles;
    QSet<QString> _expanded;
    bool _busy = false;
};

class DressMinePropHistoricalRecordsLogic final : public Controller {
    Q_OBJECT
public:
    int index() const { return _index; }
    void setIndex(int index);

private:
    int _index = 0;
};

// The three record lists; the used and given ones reload on the event of their kind.
class UsageRecordLogic final : public PagingController<PageMineUsedCardsEntity> {
    Q_OBJECT
public:
    void onInit() override;
    void onClose() override;

protected:
    std::unique_ptr<PagingState<PageMineUsedCardsEntity>> getState() override;
    QCoro::Task<std::optional<PagingData<PageMineUsedCardsEntity>>> loadData() override;

private:
    EventSubscription _subscription;
};

class GetRecordLogic final : public PagingController<PageMineGetCardsEntity> {
    Q_OBJECT
public:
    void onInit() override;

protected:
    std::unique_ptr<PagingState<PageMineGetCardsEntity>> getState() override;
    QCoro::Task<std::optional<PagingData<PageMineGetCardsEntity>>> loadData() override;
};

class ShareRecordLogic final : public PagingController<PageMineShareCardsEntity> {
    Q_OBJECT
public:
    void onInit() override;
    void onClose() override;

protected:
    std::unique_ptr<PagingState<PageMineShareCardsEntity>> getState() override;
    QCoro::Task<std::optional<PagingData<PageMineShareCardsEntity>>> loadData() override;

private:
    EventSubscription _subscription;
};

// The grey line under a received or given record.
QString getRecordLine(const PageMineGetCardsEntity& record);
QString shareRecordLine(const PageMineShareCardsEntity& record);

class DressMinePropExperienceCardView final : public QWidget {
    Q_OBJECT
public:
    explicit DressMinePropExperienceCardView(DressMinePropExperienceCardLogic* logic,
                                             QWidget* parent = nullptr);
    // "自己使用" on a card.
    void use(const PageMineCardsEntity& card);
    // "分享给好友".
    void give();
    QLabel* heading() const { return _heading; }
    QWidget* giveButton() const { return _give; }

private:
    void refreshChrome();
    QPointer<DressMinePropExperienceCardLogic> _logic;
    QLabel* _heading;
    QWidget* _give;
};

class DressMinePropHistoricalRecordsView final : public QWidget {
    Q_OBJECT
public:
    DressMinePropHistoricalRecordsView(DressMinePropHistoricalRecordsLogic* logic, QWidget* parent = nullptr);
    QStackedWidget* lists() const { return _lists; }

private:
    QPointer<DressMinePropHistoricalRecordsLogic> _logic;
    QStackedWidget* _lists;
    QList<QWidget*> _pills;
};

class DressMinePropView final : public QWidget {
    Q_OBJECT
public:
    explicit DressMinePropView(DressMinePropLogic* logic, QWidget* parent = nullptr);
    QStackedWidget* pages() const { return _pages; }
    wardrobe::WardrobeTabs* tabBar() const { return _tabs; }

private:
    QPointer<DressMinePropLogic> _logic;
    wardrobe::WardrobeTabs* _tabs;
    QStackedWidget* _pages;
};

} // namespace kavri

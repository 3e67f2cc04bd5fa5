#pragma once
// The member's own view of topics: the feed preferences of "/topic/setting" (columns, goods and
// raffle posts, sold-out goods, the new-content dot) with the followed and blocked topics, and the
// managed and followed topics of "/topic/seeAllTopic". Server-side settings change only once the
// server took them; the device flags are stored at once and handed to the feed.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/topic_list_model.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QCoro/QCoroTask>
#include <optional>

namespace kavri {

namespace topic_setting {
// A topic's shown name: an "OC_<id>_<name>" tag shows its name only, then cut to 14.
QString shownName(const QString& name);
// Whether a new-post count draws its circle: not for "", "null" or "0".
bool showsCount(const std::optional<QString>& count);
// "/topic/detail?id=…&timeTag=…" of a topic.
QString detailRoute(const QString& id);
// The goods-post mode's word: "开启" for "0", "只看关注" for "2", else "关闭".
QString goodsModeText(const QString& mode);
// Clears the count of the topic `id` in `topics`; true when one was found.
bool clearCount(QList<TopicListModel>& topics, const QString& id);
} // namespace topic_setting

class TopicSettingController final : public Controller {
    Q_OBJECT
public:
    static constexpr int kFoldedCount = 8;
    // The update ids of the three answers the page opens with, each shown by a part of its own: the
    // member's preferences, the followed topics and the blocked ones. The parts the member may be
    // using are not built anew for another's answer.
    static inline const QString kPreferences = QStringLiteral("preferences");
    static inline const QString kFollowed = QStringLiteral("followed");
    static inline const QString kBlocked = QStringLiteral("blocked");

    void onInit() override;
    void onClose() override;

    const std::optional<QList<TopicListModel>>& followTopics() const { return _followTopics; }
    const std::optional<QList<TopicListModel>>& blockedTopics() const { return _blockedTopics; }
    bool followFolded() const { return _followFolded; }
    bool blockedFolded() const { return _blockedFolded; }
    bool isSingle() const { return _isSingle; }
    bool showTagRed() const { return _showTagRed; }
    const QString& notFollowGoods() const { return _notFollowGoods; }
    bool isOnSell() const { return _isOnSell; }
    const QString& notFollowRaffle() const { return _notFollowRaffle; }
    bool savingGoods() const { return _savingGoods; }
    bool savingRaffle() const { return _savingRaffle; }
    // The followed topics the page lists now: all, or the first eight while folded.
    QList<TopicListModel> shownFollowTopics() const;

    QCoro::Task<void> getInfo();
    QCoro::Task<void> pullMyFollowData();
    QCoro::Task<void> myUnFollowTalks();

    void setSingle(bool single);
    void setTagRed(bool on);
    void setOnSell(bool on);
    // A mode already set sends nothing.
    QCoro::Task<void> setNotFollowGoods(QString mode);
    QCoro::Task<void> setNotFollowRaffle();
    void setFold();
    void setFollowFold();
    // Opening a topic of either list clears its count there.
    void followClean(const QString& id);

Q_SIGNALS:
    // The member record was read again after a raffle change.
    void infoLoaded();

private:
    void onEvent(const EventbusEntity& e);

    std::optional<QList<TopicListModel>> _followTopics;
    std::optional<QList<TopicListModel>> _blockedTopics;
    bool _followFolded = true;
    bool _blockedFolded = true;
    bool _isSingle = true;
    bool _showTagRed = true;
    QString _notFollowGoods = QStringLiteral("0");
    bool _isOnSell = false;
    QString _notFollowRaffle = QStringLiteral("0");
    bool _savingGoods = false;
    bool _savingRaffle = false;
    int _followLoad = 0;
    EventSubscription _bus;
};

class SeeAllTopicLogic final : public Controller {
    Q_OBJECT
public:
    void onInit() override;
    void onClose() override;

    const QList<TopicListModel>& followTopics() const { return _followTopics; }
    const QList<TopicListModel>& managedTopics() const { return _managedTopics; }

    void loadData();
    QCoro::Task<void> pullMyFollowData();
    QCoro::Task<void> pullMyManagerData();
    void followClean(const QString& id);

private:
    QList<TopicListModel> _followTopics;
    QList<TopicListModel> _managedTopics;
    int _followLoad = 0;
    EventSubscription _bus;
};

// Every topic ("TALKTOP" without a keyword), which the preference route offers to whoever asks.
class TopicAddListsState final : public PagingState<TopicListModel> {};
class TopicAddListsController final : public PagingController<TopicListModel, TopicAddListsState> {
    Q_OBJECT

protected:
    std::unique_ptr<TopicAddListsState> getState() override;
    QCoro::Task<std::optional<PagingData<TopicListModel>>> loadData() override;
};

} // namespace kavri

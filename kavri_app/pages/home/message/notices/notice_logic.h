#pragma once
// The logic of the notification lists (likes, replies, mentions, new followers, system
// notices), of the replies-and-mentions page with its two unread counts, and of the official
// announcements. Every finished load tells the other pages to reload their counters.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/message_new_entity.h"
#include "kavri_app/models/message_receivedup_model.h"
#include "kavri_app/models/office_push_model.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

namespace kavri {

class MessageListState final : public PagingState<MessageReceivedUpModel> {};

class MessageListController final : public PagingController<MessageReceivedUpModel, MessageListState> {
    Q_OBJECT
public:
    explicit MessageListController(QString type = {});
    // The controller of one tab of the replies-and-mentions page.
    static std::unique_ptr<MessageListController> temp(const QString& type);

    // "收到的赞", "回复我的", "新增关注", "系统通知"; empty for "atmine" and unknown types.
    static QString titleFor(const QString& type);
    // The list command; an unknown type reads the system notices.
    static QString commandFor(const QString& type);

    void onInit() override;
    const QString& type() const { return _type; }
    const QString& title() const { return _title; }

protected:
    std::unique_ptr<MessageListState> getState() override;
    QCoro::Task<std::optional<PagingData<MessageReceivedUpModel>>> loadData() override;

private:
    QString _title;

    QString _type;
};

class ReviewAndAtLogic final : public Controller {
    Q_OBJECT
public:
    // index: the route's "index" text; only "1" opens on the mentions tab.
    explicit ReviewAndAtLogic(const QString& index = {});
    static int tabIndexFor(const QString& index);

    void onInit() override;
    void onClose() override;
    QCoro::Task<void> loadNum();
    int initialIndex() const { return _initialIndex; }
    const QString& replyCount() const { return _replyCount; }
    const QString& atCount() const { return _atCount; }
    const std::optional<MessageNewEntity>& messageNew() const { return _messageNew; }

private:
    int _initialIndex = 0;
    QString _replyCount = QStringLiteral("0");
    QString _atCount = QStringLiteral("0");
    std::optional<MessageNewEntity> _messageNew;

    EventSubscription _subscription;
};

class OfficePushLogic final : public Controller {
    Q_OBJECT
public:
    void onInit() override;
    QCoro::Task<void> loadData();
    // Whether the item at `index` starts a new date heading.
    static bool startsHeading(const QList<OfficePushEntity>& pushes, int index);
    const QList<OfficePushEntity>& pushes() const { return _pushes; }
    bool loaded() const { return _loaded; }

private:
    QList<OfficePushEntity> _pushes;
    bool _loaded = false;
};

} // namespace kavri

#pragma once
// The message centre's first list: one row per chat partner (plus the question box and the
// official announcements when the server lists them), pin and hide, and the counters of the
// four notification shortcuts. Everything shown comes from the server.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/models/message_list_model.h"
#include "kavri_app/models/message_new_entity.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

namespace kavri {

class MessageIndexController final : public PagingController<MessageListModel> {
    Q_OBJECT
public:
    static inline const QString kInfoId = QStringLiteral("message-info");

    void onInit() override;
    void onReady() override;
    void onClose() override;

    // Reloads the counters (MSGFLAG); only the shortcut bar rebuilds.
    QCoro::Task<void> pullData();
    QCoro::Task<bool> topMsgList(QString memberId, QString isTop);
    QCoro::Task<bool> doHideMsgList(QString memberId);
    void onEvent(const EventbusEntity& event);
    const std::optional<MessageNewEntity>& messageNew() const { return _messageNew; }

protected:
    std::unique_ptr<PagingState<MessageListModel>> getState() override;
    QCoro::Task<std::optional<PagingData<MessageListModel>>> loadData() override;

private:
    std::optional<MessageNewEntity> _messageNew;

    QCoro::Task<void> start();
    EventSubscription _subscription;
};

} // namespace kavri

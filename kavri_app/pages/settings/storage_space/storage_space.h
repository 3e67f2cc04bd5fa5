#pragma once
// "/settings/storageSpace" ("存储空间"): the space the account's chat store takes (the database
// and the downloaded chat images) and the caches (the picture cache and the program's own
// temporary files), each measured off the UI thread; "清理" empties the caches, "管理" leads to
// "/settings/clearChatRecords" ("清理聊天记录"), where chosen conversations lose their local
// records and leave the member's conversation list on the server.
#include "kavri_app/framework/core/controller.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

class QLabel;

namespace kavri {

class ChatRecordAdapter;
class VirtualListView;

class StorageSpaceLogic final : public Controller {
    Q_OBJECT
public:
    void onInit() override;

    qint64 chatSize() const { return _chatSize; }
    qint64 cacheSize() const { return _cacheSize; }
    bool clearing() const { return _clearing; }
    // Whether a figure has arrived once (until then the page shows it is being measured).
    bool chatMeasured() const { return _chatMeasured; }
    bool cacheMeasured() const { return _cacheMeasured; }

    // The chat store's bytes, 0 when it holds neither messages nor images or cannot be read.
    QCoro::Task<void> computeChatSize();
    QCoro::Task<void> computeCache();
    // "清除缓存": one run at a time, under "清除中...".
    QCoro::Task<void> removeCache();

    static inline const QString kChatId = QStringLiteral("chat");
    static inline const QString kCacheId = QStringLiteral("cache");

private:
    qint64 _chatSize = 0;
    qint64 _cacheSize = 0;
    bool _clearing = false;
    bool _chatMeasured = false;
    bool _cacheMeasured = false;
    quint64 _chatRuns = 0; // a later measurement wins over one still under way
};

class StorageSpaceView final : public QWidget {
    Q_OBJECT
public:
    explicit StorageSpaceView(StorageSpaceLogic* logic, QWidget* parent = nullptr);
    // The cache confirmation sheet.
    static QWidget* bottomConfirm(StorageSpaceLogic* logic, std::function<void()> close);

private:
    QWidget* itemWidget(const QString& title, const QString& id, const QString& description, QWidget* action);
    QPointer<StorageSpaceLogic> _logic;
};

// One listed conversation of the chat-record page.
struct ChatRecordItem {
    QString conversationId;
    QString targetUid;
    QString name;   // the user id until the server names the member
    QString avatar; // empty until the server gives one
    bool selected = false;
    qint64 imageSize = 0;
    qint64 messageCount = 0;
};

class ClearChatRecordsLogic final : public Controller {
    Q_OBJECT
public:
    void onInit() override;

    bool allSelected() const { return _allSelected; }
    bool loading() const { return _loading; }
    bool deleting() const { return _deleting; }
    const QList<ChatRecordItem>& records() const { return _records; }
    // How many loads have started; a view lays its list out again when this moves.
    quint64 loadCount() const { return _loads; }

    QCoro::Task<void> loadChatRecords();
    void setIsSelected(int index);
    void setAllSelected();
    // The bytes of cached images of the chosen conversations.
    qint64 getSize() const;
    // "删除": every chosen conversation is tried in turn; the overlay always goes, a failure is
    // said, and the store gives back the space it freed.
    QCoro::Task<void> removeRecords();

Q_SIGNALS:
    // A deletion run ended (whatever happened to each conversation).
    void recordsRemoved(int failed);

private:
    static QCoro::Task<QList<ChatRecordItem>> readRecords();

    bool _allSelected = false;
    bool _loading = true;
    bool _deleting = false;
    QList<ChatRecordItem> _records;
    quint64 _loads = 0;
};

class ClearChatRecordsView final : public QWidget {
    Q_OBJECT
public:
    explicit ClearChatRecordsView(ClearChatRecordsLogic* logic, QWidget* parent = nullptr);
    ~ClearChatRecordsView() override;
    // "删除": nothing chosen says so; otherwise the question, then the deletion.
    void askToDelete();

private:
    void rebuild();
    QWidget* chatRecordsItemWidget(const ChatRecordItem& item, int index);
    QPointer<ClearChatRecordsLogic> _logic;
    std::unique_ptr<ChatRecordAdapter> _adapter;
    VirtualListView* _list = nullptr;
    quint64 _shownLoad = 0;
    QWidget* _body = nullptr;
    QLabel* _allLabel = nullptr;
    QLabel* _freed = nullptr;
};

} // namespace kavri

#pragma once
// A topic's clock-in settings: the switch, and the rewards clocking in earns, stickers by days on a
// super topic and the manager's OC designs by intimacy level on an OC topic. Every change shows
// only after the server took it.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/component/util/character_limit.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/manage_oc_design_model.h"
#include "kavri_app/models/topic_stickers_model.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <memory>

namespace kavri {

class TopicRewardLogic final : public Controller {
    Q_OBJECT
public:
    TopicRewardLogic(QString tid, QString isSignIn);
    static std::unique_ptr<TopicRewardLogic> fromRoute(const RouteInfo& route);
    static QString tagFor(const QString& tid) { return QStringLiteral("TopicRewardLogic") + tid; }

    const QString& tid() const { return _tid; }
    const QString& isSignIn() const { return _isSignIn; }
    bool busy() const { return _switching; }
    bool deleting(const QString& id) const { return _deleting.contains(id); }

    // Each answers whether the server said yes.
    QCoro::Task<bool> doTopicSignIn();
    QCoro::Task<bool> addOCReward(QString designId);
    QCoro::Task<bool> deleteOCReward(QString designId);
    QCoro::Task<bool> deleteTopicStickers(QString stickerId);

private:
    static QCoro::Task<bool> switchSignIn(QPointer<TopicRewardLogic> self);
    static QCoro::Task<bool> removeReward(QPointer<TopicRewardLogic> self, QString id, bool sticker);
    static QCoro::Task<bool> addReward(QPointer<TopicRewardLogic> self, QString id);

    QString _tid;
    QString _isSignIn;
    bool _switching = false;
    QSet<QString> _deleting;
    QSet<QString> _adding;
};

class SuperTopicRewardState final : public PagingState<TopicStickersModel> {};

class SuperTopicRewardLogic final : public PagingController<TopicStickersModel, SuperTopicRewardState> {
    Q_OBJECT
public:
    explicit SuperTopicRewardLogic(QString tid) : _tid(std::move(tid)) {}
    static QString tagFor(const QString& tid) { return QStringLiteral("SuperTopicRewardLogic") + tid; }
    const QString& tid() const { return _tid; }
    void onInit() override;

protected:
    std::unique_ptr<SuperTopicRewardState> getState() override;
    QCoro::Task<std::optional<PagingData<TopicStickersModel>>> loadData() override;

private:
    QString _tid;
};

class OCTopicRewardState final : public PagingState<ManageOcDesignModel> {};

// The designs set as the topic's rewards ("TIPICOCDESIGN"), or those its manager can add
// ("TIPICOCMEDESIGN").
class OCTopicRewardLogic final : public PagingController<ManageOcDesignModel, OCTopicRewardState> {
    Q_OBJECT
public:
    OCTopicRewardLogic(QString tid, QString command = QStringLiteral("TIPICOCDESIGN"))
        : _tid(std::move(tid)), _command(std::move(command)) {}
    static QString rewardsTag(const QString& tid) { return QStringLiteral("OCTopicRewardLogic") + tid; }
    static QString choicesTag(const QString& tid) { return QStringLiteral("AddOCTopicRewardView") + tid; }
    const QString& tid() const { return _tid; }
    const QString& command() const { return _command; }
    // The first page loads as soon as the list is made.
    void onInit() override;

protected:
    std::unique_ptr<OCTopicRewardState> getState() override;
    QCoro::Task<std::optional<PagingData<ManageOcDesignModel>>> loadData() override;

private:
    QString _tid;
    QString _command;
};

// The sticker reward editor's values and its save; `sticker` set when one is edited.
class StickerRewardForm final : public QObject {
    Q_OBJECT
public:
    StickerRewardForm(QString tid, std::optional<TopicStickersModel> sticker, QObject* parent = nullptr);
    // "1天" … "30天", "60天", "90天", "120天".
    static QStringList dayOptions();

    const QString& tid() const { return _tid; }
    const QString& sid() const { return _sid; }
    const QString& name() const { return _name; }
    const QString& banner() const { return _banner; }
    const QString& signInDay() const { return _signInDay; }
    const QString& dayLabel() const { return _dayLabel; }
    int nameLength() const { return int(characterCount(_name)); }
    bool uploading() const { return _uploading; }
    bool saving() const { return _saving; }

    void setName(const QString& name);
    void clearBanner();
    // A choice of the day picker: "60天" stores "60".
    void chooseDay(const QString& label);
    // Picks a file and stores it as the sticker's picture.
    QCoro::Task<void> pickBanner();
    QCoro::Task<void> uploadBanner(QString path);
    // What the save sends.
    QVariantMap fields() const;
    // Checks and sends; answers whether the server took it.
    QCoro::Task<bool> save();

Q_SIGNALS:
    void changed();
    void saved();

private:
    static QCoro::Task<void> upload(QPointer<StickerRewardForm> self, QString path);
    static QCoro::Task<bool> send(QPointer<StickerRewardForm> self);

    QString _tid;
    QString _sid;
    QString _name;
    QString _banner;
    QString _signInDay = QStringLiteral("1");
    QString _dayLabel = QStringLiteral("1天");
    bool _uploading = false;
    bool _saving = false;
};

} // namespace kavri

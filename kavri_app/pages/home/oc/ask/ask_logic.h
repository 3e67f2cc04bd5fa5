#pragma once
// Asks put to an OC: the OC's list "/oc/ask", one ask with its two reply lists "/oc/ask/detail",
// the reply form "/oc/ask/reply" and the form that puts a new ask "/publish/ask". Every delete,
// like, reply and publish shows its effect only after the server took it, and a list reloads
// through the events the others emit.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/oc_ask_model.h"
#include "kavri_app/models/oc_reply_model.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QCoro/QCoroTask>
#include <optional>

class QWidget;

namespace kavri {

class UploadSlots;

struct OCAskState : PagingState<OcAskModel> {};
struct AskDetailReplyListState : PagingState<OcReplyModel> {};

class OCAskLogic final : public PagingController<OcAskModel, OCAskState> {
    Q_OBJECT
public:
    explicit OCAskLogic(const RouteInfo& route = {});
    static QString tagFor(const RouteInfo& route);
    void onInit() override;
    const QString& name() const { return _name; }
    const QString& ocID() const { return _ocID; }
    bool isOneself() const { return _isOneself; }
    QCoro::Task<bool> ocAsksDelete(QString askId);

protected:
    std::unique_ptr<OCAskState> getState() override { return std::make_unique<OCAskState>(); }
    QCoro::Task<std::optional<PagingData<OcAskModel>>> loadData() override;

private:
    QString _name;
    QString _ocID;
    bool _isOneself = false;
    EventSubscription _events;
};

class AskDetailReplyListLogic final : public PagingController<OcReplyModel, AskDetailReplyListState> {
    Q_OBJECT
public:
    AskDetailReplyListLogic(QString askId, QString sort);
    void onInit() override;
    const QString& sort() const { return _sort; }

protected:
    std::unique_ptr<AskDetailReplyListState> getState() override {
        return std::make_unique<AskDetailReplyListState>();
    }
    QCoro::Task<std::optional<PagingData<OcReplyModel>>> loadData() override;

private:
    QString _askId;
    QString _sort;
    EventSubscription _events;
};

class AskDetailLogic final : public Controller {
    Q_OBJECT
public:
    explicit AskDetailLogic(const RouteInfo& route = {});
    static QString tagFor(const RouteInfo& route);
    void onInit() override;

    const QString& askId() const { return _askId; }
    const QString& timeTag() const { return _timeTag; }
    const std::optional<OcAskModel>& ask() const { return _ask; }
    const QString& askText() const { return _askText; }
    // "(共3条)"; a missing count is 0.
    QString replyCountText() const;
    QString replyListTag(const QString& sort) const;
    bool isOwner() const;
    bool isAsker() const;

    QCoro::Task<void> loadData();
    // Leaves the page once, after the server said yes.
    QCoro::Task<bool> ocAsksDelete(const QWidget* context);
    QCoro::Task<bool> ocReplyDelete(QString replyId);
    QCoro::Task<bool> ocReplyLiked(QString replyId);
    QCoro::Task<bool> replyAsk(QString targetId, QString text, QString ocId);

Q_SIGNALS:
    // The ask could not be loaded, or it was deleted: the page leaves.
    void leave();

private:
    QString _askText;
    std::optional<OcAskModel> _ask;
    QString _askId;
    QString _timeTag = QStringLiteral("timeTag");
    bool _left = false;
};

// What "发布" of the reply form refuses, or empty when it may go.
class AskReplyLogic final : public Controller {
    Q_OBJECT
public:
    static constexpr int maxImages = 9;
    explicit AskReplyLogic(const RouteInfo& route = {});

    const QString& askId() const { return _askId; }
    const QString& askContent() const { return _askContent; }
    const QString& isAcceptAll() const { return _isAcceptAll; }
    const QString& isDown() const { return _isDown; }
    const std::optional<QString>& reOCid() const { return _reOCid; }
    const QString& reOCName() const { return _reOCName; }
    UploadSlots* images() const { return _images; }
    const QString& text() const { return _text; }
    bool isSending() const { return _sending; }

    void setText(const QString& text) { _text = text; }
    void setDown();
    void setAcceptAll();
    void setOC(const QString& id, const QString& name);
    void addPicked(const QStringList& files);
    QCoro::Task<void> pickImage();
    void removeImage(int index);
    // What the interaction page handed back: "1" or "0" other than the current type switches it.
    void applyInteraction(const QVariant& chosen);
    // "发布": refused while a picture uploads; only finished pictures go.
    QCoro::Task<bool> addOCReply();
    QVariantMap replyParams() const;
    // The photo viewer's arguments for the stored picture of slot `slotIndex`: every stored picture,
    // from that one on; nothing for a slot that has not finished.
    std::optional<QVariantMap> viewerArguments(int slotIndex) const;

private:
    QString _text;
    QString _askId;
    QString _askContent;
    std::optional<QString> _reOCid;
    QString _isAcceptAll = QStringLiteral("1");
    QString _isDown = QStringLiteral("1");
    QString _reOCName;
    UploadSlots* _images;
    bool _sending = false;
};

class PublishOCAskLogic final : public Controller {
    Q_OBJECT
public:
    static constexpr int maxUnits = 50;
    explicit PublishOCAskLogic(const RouteInfo& route = {});
    const QString& tagName() const { return _tagName; }
    const QString& ocID() const { return _ocID; }
    int textCount() const { return _textCount; }
    const QString& text() const { return _text; }
    bool isSending() const { return _sending; }
    // The field's new text; past 50 units it is cut (never inside a surrogate pair), with a toast.
    // Answers the text the field is to hold.
    QString changeText(const QString& text);
    QCoro::Task<bool> saveOCAsks();

private:
    QString _text;
    QString _tagName;
    QString _ocID;
    int _textCount = 0;
    bool _sending = false;
};

// The first `limit` UTF-16 units of text, one less when that would split a surrogate pair.
QString cutToUnits(const QString& text, int limit);

} // namespace kavri

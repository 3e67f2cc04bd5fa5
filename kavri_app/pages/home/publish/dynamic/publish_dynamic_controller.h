#pragma once
// The new post: started from the route (a tag, a crowdfunding campaign, the stored draft with
// "isNew=1"), sent with its vote, raffle and campaign, and kept as the one local draft when the
// user leaves it with "临时保存".
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/local_dynamic_entity.h"
#include "kavri_app/pages/home/publish/composer/composer_logic.h"

#include <memory>

namespace kavri {

class PublishDynamicController final : public ComposerLogic {
    Q_OBJECT
public:
    explicit PublishDynamicController(const RouteInfo& route = {});

    void onInit() override;
    void onClose() override;
    const QString& tags() const { return _tags; }
    const QString& crowdId() const { return _crowdId; }
    const QString& crowdTitle() const { return _crowdTitle; }
    const QString& crowdUrl() const { return _crowdUrl; }
    const QString& crowdPrice() const { return _crowdPrice; }
    const QString& crowdProgress() const { return _crowdProgress; }

    // Whether leaving asks first: something typed (spaces count), a video cover or a picture.
    bool hasContent() const;
    // The draft as the composer holds it now.
    LocalDynamicEntity draft() const;
    // "临时保存": true once the draft is in the preferences (its pictures in their folder).
    QCoro::Task<bool> storeDraft();
    // "放弃编辑": no draft is offered later.
    void discardDraft();
    // The stored draft applied; done once (by onInit when the route says "isNew=1").
    QCoro::Task<void> restoreDraft();
    bool isRestoring() const { return _restoring; }
    // While the user works, the draft is kept in its slot after each short pause, so a crash or a
    // kill loses at most the last moments; only a composer that owns the slot does so (opened for
    // the draft, or while the slot is empty), so it never replaces a draft it did not show.
    bool keepsDraftWhileTyping() const { return _keep && _keep->owns; }
    static constexpr int kKeepPauseMs = 1500;

protected:
    void addParams(QVariantMap& params, const std::optional<QString>& mediaPath,
                   const std::optional<QString>& coverPath) const override;
    std::function<void()> takenAction() const override;
    QStringList extraTags() const override;
    void textEdited() override;

private:
    QString _tags;
    QString _crowdId;
    QString _crowdTitle;
    QString _crowdUrl;
    QString _crowdPrice;
    QString _crowdProgress;

    static QCoro::Task<void> start(QPointer<PublishDynamicController> self, bool restore);
    static QCoro::Task<bool> store(QPointer<PublishDynamicController> self);
    static QCoro::Task<void> restore(QPointer<PublishDynamicController> self);
    void apply(const LocalDynamicEntity& draft);

    // Keeping while typing: shared with a send that may outlive the composer, which ends it.
    struct Keeping {
        bool owns = false;
        bool ended = false; // discarded or posted: the slot is not written again
        bool running = false;
        bool again = false; // changed while a keep was running
        int timer = 0;
    };
    void keepSoon();
    static QCoro::Task<void> keepNow(QPointer<PublishDynamicController> self);
    static void endKeeping(const std::shared_ptr<Keeping>& keep);

    RouteInfo _route;
    bool _restoring = false;
    std::shared_ptr<Keeping> _keep = std::make_shared<Keeping>();
};

} // namespace kavri

#pragma once
// A paged list of one OC's stories. One class serves the story wall "/oc/story", the story tab of
// the OC's detail page, the OC topic's story tab, the topic owner's story management and the
// drafts page; they differ in tag, OC id and command ("OCTAGSTORYWALL", "OCTAGSTORYMANAGE",
// "OCSTORYDRAFT"), which the registering code sets before the list is first used.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/oc_story_model.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QCoro/QCoroTask>

namespace kavri {

struct OCStoryState : PagingState<OcStoryModel> {};

class OCStoryLogic final : public PagingController<OcStoryModel, OCStoryState> {
    Q_OBJECT
public:
    explicit OCStoryLogic(const RouteInfo& route = {});
    static inline const QString wallTag = QStringLiteral("OCStoryLogic_OC");
    static inline const QString draftTag = QStringLiteral("OCStoryDraftLogic_OC");

    void onInit() override;

    const QString& tagName() const { return _tagName; }
    const QString& ocId() const { return _ocId; }
    const QString& timeTag() const { return _timeTag; }
    const QString& command() const { return _command; }
    const QString& keyword() const { return _keyword; }
    void setOcId(const QString& id) { _ocId = id; }
    void setCommand(const QString& command) { _command = command; }
    void setTagName(const QString& name) { _tagName = name; }
    void setTimeTag(const QString& timeTag) { _timeTag = timeTag; }
    // Stores the search keyword and loads again from the first page.
    void setKeyword(const QString& keyword);
    // A like of story `id` changed elsewhere: its loaded copy follows (the like flag and, when
    // the flag changed, the count); nothing when no loaded story has that id.
    bool applyLike(const QString& id, const QString& liked);

protected:
    std::unique_ptr<OCStoryState> getState() override { return std::make_unique<OCStoryState>(); }
    QCoro::Task<std::optional<PagingData<OcStoryModel>>> loadData() override;

private:
    QString _tagName;
    QString _ocId;
    QString _timeTag;
    QString _command = QStringLiteral("OCTAGSTORYWALL");
    QString _keyword;
    // What the route said when the controller was made; onInit keeps what the registering code set.
    QString _routeName;
    QString _routeTimeTag;
    EventSubscription _events;
};

} // namespace kavri

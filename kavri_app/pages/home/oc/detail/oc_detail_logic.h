#pragma once
// One original character's detail page: the character and its design categories, the seven
// tabs and the controllers of the tabs that have one, whether the signed-in member owns it, the
// expanded section of the archive and the scroll that brings it into view, the owner's pin, hide
// and delete, following the character's tag, and the hand-over of the character to the editor.
//
// Several copies can be open at once: the controller and every tab controller are tagged with the
// character's id and the page's time tag. A reload that an older one overtakes never lands.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/info_oc_model.h"
#include "kavri_app/models/oc_design_cate_model.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace kavri {

// The page body's scroll position as the page's view hands it to the controller. Offsets run over
// the folding header first and then the tab's own content, as one range.
class OcDetailScroller : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Laid out, with a scroll range the controller may use.
    virtual bool isAttached() const = 0;
    virtual double offset() const = 0;
    virtual double maxExtent() const = 0;
    // The height that shows below the pinned bar and tab bar.
    virtual double visibleHeight() const = 0;
    // Where the first archive section starts, in the same range as offset().
    virtual double firstSectionTop() const = 0;
    // The top of section `index` and the lower edge of the pinned bars, in the page's own
    // coordinates; nothing while the section is not laid out on screen.
    virtual std::optional<double> sectionTop(int index) const = 0;
    virtual double barsBottom() const = 0;
    // Moves to `target` over `ms` with an ease in and out, then calls `done`.
    virtual void animateTo(double target, int ms, std::function<void()> done) = 0;
};

// What the scroll to an archive section is computed from (page lengths, in pixels).
struct ArchiveScrollGeometry {
    double visibleHeight = 0;   // V: the view below the pinned bars
    double firstSectionTop = 0; // the first section's top in the scroll range
    double offset = 0;          // P: the current position
    double maxExtent = 0;
};

// Where the page scrolls so that section `index` shows: a section that fits and starts in view
// but ends below the bottom edge gets its bottom 20 above that edge, any other its top 20 below the
// bars; clamped to the range. Nothing when a height is missing.
std::optional<double> archiveScrollTarget(const QList<double>& heights, int index,
                                          const ArchiveScrollGeometry& geometry);
// The correction once the section is laid out: a top hidden under the bars (`top` above
// `barsBottom`) comes back 20 below them; nothing when it is not hidden.
std::optional<double> archiveFineTuneTarget(double top, double barsBottom, double offset, double maxExtent);

// How many designs the owner may still make: the categories' counts added up (a missing count is
// 0, and so is one that is no whole number); `previous` when there is no answer or no list.
QString designTotalOf(const std::optional<OcDesignCateModel>& cates, const QString& previous);

// The entries of the "more" menu for the owner or a visitor, above "取消".
enum class OcMenuAction { top, hide, remove, report };
struct OcMenuEntry {
    QString title;
    OcMenuAction action;
};
QList<OcMenuEntry> ocMenuEntries(bool isOwner, const InfoOcModel& model);

class OCDetailLogic final : public Controller {
    Q_OBJECT
public:
    explicit OCDetailLogic(const RouteInfo& route = {});
    static QString tagFor(const QString& id, const QString& timeTag);
    static QString tagFor(const RouteInfo& route);
    // The tag of a tab controller of this page ("OCDetailCreationLogic" + id + time tag).
    QString tabTag(const QString& word) const { return word + _ocId + _timeTag; }

    void onInit() override;
    void onClose() override;

    const QString& ocId() const { return _ocId; }
    const QString& timeTag() const { return _timeTag; }
    const QStringList& tabTitles() const { return _tabTitles; }
    const std::optional<InfoOcModel>& model() const { return _model; }
    bool isOwner() const { return _isOwner; }
    bool isFollowed() const { return _isFollowed; }
    const std::optional<OcDesignCateModel>& designCates() const { return _designCates; }
    const QString& designCount() const { return _designCount; }
    const QString& designName() const { return _designName; }
    int archiveIndex() const { return _archiveIndex; }
    const QList<double>& itemHeights() const { return _itemHeights; }
    int currentTab() const { return _currentTab; }
    void setCurrentTab(int index);
    // "GetRewardTotal" of the design categories, "0" until they are loaded.
    QString rewardTotal() const;

    // Loads the character (unless isInit is false and one is held) and the design categories.
    QCoro::Task<void> initData(bool isInit = true);
    void setArchiveIndex(int index);
    void updateItemHeight(int index, double height);
    // The view's scroll position, kept from the first time the view hands one over.
    void setScroller(OcDetailScroller* scroller);
    OcDetailScroller* scroller() const { return _scroller; }
    // The form map for the editor ("name", "face" ... "profileList", "id" and the four hide flags).
    QVariantMap editArguments() const;
    void edit();
    void setDesignName(const std::optional<QString>& name);

    QCoro::Task<void> doFollow();
    QCoro::Task<void> cancelFollowTopic();
    QCoro::Task<bool> remove();
    QCoro::Task<bool> hideOC();
    QCoro::Task<bool> topOC();
    // Runs one menu entry's command after its confirmation.
    QString confirmText(OcMenuAction action) const;

Q_SIGNALS:
    // The character is gone (it could not be loaded, or it was deleted): the page closes.
    void leave();

private:
    void onEvent(const EventbusEntity& e);
    void registerTabControllers();
    void scrollToSelectedItem();
    void fineTuneScrollPosition(int index);
    QCoro::Task<bool> toggleFlag(bool top);

    QString _ocId;
    QString _timeTag;
    QStringList _tabTitles;
    std::optional<InfoOcModel> _model;
    bool _modelGiven = false;
    bool _isOwner = false;
    bool _isFollowed = true;
    std::optional<OcDesignCateModel> _designCates;
    QString _designCount = QStringLiteral("0");
    QString _designName;
    int _archiveIndex = 0;
    int _currentTab = 0;
    QList<double> _itemHeights;
    QPointer<OcDetailScroller> _scroller;
    EventSubscription _events;
    quint64 _loads = 0; // the newest load; an older load's answers are dropped
    bool _left = false;
};

} // namespace kavri

/*
 * Drives an OC's detail page: it loads the character, registers the controllers of the tabs,
 * scrolls the archive to its chosen section and runs the owner's and follower's actions. A load
 * goes through initData, which stores the character, derives follow state and ownership, notifies
 * the views, and then asks for the design categories. Events from other pages and a finished
 * follow or unfollow start it again, and a load number lets the newest one win. Scrolling works in
 * two passes, first from the heights the views reported, then from the section's measured
 * position. A missing character and a removal share one flag, so the page is told to leave once.
 */
#include "kavri_app/pages/home/oc/detail/oc_detail_logic.h"

#include "kavri_app/component/logic/oc_story_logic.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/models/count.h"
#include "kavri_app/models/request_save_oc_data.h"
#include "kavri_app/pages/home/oc/detail/oc_detail_tab_logics.h"
#include "kavri_app/pages/home/oc/oc_launchers.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/service/api_service_home.h"
#include "kavri_app/service/api_service_oc.h"
#include "kavri_app/service/api_service_topic.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/value_util.h"

#include <QDebug>
#include <algorithm>

namespace kavri {

namespace {

// A flag the server left out counts as "0".
QString ocFlag(const Text& t) {
    const QString v = t.value_or(QString());
    // Anything but "1" is folded to "0" too, so callers deal with two values only.
    return v == QLatin1String("1") ? v : QStringLiteral("0");
}

// An absent text becomes an invalid QVariant, which keeps "not given" apart from a text that is
// given but empty.
QVariant ocValueOrNone(const Text& t) {
    return t ? QVariant(*t) : QVariant();
}

void emitOcEvent(EventKind kind, const QString& ocId) {
    EventBusUtils::instance().emit(EventbusEntity::of(kind, QStringLiteral("1"), ocId));
}

} // namespace

// Estimates where to scroll from the heights of the sections above. With heights 100, 200, 300,
// index 1 and a first section at 50, the section's top is 150. In a view 600 high at offset 0 its
// end at 350 is visible, so the target is 150 - 20 = 130. An index outside the list gives nothing.
std::optional<double> archiveScrollTarget(const QList<double>& heights, int index,
                                          const ArchiveScrollGeometry& g) {
    if (index < 0 || index >= heights.size())
        return std::nullopt;
    double before = 0;
    for (int i = 0; i < index; ++i)
        before += heights.at(i);
    const double h = heights.at(index);
    const double top = g.firstSectionTop + before;
    const double p = g.offset;
    const double v = g.visibleHeight;
    double target = top - 20;
    // A section that fits the view, starts at or below the offset and runs past the lower edge is
    // brought up just far enough to show its end. In the same example with a view 300 high, the
    // end at 350 is cut off, so the target is 150 + 200 - 300 + 20 = 70.
    if (h <= v && top >= p && top + h > p + v)
        target = top + h - v + 20;
    // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when
    // its bounds are reversed.
    return std::clamp(target, 0.0, std::max(0.0, g.maxExtent));
}

// Corrects a section whose top ended up under the bars: with top 80, bars ending at 100 and offset
// 500, the target is 500 - (100 - 80 + 20) = 460. A top level with the bars or below them needs no
// move and gives nothing.
std::optional<double> archiveFineTuneTarget(double top, double barsBottom, double offset, double maxExtent) {
    if (top >= barsBottom)
        return std::nullopt;
    return std::clamp(offset - (barsBottom - top + 20), 0.0, std::max(0.0, maxExtent));
}

// Without an answer or without its category list the previous total stands, so a failed request
// does not wipe the shown number. An empty list is a real answer and gives "0".
QString designTotalOf(const std::optional<OcDesignCateModel>& cates, const QString& previous) {
    if (!cates || !cates->DesignCates)
        return previous;
    qint64 sum = 0;
    for (const DesignCate& c : *cates->DesignCates) {
        bool whole = false;
        // toLongLong accepts the text only if all of it is a number; counts of "3", "x" and a
        // missing one add up to "3".
        const qint64 n = c.count.value_or(QStringLiteral("0")).toLongLong(&whole);
        sum += whole ? n : 0;
    }
    return QString::number(sum);
}

// An ordinary character offers pin, hide and delete. A pinned one offers unpin and delete, a
// hidden one unhide and delete, and if both flags were set only delete would remain.
QList<OcMenuEntry> ocMenuEntries(bool isOwner, const InfoOcModel& m) {
    if (!isOwner)
        return {{QStringLiteral("举报"), OcMenuAction::report}};
    const bool top = ocFlag(m.IsTop) == QLatin1String("1");
    const bool hidden = ocFlag(m.IsHide) == QLatin1String("1");
    QList<OcMenuEntry> out;
    // A hidden character cannot be pinned, and a pinned one cannot be hidden.
    if (!hidden)
        out.append({top ? QStringLiteral("取消置顶") : QStringLiteral("置顶"), OcMenuAction::top});
    if (!top)
        out.append({hidden ? QStringLiteral("取消隐藏") : QStringLiteral("隐藏"), OcMenuAction::hide});
    out.append({QStringLiteral("删除"), OcMenuAction::remove});
    return out;
}

OCDetailLogic::OCDetailLogic(const RouteInfo& route)
    : _ocId(routeParameter(route, QStringLiteral("id"))),
      _timeTag(routeParameter(route, QStringLiteral("timeTag"))),
      _tabTitles({QStringLiteral("档案"), QStringLiteral("活动"), QStringLiteral("故事"),
                  QStringLiteral("作品"), QStringLiteral("打榜"), QStringLiteral("舟友团"),
                  QStringLiteral("装扮")}) {
    const QVariant given = route.arguments.value(QStringLiteral("model"));
    // The metatype is compared exactly, so an argument of another type is ignored and the
    // character is fetched. A matching one sets _modelGiven, which lets onInit skip that request.
    if (given.metaType() == QMetaType::fromType<InfoOcModel>()) {
        _model = given.value<InfoOcModel>();
        _modelGiven = true;
    }
}

// The time tag is part of the name so that the same OC opened under different time tags gets
// separate controllers. The route overload reads the same two parameters as the constructor, so
// both lead to one tag.
QString OCDetailLogic::tagFor(const QString& id, const QString& timeTag) {
    return QStringLiteral("OCDetailLogic") + id + timeTag;
}

QString OCDetailLogic::tagFor(const RouteInfo& route) {
    return tagFor(routeParameter(route, QStringLiteral("id")),
                  routeParameter(route, QStringLiteral("timeTag")));
}

void OCDetailLogic::onInit() {
    registerTabControllers();
    // Comes after the registration because initData looks up the story controller, and with a
    // model given it gets that far before its first wait.
    spawn(initData(!_modelGiven));
    _events = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) { onEvent(e); });
}

void OCDetailLogic::onClose() {
    // The subscription ends before the base class closes, so no event starts a load on a
    // controller being taken down.
    _events.cancel();
    Controller::onClose();
}

void OCDetailLogic::registerTabControllers() {
    // Each tab controller knows the character before it starts, so its first load asks for it.
    const QString id = _ocId;
    di().put<OCDetailCreationLogic>(
        std::make_unique<OCDetailCreationLogic>(QVariantMap{{QStringLiteral("ocid"), id}}),
        tabTag(QStringLiteral("OCDetailCreationLogic")));
    // The designs, closest members and rank tabs start when their views first ask for them.
    di().lazyPut<OCDetailDressLogic>([id] { return std::make_unique<OCDetailDressLogic>(id); },
                                     tabTag(QStringLiteral("OCDetailDressLogic")));
    di().lazyPut<OCDetailEntourageLogic>([id] { return std::make_unique<OCDetailEntourageLogic>(id); },
                                         tabTag(QStringLiteral("OCDetailEntourageLogic")));
    di().lazyPut<OCDetailRankLogic>([id] { return std::make_unique<OCDetailRankLogic>(id); },
                                    tabTag(QStringLiteral("OCDetailRankLogic")));
    auto stories = std::make_unique<OCStoryLogic>();
    stories->setOcId(id);
    stories->setTimeTag(_timeTag);
    // The tag name is known here only if the route brought the model; otherwise initData hands it
    // over once the character has loaded.
    if (_model)
        stories->setTagName(ValueUtil::orEmpty(_model->TagName));
    di().put<OCStoryLogic>(std::move(stories), tabTag(QStringLiteral("OCDetailStoryLogic")));
    di().put<OCDetailAskLogic>(std::make_unique<OCDetailAskLogic>(id),
                               tabTag(QStringLiteral("OCDetailAskLogic")));
}

void OCDetailLogic::onEvent(const EventbusEntity& e) {
    qDebug().noquote() << QStringLiteral("-----------------------event.model:") + nameOf(e.kind) +
                              QStringLiteral("---------------------------------");
    // The first four kinds reload whichever OC they concern, while a published design counts only
    // when the event carries this OC's id. The follow, pin, hide and remove events this class
    // sends are not in the list, so its own actions must refresh the page themselves.
    const bool reload =
        e.isAnyOf({EventKind::ocEdit, EventKind::ocCreation, EventKind::ocAdd, EventKind::ocRewardVote}) ||
        (e.is(EventKind::publishOcDesign) && e.value.value_or(QString()) == _ocId);
    if (reload)
        spawn(initData(true));
}

void OCDetailLogic::setCurrentTab(int index) {
    // Choosing the current tab again, or an index outside the titles, notifies nobody.
    if (index == _currentTab || index < 0 || index >= _tabTitles.size())
        return;
    _currentTab = index;
    update({QStringLiteral("tab")});
}

QString OCDetailLogic::rewardTotal() const {
    const QString total = _designCates ? ValueUtil::orEmpty(_designCates->GetRewardTotal) : QString();
    // None yet is 0; a count that could not be read shows no figure, never what came.
    return total.isEmpty() || total == QLatin1String("null") ? QStringLiteral("0") : Count(total).text();
}

// With isInit the character is fetched first; without it the one already held is used. Either way
// the design categories follow as a second request.
QCoro::Task<void> OCDetailLogic::initData(bool isInit) {
    QPointer<OCDetailLogic> self(this);
    // Each call takes the next number and compares it after every wait. If load 2 starts while
    // load 1 is waiting, load 1 finds 1 against 2 and stops before it can overwrite anything.
    const quint64 load = ++_loads;
    if (isInit) {
        auto pending = homeApi().infoOC(_ocId);
        std::optional<InfoOcModel> loaded = co_await std::move(pending);
        // A newer load overtook this one: its answer is the one that counts.
        if (!self || load != self->_loads)
            co_return;
        self->_model = std::move(loaded);
    }
    if (!_model) {
        // Nothing further runs on an absent character; the page closes once.
        if (!std::exchange(_left, true)) {
            feedback().toast(QStringLiteral("当前OC不存在或者OC被删除"));
            Q_EMIT leave();
        }
        co_return;
    }
    _isFollowed = ValueUtil::orEmpty(_model->isFollow) == QLatin1String("1");
    const QString uid = cards::signedInUid();
    // Signed out, the uid is empty and would equal a missing MemberId, so an empty uid is ruled
    // out before comparing.
    _isOwner = !uid.isEmpty() && ValueUtil::orEmpty(_model->MemberId) == uid;
    const qsizetype sections = _model->profiles ? _model->profiles->size() : 0;
    // Heights restart at 0 for each section after every load, until the views report them again
    // through updateItemHeight.
    _itemHeights = QList<double>(sections, 0.0);
    if (auto* stories = di().find<OCStoryLogic>(tabTag(QStringLiteral("OCDetailStoryLogic"))))
        stories->setTagName(ValueUtil::orEmpty(_model->TagName));
    // The header and archive show as soon as the character is there.
    update();
    update({QStringLiteral("archives")});
    auto cates = ocApi().ocDesignCate(_ocId);
    std::optional<OcDesignCateModel> answer = co_await std::move(cates);
    if (!self || load != self->_loads)
        co_return;
    // The total is worked out before the answer is moved into _designCates on the next line, and
    // falls back on the old total if nothing came.
    self->_designCount = designTotalOf(answer, self->_designCount);
    self->_designCates = std::move(answer);
    self->update();
}

void OCDetailLogic::updateItemHeight(int index, double height) {
    if (index < 0)
        return;
    // Sections may report in any order: index 3 on a list of two grows it to four, with 0 for the
    // one skipped.
    while (_itemHeights.size() <= index)
        _itemHeights.append(0.0);
    _itemHeights[index] = height;
}

void OCDetailLogic::setScroller(OcDetailScroller* scroller) {
    // The first scroller set is kept, and later calls change nothing.
    if (!_scroller)
        _scroller = scroller;
}

void OCDetailLogic::setArchiveIndex(int index) {
    // Only a change of section scrolls; setting the same index again does not move the page.
    if (index == _archiveIndex)
        return;
    _archiveIndex = index;
    update({QStringLiteral("archives")});
    // The expanded section has to be laid out before it is measured; a body not yet attached gets
    // one more chance.
    QPointer<OCDetailLogic> self(this);
    // The first try comes after 50 ms and the second 100 ms later. Both end in
    // scrollToSelectedItem, which reads the index when it runs, so after two quick choices the
    // latest is the target.
    scheduler().singleShot(50, this, [self] {
        if (!self)
            return;
        if (self->_scroller && self->_scroller->isAttached()) {
            self->scrollToSelectedItem();
            return;
        }
        scheduler().singleShot(100, self, [self] {
            if (self && self->_scroller && self->_scroller->isAttached())
                self->scrollToSelectedItem();
        });
    });
}

void OCDetailLogic::scrollToSelectedItem() {
    if (!_scroller || !_scroller->isAttached())
        return;
    ArchiveScrollGeometry g;
    g.visibleHeight = _scroller->visibleHeight();
    g.firstSectionTop = _scroller->firstSectionTop();
    g.offset = _scroller->offset();
    g.maxExtent = _scroller->maxExtent();
    // The index is copied so that the fine tuning after the animation measures the section this
    // scroll was started for, even if another has been chosen by then.
    const int index = _archiveIndex;
    const std::optional<double> target = archiveScrollTarget(_itemHeights, index, g);
    // No target means the index is negative or beyond the known heights; that is logged and the
    // page stays where it is.
    if (!target) {
        qDebug().noquote()
            << QStringLiteral("滚动到选中项时出错: ") +
                   QStringLiteral("no height for section %1 of %2").arg(index).arg(_itemHeights.size());
        return;
    }
    QPointer<OCDetailLogic> self(this);
    // The second pass waits for the animation's callback and one more frame, so it measures the
    // section where it came to rest.
    _scroller->animateTo(*target, 300, [self, index] {
        if (self)
            scheduler().singleShot(kAnimationFrameMs, self, [self, index] {
                if (self)
                    self->fineTuneScrollPosition(index);
            });
    });
}

// The first pass relied on summed heights, whereas this one uses the section's real top against
// the lower edge of the bars. It ends quietly if the scroller was detached meanwhile or the
// section has no position.
void OCDetailLogic::fineTuneScrollPosition(int index) {
    if (!_scroller || !_scroller->isAttached())
        return;
    const std::optional<double> top = _scroller->sectionTop(index);
    if (!top)
        return;
    if (const std::optional<double> target =
            archiveFineTuneTarget(*top, _scroller->barsBottom(), _scroller->offset(), _scroller->maxExtent()))
        _scroller->animateTo(*target, 200, {});
}

// Turns the loaded character into the edit form's arguments, with image addresses changed to
// stored paths. With no character loaded, everything but the id is empty.
QVariantMap OCDetailLogic::editArguments() const {
    const InfoOcModel m = _model.value_or(InfoOcModel{});
    QVariantList profiles;
    for (const Profiles& section : m.profiles.value_or(QList<Profiles>())) {
        Profile p;
        p.title = section.OCTitle;
        p.describe = section.OCDescribe;
        QList<ImagePath> images;
        for (const QString& image : section.images.value_or(QStringList())) {
            ImagePath path;
            path.path = storedImagePath(image);
            images.append(path);
        }
        p.images = images;
        profiles.append(QVariant::fromValue(p));
    }
    return {{QStringLiteral("name"), ocValueOrNone(m.OCName)},
            {QStringLiteral("face"), storedImagePath(ValueUtil::orEmpty(m.OCFace))},
            {QStringLiteral("gender"), ocValueOrNone(m.OCGender)},
            {QStringLiteral("race"), ocValueOrNone(m.OCRace)},
            {QStringLiteral("job"), ocValueOrNone(m.OCJob)},
            {QStringLiteral("age"), ocValueOrNone(m.OCAge)},
            {QStringLiteral("birthday"), ocValueOrNone(m.OCBirthday)},
            {QStringLiteral("profileList"), profiles},
            {QStringLiteral("id"), _ocId},
            // Every hide flag travels, so that saving the form never shows a hidden field.
            {QStringLiteral("isAgeHide"), ocValueOrNone(m.IsAgeHide)},
            {QStringLiteral("isRaceHide"), ocValueOrNone(m.IsRaceHide)},
            {QStringLiteral("isJobHide"), ocValueOrNone(m.IsJobHide)},
            {QStringLiteral("isBirthdayHide"), ocValueOrNone(m.IsBirthdayHide)}};
}

void OCDetailLogic::edit() {
    // One map goes both to the stash and to the route, so the two copies of the form cannot
    // differ.
    const QVariantMap form = editArguments();
    stashOcEditArguments(form);
    navigation().toNamed(QStringLiteral("/oc/add_oc"), form);
}

void OCDetailLogic::setDesignName(const std::optional<QString>& name) {
    // No name clears the choice, held as an empty string.
    _designName = name.value_or(QString());
    update();
}

// The tag id and OC id are copied before the wait, so a follow that succeeds after the page closed
// still shows its toast and tells the other pages. Only the reload needs the controller to be
// alive.
QCoro::Task<void> OCDetailLogic::doFollow() {
    QPointer<OCDetailLogic> self(this);
    const QString tid = _model ? ValueUtil::orEmpty(_model->TagId) : QString();
    const QString ocId = _ocId;
    auto pending = topicApi().doFollowTopic(tid);
    const std::optional<QVariant> done = co_await std::move(pending);
    if (!done)
        co_return;
    feedback().toast(QStringLiteral("关注成功"), ToastKind::Success);
    emitOcEvent(EventKind::ocFollow, ocId);
    if (self)
        co_await self->initData(true);
}

QCoro::Task<void> OCDetailLogic::cancelFollowTopic() {
    QPointer<OCDetailLogic> self(this);
    const QString tid = _model ? ValueUtil::orEmpty(_model->TagId) : QString();
    const QString ocId = _ocId;
    auto pending = topicApi().cancelFollowTopic(tid);
    const std::optional<QVariant> done = co_await std::move(pending);
    if (!done)
        co_return;
    // Unfollowing sends the same event kind as following, so a listener learns that the state
    // changed, not which way.
    emitOcEvent(EventKind::ocFollow, ocId);
    feedback().toast(QStringLiteral("取消关注成功"), ToastKind::Success);
    if (self)
        co_await self->initData(true);
}

QCoro::Task<bool> OCDetailLogic::remove() {
    QPointer<OCDetailLogic> self(this);
    const QString ocId = _ocId;
    auto pending = ocApi().removeOC(ocId);
    const bool done = (co_await std::move(pending)).value_or(false);
    if (!done)
        co_return false;
    emitOcEvent(EventKind::ocRemove, ocId);
    // If the controller is already gone the removal still counts as done and was announced above;
    // only the leave signal is skipped.
    if (self && !std::exchange(self->_left, true))
        Q_EMIT self->leave();
    co_return true;
}

// Flips one flag: "1" is sent as "0", anything else as "1". The result tells whether the server
// took it, and a refusal leaves the model untouched.
QCoro::Task<bool> OCDetailLogic::toggleFlag(bool top) {
    if (!_model)
        co_return false;
    QPointer<OCDetailLogic> self(this);
    const QString ocId = _ocId;
    const bool on = ocFlag(top ? _model->IsTop : _model->IsHide) == QLatin1String("1");
    const QString flag = on ? QStringLiteral("0") : QStringLiteral("1");
    auto pending = top ? ocApi().topOC(ocId, flag) : ocApi().hideOC(ocId, flag);
    const bool done = (co_await std::move(pending)).value_or(false);
    if (!done)
        co_return false;
    emitOcEvent(top ? EventKind::ocTop : EventKind::ocHide, ocId);
    // The server has already changed the flag, so the answer is true even when no model is left to
    // update. Otherwise the new value is written into the held model, which refreshes the menu's
    // basis without another load.
    if (!self || !self->_model)
        co_return true;
    (top ? self->_model->IsTop : self->_model->IsHide) = flag;
    self->update();
    co_return true;
}

QCoro::Task<bool> OCDetailLogic::hideOC() {
    return toggleFlag(false);
}

QCoro::Task<bool> OCDetailLogic::topOC() {
    return toggleFlag(true);
}

// The question reuses the menu's title, so a pinned character gives "确定取消置顶当前OC吗". An action the
// menu does not offer now, such as hiding a pinned one, gives an empty text, as does reporting;
// deleting has its own fixed question.
QString OCDetailLogic::confirmText(OcMenuAction action) const {
    const InfoOcModel m = _model.value_or(InfoOcModel{});
    for (const OcMenuEntry& e : ocMenuEntries(_isOwner, m))
        if (e.action == action && action != OcMenuAction::remove && action != OcMenuAction::report)
            return QStringLiteral("确定") + e.title + QStringLiteral("当前OC吗");
    return action == OcMenuAction::remove ? QStringLiteral("确定删除当前OC吗") : QString();
}

} // namespace kavri

#include "moc_oc_detail_logic.cpp"

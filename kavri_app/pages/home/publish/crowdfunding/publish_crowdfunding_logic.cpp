/*
 * Holds the state of a crowdfunding campaign while it is created or changed in steps, and
 * publishes it at the end. With a "cid" the stored campaign is fetched and fill() merges it into
 * the form, sparing the fields in _setBeforeLoad that were set during the wait. Covers and detail
 * pictures live in two UploadSlots that upload on their own, so both toGear() and saveCrowds()
 * look at their state before going on. The tier methods work on the list through one selected
 * index. Coroutines test a QPointer after each wait, since the page may close meanwhile.
 */
#include "kavri_app/pages/home/publish/crowdfunding/publish_crowdfunding_logic.h"
#include "kavri_app/component/util/character_limit.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/models/crowd_order_cover.h"
#include "kavri_app/models/crowd_tier.h"
#include "kavri_app/models/detail_crowds_model.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/service/api_service_crowds.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/image/desktop_media.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/money.h"
#include "kavri_app/utils/upload/upload_slots.h"
#include "kavri_app/utils/value_util.h"

#include <QPointer>

namespace kavri {

namespace {

// What the model holds for a key, or the empty text when it holds none.
UploadRecipe crowdPictureRecipe() {
    PictureRecipeOptions o;
    o.keepOriginal = false;
    return pictureRecipe(o);
}

// Returns the reason why a picture list holds the step up, or empty text when it does not. One
// finished picture is enough: with one done, one failed and none uploading, the step may go on.
QString crowdWaitingText(const UploadSlots& pictures, const QString& none, const QString& waiting) {
    if (pictures.count() == 0)
        return none;
    if (pictures.isBusy())
        return waiting;
    // Only failed pictures left: nothing to send yet; they can be retried or removed.
    if (pictures.doneCount() == 0)
        return none;
    return {};
}

// Enters a picture that is already on the server as finished, so nothing is uploaded for it. The
// one stored path serves as both thumbnail and original, and only the shown address goes through
// imageUrl().
void crowdAddDone(UploadSlots* pictures, const QString& path) {
    UploadedPaths paths;
    paths.shownUrl = imageUrl(path);
    paths.thumbPath = path;
    paths.originalPath = path;
    pictures->addDone(paths);
}

} // namespace

// Turns a text of Unix seconds into a local calendar day. "1700000000" is 22:13 UTC on 14 November
// 2023, so it gives "2023-11-14" in UTC but "2023-11-15" at UTC+8. Text that is no number gives an
// empty day.
QString crowdTimeToYMD(const QString& seconds) {
    bool ok = false;
    const qint64 s = seconds.trimmed().toLongLong(&ok);
    // No time at all ("0", or none) is no day, not the first of January 1970.
    if (!ok || s <= 0)
        return {};
    return QDateTime::fromMSecsSinceEpoch(s * 1000).toLocalTime().toString(QStringLiteral("yyyy-MM-dd"));
}

// Turns a tier as the service sends it into the form's own model, with texts ready to show and the
// start time as a day. The images are set only when the tier carries a thumbs list.
TierModel tierModelOf(const CrowdTier& tier) {
    TierModel t;
    t.id = ValueUtil::shownText(tier.id);
    t.title = ValueUtil::shownText(tier.Title);
    t.description = ValueUtil::shownText(tier.Description);
    t.price = money::shownAsSent(tier.Price);
    const QString start = ValueUtil::shownText(tier.StartTime);
    t.shipTime = start.isEmpty() ? QString() : crowdTimeToYMD(start);
    t.shipType = ValueUtil::shownText(tier.ShipType);
    t.stockNum = ValueUtil::shownText(tier.StockNum);
    if (tier.thumbs) {
        QStringList paths;
        for (const TierThumbs& thumb : *tier.thumbs)
            paths << ValueUtil::shownText(thumb.Path);
        t.images = paths;
    }
    return t;
}

PublishCrowdfundingLogic::PublishCrowdfundingLogic(const RouteInfo& route)
    : PublishCrowdfundingLogic(route, crowdPictureRecipe()) {}

PublishCrowdfundingLogic::PublishCrowdfundingLogic(const RouteInfo& route, UploadRecipe recipe)
    : _covers(new UploadSlots(recipe, this)), _details(new UploadSlots(recipe, this)) {
    // The owner's list opens a campaign with {"cid"}; a route text may carry it as its query.
    const QString cid = route.arguments.contains(QStringLiteral("cid"))
                            ? route.arguments.value(QStringLiteral("cid")).toString()
                            : routeParameter(route, QStringLiteral("cid"));
    // Brought down to one form of empty, so the rest of the class can test _cid.isEmpty() to tell
    // a new campaign from a stored one.
    _cid = ValueUtil::isEmptyString(cid) ? QString() : cid;
    // The cover strip follows its model; the heading and the detail list redraw on their own ids.
    connect(_covers, &UploadSlots::changed, this, [this] { update({QStringLiteral("covers")}); });
    connect(_details, &UploadSlots::changed, this, [this] { update({QStringLiteral("details")}); });
}

PublishCrowdfundingLogic::~PublishCrowdfundingLogic() = default;

void PublishCrowdfundingLogic::onInit() {
    if (!_cid.isEmpty()) {
        // Set before the request starts, since the setters read it to note which fields the member
        // changes during the load.
        _loading = true;
        spawn(infoCrowdsModify());
    }
    spawn(crowdsCate());
}

QCoro::Task<void> PublishCrowdfundingLogic::crowdsCate() {
    const QPointer<PublishCrowdfundingLogic> self(this);
    std::optional<QList<QString>> answer = co_await crowdsApi().crowdsCate();
    if (!self || !answer)
        co_return;
    self->_categories = *answer;
}

QCoro::Task<void> PublishCrowdfundingLogic::infoCrowdsModify() {
    const QPointer<PublishCrowdfundingLogic> self(this);
    // The copy lives in the coroutine's frame, so the id stays valid for the request even if the
    // controller is destroyed meanwhile.
    const QString cid = _cid;
    std::optional<DetailCrowdsModel> campaign = co_await crowdsApi().infoCrowdsModify(cid);
    if (!self)
        co_return;
    // Reset on a failed answer as well; otherwise the setters would go on recording changes for a
    // load that has ended.
    self->_loading = false;
    if (campaign)
        self->fill(*campaign);
    // Must come after fill(), which reads these marks to decide what to keep.
    self->_setBeforeLoad.clear();
    self->update();
}

// Merges the loaded campaign into the form. If the member picked a category while the request ran,
// "cate" is marked and that choice stays, while the unmarked name, amount and end date are taken
// from the campaign. Tiers and pictures carry no such marks: a list that comes filled replaces the
// present one, and a missing or empty one changes nothing.
void PublishCrowdfundingLogic::fill(const DetailCrowdsModel& c) {
    const auto own = [this](const char* part) { return _setBeforeLoad.contains(QLatin1String(part)); };
    if (!own("name")) {
        _name = firstCharacters(ValueUtil::shownText(c.Title), kNameLimit);
        _nameLength = int(characterCount(_name));
    }
    if (c.tiers && !c.tiers->isEmpty()) {
        _tiers.clear();
        for (const CrowdTier& tier : *c.tiers)
            _tiers << tierModelOf(tier);
    }
    // Loaded pictures come first; what the member adds later goes after them.
    if (c.covers && !c.covers->isEmpty()) {
        while (_covers->count() > 0)
            _covers->remove(0);
        for (const CrowdOrderCover& cover : *c.covers)
            crowdAddDone(_covers, ValueUtil::shownText(cover.ThumbPath));
    }
    if (c.thumbs && !c.thumbs->isEmpty()) {
        while (_details->count() > 0)
            _details->remove(0);
        for (const CrowdOrderCover& thumb : *c.thumbs)
            crowdAddDone(_details, ValueUtil::shownText(thumb.ThumbPath));
    }
    if (!own("cate"))
        _category = ValueUtil::shownText(c.Cate);
    if (!own("amount"))
        _amount = money::shownAsSent(c.Amount);
    // A campaign without an end time is read as "0", which crowdTimeToYMD() turns into an empty
    // day. gearRefusal() will then ask for one.
    if (!own("end"))
        _endDate = crowdTimeToYMD(c.EndTime ? *c.EndTime : QStringLiteral("0"));
}

void PublishCrowdfundingLogic::nextPage() {
    // Keeps _step between 0 and kSteps - 1; a call on the last step does nothing, not even a
    // redraw.
    if (_step + 1 < kSteps) {
        ++_step;
        update();
    }
}

void PublishCrowdfundingLogic::previousPage() {
    if (_step > 0) {
        --_step;
        update();
    }
}

void PublishCrowdfundingLogic::setName(const QString& name) {
    // Cut before comparing, so typing past the limit yields the stored name again and ends without
    // a redraw.
    const QString n = firstCharacters(name, kNameLimit);
    if (n == _name)
        return;
    _name = n;
    _nameLength = int(characterCount(n));
    if (_loading)
        _setBeforeLoad << QStringLiteral("name");
    update({QStringLiteral("name")});
}

// Moves the counter alone and leaves the name as it is. The next setName() that changes the name
// counts it afresh.
void PublishCrowdfundingLogic::setNameLength(int length) {
    _nameLength = length;
    update({QStringLiteral("name")});
}

void PublishCrowdfundingLogic::setCate(const QString& category) {
    _category = category;
    if (_loading)
        _setBeforeLoad << QStringLiteral("cate");
    update();
}

void PublishCrowdfundingLogic::setAmount(const QString& amount) {
    _amount = amount;
    if (_loading)
        _setBeforeLoad << QStringLiteral("amount");
    update();
}

void PublishCrowdfundingLogic::setEndTime(const QString& endDate) {
    _endDate = endDate;
    if (_loading)
        _setBeforeLoad << QStringLiteral("end");
    update();
}

void PublishCrowdfundingLogic::addCovers(const QStringList& files) {
    // Takes the files from the front until the covers are full: with room for two and five files
    // picked, the first two go in. The lower bound of 0 matters because mid() reads a negative
    // length as "to the end" and would take every file.
    const QStringList taken = files.mid(0, std::max(0, kMaxCovers - _covers->count()));
    if (!taken.isEmpty())
        _covers->add(taken);
}

void PublishCrowdfundingLogic::addDetails(const QStringList& files) {
    if (!files.isEmpty())
        _details->add(files);
}

QCoro::Task<void> PublishCrowdfundingLogic::pickCovers() {
    const QPointer<PublishCrowdfundingLogic> self(this);
    // Spares the member a dialog whose result could not be used. addCovers() works out the room
    // again afterwards, as the list may change while the dialog is open.
    if (_covers->count() >= kMaxCovers)
        co_return;
    const QStringList files = co_await DesktopMedia::pickImages(true);
    if (self)
        self->addCovers(files);
}

QCoro::Task<void> PublishCrowdfundingLogic::pickMultiImage() {
    const QPointer<PublishCrowdfundingLogic> self(this);
    const QStringList files = co_await DesktopMedia::pickImages(true);
    if (self)
        self->addDetails(files);
}

// The index can come from a lookup made after a dialog closed, so its range is tested again here.
// A slot that is still uploading or has failed is left alone; only a finished picture is
// exchanged.
void PublishCrowdfundingLogic::replaceDetail(int index, const QString& file) {
    if (index < 0 || index >= _details->count() || file.isEmpty())
        return;
    if (_details->items().at(index).isDone())
        _details->replace(index, file);
}

QCoro::Task<void> PublishCrowdfundingLogic::pickImage(int index) {
    const QPointer<PublishCrowdfundingLogic> self(this);
    if (index < 0 || index >= _details->count())
        co_return;
    const quint64 slot = _details->items().at(index).id;
    const QStringList files = co_await DesktopMedia::pickImages(false);
    if (!self || files.isEmpty())
        co_return;
    // The list may have moved while the dialog was open: the slot is found by its id.
    self->replaceDetail(self->_details->indexOf(slot), files.first());
}

void PublishCrowdfundingLogic::retryCover(int index) {
    _covers->retry(index);
}

void PublishCrowdfundingLogic::retryDetail(int index) {
    _details->retry(index);
}

void PublishCrowdfundingLogic::deleteCover(int index) {
    _covers->remove(index);
}

void PublishCrowdfundingLogic::deleteThumb(int index) {
    _details->remove(index);
}

// 2592000 seconds are 30 days of 86400, so a clock at 1 March gives 31 March.
QDate PublishCrowdfundingLogic::initTime() const {
    return clock().now().addSecs(2592000).date();
}

// Day to start from when a date depends on the campaign's end. An empty end date, or one that is
// no real day such as "2025-02-30", falls back to initTime().
QDate PublishCrowdfundingLogic::shopInitTime() const {
    if (ValueUtil::isEmptyString(_endDate))
        return initTime();
    const QDate end = QDate::fromString(_endDate, QStringLiteral("yyyy-MM-dd"));
    return end.isValid() ? end : initTime();
}

// Gives the first thing that keeps the member from the next step, or empty text when nothing does.
// Covers are looked at before details, then name, amount and end date, so with several gaps only
// the earliest is named.
QString PublishCrowdfundingLogic::gearRefusal() const {
    if (QString why =
            crowdWaitingText(*_covers, QStringLiteral("请上传封面内容"), QStringLiteral("等待封面上传"));
        !why.isEmpty())
        return why;
    if (QString why =
            crowdWaitingText(*_details, QStringLiteral("请上传详情图片"), QStringLiteral("等待详情图片上传"));
        !why.isEmpty())
        return why;
    if (_name.isEmpty())
        return QStringLiteral("请设置众筹名称");
    if (_amount.isEmpty())
        return QStringLiteral("请设置金额");
    if (_endDate.isEmpty())
        return QStringLiteral("设置结束时间");
    return {};
}

bool PublishCrowdfundingLogic::toGear() {
    if (const QString why = gearRefusal(); !why.isEmpty()) {
        feedback().toast(why, ToastKind::Info);
        return false;
    }
    nextPage();
    return true;
}

// Returns a copy, so changing it does not touch the list; changes go back through editTierList().
// No valid selection gives nullopt.
std::optional<TierModel> PublishCrowdfundingLogic::selected() const {
    if (_selected < 0 || _selected >= _tiers.size())
        return std::nullopt;
    return _tiers.at(_selected);
}

// The new tier becomes the selected one: added to a list of two, it gets index 2, and an edit that
// follows applies to it.
void PublishCrowdfundingLogic::addTierList(const TierModel& tier) {
    _tiers << tier;
    _selected = int(_tiers.size()) - 1;
    update();
}

void PublishCrowdfundingLogic::editTierList(const TierModel& tier) {
    if (_selected < 0 || _selected >= _tiers.size())
        return;
    _tiers[_selected] = tier;
    update();
}

void PublishCrowdfundingLogic::deleteTier() {
    if (_selected >= 0 && _selected < _tiers.size())
        _tiers.removeAt(_selected);
    // Dropped because the tiers behind move up: after removing index 1 from A, B, C, the same
    // index would point at C.
    _selected = -1;
    update();
}

// Stored without a range check, so -1 can stand for no selection. selected(), editTierList() and
// deleteTier() each test the range before they use it.
void PublishCrowdfundingLogic::setTierIndex(int index) {
    _selected = index;
    update();
}

// An amount that cannot be parsed gives the default Money() and no error, so callers need no case
// of their own for it.
Money PublishCrowdfundingLogic::goalAmount() const {
    // Whole fen, so a cap drawn from it is the amount typed and never a rounding of it.
    return Money::parse(_amount).value_or(Money());
}

QVariantMap PublishCrowdfundingLogic::saveParams() const {
    QVariantList covers;
    for (const QString& p : _covers->thumbPaths())
        covers << p;
    QVariantList thumbs;
    for (const QString& p : _details->thumbPaths())
        thumbs << p;
    QVariantList tiers;
    for (const TierModel& t : _tiers)
        tiers << t.toJson();
    QVariantMap p;
    // Empty for a new campaign, and the id from the route when a stored one is changed.
    p.insert(QStringLiteral("cid"), _cid);
    p.insert(QStringLiteral("covers"), covers);
    p.insert(QStringLiteral("cate"), _category);
    p.insert(QStringLiteral("title"), _name);
    p.insert(QStringLiteral("amount"), _amount);
    p.insert(QStringLiteral("starttime"), _startTime);
    // The chosen day counts in full: "2025-06-30" is sent as "2025-06-30 23:59:59".
    p.insert(QStringLiteral("endtime"), QString(_endDate + QStringLiteral(" 23:59:59")));
    p.insert(QStringLiteral("thumbs"), thumbs);
    p.insert(QStringLiteral("tiers"), tiers);
    return p;
}

QCoro::Task<void> PublishCrowdfundingLogic::saveCrowds() {
    // _saving stops a second request while one runs, and _saved stops another after success. A
    // failed save resets the first and never sets the second, so the member can try again.
    if (_saving || _saved)
        co_return;
    // Tested here as well as in gearRefusal(), because an upload can start after that step was
    // passed.
    if (_covers->isBusy() || _details->isBusy()) {
        feedback().toast(QStringLiteral("等待图片上传"), ToastKind::Info);
        co_return;
    }
    const QPointer<PublishCrowdfundingLogic> self(this);
    _saving = true;
    update();
    // Collected before the wait, so the request carries the form as it was at this moment.
    const QVariantMap params = saveParams();
    const std::optional<bool> ok = co_await crowdsApi().saveCrowds(params);
    if (!self)
        co_return;
    self->_saving = false;
    if (!ok || !*ok) {
        self->update();
        co_return;
    }
    // Set before the event and finished() go out, so whatever they trigger already finds the
    // campaign saved and cannot send it twice.
    self->_saved = true;
    feedback().toast(QStringLiteral("发布成功"), ToastKind::Success);
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::crowdfundPublish));
    self->update();
    Q_EMIT self->finished();
}

} // namespace kavri

#include "moc_publish_crowdfunding_logic.cpp"

/*
 * Holds the state of the design form, fills it from a stored design when the route names one, and
 * checks and sends it. The setters here store input, cutting or refusing it where a limit applies,
 * and call update(), the same call that the upload areas reach through their changed signal. Each
 * area gets a recipe that prepares a file, uploads it and hands back the stored path that
 * saveParameters() reads later. The controller's own coroutines wait on the user or the server, so
 * they keep it in a QPointer and test that before touching members again.
 */
#include "kavri_app/pages/home/publish/oc_design/publish_oc_design_logic.h"
#include "kavri_app/component/util/character_limit.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/models/oc_design_edit_info.h"
#include "kavri_app/models/upload_image_entity.h"
#include "kavri_app/service/api_service_home.h"
#include "kavri_app/service/api_service_oc.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/event_bus/eventbus_entity.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/image/image_util.h"
#include "kavri_app/utils/money.h"
#include "kavri_app/utils/upload/single_picture.h"
#include "kavri_app/utils/upload/upload_slots.h"
#include "kavri_app/utils/value_util.h"

#include <QPointer>
#include <algorithm>
#include <memory>

namespace kavri {

namespace {

// One upload per picture under `kind`; the stored path is the answer's "coverImg" for the single
// pictures and its "Temp" for the detail pictures.
QCoro::Task<std::optional<UploadedPaths>> sendDesignPicture(QString kind, PreparedPicture picture,
                                                            QString stem, SlotProgress progress) {
    // A stem "a" with the upload suffix "png" goes out as "a.png"; the suffix is that of the
    // prepared picture, not of the picked file.
    const QString fileName = QString(stem + QLatin1Char('.') + picture.uploadSuffix);
    auto request = storePicture(picture.upload, fileName, kind, std::move(progress));
    const std::optional<UploadImageEntity> answer = co_await std::move(request);
    // No answer and an answer without a path both end as nullopt, so a finished upload always
    // carries a path that is not empty.
    if (!answer)
        co_return std::nullopt;
    const QString path = kind == QLatin1String("coverImg") ? ValueUtil::shownText(answer->coverImg)
                                                           : ValueUtil::shownText(answer->Temp);
    if (path.isEmpty())
        co_return std::nullopt;
    // One picture is uploaded, so thumbnail and original share its path. saveParameters() takes
    // originalPaths(), while shownUrl is just for display.
    UploadedPaths paths;
    paths.shownUrl = imageUrl(path);
    paths.thumbPath = path;
    paths.originalPath = path;
    co_return paths;
}

// The lambdas outlive this call inside the UploadSlots that gets the recipe, so they capture the
// options and the kind by value.
UploadRecipe designRecipe(const QString& kind) {
    UploadRecipe recipe;
    PictureRecipeOptions options;
    options.keepOriginal = false;
    recipe.prepare = [options](const QString& path) { return preparePicture(path, options); };
    recipe.send = [kind](PreparedPicture picture, QString stem, SlotProgress progress) {
        return sendDesignPicture(kind, std::move(picture), std::move(stem), std::move(progress));
    };
    return recipe;
}

// A stored picture of the design being edited: shown at once, its bytes for the editor later.
quint64 addStoredPicture(UploadSlots* area, const QString& address) {
    // The address is reduced by storedImagePath() before imageUrl() builds the shown address from
    // it. loadData() builds its download address in the same way, so the tile and the later bytes
    // refer to one picture. The returned id is what setDetailBytes() needs to find the tile again.
    UploadedPaths paths;
    paths.thumbPath = storedImagePath(address);
    paths.originalPath = paths.thumbPath;
    paths.shownUrl = imageUrl(paths.thumbPath);
    return area->addDone(paths, 0, false);
}

// The keys "name" and "image" are the ones sent to the server for each entry of "EmojiImages".
QVariantMap emojiEntry(const EmojiModel& e) {
    QVariantMap m;
    m.insert(QStringLiteral("name"), e.name);
    m.insert(QStringLiteral("image"), e.image);
    return m;
}

} // namespace

// Cuts at the last "/" first, so that a dot in a folder name is not taken for the suffix:
// "/a.b/pic.tar.gz" gives "gz", and "/a/pic." gives "png".
QString designFileSuffix(const QString& path) {
    const QString fileName = path.section(QLatin1Char('/'), -1);
    const QString suffix = fileName.section(QLatin1Char('.'), -1);
    return suffix.isEmpty() || suffix == QLatin1String("null") ? QStringLiteral("png") : suffix;
}

// The kind given to each recipe also decides which field of the upload's answer is read, so the
// three single areas share "coverImg" and the details use "photo". All four are children of the
// controller and report changes through update(), which keeps counters and tiles current while
// uploads run.
PublishOCDesignLogic::PublishOCDesignLogic(const RouteInfo& route)
    : _ocId(routeParameter(route, QStringLiteral("ocId"))),
      _type(routeParameter(route, QStringLiteral("type"))),
      _gid(routeParameter(route, QStringLiteral("gid"))),
      _cover(new UploadSlots(designRecipe(QStringLiteral("coverImg")), this)),
      _thumbnail(new UploadSlots(designRecipe(QStringLiteral("coverImg")), this)),
      _source(new UploadSlots(designRecipe(QStringLiteral("coverImg")), this)),
      _details(new UploadSlots(designRecipe(QStringLiteral("photo")), this)) {
    for (UploadSlots* area : {_cover, _thumbnail, _source, _details})
        connect(area, &UploadSlots::changed, this, [this] { update(); });
}

QString PublishOCDesignLogic::tagFor(const RouteInfo& route) {
    return detailTagOf(QStringLiteral("PublishOCDesignLogic"), route);
}

// Only a route with a "gid" loads anything. A new design keeps the type and OC id that the
// constructor took from the route.
void PublishOCDesignLogic::onInit() {
    if (!_gid.isEmpty())
        spawn(loadData());
}

// Half of the price, so 1000 fen give 500. If times() has no result, the income is zero. The
// factor and kFeePercent state the same split and have to change together.
Money PublishOCDesignLogic::income() const {
    return _price.times(QStringLiteral("0.5")).value_or(Money());
}

QString PublishOCDesignLogic::levelText() const {
    return _level >= kLevelMax ? QStringLiteral("max") : QString::number(_level);
}

bool PublishOCDesignLogic::showsDetailStrip() const {
    return _type == QStringLiteral("表情包") || _type == QStringLiteral("贴纸") ||
           _type == QStringLiteral("主题");
}

bool PublishOCDesignLogic::showsThumbnail() const {
    return _type == QStringLiteral("气泡") || _type == QStringLiteral("主题");
}

bool PublishOCDesignLogic::showsEmoji() const {
    return _type == QStringLiteral("表情包");
}

bool PublishOCDesignLogic::showsSource() const {
    return _type != QStringLiteral("表情包") && _type != QStringLiteral("主题");
}

// Below 8 entries the grid is filled up to 8 cells, so 3 entries leave 5 add cells. From 8 to 24
// there is one add cell after the entries, so 8 give 9. At 25 no add cell is left.
int PublishOCDesignLogic::emojiCellCount(int entries) {
    if (entries < kEmojiMin)
        return kEmojiMin;
    if (entries >= kEmojiMax)
        return kEmojiMax;
    return entries + 1;
}

void PublishOCDesignLogic::setName(const QString& name) {
    _name = firstCharacters(name, kNameMax);
    update();
}

void PublishOCDesignLogic::setDescription(const QString& description) {
    _description = firstCharacters(description, kDescriptionMax);
    update();
}

void PublishOCDesignLogic::setPreSale(const QString& value) {
    _preSale = value;
    update();
}

void PublishOCDesignLogic::setMAd(const QString& value) {
    _isMAd = value;
    update();
}

// Emptied text counts as 0 and clears the price. Text that does not parse, or a negative amount,
// leaves the previous price standing; update() still runs, so the view shows the price that is
// really held.
void PublishOCDesignLogic::setPrice(const QString& text) {
    const std::optional<Money> price = Money::parse(text.isEmpty() ? QStringLiteral("0") : text);
    if (price && !price->isNegative())
        _price = *price;
    update();
}

// The level stays within 1 to kLevelMax: add() stops at 4 and reduce() at 1, and loadData() clamps
// to the same range.
void PublishOCDesignLogic::add() {
    if (_level < kLevelMax)
        ++_level;
    update();
}

void PublishOCDesignLogic::reduce() {
    if (_level > 1)
        --_level;
    update();
}

// Appends one entry and leaves the others in place. With 25 entries held the new one is dropped
// without a message, which keeps the count within the grid that emojiCellCount() lays out.
void PublishOCDesignLogic::setEmojiList(const EmojiModel& entry) {
    if (_emoji.size() >= kEmojiMax)
        return;
    _emoji.append(entry);
    update();
}

// The index comes from a grid cell that stored it when it was built, so it is checked against the
// present list.
void PublishOCDesignLogic::removeEmoji(int index) {
    if (index < 0 || index >= _emoji.size())
        return;
    _emoji.removeAt(index);
    update();
}

QCoro::Task<void> PublishOCDesignLogic::pickSingle(UploadSlots* area) {
    return pickInto(QPointer<PublishOCDesignLogic>(this), QPointer<UploadSlots>(area), 1);
}

QCoro::Task<void> PublishOCDesignLogic::addDetailImage() {
    return pickInto(QPointer<PublishOCDesignLogic>(this), QPointer<UploadSlots>(_details), kDetailMax);
}

// Static, with both objects as QPointer parameters, because the picker can stay open longer than
// the page; the coroutine then ends without touching either. The area is checked before the picker
// opens, so a full one opens none.
QCoro::Task<void> PublishOCDesignLogic::pickInto(QPointer<PublishOCDesignLogic> self,
                                                 QPointer<UploadSlots> area, int limit) {
    if (!area || area->count() >= limit)
        co_return;
    std::optional<QStringList> picked;
    // A limit of 1 asks for one picture and wraps it in a list, so both branches meet in the same
    // code below. An empty optional or an empty list means that nothing was picked.
    if (limit == 1) {
        auto picking = ImageUtil::cameraImage();
        const std::optional<QString> one = co_await std::move(picking);
        if (one)
            picked = QStringList{*one};
    } else {
        auto picking = ImageUtil::pickMultiImage();
        picked = co_await std::move(picking);
    }
    if (!self || !area || !picked || picked->isEmpty())
        co_return;
    // Counted again after the dialog: another pick may have filled places meanwhile.
    const QStringList kept = picked->mid(0, std::max(0, limit - area->count()));
    // With a limit of 3, one place taken and five files picked, the first two are kept. The max()
    // matters because a length of -1 would make mid() return the whole list.
    if (!kept.isEmpty())
        area->add(kept);
}

// The first hit wins, so the order here is the order in which a user gets to see the messages.
// Pictures count through doneCount(), so one that failed to upload does not satisfy a check.
std::optional<QString> PublishOCDesignLogic::firstProblem() const {
    if (_name.isEmpty())
        return QStringLiteral("请输入名称");
    if (_description.isEmpty())
        return QStringLiteral("请输入描述");
    if (_cover->doneCount() == 0)
        return QStringLiteral("请上传封面");
    if (_type == QStringLiteral("表情包") && _emoji.size() < kEmojiMin)
        return QStringLiteral("表情包最少需要8个");
    if (_type == QStringLiteral("表情包") && _details->doneCount() == 0)
        return QStringLiteral("至少上传一张详情图");
    if (_type == QStringLiteral("主题") && _details->doneCount() < 3)
        return QStringLiteral("至少上传三张详情图");
    if (_preSale == QLatin1String("0") && _price.isZero())
        return QStringLiteral("付费获得的商品需要设置价格");
    return std::nullopt;
}

// Reads the state as it stands, so saveOCDesign() calls it after its checks. "ProId" is null for a
// new design, since _proId is set nowhere but in loadData(). A single picture that is absent goes
// out as null, while the lists go out empty. A price of 1250 fen becomes 12.5.
QVariantMap PublishOCDesignLogic::saveParameters() const {
    QVariantMap p;
    p.insert(QStringLiteral("ocid"), _ocId);
    p.insert(QStringLiteral("ProId"), _proId ? QVariant(*_proId) : QVariant());
    p.insert(QStringLiteral("Cate1"), _type);
    p.insert(QStringLiteral("Title"), _name);
    p.insert(QStringLiteral("Description"), _description);
    const QStringList cover = _cover->originalPaths();
    p.insert(QStringLiteral("Banner"), cover.isEmpty() ? QVariant() : QVariant(cover.first()));
    p.insert(QStringLiteral("PreSale"), _preSale);
    // Claimed designs carry the level as a whole number; sold ones the list price as a real.
    if (_preSale == QLatin1String("1"))
        p.insert(QStringLiteral("Price"), qint64(_level));
    else
        p.insert(QStringLiteral("Price"), double(_price.fen()) / 100.0);
    p.insert(QStringLiteral("IsMAd"), _isMAd);
    p.insert(QStringLiteral("State"), _state);
    p.insert(QStringLiteral("FilePath"), _filePath);
    p.insert(QStringLiteral("DetailImages"), _details->originalPaths());
    p.insert(QStringLiteral("DetailThumbnails"), _thumbnail->originalPaths());
    const QStringList source = _source->originalPaths();
    p.insert(QStringLiteral("SkinImage"), source.isEmpty() ? QVariant() : QVariant(source.first()));
    QVariantList emoji;
    for (const EmojiModel& e : _emoji)
        emoji.append(emojiEntry(e));
    p.insert(QStringLiteral("EmojiImages"), emoji);
    return p;
}

// Returns false without sending when a save is already running, an upload is busy or a check
// fails; the last two also show a toast.
QCoro::Task<bool> PublishOCDesignLogic::saveOCDesign() {
    if (_submitting)
        co_return false;
    // Nothing goes out while a picture is on its way.
    for (UploadSlots* area : {_cover, _thumbnail, _source, _details})
        if (area->isBusy()) {
            feedback().toast(QStringLiteral("等待图片上传完成"), ToastKind::Info);
            co_return false;
        }
    if (const std::optional<QString> problem = firstProblem()) {
        feedback().toast(*problem, ToastKind::Info);
        co_return false;
    }
    // Set before the first suspension, so a second call made during the wait is turned away at the
    // top.
    _submitting = true;
    update();
    QPointer<PublishOCDesignLogic> self(this);
    // The id is copied and the parameters are built before the wait, so edits made meanwhile
    // change neither the request nor the event.
    const QString ocId = _ocId;
    auto sending = ocApi().saveOCDesign(saveParameters());
    const bool saved = (co_await std::move(sending)).value_or(false);
    if (!self)
        co_return saved;
    // Cleared after a failure as well, so the form can be sent again. A missing answer counts as
    // not saved. Only a success sets _submitted, on which the view changes to its closing page.
    self->_submitting = false;
    if (saved) {
        self->_submitted = true;
        EventbusEntity done = EventbusEntity::of(EventKind::publishOcDesign, ocId);
        EventBusUtils::instance().emit(done);
    }
    self->update();
    co_return saved;
}

// Overwrites the form with the stored design. Without an answer just _loading is reset, and the
// fields keep what they held.
QCoro::Task<void> PublishOCDesignLogic::loadData() {
    QPointer<PublishOCDesignLogic> self(this);
    _loading = true;
    update();
    auto fetching = ocApi().ocDesignEditInfo(_gid);
    const std::optional<OcDesignEditInfo> info = co_await std::move(fetching);
    if (!self)
        co_return;
    self->_loading = false;
    if (!info) {
        self->update();
        co_return;
    }
    self->_type = ValueUtil::shownText(info->Cate1);
    // From here on isEditing() is true, and the save names the existing design in "ProId".
    self->_proId = self->_gid;
    self->_ocId = ValueUtil::shownText(info->OCid);
    self->_name = firstCharacters(ValueUtil::shownText(info->Title), kNameMax);
    self->_description = firstCharacters(ValueUtil::shownText(info->Description), kDescriptionMax);
    self->_filePath = ValueUtil::shownText(info->FilePath);
    // "0" means sold for money and "1" claimed by level. This has to be settled before the price
    // below is read, since the same field holds either an amount or a level.
    self->_preSale = ValueUtil::shownText(info->PreSale).isEmpty() ? QStringLiteral("1")
                                                                   : ValueUtil::shownText(info->PreSale);
    // The price of a design sold for money, or the level of one for the close ones.
    const QString price = ValueUtil::shownText(info->Price.sent());
    if (self->_preSale == QLatin1String("0")) {
        // A price that is none, no amount or below 0 is one still to be set: no income is figured.
        self->_price = money::shown(info->Price).value_or(Money());
    } else {
        // A level that is no whole number, or outside 1 to 4, is brought back into the range.
        bool whole = false;
        const int level = price.toInt(&whole);
        // A stored "7" becomes 4, "0" becomes 1, and text such as "abc" becomes 1.
        self->_level = whole ? std::clamp(level, 1, int(kLevelMax)) : 1;
    }
    self->_isMAd =
        ValueUtil::shownText(info->IsMAd).isEmpty() ? QStringLiteral("0") : ValueUtil::shownText(info->IsMAd);
    self->_state =
        ValueUtil::shownText(info->State).isEmpty() ? QStringLiteral("1") : ValueUtil::shownText(info->State);
    self->_emoji.clear();
    for (const EmojiImages& e : info->emojiImages.value_or(QList<EmojiImages>())) {
        const QString name = ValueUtil::shownText(e.name);
        const QString image = ValueUtil::shownText(e.image);
        // An entry lacking its name or its picture is dropped and does not count towards the
        // minimum of 8.
        if (!name.isEmpty() && !image.isEmpty())
            self->_emoji.append({name, storedImagePath(image)});
    }
    // The stored pictures show at once; their bytes for the editor come one after another.
    QList<QPointer<UploadSlots>> areas;
    QList<quint64> ids;
    QStringList urls;
    // Fills three lists in step, so one index names the area, the tile id and the address of the
    // same picture. Empty addresses are skipped in all three.
    const auto stored = [&areas, &ids, &urls](UploadSlots* area, const QString& address) {
        if (address.isEmpty())
            return;
        areas.append(QPointer<UploadSlots>(area));
        ids.append(addStoredPicture(area, address));
        urls.append(imageUrl(storedImagePath(address)));
    };
    stored(self->_cover, ValueUtil::shownText(info->Banner));
    stored(self->_source, ValueUtil::shownText(info->SkinImage));
    for (const QString& path : info->DetailImages.value_or(QStringList()))
        stored(self->_details, path);
    for (const QString& path : info->DetailThumbnails.value_or(QStringList()))
        stored(self->_thumbnail, path);
    self->update();
    for (qsizetype i = 0; i < urls.size(); ++i) {
        const QString url = urls.at(i);
        auto downloading = ImageUtil::convertNetworkImageToUint8List(url);
        const QByteArray bytes = co_await std::move(downloading);
        // The page may be closed between two downloads, so the controller is tested after each
        // one. Ids rather than positions tie the bytes to their tiles, because tiles can be
        // removed or dragged while the downloads run.
        if (!self)
            co_return;
        if (areas.at(i))
            areas.at(i)->setDetailBytes(ids.at(i), bytes);
    }
}

} // namespace kavri

#include "moc_publish_oc_design_logic.cpp"

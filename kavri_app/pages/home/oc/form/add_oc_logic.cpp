/*
 * Holds the state of two forms: one creates or edits a character, the other edits a single
 * text-and-pictures section of it. The character form fills itself from a hand-over map, and its
 * setters change one part and then announce the affected group through update. A section travels
 * out through editOCProfile and returns as a Profile, which applyProfile puts into the list. An
 * avatar is picked, read, cropped and uploaded in turn, and saveOC refuses to run until that
 * upload has settled. The coroutines that touch a form after a wait hold a QPointer to it, because
 * the form can be destroyed meanwhile.
 */
#include "kavri_app/pages/home/oc/form/add_oc_logic.h"

#include "kavri_app/component/ex_image_crop.h"
#include "kavri_app/config/app_settings.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/oc/oc_launchers.h"
#include "kavri_app/service/api_service_oc.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/image/image_util.h"
#include "kavri_app/utils/upload/single_picture.h"
#include "kavri_app/utils/upload/upload_slots.h"

#include <QPointer>

namespace kavri {

namespace {

// A missing key and a null value both come back as a null QString, so callers need no separate
// check.
QString formText(const QVariantMap& form, const QString& key) {
    const QVariant v = form.value(key);
    return v.isNull() ? QString() : v.toString();
}

// Only the exact text "1" counts as set. The number 1 reads as "1" and passes, while a boolean
// true reads as "true" and becomes "0", as does a missing key.
QString formFlag(const QVariantMap& form, const QString& key) {
    const QString flag = formText(form, key);
    return flag == QLatin1String("1") ? flag : QStringLiteral("0");
}

// A section from the hand-over map: a Profile, or its wire form.
std::optional<Profile> profileOf(const QVariant& v) {
    // canConvert alone would also accept other types with a registered conversion, so the stored
    // type has to be Profile itself.
    if (v.canConvert<Profile>() && v.metaType() == QMetaType::fromType<Profile>())
        return v.value<Profile>();
    if (v.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap m = v.toMap();
    Profile p;
    p.title = formText(m, QStringLiteral("Title"));
    p.describe = formText(m, QStringLiteral("Describe"));
    // Without the key, images stays unset, which remains distinct from a present but empty list.
    if (m.contains(QStringLiteral("images"))) {
        QList<ImagePath> images;
        // An entry may be a map with a "Path" or the bare path string. Empty paths are kept here;
        // the section editor skips them when it loads.
        for (const QVariant& i : m.value(QStringLiteral("images")).toList()) {
            ImagePath path;
            path.path = i.typeId() == QMetaType::QVariantMap ? formText(i.toMap(), QStringLiteral("Path"))
                                                             : i.toString();
            images.append(path);
        }
        p.images = images;
    }
    return p;
}

// Looks for the dot in the last path component only: "/a.b/photo" has none and gives "png",
// "/a/photo.JPG" gives "JPG", and "photo." has an empty suffix and gives "png" too.
QString suffixOfPicked(const QString& path) {
    const QString base = path.section(QLatin1Char('/'), -1);
    const QString suffix = base.contains(QLatin1Char('.')) ? base.section(QLatin1Char('.'), -1) : QString();
    return suffix.isEmpty() || suffix == QLatin1String("null") ? QStringLiteral("png") : suffix;
}

// The bytes are captured by value, so the maker can still build the page after the caller's own
// array is gone.
PageMaker ocSquareCropper(const QByteArray& bytes) {
    return [bytes]() -> QWidget* {
        auto* cropper = new ExImageCropper(bytes, 1.0);
        QObject::connect(cropper, &ExImageCropper::cropped, cropper, [](const QByteArray& cut) {
            // The result is passed on only while the cropper is the current route; otherwise going
            // back would act on whichever page is on top.
            if (navigation().currentRoute() == QLatin1String("ExImageCropper"))
                navigation().back(cut);
        });
        QObject::connect(cropper, &ExImageCropper::cancelled, cropper, [] {
            if (navigation().currentRoute() == QLatin1String("ExImageCropper"))
                navigation().back();
        });
        return cropper;
    };
}

// With no profile the key is left out. The section editor then finds nothing to read under
// "profile" and starts blank.
QVariantMap profileArguments(const std::optional<Profile>& profile) {
    QVariantMap arguments;
    if (profile)
        arguments.insert(QStringLiteral("profile"), QVariant::fromValue(*profile));
    return arguments;
}

} // namespace

// The cursor is kept only when nothing was removed. "a_bc" with the cursor at 2 becomes "abc" with
// the cursor at its end, 3.
EditedText withoutUnderscores(const QString& text, int cursor) {
    if (!text.contains(QLatin1Char('_')))
        return {text, cursor};
    QString cleaned = text;
    cleaned.remove(QLatin1Char('_'));
    return {cleaned, int(cleaned.size())};
}

// Parts are not zero-padded: 2024, 3, 5 gives "2024-3-5". The numbers are not range-checked here.
QString ocBirthdayText(int year, int month, int day) {
    return QString::number(year) + QLatin1Char('-') + QString::number(month) + QLatin1Char('-') +
           QString::number(day);
}

QCoro::Task<std::optional<Profile>> editOCProfile(std::optional<Profile> profile) {
    auto pending1 = launchForOcResult(OcResultSlot::profile, QStringLiteral("/oc/add_oc/edit_oc_information"),
                                      profileArguments(profile));
    const std::optional<QVariant> value = co_await std::move(pending1);
    // No value, or one of another type, counts as cancelled, so a caller sees a Profile only when
    // the editor delivered one.
    if (!value || value->metaType() != QMetaType::fromType<Profile>())
        co_return std::nullopt;
    co_return value->value<Profile>();
}

// --- the editor ---

AddOCLogic::AddOCLogic(const RouteInfo& route) {
    // The handed-over form wins. Route arguments serve as a form only when they hold a "name", so
    // unrelated arguments do not switch the page to editing.
    std::optional<QVariantMap> form = takeOcEditArguments();
    if (!form && !route.arguments.isEmpty() && route.arguments.contains(QStringLiteral("name")))
        form = route.arguments;
    if (!form)
        return;
    // _face is the stored path that gets saved, while _faceUrl is what the tile shows. Keeping
    // them apart lets the tile show an upload in progress without losing the saved path.
    _face = formText(*form, QStringLiteral("face"));
    _faceUrl = _face.isEmpty() ? QString() : imageUrl(_face);
    _id = formText(*form, QStringLiteral("id"));
    _name = formText(*form, QStringLiteral("name"));
    _gender = formText(*form, QStringLiteral("gender"));
    _race = formText(*form, QStringLiteral("race"));
    _job = formText(*form, QStringLiteral("job"));
    _age = formText(*form, QStringLiteral("age"));
    _birthday = formText(*form, QStringLiteral("birthday"));
    // Entries that are neither a Profile nor a map are dropped, and the rest keep their order.
    for (const QVariant& v : form->value(QStringLiteral("profileList")).toList())
        if (std::optional<Profile> p = profileOf(v))
            _profiles.append(*p);
    _isAgeHide = formFlag(*form, QStringLiteral("isAgeHide"));
    _isRaceHide = formFlag(*form, QStringLiteral("isRaceHide"));
    _isJobHide = formFlag(*form, QStringLiteral("isJobHide"));
    _isBirthdayHide = formFlag(*form, QStringLiteral("isBirthdayHide"));
    _isCreate = false;
}

QString AddOCLogic::title() const {
    return _isCreate ? QStringLiteral("创建OC") : QStringLiteral("编辑资料");
}

QString AddOCLogic::saveLabel() const {
    return _isCreate ? QStringLiteral("发布") : QStringLiteral("保存");
}

// Hiding masks the row only, the value itself stays: with _age "17" and _isAgeHide "1" the row
// ends in 保密, while request() still carries "17" next to the flag. Name and gender have no flag.
QStringList AddOCLogic::baseRows() const {
    const QString hidden = QStringLiteral("保密");
    const auto shown = [&](const QString& value, const QString& flag) {
        return flag == QLatin1String("1") ? hidden : value;
    };
    return {QStringLiteral("姓名：") + _name,
            QStringLiteral("年龄：") + shown(_age, _isAgeHide),
            QStringLiteral("性别：") + _gender,
            QStringLiteral("种族：") + shown(_race, _isRaceHide),
            QStringLiteral("职业：") + shown(_job, _isJobHide),
            QStringLiteral("生日：") + shown(_birthday, _isBirthdayHide)};
}

void AddOCLogic::setName(const QString& name) {
    _name = name;
    update({QStringLiteral("base")});
}

// The flag is stored as given, and baseRows masks the value only when it is exactly "1".
void AddOCLogic::setAge(const QString& age, const QString& hide) {
    _age = age;
    _isAgeHide = hide;
    update({QStringLiteral("base")});
}

void AddOCLogic::setGender(const QString& gender) {
    _gender = gender;
    update({QStringLiteral("base")});
}

void AddOCLogic::setRace(const QString& race, const QString& hide) {
    _race = race;
    _isRaceHide = hide;
    update({QStringLiteral("base")});
}

void AddOCLogic::setJob(const QString& job, const QString& hide) {
    _job = job;
    _isJobHide = hide;
    update({QStringLiteral("base")});
}

void AddOCLogic::setBirthday(const QString& birthday, const QString& hide) {
    _birthday = birthday;
    _isBirthdayHide = hide;
    update({QStringLiteral("base")});
}

// No index means a new section, otherwise the edited one replaces the section at that index. The
// list may have changed during the wait, so applyProfile checks the index again.
QCoro::Task<void> AddOCLogic::editProfile(std::optional<int> index, std::optional<Profile> oldFile) {
    QPointer<AddOCLogic> self(this);
    auto pending2 = editOCProfile(std::move(oldFile));
    const std::optional<Profile> edited = co_await std::move(pending2);
    if (!self)
        co_return;
    if (edited)
        self->applyProfile(*edited, index);
    else
        self->update({QStringLiteral("profiles")});
}

// An index outside the list leaves it unchanged; listeners are told in either case.
void AddOCLogic::applyProfile(const Profile& profile, std::optional<int> index) {
    if (!index)
        _profiles.append(profile);
    else if (*index >= 0 && *index < _profiles.size())
        _profiles[*index] = profile;
    update({QStringLiteral("profiles")});
}

void AddOCLogic::removeProfile(int index) {
    if (index < 0 || index >= _profiles.size())
        return;
    _profiles.removeAt(index);
    update({QStringLiteral("profiles")});
}

// newIndex counts positions in the list before the removal, so a move down shifts by one. In A B C
// D, moving 0 to 3 takes A out, inserts it at 2 and gives B C A D; moving 3 to 1 gives A D B C.
void AddOCLogic::doSort(int oldIndex, int newIndex) {
    if (oldIndex < 0 || oldIndex >= _profiles.size())
        return;
    const Profile moved = _profiles.takeAt(oldIndex);
    int to = oldIndex < newIndex ? newIndex - 1 : newIndex;
    // The list is one shorter by now, so the upper bound equals its size and means appending. A
    // negative target goes to the front.
    to = std::clamp(to, 0, int(_profiles.size()));
    _profiles.insert(to, moved);
    update({QStringLiteral("profiles")});
}

QCoro::Task<void> AddOCLogic::packImage() {
    QPointer<AddOCLogic> self(this);
    auto pending3 = ImageUtil::cameraImage();
    const std::optional<QString> picked = co_await std::move(pending3);
    // self is tested before anything else after each wait. A dismissed picker ends the chain
    // quietly with the avatar untouched.
    if (!self || !picked || picked->isEmpty())
        co_return;
    const QString suffix = suffixOfPicked(*picked);
    auto pending4 = readPickedFile(*picked);
    const QByteArray bytes = co_await std::move(pending4);
    if (!self || bytes.isEmpty())
        co_return;
    auto pending5 = toPageForResult(QStringLiteral("ExImageCropper"), ocSquareCropper(bytes));
    const QVariant cropped = co_await std::move(pending5);
    // Only a QByteArray is a finished cut; leaving the cropper without one ends the chain here.
    if (!self || cropped.typeId() != QMetaType::QByteArray)
        co_return;
    auto pending6 = self->uploadFile(cropped.toByteArray(), suffix);
    co_await std::move(pending6);
}

QCoro::Task<void> AddOCLogic::uploadFile(QByteArray bytes, QString suffix) {
    QPointer<AddOCLogic> self(this);
    // The old avatar comes back when the upload fails, so the tile never stays on the animation.
    const QString shownBefore = _faceUrl;
    // This marker doubles as the busy state that saveOC tests. _face keeps the old path until the
    // upload succeeds.
    _faceUrl = kOcUploadingFace;
    update({QStringLiteral("face")});
    (void)suffix; // the upload names the file by its sniffed format
    auto pending7 = uploadPicture(std::move(bytes), QStringLiteral("photo"));
    const std::optional<UploadImageEntity> answer = co_await std::move(pending7);
    if (!self)
        co_return;
    // No answer, an answer without a uri and an empty uri all count as a failed upload.
    const QString uri = answer && answer->uri ? *answer->uri : QString();
    if (uri.isEmpty()) {
        self->_faceUrl = shownBefore;
    } else {
        self->_face = uri;
        self->_faceUrl = imageUrl(uri);
    }
    self->update({QStringLiteral("face")});
}

RequestSaveOCData AddOCLogic::request() const {
    RequestSaveOCData r;
    r.name = _name;
    r.face = _face;
    r.gender = _gender;
    r.race = _race;
    r.job = _job;
    r.age = _age;
    r.birthday = _birthday;
    r.id = _id;
    r.isAgeHide = _isAgeHide;
    r.isRaceHide = _isRaceHide;
    r.isBirthdayHide = _isBirthdayHide;
    r.isJobHide = _isJobHide;
    r.profiles = _profiles;
    return r;
}

QCoro::Task<bool> AddOCLogic::saveOC(const QWidget* context) {
    // The panel is looked up before the first wait, because the context widget is a raw pointer
    // that may be gone once the request returns.
    const std::optional<PanelTarget> target = PanelScope::targetOf(context);
    if (_submitting) {
        feedback().toast(QStringLiteral("OC提交中，请勿重复点击"), ToastKind::Info);
        co_return false;
    }
    if (_faceUrl == kOcUploadingFace) {
        feedback().toast(QStringLiteral("等待图片上传"), ToastKind::Info);
        co_return false;
    }
    if (_face.isEmpty()) {
        feedback().toast(QStringLiteral("请设置头像"), ToastKind::Info);
        co_return false;
    }
    if (_name.isEmpty()) {
        feedback().toast(QStringLiteral("请先设置OC姓名"), ToastKind::Info);
        co_return false;
    }
    QPointer<AddOCLogic> self(this);
    // Set before the wait, so a second tap during the request is turned away by the first check
    // above.
    _submitting = true;
    update({QStringLiteral("save")});
    feedback().showLoading(QStringLiteral("保存中"));
    const QVariantMap params = request().toJson();
    auto pending8 = ocApi().saveOC(params);
    const std::optional<bool> saved = co_await std::move(pending8);
    // The loading notice is dismissed before self is tested, so it also goes away when the form
    // was destroyed during the request.
    feedback().dismissLoading();
    if (!self)
        co_return saved.value_or(false);
    self->_submitting = false;
    self->update({QStringLiteral("save")});
    // A failed save leaves the page open with its input, and since _submitting is already cleared
    // the user can try again.
    if (!saved.value_or(false))
        co_return false;
    // Sent after creating and after editing alike, and before the page closes.
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::ocAdd, QStringLiteral("1")));
    if (target)
        closePanelPageFor(*target);
    else
        navigation().back();
    co_return true;
}

// --- the section editor ---

EditOCInformationLogic::EditOCInformationLogic(const RouteInfo& route)
    : _images(new UploadSlots(pictureRecipe({.keepOriginal = false}), this)) {
    // Arguments waiting in the result slot take precedence over the route's. _launched records
    // which case applied, because onClose gives up the slot only in the first.
    const std::optional<QVariantMap> launched = pendingOcArguments(OcResultSlot::profile);
    _launched = launched.has_value();
    const QVariantMap arguments = launched ? *launched : route.arguments;
    const std::optional<Profile> start = profileOf(arguments.value(QStringLiteral("profile")));
    if (!start)
        return;
    _title = start->title.value_or(QString());
    _describe = start->describe.value_or(QString());
    for (const ImagePath& image : start->images.value_or(QList<ImagePath>())) {
        if (!image.path || image.path->isEmpty())
            continue;
        UploadedPaths paths;
        paths.shownUrl = imageUrl(*image.path);
        // Pictures the section already has enter as finished uploads with one path for both sizes,
        // so profile() returns them through originalPaths without another upload.
        paths.thumbPath = *image.path;
        paths.originalPath = *image.path;
        _images->addDone(paths);
    }
}

void EditOCInformationLogic::onClose() {
    if (_launched)
        abandonOcResult(OcResultSlot::profile);
}

int EditOCInformationLogic::remaining() const {
    // The constructor adds existing pictures without checking maxImages, so the count can exceed
    // it; the floor of 0 keeps the difference from going negative.
    return std::max(0, maxImages - _images->count());
}

void EditOCInformationLogic::addPicked(const QStringList& files) {
    // Surplus files are cut from the end: with room for 2 and 5 picked, the first 2 are added.
    const QStringList used = files.mid(0, remaining());
    if (!used.isEmpty())
        _images->add(used);
}

QCoro::Task<void> EditOCInformationLogic::pickMultiImage() {
    QPointer<EditOCInformationLogic> self(this);
    if (remaining() <= 0)
        co_return;
    auto pending9 = ImageUtil::pickMultiImage();
    const std::optional<QStringList> picked = co_await std::move(pending9);
    if (!self || !picked)
        co_return;
    // addPicked works out the free room anew, since pictures may have been added while the picker
    // was open.
    self->addPicked(*picked);
}

Profile EditOCInformationLogic::profile() const {
    Profile p;
    p.title = _title;
    p.describe = _describe;
    QList<ImagePath> images;
    for (const QString& path : _images->originalPaths()) {
        ImagePath i;
        i.path = path;
        images.append(i);
    }
    // Always set, even to an empty list, so removing every picture yields an empty list instead of
    // an unset one.
    p.images = images;
    return p;
}

bool EditOCInformationLogic::confirm(const QWidget* context) {
    // Confirming waits for running uploads, because the section is built from the uploaded paths.
    if (_images->isBusy()) {
        feedback().toast(QStringLiteral("等待图片上传"), ToastKind::Info);
        return false;
    }
    const QVariant value = QVariant::fromValue(profile());
    // In a column the editor closes there, also when no form waits for its section: the route
    // beneath is not the editor's to pop.
    if (PanelScope::isEmbedded(context)) {
        // The value is delivered before the page closes, since onClose gives the slot up. If no
        // one claims it, the section is dropped.
        if (OcResultDelivery deliver = claimOcResult(OcResultSlot::profile))
            deliver(value);
        closePanelPage(context);
        return true;
    }
    navigation().back(value);
    return true;
}

} // namespace kavri

#include "moc_add_oc_logic.cpp"

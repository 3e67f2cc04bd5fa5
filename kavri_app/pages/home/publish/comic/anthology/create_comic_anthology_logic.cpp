/*
 * Runs the form for a comic series and the sheet that picks its categories. onInit() turns the
 * route's arguments into state, the setters change it and call update() where the view must
 * redraw, and doSaveGroup() checks the state, sends it and leaves the page. Picking a cover reads
 * a file, uploads it and stores the resulting address in the state. The long steps are static
 * coroutines that hold the logic weakly and test it after each wait. ComicCateLogic keeps its own
 * selection, separate from the form's.
 */
#include "kavri_app/pages/home/publish/comic/anthology/create_comic_anthology_logic.h"
#include "kavri_app/component/util/character_limit.h"

#include "kavri_app/framework/core/busy_step.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/json/json.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/service/api_service_portfolio.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/image/image_util.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/upload/single_picture.h"
#include "kavri_app/utils/value_util.h"

namespace kavri {

namespace {

// A missing key and a JSON null both give an empty string; other values are converted, so a number
// 12 becomes "12".
QString anthologyText(const QVariantMap& m, const QString& key) {
    const QVariant v = m.value(key);
    return !v.isValid() || json::isNull(v) ? QString() : v.toString();
}

// Outside the coroutine: g++ 12 miscompiles braced lists of literals in a coroutine body.
QString comicDetailRoute(const QString& id) {
    return routeText(QStringLiteral("/comic/detail"),
                     {{QStringLiteral("id"), id}, {QStringLiteral("timeTag"), currentTimeTag()}});
}

} // namespace

CreateComicAnthologyLogic::CreateComicAnthologyLogic(QVariantMap arguments)
    : _arguments(std::move(arguments)) {}

// Without arguments the defaults stand and the form makes a new series. A "gid" that is present
// and not null is what makes it an edit.
void CreateComicAnthologyLogic::onInit() {
    if (_arguments.isEmpty())
        return;
    if (_arguments.contains(QStringLiteral("gid")) && !json::isNull(_arguments.value(QStringLiteral("gid"))))
        _state.anthologyId = _arguments.value(QStringLiteral("gid")).toString();
    _state.name = anthologyText(_arguments, QStringLiteral("name"));
    _state.nameLength = int(characterCount(_state.name));
    _state.brief = anthologyText(_arguments, QStringLiteral("brief"));
    _state.coverPath = storedImagePath(anthologyText(_arguments, QStringLiteral("imageUri")));
    _state.categories = _arguments.value(QStringLiteral("cate")).toStringList();
    const QString hide = anthologyText(_arguments, QStringLiteral("isHide"));
    // A missing or null "isHide" means visible to everybody.
    _state.visibility = hide.isEmpty() ? QStringLiteral("0") : hide;
    // Must follow the reading of "gid" above, and the view's constructor reads it to choose the
    // button text and the visibility row.
    _state.isEdit = _state.anthologyId.has_value();
}

void CreateComicAnthologyLogic::setName(const QString& text) {
    _state.name = text;
    setNameLength(int(text.size()));
}

void CreateComicAnthologyLogic::setNameLength(int length) {
    _state.nameLength = length;
    update();
}

void CreateComicAnthologyLogic::setHide(const QString& visibility) {
    _state.visibility = visibility;
    update();
}

// The chooser's codes differ from the stored ones: answer "1" is stored as "0" and answer "5" as
// "1". CreateComicAnthologyView::openVisibility() does the reverse mapping.
void CreateComicAnthologyLogic::setViewTypeAnswer(const QString& type) {
    if (type == QLatin1String("1"))
        setHide(QStringLiteral("0"));
    else if (type == QLatin1String("5"))
        setHide(QStringLiteral("1"));
}

void CreateComicAnthologyLogic::updateCate(const QStringList& categories) {
    _state.categories = categories;
    update();
}

QCoro::Task<void> CreateComicAnthologyLogic::pickImageUpload() {
    return pick(QPointer<CreateComicAnthologyLogic>(this));
}

QCoro::Task<void> CreateComicAnthologyLogic::pick(QPointer<CreateComicAnthologyLogic> self) {
    const std::optional<QString> path = co_await ImageUtil::cameraImage();
    // No path means nothing was picked, so it ends without a message.
    if (!self || !path)
        co_return;
    feedback().showLoading(QStringLiteral("图片处理中..."));
    auto pending1 = readPickedFile(*path);
    const QByteArray bytes = co_await std::move(pending1);
    // Dismissed before `self` is tested, so the loading notice also goes away when the form was
    // closed during the read.
    feedback().dismissLoading();
    if (!self)
        co_return;
    if (bytes.isEmpty()) {
        feedback().toast(QStringLiteral("图片无法读取"), ToastKind::Error);
        co_return;
    }
    auto pending2 = upload(self, bytes);
    co_await std::move(pending2);
}

QCoro::Task<void> CreateComicAnthologyLogic::upLoadCover(QByteArray bytes) {
    return upload(QPointer<CreateComicAnthologyLogic>(this), std::move(bytes));
}

// Sets `_coverUploading` while the upload runs, which save() checks so that a series is not sent
// with the earlier cover.
QCoro::Task<void> CreateComicAnthologyLogic::upload(QPointer<CreateComicAnthologyLogic> self,
                                                    QByteArray bytes) {
    auto step =
        whileBusy(self, &CreateComicAnthologyLogic::_coverUploading, {}, uploadCover(std::move(bytes)));
    const std::optional<QString> address = co_await std::move(step);
    if (!self)
        co_return;
    // Without an address the earlier cover stays. update() runs in both cases, so the view also
    // reads the busy flag again.
    if (address)
        self->_state.coverPath = *address;
    self->update();
}

// A new series sends "gid" as JSON null, not as an empty string. Categories travel as one string:
// "a" and "b" become "a,b".
QVariantMap CreateComicAnthologyLogic::saveParams() const {
    QVariantMap p;
    p.insert(QStringLiteral("gid"), _state.anthologyId ? QVariant(*_state.anthologyId) : json::null());
    p.insert(QStringLiteral("GroupId"), _state.groupKind);
    p.insert(QStringLiteral("Name"), _state.name);
    p.insert(QStringLiteral("Brief"), _state.brief);
    p.insert(QStringLiteral("Image"), _state.coverPath);
    p.insert(QStringLiteral("IsHide"), _state.visibility);
    p.insert(QStringLiteral("Cate"), _state.categories.join(QLatin1Char(',')));
    return p;
}

QCoro::Task<bool> CreateComicAnthologyLogic::doSaveGroup() {
    return save(QPointer<CreateComicAnthologyLogic>(this));
}

QCoro::Task<bool> CreateComicAnthologyLogic::save(QPointer<CreateComicAnthologyLogic> self) {
    // A second call during a running save returns false without a message or a second request.
    if (self->_saving)
        co_return false;
    const CreateComicAnthologyState& s = self->_state;
    QString refused;
    // The first failing check decides the message, so one notice appears at a time. With neither
    // cover nor name, the member is asked for the cover first.
    if (self->_coverUploading)
        refused = QStringLiteral("等待图片上传");
    else if (s.coverPath.isEmpty())
        refused = QStringLiteral("请上传封面");
    else if (s.name.isEmpty())
        refused = QStringLiteral("请输入作品名称");
    else if (s.brief.isEmpty())
        refused = QStringLiteral("请输入漫画简介");
    else if (s.categories.isEmpty())
        refused = QStringLiteral("请选择漫画分类");
    if (!refused.isEmpty()) {
        feedback().toast(refused, ToastKind::Info);
        co_return false;
    }
    // Copied now because `s` refers into the logic, and back() below may take the logic away
    // together with its page.
    const bool isNew = !s.isEdit;
    auto step = whileBusy(self, &CreateComicAnthologyLogic::_saving, {kSaving},
                          portfolioApi().doComicAnthology(self->saveParams()));
    const std::optional<QVariant> answer = co_await std::move(step);
    if (!self)
        co_return false;
    // No usable answer: the form stays open with its contents, so the member can try again.
    if (!answer || !answer->isValid() || json::isNull(*answer))
        co_return false;
    const QString gid = anthologyText(answer->toMap(), QStringLiteral("gid"));
    // The form is closed before the detail opens, so going back from the detail does not lead to
    // the form again. An edit only closes.
    navigation().back(true);
    if (isNew)
        navigation().toNamed(comicDetailRoute(gid));
    co_return true;
}

ComicCateLogic::ComicCateLogic(QStringList names) : _chosen(std::move(names)) {}

void ComicCateLogic::onInit() {
    spawn(loadDate());
}

// When the names cannot be fetched, `_all` stays as it was, empty at first, and the sheet shows no
// chips.
QCoro::Task<void> ComicCateLogic::loadDate() {
    const QPointer<ComicCateLogic> self(this);
    std::optional<QList<QString>> names = co_await portfolioApi().mangaCate();
    if (!self || !names)
        co_return;
    self->_all = *names;
    self->update();
}

// Toggles a name. The limit is tested only for names not yet chosen, so with five chosen a tap on
// one of them still removes it, while a sixth is refused and the list left unchanged.
void ComicCateLogic::setSelection(const QString& name) {
    if (_chosen.contains(name)) {
        _chosen.removeOne(name);
    } else if (_chosen.size() >= CreateComicAnthologyLogic::kMaxCategories) {
        feedback().toast(QStringLiteral("漫画分类最多选择五个"), ToastKind::Info);
        return;
    } else {
        _chosen.append(name);
    }
    update();
}

} // namespace kavri

#include "moc_create_comic_anthology_logic.cpp"

/*
 * Carries a chapter from the page's arguments to the publish request. onInit() fills the state,
 * the setters and upload coroutines change it, and update() tells the followers to redraw. The
 * cover and pages are uploaded before publishing, so saveParams() only has to send stored paths. A
 * coroutine can outlive its controller while suspended, so each one holds a QPointer and tests it
 * before touching the controller again. The smaller controller loads the chapter numbers and keeps
 * the one tapped until its sheet is confirmed.
 */
#include "kavri_app/pages/home/publish/comic/chapter/create_comic_chapter_logic.h"
#include "kavri_app/component/util/character_limit.h"

#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/framework/core/busy_step.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/json/json.h"
#include "kavri_app/manager/user_manager.h"
#include "kavri_app/models/member_self_entity.h"
#include "kavri_app/service/api_service_portfolio.h"
#include "kavri_app/service/api_service_wallet.h"
#include "kavri_app/utils/image/image_format.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/image/image_util.h"
#include "kavri_app/utils/upload/single_picture.h"
#include "kavri_app/utils/value_util.h"

namespace kavri {

namespace {

UploadRecipe chapterPageRecipe() {
    PictureRecipeOptions o;
    o.keepOriginal = false;
    o.fit = CompressFit::cover;
    o.maxWidth = 1080;
    o.boxHeight = 1080;
    return pictureRecipe(o);
}

// A missing key and a JSON null both come back as a null string, so callers need only isEmpty() to
// detect an absent value.
QString chapterText(const QVariantMap& m, const QString& key) {
    const QVariant v = m.value(key);
    return !v.isValid() || json::isNull(v) ? QString() : v.toString();
}

QVariantList chapterTextList(const QStringList& texts) {
    QVariantList out;
    for (const QString& t : texts)
        out.append(t);
    return out;
}

} // namespace

CreateComicChapterLogic::CreateComicChapterLogic(QVariantMap arguments)
    : _arguments(std::move(arguments)), _pages(new UploadSlots(chapterPageRecipe(), this)) {
    // A change in the page slots counts as a change of this controller, so its followers redraw
    // without knowing about UploadSlots.
    connect(_pages, &UploadSlots::changed, this, [this] { update(); });
}

void CreateComicChapterLogic::onInit() {
    if (!_arguments.isEmpty()) {
        _state.groupId = chapterText(_arguments, QStringLiteral("groupId"));
        // chapterId stays unset unless a real id arrives, because isNew() tests only whether it
        // has a value. An empty string stored here would make a new chapter look like an edited
        // one.
        if (const QString cid = chapterText(_arguments, QStringLiteral("cid")); !cid.isEmpty())
            _state.chapterId = cid;
        const QVariant tier = _arguments.value(QStringLiteral("tipping"));
        // The mere presence of a "tipping" map turns the switch on. The tier's id and category are
        // filled in only when they are not empty.
        if (tier.typeId() == QMetaType::QVariantMap) {
            const QVariantMap t = tier.toMap();
            _state.tippingOn = true;
            if (const QString id = chapterText(t, QStringLiteral("TipId")); !id.isEmpty())
                _state.chosenTier.TipId = id;
            if (const QString cate = chapterText(t, QStringLiteral("Cate")); !cate.isEmpty())
                _state.chosenTier.Cate = cate;
        }
        _state.coverPath = storedImagePath(chapterText(_arguments, QStringLiteral("imageUri")));
        _state.name = chapterText(_arguments, QStringLiteral("name"));
        _state.nameLength = int(characterCount(_state.name));
        _state.chapterNo = chapterText(_arguments, QStringLiteral("chapterNo"));
        const QVariant images = _arguments.value(QStringLiteral("images"));
        // The list may arrive as either variant type, and toStringList() reads both. These pages
        // are already stored, so they enter as finished slots with a display address and the
        // stored path, and count towards doneCount() at once.
        if (images.typeId() == QMetaType::QVariantList || images.typeId() == QMetaType::QStringList)
            for (const QString& image : images.toStringList()) {
                const QString stored = storedImagePath(image);
                _pages->addDone(UploadedPaths{imageUrl(stored), stored, stored});
            }
    }
    spawn(sponsorshipUnlock());
}

QCoro::Task<void> CreateComicChapterLogic::sponsorshipUnlock() {
    const QPointer<CreateComicChapterLogic> self(this);
    std::optional<QList<SponsorshipUnlockModel>> tiers = co_await walletApi().sponsorshipUnlock();
    // Without an answer the options stay as they were, and the rest of the form keeps working.
    if (!self || !tiers)
        co_return;
    self->_state.tierOptions = *tiers;
    self->update();
}

// The checks run in order and only the first failure is shown. A running cover upload comes first,
// since coverPath may still be empty, or hold the previous cover, until it ends. With a cover but
// neither name nor number, the toast asks for the name.
bool CreateComicChapterLogic::nextPage() {
    QString refused;
    if (_coverUploading)
        refused = QStringLiteral("等待图片上传");
    else if (_state.coverPath.isEmpty())
        refused = QStringLiteral("请上传封面");
    else if (_state.name.isEmpty())
        refused = QStringLiteral("请输入章节名称");
    else if (_state.chapterNo.isEmpty())
        refused = QStringLiteral("请选择章节");
    if (!refused.isEmpty()) {
        feedback().toast(refused, ToastKind::Info);
        return false;
    }
    setStep(QStringLiteral("content"));
    return true;
}

void CreateComicChapterLogic::previousPage() {
    setStep(QStringLiteral("cover"));
}

void CreateComicChapterLogic::setStep(const QString& step) {
    _state.step = step;
    update();
}

void CreateComicChapterLogic::setName(const QString& text) {
    _state.name = text;
    _state.nameLength = int(characterCount(text));
    update();
}

void CreateComicChapterLogic::setChapterNo(const QString& number) {
    _state.chapterNo = number;
    update();
}

bool CreateComicChapterLogic::mayOfferTipping() {
    const auto& user = UserManager::instance().user();
    return user && user->IsOpenTipping == QStringLiteral("1");
}

// Flips the flag only. Whether the member may switch it on is checked by the view's tapTipping()
// before it calls this.
void CreateComicChapterLogic::setTipping() {
    _state.tippingOn = !_state.tippingOn;
    update();
}

// Works as a toggle: tapping tier "7" selects it, and tapping "7" again clears both fields, while
// tapping "8" replaces both. Id and category change together, so they never describe different
// tiers.
void CreateComicChapterLogic::setTippingID(const std::optional<QString>& id,
                                           const std::optional<QString>& cate) {
    if (ValueUtil::isEmptyString(id) || ValueUtil::isEmptyString(cate))
        return;
    if (_state.chosenTier.TipId == id) {
        _state.chosenTier.TipId.reset();
        _state.chosenTier.Cate.reset();
    } else {
        _state.chosenTier.TipId = id;
        _state.chosenTier.Cate = cate;
    }
    update();
}

QCoro::Task<void> CreateComicChapterLogic::pickImageUpload(QWidget* context) {
    return pickCover(QPointer<CreateComicChapterLogic>(this), QPointer<QWidget>(context));
}

// Static, with guarded pointers as parameters, so the coroutine frame holds no bare this across
// its waits. The widget is tested as well, because the cropper needs it. A cancelled pick or crop
// ends here and leaves the cover unchanged.
QCoro::Task<void> CreateComicChapterLogic::pickCover(QPointer<CreateComicChapterLogic> self,
                                                     QPointer<QWidget> context) {
    const std::optional<QString> path = co_await ImageUtil::cameraImage();
    if (!self || !path)
        co_return;
    auto pending1 = readPickedFile(*path);
    QByteArray bytes = co_await std::move(pending1);
    if (!self || !context)
        co_return;
    if (bytes.isEmpty()) {
        feedback().toast(QStringLiteral("图片无法读取"), ToastKind::Error);
        co_return;
    }
    // An animation would lose its frames in the cropper; it goes up as it is.
    if (!image_format::isGif(bytes)) {
        auto pending2 = cropImage(context, bytes, 0.75);
        const std::optional<QByteArray> cut = co_await std::move(pending2);
        if (!self || !cut)
            co_return;
        bytes = *cut;
    }
    auto pending3 = uploadCover(self, bytes);
    co_await std::move(pending3);
}

QCoro::Task<void> CreateComicChapterLogic::upLoadCover(QByteArray bytes) {
    return uploadCover(QPointer<CreateComicChapterLogic>(this), std::move(bytes));
}

QCoro::Task<void> CreateComicChapterLogic::uploadCover(QPointer<CreateComicChapterLogic> self,
                                                       QByteArray bytes) {
    // The member pointer lets whileBusy work on _coverUploading, which nextPage() and the view
    // read. The kavri:: prefix is required: inside the class the plain name would find this member
    // instead of the free function.
    auto step =
        whileBusy(self, &CreateComicChapterLogic::_coverUploading, {}, kavri::uploadCover(std::move(bytes)));
    const std::optional<QString> address = co_await std::move(step);
    if (!self)
        co_return;
    // A failed upload keeps the previous cover. The update follows in both cases, so the view also
    // redraws after a failure.
    if (address)
        self->_state.coverPath = *address;
    self->update();
}

QCoro::Task<void> CreateComicChapterLogic::pickMultiImage() {
    const QPointer<CreateComicChapterLogic> self(this);
    const std::optional<QStringList> picked = co_await ImageUtil::pickMultiImage();
    if (self && picked && !picked->isEmpty())
        self->_pages->add(*picked);
}

QCoro::Task<void> CreateComicChapterLogic::pickImage(int index) {
    const QPointer<CreateComicChapterLogic> self(this);
    const std::optional<QString> path = co_await ImageUtil::cameraImage();
    if (self && path)
        self->_pages->replace(index, *path);
}

void CreateComicChapterLogic::deleteImage(int index) {
    _pages->remove(index);
}

// A new chapter sends an empty "cid". "Images" follows the order of the slots, and "tippings" is a
// JSON null when no tier is chosen.
QVariantMap CreateComicChapterLogic::saveParams() const {
    QVariantMap p;
    p.insert(QStringLiteral("cid"), _state.chapterId.value_or(QString()));
    p.insert(QStringLiteral("GroupId"), _state.groupId);
    p.insert(QStringLiteral("Name"), _state.name);
    p.insert(QStringLiteral("Image"), _state.coverPath);
    p.insert(QStringLiteral("ChapterNo"), _state.chapterNo);
    p.insert(QStringLiteral("Images"), chapterTextList(_pages->thumbPaths()));
    p.insert(QStringLiteral("tippings"),
             _state.chosenTier.TipId ? QVariant(_state.chosenTier.entityToString()) : json::null());
    return p;
}

QCoro::Task<bool> CreateComicChapterLogic::pubMangaChapter() {
    return publish(QPointer<CreateComicChapterLogic>(this));
}

QCoro::Task<bool> CreateComicChapterLogic::publish(QPointer<CreateComicChapterLogic> self) {
    // A second tap while a save is running ends here, so one chapter is not sent twice.
    if (self->_saving)
        co_return false;
    if (self->_pages->isBusy()) {
        feedback().toast(QStringLiteral("等待图片上传"), ToastKind::Info);
        co_return false;
    }
    // Failed pages are not sent; with none finished there is nothing to publish.
    if (self->_pages->doneCount() == 0) {
        feedback().toast(QStringLiteral("请上传内容"), ToastKind::Info);
        co_return false;
    }
    // saveParams() is evaluated before the wait, so edits made while the request runs do not alter
    // what is sent. The kSaving id matches the one the view follows for its publish button.
    auto step = whileBusy(self, &CreateComicChapterLogic::_saving, {kSaving},
                          portfolioApi().pubMangaChapter(self->saveParams()));
    const std::optional<bool> answer = co_await std::move(step);
    if (!self)
        co_return false;
    // No answer and an answer of false are treated alike: the page stays open with its contents,
    // so the member can try again.
    if (!answer || !*answer)
        co_return false;
    feedback().toast(QStringLiteral("章节上传成功，等待审核中..."), ToastKind::Success);
    navigation().back(true);
    co_return true;
}

ComicChapterNoLogic::ComicChapterNoLogic(QString anthologyId, QString number)
    : _current(std::move(number)), _gid(std::move(anthologyId)) {}

void ComicChapterNoLogic::onInit() {
    spawn(loadDate());
}

QCoro::Task<void> ComicChapterNoLogic::loadDate() {
    const QPointer<ComicChapterNoLogic> self(this);
    std::optional<QList<MangaChapterNumberModel>> answer =
        co_await portfolioApi().getMangaChapterNumbers(_gid);
    if (!self || !answer)
        co_return;
    self->_numbers = *answer;
    self->update();
}

void ComicChapterNoLogic::pick(const MangaChapterNumberModel& cell) {
    const QString number = ValueUtil::orEmpty(cell.chapterNo);
    if (cell.isExist != QStringLiteral("0") || number == _current)
        return;
    // The tap is kept apart from _current, so the sheet can mark the old number and the new one at
    // once. Nothing reaches the chapter until the sheet is confirmed.
    _picked = number;
    update();
}

} // namespace kavri

#include "moc_create_comic_chapter_logic.cpp"

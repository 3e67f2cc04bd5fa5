#include "kavri_app/pages/home/publish/goods/publish_goods_logic.h"

#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/busy_step.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/manager/user_manager.h"
#include "kavri_app/models/goods_modify_entity.h"
#include "kavri_app/models/member_self_entity.h"
#include "kavri_app/models/upload_image_entity.h"
#include "kavri_app/platform/media_file_dialog.h"
#include "kavri_app/service/api_service_goods.h"
#include "kavri_app/service/api_service_home.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/image/image_compress.h"
#include "kavri_app/utils/image/image_format.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/image/image_util.h"
#include "kavri_app/utils/upload/remote_file_size.h"
#include "kavri_app/utils/upload/single_picture.h"
#include "kavri_app/utils/value_util.h"

#include <QFile>
#include <QFileInfo>

namespace kavri {

namespace {

constexpr int kGoodsCloseDelayMs = 500;
const QString kGoodsListRoute = QStringLiteral("/mine/goods");

QVariantList goodsTextList(const QStringList& texts) {
    QVariantList out;
    for (const QString& t : texts)
        out.append(t);
    return out;
}

QString goodsAnswerPath(const std::optional<UploadImageEntity>& answer, bool temp) {
    if (!answer)
        return {};
    return ValueUtil::shownText(temp ? answer->Temp : answer->uri);
}

// Delivery pictures and certificates go up as they were picked, under the file's own suffix.
PreparedPicture prepareGoodsPicture(const QString& path) {
    PreparedPicture out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        out.failure = QStringLiteral("图片无法读取");
        return out;
    }
    out.picked = file.readAll();
    out.size = out.picked.size();
    out.pickedSuffix = goods_rules::suffixOf(path);
    out.upload = out.picked;
    out.uploadSuffix = out.pickedSuffix;
    out.thumbnail = decodeThumbnail(out.picked, kSlotThumbnailSide);
    if (out.picked.isEmpty() || image_format::sniffedExtension(out.picked).isEmpty()) {
        out.failure = QStringLiteral("不支持的图片格式");
        out.upload.clear();
    }
    return out;
}

QCoro::Task<std::optional<UploadedPaths>> sendGoodsPicture(bool shownFromTemp, PreparedPicture picture,
                                                           QString stem, SlotProgress progress) {
    const QString name = QString(stem + QLatin1Char('.') + picture.uploadSuffix);
    auto request = storePicture(picture.upload, name, QStringLiteral("photo"), std::move(progress));
    const std::optional<UploadImageEntity> answer = co_await std::move(request);
    const QString uri = goodsAnswerPath(answer, false);
    if (uri.isEmpty())
        co_return std::nullopt;
    UploadedPaths paths;
    paths.thumbPath = uri;
    paths.originalPath = uri;
    const QString temp = goodsAnswerPath(answer, true);
    paths.shownUrl = imageUrl(shownFromTemp && !temp.isEmpty() ? temp : uri);
    co_return paths;
}

UploadRecipe goodsRawRecipe(bool shownFromTemp) {
    UploadRecipe recipe;
    recipe.prepare = [](const QString& path) { return prepareGoodsPicture(path); };
    recipe.send = [shownFromTemp](PreparedPicture picture, QString stem, SlotProgress progress) {
        return sendGoodsPicture(shownFromTemp, std::move(picture), std::move(stem), std::move(progress));
    };
    return recipe;
}

UploadRecipe goodsDetailRecipe() {
    PictureRecipeOptions options;
    options.keepOriginal = false; // one compressed copy
    options.shownFromTemp = true;
    return pictureRecipe(options);
}

void clearGoodsSlots(UploadSlots* model) {
    while (model->count() > 0)
        model->remove(0);
}

UploadedPaths storedGoodsPicture(const QString& stored, const QString& shown) {
    UploadedPaths paths;
    paths.thumbPath = stored;
    paths.originalPath = stored;
    paths.shownUrl = imageUrl(shown.isEmpty() ? stored : shown);
    return paths;
}

} // namespace

PublishGoodsLogic::PublishGoodsLogic(const RouteInfo& route, QObject* parent)
    : Controller(parent), _details(new UploadSlots(goodsDetailRecipe(), this)),
      _deliveryImages(new UploadSlots(goodsRawRecipe(true), this)),
      _certificates(new UploadSlots(goodsRawRecipe(false), this)) {
    if (routeParameter(route, QStringLiteral("fromPage")) == QLatin1String("publish")) {
        _catetype = routeParameter(route, QStringLiteral("goodsType"));
        _preSale = routeParameter(route, QStringLiteral("transactionType"));
        _shipType = routeParameter(route, QStringLiteral("shopType"));
        _stockNum = QStringLiteral("1");
    } else {
        const QString id = routeParameter(route, QStringLiteral("id"));
        if (!id.isEmpty())
            _proId = id;
        const QString type = routeParameter(route, QStringLiteral("type"));
        _editDraft = type == QLatin1String("draft");
        _editModify = type == QLatin1String("modify");
        _editXiaJia = type == QLatin1String("xiaJia");
    }
    connect(_details, &UploadSlots::changed, this, [this] { update(); });
    connect(_certificates, &UploadSlots::changed, this, [this] { update(); });
    connect(_deliveryImages, &UploadSlots::changed, this, [this] {
        if (_autoDeliveryKind == QLatin1String("img") && _deliveryImages->count() == 0)
            deliveryChanged();
        update();
    });
}

PublishGoodsLogic::~PublishGoodsLogic() = default;

void PublishGoodsLogic::onInit() {
    spawn(pullData(QPointer<PublishGoodsLogic>(this)));
}

QStringList PublishGoodsLogic::previewOf(const UploadSlots* model) {
    QStringList out;
    for (const UploadSlot& s : model->items()) {
        if (!s.isDone())
            continue;
        // A stored picture is shown as the service listed it; a fresh upload in full.
        out.append(s.sourcePath.isEmpty() ? s.paths.shownUrl : imageUrl(s.paths.originalPath));
    }
    return out;
}

bool PublishGoodsLogic::isPublish() const {
    return !_banner.isEmpty() && _details->doneCount() > 0 && !_title.isEmpty() && !_description.isEmpty() &&
           !_stockNum.isEmpty() && !_cateTag.isEmpty();
}

bool PublishGoodsLogic::isDraft() const {
    return !_banner.isEmpty() || _details->doneCount() > 0 || !_title.isEmpty() || !_description.isEmpty() ||
           !_cateTag.isEmpty();
}

goods_rules::GoodsCheck PublishGoodsLogic::checkInput() const {
    goods_rules::GoodsCheck c;
    c.price = _price;
    const auto& user = UserManager::instance().user();
    c.realNameVerified = user && user->IsRealVerification.value_or(QString()) == QLatin1String("1");
    c.catetype = _catetype;
    c.preSale = _preSale;
    c.shipFeeType = _shipFeeType;
    c.shipPrice = _shipPrice;
    c.title = _title;
    c.description = _description;
    c.stockNum = _stockNum;
    c.isMAd = _isMAd;
    c.useTemplate = _useTemplate;
    c.templateTitle = _templateTitle;
    c.filePath = _filePath;
    c.detailImages = _details->doneCount();
    c.deliveryImages = _deliveryImages->doneCount();
    c.deliveryFiles = int(_files.size());
    c.skus = int(_skus.size());
    c.certificates = _certificates->doneCount();
    return c;
}

// ---- loading

QCoro::Task<void> PublishGoodsLogic::pullData(QPointer<PublishGoodsLogic> self) {
    auto tagsRequest = goodsApi().getCateTags();
    const QList<QStringList> tags = co_await std::move(tagsRequest);
    if (!self)
        co_return;
    if (tags.size() >= 3) {
        self->_physicalTags = tags.at(0);
        self->_virtualTags = tags.at(1);
        self->_completeTimeOptions = tags.at(2);
        self->update();
    }
    if (!self->_proId)
        co_return;
    const QString id = *self->_proId;
    auto goodsRequest = goodsApi().goodsModifyInfo(id);
    const std::optional<GoodsModifyEntity> goods = co_await std::move(goodsRequest);
    if (!self || !goods)
        co_return;
    self->fill(*goods);
}

void PublishGoodsLogic::fill(const GoodsModifyEntity& g) {
    _catetype = ValueUtil::shownText(g.Catetype);
    _preSale = ValueUtil::shownText(g.PreSale);
    _shipType = ValueUtil::shownText(g.ShipType);
    _templateTitle = ValueUtil::shownText(g.TemplateTitle);
    _useTemplate = ValueUtil::isEmptyString(g.UseTemplate) ? QStringLiteral("none") : *g.UseTemplate;
    _isMAd = g.IsMAd ? *g.IsMAd : QStringLiteral("1");
    const QString banner = ValueUtil::shownText(g.Banner);
    _banner = banner.isEmpty() ? QString() : imageUrl(banner);
    _title = ValueUtil::shownText(g.Title);
    _description = ValueUtil::shownText(g.Description);
    _cateTag = ValueUtil::shownText(g.CateTag);
    // "null", an empty text or anything that is no amount reads as no price.
    _price = money::parse(g.UPrice).value_or(Money());
    _stockNum = ValueUtil::shownText(g.StockNum);
    _feeType = ValueUtil::isEmptyString(g.FeeType) ? QStringLiteral("0") : *g.FeeType;
    _endTime = ValueUtil::shownText(g.EndTime);
    _completeTime = ValueUtil::shownText(g.CompleteTime);
    _shipFeeType = ValueUtil::isEmptyString(g.ShipFeeType) ? QStringLiteral("0") : *g.ShipFeeType;
    _shipPrice = money::shownAsSent(g.ShipPrice);
    _filePath = ValueUtil::shownText(g.FilePath);

    // Each list is taken whole from this answer; the slots' own signals rebuild the tiles.
    const QStringList pictures = g.PicPath.value_or(QStringList());
    const QStringList thumbs = g.ThumbPath.value_or(QStringList());
    clearGoodsSlots(_details);
    for (int i = 0; i < pictures.size(); ++i)
        _details->addDone(storedGoodsPicture(pictures.at(i), thumbs.value(i)));
    const QStringList certificates = g.CertiPath.value_or(QStringList());
    const QStringList certificateThumbs = g.ThumbCertiPaths.value_or(QStringList());
    clearGoodsSlots(_certificates);
    for (int i = 0; i < certificates.size(); ++i)
        _certificates->addDone(storedGoodsPicture(certificates.at(i), certificateThumbs.value(i)));

    _skus = g.Skus.value_or(QList<ChowkGoodsSku>());
    _specs = g.Specs.value_or(QList<ChowkGoodsSpec>());

    clearGoodsSlots(_deliveryImages);
    _files.clear();
    for (const QString& path : g.Files.value_or(QStringList())) {
        if (goods_rules::isDeliveryPicture(path))
            _deliveryImages->addDone(storedGoodsPicture(path, QString()));
        else
            _files.append({path, goods_rules::fileNameOf(path), QStringLiteral("0")});
    }
    if (_deliveryImages->count() > 0)
        _autoDeliveryKind = QStringLiteral("img");
    else if (!_files.isEmpty())
        _autoDeliveryKind = QStringLiteral("file");
    ++_load;
    update();
    for (int i = 0; i < _files.size(); ++i)
        spawn(getSize(QPointer<PublishGoodsLogic>(this), _files.at(i).path, i, _load));
}

QCoro::Task<void> PublishGoodsLogic::getSize(QPointer<PublishGoodsLogic> self, QString path, int index,
                                             int load) {
    auto request = imageHostFileSize(path);
    const std::optional<qint64> size = co_await std::move(request);
    if (!self)
        co_return;
    // An answer about an earlier load, or a file that has moved or gone since, writes nothing.
    const bool current = load == self->_load && index >= 0 && index < self->_files.size() &&
                         self->_files.at(index).path == path;
    if (current && size)
        self->_files[index].sizeText = UtilsHelper::ParseFileSize(*size);
    self->update({kFiles});
}

// ---- pictures and files

QCoro::Task<void> PublishGoodsLogic::upLoadCover(QByteArray bytes) {
    return coverUpload(QPointer<PublishGoodsLogic>(this), std::move(bytes));
}

QCoro::Task<void> PublishGoodsLogic::coverUpload(QPointer<PublishGoodsLogic> self, QByteArray bytes) {
    if (self->_coverUploading || bytes.isEmpty())
        co_return;
    auto step = whileBusy(self, &PublishGoodsLogic::_coverUploading, {kCover}, uploadCover(std::move(bytes)));
    const std::optional<QString> stored = co_await std::move(step);
    if (!self || !stored)
        co_return;
    self->_banner = imageUrl(*stored);
    self->update();
}

QCoro::Task<void> PublishGoodsLogic::pickMultiImage(bool detail) {
    if (detail)
        return pickPictures(QPointer<PublishGoodsLogic>(this), _details, goods_rules::kDetailSlots, false);
    return pickPictures(QPointer<PublishGoodsLogic>(this), _deliveryImages, -1, true);
}

QCoro::Task<void> PublishGoodsLogic::pickCertiImage() {
    return pickPictures(QPointer<PublishGoodsLogic>(this), _certificates, goods_rules::kCertificateSlots,
                        false);
}

QCoro::Task<void> PublishGoodsLogic::pickPictures(QPointer<PublishGoodsLogic> self, UploadSlots* model,
                                                  int limit, bool delivery) {
    if (limit >= 0 && model->count() >= limit)
        co_return;
    auto picking = ImageUtil::pickMultiImage();
    const std::optional<QStringList> picked = co_await std::move(picking);
    if (!self || !picked || picked->isEmpty())
        co_return;
    // Counted again after the dialog: another pick may have filled places meanwhile.
    QStringList kept = *picked;
    if (limit >= 0)
        kept = kept.mid(0, std::max(0, limit - model->count()));
    if (kept.isEmpty())
        co_return;
    if (delivery)
        self->_autoDeliveryKind = QStringLiteral("img");
    model->add(kept);
}

QCoro::Task<void> PublishGoodsLogic::pickFile() {
    return fileUpload(QPointer<PublishGoodsLogic>(this));
}

QCoro::Task<void> PublishGoodsLogic::fileUpload(QPointer<PublishGoodsLogic> self) {
    MediaFileDialog* dialog = mediaFileDialog();
    if (self->_fileUploading || !dialog)
        co_return;
    const QString path = dialog->openFile(QStringLiteral("选择文件"), goods_rules::deliveryFileExtensions());
    if (path.isEmpty())
        co_return;
    const QFileInfo info(path);
    if (info.size() > goods_rules::kMaxDeliveryFileBytes) {
        feedback().toast(QStringLiteral("文件过大，请给下载链接"), ToastKind::Info);
        co_return;
    }
    const QString previousKind = self->_autoDeliveryKind;
    self->_autoDeliveryKind = QStringLiteral("file");
    self->update();
    const QString name = info.fileName();
    const qint64 size = info.size();
    feedback().showLoading(QStringLiteral("文件上传中..."));
    auto step = whileBusy(self, &PublishGoodsLogic::_fileUploading, {kFiles},
                          homeApi().uploadFile(path, name, QStringLiteral("file")));
    const std::optional<UploadImageEntity> answer = co_await std::move(step);
    feedback().dismissLoading();
    if (!self)
        co_return;
    const QString uri = goodsAnswerPath(answer, false);
    if (!uri.isEmpty())
        self->_files.append({uri, name, UtilsHelper::ParseFileSize(size)});
    else if (self->_files.isEmpty() && self->_deliveryImages->count() == 0)
        self->_autoDeliveryKind = previousKind; // nothing arrived: the choice tiles come back
    self->update();
}

bool PublishGoodsLogic::doChange(int from, int dropPosition) {
    return _details->move(from, dropPosition);
}

void PublishGoodsLogic::removeImage(int index) {
    _details->remove(index);
}

void PublishGoodsLogic::removeSendImage(int index) {
    _deliveryImages->remove(index);
}

void PublishGoodsLogic::removeFile(int index) {
    if (index < 0 || index >= _files.size())
        return;
    _files.removeAt(index);
    deliveryChanged();
    update();
}

void PublishGoodsLogic::removeCertiImage(int index) {
    _certificates->remove(index);
}

void PublishGoodsLogic::deliveryChanged() {
    if (_deliveryImages->count() > 0)
        _autoDeliveryKind = QStringLiteral("img");
    else if (!_files.isEmpty())
        _autoDeliveryKind = QStringLiteral("file");
    else if (!_fileUploading)
        _autoDeliveryKind = QStringLiteral("init");
}

// ---- setters

void PublishGoodsLogic::setTaxRateType(const QString& type) {
    _feeType = type;
    update();
}

void PublishGoodsLogic::setPriceText(const QString& text) {
    setPrice(goods_rules::priceOfText(text).value_or(Money()));
}

void PublishGoodsLogic::setPrice(Money price) {
    _price = price;
    update();
}

void PublishGoodsLogic::setIsMAD() {
    _isMAd = _isMAd == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
    update();
}

void PublishGoodsLogic::setShipFeeType(const QString& type) {
    _shipFeeType = type;
    update();
}

void PublishGoodsLogic::setSellEnd(const QString& text) {
    _endTime = text;
    update();
}

void PublishGoodsLogic::setCompleteTime(const QString& text) {
    _completeTime = text;
    update();
}

void PublishGoodsLogic::setTemplate(const QString& use) {
    _useTemplate = use;
    update();
}

void PublishGoodsLogic::setTag(const QString& tag) {
    _cateTag = tag;
    update();
}

void PublishGoodsLogic::setTitle(const QString& text) {
    _title = text;
    update({kSaving});
}

void PublishGoodsLogic::setDescription(const QString& text) {
    _description = text;
    update({kSaving});
}

void PublishGoodsLogic::updateSpec(const QList<ChowkGoodsSpec>& specs, const QList<ChowkGoodsSku>& skus) {
    _skus = skus;
    _specs = specs;
    update();
}

// ---- saving

bool PublishGoodsLogic::uploadsBusy() const {
    return _details->isBusy() || _deliveryImages->isBusy() || _certificates->isBusy() || _coverUploading ||
           _fileUploading;
}

QVariantMap PublishGoodsLogic::saveParams(const QString& state, bool isTiming) const {
    const bool single = _isMAd == QLatin1String("0");
    QVariantList specs;
    QVariantList skus;
    if (!single) {
        for (const ChowkGoodsSpec& s : _specs)
            specs.append(s.toJson());
        for (const ChowkGoodsSku& s : _skus)
            skus.append(s.toPublishJson());
    }
    // Pictures and files both go: a stored item may hold the two kinds at once.
    QStringList files = _deliveryImages->originalPaths();
    for (const GoodsDeliveryFile& f : _files)
        files.append(f.path);
    QVariantMap p;
    p.insert(QStringLiteral("ProId"), _proId.value_or(QString()));
    p.insert(QStringLiteral("Catetype"), _catetype);
    p.insert(QStringLiteral("PreSale"), _preSale);
    p.insert(QStringLiteral("ShipType"), _shipType);
    p.insert(QStringLiteral("Banner"), _banner);
    p.insert(QStringLiteral("Title"), _title);
    p.insert(QStringLiteral("Description"), _description);
    p.insert(QStringLiteral("CateTag"), _cateTag);
    // A real on the wire ("12.0"), made from the fen.
    p.insert(QStringLiteral("UPrice"), single ? QVariant(double(_price.fen()) / 100.0) : QVariant(QString()));
    p.insert(QStringLiteral("StockNum"), single ? _stockNum : QString());
    p.insert(QStringLiteral("FeeType"), _feeType);
    p.insert(QStringLiteral("EndTime"), _endTime);
    p.insert(QStringLiteral("PicPath0"), goodsTextList(_details->originalPaths()));
    p.insert(QStringLiteral("State"), state);
    p.insert(QStringLiteral("CompleteTime"), _completeTime);
    p.insert(QStringLiteral("ShipFeeType"), _shipFeeType);
    p.insert(QStringLiteral("ShipPrice"), _shipPrice);
    p.insert(QStringLiteral("Files"), goodsTextList(files));
    p.insert(QStringLiteral("FilePath"), _filePath);
    p.insert(QStringLiteral("Pubmod"), isTiming ? QStringLiteral("timing") : QStringLiteral("now"));
    p.insert(QStringLiteral("UseTemplate"), _useTemplate);
    p.insert(QStringLiteral("TemplateTitle"), _templateTitle);
    p.insert(QStringLiteral("CertiPath"), goodsTextList(_certificates->originalPaths()));
    p.insert(QStringLiteral("Specs"), specs);
    p.insert(QStringLiteral("Skus"), skus);
    p.insert(QStringLiteral("IsMAd"), _isMAd);
    p.insert(QStringLiteral("gDeviceInfo"), ZorvConfig::gDeviceInfo());
    return p;
}

QVariantMap PublishGoodsLogic::quickParams() const {
    const QVariantMap all = saveParams(QStringLiteral("1"), false);
    QVariantMap p;
    for (const char* key :
         {"ProId", "CateTag", "UPrice", "ShipType", "StockNum", "FeeType", "EndTime", "CompleteTime",
          "ShipFeeType", "ShipPrice", "Specs", "Skus", "IsMAd", "gDeviceInfo"})
        p.insert(QLatin1String(key), all.value(QLatin1String(key)));
    return p;
}

QCoro::Task<bool> PublishGoodsLogic::doSaveGoods(bool isTiming) {
    if (_saving)
        co_return false;
    if (uploadsBusy()) {
        feedback().toast(goods_rules::kUploadingText, ToastKind::Info);
        co_return false;
    }
    if (const auto refusal = goods_rules::submissionRefusal(checkInput())) {
        if (refusal->needsRealName)
            Q_EMIT realNameNeeded();
        else
            feedback().toast(refusal->message, ToastKind::Info);
        co_return false;
    }
    auto saving = save(QPointer<PublishGoodsLogic>(this), QStringLiteral("1"), isTiming);
    const bool done = co_await std::move(saving);
    co_return done;
}

QCoro::Task<bool> PublishGoodsLogic::doSaveGoodsDraft() {
    if (_saving)
        co_return false;
    if (uploadsBusy()) {
        feedback().toast(goods_rules::kUploadingText, ToastKind::Info);
        co_return false;
    }
    auto saving = save(QPointer<PublishGoodsLogic>(this), QStringLiteral("0"), false);
    const bool done = co_await std::move(saving);
    co_return done;
}

QCoro::Task<bool> PublishGoodsLogic::save(QPointer<PublishGoodsLogic> self, QString state, bool isTiming) {
    const QVariantMap params = self->saveParams(state, isTiming);
    feedback().showLoading(QStringLiteral("保存中..."));
    auto step = whileBusy(self, &PublishGoodsLogic::_saving, {kSaving}, goodsApi().publishGoods(params));
    const std::optional<bool> answer = co_await std::move(step);
    feedback().dismissLoading();
    if (!self || !answer || !*answer)
        co_return false;
    if (state == QLatin1String("0")) {
        feedback().toast(QStringLiteral("已存储草稿"), ToastKind::Success);
        self->_editDraft = true;
    } else {
        feedback().toast(QStringLiteral("已提交审核发布"), ToastKind::Success);
    }
    self->closeAfterSave();
    co_return true;
}

QCoro::Task<bool> PublishGoodsLogic::saveQuickGoods() {
    if (_saving)
        co_return false;
    if (uploadsBusy()) {
        feedback().toast(goods_rules::kUploadingText, ToastKind::Info);
        co_return false;
    }
    if (const std::optional<QString> refusal = goods_rules::onlineEditRefusal(checkInput())) {
        feedback().toast(*refusal, ToastKind::Info);
        co_return false;
    }
    auto saving = quickSave(QPointer<PublishGoodsLogic>(this));
    const bool done = co_await std::move(saving);
    co_return done;
}

QCoro::Task<bool> PublishGoodsLogic::quickSave(QPointer<PublishGoodsLogic> self) {
    const QVariantMap params = self->quickParams();
    feedback().showLoading(QStringLiteral("保存中..."));
    auto step = whileBusy(self, &PublishGoodsLogic::_saving, {kSaving}, goodsApi().saveQuickGoods(params));
    const std::optional<bool> answer = co_await std::move(step);
    feedback().dismissLoading();
    if (!self || !answer || !*answer)
        co_return false;
    feedback().toast(QStringLiteral("已修改"), ToastKind::Success);
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::goodsRefresh, QStringLiteral("1")));
    self->closeAfterSave();
    co_return true;
}

void PublishGoodsLogic::closeAfterSave() {
    // The form stays as it is and takes no second save until the flow has closed.
    _saving = true;
    update();
    Q_EMIT saved();
    closePublishFlowLater(kGoodsCloseDelayMs, this, kGoodsListRoute);
}

} // namespace kavri

#include "moc_publish_goods_logic.cpp"

#pragma once
// "/publish/goods": a seller's goods item, new or being edited. The controller reads how the page
// was opened (a new item of a kind, trade mode and delivery, or an existing one as a draft, an
// online edit or a full edit of an item taken off the shelf), loads the tag choices and the
// stored item, keeps the cover, the detail pictures, the delivery pictures and files and the
// template certificates, checks the form and saves it: "SAVECHOWK" for a draft or a submission
// for review, "SAVEQUICKCHOWK" for an online edit of a listed item.
//
// Pictures live in upload slots, so what a save sends is always the finished uploads in the
// order shown; a save waits while anything still uploads. Amounts are fen.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/chowk_goods_spec.h"
#include "kavri_app/pages/home/publish/goods/publish_goods_rules.h"
#include "kavri_app/utils/upload/upload_slots.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace kavri {

struct GoodsModifyEntity;

// One delivery file: where it is stored, its name and its size as shown.
struct GoodsDeliveryFile {
    QString path;
    QString name;
    QString sizeText;
    bool operator==(const GoodsDeliveryFile&) const = default;
};

class PublishGoodsLogic final : public Controller {
    Q_OBJECT
public:
    // Sections that rebuild on their own.
    static inline const QString kSaving = QStringLiteral("saving");
    static inline const QString kCover = QStringLiteral("cover");
    static inline const QString kFiles = QStringLiteral("files");

    // The route's query: "transactionType", "goodsType", "shopType" and "fromPage" = "publish"
    // for a new item; "id" and "type" ("draft", "modify", "xiaJia") for a stored one.
    explicit PublishGoodsLogic(const RouteInfo& route = {}, QObject* parent = nullptr);
    ~PublishGoodsLogic() override;

    void onInit() override;

    // ---- how the page was opened
    const std::optional<QString>& proId() const { return _proId; }
    bool editDraft() const { return _editDraft; }
    bool editModify() const { return _editModify; }
    bool editXiaJia() const { return _editXiaJia; }
    bool isEditMode() const { return _editDraft || _editModify || _editXiaJia; }

    // ---- the form's values ("0"/"1" texts as the service has them)
    const QString& catetype() const { return _catetype; }
    const QString& preSale() const { return _preSale; }
    const QString& shipType() const { return _shipType; }
    const QString& isMAd() const { return _isMAd; }
    const QString& autoDeliveryKind() const { return _autoDeliveryKind; }
    const QString& shipFeeType() const { return _shipFeeType; }
    const QString& useTemplate() const { return _useTemplate; }
    const QString& feeType() const { return _feeType; }
    const QString& title() const { return _title; }
    const QString& templateTitle() const { return _templateTitle; }
    const QString& description() const { return _description; }
    const QString& stockNum() const { return _stockNum; }
    const QString& shipPrice() const { return _shipPrice; }
    const QString& filePath() const { return _filePath; }
    const QString& banner() const { return _banner; }
    const QString& completeTime() const { return _completeTime; }
    const QString& endTime() const { return _endTime; }
    const QString& cateTag() const { return _cateTag; }
    Money price() const { return _price; }
    Money income() const { return goods_rules::incomeOf(_price, _feeType); }
    Money markPrice() const { return goods_rules::markPriceOf(_price, _feeType); }
    QString taxRatePercentage() const { return QString::number(goods_rules::kFeePercent); }
    const QList<ChowkGoodsSpec>& specs() const { return _specs; }
    const QList<ChowkGoodsSku>& skus() const { return _skus; }
    const QList<GoodsDeliveryFile>& files() const { return _files; }
    const QStringList& physicalTags() const { return _physicalTags; }
    const QStringList& virtualTags() const { return _virtualTags; }
    const QStringList& completeTimeOptions() const { return _completeTimeOptions; }
    // The tag choices of the goods kind.
    const QStringList& tagChoices() const {
        return _catetype == QLatin1String("0") ? _physicalTags : _virtualTags;
    }

    UploadSlots* detailImages() const { return _details; }
    UploadSlots* deliveryImages() const { return _deliveryImages; }
    UploadSlots* certificates() const { return _certificates; }
    // The addresses the photo viewer shows for the finished tiles of each.
    static QStringList previewOf(const UploadSlots* model);

    // Finished detail pictures count; uploads in flight and failures do not.
    bool isPublish() const;
    bool isDraft() const;
    bool isSaving() const { return _saving; }
    bool isCoverUploading() const { return _coverUploading; }
    // What the checks read now.
    goods_rules::GoodsCheck checkInput() const;

    // ---- operations
    QCoro::Task<void> upLoadCover(QByteArray bytes);
    // true: detail pictures (at most nine, uploads in flight counted); false: delivery pictures.
    QCoro::Task<void> pickMultiImage(bool detail);
    QCoro::Task<void> pickCertiImage();
    QCoro::Task<void> pickFile();
    // A drop of a done detail picture at a position 0..count.
    bool doChange(int from, int dropPosition);
    void removeImage(int index);
    void removeSendImage(int index);
    void removeFile(int index);
    void removeCertiImage(int index);

    void setTaxRateType(const QString& type);
    // A price as the price dialog hands it ("12.5", "12.", ""); what is no amount counts as 0.
    void setPriceText(const QString& text);
    void setPrice(Money price);
    void setIsMAD();
    void setShipFeeType(const QString& type);
    void setSellEnd(const QString& text);
    void setCompleteTime(const QString& text);
    void setTemplate(const QString& use);
    void setTag(const QString& tag);
    // The text fields report every change; only the counters rebuild.
    void setTitle(const QString& text);
    void setDescription(const QString& text);
    void setTemplateTitle(const QString& text) { _templateTitle = text; }
    void setStockNum(const QString& text) { _stockNum = text; }
    void setShipPrice(const QString& text) { _shipPrice = text; }
    void setFilePath(const QString& text) { _filePath = text; }
    // The options sheet's hand-back.
    void updateSpec(const QList<ChowkGoodsSpec>& specs, const QList<ChowkGoodsSku>& skus);

    // Checks and sends; true once the service took it (the flow closes 500 ms later).
    QCoro::Task<bool> doSaveGoods(bool isTiming = false);
    QCoro::Task<bool> doSaveGoodsDraft();
    QCoro::Task<bool> saveQuickGoods();
    // The parameters as they would go now.
    QVariantMap saveParams(const QString& state, bool isTiming) const;
    QVariantMap quickParams() const;

Q_SIGNALS:
    // A submission of 2000 yuan or more without real-name verification: the view asks for it.
    void realNameNeeded();
    // The service took a save (after the toast, before the flow closes).
    void saved();

private:
    static QCoro::Task<void> pullData(QPointer<PublishGoodsLogic> self);
    static QCoro::Task<void> getSize(QPointer<PublishGoodsLogic> self, QString path, int index, int load);
    static QCoro::Task<void> pickPictures(QPointer<PublishGoodsLogic> self, UploadSlots* model,
                                          int freePlaces, bool delivery);
    static QCoro::Task<void> coverUpload(QPointer<PublishGoodsLogic> self, QByteArray bytes);
    static QCoro::Task<void> fileUpload(QPointer<PublishGoodsLogic> self);
    static QCoro::Task<bool> save(QPointer<PublishGoodsLogic> self, QString state, bool isTiming);
    static QCoro::Task<bool> quickSave(QPointer<PublishGoodsLogic> self);
    void fill(const GoodsModifyEntity& goods);
    bool uploadsBusy() const;
    void closeAfterSave();
    void deliveryChanged();

    std::optional<QString> _proId;
    bool _editDraft = false;
    bool _editModify = false;
    bool _editXiaJia = false;
    QString _isMAd = QStringLiteral("1");
    QString _autoDeliveryKind = QStringLiteral("init");
    QString _catetype;
    QString _preSale;
    QString _shipType;
    QString _shipFeeType = QStringLiteral("0");
    Money _price;
    QString _useTemplate = QStringLiteral("none");
    QList<ChowkGoodsSpec> _specs;
    QList<ChowkGoodsSku> _skus;
    QString _feeType = QStringLiteral("0");
    QString _title;
    QString _templateTitle;
    QString _description;
    QString _stockNum;
    QString _shipPrice;
    QString _filePath;
    QString _banner;
    QList<GoodsDeliveryFile> _files;
    QString _completeTime = QStringLiteral("24小时内");
    QString _endTime = QStringLiteral("不限");
    QString _cateTag;
    QStringList _physicalTags;
    QStringList _virtualTags;
    QStringList _completeTimeOptions;

    UploadSlots* _details;
    UploadSlots* _deliveryImages;
    UploadSlots* _certificates;
    int _load = 0; // counts loads of the stored item; a size answer of an older one is dropped
    bool _saving = false;
    bool _coverUploading = false;
    bool _fileUploading = false;
};

} // namespace kavri

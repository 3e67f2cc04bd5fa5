#pragma once
#include "kavri_app/component/widgets/emoji_plain_edit.h"
// The goods form of "/publish/goods": cover, title, description and detail pictures, the tag,
// the template, the price or the options, terms and shipping and the delivery content, shown by the
// goods kind, the trade mode, the delivery and the page's mode; the bar saves a draft, publishes
// or saves an edit.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class QLineEdit;
class QVBoxLayout;

namespace kavri {

class PublishGoodsLogic;
class UploadStrip;

class PublishGoodsView final : public QWidget {
    Q_OBJECT
public:
    explicit PublishGoodsView(PublishGoodsLogic* logic, QWidget* parent = nullptr);

    PublishGoodsLogic* logic() const { return _logic; }
    // What the bar's buttons and the sheet's entries do.
    void askLeave();
    void openPublishSheet();
    void confirmSubmit(bool timing);
    void openPriceDialog();
    void openSpecSheet(int pageIndex);

private:
    void createTextFields();
    void connectTextFields();
    void createPictureStrips();
    void refresh();
    void refreshBar();
    void clearBody();
    QWidget* coverCard();
    QWidget* tagCard();
    QWidget* templateCard();
    QWidget* priceCard();
    QWidget* termsCard();
    QWidget* deliveryCard();
    void openViewer(const QStringList& urls, int index);
    static QCoro::Task<void> pickCover(QPointer<PublishGoodsView> self);

    QPointer<PublishGoodsLogic> _logic;
    QHBoxLayout* _barActions = nullptr;
    QVBoxLayout* _body = nullptr;
    // Kept across rebuilds, so typing and uploads keep their place.
    QLineEdit* _title = nullptr;
    EmojiPlainEdit* _description = nullptr;
    EmojiPlainEdit* _templateTitle = nullptr;
    QLineEdit* _stock = nullptr;
    QLineEdit* _shipPrice = nullptr;
    EmojiPlainEdit* _filePath = nullptr;
    UploadStrip* _details = nullptr;
    UploadStrip* _certificates = nullptr;
    UploadStrip* _deliveryImages = nullptr;
};

} // namespace kavri

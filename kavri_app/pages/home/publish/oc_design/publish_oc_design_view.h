#pragma once
// The design form: the design card (name, cover, detail pictures, description, thumbnail, and by
// kind the emoji grid, the theme's detail pictures or the source picture), the download link and
// the pricing (claimed by intimacy level, or paid with the price sheet and the income it leaves),
// then "提交"; after a yes the success view.
#include "kavri_app/component/widgets/emoji_plain_edit.h"
#include "kavri_app/framework/ui/back_handling.h"

#include <QPointer>
#include <QWidget>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;
class QVBoxLayout;

namespace kavri {

class PublishOCDesignLogic;
class UploadStrip;
class UploadSlots;

class PublishOCDesignView final : public QWidget, public BackHandler {
    Q_OBJECT
public:
    explicit PublishOCDesignView(PublishOCDesignLogic* logic, QWidget* parent = nullptr);
    PublishOCDesignLogic* logic() const { return _c; }
    QPushButton* submitButton() const { return _submit; }
    QLineEdit* nameField() const { return _name; }
    QPlainTextEdit* descriptionField() const { return _description; }
    UploadStrip* detailStrip() const { return _detailStrip; }
    // The emoji grid's cells (an image cell or an add cell each).
    QList<QWidget*> emojiCells() const;
    int emojiAddCells() const;
    QString priceText() const;
    QString incomeText() const;
    bool incomeShown() const;
    // "提交": in edit mode first the confirmation.
    void submit();
    void openPriceSheet();
    // Opens the emoji dialog for a new entry.
    void addEmoji();
    bool handleBack(QWidget* origin, QPoint pointer) override;

private:
    void build();
    void buildDesignCard(QVBoxLayout* column);
    void addKindSections(QVBoxLayout* d);
    void buildDownloadCard(QVBoxLayout* column);
    void buildPricingCard(QVBoxLayout* column);
    void buildPaidPart(QVBoxLayout* pr);
    void addPriceButton(QVBoxLayout* pp);
    void buildClaimPart(QVBoxLayout* pr);
    void buildSuccessView();
    void rebuild();
    void rebuildEmoji();
    void leave();
    UploadStrip* strip(UploadSlots* area, int addBelow, bool single);

    QPointer<PublishOCDesignLogic> _c;
    QStackedLayout* _stack = nullptr;
    QWidget* _form = nullptr;
    QWidget* _done = nullptr;
    QPushButton* _submit = nullptr;
    QPushButton* _backButton = nullptr;
    QLabel* _heading = nullptr;
    QLineEdit* _name = nullptr;
    EmojiPlainEdit* _description = nullptr;
    EmojiPlainEdit* _filePath = nullptr;
    QLabel* _nameCount = nullptr;
    QLabel* _coverCount = nullptr;
    QLabel* _detailLabel = nullptr;
    QLabel* _descriptionCount = nullptr;
    QLabel* _thumbLabel = nullptr;
    QLabel* _lastLabel = nullptr;
    QWidget* _detailPart = nullptr;
    QWidget* _thumbPart = nullptr;
    QWidget* _emojiPart = nullptr;
    QWidget* _themePart = nullptr;
    QWidget* _sourcePart = nullptr;
    UploadStrip* _detailStrip = nullptr;
    UploadStrip* _themeStrip = nullptr;
    QGridLayout* _emojiGrid = nullptr;
    QList<QWidget*> _emojiCells;
    QWidget* _paidPart = nullptr;
    QWidget* _claimPart = nullptr;
    QLabel* _priceLabel = nullptr;
    QLabel* _incomeChip = nullptr;
    QLabel* _levelLabel = nullptr;
    QPushButton* _minus = nullptr;
    QPushButton* _plus = nullptr;
    QList<QWidget*> _choices;
    QString _emojiKey;
    bool _leaving = false;
};

} // namespace kavri

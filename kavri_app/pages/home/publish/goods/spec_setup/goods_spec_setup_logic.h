#pragma once
// The options and SKU sheet of the goods form: at most two options with their values, the SKUs they
// make (every combination, prices and stock kept for combinations that stay), and price and
// stock for one SKU or a batch of them. The sheet works on copies; only "保存" hands the lists
// back, through the callback the form gave when it opened the sheet.
//
// Texts typed in the name and value fields are kept here, so they survive moving between the
// three pages; the view mirrors them and reports every change.
#include "kavri_app/component/util/character_limit.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/chowk_goods_spec.h"
#include "kavri_app/utils/chowk_spec_sku_manager.h"
#include "kavri_app/utils/money.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace kavri {

class GoodsSpecSetupLogic final : public Controller {
    Q_OBJECT
public:
    // The parts of the sheet that rebuild on their own.
    static inline const QString kClassify = QStringLiteral("classify");
    static inline const QString kPreview = QStringLiteral("preview");
    static inline const QString kPrice = QStringLiteral("price");
    // The name and value counters alone, so a field being typed in is not rebuilt.
    static inline const QString kCounters = QStringLiteral("counters");
    static constexpr int kMaxSpecs = 2;
    static constexpr int kTextLength = 10;

    using SaveCallback = std::function<void(const QList<ChowkGoodsSpec>&, const QList<ChowkGoodsSku>&)>;

    GoodsSpecSetupLogic(QString feeType, QList<ChowkGoodsSpec> specs, QList<ChowkGoodsSku> skus,
                        int pageIndex = 0, QObject* parent = nullptr);
    ~GoodsSpecSetupLogic() override;

    // ---- what the pages show
    const QList<ChowkGoodsSpec>& specs() const { return _specs; }
    const QList<ChowkGoodsSku>& skus() const { return _skus; }
    const std::optional<ChowkGoodsSpec>& tempSpec() const { return _tempSpec; }
    const QString& nameText() const { return _nameText; }
    int nameLength() const { return int(characterCount(_nameText)); }
    QString valueText(int position) const;
    int valueLength(int position) const { return int(valueText(position).size()); }
    int page() const { return _page; }
    int startPage() const { return _pageIndex; }
    const QList<int>& selectedIndexes() const { return _selectedIndexes; }
    const QStringList& selectedKeys() const { return _selectedKeys; }
    bool isBatch() const { return _isBatch; }
    bool isAllSelected() const { return _isAllSelected; }
    const QString& feeType() const { return _feeType; }
    Money price() const { return _price; }
    const QString& stockNum() const { return _stockNum; }
    Money income() const;
    Money markPrice() const;

    // ---- the classify page
    void createTemp();
    void confirmTemp();
    // The name field lost the keyboard focus: a typed name is confirmed.
    void nameFocusLost();
    void addTempSpecValue(const QString& value, int position);
    void removeTempSpecValue(int index);
    void addSpecValue(const QString& specName, const QString& value, int position);
    void removeSpecValue(const QString& specName, const QString& value);
    void removeSpec(const QString& specName);
    void setNameText(const QString& text);
    void setValueText(int position, const QString& text);
    void toPreview();

    // ---- moving between pages
    void nextPage();
    void previousPage();

    // ---- the preview page
    void toAlonePrice(const QString& skuKey, int index);
    void setBatch(bool on);
    void setBatchSelect(const QString& skuKey, int index);
    void selectAll();
    // Hands copies of the lists to `onSave` and asks for the sheet to close; refused while a SKU
    // has no price above 0.
    bool saveSpec(const SaveCallback& onSave);

    // ---- the price page
    void setPrice(Money price);
    // The price dialog's text ("12.5", "12.", ""); what is no amount counts as 0.
    void setPriceText(const QString& text);
    void setStockNum(const QString& text);
    void confirm();
    void priceBack();

Q_SIGNALS:
    // The page to show (0 classify, 1 preview, 2 price).
    void pageChanged(int page);
    // The name field should take the keyboard focus again (a refused name).
    void nameFocusWanted();
    // "保存" went through: the sheet closes.
    void closeRequested();

private:
    bool refusedText(const QString& text);
    void clearSelection();
    void recomputeAll();
    void goTo(int page);

    QString _feeType;
    QList<ChowkGoodsSpec> _specs;
    QList<ChowkGoodsSku> _skus;
    std::unique_ptr<ChowkSpecSkuManager> _manager;
    std::optional<ChowkGoodsSpec> _tempSpec;
    QString _nameText;
    QString _valueTexts[kMaxSpecs];
    int _pageIndex = 0;
    int _page = 0;
    QList<int> _selectedIndexes;
    QStringList _selectedKeys;
    bool _isBatch = false;
    bool _isAllSelected = false;
    Money _price;
    QString _stockNum = QStringLiteral("-1");
};

} // namespace kavri

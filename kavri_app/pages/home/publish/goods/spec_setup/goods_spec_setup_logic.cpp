/*
 * Holds the state behind a three-page sheet and changes it as the view calls in: options get names
 * and values, SKUs get prices, and saving hands the lists on. A new option waits in _tempSpec
 * until its name is accepted, and only then goes to the manager, through which options, values and
 * SKU prices are edited. The selection made on the preview page decides which SKUs confirm()
 * writes to. Changes are announced by update() with the ids of the parts to rebuild, and page
 * moves by pageChanged as well.
 */
#include "kavri_app/pages/home/publish/goods/spec_setup/goods_spec_setup_logic.h"
#include "kavri_app/component/util/character_limit.h"

#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/pages/home/publish/goods/publish_goods_rules.h"

#include <algorithm>

namespace kavri {

namespace {

QString specNameOf(const ChowkGoodsSpec& spec) {
    return spec.specName.value_or(QString());
}

// An unreadable amount and an amount of 0 both count as unpriced, so saveSpec() refuses them
// alike; 1 fen is enough to pass.
bool skuIsPriced(const ChowkGoodsSku& sku) {
    const QString text = sku.uPrice.value_or(QString()).trimmed();
    const std::optional<Money> price = Money::parse(text);
    return price && price->fen() > 0;
}

} // namespace

// The manager is built from the members, not the parameters, which have been moved from by then.
// This relies on _specs and _skus being declared before _manager, and on _pageIndex being declared
// before _page.
GoodsSpecSetupLogic::GoodsSpecSetupLogic(QString feeType, QList<ChowkGoodsSpec> specs,
                                         QList<ChowkGoodsSku> skus, int pageIndex, QObject* parent)
    : Controller(parent), _feeType(std::move(feeType)), _specs(std::move(specs)), _skus(std::move(skus)),
      _manager(std::make_unique<ChowkSpecSkuManager>(_specs, _skus)), _pageIndex(std::clamp(pageIndex, 0, 2)),
      _page(_pageIndex) {}

GoodsSpecSetupLogic::~GoodsSpecSetupLogic() = default;

QString GoodsSpecSetupLogic::valueText(int position) const {
    return position >= 0 && position < kMaxSpecs ? _valueTexts[position] : QString();
}

// Worked out from _price and the fee type on each call, so it can't lag behind setPrice().
Money GoodsSpecSetupLogic::income() const {
    return goods_rules::incomeOf(_price, _feeType);
}

Money GoodsSpecSetupLogic::markPrice() const {
    return goods_rules::markPriceOf(_price, _feeType);
}

// True means refused and already reported by a toast, so a caller only has to stop.
bool GoodsSpecSetupLogic::refusedText(const QString& text) {
    if (ChowkSpecSkuManager::isAcceptableText(text))
        return false;
    // A separator would make two different combinations share one key.
    feedback().toast(QStringLiteral("规格名称和分类不能包含“|”“;”“:”"), ToastKind::Info);
    return true;
}

// The pending option starts without name or values and stays out of _specs, so no SKU changes yet.
void GoodsSpecSetupLogic::createTemp() {
    _tempSpec = ChowkGoodsSpec(QString(), QStringList());
    update({kClassify});
}

// Reached by the return key and by the name field losing focus. A refused name keeps both the text
// and the pending option, so the user can correct it.
void GoodsSpecSetupLogic::confirmTemp() {
    if (!_tempSpec)
        return;
    const QString name = _nameText;
    const bool taken = std::any_of(_specs.cbegin(), _specs.cend(),
                                   [&](const ChowkGoodsSpec& s) { return specNameOf(s) == name; });
    if (taken) {
        feedback().toast(QStringLiteral("规格名称不能重复"), ToastKind::Info);
        Q_EMIT nameFocusWanted();
        return;
    }
    if (refusedText(name)) {
        Q_EMIT nameFocusWanted();
        return;
    }
    ChowkGoodsSpec spec = *_tempSpec;
    spec.specName = name;
    // Both are cleared before the update: the rebuild hides the name field, whose loss of focus
    // calls nameFocusLost(), and that must find nothing left to confirm.
    _nameText.clear();
    _tempSpec.reset();
    // An empty name is ignored by the manager: the pending option goes with its values.
    _manager->addSpec(spec);
    // Selected indexes point into the SKU list, which an edit of the options can change, so the
    // selection is dropped with each such edit.
    clearSelection();
    update({kClassify, kPreview});
}

void GoodsSpecSetupLogic::nameFocusLost() {
    if (_tempSpec && !_nameText.isEmpty())
        confirmTemp();
}

void GoodsSpecSetupLogic::addTempSpecValue(const QString& value, int position) {
    if (!_tempSpec || position < 0 || position >= kMaxSpecs || refusedText(value))
        return;
    // Copied first, because the caller may pass a reference to the very text that the next line
    // clears.
    const QString taken = value;
    _valueTexts[position].clear();
    QStringList values = _tempSpec->specValues.value_or(QStringList());
    values.append(taken);
    _tempSpec->specValues = values;
    update({kClassify});
}

// Goes by index, as the values of a pending option live only in _tempSpec; removeSpecValue() goes
// by name and text through the manager.
void GoodsSpecSetupLogic::removeTempSpecValue(int index) {
    if (!_tempSpec)
        return;
    QStringList values = _tempSpec->specValues.value_or(QStringList());
    if (index < 0 || index >= values.size())
        return;
    values.removeAt(index);
    _tempSpec->specValues = values;
    update({kClassify});
}

void GoodsSpecSetupLogic::addSpecValue(const QString& specName, const QString& value, int position) {
    if (position < 0 || position >= kMaxSpecs || refusedText(value))
        return;
    // The value may be the field's own text, which clearing the field would empty.
    const QString taken = value;
    _valueTexts[position].clear();
    _manager->addSpecValue(specName, taken);
    clearSelection();
    update({kClassify, kPreview});
}

void GoodsSpecSetupLogic::removeSpecValue(const QString& specName, const QString& value) {
    _manager->removeSpecValue(specName, value);
    clearSelection();
    update({kClassify, kPreview});
}

void GoodsSpecSetupLogic::removeSpec(const QString& specName) {
    _manager->removeSpec(specName);
    clearSelection();
    update({kClassify, kPreview});
}

void GoodsSpecSetupLogic::setNameText(const QString& text) {
    _nameText = firstCharacters(text, kTextLength);
    update({kCounters});
}

void GoodsSpecSetupLogic::setValueText(int position, const QString& text) {
    if (position < 0 || position >= kMaxSpecs)
        return;
    _valueTexts[position] = firstCharacters(text, kTextLength);
    update({kCounters});
}

void GoodsSpecSetupLogic::toPreview() {
    // A pending option is not in _specs yet, so going on would leave it out of the SKUs.
    if (_tempSpec) {
        feedback().toast(QStringLiteral("请设置规格名称"), ToastKind::Info);
        return;
    }
    if (_specs.isEmpty()) {
        feedback().toast(QStringLiteral("至少添加一个规格"), ToastKind::Info);
        return;
    }
    // A value typed but not yet submitted is taken over.
    for (int position = 0; position < kMaxSpecs && position < _specs.size(); ++position)
        if (!_valueTexts[position].isEmpty())
            addSpecValue(specNameOf(_specs.at(position)), _valueTexts[position], position);
    nextPage();
}

// Pages are limited to 0..2, so nextPage() on page 2 stays there. The update goes out before
// pageChanged, so the new page is asked to refresh before it is shown.
void GoodsSpecSetupLogic::goTo(int page) {
    _page = std::clamp(page, 0, 2);
    update({kClassify, kPreview, kPrice});
    Q_EMIT pageChanged(_page);
}

void GoodsSpecSetupLogic::nextPage() {
    goTo(_page + 1);
}

void GoodsSpecSetupLogic::previousPage() {
    goTo(_page - 1);
}

// Replaces the selection by this one SKU, so confirm() needs no separate path for single and batch
// pricing.
void GoodsSpecSetupLogic::toAlonePrice(const QString& skuKey, int index) {
    if (index < 0 || index >= _skus.size())
        return;
    _selectedIndexes = {index};
    _selectedKeys = {skuKey};
    recomputeAll();
    nextPage();
}

void GoodsSpecSetupLogic::setBatch(bool on) {
    _isBatch = on;
    if (!on)
        clearSelection();
    update({kPreview});
}

// Toggles one SKU. The index and key lists run in parallel: with indexes {2, 0}, tapping 2 finds
// place 0 and removes place 0 from both lists.
void GoodsSpecSetupLogic::setBatchSelect(const QString& skuKey, int index) {
    if (index < 0 || index >= _skus.size())
        return;
    const qsizetype at = _selectedIndexes.indexOf(index);
    if (at >= 0) {
        _selectedIndexes.removeAt(at);
        _selectedKeys.removeAt(at);
    } else {
        _selectedIndexes.append(index);
        _selectedKeys.append(skuKey);
    }
    recomputeAll();
    update({kPreview});
}

void GoodsSpecSetupLogic::selectAll() {
    if (_isAllSelected) {
        clearSelection();
    } else {
        _selectedIndexes.clear();
        _selectedKeys.clear();
        for (int i = 0; i < _skus.size(); ++i) {
            _selectedIndexes.append(i);
            _selectedKeys.append(_skus.at(i).skuKey.value_or(QString()));
        }
        recomputeAll();
    }
    update({kPreview});
}

void GoodsSpecSetupLogic::recomputeAll() {
    // Comparing sizes is enough because an index is listed at most once. An empty SKU list never
    // counts as all selected.
    _isAllSelected = !_skus.isEmpty() && _selectedIndexes.size() == _skus.size();
}

void GoodsSpecSetupLogic::clearSelection() {
    _selectedIndexes.clear();
    _selectedKeys.clear();
    _isAllSelected = false;
}

bool GoodsSpecSetupLogic::saveSpec(const SaveCallback& onSave) {
    // One unpriced SKU refuses the whole save; an empty list passes this check.
    if (!std::all_of(_skus.cbegin(), _skus.cend(), skuIsPriced)) {
        feedback().toast(QStringLiteral("请先分类价格"), ToastKind::Info);
        return false;
    }
    // The records hold their lists by value: these are copies the sheet no longer touches.
    const QList<ChowkGoodsSpec> specs = _specs;
    const QList<ChowkGoodsSku> skus = _skus;
    // No member is read from here on, so the signal and the callback may end the sheet.
    Q_EMIT closeRequested();
    if (onSave)
        onSave(specs, skus);
    return true;
}

void GoodsSpecSetupLogic::setPrice(Money price) {
    _price = price;
    update({kPrice});
}

void GoodsSpecSetupLogic::setPriceText(const QString& text) {
    setPrice(goods_rules::priceOfText(text).value_or(Money()));
}

void GoodsSpecSetupLogic::setStockNum(const QString& text) {
    // "-1" stands for unlimited stock and is what an emptied field turns into; "12" is kept as
    // typed.
    _stockNum = text.isEmpty() ? QStringLiteral("-1") : text;
    update({kPrice});
}

void GoodsSpecSetupLogic::confirm() {
    if (_price.isZero()) {
        feedback().toast(QStringLiteral("请先设置价格"), ToastKind::Info);
        return;
    }
    const QString priceText = goods_rules::shortPriceText(_price);
    // The same price and stock go to each selected SKU, found by its key and not by its index.
    for (const QString& key : std::as_const(_selectedKeys))
        _manager->updateSkuByKey(key, _stockNum, priceText);
    // The price page starts empty for the next selection. Batch mode stays on until
    // setBatch(false).
    _price = Money();
    _stockNum = QStringLiteral("-1");
    clearSelection();
    update({kPrice, kPreview});
    previousPage();
}

// Leaves the SKUs as they are and drops the selection; the price and stock entered stay in the
// controller.
void GoodsSpecSetupLogic::priceBack() {
    clearSelection();
    update({kPreview});
    previousPage();
}

} // namespace kavri

#include "moc_goods_spec_setup_logic.cpp"

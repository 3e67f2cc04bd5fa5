/*
 * Keeps a list of options and the SKUs made from their combinations in step. A SKU's key is its
 * values joined in option order, its text the pairs of name and value. Adding rebuilds the SKUs
 * and finds the old ones again by key, renaming finds them by text, and removing only filters them
 * out; combinations not found again get defaults. Keys and texts are compared as strings, so the
 * order of the options matters throughout.
 */
#include "kavri_app/utils/chowk_spec_sku_manager.h"

#include <QSet>

namespace kavri {

namespace {

QString nameOf(const ChowkGoodsSpec& spec) {
    return spec.specName.value_or(QString());
}

} // namespace

// These characters separate the values in keys and the pairs in texts; a name or value holding one
// could make a key or text ambiguous.
bool ChowkSpecSkuManager::isAcceptableText(const QString& text) {
    return !text.contains(u'|') && !text.contains(u';') && !text.contains(u':');
}

bool ChowkSpecSkuManager::isValid(const ChowkGoodsSpec& spec) {
    return spec.specName && !spec.specName->isEmpty() && spec.specValues && !spec.specValues->isEmpty();
}

bool ChowkSpecSkuManager::hasValidSpec() const {
    return std::any_of(_specs.cbegin(), _specs.cend(), isValid);
}

// The pointer leads into `_specs` and holds only until that list changes. An option without a name
// matches nothing, not even an empty string.
ChowkGoodsSpec* ChowkSpecSkuManager::firstSpecNamed(const QString& name) {
    for (ChowkGoodsSpec& spec : _specs)
        if (spec.specName == name)
            return &spec;
    return nullptr;
}

// Starts from one empty combination and multiplies it by each valid option, so 2 colours and 3
// sizes give 6, the first option outermost. With no valid option the one empty combination comes
// back, which is why the callers check hasValidSpec first.
QList<ChowkSpecSkuManager::Combination> ChowkSpecSkuManager::cartesian() const {
    QList<Combination> current{Combination()};
    for (const ChowkGoodsSpec& spec : _specs) {
        if (!isValid(spec))
            continue;
        QList<Combination> next;
        next.reserve(current.size() * spec.specValues->size());
        for (const Combination& combination : current) {
            for (const QString& value : *spec.specValues) {
                Combination extended = combination;
                extended.insert(*spec.specName, value);
                next.append(std::move(extended));
            }
        }
        current = std::move(next);
    }
    return current;
}

// Values follow the order of `specs`: Color Red and Size M give "Red|M", with the options swapped
// "M|Red". Missing or empty values leave no gap.
QString ChowkSpecSkuManager::buildSkuKey(const QList<ChowkGoodsSpec>& specs, const Combination& combination) {
    QStringList parts;
    for (const ChowkGoodsSpec& spec : specs) {
        const QString name = nameOf(spec);
        if (name.isEmpty())
            continue;
        const QString value = combination.value(name);
        if (!value.isEmpty())
            parts.append(value);
    }
    return parts.join(u'|');
}

QString ChowkSpecSkuManager::buildSpecText(const QList<ChowkGoodsSpec>& specs,
                                           const Combination& combination) {
    QStringList parts;
    for (const ChowkGoodsSpec& spec : specs) {
        const QString name = nameOf(spec);
        if (name.isEmpty())
            continue;
        const QString value = combination.value(name);
        if (!value.isEmpty())
            parts.append(name + u':' + value);
    }
    return parts.join(u';');
}

ChowkSpecSkuManager::Combination ChowkSpecSkuManager::parseSpecText(const QString& text) {
    Combination map;
    if (text.isEmpty())
        return map;
    for (const QString& piece : text.split(u';')) {
        const qsizetype colon = piece.indexOf(u':');
        // Drops pieces without a colon or with nothing before it, so "Color: Red;;x" yields the
        // one pair Color and Red.
        if (colon <= 0)
            continue;
        const QString name = piece.left(colon).trimmed();
        if (name.isEmpty())
            continue;
        map.insert(name, piece.mid(colon + 1).trimmed());
    }
    return map;
}

ChowkGoodsSku ChowkSpecSkuManager::defaultSku(const QString& key, const QString& text) {
    ChowkGoodsSku sku;
    sku.skuKey = key;
    sku.specText = text;
    sku.uPrice = QStringLiteral("0.00");
    sku.price = QStringLiteral("0.00");
    sku.stockNum = QStringLiteral("-1"); // no stock limit
    sku.sellNum = QStringLiteral("0");
    return sku;
}

// An old SKU is carried over as it is when its key still occurs. A new value L keeps "Red|M" and
// adds "Red|L" with defaults; a further option with values changes the keys, so the old "Red" is
// not found again and "Red|M" starts from defaults.
void ChowkSpecSkuManager::rebuildSkus() {
    if (!hasValidSpec()) {
        _skus.clear();
        return;
    }
    // Holds positions, not copies, so `_skus` must stay untouched until the new list replaces it
    // at the end.
    QHash<QString, qsizetype> byKey;
    byKey.reserve(_skus.size());
    for (qsizetype i = 0; i < _skus.size(); ++i) {
        const auto& key = _skus[i].skuKey;
        if (key && !key->isEmpty())
            byKey.insert(*key, i); // a later SKU with the same key wins
    }
    // The options that take part, in order. With distinct names each combination is one value per
    // option, so keys and texts are joined straight from an odometer over the value lists; a repeated
    // name (possible in a stored item) goes the general way, where the later option's value wins.
    QList<const ChowkGoodsSpec*> valid;
    QSet<QString> names;
    bool repeated = false;
    for (const ChowkGoodsSpec& spec : _specs) {
        const QString name = nameOf(spec);
        if (!name.isEmpty() && names.contains(name))
            repeated = true;
        names.insert(name);
        if (isValid(spec))
            valid.append(&spec);
    }
    QList<ChowkGoodsSku> rebuilt;
    if (repeated) {
        const QList<Combination> combinations = cartesian();
        rebuilt.reserve(combinations.size());
        for (const Combination& combination : combinations) {
            const QString key = buildSkuKey(_specs, combination);
            const auto found = byKey.constFind(key);
            if (found != byKey.cend())
                rebuilt.append(_skus[*found]);
            else
                rebuilt.append(defaultSku(key, buildSpecText(_specs, combination)));
        }
        _skus = std::move(rebuilt);
        return;
    }
    qsizetype total = 1;
    for (const ChowkGoodsSpec* spec : valid)
        total *= spec->specValues->size();
    rebuilt.reserve(total);
    // One index per option into its values. With 2 and 2 values it runs 00, 01, 10, 11 and wraps
    // to 00 as `n` reaches the total of 4.
    QList<qsizetype> at(valid.size(), 0);
    QString key;
    for (qsizetype n = 0; n < total; ++n) {
        key.clear();
        for (qsizetype s = 0; s < valid.size(); ++s) {
            // Skips empty values just as buildSkuKey does; both must give the same key, or stored
            // SKUs would lose their match.
            const QString& value = valid[s]->specValues->at(at[s]);
            if (value.isEmpty())
                continue;
            if (!key.isEmpty())
                key += u'|';
            key += value;
        }
        const auto found = byKey.constFind(key);
        if (found != byKey.cend()) {
            rebuilt.append(_skus[*found]);
        } else {
            // The text is needed for new combinations only; a SKU found again keeps its own.
            QString text;
            for (qsizetype s = 0; s < valid.size(); ++s) {
                const QString& value = valid[s]->specValues->at(at[s]);
                if (value.isEmpty())
                    continue;
                if (!text.isEmpty())
                    text += u';';
                text += *valid[s]->specName + u':' + value;
            }
            rebuilt.append(defaultSku(key, text));
        }
        // The last option turns fastest, as the first option is outermost.
        for (qsizetype s = valid.size() - 1; s >= 0; --s) {
            if (++at[s] < valid[s]->specValues->size())
                break;
            at[s] = 0;
        }
    }
    _skus = std::move(rebuilt);
}

void ChowkSpecSkuManager::addSpec(const ChowkGoodsSpec& spec) {
    const QString name = nameOf(spec);
    if (name.isEmpty() || !isAcceptableText(name))
        return;
    // An option of the same name is replaced, and the new one goes to the end of the list, which
    // also puts its value last in the keys.
    _specs.removeIf([&](const ChowkGoodsSpec& s) { return s.specName == name; });
    QStringList cleaned;
    QSet<QString> seen;
    for (const QString& raw : spec.specValues.value_or(QStringList())) {
        const QString value = raw.trimmed();
        // From " Red ", "Red", "" and "a|b" only "Red" remains. If nothing remains the option is
        // still added, but takes no part in combinations until it gets a value.
        if (value.isEmpty() || !isAcceptableText(value) || seen.contains(value))
            continue;
        seen.insert(value);
        cleaned.append(value);
    }
    _specs.append(ChowkGoodsSpec(name, cleaned));
    rebuildSkus();
}

void ChowkSpecSkuManager::addSpecValue(const QString& specName, const QString& value) {
    if (specName.isEmpty() || value.isEmpty() || !isAcceptableText(specName) || !isAcceptableText(value))
        return;
    ChowkGoodsSpec* spec = firstSpecNamed(specName);
    if (!spec) {
        _specs.append(ChowkGoodsSpec(specName, QStringList{value}));
    } else {
        if (!spec->specValues)
            spec->specValues = QStringList();
        if (spec->specValues->contains(value))
            return;
        spec->specValues->append(value);
    }
    rebuildSkus();
}

void ChowkSpecSkuManager::removeSpecValue(const QString& specName, const QString& value) {
    ChowkGoodsSpec* spec = firstSpecNamed(specName);
    if (!spec)
        return;
    if (spec->specValues)
        spec->specValues->removeAll(value);
    // The text is searched rather than the key, as a key holds values without names: "M|M" does
    // not tell which option is meant. The other SKUs stay as they are.
    _skus.removeIf([&](const ChowkGoodsSku& sku) {
        const Combination parsed = parseSpecText(sku.specText.value_or(QString()));
        const auto found = parsed.constFind(specName);
        return found != parsed.cend() && *found == value;
    });
}

// Drops the option and the SKUs whose text names it; no rebuild runs here.
void ChowkSpecSkuManager::removeSpec(const QString& specName) {
    _specs.removeIf([&](const ChowkGoodsSpec& s) { return s.specName == specName; });
    _skus.removeIf([&](const ChowkGoodsSku& sku) {
        return parseSpecText(sku.specText.value_or(QString())).contains(specName);
    });
}

bool ChowkSpecSkuManager::updateSpecName(const QString& oldName, const QString& newName) {
    if (oldName.isEmpty() || newName.isEmpty())
        return false;
    if (oldName == newName)
        return true;
    // A taken name is refused, since two options of one name would share one entry in a
    // combination.
    if (!isAcceptableText(newName) || firstSpecNamed(newName))
        return false;
    ChowkGoodsSpec* spec = firstSpecNamed(oldName);
    if (!spec)
        return false;
    *spec = spec->copyWith(newName);

    // Match SKUs by their relabelled texts, not their keys: the names are part of the
    // texts, so relabelling first lets every price and stock survive the rename.
    QHash<QString, ChowkGoodsSku> byText;
    for (const ChowkGoodsSku& sku : std::as_const(_skus)) {
        Combination parsed = parseSpecText(sku.specText.value_or(QString()));
        const auto found = parsed.find(oldName);
        if (found != parsed.end()) {
            // Copied first, because the erase ends the life of what `found` points to.
            const QString value = *found;
            parsed.erase(found);
            parsed.insert(newName, value);
        }
        const QString text = buildSpecTextFromMap(parsed);
        // The lookup below finds a SKU only if this text equals the one buildSpecText gives for
        // the combination, so both must put the options in the same order. With Color renamed to
        // Shade, "Color:Red;Size:M" becomes "Shade:Red;Size:M".
        byText.insert(text, sku.copyWith(std::nullopt, text));
    }

    // With no valid option left there is no combination to keep; empty the list as a
    // rebuild would, rather than leave one SKU without key or text.
    if (!hasValidSpec()) {
        _skus.clear();
        return true;
    }
    QList<ChowkGoodsSku> rebuilt;
    for (const Combination& combination : cartesian()) {
        const QString key = buildSkuKey(_specs, combination);
        const QString text = buildSpecText(_specs, combination);
        const auto found = byText.constFind(text);
        if (found != byText.cend())
            rebuilt.append(found->copyWith(key));
        else
            rebuilt.append(defaultSku(key, text));
    }
    _skus = std::move(rebuilt);
    return true;
}

// Changes the first SKU with this key and stops; false means none has it. The new strings are
// taken without a check of their form.
bool ChowkSpecSkuManager::updateSkuByKey(const QString& skuKey, const QString& stockNum,
                                         const QString& uPrice) {
    for (ChowkGoodsSku& sku : _skus) {
        if (sku.skuKey == skuKey) {
            sku = sku.copyWith(std::nullopt, std::nullopt, stockNum, uPrice);
            return true;
        }
    }
    return false;
}

QString ChowkSpecSkuManager::toString() const {
    return QStringLiteral("ChowkSpecSkuManager(specs: %1, skus: %2)").arg(_specs.size()).arg(_skus.size());
}

} // namespace kavri

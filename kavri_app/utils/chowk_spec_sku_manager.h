#pragma once
// Keeps a goods item's specifications and its SKUs consistent while a seller edits them:
// the SKU list is always the cartesian product of the valid specs' values, and every
// combination that survives an edit keeps its price and stock.
//
// Both lists belong to the caller and are edited in place, so whoever holds them sees every
// change at once. Refusals are silent (a false result or no effect); the caller shows its
// own messages.
#include "kavri_app/models/chowk_goods_spec.h"

#include <QHash>
#include <QList>
#include <QString>

namespace kavri {

class ChowkSpecSkuManager {
public:
    // A combination: spec name to one of its values, one entry per valid spec.
    using Combination = QHash<QString, QString>;

    ChowkSpecSkuManager(QList<ChowkGoodsSpec>& specs, QList<ChowkGoodsSku>& skus)
        : _specs(specs), _skus(skus) {}
    ChowkSpecSkuManager(const ChowkSpecSkuManager&) = delete;
    ChowkSpecSkuManager& operator=(const ChowkSpecSkuManager&) = delete;

    // A name or value may not hold the separators of SKU keys and texts ("|", ";", ":"):
    // otherwise red|S with one value "red|S" and red + S with two values would share a key.
    // The setup sheet asks this before it calls the manager, to show its own message.
    static bool isAcceptableText(const QString& text);

    // Adds a spec, replacing (and moving to the end) any spec of the same name. Values
    // are trimmed; empty, repeated and unacceptable values are dropped. An empty or
    // unacceptable name changes nothing.
    void addSpec(const ChowkGoodsSpec& spec);
    // Adds one value, creating a spec when none has that name. Refused: an empty or
    // unacceptable name or value, or a value that spec already has (no rebuild then).
    void addSpecValue(const QString& specName, const QString& value);
    // Removes the value and the SKUs that use it, without rebuilding: when a spec loses
    // its last value, the SKU list stays empty until the next add.
    void removeSpecValue(const QString& specName, const QString& value);
    // Removes a spec and the SKUs that name it, without rebuilding.
    void removeSpec(const QString& specName);
    // Renames a spec and relabels the SKUs, keeping every price and stock. True when
    // renamed or when both names are equal; false when refused (empty or unacceptable
    // name, new name taken, old name unknown).
    bool updateSpecName(const QString& oldName, const QString& newName);
    // Sets the unit price and the stock of the SKU with that key; false when none has it.
    bool updateSkuByKey(const QString& skuKey, const QString& stockNum, const QString& uPrice);
    // Derives the SKU list from the specs: existing combinations are kept as they are,
    // new ones get default values.
    void rebuildSkus();

    QString toString() const;

    // A "name:value;name:value" text as a map. Pieces without ":" or starting with it are
    // skipped; the value is everything after the first ":"; a later name wins.
    static Combination parseSpecText(const QString& text);

private:
    static bool isValid(const ChowkGoodsSpec& spec);
    bool hasValidSpec() const;
    QList<Combination> cartesian() const;
    static QString buildSkuKey(const QList<ChowkGoodsSpec>& specs, const Combination& combination);
    static QString buildSpecText(const QList<ChowkGoodsSpec>& specs, const Combination& combination);
    QString buildSpecTextFromMap(const Combination& map) const { return buildSpecText(_specs, map); }
    static ChowkGoodsSku defaultSku(const QString& key, const QString& text);
    ChowkGoodsSpec* firstSpecNamed(const QString& name);

    QList<ChowkGoodsSpec>& _specs;
    QList<ChowkGoodsSku>& _skus;
};

} // namespace kavri

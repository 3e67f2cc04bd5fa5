#include "kavri_app/models/factory_products_details_entity.h"

namespace kavri {
namespace {

// "1~49" is up to 49, "≥100" from 100 on, "100" exactly 100.
QString quantityText(const QString& specNum) {
    if (specNum.contains(u'~'))
        return specNum.section(u'~', 1, 1);
    if (specNum.startsWith(u'≥'))
        return specNum.mid(1);
    return specNum;
}

} // namespace

void FactoryProductsDetailsEntity::readSpecprice(FactoryProductsDetailsEntity& record,
                                                 const JsonValue& value) {
    records::guardedList<Specprice>(record.specprice, value, "FactoryProductsDetailsEntity", "specprice");
    if (record.specprice)
        record.setProductsSpecs(*record.specprice);
}

void FactoryProductsDetailsEntity::setProductsSpecs(const QList<Specprice>& steps) {
    QList<ProductsSpecs> grouped;
    for (const Specprice& step : steps) {
        // A step whose price cannot be read keeps the product too, unpriced: the page shows no
        // figure for it and the checkout refuses to price it.
        const std::optional<UnitPrice> price = money::unitPrice(step.SpecPrice);
        // A step whose count cannot be read ("1-9", none) keeps its text with count 0: the
        // product still shows, and the checkout refuses to price it.
        const QString specNum =
            step.SpecNum && *step.SpecNum != QLatin1String("null") ? *step.SpecNum : QString();
        bool ok = false;
        qint64 quantity = quantityText(specNum).toLongLong(&ok, 10);
        if (!ok || quantity < 0)
            quantity = 0;
        const QString name = step.SpecName.value_or(QString());
        auto group = std::find_if(grouped.begin(), grouped.end(),
                                  [&](const ProductsSpecs& s) { return s.specName == name; });
        if (group == grouped.end()) {
            grouped.append(ProductsSpecs{name, {}});
            group = grouped.end() - 1;
        }
        group->steps.append(NumberPrice{quantity, price.value_or(UnitPrice()), specNum, price.has_value()});
    }
    productsSpecs = grouped;
}

std::optional<UnitPrice> FactoryProductsDetailsEntity::unitPriceFor(qint64 quantity) const {
    if (productsSpecs.isEmpty() || productsSpecs.first().steps.isEmpty())
        return std::nullopt;
    const QList<NumberPrice>& steps = productsSpecs.first().steps;
    const auto step = std::find_if(steps.cbegin(), steps.cend(),
                                   [quantity](const NumberPrice& s) { return s.quantity >= quantity; });
    const NumberPrice& covering = step == steps.cend() ? steps.last() : *step;
    if (!covering.priced)
        return std::nullopt;
    return covering.unitPrice;
}

} // namespace kavri

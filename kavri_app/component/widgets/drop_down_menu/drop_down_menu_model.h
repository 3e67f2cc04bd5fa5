#pragma once
// The state of the drop-down filters: a tab (label, choices, active flag, the page's callback),
// which panel it opens, and one choice. Panels edit a copy and hand it back; the copy rules below
// decide what a copy carries.
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace kavri {

enum class DropDownMenuType { goodsPrice, goodsSort, goodsLabel, grid, list, planPrice };
// "DropDownMenuType.goodsPrice" and so on.
QString dropDownMenuTypeText(DropDownMenuType type);

struct CategoryModel {
    QVariant id; // no page or panel sets it
    QString name;
    std::optional<QString> result;
    std::optional<bool> check;
    std::optional<QString> mode;
    bool isMode = false;
    std::optional<QList<CategoryModel>> children;

    bool checked() const { return check.value_or(false); }
    // Exactly "ID" (null), "Name", "Check", "Result", "IsMode".
    QVariantMap toJson() const;
};

struct DropDownMenuModel;
using DropDownChanged =
    std::function<void(DropDownMenuModel model, QString first, QString second, std::optional<QString> third)>;

struct DropDownMenuModel {
    QString name;
    std::optional<QString> resetName;
    bool isSelected = false;
    bool isMultiple = true;
    std::optional<DropDownMenuType> type;
    std::optional<QList<CategoryModel>> list;
    std::optional<CategoryModel> groupModel;
    std::optional<int> maxPrice;
    std::optional<int> minPrice;
    DropDownChanged onChanged;

    // The copies the panels work on: never the callback, only the fields their panel reads.
    DropDownMenuModel flatCopy() const;       // list, sort, goods price and plan price panels
    DropDownMenuModel gridCopy() const;       // adds resetName and isMultiple
    DropDownMenuModel goodsLabelCopy() const; // the whole label tree
};

// The tabs the list pages build.
namespace filter_tabs {
DropDownMenuModel goodsSort();
DropDownMenuModel goodsPrice();
DropDownMenuModel goodsLabel(const QList<CategoryModel>& groups);
DropDownMenuModel crowdState();
DropDownMenuModel crowdOrder();
DropDownMenuModel crowdCategory(const QStringList& categories);
DropDownMenuModel planOrder();
DropDownMenuModel planCategory(const QStringList& categories);
DropDownMenuModel planPrice();
DropDownMenuModel backpackRecords();
} // namespace filter_tabs

} // namespace kavri

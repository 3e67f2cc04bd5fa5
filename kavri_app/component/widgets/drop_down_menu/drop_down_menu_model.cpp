/*
 * Builds the data behind the filter tabs and copies it. The functions in filter_tabs return fresh
 * models by value and set no onChanged, so the page adds its handler before a choice can reach it.
 * The copy methods each carry only the fields their kind of panel needs, down to the single
 * choices, so ticking a choice in a copy leaves the source as it was.
 */
#include "kavri_app/component/widgets/drop_down_menu/drop_down_menu_model.h"

using namespace Qt::StringLiterals;

namespace kavri {

QString dropDownMenuTypeText(DropDownMenuType type) {
    switch (type) {
    case DropDownMenuType::goodsPrice:
        return u"DropDownMenuType.goodsPrice"_s;
    case DropDownMenuType::goodsSort:
        return u"DropDownMenuType.goodsSort"_s;
    case DropDownMenuType::goodsLabel:
        return u"DropDownMenuType.goodsLabel"_s;
    case DropDownMenuType::grid:
        return u"DropDownMenuType.grid"_s;
    case DropDownMenuType::list:
        return u"DropDownMenuType.list"_s;
    case DropDownMenuType::planPrice:
        return u"DropDownMenuType.planPrice"_s;
    }
    // Reached only by a value outside the listed cases, which gives an empty text.
    return {};
}

// All five keys are written each time: an unset check or result becomes null instead of being left
// out, and ID is null for every choice. Children and mode are not written.
QVariantMap CategoryModel::toJson() const {
    QVariantMap m;
    m.insert(u"ID"_s, QVariant::fromValue(nullptr));
    m.insert(u"Name"_s, name);
    m.insert(u"Check"_s, check ? QVariant(*check) : QVariant::fromValue(nullptr));
    m.insert(u"Result"_s, result ? QVariant(*result) : QVariant::fromValue(nullptr));
    m.insert(u"IsMode"_s, isMode);
    return m;
}

namespace {

// Copies a choice as a leaf: children and mode stay at their defaults, and a caller that needs
// them must add them.
CategoryModel choiceCopy(const CategoryModel& c) {
    CategoryModel out;
    out.name = c.name;
    out.result = c.result;
    out.check = c.check;
    out.isMode = c.isMode;
    return out;
}

std::optional<QList<CategoryModel>> listCopy(const std::optional<QList<CategoryModel>>& list) {
    // No list and an empty list stay distinct in the copy.
    if (!list)
        return std::nullopt;
    QList<CategoryModel> out;
    for (const CategoryModel& c : *list)
        out << choiceCopy(c);
    return out;
}

} // namespace

// Leaves out groupModel, resetName, isMultiple and onChanged, so a copy of a grouped tab made this
// way would lose its groups.
DropDownMenuModel DropDownMenuModel::flatCopy() const {
    DropDownMenuModel m;
    m.name = name;
    m.type = type;
    m.isSelected = isSelected;
    m.list = listCopy(list);
    return m;
}

DropDownMenuModel DropDownMenuModel::gridCopy() const {
    DropDownMenuModel m = flatCopy();
    m.resetName = resetName;
    m.isMultiple = isMultiple;
    return m;
}

// Copies three levels: the root, its groups and each group's choices. Only the root keeps its
// mode, and anything below the choices is dropped. The flat list and resetName are not carried
// over.
DropDownMenuModel DropDownMenuModel::goodsLabelCopy() const {
    DropDownMenuModel m;
    m.name = name;
    m.type = type;
    m.isSelected = isSelected;
    m.isMultiple = isMultiple;
    if (groupModel) {
        CategoryModel root;
        root.name = groupModel->name;
        root.result = groupModel->result;
        root.check = groupModel->check;
        root.mode = groupModel->mode;
        root.isMode = groupModel->isMode;
        // A root without children stays without them instead of getting an empty list.
        if (groupModel->children) {
            QList<CategoryModel> groups;
            for (const CategoryModel& g : *groupModel->children) {
                CategoryModel group = choiceCopy(g);
                group.children = listCopy(g.children);
                groups << group;
            }
            root.children = groups;
        }
        m.groupModel = root;
    }
    return m;
}

namespace filter_tabs {

namespace {

CategoryModel choice(const QString& name, std::optional<QString> result = std::nullopt, bool checked = false,
                     bool isMode = true) {
    CategoryModel c;
    c.name = name;
    c.result = std::move(result);
    // An unticked choice keeps check unset, not false, so toJson writes null for it.
    if (checked)
        c.check = true;
    c.isMode = isMode;
    return c;
}

DropDownMenuModel tab(const QString& name, DropDownMenuType type, QList<CategoryModel> list) {
    DropDownMenuModel m;
    m.name = name;
    m.type = type;
    m.list = std::move(list);
    return m;
}

} // namespace

// The ticked first choice has the tab's own name, so the closed tab already shows the order in
// force. These choices have no result and can be told apart only by name.
DropDownMenuModel goodsSort() {
    return tab(u"综合排序"_s, DropDownMenuType::goodsSort,
               {choice(u"综合排序"_s, std::nullopt, true), choice(u"最新发布"_s), choice(u"热销排行"_s),
                choice(u"原价升序"_s), choice(u"原价降序"_s)});
}

DropDownMenuModel goodsPrice() {
    QList<CategoryModel> l;
    // The label carries the currency sign and the result does not: "￥0-49" goes with "0-49". The
    // last range is open, so its result has no dash to split at.
    const std::pair<QString, QString> ranges[] = {
        {u"￥0-49"_s, u"0-49"_s},       {u"￥50-99"_s, u"50-99"_s},     {u"￥100-199"_s, u"100-199"_s},
        {u"￥200-499"_s, u"200-499"_s}, {u"￥500-999"_s, u"500-999"_s}, {u"￥1000以上"_s, u"1000以上"_s}};
    for (const auto& [label, range] : ranges)
        l << choice(label, range);
    return tab(u"价格区间"_s, DropDownMenuType::goodsPrice, l);
}

DropDownMenuModel goodsLabel(const QList<CategoryModel>& groups) {
    DropDownMenuModel m;
    m.name = u"类目类型"_s;
    m.type = DropDownMenuType::goodsLabel;
    // The groups hang under a single root and list stays unset, which is the shape goodsLabelCopy
    // expects.
    CategoryModel root;
    root.name = u"类型"_s;
    root.children = groups;
    m.groupModel = root;
    return m;
}

DropDownMenuModel crowdState() {
    return tab(u"全部"_s, DropDownMenuType::list,
               {choice(u"全部"_s, u"all"_s, true), choice(u"众筹中"_s, u"doing"_s),
                choice(u"众筹成功"_s, u"done"_s)});
}

DropDownMenuModel crowdOrder() {
    return tab(u"最新发起"_s, DropDownMenuType::list,
               {choice(u"最新发起"_s, u"new"_s, true), choice(u"评论最多"_s, u"review"_s),
                choice(u"金额最多"_s, u"amount"_s), choice(u"即将结束"_s, u"end"_s)});
}

// Each category is both label and result, and none is ticked at first. The name and resetName are
// the same text. No categories give an empty list, not a missing one.
DropDownMenuModel crowdCategory(const QStringList& categories) {
    QList<CategoryModel> l;
    for (const QString& c : categories)
        l << choice(c, c);
    DropDownMenuModel m = tab(u"全部类型"_s, DropDownMenuType::grid, l);
    m.isMultiple = false;
    m.resetName = u"全部类型"_s;
    return m;
}

// Shares its type with goodsSort(), but here each choice carries a result.
DropDownMenuModel planOrder() {
    return tab(u"最新发布"_s, DropDownMenuType::goodsSort,
               {choice(u"最新发布"_s, u"new"_s, true), choice(u"稿酬升序"_s, u"priceA"_s),
                choice(u"稿酬降序"_s, u"priceD"_s)});
}

// Unlike crowdCategory, it sets no resetName.
DropDownMenuModel planCategory(const QStringList& categories) {
    QList<CategoryModel> l;
    for (const QString& c : categories)
        l << choice(c, c);
    DropDownMenuModel m = tab(u"稿件类型"_s, DropDownMenuType::grid, l);
    m.isMultiple = false;
    return m;
}

DropDownMenuModel planPrice() {
    QList<CategoryModel> l;
    // The result equals the label here, with no currency sign to strip as in goodsPrice().
    for (const QString& r : {u"50-100"_s, u"100-200"_s, u"200-500"_s, u"500-1000"_s})
        l << choice(r, r);
    return tab(u"价格区间"_s, DropDownMenuType::planPrice, l);
}

// The type keeps its default, since the backpack filter reads only the name and the list. Tapping
// the second chip renames the tab to "送礼记录" and passes "out" to the handler.
DropDownMenuModel backpackRecords() {
    DropDownMenuModel m;
    m.name = u"全部记录"_s;
    m.list = QList<CategoryModel>{choice(u"全部记录"_s, u"all"_s, true), choice(u"送礼记录"_s, u"out"_s),
                                  choice(u"获取记录"_s, u"get"_s)};
    return m;
}

} // namespace filter_tabs

} // namespace kavri

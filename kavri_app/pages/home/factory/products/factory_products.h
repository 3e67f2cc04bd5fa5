#pragma once
// The factory's product lists, all paged through WKSSEARCH or WKSHISTORY ten at a time: the
// category browser ("/factory/products", "?index=" naming the tab) with one grid per category
// and, inside a category with subcategories, one per chip, all asked for as the categories
// arrive (the shown tab's at once, the others a category per turn after it); the popular and new
// lists under their banners; and "最近浏览过的".
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/models/factory_category_entity.h"
#include "kavri_app/models/workshop_list_model.h"

#include <QPointer>
#include <QWidget>

class QScrollArea;
class QStackedWidget;
class QTimer;

namespace kavri {

class ProductsAllState final : public PagingState<WorkShopListModel> {};

// One category's or subcategory's grid: "cate1" and, for a subcategory, "cate2"; "全部" in either
// place asks for the parent's whole range.
class ProductsAllController final : public PagingController<WorkShopListModel, ProductsAllState> {
    Q_OBJECT
public:
    explicit ProductsAllController(QVariantMap filters) : _filters(std::move(filters)) {}
    void onInit() override;
    const QVariantMap& filters() const { return _filters; }
    // What a load sends besides the page.
    QVariantMap sentFilters() const;
    static QString tagFor(const QString& category, const QString& subcategory = {});

protected:
    std::unique_ptr<ProductsAllState> getState() override;
    QCoro::Task<std::optional<PagingData<WorkShopListModel>>> loadData() override;

private:
    QVariantMap _filters;
};

// The popular ("isHot") and new ("isNew") lists, and the history.
class FactoryPopularCustomizationState final : public PagingState<WorkShopListModel> {};
class FactoryPopularCustomizationController final
    : public PagingController<WorkShopListModel, FactoryPopularCustomizationState> {
    Q_OBJECT
public:
    void onInit() override;

protected:
    std::unique_ptr<FactoryPopularCustomizationState> getState() override;
    QCoro::Task<std::optional<PagingData<WorkShopListModel>>> loadData() override;
};

class FactoryNewProductTastingState final : public PagingState<WorkShopListModel> {};
class FactoryNewProductTastingController final
    : public PagingController<WorkShopListModel, FactoryNewProductTastingState> {
    Q_OBJECT
public:
    void onInit() override;

protected:
    std::unique_ptr<FactoryNewProductTastingState> getState() override;
    QCoro::Task<std::optional<PagingData<WorkShopListModel>>> loadData() override;
};

class FactoryHistoricalRecordsController final
    : public PagingController<WorkShopListModel, ProductsAllState> {
    Q_OBJECT
public:
    void onInit() override;

protected:
    std::unique_ptr<ProductsAllState> getState() override;
    QCoro::Task<std::optional<PagingData<WorkShopListModel>>> loadData() override;
};

// The category browser: "全部" and the server's categories, the chosen tab, and one grid
// controller per category or subcategory, registered in the browser's own scope: the shown
// tab's with the categories, every other tab's on a later turn of its own, or when it is chosen
// first.
class FactoryProductsLogic final : public Controller {
    Q_OBJECT
public:
    // `index`: the route's "index", read when the browser is made so it holds in the reader too.
    explicit FactoryProductsLogic(QString index = {});
    void onInit() override;

    QCoro::Task<void> getFactoryCateGory();
    void setIndex(int index);
    int currentIndex() const { return _index; }
    const QList<FactoryCategoryEntity>& categoryList() const { return _categoryList; }
    QStringList tabs() const;

private:
    // Registers the grid controllers of tab `index` (each asks for its first page) unless done.
    void putGrids(int index);
    void putNextGrids();

    QString _requestedIndex;
    int _scope;
    int _index = 0;
    QList<FactoryCategoryEntity> _categoryList;
    QList<bool> _gridsPut; // by tab
    QTimer* _nextGrids;
};

class FactoryProductsView final : public QWidget {
    Q_OBJECT
public:
    explicit FactoryProductsView(FactoryProductsLogic* logic, QWidget* parent = nullptr);
    // The shown category page, for tests.
    QWidget* currentCategoryPage() const;

private:
    void build();
    void showTab(int index);
    void centreTab(const QWidget* tab);

    QPointer<FactoryProductsLogic> _logic;
    QWidget* _tabRow = nullptr;
    QScrollArea* _tabScroll = nullptr;
    QStackedWidget* _pages = nullptr;
    bool _built = false;
};

// A category with subcategories: the chip row, then one grid per chip that swiping cannot change.
class ProductsSubListPage final : public QWidget {
    Q_OBJECT
public:
    explicit ProductsSubListPage(FactoryCategoryEntity category, QWidget* parent = nullptr);
    int selectedIndex() const { return _selectedIndex; }
    void selectChip(int index);

private:
    void paintChips();

    FactoryCategoryEntity _category;
    int _selectedIndex = 0;
    QList<QWidget*> _chips;
    QStackedWidget* _grids;
};

class FactoryPopularCustomizationView final : public QWidget {
    Q_OBJECT
public:
    explicit FactoryPopularCustomizationView(FactoryPopularCustomizationController* c,
                                             QWidget* parent = nullptr);
};

class FactoryNewProductTastingView final : public QWidget {
    Q_OBJECT
public:
    explicit FactoryNewProductTastingView(FactoryNewProductTastingController* c, QWidget* parent = nullptr);
};

class FactoryHistoricalRecords final : public QWidget {
    Q_OBJECT
public:
    explicit FactoryHistoricalRecords(FactoryHistoricalRecordsController* c, QWidget* parent = nullptr);
};

} // namespace kavri

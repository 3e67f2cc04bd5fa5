#pragma once
// "/factory/search": the factory's search box over the member's saved keywords ("搜索历史", at
// most 30, oldest first, kept only while signed in); and "/factory/search/list?keyword=", the
// matching products ten a page, with its own box for searching again (not saved).
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/component/widgets/search_widgets.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/workshop_list_model.h"

#include <QPointer>
#include <QWidget>
#include <optional>

namespace kavri {

class SearchWidget;

class FactorySearchController final : public Controller {
    Q_OBJECT
public:
    static constexpr int kKeywordLimit = 30;
    void onInit() override;

    const std::optional<QStringList>& localKeywords() const { return _localKeywords; }
    // An empty keyword only says "请输入商品名称"; any other is saved and its results opened.
    void doSearch(const QString& keyword);
    QCoro::Task<void> doClearLocalKeyword();
    // Resolves once the saved keywords have been read (or there was nobody to read them for).
    QCoro::Task<void> pullData();

private:
    QCoro::Task<void> saveLocalKeywords(QString keyword);

    std::optional<QStringList> _localKeywords;
};

class FactorySearchPage final : public search::FocusDropArea {
    Q_OBJECT
public:
    explicit FactorySearchPage(FactorySearchController* controller, QWidget* parent = nullptr);
    SearchWidget* searchBox() const { return _box; }
    search::KeywordChips* historyChips() const { return _history; }

private:
    QPointer<FactorySearchController> _c;
    SearchWidget* _box = nullptr;
    search::KeywordChips* _history = nullptr;
};

class FactorySearchListState final : public PagingState<WorkShopListModel> {};

class FactorySearchListController final : public PagingController<WorkShopListModel, FactorySearchListState> {
    Q_OBJECT
public:
    explicit FactorySearchListController(QString keyword = {}) : _keyword(std::move(keyword)) {}
    void onInit() override;
    const QString& keyword() const { return _keyword; }
    void doSearch(const QString& text);
    static FactorySearchListController* to();

protected:
    std::unique_ptr<FactorySearchListState> getState() override;
    QCoro::Task<std::optional<PagingData<WorkShopListModel>>> loadData() override;

private:
    QString _keyword;
};

class FactorySearchListView final : public search::FocusDropArea {
    Q_OBJECT
public:
    explicit FactorySearchListView(FactorySearchListController* controller, QWidget* parent = nullptr);
    SearchWidget* searchBox() const { return _box; }

private:
    SearchWidget* _box = nullptr;
};

} // namespace kavri

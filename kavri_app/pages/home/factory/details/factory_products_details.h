#pragma once
// "/factory/products/details?id=": one factory product and the door to ordering it. The banner
// under a title bar that turns solid once it has scrolled away, the title, the first
// specification's price ladder, the logistics and material remarks, the reviews row, the
// "商品详情" and "传图规范" picture tabs, and the bar with customer service, the favourite and
// "开始定制". Every open copy of one product shares one controller.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/factory_products_details_entity.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace kavri {

struct RouteInfo;

class FactoryProductsDetailsLogic final : public Controller {
    Q_OBJECT
public:
    explicit FactoryProductsDetailsLogic(QString id);
    void onInit() override;

    static QString tagFor(const RouteInfo& route);
    const QString& id() const { return _id; }
    const std::optional<FactoryProductsDetailsEntity>& detail() const { return _detail; }
    // The last load gave no record: the page shows the failure and a retry, no made-up fields.
    bool failed() const { return _failed; }
    const QString& titleMode() const { return _titleMode; }
    int imageTab() const { return _imageTab; }
    double collapseOffset() const { return _collapseOffset; }

    QCoro::Task<void> getData();
    // Flips the shown favourite once MBPRODUCTSWISH2 has answered yes; a second tap while the
    // first is under way is ignored.
    QCoro::Task<void> doFavorite();
    void setImageTab(int tab);
    // The view's width sets where the banner counts as gone: three quarters of it.
    void setCollapseOffset(double offset);
    // "1" from the collapse offset less 60 on, "0" above it.
    void listenToScrollChange(double offset);

    // What the rows show: a missing record or remark, or the text "null", is empty.
    static QString remark(const std::optional<QString>& value);

private:
    QString _id;
    std::optional<FactoryProductsDetailsEntity> _detail;
    bool _failed = false;
    QString _titleMode = QStringLiteral("0");
    int _imageTab = 1;
    double _collapseOffset = 0;
    bool _favouring = false;
    double _scrollOffset = 0;
};

class FactoryProductsDetailsView final : public QWidget {
    Q_OBJECT
public:
    explicit FactoryProductsDetailsView(FactoryProductsDetailsLogic* logic, QWidget* parent = nullptr);
    QScrollArea* body() const { return _scroll; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void buildBanner(const std::optional<FactoryProductsDetailsEntity>& d, QWidget* content);
    QWidget* priceBlock(const std::optional<FactoryProductsDetailsEntity>& d, QWidget* content);
    QWidget* logisticsBlock(const std::optional<FactoryProductsDetailsEntity>& d, QWidget* content);
    QWidget* materialBlock(const std::optional<FactoryProductsDetailsEntity>& d, QWidget* content);
    QWidget* reviewsBlock(const std::optional<FactoryProductsDetailsEntity>& d, QWidget* content);
    QHBoxLayout* imageTabs(int tab, bool withRules, QWidget* content);
    QVBoxLayout* detailPictures(const QStringList& shown);
    void buildBottomBar(const std::optional<FactoryProductsDetailsEntity>& d);
    QWidget* bottomBarItem(const QString& icon, const QString& label, const QString& name,
                           std::function<void()> act);
    void rebuildTitle();
    void openMenu();
    void openShare();
    void openCheckout();
    void openTimeliness();

    QPointer<FactoryProductsDetailsLogic> _logic;
    QScrollArea* _scroll = nullptr;
    QWidget* _content = nullptr;
    QVBoxLayout* _column = nullptr;
    QWidget* _titleBar = nullptr;
    QWidget* _bottom = nullptr;
    QString _shownTitleMode;
    // The checkout this page opens is tagged with the product and this page's own time tag.
    QString _checkoutTimeTag;
};

} // namespace kavri

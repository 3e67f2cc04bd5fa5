#pragma once
// Pieces the factory's catalogue pages share: the red header with its back button and its
// search box (a box to type in, or one that only opens the search), the product card rows of the
// grids and lists, and the way every card opens its product.
#include "kavri_app/component/icons/line_icons.h"
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/models/workshop_list_model.h"

#include <QColor>
#include <functional>

namespace kavri {

class FactoryGoodsCard;
class SearchWidget;

namespace factory {

// "/factory/products/details?id=" and the product's id.
void openProduct(const QString& id);

// A square tap target that draws one line icon, on a filled disc when `disc` is valid.
class GlyphButton final : public TapArea {
    Q_OBJECT
public:
    GlyphButton(LineIcon icon, QColor color, int side, std::function<void()> onTap, QWidget* parent = nullptr,
                QColor disc = {});
    void setColors(QColor color, QColor disc);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LineIcon _icon;
    QColor _color;
    QColor _disc;
};

// A white block with rounded corners that its rows sit on.
class Panel final : public QWidget {
    Q_OBJECT
public:
    explicit Panel(QWidget* parent = nullptr, double radius = 10) : QWidget(parent), _radius(radius) {}

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double _radius;
};

// A red pill with white bold text: the pages' main action.
class PillButton final : public TapArea {
    Q_OBJECT
public:
    PillButton(QString text, std::function<void()> onTap, QWidget* parent = nullptr);
    const QString& text() const { return _text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _text;
};

// The red strip of the catalogue pages: the white back button and, right of it, `trailing`.
QWidget* redHeader(QWidget* trailing, std::function<void()> onBack, QWidget* parent);
// The white box with the search icon and "在这输入搜索内容": no input, a tap opens the search.
QWidget* searchOpener(QWidget* parent);
// The shared search box in the factory's red on white, 26 high, focused when shown.
SearchWidget* searchBox(std::function<void(const QString&)> onSubmit, QWidget* parent);

// One product of a grid or a list; the card opens the product. The row places its card itself,
// where a column layout would, rather than through one: the layout asked the card for its size as
// soon as the row was made, so every new row laid out an empty card at two widths before its
// product came.
class ProductRow final : public BoundRow<WorkShopListModel> {
public:
    explicit ProductRow(bool grid);
    void bind(const WorkShopListModel& product, int index) override;
    FactoryGoodsCard* card() const { return _card; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeCard();

    QMargins _margins;
    FactoryGoodsCard* _card;
    QString _id;
};

inline RowSpec<WorkShopListModel> gridRows() {
    return {[](int) -> BoundRow<WorkShopListModel>* { return new ProductRow(true); }};
}
inline RowSpec<WorkShopListModel> listRows() {
    return {[](int) -> BoundRow<WorkShopListModel>* { return new ProductRow(false); }};
}

} // namespace factory
} // namespace kavri

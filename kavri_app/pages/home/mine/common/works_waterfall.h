#pragma once
// The works of an open folder in two columns, each tile as high as its measured picture makes it,
// not scrolling by itself: a tile goes into the shorter column, in the folder's order.
#include "kavri_app/models/portfolio_flow_model.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

namespace kavri {

class WaterfallItem;

class WorksWaterfall final : public QWidget {
    Q_OBJECT
public:
    // `choiceIndexOf`, when given, numbers the chosen works' badges.
    WorksWaterfall(const QList<PortfolioFlowModel>& works,
                   std::function<void(const PortfolioFlowModel&)> onTap, QWidget* parent = nullptr,
                   std::function<std::optional<int>(const PortfolioFlowModel&)> choiceIndexOf = {});
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QList<WaterfallItem*> tiles() const { return _tiles; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The tiles' boxes at a width, and the height they take.
    QList<QRect> boxes(int width, int* height) const;

    QList<PortfolioFlowModel> _works;
    QList<WaterfallItem*> _tiles;
};

} // namespace kavri

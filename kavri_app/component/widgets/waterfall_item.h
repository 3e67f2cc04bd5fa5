#pragma once
// An artwork tile of the waterfall lists: as wide as its column and as high as its measured
// aspect ratio makes it, so columns never move when pictures arrive. Covers tell the owner
// that the artwork is in review, refused or hidden; pickers add a select mark or a numbered
// choice badge.
#include "kavri_app/component/widgets/painted_row.h"
#include "kavri_app/models/portfolio_flow_model.h"

namespace kavri {

struct WaterfallItemOptions {
    bool choice = false;   // shows the select mark
    bool isChoice = false; // shows the numbered choice badge
    // Whether the record is selected, and its place (from 1) in the user's ordered choice.
    std::function<bool(const PortfolioFlowModel&)> selectOf;
    std::function<std::optional<int>(const PortfolioFlowModel&)> choiceIndexOf;
    std::function<void(const PortfolioFlowModel&)> onTap;
};

class WaterfallItem final : public cards::PaintedRow<PortfolioFlowModel> {
    Q_OBJECT
public:
    explicit WaterfallItem(WaterfallItemOptions options = {}, QWidget* parent = nullptr);
    ~WaterfallItem() override;
    // The tile's height in a column `width` wide: width over the ratio, square when unmeasured.
    static int heightFor(const PortfolioFlowModel& m, double width);
    // Rows of this kind for the list containers, sized before they are built.
    static RowSpec<PortfolioFlowModel> rows(WaterfallItemOptions options = {});
    // The options changed (a selection): lay the record out again.
    void refreshMarks() { relayout(); }

protected:
    void layOut(cards::CardLayout& l, int width) const override;
    void rebound() override;
    int defaultWidth() const override { return 180; }
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void releasePicture();
    WaterfallItemOptions _options;
    QString _shownPicture; // the address whose decoded copy this tile holds
    bool _released = false;
};

} // namespace kavri

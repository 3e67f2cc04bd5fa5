#pragma once
// The column rule of emoji grids (the chat's emoji panel and the comment emoji page) and the
// spacing that goes with a grid's width.
#include <algorithm>
#include <cmath>

namespace kavri {

struct EmojiPanelLayout {
    // Columns for a grid of this width: one per 100 px of the width inside the 16 px margins
    // (a column gap counted in), 5 to 20; 5 for a width that is not a positive number.
    static int columnsFor(double width) {
        if (!std::isfinite(width) || width <= 0)
            return 5;
        const double columns = std::ceil((width - 32 + 16) / 100);
        return int(std::clamp(columns, 5.0, 20.0));
    }
    // A wide grid puts its rows closer and needs less room below.
    static bool isWide(double width) { return (width - 32) > 420; }
    static int bottomMargin(double width) { return isWide(width) ? 16 : 45; }
    static int rowSpacing(double width) { return isWide(width) ? 10 : 24; }
    static constexpr int sideMargin = 16;
    static constexpr int columnSpacing = 16;
};

} // namespace kavri

#pragma once
// The strip of a creator's or a character's latest works under their card's header: square
// tiles a third and a half of the card wide, with the page count, the activity tag and, for
// paid works, the blurred cover with its unlock label.
#include "kavri_app/component/widgets/painted_row.h"
#include "kavri_app/models/dynamic_tipping.h"

namespace kavri::cards {

struct StripTile {
    QString proId;
    QString groupId; // "games" activity entry, "photo" artwork, anything else a post
    QString cover;
    QString picNum;
    QString aid;
    QString gameState;
    std::optional<DynamicTipping> lock; // the first plan while it is not unlocked
};

// Where a work of the strip leads: the activity entry, the artwork or the post.
QString workRoute(const StripTile& tile, const QString& timeTag);

inline constexpr double stripGap = 8;
inline const QColor activityOrange{QRgb(0xFFF1AE3C)};

// Lays the tiles out at `box` (its height is the tile side). A tap on an unlocked tile opens
// its work; a locked tile opens nothing, its label opens the unlock route of `memberId`.
TileStrip layWorksStrip(const QList<StripTile>& tiles, const QRectF& box, const QColor& activityFill,
                        const QString& memberId, CardPictures* pictures);

} // namespace kavri::cards

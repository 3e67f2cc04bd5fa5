#pragma once
// Sizes and colours of the OC pages: the editor and its dialogs, the OC pickers, the identity
// sheet, the ask pages, the detail page with its tabs and the story pages. Neutral colours follow
// the theme at paint time.
#include "kavri_app/theme/brand_palette.h"
#include "kavri_app/theme/control_colors.h"
#include "kavri_app/theme/form_style.h"

#include <QColor>

namespace kavri::oc_style {

using form_style::accent;
using form_style::bodyFontSize;
using form_style::buttonHeight;
using form_style::fill;
using form_style::hint;
using form_style::ink;
using form_style::inset;
using form_style::onAccent;
using form_style::secondary;
using form_style::smallFontSize;
using form_style::tileRadius;
using form_style::titleFontSize;
using form_style::veilText;

inline constexpr int bottomBarHeight = 83;
inline constexpr int avatarTile = 86;
inline constexpr int cardGap = 10;

// The detail page: the pinned tab bar under the 56 px title bar, the expanded header and the round
// edit button of the owner.
inline constexpr int tabBarHeight = 37;
inline constexpr int headerHeight = 212;
inline constexpr int headerPanelHeight = 44;
inline constexpr int sectionRadius = 12;
inline constexpr int editButton = 52;

inline const QColor idle{QRgb(0xFFCCCCCC)};                      // a confirm button with nothing chosen
inline const QColor outline{QRgb(0xFFB5B5B5)};                   // the grey outlined button
inline const QColor askGround{QRgb(0xFFFFF0F3)};                 // the ask's text on the reply form
inline const QColor chosenVeil{QColor::fromRgba(0x99555555)};    // "已选择" over an identity tile
inline const QColor coverShadeTop{QColor::fromRgba(0x33000000)}; // the blurred header, darker below
inline const QColor coverShadeBottom{QColor::fromRgba(0xB3000000)};
inline const QColor onCover{QRgb(0xFFFFFFFF)}; // names and counters over the cover
inline const QColor onCoverMuted{QColor::fromRgba(0xCCFFFFFF)};
inline const QColor askedGround{QRgb(0xFFFFEFF0)}; // the answered question under a reply

// The gift panel: a dark sheet with light text, the gift pink for the chosen cell and the ring,
// the members' red for the claim button and the strips.
inline constexpr int giftPanelHeight = 402;
inline constexpr int giftLaneStep = 52;
inline const QColor giftGround{QRgb(0xFF161824)};
inline const QColor giftCellGround{QRgb(0xFF232636)};
inline const QColor giftText{QRgb(0xFFFFFFFF)};
inline const QColor giftMuted{QRgb(0xFF9A9BA3)};
inline const QColor giftFrame{controls::giftPink};
inline const QColor giftStrip{QRgb(0xFFFF2D55)};
inline const QColor giftBarTrack{QColor::fromRgba(0x33FFFFFF)};
inline const QColor giftBarFill{QRgb(0xFFFF6D8A)};
inline const QColor giftGlow{QColor::fromRgba(0x66FF2D55)};
inline const QColor giftToastGround{QRgb(0xFFFFFFFF)};
inline const QColor giftToastText{QRgb(0xFF222222)};

// The rank tabs and the rank home: the accent red of the boards, its pale form for an arrow at
// its bound, the light red ground of a chosen range and the medal gold of the vote counts.
inline const QColor rankAccent{brand::red};
inline const QColor rankPale{QRgb(0xFFEFC4C4)};
inline const QColor rankChosenGround{QRgb(0xFFFFEFF0)};
inline const QColor rankGrey{QRgb(0xFF999999)};
inline const QColor rankNameOnCover{QRgb(0xFFFFFFFF)};
inline const QColor rankCoverShade{QColor::fromRgba(0xCC000000)};
inline const QColor rankVote{QRgb(0xFFFF8A3D)};
inline const QColor rankLink{QRgb(0xFF3D7BFF)};
inline const QColor intimateBadge{QRgb(0xFFFFE3EA)};
inline const QColor intimateText{QRgb(0xFFFF4D7A)};

// The purchase page and the backpack records.
inline const QColor recordGround{QRgb(0xFF0F111A)};
inline const QColor recordRow{QRgb(0xFF1B1E2B)};
inline const QColor recordText{QRgb(0xFFFFFFFF)};
inline const QColor recordMuted{QRgb(0xFF8A8C99)};
inline const QColor recordDelete{QRgb(0xFFFF4D4F)};
inline const QColor stepperIdle{QRgb(0xFFCCCCCC)};

inline QColor page() { // the grey ground behind cards
    return controls::containerBackground();
}
inline QColor card() {
    return controls::pageBackground();
}

} // namespace kavri::oc_style

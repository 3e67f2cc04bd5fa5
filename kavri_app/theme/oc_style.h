#pragma once
// Sizes and colours of the OC pages: the editor and its dialogs, the OC pickers, the identity
// sheet, the ask pages, the detail page with its tabs and the story pages. Neutral colours follow
// the theme at paint time.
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

inline QColor page() { // the grey ground behind cards
    return controls::containerBackground();
}
inline QColor card() {
    return controls::pageBackground();
}

} // namespace kavri::oc_style

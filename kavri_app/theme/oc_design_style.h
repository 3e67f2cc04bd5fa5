#pragma once
// Colours of the OC design pages (the type chooser, the design form, the refusal page, the design
// detail) and of the decoration detail cards they show.
#include "kavri_app/theme/brand_palette.h"
#include "kavri_app/theme/oc_style.h"

#include <QColor>

namespace kavri::oc_design_style {

// The type chooser's cells and buttons.
inline const QColor chosenCellGround{QRgb(0xFFFFE9E9)};
inline const QColor chosenCellText{QRgb(0xFFFF6162)};
inline const QColor cellGround{QRgb(0xFFF8F8F8)};
inline const QColor cellText{QRgb(0xFF505050)};
inline const QColor nextReady{brand::red};
inline const QColor nextIdle{QRgb(0xFFED8A8B)};
inline const QColor tickOn{QRgb(0xFF007AFF)};
inline const QColor tickOff{QRgb(0xFFA1A1A1)};
inline const QColor tickMark{QRgb(0xFFFFFFFF)};
inline const QColor agreementLink{QRgb(0xFF007AFF)};

// The refusal page's mark and the success view's.
inline const QColor refusedMark{QRgb(0xFFFF4D4F)};
inline const QColor submittedMark{QRgb(0xFF52C41A)};
inline const QColor markGlyph{QRgb(0xFFFFFFFF)};

// The form: the income chip and the dimmed stepper keys.
inline const QColor incomeGround{QRgb(0xFFFFF0F0)};
inline const QColor stepperDim{QRgb(0xFFCCCCCC)};
inline const QColor removeMark{QColor::fromRgba(0x99000000)};

// The detail cards.
inline const QColor previewBox{QRgb(0xFFFFFFFF)};
inline const QColor previewGround{QRgb(0xFFF5F5F5)};
inline const QColor priceRed{QRgb(0xFFFF4D4F)};
inline const QColor headerTop{QRgb(0xFFFFFFFF)};
inline const QColor headerBottom{QRgb(0xFFFFF6EC)};
inline const QColor defaultKind{QRgb(0xFF6A71E5)};
inline const QColor kindText{QRgb(0xFFFFFFFF)};
inline const QColor dotOn{QRgb(0xFFFFFFFF)};
inline const QColor dotOff{QColor::fromRgba(0x66000000)};
inline const QColor received{QRgb(0xFFBBBBBB)};

} // namespace kavri::oc_design_style

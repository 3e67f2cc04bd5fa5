/*
 * Builds the light and the dark set of text styles in one function, so size, weight and overflow
 * agree in both variants and only colours differ. Each accessor calls makeTextTheme() with its own
 * flag the first time it is used and returns the same object from then on.
 */
#include "kavri_app/theme/my_text_theme.h"
#include "kavri_app/theme/brand_palette.h"

namespace kavri {

namespace {

// Fills the members one by one, so a style added to MyTextTheme needs a line here too, or both
// variants keep its default value.
MyTextTheme makeTextTheme(bool dark) {
    using W = TextStyle::Weight;
    using O = TextStyle::Overflow;
    MyTextTheme t;
    // TextStyle is filled by position: pixel size, weight, overflow, colour. A colour without a
    // test of dark, as here, is the same in both variants.
    t.white24Bold = TextStyle{24, W::bold, O::inherit, QColor(Qt::white)};
    // The four-argument constructor carries the alpha: 0x99 is 153, and 153 / 255 is 0.6.
    // QColor(QRgb) ignores the alpha byte and would give opaque white.
    t.white60Text18 = TextStyle{18, W::regular, O::inherit, QColor(255, 255, 255, 0x99)};
    t.accent16Bold = TextStyle{16, W::bold, O::inherit, QColor(brand::red)};
    t.secondaryText16 =
        TextStyle{16, W::inherit, O::inherit, dark ? QColor(QRgb(0xFF828282)) : QColor(QRgb(0xFF707070))};
    // Runs opposite to the titles: near-black in the dark variant, white in the light one.
    t.containerText14 =
        TextStyle{14, W::regular, O::inherit, dark ? QColor(QRgb(0xFF151515)) : QColor(Qt::white)};
    t.minorText11 =
        TextStyle{11, W::regular, O::inherit, dark ? QColor(QRgb(0xFF828282)) : QColor(QRgb(0xFF666666))};
    t.accent14Bold = TextStyle{14, W::bold, O::inherit, QColor(brand::red)};
    t.baseTitle13Bold =
        TextStyle{13, W::bold, O::ellipsis, dark ? QColor(QRgb(0xFFCCCCCC)) : QColor(QRgb(0xFF0F1826))};
    t.baseText13Bold =
        TextStyle{13, W::bold, O::ellipsis, dark ? QColor(QRgb(0xFF828282)) : QColor(QRgb(0xFF868686))};
    t.baseText12 =
        TextStyle{12, W::inherit, O::inherit, dark ? QColor(QRgb(0xFF828282)) : QColor(QRgb(0xFF868686))};
    // The one style here with O::visible; baseTitle14Bold shares its size and colours but inherits
    // the overflow.
    t.baseTitle14 =
        TextStyle{14, W::regular, O::visible, dark ? QColor(QRgb(0xFFCCCCCC)) : QColor(QRgb(0xFF0F1826))};
    t.baseTitle14Bold =
        TextStyle{14, W::bold, O::inherit, dark ? QColor(QRgb(0xFFCCCCCC)) : QColor(QRgb(0xFF0F1826))};
    t.baseTitle12 =
        TextStyle{12, W::regular, O::inherit, dark ? QColor(QRgb(0xFFCCCCCC)) : QColor(QRgb(0xFF0F1826))};
    t.baseTitle16 =
        TextStyle{16, W::inherit, O::ellipsis, dark ? QColor(QRgb(0xFFCCCCCC)) : QColor(QRgb(0xFF0F1826))};
    // Differs from caption10 only in O::ellipsis, so a new size or colour must go into both if
    // they are to keep matching.
    t.caption10Clip =
        TextStyle{10, W::inherit, O::ellipsis, dark ? QColor(QRgb(0xFF828282)) : QColor(QRgb(0xFF9A9A9A))};
    t.fifthText12Clip =
        TextStyle{12, W::inherit, O::ellipsis, dark ? QColor(QRgb(0xFF828282)) : QColor(QRgb(0xFF505050))};
    // Holds the same values as baseTitle14Bold but is a separate member; editing one leaves the
    // other as it was. The same goes for plain14Alt and plain14.
    t.baseTitle14BoldAlt =
        TextStyle{14, W::bold, O::inherit, dark ? QColor(QRgb(0xFFCCCCCC)) : QColor(QRgb(0xFF0F1826))};
    t.fourthText10 =
        TextStyle{10, W::inherit, O::inherit, dark ? QColor(QRgb(0xFF656565)) : QColor(QRgb(0xFFA1A1A1))};
    t.secondaryText13 =
        TextStyle{13, W::inherit, O::inherit, dark ? QColor(QRgb(0xFF828282)) : QColor(QRgb(0xFF707070))};
    t.warning11 = TextStyle{11, W::inherit, O::inherit, dark ? QColor(brand::red) : QColor(QRgb(0xFFC23E37))};
    t.hint10 =
        TextStyle{10, W::inherit, O::inherit, dark ? QColor(QRgb(0xFFA9AFB8)) : QColor(QRgb(0xFF9A9A9A))};
    t.placeholder14 =
        TextStyle{14, W::inherit, O::inherit, dark ? QColor(QRgb(0xFF848484)) : QColor(QRgb(0xFFCECECE))};
    t.plain16 = TextStyle{16, W::inherit, O::inherit, dark ? QColor(QRgb(0xFFCCCCCC)) : QColor(Qt::black)};
    t.muted14 = TextStyle{14, W::inherit, O::inherit, QColor(QRgb(0xFFA9AFB8))};
    t.plain14 = TextStyle{14, W::inherit, O::inherit, dark ? QColor(QRgb(0xFFCCCCCC)) : QColor(Qt::black)};
    t.white14 = TextStyle{14, W::inherit, O::inherit, QColor(Qt::white)};
    t.plain13Clip =
        TextStyle{13, W::inherit, O::ellipsis, dark ? QColor(QRgb(0xFFCCCCCC)) : QColor(Qt::black)};
    t.plain9Clip = TextStyle{9, W::inherit, O::ellipsis, dark ? QColor(QRgb(0xFFCCCCCC)) : QColor(Qt::black)};
    t.caption10 =
        TextStyle{10, W::inherit, O::inherit, dark ? QColor(QRgb(0xFF828282)) : QColor(QRgb(0xFF9A9A9A))};
    t.plain14Alt = TextStyle{14, W::inherit, O::inherit, dark ? QColor(QRgb(0xFFCCCCCC)) : QColor(Qt::black)};
    t.plain16Bold = TextStyle{16, W::bold, O::inherit, dark ? QColor(QRgb(0xFFCCCCCC)) : QColor(Qt::black)};
    t.plain14Bold = TextStyle{14, W::bold, O::inherit, dark ? QColor(QRgb(0xFFCCCCCC)) : QColor(Qt::black)};
    // Equals plain14 in the light variant but is dimmer in the dark one, 0x82 against 0xCC per
    // channel.
    t.emphasis14 = TextStyle{14, W::inherit, O::inherit, dark ? QColor(QRgb(0xFF828282)) : QColor(Qt::black)};
    t.tertiaryText12 =
        TextStyle{12, W::inherit, O::inherit, dark ? QColor(QRgb(0xFFCCCCCC)) : QColor(QRgb(0xFF707070))};
    t.operateText14 =
        TextStyle{14, W::inherit, O::inherit, dark ? QColor(QRgb(0xFFCCCCCC)) : QColor(QRgb(0xFF3D3D3D))};
    return t;
}

} // namespace

// The local static is initialised on the first call, once even if several threads arrive together,
// and lives until program exit.
const MyTextTheme& MyTextTheme::baseLightTextTheme() {
    static const MyTextTheme t = makeTextTheme(false);
    return t;
}

const MyTextTheme& MyTextTheme::baseDarkTextTheme() {
    static const MyTextTheme t = makeTextTheme(true);
    return t;
}

} // namespace kavri

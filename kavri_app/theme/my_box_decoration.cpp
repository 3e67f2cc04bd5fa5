/*
 * Fills all the decorations of a variant in makeDecoration() and keeps the light and dark results
 * as function-local statics, built on first use. Where a box is not filled in one variant, its
 * fill is nullopt rather than a transparent colour.
 */
#include "kavri_app/theme/my_box_decoration.h"
#include "kavri_app/theme/brand_palette.h"

namespace kavri {

namespace {

QColor rgb(QRgb v) {
    return QColor(v);
}
// Keeps the alpha byte, which rgb() drops: 0x4C151515 stays about 30 % opaque here (76 of 255),
// while rgb(0x151515) comes out solid.
QColor argb(QRgb v) {
    return QColor::fromRgba(v);
}

BoxDecoration box(qreal radius, std::optional<QColor> fill, std::optional<QColor> border = std::nullopt) {
    BoxDecoration b;
    b.radius = radius;
    b.fill = fill;
    b.border = border;
    return b;
}

MyBoxDecoration makeDecoration(bool dark) {
    const QColor white(Qt::white);
    MyBoxDecoration d;
    d.frostedBox = dark ? box(15, argb(0x4C151515), rgb(0x151515)) : box(15, argb(0x4CFFFFFF), white);
    d.dimBox = box(8, argb(0x1F000000));
    d.secondaryBox = box(15, rgb(dark ? 0x333333 : 0xF8F8F8));
    d.primaryPill = box(18, rgb(dark ? brand::red : brand::deepRed));
    d.greyPill = box(18, rgb(dark ? 0x333333 : 0xF2F2F2));
    d.cardBox = box(8, dark ? rgb(0x151515) : white);
    d.cardBox.shadow = BoxShadow{QColor(0x94, 0x94, 0x94, 26), QPointF(0, 1), 0.3, 0.5}; // 10 % opacity
    // Dark shows only an outline; light draws fill and border in one colour, so no edge is
    // visible.
    d.outlinePill = dark ? box(30, std::nullopt, rgb(0x333333)) : box(30, rgb(0xF8F8F8), rgb(0xF8F8F8));
    d.pinkPill = dark ? box(20, rgb(0xFFECEC), rgb(0xFFECEC)) : box(20, rgb(0xFFEEEE), rgb(0xFFEEEE));
    d.whitePill = dark ? box(20, rgb(0x191919), rgb(0x191919)) : box(20, white, white);
    d.yellowPill = box(20, rgb(0xFFF7DB));
    d.greyBox = box(20, rgb(dark ? 0x333333 : 0xF5F6FA));
    // Copies the finished pinkPill, so it has to follow that assignment.
    d.pinkPillAlt = d.pinkPill;
    d.greyOutlinePill = dark ? box(20, rgb(0x151515), rgb(0x333333)) : box(20, rgb(0xF5F6FA), rgb(0xF5F6FA));
    d.outlineBox = dark ? box(10, rgb(0x333333), rgb(0x656565)) : box(10, std::nullopt, rgb(0xEBEDF0));
    return d;
}

} // namespace

const MyBoxDecoration& MyBoxDecoration::light() {
    static const MyBoxDecoration d = makeDecoration(false);
    return d;
}

const MyBoxDecoration& MyBoxDecoration::dark() {
    static const MyBoxDecoration d = makeDecoration(true);
    return d;
}

} // namespace kavri

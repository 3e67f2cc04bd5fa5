/*
 * Builds the one light palette on the first call and returns that same constant object from then
 * on; the metrics keep the defaults set at their declarations.
 */
#include "kavri_app/utils/ui/element_palette.h"

namespace kavri {

const ElementPalette& ElementPalette::current() {
    // The light theme's values of the named colours.
    static const ElementPalette light = [] {
        ElementPalette p;
        p.background = QColor(0xF5, 0xF6, 0xFA);
        p.baseTitleColor = QColor(0x0F, 0x18, 0x26);
        p.baseTextColor = QColor(0x86, 0x86, 0x86);
        p.primary = QColor(0xDA, 0x55, 0x56);
        p.iconTextGrey = QColor(0x9E, 0x9E, 0x9E);
        p.fileSizeText = QColor(Qt::black);
        return p;
    }();
    return light;
}

} // namespace kavri

#pragma once
// What screens read their colours, text styles and box looks from: one per theme variant.
#include "kavri_app/theme/my_box_decoration.h"
#include "kavri_app/theme/my_colors_theme.h"
#include "kavri_app/theme/my_text_theme.h"

namespace kavri {

struct CustomizeThemeData {
    const MyColorsTheme* colors = nullptr;
    const MyTextTheme* textTheme = nullptr;
    const MyBoxDecoration* boxDecoration = nullptr;

    // No blending: a theme change takes effect at once. With no other extension this is the
    // receiver itself; otherwise a copy of the receiver.
    const CustomizeThemeData* lerp(const CustomizeThemeData* other, double t) const;

    static const CustomizeThemeData& baseLightExtensionTheme();
    static const CustomizeThemeData& baseDarkExtensionTheme();
};

} // namespace kavri

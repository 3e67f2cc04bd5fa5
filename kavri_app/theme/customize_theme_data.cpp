/*
 * Bundles pointers to the shared colours, text styles and box looks of each variant, built once on
 * first use.
 */
#include "kavri_app/theme/customize_theme_data.h"

#include <memory>

namespace kavri {

const CustomizeThemeData* CustomizeThemeData::lerp(const CustomizeThemeData* other, double) const {
    if (!other)
        return this;
    // Copies outlive the call: they are few (one per theme switch) and tiny.
    static std::vector<std::unique_ptr<CustomizeThemeData>> copies;
    // Only the three pointers are copied, so checks that compare the address of colors still work
    // on a copy. Growing the vector moves the owners, not the objects, so pointers returned
    // earlier stay valid.
    copies.push_back(std::make_unique<CustomizeThemeData>(*this));
    return copies.back().get();
}

const CustomizeThemeData& CustomizeThemeData::baseLightExtensionTheme() {
    static const CustomizeThemeData t{&MyColorsTheme::baseLightColor(), &MyTextTheme::baseLightTextTheme(),
                                      &MyBoxDecoration::light()};
    return t;
}

const CustomizeThemeData& CustomizeThemeData::baseDarkExtensionTheme() {
    static const CustomizeThemeData t{&MyColorsTheme::baseDarkColor(), &MyTextTheme::baseDarkTextTheme(),
                                      &MyBoxDecoration::dark()};
    return t;
}

} // namespace kavri

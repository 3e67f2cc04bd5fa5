/*
 * Holds constant colours in a type without per-object state, so each is read as ThemeConfig::name.
 * Most names come as a light and a dark value; the rest have one value for either theme.
 * themePrimary() falls back to lightPrimary while no controller is registered. ThemeCarry
 * recognises a colour by its RGB value and not by its name, so light names that share a value also
 * share one result at a switch, decided by the field order in theme_carry.cpp. Before changing a
 * value, check which other names have it.
 */
#pragma once
// The named colours of the application. Screens use them as fixed colours (most often
// lightPrimary) and as the fallback when no theme is registered; the light and dark records
// are built from them. All are opaque.
#include "kavri_app/theme/brand_palette.h"
#include <QColor>

namespace kavri {

struct ThemeConfig {
    // QColor's QRgb constructor ignores the alpha byte, so these come out opaque whatever the
    // first two digits say. A translucent constant needs QColor::fromRgba.
    static inline const QColor lightContainer{QRgb(0xFFFFFFFF)};
    static inline const QColor darkContainer{QRgb(0xFF151515)};
    static inline const QColor lightBottomSheetLine{QRgb(0xFFF8F8F8)};
    static inline const QColor darkBottomSheetLine{QRgb(0xFF343434)};
    // 0xF5F6FA is also the light tertiary container, filter button and unButton, each with another
    // dark value. ThemeCarry lists background before them, so an open fill of this colour turns
    // into 0x07070E.
    static inline const QColor lightBackground{QRgb(0xFFF5F6FA)};
    static inline const QColor darkBackground{QRgb(0xFF07070E)};
    static inline const QColor lightBaseTitleColor{QRgb(0xFF0F1826)};
    static inline const QColor darkBaseTitleColor{QRgb(0xFFCCCCCC)};
    static inline const QColor lightBaseTextColor{QRgb(0xFF868686)};
    static inline const QColor darkBaseTextColor{QRgb(0xFF828282)};
    static inline const QColor lightSecondaryTitleColor{QRgb(0xFF0F1826)};
    static inline const QColor darkSecondaryTitleColor{QRgb(0xFFCCCCCC)};
    // Shared with lightTertiaryText and lightDynamicMore, whose dark value is 0xCCCCCC.
    // secondaryTextColor comes before both in kTextFields, so open text in 0x707070 goes to
    // 0x828282.
    static inline const QColor lightSecondaryTextColor{QRgb(0xFF707070)};
    static inline const QColor darkSecondaryTextColor{QRgb(0xFF828282)};
    // 0xF8F8F8 serves four light names: bottom sheet line, secondary container, secondary and
    // fourth container. The secondary container comes first of these in kBackgroundFields, so an
    // open fill goes to 0x242328.
    static inline const QColor lightSecondaryContainer{QRgb(0xFFF8F8F8)};
    static inline const QColor darkSecondaryContainer{QRgb(0xFF242328)};
    static inline const QColor lightSecondary{QRgb(0xFFF8F8F8)};
    static inline const QColor darkSecondary{QRgb(0xFF333333)};
    // The theme word stands last in this pair and in dataSwitchButton, so a search for names
    // starting with light or dark passes them by.
    static inline const QColor secondaryTitleLight{QRgb(0xFFC9CED6)};
    static inline const QColor secondaryTitleDark{QRgb(0xFF656565)};
    static inline const QColor lightDescribeColor{QRgb(0xFF9A9A9A)};
    static inline const QColor darkDescribeColor{QRgb(0xFF656565)};
    static inline const QColor lightTertiaryTitleColor{QRgb(0xFF6E7580)};
    static inline const QColor darkTertiaryTitleColor{QRgb(0xFF828282)};
    static inline const QColor lightTertiaryText{QRgb(0xFF707070)};
    static inline const QColor darkTertiaryText{QRgb(0xFFCCCCCC)};
    static inline const QColor lightTertiaryContainer{QRgb(0xFFF5F6FA)};
    static inline const QColor darkTertiaryContainer{QRgb(0xFF333333)};
    static inline const QColor lightFourthText{QRgb(0xFFA1A1A1)};
    static inline const QColor darkFourthText{QRgb(0xFF656565)};
    static inline const QColor lightFourthContainer{QRgb(0xFFF8F8F8)};
    static inline const QColor darkFourthContainer{QRgb(0xFF333333)};
    // ThemeCarry lists this pair among the text colours despite the name; a fill in it is still
    // carried, since background() falls back to the text table.
    static inline const QColor lightFourthContainerColor{QRgb(0xFFFE9E9F)};
    static inline const QColor darkFourthContainerColor{QRgb(0xFFFFE9E9)};
    static inline const QColor lightFifthTitleColor{QRgb(0xFF505050)};
    static inline const QColor darkFifthTitleColor{QRgb(0xFFCCCCCC)};
    static inline const QColor lightFifthTextColor{QRgb(0xFF505050)};
    static inline const QColor darkFifthTextColor{QRgb(0xFF828282)};
    static inline const QColor lightFifthContainer{QRgb(0xFFE1E1E1)};
    static inline const QColor darkFifthContainer{QRgb(0xFF333333)};
    static inline const QColor lightChatBackground{QRgb(0xFFFAFAFA)};
    static inline const QColor darkChatBackground{QRgb(0xFF000000)};
    // ThemeCarry counts this as a fill, not a text, so it gives white text on a coloured button no
    // reason to change when the theme leaves light.
    static inline const QColor lightHomeSearchIcon{QRgb(0xFFFFFFFF)};
    static inline const QColor darkHomeSearchIcon{QRgb(0xFF151515)};
    static inline const QColor lightDynamicMore{QRgb(0xFF707070)};
    static inline const QColor darkDynamicMore{QRgb(0xFFCCCCCC)};
    static inline const QColor lightDynamicCardData{QRgb(0xFF9A9A9A)};
    static inline const QColor darkDynamicCardData{QRgb(0xFFCCCCCC)};
    static inline const QColor lightChowkBackground{QRgb(0xFFFFFFFF)};
    static inline const QColor darkChowkBackground{QRgb(0xFF000000)};
    static inline const QColor lightChowkSearchIcon{QRgb(0xFFCCCCCC)};
    static inline const QColor darkChowkSearchIcon{QRgb(0xFF848484)};
    static inline const QColor lightMineGoodsIcon{QRgb(0xFF000000)};
    static inline const QColor darkMineGoodsIcon{QRgb(0xFFFFFFFF)};
    // Black is lightMineGoodsIcon as well, with white as its dark value.
    // topicsUnselectedTitleColor comes earlier in kTextFields, so open black text turns into
    // 0xCCCCCC.
    static inline const QColor lightTopicsUnselectedTitleColor{QRgb(0xFF000000)};
    static inline const QColor darkTopicsUnselectedTitleColor{QRgb(0xFFCCCCCC)};
    static inline const QColor lightFilterButton{QRgb(0xFFF5F6FA)};
    static inline const QColor darkFilterButton{QRgb(0xFF151515)};
    static inline const QColor lightPublishGoodsTypeSelectButton{QRgb(0xFFFAFAFA)};
    static inline const QColor darkPublishGoodsTypeSelectButton{QRgb(0xFF151515)};
    static inline const QColor lightMessageTop{QRgb(0xFFFFECEC)};
    static inline const QColor darkMessageTop{QRgb(0xFF2A1A1A)};
    static inline const QColor lightPublishGoodsPriceDivider{QRgb(0xFFEBEDF0)};
    static inline const QColor darkPublishGoodsPriceDivider{QRgb(0xFF2E2E30)};
    static inline const QColor lightLineButton{QRgb(0xFFA9AFB8)};
    static inline const QColor darkLineButton{QRgb(0xFF656565)};
    static inline const QColor lightUnButton{QRgb(0xFFF5F6FA)};
    static inline const QColor darkUnButton{QRgb(0xFF000000)};
    static inline const QColor lightComicButton{QRgb(0xFFEBEDF0)};
    static inline const QColor darkComicButton{QRgb(0xFF343434)};
    static inline const QColor lightFourthTitle{QRgb(0xFF333333)};
    static inline const QColor darkFourthTitle{QRgb(0xFFCCCCCC)};
    static inline const QColor dataSwitchButtonLight{QRgb(0xFFF2F2F2)};
    static inline const QColor dataSwitchButtonDark{QRgb(0xFF343434)};
    static inline const QColor lightLocationContainerColor{QRgb(0xFFFFFFFF)};
    static inline const QColor darkLocationContainerColor{QRgb(0xFF333333)};
    static inline const QColor lightOnSecondaryContainer{QRgb(0xFFC9CED6)};
    static inline const QColor darkOnSecondaryContainer{QRgb(0xFF848484)};
    static inline const QColor lightOperateTextColor{QRgb(0xFF3D3D3D)};
    static inline const QColor darkOperateTextColor{QRgb(0xFFCCCCCC)};
    // This pair starts from the same red as both primaries below and ends in 0xF1AE3C. Because the
    // primaries are equal, ThemeCarry keeps that red out of its tables, and an open radio in it
    // stays red.
    static inline const QColor lightRadioSelectedColor{brand::deepRed};
    static inline const QColor darkRadioSelectedColor{QRgb(0xFFF1AE3C)};
    static inline const QColor lightPrimary{brand::deepRed};
    static inline const QColor darkPrimary{brand::deepRed};
    // From here on a name has one value for both themes. These three follow brand::red together.
    static inline const QColor mainPublishColor{brand::red};
    static inline const QColor buttonPrimary{brand::red};
    static inline const QColor baseRedDotColor{brand::red};
    static inline const QColor priceTextColor{QRgb(0xFFFF4143)};
    static inline const QColor priceVipTextColor{QRgb(0xFFFF6162)};
    static inline const QColor noticeColor{QRgb(0xFF40AFFF)};
    // Same value as lightLineButton, so a widget holding it when the theme leaves light is carried
    // to 0x656565 with the line buttons, though this name has no dark partner.
    static inline const QColor buttonLostFocus{QRgb(0xFFA9AFB8)};
    static inline const QColor buttonSpecial{QRgb(0xFFFFA500)};
    static inline const QColor buttonRead{QRgb(0xFFFFB300)};
    // These names spell out their value, so a new shade calls for a new name rather than another
    // number under the old one. None matches a value in the light and dark pairs above, so those
    // pairs give ThemeCarry no reason to change them.
    static inline const QColor color007AFF{QRgb(0xFF007AFF)};
    static inline const QColor color065F46{QRgb(0xFF065F46)};
    static inline const QColor color10B981{QRgb(0xFF10B981)};
    static inline const QColor color1D4ED8{QRgb(0xFF1D4ED8)};
    static inline const QColor color3B82F6{QRgb(0xFF3B82F6)};
    static inline const QColor color55C999{QRgb(0xFF55C999)};
    static inline const QColor color5996E6{QRgb(0xFF5996E6)};
    static inline const QColor color92400E{QRgb(0xFF92400E)};
    static inline const QColor color991B1B{QRgb(0xFF991B1B)};
    static inline const QColor colorB0B5BD{QRgb(0xFFB0B5BD)};
    static inline const QColor colorC62828{QRgb(0xFFC62828)};
    static inline const QColor colorCC4F50{QRgb(0xFFCC4F50)};
    static inline const QColor colorD1FAE5{QRgb(0xFFD1FAE5)};
    static inline const QColor colorDBEAFE{QRgb(0xFFDBEAFE)};
    static inline const QColor colorF59E0B{QRgb(0xFFF59E0B)};
    static inline const QColor colorF5CAA8{QRgb(0xFFF5CAA8)};
    static inline const QColor colorFCE4EC{QRgb(0xFFFCE4EC)};
    static inline const QColor colorFEE2E2{QRgb(0xFFFEE2E2)};
    static inline const QColor colorFEF3C7{QRgb(0xFFFEF3C7)};
    static inline const QColor colorFF4B06{QRgb(0xFFFF4B06)};
    static inline const QColor colorFF4D6D{QRgb(0xFFFF4D6D)};
    static inline const QColor colorFF5656{QRgb(0xFFFF5656)};

    // Top inset of the window content; a desktop window has no status bar above its content.
    static constexpr int statusBarHeight = 0;
};

} // namespace kavri

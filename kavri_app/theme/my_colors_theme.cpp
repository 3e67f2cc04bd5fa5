/*
 * Copies the named constants of ThemeConfig into a MyColorsTheme, one field at a time, with the
 * dark flag picking from each light and dark pair. The two accessors at the end run this once per
 * variant and then return the same object. Code that receives a MyColorsTheme can therefore read a
 * colour without knowing which variant is active. Changing a shade is done in ThemeConfig;
 * changing which constant feeds a field is done here.
 */
#include "kavri_app/theme/my_colors_theme.h"

#include "kavri_app/theme/theme_config.h"

namespace kavri {

namespace {

// The fields are assigned by name, so their order does not matter. A field added to the struct
// needs its own line here, otherwise both variants keep its default value.
MyColorsTheme makeColors(bool dark) {
    MyColorsTheme t;
    // GlobalThemeData::palette() uses this for input fields, buttons and tooltips, so a change
    // reaches well beyond container boxes.
    t.container = dark ? ThemeConfig::darkContainer : ThemeConfig::lightContainer;
    t.buttonPrimary = ThemeConfig::buttonPrimary;
    t.bottomSheetLine = dark ? ThemeConfig::darkBottomSheetLine : ThemeConfig::lightBottomSheetLine;
    t.background = dark ? ThemeConfig::darkBackground : ThemeConfig::lightBackground;
    // Stays lightPrimary in the dark variant too, whereas GlobalThemeData::primaryColor switches
    // to darkPrimary. The two are separate settings.
    t.primary = ThemeConfig::lightPrimary;
    t.baseTitleColor = dark ? ThemeConfig::darkBaseTitleColor : ThemeConfig::lightBaseTitleColor;
    t.baseTextColor = dark ? ThemeConfig::darkBaseTextColor : ThemeConfig::lightBaseTextColor;
    t.secondaryTitleColor =
        dark ? ThemeConfig::darkSecondaryTitleColor : ThemeConfig::lightSecondaryTitleColor;
    t.secondaryTextColor = dark ? ThemeConfig::darkSecondaryTextColor : ThemeConfig::lightSecondaryTextColor;
    t.secondaryContainer = dark ? ThemeConfig::darkSecondaryContainer : ThemeConfig::lightSecondaryContainer;
    t.secondary = dark ? ThemeConfig::darkSecondary : ThemeConfig::lightSecondary;
    // Not the same field as secondaryTitleColor above: each has its own pair of constants, and
    // this pair carries the variant as a suffix instead of a prefix.
    t.secondaryTitle = dark ? ThemeConfig::secondaryTitleDark : ThemeConfig::secondaryTitleLight;
    // Also serves as the placeholder and disabled text colour in GlobalThemeData::palette().
    t.describeColor = dark ? ThemeConfig::darkDescribeColor : ThemeConfig::lightDescribeColor;
    t.tertiaryTitleColor = dark ? ThemeConfig::darkTertiaryTitleColor : ThemeConfig::lightTertiaryTitleColor;
    t.tertiaryText = dark ? ThemeConfig::darkTertiaryText : ThemeConfig::lightTertiaryText;
    t.tertiaryContainer = dark ? ThemeConfig::darkTertiaryContainer : ThemeConfig::lightTertiaryContainer;
    t.fourthText = dark ? ThemeConfig::darkFourthText : ThemeConfig::lightFourthText;
    t.fourthContainer = dark ? ThemeConfig::darkFourthContainer : ThemeConfig::lightFourthContainer;
    // Reads a different pair from fourthContainer just above, and palette() takes only that other
    // one, for its Dark role.
    t.fourthContainerColor =
        dark ? ThemeConfig::darkFourthContainerColor : ThemeConfig::lightFourthContainerColor;
    t.fifthTitleColor = dark ? ThemeConfig::darkFifthTitleColor : ThemeConfig::lightFifthTitleColor;
    t.fifthTextColor = dark ? ThemeConfig::darkFifthTextColor : ThemeConfig::lightFifthTextColor;
    t.fifthContainer = dark ? ThemeConfig::darkFifthContainer : ThemeConfig::lightFifthContainer;
    t.chatBackground = dark ? ThemeConfig::darkChatBackground : ThemeConfig::lightChatBackground;
    t.homeSearchIcon = dark ? ThemeConfig::darkHomeSearchIcon : ThemeConfig::lightHomeSearchIcon;
    t.mainPublishColor = ThemeConfig::mainPublishColor;
    t.dynamicMore = dark ? ThemeConfig::darkDynamicMore : ThemeConfig::lightDynamicMore;
    t.dynamicCardData = dark ? ThemeConfig::darkDynamicCardData : ThemeConfig::lightDynamicCardData;
    t.chowkBackground = dark ? ThemeConfig::darkChowkBackground : ThemeConfig::lightChowkBackground;
    t.chowkSearchIcon = dark ? ThemeConfig::darkChowkSearchIcon : ThemeConfig::lightChowkSearchIcon;
    t.mineGoodsIcon = dark ? ThemeConfig::darkMineGoodsIcon : ThemeConfig::lightMineGoodsIcon;
    // One constant for both variants, like buttonPrimary, primary and mainPublishColor.
    t.baseRedDotColor = ThemeConfig::baseRedDotColor;
    t.topicsUnselectedTitleColor =
        dark ? ThemeConfig::darkTopicsUnselectedTitleColor : ThemeConfig::lightTopicsUnselectedTitleColor;
    t.filterButton = dark ? ThemeConfig::darkFilterButton : ThemeConfig::lightFilterButton;
    t.publishGoodsTypeSelectButton =
        dark ? ThemeConfig::darkPublishGoodsTypeSelectButton : ThemeConfig::lightPublishGoodsTypeSelectButton;
    t.messageTop = dark ? ThemeConfig::darkMessageTop : ThemeConfig::lightMessageTop;
    // The snackbar border in the overlay theme takes this colour as well, so it is not confined to
    // price rows.
    t.publishGoodsPriceDivider =
        dark ? ThemeConfig::darkPublishGoodsPriceDivider : ThemeConfig::lightPublishGoodsPriceDivider;
    t.lineButton = dark ? ThemeConfig::darkLineButton : ThemeConfig::lightLineButton;
    t.unButton = dark ? ThemeConfig::darkUnButton : ThemeConfig::lightUnButton;
    t.comicButton = dark ? ThemeConfig::darkComicButton : ThemeConfig::lightComicButton;
    t.fourthTitle = dark ? ThemeConfig::darkFourthTitle : ThemeConfig::lightFourthTitle;
    t.dataSwitchButton = dark ? ThemeConfig::dataSwitchButtonDark : ThemeConfig::dataSwitchButtonLight;
    t.locationContainerColor =
        dark ? ThemeConfig::darkLocationContainerColor : ThemeConfig::lightLocationContainerColor;
    t.onSecondaryContainer =
        dark ? ThemeConfig::darkOnSecondaryContainer : ThemeConfig::lightOnSecondaryContainer;
    t.operateTextColor = dark ? ThemeConfig::darkOperateTextColor : ThemeConfig::lightOperateTextColor;
    t.radioSelectedColor = dark ? ThemeConfig::darkRadioSelectedColor : ThemeConfig::lightRadioSelectedColor;
    return t;
}

} // namespace

const MyColorsTheme& MyColorsTheme::baseLightColor() {
    // Built on the first call, with thread-safe initialisation guaranteed by the language. The
    // reference stays valid until static objects are destroyed at exit, so callers may hold on to
    // it.
    static const MyColorsTheme t = makeColors(false);
    return t;
}

const MyColorsTheme& MyColorsTheme::baseDarkColor() {
    static const MyColorsTheme t = makeColors(true);
    return t;
}

} // namespace kavri

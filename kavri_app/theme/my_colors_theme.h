/*
 * Holds a plain set of colours and declares two accessors that return one variant each by const
 * reference. StartStyle::current() reads the active theme's set through a pointer and takes the
 * light variant when there is none.
 */
#pragma once
// The 45 colours of one theme variant, by role.
#include <QColor>

namespace kavri {

// The members have no initialisers, so one that is left unset is an invalid QColor, which still
// reports alpha 255 and the name #000000.
struct MyColorsTheme {
    // StartStyle::current() takes this as its page colour and secondaryContainer as its panel
    // colour.
    QColor container;
    QColor buttonPrimary;
    QColor bottomSheetLine;
    QColor background;
    QColor primary;
    QColor baseTitleColor;
    QColor baseTextColor;
    QColor secondaryTitleColor;
    QColor secondaryTextColor;
    QColor secondaryContainer;
    QColor secondary;
    QColor secondaryTitle;
    QColor describeColor;
    QColor tertiaryTitleColor;
    QColor tertiaryText;
    QColor tertiaryContainer;
    QColor fourthText;
    QColor fourthContainer;
    QColor fourthContainerColor;
    QColor fifthTitleColor;
    QColor fifthTextColor;
    QColor fifthContainer;
    QColor chatBackground;
    QColor homeSearchIcon;
    QColor mainPublishColor;
    QColor dynamicMore;
    QColor dynamicCardData;
    QColor chowkBackground;
    QColor chowkSearchIcon;
    QColor mineGoodsIcon;
    QColor baseRedDotColor;
    QColor topicsUnselectedTitleColor;
    QColor filterButton;
    QColor publishGoodsTypeSelectButton;
    QColor messageTop;
    QColor publishGoodsPriceDivider;
    QColor lineButton;
    QColor unButton;
    QColor comicButton;
    QColor fourthTitle;
    QColor dataSwitchButton;
    QColor locationContainerColor;
    QColor onSecondaryContainer;
    QColor operateTextColor;
    QColor radioSelectedColor;

    static const MyColorsTheme& baseLightColor();
    static const MyColorsTheme& baseDarkColor();
};

} // namespace kavri

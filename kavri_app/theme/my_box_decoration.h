/*
 * Holds plain values, one per named box. light() and dark() return shared const instances, so code
 * that needs a variation copies the member and changes the copy, as the snackbar look does.
 */
#pragma once
// The 14 box decorations of one theme variant.
#include "kavri_app/theme/box_decoration.h"

namespace kavri {

struct MyBoxDecoration {
    BoxDecoration frostedBox;
    BoxDecoration dimBox;
    BoxDecoration secondaryBox;
    BoxDecoration primaryPill;
    BoxDecoration greyPill;
    BoxDecoration cardBox;
    BoxDecoration outlinePill;
    BoxDecoration pinkPill;
    BoxDecoration whitePill;
    BoxDecoration yellowPill;
    BoxDecoration greyBox;
    BoxDecoration pinkPillAlt;
    BoxDecoration greyOutlinePill;
    BoxDecoration outlineBox;

    static const MyBoxDecoration& light();
    static const MyBoxDecoration& dark();
};

} // namespace kavri

/*
 * Declares a plain set of text styles with one accessor per variant; makeTextTheme() fills the
 * members, and the accessors hand out const references to shared objects.
 */
#pragma once
// The 35 text styles of one theme variant.
#include "kavri_app/theme/text_style.h"

namespace kavri {

struct MyTextTheme {
    TextStyle white24Bold;
    TextStyle white60Text18;
    TextStyle accent16Bold;
    TextStyle secondaryText16;
    TextStyle containerText14;
    TextStyle minorText11;
    TextStyle accent14Bold;
    TextStyle baseTitle13Bold;
    TextStyle baseText13Bold;
    TextStyle baseText12;
    TextStyle baseTitle14;
    TextStyle baseTitle14Bold;
    TextStyle baseTitle12;
    TextStyle baseTitle16;
    TextStyle caption10Clip;
    TextStyle fifthText12Clip;
    TextStyle baseTitle14BoldAlt;
    TextStyle fourthText10;
    TextStyle secondaryText13;
    TextStyle warning11;
    TextStyle hint10;
    TextStyle placeholder14;
    TextStyle plain16;
    TextStyle muted14;
    TextStyle plain14;
    TextStyle white14;
    TextStyle plain13Clip;
    TextStyle plain9Clip;
    TextStyle caption10;
    TextStyle plain14Alt;
    TextStyle plain16Bold;
    TextStyle plain14Bold;
    TextStyle emphasis14;
    TextStyle tertiaryText12;
    TextStyle operateText14;

    // Callers may keep the reference while the program runs, but it does not follow a change of
    // theme: the other variant is a separate object.
    static const MyTextTheme& baseLightTextTheme();
    static const MyTextTheme& baseDarkTextTheme();
};

} // namespace kavri

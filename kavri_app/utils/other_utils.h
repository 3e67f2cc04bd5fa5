#pragma once
// Version comparison for the update check, and opening advertisement and banner links.
#include <QString>

namespace kavri {

class OtherUtils {
public:
    // True when the candidate (version and build) is higher than the installed one. Parts are
    // compared as integers ("1.10" beats "1.9"), a missing part counting 0. Throws Error on a
    // part that is not a decimal integer.
    static bool isUpgrade(const QString& newVersion, const QString& newBuild, const QString& version,
                          const QString& build);

    // Opens an advertisement link: an outside app's link (falling back to its web form), a
    // web address in the browser, or a page of this program. The title and analytics flag
    // served a report the desktop does not make.
    static void jumpAdvertisement(const QString& link, const QString& title = {}, bool isUM = true);
    // Whether jumpAdvertisement would open anything for `link`: false for an empty link, a scheme
    // the system is never asked to open, and an outside app's link without that app and without
    // a web form. A banner that opens nothing is drawn as not pressable.
    static bool opensAdvertisement(const QString& link);
};

} // namespace kavri

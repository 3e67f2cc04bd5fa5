#pragma once
// Handing links to the system: a web address to the browser, an outside app's link to that
// app. Tests register a fake that records what would have opened.
#include <QString>

namespace kavri {

class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    // Whether some handler on this machine takes the link.
    virtual bool canLaunch(const QString& url) const = 0;
    virtual bool launch(const QString& url) = 0;
};

// The registered launcher; a stand-in that opens nothing when none is registered.
UrlLauncher& urlLauncher();

// The only schemes the system is ever asked to open: the web and four named outside apps.
bool isLaunchableScheme(const QString& url);

// Opens the link in the system when its scheme is allowed; anything else is refused and
// logged. True when it was handed over.
bool launchExternal(const QString& url);

} // namespace kavri

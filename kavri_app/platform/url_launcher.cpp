/*
 * Decides which links may leave the program and who opens them. launchExternal first tests the
 * link against a fixed list of prefixes, and a match goes on to urlLauncher(), which gives the
 * registered launcher or a shared fallback that refuses every link. The prefix test lives in
 * launchExternal alone, so calling launch() on the launcher directly skips it.
 */
#include "kavri_app/platform/url_launcher.h"

#include "kavri_app/framework/core/dependency_container.h"

#include <QDebug>
#include <QStringList>

namespace kavri {

namespace {
class NoLauncher final : public UrlLauncher {
public:
    bool canLaunch(const QString&) const override { return false; }
    bool launch(const QString&) override {
        qWarning().noquote() << QStringLiteral("没有可用的链接打开方式");
        return false;
    }
};

const QStringList& allowedPrefixes() {
    static const QStringList prefixes{QStringLiteral("http://"),        QStringLiteral("https://"),
                                      QStringLiteral("taobao://"),      QStringLiteral("bilibili://"),
                                      QStringLiteral("xhsdiscover://"), QStringLiteral("weixin://")};
    return prefixes;
}
} // namespace

UrlLauncher& urlLauncher() {
    if (auto* l = di().find<UrlLauncher>())
        return *l;
    static NoLauncher none;
    return none;
}

bool isLaunchableScheme(const QString& url) {
    for (const QString& p : allowedPrefixes())
        if (url.startsWith(p, Qt::CaseInsensitive) && url.size() > p.size())
            return true;
    return false;
}

bool launchExternal(const QString& url) {
    if (!isLaunchableScheme(url)) {
        // Only the scheme is logged: the rest of a link may carry what is not ours to keep.
        qWarning().noquote() << QStringLiteral("拒绝打开的链接类型: ") +
                                    url.section(QLatin1Char(':'), 0, 0).left(32);
        return false;
    }
    // The launcher's own answer is passed on, so false means either a refused prefix or a launcher
    // that did not open the link.
    return urlLauncher().launch(url);
}

} // namespace kavri

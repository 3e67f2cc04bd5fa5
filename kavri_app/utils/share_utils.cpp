#include "kavri_app/utils/share_utils.h"

#include "kavri_app/config/app_settings.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/platform/wechat_bridge.h"

#include <QFileInfo>
#include <QTextBoundaryFinder>
#include <QUrl>

namespace kavri {

namespace {

// The first `limit` characters as they show, then "..." when there were more. A character is a
// grapheme, so an emoji, a flag or a letter with its accents is never cut in half.
QString shortened(const QString& text, qsizetype limit) {
    if (text.size() <= limit) // no character is shorter than one unit
        return text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype seen = 0;
    while (finder.toNextBoundary() >= 0) {
        if (++seen == limit) {
            const qsizetype end = finder.position();
            return end < text.size() ? text.left(end) + QStringLiteral("...") : text;
        }
    }
    return text;
}

WeChatScene sceneOf(int scene) {
    switch (scene) {
    case 2:
        return WeChatScene::Timeline;
    case 3:
        return WeChatScene::Favorite;
    default:
        return WeChatScene::Session;
    }
}

// Percent-encodes as a whole URI: characters that are legal anywhere in a URI stay.
QString encodeFullUri(const QString& uri) {
    return QString::fromLatin1(QUrl::toPercentEncoding(uri, "!#$&'()*+,/:;=?@[]~-._"));
}

} // namespace

QCoro::Task<void> ShareUtils::wxShareUrl(QString link, QString title, QString description, QString thumbnail,
                                         int scene) {
    auto asking = ZorvConfig::wxIsInstalled();
    const bool installed = co_await std::move(asking);
    if (!installed) {
        feedback().toast(QStringLiteral("安装微信后才能微信分享"), ToastKind::Info);
        co_return;
    }
    WeChatWebPage page;
    page.link = link;
    page.title = shortened(title, 20);
    page.description = shortened(description, 54);
    page.scene = sceneOf(scene);
    page.thumbnail = QUrl(encodeFullUri(thumbnail), QUrl::StrictMode);
    const QString suffix = QFileInfo(page.thumbnail.path()).suffix();
    page.thumbnailSuffix = suffix.isEmpty() ? QString() : u'.' + suffix;
    page.compressThumbnail = true;
    co_await wechatBridge().shareWebPage(std::move(page));
}

QCoro::Task<void> ShareUtils::qqShareUrl() {
    feedback().toast(QStringLiteral("桌面端暂不支持QQ分享"), ToastKind::Info);
    co_return;
}

QString ShareUtils::shareLink(const char* pagePath, const QString& id, const QString& uid) {
    return AppSettings::shareHost() + QLatin1StringView(pagePath) +
           QString::fromLatin1(QUrl::toPercentEncoding(id)) + QStringLiteral("&fromUid=") +
           QString::fromLatin1(QUrl::toPercentEncoding(uid)) + QStringLiteral("&fromShare=WX");
}

} // namespace kavri

#pragma once
// The WeChat SDK as the core sees it. The desktop has no WeChat SDK, so unless a bridge is
// registered the stand-in answers "not installed" and shares nothing.
#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

namespace kavri {

enum class WeChatScene { Session, Timeline, Favorite };

struct WeChatWebPage {
    QString link;
    QString title;
    QString description;
    QUrl thumbnail;          // a network image
    QString thumbnailSuffix; // its file suffix, e.g. ".png"
    bool compressThumbnail = true;
    WeChatScene scene = WeChatScene::Session;
};

class WeChatBridge {
public:
    virtual ~WeChatBridge() = default;
    virtual QCoro::Task<bool> isInstalled() = 0;
    virtual QCoro::Task<void> shareWebPage(WeChatWebPage page) = 0;
};

// The registered bridge, or the desktop stand-in.
WeChatBridge& wechatBridge();

} // namespace kavri

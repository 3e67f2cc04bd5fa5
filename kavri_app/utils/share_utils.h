#pragma once
// Hands a content link to WeChat; QQ sharing does not exist on the desktop. The detail
// pages build the links (see shareLink) and call these from their share sheets.
#include <QCoro/QCoroTask>
#include <QString>

namespace kavri {

class ShareUtils {
public:
    // Scene 2 is the moments timeline, 3 the favourites, anything else the chat session.
    // Without WeChat installed (always so on the desktop) only a toast shows.
    static QCoro::Task<void> wxShareUrl(QString link, QString title, QString description, QString thumbnail,
                                        int scene = 1);
    static QCoro::Task<void> qqShareUrl();

    // Share page paths, put after the share host.
    static constexpr const char* kPost = "#/pages/share/dynamic?id=";
    static constexpr const char* kArtwork = "#/pages/share/portfolio?id=";
    static constexpr const char* kActivityWork = "#/pages/share/activitie?id=";
    static constexpr const char* kCreator = "#/pages/share/painter?id=";
    static constexpr const char* kGoods = "#/pages/share/goods?id=";
    static constexpr const char* kFactoryProduct = "#/pages/share/machine?id=";

    // The share host, the page path, the content id, "&fromUid=" with the signed-in uid
    // and "&fromShare=WX". The id and uid are percent-encoded, so an id from the server
    // cannot add parameters of its own to the link.
    static QString shareLink(const char* pagePath, const QString& id, const QString& uid);
};

} // namespace kavri

#pragma once
// One goods item of the marketplace: its detail and recent buyers, the banner's image or video
// (a player is made only for goods with a video, so a detail without one loads no media
// library), the title bar's state as the page scrolls, and the page's actions. Every action
// changes what it shows only after the server agreed. Each open copy has its own controller,
// tagged by goods id and time tag.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/chowk_detail_entity.h"
#include "kavri_app/models/sell_last_entity.h"

#include <QCoro/QCoroTask>
#include <memory>
#include <optional>

namespace kavri {

class VideoPlayer;

class GoodsDetailController final : public Controller {
    Q_OBJECT
public:
    // The update id the banner follows (switching, muting, playing).
    static inline const QString kVideo = QStringLiteral("video");
    // The update id the bottom bar follows when the recent buyers arrive: the sections above do
    // not show them, and building them anew would drop what the reader has in view.
    static inline const QString kBuyers = QStringLiteral("buyers");

    GoodsDetailController(QString gid, QString timeTag);
    ~GoodsDetailController() override;
    static std::unique_ptr<GoodsDetailController> fromRoute(const RouteInfo& route);

    void onInit() override;
    void onClose() override;

    const QString& gid() const { return _gid; }
    const std::optional<ChowkDetailEntity>& detail() const { return _detail; }
    const SellLastEntity& recentBuyers() const { return _buyers; }
    // "0" while the banner shows, "1" once the page is scrolled past it.
    const QString& titleState() const { return _titleState; }
    bool hasVideo() const { return _hasVideo; }
    bool imagesShown() const { return _imagesShown; }
    bool muted() const { return _muted; }
    VideoPlayer* player() const { return _player.get(); }
    bool isOwn() const;

    // true: the image; false: the video. Leaving the page or opening a viewer shows the image.
    void setBannerType(bool images);
    void setMute();
    // The page scrolled to `offset` in a column `width` wide.
    void onScroll(double offset, double width, double topInset = 0);
    static double titleThreshold(double width, double topInset);

    QCoro::Task<void> restockNotice();
    QCoro::Task<void> doLike();
    // The new favourite's record id when the goods was just favourited, else empty.
    QCoro::Task<QString> doFavorite();
    QCoro::Task<void> moveFavoriteGroup(QString folderId, QString wid);
    QCoro::Task<void> topMeGoods();
    QCoro::Task<void> shareKavri();

    // What "购买" does now: the restock dialog, the outside shop, the checkout, or nothing.
    enum class BuyAction { none, restockDialog, outsideShop, checkout };
    BuyAction buyAction() const;
    bool isBusy() const { return _busy; }

Q_SIGNALS:
    // The detail could not be loaded; the page shows the message and leaves.
    void detailFailed(const QString& message);

private:
    QCoro::Task<void> start();
    QCoro::Task<void> pullData();
    QCoro::Task<void> pullSellData();
    QCoro::Task<void> initializeVideo();
    void initializePlayer(const QString& address);

    QString _gid;
    QString _timeTag;
    std::optional<ChowkDetailEntity> _detail;
    SellLastEntity _buyers;
    QString _titleState = QStringLiteral("0");
    std::unique_ptr<VideoPlayer> _player;
    bool _hasVideo = false;
    bool _imagesShown = true;
    bool _muted = true;
    bool _firstSwitch = true;
    bool _busy = false;
};

} // namespace kavri

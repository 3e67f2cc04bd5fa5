/*
 * Loads one goods record and then its recent buyers, keeps the state of the banner, the title bar
 * and the like button, and tells the page what changed through update ids; an update without ids
 * means everything. The actions wait for the server first, and those that change the record write
 * the new state into it and update afterwards. The controller can be destroyed during a wait, so
 * coroutines that touch it again hold a QPointer to it and check that before going on. The video
 * player is made when the record names a video, but initialised only at the first call that sets
 * the banner's type.
 */
#include "kavri_app/pages/home/chowk/detail/goods_detail_controller.h"
#include "kavri_app/manager/desktop/content_reader_controller.h"

#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/platform/video_player.h"
#include "kavri_app/request/exception.h"
#include "kavri_app/service/api_service_factory.h"
#include "kavri_app/service/api_service_goods.h"
#include "kavri_app/service/api_service_portfolio.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/value_util.h"

#include <QPointer>

namespace kavri {

GoodsDetailController::GoodsDetailController(QString gid, QString timeTag)
    : _gid(std::move(gid)), _timeTag(std::move(timeTag)) {
    // Zero buyers and no faces until the answer comes, which the page shows as no strip at all.
    _buyers.total = Count::of(0);
    _buyers.members = QStringList();
}

// Defined here because the header only declares VideoPlayer, and the unique_ptr needs the full
// type to delete it.
GoodsDetailController::~GoodsDetailController() = default;

std::unique_ptr<GoodsDetailController> GoodsDetailController::fromRoute(const RouteInfo& route) {
    return std::make_unique<GoodsDetailController>(routeParameter(route, QStringLiteral("id")),
                                                   routeParameter(route, QStringLiteral("timeTag")));
}

void GoodsDetailController::onInit() {
    Controller::onInit();
    spawn(start());
}

void GoodsDetailController::onClose() {
    // The player ends with the closing, not with the destructor. Switching, muting and scrolling
    // check _player for null, so a late call after this does nothing to it.
    _player.reset();
    Controller::onClose();
}

// The empty Uid is ruled out first: with no profile the other side is empty too, and two empty
// texts would make anyone the owner.
bool GoodsDetailController::isOwn() const {
    return _detail && !ValueUtil::shownText(_detail->Uid).isEmpty() &&
           ValueUtil::shownText(_detail->Uid) == ZorvConfig::profileUid().value_or(QString());
}

QCoro::Task<void> GoodsDetailController::start() {
    const QPointer<GoodsDetailController> self(this);
    feedback().showLoading(QStringLiteral("加载中"));
    co_await pullData();
    // Dismissed before the check on self, so the loading notice goes away even when the controller
    // went during the wait.
    feedback().dismissLoading();
    if (self)
        co_await self->pullSellData();
}

QCoro::Task<void> GoodsDetailController::pullData() {
    const QPointer<GoodsDetailController> self(this);
    // Lives in the coroutine's frame, so the handler may write to it by reference while the
    // request is pending.
    std::optional<QString> failure;
    auto onError = [&failure](const ApiException& e) {
        failure = e.message().value_or(QStringLiteral("加载失败"));
        return true; // the page shows it in its own dialog
    };
    std::optional<ChowkDetailEntity> detail = co_await goodsApi().chowkDetail(_gid, onError);
    // A page closed meanwhile (its column let it go) shows nothing of the answer, its failure least.
    if (!self || self->isClosed())
        co_return;
    self->_detail = std::move(detail);
    if (self->_detail)
        if (ContentReaderController* reader = ContentReaderController::to())
            reader->nameContent(ContentType::goods, self->_gid, self->_detail->Title.value_or(QString()));
    // The player has to exist before the update below, since the page reads hasVideo() and
    // player() while it builds the banner in that update.
    if (self->_detail && !ValueUtil::isEmptyString(self->_detail->BannerVideo)) {
        self->initializePlayer(*self->_detail->BannerVideo);
        self->_hasVideo = true;
    }
    self->update();
    // The general message serves when there is no record and the handler was never called with an
    // error.
    if (!self->_detail)
        Q_EMIT self->detailFailed(failure.value_or(QStringLiteral("加载失败")));
}

QCoro::Task<void> GoodsDetailController::pullSellData() {
    const QPointer<GoodsDetailController> self(this);
    std::optional<SellLastEntity> buyers = co_await goodsApi().getGoodsSell(_gid);
    // A failed request leaves the buyers as they were, at zero, and reports nothing.
    if (!self || !buyers)
        co_return;
    self->_buyers = *buyers;
    self->update({kBuyers});
}

void GoodsDetailController::initializePlayer(const QString& address) {
    // An address with a scheme is used as it stands; any other goes through the same call as the
    // stored pictures.
    const QUrl url(address.contains(QLatin1String("://")) ? address : cards::pictureAddress(address));
    _player = videoPlayers().create(url, this);
    // Silent from the start, to agree with _muted being true at first.
    _player->setVolume(0);
    _player->setLooping(true);
    // No banner of its own now: the whole page is built from the record right after, banner
    // included, and building the banner twice in that turn cost the reader a frame.
}

QCoro::Task<void> GoodsDetailController::initializeVideo() {
    const QPointer<GoodsDetailController> self(this);
    const QPointer<VideoPlayer> player(_player.get());
    if (player)
        co_await player->initialize();
    if (self)
        self->update({kVideo});
}

void GoodsDetailController::setBannerType(bool images) {
    if (!_hasVideo || !_player)
        return;
    // Asked before the "no change" return below, so a call for the image the banner already shows
    // starts the loading too. The flag is cleared before the spawn: a second switch while the
    // player is still loading must not initialise it again.
    if (!_player->value().initialized && _firstSwitch) {
        _firstSwitch = false;
        spawn(initializeVideo());
    }
    if (images == _imagesShown)
        return;
    _imagesShown = images;
    if (images)
        _player->pause();
    else
        _player->play();
    update({kVideo});
}

void GoodsDetailController::setMute() {
    _muted = !_muted;
    if (_player)
        _player->setVolume(_muted ? 0 : 1);
    update({kVideo});
}

// The banner is three quarters as high as it is wide, and the title turns solid 60 px before its
// end: a width of 400 without an inset gives 300 - 60 = 240.
double GoodsDetailController::titleThreshold(double width, double topInset) {
    return width * 3 / 4 - topInset - 60;
}

void GoodsDetailController::onScroll(double offset, double width, double topInset) {
    const bool past = offset >= titleThreshold(width, topInset);
    const QString state = past ? QStringLiteral("1") : QStringLiteral("0");
    // Scrolling calls this for each step, but the title is updated only when the threshold is
    // crossed. At a width of 400, offset 239 is "0" and 240 is "1".
    if (state != _titleState) {
        _titleState = state;
        update({QStringLiteral("title")});
    }
    if (_imagesShown || !_player)
        return;
    // The playing state is asked first, so the player is told only about a change: paused once the
    // banner is scrolled past, resumed on the way back.
    if (past && _player->value().playing)
        _player->pause();
    else if (!past && !_player->value().playing)
        _player->play();
    update({kVideo});
}

QCoro::Task<void> GoodsDetailController::restockNotice() {
    const QPointer<GoodsDetailController> self(this);
    const std::optional<bool> ok = co_await goodsApi().restockNotice(_gid);
    if (!self || !ok || !*ok || !self->_detail)
        co_return;
    // Written into the record at hand instead of loading it again; with "1" buyAction offers no
    // dialog for a sold out item.
    self->_detail->IsRestockNotice = QStringLiteral("1");
    feedback().toast(QStringLiteral("已关注该商品"));
    self->update();
}

QCoro::Task<void> GoodsDetailController::doLike() {
    // A like is a toggle, so a second tap during the request would undo the first; it is dropped
    // instead.
    if (_busy)
        co_return;
    const QPointer<GoodsDetailController> self(this);
    _busy = true;
    const std::optional<bool> ok = co_await goodsApi().doLikeGoods(_gid);
    if (!self)
        co_return;
    // Cleared before the answer is judged, or a refused like would block the button for good.
    self->_busy = false;
    // A like the server refused leaves the heart, and every feed showing the goods, as they were.
    if (!ok || !*ok || !self->_detail)
        co_return;
    // The answer says only whether it worked, so the new state is the opposite of the old: "1"
    // becomes "0", anything else, a missing value included, becomes "1".
    self->_detail->isUp = ValueUtil::shownText(self->_detail->isUp) == QLatin1String("1")
                              ? QStringLiteral("0")
                              : QStringLiteral("1");
    self->update();
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::notDynamicLike, QString(), self->_gid));
}

QCoro::Task<QString> GoodsDetailController::doFavorite() {
    const QPointer<GoodsDetailController> self(this);
    const std::optional<QVariant> answer = co_await factoryApi().doFavoriteGoods(_gid);
    if (!self || !answer || !self->_detail)
        co_return QString();
    const QVariantMap data = answer->toMap();
    const QVariant wish = data.value(QStringLiteral("isWish"));
    // Here the answer itself names the new state, and a missing or null isWish counts as "0". An
    // answer with isWish 1 and wid 57 returns "57"; one with isWish 0 returns an empty text,
    // whatever its wid.
    const QString state = wish.isValid() && !wish.isNull() ? wish.toString() : QStringLiteral("0");
    QString wid;
    if (state == QLatin1String("1") && data.value(QStringLiteral("wid")).isValid() &&
        !data.value(QStringLiteral("wid")).isNull())
        wid = data.value(QStringLiteral("wid")).toString();
    self->_detail->isWish = state;
    self->update();
    feedback().toast(state == QLatin1String("1") ? QStringLiteral("收藏成功") : QStringLiteral("取消收藏"),
                     ToastKind::Success);
    co_return wid;
}

QCoro::Task<void> GoodsDetailController::moveFavoriteGroup(QString folderId, QString wid) {
    // Nothing of this object is used after the answer, so no pointer to self is kept; the same
    // holds for the two actions below.
    const std::optional<bool> ok =
        co_await portfolioApi().moveFavoriteGroup(folderId, QStringLiteral("goods-wish"), wid);
    if (ok && *ok)
        feedback().toast(QStringLiteral("目标收藏夹成功"));
}

QCoro::Task<void> GoodsDetailController::topMeGoods() {
    const std::optional<bool> ok = co_await goodsApi().topMeGoods(_gid);
    if (!ok || !*ok)
        co_return;
    feedback().toast(QStringLiteral("已排列最前"));
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::myGoodsTopUp, QStringLiteral("1")));
}

QCoro::Task<void> GoodsDetailController::shareKavri() {
    const std::optional<bool> ok = co_await goodsApi().shareGoodsDynamic(_gid);
    if (ok && *ok)
        feedback().toast(QStringLiteral("分享成功"));
}

// The order decides: a stock of 0 comes before the outside shop, so a sold out item with a shop
// link still offers the notice. Stock 0 with the notice already "1" gives none; stock 5 with a
// link gives outsideShop, without one checkout.
GoodsDetailController::BuyAction GoodsDetailController::buyAction() const {
    if (!_detail)
        return BuyAction::none;
    if (_detail->overNum.value() == 0)
        return ValueUtil::shownText(_detail->IsRestockNotice) == QLatin1String("1")
                   ? BuyAction::none
                   : BuyAction::restockDialog;
    if (!ValueUtil::shownText(_detail->AdUrl).isEmpty())
        return BuyAction::outsideShop;
    return BuyAction::checkout;
}

} // namespace kavri

#include "moc_goods_detail_controller.cpp"

/*
 * Supplies what the cards share: theme colours, fonts, texts and routes, picture loading, painting
 * helpers, the like control and two menus. A picture goes from request through ask, which serves
 * it from resources or the memory cache or else queues it; the queue starts fetch, and fetch
 * stores the result and repaints the owner. A generation number in both CardPictures and
 * LikeControl lets an answer that arrives after a rebind be dropped. The like control waits for
 * its handler before it flips, then rolls its count. Both menus copy the tapped entry before they
 * close.
 */
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"

#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/money.h"

#include "kavri_app/config/app_settings.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/framework/ui/sheet_openers.h"
#include "kavri_app/framework/ui/window_sheet.h"
#include "kavri_app/models/dynamic_tipping.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace kavri::cards {

QColor cardBackground() {
    return controls::pageBackground();
}
QColor nameText() {
    return controls::textPrimary();
}
QColor bodyText() {
    return controls::textPrimary();
}
QColor timeText() {
    return controls::textSecondary();
}
QColor counterText() {
    return controls::textSecondary();
}
QColor panelFill() {
    return controls::sheetBackground();
}
QColor divider() {
    // The theme is asked on each call, so a caller that paints with this colour follows a theme
    // switch at its next repaint.
    return controls::isDark() ? ThemeConfig::darkBottomSheetLine : ThemeConfig::lightBottomSheetLine;
}

QColor topicChipFill() {
    return controls::isDark() ? QColor(QRgb(0xFF343434)) : QColor(QRgb(0xFFEBEDF0));
}

QColor voiceTileFill() {
    return controls::isDark() ? QColor(QRgb(0xFF333333)) : QColor(QRgb(0xFFF5F6FA));
}

namespace {

QFont madeRoleFont(TextRole role) {
    QFont f;
    // The lambda changes the captured font and returns a copy of it, so the role switch can return
    // in one step.
    auto sized = [&f](int px, bool bold) {
        f.setPixelSize(px);
        f.setBold(bold);
        return f;
    };
    switch (role) {
    case TextRole::name:
        return sized(15, true);
    case TextRole::time:
        return sized(12, false);
    case TextRole::body:
        return sized(15, false);
    case TextRole::title:
        return sized(16, true);
    case TextRole::counter:
        return sized(13, false);
    case TextRole::small:
        return sized(12, false);
    case TextRole::badge:
        return sized(11, false);
    case TextRole::price:
        return sized(12, true);
    case TextRole::priceLarge:
        return sized(18, true);
    case TextRole::priceMedium:
        return sized(14, true);
    case TextRole::sheetEntry:
        return sized(16, false);
    case TextRole::tiny:
        return sized(10, false);
    }
    return f;
}

} // namespace

QFont roleFont(TextRole role) {
    // One font per role, shared by every copy: a font made anew looks its font engine up again at
    // its first use, and the cards ask for one per text they lay out and per text they paint. Made
    // again when the application's font changes.
    constexpr std::size_t kRoles = std::size_t(TextRole::tiny) + 1;
    // Each thread keeps its own set, so no lock is needed. The array is sized from TextRole::tiny,
    // which must stay the last role: one added after it would index past the end.
    thread_local QFont madeFrom;
    thread_local std::array<std::optional<QFont>, kRoles> made;
    const QFont base;
    // Two fonts can compare equal while different attributes were set explicitly, and that mask
    // decides what a widget inherits. It is therefore compared as well. On a thread's first call
    // both fonts agree and the array is still empty.
    if (!(base == madeFrom) || base.resolveMask() != madeFrom.resolveMask()) {
        madeFrom = base;
        made.fill(std::nullopt);
    }
    std::optional<QFont>& font = made[std::size_t(role)];
    if (!font)
        font = madeRoleFont(role);
    return *font;
}

bool isLocked(const std::optional<QList<DynamicTipping>>& tippings) {
    // The first tier alone decides. A missing list, an empty one or a tier without IsUnlock counts
    // as not locked.
    return tippings && !tippings->isEmpty() && tippings->first().IsUnlock.value_or(QString()) == u"0"_s;
}

double sideCoverWidth(double contentWidth) {
    // The texts keep what a price line with its stock needs; only below that does the cover give.
    constexpr double kCover = 160, kGap = 10, kTexts = 180;
    // The three widths add up to 350. A content width of 350 keeps the 160 cover, while 349 gives
    // floor(139.6), a cover of 139.
    return contentWidth - kCover - kGap >= kTexts ? kCover : std::floor(contentWidth * 0.4);
}

QString tippingText(const QString& cate, const Amount& price) {
    // A tier is priced in whole yuan as a rule ("¥12/月"); a price that is no amount leaves
    // the label without one.
    const std::optional<Money> amount = money::shown(price);
    // A cate other than these two gets the plain label even when its price is a valid amount.
    if (amount && cate == u"monthly"_s)
        return money::shortWithSign(u"发电解锁 ¥", amount) + u"/月"_s;
    if (amount && cate == u"alone"_s)
        return money::shortWithSign(u"发电解锁 ¥", amount);
    return u"发电解锁"_s;
}

QString unlockRoute(const QString& tipId, const QString& memberId, const QString& timeTag) {
    // The id "0" names no single tier, so it leads to the tipping page, which also gets the time
    // tag. Other ids go straight to checkout, where the tag is not passed.
    if (tipId == u"0"_s)
        return routeText(u"/creatorDonation/tipping"_s, {{u"taId"_s, memberId}, {u"timeTag"_s, timeTag}});
    return routeText(u"/creatorDonation/checkout"_s, {{u"tipId"_s, tipId}, {u"taId"_s, memberId}});
}

QString priceText(const Amount& left, const Amount& right) {
    return money::withSign(u"￥", money::shownSplit(left, right));
}

QString signedInUid() {
    return ZorvConfig::profileUid().value_or(QString());
}

// ---- pictures

// Loads asked while a frame is being made wait for the event loop to have that frame done: a
// load that misses the memory cache looks the disk cache up and hands its file to a decoding
// thread, work a scrolled frame has no time for. One posted event starts every card's waiting
// loads, in the order asked. It is posted below the priority of the window's repaint, so a
// repaint that is pending when a card asks still comes first.
class CardPictures::LoadQueue final : public QObject {
public:
    // A waiting load holds its owner weakly and carries the generation it was asked in, so a
    // deleted or reset CardPictures makes it void without a search through the queue.
    struct Load {
        QPointer<CardPictures> pictures;
        quint64 generation = 0;
        QString url;
        Target target;
    };

    static void add(Load load) {
        LoadQueue* queue = instance();
        queue->_loads.push_back(std::move(load));
        if (queue->_posted)
            return;
        // One event serves all loads added until it is delivered; later adds just join the list.
        // Qt owns the posted event and deletes it.
        queue->_posted = true;
        QCoreApplication::postEvent(queue, new QEvent(startType()), Qt::LowEventPriority - 1);
    }

protected:
    bool event(QEvent* e) override {
        if (e->type() != startType())
            return QObject::event(e);
        // Cleared before the loads start, so an add made from within one of them posts a fresh
        // event. Taking the list out first also keeps the loop from walking a vector that is
        // growing.
        _posted = false;
        // A load that finishes at once may ask again; that waits for the next turn.
        const std::vector<Load> loads = std::exchange(_loads, {});
        for (const Load& load : loads)
            if (load.pictures && load.pictures->_generation == load.generation)
                fetch(load.pictures, load.generation, load.url, load.target);
        return true;
    }

private:
    using QObject::QObject;

    static QEvent::Type startType() {
        // The type is registered once per process; asking again would give a new number that
        // event() would not recognise.
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }
    // Goes with the application object, and its pending start with it; the next ask makes
    // a new one.
    static LoadQueue* instance() {
        // The QPointer turns null when the application object deletes the queue, which is how the
        // next ask notices that it needs a new one.
        static QPointer<LoadQueue> queue;
        if (!queue)
            queue = new LoadQueue(QCoreApplication::instance());
        return queue;
    }

    std::vector<Load> _loads;
    bool _posted = false;
};

CardPictures::CardPictures(QWidget* owner) : QObject(owner), _owner(owner) {}

void CardPictures::reset() {
    // Raising the generation cuts off loads still under way: fetch sees the mismatch and leaves
    // without touching the maps or the counter. That is why the counter can go straight to zero
    // here.
    ++_generation;
    _images.clear();
    _asked.clear();
    _pending = 0;
}

QString pictureAddress(const QString& url) {
    // A missing path is no address on the host.
    if (isBlankPictureAddress(url))
        return {};
    // The order matters: full web addresses pass unchanged and bundled assets are recognised next,
    // so only what remains gets the host in front.
    if (url.startsWith(u"http://"_s) || url.startsWith(u"https://"_s))
        return url;
    if (const QString asset = bundledAssetAddress(url); !asset.isEmpty())
        return asset;
    const QString host = AppSettings::imageHost();
    if (host.endsWith(u'/') || url.startsWith(u'/'))
        return host + url;
    // Neither side brings a slash here, so a host "H" and a path "a/b.jpg" make "H/a/b.jpg".
    return host + u'/' + url;
}

void CardPictures::request(const QString& url, std::optional<int> decodeWidth) {
    ask(url, {decodeWidth, {}});
}

void CardPictures::requestCovering(const QString& url, const QSizeF& box) {
    // The box is in logical pixels and the decoder counts device pixels: a box 160 wide on a
    // screen with ratio 2 asks for 320 before coveringPixels is applied. Without an owner the
    // ratio is taken as 1.
    const qreal ratio = _owner ? _owner->devicePixelRatioF() : 1.0;
    ask(url, {ImageLoader::coveringPixels(box.width() * ratio),
              ImageLoader::coveringPixels(box.height() * ratio)});
}

bool CardPictures::Target::covers(const Target& wanted) const {
    if (!width && !height)
        return true; // the full picture
    // Each bound is compared by itself. A held 320x200 covers a wanted 300x180 but not 340x100,
    // and a target held by width alone does not cover one that also needs a height.
    auto side = [](std::optional<int> held, std::optional<int> need) {
        return !need || (held && *held >= *need);
    };
    return side(width, wanted.width) && side(height, wanted.height);
}

void CardPictures::ask(const QString& url, Target target) {
    if (isBlankPictureAddress(url))
        return;
    // The url is noted before its load starts, so asking again at the same size starts nothing. A
    // load that failed stays noted too and is not tried again until reset or a larger target.
    if (const auto it = _asked.find(url); it != _asked.end()) {
        // Smaller than asked before (a narrower window): the picture held serves it, scaled.
        if (it->covers(target))
            return;
        *it = target;
    } else {
        _asked.insert(url, target);
    }
    const QString asset = bundledAssetAddress(url);
    if (!asset.isEmpty() || url.startsWith(u":/"_s)) {
        // A picture of the program's own resources is there at once.
        QImage image(asset.isEmpty() ? url : asset);
        if (!image.isNull()) {
            // The resource is scaled down to the same kind of target a loaded picture gets. An
            // invalid or unchanged size keeps the image as it is.
            const QSize wanted = ImageLoader::decodeSize(image.size(), target.width, target.height, false);
            _images.insert(url, wanted.isValid() && wanted != image.size()
                                    ? image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                    : image);
        }
        return;
    }
    // Decoded already (the card shown again): painted in the card's first frame. The key is
    // the one the loader keeps it under.
    const std::optional<DecodedImage> kept =
        imageMemoryCache().find(ImageSource(pictureAddress(url), 1, target.width, target.height).cacheKey());
    if (kept && !kept->image.isNull()) {
        // Pictures are stored under the url as asked, not under the full address, since picture()
        // looks them up by what the card knows.
        _images.insert(url, kept->image);
        if (_owner)
            _owner->update();
        return;
    }
    // Counted when queued, not when started. The matching decrement is in fetch; if a reset comes
    // between, the counter has been zeroed and the queued load is skipped.
    ++_pending;
    LoadQueue::add({QPointer<CardPictures>(this), _generation, url, target});
}

const QImage* CardPictures::picture(const QString& url) const {
    auto it = _images.constFind(url);
    // The pointer leads into the map, so use it at once and do not keep it across a request, a
    // reset or a return to the event loop.
    return it == _images.constEnd() ? nullptr : &it.value();
}

QCoro::Task<void> CardPictures::fetch(QPointer<CardPictures> self, quint64 generation, QString url,
                                      Target target) {
    QImage image;
    try {
        // The source must be built from the same arguments as the cache lookup in ask, or a
        // picture kept in memory would not be found there.
        DecodedImage decoded =
            co_await ImageLoader::load(ImageSource(pictureAddress(url), 1, target.width, target.height));
        image = decoded.image;
    } catch (const std::exception&) {
        // The placeholder stays; a card never shows a broken picture.
    }
    // The owner may have been deleted or rebound during the wait, so nothing of self is touched
    // before this check. The arguments are taken by value for the same reason: they live in the
    // coroutine, not in the caller.
    if (!self || self->_generation != generation)
        co_return;
    // Done before the size check below, because a larger ask counted itself separately and each
    // load must take back just its own count.
    --self->_pending;
    // Asked again at a larger size since: what that ask brings replaces the picture held.
    if (self->_asked.value(url) != target)
        co_return;
    if (!image.isNull()) {
        // Stored before the callback runs, so a handler that calls picture() already finds the
        // image.
        self->_images.insert(url, image);
        if (self->_arrived)
            self->_arrived(url);
        if (self->_owner) {
            // A known place limits the repaint to that part of the card. An empty region means the
            // place is unknown, and the whole owner is repainted.
            const QRegion area = self->_where ? self->_where(url) : QRegion();
            if (area.isEmpty())
                self->_owner->update();
            else
                self->_owner->update(area);
        }
    }
}

// ---- painting

void paintPicture(QPainter& p, const QRectF& box, const QImage* image, qreal radius) {
    // The clip and render hint set below would otherwise stay on the caller's painter.
    p.save();
    if (radius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(box, radius, radius);
        p.setClipPath(clip);
    }
    if (image && !image->isNull()) {
        // Cover: fill the box, crop the overflow around the centre.
        const QSizeF src = image->size();
        // The larger ratio wins so that both sides are filled. For a 400x200 image in a 100x100
        // box the scale is max(0.25, 0.5) = 0.5, the visible part is 200x200, and it starts at x
        // 100, y 0.
        const double scale = std::max(box.width() / src.width(), box.height() / src.height());
        const QSizeF shown(box.width() / scale, box.height() / scale);
        const QRectF from((src.width() - shown.width()) / 2, (src.height() - shown.height()) / 2,
                          shown.width(), shown.height());
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(box, *image, from);
    } else {
        p.fillRect(box, controls::chipFill());
    }
    p.restore();
}

void paintCircleAvatar(QPainter& p, const QRectF& box, const QImage* image, const QImage* frame) {
    // Half the width as corner radius makes a circle as long as the box is square.
    paintPicture(p, box, image, box.width() / 2);
    if (frame && !frame->isNull()) {
        const QRectF outer = box.adjusted(-8, -8, 8, 8); // a 56 frame over a 40 avatar
        p.drawImage(outer, *frame);
    }
}

void paintCountLabel(QPainter& p, const QRectF& tileBox, const QString& text) {
    QFont f = roleFont(TextRole::small);
    f.setBold(true);
    const QFontMetrics fm(f);
    // Width is measured by the emoji helper because the text is drawn by it too; plain font
    // metrics could disagree with what is painted.
    const QSize size(int(std::ceil(emoji::horizontalAdvance(text, f))), fm.height());
    // The label ends 10 px from the tile's right and bottom edges. For a 200x150 tile at the
    // origin and a text of 30x16, it starts at 148, 120 and measures 42x20.
    const QRectF label(tileBox.right() - 10 - size.width() - 12, tileBox.bottom() - 10 - size.height() - 4,
                       size.width() + 12, size.height() + 4);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(countLabelFill);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawRoundedRect(label, 4, 4);
    p.setFont(f);
    p.setPen(Qt::white);
    emoji::drawText(p, label, Qt::AlignCenter, text);
    p.restore();
}

void paintBadge(QPainter& p, const QPointF& at, const QString& text, const QColor& fill) {
    const QFont f = roleFont(TextRole::badge);
    const QFontMetrics fm(f);
    const QRectF box(at, QSizeF(std::ceil(emoji::horizontalAdvance(text, f)) + 8, fm.height() + 2));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(box, 3, 3);
    p.setFont(f);
    p.setPen(Qt::white);
    emoji::drawText(p, box, Qt::AlignCenter, text);
    p.restore();
}

void paintButton(QPainter& p, const QRectF& box, const QString& text, const QColor& fill) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    p.setFont(roleFont(TextRole::counter));
    p.setPen(Qt::white);
    p.drawText(box, Qt::AlignCenter, text);
    p.restore();
}

// ---- like control

// ---- rolling count

RollingCount::~RollingCount() {
    // The scheduled callbacks capture this object, so they must be cancelled before it goes.
    stop();
}

void RollingCount::stop() {
    if (_frames)
        scheduler().cancel(_frames);
    if (_end)
        scheduler().cancel(_end);
    _frames = 0;
    _end = 0;
    // Full progress marks the roll as over. The two numbers are left alone: the callers set them
    // to suit what follows.
    _progress = 1;
}

void RollingCount::set(qint64 value) {
    stop();
    _from = _to = value;
}

void RollingCount::rollTo(qint64 value, QWidget* context) {
    stop();
    // A roll that interrupts another starts from the old target, not from the digits half shown: 5
    // to 6 interrupted by 7 goes on as 6 to 7.
    _from = _to;
    _to = value;
    if (_from == _to)
        return;
    _progress = 0;
    const QPointer<QWidget> target(context);
    _frames = scheduler().periodic(kAnimationFrameMs, context, [this, target] {
        // Held at 0.99 at most, so the frames alone cannot end the roll; the single shot below
        // does that, even if frames come late or early.
        _progress = std::min(0.99, _progress + double(kAnimationFrameMs) / durationMs);
        if (target)
            target->update();
    });
    _end = scheduler().singleShot(durationMs, context, [this, target] {
        // This timer has just fired, so its id is dropped first and stop() cancels the frame timer
        // alone.
        _end = 0;
        stop();
        _from = _to;
        if (target)
            target->update();
    });
}

void RollingCount::paint(QPainter& p, const QRectF& box, const QFont& font, const QColor& colour) const {
    p.save();
    p.setFont(font);
    p.setPen(colour);
    const QString now = QString::number(_to);
    if (!running()) {
        p.drawText(box, Qt::AlignVCenter | Qt::AlignLeft, now);
        p.restore();
        return;
    }
    // Digits are matched by place value; a place that did not change stands still.
    const QString before = QString::number(_from);
    const qsizetype places = std::max(now.size(), before.size());
    // Padding on the left lines up the places: for 99 to 100 the strings are " 99" and "100", so
    // all three places move.
    const QString to = now.rightJustified(places, u' ');
    const QString from = before.rightJustified(places, u' ');
    const QFontMetricsF fm(font);
    // Fast at first, then slowing: half the time gives 0.75 of the way. When the number grows, the
    // old digit is then three quarters of the height above its place and the new one a quarter
    // below.
    const double eased = 1 - (1 - _progress) * (1 - _progress);
    const double travel = box.height() * (_to > _from ? -1 : 1);
    p.setClipRect(box);
    double x = box.left();
    for (qsizetype i = 0; i < places; ++i) {
        const QChar a = from.at(i);
        const QChar b = to.at(i);
        const double advance = fm.horizontalAdvance(b != u' ' ? b : a);
        const QRectF cell(x, box.top(), advance + 1, box.height());
        if (a == b) {
            p.drawText(cell, Qt::AlignVCenter | Qt::AlignLeft, QString(b));
        } else {
            p.drawText(cell.translated(0, travel * eased), Qt::AlignVCenter | Qt::AlignLeft, QString(a));
            p.drawText(cell.translated(0, travel * (eased - 1)), Qt::AlignVCenter | Qt::AlignLeft,
                       QString(b));
        }
        // A digit that vanishes takes no room. In 100 to 99 the remaining digits thus already
        // stand where the resting number will draw them.
        if (b != u' ')
            x += advance;
    }
    p.restore();
}

// ---- like control

LikeControl::LikeControl(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_NoSystemBackground);
}

void LikeControl::setState(bool liked, qint64 count) {
    // A recycled card shows its new record at once; an animation of the old one ends here.
    ++_bindGeneration;
    if (_animationId)
        scheduler().cancel(_animationId);
    _animationId = 0;
    _busy = false;
    _burst = 0;
    _liked = liked;
    _countKnown = true;
    _count.set(count);
    update();
}

void LikeControl::setState(bool liked, const Count& count) {
    // The overload marks the count as known, so the real answer has to be written after the call.
    // An unknown count is held as 0 but not painted.
    setState(liked, count.valueOr(0));
    _countKnown = count.isKnown();
}

void LikeControl::setIconSize(int px, TextRole countRole) {
    _icon = px;
    _countRole = countRole;
    updateGeometry();
    update();
}

QSize LikeControl::sizeHint() const {
    const QFontMetrics fm(roleFont(_countRole));
    // The number gets at least 16 px, so a 24 px icon with a narrow "7" asks for 24 + 4 + 16 = 44
    // in width.
    return {_icon + 4 + std::max(16, fm.horizontalAdvance(QString::number(_count.value()))),
            std::max(24, _icon)};
}

void LikeControl::tap() {
    if (animating())
        return;
    // Stays set until finish or setState clears it. The handler is given the liked state from
    // before the tap.
    _busy = true;
    run(QPointer<LikeControl>(this), _handler, _liked);
}

void LikeControl::setRecordHandler(RecordLike onLike, QString id) {
    setHandler([self = QPointer<LikeControl>(this), onLike = std::move(onLike), id = std::move(id)](bool) {
        return likeRecord(self, onLike, id);
    });
}

// The answer counts only while the card is there: one that went meanwhile shows nothing.
QCoro::Task<bool> LikeControl::likeRecord(QPointer<LikeControl> self, RecordLike onLike, QString id) {
    if (!self || !onLike)
        co_return false;
    const bool ok = co_await onLike(id);
    co_return ok&& self;
}

QCoro::Task<void> LikeControl::run(QPointer<LikeControl> self, Handler handler, bool liked) {
    // Read before the wait, for comparison after it. A missing handler leaves ok false, so finish
    // just clears the busy mark.
    const quint64 generation = self->_bindGeneration;
    bool ok = false;
    if (handler)
        ok = co_await handler(liked);
    if (!self || self->_bindGeneration != generation)
        co_return;
    self->finish(ok);
}

void LikeControl::finish(bool changed) {
    _busy = false;
    if (!changed) {
        update();
        return;
    }
    // The heart flips here, after the handler reported success, so a refused like never has to be
    // undone on screen. The count moves by one and stops at zero.
    _liked = !_liked;
    if (_countKnown)
        _count.rollTo(std::max<qint64>(0, _count.value() + (_liked ? 1 : -1)), this);
    updateGeometry();
    if (_liked) {
        // The burst: 1 s in 20 steps; taps in between are ignored.
        _burst = 0;
        _animationId = scheduler().periodic(50, this, [this] {
            _burst += 0.05;
            if (_burst >= 1) {
                scheduler().cancel(_animationId);
                _animationId = 0;
                _burst = 0;
            }
            update();
        });
    }
    update();
}

void LikeControl::mouseReleaseEvent(QMouseEvent* event) {
    // A release that was dragged off the control does nothing. The event is accepted either way,
    // so the card underneath does not take it as its own tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
    event->accept();
}

void LikeControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double edge = _icon - 4;
    const QRectF icon(2, (height() - edge) / 2, edge, edge);
    // A heart from two arcs and a point.
    QPainterPath heart;
    const QPointF c = icon.center();
    const double r = icon.width() / 4.2;
    // Both curves run between the bottom point and the notch at the top. With a 24 px icon the
    // drawn edge is 20, r is about 4.76 and the notch lies some 6.2 px below the top.
    heart.moveTo(c.x(), icon.bottom() - 1);
    heart.cubicTo(icon.left() - 1, c.y(), icon.left() + 1, icon.top() + 1, c.x(), icon.top() + r * 1.3);
    heart.cubicTo(icon.right() - 1, icon.top() + 1, icon.right() + 1, c.y(), c.x(), icon.bottom() - 1);
    if (_liked) {
        p.setPen(Qt::NoPen);
        p.setBrush(accentRed);
    } else {
        p.setPen(QPen(counterText(), 1.6));
        p.setBrush(Qt::NoBrush);
    }
    p.drawPath(heart);
    if (_burst > 0) {
        const QColor ringColour = _burst < 0.5 ? QColor(QRgb(0xFFFF5722)) : QColor(QRgb(0xFFFFC107));
        p.setPen(QPen(ringColour, 1.5));
        p.setBrush(Qt::NoBrush);
        // With an edge of 20 the ring's radius grows from 6.4 at the first step to 10 halfway,
        // where the colour changes; other icon sizes scale with it.
        const double ring = (6 + 8 * _burst) * edge / 20;
        p.drawEllipse(c, ring, ring);
    }
    if (_countKnown)
        _count.paint(p, QRectF(_icon + 4, 0, width() - _icon - 4, height()), roleFont(_countRole),
                     counterText());
}

// ---- action sheet

ActionSheet::ActionSheet(QList<SheetEntry> entries, std::function<void()> close, QWidget* parent)
    : QWidget(parent), _entries(std::move(entries)), _close(std::move(close)) {
    setAttribute(Qt::WA_StyledBackground, false);
    // Keeps a host from squeezing the sheet below its rows, whose positions are fixed pixel sums.
    setMinimumHeight(sizeHint().height());
}

QStringList ActionSheet::titles() const {
    QStringList out;
    for (const SheetEntry& e : _entries)
        out << e.title;
    // The cancel row comes last, at the index equal to the number of entries; rowAt and tapEntry
    // use the same index for it.
    out << u"取消"_s;
    return out;
}

static int entryHeight(const SheetEntry& e) {
    // The 66 px hold what paintEvent draws: 10 above, a 24 px title, a gap of 2, a 20 px subtitle
    // and 10 below.
    return e.subtitle.isEmpty() ? ActionSheet::rowHeight : 66;
}

QSize ActionSheet::sizeHint() const {
    int h = 0;
    for (const SheetEntry& e : _entries)
        h += entryHeight(e) + 1;
    return {320, h + 8 + rowHeight};
}

int ActionSheet::rowAt(int y) const {
    int top = 0;
    for (int i = 0; i < _entries.size(); ++i) {
        const int h = entryHeight(_entries[i]);
        if (y >= top && y < top + h)
            return i;
        top += h + 1;
    }
    // The 1 px lines and the 8 px band belong to no row and give -1. With a single subtitled
    // entry, y 0 to 65 is row 0, 66 to 74 is nothing, and from 75 on it is cancel, index 1.
    return y >= top + 8 ? int(_entries.size()) : -1;
}

void ActionSheet::tapEntry(int i) {
    if (i == _entries.size()) {
        callCopy(_close);
        return;
    }
    if (i < 0 || i > _entries.size())
        return;
    const SheetEntry entry = _entries.at(i); // the sheet may be gone after close
    // A refusal leaves the sheet open. Otherwise the sheet is closed first and the action runs
    // from the local copy.
    if (entry.refuse && entry.refuse())
        return;
    callCopy(_close);
    if (entry.act)
        entry.act();
}

void ActionSheet::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        tapEntry(rowAt(int(event->position().y())));
}

void ActionSheet::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), cardBackground());
    // This walk must add the same heights, lines and band as rowAt and sizeHint, or taps would
    // land on another row than the one seen.
    int top = 0;
    for (const SheetEntry& e : _entries) {
        const int h = entryHeight(e);
        p.setPen(nameText());
        p.setFont(roleFont(TextRole::sheetEntry));
        if (e.subtitle.isEmpty()) {
            p.drawText(QRect(0, top, width(), h), Qt::AlignCenter, e.title);
        } else {
            p.drawText(QRect(0, top + 10, width(), 24), Qt::AlignCenter, e.title);
            p.setFont(roleFont(TextRole::small));
            p.setPen(timeText());
            p.drawText(QRect(0, top + 36, width(), 20), Qt::AlignCenter, e.subtitle);
        }
        top += h;
        p.fillRect(QRect(0, top, width(), 1), divider());
        top += 1;
    }
    p.fillRect(QRect(0, top, width(), 8), controls::containerBackground());
    top += 8;
    p.setPen(nameText());
    p.setFont(roleFont(TextRole::sheetEntry));
    p.drawText(QRect(0, top, width(), rowHeight), Qt::AlignCenter, u"取消"_s);
}

void showActionSheet(QWidget* context, QList<SheetEntry> entries, std::function<void(ActionSheet*)> shown) {
    // The entries are captured by copy because the window sheet below still needs them when no
    // panel takes the sheet. In this branch shown runs inside the builder, before the panel has
    // received the sheet.
    const bool taken = showPanelSheetFor(context, [entries, shown](PanelClose close) -> QWidget* {
        auto* sheet = new ActionSheet(entries, std::move(close));
        if (shown)
            shown(sheet);
        return sheet;
    });
    if (taken || !context)
        return;
    // Over the whole window: the standard window sheet, which the back keys and its barrier close.
    ActionSheet* made = nullptr;
    WindowSheet::show(
        context,
        [&made, entries](PanelClose close) -> QWidget* {
            made = new ActionSheet(entries, std::move(close));
            return made;
        },
        WindowSheetOptions{false, true});
    if (made && shown)
        shown(made);
}

// ---- bubble menu

namespace {
constexpr int kBubbleEntry = 64;
constexpr int kBubbleArrow = 6;
} // namespace

BubbleMenu::BubbleMenu(QList<SheetEntry> entries, QWidget* parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint), _entries(std::move(entries)) {
    // The window is a rectangle, but the bubble with its arrow is not; the area around them has to
    // show what lies behind.
    setAttribute(Qt::WA_TranslucentBackground);
    // Closing also frees the menu, so a pointer handed out through the shown callback must not be
    // kept beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(sizeHint());
}

QStringList BubbleMenu::titles() const {
    QStringList out;
    for (const SheetEntry& e : _entries)
        out << e.title;
    return out;
}

QSize BubbleMenu::sizeHint() const {
    // Three entries make 192x46. An empty list still counts as one cell, so the window never has
    // zero width.
    return {int(std::max<qsizetype>(1, _entries.size())) * kBubbleEntry, 40 + kBubbleArrow};
}

void BubbleMenu::tapEntry(int i) {
    if (i < 0 || i >= _entries.size())
        return;
    // Copied before close, as the menu deletes itself on closing. A refusing entry keeps the menu
    // open.
    const SheetEntry entry = _entries.at(i);
    if (entry.refuse && entry.refuse())
        return;
    close();
    if (entry.act)
        entry.act();
}

void BubbleMenu::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // A popup also receives mouse events from outside its frame; such a release dismisses the menu
    // without choosing.
    if (!rect().contains(at)) {
        close();
        return;
    }
    // Only x picks the entry, so the strip beside the arrow belongs to the cell above it. An x of
    // 130 gives 130 / 64 = 2, the third entry.
    tapEntry(at.x() / kBubbleEntry);
}

void BubbleMenu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF bubble(0, 0, width(), height() - kBubbleArrow);
    QPainterPath path;
    path.addRoundedRect(bubble, 6, 6);
    QPainterPath arrow;
    const double cx = width() / 2.0;
    arrow.moveTo(cx - kBubbleArrow, bubble.bottom());
    arrow.lineTo(cx, height());
    arrow.lineTo(cx + kBubbleArrow, bubble.bottom());
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white); // the bubble is white in both themes
    // United into one outline, the bubble and its arrow are filled in a single pass, with no
    // antialiased seam where they touch.
    p.drawPath(path.united(arrow));
    p.setFont(roleFont(TextRole::counter));
    for (int i = 0; i < _entries.size(); ++i) {
        const QRect cell(i * kBubbleEntry, 0, kBubbleEntry, int(bubble.height()));
        p.setPen(QColor(QRgb(0xFF333333)));
        p.drawText(cell, Qt::AlignCenter, _entries[i].title);
        if (i > 0)
            p.fillRect(QRectF(cell.left(), cell.top() + 12, 1, cell.height() - 24), QColor(QRgb(0xFFE5E5E5)));
    }
}

void showBubbleMenu(QWidget* anchor, QPoint at, QList<SheetEntry> entries,
                    std::function<void(BubbleMenu*)> shown) {
    if (!anchor || entries.isEmpty())
        return;
    auto* menu = new BubbleMenu(std::move(entries), anchor);
    const QPoint global = anchor->mapToGlobal(at);
    // The menu is centred above the point, its arrow tip 4 px over it. For three entries and a
    // global point of 300, 200 it moves to 204, 150, and the tip lies at 300, 196.
    menu->move(global.x() - menu->width() / 2, global.y() - menu->height() - 4);
    // Called while the menu is still hidden, so the callback can finish setting it up before its
    // first paint.
    if (shown)
        shown(menu);
    menu->show();
}

} // namespace kavri::cards

#include "moc_card_kit.cpp"

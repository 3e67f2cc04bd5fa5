#pragma once
// What every content card shares: its colours and text roles by name, the small builders that
// recur on many cards (the paid-lock rule and unlock label, price line, count badge, framed
// avatar), the picture store that loads a card's pictures for painting, the like control and
// the action sheet with 49 px rows.
#include "kavri_app/component/widgets/cover_blur.h"
#include "kavri_app/models/amount.h"
#include "kavri_app/models/count.h"
#include "kavri_app/theme/brand_palette.h"
#include "kavri_app/theme/control_colors.h"
#include "kavri_app/utils/image/image_loader.h"

#include <QCoro/QCoroTask>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QPainter;

namespace kavri {

struct DynamicTipping;

namespace cards {

// Colours. Neutral ones follow the theme at paint time; meaning colours are the same in both.
QColor cardBackground();
QColor nameText();
QColor bodyText();
QColor timeText();
QColor counterText();
QColor panelFill(); // shaded panels: lock covers, character and crowdfunding blocks
QColor divider();
QColor voiceTileFill();                               // the voice clip tile
QColor topicChipFill();                               // topic chips: 0xFFEBEDF0 / 0xFF343434
inline const QColor topicHighlight{QRgb(0xFFFC766A)}; // the one highlighted topic
inline const QColor lineButton{QRgb(0xFFA9AFB8)};     // the wave of voice tiles
inline const QColor accentRed{brand::red};
inline const QColor priceRed{QRgb(0xFFFF4143)};
inline const QColor unlockGreen{QRgb(0xFF3AC295)};
inline const QColor linkBlue{QRgb(0xFF3E7CC1)};
inline const QColor vipRed{QRgb(0xFFFF5555)};
inline const QColor badgePink{QRgb(0xFFFF6D8B)};
inline const QColor videoLockBlue{QRgb(0xFFA7C2EB)};
inline const QColor voiceLockRed{QRgb(0xFFFF9898)};
inline const QColor countLabelFill{QColor::fromRgba(0x80000000)};
inline const QColor overlayFill{QColor::fromRgba(0x4D000000)};

// Radii.
inline constexpr int pictureRadius = 8;
inline constexpr int smallRadius = 6;
inline constexpr int avatarPanelRadius = 12;

// Text roles.
enum class TextRole {
    name,
    time,
    body,
    title,
    counter,
    small,
    badge,
    price,
    priceLarge,
    priceMedium,
    sheetEntry,
    tiny // the counts of tiles
};
QFont roleFont(TextRole role);

// Locked while the first plan is not unlocked for the signed-in user.
bool isLocked(const std::optional<QList<DynamicTipping>>& tippings);
// "发电解锁 ¥12/月", "发电解锁 ¥12" or "发电解锁"; "发电解锁" too when the price is no amount.
QString tippingText(const QString& cate, const Amount& price);
// How wide a card's cover beside its texts is: 160, and less in a narrow card, so the price line
// beside it stays whole.
double sideCoverWidth(double contentWidth);
// The donation home when the plan is "0", else the checkout of that plan.
QString unlockRoute(const QString& tipId, const QString& memberId, const QString& timeTag);

// The price of goods from its split form: "￥39.00"; "￥0.00" for a missing price, empty for
// one that is no amount (see money::shownSplit).
QString priceText(const Amount& left, const Amount& right);

// A server picture path as a full address on the image host; empty for a missing path ("null"),
// which names no picture.
QString pictureAddress(const QString& url);

// The signed-in user's id, empty when signed out.
QString signedInUid();

// Pictures of one card, loaded for painting. A new bind() makes older answers stale.
class CardPictures final : public QObject {
    Q_OBJECT
public:
    explicit CardPictures(QWidget* owner);
    void reset();
    // Asks once per address, and again only for a larger size than asked before (a wider
    // window): the picture held shows until the larger one arrives. A resource path (":/…") and
    // a picture already decoded in memory are there at once. Any other load starts once the
    // event loop is back after the frame that asked (all cards' loads together, in the order
    // asked); the owner repaints when it arrives. A reset or the card's end before then drops
    // what it asked.
    void request(const QString& url, std::optional<int> decodeWidth = {});
    // As request, decoded just large enough to cover the box in the owner's device pixels: a
    // picture drawn into it is copied rather than scaled on every paint, and a decoded picture
    // takes the memory its box needs, not its full size.
    void requestCovering(const QString& url, const QSizeF& box);
    const QImage* picture(const QString& url) const;
    int pending() const { return _pending; }
    QWidget* owner() const { return _owner; }
    // Called when a picture arrived, after it is stored (cards whose height follows a picture).
    void onArrived(std::function<void(const QString& url)> arrived) { _arrived = std::move(arrived); }
    // Where the owner shows a picture: an arrival then repaints only there, not the whole owner
    // (a tall card's whole repaint can take a frame's budget). Unset, or empty for an address,
    // the whole owner repaints.
    void showsAt(std::function<QRegion(const QString& url)> where) { _where = std::move(where); }

private:
    class LoadQueue;
    struct Target {
        std::optional<int> width;
        std::optional<int> height;
        bool operator==(const Target&) const = default;
        // Whether a picture decoded for this target serves `wanted` too.
        bool covers(const Target& wanted) const;
    };
    void ask(const QString& url, Target target);
    static QCoro::Task<void> fetch(QPointer<CardPictures> self, quint64 generation, QString url,
                                   Target target);
    QPointer<QWidget> _owner;
    QHash<QString, QImage> _images;
    QHash<QString, Target> _asked; // the size each address was last asked at
    std::function<void(const QString&)> _arrived;
    std::function<QRegion(const QString&)> _where;
    quint64 _generation = 0;
    int _pending = 0;
};

// Painting helpers shared by the cards.
// A picture cover-cropped into a rounded box, or the placeholder fill.
void paintPicture(QPainter& p, const QRectF& box, const QImage* image, qreal radius);
void paintCircleAvatar(QPainter& p, const QRectF& box, const QImage* image, const QImage* frame);
void paintCountLabel(QPainter& p, const QRectF& tileBox, const QString& text); // "12P" bottom right
void paintBadge(QPainter& p, const QPointF& at, const QString& text, const QColor& fill);
void paintButton(QPainter& p, const QRectF& box, const QString& text, const QColor& fill);

// A count that rolls only its changed digits to the new value over 500 ms (on scheduler()): a
// rising count moves them up, a falling one down. Like and favourite counts use it.
class RollingCount {
public:
    static constexpr int durationMs = 500;
    ~RollingCount();
    // Shows the value at once; a running roll ends.
    void set(qint64 value);
    // Rolls to the value; `context` repaints on every frame and ends the roll when it goes.
    void rollTo(qint64 value, QWidget* context);
    qint64 value() const { return _to; }
    bool running() const { return _end != 0; }
    double progress() const { return _progress; }
    // Left-aligned in the box, vertically centred.
    void paint(QPainter& p, const QRectF& box, const QFont& font, const QColor& colour) const;

private:
    void stop();
    qint64 _from = 0;
    qint64 _to = 0;
    double _progress = 1;
    int _frames = 0;
    int _end = 0;
};

// The like control: a heart and a count. A tap asks the handler; the heart and the count move
// only when it answers true (the server said yes), and taps while it animates are ignored.
class LikeControl final : public QWidget {
    Q_OBJECT
public:
    using Handler = std::function<QCoro::Task<bool>(bool liked)>;
    using RecordLike = std::function<QCoro::Task<bool>(QString id)>;
    explicit LikeControl(QWidget* parent = nullptr);
    void setState(bool liked, qint64 count);
    // A count that could not be read shows no figure beside the heart, and a like does not move it.
    void setState(bool liked, const Count& count);
    void setHandler(Handler handler) { _handler = std::move(handler); }
    // A tap asks the page's handler about the record `id`; without one it changes nothing.
    void setRecordHandler(RecordLike onLike, QString id);
    // The heart's edge (24 on post cards, 16 on tiles) and the count's text role.
    void setIconSize(int px, TextRole countRole);
    bool liked() const { return _liked; }
    qint64 count() const { return _count.value(); }
    bool animating() const { return _animationId != 0 || _busy || _count.running(); }
    bool countRolling() const { return _count.running(); }
    // What a tap does, for tests and keyboard use.
    void tap();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    static QCoro::Task<void> run(QPointer<LikeControl> self, Handler handler, bool liked);
    static QCoro::Task<bool> likeRecord(QPointer<LikeControl> self, RecordLike onLike, QString id);
    void finish(bool changed);
    Handler _handler;
    bool _liked = false;
    RollingCount _count;
    bool _countKnown = true;
    bool _busy = false;
    int _animationId = 0;
    double _burst = 0;
    quint64 _bindGeneration = 0;
    int _icon = 24;
    TextRole _countRole = TextRole::counter;
};

// One entry of an action sheet. `act` runs on a tap; it answers false when it refused (it has
// shown its toast) and the sheet stays open, else the sheet closes first.
struct SheetEntry {
    QString title;
    QString subtitle;
    std::function<bool()> refuse; // true: refused, the sheet stays open
    std::function<void()> act;    // runs after the sheet closed
};

// The sheet widget: entries with thin dividers, a separator band and "取消"; rows are 49 high.
class ActionSheet final : public QWidget {
    Q_OBJECT
public:
    ActionSheet(QList<SheetEntry> entries, std::function<void()> close, QWidget* parent = nullptr);
    static constexpr int rowHeight = 49;
    QStringList titles() const;
    // Taps entry i ("取消" is entries().size()).
    void tapEntry(int i);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int rowAt(int y) const;
    QList<SheetEntry> _entries;
    std::function<void()> _close;
};

// Offered to the panel of the column `context` sits in first; else a sheet over the window.
// The sheet widget made is handed to `shown` (tests look at it).
void showActionSheet(QWidget* context, QList<SheetEntry> entries,
                     std::function<void(ActionSheet*)> shown = {});

// The long-press menu: a bubble with an arrow pointing at `at` in `anchor`, its entries in a
// row with short dividers. An entry that refuses keeps it open, as on the action sheet.
class BubbleMenu final : public QWidget {
    Q_OBJECT
public:
    BubbleMenu(QList<SheetEntry> entries, QWidget* parent = nullptr);
    QStringList titles() const;
    void tapEntry(int i);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QList<SheetEntry> _entries;
};
// Opens the menu; tests look at the menu through `shown`.
void showBubbleMenu(QWidget* anchor, QPoint at, QList<SheetEntry> entries,
                    std::function<void(BubbleMenu*)> shown = {});

} // namespace cards
} // namespace kavri

#pragma once
// What the commerce cards share: a painted card base (drawing steps laid out once per width,
// named tap regions), their meaning colours, the goods badge pair and the price parts of a goods
// row, and small text rules (stock, shortened names).
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/card_paint.h"
#include "kavri_app/models/market_goods.h"
#include "kavri_app/theme/brand_palette.h"
#include "kavri_app/utils/money.h"

#include <QFont>
#include <QList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kavri::commerce {

// Meaning colours of the commerce cards, the same in both themes.
inline const QColor stateOrange{QRgb(0xFFF1AE3C)};
inline const QColor madeToOrder{brand::red};
inline const QColor readyMade{QRgb(0xFF16A2FF)};
inline const QColor consignFill{QRgb(0xFFFF8324)};
inline const QColor consignBorder{QRgb(0xFFFFDD00)};
inline const QColor filterRed{QRgb(0xFFFF5656)};
inline const QColor filterRedFill{QRgb(0xFFFFECEC)};
inline const QColor clockGrey{QRgb(0xFFC9CED6)};
inline const QColor factoryGrey{QRgb(0xFF787878)};
inline const QColor factoryOrange{QRgb(0xFFFF5E00)};
inline const QColor soldOutPlate{QColor::fromRgba(0x8A000000)};
inline const QColor barrierFill{QColor::fromRgba(0x42000000)};
inline const QColor deepText{QRgb(0xFF0F1826)};
inline const QColor specText{QRgb(0xFF333333)};
inline const QColor greyButton{QRgb(0xFFA9AFB8)};
inline const QColor radioOff{QRgb(0xFF9A9A9A)};
inline const QColor radioOn{brand::deepRed};
inline const QColor subscribePink{QRgb(0xFFFF4D6D)};
inline const QColor taskRed{QRgb(0xFF8D0707)};
inline const QColor taskDarkRed{QRgb(0xFF810000)};
inline const QColor taskBrightRed{QRgb(0xFFFF0000)};
inline const QColor taskGradientTop{QRgb(0xFFFF7D7D)};
inline const QColor backpackBand{QRgb(0xFF161824)};
inline const QColor backpackGrey{QRgb(0xFF828282)};
inline const QColor doneBadgeFill{QRgb(0xFFFFE2E3)};

// A font of `px` pixels, the cards' "point" sizes.
QFont px(int size, bool bold = false);

// One painted card. lay() appends steps and regions for a width; the result is kept per width.
class PaintedCard : public QWidget {
    Q_OBJECT
public:
    explicit PaintedCard(QWidget* parent = nullptr);
    ~PaintedCard() override;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    // For tests and the gallery.
    QStringList texts() const;
    bool showsText(const QString& text) const { return texts().contains(text); }
    QStringList regionNames() const;
    // The named region's box at the card's width, where a click runs it; nothing when there is none.
    std::optional<QRect> regionRect(const QString& name) const;
    // Runs the named region's action; false when there is no such region.
    bool tap(const QString& name);
    const std::vector<cards::Step>& steps() const;
    int pendingPictures() const { return _pictures->pending(); }

    // A canvas the layout writes into.
    struct Canvas {
        std::vector<cards::Step> steps;
        QList<cards::Region> regions;
        double height = 0;

        cards::Step& text(const QRectF& box, const QString& value, const QFont& font, const QColor& colour,
                          int align = Qt::AlignLeft | Qt::AlignVCenter);
        // One line cut with an ellipsis to the box.
        cards::Step& elided(const QRectF& box, const QString& value, const QFont& font, const QColor& colour);
        // Left-aligned runs on one baseline; returns the x after the last run.
        double runs(double x, double bottom, const QList<std::tuple<QString, QFont, QColor>>& parts);
        cards::Step& picture(const QRectF& box, const QString& url, qreal radius = 0, bool circle = false);
        cards::Step& fill(const QRectF& box, const QColor& colour, qreal radius = 0);
        cards::Step& label(const QRectF& box, const QString& value, const QColor& fg, const QColor& bg,
                           const QColor& border, const QFont& font);
        cards::Step& outline(const QRectF& box, const QString& value, const QColor& fg, const QColor& border,
                             const QColor& fillColour, qreal radius, const QFont& font);
        void region(const QString& name, const QRectF& box, std::function<void()> act);
        void line(double x, double y, double w);
    };

protected:
    virtual void lay(Canvas& canvas, double width) = 0;
    // The record changed: lay out again on the next paint or measure.
    void relayout();
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    const Canvas& canvasFor(int width) const;

private:
    cards::CardPictures* _pictures;
    QPointF _pressedAt;
    mutable std::unique_ptr<Canvas> _canvas;
    mutable int _canvasWidth = -1;
};

// ---- goods

struct Badge {
    QString text;
    QColor fg, bg, border;
    bool stars = false; // the consignment badge's two stars
};

// The single badges. The goods type: "定制" for "PreSale" "1", else "成品".
Badge productTypeBadge(const std::optional<QString>& preSale);
// The tag of virtual goods: the text (else "其他创作") in its colour (else 5CE485) on its fill
// (else EBFFF1), framed in its border colour, or in the text colour when there is none.
Badge virtualTagBadge(const std::optional<QString>& text, const std::optional<QString>& textColour,
                      const std::optional<QString>& fill, const std::optional<QString>& border);
// The tag of physical goods: the text (else "其他") in white on its fill (else 00CAE5).
Badge physicalTagBadge(const std::optional<QString>& text, const std::optional<QString>& fill);

// The badge pair of a goods record: consignment or made-to-order/ready-made, then the tag.
QList<Badge> goodsBadges(const MarketGoods& goods);

// One badge as a widget, for pages laid out with widgets; drawn as the painted cards draw it.
class BadgeView final : public QWidget {
    Q_OBJECT
public:
    explicit BadgeView(Badge badge, QWidget* parent = nullptr);
    const Badge& badge() const { return _badge; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Badge _badge;
};
// Draws the pair from (x, top); returns the height used.
double layBadges(PaintedCard::Canvas& c, double x, double top, const MarketGoods& goods);

// The whole and decimal parts of a goods row's unit price, by "FeeType"; nothing when the
// price is no amount, so the row shows none (no "￥" before a pasted text).
using PriceParts = std::optional<money::SplitParts>;
PriceParts rowPriceParts(const MarketGoods& goods);
// The goods tile's own choice: "FeeType" "1" the price, otherwise the unit price.
PriceParts tilePriceParts(const MarketGoods& goods);

// "￥" 12, whole 18, "." and decimals 15, then `tail` in 10 and tailColour (the tail alone
// for no price). Returns the x after it.
double layRowPrice(PaintedCard::Canvas& c, double x, double bottom, const PriceParts& parts,
                   const QColor& colour, const QString& tail, const QColor& tailColour);

// " 库存充足" for "-1", else " 剩余" + number + "份".
QString stockText(const MarketGoods& goods);
// "已售罄" is shown for "0" and for a record without a stock value.
bool soldOut(const MarketGoods& goods);
void laySoldOut(PaintedCard::Canvas& c, const QRectF& picture, bool topRight, int fontSize);

// The current time in milliseconds, as the detail routes' "timeTag".
QString timeTag();
// Opens a route text (a name with its query) by ordinary navigation.
void openRoute(const QString& routeWithQuery);

} // namespace kavri::commerce

namespace kavri {
struct ScheduledReleaseOptions;
}

namespace kavri::commerce {

// How the commerce cards ask and offer: the shared dialogs and sheets by default; tests and the
// gallery put their own in place to answer them.
struct Prompts {
    std::function<void(QWidget* context, QString message, std::function<void()> onConfirm)> confirm;
    std::function<void(QWidget* context, QString title, QString content, std::function<void()> onConfirm)>
        confirmContent;
    std::function<void(QWidget* context, QList<cards::SheetEntry> entries)> sheet;
    std::function<void(QWidget* context, ScheduledReleaseOptions options)> scheduledRelease;
    std::function<void(QWidget* context, QString message)> notice; // a box with one "确认"
};
const Prompts& prompts();
// Replaces the prompts; an empty member keeps the default. Answers the previous set.
Prompts setPrompts(Prompts replacement);

} // namespace kavri::commerce

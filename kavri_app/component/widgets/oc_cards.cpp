/*
 * Lays out two kinds of list card, one for a character and one for a design product, as paint
 * steps plus the areas that react to taps. Each layOut() reads the current record, writes texts,
 * pictures and pills through a StepWriter into the layout, and sets the height last, from what was
 * placed. Handlers stored in the layout run long after layOut() has returned, so they capture the
 * id and the callbacks by value. The record's fields are turned into text before they are compared
 * or shown, which is why states and flags are tested against strings such as "1".
 */
#include "kavri_app/component/widgets/oc_cards.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"
#include "kavri_app/theme/brand_palette.h"

#include "kavri_app/component/widgets/works_strip.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/models/count.h"
#include "kavri_app/utils/intercept_page.h"
#include "kavri_app/utils/money.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

using namespace Qt::StringLiterals;

namespace kavri {

namespace {

// The pin's ground on a character card, and the grey of a design that has already been added.
const QColor kOcPinRed{brand::deepRed};
const QColor kDesignGrey{QRgb(0xFFA9AFB8)};

} // namespace

// ---- character

OCCard::OCCard(OCCardOptions options, QWidget* parent)
    : cards::PaintedRow<Character>(parent), _options(std::move(options)) {}

// Prefers id and falls back to OCid when the record has no id. The tap handler passes on whichever
// was found.
QString OCCard::ocId(const Character& c) {
    if (c.id)
        return ValueUtil::shownText(c.id);
    return ValueUtil::shownText(c.OCid);
}

QString OCCard::countersText(const Character& c) {
    // A count that could not be read leaves its words out, rather than showing "null" or "abc".
    QStringList parts{counts::shownWith(u"相关作品 ", c.TotalProducts),
                      counts::shownWith(u"总获赞 ", c.TotalUpNum),
                      counts::shownWith(u"总评论 ", c.TotalReviewNum)};
    // Removes empty parts before joining, so that a missing count leaves no double space. With
    // only the first and last known, the line has two parts and one space between them.
    parts.removeAll(QString());
    return parts.join(u' ');
}

// At a width of 360 the face spans x 16 to 64 and the text starts at 74. The name gets 234 pixels
// and the counters 270.
void OCCard::layOut(cards::CardLayout& l, int width) const {
    using namespace cards;
    const Character& c = record();
    StepWriter w{l.steps, pictures()};
    l.radius = smallRadius;
    const double pad = 16;
    double y = 12;
    const QRectF face(pad, y, 48, 48);
    w.picture(face, ValueUtil::shownText(c.OCFace), 10, 144);
    const double tx = face.right() + 10;
    // The extra 36 shortens the name alone, leaving the top right corner to the pin. The minimum
    // of 20 keeps the width positive on a very narrow card.
    const double inner = std::max(20.0, width - pad - tx - 36);
    const QFont nameFont = pixelFont(15, true);
    w.text(QRectF(tx, y + 2, inner, 22),
           emoji::elidedText(QFontMetricsF(nameFont), nameFont, ValueUtil::shownText(c.OCName),
                             Qt::ElideRight, inner),
           nameFont, nameText());
    const QFont small = pixelFont(12);
    w.text(QRectF(tx, y + 28, width - pad - tx, 18),
           emoji::elidedText(QFontMetricsF(small), small, countersText(c), Qt::ElideRight, width - pad - tx),
           small, timeText());
    // The pin sits flush in the top right corner, as wide as its text plus 12. It needs both the
    // option and the record's flag.
    if (_options.showTop && ValueUtil::shownText(c.IsTop) == u"1"_s) {
        const QFont f = pixelFont(11);
        const double tw = QFontMetricsF(f).horizontalAdvance(u"置顶"_s) + 12;
        w.pill(QRectF(width - tw, 0, tw, 20), u"置顶"_s, f, Qt::white, kOcPinRed, QColor(), 4);
    }
    y = face.bottom() + 10;
    // A missing list is treated as an empty one; the card then ends below the face, at a height of
    // 70.
    const QList<Creation> works = c.list.value_or(QList<Creation>());
    const QString id = ocId(c);
    if (!works.isEmpty()) {
        QList<StripTile> tiles;
        for (const Creation& e : works)
            tiles << StripTile{ValueUtil::shownText(e.ProId),
                               ValueUtil::shownText(e.GroupId),
                               ValueUtil::shownText(e.PicPath),
                               ValueUtil::shownText(e.PicNum),
                               ValueUtil::shownText(e.Aid),
                               ValueUtil::shownText(e.gameState),
                               std::nullopt};
        // Dividing by 3.5 sizes the tiles so that about three and a half fit across the card,
        // hinting that the strip goes on. A width of 360 gives 102, and the card becomes 70 + 102
        // + 12 = 184 high.
        const double side = std::floor(width / 3.5);
        l.strip = layWorksStrip(tiles, QRectF(pad, y, width - 2 * pad, side), activityOrange, QString(),
                                pictures());
        y += side + 12;
    }
    l.height = int(std::ceil(y));
    // The caller's handler replaces the default of opening the character's detail page. The time
    // tag is taken at the tap, not at layout.
    l.tap = [onTap = _options.onTap, id] {
        if (onTap)
            onTap(id);
        else
            spawn(InterceptPage::toOCDetail(id, currentTimeTag()));
    };
}

// ---- design product

OCDesignCard::OCDesignCard(OCDesignCardOptions options, QWidget* parent)
    : cards::PaintedRow<ManageOcDesignModel>(parent), _options(std::move(options)) {}

// Returns prefix and amount. PreSale "0" means a price, shown with "¥"; any other value means a
// closeness level, so a PriceLeft of 3 gives "亲密度" and "LV.3". An unreadable figure gives two
// empty strings, and the row stays blank.
std::pair<QString, QString> OCDesignCard::priceParts(const ManageOcDesignModel& m) {
    // A price or level that could not be read shows neither its sign nor a figure made up for it.
    if (ValueUtil::shownText(m.PreSale) == u"0"_s) {
        if (money::shownAsSent(m.Price).isEmpty())
            return {};
        return {u"¥"_s, money::shownAsSent(m.Price)};
    }
    // The design's level rides in its price's field: only a whole number there is a level.
    const Count level(m.PriceLeft.sent());
    if (!level.isKnown())
        return {};
    return {u"亲密度"_s, u"LV."_s + level.text()};
}

// The banner fills 12 to 82 and the price row is hung from its lower edge, at y 60. The mode then
// decides what stands at the right of that row, and only mode "2" makes the card taller.
void OCDesignCard::layOut(cards::CardLayout& l, int width) const {
    using namespace cards;
    const ManageOcDesignModel& m = record();
    StepWriter w{l.steps, pictures()};
    l.radius = smallRadius;
    const double pad = 12;
    const QRectF banner(pad, pad, 70, 70);
    w.picture(banner, ValueUtil::shownText(m.Banner), smallRadius, 210);
    const double tx = banner.right() + 10;
    const double inner = std::max(20.0, width - pad - tx);
    const QFont titleFont = pixelFont(14, true);
    // Shortened twice: first by truncateString with 14, then to the pixels available, as 14 wide
    // characters may still be too long.
    w.text(QRectF(tx, banner.top(), inner, 20),
           emoji::elidedText(QFontMetricsF(titleFont), titleFont,
                             ValueUtil::truncateString(ValueUtil::shownText(m.Title), 14), Qt::ElideRight,
                             inner),
           titleFont, nameText());
    {
        const QFont f = pixelFont(10);
        const QString cate = ValueUtil::shownText(m.Cate1);
        const double cw = QFontMetricsF(f).horizontalAdvance(cate) + 10;
        QColor colour = HexColor(m.cateColor());
        // A category colour that cannot be parsed falls back to a fixed one. The alpha is forced
        // afterwards, so the white label always has an opaque ground.
        if (!colour.isValid())
            colour = QColor(QRgb(0xFFFF4966));
        colour.setAlpha(255);
        if (!cate.isEmpty())
            w.pill(QRectF(tx, banner.top() + 24, cw, 16), cate, f, Qt::white, colour, QColor(), 3);
    }
    // Price: a small prefix and the amount, bold red.
    const double rowTop = banner.bottom() - 22;
    const auto [prefix, amount] = priceParts(m);
    const QFont prefixFont = pixelFont(11, true);
    const QFont amountFont = pixelFont(16, true);
    // The prefix is measured because the amount, in its larger font, starts right behind it. Both
    // are aligned to the bottom of the same 22 pixel box so that they sit on one line.
    const double pw = QFontMetricsF(prefixFont).horizontalAdvance(prefix) + 1;
    w.text(QRectF(tx, rowTop, pw, 22), prefix, prefixFont, priceRed, Qt::AlignLeft | Qt::AlignBottom);
    w.text(QRectF(tx + pw + 1, rowTop, inner / 2, 22), amount, amountFont, priceRed,
           Qt::AlignLeft | Qt::AlignBottom);
    const QString id = ValueUtil::shownText(m.id);
    const QString mode = _options.mode;
    const QFont buttonFont = pixelFont(12);
    const QRectF action(width - pad - 60, rowTop, 60, 24);
    // Draws the pill and registers its tap area from the same rectangle. Filled means white text
    // on the colour; otherwise the colour is used for text and border with no ground.
    auto button = [&](const QString& name, const QString& label, bool filled, const QColor& colour,
                      std::function<void()> act) {
        w.pill(action, label, buttonFont, filled ? QColor(Qt::white) : colour, filled ? colour : QColor(),
               colour, 12);
        l.regions.push_back({name, action, std::move(act)});
    };
    // Binds this record's id to one of the caller's handlers. The inner lambda copies both, since
    // fn is only a reference here; a handler that was not set makes the tap do nothing.
    auto call = [id](const std::function<void(QString)>& fn) {
        return [fn, id] {
            if (fn)
                fn(id);
        };
    };
    const QFont stateFont = pixelFont(11);
    // Takes the same corner as the action button, so a mode uses one or the other.
    auto stateText = [&] {
        w.text(QRectF(width - pad - inner / 2, rowTop, inner / 2, 22), m.stateText(), stateFont, timeText(),
               Qt::AlignRight | Qt::AlignBottom);
    };
    double bottom = banner.bottom() + pad;
    if (mode == u"0"_s) {
        stateText();
    } else if (mode == u"1"_s) {
        // The same test as in priceParts(): a design with a price is bought, one with a closeness
        // level is claimed.
        if (ValueUtil::shownText(m.PreSale) == u"0"_s)
            button(u"buy"_s, u"购买"_s, true, accentRed, call(_options.onBuy));
        else
            button(u"claim"_s, u"领取"_s, false, accentRed, call(_options.onClaim));
    } else if (mode == u"2"_s) {
        stateText();
        // Adds a second row: the divider at 94, the button from 102 to 126, and a final height of
        // 134 instead of 94.
        w.fill(QRectF(pad, bottom, width - 2 * pad, 1), divider(), 0);
        const QRectF edit(width - pad - 60, bottom + 8, 60, 24);
        w.pill(edit, u"修改"_s, buttonFont, accentRed, QColor(), accentRed, 12);
        const bool inReview = ValueUtil::shownText(m.State) == u"1"_s;
        // The review state is fixed at layout, while the tap reads the captured copy. Inside the
        // lambda, edit is the bound handler and no longer the rectangle. During review the tap
        // only explains itself and onEdit is not called.
        l.regions.push_back({u"edit"_s, edit, [inReview, edit = call(_options.onEdit)] {
                                 if (inReview)
                                     feedback().toast(u"该商品处于审核中，无法修改"_s);
                                 else
                                     edit();
                             }});
        bottom = edit.bottom() + 8;
    } else if (mode == u"3"_s) {
        // An added design keeps its tap area under the same name, but in grey, and a tap answers
        // with a message without reaching onAdd.
        if (ValueUtil::shownText(m.IsAdded) == u"1"_s)
            button(u"add"_s, u"已添加"_s, false, kDesignGrey, [] { feedback().toast(u"请勿重复添加"_s); });
        else
            button(u"add"_s, u"添加"_s, false, accentRed, call(_options.onAdd));
    }
    // With any other mode nothing is added at the right and the height stays 94. The values summed
    // here are whole numbers, so the conversion drops nothing.
    l.height = int(bottom);
}

} // namespace kavri

#include "moc_oc_cards.cpp"

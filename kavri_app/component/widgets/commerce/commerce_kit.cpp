/*
 * Turns a record into a list of drawing steps and tap regions, then measures, paints and hit-tests
 * a card from that one list, so what is drawn and what can be clicked agree. A subclass fills a
 * Canvas in lay(); canvasFor() keeps the result for the width last asked for, and relayout() has
 * to follow a change of record or the old canvas stays in use. The goods helpers below pick
 * badges, price parts and stock texts from a record and append them to such a canvas. The dialogs
 * the cards open sit in one shared set, read through prompts() and replaced through setPrompts().
 */
#include "kavri_app/component/widgets/commerce/commerce_kit.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"

#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/app_scroll_behavior.h"
#include "kavri_app/models/count.h"
#include "kavri_app/utils/bounded_text.h"
#include "kavri_app/utils/value_util.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace kavri::commerce {

using cards::Step;

// Sized in pixels, not points, so boxes computed from its metrics do not change with the screen's
// dots per inch. The family is the application's default font.
QFont px(int size, bool bold) {
    QFont f;
    f.setPixelSize(size);
    f.setBold(bold);
    return f;
}

QString timeTag() {
    return UtilsHelper::currentTimeMillis();
}

void openRoute(const QString& routeWithQuery) {
    navigation().toNamed(routeWithQuery);
}

// ---- canvas

Step& PaintedCard::Canvas::text(const QRectF& box, const QString& value, const QFont& font,
                                const QColor& colour, int align) {
    // The value is cut before it is stored, so painting and texts() handle the bounded string. The
    // returned reference points into a vector: change the step through it before appending
    // another, which may move the storage.
    Step s{Step::text, box, bounded::cut(value, bounded::kBody)};
    s.font = font;
    s.fg = colour;
    s.align = align;
    steps.push_back(s);
    return steps.back();
}

Step& PaintedCard::Canvas::elided(const QRectF& box, const QString& value, const QFont& font,
                                  const QColor& colour) {
    // One line shows at most a line's worth: eliding the whole of a huge text measures all of it.
    Step& s =
        text(box, emoji::elidedText(bounded::cut(value, bounded::kLine), font, Qt::ElideRight, box.width()),
             font, colour);
    return s;
}

// The boxes share their bottom edge, each as high as its own font, so runs of different sizes line
// up below. Each box is one pixel wider than its text as a margin for rounding, but x moves on by
// the text width alone: a run 20 wide at x 10 gets a box from 10 to 31, and the next starts at 30.
double PaintedCard::Canvas::runs(double x, double bottom,
                                 const QList<std::tuple<QString, QFont, QColor>>& parts) {
    for (const auto& [t, f, c] : parts) {
        const QFontMetricsF fm(f);
        const double w = emoji::horizontalAdvance(t, f);
        text(QRectF(x, bottom - fm.height(), w + 1, fm.height()), t, f, c, Qt::AlignLeft | Qt::AlignBottom);
        x += w;
    }
    return x;
}

// Records the address and the shape; canvasFor() asks for the picture itself once the whole layout
// is done.
Step& PaintedCard::Canvas::picture(const QRectF& box, const QString& url, qreal radius, bool circle) {
    Step s{Step::picture, box, url};
    s.radius = radius;
    s.circle = circle;
    steps.push_back(s);
    return steps.back();
}

Step& PaintedCard::Canvas::fill(const QRectF& box, const QColor& colour, qreal radius) {
    Step s{Step::fill, box};
    s.bg = colour;
    s.radius = radius;
    steps.push_back(s);
    return steps.back();
}

// Takes the value as given, without the cut text() makes; the goods tags come here already
// shortened by tagText().
Step& PaintedCard::Canvas::label(const QRectF& box, const QString& value, const QColor& fg, const QColor& bg,
                                 const QColor& border, const QFont& font) {
    Step s{Step::colourLabel, box, value};
    s.fg = fg;
    s.bg = bg;
    s.border = border;
    s.font = font;
    steps.push_back(s);
    return steps.back();
}

Step& PaintedCard::Canvas::outline(const QRectF& box, const QString& value, const QColor& fg,
                                   const QColor& border, const QColor& fillColour, qreal radius,
                                   const QFont& font) {
    Step s{Step::outline, box, value};
    s.fg = fg;
    s.border = border;
    s.bg = fillColour;
    s.radius = radius;
    s.font = font;
    steps.push_back(s);
    return steps.back();
}

// The order of calls matters: where regions overlap, a click goes to the one added later, so add a
// row's region before those of the buttons inside it.
void PaintedCard::Canvas::region(const QString& name, const QRectF& box, std::function<void()> act) {
    regions.append(cards::Region{name, box, std::move(act)});
}

void PaintedCard::Canvas::line(double x, double y, double w) {
    fill(QRectF(x, y, w, 1), cards::divider());
}

// ---- painted card

PaintedCard::PaintedCard(QWidget* parent) : QWidget(parent), _pictures(new cards::CardPictures(this)) {
    // The height follows from the width, so the vertical policy is Fixed: a layout should neither
    // stretch nor squeeze the card.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

PaintedCard::~PaintedCard() = default;

// Const because sizeHint() and heightForWidth() need it, hence the mutable cache and the cast to
// reach lay(). One width is kept: asking for 300, 320 and 300 again lays out three times. The
// reference holds until a call with another width, a relayout() or a palette or style change.
const PaintedCard::Canvas& PaintedCard::canvasFor(int width) const {
    if (!_canvas || _canvasWidth != width) {
        auto c = std::make_unique<Canvas>();
        const_cast<PaintedCard*>(this)->lay(*c, width);
        _canvas = std::move(c);
        _canvasWidth = width;
        // Pictures are asked for once per layout, not per paint, so even measuring a card starts
        // its requests.
        for (const Step& s : _canvas->steps)
            if (s.kind == Step::picture)
                _pictures->request(s.value);
    }
    return *_canvas;
}

// The canvas goes first, so measuring brought on by updateGeometry() already sees the new record.
// Without updateGeometry() the row would keep its old height, and without update() a change that
// leaves the size alone would not be painted.
void PaintedCard::relayout() {
    _canvas.reset();
    _canvasWidth = -1;
    _pictures->reset();
    updateGeometry();
    update();
}

int PaintedCard::heightForWidth(int width) const {
    // Rounded up so a fraction of a pixel is not clipped at the bottom: a layout 80.2 high takes
    // 81.
    return int(std::ceil(canvasFor(width).height));
}

QSize PaintedCard::sizeHint() const {
    // A card that has no width yet is measured at 375; steps(), regionNames() and tap() fall back
    // to the same number and so share that canvas.
    const int w = width() > 0 ? width() : 375;
    return {w, heightForWidth(w)};
}

const std::vector<Step>& PaintedCard::steps() const {
    return canvasFor(width() > 0 ? width() : 375).steps;
}

// Texts come in layout order and as stored in the steps, so a line laid with elided() is listed in
// its shortened form.
QStringList PaintedCard::texts() const {
    QStringList out;
    for (const Step& s : steps())
        if (s.kind == Step::text || s.kind == Step::colourLabel || s.kind == Step::outline)
            out << s.value;
    return out;
}

QStringList PaintedCard::regionNames() const {
    QStringList out;
    for (const cards::Region& r : canvasFor(width() > 0 ? width() : 375).regions)
        out << r.name;
    return out;
}

std::optional<QRect> PaintedCard::regionRect(const QString& name) const {
    const auto& regions = canvasFor(width()).regions;
    // The last region laid out lies on top, as a click finds it.
    for (auto it = regions.crbegin(); it != regions.crend(); ++it)
        if (it->name == name)
            return it->box.toAlignedRect();
    return std::nullopt;
}

// A region with an empty action still counts as found and gives true.
bool PaintedCard::tap(const QString& name) {
    const auto regions = canvasFor(width() > 0 ? width() : 375).regions; // an action may relayout
    for (const cards::Region& r : regions)
        if (r.name == name) {
            if (r.act)
                r.act();
            return true;
        }
    return false;
}

void PaintedCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    cards::paintSteps(p, canvasFor(width()).steps, *_pictures);
}

void PaintedCard::mousePressEvent(QMouseEvent* event) {
    // The list under the card sees the press too: it scrolls on a drag and opens on a tap.
    _pressedAt = event->position();
    event->ignore();
}

void PaintedCard::mouseReleaseEvent(QMouseEvent* event) {
    // Distance is the sum of both axes: 3 across and 4 down count as 7. At the threshold or
    // beyond, the gesture is a drag and no region runs.
    const bool still = (event->position() - _pressedAt).manhattanLength() < AppScrollBehavior::kDragThreshold;
    if (event->button() == Qt::LeftButton && still) {
        // Copied, not referenced: an action that calls relayout() frees the canvas while this loop
        // and the running function still need the region.
        const auto regions = canvasFor(width()).regions;
        // The last region laid out lies on top: a button inside a tappable row wins.
        for (auto it = regions.crbegin(); it != regions.crend(); ++it)
            if (it->box.contains(event->position())) {
                // A region without an action still takes the release, so it does not pass on to
                // the list.
                if (it->act)
                    it->act();
                event->accept();
                return;
            }
    }
    // A release no region takes is the list's tap on this row.
    event->ignore();
}

void PaintedCard::changeEvent(QEvent* event) {
    // Steps hold the colours and metrics chosen during layout, so a repaint alone would show the
    // old ones. The record is the same, so the pictures are not reset as in relayout().
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        _canvas.reset();
        _canvasWidth = -1;
        update();
    }
    QWidget::changeEvent(event);
}

// ---- goods

Badge productTypeBadge(const std::optional<QString>& preSale) {
    // A missing value becomes "null", which is not "1", and so gives "成品". Fill and border share
    // one colour, so no separate frame shows.
    if (preSale.value_or(u"null"_s) == u"1"_s)
        return Badge{u"定制"_s, Qt::white, madeToOrder, madeToOrder};
    return Badge{u"成品"_s, Qt::white, readyMade, readyMade};
}

namespace {

// A tag's badge is one short chip: it shows a name's worth of the tag. A record keeps a line's
// worth, and measuring a line of joined emoji at every layout held the UI thread.
QString tagText(const std::optional<QString>& text, const QString& fallback) {
    return bounded::cut(ValueUtil::shownOr(text, fallback), bounded::kName);
}

} // namespace

Badge virtualTagBadge(const std::optional<QString>& text, const std::optional<QString>& textColour,
                      const std::optional<QString>& fill, const std::optional<QString>& border) {
    const QColor fg = cards::hexColor(textColour, u"5CE485"_s);
    // Without a border colour the frame follows the text: a red text gets a red frame, and with
    // neither given both are 5CE485.
    const QColor frame = ValueUtil::isEmptyString(border) ? fg : cards::hexColor(border, u"5CE485"_s);
    return Badge{tagText(text, u"其他创作"_s), fg, cards::hexColor(fill, u"EBFFF1"_s), frame};
}

Badge physicalTagBadge(const std::optional<QString>& text, const std::optional<QString>& fill) {
    const QColor bg = cards::hexColor(fill, u"00CAE5"_s);
    return Badge{tagText(text, u"其他"_s), Qt::white, bg, bg};
}

// Gives two badges, the goods type and then the tag. Consignment outranks "PreSale": a record with
// both at "1" shows "精选寄售" and not "定制". A missing "Catetype" is treated as physical goods.
QList<Badge> goodsBadges(const MarketGoods& g) {
    QList<Badge> out;
    if (g.IsConsignment.value_or(QString()) == u"1"_s)
        out << Badge{u"精选寄售"_s, Qt::white, consignFill, consignBorder, true};
    else
        out << productTypeBadge(g.PreSale);
    if (g.Catetype.value_or(QString()) == u"1"_s)
        out << virtualTagBadge(g.Tags, g.TagsColor, g.TagsBgColor, g.TagsBorderColor);
    else
        out << physicalTagBadge(g.Tags, g.TagsBgColor);
    return out;
}

BadgeView::BadgeView(Badge badge, QWidget* parent) : QWidget(parent), _badge(std::move(badge)) {
    setObjectName(u"badge"_s);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The painted rows' measure: 7 at the sides and 1 above and below inside a 1-pixel frame.
QSize BadgeView::sizeHint() const {
    const QFontMetricsF fm(px(10));
    return QSizeF(fm.horizontalAdvance(_badge.text) + 14 + 2, fm.height() + 2 + 2).toSize();
}

void BadgeView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    p.setPen(QPen(_badge.border, 1));
    p.setBrush(_badge.bg);
    // A 1-pixel pen is centred on its path; moved in by half a pixel, the frame fills whole pixels
    // and stays inside the widget.
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    p.setFont(px(10));
    p.setPen(_badge.fg);
    emoji::drawText(p, box, Qt::AlignCenter, _badge.text);
}

// Uses the same paddings as BadgeView, with a gap of 6 between badges: a text 20 wide at x 0 makes
// a badge 36 wide, and the next one starts at 42.
double layBadges(PaintedCard::Canvas& c, double x, double top, const MarketGoods& goods) {
    const QFont f = px(10);
    const QFontMetricsF fm(f);
    const double h = fm.height() + 2 + 2;
    for (const Badge& b : goodsBadges(goods)) {
        const double w = emoji::horizontalAdvance(b.text, f) + 14 + 2;
        const QRectF box(x, top, w, h);
        c.label(box, b.text, b.fg, b.bg, b.border, f);
        if (b.stars) {
            // The stars are round dots, as each radius is half the side. They are appended after
            // the label because they lie over its fill. On a badge 36 by 16 at the origin, the
            // small one starts at (2, 3) and the large one at (27.5, 7).
            Step s1{Step::fill, QRectF(box.left() + 2, box.top() + 3, 4, 4)};
            s1.bg = consignBorder;
            s1.radius = 2;
            c.steps.push_back(s1);
            Step s2{Step::fill, QRectF(box.right() - 2.5 - 6, box.bottom() - 3 - 6, 6, 6)};
            s2.bg = consignBorder;
            s2.radius = 3;
            c.steps.push_back(s2);
        }
        x += w + 6;
    }
    return h;
}

// The unit price is taken for "FeeType" "0" alone; a record without the field shows the plain
// price here, whereas tilePriceParts() gives it the unit price.
PriceParts rowPriceParts(const MarketGoods& g) {
    const bool unit = g.FeeType.value_or(QString()) == u"0"_s;
    return money::shownParts(unit ? g.UPriceLeft : g.PriceLeft, unit ? g.UPriceRight : g.PriceRight, u"0"_s,
                             u"00"_s);
}

PriceParts tilePriceParts(const MarketGoods& g) {
    if (g.FeeType.value_or(QString()) == u"1"_s)
        return money::shownParts(g.PriceLeft, g.PriceRight, u"0"_s, u"00"_s);
    return money::shownParts(g.UPriceLeft, g.UPriceRight, u"0"_s, u"0"_s);
}

double layRowPrice(PaintedCard::Canvas& c, double x, double bottom, const PriceParts& parts,
                   const QColor& colour, const QString& tail, const QColor& tailColour) {
    QList<std::tuple<QString, QFont, QColor>> runs;
    // The point is joined to the decimals and takes their size: 12 and 50 become "￥", "12" and
    // ".50". With neither parts nor tail nothing is drawn and x comes back unchanged.
    if (parts)
        runs = {{u"￥"_s, px(12), colour},
                {parts->yuanPart, px(18, true), colour},
                {u"."_s + parts->fenPart, px(15, true), colour}};
    if (!tail.isEmpty())
        runs.append({tail, px(10), tailColour});
    return c.runs(x, bottom, runs);
}

QString stockText(const MarketGoods& g) {
    // Tested before the number is formatted, so an unlimited stock is not printed as a count.
    if (g.overNum.isWithoutLimit())
        return u" 库存充足"_s;
    // A stock the answer left out is none left; one that came as no count shows none.
    return counts::shownWith(u" 剩余", g.overNum.absentAs(0), u"份");
}

// Reads a missing stock as 0, as stockText() does, so the plate and the text agree.
bool soldOut(const MarketGoods& g) {
    return g.overNum.absentAs(0).value() == 0;
}

// The plate sits flush in a top corner of the picture, with 6 spare at each side of the text. For
// a picture from 0 to 100 and a text 40 wide, the plate is 52 wide and starts at 48 on the right.
// It is appended before the text, which has to lie over it.
void laySoldOut(PaintedCard::Canvas& c, const QRectF& pic, bool topRight, int fontSize) {
    const QFont f = px(fontSize, true);
    const QFontMetricsF fm(f);
    const double w = fm.horizontalAdvance(u"已售罄"_s) + 12, h = fm.height() + 4;
    const QRectF box(topRight ? pic.right() - w : pic.left(), pic.top(), w, h);
    c.fill(box, soldOutPlate, 4);
    c.text(box, u"已售罄"_s, f, Qt::white, Qt::AlignCenter);
}

} // namespace kavri::commerce

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/dialogs/period_dialogs.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/theme/dialog_theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kavri::commerce {

namespace {

// A reviewer's feedback: the text in bold and one red "确认", 32 narrower than the window.
class NoticeBox final : public QWidget {
public:
    NoticeBox(const QString& message, PanelClose close) {
        setObjectName(u"commerceNotice"_s);
        auto* surface = new DialogSurface(DialogColors::white, 10, 10, this);
        auto* inner = new QVBoxLayout(surface);
        inner->setContentsMargins(20, 24, 20, 16);
        inner->setSpacing(20);
        auto* text = new Label(message, surface);
        text->setWordWrap(true);
        text->setFont(px(15, true));
        // The surface is filled white, so the text colour is fixed too and not left to the
        // application's palette.
        QPalette pal = text->palette();
        pal.setColor(QPalette::WindowText, DialogColors::black);
        text->setPalette(pal);
        inner->addWidget(text);
        auto* ok = new DialogTextButton(u"确认"_s, Qt::white, px(15, true), surface);
        ok->setFill(cards::accentRed, 20);
        ok->setFixedHeight(40);
        // The lambda keeps its own copy of close, since the click comes long after the
        // constructor's argument is gone.
        QObject::connect(ok, &QAbstractButton::clicked, surface, [close] {
            if (close)
                close();
        });
        inner->addWidget(ok);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(16, 0, 16, 0); // the box is 32 narrower than its window
        layout->addWidget(surface);
    }
};

// Builds a fresh set with every member filled; setPrompts() relies on that to replace empty ones.
Prompts defaults() {
    Prompts p;
    p.confirm = [](QWidget* context, QString message, std::function<void()> onConfirm) {
        showConfirmDialog(context, message, std::move(onConfirm));
    };
    p.confirmContent = [](QWidget* context, QString title, QString content, std::function<void()> onConfirm) {
        showConfirmContentDialog(context, title, content, std::move(onConfirm));
    };
    p.sheet = [](QWidget* context, QList<cards::SheetEntry> entries) {
        cards::showActionSheet(context, std::move(entries));
    };
    p.scheduledRelease = [](QWidget* context, ScheduledReleaseOptions options) {
        showScheduledReleaseDialog(context, std::move(options));
    };
    p.notice = [](QWidget* context, QString message) {
        // The message is captured by value because the box is built inside the callback, not here.
        showDialogFor(context,
                      [message](PanelClose close) -> QWidget* { return new NoticeBox(message, close); });
    };
    return p;
}

Prompts& current() {
    // Created on first use, so it does not depend on the order in which static objects are
    // initialised. It is shared by the whole process and has no lock: read and replace it on the
    // UI thread.
    static Prompts p = defaults();
    return p;
}

} // namespace

// Refers to the live set, so a reference kept across setPrompts() shows the new members.
const Prompts& prompts() {
    return current();
}

// An empty member goes back to the default, not to what was set before: replacing just the sheet
// and later just the notice leaves the sheet at its default. The returned set has all members
// filled, so passing it back in restores the earlier state in full.
Prompts setPrompts(Prompts r) {
    Prompts old = current();
    const Prompts d = defaults();
    current().confirm = r.confirm ? r.confirm : d.confirm;
    current().confirmContent = r.confirmContent ? r.confirmContent : d.confirmContent;
    current().sheet = r.sheet ? r.sheet : d.sheet;
    current().scheduledRelease = r.scheduledRelease ? r.scheduledRelease : d.scheduledRelease;
    current().notice = r.notice ? r.notice : d.notice;
    return old;
}

} // namespace kavri::commerce

#include "moc_commerce_kit.cpp"

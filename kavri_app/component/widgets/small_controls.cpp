/*
 * Paints small selection marks, chips, switches and bands, and builds the donation term sheet. The
 * marks get their state in the constructor and have no setter, while chips can be switched later
 * through setGroupValue(). Optional colours fall back to the shared control colours, some when the
 * widget is built and others at each paint. Taps leave through std::function callbacks: a radio
 * row gives its callback to every chip and waits for its owner to send the new group value back,
 * and the sheet routes its rows through choose().
 */
#include "kavri_app/component/widgets/small_controls.h"

#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/theme/control_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace kavri {

namespace {

// A tappable strip that fills its own background; the sheet uses it for the month rows and for the
// close button.
class Row final : public QWidget {
public:
    Row(std::function<void()> onTap) : _onTap(std::move(onTap)) { setCursor(Qt::PointingHandCursor); }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), controls::pageBackground()); }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // Only a left release inside the row counts, so dragging off it before letting go cancels
        // the tap.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
            // Accepted before the callback, which may close the sheet the row belongs to.
            e->accept();
            callCopy(_onTap);
        }
    }

private:
    std::function<void()> _onTap;
};

} // namespace

CostomTextButton::CostomTextButton(QString text, QString value, QString groupValue, TextButtonOptions options,
                                   QWidget* parent)
    : QWidget(parent), _text(std::move(text)), _value(std::move(value)), _group(std::move(groupValue)),
      _o(std::move(options)) {
    setAttribute(Qt::WA_TranslucentBackground);
    // The size depends on the text and the options alone, both already set by the initialiser
    // list. Selection changes only colours, so setGroupValue() needs a repaint but no new layout.
    setFixedSize(sizeHint());
}

void CostomTextButton::setGroupValue(const QString& group) {
    _group = group;
    update();
}

// Shared by sizeHint() and paintEvent(), so the text is drawn with the font it was measured in.
// The pixel size is cut to a whole number: 12.5 becomes 12.
QFont CostomTextButton::chipFont() const {
    QFont f = font();
    f.setPixelSize(int(_o.fontSize));
    f.setWeight(_o.fontWeight);
    return f;
}

// Width and height are either padding on each side or the whole box. As padding of 14 and 4, a
// text of 40 by 15 px gives 68 by 23, and 74 by 29 with the badge.
QSize CostomTextButton::sizeHint() const {
    QSize box;
    if (_o.sizeAsPadding) {
        const QFontMetrics m(chipFont());
        box = QSize(m.horizontalAdvance(_text) + int(2 * _o.width), m.height() + int(2 * _o.height));
    } else {
        box = QSize(int(_o.width), int(_o.height));
    }
    // Room for the badge that sits 6 px outside the top-right corner.
    return _o.showBadge ? box + QSize(6, 6) : box;
}

void CostomTextButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Takes the 6 px added by sizeHint() off the top and the right again. In a 74 by 29 widget the
    // box is 68 by 23 at y 6, and the badge of radius 5 around its top-right corner reaches x 73
    // and y 1, so it is not clipped.
    const QRectF box = _o.showBadge ? QRectF(0, 6, width() - 6, height() - 6) : QRectF(rect());
    const bool sel = isSelected();
    p.setPen(Qt::NoPen);
    // Fallback colours are looked up at each paint; a colour given in the options overrides them.
    p.setBrush(sel ? _o.selectedBackground.value_or(controls::accentRed)
                   : _o.unselectedBackground.value_or(controls::chipFill()));
    p.drawRoundedRect(box, 6, 6);
    p.setFont(chipFont());
    p.setPen(sel ? _o.selectedTextColor.value_or(Qt::white)
                 : _o.unselectedTextColor.value_or(controls::textMuted()));
    p.drawText(box, Qt::AlignCenter, _text);
    if (_o.showBadge) {
        p.setPen(Qt::NoPen);
        p.setBrush(controls::accent);
        p.drawEllipse(QPointF(box.right(), box.top()), 5, 5);
    }
}

void CostomTextButton::mouseReleaseEvent(QMouseEvent* e) {
    if (_o.onTap) {
        e->accept();
        _o.onTap(_value);
        return;
    }
    e->ignore(); // a radio row around the chip takes it
}

// The layout makes the chips children of this widget, so _chips only refers to them. Each chip
// holds a copy of onChange; if that is empty, the chips ignore the release and it travels on to
// the parent.
CostomTextRadio::CostomTextRadio(QList<TextRadioItem> items, QString groupValue,
                                 std::function<void(const QString&)> onChange, QMargins padding, int height,
                                 int gap, std::optional<QColor> background, QWidget* parent)
    : QWidget(parent), _background(background) {
    setFixedHeight(height);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(padding);
    row->setSpacing(gap);
    for (const TextRadioItem& item : items) {
        auto* chip = new CostomTextButton(item.text, item.value, groupValue, {.onTap = onChange});
        _chips << chip;
        row->addWidget(chip);
    }
    row->addStretch();
}

// Each chip compares for itself: a group value that no chip has clears the selection, and chips
// sharing a value are selected together.
void CostomTextRadio::setGroupValue(const QString& group) {
    for (CostomTextButton* c : std::as_const(_chips))
        c->setGroupValue(group);
}

void CostomTextRadio::paintEvent(QPaintEvent*) {
    // Without a background nothing is painted and whatever lies behind the row shows through.
    if (_background)
        QPainter(this).fillRect(rect(), *_background);
}

CustomizeSelectionIcon::CustomizeSelectionIcon(bool selected, double outer, double inner,
                                               std::optional<QColor> innerColor, QWidget* parent)
    : QWidget(parent), _selected(selected), _outer(outer), _inner(inner),
      _innerColor(innerColor.value_or(controls::selectionDot)) {
    setFixedSize(int(outer), int(outer));
    setAttribute(Qt::WA_TranslucentBackground);
}

void CustomizeSelectionIcon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(_outer / 2, _outer / 2);
    p.setPen(QPen(controls::ringGrey, 1));
    // A 1 px pen is centred on its path, so the radius is half a pixel short: at an outer size of
    // 16 it is 7.5 and the stroke ends at the widget's edge.
    p.drawEllipse(c, _outer / 2 - 0.5, _outer / 2 - 0.5);
    if (_selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(_innerColor);
        // _inner is a diameter, so the default 10 gives a radius of 5.
        p.drawEllipse(c, _inner / 2, _inner / 2);
    }
}

CustomizeDoneSelectionIcon::CustomizeDoneSelectionIcon(bool selected, double size,
                                                       std::optional<QColor> ringColor, QWidget* parent)
    : QWidget(parent), _selected(selected), _ring(ringColor.value_or(controls::ringGrey)) {
    setFixedSize(int(size), int(size));
    setAttribute(Qt::WA_TranslucentBackground);
}

void CustomizeDoneSelectionIcon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side keeps the ring's stroke inside the widget. The filled disc uses
    // the same rectangle, 19 px across at the default size of 20, so the mark keeps its place when
    // selected.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (!_selected) {
        p.setPen(QPen(_ring, 1));
        p.drawEllipse(r);
        return;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(controls::accentRed);
    p.drawEllipse(r);
    // A white tick of 15 px at the centre.
    const QPointF c = r.center();
    QPen pen(Qt::white, 2);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    QPainterPath tick;
    // The points are fixed pixel offsets from the centre, so the tick keeps its size whatever size
    // the disc has.
    tick.moveTo(c + QPointF(-5, 0));
    tick.lineTo(c + QPointF(-1.5, 3.5));
    tick.lineTo(c + QPointF(5, -3.5));
    p.drawPath(tick);
}

CustomizeThemeRadio::CustomizeThemeRadio(bool selected, double outer, double inner, double ringWidth,
                                         std::optional<QColor> fill, QWidget* parent)
    : QWidget(parent), _selected(selected), _outer(outer), _inner(inner), _ring(ringWidth),
      _fill(fill.value_or(Qt::transparent)) {
    setFixedSize(int(outer), int(outer));
    setAttribute(Qt::WA_TranslucentBackground);
}

void CustomizeThemeRadio::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(_outer / 2, _outer / 2);
    // The selected ring's colour is asked for at each paint, so a repaint after a theme change
    // picks up the new one.
    p.setPen(QPen(_selected ? controls::radioSelected() : controls::ringGrey, 1));
    p.setBrush(_fill);
    p.drawEllipse(c, _outer / 2 - 0.5, _outer / 2 - 0.5);
    if (_selected) {
        // Drawn after the filled ring, since the fill would otherwise cover the dot.
        p.setPen(Qt::NoPen);
        p.setBrush(controls::accent);
        p.drawEllipse(c, _inner / 2, _inner / 2);
    }
}

CustomSwitchIcon::CustomSwitchIcon(bool on, SwitchIconOptions options, QWidget* parent)
    : QWidget(parent), _on(on), _o(std::move(options)) {
    // The padding lies inside the width, between the track's ends and the knob: a switch is as
    // wide as it is told, so a row that gives it that width shows both of its ends.
    setFixedSize(int(std::ceil(_o.width)), int(std::ceil(_o.height)));
    setAttribute(Qt::WA_TranslucentBackground);
}

// paintEvent() also uses this to decide on the outline, so a custom off colour is judged in the
// same way as the default one.
QColor CustomSwitchIcon::trackColor() const {
    return _on ? _o.onColor.value_or(controls::switchOn) : _o.offColor.value_or(controls::switchOff);
}

// With the defaults of 31 by 17 and a knob of 15, y is 1 and so is the inset, as the padding of 0
// is smaller. The knob stands at x 1 when off and at 31 - 1 - 15 = 15 when on.
QRectF CustomSwitchIcon::knobRect() const {
    const double y = (_o.height - _o.knobSize) / 2;
    // The knob keeps at least the gap it has above and below from the track's ends.
    const double inset = std::max(_o.padding, y);
    const double x = _on ? _o.width - inset - _o.knobSize : inset;
    return QRectF(x, y, _o.knobSize, _o.knobSize);
}

void CustomSwitchIcon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(trackColor());
    // An off track as light as the card it lies on would leave a lone white knob: it is outlined.
    if (!_on && trackColor().lightnessF() > 0.9) {
        // The outline needs the half-pixel inset to stay inside the widget, which makes the corner
        // radius half of the reduced height.
        p.setPen(QPen(controls::switchOffEdge, 1));
        p.drawRoundedRect(QRectF(0.5, 0.5, _o.width - 1, _o.height - 1), (_o.height - 1) / 2,
                          (_o.height - 1) / 2);
        // The pen is taken away again so that the shadow and the knob get no outline.
        p.setPen(Qt::NoPen);
    } else {
        p.drawRoundedRect(QRectF(0, 0, _o.width, _o.height), _o.height / 2, _o.height / 2);
    }
    const QRectF knob = knobRect();
    if (_o.knobShadow) {
        p.setBrush(QColor(0, 0, 0, 30));
        // The shadow goes under the knob and 0.8 px lower, so just a thin edge shows below. With
        // the default sizes it ends at 16.8, within the height of 17.
        p.drawEllipse(knob.translated(0, 0.8));
    }
    p.setBrush(_o.knobColor);
    p.drawEllipse(knob);
}

// Whatever is not listed, such as an empty string, "png" or "MP4", gets the image icon.
QString FileTypeWidget::getUrl(const QString& t) {
    if (t == QLatin1String("mp3"))
        return QStringLiteral("assets/images/icon_file_sound.png");
    if (t == QLatin1String("mp4"))
        return QStringLiteral("assets/images/icon_file_video.png");
    if (t == QLatin1String("gif"))
        return QStringLiteral("assets/images/icon_file_gif.png");
    if (t == QLatin1String("psd"))
        return QStringLiteral("assets/images/icon_file_psd.png");
    if (t == QLatin1String("sai"))
        return QStringLiteral("assets/images/icon_file_sai.png");
    return QStringLiteral("assets/images/icon_file_image.png");
}

FileTypeWidget::FileTypeWidget(const QString& fileType, QWidget* parent) : QWidget(parent) {
    setFixedSize(33, 43);
    // The icon is a child of the same size at the origin, so no layout is needed.
    new AssetIcon(getUrl(fileType), QSize(33, 43), std::nullopt, this);
}

QWidget* titleWidget(const QString& t, int fontSize, std::optional<QColor> color) {
    return textLabel(t, fontSize, color.value_or(controls::textMuted()), true);
}

WarnWidget::WarnWidget(QColor background, QColor stripe, const QString& t, QColor textColor, QWidget* parent)
    : QWidget(parent), _background(background), _stripe(stripe) {
    auto* column = new QVBoxLayout(this);
    // The 8 px above and below keep the text clear of the stripes, which paintEvent() draws 8 px
    // high along both edges.
    column->setContentsMargins(0, 8, 0, 8);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(30, 2, 30, 2);
    row->addWidget(textLabel(t, 16, textColor, true));
    row->addStretch();
    row->addWidget(textLabel(t, 16, textColor, true));
    column->addLayout(row);
}

void WarnWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), _background);
    // Rendered at each paint with the current tint and pixel ratio, so a colour changed by
    // carryTheme() shows at the next repaint.
    const QImage stripe = AssetIcon::render(QStringLiteral("assets/images/icon_warn_side.png"), QSize(16, 8),
                                            devicePixelRatioF(), _stripe);
    // Tiles of 16 px are laid along the top and bottom edges. At width 40 they start at 0, 16 and
    // 32, and the widget's edge cuts the last one.
    for (int y : {0, height() - 8})
        for (int x = 0; x < width(); x += 16)
            p.drawImage(QPointF(x, y), stripe);
}

// The header stays in place while the list below takes the remaining height and scrolls. Widgets
// made without a parent receive one when their layout or the scroll area takes them in.
CreatorDonationTermBottomSheet::CreatorDonationTermBottomSheet(std::function<void(const QString&)> onSelect,
                                                               std::function<void()> close, QWidget* parent)
    : QWidget(parent), _onSelect(std::move(onSelect)), _close(std::move(close)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 12, 0, 0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(20, 0, 16, 12);
    header->addWidget(textLabel(QStringLiteral("发电期限"), 18, controls::textPrimary(), false));
    header->addStretch();
    auto* closeButton = new Row([this] { callCopy(_close); });
    auto* cross = textLabel(QStringLiteral("✕"), 18, controls::textPrimary(), false);
    auto* cl = new QHBoxLayout(closeButton);
    cl->setContentsMargins(4, 0, 4, 0);
    cl->addWidget(cross);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    header->addWidget(closeButton);
    column->addLayout(header);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    for (int i = 0; i < kRows; ++i) {
        // i is captured by value, so each row keeps its own index; the label and the reported
        // count are both one higher.
        auto* row = new Row([this, i] { choose(i); });
        row->setFixedHeight(40);
        auto* l = new QHBoxLayout(row);
        l->setContentsMargins(16, 0, 16, 0);
        l->addWidget(
            textLabel(QString::number(i + 1) + QStringLiteral("个月"), 15, controls::textPrimary(), true));
        rows->addWidget(row);
    }
    scroll->setWidget(list);
    // The scroll area and the list both need the sheet's colour: the rows fill only themselves,
    // and the 2 px gaps between them show what is behind.
    QPalette pal = scroll->palette();
    pal.setColor(QPalette::Window, controls::sheetBackground());
    scroll->setPalette(pal);
    list->setPalette(pal);
    column->addWidget(scroll, 1);
}

// Expects a row from 0 to kRows - 1 and reports the months as decimal text: row 0 gives "1", row
// 35 gives "36". _onSelect is read after _close() returns, so the close callback must leave this
// object alive until then, for example by using deleteLater(). Either callback may be empty.
void CreatorDonationTermBottomSheet::choose(int row) {
    // Closed first, so the callback may open the next sheet at once.
    if (_close)
        _close();
    if (_onSelect)
        _onSelect(QString::number(row + 1));
}

void CreatorDonationTermBottomSheet::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The shape reaches 12 px below the widget, as far as the corner radius, so the lower rounded
    // corners are clipped away and only the upper ones show.
    path.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, 12), 12, 12);
    p.fillPath(path, controls::sheetBackground());
}

} // namespace kavri

#include "moc_small_controls.cpp"

/*
 * Paints the pill button by hand, fits a picture's height to its proportions, and builds the sort
 * row and the route texts. The pill's setters store a value that the next paint reads. The picture
 * starts out square, and its load signal brings the real proportions, which reach the layout
 * through heightForWidth(). A sort row is made once with empty texts by sortRow(), then filled by
 * showSort() whenever the order changes.
 */
#include "kavri_app/component/widgets/activity_widgets.h"

#include "kavri_app/component/util/image/network_image_view.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/theme/topic_style.h"
#include "kavri_app/utils/route_builder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace kavri {

namespace ts = topic_style;

PillButton::PillButton(const QString& text, std::function<void()> onTap, QWidget* parent)
    : TapArea(std::move(onTap), parent), _text(text), _ink(ts::ink()) {
    setAccessibleName(text);
}

// An unchanged text returns early and so costs neither a new layout nor a repaint.
void PillButton::setText(const QString& text) {
    if (text == _text)
        return;
    _text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

// Leaving out the border passes an invalid colour, which removes a border set earlier.
void PillButton::setColors(const QColor& fill, const QColor& text, const QColor& border) {
    _fill = fill;
    _ink = text;
    _border = border;
    update();
}

void PillButton::setPixelSize(int size) {
    _size = size;
    updateGeometry();
    update();
}

void PillButton::setBold(bool bold) {
    _bold = bold;
    update();
}

// An empty line brings the button back to a single centred text.
void PillButton::setSecondLine(const QString& line) {
    _second = line;
    updateGeometry();
    update();
}

QSize PillButton::sizeHint() const {
    const QFontMetrics fm(pixelFont(_size, _bold));
    const int lines = _second.isEmpty() ? 1 : 2;
    // A text 40 wide in a font 18 high asks for 64×28, or 64×46 with a second line.
    return {fm.horizontalAdvance(_text) + 24, fm.height() * lines + 10};
}

void PillButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-pixel border on whole pixels and keeps it from being cut at
    // the edges.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // A negative radius means fully round ends: a button 28 high has a box of 27 and a radius of
    // 13.5.
    const double radius = _radius >= 0 ? _radius : box.height() / 2;
    p.setPen(_border.isValid() ? QPen(_border, 1) : QPen(Qt::NoPen));
    p.setBrush(_fill.isValid() ? QBrush(_fill) : QBrush(Qt::NoBrush));
    p.drawRoundedRect(box, radius, radius);
    p.setPen(_ink);
    p.setFont(pixelFont(_size, _bold));
    if (_second.isEmpty()) {
        p.drawText(rect(), Qt::AlignCenter, _text);
        return;
    }
    // The two boxes overlap to draw the lines together: at height 40 the upper text sits on y = 22
    // and the lower one hangs from y = 20.
    const QRect top(0, 0, width(), height() / 2 + 2);
    const QRect bottom(0, height() / 2, width(), height() / 2 - 2);
    p.drawText(top, Qt::AlignHCenter | Qt::AlignBottom, _text);
    p.setFont(pixelFont(_size - 3));
    p.drawText(bottom, Qt::AlignHCenter | Qt::AlignTop, _second);
}

FullWidthPicture::FullWidthPicture(const QString& url, std::function<void()> onTap,
                                   std::function<void()> onSized, QWidget* parent)
    : TapArea(std::move(onTap), parent), _onSized(std::move(onSized)) {
    LoadStateBuilder states;
    _view = new NetworkImageView(ImageSource(cards::pictureAddress(url), 1, 1200), states, this);
    // Clicks must fall through the picture to this TapArea, which holds the tap handler.
    _view->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(_view, &NetworkImageView::stateChanged, this, [this](ImageLoadState s) {
        const QSize size = _view->currentImage().size();
        // The check for an empty size also guards the division below. The new proportions are
        // stored before _onSized runs, so a listener that asks for the height gets the new one.
        if (s == ImageLoadState::completed && !size.isEmpty()) {
            _aspect = double(size.height()) / size.width();
            updateGeometry();
            callCopy(_onSized);
        }
    });
    QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Fixed);
    p.setHeightForWidth(true);
    setSizePolicy(p);
}

int FullWidthPicture::heightForWidth(int w) const {
    // An 800×600 picture has an aspect of 0.75 and is 300 high at width 400; before loading it is
    // 400 high.
    return int(std::lround(w * _aspect));
}

void FullWidthPicture::resizeEvent(QResizeEvent*) {
    _view->setGeometry(rect());
}

// The returned struct only points at the widgets, which belong to r.row; without a parent the
// caller has to take charge of that row.
SortRow sortRow(std::function<void()> onToggle, QWidget* parent) {
    SortRow r;
    r.row = new QWidget(parent);
    r.row->setFixedHeight(ts::sortRowHeight);
    auto* l = new QHBoxLayout(r.row);
    l->setContentsMargins(ts::sideMargin, 0, ts::sideMargin, 0);
    r.caption = textLabel(QString(), 15, ts::ink(), true, r.row);
    r.caption->setObjectName(QStringLiteral("sortCaption"));
    l->addWidget(r.caption);
    l->addStretch();
    auto* toggle = new TapArea(std::move(onToggle), r.row);
    toggle->setObjectName(QStringLiteral("sortToggle"));
    auto* tl = new QHBoxLayout(toggle);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->setSpacing(3);
    r.icon = new GlyphIcon(LineIcon::refresh, 14, toggle);
    r.icon->setColor(ts::muted());
    r.toggle = textLabel(QString(), 12, ts::muted(), toggle);
    // The label would otherwise take the click meant for the toggle around it.
    r.toggle->setAttribute(Qt::WA_TransparentForMouseEvents);
    tl->addWidget(r.icon);
    tl->addWidget(r.toggle);
    l->addWidget(toggle);
    return r;
}

void showSort(const SortRow& row, const QString& caption, const QString& sort) {
    row.caption->setText(caption);
    // The toggle names the order a click leads to, not the current one. Any value other than "hot"
    // is shown as sorting by time.
    const bool hot = sort == u"hot";
    row.toggle->setText(hot ? QStringLiteral("按时间") : QStringLiteral("按热度"));
    row.icon->setGlyph(hot ? LineIcon::refresh : LineIcon::up);
}

QString activityDetailRoute(const QString& activityId) {
    return routeText(QStringLiteral("/activities/detail"),
                     {{QStringLiteral("apid"), activityId}, {QStringLiteral("timeTag"), currentTimeTag()}});
}

// Both ids are plain strings, so swapped arguments would compile and open the wrong page: the
// entry goes first, as pid, and the activity second, as aid.
QString activityEntryRoute(const QString& entryId, const QString& activityId) {
    return routeText(QStringLiteral("/activities/portfolio"),
                     {{QStringLiteral("pid"), entryId},
                      {QStringLiteral("aid"), activityId},
                      {QStringLiteral("timeTag"), currentTimeTag()}});
}

QString topicDetailRoute(const QString& topicId) {
    return routeText(QStringLiteral("/topic/detail"),
                     {{QStringLiteral("id"), topicId}, {QStringLiteral("timeTag"), currentTimeTag()}});
}

} // namespace kavri

#include "moc_activity_widgets.cpp"

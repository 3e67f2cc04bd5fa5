/*
 * Supplies the building blocks the wardrobe pages share: a picture box, a save bar, small marks, a
 * tab strip and functions that build styled buttons, labels and page frames. The painted widgets
 * keep a little state, and their setters call update() so that paintEvent draws from it. The
 * picture box asks its loader for an image when the address is set and again when painting, then
 * draws whatever is ready. The tab strip uses one function for its geometry both to draw and to
 * find the tab under a press, so the two agree.
 */
#include "kavri_app/pages/home/dress_up_mall/dress_mine/general_widget/wardrobe_widgets.h"

#include "kavri_app/component/appbar/app_bars.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/theme/wardrobe_style.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri::wardrobe {

namespace ws = wardrobe_style;

// Turns a drop position counted before the entry leaves the list into its index afterwards. Moving
// down, the entries between close the gap: from 1 to 3 ends at 2. Moving up, nothing before the
// target shifts: from 3 to 1 ends at 1.
int movedIndex(int from, int to) {
    return from < to ? to - 1 : to;
}

// ---- picture ----

WardrobePicture::WardrobePicture(QSize size, qreal radius, QWidget* parent)
    : QWidget(parent), _size(size), _radius(radius), _pictures(new cards::CardPictures(this)) {
    setFixedSize(size);
    // Lets a tap on the picture reach the widget that holds it, such as a row or card.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void WardrobePicture::setUrl(const QString& url) {
    const QString address = blocks::picture(url);
    // Compares the resolved address, so setting the same picture again keeps what is already
    // loaded and avoids a new request.
    if (address == _url)
        return;
    _url = address;
    _pictures->reset();
    // Asked for at once, so that a picture on its way counts before the first paint.
    if (!_url.isEmpty())
        _pictures->requestCovering(_url, QSizeF(sizeHint()));
    update();
}

void WardrobePicture::setCircle(bool on) {
    _circle = on;
    update();
}

// An empty optional removes the ring; the width then has no effect.
void WardrobePicture::setRing(std::optional<QColor> ring, qreal width) {
    _ring = ring;
    _ringWidth = width;
    update();
}

// Switches from the fixed size to one that follows the layout's width. The limits that
// setFixedSize put on both sides must be lifted first, and the policy flag is needed because
// layouts ask for heightForWidth just from widgets that announce it.
void WardrobePicture::setAspect(double heightPerWidth) {
    _aspect = heightPerWidth;
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    updateGeometry();
}

int WardrobePicture::heightForWidth(int width) const {
    // Adding 0.5 rounds to the nearest pixel: a width of 150 at 0.75 is 112.5 and becomes 113.
    // Without a positive aspect the height given at construction holds.
    return _aspect > 0 ? int(width * _aspect + 0.5) : _size.height();
}

QSize WardrobePicture::sizeHint() const {
    return _aspect > 0 ? QSize(_size.width(), heightForWidth(_size.width())) : _size;
}

void WardrobePicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Asked for again at the painted size, which may differ from the size hint used in setUrl once
    // a layout has stretched the box.
    if (!_url.isEmpty())
        _pictures->requestCovering(_url, box.size());
    const QImage* image = _url.isEmpty() ? nullptr : _pictures->picture(_url);
    // Half the shorter side turns a square box into a full circle: a 40-pixel widget has a box of
    // 39 and a radius of 19.5.
    const qreal radius = _circle ? std::min(box.width(), box.height()) / 2 : _radius;
    cards::paintPicture(p, box, image, radius);
    if (_ring) {
        p.setPen(QPen(*_ring, _ringWidth));
        p.setBrush(Qt::NoBrush);
        // A pen is centred on its path, so the path moves in by half the width to keep the whole
        // stroke inside the box; a ring 2 wide moves in by 1.
        const qreal inset = _ringWidth / 2;
        const QRectF ringBox = box.adjusted(inset, inset, -inset, -inset);
        if (_circle)
            p.drawEllipse(ringBox);
        else
            p.drawRoundedRect(ringBox, radius, radius);
    }
}

// ---- save bar ----

SaveBar::SaveBar(const QString& label, std::function<void()> onTap, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("wardrobeSaveBar"));
    setFixedHeight(ws::saveBarHeight);
    // The palette's Window colour is painted just when auto-fill is on, so the bar needs both
    // settings to cover what lies behind it.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ws::card());
    setPalette(pal);
    QHBoxLayout* h = blocks::rowOf(this);
    _button = pillButton(label, ws::red, ws::onRed, QSize(ws::saveButtonWidth, ws::saveButtonHeight), this);
    _button->setObjectName(QStringLiteral("wardrobeSave"));
    // Calling an empty std::function throws, so a bar built without a handler ignores the tap.
    connect(_button, &QPushButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
    h->addStretch(1);
    h->addWidget(_button);
    h->addStretch(1);
}

void SaveBar::setLabel(const QString& label) {
    _button->setText(label);
}

// A disabled button emits no clicks, so a save can't be started twice from here; pillButton's
// disabled style shows the state.
void SaveBar::setBusy(bool busy) {
    _button->setEnabled(!busy);
}

// ---- badge and mark ----

NewBadge::NewBadge(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("wardrobeNew"));
    setFixedSize(16, 16);
}

void NewBadge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ws::red);
    p.drawRoundedRect(QRectF(rect()), 4, 4);
    // The pen was off for the fill and has to be set again, because text is drawn with the pen.
    p.setPen(ws::onRed);
    p.setFont(pixelFont(10, true));
    p.drawText(rect(), Qt::AlignCenter, QStringLiteral("新"));
}

SelectMark::SelectMark(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("wardrobeMark"));
    setFixedSize(16, 16);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SelectMark::setOn(bool on) {
    if (_on == on)
        return;
    _on = on;
    update();
}

void SelectMark::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (_on) {
        p.setPen(Qt::NoPen);
        p.setBrush(ws::red);
        p.drawEllipse(box);
        QPen tick(ws::onRed, 1.6);
        tick.setCapStyle(Qt::RoundCap);
        tick.setJoinStyle(Qt::RoundJoin);
        p.setPen(tick);
        // The tick's points are fixed coordinates that fit the 16 by 16 size set in the
        // constructor; a change of size has to change them too.
        p.drawPolyline(QPolygonF({QPointF(4.5, 8.2), QPointF(7, 10.6), QPointF(11.5, 5.6)}));
    } else {
        p.setPen(QPen(controls::ringGrey, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(box);
    }
}

// ---- tabs ----

WardrobeTabs::WardrobeTabs(QStringList labels, double indicatorWidth, QWidget* parent)
    : QWidget(parent), _labels(std::move(labels)), _indicatorWidth(indicatorWidth) {
    setObjectName(QStringLiteral("wardrobeTabs"));
    setFixedHeight(44);
    setCursor(Qt::PointingHandCursor);
}

// Ignores an index out of range and the one already current. It emits nothing, so a page can set
// the tab from code without setting off its own tap handler.
void WardrobeTabs::setCurrent(int index) {
    if (index < 0 || index >= _labels.size() || index == _current)
        return;
    _current = index;
    update();
}

// Tabs are 96 wide and centred as a group. Two tabs in a strip 360 wide start at (360 - 192) / 2 =
// 84, so the second begins at 180.
QRectF WardrobeTabs::tabBox(int index) const {
    const double tabWidth = 96;
    const double left = (width() - tabWidth * _labels.size()) / 2;
    return {left + tabWidth * index, 0, tabWidth, double(height())};
}

void WardrobeTabs::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), ws::card());
    for (int i = 0; i < _labels.size(); ++i) {
        const QRectF box = tabBox(i);
        p.setPen(i == _current ? ws::ink() : ws::secondary());
        p.setFont(pixelFont(15, i == _current));
        // The text is centred in a box 6 pixels shorter, which leaves room for the indicator
        // beneath it.
        p.drawText(box.adjusted(0, 0, 0, -6), Qt::AlignCenter, _labels.at(i));
    }
    CustomIndicator indicator;
    indicator.width = _indicatorWidth;
    indicator.height = 3;
    indicator.radius = 1.5;
    indicator.color = ws::red;
    const QRectF current = tabBox(_current);
    indicator.paint(p, current.topLeft(), current.size() - QSizeF(0, 4));
}

// The whole strip shows the pointing hand, so a press anywhere on it chooses a tab: the one
// under it, else the nearest across (a press beside the centred tabs did nothing).
void WardrobeTabs::mouseReleaseEvent(QMouseEvent* event) {
    if (_labels.isEmpty() || !rect().contains(event->position().toPoint()))
        return;
    const double x = event->position().x();
    // A distance of -1 means no tab measured yet. With two tabs at 84 to 180 and 180 to 276, a
    // press at 300 is 120 from the first and 24 from the second, so the second is chosen. At
    // exactly 180 both distances are 0 and the earlier tab stays.
    int chosen = 0;
    double distance = -1;
    for (int i = 0; i < _labels.size(); ++i) {
        const QRectF box = tabBox(i);
        const double d = x < box.left() ? box.left() - x : std::max(0.0, x - box.right());
        if (distance < 0 || d < distance) {
            chosen = i;
            distance = d;
        }
    }
    setCurrent(chosen);
    // Emitted after the current tab has changed, and also when the tab tapped was already current.
    Q_EMIT tapped(chosen);
}

// ---- small helpers ----

QPushButton* wardrobeBackButton(QWidget* parent) {
    // The button comes back without a click handler; the caller connects it.
    auto* back = new QPushButton(QStringLiteral("‹"), parent);
    back->setObjectName(QStringLiteral("backButton"));
    back->setFlat(true);
    back->setFixedSize(36, 36);
    back->setCursor(Qt::PointingHandCursor);
    back->setStyleSheet(
        QString(QStringLiteral("QPushButton{border:none;background:transparent;font-size:28px;color:") +
                ws::collectionInk.name() + QStringLiteral(";}")));
    return back;
}

QLabel* wardrobeText(const QString& text, int size, const QColor& colour, bool bold, QWidget* parent,
                     const char* name) {
    QLabel* l = textLabel(text, size, colour, bold, parent);
    // QLabel otherwise guesses the format, and a title that contains markup would be rendered
    // instead of shown as typed.
    l->setTextFormat(Qt::PlainText);
    if (name)
        l->setObjectName(QLatin1String(name));
    return l;
}

QPushButton* pillButton(const QString& text, const QColor& fill, const QColor& ink, QSize size,
                        QWidget* parent, const std::optional<QColor>& border) {
    auto* b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedSize(size);
    const int radius = size.height() / 2;
    b->setStyleSheet(
        QString(QStringLiteral("QPushButton{background:") + fill.name(QColor::HexArgb) +
                QStringLiteral(";color:") + ink.name() + QStringLiteral(";border-radius:") +
                QString::number(radius) + QStringLiteral("px;font-size:") +
                QString::number(size.height() >= 30 ? 15 : 12) + QStringLiteral("px;border:") +
                (border ? QString(QStringLiteral("1px solid ") + border->name()) : QStringLiteral("none")) +
                QStringLiteral(";}QPushButton:disabled{background:") + ws::chip().name() +
                QStringLiteral(";color:") + ws::secondary().name() + QStringLiteral(";}")));
    return b;
}

QScrollArea* scrollingBody(QWidget* parent, QWidget** content, QVBoxLayout** column) {
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("wardrobeScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("wardrobeBody"));
    // The page's own fill shows through the viewport and the body.
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);
    // The layout goes onto the body before setWidget, which sizes the body from its hint and makes
    // the scroll area its owner. Either out pointer may be null if the caller has no use for it.
    QVBoxLayout* v = blocks::columnOf(body);
    scroll->setWidget(body);
    if (content)
        *content = body;
    if (column)
        *column = v;
    return scroll;
}

TitleBar* titleBarWith(const QString& title, QWidget* action, QWidget* parent) {
    auto* bar = new TitleBar(title, parent);
    if (auto* row = qobject_cast<QHBoxLayout*>(bar->layout())) {
        // The last item of the bar's row gives way to the action. takeAt hands over ownership of
        // the layout item, hence the delete; a widget held by that item would not be deleted with
        // it.
        delete row->takeAt(row->count() - 1);
        action->setParent(bar);
        row->addWidget(action);
    }
    return bar;
}

} // namespace kavri::wardrobe

#include "moc_wardrobe_widgets.cpp"
